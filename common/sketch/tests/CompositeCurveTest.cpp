/*
 * Checks a chain of lines and arcs through its running lengths, its area and orientation, and the
 * cutting and locating of points by station. Small builders make chains whose sizes can be worked
 * out by hand, and the tests compare the chain's answers with those numbers. A station is the
 * distance travelled from the chain's start, so cutting by station and finding the station of a
 * point can be checked on the same line-arc-line chain. The parameterised rows are built when the
 * suites are registered, so the builders must stand above the rows that call them.
 */
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "KernelTestSupport.h"
#include "base/Exceptions.h"
#include "sketch/CompositeCurve2D.h"

namespace {
namespace composite_curve_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace {

// Runs counter-clockwise from origin unless clockwise is set. Reversing the points also moves the
// start: square(10, {0, 0}, true) begins at (0, 10), not at the origin.
CompositeCurve2D square(double side, Point2D origin = { 0, 0 }, bool clockwise = false)
{
    std::vector<Point2D> pts { origin, origin + Point2D { side, 0 }, origin + Point2D { side, side },
        origin + Point2D { 0, side } };
    if (clockwise)
        std::reverse(pts.begin(), pts.end());
    return CompositeCurve2D::polyline(pts, true);
}

TEST(CompositeCurve2D, StationsRunWithTheCurves)
{
    CompositeCurve2D c = square(10);
    ASSERT_EQ(c.size(), 4u);
    // Each station is the length at the end of its curve; the leading 0 is not stored.
    EXPECT_EQ(c.stations(), (std::vector<double> { 10, 20, 30, 40 }));
    CompositeCurve2D d = CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 10 }, { 0, 15 }));
    // The line ends at (0, 15) and the square starts at (0, 0). Appending keeps that jump and adds
    // no length for it, so the square's stations are only shifted by the line's 5.
    d.appendChain(c);
    EXPECT_EQ(d.stations(), (std::vector<double> { 5, 15, 25, 35, 45 }));
    EXPECT_DOUBLE_EQ(d.totalLength(), 45);
}

// Fixed fault: appending a chain to itself read its arrays while they grew.
TEST(CompositeCurve2D, AppendingAChainToItselfDoublesIt)
{
    CompositeCurve2D c = square(10);
    c.appendChain(c);
    ASSERT_EQ(c.size(), 8u);
    EXPECT_EQ(c.stations(), (std::vector<double> { 10, 20, 30, 40, 50, 60, 70, 80 }));
    // Vertex 6 is the start of the third curve in the second copy: 4 + 2.
    EXPECT_POINT_NEAR(c.vertex(6), Point2D(10, 10), 0.0);
}

