// The cutting-area editor driven by scripted edits: undo and redo with the buttons' states,
// the close question against the saved index, "Reset shape" from the library's profiles, the
// operation dialog's preselection and its "Apply to all", and the warning that selects
// exactly the elements whose cut cannot be made.

#include <memory>
#include <string>
#include <vector>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/library/CuttingToolWidget.h"
#include "workshop/nest/CuttingDisplay.h"
#include "workshop/nest/CuttingOperationsCache.h"
#include "workshop/nest/EditCuttingAreaDialog.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/SelectCuttingOperationDialog.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace edit_cutting_area_dialog_test {

using namespace NestTest;
using NestingModule::CuttingOperationsCache;
using NestingModule::EditCuttingAreaDialog;
using NestingModule::SelectCuttingOperationDialog;

// A nonzero item makes this a library operation. The operations share one library id, so the
// number has to differ between them.
CuttingOperation libraryOperation(const char* name, const CuttingTool& tool, int32_t number)
{
    CuttingOperation op;
    op.name = name;
    op.tool = tool;
    op.id.library[0] = 3;
    op.id.item = number;
    return op;
}

// A library of a mill, a saw and a saw leaning beyond what any saw can (no cut of it has an
// outline), and a profile that names the saw.
struct Editor {
    // The order of members matters: the cache's loader reads the library through this, and the
    // dialog is built from the shape and the cache. Being last, the dialog is destroyed first.
    NestingModule::LibraryCuttingData library;
    std::unique_ptr<CuttingOperationsCache> cache;
    Profile bevel;
    NestingItemShapePtr shape;
    std::unique_ptr<EditCuttingAreaDialog> dialog;

    explicit Editor(bool withProfile = false)
    {
        // Clears what an earlier dialog stored on closing, such as the cutting-area switch, so
        // each editor starts from the defaults.
        NestingModule::Settings().remove(QString());
        library.operations = { libraryOperation("Mill", CuttingTool::mill(2), 1),
            libraryOperation("Saw", CuttingTool::saw(4, 175, 0, 0), 2),
            libraryOperation("Leaning", CuttingTool::saw(4, 175, 1.4, 0), 3) };
        bevel.id.item = 40;
        bevel.name = "Bevel";
        // Names the saw, the second library operation, by its id bytes, in the same form the
        // library module's profiles use.
        library.profileOperations = { { bevel.id, library.operations[1].id.toByteArray() } };
        cache
            = std::make_unique<CuttingOperationsCache>(std::vector<CuttingOperationPtr> {}, [this] { return library; });

        Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 50) });
        if (withProfile) {
            // Contours are shared as const, so the change is made on a copy that then replaces the
            // original in the sketch. Element 0 is the one that gets the profile.
            auto contour = std::make_shared<SketchContour>(*sketch.contours[0]);
            auto info = std::make_shared<SketchContour::DisplayInfo>();
            info->profile = std::make_shared<const Profile>(bevel);
            contour->mutableDisplayInfos()[0] = info;
            sketch.contours[0] = contour;
        }
        shape = std::make_shared<const NestingItemShape>("piece", sketch);
        // The area starts with the mill throughout, even when element 0 has the profile, because
        // the lookup is empty. This leaves "Reset shape" something to change.
        const NestingCuttingArea area(shape->sketch(), 0.0, mill(), OperationLookup());
        dialog = std::make_unique<EditCuttingAreaDialog>(shape, area, *cache, nullptr);
    }

    // The cache puts the no-tool operation at index 0, so the library's operations start at 1 in
    // the order given above.
    CuttingOperationPtr mill() const { return cache->operations()[1]; }
    CuttingOperationPtr saw() const { return cache->operations()[2]; }
    CuttingOperationPtr leaning() const { return cache->operations()[3]; }

    // One element of the only contour given the operation, as one editing step.
    void setOperation(int32_t element, const CuttingOperationPtr& op)
    {
        Tqn::NestedSelection<2> selection(false);
        selection.items[0].setSelected(element, true);
        dialog->drawingWidget()->onSetDisplayInfo(selection, dialog->converter().displayInfo(op));
    }
    // Gives the operation in effect for each cut. A cut may store none, in which case the area's
    // default applies, so tests can compare without knowing which form is used.
    std::vector<CuttingOperationPtr> operations() const
    {
        std::vector<CuttingOperationPtr> out;
        const NestingCuttingArea area = dialog->cuttingArea();
        for (const NestingCut& cut : area.cuts())
            out.push_back(cut.operation ? cut.operation : area.defaultOperation());
        return out;
    }
    // Closes the shown dialog, answering the question (if one comes) with the button; whether
    // one came.
    bool close(QMessageBox::StandardButton answer)
    {
        dialog->show();
        bool asked = false;
        // Polls only while the close runs: a question left unasked leaves nothing behind.
        QTimer poll;
        // A modal question blocks inside close() and runs its own event loop, where this timer can
        // fire and answer it. Without a question, close() returns before the timer gets a turn.
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The box may not be on screen yet, in which case the next tick tries again. Once
            // answered, later ticks do nothing.
            if (box == nullptr || !box->isVisible() || asked)
                return;
            asked = true;
            box->button(answer)->click();
        });
        poll.start();
        dialog->close();
        return asked;
    }
};

