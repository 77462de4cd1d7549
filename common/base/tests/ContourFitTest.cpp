/*
 * Feeds sequences of measured points to a least-squares fit and checks the lines and arcs that
 * come out. The helpers append points to an MsrCont, an LsAprxCnt is set up over it with a
 * tolerance and a largest radius, and compute() must succeed before the elements are read by
 * index. The fit works on the caller's contour: it may move points within it and takes a closing
 * point off for a while, so tests compare the count and closedness from before and after. checkFit
 * holds the promises shared by the successful fits, while the tests add the expected numbers of
 * lines and arcs.
 */
#include "base/geometry/ContourFit.h"
#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/ContourMeasured.h"
#include "base/geometry/ElemGeometry.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace contour_fit_test {

using namespace Ulv;

namespace {

// How many fitted elements are lines and how many are arcs; checkFit returns it so that a test can
// compare the numbers with its shape.
struct FitSummary {
    int lines = 0;
    int arcs = 0;
};

// Distance of a point from a fitted element's full line or circle.
double distanceTo(LsAprxEl& e, const Vec2& p)
{
    Vec2 foot;
    double param = 0, d = 0;
    e.project(p, foot, param, d);
    // Only the size of the distance counts here, so a sign telling the side of the element is
    // dropped.
    return std::fabs(d);
}

// Every covered point lies within the tolerance of its element; joints meet;
// arc radii respect the bounds.
FitSummary checkFit(LsAprxCnt& fit, MsrCont& c, double tol, double rmax, double slack = 1e-9)
{
    FitSummary s;
    for (int i = 0; i < fit.count(); ++i) {
        LsAprxEl& e = fit[i];
        if (e.type() == 0)
            ++s.lines;
        else
            ++s.arcs;
        // The slack absorbs rounding in the last digits; it is no widening of the tolerance.
        EXPECT_LE(e.error, tol + slack) << "element " << i;
        if (e.type() == 1) {
            // The cast is unchecked at run time, so it is valid only after type() has said that
            // this is an arc.
            auto& a = static_cast<LsAprxArc&>(e);
            // An arc's radius must be at least ten times the tolerance: with 0.1 nothing below 1.0
            // may appear.
            EXPECT_GE(a.radius(), 10 * tol - 1e-9);
            EXPECT_LE(a.radius(), rmax + 1e-9);
        }
        // Interior points of the range (the joint points may belong to the neighbour).
        if (e.first != e.last) {
            // nxtIdx carries the walk over the end of the ring, so a range whose last index is
            // smaller than its first works too. Were both equal, the walk would visit all the
            // other points before stopping, hence the condition around it.
            for (int k = c.nxtIdx(e.first); k != e.last; k = c.nxtIdx(k)) {
                const Vec2 p(c[k].point.x, c[k].point.y);
                EXPECT_LE(distanceTo(e, p), tol + slack) << "element " << i << " point " << k;
            }
        }
        if (i + 1 < fit.count()) {
            // Exact equality is meant: neighbours store the same joint point, not two results that
            // are merely close. Their ranges also share the measured point at the joint. The joint
            // from the last element back to the first is left to the tests of closed shapes.
            EXPECT_EQ(e.end.x, fit[i + 1].start.x) << "joint " << i;
            EXPECT_EQ(e.end.y, fit[i + 1].start.y) << "joint " << i;
            EXPECT_EQ(e.last, fit[i + 1].first) << "joint " << i;
        }
    }
    return s;
}

void addPolyline(
    MsrCont& c, const std::vector<Vec2>& corners, double spacing, std::mt19937* rng = nullptr, double noise = 0.0)
{
    // The distribution requires a positive deviation, so without noise it is set up with 1.0 and
    // never drawn from.
    std::normal_distribution<double> n(0.0, noise > 0 ? noise : 1.0);
    // Written as i + 1 < size() because size() - 1 would wrap to a huge number for an empty list.
    for (size_t i = 0; i + 1 < corners.size(); ++i) {
        const Vec2 a = corners[i], b = corners[i + 1];
        // Rounding up keeps the points no farther apart than the spacing: a leg of 60.5 at spacing
        // 1 gets 61 steps. The minimum of 1 prevents a division by zero when two corners coincide.
        const int steps = std::max(1, static_cast<int>(std::ceil(a.distance(b) / spacing)));
        // The end corner of a leg is left out, as the next leg starts with it. The very last
        // corner is therefore missing, and the caller has to append it or close the contour.
        for (int k = 0; k < steps; ++k) {
            const double t = static_cast<double>(k) / steps;
            double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
            if (rng && noise > 0) {
                x += n(*rng);
                y += n(*rng);
            }
            c.append(0, Vec3(x, y, 0));
        }
    }
}

// A rounded rectangle of w x h with corner radius r, counter-clockwise, closed
// by a copy of its first point.
void roundedRectangle(MsrCont& c, int points, double w, double h, double r, std::mt19937& rng, double noise)
{
    // The outline starts at (r, 0), where the bottom side leaves its corner arc, and consists of
    // two sides of each length and four quarter arcs.
    const double straightX = w - 2 * r, straightY = h - 2 * r, quarter = std::numbers::pi * r / 2;
    const double perimeter = 2 * straightX + 2 * straightY + 4 * quarter;
    std::normal_distribution<double> n(0.0, noise);
    for (int i = 0; i < points; ++i) {
        // Points are spaced evenly along the perimeter. Dividing by the number of points stops one
        // step before the start, so the copy made by close() does not double a point.
        double s = perimeter * i / points;
        double x = 0, y = 0;
        auto arcAt = [&](double cx, double cy, double a0, double t) {
            // Arc length divided by the radius is the angle travelled, added to the angle at which
            // this corner begins.
            x = cx + r * std::cos(a0 + t / r);
            y = cy + r * std::sin(a0 + t / r);
        };
        // The conditions subtract as they go, so s becomes the distance into the current piece and
        // their order must follow the outline. For 400 x 250 with radius 40, point 150 of 400 has
        // s = 461.75. Less the bottom side of 320 and the quarter of 62.83, 78.92 remains, which
        // is below 170: the point is (400, 118.92) on the right side.
        if (s < straightX) {
            x = r + s;
            y = 0;
        }
        else if ((s -= straightX) < quarter) {
            arcAt(w - r, r, -std::numbers::pi / 2, s);
        }
        else if ((s -= quarter) < straightY) {
            x = w;
            y = r + s;
        }
        else if ((s -= straightY) < quarter) {
            arcAt(w - r, h - r, 0, s);
        }
        else if ((s -= quarter) < straightX) {
            x = w - r - s;
            y = h;
        }
        else if ((s -= straightX) < quarter) {
            arcAt(r, h - r, std::numbers::pi / 2, s);
        }
        else if ((s -= quarter) < straightY) {
            x = 0;
            y = h - r - s;
        }
        else {
            // The last piece has no upper limit, so a rounding surplus at the end of the perimeter
            // still lands on the final arc.
            s -= straightY;
            arcAt(r, r, std::numbers::pi, s);
        }
        if (noise > 0) {
            x += n(rng);
            y += n(rng);
        }
        c.append(0, Vec3(x, y, 0));
    }
    c.close();
}

} // namespace

