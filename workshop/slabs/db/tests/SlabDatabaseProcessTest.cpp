// Slab databases of real workstation processes on one folder: one cache following another
// process's changes, the edit lock between processes and against an independent peer, two
// processes connecting to a new folder at once, and processes killed in the middle of a
// creation or a save.

#include "workshop/slabs/db/tests/PeerProcess.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

namespace {
namespace slab_database_process_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
using State = SynchronizationState;
using namespace std::chrono_literals;

// A workstation process with a whole slab database, opened on the shared folder with its own cache.
class Station : public SlabTesting::Peer {
public:
    // Opened at once, or only sent the command when the answer is read later.
    Station(const Workstations& stations, const std::string& name, bool waitForOpen = true)
        : Peer(QStringLiteral(TQN_SLAB_DB_STATION), {})
    {
        send("open " + stations.shared().string() + " " + stations.cachePath(name).toStdString());
        if (waitForOpen)
            m_opened = answer();
    }
    const std::string& opened()
    {
        if (m_opened.empty())
            m_opened = answer();
        return m_opened;
    }

private:
    std::string m_opened;
};

int32_t numberOf(const std::string& answer)
{
    return answer.rfind("id ", 0) == 0 ? std::stoi(answer.substr(3)) : 0;
}

class SlabDatabaseProcessTest : public ::testing::Test {
protected:
    Workstations stations;
};

TEST_F(SlabDatabaseProcessTest, OurCacheFollowsAnotherProcessWithinTheChangeDelay)
{
    Station a(stations, "a");
    ASSERT_EQ(a.opened(), "state 3");
    auto b = stations.open("b");
    ASSERT_EQ(b->state(), State::Synchronized);

    const int32_t number = numberOf(a.ask("create granite"));
    ASSERT_GT(number, 0);
    // From the moment the file is there: the other process's own disk syncs are not ours.
    QElapsedTimer timer;
    timer.start();
    const Tqn::LibraryId id = slabId(*b->guid(), number);
    ASSERT_TRUE(processEventsUntil([&] { return b->cache().contains(id); }, 5s));
    // Locally the watcher sees the rename at once; the change timer adds its 100 ms.
    EXPECT_LT(timer.elapsed(), 100 + 2000);
    EXPECT_EQ(b->cache().slab(id).name, "granite");

    ASSERT_EQ(a.ask("rename " + std::to_string(number) + " marble"), "saved");
    ASSERT_TRUE(processEventsUntil([&] { return b->cache().slab(id).name == "marble"; }, 5s));
    ASSERT_EQ(a.ask("delete " + std::to_string(number)), "deleted");
    ASSERT_TRUE(processEventsUntil([&] { return !b->cache().contains(id); }, 5s));
}

TEST_F(SlabDatabaseProcessTest, AHeldSlabRefusesOthersUntilItsHolderIsKilled)
{
    Station a(stations, "a");
    ASSERT_EQ(a.opened(), "state 3");
    const int32_t number = numberOf(a.ask("create shared"));
    ASSERT_EQ(a.ask("hold " + std::to_string(number)), "held");
    Station b(stations, "b");
    ASSERT_EQ(b.opened(), "state 3");
    const std::string n = std::to_string(number);
    EXPECT_EQ(b.ask("hold " + n), "error Cannot edit slab. Someone else is editing it.");
    EXPECT_EQ(b.ask("status " + n), "status 1 0 0");
    EXPECT_EQ(b.ask("delete " + n), "refused");
    a.kill();
    EXPECT_EQ(b.ask("rename " + n + " mine"), "saved");
}

TEST_F(SlabDatabaseProcessTest, AnIndependentLockHolderBlocksEditsDeletesAndFieldEdits)
{
    auto database = stations.open("a");
    const Tqn::LibraryId id = database->createSlab(namedSlab("locked"), SlabStatusCounts {}, QByteArray());
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(QString::fromStdString(TqnTest::systemPython()),
        { qpath(TqnTest::sourceRoot() / "workshop/slabs/db/tests/ofd_peer.py") });
    ASSERT_TRUE(peer.waitForStarted(10000));
    const auto ask = [&](const QString& line) {
        peer.write((line + QStringLiteral("\n")).toUtf8());
        while (!peer.canReadLine())
            if (!peer.waitForReadyRead(30000))
                return std::string("<gone>");
        return peer.readLine().trimmed().toStdString();
    };
    const QString slab = stations.sharedFile(QStringLiteral("%1.slab").arg(id.item, 8, 16, QLatin1Char('0')));
    ASSERT_EQ(ask(QStringLiteral("lock ") + slab), "locked");
    ASSERT_EQ(ask(QStringLiteral("lock ") + stations.sharedFile(QStringLiteral(".slabfields"))), "locked");
    std::string refused;
    try {
        database->beginEdit(id, false);
    }
    catch (const SlabDatabase::Error& e) {
        refused = e.message().toStdString();
    }
    EXPECT_EQ(refused, "Cannot edit slab. Someone else is editing it.");
    EXPECT_FALSE(database->deleteSlabs({ id }));
    EXPECT_TRUE(database->cache().contains(id));
    EXPECT_THROW(database->beginEditFields(), SlabDatabase::Error);
    peer.closeWriteChannel();
    peer.waitForFinished(10000);
}

TEST_F(SlabDatabaseProcessTest, TwoProcessesOnANewFolderAgreeOnOneIdentity)
{
    // Both connect to the empty folder at the same time.
    Station a(stations, "a", false);
    Station b(stations, "b", false);
    EXPECT_EQ(a.opened(), "state 3");
    EXPECT_EQ(b.opened(), "state 3");
    const std::string first = a.ask("create one");
    const std::string second = b.ask("create two");
    // Each sees the other's slab as its own list's: the identity is one.
    EXPECT_EQ(a.ask("status " + std::to_string(numberOf(second))), "status 1 0 0");
    EXPECT_EQ(b.ask("status " + std::to_string(numberOf(first))), "status 1 0 0");
    EXPECT_NE(numberOf(first), numberOf(second));
}

struct KillRow {
    const char* name;
    const char* step;
    bool creating; // killed in a creation, else in a save
    const char* expected; // the slab's name after the kill ("" none)
};

class KilledWorkstation : public SlabDatabaseProcessTest, public ::testing::WithParamInterface<KillRow> { };

TEST_P(KilledWorkstation, LeavesTheOldOrTheNewSlabAndNothingTorn)
{
    const KillRow& row = GetParam();
    int32_t number = 0;
    {
        Station a(stations, "a");
        ASSERT_EQ(a.opened(), "state 3");
        if (!row.creating)
            number = numberOf(a.ask("create old"));
        ASSERT_EQ(a.ask(std::string("kill-after ") + row.step), "ok");
        if (row.creating)
            a.ask("create new");
        else
            a.ask("rename " + std::to_string(number) + " new");
        EXPECT_TRUE(a.killedBySignal());
    }
    auto b = stations.open("b");
    EXPECT_EQ(b->state(), State::Synchronized) << "no file in the folder fails to read";
    EXPECT_TRUE(b->corruptedSlabFiles().isEmpty());
    const QStringList slabs = stations.sharedDir().entryList({ QStringLiteral("*.slab") }, QDir::Files);
    if (std::string(row.expected).empty()) {
        EXPECT_TRUE(slabs.isEmpty()) << slabs.join(u' ').toStdString();
        return;
    }
    ASSERT_EQ(slabs.size(), 1);
    const Tqn::LibraryId id = b->slabIdFromFileName(slabs.front());
    EXPECT_EQ(b->cache().slab(id).name, row.expected);
    if (!row.creating) {
        // The lock died with the process.
        EXPECT_NO_THROW(b->beginEdit(id, false));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, KilledWorkstation,
    ::testing::Values(KillRow { "createClaimWritten", "claim-written", true, "" },
        KillRow { "createClaimed", "claimed", true, "new" }, KillRow { "saveWritten", "save-written", false, "old" },
        KillRow { "saveRenamed", "save-renamed", false, "new" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace slab_database_process_test
} // namespace
