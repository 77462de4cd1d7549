#pragma once
// What the pick-first editing tools share when their action starts them: the selected
// elements, the picker that asks for missing ones, and the restart that runs the action
// again after each edit.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "workshop/widgets/Shapes2DWidget.h"

class QAction;

namespace DrawingModule {

class DrawingWidget;

// A contour index and an element index in the current sketch.
using ElementAddress = std::pair<int32_t, int32_t>;
using ToolCompletion = std::function<std::unique_ptr<Tqn::Shapes2DWidget::State>()>;

// The selected elements of the current sketch in contour and element order; none without a
// sketch. Stops counting after `limit` + 1, so a caller asking for a few never walks all.
std::vector<ElementAddress> selectedElements(DrawingWidget& widget, size_t limit);
// Whether the element exists and is an arc or a line longer than the point tolerance.
bool isEditableElement(DrawingWidget& widget, ElementAddress address);
// Queues the action's trigger on the widget (so it never runs once the widget is gone) and
// answers the Select tool to hold the canvas until then.
ToolCompletion restartCompletion(DrawingWidget& widget, QAction* action);
// Clears the selection and hands the canvas to the element picker for `count` elements that
// the filter accepts, with the instruction under the tool name; the completion runs once
// they are picked.
void pickElements(DrawingWidget& widget, const QString& toolName, int32_t count,
    std::function<bool(int32_t contour, int32_t element)> filter, const QString& instruction,
    ToolCompletion completion);

} // namespace DrawingModule
