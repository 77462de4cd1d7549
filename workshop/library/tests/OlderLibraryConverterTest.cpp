// The older library converter over fixtures made by an SQL script: items per thickness row,
// the version's colours, numbering, pictures, the drawings turned into shapes (gaps, tiny
// arcs, the cutouts' origin) and the refusals of damaged files, which never change.

#include "LibraryTestSupport.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "base/persistence/Document.h"
#include "measurement/DrawingRecord.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/SketchContour.h"
#include "workshop/library/OlderLibraryConverter.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtGui/QImage>

#include <cmath>
#include <limits>

namespace {
namespace older_library_converter_test {

using namespace LibraryModule;
using LibraryTest::qpath;
using LibraryTest::sqlite3;

// Takes ownership of the raw elements: each is wrapped in a unique_ptr as it is appended, so a
// caller may write new inside the braces and must not delete it afterwards. The order of the list
// is the order of drawing. The contour comes back as a raw pointer, which the tests hand straight
// to addCutoutContour or addExtraContour.
Ulv::Contour* contourOf(std::initializer_list<Ulv::Elem*> elems)
{
    auto* c = new Ulv::Contour();
    for (Ulv::Elem* e : elems)
        c->elements().append(std::unique_ptr<Ulv::Elem>(e));
    return c;
}

Ulv::Elem* line(double x0, double y0, double x1, double y1)
{
    return new Ulv::Elem_Line(Ulv::Vec3(x0, y0, 0), Ulv::Vec3(x1, y1, 0));
}

// Gives the stored form of a drawing as hex digits, so that a test can paste it into an SQL blob
// literal, X'...'. A failed save is reported here with its error and yields an empty string.
std::string hexOf(const ZUviDb::DbDrawing& drawing)
{
    ZUviDb::DrawingTypeDef types;
    std::string error;
    const std::optional<QByteArray> bytes = Ulv::saveMainBytes(types, drawing, &error);
    // EXPECT and not ASSERT, since an ASSERT can only stand in a function that returns void.
    EXPECT_TRUE(bytes) << error;
    return bytes ? bytes->toHex().toStdString() : std::string();
}

std::string pngHex()
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toHex().toStdString();
}

// A file that cannot be opened gives an empty digest, so two digests of a missing file compare
// equal.
QByteArray digest(const std::filesystem::path& p)
{
    QFile f(qpath(p));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Each test gets a fresh older library from the script, may damage or change it with SQL, converts
// it and reads the result through the sqlite3 helper.
class Converter : public ::testing::Test {
protected:
    void SetUp() override
    {
        Tqn::ValueFormatter::setCurrent(Tqn::ValueFormatter(0, 0, "EUR"));
        LibraryTest::runScript(old, "older_library.sql");
    }
    // The default answer is an engaged optional holding an empty id, which means "no profile";
    // std::nullopt means that the question was closed without an answer. The callback counts how
    // often it was asked and keeps the thickness field it was given. The digests taken before and
    // after the call prove for every test that goes through here, refusals included, that the old
    // file kept its bytes.
    QString convert(std::optional<Tqn::LibraryId> answer = Tqn::LibraryId())
    {
        const QByteArray before = digest(old);
        const QString result
            = convertOlderLibrary(qpath(old), qpath(converted), [&](LibraryDatabase&, int32_t thickness) {
                  ++asked;
                  thicknessField = thickness;
                  return answer;
              });
        EXPECT_EQ(digest(old), before) << "the old file changed";
        return result;
    }
    std::string query(const std::string& sql) { return sqlite3(converted, sql); }
    // The new table's columns of the custom fields, by name.
    std::string column(ItemTable kind, const char* name)
    {
        // The ids of the custom fields are assigned in the new library, so the tests look a column
        // up by its field name. An unknown name gives "none", which is no column, so the query
        // built with it cannot match the expected text.
        LibraryDatabase db(qpath(converted), 0);
        for (const Tqn::PropertyInfo& f : db.table(kind).fields()) {
            if (f.name == name)
                return Tqn::PropertyTable::columnNameOfId(f.fieldId).toStdString();
        }
        return "none";
    }
    QByteArray shapeOf(const std::string& table, const std::string& condition)
    {
        // The condition must pick one row: fromHex skips characters that are not hex digits, so
        // several rows would run together into one blob. A NULL shape has an empty hex text and
        // gives an empty array.
        return QByteArray::fromHex(
            QByteArray::fromStdString(query("SELECT hex(_52) FROM " + table + " WHERE " + condition)));
    }

    // Declared before the two paths because their initialisers call it, and members are
    // initialised in the order of declaration.
    TqnTest::TempDir dir;
    std::filesystem::path old = dir.file("old.ctpdb");
    std::filesystem::path converted = dir.file("converted.tqnctlib");
    int asked = 0;
    int32_t thicknessField = 0;
};

TEST_F(Converter, OneItemPerThicknessRowNumberedPerTable)
{
    ASSERT_EQ(convert(), QString());
    // One question covers the whole conversion; it is not repeated for each cutout.
    EXPECT_EQ(asked, 1);
    const std::string thickness = column(ItemTable::Profiles, "Thickness");
    const std::string article = column(ItemTable::Profiles, "Article Code");
    const std::string group = column(ItemTable::Profiles, "Group");
    // A column name is an underscore followed by the field id, so "_104" without its first
    // character is compared as 104.
    EXPECT_EQ(thicknessField, std::stoi(thickness.substr(1)));
    // The single profile with three thickness rows becomes three items that repeat its group and
    // name, each with its own thickness, article code and values.
    EXPECT_EQ(query("SELECT " + group + ", _1, " + thickness + ", " + article
                  + ", _101, _102, cat_1 FROM profiles ORDER BY id"),
        "Edges|Bullnose|20.0|B20|5.0|0.01|1\nEdges|Bullnose|30.0|B30|6.0|0.02|1\nEdges|Bullnose|40.0|B40|7.0|0.03|1");
    // Version 1.1 keeps the profile's own colour and width.
    EXPECT_EQ(query("SELECT DISTINCT _103 || ' ' || " + column(ItemTable::Profiles, "Line Width") + " FROM profiles"),
        "4278255360 2.5");
    // Materials follow the same pattern: one Granite with two thickness rows becomes two items.
    EXPECT_EQ(query("SELECT _1, " + column(ItemTable::Materials, "Thickness") + ", _101 FROM materials ORDER BY id"),
        "Granite|20.0|100.0\nGranite|30.0|150.0");
    // Every table counts from 1 under the new library's identity.
    const std::string guid = query("SELECT hex(guid) FROM LibraryGuid");
    // An id is the library's guid followed by the item number in four bytes, lowest byte first, so
    // item 1 ends in 01000000. Blobs sort byte by byte, so item 256 (00010000) would come before
    // item 1; the order by id equals the order of numbering only for small tables like these.
    for (const char* table : { "profiles", "cutouts", "materials" })
        EXPECT_EQ(query(std::string("SELECT hex(id) FROM ") + table + " ORDER BY id LIMIT 1"), guid + "01000000")
            << table;
    // The unreadable picture of the material leaves it without one; the conversion went on.
    EXPECT_EQ(query("SELECT count(*) FROM materials WHERE _51 IS NULL"), "2");
    EXPECT_EQ(query("SELECT count(*) FROM images"), "0");
}

TEST_F(Converter, VersionOneZeroGivesBlueProfilesOfWidthOne)
{
    // The version number and the columns have to change together. The copy keeps just the five
    // columns named, without colour and width; the same copy under version 1.1 is one of the
    // refused cases below.
    sqlite3(old,
        "UPDATE Version SET Minor = 0; CREATE TABLE P AS SELECT ID, ProGroup, Name, Description, Image FROM Profiles; "
        "DROP TABLE Profiles; ALTER TABLE P RENAME TO Profiles;");
    ASSERT_EQ(convert(), QString());
    // The expected colour is opaque blue, written in decimal as 4278190335 because SQLite prints
    // integers that way.
    EXPECT_EQ(query("SELECT DISTINCT _103 || ' ' || " + column(ItemTable::Profiles, "Line Width") + " FROM profiles"),
        std::to_string(0xFF0000FFLL) + " 1.0");
}

TEST_F(Converter, ThicknessRowsShareThePictureOfTheirProfile)
{
    // Replaces the picture of the one profile behind all three thickness rows with a readable PNG.
    sqlite3(old, "UPDATE Profiles SET Image = X'" + pngHex() + "' WHERE ID = 10");
    ASSERT_EQ(convert(), QString());
    // One distinct picture number, above zero, over three rows: the picture is stored once and
    // referred to by each item.
    EXPECT_EQ(query("SELECT count(DISTINCT _51), min(_51) > 0, count(*) FROM profiles"), "1|1|3");
    EXPECT_EQ(query("SELECT count(*) FROM images"), "1");
}

TEST_F(Converter, EmptyCutoutsTableAsksNothingAndClosedQuestionStops)
{
    sqlite3(old, "DELETE FROM Cutouts");
    // With no cutouts the callback is never reached, so even a closed question cannot stop this
    // conversion.
    ASSERT_EQ(convert(std::nullopt), QString());
    EXPECT_EQ(asked, 0);
    // The second half starts from a fresh old file but writes to the same target path. The count
    // of 3 profiles below, and not 6, shows that the first result was replaced.
    LibraryTest::runScript(dir.file("again.ctpdb"), "older_library.sql");
    old = dir.file("again.ctpdb");
    EXPECT_EQ(convert(std::nullopt), QStringLiteral("A profile is required for the cutouts."));
    // The profiles written before the question stay.
    EXPECT_EQ(query("SELECT count(*) FROM profiles"), "3");
    EXPECT_EQ(query("SELECT count(*) FROM cutouts"), "0");
}

struct DamageCase {
    const char* name;
    const char* sql;
};

// Converter is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base class a second time.
class ConverterDamage : public Converter, public ::testing::WithParamInterface<DamageCase> { };

TEST_P(ConverterDamage, RefusedAsNoOlderLibrary)
{
    sqlite3(old, GetParam().sql);
    EXPECT_EQ(convert(), QStringLiteral("Cannot open library."));
}

// Columns too many are refused just like columns too few, so the tables must match the declared
// version exactly. The case names become part of the test names and may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ConverterDamage,
    ::testing::Values(DamageCase { "CutoutColumnMore", "ALTER TABLE Cutouts ADD COLUMN Extra TEXT" },
        DamageCase { "ThicknessColumnMore", "ALTER TABLE MatThickness ADD COLUMN Extra TEXT" },
        DamageCase { "ProfileColumnsOfOneZeroUnderOneOne",
            "CREATE TABLE P AS SELECT ID, ProGroup, Name, Description, Image FROM Profiles; DROP TABLE Profiles; "
            "ALTER TABLE P RENAME TO Profiles;" },
        DamageCase { "VersionColumnMore", "ALTER TABLE Version ADD COLUMN Extra INTEGER" },
        DamageCase { "DrawingOfRandomBytes", "UPDATE Cutouts SET Drawing = X'0102030405060708090A'" },
        // A crafted view in a table's place can keep a reader busy without end.
        DamageCase { "ProfilesAsAView",
            "CREATE TABLE P AS SELECT * FROM Profiles; DROP TABLE Profiles; "
            "CREATE VIEW Profiles AS SELECT * FROM P" },
        DamageCase { "ATrigger", "CREATE TRIGGER T AFTER INSERT ON Cutouts BEGIN DELETE FROM Cutouts; END" }),
    [](const ::testing::TestParamInfo<DamageCase>& p) { return std::string(p.param.name); });

TEST_F(Converter, NotAnSqliteFileAndMissingFile)
{
    // 32 is the length of the text without its terminating zero.
    TqnTest::writeFileBytes(old, "not a database at all, only text", 32);
    EXPECT_EQ(convert(), QStringLiteral("Cannot open library."));
    old = dir.file("missing.ctpdb");
    // The callback is empty because the refusal must come before any question could be asked.
    EXPECT_EQ(convertOlderLibrary(qpath(old), qpath(converted), {}), QStringLiteral("Cannot open library."));
}

TEST_F(Converter, DrawingWithANonFinitePointFails)
{
    ZUviDb::DbDrawing d;
    // The infinite coordinate saves without an error, so it is the conversion that has to notice
    // it.
    d.addCutoutContour(contourOf({ line(0, 0, std::numeric_limits<double>::infinity(), 0) }));
    sqlite3(old, "UPDATE Cutouts SET Drawing = X'" + hexOf(d) + "'");
    EXPECT_EQ(convert(), QStringLiteral("Cannot open library."));
}

// A cutout outline 0.002 apart at one joint and 0.0005 at another, a tiny arc, and an extra
// line: two cutting contours with the blue line of "no profile", one plain extra, and the
// whole moved so that the middle of its bottom edge is the origin.
TEST_F(Converter, CutoutDrawingSplitAtGapsAndMovedToItsBottomMiddle)
{
    ZUviDb::DbDrawing d;
    d.setCutout(true);
    // The joint from x = 110 to 110.002 splits the outline; the one from 110 to 110.0005 does not.
    // The arc has radius 100 and an angle of 0.000005, hence a length of 0.0005, and vanishes.
    // That leaves one line, then three. The last line ends where the first begins, yet the two
    // parts stay separate.
    d.addCutoutContour(contourOf({ line(10, 10, 110, 10), line(110.002, 10, 110, 60), line(110.0005, 60, 10, 60),
        new Ulv::Elem_Arc(Ulv::Vec3(10, 60, 0), Ulv::Vec3(10, 60 + 100 * 0.000005, 0), Ulv::Vec2(-90, 60), true),
        line(10, 60, 10, 10) }));
    d.addExtraContour(contourOf({ line(20, 20, 30, 20) }));
    sqlite3(old, "UPDATE Cutouts SET Drawing = X'" + hexOf(d) + "'");
    ASSERT_EQ(convert(), QString());
    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(shapeOf("cutouts", "_1 = 'Sink'"), contours));
    ASSERT_EQ(contours.size(), 3U);
    EXPECT_EQ(contours[0].size(), 1U);
    EXPECT_EQ(contours[1].size(), 3U) << "the tiny arc is dropped, the 0.0005 joint kept";
    EXPECT_EQ(contours[2].size(), 1U);
    const Tqn::VariantCurve2D& first = contours[0].curve().curves().front();
    // The outline spans x from 10 to 110.002, so its middle is 60.001, and its bottom is y = 10.
    // The first point (10, 10) therefore moves to (-50.001, 0).
    EXPECT_NEAR(first.start.x, 10 - 60.001, 1e-9);
    EXPECT_NEAR(first.start.y, 0, 1e-9);
    EXPECT_EQ(contours[0].displayInfo(0)->color, 0xFF0000FFu);
    EXPECT_EQ(contours[0].displayInfo(0)->lineWidth, 1);
    EXPECT_EQ(contours[2].displayInfo(0)->color, 0xFF000000u);
    EXPECT_FALSE(contours[2].displayInfo(0)->profile);
}

