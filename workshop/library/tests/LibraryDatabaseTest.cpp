// Opening a library: the schema and standard fields of a new file (read back with the
// sqlite3 tool), reopening, upgrades from formats 0 to 3, and files that must be refused.

#include "LibraryTestSupport.h"

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace library_database_test {

using namespace LibraryModule;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

// Opens the library as catalog selection 0 and turns the outcome into text: the message of the
// std::runtime_error thrown, or an empty string when the file opened. Any other exception type
// passes through and fails the calling test. The library is closed again before the function
// returns, so callers can inspect the file straight away.
std::string openError(const QString& path, FileOrigin origin = FileOrigin::Own)
{
    try {
        LibraryDatabase db(path, 0, origin);
        return {};
    }
    catch (const std::runtime_error& e) {
        return e.what();
    }
}

// The library is opened in its own block so that it is closed before the sqlite3 tool reads the
// file. The later tests that check a file from outside follow the same pattern.
TEST(LibraryDatabase, NewFileHasTheGoldenSchema)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    {
        LibraryDatabase db(qpath(file), 0);
    }
    EXPECT_TRUE(TqnTest::matchesGolden(sqlite3(file, ".schema") + "\n", TqnTest::testData() / "new_library.schema"));
    EXPECT_EQ(sqlite3(file, "PRAGMA integrity_check"), "ok");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("Images")));
    // Rows are sorted by key, so minVersion comes before version: "2\n4" means minimum version 2
    // and format version 4. The cast makes the stored value print as text.
    EXPECT_EQ(sqlite3(file, "SELECT CAST(value AS TEXT) FROM metaData ORDER BY key"), "2\n4");
    EXPECT_EQ(sqlite3(file, "SELECT key FROM metaData ORDER BY key"), "minVersion\nversion");
    EXPECT_EQ(sqlite3(file, "SELECT length(guid) || ' ' || name FROM LibraryGuid"), "16 local");
    // The empty part between the bars shows that the first catalog's name is an empty string. A
    // NULL name would make the whole concatenation NULL and the comparison fail.
    EXPECT_EQ(sqlite3(file, "SELECT id || '|' || name || '|' || columnOrder FROM catalogNames"), "1||1");
    // Catalog 1 needs its own cat_1 column in all five item tables, because membership is filtered
    // with conditions such as "cat_1 = 1".
    for (const char* table : { "materials", "cutouts", "profiles", "miscellaneous", "cuttingOperations" })
        EXPECT_EQ(sqlite3(file,
                      std::string("SELECT count(*) FROM pragma_table_info('") + table
                          + "') WHERE name = 'cat_1' AND type = 'INTEGER'"),
            "1")
            << table;
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM pragma_table_info('images') WHERE name = 'scale'"), "1");
}

// The Part's tables of standard fields, row by row: id, stored name, type, M E V, order.
struct FieldTable {
    // Concatenated into the query and also used as the suffix of the test name, so it must be a
    // plain identifier.
    const char* table;
    // The exact tool output, one line per field. "1001 Kind 3 011 4" reads as field 1001, stored
    // name Kind, type 3, not mandatory but editable and visible, at position 4. A dash stands for
    // a field without a stored name.
    const char* rows;
};

class StandardFields : public ::testing::TestWithParam<FieldTable> { };