// ---------------------------------------------------------------- measured contours

TEST(MsrCont, RangesAndIndices)
{
    MsrCont c;
    for (int i = 0; i < 5; ++i)
        c.append(0, Vec3(i, 0, 0));
    // Both end points count. From 3 to 1 the range is 3, 4, 0, 1, so four points; equal indices
    // mean a full turn with the start counted twice, 5 + 1 = 6.
    EXPECT_EQ(c.rangeLen(2, 2), 6);
    EXPECT_EQ(c.rangeLen(3, 1), 4);
    EXPECT_EQ(c.rangeLen(1, 3), 3);
    EXPECT_EQ(c.nxtIdx(4), 0);
    EXPECT_EQ(c.prvIdx(0), 4);
    try {
        c.nxtIdx(5);
        FAIL();
    }
    catch (const IndexOutOfBoundsException& e) {
        // The exception carries the name of the method that refused the index, so the text is part
        // of the contract.
        EXPECT_STREQ(e.what(), "MsrCont::nxtIdx");
    }
    EXPECT_THROW(c.prvIdx(-1), IndexOutOfBoundsException);
    EXPECT_THROW(c.rangeLen(0, 5), IndexOutOfBoundsException);
    EXPECT_THROW(c[5], IndexOutOfBoundsException);
    // The second argument is a number of points, not an end index, and the run wraps: (3 + 4 + 0)
    // / 3.
    const Vec2 m = c.meanXY(3, 3); // 3, 4, 0
    TQN_EXPECT_NEAR(m.x, 7.0 / 3, 1e-15);
}

