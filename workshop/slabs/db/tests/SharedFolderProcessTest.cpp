// Workstations as real processes on one folder: numbers claimed at the same time, a process
// killed after each step of a claim, and the edit lock against our own processes and against an
// independent peer that only knows the protocol.

#include "workshop/slabs/db/SequentialIdDir.h"
#include "workshop/slabs/db/SlabFile.h"
#include "workshop/slabs/db/tests/PeerProcess.h"
#include "workshop/slabs/db/tests/station/StationContent.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <utime.h>

namespace {
namespace shared_folder_process_test {

using namespace SlabInventoryModule;
using SlabTesting::Peer;
namespace fs = std::filesystem;

// Runs station processes, and a Python process that knows only the lock protocol, against one
// temporary folder and then checks from the test process what they left on disk. Commands are
// plain text: ask waits for the reply, while send and answer are split where two processes must be
// at work at the same time. A kill-after command arms a process to die at a named step of its next
// claim or save, and a fresh station then shows that work goes on. The folder is new for every
// test or round, so numbering starts at 1.
QString qpath(const fs::path& path)
{
    return QString::fromStdString(path.string());
}

class Station : public Peer {
public:
    // The reply to open is awaited here, so a constructed station is ready for its first command.
    // A constructor cannot use ASSERT, so a failed open is recorded and the test runs on.
    explicit Station(const fs::path& folder, const char* extension = ".slab")
        : Peer(QStringLiteral(TQN_SLAB_STATION), {})
    {
        EXPECT_EQ(ask("open " + folder.string() + " " + extension), "ok");
    }
};

class PythonPeer : public Peer {
public:
    // The script is run from the source tree, so the sources must be present when the tests run.
    PythonPeer()
        : Peer(QString::fromStdString(TqnTest::systemPython()),
            { qpath(TqnTest::sourceRoot() / "workshop/slabs/db/tests/ofd_peer.py") })
    {
    }
};

// Claim temporaries start with a dot, so without QDir::Hidden none would be listed. That flag also
// brings in the counter file, which the name check drops again.
QStringList hiddenClaims(const QDir& folder)
{
    QStringList claims;
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden))
        if (isClaimTemporary(name))
            claims.append(name);
    return claims;
}

// A file that cannot be opened reads as "<missing>", so a comparison fails with a telling text and
// is not mistaken for an empty file.
QByteArray fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

TEST(SharedFolder, TwoWorkstationsClaimTwoThousandNumbersWhileAThirdReadsAndNoneRepeatsOrTears)
{
    TqnTest::TempDir dir;
    constexpr int kEach = 1000;
    Station a(dir.path());
    Station b(dir.path());
    Station reader(dir.path());
    // All three commands are sent before any reply is read. With ask, the first thousand claims
    // would be over before the second process began, and nothing would compete.
    a.send("allocate " + std::to_string(kEach) + " a");
    b.send("allocate " + std::to_string(kEach) + " b");
    reader.send("scan 40");
    EXPECT_EQ(reader.answer().substr(0, 3), "ok ");
    EXPECT_EQ(a.answer().substr(0, 3), "ok ");
    EXPECT_EQ(b.answer().substr(0, 3), "ok ");

    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    std::set<int32_t> numbers;
    std::set<std::string> writers;
    // Hidden files are left out, so the counter is not in the list and every name seen must carry
    // a number; fileNumber gives 0 for one that does not.
    for (const QString& name : slabs.folder().entryList(QDir::Files)) {
        const int32_t number = slabs.fileNumber(name);
        ASSERT_NE(number, 0) << name.toStdString();
        numbers.insert(number);
        const std::string writer = SlabStationContent::writerOf(fileText(slabs.folder().absoluteFilePath(name)));
        ASSERT_FALSE(writer.empty()) << name.toStdString() << " is torn";
        // The set refuses a writer it already holds, so one content stored under two numbers fails
        // here even though the numbers differ.
        EXPECT_TRUE(writers.insert(writer).second) << writer << " written twice";
    }
    EXPECT_EQ(writers.size(), size_t(2 * kEach));
    // The counter only ever rises to one past a claimed number, so the claims leave no gap.
    ASSERT_EQ(numbers.size(), size_t(2 * kEach));
    // 2000 different numbers with 1 as the smallest and 2000 as the largest leave no room for a
    // gap, and the counter must then stand at 2001.
    EXPECT_EQ(*numbers.begin(), 1);
    EXPECT_EQ(*numbers.rbegin(), 2 * kEach);
    EXPECT_EQ(slabs.readCounter(), 2 * kEach + 1);
    EXPECT_TRUE(hiddenClaims(slabs.folder()).isEmpty());
}

struct KillRow {
    const char* name;
    const char* step;
    bool fileKept; // number 1 holds the killed writer's whole file
    // The raw text of the counter file. Even the earliest kill expects "1", so the counter must
    // exist before a claim's temporary is complete.
    const char* counterAfterKill;
    int32_t nextNumber;
};

class KilledClaim : public ::testing::TestWithParam<KillRow> { };

