/*
 * Converts stored millimetres to and from display units, and names and formats the results, from a
 * fixed table reached through row(). Two process-wide atomics hold the chosen unit and currency;
 * their setters replace an index outside the table by a default, so the functions built on the
 * current index find a valid row. Functions that take an index work without that state and accept
 * any integer. Rounding to a unit's step and formatting with its decimals are separate: the format
 * functions do not apply the step.
 */
#include "base/text/Units.h"

#include "base/Numbers.h"
#include "base/text/NumberText.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Tqn {

namespace {

// One unit: millimetres per unit, untranslated names, decimals for texts and the rounding step,
// which is measured in the unit itself and not in millimetres.
struct UnitRow {
    double factor;
    const char* shortName;
    const char* longName;
    int decimals;
    double step;
};

// The position is the unit index. Rows 3 and 5 are both inches and differ only in decimals, 3
// against 4; rows 4, 6 and 7 are equal. Code that asks for a kind of unit should therefore compare
// factors, not a single index.
constexpr UnitRow kUnits[kUnitCount] = {
    { 1.0, "mm", "Millimeters", 1, 0.1 },
    { 10.0, "cm", "Centimeters", 2, 0.01 },
    { 1000.0, "m", "Meters", 4, 0.0001 },
    { kMmPerInch, "inch", "Inches", 3, 0.001 },
    { kMmPerFoot, "ft", "Feet", 4, 0.0001 },
    { kMmPerInch, "inch", "Inches", 4, 0.001 },
    { kMmPerFoot, "ft", "Feet", 4, 0.0001 },
    { kMmPerFoot, "ft", "Feet", 4, 0.0001 },
};
constexpr UnitRow kOtherUnit = { 1.0, "mm", "Millimeters", 4, 0.0001 };

// Breaks the build if the foot is ever written as the literal 304.8, which is a different double
// and would shift lengths in feet by one ulp.
static_assert(Ulv::exactlyEqual(kMmPerFoot, 304.79999999999995), "the foot must keep its historical double value");

const UnitRow& row(int index)
{
    return (index >= 0 && index < kUnitCount) ? kUnits[index] : kOtherUnit;
}

// Each index stands alone and guards no other data, so relaxed loads and stores are enough.
std::atomic<int> g_unitIndex { 0 };
std::atomic<int> g_currencyIndex { 5 };

// The position is the currency index, and kCurrencyNames must keep the same order. A new entry
// belongs at the end of both, with kCurrencyCount raised: inserting one in the middle changes what
// existing indices mean, and a missing entry compiles but leaves a null pointer.
constexpr const char* kCurrencyCodes[kCurrencyCount] = {
    "AUD",
    "GBP",
    "EUR",
    "JPY",
    "CHF",
    "USD",
    "NZD",
    "NOK",
    "CAD",
    "ZAR",
    "HKD",
    "TRY",
    "SR",
    "MXN",
    "BRL",
    "AZN",
    "BYN",
    "BGN",
    "CLP",
    "CNY",
    "COP",
    "CZK",
    "DKK",
    "EGP",
    "INR",
    "IRR",
    "KZT",
    "KRW",
    "ILS",
    "MAD",
    "NGN",
    "PLN",
    "RUB",
    "RSD",
    "SGD",
    "SEK",
    "TWD",
    "AED",
};

// Display names, translated in the context "Currencies"; the spelling is the table's own.
constexpr const char* kCurrencyNames[kCurrencyCount] = {
    QT_TRANSLATE_NOOP("Currencies", "Australian Dollar"),
    QT_TRANSLATE_NOOP("Currencies", "British Pound"),
    QT_TRANSLATE_NOOP("Currencies", "European Euro"),
    QT_TRANSLATE_NOOP("Currencies", "Japanese Yen"),
    QT_TRANSLATE_NOOP("Currencies", "Swiss Franc"),
    QT_TRANSLATE_NOOP("Currencies", "US Dollar"),
    QT_TRANSLATE_NOOP("Currencies", "New Zealand dollar"),
    QT_TRANSLATE_NOOP("Currencies", "Norwegian Krone"),
    QT_TRANSLATE_NOOP("Currencies", "Canadian Dollar"),
    QT_TRANSLATE_NOOP("Currencies", "South African Rand"),
    QT_TRANSLATE_NOOP("Currencies", "Hong Kong Dollar"),
    QT_TRANSLATE_NOOP("Currencies", "Turkish Lira"),
    QT_TRANSLATE_NOOP("Currencies", "Saudi Arabian Riyal"),
    QT_TRANSLATE_NOOP("Currencies", "Mexican Peso"),
    QT_TRANSLATE_NOOP("Currencies", "Brasilian Real"),
    QT_TRANSLATE_NOOP("Currencies", "Azerbaijani Manat"),
    QT_TRANSLATE_NOOP("Currencies", "Belarusian Ruble"),
    QT_TRANSLATE_NOOP("Currencies", "Bulgarian Lev"),
    QT_TRANSLATE_NOOP("Currencies", "Chilean Peso"),
    QT_TRANSLATE_NOOP("Currencies", "Chinese Yuan"),
    QT_TRANSLATE_NOOP("Currencies", "Colombian Peso"),
    QT_TRANSLATE_NOOP("Currencies", "Czech Koruna"),
    QT_TRANSLATE_NOOP("Currencies", "Danish Krone"),
    QT_TRANSLATE_NOOP("Currencies", "Egyptian Pound"),
    QT_TRANSLATE_NOOP("Currencies", "Indian Rupee"),
    QT_TRANSLATE_NOOP("Currencies", "Iranian Rial"),
    QT_TRANSLATE_NOOP("Currencies", "Kazakhstani Tenge"),
    QT_TRANSLATE_NOOP("Currencies", "South Korean Won"),
    QT_TRANSLATE_NOOP("Currencies", "Israeli New Shekel"),
    QT_TRANSLATE_NOOP("Currencies", "Moroccan Dirham"),
    QT_TRANSLATE_NOOP("Currencies", "Nigerian Naira"),
    QT_TRANSLATE_NOOP("Currencies", "Polish Zloty"),
    QT_TRANSLATE_NOOP("Currencies", "Russian Ruble"),
    QT_TRANSLATE_NOOP("Currencies", "Serbian Dinar"),
    QT_TRANSLATE_NOOP("Currencies", "Singapore Dollar"),
    QT_TRANSLATE_NOOP("Currencies", "Swedish Krona"),
    QT_TRANSLATE_NOOP("Currencies", "New Taiwan Dollar"),
    QT_TRANSLATE_NOOP("Currencies", "United Arab Emirates Dirham"),
};

const QChar kSuperscriptTwo(0x00B2);

} // namespace

