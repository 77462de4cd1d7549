// The contour offset: the worked squares, corner treatment, collapsing
// elements, and against the area formula of convex shapes and the buffer of
// Boost.Geometry.

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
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
#include <numbers>
#include <random>
#include <vector>

namespace {
namespace contour_offset_test {

using namespace Ulv;
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;
using BMultiPolygon = bg::model::multi_polygon<BPolygon>;

// Radians, 92 degrees. A square's corners turn by 90 degrees, just under this limit, so passing it
// to offset() gives sharp corners there, while 0.0 gives corner arcs.
constexpr double kSharp92 = 1.605702911834783;
// Radians, 60 degrees. The 90 degree turn of a square exceeds it, so its corners are not extended
// to a point and the bevel flag decides how they are filled.
constexpr double kSharp60 = 1.0471975511965976;

int countArcs(Contour& c)
{
    int n = 0;
    for (auto it = c.begin(); !it.atEnd(); it.next())
        n += (*it)->isArc() ? 1 : 0;
    return n;
}

// Plan distance of q from the source contour (brute force).
double distanceFrom(Contour& c, const Vec3& q)
{
    // Stays at the largest double if no element yields a foot point, so a comparison against the
    // expected distance then fails instead of passing by accident.
    double best = std::numeric_limits<double>::max();
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        Vec3 foot;
        double s = 0, d = 0;
        // The distance is compared without its sign, as only the gap matters here and not the side
        // on which q lies.
        if ((*it)->closestPnt(q, 1e-11, true, foot, s, d))
            best = std::min(best, std::fabs(d));
    }
    return best;
}

// Every point of the result lies |d| from the source (corners included),
// and the result is one connected loop.
void expectParallel(Contour& source, Contour& result, double d)
{
    // A fatal assertion in a helper leaves only the helper: the calling test goes on with its next
    // statement.
    ASSERT_FALSE(result.isEmpty());
    EXPECT_TRUE(isConnected(result.elements(), true, 1e-4));
    for (auto it = result.begin(); !it.atEnd(); it.next()) {
        const Elem& e = **it;
        // Nine samples per element, both ends included, so the joints between pieces are checked
        // as well. With a span of 100 and i = 2 the sample lies 25 past the element's begin
        // station.
        for (int i = 0; i <= 8; ++i) {
            Vec3 p;
            e.getPntAtPar(e.bPar() + e.stationSpan() * i / 8.0, p);
            EXPECT_NEAR(distanceFrom(source, p), std::fabs(d), 1e-6);
        }
    }
}

// An offset really carried out at 5e-5 would take about 400 * 5e-5 = 0.02 off the area, so the
// exact 10000 shows that nothing was moved. The start station 7 has to come along with the copy.
TEST(ContourOffset, BelowATenThousandthIsACopy)
{
    Contour src;
    ContourShapes::square(src, 100);
    src.renumber(7.0);
    Contour result;
    ASSERT_TRUE(src.offset(5e-5, result, 0.0, false));
    EXPECT_EQ(result.elementCount(), 4);
    EXPECT_DOUBLE_EQ(result.startStation(), 7.0);
    EXPECT_DOUBLE_EQ(result.area(), 10000.0);
}

TEST(ContourOffset, SquareOutsideGetsQuarterArcsOrSharpCorners)
{
    Contour src;
    ContourShapes::square(src, 100);
    Contour result;
    // A positive distance goes to the left of the running direction. The square runs
    // counter-clockwise, so the negative one leads outside.
    ASSERT_TRUE(src.offset(-10.0, result, 0.0, false));
    ASSERT_EQ(result.elementCount(), 8);
    EXPECT_EQ(countArcs(result), 4);
    for (auto it = result.begin(); !it.atEnd(); it.next()) {
        if ((*it)->isArc()) {
            EXPECT_NEAR(static_cast<const Elem_Arc&>(**it).radius(), 10.0, 1e-9);
            // A quarter of a circle of radius 10: 2 * pi * 10 / 4 = 5 * pi.
            EXPECT_NEAR((*it)->planLength(), std::numbers::pi * 5.0, 1e-9);
        }
        else {
            EXPECT_NEAR((*it)->planLength(), 100.0, 1e-9);
        }
    }
    // The square, four strips of 100 by 10 and four quarter discs that add up to one full disc:
    // 10000 + 4000 + 314.16 = 14314.16.
    EXPECT_NEAR(result.area(), 10000.0 + 400.0 * 10.0 + std::numbers::pi * 100.0, 1e-6);
    expectParallel(src, result, 10.0);

    // The same result object is used again: its eight earlier pieces must be replaced, not added
    // to. expectParallel() would not hold here, since a sharp corner lies 10 * sqrt(2) = 14.14
    // from the vertex.
    ASSERT_TRUE(src.offset(-10.0, result, kSharp92, false));
    ASSERT_EQ(result.elementCount(), 4);
    EXPECT_EQ(countArcs(result), 0);
    EXPECT_NEAR(result.area(), 120.0 * 120.0, 1e-6);
    EXPECT_NEAR(result.minCorner.x, -10.0, 1e-9);
    EXPECT_NEAR(result.maxCorner.y, 110.0, 1e-9);
    EXPECT_TRUE(result.isClosed());
}

TEST(ContourOffset, PiecesAndCornerArcsReturnToTheirPoly)
{
    Contour src;
    ContourShapes::square(src, 100);
    // Layer 3 and poly 8 are set on the source alone, so finding them on the result, corner arcs
    // included, proves that offset() hands them on.
    src.setOwner(3, 8);
    int id = 100;
    // The sides get the distinct Ids 100 to 103, so an arc that took its Id from the wrong side
    // would be noticed.
    for (auto it = src.begin(); !it.atEnd(); it.next())
        (*it)->setId(id++);
    Contour result;
    ASSERT_TRUE(src.offset(-10.0, result, 0.0, false));
    int arcs = 0;
    for (auto it = result.begin(); !it.atEnd(); it.next()) {
        EXPECT_EQ((*it)->layerTag(), 3);
        EXPECT_EQ((*it)->polyTag(), 8);
        EXPECT_EQ((*it)->sourcePolyTag(), 8);
        if ((*it)->isArc()) {
            ++arcs;
            EXPECT_TRUE((*it)->cornerMark());
            // The arc after a side carries that side's Id.
            auto before = it;
            // Steps back on a copy, so the loop's own position is kept. An arc at the head of the
            // list has no piece before it, and its Id is then not compared.
            before.previous();
            if (!before.atEnd()) {
                EXPECT_EQ((*it)->id(), (*before)->id());
            }
        }
    }
    EXPECT_EQ(arcs, 4);
}

TEST(ContourOffset, SquareInsideIsTrimmed)
{
    Contour src;
    ContourShapes::square(src, 100);
    Contour result;
    // Inside, neighbouring pieces overlap rather than gape: each side loses 10 at both ends, 100 -
    // 20 = 80, and no corner piece is added.
    ASSERT_TRUE(src.offset(10.0, result, kSharp92, false));
    ASSERT_EQ(result.elementCount(), 4);
    EXPECT_NEAR(result.area(), 80.0 * 80.0, 1e-6);
    EXPECT_NEAR(result.minCorner.x, 10.0, 1e-9);
    EXPECT_TRUE(result.isClosed());
}

TEST(ContourOffset, SixtyDegreesWithBevelCutsTheCornerThroughTheArcMiddle)
{
    Contour src;
    ContourShapes::square(src, 100);
    Contour result;
    // The corners turn by 90 degrees, more than the 60 allowed for sharp ones, and the last
    // argument asks for a straight bevel in place of the arc. Four sides and four bevels make
    // eight lines.
    ASSERT_TRUE(src.offset(-10.0, result, kSharp60, true));
    ASSERT_EQ(result.elementCount(), 8);
    EXPECT_EQ(countArcs(result), 0);
    int bevels = 0;
    for (auto it = result.begin(); !it.atEnd(); it.next()) {
        const Elem& e = **it;
        // Tangent to the corner arc at its middle, 10 from the vertex: the
        // bevel is 2 * 10 * tan(22.5 degrees) long and lengthens both sides.
        const double half = 10.0 * std::tan(std::numbers::pi / 8.0);
        // Tells sides from bevels by length: with half = 4.142 a side measures 108.28 and a bevel
        // 8.28, so 50 separates them clearly.
        if (e.planLength() > 50.0) {
            EXPECT_NEAR(e.planLength(), 100.0 + 2.0 * half, 1e-9);
            continue;
        }
        ++bevels;
        EXPECT_NEAR(e.planLength(), 2.0 * half, 1e-9);
        Vec3 mid;
        e.getPntAtPar(e.bPar() + e.stationSpan() / 2, mid);
        // Only the middle of a bevel lies 10 from the source. Its ends are sqrt(100 + 4.142 *
        // 4.142) = 10.82 away, which is why expectParallel() is not used here.
        EXPECT_NEAR(distanceFrom(src, mid), 10.0, 1e-9);
        // Unlike a corner arc, a bevel does not take over the Id of the side before it.
        EXPECT_EQ(e.id(), 0);
        EXPECT_EQ(e.color(), Elem::kDefaultColor);
    }
    EXPECT_EQ(bevels, 4);
    EXPECT_TRUE(isConnected(result.elements(), true, 1e-4));
}

TEST(ContourOffset, VanishingArcLeavesOnlyTheOtherPieces)
{
    // A line, a half circle of radius 5 turning left, a line back: offset 6
    // to the left collapses the arc.
    Contour src;
    src.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(20, 0, 0)));
    // Start and end are 10 apart around the centre (20, 5), counter-clockwise. Moving 6 to the
    // left, towards the centre, would leave a radius of 5 - 6 = -1, so no arc can remain.
    src.append(std::make_unique<Elem_Arc>(Vec3(20, 0, 0), Vec3(20, 10, 0), Vec2(20, 5), true));
    src.append(std::make_unique<Elem_Line>(Vec3(20, 10, 0), Vec3(0, 10, 0)));
    src.update();
    src.renumber(0);
    Contour result;
    ASSERT_TRUE(src.offset(6.0, result, 0.0, false));
    EXPECT_EQ(countArcs(result), 0);
    // How many lines survive is left open; the test requires just that something remains and that
    // no arc is among it.
    EXPECT_GE(result.elementCount(), 1);
    for (auto it = result.begin(); !it.atEnd(); it.next())
        EXPECT_TRUE((*it)->isLine());
}

