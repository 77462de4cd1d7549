/*
 * Draws lines through simulated taps with the horizontal, vertical, free, fixed-angle and level
 * line commands and checks the geometry, the prompts, the contour that receives the line and the
 * undo history. The usual course is to prepare the model, start the command, take the stored
 * bytes, tap twice, read the message box and compare the bytes and the undo depth with the state
 * before. The bytes have to be taken after all set-up, since both a refused line and an undone one
 * are measured against them. Table rows supply the taps and the expected results, and expectJoin
 * serves two suites.
 */
#include <gtest/gtest.h>

#include <QtCore/QSettings>

#include <cmath>
#include <memory>
#include <tuple>

#include "DrawingRunner.h"
#include "base/Exceptions.h"
#include "commands/CommandGravHorLine.h"
#include "commands/CommandLine.h"
#include "commands/CommandLineAngle.h"
#include "commands/DrawingCommand.h"
#include "commands/ViewCommands.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {
namespace line_command_test {

using namespace CommandTest;

// One pair of taps with what must come of it. A tap near a vertex takes the vertex, so (5, 0, 0)
// starts a line at (0, 0, 0), while a tap at kFree counts where it lands.
struct LineRow {
    const char* name;
    // Index of the unit in which the typed distance is read: 0 for millimetres, 3 for inches.
    int32_t unit;
    // 0 draws horizontally, 1 vertically and 2 freely from point to point.
    int32_t mode;
    // The distance typed before the first tap. Empty or "0" leaves the length to the second tap,
    // and a negative value turns the line round.
    const char* typed;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    // The line expected in layer 0, or the title of the box that refuses it.
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    // 1.0 where the end follows from a free tap, 1e-9 where vertices or a typed distance fix it.
    // Refused rows do not use it.
    double tolerance;
    // Null when the line must be drawn. Otherwise start and end are ignored and the box is
    // compared instead.
    const char* refusal;
    const char* refusalText;
    // A drawn or too short line sends the command back to the first point, whereas picking the
    // same point twice repeats only the second step.
    const char* messageAfter;
};

// Each row runs over the plan view and again over a view turned off-axis.
class LineRows : public ::testing::TestWithParam<std::tuple<LineRow, bool>> { };

// Turns the view by a short drag so that the layer is seen at a slant.
void turnOffAxis(DrawingRunner& r)
{
    TqnSD::MsrDisplay2& display = r.frame.display();
    display.beginRotate(300, 200, 0.0);
    display.rotateDrag(340, 230);
    display.endDrag();
    // Sends the layer's normal through the view transform and wants a sideways part above 5
    // percent of its length. Without this check a drag that did nothing would let the off-axis run
    // repeat the plan view unnoticed.
    const Ulv::Vec3 n = display.composite() * Ulv::Vec3(0, 0, 1, true);
    ASSERT_GT(std::hypot(n.x, n.y), 0.05 * n.length()) << "the view did not turn";
}

const char* const kFirst = "Select the first point for the line";
const char* const kSecond = "Select the second point for the line";

TEST_P(LineRows, DrawOneUndoableLineOrRefuseWithoutATrace)
{
    const LineRow& row = std::get<0>(GetParam());
    DrawingRunner r;
    if (std::get<1>(GetParam()))
        turnOffAxis(r);
    // The unit is set before the command starts and before the distance is typed, because the same
    // text means another length in another unit.
    Tqn::setCurrentUnitIndex(row.unit);
    CommandLine command(&r.stack, row.mode);
    r.start(command);
    ASSERT_EQ(r.stack.topCommand(), &command);
    EXPECT_EQ(r.message(), kFirst);
    r.type(QString::fromLatin1(row.typed));
    // Bytes and depth are taken once the view is turned and the distance typed, so only the two
    // taps can account for a difference.
    const QByteArray before = r.bytes();
    const int32_t depth = r.depth();
    const size_t elements = elementsOf(*r.model, 0).size();

    r.tap(row.first);
    EXPECT_EQ(r.message(), kSecond);
    r.tap(row.second);
    const Seen box = r.takeBox();
    EXPECT_EQ(r.message(), row.messageAfter);
    // A refusal must leave the bytes and the undo depth as they were, and the checks for a drawn
    // line further down do not apply to it.
    if (row.refusal) {
        EXPECT_EQ(box.title, row.refusal);
        EXPECT_EQ(box.text, row.refusalText);
        r.expectUntouched(before, depth);
        return;
    }
    EXPECT_TRUE(box.title.isEmpty()) << box.title.toStdString();
    EXPECT_EQ(elementsOf(*r.model, 0).size(), elements + 1);
    EXPECT_NE(findLine(*r.model, 0, row.start, row.end, row.tolerance), nullptr);
    EXPECT_EQ(r.window.updates > 0, true);
    r.expectOneStep(before, depth);
}

const Ulv::Vec3 kFree(50, 50, 0);
// One inch, 25.4 mm, shared equally between x and y on the 45 degree diagonal: about 17.96 each.
const double kInch = 25.4 / std::sqrt(2.0);

// A typed distance takes only its direction from the second tap: from (100, 0) towards x = 50, a
// distance of 30 ends at x = 70. In the short rows the second vertex lies straight across the
// line's axis: (0, 95) takes (0, 100), whose foot on the horizontal through (0, 0) is the start
// itself, so a typed distance has no direction to follow. Taps at x = 10 and x = 30 both take the
// end at x = 0, which makes them the same point, while x = 95 takes the other end.
const LineRow kLineRows[] = {
    { "HorizontalToAFreePoint", 0, 0, "0", { 5, 0, 0 }, kFree, { 0, 0, 0 }, { 50, 0, 0 }, 1.0, nullptr, nullptr,
        kFirst },
    { "VerticalToAFreePoint", 0, 1, "0", { 5, 0, 0 }, kFree, { 0, 0, 0 }, { 0, 50, 0 }, 1.0, nullptr, nullptr, kFirst },
    { "FreeBetweenTwoVertices", 0, 2, "", { 5, 0, 0 }, { 95, 100, 0 }, { 0, 0, 0 }, { 100, 100, 0 }, 1e-9, nullptr,
        nullptr, kFirst },
    { "TypedDistanceTowardsSmallerX", 0, 0, "30", { 95, 0, 0 }, kFree, { 100, 0, 0 }, { 70, 0, 0 }, 1e-9, nullptr,
        nullptr, kFirst },
    { "TypedInchAlongAFreeLine", 3, 2, "1", { 5, 0, 0 }, { 95, 100, 0 }, { 0, 0, 0 }, { kInch, kInch, 0 }, 1e-9,
        nullptr, nullptr, kFirst },
    { "NegativeDistanceReverses", 0, 1, "-10", { 5, 0, 0 }, kFree, { 0, 0, 0 }, { 0, -10, 0 }, 1e-9, nullptr, nullptr,
        kFirst },
    { "HorizontalStraightAboveIsShort", 0, 0, "", { 5, 0, 0 }, { 0, 95, 0 }, {}, {}, 0, "Short Line",
        "The line is too short.", kFirst },
    { "ADistanceDoesNotHelpAShortLine", 0, 0, "500", { 5, 0, 0 }, { 0, 95, 0 }, {}, {}, 0, "Short Line",
        "The line is too short.", kFirst },
    { "InchesDoNotHelpAShortLine", 3, 1, "2", { 5, 0, 0 }, { 100, 5, 0 }, {}, {}, 0, "Short Line",
        "The line is too short.", kFirst },
    { "TheSameEndOfALineTwice", 0, 2, "", { 10, 0, 0 }, { 30, 0, 0 }, {}, {}, 0, "Same Point",
        "You have selected the same point again.", kSecond },
    { "TheTwoEndsOfOneLine", 0, 2, "", { 5, 0, 0 }, { 95, 0, 0 }, { 0, 0, 0 }, { 100, 0, 0 }, 1e-9, nullptr, nullptr,
        kFirst },
};

// Each of the 11 rows runs in both views, 22 tests in all. The suffix keeps the two runs of a row
// apart, as GoogleTest wants unique names.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineRows, ::testing::Combine(::testing::ValuesIn(kLineRows), ::testing::Bool()), [](const auto& row) {
        return std::string(std::get<0>(row.param).name) + (std::get<1>(row.param) ? "_OffAxis" : "_PlanView");
    });

