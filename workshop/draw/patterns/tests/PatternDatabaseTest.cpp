// The pattern database on temporary files, read back with the sqlite3 tool: schema, rows,
// the repeat flag, duplicate names, copying between files in one transaction, and library
// files from elsewhere.

#include "PatternTestSupport.h"

#include "workshop/draw/patterns/PatternThumbnail.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>

#include <string>
#include <vector>

namespace {
namespace pattern_database_test {

using DrawingModule::Pattern;
using DrawingModule::PatternDatabase;
using PatternTest::insertAll;
using PatternTest::qpath;
using PatternTest::samplePattern;
using PatternTest::sqlite3;

// Paths of two files in one temporary folder. Nothing is opened here, so a test can first put its
// own tables or bytes in a file. dir comes first, because the paths are built from it.
struct TwoFiles {
    TqnTest::TempDir dir;
    std::filesystem::path userFile = dir.file("patterns.db");
    std::filesystem::path otherFile = dir.file("exchange.tqnpatternlib");
};

// The pattern names in id order, such as "Stars,Waves". Null names are written as <null>, since
// group_concat would leave them out and hide the row.
std::string names(const std::filesystem::path& file)
{
    return sqlite3(file, "SELECT group_concat(ifnull(_1, '<null>'), ',') FROM (SELECT _1 FROM patterns ORDER BY id)");
}

TEST(PatternDatabase, NewFileHasTheTablesAndDefaultFields)
{
    TwoFiles f;
    {
        // The database is closed again at once; only what it left in the file counts.
        const auto db = PatternDatabase::open(qpath(f.userFile));
    }
    // sqlite_sequence is SQLite's own table, made because the id of patterns is AUTOINCREMENT.
    EXPECT_EQ(
        sqlite3(f.userFile,
            "SELECT group_concat(name, ',') FROM (SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name)"),
        "metaData,patternFields,patterns,sqlite_sequence");
    EXPECT_EQ(sqlite3(f.userFile, "SELECT group_concat(name || ':' || type, ',') FROM pragma_table_info('patterns')"),
        "id:INTEGER,shape:BLOB,thumbnail:BLOB,_1:TEXT,_51:INTEGER");
    // Each group reads columnId, type, mandatory, editable, visible. Field 1 is the name in column
    // _1; field 51 is the repeat flag in column _51, which is shown but neither mandatory nor
    // editable.
    EXPECT_EQ(sqlite3(f.userFile,
                  "SELECT group_concat(columnId || ':' || type || ':' || mandatory || ':' || editable || ':' || "
                  "visible, ',') "
                  "FROM (SELECT * FROM patternFields ORDER BY columnOrder)"),
        "1:3:1:1:1,51:0:0:0:1");
    // No version rows are written.
    EXPECT_EQ(sqlite3(f.userFile, "SELECT count(*) FROM metaData"), "0");
}

// Opening fills in the default fields only for a new table. Here the table exists without field 51
// and with a field 1001 of the user's, and it must stay at these two rows.
TEST(PatternDatabase, FieldsAlreadyThereAreKept)
{
    TwoFiles f;
    sqlite3(f.userFile,
        "CREATE TABLE patternFields (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER, "
        "mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER);"
        "INSERT INTO patternFields VALUES (1, NULL, 3, 1, 1, 1, 1), (1001, 'Designer', 3, 0, 1, 1, 2);");
    const auto db = PatternDatabase::open(qpath(f.userFile));
    // An ASSERT, because the next lines index both fields.
    ASSERT_EQ(db->propertyTable().fields().size(), 2u);
    EXPECT_EQ(db->propertyTable().fields()[1].fieldId, 1001);
    // A stored display name is used as it is; field 1 has a null there and gets its name from the
    // program.
    EXPECT_EQ(PatternDatabase::fieldName(db->propertyTable().fields()[1]).toStdString(), "Designer");
    EXPECT_EQ(PatternDatabase::fieldName(db->propertyTable().fields()[0]).toStdString(), "Name");
    EXPECT_EQ(sqlite3(f.userFile, "SELECT count(*) FROM patternFields"), "2");
}

// The info table alone decides: a minVersion of 2 is refused although the file has no other table.
TEST(PatternDatabase, NewerFileIsRefused)
{
    TwoFiles f;
    sqlite3(f.userFile,
        "CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB); "
        "INSERT INTO metaData VALUES ('minVersion', '2');");
    try {
        (void)PatternDatabase::open(qpath(f.userFile));
        // FAIL records the failure and returns from the test, so it does not end up in the catch
        // below.
        FAIL() << "a file of a newer format was opened";
    }
    catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Incompatible version.");
    }
}

// Follows two rows through insert, load, update and remove, with the sqlite3 tool as a second
// reader, so an error made alike in writing and reading would still show.
TEST(PatternDatabase, RowsAsSqliteSeesThem)
{
    TwoFiles f;
    const auto db = PatternDatabase::open(qpath(f.userFile));
    const std::vector<int32_t> ids = insertAll(*db, { samplePattern("Stars", { 20.0, 20.0 }), samplePattern("Waves") });
    // A new table numbers its rows from 1; other tests here rely on that when they load row 1 or
    // 2.
    EXPECT_EQ(ids, (std::vector<int32_t> { 1, 2 }));
    // typeof shows that the shape is stored as a blob and not as text. The first eight bytes of
    // the thumbnail tell its format without tying the test to its pixels.
    EXPECT_EQ(sqlite3(f.userFile,
                  "SELECT group_concat(id || ':' || _1 || ':' || _51 || ':' || typeof(shape) || ':' || "
                  "hex(substr(thumbnail, 1, 8)), ',') FROM patterns"),
        "1:Stars:1:blob:89504E470D0A1A0A,2:Waves:0:blob:89504E470D0A1A0A");

    const auto loaded = PatternDatabase::load(*db, ids[0]);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value.id, 1);
    EXPECT_EQ(loaded.value.name, "Stars");
    EXPECT_EQ(loaded.value.shape.curves.size(), 2u);
    // Compared exactly: the offset has to come back from the blob without rounding.
    EXPECT_TRUE(Tqn::exactlyEqual(loaded.value.shape.repeatOffset.x, 20.0));
    EXPECT_EQ(PatternDatabase::thumbnail(*db, ids[0]).size(), QSize(128, 128));

