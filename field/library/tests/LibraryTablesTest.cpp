/*
 * Checks the record descriptions a library gives for its materials, cutouts, profiles and
 * miscellaneous tables: their names, the captions of their property codes, and whether they can
 * paint a stored shape. Each test opens its own library in memory, so nothing carries over between
 * them. The painting test encodes small shapes to bytes, paints them on transparent pixmaps and
 * counts the pixels that changed.
 */
#include "library/LibraryTables.h"

#include "library/Library.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "widgets/db/PropertyTable.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

namespace {
namespace library_tables_test {

using namespace Tqn;

struct TableCase {
    LibraryTableKind kind;
    const char* table;
    const char* fields;
    const char* price; // the name of code 101
    bool paints;
};

class ItemTables : public testing::TestWithParam<TableCase> { };

TEST_P(ItemTables, EachTableNamesItsPropertiesAndSaysWhetherItPaints)
{
    Library library(QStringLiteral(":memory:"), QString(), FilterClause());
    const LibraryItemTable& record = library.itemTable(GetParam().kind);
    EXPECT_EQ(record.kind(), GetParam().kind);
    EXPECT_EQ(record.tableName(), QLatin1String(GetParam().table));
    EXPECT_EQ(record.fieldTableName(), QLatin1String(GetParam().fields));
    EXPECT_EQ(&record.table(), &library.table(GetParam().kind)) << "the library's own table access";
    EXPECT_EQ(record.hasImageFunction(), GetParam().paints);
    // The caption of a listed code wins over the stored name: code 101 stored as "Preis" reads
    // "Unit price" for materials but "Price" for cutouts.
    const auto named = [&](int32_t code, const char* storedName) {
        PropertyInfo property;
        property.fieldId = code;
        property.name = storedName;
        return propertyDisplayName(record, property).toStdString();
    };
    EXPECT_EQ(named(101, "Preis"), GetParam().price);
    EXPECT_EQ(named(1, "Bezeichnung"), "Name");
    EXPECT_EQ(named(53, "Kurz"), "Abbreviation");
    EXPECT_EQ(named(1001, "Edge polish"), "Edge polish") << "a code the table does not list";
}

INSTANTIATE_TEST_SUITE_P(Rows, ItemTables,
    testing::Values(TableCase { LibraryTableKind::Materials, "materials", "materialFields", "Unit price", false },
        TableCase { LibraryTableKind::Cutouts, "cutouts", "cutoutFields", "Price", true },
        TableCase { LibraryTableKind::Profiles, "profiles", "profileFields", "Unit price", true },
        TableCase { LibraryTableKind::Miscellaneous, "miscellaneous", "miscellaneousFields", "Unit price", false }));

// Counts by alpha alone, whatever the colour, so the result means something only for a pixmap that
// was filled with transparent first.
int paintedPixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0;
    return n;
}

TEST(ItemTableShapes, CutoutAndProfileRecordsPaintTheirStoredShapes)
{
    Library library(QStringLiteral(":memory:"), QString(), FilterClause());
    const std::vector<Point2D> corners { { 0, 0 }, { 40, 0 }, { 40, 10 } };
    std::vector<SketchContour> hole;
    hole.emplace_back("hole", CompositeCurve2D::polyline(corners, true), nullptr);
    QPixmap cutout(48, 48);
    // A new QPixmap has undefined content; without this fill the count could include pixels that
    // nobody painted.
    cutout.fill(Qt::transparent);
    EXPECT_TRUE(library.itemTable(LibraryTableKind::Cutouts).paint(writeContours(hole), cutout, 52));
    EXPECT_GT(paintedPixels(cutout), 20);

    Sketch outline;
    outline.addContour("cross-section", CompositeCurve2D::polyline(corners, false));
    QPixmap profile(48, 48);
    profile.fill(Qt::transparent);
    EXPECT_TRUE(library.itemTable(LibraryTableKind::Profiles).paint(writeCurves(outline), profile, 52));
    EXPECT_GT(paintedPixels(profile), 20);

    // Bytes that hold no shape, and a table without pictures, paint nothing.
    QPixmap untouched(48, 48);
    untouched.fill(Qt::transparent);
    EXPECT_FALSE(library.itemTable(LibraryTableKind::Cutouts).paint(QByteArray("<nonsense"), untouched, 52));
    // The same bytes were painted as a profile above, so it is the table that refuses here and not
    // the shape.
    EXPECT_FALSE(library.itemTable(LibraryTableKind::Materials).paint(writeCurves(outline), untouched, 52));
    EXPECT_EQ(paintedPixels(untouched), 0);
}

TEST(ItemTableShapes, ARecordWithoutANameFunctionIsRefused)
{
    Library library(QStringLiteral(":memory:"), QString(), FilterClause());
    // Both functions are passed empty. A missing image function is allowed, as materials shows
    // with hasImageFunction() false, so the missing name function is what makes the constructor
    // throw.
    EXPECT_THROW(LibraryItemTable(library, LibraryTableKind::Materials, {}, {}), std::invalid_argument);
}

} // namespace library_tables_test
} // namespace
