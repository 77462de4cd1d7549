/*
 * Checks lines, arcs, circles and the contours chained from them against hand-worked numbers,
 * dense point samples and each other. Elements are built from 3D points and measured by station,
 * which starts at bPar and runs along the length, while offsets, crossings and projections are
 * judged in plan. Operations return a success flag and write their results into lists or variables
 * passed by the caller; small helpers turn those lists into vectors that can be indexed. Contours
 * are filled first and then updated, before closure, area and length are read. The random tests
 * use fixed seeds.
 */
#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemLine.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {
namespace elem_test {

using namespace Ulv;

namespace {

// Collects raw pointers that the list still owns, so they go stale once the list is refilled.
// Callers that reuse a list must call this again after each operation.
std::vector<const Elem*> listElems(ElemList& l)
{
    std::vector<const Elem*> out;
    for (auto it = l.begin(); !it.atEnd(); it.next())
        out.push_back(it->get());
    return out;
}

// Copies the records by value, so the result can be indexed and stays usable whatever later
// happens to the list.
std::vector<ElemIsect> records(ElemIsectList& l)
{
    std::vector<ElemIsect> out;
    for (auto it = l.begin(); !it.atEnd(); it.next())
        out.push_back(*it);
    return out;
}

// Dense polyline of an element, for integrals and distances.
std::vector<Vec3> sample(const Elem& e, int n)
{
    // Gives n + 1 points evenly spaced by station, both ends included. n must be above zero,
    // because the station is found by dividing by it.
    std::vector<Vec3> pts;
    for (int i = 0; i <= n; ++i) {
        Vec3 p;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a vector.
        EXPECT_TRUE(e.getPntAtPar(e.bPar() + e.length() * i / n, p));
        pts.push_back(p);
    }
    return pts;
}

} // namespace

// ---------------------------------------------------------------- lines

TEST(ElemLine, SpaceLineNumbers)
{
    // Chosen for whole numbers: the plan length is 5 (3, 4, 5) and the space length 13 (5, 12,
    // 13).
    Elem_Line l(Vec3(0, 0, 0), Vec3(3, 4, 12));
    EXPECT_DOUBLE_EQ(l.length(), 13.0);
    EXPECT_DOUBLE_EQ(l.stationSpan(), 13.0);
    EXPECT_DOUBLE_EQ(l.planLength(), 5.0);
    Vec3 p;
    ASSERT_TRUE(l.getPntAtPar(l.bPar() + 6.5, p));
    TQN_EXPECT_NEAR(p.x, 1.5, 1e-12);
    TQN_EXPECT_NEAR(p.y, 2.0, 1e-12);
    TQN_EXPECT_NEAR(p.z, 6.0, 1e-12);
    // The plan direction is normalised by the plan length, 3/5 and 4/5, whereas getStartDir3 below
    // divides by the space length and gives 12/13 for z.
    EXPECT_DOUBLE_EQ(l.getStartDir().x, 0.6);
    EXPECT_DOUBLE_EQ(l.getStartDir().y, 0.8);
    EXPECT_EQ(l.getType(), 0);
    EXPECT_TRUE(l.isLine());
    // The literal has its top bit set and is unsigned, so it is cast to match the signed type of
    // the colour.
    EXPECT_EQ(l.color(), static_cast<int32_t>(0x80010101u));
    EXPECT_TRUE(l.valid);
    const Vec3 d3 = l.getStartDir3();
    TQN_EXPECT_NEAR(d3.z, 12.0 / 13.0, 1e-15);
}

// One call of projectOnSegment: the query point, the two settings, and the expected result. pos
// and dist are checked even in rows where ok is false, so the function must fill them in on
// failure too.
struct ProjectRow {
    const char* name;
    Vec2 q;
    bool bounded;
    double tol;
    bool ok;
    double pos;
    double dist;
};

class ProjectOnSegment : public ::testing::TestWithParam<ProjectRow> { };

TEST_P(ProjectOnSegment, Rows)
{
    // The segment runs from (0, 0) to (2, 0), so the expected pos is simply the x of q and dist
    // its y, positive on the left.
    const ProjectRow& r = GetParam();
    Vec2 foot;
    double pos = 0, dist = 0;
    EXPECT_EQ(projectOnSegment(r.q, Vec2(0, 0), Vec2(2, 0), r.bounded, r.tol, foot, pos, dist), r.ok);
    TQN_EXPECT_NEAR(pos, r.pos, 1e-12);
    TQN_EXPECT_NEAR(dist, r.dist, 1e-12);
}

// The row at x = 2.00005 lies 0.00005 past the end, inside the tolerance of 1e-4, and its position
// comes back unclamped. In the last row the tolerance of 3 exceeds the segment length of 2, so the
// call fails although the foot lies at the middle. The lambda turns the row name into the test
// name, so names must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, ProjectOnSegment,
    ::testing::Values(ProjectRow { "left_is_positive", Vec2(1, 1), true, 1e-4, true, 1, 1 },
        ProjectRow { "right_is_negative", Vec2(1, -1), true, 1e-4, true, 1, -1 },
        ProjectRow { "just_past_end_within_tolerance", Vec2(2.00005, 0), true, 1e-4, true, 2.00005, 0 },
        ProjectRow { "past_end_bounded_fails", Vec2(2.5, 1), true, 1e-4, false, 2.5, 1 },
        ProjectRow { "past_end_unbounded", Vec2(2.5, 1), false, 1e-4, true, 2.5, 1 },
        ProjectRow { "segment_shorter_than_tolerance", Vec2(1, 1), true, 3.0, false, 1, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(IntersectLineLine, LongerSegmentIsReferenceAndOrderIsKept)
{
    // a is 10 long and b is 2 long; they cross at (3, 0), which is 3 along a and 1 along b.
    const Vec2 a1(0, 0), a2(10, 0), b1(3, -1), b2(3, 1);
    Vec2 p, q;
    double pa, pb, qa, qb;
    ASSERT_TRUE(intersectLineLine(a1, a2, b1, b2, true, 1e-4, p, pa, pb));
    ASSERT_TRUE(intersectLineLine(b1, b2, a1, a2, true, 1e-4, q, qa, qb));
    TQN_EXPECT_NEAR(p.x, 3, 1e-12);
    TQN_EXPECT_NEAR(p.y, 0, 1e-12);
    TQN_EXPECT_NEAR(q.x, p.x, 1e-12);
    TQN_EXPECT_NEAR(q.y, p.y, 1e-12);
    TQN_EXPECT_NEAR(pa, 3, 1e-12);
    TQN_EXPECT_NEAR(pb, 1, 1e-12);
    // Positions follow the order of the arguments: with the segments swapped, the first position
    // belongs to b and the second to a, while the point stays the same.
    TQN_EXPECT_NEAR(qa, pb, 1e-12);
    TQN_EXPECT_NEAR(qb, pa, 1e-12);
    // Nearly parallel: the probe rises less than 1e-12 across the reference.
    EXPECT_FALSE(intersectLineLine(a1, a2, Vec2(0, 1), Vec2(2, 1 + 1e-13), false, 1e-4, p, pa, pb));
    // Crossing only on the extension.
    EXPECT_FALSE(intersectLineLine(a1, a2, Vec2(12, -1), Vec2(12, 1), true, 1e-4, p, pa, pb));
    // x = 12 lies 2 past the end of a, so the same pair of segments fails when bounded and
    // succeeds when unbounded.
    EXPECT_TRUE(intersectLineLine(a1, a2, Vec2(12, -1), Vec2(12, 1), false, 1e-4, p, pa, pb));
    // Zero-length segments never intersect.
    EXPECT_FALSE(intersectLineLine(a1, a1, b1, b1, false, 0.0, p, pa, pb));
}

TEST(ElemLine, OffsetSplitReverse)
{
    Elem_Line l(Vec3(0, 0, 0), Vec3(10, 0, 0));
    // Offsetting hands the source's aux1 on as aux2 of the new element, which is checked below.
    l.aux1 = 7;
    ElemList out;
    // The line heads along +x, so a positive distance moves it left, to y = 1, and a negative one
    // right, to y = -1.
    ASSERT_TRUE(l.offset(1, out));
    auto e = listElems(out);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(e[0]->getStartPnt().y, 1.0);
    EXPECT_EQ(e[0]->getEndPnt().x, 10.0);
    EXPECT_EQ(e[0]->aux2, 7);
    ASSERT_TRUE(l.offset(-1, out));
    EXPECT_EQ(listElems(out)[0]->getStartPnt().y, -1.0);
    // The second offset replaced the first result instead of adding to it, so the pointers in e no
    // longer refer to list elements.
    EXPECT_EQ(out.count(), 1);

    Elem_Line s(Vec3(0, 0, 0), Vec3(10, 0, 0));
    s.setBPar(5);
    // The argument is a station, not a distance from the start. The line covers stations 5 to 15,
    // so cutting at 9 leaves pieces of length 4 and 6, the second starting at station 9.
    ASSERT_TRUE(s.split(9, out));
    e = listElems(out);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_DOUBLE_EQ(e[0]->bPar(), 5);
    EXPECT_DOUBLE_EQ(e[0]->length(), 4);
    EXPECT_DOUBLE_EQ(e[1]->bPar(), 9);
    EXPECT_DOUBLE_EQ(e[1]->length(), 6);
    // Stations 5.00005 and 14.99995 are each 0.00005 from an end, too close to cut off a piece.
    // The list is still rewritten on failure: its two pieces give way to a single entry.
    EXPECT_FALSE(s.split(5.00005, out));
    EXPECT_EQ(out.count(), 1);
    EXPECT_FALSE(s.split(14.99995, out));

    // Reversing swaps the direction of travel but keeps the start station at 5 instead of carrying
    // over the old end station.
    s.reverse();
    EXPECT_EQ(s.getStartDir().x, -1.0);
    EXPECT_EQ(s.bPar(), 5.0);
}

TEST(ElemLine, VerticalLineHasNoPlanAnswers)
{
    // Both ends share the plan point (1, 1), so there is no plan direction to project along.
    Elem_Line v(Vec3(1, 1, 0), Vec3(1, 1, 5));
    EXPECT_EQ(v.planLength(), 0.0);
    Vec3 foot;
    double st = -1, d = 0;
    EXPECT_FALSE(v.projectPnt(Vec3(2, 1, 0), 1e-4, foot, st, d));
    // Unlike projectPnt, the closest point still has an answer for a line that is a single point
    // in plan: its start, with height 0 and the start station.
    ASSERT_TRUE(v.closestPnt(Vec3(2, 1, 0), 1e-4, true, foot, st, d));
    EXPECT_EQ(foot.z, 0.0);
    EXPECT_EQ(st, v.bPar());
    ElemIsectList isects;
    // This line meets the vertical one in space at (1, 1, 2), yet no crossing is reported from
    // either side and no record is added.
    Elem_Line cross(Vec3(0, 1, 2), Vec3(2, 1, 2));
    EXPECT_FALSE(cross.intersectWithin(v, true, isects));
    EXPECT_FALSE(v.intersectWithin(cross, true, isects));
    EXPECT_EQ(isects.count(), 0);
}

TEST(ElemLine, SetStartPointChecksAndKeepsEndStation)
{
    Elem_Line l(Vec3(0, 0, 0), Vec3(10, 0, 0));
    l.setBPar(3);
    // Written as try and catch because the text of the exception is checked as well as its type.
    // FAIL is reached only if nothing was thrown.
    try {
        l.setStartPnt(Vec2(0.002, 0), true);
        FAIL();
    }
    catch (const IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "Cont_Panic");
    }
    // The refused move of 0.002 must leave the start where it was.
    EXPECT_EQ(l.getStartPnt().x, 0.0);
    // With the check off, the start moves 2 along the line and the start station goes from 3 to 5,
    // so the end keeps its station of 13 and the remaining points keep theirs.
    l.setStartPnt(Vec2(2, 0), false);
    EXPECT_DOUBLE_EQ(l.bPar(), 5.0);
    EXPECT_DOUBLE_EQ(l.endStation(), 13.0);
    int seen = -1;
    // The handler is told the code, but it does not replace the exception, which must still reach
    // the caller.
    setContPanicHandler([&](int32_t code) { seen = code; });
    EXPECT_THROW(l.setEndPnt(Vec2(9, 0), true), IllegalStateException);
    EXPECT_EQ(seen, 901);
    // The handler holds a reference to the local variable seen, so it has to be removed before
    // this test returns.
    setContPanicHandler(nullptr);
}

// ---------------------------------------------------------------- arcs

struct SweepRow {
    // An angle as it might come from subtracting two directions, and the sweep expected for the
    // given sense: not negative for counter-clockwise, not positive for clockwise.
    const char* name;
    bool ccw;
    double angle;
    double expected;
};

class NormalizeSweep : public ::testing::TestWithParam<SweepRow> { };

TEST_P(NormalizeSweep, Rows)
{
    TQN_EXPECT_NEAR(normalizeSweep(GetParam().ccw, GetParam().angle), GetParam().expected, 1e-14);
}

// Whole turns are added or removed until the sign fits the sense: -pi/2 becomes 3 pi/2
// counter-clockwise, and 5 pi loses two turns to become pi. Zero stays zero in both senses and
// does not become a full turn.
INSTANTIATE_TEST_SUITE_P(Rows, NormalizeSweep,
    ::testing::Values(SweepRow { "ccw_minus_quarter", true, -std::numbers::pi / 2, 3 * std::numbers::pi / 2 },
        SweepRow { "cw_plus_quarter", false, std::numbers::pi / 2, -3 * std::numbers::pi / 2 },
        SweepRow { "ccw_five_pi", true, 5 * std::numbers::pi, std::numbers::pi },
        SweepRow { "cw_zero", false, 0.0, 0.0 }, SweepRow { "ccw_zero", true, 0.0, 0.0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ElemArc, QuarterArcBothDirections)
{
    // A quarter of the unit circle. At (1, 0) the tangent points along +y, at (0, 1) along -x, and
    // the box is just the square spanned by the end points.
    Elem_Arc a(Vec3(1, 0, 0), Vec3(0, 1, 0), Vec2(0, 0), true);
    TQN_EXPECT_NEAR(a.planLength(), std::numbers::pi / 2, 1e-15);
    TQN_EXPECT_NEAR(a.getSweep(), std::numbers::pi / 2, 1e-15);
    TQN_EXPECT_NEAR(a.getStartDir().x, 0, 1e-15);
    TQN_EXPECT_NEAR(a.getStartDir().y, 1, 1e-15);
    TQN_EXPECT_NEAR(a.getEndDir().x, -1, 1e-15);
    TQN_EXPECT_NEAR(a.getEndDir().y, 0, 1e-15);
    TQN_EXPECT_NEAR(a.minCorner.x, 0, 1e-15);
    TQN_EXPECT_NEAR(a.minCorner.y, 0, 1e-15);
    TQN_EXPECT_NEAR(a.maxCorner.x, 1, 1e-15);
    TQN_EXPECT_NEAR(a.maxCorner.y, 1, 1e-15);
    EXPECT_DOUBLE_EQ(a.getStartCurv(), 1.0);

    // The same end points taken clockwise go the long way round, through (0, -1) and (-1, 0). The
    // box must therefore take in those extreme points and not just the ends. Sweep and curvature
    // turn negative, while the length stays positive.
    Elem_Arc c(Vec3(1, 0, 0), Vec3(0, 1, 0), Vec2(0, 0), false);
    TQN_EXPECT_NEAR(c.planLength(), 3 * std::numbers::pi / 2, 1e-14);
    TQN_EXPECT_NEAR(c.getSweep(), -3 * std::numbers::pi / 2, 1e-14);
    TQN_EXPECT_NEAR(c.minCorner.x, -1, 1e-15);
    TQN_EXPECT_NEAR(c.minCorner.y, -1, 1e-15);
    TQN_EXPECT_NEAR(c.maxCorner.x, 1, 1e-15);
    TQN_EXPECT_NEAR(c.maxCorner.y, 1, 1e-15);
    EXPECT_DOUBLE_EQ(c.getStartCurv(), -1.0);
}

TEST(ElemCircle, HelixTurn)
{
    Elem_Circle c(Vec3(10, 0, 0), Vec2(0, 0), true);
    // The end height is set after construction, so update() is called before the length is read.
    c.setEndZ(5);
    c.update();
    // One turn of radius 10 is 20 pi long in plan and climbs 5, hence the root of 25 + 400 pi
    // squared.
    TQN_EXPECT_NEAR(c.length(), std::sqrt(25 + 400 * std::numbers::pi * std::numbers::pi), 1e-12);
    Vec3 p;
    // Half the length is half a turn, so the point lies opposite the start, at half the climb.
    ASSERT_TRUE(c.getPntAtPar(c.bPar() + c.length() / 2, p));
    TQN_EXPECT_NEAR(p.x, -10, 1e-12);
    TQN_EXPECT_NEAR(p.y, 0, 1e-12);
    TQN_EXPECT_NEAR(p.z, 2.5, 1e-12);
    EXPECT_EQ(c.getEndPnt().x, 10.0);
    EXPECT_EQ(c.getEndPnt().z, 5.0);
    // The two-point form gives the same turn; the end's x and y are P1's.
    const Elem_Circle h(Vec3(10, 0, 0), Vec3(3, 4, 5), Vec2(0, 0), true);
    EXPECT_EQ(h.length(), c.length());
    EXPECT_EQ(h.getEndPnt().x, 10.0);
    EXPECT_EQ(h.getEndPnt().y, 0.0);
    EXPECT_EQ(h.getEndPnt().z, 5.0);
    EXPECT_EQ(h.maxCorner.z, 5.0);
}

TEST(ElemCircle, OffsetCollapsesOrGrows)
{
    Elem_Circle c(Vec3(10, 0, 0), Vec2(0, 0), true);
    ElemList out;
    // For this counter-clockwise circle a positive offset goes inwards, and 10 uses up the whole
    // radius. The call must fail and leave the list empty; -10 goes outwards and doubles the
    // radius.
    EXPECT_FALSE(c.offset(10, out));
    EXPECT_EQ(out.count(), 0);
    ASSERT_TRUE(c.offset(-10, out));
    // The static cast does no run-time check and relies on the offset of a circle being a circle
    // again.
    const auto* r = static_cast<const Elem_Circle*>(listElems(out)[0]);
    TQN_EXPECT_NEAR(r->radius(), 20, 1e-12);
    Vec3 s, e;
    double len = 0;
    EXPECT_FALSE(c.offsetElem(10, 1.0, out, s, e, len));
    EXPECT_EQ(len, 0.0);
}

TEST(ElemArc, OffsetMovesLeft)
{
    // Counter-clockwise: the left side is the inside.
    Elem_Arc a(Vec3(10, 0, 0), Vec3(0, 10, 0), Vec2(0, 0), true);
    ElemList out;
    ASSERT_TRUE(a.offset(2, out));
    TQN_EXPECT_NEAR(static_cast<const Elem_Arc*>(listElems(out)[0])->radius(), 8, 1e-12);
    Vec3 s, e;
    double len = 0;
    // -2 moves outwards to radius 12, so the quarter is 6 pi long and starts at (12, 0).
    ASSERT_TRUE(a.offsetElem(-2, 1.0, out, s, e, len));
    TQN_EXPECT_NEAR(len, 12 * std::numbers::pi / 2, 1e-12);
    TQN_EXPECT_NEAR(s.x, 12, 1e-12);
    EXPECT_FALSE(a.offset(10, out));
}

TEST(IntersectLineArc, NearMissTouchesMidway)
{
    Vec2 p1, p2;
    double s1, s2, a1, a2;
    // The line passes 0.00005 above the top of the circle of radius 10, which is within the
    // tolerance of 1e-4. The miss counts as one touch, placed halfway across the gap at y =
    // 10.000025.
    const int n = intersectLineArc(Vec2(-20, 10.00005), Vec2(20, 10.00005), Vec2(10, 0), Vec2(-10, 0), Vec2(0, 0), true,
        false, true, 1e-4, p1, p2, s1, s2, a1, a2);
    ASSERT_EQ(n, 1);
    TQN_EXPECT_NEAR(p1.x, 0, 1e-12);
    TQN_EXPECT_NEAR(p1.y, 10.000025, 1e-12);
    // The arguments match the call above except for the last flag before the tolerance; with it
    // off, the same near miss yields no point.
    EXPECT_EQ(intersectLineArc(Vec2(-20, 10.00005), Vec2(20, 10.00005), Vec2(10, 0), Vec2(-10, 0), Vec2(0, 0), true,
                  false, false, 1e-4, p1, p2, s1, s2, a1, a2),
        0);
}

TEST(IntersectArcArc, TouchingCircles)
{
    Vec2 p1, p2;
    double a1, a2, b1, b2;
    // Both circles have radius 5 and their centres are 10 apart, so they share the point (5, 0).
    // It must be reported once, not as two equal points.
    const int n = intersectArcArc(Vec2(5, 0), Vec2(5, 0), Vec2(0, 0), true, Vec2(15, 0), Vec2(15, 0), Vec2(10, 0), true,
        false, true, 1e-4, p1, p2, a1, a2, b1, b2);
    ASSERT_EQ(n, 1);
    TQN_EXPECT_NEAR(p1.x, 5, 1e-12);
    TQN_EXPECT_NEAR(p1.y, 0, 1e-12);
}

TEST(ElemArc, CrossingRecordAgreesWithClosestPointAndSwapsWhenAskedFromTheLine)
{
    // The upper half circle of radius 10 climbs from 0 to 4. The line x = 3 meets it once, at y =
    // root of 91, about 9.54. The start stations 2 and 1 differ from zero and from each other, so
    // a forgotten or swapped start station would show.
    Elem_Arc arc(Vec3(10, 0, 0), Vec3(-10, 0, 4), Vec2(0, 0), true);
    arc.setBPar(2);
    Elem_Line line(Vec3(3, -5, 0), Vec3(3, 20, 0));
    line.setBPar(1);
    ElemIsectList fromArc, fromLine;
    ASSERT_TRUE(arc.intersectWithin(line, true, fromArc));
    ASSERT_EQ(fromArc.count(), 1);
    const ElemIsect r = *fromArc.begin();
    Vec3 foot;
    double st = 0, d = 0;
    ASSERT_TRUE(arc.closestPnt(r.point, 1e-4, true, foot, st, d));
    TQN_EXPECT_NEAR(st, r.stationThis, 1e-9);
    // The point of the record carries the height of the element that was asked, here the arc.
    TQN_EXPECT_NEAR(foot.z, r.point.z, 1e-9);
    // The line lies at height 0, so the arc's height is dropped from the query point.
    ASSERT_TRUE(line.closestPnt(Vec3(r.point.x, r.point.y, 0), 1e-4, true, foot, st, d));
    TQN_EXPECT_NEAR(st, r.stationOther, 1e-9);
    EXPECT_DOUBLE_EQ(r.curvatureThis, 0.1);
    EXPECT_DOUBLE_EQ(r.curvatureOther, 0.0);

    ASSERT_TRUE(line.intersectWithin(arc, true, fromLine));
    ASSERT_EQ(fromLine.count(), 1);
    const ElemIsect s = *fromLine.begin();
    // Asked from the line, the record has the roles exchanged: what was stored for this element is
    // now stored for the other, including curvature and direction.
    EXPECT_DOUBLE_EQ(s.stationThis, r.stationOther);
    EXPECT_DOUBLE_EQ(s.stationOther, r.stationThis);
    EXPECT_DOUBLE_EQ(s.curvatureOther, 0.1);
    EXPECT_DOUBLE_EQ(s.dirOther.x, r.dirThis.x);
}

TEST(ElemArc, ExtensionCrossingsOnlyInExtendedForm)
{
    // Quarter arc in the first quadrant; the line x = -3 crosses only its circle.
    Elem_Arc arc(Vec3(10, 0, 0), Vec3(0, 10, 0), Vec2(0, 0), true);
    Elem_Line line(Vec3(-3, -20, 0), Vec3(-3, 20, 0));
    ElemIsectList out;
    EXPECT_FALSE(arc.intersectWithin(line, true, out));
    // The line meets the full circle at (-3, 9.54) and (-3, -9.54). Neither point is on the
    // quarter arc, so they appear just in the extended form.
    ASSERT_TRUE(arc.intersectExtended(line, true, out));
    ASSERT_EQ(out.count(), 2);
    for (const ElemIsect& r : records(out)) {
        TQN_EXPECT_NEAR(std::hypot(r.point.x, r.point.y), 10, 1e-9);
        // Positions moved to the representation nearer the arc [0, 5 pi].
        const double pos = r.stationThis - arc.bPar();
        // The same point reached the other way round, one full turn of 20 pi away. The upper point
        // is at 18.76, about 3.05 past the arc's end. The lower one is at 44.08 or -18.76; the
        // first is 28.37 past the end, the second 18.76 before the start, so the negative position
        // is the nearer one.
        const double alt = pos > 0 ? pos - 20 * std::numbers::pi : pos + 20 * std::numbers::pi;
        const double distNow = pos < 0 ? -pos : std::max(0.0, pos - 5 * std::numbers::pi);
        const double distAlt = alt < 0 ? -alt : std::max(0.0, alt - 5 * std::numbers::pi);
        EXPECT_LE(distNow, distAlt + 1e-9);
    }
}

TEST(ElemIsectList, NearEqualStationsOrderByOtherStation)
{
    ElemIsectList l;
    ElemIsect a, b, c;
    a.stationThis = 5.00005;
    a.stationOther = 1;
    b.stationThis = 5.0;
    b.stationOther = 2;
    c.stationThis = 3.0;
    c.stationOther = 9;
    // b goes in before a, so a sort that merely treated their stations as equal and kept the input
    // order would fail, as would one that compared 5.0 with 5.00005 strictly.
    l.append(b);
    l.append(a);
    l.append(c);
    sortIsectList(l);
    auto r = records(l);
    EXPECT_EQ(r[0].stationThis, 3.0);
    EXPECT_EQ(r[1].stationOther, 1.0);
    EXPECT_EQ(r[2].stationOther, 2.0);
}

TEST(ElemCircle, SplitAppendsToExistingList)
{
    Elem_Circle c(Vec3(10, 0, 0), Vec2(0, 0), true);
    c.setId(4);
    c.aux1 = 1;
    c.aux3 = 3;
    c.auxFlag = 1;
    ElemList out;
    // An unrelated line is put in first to show that splitting a circle adds to the list.
    // Splitting a line, as tested above, replaces the contents instead.
    out.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(1, 0, 0)));
    ASSERT_TRUE(c.split(c.length() / 4, out));
    auto e = listElems(out);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_TRUE(e[0]->isLine());
    EXPECT_TRUE(e[1]->isArc());
    // The pieces are arcs that inherit the id and aux values, but auxFlag is reset on the second
    // piece.
    EXPECT_EQ(e[1]->id(), 4);
    EXPECT_EQ(e[2]->aux3, 3);
    EXPECT_EQ(e[2]->auxFlag, 0);
    TQN_EXPECT_NEAR(e[1]->planLength() + e[2]->planLength(), 20 * std::numbers::pi, 1e-9);
    TQN_EXPECT_NEAR(e[2]->bPar(), c.length() / 4, 1e-12);
}

TEST(ElemArc, SetEndPointRecentres)
{
    Elem_Arc a(Vec3(10, 0, 0), Vec3(0, 10, 0), Vec2(0, 0), true);
    // A shift of 0.0005 passes the check. With the old centre the end would be 10.0005 away and
    // the start 10, so the centre has to move until both distances agree. The shift of 0.1 below
    // is refused.
    a.setEndPnt(Vec2(0, 10.0005), true);
    TQN_EXPECT_NEAR(a.centre().distance(Vec2(10, 0)), a.centre().distance(Vec2(0, 10.0005)), 1e-9);
    EXPECT_THROW(a.setEndPnt(Vec2(0, 10.1), true), IllegalStateException);
}

TEST(ElemArc, MirrorFlipsDirection)
{
    Elem_Arc a(Vec3(10, 0, 0), Vec3(0, 10, 0), Vec2(0, 0), true);
    // Negates x. The arc now runs from (-10, 0) to (0, 10), and its sense must flip with it: kept
    // counter-clockwise, it would cover three quarters, 15 pi instead of 5 pi.
    a.transform(Trf2(-1, 0, 0, 0, 1, 0));
    EXPECT_FALSE(a.isCcw());
    TQN_EXPECT_NEAR(a.planLength(), 5 * std::numbers::pi, 1e-12);
}

// Area and moment parts against the line formulas summed over a dense polyline.
TEST(ElemParts, AreaAndMomentsMatchDenseSampling)
{
    // The seed is fixed, but C++ leaves open which constructor argument draws first, so the shapes
    // can differ between compilers. The checks compare two results for the same shape, not stored
    // coordinates.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> u(-50, 50);
    for (int trial = 0; trial < 20; ++trial) {
        const Vec2 c(u(rng), u(rng));
        const double r = 5 + std::fabs(u(rng));
        const double t1 = u(rng) / 10, t2 = u(rng) / 10;
        const bool ccw = trial % 2 == 0;
        Elem_Arc arc(Vec3(c.x + r * std::cos(t1), c.y + r * std::sin(t1), 0),
            Vec3(c.x + r * std::cos(t2), c.y + r * std::sin(t2), 0), c, ccw);
        const auto pts = sample(arc, 20000);
        // Each short segment measures area from its own start height, so the loop adds the
        // rectangle between that height and the arc's start. The moment parts are summed without
        // such a correction.
        double area = 0, mxs = 0, mys = 0;
        for (size_t i = 1; i < pts.size(); ++i) {
            Elem_Line seg(pts[i - 1], pts[i]);
            // The parts are taken relative to their own start height.
            area += seg.getAreaPart() + (pts[0].y - pts[i - 1].y) * (pts[i].x - pts[i - 1].x);
            mxs += seg.getMomentXPart();
            mys += seg.getMomentYPart();
        }
        // Areas grow with the square of the radius, and moments also with the distance from the
        // origin, so the tolerances grow in the same way.
        const double scale = r * r * (std::fabs(c.x) + std::fabs(c.y) + r);
        TQN_EXPECT_NEAR(arc.getAreaPart(), area, 1e-5 * r * r) << trial;
        TQN_EXPECT_NEAR(arc.getMomentXPart(), mxs, 1e-5 * scale) << trial;
        TQN_EXPECT_NEAR(arc.getMomentYPart(), mys, 1e-5 * scale) << trial;
    }
}

TEST(ElemClosest, BoundedMatchesDenseSampling)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-30, 30);
    for (int trial = 0; trial < 40; ++trial) {
        const Vec2 c(u(rng) / 3, u(rng) / 3);
        const double r = 8 + std::fabs(u(rng)) / 3;
        const double t1 = u(rng) / 10, t2 = u(rng) / 10;
        Elem_Arc arc(Vec3(c.x + r * std::cos(t1), c.y + r * std::sin(t1), 1),
            Vec3(c.x + r * std::cos(t2), c.y + r * std::sin(t2), 3), c, trial % 2 == 0);
        Elem_Line line(Vec3(u(rng), u(rng), 0), Vec3(u(rng), u(rng), 2));
        const Vec3 q(u(rng), u(rng), 0);
        // The casts give both pointers the common base type, which the braced list needs to have a
        // single element type.
        for (const Elem* e : { static_cast<const Elem*>(&arc), static_cast<const Elem*>(&line) }) {
            Vec3 foot;
            double st = 0, d = 0;
            ASSERT_TRUE(e->closestPnt(q, 1e-9, true, foot, st, d));
            double best = 1e300;
            // The smallest distance over the samples can exceed the true one, because the nearest
            // point usually falls between two samples. That is why the comparison has a tolerance
            // that grows with the distance.
            for (const Vec3& p : sample(*e, 20000))
                best = std::min(best, std::hypot(p.x - q.x, p.y - q.y));
            // d is signed by side, so its absolute value is compared.
            TQN_EXPECT_NEAR(std::fabs(d), best, 1e-3 + 1e-4 * best) << trial;
            Vec3 at;
            // Station and foot must describe the same point: going back from the station has to
            // give the foot, height included.
            ASSERT_TRUE(e->getPntAtPar(st, at));
            TQN_EXPECT_NEAR(at.x, foot.x, 1e-9);
            TQN_EXPECT_NEAR(at.y, foot.y, 1e-9);
            TQN_EXPECT_NEAR(at.z, foot.z, 1e-9);
        }
    }
}