TEST(ContourOffset, SingleElementAndTangentLines)
{
    Contour one;
    ContourShapes::polyline(one, { { 0, 0 }, { 10, 0 } });
    Contour result;
    ASSERT_TRUE(one.offset(3.0, result, 0.0, false));
    ASSERT_EQ(result.elementCount(), 1);
    // The line runs along +x, so its left side is +y and the whole piece moves to y = 3.
    EXPECT_NEAR(result.begin()->get()->getStartPnt().y, 3.0, 1e-12);
    Contour collinear;
    // The direction does not change at (10, 0), so both pieces still meet after the move and no
    // corner arc may appear between them, even with the sharp limit at 0.
    ContourShapes::polyline(collinear, { { 0, 0 }, { 10, 0 }, { 25, 0 } });
    ASSERT_TRUE(collinear.offset(-2.0, result, 0.0, false));
    ASSERT_EQ(result.elementCount(), 2);
    EXPECT_EQ(countArcs(result), 0);
    EXPECT_TRUE(isConnected(result.elements(), false, 1e-9));
}

TEST(ContourOffset, SourceNeverChanges)
{
    Contour src;
    ContourShapes::roundWalk(src, 60, 30.0, 3.0, 5);
    // The index is built beforehand so that the last check can tell whether offset() dropped it
    // from the source.
    src.buildIndex();
    const double area = src.area();
    const double length = src.planLength();
    // Keeps the address, not a value: a source whose elements were replaced by equal copies would
    // pass the area and length checks but not this one.
    const Elem* first = src.begin()->get();
    Contour result;
    ASSERT_TRUE(src.offset(2.0, result, 0.0, false));
    ASSERT_TRUE(src.offset(-2.0, result, kSharp92, true));
    EXPECT_DOUBLE_EQ(src.area(), area);
    EXPECT_DOUBLE_EQ(src.planLength(), length);
    EXPECT_EQ(src.begin()->get(), first);
    EXPECT_NE(src.elemIndex(), nullptr);
}

