// The Mirror tool started through its action as the editor's host wires it: the reflection
// line through two picked vertices, arcs turning the other way, selected cutouts placed again,
// the copies becoming the selection in one step; no selection starts no tool. After every
// gesture each earlier history entry still stores to the same bytes.

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtGui/QAction>
#include <QtTest/QTest>

#include <cmath>
#include <numbers>
#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/editor/tests/ToolHarness.h"
#include "workshop/draw/model/tests/DrawHistoryCheck.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/MirrorState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace mirror_tool_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::MirrorState;
using Tqn::Point2D;
using Tqn::VariantCurve2D;

constexpr double kTol = 1e-9;
constexpr int32_t kCorner = 0;
constexpr int32_t kArc = 2;

DrawingWidgetOptions options()
{
    // Profiles are switched off here; these tests set up no profile library.
    DrawingWidgetOptions o = DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

// Each test builds its own harness on a fresh fixture sketch, so selections and history steps do
// not carry over from one test to the next.
struct Harness : ToolHarness {
    Harness()
        : ToolHarness(fixtureSketch(), options(), DrawingModule::makeToolSet())
    {
    }

    void trigger() { start("actionMirror"); }

    void press(Point2D world)
    {
        click(world);
        settle();
    }

    // Null once the canvas has left the mirror tool, which is how the tests see that it ended or
    // never started.
    MirrorState* tool() const { return state<MirrorState>(); }
};

TEST(MirrorTool, ReflectionMapsTheLineOntoItselfAndSwapsTheSides)
{
    // The line is y = x, so mirroring swaps the coordinates: (2, 0) goes to (0, 2). The point (5,
    // 5) lies beyond both given points and still stays put, as the line has no ends. A determinant
    // of -1 means lengths are kept and the sense of turning is reversed.
    const Tqn::Transformation2D r = DrawingModule::reflectionAcross({ 1, 1 }, { 3, 3 });
    EXPECT_NEAR(Tqn::distance(r.apply({ 5, 5 }), Point2D { 5, 5 }), 0.0, kTol);
    EXPECT_NEAR(Tqn::distance(r.apply({ 2, 0 }), Point2D { 0, 2 }), 0.0, kTol);
    EXPECT_NEAR(r.determinant(), -1.0, kTol);
}

TEST(MirrorTool, ArcCopyTurnsTheOtherWayAndBecomesTheSelection)
{
    Harness h;
    h.editor.widget->clearSelection();
    h.editor.widget->contourSelection().setSelected(kArc, true);
    h.editor.widget->onSelectionChanged();
    h.trigger();
    ASSERT_NE(h.tool(), nullptr) << "the action started no mirror tool";
    // Copied by value, because the commit puts a new sketch in place and the source is compared
    // with this curve afterwards.
    const VariantCurve2D arc = h.sketch().contours[kArc]->curve().curve(0);
    const size_t contours = h.sketch().contours.size();
    const size_t before = h.steps();
    h.record();
    // The corner's vertical element: the line x = 100.
    h.press({ 100, 0 });
    ASSERT_NE(h.tool(), nullptr);
    ASSERT_TRUE(h.tool()->firstPoint().has_value());
    // Away from every vertex in the second stage there is no reflection line yet.
    h.driver.moveTo(h.driver.toWidget({ 150, 150 }));
    // The second point rests on the first until a vertex is in reach, so equal points stand for
    // "no line yet".
    EXPECT_NEAR(Tqn::distance(*h.tool()->secondPoint(), *h.tool()->firstPoint()), 0.0, kTol);
    // The first point again is no second point; nothing happens.
    h.press({ 100, 0 });
    ASSERT_NE(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
    h.press({ 100, 50 });
    EXPECT_EQ(h.tool(), nullptr);
    // Both picks and the refused one lie between the two counts, so the whole gesture adds a
    // single entry, made by the last pick.
    EXPECT_EQ(h.steps(), before + 1);
    h.expectEarlierEntriesUnchanged();
    ASSERT_EQ(h.sketch().contours.size(), contours + 1);
    const Tqn::SketchContour& copy = *h.sketch().contours.back();
    ASSERT_EQ(copy.size(), 1u);
    const VariantCurve2D& c = copy.curve().curve(0);
    // Mirroring at x = 100 takes x to 200 - x and leaves y alone; a point at x = 450 lands at
    // -250.
    EXPECT_NEAR(Tqn::distance(c.start, Point2D { 200.0 - arc.start.x, arc.start.y }), 0.0, 1e-9);
    EXPECT_NEAR(Tqn::distance(c.centre(), Point2D { 200.0 - arc.centre().x, arc.centre().y }), 0.0, 1e-9);
    EXPECT_NEAR(c.sweep, -arc.sweep, kTol);
    // The copy's sweep is positive, so the source is a half circle with a sweep of minus pi. This
    // pins the direction, which the comparison above takes from the source.
    EXPECT_NEAR(c.sweep, std::numbers::pi, 1e-6);
    // The source stays; only the copy is selected.
    EXPECT_TRUE(h.sketch().contours[kArc]->curve().curve(0).sameCurve(arc, kTol));
    const auto& selection = h.editor.widget->contourSelection();
    // The copy is appended, so its index is the number of contours before the commit.
    EXPECT_FALSE(selection.itemFlag(kArc));
    EXPECT_TRUE(selection.itemFlag(static_cast<int32_t>(contours)));
}

TEST(MirrorTool, SelectedCutoutIsPlacedAgainAndTheCopySelected)
{
    Harness h;
    h.editor.widget->clearSelection();
    // The flag comes first and the index second here, the other way round from setSelected() on
    // the contours.
    h.editor.widget->cutoutSelection().set(true, 0);
    h.editor.widget->onSelectionChanged();
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    const Tqn::Transformation2D placement = h.sketch().cutouts[0]->transformation;
    h.press({ 100, 0 });
    h.press({ 100, 50 });
    EXPECT_EQ(h.tool(), nullptr);
    ASSERT_EQ(h.sketch().cutouts.size(), 2u);
    // The reflection stands on the left: the cutout is placed first and the placed result is then
    // mirrored. With the factors swapped it would be mirrored in its own coordinates, about a
    // different line.
    const Tqn::Transformation2D want = DrawingModule::reflectionAcross({ 100, 0 }, { 100, 50 }) * placement;
    const Tqn::Transformation2D& got = h.sketch().cutouts[1]->transformation;
    EXPECT_NEAR(got.m00, want.m00, kTol);
    EXPECT_NEAR(got.m01, want.m01, kTol);
    EXPECT_NEAR(got.m02, want.m02, kTol);
    EXPECT_NEAR(got.m10, want.m10, kTol);
    EXPECT_NEAR(got.m11, want.m11, kTol);
    EXPECT_NEAR(got.m12, want.m12, kTol);
    // The original keeps its placement; mirroring adds a cutout and moves none.
    EXPECT_NEAR(h.sketch().cutouts[0]->transformation.m02, placement.m02, kTol);
    EXPECT_FALSE(h.editor.widget->cutoutSelection().get(0));
    EXPECT_TRUE(h.editor.widget->cutoutSelection().get(1));
}

TEST(MirrorTool, NoSelectionStartsNoTool)
{
    Harness h;
    h.editor.widget->clearSelection();
    h.editor.widget->onSelectionChanged();
    const size_t before = h.steps();
    h.trigger();
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
}

TEST(MirrorTool, EscapeLeavesWithoutAStep)
{
    Harness h;
    h.editor.widget->clearSelection();
    h.editor.widget->contourSelection().setSelected(kCorner, true);
    h.editor.widget->onSelectionChanged();
    h.trigger();
    ASSERT_NE(h.tool(), nullptr);
    h.press({ 100, 0 });
    // Counted after the first point is picked, so Escape is tried halfway through the gesture,
    // with one point already held by the tool.
    const size_t before = h.steps();
    QTest::keyClick(h.editor.widget.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(h.tool(), nullptr);
    EXPECT_EQ(h.steps(), before);
}

} // namespace mirror_tool_test
} // namespace