// The button asks for a new contour for one line only: it stays disabled while the request stands,
// and drawing the line clears the request.
TEST(LineCommand, NewContourPutsTheLineIntoAPolyOfItsOwnUndoneInOneStep)
{
    DrawingRunner r;
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    const QByteArray before = r.bytes();
    const int32_t polys = r.model->layers()[0].count();
    r.clickButton();
    EXPECT_TRUE(command.newContourRequested());
    EXPECT_FALSE(r.panel.form().pushButton->isEnabled());
    r.tap({ 5, 0, 0 });
    r.tap({ 95, 100, 0 });
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    EXPECT_FALSE(command.newContourRequested());
    ASSERT_EQ(r.model->layers()[0].count(), polys + 1);
    EXPECT_NE(findLine(*r.model, 0, { 0, 0, 0 }, { 100, 100, 0 }, 1e-9), nullptr);
    r.expectOneStep(before, 0);
}

TEST(LineCommand, NewContourLeavesThePolysOfOtherLayersAsTheyWere)
{
    DrawingRunner r;
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 300));
    TqnSD::MsrPoly& open = DrawingTest::addPoly(*r.model, wall, DrawingTest::square(0, 0, 80));
    // The wall's poly must be open beforehand, or the check after the line could not tell whether
    // the command had left it alone.
    ASSERT_FALSE(open.isClosed());
    r.frame.setModel(r.model.get(), true);
    // Emptied so that the line's step counts from depth 0, the depth handed to expectOneStep at
    // the end.
    r.model->undoStack().clear();
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    const QByteArray before = r.bytes();
    r.clickButton();
    r.tap({ 5, 0, 0 });
    r.tap({ 95, 100, 0 });
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    EXPECT_FALSE(r.model->layers()[1][0].isClosed());
    r.expectOneStep(before, 0);
}

