/*
 * Drives the command that gives a layer a new origin: the first tap picks the origin corner, the
 * second a point on the new +x axis. The table plays lists of taps and checks the box, the number
 * of points still held, the origChanged signal and where the square's corners end up. A refusal
 * must leave the model's bytes alone, and a move must be one undo step. The last test repeats the
 * move on a second layer with the single plane switched on.
 */
#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include "EditCommandSamples.h"
#include "commands/CommandOrigin.h"

namespace {
namespace origin_command_test {

using namespace CommandTest;
using DrawingTest::line;

struct OriginRow {
    const char* name;
    // PlaneNone makes a 3D layer, which is refused at the first tap.
    int32_t layerKind;
    bool wall;
    // The taps lie 5 mm beside the corners they mean: (95, 0) snaps to (100, 0).
    std::vector<Ulv::Vec3> taps;
    const char* box;
    // Null leaves the text of the box unchecked.
    const char* text;
    // Points still held at the end: 1 after a refused second tap, 0 after a move or a refused
    // first tap.
    int32_t count;
    // The move was made: the picked corner (100, 0) is the origin, (100, 100) on +x.
    bool moved;
};

class OriginRows : public ::testing::TestWithParam<OriginRow> { };

TEST_P(OriginRows, PickedPointBecomesTheOriginInOneStep)
{
    const OriginRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, polys(DrawingTest::square(0, 0, 100)), row.layerKind);
    if (row.wall)
        addWall(r, elems(line(0, 0, 80, 0), line(80, 0, 80, 80)));
    CommandOrigin command(&r.stack, host.services());
    QSignalSpy changed(&command, &CommandOrigin::origChanged);
    r.start(command);
    EXPECT_EQ(r.message(), "Select point for new origin");
    const QByteArray before = r.bytes();
    Seen box;
    for (const Ulv::Vec3& t : row.taps) {
        r.tap(t);
        const Seen seen = r.takeBox();
        // Keeps the last box seen, so the one from the second tap is not lost when a third tap
        // shows none.
        if (!seen.title.isEmpty())
            box = seen;
    }
    EXPECT_EQ(box.title, row.box ? row.box : "");
    if (row.text) {
        EXPECT_EQ(box.text, row.text);
    }
    EXPECT_EQ(command.count(), row.count);
    if (!row.moved) {
        EXPECT_EQ(changed.count(), 0);
        r.expectUntouched(before, 0);
        return;
    }
    // The signal's arguments are read from the front of the list, which must not be empty.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.front().front().toInt(), 0);
    // Two lines meet in each corner of the square, hence two ends at each place.
    EXPECT_EQ(endsAt(*r.model, 0, { 0, 0, 0 }), 2);
    EXPECT_EQ(endsAt(*r.model, 0, { 100, 0, 0 }), 2);
    // The old origin corner now lies on the new +y axis.
    EXPECT_EQ(endsAt(*r.model, 0, { 0, 100, 0 }), 2);
    r.expectOneStep(before, 0);
}

// In the same-point rows (100, 5) lies on the right side near its lower end, so it snaps back to
// (100, 0).
const OriginRow kOriginRows[] = {
    { "CornerAndAxis", TqnSD::PlaneMode5, false, { { 95, 0, 0 }, { 100, 95, 0 } }, nullptr, nullptr, 0, true },
    { "ThreeDLayerRefused", TqnSD::PlaneNone, false, { { 95, 0, 0 } }, "Invalid layer selection",
        "Cannot change the origin of a 3D layer.", 0, false },
    { "TwoLayersRefused", TqnSD::PlaneMode5, true, { { 95, 0, 0 }, { 40, 300, 0 } }, "Invalid layer selection",
        "The points should belong to the same layer.", 1, false },
    { "SamePointAgain", TqnSD::PlaneMode5, false, { { 95, 0, 0 }, { 100, 5, 0 } }, "Same Point",
        "You have selected the same point again", 1, false },
    // After the refusal a third tap asks again for the axis point.
    { "SamePointThenTheAxis", TqnSD::PlaneMode5, false, { { 95, 0, 0 }, { 100, 5, 0 }, { 100, 95, 0 } }, "Same Point",
        nullptr, 0, true },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, OriginRows, ::testing::ValuesIn(kOriginRows), [](const auto& row) { return std::string(row.param.name); });

TEST(OriginCommand, SinglePlaneTellsLayerZeroWhicheverLayerWasPicked)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, polys(DrawingTest::square(0, 0, 100)));
    TqnSD::MsrLayer& second = DrawingTest::addLayer(*r.model, u"Second");
    DrawingTest::addPoly(*r.model, second, DrawingTest::square(300, 0, 100));
    r.model->setSinglePlane(true);
    r.frame.setModel(r.model.get(), true);
    r.frame.display().resetView();
    // Empties the stack after the set-up, so the depth of 1 at the end is the command's own step.
    r.model->undoStack().clear();
    CommandOrigin command(&r.stack, host.services());
    QSignalSpy changed(&command, &CommandOrigin::origChanged);
    r.start(command);
    r.tap({ 395, 0, 0 });
    EXPECT_EQ(r.message(), "Select end point for X-axis direction");
    r.tap({ 400, 95, 0 });
    EXPECT_TRUE(r.takeBox().title.isEmpty());
    ASSERT_EQ(changed.count(), 1);
    // The signal says 0 although the square of layer 1 was picked; the next check shows that layer
    // 1 did move.
    EXPECT_EQ(changed.front().front().toInt(), 0);
    EXPECT_EQ(endsAt(*r.model, 1, { 0, 0, 0 }), 2);
    EXPECT_EQ(r.depth(), 1);
}

} // namespace origin_command_test
} // namespace
