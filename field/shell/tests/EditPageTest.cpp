// The edit page and the tools it starts, without a device host: the undo and redo records with
// the bytes they give back, continue and close with the save question, the raw-data question of
// the checks, the selection modes and the reactions to a command's start and cancellation.

#include "shell/Tracelon8_3D.h"

#include "commands/CmdStack.h"
#include "commands/Command.h"
#include "commands/CommandCaptureSketch.h"
#include "commands/CommandSelect.h"
#include "core/PageId.h"
#include "core/ProcessState.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "kit/PopupMenu.h"
#include "settings/NewSketchDlg.h"

#include "base/Exceptions.h"
#include "base/text/Units.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrUndo.h"
#include "measurement/tests/EditSamples.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace edit_page_test {

using FieldCommands::CommandSelect;
using FieldShell::Tracelon8_3D;

// A drawing command that clears the selection when it starts, as most do.
class PlainCommand : public FieldCommands::Command {
public:
    using Command::Command;
    // Empty on purpose: the tests need a command that can be started, lie on the stack and be
    // cancelled, not one that does any work.
    void activate() override { }
    int32_t level() const override { return 0; }
};

// Counterpart of PlainCommand for the stack's base slot, which is filled by startBaseCommand() and
// emptied by cancelBaseCommand(). Picks are ignored, so that what the tests see comes from the
// window and the stack alone.
class PlainBaseCommand : public FieldCommands::BgCommand {
public:
    using BgCommand::BgCommand;
    void activate() override { }
    void processPick(const TqnSD::MsrAbstractPickResult*) override { }
};

// A square contour in one layer; with a measured point when asked; saved state.
std::unique_ptr<TqnSD::MsrDataModel> square(bool rawPoints)
{
    // The four lines close the contour (0,0), (10,0), (10,10), (0,10). The bottom edge passes
    // through (5,0), the place selectSomething() picks, so moving the square breaks the selection
    // tests.
    auto m = MsrTest::newFieldModel();
    TqnSD::MsrLayer& layer = MsrTest::addPlanLayer(*m);
    TqnSD::MsrPoly& poly = MsrTest::addDrawnPoly(*m, layer,
        MsrTest::elems(MsrTest::line(0, 0, 10, 0), MsrTest::line(10, 0, 10, 10), MsrTest::line(10, 10, 0, 10),
            MsrTest::line(0, 10, 0, 0)));
    if (rawPoints)
        poly.append(Ulv::Vec3(1, 2, 0), -1);
    // Project and name end up in the path of the saved file: the close test looks for
    // Kitchen/Top.tqn8 below projects/new.
    m->setProject(u"Kitchen");
    m->setName(u"Top");
    // Comes after the set-up edits. Without a settled model the close test's "saved measurement"
    // row would meet a save question, and the undo tests would not start from an empty history.
    MsrTest::settle(*m);
    return m;
}

// One recorded edit: a layer added.
void addLayerStep(TqnSD::MsrDataModel& m)
{
    // The present layer count is passed before the step runs, so it is the index the added layer
    // will get. The step reports success by returning true. A failing assertion leaves this helper
    // but not the calling test.
    ASSERT_TRUE(m.undoStack().runStep(m, m.layers().count(), TqnSD::MsrUndo::LayersAdded, [&] {
        m.layers().addLayer(u"Added");
        return true;
    }));
}

