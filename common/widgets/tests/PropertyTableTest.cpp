/*
 * Drives a property table over SQLite files in temporary directories and checks the outcome from
 * two sides. A test first gives the table a field list through setFields, which shapes the
 * columns, and then adds or changes records through the table's own methods. What reached the file
 * is read with the sqlite3 helper, which gets the file path and not the connection, so those
 * checks do not rest on anything the table object remembers. The parameterised suites run one body
 * per row, and each run builds a fresh TableFixture with its own file.
 */
#include "WidgetsTestSupport.h"

#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"

#include <gtest/gtest.h>

namespace {
namespace property_table_test {

using WidgetsTest::qpath;
using WidgetsTest::sqlite3;

// Sets only the members the tests vary; the others keep the defaults of PropertyInfo. A field left
// without a name ends up with a NULL displayName, which fieldRows prints as '-'.
Tqn::PropertyInfo field(int32_t id, int type, const char* name = "", bool mandatory = false)
{
    Tqn::PropertyInfo f;
    f.fieldId = id;
    f.type = type;
    f.name = name;
    f.isMandatory = mandatory;
    return f;
}

// The order of the members matters, as they are initialised from top to bottom: the directory, a
// path in it, the connection to that path, then the table on that connection. They are destroyed
// the other way round, so the connection is closed before its directory goes.
struct TableFixture {
    TqnTest::TempDir dir;
    std::filesystem::path file = dir.file("t.db");
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(qpath(file));
    Tqn::PropertyTable table { *connection, QStringLiteral("items"), QStringLiteral("itemFields") };

