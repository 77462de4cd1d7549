// The band selection's predicates: a curve inside the rectangle (within 0.001) or, with the
// touching flag, meeting one of its sides; a box inside or overlapping.

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "workshop/draw/tools/DirectionCursors.h"

namespace {
namespace rectangle_predicates_test {

using Tqn::VariantCurve2D;

// Each row is filled by position, so the field order must match the initialisers in the table
// below. The name also becomes part of the generated test's name.
struct RectangleCase {
    const char* name;
    VariantCurve2D curve;
    bool touching;
    bool expected;
};

class CurveInRectangle : public ::testing::TestWithParam<RectangleCase> { };

TEST_P(CurveInRectangle, InsideOrTouching)
{
    // The coordinates in the table are only meaningful against this rectangle; resizing it means
    // working out the expected results again.
    const Tqn::BoundingBox2D rectangle { 0, 0, 100, 50 };
    EXPECT_EQ(DrawingModule::curveInRectangle(GetParam().curve, rectangle, GetParam().touching), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, CurveInRectangle,
    ::testing::Values(RectangleCase { "OnTheBorderIsInside", VariantCurve2D::line({ 0, 0 }, { 100, 0 }), false, true },
        RectangleCase { "JustOutsideIsNot", VariantCurve2D::line({ 0, -0.002 }, { 100, -0.002 }), false, false },
        RectangleCase { "CrossingWithoutTouchingFlag", VariantCurve2D::line({ -10, 25 }, { 110, 25 }), false, false },
        RectangleCase { "CrossingWithTouchingFlag", VariantCurve2D::line({ -10, 25 }, { 110, 25 }), true, true },
        RectangleCase { "ArcInside", VariantCurve2D::arc({ 40, 25 }, { 50, 25 }, std::numbers::pi), false, true },
        // The quarter arc's box overlaps the corner, but the arc passes outside it.
        RectangleCase { "ArcPassingTheCornerOutside",
            VariantCurve2D::arc({ 90, 80 }, { 130, 80 }, std::numbers::pi / 2.0), true, false },
        RectangleCase { "FarAwayTouching", VariantCurve2D::line({ 200, 200 }, { 300, 300 }), true, false }),
    [](const ::testing::TestParamInfo<RectangleCase>& row) { return std::string(row.param.name); });

TEST(BoxInRectangle, InsideOrOverlapping)
{
    const Tqn::BoundingBox2D rectangle { 0, 0, 100, 50 };
    EXPECT_TRUE(DrawingModule::boxInRectangle({ 10, 10, 20, 20 }, rectangle, false));
    // This box crosses the right side at x = 100, so the flag alone decides between this result
    // and the next.
    EXPECT_FALSE(DrawingModule::boxInRectangle({ 90, 10, 120, 20 }, rectangle, false));
    EXPECT_TRUE(DrawingModule::boxInRectangle({ 90, 10, 120, 20 }, rectangle, true));
    EXPECT_FALSE(DrawingModule::boxInRectangle({ 110, 10, 120, 20 }, rectangle, true));
    // An empty box must not count as overlapping, even with the looser touching rule.
    EXPECT_FALSE(DrawingModule::boxInRectangle(Tqn::BoundingBox2D::empty(), rectangle, true));
}

} // namespace rectangle_predicates_test
} // namespace
