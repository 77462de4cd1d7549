/*
 * Lays measured points on a cylinder whose axis is known, runs the center line command on them and
 * looks for that axis in the drawing. The command asks for the radius in a modal dialog while it
 * starts, so a RadiusAnswers object has to exist before startBaseCommand is called. The picks are
 * built by hand and passed to the command or to collectPickPoints directly, without taps. Besides
 * the fitted line the tests cover the unit of the radius, refused input and the points each kind
 * of pick yields.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "MeasureSamples.h"
#include "commands/CommandTubeCenterLine.h"
#include "kit/LineEdit.h"
#include "kit/PromptDlg.h"
#include "kit/tests/KitTestSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace tube_center_line_test {

using namespace CommandTest;

// Layer 0 "Plan" keeps the bench's squares; layer 1 "Tube" holds one poly of count points on a
// cylinder of radius 10 around the axis y = 100, z = 0: the first half round the ring at x 0, the
// others round the ring at x 250, as the templater measures a straight near both its ends.
void useCylinder(DrawingRunner& r, int count)
{
    const TqnSD::MsrPen* pen = r.model->pens().count() > 0 ? &r.model->pens()[0] : nullptr;
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, u"Tube");
    TqnSD::MsrPoly* poly = layer.addPoly(pen, 0, 0.7, false, 9999.9, 1.605702911834783, false, false);
    for (int i = 0; i < count; ++i) {
        // An odd count puts the extra point on the second ring: 5 points give 2 at x = 0 and 3 at
        // x = 250.
        const bool first = i < count / 2;
        const int ring = first ? count / 2 : count - count / 2;
        // The count starts again at 0 for the second ring, so each ring is divided evenly by its
        // own number of points.
        const double a = 2.0 * std::numbers::pi * (first ? i : i - count / 2) / ring + 0.3;
        poly->append({ first ? 0.0 : 250.0, 100.0 + 10.0 * std::cos(a), 10.0 * std::sin(a) }, 0);
    }
    MeasureTest::settle(r);
}

// Names poly 0 of the layer, the one useCylinder adds. Callers change the kind afterwards to turn
// the same pick into one of a whole layer or of the model.
TqnSD::MsrPickContResult polyPick(DrawingRunner& r, int32_t layer)
{
    TqnSD::MsrPickContResult pick(r.model.get(), layer, 0, TqnSD::MsrPickContResult::Position());
    pick.setKind(TqnSD::MsrAbstractPickResult::PolyKind);
    return pick;
}

// Answers the radius dialog with the texts in turn; an empty text cancels. It records what the
// dialog showed at first.
struct RadiusAnswers {
    explicit RadiusAnswers(std::vector<QString> texts)
        : driver([this, texts](QWidget* w) {
            auto* dialog = qobject_cast<Kit::PromptDlg*>(w);
            // A failed assertion returns from this handler alone; the dialog then stays
            // unanswered.
            ASSERT_NE(dialog, nullptr);
            // Read before the answer is typed in, so it is the text the command itself put there.
            shown.push_back(dialog->m_lineEdit->text());
            // Once the texts are used up the dialog is cancelled, so a command that keeps asking
            // comes to an end. asked counts that dialog too.
            const QString text = asked < texts.size() ? texts[asked] : QString();
            ++asked;
            if (text.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->m_lineEdit->setText(text);
            dialog->accept();
        })
    {
    }
    // Declared before the driver on purpose of order: members are initialised as declared and
    // destroyed in reverse, so asked and shown exist for as long as the handler can be called.
    std::size_t asked = 0;
    std::vector<QString> shown;
    KitTest::ModalDriver driver;
};

// added tells whether a center line is expected from count points; five are refused and six are
// enough.
struct PointsRow {
    const char* name;
    int count;
    bool added;
};

class TubeCenterLinePoints : public ::testing::TestWithParam<PointsRow> { };

TEST_P(TubeCenterLinePoints, SixPointsOnTheCylinderGiveTheAxisInOneStepFiveAreTooFew)
{
    const PointsRow& row = GetParam();
    DrawingRunner r;
    useCylinder(r, row.count);
    CommandTubeCenterLine command(&r.stack, nullptr);
    {
        // The block ends the driver once the radius is given, so it doesn't meet the box that the
        // pick may bring.
        RadiusAnswers answers({ "10" });
        r.stack.startBaseCommand(&command);
        EXPECT_FALSE(answers.driver.timedOut);
    }
    EXPECT_DOUBLE_EQ(command.radius(), 10.0);
    ASSERT_EQ(r.stack.baseCommand(), &command);
    const QByteArray before = r.bytes();
    const TqnSD::MsrPickContResult pick = polyPick(r, 1);
    command.processPick(&pick);
    if (!row.added) {
        const Seen box = r.takeBox();
        EXPECT_EQ(box.title, "Not enough points");
        EXPECT_EQ(box.text, "Too few points are selected to compute the center line.");
        r.expectUntouched(before, 0);
        // The rest of the test is about the added line, which the row with too few points doesn't
        // have.
        return;
    }
    EXPECT_TRUE(r.boxes().empty());
    const TqnSD::MsrLayer& layer = r.model->layers()[1];
    ASSERT_EQ(layer.count(), 2) << "the line comes in a new poly";
    // The axis runs between the planes of the two rings. The tolerance is wide because the line
    // comes out of a fit, not out of stored coordinates.
    EXPECT_NE(findLine(*r.model, 1, { 0, 100, 0 }, { 250, 100, 0 }, 1e-3), nullptr);
    r.expectOneStep(before, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, TubeCenterLinePoints,
    ::testing::Values(PointsRow { "Five", 5, false }, PointsRow { "Six", 6, true }, PointsRow { "Twelve", 12, true }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(TubeCenterLineRadius, InchesAreStoredAsMillimetresAndShownAgainNoLengthIsAskedAgain)
{
    DrawingRunner r;
    useCylinder(r, 6);
    Tqn::setCurrentUnitIndex(3);
    CommandTubeCenterLine command(&r.stack, nullptr);
    {
        // The first answer is no usable length, so a second dialog follows and takes 1 inch,
        // stored as 25.4.
        RadiusAnswers answers({ "0", "1" });
        r.stack.startBaseCommand(&command);
        EXPECT_EQ(answers.asked, 2u);
        EXPECT_EQ(answers.shown.front(), "") << "no radius yet: the field is empty";
        EXPECT_EQ(answers.shown[1], "0") << "a radius of 0 is asked again, with the text as typed";
    }
    EXPECT_NEAR(command.radius(), 25.4, 1e-12);
    // Ends the first run, so that the same command object can be started again with the radius it
    // kept.
    r.stack.cancelAll();
    {
        // The empty text cancels. The field shows 25.4 mm converted back to the unit in use, which
        // is "1".
        RadiusAnswers answers({ "" });
        r.stack.startBaseCommand(&command);
        ASSERT_EQ(answers.shown.size(), 1u);
        EXPECT_EQ(answers.shown.front(), "1");
    }
    EXPECT_EQ(r.stack.baseCommand(), nullptr) << "cancel ends the command";
    EXPECT_NEAR(command.radius(), 25.4, 1e-12) << "kept from run to run";
}

TEST(TubeCenterLineFit, AWrongRadiusBeepsAndLeavesNoStep)
{
    BeepHost host;
    DrawingRunner r;
    useCylinder(r, 8);
    CommandTubeCenterLine command(&r.stack, host.services());
    // Sets the radius without the dialog. The points lie 10 from the axis, so no cylinder of
    // radius 2 fits them.
    command.setRadius(2.0);
    const QByteArray before = r.bytes();
    EXPECT_FALSE(command.buildCenterLine(collectPickPoints(polyPick(r, 1)), &r.model->layers()[1]));
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kErrorBeep, 0 } }));
    // A layer that is not the measurement's begins no step.
    TqnSD::MsrLayer stray(u"stray");
    // The radius is right this time, so the refusals below come from the layer and not from the
    // fit.
    command.setRadius(10.0);
    EXPECT_FALSE(command.buildCenterLine(collectPickPoints(polyPick(r, 1)), &stray));
    EXPECT_FALSE(command.buildCenterLine(collectPickPoints(polyPick(r, 1)), nullptr));
    r.expectUntouched(before, 0);
}

TEST(TubeCenterLinePicks, EachKindOfPickGivesItsPoints)
{
    DrawingRunner r;
    useCylinder(r, 6);
    EXPECT_EQ(collectPickPoints(polyPick(r, 1)).size(), 6u);
    TqnSD::MsrPickContResult layer = polyPick(r, 1);
    // The layer has a single poly, so the whole layer gives the same six points as the poly.
    layer.setKind(TqnSD::MsrAbstractPickResult::LayerKind);
    EXPECT_EQ(collectPickPoints(layer).size(), 6u);
    TqnSD::MsrPickContResult all = polyPick(r, 1);
    // A pick of the whole model yields nothing, although it still carries the indexes of the layer
    // and the poly.
    all.setKind(TqnSD::MsrAbstractPickResult::ModelKind);
    EXPECT_TRUE(collectPickPoints(all).empty());
    TqnSD::MsrPickContResult invalid;
    EXPECT_TRUE(collectPickPoints(invalid).empty());
}

} // namespace tube_center_line_test
} // namespace