TEST(ElemIntersect, RandomCrossingsLieOnBothElements)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> u(-20, 20);
    int found = 0;
    for (int trial = 0; trial < 200; ++trial) {
        const Vec2 c(u(rng) / 4, u(rng) / 4);
        const double r = 5 + std::fabs(u(rng)) / 2;
        const double t1 = u(rng) / 6, t2 = u(rng) / 6;
        Elem_Arc arc(Vec3(c.x + r * std::cos(t1), c.y + r * std::sin(t1), 0),
            Vec3(c.x + r * std::cos(t2), c.y + r * std::sin(t2), 0), c, trial % 2 == 0);
        Elem_Circle circle(Vec3(c.x + u(rng) / 4 + r, c.y, 0), Vec2(c.x + u(rng) / 4, c.y + u(rng) / 4), true);
        Elem_Line line(Vec3(u(rng), u(rng), 0), Vec3(u(rng), u(rng), 0));
        const Elem* elems[] = { &arc, &circle, &line };
        for (const Elem* a : elems) {
            for (const Elem* b : elems) {
                if (a == b)
                    continue;
                ElemIsectList out;
                // The result is ignored because many random pairs do not meet. Each pair is tried
                // in both orders, so both elements get their turn as the one asked.
                a->intersectWithin(*b, false, out);
                for (const ElemIsect& rec : records(out)) {
                    ++found;
                    Vec3 pa, pb;
                    ASSERT_TRUE(a->getPntAtPar(rec.stationThis, pa));
                    ASSERT_TRUE(b->getPntAtPar(rec.stationOther, pb));
                    TQN_EXPECT_NEAR(pa.x, rec.point.x, 1e-7);
                    TQN_EXPECT_NEAR(pa.y, rec.point.y, 1e-7);
                    TQN_EXPECT_NEAR(pb.x, rec.point.x, 1e-7);
                    TQN_EXPECT_NEAR(pb.y, rec.point.y, 1e-7);
                    // A crossing may lie past an end by the tolerance, so the range checks allow
                    // 1e-4 on both sides.
                    EXPECT_GE(rec.stationThis, a->bPar() - 1e-4);
                    EXPECT_LE(rec.stationThis, a->endStation() + 1e-4);
                    EXPECT_GE(rec.stationOther, b->bPar() - 1e-4);
                    EXPECT_LE(rec.stationOther, b->endStation() + 1e-4);
                }
            }
        }
    }
    // Without a minimum count, the test would pass even if no crossing were ever found, as the
    // checks above sit inside the loop over records.
    EXPECT_GT(found, 50);
}