TEST(ContourOffset, PanicLeavesAConsistentResultAndTheSourceAlone)
{
    // The corner opens by 0.01: the corner arc cannot reach the next piece.
    Contour src;
    src.append(std::make_unique<Elem_Line>(Vec3(0, 0, 0), Vec3(100, 0, 0)));
    // Starts 0.01 above the end of the first line. Moved outwards by 10, the corner arc runs about
    // (100, 0) to (110, 0), while the next piece begins at (110, 0.01).
    src.append(std::make_unique<Elem_Line>(Vec3(100, 0.01, 0), Vec3(100, 100, 0)));
    src.update();
    src.renumber(0);
    Contour result;
    // The result starts out with four elements and an index, so the checks after the throw show
    // that both were replaced or cleared and not merely left empty.
    ContourShapes::square(result, 5);
    result.buildIndex();
    EXPECT_THROW(src.offset(-10.0, result, 0.0, false), IllegalStateException);
    EXPECT_EQ(lastContPanicCode(), 901);
    EXPECT_EQ(result.elemIndex(), nullptr);
    EXPECT_EQ(result.elementCount(), 2);
    // Both straight pieces are there at full length, as moving a line sideways does not change it:
    // 100 and 100 - 0.01 = 99.99.
    EXPECT_NEAR(result.planLength(), 100.0 + 99.99, 1e-9);
    // Each element must begin where the one before it ended, so the stations have to be renumbered
    // even when offset() leaves by exception.
    double s = result.startStation();
    for (auto it = result.begin(); !it.atEnd(); it.next()) {
        EXPECT_NEAR((*it)->bPar(), s, 1e-12);
        s += (*it)->stationSpan();
    }
    EXPECT_EQ(src.elementCount(), 2);
    EXPECT_NEAR(src.begin()->get()->getStartPnt().y, 0.0, 1e-15);
}