TEST(EditCuttingAreaDialog, ClosingWithoutAChangeAsksNothingAndStoresTheSettings)
{
    Editor e;
    // The answer is Yes on purpose: if a question did come, it would accept the dialog and the
    // check for Rejected would fail as well.
    EXPECT_FALSE(e.close(QMessageBox::Yes));
    EXPECT_EQ(e.dialog->result(), QDialog::Rejected);
    EXPECT_TRUE(
        NestingModule::Settings(QStringLiteral("EditCuttingAreaDialog")).contains(QStringLiteral("showCuttingArea")));
    EXPECT_TRUE(
        NestingModule::Settings(QStringLiteral("EditCuttingAreaDialog")).contains(QStringLiteral("SplitterSizes")));
}

TEST(EditCuttingAreaDialog, UndoBackToTheFirstEntryCountsAsUnchanged)
{
    Editor e;
    EXPECT_FALSE(e.dialog->undoAction()->isEnabled());
    EXPECT_FALSE(e.dialog->redoAction()->isEnabled());
    e.setOperation(1, e.saw());
    EXPECT_TRUE(e.dialog->undoAction()->isEnabled());
    EXPECT_EQ(e.operations()[1], e.saw());
    // Returns to the entry the dialog opened with. Changes are judged by the position in the
    // history, so the waiting redo entry does not count as one.
    e.dialog->onUndo();
    EXPECT_EQ(e.operations()[1], e.mill());
    EXPECT_FALSE(e.dialog->undoAction()->isEnabled());
    EXPECT_TRUE(e.dialog->redoAction()->isEnabled());
    EXPECT_FALSE(e.close(QMessageBox::Yes));
    EXPECT_EQ(e.dialog->result(), QDialog::Rejected);
}

TEST(EditCuttingAreaDialog, ANewStepAfterUndoDropsTheRedoEntries)
{
    Editor e;
    e.setOperation(0, e.saw());
    e.setOperation(1, e.saw());
    e.dialog->onUndo();
    // The first state and two edits. Undo moves the position back but keeps the last entry for
    // redo.
    ASSERT_EQ(e.dialog->history().size(), 3u);
    e.setOperation(2, e.saw());
    // Still three: the undone entry is dropped and the new one takes its place. Element 1 is
    // therefore back on the mill in the list below.
    EXPECT_EQ(e.dialog->history().size(), 3u);
    EXPECT_FALSE(e.dialog->redoAction()->isEnabled());
    EXPECT_EQ(e.operations(), (std::vector<CuttingOperationPtr> { e.saw(), e.mill(), e.saw(), e.mill() }));
    // With nothing left to redo the call has no effect, and the position stays on the last entry,
    // index 2.
    e.dialog->onRedo();
    EXPECT_EQ(e.dialog->history().currentIndex(), 2u);
}