TEST(MsrCont, ClosingAndGrowth)
{
    MsrCont c;
    c.append(1, Vec3(0, 0, 0));
    EXPECT_FALSE(c.isClosed());
    c.close(); // a single point is never closed: close appends a copy
    EXPECT_EQ(c.count(), 2);
    EXPECT_TRUE(c.isClosed());
    EXPECT_EQ(c[1].tag, 1);
    // removeLast() returns the number of points left and stays at 0 on an empty contour.
    EXPECT_EQ(c.removeLast(), 1);
    EXPECT_EQ(c.removeLast(), 0);
    EXPECT_EQ(c.removeLast(), 0);
}

// A call movePoint(i, j) on the ring A B C D E, and the order of tags expected after it.
struct MoveRow {
    const char* name;
    int i;
    int j;
    const char* expected;
};

class MsrContMovePoint : public ::testing::TestWithParam<MoveRow> { };

TEST_P(MsrContMovePoint, KeepsRingOrder)
{
    MsrCont c;
    // The tag holds a letter, so the order after the move can be read as a string.
    for (char ch = 'A'; ch <= 'E'; ++ch)
        c.append(static_cast<uint8_t>(ch), Vec3(ch, 0, 0));
    const bool ok = c.movePoint(GetParam().i, GetParam().j);
    std::string got;
    for (int k = 0; k < c.count(); ++k)
        got += static_cast<char>(c[k].tag);
    EXPECT_EQ(got, GetParam().expected);
    // An index equal to the count is refused and leaves the order alone; moving a point onto
    // itself succeeds.
    EXPECT_EQ(ok, GetParam().i < 5 && GetParam().j < 5);
}

// The point travels backwards round the ring to index j, and those it passes step up by one. For 1
// to 3, B passes A, E and D: A goes to 1, E from 4 to 0, D to 4, B takes 3 and C stays at 2,
// giving EACBD. Sliding B forwards over C and D would give another ring order.
INSTANTIATE_TEST_SUITE_P(Rows, MsrContMovePoint,
    ::testing::Values(MoveRow { "back", 3, 1, "ADBCE" }, MoveRow { "across_wrap", 1, 3, "EACBD" },
        MoveRow { "same", 2, 2, "ABCDE" }, MoveRow { "index_count", 5, 1, "ABCDE" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrContLst, ThinsAgainstLastAcceptedPoint)
{
    MsrContLst l(1.0);
    l.addPoint(Vec3(0, 0, 0));
    // Only the distance in plan counts: with its height of 5 this point is more than 1.0 away in
    // space, yet it is dropped for being 0.9 away in x.
    l.addPoint(Vec3(0.9, 0, 5)); // dropped
    l.addPoint(Vec3(1.0, 0, 0)); // kept: 1.0 from the last accepted point
    // The first point created the contour by itself; no newContour() was needed.
    EXPECT_EQ(l.count(), 1);
    EXPECT_EQ(l[0].count(), 2);
    l.newContour();
    l.newContour(); // the empty contour is reused
    EXPECT_EQ(l.count(), 2);
    l.offset = 2.5;
    l.tag = 7;
    l.addPoint(Vec3(1.0, 0, 0)); // first after newContour: always taken
    EXPECT_EQ(l[1].count(), 1);
    EXPECT_EQ(l[1][0].tag, 7); // the list's tag at the time the point is added
    EXPECT_THROW(l[2], IndexOutOfBoundsException);
    for (int i = 0; i < 40; ++i) {
        l.newContour();
        // A distance below the spacing cannot drop this point, since it is the first of its
        // contour. The two existing contours and these 40 make 42.
        l.addPoint(Vec3(i, i, 0));
    }
    EXPECT_EQ(l.count(), 42);
    // The list's offset, set long before, was passed on to the contours made later.
    EXPECT_EQ(l[41].offset, 2.5);
    l.clear();
    EXPECT_EQ(l.count(), 0);
}

TEST(MsrCont, ClosedWithinTolerance)
{
    MsrCont c;
    c.append(0, Vec3(0, 0, 0));
    c.append(0, Vec3(1, 0, 0));
    // A last point within 1e-13 of the first already counts as closing, so close() has nothing to
    // add and the count stays at 3.
    c.append(0, Vec3(1e-13, 0, 0));
    EXPECT_TRUE(c.isClosed());
    c.close();
    EXPECT_EQ(c.count(), 3);
    MsrCont d;
    for (int i = 0; i < 150; ++i)
        d.append(0, Vec3(i, 0, 0));
    EXPECT_EQ(d.capacity(), 200);
    // A request below the number of points trims the spare room but never cuts off points: the
    // capacity falls from 200 to 150 and the last point is still there.
    d.reserve(5);
    EXPECT_EQ(d.capacity(), 150);
    EXPECT_EQ(d[149].point.x, 149.0);
}

// ---------------------------------------------------------------- fitting

TEST(LsAprxCnt, ArgumentFaults)
{
    MsrCont c;
    try {
        // The tolerance must be above zero and the largest radius may not be negative; the
        // constructor refuses both before any point is looked at.
        LsAprxCnt f(c, 0.0, 10.0);
        FAIL();
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "LsAprxCnt::LsAprxCnt");
    }
    EXPECT_THROW(LsAprxCnt(c, 0.1, -1.0), IllegalArgumentException);
    LsAprxCnt f(c, 0.1, 10.0);
    // Before compute() there are no elements, so even index 0 is an error.
    EXPECT_THROW(f[0], NullPointerException);
    c.append(0, Vec3(0, 0, 0));
    c.append(0, Vec3(1, 0, 0));
    LsAprxArc arc(&f);
    arc.first = 0;
    arc.last = 1;
    try {
        // Two points do not determine a circle, so the arc refuses a range of 0 to 1 instead of
        // returning some radius.
        arc.computeLs();
        FAIL();
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "LsAprxArc::computeLs()");
    }
    EXPECT_THROW(arc.computeTangentToArcLs(arc), IllegalArgumentException);
    LsAprxCnt other(c, 0.1, 10.0);
    // An element is tied to the fit it was made for. Its indices refer to that fit's contour, so
    // assignment across fits is refused.
    LsAprxLine foreign(&other);
    LsAprxLine mine(&f);
    EXPECT_THROW(mine = foreign, IllegalStateException);
}

