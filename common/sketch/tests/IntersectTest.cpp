/*
 * Tests where lines, arcs and chains of both meet, as pairs of stations: lengths measured from the
 * start of the first and of the second curve. Table rows fix the edge cases, such as ends that
 * barely touch, tangents and shared stretches. Random tests compare with Boost.Geometry, with
 * points constructed in advance or with bisection, and skip rows that lie too close to an end to
 * have one clear answer. The routines append pairs to the list they are given, and for an overlap
 * along a whole stretch they return true and add no pair. Chain tests build on this with stations
 * that count from the start of the whole chain.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include "KernelTestSupport.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"

namespace {
namespace intersect_test {

using namespace Tqn;
using TqnKernelTest::arcAt;
using TqnKernelTest::RowName;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BSegment = bg::model::segment<BPoint>;
using BLine = bg::model::linestring<BPoint>;

namespace {

// Turns a reported station back into a point so that both curves can be compared at a hit. A line
// of zero length has no direction to walk along, so its start stands for every station.
Point2D onCurve(const VariantCurve2D& c, double station)
{
    if (c.isLine() && !(c.length() > 0))
        return c.start;
    return c.isLine() ? pointAlongSegment(c, station) : c.pointAtLength(station);
}

// Two segments, p0 to p1 and q0 to q1, with the result expected for p against q.
struct SegRow {
    std::string name;
    Point2D p0, p1, q0, q1;
    // Expected return value: true when the segments share a stretch, not just a point.
    bool overlap;
    // The first number is the station on p, the second the station on q.
    std::vector<StationPair> pairs;
};
class SegmentIntersection : public ::testing::TestWithParam<SegRow> { };
TEST_P(SegmentIntersection, BothOrders)
{
    const SegRow& r = GetParam();
    const VariantCurve2D a = VariantCurve2D::line(r.p0, r.p1);
    const VariantCurve2D b = VariantCurve2D::line(r.q0, r.q1);
    StationPairs out { { -7, -7 } }; // appended to, never cleared
    EXPECT_EQ(a.intersectLineLine(b, out), r.overlap);
    ASSERT_EQ(out.size(), r.pairs.size() + 1);
    EXPECT_EQ(out[0].first, -7);
    for (size_t i = 0; i < r.pairs.size(); ++i) {
        EXPECT_NEAR(out[i + 1].first, r.pairs[i].first, 1e-9);
        EXPECT_NEAR(out[i + 1].second, r.pairs[i].second, 1e-9);
    }
    // With the operands exchanged, first belongs to b and second to a, hence the crossed indices
    // in the loop below.
    StationPairs rev;
    EXPECT_EQ(b.intersectLineLine(a, rev), r.overlap);
    ASSERT_EQ(rev.size(), r.pairs.size());
    for (size_t i = 0; i < rev.size(); ++i) {
        // The tolerance is wide because a hit may be accepted although the segments stop slightly
        // short of each other.
        EXPECT_POINT_NEAR(onCurve(a, rev[i].second), onCurve(b, rev[i].first), 2e-3);
        EXPECT_POINT_NEAR(onCurve(a, out[i + 1].first), onCurve(b, out[i + 1].second), 2e-3);
    }
}
// The two Short rows bracket the slack at an end: a gap of 0.0009 is a hit and 0.0011 is not. The
// accepted hit has station 1 on a segment only 0.9991 long, so a station may lie just past the end
// and is not clamped. In CollinearOppositeTouch the second segment runs from 9 to 5, so the shared
// point is its end, at station 4.
INSTANTIATE_TEST_SUITE_P(Rows, SegmentIntersection,
    ::testing::Values(SegRow { "CrossAtMidpoints", { 0, 0 }, { 4, 4 }, { 0, 4 }, { 4, 0 }, false,
                          { { std::sqrt(8.0), std::sqrt(8.0) } } },
        SegRow { "Short0009StillHits", { 0, 0 }, { 10, 0 }, { 5, 1 }, { 5, 0.0009 }, false, { { 5, 1 } } },
        SegRow { "Short0011Misses", { 0, 0 }, { 10, 0 }, { 5, 1 }, { 5, 0.0011 }, false, {} },
        SegRow { "CollinearTouchAtEnd", { 0, 0 }, { 5, 0 }, { 5, 0 }, { 9, 0 }, false, { { 5, 0 } } },
        SegRow { "CollinearOverlap", { 0, 0 }, { 5, 0 }, { 3, 0 }, { 9, 0 }, true, {} },
        SegRow { "CollinearApart", { 0, 0 }, { 5, 0 }, { 6, 0 }, { 9, 0 }, false, {} },
        SegRow { "CollinearOppositeTouch", { 0, 0 }, { 5, 0 }, { 9, 0 }, { 5, 0 }, false, { { 5, 4 } } },
        SegRow { "ParallelApart", { 0, 0 }, { 5, 0 }, { 0, 1 }, { 5, 1 }, false, {} },
        SegRow { "DegeneratePointOnSegment", { 2, 0 }, { 2, 0 }, { 0, 0 }, { 5, 0 }, false, { { 0, 2 } } },
        SegRow { "DegeneratePointAway", { 2, 1 }, { 2, 1 }, { 0, 0 }, { 5, 0 }, false, {} }),
    RowName());

// The points 7 and 8 only give the direction of an endless line. That line covers the segment from
// 0 to 5, although the stretch between the two points lies apart from it. Both argument orders
// must report the overlap and the first must add no pair.
TEST(SegmentIntersection, CollinearWithInfiniteLineOverlaps)
{
    StationPairs out;
    EXPECT_TRUE(VariantCurve2D::line({ 0, 0 }, { 5, 0 }).intersectLineInfinite({ 7, 0 }, { 8, 0 }, out));
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(intersectInfiniteLine({ 7, 0 }, { 8, 0 }, VariantCurve2D::line({ 0, 0 }, { 5, 0 }), out));
}

TEST(SegmentIntersection, MatchesBoostGeometryOnRandomSegments)
{
    // The fixed seed makes a failing row number repeatable.
    std::mt19937_64 rng(77);
    std::uniform_real_distribution<double> pos(-100, 100);
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const Point2D p0 { pos(rng), pos(rng) }, p1 { pos(rng), pos(rng) }, q0 { pos(rng), pos(rng) },
            q1 { pos(rng), pos(rng) };
        std::vector<BPoint> expected;
        bg::intersection(BSegment({ p0.x, p0.y }, { p1.x, p1.y }), BSegment({ q0.x, q0.y }, { q1.x, q1.y }), expected);
        StationPairs out;
        // Random segments are practically never collinear, so no overlap is expected.
        EXPECT_FALSE(VariantCurve2D::line(p0, p1).intersectLineLine(VariantCurve2D::line(q0, q1), out));
        // Boost has no slack at the ends; skip the rare rows that end within it.
        if (expected.empty() != out.empty()) {
            const auto near = [&](const StationPair& s) {
                return s.first < 0.002 || s.first > distance(p0, p1) - 0.002 || s.second < 0.002
                    || s.second > distance(q0, q1) - 0.002;
            };
            // The one disagreement accepted is a hit found here and missed by Boost, and it must
            // lie within 0.002 of an end. A hit that Boost alone finds fails the test.
            EXPECT_TRUE(!out.empty() && near(out[0])) << "row " << i;
            continue;
        }
        ASSERT_EQ(out.size(), expected.size()) << "row " << i;
        if (out.empty())
            continue;
        ++hits;
        const Point2D e { expected[0].x(), expected[0].y() };
        EXPECT_POINT_NEAR(onCurve(VariantCurve2D::line(p0, p1), out[0].first), e, 1e-9);
        EXPECT_POINT_NEAR(onCurve(VariantCurve2D::line(q0, q1), out[0].second), e, 1e-9);
    }
    // Makes sure that the loop really compared crossings and did not pass by skipping nearly
    // everything.
    EXPECT_GT(hits, 300);
}

// Points where a line meets an arc, built from two chosen points of the circle.
TEST(LineArcIntersection, MatchesConstructedPoints)
{
    std::mt19937_64 rng(4242);
    std::uniform_real_distribution<double> pos(-50, 50), rad(0.5, 30), ang(-std::numbers::pi, std::numbers::pi),
        ext(0.1, 5);
    int checked = 0;
    for (int i = 0; i < 2000; ++i) {
        const Point2D c { pos(rng), pos(rng) };
        const double r = rad(rng);
        const double t1 = ang(rng), t2 = ang(rng);
        // Both points lie on the circle, so the line through them cuts the circle there and
        // nowhere else. The expected answer thus needs no intersection formula.
        const Point2D a { c.x + r * std::cos(t1), c.y + r * std::sin(t1) };
        const Point2D b { c.x + r * std::cos(t2), c.y + r * std::sin(t2) };
        // With a very short chord the direction from a to b would be dominated by rounding.
        if (distance(a, b) < 0.05)
            continue;
        const Point2D u = normalized(b - a);
        // A negative value moves the start forward. For a chord of length 4 it is -2, so the line
        // starts at the middle of the chord and can reach b but not a.
        const double before = (i % 3 == 0) ? -0.5 * distance(a, b) : ext(rng); // sometimes the line stops short
        const VariantCurve2D line = VariantCurve2D::line(a - u * before, b + u * ext(rng));
        const VariantCurve2D arc
            = arcAt(c, r, ang(rng), (i % 2 ? 1 : -1) * std::uniform_real_distribution<double>(0.1, kTwoPi)(rng));
        std::vector<Point2D> expected;
        bool ambiguous = false;
        for (const Point2D& p : { b, a }) { // the routine reports -g + root first: the far point
            // Station of the point on the arc, counted from the arc's start. It may exceed the
            // arc's length, which means the point is on the circle but not on the arc.
            const double s = arc.angleOf(p) * r;
            const double onLine = stationOnLine(p, line);
            const bool inArc = s <= arc.length();
            const bool inLine = onLine >= 0 && onLine <= line.length();
            // Points within 0.01 of an end are left out, because the end slack of the routine
            // could decide them either way. Arcs that nearly close are left out too, since a point
            // near the start is then also near the end.
            ambiguous |= std::fabs(s - arc.length()) < 0.01 || s < 0.01 || std::fabs(onLine) < 0.01
                || std::fabs(onLine - line.length()) < 0.01 || arc.length() > kTwoPi * r - 0.01;
            if (inArc && inLine)
                expected.push_back(p);
        }
        if (ambiguous)
            continue;
        ++checked;
        StationPairs out;
        EXPECT_FALSE(line.intersectLineArc(arc, out));
        ASSERT_EQ(out.size(), expected.size()) << "row " << i;
        for (size_t k = 0; k < out.size(); ++k) {
            EXPECT_POINT_NEAR(onCurve(line, out[k].first), expected[k], 1e-8);
            EXPECT_POINT_NEAR(arc.pointAtLength(out[k].second), expected[k], 1e-8);
        }
        // The exchanged form must give the same pairs in the same order with the members swapped,
        // and with identical bits.
        StationPairs swapped;
        intersectArcLine(arc, line, swapped);
        ASSERT_EQ(swapped.size(), out.size());
        for (size_t k = 0; k < out.size(); ++k) {
            EXPECT_EQ(swapped[k].first, out[k].second);
            EXPECT_EQ(swapped[k].second, out[k].first);
        }
    }
    EXPECT_GT(checked, 800);
}

// A line tangent to a circle, and the same line moved by a small amount, at 1 mm and at 10 m.
struct TangentRow {
    std::string name;
    // The shift moves the line outwards from the tangent position: positive values miss the
    // circle, negative ones cut it.
    double radius, shift;
    size_t count;
};
class LineCircleTangency : public ::testing::TestWithParam<TangentRow> { };
TEST_P(LineCircleTangency, CountAtScale)
{
    const TangentRow& r = GetParam();
    // The tangent point is computed through a rotation far from the origin, as a drawing would.
    const Point2D c { 3.7 * r.radius + 1234.5, -2.1 * r.radius };
    const double phi = 0.7;
    const Point2D n { std::cos(phi), std::sin(phi) };
    // The point of the line nearest to the centre, at a distance of radius plus shift.
    const Point2D touch = c + n * (r.radius + r.shift);
    const Point2D dir = perpendicular(n);
    // The line reaches two radii to either side, so its ends are well outside the circle and
    // cannot affect the count.
    const VariantCurve2D line = VariantCurve2D::line(touch - dir * (2 * r.radius), touch + dir * (2 * r.radius));
    // The full circle starts at angle 2.0 while the line touches at 0.7. This keeps the hit away
    // from the place where start and end coincide.
    const VariantCurve2D circle = arcAt(c, r.radius, 2.0, kTwoPi);
    StationPairs out;
    EXPECT_FALSE(line.intersectLineArc(circle, out));
    EXPECT_EQ(out.size(), r.count);
    // The distance allowed grows with the shift: 0.02 for a shift of 0.01, and 0.002 for the small
    // ones.
    for (const StationPair& p : out)
        EXPECT_NEAR(distance(onCurve(line, p.first), c), r.radius, std::max(1e-3, std::fabs(r.shift)) * 2);
    StationPairs inf;
    intersectCircleInfinite(circle, line.start, line.second, inf);
    EXPECT_EQ(inf.size(), r.count);
}
// The slack for a tangent is not one fixed length. A miss by 1e-5 counts as a miss at radius 1,
// while a miss by 1e-4 still counts as touching at radius 1e4. The cuts must give two separate
// points: at radius 1 and depth 1e-5 half the chord is about 0.0045, and at 1e4 and 0.01 it is
// about 14.
INSTANTIATE_TEST_SUITE_P(Rows, LineCircleTangency,
    ::testing::Values(TangentRow { "TangentAt1mm", 1.0, 0.0, 1 }, TangentRow { "TangentAt10m", 1e4, 0.0, 1 },
        TangentRow { "MissBy1e5At1mm", 1.0, 1e-5, 0 }, TangentRow { "MissBy01At10m", 1e4, 0.01, 0 },
        TangentRow { "MissWithinSlackAt10m", 1e4, 1e-4, 1 }, TangentRow { "CutBy1e5At1mm", 1.0, -1e-5, 2 },
        TangentRow { "CutBy01At10m", 1e4, -0.01, 2 }),
    RowName());

TEST(LineCircleIntersection, InfiniteLineThroughCentreOfFullCircle)
{
    StationPairs out;
    const VariantCurve2D circle = VariantCurve2D::arc({ 3, 0 }, { 0, 0 }, kTwoPi);
    intersectCircleInfinite(circle, { -5, 0 }, { 5, 0 }, out);
    ASSERT_EQ(out.size(), 2u);
    // Sorted because the order of the two hits is not part of what is tested.
    std::vector<double> s { out[0].first, out[1].first };
    std::sort(s.begin(), s.end());
    // The hit at (3, 0) is both start and end of the circle. It must be reported once, as 0 and
    // not as the full length 6 pi. The opposite point is half way round, at 3 pi.
    EXPECT_NEAR(s[0], 0.0, 1e-9);
    EXPECT_NEAR(s[1], 3 * std::numbers::pi, 1e-9);
}

// The return value means a shared stretch, which a line and an arc cannot have, so it stays false
// even with two hits.
TEST(LineCircleIntersection, LineAndArcNeverOverlap)
{
    StationPairs out;
    const VariantCurve2D arc = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, std::numbers::pi);
    EXPECT_FALSE(VariantCurve2D::line({ -2, 0.5 }, { 2, 0.5 }).intersectLineArc(arc, out));
    EXPECT_EQ(out.size(), 2u);
    EXPECT_FALSE(intersectArcInfinite(arc, { -2, 0 }, { 2, 0 }, out));
}

struct CircleRow {
    std::string name;
    VariantCurve2D a, b;
    // True when both arcs lie on one circle and share a stretch. The count is then 0, as no single
    // point describes the result.
    bool overlap;
    size_t count;
};
class CircleIntersection : public ::testing::TestWithParam<std::tuple<CircleRow, double>> { };
TEST_P(CircleIntersection, BothOrdersAtScale)
{
    const auto& [r, scale] = GetParam();
    // The offset also moves the centres away from the origin, where errors in the use of the
    // centre could cancel out.
    const Transformation2D s = scaleAndOffset(scale, { 17, -3 });
    const VariantCurve2D a = r.a.transformed(s);
    const VariantCurve2D b = r.b.transformed(s);
    StationPairs ab, ba;
    EXPECT_EQ(a.intersectArcArc(b, ab), r.overlap);
    EXPECT_EQ(b.intersectArcArc(a, ba), r.overlap);
    EXPECT_EQ(ab.size(), r.count);
    EXPECT_EQ(ba.size(), r.count);
    for (const StationPair& p : ab)
        EXPECT_POINT_NEAR(a.pointAtLength(p.first), b.pointAtLength(p.second), 2e-3);
}
// Crossing has centres 6 apart and radii of 5, so the circles meet at x = 3, y = 4 and y = -4.
// TouchInside has a centre distance of 2, equal to 5 - 3, which leaves one point.
// OneCircleEndToStart shares just the point at a quarter turn and counts as a touch, while
// OneCircleReversedShare covers the same quarter backwards and counts as an overlap.
const CircleRow kCircleRows[] = {
    { "Crossing", arcAt({ 0, 0 }, 5, 0, kTwoPi), arcAt({ 6, 0 }, 5, 1, kTwoPi), false, 2 },
    { "CrossingOppositeSenses", arcAt({ 0, 0 }, 5, 0, kTwoPi), arcAt({ 6, 0 }, 5, 1, -kTwoPi), false, 2 },
    { "TouchInside", arcAt({ 0, 0 }, 5, 0, kTwoPi), arcAt({ 2, 0 }, 3, 0, kTwoPi), false, 1 },
    { "OneCircleEndToStart", arcAt({ 0, 0 }, 5, 0, kHalfPi), arcAt({ 0, 0 }, 5, kHalfPi, kHalfPi), false, 1 },
    { "OneCircleShareStretch", arcAt({ 0, 0 }, 5, 0, kHalfPi), arcAt({ 0, 0 }, 5, 1, kHalfPi), true, 0 },
    { "OneCircleApart", arcAt({ 0, 0 }, 5, 0, kHalfPi), arcAt({ 0, 0 }, 5, std::numbers::pi, kHalfPi), false, 0 },
    { "OneCircleInside", arcAt({ 0, 0 }, 5, 0, 3), arcAt({ 0, 0 }, 5, 1, 0.5), true, 0 },
    { "OneCircleReversedShare", arcAt({ 0, 0 }, 5, 0, kHalfPi), arcAt({ 0, 0 }, 5, kHalfPi, -kHalfPi), true, 0 },
    { "FullCircleAndArcShare", arcAt({ 0, 0 }, 5, 0, kTwoPi), arcAt({ 0, 0 }, 5, 1, 0.5), true, 0 },
    { "Concentric", arcAt({ 0, 0 }, 5, 0, kTwoPi), arcAt({ 0, 0 }, 4, 1, kTwoPi), false, 0 },
};
// Combine runs each row at both scales, and googletest needs unique test names, hence the suffix.
// At scale 2000 a radius of 5 becomes 10000.
INSTANTIATE_TEST_SUITE_P(Rows, CircleIntersection,
    ::testing::Combine(::testing::ValuesIn(kCircleRows), ::testing::Values(1.0, 2000.0)),
    [](const auto& row) { return std::get<0>(row.param).name + (std::get<1>(row.param) < 10 ? "AtUnit" : "Scaled"); });

// Two circles count as touching across a gap of 0.0005 but not of 0.002, and the same holds at
// radius 5000. Here the tolerance is a length that does not grow with the radius.
TEST(CircleIntersection, TouchWithinThePointTolerance)
{
    StationPairs out;
    arcAt({ 0, 0 }, 5, 0, kTwoPi).intersectArcArc(arcAt({ 10.0005, 0 }, 5, 0, kTwoPi), out);
    EXPECT_EQ(out.size(), 1u);
    out.clear();
    arcAt({ 0, 0 }, 5, 0, kTwoPi).intersectArcArc(arcAt({ 10.002, 0 }, 5, 0, kTwoPi), out);
    EXPECT_EQ(out.size(), 0u);
    // The same gaps at 10 m.
    out.clear();
    arcAt({ 0, 0 }, 5000, 0, kTwoPi).intersectArcArc(arcAt({ 10000.0005, 0 }, 5000, 0, kTwoPi), out);
    EXPECT_EQ(out.size(), 1u);
    out.clear();
    arcAt({ 0, 0 }, 5000, 0, kTwoPi).intersectArcArc(arcAt({ 10000.002, 0 }, 5000, 0, kTwoPi), out);
    EXPECT_EQ(out.size(), 0u);
}

TEST(CircleIntersection, ConcentricRadiiCompareAsLengths)
{
    // 10 m radii 0.0005 apart are one circle; 1 mm radii 0.4 apart are not (squares made both wrong).
    StationPairs out;
    // The arcs cover the angles 0 to 1 and 0.5 to 1.5, so they share a stretch once the circles
    // count as one. Compared as squares, these radii would differ by about 10.
    EXPECT_TRUE(arcAt({ 0, 0 }, 1e4, 0, 1).intersectArcArc(arcAt({ 0, 0 }, 1e4 + 0.0005, 0.5, 1), out));
    EXPECT_FALSE(arcAt({ 0, 0 }, 1e-3, 0, 1).intersectArcArc(arcAt({ 0, 0 }, 0.4, 0.5, 1), out));
    EXPECT_TRUE(out.empty());
}

// Circle crossings found by bisection on a dense sampling of the first circle.
TEST(CircleIntersection, MatchesSampledCrossings)
{
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> pos(-10, 10), rad(1, 10), ang(-std::numbers::pi, std::numbers::pi),
        sw(0.2, kTwoPi);
    int checked = 0;
    for (int i = 0; i < 300; ++i) {
        const VariantCurve2D a = arcAt({ pos(rng), pos(rng) }, rad(rng), ang(rng), (i % 2 ? 1 : -1) * sw(rng));
        const VariantCurve2D b = arcAt({ pos(rng), pos(rng) }, rad(rng), ang(rng), (i % 3 ? 1 : -1) * sw(rng));
        const double d = distance(a.second, b.second);
        // Leaves out circles that miss, contain or barely touch each other. A touch gives no
        // change of sign, so the search below could not find it.
        if (d > a.radius() + b.radius() - 0.01 || d < std::fabs(a.radius() - b.radius()) + 0.01)
            continue;
        // Distance from circle b at station l of a: negative inside b, positive outside. Its
        // changes of sign are the crossings.
        auto f = [&](double l) { return distance(a.pointAtLength(l), b.second) - b.radius(); };
        std::vector<Point2D> expected;
        bool ambiguous = false;
        const int n = 20000;
        const double len = a.length();
        const double turn = kTwoPi * a.radius(); // the whole circle, to see crossings just past the ends
        for (int k = 0; k < n; ++k) {
            double lo = turn * k / n, hi = turn * (k + 1) / n;
            // With the same sign at both ends of the step there is no crossing to narrow down.
            if ((f(lo) > 0) == (f(hi) > 0))
                continue;
            // A step is at most about 0.003 long, and 80 halvings take it down to the resolution
            // of a double.
            for (int it = 0; it < 80; ++it) {
                const double mid = (lo + hi) / 2;
                ((f(lo) > 0) == (f(mid) > 0) ? lo : hi) = mid;
            }
            const Point2D p = a.pointAtLength(lo);
            const double sb = b.angleOf(p) * b.radius();
            // Skips rows with a crossing near an end of either arc or near the point where a
            // circle closes, since rounding or end slack could change the count there.
            ambiguous |= lo < 0.01 || std::fabs(lo - len) < 0.01 || lo > turn - 0.01 || sb < 0.01
                || std::fabs(sb - b.length()) < 0.01 || sb > kTwoPi * b.radius() - 0.01;
            if (lo <= len && sb <= b.length())
                expected.push_back(p);
        }
        if (ambiguous)
            continue;
        ++checked;
        StationPairs out;
        a.intersectArcArc(b, out);
        ASSERT_EQ(out.size(), expected.size())
            << "row " << i << " " << (out.empty() ? -1 : out[0].first) << " " << (out.empty() ? -1 : out[0].second)
            << " " << a.length() << " " << b.length();
        // The order of the hits is left open, so each is looked up among the sampled points.
        for (const StationPair& s : out) {
            const Point2D p = a.pointAtLength(s.first);
            EXPECT_POINT_NEAR(b.pointAtLength(s.second), p, 1e-8);
            const bool found
                = std::any_of(expected.begin(), expected.end(), [&](Point2D e) { return distance(e, p) < 1e-8; });
            EXPECT_TRUE(found) << "row " << i;
        }
    }
    EXPECT_GT(checked, 100);
}

// Builds an open chain of n lines through n + 1 points, with even points at y0 - amplitude and odd
// ones at y0 + amplitude. The phase shifts the chain along x, so that two chains with different
// steps cross at irregular places.
CompositeCurve2D zigzag(int n, double y0, double amplitude, double step, double phase)
{
    std::vector<Point2D> pts;
    for (int i = 0; i <= n; ++i)
        pts.push_back({ i * step + phase, y0 + ((i % 2) ? amplitude : -amplitude) });
    return CompositeCurve2D::polyline(pts, false);
}

// Plain reference for intersectChain: takes the curves of b one after another and intersects each
// with the whole of a.
StationPairs naiveChainIntersections(const CompositeCurve2D& a, const CompositeCurve2D& b)
{
    StationPairs out;
    for (size_t j = 0; j < b.size(); ++j) {
        // Stations on b come back relative to the single curve. Just the pairs added in this round
        // are shifted by the start of that curve, or earlier ones would be shifted twice.
        const size_t from = out.size();
        a.intersectCurve(b.curve(j), out);
        for (size_t k = from; k < out.size(); ++k)
            out[k].second += b.startStation(j);
    }
    return out;
}

TEST(ChainIntersection, StationsAreGlobalAndGroupedByTheOtherChain)
{
    const CompositeCurve2D a
        = CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 } }, false);
    const CompositeCurve2D b
        = CompositeCurve2D::polyline(std::vector<Point2D> { { 5, -5 }, { 5, 5 }, { 15, 5 } }, false);
    StationPairs out;
    EXPECT_FALSE(a.intersectChain(b, out));
    ASSERT_EQ(out.size(), 2u);
    // The chains cross at (5, 0), which is 5 along both. The second crossing is (10, 5): 10 + 5 on
    // a, and 10 for the first line of b plus 5 on its second.
    EXPECT_NEAR(out[0].first, 5, 1e-12);
    EXPECT_NEAR(out[0].second, 5, 1e-12);
    EXPECT_NEAR(out[1].first, 15, 1e-12);
    EXPECT_NEAR(out[1].second, 15, 1e-12);
    // The half circle below the chain meets it only at its start.
    StationPairs arc;
    a.intersectArc(VariantCurve2D::arc({ 8, 0 }, { 10, 0 }, std::numbers::pi), arc);
    ASSERT_EQ(arc.size(), 1u);
    EXPECT_NEAR(arc[0].first, 8, 1e-9);
    EXPECT_NEAR(arc[0].second, 0, 1e-9);
    StationPairs upper;
    // The opposite sweep runs over the top and crosses the upright line at (10, 2). That is
    // station 10 + 2 on the chain and a quarter of a circle of radius 2 on the arc, which is pi.
    a.intersectArc(VariantCurve2D::arc({ 8, 0 }, { 10, 0 }, -std::numbers::pi), upper);
    ASSERT_EQ(upper.size(), 2u);
    EXPECT_NEAR(upper[1].first, 12, 1e-9);
    EXPECT_NEAR(upper[1].second, std::numbers::pi, 1e-9);
}

TEST(ChainIntersection, SweepGivesTheSameListAsThePlainLoop)
{
    CompositeCurve2D a = zigzag(300, 0, 1, 1, 0);
    // A half circle at the end makes the chain mixed, so lines are tested against an arc as well.
    // Chain b runs on to x = 305 and reaches it.
    a.append(VariantCurve2D::arc(a.vertex(a.size()), { 300, 5 }, std::numbers::pi));
    const CompositeCurve2D b = zigzag(400, 0.3, 1.5, 0.77, -3);
    StationPairs fast;
    a.intersectChain(b, fast);
    const StationPairs plain = naiveChainIntersections(a, b);
    ASSERT_EQ(fast.size(), plain.size());
    ASSERT_GT(fast.size(), 300u);
    for (size_t k = 0; k < fast.size(); ++k) {
        // Exact equality in the same positions: intersectChain may not change the order or the
        // rounding of the plain loop.
        EXPECT_EQ(fast[k].first, plain[k].first);
        EXPECT_EQ(fast[k].second, plain[k].second);
    }
}

TEST(ChainIntersection, MatchesBoostGeometryOnPolylines)
{
    const CompositeCurve2D a = zigzag(500, 0, 1, 1, 0);
    const CompositeCurve2D b = zigzag(700, 0.3, 1.5, 0.71, -3);
    auto toBoost = [](const CompositeCurve2D& c) {
        BLine l;
        // A chain of n curves has n + 1 vertices, hence the inclusive bound.
        for (size_t i = 0; i <= c.size(); ++i)
            l.push_back({ c.vertex(i).x, c.vertex(i).y });
        return l;
    };
    std::vector<BPoint> expected;
    bg::intersection(toBoost(a), toBoost(b), expected);
    StationPairs out;
    a.intersectChain(b, out);
    ASSERT_EQ(out.size(), expected.size());
    for (const StationPair& s : out) {
        // Entry i of stations() is where curve i ends, so upper_bound finds the curve that holds
        // the station. With ends at 5 and 10, station 7 gives curve 1 at offset 2. Station 10
        // gives index 2, past the last curve, which the std::min calls below bring back to curve 1
        // at offset 5.
        const size_t i = std::upper_bound(a.stations().begin(), a.stations().end(), s.first) - a.stations().begin();
        const Point2D p = pointAlongSegment(
            a.curve(std::min(i, a.size() - 1)), s.first - a.startStation(std::min(i, a.size() - 1)));
        const bool found = std::any_of(expected.begin(), expected.end(), [&](const BPoint& e) {
            return distance(p, { e.x(), e.y() }) < 1e-9;
        });
        EXPECT_TRUE(found);
    }
}

} // namespace

} // namespace intersect_test
} // namespace