// Where a line drawn without "New contour" goes. Layer 0 holds the closed squares of the bench
// and, for these rows, an open chain (0, 200) - (100, 200) - (100, 250).
struct JoinRow {
    const char* name;
    Ulv::Vec3 first;
    Ulv::Vec3 second;
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    // The poly that receives the line: the open chain (2) or a new one (3).
    int32_t receiver;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// row type. Failures then show the row's name instead of its raw bytes.
void PrintTo(const JoinRow& row, std::ostream* out)
{
    *out << row.name;
}

class LineJoins : public ::testing::TestWithParam<JoinRow> { };

struct Outline {
    bool closed;
    int32_t elements;
    double area;
};

// Reads a poly of layer 0 by index. One without a contour comes back as open, with no elements and
// no area, so the caller's expectations fail with a message instead of following a null pointer.
// Taking the absolute area makes the direction in which the outline runs irrelevant.
Outline outlineOf(TqnSD::MsrDataModel& m, int32_t poly)
{
    Ulv::Contour* c = m.layers()[0][poly].contour();
    if (!c)
        return { false, 0, 0.0 };
    return { c->isClosed(), c->elementCount(), std::fabs(c->area()) };
}

// Polys 0 and 1 are the squares of the bench, with sides of 100 and 50 and so areas of 10000 and
// 2500. The text in when tells a failure's stage apart, as expectJoin calls this three times.
void expectClosedSquares(TqnSD::MsrDataModel& m, const char* when)
{
    const Outline big = outlineOf(m, 0);
    const Outline small = outlineOf(m, 1);
    EXPECT_TRUE(big.closed) << when;
    EXPECT_EQ(big.elements, 4) << when;
    EXPECT_NEAR(big.area, 10000.0, 1e-6) << when;
    EXPECT_TRUE(small.closed) << when;
    EXPECT_NEAR(small.area, 2500.0, 1e-6) << when;
}

// The commands whose joins the rows check: the free line, and the three that draw straight along
// layer 0's x axis here (the horizontal line, the line at an absolute angle of 0 degrees and the
// level line under a gravity that runs down the layer's y axis).
enum class Drawn { Free, Horizontal, AtZeroDegrees, Level };

// Indexed by the value of Drawn, so the names must keep the order of the enumerators.
const char* const kDrawnNames[] = { "Free", "Horizontal", "AtZeroDegrees", "Level" };

void PrintTo(Drawn drawn, std::ostream* out)
{
    *out << kDrawnNames[int(drawn)];
}

// Builds the command and first sets what its direction depends on: the angle settings, or a
// gravity along -y, which makes a level line run along x. The gravity is a change to the model, so
// call this before the undo stack is cleared and the reference bytes are taken.
std::unique_ptr<LineStepCommand> lineCommand(DrawingRunner& r, Drawn drawn)
{
    switch (drawn) {
    case Drawn::Free:
        return std::make_unique<CommandLine>(&r.stack, CommandLine::Free);
    case Drawn::Horizontal:
        return std::make_unique<CommandLine>(&r.stack, CommandLine::Horizontal);
    case Drawn::AtZeroDegrees:
        QSettings().setValue("LineAngleRelative", false);
        QSettings().setValue("LineAngle", 0.0);
        return std::make_unique<CommandLineAngle>(&r.stack, nullptr);
    case Drawn::Level:
        r.model->setGravityDirection(Ulv::Vec3(0, -1, 0));
        return std::make_unique<CommandGravHorLine>(&r.stack);
    }
    return nullptr;
}

// Draws one line beside two closed squares and an open chain, then checks which poly received it,
// in memory, after a reload and after undo. The chain is added third, so it has index 2 and a new
// contour gets index 3. A failed ASSERT leaves only this function, which is enough because both
// calling tests do nothing after it.
void expectJoin(const JoinRow& row, Drawn drawn)
{
    DrawingRunner r;
    DrawingTest::Elems chain;
    chain.push_back(DrawingTest::line(0, 200, 100, 200));
    chain.push_back(DrawingTest::line(100, 200, 100, 250));
    ASSERT_FALSE(DrawingTest::addPoly(*r.model, r.model->layers()[0], std::move(chain)).contour()->isClosed());
    r.frame.setModel(r.model.get(), true);
    const std::unique_ptr<LineStepCommand> command = lineCommand(r, drawn);
    r.model->undoStack().clear();
    r.start(*command);
    ASSERT_EQ(r.stack.topCommand(), command.get());
    const QByteArray before = r.bytes();
    ASSERT_EQ(r.model->layers()[0].count(), 3);

    r.tap(row.first);
    r.tap(row.second);
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    EXPECT_EQ(command->step(), 0);

    expectClosedSquares(*r.model, "after the line");
    TqnSD::MsrLayer& layer = r.model->layers()[0];
    // With receiver 3 the layer grows to four polys and the new one holds the line alone. With
    // receiver 2 it stays at three and the chain grows from two elements to three.
    ASSERT_EQ(layer.count(), row.receiver == 3 ? 4 : 3);
    const Outline received = outlineOf(*r.model, row.receiver);
    EXPECT_FALSE(received.closed);
    EXPECT_EQ(received.elements, row.receiver == 3 ? 1 : 3);
    EXPECT_NE(findLine(*r.model, 0, row.start, row.end, 1.0), nullptr);
    Ulv::Contour* receiving = layer[row.receiver].contour();
    ASSERT_NE(receiving, nullptr);
    // Extending the chain must not move its start from (0, 200), while a new contour starts where
    // the line does.
    EXPECT_NEAR(receiving->startPoint().distance(row.receiver == 3 ? row.start : Ulv::Vec3(0, 200, 0)), 0.0, 1.0);
    // The receiving chain ends where the line ends.
    Ulv::Vec3 chainEnd;
    for (auto it = receiving->begin(); !it.atEnd(); it.next())
        chainEnd = it->get()->getEndPnt();
    EXPECT_NEAR(chainEnd.distance(row.end), 0.0, 1.0);

    // The stored measurement keeps the outlines as they are drawn.
    auto stored = TqnSD::loadMsrDataModelFromBytes(r.bytes());
    ASSERT_TRUE(stored.ok());
    expectClosedSquares(**stored, "after a reload");
    EXPECT_EQ((*stored)->layers()[0].count(), layer.count());
    r.expectOneStep(before, 0);
    // Undo takes the line and the contour made for it together.
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.model->layers()[0].count(), 3);
    expectClosedSquares(*r.model, "after undo");
    EXPECT_EQ(r.bytes(), before);
}

