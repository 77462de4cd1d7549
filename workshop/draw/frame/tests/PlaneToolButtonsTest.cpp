// The Draw frame's buttons of the tools between drawing planes: each starts its tool once the
// document has two drawings; with one, the two tools that need another drawing say so.

#include "FrameTestSupport.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/IntersectPlanesState.h"
#include "workshop/draw/tools/ProjectToPlaneState.h"
#include "workshop/draw/tools/VerticalPlaneState.h"
#include "workshop/widgets/Shapes2DWidget.h"
#include "workshop/widgets/ViewTestDriver.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace {
namespace plane_tool_buttons_test {

using DrawingModule::DrawingFrame;
using namespace DrawFrameTest;

// Clicks the frame's tool buttons as a user would and checks which state the canvas is in
// afterwards. A row names a button's action, a predicate for the state it should start and whether
// a second drawing is needed; the parameterised test runs each row first on one drawing, then on
// two. A separate test carries the vertical plane tool through to its finished drawing and undoes
// it. Events are processed after the clicks, before the resulting state is read.
struct ButtonCase {
    const char* action;
    std::function<bool(Tqn::Shapes2DWidget::State&)> started;
    bool needsTwoDrawings;
};

class FrameHost : public testing::Test {
protected:
    void SetUp() override
    {
        frame = std::make_unique<DrawingFrame>(nullptr, DrawingFrame::EditMeasurement());
        frame->resize(1200, 800);
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame.get()));
        frame->activate();
        ASSERT_TRUE(frame->isBuilt());
    }
    void TearDown() override { frame.reset(); }

    // Finds a tool button by the object name of its default action, so the test does not depend on
    // the button's own name or position. Returns null when no button carries the action, which
    // callers assert against.
    QToolButton* button(const char* action) const
    {
        for (QToolButton* b : frame->actionBar()->findChildren<QToolButton*>()) {
            if (b->defaultAction() != nullptr && b->defaultAction()->objectName() == QLatin1String(action))
                return b;
        }
        return nullptr;
    }

    // Fetched anew on each call, since starting or leaving a tool changes the canvas's current
    // state.
    Tqn::Shapes2DWidget::State& state() const { return frame->drawingWidget()->canvas()->state(); }

    ExplorerRoot explorer;
    std::unique_ptr<DrawingFrame> frame;
};

// A class of its own, so that the rows multiply only the tests written for it and FrameHost's
// plain test runs once.
class PlaneToolButtons : public FrameHost, public testing::WithParamInterface<ButtonCase> { };

// The frame's add-drawing callback takes the raised plane: one drawing more, one undo step.
TEST_F(FrameHost, VerticalPlaneAddsItsDrawingInOneStep)
{
    DrawingModule::DrawingWidget* widget = frame->drawingWidget();
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { 400, 0 }, { 400, 300 }, { 0, 300 } };
    widget->insertShape(Tqn::CompositeCurve2D::polyline(corners, true));
    QCoreApplication::processEvents();
    // Taken by value before the tool starts: the first edge of the 400 by 300 rectangle, whose two
    // ends are clicked below.
    const Tqn::VariantCurve2D base = widget->currentSketch()->contours.back()->curve().curve(0);
    QToolButton* b = button("actionVerticalPlane");
    ASSERT_NE(b, nullptr);
    b->click();
    QCoreApplication::processEvents();
    auto* tool = dynamic_cast<DrawingModule::VerticalPlaneState*>(&state());
    ASSERT_NE(tool, nullptr);
    Tqn::ViewTestDriver driver(*widget->canvas());
    // Each end of the edge gets a full click, with the move first so that the tool sees the cursor
    // there before the press. Points are converted from drawing to widget coordinates for this.
    for (const Tqn::Point2D p : { base.start, base.endPoint() }) {
        const QPoint at = driver.toWidget(p);
        driver.moveTo(at);
        driver.pressAt(at, Qt::LeftButton);
        driver.releaseAt(at, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    ASSERT_NE(tool->inputWidget(), nullptr);
    tool->inputWidget()->nameLineEdit()->setText(QStringLiteral("Raised"));
    ASSERT_TRUE(tool->inputWidget()->finishButton()->isEnabled());
    // Counted only now, so that the inserted rectangle is not taken for a step of the tool.
    const size_t before = frame->history()->size();
    tool->inputWidget()->finishButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->history()->size(), before + 1);
    ASSERT_EQ(frame->document()->drawings.size(), 2u);
    const DrawingModule::DrawingData::Drawing& raised = *frame->document()->drawings.back();
    EXPECT_EQ(raised.name, "Raised");
    ASSERT_EQ(raised.sketch->contours.size(), 1u);
    // The raised outline's first curve ends at x = 400, the length of the base edge from 0 to 400.
    EXPECT_NEAR(raised.sketch->contours[0]->curve().curve(0).endPoint().x, 400.0, 1e-9);
    frame->onUndo();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame->document()->drawings.size(), 1u);
}

TEST_P(PlaneToolButtons, StartsItsToolWithTwoDrawings)
{
    const ButtonCase& row = GetParam();
    QToolButton* b = button(row.action);
    ASSERT_NE(b, nullptr) << row.action;
    // One drawing.
    b->click();
    QCoreApplication::processEvents();
    // A row that needs two drawings must not have started its tool yet; the vertical plane row
    // must have.
    EXPECT_EQ(row.started(state()), !row.needsTwoDrawings);
    if (row.needsTwoDrawings) {
        EXPECT_EQ(frame->drawingWidget()->instructionBar()->messageLabel()->text(),
            QStringLiteral("This function requires at least 2 drawings."));
    }
    // Leaves whatever the first click started, so that the second click is judged on its own.
    QTest::keyClick(frame->drawingWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    frame->onAddDrawing();
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->document()->drawings.size(), 2u);
    b->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(row.started(state())) << row.action;
}

// Turns a state type into a plain function that fits the row's predicate; the cast gives null for
// any other state, so the result is false.
template <class T> bool is(Tqn::Shapes2DWidget::State& s)
{
    return dynamic_cast<T*>(&s) != nullptr;
}

// The test name is the action without its first six characters, "action": "actionProjectToPlane"
// becomes "ProjectToPlane".
INSTANTIATE_TEST_SUITE_P(Rows, PlaneToolButtons,
    testing::Values(ButtonCase { "actionProjectToPlane", is<DrawingModule::ProjectToPlaneState>, true },
        ButtonCase { "actionIntersect3DPlanes", is<DrawingModule::Intersect3DPlanesState>, true },
        // The frame adds drawings for the tool: it runs on one drawing too.
        ButtonCase { "actionVerticalPlane", is<DrawingModule::VerticalPlaneState>, false }),
    [](const testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.action).substr(6); });

} // namespace plane_tool_buttons_test
} // namespace
