/*
 * Checks the distance, projection and closest point functions for lines, arcs and chains. The
 * expected values come from figures simple enough to work out by hand, from tables of rows, and
 * from dense sampling of random curves. Each table test scales both curves together, multiplies
 * the expected square by the square of the scale, and asks again with the arguments swapped and
 * the curves reversed, so size, order and direction must not change the answer. Functions ending
 * in Squared give the square of a distance: 3 apart reads as 9.
 */
#include <cmath>
#include <numbers>
#include <random>

#include "KernelTestSupport.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Distance2D.h"

namespace {
namespace distance_test {

using namespace Tqn;
using TqnKernelTest::arcAt;
using TqnKernelTest::RowName;

namespace {

constexpr double kEps = 1e-12;

TEST(PointDistance, SegmentRows)
{
    const VariantCurve2D seg = VariantCurve2D::line({ 0, 0 }, { 10, 0 });
    EXPECT_NEAR(pointSegmentDistanceSquared({ 5, 3 }, seg), 9, kEps);
    // The foot at x = 13 is past the end (10, 0), so that end counts: 3 * 3 + 4 * 4 = 25. The next
    // row does the same before the start.
    EXPECT_NEAR(pointSegmentDistanceSquared({ 13, 4 }, seg), 25, kEps); // to the end, not the line
    EXPECT_NEAR(pointSegmentDistanceSquared({ -3, 4 }, seg), 25, kEps);
    // Here the line has no ends: the foot (13, 0) counts although it is off the segment, which
    // leaves 4.
    EXPECT_NEAR(pointLineDistance({ 13, 4 }, seg), 4, kEps);
    // A segment of 0.0008 is two points: the bisector's point measures to either end.
    const VariantCurve2D tiny = VariantCurve2D::line({ 0, 0 }, { 0.0008, 0 });
    // Measuring to the foot inside the segment would give exactly 1. The 1.6e-7 on top is far
    // above kEps, so the row tells the two ways apart.
    EXPECT_NEAR(pointSegmentDistanceSquared({ 0.0004, 1 }, tiny), 1 + 0.0004 * 0.0004, kEps);
}

TEST(SegmentDistance, LiteralRows)
{
    const VariantCurve2D b = VariantCurve2D::line({ 2, 2 }, { 12, 2 });
    EXPECT_NEAR(segmentDistanceSquared({ 0, 0 }, { 10, 0 }, b), 4, kEps); // parallel, overlapping, 2 apart
    // The two diagonals cross at (2, 2); a crossing has distance 0 although all four ends are
    // apart.
    EXPECT_NEAR(segmentDistanceSquared({ 0, 0 }, { 4, 4 }, VariantCurve2D::line({ 0, 4 }, { 4, 0 })), 0, kEps);
}

TEST(PointDistance, ArcRows)
{
    // The arguments are start, centre and sweep: a quarter circle of radius 5 from (5, 0) to (0,
    // 5).
    const VariantCurve2D arc = VariantCurve2D::arc({ 5, 0 }, { 0, 0 }, kHalfPi);
    EXPECT_NEAR(pointArcDistanceSquared({ 0, 0 }, arc), 25, kEps);
    EXPECT_NEAR(pointArcDistance({ 0, 0 }, arc), 5, kEps);
    EXPECT_NEAR(pointArcDistance({ 3, 4 }, arc), 0, kEps);
    EXPECT_NEAR(pointArcDistanceSquared({ 6, -1 }, arc), 2, kEps); // beyond the start
    EXPECT_NEAR(pointArcDistanceSquared({ -1, 6 }, arc), 2, kEps); // beyond the end
    EXPECT_NEAR(pointArcDistance({ -1, 6 }, arc), std::sqrt(2.0), kEps);
    // From the centre every point of the arc is equally near and there is no direction to follow.
    // The arc's start is the agreed answer, compared without tolerance.
    EXPECT_POINT_NEAR(nearestPointOnArc({ 0, 0 }, arc), arc.start, 0.0);
    EXPECT_POINT_NEAR(nearestPointOnArc({ -1, 6 }, arc), Point2D(0, 5), kEps);
    EXPECT_POINT_NEAR(nearestPointOnArc({ 10, 10 }, arc), Point2D(5 * std::sqrt(0.5), 5 * std::sqrt(0.5)), kEps);
    // The circle ignores the sweep: (-5, 0) is not on the quarter arc, yet it is the answer.
    EXPECT_POINT_NEAR(nearestPointOnCircle({ -10, 0 }, arc), Point2D(-5, 0), kEps);
}

TEST(PointDistance, EmptyChainIsTheLargestDouble)
{
    // An empty chain has nothing to measure to. The largest double loses to any real distance when
    // a caller takes the minimum over several chains.
    EXPECT_EQ(pointChainDistanceSquared({ 1, 1 }, CompositeCurve2D()), 1.7976931348623157e308);
    // One empty side is enough to give this value.
    EXPECT_EQ(
        chainDistanceSquared(CompositeCurve2D(), CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 1, 0 }))),
        1.7976931348623157e308);
}

