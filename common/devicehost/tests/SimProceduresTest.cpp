// The simulated arm's part in the dealer calibration: the set-ups of the five procedures at
// whole counts, each pair the reference apart in the arm's own model and within the rules of
// its procedure, and the script lines that drive them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "devicehost/encoder/SimProcedures.h"
#include "devicehost/encoder/SimScript.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

namespace {
namespace sim_procedures_test {

using namespace Tqn::Enc;
using Point = std::array<double, 3>;

// An arm that is not the calibration's default in anything the procedures find.
TqnSD::MsrCalib armOfTheTests()
{
    TqnSD::MsrCalib arm;
    // setArmValue takes a field's name and its list of numbers. Azimuth and elevation need two;
    // the PhaseMissing row below shows a script line with one being refused.
    EXPECT_TRUE(setArmValue(arm, "offset", { 337.45 }));
    EXPECT_TRUE(setArmValue(arm, "drum", { 244.05 }));
    EXPECT_TRUE(setArmValue(arm, "zero", { 15812 }));
    EXPECT_TRUE(setArmValue(arm, "azimuth", { 40, 30 }));
    EXPECT_TRUE(setArmValue(arm, "elevation", { 25, 60 }));
    return arm;
}

Point tip(const TqnSD::MsrCalib& arm, const SimCounts& c)
{
    TqnSD::MsrCalib::TipPoint p;
    // The three counts go through the arm's own model, so the distances checked below are those
    // the arm would measure. A failure is recorded but does not stop the test.
    EXPECT_TRUE(arm.computePoint(c[0], c[1], c[2], 0, false, nullptr, p));
    return { p.x, p.y, p.z };
}

double distance(const Point& a, const Point& b)
{
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The angle between two points seen from the arm's origin, degrees.
double angleBetween(const Point& a, const Point& b)
{
    const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    // The dot product over the product of the lengths is the cosine; perpendicular directions give
    // acos(0), 90 degrees. Neither point may be the origin, as a zero length would make the
    // quotient NaN.
    return std::acos(dot / (std::hypot(a[0], a[1], a[2]) * std::hypot(b[0], b[1], b[2]))) * 180.0 / std::numbers::pi;
}

struct SetupRow {
    const char* name;
    SimProcedure procedure;
    // The distance that the two points of every pair must have between them.
    double reference;
    std::size_t readings;
};

class Setups : public testing::TestWithParam<SetupRow> { };

TEST_P(Setups, PairsLieTheReferenceApartAtWholeCounts)
{
    const SetupRow& row = GetParam();
    const TqnSD::MsrCalib arm = armOfTheTests();
    // The readings are one flat list in which entries 2k and 2k + 1 form pair k.
    const std::vector<SimCounts> readings = procedureReadings(row.procedure, arm, row.reference);
    // Fatal, because the code below indexes readings 0 and 1 without looking at the size again.
    ASSERT_EQ(readings.size(), row.readings);
    // Steps from pair to pair: 48 readings make 24 comparisons. The small tolerance leaves room
    // for whole counts, which can't hit the reference exactly.
    for (std::size_t k = 0; k + 1 < readings.size(); k += 2)
        EXPECT_NEAR(distance(tip(arm, readings[k]), tip(arm, readings[k + 1])), row.reference, 3e-5)
            << "pair " << k / 2;
    const Point first = tip(arm, readings[0]);
    const Point second = tip(arm, readings[1]);
    if (row.procedure == SimProcedure::MinRadius) {
        // The head about halfway between the points, as the procedures ask.
        EXPECT_GE(angleBetween(first, second), 135.0);
        // Nearly opposite directions alone would still allow one point close to the head and the
        // other far off, so the two distances from the origin must also agree within 1.
        EXPECT_NEAR(std::hypot(first[0], first[1], first[2]), std::hypot(second[0], second[1], second[2]), 1.0);
    }
    // Here both points must lie to the same side of the origin, unlike the nearly opposite points
    // of MinRadius.
    if (row.procedure == SimProcedure::Drum) {
        EXPECT_LE(angleBetween(first, second), 45.0);
    }
    // Six readings in a row are one pair taken three times, so each reading must equal the one of
    // its parity at the start of its block. Reading 9 is compared with 6 * 1 + 1 = 7. The 24
    // vertical readings are thus 4 blocks, the 48 horizontal ones 8.
    if (row.procedure == SimProcedure::Horizontal || row.procedure == SimProcedure::Vertical) {
        // Each pair three times, its points in turn.
        for (std::size_t k = 0; k < readings.size(); ++k)
            EXPECT_EQ(readings[k], readings[6 * (k / 6) + k % 2]) << "reading " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Setups,
    testing::Values(SetupRow { "MinRadius", SimProcedure::MinRadius, 1000.0, 2 },
        SetupRow { "PenEditorsDistance", SimProcedure::MinRadius, 1500.0, 2 },
        SetupRow { "Drum", SimProcedure::Drum, 2000.0, 2 },
        SetupRow { "Elevation", SimProcedure::Elevation, 1000.0, 4 },
        SetupRow { "Vertical", SimProcedure::Vertical, 1000.0, 24 },
        SetupRow { "Horizontal", SimProcedure::Horizontal, 1000.0, 48 }),
    [](const testing::TestParamInfo<SetupRow>& row) { return std::string(row.param.name); });

TEST(SimProcedures, ASetUpOutOfReachHasNoReadings)
{
    const TqnSD::MsrCalib arm;
    // Closer than the pen's offset: no wire is that short.
    EXPECT_TRUE(procedureReadings(SimProcedure::MinRadius, arm, 100.0).empty());
    // A negative reference and NaN must both give an empty list. NaN needs its own case because
    // every ordered comparison with it is false, so a plain lower-limit test would let it through.
    EXPECT_TRUE(procedureReadings(SimProcedure::Drum, arm, -5.0).empty());
    EXPECT_TRUE(procedureReadings(SimProcedure::Drum, arm, std::nan("")).empty());
}

TEST(SimScript, AProcedureWaitsForTheResetThenMeasuresAndPressesPointByPoint)
{
    const TqnSD::MsrCalib calib;
    std::optional<SimScriptError> error;
    // The path holds a space and must survive whole, as the awaited file names below show.
    const std::vector<SimStep> steps = parseSimScript(
        "calib offset 337.45\nprocedure minradius 1000 /tmp/walk/min radius\nindexing 3\n", calib, error);
    ASSERT_FALSE(error) << error->what;
    // One step that waits for the reset, three for each of the two points, and one for the
    // indexing line. The calib line adds no step; it changes the arm used by the lines after it.
    ASSERT_EQ(steps.size(), 1u + 2 * 3 + 1);
    EXPECT_EQ(steps[0].kind, SimStep::Kind::FrameAfterReset);
    EXPECT_EQ(steps[0].payload, std::vector<uint8_t> { 3 });
    // Each point takes three steps: wait for its file, send the position, press the button. For k
    // = 1 these are steps 4, 5 and 6, which leaves step 7 as the last. File names count from 1, so
    // the first point waits for the path ending in "-1".
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(steps[std::size_t(1 + 3 * k)].kind, SimStep::Kind::AwaitFile);
        EXPECT_EQ(steps[std::size_t(1 + 3 * k)].path, "/tmp/walk/min radius-" + std::to_string(k + 1));
        EXPECT_TRUE(steps[std::size_t(2 + 3 * k)].paced());
        EXPECT_EQ(steps[std::size_t(3 + 3 * k)].type, FrameType::RemoteButton);
        EXPECT_EQ(steps[std::size_t(3 + 3 * k)].payload, (std::vector<uint8_t> { 1, 0 }));
    }
    EXPECT_EQ(steps.back().kind, SimStep::Kind::IndexAfterReset);
    // The readings are those of the arm the calib line made, not of the calibration given.
    TqnSD::MsrCalib arm;
    // The same change to a default calibration as the script's calib line makes, so both arms must
    // yield equal counts.
    ASSERT_TRUE(setArmValue(arm, "offset", { 337.45 }));
    const std::vector<SimCounts> readings = procedureReadings(SimProcedure::MinRadius, arm, 1000.0);
    ASSERT_EQ(readings.size(), 2u);
    // Step 2 is the first point's position; its payload must encode the three counts of the first
    // reading.
    EXPECT_EQ(steps[2].payload, positionPayload(readings[0][0], readings[0][1], readings[0][2]));
}

struct BadLine {
    const char* name;
    const char* line;
    const char* what;
};

class BadProcedureLines : public testing::TestWithParam<BadLine> { };

TEST_P(BadProcedureLines, NameTheirFault)
{
    const TqnSD::MsrCalib calib;
    std::optional<SimScriptError> error;
    EXPECT_TRUE(parseSimScript(GetParam().line, calib, error).empty());
    // Stops the test before the error is dereferenced below.
    ASSERT_TRUE(error);
    EXPECT_EQ(error->line, 1);
    EXPECT_EQ(error->what, GetParam().what);
}

// A line with an unknown procedure or no reference is refused as malformed, while 50 is a readable
// reference that the arm can't set up, so it has its own message. The number 1e999 is beyond the
// range of a double and counts as a bad value.
INSTANTIATE_TEST_SUITE_P(Rows, BadProcedureLines,
    testing::Values(BadLine { "UnknownProcedure", "procedure gravity 1000\n", "bad procedure" },
        BadLine { "NoReference", "procedure drum\n", "bad procedure" },
        BadLine { "OutOfReach", "procedure minradius 50\n", "set-up out of reach" },
        BadLine { "UnknownField", "calib strain 1\n", "bad calibration value" },
        BadLine { "PhaseMissing", "calib azimuth 40\n", "bad calibration value" },
        BadLine { "NotANumber", "calib drum 1e999\n", "bad calibration value" }),
    [](const testing::TestParamInfo<BadLine>& row) { return std::string(row.param.name); });

} // namespace sim_procedures_test
} // namespace
