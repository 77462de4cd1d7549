/*
 * Checks how typed text becomes a number, at two levels. A table feeds texts straight to the
 * parser and states the value or the refusal for each. The last test goes through a prompt panel's
 * first field, where a refusal can no longer be told apart from a typed zero.
 */
#include <gtest/gtest.h>

#include <optional>

#include "commands/NumberInput.h"
#include "commands/PromptPanel.h"
#include "kit/LineEdit.h"

namespace {
namespace number_input_test {

using FieldCommands::parseTypedNumber;

struct NumberRow {
    const char* name;
    const char* text;
    // Empty where the text must be refused. The limit itself is allowed on both signs: 10000000 is
    // read, 10000000.5 is not.
    std::optional<double> value;
};

class TypedNumbers : public ::testing::TestWithParam<NumberRow> { };

TEST_P(TypedNumbers, AreReadInTheCLocaleFiniteAndBounded)
{
    const std::optional<double> got = parseTypedNumber(QString::fromUtf8(GetParam().text));
    // Stops the row on a mismatch, so both optionals hold a number when they are dereferenced
    // below.
    ASSERT_EQ(got.has_value(), GetParam().value.has_value()) << GetParam().text;
    if (got) {
        EXPECT_DOUBLE_EQ(*got, *GetParam().value);
    }
}

INSTANTIATE_TEST_SUITE_P(Parser, TypedNumbers,
    ::testing::Values(NumberRow { "Plain", "12.5", 12.5 }, NumberRow { "Negative", "-3", -3.0 },
        NumberRow { "Blanks", "  7 ", 7.0 }, NumberRow { "Exponent", "1e3", 1000.0 },
        NumberRow { "AtTheLimit", "10000000", 1e7 }, NumberRow { "NegativeLimit", "-1e7", -1e7 },
        NumberRow { "BeyondTheLimit", "10000000.5", std::nullopt }, NumberRow { "Overflow", "1e400", std::nullopt },
        NumberRow { "Infinity", "inf", std::nullopt }, NumberRow { "NegativeInfinity", "-inf", std::nullopt },
        NumberRow { "NaN", "nan", std::nullopt }, NumberRow { "DecimalComma", "1,5", std::nullopt },
        NumberRow { "GroupSeparator", "1,000", std::nullopt }, NumberRow { "Empty", "", std::nullopt },
        NumberRow { "Text", "abc", std::nullopt }, NumberRow { "TrailingText", "5mm", std::nullopt }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PromptPanelValue, ReadsThroughTheParserAndGivesZeroForNoNumber)
{
    FieldCommands::PromptPanel panel;
    // 1e9 is well formed but beyond the limit of 1e7, so it reads as 0.0 just like the comma text.
    for (const auto& [text, value] : { std::pair { "2.25", 2.25 }, std::pair { "inf", 0.0 }, std::pair { "nan", 0.0 },
             std::pair { "1e9", 0.0 }, std::pair { "1,5", 0.0 } }) {
        panel.getCmdEdit(0)->setText(QString::fromLatin1(text));
        EXPECT_DOUBLE_EQ(panel.doubleValue(0), value) << text;
    }
}

} // namespace number_input_test
} // namespace
