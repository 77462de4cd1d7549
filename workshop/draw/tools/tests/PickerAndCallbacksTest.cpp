// The element picker (count down to the continuation) and the Select tool's conversion of a
// cutout to contours.

#include <gtest/gtest.h>

#include "workshop/draw/editor/tests/EditorFixture.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/SelectState.h"
#include "workshop/widgets/ViewTestDriver.h"

namespace {
namespace picker_and_callbacks_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingModuleState;
using DrawingModule::DrawingWidgetOptions;
using DrawingModule::SelectState;
using Tqn::NestedSelection;

// Puts a SelectState on the canvas of a real editor and clicks through it, so that the tests can
// watch its count reach zero and its continuation run. Picker keeps the editor, the mouse driver
// and a plain pointer to the state; the conversion test goes without it and calls the default tool
// directly.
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
        // The pointer has to be taken before the move below empties the unique_ptr; the canvas
        // owns the state from then on.
        picker = state.get();
        editor.widget->canvas()->setState(std::move(state));
    }
    // Compares addresses without touching the state, so it can be asked after the continuation has
    // replaced the picker. Check it before reading picker->remaining().
    bool picking() const { return &editor.widget->canvas()->state() == picker; }

    // The driver is built from this editor's canvas, so the editor must stay declared first.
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
    // Two picks against a count of 1 leave 1 - 2 = -1. The picker continues at exactly zero, so it
    // waits until the click on a selected leg below gives one back.
    p.driver.drag({ 110, 60 }, { -10, -10 }); // two legs of the corner, right to left
    ASSERT_TRUE(p.picking());
    EXPECT_EQ(p.picker->remaining(), -1);
    p.driver.click({ 100, 25 });
    EXPECT_EQ(p.continued, 1);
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
    // Index 3 is the contour made from the cutout, appended after the sketch's own three.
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