// Runs a real window with its message boxes diverted: a box is noted in boxes and answered from
// answers. A test usually calls open(), starts commands through the stack or a button, then
// compares the top command, the selection, the page or the stored bytes. The tests with row tables
// reuse one window, so they reset whatever a row leaves behind.
class EditPage : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Projects and settings go below the temporary folder. The paths are worked out when asked
        // for, through this fixture, so TearDown resets the process state before the fixture is
        // gone.
        FieldCore::setDeviceBaseFolders({ [this] { return m_dir.filePath(QStringLiteral("projects")); },
            [this] { return m_dir.filePath(QStringLiteral("settings")); } });
        // Stands in for running the box, so no test waits for a user. It writes title, text and
        // buttons as one line, for example "No Raw Data | ... | Ignore,Cancel". isHidden() is
        // asked because it also tells buttons apart when the box itself is not on screen.
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            QStringList buttons;
            for (QPushButton* b : { box.button0, box.button1, box.button2, box.button3 })
                if (b && !b->isHidden())
                    buttons << b->text();
            boxes << box.windowTitle() + QStringLiteral(" | ") + box.textLabel->text() + QStringLiteral(" | ")
                    + buttons.join(QLatin1Char(','));
            // With no answer queued the box gets Ok, so an unexpected question cannot hang the
            // test; it still shows up in boxes.
            if (answers.empty())
                return int(Kit::MsgBox::Ok);
            // Answers are used up in the order they were queued, one per box.
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
        // The stored mode outlives a test through QSettings, so it is dropped here before the
        // window exists and again in TearDown.
        QSettings().remove(QStringLiteral("LastSelectMode"));
        window = std::make_unique<Tracelon8_3D>(nullptr, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, while the message box hook and the folders are still in place for
        // anything it does on closing. After that the hook is removed, as it points into this
        // fixture.
        window.reset();
        Kit::MsgBox::setExecHook({});
        FieldCore::resetProcessState();
        QSettings().remove(QStringLiteral("LastSelectMode"));
        // The current unit is shared by the whole process; the next test expects it at index 0.
        Tqn::setCurrentUnitIndex(0);
    }

    // Hands the model over to the window. Calling it again replaces the measurement, which gives a
    // table row a fresh model with no undo records.
    void open(std::unique_ptr<TqnSD::MsrDataModel> model)
    {
        window->setMeasurement(std::move(model));
        // The edit page shown again leaves the drawing as it was: attached here.
        window->form().drawingFrame->setModel(window->measurement());
        window->showPage(FieldCore::kEditPage, true);
    }
    // Finds a button by its object name. An unknown name gives null, and the callers use the
    // result without checking it.
    QAbstractButton* button(const char* name) const
    {
        return window->findChild<QAbstractButton*>(QLatin1StringView(name));
    }
    QAbstractButton* selectEntry(const char* name) const
    {
        return window->popupMenu("SelectPopupMenu")->findChild<QAbstractButton*>(QLatin1StringView(name));
    }
    // Needs the window, so it must not be called after TearDown has reset it.
    FieldCommands::CmdStack& stack() const { return *window->commandStack(); }
    // The whole model in its stored form; equal bytes mean that an edit was taken back completely,
    // not just the layer count.
    QByteArray bytes() const { return MsrTest::bytesOf(*window->measurement()); }
    // Something picked in the drawing.
    void selectSomething()
    {
        // Hits the middle of the square's bottom edge, so square() must be open. Picking toggles:
        // a second call with the same element already selected would remove it and fail the count
        // of 1, which is why callers clear the selection before repeating this.
        TqnSD::MsrPickContResult pick = MsrTest::pickAt(*window->measurement(), 5, 0);
        ASSERT_NE(pick.element(), nullptr);
        window->form().drawingFrame->selection()->addOrRemove(pick);
        ASSERT_EQ(window->form().drawingFrame->selection()->contCount(), 1);
    }

    // Declared before the window, so the folder is removed after the window even if TearDown did
    // not run.
    QTemporaryDir m_dir;
    std::unique_ptr<Tracelon8_3D> window;
    // One line per message box since the last clear(), in the order shown.
    QStringList boxes;
    // An answer that no box asked for stays queued for the next one, so the tables assign the
    // whole queue anew for a row.
    std::deque<int> answers;
};