    // The copy keeps its id, by which update finds the row. Setting the offset to zero must also
    // turn the stored flag from 1 to 0, so the flag is worked out again on each update.
    Pattern changed = loaded.value;
    changed.name = "Stars wide";
    changed.shape.repeatOffset = { 0.0, 0.0 };
    ASSERT_TRUE(PatternDatabase::update(*db, changed).ok());
    EXPECT_EQ(sqlite3(f.userFile, "SELECT _1 || ':' || _51 FROM patterns WHERE id = 1"), "Stars wide:0");

    ASSERT_TRUE(PatternDatabase::remove(*db, ids[1]).ok());
    EXPECT_EQ(names(f.userFile), "Stars wide");
}

// Loading an id that is not stored is not an error: ok() is true and the pattern is a default one.
// A caller who must know whether the row exists has to look at the id, which is then 0.
TEST(PatternDatabase, MissingRowGivesDefaultPatternAndNullThumbnail)
{
    TwoFiles f;
    const auto db = PatternDatabase::open(qpath(f.userFile));
    const auto loaded = PatternDatabase::load(*db, 42);
    EXPECT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value.id, 0);
    EXPECT_TRUE(loaded.value.name.empty());
    EXPECT_TRUE(loaded.value.shape.curves.empty());
    EXPECT_TRUE(PatternDatabase::thumbnail(*db, 42).isNull());
    // Updating a pattern that is not stored is a failure the caller hears of.
    Pattern ghost = samplePattern("Ghost");
    ghost.id = 42;
    // An UPDATE that matches no row succeeds in SQL, so the failure has to come from checking that
    // a row was changed.
    EXPECT_EQ(PatternDatabase::update(*db, ghost).error.toStdString(), "Cannot save the pattern.");
}

