/*
 * Runs a directory watcher on real temporary folders and checks the relative paths it reports for
 * creations, renames, deletions and writes. The parameterized tests run once per backend; their
 * fixture builds the watcher in start(), so that a test can first lay out files that exist before
 * the watch begins. Events go to the Collector, which takes the changed paths through its watcher
 * pointer, and the tests wait until an expected path turns up. The plain tests cover construction,
 * the choice of backend and an overflowing kernel queue.
 */
#include "workshop/explorer/MonitorDirectoryChanges.h"

#include "ExplorerTestSupport.h"

#include <QtCore/QProcess>

#include <stdexcept>

#include <sys/inotify.h>

using ExplorerModule::MonitorDirectoryChanges;
using ExplorerTest::Collector;
using ExplorerTest::processUntil;
using ExplorerTest::qpath;
using ExplorerTest::writeText;

namespace {
namespace monitor_directory_changes_test {

class Watching : public testing::TestWithParam<MonitorDirectoryChanges::Backend> {
protected:
    void start()
    {
        watcher
            = std::make_unique<MonitorDirectoryChanges>(root(), &collector, GetParam(), std::chrono::milliseconds(100));
        // The collector takes the changed paths through this pointer. While it is null, the set
        // stays in the watcher, which OnlyOneEventWhileTheSetIsNotTaken uses.
        collector.watcher = watcher.get();
    }
    QString root() const { return qpath(dir.path()); }
    QString at(const char* relative) const { return root() + QLatin1Char('/') + QLatin1String(relative); }

    // Members are destroyed in reverse order: the watcher goes first, while the collector it
    // reports to and the folder it watches still exist. Keep this order.
    TqnTest::TempDir dir;
    Collector collector;
    std::unique_ptr<MonitorDirectoryChanges> watcher;
};

TEST_P(Watching, ReportsCreatedRenamedAndDeletedFilesAndFolders)
{
    QDir().mkpath(at("kitchen"));
    // Made before the watch starts, so the rename below is of a file whose creation the watcher
    // never saw.
    writeText(at("kitchen/old.txt"));
    start();
    writeText(at("kitchen/a.dxf"));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("kitchen/a.dxf")));
    ASSERT_TRUE(QFile::rename(at("kitchen/old.txt"), at("kitchen/new.txt")));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("kitchen/old.txt")));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("kitchen/new.txt")));
    ASSERT_TRUE(QFile::remove(at("kitchen/a.dxf")));
    // The path is still in the collected set from its creation. Without this clear the wait would
    // succeed at once and say nothing about the deletion.
    collector.paths.clear();
    EXPECT_TRUE(collector.waitFor(QStringLiteral("kitchen/a.dxf")));
    ASSERT_TRUE(QDir(root()).rename(QStringLiteral("kitchen"), QStringLiteral("bath")));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("kitchen")));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("bath")));
    // The renamed folder is still watched under its new name.
    collector.paths.clear();
    writeText(at("bath/b.txt"));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("bath/b.txt")));
    ASSERT_TRUE(QDir(at("bath")).removeRecursively());
    EXPECT_TRUE(collector.waitFor(QStringLiteral("bath")));
    // The root itself stayed in place, so renaming and deleting folders below it must not count as
    // losing the watch.
    EXPECT_EQ(collector.disconnects, 0);
}

TEST_P(Watching, SeesADeepFolderCreatedAndFilledAtOnce)
{
    start();
    // Made and filled before any watch of the new folders can exist: the watcher must list
    // what it finds when it adds them.
    ASSERT_TRUE(QDir().mkpath(at("p/a/b/c")));
    writeText(at("p/a/b/c/deep.txt"));
    writeText(at("p/a/top.txt"));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("p/a/b/c/deep.txt")));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("p/a/top.txt")));
    // The files above may have been found by listing the new folders. A later file in the deepest
    // one shows that it is really being watched too.
    collector.paths.clear();
    writeText(at("p/a/b/c/later.txt"));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("p/a/b/c/later.txt")));
}

TEST_P(Watching, ReportsAnotherProcessWriting)
{
    QDir().mkpath(at("shared"));
    start();
    QProcess writer;
    writer.start(QStringLiteral(TQN_EXPLORER_WRITER), { at("shared"), QStringLiteral("25") });
    ASSERT_TRUE(writer.waitForFinished(30000));
    ASSERT_EQ(writer.exitCode(), 0) << writer.readAllStandardError().toStdString();
    // The 25 files may be spread over several events, so the names w0.txt to w24.txt are gathered
    // until the set holds them all.
    EXPECT_TRUE(processUntil([&] {
        for (int i = 0; i < 25; ++i) {
            if (!collector.paths.count(QStringLiteral("shared/w%1.txt").arg(i)))
                return false;
        }
        return true;
    }));
}

