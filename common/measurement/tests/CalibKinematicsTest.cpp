/*
 * Checks how MsrCalib::computePoint turns radial, azimuth and elevation counts into a tip point
 * and frame, and how a gravity reading becomes a levelling pose. The broad test sends random
 * counts through six calibrations and two pens, writes inputs and results to a text file and has a
 * Python model check them. The narrower tests pin down results that can be stated by hand: the
 * index shift, the zero position, the orthonormal frame and the refused inputs. Tests share no
 * changing state, since each builds its own calibration.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "base/Numbers.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "testsupport/TestSupport.h"

namespace {
namespace calib_kinematics_test {

using namespace TqnSD;

// Each row switches on one part of the model that a plain calibration leaves at 0.
struct Variant {
    const char* name;
    // Changes a default-constructed calibration in place. A plain function pointer is enough
    // because the lambdas in the table capture nothing.
    void (*apply)(MsrCalib&);
};

const Variant kVariants[] = {
    { "Defaults", [](MsrCalib&) {} },
    { "AzimuthHarmonic",
        [](MsrCalib& c) {
            c.aziAmplitude = 37.5;
            c.aziPhase = 1.1;
        } },
    { "ElevationHarmonic",
        [](MsrCalib& c) {
            c.eleAmplitude = 22.25;
            c.elePhase = -2.3;
        } },
    { "Strain", [](MsrCalib& c) { c.strainCorr = 0.0125; } },
    { "Alignments",
        [](MsrCalib& c) {
            c.eleAlign = 0.0021;
            c.armAlign = -0.0017;
        } },
    { "Everything",
        [](MsrCalib& c) {
            // Combines the terms that the rows above switch on alone with other drum values, so
            // that a mistake in how they interact shows up too.
            c.radResolution = 4096;
            c.drumCircumference = 243.55;
            c.drumPitch = 1.25;
            c.drumSweep = 398.0;
            c.drumWidth = 12.5;
            c.strainCorr = -0.004;
            c.aziAmplitude = 11.0;
            c.aziPhase = 0.4;
            c.eleAmplitude = 9.0;
            c.elePhase = 2.9;
            c.eleIdxPos = 15001;
            c.eleRollRad = 6.5;
            c.eleAlign = -0.003;
            c.armAlign = 0.0025;
        } },
};

// Writes one case as a line of 24 columns: 17 for the calibration and pen, 4 for the input, 3 for
// the point. The order is a contract with the Python model, so a new column has to be added on
// both sides. 17 significant digits bring a double back exactly, which keeps rounding in the text
// out of the comparison.
void writeCase(FILE* f, const MsrCalib& c, double penOffset, double rad, double azi, double ele, bool fromIndex,
    const MsrCalib::TipPoint& p)
{
    std::fprintf(f, "%d %.17g %.17g %.17g %.17g %.17g %d %.17g %.17g %d %.17g %.17g %d %.17g %.17g %.17g %.17g ",
        c.radResolution, c.drumCircumference, c.drumPitch, c.drumSweep, c.drumWidth, c.strainCorr, c.aziResolution,
        c.aziAmplitude, c.aziPhase, c.eleResolution, c.eleAmplitude, c.elePhase, c.eleIdxPos, c.eleRollRad, c.eleAlign,
        c.armAlign, penOffset);
    std::fprintf(f, "%.17g %.17g %.17g %d %.17g %.17g %.17g\n", rad, azi, ele, fromIndex ? 1 : 0, p.x, p.y, p.z);
}

TEST(CalibKinematics, MatchesAnIndependentModelOfTransformChains)
{
    TqnTest::TempDir dir;
    const std::filesystem::path file = dir.file("kinematics_cases.txt");
    FILE* f = std::fopen(file.string().c_str(), "w");
    ASSERT_NE(f, nullptr);
    // The fixed seed repeats the same cases on every run with the same standard library, so a
    // failing row can be reproduced.
    std::mt19937 rng(20261217);
    // The upper end is 98304 counts, twelve times the default radial resolution.
    std::uniform_real_distribution<double> radial(0.0, 8192.0 * 12);
    std::uniform_real_distribution<double> azimuth(-2097152.0, 2097152.0);
    std::uniform_real_distribution<double> elevation(-400000.0, 400000.0);
    int written = 0;
    for (const Variant& v : kVariants) {
        MsrCalib c;
        v.apply(c);
        for (int pen = 0; pen < 2; ++pen) {
            for (int i = 0; i < 25; ++i) {
                const double r = radial(rng), a = azimuth(rng), e = elevation(rng);
                // Even rows take the elevation count as it is, odd rows take it as counted from
                // the index, so both paths run for each variant and pen.
                const bool fromIndex = (i % 2) == 1;
                MsrCalib::TipPoint p;
                ASSERT_TRUE(c.computePoint(r, a, e, pen, fromIndex, nullptr, p)) << v.name;
                EXPECT_EQ(p.flag, 1);
                writeCase(f, c, c.penList()[pen].offset(), r, a, e, fromIndex, p);
                ++written;
            }
        }
    }
    // Closing flushes the buffered rows; the Python process could otherwise read a truncated file.
    std::fclose(f);
    ASSERT_GT(written, 0);
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/measurement/tests/CalibKinematics_numpy_model.py", { file.string(), "1e-9" }));
}

// With the flag set, computePoint adds eleIdxPos to the elevation count. By default 200000 without
// the flag and 200000 - 15740 = 184260 with it therefore name the same position. The harmonic is
// switched on so that evaluating it before the shift would give a different point.
TEST(CalibKinematics, IndexFlagOnlyShiftsTheElevationCount)
{
    MsrCalib c;
    c.eleAmplitude = 14.0;
    c.elePhase = 0.7;
    MsrCalib::TipPoint raw, counted;
    ASSERT_TRUE(c.computePoint(30000.0, 12345.0, 200000.0, 0, false, nullptr, raw));
    ASSERT_TRUE(c.computePoint(30000.0, 12345.0, 200000.0 - c.eleIdxPos, 0, true, nullptr, counted));
    EXPECT_TRUE(TqnTest::near(raw.x, counted.x, 1e-9));
    EXPECT_TRUE(TqnTest::near(raw.y, counted.y, 1e-9));
    EXPECT_TRUE(TqnTest::near(raw.z, counted.z, 1e-9));
}

TEST(CalibKinematics, AtTheIndexWithoutWireTheTipIsAtThePenOffset)
{
    MsrCalib c; // Pointer: Offset 335 mm; the drum at 0 revolutions still has its sideways detour
    MsrCalib::TipPoint p;
    ASSERT_TRUE(c.computePoint(0.0, 0.0, c.eleIdxPos, 0, false, nullptr, p));
    // Extra length of the slanted path over the straight sweep, which shortens the free wire. A
    // sweep of 398 and a width of 12.5, for example, give about 398.196 - 398 = 0.196.
    const double detour = std::hypot(c.drumSweep, c.drumWidth) - c.drumSweep;
    EXPECT_TRUE(TqnTest::near(p.x, 335.0 - detour + 7.0, 1e-12));
    EXPECT_TRUE(TqnTest::near(p.y, 0.0, 1e-12));
    EXPECT_TRUE(TqnTest::near(p.z, c.eleRollRad, 1e-12));
}

TEST(CalibKinematics, FrameHasTheTipAtItsOriginAndTheWireAlongX)
{
    MsrCalib c;
    // Nonzero alignments put their small rotations into the chain, so the checks below cover them
    // as well.
    c.eleAlign = 0.01;
    c.armAlign = -0.02;
    Ulv::Trf3 frame;
    MsrCalib::TipPoint p;
    ASSERT_TRUE(c.computePoint(50000.0, 300000.0, 100000.0, 1, false, &frame, p));
    const Ulv::Vec3 origin = frame * Ulv::Vec3(0.0, 0.0, 0.0);
    EXPECT_TRUE(TqnTest::near(origin.x, p.x, 1e-12));
    EXPECT_TRUE(TqnTest::near(origin.y, p.y, 1e-12));
    EXPECT_TRUE(TqnTest::near(origin.z, p.z, 1e-12));
    // Dot products of the rotation columns: 1 for a column with itself and 0 for two different
    // ones, so the frame carries no scale or shear.
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k)
                dot += frame.at(k, i) * frame.at(k, j);
            EXPECT_TRUE(TqnTest::near(dot, i == j ? 1.0 : 0.0, 1e-12)) << i << "," << j;
        }
    }
}

struct Refusal {
    const char* name;
    int32_t pen;
    void (*apply)(MsrCalib&);
};

class CalibKinematicsRefuses : public ::testing::TestWithParam<Refusal> { };

TEST_P(CalibKinematicsRefuses, LeavesThePointAtZero)
{
    MsrCalib c;
    GetParam().apply(c);
    // Every field starts nonzero, so a refusal that merely returned without clearing the point
    // would be noticed.
    MsrCalib::TipPoint p { 1.0, 2.0, 7, 3.0 };
    Ulv::Trf3 frame;
    // A marker in the translation part: the point is cleared on refusal, but the frame must not be
    // written at all.
    frame.m[0][3] = 99.0;
    EXPECT_FALSE(c.computePoint(1000.0, 1000.0, 1000.0, GetParam().pen, false, &frame, p));
    EXPECT_TRUE(Ulv::exactlyEqual(p.x, 0.0) && Ulv::exactlyEqual(p.y, 0.0) && Ulv::exactlyEqual(p.z, 0.0));
    EXPECT_EQ(p.flag, 0);
    EXPECT_TRUE(Ulv::exactlyEqual(frame.m[0][3], 99.0)); // untouched
}

// The pens -1 and 2 are the nearest indices outside the default list of two. The resolution rows
// use the valid pen 0, so their refusal can come only from the zero resolution.
INSTANTIATE_TEST_SUITE_P(Cases, CalibKinematicsRefuses,
    ::testing::Values(Refusal { "NegativePen", -1, [](MsrCalib&) {} },
        Refusal { "PenPastTheList", 2, [](MsrCalib&) {} },
        Refusal { "ZeroRadialResolution", 0, [](MsrCalib& c) { c.radResolution = 0; } },
        Refusal { "ZeroAzimuthResolution", 0, [](MsrCalib& c) { c.aziResolution = 0; } },
        Refusal { "ZeroElevationResolution", 0, [](MsrCalib& c) { c.eleResolution = 0; } }),
    [](const ::testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

TEST(CalibKinematics, PoseFromReadingIsTheLevellingTransformOfSixValues)
{
    const double offsets[6] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 };
    const Ulv::Vec3 vectors[6] = { { 9, 0, 0 }, { 0, 9, 0 }, { 0, 0, 9 }, { 7, 0, 0 }, { 0, 7, 0 }, { 0, 0, 7 } };
    MsrCalib c;
    c.setGravity(offsets, vectors);
    MsrCalib::RawReading reading;
    reading.count = 6;
    const double values[6] = { 0.15, 0.22, 0.41, 0.43, 0.52, 0.74 };
    for (int i = 0; i < 6; ++i)
        reading.values[i] = values[i];
    // Both calls get the same six values, so the results are compared exactly and not within a
    // tolerance.
    const Ulv::Trf3 pose = c.poseFromReading(reading);
    const Ulv::Trf3 expected = c.gravityTransform(values, 6);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(Ulv::exactlyEqual(pose.at(i, j), expected.at(i, j)));
    EXPECT_FALSE(pose.isDerivative);

    // The six values stay in the reading; the count alone makes the pose fall back to the
    // identity.
    reading.count = 0; // the arm gave up or the index is missing
    const Ulv::Trf3 none = c.poseFromReading(reading);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_TRUE(Ulv::exactlyEqual(none.at(i, j), Ulv::Trf3::identity().at(i, j)));
}

} // namespace calib_kinematics_test
} // namespace
