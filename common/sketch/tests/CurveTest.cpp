/*
 * Pins down a curve type that holds either a line or an arc in the same three values. The second
 * point is the end of a line but the centre of an arc, and the sweep gives an arc's angle,
 * positive when counter-clockwise, or marks a line. Stations, lengths and angles are measured from
 * the start in the running direction, so a clockwise arc also has positive lengths. Most tables
 * cover both directions, since sign errors show up only in one of them.
 */
#include <cmath>
#include <numbers>

#include "KernelTestSupport.h"
#include "sketch/VariantCurve2D.h"

namespace {
namespace curve_test {

using namespace Tqn;
using TqnKernelTest::arcAt;
using TqnKernelTest::RowName;

namespace {

// For results that pass through trigonometry or a square root. Values that must be carried over
// unchanged are compared with a tolerance of 0.0 instead.
constexpr double kEps = 1e-12;

// Each row has its own tolerance, because full circles must be exact while the nearly full ones
// are given by rounded angles.
struct MakeArcRow {
    std::string name;
    Point2D centre, start, end;
    bool clockwise;
    double sweep, tol;
};
class MakeArc : public ::testing::TestWithParam<MakeArcRow> { };
TEST_P(MakeArc, Sweep)
{
    const MakeArcRow& r = GetParam();
    const VariantCurve2D a = makeArc(r.centre, r.start, r.end, r.clockwise);
    EXPECT_TRUE(a.isArc());
    EXPECT_POINT_NEAR(a.start, r.start, 0.0);
    EXPECT_POINT_NEAR(a.second, r.centre, 0.0);
    EXPECT_NEAR(a.sweep, r.sweep, r.tol);
}
// Ends closer than a limit between 0.0009 and 0.0011 count as one point and give a full circle in
// either direction. Beyond it the angle decides: 0.0011 at radius 10 is 0.00011 rad, and as the
// end lies just clockwise of the start, the sweep is almost a full turn counter-clockwise but only
// -0.00011 clockwise. Only the direction of the end point counts, so (0, 7) gives the same quarter
// as (0, 1).
INSTANTIATE_TEST_SUITE_P(Rows, MakeArc,
    ::testing::Values(MakeArcRow { "QuarterCounterClockwise", { 0, 0 }, { 1, 0 }, { 0, 1 }, false, kHalfPi, kEps },
        MakeArcRow { "QuarterClockwiseGoesTheLongWay", { 0, 0 }, { 1, 0 }, { 0, 1 }, true, -3 * kHalfPi, kEps },
        MakeArcRow { "EndDistanceIgnored", { 0, 0 }, { 1, 0 }, { 0, 7 }, false, kHalfPi, kEps },
        MakeArcRow { "Ends0009ApartFullCircle", { 0, 0 }, { 10, 0 }, { 10, 0.0009 }, false, kTwoPi, 0.0 },
        MakeArcRow { "Ends0009ApartFullCircleClockwise", { 0, 0 }, { 10, 0 }, { 10, 0.0009 }, true, -kTwoPi, 0.0 },
        MakeArcRow { "Ends0011ApartNearlyFull", { 0, 0 }, { 10, 0 }, { 10, -0.0011 }, false, kTwoPi - 0.00011, 1e-7 },
        MakeArcRow { "Ends0011ApartClockwiseNearlyZero", { 0, 0 }, { 10, 0 }, { 10, -0.0011 }, true, -0.00011, 1e-7 },
        MakeArcRow { "VerticalStartRadius", { 2, 3 }, { 2, 5 }, { 0, 3 }, false, kHalfPi, kEps }),
    RowName());

struct EndRow {
    std::string name;
    VariantCurve2D curve;
    Point2D end;
};
class EndPoint : public ::testing::TestWithParam<EndRow> { };
TEST_P(EndPoint, Value)
{
    EXPECT_POINT_NEAR(GetParam().curve.endPoint(), GetParam().end, kEps);
}
// An arc stores no end point, so it is worked out by turning the start about the centre. A quarter
// from (1, 0) ends at (0, 1) or, clockwise, at (0, -1), and a full circle returns to its start.
INSTANTIATE_TEST_SUITE_P(Rows, EndPoint,
    ::testing::Values(EndRow { "QuarterCounterClockwise", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kHalfPi), { 0, 1 } },
        EndRow { "QuarterClockwise", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -kHalfPi), { 0, -1 } },
        EndRow { "Line", VariantCurve2D::line({ 1, 2 }, { 3, 4 }), { 3, 4 } },
        EndRow { "FullCircle", VariantCurve2D::arc({ 3, 0 }, { 1, 0 }, kTwoPi), { 3, 0 } }),
    RowName());

TEST(VariantCurve2D, LineSentinelEvenWithCoincidentPoints)
{
    // The sweep alone decides the kind, whatever the points are. The marker 8.0 lies beyond a full
    // turn of about 6.283, so no arc within one turn can be taken for a line. NaN and 7.9 do not
    // match it and count as arcs.
    EXPECT_TRUE(VariantCurve2D({ 1, 1 }, { 1, 1 }, 8.0).isLine());
    EXPECT_TRUE(VariantCurve2D({ 1, 1 }, { 1, 1 }, std::nan("")).isArc());
    EXPECT_TRUE(VariantCurve2D({ 1, 1 }, { 0, 0 }, 7.9).isArc());
}

TEST(VariantCurve2D, PointsAndDirectionsAlongAnArc)
{
    // With radius 2 the half circle is 2 * pi long, so a length of pi covers a quarter. A length
    // of 3 * pi goes a quarter past the end and reaches (0, -2).
    const VariantCurve2D ccw = VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, std::numbers::pi);
    const VariantCurve2D cw = VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, -std::numbers::pi);
    EXPECT_POINT_NEAR(ccw.pointAtLength(std::numbers::pi), Point2D(0, 2), kEps);
    EXPECT_POINT_NEAR(cw.pointAtLength(std::numbers::pi), Point2D(0, -2), kEps);
    EXPECT_POINT_NEAR(ccw.pointAtLength(3 * std::numbers::pi), Point2D(0, -2), kEps); // not clamped
    EXPECT_POINT_NEAR(ccw.startDirection(), Point2D(0, 1), kEps);
    EXPECT_POINT_NEAR(cw.startDirection(), Point2D(0, -1), kEps);
    EXPECT_POINT_NEAR(ccw.endDirection(), Point2D(0, -1), kEps);
    EXPECT_POINT_NEAR(cw.endDirection(), Point2D(0, 1), kEps);
    // The two arcs are at opposite points here, one at the top and one at the bottom, yet both
    // move to the left.
    EXPECT_POINT_NEAR(ccw.directionAt(std::numbers::pi), Point2D(-1, 0), kEps);
    EXPECT_POINT_NEAR(cw.directionAt(std::numbers::pi), Point2D(-1, 0), kEps);
    EXPECT_NEAR(ccw.length(), 2 * std::numbers::pi, kEps);
    EXPECT_NEAR(cw.length(), 2 * std::numbers::pi, kEps);
}

