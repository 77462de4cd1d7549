// The slab database on one folder: identity and versions of the cache, creating, editing,
// saving and deleting slabs with two workstations' databases side by side (the edit locks
// belong to open file descriptions, so two databases in one process exclude each other as two
// machines do), the field definitions and the errors each refusal gives.

#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include "base/text/ValueFormatter.h"
#include "testsupport/SmallDisk.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>

namespace {
namespace slab_database_test {

using namespace SlabInventoryModule;
using namespace SlabDatabaseTesting;
using State = SynchronizationState;

// Runs the action and turns its outcome into a text, so a test can compare a refusal with one
// EXPECT_EQ. A SlabDatabase::Error gives its message as it stands, another std::exception gives
// its what() behind "runtime: ", and a normal return gives "no error". Anything else thrown passes
// through to the test.
std::string errorOf(const std::function<void()>& action)
{
    try {
        action();
    }
    catch (const SlabDatabase::Error& e) {
        // This handler stands before the general one, so the database's own message keeps its
        // plain form even if Error is itself a std::exception.
        return e.message().toStdString();
    }
    catch (const std::exception& e) {
        return std::string("runtime: ") + e.what();
    }
    return "no error";
}

// The return type is spelled "struct stat" because the system function has the same name. When the
// call fails, the result is the zeroed struct, so a missing file shows as mode 0.
struct stat statOf(const QString& path)
{
    struct stat st { };
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Googletest builds a new fixture for each test, so every test starts with its own temporary root,
// an empty slab folder and no caches.
class SlabDatabaseTest : public ::testing::Test {
protected:
    Workstations stations;
};

TEST_F(SlabDatabaseTest, ANewFolderGetsItsIdentityAndTheDefaultFields)
{
    SlabDatabase database(stations.cachePath("a"), stations.sharedDir());
    EXPECT_EQ(database.checkGuid(), State::Connected);
    const QString guid = stations.sharedFile(QStringLiteral(".guid"));
    // The identity file holds the 16 bytes of the GUID and nothing else.
    EXPECT_EQ(QFileInfo(guid).size(), 16);
    // The mask keeps the nine permission bits; 0444 means that owner, group and others may read
    // the file and nobody has write permission.
    EXPECT_EQ(statOf(guid).st_mode & 0777, 0444u);
    // The fields are loaded from the folder rather than asked of the database, which proves that
    // the defaults were written to the file.
    const auto fields = SlabFieldsFile::load(stations.sharedFile(QStringLiteral(".slabfields")));
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->fields, defaultSlabFields());
    EXPECT_EQ(fields->nextFieldId, kFirstOwnFieldId);
    ASSERT_TRUE(database.guid().has_value());
    // The identity the database reports must be the one stored in the folder, since that is what a
    // cache is matched against later.
    EXPECT_EQ(*database.guid(), *readFolderGuid(stations.sharedDir().absolutePath()));
    EXPECT_TRUE(database.isWatching());
    // checkGuid() only gets as far as Connected; it takes a synchronize() to reach Synchronized.
    database.synchronize();
    EXPECT_EQ(database.state(), State::Synchronized);
}

// The first checkGuid() ties cache "a" to the shared folder's identity. Opening the same cache on
// another folder must fail, or slabs of one folder would be listed as those of the other.
TEST_F(SlabDatabaseTest, ACacheOfAnotherFolderIsRefused)
{
    {
        // The inner scope closes the first database before the same cache file is opened again.
        SlabDatabase first(stations.cachePath("a"), stations.sharedDir());
        ASSERT_EQ(first.checkGuid(), State::Connected);
    }
    const std::filesystem::path other = stations.root() / "other";
    std::filesystem::create_directories(other);
    SlabDatabase second(stations.cachePath("a"), QDir(qpath(other)));
    // The constructor accepts the pair; the mismatch comes out of checkGuid(), and as a plain
    // exception, hence the "runtime: " prefix.
    EXPECT_EQ(errorOf([&] { second.checkGuid(); }), "runtime: Incompatible GUID.");
}

// One row of the version test: the suffix of the test's name, the version written into the cache
// beforehand, and the text errorOf() must return.
struct VersionRow {
    const char* name;
    const char* version; // nullptr: no "metaData" table at all
    const char* outcome;
};

class CacheVersion : public SlabDatabaseTest, public ::testing::WithParamInterface<VersionRow> { };

TEST_P(CacheVersion, OlderLayoutsAreRefusedAndABareCacheIsAdopted)
{
    // A row with a version gets a cache with just the "metaData" table, written through a bare
    // connection. The block closes that connection before the database opens the file. A null
    // version leaves the path untouched, so the database starts without that table.
    const QString path = stations.cachePath("a");
    if (GetParam().version) {
        std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(path);
        Tqn::DatabaseInfoTable info(*connection, QStringLiteral("metaData"), 1, 1);
        info.setValue(QStringLiteral("version"), QByteArray(GetParam().version));
    }
    // The lambda does nothing but construct the database, so the version is checked in the
    // constructor, before checkGuid() or any synchronisation.
    const std::string outcome = errorOf([&] { SlabDatabase database(path, stations.sharedDir()); });
    EXPECT_EQ(outcome, GetParam().outcome);
    if (outcome == "no error") {
        std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(path);
        // An accepted cache carries version 3 afterwards. For the bare row this shows that the
        // database wrote the number itself; for "version3" it shows that the number was left
        // alone.
        EXPECT_EQ(Tqn::readStoredVersion(*connection, QStringLiteral("metaData")), 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CacheVersion,
    ::testing::Values(VersionRow { "bare", nullptr, "no error" },
        VersionRow { "version2", "2", "runtime: Incompatible version." }, VersionRow { "version3", "3", "no error" }),
    [](const auto& row) { return std::string(row.param.name); });

// An image file may belong to several slabs. Deleting one of them must leave the file in place as
// long as another slab still refers to it.
TEST_F(SlabDatabaseTest, ACopySharesTheImageFileAndDeletingTheOriginalKeepsIt)
{
    auto database = stations.open("a");
    SignalLog log(*database);
    const Tqn::LibraryId first
        = database->createSlab(namedSlab("first"), SlabStatusCounts { 1, 0, 0 }, QByteArray("jpeg bytes"));
    // Creating a slab announces the change as one pair, with no state change between or around the
    // two signals.
    EXPECT_EQ(log.events(), (std::vector<std::string> { "begin", "end" }));
    ASSERT_NE(first.item, 0);
    const int32_t image = database->cache().imageId(first);
    ASSERT_GT(image, 0);
    // The file name is the number as eight hexadecimal digits padded with zeros, so image 26 would
    // be 0000001a.img. Slab files are named in the same way from the item number.
    const QString imageName = QStringLiteral("%1.img").arg(image, 8, 16, QLatin1Char('0'));
    EXPECT_TRUE(QFileInfo::exists(stations.sharedFile(imageName)));
    // Passing the number of a stored image instead of picture bytes makes the new slab refer to
    // that image. The counts below confirm it: two slab files, but still one image file.
    const Tqn::LibraryId copy = database->createSlab(namedSlab("copy"), SlabStatusCounts { 1, 0, 0 }, image);
    EXPECT_EQ(database->cache().imageId(copy), image);
    EXPECT_EQ(stations.sharedDir().entryList({ QStringLiteral("*.img") }, QDir::Files).size(), 1);
    EXPECT_EQ(stations.sharedDir().entryList({ QStringLiteral("*.slab") }, QDir::Files).size(), 2);

    // True means that everything asked for was deleted; compare the mixed request in the test of a
    // held slab, which gives false.
    EXPECT_TRUE(database->deleteSlabs({ first }));
    EXPECT_FALSE(database->cache().contains(first));
    EXPECT_TRUE(database->cache().contains(copy));
    EXPECT_TRUE(QFileInfo::exists(stations.sharedFile(imageName)));
    EXPECT_EQ(database->cache().slab(copy).name, "copy");
}

// A leftover shares its source's picture and keeps which slab it was cut from, through an edit
// of its fields and for another workstation; a copy of the leftover is a slab of its own.
TEST_F(SlabDatabaseTest, ALeftoverKeepsItsSourceThroughEditsAndAcrossWorkstations)
{
    auto a = stations.open("a");
    const Tqn::LibraryId source
        = a->createSlab(namedSlab("source"), SlabStatusCounts { 1, 0, 0 }, QByteArray("jpeg bytes"));
    const int32_t image = a->cache().imageId(source);
    const Tqn::LibraryId leftover = a->createLeftover(namedSlab("rest"), SlabStatusCounts { 1, 0, 0 }, image, source);
    EXPECT_EQ(a->cache().imageId(leftover), image);
    // beginEdit() returns the content together with the lock on the slab file. The caller changes
    // the content and says in changeFlags what was changed; save() then takes the entry over.
    SlabFileEntry entry = a->beginEdit(leftover, false);
    EXPECT_EQ(entry.content.leftoverOf, std::optional(source));
    entry.content.slab.name = "rest, edited";
    entry.changeFlags = SlabChange::kName;
    EXPECT_TRUE(a->save(std::move(entry)));

    // The second workstation is opened after the save and has an empty cache of its own, so what
    // it reads can only have come through the shared folder.
    auto b = stations.open("b");
    const SlabDatabase::SlabFileResult read = b->readSlabFile(leftover, std::nullopt);
    ASSERT_TRUE(read.entry);
    EXPECT_EQ(read.entry->content.slab.name, "rest, edited");
    EXPECT_EQ(read.entry->content.leftoverOf, std::optional(source));
    // readSlab() hands over the slab itself without the link to its source, so a slab created from
    // it starts with no leftoverOf even though its picture is the shared one.
    const Tqn::LibraryId copy = b->createSlab(b->readSlab(leftover), SlabStatusCounts { 1, 0, 0 }, image);
    const SlabDatabase::SlabFileResult copied = b->readSlabFile(copy, std::nullopt);
    ASSERT_TRUE(copied.entry);
    EXPECT_FALSE(copied.entry->content.leftoverOf.has_value());
    const SlabDatabase::SlabFileResult plain = b->readSlabFile(source, std::nullopt);
    ASSERT_TRUE(plain.entry);
    EXPECT_FALSE(plain.entry->content.leftoverOf.has_value());
}

// With changeFlags left as beginEdit() set them there is nothing to store: save() returns false,
// leaves the file alone and emits no signal, but must still give up the lock.
TEST_F(SlabDatabaseTest, SavingAnUnchangedEntryWritesNothingAndReleasesTheLock)
{
    auto database = stations.open("a");
    const Tqn::LibraryId id = database->createSlab(namedSlab("one"), SlabStatusCounts {}, QByteArray());
    const QString path = stations.sharedFile(QStringLiteral("%1.slab").arg(id.item, 8, 16, QLatin1Char('0')));
    const struct stat before = statOf(path);
    // The log is attached after the slab was created, so the signals of the creation are not in
    // it.
    SignalLog log(*database);
    EXPECT_FALSE(database->save(database->beginEdit(id, false)));
    const struct stat after = statOf(path);
    // The same inode shows that no new file took the place of the old one, and the same
    // modification time shows that the old one was not rewritten.
    EXPECT_EQ(before.st_ino, after.st_ino);
    EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
    EXPECT_TRUE(log.events().empty());
    // The lock is gone: a second edit is granted.
    EXPECT_EQ(errorOf([&] { database->beginEdit(id, false); }), "no error");
}

TEST_F(SlabDatabaseTest, ASavedEntryReachesTheCacheBetweenOnePairOfSignals)
{
    auto database = stations.open("a");
    const Tqn::LibraryId id = database->createSlab(namedSlab("before"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    SlabFileEntry entry = database->beginEdit(id, false);
    entry.content.slab.name = "after";
    entry.content.status = SlabStatusCounts { 0, 1, 0 };
    // Both changed parts are flagged. The test above shows that an entry without flags counts as
    // unchanged, so an edit must be reported here to be stored.
    entry.changeFlags = SlabChange::kName | SlabChange::kStatus;
    SignalLog log(*database);
    EXPECT_TRUE(database->save(std::move(entry)));
    EXPECT_EQ(log.events(), (std::vector<std::string> { "begin", "end" }));
    EXPECT_EQ(database->cache().slab(id).name, "after");
    EXPECT_EQ(database->cache().statusCounts(id), (SlabStatusCounts { 0, 1, 0 }));
    // The cache was asked just before; this asks the slab folder, so both sides must agree on the
    // new counts.
    EXPECT_EQ(database->readSlabStatus(id), (SlabFolderStatus { SlabFolderStatus::Kind::Read, { 0, 1, 0 } }));
}

// The slab folder on a small disk of its own.
class SlabDatabaseOnASmallDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Without the small disk the tests cannot run. GTEST_SKIP returns from SetUp() and
        // googletest then leaves out the test body, so the members set below are never used unset.
        if (!disk.mounted())
            GTEST_SKIP() << disk.why();
        database = stations.open("a");
        id = database->createSlab(namedSlab("before"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
        path = stations.sharedFile(QStringLiteral("%1.slab").arg(id.item, 8, 16, QLatin1Char('0')));
    }
    QByteArray fileBytes() const
    {
        QFile file(path);
        // An unreadable file gives empty bytes, which would differ from the content of a stored
        // slab in the comparison.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The order of the members matters. The disk needs the shared folder's path, so stations comes
    // first; destruction runs backwards, so the database closes its files before the disk and then
    // the temporary folder go. The cache lies outside the shared folder and is not affected by a
    // full or read-only disk.
    Workstations stations;
    TqnTest::SmallDisk disk { stations.shared() };
    std::unique_ptr<SlabDatabase> database;
    Tqn::LibraryId id;
    QString path;
};

// A save the full disk refuses says why, naming the file, and keeps the entry under its lock
// (no other workstation takes the slab meanwhile); the same entry saves once there is room.
TEST_F(SlabDatabaseOnASmallDisk, ARefusedSaveKeepsTheEntryAndItsLock)
{
    SlabFileEntry entry = database->beginEdit(id, false);
    entry.content.slab.name = "after";
    entry.changeFlags = SlabChange::kName;
    const QByteArray before = fileBytes();
    ASSERT_TRUE(disk.fill());
    // trySave() takes the entry without a move and reports failure as a result instead of
    // throwing. After a refusal the caller still has the edited content and can try again with the
    // same object.
    const Tqn::Result<bool> refused = database->trySave(entry);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.message().toStdString(),
        "Cannot save the slab.\nFile \"" + QFileInfo(path).fileName().toStdString()
            + "\" could not be written: No space left on device (write)");
    // The refused save must not damage what was stored: the slab file still has its old bytes, not
    // a part of the new ones.
    EXPECT_EQ(fileBytes(), before);
    EXPECT_TRUE(entry.file.isValid());
    auto other = stations.open("b");
    EXPECT_EQ(errorOf([&] { other->beginEdit(id, false); }), "Cannot edit slab. Someone else is editing it.");
    disk.free();
    const Tqn::Result<bool> saved = database->trySave(entry);
    ASSERT_TRUE(saved) << saved.message().toStdString();
    // The result has two levels: it can hold a failure, and on success its value says whether
    // anything was written, as with save().
    EXPECT_TRUE(*saved);
    EXPECT_FALSE(entry.file.isValid()) << "a stored entry releases its lock";
    EXPECT_EQ(database->cache().slab(id).name, "after");
    EXPECT_EQ(errorOf([&] { other->beginEdit(id, false); }), "no error");
}

// A slab folder mounted read-only is said to be so, where the slab file is there all the same:
// it was said to be deleted. A slab file that is really gone keeps its words.
TEST_F(SlabDatabaseOnASmallDisk, AReadOnlyFolderIsSaidAsSuchAndAGoneSlabStaysDeleted)
{
    // This slab has to be created and its file removed while the disk is still writable.
    const Tqn::LibraryId gone = database->createSlab(namedSlab("gone"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    ASSERT_TRUE(QFile::remove(stations.sharedFile(QStringLiteral("%1.slab").arg(gone.item, 8, 16, QLatin1Char('0')))));
    ASSERT_TRUE(disk.setReadOnly(true)) << std::strerror(errno);
    const std::string folder = QDir::toNativeSeparators(database->folder().absolutePath()).toStdString();
    // On a read-only folder the edit fails for both slabs, so the database has to tell the causes
    // apart: the file that exists is blamed on the folder, the missing one on its deletion.
    EXPECT_EQ(errorOf([&] { database->beginEdit(id, false); }),
        "Cannot edit slab. The slab folder \"" + folder + "\" is read-only.");
    EXPECT_EQ(errorOf([&] { database->beginEdit(gone, false); }), "Cannot edit slab. It has been deleted.");
    // The message goes from the action that failed, to the state of the folder, to the system's
    // own reason, one line for each.
    EXPECT_EQ(errorOf([&] {
        database->createSlab(namedSlab("new"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    }),
        "Cannot create slab file.\nThe slab folder \"" + folder + "\" is read-only.\nCannot create a file in \""
            + folder + "\": Read-only file system (create)");
    ASSERT_TRUE(disk.setReadOnly(false));
}

TEST_F(SlabDatabaseTest, AHeldSlabIsReadableButNeitherEditableNorDeletableElsewhere)
{
    auto a = stations.open("a");
    auto b = stations.open("b");
    const Tqn::LibraryId id = a->createSlab(namedSlab("shared"), SlabStatusCounts { 2, 0, 0 }, QByteArray());
    const Tqn::LibraryId other = a->createSlab(namedSlab("other"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    // Held in an optional so that reset() can drop the entry, and the lock with it, in the middle
    // of the test.
    std::optional<SlabFileEntry> held = a->beginEdit(id, false);

    EXPECT_EQ(errorOf([&] { b->beginEdit(id, false); }), "Cannot edit slab. Someone else is editing it.");
    // Reading does not need the edit lock, so the second workstation still sees the stored counts
    // while the first one holds the slab.
    EXPECT_EQ(b->readSlabStatus(id), (SlabFolderStatus { SlabFolderStatus::Kind::Read, { 2, 0, 0 } }));
    SlabDatabase::SlabFileResult read = b->readSlabFile(id, std::nullopt);
    EXPECT_EQ(read.state, SlabDatabase::SlabFileResult::Added);

    // Both slabs must be in b's cache before the deletion, or the checks on it would prove
    // nothing. Synchronising before the log is attached also keeps those signals out of it.
    b->synchronize();
    SignalLog log(*b);
    // One slab of the request is held and one is free. The free one is deleted, the held one
    // stays, and the result is false because not everything went; the whole request still makes
    // one pair of signals.
    EXPECT_FALSE(b->deleteSlabs({ id, other }));
    EXPECT_EQ(log.events(), (std::vector<std::string> { "begin", "end" }));
    EXPECT_TRUE(b->cache().contains(id));
    EXPECT_FALSE(b->cache().contains(other));

    held.reset();
    EXPECT_EQ(errorOf([&] { b->beginEdit(id, false); }), "no error");
}

TEST_F(SlabDatabaseTest, AnIdOfAnotherListIsNeitherEditableNorHasAStatus)
{
    auto database = stations.open("a");
    const Tqn::LibraryId id = database->createSlab(namedSlab("mine"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    Tqn::LibraryId foreign = id;
    // Changing one byte of the library part makes an id of another list with the same item number.
    // A slab file of that number does exist here, so a check of the number alone would wrongly
    // accept the id.
    foreign.library[0] ^= 0xff;
    EXPECT_EQ(errorOf([&] { database->beginEdit(foreign, false); }), "Cannot edit slab. It is from another slab list.");
    EXPECT_EQ(database->readSlabStatus(foreign), SlabFolderStatus {});
}

TEST_F(SlabDatabaseTest, ASlabDeletedElsewhereAndAVanishedFolderGiveTheirOwnErrors)
{
    auto database = stations.open("a");
    const Tqn::LibraryId gone = database->createSlab(namedSlab("gone"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    const Tqn::LibraryId kept = database->createSlab(namedSlab("kept"), SlabStatusCounts { 1, 0, 0 }, QByteArray());
    // The file is removed behind the database's back, so the cache still lists the slab and the
    // deletion must be noticed in the folder.
    ASSERT_TRUE(QFile::remove(stations.sharedFile(QStringLiteral("%1.slab").arg(gone.item, 8, 16, QLatin1Char('0')))));
    EXPECT_EQ(errorOf([&] { database->beginEdit(gone, false); }), "Cannot edit slab. It has been deleted.");
    EXPECT_EQ(database->readSlabStatus(gone), (SlabFolderStatus { SlabFolderStatus::Kind::Deleted, {} }));

    // The share goes: the folder is no longer where it was.
    std::filesystem::rename(stations.shared(), stations.root() / "unplugged");
    // The file of this slab is truly gone, but with the whole folder missing that proves nothing.
    // The status is therefore Read with zero counts, so that a lost share does not make slabs look
    // deleted.
    EXPECT_EQ(database->readSlabStatus(gone), (SlabFolderStatus { SlabFolderStatus::Kind::Read, {} }))
        << "unreadable, not deleted";
    EXPECT_EQ(
        errorOf([&] { database->beginEdit(kept, false); }), "Cannot edit slab. The remote folder is inaccessible.");
    // After the failed edit the database has stopped watching and reports that it is no longer
    // connected, with no synchronize() in between.
    EXPECT_FALSE(database->isWatching());
    EXPECT_EQ(database->state(), State::NotConnected);
    // The cached slabs stay listed.
    EXPECT_TRUE(database->cache().contains(kept));
}

TEST_F(SlabDatabaseTest, FieldEditsCreateLockAndReachTheCache)
{
    auto a = stations.open("a");
    // Without a definitions file, beginEditFields() writes one with the default fields and returns
    // it already locked, as the refusal to b below shows.
    ASSERT_TRUE(QFile::remove(stations.sharedFile(QStringLiteral(".slabfields"))));
    SlabFieldsFile fields = a->beginEditFields();
    EXPECT_EQ(fields.fields(), defaultSlabFields());
    EXPECT_TRUE(QFileInfo::exists(stations.sharedFile(QStringLiteral(".slabfields"))));

    auto b = stations.open("b");
    EXPECT_EQ(errorOf([&] { b->beginEditFields(); }), "Cannot edit the fields.\nSomeone else is editing them.");

    std::vector<SlabField> list = fields.fields();
    SlabField own;
    own.name = "Finish";
    // kNewFieldId marks a field that has no id yet; setFields() replaces it with the next free
    // one. As no own field was added before, that is kFirstOwnFieldId.
    own.fieldId = kNewFieldId;
    own.type = Tqn::PropertyType::Text;
    list.push_back(own);
    ASSERT_TRUE(fields.setFields(std::move(list)));
    // saveFields() takes the file over, so the lock ends with the save and b can start its own
    // edit.
    a->saveFields(std::move(fields));
    ASSERT_EQ(a->cache().fields().size(), defaultSlabFields().size() + 1);
    EXPECT_EQ(a->cache().fields().back().fieldId, kFirstOwnFieldId);
    EXPECT_EQ(errorOf([&] { b->beginEditFields(); }), "no error");
}

// Unlike a missing file, a damaged one is not replaced with the defaults, because that would wipe
// out definitions that might still be recovered.
TEST_F(SlabDatabaseTest, DamagedFieldDefinitionsAreNotEdited)
{
    auto database = stations.open("a");
    QFile file(stations.sharedFile(QStringLiteral(".slabfields")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("not an archive");
    file.close();
    EXPECT_EQ(
        errorOf([&] { database->beginEditFields(); }), "Cannot read the fields.\nThe settings file may be corrupted.");
    // The 14 bytes are those of "not an archive", written above.
    EXPECT_EQ(QFileInfo(file).size(), 14) << "reading never repairs the file";
}

TEST_F(SlabDatabaseTest, FolderHelpersSeeOnlyNumberedSlabsAndRemoveAReadOnlyIdentity)
{
    const QDir folder = stations.sharedDir();
    EXPECT_FALSE(containsSlabs(folder));
    // Three names that must not count: one that is no number, the number zero, and one with seven
    // digits instead of eight.
    for (const char* name : { "notes.slab", "00000000.slab", "0000001.slab" }) {
        QFile file(folder.absoluteFilePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(containsSlabs(folder));
    // Eight hexadecimal digits with a number above zero, here 26; capital digits are accepted too.
    QFile numbered(folder.absoluteFilePath(QStringLiteral("0000001A.slab")));
    ASSERT_TRUE(numbered.open(QIODevice::WriteOnly));
    EXPECT_TRUE(containsSlabs(folder));

    ASSERT_TRUE(ensureFolderGuid(folder.absolutePath()));
    removeGuidFile(folder);
    EXPECT_FALSE(QFileInfo::exists(folder.absoluteFilePath(QStringLiteral(".guid"))));
    // The file is already gone, and removing it once more must pass without an exception.
    removeGuidFile(folder);
}

} // namespace slab_database_test
} // namespace
