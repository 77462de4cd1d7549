/*
 * Evaluates typed arithmetic by recursive descent, computing the value while it reads. Control
 * runs from parse() through expression, term, unary and power to primary, which tries a number, a
 * parenthesis and a function call, the last two leading back to expression. The levels share the
 * read position and the nesting depth, and restore the saved position before they try another
 * alternative. An operator without a right operand is therefore left unread, and parse() refuses
 * leftover text. An out parameter counts only when the method returns true.
 */
#include "workshop/widgets/DimensionExpression.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <system_error>

namespace Tqn {

namespace {

// Inverse functions multiply their result by this one; sin, cos and tan multiply their argument by
// the next.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// Compares ASCII characters directly, because std::isspace depends on the locale and is undefined
// for negative char values, which UTF-8 bytes can be.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only the text is folded, so word must be in lower case. pos must not exceed text.size(), or the
// unsigned subtraction wraps round.
bool startsWithNoCase(std::string_view text, size_t pos, std::string_view word)
{
    if (text.size() - pos < word.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (lower(text[pos + i]) != word[i])
            return false;
    }
    return true;
}

// Only the pointer that matches the argument count is set; the other is null and must not be
// called.
struct Function {
    std::string_view name;
    int arguments;
    double (*one)(double);
    double (*two)(double, double);
};

const std::array<Function, 14>& functions()
{
    static const std::array<Function, 14> table { {
        { "abs", 1, [](double x) { return std::fabs(x); }, nullptr },
        { "acos", 1, [](double x) { return std::acos(x) * kDegreesPerRadian; }, nullptr },
        { "asin", 1, [](double x) { return std::asin(x) * kDegreesPerRadian; }, nullptr },
        { "atan", 1, [](double x) { return std::atan(x) * kDegreesPerRadian; }, nullptr },
        { "ceil", 1, [](double x) { return std::ceil(x); }, nullptr },
        { "cos", 1, [](double x) { return std::cos(x * kRadiansPerDegree); }, nullptr },
        { "floor", 1, [](double x) { return std::floor(x); }, nullptr },
        { "ln", 1, [](double x) { return std::log(x); }, nullptr },
        { "log", 1, [](double x) { return std::log10(x); }, nullptr },
        { "sin", 1, [](double x) { return std::sin(x * kRadiansPerDegree); }, nullptr },
        { "sqrt", 1, [](double x) { return std::sqrt(x); }, nullptr },
        { "tan", 1, [](double x) { return std::tan(x * kRadiansPerDegree); }, nullptr },
        { "max", 2, nullptr, [](double a, double b) { return b > a ? b : a; } },
        { "min", 2, nullptr, [](double a, double b) { return b < a ? b : a; } },
    } };
    return table;
}

} // namespace

void DimensionExpressionGrammar::skipSpace()
{
    while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
        ++m_pos;
}

// White space is skipped even when c does not follow, so a caller that goes on after a failure has
// to restore the position itself.
bool DimensionExpressionGrammar::accept(char c)
{
    skipSpace();
    if (m_pos < m_text.size() && m_text[m_pos] == c) {
        ++m_pos;
        return true;
    }
    return false;
}

DimensionExpressionResult DimensionExpressionGrammar::parse()
{
    m_pos = 0;
    m_depth = 0;
    double value = 0.0;
    if (!expression(value))
        return {};
    skipSpace();
    // "2 3" stops before the 3 and is refused. Infinity and NaN are tested only here, on the final
    // value: "1/0" is refused, but "1/inf" is 0.
    if (m_pos != m_text.size() || !std::isfinite(value))
        return {};
    return { true, value };
}

// The depth is lowered again only on success. After a failure it stays raised, and unary() and
// primary() put back the value they saved before trying something else.
bool DimensionExpressionGrammar::expression(double& out)
{
    if (++m_depth > kMaxNesting)
        return false;
    double value = 0.0;
    if (!term(value))
        return false;
    // Looping instead of recursing groups from the left: 10-4-3 goes 10, 6, 3.
    for (;;) {
        const size_t mark = m_pos;
        double right = 0.0;
        if (accept('+') && term(right)) {
            value += right;
            continue;
        }
        // Gives back a '+' that no term follows, so "2+" ends with unread text.
        m_pos = mark;
        if (accept('-') && term(right)) {
            value -= right;
            continue;
        }
        m_pos = mark;
        break;
    }
    --m_depth;
    out = value;
    return true;
}

bool DimensionExpressionGrammar::term(double& out)
{
    double value = 0.0;
    if (!unary(value))
        return false;
    // Groups from the left as well: 12/3*2 goes 12, 4, 8. A zero divisor needs no branch, since
    // floating-point division yields infinity or NaN.
    for (;;) {
        const size_t mark = m_pos;
        double right = 0.0;
        if (accept('*') && unary(right)) {
            value *= right;
            continue;
        }
        m_pos = mark;
        if (accept('/') && unary(right)) {
            value /= right;
            continue;
        }
        m_pos = mark;
        break;
    }
    out = value;
    return true;
}

// Trying power() first lets number() take a sign as part of the number. So "-2^2" is (-2)^2 = 4,
// while in "-(2)^2" the minus is applied here, after the power, and gives -4.
bool DimensionExpressionGrammar::unary(double& out)
{
    const size_t mark = m_pos;
    const int depth = m_depth;
    if (power(out))
        return true;
    m_pos = mark;
    m_depth = depth;
    double value = 0.0;
    if (accept('-') && power(value)) {
        out = -value;
        return true;
    }
    m_pos = mark;
    m_depth = depth;
    return false;
}

// The exponent is a primary, so it may be a signed number: 2^-1 is 0.5. Only one is read: "2^3^2"
// stops after 2^3, and the rest makes parse() refuse.
bool DimensionExpressionGrammar::power(double& out)
{
    double base = 0.0;
    if (!primary(base))
        return false;
    const size_t mark = m_pos;
    double exponent = 0.0;
    if (accept('^') && primary(exponent)) {
        out = std::pow(base, exponent);
        return true;
    }
    m_pos = mark;
    out = base;
    return true;
}

bool DimensionExpressionGrammar::primary(double& out)
{
    const size_t mark = m_pos;
    const int depth = m_depth;
    if (number(out))
        return true;
    m_pos = mark;
    if (accept('(')) {
        if (expression(out) && accept(')'))
            return true;
        // Too deep already, so no other alternative is tried.
        if (m_depth > kMaxNesting)
            return false;
    }
    m_pos = mark;
    m_depth = depth;
    if (function(out))
        return true;
    m_pos = mark;
    m_depth = depth;
    return false;
}

bool DimensionExpressionGrammar::function(double& out)
{
    skipSpace();
    const Function* best = nullptr;
    for (const Function& f : functions()) {
        // The longest matching name wins, so the table order is free and a name may be the
        // beginning of another. Matching is case-sensitive, unlike that of nan and inf.
        if (m_text.substr(m_pos).starts_with(f.name) && (!best || f.name.size() > best->name.size()))
            best = &f;
    }
    if (!best)
        return false;
    m_pos += best->name.size();
    if (!accept('('))
        return false;
    double a = 0.0;
    if (!expression(a))
        return false;
    if (best->arguments == 1) {
        if (!accept(')'))
            return false;
        out = best->one(a);
        return true;
    }
    double b = 0.0;
    // Each argument is a full expression and counts as a nesting level of its own.
    if (!accept(',') || !expression(b) || !accept(')'))
        return false;
    out = best->two(a, b);
    return true;
}

// The sign must touch the digits here; in "- 3" the minus is left to unary().
bool DimensionExpressionGrammar::number(double& out)
{
    skipSpace();
    size_t p = m_pos;
    const std::string_view t = m_text;
    bool negative = false;
    if (p < t.size() && (t[p] == '+' || t[p] == '-')) {
        negative = t[p] == '-';
        ++p;
    }
    if (startsWithNoCase(t, p, "nan")) {
        m_pos = p + 3;
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (startsWithNoCase(t, p, "inf")) {
        // Without the longer word, "infinity" would leave "inity" unread.
        m_pos = p + (startsWithNoCase(t, p, "infinity") ? 8 : 3);
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    const size_t start = p;
    size_t digits = 0;
    while (p < t.size() && isDigit(t[p])) {
        ++p;
        ++digits;
    }
    if (p < t.size() && t[p] == '.') {
        ++p;
        while (p < t.size() && isDigit(t[p])) {
            ++p;
            ++digits;
        }
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass but "." does not.
    if (digits == 0)
        return false;
    bool negativeExponent = false;
    if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
        size_t q = p + 1;
        if (q < t.size() && (t[q] == '+' || t[q] == '-')) {
            negativeExponent = t[q] == '-';
            ++q;
        }
        // An exponent needs a digit. Otherwise p stays before the 'e', so "2e" reads as 2 with the
        // 'e' left over.
        if (q < t.size() && isDigit(t[q])) {
            while (q < t.size() && isDigit(t[q]))
                ++q;
            p = q;
        }
    }
    // from_chars takes neither a leading sign nor a bare trailing point with an exponent in
    // every form, so the mantissa is rebuilt in its plain shape.
    std::string plain(t.substr(start, p - start));
    double value = 0.0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // from_chars reports overflow and underflow with the same code, so the sign of the exponent
    // tells them apart: "1e-999" becomes 0.
    if (ec == std::errc::result_out_of_range) {
        // Underflow is zero; overflow ("1e999") is no number of ours.
        if (!negativeExponent)
            return false;
        value = 0.0;
    }
    else if (ec != std::errc() || end != plain.data() + plain.size()) {
        return false;
    }
    m_pos = p;
    out = negative ? -value : value;
    return true;
}

DimensionExpressionResult evaluateDimensionExpression(std::string_view text)
{
    return DimensionExpressionGrammar(text).parse();
}

} // namespace Tqn
