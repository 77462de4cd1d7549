/*
 * Runs the linear, radius and angle dimension commands by tapping on a small scene and reading
 * back the prompts, the beeps, the message boxes and the resulting dimension. A command first
 * collects its points or elements, with count() telling how many it holds, and then takes one more
 * press for the text, which creates the dimension as a single undo step. Refused input is tested
 * at each stage, with attention to what the command keeps afterwards. Extra layers, one upright
 * and one steeply tilted, cover views along or nearly along a layer's plane.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DrawingRunner.h"
#include "base/geometry/ElemArc.h"
#include "commands/CommandDim.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"

namespace {
namespace dimension_commands_test {

using namespace CommandTest;

// Layer 0: the square (0, 0)-(100, 100), the square (200, 0)-(250, 50), a circle about (400, 50)
// of radius 30 and a half circle from (500, 0) to (500, 100) about (500, 50); no dimensions.
void buildScene(DrawingRunner& r)
{
    r.useEmptyModel();
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model);
    DrawingTest::addPoly(*r.model, layer, DrawingTest::square(0, 0, 100));
    DrawingTest::addPoly(*r.model, layer, DrawingTest::square(200, 0, 50));
    DrawingTest::Elems circle;
    // The start point lies 30 to the right of the centre (400, 50), and that distance sets the
    // radius.
    circle.push_back(std::make_unique<Ulv::Elem_Circle>(Ulv::Vec3(430, 50, 0), Ulv::Vec2(400, 50), true));
    circle.back()->update();
    DrawingTest::addPoly(*r.model, layer, std::move(circle));
    DrawingTest::Elems arc;
    arc.push_back(DrawingTest::arc(500, 0, 500, 100, 500, 50, true));
    DrawingTest::addPoly(*r.model, layer, std::move(arc));
    // The frame gets the model again once the geometry is complete. The steps and the changed mark
    // from building are then cleared, so a test can count its own steps from zero.
    r.frame.setModel(r.model.get(), true);
    r.model->undoStack().clear();
    r.model->clearChanged();
}

const TqnSD::MsrDim& lastDim(DrawingRunner& r)
{
    // Needs at least one dimension, since an empty list would give index -1. New dimensions go to
    // the end, so this is the one just made.
    return r.model->getDimList()[r.model->getDimList().count() - 1];
}

// One kind of linear dimension with the direction and value it should have for the same two
// points.
struct LinearRow {
    const char* name;
    int32_t kind;
    Ulv::Vec2 direction;
    double value;
};

class LinearDimension : public ::testing::TestWithParam<LinearRow> { };

TEST_P(LinearDimension, MeasuresAlongItsDirectionInOneStep)
{
    const LinearRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    buildScene(r);
    CommandDimLinear command(&r.stack, row.kind, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first dimension point");
    // Starting the command switches the display of dimensions on, so the new one will be visible.
    EXPECT_TRUE(r.frame.options().displayDimensions);
    // A corner of the first square, and the next tap is a corner of the second. That is why the
    // dimension must refer to polys 0 and 1 at the end.
    r.tap({ 100, 100, 0 });
    EXPECT_EQ(command.count(), 1);
    EXPECT_EQ(r.message(), "Select the second dimension point");
    r.tap({ 250, 50, 0 });
    ASSERT_EQ(command.count(), 2);
    // An aligned dimension can still take a direction at this stage, so its prompt offers two
    // choices where the other kinds ask for the text alone.
    EXPECT_EQ(r.message(),
        row.kind == CommandDimLinear::Aligned ? "Pick direction or place dimension text"
                                              : "Location of dimension text?");
    const QByteArray before = r.bytes();
    r.tap({ 175, 160, 0 });
    // Once the dimension exists the command drops its points and starts over, ready for the next
    // one.
    EXPECT_EQ(command.count(), 0);
    EXPECT_EQ(r.message(), "Select the first dimension point");
    r.expectOneStep(before, 0);
    ASSERT_EQ(r.model->getDimList().count(), 1);
    const auto* dim = dynamic_cast<const TqnSD::MsrDimLinear*>(&lastDim(r));
    ASSERT_NE(dim, nullptr);
    // The points come from the geometry and are exact, hence the tight tolerance here. The text
    // position comes from a press on a screen pixel, so it is compared to within 1 unit.
    EXPECT_NEAR(dim->value(), row.value, 1e-9);
    EXPECT_NEAR(dim->geometry().direction.x, row.direction.x, 1e-12);
    EXPECT_NEAR(dim->geometry().direction.y, row.direction.y, 1e-12);
    EXPECT_NEAR(dim->geometry().textPos.x, 175.0, 1.0);
    EXPECT_NEAR(dim->geometry().textPos.y, 160.0, 1.0);
    EXPECT_EQ(dim->polyIdx1(), 0);
    EXPECT_EQ(dim->polyIdx2(), 1);
    EXPECT_TRUE(numpyOracle({ "dimension", "100,100;250,50",
        numberList({ dim->geometry().direction.x, dim->geometry().direction.y }), numberList({ dim->value() }) }));
    EXPECT_TRUE(host.beeps().empty());
}

// From (100, 100) to (250, 50) the difference is (150, -50). Horizontal measures 150, vertical 50
// without its sign, and aligned sqrt(22500 + 2500), about 158.11, along (0.949, -0.316).
const LinearRow kLinearRows[] = {
    { "Horizontal", CommandDimLinear::Horizontal, { 1, 0 }, 150.0 },
    { "Vertical", CommandDimLinear::Vertical, { 0, 1 }, 50.0 },
    { "Aligned", CommandDimLinear::Aligned, { 150 / std::hypot(150.0, 50.0), -50 / std::hypot(150.0, 50.0) },
        std::hypot(150.0, 50.0) },
};

INSTANTIATE_TEST_SUITE_P(Kinds, LinearDimension, ::testing::ValuesIn(kLinearRows),
    [](const auto& row) { return std::string(row.param.name); });

TEST(LinearDimension, TheSamePointTwiceBeepsAndKeepsTheFirst)
{
    BeepHost host;
    DrawingRunner r;
    buildScene(r);
    CommandDimLinear command(&r.stack, CommandDimLinear::Horizontal, host.services());
    r.start(command);
    r.tap({ 100, 100, 0 });
    // Two equal points have no distance to measure, so the second is turned down and the first
    // stays valid.
    r.tap({ 100, 100, 0 });
    EXPECT_EQ(command.count(), 1);
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { Beep { kWarnBeep, -1 } }));
    // A miss beeps as well and changes nothing.
    r.tap({ 150, 300, 0 });
    EXPECT_EQ(command.count(), 1);
    EXPECT_EQ(host.beeps().size(), 1u);
    EXPECT_EQ(r.depth(), 0);
}

TEST(LinearDimension, AText20PixelsFromAnotherOfTheSameDirectionJoinsItsLine)
{
    DrawingRunner r;
    buildScene(r);
    CommandDimLinear horizontal(&r.stack, CommandDimLinear::Horizontal);
    r.start(horizontal);
    r.tap({ 100, 100, 0 });
    r.tap({ 250, 50, 0 });
    r.tap({ 175, 160, 0 });
    ASSERT_EQ(r.model->getDimList().count(), 1);
    // Taken as a copy, because the list grows before the value is used again.
    const Ulv::Vec2 firstText = lastDim(r).textPos();
    // A second horizontal dimension, its text pressed a few pixels beside the first text.
    r.tap({ 0, 100, 0 });
    r.tap({ 100, 100, 0 });
    // Three pixels to the right and two down on the screen, well inside the 20 pixels within which
    // texts join a line.
    const QPoint at = r.driver().toScreen(Ulv::Vec3(firstText.x, firstText.y, 0)) + QPoint(3, 2);
    r.driver().click(at);
    ASSERT_EQ(r.model->getDimList().count(), 2);
    // A dynamic_cast to a reference throws when the type is wrong, which GoogleTest reports as a
    // failure, so no null check is needed.
    const auto& joined = dynamic_cast<const TqnSD::MsrDimLinear&>(lastDim(r));
    EXPECT_NEAR(joined.textPos().y, firstText.y, 1e-9) << "both texts on one line";
    // The points (0, 100) and (100, 100) have their middle at x = 50. Joining the line fixes the
    // height of the text, and its place along the line comes from its own points and not from the
    // press.
    EXPECT_NEAR(joined.textPos().x, 50.0, 1e-9) << "nearest the middle of its own points";
    // Ends the horizontal command before the vertical one is started on the same stack.
    r.stack.finishTopCommand();

    // A vertical one pressed there keeps the press.
    CommandDimLinear vertical(&r.stack, CommandDimLinear::Vertical);
    r.start(vertical);
    r.tap({ 100, 0, 0 });
    r.tap({ 100, 100, 0 });
    r.driver().click(at);
    ASSERT_EQ(r.model->getDimList().count(), 3);
    // The press is two pixels off the first text in height. That difference has to remain, because
    // a dimension of another direction must not pull the text onto its line.
    EXPECT_GT(std::fabs(lastDim(r).textPos().y - firstText.y), 1e-3);
    EXPECT_EQ(r.depth(), 3);
}

// The scene and a third layer standing upright on the x axis: seen from above its square
// (300, 0)-(350, 50) is the segment from (300, 0) to (350, 0), and the view looks along its plane.
void addUprightLayer(DrawingRunner& r)
{
    // Maps (x, y, z) to (x, z, -y), so the corner (300, 50, 0) of the square goes to (300, 0,
    // -50). From above, its height disappears and only the extent in x is left.
    const Ulv::Trf3 upright(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0);
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, u"Upright", upright);
    DrawingTest::addPoly(*r.model, layer, DrawingTest::square(300, 0, 50));
    r.frame.setModel(r.model.get(), true);
    r.model->undoStack().clear();
}

TEST(LinearDimension, PointsOfTwoPlanesAreRefusedAndItStartsAgain)
{
    DrawingRunner r;
    buildScene(r);
    addUprightLayer(r);
    CommandDimLinear command(&r.stack, CommandDimLinear::Aligned);
    r.start(command);
    r.tap({ 100, 100, 0 });
    ASSERT_EQ(command.count(), 1);
    // This point belongs to the upright layer and the first one to the flat layer, so no common
    // plane exists to draw the dimension in.
    r.tap({ 345, 0, 0 });
    const Seen seen = r.takeBox();
    EXPECT_EQ(seen.title, "Single Plane Only");
    EXPECT_EQ(seen.text, "The elements must lie in the same plane.");
    // The first point is dropped too, so the user begins again and does not keep a point that may
    // be in the wrong plane.
    EXPECT_EQ(command.count(), 0);
    EXPECT_EQ(r.message(), "Select the first dimension point");
    EXPECT_EQ(r.depth(), 0);
}

TEST(LinearDimension, ATextPressAlongTheLayerPlaneBeepsAndKeepsTheTextStep)
{
    BeepHost host;
    DrawingRunner r;
    buildScene(r);
    addUprightLayer(r);
    CommandDimLinear command(&r.stack, CommandDimLinear::Horizontal, host.services());
    r.start(command);
    r.tap({ 305, 0, 0 });
    // Both points lie in the upright layer this time, so they are accepted and the trouble arises
    // only with the text.
    r.tap({ 345, 0, 0 });
    ASSERT_EQ(command.count(), 2);
    EXPECT_TRUE(host.beeps().empty());
    const QByteArray before = r.bytes();
    // The view ray through the press runs parallel to the layer's plane and meets it at no single
    // point. There is no place for the text, but the two points remain good, so only this step has
    // to be repeated.
    r.tap({ 325, 60, 0 });
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { Beep { kWarnBeep, -1 } }));
    EXPECT_EQ(command.count(), 2);
    r.expectUntouched(before, 0);
}

TEST(LinearDimension, ATextGoesOntoAPlaneSeenNearlyEdgeOn)
{
    DrawingRunner r;
    buildScene(r);
    // Tilted 85 degrees about the x axis: seen from above the view crosses it at cos 0.087.
    const double c = std::cos(85.0 * M_PI / 180.0);
    const double s = std::sin(85.0 * M_PI / 180.0);
    // Local y is shortened by c in the view, so the square of side 50 appears only about 4.4 high,
    // and the rest of its extent goes into depth.
    TqnSD::MsrLayer& layer = DrawingTest::addLayer(*r.model, u"Tilted", Ulv::Trf3(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0));
    DrawingTest::addPoly(*r.model, layer, DrawingTest::square(300, 0, 50));
    r.frame.setModel(r.model.get(), true);
    r.model->undoStack().clear();
    CommandDimLinear command(&r.stack, CommandDimLinear::Horizontal);
    r.start(command);
    r.tap({ 305, 0, 0 });
    r.tap({ 345, 0, 0 });
    ASSERT_EQ(command.count(), 2);
    const QByteArray before = r.bytes();
    // The press at height 60 meets the plane at local y = 60 / 0.0872, about 688, far beyond the
    // square. The position has to come from the plane itself and not from the screen.
    r.tap({ 325, 60, 0 });
    r.expectOneStep(before, 0);
    // The taps at 305 and 345 catch the ends of the edge at 300 and 350, so the value is 50 and
    // not 40.
    EXPECT_NEAR(lastDim(r).value(), 50.0, 1e-9);
    // The text lies where the view ray through the press meets the tilted plane.
    // Within a pixel of the press, which the tilt stretches by 1 / cos.
    EXPECT_NEAR(lastDim(r).textPos().y, 60.0 / c, 1.5 / c);
}

TEST(RadiusDimension, CirclesAndArcsAreMeasuredLinesRefused)
{
    DrawingRunner r;
    buildScene(r);
    CommandDimRadius command(&r.stack);
    r.start(command);
    EXPECT_EQ(r.message(), "Select an arc or circle");
    // This point lies on the bottom edge of the first square, a line, which has no radius.
    r.tap({ 50, 0, 0 });
    const Seen refused = r.takeBox();
    EXPECT_EQ(refused.title, "Invalid Element");
    EXPECT_EQ(refused.text, "The selected element is not a circle nor an arc");
    EXPECT_EQ(command.count(), 0);
    // The leftmost point of the circle, 400 - 30, and the middle of the half circle, 500 + 50.
    // Both taps go to the same running command.
    for (const Ulv::Vec3& tap : { Ulv::Vec3(370, 50, 0), Ulv::Vec3(550, 50, 0) }) {
        r.tap(tap);
        ASSERT_EQ(command.count(), 1);
        EXPECT_EQ(r.message(), "Location of dimension text?");
        const QByteArray before = r.bytes();
        // Read anew in each round, because the dimension of the first round already added a step.
        const int32_t depth = r.depth();
        r.tap({ tap.x, 150, 0 });
        r.expectOneStep(before, depth);
        const auto& dim = dynamic_cast<const TqnSD::MsrDimRadius&>(lastDim(r));
        EXPECT_NEAR(dim.value(), tap.x < 500 ? 30.0 : 50.0, 1e-6);
    }
    // The one box from the refused line was taken above, so neither accepted element may have
    // opened another.
    EXPECT_TRUE(r.boxes().empty());
}

TEST(AngleDimension, TwoEdgesOfACornerMakeARightAngle)
{
    DrawingRunner r;
    buildScene(r);
    CommandDimAngle command(&r.stack);
    r.start(command);
    EXPECT_EQ(r.message(), "Select the first element");
    // This tap lies on the bottom edge and the next on the right edge of the first square. They
    // meet at (100, 0), and the text at (80, 20) is placed inside that corner.
    r.tap({ 80, 0, 0 });
    EXPECT_EQ(r.message(), "Select the second element");
    r.tap({ 100, 20, 0 });
    ASSERT_EQ(command.count(), 2);
    EXPECT_EQ(r.message(), "Location of dimension text?");
    const QByteArray before = r.bytes();
    r.tap({ 80, 20, 0 });
    r.expectOneStep(before, 0);
    const auto& dim = dynamic_cast<const TqnSD::MsrDimAngle&>(lastDim(r));
    EXPECT_NEAR(dim.value(), 90.0, 1e-6);
    EXPECT_EQ(command.count(), 0);
}

TEST(AngleDimension, CirclesAreRefusedTheSameArcHalfBeepsItsTwoEndsAreAccepted)
{
    BeepHost host;
    DrawingRunner r;
    buildScene(r);
    CommandDimAngle command(&r.stack, host.services());
    r.start(command);
    // The leftmost point of the circle. A full circle has no ends and so offers no arm for an
    // angle.
    r.tap({ 370, 50, 0 });
    const Seen circle = r.takeBox();
    EXPECT_EQ(circle.title, "Invalid Element");
    EXPECT_EQ(circle.text, "The selected element is a circle");
    EXPECT_EQ(command.count(), 0);
    // The half circle runs from (500, 0) through (550, 50) to (500, 100).
    const Ulv::Vec3 nearStart(500 + 50 * std::cos(-1.2), 50 + 50 * std::sin(-1.2), 0);
    // Measured from the centre, the arc runs from -90 to 90 degrees. The angles -1.2 and -1.0
    // radians both lie in the half towards the start, while 1.2 lies in the half towards the end.
    const Ulv::Vec3 nearStartToo(500 + 50 * std::cos(-1.0), 50 + 50 * std::sin(-1.0), 0);
    const Ulv::Vec3 nearEnd(500 + 50 * std::cos(1.2), 50 + 50 * std::sin(1.2), 0);
    r.tap(nearStart);
    ASSERT_EQ(command.count(), 1);
    r.tap(nearStartToo);
    EXPECT_EQ(command.count(), 1) << "the same half is the same arm";
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { Beep { kWarnBeep, -1 } }));
    // The same arc may supply both arms as long as the taps fall in different halves, so this one
    // is accepted where the last was not.
    r.tap(nearEnd);
    ASSERT_EQ(command.count(), 2);
    r.tap({ 560, 120, 0 });
    EXPECT_EQ(r.model->getDimList().count(), 1);
    // Neither the refused circle nor the repeated half may leave a step behind.
    EXPECT_EQ(r.depth(), 1);
    EXPECT_TRUE(r.boxes().empty());
}

TEST(DimensionCommands, WithoutAMeasurementTheyEnd)
{
    DrawingRunner r(false);
    CommandDimLinear linear(&r.stack, CommandDimLinear::Aligned);
    CommandDimRadius radius(&r.stack);
    CommandDimAngle angle(&r.stack);
    // The list type is spelled out because the three commands have different pointer types, from
    // which no common element type can be deduced.
    for (Command* c : std::initializer_list<Command*> { &linear, &radius, &angle }) {
        r.start(*c);
        // A command that finds no measurement leaves the stack by itself, so the lowest level is
        // empty again before the next one starts.
        EXPECT_EQ(r.stack.levelCommand(0), nullptr);
    }
}

} // namespace dimension_commands_test
} // namespace