// A shape that cannot be decoded costs only the shape: id and name still load, ok() stays true,
// and the curves and the bounding box are empty.
TEST(PatternDatabase, DamagedShapeBlobStillLoadsIdAndName)
{
    TwoFiles f;
    const auto db = PatternDatabase::open(qpath(f.userFile));
    insertAll(*db, { samplePattern("Broken") });
    // Written by the tool while db is open; the load after it must read the row from the file.
    sqlite3(f.userFile, "UPDATE patterns SET shape = x'00010203'");
    const auto loaded = PatternDatabase::load(*db, 1);
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.value.id, 1);
    EXPECT_EQ(loaded.value.name, "Broken");
    EXPECT_TRUE(loaded.value.shape.curves.empty());
    EXPECT_TRUE(loaded.value.shape.boundingBox.isEmpty());
}

// The stored repeat flag follows the one rule of the shape, row by row.
TEST(PatternDatabase, RepeatFlagFollowsTheRule)
{
    TwoFiles f;
    const auto db = PatternDatabase::open(qpath(f.userFile));
    // A pattern repeats only if both offsets are larger than 0.001, whatever their sign. So a
    // fails by its zero, b because 0.001 itself is not enough, and c by both; d passes with 0.002
    // and -3, and e clearly.
    insertAll(*db,
        { samplePattern("a", { 5.0, 0.0 }), samplePattern("b", { 0.001, 5.0 }), samplePattern("c", { 0.0, 0.0 }),
            samplePattern("d", { 0.002, -3.0 }), samplePattern("e", { 12.0, 7.0 }) });
    EXPECT_EQ(sqlite3(f.userFile, "SELECT group_concat(_1 || '=' || _51, ',') FROM patterns"), "a=0,b=0,c=0,d=1,e=1");
}

// Several patterns without a name are not duplicates of each other. Were they counted, two such
// rows would be enough to refuse every replace.
TEST(PatternDatabase, DuplicateNamesIgnoreRowsWithoutName)
{
    TwoFiles f;
    const auto db = PatternDatabase::open(qpath(f.userFile));
    insertAll(*db, { samplePattern("a"), samplePattern("b") });
    EXPECT_FALSE(PatternDatabase::hasDuplicateNames(*db));
    sqlite3(
        f.userFile, "INSERT INTO patterns (shape, thumbnail, _1, _51) VALUES (x'', x'', NULL, 0), (x'', x'', NULL, 0)");
    EXPECT_FALSE(PatternDatabase::hasDuplicateNames(*db));
    // COUNT(_1) skips nulls, so two names less two distinct names is 0. COUNT(*) would give 4 less
    // 2. After the second "a" it is 3 less 2, and the answer turns to true.
    EXPECT_EQ(sqlite3(f.userFile, "SELECT COUNT(_1) - COUNT(DISTINCT(_1)) FROM patterns"), "0");
    insertAll(*db, { samplePattern("a") });
    EXPECT_TRUE(PatternDatabase::hasDuplicateNames(*db));
}

// An empty list gives no clause at all, which selects every row; this is why an empty id list
// means "all" when copying.
TEST(PatternDatabase, IdListIsBuiltFromIntegers)
{
    EXPECT_EQ(PatternDatabase::idListClause({}).toStdString(), "");
    EXPECT_EQ(PatternDatabase::idListClause({ 3, 5, 8 }).toStdString(), " WHERE id IN (3,5,8)");
    // The smallest 32 bit integer is written as a difference, because 2147483648 without its sign
    // does not fit an int.
    EXPECT_EQ(PatternDatabase::idListClause({ -2147483647 - 1 }).toStdString(), " WHERE id IN (-2147483648)");
}

// ---- copying between files

