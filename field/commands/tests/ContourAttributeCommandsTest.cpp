/*
 * Checks the two commands that change an attribute of picked geometry, pen compensation and
 * colour, together with the dialog that asks for the compensation side. Both commands can work on
 * what is already selected when they start or on a later pick, and both open a modal dialog on the
 * way. A KitTest::ModalDriver therefore has to exist before the call that opens the dialog, since
 * that call does not return until the dialog is answered. Results are read from the model's
 * contours, the undo depth and the recorded message boxes.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "EditCommandSamples.h"
#include "base/Exceptions.h"
#include "commands/ChangeCompDlg.h"
#include "commands/CommandColor.h"
#include "commands/CommandCompensation.h"
#include "kit/ColorPickerDlg.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace contour_attribute_commands_test {

using namespace CommandTest;
using Kind = TqnSD::MsrAbstractPickResult::Kind;

// A third square on layer 0: two picked contours are then not the whole layer, which the
// selection would make of them.
void addThirdSquare(DrawingRunner& r)
{
    DrawingTest::addPoly(*r.model, r.model->layers()[0], DrawingTest::square(400, 0, 50));
    r.frame.setModel(r.model.get(), true);
    // Adding the square may not count as a step, as the tests compare the undo depth with exact
    // numbers.
    r.model->undoStack().clear();
}

// A null checked means that no side radio may be preset, and that Apply has to ask for one.
struct SideRow {
    const char* name;
    int32_t side;
    const char* checked;
};

class CompDialogSides : public ::testing::TestWithParam<SideRow> { };

TEST_P(CompDialogSides, TheSideIsPresetAndApplyNeedsOne)
{
    const SideRow& row = GetParam();
    KitTest::BoxRecorder boxes([](Kit::MsgBox&) { return int(Kit::MsgBox::Ok); });
    ChangeCompDlg dialog(nullptr, row.side, true);
    // With a null name the right-hand side is false for all three radios, and the short circuit
    // keeps the null from being compared with the object name.
    for (QRadioButton* r : { dialog.leftRadio, dialog.noneRadio, dialog.rightRadio })
        EXPECT_EQ(r->isChecked(), row.checked && r->objectName() == row.checked) << r->objectName().toStdString();
    EXPECT_TRUE(dialog.polyRadio->isChecked());
    dialog.applyButton->click();
    // Sides 0, 1 and 2 preset a radio, so Apply accepts at once. Sides 3 and -4 preset none: Apply
    // then shows the box and leaves the dialog unaccepted until a side is checked.
    if (row.checked) {
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(boxes.boxes.empty());
        return;
    }
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes.front().title, "No Offset");
    EXPECT_EQ(boxes.boxes.front().text, "Select the pen compensation.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    dialog.rightRadio->setChecked(true);
    dialog.applyButton->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The numbering matches the rows below: 0 for none, 1 for left, 2 for right.
    EXPECT_EQ(dialog.chosenSide(), 2);
}

const SideRow kSideRows[] = {
    { "None", 0, "noneRadio" },
    { "Left", 1, "leftRadio" },
    { "Right", 2, "rightRadio" },
    { "DifferingShowsNone", 3, nullptr },
    { "OutsideShowsNone", -4, nullptr },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, CompDialogSides, ::testing::ValuesIn(kSideRows), [](const auto& row) { return std::string(row.param.name); });

TEST(CompDialog, WithoutScopeTheChoicesAreHidden)
{
    ChangeCompDlg dialog(nullptr, 1, false);
    // isVisible is false for every child of a dialog that is not shown, so without this call the
    // hidden checks would prove nothing and the one for leftRadio would fail.
    dialog.show();
    EXPECT_FALSE(dialog.polyRadio->isVisible());
    EXPECT_FALSE(dialog.applyToLabel->isVisible());
    EXPECT_TRUE(dialog.leftRadio->isVisible());
}

struct ScopeRow {
    const char* name;
    const char* radio;
    // Sides of poly 0 and 1 of layer 0 and of poly 0 of layer 1 afterwards.
    int32_t poly0;
    int32_t poly1;
    int32_t other;
};

class CompScopeRows : public ::testing::TestWithParam<ScopeRow> { };

// Picks one contour and lets the dialog widen the change. With left chosen, the contour scope
// gives sides 1, 0, 0, the layer scope 1, 1, 0 and the scope of all layers 1, 1, 1.
TEST_P(CompScopeRows, TheChosenScopeTakesTheSideInOneStep)
{
    const ScopeRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    TqnSD::MsrLayer& second = DrawingTest::addLayer(*r.model, u"Second");
    DrawingTest::addPoly(*r.model, second, DrawingTest::square(300, 0, 50));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    // Drops the steps made while building the second layer, so that the depth counts from the
    // command's own change.
    r.model->undoStack().clear();
    CommandCompensation command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select contour for pen compensation");
    const QByteArray before = r.bytes();
    // The callback may be handed other widgets too, so anything that is not the compensation
    // dialog is left alone.
    KitTest::ModalDriver driver([&](QWidget* w) {
        auto* dialog = qobject_cast<ChangeCompDlg*>(w);
        if (!dialog)
            return;
        dialog->leftRadio->setChecked(true);
        dialog->findChild<QRadioButton*>(QLatin1StringView(row.radio))->setChecked(true);
        dialog->applyButton->click();
    });
    // Lands on the bottom edge of poly 0 of layer 0 and stays inside this call until the driver
    // has applied the dialog.
    r.tap({ 50, 0, 0 });
    EXPECT_FALSE(driver.timedOut);
    TqnSD::MsrLayerList& layers = r.model->layers();
    EXPECT_EQ(int32_t(layers[0][0].offsetDir()), row.poly0);
    EXPECT_EQ(int32_t(layers[0][1].offsetDir()), row.poly1);
    EXPECT_EQ(int32_t(layers[1][0].offsetDir()), row.other);
    // Even the widest scope, three contours on two layers, is undone in one go.
    r.expectOneStep(before, 0);
}

const ScopeRow kScopeRows[] = {
    { "Contour", "polyRadio", 1, 0, 0 },
    { "Layer", "layerRadio", 1, 1, 0 },
    { "AllLayers", "allLayerRadio", 1, 1, 1 },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, CompScopeRows, ::testing::ValuesIn(kScopeRows), [](const auto& row) { return std::string(row.param.name); });

// An element pick is no valid target for compensation: starting the command with one shows a box,
// empties the selection and leaves the model bytes as they were.
TEST(CompensationCommand, OnlyElementsSelectedIsToldAndChangesNothing)
{
    BeepHost host;
    DrawingRunner r;
    r.selection().addOrRemove(contPick(*r.model, Kind::ElementKind, 0, 0));
    const QByteArray before = r.bytes();
    CommandCompensation command(&r.stack, host.services());
    r.start(command);
    const Seen seen = r.takeBox();
    EXPECT_EQ(seen.title, "Invalid Selection");
    EXPECT_EQ(seen.text, "Compensation can not be set for elements.");
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.selection().contCount(), 0);
}

TEST(CompensationCommand, DifferingContoursOpenTheDialogWithoutASide)
{
    BeepHost host;
    DrawingRunner r;
    addThirdSquare(r);
    r.model->setPolyCompensation(r.model->layers()[0][0], 1);
    r.model->setPolyCompensation(r.model->layers()[0][1], 2);
    // The two sides set above are preparation; clearing them makes the depth of 2 further down
    // count the command's steps alone.
    r.model->undoStack().clear();
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 0));
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 1));
    const QByteArray before = r.bytes();
    // Starts at -1 so that a dialog which never appeared cannot pass for one with no side checked.
    int32_t checkedSides = -1;
    KitTest::ModalDriver driver([&](QWidget* w) {
        auto* dialog = qobject_cast<ChangeCompDlg*>(w);
        if (!dialog)
            return;
        checkedSides = int32_t(dialog->leftRadio->isChecked()) + int32_t(dialog->noneRadio->isChecked())
            + int32_t(dialog->rightRadio->isChecked());
        dialog->noneRadio->setChecked(true);
        dialog->applyButton->click();
    });
    CommandCompensation command(&r.stack, host.services());
    // The selection is handled during the start itself, without a tap, so the driver had to be set
    // up earlier.
    r.start(command);
    EXPECT_FALSE(driver.timedOut);
    EXPECT_EQ(checkedSides, 0);
    EXPECT_EQ(int32_t(r.model->layers()[0][0].offsetDir()), 0);
    EXPECT_EQ(int32_t(r.model->layers()[0][1].offsetDir()), 0);
    EXPECT_EQ(r.depth(), 2) << "one step per selected contour";
    EXPECT_NE(r.bytes(), before);
}

// Answers the colour picker: a preset button and OK, or Cancel.
struct PickerAnswer {
    bool accept = true;
    // Filled in by the driver from the dialog, so tests compare with what the picker returned and
    // need no fixed colour value.
    uint32_t chosen = 0;
    int32_t shown = 0;
};

// The callback keeps a reference to answer, which must therefore outlive the returned driver. The
// tests declare the answer first, so it is destroyed last.
std::unique_ptr<KitTest::ModalDriver> answerPicker(PickerAnswer& answer)
{
    return std::make_unique<KitTest::ModalDriver>([&answer](QWidget* w) {
        auto* dialog = qobject_cast<Kit::ColorPickerDlg*>(w);
        if (!dialog)
            return;
        ++answer.shown;
        if (!answer.accept) {
            dialog->m_cancelButton->click();
            return;
        }
        dialog->m_redButton->click();
        // Read between the preset click and OK, while the dialog still shows the chosen colour.
        answer.chosen = dialog->color().rgba();
        dialog->m_okButton->click();
    });
}

TEST(ColorCommand, CancellingThePickerChangesNothing)
{
    BeepHost host;
    DrawingRunner r;
    const QByteArray before = r.bytes();
    PickerAnswer answer { false };
    auto driver = answerPicker(answer);
    CommandColor command(&r.stack, host.services());
    // Starting succeeds even when the picker is cancelled; the cancelled flag carries that
    // outcome.
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    EXPECT_EQ(answer.shown, 1);
    EXPECT_TRUE(command.cancelled());
    EXPECT_TRUE(command.property("cancelled").toBool()) << "the window reads it so";
    r.expectUntouched(before, 0);
}

TEST(ColorCommand, ASelectionOfTwoContoursAndADimensionColoursTheContours)
{
    BeepHost host;
    DrawingRunner r;
    addThirdSquare(r);
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 0));
    r.selection().addOrRemove(contPick(*r.model, Kind::PolyKind, 0, 1));
    r.selection().addOrRemove(TqnSD::MsrPickDimResult(r.model.get(), 0, 0.0));
    PickerAnswer answer;
    auto driver = answerPicker(answer);
    CommandColor command(&r.stack, host.services());
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    EXPECT_FALSE(command.cancelled());
    // The picker appears once for the whole selection, not once per contour.
    EXPECT_EQ(answer.shown, 1);
    EXPECT_EQ(r.model->layers()[0][0].color(), answer.chosen);
    EXPECT_EQ(r.model->layers()[0][1].color(), answer.chosen);
    // Two contours make two steps; the selected dimension adds none.
    EXPECT_EQ(r.depth(), 2);
    EXPECT_EQ(r.selection().contCount() + r.selection().dimCount(), 0);
    EXPECT_EQ(r.message(), "Select an element to change the color.");
}

TEST(ColorCommand, SeveralElementsOfOneContourAreAllColoured)
{
    BeepHost host;
    DrawingRunner r;
    TqnSD::MsrDataModel& m = *r.model;
    TqnSD::MsrPickContResult::Position at = m.layers()[0][0].contour()->begin();
    // Picks the first two elements of the contour by advancing a single position, one element pick
    // per pass.
    for (int32_t i = 0; i < 2; ++i, at.next()) {
        TqnSD::MsrPickContResult pick(&m, 0, 0, at);
        pick.setKind(Kind::ElementKind);
        r.selection().addOrRemove(pick);
    }
    PickerAnswer answer;
    auto driver = answerPicker(answer);
    CommandColor command(&r.stack, host.services());
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    EXPECT_EQ(r.depth(), 2) << "the second element was found again after the first change";
}

TEST(ColorCommand, APickOfAnotherMeasurementEndsTheCommandThroughTheGuard)
{
    BeepHost host;
    DrawingRunner r;
    PickerAnswer answer;
    auto driver = answerPicker(answer);
    CommandColor command(&r.stack, host.services());
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    const QByteArray before = r.bytes();
    std::unique_ptr<TqnSD::MsrDataModel> other = DrawingTest::newModel();
    // This pick refers to a different model than the one on the runner, which the command has to
    // detect.
    TqnSD::MsrPickContResult foreign(other.get(), 0, 0, TqnSD::MsrPickContResult::Position());
    foreign.setKind(Kind::LayerKind);
    command.processPick(&foreign);
    // Through processPick the failure turns into a message box and the command leaves the stack.
    // The direct changeColor call at the end has no such guard, so its exception reaches the test.
    EXPECT_EQ(r.takeBox().title, "Command Failed");
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.stack.baseCommand(), nullptr);
    TqnSD::MsrPickContResult endPoint = contPick(*r.model, Kind::EndPointKind, 0, 0);
    EXPECT_THROW(command.changeColor(endPoint), Ulv::WrongTypeException);
}

TEST(ColorCommand, ThePickOfTheSelectionCommandIsColouredInOneStep)
{
    BeepHost host;
    DrawingRunner r;
    PickerAnswer answer;
    auto driver = answerPicker(answer);
    CommandColor command(&r.stack, host.services());
    ASSERT_TRUE(r.stack.startBaseCommand(&command));
    BeepingSelect select(&r.stack, CommandSelect::LayerMode, host.services());
    // The selection command runs on top of the colour command and hands its pick down. In layer
    // mode a tap on one edge therefore colours the whole layer.
    r.stack.startCommand(&select, false);
    const QByteArray before = r.bytes();
    r.tap({ 50, 0, 0 });
    EXPECT_EQ(r.model->layers()[0].color(), answer.chosen);
    r.expectOneStep(before, 0);
}

} // namespace contour_attribute_commands_test
} // namespace
