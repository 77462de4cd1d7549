/*
 * Checks the dimension expression evaluator in three ways. A table fixes the grammar's rules and
 * edge cases by hand, a limit test feeds it nesting far deeper than it accepts, and an oracle test
 * compares it with Python on random expressions. For the oracle, randomTree builds each expression
 * in both syntaxes at once, the Python forms go to one script run as lines of input, and its
 * output is matched to the cases by order.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "testsupport/TestSupport.h"
#include "workshop/widgets/DimensionExpression.h"

using namespace Tqn;

namespace {
namespace dimension_expression_test {

// The value counts only when valid is true; refused rows carry 0 as a filler.
struct Row {
    const char* name;
    const char* text;
    bool valid;
    double value;
};

class DimensionExpression : public ::testing::TestWithParam<Row> { };

TEST_P(DimensionExpression, Evaluates)
{
    const Row& row = GetParam();
    const DimensionExpressionResult r = evaluateDimensionExpression(row.text);
    ASSERT_EQ(r.valid, row.valid) << "text: " << row.text;
    if (row.valid) {
        // The tolerance is relative with an absolute floor: 415 allows 4.15e-10, while 0.5 still
        // allows 1e-12. Degree functions need it, because 30 degrees has no exact value in
        // radians.
        TQN_EXPECT_NEAR(r.value, row.value, 1e-12 * std::max(1.0, std::fabs(row.value)));
    }
}

// Some rows pin rules that differ from common calculators. A sign belongs to its number, so -2^2
// is (-2)^2 = 4, and chained powers are refused instead of given an order. The word inf is a
// value, so 1/inf is 0, yet a literal that overflows, such as 1e999, is refused even as a divisor.
// Underflow is accepted as 0. Row names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Rows, DimensionExpression,
    ::testing::Values(Row { "sum_and_quotient", "1200/3+15", true, 415 }, Row { "blanks_around", "  5 \t", true, 5 },
        Row { "empty", "", false, 0 }, Row { "unit_text", "5 mm", false, 0 },
        Row { "implicit_product", "2(3)", false, 0 }, Row { "negative_exponent", "2^-1", true, 0.5 },
        Row { "minus_signed_number", "--2", true, 2 }, Row { "minus_minus", "3--2", true, 5 },
        Row { "sign_binds_to_number", "-2^2", true, 4 }, Row { "times_signed", "3*-2", true, -6 },
        Row { "two_powers_invalid", "2^3^2", false, 0 }, Row { "parenthesised_power", "2^(3^2)", true, 512 },
        Row { "sine_degrees", "sin(30)", true, 0.5 }, Row { "arc_sine_degrees", "asin(1)", true, 90 },
        Row { "log10", "log(100)", true, 2 }, Row { "ln_one", "ln(1)", true, 0 }, Row { "max", "max(1, 2)", true, 2 },
        Row { "min", "min(1,2)", true, 1 }, Row { "divide_by_zero", "10/0", false, 0 },
        Row { "sqrt_negative", "sqrt(-1)", false, 0 }, Row { "one_over_inf", "1/inf", true, 0 },
        Row { "infinity_word", "1/-Infinity", true, 0 }, Row { "nan_word", "nan", false, 0 },
        Row { "overflowing_literal", "1e999", false, 0 }, Row { "overflowing_literal_divided", "1/1e999", false, 0 },
        Row { "underflowing_literal", "1e-999+1", true, 1 }, Row { "leading_point", ".5*4", true, 2 },
        Row { "trailing_point", "5.+1", true, 6 }, Row { "exponent", "1.5E2", true, 150 },
        Row { "lone_point", ".", false, 0 }, Row { "function_needs_parenthesis", "sin 30", false, 0 },
        Row { "blank_before_parenthesis", "sqrt (16)", true, 4 }, Row { "unknown_function", "foo(1)", false, 0 },
        Row { "unclosed", "(1+2", false, 0 }, Row { "minus_parenthesis", "-(2+3)", true, -5 },
        Row { "plus_parenthesis_invalid", "+(2)", false, 0 }, Row { "atan_ratio", "atan(3/4)*0+1", true, 1 },
        Row { "non_ascii", "5\xC2\xA0", false, 0 }, Row { "trailing_operator", "5+", false, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DimensionExpressionLimits, DeepNestingIsRefusedWithoutCrashing)
{
    // One level below the limit must still evaluate, so the limit cannot be tightened unnoticed.
    const int ok = DimensionExpressionGrammar::kMaxNesting - 1;
    const std::string shallow
        = std::string(static_cast<size_t>(ok), '(') + "1" + std::string(static_cast<size_t>(ok), ')');
    EXPECT_TRUE(evaluateDimensionExpression(shallow).valid);
    // The larger depth would exhaust the stack if the parser recursed without a bound. The
    // unclosed text is invalid at any depth and is here for the crash alone; the abs( chain shows
    // that function calls count as nesting too.
    for (size_t depth : { size_t(201), size_t(100000) }) {
        const std::string deep = std::string(depth, '(') + "1" + std::string(depth, ')');
        EXPECT_FALSE(evaluateDimensionExpression(deep).valid) << depth;
        const std::string unclosed(depth, '(');
        EXPECT_FALSE(evaluateDimensionExpression(unclosed).valid) << depth;
        std::string calls;
        for (size_t i = 0; i < depth; ++i)
            calls += "abs(";
        EXPECT_FALSE(evaluateDimensionExpression(calls + "1" + std::string(depth, ')')).valid) << depth;
    }
}

// Random expression trees printed twice: in our syntax, and in Python's with explicit
// parentheses and named degree functions; python3 evaluates the second.
struct Printed {
    std::string ours;
    std::string python;
};

// 17 significant digits identify a double exactly, so both evaluators start from the same number.
// to_chars ignores the locale and writes no terminating zero, hence the end pointer.
std::string numberText(double v)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 17);
    return std::string(buffer, r.ptr);
}

// Kind 0 is a number, 1 to 4 the binary operators, 5 negation, 6 a power, 7 and 8 a function, 9
// min or max. At depth 0 the range shrinks to kind 0, which ends the recursion; above that a
// branch still stops early one time in ten.
Printed randomTree(std::mt19937& rng, int depth)
{
    std::uniform_int_distribution<int> pick(0, depth <= 0 ? 0 : 9);
    const int kind = pick(rng);
    if (kind == 0) {
        std::uniform_real_distribution<double> value(-50.0, 50.0);
        std::uniform_int_distribution<int> style(0, 2);
        double v = value(rng);
        const int s = style(rng);
        if (s == 1)
            v = std::round(v);
        const std::string t = numberText(v);
        return { t, "(" + t + ")" };
    }
    if (kind <= 4) {
        static const char ops[] = { '+', '-', '*', '/' };
        const char op = ops[static_cast<size_t>(kind - 1)];
        // The operands are drawn in separate statements because the order of calls inside one
        // expression is not fixed, and a different order would give other trees for the same seed.
        const Printed a = randomTree(rng, depth - 1);
        const Printed b = randomTree(rng, depth - 1);
        const std::string python
            = op == '/' ? "fdiv(" + a.python + "," + b.python + ")" : "(" + a.python + op + b.python + ")";
        return { "(" + a.ours + ")" + op + "(" + b.ours + ")", python };
    }
    if (kind == 5) {
        const Printed a = randomTree(rng, depth - 1);
        return { "-(" + a.ours + ")", "(-" + a.python + ")" };
    }
    if (kind == 6) {
        const Printed a = randomTree(rng, depth - 1);
        std::uniform_int_distribution<int> exponent(0, 3);
        const std::string e = std::to_string(exponent(rng));
        // The base is always in parentheses, so a power of a power prints as ((x)^2)^3 and never
        // as the chain the grammar refuses.
        return { "(" + a.ours + ")^" + e, "fpow(" + a.python + "," + e + ")" };
    }
    if (kind == 7 || kind == 8) {
        // Both arrays are read with the same index, so a function must stand at the same place in
        // each, and the range of f must end at the last one.
        static const char* ours[]
            = { "abs", "acos", "asin", "atan", "ceil", "cos", "floor", "ln", "log", "sin", "sqrt", "tan" };
        static const char* python[]
            = { "fabs", "dacos", "dasin", "datan", "fceil", "dcos", "ffloor", "fln", "flog", "dsin", "fsqrt", "dtan" };
        std::uniform_int_distribution<int> f(0, 11);
        const int i = f(rng);
        const Printed a = randomTree(rng, depth - 1);
        return { std::string(ours[i]) + "(" + a.ours + ")", std::string(python[i]) + "(" + a.python + ")" };
    }
    const Printed a = randomTree(rng, depth - 1);
    const Printed b = randomTree(rng, depth - 1);
    std::uniform_int_distribution<int> f(0, 1);
    const bool isMax = f(rng) == 1;
    // The blanks around the arguments are deliberate input: the evaluator has to skip them.
    return { std::string(isMax ? "max" : "min") + "( " + a.ours + " , " + b.ours + " )",
        std::string(isMax ? "fmax" : "fmin") + "(" + a.python + "," + b.python + ")" };
}

TEST(DimensionExpressionOracle, AgreesWithPythonOnRandomTrees)
{
    std::mt19937 rng(20261217);
    std::vector<Printed> cases;
    std::string input;
    for (int i = 0; i < 400; ++i) {
        // Depth 4 allows up to four nested operations above a number. Each case is one input line,
        // and the script must answer with one line for each, in the same order.
        cases.push_back(randomTree(rng, 4));
        input += cases.back().python + "\n";
    }
    const std::filesystem::path script
        = std::filesystem::path(TQN_TEST_DATA_DIR).parent_path() / "expression_oracle.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker({ TqnTest::systemPython(), script.string() }, input);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::istringstream lines(r.output);
    std::string line;
    int compared = 0, valid = 0;
    for (const Printed& c : cases) {
        ASSERT_TRUE(std::getline(lines, line)) << "oracle printed too few lines";
        const DimensionExpressionResult ours = evaluateDimensionExpression(c.ours);
        if (line == "invalid") {
            EXPECT_FALSE(ours.valid) << c.ours << " = " << ours.value;
            continue;
        }
        ++valid;
        // A disagreement about validity ends the test here, while a wrong value below is recorded
        // and the loop goes on.
        ASSERT_TRUE(ours.valid) << c.ours << " python: " << line;
        const double expected = std::stod(line);
        const double tolerance = 1e-12 * std::max(1.0, std::fabs(expected));
        EXPECT_TRUE(TqnTest::near(ours.value, expected, tolerance)) << c.ours;
        ++compared;
    }
    // Random trees often leave a function's domain, as in the root of a negative number. This
    // guards against a run in which nearly every case is invalid and hardly any value is compared.
    EXPECT_GT(valid, 100);
    EXPECT_EQ(compared, valid);
}

} // namespace dimension_expression_test
} // namespace
