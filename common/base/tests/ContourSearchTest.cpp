// The element index, station lookup, point at a station and the nearest
// point with its side, the last against a brute-force search and Boost.Geometry.

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemIndex.h"
#include "base/geometry/ElemLine.h"

#include "ContourShapes.h"

// Boost.Geometry 1.74 includes headers that Boost itself has deprecated.
#ifndef BOOST_ALLOW_DEPRECATED_HEADERS
#define BOOST_ALLOW_DEPRECATED_HEADERS
#endif
#include <boost/geometry.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {
namespace contour_search_test {

using namespace Ulv;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>; // counter-clockwise

// Builds small contours with the ContourShapes helpers and checks three kinds of search on them:
// how the element index groups elements, how a station is turned into an element or a point, and
// which point of the contour lies nearest to a query. The helpers finish with update and renumber,
// so stations start at 0 unless a test renumbers; contours put together by hand make both calls
// themselves. The nearest-point tests begin with hand-computed distances and end with random
// shapes, where the size of the distance is compared with bruteForce and its sign with a Boost
// polygon.
TEST(ElemIndexBuild, FlatBoxStillGroupsBySixteen)
{
    // 40 collinear elements: box area 0, so the limit is 0 and areas stay 0.
    Contour c;
    std::vector<Vec2> pts;
    // 41 points give 40 elements of length 1, so element i starts at station i.
    for (int i = 0; i <= 40; ++i)
        pts.emplace_back(i, 0);
    ContourShapes::polyline(c, pts);
    const ElemIndex& index = c.buildIndex();
    // An area of 0 never exceeds a limit of 0, so only the cap of 16 elements closes a group: 40 =
    // 16 + 16 + 8.
    ASSERT_EQ(index.groups().size(), 3u);
    EXPECT_EQ(index.groups()[0].count, 16);
    EXPECT_EQ(index.groups()[1].count, 16);
    EXPECT_EQ(index.groups()[2].count, 8);
    EXPECT_TRUE(index.groups()[2].end.atEnd());
    // Groups are half-open: the end of one is the first element of the next, and the last one's
    // end is the end of the list.
    EXPECT_EQ(index.groups()[1].first.current(), index.groups()[0].end.current());
}

TEST(ElemIndexBuild, AnElementLargerThanTheLimitStandsAlone)
{
    Contour c;
    ContourShapes::polygon(c, { { 0, 0 }, { 100, 100 }, { 100, 101 }, { 99, 101 }, { 0, 1 } });
    const ElemIndex& index = c.buildIndex();
    // The long diagonals alone cover more than a quarter of the box.
    ASSERT_GE(index.groups().size(), 2u);
    // The box is 100 by 101, so a quarter of it is 2525, while the first diagonal's own box covers
    // 10000.
    EXPECT_EQ(index.groups()[0].count, 1);
    Contour empty;
    EXPECT_TRUE(empty.buildIndex().groups().empty());
}

TEST(ElemIndexStation, LookupAndEnd)
{
    Contour c;
    std::vector<Vec2> pts;
    for (int i = 0; i <= 40; ++i)
        pts.emplace_back(i, 0);
    ContourShapes::polyline(c, pts);
    ElemList::Iterator pos;
    // Station 17.5 lies in the second group, which holds elements 16 to 31, so the lookup has to
    // pass a whole group.
    ASSERT_TRUE(c.index().findStation(17.5, pos));
    EXPECT_DOUBLE_EQ((*pos)->bPar(), 17.0);
    // A station on a joint belongs to the element that starts there; 32 is also the first element
    // of the third group.
    ASSERT_TRUE(c.index().findStation(32.0, pos));
    EXPECT_DOUBLE_EQ((*pos)->bPar(), 32.0);
    // The contour's final station is still found, but as the end position. Callers must test atEnd
    // before they dereference the result.
    ASSERT_TRUE(c.index().findStation(40.0, pos));
    EXPECT_TRUE(pos.atEnd());
    Contour empty;
    EXPECT_FALSE(empty.index().findStation(0.0, pos));
}

TEST(ContourStation, PointAtStationTolerance)
{
    Contour c;
    ContourShapes::polyline(c, { { 0, 0 }, { 10, 0 }, { 10, 10 } });
    // Stations now run from 3 to 23. Both ends accept 5e-5 beyond the range and refuse 2e-4.
    c.renumber(3.0);
    Vec3 p;
    ASSERT_TRUE(c.pointAtStation(3.0 - 5e-5, p));
    // The point is extrapolated along the first element and not clamped to its start.
    EXPECT_NEAR(p.x, -5e-5, 1e-12);
    EXPECT_FALSE(c.pointAtStation(3.0 - 2e-4, p));
    // 15 is 12 along the contour: 10 on the first line, then 2 up the second.
    ASSERT_TRUE(c.pointAtStation(15.0, p));
    EXPECT_NEAR(p.y, 2.0, 1e-12);
    // Just past the end the last element answers.
    ASSERT_TRUE(c.pointAtStation(23.0 + 5e-5, p));
    EXPECT_NEAR(p.y, 10.0 + 5e-5, 1e-12);
    EXPECT_FALSE(c.pointAtStation(23.0 + 2e-4, p));
}

TEST(ContourNearest, SidesOfACounterClockwiseSquare)
{
    Contour c;
    ContourShapes::square(c, 10);
    ContourPoint cp;
    double d = 0;
    // The distance is signed: positive to the left of the direction of travel, which is the inside
    // of a counter-clockwise contour.
    ASSERT_TRUE(c.nearestPoint(Vec2(5, 2), cp, d));
    EXPECT_NEAR(d, 2.0, 1e-12);
    ASSERT_TRUE(c.nearestPoint(Vec2(5, -3), cp, d));
    EXPECT_NEAR(d, -3.0, 1e-12);
    // Beyond a corner: the vertex, outside.
    ASSERT_TRUE(c.nearestPoint(Vec2(13, 14), cp, d));
    EXPECT_NEAR(d, -5.0, 1e-12);
    EXPECT_TRUE(cp.atVertex);
    // On the vertex between the first and second elements.
    ASSERT_TRUE(c.nearestPoint(Vec2(10, 0), cp, d));
    EXPECT_EQ(d, 0.0);
    // A shared vertex is reported as the start of the later element with offset 0, not as the end
    // of the earlier one.
    EXPECT_EQ(cp.element.current(), c.elements().head()->next);
    EXPECT_EQ(cp.offset, 0.0);
    Contour empty;
    EXPECT_FALSE(empty.nearestPoint(Vec2(0, 0), cp, d));
    // The failed search also clears cp, which still held the previous hit.
    EXPECT_FALSE(cp.isValid());
}

TEST(ContourNearest, TieKeepsTheFirstInSearchOrder)
{
    // Two parallel lines 2 apart; the point midway is 1 from both.
    Contour c;
    c.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(10, 0, 0)));
    c.append(std::make_unique<Elem_Line>(Vec3(10, 2, 0), Vec3(0, 2, 0)));
    c.update();
    c.renumber(0);
    ContourPoint cp;
    double d = 0;
    ASSERT_TRUE(c.nearestPoint(Vec2(5, 1), cp, d));
    EXPECT_EQ(cp.element.current(), c.elements().head());
}