TEST(LsAprxCnt, TooFewPointsFail)
{
    MsrCont one;
    one.append(0, Vec3(1, 1, 0));
    LsAprxCnt f1(one, 0.1, 9999.9);
    EXPECT_FALSE(f1.compute());
    MsrCont two;
    two.append(0, Vec3(1, 1, 0));
    two.append(0, Vec3(1, 1, 0));
    LsAprxCnt f2(two, 0.1, 9999.9);
    // Two equal points form a closed contour, and one point remains once the closing copy is off,
    // which is too few for an element.
    EXPECT_FALSE(f2.compute());
    EXPECT_EQ(two.count(), 2); // the closing point is restored
    // A ring of equal points still ends on a copy of its first point once
    // the closing point is taken away; it must get that point back all the same.
    MsrCont same;
    for (int i = 0; i < 5; ++i)
        same.append(0, Vec3(2, 3, 0));
    LsAprxCnt f3(same, 0.1, 9999.9);
    EXPECT_FALSE(f3.compute());
    EXPECT_EQ(same.count(), 5);
}

TEST(LsAprxCnt, QuarterCircleIsOneArc)
{
    MsrCont c;
    // Both ends are included, so 201 exact points cover the 90 degrees. Without noise the radius
    // must come back to within 1e-6, and the growing angle makes the arc counter-clockwise.
    for (int i = 0; i <= 200; ++i) {
        const double a = std::numbers::pi / 2 * i / 200;
        c.append(0, Vec3(50 * std::cos(a), 50 * std::sin(a), 0));
    }
    LsAprxCnt fit(c, 0.1, 9999.9);
    ASSERT_TRUE(fit.compute());
    const FitSummary s = checkFit(fit, c, 0.1, 9999.9);
    EXPECT_EQ(s.arcs, 1);
    EXPECT_EQ(s.lines, 0);
    auto& a = static_cast<LsAprxArc&>(fit[0]);
    TQN_EXPECT_NEAR(a.radius(), 50, 1e-6);
    TQN_EXPECT_NEAR(a.centre.x, 0, 1e-6);
    EXPECT_TRUE(a.ccw);
}

TEST(LsAprxCnt, SmallCircleNeverBecomesAnArc)
{
    MsrCont c;
    for (int i = 0; i < 60; ++i) {
        // A radius of 0.9 is below ten times the tolerance, 1.0, so the round shape may only be
        // approximated by lines.
        const double a = 2 * std::numbers::pi * i / 60;
        c.append(0, Vec3(0.9 * std::cos(a), 0.9 * std::sin(a), 0));
    }
    c.close();
    LsAprxCnt fit(c, 0.1, 9999.9);
    // The result is left open: should the fit fail, there must still be no arc among its elements
    // and the contour must still be closed.
    fit.compute();
    for (int i = 0; i < fit.count(); ++i)
        EXPECT_EQ(fit[i].type(), 0);
    EXPECT_TRUE(c.isClosed());
}

