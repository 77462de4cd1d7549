/*
 * Checks the tube model on small tubes whose bends, set-backs and lengths can be worked out by
 * hand. The first tests build a model from straight ends, axis intersections or length, rotation
 * and angle rows, and compare the derived geometry. Later ones edit a model section by section,
 * and the last compares a measured tube with its master. Two pieces of state need care: the
 * rotation setting is process-wide, so tests change it through a scoped object, and the total
 * length is cached, so a test that writes fields directly must unset the cache before asking for
 * the length again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "measurement/TubeCheckData.h"

namespace {
namespace tube_model_test {

using namespace TqnSD;
using Rows = std::vector<MsrTubeModel::Row>;

namespace {

constexpr double pi = std::numbers::pi;

// The tolerance holds for each coordinate separately, not for the distance. A failure is reported
// at the lines in here, so the values printed have to tell which call it was.
void expectPoint(const Ulv::Vec3& p, double x, double y, double z, double tol = 1e-9)
{
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// Restores the process-wide rotation settings after a test changes them.
struct RotationType {
    // The destructor sets 0 and not the value found before, so two of these must not be nested:
    // the inner one would end the outer one's setting too.
    explicit RotationType(int32_t bits) { setTubeRotationType(bits); }
    ~RotationType() { setTubeRotationType(0); }
};

} // namespace

// Each pair of rows is one straight. The first ends at (0, 0, 0) along x, the second starts at
// (10, 10, 0) along y, so the centre is (0, 10, 0), the radius 10 and the axes meet at (10, 0, 0).
// The length is 20 + 20 + 15.71 = 55.71.
TEST(TubeModel, RightAngleBendFromTangentRows)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { -20, 0, 0 }, { 0, 0, 0 }, { 10, 10, 0 }, { 10, 30, 0 }, { 99, 99 } }));
    ASSERT_EQ(m.sectionCount(), 2); // the odd last row is ignored
    const MsrTubeSection& s = m.sections[0];
    EXPECT_TRUE(s.bendSet);
    EXPECT_NEAR(s.bendAngle, pi / 2, 1e-12);
    EXPECT_NEAR(s.bendRadius, 10, 1e-9);
    expectPoint(m.sectionCircle(0), 0, 10, 0);
    expectPoint(s.intersectionEnd, 10, 0, 0);
    expectPoint(m.sections[1].intersectionStart, 10, 0, 0);
    // The first bend has no earlier one to turn against and gives exactly 0, whereas the last
    // section has no bend at all and gives the unset value.
    EXPECT_EQ(m.angleToPrevious(0), 0.0);
    EXPECT_EQ(m.angleToPrevious(1), kTubeUnset);
    EXPECT_EQ(m.offsetStart, 0.0);
    EXPECT_EQ(m.forcedRadii, (std::vector<double> { kTubeUnset, kTubeUnset }));
    EXPECT_NEAR(m.computeTotalLength(), 20 + 20 + 10 * pi / 2, 1e-9);
}

TEST(TubeModel, SameBendFromIntersectionRows)
{
    MsrTubeModel m;
    // The fourth value of a straight's end row is the radius of the bend that follows. At a right
    // angle the set-back is 10 tan(45°) = 10, which moves the first tangent end from x = 10 back
    // to 0 and the next start up to y = 10.
    ASSERT_TRUE(m.buildFromXyzIntersect({ { -20, 0, 0 }, { 10, 0, 0, 10 }, { 10, 0, 0 }, { 10, 30, 0 } }));
    const MsrTubeSection& s = m.sections[0];
    EXPECT_NEAR(s.bendAngle, pi / 2, 1e-12);
    EXPECT_NEAR(s.bendRadius, 10, 1e-9);
    expectPoint(s.tangentEnd, 0, 0, 0);
    expectPoint(m.sections[1].tangentStart, 10, 10, 0);
    expectPoint(m.sectionCircle(0), 0, 10, 0);
}

TEST(TubeModel, RowsTooShortAreRejected)
{
    MsrTubeModel m;
    // The second row lacks its z value. Rejection is reported through the return value and not by
    // an exception, unlike the index errors tested further down.
    EXPECT_FALSE(m.buildFromXyzTangent({ { 0, 0, 0 }, { 10, 0 } }));
    // The radius of the bend after the first section is missing.
    EXPECT_FALSE(m.buildFromXyzIntersect({ { -20, 0, 0 }, { 10, 0, 0 }, { 10, 0, 0 }, { 10, 30, 0 } }));
    // The row stops after the angle and has no radius. In the build below, the first straight is
    // 0.05 times the root of 2, about 0.07 long, and so falls under the limit.
    EXPECT_FALSE(m.buildFromLra({ { 10, 0, 1 } }, true));
    // Section shorter than 0.1.
    EXPECT_FALSE(m.buildFromXyzTangent({ { 0, 0, 0 }, { 0.05, 0.05, 0 }, { 1, 1, 0 }, { 5, 5, 0 } }));
}

// Straights on one line span no plane of their own, yet the build succeeds with angle 0, radius 0
// and a unit normal, which can only be square to x.
TEST(TubeModel, CollinearStraightsHaveNoBend)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { 0, 0, 0 }, { 10, 0, 0 }, { 20, 0, 0 }, { 30, 0, 0 } }));
    const MsrTubeSection& s = m.sections[0];
    EXPECT_EQ(s.bendRadius, 0.0);
    EXPECT_NEAR(s.bendAngle, 0.0, 1e-12);
    EXPECT_NEAR(s.bendNormal.length(), 1.0, 1e-12); // the fitted plane's normal
    EXPECT_NEAR(s.bendNormal.x, 0.0, 1e-12);
    MsrTubeModel n;
    n.sections.resize(2);
    n.sections[1].axisStart = Ulv::Vec3(10, 0, 0);
    n.sections[1].axisEnd = Ulv::Vec3(20, 0, 0);
    n.sections[0].axisEnd = Ulv::Vec3(5, 0, 0);
    // With no intersection point and a centre lying on the common line there is nothing to derive
    // a bend from, and the call answers false instead of throwing.
    EXPECT_FALSE(n.computeBend(0, Ulv::Vec3(7, 0, 0), tubeUnsetPoint()));
}

TEST(TubeModel, IndexesAreChecked)
{
    MsrTubeModel m;
    m.sections.resize(2);
    EXPECT_THROW(m.resetSection(2), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)m.sectionCircle(-1), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)m.angleToPrevious(5), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)m.effectiveBendRadius(2), Ulv::IndexOutOfBoundsException);
    // A bend joins a section to the next one, so with two sections index 1 is valid for a section
    // but already out of range for a bend.
    EXPECT_THROW(m.computeBend(1, Ulv::Vec3(), Ulv::Vec3()), Ulv::IndexOutOfBoundsException);
}

// One right-angle bend of radius 10 at the end of section 0 (straights of 20 mm each); the
// radius the model draws, measures and lists it with, under the forced radii of each row.
struct EffectiveRadiusRow {
    const char* name;
    // Indexed by section, like the sections themselves; an empty list means no radius is forced.
    std::vector<double> forced;
    int32_t section;
    double expected;
};

class EffectiveBendRadius : public ::testing::TestWithParam<EffectiveRadiusRow> { };

// The forced list is set after the build, so the stored bend keeps radius 10 and only the
// effective radius changes. Length and centre must both follow it: a forced 25 gives 40 + 39.27 =
// 79.27, a forced 0 gives 40 and puts the centre on the tangent end.
TEST_P(EffectiveBendRadius, IsTheOneTheGeometryUses)
{
    const EffectiveRadiusRow& row = GetParam();
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { -20, 0, 0 }, { 0, 0, 0 }, { 10, 10, 0 }, { 10, 30, 0 } }));
    m.forcedRadii = row.forced;
    EXPECT_EQ(m.effectiveBendRadius(row.section), row.expected);
    // Section 0 carries the only bend, so the geometry is checked there even in the row that asks
    // about section 1; in that row bend is 10.
    const double bend = m.effectiveBendRadius(0);
    EXPECT_NEAR(m.computeTotalLength(), 40 + (bend > 0 ? bend * pi / 2 : 0), 1e-9);
    EXPECT_NEAR(m.sectionCircle(0).distance(m.sections[0].tangentEnd), bend > 0 ? bend : 0, 1e-9);
}

// Zero counts as a forced radius and a negative value does not, so a test for "greater than zero"
// would be wrong in the model. The names become part of the test names and may hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Rows, EffectiveBendRadius,
    ::testing::Values(EffectiveRadiusRow { "OwnRadiusWithoutForcedList", {}, 0, 10 },
        EffectiveRadiusRow { "ForcedRadiusWins", { 25, kTubeUnset }, 0, 25 },
        EffectiveRadiusRow { "NegativeForcedIsNotForced", { -1, kTubeUnset }, 0, 10 },
        EffectiveRadiusRow { "ZeroForcedIsForced", { 0, kTubeUnset }, 0, 0 },
        EffectiveRadiusRow { "SectionWithoutBendIsUnsetEvenWhenForced", { kTubeUnset, 30 }, 1, kTubeUnset }),
    [](const ::testing::TestParamInfo<EffectiveRadiusRow>& row) { return std::string(row.param.name); });

TEST(TubeModel, LraTangentLengths)
{
    MsrTubeModel m;
    // A row gives length, rotation, angle and radius, and true means that lengths run between
    // tangent points. The first straight starts at the origin along y, so its 10 mm end at (0, 10,
    // 0) and the set-backs come on top of the lengths.
    ASSERT_TRUE(m.buildFromLra({ { 10, 0, pi / 2, 5 }, { 10, kTubeUnset, kTubeUnset, kTubeUnset } }, true));
    const MsrTubeSection& s = m.sections[0];
    const MsrTubeSection& t = m.sections[1];
    EXPECT_TRUE(s.bendSet);
    EXPECT_FALSE(t.bendSet);
    expectPoint(s.axisStart, 0, 0, 0);
    expectPoint(s.tangentEnd, 0, 10, 0);
    EXPECT_NEAR(s.tangentEnd.distance(t.tangentStart), 5 * std::sqrt(2.0), 1e-9); // chord of the arc
    EXPECT_NEAR(t.tangentStart.distance(t.tangentEnd), 10, 1e-9);
    // The axes meet one set-back R tan(A/2) beyond the tangent points.
    EXPECT_NEAR(s.intersectionEnd.distance(s.tangentEnd), 5, 1e-9);
    EXPECT_NEAR(t.intersectionStart.distance(t.tangentStart), 5, 1e-9);
    EXPECT_NEAR(m.computeTotalLength(), 20 + 5 * pi / 2, 1e-9);
}

// Between intersection points the set-back is R tan(A/2): for a 60 degree bend
// the straights' axes meet exactly at the given lengths.
TEST(TubeModel, LraIntersectionLengthsUseTheTangentSetBack)
{
    // The set-back is 5 tan(30°) = 2.89, so of the 20 mm up to the intersection 17.11 remain
    // straight.
    const double a = pi / 3;
    const double r = 5;
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromLra({ { 20, 0, a, r }, { 20, kTubeUnset, kTubeUnset, kTubeUnset } }, false));
    const MsrTubeSection& s = m.sections[0];
    const MsrTubeSection& t = m.sections[1];
    EXPECT_NEAR(s.axisStart.distance(s.intersectionEnd), 20, 1e-9);
    EXPECT_NEAR(t.intersectionStart.distance(t.axisEnd), 20, 1e-9);
    EXPECT_NEAR(s.tangentStart.distance(s.tangentEnd), 20 - r * std::tan(a / 2), 1e-9);

    // A length of 2 is shorter than the set-back of 2.89, so no straight would be left and the
    // build is refused.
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
        xyz.push_back({ s.tangentStart.x, s.tangentStart.y, s.tangentStart.z });
        xyz.push_back({ s.tangentEnd.x, s.tangentEnd.y, s.tangentEnd.z });
    }
    MsrTubeModel n;
    ASSERT_TRUE(n.buildFromXyzTangent(xyz));
    EXPECT_NEAR(n.sections[0].bendAngle, pi / 2, 1e-9);
    EXPECT_NEAR(n.sections[1].bendRadius, 5, 1e-9);
    // Only the size of the turn is checked here; its sign is pinned by the BendPlanesTurn test
    // below.
    const double turn = n.angleToPrevious(1);
    EXPECT_NEAR(std::fabs(turn), pi / 2, 1e-9);
    {
        // The braces end the changed setting right after this one check. The same model answers
        // with the opposite sign, so the setting is applied when the angle is read and not when
        // the model is built.
        RotationType clockwise(1);
        EXPECT_NEAR(n.angleToPrevious(1), -turn, 1e-12);
    }
    EXPECT_EQ(n.angleToPrevious(0), 0.0);
}

TEST(TubeModel, ResetSection)
{
    MsrTubeModel m;
    ASSERT_TRUE(m.buildFromXyzTangent({ { -20, 0, 0 }, { 0, 0, 0 }, { 10, 10, 0 }, { 10, 30, 0 } }));
    // A made-up cached value, so that the check below shows that the reset itself drops the cache.
    m.lengthCache = 1;
    m.resetSection(0);
    const MsrTubeSection& s = m.sections[0];
    EXPECT_FALSE(s.bendSet);
    EXPECT_EQ(s.bendRadius, kTubeUnset);
    EXPECT_TRUE(isTubeUnset(s.bendNormal));
    expectPoint(s.tangentEnd, 0, 0, 0);
    expectPoint(m.sections[1].tangentStart, 10, 10, 0);
    // Before the reset this point was the corner (10, 0, 0). Without the bend it falls back to the
    // start of the straight, so a reset of one section also changes the next one.
    expectPoint(m.sections[1].intersectionStart, 10, 10, 0);
    EXPECT_EQ(m.lengthCache, kTubeUnset);
    expectPoint(m.sectionCircle(0), 0, 0, 0);
}

TEST(TubeModel, IntersectLines)
{
    Ulv::Vec3 p(1, 2, 3);
    EXPECT_FALSE(intersectLines({ 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 1, 1, 0 }, 10000, p));
    expectPoint(p, 1, 2, 3); // parallel: untouched
    // The lines do meet, at x = 20000, but beyond the limit of 10000. The result is false although
    // p has been written, so a caller can't take an unchanged p as the sign of failure.
    EXPECT_FALSE(intersectLines({ 0, 0, 0 }, { 1, 0, 0 }, { 20000, 5, 0 }, { 20000, 6, 0 }, 10000, p));
    expectPoint(p, 20000, 0, 0);
    // These lines are skew, 1 apart in z. That still counts as a hit, and p is the nearest point
    // on the first line, hence z = 0 and not 1.
    EXPECT_TRUE(intersectLines({ 0, 0, 0 }, { 1, 0, 0 }, { 5, 5, 1 }, { 5, 6, 1 }, 10000, p));
    expectPoint(p, 5, 0, 0);
}

// The centre is the mean of the four points. The normal may point to either side of the plane, so
// only the size of its z part is checked.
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
    // Copied before the transform. A translation must leave a direction alone, and must not shift
    // unset points either, since a moved marker would no longer be recognised as unset.
    const Ulv::Vec3 normal = m.sections[0].bendNormal;
    Ulv::Trf3 t; // a translation by (100, 0, 0)
    t.m[0][3] = 100;
    m.transform(t);
    EXPECT_TRUE(isTubeUnset(m.beginPoint));
    EXPECT_TRUE(isTubeUnset(m.sections[1].bendNormal));
    expectPoint(m.sections[0].axisStart, 80, 0, 0);
    expectPoint(m.sections[0].bendNormal, normal.x, normal.y, normal.z);
    expectPoint(m.sectionCircle(0), 100, 10, 0);
}

// A tube of three straights meeting at right angles, its corners (0, 0, 0), (0, 497.5, 0),
// (400, 497.5, 0) and one 297.5 further along the third straight, whose direction turns the second
// bend's plane by the row's rotation against the first's. Whichever way the master data give it,
// the second bend turns by that rotation: by the straights' ends with bends of radius 60, by their
// intersection points with radius 0 (a centre line from CAD) or 60, or by length, rotation and
// angle.
struct BendPlaneRow {
    const char* name;
    double rotationDegrees;
};

// GoogleTest finds this by name and prints the row's name in failure messages; without it the raw
// bytes of the struct would appear.
void PrintTo(const BendPlaneRow& row, std::ostream* out)
{
    *out << row.name;
}

class BendPlanesTurn : public ::testing::TestWithParam<BendPlaneRow> { };

TEST_P(BendPlanesTurn, TheSameWayHoweverTheMasterIsGiven)
{
    const double rho = GetParam().rotationDegrees * pi / 180.0;
    const double r = 60.0;
    // The third direction is a unit vector square to x, so the second bend is a right angle for
    // every rotation. With 0 it would point along -y and keep the tube flat; with 90 degrees it
    // points along z.
    const Ulv::Vec3 d3(0, -std::cos(rho), std::sin(rho));
    const Ulv::Vec3 corners[]
        = { { 0, 0, 0 }, { 0, 497.5, 0 }, { 400, 497.5, 0 }, Ulv::Vec3(400, 497.5, 0) + d3 * 297.5 };
    const auto row = [](const Ulv::Vec3& p) { return MsrTubeModel::Row { p.x, p.y, p.z }; };
    const auto withRadius = [](const Ulv::Vec3& p, double radius) {
        return MsrTubeModel::Row { p.x, p.y, p.z, radius };
    };

    struct Build {
        const char* name;
        MsrTubeModel tube;
        bool built = false;
    };
    std::vector<Build> builds(4);
    builds[0].name = "XYZ tangent, radius 60";
    // A right-angle bend of radius 60 has a set-back of 60, so the straights end 60 before and
    // start 60 after each corner: 497.5 becomes 437.5, and the middle one runs from x = 60 to 340.
    builds[0].built = builds[0].tube.buildFromXyzTangent({ row(corners[0]), row(Ulv::Vec3(0, 437.5, 0)),
        row(Ulv::Vec3(60, 497.5, 0)), row(Ulv::Vec3(340, 497.5, 0)), row(corners[2] + d3 * r), row(corners[3]) });
    // Fills the second and third build. Each inner corner is given twice, with a radius as the end
    // of one straight and without as the start of the next; the radius on the very last row has no
    // bend to follow it.
    for (const auto& [index, radius] : { std::pair { 1, 0.0 }, std::pair { 2, r } }) {
        Build& b = builds[size_t(index)];
        b.name = index == 1 ? "XYZ intersect, radius 0" : "XYZ intersect, radius 60";
        b.built = b.tube.buildFromXyzIntersect({ row(corners[0]), withRadius(corners[1], radius), row(corners[1]),
            withRadius(corners[2], radius), row(corners[2]), withRadius(corners[3], radius) });
    }
    builds[3].name = "LRA tangent";
    // The same tube in lengths between tangent points: 497.5 - 60, 400 - 60 - 60 and 297.5 - 60.
    // The rotation stands in the second row because it turns the second bend.
    builds[3].built = builds[3].tube.buildFromLra(
        { { 437.5, 0, pi / 2, r }, { 280, rho, pi / 2, r }, { 237.5, kTubeUnset, kTubeUnset, kTubeUnset } }, true);

    for (const Build& b : builds) {
        ASSERT_TRUE(b.built) << b.name;
        ASSERT_EQ(b.tube.sectionCount(), 3) << b.name;
        EXPECT_NEAR(b.tube.sections[0].bendAngle, pi / 2, 1e-7) << b.name;
        EXPECT_NEAR(b.tube.sections[1].bendAngle, pi / 2, 1e-7) << b.name;
        EXPECT_EQ(b.tube.angleToPrevious(0), 0.0) << b.name;
        // The sign counts here, unlike in RotationBetweenBends, so a build whose normals are
        // flipped for one of the bends fails.
        EXPECT_NEAR(b.tube.angleToPrevious(1), rho, 1e-9) << b.name;
        // The corners are where the straights' axes meet, in every build.
        expectPoint(b.tube.sections[1].intersectionStart, corners[1].x, corners[1].y, corners[1].z, 1e-6);
        expectPoint(b.tube.sections[1].intersectionEnd, corners[2].x, corners[2].y, corners[2].z, 1e-6);
    }
    // Counted clockwise, every build turns the other way alike.
    RotationType clockwise(1);
    for (const Build& b : builds)
        EXPECT_NEAR(b.tube.angleToPrevious(1), -rho, 1e-9) << b.name;
}

// At 90 degrees the cosine part of the third direction vanishes; the 45 degree row has both parts,
// and the negative row catches a lost sign.
INSTANTIATE_TEST_SUITE_P(Rows, BendPlanesTurn,
    ::testing::Values(BendPlaneRow { "QuarterTurnOneWay", 90.0 }, BendPlaneRow { "QuarterTurnTheOtherWay", -90.0 },
        BendPlaneRow { "EighthTurn", 45.0 }),
    [](const ::testing::TestParamInfo<BendPlaneRow>& row) { return std::string(row.param.name); });

// ---- editing while measuring

using Ulv::Vec3;

Vec3 at(double x, double y, double z)
{
    return Vec3(x, y, z, false);
}

TEST(TubeModelEdit, SectionEndsGiveTheBendOfTheirInnerEnds)
{
    MsrTubeModel m;
    // Straights along x and y whose inner ends lie 50 from the corner (100, 0, 0);
    // the last, odd triple is ignored.
    ASSERT_TRUE(setFromSectionEnds(m, { at(0, 0, 0), at(50, 0, 0), at(100, 50, 0), at(100, 150, 0), at(7, 7, 7) }));
    ASSERT_EQ(2, m.sectionCount());
    const MsrTubeSection& s = m.sections[0];
    EXPECT_TRUE(s.bendSet);
    EXPECT_NEAR(50.0, s.bendRadius, 1e-9);
    EXPECT_NEAR(pi / 2, s.bendAngle, 1e-12);
    EXPECT_NEAR(0.0, m.offsetStart, 0.0);
    // The quarter circle of radius 50 is 25 pi long, which makes about 228.54 in all. This call
    // also fills the cache that the next check relies on.
    EXPECT_NEAR(50.0 + 100.0 + 25.0 * pi, m.length(), 1e-9);
    // Kept until a change.
    m.sections[0].bendRadius = 10.0;
    EXPECT_NEAR(50.0 + 100.0 + 25.0 * pi, m.length(), 1e-9);
    // Both straights still count afterwards, so index 1 is kept and the visible effect is the
    // dropped cache: the radius of 10 written above now gives 150 + 15.71.
    m.truncate(1);
    EXPECT_NEAR(50.0 + 100.0 + 5.0 * pi, m.length(), 1e-9);
    EXPECT_FALSE(setFromSectionEnds(m, { at(0, 0, 0), at(0.05, 0, 0) }));
}

TEST(TubeModelEdit, ForcedRadiiAreReadWithinTheirList)
{
    MsrTubeModel m;
    ASSERT_TRUE(setFromSectionEnds(m, { at(0, 0, 0), at(50, 0, 0), at(100, 50, 0), at(100, 150, 0) }));
    const double straights = 150.0;
    // A forced 0 takes the arc out of the total. Afterwards the list is emptied while two sections
    // remain, so the length must not read past its end, and an unset radius must add nothing
    // rather than the marker value times the angle.
    m.forcedRadii = { 0.0, 0.0 };
    m.lengthCache = kTubeUnset;
    EXPECT_NEAR(straights, m.length(), 1e-9);
    m.forcedRadii.clear();
    m.sections[0].bendRadius = kTubeUnset;
    m.lengthCache = kTubeUnset;
    EXPECT_NEAR(straights, m.length(), 1e-9);
    m.sections[0].bendRadius = 50.0;
    m.lengthCache = kTubeUnset;
    EXPECT_NEAR(straights + 25.0 * pi, m.length(), 1e-9);
}

TEST(TubeModelEdit, BeginAndEndPointsTurnTheAxisAndApplyTheOffsets)
{
    MsrTubeModel m;
    m.offsetStart = 5.0;
    m.offsetEnd = 3.0;
    m.setEndPoint(at(1, 1, 1)); // nothing to apply it to, and not kept
    // Kept although there is no section yet, and applied when addSection brings one. The point is
    // projected onto the axis, giving x = -10, and the offset of 5 moves it outwards to -15.
    m.setBeginPoint(at(-10, 2, 0));
    m.addSection(at(0, 0, 0), at(100, 0, 0));
    expectPoint(m.sections[0].tangentStart, -15, 0, 0);
    expectPoint(m.sections[0].intersectionStart, -15, 0, 0);
    // A begin point beyond the axis end: the section is turned first.
    m.setBeginPoint(at(120, 0, 0));
    // The point at x = 120 is nearer to the end at 100, so start and end swap and outwards now
    // means growing x: 120 + 5 = 125. The end point at -20 goes the other way to -23.
    expectPoint(m.sections[0].axisStart, 100, 0, 0);
    expectPoint(m.sections[0].tangentStart, 125, 0, 0);
    m.setEndPoint(at(-20, 0, 0));
    expectPoint(m.sections[0].tangentEnd, -23, 0, 0);
    // An unset point takes the correction back completely: the tangent end returns to the axis
    // end, with no offset applied.
    m.setEndPoint(tubeUnsetPoint());
    expectPoint(m.sections[0].tangentEnd, m.sections[0].axisEnd.x, 0, 0);
    m.setBeginPoint(tubeUnsetPoint());
    expectPoint(m.sections[0].tangentStart, 100, 0, 0);
}

TEST(TubeModelEdit, RemovingASectionResetsTheBendsBesideIt)
{
    MsrTubeModel m;
    ASSERT_TRUE(setFromSectionEnds(
        m, { at(0, 0, 0), at(50, 0, 0), at(100, 50, 0), at(100, 150, 0), at(150, 200, 0), at(250, 200, 0) }));
    ASSERT_TRUE(m.sections[0].bendSet && m.sections[1].bendSet);
    // A copy, so that both removals start from the same three straights. Removing the first leaves
    // the bend between the other two intact; removing the middle one takes away the partner of the
    // first bend, which is therefore reset.
    MsrTubeModel first = m;
    first.removeSection(0);
    ASSERT_EQ(2, first.sectionCount());
    EXPECT_TRUE(first.sections[0].bendSet); // the old second section keeps its bend
    // The list is kept at one entry for each section.
    EXPECT_EQ(2u, first.skipBends.size());
    m.removeSection(1);
    ASSERT_EQ(2, m.sectionCount());
    EXPECT_FALSE(m.sections[0].bendSet);
    expectPoint(m.sections[0].tangentEnd, 50, 0, 0);
    EXPECT_THROW(m.removeSection(2), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW(m.truncate(-1), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW(m.setBend(1, true, at(0, 0, 0), tubeUnsetPoint()), Ulv::IndexOutOfBoundsException);
}

TEST(TubeModelEdit, AGivenRadiusStaysWhereTheBendIsNotFitted)
{
    MsrTubeModel m;
    m.addSection(at(0, 0, 0), at(50, 0, 0));
    m.addSection(at(100, 50, 0), at(100, 150, 0));
    EXPECT_EQ(2u, m.forcedRadii.size());
    m.sections[0].bendRadius = 77.0;
    // With false the given radius of 77 is left as it is, although the tangent end and the
    // intersection are still set from the centre and corner passed in. The computeBend call
    // further down replaces it by the fitted 50.
    ASSERT_TRUE(m.setBend(0, false, at(50, 50, 0), at(100, 0, 0)));
    EXPECT_NEAR(77.0, m.sections[0].bendRadius, 0.0);
    expectPoint(m.sections[0].tangentEnd, 50, 0, 0);
    expectPoint(m.sections[0].intersectionEnd, 100, 0, 0);
    ASSERT_TRUE(m.computeBend(0, at(50, 50, 0), at(100, 0, 0)));
    EXPECT_NEAR(50.0, m.sections[0].bendRadius, 1e-9);
}

TEST(TubeCheckDeviation, KindsSectionsAndTheComparisonTransform)
{
    MsrTubeCheckData data;
    ASSERT_TRUE(setFromSectionEnds(data.measured, { at(0, 0, 0), at(50, 0, 0), at(100, 50, 0), at(100, 150, 0) }));
    // Master and measured start out equal, so every deviation asked for is zero until the
    // comparison transform is set.
    data.master = data.measured;
    for (int32_t section = 0; section < 2; ++section) {
        for (const bool begin : { true, false }) {
            for (const int32_t kind : { 2, 3 })
                expectPoint(data.pointDeviation(kind, section, begin), 0, 0, 0);
        }
    }
    for (const int32_t kind : { 1, 4 })
        expectPoint(data.pointDeviation(kind, 0, true), 0, 0, 0);
    data.comparison = Ulv::Trf3(1, 0, 0, 1.5, 0, 1, 0, -2, 0, 0, 1, 0.25);
    // With equal points the deviation is exactly the translation in the transform's fourth column.
    expectPoint(data.pointDeviation(MsrTubeCheckData::kTangentPoints, 1, false), 1.5, -2, 0.25);
    EXPECT_THROW((void)data.pointDeviation(2, 2, true), Ulv::IndexOutOfBoundsException);
    EXPECT_THROW((void)data.pointDeviation(3, -1, true), Ulv::IndexOutOfBoundsException);
    // Now the measured tube has two sections and the master one. Index 1 must be refused, so a
    // section has to exist in both tubes.
    data.master.removeSection(1);
    EXPECT_THROW((void)data.pointDeviation(2, 1, true), Ulv::IndexOutOfBoundsException);
}

} // namespace tube_model_test
} // namespace
