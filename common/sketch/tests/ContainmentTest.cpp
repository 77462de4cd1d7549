/*
 * Checks point-in-outline tests on chains of lines and arcs, then self-intersection and
 * chain-in-chain containment. A ray runs from the query point towards larger x, and each counted
 * crossing flips an inside flag, so an odd count means inside. Hand-made rows cover rays through
 * vertices, along edges and at arc ends, where a crossing is easily counted twice or missed.
 * Random and grid polygons are then compared with Boost.Geometry, leaving out points on or very
 * near the outline, where the answers may rightly differ. The random generators have fixed seeds,
 * so a failing point comes back on the next run.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "KernelTestSupport.h"
#include "sketch/ArcStepper.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Distance2D.h"
#include "sketch/RayCrossing.h"

namespace {
namespace containment_test {

using namespace Tqn;
using TqnKernelTest::arcAt;
using TqnKernelTest::RowName;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise rings

namespace {

CompositeCurve2D poly(std::vector<Point2D> pts)
{
    return CompositeCurve2D::polyline(pts, true);
}

// The crossing state belongs to one query point, so each query builds a new one.
bool rayInside(const CompositeCurve2D& c, Point2D p)
{
    RayCrossing r(p);
    r.addChain(c);
    return r.inside;
}

struct RayRow {
    std::string name;
    CompositeCurve2D chain;
    Point2D p;
    bool inside;
};
class RayCrossingRows : public ::testing::TestWithParam<RayRow> { };
TEST_P(RayCrossingRows, Parity)
{
    const RayRow& r = GetParam();
    EXPECT_EQ(rayInside(r.chain, r.p), r.inside);
    // Reversing swaps the start and end of every curve, so a rule that treats the two ends
    // unequally would show here.
    EXPECT_EQ(rayInside(r.chain.reversed(), r.p), r.inside) << "reversed chain";
}
// Each arc ends where the next line starts, and the last returns to (1, 0). The upright sides meet
// the arcs at heights 1 and 9, which the ray rows aim at.
CompositeCurve2D roundedRectangle()
{
    // Counter-clockwise, corners of radius 1 on the square (0,0)-(10,10).
    CompositeCurve2D c;
    c.append(VariantCurve2D::line({ 1, 0 }, { 9, 0 }));
    c.append(VariantCurve2D::arc({ 9, 0 }, { 9, 1 }, kHalfPi));
    c.append(VariantCurve2D::line({ 10, 1 }, { 10, 9 }));
    c.append(VariantCurve2D::arc({ 10, 9 }, { 9, 9 }, kHalfPi));
    c.append(VariantCurve2D::line({ 9, 10 }, { 1, 10 }));
    c.append(VariantCurve2D::arc({ 1, 10 }, { 1, 9 }, kHalfPi));
    c.append(VariantCurve2D::line({ 0, 9 }, { 0, 1 }));
    c.append(VariantCurve2D::arc({ 0, 1 }, { 1, 1 }, kHalfPi));
    return c;
}
// In the touching rows the tip (10, 5) must leave the parity alone: from (5, 5) only the side x =
// 20 counts, from (-5, 5) the left side counts as well. At height 9 the ray passes through joints
// of line and arc, each a single crossing: (-1, 9) meets two and is outside, (5, 9) meets one and
// is inside. The point (9.95, 9.95) is in the bounding square but 1.34 from the corner's centre,
// beyond its radius of 1. The ray at height 3 grazes the circle's top, which must not flip the
// result.
INSTANTIATE_TEST_SUITE_P(Rows, RayCrossingRows,
    ::testing::Values(
        // The ray's line passes through the vertex (10, 5) where the chain crosses it.
        RayRow { "ThroughCrossingVertex", poly({ { 0, 0 }, { 10, 5 }, { 0, 10 } }), { 5, 5 }, true },
        // It passes through the tip (10, 5) of a spike that only touches the line.
        RayRow {
            "ThroughTouchingVertex", poly({ { 0, 0 }, { 20, 0 }, { 20, 10 }, { 10, 5 }, { 0, 10 } }), { 5, 5 }, true },
        RayRow { "ThroughTouchingVertexOutside", poly({ { 0, 0 }, { 20, 0 }, { 20, 10 }, { 10, 5 }, { 0, 10 } }),
            { -5, 5 }, false },
        RayRow { "HorizontalEdgeOnRay", poly({ { 0, 0 }, { 10, 0 }, { 10, 5 }, { 20, 5 }, { 20, 10 }, { 0, 10 } }),
            { 5, 5 }, true },
        RayRow { "RoundedRectangleCentre", roundedRectangle(), { 5, 5 }, true },
        RayRow { "RoundedRectangleCornerHeightLeft", roundedRectangle(), { -1, 9 }, false },
        RayRow { "RoundedRectangleCornerHeightLeftLow", roundedRectangle(), { -1, 1 }, false },
        RayRow { "RoundedRectangleInsideAtCornerHeight", roundedRectangle(), { 5, 9 }, true },
        RayRow { "RoundedRectangleOutsideTheCorner", roundedRectangle(), { 9.95, 9.95 }, false },
        RayRow { "FullCircleAround", CompositeCurve2D::fromCurve(arcAt({ 0, 0 }, 3, 0.3, kTwoPi)), { 0.5, 0.2 }, true },
        RayRow {
            "FullCircleToTheRight", CompositeCurve2D::fromCurve(arcAt({ 10, 0 }, 3, 0.3, kTwoPi)), { 0, 0.5 }, false },
        RayRow {
            "FullCircleToTheLeft", CompositeCurve2D::fromCurve(arcAt({ -10, 0 }, 3, 0.3, kTwoPi)), { 0, 0.5 }, false },
        RayRow {
            "FullCircleTouchedByRay", CompositeCurve2D::fromCurve(arcAt({ 10, 0 }, 3, 0.3, kTwoPi)), { 0, 3 }, false },
        RayRow { "ClockwiseFullCircleAround", CompositeCurve2D::fromCurve(arcAt({ 0, 0 }, 3, 0.3, -kTwoPi)),
            { 0.5, 0.2 }, true }),
    RowName());

// A curve end lying on the ray's line is treated as if it were just below it. Leaving upward
// therefore crosses, leaving downward does not, and a joint shared by two curves is never counted
// by both.
TEST(RayCrossing, ArcStartingOnTheRayCountsOnlyWhenLeavingUpward)
{
    // Half circles starting at (13, 0) (on the ray of (0, 0)), centre (10, 0).
    RayCrossing up({ 0, 0 });
    up.addArc(VariantCurve2D::arc({ 13, 0 }, { 10, 0 }, std::numbers::pi)); // leaves upward
    RayCrossing down({ 0, 0 });
    down.addArc(VariantCurve2D::arc({ 13, 0 }, { 10, 0 }, -std::numbers::pi)); // leaves downward
    // The upward one also ends on the line at (7, 0), arriving from above: counted again.
    EXPECT_FALSE(up.inside);
    // Neither end counts here: the arc leaves downward and arrives at (7, 0) from below.
    EXPECT_FALSE(down.inside);
    RayCrossing quarter({ 0, 0 });
    // Ending at (10, 3), above the line, leaves the start as the only crossing, which the half
    // circle's second one had hidden.
    quarter.addArc(VariantCurve2D::arc({ 13, 0 }, { 10, 0 }, kHalfPi));
    EXPECT_TRUE(quarter.inside);
    RayCrossing quarterDown({ 0, 0 });
    quarterDown.addArc(VariantCurve2D::arc({ 13, 0 }, { 10, 0 }, -kHalfPi));
    EXPECT_FALSE(quarterDown.inside);
}

// The counterpart of the rule for starts. Both are needed, or a chain passing through the line at
// a joint would be counted twice or not at all.
TEST(RayCrossing, ArcEndingOnTheRayCountsOnlyWhenArrivingFromAbove)
{
    RayCrossing fromAbove({ 0, 0 });
    fromAbove.addArc(VariantCurve2D::arc({ 10, 3 }, { 10, 0 }, -kHalfPi)); // ends at (13, 0)
    EXPECT_TRUE(fromAbove.inside);
    RayCrossing fromBelow({ 0, 0 });
    fromBelow.addArc(VariantCurve2D::arc({ 10, -3 }, { 10, 0 }, kHalfPi)); // ends at (13, 0)
    EXPECT_FALSE(fromBelow.inside);
    // Joined, the two make one crossing of the line: counted exactly once.
    RayCrossing joined({ 0, 0 });
    // Arriving from below adds nothing and the next arc's upward start adds one: 0 + 1.
    joined.addArc(VariantCurve2D::arc({ 10, -3 }, { 10, 0 }, kHalfPi));
    joined.addArc(VariantCurve2D::arc({ 13, 0 }, { 10, 0 }, kHalfPi));
    EXPECT_TRUE(joined.inside);
}

TEST(RayCrossing, GapsAreClosedAndHolesFlipBack)
{
    // Three sides of a square: the chain operation closes it from the last end to the first start.
    CompositeCurve2D open;
    open.append(VariantCurve2D::line({ 0, 0 }, { 10, 0 }));
    open.append(VariantCurve2D::line({ 10, 0 }, { 10, 10 }));
    open.append(VariantCurve2D::line({ 10, 10 }, { 0, 10 }));
    EXPECT_TRUE(rayInside(open, { 5, 5 }));
    // One state collects several chains. The outer square flips it to inside and the inner square
    // flips it back, so a point in a hole is outside.
    RayCrossing r({ 5, 5 });
    r.addChain(poly({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } }));
    r.addChain(poly({ { 4, 4 }, { 6, 4 }, { 6, 6 }, { 4, 6 } }));
    EXPECT_FALSE(r.inside);
    RayCrossing empty({ 0, 0 });
    empty.addChain(CompositeCurve2D());
    EXPECT_FALSE(empty.inside);
}

// The transforming overload must give the same parity as mapping the chain beforehand.
TEST(RayCrossing, TransformedChainEqualsChainTransformedFirst)
{
    const CompositeCurve2D c = roundedRectangle();
    // The mirror in x turns the running direction round, so arc sweeps must change sign; a plain
    // rotation would not exercise that.
    const Transformation2D mirrorRotate = rotationAbout(0.4, { 3, 2 }) * Transformation2D { -1, 0, 0, 0, 1, 0 };
    const CompositeCurve2D mapped = c.transformed(mirrorRotate);
    std::mt19937_64 rng(8);
    std::uniform_real_distribution<double> pos(-15, 15);
    for (int i = 0; i < 500; ++i) {
        const Point2D p { pos(rng), pos(rng) };
        RayCrossing a(p), b(p);
        a.addChain(c, mirrorRotate);
        b.addChain(mapped);
        EXPECT_EQ(a.inside, b.inside) << p.x << " " << p.y;
    }
}

// Needs at least one point. The first is repeated at the end because Boost's polygon expects
// closed rings by default.
BPolygon toBoost(const std::vector<Point2D>& pts)
{
    BPolygon poly;
    for (const Point2D& p : pts)
        poly.outer().push_back({ p.x, p.y });
    poly.outer().push_back({ pts[0].x, pts[0].y });
    return poly;
}

TEST(Containment, PolygonMatchesBoostWithin)
{
    std::mt19937_64 rng(1234);
    std::uniform_real_distribution<double> u(0, 1);
    std::vector<Point2D> star;
    const int n = 60;
    for (int i = 0; i < n; ++i) {
        const double a = kTwoPi * i / n;
        const double r = 20 + 15 * u(rng);
        // Angles only increase and radii stay between 20 and 35, so the outline is
        // counter-clockwise and cannot cross itself; no correction is needed for Boost.
        star.push_back({ r * std::cos(a), r * std::sin(a) });
    }
    const CompositeCurve2D chain = poly(star);
    const BPolygon polygon = toBoost(star);
    int inside = 0;
    for (int i = 0; i < 5000; ++i) {
        const Point2D p { 80 * u(rng) - 40, 80 * u(rng) - 40 };
        // The limit is a squared distance, so this skips points within 1e-6 of the outline.
        // Boost's within is false on the boundary itself.
        if (pointChainDistanceSquared(p, chain) < 1e-12)
            continue;
        const bool expected = bg::within(BPoint(p.x, p.y), polygon);
        EXPECT_EQ(rayInside(chain, p), expected);
        EXPECT_EQ(chain.contains(p, 0.0), expected);
        inside += expected;
    }
    // Keeps the comparison meaningful: without enough inside points, an answer of always outside
    // could nearly pass.
    EXPECT_GT(inside, 1000);
}

// Integer vertices and query points put the ray through vertices and along horizontal
// edges all the time: the half-open rule must agree with Boost wherever a point is off the outline.
TEST(Containment, GridPolygonsMatchBoostWithinThroughVertices)
{
    std::mt19937_64 rng(2718);
    std::uniform_int_distribution<int> radius(3, 12);
    int polygons = 0, throughVertex = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<Point2D> pts;
        // Between 5 and 13 vertices.
        const int n = 5 + round % 9;
        for (int i = 0; i < n; ++i) {
            const double a = kTwoPi * i / n, r = radius(rng);
            // Rounding to integers can make vertices coincide or edges cross; the validity check
            // below drops such polygons.
            pts.push_back({ std::round(r * std::cos(a)), std::round(r * std::sin(a)) });
        }
        // Odd rounds run clockwise. Only Boost's copy is put in order by correct, so the chain is
        // tested in both directions.
        if (round % 2)
            std::reverse(pts.begin(), pts.end());
        BPolygon polygon = toBoost(pts);
        bg::correct(polygon);
        if (!bg::is_valid(polygon))
            continue;
        ++polygons;
        const CompositeCurve2D chain = poly(pts);
        for (int x = -26; x <= 26; ++x) {
            for (int y = -13; y <= 13; ++y) {
                // x moves in half steps and y in whole ones, so every row of queries is at a
                // height where vertices can lie. All these values are exact in a double.
                const Point2D p { x / 2.0, static_cast<double>(y) };
                if (pointChainDistanceSquared(p, chain) < 1e-12)
                    continue;
                // Counts query points, not vertices: any_of adds at most 1 for a point whose ray
                // meets a vertex to its right.
                throughVertex += std::any_of(
                    pts.begin(), pts.end(), [&](Point2D v) { return exactlyEqual(v.y, p.y) && v.x > p.x; });
                const bool expected = bg::within(BPoint(p.x, p.y), polygon);
                EXPECT_EQ(rayInside(chain, p), expected) << "round " << round << " at " << p.x << ", " << p.y;
                EXPECT_EQ(chain.contains(p, 0.0), expected) << "round " << round << " at " << p.x << ", " << p.y;
                // Shifting the point and the chain by the same amount must not change the answer.
                // The shift is whole, so no rounding disturbs the vertex hits.
                RayCrossing moved(p + Point2D { 3, -2 });
                moved.addChain(chain, Transformation2D::translation({ 3, -2 }));
                EXPECT_EQ(moved.inside, expected) << "round " << round << " at " << p.x << ", " << p.y;
            }
        }
    }
    // These two limits fail the test if too many polygons were dropped or the rays seldom met a
    // vertex, the case it is here for.
    EXPECT_GT(polygons, 40);
    EXPECT_GT(throughVertex, 1000);
}

TEST(Containment, ArcsMatchBoostOnAFinePolygon)
{
    const CompositeCurve2D chain = roundedRectangle();
    std::vector<Point2D> pts;
    for (const VariantCurve2D& c : chain.curves()) {
        if (c.isLine()) {
            pts.push_back(c.start);
        }
        else {
            std::vector<Point2D> arc;
            appendArcPoints(c, arc);
            // The arc's last point is left out because the next curve adds it as its own start;
            // keeping it would double the vertex.
            pts.insert(pts.end(), arc.begin(), arc.end() - 1);
        }
    }
    const BPolygon polygon = toBoost(pts);
    std::mt19937_64 rng(55);
    std::uniform_real_distribution<double> pos(-2, 12);
    for (int i = 0; i < 5000; ++i) {
        const Point2D p { pos(rng), pos(rng) };
        // Squared as well: points nearer than 0.01 are skipped, ten times the possible difference.
        if (pointChainDistanceSquared(p, chain) < 1e-4)
            continue; // the polygon and the arcs differ by up to 0.001 there
        EXPECT_EQ(chain.contains(p, 0.0), bg::within(BPoint(p.x, p.y), polygon)) << p.x << " " << p.y;
    }
}

TEST(Containment, ToleranceRows)
{
    const CompositeCurve2D square = poly({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    // The point is 0.0005 outside, so only the tolerance lets it in.
    EXPECT_TRUE(square.contains({ 10.0005, 5 }, 0.001));
    EXPECT_FALSE(square.contains({ 10.0005, 5 }, 0.0));
    EXPECT_TRUE(square.contains({ 5, 5 }, 0.0));
    // The point is 5 from the outline, beyond the tolerance of 3, and must still count as inside:
    // the tolerance widens the chain and does not replace the parity test.
    EXPECT_TRUE(square.contains({ 5, 5 }, 3.0));
    EXPECT_FALSE(CompositeCurve2D().contains({ 0, 0 }, 1.0));
}

struct SelfRow {
    std::string name;
    CompositeCurve2D chain;
    bool self;
};
class SelfIntersection : public ::testing::TestWithParam<SelfRow> { };
TEST_P(SelfIntersection, Rows)
{
    EXPECT_EQ(GetParam().chain.isSelfIntersecting(), GetParam().self);
    EXPECT_EQ(GetParam().chain.reversed().isSelfIntersecting(), GetParam().self) << "reversed";
}
// The halves lie on one circle and meet at both ends. Shared joints, including the one that closes
// the chain, must not be reported as intersections.
CompositeCurve2D twoHalfCircles()
{
    CompositeCurve2D c = CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, std::numbers::pi));
    c.append(VariantCurve2D::arc({ -1, 0 }, { 0, 0 }, std::numbers::pi));
    return c;
}
// With 200 edges this is the large case. The radii alternate between 20 and 23, which gives no
// crossing. The knot swaps two distant vertices, so the edges next to them run across the star and
// cut each other.
CompositeCurve2D bigStar(bool knot)
{
    std::vector<Point2D> pts;
    for (int i = 0; i < 200; ++i) {
        const double a = kTwoPi * i / 200;
        const double r = 20 + ((i % 2) ? 3 : 0);
        pts.push_back({ r * std::cos(a), r * std::sin(a) });
    }
    if (knot)
        std::swap(pts[50], pts[120]);
    return CompositeCurve2D::polyline(pts, true);
}
// DoubledBack runs from (5, 0) back over its first line to (2, 0), so an overlap counts although
// the two lines are neighbours.
INSTANTIATE_TEST_SUITE_P(
    Rows, SelfIntersection,
    ::testing::Values(SelfRow{"TwoHalfCircles", twoHalfCircles(), false},
                      SelfRow{"XOfFourLines", poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}}), true},
                      SelfRow{"Square", poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), false},
                      SelfRow{"RoundedRectangle", roundedRectangle(), false},
                      SelfRow{"OpenPolyline", CompositeCurve2D::polyline(std::vector<Point2D>{{0, 0}, {5, 0}, {5, 5}}, false), false},
                      SelfRow{"DoubledBack", CompositeCurve2D::polyline(std::vector<Point2D>{{0, 0}, {5, 0}, {2, 0}}, false), true},
                      SelfRow{"LargeStar", bigStar(false), false},
                      SelfRow{"LargeStarWithKnot", bigStar(true), true},
                      SelfRow{"LineAndArcCrossingTwice", []{
                          CompositeCurve2D c = CompositeCurve2D::fromCurve(VariantCurve2D::line({-2, 0}, {2, 0}));
                          // The circle goes through both ends of the line. The joint at (2, 0)
                          // would not count, but the arc also meets the line's start (-2, 0) in
                          // mid-sweep. It stops 0.5 radians short of a full turn, so it does not
                          // come back to the joint.
                          c.append(VariantCurve2D::arc({2, 0}, {0, 0.5}, kTwoPi - 0.5));
                          return c; }(), true}),
    RowName());

TEST(ContainsChain, InsideOutsideAndTouching)
{
    const CompositeCurve2D outer = poly({ { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } });
    EXPECT_TRUE(outer.containsChain(poly({ { 2, 2 }, { 4, 2 }, { 4, 4 } })));
    EXPECT_TRUE(outer.containsChain(CompositeCurve2D::fromCurve(arcAt({ 5, 5 }, 2, 0, kTwoPi))));
    EXPECT_FALSE(outer.containsChain(poly({ { 12, 2 }, { 14, 2 }, { 14, 4 } })));
    // The first vertex (8, 2) is inside, so testing a single vertex would not be enough.
    EXPECT_FALSE(outer.containsChain(poly({ { 8, 2 }, { 14, 2 }, { 14, 4 } }))); // crosses
    // Touching from inside at one point is an intersection, so not inside.
    EXPECT_FALSE(outer.containsChain(CompositeCurve2D::fromCurve(arcAt({ 5, 5 }, 5, 0, kTwoPi))));
    // An empty chain is neither inside another nor able to hold one.
    EXPECT_FALSE(outer.containsChain(CompositeCurve2D()));
    EXPECT_FALSE(CompositeCurve2D().containsChain(outer));
    EXPECT_FALSE(poly({ { 2, 2 }, { 4, 2 }, { 4, 4 } }).containsChain(outer));
}

} // namespace

} // namespace containment_test
} // namespace
