// How a cache follows its folder: the full comparison at opening, the watcher's changes of
// another workstation (here a second database in this process; the process tests use real
// processes), damaged files retried until they count as corrupted, changed field definitions,
// a lost folder, an aborted comparison, and the local image copies it removes or must not.

#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include "base/files/FileHelpers.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {
namespace slab_sync_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
using State = SynchronizationState;
using namespace std::chrono_literals;

// The watcher's own delay (inotify here) plus the change timer, with room for a loaded machine.
constexpr auto kFollowLimit = 5s;

// Builds a slab's file name from the item number as eight lowercase hex digits with leading zeros,
// so item 42 gives "0000002a.slab", the spelling the damaged-file test writes by hand.
QString slabName(const Tqn::LibraryId& id)
{
    return QStringLiteral("%1.slab").arg(id.item, 8, 16, QLatin1Char('0'));
}

// GoogleTest builds a new fixture for each test, so every test starts with its own stations
// object. Databases opened from it under different names share one slab folder but keep separate
// caches.
class SlabSyncTest : public ::testing::Test {
protected:
    Workstations stations;
};

TEST_F(SlabSyncTest, AnUnchangedFolderIsComparedWithoutReadingASlab)
{
    // Declared outside the block because the id is needed again after the handle that created the
    // slab has gone out of scope. The database further down opens the same cache path and must
    // already know the slab from there.
    Tqn::LibraryId id;
    {
        auto a = stations.open("a");
        id = a->createSlab(namedSlab("still"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    }
    // Same bytes count, same inode, same time: a file read now would fail to parse.
    const QString path = stations.sharedFile(slabName(id));
    struct stat before { };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &before), 0);
    {
        // Opened without O_TRUNC or O_CREAT, so the junk goes into the existing inode. A replaced
        // or shortened file would show up in the comparison and be read.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        const std::string junk(static_cast<size_t>(before.st_size), 'j');
        ASSERT_EQ(::pwrite(fd, junk.data(), junk.size(), 0), static_cast<ssize_t>(junk.size()));
        // futimens takes the access time first and the modification time second. It has to run
        // after pwrite, because the write itself moves the modification time.
        const struct timespec times[2] = { before.st_atim, before.st_mtim };
        ASSERT_EQ(::futimens(fd, times), 0);
        ::close(fd);
    }
    SlabDatabase database(stations.cachePath("a"), stations.sharedDir());
    ASSERT_EQ(database.checkGuid(), State::Connected);
    // Attached after checkGuid(), so the log holds only what synchronize() emits.
    SignalLog log(database);
    database.synchronize();
    // A lone state event with no "begin" and "end" means that no slab was touched. A slab that is
    // taken up brings that pair, as the next test shows.
    EXPECT_EQ(log.events(), (std::vector<std::string> { "state 3" }));
    EXPECT_EQ(database.cache().slab(id).name, "still");
    EXPECT_FALSE(database.isChangeTimerActive()) << "no file failed to read";
}