TEST_P(LineJoins, AClosedOutlineStaysClosedAndAnOpenEndIsExtended)
{
    expectJoin(GetParam(), Drawn::Free);
}

// Touching a corner of a closed square, with either end of the line, makes a new contour. Only the
// last row meets an open end: the tap at (100, 245) takes (100, 250), where the chain stops, so
// the chain receives the line.
const JoinRow kJoinRows[] = {
    { "FromTheFirstCorner", { 5, 0, 0 }, kFree, { 0, 0, 0 }, kFree, 3 },
    { "FromAnotherCorner", { 95, 100, 0 }, { 50, 150, 0 }, { 100, 100, 0 }, { 50, 150, 0 }, 3 },
    { "FromAFreePointToACorner", { 50, 150, 0 }, { 95, 100, 0 }, { 50, 150, 0 }, { 100, 100, 0 }, 3 },
    { "FromAnOpenContoursEnd", { 100, 245, 0 }, { 170, 250, 0 }, { 100, 250, 0 }, { 170, 250, 0 }, 2 },
};

INSTANTIATE_TEST_SUITE_P(
    Lines, LineJoins, ::testing::ValuesIn(kJoinRows), [](const auto& row) { return std::string(row.param.name); });

// The same joins for the lines that run along the layer's x axis: the end is the foot of the
// second tap on that axis through the start.
class StraightJoins : public ::testing::TestWithParam<std::tuple<JoinRow, Drawn>> { };