TEST(VariantCurve2D, TinyRadiusHasNoTangent)
{
    // At a radius of 0.0009 the direction is the zero vector instead of a unit tangent, so callers
    // cannot assume that a direction has length 1.
    const VariantCurve2D a = VariantCurve2D::arc({ 0.0009, 0 }, { 0, 0 }, 1.0);
    EXPECT_POINT_NEAR(a.startDirection(), Point2D(0, 0), 0.0);
    EXPECT_POINT_NEAR(a.endDirection(), Point2D(0, 0), 0.0);
    EXPECT_POINT_NEAR(a.directionAt(0.0001), Point2D(0, 0), 0.0);
}

TEST(VariantCurve2D, LineBasics)
{
    const VariantCurve2D l = VariantCurve2D::line({ 1, 1 }, { 4, 5 });
    EXPECT_NEAR(l.length(), 5.0, kEps);
    EXPECT_POINT_NEAR(l.direction(), Point2D(0.6, 0.8), kEps);
    // The distance is not limited to the segment. From (1, 1) along (0.6, 0.8), 10 units lead to
    // (7, 9), past the end, and -5 units lead to (-2, -3), before the start.
    EXPECT_POINT_NEAR(pointAlongSegment(l, 10), Point2D(7, 9), kEps);
    EXPECT_POINT_NEAR(pointAlongSegment(l, -5), Point2D(-2, -3), kEps);
    // A line without length has no direction, and dividing by its length would give NaN. It
    // returns the zero vector instead.
    EXPECT_POINT_NEAR(VariantCurve2D::line({ 1, 1 }, { 1, 1 }).direction(), Point2D(0, 0), 0.0);
}