// ---------------------------------------------------------------- contours

TEST(Contour, UnitSquareAreaBothDirections)
{
    const Vec3 p[4] = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 } };
    Contour ccw, cw;
    for (int i = 0; i < 4; ++i) {
        Elem_Line a(p[i], p[(i + 1) % 4]);
        // appendClone stores a copy, so the local line may go out of scope at the end of the loop
        // body.
        ccw.appendClone(&a);
        // Walks the corners backwards: i = 0 gives p0 to p3, then p3 to p2, p2 to p1 and p1 to p0.
        Elem_Line b(p[(4 - i) % 4], p[(3 - i + 4) % 4]);
        cw.appendClone(&b);
    }
    ccw.update();
    cw.update();
    EXPECT_TRUE(ccw.isClosed());
    // The sign of the area tells the direction: positive counter-clockwise, negative clockwise.
    TQN_EXPECT_NEAR(ccw.area(), 1.0, 1e-15);
    TQN_EXPECT_NEAR(cw.area(), -1.0, 1e-15);
    EXPECT_DOUBLE_EQ(ccw.planLength(), 4.0);
}

TEST(Contour, FullCircleIsClosedAndCountsItsHeightStep)
{
    Contour c;
    Elem_Circle circle(Vec3(5, 0, 0), Vec2(0, 0), true);
    circle.setEndZ(2);
    circle.update();
    c.appendClone(&circle);
    c.update();
    // The end lies 2 above the start, but closure is judged in plan. The developed length then
    // adds that height step to the length of the helix.
    EXPECT_TRUE(c.isClosed());
    TQN_EXPECT_NEAR(c.developedLength(), circle.length() + 2, 1e-12);
    TQN_EXPECT_NEAR(c.area(), std::numbers::pi * 25, 1e-12);
}