TEST(CompositeCurve2D, VerticesAndCurvesAreBoundsChecked)
{
    const CompositeCurve2D c = square(10);
    EXPECT_POINT_NEAR(c.vertex(0), Point2D(0, 0), 0.0);
    // Four curves have five vertices. The last is the end of the final curve, which on a closed
    // chain lies on vertex 0.
    EXPECT_POINT_NEAR(c.vertex(4), Point2D(0, 0), 0.0);
    EXPECT_POINT_NEAR(c.vertex(2), Point2D(10, 10), 0.0);
    EXPECT_THROW(c.vertex(5), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW(c.curve(4), std::out_of_range);
    EXPECT_FALSE(c.findVertex(5).has_value());
    EXPECT_EQ(c.findCurve(4), nullptr);
    // The rule of one vertex more than curves stops at the empty chain, which has no vertex 0.
    const CompositeCurve2D empty;
    EXPECT_THROW(empty.vertex(0), std::out_of_range);
    EXPECT_FALSE(empty.findVertex(0).has_value());
}

// The expected area is unsigned. tol is relative for areas above 1 and absolute below, so rows
// expecting 0 still get a usable margin.
struct AreaRow {
    std::string name;
    CompositeCurve2D chain;
    double area;
    double tol = 1e-9;
};
class Area : public ::testing::TestWithParam<AreaRow> { };
TEST_P(Area, BothRunningDirections)
{
    const AreaRow& r = GetParam();
    const double tol = r.tol * std::max(1.0, r.area);
    EXPECT_NEAR(r.chain.area(), r.area, tol);
    EXPECT_NEAR(r.chain.reversed().area(), r.area, tol);
    EXPECT_NEAR(r.chain.transformed(rotationAbout(0.3, { 5, -2 })).area(), r.area, tol);
}
// Four lines with no closing one: the last point stops gap short of the start at (0, 0), so gap
// alone decides whether the chain counts as closed.
CompositeCurve2D openSquare(double gap)
{
    return CompositeCurve2D::polyline(
        std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, gap } }, false);
}
// A 10 by 4 rectangle with a half-disc of radius 2 on each short side, hence 40 + 4 pi. Arcs are
// given as start, centre and sweep, with positive sweeps counter-clockwise.
CompositeCurve2D roundedSlot()
{
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    c.append(VariantCurve2D::arc({ 10, 0 }, { 10, 2 }, std::numbers::pi));
    c.append(VariantCurve2D::line({ 10, 4 }, { 0, 4 }));
    c.append(VariantCurve2D::arc({ 0, 4 }, { 0, 2 }, std::numbers::pi));
    return c;
}
CompositeCurve2D dentedSquare()
{
    // A square of side 10 with a half-disc of radius 2 bitten out of its bottom edge.
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 3, 0 }));
    // The negative sweep takes the arc up through (5, 2), into the square, and down to (7, 0); a
    // positive one would add the half-disc instead of removing it.
    c.append(VariantCurve2D::arc({ 3, 0 }, { 5, 0 }, -std::numbers::pi));
    c.append(VariantCurve2D::line({ 7, 0 }, { 10, 0 }));
    c.append(VariantCurve2D::line({ 10, 0 }, { 10, 10 }));
    c.append(VariantCurve2D::line({ 10, 10 }, { 0, 10 }));
    c.append(VariantCurve2D::line({ 0, 10 }, { 0, 0 }));
    return c;
}
// The two open corners bracket the closing tolerance: a gap of 0.0011 gives no area, 0.0009 gives
// 100 within 1e-4 * 100 = 0.01. The far square guards precision: once rotated, products of its
// coordinates near 1e12 round in steps of about 1e-4, while the row allows 1e-7, so summing them
// unshifted would not do.
INSTANTIATE_TEST_SUITE_P(Rows, Area,
    ::testing::Values(AreaRow { "Square10", square(10), 100 },
        AreaRow { "ClockwiseSquare", square(10, { 0, 0 }, true), 100 },
        AreaRow { "CornerOpen0011", openSquare(0.0011), 0 },
        AreaRow { "CornerOpen0009", openSquare(0.0009), 100, 1e-4 },
        AreaRow { "FullCircleRadius2", CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, kTwoPi)),
            4 * std::numbers::pi },
        AreaRow { "RoundedSlot", roundedSlot(), 40 + 4 * std::numbers::pi },
        AreaRow { "DentedSquare", dentedSquare(), 100 - 2 * std::numbers::pi },
        AreaRow { "FarAwaySquare", square(10, { 1e6, -1e6 }), 100 }, AreaRow { "Empty", CompositeCurve2D(), 0 }),
    RowName());

TEST(CompositeCurve2D, SignedAreaPositiveCounterClockwise)
{
    EXPECT_GT(square(10).signedArea(), 0.0);
    EXPECT_LT(square(10, { 0, 0 }, true).signedArea(), 0.0);
}