TEST(LsAprxCnt, LShapeGivesTwoLinesMeetingAtTheCorner)
{
    MsrCont c;
    addPolyline(c, { Vec2(0, 0), Vec2(100, 0), Vec2(100, 60.5) }, 1.0);
    // addPolyline leaves out the last corner, so the end of the open shape is added by hand.
    c.append(0, Vec3(100, 60.5, 0));
    LsAprxCnt fit(c, 0.1, 9999.9);
    ASSERT_TRUE(fit.compute());
    const FitSummary s = checkFit(fit, c, 0.1, 9999.9);
    EXPECT_EQ(s.lines, 2);
    EXPECT_EQ(s.arcs, 0);
    // The joint is where the two fitted lines intersect, so it hits the corner far more closely
    // than the tolerance of 0.1 would demand.
    TQN_EXPECT_NEAR(fit[0].end.x, 100, 1e-9);
    TQN_EXPECT_NEAR(fit[0].end.y, 0, 1e-9);
}

TEST(LsAprxCnt, ClosedRectangleGivesOneLinePerSide)
{
    MsrCont c;
    addPolyline(c, { Vec2(0, 0), Vec2(80, 0), Vec2(80, 50), Vec2(0, 50), Vec2(0, 0) }, 2.0);
    // The last leg stops 2 short of the origin, and close() adds the copy of the first point. The
    // fit takes that copy off and has to put it back, hence the unchanged count of 131.
    c.close();
    const int before = c.count();
    LsAprxCnt fit(c, 0.1, 9999.9);
    ASSERT_TRUE(fit.compute());
    EXPECT_EQ(c.count(), before);
    EXPECT_TRUE(c.isClosed());
    const FitSummary s = checkFit(fit, c, 0.1, 9999.9);
    EXPECT_EQ(s.lines, 4);
    EXPECT_EQ(s.arcs, 0);
    // The last line is joined to the first at their intersection.
    const LsAprxEl& first = fit[0];
    const LsAprxEl& last = fit[fit.count() - 1];
    EXPECT_EQ(last.end.x, first.start.x);
    EXPECT_EQ(last.end.y, first.start.y);
    // The start of the ring was moved to the intersection as well, which for exact data is the
    // corner itself.
    TQN_EXPECT_NEAR(first.start.x, 0, 1e-9);
    TQN_EXPECT_NEAR(first.start.y, 0, 1e-9);
}

TEST(LsAprxCnt, NoisyRoundedRectangle)
{
    // The same outline at three densities, the spacing falling from about 3 to 0.06, must give the
    // same elements.
    for (int points : { 400, 2000, 20000 }) {
        std::mt19937 rng(static_cast<unsigned>(points));
        MsrCont c;
        roundedRectangle(c, points, 400, 250, 40, rng, 0.01);
        LsAprxCnt fit(c, 0.1, 9999.9);
        ASSERT_TRUE(fit.compute()) << points;
        const FitSummary s = checkFit(fit, c, 0.1, 9999.9);
        // Tangent joints meet only within the fit's near-miss allowance, so
        // the ring is closed by a short closing line where it started.
        int lines = s.lines;
        const LsAprxEl& last = fit[fit.count() - 1];
        // A closing line is known by starting at the very measured point where the ring began and
        // by an error of exactly zero. It must be shorter than 0.2 and is not counted as a side:
        // five lines then stand for four sides.
        if (last.type() == 0 && Ulv::exactlyEqual(last.error, 0.0) && last.first == fit[0].first) {
            EXPECT_LT(last.length(), 2 * 0.1);
            --lines;
        }
        EXPECT_EQ(lines, 4) << points;
        EXPECT_EQ(s.arcs, 4) << points;
        for (int i = 0; i < fit.count(); ++i) {
            if (fit[i].type() == 1) {
                TQN_EXPECT_NEAR(static_cast<LsAprxArc&>(fit[i]).radius(), 40, 0.2);
            }
        }
    }
}

TEST(LsAprxCnt, LinesOnlyFitsNoArcs)
{
    std::mt19937 rng(1);
    MsrCont c;
    roundedRectangle(c, 400, 400, 250, 40, rng, 0.0);
    LsAprxCnt fit(c, 0.1, 9999.9);
    fit.linesOnly = true;
    ASSERT_TRUE(fit.compute());
    const FitSummary s = checkFit(fit, c, 0.1, 9999.9);
    EXPECT_EQ(s.arcs, 0);
    // A line that stays within 0.1 of an arc of radius 40 covers about 11 degrees at most, because
    // cos(5.7 degrees) = 1 - 0.2 / 40. Each rounded corner therefore takes several lines, well
    // over 8 in all.
    EXPECT_GT(s.lines, 8);
}