TEST(Projection, StationsOnLinesAndArcs)
{
    const VariantCurve2D seg = VariantCurve2D::line({ 0, 0 }, { 10, 0 });
    // Stations on a segment are clamped to 0 and its length, hence the exact comparison.
    // stationOnLine below does not clamp and gives -3 for the same point.
    EXPECT_EQ(projectOnSegment({ -3, 1 }, seg), 0.0);
    EXPECT_EQ(projectOnSegment({ 13, 1 }, seg), 10.0);
    EXPECT_NEAR(projectOnSegment({ 4, 1 }, seg), 4.0, kEps);
    EXPECT_NEAR(stationOnLine({ -3, 1 }, seg), -3.0, kEps);
    // Radius 2 and a quarter turn give a length of 2 * pi / 2 = pi, so pi is the station of the
    // arc's end.
    const VariantCurve2D arc = VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, kHalfPi);
    EXPECT_NEAR(stationOnArc({ 0, 5 }, arc), std::numbers::pi, kEps);
    // The point lies at about 169 degrees: 79 past the end at 90, but 191 from the start going the
    // other way round.
    EXPECT_NEAR(stationOnArc({ -1, 0.2 }, arc), std::numbers::pi, kEps); // nearer the end around the circle
    EXPECT_NEAR(stationOnArc({ 0.2, -1 }, arc), 0.0, kEps); // nearer the start
}