struct CloseRow {
    const char* name;
    QMessageBox::StandardButton answer;
    int result;
    bool staysOpen;
};

class CloseAnswers : public ::testing::TestWithParam<CloseRow> { };

TEST_P(CloseAnswers, AfterAChangeTheAnswerDecides)
{
    Editor e;
    e.setOperation(3, e.saw());
    EXPECT_TRUE(e.close(GetParam().answer));
    EXPECT_EQ(e.dialog->isVisible(), GetParam().staysOpen);
    // The result means something only once the dialog has closed, so the row for Cancel has its
    // result left unchecked.
    if (!GetParam().staysOpen) {
        EXPECT_EQ(e.dialog->result(), GetParam().result);
    }
    EXPECT_EQ(e.dialog->history().size(), 2u);
    // The edit is still in the dialog after No as well, so a caller has to look at the result
    // before taking the area.
    EXPECT_EQ(e.operations()[3], e.saw());
}

INSTANTIATE_TEST_SUITE_P(EditCuttingAreaDialog, CloseAnswers,
    ::testing::Values(CloseRow { "yesAccepts", QMessageBox::Yes, QDialog::Accepted, false },
        CloseRow { "noRejects", QMessageBox::No, QDialog::Rejected, false },
        CloseRow { "cancelStaysOpen", QMessageBox::Cancel, QDialog::Rejected, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(EditCuttingAreaDialog, ResetShapeTakesTheProfilesOperationsOnceUntilTheNextEdit)
{
    Editor e(true);
    e.dialog->onResetShape();
    // The first state and the reset. A second reset straight after adds no entry, since the shape
    // has not been edited in between.
    ASSERT_EQ(e.dialog->history().size(), 2u);
    EXPECT_EQ(e.operations(), (std::vector<CuttingOperationPtr> { e.saw(), e.mill(), e.mill(), e.mill() }));
    e.dialog->onResetShape();
    EXPECT_EQ(e.dialog->history().size(), 2u);
    // Entry three. It makes a reset meaningful again, which becomes entry four and puts the saw
    // back on element 0.
    e.setOperation(0, e.mill());
    e.dialog->onResetShape();
    EXPECT_EQ(e.dialog->history().size(), 4u);
    EXPECT_EQ(e.operations()[0], e.saw());
}

TEST(EditCuttingAreaDialog, WithNothingSelectedTheOperationGoesToEveryElement)
{
    Editor e;
    // Starts opposite to the expected value, so the test fails if the runner is never called.
    bool selectionOffered = true;
    // The runner takes the place of showing the dialog: it works the widgets directly and returns
    // the code the dialog would have ended with.
    e.dialog->setOperationDialogRunner([&](SelectCuttingOperationDialog& d) {
        selectionOffered = d.applyToSelectionRadio()->isEnabled();
        EXPECT_EQ(d.selectedOperation(), e.mill());
        d.nameCombo()->setCurrentIndex(2);
        // QComboBox emits activated only for a user's choice, not for an index set in code, so the
        // slot is called by hand.
        d.onOperationSelected(2);
        return static_cast<int>(QDialog::Accepted);
    });
    e.dialog->drawingWidget()->contourSelection().reset(false);
    e.dialog->onEditCuttingOperation();
    EXPECT_FALSE(selectionOffered);
    // The rectangle has four elements, and with an empty selection the saw reaches all of them.
    EXPECT_EQ(e.operations(), std::vector<CuttingOperationPtr>(4, e.saw()));
}

TEST(EditCuttingAreaDialog, TwoOperationsInTheSelectionPreselectNothing)
{
    Editor e;
    e.setOperation(0, e.saw());
    Tqn::NestedSelection<2> selection(false);
    selection.items[0].setSelected(0, true);
    selection.items[0].setSelected(1, true);
    // Element 0 is on the saw and element 1 on the mill, so there is no single operation the
    // dialog could show.
    e.dialog->drawingWidget()->contourSelection() = selection;
    bool preselected = true;
    bool selectionOffered = false;
    e.dialog->setOperationDialogRunner([&](SelectCuttingOperationDialog& d) {
        preselected = d.selectedOperation() != nullptr;
        selectionOffered = d.applyToSelectionRadio()->isChecked();
        return static_cast<int>(QDialog::Rejected);
    });
    e.dialog->onEditCuttingOperation();
    EXPECT_FALSE(preselected);
    EXPECT_TRUE(selectionOffered);
    // The first state and the edit made above. A rejected dialog adds no entry.
    EXPECT_EQ(e.dialog->history().size(), 2u);
}

TEST(EditCuttingAreaDialog, AToolSetByHandBecomesAnOperationOfTheNesting)
{
    Editor e;
    Tqn::NestedSelection<2> selection(false);
    selection.items[0].setSelected(2, true);
    e.dialog->drawingWidget()->contourSelection() = selection;
    e.dialog->setOperationDialogRunner([&](SelectCuttingOperationDialog& d) {
        d.cuttingToolWidget()->setTool(CuttingTool::mill(1.5));
        // Index -1 means no listed operation is chosen, so the tool and the typed name count. The
        // index is cleared first because changing it also changes the edit text.
        d.nameCombo()->setCurrentIndex(-1);
        d.nameCombo()->setEditText(QStringLiteral("*Kerf 3"));
        return static_cast<int>(QDialog::Accepted);
    });
    e.dialog->onEditCuttingOperation();
    const CuttingOperationPtr made = e.operations()[2];
    ASSERT_TRUE(made);
    // The star is only a display mark for operations without a library record. It is taken off the
    // typed name, otherwise it would show twice.
    EXPECT_EQ(made->name, "Kerf 3");
    EXPECT_EQ(made->id.item, 0);
    EXPECT_EQ(e.operations()[1], e.mill());
    const auto& own = e.cache->ownOperations();
    EXPECT_NE(std::find(own.begin(), own.end(), made), own.end());
}

TEST(EditCuttingAreaDialog, TheWarningSelectsExactlyTheElementsThatCannotBeCut)
{
    Editor e;
    // The dialog is never shown here, so isVisible() would be false in any case. isHidden() tells
    // whether the button itself was hidden.
    EXPECT_TRUE(e.dialog->warningButton()->isHidden());
    e.setOperation(2, e.leaning());
    EXPECT_FALSE(e.dialog->warningButton()->isHidden());
    // Starts with everything selected, so the action has to deselect the other elements and not
    // just add the faulty one.
    e.dialog->drawingWidget()->contourSelection().reset(true);
    e.dialog->warningAction()->trigger();
    const Tqn::NestedSelection<2>& selected = e.dialog->drawingWidget()->contourSelection();
    EXPECT_FALSE(selected.all);
    // Element 2 has the leaning saw and must be selected. Elements 0, 1 and 3 must not be.
    for (int32_t element = 0; element < 4; ++element)
        EXPECT_EQ(selected.isSubSelected(0, element), element == 2) << element;
    // Taking back the edit removes the cut that cannot be made, and the warning is worked out
    // anew.
    e.dialog->onUndo();
    EXPECT_TRUE(e.dialog->warningButton()->isHidden());
}

TEST(EditCuttingAreaDialog, TheCuttingAreaSwitchIsRememberedForTheNextDialog)
{
    {
        Editor e;
        EXPECT_TRUE(e.dialog->cuttingAreaAction()->isChecked());
        e.dialog->cuttingAreaAction()->setChecked(false);
        // The switch concerns the view and not the shape, so closing asks nothing but still stores
        // it.
        EXPECT_FALSE(e.close(QMessageBox::Yes));
    }
    // The second dialog is built without an Editor, whose constructor would clear the stored
    // switch.
    CuttingOperationsCache cache;
    const auto shape = std::make_shared<const NestingItemShape>("p", sketchOf({ rectangleChain(0, 0, 1, 1) }));
    EditCuttingAreaDialog again(shape, NestingCuttingArea(), cache, nullptr);
    EXPECT_FALSE(again.cuttingAreaAction()->isChecked());
}

} // namespace edit_cutting_area_dialog_test
} // namespace
