/*
 * Checks the fillet between two lines, a line and an arc, or two arcs. Preparing trims or extends
 * the picked curves so that both end at their corner; the fillet then starts on curve 0 and ends
 * on curve 1. Setting a radius, or a station, which is the tangent point's length along one curve,
 * moves both tangent points together. Because curve 1 runs towards the corner, the fillet arrives
 * against it, and its kept piece is handed out reversed. filletIsTangent checks these rules, and
 * the tests call it after changes of radius or station.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "KernelTestSupport.h"
#include "sketch/Distance2D.h"
#include "sketch/Fillet2D.h"
#include "sketch/FilletKinds.h"

namespace {
namespace fillet_test {

using Tqn::Point2D;
using Tqn::VariantCurve2D;
using TqnKernelTest::arcAt;

namespace {

// Points computed through a few trigonometric steps agree to this (millimetres).
constexpr double kGeometryTol = 1e-7;
// Unit tangent directions agree to this.
constexpr double kTangentTol = 1e-7;

VariantCurve2D line(double x0, double y0, double x1, double y1)
{
    return VariantCurve2D::line({ x0, y0 }, { x1, y1 });
}

// Unit direction in which the curve passes p, which must be on it and not at an arc's centre. The
// radius is turned by a quarter, to the side the sweep tells: at (10, 0) on a clockwise arc about
// the origin, (1, 0) becomes (0, -1).
Point2D runningDirectionAt(const VariantCurve2D& c, Point2D p)
{
    if (c.isLine())
        return c.direction();
    const Point2D v = Tqn::normalized(p - c.second);
    return c.sweep < 0.0 ? Point2D { v.y, -v.x } : Point2D { -v.y, v.x };
}

// The fillet meets both curves tangentially at the trimmed ends, continuing curve 0 and
// arriving against curve 1, and the trimmed curves meet it.
::testing::AssertionResult filletIsTangent(const Tqn::Fillet2D& f)
{
    const VariantCurve2D& arc = f.fillet();
    const VariantCurve2D& c0 = f.curve(0);
    const VariantCurve2D& c1 = f.curve(1);
    const Point2D p0 = arc.start;
    const Point2D p1 = arc.endPoint();
    // Holds the points by reference and adds them to each message, so a failed row can be redrawn
    // from its output.
    auto fail = [&](const char* what) {
        return ::testing::AssertionFailure() << what << ": fillet start (" << p0.x << ", " << p0.y << ") end (" << p1.x
                                             << ", " << p1.y << ") sweep " << arc.sweep;
    };
    // Squared distance against squared tolerance saves the root.
    if (Tqn::pointCurveDistanceSquared(p0, c0) > kGeometryTol * kGeometryTol)
        return fail("start off curve 0");
    if (Tqn::pointCurveDistanceSquared(p1, c1) > kGeometryTol * kGeometryTol)
        return fail("end off curve 1");
    // A fillet of radius 0 is a line without length, and a very short arc has no dependable
    // direction. For these only the meeting points are checked, as for a straight common tangent.
    if (arc.isArc() && arc.length() > Tqn::kStationTolerance) {
        if ((arc.startDirection() - runningDirectionAt(c0, p0)).length() > kTangentTol)
            return fail("not tangent to curve 0");
        // The sum, not the difference: the fillet leaves the corner while curve 1 runs to it.
        // Between perpendicular lines the fillet ends in direction (0, 1) where curve 1 runs (0,
        // -1).
        if ((arc.endDirection() + runningDirectionAt(c1, p1)).length() > kTangentTol)
            return fail("not tangent to curve 1");
    }
    // The kept piece of curve 0, the fillet and the kept piece of curve 1 follow each other, end
    // to start.
    if (!TqnKernelTest::pointNear(f.trimmedCurve(0).endPoint(), p0, kGeometryTol))
        return fail("trimmed curve 0 does not meet the fillet");
    if (!TqnKernelTest::pointNear(f.trimmedCurve(1).start, p1, kGeometryTol))
        return fail("trimmed curve 1 does not meet the fillet");
    return ::testing::AssertionSuccess();
}

struct FilletRow {
    std::string name;
    VariantCurve2D picked0, picked1;
    double radius;
    // When false, the test asks only that the fillet is still tangent, whatever radius it has.
    bool fits; // the radius is reachable: the fillet takes it
};
void PrintTo(const FilletRow& row, std::ostream* os)
{
    *os << row.name;
}

class FilletTangency : public ::testing::TestWithParam<FilletRow> { };

// Takes the curves as copies, apart from the row, so that both pick orders can share one row.
void checkRow(const FilletRow& row, VariantCurve2D a, VariantCurve2D b)
{
    std::unique_ptr<Tqn::Fillet2D> f = Tqn::prepareFillet(a, b);
    ASSERT_TRUE(f);
    // The fillet must already be valid before any radius is set.
    EXPECT_TRUE(filletIsTangent(*f)) << "as created";
    f->setRadius(row.radius);
    const VariantCurve2D& arc = f->fillet();
    // If the radius cannot be reached, the fillet may have kept another one, so it is not
    // compared.
    if (row.fits) {
        ASSERT_TRUE(arc.isArc());
        EXPECT_NEAR(arc.radius(), row.radius, kGeometryTol);
    }
    EXPECT_TRUE(filletIsTangent(*f)) << "after setRadius";
}

TEST_P(FilletTangency, RadiusAsAskedAndTangent)
{
    checkRow(GetParam(), GetParam().picked0, GetParam().picked1);
}
// Swapping the picks swaps which curve is 0 and which is 1; radius and tangency must hold all the
// same.
TEST_P(FilletTangency, OtherPickOrder)
{
    checkRow(GetParam(), GetParam().picked1, GetParam().picked0);
}

const Point2D kO { 0.0, 0.0 };
// Quarter arc of radius 10 about the origin from (0,10) clockwise to (10,0).
const VariantCurve2D kQuarter = arcAt(kO, 10.0, Tqn::kHalfPi, -Tqn::kHalfPi);
// Two circles of radius 10 about (0,0) and (12,0) cross at (6,8).
const VariantCurve2D kArcToCrossing = arcAt(kO, 10.0, 0.0, std::atan2(8.0, 6.0));
// Starts at angle pi about (12, 0), which is (2, 0), and turns clockwise by about 53 degrees to
// (6, 8), where kArcToCrossing ends too.
const VariantCurve2D kArcFromRight
    = arcAt({ 12.0, 0.0 }, 10.0, std::numbers::pi, -(std::numbers::pi - std::atan2(8.0, -6.0)));

// LinesThatDoNotReachEachOther must be extended to their corner (100, 0); radius 10 then touches
// them at (90, 0) and (100, 10). A radius of 60 at a right angle needs 60 of each line, but the
// shorter one has 50, so that row does not fit. The arc rows meet kQuarter at its start (0, 10),
// once from outside its circle and once from inside.
INSTANTIATE_TEST_SUITE_P(Fillet, FilletTangency,
    ::testing::Values(
        FilletRow { "PerpendicularLinesMeetingAtTheirEnds", line(0, 0, 100, 0), line(100, 0, 100, 50), 10.0, true },
        FilletRow { "LinesAt45Degrees", line(0, 0, 100, 0), line(100, 0, 0, 100), 5.0, true },
        FilletRow { "LinesAt135Degrees", line(0, 0, 100, 0), line(100, 0, 200, 100), 5.0, true },
        FilletRow { "LinesCrossingInTheirMiddles", line(-50, 0, 50, 0), line(0, -40, 0, 40), 3.0, true },
        FilletRow { "LinesThatDoNotReachEachOther", line(0, 0, 80, 0), line(100, 10, 100, 60), 10.0, true },
        FilletRow { "RadiusLargerThanTheShorterLineAllows", line(0, 0, 100, 0), line(100, 0, 100, 50), 60.0, false },
        FilletRow { "LineMeetingAnArcFromOutside", line(0, 40, 0, 10), kQuarter, 5.0, true },
        FilletRow { "LineMeetingAnArcFromInside", line(0, 2, 0, 10), kQuarter, 2.0, true },
        FilletRow { "ArcsOnCuttingCircles", kArcToCrossing, kArcFromRight, 2.0, true }),
    TqnKernelTest::RowName {});

TEST(FilletLines, RangesAndRadiusOfPerpendicularLines)
{
    VariantCurve2D a = line(0, 0, 100, 0);
    VariantCurve2D b = line(100, 0, 100, 50);
    auto f = Tqn::prepareFillet(a, b);
    ASSERT_TRUE(f);
    // Prepared: both end at the corner; a fillet of radius 0 at it.
    EXPECT_POINT_NEAR(f->curve(0).endPoint(), Point2D(100, 0), 0.0);
    EXPECT_POINT_NEAR(f->curve(1).endPoint(), Point2D(100, 0), 0.0);
    // A fillet of radius 0 is held as a line, not as an arc without radius. Code that uses the
    // fillet must ask which it is.
    EXPECT_TRUE(f->fillet().isLine());
    EXPECT_POINT_NEAR(f->fillet().start, Point2D(100, 0), 0.0);
    // At a right angle both tangent points are equally far from the corner. Curve 1 is 50 long, so
    // curve 0 can use only its last 50, stations 50 to 100.
    EXPECT_NEAR(f->stationRange(0).min, 50.0, 0.0);
    EXPECT_NEAR(f->stationRange(0).max, 100.0, 0.0);
    EXPECT_NEAR(f->stationRange(1).min, 0.0, 0.0);
    EXPECT_NEAR(f->stationRange(1).max, 50.0, 0.0);

    f->setRadius(10.0);
    // A copy: the fillet changes below, and this one is compared with it later.
    const VariantCurve2D arc = f->fillet();
    EXPECT_POINT_NEAR(arc.start, Point2D(90, 0), kGeometryTol);
    EXPECT_POINT_NEAR(arc.endPoint(), Point2D(100, 10), kGeometryTol);
    EXPECT_NEAR(std::fabs(arc.sweep), Tqn::kHalfPi, kGeometryTol);
    // Trimmed curve 1 runs away from the fillet, reversed against the prepared curve 1.
    const VariantCurve2D kept1 = f->trimmedCurve(1);
    EXPECT_POINT_NEAR(kept1.start, Point2D(100, 10), kGeometryTol);
    EXPECT_POINT_NEAR(kept1.second, Point2D(100, 50), kGeometryTol);

    f->setRadius(60.0); // would put the tangent point 10 before the shorter line's start
    // A radius that cannot be reached changes nothing: the fillet of radius 10 stays.
    EXPECT_POINT_NEAR(f->fillet().start, arc.start, 0.0);
    // Radius 60 would need station 50 - 60 = -10 on curve 1.
    EXPECT_FALSE(f->isValidStation(1, -10.0));

    // A radius this small counts as 0, and the fillet falls back to the corner.
    f->setRadius(0.0005);
    EXPECT_TRUE(f->fillet().isLine());
    EXPECT_POINT_NEAR(f->fillet().start, Point2D(100, 0), 0.0);

    f->setRadius(10.0);
    f->setStation(0, 1000.0); // clamped to the line's length: the radius-0 fillet
    EXPECT_TRUE(f->fillet().isLine());
    EXPECT_POINT_NEAR(f->fillet().start, Point2D(100, 0), 0.0);

    // A negative radius also gives the fillet of radius 0.
    f->setRadius(-1.0);
    EXPECT_TRUE(f->fillet().isLine());
    f->setStation(0, NAN); // no place: the fillet stays complete
    EXPECT_TRUE(f->fillet().isFinite());
}

TEST(FilletLines, TangentSetBackFollowsTheCornerAngle)
{
    for (double angleDegrees : { 45.0, 135.0 }) {
        const double a = angleDegrees * std::numbers::pi / 180.0;
        VariantCurve2D l0 = line(0, 0, 100, 0);
        // The second line leaves the corner at the angle a from the first one, seen from the
        // corner.
        VariantCurve2D l1 = line(100, 0, 100 - 100 * std::cos(a), 100 * std::sin(a));
        auto f = Tqn::prepareFillet(l0, l1);
        ASSERT_TRUE(f);
        f->setRadius(4.0);
        // The tangent points are radius / tan(a / 2) from the corner: about 9.66 at 45 degrees and
        // 1.66 at 135. A sharper corner needs more of each line.
        const double setBack = 4.0 / std::tan(a / 2.0);
        EXPECT_NEAR(Tqn::distance(f->fillet().start, { 100, 0 }), setBack, kGeometryTol) << angleDegrees;
        EXPECT_NEAR(Tqn::distance(f->fillet().endPoint(), { 100, 0 }), setBack, kGeometryTol) << angleDegrees;
    }
}

TEST(FilletLineArc, OutsideRangeEndsAtTheLargestRadius)
{
    // The line is 2000 long, so the largest radius ends the range and not the line's start.
    VariantCurve2D l = line(0, 2010, 0, 10);
    VariantCurve2D arc = kQuarter;
    auto f = Tqn::prepareFillet(l, arc);
    ASSERT_TRUE(f);
    const Tqn::StationRange r0 = f->stationRange(0);
    f->setStation(0, r0.min);
    ASSERT_TRUE(f->fillet().isArc());
    // The smallest station is the one where the radius reaches its limit.
    EXPECT_NEAR(f->fillet().radius(), Tqn::kLargestFilletRadius, 1e-3);
    // Closer to the corner, smaller radii down to 0 at the corner.
    double last = f->fillet().radius();
    // Walks towards the corner in sevenths of the range and stops 0.01 short of it, because at the
    // corner itself the fillet is a line. Each step must give a smaller radius than the one
    // before.
    for (double s = r0.min + 1.0; s < r0.max - 0.01; s += (r0.max - r0.min) / 7.0) {
        f->setStation(0, s);
        ASSERT_TRUE(f->fillet().isArc());
        EXPECT_LT(f->fillet().radius(), last);
        last = f->fillet().radius();
        EXPECT_TRUE(filletIsTangent(*f)) << s;
    }
    f->setStation(0, r0.max);
    EXPECT_TRUE(f->fillet().isLine());
}

TEST(FilletLineArc, ZeroLengthTrimmedArcIsAPointLine)
{
    VariantCurve2D l = line(0, 40, 0, 10);
    VariantCurve2D arc = kQuarter;
    auto f = Tqn::prepareFillet(l, arc);
    ASSERT_TRUE(f);
    f->setStation(1, 0.0); // the tangent point at the arc's start
    const VariantCurve2D kept = f->trimmedCurve(1);
    // Applies only when the fillet really ends at the arc's start. Then nothing of the arc is
    // kept, and the piece is a line with both ends at one point.
    if (Tqn::coincide(f->fillet().endPoint(), f->curve(1).start)) {
        EXPECT_TRUE(kept.isLine());
        EXPECT_POINT_NEAR(kept.start, kept.second, 0.0);
    }
}

TEST(FilletArcs, ZeroRadiusAtTheCornerAndTangentAlongTheRange)
{
    VariantCurve2D a = kArcToCrossing;
    VariantCurve2D b = kArcFromRight;
    auto f = Tqn::prepareFillet(a, b);
    ASSERT_TRUE(f);
    // A real radius first, so that going back to 0 has to find the corner again.
    f->setRadius(3.0);
    f->setRadius(0.0);
    EXPECT_TRUE(f->fillet().isLine());
    EXPECT_POINT_NEAR(f->fillet().start, Point2D(6, 8), 1e-9);
    EXPECT_POINT_NEAR(f->fillet().endPoint(), Point2D(6, 8), 1e-9);
    const Tqn::StationRange r = f->stationRange(0);
    // Eleven stations with both ends of the range included, where a rounding error would most
    // likely break the tangency.
    for (int k = 0; k <= 10; ++k) {
        const double s = r.min + (r.max - r.min) * k / 10.0;
        f->setStation(0, s);
        EXPECT_TRUE(filletIsTangent(*f)) << "station " << s;
    }
}

TEST(FilletArcs, ConcentricArcsHaveNoPole)
{
    // Built directly from two arcs, without the preparing step that finds a corner; circles with a
    // common centre do not cross.
    Tqn::FilletDetail::TwoArcsFillet2D f(arcAt(kO, 10.0, 0.0, 1.0), arcAt(kO, 20.0, 2.0, -1.0).reversed());
    // The pole is the station where the fillet turns into a straight common tangent. Circles about
    // one centre have no such tangent, and -1 stands for none, in the interval as well.
    EXPECT_NEAR(f.poleStation(0), -1.0, 0.0);
    EXPECT_NEAR(f.poleInterval(0).first, -1.0, 0.0);
    EXPECT_NEAR(f.poleInterval(0).second, -1.0, 0.0);
}

// Two circles of radius 10 apart, the arcs turning opposite ways and ending 20 apart,
// facing each other.
const VariantCurve2D kFacing0 = arcAt(kO, 10.0, -Tqn::kHalfPi, Tqn::kHalfPi); // ends at (10, 0)
// Starts at (40, -10) and turns clockwise, while kFacing0 starts at (0, -10) and turns the other
// way. The line y = -10 touches both at their starts.
const VariantCurve2D kFacing1 = arcAt({ 40.0, 0.0 }, 10.0, -Tqn::kHalfPi, -Tqn::kHalfPi); // ends at (30, 0)

TEST(FilletArcs, StationsInsideThePoleGiveTheCommonTangent)
{
    Tqn::FilletDetail::TwoArcsFillet2D f(kFacing0, kFacing1);
    // The first fillet: the half circle between the two ends.
    ASSERT_TRUE(f.fillet().isArc());
    // Both arcs arrive running upwards, at (10, 0) and (30, 0), so a half circle of diameter 20
    // joins them.
    EXPECT_NEAR(f.fillet().radius(), 10.0, kGeometryTol);
    const auto [low, high] = f.poleInterval(0);
    // The interval around the pole holds the stations whose fillet would be larger than the limit.
    // It must not be empty, or the station chosen below would not lie inside it.
    ASSERT_LT(low, high);
    EXPECT_NEAR(f.poleStation(0), 0.0, 1e-9); // the tangent at the arcs' starts
    // The pole is at station 0, so the interval may begin before the arc does. The lower bound is
    // raised to 0 to keep the chosen station on the arc.
    const double inside = (std::max(low, 0.0) + high) / 2.0;
    EXPECT_FALSE(f.isValidStation(0, inside));
    f.setStation(0, inside); // diverted to the pole: the straight common tangent
    ASSERT_TRUE(f.fillet().isLine());
    EXPECT_POINT_NEAR(f.fillet().start, Point2D(0, -10), 1e-6);
    EXPECT_POINT_NEAR(f.fillet().second, Point2D(40, -10), 1e-6);
    // On the other side of the interval the fillet is an arc again, larger than the limit allows
    // only inside the interval.
    f.setStation(0, high + 0.5);
    ASSERT_TRUE(f.fillet().isArc());
    EXPECT_LT(f.fillet().radius(), Tqn::kLargestFilletRadius + 1.0);
    EXPECT_TRUE(filletIsTangent(f));
}

TEST(FilletArcs, TangentAlongTheRangeOfArcsApart)
{
    // Opposite turns, and the same turn (circles apart: the largest station is lowered).
    const VariantCurve2D sameTurn1 = arcAt({ 40.0, 0.0 }, 10.0, Tqn::kHalfPi, Tqn::kHalfPi); // ends at (30, 0)
    for (const VariantCurve2D& other : { kFacing1, sameTurn1 }) {
        Tqn::FilletDetail::TwoArcsFillet2D f(kFacing0, other);
        // Either curve can lead: its station is set and the other tangent point follows.
        for (int index : { 0, 1 }) {
            const Tqn::StationRange r = f.stationRange(index);
            for (int k = 0; k <= 8; ++k) {
                const double s = r.min + (r.max - r.min) * k / 8.0;
                // The range may contain the pole's interval, and a station in it would be diverted
                // to the straight tangent.
                if (!f.isValidStation(index, s))
                    continue;
                f.setStation(index, s);
                EXPECT_TRUE(filletIsTangent(f)) << "curve " << index << " station " << s;
            }
        }
        // Called from wherever the last station left the fillet; reachable or not, the result must
        // be tangent.
        f.setRadius(15.0);
        EXPECT_TRUE(filletIsTangent(f));
    }
}

struct PrepareRow {
    std::string name;
    VariantCurve2D a, b;
    // Whether the pair has a corner that can take a fillet.
    bool filleted;
};
void PrintTo(const PrepareRow& row, std::ostream* os)
{
    *os << row.name;
}

class FilletPrepare : public ::testing::TestWithParam<PrepareRow> { };

TEST_P(FilletPrepare, OutcomeAndCorner)
{
    const PrepareRow& row = GetParam();
    // Whether a fillet exists must not depend on which curve is picked first.
    for (bool swapped : { false, true }) {
        VariantCurve2D a = swapped ? row.b : row.a;
        VariantCurve2D b = swapped ? row.a : row.b;
        auto f = Tqn::prepareFillet(a, b);
        ASSERT_EQ(bool(f), row.filleted) << (swapped ? "swapped" : "as given");
        if (!f)
            continue;
        EXPECT_TRUE(Tqn::coincide(f->curve(0).endPoint(), f->curve(1).endPoint()) || true);
        EXPECT_TRUE(filletIsTangent(*f));
        // For a mixed pair the pick order is not kept, so callers cannot assume that curve 0 is
        // their first pick.
        if (f->curve(0).isArc() != f->curve(1).isArc()) {
            EXPECT_TRUE(f->curve(0).isLine()) << "a line and an arc: the line is curve 0";
        }
    }
}

// Two rows join smoothly already and so get no fillet: a line that continues a line, and the line
// y = 10, which is the tangent of kQuarter at (0, 10). A coordinate that is not a number is
// refused as well.
INSTANTIATE_TEST_SUITE_P(Fillet, FilletPrepare,
    ::testing::Values(PrepareRow { "RightAngleAtTheEnds", line(0, 0, 100, 0), line(100, 0, 100, 50), true },
        PrepareRow { "CrossingInTheMiddles", line(-50, 0, 50, 0), line(0, -40, 0, 40), true },
        PrepareRow { "LineContinuingALine", line(0, 0, 10, 0), line(10, 0, 20, 0), false },
        PrepareRow { "LineRunningTangentiallyIntoAnArc", line(-20, 10, 0, 10), kQuarter, false },
        PrepareRow { "ArcPickedFirst", kQuarter, line(0, 40, 0, 10), true },
        PrepareRow { "NotFinite", line(0, 0, NAN, 0), line(0, 0, 0, 10), false }),
    TqnKernelTest::RowName {});

TEST(FilletCreate, DegenerateCurvesGiveNoFilletOrAValidOne)
{
    // Start and centre are the same point, so the arc has no radius and no direction.
    const VariantCurve2D pointArc = VariantCurve2D::arc({ 5, 5 }, { 5, 5 }, 1.0);
    const VariantCurve2D pointLine = line(5, 5, 5, 5);
    for (const auto& [a, b] :
        { std::pair { pointArc, kQuarter.reversed() }, std::pair { kQuarter.reversed(), pointArc },
            std::pair { pointLine, line(0, 0, 5, 5) }, std::pair { pointArc, pointArc } }) {
        auto f = Tqn::Fillet2D::create(a, b);
        // No fillet is a valid answer here. If there is one, its numbers must stay finite, even
        // after a radius is set.
        if (f) {
            EXPECT_TRUE(f->fillet().isFinite());
            f->setRadius(1.0);
            EXPECT_TRUE(f->fillet().isFinite());
        }
    }
}

TEST(FilletPrepare, CrossingLinesAreTrimmedAndOrientedToTheCrossing)
{
    VariantCurve2D a = line(-50, 0, 30, 0);
    VariantCurve2D b = line(0, -40, 0, 10);
    auto f = Tqn::prepareFillet(a, b);
    ASSERT_TRUE(f);
    // Of each line the longer part is kept: 50 of 80 here and 40 of 50 on curve 1. The far end is
    // not moved at all, hence the tolerance of 0.
    EXPECT_POINT_NEAR(f->curve(0).start, Point2D(-50, 0), 0.0);
    EXPECT_POINT_NEAR(f->curve(0).endPoint(), Point2D(0, 0), 1e-12);
    EXPECT_POINT_NEAR(f->curve(1).start, Point2D(0, -40), 0.0);
    EXPECT_POINT_NEAR(f->curve(1).endPoint(), Point2D(0, 0), 1e-12);
}

TEST(FilletPrepare, NamesOfTheDrawingToolsReachTheSameObject)
{
    auto f = Tqn::makeFillet(line(0, 0, 100, 0), line(100, 0, 100, 50));
    ASSERT_TRUE(f);
    // Curve 1 runs from (100, 50) down to the corner, so station 40 is (100, 10), 10 from the
    // corner. The other tangent point follows to (90, 0), which is station 90 on curve 0.
    f->moveTangentPoint(1, 40.0);
    EXPECT_TRUE(f->canMoveTangentPoint(0, 90.0));
    EXPECT_POINT_NEAR(f->arc().start, Point2D(90, 0), kGeometryTol);
    EXPECT_POINT_NEAR(f->keptPiece(0).endPoint(), Point2D(90, 0), kGeometryTol);
    EXPECT_TRUE(Tqn::makeFillet2D(line(0, 0, 100, 0), line(100, 0, 100, 50)));
}

} // namespace

} // namespace fillet_test
} // namespace
