// The inverted pen's point: the start guess of the ball centre, and the sphere fit with its
// spread and error limits against numpy's least-squares centre.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "measurement/InvertedPenFit.h"
#include "testsupport/TestSupport.h"

namespace {
namespace inverted_pen_fit_test {

using TqnSD::InvertedPenFitOutcome;
using Ulv::Vec3;

// Writes each point as "x,y,z;" for the Python script, so two points give "1,2,3;4,5,6;".
// Seventeen significant digits carry a double through text and back without loss.
std::string numbers(const std::vector<Vec3>& points)
{
    std::ostringstream out;
    out.precision(17);
    for (const Vec3& p : points)
        out << p.x << ',' << p.y << ',' << p.z << ';';
    return out.str();
}

// A single point in the same precision, but without the closing semicolon.
std::string numbers(const Vec3& p)
{
    std::ostringstream out;
    out.precision(17);
    out << p.x << ',' << p.y << ',' << p.z;
    return out.str();
}

// Touches of a pen of that length around centre, from directions within capDegrees of the
// axis, each moved by up to noise along its direction (as a worn or badly held tip would).
std::vector<Vec3> touches(const Vec3& centre, double length, int count, double capDegrees, double noise, uint32_t seed,
    const Vec3& axis = Vec3(0, 0, 1))
{
    // A fixed seed repeats the same touches on each run, so a failing row can be run again with
    // the same points.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The helper vector must not be parallel to the axis, or the cross product below would be zero
    // and could not be normalized. The default axis z takes (1, 0, 0), which gives e1 = (0, 1, 0)
    // and e2 = (-1, 0, 0).
    Vec3 u = std::fabs(axis.x) < 0.9 ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    Vec3 w = axis;
    w.normalize();
    Vec3 e1 = w.cross(u);
    e1.normalize();
    const Vec3 e2 = w.cross(e1);
    const double cap = capDegrees * std::numbers::pi / 180.0;
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) {
        // The square root spreads the touches about evenly over the cap's area instead of crowding
        // them at the axis: a draw of 0.25 with a cap of 60° gives 30°, not 15°.
        const double polar = cap * std::sqrt(unit(random));
        // Each touch gets its own sector of the full turn and a random place in it. With 8 touches
        // the sectors are 45° wide, so the touches go all the way round the axis.
        const double around = 2.0 * std::numbers::pi * (double(i) + unit(random)) / double(count);
        const Vec3 dir = w * std::cos(polar) + (e1 * std::cos(around) + e2 * std::sin(around)) * std::sin(polar);
        // The factor runs from -1 to 1, so noise 0.2 on length 30 gives distances between 29.8 and
        // 30.2, and noise 0 gives the exact length.
        const double r = length + noise * (2.0 * unit(random) - 1.0);
        out.push_back(centre + dir * r);
    }
    return out;
}

// A centre with a NaN coordinate fails here, since its distance compares false with the tolerance.
bool nearPoint(const Vec3& a, const Vec3& b, double tolerance)
{
    return a.distance(b) <= tolerance;
}

// ---- the start guess

TEST(BallCentreStartPoint, FourPointsOfTheBallGiveItsCentreInEveryOrder)
{
    // All four points are 10 from the origin; for the last one 36 + 23.04 + 40.96 = 100. The seeds
    // vary the random choices of the guess, and none of them may change the centre.
    const std::vector<Vec3> points { { 10, 0, 0 }, { 0, 10, 0 }, { 0, 0, 10 }, { -6, 4.8, 6.4 } };
    for (uint32_t seed = 0; seed < 24; ++seed) {
        std::mt19937 random(seed);
        const Vec3 s = TqnSD::ballCentreStartPoint(points, 10.0, random);
        EXPECT_TRUE(nearPoint(s, Vec3(), 1e-9)) << "seed " << seed << ": " << numbers(s);
        EXPECT_FALSE(s.isDerivative);
    }
}

struct CentroidRow {
    const char* name;
    std::vector<Vec3> points;
    double radius;
    Vec3 expected;
};

class BallCentreFallback : public ::testing::TestWithParam<CentroidRow> { };

// Where no candidate centre is found the result must be the plain mean of the points, whatever the
// random engine delivers, hence several seeds with one expected value.
TEST_P(BallCentreFallback, GivesTheCentroid)
{
    for (uint32_t seed = 0; seed < 6; ++seed) {
        std::mt19937 random(seed);
        const Vec3 s = TqnSD::ballCentreStartPoint(GetParam().points, GetParam().radius, random);
        EXPECT_TRUE(nearPoint(s, GetParam().expected, 1e-12)) << numbers(s);
    }
}

// The expected values are means: the collinear row gives (0 + 1 + 2 + 6) / 4 = 2.25 and the wide
// circles give a height of (0 + 0 + 1 + 2) / 4 = 0.75. An empty list must give the origin and not
// a division by zero.
INSTANTIATE_TEST_SUITE_P(InvertedPen, BallCentreFallback,
    ::testing::Values(
        // Every window's circle is the ball's great circle: d = R gives no candidate.
        CentroidRow { "plane_through_the_centre", { { 10, 0, 0 }, { 0, 10, 0 }, { -10, 0, 0 }, { 0, -10, 0 } }, 10.0,
            Vec3(0, 0, 0) },
        CentroidRow {
            "collinear_points", { { 0, 0, 0 }, { 1, 1, 1 }, { 2, 2, 2 }, { 6, 6, 6 } }, 10.0, Vec3(2.25, 2.25, 2.25) },
        CentroidRow {
            "three_points", { { 10, 0, 0 }, { 0, 10, 0 }, { 0, 0, 10 } }, 10.0, Vec3(10.0 / 3, 10.0 / 3, 10.0 / 3) },
        CentroidRow { "circles_wider_than_the_ball", { { 100, 0, 0 }, { 0, 100, 0 }, { -100, 0, 1 }, { 0, -100, 2 } },
            10.0, Vec3(0, 0, 0.75) },
        CentroidRow { "no_points", {}, 10.0, Vec3(0, 0, 0) }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the fit against numpy

struct SphereRow {
    const char* name;
    Vec3 centre;
    double length;
    int count;
    double capDegrees;
    double noise;
    uint32_t seed;
};

class InvertedPenAgainstNumpy : public ::testing::TestWithParam<SphereRow> { };

// Fits generated touches and lets the script solve the same points, passed as text, with the
// centre to compare and a tolerance of 1e-4. The true centre of the row is not compared, because
// noise moves the least-squares centre away from it.
TEST_P(InvertedPenAgainstNumpy, FitsTheLeastSquaresCentre)
{
    const SphereRow& row = GetParam();
    const std::vector<Vec3> points = touches(row.centre, row.length, row.count, row.capDegrees, row.noise, row.seed);
    // In order: the pen length, the least spread out of the touches' plane, the largest error and
    // the least second spread.
    const TqnSD::InvertedPenLimits limits { row.length, 0.5, 1.0, 0.5 };
    std::mt19937 random(7);
    const TqnSD::InvertedPenFitResult fit = TqnSD::fitInvertedPen(points, limits, random);
    // Stops here when the fit is refused, as the centre and error checked below are those of a
    // successful fit.
    ASSERT_TRUE(fit.fitted()) << int(fit.outcome);
    EXPECT_FALSE(fit.centre.isDerivative);
    EXPECT_LE(fit.error, limits.maxError);
    // The minimiser stops at a simplex of 1e-6 mm; the centre is well inside that of numpy's.
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/InvertedPen_numpy_sphere.py",
        { numbers(points), std::to_string(row.length), numbers(fit.centre), "1e-4" }));
}

// The noise of each row stays well below the error limit of 1.0, so a refusal means that the fit
// itself went wrong.
INSTANTIATE_TEST_SUITE_P(InvertedPen, InvertedPenAgainstNumpy,
    ::testing::Values(SphereRow { "exact_touches", { 12, -40, 300 }, 25.0, 8, 60, 0.0, 1 },
        SphereRow { "noisy_touches", { 512.5, 1200.25, -80 }, 30.0, 12, 50, 0.2, 2 },
        SphereRow { "short_pen_many_touches", { -3, 4, 5 }, 8.0, 40, 70, 0.05, 3 },
        SphereRow { "far_from_the_arm", { 2500, -1800, 900 }, 40.0, 10, 45, 0.3, 4 }),
    [](const auto& row) { return std::string(row.param.name); });

// ---- the limits

struct LimitRow {
    const char* name;
    std::vector<Vec3> points;
    TqnSD::InvertedPenLimits limits;
    InvertedPenFitOutcome expected;
};

class InvertedPenLimitsTest : public ::testing::TestWithParam<LimitRow> { };

TEST_P(InvertedPenLimitsTest, DecidesTheOutcome)
{
    std::mt19937 random(11);
    const TqnSD::InvertedPenFitResult fit = TqnSD::fitInvertedPen(GetParam().points, GetParam().limits, random);
    // Compared as integers so that a failure prints the number of each outcome.
    EXPECT_EQ(int(fit.outcome), int(GetParam().expected));
}

// The touches of a 60° cap of radius 25 stand about 25 (1 - cos 60°) = 12.5 mm out of their plane.
const std::vector<Vec3> kCap = touches({ 0, 0, 0 }, 25.0, 10, 60, 0.0, 5);
// Noise of up to 1.5 mm along each touch: too much for an error limit of 0.01, but within one of
// 2.0.
const std::vector<Vec3> kNoisyCap = touches({ 0, 0, 0 }, 25.0, 10, 60, 1.5, 6);

// Rows on the same touches differ in one limit only, so that limit alone decides the outcome. The
// cap's 12.5 mm depth passes a least spread of 0.5 and fails one of 20; the square with its middle
// point has no depth at all and fails even 0.5.
INSTANTIATE_TEST_SUITE_P(InvertedPen, InvertedPenLimitsTest,
    ::testing::Values(LimitRow { "three_touches", { kCap[0], kCap[1], kCap[2] }, { 25, 0.5, 1, 0.5 },
                          InvertedPenFitOutcome::TooFewPoints },
        LimitRow { "touches_in_one_plane", { { 0, 0, 0 }, { 20, 0, 0 }, { 20, 20, 0 }, { 0, 20, 0 }, { 10, 10, 0 } },
            { 25, 0.5, 1, 0.5 }, InvertedPenFitOutcome::FlatPoints },
        LimitRow { "spread_below_the_minimum", kCap, { 25, 20, 1, 0.5 }, InvertedPenFitOutcome::FlatPoints },
        LimitRow {
            "noise_above_the_error_limit", kNoisyCap, { 25, 0.5, 0.01, 0.5 }, InvertedPenFitOutcome::TooLargeError },
        LimitRow { "noise_within_a_wider_limit", kNoisyCap, { 25, 0.5, 2.0, 0.5 }, InvertedPenFitOutcome::Fitted },
        LimitRow { "second_spread_too_narrow", kCap, { 25, 0.5, 1, 100 }, InvertedPenFitOutcome::NarrowSpread },
        LimitRow { "all_limits_met", kCap, { 25, 0.5, 1, 0.5 }, InvertedPenFitOutcome::Fitted }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace inverted_pen_fit_test
} // namespace
