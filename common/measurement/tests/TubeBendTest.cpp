// The bend between two tube sections: the rows of its geometry, the errors of
// parallel and plane-less legs, and numpy on exact and noisy legs.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "measurement/TubeBend.h"
#include "measurement/TubeCheckData.h"
#include "testsupport/TestSupport.h"

namespace {
namespace tube_bend_test {

using namespace TqnSD;
using Ulv::Vec3;

Vec3 p3(double x, double y, double z)
{
    return Vec3(x, y, z, false);
}

double dist(const Vec3& a, const Vec3& b)
{
    return (a - b).length();
}

std::string text(const std::vector<Vec3>& points)
{
    std::ostringstream out;
    out.precision(17);
    for (const Vec3& p : points)
        out << p.x << "," << p.y << "," << p.z << ";";
    return out.str();
}

::testing::AssertionResult numpyAgrees(const char* kind, const std::vector<Vec3>& legs, double radius,
    const std::vector<Vec3>& points, const TubeBendResult& r)
{
    std::ostringstream rad;
    rad.precision(17);
    rad << radius;
    return TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/TubeBend_numpy.py",
        { kind, text(legs), rad.str(), points.empty() ? std::string("-") : text(points),
            text({ r.intersection, r.centre, r.tangent1, r.tangent2 }) });
}

// Legs towards and away from a corner at (100, 50, 10): the first along +x,
// the second turned by deflection in the plane z = 10.
std::vector<Vec3> legsAt(double deflection)
{
    const Vec3 x = p3(100, 50, 10);
    const Vec3 out = p3(std::cos(deflection), std::sin(deflection), 0);
    return { x - p3(400, 0, 0), x - p3(150, 0, 0), x + out * 120.0, x + out * 500.0 };
}

struct RadiusRow {
    const char* name;
    double deflection;
    double radius;
};

class TubeBendForRadius : public ::testing::TestWithParam<RadiusRow> { };

TEST_P(TubeBendForRadius, CentreOnTheBisectorAndTangentsAtTheSetBack)
{
    const RadiusRow& row = GetParam();
    const std::vector<Vec3> legs = legsAt(row.deflection);
    TubeBendResult r;
    computeTubeBend(r, row.radius, legs[0], legs[1], legs[2], legs[3], nullptr);
    ASSERT_TRUE(r.valid);
    const Vec3 corner = p3(100, 50, 10);
    EXPECT_NEAR(0.0, dist(r.intersection, corner), 1e-9);
    // The corner angle is pi minus the deflection.
    const double half = (std::numbers::pi - row.deflection) / 2.0;
    EXPECT_NEAR(row.radius / std::sin(half), dist(r.centre, corner), 1e-9);
    EXPECT_NEAR(row.radius, dist(r.centre, r.tangent1), 1e-9);
    EXPECT_NEAR(row.radius, dist(r.centre, r.tangent2), 1e-9);
    // The tangent set-back is R tan(A / 2).
    EXPECT_NEAR(row.radius * std::tan(row.deflection / 2.0), dist(r.tangent1, corner), 1e-9);
    ASSERT_TRUE(r.arc);
    EXPECT_NEAR(row.radius, r.arc->radius(), 1e-9);
    EXPECT_TRUE(numpyAgrees("radius", legs, row.radius, {}, r));
}

INSTANTIATE_TEST_SUITE_P(Rows, TubeBendForRadius,
    ::testing::Values(RadiusRow { "RightAngleRadius50", std::numbers::pi / 2, 50.0 },
        RadiusRow { "RightAngleRadiusR", std::numbers::pi / 2, 33.0 }, RadiusRow { "ShallowBend", 0.3, 80.0 },
        RadiusRow { "SharpBend", 2.6, 20.0 }, RadiusRow { "RadiusZero", 1.0, 0.0 }),
    [](const auto& r) { return std::string(r.param.name); });

TEST(TubeBend, RightAngleCentreIsRRoot2FromTheCorner)
{
    const std::vector<Vec3> legs = legsAt(std::numbers::pi / 2);
    const TubeBend bend(TubeLine::through(legs[0], legs[1]), TubeLine::through(legs[2], legs[3]), {});
    EXPECT_FALSE(bend.noIntersection());
    EXPECT_NEAR(std::numbers::pi / 2, bend.cornerAngle(), 1e-12);
    EXPECT_NEAR(50.0 * std::sqrt(2.0), dist(bend.centreForRadius(50.0), bend.corner()), 1e-9);
    EXPECT_NEAR(70.71, dist(bend.centreForRadius(50.0), bend.corner()), 0.005);
}

TEST(TubeBend, ABendPointOnlyDecidesTheTurn)
{
    const std::vector<Vec3> legs = legsAt(std::numbers::pi / 2);
    TubeBendResult without;
    computeTubeBend(without, 40.0, legs[0], legs[1], legs[2], legs[3], nullptr);
    EXPECT_FALSE(without.arc->isCcw());
    // A point at the first tangent point's polar angle turns the arc counter-clockwise;
    // one between the tangent points (a smaller angle) does not.
    TubeBendResult atStart;
    computeTubeBend(atStart, 40.0, legs[0], legs[1], legs[2], legs[3], &without.tangent1);
    EXPECT_TRUE(atStart.arc->isCcw());
    const Vec3 between = without.tangent1 + (without.tangent2 - without.tangent1) * 0.5;
    TubeBendResult inside;
    computeTubeBend(inside, 40.0, legs[0], legs[1], legs[2], legs[3], &between);
    EXPECT_FALSE(inside.arc->isCcw());
    EXPECT_NEAR(0.0, dist(without.centre, atStart.centre), 1e-12);
    EXPECT_NEAR(0.0, dist(without.centre, inside.centre), 1e-12);
}

TEST(TubeBend, ParallelLegsRaiseOnlyForAGivenRadius)
{
    // Collinear: a straight tube.
    const std::vector<Vec3> line { p3(0, 0, 0), p3(100, 0, 0), p3(200, 0, 0), p3(300, 0, 0) };
    const TubeBend straight(TubeLine::through(line[0], line[1]), TubeLine::through(line[2], line[3]), {});
    EXPECT_TRUE(straight.noIntersection());
    EXPECT_NEAR(0.0, dist(straight.corner(), p3(100, 0, 0)), 1e-9);
    EXPECT_NEAR(0.0, straight.cornerAngle(), 1e-12);
    EXPECT_NEAR(0.0, dist(straight.centreForRadius(50.0), straight.corner()), 1e-12);

    const std::vector<Vec3> parallel { p3(0, 0, 0), p3(100, 0, 0), p3(0, 30, 0), p3(100, 30, 0) };
    TubeBendResult r;
    r.centre = p3(7, 7, 7);
    EXPECT_THROW(computeTubeBend(r, 50.0, parallel[0], parallel[1], parallel[2], parallel[3], nullptr),
        TubeBend::ParallelLinesError);
    // The record stays as the caller passed it.
    EXPECT_NEAR(0.0, dist(r.centre, p3(7, 7, 7)), 0.0);
    EXPECT_STREQ("Lines have no intersection.", TubeBend::ParallelLinesError().what());
    TubeBendResult f;
    EXPECT_NO_THROW(fitTubeBend(f, 10.0, parallel[0], parallel[1], parallel[2], parallel[3], { p3(50, 15, 0) }));
    EXPECT_FALSE(f.valid);
    ASSERT_TRUE(f.arc);
    // Legs that cross far beyond the tube are parallel for the solver too.
    const std::vector<Vec3> far { p3(0, 0, 0), p3(100, 0, 0), p3(0, 30, 0), p3(100, 29.9, 0) };
    EXPECT_THROW(computeTubeBend(r, 50.0, far[0], far[1], far[2], far[3], nullptr), TubeBend::ParallelLinesError);
}

TEST(TubeBend, LegsWithoutAPlaneRaiseNoPlaneError)
{
    const Vec3 nan = p3(std::nan(""), 0, 0);
    TubeBendResult r;
    EXPECT_THROW(computeTubeBend(r, 50.0, nan, p3(1, 0, 0), p3(2, 1, 0), p3(3, 4, 0), nullptr), TubeBend::NoPlaneError);
    EXPECT_STREQ("Cannot compute average plane.", TubeBend::NoPlaneError().what());
}

TEST(TubeBend, SkewLegsMeetInTheirAveragePlane)
{
    // The second leg lifted by 4 at one end: the legs do not share a plane.
    const std::vector<Vec3> legs { p3(-300, 0, 0), p3(-100, 0, 2), p3(0, 100, -2), p3(0, 300, 2) };
    TubeBendResult r;
    computeTubeBend(r, 60.0, legs[0], legs[1], legs[2], legs[3], nullptr);
    Vec3 origin, n;
    ASSERT_TRUE(TubeBend::averagePlane(legs[0], legs[1], legs[2], legs[3], origin, n));
    for (const Vec3* p : { &r.intersection, &r.centre, &r.tangent1, &r.tangent2 })
        EXPECT_NEAR(0.0, (*p - origin).dot(n), 1e-9);
    // The arc's ends are the feet of the centre on the legs as given.
    Ulv::Trf3 back;
    ASSERT_TRUE(r.planeTrf.invert(back));
    Vec3 s1 = r.arc->getStartPnt();
    back.apply(s1);
    const TubeLine leg1 = TubeLine::through(legs[0], legs[1]);
    EXPECT_NEAR(0.0, (s1 - leg1.start).cross(leg1.direction).length(), 1e-9);
    EXPECT_TRUE(numpyAgrees("radius", legs, 60.0, {}, r));
}

TEST(TubeBend, SamplesAboveTheTubeKeepNoHalfWidthAndNoSamplesFitNothing)
{
    const std::vector<Vec3> legs = legsAt(std::numbers::pi / 2);
    TubeBend bend(TubeLine::through(legs[0], legs[1]), TubeLine::through(legs[2], legs[3]),
        { p3(120, 70, 10 + 3), p3(110, 80, 10 + 30) });
    ASSERT_TRUE(bend.fitCentre(10.0));
    EXPECT_NEAR(std::sqrt(100.0 - 9.0), bend.samples()[0].halfWidth, 1e-12);
    EXPECT_NEAR(0.0, bend.samples()[1].halfWidth, 0.0);

    TubeBend empty(TubeLine::through(legs[0], legs[1]), TubeLine::through(legs[2], legs[3]), {});
    EXPECT_FALSE(empty.fitCentre(10.0));
    TubeBendResult r;
    fitTubeBend(r, 10.0, legs[0], legs[1], legs[2], legs[3], {});
    EXPECT_FALSE(r.valid);
    EXPECT_NEAR(0.0, dist(r.centre, r.intersection), 1e-12);
}

TEST(TubeBend, EqualFarEndsTakeTheFirstLeg)
{
    // Both far ends 200 from the corner at the origin.
    const TubeBend bend(
        TubeLine::through(p3(-200, 0, 0), p3(-50, 0, 0)), TubeLine::through(p3(0, 50, 0), p3(0, 200, 0)), {});
    EXPECT_NEAR(0.0, dist(bend.bisectorPoint(), p3(-100, 100, 0)), 1e-9);
}

// Points on the surface of a bent tube of radius rho around a bend circle of
// radius bendRadius: the fit finds the centre numpy finds, on exact and noisy points.
TEST(TubeBend, FittedCentreAgreesWithNumpy)
{
    const double rho = 12.0;
    const double bendRadius = 90.0;
    const std::vector<Vec3> legs = legsAt(std::numbers::pi / 2);
    TubeBendResult given;
    computeTubeBend(given, bendRadius, legs[0], legs[1], legs[2], legs[3], nullptr);
    std::mt19937 gen(3);
    for (const double noise : { 0.0, 0.3 }) {
        std::uniform_real_distribution<double> jitter(-noise, noise);
        std::vector<Vec3> points;
        for (int i = 1; i < 8; ++i) {
            // Around the bend circle (centre C, in the plane z = 10), on the outer side
            // and the top of the tube.
            const Vec3 c = given.centre;
            const Vec3 a = given.tangent1 - c;
            const Vec3 b = given.tangent2 - c;
            const double t = i / 8.0 * (std::numbers::pi / 2);
            const Vec3 radial = (a * std::cos(t) + b * std::sin(t)) / bendRadius;
            const double phi = (i % 3) * 0.6;
            const Vec3 p = c + radial * (bendRadius + rho * std::cos(phi)) + p3(0, 0, rho * std::sin(phi));
            points.push_back(p + p3(jitter(gen), jitter(gen), jitter(gen)));
        }
        TubeBendResult r;
        fitTubeBend(r, rho, legs[0], legs[1], legs[2], legs[3], points);
        ASSERT_TRUE(r.valid) << noise;
        if (noise <= 0.0) {
            EXPECT_NEAR(0.0, dist(r.centre, given.centre), 2e-3);
        }
        EXPECT_TRUE(numpyAgrees("fit", legs, rho, points, r)) << noise;
    }
}

TEST(TubeBend, NoisyLegsAgreeWithNumpy)
{
    std::mt19937 gen(9);
    std::uniform_real_distribution<double> jitter(-0.5, 0.5);
    for (int k = 0; k < 3; ++k) {
        std::vector<Vec3> legs = legsAt(0.5 + k * 0.7);
        for (Vec3& p : legs)
            p = p + p3(jitter(gen), jitter(gen), jitter(gen));
        TubeBendResult r;
        computeTubeBend(r, 45.0, legs[0], legs[1], legs[2], legs[3], nullptr);
        EXPECT_TRUE(numpyAgrees("radius", legs, 45.0, {}, r)) << k;
    }
}

} // namespace tube_bend_test
} // namespace