TEST_F(EditPage, UndoAndRedoButtonsFollowTheRecordsOfTheMeasurement)
{
    struct Row {
        const char* name;
        bool rawPoints;
        int edits;
        int undos;
        bool undo;
        bool redo;
    };
    // Two edits with one undo leave the history in the middle, so both directions are open; with
    // two undos it is back at the start and only redo remains. A measured point alone is no undo
    // record.
    const Row rows[] = {
        { "without raw points", false, 0, 0, false, false },
        { "with raw points", true, 0, 0, false, false },
        { "edited contours", false, 2, 0, true, false },
        { "edited and undone once", false, 2, 1, true, true },
        { "edited and undone to the start", true, 2, 2, false, true },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        open(square(row.rawPoints));
        for (int i = 0; i < row.edits; ++i)
            addLayerStep(*window->measurement());
        // The layers were added to the model directly, past the window. Without this refresh the
        // undo button could still be disabled, and click() on a disabled button does nothing.
        window->updateEditButtons();
        for (int i = 0; i < row.undos; ++i)
            button("editUndoButton")->click();
        // The edit page and the measuring page have a pair of buttons each, and both pairs must
        // show the same state.
        EXPECT_EQ(button("editUndoButton")->isEnabled(), row.undo);
        EXPECT_EQ(button("msrTubeUndoButton")->isEnabled(), row.undo);
        EXPECT_EQ(button("editRedoButton")->isEnabled(), row.redo);
        EXPECT_EQ(button("msrTubeRedoButton")->isEnabled(), row.redo);
        // Save, continue and close are there while the program keeps its own measurements.
        EXPECT_TRUE(button("editContinueButton")->isEnabled());
        EXPECT_TRUE(button("editCloseButton")->isEnabled());
    }
}

TEST_F(EditPage, AHandedOverMeasurementLeavesContinueAndCloseToTheWorkshop)
{
    window->loadExternalSettings(0, 0, true, 0, 10, 1, 2, false, {}, {}, QString(), {});
    open(square(true));
    EXPECT_FALSE(button("editContinueButton")->isEnabled());
    EXPECT_FALSE(button("editCloseButton")->isEnabled());
    EXPECT_FALSE(button("editCaptureSketchButton")->isEnabled());
    // Closing anyway (the window's own close) offers no Cancel.
    window->measurement()->setChanged(true);
    answers = { Kit::MsgBox::No };
    // Called as a slot because the button is disabled here and a click would not reach it.
    EXPECT_TRUE(window->on_editCloseButton_clicked());
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].endsWith(QStringLiteral(" | Yes,No"))) << boxes[0].toStdString();
    EXPECT_EQ(window->measurement(), nullptr);
}

TEST_F(EditPage, UndoAndRedoGiveTheStoredBytesOfBeforeAndAfterAndCancelTheRunningCommand)
{
    open(square(false));
    const QByteArray before = bytes();
    addLayerStep(*window->measurement());
    const QByteArray after = bytes();
    // Guards the comparisons below: if the edit left the bytes alone, undo and redo would prove
    // nothing.
    ASSERT_NE(before, after);
    window->updateEditButtons();
    selectSomething();

    // Gives the undo a running command to cancel and, with the pick above, a selection to clear.
    stack().startCommand(window->command("CommandSelect", CommandSelect::ContourMode), false);
    ASSERT_NE(stack().topCommand(), nullptr);
    button("editUndoButton")->click();
    EXPECT_EQ(stack().topCommand(), nullptr);
    EXPECT_EQ(bytes(), before);
    EXPECT_EQ(window->form().drawingFrame->selection()->contCount(), 0);
    EXPECT_FALSE(button("editUndoButton")->isEnabled());
    EXPECT_TRUE(button("editRedoButton")->isEnabled());
    // The measuring page's pair does the same.
    button("msrTubeRedoButton")->click();
    EXPECT_EQ(bytes(), after);
    // The layer of the square and the one that redo brought back.
    EXPECT_EQ(window->measurement()->layers().count(), 2);
    EXPECT_TRUE(button("editUndoButton")->isEnabled());
    EXPECT_FALSE(button("editRedoButton")->isEnabled());
}