struct BoxRow {
    std::string name;
    VariantCurve2D curve;
    BoundingBox2D box;
};
class CurveBox : public ::testing::TestWithParam<BoxRow> { };
TEST_P(CurveBox, MatchesDenseSampling)
{
    const BoxRow& r = GetParam();
    const BoundingBox2D b = r.curve.boundingBox();
    EXPECT_NEAR(b.xmin, r.box.xmin, 1e-12);
    EXPECT_NEAR(b.ymin, r.box.ymin, 1e-12);
    EXPECT_NEAR(b.xmax, r.box.xmax, 1e-12);
    EXPECT_NEAR(b.ymax, r.box.ymax, 1e-12);
    // Oracle: every sampled point lies inside, and the extremes are reached.
    BoundingBox2D sampled;
    // A full circle is sampled about every 0.00031 rad, so at radius 2 the samples can miss an
    // extreme by roughly 2.5e-8. That is why reaching the extremes is checked to 1e-6, while
    // containment is checked to 1e-12.
    const int n = 20000;
    for (int k = 0; k <= n; ++k)
        sampled.extend(r.curve.isLine() ? pointAlongSegment(r.curve, r.curve.length() * k / n)
                                        : r.curve.pointAtLength(r.curve.length() * k / n));
    EXPECT_LE(b.xmin, sampled.xmin + 1e-12);
    EXPECT_GE(b.xmax, sampled.xmax - 1e-12);
    EXPECT_NEAR(b.xmin, sampled.xmin, 1e-6);
    EXPECT_NEAR(b.ymax, sampled.ymax, 1e-6);
    EXPECT_NEAR(b.ymin, sampled.ymin, 1e-6);
    EXPECT_NEAR(b.xmax, sampled.xmax, 1e-6);
}
// An arc's box needs more than its two ends: each axis direction it sweeps across adds an extreme.
// The arc from 0.5 to -0.5 rad crosses angle 0, so its xmax is 1, although both ends lie at
// cos(0.5), about 0.88.
INSTANTIATE_TEST_SUITE_P(Rows, CurveBox,
    ::testing::Values(
        BoxRow { "QuarterCounterClockwise", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kHalfPi), { 0, 0, 1, 1 } },
        BoxRow { "QuarterClockwiseSameBox", VariantCurve2D::arc({ 0, 1 }, { 0, 0 }, -kHalfPi), { 0, 0, 1, 1 } },
        BoxRow { "FullCircle", VariantCurve2D::arc({ 3, 2 }, { 1, 2 }, kTwoPi), { -1, 0, 3, 4 } },
        BoxRow { "FullCircleClockwise", VariantCurve2D::arc({ 3, 2 }, { 1, 2 }, -kTwoPi), { -1, 0, 3, 4 } },
        BoxRow { "HalfThroughTop", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, std::numbers::pi), { -1, 0, 1, 1 } },
        BoxRow { "ThreeQuartersFromTop", arcAt({ 0, 0 }, 2, kHalfPi, 3 * kHalfPi), { -2, -2, 2, 2 } },
        BoxRow {
            "ClockwiseAcrossZero", arcAt({ 0, 0 }, 1, 0.5, -1.0), { std::cos(0.5), -std::sin(0.5), 1, std::sin(0.5) } },
        BoxRow { "Line", VariantCurve2D::line({ 3, -1 }, { -2, 4 }), { -2, -1, 3, 4 } }),
    RowName());