TEST_P(Watching, RootRemovedGivesDisconnected)
{
    // The watched root is a folder inside the temporary one, so that it can be deleted while the
    // temporary folder stays. That is why this test builds its own watcher instead of calling
    // start().
    const QString inner = at("root");
    QDir().mkpath(inner + QStringLiteral("/project"));
    watcher = std::make_unique<MonitorDirectoryChanges>(inner, &collector, GetParam(), std::chrono::milliseconds(100));
    collector.watcher = watcher.get();
    ASSERT_TRUE(QDir(inner).removeRecursively());
    EXPECT_TRUE(processUntil([&] { return collector.disconnects == 1; }));
    EXPECT_TRUE(watcher->isDisconnected());
    watcher->stop();
    watcher->stop(); // a second stop does nothing
}

TEST_P(Watching, OnlyOneEventWhileTheSetIsNotTaken)
{
    start();
    collector.watcher = nullptr; // the receiver leaves the set alone
    writeText(at("p/one.txt"));
    writeText(at("p/two.txt"));
    EXPECT_TRUE(TqnTest::waitUntil([&] {
        // The watcher's own thread fills this set, so reading it from the test needs the watcher's
        // mutex.
        std::lock_guard lock(watcher->mutex());
        return watcher->changedPaths().count(QStringLiteral("p/two.txt")) > 0;
    }));
    // Delivers what is still posted. Two files changed, but the set was not taken after the first
    // event, so no second one may arrive.
    QCoreApplication::processEvents();
    EXPECT_EQ(collector.pathEvents, 1);
}

INSTANTIATE_TEST_SUITE_P(Backends, Watching,
    testing::Values(MonitorDirectoryChanges::Backend::Inotify, MonitorDirectoryChanges::Backend::Polling),
    [](const testing::TestParamInfo<MonitorDirectoryChanges::Backend>& row) {
        return row.param == MonitorDirectoryChanges::Backend::Inotify ? "inotify" : "polling";
    });

TEST(MonitorDirectoryChanges, MissingFolderThrows)
{
    TqnTest::TempDir dir;
    Collector collector;
    EXPECT_THROW(MonitorDirectoryChanges(qpath(dir.path() / "missing"), &collector), std::runtime_error);
}

TEST(MonitorDirectoryChanges, LocalFolderUsesInotify)
{
    TqnTest::TempDir dir;
    Collector collector;
    MonitorDirectoryChanges watcher(qpath(dir.path()), &collector);
    // Holds only where the temporary folder lies on a local file system; on a network mount this
    // test would fail.
    EXPECT_FALSE(MonitorDirectoryChanges::isNetworkFileSystem(qpath(dir.path())));
    EXPECT_EQ(watcher.backend(), MonitorDirectoryChanges::Backend::Inotify);
}

// Twenty thousand files written while the watcher's thread is held at the set's lock: the
// kernel's queue (16384 events by default) overflows, and the whole folder is reported.
TEST(MonitorDirectoryChanges, OverflowReportsTheWholeFolder)
{
    TqnTest::TempDir dir;
    const QString root = qpath(dir.path());
    QDir().mkpath(root + QStringLiteral("/p"));
    Collector collector;
    MonitorDirectoryChanges watcher(root, &collector, MonitorDirectoryChanges::Backend::Inotify);
    collector.watcher = &watcher;
    writeText(root + QStringLiteral("/p/first.txt"));
    // Shows that the watch on p works before the lock below holds the watcher up.
    ASSERT_TRUE(collector.waitFor(QStringLiteral("p/first.txt")));
    {
        // Even one event per file makes 20000, which is 3616 more than the default queue takes.
        // Where the system's limit is set much higher, the queue may not overflow and the wait
        // below would fail. The lock must end with this block, because the watcher needs it to
        // report anything.
        std::lock_guard hold(watcher.mutex());
        for (int i = 0; i < 20000; ++i) {
            QFile file(root + QStringLiteral("/p/f%1").arg(i));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    EXPECT_TRUE(collector.waitFor(MonitorDirectoryChanges::kWholeFolder));
    // The watch goes on after the overflow.
    collector.paths.clear();
    writeText(root + QStringLiteral("/p/after.txt"));
    EXPECT_TRUE(collector.waitFor(QStringLiteral("p/after.txt")));
}

} // namespace monitor_directory_changes_test
} // namespace
