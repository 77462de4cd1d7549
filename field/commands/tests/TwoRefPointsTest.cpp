/*
 * Picks two reference points with two taps, the first for a location and the second for the x
 * direction, and checks the poly that stores them. A tap selects a line, and the point taken is
 * one of the line's own points, not the place that was pressed. The second tap opens a modal
 * dialog that asks for the layer, so a ModalDriver with the answer has to be in place before it.
 * The refusals cover a repeated element, a cancelled dialog and a tap on nothing.
 */
#include <gtest/gtest.h>

#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandTwoRefPnts.h"
#include "kit/LineEdit.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measuring/AddContinueLayerDlg.h"

namespace {
namespace two_ref_points_test {

using namespace CommandTest;

// Layer 0 "Plan": a line along x from the origin and one at y 50, both 100 long.
void useLines(DrawingRunner& r)
{
    r.model = DrawingTest::newModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    // Each line gets a poly of its own, both in the same layer.
    for (double y : { 0.0, 50.0 }) {
        DrawingTest::Elems elems;
        elems.push_back(DrawingTest::line(0, y, 100, y));
        DrawingTest::addPoly(*r.model, layer, std::move(elems));
    }
    MeasureTest::settle(r);
}

// Answers the layer dialog: continue the last layer, a new layer named name, or cancel.
std::function<void(QWidget*)> answer(const QString& choice)
{
    // The choice is captured by value, because the driver calls this after answer() has returned.
    return [choice](QWidget* w) {
        auto* dialog = qobject_cast<FieldMeasuring::AddContinueLayerDlg*>(w);
        ASSERT_NE(dialog, nullptr);
        if (choice == "cancel") {
            dialog->cancelButton->click();
            return;
        }
        if (choice == "continue") {
            dialog->continueRadio->click();
        }
        else {
            dialog->newRadio->click();
            dialog->newNameEdit->setText(choice);
        }
        dialog->okButton->click();
    };
}

// The taps are where the drawing is pressed; location and direction are the points that should be
// stored. layers is the number of layers afterwards.
struct RefRow {
    const char* name;
    const char* choice;
    Ulv::Vec3 firstTap;
    Ulv::Vec3 secondTap;
    Ulv::Vec3 location;
    Ulv::Vec3 direction;
    int32_t layers;
};

class TwoRefPoints : public ::testing::TestWithParam<RefRow> { };

TEST_P(TwoRefPoints, StoresTheTwoPointsAsANewPolyOfTheChosenLayerInOneStep)
{
    const RefRow& row = GetParam();
    DrawingRunner r;
    useLines(r);
    const QByteArray before = r.bytes();
    CommandTwoRefPnts command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select first point for location");
    r.tap(row.firstTap);
    EXPECT_EQ(r.message(), "Select second point for x direction");
    EXPECT_TRUE(r.frame.m_showHover1);
    {
        KitTest::ModalDriver driver(answer(row.choice));
        r.tap(row.secondTap);
        EXPECT_FALSE(driver.timedOut);
    }
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_EQ(r.stack.levelCommand(2), nullptr) << "accepting ends the command";
    ASSERT_EQ(r.model->layers().count(), row.layers);
    // The chosen layer is the last in both cases: index 0 when the one layer is continued, index 1
    // when a new one is added.
    const TqnSD::MsrLayer& target = r.model->layers()[row.layers - 1];
    // The mask leaves out the alpha byte, so that red, green and blue alone are compared.
    EXPECT_EQ(target.color() & 0xFFFFFFu, QColor(Qt::green).rgb() & 0xFFFFFFu);
    const TqnSD::MsrPoly& poly = target[target.count() - 1];
    ASSERT_EQ(poly.count(), 2);
    for (int32_t i = 0; i < 2; ++i) {
        const Ulv::Vec3 p = poly[i].rawPoint();
        const Ulv::Vec3& want = i == 0 ? row.location : row.direction;
        EXPECT_NEAR(p.x, want.x, 1e-9) << i;
        EXPECT_NEAR(p.y, want.y, 1e-9) << i;
    }
    r.expectOneStep(before, 0);
}

// The points 0, 50 and 100 of a line are what a tap can give in these rows. A press at x = 30 is
// nearer to 50 than to 0 and gives the middle, one at 80 gives the end, one at 20 the start. The
// last row takes both points from one line, which is allowed because the taps lie on different
// halves.
INSTANTIATE_TEST_SUITE_P(Rows, TwoRefPoints,
    ::testing::Values(
        RefRow { "ContinueMiddleAndEnd", "continue", { 30, 0, 0 }, { 80, 50, 0 }, { 50, 0, 0 }, { 100, 50, 0 }, 1 },
        RefRow { "NewLayerStartAndEnd", "Reference", { 20, 50, 0 }, { 80, 0, 0 }, { 0, 50, 0 }, { 100, 0, 0 }, 2 },
        RefRow { "OneLineBothHalves", "continue", { 20, 0, 0 }, { 90, 0, 0 }, { 0, 0, 0 }, { 100, 0, 0 }, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TwoRefPointsRefusal, TheSameHalfOfOneElementIsTheSameElement)
{
    DrawingRunner r;
    useLines(r);
    CommandTwoRefPnts command(&r.stack, nullptr);
    r.start(command);
    // Both taps lie on the half from 0 to 50, though 20 is nearest to the start and 40 to the
    // middle. The half decides whether it is the same element, not the point it would give.
    r.tap({ 20, 0, 0 });
    r.tap({ 40, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Same Element");
    EXPECT_EQ(box.text, "You have selected the same element again.");
    EXPECT_TRUE(command.firstPick().isValid()) << "the location stays picked";
    EXPECT_FALSE(command.secondPick().isValid());
}

TEST(TwoRefPointsRefusal, CancellingTheDialogStoresNothingAndTheNextPressStartsOver)
{
    BeepHost host;
    DrawingRunner r;
    useLines(r);
    const QByteArray before = r.bytes();
    CommandTwoRefPnts command(&r.stack, host.services());
    r.start(command);
    r.tap({ 30, 0, 0 });
    {
        // The block removes the driver after the cancelled dialog. The next tap must open none, as
        // it counts as a first tap again.
        KitTest::ModalDriver driver(answer("cancel"));
        r.tap({ 80, 50, 0 });
    }
    r.expectUntouched(before, 0);
    EXPECT_EQ(r.stack.levelCommand(2), &command);
    r.tap({ 80, 50, 0 });
    EXPECT_EQ(r.message(), "Select second point for x direction");
    EXPECT_FALSE(command.secondPick().isValid());
    // No line is near this point. The single beep in the list also shows that cancelling the
    // dialog made no sound.
    r.tap({ 590, 390, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
}

} // namespace two_ref_points_test
} // namespace