TEST(CompositeCurve2D, ClosedAndConnected)
{
    EXPECT_TRUE(square(10).isClosed());
    EXPECT_TRUE(square(10).isConnected());
    EXPECT_FALSE(openSquare(0.0011).isClosed());
    EXPECT_TRUE(openSquare(0.0009).isClosed());
    // An empty chain is connected, having no joint that could fail, yet it is not closed.
    EXPECT_FALSE(CompositeCurve2D().isClosed());
    EXPECT_TRUE(CompositeCurve2D().isConnected());
    CompositeCurve2D gap = CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 1, 0 }));
    // append takes a curve that does not meet the previous end; the 0.002 jump shows up only in
    // isConnected.
    gap.append(VariantCurve2D::line({ 1.002, 0 }, { 2, 0 }));
    EXPECT_FALSE(gap.isConnected());
}

struct ClockwiseRow {
    std::string name;
    CompositeCurve2D chain;
    bool clockwise;
};
class Clockwise : public ::testing::TestWithParam<ClockwiseRow> { };
TEST_P(Clockwise, Orientation)
{
    EXPECT_EQ(GetParam().chain.isClockwise(), GetParam().clockwise);
}
// Chains without area, the empty one and the single line, count as clockwise. An open arc is
// judged too, by the sign of its sweep.
INSTANTIATE_TEST_SUITE_P(Rows, Clockwise,
    ::testing::Values(ClockwiseRow { "Empty", CompositeCurve2D(), true },
        ClockwiseRow { "OneLine", CompositeCurve2D::fromCurve(VariantCurve2D::line({ 0, 0 }, { 1, 0 })), true },
        ClockwiseRow {
            "OneCounterClockwiseArc", CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 1)), false },
        ClockwiseRow {
            "OneClockwiseArc", CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -1)), true },
        ClockwiseRow { "CounterClockwiseSquare", square(10), false },
        ClockwiseRow { "ClockwiseSquare", square(10, { 0, 0 }, true), true }),
    RowName());

// Stations are 10, 10 + pi and 15 + pi. With radius 1, a station difference on the arc equals the
// angle swept.
CompositeCurve2D lineArcLine()
{
    // 0..10 along a line, 10..10+pi along a half circle of radius 1, then 5 back.
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    c.append(VariantCurve2D::arc({ 10, 0 }, { 10, 1 }, std::numbers::pi));
    c.append(VariantCurve2D::line({ 10, 2 }, { 5, 2 }));
    return c;
}

TEST(SubChain, WithinOneLine)
{
    const CompositeCurve2D s = lineArcLine().subChain(2, 5);
    ASSERT_EQ(s.size(), 1u);
    EXPECT_POINT_NEAR(s.curve(0).start, Point2D(2, 0), 1e-12);
    EXPECT_POINT_NEAR(s.curve(0).second, Point2D(5, 0), 1e-12);
    // A first station larger than the second asks for the same piece run backwards.
    const CompositeCurve2D back = lineArcLine().subChain(5, 2);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_POINT_NEAR(back.curve(0).start, Point2D(5, 0), 1e-12);
}

TEST(SubChain, WithinOneArcBothWays)
{
    const double a = 10 + kHalfPi / 2;
    // A quarter turn into the half circle, which is the point (11, 1).
    const double b = 10 + kHalfPi;
    const CompositeCurve2D f = lineArcLine().subChain(a, b);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_NEAR(f.curve(0).sweep, kHalfPi / 2, 1e-12);
    EXPECT_POINT_NEAR(f.curve(0).endPoint(), Point2D(11, 1), 1e-12);
    const CompositeCurve2D r = lineArcLine().subChain(b, a);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_NEAR(r.curve(0).sweep, -kHalfPi / 2, 1e-12);
    EXPECT_POINT_NEAR(r.curve(0).start, Point2D(11, 1), 1e-12);
}

