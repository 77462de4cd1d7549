// Crossings of two contours and the self-intersection test, the random cases
// against Boost.Geometry.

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
#include <memory>
#include <random>
#include <vector>

namespace {
namespace contour_crossing_test {

using namespace Ulv;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;

// Boost's linestring has no closed form, so a closed contour gets its first point again at the
// end; without it the last side would be missing from the comparison. The empty test keeps front()
// off an empty line.
BLine lineString(Contour& c)
{
    BLine out;
    for (const Vec2& p : ContourShapes::polygonise(c, 0.01))
        bg::append(out, BPoint(p.x, p.y));
    if (c.isClosed() && !out.empty())
        bg::append(out, out.front());
    return out;
}

TEST(ContourCrossings, SquareAndALineInTheSquaresOrder)
{
    Contour square;
    ContourShapes::square(square, 10);
    Contour cut;
    ContourShapes::polyline(cut, { { 3, 15 }, { 3, -5 } }); // crosses the top, then the bottom
    const std::vector<ContourCrossing> pairs = Contour::intersectionPoints(square, cut);
    ASSERT_EQ(pairs.size(), 2u);
    // Pairs come in order of the station on the first contour. The square runs along the bottom
    // first, so the crossing at (3, 0) has station 3 and the one at (3, 10) has 10 + 10 + 7 = 27.
    // The cut starts at y = 15 and meets them the other way round, at 15 and at 5.
    EXPECT_NEAR(pairs[0].onA.station(), 3.0, 1e-9);
    EXPECT_NEAR(pairs[0].onB.station(), 15.0, 1e-9);
    EXPECT_NEAR(pairs[1].onA.station(), 27.0, 1e-9);
    EXPECT_NEAR(pairs[1].onB.station(), 5.0, 1e-9);
    EXPECT_EQ(pairs[0].onA.contour, &square);
    EXPECT_EQ(pairs[0].onB.contour, &cut);
    EXPECT_FALSE(pairs[0].flag);
    // A contour paired with itself yields nothing, although all its points coincide;
    // hasSelfIntersection answers that question instead.
    EXPECT_TRUE(Contour::intersectionPoints(square, square).empty());
}

TEST(ContourCrossings, BoxesApartGiveNothing)
{
    Contour a, b;
    ContourShapes::square(a, 10);
    // A gap of 0.0003 between the right side of one and the left side of the other is already
    // enough for no result.
    ContourShapes::square(b, 10, 10.0003, 0);
    EXPECT_TRUE(Contour::intersectionPoints(a, b).empty());
    ContourShapes::square(b, 10, 10.0, 0); // sharing a side: touching counts
    EXPECT_FALSE(Contour::intersectionPoints(a, b).empty());
}

TEST(ContourSelfIntersection, FigureEightSquareAndCache)
{
    Contour eight;
    // The first side and the third, from (10, 0) to (0, 10), cross at (5, 5).
    ContourShapes::polygon(eight, { { 0, 0 }, { 10, 10 }, { 10, 0 }, { 0, 10 } });
    EXPECT_TRUE(eight.hasSelfIntersection());
    Contour square;
    ContourShapes::square(square, 10);
    EXPECT_FALSE(square.hasSelfIntersection());
    EXPECT_TRUE(square.selfIntersectionKnown());
    // Asked again, the cache answers (a forged cache proves it is not recomputed).
    square.setSelfIntersection(true, true);
    EXPECT_TRUE(square.hasSelfIntersection());
    // update() throws the cached answer away, so the next question is computed from the elements
    // and the forged true is gone.
    square.update();
    EXPECT_FALSE(square.hasSelfIntersection());
    Contour empty;
    EXPECT_FALSE(empty.hasSelfIntersection());
}

TEST(ContourSelfIntersection, NeighboursAtTheirVertexAreNoCrossing)
{
    // Each vertex a hair off: the neighbours' meeting point differs from
    // the stored ends by less than 1e-4, and the vertices move onto it.
    Contour c;
    c.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(10, 0, 0)));
    c.append(std::make_unique<Elem_Line>(Vec3(10.00005, -0.00005, 0), Vec3(10, 10, 0)));
    c.append(std::make_unique<Elem_Line>(Vec3(10, 10, 0), Vec3(0, 0, 0)));
    c.update();
    c.renumber(0);
    // The index is built here so that finding it null afterwards proves that it was dropped.
    c.buildIndex();
    EXPECT_FALSE(c.hasSelfIntersection());
    EXPECT_TRUE(c.selfIntersectionKnown());
    EXPECT_EQ(c.elemIndex(), nullptr); // moved vertices: the index went
    auto second = c.begin();
    second.next();
    // The ends began 0.00005 apart in both x and y; they now coincide because the test itself
    // moved them.
    EXPECT_NEAR(c.begin()->get()->getEndPnt().x, (*second)->getStartPnt().x, 1e-12);
    EXPECT_NEAR(c.begin()->get()->getEndPnt().y, (*second)->getStartPnt().y, 1e-12);
}

TEST(ContourCrossings, AgreeWithBoostOnRandomPolylines)
{
    for (unsigned seed = 1; seed <= 10; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> u(0, 100);
        std::vector<Vec2> pa, pb;
        for (int i = 0; i < 40; ++i) {
            pa.emplace_back(u(rng), u(rng));
            pb.emplace_back(u(rng), u(rng));
        }
        Contour a, b;
        ContourShapes::polyline(a, pa);
        ContourShapes::polyline(b, pb);
        bg::model::multi_point<BPoint> expected;
        bg::intersection(lineString(a), lineString(b), expected);
        const std::vector<ContourCrossing> pairs = Contour::intersectionPoints(a, b);
        ASSERT_EQ(pairs.size(), bg::num_points(expected)) << "seed " << seed;
        // Starting at 1 compares neighbours only and is harmless when there are no pairs.
        for (size_t i = 1; i < pairs.size(); ++i)
            EXPECT_LE(pairs[i - 1].onA.station(), pairs[i].onA.station());
        for (const ContourCrossing& p : pairs)
            EXPECT_NEAR(p.onA.point.x, p.onB.point.x, 1e-9);
    }
}

TEST(ContourSelfIntersection, AgreesWithBoostOnRandomWalks)
{
    // Counting both outcomes keeps the comparison meaningful: were all the walks of one kind, a
    // constant answer would pass.
    int crossing = 0, simple = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        Contour c;
        // The size argument runs from 20 to 59, as seed % 40 takes the values 0 to 39.
        ContourShapes::randomWalk(c, 20 + static_cast<int>(seed % 40), 10.0, seed);
        // Called with a single geometry, bg::intersects tests it for self-intersection.
        const bool expected = bg::intersects(lineString(c));
        EXPECT_EQ(c.hasSelfIntersection(), expected) << "seed " << seed;
        (expected ? crossing : simple) += 1;
    }
    // Both answers occur among the walks.
    EXPECT_GT(crossing, 5);
    EXPECT_GT(simple, 5);
}

} // namespace contour_crossing_test
} // namespace
