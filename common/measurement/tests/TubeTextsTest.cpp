// The tube texts in every kind of unit, raw and shown, and the unset value.
#include <gtest/gtest.h>

#include <numbers>
#include <ostream>
#include <string>

#include "base/text/Units.h"
#include "measurement/TubeCheckData.h"
#include "measurement/TubeTexts.h"

namespace {
namespace tube_texts_test {

// The unit index is set through a free function and outlives a test, so the destructor puts it
// back even when the test body leaves early. It returns to index 0, not to the index found before,
// so an inner scope would end the unit of an outer one.
struct UnitScope {
    explicit UnitScope(int unit) { Tqn::setCurrentUnitIndex(unit); }
    ~UnitScope() { Tqn::setCurrentUnitIndex(0); }
};

struct TextRow {
    const char* name;
    bool angle;
    int unit;
    double value;
    bool raw;
    const char* expected;
};

// GoogleTest finds this function through the namespace of TextRow and prints the row's name in a
// failure, in place of the raw bytes of the struct.
void PrintTo(const TextRow& row, std::ostream* out)
{
    *out << row.name;
}

class TubeTextsTest : public ::testing::TestWithParam<TextRow> { };

TEST_P(TubeTextsTest, GivesTheText)
{
    const TextRow& row = GetParam();
    // The format functions take no unit argument, so the scope has to exist before the text is
    // made.
    UnitScope unit(row.unit);
    const QString text
        = row.angle ? TqnSD::formatTubeAngle(row.value, row.raw) : TqnSD::formatTubeLength(row.value, row.raw);
    EXPECT_EQ(text.toStdString(), std::string(row.expected));
}

constexpr double pi = std::numbers::pi;

INSTANTIATE_TEST_SUITE_P(Rows, TubeTextsTest,
    ::testing::Values(TextRow { "MillimetresShown", false, 0, 12.345, false, "12.3" },
        TextRow { "MillimetresRaw", false, 0, 12.345, true, "12.345" },
        TextRow { "CentimetresShownTwoDecimals", false, 1, 12.345, false, "1.23" },
        TextRow { "MetresShownFourDecimals", false, 2, 1234.5, false, "1.2345" },
        TextRow { "InchShownThreeDecimals", false, 3, 25.4 * 2.5, false, "2.500" },
        TextRow { "SecondInchIndexFourDecimals", false, 5, 25.4 * 2.5, false, "2.5000" },
        TextRow { "FootShownFourDecimals", false, 4, 304.8, false, "1.0000" },
        TextRow { "RawKeepsSixteenDigits", false, 0, 1.0 / 3.0, true, "0.3333333333333333" },
        TextRow { "RawInInchesDivides", false, 3, 50.8, true, "2" },
        TextRow { "NegativeLength", false, 0, -2.5, false, "-2.5" },
        TextRow { "UnsetLengthShownEmpty", false, 0, TqnSD::kTubeUnset, false, "" },
        TextRow { "UnsetLengthRawZero", false, 3, TqnSD::kTubeUnset, true, "0" },
        TextRow { "AngleShownTwoDecimals", true, 0, pi / 2.0, false, "90.00" },
        TextRow { "AngleRaw", true, 0, pi / 4.0, true, "45" },
        TextRow { "AngleIgnoresTheUnit", true, 3, -pi, false, "-180.00" },
        TextRow { "UnsetAngleShownEmpty", true, 0, TqnSD::kTubeUnset, false, "" },
        TextRow { "UnsetAngleRawZero", true, 0, TqnSD::kTubeUnset, true, "0" },
        // A value that rounds to zero has no sign, whichever side of zero it lies on.
        TextRow { "LengthJustBelowZeroShownWithoutSign", false, 0, -0.04, false, "0.0" },
        TextRow { "LengthJustBelowZeroInInchesWithoutSign", false, 3, -0.001, false, "0.000" },
        TextRow { "NegativeZeroLengthShownWithoutSign", false, 0, -0.0, false, "0.0" },
        TextRow { "NegativeZeroLengthRawWithoutSign", false, 0, -0.0, true, "0" },
        TextRow { "LengthBelowZeroThatShowsKeepsItsSign", false, 0, -0.05, false, "-0.1" },
        TextRow { "AngleJustBelowZeroShownWithoutSign", true, 0, -1e-12, false, "0.00" },
        TextRow { "NegativeZeroAngleRawWithoutSign", true, 0, -0.0, true, "0" },
        TextRow { "TinyNegativeAngleRawKeepsItsSign", true, 0, -1e-12, true, "-5.729577951308232e-11" }),
    [](const ::testing::TestParamInfo<TextRow>& row) { return std::string(row.param.name); });

} // namespace tube_texts_test
} // namespace
