// Two workstations as two processes on one shared folder: the edit lock between them, a save
// killed after each of its steps, and the reader that follows a save made elsewhere.

#include "LibraryTestSupport.h"
#include "TestStationClient.h"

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
using LibraryTest::Station;
namespace fs = std::filesystem;

using LibraryTest::kPollMs;

// gtest builds a new fixture for every test, so no lock or library carries over. The temporary
// folder is declared before the three paths because they are initialised from it.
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
    // The answers are the begin-edit codes as numbers: 0 for the edit that started, 2 for the
    // station that found the other one editing.
    EXPECT_EQ(b.ask("begin"), "2");
    // The lock is a real flock: the util-linux tool cannot take it either.
    EXPECT_NE(TqnTest::runChecker({ "flock", "-n", (shared / ".lock").string(), "true" }).exitCode, 0);
    EXPECT_EQ(a.ask("revert"), "reverted");
    // The same command succeeds once the edit is reverted, which shows that the failure above came
    // from the held lock.
    EXPECT_EQ(TqnTest::runChecker({ "flock", "-n", (shared / ".lock").string(), "true" }).exitCode, 0);
    EXPECT_EQ(b.ask("begin"), "0");
    EXPECT_EQ(b.ask("revert"), "reverted");

    EXPECT_EQ(a.ask("begin"), "0");
    EXPECT_EQ(a.ask("add Granite"), "added");
    // The killed process runs no cleanup of its own. The kernel drops a flock when its last
    // descriptor closes, so the next begin must succeed.
    a.kill();
    EXPECT_EQ(b.ask("begin"), "0");
    // Granite was added but not saved, so nothing of it may show in the edit that follows.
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
    // Two poll periods and a second of slack: 2 * 300 + 1000 = 1600 ms. The station processes its
    // events while it waits here, and that is when a change notice can arrive.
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
    // 3 is the code of the refused save. The checks below hold that library.db still has no
    // material and that current.db is left in place.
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
        // A finished save comes first, so the library holds one material before the killed save.
        // Old and new state can then be told apart as "db 1" and "db 2".
        ASSERT_EQ(a.ask("save"), "0");
        ASSERT_EQ(a.ask("begin"), "0");
        ASSERT_EQ(a.ask("add Marble"), "added");
        // The step hook raises SIGKILL inside the save, so no answer line is written.
        EXPECT_EQ(a.ask("save " + std::to_string(step)), "<gone>");
        // A timeout also gives "<gone>", so the end of the process is checked separately.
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
    // Killed after steps 1 to 4, the library holds Granite and Quartz; after steps 5 and 6 it
    // holds Marble as well.
    EXPECT_EQ(sqlite3(shared / "library.db", "SELECT count(*) FROM materials"), step < 5 ? "2" : "3");
    for (const auto& entry : fs::directory_iterator(shared))
        EXPECT_NE(entry.path().filename().string().front(), '{') << "backup left: " << entry.path();
}

// Range leaves out its end, so the steps run from 1 to 6.
INSTANTIATE_TEST_SUITE_P(TwoStations, KilledSave, ::testing::Range(1, 7),
    [](const ::testing::TestParamInfo<int>& p) { return "AfterStep" + std::to_string(p.param); });

} // namespace shared_library_process_test
} // namespace
