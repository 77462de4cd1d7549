/*
 * Runs the property database, its statement cache, its SQL helpers and its image storage against
 * SQLite files in temporary folders. The usual path is to open a TestDatabase, change it through
 * the library, then check the result through the library and through the sqlite3 helper, which
 * runs SQL on the file itself. Images are tested in two layouts: bytes inside the images table, or
 * files in a folder with only their names in the table. Folder images stay pending until they are
 * committed, and commitImages drops the images that the test's used set does not list.
 */
#include "WidgetsTestSupport.h"

#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/SqlStatements.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
namespace property_database_test {

using WidgetsTest::qpath;
using WidgetsTest::sqlite3;

// Lets a test decide which images count as used. The set starts empty, so commitImages on a fresh
// instance removes every image; a test that wants to keep some must fill the set first.
class TestDatabase : public Tqn::PropertyDatabase {
public:
    using PropertyDatabase::PropertyDatabase;
    std::set<int32_t> used;
    std::set<int32_t> usedImageIds() override { return used; }
};

// Turns the outcome of opening into a string that can be compared: the exception text on refusal,
// an empty string on success. The database lives only inside the try block, so the file is closed
// again before the caller inspects it. Exceptions other than std::runtime_error pass through and
// fail the test.
std::string openError(const QString& file, const QDir& folder = QDir(QString()))
{
    try {
        TestDatabase db(file, folder);
    }
    catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

QImage testImage(int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    // A QImage built from a size and format has uninitialised pixels, so the fill is what makes
    // later colour checks repeatable.
    img.fill(c);
    return img;
}

// Opening alone creates both tables but writes no version rows, so a missing version reads as 0
// both on the open connection and through storedVersion.
TEST(PropertyDatabase, NewFileGetsInfoAndImageTablesWithoutVersionKeys)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("new.db");
    {
        TestDatabase db(qpath(file), QDir(QString()));
        EXPECT_EQ(Tqn::readStoredVersion(db.connection(), QStringLiteral("metaData")), 0);
    }
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM metaData"), "0");
    EXPECT_EQ(sqlite3(file, "SELECT group_concat(name || ':' || type, ',') FROM pragma_table_info('metaData')"),
        "key:TEXT,value:BLOB");
    // The imageData column belongs to the layout without an image folder;
    // PendingThenCommittedFiles expects the same table without it.
    EXPECT_EQ(sqlite3(file, "SELECT group_concat(name || ':' || type, ',') FROM pragma_table_info('images')"),
        "id:INTEGER,remove:INTEGER,originalFileName:TEXT,imageData:BLOB");
    EXPECT_EQ(sqlite3(file, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Tqn::PropertyDatabase::storedVersion(qpath(file)), 0);
}

TEST(PropertyDatabase, WriteVersionsStoresDecimalTextsReadByTheTool)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("v.db");
    {
        TestDatabase db(qpath(file), QDir(QString()));
        db.infoTable().writeVersions();
        // The explicit length is needed because the first byte is zero; measured as a C string the
        // value would be empty.
        db.setInfoValue(QStringLiteral("Sample"), QByteArray("\x00\x01", 2));
    }
    // The versions are stored as text, not as integers: hex 34 is the character '4' and hex 32 is
    // the character '2'.
    EXPECT_EQ(sqlite3(file, "SELECT hex(value) FROM metaData WHERE key = 'version'"), "34");
    EXPECT_EQ(sqlite3(file, "SELECT hex(value) FROM metaData WHERE key = 'minVersion'"), "32");
    EXPECT_EQ(Tqn::PropertyDatabase::storedVersion(qpath(file)), 4);
}

// One stored pair of versions and the expected outcome. Both versions are strings because they are
// pasted into the SQL text, which also allows a value that is not a number.
struct VersionRow {
    const char* name;
    const char* minVersion;
    const char* version;
    const char* expectedError; // empty: opens
};

class PropertyDatabaseVersion : public testing::TestWithParam<VersionRow> { };

// Only minVersion decides whether a file opens. With 4 as the current version, a minimum of 5 is
// refused, while a minimum of 2 opens even though the file's own version is 7.
TEST_P(PropertyDatabaseVersion, StoredMinimumDecides)
{
    const VersionRow& row = GetParam();
    TqnTest::TempDir dir;
    const auto file = dir.file("old.db");
    // The table is built by hand so that the file exists with chosen versions before the library
    // touches it.
    sqlite3(file,
        std::string("CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB); "
                    "INSERT INTO metaData VALUES ('minVersion', '")
            + row.minVersion + "'), ('version', '" + row.version + "');");
    // Taken after the setup and before opening, so any difference found later comes from the open
    // attempt.
    const auto before = TqnTest::readFileBytes(file);
    EXPECT_EQ(openError(qpath(file)), row.expectedError);
    // Bytes are compared for refused rows only, since a successful open may add the images table.
    if (*row.expectedError) {
        // A refused file is left exactly as it was: no image table, nothing written.
        EXPECT_TRUE(TqnTest::bytesEqual(TqnTest::readFileBytes(file), before));
    }
}

// The lambda turns each row's name into the test name, so names must be unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(Rows, PropertyDatabaseVersion,
    testing::Values(VersionRow { "NewerMinimumRefused", "5", "7", "Incompatible version." },
        VersionRow { "NewerVersionOlderMinimumOpens", "2", "7", "" }, VersionRow { "EqualMinimumOpens", "4", "4", "" },
        VersionRow { "UnparsableMinimumCountsAsZero", "x", "1", "" }),
    [](const auto& row) { return std::string(row.param.name); });

