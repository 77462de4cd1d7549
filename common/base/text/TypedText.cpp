/*
 * Turns what a user types into numbers, lengths in millimetres or typed values, and writes values
 * back in a form these readers accept. Reading strips blanks, sign and inch mark, then takes
 * either the plain number path or the fraction path; a refusal carries a translated sentence
 * quoting the input. parseTypedValue and formatTypedValue form the pair for fields and must stay
 * in step, since one has to read what the other writes. The decimal sign is passed in as an
 * argument; the shared atomic only stores the program's choice for callers to fetch.
 */
#include "base/text/TypedText.h"

#include "base/Numbers.h"
#include "base/text/NumberText.h"
#include "base/text/Units.h"

#include <QtCore/QCoreApplication>

#include <atomic>
#include <cmath>
#include <optional>

namespace Tqn {

namespace {

// Whole inches, numerators and denominators longer than this are no length a shop types, and
// stay exact as doubles.
constexpr size_t kMaxFractionDigits = 9;

std::atomic<char> g_decimalSign { '.' };

QString typedText(const char* text)
{
    // The context must match the one in the QT_TRANSLATE_NOOP marks below, or the lookup falls
    // back to the English source text.
    return QCoreApplication::translate("TypedText", text);
}

QString quoted(std::string_view text)
{
    // The length is passed explicitly because a string_view need not end in a zero.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A run of digits as an integer; none for anything else or a run too long to be exact.
std::optional<int64_t> digits(std::string_view s)
{
    // Nine digits stay below 10^9, so the sum below cannot overflow and the later conversion to
    // double is exact.
    if (s.empty() || s.size() > kMaxFractionDigits)
        return std::nullopt;
    int64_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

// "1234,5" or "1234.5": the shape of a number in the language, for the reasons below.
QString numberExample(char decimalSign)
{
    return decimalSign == ',' ? QStringLiteral("1234,5") : QStringLiteral("1234.5");
}

QString groupedExample(char decimalSign)
{
    return decimalSign == ',' ? QStringLiteral("1.234,5") : QStringLiteral("1,234.5");
}

Failure notANumber(std::string_view text, char decimalSign)
{
    // Both texts go into one arg call, which substitutes in a single pass: a "%2" typed by the
    // user is quoted as it is and not replaced.
    return Failure(typedText(QT_TRANSLATE_NOOP("TypedText", "\"%1\" is not a number. Write it as %2 or %3."))
                       .arg(quoted(text), numberExample(decimalSign), groupedExample(decimalSign)));
}

Failure notInches(std::string_view text, char decimalSign)
{
    const QString decimal = decimalSign == ',' ? QStringLiteral("97,5") : QStringLiteral("97.5");
    return Failure(
        typedText(QT_TRANSLATE_NOOP("TypedText", "\"%1\" is not a length in inches. Write it as %2, 97 1/2 or 97-1/2."))
            .arg(quoted(text), decimal));
}

bool isInches(int unitIndex)
{
    // Compares the factor and not the index, because two rows of the unit table are inches (3 and
    // 5). Exact comparison works since those rows hold kMmPerInch itself.
    return Ulv::exactlyEqual(unitFactor(unitIndex), kMmPerInch);
}

// The types whose texts follow the decimal sign. Formatting and parsing both ask here, so a type
// added to the list changes both directions together.
bool readsAsNumber(int type)
{
    switch (type) {
    case PropertyType::Number:
    case PropertyType::Price:
    case PropertyType::PricePerLength:
    case PropertyType::PricePerArea:
    case PropertyType::Length:
    case PropertyType::Area:
    case PropertyType::Angle:
    case PropertyType::LargeLength:
    case PropertyType::LargeArea:
    case PropertyType::Resolution:
        return true;
    default:
        return false;
    }
}

} // namespace

char typedDecimalSign()
{
    return g_decimalSign.load();
}

void setTypedDecimalSign(char sign)
{
    g_decimalSign.store(sign == ',' ? ',' : '.');
}

Result<double> readTypedNumber(std::string_view text, char decimalSign)
{
    // Tests whether a number was found, not its value, so a typed 0 is a success.
    if (const std::optional<double> v = parseTypedNumber(text, decimalSign))
        return *v;
    return notANumber(text, decimalSign);
}

// Without a slash the rest is a plain number. With one, the text is taken apart from the slash
// outwards: the digits after it, the digits directly before it, then whatever remains on the left
// as whole inches. "97-1/2" gives below 2, above 1 and rest "97-", so 97 + 0.5 = 97.5.
Result<double> readTypedInches(std::string_view text, char decimalSign)
{
    std::string_view s = trimmed(text);
    if (!s.empty() && s.back() == '"')
        s = trimmed(s.substr(0, s.size() - 1));
    double sign = 1.0;
    // The sign is taken off first and multiplied in at the end, so it covers whole and fraction
    // alike: "-97 1/2" is -97.5, not -96.5.
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        sign = s.front() == '-' ? -1.0 : 1.0;
        s = trimmed(s.substr(1));
    }
    const size_t slash = s.find('/');
    if (slash == std::string_view::npos) {
        // A sign was taken off already: a second one is no number.
        if (s.empty() || s.front() == '+' || s.front() == '-')
            return notInches(text, decimalSign);
        if (const std::optional<double> v = parseTypedNumber(s, decimalSign))
            return sign * *v;
        return notInches(text, decimalSign);
    }
    // Everything after the first slash must be digits, so "1/2/3" is refused here.
    const std::optional<int64_t> below = digits(trimmed(s.substr(slash + 1)));
    std::string_view left = trimmed(s.substr(0, slash));
    size_t start = left.size();
    while (start > 0 && left[start - 1] >= '0' && left[start - 1] <= '9')
        --start;
    const std::optional<int64_t> above = digits(left.substr(start));
    if (!below || !above)
        return notInches(text, decimalSign);
    if (*below == 0)
        return Failure(typedText(
            QT_TRANSLATE_NOOP("TypedText", "\"%1\": the number below the fraction's line must be greater than 0."))
                           .arg(quoted(text)));
    const double fraction = static_cast<double>(*above) / static_cast<double>(*below);
    std::string_view rest = trimmed(left.substr(0, start));
    // A fraction standing alone may be 1 or more: "3/2" is 1.5. The limit below applies only after
    // whole inches.
    if (rest.empty())
        return sign * fraction;
    // The whole inches before it, apart by blanks or by one hyphen between digits ("97-1/2").
    // A hyphen with a blank beside it ("100 - 3/4", "10 -1/2") is a minus, which a calculation
    // reads: taken as a whole and a fraction it would add what the shop subtracts.
    const bool hyphen = rest.back() == '-';
    if (hyphen) {
        rest = rest.substr(0, rest.size() - 1);
        // The size check catches a blank after the hyphen: in "10- 1/2" the left part is "10- "
        // with 4 characters, but rest has 2 instead of 3. The isBlank check catches the one before
        // it, as in "10 -1/2".
        if (rest.empty() || isBlank(rest.back()) || rest.size() != left.substr(0, start).size() - 1)
            return notInches(text, decimalSign);
    }
    else if (rest.size() == left.substr(0, start).size()) {
        // Trimming removed nothing, so no blank separates the whole from the fraction, as in
        // "97.1/2".
        return notInches(text, decimalSign);
    }
    const std::optional<int64_t> whole = digits(rest);
    if (!whole)
        return notInches(text, decimalSign);
    if (*above >= *below)
        return Failure(typedText(QT_TRANSLATE_NOOP("TypedText",
                                     "\"%1\": the fraction after the whole inches must be less than 1, as in 97 1/2."))
                           .arg(quoted(text)));
    return sign * (static_cast<double>(*whole) + fraction);
}

Result<double> readTypedLength(std::string_view text, int unitIndex, char decimalSign)
{
    Result<double> value
        = isInches(unitIndex) ? readTypedInches(text, decimalSign) : readTypedNumber(text, decimalSign);
    if (!value)
        return value;
    const double mm = *value * unitFactor(unitIndex);
    // A finite number can still overflow when multiplied by the factor; it is then refused like a
    // text that is no number.
    if (!std::isfinite(mm))
        return notANumber(text, decimalSign);
    return mm;
}

std::string formatTypedNumber(double value, int decimals, char decimalSign)
{
    // The value is rounded by roundHalfAway first, so formatFixed receives a number already cut to
    // the wanted decimals.
    std::string text = formatFixed(roundHalfAway(value, decimals), decimals);
    if (decimalSign == ',') {
        for (char& c : text) {
            if (c == '.')
                c = ',';
        }
    }
    return text;
}

std::string formatTypedValue(int type, const Value& value, const ValueFormatter& f, char decimalSign)
{
    std::string text = formatNumberString(type, value, false, f);
    // Fractions of an inch are written without a sign, as a dimension's size is: a field left
    // so would read a negative length back as a positive one.
    const bool negative = (value.kind() == Value::Decimal && value.toDecimal() < 0.0)
        || (value.kind() == Value::Integer && value.toInteger() < 0);
    // A text of "0" gets no minus, so a tiny negative length that shows as zero does not become
    // "-0".
    if (type == PropertyType::Length && f.unitSystem == UnitSystem::FractionalInches && negative && !text.empty()
        && text != "0")
        text.insert(text.begin(), '-');
    // Other types keep their points, because parseTypedValue hands their texts to parseNumber,
    // which is not told the decimal sign.
    if (decimalSign == ',' && readsAsNumber(type)) {
        for (char& c : text) {
            if (c == '.')
                c = ',';
        }
    }
    return text;
}

Value parseTypedValue(std::string_view text, int type, const ValueFormatter& f, char decimalSign)
{
    if (!readsAsNumber(type))
        return parseNumber(text, type, f);
    if (text.empty())
        return Value();
    // Only Length takes fractions; LargeLength and the rest are plain numbers even in imperial
    // units.
    const Result<double> v = type == PropertyType::Length && f.isImperial() ? readTypedInches(text, decimalSign)
                                                                            : readTypedNumber(text, decimalSign);
    // The reason for the refusal is dropped here, so a caller cannot tell a bad text from an empty
    // one. Use the readTyped functions where the user must see why.
    if (!v)
        return Value();
    const double stored = *v * f.factor(type);
    return std::isfinite(stored) ? Value::fromDecimal(stored) : Value();
}

QString typedNumberText(const QString& localeFree, char decimalSign)
{
    if (decimalSign != ',')
        return localeFree;
    QString text = localeFree;
    // Every point is replaced, so the input must not contain thousands separators: "1,234.5" would
    // turn into "1,234,5".
    text.replace(u'.', u',');
    return text;
}

} // namespace Tqn
