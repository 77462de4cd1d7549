// The tube-check values: every code read from a two-bend tube, the texts in millimetres and
// inches, the row labels and the tolerance verdict with its first-applies rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "base/text/Units.h"
#include "measurement/TubeCheckData.h"
#include "measurement/TubeValues.h"

namespace {
namespace tube_values_test {

using TqnSD::kTubeUnset;
using TqnSD::TubeValueType;
using V = TubeValueType;

// Restores index 0 on every way out of a test, because the rows that follow may count on
// millimetres.
struct UnitScope {
    explicit UnitScope(int unit) { Tqn::setCurrentUnitIndex(unit); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
};

// An L of two straights joined by a bend of radius 20 through 90 degrees, then a third straight
// turned up out of the plane: tangent points exact, the model's own bend computation.
TqnSD::MsrTubeModel threeSectionTube()
{
    TqnSD::MsrTubeModel tube;
    tube.addSection(Ulv::Vec3(0, 0, 0), Ulv::Vec3(100, 0, 0));
    tube.addSection(Ulv::Vec3(120, 20, 0), Ulv::Vec3(120, 150, 0));
    tube.addSection(Ulv::Vec3(120, 170, 20), Ulv::Vec3(120, 170, 100));
    // The two points are the centre of the arc and the corner where the straights would meet. The
    // centre (100, 20, 0) lies 20 from both tangent points, (100, 0, 0) and (120, 20, 0). EXPECT
    // is used because ASSERT macros can't stand in a function that returns a value.
    EXPECT_TRUE(tube.setBend(0, true, Ulv::Vec3(100, 20, 0), Ulv::Vec3(120, 0, 0)));
    EXPECT_TRUE(tube.setBend(1, true, Ulv::Vec3(120, 150, 20), Ulv::Vec3(120, 170, 0)));
    return tube;
}

// The meaning of item depends on the type. For lengths, angles and radii it is a section index
// from 0; for tangent points it is a row number with two rows per section, so row 1 is the end of
// section 0 and row 2 the start of section 1.
struct ValueRow {
    const char* name;
    TubeValueType type;
    int32_t item;
    double expected;
};

class TubeValueRead : public ::testing::TestWithParam<ValueRow> { };

TEST_P(TubeValueRead, GivesTheValueOfTheCode)
{
    const ValueRow& row = GetParam();
    // The rotation type is a setting outside the tube, so it is fixed here to keep the rotation
    // rows independent of tests that ran earlier.
    TqnSD::setTubeRotationType(0);
    const TqnSD::MsrTubeModel tube = threeSectionTube();
    // Unset rows pass through the same comparison, which works only while kTubeUnset is a value
    // equal to itself and so not NaN.
    EXPECT_NEAR(TqnSD::tubeValue(tube, row.type, row.item), row.expected, 1e-9);
}

constexpr double pi = std::numbers::pi;

// The total is the straights 100 + 130 + 80 plus two quarter arcs of 20 * pi / 2, about 372.83.
// The A-Z distance runs straight from (0, 0, 0) to (120, 170, 100). The intersection length of
// section 1 reaches from corner to corner, 20 + 130 + 20 = 170. Section 2 has no bend after it, so
// its rotation, angle and radius are unset, and section 3 does not exist. Point rows expect the x
// coordinate.
INSTANTIATE_TEST_SUITE_P(Rows, TubeValueRead,
    ::testing::Values(ValueRow { "TotalLength", V::TotalLength, 0, 100 + 130 + 80 + 2 * 20 * pi / 2 },
        ValueRow { "AzDistance", V::AzDistance, 0, std::sqrt(120.0 * 120 + 170 * 170 + 100 * 100) },
        ValueRow { "TangentPointRowOneIsTheFirstEnd", V::TangentPoint, 1, 100 },
        ValueRow { "TangentPointRowTwoIsTheSecondStart", V::TangentPoint, 2, 120 },
        ValueRow { "IntersectionPointRowOne", V::IntersectionPoint, 1, 120 }, ValueRow { "Length", V::Length, 1, 130 },
        ValueRow { "IntersectionLength", V::IntersectionLength, 1, 170 },
        ValueRow { "FirstRotationIsZero", V::Rotation, 0, 0 },
        ValueRow { "SecondRotationIsAQuarterTurn", V::Rotation, 1, -pi / 2 },
        ValueRow { "RotationWithoutBendIsUnset", V::Rotation, 2, kTubeUnset },
        ValueRow { "Angle", V::Angle, 0, pi / 2 }, ValueRow { "AngleWithoutBendIsUnset", V::Angle, 2, kTubeUnset },
        ValueRow { "Radius", V::Radius, 1, 20 }, ValueRow { "RadiusWithoutBendIsUnset", V::Radius, 2, kTubeUnset },
        ValueRow { "SectionOutsideIsUnset", V::Length, 3, kTubeUnset },
        ValueRow { "AnotherCodeIsUnset", static_cast<TubeValueType>(9), 0, kTubeUnset }),
    [](const ::testing::TestParamInfo<ValueRow>& row) { return std::string(row.param.name); });

// Without sections these two totals are a true zero, not kTubeUnset, unlike a length asked for a
// section that does not exist.
TEST(TubeValues, ATubeWithoutSectionsHasZeroLengthAndDistance)
{
    const TqnSD::MsrTubeModel tube;
    EXPECT_DOUBLE_EQ(TqnSD::tubeValue(tube, V::TotalLength, 0), 0.0);
    EXPECT_DOUBLE_EQ(TqnSD::tubeValue(tube, V::AzDistance, 0), 0.0);
}

TEST(TubeValues, AForcedRadiusOfZeroCountsAndMinusOneFallsBack)
{
    TqnSD::MsrTubeModel tube = threeSectionTube();
    // Zero is a real override and -1 means that none is given, so a check for a nonzero radius
    // would not do: it would give item 0 the bend's 20 instead of 0.
    tube.forcedRadii = { 0.0, -1.0, -1.0 };
    EXPECT_DOUBLE_EQ(TqnSD::tubeValue(tube, V::Radius, 0), 0.0);
    EXPECT_NEAR(TqnSD::tubeValue(tube, V::Radius, 1), 20.0, 1e-9);
}

struct FormatRow {
    const char* name;
    int unit;
    TubeValueType type;
    double value;
    bool raw;
    const char* expected;
};

class TubeValueText : public ::testing::TestWithParam<FormatRow> { };

TEST_P(TubeValueText, FormatsByKindOfValue)
{
    const FormatRow& row = GetParam();
    // The unit must be current before formatTubeValue runs, since the call itself carries only the
    // value, its type and the raw flag.
    UnitScope unit(row.unit);
    EXPECT_EQ(TqnSD::formatTubeValue(row.value, row.type, row.raw).toStdString(), std::string(row.expected));
}

// The type decides between length and angle. A tangent point counts as a length, so 12.345 at
// index 1 becomes 1.2345 and shows as "1.23", while a rotation of pi / 4 shows as "45.00" even
// with inches chosen.
INSTANTIATE_TEST_SUITE_P(Rows, TubeValueText,
    ::testing::Values(FormatRow { "InchesShownThreeDecimals", 3, V::Length, 25.4, false, "1.000" },
        FormatRow { "InchesRaw", 3, V::Radius, 25.4, true, "1" },
        FormatRow { "MillimetresOneDecimal", 0, V::TotalLength, 1234.56, false, "1234.6" },
        FormatRow { "RotationInDegrees", 3, V::Rotation, pi / 4, false, "45.00" },
        FormatRow { "AngleRaw", 0, V::Angle, pi / 2, true, "90" },
        FormatRow { "UnsetShownEmpty", 0, V::Radius, kTubeUnset, false, "" },
        FormatRow { "UnsetRawZero", 0, V::Rotation, kTubeUnset, true, "0" },
        FormatRow { "PositionAsLength", 1, V::TangentPoint, 12.345, false, "1.23" }),
    [](const ::testing::TestParamInfo<FormatRow>& row) { return std::string(row.param.name); });

TEST(TubeValues, LabelsAndNames)
{
    // Two point rows share a section number: the number is row / 2 + 1 and the letter is a for
    // even rows, b for odd ones. Row 4 gives 4 / 2 + 1 = 3 and so "3a".
    EXPECT_EQ(TqnSD::tubePointLabel(0).toStdString(), "1a");
    EXPECT_EQ(TqnSD::tubePointLabel(1).toStdString(), "1b");
    EXPECT_EQ(TqnSD::tubePointLabel(4).toStdString(), "3a");
    EXPECT_EQ(TqnSD::tubeSectionLabel(0).toStdString(), "1");
    EXPECT_EQ(TqnSD::tubeSectionLabel(11).toStdString(), "12");
    EXPECT_EQ(TqnSD::tubeValueName(V::AzDistance).toStdString(), "A-Z distance");
    EXPECT_EQ(TqnSD::tubeValueName(V::IntersectionLength).toStdString(), "Intersection length");
    // A code outside the enumeration yields an empty name, so a caller can pass on a stored number
    // without checking it first.
    EXPECT_TRUE(TqnSD::tubeValueName(static_cast<TubeValueType>(-1)).isEmpty());
}

// Both limits are signed deviations, so the lower one is passed as -0.5 and not as a size of 0.5.
// An empty selection makes the tolerance apply to all items.
TqnSD::MsrTubeTolerance tolerance(double lower, double upper, std::vector<bool> selection = {})
{
    TqnSD::MsrTubeTolerance t;
    t.negative = lower;
    t.positive = upper;
    t.selection = std::move(selection);
    return t;
}

struct VerdictRow {
    const char* name;
    double deviation;
    std::vector<TqnSD::MsrTubeTolerance> list;
    int32_t item;
    TqnSD::TubeVerdict expected;
};

class TubeVerdictRule : public ::testing::TestWithParam<VerdictRow> { };

TEST_P(TubeVerdictRule, FirstApplyingToleranceDecides)
{
    const VerdictRow& row = GetParam();
    EXPECT_EQ(TqnSD::checkTubeTolerance(row.deviation, row.list, row.item), row.expected);
}

// Comparisons with NaN are false, so the verdict has to come from asking whether the deviation
// lies within the limits. Asking whether it lies outside them would let NaN pass.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Both limits belong to the allowed range. With deviation 2 on item 1, a first tolerance of -1 to
// 1 that selects the item fails it, although the second, -5 to 5, would pass it. If the first
// selects only item 0, the second decides and the item passes. An item past the end of a selection
// that isn't empty counts as not selected: item 2 of two flags gets no verdict.
INSTANTIATE_TEST_SUITE_P(Rows, TubeVerdictRule,
    ::testing::Values(VerdictRow { "EmptyListNoVerdict", 5.0, {}, 0, TqnSD::TubeNoVerdict },
        VerdictRow { "LowerLimitPasses", -0.5, { tolerance(-0.5, 0.5) }, 3, TqnSD::TubePass },
        VerdictRow { "UpperLimitPasses", 0.5, { tolerance(-0.5, 0.5) }, 3, TqnSD::TubePass },
        VerdictRow { "JustAboveFails", 0.5000001, { tolerance(-0.5, 0.5) }, 0, TqnSD::TubeFail },
        VerdictRow { "NotANumberFails", kNaN, { tolerance(-0.5, 0.5) }, 0, TqnSD::TubeFail },
        VerdictRow { "EmptySelectionAppliesToPointRows", 0.1, { tolerance(-1, 1) }, 17, TqnSD::TubePass },
        VerdictRow { "ItemNotSelected", 9.0, { tolerance(-1, 1, { true, false }) }, 1, TqnSD::TubeNoVerdict },
        VerdictRow { "ItemBeyondTheSet", 9.0, { tolerance(-1, 1, { true, true }) }, 2, TqnSD::TubeNoVerdict },
        VerdictRow { "OnlyTheFirstJudges", 2.0,
            { tolerance(-1, 1, { false, true }), tolerance(-5, 5, { false, true }) }, 1, TqnSD::TubeFail },
        VerdictRow { "ALaterOneJudgesWhatTheFirstSkips", 2.0, { tolerance(-1, 1, { true, false }), tolerance(-5, 5) },
            1, TqnSD::TubePass },
        VerdictRow { "ZeroDeviationPassesLimitsAroundZero", 0.0, { tolerance(0, 0) }, 0, TqnSD::TubePass }),
    [](const ::testing::TestParamInfo<VerdictRow>& row) { return std::string(row.param.name); });

} // namespace tube_values_test
} // namespace
