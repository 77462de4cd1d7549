/*
 * Checks 3D arcs, lines, planes and boxes, and the crossings and distances between them, against
 * values worked out by hand or by dense sampling. A position on a curve is a station, the length
 * from its start, which may lie beyond either end. The distance functions answer squares, so 3 and
 * 4 apart reads 25. The tests share no changing state and can run in any order. The last one
 * checks that conversion to the Ulv types keeps the values exactly.
 */
#include <cmath>
#include <numbers>
#include <random>

#include "KernelTestSupport.h"
#include "sketch/BaseConversions.h"
#include "sketch/Space3D.h"

namespace {
namespace space_3d_test {

using namespace Tqn;
using TqnKernelTest::RowName;

namespace {

constexpr double kEps = 1e-12;

// With the axis along +z a positive sweep turns from +x to +y. Radius 1 makes a length along the
// arc equal to its angle in radians.
Arc3D quarterXY()
{
    return Arc3D { { 1, 0, 0 }, { 0, 0, 0 }, { 0, 0, 1 }, kHalfPi };
}

TEST(Arc3D, QuarterInTheXYPlane)
{
    const Arc3D a = quarterXY();
    EXPECT_POINT_NEAR(a.endPoint(), Point3D(0, 1, 0), kEps);
    EXPECT_POINT_NEAR(a.pointAtLength(std::numbers::pi), Point3D(-1, 0, 0), kEps); // beyond the sweep, on the circle
    const BoundingBox3D b = a.boundingBox();
    EXPECT_POINT_NEAR(b.min, Point3D(0, 0, 0), kEps);
    EXPECT_POINT_NEAR(b.max, Point3D(1, 1, 0), kEps);
    // Height along the axis and distance from the centre drop out, leaving the angle from the
    // start. It is signed: the second point gives -pi/2, not 3 pi/2.
    EXPECT_NEAR(a.angleOf({ 0, 5, 3 }), kHalfPi, kEps);
    EXPECT_NEAR(a.angleOf({ 0, -5, 0 }), -kHalfPi, kEps);
}

TEST(Arc3D, BoxMatchesSamplingForATiltedArc)
{
    const Point3D axis = normalized(Point3D { 1, 2, 2 });
    const Point3D centre { 3, -1, 2 };
    const Point3D radius = normalized(cross(axis, Point3D { 0, 0, 1 })) * 4;
    // A sweep of 4 radians is more than half a turn, so each coordinate has an extreme inside the
    // arc and the two ends alone cannot give the box.
    const Arc3D a { centre + radius, centre, axis, 4.0 };
    const BoundingBox3D b = a.boundingBox();
    BoundingBox3D s;
    for (int k = 0; k <= 20000; ++k)
        s.extend(a.pointAtLength(a.radius() * a.sweep * k / 20000));
    // Samples are 0.0002 radians apart, so one lies within 0.0001 of each extreme and misses it by
    // at most about 4 * 0.0001^2 / 2 = 2e-8, well under the tolerance.
    EXPECT_POINT_NEAR(b.min, s.min, 1e-6);
    EXPECT_POINT_NEAR(b.max, s.max, 1e-6);
}

TEST(Line3D, ParallelLinesHaveNoClosestStations)
{
    const Line3D x { { 0, 0, 0 }, { 1, 0, 0 } };
    // Opposite directions, or directions of different length, still count as parallel; no single
    // closest pair exists then.
    EXPECT_FALSE(x.closestStations({ { 0, 1, 0 }, { -1, 1, 0 } }).has_value());
    EXPECT_FALSE(x.closestStations({ { 0, 1, 0 }, { 5, 1, 0 } }).has_value());
    // The second line is 2 long and nearest at its middle, station 1: a length, not a fraction.
    // Station 2 on the first lies past its end.
    const auto st = x.closestStations({ { 2, -1, 1 }, { 2, 1, 1 } });
    ASSERT_TRUE(st.has_value());
    EXPECT_NEAR(st->first, 2, kEps);
    EXPECT_NEAR(st->second, 1, kEps);
}

TEST(Plane3D, TwoPlanesMeetInALine)
{
    // A plane is a normal and the offset along it, here z = 0 and x = 0. The line comes back as a
    // point and a direction, the cross product of the normals in argument order.
    const auto line = intersectPlanes({ { 0, 0, 1 }, 0 }, { { 1, 0, 0 }, 0 });
    ASSERT_TRUE(line.has_value());
    EXPECT_POINT_NEAR(line->first, Point3D(0, 0, 0), kEps);
    EXPECT_POINT_NEAR(line->second, Point3D(0, 1, 0), kEps);
    EXPECT_FALSE(intersectPlanes({ { 0, 0, 1 }, 0 }, { { 0, 0, 1 }, 5 }).has_value());
    const auto shifted = intersectPlanes({ { 0, 0, 1 }, 2 }, { { 1, 0, 0 }, 3 });
    ASSERT_TRUE(shifted.has_value());
    EXPECT_NEAR(shifted->first.z, 2, kEps);
    EXPECT_NEAR(shifted->first.x, 3, kEps);
}

struct SegPlaneRow {
    std::string name;
    Line3D segment;
    bool inPlane;
    std::vector<double> stations;
};
class SegmentPlane : public ::testing::TestWithParam<SegPlaneRow> { };
TEST_P(SegmentPlane, AgainstZ0)
{
    const SegPlaneRow& r = GetParam();
    std::vector<double> st;
    EXPECT_EQ(intersectSegmentPlane(r.segment, { { 0, 0, 1 }, 0 }, st), r.inPlane);
    ASSERT_EQ(st.size(), r.stations.size());
    for (size_t i = 0; i < st.size(); ++i)
        EXPECT_NEAR(st[i], r.stations[i], kEps);
}
// Through starts 1 below the plane and crosses it at station 1 of 2. BehindStart and BeyondEnd
// would cross at -1 and 3, outside their length of 2. InPlane answers true without stations, as no
// single point stands out.
INSTANTIATE_TEST_SUITE_P(Rows, SegmentPlane,
    ::testing::Values(SegPlaneRow { "Through", { { 0, 0, -1 }, { 0, 0, 1 } }, false, { 1 } },
        SegPlaneRow { "BehindStart", { { 0, 0, 1 }, { 0, 0, 3 } }, false, {} },
        SegPlaneRow { "BeyondEnd", { { 0, 0, 3 }, { 0, 0, 1 } }, false, {} },
        SegPlaneRow { "InPlane", { { 0, 0, 0 }, { 5, 1, 0 } }, true, {} },
        SegPlaneRow { "ParallelAbove", { { 0, 0, 1 }, { 5, 1, 1 } }, false, {} }),
    RowName());

TEST(ArcPlane, InItsOwnPlaneAndCutAcross)
{
    const Arc3D circle { { 1, 0, 0 }, { 0, 0, 0 }, { 0, 0, 1 }, kTwoPi };
    std::vector<double> st;
    EXPECT_TRUE(intersectArcPlane(circle, { { 0, 0, 1 }, 0 }, st, kUnbounded));
    EXPECT_TRUE(st.empty());
    // st was just seen empty, so both stations come from this call. At x = 0.5 the angle has
    // cosine 0.5, which is at 60 and 300 degrees.
    EXPECT_FALSE(intersectArcPlane(circle, { { 1, 0, 0 }, 0.5 }, st, kUnbounded));
    ASSERT_EQ(st.size(), 2u);
    std::sort(st.begin(), st.end());
    EXPECT_NEAR(st[0], std::numbers::pi / 3, 1e-9);
    EXPECT_NEAR(st[1], 5 * std::numbers::pi / 3, 1e-9);
}

TEST(LineArc3D, TiltedLineThroughTheCircleIsFound)
{
    // The line crosses the arc's plane at a point of the arc, at an angle to the plane.
    const Arc3D circle { { 2, 0, 0 }, { 0, 0, 0 }, { 0, 0, 1 }, kTwoPi };
    const Point3D hit { 0, 2, 0 };
    const Line3D line { hit - Point3D { 1, 0, 1 }, hit + Point3D { 1, 0, 1 } };
    StationPairs out;
    // False is expected although a crossing is found, so it is the pairs in out that tell of the
    // meeting. On radius 2 a quarter turn is station 2 * pi / 2 = pi.
    EXPECT_FALSE(intersectLineArc3D(out, line, circle, kUnbounded, kUnbounded));
    ASSERT_EQ(out.size(), 1u);
    EXPECT_POINT_NEAR(line.pointAt(out[0].first), hit, 1e-9);
    EXPECT_NEAR(out[0].second, std::numbers::pi, 1e-9);
    // Perpendicular to the plane through the circle.
    out.clear();
    // The two points are 4 apart and the circle's plane lies 5 from the first, so the hit is
    // beyond the second point.
    intersectLineArc3D(out, { { 2, 0, 5 }, { 2, 0, 1 } }, circle, kUnbounded, kUnbounded);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(out[0].first, 5, 1e-9);
}

TEST(BoundingBox3D, CornersExtendAndTransform)
{
    const BoundingBox3D b = BoundingBox3D::fromCorners({ 1, 5, 0 }, { 3, 2, -1 });
    EXPECT_POINT_NEAR(b.min, Point3D(1, 2, -1), 0.0);
    EXPECT_POINT_NEAR(b.max, Point3D(3, 5, 0), 0.0);
    BoundingBox3D e;
    e.extend(BoundingBox3D());
    EXPECT_TRUE(e.isEmpty());
    e.extend(Point3D { 1, 2, 3 });
    EXPECT_POINT_NEAR(e.min, Point3D(1, 2, 3), 0.0);
    EXPECT_POINT_NEAR(e.max, Point3D(1, 2, 3), 0.0);
    EXPECT_TRUE(BoundingBox3D().transformed(axisRotation({ 0, 0, 1 }, { 0, 0, 0 }, 1)).isEmpty());
    const BoundingBox3D cube = BoundingBox3D::fromCorners({ -0.5, -0.5, 0 }, { 0.5, 0.5, 1 });
    // The result is the upright box around the turned cube, so 45 degrees widens x and y from 1 to
    // the diagonal, sqrt(2), and leaves z.
    const BoundingBox3D r = cube.transformed(axisRotation({ 0, 0, 1 }, { 0, 0, 0 }, std::numbers::pi / 4));
    EXPECT_NEAR(r.max.x - r.min.x, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(r.max.y - r.min.y, std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(r.max.z - r.min.z, 1.0, 1e-12);
}

TEST(Distance3D, PointRows)
{
    const Line3D s { { 0, 0, 0 }, { 1, 0, 0 } };
    EXPECT_NEAR(pointSegmentDistanceSquared3D({ 0, 1, 0 }, s), 1, kEps);
    EXPECT_NEAR(pointSegmentDistanceSquared3D({ 2, 0, 0 }, s), 1, kEps);
    EXPECT_NEAR(pointSegmentDistanceSquared3D({ -1, 0, 0 }, s), 1, kEps);
    EXPECT_NEAR(pointLineDistanceSquared3D({ 5, 3, 4 }, s), 25, kEps);
    const Line3D tiny { { 0, 0, 0 }, { 0.0005, 0, 0 } };
    // A segment this short counts as a point at one of its ends. Projecting onto it would give
    // exactly 1, and the difference of 6.25e-8 is far above kEps.
    EXPECT_NEAR(pointSegmentDistanceSquared3D({ 0.00025, 1, 0 }, tiny), 1 + 0.00025 * 0.00025, kEps);
    EXPECT_POINT_NEAR(pointAlongSegment3D({ { 0, 0, 0 }, { 0, 0, 2 } }, 5), Point3D(0, 0, 5), kEps);
    const Arc3D a = quarterXY();
    EXPECT_NEAR(pointArcDistanceSquared3D({ 0, 0, 0 }, a), 1, kEps);
    EXPECT_NEAR(pointArcDistanceSquared3D({ 2, 2, 1 }, a), std::pow(2 * std::sqrt(2.0) - 1, 2) + 1, 1e-12);
    EXPECT_NEAR(pointArcDistanceSquared3D({ 0, -1, 0 }, a), 2, kEps); // nearer the start
}

struct SegSegRow {
    std::string name;
    Line3D a, b;
    double expected;
};
class SegmentDistance3D : public ::testing::TestWithParam<SegSegRow> { };
TEST_P(SegmentDistance3D, BothOrders)
{
    const SegSegRow& r = GetParam();
    // The distance must not depend on which segment comes first or on the direction of the first.
    EXPECT_NEAR(segmentDistanceSquared3D(r.a, r.b), r.expected, 1e-12);
    EXPECT_NEAR(segmentDistanceSquared3D(r.b, r.a), r.expected, 1e-12);
    EXPECT_NEAR(segmentDistanceSquared3D({ r.a.second, r.a.first }, r.b), r.expected, 1e-12);
}
// ParallelApart pairs (5, 0, 0) with (7, 3, 0): 4 + 9 = 13. In ClampedEndsAreNotEnough, clamping
// both stations would pair (1, 0, 0) with the second segment's far end for 3, while its start (2,
// -1, 0) gives 2.
INSTANTIATE_TEST_SUITE_P(Rows, SegmentDistance3D,
    ::testing::Values(SegSegRow { "CrossingSkew", { { 0, 0, 0 }, { 2, 0, 0 } }, { { 1, -1, 1 }, { 1, 1, 1 } }, 1 },
        SegSegRow { "ParallelOverlapping", { { 0, 0, 0 }, { 5, 0, 0 } }, { { 1, 3, 0 }, { 7, 3, 0 } }, 9 },
        SegSegRow { "ParallelApart", { { 0, 0, 0 }, { 5, 0, 0 } }, { { 7, 3, 0 }, { 9, 3, 0 } }, 13 },
        SegSegRow { "SkewOutsideBoth", { { 0, 0, 0 }, { 1, 0, 0 } }, { { 3, 2, 1 }, { 3, 10, 1 } }, 9 },
        // Both line stations fall outside; the nearest pair is an end and an
        // interior point, not the two clamped ends.
        SegSegRow { "ClampedEndsAreNotEnough", { { 0, 0, 0 }, { 1, 0, 0 } },
            { { 2, -1, 0 }, { 2 + std::sqrt(0.5), -1 + std::sqrt(0.5), 0 } }, 2 },
        SegSegRow { "Degenerate", { { 0, 0, 0 }, { 0, 0, 0.0005 } }, { { 0, 2, -5 }, { 0, 2, 5 } }, 4 }),
    RowName());

// Dense sampling of both curves as the oracle of the searched distances.
TEST(Distance3D, ArcDistancesMatchSampling)
{
    // The fixed seed repeats the same curves on each run with the same standard library, so a
    // failing row can be found again.
    std::mt19937_64 rng(5150);
    std::uniform_real_distribution<double> pos(-5, 5), sw(0.2, kTwoPi);
    auto randomArc = [&] {
        const Point3D axis = normalized(Point3D { pos(rng), pos(rng), pos(rng) });
        const Point3D centre { pos(rng), pos(rng), pos(rng) };
        const Point3D r = normalized(cross(axis, Point3D { pos(rng), pos(rng), pos(rng) })) * (1 + std::fabs(pos(rng)));
        return Arc3D { centre + r, centre, axis, sw(rng) };
    };
    auto sampleArc = [](const Arc3D& a, int n) {
        std::vector<Point3D> p;
        for (int k = 0; k <= n; ++k)
            p.push_back(a.pointAtLength(a.radius() * a.sweep * k / n));
        return p;
    };
    for (int i = 0; i < 60; ++i) {
        const Arc3D a = randomArc();
        const Line3D s { { pos(rng), pos(rng), pos(rng) }, { pos(rng), pos(rng), pos(rng) } };
        double sampled = 1e300;
        for (const Point3D& p : sampleArc(a, 4000))
            sampled = std::min(sampled, pointSegmentDistanceSquared3D(p, s));
        const double found = arcSegmentDistanceSquared3D(s, a);
        // Samples lie on the arc, so none can be nearer than the true minimum, and found may not
        // exceed the best of them.
        EXPECT_LE(found, sampled + 1e-9) << "row " << i;
        // Radii up to 6 and at most a full turn in 4000 steps put samples under 0.01 apart, so the
        // sampled distance is too large by no more than half of that.
        EXPECT_NEAR(std::sqrt(found), std::sqrt(sampled), 0.01) << "row " << i;

        const Arc3D b = randomArc();
        double sampledArcs = 1e300;
        for (const Point3D& p : sampleArc(a, 4000))
            sampledArcs = std::min(sampledArcs, pointArcDistanceSquared3D(p, b));
        const double foundArcs = arcArcDistanceSquared3D(a, b);
        EXPECT_LE(foundArcs, sampledArcs + 1e-9) << "row " << i;
        EXPECT_NEAR(std::sqrt(foundArcs), std::sqrt(sampledArcs), 0.01) << "row " << i;
    }
}

TEST(Distance3D, CurvesThroughEachOtherAreAtZero)
{
    const Arc3D circle { { 2, 0, 0 }, { 0, 0, 0 }, { 0, 0, 1 }, kTwoPi };
    EXPECT_NEAR(arcSegmentDistanceSquared3D({ { 0, 2, -3 }, { 0, 2, 4 } }, circle), 0, 1e-18);
    // Two unit circles about (2, 0, 0) in the xz and the xy plane cross at (1, 0, 0) and (3, 0, 0).
    const Arc3D upright { { 2, 0, -1 }, { 2, 0, 0 }, { 0, 1, 0 }, kTwoPi };
    const Arc3D ring { { 3, 0, 0 }, { 2, 0, 0 }, { 0, 0, 1 }, kTwoPi };
    EXPECT_NEAR(arcArcDistanceSquared3D(upright, ring), 0, 1e-18);
    EXPECT_NEAR(arcArcDistanceSquared3D(ring, upright), 0, 1e-18);
}

} // namespace

namespace {

TEST(BaseConversions, PositionsAndTransformKeepTheirValues)
{
    const std::vector<Point3D> pts { { 1, 2, 3 }, { -4, 5, 6.5 } };
    const std::vector<Ulv::Vec3> v = toVec3List(pts);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].x, -4.0);
    EXPECT_EQ(v[1].z, 6.5);
    EXPECT_FALSE(v[0].isDerivative);
    const Transformation3D t = axisRotation({ 1, 1, 0 }, { 2, 0, 1 }, 0.3);
    const Ulv::Trf3 u = toTrf3(t);
    EXPECT_EQ(u.m[0][3], t.m03);
    // For this axis m21 and m12 have opposite signs, so a copy with rows and columns swapped would
    // fail here.
    EXPECT_EQ(u.m[2][1], t.m21);
    EXPECT_FALSE(u.isDerivative);
    EXPECT_TRUE(toVec3List(std::vector<Point3D> {}).empty());
}

} // namespace

} // namespace space_3d_test
} // namespace
