#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "base/Exceptions.h"
#include "measurement/TubeCheckData.h"

namespace {
namespace tube_model_test {

using namespace TqnSD;
using Rows = std::vector<MsrTubeModel::Row>;

namespace {

constexpr double pi = std::numbers::pi;

void expectPoint(const Ulv::Vec3& p, double x, double y, double z, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// Restores the process-wide rotation settings after a test changes them.
struct RotationType {
    explicit RotationType(int32_t bits) { setTubeRotationType(bits); }
    ~RotationType() { setTubeRotationType(0); }
};

} // namespace

TEST(TubeModel, RightAngleBendFromTangentRows)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { -20, 0, 0 }, { 0, 0, 0 }, { 10, 10, 0 }, { 10, 30, 0 }, { 99, 99 } }));
    ASSERT_EQ(m.sectionCount(), 2); // the odd last row is ignored
    const MsrTubeSection& s = m.sections[0];
    EXPECT_TRUE(s.set);
    EXPECT_NEAR(s.angle, pi / 2, 1e-12);
    EXPECT_NEAR(s.radius, 10, 1e-9);
    expectPoint(m.sectionCircle(0), 0, 10, 0);
    expectPoint(s.isEnd, 10, 0, 0);
    expectPoint(m.sections[1].isStart, 10, 0, 0);
    EXPECT_EQ(m.angleToPrevious(0), 0.0);
    EXPECT_EQ(m.angleToPrevious(1), kTubeUnset);
    EXPECT_EQ(m.startOffset, 0.0);
    EXPECT_EQ(m.forcedRadii, (std::vector<double> { kTubeUnset, kTubeUnset }));
    EXPECT_NEAR(m.computeTotalLength(), 20 + 20 + 10 * pi / 2, 1e-9);
}

TEST(TubeModel, SameBendFromIntersectionRows)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzIntersect({ { -20, 0, 0 }, { 10, 0, 0, 10 }, { 10, 0, 0 }, { 10, 30, 0 } }));
    const MsrTubeSection& s = m.sections[0];
    EXPECT_NEAR(s.angle, pi / 2, 1e-12);
    EXPECT_NEAR(s.radius, 10, 1e-9);
    expectPoint(s.tanEnd, 0, 0, 0);
    expectPoint(m.sections[1].tanStart, 10, 10, 0);
    expectPoint(m.sectionCircle(0), 0, 10, 0);
}

TEST(TubeModel, RowsTooShortAreRejected)
{
    MsrTubeModel m;
    EXPECT_FALSE(m.buildFromXyzTangent({ { 0, 0, 0 }, { 10, 0 } }));
    // The radius of the bend after the first section is missing.
    EXPECT_FALSE(m.buildFromXyzIntersect({ { -20, 0, 0 }, { 10, 0, 0 }, { 10, 0, 0 }, { 10, 30, 0 } }));
    EXPECT_FALSE(m.buildFromLra({ { 10, 0, 1 } }, true));
    // Section shorter than 0.1.
    EXPECT_FALSE(m.buildFromXyzTangent({ { 0, 0, 0 }, { 0.05, 0.05, 0 }, { 1, 1, 0 }, { 5, 5, 0 } }));
}

TEST(TubeModel, CollinearStraightsHaveNoBend)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { 0, 0, 0 }, { 10, 0, 0 }, { 20, 0, 0 }, { 30, 0, 0 } }));
    const MsrTubeSection& s = m.sections[0];
    EXPECT_EQ(s.radius, 0.0);
    EXPECT_NEAR(s.angle, 0.0, 1e-12);
    EXPECT_NEAR(s.normal.length(), 1.0, 1e-12); // the fitted plane's normal
    EXPECT_NEAR(s.normal.x, 0.0, 1e-12);
    MsrTubeModel n;
    n.sections.resize(2);
    n.sections[1].start = Ulv::Vec3(10, 0, 0);
    n.sections[1].end = Ulv::Vec3(20, 0, 0);
    n.sections[0].end = Ulv::Vec3(5, 0, 0);
    EXPECT_FALSE(n.computeBend(0, Ulv::Vec3(7, 0, 0), tubeUnsetPoint()));
}

TEST(TubeModel, IndexesAreChecked)
{
    MsrTubeModel m;
    m.sections.resize(2);
    EXPECT_THROW(m.resetSection(2), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)m.sectionCircle(-1), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)m.angleToPrevious(5), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW(m.computeBend(1, Ulv::Vec3(), Ulv::Vec3()), Ulv::IndexOutOfBoundsException);
}

TEST(TubeModel, LraTangentLengths)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromLra({ { 10, 0, pi / 2, 5 }, { 10, kTubeUnset, kTubeUnset, kTubeUnset } }, true));
    const MsrTubeSection& s = m.sections[0];
    const MsrTubeSection& t = m.sections[1];
    EXPECT_TRUE(s.set);
    EXPECT_FALSE(t.set);
    expectPoint(s.start, 0, 0, 0);
    expectPoint(s.tanEnd, 0, 10, 0);
    EXPECT_NEAR(s.tanEnd.distance(t.tanStart), 5 * std::sqrt(2.0), 1e-9); // chord of the arc
    EXPECT_NEAR(t.tanStart.distance(t.tanEnd), 10, 1e-9);
    // The axes meet one set-back R tan(A/2) beyond the tangent points.
    EXPECT_NEAR(s.isEnd.distance(s.tanEnd), 5, 1e-9);
    EXPECT_NEAR(t.isStart.distance(t.tanStart), 5, 1e-9);
    EXPECT_NEAR(m.computeTotalLength(), 20 + 5 * pi / 2, 1e-9);
}

