// Net area, bounding rectangle, open ends and the small numeric helpers of a sketch's outline.

#include <cmath>
#include <numbers>
#include <vector>

#include "SketchTestSupport.h"
#include "sketch/OutlineMeasures.h"
#include "sketch/Sketch.h"

namespace {
namespace outline_measures_test {

using namespace Tqn;

namespace {

// For positive w and h the corners run counter-clockwise from (x0, y0). The closing flag supplies
// the fourth side, so the first corner isn't repeated.
CompositeCurve2D rect(double x0, double y0, double w, double h)
{
    return CompositeCurve2D::polyline(
        std::vector<Point2D> { { x0, y0 }, { x0 + w, y0 }, { x0 + w, y0 + h }, { x0, y0 + h } }, true);
}

// A sketch holds its contours by shared pointer, while a cutout stores them by value, which is why
// cutoutAt builds its own instead of calling this.
SketchContourPtr contour(const CompositeCurve2D& chain)
{
    return std::make_shared<SketchContour>("", chain, nullptr);
}

// The chains stay in the cutout's own coordinates and only the transformation moves them: rect(0,
// 0, 10, 10) placed at (50, 50) covers 50 to 60 both ways. The order of the chains is kept, so the
// first one is the cutout's outline.
CutoutPtr cutoutAt(double dx, double dy, std::vector<CompositeCurve2D> chains)
{
    auto k = std::make_shared<Cutout>();
    for (const auto& c : chains)
        k->contours->push_back(SketchContour("", c, nullptr));
    k->transformation.m02 = dx;
    k->transformation.m12 = dy;
    return k;
}

} // namespace

TEST(OutlineMeasures, NetAreaOfOutlinesHolesAndCutouts)
{
    Sketch s;
    s.contours.push_back(contour(rect(0, 0, 100, 100)));
    s.contours.push_back(contour(rect(10, 10, 20, 20)));
    // 100 * 100 - 20 * 20: a contour inside another counts as a hole without being marked as one.
    EXPECT_DOUBLE_EQ(s.netArea(), 9600);
    s.contours.push_back(contour(rect(15, 15, 5, 5))); // an island in the hole is stone again
    EXPECT_DOUBLE_EQ(s.netArea(), 9625);

    // A 10 by 10 cutout (with a contour of its own inside, dropped first) subtracts 100.
    s.cutouts.push_back(cutoutAt(50, 50, { rect(0, 0, 10, 10), rect(2, 2, 3, 3) }));
    // 9625 - 100. The cutout lies clear of the hole at 10 to 30, so nothing is subtracted twice,
    // and the 3 by 3 contour inside it neither adds nor removes 9.
    EXPECT_DOUBLE_EQ(s.netArea(), 9525);
}

TEST(OutlineMeasures, NetAreaIsZeroForOpenOrNegativeSketches)
{
    Sketch open;
    // The last point stops 0.5 short of the first. Closing that gap silently would give an area of
    // 100 instead of 0.
    open.contours.push_back(contour(CompositeCurve2D::polyline(
        std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 }, { 0, 0.5 } }, false)));
    EXPECT_DOUBLE_EQ(open.netArea(), 0);

    // Only a cutout: the sum is negative, the area 0.
    Sketch holes;
    holes.cutouts.push_back(cutoutAt(0, 0, { rect(0, 0, 10, 10) }));
    // The unit square lies away from the cutout, so the plain sum is 1 - 100 = -99, which must not
    // come out as the area.
    holes.contours.push_back(contour(rect(100, 100, 1, 1)));
    EXPECT_GE(holes.netArea(), 0);
    EXPECT_DOUBLE_EQ(Sketch {}.netArea(), 0);
}

