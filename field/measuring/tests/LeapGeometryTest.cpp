// The geometry behind moving the arm: the warnings four reference points earn, and the rigid
// motion found between two measurings of them whatever the order they were measured in.

#include "measuring/LeapGeometry.h"

#include "measurement/Leap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {
namespace leap_geometry_test {

using FieldMeasuring::LeapPoints;
using FieldMeasuring::LeapVerdict;
using Ulv::Trf3;
using Ulv::Vec3;

// Four points spread over a countertop and a wall: no order but their own fits them.
const std::vector<Vec3> kSpread { { 0, 0, 0 }, { 1500, 200, 50 }, { 400, 1300, -80 }, { 1100, 900, 600 } };

Trf3 rotation(double ax, double az, const Vec3& shift)
{
    const double cx = std::cos(ax), sx = std::sin(ax), cz = std::cos(az), sz = std::sin(az);
    // Rz * Rx
    return Trf3(cz, -sz * cx, sz * sx, shift.x, sz, cz * cx, -cz * sx, shift.y, 0, sx, cx, shift.z);
}

// The base moved by this: a point p of the first set-up reads move * p from the second.
const Trf3 kMove = rotation(0.12, 0.7, Vec3(350.0, -820.0, 40.0));

std::vector<Vec3> seenAfterMove(const std::vector<int>& order)
{
    std::vector<Vec3> out;
    for (int i : order)
        out.push_back(kMove * kSpread[static_cast<size_t>(i)]);
    return out;
}

void expectUndoesMove(const FieldMeasuring::LeapSolution& s)
{
    ASSERT_TRUE(s.found);
    Trf3 inverse;
    ASSERT_TRUE(kMove.invert(inverse));
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(s.transformation.m[r][c], inverse.m[r][c], 1e-9) << r << "," << c;
        EXPECT_NEAR(s.transformation.m[r][3], inverse.m[r][3], 1e-6) << r;
    }
    EXPECT_LT(s.mismatch, 1e-6);
}

struct OrderRow {
    const char* name;
    std::vector<int> order;
};

class LeapOrders : public ::testing::TestWithParam<OrderRow> { };

TEST_P(LeapOrders, FindTheMoveOfTheBaseWhateverOrderThePointsWereMeasuredIn)
{
    expectUndoesMove(FieldMeasuring::solveLeap(kSpread, seenAfterMove(GetParam().order), 0));
}