TEST_P(StandardFields, MatchTheListedOrderAndFlags)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    {
        LibraryDatabase db(qpath(file), 0);
    }
    // ifnull is needed because in SQLite joining NULL with || gives NULL, which would blank out
    // the row of every field without a stored name. The three flags are joined without spaces,
    // giving groups such as 011.
    EXPECT_EQ(
        sqlite3(file,
            std::string("SELECT columnId || ' ' || ifnull(displayName, '-') || ' ' || type || ' ' || mandatory || "
                        "editable || visible || ' ' || columnOrder FROM ")
                + GetParam().table + " ORDER BY columnOrder"),
        GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(Tables, StandardFields,
    ::testing::Values(FieldTable { "materialFields",
                          "1 - 3 111 1\n51 - 17 011 2\n102 - 10 010 3\n1001 Kind 3 011 4\n1002 Type 3 011 5\n"
                          "1003 Brand 3 011 6\n1004 Series 3 011 7\n1005 Producer 3 011 8\n101 - 8 011 9\n"
                          "1006 Price Group 3 011 10\n1007 Year 3 011 11\n1008 Standard Size 0 011 12\n"
                          "1009 In Stock 0 011 13\n1010 Supplier 3 011 14\n1011 Country 3 011 15" },
        FieldTable { "cutoutFields",
            "1001 Type 3 011 1\n1002 Supplier 3 011 2\n1 - 3 111 3\n53 - 3 010 4\n1003 Country 3 011 5\n"
            "1004 Mount 3 011 6\n1005 Series 3 011 7\n52 - 4 011 8\n101 - 8 010 9\n1006 Price Group 3 011 10\n"
            "1007 Year 3 011 11\n1008 Verified 0 111 12\n1009 In Stock 0 011 13\n1010 Units 3 011 14\n"
            "1011 Partner Selection 3 011 15" },
        FieldTable { "profileFields",
            "1 - 3 111 1\n53 - 3 010 2\n52 - 4 011 3\n103 - 14 010 4\n102 - 9 011 5\n1001 Type 3 011 6\n"
            "1002 CNC 0 011 7\n1003 Support material 3 011 8" },
        FieldTable { "miscellaneousFields",
            "1 - 3 111 1\n53 - 3 010 2\n102 - 3 011 3\n101 - 8 010 4\n103 - 0 110 5\n104 - 0 110 6" },
        FieldTable { "cuttingOperationFields", "1 - 3 111 1\n102 - 1 001 2\n101 - 4 111 3" }),
    [](const auto& row) { return std::string(row.param.table); });

// An item id is 20 bytes: the 16 bytes of the library GUID, then the item number as four bytes,
// lowest first. Ids are stored in this form, so a change of byte order would break existing files.
TEST(LibraryDatabase, FirstItemIdEndsWithNumberOneLittleEndian)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    {
        LibraryDatabase db(qpath(file), 0);
        const Tqn::LibraryId id = db.materials().insertItem(LibraryTest::named(QStringLiteral("Granite")));
        EXPECT_EQ(id.item, 1);
        EXPECT_EQ(id.toByteArray().left(16), db.libraryGuid());
    }
    // substr counts from 1 and the GUID takes 32 hex digits, so position 33 is where the item
    // number starts. Number 1 prints as 01000000.
    EXPECT_EQ(sqlite3(file, "SELECT substr(hex(id), 33) || ' ' || length(id) FROM materials"), "01000000 20");
    // The counter holds the number to hand out next, so after item 1 it stands at 2. It is kept
    // per table and carries the GUID of the library the numbers belong to.
    EXPECT_EQ(
        sqlite3(file, "SELECT tableName || ' ' || next || ' ' || length(library) FROM nextIndex"), "materials 2 16");
    EXPECT_EQ(sqlite3(file, "SELECT hex(library) FROM nextIndex"), sqlite3(file, "SELECT hex(guid) FROM LibraryGuid"));
}

TEST(LibraryDatabase, ReopeningChangesNothing)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    QByteArray guid;
    {
        LibraryDatabase db(qpath(file), 0);
        guid = db.libraryGuid();
    }
    const std::string schema = sqlite3(file, ".schema");
    // Selecting all columns compares the complete rows, including columns that no other check here
    // names.
    const std::string fields = sqlite3(file, "SELECT * FROM materialFields ORDER BY columnOrder");
    {
        LibraryDatabase db(qpath(file), 0);
        EXPECT_EQ(db.libraryGuid(), guid);
        EXPECT_EQ(db.materials().fields().size(), 15u);
        EXPECT_EQ(db.materials().styleFieldId, 0);
        EXPECT_EQ(db.cuttingOperations().toolFieldId, FieldId::Tool);
        EXPECT_EQ(db.cuttingOperations().toolTypeFieldId, FieldId::ToolType);
    }
    EXPECT_EQ(sqlite3(file, ".schema"), schema);
    EXPECT_EQ(sqlite3(file, "SELECT * FROM materialFields ORDER BY columnOrder"), fields);
    // A second row here would mean that the default catalog was created again on reopening.
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM catalogNames"), "1");
}

// A user who removed every material field keeps that: the library is not new again.
TEST(LibraryDatabase, EmptiedMaterialFieldsStayEmpty)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    {
        LibraryDatabase db(qpath(file), 0);
        // The fields are emptied through the library itself and the block then closes it, so the
        // next open finds a file with a catalog but no material fields. Stopping here on failure
        // keeps the later checks from testing an unchanged library.
        ASSERT_TRUE(db.materials().setFields({}));
    }
    {
        LibraryDatabase db(qpath(file), 0);
        EXPECT_TRUE(db.materials().fields().empty());
    }
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM materialFields"), "0");
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM catalogNames"), "1");
}

