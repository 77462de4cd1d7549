// Numbers and lengths as users type them into fields, in English and German, and the texts
// fields are filled with, which read back as the same value.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/text/TypedText.h"
#include "base/text/Units.h"

namespace {
namespace typed_text_test {

using namespace Tqn;

// One typed text and its outcome. An empty inches means the text must be refused, and only then is
// reason looked at.
struct InchRow {
    const char* name;
    const char* text;
    char decimalSign;
    std::optional<double> inches;
    const char* reason; // a part of the refusal's text
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it, the
// failure output would show the struct as raw bytes.
void PrintTo(const InchRow& r, std::ostream* os)
{
    *os << r.name;
}

class TypedInches : public ::testing::TestWithParam<InchRow> { };

TEST_P(TypedInches, ReadAWholeAndAFractionOrSayWhyNot)
{
    const InchRow& r = GetParam();
    const Result<double> v = readTypedInches(r.text, r.decimalSign);
    // Must be an ASSERT: it leaves the test when the outcomes disagree, so that below neither *v
    // nor *r.inches is read while empty.
    ASSERT_EQ(v.ok(), r.inches.has_value()) << (v ? std::to_string(*v) : v.message().toStdString());
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *r.inches);
        return;
    }
    // Refusals are told apart by their message, so a text refused for the wrong reason fails too.
    EXPECT_TRUE(v.message().contains(QString::fromUtf8(r.reason))) << v.message().toStdString();
}

// A single hyphen between whole and fraction joins them: "97-1/2" is 97.5, not 96.5. A leading
// minus covers both parts, so "-97 1/2" is -(97 + 0.5) = -97.5, not -96.5. Sixteenths are exact in
// binary: 63 + 7/16 = 63.4375. The refusal of "97.5" under a decimal comma must quote the right
// spelling, "97,5".
INSTANTIATE_TEST_SUITE_P(Rows, TypedInches,
    ::testing::Values(InchRow { "wholeAndHalf", "97 1/2", '.', 97.5, "" },
        InchRow { "wholeHyphenHalf", "97-1/2", '.', 97.5, "" }, InchRow { "decimal", "97.5", '.', 97.5, "" },
        InchRow { "whole", "126", '.', 126.0, "" }, InchRow { "withInchMark", "97 1/2\"", '.', 97.5, "" },
        InchRow { "decimalWithInchMark", " 97.5\" ", '.', 97.5, "" },
        InchRow { "sixteenths", "63 7/16", '.', 63.4375, "" }, InchRow { "fractionAlone", "1/2", '.', 0.5, "" },
        InchRow { "blanksAroundTheLine", "63 1 / 2", '.', 63.5, "" }, InchRow { "negative", "-97 1/2", '.', -97.5, "" },
        InchRow { "germanDecimalComma", "97,5", ',', 97.5, "" }, InchRow { "germanMixed", "97 1/2", ',', 97.5, "" },
        // Refused, with the reason.
        InchRow { "zeroBelowTheLine", "97 1/0", '.', std::nullopt, "greater than 0" },
        InchRow { "fractionOfOneOrMore", "97 3/2", '.', std::nullopt, "less than 1" },
        InchRow { "decimalBeforeAFraction", "97.5 1/2", '.', std::nullopt, "97 1/2 or 97-1/2" },
        InchRow { "twoHyphens", "97--1/2", '.', std::nullopt, "not a length in inches" },
        // A hyphen with a blank beside it is a subtraction, never a whole and a fraction.
        InchRow { "subtractionWithBlanks", "100 - 3/4", '.', std::nullopt, "not a length in inches" },
        InchRow { "subtractionBlankBefore", "10 -1/2", '.', std::nullopt, "not a length in inches" },
        InchRow { "subtractionBlankAfter", "10- 1/2", '.', std::nullopt, "not a length in inches" },
        InchRow { "lettersInsteadOfTheLowerNumber", "97 1/x", '.', std::nullopt, "not a length in inches" },
        InchRow { "wholeRunIntoTheFraction", "97+1/2", '.', std::nullopt, "not a length in inches" },
        InchRow { "twoSigns", "--97", '.', std::nullopt, "not a length in inches" },
        InchRow { "onlyTheMark", "\"", '.', std::nullopt, "not a length in inches" },
        InchRow { "empty", "", '.', std::nullopt, "not a length in inches" },
        InchRow { "englishPointInGerman", "97.5", ',', std::nullopt, "97,5" },
        InchRow { "tooManyDigits", "1 1/12345678901", '.', std::nullopt, "not a length in inches" }),
    [](const auto& row) { return std::string(row.param.name); });

struct NumberRow {
    const char* name;
    const char* text;
    char decimalSign;
    // Empty when the text must be refused instead of read as some other number.
    std::optional<double> value;
};

void PrintTo(const NumberRow& r, std::ostream* os)
{
    *os << r.name;
}

class TypedNumbers : public ::testing::TestWithParam<NumberRow> { };

// Each read as its language means it or refused: never 4833 for 48,33 nor 1.2345 for 1.234,50.
TEST_P(TypedNumbers, ReadAsTheLanguageWritesThemOrRefused)
{
    const NumberRow& r = GetParam();
    const Result<double> v = readTypedNumber(r.text, r.decimalSign);
    ASSERT_EQ(v.ok(), r.value.has_value()) << (v ? std::to_string(*v) : v.message().toStdString());
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *r.value);
        return;
    }
    // The refusal shows an example number written with the reader's own decimal sign, so the
    // expected part depends on the row's language.
    EXPECT_TRUE(v.message().contains(r.decimalSign == ',' ? QStringLiteral("1234,5") : QStringLiteral("1234.5")))
        << v.message().toStdString();
}