TEST_F(EditPage, UndoAtPositionZeroAndRedoAtFiftyChangeNothingButStillCancel)
{
    struct Row {
        const char* name;
        int edits;
        bool undo;
    };
    // Capacity edits fill the history to its limit with nothing undone, so there is no later
    // record to redo. The last row reaches the same end with three records.
    for (const Row& row : { Row { "undo at 0", 0, true }, Row { "redo at 50", TqnSD::MsrUndoStack::Capacity, false },
             Row { "redo without a record", 3, false } }) {
        SCOPED_TRACE(row.name);
        open(square(false));
        for (int i = 0; i < row.edits; ++i)
            addLayerStep(*window->measurement());
        // At the limit this also shows that the records up to Capacity are kept.
        ASSERT_EQ(window->measurement()->undoStack().count(), row.edits);
        selectSomething();
        const QByteArray before = bytes();
        stack().startCommand(window->command("CommandSelect", CommandSelect::LayerMode), false);
        // Called directly: with nothing to undo or redo the buttons are meant to be disabled, and
        // a click would never reach the code under test.
        if (row.undo)
            window->on_editUndoButton_clicked();
        else
            window->on_editRedoButton_clicked();
        EXPECT_EQ(stack().topCommand(), nullptr);
        EXPECT_EQ(bytes(), before);
        EXPECT_EQ(window->measurement()->undoStack().count(), row.edits);
        // Nothing was applied, so the selection stays as it was.
        EXPECT_EQ(window->form().drawingFrame->selection()->contCount(), 1);
    }
}

TEST_F(EditPage, ContinueGoesBackInTheHistoryOrOnAsTheOpenedMeasurement)
{
    open(square(false));
    // Opening goes through showPage(), so the history is emptied to reach the case with no page to
    // return to.
    window->clearPageHistory();
    // With nothing to go back to, the measurement goes on being measured; without the arm of a
    // device host that start is refused and the page stays.
    window->on_editContinueButton_clicked();
    EXPECT_EQ(window->currentPage(), FieldCore::kEditPage);
    EXPECT_EQ(window->measuringController(), nullptr);

    window->showPage(FieldCore::kEditPage, true);
    // Leaves the report page pushed next as the single entry, so its removal empties the history.
    window->clearPageHistory();
    window->pushPage(FieldCore::kReportInfoPage);
    button("editContinueButton")->click();
    EXPECT_EQ(window->currentPage(), FieldCore::kReportInfoPage);
    EXPECT_TRUE(window->pageHistory().empty());
}

