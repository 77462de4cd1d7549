/*
 * Checks how typed values become text and how text becomes values again, under a formatter that
 * holds the date order, unit system, currency and decimals. Values are stored in base units, such
 * as millimetres, radians and milliseconds since 1970; the formatter scales them to the shown unit
 * on the way out and back on the way in. Tables name their formatter by a number that formatterOf
 * turns into a fresh object, so no row can affect another. The current formatter is shared by the
 * whole process, and the test that replaces it puts it back.
 */
#include "base/text/ValueFormatter.h"
#include "base/text/NumberText.h"
#include "base/text/Units.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <thread>

namespace {
namespace value_formatter_test {

using namespace Tqn;
namespace PT = Tqn::PropertyType;

namespace {

// The UTF-8 bytes of the superscript two (U+00B2); the formatter's std::string texts hold UTF-8.
// The next constant is the degree sign, U+00B0.
const std::string kSq = "\xC2\xB2";
const std::string kDeg = "\xC2\xB0";

// The arguments are the date order, the unit system and the currency. Zero for the first two gives
// day-month-year dates and millimetres.
ValueFormatter metric()
{
    return ValueFormatter(0, 0, "EUR");
}
ValueFormatter imperial()
{
    return ValueFormatter(1, 1, "USD");
}
ValueFormatter fractions()
{
    ValueFormatter f(1, 1, "USD");
    // Set after construction, so the unit names and decimals keep what the constructor derived for
    // unit system 1. Only code that looks at unitSystem itself switches to fractions.
    f.unitSystem = 2;
    return f;
}

TEST(ValueFormatter, MetricConstruction)
{
    const ValueFormatter f = metric();
    EXPECT_EQ(f.dateFormat, 0);
    EXPECT_EQ(f.secondStyle, 0);
    EXPECT_EQ(f.lengthDecimals, 1);
    EXPECT_EQ(f.angleDecimals, 2);
    EXPECT_EQ(f.lengthUnit, "mm");
    EXPECT_EQ(f.largeLengthUnit, "m");
    EXPECT_EQ(f.areaUnit, "mm" + kSq);
    EXPECT_EQ(f.largeAreaUnit, "m" + kSq);
    // Prices are quoted per large unit, metre or foot, even though they are stored per millimetre.
    EXPECT_EQ(f.pricePerLengthUnit, "EUR/m");
    EXPECT_EQ(f.pricePerAreaUnit, "EUR/m" + kSq);
    EXPECT_EQ(f.resolutionUnit, "pixels/mm");
    EXPECT_EQ(f.angleUnit, kDeg);
    EXPECT_EQ(f.yesText, "yes");
    EXPECT_EQ(f.noText, "no");
}

TEST(ValueFormatter, ImperialConstruction)
{
    const ValueFormatter f = imperial();
    // Inches get three decimals where millimetres get one; the constructor derives this from the
    // unit system.
    EXPECT_EQ(f.lengthDecimals, 3);
    EXPECT_EQ(f.lengthUnit, "inch");
    EXPECT_EQ(f.largeLengthUnit, "ft");
    EXPECT_EQ(f.areaUnit, "inch" + kSq);
    EXPECT_EQ(f.largeAreaUnit, "ft" + kSq);
    EXPECT_EQ(f.resolutionUnit, "pixels/inch");
}

TEST(ValueFormatter, DefaultsArePlaceholders)
{
    ValueFormatter f = metric();
    // Called on a fully built formatter to show that it overwrites what the constructor set,
    // including the currency and the decimals.
    f.setDefaults();
    EXPECT_EQ(f.dateFormat, 2);
    EXPECT_EQ(f.secondStyle, 1);
    EXPECT_EQ(f.unitSystem, 3);
    EXPECT_EQ(f.lengthDecimals, -1);
    EXPECT_TRUE(f.currency.empty());
}

TEST(ValueFormatter, CurrentIsACopy)
{
    // The current formatter outlives the test, so it is saved here and set again at the end.
    const ValueFormatter saved = ValueFormatter::current();
    // Must come before the reader thread starts: from here on the current record is in mm or inch,
    // the only units the thread accepts.
    ValueFormatter::setCurrent(metric());
    ValueFormatter c = ValueFormatter::current();
    // Changes the local copy only; the next check shows that the shared record still has its one
    // decimal.
    c.lengthDecimals = 18;
    EXPECT_EQ(ValueFormatter::current().lengthDecimals, 1);
    // Readers on other threads see whole records.
    std::thread t([] {
        for (int i = 0; i < 1000; ++i) {
            const ValueFormatter f = ValueFormatter::current();
            // Reads while the other loop keeps swapping the record. A half-copied string would
            // match neither name. A failing ASSERT leaves only this lambda, so the join below is
            // still reached.
            ASSERT_TRUE(f.lengthUnit == "mm" || f.lengthUnit == "inch");
        }
    });
    for (int i = 0; i < 1000; ++i) {
        ValueFormatter::setCurrent(i % 2 ? metric() : imperial());
    }
    // The thread must be joined before its object is destroyed, or std::terminate is called.
    // Joining before the restore also keeps the saved record, whatever its unit, out of the
    // reader's sight.
    t.join();
    ValueFormatter::setCurrent(saved);
}

struct FormatCase {
    const char* name;
    int formatter; // 0 metric, 1 imperial, 2 inch fractions
    int type;
    Value value;
    bool withUnit;
    std::string expected;
};

void PrintTo(const FormatCase& r, std::ostream* os)
{
    *os << r.name;
}

// Inches shown with one decimal, as a shop may set them.
ValueFormatter inchesAtOneDecimal()
{
    // Only the decimals change; the unit names and scaling remain those of imperial().
    ValueFormatter f = imperial();
    f.lengthDecimals = 1;
    return f;
}

// Builds a new formatter for each call, so a test may change its copy. Besides the three numbers
// listed at FormatCase, 3 selects inches at one decimal; any other number falls to metric.
ValueFormatter formatterOf(int which)
{
    switch (which) {
    case 1:
        return imperial();
    case 2:
        return fractions();
    case 3:
        return inchesAtOneDecimal();
    default:
        return metric();
    }
}

class FormatNumber : public ::testing::TestWithParam<FormatCase> { };

TEST_P(FormatNumber, Text)
{
    const FormatCase& r = GetParam();
    // The std::string and QString versions are run on the same row, so the two cannot drift apart.
    EXPECT_EQ(formatNumberString(r.type, r.value, r.withUnit, formatterOf(r.formatter)), r.expected);
    EXPECT_EQ(
        formatValueText(r.type, r.value, r.withUnit, formatterOf(r.formatter)), QString::fromStdString(r.expected));
}

// 2024-02-29 13:45:07 UTC
const int64_t kLeapDayMs = 1709214307000;

INSTANTIATE_TEST_SUITE_P(Rows, FormatNumber,
    ::testing::Values(FormatCase { "emptyValue", 0, PT::Length, Value(), true, "" },
        FormatCase { "yes", 0, PT::YesNo, Value::fromBool(true), true, "yes" },
        FormatCase { "no", 0, PT::YesNo, Value::fromBool(false), false, "no" },
        FormatCase { "integer", 0, PT::Integer, Value::fromInteger(-42), true, "-42" },
        FormatCase { "number", 0, PT::Number, Value::fromDecimal(1.5), true, "1.5" },
        FormatCase { "numberTypedWhole", 0, PT::Number, Value::fromDecimal(4711.0), true, "4711" },
        FormatCase { "numberTypedWithDecimals", 0, PT::Number, Value::fromDecimal(12.5), false, "12.5" },
        FormatCase { "numberSumOfTenths", 1, PT::Number, Value::fromDecimal(0.1 + 0.2), true, "0.3" },
        FormatCase { "numberKeepsSixDecimals", 0, PT::Number, Value::fromDecimal(-0.1234564), true, "-0.123456" },
        FormatCase { "numberTooSmallIsZeroWithoutSign", 0, PT::Number, Value::fromDecimal(-1e-9), true, "0" },
        FormatCase { "numberTensKeepTheirZero", 0, PT::Number, Value::fromDecimal(1500.0), true, "1500" },
        FormatCase { "text", 0, PT::Text, Value::fromText("abc"), true, "abc" },
        FormatCase { "multilineText", 0, PT::MultilineText, Value::fromText("a\nb"), false, "a\nb" },
        FormatCase { "price", 0, PT::Price, Value::fromDecimal(12.345), true, "12.35 EUR" },
        FormatCase { "priceNegative", 0, PT::Price, Value::fromDecimal(-3.5), false, "-3.50" },
        FormatCase { "pricePerLengthMetric", 0, PT::PricePerLength, Value::fromDecimal(0.1), true, "100.00 EUR/m" },
        FormatCase { "pricePerLengthImperial", 1, PT::PricePerLength, Value::fromDecimal(0.1), true, "30.48 USD/ft" },
        FormatCase { "pricePerAreaMetric", 0, PT::PricePerArea, Value::fromDecimal(5e-5), true, "50.00 EUR/m" + kSq },
        FormatCase { "lengthMetric", 0, PT::Length, Value::fromDecimal(1234.56), true, "1234.6 mm" },
        FormatCase { "lengthImperial", 1, PT::Length, Value::fromDecimal(25.4), true, "1.000 inch" },
        FormatCase { "lengthFraction", 2, PT::Length, Value::fromDecimal(38.1), false, "1 1/2" },
        FormatCase { "lengthFractionUnit", 2, PT::Length, Value::fromDecimal(38.1), true, "1 1/2\"" },
        FormatCase { "lengthFractionNegative", 2, PT::Length, Value::fromDecimal(-3.175), true, "1/8\"" },
        FormatCase { "areaMetric", 0, PT::Area, Value::fromDecimal(100.0), true, "100.0 mm" + kSq },
        FormatCase { "areaImperial", 1, PT::Area, Value::fromDecimal(645.16), true, "1.000 inch" + kSq },
        FormatCase { "angle", 0, PT::Angle, Value::fromDecimal(std::numbers::pi / 2), true, "90.00" + kDeg },
        FormatCase { "angleNoUnit", 0, PT::Angle, Value::fromDecimal(-std::numbers::pi / 4), false, "-45.00" },
        FormatCase { "largeLengthMetric", 0, PT::LargeLength, Value::fromDecimal(1500.0), true, "1.5000 m" },
        FormatCase { "largeLengthImperial", 1, PT::LargeLength, Value::fromDecimal(kMmPerFoot * 3), true, "3.0000 ft" },
        FormatCase { "largeAreaMetric", 0, PT::LargeArea, Value::fromDecimal(2.5e6), true, "2.5000 m" + kSq },
        FormatCase { "resolutionMetricNoUnit", 0, PT::Resolution, Value::fromDecimal(4.0), true, "4.000000" },
        FormatCase { "resolutionImperial", 1, PT::Resolution, Value::fromDecimal(4.0), true, "0.157480" },
        FormatCase { "integerForLength", 0, PT::Length, Value::fromInteger(3), false, "3.0" },
        FormatCase { "textForLength", 0, PT::Length, Value::fromText("x"), true, "" },
        FormatCase { "colourCodeHasNoText", 0, PT::Color, Value::fromInteger(5), true, "" },
        FormatCase { "codeAboveRange", 0, 20, Value::fromDecimal(1.0), true, "" },
        FormatCase { "dateEuropean", 0, PT::Date, Value::fromTimePoint(kLeapDayMs), true, "29-02-2024" },
        FormatCase { "dateUs", 1, PT::Date, Value::fromTimePoint(kLeapDayMs), true, "02/29/2024" },
        FormatCase {
            "dateTimeEuropean", 0, PT::DateTime, Value::fromTimePoint(kLeapDayMs), true, "29-02-2024 13:45:07" },
        FormatCase { "dateTimeUs", 1, PT::DateTime, Value::fromTimePoint(kLeapDayMs), true, "02/29/2024 13:45:07" },
        FormatCase { "time", 0, PT::Time, Value::fromTimePoint((3600 + 2 * 60 + 3) * 1000 + 999), true, "01:02:03" },
        FormatCase { "epoch", 0, PT::DateTime, Value::fromTimePoint(0), true, "01-01-1970 00:00:00" },
        FormatCase { "beforeEpochEmpty", 0, PT::Date, Value::fromTimePoint(-86400000), true, "" },
        FormatCase { "lastSecond", 0, PT::DateTime, Value::fromTimePoint(32535215999000), true, "31-12-3000 23:59:59" },
        FormatCase { "afterYear3000Empty", 0, PT::Date, Value::fromTimePoint(32535216000000), true, "" },
        FormatCase { "hugeDateEmpty", 0, PT::Date, Value::fromTimePoint(INT64_MAX), true, "" },
        // Halves of typed values are rounded up, as a shop reads them, whichever side of the
        // half binary stores them: 16.665 is kept as 16.66499..., 98.25 inches exactly.
        FormatCase { "typedPriceHalfCentUp", 0, PT::Price, Value::fromDecimal(16.665), false, "16.67" },
        FormatCase { "typedPriceHalfCentBelowZero", 0, PT::Price, Value::fromDecimal(-16.665), false, "-16.67" },
        FormatCase { "priceJustBelowAHalfStaysDown", 0, PT::Price, Value::fromDecimal(16.66499), false, "16.66" },
        FormatCase {
            "typedInchesHalfAtOneDecimal", 3, PT::Length, Value::fromDecimal(98.25 * kMmPerInch), true, "98.3 inch" },
        FormatCase { "typedMillimetresHalfAtOneDecimal", 0, PT::Length, Value::fromDecimal(1234.45), false, "1234.5" },
        FormatCase {
            "squareMetresHalfAtFourDecimals", 0, PT::LargeArea, Value::fromDecimal(459'550.0), false, "0.4596" },
        FormatCase {
            "lengthPriceHalfCentPerMetre", 0, PT::PricePerLength, Value::fromDecimal(0.042545), false, "42.55" }),
    [](const auto& row) { return std::string(row.param.name); });

// The expected result is the double nearest to the rounded decimal, which lets the test compare
// exactly.
struct HalfCase {
    const char* name;
    double value;
    int decimals;
    double rounded;
};

void PrintTo(const HalfCase& r, std::ostream* os)
{
    *os << r.name;
}

class RoundHalfAway : public ::testing::TestWithParam<HalfCase> { };

TEST_P(RoundHalfAway, Value)
{
    const HalfCase& r = GetParam();
    EXPECT_EQ(roundHalfAway(r.value, r.decimals), r.rounded);
    // Rounding first and formatting second must give the same digits as formatting the expected
    // number, since a second rounding in formatFixed could otherwise move the last one.
    EXPECT_EQ(formatFixed(roundHalfAway(r.value, r.decimals), r.decimals), formatFixed(r.rounded, r.decimals));
}

// A value that misses a half only by binary storage or by a conversion counts as a half: 2495.55 /
// 25.4 stands for 98.25 and gives 98.3. The allowance has to stay narrow, as 0.124999 must still
// go down to 0.12. Halves move away from zero, so -2.5 becomes -3, where rounding to even would
// give -2.
INSTANTIATE_TEST_SUITE_P(Rows, RoundHalfAway,
    ::testing::Values(HalfCase { "TypedHalfCentStoredBelow", 16.665, 2, 16.67 },
        HalfCase { "TypedHalfCentStoredAbove", 1.005, 2, 1.01 }, HalfCase { "ExactHalfUp", 98.25, 1, 98.3 },
        HalfCase { "ExactHalfBelowZeroAway", -2.5, 0, -3.0 },
        HalfCase { "HalfOfAnInchConverted", 2495.55 / 25.4, 1, 98.3 }, HalfCase { "JustBelowAHalf", 0.124999, 2, 0.12 },
        HalfCase { "JustAboveAHalf", 0.125001, 2, 0.13 }, HalfCase { "NoHalf", 42.5425, 4, 42.5425 },
        HalfCase { "WholeAtNone", 7.0, 0, 7.0 }, HalfCase { "TooLargeForTheDecimals", 1e300, 2, 1e300 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(RoundHalfAwayNotFinite, IsGivenBack)
{
    // NaN is unequal even to itself, so it needs isnan; infinity can be compared directly.
    EXPECT_TRUE(std::isnan(roundHalfAway(std::numeric_limits<double>::quiet_NaN(), 2)));
    EXPECT_EQ(roundHalfAway(std::numeric_limits<double>::infinity(), 2), std::numeric_limits<double>::infinity());
}

// The length is given in millimetres; withUnit adds the inch mark to the text.
struct FractionCase {
    const char* name;
    double mm;
    bool withUnit;
    const char* expected;
};

void PrintTo(const FractionCase& r, std::ostream* os)
{
    *os << r.name;
}

class FractionalInches : public ::testing::TestWithParam<FractionCase> { };

TEST_P(FractionalInches, Text)
{
    const FractionCase& r = GetParam();
    EXPECT_EQ(formatFractionalInches(r.mm, r.withUnit), r.expected);
}

// Lengths go to the nearest sixteenth and the fraction is reduced: 19.05 / 25.4 = 0.75 is 12/16,
// written 3/4. Half a millimetre is about 0.3 of a sixteenth and becomes "0". The text holds only
// the size: -50.8 gives "2", so a caller that needs the sign must add it.
INSTANTIATE_TEST_SUITE_P(Rows, FractionalInches,
    ::testing::Values(FractionCase { "oneAndHalf", 38.1, false, "1 1/2" },
        FractionCase { "eighth", 3.175, false, "1/8" }, FractionCase { "whole", 25.4, false, "1" },
        FractionCase { "roundsToZero", 0.5, false, "0" }, FractionCase { "zeroWithUnit", 0.5, true, "0\"" },
        FractionCase { "sixteenth", 1.5875, false, "1/16" }, FractionCase { "threeQuarters", 19.05, false, "3/4" },
        FractionCase { "twoAndFiveSixteenths", 58.7375, true, "2 5/16\"" },
        FractionCase { "negativeNoSign", -50.8, false, "2" }, FractionCase { "nanIsEmpty", std::nan(""), false, "" }),
    [](const auto& row) { return std::string(row.param.name); });

struct ParseNumberCase {
    const char* name;
    int formatter;
    int type;
    const char* text;
    // An empty Value means the text must be refused.
    Value expected;
};

void PrintTo(const ParseNumberCase& r, std::ostream* os)
{
    *os << r.name;
}

class ParseNumber : public ::testing::TestWithParam<ParseNumberCase> { };

TEST_P(ParseNumber, Value)
{
    const ParseNumberCase& r = GetParam();
    const Value v = parseNumber(r.text, r.type, formatterOf(r.formatter));
    // The kinds must agree before anything is compared; toDecimal below is then called on two
    // decimals.
    ASSERT_EQ(v.kind(), r.expected.kind());
    if (v.kind() == Value::Decimal) {
        // The tolerance is relative, a few units in the last place, because scaling to base units
        // can round. Other kinds must match exactly.
        TQN_EXPECT_NEAR(v.toDecimal(), r.expected.toDecimal(), std::fabs(r.expected.toDecimal()) * 1e-15);
    }
    else {
        EXPECT_TRUE(v == r.expected);
    }
}

// An empty text is still a text value, while an empty number gives the empty Value. A trailing
// blank after an integer is accepted, a trailing letter is not. Dates need the separator and order
// of the formatter and must exist: 29-02-2000 is valid because 2000 divides by 400, but 29-02-2100
// is not. "01:02:03" gives 3600 + 120 + 3 seconds, or 3723000 ms. "1e999" and "nan" are refused,
// so no value that is not finite gets in.
INSTANTIATE_TEST_SUITE_P(Rows, ParseNumber,
    ::testing::Values(ParseNumberCase { "textUnchanged", 0, PT::Text, " a b ", Value::fromText(" a b ") },
        ParseNumberCase { "emptyText", 0, PT::MultilineText, "", Value::fromText("") },
        ParseNumberCase { "emptyNumber", 0, PT::Number, "", Value() },
        ParseNumberCase { "yes", 0, PT::YesNo, "yes", Value::fromBool(true) },
        ParseNumberCase { "no", 0, PT::YesNo, "no", Value::fromBool(false) },
        ParseNumberCase { "yesOther", 0, PT::YesNo, "Yes", Value() },
        ParseNumberCase { "integerTrailingBlank", 0, PT::Integer, "12 ", Value::fromInteger(12) },
        ParseNumberCase { "integerTrailingLetter", 0, PT::Integer, "12a", Value() },
        ParseNumberCase { "integerNegative", 0, PT::Integer, "-12", Value::fromInteger(-12) },
        ParseNumberCase { "largeLengthMetric", 0, PT::LargeLength, "1.5", Value::fromDecimal(1500.0) },
        ParseNumberCase { "largeLengthImperial", 1, PT::LargeLength, "1", Value::fromDecimal(304.79999999999995) },
        ParseNumberCase { "lengthImperial", 1, PT::Length, "2", Value::fromDecimal(50.8) },
        ParseNumberCase { "lengthNegative", 0, PT::Length, "-3.5", Value::fromDecimal(-3.5) },
        ParseNumberCase { "lengthComma", 0, PT::Length, "3,5", Value() },
        ParseNumberCase { "lengthNan", 0, PT::Length, "nan", Value() },
        ParseNumberCase { "lengthHuge", 0, PT::Length, "1e999", Value() },
        ParseNumberCase { "angle", 0, PT::Angle, "180", Value::fromDecimal(std::numbers::pi) },
        ParseNumberCase { "pricePerArea", 0, PT::PricePerArea, "50", Value::fromDecimal(5e-5) },
        ParseNumberCase { "resolutionImperial", 1, PT::Resolution, "10", Value::fromDecimal(254.0) },
        ParseNumberCase { "colourUnsupported", 0, PT::Color, "1", Value() },
        ParseNumberCase { "dateEuropeanInvalid", 0, PT::Date, "31-02-2023", Value() },
        ParseNumberCase { "dateEuropeanLeap", 0, PT::Date, "29-02-2024", Value::fromTimePoint(1709164800000) },
        ParseNumberCase { "dateNonLeapCentury", 0, PT::Date, "29-02-2100", Value() },
        ParseNumberCase { "dateLeapCentury", 0, PT::Date, "29-02-2000", Value::fromTimePoint(951782400000) },
        ParseNumberCase { "dateUs", 1, PT::Date, "12/31/1999", Value::fromTimePoint(946598400000) },
        ParseNumberCase { "dateUsWrongSeparator", 1, PT::Date, "12-31-1999", Value() },
        ParseNumberCase { "dateBeforeEpoch", 0, PT::Date, "31-12-1969", Value() },
        ParseNumberCase { "dateYear3001", 0, PT::Date, "01-01-3001", Value() },
        ParseNumberCase { "dateTime", 0, PT::DateTime, "29-02-2024 13:45:07", Value::fromTimePoint(1709214307000) },
        ParseNumberCase { "dateTimeBadHour", 0, PT::DateTime, "29-02-2024 24:00:00", Value() },
        ParseNumberCase { "dateTimeMissingTime", 0, PT::DateTime, "29-02-2024", Value() },
        ParseNumberCase { "time", 0, PT::Time, "01:02:03", Value::fromTimePoint(3723000) },
        ParseNumberCase { "timeBadMinute", 0, PT::Time, "01:60:00", Value() },
        ParseNumberCase { "timeGarbage", 0, PT::Time, "ab:cd:ef", Value() }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ValueFormatter, RoundTripEveryNumericType)
{
    for (const ValueFormatter& f : { metric(), imperial() }) {
        for (int type : { PT::Number, PT::Price, PT::PricePerLength, PT::PricePerArea, PT::Length, PT::Area, PT::Angle,
                 PT::LargeLength, PT::LargeArea, PT::Resolution }) {
            // Scaling by the type's own factor makes the shown number 1.25 for every type and unit
            // system, so no type is tested with a text that rounds to zero.
            const double stored = 1.25 * f.factor(type);
            // Written without the unit, because the same text goes straight into parseNumber.
            const std::string text = formatNumberString(type, Value::fromDecimal(stored), false, f);
            const Value back = parseNumber(text, type, f);
            ASSERT_EQ(back.kind(), Value::Decimal) << type << " " << text;
            // Within half the last shown digit: what step() promises.
            const double tol = std::max(f.step(type), std::fabs(stored) * 1e-6) * (1 + 1e-12);
            TQN_EXPECT_NEAR(back.toDecimal(), stored, tol) << type << " " << text;
        }
    }
}

TEST(ValueFormatter, DateRoundTrip)
{
    for (int style : { 0, 1 }) {
        // A fresh formatter for each style, changed only in its date order, so both the writing
        // and the reading follow dateFormat.
        ValueFormatter f = metric();
        f.dateFormat = style;
        const std::string text = formatNumberString(PT::DateTime, Value::fromTimePoint(kLeapDayMs), false, f);
        // Exact equality is possible only because the time stamp is a whole number of seconds; the
        // text has no place for milliseconds.
        EXPECT_TRUE(parseNumber(text, PT::DateTime, f) == Value::fromTimePoint(kLeapDayMs)) << text;
    }
}

struct StepCase {
    const char* name;
    int formatter;
    int type;
    // A negative number keeps the formatter's own decimals; zero or more replaces them.
    int decimals;
    double expected;
};

void PrintTo(const StepCase& r, std::ostream* os)
{
    *os << r.name;
}

class Step : public ::testing::TestWithParam<StepCase> { };

TEST_P(Step, Value)
{
    const StepCase& r = GetParam();
    ValueFormatter f = formatterOf(r.formatter);
    // Sets both counts, since a row tests a single type and that type reads the one it needs.
    if (r.decimals >= 0) {
        f.lengthDecimals = r.decimals;
        f.angleDecimals = r.decimals;
    }
    // Relative to the expected step, because the rows run from 5e-21 to 50: an absolute tolerance
    // fit for the large ones would accept anything for the small ones.
    TQN_EXPECT_NEAR(f.step(r.type), r.expected, r.expected * 1e-12);
}

// A step is half of the last shown digit, in base units. Three decimals of an inch give 0.0005 *
// 25.4 = 0.0127 mm; four decimals of a square metre give 0.00005 * 1e6 = 50 square millimetres.
// Prices divide instead: 0.005 per metre is 5e-6 per millimetre. Fractions go by sixteenths, so
// the step is 25.4 / 32 = 0.79375 mm.
INSTANTIATE_TEST_SUITE_P(Rows, Step,
    ::testing::Values(StepCase { "price", 0, PT::Price, -1, 0.005 },
        StepCase { "pricePerLengthMetric", 0, PT::PricePerLength, -1, 5e-06 },
        StepCase { "pricePerLengthImperial", 1, PT::PricePerLength, -1, 0.005 / 304.8 },
        StepCase { "pricePerAreaImperial", 1, PT::PricePerArea, -1, 0.005 / (304.8 * 304.8) },
        StepCase { "lengthFractions", 2, PT::Length, -1, 0.79375 },
        StepCase { "lengthMetric1", 0, PT::Length, 1, 0.05 }, StepCase { "lengthMetric20", 0, PT::Length, 20, 5e-21 },
        StepCase { "lengthImperial3", 1, PT::Length, 3, 0.0127 }, StepCase { "areaImperial", 1, PT::Area, -1, 0.32258 },
        StepCase { "angle2", 0, PT::Angle, 2, 0.5 * std::numbers::pi / 180 / 100 },
        StepCase { "largeLengthImperial", 1, PT::LargeLength, -1, 0.01524 },
        StepCase { "largeAreaMetric", 0, PT::LargeArea, -1, 50.0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ValueFormatter, StepAndUnitOfUnknownCodes)
{
    const ValueFormatter f = metric();
    // Text has no last digit to be off by, so its step is 0.
    EXPECT_EQ(f.step(PT::Text), 0.0);
    EXPECT_EQ(f.unitText(PT::Integer), "");
    EXPECT_EQ(f.unitText(PT::Price), "EUR");
    // An unknown type scales by 1, which leaves a value unchanged when multiplied or divided by
    // it.
    EXPECT_EQ(f.factor(99), 1.0);
}

TEST(ValueFormatter, ValueEquality)
{
    EXPECT_TRUE(Value() == Value());
    // The kind is part of equality: integer 1 and decimal 1.0 differ although the amounts agree.
    EXPECT_FALSE(Value::fromInteger(1) == Value::fromDecimal(1.0));
    // Decimals compare as doubles do, so NaN is not equal to NaN.
    EXPECT_FALSE(Value::fromDecimal(std::nan("")) == Value::fromDecimal(std::nan("")));
    // A text value made from a null QString is still a text and must not equal the empty Value.
    EXPECT_FALSE(makeTextValue(QString()) == Value());
    EXPECT_EQ(Value::textData(nullptr), nullptr);
    const Value i = Value::fromInteger(3);
    // A value that is not a text gives a null pointer, as a null argument does, so a caller can
    // test the result instead of the kind.
    EXPECT_EQ(Value::textData(&i), nullptr);
    const Value t = makeTextValue(QStringLiteral("\u00e4"));
    // The text is held as UTF-8: U+00E4 becomes the two bytes C3 A4.
    EXPECT_STREQ(Value::textData(&t), "\xC3\xA4");
}

TEST(ValueFormatter, IgnoresCommaDecimalLocale)
{
    // Held as a copy, since the pointer from setlocale may no longer be valid after the next call.
    // When the German locale is absent, the failed call changes nothing, and the skip needs no
    // restore.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    const ValueFormatter f = metric();
    const std::string text = formatNumberString(PT::Length, Value::fromDecimal(1234.56), true, f);
    const Value parsed = parseNumber("1.5", PT::LargeLength, f);
    // Under this locale the C library's own number parsing would read "1,5" as 1.5; parseNumber
    // must still refuse it.
    const Value comma = parseNumber("1,5", PT::LargeLength, f);
    // Restored before the checks, so that neither their outcome nor later tests depend on the
    // German locale.
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(text, "1234.6 mm");
    EXPECT_TRUE(parsed == Value::fromDecimal(1500.0));
    EXPECT_TRUE(comma.isEmpty());
}

} // namespace

} // namespace value_formatter_test
} // namespace