TEST(Contour, OpenChainJustOverToleranceIsNotClosed)
{
    Contour c;
    // The chain ends at (0, 2e-4, 1), which misses the start by 2e-4 in plan and by 1 in height.
    Elem_Line a(Vec3(0, 0, 0), Vec3(10, 0, 0)), b(Vec3(10, 0, 0), Vec3(0, 2e-4, 1));
    c.appendClone(&a);
    c.appendClone(&b);
    c.update();
    EXPECT_FALSE(c.isClosed());
    TQN_EXPECT_NEAR(c.developedLength(), a.length() + b.length(), 1e-12);
    // The wider tolerance closes the chain, and the step of 1 joins the developed length. Only the
    // height counts: the slanted gap would be about 2e-8 longer and miss the tolerance of 1e-12.
    c.update(1e-3);
    EXPECT_TRUE(c.isClosed());
    TQN_EXPECT_NEAR(c.developedLength(), a.length() + b.length() + 1, 1e-12);
}

TEST(Contour, CopiesAreIndependent)
{
    // Held by pointer so that the source can be destroyed before the copies are read.
    auto src = std::make_unique<Contour>();
    Elem_Line a(Vec3(0, 0, 0), Vec3(10, 0, 0));
    src->appendClone(&a);
    src->update();
    Contour copy(*src);
    Contour assigned;
    assigned = *src;
    Contour& self = assigned; // assigning through a reference: the self-assignment is the point
    assigned = self;
    // The copy must hold its own element object and not share the pointer.
    EXPECT_NE(copy.begin()->get(), src->begin()->get());
    src.reset();
    EXPECT_EQ(copy.elementCount(), 1);
    EXPECT_EQ(assigned.elementCount(), 1);
    EXPECT_DOUBLE_EQ(copy.endStation(), 10.0);
}