TEST_F(Converter, ProfileDrawingKeepsItsCoordinatesAndChosenProfileMarksCutouts)
{
    ZUviDb::DbDrawing p;
    p.addCutoutContour(
        contourOf({ line(5, 5, 30, 5), new Ulv::Elem_Circle(Ulv::Vec3(30, 5, 0), Ulv::Vec2(35, 5), true) }));
    sqlite3(old, "UPDATE ProThickness SET Drawing = X'" + hexOf(p) + "' WHERE Thickness = 30");
    ZUviDb::DbDrawing c;
    c.addCutoutContour(contourOf({ line(0, 0, 10, 0) }));
    sqlite3(old, "UPDATE Cutouts SET Drawing = X'" + hexOf(c) + "'");

    // The first converted profile carries the cutouts' cutting lines.
    Tqn::LibraryId chosen;
    // Calls the converter directly because this answer needs the database. The profiles are
    // already written when the question comes, so itemIds has a first entry to choose.
    const QString result = convertOlderLibrary(qpath(old), qpath(converted), [&](LibraryDatabase& db, int32_t) {
        chosen = db.profiles().itemIds({}).at(0);
        return std::optional<Tqn::LibraryId>(chosen);
    });
    ASSERT_EQ(result, QString());
    std::vector<Tqn::CompositeCurve2D> curves;
    // The row with thickness 30 is the one with 6.0 in _101, as the first test shows; the row with
    // 5.0 got no drawing and must have no shape.
    ASSERT_TRUE(Tqn::readCurves(shapeOf("profiles", "_101 = 6.0"), curves));
    ASSERT_EQ(curves.size(), 1U);
    ASSERT_EQ(curves[0].size(), 2U);
    // Still 5: unlike a cutout, a profile is not moved to a new origin.
    EXPECT_NEAR(curves[0].curves()[0].start.x, 5, 1e-12);
    EXPECT_NEAR(std::fabs(curves[0].curves()[1].sweep), 2 * std::numbers::pi, 1e-12);
    EXPECT_EQ(shapeOf("profiles", "_101 = 5.0"), QByteArray());

    std::vector<Tqn::SketchContour> contours;
    ASSERT_TRUE(Tqn::readContours(shapeOf("cutouts", "_1 = 'Sink'"), contours));
    ASSERT_EQ(contours.size(), 1U);
    const Tqn::SketchContour::DisplayInfoPtr& info = contours[0].displayInfo(0);
    // Width and colour are those of the chosen profile: its width of 2.5 arrives here as 3, and
    // its colour is the green that the first test reads as 4278255360.
    EXPECT_EQ(info->lineWidth, 3);
    EXPECT_EQ(info->color, 0xFF00FF00u);
    ASSERT_TRUE(info->profile);
    EXPECT_EQ(info->profile->id, chosen);
}

} // namespace older_library_converter_test
} // namespace
