#include "workshop/draw/tools/DrawToolLaunch.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QAction>

#include <utility>
#include <vector>

#include "sketch/Sketch.h"

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/tools/BoundingRectangleState.h"
#include "workshop/draw/tools/DrawArcState.h"
#include "workshop/draw/tools/DrawCircleState.h"
#include "workshop/draw/tools/DrawLineState.h"

namespace DrawingModule {

void addToolLaunch(ToolSet& tools, const char* actionName, ToolFactory factory)
{
    tools.install = [previous = std::move(tools.install), actionName, factory = std::move(factory)](
                        DrawingWidget& widget) {
        if (previous)
            previous(widget);
        QAction* action = widget.action(actionName);
        if (action == nullptr)
            return;
        QObject::connect(action, &QAction::triggered, &widget, [&widget, factory] {
            if (widget.currentSketch() == nullptr)
                return;
            DrawingModuleState temporary(widget.canvas()->state(), &widget);
            if (std::unique_ptr<Tqn::Shapes2DWidget::State> tool = factory(temporary, widget.toolContext(), widget))
                widget.canvas()->setState(std::move(tool));
        });
    };
}

void installDrawLineTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionDrawLine", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget&) {
        return std::make_unique<DrawLineState>(temporary, context.toolNames[DrawLineName]);
    });
}

void installDrawCircleTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionDrawCircle", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget&) {
        return std::make_unique<DrawCircleState>(temporary, context.toolNames[DrawCircleName]);
    });
}

void installDrawArcTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionDrawArc", [](DrawingModuleState& temporary, ToolContext& context, DrawingWidget&) {
        return std::make_unique<DrawArcState>(temporary, context.toolNames[DrawArcName]);
    });
}

void installBoundingRectangleTool(ToolSet& tools)
{
    addToolLaunch(tools, "actionBoundingRectangle",
        [](DrawingModuleState& temporary, ToolContext& context,
            DrawingWidget& widget) -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
            const auto text = [](const char* t) { return QCoreApplication::translate("BoundingRectangleState", t); };
            const Tqn::Sketch* sketch = widget.currentSketch();
            std::vector<Tqn::VariantCurve2D> curves;
            for (size_t c = 0; c < sketch->contours.size(); ++c) {
                const auto& chain = sketch->contours[c]->curve().curves();
                for (size_t e = 0; e < chain.size(); ++e) {
                    if (widget.contourSelection().getPart(static_cast<int32_t>(c), static_cast<int32_t>(e)))
                        curves.push_back(chain[e]);
                }
            }
            if (curves.empty()) {
                temporary.showWarning(text("Select the elements for which to create a bounding rectangle."));
                return nullptr;
            }
            const std::optional<RotatedBox> box = minimumAreaBox(curves);
            if (!box || !(box->box.width() > 0.001) || !(box->box.height() > 0.001)) {
                temporary.showWarning(text("The selected elements produce an empty rectangle."));
                return nullptr;
            }
            temporary.clearSelection();
            widget.onSelectionChanged();
            return std::make_unique<BoundingRectangleState>(temporary, context.toolNames[BoundingRectangleName], *box,
                [&context]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> { return context.makeDefaultTool(); });
        });
}

} // namespace DrawingModule