TEST(LsAprxCnt, LatePointIsMovedIntoItsElement)
{
    // An L whose first leg gets one point measured after the corner.
    MsrCont c;
    addPolyline(c, { Vec2(0, 0), Vec2(50, 0) }, 1.0);
    c.append(0, Vec3(50, 0, 0));
    c.append(0, Vec3(50, 1, 0));
    c.append(0, Vec3(20.5, 0.02, 0)); // late point on the first leg
    addPolyline(c, { Vec2(50, 2), Vec2(50, 40) }, 1.0);
    c.append(0, Vec3(50, 40, 0));
    LsAprxCnt fit(c, 0.1, 9999.9);
    ASSERT_TRUE(fit.compute());
    // The late point now sits inside the first element's range.
    int late = -1;
    // The point is found again by its x, since its index is what changes. All the others have
    // whole numbers there, and moving a point leaves its coordinates as they were.
    for (int k = 0; k < c.count(); ++k)
        if (Ulv::exactlyEqual(c[k].point.x, 20.5))
            late = k;
    ASSERT_GE(late, 0);
    EXPECT_LT(late, fit[0].last);
    // Appended as number 52, it belongs between the points at x = 20 and x = 21, which have the
    // indices 20 and 21; it takes 21 and the later ones move up.
    EXPECT_EQ(late, 21);
    checkFit(fit, c, 0.1, 9999.9);
}

TEST(LsAprxCnt, ConcurrentFitsShareNothing)
{
    // Each fitting object owns its work storage; fits on worker threads give
    // the same result as on this one.
    std::mt19937 rng(9);
    MsrCont source;
    roundedRectangle(source, 800, 400, 250, 40, rng, 0.01);
    // Each fit gets its own copy, since compute() may reorder points. The source is then only
    // read, which several threads may do at once.
    MsrCont reference = source;
    LsAprxCnt fit(reference, 0.1, 9999.9);
    ASSERT_TRUE(fit.compute());
    const int expected = fit.count();
    // A remaining -1 means that the thread stored nothing, -2 that its fit failed; neither can
    // equal a real count.
    std::vector<int> counts(4, -1);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it. The rest is captured by
        // reference, so the threads must end before these locals do. Each thread writes its own
        // slot of the vector, which needs no lock.
        threads.emplace_back([&, t] {
            for (int rep = 0; rep < 3; ++rep) {
                MsrCont c = source;
                LsAprxCnt f(c, 0.1, 9999.9);
                counts[static_cast<size_t>(t)] = f.compute() ? f.count() : -2;
            }
        });
    }
    // Joining comes before reading the counts; it makes the threads' writes visible here.
    for (auto& th : threads)
        th.join();
    for (int n : counts)
        EXPECT_EQ(n, expected);
}

// ---------------------------------------------------------------- property rows on noisy data

namespace {

// The name both selects the shape in noisyShape and becomes part of the test's name.
struct NoisyShape {
    const char* name;
    int expectedLines;
    int expectedArcs;
    double noise;
    unsigned seed;
};

void noisyShape(MsrCont& c, const std::string& name, double noise, std::mt19937& rng)
{
    std::normal_distribution<double> n(0.0, noise);
    if (name == "Rectangle") {
        addPolyline(c, { Vec2(0, 0), Vec2(120, 0), Vec2(120, 70), Vec2(0, 70), Vec2(0, 0) }, 0.5, &rng, noise);
        // The ring is closed by a copy of the first point with its noise, so it is closed exactly
        // although all the points scatter.
        c.close();
    }
    else if (name == "LShape") {
        addPolyline(c, { Vec2(0, 0), Vec2(90, 0), Vec2(90, 55) }, 0.5, &rng, noise);
        // The end corner gets noise of its own, as the legs leave it out.
        c.append(0, Vec3(90 + n(rng), 55 + n(rng), 0));
    }
    else if (name == "QuarterCircle") {
        for (int i = 0; i <= 300; ++i) {
            const double a = std::numbers::pi / 2 * i / 300;
            c.append(0, Vec3(50 * std::cos(a) + n(rng), 50 * std::sin(a) + n(rng), 0));
        }
    }
    else {
        // Any name not matched above ends up here, so a misspelt row would be tested as a rounded
        // rectangle.
        roundedRectangle(c, 3000, 300, 200, 30, rng, noise);
    }
}

class NoisyFit : public ::testing::TestWithParam<NoisyShape> { };

} // namespace

