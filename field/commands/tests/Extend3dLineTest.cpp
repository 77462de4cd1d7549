/*
 * Tests the command that moves the nearer end of a line to the foot of a tapped point on the
 * line's 3D direction. The first tap puts the line into the frame's selection, the second picks
 * the target, and the edit is one undo step that empties the selection again. Tables cover the
 * geometry and the refusals, which beep once and leave bytes and history alone. Single tests cover
 * a selection left by others, picks handed straight to extendTo and the menu entry.
 */
#include <gtest/gtest.h>

#include "EditCommandSamples.h"
#include "commands/CommandCatalog.h"
#include "commands/CommandExtend3dLine.h"
#include "drawing/SelectionModel.h"

namespace {
namespace extend_3d_line_test {

using namespace CommandTest;
using DrawingTest::line;

// Takes full 3D points, which the rising line needs; the line helper takes plan coordinates only.
std::unique_ptr<Ulv::Elem> line3(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::make_unique<Ulv::Elem_Line>(a, b);
}

// The line to extend (first poly) and a short upright mark (second poly), tapped 5 above its start.
Polys lineAndMark(const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& mark)
{
    // The mark runs along y and the lines in the rows have no y part, so every point of the mark
    // has the same foot on the line.
    return polys(elems(line3(a, b)), elems(line3(mark, mark + Ulv::Vec3(0, 40, 0))));
}

// The three points that make the drawing, and the line expected after the edit.
struct ExtendRow {
    const char* name;
    Ulv::Vec3 start;
    Ulv::Vec3 end;
    Ulv::Vec3 mark;
    // The element the first poly holds after the second tap.
    Ulv::Vec3 newStart;
    // Direction counts: when the end moves, the new element starts at the foot and this is the old
    // start.
    Ulv::Vec3 newEnd;
};

class ExtendRows : public ::testing::TestWithParam<ExtendRow> { };

// Taps the middle of the line, then the mark, and compares the stored element exactly, including
// its direction.
TEST_P(ExtendRows, TheNearerEndMovesToTheFootInOneStep)
{
    const ExtendRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, lineAndMark(row.start, row.end, row.mark));
    CommandExtend3dLine command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.message(), "Select the line to extend.");
    EXPECT_FALSE(r.panel.isValueVisible(0));
    const QByteArray before = r.bytes();
    r.tap((row.start + row.end) * 0.5);
    EXPECT_EQ(r.message(), "Select the point to extend to.");
    // The waiting line is held in the frame's selection, so one entry means that the first tap was
    // accepted.
    ASSERT_EQ(r.frame.selection()->contCount(), 1);
    r.tap(row.mark + Ulv::Vec3(0, 5, 0));
    EXPECT_EQ(host.beeps(), std::vector<Beep> {});
    EXPECT_EQ(r.frame.selection()->contCount(), 0);
    EXPECT_EQ(r.message(), "Select the line to extend.");
    const std::vector<const Ulv::Elem*> after = elementsOf(*r.model, 0);
    // Still two elements: the line was replaced, not joined by a second piece.
    ASSERT_EQ(after.size(), 2u);
    const Ulv::Elem& e = *after[0];
    ASSERT_TRUE(e.isLine());
    for (const auto& [got, want] : { std::pair { e.getStartPnt(), row.newStart }, { e.getEndPnt(), row.newEnd } }) {
        EXPECT_NEAR(got.x, want.x, 1e-9);
        EXPECT_NEAR(got.y, want.y, 1e-9);
        EXPECT_NEAR(got.z, want.z, 1e-9);
    }
    EXPECT_TRUE(r.model->layers()[0][0].isContourModified());
    // Comes last because it undoes and redoes the edit, while the element pointers read above
    // belong to the model.
    r.expectOneStep(before, 0);
}

// The foot decides which end moves. For the mark at x = 20 it is 20 from the start and 80 from the
// end, so the start moves and 80 of the length remain. For the rising line, (150, 20, 0) projects
// on the direction (1, 0, 1) at (75, 0, 75), nearer the end, so the end moves back.
const ExtendRow kExtendRows[] = {
    // Beyond the end: the end moves, the new element runs from the foot back to the kept start.
    { "BeyondTheEndKeepsTheStart", { 0, 0, 0 }, { 100, 0, 0 }, { 150, 20, 0 }, { 150, 0, 0 }, { 0, 0, 0 } },
    { "BeforeTheStartKeepsTheEnd", { 0, 0, 0 }, { 100, 0, 0 }, { -60, 20, 0 }, { -60, 0, 0 }, { 100, 0, 0 } },
    { "BetweenNearerTheStartShortens", { 0, 0, 0 }, { 100, 0, 0 }, { 20, 30, 0 }, { 20, 0, 0 }, { 100, 0, 0 } },
    // Only the target's foot on the line's 3D direction counts, not its height or distance.
    { "RisingLineUsesTheFootIn3d", { 0, 0, 0 }, { 100, 0, 100 }, { 150, 20, 0 }, { 75, 0, 75 }, { 0, 0, 0 } },
    { "FarOffTheLine", { 0, 0, 0 }, { 100, 0, 0 }, { 130, 400, 0 }, { 130, 0, 0 }, { 0, 0, 0 } },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, ExtendRows, ::testing::ValuesIn(kExtendRows), [](const auto& row) { return std::string(row.param.name); });

// One or two taps that must lead to a single warning beep and no change.
struct RefusalRow {
    const char* name;
    std::function<Polys()> drawing;
    Ulv::Vec3 first;
    // The second tap; none when the first is refused already.
    std::optional<Ulv::Vec3> second;
    // A missed target keeps the line waiting for another one.
    bool keepsLine = false;
};