// The constructor arguments differ from those of the other tests only in the file name, so the
// name decides where images are kept. Here no Images folder appears beside the file, and the
// images table has an imageData column instead.
TEST(LibraryDatabase, SelfContainedFileKeepsImagesInside)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Export.TQNCTLIB");
    {
        LibraryDatabase db(qpath(file), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("Images")));
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM pragma_table_info('images') WHERE name = 'imageData'"), "1");
}

TEST(LibraryDatabase, NewerMinimumVersionIsRefusedUntouched)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    // Both versions are 5, above the format 4 that a new library gets.
    sqlite3(file,
        "CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB); "
        "INSERT INTO metaData VALUES ('version', CAST('5' AS BLOB)), ('minVersion', CAST('5' AS BLOB));");
    EXPECT_EQ(openError(qpath(file)), "Incompatible version.");
    // The table and the automatic index of its text primary key are all the script made. Any
    // further name would show that opening had begun to create the schema before refusing the
    // file.
    EXPECT_EQ(sqlite3(file, "SELECT name FROM sqlite_master"), "metaData\nsqlite_autoindex_metaData_1");
}

TEST(LibraryDatabase, MissingLocalGuidIsRefused)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    // A row named local does exist, but its GUID is two bytes long instead of 16. Such a row
    // counts as missing, and opening fails rather than going on with another identity.
    sqlite3(file,
        "CREATE TABLE LibraryGuid (guid BLOB NOT NULL PRIMARY KEY, name TEXT, UNIQUE(name)); "
        "INSERT INTO LibraryGuid VALUES (X'0011', 'local');");
    EXPECT_EQ(openError(qpath(file)), "Cannot retrieve local GUID.");
}

// One way to spoil a valid library. The SQL runs after the library was created and closed, and the
// error must match to the letter.
struct CraftedFile {
    const char* name;
    const char* sql;
    const char* error;
};

class CraftedIds : public ::testing::TestWithParam<CraftedFile> { };

// Field and catalog ids become column names: anything but a positive integer is refused
// with the table's name, before a statement is built from it.
TEST_P(CraftedIds, AreRefusedNamingTheTable)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    {
        LibraryDatabase db(qpath(file), 0);
    }
    sqlite3(file, GetParam().sql);
    EXPECT_EQ(openError(qpath(file)), GetParam().error);
}