// The file starts with the 16 bytes that mark an SQLite 3 database, followed by 4000 bytes of
// filler. It therefore looks like a database at first sight and fails only when its content is
// read.
TEST(PropertyDatabase, DamagedFileIsRefusedAndLeftAlone)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("junk.db");
    std::string junk = "SQLite format 3";
    // The marker ends in a zero byte, which the string literal cannot pass on because the
    // std::string constructor stops there. It is appended separately: 15 characters plus 1.
    junk.push_back('\0');
    junk += std::string(4000, '\x5a');
    TqnTest::writeFileBytes(file, junk.data(), junk.size());
    EXPECT_EQ(openError(qpath(file)), "Cannot open database.");
    const auto after = TqnTest::readFileBytes(file);
    EXPECT_EQ(std::string(after.begin(), after.end()), junk);
    // An unreadable file gives -1, which callers can tell apart from the 0 of a missing file or
    // one without version rows.
    EXPECT_EQ(Tqn::PropertyDatabase::storedVersion(qpath(file)), -1);
}

// SQLite creates a missing file when opened in its default mode, so asking for the version of a
// path must not go through such an open.
TEST(PropertyDatabase, StoredVersionNeverCreatesAFile)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("missing.db");
    EXPECT_EQ(Tqn::PropertyDatabase::storedVersion(qpath(file)), 0);
    EXPECT_FALSE(std::filesystem::exists(file));
}

// A regular file stands where the parent folder would have to be, so the subfolder cannot be
// created. The image folder must be handled before the database is opened, otherwise a.db would be
// left behind.
TEST(PropertyDatabase, UncreatableImageFolderOpensNothing)
{
    TqnTest::TempDir dir;
    const auto blocker = dir.file("plain");
    TqnTest::writeFileBytes(blocker, "x", 1);
    EXPECT_EQ(openError(qpath(dir.file("a.db")), QDir(qpath(blocker / "sub"))), "Cannot create image subfolder.");
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.db")));
}