TEST_P(NoisyFit, EveryPointNearItsElementJointsMeetAndCountsHold)
{
    const NoisyShape& row = GetParam();
    std::mt19937 rng(row.seed);
    MsrCont c;
    noisyShape(c, row.name, row.noise, rng);
    // Both facts are noted before the fit, which must hand the contour back with the same number
    // of points and just as closed.
    const bool closed = c.isClosed();
    const int before = c.count();
    const double tol = 0.1, rmax = 9999.9;
    LsAprxCnt fit(c, tol, rmax);
    ASSERT_TRUE(fit.compute());
    EXPECT_EQ(c.count(), before);
    EXPECT_EQ(c.isClosed(), closed);
    const FitSummary s = checkFit(fit, c, tol, rmax);
    int lines = s.lines;
    // A closed ring whose last joint could not be made by intersection ends
    // in a short closing line at the first element's start.
    if (closed && fit.count() > 1) {
        // At least two elements are certain here, so looking at the one before the last below is
        // valid.
        const LsAprxEl& first = fit[0];
        const LsAprxEl& last = fit[fit.count() - 1];
        EXPECT_EQ(last.end.x, first.start.x);
        EXPECT_EQ(last.end.y, first.start.y);
        // A closing line is discounted only if there is one line too many. A fit that has exactly
        // the expected sides keeps them all, however short the last one may be.
        if (last.type() == 0 && Ulv::exactlyEqual(last.error, 0.0) && last.first == fit[fit.count() - 2].last
            && last.length() < 2 * tol && lines > row.expectedLines)
            --lines;
    }
    EXPECT_EQ(lines, row.expectedLines);
    EXPECT_EQ(s.arcs, row.expectedArcs);
}

INSTANTIATE_TEST_SUITE_P(Rows, NoisyFit,
    ::testing::Values(NoisyShape { "Rectangle", 4, 0, 0.02, 1 }, NoisyShape { "Rectangle", 4, 0, 0.02, 2 },
        NoisyShape { "LShape", 2, 0, 0.02, 3 }, NoisyShape { "LShape", 2, 0, 0.02, 4 },
        NoisyShape { "QuarterCircle", 0, 1, 0.02, 5 }, NoisyShape { "QuarterCircle", 0, 1, 0.02, 6 },
        NoisyShape { "RoundedRectangle", 4, 4, 0.02, 7 },
        // Split a corner in two while the tangent point, once the
        // arc's start, projected a full turn on.
        NoisyShape { "RoundedRectangle", 4, 4, 0.02, 8 }, NoisyShape { "RoundedRectangle", 4, 4, 0.01, 5 },
        NoisyShape { "RoundedRectangle", 4, 4, 0.01, 9 }),
    [](const ::testing::TestParamInfo<NoisyShape>& row) {
        // googletest needs distinct names within a suite and some shapes occur several times, so
        // the seed is added: RectangleSeed1, RectangleSeed2.
        return std::string(row.param.name) + "Seed" + std::to_string(row.param.seed);
    });

TEST(LsAprxArc, PointJustBeforeTheStartProjectsNearZero)
{
    // Positions take the representation nearer to the arc, so a rounding
    // error before the start is a tiny negative position, not a full turn.
    MsrCont c;
    c.append(0, Vec3(0, 0, 0));
    // An arc cannot be made without a fit that owns it; the contour's single point plays no part
    // in the projection.
    LsAprxCnt owner(c, 0.1, 9999.9);
    for (const bool ccw : { true, false }) {
        LsAprxArc arc(&owner);
        arc.centre = Vec2(0, 0);
        arc.ccw = ccw;
        arc.start = Vec2(30, 0);
        // A quarter turn in either direction, 47.1 long at radius 30.
        arc.end = ccw ? Vec2(0, 30) : Vec2(0, -30);
        // Just before the start means a negative angle when running counter-clockwise and a
        // positive one when running clockwise.
        const double behind = ccw ? -1e-9 : 1e-9;
        Vec2 foot;
        double param = 0, d = 0;
        ASSERT_TRUE(arc.project(Vec2(30 * std::cos(behind), 30 * std::sin(behind)), foot, param, d));
        // The position is arc length from the start: 30 * 1e-9 = 3e-8, negative as it lies before
        // it. The other representation would be a full turn on, near 188.5.
        TQN_EXPECT_NEAR(param, -3e-8, 1e-12) << ccw;
        // Points on the arc keep their plain position.
        ASSERT_TRUE(
            arc.project(Vec2(30 * std::cos(ccw ? 0.5 : -0.5), 30 * std::sin(ccw ? 0.5 : -0.5)), foot, param, d));
        TQN_EXPECT_NEAR(param, 15.0, 1e-9) << ccw;
        // Beyond the end, the position follows the arc's direction.
        ASSERT_TRUE(arc.project(Vec2(-30, 0), foot, param, d));
        // The point opposite the start could be 94.2 ahead or 94.2 behind. Ahead it lies 47.1 past
        // the end, behind it lies 94.2 before the start, so the nearer, positive value is chosen.
        TQN_EXPECT_NEAR(param, 30 * std::numbers::pi, 1e-9) << ccw;
    }
}