// The first case rebuilds catalogNames with an untyped id column, so that SQLite stores the text
// unchanged. In the order and type cases the id itself is valid and another column is wrong; the
// message still names the row by its id, for example catalog '1' when its columnOrder is 'first'.
// The zero case shows that 0 is refused like a negative id.
INSTANTIATE_TEST_SUITE_P(Files, CraftedIds,
    ::testing::Values(
        CraftedFile { "catalogIdText",
            "CREATE TABLE c2 (id, name TEXT, columnOrder INTEGER); INSERT INTO c2 VALUES ('1 = 1; DROP TABLE x', "
            "'', 1); DROP TABLE catalogNames; ALTER TABLE c2 RENAME TO catalogNames;",
            "Invalid catalog '1 = 1; DROP TABLE x' in table 'catalogNames'." },
        CraftedFile { "catalogIdNegative", "INSERT INTO catalogNames (id, name, columnOrder) VALUES (-4, 'x', 2);",
            "Invalid catalog '-4' in table 'catalogNames'." },
        CraftedFile { "catalogOrderText", "UPDATE catalogNames SET columnOrder = 'first';",
            "Invalid catalog '1' in table 'catalogNames'." },
        CraftedFile { "fieldTypeOutOfRange", "UPDATE profileFields SET type = 20 WHERE columnId = 1;",
            "Invalid field '1' in table 'profileFields'." },
        CraftedFile { "fieldTypeText", "UPDATE cutoutFields SET type = 'x' WHERE columnId = 1;",
            "Invalid field '1' in table 'cutoutFields'." },
        CraftedFile { "fieldIdZero", "INSERT INTO materialFields (columnId, type) VALUES (0, 3);",
            "Invalid field '0' in table 'materialFields'." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LibraryDatabase, OutsideFileIsCheckedWhole)
{
    TqnTest::TempDir dir;
    const auto good = dir.file("good.db");
    {
        LibraryDatabase db(qpath(good), 0);
        (void)db.materials().insertItem(LibraryTest::named(QStringLiteral("A")));
    }
    // The intact file must pass first. The damaged copy below is made from it, so its refusal can
    // only come from the overwritten bytes.
    EXPECT_EQ(openError(qpath(good), FileOrigin::Outside), "");

    const auto missing = dir.file("missing.db");
    EXPECT_EQ(openError(qpath(missing), FileOrigin::Outside), "Cannot read file '" + missing.string() + "'.");
    // SQLite can create a file when it opens a path, so a refused open must not leave an empty
    // library behind.
    EXPECT_FALSE(std::filesystem::exists(missing));

    const auto text = dir.file("text.db");
    const std::string junk(4096, 'x');
    TqnTest::writeFileBytes(text, junk.data(), junk.size());
    EXPECT_EQ(openError(qpath(text), FileOrigin::Outside), "Cannot read file '" + text.string() + "'.");

    // A damaged page: the file header is intact, the schema page is overwritten.
    const auto damaged = dir.file("damaged.db");
    std::filesystem::copy_file(good, damaged);
    std::vector<unsigned char> bytes = TqnTest::readFileBytes(damaged);
    // Makes sure that the bytes overwritten next exist in the file.
    ASSERT_GT(bytes.size(), 8192u);
    // Overwrites offsets 4104 to 4495. With SQLite's default page size of 4096 these lie in the
    // second page, past its first 8 bytes, so the file still starts like a proper database and
    // only a look at its contents finds the damage.
    for (size_t i = 4096 + 8; i < 4096 + 400; ++i)
        bytes[i] = 0xA5;
    TqnTest::writeFileBytes(damaged, bytes.data(), bytes.size());
    EXPECT_EQ(openError(qpath(damaged), FileOrigin::Outside), "Cannot read file '" + damaged.string() + "'.");
}

TEST(LibraryDatabase, ActiveSelectionWithoutActiveCatalogsRestrictsNothing)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    {
        LibraryDatabase db(qpath(file), 0);
    }
    // An order of -1 takes the only catalog out of the active ones.
    sqlite3(file, "UPDATE catalogNames SET columnOrder = -1");
    LibraryDatabase db(qpath(file), CatalogSelection::ActiveCatalogs);
    // With no active catalog the filter is empty and all items show, rather than a condition that
    // matches nothing.
    for (ItemTable kind : kItemTables)
        EXPECT_TRUE(db.table(kind).filter().isEmpty());
    // Selecting a catalog by its id works even when it is not active, so the same file now gives a
    // real condition. Both libraries are open on the file at once here.
    LibraryDatabase one(qpath(file), 1);
    for (ItemTable kind : kItemTables)
        EXPECT_EQ(one.table(kind).filter().text, QStringLiteral("cat_1 = 1"));
}

// Fixtures of the older formats, each made by a script from the format's description.
struct Upgrade {
    const char* script;
    const char* catalogs; // the catalogs each table must have a column for
};

class UpgradeFromOlderFormat : public ::testing::TestWithParam<Upgrade> { };

// Opening alone performs the upgrade, so the GUID and the items are read with the tool beforehand
// and compared afterwards. Each script must supply a local GUID and exactly two materials.
TEST_P(UpgradeFromOlderFormat, EndsAsFormatFourKeepingItemsAndIdentity)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    LibraryTest::runScript(file, GetParam().script);
    const std::string guid = sqlite3(file, "SELECT hex(guid) FROM LibraryGuid WHERE name = 'local'");
    const std::string items = sqlite3(file, "SELECT hex(id) || ' ' || _1 FROM materials ORDER BY id");
    {
        LibraryDatabase db(qpath(file), 0);
        EXPECT_EQ(db.cuttingOperations().fields().size(), 3u);
        EXPECT_EQ(db.materials().itemIds({}).size(), 2u);
    }
    EXPECT_EQ(sqlite3(file, "SELECT CAST(value AS TEXT) FROM metaData WHERE key = 'version'"), "4");
    // An upgraded file ends with the same version pair as a new one, 4 and 2.
    EXPECT_EQ(sqlite3(file, "SELECT CAST(value AS TEXT) FROM metaData WHERE key = 'minVersion'"), "2");
    EXPECT_EQ(sqlite3(file, "SELECT hex(guid) FROM LibraryGuid WHERE name = 'local'"), guid);
    EXPECT_EQ(sqlite3(file, "SELECT hex(id) || ' ' || _1 FROM materials ORDER BY id"), items);
    EXPECT_EQ(sqlite3(file, "SELECT count(*) FROM pragma_table_info('images') WHERE name = 'scale'"), "1");
    // These are the same three fields, in the same order, that a new library gets for cutting
    // operations.
    EXPECT_EQ(sqlite3(file, "SELECT columnId || ' ' || type FROM cuttingOperationFields ORDER BY columnOrder"),
        "1 3\n102 1\n101 4");
    // No catalog is added to an existing library.
    EXPECT_EQ(sqlite3(file, "SELECT group_concat(id, ' ') FROM (SELECT id FROM catalogNames ORDER BY id)"),
        GetParam().catalogs);
    // Compares the catalog columns of cuttingOperations with the ids in catalogNames: catalogs 2,
    // 5 and 7 must give "cat_2 cat_5 cat_7". Both sides sort by the column name as text, so they
    // would still agree with ids of several digits. The pattern takes in any column starting with
    // cat, so a leftover one fails the check too.
    EXPECT_EQ(sqlite3(file,
                  "SELECT group_concat(name, ' ') FROM (SELECT name FROM pragma_table_info('cuttingOperations') "
                  "WHERE name LIKE 'cat%' ORDER BY name)"),
        sqlite3(
            file, "SELECT group_concat('cat_' || id, ' ') FROM (SELECT id FROM catalogNames ORDER BY 'cat_' || id)"));
    EXPECT_EQ(sqlite3(file, "PRAGMA integrity_check"), "ok");
}