// Qt registers SQL connections by name, and adding a second one under a name in use replaces the
// first. Each holder therefore needs its own name, even for the same file.
TEST(PropertyDatabase, TwoHoldersOfOneFileDoNotClash)
{
    TqnTest::TempDir dir;
    const QString file = qpath(dir.file("shared.db"));
    TestDatabase a(file, QDir(QString()));
    TestDatabase b(file, QDir(QString()));
    a.setInfoValue(QStringLiteral("k"), "1");
    // The value is visible to the other connection at once, so setInfoValue leaves no transaction
    // open.
    EXPECT_EQ(b.infoValue(QStringLiteral("k")), QByteArray("1"));
    EXPECT_NE(a.connection().connectionName(), b.connection().connectionName());
}

// Queries with the same SQL text share one prepared statement. Running the text again rebinds it
// and discards the earlier result, so a caller must finish reading one result before executing the
// same text again.
TEST(StatementCache, SameTextSharesOneStatementAndRebindsIt)
{
    TqnTest::TempDir dir;
    TestDatabase db(qpath(dir.file("c.db")), QDir(QString()));
    auto& c = db.connection();
    Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE t (a INTEGER)"));
    for (int i = 1; i <= 3; ++i)
        Tqn::execBoundQuery(c, QStringLiteral("INSERT INTO t VALUES (?)"), i);
    const QString sel = QStringLiteral("SELECT a FROM t WHERE a = ?");
    // Bound with 1 but not stepped; the next call takes over the statement and binds 3.
    QSqlQuery first = Tqn::execBoundQuery(c, sel, 1);
    QSqlQuery second = Tqn::execBoundQuery(c, sel, 3);
    ASSERT_TRUE(second.next());
    EXPECT_EQ(second.value(0).toInt(), 3);
    // The first handle is the same statement, now bound with 3.
    EXPECT_EQ(first.value(0).toInt(), 3);
    const int cached = c.cachedStatementCount();
    // A third run with another value must reuse the entry, because the cache is keyed by the text
    // and not by the bound values.
    Tqn::execBoundQuery(c, sel, 2);
    EXPECT_EQ(c.cachedStatementCount(), cached);
}

// The first attempt fails because the table does not exist yet. The failure must not be
// remembered, or the same text would keep failing after the table is created. The error shows only
// as a query without rows, so callers have to check next().
TEST(StatementCache, FailedPreparationIsRetriedAndNothingThrows)
{
    TqnTest::TempDir dir;
    TestDatabase db(qpath(dir.file("c.db")), QDir(QString()));
    auto& c = db.connection();
    const QString sel = QStringLiteral("SELECT a FROM later");
    QSqlQuery bad = Tqn::prepareAndExec(c, sel);
    EXPECT_FALSE(bad.next());
    Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE later (a INTEGER)"));
    Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("INSERT INTO later VALUES (7)"));
    QSqlQuery good = Tqn::prepareAndExec(c, sel);
    ASSERT_TRUE(good.next());
    EXPECT_EQ(good.value(0).toInt(), 7);
}