int currentUnitIndex()
{
    return g_unitIndex.load(std::memory_order_relaxed);
}

void setCurrentUnitIndex(int index)
{
    g_unitIndex.store((index >= 0 && index < kUnitCount) ? index : 0, std::memory_order_relaxed);
}

double unitFactor(int index)
{
    return row(index).factor;
}

int unitDecimals(int index)
{
    return row(index).decimals;
}

double unitRoundingStep(int index)
{
    return row(index).step;
}

double toDisplayUnit(double mm)
{
    return mm / unitFactor(currentUnitIndex());
}

// Works on the quotient and scales back: 1.25 with step 0.5 is q = 2.5, ceil(2.0) = 2, result 1.0;
// -1.25 gives floor(-2.0) = -2, result -1.0.
double roundToStep(double value, double step)
{
    const double s = std::fabs(step);
    // Written as !(s > 0.0) so that a NaN step is caught along with zero, before the division.
    if (!(s > 0.0) || std::fabs(value) * 1e-16 > s) {
        return value;
    }
    const double q = value / s;
    // Halves go toward zero.
    const double n = q >= 0.0 ? std::ceil(q - 0.5) : std::floor(q + 0.5);
    return n * s;
}

double roundToUnit(double mm)
{
    // Read once, so factor and step belong to the same unit even if another thread changes the
    // index meanwhile. With index 3, 100 mm is 3.93700... and becomes 3.937.
    const int index = currentUnitIndex();
    return roundToStep(mm / unitFactor(index), unitRoundingStep(index));
}

QString unitName(int index)
{
    return QCoreApplication::translate("Units", row(index).shortName);
}

QString currentUnitName()
{
    return unitName(currentUnitIndex());
}

double unitToMm(int index)
{
    return unitFactor(index);
}

double toUnits(double mm)
{
    return toDisplayUnit(mm);
}

double unitsToMm(double value)
{
    const int index = currentUnitIndex();
    // Rounding must come before the factor, because the step is in the unit: 1.0004 inch becomes
    // 1.000 and is stored as 25.4 mm.
    return roundToStep(value, unitRoundingStep(index)) * unitFactor(index);
}

QString squaredUnitName(int index)
{
    return areaUnitName(index);
}

QString areaUnitName(int index)
{
    // The superscript is appended after translation, so translators only handle the plain unit
    // name.
    return unitName(index) + kSuperscriptTwo;
}

QString unitLongName(int index)
{
    return QCoreApplication::translate("Units", row(index).longName);
}

QString currentUnitLongName()
{
    return unitLongName(currentUnitIndex());
}

QString formatLengthIn(double mm, int index, bool squared)
{
    const UnitRow& r = row(index);
    // An area needs the factor twice: 1000000 mm² at index 2 is divided by 1000 * 1000 and shows
    // as "1.0000". The decimals are the same as for a length.
    const double v = squared ? mm / (r.factor * r.factor) : mm / r.factor;
    return QString::fromStdString(formatFixed(v, r.decimals));
}

QString withoutSignOfZero(QString text)
{
    // No digit from 1 to 9 after the minus means the shown value is zero: "-0.00" loses its sign,
    // "-0.01" keeps it. The startsWith test comes first and guarantees a character to step over.
    if (text.startsWith(QLatin1Char('-'))
        && std::none_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; }))
        text.remove(0, 1);
    return text;
}

QString formatLength(double mm)
{
    return formatLengthIn(mm, currentUnitIndex(), false);
}

QString formatLengthWithUnit(double mm, int index)
{
    return formatLengthIn(mm, index, false) + QLatin1Char(' ') + unitName(index);
}

QString formatArea(double mm2, int index)
{
    return formatLengthIn(mm2, index, true) + QLatin1Char(' ') + areaUnitName(index);
}

QString currencyCode(int index)
{
    // Checked here because, unlike units, currencies have no fallback row: an outside index yields
    // a null text, not the default currency.
    if (index < 0 || index >= kCurrencyCount) {
        return QString();
    }
    return QString::fromLatin1(kCurrencyCodes[index]);
}

QString currencyName(int index)
{
    if (index < 0 || index >= kCurrencyCount) {
        return QString();
    }
    return QCoreApplication::translate("Currencies", kCurrencyNames[index]);
}

int currentCurrencyIndex()
{
    return g_currencyIndex.load(std::memory_order_relaxed);
}

void setCurrentCurrencyIndex(int index)
{
    // The fallback is 5, the same as the start value, and not 0, which would be "AUD".
    g_currencyIndex.store((index >= 0 && index < kCurrencyCount) ? index : 5, std::memory_order_relaxed);
}

QString currentCurrencyCode()
{
    // Not null in practice, since the start value and everything the setter stores lie inside the
    // table.
    return currencyCode(currentCurrencyIndex());
}

} // namespace Tqn
