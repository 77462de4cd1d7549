// The insert-shape slots: each action reaches the runner with its own shape once, however
// often the runner is handed over; a chain is inserted as one step, a cancelled dialog
// changes nothing, and without a runner the actions stay inert.

#include <gtest/gtest.h>

#include <QtGui/QAction>

#include <optional>
#include <utility>
#include <vector>

#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace drawing_widget_shapes_test {

using namespace DrawEditorTest;
using DrawingModule::ParametricShape;

DrawingModule::DrawingWidgetOptions shapeOptions()
{
    DrawingModule::DrawingWidgetOptions o = DrawingModule::DrawingWidgetOptions::all();
    o.profiles = false;
    return o;
}

TEST(ShapeSlots, EachActionRunsItsShapeOnceAndOnlyAnAcceptedChainIsInserted)
{
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), shapeOptions());
    std::vector<ParametricShape> runs;
    const auto runner = [&runs](ParametricShape shape, QWidget* parent) -> std::optional<Tqn::CompositeCurve2D> {
        EXPECT_NE(parent, nullptr);
        runs.push_back(shape);
        if (shape != ParametricShape::Triangle)
            return std::nullopt;
        return polyline({ { 0, 0 }, { 10, 0 }, { 5, 8 } }, true);
    };
    e.widget->setShapeDialogRunner(runner);
    // Handed over again (a second tool set install): still one run per trigger.
    e.widget->setShapeDialogRunner(runner);
    const size_t steps = e.history.size();
    for (const char* name :
        { "actionInsertRectangle", "actionInsertLshape", "actionInsertUshape", "actionInsertDoubleArc" }) {
        e.widget->action(name)->trigger();
        settle();
    }
    EXPECT_EQ(e.history.size(), steps);
    EXPECT_TRUE(e.widget->currentSketch()->contours.empty());
    e.widget->action("actionInsertTriangle")->trigger();
    settle();
    const std::vector<ParametricShape> expected { ParametricShape::Rectangle, ParametricShape::LShape,
        ParametricShape::UShape, ParametricShape::DoubleArc, ParametricShape::Triangle };
    EXPECT_TRUE(runs == expected);
    EXPECT_EQ(e.history.size(), steps + 1);
    ASSERT_EQ(e.widget->currentSketch()->contours.size(), 1u);
    EXPECT_NEAR(e.widget->currentSketch()->contours[0]->boundingBox().ymax, 0.0, 1e-9);
    EXPECT_TRUE(e.widget->contourSelection().itemFlag(0));
}

TEST(ShapeSlots, WithoutARunnerOrADrawingNothingHappens)
{
    Editor e(documentOf({ { "A", Tqn::Sketch() } }), shapeOptions());
    const size_t steps = e.history.size();
    e.widget->action("actionInsertRectangle")->trigger();
    e.widget->onInsertUShape();
    settle();
    EXPECT_EQ(e.history.size(), steps);

    Editor empty(DrawingModule::DrawingData(), shapeOptions());
    int runs = 0;
    empty.widget->setShapeDialogRunner([&runs](ParametricShape, QWidget*) -> std::optional<Tqn::CompositeCurve2D> {
        ++runs;
        return polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 } }, true);
    });
    empty.widget->onInsertTriangle();
    settle();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(empty.history.size(), 1u);
}

} // namespace drawing_widget_shapes_test
} // namespace