class RefusalRows : public ::testing::TestWithParam<RefusalRow> { };

Polys arcAndMark()
{
    DrawingTest::Elems a;
    a.push_back(std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(100, 0, 0), Ulv::Vec3(0, 100, 0), Ulv::Vec2(0, 0), true));
    return polys(std::move(a), elems(line(300, 0, 300, 40)));
}

// 0.00005 long, tapped between its ends: the pick finds a line, but one too short to give a
// direction.
Polys tinyLine()
{
    return polys(elems(line3({ 0, 0, 0 }, { 0.00005, 0, 0 })), elems(line(300, 0, 300, 40)));
}

Polys plainLine()
{
    return lineAndMark({ 0, 0, 0 }, { 100, 0, 0 }, { 300, 0, 0 });
}

// The mark stands at x = 100, so its foot is (100, 0, 0), exactly the end that would move.
Polys markAtTheEnd()
{
    return lineAndMark({ 0, 0, 0 }, { 100, 0, 0 }, { 100, 30, 0 });
}

TEST_P(RefusalRows, BeepsAndChangesNothing)
{
    const RefusalRow& row = GetParam();
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, row.drawing());
    CommandExtend3dLine command(&r.stack, host.services());
    r.start(command);
    const QByteArray before = r.bytes();
    r.tap(row.first);
    if (row.second)
        r.tap(*row.second);
    // One beep over both taps: an accepted first tap has to be silent.
    EXPECT_EQ(host.beeps(), (std::vector<Beep> { { kWarnBeep, -1 } }));
    EXPECT_EQ(r.frame.selection()->contCount(), row.keepsLine ? 1 : 0);
    EXPECT_EQ(r.message(), row.keepsLine ? "Select the point to extend to." : "Select the line to extend.");
    r.expectUntouched(before, 0);
}

// A target that misses everything keeps the line waiting; a foot on the moved end beeps too but
// drops the line.
const RefusalRow kRefusalRows[] = {
    { "ArcIsNoLine", arcAndMark, { 70.710678, 70.710678, 0 }, std::nullopt },
    { "LineWithoutLength", tinyLine, { 0.00002, 0, 0 }, std::nullopt },
    // Far enough off for a miss at any zoom the view fits the drawing with.
    { "FirstTapBesideEverything", plainLine, { 50, 1e5, 0 }, std::nullopt },
    { "TargetBesideEverything", plainLine, { 50, 0, 0 }, Ulv::Vec3(50, 1e5, 0), true },
    // The foot is the end itself: no change, and no empty step in the history.
    { "FootOnTheMovedEnd", markAtTheEnd, { 50, 0, 0 }, Ulv::Vec3(100, 35, 0) },
};

INSTANTIATE_TEST_SUITE_P(
    Rows, RefusalRows, ::testing::ValuesIn(kRefusalRows), [](const auto& row) { return std::string(row.param.name); });

TEST(Extend3dLineCommand, ASelectionOfAnotherCommandIsNoLineAndUndoRestores)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, lineAndMark({ 0, 0, 0 }, { 100, 0, 0 }, { 150, 20, 0 }));
    // Poly 1 is the mark. Were this pick taken for the line to extend, the first tap below would
    // already count as the target.
    TqnSD::MsrPickContResult mark(r.model.get(), 0, 1, r.model->layers()[0][1].contour()->begin());
    mark.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
    r.frame.selection()->addOrRemove(mark);
    ASSERT_EQ(r.frame.selection()->contCount(), 1);
    CommandExtend3dLine command(&r.stack, host.services());
    r.start(command);
    EXPECT_EQ(r.frame.selection()->contCount(), 0);
    const QByteArray before = r.bytes();
    r.tap({ 50, 0, 0 });
    r.tap({ 150, 25, 0 });
    ASSERT_EQ(r.depth(), 1);
    ASSERT_TRUE(r.model->undoStack().undo());
    EXPECT_EQ(r.bytes(), before);
    // Leaving the command drops a line still waiting for its target.
    r.tap({ 50, 0, 0 });
    ASSERT_EQ(r.frame.selection()->contCount(), 1);
    r.stack.cancelAll();
    EXPECT_EQ(r.frame.selection()->contCount(), 0);
}

// Calls extendTo directly with picks that taps do not produce here. The final check also looks for
// a pending step, so one opened and left open would fail.
TEST(Extend3dLineCommand, APickWithoutItsLayerOrElementBeginsNoStep)
{
    BeepHost host;
    DrawingRunner r;
    useDrawing(r, lineAndMark({ 0, 0, 0 }, { 100, 0, 0 }, { 150, 20, 0 }));
    CommandExtend3dLine command(&r.stack, host.services());
    r.start(command);
    const QByteArray before = r.bytes();
    // The contour position is valid and only the layer index, -1, is out of range.
    TqnSD::MsrPickContResult noLayer(r.model.get(), -1, 0, r.model->layers()[0][0].contour()->begin());
    noLayer.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
    EXPECT_FALSE(command.extendTo(noLayer, { 150, 0, 0 }));
    TqnSD::MsrPickContResult empty;
    EXPECT_FALSE(command.extendTo(empty, { 150, 0, 0 }));
    r.expectUntouched(before, 0);
}

// Checks that the catalog links the button to the command and has a factory for it; the factory
// itself is not called.
TEST(Extend3dLineCommand, TheTubeMenuEntryMakesIt)
{
    const FieldCommands::CommandRow* row = FieldCommands::findStartedRow("TubePopupMenu", "extend3dLineButton");
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->name, "CommandExtend3dLine");
    ASSERT_NE(row->make, nullptr);
}

} // namespace extend_3d_line_test
} // namespace