// Two segments and their squared distance, at scale 1 (millimetres) and 10000 (10 m).
struct SegRow {
    std::string name;
    Point2D a0, a1, b0, b1;
    // Squared distance in the row's own units, before scaling.
    double expected;
};
// The instantiated suite is registered as Rows/SegmentDistance, apart from the plain
// SegmentDistance test above.
class SegmentDistance : public ::testing::TestWithParam<std::tuple<SegRow, double>> { };
TEST_P(SegmentDistance, BothOrdersAndScales)
{
    const auto& [r, scale] = GetParam();
    const VariantCurve2D a = VariantCurve2D::line(r.a0 * scale, r.a1 * scale);
    const VariantCurve2D b = VariantCurve2D::line(r.b0 * scale, r.b1 * scale);
    // A squared distance grows with the square of the scale: 4e-6 becomes 0.04 at scale 100. The
    // tolerance grows alike, so both scales are held to the same relative accuracy.
    const double expected = r.expected * scale * scale;
    const double tol = 1e-12 * scale * scale;
    EXPECT_NEAR(segmentDistanceSquared(a.start, a.second, b), expected, tol);
    EXPECT_NEAR(segmentDistanceSquared(b.start, b.second, a), expected, tol);
    // Running both segments backwards swaps which end is parameter 0 and must not matter.
    EXPECT_NEAR(segmentDistanceSquared(a.second, a.start, b.reversed()), expected, tol);
}
// Rows are about 0.01 in size, so the factors 100 and 1e6 make them 1 and 10000 long.
// ParallelApartAlong is 0.01 apart along and 0.001 across, hence the sum of two squares. In the
// degenerate rows a segment is a single point; BothDegenerate is a 3-4-5 triangle, 0.005 squared.
const SegRow kSegRows[] = {
    { "ParallelOverlapping2Apart", { 0, 0 }, { 0.01, 0 }, { 0.002, 0.002 }, { 0.012, 0.002 }, 4e-6 },
    { "Crossing", { 0, 0 }, { 0.01, 0.01 }, { 0, 0.01 }, { 0.01, 0 }, 0 },
    { "ParallelApartAlong", { 0, 0 }, { 0.01, 0 }, { 0.02, 0.001 }, { 0.03, 0.001 }, 1e-4 + 1e-6 },
    { "Collinear", { 0, 0 }, { 0.01, 0 }, { 0.015, 0 }, { 0.03, 0 }, 2.5e-5 },
    { "TouchingAtEnd", { 0, 0 }, { 0.01, 0 }, { 0.01, 0 }, { 0.01, 0.02 }, 0 },
    // The scale-dependent 1e-6 threshold on a*c - b*b made these parallel at 1 mm.
    { "NearlyParallelSmall", { 0, 0 }, { 0.01, 0 }, { 0, 0.0001 }, { 0.01, 0.0002 }, 1e-8 },
    { "TShapeGap", { 0, 0 }, { 0.01, 0 }, { 0.005, 0.003 }, { 0.005, 0.01 }, 9e-6 },
    { "DegenerateSecond", { 0, 0 }, { 0.01, 0 }, { 0.005, 0.003 }, { 0.005, 0.003 }, 9e-6 },
    { "BothDegenerate", { 0, 0 }, { 0, 0 }, { 0.003, 0.004 }, { 0.003, 0.004 }, 2.5e-5 },
};
// Combine runs each row at each scale. Test names must be unique, so the suffix tells the two
// scales of a row apart.
INSTANTIATE_TEST_SUITE_P(Rows, SegmentDistance,
    ::testing::Combine(::testing::ValuesIn(kSegRows), ::testing::Values(100.0, 1e6)),
    [](const auto& row) { return std::get<0>(row.param).name + (std::get<1>(row.param) < 1000 ? "At1mm" : "At10m"); });

// Squared distance between two curves by dense sampling of the first against the exact
// point distance to the second.
double sampledDistanceSquared(const VariantCurve2D& a, const VariantCurve2D& b, int n)
{
    // Any first sample replaces this start value. The loop takes n + 1 samples with both ends
    // included, so n must be at least 1.
    double best = kNoDistance;
    for (int k = 0; k <= n; ++k) {
        const double l = a.length() * k / n;
        // A line of length zero has no direction to walk along; its start stands for every sample.
        const Point2D p = a.isLine() ? (a.length() > 0 ? pointAlongSegment(a, l) : a.start) : a.pointAtLength(l);
        best = std::min(best, pointCurveDistanceSquared(p, b));
    }
    return best;
}

TEST(CurveDistance, MatchesDenseSamplingOnRandomCurves)
{
    // The fixed seed repeats the same rows on every run of one build. Another standard library may
    // turn the same engine output into other values.
    std::mt19937_64 rng(20260402);
    std::uniform_real_distribution<double> pos(-10, 10), rad(0.5, 8), ang(-std::numbers::pi, std::numbers::pi),
        sw(-kTwoPi, kTwoPi);
    int zeros = 0;
    for (int i = 0; i < 400; ++i) {
        const VariantCurve2D arc = arcAt({ pos(rng), pos(rng) }, rad(rng), ang(rng), sw(rng));
        // Odd rows pair the arc with a line, even rows with a second arc.
        const VariantCurve2D other = (i % 2) ? VariantCurve2D::line({ pos(rng), pos(rng) }, { pos(rng), pos(rng) })
                                             : arcAt({ pos(rng), pos(rng) }, rad(rng), ang(rng), sw(rng));
        const double exact = curveDistanceSquared(arc, other);
        EXPECT_NEAR(exact, curveDistanceSquared(other, arc), 1e-9) << "argument order, row " << i;
        const double sampled
            = std::min(sampledDistanceSquared(arc, other, 4000), sampledDistanceSquared(other, arc, 4000));
        // The exact minimum is never above a sampled value, and the samples are 0.02 apart at most.
        EXPECT_LE(exact, sampled + 1e-9) << "row " << i;
        // The longest arc, 8 * 2 * pi = 50.3 long, is sampled every 0.0126. That step bounds the
        // error of the distance, not of its square, so the roots are compared.
        EXPECT_NEAR(std::sqrt(exact), std::sqrt(sampled), 0.02) << "row " << i;
        // Counts only an exact 0: a crossing must be recognised as one, not come out as a tiny
        // remainder.
        zeros += Tqn::exactlyEqual(exact, 0.0);
    }
    EXPECT_GT(zeros, 50); // plenty of crossing pairs among the rows
}