TEST_P(StraightJoins, AClosedOutlineStaysClosedAndAnOpenEndIsExtended)
{
    expectJoin(std::get<0>(GetParam()), std::get<1>(GetParam()));
}

// Only the x of the second point counts here. In the third row (95, 100) takes the corner (100,
// 100), whose foot on y = 150 is (100, 150), so this line ends away from the square.
const JoinRow kStraightJoinRows[] = {
    { "FromTheFirstCorner", { 5, 0, 0 }, { -60, 40, 0 }, { 0, 0, 0 }, { -60, 0, 0 }, 3 },
    { "FromAnotherCorner", { 95, 100, 0 }, { 160, 140, 0 }, { 100, 100, 0 }, { 160, 100, 0 }, 3 },
    { "FromAFreePointToACorner", { 50, 150, 0 }, { 95, 100, 0 }, { 50, 150, 0 }, { 100, 150, 0 }, 3 },
    { "FromAnOpenContoursEnd", { 100, 245, 0 }, { 170, 250, 0 }, { 100, 250, 0 }, { 170, 250, 0 }, 2 },
};

// Four rows with three commands make 12 tests. The command's name in front keeps the test names
// unique.
INSTANTIATE_TEST_SUITE_P(Lines, StraightJoins,
    ::testing::Combine(::testing::ValuesIn(kStraightJoinRows),
        ::testing::Values(Drawn::Horizontal, Drawn::AtZeroDegrees, Drawn::Level)),
    [](const auto& row) {
        return std::string(kDrawnNames[int(std::get<1>(row.param))]) + "_" + std::get<0>(row.param).name;
    });

TEST(LineCommand, LinesChainedFromACornerOfAClosedOutlineMakeOneOpenContourBesideIt)
{
    DrawingRunner r;
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    // The count before drawing is also the index that the next new poly will get, which is how the
    // outline is found below.
    const int32_t polys = r.model->layers()[0].count();
    r.tap({ 5, 0, 0 });
    r.tap(kFree);
    // The second line starts at the end of the first.
    r.tap(kFree);
    r.tap({ 150, 80, 0 });
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    expectClosedSquares(*r.model, "after two lines");
    ASSERT_EQ(r.model->layers()[0].count(), polys + 1);
    const Outline drawn = outlineOf(*r.model, polys);
    EXPECT_FALSE(drawn.closed);
    // The second line must extend the open contour that the first one made, so one poly holds
    // both.
    EXPECT_EQ(drawn.elements, 2);
}