struct AngleOfRow {
    std::string name;
    VariantCurve2D arc;
    Point2D p;
    double angle;
};
class AngleOf : public ::testing::TestWithParam<AngleOfRow> { };
// The angle is measured from the arc's start in its own direction and lies in [0, 2 * pi), so the
// start itself gives 0 and never a full turn.
TEST_P(AngleOf, InRunningDirection)
{
    const double a = GetParam().arc.angleOf(GetParam().p);
    EXPECT_NEAR(a, GetParam().angle, 1e-12);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, kTwoPi);
}
// For the clockwise arc, (0, 1) lies a quarter behind the start and is therefore three quarters
// ahead. The point may lie at any distance from the centre, since only its direction is used.
INSTANTIATE_TEST_SUITE_P(Rows, AngleOf,
    ::testing::Values(AngleOfRow { "StartIsZero", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kHalfPi), { 1, 0 }, 0.0 },
        AngleOfRow { "EndOfQuarter", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kHalfPi), { 0, 1 }, kHalfPi },
        AngleOfRow { "EndOfClockwiseQuarter", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -kHalfPi), { 0, -1 }, kHalfPi },
        AngleOfRow { "BehindClockwise", VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -kHalfPi), { 0, 1 }, 3 * kHalfPi },
        AngleOfRow { "DistanceIgnored", VariantCurve2D::arc({ 0, 2 }, { 0, 0 }, 1.0), { -5, 0 }, kHalfPi }),
    RowName());

TEST(VariantCurve2D, MirrorTurnsTheSweep)
{
    // This maps (x, y) to (x, -y). A mirror reverses the sense of turning, so the sweep must
    // change sign or the end point would land on the wrong side. A rotation keeps the sign.
    const Transformation2D mirrorX { 1, 0, 0, 0, -1, 0 };
    const VariantCurve2D a = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, 1.2);
    const VariantCurve2D m = a.transformed(mirrorX);
    EXPECT_NEAR(m.sweep, -1.2, 0.0);
    EXPECT_NEAR(a.transformedArc(rotationAbout(1, { 2, 2 })).sweep, 1.2, 0.0);
    EXPECT_POINT_NEAR(m.endPoint(), mirrorX.apply(a.endPoint()), kEps);
    const VariantCurve2D cw = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -1.2);
    EXPECT_NEAR(cw.transformed(mirrorX).sweep, 1.2, 0.0);
    const auto seg = transformedSegment(VariantCurve2D::line({ 1, 2 }, { 3, 4 }), mirrorX);
    EXPECT_POINT_NEAR(seg.second, Point2D(3, -4), 0.0);
    // A line's sweep is its marker, so a mirror must not negate it, or the line would turn into an
    // arc.
    EXPECT_TRUE(VariantCurve2D::line({ 1, 2 }, { 3, 4 }).transformed(mirrorX).isLine());
}

TEST(VariantCurve2D, ReversedRunsBack)
{
    const VariantCurve2D a = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kHalfPi);
    // Reversing an arc moves the start to the computed end and negates the sweep, with the centre
    // unchanged. A line swaps its two points and keeps its marker.
    const VariantCurve2D r = a.reversed();
    EXPECT_POINT_NEAR(r.start, Point2D(0, 1), kEps);
    EXPECT_NEAR(r.sweep, -kHalfPi, 0.0);
    EXPECT_POINT_NEAR(r.endPoint(), a.start, kEps);
    EXPECT_NEAR(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, -1.0).reversed().sweep, 1.0, 0.0);
    const VariantCurve2D l = VariantCurve2D::line({ 1, 2 }, { 3, 4 }).reversed();
    EXPECT_POINT_NEAR(l.start, Point2D(3, 4), 0.0);
    EXPECT_TRUE(l.isLine());
}

