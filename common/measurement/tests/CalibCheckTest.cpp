// The check a calibration from a file or a peer passes before it replaces the
// one in use, and the seeds of its fuzz target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "Streams.h"
#include "base/geometry/PGeometry.h"
#include "measurement/MsrDataDef.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"
#include "testsupport/TestSupport.h"

namespace {
namespace calib_check_test {

using namespace TqnSD;

// The check has to refuse both values, and they slip past different tests: NaN makes every ordered
// comparison false, while positive infinity passes a test for being above 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Builds a calibration that passes the check, with six gravity channels, a polynomial of five
// coefficients and an added pen. It is returned by value, so each test can spoil its own without
// touching another.
MsrCalib calibrated()
{
    MsrCalib c;
    c.setSerialNr(u"TQ-7");
    const double offsets[6] = { 0.1, 0.2, 0.3, 0.4, 0.5, 0.6 };
    const Ulv::Vec3 vectors[6] = { { 9, 0, 0 }, { 0, 9, 0 }, { 0, 0, 9 }, { 7, 0, 0 }, { 0, 7, 0 }, { 0, 0, 7 } };
    c.setGravity(offsets, vectors);
    c.setGravityPolynomial({ 1.0, -0.5, 0.25, 0.125, 0.0625 });
    // The rows below edit pens 0 to 2 although one is added here, so they rely on the pens a new
    // MsrCalib already has.
    c.penList().add(MsrPen(1.5, 80, 335, 0, 0, true, u"Toucher", true, MsrPen::NoType));
    return c;
}

struct Edit {
    const char* name;
    // Applied to a fresh calibrated() before the check runs, so a row states just its difference
    // from an acceptable calibration.
    std::function<void(MsrCalib&)> edit;
    // Empty when the calibration stays acceptable.
    std::string why;
};

// GoogleTest finds this function through the namespace of Edit and uses it to print a row. Without
// it, a failing row would be shown as a dump of its bytes.
void PrintTo(const Edit& row, std::ostream* os)
{
    *os << row.name;
}

class CheckEdits : public testing::TestWithParam<Edit> { };

TEST_P(CheckEdits, AcceptsOrNamesTheField)
{
    MsrCalib c = calibrated();
    GetParam().edit(c);
    // A marker that has to survive when the calibration is accepted: the check may write to why
    // just when it refuses.
    std::string why = "untouched";
    const bool accepted = checkCalibration(c, &why);
    if (GetParam().why.empty()) {
        EXPECT_TRUE(accepted) << why;
        EXPECT_EQ(why, "untouched");
    }
    else {
        EXPECT_FALSE(accepted);
        EXPECT_EQ(why, GetParam().why);
        // The text is optional. Leaving it out must not alter the verdict.
        EXPECT_FALSE(checkCalibration(c));
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CheckEdits,
    testing::Values(Edit { "Calibrated", [](MsrCalib&) {}, "" },
        Edit { "Defaults", [](MsrCalib& c) { c.setDefaults(); }, "" },
        Edit { "NoGravityData", [](MsrCalib& c) { c.setGravity(nullptr, nullptr); }, "" },
        Edit { "NegativeAndLargeValuesAreNumbers",
            [](MsrCalib& c) {
                // Size and sign are no grounds for refusal here: these fields just have to be
                // finite, and 1e300 still is.
                c.strainCorr = -1e300;
                c.armAlign = 1e300;
                c.eleIdxPos = -5;
            },
            "" },
        Edit { "SixtyFourPens",
            [](MsrCalib& c) {
                // The loop stops at exactly MaxPens, which is 64, and the limit itself is still
                // accepted.
                while (c.penList().count() < MsrCalib::MaxPens)
                    c.penList().add(MsrPen(1, 0, 335, 0, 0, true, u"P", true, MsrPen::NoType));
            },
            "" },
        Edit { "SixtyFivePens",
            [](MsrCalib& c) {
                // With <= the loop adds one more pen and stops at 65, the smallest number that is
                // refused.
                while (c.penList().count() <= MsrCalib::MaxPens)
                    c.penList().add(MsrPen(1, 0, 335, 0, 0, true, u"P", true, MsrPen::NoType));
            },
            "65 pens, more than 64" },
        Edit { "DrumCircumferenceNaN", [](MsrCalib& c) { c.drumCircumference = kNaN; },
            "DrumCircumference is not a finite number" },
        Edit { "DrumPitchInfinite", [](MsrCalib& c) { c.drumPitch = kInf; }, "DrumPitch is not a finite number" },
        Edit { "DrumSweep", [](MsrCalib& c) { c.drumSweep = -kInf; }, "DrumSweep is not a finite number" },
        Edit { "DrumWidth", [](MsrCalib& c) { c.drumWidth = kNaN; }, "DrumWidth is not a finite number" },
        Edit { "StrainCorr", [](MsrCalib& c) { c.strainCorr = kNaN; }, "StrainCorr is not a finite number" },
        Edit { "AziAmplitude", [](MsrCalib& c) { c.aziAmplitude = kNaN; }, "AziAmplitude is not a finite number" },
        Edit { "AziPhase", [](MsrCalib& c) { c.aziPhase = kInf; }, "AziPhase is not a finite number" },
        Edit { "EleAmplitude", [](MsrCalib& c) { c.eleAmplitude = kNaN; }, "EleAmplitude is not a finite number" },
        Edit { "ElePhase", [](MsrCalib& c) { c.elePhase = kNaN; }, "ElePhase is not a finite number" },
        Edit { "EleRollRad", [](MsrCalib& c) { c.eleRollRad = kNaN; }, "EleRollRad is not a finite number" },
        Edit { "EleAlign", [](MsrCalib& c) { c.eleAlign = kNaN; }, "EleAlign is not a finite number" },
        Edit { "ArmAlign", [](MsrCalib& c) { c.armAlign = kNaN; }, "ArmAlign is not a finite number" },
        Edit { "RadResolutionZero", [](MsrCalib& c) { c.radResolution = 0; }, "RadResolution is not above 0" },
        Edit { "AziResolutionNegative", [](MsrCalib& c) { c.aziResolution = -1; }, "AziResolution is not above 0" },
        Edit { "EleResolutionZero", [](MsrCalib& c) { c.eleResolution = 0; }, "EleResolution is not above 0" },
        Edit { "ResolutionOfOne", [](MsrCalib& c) { c.radResolution = c.aziResolution = c.eleResolution = 1; }, "" },
        Edit { "GravityOffsetNaN",
            [](MsrCalib& c) {
                // One bad entry among good ones, so the message has to give its position, counted
                // from 0.
                double offsets[6] = { 0, 0, 0, 0, kNaN, 0 };
                const Ulv::Vec3 v[6] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
                c.setGravity(offsets, v);
            },
            "GravityOffset 4 is not a finite number" },
        Edit { "GravityVectorInfinite",
            [](MsrCalib& c) {
                double offsets[6] = {};
                // A single infinite component is enough to refuse the whole vector. It sits in the
                // last of the six, so the check has to go through to the end.
                const Ulv::Vec3 v[6]
                    = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, kInf } };
                c.setGravity(offsets, v);
            },
            "Gravity 5 is not a finite vector" },
        Edit { "PolynomialBeyondFourNaN",
            [](MsrCalib& c) {
                // The bad coefficient is the fifth one, at index 4, so a check that stopped after
                // four would miss it.
                c.setGravityPolynomial({ 1, 2, 3, 4, kNaN });
            },
            "GravityPolynomial 4 is not a finite number" },
        Edit {
            "PenRadius", [](MsrCalib& c) { c.penList()[2].setRad(kNaN); }, "pen 2 holds a number that is not finite" },
        Edit { "PenLength", [](MsrCalib& c) { c.penList()[0].setLength(kInf); },
            "pen 0 holds a number that is not finite" },
        Edit { "PenOffset", [](MsrCalib& c) { c.penList()[1].setOffset(kNaN); },
            "pen 1 holds a number that is not finite" },
        Edit { "PenHorOffset", [](MsrCalib& c) { c.penList()[2].setHorOffset(kNaN); },
            "pen 2 holds a number that is not finite" },
        Edit { "PenVerOffset", [](MsrCalib& c) { c.penList()[2].setVerOffset(-kInf); },
            "pen 2 holds a number that is not finite" },
        Edit { "PenIptMinSpread", [](MsrCalib& c) { c.penList()[2].setIptMinSpread(kNaN); },
            "pen 2 holds a number that is not finite" },
        Edit { "PenIptMinSpread2", [](MsrCalib& c) { c.penList()[2].setIptMinSpread2(kNaN); },
            "pen 2 holds a number that is not finite" },
        Edit { "PenIptMaxError", [](MsrCalib& c) { c.penList()[2].setIptMaxError(kNaN); },
            "pen 2 holds a number that is not finite" }),
    [](const testing::TestParamInfo<Edit>& row) { return std::string(row.param.name); });

// Streams the model itself never writes: a calibration class whose fields a row lists.
using CalibBag = MsrTest::Bag<40, true>;
using PenListBag = MsrTest::Bag<41>;

// Writes calib as the main object of a stream. The two bags are registered under the class names
// of the calibration and the pen list, so the reader builds a real MsrCalib from whatever fields a
// test chose, including combinations that setGravity() would not give.
QByteArray calibStream(const CalibBag& calib)
{
    Ulv::PersistentTypeDef types(MsrBaseDataDef::FirstId, MsrBaseDataDef::SecondId);
    types.addType<Ulv::PVec3>("dravik.tracelon8.PVec3");
    types.addType<CalibBag>("dravik.tracelon8.MsrCalib");
    types.addType<PenListBag>("dravik.tracelon8.MsrPenList");
    types.addType<MsrPen>("dravik.tracelon8.MsrPen");
    std::string error;
    const QByteArray bytes = MsrTest::writeMain(types, calib, &error);
    // The ASSERT macros can't be used in a function that returns a value, so a failure is recorded
    // here and the bytes are returned all the same.
    EXPECT_FALSE(bytes.isEmpty()) << error;
    return bytes;
}

// offsets and vectors are the lengths of the two arrays written to the stream. They may differ,
// which is the point of several rows.
struct StreamRow {
    const char* name;
    int32_t offsets;
    int32_t vectors;
    // The gravity count read and what the check says (empty: accepted).
    int32_t count;
    std::string why;
};

// Needed for StreamRow separately, as the overload above takes just an Edit.
void PrintTo(const StreamRow& row, std::ostream* os)
{
    *os << row.name;
}

class CheckStreams : public testing::TestWithParam<StreamRow> { };

TEST_P(CheckStreams, GravityCountIsZeroOrSix)
{
    const StreamRow& row = GetParam();
    // Eight entries because the longest row writes eight vectors. The stream is given pointers
    // into this array, so it has to live until the bytes are written.
    static const Ulv::PVec3 v[8]
        = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 1, 0 }, { 0, 1, 1 } };
    CalibBag calib;
    calib.doubles("GravityOffset", std::vector<double>(size_t(row.offsets), 0.25));
    std::vector<const Ulv::Persistable*> vectors;
    for (int32_t i = 0; i < row.vectors; ++i)
        vectors.push_back(&v[i]);
    calib.objects<Ulv::PVec3>("Gravity", vectors);
    std::string why;
    std::unique_ptr<MsrCalib> read(MsrCalib::fromBytes(calibStream(calib), &why));
    // Odd lengths must not make reading fail. Judging them is left to checkCalibration(), so a
    // failed read here would hide what the row is about.
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->gravityCount(), row.count);
    // Emptied so that an accepted row, whose expected text is empty, does not trip over something
    // left by reading.
    why.clear();
    EXPECT_EQ(checkCalibration(*read, &why), row.why.empty());
    EXPECT_EQ(why, row.why);
}