TEST(LineCommand, TwoFreeTapsOnAModelWithoutLayersMakeTheFirstLayerInTheLinesStep)
{
    DrawingRunner r;
    r.useEmptyModel();
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    const QByteArray before = r.bytes();
    // Screen pixels instead of layer points, since there is no layer yet whose coordinates a tap
    // could use.
    const QPoint first(200, 200);
    const QPoint second(300, 150);
    r.driver().click(first);
    r.driver().click(second);
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    ASSERT_EQ(r.model->layers().count(), 1);
    TqnSD::MsrLayer& layer = r.model->layers()[0];
    // The layer's origin lies at the first tap: the line starts at its plane's origin.
    const auto elements = elementsOf(*r.model, 0);
    ASSERT_EQ(elements.size(), 1u);
    EXPECT_NEAR(elements[0]->getStartPnt().x, 0.0, 1e-9);
    EXPECT_NEAR(elements[0]->getStartPnt().y, 0.0, 1e-9);
    // Projects the first pixel back onto the new layer's plane. A line starting at (0, 0) would
    // not show by itself that this origin lies under the tap.
    const auto tapped = projectScreenPoint(layer, r.frame.display().composite(), first);
    ASSERT_TRUE(tapped.has_value());
    EXPECT_NEAR(tapped->x, 0.0, 1e-6);
    EXPECT_NEAR(tapped->y, 0.0, 1e-6);
    r.expectOneStep(before, 0);
    // The layer and its line must vanish together, so a single undo has to bring back the model
    // without layers.
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.model->layers().count(), 0);
}

TEST(LineCommand, ASecondTapBesideALayerSeenEdgeOnFindsNoSuitableLayer)
{
    DrawingRunner r;
    // An upright wall along the measurement's x axis at y = 300, seen edge-on from above.
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 300));
    DrawingTest::addPoly(*r.model, wall, DrawingTest::square(0, 0, 80));
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    r.model->undoStack().clear();
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap({ 40, 300, 0 });
    ASSERT_EQ(command.step(), 1);
    // Away from the wall there is nothing to pick, and a plane seen edge-on offers a free tap no
    // usable point. The command also gives up its first point and returns to step 0.
    r.tap({ 150, 150, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "No Suitable Layer");
    EXPECT_EQ(box.text, "No layer is properly aligned with the screen.\nRotate the view first.");
    EXPECT_EQ(command.step(), 0);
    r.expectUntouched(before, 0);
}

TEST(LineCommand, AnExceptionInsideTheCommandRevertsTheStepAndEndsTheCommand)
{
    DrawingRunner r;
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    const QByteArray before = r.bytes();
    // The hook throws from inside the edit transaction. It is set through a static call and would
    // outlast this test, so it is cleared straight after the taps, before the checks.
    TqnSD::MsrEditTransaction::setFaultHookForTests([] { throw Ulv::IllegalStateException("broken invariant"); });
    r.tap({ 5, 0, 0 });
    r.tap({ 95, 100, 0 });
    TqnSD::MsrEditTransaction::setFaultHookForTests({});
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Command Failed");
    EXPECT_TRUE(box.text.contains("broken invariant")) << box.text.toStdString();
    r.expectUntouched(before, 0);
    // A refused line leaves the command running, but after an exception it must be off the stack.
    EXPECT_EQ(r.stack.topCommand(), nullptr);
}

TEST(LineCommand, SuspensionKeepsTheFirstPointAndTheNextActivationForgetsIt)
{
    DrawingRunner r;
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    r.tap({ 5, 0, 0 });
    EXPECT_EQ(command.step(), 1);
    CommandZoomAll zoom(&r.stack);
    // The zoom runs on top of the line command and ends by itself, after which the line command is
    // on top again with its first point, its prompt and the mark of that point.
    r.stack.startCommand(&zoom, false);
    EXPECT_EQ(r.stack.topCommand(), &command);
    EXPECT_EQ(command.step(), 1);
    EXPECT_EQ(r.message(), kSecond);
    EXPECT_TRUE(r.frame.m_showHover1);
    r.stack.startCommand(&command, true); // toggles it off
    EXPECT_FALSE(r.frame.m_showHover1);
    // Starting anew must begin at step 0, although the command was left with one point picked.
    r.start(command);
    EXPECT_EQ(command.step(), 0);
}

} // namespace line_command_test
} // namespace
