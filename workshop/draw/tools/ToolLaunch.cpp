#include "workshop/draw/tools/ToolLaunch.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>

#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/SelectState.h"

namespace DrawingModule {

std::vector<ElementAddress> selectedElements(DrawingWidget& widget, size_t limit)
{
    std::vector<ElementAddress> found;
    const Tqn::Sketch* s = widget.currentSketch();
    if (s == nullptr)
        return found;
    const Tqn::NestedSelection<2>& selection = widget.contourSelection();
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto ci = static_cast<int32_t>(c);
        if (!selection.isSelected(ci) && !selection.isPartlySelected(ci))
            continue;
        const size_t n = s->contours[c]->size();
        for (size_t e = 0; e < n; ++e) {
            if (!selection.getPart(ci, static_cast<int32_t>(e)))
                continue;
            found.emplace_back(ci, static_cast<int32_t>(e));
            if (found.size() > limit)
                return found;
        }
    }
    return found;
}

bool isEditableElement(DrawingWidget& widget, ElementAddress address)
{
    const Tqn::Sketch* s = widget.currentSketch();
    if (s == nullptr || address.first < 0 || static_cast<size_t>(address.first) >= s->contours.size())
        return false;
    const Tqn::CompositeCurve2D& chain = s->contours[static_cast<size_t>(address.first)]->curve();
    if (address.second < 0 || static_cast<size_t>(address.second) >= chain.size())
        return false;
    const Tqn::VariantCurve2D& k = chain.curve(static_cast<size_t>(address.second));
    return k.isArc() || Tqn::distanceSquared(k.start, k.second) > 1e-6;
}

ToolCompletion restartCompletion(DrawingWidget& widget, QAction* action)
{
    return [&widget, action]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
        QTimer::singleShot(0, &widget, [action] { action->trigger(); });
        ToolContext& context = widget.toolContext();
        if (!context.tools.makeDefaultState)
            return nullptr;
        DrawingModuleState temporary(widget.canvas()->state(), &widget);
        return context.tools.makeDefaultState(temporary, context, widget.options().cutoutToContours);
    };
}

void pickElements(DrawingWidget& widget, const QString& toolName, int32_t count,
    std::function<bool(int32_t contour, int32_t element)> filter, const QString& instruction, ToolCompletion completion)
{
    widget.clearSelection();
    DrawingModuleState temporary(widget.canvas()->state(), &widget);
    DrawingModuleState named(temporary, toolName);
    widget.canvas()->setState(std::make_unique<SelectState>(named, count, std::move(filter), std::move(completion)));
    widget.instructionBar()->showInstruction(
        InstructionBarWidget::Instruction, toolName, QString(), instructionBullet() + instruction);
}

} // namespace DrawingModule