TEST(Contour, EmptyContour)
{
    Contour c;
    // Updating without elements must work: area and stations are zero, and the contour is neither
    // valid nor closed.
    c.update();
    EXPECT_EQ(c.area(), 0.0);
    EXPECT_EQ(c.endStation(), 0.0);
    EXPECT_EQ(c.startPoint().x, 0.0);
    EXPECT_FALSE(c.valid);
    EXPECT_FALSE(c.isClosed());
    ContourPoint none;
    EXPECT_EQ(none.station(), 0.0);
}

TEST(Contour, RoundedRectangleAreaMatchesShoelace)
{
    // 100 x 60 with corner radius 10, counter-clockwise.
    const double w = 100, h = 60, r = 10;
    Contour c;
    // Both lambdas append to c, so the calls below must follow the outline in order, each piece
    // starting where the one before ended.
    auto line = [&](double x1, double y1, double x2, double y2) {
        Elem_Line l(Vec3(x1, y1, 0), Vec3(x2, y2, 0));
        c.appendClone(&l);
    };
    auto arc = [&](double x1, double y1, double x2, double y2, double cx, double cy) {
        Elem_Arc a(Vec3(x1, y1, 0), Vec3(x2, y2, 0), Vec2(cx, cy), true);
        c.appendClone(&a);
    };
    line(r, 0, w - r, 0);
    arc(w - r, 0, w, r, w - r, r);
    line(w, r, w, h - r);
    arc(w, h - r, w - r, h, w - r, h - r);
    line(w - r, h, r, h);
    arc(r, h, 0, h - r, r, h - r);
    line(0, h - r, 0, r);
    arc(0, r, r, 0, r, r);
    c.update();
    ASSERT_TRUE(c.isClosed());
    std::vector<Vec3> poly;
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        auto pts = sample(**it, 4000);
        // The last sample of each piece is left out because the next piece starts with the same
        // point; the last piece ends at the first point.
        poly.insert(poly.end(), pts.begin(), pts.end() - 1);
    }
    double shoelace = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec3& a = poly[i];
        const Vec3& b = poly[(i + 1) % poly.size()];
        shoelace += a.x * b.y - b.x * a.y;
    }
    shoelace /= 2;
    // The polygon cuts the corners along short chords, which loses about 8e-6 of area, so this
    // tolerance is wider than the one for the exact formula: 6000 - (4 - pi) * 100, about 5914.16.
    TQN_EXPECT_NEAR(c.area(), shoelace, 1e-4);
    TQN_EXPECT_NEAR(c.area(), w * h - (4 - std::numbers::pi) * r * r, 1e-9);
}

