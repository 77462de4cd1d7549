// The Draw frame's buttons of the tools between drawing planes: each starts its tool once the
// document has two drawings; with one, the two tools that need another drawing say so.

#include "FrameTestSupport.h"
#include "workshop/core/ModuleActionBarWidget.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/IntersectPlanesState.h"
#include "workshop/draw/tools/ProjectToPlaneState.h"
#include "workshop/draw/tools/VerticalPlaneState.h"
#include "workshop/widgets/Shapes2DWidget.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

#include <functional>
#include <memory>

namespace {
namespace plane_tool_buttons_test {

using DrawingModule::DrawingFrame;
using namespace DrawFrameTest;

struct ButtonCase {
    const char* action;
    std::function<bool(Tqn::Shapes2DWidget::State&)> started;
    bool needsTwoDrawings;
};

class PlaneToolButtons : public testing::TestWithParam<ButtonCase> {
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

    QToolButton* button(const char* action) const
    {
        for (QToolButton* b : frame->actionBar()->findChildren<QToolButton*>()) {
            if (b->defaultAction() != nullptr && b->defaultAction()->objectName() == QLatin1String(action))
                return b;
        }
        return nullptr;
    }

    Tqn::Shapes2DWidget::State& state() const { return frame->drawingWidget()->canvas()->state(); }

    ExplorerRoot explorer;
    std::unique_ptr<DrawingFrame> frame;
};

TEST_P(PlaneToolButtons, StartsItsToolWithTwoDrawings)
{
    const ButtonCase& row = GetParam();
    QToolButton* b = button(row.action);
    ASSERT_NE(b, nullptr) << row.action;
    // One drawing.
    b->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(row.started(state()), !row.needsTwoDrawings);
    if (row.needsTwoDrawings) {
        EXPECT_EQ(frame->drawingWidget()->instructionBar()->messageLabel()->text(),
            QStringLiteral("This function requires at least 2 drawings."));
    }
    QTest::keyClick(frame->drawingWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    frame->onAddDrawing();
    QCoreApplication::processEvents();
    ASSERT_EQ(frame->document()->drawings.size(), 2u);
    b->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(row.started(state())) << row.action;
}

template <class T> bool is(Tqn::Shapes2DWidget::State& s)
{
    return dynamic_cast<T*>(&s) != nullptr;
}

INSTANTIATE_TEST_SUITE_P(Rows, PlaneToolButtons,
    testing::Values(ButtonCase { "actionProjectToPlane", is<DrawingModule::ProjectToPlaneState>, true },
        ButtonCase { "actionIntersect3DPlanes", is<DrawingModule::Intersect3DPlanesState>, true },
        // The frame adds drawings for the tool: it runs on one drawing too.
        ButtonCase { "actionVerticalPlane", is<DrawingModule::VerticalPlaneState>, false }),
    [](const testing::TestParamInfo<ButtonCase>& param) { return std::string(param.param.action).substr(6); });

} // namespace plane_tool_buttons_test
} // namespace