// Between intersection points the set-back is R tan(A/2): for a 60 degree bend
// the straights' axes meet exactly at the given lengths.
TEST(TubeModel, LraIntersectionLengthsUseTheTangentSetBack)
{
    const double a = pi / 3;
    const double r = 5;
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromLra({ { 20, 0, a, r }, { 20, kTubeUnset, kTubeUnset, kTubeUnset } }, false));
    const MsrTubeSection& s = m.sections[0];
    const MsrTubeSection& t = m.sections[1];
    EXPECT_NEAR(s.start.distance(s.isEnd), 20, 1e-9);
    EXPECT_NEAR(t.isStart.distance(t.end), 20, 1e-9);
    EXPECT_NEAR(s.tanStart.distance(s.tanEnd), 20 - r * std::tan(a / 2), 1e-9);

    EXPECT_FALSE(m.buildFromLra({ { 2, 0, a, r }, { 20, kTubeUnset, kTubeUnset, kTubeUnset } }, false));
}

TEST(TubeModel, RotationBetweenBends)
{
    // Three straights: the second bend turns out of the first bend's plane.
    const Rows rows = { { 10, 0, pi / 2, 5 }, { 10, pi / 2, pi / 2, 5 }, { 10, kTubeUnset, kTubeUnset, kTubeUnset } };
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromLra(rows, true));
    // Rebuild from the tangent points so that the rotation is measured, not given.
    Rows xyz;
    for (const MsrTubeSection& s : m.sections) {
        xyz.push_back({ s.tanStart.x, s.tanStart.y, s.tanStart.z });
        xyz.push_back({ s.tanEnd.x, s.tanEnd.y, s.tanEnd.z });
    }
    MsrTubeModel n;
    ASSERT_TRUE(n.buildFromXyzTangent(xyz));
    EXPECT_NEAR(n.sections[0].angle, pi / 2, 1e-9);
    EXPECT_NEAR(n.sections[1].radius, 5, 1e-9);
    const double turn = n.angleToPrevious(1);
    EXPECT_NEAR(std::fabs(turn), pi / 2, 1e-9);
    {
        RotationType clockwise(1);
        EXPECT_NEAR(n.angleToPrevious(1), -turn, 1e-12);
    }
    EXPECT_EQ(n.angleToPrevious(0), 0.0);
}

TEST(TubeModel, ResetSection)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { -20, 0, 0 }, { 0, 0, 0 }, { 10, 10, 0 }, { 10, 30, 0 } }));
    m.totalLength = 1;
    m.resetSection(0);
    const MsrTubeSection& s = m.sections[0];
    EXPECT_FALSE(s.set);
    EXPECT_EQ(s.radius, kTubeUnset);
    EXPECT_TRUE(isTubeUnset(s.normal));
    expectPoint(s.tanEnd, 0, 0, 0);
    expectPoint(m.sections[1].tanStart, 10, 10, 0);
    expectPoint(m.sections[1].isStart, 10, 10, 0);
    EXPECT_EQ(m.totalLength, kTubeUnset);
    expectPoint(m.sectionCircle(0), 0, 0, 0);
}

TEST(TubeModel, IntersectLines)
{
    Ulv::Vec3 p(1, 2, 3);
    EXPECT_FALSE(intersectLines({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, 10000, p));
    expectPoint(p, 1, 2, 3); // parallel: untouched
    EXPECT_FALSE(intersectLines({ 0, 0, 0 }, { 1, 0, 0 }, { 20000, 5, 0 }, { 20000, 6, 0 }, 10000, p));
    expectPoint(p, 20000, 0, 0);
    EXPECT_TRUE(intersectLines({ 0, 0, 0 }, { 1, 0, 0 }, { 5, 5, 1 }, { 5, 6, 1 }, 10000, p));
    expectPoint(p, 5, 0, 0);
}

TEST(TubeModel, FitPlane)
{
    Ulv::Vec3 c, n;
    ASSERT_TRUE(fitPlane({ 0, 0, 2 }, { 4, 0, 2 }, { 4, 4, 2 }, { 0, 4, 2 }, c, n));
    expectPoint(c, 2, 2, 2);
    EXPECT_NEAR(std::fabs(n.z), 1.0, 1e-12);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(fitPlane({ nan, 0, 0 }, { 4, 0, 2 }, { 4, 4, 2 }, { 0, 4, 2 }, c, n));
}

TEST(TubeModel, TransformKeepsUnsetPointsAndMovesNoNormal)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { -20, 0, 0 }, { 0, 0, 0 }, { 10, 10, 0 }, { 10, 30, 0 } }));
    const Ulv::Vec3 normal = m.sections[0].normal;
    Ulv::Trf3 t; // a translation by (100, 0, 0)
    t.m[0][3] = 100;
    m.transform(t);
    EXPECT_TRUE(isTubeUnset(m.beginPoint));
    EXPECT_TRUE(isTubeUnset(m.sections[1].normal));
    expectPoint(m.sections[0].start, 80, 0, 0);
    expectPoint(m.sections[0].normal, normal.x, normal.y, normal.z);
    expectPoint(m.sectionCircle(0), 100, 10, 0);
}

} // namespace tube_model_test
} // namespace