namespace {
int g_indexDeletes = 0;
// Stands in as the deleter: it counts the calls and frees nothing, which lets the test see when
// the index is dropped.
void countIndexDelete(ElemIndex*)
{
    ++g_indexDeletes;
}
} // namespace

TEST(Contour, AttributesCopyWithoutElementsAndEditsDropTheIndex)
{
    Contour square;
    const Vec3 p[] = { Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 1, 0), Vec3(0, 1, 0) };
    for (int i = 0; i < 4; ++i)
        square.append(std::make_unique<Elem_Line>(p[i], p[(i + 1) % 4]));
    square.update();
    square.setValue32(17);
    square.setSelfIntersection(true, false);
    EXPECT_EQ(square.area(), 1.0);
    Contour other;
    other.copyAttributes(square);
    // The copy has no elements, yet it reports closure, length, area and box. These are values
    // stored by the source's update(), so calling update() here would work them out from an empty
    // list.
    EXPECT_TRUE(other.isEmpty());
    EXPECT_TRUE(other.isClosed());
    EXPECT_EQ(other.planLength(), 4.0);
    EXPECT_EQ(other.value32(), 17);
    EXPECT_TRUE(other.selfIntersectionKnown());
    EXPECT_EQ(other.area(), 1.0);
    EXPECT_EQ(other.maxCorner.x, 1.0);
    const Contour& self = other;
    other.copyAttributes(self); // self: no change
    EXPECT_EQ(other.value32(), 17);

    static int marker = 0;
    // Reset here so that a repeated run in the same process starts from zero.
    g_indexDeletes = 0;
    // The pointer is just a non-null address and must not be read as an index. That works because
    // the deleter ignores it and the static variable outlives the contour.
    square.setElemIndex(ElemIndexPtr(reinterpret_cast<ElemIndex*>(&marker), countIndexDelete));
    const Contour& same = square;
    square = same; // self-assignment keeps everything
    EXPECT_EQ(g_indexDeletes, 0);
    EXPECT_EQ(square.elementCount(), 4);
    square = other; // assignment drops the index
    // Assignment releases the old index exactly once, and the elements go too because the source
    // has none.
    EXPECT_EQ(g_indexDeletes, 1);
    EXPECT_TRUE(square.isEmpty());
    square.setElemIndex(ElemIndexPtr(reinterpret_cast<ElemIndex*>(&marker), countIndexDelete));
    // Releasing the elements drops the index as well, which brings the count to 2 and leaves a
    // null pointer.
    square.releaseElements();
    EXPECT_EQ(g_indexDeletes, 2);
    EXPECT_EQ(square.elemIndex(), nullptr);
}

