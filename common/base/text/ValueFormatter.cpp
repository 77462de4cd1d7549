/*
 * Turns typed property values into display text and typed text back into values, with a
 * ValueFormatter supplying units, decimals and date order. formatNumberString picks a branch by
 * type code, reads the value through numericOf or integerOf and, for measures, divides by
 * factor(); parseNumber multiplies by the same factor(), so a value survives the round trip only
 * if both use an equal formatter. Dates leave through breakDown and come in through Scan and
 * toMilliseconds. One application-wide formatter sits behind a mutex and is handed out by copy, so
 * replacing it does not change copies taken earlier.
 */
#include "base/text/ValueFormatter.h"

#include "base/Numbers.h"
#include "base/text/NumberText.h"
#include "base/text/Units.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <numbers>

namespace Tqn {

namespace {

constexpr const char* kSuperTwo = "\xC2\xB2";
constexpr const char* kDegree = "\xC2\xB0";

// Gives the translation as UTF-8. The constructor stores the results, so a formatter keeps the
// language that was active when it was built.
std::string tr(const char* text, const char* comment = nullptr)
{
    return QCoreApplication::translate("Property", text, comment).toStdString();
}

// The application formatter; copied out under the lock so that readers on
// worker threads never see a half-written record.
std::mutex& currentMutex()
{
    static std::mutex m;
    return m;
}

// Created at the first call as a placeholder, until setCurrent assigns a real one. Callers must
// hold currentMutex() while they touch it.
ValueFormatter& currentInstance()
{
    static ValueFormatter f;
    return f;
}

// Keeps a decimals count inside the 21-entry tables it indexes. The -1 of a formatter that was
// never set becomes 0.
int clampDecimals(int d)
{
    return std::clamp(d, 0, 20);
}

// Empty and text values give none. The switch on the kind is needed because an accessor asked for
// a foreign kind answers zero, which would pass for real content. Integers beyond 2^53 can lose
// their last digits here; integerOf keeps them.
std::optional<double> numericOf(const Value& v)
{
    switch (v.kind()) {
    case Value::Decimal:
        return v.toDecimal();
    case Value::Integer:
        return static_cast<double>(v.toInteger());
    case Value::TimePoint:
        return static_cast<double>(v.timePoint());
    case Value::YesNo:
        return v.toBool() ? 1.0 : 0.0;
    default:
        return std::nullopt;
    }
}

// Same choice by kind as numericOf, but whole numbers stay exact. A decimal loses its fraction
// toward zero: 2.9 gives 2 and -2.9 gives -2.
std::optional<int64_t> integerOf(const Value& v)
{
    switch (v.kind()) {
    case Value::Integer:
        return v.toInteger();
    case Value::TimePoint:
        return v.timePoint();
    case Value::YesNo:
        return v.toBool() ? 1 : 0;
    case Value::Decimal: {
        const double d = v.toDecimal();
        // Within the range that converts without undefined behaviour.
        if (!(d > -9.2233720368547758e18 && d < 9.2233720368547758e18)) {
            // NaN ends here too, since it fails both comparisons.
            return std::nullopt;
        }
        return static_cast<int64_t>(d);
    }
    default:
        return std::nullopt;
    }
}

// ---- calendar (proleptic Gregorian, UTC)

constexpr int64_t kSecondsPerDay = 86400;
// 3000-12-31 23:59:59 UTC.
constexpr int64_t kLastSecond = 32535215999;

// Days from 1970-01-01, negative before it. The year starts in March, so the leap day falls at its
// end and one formula covers the month lengths. For 1970-01-01 the year becomes 1969, era 4, yoe
// 369, doy 306 and doe 135080; 584388 + 135080 - 719468 is 0.
int64_t daysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is shifted by 399 to get the floor; yoe
    // then stays in 0..399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int64_t year;
    int month;
    int day;
};

// Inverse of daysFromCivil, with the same March-based year. Day 0 gives doe 135080, yoe 369, doy
// 306 and mp 10, which is January 1, and the year 1969 is then raised to 1970.
Civil civilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // The leap days are taken out before dividing by 365. Without that, doe 1460, the last day of
    // the fourth year, would give 4 instead of 3.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = yoe + era * 400;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return { y + (m <= 2 ? 1 : 0), m, d };
}