// Each change by a is awaited in b before the next one is made. Otherwise b could take up two of
// them in one pass, and the expected event lists would no longer match.
TEST_F(SlabSyncTest, AnotherWorkstationsCreateSaveAndDeleteAreFollowed)
{
    auto a = stations.open("a");
    auto b = stations.open("b");
    SignalLog log(*b);
    const Tqn::LibraryId id = a->createSlab(namedSlab("new"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    // Both databases live in this thread, so b can notice a change only while events are
    // processed. A plain sleep here would wait in vain.
    ASSERT_TRUE(processEventsUntil([&] { return b->cache().contains(id); }, kFollowLimit));
    EXPECT_EQ(b->cache().slab(id).name, "new");
    EXPECT_EQ(log.events(), (std::vector<std::string> { "begin", "end" }));

    log.clear();
    SlabFileEntry entry = a->beginEdit(id, false);
    entry.content.slab.name = "renamed";
    // The flags tell save() which parts of the entry differ, here only the name. The entry is then
    // moved into save(), so it cannot be used again afterwards.
    entry.changeFlags = SlabChange::kName;
    ASSERT_TRUE(a->save(std::move(entry)));
    ASSERT_TRUE(processEventsUntil([&] { return b->cache().slab(id).name == "renamed"; }, kFollowLimit));
    // The log was cleared after the creation, so this pair belongs to the rename alone. The
    // absence of a state event shows that b stayed in its state while it followed.
    EXPECT_EQ(log.events(), (std::vector<std::string> { "begin", "end" }));

    ASSERT_TRUE(a->deleteSlabs({ id }));
    ASSERT_TRUE(processEventsUntil([&] { return !b->cache().contains(id); }, kFollowLimit));
    EXPECT_EQ(b->state(), State::Synchronized);
}

TEST_F(SlabSyncTest, ADamagedSlabFileIsRetriedUntilItCountsAsCorrupted)
{
    auto database = stations.open("a");
    QFile damaged(stations.sharedFile(QStringLiteral("0000002a.slab")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("damaged");
    damaged.close();
    // The file was written directly, not by createSlab(), so its id has to be derived from the
    // file name before the cache can be asked about it.
    const Tqn::LibraryId id = database->slabIdFromFileName(QStringLiteral("0000002a.slab"));
    // The retries take about five seconds in all, as long as the whole of kFollowLimit, so the
    // wait below allows 20 s instead.
    SignalLog log(*database);
    // Fifty reads 100 ms apart.
    ASSERT_TRUE(processEventsUntil([&] { return database->state() == State::SynchronizedWithErrors; }, 20s));
    EXPECT_EQ(database->corruptedSlabFiles(), QStringList { QStringLiteral("0000002a.slab") });
    EXPECT_FALSE(database->cache().contains(id));
    // Only the last event is checked, since the state with errors is where the retries have to
    // end.
    EXPECT_EQ(log.events().back(), "state 4");
    EXPECT_EQ(damaged.size(), 7) << "reading never repairs a file";
}

TEST_F(SlabSyncTest, ChangedFieldDefinitionsStopWatchingAndEqualOnesChangeNothing)
{
    auto a = stations.open("a");
    auto b = stations.open("b");
    // Saved again as they were: b sees the write and stays.
    a->saveFields(a->beginEditFields());
    // That nothing happens cannot be waited for, so a slab created after the field save serves as
    // a marker. When b has the probe and is still Synchronized, the equal definitions have not
    // stopped it from following.
    const Tqn::LibraryId probe = a->createSlab(namedSlab("probe"), SlabStatusCounts {}, QByteArray());
    ASSERT_TRUE(processEventsUntil([&] { return b->cache().contains(probe); }, kFollowLimit));
    EXPECT_EQ(b->state(), State::Synchronized);

    SignalLog log(*b);
    SlabFieldsFile fields = a->beginEditFields();
    std::vector<SlabField> list = fields.fields();
    // Dropping one field makes the content differ, unlike the first save, which wrote the same
    // list again. The change is made on a copy and handed back through setFields(), which can
    // refuse it.
    list.pop_back();
    ASSERT_TRUE(fields.setFields(std::move(list)));
    a->saveFields(std::move(fields));
    ASSERT_TRUE(processEventsUntil([&] { return b->state() == State::FieldsChanged; }, kFollowLimit));
    EXPECT_FALSE(b->isWatching());
    // One state event and no "begin" or "end": b reports the changed definitions and does not
    // touch its slabs.
    EXPECT_EQ(log.events(), (std::vector<std::string> { "state 1" }));
}

TEST_F(SlabSyncTest, ALostFolderDisconnectsAndKeepsTheCachedSlabs)
{
    auto database = stations.open("a");
    const Tqn::LibraryId id = database->createSlab(namedSlab("kept"), SlabStatusCounts {}, QByteArray());
    SignalLog log(*database);
    // Renaming makes the watched path vanish in one step while the files live on elsewhere.
    // Deleting the files one by one could instead look like slabs being deleted.
    std::filesystem::rename(stations.shared(), stations.root() / "unplugged");
    ASSERT_TRUE(processEventsUntil([&] { return database->state() == State::NotConnected; }, kFollowLimit));
    EXPECT_EQ(log.events(), (std::vector<std::string> { "state 0" }));
    EXPECT_FALSE(database->isWatching());
    EXPECT_TRUE(database->cache().contains(id));
}

// Covers the moment before the loss of the folder is noticed. Events are not processed here, so
// the test calls the two steps, reading a slab file and applying the result, by hand.
TEST_F(SlabSyncTest, AMissingFileWhileTheFolderIsGoneRemovesNothing)
{
    auto database = stations.open("a");
    const Tqn::LibraryId id = database->createSlab(namedSlab("kept"), SlabStatusCounts {}, QByteArray());
    std::filesystem::rename(stations.shared(), stations.root() / "unplugged");
    // The cached modification time is passed along as the reader's known state of the file. With
    // the folder renamed, the result has to be Missing.
    SlabDatabase::SlabFileResult missing = database->readSlabFile(id, database->cache().lastModified(id));
    EXPECT_EQ(missing.state, SlabDatabase::SlabFileResult::Missing);
    // False means that nothing was applied. A missing file counts as a deleted slab only while its
    // folder is there; otherwise an unplugged drive would empty the cache.
    EXPECT_FALSE(database->applyFileResult(missing, nullptr));
    EXPECT_TRUE(database->cache().contains(id));
}

// Local image copies beside a cache whose slab folder is elsewhere, and one whose slab folder is
// the cache's own folder under another spelling.
struct CopyRow {
    // Becomes the suffix of the test's name through the lambda at the instantiation, so it must be
    // unique and consist of letters, digits or underscores.
    const char* name;
    bool sharedElsewhere; // the slab folder is not the cache's folder
    // "link" is a special value that leads through a symbolic link. Any other text is put between
    // the folder and the file name, so "/./" gives "<local>/./cached.db". A row with
    // sharedElsewhere set does not use it.
    const char* spelling; // how the cache's folder is named when it is the slab folder
};

// WithParamInterface adds GetParam() to the existing fixture, so these rows use the same stations
// as the plain tests.
class LocalImageCopies : public SlabSyncTest, public ::testing::WithParamInterface<CopyRow> { };

// A first database creates a slab with an image and is closed. Stray image files are then laid
// beside the cache, and a second database on the same paths runs the comparison that may remove
// them.
TEST_P(LocalImageCopies, UnusedCopiesGoOnlyFromALocalFolderThatIsNotTheSlabFolder)
{
    const CopyRow& row = GetParam();
    const std::filesystem::path local = stations.local("a");
    QDir slabFolder = stations.sharedDir();
    QString cachePath = stations.cachePath("a");
    if (!row.sharedElsewhere) {
        slabFolder = QDir(qpath(local));
        const std::string spelling = row.spelling;
        if (spelling == "link") {
            // The cache path goes through the link while slabFolder keeps the real path. The two
            // texts differ but name one folder, so comparing the strings alone would take the slab
            // folder for a mere copy folder and delete from it.
            std::filesystem::create_directory_symlink(local, stations.root() / "link");
            cachePath = qpath(stations.root() / "link" / "cached.db");
        }
        else {
            cachePath = qpath(local) + QString::fromStdString(spelling) + QStringLiteral("cached.db");
        }
    }
    Tqn::LibraryId id;
    {
        SlabDatabase database(cachePath, slabFolder);
        ASSERT_EQ(database.checkGuid(), State::Connected);
        id = database.createSlab(namedSlab("with image"), SlabStatusCounts {}, QByteArray("image bytes"));
    }
    const QDir localDir(qpath(local));
    // One name has the form of a numbered image, 0x63 being 99, and the other does not. Opening
    // for writing is enough to create each as an empty file, and the QFile closes it at the end of
    // the round.
    for (const char* name : { "00000063.img", "photo.img" }) {
        QFile copy(localDir.absoluteFilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    }
    SlabDatabase database(cachePath, slabFolder);
    ASSERT_EQ(database.checkGuid(), State::Connected);
    const int32_t used = database.cache().imageId(id);
    const QString usedName = QStringLiteral("%1.img").arg(used, 8, 16, QLatin1Char('0'));
    QFile usedCopy(localDir.absoluteFilePath(usedName));
    // Only with the slab folder elsewhere is this file a mere copy. In the other rows the same
    // name is the slab's own image, and opening it for writing would truncate it.
    if (row.sharedElsewhere) {
        ASSERT_TRUE(usedCopy.open(QIODevice::WriteOnly));
    }
    database.synchronize();
    EXPECT_EQ(database.state(), State::Synchronized);
    const bool removed = row.sharedElsewhere;
    EXPECT_EQ(!localDir.exists(QStringLiteral("00000063.img")), removed);
    EXPECT_EQ(!localDir.exists(QStringLiteral("photo.img")), removed);
    // The image in use must survive in every row, whether it is a local copy or the original.
    EXPECT_TRUE(localDir.exists(usedName));
}

INSTANTIATE_TEST_SUITE_P(Rows, LocalImageCopies,
    ::testing::Values(CopyRow { "shared", true, "" }, CopyRow { "localPlain", false, "/" },
        CopyRow { "localDotted", false, "/./" }, CopyRow { "localDoubleSlash", false, "//" },
        CopyRow { "localThroughLink", false, "link" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(SlabSyncTest, AnAbortedComparisonKeepsTheStateAndRemovesNoCopy)
{
    {
        // Gives the shared folder one slab that b does not know, so a completed comparison would
        // have something to report.
        auto a = stations.open("a");
        a->createSlab(namedSlab("one"), SlabStatusCounts {}, QByteArray());
    }
    QFile copy(QDir(qpath(stations.local("b"))).absoluteFilePath(QStringLiteral("00000063.img")));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.close();
    SlabDatabase b(stations.cachePath("b"), stations.sharedDir());
    ASSERT_EQ(b.checkGuid(), State::Connected);
    // The replacement runner calls the work at once in this thread, with the abort flag already
    // set to Cancelled. The job can only refer to the flag, since an atomic cannot be copied, so
    // the work must end before the lambda returns.
    b.setJobRunner([](const QString&, const std::function<void(SlabJob&)>& work) {
        std::atomic<Tqn::RunState> abort { Tqn::RunState::Cancelled };
        SlabJob job { abort, {} };
        work(job);
    });
    SignalLog log(b);
    b.synchronize();
    // Connected is what checkGuid() left. An aborted comparison must not pass for a finished one.
    EXPECT_EQ(b.state(), State::Connected);
    EXPECT_TRUE(log.events().empty());
    // The same file name is removed in the "shared" row above, where the comparison runs to its
    // end. After an abort the cache cannot tell which images are unused.
    EXPECT_TRUE(copy.exists());
}

TEST_F(SlabSyncTest, ChangesDuringAPauseAreTakenUpWhenItEnds)
{
    auto a = stations.open("a");
    auto b = stations.open("b");
    b->pauseChangeProcessing();
    const Tqn::LibraryId id = a->createSlab(namedSlab("during"), SlabStatusCounts {}, QByteArray());
    // The watcher's event arrives, but nothing is read while paused.
    EXPECT_FALSE(processEventsUntil([&] { return b->cache().contains(id); }, 500ms));
    // The folder does not change after this call, so the slab can arrive only if the change
    // noticed during the pause was remembered.
    b->resumeChangeProcessing();
    EXPECT_TRUE(processEventsUntil([&] { return b->cache().contains(id); }, kFollowLimit));
}

} // namespace slab_sync_test
} // namespace