TEST(ContourNearest, VerticalElementIsPassedOver)
{
    Contour c;
    c.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(10, 0, 0)));
    c.append(std::make_unique<Elem_Line>(Vec3(10, 0, 0), Vec3(10, 0, 5)));
    c.append(std::make_unique<Elem_Line>(Vec3(10, 0, 5), Vec3(10, 10, 5)));
    c.update();
    c.renumber(0);
    ContourPoint cp;
    double d = 0;
    // The second line only rises in z, so it has no length or direction in plan. The answer has to
    // come from a neighbour that touches (10, 0).
    ASSERT_TRUE(c.nearestPoint(Vec2(11, 0), cp, d));
    EXPECT_NEAR(std::fabs(d), 1.0, 1e-12);
    EXPECT_NEAR(cp.point.x, 10.0, 1e-12);
    EXPECT_NEAR(cp.point.y, 0.0, 1e-12);
}

// Reference answer for nearestPoint: asks every element in turn, without the index, and keeps the
// smallest unsigned distance. Elements whose closestPnt returns false are skipped; if none
// answers, the result is the largest double.
double bruteForce(Contour& c, const Vec2& q)
{
    double best = std::numeric_limits<double>::max();
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        Vec3 foot;
        double s = 0, d = 0;
        if ((*it)->closestPnt(Vec3(q.x, q.y, 0), 1e-11, true, foot, s, d))
            best = std::min(best, std::fabs(d));
    }
    return best;
}

TEST(ContourNearest, AgreesWithBruteForceOnRandomWalks)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Contour c;
        ContourShapes::randomWalk(c, 400, 5.0, seed);
        std::mt19937 rng(seed * 7);
        // The margin of 10 around the box brings in queries from outside the contour's extent as
        // well.
        std::uniform_real_distribution<double> ux(c.minCorner.x - 10, c.maxCorner.x + 10);
        std::uniform_real_distribution<double> uy(c.minCorner.y - 10, c.maxCorner.y + 10);
        for (int i = 0; i < 300; ++i) {
            const Vec2 q(ux(rng), uy(rng));
            ContourPoint cp;
            double d = 0;
            ASSERT_TRUE(c.nearestPoint(q, cp, d));
            EXPECT_NEAR(std::fabs(d), bruteForce(c, q), 1e-9) << "seed " << seed << " query " << i;
            // Checks that the returned point really lies at the returned distance, which the
            // comparison above cannot tell.
            EXPECT_NEAR(std::hypot(cp.point.x - q.x, cp.point.y - q.y), std::fabs(d), 1e-9);
        }
    }
}

TEST(ContourNearest, SideAgreesWithBoostWithinOnClosedShapes)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        Contour c;
        ContourShapes::roundWalk(c, 120, 50.0, 4.0, seed);
        ASSERT_TRUE(c.isClosed());
        // Chords of 0.1 on arcs of radius 5 or more stray less than 0.001 from the arcs, far
        // inside the band of 0.05 left unasked below.
        BPolygon poly;
        for (const Vec2& p : ContourShapes::polygonise(c, 0.1))
            bg::append(poly.outer(), BPoint(p.x, p.y));
        // polygonise leaves out the closing point of a closed contour; correct adds it, as this
        // polygon type expects a closed ring.
        bg::correct(poly);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(-70, 70);
        int checked = 0;
        for (int i = 0; i < 400; ++i) {
            const Vec2 q(u(rng), u(rng));
            ContourPoint cp;
            double d = 0;
            ASSERT_TRUE(c.nearestPoint(q, cp, d));
            if (std::fabs(d) < 0.05)
                continue; // too near the chords to ask the polygon
            ++checked;
            EXPECT_EQ(d > 0, bg::within(BPoint(q.x, q.y), poly)) << "seed " << seed << " at " << q.x << ", " << q.y;
        }
        // Guards against a loop that passes because nearly every query fell into the skipped band.
        EXPECT_GT(checked, 300);
    }
}

} // namespace contour_search_test
} // namespace