// For a convex shape grown by d the area is A + P * d + pi * d * d, with P the perimeter: the
// corner sectors together make one full disc. The formula needs round corners, hence the sharp
// limit of 0.
TEST(ContourOffset, ConvexPolygonsGrowByPerimeterAndCircle)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-50, 50);
    for (int round = 0; round < 20; ++round) {
        bg::model::multi_point<BPoint> cloud;
        for (int i = 0; i < 12; ++i)
            bg::append(cloud, BPoint(u(rng), u(rng)));
        BPolygon hull;
        bg::convex_hull(cloud, hull);
        // BPolygon is declared counter-clockwise, and correct() brings the ring into that
        // direction. A clockwise source would turn the negative distance below into a shrinking
        // one.
        bg::correct(hull);
        std::vector<Vec2> pts;
        const auto& ring = hull.outer();
        // Boost's ring is closed, with its first point repeated at the end. The last one is left
        // out, as it would add a side of zero length.
        for (size_t i = 0; i + 1 < ring.size(); ++i)
            pts.emplace_back(ring[i].x(), ring[i].y());
        Contour src;
        ContourShapes::polygon(src, pts);
        ASSERT_GT(src.area(), 0.0);
        const double d = 1.0 + round;
        Contour result;
        ASSERT_TRUE(src.offset(-d, result, 0.0, false));
        EXPECT_NEAR(result.area(), src.area() + src.planLength() * d + std::numbers::pi * d * d, 1e-6)
            << "round " << round;
        expectParallel(src, result, d);
    }
}

// The arcs in chords of 0.05: the areas stay within 1e-6 of those of chords a fifth as long,
// far inside the tolerance below, and boost's buffer of five times the points took seconds.
double bufferArea(Contour& c, double d)
{
    BPolygon poly;
    for (const Vec2& p : ContourShapes::polygonise(c, 0.05))
        bg::append(poly.outer(), BPoint(p.x, p.y));
    // Closes the ring and sets its direction, both of which buffer() relies on.
    bg::correct(poly);
    BMultiPolygon out;
    // Here a positive distance grows the polygon, the opposite sign to offset() on a
    // counter-clockwise contour. Round joins match the corner arcs that offset() makes with a
    // sharp limit of 0.
    bg::buffer(poly, out, bg::strategy::buffer::distance_symmetric<double>(d), bg::strategy::buffer::side_straight(),
        bg::strategy::buffer::join_round(3600), bg::strategy::buffer::end_flat(),
        bg::strategy::buffer::point_circle(36));
    return bg::area(out);
}

// The overlaps the offset trims are those of neighbouring pieces: the shapes
// here have no notch narrower than twice the distance.
TEST(ContourOffset, AgreesWithTheBufferOfBoostGeometry)
{
    // Fixed seeds make the shapes repeatable, and the messages name the seed so that a failing
    // shape can be built again.
    for (unsigned seed = 1; seed <= 5; ++seed) {
        Contour src;
        ContourShapes::roundWalk(src, 60, 40.0, 0.5, seed);
        ASSERT_TRUE(src.isClosed());
        for (double d : { 1.0, 2.5 }) {
            Contour outside, inside;
            ASSERT_TRUE(src.offset(-d, outside, 0.0, false));
            ASSERT_TRUE(src.offset(d, inside, 0.0, false));
            EXPECT_TRUE(isConnected(outside.elements(), true, 1e-4)) << "seed " << seed;
            EXPECT_TRUE(isConnected(inside.elements(), true, 1e-4)) << "seed " << seed;
            // The buffer of the chords runs about 1e-5 of the area short;
            // the pointwise check below holds the offset to 1e-6.
            EXPECT_NEAR(outside.area(), bufferArea(src, d), 3e-5 * outside.area()) << "seed " << seed << " d " << d;
            // Inside, the signs swap: offset(d) shrinks the contour as the buffer does with -d.
            EXPECT_NEAR(inside.area(), bufferArea(src, -d), 3e-5 * inside.area()) << "seed " << seed << " d " << d;
            expectParallel(src, outside, d);
        }
    }
}

} // namespace contour_offset_test
} // namespace