INSTANTIATE_TEST_SUITE_P(Rows, LeapOrders,
    ::testing::Values(OrderRow { "Given", { 0, 1, 2, 3 } }, OrderRow { "Swapped", { 1, 0, 2, 3 } },
        OrderRow { "Reversed", { 3, 2, 1, 0 } }, OrderRow { "Rotated", { 2, 3, 0, 1 } },
        OrderRow { "LastOfTable", { 3, 1, 0, 2 } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LeapOrderModes, GivenOrderOnlyFailsForPermutedPointsAndAllButGivenSkipsTheGivenOrder)
{
    // Only the measured order: swapped points are matched to the wrong partners.
    const auto given = FieldMeasuring::solveLeap(kSpread, seenAfterMove({ 1, 0, 2, 3 }), 1);
    EXPECT_TRUE(!given.found || given.mismatch > 100.0);
    expectUndoesMove(FieldMeasuring::solveLeap(kSpread, seenAfterMove({ 0, 1, 2, 3 }), 1));

    // Every order but the given one: matching the set with itself finds no second fit.
    const auto others = FieldMeasuring::solveLeap(kSpread, kSpread, 2);
    EXPECT_TRUE(!others.found || others.mismatch > 10.0);
    // ... and for points measured swapped the right order is not the given one.
    expectUndoesMove(FieldMeasuring::solveLeap(kSpread, seenAfterMove({ 1, 0, 2, 3 }), 2));
}

TEST(LeapMismatch, OneMisplacedPointShowsAsTheLargestResidual)
{
    auto points = seenAfterMove({ 0, 1, 2, 3 });
    points[2].z += 2.0;
    const auto s = FieldMeasuring::solveLeap(kSpread, points, 0);
    ASSERT_TRUE(s.found);
    // The fit spreads the error over the four points: it shows, but no point is off by more.
    EXPECT_GT(s.mismatch, 0.5);
    EXPECT_LE(s.mismatch, 2.0 + 1e-9);
}

struct RefusalRow {
    const char* name;
    std::vector<Vec3> definition;
    std::vector<Vec3> points;
};

class LeapRefusals : public ::testing::TestWithParam<RefusalRow> { };

TEST_P(LeapRefusals, AreNotSolvedAndNameNoPosition)
{
    const auto s = FieldMeasuring::solveLeap(GetParam().definition, GetParam().points, 0);
    EXPECT_FALSE(s.found);
    EXPECT_EQ(FieldMeasuring::leapMismatchText(s, 1.0, "mm"), "Cannot calculate a leap position!");
}

std::vector<Vec3> with(std::vector<Vec3> v, size_t i, const Vec3& p)
{
    v[i] = p;
    return v;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(Rows, LeapRefusals,
    ::testing::Values(RefusalRow { "NaNInNewPoint", kSpread, with(seenAfterMove({ 0, 1, 2, 3 }), 1, Vec3(kNaN, 0, 0)) },
        RefusalRow { "NaNInDefinition", with(kSpread, 3, Vec3(0, kNaN, 0)), seenAfterMove({ 0, 1, 2, 3 }) },
        RefusalRow { "InfiniteNewPoint", kSpread,
            with(seenAfterMove({ 0, 1, 2, 3 }), 0, Vec3(std::numeric_limits<double>::infinity(), 0, 0)) },
        RefusalRow { "CoincidingNewPoints", kSpread, with(seenAfterMove({ 0, 1, 2, 3 }), 3, kMove* kSpread[0]) },
        RefusalRow { "CoincidingDefinitionPoints", with(kSpread, 1, kSpread[2]), seenAfterMove({ 0, 1, 2, 3 }) },
        RefusalRow { "ThreePoints", kSpread, seenAfterMove({ 0, 1, 2 }) },
        RefusalRow { "FivePoints", kSpread, seenAfterMove({ 0, 1, 2, 3, 0 }) },
        RefusalRow {
            "FarApart", kSpread, { { 0, 0, 0 }, { 15000, 200, 50 }, { 400, 13000, -80 }, { 1100, 900, 6000 } } }),
    [](const auto& row) { return std::string(row.param.name); });

struct VerdictRow {
    const char* name;
    LeapPoints points;
    LeapVerdict verdict;
};

class LeapVerdicts : public ::testing::TestWithParam<VerdictRow> { };

TEST_P(LeapVerdicts, FollowTheFirstFailingTest)
{
    EXPECT_EQ(FieldMeasuring::judgeLeapPoints(GetParam().points), GetParam().verdict);
}

// A and B are the farthest pair; D lies far off their line.
constexpr Vec3 kA(0, 0, 0);
constexpr Vec3 kB(2000, 0, 0);
constexpr Vec3 kD(1400, -900, 300);

INSTANTIATE_TEST_SUITE_P(Rows, LeapVerdicts,
    ::testing::Values(VerdictRow { "Square", { Vec3(0, 0, 0), Vec3(1000, 0, 0), Vec3(1000, 1000, 0), Vec3(0, 1000, 0) },
                          LeapVerdict::TooRegular },
        VerdictRow { "Closest499OnTheLine", { kA, kB, Vec3(499, 0, 0), kD }, LeapVerdict::PointsTooClose },
        VerdictRow { "Closest499OffTheLine", { kA, kB, Vec3(0, 499, 0), kD }, LeapVerdict::PointsTooClose },
        VerdictRow { "Closest500OnTheLine", { kA, kB, Vec3(500, 0, 0), kD }, LeapVerdict::PointsOnLine },
        VerdictRow { "Line249", { kA, kB, Vec3(700, 249, 0), kD }, LeapVerdict::PointsOnLine },
        VerdictRow { "Line250", { kA, kB, Vec3(700, 250, 0), kD }, LeapVerdict::Approved },
        VerdictRow { "Spread", { kSpread[0], kSpread[1], kSpread[2], kSpread[3] }, LeapVerdict::Approved }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LeapStatistics, FarthestPairIsTheFirstOfEquallyFarPairs)
{
    // 01 and 02 are both exactly 2000 apart; the line through 0 and 1 decides (300, not 620).
    const LeapPoints p { Vec3(0, 0, 0), Vec3(2000, 0, 0), Vec3(1200, 1600, 0), Vec3(1000, 300, 0) };
    const auto s = FieldMeasuring::leapStatistics(p);
    EXPECT_NEAR(s.minLineDistance, 300.0, 1e-9);
    EXPECT_NEAR(s.minPointDistance, std::hypot(1000.0, 300.0), 1e-9);
}

TEST(LeapMismatchText, IsShownInTheCurrentUnitWithTwoDecimals)
{
    FieldMeasuring::LeapSolution s;
    s.found = true;
    s.mismatch = 2.54;
    EXPECT_EQ(FieldMeasuring::leapMismatchText(s, 25.4, "inch"), "Mismatch distance: 0.10 inch");
    EXPECT_EQ(FieldMeasuring::leapMismatchText(s, 1.0, "mm"), "Mismatch distance: 2.54 mm");
}

struct VerdictTextRow {
    const char* name;
    double mismatch;
    double unitToMm;
    const char* unit;
    const char* text;
};

class LeapConnectVerdict : public testing::TestWithParam<VerdictTextRow> { };

// Above a millimetre the connect page says what the mismatch means and what to do; below it, and
// where nothing was found, it says what it said before.
TEST_P(LeapConnectVerdict, SaysAboveTheLimitThatPointsWillBeOffAndWhatToDo)
{
    FieldMeasuring::LeapSolution s;
    s.found = true;
    s.mismatch = GetParam().mismatch;
    EXPECT_EQ(
        FieldMeasuring::leapConnectVerdict(s, GetParam().unitToMm, GetParam().unit).toStdString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Rows, LeapConnectVerdict,
    testing::Values(VerdictTextRow { "WithinTheLimit", 0.9, 1.0, "mm", "Mismatch distance: 0.90 mm" },
        VerdictTextRow { "AtTheLimit", 1.0, 1.0, "mm", "Mismatch distance: 1.00 mm" },
        VerdictTextRow { "AMisTappedPoint", 11.26, 1.0, "mm",
            "Mismatch distance: 11.26 mm\nThis is more than 1.00 mm: points measured after this leap would be off by "
            "up to the mismatch. Restart and measure the four points again, each exactly on its mark." },
        VerdictTextRow { "InInches", 2.54, 25.4, "inch",
            "Mismatch distance: 0.10 inch\nThis is more than 0.04 inch: points measured after this leap would be off "
            "by up to the mismatch. Restart and measure the four points again, each exactly on its mark." }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LeapConnectVerdictNotFound, IsTheRefusalAlone)
{
    EXPECT_EQ(FieldMeasuring::leapConnectVerdict({}, 1.0, "mm"), "Cannot calculate a leap position!");
}

} // namespace leap_geometry_test
} // namespace
