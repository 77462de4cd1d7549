#pragma once

// The arithmetic that users type into dimension labels: + - * / ^, parentheses, signed
// numbers (nan and inf included) and a few functions with angles in degrees. The evaluator
// knows no units. Typed text is outside input: it never crashes, nesting is bounded, and a
// result that is infinite or not a number is invalid.

#include <string_view>

namespace Tqn {

struct DimensionExpressionResult {
    bool valid = false;
    double value = 0.0;
};

// A recursive-descent parser over UTF-8 text; one object per evaluation.
class DimensionExpressionGrammar {
public:
    // Parentheses nested deeper than this make the text invalid.
    static constexpr int kMaxNesting = 200;

    explicit DimensionExpressionGrammar(std::string_view text)
        : m_text(text)
    {
    }

    // The whole text as one expression (white space allowed around every token).
    [[nodiscard]] DimensionExpressionResult parse();

private:
    bool expression(double& out);
    bool term(double& out);
    bool unary(double& out);
    bool power(double& out);
    bool primary(double& out);
    bool number(double& out);
    bool function(double& out);
    void skipSpace();
    bool accept(char c);

    std::string_view m_text;
    size_t m_pos = 0;
    int m_depth = 0;
};

[[nodiscard]] DimensionExpressionResult evaluateDimensionExpression(std::string_view text);

} // namespace Tqn
