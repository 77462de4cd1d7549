/*
 * Runs the tube bend command against a small fixed drawing and checks its prompts, stored radii,
 * preview and the layer it adds. useSections builds the drawing in the runner, then each test
 * starts the command on the runner's stack, feeds it through enter, force and taps, and presses
 * the panel button to commit. The radius field serves two values, the tube radius and the bend
 * radius, and the check box decides which one is being edited. Nothing enters the model before the
 * button is pressed, so the undo depth and byte snapshots show exactly what one press did.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandConnectTubeSections.h"
#include "kit/LineEdit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace connect_tube_sections_test {

using namespace CommandTest;

// Layer 0: the straight (0, 0)-(100, 0), the straight (150, 50)-(150, 150) whose axes meet at
// (150, 0), the straight (0, 200)-(100, 200) parallel to the first, and an arc.
void useSections(DrawingRunner& r)
{
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    constexpr double kLines[3][4] = { { 0, 0, 100, 0 }, { 150, 50, 150, 150 }, { 0, 200, 100, 200 } };
    for (const auto& l : kLines) {
        DrawingTest::Elems elems;
        elems.push_back(DrawingTest::line(l[0], l[1], l[2], l[3]));
        DrawingTest::addPoly(*r.model, layer, std::move(elems));
    }
    // The ends lie 50 either side of (350, 0), so the circle passes through (350, 50), the spot
    // tapped by the refusal test.
    DrawingTest::Elems arc;
    arc.push_back(DrawingTest::arc(300, 0, 400, 0, 350, 0, true));
    DrawingTest::addPoly(*r.model, layer, std::move(arc));
    MeasureTest::settle(r);
}

// Typing is followed by a hand-sent editingFinished, which commits the value as leaving the field
// would.
void enter(DrawingRunner& r, const QString& text)
{
    r.type(text);
    emit r.panel.editingFinished();
}

// Both calls are needed: setChecked changes the box but does not emit a click signal in Qt, so the
// panel's own signal is sent by hand with the same state.
void force(DrawingRunner& r, bool on)
{
    r.panel.form().checkBox->setChecked(on);
    emit r.panel.checkBoxClicked(on);
}

TEST(ConnectTubeSections, PromptFollowsTheFirstRuleThatApplies)
{
    DrawingRunner r;
    useSections(r);
    CommandConnectTubeSections command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Enter a tube radius > 0.");
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Tube radius:");
    EXPECT_EQ(r.panel.form().checkBox->text(), "Force bend radius");
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    enter(r, "10");
    EXPECT_DOUBLE_EQ(command.tubeRadius(), 10.0);
    EXPECT_EQ(r.message(), "Select the first line to connect.");
    // The middle of the first straight, well away from its ends and from the other lines.
    r.tap({ 50, 0, 0 });
    EXPECT_EQ(r.message(), "Select the second line to connect.");
    // The same spot again lets it go.
    r.tap({ 50, 0, 0 });
    EXPECT_FALSE(command.firstLine().isValid());
    r.tap({ 50, 0, 0 });
    r.tap({ 150, 100, 0 });
    EXPECT_EQ(r.message(), "Select two or more points on the bend.");
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    // With the radius forced, two lines are enough: the request for points on the bend disappears
    // and the button is enabled, although no bend radius has been typed yet.
    force(r, true);
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Bend radius:");
    EXPECT_EQ(r.message(), "Click the 'Done' button to add the bend.");
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    // Forced: presses change nothing, the lines stay until Done.
    r.tap({ 0, 200, 0 });
    EXPECT_TRUE(command.secondLine().isValid());
    // Picking lines and changing the mode leave no undo step behind.
    EXPECT_EQ(r.depth(), 0);
}

TEST(ConnectTubeSections, AnArcOrAMissIsRefusedWithTheWarningBeep)
{
    BeepHost host;
    DrawingRunner r;
    useSections(r);
    CommandConnectTubeSections command(&r.stack, host.services());
    r.start(command);
    r.tap({ 350, 50, 0 });
    r.tap({ 900, 900, 0 });
    // One warning beep for the arc and one for the empty spot; both refusals leave the first line
    // unset.
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 }, { kWarnBeep, -1 } }));
    EXPECT_FALSE(command.firstLine().isValid());
}

TEST(ConnectTubeSections, InchesStoreMillimetresAndEachModeShowsItsOwnRadius)
{
    DrawingRunner r;
    useSections(r);
    // Index 3 makes typed values count as inches while the command stores millimetres: 2 becomes 2
    // * 25.4 = 50.8 and 1 becomes 25.4.
    Tqn::setCurrentUnitIndex(3);
    CommandConnectTubeSections command(&r.stack, nullptr);
    r.start(command);
    enter(r, "2");
    EXPECT_NEAR(command.tubeRadius(), 50.8, 1e-12);
    force(r, true);
    enter(r, "1");
    EXPECT_NEAR(command.bendRadius(), 25.4, 1e-12);
    // Switching the mode swaps the text of the single edit field but keeps both stored radii, so
    // 2.000 and 1.000 each return in the unit they were typed in.
    force(r, false);
    EXPECT_EQ(r.panel.form().valueEdit->text(), "2.000");
    force(r, true);
    EXPECT_EQ(r.panel.form().valueEdit->text(), "1.000");
}

TEST(ConnectTubeSections, ForcedRadiusZeroGivesTwoLinesMeetingAtTheCornerInOneStep)
{
    DrawingRunner r;
    useSections(r);
    CommandConnectTubeSections command(&r.stack, nullptr);
    r.start(command);
    force(r, true);
    // Zero is accepted as a bend radius, unlike the tube radius, whose prompt asks for a value
    // above zero.
    enter(r, "0");
    r.tap({ 50, 0, 0 });
    r.tap({ 150, 100, 0 });
    // Taken after the picks and before Done, so the comparison covers the bend alone.
    const QByteArray before = r.bytes();
    ASSERT_NE(command.previewBend(), nullptr);
    // The first axis is y = 0 and the second is x = 150, which puts the corner at (150, 0), beyond
    // the end of both straights.
    EXPECT_NEAR(command.previewBend()->intersection.x, 150.0, 1e-9);
    EXPECT_NEAR(command.previewBend()->intersection.y, 0.0, 1e-9);
    r.clickButton();
    EXPECT_EQ(r.takeBox().title, "");
    ASSERT_EQ(r.model->layers().count(), 2);
    const TqnSD::MsrLayer& bend = r.model->layers()[1];
    EXPECT_EQ(QString::fromUtf16(bend.objectName()), "bend");
    const std::vector<const Ulv::Elem*> elems = elementsOf(*r.model, 1);
    ASSERT_EQ(elems.size(), 2u);
    // The sections run on to the corner: (100, 0) to (150, 0) and (150, 0) to (150, 50).
    EXPECT_NE(findLine(*r.model, 1, { 100, 0, 0 }, { 150, 0, 0 }, 1e-9), nullptr);
    EXPECT_NE(findLine(*r.model, 1, { 150, 0, 0 }, { 150, 50, 0 }, 1e-9), nullptr);
    EXPECT_FALSE(command.firstLine().isValid()) << "the picks are emptied after Done";
    EXPECT_EQ(r.stack.levelCommand(0), &command) << "it stays for the next bend";
    r.expectOneStep(before, 0);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.model->layers().count(), 1) << "one undo removes the bend layer";
}

TEST(ConnectTubeSections, ForcedRadiusGivesAnArcOfThatRadiusInAKindFiveLayer)
{
    DrawingRunner r;
    useSections(r);
    CommandConnectTubeSections command(&r.stack, nullptr);
    r.start(command);
    force(r, true);
    enter(r, "20");
    r.tap({ 50, 0, 0 });
    r.tap({ 150, 100, 0 });
    r.clickButton();
    ASSERT_EQ(r.model->layers().count(), 2);
    EXPECT_EQ(r.model->layers()[1].planeMode(), 5);
    const std::vector<const Ulv::Elem*> elems = elementsOf(*r.model, 1);
    // A radius above zero yields a single arc, where radius zero gave two lines. The size and type
    // are asserted first because a failed ASSERT leaves the test before the cast below could touch
    // something that is not an arc.
    ASSERT_EQ(elems.size(), 1u);
    ASSERT_TRUE(elems[0]->isArc());
    EXPECT_NEAR(static_cast<const Ulv::Elem_Arc*>(elems[0])->radius(), 20.0, 1e-6);
}

struct ParallelRow {
    const char* name;
    bool forced;
};

// Runs the same failure through both ways of getting a radius: typed in by force, or worked out
// from points on the bend.
class ConnectParallel : public ::testing::TestWithParam<ParallelRow> { };

TEST_P(ConnectParallel, ParallelLinesGiveCalculationErrorAndAddNothing)
{
    DrawingRunner r;
    useSections(r);
    CommandConnectTubeSections command(&r.stack, nullptr);
    r.start(command);
    enter(r, "10");
    if (GetParam().forced) {
        force(r, true);
        enter(r, "20");
    }
    r.tap({ 50, 0, 0 });
    r.tap({ 50, 200, 0 });
    // Without a forced radius two bend points are needed as well. These taps land on the same two
    // straights, yet they are collected as points because both lines are already chosen, and they
    // show up in the selection.
    if (!GetParam().forced) {
        r.tap({ 20, 0, 0 });
        r.tap({ 80, 200, 0 });
        ASSERT_EQ(r.selection().contCount(), 2);
    }
    // The button goes by whether the input is complete, not by whether a bend exists, so the error
    // is reported when it is pressed.
    EXPECT_TRUE(r.panel.form().pushButton->isEnabled());
    EXPECT_EQ(command.previewBend(), nullptr) << "no preview for lines that do not meet";
    const QByteArray before = r.bytes();
    r.clickButton();
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Calculation error");
    EXPECT_EQ(box.text, "Lines have no intersection.");
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.model->layers().count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ConnectParallel,
    ::testing::Values(ParallelRow { "Forced", true }, ParallelRow { "FromPoints", false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ConnectTubeSections, ThePreviewIsComputedOncePerChangeNotPerRepaint)
{
    DrawingRunner r;
    useSections(r);
    CommandConnectTubeSections command(&r.stack, nullptr);
    r.start(command);
    force(r, true);
    enter(r, "20");
    r.tap({ 50, 0, 0 });
    r.tap({ 150, 100, 0 });
    (void)command.previewBend();
    // Read after one previewBend call, so the preview for radius 20 is already counted and the
    // repaints below must add nothing. The later change to 25 must add exactly one.
    const int32_t computed = command.previewComputations();
    for (int i = 0; i < 3; ++i) {
        r.frame.repaint();
        (void)command.previewBend();
    }
    EXPECT_EQ(command.previewComputations(), computed);
    enter(r, "25");
    (void)command.previewBend();
    EXPECT_EQ(command.previewComputations(), computed + 1);
}

} // namespace connect_tube_sections_test
} // namespace
