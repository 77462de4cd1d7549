// The box and the size text of shape bytes as the library and the field program's item choice
// show them: one pass over the bytes, nothing for bytes that do not read or hold a point that
// is not finite, and the size in the user's length unit.

#include "sketch/ShapeSize.h"
#include "base/text/ValueFormatter.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/ShapeBytes.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "sketch/VariantCurve2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace shape_size_test {

using namespace Tqn;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

QByteArray bytesOf(ShapeBytesForm form, const std::vector<VariantCurve2D>& curves)
{
    if (form == ShapeBytesForm::Contours)
        return writeContours({ SketchContour("c", CompositeCurve2D::fromCurves(curves), nullptr) });
    Sketch sketch;
    sketch.addContour("c", CompositeCurve2D::fromCurves(curves));
    return writeCurves(sketch);
}

struct BoxRow {
    const char* name;
    ShapeBytesForm form;
    std::vector<VariantCurve2D> curves;
    std::optional<BoundingBox2D> box; // none: no box
};

void PrintTo(const BoxRow& row, std::ostream* os)
{
    *os << row.name;
}

class ShapeBox : public ::testing::TestWithParam<BoxRow> { };

TEST_P(ShapeBox, OfTheCurvesWhenEveryOneIsFinite)
{
    const BoxRow& row = GetParam();
    const std::optional<BoundingBox2D> box = shapeBytesBox(row.form, bytesOf(row.form, row.curves));
    ASSERT_EQ(box.has_value(), row.box.has_value());
    if (!box)
        return;
    EXPECT_DOUBLE_EQ(box->xmin, row.box->xmin);
    EXPECT_DOUBLE_EQ(box->ymin, row.box->ymin);
    EXPECT_DOUBLE_EQ(box->xmax, row.box->xmax);
    EXPECT_DOUBLE_EQ(box->ymax, row.box->ymax);
}

INSTANTIATE_TEST_SUITE_P(Rows, ShapeBox,
    ::testing::Values(BoxRow { "ProfileSection", ShapeBytesForm::Curves,
                          { VariantCurve2D::line({ 0, 0 }, { 40, 0 }), VariantCurve2D::line({ 40, 0 }, { 40, 10 }) },
                          BoundingBox2D(0, 0, 40, 10) },
        BoxRow { "HobContour", ShapeBytesForm::Contours,
            { VariantCurve2D::line({ 10, 20 }, { 610, 20 }), VariantCurve2D::line({ 610, 20 }, { 610, 520 }),
                VariantCurve2D::line({ 610, 520 }, { 10, 20 }) },
            BoundingBox2D(10, 20, 610, 520) },
        // A half circle bulges past its two ends.
        BoxRow { "ArcBeyondItsEnds", ShapeBytesForm::Contours,
            { VariantCurve2D::arc({ 100, 0 }, { 0, 0 }, std::numbers::pi) }, BoundingBox2D(-100, 0, 100, 100) },
        BoxRow { "NaNStart", ShapeBytesForm::Curves, { VariantCurve2D::line({ kNaN, 0 }, { 5, 0 }) }, std::nullopt },
        BoxRow { "InfiniteEnd", ShapeBytesForm::Curves, { VariantCurve2D::line({ 0, 0 }, { 5, kInf }) }, std::nullopt },
        BoxRow {
            "NaNCentre", ShapeBytesForm::Contours, { VariantCurve2D::arc({ 10, 0 }, { kNaN, 0 }, 1.0) }, std::nullopt },
        BoxRow { "InfiniteSweep", ShapeBytesForm::Contours, { VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, -kInf) },
            std::nullopt },
        BoxRow { "FinitePointsOfNoFiniteWidth", ShapeBytesForm::Curves,
            { VariantCurve2D::line({ -1.7e308, 0 }, { 1.7e308, 0 }) }, std::nullopt }),
    [](const auto& row) { return std::string(row.param.name); });

// Bytes of no shape give no box, bytes of no curve the empty one, and bytes of the other form
// are no shape of this one.
TEST(ShapeBox, BytesThatHoldNoShape)
{
    EXPECT_FALSE(shapeBytesBox(ShapeBytesForm::Contours, QByteArray("<nonsense")));
    const std::optional<BoundingBox2D> none = shapeBytesBox(ShapeBytesForm::Curves, QByteArray());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());
    const QByteArray curves = bytesOf(ShapeBytesForm::Curves, { VariantCurve2D::line({ 0, 0 }, { 5, 0 }) });
    EXPECT_FALSE(shapeBytesBox(ShapeBytesForm::Contours, curves));
}

TEST(ShapeSize, WidthAndHeightInTheLengthUnit)
{
    const BoundingBox2D hob(10, 20, 610, 520);
    EXPECT_EQ(shapeSizeText(hob, ValueFormatter(0, 0, "EUR")), QStringLiteral("600.0 x 500.0 mm"));
    EXPECT_EQ(shapeSizeText(hob, ValueFormatter(0, 1, "USD")), QStringLiteral("23.622 x 19.685 inch"));
    EXPECT_TRUE(shapeSizeText(std::nullopt, ValueFormatter(0, 0, "EUR")).isEmpty());
    EXPECT_TRUE(shapeSizeText(BoundingBox2D::empty(), ValueFormatter(0, 0, "EUR")).isEmpty());
}

} // namespace shape_size_test
} // namespace
