/*
 * Checks how many points ArcStepper puts between the ends of an arc for a chord tolerance, and
 * where they lie. The count rows pin countForTolerance for ordinary, degenerate and clamped input.
 * The polyline rows then take its count as given and measure the points of appendArcPoints, which
 * include both ends. The last tests step through next() directly, with an explicit count and on a
 * full circle.
 */
#include <cmath>
#include <limits>
#include <numbers>

#include "KernelTestSupport.h"
#include "sketch/ArcStepper.h"
#include "sketch/Distance2D.h"

namespace {
namespace arc_stepper_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The largest distance between a chord and the arc it cuts off.
double worstSagitta(const VariantCurve2D& arc, const std::vector<Point2D>& pts)
{
    double worst = 0.0;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point2D mid = (pts[i] + pts[i + 1]) / 2.0;
        // The sagitta is the radius less the distance from the centre, arc.second, to the chord's
        // midpoint. This holds for chords of up to half a turn.
        worst = std::max(worst, arc.radius() - distance(mid, arc.second));
    }
    return worst;
}

struct CountRow {
    std::string name;
    double radius, sweep, tolerance;
    // Points strictly between the ends, one fewer than the chords; 0 means a single chord.
    int count;
};
class CountForTolerance : public ::testing::TestWithParam<CountRow> { };
TEST_P(CountForTolerance, Count)
{
    const CountRow& r = GetParam();
    EXPECT_EQ(ArcStepper::countForTolerance(r.radius, r.sweep, r.tolerance), r.count);
    EXPECT_EQ(ArcStepper::countForTolerance(r.radius, -r.sweep, r.tolerance), r.count) << "clockwise";
}
// The chords are the sweep over 2 alpha = 0.008944, rounded down: a quarter turn gives 175.6, so
// 175 chords and 174 points; 0.017 gives 1.9, one chord; 0.018 gives 2.01, two chords and one
// point.
INSTANTIATE_TEST_SUITE_P(Rows, CountForTolerance,
    ::testing::Values(
        // alpha = acos(0.99999) = 0.004472: 175 whole chords of at least 2 alpha.
        CountRow { "QuarterRadius100", 100, kHalfPi, 0.001, 174 },
        CountRow { "BelowTwoAlphaOneChord", 100, 0.008, 0.001, 0 },
        CountRow { "BelowFourAlphaOneChord", 100, 0.017, 0.001, 0 },
        CountRow { "FourAlphaTwoChords", 100, 0.018, 0.001, 1 },
        CountRow { "ToleranceAboveDiameter", 1, std::numbers::pi, 2.5, 0 }, CountRow { "NaNSweep", 10, kNaN, 0.001, 0 },
        CountRow { "InfiniteSweep", 10, kInf, 0.001, 0 }, CountRow { "NaNRadius", kNaN, 1, 0.001, 0 },
        CountRow { "ZeroRadius", 0, 1, 0.001, 0 }, CountRow { "NaNTolerance", 10, 1, kNaN, 0 },
        CountRow { "ZeroToleranceClamped", 10, 1, 0, ArcStepper::kMaxCount },
        CountRow { "HugeArcClamped", 1e12, kTwoPi, 1e-9, ArcStepper::kMaxCount },
        CountRow { "ZeroSweep", 10, 0, 0.001, 0 }),
    RowName());

