/*
 * Tests the panel that shows a command's message, value fields, buttons and check boxes. The first
 * group saves the panel's state, changes the panel, restores it and compares. Table-driven groups
 * then check which signals user actions send, which bad arguments are refused with an exception,
 * and how setters write text and choose the kind of input. The last tests read values back and
 * check the one-field mode and the colours. The items are bit flags, so a set of visible items is
 * one integer mask.
 */
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <array>
#include <functional>

#include "base/Exceptions.h"
#include "commands/PromptPanel.h"
#include "commands/PromptState.h"
#include "kit/LineEdit.h"

namespace {
namespace prompt_panel_test {

using namespace FieldCommands;

// Fills every one of the twenty saved fields with a value of its own.
void fillPanel(PromptPanel& panel, int32_t mask, bool shown)
{
    // The texts all differ, so a restore that mixed up two fields would show.
    PromptPanelForm& f = panel.form();
    panel.setText(PromptMessage, QStringLiteral("Select the centre"));
    panel.setText(PromptValueLabel, QStringLiteral("Radius:"));
    panel.setText(PromptValue2Label, QStringLiteral("Angle:"));
    panel.setText(PromptCheckBox, QStringLiteral("Keep"));
    panel.setText(PromptCheckBox2, QStringLiteral("Mirror"));
    panel.setText(PromptValue, QStringLiteral("12.5"));
    panel.setText(PromptUnits, QStringLiteral("mm"));
    panel.setText(PromptValue2, QStringLiteral("45"));
    panel.setText(PromptUnits2, QStringLiteral("deg"));
    // The two check boxes, like the two read-only flags and input kinds below, get different
    // values so that a swap of first and second is noticed.
    f.checkBox->setChecked(true);
    f.checkBox2->setChecked(false);
    f.valueEdit->setReadOnly(true);
    f.valueEdit2->setReadOnly(false);
    f.valueEdit->m_inputKind = kInputSignedDecimal;
    f.valueEdit2->m_inputKind = kInputUnsignedInteger;
    panel.setButtonColor(QColor(200, 10, 10));
    // The row of fields is shown when the mask holds more than the message. A mask of 0 or of
    // PromptMessage alone hides it.
    f.cmdPanel->setVisible((mask & ~PromptMessage) != 0);
    panel.setItemsVisible(mask);
    panel.setVisible(shown);
}

// Something different in every field.
void scramble(PromptPanel& panel, int32_t mask)
{
    PromptPanelForm& f = panel.form();
    // Walks the flags one bit at a time; bit 3, for example, is item 8 and gets the text "other
    // 8".
    for (int32_t bit = 0; bit < kPromptItemCount; ++bit) {
        const int32_t item = 1 << bit;
        panel.setText(item, QStringLiteral("other %1").arg(item));
    }
    f.checkBox->setChecked(!f.checkBox->isChecked());
    f.checkBox2->setChecked(!f.checkBox2->isChecked());
    f.valueEdit->setReadOnly(!f.valueEdit->isReadOnly());
    f.valueEdit2->setReadOnly(!f.valueEdit2->isReadOnly());
    f.valueEdit->m_inputKind = kInputText;
    f.valueEdit2->m_inputKind = kInputText;
    panel.setButtonColor(Qt::green);
    // A palette is a copy, so the changed one has to be set back on the button. fillPanel leaves
    // this button at its default colour, which the restore must bring back.
    QPalette p = f.pushButton2->palette();
    p.setColor(QPalette::Button, Qt::blue);
    f.pushButton2->setPalette(p);
    // isHidden() is read before the call, so this turns a shown panel hidden and a hidden one
    // shown.
    f.cmdPanel->setVisible(f.cmdPanel->isHidden());
    // The complement is cut to the known flags: a mask of 0 shows all items, the full mask none.
    panel.setItemsVisible(~mask & kAllPromptItems);
    panel.setVisible(panel.isHidden());
}

struct RestoreRow {
    const char* name;
    // The items to show, as a sum of flags.
    int32_t mask;
    bool shown;
};

class Restore : public ::testing::TestWithParam<RestoreRow> { };

TEST_P(Restore, GivesBackEveryFieldAfterArbitraryChanges)
{
    PromptPanel panel;
    fillPanel(panel, GetParam().mask, GetParam().shown);
    PromptState saved;
    panel.saveState(saved);
    EXPECT_EQ(saved.visibleItems, GetParam().mask);
    EXPECT_EQ(saved.panelVisible, GetParam().shown);
    EXPECT_EQ(saved.valueInputKind, kInputSignedDecimal);
    EXPECT_EQ(saved.value2InputKind, kInputUnsignedInteger);
    EXPECT_TRUE(saved.valueReadOnly);
    EXPECT_FALSE(saved.value2ReadOnly);
    EXPECT_EQ(saved.buttonColor, QColor(200, 10, 10));
    // fillPanel colours the first button only, so the second must be saved with the default.
    EXPECT_EQ(saved.button2Color, PromptPanel::defaultButtonColor());

    scramble(panel, GetParam().mask);
    PromptState changed;
    panel.saveState(changed);
    // Proves that the scrambling took effect. Otherwise the comparison after the restore would
    // pass even if restoreState did nothing.
    ASSERT_FALSE(changed == saved);

    panel.restoreState(saved);
    PromptState again;
    panel.saveState(again);
    // Compares what the panel now reports with what was saved at first.
    EXPECT_TRUE(again == saved);
    const PromptPanelForm& f = panel.form();
    // Looks at the widgets themselves as well, since two equal saved states would not reveal a
    // field that saveState reads wrongly.
    EXPECT_EQ(f.promptLabel->text(), QStringLiteral("Select the centre"));
    EXPECT_EQ(f.unitsLabel2->text(), QStringLiteral("deg"));
    EXPECT_EQ(f.pushButton->palette().color(QPalette::Button), QColor(200, 10, 10));
    EXPECT_EQ(f.pushButton2->palette().color(QPalette::Button), PromptPanel::defaultButtonColor());
    // isHidden() tells the widget's own flag. isVisible() would also be false for an item whose
    // parent is hidden, and one row hides the whole panel.
    EXPECT_EQ(panel.isHidden(), !GetParam().shown);
    for (int32_t bit = 0; bit < kPromptItemCount; ++bit) {
        const int32_t item = 1 << bit;
        EXPECT_EQ(!panel.itemToWidget(item)->isHidden(), (GetParam().mask & item) != 0) << "item " << item;
    }
}

const RestoreRow kRestoreRows[] = {
    { "ShownWithEveryItem", kAllPromptItems, true },
    { "ShownWithTheOneFieldRow", PromptMessage | PromptValue | PromptValueLabel | PromptUnits, true },
    { "HiddenWithButtonsAndChecks", PromptButton | PromptButton2 | PromptCheckBox | PromptCheckBox2, false },
    { "ShownWithNoItemAtAll", 0, true },
};

INSTANTIATE_TEST_SUITE_P(
    States, Restore, ::testing::ValuesIn(kRestoreRows), [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- signals

struct SignalRow {
    const char* name;
    // What the user does to the panel, as one call made after the spies are connected.
    std::function<void(PromptPanel&)> act;
    // Counts of editingFinished, editing2Finished, buttonClicked, button2Clicked, checkBoxClicked,
    // checkBox2Clicked.
    std::array<int, 6> counts;
};

class Signals : public ::testing::TestWithParam<SignalRow> { };

TEST_P(Signals, FollowWhatTheTemplaterDid)
{
    PromptPanel panel;
    // Shows the items, their inner panel and the panel itself before the rows type and click in
    // them.
    panel.setItemsVisible(kAllPromptItems);
    panel.form().cmdPanel->show();
    panel.show();
    // The spies count from here on, so signals sent during the set-up do not enter the counts.
    QSignalSpy e1(&panel, &PromptPanel::editingFinished);
    QSignalSpy e2(&panel, &PromptPanel::editing2Finished);
    QSignalSpy b1(&panel, &PromptPanel::buttonClicked);
    QSignalSpy b2(&panel, &PromptPanel::button2Clicked);
    QSignalSpy c1(&panel, &PromptPanel::checkBoxClicked);
    QSignalSpy c2(&panel, &PromptPanel::checkBox2Clicked);
    GetParam().act(panel);
    const std::array<int, 6> counts
        = { int(e1.count()), int(e2.count()), int(b1.count()), int(b2.count()), int(c1.count()), int(c2.count()) };
    // Comparing all six counts at once also fails a row whose action sends a signal it should not.
    EXPECT_EQ(counts, GetParam().counts);
    // The box starts clear in a new panel, so one click must report true.
    if (c1.count() == 1) {
        EXPECT_TRUE(c1.at(0).at(0).toBool()) << "the new checked state";
    }
}

void confirm(Kit::LineEdit* edit)
{
    // Types a digit and ends the editing with Return, which makes a line edit report that editing
    // has finished.
    QTest::keyClicks(edit, QStringLiteral("7"));
    QTest::keyClick(edit, Qt::Key_Return);
}

const SignalRow kSignalRows[] = {
    { "ConfirmingTheFirstValue", [](PromptPanel& p) { confirm(p.form().valueEdit); }, { 1, 0, 0, 0, 0, 0 } },
    { "ConfirmingTheSecondValue", [](PromptPanel& p) { confirm(p.form().valueEdit2); }, { 0, 1, 0, 0, 0, 0 } },
    { "EscapeSilencesTheNextEndOfEditingOnly",
        [](PromptPanel& p) {
            // Sends the signal directly instead of pressing a key. Of the two confirmations after
            // it the first is swallowed and the second counts, so the total is 1.
            emit p.form().valueEdit->escapeEntered();
            confirm(p.form().valueEdit);
            confirm(p.form().valueEdit);
        },
        { 1, 0, 0, 0, 0, 0 } },
    { "EscapeOnTheSecondFieldLeavesTheFirstAlone",
        [](PromptPanel& p) {
            // The silence belongs to the field that sent it: confirming the first field counts,
            // confirming the second is swallowed.
            emit p.form().valueEdit2->escapeEntered();
            confirm(p.form().valueEdit);
            confirm(p.form().valueEdit2);
        },
        { 1, 0, 0, 0, 0, 0 } },
    { "ClickingTheFirstButton", [](PromptPanel& p) { p.form().pushButton->click(); }, { 0, 0, 1, 0, 0, 0 } },
    { "ClickingTheSecondButton", [](PromptPanel& p) { p.form().pushButton2->click(); }, { 0, 0, 0, 1, 0, 0 } },
    { "ClickingTheFirstCheckBox", [](PromptPanel& p) { p.form().checkBox->click(); }, { 0, 0, 0, 0, 1, 0 } },
    { "ClickingTheSecondCheckBox", [](PromptPanel& p) { p.form().checkBox2->click(); }, { 0, 0, 0, 0, 0, 1 } },
};

INSTANTIATE_TEST_SUITE_P(
    Events, Signals, ::testing::ValuesIn(kSignalRows), [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- refused calls

struct BadCallRow {
    const char* name;
    std::function<void(PromptPanel&)> call;
    // Text that must occur in the exception. It may name an inner operation: ShowingFlag3 calls
    // setItemVisible but expects itemToWidget.
    const char* message;
};

class BadCalls : public ::testing::TestWithParam<BadCallRow> { };

TEST_P(BadCalls, ThrowNamingTheOperationAndChangeNothing)
{
    PromptPanel panel;
    // Gives the fields values of their own, so that a partial change by a refused call would be
    // seen.
    fillPanel(panel, PromptMessage | PromptValue, true);
    PromptState before;
    panel.saveState(before);
    try {
        GetParam().call(panel);
        // Reached only if the call returned normally; without it such a row would pass unnoticed.
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IllegalArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // The refusal has to come before any change, so the state must equal the one saved before the
    // call.
    PromptState after;
    panel.saveState(after);
    EXPECT_TRUE(after == before);
}

// An item argument must be exactly one known flag: 3 is the flags 1 and 2 together, 0 is none, and
// 2048 is a single bit that names no item. An index must be 0 or 1, the two value fields.
const BadCallRow kBadCallRows[] = {
    { "TextOfFlag2048", [](PromptPanel& p) { p.setText(2048, QStringLiteral("x")); }, "PromptPanel::setText" },
    { "TextOfTwoFlagsAtOnce", [](PromptPanel& p) { p.setText(PromptButton | PromptCheckBox, QStringLiteral("x")); },
        "PromptPanel::setText" },
    { "WidgetOfFlag0", [](PromptPanel& p) { (void)p.itemToWidget(0); }, "PromptPanel::itemToWidget" },
    { "ShowingFlag3", [](PromptPanel& p) { p.setItemVisible(3, false); }, "PromptPanel::itemToWidget" },
    { "EditOfIndex2", [](PromptPanel& p) { (void)p.getCmdEdit(2); }, "PromptPanel::getCmdEdit" },
    { "EditItemOfIndexMinus1", [](PromptPanel&) { (void)PromptPanel::cmdEditItem(-1); }, "PromptPanel::getCmdEdit" },
    { "ValueIntoIndex2", [](PromptPanel& p) { p.setDoubleValue(1.0, 1, 2); }, "PromptPanel::getCmdEdit" },
    { "ValueOfIndex5", [](PromptPanel& p) { (void)p.doubleValue(5); }, "PromptPanel::getCmdEdit" },
};

INSTANTIATE_TEST_SUITE_P(
    Calls, BadCalls, ::testing::ValuesIn(kBadCallRows), [](const auto& row) { return std::string(row.param.name); });

// ---------------------------------------------------------------- values

struct ValueRow {
    const char* name;
    std::function<void(PromptPanel&)> set;
    const char* text;
    // The kind of input the setter must leave on the field, which decides what may be typed next.
    int32_t kind;
};

class Values : public ::testing::TestWithParam<ValueRow> { };

TEST_P(Values, AreWrittenWithTheirKeypad)
{
    PromptPanel panel;
    panel.show();
    panel.form().cmdPanel->show();
    // Hidden on purpose, so the last check proves that the setter shows the field again.
    panel.form().valueEdit->hide();
    GetParam().set(panel);
    EXPECT_EQ(panel.form().valueEdit->text().toStdString(), GetParam().text);
    EXPECT_EQ(panel.form().valueEdit->m_inputKind, GetParam().kind);
    EXPECT_FALSE(panel.form().valueEdit->isHidden());
}

// The second argument of setDoubleValue is the number of decimals, and 20 with 1 gives "20.0".
// With -1 the text has up to six significant digits, so 20 stays "20" and 0.000012345 becomes
// "1.2345e-05".
const ValueRow kValueRows[] = {
    { "TwentyWithOneDecimal", [](PromptPanel& p) { p.setDoubleValue(20, 1, 0); }, "20.0", kInputUnsignedDecimal },
    { "TwentyInSixDigits", [](PromptPanel& p) { p.setDoubleValue(20, -1, 0); }, "20", kInputUnsignedDecimal },
    { "TinyInSixDigits", [](PromptPanel& p) { p.setDoubleValue(0.000012345, -1, 0); }, "1.2345e-05",
        kInputUnsignedDecimal },
    { "SignedTwoDecimals", [](PromptPanel& p) { p.setTwoDecimalValue(-1.5); }, "-1.50", kInputSignedDecimal },
    { "Integer", [](PromptPanel& p) { p.setIntValue(42); }, "42", kInputUnsignedInteger },
    { "TextInput",
        [](PromptPanel& p) {
            // Leaves a text in the field first, so the empty result shows that switching to text
            // input clears it.
            p.setText(PromptValue, QStringLiteral("old"));
            p.setTextInput();
        },
        "", kInputText },
};

INSTANTIATE_TEST_SUITE_P(
    Setters, Values, ::testing::ValuesIn(kValueRows), [](const auto& row) { return std::string(row.param.name); });

TEST(PromptPanelValues, TextThatIsNoNumberReadsAsZero)
{
    PromptPanel panel;
    // The whole text must be a number: the leading 12 is not taken, and both readers give zero.
    panel.setText(PromptValue, QStringLiteral("12a"));
    EXPECT_EQ(panel.intValue(), 0);
    EXPECT_DOUBLE_EQ(panel.doubleValue(0), 0.0);
    panel.setText(PromptValue2, QStringLiteral("2.5"));
    // Index 1 reads the second field, untouched by the bad text still standing in the first.
    EXPECT_DOUBLE_EQ(panel.doubleValue(1), 2.5);
    panel.setText(PromptValue, QStringLiteral("17"));
    EXPECT_EQ(panel.intValue(), 17);
}

TEST(PromptPanelModes, TheOneFieldRowHidesEverythingElse)
{
    PromptPanel panel;
    // Starts with all items shown, so the mode has to hide the others itself.
    panel.setItemsVisible(kAllPromptItems);
    panel.setCmdMode(true, true);
    const PromptPanelForm& f = panel.form();
    EXPECT_FALSE(f.cmdPanel->isHidden());
    EXPECT_TRUE(f.valueEdit->isReadOnly());
    // Without a focus policy the read-only field can be entered neither by a tap nor by the Tab
    // key.
    EXPECT_EQ(f.valueEdit->focusPolicy(), Qt::NoFocus);
    PromptState s;
    panel.saveState(s);
    EXPECT_EQ(s.visibleItems, PromptMessage | PromptValue | PromptValueLabel | PromptUnits);
    // Switching back must undo the read-only flag and the focus policy too, or the next command
    // would find a field that cannot be edited.
    panel.setCmdMode(false, false);
    EXPECT_TRUE(f.cmdPanel->isHidden());
    EXPECT_FALSE(f.valueEdit->isReadOnly());
    EXPECT_EQ(f.valueEdit->focusPolicy(), Qt::StrongFocus);
    panel.saveState(s);
    // With the row gone, the message is the one item left.
    EXPECT_EQ(s.visibleItems, PromptMessage);
}

TEST(PromptPanelLook, ShowingPaintsTheBackgroundAndTheButtonStartsGrey)
{
    PromptPanel panel;
    EXPECT_TRUE(panel.form().pushButton->isHidden()) << "hidden after construction";
    EXPECT_TRUE(panel.form().valueEdit2->isHidden());
    EXPECT_EQ(panel.form().pushButton->palette().color(QPalette::Button), QColor(230, 230, 230));
    panel.show();
    // Qt picks the colour group by the state of the window, so the background must be set in all
    // three or it would change when the window loses focus.
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        EXPECT_EQ(panel.palette().color(g, QPalette::Window), QColor(229, 230, 230));
    // Coloured red first, so that the reset has something to undo.
    panel.setButtonColor(Qt::red);
    panel.resetButtonColor();
    EXPECT_EQ(panel.form().pushButton->palette().color(QPalette::Button), QColor(230, 230, 230));
}

} // namespace prompt_panel_test
} // namespace