TEST(LsAprxCnt, OddInputFailsOrFitsButNeverThrows)
{
    // Clouds, repeated points, back-and-forth runs, several turns of a
    // circle and clusters, at scales from micrometres to kilometres: a fit
    // either fails (the caller falls back to a polyline) or keeps its promises.
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> u(-1, 1);
    int fitted = 0;
    for (int trial = 0; trial < 240; ++trial) {
        // 8, 3 and 5 have no common factor, so over 240 trials each shape meets each combination
        // of closing and lines only exactly twice.
        const int kind = trial % 8;
        const int n = 2 + static_cast<int>(rng() % 120);
        // The cast to int comes before the subtraction, since an unsigned 0 - 3 would wrap round.
        // Scales run from 0.001 to 1e6, tolerances from 0.001 to 10.
        const double scale = std::pow(10.0, static_cast<int>(rng() % 10) - 3);
        const double tol = std::pow(10.0, static_cast<int>(rng() % 5) - 3);
        MsrCont c;
        // Declared outside the loop because the random walk of kind 2 adds to the previous point.
        double x = 0, y = 0;
        for (int i = 0; i < n; ++i) {
            switch (kind) {
            case 0:
                x = u(rng) * scale, y = u(rng) * scale;
                break;
            case 1:
                x = y = 0;
                break;
            case 2:
                x += u(rng) * scale, y += u(rng) * scale;
                break;
            case 3:
                x = i * scale, y = (i % 2) * scale * 0.05;
                break;
            case 4:
                x = (i % 3) * scale, y = 0;
                break;
            case 5:
                // At 0.3 radians a point, the longest run of 121 points goes round almost six
                // times.
                x = scale * std::cos(i * 0.3), y = scale * std::sin(i * 0.3);
                break;
            case 6:
                x = (i < n / 2 ? 0 : scale) + u(rng) * 1e-9, y = u(rng) * 1e-9;
                break;
            default:
                x = scale * std::cos(2 * std::numbers::pi * i / n) + u(rng) * scale * 0.01;
                y = scale * std::sin(2 * std::numbers::pi * i / n) + u(rng) * scale * 0.01;
            }
            c.append(0, Vec3(x, y, 0));
        }
        if (trial % 3 == 0)
            c.close();
        // Taken after the optional close(), so that the closing point is part of what has to be
        // restored.
        const int before = c.count();
        const bool closed = c.isClosed();
        LsAprxCnt fit(c, tol, 9999.9);
        fit.linesOnly = trial % 5 == 0;
        bool ok = false;
        ASSERT_NO_THROW(ok = fit.compute()) << trial;
        EXPECT_EQ(c.count(), before) << trial;
        EXPECT_EQ(c.isClosed(), closed) << trial;
        // A failed fit is a permitted outcome, but the contour has already been checked by then:
        // it must be intact either way.
        if (!ok)
            continue;
        ++fitted;
        for (int i = 0; i < fit.count(); ++i) {
            // The slack is relative, since one fixed amount would not suit tolerances that differ
            // by a factor of 10000.
            EXPECT_LE(fit[i].error, tol * (1 + 1e-9)) << trial << " element " << i;
            if (i + 1 < fit.count()) {
                EXPECT_EQ(fit[i].end.x, fit[i + 1].start.x) << trial;
                EXPECT_EQ(fit[i].end.y, fit[i + 1].start.y) << trial;
            }
        }
    }
    // Guards against a fit that refuses nearly everything, which would leave the checks above with
    // little to test.
    EXPECT_GT(fitted, 60);
}

} // namespace contour_fit_test
} // namespace