struct PolylineRow {
    std::string name;
    VariantCurve2D arc;
};
class AppendArcPoints : public ::testing::TestWithParam<PolylineRow> { };
TEST_P(AppendArcPoints, ChordsSpanAtLeastTwoAlpha)
{
    const VariantCurve2D& arc = GetParam().arc;
    // A point already in the vector must survive, since appendArcPoints adds to its output. Had it
    // been cleared, the erase would take the arc's start and the size check would fail.
    std::vector<Point2D> pts { { -99, -99 } };
    appendArcPoints(arc, pts);
    pts.erase(pts.begin());
    const int n = ArcStepper::countForTolerance(arc.radius(), arc.sweep, 0.001);
    ASSERT_EQ(pts.size(), static_cast<size_t>(n) + 2);
    // No slack at the ends: they must be the arc's own end points, not stepped ones that carry
    // rounding.
    EXPECT_POINT_NEAR(pts.front(), arc.start, 0.0);
    EXPECT_POINT_NEAR(pts.back(), arc.endPoint(), 0.0);
    // Whole chords of at least 2 alpha: the sagitta reaches the tolerance, and
    // the count + 1 chords of (count + 2) / (count + 1) times that angle bound it.
    if (n > 0) {
        // A single chord is left out, as its sweep may be below 2 alpha: TinyArc spans 0.01 where
        // 2 alpha is about 0.089.
        const double alpha = std::acos(1.0 - 0.001 / arc.radius());
        const double chord = std::fabs(arc.sweep) / (n + 1);
        EXPECT_GE(chord, 2.0 * alpha - 1e-12);
        // Rounding down means the sweep is less than n + 2 times 2 alpha. For the quarter of
        // radius 100 the chord is 0.008976, below 0.008944 * 176 / 175 = 0.008995.
        EXPECT_LT(chord, 2.0 * alpha * (n + 2) / (n + 1));
        // The tolerance is thus the least sagitta of a divided arc, not the greatest.
        EXPECT_GE(worstSagitta(arc, pts), 0.001 - 1e-9);
    }
    for (const Point2D& p : pts)
        EXPECT_NEAR(distance(p, arc.second), arc.radius(), 1e-9);
    // Running order: angles along the arc grow.
    double last = -1.0;
    // The last point is left out: on the full circle it coincides with the start, and its angle
    // could read as 0 again.
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const double a = arc.angleOf(pts[i]);
        EXPECT_GT(a + (i == 0 ? 1e-12 : 0.0), last);
        last = a;
    }
}
INSTANTIATE_TEST_SUITE_P(Rows, AppendArcPoints,
    ::testing::Values(PolylineRow { "QuarterRadius100", VariantCurve2D::arc({ 100, 0 }, { 0, 0 }, kHalfPi) },
        PolylineRow { "ClockwiseHalf", VariantCurve2D::arc({ 5, 5 }, { 5, 0 }, -std::numbers::pi) },
        PolylineRow { "FullCircle", VariantCurve2D::arc({ 3, 0 }, { 0, 0 }, kTwoPi) },
        PolylineRow { "TinyArc", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 0.01) },
        PolylineRow { "TenMetreRadius", VariantCurve2D::arc({ 1e4, 0 }, { 0, 0 }, 0.3) }),
    RowName());

TEST(ArcStepper, ExplicitCountStepsInRunningDirection)
{
    // Two points cut the quarter turn into three steps of 30 degrees, clockwise: -30 and then -60
    // degrees.
    ArcStepper s(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -kHalfPi), 2);
    EXPECT_EQ(s.count, 2);
    EXPECT_POINT_NEAR(s.next(), Point2D(std::cos(std::numbers::pi / 6), -0.5), 1e-12);
    EXPECT_POINT_NEAR(s.next(), Point2D(0.5, -std::cos(std::numbers::pi / 6)), 1e-12);
    // Explicit counts are clamped at both ends too, to 0 and kMaxCount.
    EXPECT_EQ(ArcStepper(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 1), -5).count, 0);
    EXPECT_EQ(ArcStepper(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 1), 1 << 30).count, ArcStepper::kMaxCount);
}

TEST(ArcStepper, FullCircleYieldsPointsStrictlyBetween)
{
    const VariantCurve2D c = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kTwoPi);
    ArcStepper s = ArcStepper::forTolerance(c, 0.01);
    // Without this a count of 0 would skip the loop and pass unchecked. Start and end coincide
    // here, so the distance to the start covers both.
    ASSERT_GT(s.count, 2);
    for (int k = 0; k < s.count; ++k)
        EXPECT_GT(distance(s.next(), c.start), 1e-6);
}

} // namespace

} // namespace arc_stepper_test
} // namespace