struct CopyFixture : TwoFiles {
    // The base is built first, so both paths exist here, and destroyed last, so the connections
    // close before the folder is removed.
    std::unique_ptr<PatternDatabase> user = PatternDatabase::open(qpath(userFile));
    std::unique_ptr<PatternDatabase> other = PatternDatabase::open(qpath(otherFile));
    // Ids of Stars, Waves and Dots in the other file, in this order, for tests that copy a
    // selection.
    std::vector<int32_t> sourceIds;

    CopyFixture()
    {
        // Two rows named Stars, so a replace that removes only the first namesake is noticed; Keep
        // has no namesake and must survive.
        insertAll(*user, { samplePattern("Stars"), samplePattern("Stars"), samplePattern("Keep") });
        sourceIds = insertAll(*other,
            { samplePattern("Stars", { 15.0, 15.0 }), samplePattern("Waves"), samplePattern("Dots", { 3.0, 3.0 }) });
    }
};

TEST(PatternCopy, AllWithoutReplaceAddsNewRowsWithNewIds)
{
    CopyFixture f;
    ASSERT_TRUE(PatternDatabase::copyPatterns(*f.user, *f.other, {}, false).ok());
    EXPECT_EQ(names(f.userFile), "Stars,Stars,Keep,Stars,Waves,Dots");
    // The source rows have ids 1 to 3 in their own file, which are taken here, so the copies are
    // numbered on from 4.
    EXPECT_EQ(sqlite3(f.userFile, "SELECT group_concat(id, ',') FROM patterns"), "1,2,3,4,5,6");
    // Blobs byte for byte, the flag as stored.
    for (const char* column : { "shape", "thumbnail", "_51" }) {
        // hex() turns blobs and the integer flag alike into text, so one comparison serves all
        // three columns.
        const std::string select = std::string("SELECT group_concat(hex(") + column + "), ',') FROM patterns";
        EXPECT_EQ(sqlite3(f.userFile, select + " WHERE id > 3"), sqlite3(f.otherFile, select)) << column;
    }
}

// Only Stars and Dots are chosen, so Waves stays out. Both old Stars go, Keep stays, and the new
// rows follow it.
TEST(PatternCopy, ReplaceRemovesEveryNamesakeFirst)
{
    CopyFixture f;
    ASSERT_TRUE(PatternDatabase::copyPatterns(*f.user, *f.other, { f.sourceIds[0], f.sourceIds[2] }, true).ok());
    EXPECT_EQ(names(f.userFile), "Keep,Stars,Dots");
    // The flag 1 belongs to the imported Stars with its 15 by 15 offset; both old ones had 0.
    EXPECT_EQ(sqlite3(f.userFile, "SELECT _51 FROM patterns WHERE _1 = 'Stars'"), "1");
}

// An insert that fails after the deletions of a replace must take the deletions with it.
TEST(PatternCopy, FailingInsertLeavesTheTargetUnchanged)
{
    CopyFixture f;
    // Ids and shapes are part of the snapshot, so rows deleted and added anew under other ids
    // would not pass as unchanged.
    const std::string before = sqlite3(f.userFile, "SELECT group_concat(id || _1 || hex(shape), ',') FROM patterns");
    // Dots is the last row of the source, so by then the old Stars are deleted and the other rows
    // are in; all of this has to be undone.
    sqlite3(f.userFile,
        "CREATE TRIGGER refuseInsert BEFORE INSERT ON patterns WHEN NEW._1 = 'Dots' "
        "BEGIN SELECT RAISE(ABORT, 'target is read-only'); END;");
    const auto status = PatternDatabase::copyPatterns(*f.user, *f.other, {}, true);
    EXPECT_FALSE(status.ok());
    // The message has to carry both the step that failed and the text from SQLite, so the user
    // learns the cause.
    EXPECT_NE(status.error.toStdString().find("Cannot copy the patterns."), std::string::npos)
        << status.error.toStdString();
    EXPECT_NE(status.error.toStdString().find("target is read-only"), std::string::npos) << status.error.toStdString();
    EXPECT_EQ(sqlite3(f.userFile, "SELECT group_concat(id || _1 || hex(shape), ',') FROM patterns"), before);
    // The connection is usable afterwards.
    EXPECT_TRUE(PatternDatabase::insert(*f.user, samplePattern("After")).ok());
}