struct OffsetRow {
    std::string name;
    double sweep, distance;
    bool present;
    double radius;
};
class ArcOffset : public ::testing::TestWithParam<OffsetRow> { };
TEST_P(ArcOffset, Radius)
{
    const OffsetRow& r = GetParam();
    const auto o = VariantCurve2D::arc({ 5, 0 }, { 0, 0 }, r.sweep).offset(r.distance);
    // A missing result is a valid outcome, so presence is compared first. In rows without a result
    // the radius is not read.
    ASSERT_EQ(o.has_value(), r.present);
    if (o) {
        EXPECT_NEAR(o->radius(), r.radius, 1e-12);
        EXPECT_NEAR(o->sweep, r.sweep, 0.0);
    }
}
// A positive distance moves to the left of the running direction. That is towards the centre for a
// counter-clockwise arc, 5 - 4.9 = 0.1, and away from it for a clockwise one, 5 + 1 = 6. At or
// past the centre no arc is left, so no value is returned rather than a radius of zero or less.
INSTANTIATE_TEST_SUITE_P(Rows, ArcOffset,
    ::testing::Values(OffsetRow { "CollapsesAtRadius", 1.0, 5.0, false, 0 },
        OffsetRow { "Shrinks", 1.0, 4.9, true, 0.1 }, OffsetRow { "GrowsToTheRight", 1.0, -1.0, true, 6.0 },
        OffsetRow { "ClockwiseGrowsToTheLeft", -1.0, 1.0, true, 6.0 },
        OffsetRow { "PassesTheCentre", 1.0, 7.0, false, 0 }),
    RowName());

TEST(VariantCurve2D, LineOffsetMovesLeft)
{
    // Running along +x, left is +y, so both points move up by 2 and the direction is kept.
    const auto o = VariantCurve2D::line({ 0, 0 }, { 10, 0 }).offset(2.0);
    ASSERT_TRUE(o.has_value());
    EXPECT_POINT_NEAR(o->start, Point2D(0, 2), kEps);
    EXPECT_POINT_NEAR(o->second, Point2D(10, 2), kEps);
}

TEST(VariantCurve2D, SplitKeepsRunningDirection)
{
    // Splitting at 0 still returns two pieces: a first one without length and a second one that is
    // the whole line. Callers must expect empty pieces.
    const auto [a, b] = VariantCurve2D::line({ 0, 0 }, { 10, 0 }).split(0.0);
    EXPECT_POINT_NEAR(a.start, Point2D(0, 0), 0.0);
    EXPECT_POINT_NEAR(a.second, Point2D(0, 0), 0.0);
    EXPECT_POINT_NEAR(b.second, Point2D(10, 0), 0.0);
    const VariantCurve2D arc = VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, -std::numbers::pi);
    // The position is a length, not an angle. The arc is 2 * pi long at radius 2, so splitting at
    // pi halves it into two quarters, both still clockwise.
    const auto [p, q] = arc.split(kHalfPi * 2);
    EXPECT_NEAR(p.sweep, -kHalfPi, kEps);
    EXPECT_NEAR(q.sweep, -kHalfPi, kEps);
    EXPECT_POINT_NEAR(q.start, Point2D(0, -2), kEps);
    EXPECT_POINT_NEAR(q.endPoint(), arc.endPoint(), kEps);
}

