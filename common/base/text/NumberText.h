#pragma once

// Locale-free number texts. Qt sets the C library's locale from the
// environment, so printf and sscanf would write and expect "0,5" under a
// German locale; everything here goes through std::to_chars/from_chars.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tqn {

// Fixed notation with the given decimals (clamped to 0..60), as "%.*f" in the
// C locale would write it.
std::string formatFixed(double value, int decimals);

// Decimal integers: 32-bit signed, 64-bit unsigned and signed.
std::string toDecimalString(int32_t value);
std::string toDecimalString64(uint64_t value);
std::string toDecimalString64(int64_t value);

// A whole text as a number: leading white space, an optional sign, the number,
// then only white space. Overflow, NaN and infinity give no value.
std::optional<double> parseDouble(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);

// A number as a user types it in a language whose decimal sign is `decimalSign` ('.' or ','):
// white space around it, an optional sign, digits with at most one decimal sign, and the other
// of the two signs only as a thousands separator between groups of three digits before the
// decimal sign ("1.234,50" with ','; "1,234.50" with '.'). Anything else gives no value, so a
// misplaced separator is refused rather than dropped ("48.33" with ',' is no number, never
// 4833). No exponent, NaN or infinity.
std::optional<double> parseTypedNumber(std::string_view text, char decimalSign);

// The value of one hexadecimal digit of either case, -1 for any other character.
constexpr int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Finds the next free number for default names such as "Design 3": every
// visited name that begins with the prefix raises next() above the number
// written after it (white space and the separator skipped; the bare prefix
// counts as 1, a prefix followed by anything but digits as 0).
class NameNumberScan {
public:
    NameNumberScan(std::string prefix, char separator = ' ')
        : m_prefix(std::move(prefix))
        , m_separator(separator)
    {
    }

    void visit(std::string_view name);
    void operator()(std::string_view name) { visit(name); }

    int next() const { return m_next; }

private:
    std::string m_prefix;
    char m_separator;
    int m_next = 1;
};

} // namespace Tqn