TEST(PatternCopy, ReadOnlyTargetReportsAndKeepsItsRows)
{
    CopyFixture f;
    // The writing connection is closed first, which leaves the read-only one as the only way into
    // the file.
    f.user.reset();
    const auto readOnly = PatternDatabase::openLibraryFile(qpath(f.userFile));
    // With replace, the copy begins with deletions, so these too must fail on a read-only file.
    const auto status = PatternDatabase::copyPatterns(*readOnly, *f.other, {}, true);
    EXPECT_FALSE(status.ok());
    EXPECT_EQ(names(f.userFile), "Stars,Stars,Keep");
    EXPECT_FALSE(PatternDatabase::insert(*readOnly, samplePattern("x")).ok());
    EXPECT_FALSE(PatternDatabase::remove(*readOnly, 1).ok());
    EXPECT_EQ(names(f.userFile), "Stars,Stars,Keep");
}

// ---- exchange files: written by export, read back by import

TEST(PatternExchange, ExportThenImportIntoAnotherLibrary)
{
    TwoFiles f;
    const auto user = PatternDatabase::open(qpath(f.userFile));
    const std::vector<int32_t> ids
        = insertAll(*user, { samplePattern("Stars", { 15.0, 15.0 }), samplePattern("Waves"), samplePattern("Dots") });
    {
        const auto exported = PatternDatabase::open(qpath(f.otherFile));
        // The ids are given as 3, 1, yet the file holds Stars before Dots: the rows follow their
        // order in the source, not that of the list.
        ASSERT_TRUE(PatternDatabase::copyPatterns(*exported, *user, { ids[2], ids[0] }, false).ok());
    }
    EXPECT_EQ(sqlite3(f.otherFile, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(names(f.otherFile), "Stars,Dots");

    // Taken before the import opens the file, for the comparison at the end of the test.
    const auto fileBefore = TqnTest::readFileBytes(f.otherFile);
    const std::filesystem::path third = f.dir.file("third.db");
    const auto target = PatternDatabase::open(qpath(third));
    // A namesake of the exported Dots, so that the replace has something to remove.
    insertAll(*target, { samplePattern("Dots") });
    {
        const auto source = PatternDatabase::openLibraryFile(qpath(f.otherFile));
        EXPECT_TRUE(source->isOutside());
        EXPECT_TRUE(PatternDatabase::replaceRefusal(*target, *source).isEmpty());
        ASSERT_TRUE(PatternDatabase::copyPatterns(*target, *source, {}, true).ok());
    }
    EXPECT_EQ(names(third), "Stars,Dots");
    // The old Dots had id 1. AUTOINCREMENT does not give a deleted id out again, so Stars gets 2
    // and Dots 3.
    const auto stars = PatternDatabase::load(*target, 2);
    ASSERT_TRUE(stars.ok());
    EXPECT_EQ(stars.value.name, "Stars");
    EXPECT_EQ(stars.value.shape.curves.size(), 2u);
    EXPECT_TRUE(stars.value.shape.isRepeating());
    // Our own shapes come back in the same bytes; the source file was never written.
    EXPECT_EQ(sqlite3(third, "SELECT hex(shape) FROM patterns WHERE _1 = 'Stars'"),
        sqlite3(f.userFile, "SELECT hex(shape) FROM patterns WHERE _1 = 'Stars'"));
    EXPECT_TRUE(TqnTest::bytesEqual(TqnTest::readFileBytes(f.otherFile), fileBefore));
}

// For a file from elsewhere, flag and thumbnail are not copied as they stand but made again from
// the decoded shape.
TEST(PatternExchange, OutsideBlobsAreDecodedNeverTrusted)
{
    TwoFiles f;
    {
        const auto exported = PatternDatabase::open(qpath(f.otherFile));
        insertAll(*exported, { samplePattern("Odd", { 20.0, 20.0 }) });
    }
    // A well-formed PNG, so its width of 1500 is what makes the thumbnail unusable.
    QImage huge(1500, 2, QImage::Format_RGB32);
    huge.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer must be open for writing before the image is saved into it.
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(huge.save(&buffer, "PNG"));
    // A foreign flag that contradicts the shape, a shape that is no archive, a huge picture.
    sqlite3(f.otherFile, "UPDATE patterns SET _51 = 7, thumbnail = x'" + png.toHex().toStdString() + "'");
    sqlite3(f.otherFile, "INSERT INTO patterns (shape, thumbnail, _1, _51) VALUES (x'DEADBEEF', x'', 'Junk', 1)");

    const auto target = PatternDatabase::open(qpath(f.userFile));
    const auto source = PatternDatabase::openLibraryFile(qpath(f.otherFile));
    // The oversized picture reads as a null image, the same answer as for a row that does not
    // exist.
    EXPECT_TRUE(PatternDatabase::thumbnail(*source, 1).isNull());
    ASSERT_TRUE(PatternDatabase::copyPatterns(*target, *source, {}, false).ok());
    // The file said 7 and 1. Odd has an offset of 20 by 20 and gets 1; the shape of Junk cannot be
    // decoded, is empty and gets 0.
    EXPECT_EQ(sqlite3(f.userFile, "SELECT group_concat(_1 || '=' || _51, ',') FROM patterns"), "Odd=1,Junk=0");
    // Both thumbnails are drawn anew at the usual size, in place of the 1500 by 2 picture and the
    // empty blob.
    EXPECT_EQ(PatternDatabase::thumbnail(*target, 1).size(), QSize(128, 128));
    EXPECT_EQ(PatternDatabase::thumbnail(*target, 2).size(), QSize(128, 128));
    const auto junk = PatternDatabase::load(*target, 2);
    ASSERT_TRUE(junk.ok());
    EXPECT_TRUE(junk.value.shape.curves.empty());
    // An empty shape must itself encode to something that can be decoded, or the copied Junk row
    // would be damaged again.
    EXPECT_EQ(DrawingModule::decodePatternShape(DrawingModule::encodePatternShape(junk.value.shape)).curves.size(), 0u);
}

TEST(PatternExchange, DuplicateNamesRefuseReplace)
{
    TwoFiles f;
    const auto target = PatternDatabase::open(qpath(f.userFile));
    {
        const auto exported = PatternDatabase::open(qpath(f.otherFile));
        insertAll(*exported, { samplePattern("Twin"), samplePattern("Twin") });
    }
    const auto source = PatternDatabase::openLibraryFile(qpath(f.otherFile));
    // The target is still empty, so only the file can be the reason.
    EXPECT_EQ(PatternDatabase::replaceRefusal(*target, *source).toStdString(),
        "Cannot replace existing patterns.\nThe imported patterns contain duplicate names.");
    insertAll(*target, { samplePattern("Mine"), samplePattern("Mine") });
    // Now both sides have duplicates, and the user's own database is named first.
    EXPECT_EQ(PatternDatabase::replaceRefusal(*target, *source).toStdString(),
        "Cannot replace existing patterns.\nThe database contains duplicate names.");
    // Adding goes through all the same.
    ASSERT_TRUE(PatternDatabase::copyPatterns(*target, *source, {}, false).ok());
    EXPECT_EQ(names(f.userFile), "Mine,Mine,Twin,Twin");
}

TEST(PatternExchange, CountsNewAndExistingByName)
{
    TwoFiles f;
    const auto target = PatternDatabase::open(qpath(f.userFile));
    insertAll(*target, { samplePattern("Stars"), samplePattern("Mine") });
    {
        const auto exported = PatternDatabase::open(qpath(f.otherFile));
        insertAll(*exported, { samplePattern("Stars"), samplePattern("Waves"), samplePattern("Dots") });
    }
    const auto source = PatternDatabase::openLibraryFile(qpath(f.otherFile));
    // Only the patterns of the file are counted: Stars is in both, Waves and Dots are new, and the
    // target's Mine plays no part.
    const PatternDatabase::ImportCounts counts = PatternDatabase::countImport(*target, *source);
    EXPECT_EQ(counts.newPatterns, 2);
    EXPECT_EQ(counts.existingPatterns, 1);
}

TEST(PatternExchange, ExportReplacesAnOldFileOnlyWhenTheNewOneIsComplete)
{
    TwoFiles f;
    const auto user = PatternDatabase::open(qpath(f.userFile));
    const std::vector<int32_t> ids = insertAll(*user, { samplePattern("Stars"), samplePattern("Waves") });
    // The old file is no database, so the export has to put a new file in its place and cannot
    // just add rows to it.
    TqnTest::writeFileBytes(f.otherFile, "old export", 10);
    ASSERT_TRUE(PatternDatabase::writeLibraryFile(*user, { ids[1] }, qpath(f.otherFile)).ok());
    EXPECT_EQ(names(f.otherFile), "Waves");
    EXPECT_EQ(sqlite3(f.otherFile, "PRAGMA integrity_check"), "ok");
    // Temporary files are often readable by their owner alone; a finished export must not keep
    // that, as it is meant to be passed on.
    EXPECT_EQ(std::filesystem::status(f.otherFile).permissions() & std::filesystem::perms::others_read,
        std::filesystem::perms::others_read);

    // A source whose copy fails (its table lacks the repeat column): the old file stays whole
    // and nothing is left beside it.
    const std::filesystem::path broken = f.dir.file("broken.db");
    sqlite3(broken,
        "CREATE TABLE patterns (id INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, shape BLOB NOT NULL, "
        "thumbnail BLOB NOT NULL, _1 TEXT); INSERT INTO patterns (shape, thumbnail, _1) VALUES (x'', x'', 'b');"
        "CREATE TABLE patternFields (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER, "
        "mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER);"
        "INSERT INTO patternFields VALUES (1, NULL, 3, 1, 1, 1, 1);");
    const auto before = TqnTest::readFileBytes(f.otherFile);
    {
        const auto source = PatternDatabase::open(qpath(broken));
        EXPECT_EQ(PatternDatabase::writeLibraryFile(*source, {}, qpath(f.otherFile)).error.toStdString(),
            "Cannot create temporary file.");
    }
    EXPECT_TRUE(TqnTest::bytesEqual(TqnTest::readFileBytes(f.otherFile), before));
    // Counts every file in the folder: a temporary file left by the failed export would make it 4.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
        ++files;
    EXPECT_EQ(files, 3u); // the library, the export and the broken source
    // A folder that does not exist is not created; the export fails as it does for the broken
    // source.
    EXPECT_EQ(PatternDatabase::writeLibraryFile(*user, {}, qpath(f.dir.file("missing/folder/x.tqnpatternlib")))
                  .error.toStdString(),
        "Cannot create temporary file.");
}

// A file that is not one of our libraries: refused with its reason, and never written.
struct ForeignRow {
    const char* name;
    const char* sql; // run on a fresh library file; null: the file holds the bytes below
    const char* bytes;
    const char* message;
};

// Each case gives one file that openLibraryFile must refuse by throwing, with the exact message.
class ForeignFile : public testing::TestWithParam<ForeignRow> { };

TEST_P(ForeignFile, IsRefusedAndLeftUntouched)
{
    const ForeignRow& row = GetParam();
    TwoFiles f;
    // Three ways to set up: with sql, a good library with one row is made and then changed; with
    // bytes only, the file holds just these; with neither, there is no file.
    if (row.sql != nullptr) {
        {
            const auto made = PatternDatabase::open(qpath(f.otherFile));
            insertAll(*made, { samplePattern("p") });
        }
        if (*row.sql != '\0')
            sqlite3(f.otherFile, row.sql);
    }
    else if (row.bytes != nullptr) {
        TqnTest::writeFileBytes(f.otherFile, row.bytes, std::string(row.bytes).size());
    }
    // SQLite by default creates a file it is asked to open, so a path to nothing must still be one
    // afterwards.
    const bool exists = std::filesystem::exists(f.otherFile);
    const auto before = exists ? TqnTest::readFileBytes(f.otherFile) : std::vector<unsigned char>();
    try {
        (void)PatternDatabase::openLibraryFile(qpath(f.otherFile));
        FAIL() << "a foreign file was accepted";
    }
    catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), row.message);
    }
    EXPECT_EQ(std::filesystem::exists(f.otherFile), exists);
    if (exists) {
        // The whole file is compared, since changes to its header would not show in a query.
        EXPECT_TRUE(TqnTest::bytesEqual(TqnTest::readFileBytes(f.otherFile), before));
    }
}

