/*
 * Checks how millimetres are converted, rounded and written in the display units chosen by an
 * index from 0 to 7, and how currencies are looked up by theirs. Some functions take the index as
 * an argument; others read a current index that stays set between calls. Tests that change the
 * current unit hold a UnitIndexGuard, and the currency test puts its index back itself, so the
 * order of tests does not matter. Most cases sit in tables whose rows run as separate named tests.
 */
#include "base/text/Units.h"
#include "base/text/Text.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cstdint>
#include <string>

namespace {
namespace units_test {

using namespace Tqn;

namespace {

// Restores the current unit index whatever a test sets.
class UnitIndexGuard {
public:
    // Takes the index as it is at construction, so the guard must be declared before the test's
    // first setCurrentUnitIndex.
    UnitIndexGuard()
        : m_saved(currentUnitIndex())
    {
    }
    // Runs on every way out of the test's scope, including the early return of a failed ASSERT.
    ~UnitIndexGuard() { setCurrentUnitIndex(m_saved); }

private:
    int m_saved;
};

struct UnitRowCase {
    const char* name;
    int index;
    // Millimetres in one unit: a length is divided by it for display.
    double factor;
    const char* shortName;
    const char* longName;
    const char* oneMetre; // formatLengthIn(1000 mm)
};

void PrintTo(const UnitRowCase& r, std::ostream* os)
{
    *os << r.name;
}

class UnitTable : public ::testing::TestWithParam<UnitRowCase> { };

TEST_P(UnitTable, Row)
{
    const UnitRowCase& r = GetParam();
    // Compared exactly, not nearly, because the foot's factor differs from 304.8 only in its last
    // bit.
    EXPECT_EQ(unitFactor(r.index), r.factor);
    EXPECT_EQ(unitName(r.index), QString::fromLatin1(r.shortName));
    EXPECT_EQ(unitLongName(r.index), QString::fromLatin1(r.longName));
    EXPECT_EQ(formatLengthIn(1000.0, r.index), QString::fromLatin1(r.oneMetre));
    EXPECT_EQ(areaUnitName(r.index), QString::fromLatin1(r.shortName) + QChar(0x00B2));
}

// The index picks the number of decimals as well as the unit: 1000 / 25.4 is "39.370" at index 3
// and "39.3701" at index 5. An index outside the table is shown in millimetres, but with four
// decimals instead of the one of index 0.
INSTANTIATE_TEST_SUITE_P(Rows, UnitTable,
    ::testing::Values(UnitRowCase { "mm", 0, 1.0, "mm", "Millimeters", "1000.0" },
        UnitRowCase { "cm", 1, 10.0, "cm", "Centimeters", "100.00" },
        UnitRowCase { "m", 2, 1000.0, "m", "Meters", "1.0000" },
        UnitRowCase { "inch3", 3, 25.4, "inch", "Inches", "39.370" },
        UnitRowCase { "ft4", 4, 304.79999999999995, "ft", "Feet", "3.2808" },
        UnitRowCase { "inch5", 5, 25.4, "inch", "Inches", "39.3701" },
        UnitRowCase { "ft6", 6, 304.79999999999995, "ft", "Feet", "3.2808" },
        UnitRowCase { "ft7", 7, 304.79999999999995, "ft", "Feet", "3.2808" },
        UnitRowCase { "outsideHigh", 9, 1.0, "mm", "Millimeters", "1000.0000" },
        UnitRowCase { "outsideNegative", -1, 1.0, "mm", "Millimeters", "1000.0000" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Units, FootKeepsItsHistoricalBits)
{
    // Compares the bit pattern because the neighbouring double, 304.8, prints the same at ordinary
    // precision. Writing 304.8 for the constant would change converted lengths in their last bit
    // and fail here.
    EXPECT_EQ(std::bit_cast<uint64_t>(kMmPerFoot), 0x40730CCCCCCCCCCCull);
    EXPECT_NE(kMmPerFoot, 304.8);
    // One foot entered is 304.79999999999995 mm, and shows as exactly 1 foot.
    EXPECT_EQ(formatLengthIn(kMmPerFoot, 4), QStringLiteral("1.0000"));
}

// When squared is set, mm holds square millimetres and the unit's factor is applied twice.
struct LengthCase {
    const char* name;
    double mm;
    int index;
    bool squared;
    const char* expected;
};

void PrintTo(const LengthCase& r, std::ostream* os)
{
    *os << r.name;
}

class FormatLengthIn : public ::testing::TestWithParam<LengthCase> { };

TEST_P(FormatLengthIn, Text)
{
    const LengthCase& r = GetParam();
    EXPECT_EQ(formatLengthIn(r.mm, r.index, r.squared).toStdString(), r.expected);
}

// Squared values keep the unit's number of decimals: 100 square millimetres are 100 / (10 * 10) =
// "1.00" in centimetres. A square foot must divide by the same constant twice to come out as
// exactly 1.0000.
INSTANTIATE_TEST_SUITE_P(Rows, FormatLengthIn,
    ::testing::Values(LengthCase { "mm", 1234.56, 0, false, "1234.6" }, LengthCase { "m", 1234.56, 2, false, "1.2346" },
        LengthCase { "inch", 1234.56, 3, false, "48.605" }, LengthCase { "squaredMm", 100.0, 0, true, "100.0" },
        LengthCase { "squaredCm", 100.0, 1, true, "1.00" }, LengthCase { "negative", -12.34, 0, false, "-12.3" },
        LengthCase { "negativeInch", -25.4, 3, false, "-1.000" },
        LengthCase { "squaredFoot", kMmPerFoot* kMmPerFoot, 4, true, "1.0000" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Units, WithUnitAndArea)
{
    EXPECT_EQ(formatLengthWithUnit(25.4, 3), QStringLiteral("1.000 inch"));
    // 2.0e6 square millimetres divided by 1000 * 1000 are 2 square metres.
    EXPECT_EQ(formatArea(2.0e6, 2), QStringLiteral("2.0000 m") + QChar(0x00B2));
}

TEST(Units, CurrentIndexFallsBackToMillimetres)
{
    UnitIndexGuard guard;
    setCurrentUnitIndex(4);
    EXPECT_EQ(currentUnitIndex(), 4);
    EXPECT_EQ(currentUnitName(), QStringLiteral("ft"));
    EXPECT_EQ(currentUnitLongName(), QStringLiteral("Feet"));
    EXPECT_DOUBLE_EQ(toDisplayUnit(kMmPerFoot * 2), 2.0);
    // One past the last unit. The index goes back to 0 and is neither clamped to 7 nor left at 4.
    setCurrentUnitIndex(8);
    EXPECT_EQ(currentUnitIndex(), 0);
    setCurrentUnitIndex(-3);
    EXPECT_EQ(currentUnitIndex(), 0);
    // Relies on the index having just fallen back to 0, which gives millimetres and one decimal.
    EXPECT_EQ(formatLength(12.25), QStringLiteral("12.2")); // 12.25 is exact; halves to even as printf does
}

struct RoundCase {
    const char* name;
    double value;
    double step;
    double expected;
};

void PrintTo(const RoundCase& r, std::ostream* os)
{
    *os << r.name;
}

class RoundToStep : public ::testing::TestWithParam<RoundCase> { };

TEST_P(RoundToStep, Value)
{
    const RoundCase& r = GetParam();
    // Multiples of 0.1 have no exact binary form, so the result is compared with a small
    // tolerance.
    TQN_EXPECT_NEAR(roundToStep(r.value, r.step), r.expected, 1e-12);
}

// The quotient is rounded with halves towards zero: 0.25 / 0.1 = 2.5 goes to 2, giving 0.2, while
// 2.6 goes to 3, giving 0.3. A step of zero returns the value as it is instead of dividing by it.
INSTANTIATE_TEST_SUITE_P(Rows, RoundToStep,
    ::testing::Values(RoundCase { "halfTowardZero", 0.25, 0.1, 0.2 },
        RoundCase { "negativeHalfTowardZero", -0.25, 0.1, -0.2 }, RoundCase { "aboveHalf", 0.26, 0.1, 0.3 },
        RoundCase { "exactHalfStepOne", 2.5, 1.0, 2.0 }, RoundCase { "negativeStep", 0.26, -0.1, 0.3 },
        RoundCase { "hugeUnchanged", 1e20, 0.0001, 1e20 }, RoundCase { "zeroStepUnchanged", 1.23, 0.0, 1.23 },
        RoundCase { "zeroValueZeroStep", 0.0, 0.0, 0.0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Units, RoundToUnit)
{
    UnitIndexGuard guard;
    setCurrentUnitIndex(3);
    // Takes millimetres but returns display units: 1.23456 inch, rounded to the inch's step of
    // 0.001, is 1.235.
    TQN_EXPECT_NEAR(roundToUnit(25.4 * 1.23456), 1.235, 1e-12);
    setCurrentUnitIndex(0);
    TQN_EXPECT_NEAR(roundToUnit(12.26), 12.3, 1e-12);
}

TEST(Units, CurrencyTable)
{
    EXPECT_EQ(currencyCode(0), QStringLiteral("AUD"));
    EXPECT_EQ(currencyCode(5), QStringLiteral("USD"));
    EXPECT_EQ(currencyCode(12), QStringLiteral("SR"));
    EXPECT_EQ(currencyCode(37), QStringLiteral("AED"));
    // The last currency is at 37. An index on either side of the table gives a null string, which
    // isNull tells apart from an empty one.
    EXPECT_TRUE(currencyCode(38).isNull());
    EXPECT_TRUE(currencyCode(-1).isNull());
    EXPECT_EQ(currencyName(0), QStringLiteral("Australian Dollar"));
    EXPECT_EQ(currencyName(12), QStringLiteral("Saudi Arabian Riyal"));
    EXPECT_EQ(currencyName(37), QStringLiteral("United Arab Emirates Dirham"));
    EXPECT_TRUE(currencyName(38).isNull());
    EXPECT_TRUE(currencyName(-1).isNull());

    // Restored by hand in the last line. The checks between are EXPECTs, which do not leave the
    // function, so the restore is reached even when one fails.
    const int saved = currentCurrencyIndex();
    setCurrentCurrencyIndex(2);
    EXPECT_EQ(currentCurrencyCode(), QStringLiteral("EUR"));
    // An index outside the table selects 5, USD, and not the first entry as the unit index does.
    setCurrentCurrencyIndex(38);
    EXPECT_EQ(currentCurrencyIndex(), 5);
    EXPECT_EQ(currentCurrencyCode(), QStringLiteral("USD"));
    setCurrentCurrencyIndex(saved);
}

// The C library's locale must not leak into any text: under a comma-decimal
// locale, numbers still use the point.
TEST(Units, IgnoresCommaDecimalLocale)
{
    // Copied into a string because the next setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    char probe[32];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string probeText = probe;
    // The texts are made while the comma locale is active but checked only after it is restored,
    // so a failing check cannot leave the process in the wrong locale.
    const QString mm = formatLengthIn(1234.56, 0);
    const QString inch = formatLengthWithUnit(25.4, 3);
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(probeText, "0,5"); // the locale really is active
    EXPECT_EQ(mm, QStringLiteral("1234.6"));
    EXPECT_EQ(inch, QStringLiteral("1.000 inch"));
}

TEST(Units, TouchKitNames)
{
    UnitIndexGuard guard;
    EXPECT_DOUBLE_EQ(unitToMm(5), 25.4);
    // Index 8 is outside the table and converts one to one, as millimetres do.
    EXPECT_DOUBLE_EQ(unitToMm(8), 1.0);
    setCurrentUnitIndex(3);
    // 1.2346 inch is rounded to the inch's 0.001 step before it becomes millimetres.
    EXPECT_DOUBLE_EQ(unitsToMm(1.2346), 1.235 * 25.4);
    // Converts without rounding to the unit's step: 12.7 / 25.4 = 0.5.
    EXPECT_DOUBLE_EQ(toUnits(12.7), 0.5);
    EXPECT_EQ(squaredUnitName(0), QStringLiteral("mm\u00B2"));
    EXPECT_DOUBLE_EQ(Ulv::roundToStep(0.26, 0.1), 0.3);
}

} // namespace

} // namespace units_test
} // namespace