TEST_F(EditPage, CloseAsksAboutUnsavedChangesAndCancelKeepsEverything)
{
    struct Row {
        const char* name;
        bool changed;
        int answer;
        bool closes;
        bool saved;
    };
    const Row rows[] = {
        { "saved measurement", false, 0, true, false },
        { "Yes", true, Kit::MsgBox::Yes, true, true },
        { "No", true, Kit::MsgBox::No, true, false },
        { "Cancel", true, Kit::MsgBox::Cancel, false, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        // Removes the file saved by the "Yes" row; otherwise "No" and "Cancel" would find it and
        // seem to have saved.
        QDir(m_dir.filePath(QStringLiteral("projects"))).removeRecursively();
        open(square(false));
        window->pushPage(FieldCore::kStandardMsrPage);
        // Taken after the push, so the Cancel row can show that a refused close uses up no page.
        const size_t history = window->pageHistory().size();
        stack().startCommand(window->command("CommandSelect", CommandSelect::ContourMode), false);
        if (row.changed)
            window->measurement()->setChanged(true);
        answers = { row.answer };
        EXPECT_EQ(window->on_editCloseButton_clicked(), row.closes);
        EXPECT_EQ(stack().topCommand(), nullptr) << "every command is cancelled first";
        if (row.changed) {
            // Saving may bring up more boxes after the question, which then get Ok from the empty
            // queue. The text of the first is what matters.
            ASSERT_GE(boxes.size(), 1);
            EXPECT_EQ(boxes[0],
                QStringLiteral("Model Modified | The measurement has not been saved.\nSave it now? | Yes,No,Cancel"));
        }
        else {
            EXPECT_TRUE(boxes.isEmpty());
        }
        if (row.closes) {
            EXPECT_EQ(window->measurement(), nullptr);
            // The drawing must let go of the model together with the window, or it would go on
            // using a measurement that is closed.
            EXPECT_EQ(window->form().drawingFrame->model(), nullptr);
            EXPECT_EQ(window->currentPage(), FieldCore::kSplashPage);
            EXPECT_TRUE(button("stairsCloseButton")->isChecked());
        }
        else {
            ASSERT_NE(window->measurement(), nullptr);
            EXPECT_EQ(window->currentPage(), FieldCore::kEditPage);
            EXPECT_EQ(window->pageHistory().size(), history);
        }
        EXPECT_EQ(QFileInfo::exists(m_dir.filePath(QStringLiteral("projects/new/Kitchen/Top.tqn8"))), row.saved);
    }
}

TEST_F(EditPage, ChecksThatNeedMeasuredPointsAskWithoutThemAndNotWithThem)
{
    struct Row {
        const char* slot;
        const char* what;
    };
    const Row rows[] = {
        { "calcProjectionButton_clicked", "Cannot change Projection" },
        { "calcCompensationButton_clicked", "Cannot change Compensation" },
        { "calcToleranceButton_clicked", "Cannot change Tolerance" },
        { "msrZLineButton_clicked", "Cannot check Z Lines" },
        { "qcFlatnessButton_clicked", "Cannot check Flatness" },
    };
    // Without points comes first, while no command has been started. The case with points may
    // leave tools running, which would spoil the checks for an empty stack.
    for (bool rawPoints : { false, true }) {
        open(square(rawPoints));
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.slot) + (rawPoints ? " with points" : " without points"));
            boxes.clear();
            answers = { Kit::MsgBox::Cancel };
            // The slot is looked up by name, and a misspelt one makes invokeMethod return false.
            // The direct connection runs it before the call returns, so boxes is already filled
            // below.
            ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), row.slot, Qt::DirectConnection));
            if (rawPoints) {
                EXPECT_TRUE(boxes.isEmpty());
                continue;
            }
            ASSERT_EQ(boxes.size(), 1);
            EXPECT_EQ(boxes[0],
                QStringLiteral("No Raw Data | %1.\nMeasurement has no raw data. | Ignore,Cancel")
                    .arg(QLatin1StringView(row.what)));
            // Cancel starts nothing.
            EXPECT_EQ(stack().topCommand(), nullptr);
            // A tool can sit in the base slot as well as on top, so both are checked.
            EXPECT_EQ(stack().baseCommand(), nullptr);
        }
    }
    // The question passes on Ignore only.
    open(square(false));
    // Two questions take one answer each: Ignore lets the first pass, Cancel refuses the second.
    answers = { Kit::MsgBox::Ignore, Kit::MsgBox::Cancel };
    EXPECT_TRUE(window->checkRawData(QStringLiteral("Cannot change Compensation")));
    EXPECT_FALSE(window->checkRawData(QStringLiteral("Cannot change Compensation")));
    // The Z lines need a measurement; without one nothing is asked.
    window->setMeasurement(nullptr);
    boxes.clear();
    window->msrZLineButton_clicked();
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(EditPage, CompensationWithoutMeasuredPointsStartsOnIgnoreAndEndsWithoutAskingAgain)
{
    open(square(false));
    FieldCommands::Command* compensation = window->command("CommandCompensation");
    ASSERT_NE(compensation, nullptr);
    answers = { Kit::MsgBox::Ignore };
    window->calcCompensationButton_clicked();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0],
        QStringLiteral("No Raw Data | Cannot change Compensation.\nMeasurement has no raw data. | Ignore,Cancel"));
    EXPECT_EQ(stack().topCommand(), compensation);
    // Pressed again while it runs: it ends, and nothing is asked.
    boxes.clear();
    // The same slot starts and ends the tool. No answer is queued now, so a second question would
    // show in boxes.
    window->calcCompensationButton_clicked();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_NE(stack().topCommand(), compensation);
}