// The ids have gaps in some fixtures, such as "2 5 7", which shows that catalogs keep their ids
// and are not renumbered from 1.
INSTANTIATE_TEST_SUITE_P(Formats, UpgradeFromOlderFormat,
    ::testing::Values(Upgrade { "library_v0.sql", "1" }, Upgrade { "library_v1.sql", "1 2" },
        Upgrade { "library_v2.sql", "1 3" }, Upgrade { "library_v3.sql", "2 5 7" }),
    [](const auto& row) {
        // Cuts the name at the dot, so library_v0.sql becomes library_v0; GoogleTest accepts only
        // letters, digits and underscores in these names.
        std::string name = row.param.script;
        return name.substr(0, name.find('.'));
    });

// Format 1 kept pictures as files named after the field and item id in a folder named
// like the table; they move into the image store.
TEST(LibraryDatabase, FormatOnePicturesMoveIntoTheImageStore)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("library.db");
    LibraryTest::runScript(file, "library_v1.sql");
    std::filesystem::create_directories(dir.file("materials"));
    // The picture's file name needs the id as lower-case hex, whereas SQLite's hex() gives upper
    // case.
    const std::string hexId = sqlite3(file, "SELECT lower(hex(id)) FROM materials WHERE _1 = 'Granite'");
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The name is the field id 51, an underscore and the item id, in a materials folder beside the
    // library file. It must be in place before the library is opened, since that is when pictures
    // are moved.
    ASSERT_TRUE(picture.save(qpath(dir.file("materials") / ("51_" + hexId + ".png"))));
    {
        LibraryDatabase db(qpath(file), 0);
        const Tqn::Material granite = db.itemById(db.materials().itemIds({ QStringLiteral("_1 = 'Granite'"), {} })[0]);
        // The checks below look the picture up by this id, so the test stops if none was assigned.
        ASSERT_GT(granite.imageId, 0);
        EXPECT_EQ(db.image(granite.imageId).size(), QSize(4, 3));
        // The stored name is built from the item's name in lower case, not from the old file name.
        EXPECT_EQ(db.imageFileName(granite.imageId), QStringLiteral("granite.png"));
        EXPECT_EQ(db.materials().field(FieldId::Image)->type, Tqn::PropertyType::Image);
        EXPECT_EQ(db.usedImageIds(), std::set<int32_t>({ granite.imageId }));
    }
    EXPECT_EQ(sqlite3(file, "SELECT type FROM materialFields WHERE columnId = 51"), "17");
    // Sorted by name, the other material comes first and stays without a picture, while Granite's
    // field now holds image id 1.
    EXPECT_EQ(sqlite3(file, "SELECT ifnull(_51, 'null') FROM materials ORDER BY _1"), "null\n1");
}

} // namespace library_database_test
} // namespace
