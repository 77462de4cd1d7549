#include "base/text/NumberText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {
namespace number_text_test {

using namespace Tqn;

namespace {

TEST(NumberText, DecimalStrings)
{
    EXPECT_EQ(toDecimalString(INT32_MIN), "-2147483648");
    EXPECT_EQ(toDecimalString(0), "0");
    EXPECT_EQ(toDecimalString64(UINT64_MAX), "18446744073709551615");
    EXPECT_EQ(toDecimalString64(INT64_MIN), "-9223372036854775808");
}

TEST(NumberText, FormatFixedLikePrintfInCLocale)
{
    EXPECT_EQ(formatFixed(1.5, 0), "2");
    EXPECT_EQ(formatFixed(2.5, 0), "2");
    EXPECT_EQ(formatFixed(-0.04, 1), "-0.0");
    EXPECT_EQ(formatFixed(1e300, 2).size(), 304u);
    EXPECT_EQ(formatFixed(0.1, 20), "0.10000000000000000555");
    EXPECT_EQ(formatFixed(3.0, -4), "3");
}

struct ParseCase {
    const char* name;
    const char* text;
    std::optional<double> expected;
};

void PrintTo(const ParseCase& r, std::ostream* os)
{
    *os << r.name;
}

class ParseDouble : public ::testing::TestWithParam<ParseCase> { };

TEST_P(ParseDouble, Value)
{
    const ParseCase& r = GetParam();
    const auto v = parseDouble(r.text);
    ASSERT_EQ(v.has_value(), r.expected.has_value());
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *r.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ParseDouble,
    ::testing::Values(ParseCase { "plain", "1.5", 1.5 }, ParseCase { "leadingSpace", "  \t2", 2.0 },
        ParseCase { "trailingSpace", "2.25 \n", 2.25 }, ParseCase { "plusSign", "+3", 3.0 },
        ParseCase { "minus", "-0.5", -0.5 }, ParseCase { "exponent", "1e3", 1000.0 },
        ParseCase { "commaRejected", "1,5", std::nullopt }, ParseCase { "trailingLetter", "12a", std::nullopt },
        ParseCase { "empty", "", std::nullopt }, ParseCase { "onlySpace", "   ", std::nullopt },
        ParseCase { "nan", "nan", std::nullopt }, ParseCase { "infinity", "inf", std::nullopt },
        ParseCase { "overflow", "1e999", std::nullopt }, ParseCase { "doubleSign", "+-1", std::nullopt }),
    [](const auto& row) { return std::string(row.param.name); });

struct TypedCase {
    const char* name;
    const char* text;
    char decimalSign;
    std::optional<double> expected;
};

void PrintTo(const TypedCase& r, std::ostream* os)
{
    *os << r.name;
}

class ParseTypedNumber : public ::testing::TestWithParam<TypedCase> { };

TEST_P(ParseTypedNumber, ReadsWhatTheLanguageMeansOrRefuses)
{
    const TypedCase& r = GetParam();
    const auto v = parseTypedNumber(r.text, r.decimalSign);
    ASSERT_EQ(v.has_value(), r.expected.has_value()) << (v ? *v : 0.0);
    if (v) {
        EXPECT_DOUBLE_EQ(*v, *r.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ParseTypedNumber,
    ::testing::Values(TypedCase { "germanDecimalComma", "48,33", ',', 48.33 },
        TypedCase { "germanThousandsDot", "1.234,50", ',', 1234.5 },
        TypedCase { "germanTwoGroups", "-1.234.567", ',', -1234567.0 },
        TypedCase { "germanDotOfTwoDigitsIsNoGroup", "48.33", ',', std::nullopt },
        TypedCase { "germanThreeDecimals", "4,833", ',', 4.833 },
        TypedCase { "germanGroupAfterTheComma", "1,234.5", ',', std::nullopt },
        TypedCase { "englishDecimalPoint", "48.33", '.', 48.33 },
        TypedCase { "englishThousandsComma", "1,234.50", '.', 1234.5 },
        TypedCase { "englishCommaOfTwoDigitsIsNoGroup", "48,33", '.', std::nullopt },
        TypedCase { "englishGroupedThousands", "4,833", '.', 4833.0 },
        TypedCase { "firstGroupOfFour", "1234,567.0", '.', std::nullopt },
        TypedCase { "zeroBeforeAGroupIsNoThousands", "0,935", '.', std::nullopt },
        TypedCase { "germanZeroBeforeAGroup", "0.935", ',', std::nullopt },
        TypedCase { "germanDecimalAfterZero", "0,935", ',', 0.935 },
        TypedCase { "leadingGroupSign", ",234", '.', std::nullopt },
        TypedCase { "twoDecimalSigns", "1.2.3", '.', std::nullopt }, TypedCase { "spaceAround", "  12,5 ", ',', 12.5 },
        TypedCase { "plusSign", "+7", ',', 7.0 }, TypedCase { "bareDecimal", ",5", ',', 0.5 },
        TypedCase { "trailingDecimal", "5,", ',', 5.0 }, TypedCase { "onlySign", "-", ',', std::nullopt },
        TypedCase { "onlyDecimalSign", ",", ',', std::nullopt }, TypedCase { "empty", "", '.', std::nullopt },
        TypedCase { "exponent", "1e3", '.', std::nullopt }, TypedCase { "letters", "ab0", '.', std::nullopt },
        TypedCase { "innerSpace", "1 234", '.', std::nullopt },
        TypedCase { "otherDecimalSign", "1", ';', std::nullopt }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NumberText, ParseInt64)
{
    EXPECT_EQ(parseInt64("12 "), 12);
    EXPECT_EQ(parseInt64(" -7"), -7);
    EXPECT_EQ(parseInt64("12x"), std::nullopt);
    EXPECT_EQ(parseInt64("1.5"), std::nullopt);
    EXPECT_EQ(parseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(parseInt64("9223372036854775808"), std::nullopt);
}

struct ScanCase {
    const char* name;
    std::vector<std::string> names;
    int expected;
};

void PrintTo(const ScanCase& r, std::ostream* os)
{
    *os << r.name;
}

class NameScan : public ::testing::TestWithParam<ScanCase> { };

TEST_P(NameScan, Next)
{
    const ScanCase& r = GetParam();
    NameNumberScan scan("Design", ' ');
    for (const auto& n : r.names) {
        scan(n);
    }
    EXPECT_EQ(scan.next(), r.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, NameScan,
    ::testing::Values(ScanCase { "none", {}, 1 }, ScanCase { "specExample", { "Design", "Design 3", "Designer" }, 4 },
        ScanCase { "bareCountsOne", { "Design" }, 2 }, ScanCase { "wordCountsZero", { "Designer" }, 1 },
        ScanCase { "otherPrefix", { "Pattern 9" }, 1 }, ScanCase { "tabsAndDigitsOnly", { "Design\t12b" }, 13 },
        ScanCase { "saturates", { "Design 99999999999999999999" }, INT_MAX }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(NumberText, NameScanSeparator)
{
    NameNumberScan scan("Part", '-');
    scan("Part-5");
    scan("Part - 7");
    EXPECT_EQ(scan.next(), 8);
}

} // namespace

TEST(NumberText, HexDigitsOfEitherCase)
{
    for (const auto& [c, value] : std::initializer_list<std::pair<char, int>> { { '0', 0 }, { '9', 9 }, { 'a', 10 },
             { 'f', 15 }, { 'A', 10 }, { 'F', 15 }, { 'g', -1 }, { 'G', -1 }, { '/', -1 }, { ':', -1 }, { '@', -1 },
             { '`', -1 }, { ' ', -1 }, { '\0', -1 } })
        EXPECT_EQ(Tqn::hexDigitValue(c), value) << int(c);
}

} // namespace number_text_test
} // namespace
