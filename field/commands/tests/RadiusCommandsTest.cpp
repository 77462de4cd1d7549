/*
 * Drives the commands that work on curves through their radius: one gives a tapped arc or circle a
 * typed radius, one replaces a measured contour by a fitted circle, and one builds an arc over two
 * tapped points. The tests start a command on a DrawingRunner, tap and type as a user would, then
 * find the resulting curve by its centre with curveAbout. Snapshots from bytes(), taken before an
 * action, let them tell a single undoable step from no change at all.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <cmath>
#include <numbers>

#include "DrawingRunner.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandAdjRadius.h"
#include "commands/CommandGenRadius.h"
#include "measurement/MsrPoly.h"

namespace {
namespace radius_commands_test {

using namespace CommandTest;

// Beside the sample's squares: an arc about (130, 40) of radius 30 from (130, 10) to (130, 70)
// through (160, 40), and a circle about (150, 150) of radius 30.
void addCurves(DrawingRunner& r)
{
    TqnSD::MsrLayer& layer = r.model->layers()[0];
    DrawingTest::Elems arc;
    arc.push_back(DrawingTest::arc(130, 10, 130, 70, 130, 40, true));
    DrawingTest::addPoly(*r.model, layer, std::move(arc));
    DrawingTest::Elems circle;
    // The first point lies on the circle, 30 to the right of the centre, and so gives the radius.
    circle.push_back(std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(180, 150, 0), Ulv::Vec2(150, 150), true));
    DrawingTest::addPoly(*r.model, layer, std::move(circle));
    r.frame.setModel(r.model.get(), true);
    // Emptied so that the two added polys do not count: the tests expect depth 0 before a
    // command's first change.
    r.model->undoStack().clear();
}

// Finds the curve in layer 0 whose centre lies within 1e-9 of (cx, cy), or returns null. The same
// radius variable is handed over for each element tried, so it counts only with a non-null result;
// after a miss it may hold another curve's radius. The tests look the curve up again after a
// change instead of keeping the pointer, because an edit may replace the element.
const Ulv::Elem* curveAbout(TqnSD::MsrDataModel& m, double cx, double cy, double& radius)
{
    for (const Ulv::Elem* e : elementsOf(m, 0)) {
        Ulv::Vec2 c;
        if (FieldCommands::curveCentre(*e, c, radius) && std::hypot(c.x - cx, c.y - cy) < 1e-9)
            return e;
    }
    return nullptr;
}

// One edit: shown is the field's text right after the tap, typed is what is entered over it, and
// radius is the value expected afterwards. With changes false the drawing must keep its bytes.
struct AdjustRow {
    const char* name;
    Ulv::Vec3 tap;
    Ulv::Vec2 centre;
    const char* shown;
    const char* typed;
    double radius;
    bool changes;
};

class AdjustRadius : public ::testing::TestWithParam<AdjustRow> { };

TEST_P(AdjustRadius, GivesTheTappedCurveTheTypedRadiusAboutItsCentre)
{
    const AdjustRow& row = GetParam();
    DrawingRunner r;
    addCurves(r);
    CommandAdjRadius command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select arc or circle for radius change");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    r.tap(row.tap);
    EXPECT_TRUE(r.panel.isValueVisible(0));
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), row.shown);
    const QByteArray before = r.bytes();
    r.type(QString::fromLatin1(row.typed));
    // The test emits the signal itself, in place of a user leaving the field.
    emit r.panel.editingFinished();
    EXPECT_TRUE(r.boxes().empty());
    double radius = 0;
    ASSERT_NE(curveAbout(*r.model, row.centre.x, row.centre.y, radius), nullptr);
    EXPECT_NEAR(radius, row.radius, 1e-9);
    if (!row.changes) {
        r.expectUntouched(before, 0);
        return;
    }
    // The pick follows the replacement: a second value applies to it.
    const QByteArray once = r.bytes();
    r.type("12");
    emit r.panel.editingFinished();
    ASSERT_NE(curveAbout(*r.model, row.centre.x, row.centre.y, radius), nullptr);
    EXPECT_NEAR(radius, 12.0, 1e-9);
    r.expectOneStep(once, 1);
    // Both edits are separate steps, so two undos must lead back to the bytes from before the
    // first one.
    ASSERT_TRUE(r.model->undoStack().undo());
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.bytes(), before);
}

INSTANTIATE_TEST_SUITE_P(Radii, AdjustRadius,
    ::testing::Values(AdjustRow { "Arc", { 160, 40, 0 }, { 130, 40 }, "30.0", "40", 40.0, true },
        AdjustRow { "Circle", { 180, 150, 0 }, { 150, 150 }, "30.0", "20", 20.0, true },
        AdjustRow { "TheRadiusItHasChangesNothing", { 160, 40, 0 }, { 130, 40 }, "30.0", "30", 30.0, false },
        AdjustRow { "BelowTheFloorIsTheFloor", { 180, 150, 0 }, { 150, 150 }, "30.0", "0.001", 0.01, true },
        AdjustRow { "NotANumberChangesNothing", { 160, 40, 0 }, { 130, 40 }, "30.0", "inf", 30.0, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(AdjustRadiusCommand, ALineIsNoCurve)
{
    DrawingRunner r;
    addCurves(r);
    CommandAdjRadius command(&r.stack, nullptr);
    r.start(command);
    // Hits the bottom edge of the sample's 100 by 100 square, which is a line.
    r.tap({ 50, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Invalid Element");
    EXPECT_EQ(box.text, "The selected element is not a circle nor an arc");
    EXPECT_FALSE(command.pick().isValid());
    EXPECT_FALSE(r.panel.isValueVisible(0));
}

TEST(ApproxCircleCommand, AContourWithoutMeasuredPointsHasNoSolution)
{
    DrawingRunner r;
    CommandApproxCircle command(&r.stack, nullptr);
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap({ 50, 0, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "No Solution");
    EXPECT_EQ(box.text, "Failed to approximate a circle\nthrough the selected points");
    r.expectUntouched(before, 0);
}

TEST(ApproxCircleCommand, ReplacesTheContourByTheFittedCircleAndTakesNewRadii)
{
    DrawingRunner r;
    // The first square's poly measured along a circle about (50, 50) of radius 40.
    TqnSD::MsrPoly& poly = r.model->layers()[0][0];
    // The points are 15 degrees apart, from (90, 50) at i = 0 to 345 degrees at i = 23, so they
    // cover one full turn without repeating the first.
    for (int i = 0; i < 24; ++i) {
        const double a = i * std::numbers::pi / 12.0;
        poly.append(Ulv::Vec3(50 + 40 * std::cos(a), 50 + 40 * std::sin(a), 0), -1);
    }
    r.model->undoStack().clear();
    CommandApproxCircle command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), "Select contour for circle approximation");
    const QByteArray before = r.bytes();
    r.tap({ 50, 0, 0 });
    EXPECT_TRUE(r.boxes().empty());
    double radius = 0;
    const Ulv::Elem* circle = curveAbout(*r.model, 50, 50, radius);
    ASSERT_NE(circle, nullptr);
    EXPECT_TRUE(circle->isCircle());
    // The radius of the fit gets a wider tolerance than a typed one, but the lookup above already
    // demanded its centre to within 1e-9.
    EXPECT_NEAR(radius, 40.0, 1e-6);
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "40.0");
    r.expectOneStep(before, 0);
    const QByteArray fitted = r.bytes();
    r.type("25");
    emit r.panel.editingFinished();
    ASSERT_NE(curveAbout(*r.model, 50, 50, radius), nullptr);
    EXPECT_NEAR(radius, 25.0, 1e-9);
    r.expectOneStep(fitted, 1);
}

// ---------------------------------------------------------------- general radius

struct GeneralRow {
    const char* name;
    // Index of the unit in which typed is read: in the rows below 0 is millimetres and 3 is
    // inches. The expected centre and radius stay in millimetres.
    int32_t unit;
    bool radiusMode;
    const char* typed;
    Ulv::Vec3 side;
    int answer;
    // The arc from (0, 0) to (100, 0): its centre and radius in mm, or the refusal's box.
    Ulv::Vec2 centre;
    double radius;
    // Null when an arc is expected. This selects the branch at the end of the test, and text is
    // compared only when it is set.
    const char* box;
    const char* text;
};

class GeneralRadius : public ::testing::TestWithParam<GeneralRow> { };

TEST_P(GeneralRadius, BuildsTheArcOverTheChordOrRefusesKeepingTheStep)
{
    const GeneralRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    r.answer = row.answer;
    Tqn::setCurrentUnitIndex(row.unit);
    CommandGenRadius command(&r.stack, host.services());
    r.start(command);
    // The command starts in offset mode; one click switches it to radius mode.
    if (row.radiusMode)
        r.clickButton();
    EXPECT_EQ(command.offsetMode(), !row.radiusMode);
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), row.radiusMode ? "Radius:" : "Offset:");
    const QByteArray before = r.bytes();
    // Both taps are 5 away from a corner of the square and still pick it, since the arc is
    // expected over exactly (0, 0) to (100, 0).
    r.tap({ 5, 0, 0 });
    EXPECT_EQ(r.message(), "Select the second point for the arc");
    r.tap({ 95, 0, 0 });
    ASSERT_EQ(command.step(), 2);
    EXPECT_EQ(r.message(), "Click for the direction of the arc");
    // "nan" converts without an error, and a NaN compares false with every number, so a plain
    // check for offset <= 0 would let it through.
    r.type(QString::fromLatin1(row.typed));
    r.tap(row.side);
    const Seen box = r.takeBox();
    if (row.box) {
        EXPECT_EQ(box.title, row.box);
        EXPECT_EQ(box.text, row.text);
        // A refusal keeps both points, so another value can be tried without picking them again.
        // The three taps give one beep in total.
        EXPECT_EQ(command.step(), 2);
        EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kConfirmBeep, 0 } }));
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_EQ(command.step(), 0);
    double radius = 0;
    const Ulv::Elem* arc = curveAbout(*r.model, row.centre.x, row.centre.y, radius);
    ASSERT_NE(arc, nullptr) << "no arc about the expected centre";
    EXPECT_NEAR(radius, row.radius, 1e-9);
    // The stored flag is true for offset mode and false for radius mode.
    EXPECT_EQ(QSettings().value("RadiusMode").toBool(), !row.radiusMode);
    r.expectOneStep(before, 0);
}

// Tapped last to choose the side of the chord on y = 0 towards which the arc bulges.
const Ulv::Vec3 kBelow(50, -30, 0);
const Ulv::Vec3 kAbove(50, 30, 0);

const GeneralRow kGeneralRows[] = {
    // Offset 20 over a chord of 100: radius (50² + 20²) / 40 = 72.5, the centre on the other side.
    { "OffsetBulgingDown", 0, false, "20", kBelow, Kit::MsgBox::Ok, { 50, 52.5 }, 72.5, nullptr, nullptr },
    { "OffsetBulgingUp", 0, false, "20", kAbove, Kit::MsgBox::Ok, { 50, -52.5 }, 72.5, nullptr, nullptr },
    { "OffsetInInches", 3, false, "1", kBelow, Kit::MsgBox::Ok, { 50, (2500 - 645.16) / 50.8 }, (2500 + 645.16) / 50.8,
        nullptr, nullptr },
    { "RadiusGivesTheShorterArc", 0, true, "72.5", kBelow, Kit::MsgBox::Ok, { 50, 52.5 }, 72.5, nullptr, nullptr },
    { "LargeOffsetAccepted", 0, false, "60", kBelow, Kit::MsgBox::Yes, { 50, (2500 - 3600) / 120.0 },
        (2500 + 3600) / 120.0, nullptr, nullptr },
    { "RadiusBelowHalfTheChord", 0, true, "30", kBelow, Kit::MsgBox::Ok, {}, 0, "Radius Too Small",
        "Cannot generate an arc with a radius\nless than 50.\nPlease specify a larger radius." },
    { "ZeroOffset", 0, false, "0", kBelow, Kit::MsgBox::Ok, {}, 0, "Offset Too Small",
        "Cannot generate an arc with a\nnegative offset.\nPlease specify a larger offset." },
    { "OffsetNotANumber", 0, false, "nan", kBelow, Kit::MsgBox::Ok, {}, 0, "Offset Too Small",
        "Cannot generate an arc with a\nnegative offset.\nPlease specify a larger offset." },
    { "LargeOffsetDeclined", 0, false, "60", kBelow, Kit::MsgBox::No, {}, 0, "Offset Too Large",
        "The specified offset produces an arc\nof more than 180 degrees.\nContinue anyway?" },
};

INSTANTIATE_TEST_SUITE_P(Radii, GeneralRadius, ::testing::ValuesIn(kGeneralRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(GeneralRadiusCommand, DecliningALargeOffsetPutsHalfTheChordIntoTheField)
{
    DrawingRunner r;
    r.answer = Kit::MsgBox::No;
    CommandGenRadius command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 5, 0, 0 });
    r.tap({ 95, 0, 0 });
    r.type("60");
    r.tap(kBelow);
    // Half the chord of 100 is the largest offset that stays within 180 degrees.
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "50.000");
}

TEST(GeneralRadiusCommand, TheSamePointAgainKeepsTheFirst)
{
    BeepHost host;
    DrawingRunner r;
    CommandGenRadius command(&r.stack, host.services());
    r.start(command);
    r.tap({ 5, 0, 0 });
    // A different spot, but it picks the same corner (0, 0) as the first tap.
    r.tap({ 0, 5, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Same Point");
    EXPECT_EQ(command.step(), 1);
    r.tap({ 50, 50, 0 }); // beside everything
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kConfirmBeep, 0 }, { kConfirmBeep, 0 } }));
}

} // namespace radius_commands_test
} // namespace
