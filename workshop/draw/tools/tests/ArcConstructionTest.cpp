// The arc constructions of the radius and arc tools: an arc through a point keeps its end
// points, flips through its chord, stops at the radius limit, and a full circle keeps its
// centre; a typed radius keeps the turning sense and kind, half the chord gives a half circle.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "workshop/draw/tools/ChangeArcRadiusState.h"

namespace {
namespace arc_construction_test {

using DrawingModule::arcThroughPoint;
using DrawingModule::arcWithRadius;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

bool near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

// Half circle from (0, 0) to (100, 0) through (50, 50), clockwise.
VariantCurve2D halfCircle()
{
    return VariantCurve2D::arc({ 0, 0 }, { 50, 0 }, -std::numbers::pi);
}

struct ThroughCase {
    const char* name;
    Point2D pointer;
    bool found;
    double radius;
    bool clockwise;
};

class ArcThroughPoint : public ::testing::TestWithParam<ThroughCase> { };

TEST_P(ArcThroughPoint, KeepsTheEnds)
{
    const ThroughCase& row = GetParam();
    const std::optional<VariantCurve2D> arc = arcThroughPoint(halfCircle(), row.pointer);
    ASSERT_EQ(arc.has_value(), row.found);
    if (!arc)
        return;
    EXPECT_TRUE(near(arc->radius(), row.radius)) << arc->radius();
    EXPECT_EQ(arc->sweep < 0.0, row.clockwise);
    EXPECT_TRUE(near(arc->start.x, 0.0) && near(arc->start.y, 0.0));
    EXPECT_NEAR(arc->endPoint().x, 100.0, 1e-9);
    EXPECT_NEAR(arc->endPoint().y, 0.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Rows, ArcThroughPoint,
    ::testing::Values(ThroughCase { "FlatterArc", { 50, 30 }, true, (2500.0 + 900.0) / 60.0, true },
        ThroughCase { "ThroughTheChordFlips", { 50, -30 }, true, (2500.0 + 900.0) / 60.0, false },
        ThroughCase { "OnTheStartGivesNothing", { 0, 0 }, false, 0, false },
        ThroughCase { "OnTheChordLineGivesNothing", { 150, 0 }, false, 0, false },
        ThroughCase { "FarAwayStopsAtTheLimit", { 50, 1e-6 }, true, DrawingModule::kMaximumArcRadius, true }),
    [](const ::testing::TestParamInfo<ThroughCase>& row) { return std::string(row.param.name); });

TEST(ArcWithRadius, TypedRadiusKeepsSenseKindAndEnds)
{
    const std::optional<VariantCurve2D> half = arcWithRadius(*arcThroughPoint(halfCircle(), { 50, 30 }), 50.0, false);
    ASSERT_TRUE(half.has_value());
    EXPECT_TRUE(near(half->radius(), 50.0));
    // The end of the turned arc carries rounding, which the square root near the half
    // circle magnifies: the sweep is a half turn to 1e-6.
    EXPECT_NEAR(std::fabs(half->sweep), std::numbers::pi, 1e-6);
    const std::optional<VariantCurve2D> wide = arcWithRadius(halfCircle(), 80.0, false);
    ASSERT_TRUE(wide.has_value());
    EXPECT_LT(wide->sweep, 0.0);
    EXPECT_NEAR(wide->endPoint().x, 100.0, 1e-9);
    EXPECT_FALSE(arcWithRadius(halfCircle(), 49.0, false).has_value());
    EXPECT_FALSE(arcWithRadius(halfCircle(), 0.05, false).has_value());
    EXPECT_FALSE(arcWithRadius(halfCircle(), 10001.0, false).has_value());
    EXPECT_FALSE(arcWithRadius(halfCircle(), std::nan(""), false).has_value());
}

TEST(ArcWithRadius, FullCircleKeepsItsCentre)
{
    const VariantCurve2D circle = VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, 2.0 * std::numbers::pi);
    const std::optional<VariantCurve2D> grown = arcThroughPoint(circle, { 0, 25 });
    ASSERT_TRUE(grown.has_value());
    EXPECT_TRUE(near(grown->radius(), 25.0));
    EXPECT_NEAR(grown->centre().x, 0.0, 1e-12);
    EXPECT_NEAR(grown->centre().y, 0.0, 1e-12);
    EXPECT_TRUE(near(grown->sweep, 2.0 * std::numbers::pi));
}

} // namespace arc_construction_test
} // namespace
