// Kerfs of saws, mills and no tool along lines and arcs: the numbers of the overcut, width
// and caps, the degenerate cases, tools made in code that a file could not hold, and mill
// slots against Clipper's offset of the tool path.

#include <clipper.hpp>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "workshop/nesting/model/NestingCut.h"

namespace {
namespace kerf_test {

using namespace Tqn;

// Used for a blade thickness and for a line's end point: makeCut has to answer such input with no
// outline, so that no NaN reaches a box or a path.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Runs along +x, so its right side is negative y: the kerfs made from it reach down from y = 0, to
// -4 for a 4 mm blade and to -10 for a mill of radius 5.
const VariantCurve2D kLine100 = VariantCurve2D::line({ 0, 0 }, { 100, 0 });

// One call of makeCut and the cut expected from it. For a saw the thickness of the piece and the
// tool's depth add up to how far the blade sinks, 20 + 5 = 25 in the first row; a sum of zero or
// less sinks nothing and gives no caps.
struct KerfRow {
    const char* name;
    VariantCurve2D line;
    CuttingTool tool;
    double thickness;
    NestingCut::Outline outline;
    // A mill closes an end with one curve, a sinking saw with three, and a blade that does not
    // sink leaves the end open with none.
    int startCaps;
    int endCaps;
    BoundingBox2D box; // checked when the outline is not None
};

class KerfGeometry : public ::testing::TestWithParam<KerfRow> { };

// Held to 1e-9, far tighter than the 0.01 allowed for the boxes, because neighbouring curves of
// one outline must share their end points.
void expectMeets(Point2D a, Point2D b, const std::string& where)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << where;
    EXPECT_NEAR(a.y, b.y, 1e-9) << where;
}

TEST_P(KerfGeometry, OutlineBoxAndCaps)
{
    const KerfRow& row = GetParam();
    const NestingCut cut = makeCut(row.line, row.tool, row.thickness);
    // Stops the row on a mismatch, since the kind of outline decides which of the checks below
    // have a meaning.
    ASSERT_EQ(cut.outline, row.outline);
    EXPECT_EQ(cut.startCapCount, row.startCaps);
    EXPECT_EQ(cut.endCapCount, row.endCaps);
    const BoundingBox2D box = cut.boundingBox();
    // A cut without an outline must also give an empty box and an empty path, so that it adds
    // nothing to whatever gathers them. The row's own box is not read here.
    if (row.outline == NestingCut::Outline::None) {
        EXPECT_TRUE(box.isEmpty());
        EXPECT_TRUE(cut.outlinePath().isEmpty());
        return;
    }
    EXPECT_NEAR(box.xmin, row.box.xmin, 0.01);
    EXPECT_NEAR(box.ymin, row.box.ymin, 0.01);
    EXPECT_NEAR(box.xmax, row.box.xmax, 0.01);
    EXPECT_NEAR(box.ymax, row.box.ymax, 0.01);
    // A plain line has a box but no far side or caps to follow.
    if (row.outline != NestingCut::Outline::Kerf)
        return;
    // The outline is one closed loop: line, start caps, far side, end caps.
    Point2D pen = cut.line.endPoint();
    // The pen starts at the end of the cut line, so the start caps sit there and lead to the start
    // of the far side. The far side therefore runs against the line, and the end caps lead from
    // its end back to the line's start.
    for (const VariantCurve2D& c : cut.startCaps()) {
        expectMeets(c.start, pen, "start cap");
        pen = c.endPoint();
    }
    // Without caps nothing bridges the width of the kerf: the pen is still on the line, 4 mm from
    // the far side of a 4 mm blade, so the curves cannot meet.
    if (!cut.startCaps().empty())
        expectMeets(cut.farSide.start, pen, "far side start");
    pen = cut.farSide.endPoint();
    for (const VariantCurve2D& c : cut.endCaps()) {
        expectMeets(c.start, pen, "end cap");
        pen = c.endPoint();
    }
    if (!cut.endCaps().empty())
        expectMeets(cut.line.start, pen, "back at the line");
    // The bounds come from the painted path, which is built apart from the curves followed above;
    // a value that is not finite in it would show here.
    const QRectF bounds = cut.outlinePath().boundingRect();
    EXPECT_TRUE(std::isfinite(bounds.width()) && std::isfinite(bounds.height()));
}

// Blade 4 mm, radius 200, 5 mm below a 20 mm piece: sunk by 25, the blade reaches
// sqrt(375 * 25) = 96.82 beyond each end.
constexpr double kOvercut = 96.824583655185421;

// Rows follow a few sums. A blade of radius 10 sunk by 25 is past its centre, so the overcut stops
// at 10. A tilt of 0.5 widens 4 mm to 4 / cos(0.5) = 4.56. On the outside arc of radius 50 the
// blade's outer edge is at 54 and reaches 10 beyond the end, so its corner is sqrt(54 * 54 + 10 *
// 10) = 54.918 from the centre. With a tool, lines of length 0.0005 and 0.001 give no outline;
// without one, even a single point remains a line.
INSTANTIATE_TEST_SUITE_P(Rows, KerfGeometry,
    ::testing::Values(KerfRow { "sawOvercutOfAShallowCut", kLine100, CuttingTool::saw(4, 200, 0, 5), 20,
                          NestingCut::Outline::Kerf, 3, 3, { -kOvercut, -4, 100 + kOvercut, 0 } },
        KerfRow { "sawOvercutLimitedByBladeRadius", kLine100, CuttingTool::saw(4, 10, 0, 5), 20,
            NestingCut::Outline::Kerf, 3, 3, { -10, -4, 110, 0 } },
        KerfRow { "sawTiltWidensTheKerf", kLine100, CuttingTool::saw(4, 10, 0.5, 5), 20, NestingCut::Outline::Kerf, 3,
            3, { -10, -4 / std::cos(0.5), 110, 0 } },
        KerfRow { "sawWithoutDepthHasNoCaps", kLine100, CuttingTool::saw(4, 200, 0, 0), 0, NestingCut::Outline::Kerf, 0,
            0, { 0, -4, 100, 0 } },
        KerfRow { "sawNegativeDepthSinksNothing", kLine100, CuttingTool::saw(4, 200, 0, 1), -30,
            NestingCut::Outline::Kerf, 0, 0, { 0, -4, 100, 0 } },
        KerfRow { "millSlotIsAStadium", kLine100, CuttingTool::mill(5), 0, NestingCut::Outline::Kerf, 1, 1,
            { -5, -10, 105, 0 } },
        KerfRow {
            "noToolIsTheLine", kLine100, CuttingTool::none(), 0, NestingCut::Outline::Line, 0, 0, { 0, 0, 100, 0 } },
        KerfRow { "degenerateLineWithSaw", VariantCurve2D::line({ 3, 3 }, { 3.0005, 3 }),
            CuttingTool::saw(4, 200, 0, 5), 20, NestingCut::Outline::None, 0, 0, {} },
        KerfRow { "degenerateLineWithMill", VariantCurve2D::line({ 3, 3 }, { 3, 3.001 }), CuttingTool::mill(5), 0,
            NestingCut::Outline::None, 0, 0, {} },
        KerfRow { "degenerateLineWithoutTool", VariantCurve2D::line({ 3, 3 }, { 3, 3 }), CuttingTool::none(), 0,
            NestingCut::Outline::Line, 0, 0, { 3, 3, 3, 3 } },
        // Tool circle: a clockwise arc of radius 7 (between r and 2r) about (0, 0).
        KerfRow { "millOnArcBetweenRAnd2R", VariantCurve2D::arc({ 0, 7 }, { 0, 0 }, -kHalfPi), CuttingTool::mill(5), 0,
            NestingCut::Outline::Kerf, 1, 1, { -5, -5, 7, 7 } },
        KerfRow { "millOnArcSmallerThanTheTool", VariantCurve2D::arc({ 0, 4.99 }, { 0, 0 }, -kHalfPi),
            CuttingTool::mill(5), 0, NestingCut::Outline::None, 0, 0, {} },
        KerfRow { "millOnCounterClockwiseArc", VariantCurve2D::arc({ 10, 0 }, { 0, 0 }, kHalfPi), CuttingTool::mill(2),
            0, NestingCut::Outline::Kerf, 1, 1, { -2, -2, 14, 14 } },
        KerfRow { "sawOnOutsideArc", VariantCurve2D::arc({ 50, 0 }, { 0, 0 }, kHalfPi), CuttingTool::saw(4, 10, 0, 0),
            10, NestingCut::Outline::Kerf, 3, 3, { -10, -10, 54.918121, 54.918121 } },
        KerfRow { "sawInsideArcTooSmallForTheOvercut", VariantCurve2D::arc({ 5, 0 }, { 0, 0 }, -kHalfPi),
            CuttingTool::saw(4, 200, 0, 5), 20, NestingCut::Outline::None, 0, 0, {} },
        // Tools made in code that no file could hold.
        KerfRow { "sawTiltedToNinetyDegrees", kLine100, CuttingTool::saw(4, 200, 1.5707963, 5), 20,
            NestingCut::Outline::None, 0, 0, {} },
        KerfRow { "sawWithNaNThickness", kLine100, CuttingTool::saw(kNaN, 200, 0, 5), 20, NestingCut::Outline::None, 0,
            0, {} },
        KerfRow { "millWithInfiniteRadius", kLine100, CuttingTool::mill(std::numeric_limits<double>::infinity()), 0,
            NestingCut::Outline::None, 0, 0, {} },
        KerfRow { "lineWithNaNEnd", VariantCurve2D::line({ 0, 0 }, { kNaN, 0 }), CuttingTool::mill(5), 0,
            NestingCut::Outline::None, 0, 0, {} }),
    [](const auto& row) { return std::string(row.param.name); });

// The tilt widens the kerf on its far side but leaves the centre line where it was, so with a tilt
// the centre line is not the middle of the kerf: it lies at -2, while half of the widened kerf
// would be -2.42.
TEST(Kerf, SawCentreLineStaysHalfABladeFromTheLineWhateverTheTilt)
{
    const NestingCut cut = makeCut(kLine100, CuttingTool::saw(4, 200, 0.6, 5), 20);
    EXPECT_NEAR(cut.centreLine.start.y, -2.0, 1e-12);
    EXPECT_NEAR(cut.farSide.start.y, -4.0 / std::cos(0.6), 1e-12);
    // The first start cap leaves the line's end and carries on along it by the overcut, which is
    // the same 96.82 as for an upright blade.
    EXPECT_NEAR(cut.caps[0].second.x, 100 + kOvercut, 1e-9);
}

// The arc of radius 7 turns clockwise, so the mill works on its inner side with its centre at
// radius 7 - 5 = 2. The far side would be at radius 7 - 10 = -3, which no arc can have, so it
// shrinks to the point where the two end circles cross.
TEST(Kerf, MillOnArcBetweenRAnd2RHasAZeroLengthFarSide)
{
    const NestingCut cut = makeCut(VariantCurve2D::arc({ 0, 7 }, { 0, 0 }, -kHalfPi), CuttingTool::mill(5), 0);
    ASSERT_EQ(cut.outline, NestingCut::Outline::Kerf);
    EXPECT_NEAR(cut.farSide.length(), 0.0, 1e-12);
    // Both tool circles pass through the far side's point.
    EXPECT_NEAR(distance(cut.farSide.start, cut.centreLine.start), 5.0, 1e-9);
    // The tool's centre goes from (0, 2) to (2, 0). A point at equal distance from both lies on
    // the diagonal x = y, and a distance of 5 puts it at 1 - 3.39 or 1 + 3.39.
    EXPECT_NEAR(distance(cut.farSide.start, cut.centreLine.endPoint()), 5.0, 1e-9);
}

TEST(Kerf, TransformedCutMapsEveryCurve)
{
    const NestingCut cut = makeCut(kLine100, CuttingTool::saw(4, 200, 0, 5), 20);
    const Transformation2D t = rotationAbout(0.3, { 5, 7 });
    const NestingCut moved = cut.transformed(t);
    // Built from the moved curves, not by turning the old box, because the box around a turned box
    // is larger than the one around the turned curves. The saw's three start caps and three end
    // caps make up the six entries.
    const BoundingBox2D expected = [&] {
        BoundingBox2D b = moved.line.boundingBox();
        b.extend(moved.farSide.boundingBox());
        for (size_t i = 0; i < 6; ++i)
            b.extend(moved.caps[i].boundingBox());
        return b;
    }();
    EXPECT_NEAR(moved.boundingBox().xmax, expected.xmax, 1e-9);
    // The box above is taken from the moved curves themselves, so this line is the one that ties a
    // moved curve to its original.
    expectMeets(moved.caps[2].endPoint(), t.apply(cut.caps[2].endPoint()), "mapped cap");
}

// ---- mill slots against Clipper

constexpr double kScale = 1e4;

// Clipper works on integers. With a scale of 1e4 a coordinate of 12.34567 becomes 123457, which
// keeps steps of 0.0001, and the tests' range of 200 becomes 2,000,000, far from any overflow.
ClipperLib::Path toClipper(const QPolygonF& polygon)
{
    ClipperLib::Path path;
    for (const QPointF& p : polygon)
        path.push_back({ static_cast<ClipperLib::cInt>(std::llround(p.x() * kScale)),
            static_cast<ClipperLib::cInt>(std::llround(p.y() * kScale)) });
    return path;
}

// Slots of neighbouring segments overlap at their shared corner, so adding their areas would count
// that part twice; the union counts it once.
double unionArea(const ClipperLib::Paths& paths)
{
    ClipperLib::Clipper clipper;
    clipper.AddPaths(paths, ClipperLib::ptSubject, true);
    ClipperLib::Paths out;
    // The non-zero rule keeps ground covered by several slots that wind the same way, where an
    // even-odd rule would cut it out as a hole.
    clipper.Execute(ClipperLib::ctUnion, out, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    double area = 0.0;
    // Clipper gives holes the opposite winding and so a negative area: a ring of slots around an
    // empty middle sums to the ring alone.
    for (const ClipperLib::Path& p : out)
        area += ClipperLib::Area(p);
    // Both axes were scaled, so the area carries the square of the scale, 1e8 for one square unit.
    return area / (kScale * kScale);
}

// Compares the outline built from curves with an independent construction: the tool's path, moved
// to the right of the line and thickened by the radius.
TEST(Kerf, MillSlotsOfRandomPolylinesMatchClippersOffsetOfTheToolPath)
{
    // The fixed seed repeats the same polylines, so a failing round can be run again.
    std::mt19937 rng(95);
    std::uniform_real_distribution<double> coordinate(-200.0, 200.0);
    std::uniform_real_distribution<double> toolRadius(0.5, 12.0);
    for (int round = 0; round < 40; ++round) {
        const double r = toolRadius(rng);
        std::vector<Point2D> points;
        // Gives 2 to 6 points, hence 1 to 5 segments; round 7, for example, has 4 points.
        const int count = 2 + round % 5;
        for (int i = 0; i < count; ++i)
            points.push_back({ coordinate(rng), coordinate(rng) });
        ClipperLib::Paths ours;
        ClipperLib::Paths theirs;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const VariantCurve2D line = VariantCurve2D::line(points[i], points[i + 1]);
            const NestingCut cut = makeCut(line, CuttingTool::mill(r), 0);
            ASSERT_EQ(cut.outline, NestingCut::Outline::Kerf);
            for (const QPolygonF& polygon : cut.outlinePath().toSubpathPolygons())
                ours.push_back(toClipper(polygon));
            // The tool's centre runs r to the right of the line.
            const Point2D u = line.direction();
            // The direction turned clockwise by a right angle and stretched to r: (1, 0) becomes
            // (0, -r), so the slot touches the line and reaches 2r away from it.
            const Point2D side { u.y * r, -u.x * r };
            // The arc tolerance is in scaled units, 0.002 * 1e4 = 20. The miter limit has no
            // effect on the round joins used here.
            ClipperLib::ClipperOffset offset(2.0, 0.002 * kScale);
            offset.AddPath(toClipper(QPolygonF({ QPointF(points[i].x + side.x, points[i].y + side.y),
                               QPointF(points[i + 1].x + side.x, points[i + 1].y + side.y) })),
                ClipperLib::jtRound, ClipperLib::etOpenRound);
            ClipperLib::Paths slot;
            offset.Execute(slot, r * kScale);
            theirs.insert(theirs.end(), slot.begin(), slot.end());
        }
        const double a = unionArea(ours);
        const double b = unionArea(theirs);
        ASSERT_GT(b, 0.0);
        // A ratio, because the areas vary widely with radius and length. Both sides draw round
        // ends as polygons with their own number of corners, so they agree to a tenth of a percent
        // and not exactly.
        EXPECT_NEAR(a / b, 1.0, 1e-3) << "round " << round << " r " << r;
    }
}

} // namespace kerf_test
} // namespace