// The outer transaction ends without a commit and takes the inner one with it: 5 and 6 are both
// inserted, yet the final count is 0. The cache is emptied as well, so no statement prepared
// inside the transaction outlives it.
TEST(StatementCache, RollbackEmptiesTheCacheAndUndoes)
{
    TqnTest::TempDir dir;
    TestDatabase db(qpath(dir.file("c.db")), QDir(QString()));
    auto& c = db.connection();
    Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE t (a INTEGER)"));
    {
        Tqn::SqlTransaction t(c);
        Tqn::execBoundQuery(c, QStringLiteral("INSERT INTO t VALUES (?)"), 5);
        EXPECT_GT(c.cachedStatementCount(), 0);
        {
            Tqn::SqlTransaction inner(c);
            Tqn::execBoundQuery(c, QStringLiteral("INSERT INTO t VALUES (?)"), 6);
            // An inner commit reports success but makes nothing permanent; the outermost
            // transaction decides.
            EXPECT_TRUE(inner.commit());
        }
    }
    // Checked before the next query, which could put a statement into the cache again.
    EXPECT_EQ(c.cachedStatementCount(), 0);
    QSqlQuery q = Tqn::prepareAndExec(c, QStringLiteral("SELECT count(*) FROM t"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// An empty vector uses up no placeholder, so three arguments fit two question marks:
// QVariant(true) goes to a and the plain bool to b. Both forms of true are stored as 1.
TEST(StatementHelpers, BindingRules)
{
    TqnTest::TempDir dir;
    TestDatabase db(qpath(dir.file("c.db")), QDir(QString()));
    auto& c = db.connection();
    // The columns have no declared type, so SQLite does not convert the values and typeof shows
    // what was really bound.
    Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE t (a, b)"));
    Tqn::execBoundQuery(
        c, QStringLiteral("INSERT INTO t VALUES (?, ?)"), std::vector<QVariant>(), QVariant(true), true);
    QSqlQuery q = Tqn::prepareAndExec(c, QStringLiteral("SELECT typeof(a), a, typeof(b), b FROM t"));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("integer"));
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(3).toInt(), 1);
}

// A search text with the pattern and the SQL suffix expected for it. The clause is empty when
// nothing had to be escaped.
struct LikeRow {
    const char* name;
    QString text;
    QString clause;
    QString pattern;
};

class LikeEscaping : public testing::TestWithParam<LikeRow> { };

TEST_P(LikeEscaping, ClauseAndPattern)
{
    const auto r = Tqn::escapeLikePattern(GetParam().text);
    EXPECT_EQ(r.escapeClause, GetParam().clause);
    EXPECT_EQ(r.pattern, GetParam().pattern);
}

INSTANTIATE_TEST_SUITE_P(Rows, LikeEscaping,
    testing::Values(LikeRow { "Plain", QStringLiteral("abc"), QString(), QStringLiteral("abc") },
        LikeRow { "BackslashOnlyUnchanged", QStringLiteral("a\\b"), QString(), QStringLiteral("a\\b") },
        LikeRow {
            "AllThreeEscaped", QStringLiteral("%_\\"), QStringLiteral(" ESCAPE '\\'"), QStringLiteral("\\%\\_\\\\") }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LikeEscaping, SearchesMatchLiterally)
{
    TqnTest::TempDir dir;
    TestDatabase db(qpath(dir.file("like.db")), QDir(QString()));
    auto& c = db.connection();
    Tqn::execQuery(c, Tqn::Prepare::Fresh, QStringLiteral("CREATE TABLE t (name TEXT)"));
    for (const char* s : { "plain", "x' OR 1=1 --y", "a%_\\b", "a%X\\b", "aZ_\\b" })
        Tqn::execBoundQuery(c, QStringLiteral("INSERT INTO t VALUES (?)"), QString::fromUtf8(s));
    // Counts rows containing the search text anywhere. The outer % signs are added after escaping
    // so that they stay wildcards, and -1 separates a failed query from zero matches.
    auto count = [&](const QString& search) {
        const auto like = Tqn::escapeLikePattern(search);
        QSqlQuery q
            = Tqn::execBoundQuery(c, QStringLiteral("SELECT count(*) FROM t WHERE name LIKE ?") + like.escapeClause,
                QVariant(u'%' + like.pattern + u'%'));
        return q.next() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(count(QStringLiteral("' OR 1=1 --")), 1);
    EXPECT_EQ(count(QStringLiteral("%_\\")), 1);
}

// Follows images stored in the table from adding to removal. An image added without a name is
// given 0.png, and an unknown id yields a null image and a null name instead of an error.
TEST(ImagesInTable, AddLoadNamesAndRemove)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("img.db");
    TestDatabase db(qpath(file), QDir(QString()));
    const int32_t a = db.addImage(testImage(4, 3, Qt::red), QStringLiteral("logo"));
    const int32_t b = db.addImage(testImage(2, 2, Qt::blue), QString());
    const int32_t c = db.addImage(testImage(2, 2, Qt::blue), QStringLiteral("slab.jpg"));
    ASSERT_GT(a, 0);
    // Inside the table the name is only a label: it stays as given.
    EXPECT_EQ(db.imageFileName(a), QStringLiteral("logo"));
    EXPECT_EQ(db.imageFileName(b), QStringLiteral("0.png"));
    EXPECT_EQ(db.imageFileName(c), QStringLiteral("slab.jpg"));
    EXPECT_EQ(db.image(c).size(), QSize(2, 2));
    EXPECT_EQ(db.image(a).size(), QSize(4, 3));
    EXPECT_EQ(db.image(a).pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(db.image(999).isNull());
    EXPECT_TRUE(db.imageFileName(999).isNull());
    // 89504E47 is the start of the PNG signature. PNG is lossless, which is why the exact red can
    // be expected above.
    EXPECT_EQ(
        sqlite3(file, "SELECT hex(substr(imageData, 1, 4)) FROM images WHERE id = " + std::to_string(a)), "89504E47");
    // The scale column is not among those of a new images table, so it has to be added before
    // scales are written. An id without a row reads as 1.0.
    db.imageTable().addScaleColumn();
    EXPECT_DOUBLE_EQ(db.imageScale(999), 1.0);
    db.setImageScale(a, 2.5);
    EXPECT_DOUBLE_EQ(db.imageScale(a), 2.5);
    // Keeps b only; the later commit with an empty set then clears the table.
    db.used = { b };
    db.commitImages();
    EXPECT_TRUE(db.image(a).isNull());
    EXPECT_FALSE(db.image(b).isNull());
    db.used = {};
    db.commitImages();
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM images"), "0");
}

// Paths for the folder layout plus an 8 by 8 JPEG as source. dir must stay the first member
// because the initialisers after it use it. The image folder is not created here; opening the
// database does that, including the missing parent.
struct FolderFixture {
    TqnTest::TempDir dir;
    QDir folder { qpath(dir.path() / "imgs" / "deep") };
    std::filesystem::path db = dir.file("f.db");
    std::filesystem::path source = dir.file("slab.jpg");
    std::filesystem::path folderPath() const { return dir.path() / "imgs" / "deep"; }
    FolderFixture() { testImage(8, 8, Qt::green).save(qpath(source), "JPG"); }
};

// A new image is written as new_<id>.jpg and becomes <id>.jpg on commit. It can be loaded by id in
// both states.
TEST(ImagesInFolder, PendingThenCommittedFiles)
{
    FolderFixture f;
    TestDatabase db(qpath(f.db), f.folder);
    EXPECT_EQ(
        sqlite3(f.db, "SELECT group_concat(name, ',') FROM pragma_table_info('images')"), "id,remove,originalFileName");
    const int32_t id = db.addImageFile(qpath(f.source));
    ASSERT_GT(id, 0);
    const std::string n = std::to_string(id);
    EXPECT_EQ(db.imageFileName(id), QStringLiteral("slab.jpg"));
    EXPECT_TRUE(std::filesystem::exists(f.folderPath() / ("new_" + n + ".jpg")));
    EXPECT_EQ(db.image(id).size(), QSize(8, 8));
    // An older committed file of the same image goes; another id that starts alike stays.
    TqnTest::writeFileBytes(f.folderPath() / (n + ".png"), "old", 3);
    // With id 1 this is 10.png, which a comparison by leading characters alone would wrongly take
    // for a file of image 1.
    TqnTest::writeFileBytes(f.folderPath() / (n + "0.png"), "other", 5);
    EXPECT_TRUE(db.imageTable().commitPendingImages());
    EXPECT_TRUE(std::filesystem::exists(f.folderPath() / (n + ".jpg")));
    EXPECT_FALSE(std::filesystem::exists(f.folderPath() / (n + ".png")));
    EXPECT_TRUE(std::filesystem::exists(f.folderPath() / (n + "0.png")));
    EXPECT_EQ(db.image(id).size(), QSize(8, 8));
    // No temporary file is left behind.
    for (const auto& e : std::filesystem::directory_iterator(f.folderPath()))
        EXPECT_EQ(e.path().extension().string().find("tmp"), std::string::npos) << e.path();
}

// Two databases share one file and one folder. Ids must differ between them, and both discard and
// commit act only on the images the calling instance added; the other's new_ file survives both.
TEST(ImagesInFolder, DiscardTouchesOnlyThisOwnersPendingImages)
{
    FolderFixture f;
    TestDatabase mine(qpath(f.db), f.folder);
    TestDatabase theirs(qpath(f.db), f.folder);
    const int32_t a = mine.addImageFile(qpath(f.source));
    const int32_t b = theirs.addImageFile(qpath(f.source));
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(mine.imageTable().discardPendingImages());
    EXPECT_FALSE(std::filesystem::exists(f.folderPath() / ("new_" + std::to_string(a) + ".jpg")));
    EXPECT_TRUE(std::filesystem::exists(f.folderPath() / ("new_" + std::to_string(b) + ".jpg")));
    EXPECT_TRUE(mine.imageTable().commitPendingImages());
    EXPECT_TRUE(std::filesystem::exists(f.folderPath() / ("new_" + std::to_string(b) + ".jpg")));
}

// The stored name keeps its case while the file suffix is lowered. Writing, loading, committing
// and deleting must all derive the same lower-case suffix, or the file is lost on a case-sensitive
// file system.
TEST(ImagesInFolder, UpperCasePngNameIsWrittenLowerAndFoundAgain)
{
    FolderFixture f;
    TestDatabase db(qpath(f.db), f.folder);
    const int32_t id = db.addImage(testImage(5, 5, Qt::red), QStringLiteral("Photo.PNG"));
    ASSERT_GT(id, 0);
    EXPECT_EQ(db.imageFileName(id), QStringLiteral("Photo.PNG"));
    EXPECT_TRUE(std::filesystem::exists(f.folderPath() / ("new_" + std::to_string(id) + ".png")));
    EXPECT_EQ(db.image(id).size(), QSize(5, 5));
    EXPECT_TRUE(db.imageTable().commitPendingImages());
    EXPECT_EQ(db.image(id).size(), QSize(5, 5));
    db.used = {};
    db.commitImages();
    EXPECT_FALSE(std::filesystem::exists(f.folderPath() / (std::to_string(id) + ".png")));
}

// A suffix counts only if a base name precedes it, it is short and it contains no path separator.
// The result is empty otherwise, and no file path is built from such a name.
TEST(ImagesInFolder, OnlyPlainSuffixesNameFiles)
{
    using Tqn::ImageTable;
    EXPECT_EQ(ImageTable::fileSuffix(QStringLiteral("slab.jpg")), QStringLiteral(".jpg"));
    EXPECT_FALSE(ImageTable::fileSuffix(QStringLiteral(".hidden")));
    EXPECT_FALSE(ImageTable::fileSuffix(QStringLiteral("nodot")));
    EXPECT_FALSE(ImageTable::fileSuffix(QStringLiteral("a./../../etc")));
    EXPECT_FALSE(ImageTable::fileSuffix(QStringLiteral("a.toolongsuffix")));
    FolderFixture f;
    TestDatabase db(qpath(f.db), f.folder);
    // A stored name whose suffix is not plain names no file: never loaded, never deleted.
    sqlite3(f.db, "INSERT INTO images (id, originalFileName) VALUES (40, 'x./../../victim')");
    TqnTest::writeFileBytes(f.dir.path() / "victim", "keep", 4);
    EXPECT_TRUE(db.image(40).isNull());
    db.used = {};
    db.commitImages();
    EXPECT_TRUE(std::filesystem::exists(f.dir.path() / "victim"));
    // The unused row itself is still removed, although no file belongs to it.
    EXPECT_EQ(sqlite3(f.db, "SELECT count(*) FROM images"), "0");
}

// Adoption replaces picture bytes held in a property column with ids of rows in the images table,
// and changes the field's type from 4 to 17 both in memory and in the fields table. A record
// without a picture stays null.
TEST(ImagesAdoption, OlderImageColumnMovesIntoTheTable)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("old.db");
    TestDatabase db(qpath(file), QDir(QString()));
    Tqn::PropertyTable table(db.connection(), QStringLiteral("items"), QStringLiteral("fields"));
    Tqn::PropertyInfo picture;
    picture.fieldId = 51;
    picture.type = 4;
    ASSERT_TRUE(table.setFields({ picture }));
    QByteArray png;
    {
        // The block ends the buffer's life before the byte array it writes into is used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        testImage(3, 2, Qt::blue).save(&buffer, "PNG");
    }
    // Field 51 is stored in column _51: an underscore followed by the field id.
    table.insertRecord(
        { { QStringLiteral("id"), QVariant(QByteArray("a")) }, { QStringLiteral("_51"), QVariant(png) } });
    table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("b")) } });
    db.imageTable().adoptImageColumn(table, QDir(QString()));
    EXPECT_EQ(table.field(51)->type, 17);
    EXPECT_EQ(sqlite3(file, "SELECT type FROM fields WHERE columnId = 51"), "17");
    const QVariant id = table.value(QVariant(QByteArray("a")), 51);
    EXPECT_EQ(db.image(id.toInt()).size(), QSize(3, 2));
    EXPECT_EQ(db.imageFileName(id.toInt()), QStringLiteral("0.png"));
    EXPECT_TRUE(table.value(QVariant(QByteArray("b")), 51).isNull());
    std::set<int32_t> used;
    // Gathers the ids from the converted column; record b adds nothing.
    Tqn::collectUsedImageIds(used, db.connection(), QStringLiteral("items"));
    EXPECT_EQ(used, (std::set<int32_t> { id.toInt() }));
}