TEST(ElemCircle, CrossingAHairBeforeTheArcStartIsKept)
{
    // The primitive reports a crossing just before the arc's start nearly a
    // full turn on; within the tolerance it belongs at the start.
    const double a = -1e-6;
    // The angle of -1e-6 on radius 10 puts the point 1e-5 before the arc's start, well inside the
    // tolerance.
    const Vec2 p(10 * std::cos(a), 10 * std::sin(a));
    const Elem_Arc arc(Vec3(10, 0, 0), Vec3(0, 10, 0), Vec2(0, 0), true);
    const Vec2 centre(10, -10);
    // The circle starts at that very point. Its other meeting with the arc's full circle is near
    // (0, -10), off the quarter, so one record is expected.
    const Elem_Circle circle(Vec3(p.x, p.y, 0), centre, true);
    ElemIsectList fromCircle, fromArc;
    ASSERT_TRUE(circle.intersectWithin(arc, true, fromCircle));
    ASSERT_EQ(fromCircle.count(), 1);
    const ElemIsect& r = *fromCircle.begin();
    TQN_EXPECT_NEAR(r.point.x, p.x, 1e-9);
    TQN_EXPECT_NEAR(r.point.y, p.y, 1e-9);
    // The station must be the small negative value and not about 62.83, which is the same place
    // counted one turn on.
    TQN_EXPECT_NEAR(r.stationOther, -1e-5, 1e-9);
    ASSERT_TRUE(arc.intersectWithin(circle, true, fromArc));
    ASSERT_EQ(fromArc.count(), 1);
    EXPECT_EQ(fromArc.begin()->stationThis, r.stationOther);
    EXPECT_EQ(fromArc.begin()->stationOther, r.stationThis);
}