    // Lists the columns in table order, such as "id,_1,_5". A field's column is named by an
    // underscore and its id.
    std::string columns() { return sqlite3(file, "SELECT group_concat(name, ',') FROM pragma_table_info('items')"); }
    std::string fieldRows()
    {
        // The inner query sorts first, so the joined text shows the display order.
        // "1002:Colour:3:2" is field 1002, named Colour, of type 3, in second place. Without
        // ifnull a NULL name would make the whole entry NULL, and group_concat would leave that
        // field out unnoticed.
        return sqlite3(file,
            "SELECT group_concat(columnId || ':' || ifnull(displayName, '-') || ':' || type || ':' || columnOrder, "
            "',') "
            "FROM (SELECT * FROM itemFields ORDER BY columnOrder)");
    }
    // Needs a field with id 1, since a key that names no column is refused. Fields other than 1
    // get their stored empty value. The id is passed as a QByteArray to match the BLOB key, and
    // look-ups must do the same: SQLite does not treat a BLOB as equal to a TEXT of the same
    // bytes.
    void addRecord(const char* id, int a)
    {
        table.insertRecord(
            { { QStringLiteral("id"), QVariant(QByteArray(id)) }, { QStringLiteral("_1"), QVariant(a) } });
    }
};

TEST(PropertyTable, NewTablesAndFirstUserId)
{
    TableFixture f;
    EXPECT_TRUE(f.table.fields().empty());
    // User ids start at 1001 in an empty list. Once 1002 is stored, as in the schema rows below, a
    // new user field gets 1003.
    EXPECT_EQ(f.table.nextColumnId(), 1001);
    EXPECT_EQ(sqlite3(f.file, ".schema items"), "CREATE TABLE items (id BLOB NOT NULL PRIMARY KEY);");
    EXPECT_EQ(sqlite3(f.file,
                  "SELECT group_concat(name || ':' || type || ':' || pk, ',') FROM pragma_table_info('itemFields')"),
        "columnId:INTEGER:1,displayName:TEXT:0,type:INTEGER:0,mandatory:INTEGER:0,editable:INTEGER:0,"
        "visible:INTEGER:0,columnOrder:INTEGER:0");
}

// The schema changes of a field list, each row from the same start: fields 1 (integer),
// 1002 "Colour" (text), 5 (decimal) and 7 (integer), in this order, and two records.
struct SchemaRow {
    const char* name;
    std::vector<Tqn::PropertyInfo> newFields;
    const char* indexOnColumn; // an index that makes dropping that column fail, or null
    // The expected result of setFields. When it is false, the two texts below describe the state
    // from before the call.
    bool ok;
    const char* columns;
    const char* fieldRows;
};

class PropertyTableSchema : public testing::TestWithParam<SchemaRow> { };

TEST_P(PropertyTableSchema, SetFields)
{
    const SchemaRow& row = GetParam();
    TableFixture f;
    ASSERT_TRUE(f.table.setFields({ field(1, 1), field(1002, 3, "Colour"), field(5, 2), field(7, 1) }));
    f.addRecord("a", 10);
    f.addRecord("b", 20);
    // Only "a" gets a colour, so "b" keeps NULL, and the check below notices values that were lost
    // or moved to the other record while the table was changed.
    f.table.setValue(QVariant(QByteArray("a")), 1002, QVariant(QStringLiteral("red")));
    if (row.indexOnColumn)
        sqlite3(f.file, std::string("CREATE INDEX blocker ON items(") + row.indexOnColumn + ")");
    const auto before = f.table.fields();
    EXPECT_EQ(f.table.setFields(row.newFields), row.ok);
    EXPECT_EQ(f.columns(), row.columns);
    EXPECT_EQ(f.fieldRows(), row.fieldRows);
    // Field 1 is in each row's new list, so its values have to survive whether the change succeeds
    // or fails.
    EXPECT_EQ(sqlite3(f.file, "SELECT group_concat(_1) FROM items"), "10,20");
    // The row that drops field 1002 has no such column left, and the query would fail there.
    if (f.table.tableColumns().contains(QStringLiteral("_1002"))) {
        EXPECT_EQ(sqlite3(f.file, "SELECT group_concat(ifnull(_1002, '-')) FROM items"), "red,-");
    }
    EXPECT_EQ(sqlite3(f.file, "PRAGMA integrity_check"), "ok");
    if (!row.ok) {
        // After a failed change the object must still hold the old list, in step with the file,
        // which was compared above.
        EXPECT_EQ(f.table.fields(), before);
    }
    EXPECT_EQ(f.table.tableColumns().join(u',').toStdString(), row.columns);
    // A second object sees what the first stored.
    Tqn::PropertyTable again(*f.connection, QStringLiteral("items"), QStringLiteral("itemFields"));
    EXPECT_EQ(again.fields().size(), f.table.fields().size());
}

// The first row asks for id 1000 and gets 1003, the next after 1002. The second asks for 1004, but
// name and type match the stored 1002, so that column is kept with its values. The same name with
// type 1 instead of 3 makes a new column. After a drop, columnOrder runs from 1 again without a
// gap. In the last row fields 5 and 7 should both go; the index on _7 makes that fail, and _5 must
// still be there too, so the change is all or nothing.
INSTANTIATE_TEST_SUITE_P(Rows, PropertyTableSchema,
    testing::Values(
        SchemaRow { "AddNewUserFieldFilledWithEmptyValue",
            { field(1, 1), field(1002, 3, "Colour"), field(5, 2), field(7, 1), field(1000, 2, "Depth") }, nullptr, true,
            "id,_1,_1002,_5,_7,_1003", "1:-:1:1,1002:Colour:3:2,5:-:2:3,7:-:1:4,1003:Depth:2:5" },
        SchemaRow { "AdoptByNameAndType", { field(1, 1), field(1004, 3, "Colour"), field(5, 2), field(7, 1) }, nullptr,
            true, "id,_1,_1002,_5,_7", "1:-:1:1,1002:Colour:3:2,5:-:2:3,7:-:1:4" },
        SchemaRow { "SameNameOtherTypeIsNew",
            { field(1, 1), field(1002, 3, "Colour"), field(5, 2), field(7, 1), field(1000, 1, "Colour") }, nullptr,
            true, "id,_1,_1002,_5,_7,_1003", "1:-:1:1,1002:Colour:3:2,5:-:2:3,7:-:1:4,1003:Colour:1:5" },
        SchemaRow { "DropMiddleColumn", { field(1, 1), field(5, 2), field(7, 1) }, nullptr, true, "id,_1,_5,_7",
            "1:-:1:1,5:-:2:2,7:-:1:3" },
        SchemaRow { "DropLastColumn", { field(1, 1), field(1002, 3, "Colour"), field(5, 2) }, nullptr, true,
            "id,_1,_1002,_5", "1:-:1:1,1002:Colour:3:2,5:-:2:3" },
        SchemaRow { "FailureMidDropLeavesEverything", { field(1, 1), field(1002, 3, "Colour") }, "_7", false,
            "id,_1,_1002,_5,_7", "1:-:1:1,1002:Colour:3:2,5:-:2:3,7:-:1:4" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PropertyTable, RemoveColumnsNeverTouchesALeftoverTemp)
{
    TableFixture f;
    ASSERT_TRUE(f.table.setFields({ field(1, 1), field(5, 2) }));
    // Made directly in the file, so the property table has no part in it. Its single row must
    // outlive both the successful drop and the refused ones.
    sqlite3(f.file, "CREATE TABLE Temp (id BLOB, _1 INTEGER); INSERT INTO Temp VALUES ('saved', 1)");
    EXPECT_TRUE(f.table.removeColumns({ QStringLiteral("_5") }));
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) FROM Temp"), "1");
    EXPECT_FALSE(f.table.removeColumns({ QStringLiteral("_99") }));
    // The text starts with an existing column name but is refused as a whole. If its second
    // statement ran, the count below would find no table.
    EXPECT_FALSE(f.table.removeColumns({ QStringLiteral("_1; DROP TABLE Temp") }));
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) FROM Temp"), "1");
}

TEST(PropertyTable, StandardAndUnknownIdsAndFlagsKept)
{
    TableFixture f;
    ASSERT_TRUE(f.table.setFields({ field(1, 3), field(1005, 1, "Given") }));
    // A standard id such as 1 is stored as given. So is 1005 here, although no such field existed,
    // whereas the schema row above that asks for 1000 gets another id.
    EXPECT_EQ(f.fieldRows(), "1:-:3:1,1005:Given:1:2");
    // Stored type and editable flag never change through setFields.
    auto changed = field(1, 2);
    changed.isEditable = false;
    ASSERT_TRUE(f.table.setFields({ changed, field(1005, 1, "Given") }));
    EXPECT_EQ(sqlite3(f.file, "SELECT type || ':' || editable FROM itemFields WHERE columnId = 1"), "3:1");
}

TEST(PropertyTable, InsertDefaultsAndReturnedIds)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("auto.db");
    // The record table exists beforehand, with an integer key that SQLite hands out and a column
    // that is no field. The property table has to work with it as it is.
    sqlite3(file, "CREATE TABLE files (id INTEGER PRIMARY KEY AUTOINCREMENT, path TEXT)");
    auto c = Tqn::openSqliteDatabase(qpath(file));
    Tqn::PropertyTable texts(*c, QStringLiteral("files"), QStringLiteral("fileFields"));
    ASSERT_TRUE(texts.setFields({ field(3, 3) }));
    // A text field's empty value is NULL. With no other field and no values given, the insert
    // returns an invalid id.
    EXPECT_FALSE(texts.insertRecord({}).isValid());
    ASSERT_TRUE(texts.setFields({ field(3, 3), field(4, 1), field(6, 14) }));
    const QVariant id = texts.insertRecord({});
    // The first key is 1, so the insert that failed above used none up.
    EXPECT_EQ(id.toLongLong(), 1);
    // The stored empty values differ by type: NULL for text, INT32_MIN for an integer and
    // 0xFF000000, which is 4278190080, for a colour.
    EXPECT_EQ(sqlite3(file, "SELECT quote(_3) || ',' || _4 || ',' || _6 FROM files"), "NULL,-2147483648,4278190080");
    EXPECT_EQ(texts.insertRecord({ { QStringLiteral("path"), QVariant(QStringLiteral("/x")) } }).toLongLong(), 2);
    EXPECT_TRUE(texts.contains(QVariant(2)));
    EXPECT_TRUE(texts.record(QVariant(99)).empty());
    EXPECT_FALSE(texts.value(QVariant(99), 4).isValid());
    // An empty filter counts all records. A filter with a condition carries its values apart from
    // the text, one for the question mark.
    EXPECT_EQ(texts.countRecords({}), 2);
    EXPECT_EQ(texts.countRecords({ QStringLiteral("path = ?"), { QVariant(QStringLiteral("/x")) } }), 1);
}

struct KeyRow {
    const char* name;
    // Used as a column name next to a valid id in the insert, and alone in the update.
    const char* key;
};

class PropertyTableKeys : public testing::TestWithParam<KeyRow> { };

// Hash keys become column names: only columns the table has are accepted.
TEST_P(PropertyTableKeys, UnknownColumnsAreRefused)
{
    TableFixture f;
    ASSERT_TRUE(f.table.setFields({ field(1, 1) }));
    f.addRecord("a", 1);
    const QString key = QString::fromUtf8(GetParam().key);
    EXPECT_FALSE(
        f.table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("b")) }, { key, QVariant(1) } }).isValid());
    EXPECT_FALSE(f.table.updateRecord({ { key, QVariant(1) } }, QVariant(QByteArray("a"))));
    // One record whose _1 is still 1: the insert was refused as a whole rather than done without
    // the unknown key, and the update changed nothing.
    EXPECT_EQ(sqlite3(f.file, "SELECT count(*) || ':' || sum(_1) FROM items"), "1:1");
    EXPECT_EQ(f.columns(), "id,_1");
}

