#include "base/text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <system_error>

namespace Tqn {

namespace {

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trimLeft(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && isCSpace(s[i])) {
        ++i;
    }
    return s.substr(i);
}

bool onlySpace(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return isCSpace(c); });
}

} // namespace

std::string formatFixed(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 60);
    // The largest double has 309 integer digits.
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (res.ec != std::errc()) {
        return std::string();
    }
    return std::string(buf, res.ptr);
}

std::string toDecimalString(int32_t value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string toDecimalString64(uint64_t value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string toDecimalString64(int64_t value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<double> parseDouble(std::string_view text)
{
    std::string_view s = trimLeft(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') {
            return std::nullopt;
        }
    }
    double v = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    if (res.ec != std::errc() || !std::isfinite(v)) {
        return std::nullopt;
    }
    if (!onlySpace(s.substr(static_cast<size_t>(res.ptr - s.data())))) {
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseTypedNumber(std::string_view text, char decimalSign)
{
    if (decimalSign != '.' && decimalSign != ',') {
        return std::nullopt;
    }
    const char groupSign = decimalSign == '.' ? ',' : '.';
    std::string_view s = trimLeft(text);
    while (!s.empty() && isCSpace(s.back())) {
        s.remove_suffix(1);
    }
    std::string plain;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        if (s.front() == '-') {
            plain.push_back('-');
        }
        s.remove_prefix(1);
    }
    // The integer part: digits, grouped by threes wherever a group sign stands in it.
    size_t digitsInGroup = 0;
    size_t groups = 0;
    size_t integerDigits = 0;
    size_t i = 0;
    for (; i < s.size() && s[i] != decimalSign; ++i) {
        const char c = s[i];
        if (isDigit(c)) {
            plain.push_back(c);
            ++digitsInGroup;
            ++integerDigits;
        }
        else if (c == groupSign) {
            // A grouped number starts with a digit other than 0: "0,935" is no thousands.
            const bool leadingZero = digitsInGroup > 0 && s[i - digitsInGroup] == '0';
            const bool firstGroupFits = groups > 0 || (digitsInGroup >= 1 && digitsInGroup <= 3 && !leadingZero);
            if (!firstGroupFits || (groups > 0 && digitsInGroup != 3)) {
                return std::nullopt;
            }
            ++groups;
            digitsInGroup = 0;
        }
        else {
            return std::nullopt;
        }
    }
    if (groups > 0 && digitsInGroup != 3) {
        return std::nullopt;
    }
    size_t fractionDigits = 0;
    if (i < s.size()) {
        plain.push_back('.');
        for (++i; i < s.size(); ++i) {
            if (!isDigit(s[i])) {
                return std::nullopt;
            }
            plain.push_back(s[i]);
            ++fractionDigits;
        }
    }
    if (integerDigits + fractionDigits == 0) {
        return std::nullopt;
    }
    return parseDouble(plain);
}

std::optional<int64_t> parseInt64(std::string_view text)
{
    std::string_view s = trimLeft(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') {
            return std::nullopt;
        }
    }
    int64_t v = 0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v, 10);
    if (res.ec != std::errc()) {
        return std::nullopt;
    }
    if (!onlySpace(s.substr(static_cast<size_t>(res.ptr - s.data())))) {
        return std::nullopt;
    }
    return v;
}

void NameNumberScan::visit(std::string_view name)
{
    if (name.size() < m_prefix.size() || name.substr(0, m_prefix.size()) != m_prefix) {
        return;
    }
    std::string_view rest = name.substr(m_prefix.size());
    size_t i = 0;
    while (i < rest.size() && (isCSpace(rest[i]) || rest[i] == m_separator)) {
        ++i;
    }
    rest = rest.substr(i);
    int64_t number = 0;
    if (rest.empty()) {
        number = 1;
    }
    else {
        for (char c : rest) {
            if (!isDigit(c)) {
                break;
            }
            // Saturate: a name with an absurd number must not wrap around.
            number = std::min<int64_t>(number * 10 + (c - '0'), INT_MAX - 1);
        }
    }
    if (number + 1 > m_next) {
        m_next = static_cast<int>(number + 1);
    }
}

} // namespace Tqn
