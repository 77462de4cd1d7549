/*
 * Takes library files from opening to drawing: reading items, refusing unsuitable versions and
 * filters, rendering and measuring stored shapes, and swapping the library that the process
 * shares. Files are made in a temporary folder, either as SQL text run by the sqlite3 program or
 * through PropertyTable, and the writer is finished before Library opens the result. Rendering,
 * measuring and captions are static calls that need no open library. The tests of the shared
 * library depend on process-wide state, namely a setting, the source of the settings folder and
 * the active library, so their fixture resets all three around each test.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QPointF>
#include <QtCore/QSettings>
#include <QtCore/QStringList>

#include "base/text/ValueFormatter.h"
#include "library/Library.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/DatabaseInfoTable.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"

namespace {
namespace library_test {

using namespace Tqn;

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// Runs the statements in a separate sqlite3 process, so files are made and inspected without the
// Library code. A failing exit code is recorded with EXPECT, which lets the test go on with
// whatever output there was.
std::string sqlite(const std::filesystem::path& file, const std::string& statements)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "sqlite3", file.string() }, statements);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return r.output;
}

// Binary mode keeps line-end translation out of the comparison, so two results are equal only if
// the bytes read are equal.
std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Ids differ only in their number and share one fixed library part, so equal numbers give equal
// ids wherever a test writes or looks up an item.
LibraryId itemId(int32_t n)
{
    LibraryId id;
    id.library.fill(0xA5);
    id.item = n;
    return id;
}

// Spells the id as an SQL blob literal. SQLite never treats text as equal to a blob, so an id
// written as a plain string would not be found by a look-up with bytes.
std::string hexId(int32_t n)
{
    return "X'" + itemId(n).toByteArray().toHex().toStdString() + "'";
}

// The tables of a library as the workshop keeps them, made with the sqlite3 program.
std::string workshopSchema(int version, int minVersion)
{
    std::string sql = "CREATE TABLE metaData (key TEXT NOT NULL PRIMARY KEY, value BLOB);"
                      "INSERT INTO metaData VALUES ('version', '"
        + std::to_string(version) + "'), ('minVersion', '" + std::to_string(minVersion)
        + "'), ('currency', 'CHF');"
          "CREATE TABLE images (id INTEGER PRIMARY KEY AUTOINCREMENT, remove INTEGER, originalFileName TEXT, "
          "imageData BLOB);";
    // Each item table gets a companion that describes its columns: column _53 of the item table
    // belongs to the row with columnId 53.
    for (const char* t : { "materials", "cutouts", "profiles", "miscellaneous" }) {
        sql += "CREATE TABLE " + std::string(t) + " (id BLOB NOT NULL PRIMARY KEY, _1 TEXT, _53 TEXT, _101 REAL);";
        std::string fieldTable = std::string(t);
        // The companion's name drops the plural s, so "materials" gives "materialFields". The name
        // "miscellaneous" also ends in s and would become "miscellaneouFields", hence its own
        // case.
        fieldTable = fieldTable == "miscellaneous" ? "miscellaneousFields"
                                                   : fieldTable.substr(0, fieldTable.size() - 1) + "Fields";
        sql += "CREATE TABLE " + fieldTable
            + " (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER, mandatory INTEGER, "
              "editable INTEGER, visible INTEGER, columnOrder INTEGER);"
              "INSERT INTO "
            + fieldTable + " VALUES (1, NULL, 3, 1, 1, 1, 0), (53, NULL, 3, 0, 1, 1, 1), (101, NULL, 8, 0, 1, 1, 2);";
    }
    sql += "INSERT INTO materials VALUES (" + hexId(1) + ", 'Nero Assoluto', 'NA', 120.5);";
    // The second items' abbreviations cover the cases a reader must tell apart: filled, NULL,
    // empty, filled. The prices run from 1 to 4 so that a price filter can split the rows.
    sql += "INSERT INTO miscellaneous VALUES (" + hexId(1) + ", 'Sink', 'SK', 1), (" + hexId(2) + ", 'Tap', NULL, 2), ("
        + hexId(3) + ", 'Glue', '', 3), (" + hexId(4) + ", 'Drain', 'DR', 4);";
    return sql;
}

TEST(Library, WorkshopFileOfVersionFourOpensUnchanged)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Shop.tqnctlib");
    // Version 4 is above the 2 that a new file gets, but the minimum version of 2 still lets the
    // file be opened.
    sqlite(file, workshopSchema(4, 2));
    const std::string before = fileBytes(file);
    {
        Library library(q(file), QString(), FilterClause());
        EXPECT_EQ(library.libraryName(), QStringLiteral("Shop"));
        EXPECT_EQ(library.currency(), QStringLiteral("CHF"));
        const Material m = library.materialById(itemId(1));
        EXPECT_EQ(m.id, itemId(1));
        EXPECT_EQ(m.name, "Nero Assoluto");
        // Three columns were filled, but the name goes to m.name, which leaves 53 and 101 as
        // properties.
        ASSERT_EQ(m.properties.size(), 2u);
        EXPECT_EQ(m.properties[0].fieldId, 53);
        EXPECT_EQ(m.properties[0].value.text(), "NA");
        EXPECT_EQ(m.properties[1].fieldId, 101);
        EXPECT_DOUBLE_EQ(m.properties[1].value.toDecimal(), 120.5);
        EXPECT_EQ(library.materialRecord(itemId(9)).id, LibraryId()) << "no row, no item";
        EXPECT_EQ(library.abbreviations(),
            (std::vector<SketchAbbreviation> {
                { QStringLiteral("SK"), QStringLiteral("Sink") }, { QStringLiteral("DR"), QStringLiteral("Drain") } }))
            << "NULL and empty abbreviations are skipped";
    }
    // The block above has closed the library by now, so a write made while closing would show up
    // here too.
    EXPECT_EQ(fileBytes(file), before) << "nothing is written to a newer file";
    EXPECT_FALSE(std::filesystem::exists(dir.file("Images")));
}

TEST(Library, MinimumVersionAboveTwoIsRefused)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Newer.tqnctlib");
    // The same schema as in the test before, now asking for at least version 3. The refusal must
    // come as an exception from the constructor and leave the file's bytes alone.
    sqlite(file, workshopSchema(5, 3));
    const std::string before = fileBytes(file);
    try {
        Library library(q(file), QString(), FilterClause());
        // FAIL() records the failure and returns from the test; it throws nothing, so the handler
        // below sees only what the constructor threw.
        FAIL() << "opened";
    }
    catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Incompatible version.");
    }
    EXPECT_EQ(fileBytes(file), before);
}

TEST(Library, NewFileGetsVersionTwoOfTwo)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Fresh.tqnctlib");
    {
        Library library(q(file), QString(), FilterClause());
        for (LibraryTableKind kind : kLibraryTables)
            EXPECT_TRUE(library.table(kind).fields().empty());
        EXPECT_TRUE(library.abbreviations().empty()) << "no abbreviation field";
    }
    // Read after the library is closed, by the separate program, so this shows what really reached
    // the file. Sorting by key puts minVersion before version.
    EXPECT_EQ(sqlite(file, "SELECT key || '=' || value FROM metaData ORDER BY key;"), "minVersion=2\nversion=2\n");
}

// A library written through the property tables, as the workshop's library module writes.
void writeProfiles(const std::filesystem::path& file, int items)
{
    // The function returns void because the ASSERT macros need that. A failed one leaves only this
    // function, and the calling test carries on.
    std::unique_ptr<SqlConnection> c = openSqliteDatabase(q(file));
    DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
    info.writeVersions();
    PropertyTable profiles(*c, QStringLiteral("profiles"), QStringLiteral("profileFields"));
    namespace PT = PropertyType;
    // Codes below 1000 are passed without a name, since their captions come from the program; the
    // custom field has to bring its own.
    ASSERT_TRUE(profiles.setFields({ PropertyInfo { "", 1, PT::Text }, PropertyInfo { "", 52, PT::Data },
        PropertyInfo { "", 101, PT::Price }, PropertyInfo { "", 103, PT::Color }, PropertyInfo { "", 104, PT::Data },
        PropertyInfo { "Supplier", 1000, PT::Text } }));
    // A custom field gets its id from the table.
    QString supplier;
    // The 1000 asked for above is not relied on. The field is found again by its name, and its
    // actual id gives the column that the rows below must fill.
    for (const PropertyInfo& f : profiles.fields())
        if (f.name == "Supplier")
            supplier = PropertyTable::columnNameOfId(f.fieldId);
    ASSERT_FALSE(supplier.isEmpty());
    ProfileStyle style;
    style.lineWidth = 5;
    style.dashPattern = { 2.0, 1.0 };
    const QByteArray styleBytes = profileStyleToBytes(style);
    Sketch outline;
    const std::vector<Point2D> corners { { 0, 0 }, { 20, 0 }, { 20, 30 } };
    outline.addContour("cross-section", CompositeCurve2D::polyline(corners, false));
    const QByteArray shape = writeCurves(outline);
    // All rows are inserted inside one transaction, and its commit is checked at the end, after
    // the last insert.
    SqlTransaction transaction(*c);
    for (int i = 1; i <= items; ++i) {
        RecordValues values;
        values.insert(QStringLiteral("id"), itemId(i).toByteArray());
        values.insert(QStringLiteral("_1"), QStringLiteral("Profile %1").arg(i));
        values.insert(QStringLiteral("_52"), shape);
        // The price differs per item, which shows that the right row was read: item 2 gets 12.5 +
        // 2 = 14.5.
        values.insert(QStringLiteral("_101"), 12.5 + i);
        values.insert(QStringLiteral("_103"), variantToSqlValue(QColor(Qt::red), PT::Color));
        values.insert(QStringLiteral("_104"), styleBytes);
        values.insert(supplier, QStringLiteral("Stone & Co"));
        ASSERT_TRUE(profiles.insertRecord(values).isValid());
    }
    ASSERT_TRUE(transaction.commit());
}

TEST(Library, ProfileRecordWithColourStyleAndShape)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Profiles.tqnctlib");
    writeProfiles(file, 3);
    Library library(q(file), QString(), FilterClause());
    EXPECT_EQ(library.styleFieldId(), 104);
    QColor colour;
    ProfileStyle style;
    // One look-up delivers in three ways: name, curves and remaining properties in the returned
    // record, colour and style through the two pointers. Both pointers may be left out, as the
    // later calls do.
    const Profile p = library.itemRecord(itemId(2), &colour, &style);
    EXPECT_EQ(p.id, itemId(2));
    EXPECT_EQ(p.name, "Profile 2");
    EXPECT_EQ(colour, QColor(Qt::red));
    EXPECT_EQ(style.lineWidth, 5);
    ASSERT_EQ(style.dashPattern.size(), 2u);
    ASSERT_EQ(p.curves.size(), 1u);
    // Six fields were written. The name, shape, colour and style have places of their own, so the
    // price and the supplier are what is left in the list.
    ASSERT_EQ(p.properties.size(), 2u) << "shape, colour and style belong to the item";
    EXPECT_EQ(p.properties[0].fieldId, 101);
    EXPECT_DOUBLE_EQ(p.properties[0].value.toDecimal(), 14.5);
    // Only the range is checked, because the table chose the number itself.
    EXPECT_GE(p.properties[1].fieldId, 1000);
    EXPECT_EQ(p.properties[1].name, "Supplier");
    EXPECT_EQ(p.properties[1].value.text(), "Stone & Co");

    // Another program changes the cross-section: the next look-up reads the new one.
    {
        Sketch two;
        const std::vector<Point2D> a { { 0, 0 }, { 5, 0 } };
        const std::vector<Point2D> b { { 0, 5 }, { 5, 5 } };
        two.addContour("upper", CompositeCurve2D::polyline(a, false));
        two.addContour("lower", CompositeCurve2D::polyline(b, false));
        // This is a second connection to the same file while the library above stays open. It ends
        // with the block, before the library reads again.
        std::unique_ptr<SqlConnection> other = openSqliteDatabase(q(file));
        PropertyTable profiles(*other, QStringLiteral("profiles"), QStringLiteral("profileFields"));
        ASSERT_TRUE(profiles.setValue(itemId(2).toByteArray(), 52, writeCurves(two)));
    }
    // A cross-section kept from the first look-up would still give one curve here. Item 1 still
    // has its single curve, so the change reached only the row it was meant for.
    EXPECT_EQ(library.itemRecord(itemId(2)).curves.size(), 2u);
    EXPECT_EQ(library.itemRecord(itemId(1)).curves.size(), 1u);

    // Green is neither the stored red nor a default QColor, so a write of either would be noticed.
    QColor untouched(Qt::green);
    EXPECT_EQ(library.itemRecord(itemId(7), &untouched).id, LibraryId());
    EXPECT_EQ(untouched, QColor(Qt::green)) << "no row leaves the outputs alone";
}

TEST(Library, CutoutContoursAndMaterialPictures)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Cutouts.tqnctlib");
    {
        // The connection lives only in this block, so the writer is gone before the library opens
        // the file.
        std::unique_ptr<SqlConnection> c = openSqliteDatabase(q(file));
        DatabaseInfoTable info(*c, QStringLiteral("metaData"), 2, 2);
        info.writeVersions();
        namespace PT = PropertyType;
        PropertyTable cutouts(*c, QStringLiteral("cutouts"), QStringLiteral("cutoutFields"));
        ASSERT_TRUE(cutouts.setFields({ PropertyInfo { "", 1, PT::Text }, PropertyInfo { "", 51, PT::Image },
            PropertyInfo { "", 52, PT::Data }, PropertyInfo { "", 101, PT::Price } }));
        std::vector<SketchContour> hole;
        const std::vector<Point2D> corners { { 0, 0 }, { 500, 0 }, { 500, 400 }, { 0, 400 } };
        hole.emplace_back("sink", CompositeCurve2D::polyline(corners, true), nullptr);
        RecordValues values;
        values.insert(QStringLiteral("id"), itemId(5).toByteArray());
        values.insert(QStringLiteral("_1"), QStringLiteral("Undermount"));
        // A record holds just the number of its picture. The cutout uses 7 and the material 9, so
        // each can be traced to its table later.
        values.insert(QStringLiteral("_51"), 7);
        values.insert(QStringLiteral("_52"), writeContours(hole));
        values.insert(QStringLiteral("_101"), 80.0);
        ASSERT_TRUE(cutouts.insertRecord(values).isValid());
        PropertyTable materials(*c, QStringLiteral("materials"), QStringLiteral("materialFields"));
        ASSERT_TRUE(materials.setFields({ PropertyInfo { "", 1, PT::Text }, PropertyInfo { "", 51, PT::Image } }));
        RecordValues granite;
        granite.insert(QStringLiteral("id"), itemId(6).toByteArray());
        granite.insert(QStringLiteral("_1"), QStringLiteral("Granite"));
        granite.insert(QStringLiteral("_51"), 9);
        ASSERT_TRUE(materials.insertRecord(granite).isValid());
    }
    Library library(q(file), QString(), FilterClause());
    std::vector<SketchContour> contours;
    // The look-up needs only the id filled in; the name and the properties come back in the
    // returned copy, the contours through the pointer.
    CutoutInfo asked;
    asked.id = itemId(5);
    const CutoutInfo cutout = library.cutoutRecord(asked, &contours);
    EXPECT_EQ(cutout.name, "Undermount");
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].name(), "sink");
    ASSERT_EQ(cutout.properties.size(), 1u) << "picture and shape belong to the item";
    EXPECT_EQ(cutout.properties[0].fieldId, 101);
    EXPECT_EQ(library.cutoutItem(itemId(5)).name, "Undermount") << "without contours";
    const Material m = library.materialById(itemId(6));
    EXPECT_EQ(m.name, "Granite");
    EXPECT_EQ(m.imageId, 9);
    EXPECT_TRUE(m.properties.empty());
    // One number comes from each table, so the set is gathered across tables. It is taken from the
    // records: this test stores no picture under either number.
    EXPECT_EQ(library.usedImageIds(), (std::set<int32_t> { 7, 9 }));
}

TEST(Library, ShapesDrawIntoImages)
{
    Sketch outline;
    const std::vector<Point2D> corners { { 0, 0 }, { 40, 0 }, { 40, 10 } };
    outline.addContour("cross-section", CompositeCurve2D::polyline(corners, false));
    const QImage image
        = Library::renderShape(LibraryTableKind::Profiles, writeCurves(outline), QSize(64, 64), 0xFFFF0000u, 2.0);
    ASSERT_FALSE(image.isNull());
    int red = 0;
    // Counts only pixels that are both clearly red and clearly opaque, so the faint pixels along a
    // smoothed edge do not help to reach the limit.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += qRed(image.pixel(x, y)) > 128 && qAlpha(image.pixel(x, y)) > 128;
    EXPECT_GT(red, 40) << "the two edges, fitted to the width";

    std::vector<SketchContour> contours;
    contours.emplace_back("hole", CompositeCurve2D::polyline(corners, true), nullptr);
    EXPECT_FALSE(Library::renderShape(LibraryTableKind::Cutouts, writeContours(contours), QSize(32, 32)).isNull());
    // A null image is the answer to each of three cases: bytes that cannot be read, a table that
    // has no shapes even though the bytes are good, and no bytes at all.
    EXPECT_TRUE(Library::renderShape(LibraryTableKind::Profiles, QByteArray("<nonsense"), QSize(32, 32)).isNull());
    EXPECT_TRUE(Library::renderShape(LibraryTableKind::Materials, writeCurves(outline), QSize(32, 32)).isNull());
    EXPECT_TRUE(Library::renderShape(LibraryTableKind::Profiles, QByteArray(), QSize(32, 32)).isNull());
}

// The box of a cutout's or a profile's shape, in the millimetres its bytes hold: what the
// chooser shows as its size. Other tables and bytes of no shape have none.
TEST(Library, ShapesKnowTheirBox)
{
    // The rectangle lies away from the origin on purpose of the check: its width is 610 - 10 = 600
    // and its height 520 - 20 = 500, whereas measuring from the origin would give 610 by 520.
    const std::vector<Point2D> hob { { 10, 20 }, { 610, 20 }, { 610, 520 }, { 10, 520 } };
    std::vector<SketchContour> contours;
    contours.emplace_back("hob", CompositeCurve2D::polyline(hob, true), nullptr);
    const std::optional<BoundingBox2D> box = Library::shapeBox(LibraryTableKind::Cutouts, writeContours(contours));
    ASSERT_TRUE(box);
    EXPECT_DOUBLE_EQ(box->width(), 600.0);
    EXPECT_DOUBLE_EQ(box->height(), 500.0);
    Sketch outline;
    // The curve is open and has only two edges, yet its box is that of all three corners, 40 by
    // 10.
    const std::vector<Point2D> corners { { 0, 0 }, { 40, 0 }, { 40, 10 } };
    outline.addContour("cross-section", CompositeCurve2D::polyline(corners, false));
    const std::optional<BoundingBox2D> section = Library::shapeBox(LibraryTableKind::Profiles, writeCurves(outline));
    ASSERT_TRUE(section);
    EXPECT_DOUBLE_EQ(section->width(), 40.0);
    EXPECT_DOUBLE_EQ(section->height(), 10.0);
    // These contours gave a box as a cutout, so here the table alone decides. The result is an
    // empty optional, not a box of size zero.
    EXPECT_FALSE(Library::shapeBox(LibraryTableKind::Materials, writeContours(contours)));
    EXPECT_FALSE(Library::shapeBox(LibraryTableKind::Cutouts, QByteArray("<nonsense")));
    EXPECT_FALSE(Library::shapeBox(LibraryTableKind::Cutouts, QByteArray()));
}

TEST(Library, CaptionsByTable)
{
    // The caption depends on the code and, for some codes, on the table: 101 is "Price" for
    // cutouts, while 104 is "Automatically add" for miscellaneous items and holds the line style
    // in profiles. The name passed last is used for a code that has no caption of its own, such as
    // 1003.
    EXPECT_EQ(Library::caption(LibraryTableKind::Materials, 1, QString()), QStringLiteral("Name"));
    EXPECT_EQ(Library::caption(LibraryTableKind::Miscellaneous, 53, QString()), QStringLiteral("Abbreviation"));
    EXPECT_EQ(Library::caption(LibraryTableKind::Materials, 102, QString()), QStringLiteral("Area price"));
    EXPECT_EQ(Library::caption(LibraryTableKind::Cutouts, 101, QString()), QStringLiteral("Price"));
    EXPECT_EQ(Library::caption(LibraryTableKind::Profiles, 105, QString()), QStringLiteral("Cutting operation"));
    EXPECT_EQ(Library::caption(LibraryTableKind::Miscellaneous, 104, QString()), QStringLiteral("Automatically add"));
    EXPECT_EQ(Library::caption(LibraryTableKind::Materials, 52, QString()), QStringLiteral("Shape"));
    EXPECT_EQ(Library::caption(LibraryTableKind::Cutouts, 1003, QStringLiteral("Depth")), QStringLiteral("Depth"));
}

// --- Filters ------------------------------------------------------------------------------------

QByteArray clauseBytesWith(const QString& text, const QVariant& value)
{
    // Lays out a clause by hand: the text, a 32-bit count of one, then the value. A QVariant is
    // streamed together with its type, so a test can hand over a value of a type that a filter
    // must not carry.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream out(&buffer);
    out << text << quint32(1) << value;
    return bytes;
}

TEST(Library, FilterReachesAllFourTables)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Shop.tqnctlib");
    sqlite(file, workshopSchema(4, 2));
    // Of the miscellaneous prices 1, 2, 3 and 4 the last two exceed 2.5, which leaves Glue and
    // Drain. The one material costs 120.5 and stays.
    const FilterClause clause { QStringLiteral("_101 > ?"), { QVariant(2.5) } };
    Library library(q(file), QString(), clause);
    for (LibraryTableKind kind : kLibraryTables)
        EXPECT_EQ(library.table(kind).filter(), clause) << static_cast<int>(kind);
    const auto misc = library.table(LibraryTableKind::Miscellaneous).columnValues(1);
    ASSERT_EQ(misc.size(), 2u);
    EXPECT_EQ(misc[0].first.toString(), QStringLiteral("Glue"));
    EXPECT_EQ(misc[1].first.toString(), QStringLiteral("Drain"));
    EXPECT_EQ(library.table(LibraryTableKind::Materials).columnValues(1).size(), 1u);

    // A value without a condition counts as no filter at all, so all four miscellaneous rows come
    // back instead of the open failing over an unused value.
    Library unfiltered(q(file), QString(), FilterClause { QString(), { QVariant(1) } });
    for (LibraryTableKind kind : kLibraryTables)
        EXPECT_TRUE(unfiltered.table(kind).filter().isEmpty());
    EXPECT_EQ(unfiltered.table(LibraryTableKind::Miscellaneous).columnValues(1).size(), 4u);
}

struct ClauseRow {
    const char* name;
    const char* clause;
};

class RefusedClauses : public testing::TestWithParam<ClauseRow> { };

TEST_P(RefusedClauses, ReadsOnlyTheLibrary)
{
    TqnTest::TempDir dir;
    const auto file = dir.file("Shop.tqnctlib");
    // The extra table really exists and holds a row, so a clause that reads it cannot be refused
    // merely because the name is unknown.
    sqlite(file, workshopSchema(4, 2) + "CREATE TABLE secrets (v TEXT); INSERT INTO secrets VALUES ('pw');");
    try {
        Library library(q(file), QString(), FilterClause { QString::fromUtf8(GetParam().clause), {} });
        FAIL() << "taken";
    }
    catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid filter.");
    }
    // Both tables still have their single row, which shows that the clause was turned down before
    // any statement in it could change the file.
    EXPECT_EQ(sqlite(file, "SELECT count(*) FROM materials; SELECT count(*) FROM secrets;"), "1\n1\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.db")));
}

// Some rows end the condition and append a second statement; the others stay within one expression
// but reach for another table, the schema or a loadable extension. In CommentedTail the comment
// stops at the newline, so the DROP after it is live SQL and not part of the comment.
INSTANTIATE_TEST_SUITE_P(Rows, RefusedClauses,
    testing::Values(ClauseRow { "SecondStatementWrites", "1; DELETE FROM materials" },
        ClauseRow { "SecondStatementAttaches", "1; ATTACH DATABASE 'other.db' AS other" },
        ClauseRow { "ReadsAnotherTable", "_1 IN (SELECT v FROM secrets)" },
        ClauseRow { "ReadsTheSchema", "_1 IN (SELECT sql FROM sqlite_master)" },
        ClauseRow { "PragmaFunction", "_1 IN (SELECT name FROM pragma_table_info('materials'))" },
        ClauseRow { "LoadsAnExtension", "load_extension('/tmp/x.so') IS NULL" },
        ClauseRow { "CommentedTail", "1 -- \n; DROP TABLE materials" }),
    [](const auto& row) { return std::string(row.param.name); });

// --- The process's library ------------------------------------------------------------------------

class ActiveLibrary : public testing::Test {
protected:
    void SetUp() override
    {
        // The setting and the active library outlive a test, so both are cleared before the folder
        // source is set. Replacing with an empty path leaves no active library at all.
        QSettings().remove(QStringLiteral("ActiveLibrary"));
        Library::replaceActiveLibrary(QString(), QString(), FilterClause());
        Library::setSettingsFolderSource([this] { return q(m_dir.path()); });
        std::filesystem::create_directories(libs());
    }
    void TearDown() override
    {
        Library::replaceActiveLibrary(QString(), QString(), FilterClause());
        // The source set in SetUp captures this fixture, so it must be removed before the fixture
        // and its folder are destroyed; a later call would use a dangling pointer.
        Library::setSettingsFolderSource({});
        QSettings().remove(QStringLiteral("ActiveLibrary"));
    }
    // The subfolder of the settings folder in which openActiveLibrary() finds its files. It does
    // not exist until SetUp has created it.
    std::filesystem::path libs() const { return m_dir.path() / "libs"; }

    TqnTest::TempDir m_dir;
};

TEST_F(ActiveLibrary, FirstDefaultLibraryByNameWithoutCase)
{
    // Two of the three names qualify as a default. Ignoring case, alpha comes before Zeta; in
    // plain byte order the capital Z would come first and the wrong file would open. The chosen
    // file also shows that the ending is matched in capitals.
    sqlite(libs() / "DravikZeta.tqnctlib", workshopSchema(4, 2));
    sqlite(libs() / "Dravikalpha.TQNCTLIB", workshopSchema(4, 2));
    sqlite(libs() / "Other.tqnctlib", workshopSchema(4, 2));
    std::shared_ptr<Library> library = Library::openActiveLibrary();
    ASSERT_TRUE(library);
    EXPECT_EQ(library->libraryName(), QStringLiteral("Dravikalpha"));
    EXPECT_EQ(Library::openActiveLibrary(), library) << "opened once";
}

TEST_F(ActiveLibrary, NamedFileMissingGivesMemoryWithoutSearching)
{
    // This file would be picked if nothing were named. The setting names another one, and the
    // empty memory library shows that no substitute was searched for.
    sqlite(libs() / "Dravik.tqnctlib", workshopSchema(4, 2));
    QSettings().setValue(QStringLiteral("ActiveLibrary"), QStringLiteral("Gone"));
    std::shared_ptr<Library> library = Library::openActiveLibrary();
    ASSERT_TRUE(library);
    EXPECT_EQ(library->databasePath(), QStringLiteral(":memory:"));
    // A library in memory has no name to show.
    EXPECT_EQ(library->name(), QString());
    for (LibraryTableKind kind : kLibraryTables)
        EXPECT_TRUE(library->table(kind).columnValues(1).empty());
}

TEST_F(ActiveLibrary, IncompatibleNamedFileGivesMemory)
{
    // Opening such a file directly throws, as tested above. Through openActiveLibrary() the caller
    // gets an empty library in memory instead and sees no exception.
    sqlite(libs() / "Shop.tqnctlib", workshopSchema(5, 3));
    QSettings().setValue(QStringLiteral("ActiveLibrary"), QStringLiteral("Shop"));
    std::shared_ptr<Library> library = Library::openActiveLibrary();
    ASSERT_TRUE(library);
    EXPECT_EQ(library->databasePath(), QStringLiteral(":memory:"));
}

TEST_F(ActiveLibrary, HoldersOutliveAReplacement)
{
    sqlite(libs() / "Shop.tqnctlib", workshopSchema(4, 2));
    QSettings().setValue(QStringLiteral("ActiveLibrary"), QStringLiteral("Shop"));
    // This shared pointer is what keeps the first library alive once the process has moved on to
    // another; code that holds one can finish its reading.
    std::shared_ptr<Library> held = Library::openActiveLibrary();
    ASSERT_TRUE(held);
    const auto other = m_dir.file("Handed.tqnctlib");
    sqlite(other, workshopSchema(4, 2));
    // Empty bytes stand for no filter and are accepted.
    ASSERT_TRUE(Library::replaceWithHandedOver(q(other), {}));
    EXPECT_NE(Library::activeLibrary(), held);
    EXPECT_EQ(Library::activeLibrary()->libraryName(), QStringLiteral("Handed"));
    EXPECT_EQ(held->materialById(itemId(1)).name, "Nero Assoluto") << "the old one still reads";
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("Images"))) << "nothing is made beside a handed-over file";
}

TEST_F(ActiveLibrary, HandOverTakesOnlyALibraryFileAndAPlainFilter)
{
    const auto good = m_dir.file("Handed.tqnctlib");
    sqlite(good, workshopSchema(4, 2));
    // Has the same content as the good file, so only the ending of its name can be the reason for
    // the refusal.
    const auto other = m_dir.file("Handed.db");
    sqlite(other, workshopSchema(4, 2));
    std::filesystem::create_directories(m_dir.file("Folder.tqnctlib"));
    // The link points to the good file and has the right ending, yet it is refused for being a
    // link.
    std::filesystem::create_symlink(good, m_dir.file("Link.tqnctlib"));

    // This clause is accepted further down together with the good file, so the four refusals that
    // follow are due to the path.
    const QByteArray plain = FilterClause { QStringLiteral("cat_1 = 1"), {} }.toBytes();
    EXPECT_FALSE(Library::replaceWithHandedOver(q(other), plain));
    EXPECT_FALSE(Library::replaceWithHandedOver(q(m_dir.file("Folder.tqnctlib")), plain));
    EXPECT_FALSE(Library::replaceWithHandedOver(q(m_dir.file("Link.tqnctlib")), plain));
    EXPECT_FALSE(Library::replaceWithHandedOver(q(m_dir.file("Missing.tqnctlib")), plain));
    // A refused hand-over puts nothing in place: there was no active library before, and there is
    // none now.
    EXPECT_FALSE(Library::activeLibrary());
    EXPECT_FALSE(Library::replaceWithHandedOver(q(good), clauseBytesWith(QStringLiteral("_1 = ?"), QPointF(1, 2))))
        << "a value of no plain type";
    EXPECT_FALSE(
        Library::replaceWithHandedOver(q(good), clauseBytesWith(QStringLiteral("1; DELETE FROM materials"), 1)));
    EXPECT_FALSE(Library::activeLibrary());

    // The tables of this file have no column cat_1, so taking the clause does not depend on the
    // column being there. Only a query would need it.
    ASSERT_TRUE(Library::replaceWithHandedOver(q(good), plain));
    const FilterClause expected { QStringLiteral("cat_1 = 1"), {} };
    for (LibraryTableKind kind : kLibraryTables)
        EXPECT_EQ(Library::activeLibrary()->table(kind).filter(), expected);
    EXPECT_EQ(sqlite(good, "SELECT count(*) FROM materials;"), "1\n");
}

struct HandedOverRow {
    const char* name;
    const char* text;
    bool withValue;
    bool kept;
};

class HandedOverFilter : public ::testing::TestWithParam<HandedOverRow> { };

// The text runs after WHERE in the field application: only the workshop's catalog conditions.
TEST_P(HandedOverFilter, OnlyCatalogConditionsAreTaken)
{
    const HandedOverRow& row = GetParam();
    const QString text = QString::fromUtf8(row.text);
    // The two ways of making the bytes differ in the value: clauseBytesWith() adds one, toBytes()
    // is given none. That lets a row test the same text with and without a value.
    const QByteArray bytes = row.withValue ? clauseBytesWith(text, QVariant(1)) : FilterClause { text, {} }.toBytes();
    // The message handler is a plain function pointer, so its lambda cannot capture anything; a
    // static list is how it reaches the messages. The list survives from row to row and is
    // therefore cleared first.
    static QStringList messages;
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { messages << message; });
    const std::optional<FilterClause> filter = Library::handedOverFilter(bytes);
    // The old handler goes back before the first check, because a failed ASSERT returns at once
    // and would leave this one installed for later tests.
    qInstallMessageHandler(previous);
    if (row.kept) {
        ASSERT_TRUE(filter);
        EXPECT_EQ(filter->text, text);
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    }
    else {
        EXPECT_FALSE(filter);
        // A refusal must leave exactly one message, while an accepted filter leaves none.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QStringLiteral("refused"))) << messages[0].toStdString();
    }
}

// The accepted texts are empty or join conditions of the form "cat_3 = 1" or "_104 = 1" with a
// capital OR, optionally in one pair of parentheses, and carry no value. The refused ones each
// break this somewhere: a lower-case or, an id of 0, a comparison with 0, an unclosed parenthesis.
// If the program wraps the text in parentheses, "1=1) OR (1=1" would close them early and hold for
// every row.
INSTANTIATE_TEST_SUITE_P(Rows, HandedOverFilter,
    ::testing::Values(HandedOverRow { "oneCatalog", "cat_1 = 1", false, true },
        HandedOverRow { "activeCatalogs", "cat_3 = 1 OR cat_5 = 1", false, true },
        HandedOverRow { "automaticItems", "_104 = 1", false, true },
        HandedOverRow { "inParentheses", "(cat_3 = 1 OR _104 = 1)", false, true },
        HandedOverRow { "none", "", false, true }, HandedOverRow { "valueWithoutCondition", "", true, false },
        HandedOverRow { "breaksOutOfParentheses", "1=1) OR (1=1", false, false },
        HandedOverRow { "secondStatement", "_1 = 1; DROP TABLE materials", false, false },
        HandedOverRow { "alwaysTrue", "cat_1 = 1 OR 1 = 1", false, false },
        HandedOverRow { "comparison", "_101 > ?", true, false },
        HandedOverRow { "catalogWithAValue", "cat_1 = 1", true, false },
        HandedOverRow { "otherValue", "cat_1 = 0", false, false },
        HandedOverRow { "lowerCaseOr", "cat_1 = 1 or cat_2 = 1", false, false },
        HandedOverRow { "subquery", "cat_1 = (SELECT 1)", false, false },
        HandedOverRow { "trailingComment", "cat_1 = 1 --", false, false },
        HandedOverRow { "zeroId", "cat_0 = 1", false, false },
        HandedOverRow { "lonelyParenthesis", "(cat_1 = 1", false, false }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace library_test
} // namespace
