/*
 * Checks how the command stack starts, suspends, resumes and cancels commands, and how it serves
 * the calculator as a view of the prompt's value field. Recorder commands and a recording prompt
 * sink write into one shared log, so the exact order of calls is what most stack tests compare. A
 * table row supplies a script to run on a fresh World, the log expected from it and an optional
 * look at the final state. The last tests use a real prompt panel and the current unit, which is
 * global and has to be set back to 0.
 */
#include <gtest/gtest.h>

#include <QtGui/QMouseEvent>

#include "StackSamples.h"
#include "base/text/Units.h"
#include "commands/PromptPanel.h"
#include "drawing/DrawingFrame.h"
#include "kit/Calculator.h"
#include "kit/LineEdit.h"

namespace {
namespace cmd_stack_test {

using namespace StackTest;

// The stack with its recording panel and view, and one command of every kind the table needs:
// two plain level-0 commands, a selection that couples the base command, a base command, view
// commands at levels 2 and 3, the default command, and two out of range levels.
struct World {
    World()
    {
        stack.setPromptPanel(&sink);
        stack.setDrawingView(&view);
        stack.setDefaultCommand(&def);
        // The cast holds because the tests start nothing but Recorders on this stack. These two
        // receivers are connected first, so the log already has its entry when a receiver added by
        // a script is called for the same signal.
        QObject::connect(&stack, &CmdStack::startingCommand, &stack,
            [this](Command* c) { log.push_back("starting " + static_cast<Recorder*>(c)->name()); });
        QObject::connect(&stack, &CmdStack::commandCancelled, &stack,
            [this](Command* c) { log.push_back("cancelled " + static_cast<Recorder*>(c)->name()); });
        a.setCursorShape(Qt::CrossCursor);
    }
    // Declared first because the sink and the commands keep writing to it: members are built in
    // this order and destroyed in reverse, so the log outlives its writers.
    Log log;
    RecordingSink sink { log };
    FieldDrawing::DrawingFrame view;
    // Comes before the commands since each of them is given its address, and is therefore
    // destroyed after them.
    CmdStack stack { nullptr, nullptr };
    Recorder a { &stack, log, "A", 0 };
    Recorder b { &stack, log, "B", 0 };
    Recorder sel { &stack, log, "Sel", 0, true };
    Recorder sel2 { &stack, log, "Sel2", 0, true };
    Recorder base { &stack, log, "Base", 0, true };
    Recorder zoom { &stack, log, "Zoom", 2 };
    Recorder plane { &stack, log, "Plane", 3 };
    Recorder high { &stack, log, "L7", 7 };
    Recorder low { &stack, log, "Lm1", -1 };
    Recorder def { &stack, log, "Default", 0 };
    // Running the base command with a selection feeding it.
    void selectForBase()
    {
        // The base command has to run first. Passing false to startCommand then keeps it, whereas
        // true would end it when a level 0 command starts.
        stack.startBaseCommand(&base);
        stack.startCommand(&sel, false);
    }
};

// The script may hold expectations of its own, for states that exist only halfway through. The
// check is optional and runs after the log was compared.
struct StackRow {
    const char* name;
    std::function<void(World&)> script;
    Log log;
    std::function<void(World&)> check = {};
};

// Found by GoogleTest through the namespace of StackRow, so a failing row is reported by its name
// instead of a dump of its bytes.
void PrintTo(const StackRow& row, std::ostream* os)
{
    *os << row.name;
}

class Stack : public ::testing::TestWithParam<StackRow> { };

TEST_P(Stack, RunsTheScriptAsLogged)
{
    World w;
    GetParam().script(w);
    // The log is compared before the check runs, because a check may start further commands and
    // add to the log.
    EXPECT_EQ(w.log, GetParam().log);
    if (GetParam().check)
        GetParam().check(w);
}

// What the log holds after selectForBase and the start of Zoom. The selection is suspended first
// and the base after it, and both prompt saves are filed under Sel. It is defined above the table
// because the rows copy it while the table is being initialised.
const Log kParkedSelection = { "Base.activate", "starting Sel", "Sel.activate", "save Sel", "Sel.suspend", "save Sel",
    "Base.suspend", "starting Zoom", "Zoom.activate" };

// Takes the first log by value and extends that copy, so the shared beginning stays unchanged for
// the other rows.
Log concat(Log first, const Log& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

const StackRow kStackRows[] = {
    { "Level3OverLevel0SuspendsItAndItsPromptComesBack",
        [](World& w) {
            w.stack.startCommand(&w.a, true);
            w.stack.startCommand(&w.plane, true);
            // Finishing is not cancelling: the log has neither Plane.deactivate nor a cancelled
            // entry, just the return of A.
            w.stack.commandFinished(&w.plane);
        },
        { "starting A", "A.activate", "save A", "A.suspend", "starting Plane", "Plane.activate", "restore A",
            "A.resume" },
        [](World& w) {
            EXPECT_EQ(w.stack.topCommand(), &w.a);
            EXPECT_TRUE(w.a.button.isChecked());
            EXPECT_FALSE(w.plane.button.isChecked());
            // The cross cursor belongs to A, so it must be back along with A's prompt.
            EXPECT_EQ(w.view.cursor().shape(), Qt::CrossCursor);
            EXPECT_TRUE(w.sink.visible);
            EXPECT_EQ(w.sink.enabledItems, kAllPromptItems);
        } },
    { "PressingTheRunningTopTurnsItAndTheBaseOff",
        [](World& w) {
            w.selectForBase();
            // Starting the command that is already on top turns it off. The base goes with it,
            // even though false is passed, and is deactivated before the selection.
            w.stack.startCommand(&w.sel, false);
        },
        { "Base.activate", "starting Sel", "Sel.activate", "Base.deactivate", "cancelled Base", "Sel.deactivate",
            "cancelled Sel", "hide" },
        [](World& w) {
            EXPECT_EQ(w.stack.topCommand(), nullptr);
            EXPECT_EQ(w.stack.baseCommand(), nullptr);
            EXPECT_FALSE(w.sel.button.isChecked());
            EXPECT_FALSE(w.base.button.isChecked());
            EXPECT_EQ(w.view.cursor().shape(), Qt::ArrowCursor);
        } },
    { "Level0OverLevel0CancelsItAndTheBaseSuspendingNothing",
        [](World& w) {
            w.selectForBase();
            // B has the same level as the running selection, so it replaces it and nothing is
            // suspended. The selection goes first and then the base, because true is passed.
            w.stack.startCommand(&w.b, true);
        },
        { "Base.activate", "starting Sel", "Sel.activate", "Sel.deactivate", "cancelled Sel", "Base.deactivate",
            "cancelled Base", "starting B", "B.activate" },
        [](World& w) { EXPECT_EQ(w.stack.baseCommand(), nullptr); } },
    { "Level0OverLevel0KeepsTheBaseWhenAskedTo",
        [](World& w) {
            w.selectForBase();
            // The same replacement with false: Sel is cancelled, Sel2 takes its place and the base
            // is neither suspended nor restarted.
            w.stack.startCommand(&w.sel2, false);
        },
        { "Base.activate", "starting Sel", "Sel.activate", "Sel.deactivate", "cancelled Sel", "starting Sel2",
            "Sel2.activate" },
        [](World& w) { EXPECT_EQ(w.stack.baseCommand(), &w.base); } },
    { "ViewCommandOverASelectionParksTheBaseAndBothComeBack",
        [](World& w) {
            w.selectForBase();
            w.stack.startCommand(&w.zoom, true);
            // Checked inside the script because the parked state is gone as soon as Zoom finishes.
            // While it lasts, the base has moved from baseCommand to suspendedBaseCommand.
            EXPECT_EQ(w.stack.baseCommand(), nullptr);
            EXPECT_EQ(w.stack.suspendedBaseCommand(), &w.base);
            w.stack.commandFinished(&w.zoom);
        },
        concat(kParkedSelection, { "restore Sel", "Sel.resume", "restore Sel", "Base.resume" }),
        [](World& w) {
            EXPECT_EQ(w.stack.baseCommand(), &w.base);
            EXPECT_EQ(w.stack.suspendedBaseCommand(), nullptr);
            EXPECT_TRUE(w.base.button.isChecked());
        } },
    { "TurningTheViewCommandOffAlsoBringsTheParkedBaseBack",
        [](World& w) {
            w.selectForBase();
            w.stack.startCommand(&w.zoom, true);
            // Returns false because the call ended a command instead of starting one. Unlike
            // commandFinished it logs a deactivation and a cancellation, but the selection and the
            // base come back in the same way.
            EXPECT_FALSE(w.stack.startCommand(&w.zoom, true));
        },
        concat(kParkedSelection,
            { "Zoom.deactivate", "cancelled Zoom", "restore Sel", "Sel.resume", "restore Sel", "Base.resume" }),
        [](World& w) { EXPECT_EQ(w.stack.baseCommand(), &w.base); } },
    { "ASuspendedLevel0CommandStartedAgainIsCancelledAndActivatedAfresh",
        [](World& w) {
            w.stack.startCommand(&w.a, true);
            w.stack.startCommand(&w.zoom, true);
            // Zoom above it is cancelled first. A is then cancelled straight from its suspended
            // state, with no restore or resume in between, and started like a new command, so the
            // call returns true.
            EXPECT_TRUE(w.stack.startCommand(&w.a, true));
        },
        { "starting A", "A.activate", "save A", "A.suspend", "starting Zoom", "Zoom.activate", "Zoom.deactivate",
            "cancelled Zoom", "A.deactivate", "cancelled A", "starting A", "A.activate" },
        [](World& w) { EXPECT_EQ(w.stack.levelCommand(2), nullptr); } },
    { "Level7CountsAs3",
        [](World& w) {
            w.stack.startCommand(&w.a, true);
            w.stack.startCommand(&w.high, true);
            // Levels above the highest are lowered to it, so L7 sits on level 3. Plane is on level
            // 3 as well and therefore replaces L7 instead of stacking on it, while A stays
            // suspended below.
            EXPECT_EQ(w.stack.levelCommand(3), &w.high);
            w.stack.startCommand(&w.plane, true);
        },
        { "starting A", "A.activate", "save A", "A.suspend", "starting L7", "L7.activate", "L7.deactivate",
            "cancelled L7", "starting Plane", "Plane.activate" } },
    { "LevelMinus1CountsAs0",
        [](World& w) {
            w.stack.startCommand(&w.a, true);
            w.stack.startCommand(&w.low, true);
            // A negative level is raised to 0, so Lm1 replaces A instead of suspending it.
            EXPECT_EQ(w.stack.levelCommand(0), &w.low);
        },
        { "starting A", "A.activate", "A.deactivate", "cancelled A", "starting Lm1", "Lm1.activate" } },
    { "CancelAllAlsoCancelsTheParkedBase",
        [](World& w) {
            w.selectForBase();
            w.stack.startCommand(&w.zoom, true);
            // Works from the top down: Zoom, the suspended selection, then the parked base. None
            // of them is resumed on the way, and the panel is hidden once at the end.
            w.stack.cancelAll();
        },
        concat(kParkedSelection,
            { "Zoom.deactivate", "cancelled Zoom", "Sel.deactivate", "cancelled Sel", "Base.deactivate",
                "cancelled Base", "hide" }),
        [](World& w) {
            EXPECT_EQ(w.stack.suspendedBaseCommand(), nullptr);
            // The next selection that is suspended and resumed runs without the old base command.
            w.stack.startCommand(&w.sel2, false);
            w.stack.startCommand(&w.zoom, true);
            w.stack.commandFinished(&w.zoom);
            EXPECT_EQ(w.stack.baseCommand(), nullptr);
        } },
    { "ASelectionReplacingTheParkedOneFeedsTheBaseAgain",
        [](World& w) {
            w.selectForBase();
            w.stack.startCommand(&w.zoom, true);
            // Sel is cancelled without being resumed, but the base is kept because of false. It
            // must be resumed before Sel2 is announced, so that the new selection finds it
            // running.
            w.stack.startCommand(&w.sel2, false);
        },
        concat(kParkedSelection,
            { "Zoom.deactivate", "cancelled Zoom", "Sel.deactivate", "cancelled Sel", "restore Sel", "Base.resume",
                "starting Sel2", "Sel2.activate" }),
        [](World& w) {
            EXPECT_EQ(w.stack.baseCommand(), &w.base);
            EXPECT_EQ(w.stack.suspendedBaseCommand(), nullptr);
        } },
    { "ACommandReplacingTheParkedSelectionEndsTheBase",
        [](World& w) {
            w.selectForBase();
            w.stack.startCommand(&w.zoom, true);
            // With true the parked base is cancelled directly after the selection and never
            // resumed, before B is announced.
            w.stack.startCommand(&w.b, true);
        },
        concat(kParkedSelection,
            { "Zoom.deactivate", "cancelled Zoom", "Sel.deactivate", "cancelled Sel", "Base.deactivate",
                "cancelled Base", "starting B", "B.activate" }),
        [](World& w) { EXPECT_EQ(w.stack.suspendedBaseCommand(), nullptr); } },
    { "FinishingACommandNotOnTheStackOnlyHidesThePanel",
        [](World& w) {
            // Visibility and cursor are set by hand to give the call something to reset. A is not
            // on the stack, so nothing is deactivated or restored; the panel is hidden and the
            // cursor becomes the arrow again.
            w.sink.visible = true;
            w.view.setCursor(Qt::CrossCursor);
            w.stack.commandFinished(&w.a);
        },
        { "hide" }, [](World& w) { EXPECT_EQ(w.view.cursor().shape(), Qt::ArrowCursor); } },
    { "APressWithNothingRunningStartsTheDefaultCommandWithIt",
        [](World& w) {
            QMouseEvent press(
                QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            // The first press activates the default command and is then passed on to it, so it is
            // not lost. The second finds the command running and goes straight to it. The default
            // command is activated without a starting entry.
            w.stack.mousePressEvent(&press);
            w.stack.mousePressEvent(&press);
        },
        { "Default.activate", "Default.press", "Default.press" },
        [](World& w) {
            EXPECT_EQ(w.stack.levelCommand(0), &w.def);
            EXPECT_TRUE(w.def.button.isChecked());
        } },
    { "StartingABaseCommandEndsTheTopCommand",
        [](World& w) {
            w.stack.startCommand(&w.a, true);
            // A is ended completely, including the hiding of the panel, before the base is
            // activated. Base commands are not announced through startingCommand, which is why no
            // starting entry appears.
            EXPECT_TRUE(w.stack.startBaseCommand(&w.base));
        },
        { "starting A", "A.activate", "A.deactivate", "cancelled A", "hide", "Base.activate" },
        [](World& w) { EXPECT_EQ(w.stack.baseCommand(), &w.base); } },
    { "StartingTheRunningBaseCommandAgainTurnsItOff",
        [](World& w) {
            w.selectForBase();
            // Has the same effect as pressing the running selection again: the result is false and
            // the base is deactivated before the selection.
            EXPECT_FALSE(w.stack.startBaseCommand(&w.base));
        },
        { "Base.activate", "starting Sel", "Sel.activate", "Base.deactivate", "cancelled Base", "Sel.deactivate",
            "cancelled Sel", "hide" },
        [](World& w) { EXPECT_EQ(w.stack.baseCommand(), nullptr); } },
    { "ABaseCommandStartedOverAParkedOneEndsIt",
        [](World& w) {
            w.selectForBase();
            w.stack.startCommand(&w.zoom, true);
            w.stack.startCommand(&w.plane, true);
            // B serves as the new base here. The stack is unwound from the top: Plane is
            // cancelled, Zoom is resumed for a moment and then cancelled, and after it the
            // suspended selection and the parked base go without being resumed. B must not end up
            // beside the old base.
            w.stack.startBaseCommand(&w.b);
        },
        concat(kParkedSelection,
            { "save Zoom", "Zoom.suspend", "starting Plane", "Plane.activate", "Plane.deactivate", "cancelled Plane",
                "restore Zoom", "Zoom.resume", "Zoom.deactivate", "cancelled Zoom", "Sel.deactivate", "cancelled Sel",
                "Base.deactivate", "cancelled Base", "B.activate" }),
        [](World& w) {
            EXPECT_EQ(w.stack.baseCommand(), &w.b);
            EXPECT_EQ(w.stack.suspendedBaseCommand(), nullptr);
        } },
    // Call-outs: commands and receivers that call back into the stack.
    { "ACommandFinishingItselfInActivateResumesTheOneBelow",
        [](World& w) {
            // The command is finished while startCommand is still inside its activation. The stack
            // has to notice this on return: A is on top again and Zoom's button must not be left
            // checked.
            w.zoom.onActivate = [&w] { w.stack.commandFinished(&w.zoom); };
            w.stack.startCommand(&w.a, true);
            w.stack.startCommand(&w.zoom, true);
        },
        { "starting A", "A.activate", "save A", "A.suspend", "starting Zoom", "Zoom.activate", "restore A",
            "A.resume" },
        [](World& w) {
            EXPECT_EQ(w.stack.topCommand(), &w.a);
            EXPECT_FALSE(w.zoom.button.isChecked());
        } },
    { "ADefaultCommandThatFinishesInActivateGetsNoPress",
        [](World& w) {
            // The default command is gone again when its activation returns, so the press that
            // started it must not be delivered; the log has no Default.press.
            w.def.onActivate = [&w] { w.stack.commandFinished(&w.def); };
            QMouseEvent press(
                QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            w.stack.mousePressEvent(&press);
        },
        { "Default.activate", "hide" }, [](World& w) { EXPECT_EQ(w.stack.topCommand(), nullptr); } },
    { "AReceiverOfACancellationMayStartAnotherCommand",
        [](World& w) {
            bool once = true;
            // The flag is captured by value because the connection outlives the script's local
            // variable, and the lambda is mutable so that it can change its own copy.
            QObject::connect(&w.stack, &CmdStack::commandCancelled, &w.stack, [&w, once](Command* c) mutable {
                if (c == &w.a && once) {
                    once = false;
                    w.stack.startCommand(&w.plane, true);
                }
            });
            w.stack.startCommand(&w.a, true);
            // Starting B cancels A, and the receiver starts Plane from within that cancellation.
            // The stack has to look again afterwards and end Plane too before it activates B, or a
            // command the start of B should have cleared would remain on level 3.
            w.stack.startCommand(&w.b, true);
        },
        { "starting A", "A.activate", "A.deactivate", "cancelled A", "starting Plane", "Plane.activate", "starting B",
            "Plane.deactivate", "cancelled Plane", "B.activate" },
        [](World& w) {
            EXPECT_EQ(w.stack.topCommand(), &w.b);
            EXPECT_EQ(w.stack.levelCommand(3), nullptr);
        } },
    { "AReceiverOfTheStartMayCancelEverything",
        [](World& w) {
            // The announcement comes after A was suspended but before Plane is on the stack. The
            // nested cancelAll therefore ends A alone, and Plane is still activated when the outer
            // call goes on.
            QObject::connect(&w.stack, &CmdStack::startingCommand, &w.stack, [&w](Command* c) {
                if (c == &w.plane)
                    w.stack.cancelAll();
            });
            w.stack.startCommand(&w.a, true);
            w.stack.startCommand(&w.plane, true);
        },
        { "starting A", "A.activate", "save A", "A.suspend", "starting Plane", "A.deactivate", "cancelled A", "hide",
            "Plane.activate" },
        [](World& w) {
            EXPECT_EQ(w.stack.levelCommand(0), nullptr);
            EXPECT_EQ(w.stack.levelCommand(3), &w.plane);
        } },
    { "AReceiverThatStartsTheStartingCommandItselfActivatesItOnce",
        [](World& w) {
            // Without this flag each announcement would start B again and so cause the next one,
            // without end. With it B is announced twice, and the outer start must see that the
            // nested one has already activated it.
            bool once = true;
            QObject::connect(&w.stack, &CmdStack::startingCommand, &w.stack, [&w, once](Command* c) mutable {
                if (c == &w.b && once) {
                    once = false;
                    w.stack.startCommand(&w.b, true);
                }
            });
            w.stack.startCommand(&w.b, true);
        },
        { "starting B", "starting B", "B.activate" }, [](World& w) { EXPECT_EQ(w.stack.topCommand(), &w.b); } },
};

INSTANTIATE_TEST_SUITE_P(
    Scripts, Stack, ::testing::ValuesIn(kStackRows), [](const auto& row) { return std::string(row.param.name); });

// A receiver that deletes the command it is told about: the stack must not touch it afterwards
// (the address sanitizer sees every touch of freed memory).
TEST(StackCallOuts, AReceiverMayDeleteTheCommandItIsToldWasCancelled)
{
    Log log;
    CmdStack stack(nullptr, nullptr);
    RecordingSink sink(log);
    stack.setPromptPanel(&sink);
    // These two are created on the heap because the receiver deletes them. Other lives on the
    // stack and must not be cancelled here, since the receiver would delete it as well.
    auto* stacked = new Recorder(&stack, log, "Stacked", 0);
    auto* base = new Recorder(&stack, log, "Base", 0, true);
    Recorder other(&stack, log, "Other", 0);
    QObject::connect(&stack, &CmdStack::commandCancelled, &stack, [&](Command* c) {
        // The name has to be read before the command is deleted. It is logged as a delete entry,
        // so the expected log shows when each command vanished.
        log.push_back("delete " + static_cast<Recorder*>(c)->name());
        delete c;
    });
    stack.startBaseCommand(base);
    // With false the base stays next to this command, so starting Other with true cancels both,
    // one after the other, and the stack has to carry on after each deletion.
    stack.startCommand(stacked, false);
    stack.startCommand(&other, true);
    EXPECT_EQ(log,
        (Log { "Base.activate", "Stacked.activate", "Stacked.deactivate", "delete Stacked", "Base.deactivate",
            "delete Base", "Other.activate" }));
    EXPECT_EQ(stack.baseCommand(), nullptr);
    EXPECT_EQ(stack.topCommand(), &other);
}

// ---------------------------------------------------------------- the calculator's view

struct UnitRow {
    const char* name;
    int unit;
    const char* text;
};

class CalculatorValue : public ::testing::TestWithParam<UnitRow> {
protected:
    // The unit index is global; left at another value it would change the decimals in tests that
    // run later.
    void TearDown() override { Tqn::setCurrentUnitIndex(0); }
};

TEST_P(CalculatorValue, WritesTheUnitsDecimalsAndShowsTheField)
{
    PromptPanel panel;
    panel.show();
    panel.setCmdMode(true, false);
    // Hidden on purpose, so that the visibility seen after setValue can only come from setValue
    // itself.
    panel.setItemVisible(PromptValue, false);
    CmdStack stack(nullptr, nullptr);
    stack.setPromptPanel(&panel);
    Tqn::setCurrentUnitIndex(GetParam().unit);
    stack.setValue(12.345);
    EXPECT_EQ(panel.form().valueEdit->text().toStdString(), GetParam().text);
    EXPECT_EQ(panel.form().valueEdit->m_inputKind, kInputUnsignedDecimal);
    EXPECT_TRUE(stack.isVisible()) << "the field was shown";
    // The value is read back from the text in the field, so it has the rounding of the unit: in
    // millimetres 12.345 returns as 12.3.
    EXPECT_NEAR(stack.value(), QString::fromLatin1(GetParam().text).toDouble(), 1e-12);
}

// The same number is written in each unit without conversion, just with a different number of
// decimals: one for millimetres, two for centimetres, three for inches and four for metres.
const UnitRow kUnitRows[] = {
    { "Millimetres", 0, "12.3" },
    { "Centimetres", 1, "12.35" },
    { "Inches", 3, "12.345" },
    { "Metres", 2, "12.3450" },
};

INSTANTIATE_TEST_SUITE_P(Units, CalculatorValue, ::testing::ValuesIn(kUnitRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Calculator, SeesTheFieldOnlyWhenShownAndEditsItOnlyWhenWritable)
{
    CmdStack stack(nullptr, nullptr);
    // Without a panel the view counts as hidden and not editable, and its value is 0.
    EXPECT_FALSE(stack.isVisible());
    EXPECT_FALSE(stack.isEditable());
    EXPECT_DOUBLE_EQ(stack.value(), 0.0);
    stack.setValue(3.0); // no panel: nothing to write to, nothing happens
    PromptPanel panel;
    panel.show();
    stack.setPromptPanel(&panel);
    // The first argument shows the value field, the second makes it read-only.
    panel.setCmdMode(true, true);
    panel.form().valueEdit->setText(QStringLiteral("12a"));
    EXPECT_TRUE(stack.isVisible());
    EXPECT_FALSE(stack.isEditable()) << "read-only";
    // Text that is not entirely a number reads as 0; the leading 12 is not taken.
    EXPECT_DOUBLE_EQ(stack.value(), 0.0) << "no number";
    panel.setCmdMode(true, false);
    EXPECT_TRUE(stack.isEditable());
    panel.setCmdMode(false, false);
    EXPECT_FALSE(stack.isVisible());
    // A hidden field is not editable, although its read-only flag is off.
    EXPECT_FALSE(stack.isEditable());
}

TEST(Calculator, TakesTheNumberFromThePromptAndGivesItsResultBackInTheUnitsForm)
{
    PromptPanel panel;
    panel.show();
    panel.setCmdMode(true, false);
    panel.setDoubleValue(2.5, 1, 0);
    CmdStack stack(nullptr, nullptr);
    stack.setPromptPanel(&panel);
    Tqn::setCurrentUnitIndex(1);
    // The stack is handed to the calculator as its view, so both buttons reach the panel through
    // the stack.
    Kit::Calculator calculator(nullptr, &stack);
    EXPECT_TRUE(calculator.m_inputButton->isEnabled());
    EXPECT_TRUE(calculator.m_outputButton->isEnabled());
    calculator.m_inputButton->click();
    EXPECT_DOUBLE_EQ(calculator.displayValue(), 2.5);
    calculator.setDisplay(7.125);
    calculator.m_outputButton->click();
    // 7.125 lies exactly between two results with two decimals and is written as 7.13.
    EXPECT_EQ(panel.form().valueEdit->text(), QStringLiteral("7.13")) << "two decimals in centimetres";
    // This test has no fixture to restore the unit, so it does so itself once the last text that
    // depends on it was checked.
    Tqn::setCurrentUnitIndex(0);

    panel.setCmdMode(true, true);
    // Reading and writing are separate rights: a read-only field can still hand its number to the
    // calculator, so just the output button is disabled.
    Kit::Calculator readOnly(nullptr, &stack);
    EXPECT_TRUE(readOnly.m_inputButton->isEnabled());
    EXPECT_FALSE(readOnly.m_outputButton->isEnabled()) << "a read-only field takes no result";
}

} // namespace cmd_stack_test
} // namespace