struct StationRow {
    std::string name;
    VariantCurve2D curve;
    double station;
    Point2D point, direction;
};
class PointAtStation : public ::testing::TestWithParam<StationRow> { };
// One pair of calls serves lines and arcs, so code that walks along a contour need not ask for the
// kind.
TEST_P(PointAtStation, EitherKind)
{
    const StationRow& r = GetParam();
    EXPECT_POINT_NEAR(r.curve.pointAtStation(r.station), r.point, kEps);
    EXPECT_POINT_NEAR(r.curve.directionAtStation(r.station), r.direction, kEps);
    for (double v : { r.curve.pointAtStation(r.station).x, r.curve.pointAtStation(r.station).y })
        EXPECT_TRUE(std::isfinite(v));
}
// Stations before the start are extrapolated, so -2 on the upward line gives (0, -2). A line
// without length gives its start and a zero direction for any station, here 1, and not NaN.
INSTANTIATE_TEST_SUITE_P(Rows, PointAtStation,
    ::testing::Values(StationRow { "LineMiddle", VariantCurve2D::line({ 0, 0 }, { 10, 0 }), 4, { 4, 0 }, { 1, 0 } },
        StationRow { "LineBehindStart", VariantCurve2D::line({ 0, 0 }, { 0, 10 }), -2, { 0, -2 }, { 0, 1 } },
        StationRow {
            "LineWithoutLengthGivesItsStart", VariantCurve2D::line({ 3, 3 }, { 3, 3 }), 1, { 3, 3 }, { 0, 0 } },
        StationRow { "ArcStationZeroIsTheStart", VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, std::numbers::pi), 0, { 2, 0 },
            { 0, 1 } },
        StationRow { "CounterClockwiseQuarter", VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, std::numbers::pi),
            std::numbers::pi, { 0, 2 }, { -1, 0 } },
        StationRow { "ClockwiseQuarter", VariantCurve2D::arc({ 2, 0 }, { 0, 0 }, -std::numbers::pi), std::numbers::pi,
            { 0, -2 }, { -1, 0 } }),
    RowName());

TEST(Point2D, SignedAngleRunsCounterClockwise)
{
    // The angle runs from the first vector to the second, and their lengths do not matter.
    // Opposite vectors give +pi rather than -pi.
    EXPECT_NEAR(signedAngle({ 1, 0 }, { 0, 1 }), kHalfPi, kEps);
    EXPECT_NEAR(signedAngle({ 1, 0 }, { 0, -3 }), -kHalfPi, kEps);
    EXPECT_NEAR(signedAngle({ 0, 2 }, { -1, 0 }), kHalfPi, kEps);
    EXPECT_NEAR(signedAngle({ 1, 1 }, { -1, -1 }), std::numbers::pi, kEps);
    EXPECT_NEAR(signedAngle({ 5, 0 }, { 1, 1 }), std::numbers::pi / 4, kEps);
}

TEST(VariantCurve2D, SameEndpointsAndSameCurveBothOrders)
{
    const VariantCurve2D l1 = VariantCurve2D::line({ 0, 0 }, { 5, 0 });
    // This line runs the other way and one end is off by 0.0009, so it matches only if both
    // pairings of the ends are tried and the tolerance is applied.
    const VariantCurve2D l2 = VariantCurve2D::line({ 5, 0.0009 }, { 0, 0 });
    EXPECT_TRUE(l1.sameEndpoints(l2, 0.001));
    EXPECT_TRUE(l2.sameEndpoints(l1, 0.001));
    EXPECT_FALSE(l1.sameEndpoints(VariantCurve2D::line({ 0, 0 }, { 5, 0.0011 }), 0.001));
    const VariantCurve2D a = VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, kHalfPi);
    EXPECT_TRUE(a.sameCurve(a.reversed(), 0.001));
    EXPECT_TRUE(a.reversed().sameCurve(a, 0.001));
    // Start and centre agree here, so only the sweep tells the quarter from the half circle. In
    // the next check the sweep agrees, but the whole arc is shifted by 0.002, twice the tolerance.
    EXPECT_FALSE(a.sameCurve(VariantCurve2D::arc({ 1, 0 }, { 0, 0 }, std::numbers::pi), 0.001));
    EXPECT_FALSE(a.sameCurve(VariantCurve2D::arc({ 1, 0.002 }, { 0, 0.002 }, kHalfPi), 0.001));
}

} // namespace

} // namespace curve_test
} // namespace