TEST_P(KilledClaim, LeavesTheOldFolderOrTheWholeNewFileAndTheNextClaimGoesOn)
{
    TqnTest::TempDir dir;
    const QDir folder(qpath(dir.path()));
    {
        Station doomed(dir.path());
        ASSERT_EQ(doomed.ask(std::string("kill-after ") + GetParam().step), "ok");
        // The process dies inside the command, so no reply comes. The signal check below tells the
        // intended kill from a process that ended by itself.
        EXPECT_EQ(doomed.ask("allocate 1 doomed"), "<gone>");
        EXPECT_TRUE(doomed.killedBySignal());
    }
    // Constructing this object also sweeps old claims. The dead one is too recent for that, so it
    // can still be counted below.
    const SequentialIdDir slabs(folder, QStringLiteral(".slab"));
    EXPECT_EQ(fileText(slabs.counterFile().absoluteFilePath()), QByteArray(GetParam().counterAfterKill));
    if (GetParam().fileKept)
        EXPECT_EQ(SlabStationContent::writerOf(fileText(slabs.filePath(1).absoluteFilePath())), "doomed 0");
    else
        EXPECT_FALSE(slabs.filePath(1).exists());
    // A claim that dies before its rename leaves its hidden temporary, never a numbered file.
    EXPECT_EQ(hiddenClaims(folder).size(), GetParam().fileKept ? 0 : 1);

    Station next(dir.path());
    // The reply names two numbers, which are equal for a single claim: "ok 2 2" when the next
    // number is 2.
    EXPECT_EQ(next.ask("allocate 1 next"),
        "ok " + std::to_string(GetParam().nextNumber) + " " + std::to_string(GetParam().nextNumber));
    EXPECT_EQ(
        SlabStationContent::writerOf(fileText(slabs.filePath(GetParam().nextNumber).absoluteFilePath())), "next 0");
}

// In the middle row the file 00000001.slab is in place but the counter still says 1. The next
// station starts at 1, finds it taken and gets 2, so a stale counter costs a retry and never
// overwrites a slab.
INSTANTIATE_TEST_SUITE_P(Steps, KilledClaim,
    ::testing::Values(KillRow { "BeforeTheRename", "claim-written", false, "1", 1 },
        KillRow { "AfterTheRenameBeforeTheCounter", "claimed", true, "1", 2 },
        KillRow { "AfterTheCounter", "counter-written", true, "2", 2 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SharedFolder, ADeadClaimIsSweptOnceOldButALockedOneStays)
{
    TqnTest::TempDir dir;
    const QDir folder(qpath(dir.path()));
    {
        Station doomed(dir.path());
        ASSERT_EQ(doomed.ask("kill-after claim-written"), "ok");
        EXPECT_EQ(doomed.ask("allocate 1 doomed"), "<gone>");
    }
    const QStringList dead = hiddenClaims(folder);
    ASSERT_EQ(dead.size(), 1);
    const QString live = folder.absoluteFilePath(QStringLiteral(".slab.00000000000000aa.claim"));
    // The unnamed QFile creates an empty file and closes it at the end of the statement, leaving
    // the peer as the only holder.
    QFile(live).open(QIODevice::WriteOnly);
    PythonPeer holder;
    ASSERT_EQ(holder.ask("lock " + live.toStdString()), "locked");
    // Both older than any live claim could be.
    const struct utimbuf old {
        1000000, 1000000
    };
    // Both files get the same old time, so the peer's lock is the only thing that can spare one of
    // them.
    ASSERT_EQ(::utime(QFile::encodeName(folder.absoluteFilePath(dead[0])).constData(), &old), 0);
    ASSERT_EQ(::utime(QFile::encodeName(live).constData(), &old), 0);

    // The sweep runs in this constructor, so the object must come after the lock is taken and the
    // times are set.
    const SequentialIdDir slabs(folder, QStringLiteral(".slab"));
    EXPECT_EQ(hiddenClaims(folder), QStringList { QStringLiteral(".slab.00000000000000aa.claim") });
}

TEST(SharedFolder, TheEditLockKeepsOutOurOtherProcessesAndAnIndependentPeerUntilItsHolderDies)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    {
        auto created = slabs.allocate(SlabStationContent::make("slab", 5));
        ASSERT_TRUE(created);
        created->keep();
    }
    const std::string path = slabs.filePath(1).absoluteFilePath().toStdString();
    Station a(dir.path());
    Station b(dir.path());
    PythonPeer peer;
    ASSERT_EQ(a.ask("edit " + path), "opened");
    EXPECT_EQ(b.ask("edit " + path), "busy");
    EXPECT_EQ(peer.ask("lock " + path), "busy");
    // Readers lock nothing: the slab reads whole while it is being edited.
    EXPECT_EQ(b.ask("scan 1"), "ok 1");

    // No release is sent: the lock has to go with the process, or a crashed workstation would
    // block the slab for good.
    a.kill();
    ASSERT_EQ(b.ask("edit " + path), "opened");
    EXPECT_EQ(peer.ask("lock " + path), "busy");
    EXPECT_EQ(b.ask("release " + path), "ok");

    // Now the roles are reversed: the peer holds the lock, and both this process and a station
    // must respect it.
    ASSERT_EQ(peer.ask("lock " + path), "locked");
    LockedFile ours;
    EXPECT_EQ(openForEdit(QString::fromStdString(path), ours), OpenOutcome::Busy);
    EXPECT_EQ(b.ask("edit " + path), "busy");
    EXPECT_EQ(peer.ask("release " + path), "ok");
    EXPECT_EQ(openForEdit(QString::fromStdString(path), ours), OpenOutcome::Opened);
}

TEST(SharedFolder, ACounterHeldByAPeerFallsBackToOneAndTheClaimStillSkipsTakenNumbers)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    for (int i = 0; i < 3; ++i) {
        auto created = slabs.allocate("x");
        ASSERT_TRUE(created);
        created->keep();
    }
    PythonPeer peer;
    ASSERT_EQ(peer.ask("lock " + slabs.counterFile().absoluteFilePath().toStdString()), "locked");
    // The file still says 4 after three claims, but it cannot be read under the peer's lock, so
    // the answer is the fallback 1. The claim below then starts at 1, passes the existing 1, 2 and
    // 3, and ends at 4.
    EXPECT_EQ(slabs.readCounter(), 1);
    auto next = slabs.allocate("y");
    ASSERT_TRUE(next);
    next->keep();
    EXPECT_EQ(next->number(), 4);
    // The counter stayed as the peer held it; the next claim corrects it again.
    EXPECT_EQ(fileText(slabs.counterFile().absoluteFilePath()), QByteArray("4"));
    EXPECT_EQ(peer.ask("release " + slabs.counterFile().absoluteFilePath().toStdString()), "ok");
    slabs.writeCounter(next->number() + 1);
    EXPECT_EQ(slabs.readCounter(), 5);
}