TEST(SubChain, AcrossCurvesBackwards)
{
    const CompositeCurve2D c = lineArcLine();
    // Station 12 + pi lies 2 along the last line, at (8, 2). The piece measures 7 + pi + 2.
    const CompositeCurve2D fwd = c.subChain(3, 12 + std::numbers::pi);
    const CompositeCurve2D back = c.subChain(12 + std::numbers::pi, 3);
    ASSERT_EQ(fwd.size(), 3u);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_POINT_NEAR(fwd.vertex(0), Point2D(3, 0), 1e-12);
    EXPECT_POINT_NEAR(fwd.vertex(3), Point2D(8, 2), 1e-12);
    EXPECT_POINT_NEAR(back.vertex(0), Point2D(8, 2), 1e-12);
    EXPECT_POINT_NEAR(back.vertex(3), Point2D(3, 0), 1e-12);
    EXPECT_NEAR(fwd.totalLength(), 9 + std::numbers::pi, 1e-9);
    EXPECT_NEAR(back.totalLength(), 9 + std::numbers::pi, 1e-9);
    EXPECT_TRUE(back.isConnected());
}

// Going from 12 down to 3 runs back over the corner (10, 0) and covers 9; it does not go on
// through the closed square's start, which would cover 31.
TEST(SubChain, Stations12To3OfASquareRunBackwards)
{
    const CompositeCurve2D s = square(10).subChain(12, 3);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_POINT_NEAR(s.vertex(0), Point2D(10, 2), 1e-12);
    EXPECT_POINT_NEAR(s.vertex(1), Point2D(10, 0), 1e-12);
    EXPECT_POINT_NEAR(s.vertex(2), Point2D(3, 0), 1e-12);
}

TEST(SubChain, DegenerateIntervalsAreEmpty)
{
    // A piece of length 0.0005 is dropped rather than returned as a sliver.
    EXPECT_TRUE(square(10).subChain(4, 4.0005).isEmpty());
    EXPECT_TRUE(CompositeCurve2D().subChain(0, 5).isEmpty());
    EXPECT_TRUE(square(10).subChain(std::nan(""), 5).isEmpty());
    EXPECT_TRUE(square(10).subChain(0, INFINITY).isEmpty());
}

TEST(SubChain, EndsWithinSlackTakeWholeCurves)
{
    // Both ends are 0.0005 from a corner station, and the result has the exact corners, not points
    // 0.0005 beside them.
    const CompositeCurve2D s = square(10).subChain(10.0005, 29.9995);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_POINT_NEAR(s.vertex(0), Point2D(10, 0), 1e-12);
    EXPECT_POINT_NEAR(s.vertex(2), Point2D(0, 10), 1e-12);
}

struct StationRow {
    std::string name;
    Point2D p;
    double station;
};
class StationOf : public ::testing::TestWithParam<StationRow> { };
TEST_P(StationOf, Nearest)
{
    EXPECT_NEAR(lineArcLine().stationOf(GetParam().p), GetParam().station, 1e-9);
}
// Points off the chain take the station of their nearest point, held to the chain's ends. The
// arc's centre is 1 away from the whole arc and from both lines, so the earliest station, 10,
// wins.
INSTANTIATE_TEST_SUITE_P(Rows, StationOf,
    ::testing::Values(StationRow { "OnFirstLine", { 4, -1 }, 4 }, StationRow { "BeforeStart", { -3, 0.5 }, 0 },
        StationRow { "OnArc", { 12, 1 }, 10 + kHalfPi }, StationRow { "CentreOfArcTiesToEarlier", { 10, 1 }, 10 },
        StationRow { "OnLastLine", { 7, 3 }, 13 + std::numbers::pi },
        StationRow { "BeyondEnd", { 4, 2.2 }, 15 + std::numbers::pi }),
    RowName());

TEST(StationOf, JustBeforeTheStartOfAQuarterArcIsStationZero)
{
    const CompositeCurve2D c = CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kHalfPi));
    // This point lies about 0.01 radians before the arc's start. Wrapping that angle to nearly a
    // full turn would put it past the end and give pi / 2 instead of 0.
    EXPECT_NEAR(c.stationOf({ 1, -0.01 }), 0.0, 1e-12);
    EXPECT_NEAR(c.stationOf({ -0.01, 1 }), kHalfPi, 1e-12);
    EXPECT_EQ(CompositeCurve2D().stationOf({ 1, 1 }), 0.0);
}

} // namespace

} // namespace composite_curve_test
} // namespace