TEST(OutlineMeasures, BoundingRectangleArea)
{
    Sketch s;
    s.contours.push_back(contour(rect(0, 0, 100, 50)));
    // The margin goes on both sides of each direction: (100 + 10) * (50 + 10) = 6600. A quarter
    // turn swaps the two sides and keeps the product, and an angle of 1e-13 must give the same
    // area as 0.
    const struct {
        double angle, margin, area;
    } rows[] = { { 0, 5, 6600 }, { kHalfPi, 5, 6600 }, { 1e-13, 5, 6600 }, { 0, 0, 5000 } };
    for (const auto& r : rows)
        EXPECT_NEAR(s.boundingRectangleArea(r.angle, r.margin), r.area, 1e-9) << r.angle;
    // A cutout placed outside widens the box.
    s.cutouts.push_back(cutoutAt(100, 0, { rect(0, 0, 10, 50) }));
    // The cutout spans x from 100 to 110, so the box is 110 by 50.
    EXPECT_NEAR(s.boundingRectangleArea(0, 0), 5500, 1e-9);
    // Nothing to enclose has no area, also with a margin.
    EXPECT_EQ(Sketch {}.boundingRectangleArea(0, 5), 0.0);
    EXPECT_EQ(Sketch {}.boundingRectangleArea(0.3, 0), 0.0);
}

TEST(OutlineMeasures, OpenEndsCancelInPairs)
{
    Sketch s;
    s.contours.push_back(contour(CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 } }, false)));
    EXPECT_POINTS_EQ(s.openEnds(), (std::vector<Point2D> { { 0, 0 }, { 10, 0 } }));
    // This start is 0.0005 away from the first chain's end at (10, 0). That is near enough for the
    // two to cancel, leaving just the outer end of each chain.
    s.contours.push_back(
        contour(CompositeCurve2D::polyline(std::vector<Point2D> { { 10.0005, 0 }, { 10, 10 } }, false)));
    EXPECT_POINTS_EQ(s.openEnds(), (std::vector<Point2D> { { 0, 0 }, { 10, 10 } }));
    s.contours.push_back(contour(rect(50, 50, 1, 1))); // closed: no ends
    // The ends of a cutout's chain are reported in sketch coordinates, moved by 100 in x, and
    // follow those of the contours.
    s.cutouts.push_back(
        cutoutAt(100, 0, { CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 0, 5 } }, false) }));
    EXPECT_POINTS_EQ(s.openEnds(), (std::vector<Point2D> { { 0, 0 }, { 10, 10 }, { 100, 0 }, { 100, 5 } }));
    EXPECT_TRUE(s.hasOpenContour());
    EXPECT_FALSE(s.hasSelfIntersectingContour());
}

TEST(OutlineMeasures, MinimumRectangleAngle)
{
    EXPECT_DOUBLE_EQ(minimumRectangleAngle({ { 0, 0 }, { 4, 0 }, { 4, 2 }, { 0, 2 }, { 0, 0 } }), 0);
    // Without a side of non-zero length there is no direction to choose from, and the answer is a
    // quarter turn, not 0.
    EXPECT_DOUBLE_EQ(minimumRectangleAngle({ { 1, 1 }, { 1, 1 } }), kHalfPi);
    EXPECT_DOUBLE_EQ(minimumRectangleAngle({}), kHalfPi);
    // A rectangle turned by 30 degrees, listed from its lowest corner.
    const double a = std::numbers::pi / 6;
    // n is u turned a quarter to the left, so the corners below form a 4 by 2 rectangle in
    // counter-clockwise order.
    const Point2D u { std::cos(a), std::sin(a) }, n { -u.y, u.x };
    const std::vector<Point2D> turned { { 0, 0 }, u * 4, u * 4 + n * 2, n * 2, { 0, 0 } };
    // Every side gives the same area up to rounding: the angle is one of the sides' directions.
    const double r = std::fmod(minimumRectangleAngle(turned) - a + kTwoPi, kHalfPi);
    // Rounding can put the folded difference at either end of the range: a tiny negative one comes
    // out just below kHalfPi instead of near 0, so both ends count as a match.
    EXPECT_TRUE(r < 1e-9 || r > kHalfPi - 1e-9) << r;
    // A trapezoid has one best side: its long base.
    EXPECT_NEAR(minimumRectangleAngle({ { 0, 0 }, { 10, 0 }, { 7, 3 }, { 3, 3 }, { 0, 0 } }), 0, 1e-12);
}

