/*
 * Tests the planar convex hull from its building blocks upwards: tolerant comparison of numbers,
 * turn direction and point order come first, then small hulls with known vertices, then random
 * point sets compared with Boost.Geometry. A non-empty input gives a closed ring that starts at
 * its lowest point by x, then y, runs clockwise and repeats that point at the end. Hull vertices
 * are compared without tolerance, since a hull only picks input points and computes no new ones.
 */
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include "KernelTestSupport.h"
#include "sketch/ConvexHull.h"

namespace {
namespace convex_hull_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct EqualRow {
    std::string name;
    double a, b;
    bool equal;
};
class AlmostEqual : public ::testing::TestWithParam<EqualRow> { };
// The comparison must be symmetric, so each row is checked in both argument orders.
TEST_P(AlmostEqual, BothOrders)
{
    EXPECT_EQ(almostEqual(GetParam().a, GetParam().b), GetParam().equal);
    EXPECT_EQ(almostEqual(GetParam().b, GetParam().a), GetParam().equal);
}
// At 1e300 neighbouring doubles lie about 1.5e284 apart, so the first row compares two neighbours.
// Near zero a relative bound shrinks to nothing, hence the rows that place an absolute limit
// between 1e-17 and 1e-15. Infinity needs care because a bound scaled by it is infinite too and
// would accept 1e308.
INSTANTIATE_TEST_SUITE_P(Rows, AlmostEqual,
    ::testing::Values(EqualRow { "Near1e300", 1e300, 1e300 + 1e284, true }, EqualRow { "ZeroAndTiny", 0, 1e-17, true },
        EqualRow { "ZeroAndSmall", 0, 1e-15, false }, EqualRow { "InfinityAndFinite", kInf, 1e308, false },
        EqualRow { "InfinityItself", kInf, kInf, true }, EqualRow { "NaN", kNaN, kNaN, false },
        EqualRow { "OneUlpAtOne", 1.0, 1.0 + DBL_EPSILON, true }),
    RowName());

TEST(Orientation, TurnsAndCollinear)
{
    // The result is the sign of the turn: 1 to the left, -1 to the right, and 0 for collinear or
    // coinciding points.
    EXPECT_EQ(orientation({ 0, 0 }, { 1, 0 }, { 0, 1 }), 1);
    EXPECT_EQ(orientation({ 0, 0 }, { 0, 1 }, { 1, 0 }), -1);
    EXPECT_EQ(orientation({ 0, 0 }, { 1, 1 }, { 2, 2 }), 0);
    EXPECT_EQ(orientation({ 0, 0 }, { 0, 0 }, { 2, 2 }), 0);
    // Every cyclic order of one triangle gives the same answer.
    const Point2D a { 0.1, 0.3 }, b { 7.7, 1.3 }, c { 3.3, 9.1 };
    EXPECT_EQ(orientation(a, b, c), orientation(b, c, a));
    EXPECT_EQ(orientation(a, b, c), orientation(c, a, b));
    // Swapping two points must flip the sign exactly, or the hull would depend on the order in
    // which points are visited.
    EXPECT_EQ(orientation(a, b, c), -orientation(a, c, b));
    EXPECT_TRUE(pointLess({ 0, 5 }, { 1, 0 }));
    EXPECT_TRUE(pointLess({ 1, 0 }, { 1, 5 }));
    // Near 5 a step of 1e-16 is lost to rounding, so both points are equal and neither is less.
    EXPECT_FALSE(pointLess({ 1, 5 }, { 1, 5 + 1e-16 }));
    EXPECT_TRUE(pointGreater({ 1, 5 }, { 1, 0 }));
}

TEST(ConvexHull, SquareWithCentreRunsClockwiseFromLowerLeft)
{
    const std::vector<Point2D> pts { { 1, 1 }, { 0, 0 }, { 0.5, 0.5 }, { 1, 0 }, { 0, 1 }, { 0.5, 0 } };
    const std::vector<Point2D> hull = convexHull(pts);
    // The centre lies inside and (0.5, 0) lies on the bottom edge, so both drop out. Four corners
    // and the repeated first one make five points.
    const std::vector<Point2D> expected { { 0, 0 }, { 0, 1 }, { 1, 1 }, { 1, 0 }, { 0, 0 } };
    ASSERT_EQ(hull.size(), expected.size());
    for (size_t i = 0; i < hull.size(); ++i)
        EXPECT_POINT_NEAR(hull[i], expected[i], 0.0);
}

TEST(ConvexHull, DegenerateInputs)
{
    EXPECT_TRUE(convexHull(std::vector<Point2D> {}).empty());
    const std::vector<Point2D> one = convexHull(std::vector<Point2D> { { 2, 3 } });
    // A non-empty input yields at least four points, so short rings are padded with the lowest
    // point. Two distinct ends A and B give A, B, A, A, and the midpoint (3.5, 2) disappears.
    ASSERT_EQ(one.size(), 4u);
    for (const Point2D& p : one)
        EXPECT_POINT_NEAR(p, Point2D(2, 3), 0.0);
    const std::vector<Point2D> two = convexHull(std::vector<Point2D> { { 5, 1 }, { 2, 3 }, { 3.5, 2 } });
    ASSERT_EQ(two.size(), 4u);
    EXPECT_POINT_NEAR(two[0], Point2D(2, 3), 0.0);
    EXPECT_POINT_NEAR(two[1], Point2D(5, 1), 0.0);
    EXPECT_POINT_NEAR(two[2], Point2D(2, 3), 0.0);
    EXPECT_POINT_NEAR(two[3], Point2D(2, 3), 0.0);
    // Points equal to machine precision count as one.
    const std::vector<Point2D> same = convexHull(std::vector<Point2D> { { 1, 1 }, { 1 + 1e-17, 1 }, { 1, 1 - 1e-17 } });
    EXPECT_EQ(same.size(), 4u);
}

TEST(ConvexHull, MatchesBoostGeometry)
{
    std::mt19937_64 rng(31337);
    for (int round = 0; round < 40; ++round) {
        std::normal_distribution<double> g(0, 50);
        std::vector<Point2D> pts;
        bg::model::multi_point<BPoint> mp;
        // The sets grow from 10 points in round 0 to 985 in round 39.
        const int n = 10 + round * 25;
        for (int i = 0; i < n; ++i) {
            // Some points on a grid, so that collinear and repeated points occur.
            Point2D p { g(rng), g(rng) };
            if (i % 3 == 0)
                p = { std::round(p.x / 20) * 20, std::round(p.y / 20) * 20 };
            pts.push_back(p);
            mp.push_back({ p.x, p.y });
        }
        bg::model::polygon<BPoint> expected;
        bg::convex_hull(mp, expected);
        const std::vector<Point2D> hull = convexHull(pts);
        // Same vertex set (Boost's ring is closed and clockwise too).
        ASSERT_EQ(hull.size(), expected.outer().size()) << "round " << round;
        for (const Point2D& p : hull) {
            const bool found = std::any_of(expected.outer().begin(), expected.outer().end(),
                [&](const BPoint& e) { return Tqn::exactlyEqual(e.x(), p.x) && Tqn::exactlyEqual(e.y(), p.y); });
            EXPECT_TRUE(found) << "round " << round;
        }
        EXPECT_POINT_NEAR(hull.front(), hull.back(), 0.0);
        // Clockwise: negative signed area.
        double area = 0;
        // Summing the cross products of successive vertices gives twice the signed area, so it is
        // halved below. The tolerance there scales with the area because rounding errors do.
        for (size_t i = 0; i + 1 < hull.size(); ++i)
            area += cross(hull[i], hull[i + 1]);
        EXPECT_LT(area, 0.0);
        EXPECT_NEAR(-area / 2, bg::area(expected), 1e-6 * std::fabs(area));
    }
}

} // namespace

} // namespace convex_hull_test
} // namespace