struct ArcSegRow {
    std::string name;
    // The second curve is called line, but several rows put an arc there.
    VariantCurve2D arc, line;
    double expected; // at scale 1
};
class ArcCurveDistance : public ::testing::TestWithParam<std::tuple<ArcSegRow, double>> { };
TEST_P(ArcCurveDistance, ClosedFormAtBothScales)
{
    const auto& [r, scale] = GetParam();
    const Transformation2D s = scaleAndOffset(scale, { 0, 0 });
    const VariantCurve2D a = r.arc.transformed(s);
    const VariantCurve2D b = r.line.transformed(s);
    const double expected = r.expected * scale * scale;
    const double tol = 1e-10 * scale * scale;
    EXPECT_NEAR(curveDistanceSquared(a, b), expected, tol);
    EXPECT_NEAR(curveDistanceSquared(b, a), expected, tol);
    EXPECT_NEAR(curveDistanceSquared(a.reversed(), b.reversed()), expected, tol);
}
// The first four rows set a half circle of radius 0.001 above the x axis against horizontal lines.
// For the line at y = -0.0015 the near side of the full circle is outside the sweep, so the arc's
// ends at y = 0 count: 0.0015 squared is 2.25e-6. ConcentricDisjoint has two quarters of one
// circle, whose nearest ends are a quarter turn apart. In the last row the sweep passes the lowest
// point, 0.0002 above the line.
const ArcSegRow kArcRows[] = {
    { "CrossingLine", VariantCurve2D::arc({ 0.001, 0 }, { 0, 0 }, std::numbers::pi),
        VariantCurve2D::line({ -0.002, 0.0005 }, { 0.002, 0.0005 }), 0 },
    { "TangentLine", VariantCurve2D::arc({ 0.001, 0 }, { 0, 0 }, std::numbers::pi),
        VariantCurve2D::line({ -0.002, 0.001 }, { 0.002, 0.001 }), 0 },
    { "LineAboveTop", VariantCurve2D::arc({ 0.001, 0 }, { 0, 0 }, std::numbers::pi),
        VariantCurve2D::line({ -0.002, 0.0015 }, { 0.002, 0.0015 }), 2.5e-7 },
    { "LineOutsideSweepUsesEnds", VariantCurve2D::arc({ 0.001, 0 }, { 0, 0 }, std::numbers::pi),
        VariantCurve2D::line({ -0.002, -0.0015 }, { 0.002, -0.0015 }), 2.25e-6 },
    { "ArcsCrossing", VariantCurve2D::arc({ 0.001, 0 }, { 0, 0 }, kTwoPi), arcAt({ 0.0015, 0 }, 0.001, 0, kTwoPi), 0 },
    { "ArcsTouchingOutside", VariantCurve2D::arc({ 0.001, 0 }, { 0, 0 }, kTwoPi), arcAt({ 0.002, 0 }, 0.001, 0, kTwoPi),
        0 },
    { "ArcsTouchingInside", VariantCurve2D::arc({ 0.002, 0 }, { 0, 0 }, kTwoPi), arcAt({ 0.001, 0 }, 0.001, 0, kTwoPi),
        0 },
    { "ArcsApartOnCentreLine", arcAt({ 0, 0 }, 0.001, -1, 2), arcAt({ 0.003, 0 }, 0.001, std::numbers::pi - 1, 2),
        1e-6 },
    { "ConcentricOverlapping", arcAt({ 0, 0 }, 0.001, 0, 1), arcAt({ 0, 0 }, 0.0015, 0.5, 1), 2.5e-7 },
    { "ConcentricDisjoint", arcAt({ 0, 0 }, 0.001, 0, kHalfPi), arcAt({ 0, 0 }, 0.001, std::numbers::pi, kHalfPi),
        2e-6 },
    // Golden-section search along the first arc found the far local minimum here.
    { "TwoApproachesNearerOneLast", arcAt({ 0, 0 }, 0.001, -std::numbers::pi, 1.5 * std::numbers::pi + 0.4),
        VariantCurve2D::line({ -0.003, -0.0012 }, { 0.003, -0.0012 }), 4e-8 },
};
INSTANTIATE_TEST_SUITE_P(Rows, ArcCurveDistance,
    ::testing::Combine(::testing::ValuesIn(kArcRows), ::testing::Values(1.0, 1e3, 1e7)), [](const auto& row) {
        const double scale = std::get<1>(row.param);
        return std::get<0>(row.param).name + (scale < 10 ? "At1um" : scale < 1e4 ? "At1mm" : "At10m");
    });