// SQLite takes a file of no bytes for an empty database, so "empty" opens and fails the check of
// the tables, while "text" already fails to open. Most other cases change one thing in a good
// library, so that one thing is the reason: an extra table, view, trigger or expression index, a
// column name with SQL in it, a table or the name field gone. "newerVersion" has all its tables in
// order and gets the version message.
INSTANTIATE_TEST_SUITE_P(Files, ForeignFile,
    testing::Values(ForeignRow { "missing", nullptr, nullptr, "Cannot open database." },
        ForeignRow { "empty", nullptr, "", "The file is not a pattern library." },
        ForeignRow { "text", nullptr, "this is no database but a note", "Cannot open database." },
        ForeignRow { "otherDatabase",
            "DROP TABLE patterns; DROP TABLE patternFields; DROP TABLE metaData; "
            "CREATE TABLE customers (id INTEGER, name TEXT);",
            nullptr, "The file is not a pattern library." },
        ForeignRow { "extraTable", "CREATE TABLE notes (x TEXT);", nullptr, "The file is not a pattern library." },
        ForeignRow {
            "view", "CREATE VIEW v AS SELECT * FROM patterns;", nullptr, "The file is not a pattern library." },
        ForeignRow { "trigger", "CREATE TRIGGER t AFTER DELETE ON patterns BEGIN DELETE FROM metaData; END;", nullptr,
            "The file is not a pattern library." },
        ForeignRow { "expressionIndex", "CREATE INDEX i ON patterns(lower(_1));", nullptr,
            "The file is not a pattern library." },
        ForeignRow { "strangeColumn", "ALTER TABLE patterns ADD COLUMN \"_1; DROP TABLE x\" TEXT;", nullptr,
            "The file is not a pattern library." },
        ForeignRow { "noFieldTable", "DROP TABLE patternFields;", nullptr, "The file is not a pattern library." },
        ForeignRow { "noInfoTable", "DROP TABLE metaData;", nullptr, "The file is not a pattern library." },
        ForeignRow { "noNameField", "DELETE FROM patternFields WHERE columnId = 1;", nullptr,
            "The file is not a pattern library." },
        ForeignRow {
            "newerVersion", "INSERT INTO metaData VALUES ('minVersion', '5');", nullptr, "Incompatible version." }),
    [](const testing::TestParamInfo<ForeignRow>& p) { return std::string(p.param.name); });

TEST(PatternExchange, OutsideFileRunsWithoutTrustedSchema)
{
    TwoFiles f;
    {
        // Opened and closed at once, just to have a valid library on disk.
        const auto made = PatternDatabase::open(qpath(f.otherFile));
    }
    const auto source = PatternDatabase::openLibraryFile(qpath(f.otherFile));
    // The setting belongs to a connection and is not stored in the file, so it is asked on the
    // connection of source; the sqlite3 tool would report its own.
    QSqlQuery q = Tqn::execQuery(source->connection(), Tqn::Prepare::Fresh, QStringLiteral("PRAGMA trusted_schema"));
    const auto value = Tqn::firstValue(q);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->toInt(), 0);
}

} // namespace pattern_database_test
} // namespace