// The last two keys start with the real column _1, so a test on the beginning of the name would
// not do. Pasted into an update, "_1 = 5, id" would set _1 to 5, and the sum in the test would
// show it.
INSTANTIATE_TEST_SUITE_P(Rows, PropertyTableKeys,
    testing::Values(KeyRow { "UnknownName", "nosuch" }, KeyRow { "UnknownField", "_9" },
        KeyRow { "InjectedStatement", "_1) VALUES (1); DROP TABLE items; --" },
        KeyRow { "InjectedAssignment", "_1 = 5, id" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PropertyTable, UpdateValuesAndColumnValuesWithFilter)
{
    TableFixture f;
    ASSERT_TRUE(f.table.setFields({ field(1, 1), field(2, 3) }));
    f.addRecord("a", 1);
    f.addRecord("b", 2);
    EXPECT_TRUE(f.table.updateRecord(
        { { QStringLiteral("_2"), QVariant(QStringLiteral("two")) }, { QStringLiteral("_1"), QVariant(5) } },
        QVariant(QByteArray("b"))));
    // An id that matches no record gives false, although the column is valid.
    EXPECT_FALSE(f.table.updateRecord({ { QStringLiteral("_1"), QVariant(5) } }, QVariant(QByteArray("gone"))));
    // The values come in field order, without the id, whatever the order in which the update named
    // them.
    EXPECT_EQ(f.table.record(QVariant(QByteArray("b"))),
        (std::vector<QVariant> { QVariant(5), QVariant(QStringLiteral("two")) }));
    // The filter stays set on the table and limits columnValues. "b" now has 5 in _1 and passes,
    // "a" has 1 and does not.
    f.table.setFilter({ QStringLiteral("_1 > ?"), { QVariant(3) } });
    const auto values = f.table.columnValues(2);
    ASSERT_EQ(values.size(), 1u);
    // Each pair holds the value first and the id of its record second.
    EXPECT_EQ(values[0].first, QVariant(QStringLiteral("two")));
    EXPECT_EQ(values[0].second.toByteArray(), QByteArray("b"));
}

TEST(PropertyTable, MandatoryFieldsInDisplayOrderColoursIgnored)
{
    TableFixture f;
    ASSERT_TRUE(
        f.table.setFields({ field(6, 14, "", true), field(1, 1), field(2, 3, "", true), field(3, 1, "", true) }));
    f.table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("a")) },
        { QStringLiteral("_2"), QVariant(QStringLiteral("x")) }, { QStringLiteral("_3"), QVariant(4) } });
    int32_t offending = 0;
    // Colour field 6 is mandatory, comes first and was not given in this record, yet the check
    // passes: a colour's stored empty value is not counted as missing.
    EXPECT_TRUE(f.table.checkMandatoryFields(offending));
    f.table.insertRecord({ { QStringLiteral("id"), QVariant(QByteArray("b")) } });
    EXPECT_FALSE(f.table.checkMandatoryFields(offending));
    // Record "b" lacks both 2 and 3; the one that comes first in the field list is reported.
    EXPECT_EQ(offending, 2);
}

