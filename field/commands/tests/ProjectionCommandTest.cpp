/*
 * Covers the change of a layer's projection, from the plane computed through three points to the
 * command that asks for them. The command tests select the layers, let a modal driver answer the
 * dialog, then tap origin, x-axis point and y-axis point. The third tap raises the question about
 * lost edits, and the answer decides between untouched bytes and one undo step. Short tests cover
 * cancelling, the single plane that skips the layer selection, and a model without layers.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "EditCommandSamples.h"
#include "commands/CommandProjection.h"
#include "drawing/SelectionModel.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrPoly.h"
#include "measuring/ChangeProjectionDlg.h"

namespace {
namespace projection_command_test {

using namespace CommandTest;
using FieldMeasuring::ChangeProjectionDlg;

TEST(ThreePointPlane, OriginXAndYOfTheModelGiveTheIdentity)
{
    const std::optional<Ulv::Trf3> t = threePointPlane({ 0, 0, 0 }, { 1000, 0, 0 }, { 0, 1000, 0 });
    ASSERT_TRUE(t);
    const Ulv::Trf3 identity;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(t->m[r][c], identity.m[r][c], 1e-15) << r << c;
}

TEST(ThreePointPlane, MapsTheOriginToZeroAndTheAxesOntoTheirSides)
{
    const Ulv::Vec3 p0(10, 20, 5);
    const Ulv::Vec3 p1(110, 20, 5);
    // The plane stands upright: its y axis runs along the measurement's z, so p2, 300 above p0,
    // must land on (0, 300, 0).
    const Ulv::Vec3 p2(10, 20, 305);
    const std::optional<Ulv::Trf3> t = threePointPlane(p0, p1, p2);
    ASSERT_TRUE(t);
    const Ulv::Vec3 o = *t * p0;
    const Ulv::Vec3 x = *t * p1;
    const Ulv::Vec3 y = *t * p2;
    EXPECT_NEAR(o.length(), 0.0, 1e-12);
    EXPECT_NEAR(x.x, 100.0, 1e-12);
    EXPECT_NEAR(x.y, 0.0, 1e-12);
    EXPECT_NEAR(y.x, 0.0, 1e-12);
    EXPECT_NEAR(y.y, 300.0, 1e-12);
    EXPECT_NEAR(y.z, 0.0, 1e-12);
    // Points on one line (|n|^2 below 1e-4) give no plane.
    EXPECT_FALSE(threePointPlane(p0, p1, { 210, 20, 5 }));
    // Nearly but not quite on the line: the cross product of (100, 0, 0) and (50, 0, 1e-7) is 1e-5
    // long, squared 1e-10, still under the limit.
    EXPECT_FALSE(threePointPlane(p0, p1, { 60, 20, 5.0000001 }));
}

// Chooses the plane through three points in the dialog, for all layers as one plane.
void chooseThreePoints(QWidget* w)
{
    // The cast gives null for another kind of window, which is then left alone.
    auto* dialog = qobject_cast<ChangeProjectionDlg*>(w);
    if (!dialog)
        return;
    // The entry is looked up by its data value, so its position in the list does not matter.
    dialog->form.projectionComboBox->setCurrentIndex(dialog->form.projectionComboBox->findData(0));
    dialog->form.customPlaneRadio1->click();
    // OK comes last, as it accepts the choices made above.
    dialog->okButton->click();
}

// The order of the members matters: the command is built from the stack and the host's services,
// so it comes last and is destroyed first.
struct ProjectionRun {
    BeepHost host;
    DrawingRunner r;
    CommandProjection command { &r.stack, host.services() };

    ProjectionRun()
    {
        // A hand-edited contour: re-projecting its layer would lose the edit.
        r.model->layers()[0][0].setContourModified(true);
    }
};

TEST(ProjectionCommand, WithoutALayerSelectedOkStaysDisabledAndSelectAllEnablesIt)
{
    ProjectionRun run;
    run.r.start(run.command);
    EXPECT_EQ(run.r.message(), "Select the layers for which to change the projection.");
    EXPECT_EQ(run.r.panel.form().pushButton->text(), "OK");
    EXPECT_EQ(run.r.panel.form().pushButton2->text(), "Select all layers");
    EXPECT_FALSE(run.r.panel.form().pushButton->isEnabled());
    run.r.panel.form().pushButton2->click();
    EXPECT_TRUE(run.r.panel.form().pushButton->isEnabled());
    // Selecting all layers adds one entry for the whole model, not one for each layer.
    ASSERT_EQ(run.r.selection().contCount(), 1);
    EXPECT_EQ(run.r.selection().getCont(0).kind(), TqnSD::MsrAbstractPickResult::ModelKind);
}

struct DiscardRow {
    const char* name;
    // The button the runner presses in the question box.
    int answer;
    bool changes;
};

class DiscardRows : public ::testing::TestWithParam<DiscardRow> { };

TEST_P(DiscardRows, NoKeepsTheBytesAndYesIsOneStep)
{
    const DiscardRow& row = GetParam();
    ProjectionRun run;
    DrawingRunner& r = run.r;
    r.start(run.command);
    const QByteArray before = r.bytes();
    r.panel.form().pushButton2->click();
    // Must exist before the click, because the dialog opens inside it and has to be answered
    // there.
    KitTest::ModalDriver driver(chooseThreePoints);
    r.panel.form().pushButton->click();
    EXPECT_FALSE(driver.timedOut);
    // The taps below count as plane points only in this phase.
    ASSERT_TRUE(run.command.inThreePointPhase());
    EXPECT_EQ(r.message(), "Select a point for the origin (bottom-left).");
    EXPECT_EQ(r.panel.form().checkBox->text(), "Select raw points");
    EXPECT_EQ(r.panel.form().pushButton->text(), "Cancel");
    // A plane turned a quarter round the sample's corner (100, 0).
    r.tap({ 100, 0, 0 });
    EXPECT_EQ(r.message(), "Select a point along the x-axis (bottom-right).");
    // Less than 1 mm from the first: a beep, and the x-axis point is asked for again.
    r.tap({ 100, 0.5, 0 });
    // The tap 0.5 mm away was refused, so the first point is still the only one held.
    EXPECT_EQ(run.command.pickedPoints(), 1);
    EXPECT_EQ(run.host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    r.tap({ 100, 100, 0 });
    EXPECT_EQ(r.message(), "Select a point along the y-axis (top-left).");
    // Set before the third tap, since that tap raises the question and needs the answer before it
    // returns.
    r.answer = row.answer;
    r.tap({ 0, 0, 0 });
    const Seen box = r.takeBox();
    // The question appears because ProjectionRun marked a contour as modified by hand.
    EXPECT_EQ(box.title, "Discard modifications");
    EXPECT_EQ(box.text, "Changing the projection mode will destroy all modifications.\nContinue anyway?");
    // Either way the command has ended.
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    // The two answers differ only in the model: No leaves its bytes as they were after the start,
    // Yes adds a single undo step.
    if (!row.changes) {
        r.expectUntouched(before, 0);
        return;
    }
    r.expectOneStep(before, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, DiscardRows,
    ::testing::Values(DiscardRow { "NoKeepsEverything", Kit::MsgBox::No, false },
        DiscardRow { "YesIsOneStep", Kit::MsgBox::Yes, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ProjectionCommand, CancelInTheThreePointPhaseEndsTheCommandWithNothingChanged)
{
    ProjectionRun run;
    DrawingRunner& r = run.r;
    r.start(run.command);
    const QByteArray before = r.bytes();
    r.panel.form().pushButton2->click();
    KitTest::ModalDriver driver(chooseThreePoints);
    r.panel.form().pushButton->click();
    ASSERT_TRUE(run.command.inThreePointPhase());
    r.tap({ 0, 0, 0 });
    r.tap({ 100, 0, 0 });
    EXPECT_EQ(run.command.pickedPoints(), 2);
    // A tap on nothing beeps and keeps asking for the third point.
    r.tap({ 150, 300, 0 });
    EXPECT_EQ(run.host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    EXPECT_EQ(run.command.pickedPoints(), 2);
    // The button that was OK in the selection phase is Cancel in this one.
    r.panel.form().pushButton->click();
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    // The question about lost edits belongs to the third point, which was never picked, so no box
    // may appear.
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    r.expectUntouched(before, 0);
}

TEST(ProjectionCommand, SinglePlaneOpensTheDialogAtOnceAndCancelEndsTheCommand)
{
    BeepHost host;
    DrawingRunner r;
    r.model->setSinglePlane(true);
    CommandProjection command(&r.stack, host.services());
    bool opened = false;
    // Created before the start, because with a single plane the start itself opens the dialog.
    KitTest::ModalDriver driver([&](QWidget* w) {
        if (auto* dialog = qobject_cast<ChangeProjectionDlg*>(w)) {
            // Set for the projection dialog alone, so another window cannot pass for it.
            opened = true;
            dialog->reject();
        }
    });
    // Taken before the start, unlike in the tests above, as the whole command runs within it.
    const QByteArray before = r.bytes();
    r.start(command);
    EXPECT_TRUE(opened);
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    r.expectUntouched(before, 0);
}

TEST(ProjectionCommand, NoLayersEndsTheCommandWithABox)
{
    BeepHost host;
    DrawingRunner r;
    r.useEmptyModel();
    CommandProjection command(&r.stack, host.services());
    // The box and the end of the command both happen inside the start, without a tap.
    r.start(command);
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "No Layers");
    EXPECT_EQ(r.stack.levelCommand(0), nullptr);
}

} // namespace projection_command_test
} // namespace
