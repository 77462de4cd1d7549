// The centre line of a straight tube section: exact cylinders of every orientation, points
// measured in far rings, partial arcs, a cylinder of the wrong radius, noise, non-finite points,
// the algebraic circle centre and the frame of a measured tube.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TubeGenerator.h"
#include "measurement/TubeCenterLine.h"
#include "measurement/TubeCheckData.h"

namespace {
namespace tube_centre_line_test {

using tube_generator::Cylinder;
using tube_generator::cylinderPoints;

// The distance of p from the infinite line through a and b.
double offLine(const Ulv::Vec3& p, const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    Ulv::Vec3 d = b - a;
    d.normalize();
    const Ulv::Vec3 w = p - a;
    return (w - d * w.dot(d)).length();
}

struct FitRow {
    const char* name;
    Cylinder cylinder;
    int32_t rings;
    int32_t perRing;
    double arcDegrees;
    double noise;
    double fitRadius;
    bool fits;
    double axisTolerance;
};

class CentreLine : public ::testing::TestWithParam<FitRow> { };

TEST_P(CentreLine, FindsTheAxisFromEndToEnd)
{
    const FitRow& row = GetParam();
    const std::vector<Ulv::Vec3> points
        = cylinderPoints(row.cylinder, row.rings, row.perRing, row.arcDegrees, row.noise);
    const Ulv::Vec3 untouched(1, 2, 3);
    Ulv::Vec3 start = untouched;
    Ulv::Vec3 end = untouched;
    const bool fitted = TqnSD::fitBendCircle(points, row.fitRadius, start, end);
    ASSERT_EQ(fitted, row.fits);
    if (!row.fits) {
        EXPECT_DOUBLE_EQ(start.x, untouched.x);
        EXPECT_DOUBLE_EQ(end.z, untouched.z);
        return;
    }
    EXPECT_FALSE(start.isDerivative);
    EXPECT_FALSE(end.isDerivative);
    // Both ends on the true axis, and the line runs from the first ring to the last (either
    // way round: the fit has no sense of direction).
    EXPECT_LT(offLine(start, row.cylinder.start, row.cylinder.end), row.axisTolerance);
    EXPECT_LT(offLine(end, row.cylinder.start, row.cylinder.end), row.axisTolerance);
    const double forward = start.distance(row.cylinder.start) + end.distance(row.cylinder.end);
    const double backward = start.distance(row.cylinder.end) + end.distance(row.cylinder.start);
    EXPECT_LT(std::min(forward, backward), 2.0 * row.axisTolerance + 1e-9);
}

const Cylinder kAlongZ { Ulv::Vec3(0, 0, 0), Ulv::Vec3(0, 0, 200), 12.0 };
const Cylinder kOblique { Ulv::Vec3(100, -50, 30), Ulv::Vec3(250, 80, 140), 8.5 };
const Cylinder kAlongX { Ulv::Vec3(-300, 20, 5), Ulv::Vec3(-100, 20, 5), 15.0 };
const Cylinder kAlongY { Ulv::Vec3(40, 10, -60), Ulv::Vec3(40, 310, -60), 6.0 };
const Cylinder kShort { Ulv::Vec3(5, 5, 5), Ulv::Vec3(25, 12, 9), 10.0 };

INSTANTIATE_TEST_SUITE_P(Rows, CentreLine,
    ::testing::Values(FitRow { "ExactAlongZ", kAlongZ, 4, 6, 360, 0, 12.0, true, 1e-6 },
        FitRow { "ExactOblique", kOblique, 5, 8, 360, 0, 8.5, true, 1e-6 },
        FitRow { "ExactAlongX", kAlongX, 3, 6, 360, 0, 15.0, true, 1e-6 },
        FitRow { "ExactAlongY", kAlongY, 6, 4, 360, 0, 6.0, true, 1e-6 },
        FitRow { "ShortSectionOfDenseRings", kShort, 8, 10, 360, 0, 10.0, true, 1e-6 },
        // Consecutive points more than 2R apart: each end cluster holds one point only. Arcs
        // hold the axis less firmly than full rings: the stopping rule's 0.001 mm bounds them.
        FitRow { "FarRingsOfTwoPoints", kAlongY, 5, 2, 120, 0, 6.0, true, 1e-3 },
        FitRow { "HalfCircleArcs", kOblique, 4, 5, 180, 0, 8.5, true, 1e-3 },
        FitRow { "NoiseOfATenthMillimetre", kOblique, 6, 8, 360, 0.1, 8.5, true, 0.1 },
        FitRow { "PointsOnALargerCylinderFail", kAlongZ, 4, 6, 360, 0, 10.0, false, 0 },
        FitRow { "PointsOnASmallerCylinderFail", kOblique, 4, 6, 360, 0, 8.5 * 1.2, false, 0 }),
    [](const ::testing::TestParamInfo<FitRow>& row) { return std::string(row.param.name); });

TEST(CentreLine, ResidualOfExactPointsIsNearZero)
{
    const std::vector<Ulv::Vec3> points = cylinderPoints(kOblique, 5, 8);
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    ASSERT_TRUE(TqnSD::fitBendCircle(points, kOblique.radius, start, end));
    TqnSD::CircleDistanceObjective objective(kOblique.radius, points);
    (void)objective.initialSimplex();
    // Two points of the found axis in the objective's own parameters are far more than needed:
    // the mean squared deviation of the points from the cylinder around the found line.
    double sum = 0.0;
    Ulv::Vec3 d = end - start;
    d.normalize();
    for (const Ulv::Vec3& p : points) {
        const Ulv::Vec3 w = p - start;
        const double e = (w - d * w.dot(d)).length() - kOblique.radius;
        sum += e * e;
    }
    EXPECT_LT(std::sqrt(sum / points.size()), 1e-3);
}

struct RefusedRow {
    const char* name;
    double poison;
    double radius;
    int32_t count;
};

class CentreLineRefuses : public ::testing::TestWithParam<RefusedRow> { };

TEST_P(CentreLineRefuses, BeforeTheMinimiserRuns)
{
    const RefusedRow& row = GetParam();
    std::vector<Ulv::Vec3> points = cylinderPoints(kAlongZ, 4, 6);
    points.resize(static_cast<size_t>(row.count));
    if (!std::isnan(row.poison) || row.count == 24)
        points[points.size() / 2].y = row.poison;
    Ulv::Vec3 start(7, 7, 7);
    Ulv::Vec3 end(7, 7, 7);
    EXPECT_FALSE(TqnSD::fitBendCircle(points, row.radius, start, end));
    EXPECT_DOUBLE_EQ(start.x, 7.0);
    EXPECT_DOUBLE_EQ(end.y, 7.0);
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Rows, CentreLineRefuses,
    ::testing::Values(RefusedRow { "NaNCoordinate", kNaN, 12.0, 24 },
        RefusedRow { "InfiniteCoordinate", kInf, 12.0, 24 }, RefusedRow { "NegativeInfinity", -kInf, 12.0, 24 },
        RefusedRow { "ZeroRadius", 0.0, 0.0, 24 }, RefusedRow { "NegativeRadius", 0.0, -3.0, 24 },
        RefusedRow { "NaNRadius", 0.0, kNaN, 24 }, RefusedRow { "NoPoints", 0.0, 12.0, 0 },
        RefusedRow { "TwoPoints", 0.0, 12.0, 2 }),
    [](const ::testing::TestParamInfo<RefusedRow>& row) { return std::string(row.param.name); });

TEST(CircleCentre, FitsACircleSeenInAPlaneFrame)
{
    // A circle of radius 5 about (3, -2) in the frame's plane z = 0 after a shift by (10, 0, 4).
    Ulv::Trf3 frame;
    frame.setRotation(Ulv::Vec3(10, 0, 4), Ulv::Vec3(0, 0, 1), Ulv::Vec3(1, 0, 0));
    std::vector<Ulv::Vec3> points;
    for (int k = 0; k < 7; ++k) {
        const double a = 0.4 + k * 0.8;
        points.emplace_back(10 + 3 + 5 * std::cos(a), -2 + 5 * std::sin(a), 4 + (k % 2 ? 1.5 : -2.0));
    }
    const Ulv::Vec2 c = TqnSD::circleCentre2D(points, frame);
    EXPECT_NEAR(c.x, 3.0, 1e-9);
    EXPECT_NEAR(c.y, -2.0, 1e-9);
    EXPECT_FALSE(c.isDerivative);
}

TEST(CircleCentre, CollinearPointsOfExactZeroDeterminantGiveTheCentroid)
{
    const std::vector<Ulv::Vec3> points { Ulv::Vec3(0, 1, 0), Ulv::Vec3(2, 1, 0), Ulv::Vec3(4, 1, 0) };
    const Ulv::Vec2 c = TqnSD::circleCentre2D(points, Ulv::Trf3());
    EXPECT_DOUBLE_EQ(c.x, 2.0);
    EXPECT_DOUBLE_EQ(c.y, 1.0);
    const Ulv::Vec2 none = TqnSD::circleCentre2D({}, Ulv::Trf3());
    EXPECT_DOUBLE_EQ(none.x, 0.0);
    EXPECT_DOUBLE_EQ(none.y, 0.0);
}

TEST(CentreLineObjective, SimplexSizeWeighsAnglesAgainstLengths)
{
    const std::vector<Ulv::Vec3> none;
    TqnSD::CircleDistanceObjective objective(1.0, none);
    EXPECT_DOUBLE_EQ(objective.simplexSize({ { 0, 1e-5 }, { 0, 0 }, { 0, 0 }, { 0, 0 } }), 1e-3);
    EXPECT_DOUBLE_EQ(objective.simplexSize({ { 0, 0 }, { 0, 2e-5 }, { 0, 1e-3 }, { 0, 0 } }), 2e-3);
    EXPECT_DOUBLE_EQ(objective.simplexSize({ { 0, 0 }, { 0, 0 }, { 0, 1e-3 }, { -1, 1 } }), 2.0);
}

TEST(CentreLineObjective, StartSimplexHasFiveVerticesAroundTheEstimate)
{
    const std::vector<Ulv::Vec3> points = cylinderPoints(kAlongZ, 4, 6);
    TqnSD::CircleDistanceObjective objective(kAlongZ.radius, points);
    const auto simplex = objective.initialSimplex();
    ASSERT_EQ(simplex.size(), 5u);
    const double s = kAlongZ.radius * std::sqrt(0.5) * 0.25;
    EXPECT_NEAR(simplex[1][0] - simplex[0][0], 0.5235987755982988, 1e-15);
    EXPECT_NEAR(simplex[2][1] - simplex[0][1], 0.5235987755982988, 1e-15);
    EXPECT_NEAR(simplex[3][2] - simplex[0][2], s, 1e-12);
    EXPECT_NEAR(simplex[3][3] - simplex[0][3], -s, 1e-12);
    EXPECT_NEAR(simplex[4][3] - simplex[0][3], s, 1e-12);
    // Along z: theta 0, and the start point is already on the axis (the circle centre of
    // exact rings is exact), so the start value is near zero.
    EXPECT_NEAR(simplex[0][0], 0.0, 1e-9);
    EXPECT_LT(objective.evaluate(simplex[0]), 1e-12);
}

TqnSD::MsrTubeSection section(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    TqnSD::MsrTubeSection s;
    s.axisStart = s.tangentStart = s.intersectionStart = a;
    s.axisEnd = s.tangentEnd = s.intersectionEnd = b;
    return s;
}

Ulv::Vec3 mapped(const Ulv::Trf3& t, Ulv::Vec3 p)
{
    t.apply(p);
    return p;
}

TEST(MeasuredTubeFrame, FirstStraightAlongYFirstBendInTheXYPlane)
{
    TqnSD::MsrTubeCheckData data;
    data.measured.sections.push_back(section(Ulv::Vec3(10, 10, 10), Ulv::Vec3(10, 110, 10)));
    data.measured.sections.push_back(section(Ulv::Vec3(10, 120, 20), Ulv::Vec3(10, 150, 80)));
    const Ulv::Trf3 f = TqnSD::measuredTubeFrame(data);
    const Ulv::Vec3 o = mapped(f, Ulv::Vec3(10, 10, 10));
    EXPECT_NEAR(o.length(), 0.0, 1e-12);
    const Ulv::Vec3 e = mapped(f, Ulv::Vec3(10, 110, 10));
    EXPECT_NEAR(e.x, 0.0, 1e-12);
    EXPECT_NEAR(e.y, 100.0, 1e-12);
    EXPECT_NEAR(e.z, 0.0, 1e-12);
    // The second section's end lies in the frame's x-y plane, on the positive x side.
    const Ulv::Vec3 q = mapped(f, Ulv::Vec3(10, 150, 80));
    EXPECT_NEAR(q.z, 0.0, 1e-9);
    EXPECT_GT(q.x, 0.0);
}

struct FallbackRow {
    const char* name;
    Ulv::Vec3 a;
    Ulv::Vec3 b;
    Ulv::Vec3 c;
    Ulv::Vec3 expectedX; // the frame's x axis in model coordinates
};

class MeasuredTubeFrameFallback : public ::testing::TestWithParam<FallbackRow> { };

TEST_P(MeasuredTubeFrameFallback, UsesAFixedAxisWhenAllSectionsAreInLine)
{
    const FallbackRow& row = GetParam();
    TqnSD::MsrTubeCheckData data;
    data.measured.sections.push_back(section(row.a, row.b));
    data.measured.sections.push_back(section(row.b, row.c));
    const Ulv::Trf3 f = TqnSD::measuredTubeFrame(data);
    EXPECT_NEAR(f.m[0][0], row.expectedX.x, 1e-12);
    EXPECT_NEAR(f.m[0][1], row.expectedX.y, 1e-12);
    EXPECT_NEAR(f.m[0][2], row.expectedX.z, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Rows, MeasuredTubeFrameFallback,
    ::testing::Values(FallbackRow { "AlongYTakesX", Ulv::Vec3(0, 0, 0), Ulv::Vec3(0, 50, 0), Ulv::Vec3(0, 90, 0),
                          Ulv::Vec3(1, 0, 0) },
        FallbackRow {
            "AlongXTakesZ", Ulv::Vec3(0, 0, 0), Ulv::Vec3(50, 0, 0), Ulv::Vec3(90, 0, 0), Ulv::Vec3(0, 0, 1) }),
    [](const ::testing::TestParamInfo<FallbackRow>& row) { return std::string(row.param.name); });

TEST(MeasuredTubeFrame, ATubeWithoutSectionsGivesAnAllZeroMatrix)
{
    const Ulv::Trf3 f = TqnSD::measuredTubeFrame(TqnSD::MsrTubeCheckData());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(f.m[r][c], 0.0);
    }
}

} // namespace tube_centre_line_test
} // namespace