// A mandatory yes/no field has an answer only when it holds 0 or 1: the stored empty value,
// NULL and any other number a foreign file may hold are no answer. NULL is no value for a
// number field either.
struct MandatoryRow {
    int type;
    const char* stored; // SQL literal
    bool filled;
};

class PropertyTableMandatory : public testing::TestWithParam<MandatoryRow> { };

TEST_P(PropertyTableMandatory, EmptyValues)
{
    const MandatoryRow& row = GetParam();
    TableFixture f;
    ASSERT_TRUE(f.table.setFields({ field(1, 1), field(2, row.type, "", true) }));
    f.addRecord("a", 1);
    // Written directly to the file, so that values such as 2 get there without passing through the
    // table's own conversions.
    sqlite3(f.file, std::string("UPDATE items SET _2 = ") + row.stored);
    int32_t offending = 0;
    EXPECT_EQ(f.table.checkMandatoryFields(offending), row.filled);
    EXPECT_EQ(offending, row.filled ? 0 : 2);
}

// Zero counts as filled for both types, so the check cannot simply ask whether the stored value is
// true.
INSTANTIATE_TEST_SUITE_P(Rows, PropertyTableMandatory,
    testing::Values(MandatoryRow { Tqn::PropertyType::YesNo, "0", true },
        MandatoryRow { Tqn::PropertyType::YesNo, "1", true }, MandatoryRow { Tqn::PropertyType::YesNo, "-1", false },
        MandatoryRow { Tqn::PropertyType::YesNo, "NULL", false }, MandatoryRow { Tqn::PropertyType::YesNo, "2", false },
        MandatoryRow { Tqn::PropertyType::Integer, "0", true },
        MandatoryRow { Tqn::PropertyType::Integer, "NULL", false }));

