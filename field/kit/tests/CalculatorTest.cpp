/*
 * Drives the calculator dialog through its own buttons and checks its labels, its memory and what
 * it hands to a field. Key strings become mouse clicks in press, which asks keyFor for the button
 * behind a character. A table of key strings covers the arithmetic and display rules, and separate
 * tests cover memory, transfer through a proxy, the error state and closing. The memory belongs to
 * the class and not to one dialog, so the fixture resets it around a test.
 */
#include "kit/Calculator.h"
#include "kit/CalculatorProxy.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <string>
#include <vector>

namespace {
namespace calculator_test {

using namespace Kit;

// The prompt panel's field as the command stack shows it.
class FieldProxy : public CalculatorProxy {
public:
    double value() const override { return field; }
    // Records the value and leaves field as it is, so a test can count the writes and a later
    // input still reads what the test put there.
    void setValue(double v) override { written.push_back(v); }
    bool isVisible() const override { return visible; }
    bool isEditable() const override { return editable; }

    double field = 0;
    bool visible = true;
    bool editable = true;
    std::vector<double> written;
};

// Every test starts from an empty memory, as a program does.
class CalculatorFixture : public testing::Test {
protected:
    // Reset before the test as well as after it, so that neither an earlier test in the same
    // process nor a later one shares a stored number.
    void SetUp() override { Calculator::resetMemory(); }
    void TearDown() override { Calculator::resetMemory(); }
};

// Maps one character of a key string to its button. Case matters: 'C' clears the calculation while
// 'c' clears the memory, and 'm' subtracts from memory while 'p' adds to it. An unknown character
// gives nullptr, which press reports as a failure.
QPushButton* keyFor(Calculator& calc, char key)
{
    // The digit's distance from '0' is the index, so '7' gives digitButtons[7].
    if (key >= '0' && key <= '9')
        return calc.digitButtons[key - '0'];
    switch (key) {
    case '.':
        return calc.m_periodButton;
    case '+':
        return calc.m_addButton;
    case '-':
        return calc.m_subButton;
    case '*':
        return calc.m_mulButton;
    case '/':
        return calc.m_divButton;
    case '=':
        return calc.m_calcButton;
    case 'n':
        return calc.m_negButton;
    case 'C':
        return calc.m_clearButton;
    case 'p':
        return calc.m_memPlusButton;
    case 'm':
        return calc.m_memMinButton;
    case 'c':
        return calc.m_clearMemButton;
    case 'r':
        return calc.m_memButton;
    case 'i':
        return calc.m_inputButton;
    case 'o':
        return calc.m_outputButton;
    default:
        return nullptr;
    }
}

// Keys by their captions, pressed as a finger would (mouse clicks on the shown dialog).
void press(Calculator& calc, const std::string& keys)
{
    for (char key : keys) {
        // Spaces only group the keys for the reader; "4p C 2" presses four buttons.
        if (key == ' ')
            continue;
        QPushButton* button = keyFor(calc, key);
        // A fatal assertion leaves press but not the test that called it, so the keys after a bad
        // one are not pressed and the caller's checks still run.
        ASSERT_NE(button, nullptr) << key;
        QTest::mouseClick(button, Qt::LeftButton);
    }
}

// One key string with the texts expected in the display and the command label after its last key.
// The name becomes part of the test's name, so it must be unique in the table and free of spaces.
struct KeyRow {
    const char* name;
    const char* keys;
    const char* display;
    const char* cmd;
};

// The parameter comes in through WithParamInterface because TestWithParam would bring a second
// testing::Test base beside the fixture's.
class CalculatorKeys : public CalculatorFixture, public testing::WithParamInterface<KeyRow> { };

TEST_P(CalculatorKeys, DisplayAfterKeys)
{
    const KeyRow& row = GetParam();
    Calculator calc;
    calc.show();
    press(calc, row.keys);
    EXPECT_EQ(calc.m_displayLabel->text().toStdString(), row.display);
    EXPECT_EQ(calc.m_cmdLabel->text().toStdString(), row.cmd);
}

// Products bind before sums: in MixedChain 3*4*5 is 60, plus 2 is 62, less 1 is 61. A recalled
// number takes part like a typed one, so with 4 in memory 2+r*3 is 2+4*3, or 14. The sign key
// pressed right after an operator does not carry over to the operand typed next, hence 2+n3 gives
// 5. ExponentForm cubes 99999999, about 1e24 * (1 - 3e-8), which no longer fits plain notation.
INSTANTIATE_TEST_SUITE_P(Table, CalculatorKeys,
    testing::Values(KeyRow { "ProductBeforeSum", "2+3*4=", "14", "" }, KeyRow { "SumAfterProduct", "2*3+4=", "10", "" },
        KeyRow { "DifferencesLeftToRight", "10-4-3=", "3", "" }, KeyRow { "QuotientsLeftToRight", "8/2/2=", "2", "" },
        KeyRow { "MixedChain", "2+3*4*5-1=", "61", "" }, KeyRow { "SecondOperatorReplacesFirst", "6+*2=", "12", "" },
        KeyRow { "FifteenDigits", "1/3=", "0.333333333333333", "" },
        KeyRow { "DigitAfterResultStartsNewNumber", "2+3=7", "7", "" },
        KeyRow { "DigitAfterEqualsWithNothingPendingExtends", "5=7", "57", "" },
        KeyRow { "DigitAfterMemoryAddExtends", "5p7", "57", "" }, KeyRow { "LeadingZeroStays", "07", "07", "" },
        KeyRow { "OnePointPerNumber", "1..5.", "1.5", "" }, KeyRow { "PointFirstShowsZeroPoint", ".5", "0.5", "" },
        KeyRow { "SignThenDigitStartsNewNumber", "12n3", "3", "" }, KeyRow { "SignOfTyped", "12.n", "-12", "" },
        KeyRow { "SignedOperandAfterOperator", "2+n3=", "5", "" }, KeyRow { "PendingSignShown", "2+", "2", "+" },
        KeyRow { "RecallAfterOperatorIsAnOperand", "4p C 2+r*3=", "14", "" },
        KeyRow { "ClearDropsPending", "2+3C4=", "4", "" },
        KeyRow { "ExponentForm", "99999999*99999999*99999999=", "9.9999997e+23", "" },
        KeyRow { "DivisionByZeroShowsError", "5/0=", "Error", "" },
        KeyRow { "ErrorDropsPendingOperators", "2+5/0=3=", "3", "" },
        KeyRow { "ZeroByZeroShowsError", "0/0=", "Error", "" }),
    [](const testing::TestParamInfo<KeyRow>& rowInfo) { return std::string(rowInfo.param.name); });

TEST_F(CalculatorFixture, MemoryOutlivesTheCalculatorAndClearEmptiesIt)
{
    {
        // The inner scopes destroy one calculator before the next is built, so what the second one
        // shows can only come from the shared memory.
        Calculator first;
        EXPECT_TRUE(first.m_memLabel->text().isEmpty());
        press(first, "5p");
        EXPECT_EQ(first.m_memLabel->text(), QStringLiteral("m"));
    }
    {
        Calculator second;
        EXPECT_EQ(second.m_memLabel->text(), QStringLiteral("m"));
        press(second, "r");
        EXPECT_EQ(second.m_displayLabel->text(), QStringLiteral("5"));
        // The recalled number is a finished one: the next digit starts anew.
        press(second, "2m");
        // The 5 stored by the first calculator less the 2 typed here. Had the 2 been appended to
        // the recalled 5, the result would be 5 - 52 = -47.
        EXPECT_NEAR(Calculator::memory, 3, 1e-12);
        press(second, "c");
        EXPECT_TRUE(second.m_memLabel->text().isEmpty());
        // MC leaves the display.
        EXPECT_EQ(second.m_displayLabel->text(), QStringLiteral("2"));
    }
    Calculator third;
    EXPECT_TRUE(third.m_memLabel->text().isEmpty());
    press(third, "7r");
    // Recalling an empty memory gives 0 and replaces the typed 7.
    EXPECT_EQ(third.m_displayLabel->text(), QStringLiteral("0"));
}

TEST_F(CalculatorFixture, TransferKeysFollowTheField)
{
    // Without a proxy there is no field to exchange values with: both transfer keys are hidden,
    // and clicks sent to them leave the display alone.
    Calculator none;
    EXPECT_TRUE(none.m_inputButton->isHidden());
    EXPECT_TRUE(none.m_outputButton->isHidden());
    press(none, "i o");
    EXPECT_EQ(none.m_displayLabel->text(), QStringLiteral("0"));

    FieldProxy readOnly;
    // A field that cannot be edited can still be read, so input stays enabled and only output is
    // disabled.
    readOnly.editable = false;
    Calculator shown(nullptr, &readOnly);
    EXPECT_TRUE(shown.m_inputButton->isEnabled());
    EXPECT_FALSE(shown.m_outputButton->isEnabled());
    EXPECT_EQ(shown.pos(), QPoint(30, 60));

    FieldProxy field;
    // Has more digits than the display's fifteen significant ones: four before the point and
    // eleven after it remain, the last one rounded up to 6.
    field.field = 1234.56789012345678;
    Calculator calc(nullptr, &field);
    calc.show();
    press(calc, "i");
    EXPECT_EQ(calc.m_displayLabel->text(), QStringLiteral("1234.56789012346"));
    press(calc, "o");
    ASSERT_EQ(field.written.size(), 1u);
    // The tolerance is wider than the rounding of the display, so this holds whether the shown or
    // the full value is written.
    EXPECT_NEAR(field.written[0], 1234.56789012346, 1e-9);
    EXPECT_TRUE(calc.isVisible());
    // A typed number after an input starts anew.
    press(calc, "2*3=o");
    ASSERT_EQ(field.written.size(), 2u);
    // The typed 2 replaced the value read by the input; the product is 6 and this output adds
    // exactly one more write.
    EXPECT_NEAR(field.written[1], 6, 1e-12);
}

TEST_F(CalculatorFixture, ADivisionByZeroNeverReachesTheField)
{
    // The proxy is visible and editable by default, so only the error state can hold the output
    // back.
    FieldProxy field;
    Calculator calc(nullptr, &field);
    calc.show();
    press(calc, "1/0=");
    EXPECT_TRUE(calc.showsError());
    // The error empties both stacks, so no pending operator can act on the number typed next.
    EXPECT_TRUE(calc.m_operators.isEmpty());
    EXPECT_TRUE(calc.m_operands.isEmpty());
    press(calc, "o");
    EXPECT_TRUE(field.written.empty());
    // An input of a value that is no number is refused the same way.
    field.field = std::numeric_limits<double>::infinity();
    press(calc, "i o");
    EXPECT_TRUE(calc.showsError());
    EXPECT_TRUE(field.written.empty());
    // A digit ends the error state and output works again. The single write shows that the two
    // refused outputs left nothing behind.
    press(calc, "4o");
    ASSERT_EQ(field.written.size(), 1u);
    EXPECT_NEAR(field.written[0], 4, 1e-12);
}

TEST_F(CalculatorFixture, CloseAccepts)
{
    Calculator calc;
    calc.show();
    // The close button reports Accepted, not Rejected, so a caller cannot take closing for a
    // cancel.
    QTest::mouseClick(calc.m_closeButton, Qt::LeftButton);
    EXPECT_EQ(calc.result(), QDialog::Accepted);
    EXPECT_FALSE(calc.isVisible());
}

} // namespace calculator_test
} // namespace