TEST(ImagesAdoption, FolderFilesAreRenamedToCommittedNames)
{
    FolderFixture f;
    TestDatabase db(qpath(f.db), f.folder);
    Tqn::PropertyTable table(db.connection(), QStringLiteral("items"), QStringLiteral("fields"));
    Tqn::PropertyInfo picture;
    picture.fieldId = 51;
    picture.type = 4;
    ASSERT_TRUE(table.setFields({ picture }));
    const auto oldFolder = f.dir.path() / "old";
    std::filesystem::create_directories(oldFolder);
    // The old file name is made of the field id and the record id in hex: 61 and 62 are the bytes
    // of "ab". The path stored in the column does not locate the file.
    std::filesystem::copy_file(f.source, oldFolder / "51_6162.jpg");
    table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("ab")) },
        { QStringLiteral("_51"), QVariant(QStringLiteral("C:/pictures/slab.jpg")) } });
    // No file 51_7a7a exists for this record, so adoption leaves its value null instead of keeping
    // the old path.
    table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("zz")) },
        { QStringLiteral("_51"), QVariant(QStringLiteral("C:/pictures/gone.jpg")) } });
    db.imageTable().adoptImageColumn(table, QDir(qpath(oldFolder)));
    const QVariant id = table.value(QVariant(QByteArray("ab")), 51);
    ASSERT_TRUE(id.isValid());
    // Adopted files get the committed name directly, without the new_ stage.
    EXPECT_TRUE(std::filesystem::exists(f.folderPath() / (std::to_string(id.toInt()) + ".jpg")));
    EXPECT_EQ(db.image(id.toInt()).size(), QSize(8, 8));
    EXPECT_TRUE(table.value(QVariant(QByteArray("zz")), 51).isNull());
}

} // namespace property_database_test
} // namespace