TEST(SharedFolder, TwoWorkstationsConnectingToANewFolderAtOnceAgreeOnOneIdentity)
{
    // The race exists only while a folder has no identity, so every round needs a new folder and
    // two new processes.
    for (int round = 0; round < 5; ++round) {
        TqnTest::TempDir dir;
        Station a(dir.path());
        Station b(dir.path());
        a.send("guid " + dir.path().string());
        b.send("guid " + dir.path().string());
        const std::string first = a.answer();
        ASSERT_EQ(first.substr(0, 5), "guid ") << first;
        EXPECT_EQ(b.answer(), first);
        const auto onDisk = readFolderGuid(qpath(dir.path()));
        ASSERT_TRUE(onDisk);
        // The 16 bytes on disk become 32 hex digits, the form in which the stations reply. This
        // catches two processes that agree with each other but not with the file.
        EXPECT_EQ("guid " + QByteArray(reinterpret_cast<const char*>(onDisk->data()), 16).toHex().toStdString(), first);
        for (const QString& name : QDir(qpath(dir.path())).entryList(QDir::Files | QDir::Hidden))
            EXPECT_FALSE(name.endsWith(QStringLiteral(".claim"))) << name.toStdString();
    }
}

struct SaveKillRow {
    const char* name;
    const char* step;
    const char* writerAfter;
};

class KilledSave : public ::testing::TestWithParam<SaveKillRow> { };

TEST_P(KilledSave, LeavesTheOldSlabOrTheNewOneWholeAndReleasesTheLock)
{
    TqnTest::TempDir dir;
    const SequentialIdDir slabs(QDir(qpath(dir.path())), QStringLiteral(".slab"));
    {
        auto created = slabs.allocate(SlabStationContent::make("old", 0));
        ASSERT_TRUE(created);
        created->keep();
    }
    const std::string path = slabs.filePath(1).absoluteFilePath().toStdString();
    {
        Station doomed(dir.path());
        // The edit lock is taken before the kill is armed, so the process dies holding it, and the
        // next station's edit succeeds only if the lock died too.
        ASSERT_EQ(doomed.ask("edit " + path), "opened");
        ASSERT_EQ(doomed.ask(std::string("kill-after ") + GetParam().step), "ok");
        EXPECT_EQ(doomed.ask("save " + path + " new"), "<gone>");
    }
    EXPECT_EQ(SlabStationContent::writerOf(fileText(QString::fromStdString(path))), GetParam().writerAfter);
    Station next(dir.path());
    ASSERT_EQ(next.ask("edit " + path), "opened");
    ASSERT_EQ(next.ask("save " + path + " after"), "saved");
    EXPECT_EQ(SlabStationContent::writerOf(fileText(QString::fromStdString(path))), "after 0");
    // The killed save's temporary went with the next save of the same file.
    EXPECT_EQ(slabs.folder().entryList(QDir::Files | QDir::Hidden),
        (QStringList { QStringLiteral(".slab.nextId"), QStringLiteral("00000001.slab") }));
}

// The rename decides which content survives: before it the old slab is untouched, after it the new
// one stands although the killed process never answered "saved".
INSTANTIATE_TEST_SUITE_P(Steps, KilledSave,
    ::testing::Values(SaveKillRow { "BeforeTheRename", "save-written", "old 0" },
        SaveKillRow { "AfterTheRename", "save-renamed", "new 0" }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace shared_folder_process_test
} // namespace
