#pragma once

// Display and input of typed property values in the user's units: the number
// format record, formatting and parsing by property type code, dates and
// times (always UTC), fractional inches. Locale-free throughout.

#include "base/text/ValueFormatterValue.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tqn {

// Property type codes the formatter knows.
namespace PropertyType {
inline constexpr int YesNo = 0;
inline constexpr int Integer = 1;
inline constexpr int Number = 2;
inline constexpr int Text = 3;
inline constexpr int Data = 4;
inline constexpr int Date = 5;
inline constexpr int Time = 6;
inline constexpr int DateTime = 7;
inline constexpr int Price = 8;
inline constexpr int PricePerLength = 9;
inline constexpr int PricePerArea = 10;
inline constexpr int Length = 11;
inline constexpr int Area = 12;
inline constexpr int Angle = 13;
inline constexpr int Color = 14;
inline constexpr int LargeLength = 15;
inline constexpr int LargeArea = 16;
inline constexpr int Image = 17;
inline constexpr int MultilineText = 18;
inline constexpr int Resolution = 19;
} // namespace PropertyType

// The unit systems of a formatter (ValueFormatter::unitSystem).
namespace UnitSystem {
inline constexpr int Metric = 0;
inline constexpr int Inches = 1;
// Inches, small lengths shown in fractions of an inch ("97 1/2").
inline constexpr int FractionalInches = 2;
// The placeholder of a formatter the program has not set yet.
inline constexpr int NotSet = 3;
} // namespace UnitSystem

class ValueFormatter {
public:
    int dateFormat = 2; // 0 day first "dd-MM-yyyy", 1 month first "MM/dd/yyyy"
    int secondStyle = 1; // kept for the settings; nothing here reads it
    int unitSystem = UnitSystem::NotSet; // Metric, else imperial (UnitSystem)
    int lengthDecimals = -1;
    int angleDecimals = -1;
    std::string lengthUnit; // code 11
    std::string largeLengthUnit; // code 15
    std::string areaUnit; // code 12
    std::string largeAreaUnit; // code 16
    std::string currency; // code 8
    std::string pricePerLengthUnit; // code 9
    std::string pricePerAreaUnit; // code 10
    std::string angleUnit; // code 13
    std::string resolutionUnit; // code 19
    std::string yesText;
    std::string noText;

    // Placeholder values; the application replaces them before formatting.
    ValueFormatter() = default;
    // Built from the settings: month first (else day first), imperial (else
    // metric), the ISO code of the currency (UTF-8). Texts translated in the
    // context "Property".
    ValueFormatter(int monthFirst, int imperial, const std::string& currencyCode);

    void setDefaults() { *this = ValueFormatter(); }

    bool isImperial() const { return unitSystem != UnitSystem::Metric; }

    // Unit text of a type code (empty for codes without one).
    std::string unitText(int type) const;
    // Turns a displayed value into the stored value.
    double factor(int type) const;
    // Half of the last displayed digit, in stored units; 0 for codes without one.
    double step(int type) const;
    double halfStep(int type) const { return step(type); }

    // A copy of the application formatter. Safe from any thread.
    static ValueFormatter current();
    static void setCurrent(const ValueFormatter& f);
};

// The application formatter set for the life of the scope, the earlier one put back at its end:
// a test or a run that changes it leaves the process as it found it.
class ValueFormatterScope {
public:
    explicit ValueFormatterScope(const ValueFormatter& f)
        : m_saved(ValueFormatter::current())
    {
        ValueFormatter::setCurrent(f);
    }
    ~ValueFormatterScope() { ValueFormatter::setCurrent(m_saved); }
    ValueFormatterScope(const ValueFormatterScope&) = delete;
    ValueFormatterScope& operator=(const ValueFormatterScope&) = delete;

private:
    ValueFormatter m_saved;
};

// The value rounded to the decimals as a shop reads a figure: a half away from zero (16.665 is
// 16.67, 98.25 at one decimal 98.3, -2.5 at none -3). A value within a few units in its last
// place of a half counts as that half, whichever side binary put it on (16.665 is stored as
// 16.66499999...). Values too large to have those decimals, and values that are not finite,
// are given back as they are.
double roundHalfAway(double value, int decimals);

// Value text by type code; an empty value gives an empty text. Prices, lengths, areas and
// angles are rounded to their decimals by roundHalfAway.
std::string formatNumberString(int type, const Value& value, bool withUnit, const ValueFormatter& f);
QString formatValueText(int type, const Value& value, bool withUnit, const ValueFormatter& f);

// Parses a typed text; a text that does not fit the type gives an empty value.
Value parseNumber(std::string_view text, int type, const ValueFormatter& f);

// Small lengths in sixteenths of an inch reduced ("1 1/2", "1/8", "0"); the
// sign is not shown. With unit the inch sign follows.
std::string formatFractionalInches(double mm, bool withUnit);

// Dates and times in UTC. dateFormat 0 or 1 (any other value is taken as 0).
// A value outside 1970-01-01 .. 3000-12-31 23:59:59 gives an empty text.
std::string formatDateText(int64_t milliseconds, int dateFormat);
std::string formatDateTimeText(int64_t milliseconds, int dateFormat);
std::string formatTimeText(int64_t milliseconds);
// Years 1900..3000 with valid calendar fields; a result before 1970 gives none.
std::optional<int64_t> parseDateText(std::string_view text, int dateFormat);
std::optional<int64_t> parseDateTimeText(std::string_view text, int dateFormat);
std::optional<int64_t> parseTimeText(std::string_view text);

} // namespace Tqn
