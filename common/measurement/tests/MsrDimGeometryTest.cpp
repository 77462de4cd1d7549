/*
 * Checks the functions that turn a dimension's plane geometry into a text and a layout of
 * segments, arrow points, an optional arc and a text anchor, and those that draw, bound and
 * hit-test such a layout. Paper sizes are divided by the scale, so the layout cases use scale 1,
 * where the style's 14, 8, 6 and 3 show up unchanged in the expected coordinates. Expected text
 * positions are built from dimTextWidth, so they follow the font measure. The last tests ask
 * whether points and arms match the elements of a contour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDimGeometry.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_dim_geometry_test {

using namespace TqnSD;
using Ulv::Vec2;

namespace {

// Keeps the lines in call order, because the drawing test looks up the first and the last arc
// chord by index. Triangles are merely counted, one for each arrow head.
struct Recorder final : MsrDimPainter {
    std::vector<std::pair<Ulv::Vec3, Ulv::Vec3>> lines;
    int triangles = 0;
    void drawLine(const Ulv::Vec3& a, const Ulv::Vec3& b) override { lines.emplace_back(a, b); }
    void fillTriangle(const Ulv::Vec3&, const Ulv::Vec3&, const Ulv::Vec3&) override { ++triangles; }
};

void expectPoint(const Vec2& p, double x, double y, double tol = 1e-9)
{
    TQN_EXPECT_NEAR(p.x, x, tol);
    TQN_EXPECT_NEAR(p.y, y, tol);
}

// Segment i occupies the points 2 * i and 2 * i + 1, so segment 3 needs a count of at least 8. A
// failed ASSERT leaves this helper before the points are read, but the calling test carries on.
void expectSegment(const DimLayout& l, int i, double x1, double y1, double x2, double y2)
{
    ASSERT_LT(2 * i + 1, l.segmentPointCount);
    expectPoint(l.segmentPoints[static_cast<size_t>(2 * i)], x1, y1);
    expectPoint(l.segmentPoints[static_cast<size_t>(2 * i + 1)], x2, y2);
}

} // namespace

TEST(MsrDimText, ValueTexts)
{
    struct Row {
        double value;
        int16_t precision;
        std::string text;
    };
    // Precision -1 writes inches rounded to sixteenths and reduced: 0.03 * 16 = 0.48 rounds to 0
    // and leaves no text, 0.99 * 16 = 15.84 rounds to 16 and becomes a whole inch, and 3.1875 is 3
    // and 3/16. Decimals stop at 18 places, so asking for 25 shows 18 digits of 1/3.
    const Row rows[] = {
        { 12.34, 1, "12.3" },
        { 0, 1, "0.0" },
        { 12.5, -1, "12 1/2\"" },
        { 0.03, -1, "" },
        { 0.99, -1, "1\"" },
        { 3.1875, -1, "3 3/16\"" },
        { 0.5, -1, "1/2\"" },
        { 2.0, -1, "2\"" },
        { 1.25, 0, "1" },
        { 1.0 / 3.0, 25, "0.333333333333333315" },
        { -2.5, 2, "-2.50" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(formatDimValue(row.value, row.precision), row.text) << row.value << " " << row.precision;
}

// A fixed text buffer overflowed with huge values; the text now grows as needed.
TEST(MsrDimText, HugeValuesAreWrittenInFull)
{
    // The largest double has 309 digits before the point; the point itself and 18 decimals bring
    // the text to 328 characters.
    const std::string text = formatDimValue(1.7976931348623157e308, 18);
    EXPECT_EQ(text.size(), 309u + 1u + 18u);
    EXPECT_EQ(formatDimValue(std::nan(""), 1), "");
    EXPECT_EQ(formatDimAngle(90.0, 1), "90.0o");
    // Angles have no fraction form, so this negative precision gives one decimal. 45.25 is exact
    // in binary, and the tie goes to the even digit: 45.2.
    EXPECT_EQ(formatDimAngle(45.25, -3), "45.2o");
}

TEST(MsrDimText, WidthsAtScales)
{
    struct Row {
        const char* text;
        double scale;
        double width;
        double tol;
    };
    // Widths are model lengths that shrink as the scale grows: "10" is 14.352 wide at scale 1 and
    // 14.352 / 8 = 1.794 at scale 8. At a scale of 1e-9 the width is zero instead of enormous.
    const Row rows[] = { { "R10.0", 1, 35.976, 5e-4 }, { "R10.0", 2, 35.976 / 2, 5e-4 }, { "10", 8, 1.794, 1e-6 },
        { "", 1, 0, 0 }, { "10", 1e-9, 0, 0 } };
    for (const auto& row : rows)
        TQN_EXPECT_NEAR(dimTextWidth(row.text, row.scale), row.width, row.tol);
}

TEST(MsrDimText, ReadableDirections)
{
    struct Row {
        const char* name;
        Vec2 dir;
        bool reversed;
    };
    // Straight up stays as it is, while a slight lean to the left turns the text round. Pointing
    // down, a lean of 0.01 to the right still counts as vertical and is reversed, but 0.02 is
    // enough to keep the direction.
    const Row rows[] = { { "leftwards", Vec2(-1, 0), true }, { "up", Vec2(0, 1), false }, { "down", Vec2(0, -1), true },
        { "dx -0.01 with dy > 0", Vec2(-0.01, 1), true }, { "dx 0.01 with dy < 0", Vec2(0.01, -1), true },
        { "slightly right, down", Vec2(0.02, -1), false }, { "rightwards", Vec2(1, 0), false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Vec2 anchor(5, 5);
        Vec2 dir = row.dir;
        makeTextReadable(10, anchor, dir);
        // A reversed text has to start at its other end to cover the same stretch: leftwards from
        // (5, 5) with length 10 becomes rightwards from (-5, 5).
        if (row.reversed) {
            expectPoint(dir, -row.dir.x, -row.dir.y);
            expectPoint(anchor, 5 + 10 * row.dir.x, 5 + 10 * row.dir.y);
        }
        else {
            expectPoint(dir, row.dir.x, row.dir.y);
            expectPoint(anchor, 5, 5);
        }
    }
}

TEST(MsrDimText, PointSegmentDistance)
{
    double t = -1;
    EXPECT_DOUBLE_EQ(pointSegmentDistance(Vec2(0, 0), Vec2(10, 0), Vec2(5, 3), t), 3.0);
    EXPECT_DOUBLE_EQ(t, 0.5);
    // Beside the ends the distance runs to the end point and t is clamped: (-3, 4) is a 3-4-5
    // triangle away from the start, and (13, 4) the same from the end.
    EXPECT_DOUBLE_EQ(pointSegmentDistance(Vec2(0, 0), Vec2(10, 0), Vec2(-3, 4), t), 5.0);
    EXPECT_EQ(t, 0.0);
    EXPECT_DOUBLE_EQ(pointSegmentDistance(Vec2(0, 0), Vec2(10, 0), Vec2(13, 4), t), 5.0);
    EXPECT_EQ(t, 1.0);
    // A segment this short counts as a single point. The query lies beyond its far end, so a
    // clamped projection would give t = 1; the expected 0 shows that no projection takes place.
    EXPECT_DOUBLE_EQ(pointSegmentDistance(Vec2(0, 0), Vec2(0.00001, 0), Vec2(3, 4), t), 5.0);
    EXPECT_EQ(t, 0.0);
}

TEST(MsrDimText, ArrowHeadAndStyleOverride)
{
    DimLayout l;
    // At scale 2 the arrow length of 14 becomes 7 and half the width, a quarter of the length,
    // becomes 1.75. The base lies behind the tip, against the given direction.
    l.addArrowHead(Vec2(0, 0), Vec2(1, 0), 2.0);
    ASSERT_EQ(l.arrowPointCount, 3);
    expectPoint(l.arrowPoints[1], -7, 1.75);
    expectPoint(l.arrowPoints[2], -7, -1.75);
    {
        // The override lasts as long as its object, so the inner block is what brings the length
        // back to 14 for the check after it.
        DimStyle big;
        big.arrowLength = 28;
        DimStyleOverride o(big);
        EXPECT_EQ(DimStyle::current().arrowLength, 28.0f);
    }
    EXPECT_EQ(DimStyle::current().arrowLength, 14.0f);
}

TEST(MsrDimRadius, Layouts)
{
    const double w = dimTextWidth("R100.0", 1);
    {
        SCOPED_TRACE("case A: text just inside the arc");
        // The leader runs 20 inwards, from 100 to 80, and the text begins a gap of 3 further on at
        // 77. It would read leftwards from there, so it is turned round and anchored at 77 - w.
        const DimLayout l = layoutRadiusDimension({ Vec2(0, 0), Vec2(100, 0), Vec2(90, 0) }, 1);
        EXPECT_EQ(l.text, "R100.0");
        ASSERT_EQ(l.segmentCount(), 1);
        expectSegment(l, 0, 100, 0, 80, 0);
        expectPoint(l.direction, 1, 0); // -u made readable
        expectPoint(l.anchor, 77 - w, 0);
        ASSERT_EQ(l.arrowPointCount, 3);
        expectPoint(l.arrowPoints[0], 100, 0);
        expectPoint(l.arrowPoints[1], 86, 3.5);
    }
    {
        SCOPED_TRACE("case C: text outside");
        // The leader follows the radius whatever the text's y of 10 says: 20 outwards to 120, a
        // shoulder of 6 to 126, then the gap of 3 before the anchor at 129.
        const DimLayout l = layoutRadiusDimension({ Vec2(0, 0), Vec2(100, 0), Vec2(150, 10) }, 1);
        ASSERT_EQ(l.segmentCount(), 2);
        expectSegment(l, 0, 100, 0, 120, 0);
        expectSegment(l, 1, 120, 0, 126, 0);
        expectPoint(l.anchor, 129, 0);
        expectPoint(l.arrowPoints[1], 114, -3.5); // outside, pointing at the arc
    }
    {
        SCOPED_TRACE("case B: text at the centre");
        // With the text at the centre the leader still ends 20 inside the arc, and the shoulder of
        // 6 goes on in the same direction, from 80 to 74.
        const DimLayout l = layoutRadiusDimension({ Vec2(0, 0), Vec2(100, 0), Vec2(0, 0) }, 1);
        ASSERT_EQ(l.segmentCount(), 2);
        expectSegment(l, 0, 100, 0, 80, 0);
        expectSegment(l, 1, 80, 0, 74, 0); // shoulder towards the text
        expectPoint(l.arrowPoints[1], 86, 3.5);
    }
    {
        SCOPED_TRACE("radius 10 is never case A");
        const DimLayout l = layoutRadiusDimension({ Vec2(0, 0), Vec2(10, 0), Vec2(5, 0) }, 1);
        EXPECT_EQ(l.segmentCount(), 2);
    }
}

TEST(MsrDimLinear, LayoutWithTextInside)
{
    const DimLinearGeometry g { Vec2(0, 0), Vec2(100, 0), Vec2(1, 0, true), Vec2(50, 20) };
    const DimLayout l = layoutLinearDimension(g, 1);
    EXPECT_EQ(l.text, "100.0");
    const double w = dimTextWidth("100.0", 1);
    // What remains of the dimension line once the text and a gap of 3 on either side are taken
    // out; half of it goes to each end.
    const double R = 100 - (w + 6);
    ASSERT_EQ(l.segmentCount(), 4);
    // Extension lines start 8 away from the measured point and pass the dimension line at 20 by 6,
    // hence 8 to 26.
    expectSegment(l, 0, 0, 8, 0, 26);
    expectSegment(l, 1, 100, 8, 100, 26);
    expectSegment(l, 2, 0, 20, R / 2, 20);
    expectSegment(l, 3, 100 - R / 2, 20, 100, 20);
    EXPECT_TRUE(l.arrowsInside);
    expectPoint(l.arrowPoints[0], 0, 20);
    expectPoint(l.arrowPoints[1], 14, 16.5); // at D1 pointing along -d
    expectPoint(l.anchor, 50 - w / 2, 20);
    EXPECT_DOUBLE_EQ(dimLinearValue(g), 100.0);

    // The reversed measuring direction gives the same layout.
    const DimLayout r = layoutLinearDimension({ g.p1, g.p2, Vec2(-1, 0, true), g.textPos }, 1);
    for (int i = 0; i < l.segmentPointCount; ++i)
        expectPoint(r.segmentPoints[static_cast<size_t>(i)], l.segmentPoints[static_cast<size_t>(i)].x,
            l.segmentPoints[static_cast<size_t>(i)].y);
}

TEST(MsrDimLinear, ExtensionLinesNearTheMeasuredPoints)
{
    struct Row {
        double y;
        double from, to;
    };
    // The starting gap of 8 is dropped when the whole extension line would be shorter than it: at
    // y = 1 the line ends at 1 + 6 = 7, so it starts at 0. At y = 5 it ends at 11 and the gap
    // stays. Below the points the signs turn round.
    const Row rows[] = { { 5, 8, 11 }, { 1, 0, 7 }, { -1, 0, -7 }, { -20, -8, -26 } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.y);
        const DimLayout l = layoutLinearDimension({ Vec2(0, 0), Vec2(100, 0), Vec2(1, 0, true), Vec2(50, row.y) }, 1);
        expectSegment(l, 0, 0, row.from, 0, row.to);
        expectSegment(l, 1, 100, row.from, 100, row.to);
    }
}

TEST(MsrDimLinear, ShortDimensionsPutTextAndArrowsOutside)
{
    const double w = dimTextWidth("20.0", 1);
    // The text position at x = 5 lies before the middle of the 20 long line, so the text goes to
    // the near side. Each outside piece is two arrow lengths long, 28, and the text keeps a gap of
    // 3 from its end.
    const DimLayout before = layoutLinearDimension({ Vec2(0, 0), Vec2(20, 0), Vec2(1, 0, true), Vec2(5, 20) }, 1);
    EXPECT_FALSE(before.arrowsInside);
    ASSERT_EQ(before.segmentCount(), 5);
    expectSegment(before, 2, 0, 20, 20, 20);
    expectSegment(before, 3, -28, 20, 0, 20);
    expectSegment(before, 4, 20, 20, 48, 20);
    expectPoint(before.anchor, -28 - 3 - w, 20);
    // Past the middle, at x = 15, the text moves to the other side and starts at 20 + 28 + 3 = 51.
    const DimLayout after = layoutLinearDimension({ Vec2(0, 0), Vec2(20, 0), Vec2(1, 0, true), Vec2(15, 20) }, 1);
    expectPoint(after.anchor, 20 + 28 + 3, 20);
}

TEST(MsrDimAngle, RightAngleWithTextOnTheArc)
{
    const DimAngleGeometry g { Vec2(10, 0), Vec2(1, 0, true), 50, Vec2(0, 10), Vec2(0, 1, true), 50, Vec2(30, 30) };
    expectPoint(dimAngleVertex(g), 0, 0);
    const DimLayout l = layoutAngleDimension(g, 1);
    EXPECT_TRUE(l.hasArc);
    TQN_EXPECT_NEAR(l.sweep, std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(l.text, "90.0o");
    EXPECT_TRUE(l.arrowsInside);
    // The arc passes through the text position, so its radius is the distance from there to the
    // vertex. The arms cover 10 to 60 from the vertex and contain 42.43, so no extension lines are
    // needed.
    const double m = std::hypot(30.0, 30.0);
    TQN_EXPECT_NEAR(m, 42.43, 5e-3);
    expectPoint(l.arcStart, m, 0);
    EXPECT_EQ(l.segmentCount(), 0); // the arc crosses both arms
    // Centred on the middle of the arc, outside it.
    const double w = dimTextWidth(l.text, 1);
    // b is the unit bisector of the two arms. The text runs along the tangent (b.y, -b.x), so its
    // start lies half a width back from the middle, at a radius 8 larger than the arc's.
    const Vec2 b(std::sqrt(0.5), std::sqrt(0.5));
    const Vec2 mid(b.x * (m + 8), b.y * (m + 8));
    expectPoint(l.anchor, mid.x - b.y * w / 2, mid.y + b.x * w / 2);
    TQN_EXPECT_NEAR(dimAngleValue(g), 90.0, 1e-9);
}

TEST(MsrDimAngle, TextOnTheFarSideShowsTheLargerAngle)
{
    const DimAngleGeometry g { Vec2(10, 0), Vec2(1, 0, true), 50, Vec2(0, 10), Vec2(0, 1, true), 50, Vec2(-30, -30) };
    TQN_EXPECT_NEAR(dimAngleValue(g), 270.0, 1e-9);
    EXPECT_EQ(layoutAngleDimension(g, 1).text, "270.0o");
    // The arc of radius 42.4 crosses both arms (10 to 60 from the vertex).
    EXPECT_EQ(layoutAngleDimension(g, 1).segmentCount(), 0);
    // These arms end 15 from the vertex, short of the arc at 42.43. An extension line therefore
    // runs from 6 beyond the arc back to 15 + 8 = 23, leaving the usual gap before the arm.
    const DimAngleGeometry shortArms { Vec2(10, 0), Vec2(1, 0, true), 5, Vec2(0, 10), Vec2(0, 1, true), 5,
        Vec2(-30, -30) };
    const DimLayout l = layoutAngleDimension(shortArms, 1);
    ASSERT_EQ(l.segmentCount(), 2);
    expectSegment(l, 0, std::hypot(30.0, 30.0) + 6, 0, 23, 0);
}

TEST(MsrDimAngle, ParallelArmsGiveTheFoldedAngle)
{
    struct Row {
        const char* name;
        Vec2 dir2;
        double value;
    };
    // Opposite arms fold to 0 rather than 180 degrees. At 0.0005 radians the arms would meet about
    // 80 / 0.0005 = 160000 away, so the layout has no arc, yet the value keeps the small angle.
    const Row rows[] = { { "same direction", Vec2(1, 0, true), 0.0 }, { "opposite", Vec2(-1, 0, true), 0.0 },
        { "nearly parallel", Vec2(std::cos(0.0005), std::sin(0.0005), true), 0.0005 * 180 / std::numbers::pi } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const DimAngleGeometry g { Vec2(0, 0), Vec2(1, 0, true), 100, Vec2(0, 80), row.dir2, 100, Vec2(50, 40) };
        const DimLayout l = layoutAngleDimension(g, 1);
        EXPECT_FALSE(l.hasArc);
        TQN_EXPECT_NEAR(dimAngleValue(g), row.value, 1e-9);
        EXPECT_TRUE(l.arrowsInside);
        EXPECT_EQ(l.arrowPointCount, 6);
    }
    const DimAngleGeometry g { Vec2(0, 0), Vec2(1, 0, true), 100, Vec2(0, 80), Vec2(1, 0, true), 100, Vec2(50, 40) };
    EXPECT_EQ(layoutAngleDimension(g, 1).text, "0.0o");
}

TEST(MsrDimCommon, HitTestPrefersTheFirstOfEqualSegments)
{
    DimLayout l;
    // The point (5, 5) is 5 away from either segment, so the result depends on the order of
    // insertion alone.
    l.addSegment(Vec2(0, 0), Vec2(10, 0));
    l.addSegment(Vec2(0, 10), Vec2(10, 10));
    Vec2 nearest;
    double d = 0;
    ASSERT_TRUE(dimHitTest(l, Ulv::Trf3(), 1, Ulv::Vec3(5, 5, 0), nearest, d));
    EXPECT_DOUBLE_EQ(d, 5.0);
    expectPoint(nearest, 5, 0);
    DimLayout empty;
    EXPECT_FALSE(dimHitTest(empty, Ulv::Trf3(), 1, Ulv::Vec3(5, 5, 0), nearest, d));
}

TEST(MsrDimCommon, DrawingAndExtentFollowTheLayout)
{
    const DimAngleGeometry g { Vec2(10, 0), Vec2(1, 0, true), 50, Vec2(0, 10), Vec2(0, 1, true), 50, Vec2(30, 30) };
    const DimLayout l = layoutAngleDimension(g, 1);
    // The rows hold a factor and a shift: x becomes 2 * x + 100 and y becomes 2 * y + 50. The
    // scale of 2 passed beside the view has to agree with that factor.
    const Ulv::Trf3 view(2, 0, 0, 100, 0, 2, 0, 50, 0, 0, 1, 0); // 2 view units per mm
    Recorder rec;
    dimDraw(l, view, 2, rec);
    EXPECT_EQ(rec.triangles, 2);
    // Arc chords first, every chord within half a view unit of the arc.
    const double R = 2 * std::hypot(30.0, 30.0);
    // A chord that stays half a unit from a circle of radius R spans 2 * acos((R - 0.5) / R). With
    // R = 84.85 that is about 0.217, and a quarter turn holds 7.2 of them, rounded down to 7.
    const int chords = static_cast<int>(std::floor((std::numbers::pi / 2) / (2 * std::acos((R - 0.5) / R))));
    ASSERT_GT(static_cast<int>(rec.lines.size()), chords);
    TQN_EXPECT_NEAR(rec.lines.front().first.x, 100 + R, 1e-9);
    TQN_EXPECT_NEAR(rec.lines[static_cast<size_t>(chords - 1)].second.y, 50 + R, 1e-9);

    Ulv::Rect_Ax box;
    dimExtendBox(l, std::nullopt, view, 2, box);
    EXPECT_TRUE(box.valid);
    EXPECT_GE(box.maxCorner.x, 100 + R - 1e-9);
    EXPECT_LE(box.minCorner.x, 100 + 2 * 10.0);
    Ulv::Rect_Ax clipped;
    // The unclipped box reaches 100 + 84.85 in x, so the limit at 150 really cuts something off.
    dimExtendBox(l, Ulv::Rect_Ax(0, 0, -1, 150, 200, 1), view, 2, clipped);
    EXPECT_LE(clipped.maxCorner.x, 150.0);
    // Hit test on the arc: a point on it is at distance near 0.
    Vec2 nearest;
    double d = 0;
    ASSERT_TRUE(dimHitTest(l, view, 2, Ulv::Vec3(100 + R * std::cos(0.3), 50 + R * std::sin(0.3), 0), nearest, d));
    EXPECT_LT(d, 0.5);
    // The nearest point comes back in the dimension's own units, not in view units, so it is
    // compared with 42.43. Half a view unit is 0.25 there.
    TQN_EXPECT_NEAR(std::hypot(nearest.x, nearest.y), std::hypot(30.0, 30.0), 0.3);
}

namespace {

// A line from (0, 0) to (100, 0), then a quarter arc about (100, 50) to (150, 50).
Ulv::Contour lineAndArc()
{
    // The arc leaves (100, 0) in the direction in which the line arrives, so the two elements meet
    // in a common tangent.
    Ulv::Contour c;
    c.append(std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0)));
    c.append(std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(100, 0, 0), Ulv::Vec3(150, 50, 0), Vec2(100, 50), true));
    return c;
}

} // namespace

TEST(MsrDimValidity, PointsOnTheContour)
{
    const Ulv::Contour c = lineAndArc();
    struct Row {
        const char* name;
        Vec2 p;
        bool strict, accepting;
    };
    // The strict test accepts element ends within 1e-4, which an offset of 0.00005 satisfies.
    // Mid-points of lines and centres of arcs count when the last argument is true.
    const Row rows[] = { { "element end", Vec2(100, 0), true, true },
        { "within 1e-4", Vec2(150.00005, 50), true, true }, { "line mid-point", Vec2(50, 0), false, true },
        { "arc centre", Vec2(100, 50), false, true }, { "elsewhere", Vec2(10, 10), false, false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dimContourHasPoint(c, row.p, false), row.strict);
        EXPECT_EQ(dimContourHasPoint(c, row.p, true), row.accepting);
    }
    // The point at 45 degrees on the arc is 50 * sqrt(0.5) = 35.36 away from the centre in x and
    // in y.
    const double h = 50 * std::sqrt(0.5);
    EXPECT_TRUE(dimContourHasArcPoint(c, Vec2(100 + h, 50 - h)));
    EXPECT_FALSE(dimContourHasArcPoint(c, Vec2(100 + h + 0.01, 50 - h)));
    EXPECT_FALSE(dimContourHasArcPoint(c, Vec2(50, 0))); // on the line only
}

// The arm test accepted any arm on one side of an arc's tangent; it now needs
// the arm along the tangent, in the direction of travel.
TEST(MsrDimValidity, ArmsAlongLinesAndTangents)
{
    const Ulv::Contour c = lineAndArc();
    struct Row {
        const char* name;
        Vec2 a, b;
        bool valid;
    };
    // A line element has to be matched from end to end, in either direction, so half of it fails.
    // A tangent arm may have any length but must follow the arc's travel; 0.05 across 100 is still
    // near enough.
    const Row rows[] = { { "line element", Vec2(0, 0), Vec2(100, 0), true },
        { "line element reversed", Vec2(100, 0), Vec2(0, 0), true },
        { "part of the line", Vec2(0, 0), Vec2(50, 0), false },
        { "tangent at the arc's start", Vec2(100, 0), Vec2(200, 0), true },
        { "nearly tangent", Vec2(100, 0), Vec2(200, 0.05), true },
        { "across the tangent, inner side", Vec2(100, 0), Vec2(100, 50), false },
        { "across the tangent, outer side", Vec2(100, 0), Vec2(100, -50), false },
        { "tangent at the end", Vec2(150, 50), Vec2(150, 150), true },
        { "zero-length arm", Vec2(150, 50), Vec2(150, 50), false } };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(dimContourHasArm(c, row.a, row.b), row.valid);
    }
}

} // namespace msr_dim_geometry_test
} // namespace