// The search along an arc took the value at the middle of arcs of 1e-6 and less; the closed
// form is exact for those too.
TEST(CurveDistance, ArcOfLength5e7)
{
    const VariantCurve2D arc = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 5e-7);
    const VariantCurve2D line = VariantCurve2D::line({ 2, -1 }, { 2, 1 });
    EXPECT_NEAR(curveDistanceSquared(arc, line), 1.0, 1e-12);
    EXPECT_NEAR(curveDistanceSquared(line, arc), 1.0, 1e-12);
    // The second arc starts at angle pi about (3, 0), which is (2, 0), so the two starts are 1
    // apart.
    EXPECT_NEAR(arcArcDistanceSquared(arc, arcAt({ 3, 0 }, 1, std::numbers::pi, kHalfPi)), 1.0, 1e-12);
}

TEST(ChainDistance, SmallestOverAllPairs)
{
    const CompositeCurve2D a
        = CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 } }, false);
    // The arc's leftmost point is (16, 5), 6 from the side x = 10, hence 36. The pieces of b do
    // not touch; the distance does not need a connected chain.
    CompositeCurve2D b = CompositeCurve2D::fromCurve(arcAt({ 20, 5 }, 4, std::numbers::pi - 0.5, 1.0));
    b.append(VariantCurve2D::line({ 30, 0 }, { 30, 10 }));
    EXPECT_NEAR(chainDistanceSquared(a, b), 36, 1e-9);
    EXPECT_NEAR(chainDistanceSquared(b, a), 36, 1e-9);
    EXPECT_NEAR(pointChainDistanceSquared({ 12, 5 }, a), 4, 1e-12);
    EXPECT_NEAR(segmentChainDistanceSquared(VariantCurve2D::line({ 14, -5 }, { 14, 20 }), b), 4, 1e-9);
    // The circle's centre is 5 from both sides and its radius is 2, which leaves 3. A closed
    // polyline would have its third side through (5, 5) and give 0.
    EXPECT_NEAR(arcChainDistanceSquared(arcAt({ 5, 5 }, 2, 0, kTwoPi), a), 9, 1e-9);
}

TEST(ClosestPoint, OnLinesAndArcs)
{
    const ClosestPoint c = closestPointOnCurve({ 4, 3 }, VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    EXPECT_NEAR(c.station, 4, kEps);
    EXPECT_NEAR(c.distanceSquared, 9, kEps);
    const ClosestPoint d = closestPointOnCurve({ 0, 10 }, VariantCurve2D::arc({ 5, 0 }, { 0, 0 }, std::numbers::pi));
    // The nearest point is the top of the half circle, a quarter turn from the start: 5 * pi / 2.
    EXPECT_NEAR(d.station, 2.5 * std::numbers::pi, kEps);
    EXPECT_POINT_NEAR(d.point, Point2D(0, 5), kEps);
}

} // namespace

} // namespace distance_test
} // namespace
