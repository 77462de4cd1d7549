// Two workstations as two processes on one shared folder: the edit lock between them, a save
// killed after each of its steps, and the reader that follows a save made elsewhere.

#include "LibraryTestSupport.h"

#include "workshop/library/SharedDatabase.h"

#include <QtCore/QProcess>

#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {
namespace shared_library_process_test {

using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace fs = std::filesystem;

constexpr int kPollMs = 300;

// One workstation process: a command line in, one answer line out.
class Station {
public:
    Station(const fs::path& local, const fs::path& shared)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TQN_LIBRARY_STATION), {});
        EXPECT_TRUE(m_process.waitForStarted(10000));
        EXPECT_EQ(ask("open " + local.string() + " " + shared.string() + " " + std::to_string(kPollMs)), "opened");
    }
    ~Station()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    // The answer, or "<gone>" when the process ended without one.
    std::string ask(const std::string& command)
    {
        m_process.write((command + "\n").c_str());
        while (!m_process.canReadLine()) {
            if (m_process.state() == QProcess::NotRunning || !m_process.waitForReadyRead(30000))
                return "<gone>";
        }
        return LibraryTest::trimmed(m_process.readLine().toStdString());
    }
    bool waitGone() { return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(30000); }
    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    bool killedBySignal() const { return m_process.exitStatus() == QProcess::CrashExit; }

private:
    QProcess m_process;
};

class TwoStations : public ::testing::Test {
protected:
    TqnTest::TempDir dir;
    fs::path shared = dir.file("share");
    fs::path localA = dir.file("a");
    fs::path localB = dir.file("b");
};

TEST_F(TwoStations, TheLockPassesOnlyWhenTheEditEndsOrItsProcessDies)
{
    Station a(localA, shared);
    Station b(localB, shared);
    ASSERT_EQ(a.ask("current"), "db 0");
    ASSERT_EQ(a.ask("begin"), "0");
    EXPECT_EQ(b.ask("begin"), "2");
    // The lock is a real flock: the util-linux tool cannot take it either.
    EXPECT_NE(TqnTest::runChecker({ "flock", "-n", (shared / ".lock").string(), "true" }).exitCode, 0);
    EXPECT_EQ(a.ask("revert"), "reverted");
    EXPECT_EQ(TqnTest::runChecker({ "flock", "-n", (shared / ".lock").string(), "true" }).exitCode, 0);
    EXPECT_EQ(b.ask("begin"), "0");
    EXPECT_EQ(b.ask("revert"), "reverted");

    EXPECT_EQ(a.ask("begin"), "0");
    EXPECT_EQ(a.ask("add Granite"), "added");
    a.kill();
    EXPECT_EQ(b.ask("begin"), "0");
    EXPECT_EQ(b.ask("modified"), "no");
}

TEST_F(TwoStations, ASaveElsewhereIsSeenWithinOnePollAndTheCacheIsItsCopy)
{
    Station a(localA, shared);
    Station b(localB, shared);
    ASSERT_EQ(a.ask("current"), "db 0");
    ASSERT_EQ(b.ask("current"), "db 0");
    ASSERT_EQ(a.ask("begin"), "0");
    ASSERT_EQ(a.ask("add Granite"), "added");
    ASSERT_EQ(a.ask("modified"), "yes");
    ASSERT_EQ(a.ask("save"), "0");
    EXPECT_EQ(b.ask("wait " + std::to_string(2 * kPollMs + 1000)), "modified");
    EXPECT_EQ(b.ask("current"), "db 1");
    EXPECT_EQ(
        TqnTest::runChecker({ "cmp", (localB / "cached.db").string(), (shared / "library.db").string() }).exitCode, 0);
}

TEST_F(TwoStations, AWriterThatSkipsTheLockMakesTheSaveRefuse)
{
    Station a(localA, shared);
    ASSERT_EQ(a.ask("current"), "db 0");
    ASSERT_EQ(a.ask("begin"), "0");
    ASSERT_EQ(a.ask("add Granite"), "added");
    // The other side opens ".lock" for writing without flock, as a careless program would.
    const TqnTest::CheckerResult careless = TqnTest::runChecker(
        { "sh", "-c", "printf 'careless writer was here......' > \"$0\"", (shared / ".lock").string() });
    ASSERT_EQ(careless.exitCode, 0) << careless.output;
    EXPECT_EQ(a.ask("save"), "3");
    EXPECT_EQ(sqlite3(shared / "library.db", "SELECT count(*) FROM materials"), "0");
    EXPECT_TRUE(fs::exists(shared / "current.db"));
}

class KilledSave : public TwoStations, public ::testing::WithParamInterface<int> { };

TEST_P(KilledSave, LeavesAValidLibraryOrOneThatRecoveryRestores)
{
    const int step = GetParam();
    {
        Station a(localA, shared);
        ASSERT_EQ(a.ask("current"), "db 0");
        ASSERT_EQ(a.ask("begin"), "0");
        ASSERT_EQ(a.ask("add Granite"), "added");
        ASSERT_EQ(a.ask("save"), "0");
        ASSERT_EQ(a.ask("begin"), "0");
        ASSERT_EQ(a.ask("add Marble"), "added");
        EXPECT_EQ(a.ask("save " + std::to_string(step)), "<gone>");
        ASSERT_TRUE(a.waitGone());
        EXPECT_TRUE(a.killedBySignal());
    }
    Station b(localB, shared);
    const std::string seen = b.ask("current");
    EXPECT_EQ(sqlite3(shared / "library.db", "PRAGMA quick_check"), "ok");
    // Before the rename the old library stands, from then on the new one.
    EXPECT_EQ(seen, step < 5 ? "db 1" : "db 2");
    EXPECT_EQ(b.ask("begin"), "0");
    EXPECT_EQ(b.ask("add Quartz"), "added");
    EXPECT_EQ(b.ask("save"), "0");
    EXPECT_EQ(sqlite3(shared / "library.db", "SELECT count(*) FROM materials"), step < 5 ? "2" : "3");
    for (const auto& entry : fs::directory_iterator(shared))
        EXPECT_NE(entry.path().filename().string().front(), '{') << "backup left: " << entry.path();
}

INSTANTIATE_TEST_SUITE_P(TwoStations, KilledSave, ::testing::Range(1, 7),
    [](const ::testing::TestParamInfo<int>& p) { return "AfterStep" + std::to_string(p.param); });

} // namespace shared_library_process_test
} // namespace
