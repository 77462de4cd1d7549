/*
 * Drives the circle command through taps and typed radii on a sample drawing and checks the
 * prompts, the message boxes, the resulting circle and the undo step. The command first takes a
 * centre, then either a second tap or a radius typed into the prompt panel; its count() is 1 while
 * a centre is held and returns to 0 once the circle exists. A typed radius is applied with a
 * delay, so those tests wait in the event loop until it is no longer pending.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtTest/QTest>

#include <cmath>

#include "DrawingRunner.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandCircle.h"

namespace {
namespace circle_command_test {

using namespace CommandTest;

// Returns the first circle found, or null if there is none, which is why callers assert the result
// before using it. The pointer refers to an element of the model, not to a copy.
const Ulv::Elem_Circle* findCircle(TqnSD::MsrDataModel& m)
{
    for (const Ulv::Elem* e : elementsOf(m, 0))
        if (e->isCircle())
            return dynamic_cast<const Ulv::Elem_Circle*>(e);
    return nullptr;
}

const char* const kCentre = "Select the center of the circle";
const char* const kSecond = "Select a second point on the circle or type radius";

// A null box means the circle is expected to be drawn. With a box set, centre and radius are
// ignored and the tap must be refused with that title and text.
struct TapRow {
    const char* name;
    Ulv::Vec3 centre;
    Ulv::Vec3 rim;
    Ulv::Vec2 expectedCentre;
    double radius;
    const char* box;
    const char* text;
};

class CircleByTaps : public ::testing::TestWithParam<TapRow> { };

TEST_P(CircleByTaps, DrawsOneUndoableCircleOrRefuses)
{
    const TapRow& row = GetParam();
    DrawingRunner r;
    CommandCircle command(&r.stack, nullptr);
    r.start(command);
    EXPECT_EQ(r.message(), kCentre);
    EXPECT_FALSE(r.panel.isValueVisible(0));
    // Taken before the first tap, so the centre tap is covered too: the drawing must differ from
    // these bytes by one step after success and by nothing after a refusal.
    const QByteArray before = r.bytes();
    r.tap(row.centre);
    ASSERT_EQ(command.count(), 1);
    EXPECT_EQ(r.message(), kSecond);
    EXPECT_TRUE(r.panel.isValueVisible(0));
    r.tap(row.rim);
    const Seen box = r.takeBox();
    if (row.box) {
        EXPECT_EQ(box.title, row.box);
        EXPECT_EQ(box.text, row.text);
        // The refusal drops the second point but keeps the centre, so the user can tap again
        // without starting over.
        EXPECT_EQ(command.count(), 1);
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty()) << box.title.toStdString();
    // The command stays active after a circle, forgets the centre and asks for the next one.
    EXPECT_EQ(command.count(), 0);
    EXPECT_EQ(r.message(), kCentre);
    const Ulv::Elem_Circle* circle = findCircle(*r.model);
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->centre().x, row.expectedCentre.x, 1e-9);
    EXPECT_NEAR(circle->centre().y, row.expectedCentre.y, 1e-9);
    EXPECT_NEAR(circle->radius(), row.radius, 1e-9);
    r.expectOneStep(before, 0);
}

// The taps land 5 beside a vertex and are expected to snap to it: (5,0) becomes (0,0) and (95,0)
// becomes (100,0), giving a radius of 100. In the second row (95,100) and (205,0) become (100,100)
// and (200,0), about 141.42 apart. In the third row both taps snap to (0,0), so no radius is left.
INSTANTIATE_TEST_SUITE_P(Circles, CircleByTaps,
    ::testing::Values(
        TapRow { "AboutAVertexThroughAnother", { 5, 0, 0 }, { 95, 0, 0 }, { 0, 0 }, 100.0, nullptr, nullptr },
        TapRow { "ThroughAVertexOfTheOtherSquare", { 95, 100, 0 }, { 205, 0, 0 }, { 100, 100 },
            std::hypot(100.0, 100.0), nullptr, nullptr },
        TapRow { "TheCentreAgain", { 5, 0, 0 }, { 0, 5, 0 }, {}, 0, "Same Point",
            "You have selected the same point again." }),
    [](const auto& row) { return std::string(row.param.name); });

struct RadiusRow {
    const char* name;
    int32_t unit;
    const char* typed;
    double radius; // mm; 0 for the refusal
};

class CircleByRadius : public ::testing::TestWithParam<RadiusRow> { };

TEST_P(CircleByRadius, TakesTheTypedRadiusAfterItsEditingEnds)
{
    const RadiusRow& row = GetParam();
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(row.unit);
    CommandCircle command(&r.stack, nullptr);
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap({ 5, 0, 0 });
    ASSERT_EQ(command.count(), 1);
    r.type(QString::fromLatin1(row.typed));
    emit r.panel.editingFinished();
    // The end of editing does not create the circle at once; the radius is merely noted as
    // pending. The wait below runs the event loop for up to five seconds until the command has
    // dealt with it.
    EXPECT_TRUE(command.radiusPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !command.radiusPending(); }, 5000));
    const Seen box = r.takeBox();
    if (row.radius <= 0) {
        EXPECT_EQ(box.title, "Circle");
        EXPECT_EQ(box.text, "Could not create circle");
        // As with a repeated point, a refused radius leaves the centre in place.
        EXPECT_EQ(command.count(), 1);
        r.expectUntouched(before, 0);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty());
    EXPECT_EQ(command.count(), 0);
    const Ulv::Elem_Circle* circle = findCircle(*r.model);
    ASSERT_NE(circle, nullptr);
    EXPECT_NEAR(circle->radius(), row.radius, 1e-9);
    // The radius is stored in millimetres whatever unit it was typed in: 1 inch is stored as 25.4.
    EXPECT_NEAR(QSettings().value("CircleRadius").toDouble(), row.radius, 1e-9);
    r.expectOneStep(before, 0);
}

// A radius must be a finite number above zero. The text 1e400 looks like a number but lies beyond
// the range of a double, so it is refused like inf and nan.
INSTANTIATE_TEST_SUITE_P(Circles, CircleByRadius,
    ::testing::Values(RadiusRow { "Millimetres", 0, "25", 25.0 }, RadiusRow { "Inches", 3, "1", 25.4 },
        RadiusRow { "Zero", 0, "0", 0 }, RadiusRow { "Negative", 0, "-5", 0 }, RadiusRow { "Infinite", 0, "inf", 0 },
        RadiusRow { "NotANumber", 0, "nan", 0 }, RadiusRow { "Overflow", 0, "1e400", 0 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(CircleCommand, ATapRightAfterTypingCancelsTheTypedRadius)
{
    DrawingRunner r;
    CommandCircle command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 5, 0, 0 });
    r.type("30");
    emit r.panel.editingFinished();
    // The tap has to come while the radius is still waiting, otherwise the test would not reach
    // the case it is about.
    ASSERT_TRUE(command.radiusPending());
    const QByteArray before = r.bytes();
    r.tap({ 50, 50, 0 }); // beside everything: only beeps
    // The tap wins over the typed radius even though it hits no point. The centre survives, so the
    // command still waits for its second point.
    EXPECT_FALSE(command.radiusPending());
    EXPECT_EQ(command.count(), 1);
    r.expectUntouched(before, 0);
}

TEST(CircleCommand, TheRadiusFieldOffersTheLastRadiusInTheCurrentUnit)
{
    DrawingRunner r;
    Tqn::setCurrentUnitIndex(3);
    CommandCircle command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 5, 0, 0 });
    // 20 / 25.4 is 0.7874, shown with the three decimals used for inches.
    EXPECT_EQ(r.panel.getCmdEdit(0)->text(), "0.787"); // 20 mm
    EXPECT_EQ(r.panel.form().cmdPromptLabel->text(), "Radius:");
}

TEST(CircleCommand, NewContourPutsTheCircleIntoAPolyOfItsOwn)
{
    DrawingRunner r;
    CommandCircle command(&r.stack, nullptr);
    r.start(command);
    const int32_t polys = r.model->layers()[0].count();
    // The button sets a request for the next circle and is disabled while the request stands.
    // Completing the circle uses the request up.
    r.clickButton();
    EXPECT_TRUE(command.newContourRequested());
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    const QByteArray before = r.bytes();
    r.tap({ 5, 0, 0 });
    r.tap({ 95, 0, 0 });
    EXPECT_FALSE(command.newContourRequested());
    EXPECT_EQ(r.model->layers()[0].count(), polys + 1);
    // The new poly and the circle inside it have to be undone together, in a single step.
    r.expectOneStep(before, 0);
}

} // namespace circle_command_test
} // namespace
