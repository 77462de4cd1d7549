/*
 * Checks the paths that leave a source line along its direction, turn by an arc of a given radius
 * and meet a target line or circle at a right angle, with a straight last piece of a given length.
 * The table test compares no coordinates; it checks the conditions each returned chain must meet
 * and how many chains there are. Two plain tests then fix the end at which a path starts and the
 * inputs that give no path.
 */
#include <cmath>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "sketch/Distance2D.h"
#include "sketch/FilletPerpendicular.h"

namespace {
namespace fillet_perpendicular_test {

using Tqn::CompositeCurve2D;
using Tqn::Point2D;
using Tqn::VariantCurve2D;
using TqnKernelTest::arcAt;

namespace {

// Serves for lengths and also for cross products of directions, where it is the sine of a small
// angle.
constexpr double kTol = 1e-7;

VariantCurve2D line(double x0, double y0, double x1, double y1)
{
    return VariantCurve2D::line({ x0, y0 }, { x1, y1 });
}

struct PerpRow {
    std::string name;
    VariantCurve2D source, target;
    double radius, length;
    // Number of paths expected; 0 means that there is none.
    size_t chains;
};
// GoogleTest finds this by argument lookup and prints the row's name in a failure instead of its
// bytes.
void PrintTo(const PerpRow& row, std::ostream* os)
{
    *os << row.name;
}

class PerpendicularFillet : public ::testing::TestWithParam<PerpRow> { };

// The unit direction in which a path arriving at p must run to stand perpendicular on the target.
Point2D targetNormal(const VariantCurve2D& target, Point2D p)
{
    // The sign is open: the caller takes the absolute cross product, so a path may arrive from
    // either side. For a circle the direction is the radius through p, so p must not be the
    // centre.
    if (target.isLine())
        return Tqn::perpendicular(target.direction());
    return Tqn::normalized(p - target.second);
}

TEST_P(PerpendicularFillet, ChainsAreSmoothAndStandPerpendicularOnTheTarget)
{
    const PerpRow& row = GetParam();
    const auto chains = Tqn::perpendicularFillet(row.source, row.target, row.radius, row.length);
    // With 0 chains expected, the loop below does not run and this count is the whole test.
    ASSERT_EQ(chains.size(), row.chains);
    for (const CompositeCurve2D& chain : chains) {
        ASSERT_FALSE(chain.isEmpty());
        EXPECT_TRUE(chain.isConnected());
        // Starts at an end of the source, runs along it, turns by the radius.
        const Point2D s = chain.curve(0).start;
        EXPECT_TRUE(Tqn::coincide(s, row.source.start) || Tqn::coincide(s, row.source.second));
        const VariantCurve2D* arc = nullptr;
        for (const VariantCurve2D& c : chain.curves())
            if (c.isArc())
                arc = &c;
        // Stops here if the chain has no arc, before the pointer is used.
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->radius(), row.radius, kTol);
        // Measured to the endless line: the turn may begin beyond the source's ends.
        EXPECT_LT(Tqn::pointLineDistance(arc->start, row.source), kTol);
        // The absolute value lets the path run against the source's direction, as it does when it
        // starts at the source's second point.
        EXPECT_LT(std::fabs(Tqn::cross(arc->startDirection(), row.source.direction())), kTol) << "tangent to source";
        // Here the sign counts: neighbouring pieces must run on in the same direction, so a path
        // that doubles back fails.
        for (size_t i = 1; i < chain.size(); ++i)
            EXPECT_POINT_NEAR(chain.curve(i - 1).tangentAtEnd(), chain.curve(i).tangentAtStart(), kTol);
        const VariantCurve2D& last = chain.curves().back();
        const Point2D end = last.endPoint();
        // A line target counts as endless, but on an arc target the path must end within the
        // sweep.
        const double gap
            = row.target.isLine() ? Tqn::pointLineDistance(end, row.target) : Tqn::pointArcDistance(end, row.target);
        EXPECT_LT(gap, Tqn::kPointTolerance);
        EXPECT_LT(std::fabs(Tqn::cross(last.tangentAtEnd(), targetNormal(row.target, end))), kTol)
            << "perpendicular on the target";
        // Without a length there is no straight last piece, and the arc itself may be what meets
        // the target.
        if (row.length > Tqn::kStationTolerance) {
            EXPECT_TRUE(last.isLine());
            EXPECT_NEAR(last.length(), row.length, kTol);
        }
    }
}

const Point2D kO { 0.0, 0.0 };

// The nearly parallel target rises 90 over 1800 and meets y = 0 only at x = -1000, far from the
// source. The line y = 0 passes the first circle at 30 from its centre, more than the radius 20,
// and gives one path. The line y = -20 cuts the circle of radius 50 on both sides, which gives
// two.
INSTANTIATE_TEST_SUITE_P(Fillet, PerpendicularFillet,
    ::testing::Values(PerpRow { "ParallelLinesHaveNoPath", line(0, 0, 100, 0), line(0, 50, 100, 50), 10.0, 5.0, 0 },
        PerpRow { "NearlyParallelLineTarget", line(0, 0, 100, 0), line(-1600, -30, 200, 60), 10.0, 20.0, 1 },
        PerpRow { "NearlyParallelLineTargetWithoutPerpendicularPiece", line(0, 0, 100, 0), line(-1600, -30, 200, 60),
            10.0, 0.0, 1 },
        PerpRow { "SlantedLineTarget", line(0, 0, 100, 0), line(120, -50, 180, 200), 10.0, 15.0, 1 },
        PerpRow { "CrossingNearTheSourceStartReversesTheSource", line(100, 0, 0, 0), line(-20, -50, -80, 200), 10.0,
            20.0, 1 },
        PerpRow { "SourcePassingBesideTheTargetCircle", line(-100, 0, -60, 0), arcAt({ 0, 30 }, 20.0, 0.0, Tqn::kTwoPi),
            10.0, 5.0, 1 },
        PerpRow { "SourceRunningThroughTheTargetCircle", line(-30, -20, -10, -20), arcAt(kO, 50.0, 0.0, Tqn::kTwoPi),
            10.0, 5.0, 2 }),
    TqnKernelTest::RowName {});

TEST(PerpendicularFillet, CrossingAtTheSourceStartStartsThePathAtTheSourceEnd)
{
    // The target passes through (0, 0), the source's own start. A path from there would have no
    // room to turn, so it comes from the other end.
    const auto chains = Tqn::perpendicularFilletToLine({ 0, 0 }, { 100, 0 }, line(-10, -50, 10, 50), 10.0, 5.0);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_POINT_NEAR(chains.front().curve(0).start, Point2D(100, 0), 0.0);
}

TEST(PerpendicularFillet, DegenerateInputGivesNoPath)
{
    // A source without length, a radius of 0 and a coordinate that is not a number each end in an
    // empty result.
    EXPECT_TRUE(Tqn::perpendicularFillet(line(0, 0, 0, 0), line(10, -5, 10, 5), 5.0, 1.0).empty());
    EXPECT_TRUE(Tqn::perpendicularFillet(line(0, 0, 10, 0), line(20, -5, 20, 5), 0.0, 1.0).empty());
    EXPECT_TRUE(Tqn::perpendicularFillet(line(0, 0, 10, 0), line(20, -5, 20, NAN), 5.0, 1.0).empty());
}

} // namespace

} // namespace fillet_perpendicular_test
} // namespace