TEST(OutlineMeasures, UniqueWithinAndProjection)
{
    std::vector<double> v { 1.0, 1.0005, 1.0012, 2.0 };
    // Like std::unique, this only returns the new end, and the caller erases the tail. Each value
    // is compared with the last one kept: 1.0005 goes because of 1.0, but 1.0012 stays, being
    // 0.0012 from 1.0 although only 0.0007 from the dropped value.
    v.erase(uniqueWithin(v.begin(), v.end()), v.end());
    EXPECT_EQ(v, (std::vector<double> { 1.0, 1.0012, 2.0 }));
    std::vector<double> empty;
    EXPECT_EQ(uniqueWithin(empty.begin(), empty.end()), empty.end());

    // The foot at x = 5 lies beyond both given points, so the line is not cut off at them.
    const Point3D f = projectOntoLine3D({ 0, 0, 0 }, { 2, 0, 0 }, { 5, 3, 4 });
    EXPECT_POINT_NEAR(f, (Point3D { 5, 0, 0 }), 1e-15);

    const auto mean = meanOfPoints({ { 0, 0 }, { 2, 4 }, { 4, 2 } });
    ASSERT_TRUE(mean);
    EXPECT_POINT_NEAR(*mean, (Point2D { 2, 2 }), 1e-15);
    EXPECT_FALSE(meanOfPoints(std::vector<Point2D> {}));
    // The heights 5 and 7 do not enter the result: the mean is taken in x and y, and z comes back
    // as 0.
    const auto mean3 = meanOfPoints(std::vector<Point3D> { { 0, 0, 5 }, { 2, 4, 7 } });
    ASSERT_TRUE(mean3);
    EXPECT_POINT_NEAR(*mean3, (Point3D { 1, 2, 0 }), 1e-15);
}

TEST(OutlineMeasures, SketchBoundingRectFlagsTheSidesTextsReach)
{
    const SketchBoundingRect none = sketchBoundingRect(Sketch {}, {});
    // The empty rectangle is stored inverted, with x1 = 1 above x2 = 0, so its bounds mean nothing
    // until isEmpty has been asked.
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.x1, 1.0);
    EXPECT_EQ(none.x2, 0.0);

    Sketch s;
    s.contours.push_back(contour(rect(0, 0, 100, 50)));
    s.cutouts.push_back(cutoutAt(100, 0, { rect(0, 0, 10, 10) }));
    // The drawing's position alone pulls the lower bound down to -20. It sets no text flag, as the
    // textBottom check below shows.
    s.drawings.push_back(std::make_shared<Drawing>(Drawing { { 50, -20 } }));
    SketchText text;
    text.position = { 40, 60 };
    text.size = { 20, 10 }; // centre (50, 65): the top
    s.features.push_back(std::make_shared<SketchFeature>(text));
    const SketchBoundingRect r = sketchBoundingRect(s, {});
    EXPECT_EQ(r.x1, 0.0);
    EXPECT_EQ(r.y1, -20.0);
    EXPECT_EQ(r.x2, 110.0);
    // Only the text's centre widens the box; its full height would have reached 70. The centre
    // lies above the contour's top at 50, which sets textTop.
    EXPECT_EQ(r.y2, 65.0);
    EXPECT_TRUE(r.textTop);
    EXPECT_FALSE(r.textLeft || r.textRight || r.textBottom);

    // Under a half turn the text is at the bottom.
    const SketchBoundingRect turned = sketchBoundingRect(s, rotationAbout(std::numbers::pi, { 0, 0 }));
    // The half turn takes the centre (50, 65) to (-50, -65), so the flags describe the sides after
    // the transformation.
    EXPECT_NEAR(turned.y1, -65.0, 1e-9);
    EXPECT_TRUE(turned.textBottom);
    EXPECT_FALSE(turned.textTop);
}

} // namespace outline_measures_test
} // namespace