TEST(ElemMidPoint, MiddleOfTheStationRange)
{
    Elem_Line line(Vec3(0, 0, 0), Vec3(10, 0, 4));
    // A start station far from zero shows that the middle is taken from the station range and not
    // from half the length alone.
    line.setBPar(100.0);
    line.update();
    Vec3 mid;
    ASSERT_TRUE(line.midPoint(mid));
    EXPECT_NEAR(5.0, mid.x, 1e-12);
    EXPECT_NEAR(2.0, mid.z, 1e-12);

    // A quarter circle about the origin from (10, 0) to (0, 10), counter-clockwise.
    Elem_Arc arc(Vec3(10, 0, 0), Vec3(0, 10, 0), Vec2(0, 0), true);
    ASSERT_TRUE(arc.midPoint(mid));
    EXPECT_NEAR(10.0 * std::sqrt(0.5), mid.x, 1e-9);
    EXPECT_NEAR(10.0 * std::sqrt(0.5), mid.y, 1e-9);

    // A zero-length line has its start as the middle.
    Elem_Line dot(Vec3(3, 4, 0), Vec3(3, 4, 0));
    // With no length, the start and end stations coincide, and the call must still succeed instead
    // of reporting a degenerate line.
    ASSERT_TRUE(dot.midPoint(mid));
    EXPECT_NEAR(3.0, mid.x, 1e-12);
    EXPECT_NEAR(4.0, mid.y, 1e-12);
}

} // namespace elem_test
} // namespace