bool isLeap(int64_t y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month must be 1..12, since it indexes the table.
int monthLength(int64_t y, int m)
{
    static constexpr int kLen[12] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    return (m == 2 && isLeap(y)) ? 29 : kLen[m - 1];
}

// Writes the last two digits, so 7 gives "07". Higher digits are dropped, which is why the year is
// not written with it.
void append2(std::string& out, int v)
{
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
}

struct Broken {
    int64_t year;
    int month, day, hour, minute, second;
};

std::optional<Broken> breakDown(int64_t milliseconds)
{
    // The seconds are the milliseconds divided as C divides (toward zero).
    const int64_t secs = milliseconds / 1000;
    if (secs < 0 || secs > kLastSecond) {
        return std::nullopt;
    }
    // secs is not negative here, so quotient and remainder are whole days and seconds since
    // midnight: 90061 gives day 1 and 3661, that is 01:01:01.
    const int64_t days = secs / kSecondsPerDay;
    const int64_t rest = secs % kSecondsPerDay;
    const Civil c = civilFromDays(days);
    return Broken { c.year, c.month, c.day, static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
        static_cast<int>(rest % 60) };
}

void appendDate(std::string& out, const Broken& b, int dateFormat)
{
    if (dateFormat == 1) {
        append2(out, b.month);
        out += '/';
        append2(out, b.day);
        out += '/';
    }
    else {
        append2(out, b.day);
        out += '-';
        append2(out, b.month);
        out += '-';
    }
    // breakDown lets through 1970..3000 only, so the year has four digits without padding.
    out += toDecimalString64(b.year);
}

void appendTime(std::string& out, const Broken& b)
{
    append2(out, b.hour);
    out += ':';
    append2(out, b.minute);
    out += ':';
    append2(out, b.second);
}

// A scanner with the semantics of the C scanf directives the date texts were
// always read with: "%Nd" skips white space and reads at most N characters
// (sign included); an ordinary character must match exactly; a blank in the
// pattern matches any run of white space. What follows the pattern is ignored.
class Scan {
public:
    explicit Scan(std::string_view s)
        : m_s(s)
    {
    }

    // Without a digit this fails and leaves out untouched, though white space is already skipped.
    // The callers pass widths 2 and 4, which keeps v far from overflow. With width 4, "20245"
    // gives 2024 and leaves the 5 unread.
    bool number(int width, int& out)
    {
        skipSpace();
        size_t i = m_pos;
        // The limit is set after the blanks are skipped, so they do not use up the width.
        const size_t end = std::min(m_s.size(), m_pos + static_cast<size_t>(width));
        bool negative = false;
        if (i < end && (m_s[i] == '+' || m_s[i] == '-')) {
            negative = m_s[i] == '-';
            ++i;
        }
        const size_t digitsStart = i;
        int v = 0;
        while (i < end && m_s[i] >= '0' && m_s[i] <= '9') {
            v = v * 10 + (m_s[i] - '0');
            ++i;
        }
        if (i == digitsStart) {
            return false;
        }
        m_pos = i;
        out = negative ? -v : v;
        return true;
    }

    // Skips no white space first, so "1 /2/2020" fails at the first separator.
    bool literal(char c)
    {
        if (m_pos < m_s.size() && m_s[m_pos] == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    void skipSpace()
    {
        while (m_pos < m_s.size() && (m_s[m_pos] == ' ' || (m_s[m_pos] >= '\t' && m_s[m_pos] <= '\r'))) {
            ++m_pos;
        }
    }

private:
    std::string_view m_s;
    size_t m_pos = 0;
};

// Tests only the shape of the text; values such as month 13 pass here and are refused by
// toMilliseconds.
bool scanDate(Scan& s, int dateFormat, int& year, int& month, int& day)
{
    const char sep = dateFormat == 1 ? '/' : '-';
    int a = 0;
    int b = 0;
    if (!s.number(2, a) || !s.literal(sep) || !s.number(2, b) || !s.literal(sep) || !s.number(4, year)) {
        return false;
    }
    // The first two fields swap meaning: "03/04/2024" in format 1 is March 4, "03-04-2024"
    // otherwise April 3.
    if (dateFormat == 1) {
        month = a;
        day = b;
    }
    else {
        day = a;
        month = b;
    }
    return true;
}

// Single digits are accepted, so "7:5:9" reads as 07:05:09, but the seconds may not be left out.
bool scanTime(Scan& s, int& h, int& m, int& sec)
{
    return s.number(2, h) && s.literal(':') && s.number(2, m) && s.literal(':') && s.number(2, sec);
}

std::optional<int64_t> toMilliseconds(int year, int month, int day, int h, int m, int s)
{
    // The order matters: the month is tested before monthLength uses it as an index. A two-digit
    // year such as 24 is refused, not completed.
    if (year < 1900 || year > 3000 || month < 1 || month > 12 || day < 1 || day > monthLength(year, month) || h < 0
        || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) {
        return std::nullopt;
    }
    const int64_t secs = daysFromCivil(year, month, day) * kSecondsPerDay + h * 3600 + m * 60 + s;
    // Years 1900 to 1969 pass the field test but end here, in line with breakDown, which gives
    // nothing for negative seconds.
    if (secs < 0) {
        return std::nullopt;
    }
    return secs * 1000;
}

} // namespace

// ---------------------------------------------------------------- ValueFormatter

ValueFormatter::ValueFormatter(int monthFirst, int imperial, const std::string& currencyCode)
{
    dateFormat = monthFirst;
    secondStyle = 0;
    // Stored as given, so 2 selects FractionalInches while sharing the texts and decimals of plain
    // inches.
    unitSystem = imperial;
    if (imperial != 0) {
        lengthDecimals = 3;
        lengthUnit = tr("inch");
        largeLengthUnit = tr("ft", "abbreviation for feet (unit of length)");
    }
    else {
        lengthDecimals = 1;
        lengthUnit = tr("mm", "abbreviation for millimeters");
        largeLengthUnit = tr("m", "abbreviation for meters");
    }
    angleDecimals = 2;
    // The composed texts need the fields set before them: lengths first, then areas, then prices.
    // With "USD" and an untranslated "m", pricePerLengthUnit becomes "USD/m".
    areaUnit = lengthUnit + kSuperTwo;
    largeAreaUnit = largeLengthUnit + kSuperTwo;
    currency = currencyCode;
    pricePerLengthUnit = currency + "/" + largeLengthUnit;
    pricePerAreaUnit = currency + "/" + largeAreaUnit;
    angleUnit = kDegree;
    resolutionUnit = tr("pixels") + "/" + lengthUnit;
    yesText = tr("yes");
    noText = tr("no");
}

std::string ValueFormatter::unitText(int type) const
{
    switch (type) {
    case PropertyType::Price:
        return currency;
    case PropertyType::PricePerLength:
        return pricePerLengthUnit;
    case PropertyType::PricePerArea:
        return pricePerAreaUnit;
    case PropertyType::Length:
        return lengthUnit;
    case PropertyType::Area:
        return areaUnit;
    case PropertyType::Angle:
        return angleUnit;
    case PropertyType::LargeLength:
        return largeLengthUnit;
    case PropertyType::LargeArea:
        return largeAreaUnit;
    case PropertyType::Resolution:
        return resolutionUnit;
    default:
        return std::string();
    }
}

// Stored lengths are millimetres, areas square millimetres and angles radians, whatever the unit
// system: 2 inches are stored as 50.8. formatNumberString divides by the result, so no case may
// return 0.
double ValueFormatter::factor(int type) const
{
    const bool imp = isImperial();
    switch (type) {
    // Here the length is in the denominator, so the factor shrinks the figure: 5 per metre is
    // stored as 0.005 per millimetre.
    case PropertyType::PricePerLength:
        return imp ? 1.0 / kMmPerFoot : 1.0 / 1000.0;
    case PropertyType::PricePerArea:
        return imp ? 1.0 / (kMmPerFoot * kMmPerFoot) : 1.0 / (1000.0 * 1000.0);
    case PropertyType::Length:
        return imp ? kMmPerInch : 1.0;
    case PropertyType::Area:
        return imp ? kMmPerInch * kMmPerInch : 1.0;
    case PropertyType::Angle:
        return std::numbers::pi / 180.0;
    case PropertyType::LargeLength:
        return imp ? kMmPerFoot : 1000.0;
    case PropertyType::LargeArea:
        return imp ? kMmPerFoot * kMmPerFoot : 1000.0 * 1000.0;
    case PropertyType::Resolution:
        return imp ? 1.0 / (1.0 / kMmPerInch) : 1.0;
    default:
        return 1.0;
    }
}

// The constants are half of the last shown digit already multiplied by factor(). Three decimals in
// inches give 0.0005 * 25.4 = 0.0127 mm.
double ValueFormatter::step(int type) const
{
    static constexpr double kHalfDigitMetric[21] = { 0.5, 0.05, 0.005, 5e-4, 5e-5, 5e-6, 5e-7, 5e-8, 5e-9, 5e-10, 5e-11,
        5e-12, 5e-13, 5e-14, 5e-15, 5e-16, 5e-17, 5e-18, 5e-19, 5e-20, 5e-21 };
    static constexpr double kHalfDigitImperial[21]
        = { 12.7, 1.27, 0.127, 12.7e-3, 12.7e-4, 12.7e-5, 12.7e-6, 12.7e-7, 12.7e-8, 12.7e-9, 12.7e-10, 12.7e-11,
              12.7e-12, 12.7e-13, 12.7e-14, 12.7e-15, 12.7e-16, 12.7e-17, 12.7e-18, 12.7e-19, 12.7e-20 };
    static constexpr double kPowTen[21] = { 1.0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9, 1e-10, 1e-11,
        1e-12, 1e-13, 1e-14, 1e-15, 1e-16, 1e-17, 1e-18, 1e-19, 1e-20 };
    const bool imp = isImperial();
    switch (type) {
    case PropertyType::Price:
        return 0.005;
    // Prices show two decimals, so 0.005 per metre becomes 5e-06 per millimetre, and per foot
    // 0.005 / 304.8.
    case PropertyType::PricePerLength:
        return imp ? 1.6404199475065617e-05 : 5e-06;
    case PropertyType::PricePerArea:
        return imp ? 5.3819552083548614e-08 : 5e-09;
    case PropertyType::Length:
        // Tested before the imperial table, because isImperial() is true here as well. Half of a
        // sixteenth is 25.4 / 32 = 0.79375 mm.
        if (unitSystem == UnitSystem::FractionalInches) {
            return 0.79375;
        }
        return imp ? kHalfDigitImperial[clampDecimals(lengthDecimals)]
                   : kHalfDigitMetric[clampDecimals(lengthDecimals)];
    case PropertyType::Area:
        // Fits the three and one decimals set by the constructor: 0.0005 * 25.4 * 25.4 = 0.32258.
        return imp ? 0.32258 : 0.05;
    case PropertyType::Angle:
        return 0.5 * std::numbers::pi / 180.0 * kPowTen[clampDecimals(angleDecimals)];
    case PropertyType::LargeLength:
        // Four decimals, as in formatNumberString: 0.00005 * 304.8 = 0.01524 and 0.00005 * 1000 =
        // 0.05.
        return imp ? 0.01524 : 0.05;
    case PropertyType::LargeArea:
        return imp ? 4.645152 : 50.0;
    default:
        return 0.0;
    }
}

ValueFormatter ValueFormatter::current()
{
    std::lock_guard lock(currentMutex());
    // The copy is made before the guard releases the mutex; a returned reference would be read
    // without the lock.
    return currentInstance();
}

void ValueFormatter::setCurrent(const ValueFormatter& f)
{
    std::lock_guard lock(currentMutex());
    currentInstance() = f;
}

// ---------------------------------------------------------------- texts

double roundHalfAway(double value, int decimals)
{
    static constexpr double kPowTen[21] = { 1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
        1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20 };
    const double scale = kPowTen[clampDecimals(decimals)];
    const double scaled = value * scale;
    // Beyond 2^52 every double is whole at this scale already.
    if (!std::isfinite(scaled) || !(std::abs(scaled) < 4.5e15))
        return value;
    // A half lies at 0.5 or more: a slack relative to the value covers the error of a typed
    // decimal and of the unit's factor (a few units in the last place), and nothing a figure
    // truly below the half could be.
    const double slack = std::abs(scaled) * 64.0 * std::numeric_limits<double>::epsilon();
    // The slack points away from zero, so 16.665 at two decimals, scaled to about 1666.5, surely
    // reaches 1667 and gives 16.67. copysign moves -2.5 to -3 in the same way.
    return std::round(scaled + std::copysign(slack, scaled)) / scale;
}

// Counts whole sixteenths, then reduces. 38.1 mm is 24 sixteenths: 24 / 16 gives 1, the remaining
// 8/16 is halved down to 1/2, and the text is "1 1/2".
std::string formatFractionalInches(double mm, bool withUnit)
{
    std::string out;
    const double sixteenths = std::floor(std::fabs(mm) * 16.0 / kMmPerInch + 0.5);
    // Beyond this the value is no small length; keep the arithmetic defined.
    if (!(sixteenths < 9.0e18)) {
        // NaN and infinity also come here and give an empty text.
        return out;
    }
    const int64_t d = static_cast<int64_t>(sixteenths);
    if (d >= 16) {
        out += toDecimalString64(d / 16);
    }
    int64_t r = d % 16;
    int64_t den = 16;
    // Without the test for 0 the loop would never end, since 0 stays even.
    while (r != 0 && r % 2 == 0) {
        r /= 2;
        den /= 2;
    }
    if (r != 0) {
        if (!out.empty()) {
            out += ' ';
        }
        out += toDecimalString64(r);
        out += '/';
        out += toDecimalString64(den);
    }
    else if (out.empty()) {
        // Neither a whole part nor a fraction is left, so a tiny length shows "0" and not an empty
        // text.
        out += '0';
    }
    if (withUnit) {
        out += '"';
    }
    return out;
}

std::string formatDateText(int64_t milliseconds, int dateFormat)
{
    std::string out;
    if (const auto b = breakDown(milliseconds)) {
        appendDate(out, *b, dateFormat);
    }
    return out;
}

std::string formatDateTimeText(int64_t milliseconds, int dateFormat)
{
    std::string out;
    if (const auto b = breakDown(milliseconds)) {
        appendDate(out, *b, dateFormat);
        out += ' ';
        appendTime(out, *b);
    }
    return out;
}

// The day is dropped, so a full point in time and milliseconds since midnight both give their time
// of day.
std::string formatTimeText(int64_t milliseconds)
{
    std::string out;
    if (const auto b = breakDown(milliseconds)) {
        appendTime(out, *b);
    }
    return out;
}

std::optional<int64_t> parseDateText(std::string_view text, int dateFormat)
{
    Scan s(text);
    int y = 0, m = 0, d = 0;
    if (!scanDate(s, dateFormat, y, m, d)) {
        return std::nullopt;
    }
    return toMilliseconds(y, m, d, 0, 0, 0);
}

std::optional<int64_t> parseDateTimeText(std::string_view text, int dateFormat)
{
    Scan s(text);
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (!scanDate(s, dateFormat, y, m, d)) {
        return std::nullopt;
    }
    // Matches no white space as well: after four digits of the year the time may follow directly.
    s.skipSpace();
    if (!scanTime(s, hh, mm, ss)) {
        return std::nullopt;
    }
    return toMilliseconds(y, m, d, hh, mm, ss);
}

std::optional<int64_t> parseTimeText(std::string_view text)
{
    Scan s(text);
    int hh = 0, mm = 0, ss = 0;
    if (!scanTime(s, hh, mm, ss)) {
        return std::nullopt;
    }
    // This day adds nothing, so the result is milliseconds since midnight: "01:02:03" gives
    // 3723000.
    return toMilliseconds(1970, 1, 1, hh, mm, ss);
}

// A value whose kind does not fit the type code gives an empty text. Prices, lengths, areas and
// angles go on to the unit step after the switch, except fractional inches, which bring their own
// inch sign; the other codes return earlier and ignore withUnit.
std::string formatNumberString(int type, const Value& value, bool withUnit, const ValueFormatter& f)
{
    if (value.isEmpty()) {
        return std::string();
    }
    std::string number;
    switch (type) {
    case PropertyType::YesNo: {
        const auto n = numericOf(value);
        if (!n) {
            return std::string();
        }
        return !Ulv::exactlyEqual(*n, 0.0) ? f.yesText : f.noText;
    }
    case PropertyType::Integer: {
        const auto i = integerOf(value);
        return i ? toDecimalString64(*i) : std::string();
    }
    case PropertyType::Text:
    case PropertyType::MultilineText:
        return value.kind() == Value::Text ? value.text() : std::string();
    case PropertyType::Date:
    case PropertyType::Time:
    case PropertyType::DateTime: {
        const auto ms = integerOf(value);
        if (!ms) {
            return std::string();
        }
        if (type == PropertyType::Date) {
            return formatDateText(*ms, f.dateFormat);
        }
        if (type == PropertyType::Time) {
            return formatTimeText(*ms);
        }
        return formatDateTimeText(*ms, f.dateFormat);
    }
    case PropertyType::Number: {
        const auto n = numericOf(value);
        // A plain number is shown as it was typed ("12.5", "4711"): the six decimals it is
        // rounded to, without the zeros that end them, and without a unit.
        if (!n) {
            return std::string();
        }
        std::string text = formatFixed(*n / f.factor(type), 6);
        // Zeros are cut only behind a point, or "100" would shrink to "1". "12.500000" becomes
        // "12.5"; in "4711.000000" the last character that is not a zero is the point, so it goes
        // too.
        if (const size_t point = text.find('.'); point != std::string::npos) {
            const size_t last = text.find_last_not_of('0');
            text.erase(last == point ? point : last + 1);
        }
        return text == "-0" ? std::string("0") : text;
    }
    case PropertyType::Resolution: {
        const auto n = numericOf(value);
        // Resolutions are shown without a unit.
        return n ? formatFixed(*n / f.factor(type), 6) : std::string();
    }
    case PropertyType::Price:
    case PropertyType::PricePerLength:
    case PropertyType::PricePerArea:
    case PropertyType::Area:
    case PropertyType::Angle:
    case PropertyType::LargeLength:
    case PropertyType::LargeArea:
    case PropertyType::Length: {
        const auto n = numericOf(value);
        if (!n) {
            return std::string();
        }
        // Must come before the division by factor(), because formatFractionalInches takes
        // millimetres.
        if (type == PropertyType::Length && f.unitSystem == UnitSystem::FractionalInches) {
            return formatFractionalInches(*n, withUnit);
        }
        // Stays at 2 for the price codes.
        int decimals = 2;
        if (type == PropertyType::Length || type == PropertyType::Area) {
            decimals = clampDecimals(f.lengthDecimals);
        }
        else if (type == PropertyType::Angle) {
            decimals = clampDecimals(f.angleDecimals);
        }
        else if (type == PropertyType::LargeLength || type == PropertyType::LargeArea) {
            decimals = 4;
        }
        number = formatFixed(roundHalfAway(*n / f.factor(type), decimals), decimals);
        break;
    }
    default:
        return std::string();
    }
    if (withUnit) {
        const std::string unit = f.unitText(type);
        // The degree sign follows the number directly, other units after a blank. An empty unit
        // adds no trailing blank.
        if (type == PropertyType::Angle) {
            number += unit;
        }
        else if (!unit.empty()) {
            number += ' ';
            number += unit;
        }
    }
    return number;
}

QString formatValueText(int type, const Value& value, bool withUnit, const ValueFormatter& f)
{
    return QString::fromStdString(formatNumberString(type, value, withUnit, f));
}

Value parseNumber(std::string_view text, int type, const ValueFormatter& f)
{
    // Texts are handled before the empty test, so an empty input stays a text value and does not
    // become an empty value.
    if (type == PropertyType::Text || type == PropertyType::MultilineText) {
        return Value::fromText(std::string(text));
    }
    if (text.empty()) {
        return Value();
    }
    switch (type) {
    case PropertyType::YesNo:
        // Compared exactly with the formatter's own texts; another case or language gives an empty
        // value.
        if (text == f.yesText) {
            return Value::fromBool(true);
        }
        if (text == f.noText) {
            return Value::fromBool(false);
        }
        return Value();
    case PropertyType::Integer: {
        const auto i = parseInt64(text);
        return i ? Value::fromInteger(*i) : Value();
    }
    case PropertyType::Number:
    case PropertyType::Price:
    case PropertyType::PricePerLength:
    case PropertyType::PricePerArea:
    case PropertyType::Length:
    case PropertyType::Area:
    case PropertyType::Angle:
    case PropertyType::LargeLength:
    case PropertyType::LargeArea:
    case PropertyType::Resolution: {
        const auto d = parseDouble(text);
        // Brings the figure into stored units: "90" as an angle becomes about 1.5708.
        return d ? Value::fromDecimal(*d * f.factor(type)) : Value();
    }
    case PropertyType::Date: {
        const auto ms = parseDateText(text, f.dateFormat);
        return ms ? Value::fromTimePoint(*ms) : Value();
    }
    case PropertyType::DateTime: {
        const auto ms = parseDateTimeText(text, f.dateFormat);
        return ms ? Value::fromTimePoint(*ms) : Value();
    }
    case PropertyType::Time: {
        const auto ms = parseTimeText(text);
        return ms ? Value::fromTimePoint(*ms) : Value();
    }
    default:
        return Value();
    }
}

} // namespace Tqn