// The other language's separator counts only as a thousands mark with three digits after it.
// "4,833" is therefore 4.833 under a decimal comma and 4833 under a decimal point, while "48.33"
// in German and "48,33" in English have only two digits there and are refused. "1.234,50" in
// German drops the point and reads 1234.5.
INSTANTIATE_TEST_SUITE_P(Rows, TypedNumbers,
    ::testing::Values(NumberRow { "german4833Comma", "48,33", ',', 48.33 },
        NumberRow { "germanThousands", "1.234,50", ',', 1234.5 },
        NumberRow { "germanPointOfTwoDigits", "48.33", ',', std::nullopt },
        NumberRow { "germanThreeDecimals", "4,833", ',', 4.833 }, NumberRow { "englishPoint", "48.33", '.', 48.33 },
        NumberRow { "englishGermanThousands", "1.234,50", '.', std::nullopt },
        NumberRow { "englishCommaOfTwoDigits", "48,33", '.', std::nullopt },
        NumberRow { "englishThousands", "4,833", '.', 4833.0 }),
    [](const auto& row) { return std::string(row.param.name); });

// The unit index says what the typed number is measured in: 0 millimetres, 1 centimetres, 3
// inches. The expected result is in millimetres whatever the unit.
struct LengthRow {
    const char* name;
    const char* text;
    int unitIndex;
    char decimalSign;
    std::optional<double> mm;
};

void PrintTo(const LengthRow& r, std::ostream* os)
{
    *os << r.name;
}

class TypedLengths : public ::testing::TestWithParam<LengthRow> { };

TEST_P(TypedLengths, InTheDisplayUnit)
{
    const LengthRow& r = GetParam();
    const Result<double> v = readTypedLength(r.text, r.unitIndex, r.decimalSign);
    ASSERT_EQ(v.ok(), r.mm.has_value()) << (v ? std::to_string(*v) : v.message().toStdString());
    // Only accepted rows have more to check; for a refused one, the agreement asserted above is
    // the whole test.
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *r.mm);
    }
}

// The same "63 1/2" is refused in millimetres and read in inches as 63.5 * 25.4 = 1612.9 mm.
// "12,5" in centimetres is 12.5 * 10 = 125 mm. "1e999" does not fit a double and must be refused,
// not turned into infinity.
INSTANTIATE_TEST_SUITE_P(Rows, TypedLengths,
    ::testing::Values(LengthRow { "millimetres", "3000", 0, '.', 3000.0 },
        LengthRow { "millimetresInGerman", "1.234,5", 0, ',', 1234.5 },
        LengthRow { "noFractionOfAMillimetre", "63 1/2", 0, '.', std::nullopt },
        LengthRow { "inchFraction", "63 1/2", 3, '.', 63.5 * 25.4 },
        LengthRow { "inchHyphen", "97-1/2\"", 3, '.', 97.5 * 25.4 }, LengthRow { "centimetres", "12,5", 1, ',', 125.0 },
        LengthRow { "huge", "1e999", 0, '.', std::nullopt }),
    [](const auto& row) { return std::string(row.param.name); });

// The stored value is in base units (millimetres, price per square millimetre), while the text is
// in the units the formatter shows.
struct FieldRow {
    const char* name;
    int type;
    int unitSystem; // of the formatter (UnitSystem)
    char decimalSign;
    double stored;
    const char* text; // what a field shows for the stored value
};

void PrintTo(const FieldRow& r, std::ostream* os)
{
    *os << r.name;
}

class TypedFields : public ::testing::TestWithParam<FieldRow> { };

// What a field is filled with reads back as the value it was filled from, in either language.
TEST_P(TypedFields, ShowWhatTheyReadBack)
{
    const FieldRow& r = GetParam();
    const ValueFormatter f(0, r.unitSystem, "EUR");
    // Writing and reading must get the same type, formatter and decimal sign. With another sign,
    // "1234,50" would not come back as 1234.5.
    const std::string text = formatTypedValue(r.type, Value::fromDecimal(r.stored), f, r.decimalSign);
    EXPECT_EQ(text, r.text);
    const Value back = parseTypedValue(text, r.type, f, r.decimalSign);
    ASSERT_EQ(back.kind(), Value::Decimal) << text;
    // The tolerance is relative for values above 1 and an absolute 1e-9 below, so the tiny price
    // per area, about 3.1e-4, is still checked to a few parts in a million.
    EXPECT_NEAR(back.toDecimal(), r.stored, 1e-9 * std::max(1.0, std::fabs(r.stored)));
}

