// The element picker (count down to the continuation) and the callbacks that keep the
// selection on the same curves through merges and cuts of the sketch.

#include <gtest/gtest.h>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/SelectState.h"
#include "workshop/draw/tools/SelectionCallbacks.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace picker_and_callbacks_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingModuleState;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::SelectState;
using Tqn::NestedSelection;

struct Picker {
    explicit Picker(int32_t count)
        : editor(documentOf({ { "Top", fixtureSketch() } }), DrawingWidgetOptions(), DrawingModule::makeToolSet())
        , driver(*editor.widget->canvas())
    {
        auto* current = dynamic_cast<DrawingModuleState*>(&editor.widget->canvas()->state());
        auto state = std::make_unique<SelectState>(
            *current, count, [](int32_t contour, int32_t) { return contour != 2; },
            [this]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
                ++continued;
                return editor.widget->toolContext().makeDefaultTool();
            });
        picker = state.get();
        editor.widget->canvas()->setState(std::move(state));
    }
    bool picking() const { return &editor.widget->canvas()->state() == picker; }

    Editor editor;
    Tqn::ViewTestDriver driver;
    SelectState* picker = nullptr;
    int continued = 0;
};

TEST(SelectState, ClickingASelectedElementRaisesTheCountAndTheNextPickContinues)
{
    Picker p(1);
    p.editor.widget->contourSelection().setPart(true, 0, 0);
    p.driver.click({ 50, 0 });
    ASSERT_TRUE(p.picking());
    EXPECT_EQ(p.picker->remaining(), 2);
    EXPECT_FALSE(p.editor.widget->contourSelection().getPart(0, 0));
    p.driver.click({ 100, 25 });
    ASSERT_TRUE(p.picking());
    p.driver.click({ 250, 0 });
    EXPECT_EQ(p.continued, 1);
    EXPECT_FALSE(p.picking());
}

TEST(SelectState, FilteredElementsAreNotPickedAndABandOvershootWaits)
{
    Picker p(1);
    p.driver.click({ 450, 50 }); // the arc is refused
    ASSERT_TRUE(p.picking());
    EXPECT_EQ(p.picker->remaining(), 1);
    p.driver.drag({ 110, 60 }, { -10, -10 }); // two legs of the corner, right to left
    ASSERT_TRUE(p.picking());
    EXPECT_EQ(p.picker->remaining(), -1);
    p.driver.click({ 100, 25 });
    EXPECT_EQ(p.continued, 1);
}

// Three open pieces of one name in a row: (0,0)-(10,0) selected, (20,0)-(10,0) reversed and
// not selected, (20,0)-(30,0) selected; then a closed square selected whole.
Tqn::Sketch mergeSketch()
{
    Tqn::Sketch s;
    s.addContour("n", polyline({ { 0, 0 }, { 10, 0 } }, false));
    s.addContour("n", polyline({ { 20, 0 }, { 10, 0 } }, false));
    s.addContour("n", polyline({ { 20, 0 }, { 30, 0 } }, false));
    s.addContour("sq", polyline({ { 0, 50 }, { 5, 50 }, { 5, 55 } }, true));
    return s;
}

TEST(SelectionCallbacks, MergingKeepsTheSameCurvesSelectedAndRenumbersTheRest)
{
    Tqn::Sketch s = mergeSketch();
    NestedSelection<2> selection;
    selection.setPart(true, 0, 0);
    selection.setPart(true, 2, 0);
    selection.setItem(true, 3);
    DrawingModule::MergeContoursCallback callback(selection, s);
    s.mergeContours(nullptr, &callback);
    callback.finish();
    ASSERT_EQ(s.contours.size(), 2u);
    ASSERT_EQ(s.contours[0]->size(), 3u);
    EXPECT_TRUE(selection.getPart(0, 0));
    EXPECT_FALSE(selection.getPart(0, 1));
    EXPECT_TRUE(selection.getPart(0, 2));
    EXPECT_TRUE(selection.itemFlag(1));
    EXPECT_FALSE(selection.hasPartExceptions(1));
    EXPECT_EQ(selection.items.count(2), 0u);
    EXPECT_EQ(selection.items.count(3), 0u);
}

TEST(SelectionCallbacks, AReversedPartlySelectedContourKeepsItsCurves)
{
    // A piece whose end meets the target's end is reversed before it is appended.
    Tqn::Sketch s;
    s.addContour("n", polyline({ { 0, 0 }, { 10, 0 } }, false));
    s.addContour("n", polyline({ { 30, 0 }, { 20, 0 }, { 10, 0 } }, false));
    NestedSelection<2> selection;
    selection.setPart(true, 1, 0); // (30,0)-(20,0)
    DrawingModule::MergeContoursCallback callback(selection, s);
    s.mergeContours(nullptr, &callback);
    callback.finish();
    ASSERT_EQ(s.contours.size(), 1u);
    ASSERT_EQ(s.contours[0]->size(), 3u);
    // After the merge the piece (20,0)-(30,0) is the last curve.
    EXPECT_FALSE(selection.getPart(0, 0));
    EXPECT_FALSE(selection.getPart(0, 1));
    EXPECT_TRUE(selection.getPart(0, 2));
}

TEST(SelectionCallbacks, CutCurvesCarryTheirFlagAndLaterCurvesShift)
{
    Tqn::Sketch s;
    s.addContour("a", polyline({ { 0, 0 }, { 30, 0 }, { 30, 10 } }, false));
    s.addContour("b", polyline({ { 10, -5 }, { 10, 5 } }, false));
    s.addContour("c", polyline({ { 20, -5 }, { 20, 5 } }, false));
    NestedSelection<2> selection;
    selection.setPart(true, 0, 0);
    selection.setPart(true, 0, 1);
    DrawingModule::IntersectCallback callback(selection);
    s.intersect({ { 1, { 0 } }, { 2, { 0 } } }, false, &callback);
    ASSERT_EQ(s.contours[0]->size(), 4u);
    for (int e = 0; e < 4; ++e)
        EXPECT_TRUE(selection.getPart(0, e)) << e;
    ASSERT_EQ(s.contours[1]->size(), 2u);
    EXPECT_FALSE(selection.getPart(1, 0));
    EXPECT_FALSE(selection.getPart(1, 1));
}

} // namespace picker_and_callbacks_test
} // namespace

namespace {
namespace picker_and_callbacks_test {

TEST(ConvertCutout, ItsContoursReplaceItSelectedInOneUndoStep)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), DrawingWidgetOptions::all(), DrawingModule::makeToolSet());
    auto* select = dynamic_cast<DrawingModule::DefaultState*>(&e.widget->canvas()->state());
    ASSERT_NE(select, nullptr);
    e.widget->cutoutSelection().set(true, 0);
    select->convertCutoutToContours(0);
    const Tqn::Sketch* s = e.widget->currentSketch();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->cutouts.empty());
    ASSERT_EQ(s->contours.size(), 4u);
    EXPECT_NEAR(s->contours[3]->boundingBox().xmin, 600.0, 1e-9);
    Tqn::NestedSelection<2> expected;
    expected.setItem(true, 3);
    EXPECT_EQ(e.widget->contourSelection(), expected);
    EXPECT_TRUE(e.widget->cutoutSelection().isEmpty());
    EXPECT_EQ(e.history.size(), 2u);
    select->convertCutoutToContours(5); // no such cutout
    EXPECT_EQ(e.history.size(), 2u);
}

} // namespace picker_and_callbacks_test
} // namespace