TEST_F(EditPage, TheLastSelectionModeWithItsExclusions)
{
    struct Row {
        const char* name;
        int stored; // -1: nothing stored
        QList<int> excluded;
        int expected;
    };
    // A stored mode from 2 to 5 is taken unless it is excluded; otherwise the lowest mode not
    // excluded is used. So 5 with 2 and 5 excluded gives 3, and 42 gives 2.
    const Row rows[] = {
        { "default", -1, {}, 2 },
        { "contour", 3, {}, 3 },
        { "layer", 4, {}, 4 },
        { "free", 5, {}, 5 },
        { "all is not a mode", 6, {}, 2 },
        { "out of range", 42, {}, 2 },
        { "negative", -7, {}, 2 },
        { "contour excluded", 3, { 3 }, 2 },
        { "element and free excluded", 5, { 2, 5 }, 3 },
        { "element excluded, element stored", 2, { 2 }, 3 },
        { "three excluded, free stored", 5, { 2, 3, 4 }, 5 },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Here -1 means that the key is missing, which is why the negative row uses -7.
        if (row.stored == -1)
            QSettings().remove(QStringLiteral("LastSelectMode"));
        else
            QSettings().setValue(QStringLiteral("LastSelectMode"), row.stored);
        CommandSelect* selection = window->getLastSelectionMode(row.excluded);
        ASSERT_NE(selection, nullptr);
        EXPECT_EQ(selection->mode(), row.expected);
        // The window hands out the same command object for a mode each time, so comparing pointers
        // is enough.
        EXPECT_EQ(selection, window->command("CommandSelect", row.expected));
    }
    QSettings().setValue(QStringLiteral("LastSelectMode"), 4);
    EXPECT_EQ(window->lastSelectionCommand(), window->command("CommandSelect", 4));
    QSettings().setValue(QStringLiteral("LastSelectMode"), 5);
    // With all four modes excluded there is nothing to fall back to, and the stored 5 does not
    // help.
    try {
        (void)window->getLastSelectionMode({ 2, 3, 4, 5 });
        ADD_FAILURE() << "no exception";
    }
    catch (const Ulv::IllegalStateException& e) {
        EXPECT_STREQ(e.what(), "Tracelon8_3D::getLastSelectionMode");
    }
}

TEST_F(EditPage, SelectEntriesAreDisabledOneByOneAndEnabledTogether)
{
    const char* names[] = { "elementButton", "contourButton", "layerButton", "freeButton", "allButton" };
    // Modes 2 to 6 map to names[0] to names[4]. Disabling adds up over the loop: after kind 4 the
    // entries 2, 3 and 4 are off while 5 and 6 are still on.
    for (int kind = 2; kind <= 6; ++kind) {
        window->disableSelectMode(kind);
        for (int other = 2; other <= 6; ++other)
            EXPECT_EQ(selectEntry(names[other - 2])->isEnabled(), other > kind) << kind << " " << other;
    }
    window->enableSelectModes();
    for (const char* name : names)
        EXPECT_TRUE(selectEntry(name)->isEnabled()) << name;
    // Values on both sides of 2 to 6 are refused with an exception instead of being ignored.
    for (int kind : { 0, 1, 7, -1 }) {
        try {
            window->disableSelectMode(kind);
            ADD_FAILURE() << kind;
        }
        catch (const Ulv::IllegalStateException& e) {
            EXPECT_STREQ(e.what(), "Tracelon8_3D::disableSelectMode");
        }
    }
}