// Another connection's change is seen by the next look-up of a record whose statement is
// cached; a changed field list makes a new one.
TEST(PropertyTable, RecordSeesOtherConnectionsAndNewFields)
{
    TableFixture f;
    ASSERT_TRUE(f.table.setFields({ field(1, 1), field(2, 3) }));
    f.addRecord("a", 1);
    const QVariant a(QByteArray("a"));
    const std::vector<QVariant> before = f.table.record(a);
    ASSERT_EQ(before.size(), 2u);
    EXPECT_EQ(before[0], QVariant(1));
    EXPECT_TRUE(before[1].isNull());
    sqlite3(f.file, "UPDATE items SET _1 = 7, _2 = 'seven'");
    EXPECT_EQ(f.table.record(a), (std::vector<QVariant> { QVariant(7), QVariant(QStringLiteral("seven")) }));
    // The test asks only that this number differs after a changed field list, not that it grows.
    const uint64_t generation = f.table.layoutGeneration();
    ASSERT_TRUE(f.table.setFields({ field(2, 3), field(3, 1) }));
    EXPECT_NE(f.table.layoutGeneration(), generation);
    EXPECT_EQ(f.table.record(a).size(), 2u);
    // Two fields are stored before and after, so the size alone would not reveal an outdated
    // statement. The first value does: it was 7 from _1 and is now the text from _2.
    EXPECT_EQ(f.table.record(a)[0], QVariant(QStringLiteral("seven")));
    EXPECT_TRUE(f.table.record(QVariant(QByteArray("none"))).empty());
}

} // namespace property_table_test
} // namespace