// The texts carry no thousands marks and no unit. A price of 312.45e-6 per square millimetre is
// shown per square metre, times 1e6, as "312,45". Thirty inches in German are "30,000" with three
// decimals, which reads back as 30 only because the comma is the decimal sign there.
INSTANTIATE_TEST_SUITE_P(Rows, TypedFields,
    ::testing::Values(FieldRow { "priceInEnglish", PropertyType::Price, 0, '.', 48.33, "48.33" },
        FieldRow { "priceInGerman", PropertyType::Price, 0, ',', 1234.5, "1234,50" },
        FieldRow { "lengthInGerman", PropertyType::Length, 0, ',', 20.0, "20,0" },
        FieldRow { "inchesInGerman", PropertyType::Length, 1, ',', 30.0 * 25.4, "30,000" },
        FieldRow { "pricePerSquareMetre", PropertyType::PricePerArea, 0, ',', 312.45e-6, "312,45" },
        FieldRow { "fractionalInches", PropertyType::Length, UnitSystem::FractionalInches, '.', 1.5 * 25.4, "1 1/2" },
        // Never read back as the positive length.
        FieldRow { "negativeFractionalInches", PropertyType::Length, UnitSystem::FractionalInches, '.', -1.5 * 25.4,
            "-1 1/2" },
        FieldRow {
            "negativeFractionOfAnInch", PropertyType::Length, UnitSystem::FractionalInches, ',', -0.5 * 25.4, "-1/2" }),
    [](const auto& row) { return std::string(row.param.name); });

// Unit system 1 shows inches with decimals, yet a typed fraction is still accepted. Whether a
// fraction is allowed depends on both the unit and the type, so the same text is tried with one of
// them changed at a time.
TEST(TypedFields, ReadFractionsWhereInchesAreTheUnit)
{
    const ValueFormatter inches(1, 1, "USD");
    const Value v = parseTypedValue("63 1/2", PropertyType::Length, inches, '.');
    ASSERT_EQ(v.kind(), Value::Decimal);
    EXPECT_DOUBLE_EQ(v.toDecimal(), 63.5 * 25.4);
    // Not in millimetres, and never a price.
    EXPECT_TRUE(parseTypedValue("63 1/2", PropertyType::Length, ValueFormatter(0, 0, "EUR"), '.').isEmpty());
    EXPECT_TRUE(parseTypedValue("63 1/2", PropertyType::Price, inches, '.').isEmpty());
    // Texts and dates as ever.
    EXPECT_EQ(parseTypedValue("48,33", PropertyType::Text, inches, ',').text(), "48,33");
    // An empty numeric field gives the empty Value, not zero, so a cleared price stays distinct
    // from a price of 0.
    EXPECT_TRUE(parseTypedValue("", PropertyType::Price, inches, ',').isEmpty());
}

// The sign outlasts the call that sets it and is shared by later callers. The first check
// therefore needs that nothing in this process has set it before.
TEST(TypedDecimalSign, IsAPointUntilSetAndOnlyEverAPointOrAComma)
{
    EXPECT_EQ(typedDecimalSign(), '.');
    setTypedDecimalSign(',');
    EXPECT_EQ(typedDecimalSign(), ',');
    // A sign that is neither point nor comma falls back to the point instead of keeping the comma.
    // This also leaves the default in place for the tests that follow.
    setTypedDecimalSign(';');
    EXPECT_EQ(typedDecimalSign(), '.');
}

TEST(TypedNumberText, WritesTheDecimalSign)
{
    // The number of decimals is fixed, so zeros are filled in, and thousands are not grouped: 3048
    // with one decimal is "3048,0".
    EXPECT_EQ(formatTypedNumber(3048.0, 1, ','), "3048,0");
    EXPECT_EQ(formatTypedNumber(120.0, 3, '.'), "120.000");
}

// A field shows a typed half as a shop reads it: 16,665 is 16,67, not binary's 16,66.
TEST(TypedNumberText, RoundsTypedHalvesUp)
{
    // 16.665 is stored slightly below the half, so plain printf rounding would give 16.66. The
    // next value, 98.25, is stored exactly and would go to the even digit, 98.2. Both must go up.
    EXPECT_EQ(formatTypedNumber(16.665, 2, ','), "16,67");
    EXPECT_EQ(formatTypedNumber(98.25, 1, '.'), "98.3");
    // The same rounding has to hold on the path the fields use, where the price type supplies the
    // two decimals.
    EXPECT_EQ(
        formatTypedValue(PropertyType::Price, Value::fromDecimal(16.665), ValueFormatter(0, 0, "EUR"), ','), "16,67");
}

} // namespace typed_text_test
} // namespace
