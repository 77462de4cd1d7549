// The shared library in one process: the read cache and its pictures, the edit lock and its
// token, the save that never leaves the folder without a library file, recovery after a crash,
// the watcher's reports and switching folders.

#include "LibraryTestSupport.h"

#include "workshop/library/EditLock.h"
#include "workshop/library/SharedDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>

#include <filesystem>
#include <memory>

namespace {
namespace shared_database_test {

using namespace LibraryModule;
using LibraryTest::named;
using LibraryTest::qpath;
using LibraryTest::sqlite3;
namespace fs = std::filesystem;

// Makes plain LibraryDatabase objects for the shared database under test, so the tests below can
// cast what they get back.
class PlainCallback : public SharedDatabase::Callback {
public:
    std::shared_ptr<Tqn::PropertyDatabase> createDatabase(const QString& path, bool) override
    {
        return std::make_shared<LibraryDatabase>(path, 0);
    }
    // A negative version is not taken as an old one, so such a file is not offered for upgrade.
    // Neither is one at kFormatVersion or newer.
    bool needsUpgrade(const QString& path) override
    {
        const int version = Tqn::PropertyDatabase::fileVersion(path);
        return version >= 0 && version < LibraryDatabase::kFormatVersion;
    }
};

// The cast is unchecked. It holds because PlainCallback creates nothing but LibraryDatabase, and
// the pointer must not be null.
LibraryDatabase& library(const std::shared_ptr<Tqn::PropertyDatabase>& db)
{
    return static_cast<LibraryDatabase&>(*db);
}

// Gives -1 for no database, which keeps a failed open apart from an empty library with 0
// materials.
int materialCount(const std::shared_ptr<Tqn::PropertyDatabase>& db)
{
    return db ? library(db).materials().countRecords({}) : -1;
}

// Names of files and folders directly inside, not deeper. A missing folder gives the same empty
// set as an empty one, so tests that care check fs::exists too.
std::set<std::string> names(const fs::path& folder)
{
    std::set<std::string> out;
    if (fs::exists(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            out.insert(entry.path().filename().string());
    return out;
}

// Writes just the characters of the text, with no terminating zero.
void writeText(const fs::path& file, const std::string& text)
{
    TqnTest::writeFileBytes(file, text.data(), text.size());
}

// One workstation on a shared folder: its own local folder, one library folder.
struct Station {
    // Passing the same folder twice makes a station that works on its own library in place, with
    // no share.
    Station(const fs::path& local, const fs::path& shared)
        : db(qpath(local), qpath(shared), std::make_unique<PlainCallback>())
    {
    }
    SharedDatabase db;
};

class SharedLibrary : public ::testing::Test {
protected:
    // Publishes an edit that adds the named materials through a station of its own.
    void publish(std::initializer_list<const char*> materials, const char* localName = "editor")
    {
        // Has a local folder of its own, so publishing does not touch the cache of the station a
        // test is watching.
        Station editor(dir.file(localName), shared);
        // Declared after the station and therefore destroyed before it.
        EditableDatabase edit;
        // A failing ASSERT leaves only this helper; the calling test carries on and fails at its
        // own checks.
        ASSERT_EQ(editor.db.beginEdit(edit), BeginEditResult::Begun);
        for (const char* name : materials)
            ASSERT_GT(library(edit.database()).materials().insertItem(named(QString::fromUtf8(name))).item, 0);
        ASSERT_EQ(edit.save(), SaveResult::Saved);
    }

    TqnTest::TempDir dir;
    // Built from dir, which therefore has to be declared first. Neither folder is created here, so
    // a test starts with both missing.
    fs::path shared = dir.file("share");
    fs::path local = dir.file("local");
};

// Neither folder exists at the start, so the first currentDatabase has to create the library and
// then the cache from it.
TEST_F(SharedLibrary, AnEmptyFolderGetsANewLibraryAndAnExactCache)
{
    Station a(local, shared);
    QSignalSpy willUpdate(&a.db, &SharedDatabase::cacheWillUpdate);
    auto db = a.db.currentDatabase();
    ASSERT_TRUE(db);
    EXPECT_TRUE(a.db.isShared());
    EXPECT_TRUE(a.db.watcherRunning());
    EXPECT_EQ(willUpdate.count(), 1);
    EXPECT_TRUE(sameFileContents(qpath(shared / "library.db"), qpath(local / "cached.db")));
    // Compares once more with the cmp tool, so the result does not rest on sameFileContents alone.
    EXPECT_EQ(
        TqnTest::runChecker({ "cmp", (shared / "library.db").string(), (local / "cached.db").string() }).exitCode, 0);
    // Published with a rollback journal: readers copy bytes, so nothing may live in a WAL.
    EXPECT_EQ(sqlite3(shared / "library.db", "PRAGMA journal_mode"), "delete");
    // The two lock files stay behind once the library is made; they are no sign of an edit in
    // progress.
    EXPECT_EQ(names(shared), (std::set<std::string> { ".lock", ".lock.info", "Images", "library.db" }));

    // The same bytes again: nothing is copied, nobody is told.
    a.db.reset();
    ASSERT_TRUE(a.db.currentDatabase());
    // Still 1 from the first copy: the signal announces a cache that is about to change, not each
    // look at the share.
    EXPECT_EQ(willUpdate.count(), 1);
}

TEST_F(SharedLibrary, AShorterSharedFileLeavesACacheOfExactlyItsLength)
{
    publish({ "Granite", "Marble", "Quartz" });
    // Makes the shared file large: 20000 random bytes are 40000 hex digits, so three rows add
    // about 120000 bytes.
    sqlite3(shared / "library.db", "UPDATE materials SET _1 = hex(randomblob(20000))");
    Station a(local, shared);
    ASSERT_EQ(materialCount(a.db.currentDatabase()), 3);
    const auto before = fs::file_size(local / "cached.db");

    // Another station's new, smaller library.
    const fs::path other = dir.file("other.db");
    {
        // The block closes the new library before its file is moved, so the rename takes a
        // finished file.
        LibraryDatabase small(qpath(other), 0);
    }
    fs::rename(other, shared / "library.db");
    a.db.reset();
    EXPECT_EQ(materialCount(a.db.currentDatabase()), 0);
    // Writing the short file over the long one without cutting it would leave the old tail and the
    // old size.
    EXPECT_LT(fs::file_size(local / "cached.db"), before);
    EXPECT_TRUE(sameFileContents(qpath(shared / "library.db"), qpath(local / "cached.db")));
}

TEST_F(SharedLibrary, ADamagedSharedFileKeepsTheLastGoodCacheAndIsReportedOnce)
{
    publish({ "Granite" });
    Station a(local, shared);
    ASSERT_EQ(materialCount(a.db.currentDatabase()), 1);
    QSignalSpy damaged(&a.db, &SharedDatabase::libraryDamaged);

    std::vector<unsigned char> bytes = TqnTest::readFileBytes(shared / "library.db");
    // Leaves the first 100 bytes, the SQLite header, so the file still looks like a database and
    // the damage shows only in what follows.
    std::fill(bytes.begin() + 100, bytes.end(), 0x5a);
    TqnTest::writeFileBytes(shared / "library.db", bytes.data(), bytes.size());
    const auto before = names(shared);
    // Two rounds over the same damage: each has to serve the last good cache, and together they
    // may report it only once.
    for (int i = 0; i < 2; ++i) {
        a.db.reset();
        EXPECT_EQ(materialCount(a.db.currentDatabase()), 1) << "round " << i;
    }
    EXPECT_EQ(damaged.count(), 1);
    // The station must not repair, move or replace the shared file; its bytes are compared below
    // as well.
    EXPECT_EQ(names(shared), before);
    EXPECT_EQ(bytes, TqnTest::readFileBytes(shared / "library.db"));
}

TEST_F(SharedLibrary, PicturesFollowTheShareButNeverPendingOnes)
{
    publish({ "Granite" });
    fs::create_directories(shared / "Images");
    writeText(shared / "Images" / "1.png", "one");
    writeText(shared / "Images" / "new_2.png", "pending");
    fs::create_directories(local / "Images");
    // A local picture the share no longer has; the update must remove it.
    writeText(local / "Images" / "9.png", "gone elsewhere");
    Station a(local, shared);
    ASSERT_TRUE(a.db.currentDatabase());
    // Only 1.png is left: 9.png is gone from the share, and new_2.png carries the prefix of a
    // picture not yet saved.
    EXPECT_EQ(names(local / "Images"), (std::set<std::string> { "1.png" }));

    // The same name with other bytes (a replaced picture) is copied again.
    writeText(shared / "Images" / "1.png", "one, replaced");
    // Saves a new library too, so the next currentDatabase has a changed library file to follow
    // and not just a changed picture.
    publish({ "Marble" });
    a.db.reset();
    ASSERT_TRUE(a.db.currentDatabase());
    EXPECT_EQ(LibraryTest::readText(local / "Images" / "1.png"), "one, replaced");
}

TEST_F(SharedLibrary, OneEditAtATimeAndRevertEndsIt)
{
    // An edit that inserts nothing can still be saved; here it creates the empty library.
    publish({});
    Station a(local, shared);
    Station b(dir.file("b"), shared);
    EditableDatabase first;
    EditableDatabase second;
    ASSERT_EQ(a.db.beginEdit(first), BeginEditResult::Begun);
    EXPECT_EQ(b.db.beginEdit(second), BeginEditResult::Locked);
    // The station that holds the lock is refused a second edit just like the other one.
    EXPECT_EQ(a.db.beginEdit(second), BeginEditResult::Locked);
    EXPECT_FALSE(first.isModified());
    ASSERT_GT(library(first.database()).materials().insertItem(named(QStringLiteral("Granite"))).item, 0);
    EXPECT_TRUE(first.isModified());
    first.revert();
    // current.db is the working copy of an edit; revert has to take it away along with the lock.
    EXPECT_FALSE(fs::exists(shared / "current.db"));
    EXPECT_EQ(b.db.beginEdit(second), BeginEditResult::Begun);
    // Zero, since Granite was only ever in the reverted copy.
    EXPECT_EQ(materialCount(second.database()), 0);
}

TEST_F(SharedLibrary, ASavePublishesByOneRenameAndCleansUpAfterwards)
{
    publish({ "Granite" });
    Station a(local, shared);
    EditableDatabase edit;
    ASSERT_EQ(a.db.beginEdit(edit), BeginEditResult::Begun);
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(qpath(dir.file("red.png"))));
    const int32_t image = edit.database()->addImageFile(qpath(dir.file("red.png")));
    ASSERT_GT(image, 0);
    // The same picture a second time gets an id of its own, which no record refers to. The save
    // should drop it.
    const int32_t unused = edit.database()->addImageFile(qpath(dir.file("red.png")));
    Tqn::RecordValues values = named(QStringLiteral("Marble"));
    // This reference is what makes the first picture one that is kept.
    values.insert(QStringLiteral("_51"), image);
    ASSERT_GT(library(edit.database()).materials().insertItem(values).item, 0);

    std::vector<int> steps;
    // The hook runs inside save, after which a reader could open the library at that moment; the
    // check therefore uses the sqlite3 tool on the published file.
    edit.setStepHook([&](int step) {
        steps.push_back(step);
        // The published file is complete at every step.
        EXPECT_EQ(sqlite3(shared / "library.db", "PRAGMA quick_check"), "ok") << "step " << step;
    });
    ASSERT_EQ(edit.save(), SaveResult::Saved);
    // Each step is reported once and in order; a step added to the save changes this list.
    EXPECT_EQ(steps, (std::vector<int> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_FALSE(edit.isEditing());
    // The inner ORDER BY hands the names over sorted, so the joined text does not depend on the
    // order of the rows.
    EXPECT_EQ(sqlite3(shared / "library.db", "SELECT group_concat(_1) FROM (SELECT _1 FROM materials ORDER BY _1)"),
        "Granite,Marble");
    // Neither current.db nor a backup is left beside the library.
    EXPECT_EQ(names(shared), (std::set<std::string> { ".lock", ".lock.info", "Images", "library.db" }));
    // Pictures are stored under their id, without the pending prefix; the file of the unused one
    // is gone, and so is its row, as checked next.
    EXPECT_EQ(names(shared / "Images"), (std::set<std::string> { std::to_string(image) + ".png" }));
    EXPECT_EQ(sqlite3(shared / "library.db", "SELECT count(*) FROM images WHERE id = " + std::to_string(unused)), "0");
}

TEST_F(SharedLibrary, AForeignTokenOrAnotherHolderRefusesTheSaveAndTheCopyStays)
{
    publish({ "Granite" });
    Station a(local, shared);
    EditableDatabase edit;
    ASSERT_EQ(a.db.beginEdit(edit), BeginEditResult::Begun);
    ASSERT_GT(library(edit.database()).materials().insertItem(named(QStringLiteral("Marble"))).item, 0);
    // Taken before the refused saves, to show that they do not alter the published library.
    const auto published = TqnTest::readFileBytes(shared / "library.db");

    {
        // A second owner of the open database makes save refuse. The block lets go of it, so that
        // the next save gets past this check and reaches the one on the token.
        auto holder = edit.database();
        EXPECT_EQ(edit.save(), SaveResult::InUse);
    }
    // A writer that ignores flock and writes the lock file.
    writeText(shared / ".lock", "someone else who skipped the lock");
    EXPECT_EQ(edit.save(), SaveResult::LockLost);
    // A refused save does not end the edit: the changes stay in current.db and nothing is lost.
    EXPECT_TRUE(edit.isEditing());
    EXPECT_TRUE(edit.isModified());
    EXPECT_EQ(published, TqnTest::readFileBytes(shared / "library.db"));
    EXPECT_TRUE(fs::exists(shared / "current.db"));
}

TEST_F(SharedLibrary, BeginEditRemovesWhatACrashedEditLeft)
{
    publish({ "Granite" });
    fs::create_directories(shared / "Images");
    writeText(shared / "Images" / "new_7.png", "left by a crash");
    // Has the same number as the pending picture, so the clean-up must go by the prefix and not by
    // the id.
    writeText(shared / "Images" / "7.png", "committed");
    // Backups are named by a UUID in braces. Beside an existing library.db such a file is a
    // leftover and is deleted; with library.db missing it is what Recovery restores from.
    const std::string backup = QUuid::createUuid().toString(QUuid::WithBraces).toStdString();
    fs::copy_file(shared / "library.db", shared / backup);
    Station a(local, shared);
    EditableDatabase edit;
    ASSERT_EQ(a.db.beginEdit(edit), BeginEditResult::Begun);
    EXPECT_EQ(names(shared / "Images"), (std::set<std::string> { "7.png" }));
    EXPECT_FALSE(fs::exists(shared / backup));
}

// With backup the library is renamed to a backup name, otherwise it is deleted; copy leaves a
// current.db; restored is whether the library should come back.
struct RecoveryRow {
    const char* name;
    bool backup;
    bool copy;
    bool restored;
};

// GoogleTest finds this by the argument's namespace, so it must stay beside RecoveryRow. Without
// it a failing row would be printed as raw bytes.
void PrintTo(const RecoveryRow& row, std::ostream* os)
{
    *os << row.name;
}

class Recovery : public SharedLibrary, public ::testing::WithParamInterface<RecoveryRow> { };

TEST_P(Recovery, AMissingLibraryBesideLeftoversIsRestoredNeverCreated)
{
    const RecoveryRow& row = GetParam();
    // Two materials, so a restored library (2) differs from one created anew (0).
    publish({ "Granite", "Marble" });
    if (row.backup)
        fs::rename(shared / "library.db", shared / QUuid::createUuid().toString(QUuid::WithBraces).toStdString());
    else
        fs::remove(shared / "library.db");
    if (row.copy)
        writeText(shared / "current.db", "half an edit");

    Station a(local, shared);
    const auto db = a.db.currentDatabase();
    if (row.restored) {
        EXPECT_EQ(materialCount(db), 2);
        EXPECT_EQ(sqlite3(shared / "library.db", "SELECT count(*) FROM materials"), "2");
    }
    else {
        // Unlike in an empty folder, no new library may appear: the leftover shows that there was
        // one.
        EXPECT_FALSE(fs::exists(shared / "library.db"));
    }
    // Gone in each row, but not thrown away: where there was a copy, one file with the recovered-
    // prefix must remain.
    EXPECT_FALSE(fs::exists(shared / "current.db"));
    size_t kept = 0;
    // rfind with position 0 looks only at the start of the name, so this counts the names that
    // begin with the prefix.
    for (const std::string& name : names(shared))
        kept += name.rfind("recovered-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, row.copy ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(SharedLibrary, Recovery,
    ::testing::Values(RecoveryRow { "BackupAndCopy", true, true, true },
        RecoveryRow { "BackupOnly", true, false, true }, RecoveryRow { "CopyWithoutBackup", false, true, false }),
    [](const ::testing::TestParamInfo<RecoveryRow>& p) { return std::string(p.param.name); });

TEST_F(SharedLibrary, ASaveElsewhereIsReportedButAPictureAloneIsNot)
{
    publish({ "Granite" });
    Station a(local, shared);
    ASSERT_TRUE(a.db.currentDatabase());
    QSignalSpy modified(&a.db, &SharedDatabase::remoteModified);

    fs::create_directories(shared / "Images");
    // Written before the save, so a watcher that reacted to pictures would have reported too
    // early.
    writeText(shared / "Images" / "5.png", "a picture");
    publish({ "Marble" });
    // wait runs the event loop until the signal comes, for up to five seconds; without the loop no
    // report would be delivered.
    ASSERT_TRUE(modified.wait(5000));
    // The watcher stops after one report, which is why the second save below stays silent.
    EXPECT_FALSE(a.db.watcherRunning());
    // Later events wait for the next currentDatabase.
    writeText(shared / "Images" / "6.png", "another");
    publish({ "Quartz" });
    EXPECT_FALSE(modified.wait(300));
    EXPECT_EQ(modified.count(), 1);
    // One call catches up with both saves: Granite, Marble and Quartz. It also starts the watching
    // again that the last check relies on.
    EXPECT_EQ(materialCount(a.db.currentDatabase()), 3);
    EXPECT_TRUE(sameFileContents(qpath(shared / "library.db"), qpath(local / "cached.db")));

    modified.clear();
    writeText(shared / "Images" / "8.png", "only a picture");
    // Silence can only be shown by letting the whole wait run out, so this costs half a second
    // when it passes.
    EXPECT_FALSE(modified.wait(500));
}

TEST_F(SharedLibrary, TheOwnLibraryIsOpenedInPlaceWithoutWatcher)
{
    // The same folder as local and shared, which is what makes isShared false.
    Station own(local, local);
    EXPECT_FALSE(own.db.isShared());
    ASSERT_TRUE(own.db.currentDatabase());
    EXPECT_FALSE(own.db.watcherRunning());
    EXPECT_TRUE(fs::exists(local / "library.db"));
    EXPECT_FALSE(fs::exists(local / "cached.db"));
}

TEST_F(SharedLibrary, SwitchingToAnEmptyShareCopiesTheOwnLibraryThenEmptiesTheLocalFolder)
{
    Station own(local, local);
    {
        // In a block of its own, so that the edit is over and released before the folder is
        // switched.
        EditableDatabase edit;
        ASSERT_EQ(own.db.beginEdit(edit), BeginEditResult::Begun);
        ASSERT_GT(library(edit.database()).materials().insertItem(named(QStringLiteral("Granite"))).item, 0);
        ASSERT_EQ(edit.save(), SaveResult::Saved);
    }
    fs::create_directories(local / "Images");
    writeText(local / "Images" / "3.png", "picture");
    ASSERT_TRUE(own.db.setFolder(qpath(shared)));
    EXPECT_TRUE(own.db.isShared());
    // The whole folder goes, not just its files, yet currentDatabase below must still open the
    // library with this as its local folder.
    EXPECT_FALSE(fs::exists(local));
    EXPECT_EQ(sqlite3(shared / "library.db", "SELECT _1 FROM materials"), "Granite");
    EXPECT_EQ(LibraryTest::readText(shared / "Images" / "3.png"), "picture");
    EXPECT_EQ(materialCount(own.db.currentDatabase()), 1);

    // And back: the own library becomes a copy of the shared one, swapped in whole.
    ASSERT_TRUE(own.db.setFolder(qpath(local)));
    EXPECT_FALSE(own.db.isShared());
    // No cached.db and no lock files: the folder holds just what an own library needs.
    EXPECT_EQ(names(local), (std::set<std::string> { "Images", "library.db" }));
    EXPECT_EQ(LibraryTest::readText(local / "Images" / "3.png"), "picture");
    EXPECT_EQ(materialCount(own.db.currentDatabase()), 1);
    // Looks one level up, where a copy prepared beside the local folder would show if it had been
    // left behind.
    EXPECT_EQ(names(dir.path()), (std::set<std::string> { "local", "share" }));
}

TEST_F(SharedLibrary, SwitchingToAShareThatHoldsALibraryKeepsItsLibrary)
{
    publish({ "Granite", "Marble" });
    Station own(local, local);
    // Creates an empty own library first. Were that copied over the share, the count below would
    // be 0 and not 2.
    ASSERT_TRUE(own.db.currentDatabase());
    ASSERT_TRUE(own.db.setFolder(qpath(shared)));
    EXPECT_EQ(materialCount(own.db.currentDatabase()), 2);
}

TEST(EditLock, TheTokenIsWrittenThroughTheLockAndAForeignOneIsSeen)
{
    TqnTest::TempDir dir;
    EditLock lock;
    ASSERT_EQ(lock.acquire(qpath(dir.path())), LockResult::Locked);
    EXPECT_TRUE(lock.tokenIntact());
    EditLock second;
    // Two locks exclude each other within one process as well, which the tests with two stations
    // depend on.
    EXPECT_EQ(second.acquire(qpath(dir.path())), LockResult::Busy);
    EXPECT_NE(EditLock::holderInfo(qpath(dir.path())).indexOf(QStringLiteral("process")), -1);
    // Replaces the token without asking for the lock. The lock is still held afterwards, so only
    // reading the token back reveals the other writer.
    writeText(dir.file(".lock"), "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(lock.tokenIntact());
    lock.release();
    // A foreign token does not get in the way of the release; the next one can lock.
    EXPECT_EQ(second.acquire(qpath(dir.path())), LockResult::Locked);
}

} // namespace shared_database_test
} // namespace

namespace {
namespace shared_database_test {

TEST_F(SharedLibrary, RevertAsksUntilTheCopyIsGoneOrTheUserGivesUp)
{
    // Both rounds use the same share, so each has to leave it without a current.db. The first also
    // creates the library.
    for (const bool giveUp : { false, true }) {
        Station a(local, shared);
        EditableDatabase edit;
        ASSERT_EQ(a.db.beginEdit(edit), BeginEditResult::Begun);
        // Something the revert cannot delete as a file stands where the copy was.
        fs::remove(shared / "current.db");
        fs::create_directory(shared / "current.db");
        QStringList asked;
        // True asks revert to try again, false to give up and leave what is there.
        edit.revert([&](const QString& path) {
            asked << path;
            // When giving up, the first question gets false. Otherwise the first gets true with
            // nothing changed, so revert fails again and asks a second time; only then is the
            // directory removed.
            if (giveUp || asked.size() < 2)
                return !giveUp;
            fs::remove(shared / "current.db");
            return true;
        });
        EXPECT_EQ(asked.size(), giveUp ? 1 : 2);
        EXPECT_EQ(asked.value(0), QDir::toNativeSeparators(qpath(shared / "current.db")));
        EXPECT_EQ(fs::exists(shared / "current.db"), giveUp);
        // Either way the lock is free again.
        EditableDatabase next;
        // CannotCopy and not Locked: the directory still blocks the new working copy, but the lock
        // itself was obtained.
        EXPECT_EQ(a.db.beginEdit(next), giveUp ? BeginEditResult::CannotCopy : BeginEditResult::Begun);
        // Clears the directory or the working copy of next, whichever stands there, before the
        // next round.
        fs::remove_all(shared / "current.db");
    }
}

} // namespace shared_database_test
} // namespace