TEST_F(EditPage, AStartingCommandClearsTheSelectionOnlyWhenItSaysSo)
{
    open(square(false));
    PlainCommand plain(&stack());
    struct Row {
        const char* name;
        FieldCommands::Command* command;
        bool clears;
    };
    const Row rows[] = {
        { "drawing command", &plain, true },
        { "selection", window->command("CommandSelect", CommandSelect::ContourMode), false },
        { "rotation", window->command("CommandRotate"), false },
        { "zoom", window->command("CommandZoom"), false },
        { "none", nullptr, false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Starts the row empty; after a row that keeps its selection, picking again would toggle
        // it off.
        window->form().drawingFrame->selection()->clear();
        selectSomething();
        window->commandStarting(row.command);
        EXPECT_EQ(window->form().drawingFrame->selection()->contCount(), row.clears ? 0 : 1);
    }
    // Through the stack, as the buttons start them.
    window->form().drawingFrame->selection()->clear();
    selectSomething();
    stack().startCommand(&plain, true);
    EXPECT_EQ(window->form().drawingFrame->selection()->contCount(), 0);
    // The stack must drop the command before the test ends, because plain is a local object that
    // dies before the window does.
    stack().cancelAll();
    // The clear slot without a button clears whatever runs.
    selectSomething();
    window->selClearButton_clicked();
    EXPECT_EQ(window->form().drawingFrame->selection()->contCount(), 0);
}

TEST_F(EditPage, ACancelledCommandEnablesTheSelectEntriesAgainExceptForTheViewTools)
{
    open(square(false));
    PlainCommand plain(&stack());
    PlainBaseCommand base(&stack());
    // True when both entries are off, the state disable() sets up.
    const auto disabled
        = [this] { return !selectEntry("elementButton")->isEnabled() && !selectEntry("freeButton")->isEnabled(); };
    const auto disable = [this] {
        window->disableSelectMode(CommandSelect::ElementMode);
        window->disableSelectMode(CommandSelect::FreeMode);
    };

    disable();
    // A view tool's end changes nothing.
    stack().startCommand(window->command("CommandSelect", CommandSelect::ContourMode), false);
    // The running selection stays on top and the cancelled command is merely passed in, which
    // tests the window's reaction apart from the stack.
    window->commandCancelled(window->command("CommandZoom"));
    EXPECT_TRUE(disabled());
    // Any other command while a command is on top.
    window->commandCancelled(&plain);
    EXPECT_FALSE(disabled());
    stack().cancelAll();

    // Nothing on top and not the base command: nothing.
    disable();
    // The same call as above, now with an empty stack: what decides is whether something is on
    // top, not which plain command was cancelled.
    window->commandCancelled(&plain);
    EXPECT_TRUE(disabled());
    // The base command, signalled before the stack lets it go.
    ASSERT_TRUE(stack().startBaseCommand(&base));
    // Reaches the window through the stack's own signal. It also takes the local base command off
    // the stack before it is destroyed.
    stack().cancelBaseCommand();
    EXPECT_FALSE(disabled());
}

TEST_F(EditPage, TheSelectEntriesStartTheirCommandOnlyWithAMeasurement)
{
    // No measurement has been opened yet, so the click must start nothing.
    selectEntry("contourButton")->click();
    EXPECT_EQ(stack().topCommand(), nullptr);
    open(square(false));
    selectEntry("contourButton")->click();
    EXPECT_EQ(stack().topCommand(), window->command("CommandSelect", CommandSelect::ContourMode));
    // The same entry again ends it.
    selectEntry("contourButton")->click();
    EXPECT_EQ(stack().topCommand(), nullptr);
    // Select all cancels the base command right after its start.
    PlainBaseCommand base(&stack());
    ASSERT_TRUE(stack().startBaseCommand(&base));
    window->selAllButton_clicked();
    EXPECT_EQ(stack().baseCommand(), nullptr);
}

TEST_F(EditPage, AViewToolSuspendsTheRunningCommandAndItsEndResumesIt)
{
    open(square(false));
    FieldCommands::Command* contour = window->command("CommandSelect", CommandSelect::ContourMode);
    stack().startCommand(contour, true);
    button("viewZoomButton")->click();
    EXPECT_EQ(stack().topCommand(), window->command("CommandZoom"));
    EXPECT_TRUE(button("viewZoomButton")->isChecked());
    // The same button ends the tool, and the command below comes back without being started again.
    button("viewZoomButton")->click();
    EXPECT_EQ(stack().topCommand(), contour);
    EXPECT_FALSE(button("viewZoomButton")->isChecked());
}

TEST_F(EditPage, ThePickPointButtonFinishesWhatRunsAboveThePick)
{
    open(square(false));
    FieldCommands::Command* pick = window->command("CommandSelect", CommandSelect::RawPointMode);
    stack().startCommand(pick, false);
    // Puts the zoom above the pick, so the click has something to finish before the pick is on top
    // again.
    stack().startCommand(window->command("CommandZoom"), false);
    ASSERT_EQ(stack().topCommand(), window->command("CommandZoom"));
    button("pickPointButton")->click();
    EXPECT_EQ(stack().topCommand(), pick);
    EXPECT_TRUE(button("pickPointButton")->isChecked());
    // Pressed while the pick is on top, it stays on.
    button("pickPointButton")->click();
    EXPECT_EQ(stack().topCommand(), pick);
    // A click normally flips the mark of a checkable button, so this shows that the mark still
    // matches the running pick.
    EXPECT_TRUE(button("pickPointButton")->isChecked());
}

TEST_F(EditPage, TheRelativeOriginNeedsARunWithACoordinateDisplay)
{
    open(square(false));
    button("selRelPtButton")->click();
    EXPECT_EQ(stack().topCommand(), nullptr);
}

TEST_F(EditPage, TheDisplayButtonEndsEveryCommandAndOpensTheViewModePage)
{
    open(square(false));
    stack().startCommand(window->command("CommandSelect", CommandSelect::ContourMode), false);
    // Two commands are stacked, since ending just the top one would bring the selection back.
    stack().startCommand(window->command("CommandZoom"), false);
    button("viewDisplayButton")->click();
    EXPECT_EQ(stack().topCommand(), nullptr);
    EXPECT_EQ(window->currentPage(), FieldCore::kViewModePage);
}

TEST_F(EditPage, TheSketchButtonCapturesASketchAndTheInterruptedToolGoesOn)
{
    open(square(false));
    auto* capture = dynamic_cast<FieldCommands::CommandCaptureSketch*>(window->command("CommandCaptureSketch"));
    ASSERT_NE(capture, nullptr);
    int runs = 0;
    // Takes the place of showing the dialog: it makes the choice, presses OK and reports whether
    // the dialog was accepted. The counter is a local of this test, captured by reference.
    capture->setDialogRunner([&runs](Field::NewSketchDlg& dialog) {
        ++runs;
        dialog.contoursProfilesRadioButton->click();
        dialog.on_okButton_clicked();
        return dialog.result() == QDialog::Accepted;
    });
    FieldCommands::Command* zoom = window->command("CommandZoom");
    stack().startCommand(zoom, false);
    button("editCaptureSketchButton")->click();
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(window->measurement()->archiveSketches().elements.size(), 1u);
    EXPECT_EQ(window->measurement()->archiveSketches().elements[0].name, "1");
    EXPECT_EQ(window->currentPage(), FieldCore::kEditPage);
    EXPECT_EQ(stack().topCommand(), zoom) << "the interrupted tool runs again";
    // A freshly opened square has nothing to undo, so the record comes from the captured sketch.
    EXPECT_TRUE(window->measurement()->undoStack().canUndo());
}

} // namespace edit_page_test
} // namespace