// The count read is the smaller of the two lengths: 6 offsets with 8 vectors give 6 and pass,
// while 6 with 5 give 5 and are refused. With neither array filled, the reader supplies six
// placeholder channels, so that row passes as well.
INSTANTIATE_TEST_SUITE_P(Rows, CheckStreams,
    testing::Values(StreamRow { "SixOfEach", 6, 6, 6, "" }, StreamRow { "NoneGetsThePlaceholders", 0, 0, 6, "" },
        StreamRow { "SixOffsetsEightVectors", 6, 8, 6, "" },
        StreamRow { "ThreeOfEach", 3, 3, 3, "GravityOffset and Gravity hold 3 channels, not 0 or 6" },
        StreamRow { "SixOffsetsFiveVectors", 6, 5, 5, "GravityOffset and Gravity hold 5 channels, not 0 or 6" },
        StreamRow { "SevenOfEach", 7, 7, 7, "GravityOffset and Gravity hold 7 channels, not 0 or 6" }),
    [](const testing::TestParamInfo<StreamRow>& row) { return std::string(row.param.name); });

TEST(CheckCalibration, EmptyPenSlotAndMissingVectorAreRefused)
{
    // A null reference in an object array reads as an empty slot.
    const MsrPen pen(1, 0, 335, 0, 0, true, u"Pointer", true, MsrPen::NoType);
    PenListBag pens;
    pens.objects<MsrPen>("List", { &pen, nullptr });
    CalibBag withEmptyPen;
    withEmptyPen.ref("PenList", &pens);
    std::string why;
    std::unique_ptr<MsrCalib> read(MsrCalib::fromBytes(calibStream(withEmptyPen), &why));
    ASSERT_TRUE(read) << why;
    // The empty slot counts as a pen, so the number of pens says nothing about whether each one is
    // there. Code that walks the list has to expect a null until the check has passed.
    ASSERT_EQ(read->penList().count(), 2);
    EXPECT_FALSE(checkCalibration(*read, &why));
    EXPECT_EQ(why, "pen 1 is missing");

    const Ulv::PVec3 v[5] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 }, { 1, 0, 0 }, { 0, 1, 0 } };
    CalibBag withEmptyVector;
    withEmptyVector.doubles("GravityOffset", std::vector<double>(6, 0.25));
    // Five vectors and a null in fourth place make six entries. The count is therefore acceptable,
    // and the refusal can come just from the missing entry at index 3.
    withEmptyVector.objects<Ulv::PVec3>("Gravity", { &v[0], &v[1], &v[2], nullptr, &v[3], &v[4] });
    read.reset(MsrCalib::fromBytes(calibStream(withEmptyVector), &why));
    ASSERT_TRUE(read) << why;
    ASSERT_EQ(read->gravityCount(), 6);
    EXPECT_FALSE(checkCalibration(*read, &why));
    EXPECT_EQ(why, "Gravity 3 is missing");
}

