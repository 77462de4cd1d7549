/*
 * Gives drawing commands one element on the plan and one on an upright wall, and checks that the
 * pair is refused with a box while the model and the undo stack stay as they were. Each row of the
 * table makes its own command and names the box and the beeps to expect. Two further tests cover a
 * model marked as a single plane, where the arc accepts the same taps, and a line refused on a
 * model that has no layers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DrawingRunner.h"
#include "commands/CommandArc.h"
#include "commands/CommandCircle.h"
#include "commands/CommandFillet.h"
#include "commands/CommandGenRadius.h"
#include "commands/CommandLine.h"
#include "commands/CommandLineAngle.h"
#include "measurement/MsrLayer.h"

namespace {
namespace two_layers_test {

using namespace CommandTest;

// The sample's plan layer and an upright wall along the measurement's x axis at y = 300, seen
// edge-on from above: a tap at (40, 300) lies on the wall's contour.
void addWall(DrawingRunner& r)
{
    // The matrix takes the measurement's coordinates to the layer's: (40, 300, 0) becomes x = 40,
    // y = 0 and z = -300 + 300 = 0, a point in the wall's own plane.
    TqnSD::MsrLayer& wall = DrawingTest::addLayer(*r.model, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 300));
    DrawingTest::addPoly(*r.model, wall, DrawingTest::square(0, 0, 80));
    // The view is given the model again because a layer has been added since. The undo stack is
    // cleared last, so that the tests start with an empty one.
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    r.model->undoStack().clear();
}

struct LayerRow {
    const char* name;
    // A function and not a finished command, since the command needs the undo and command stack of
    // a runner that exists only inside the test.
    std::function<std::unique_ptr<Command>(DrawingRunner&, Tqn::Ipc::ServiceProxies*)> make;
    const char* title;
    const char* text;
    std::vector<Beep> beeps;
};

class TapsOnTwoLayers : public ::testing::TestWithParam<LayerRow> { };

TEST_P(TapsOnTwoLayers, AreRefusedWithoutATrace)
{
    const LayerRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    addWall(r);
    // Declared after the runner and so destroyed before it; the command holds a pointer to the
    // runner's stack.
    const std::unique_ptr<Command> command = row.make(r, host.services());
    r.start(*command);
    const QByteArray before = r.bytes();
    // The first tap is on the plan and the second on the wall. Either would do alone; the refusal
    // comes from the two together.
    r.tap({ 90, 0, 0 });
    r.tap({ 40, 300, 0 });
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, row.title);
    EXPECT_EQ(box.text, row.text);
    EXPECT_EQ(host.beeps(), row.beeps);
    r.expectUntouched(before, 0);
    // The refusal doesn't end the command, which stays on top for another try.
    EXPECT_EQ(r.stack.topCommand(), command.get());
}

const char* const kSameLayer = "The elements must belong to the same layer.";

// The line speaks of planes, the others of layers. It is also the one command made without the
// services, so its row can't expect a beep. The arc and the general radius beep along with the
// box, each with a different sound.
INSTANTIATE_TEST_SUITE_P(Layers, TapsOnTwoLayers,
    ::testing::Values(
        LayerRow { "Line",
            [](DrawingRunner& r, Tqn::Ipc::ServiceProxies*) { return std::make_unique<CommandLine>(&r.stack, 2); },
            "Single Plane Only", "The elements must lie in the same plane.", {} },
        LayerRow { "LineAtAnAngle",
            [](DrawingRunner& r, Tqn::Ipc::ServiceProxies* s) {
                return std::make_unique<CommandLineAngle>(&r.stack, s);
            },
            "Single Layer Only", kSameLayer, {} },
        LayerRow { "Circle",
            [](DrawingRunner& r, Tqn::Ipc::ServiceProxies* s) { return std::make_unique<CommandCircle>(&r.stack, s); },
            "Single Layer Only", kSameLayer, {} },
        LayerRow { "Fillet",
            [](DrawingRunner& r, Tqn::Ipc::ServiceProxies* s) { return std::make_unique<CommandFillet>(&r.stack, s); },
            "Single Layer Only", kSameLayer, {} },
        LayerRow { "Arc",
            [](DrawingRunner& r, Tqn::Ipc::ServiceProxies* s) { return std::make_unique<CommandArc>(&r.stack, s); },
            "Single Layer Only", kSameLayer, { { kErrorBeep, 0 } } },
        LayerRow { "GeneralRadius",
            [](DrawingRunner& r, Tqn::Ipc::ServiceProxies* s) {
                return std::make_unique<CommandGenRadius>(&r.stack, s);
            },
            "Single Layer Only", kSameLayer, { { kConfirmBeep, 0 } } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ArcOnTwoLayers, IsAllowedInASinglePlaneModel)
{
    DrawingRunner r;
    addWall(r);
    // The same two taps as in the table, but with this flag the arc takes both points and shows no
    // box.
    r.model->setSinglePlane(true);
    CommandArc command(&r.stack, nullptr);
    r.start(command);
    r.tap({ 90, 0, 0 });
    r.tap({ 40, 300, 0 });
    EXPECT_TRUE(r.boxes().empty());
    EXPECT_EQ(command.pointCount(), 2);
}

TEST(LineOnAModelWithoutLayers, ARefusedLineLeavesNoLayerBehind)
{
    DrawingRunner r;
    r.useEmptyModel();
    CommandLine command(&r.stack, CommandLine::Free);
    r.start(command);
    const QByteArray before = r.bytes();
    // Two clicks on the same pixel give a line without length. The layer count below shows that a
    // layer for the line isn't left over from the refused attempt.
    r.driver().click(QPoint(200, 200));
    r.driver().click(QPoint(200, 200));
    const Seen box = r.takeBox();
    EXPECT_EQ(box.title, "Short Line");
    EXPECT_EQ(r.model->layers().count(), 0);
    r.expectUntouched(before, 0);
}

} // namespace two_layers_test
} // namespace