// Binary seeds: built here, written into the corpus with TQN_UPDATE_SEEDS=1.
std::map<std::string, QByteArray> seeds()
{
    // Builds the seeds keyed by file name. The name carries the expected verdict: a seed starting
    // with "not-finite" must read well and then be refused, and a seed added here has to keep to
    // that.
    std::map<std::string, QByteArray> out;
    const MsrCalib calib = calibrated();
    out["calibrated.tqn8Cal"] = calib.toBytes();
    MsrCalibDataDef plainTypes;
    out["calibrated-plain.bin"] = MsrTest::writeMain(plainTypes, calib, nullptr, false);
    // Differs from the accepted calibration in one field, so the refusal can be traced to that
    // NaN.
    MsrCalib nan = calibrated();
    nan.drumWidth = kNaN;
    MsrCalibDataDef nanTypes;
    out["not-finite-plain.bin"] = MsrTest::writeMain(nanTypes, nan, nullptr, false);
    return out;
}

TEST(CheckCalibration, StoredSeedsReadAndCheck)
{
    const auto dir = TqnTest::sourceRoot() / "common/measurement/fuzz/corpus/calibration_check";
    const auto fresh = seeds();
    // The pointer is tested before a string is made from it, as getenv() gives null for an unset
    // variable. Any value other than "1" leaves the stored files alone.
    if (const char* update = std::getenv("TQN_UPDATE_SEEDS"); update && std::string(update) == "1") {
        std::filesystem::create_directories(dir);
        for (const auto& [name, bytes] : fresh)
            TqnTest::writeFileBytes(dir / name, bytes.constData(), size_t(bytes.size()));
    }
    // Runs after an update too, so freshly written seeds are read back and checked at once. The
    // fresh map supplies the names; stored bytes are not compared with the fresh ones, so an older
    // seed stays valid as long as it reads and gets the same verdict.
    for (const auto& [name, bytes] : fresh) {
        ASSERT_FALSE(bytes.isEmpty()) << name;
        const auto stored = TqnTest::readFileBytes(dir / name);
        ASSERT_FALSE(stored.empty()) << name << " missing: run with TQN_UPDATE_SEEDS=1";
        const QByteArray storedBytes(reinterpret_cast<const char*>(stored.data()), qsizetype(stored.size()));
        std::string why;
        std::unique_ptr<MsrCalib> read(MsrCalib::fromBytes(storedBytes, &why));
        ASSERT_TRUE(read) << name << ": " << why;
        // rfind() with position 0 can match just at the start of the name. It gives 0 for
        // "not-finite-plain.bin", so a refusal is expected, and npos for the other two, so they
        // must be accepted.
        EXPECT_EQ(checkCalibration(*read), name.rfind("not-finite", 0) != 0) << name;
    }
}

} // namespace calib_check_test
} // namespace
