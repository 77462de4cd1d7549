#pragma once
// What the drawing tools share when their action starts them: the selection finders, the
// pickers that ask for missing elements, the restart that runs the action again after each
// edit, and the two ways a refused start speaks to the user (an instruction with a pick, or an
// error over the Select tool).

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "sketch/VariantCurve2D.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/widgets/Shapes2DWidget.h"

class QAction;
class QWidget;

namespace DrawingModule {

class DrawingWidget;

// A contour index and an element index in the current sketch.
using ElementAddress = std::pair<int32_t, int32_t>;
using ToolCompletion = ToolContinuation;

// Closer than this (squared), a line's ends make a line of no length.
inline constexpr double kZeroLineLengthSquared = 1e-6;

// A selected element with a copy of its curve.
struct FoundElement {
    int32_t contour = -1;
    int32_t element = -1;
    Tqn::VariantCurve2D curve;
};

bool isZeroLengthLine(const Tqn::VariantCurve2D& curve);

// The selected elements of the current sketch in contour and element order; none without a
// sketch. Stops counting after `limit` + 1, so a caller asking for a few never walks all.
std::vector<ElementAddress> selectedElements(DrawingWidget& widget, size_t limit);
// Whether the element exists and is an arc or a line longer than the point tolerance.
bool isEditableElement(DrawingWidget& widget, ElementAddress address);
// Whether the element exists and is a line longer than the point tolerance.
bool isEditableLine(DrawingWidget& widget, ElementAddress address);

// The finders: exactly one (two) selected elements of the kind asked for; a third selected
// element or one of another kind gives none.
std::optional<FoundElement> singleSelectedElement(DrawingWidget& widget);
std::optional<FoundElement> singleSelectedArc(DrawingWidget& widget);
std::optional<FoundElement> singleSelectedLine(DrawingWidget& widget);
std::optional<std::array<FoundElement, 2>> twoSelectedElements(DrawingWidget& widget);

// Queues the action's trigger on the widget (so it never runs once the widget is gone, nor
// after the user returned to Select in between) and answers the Select tool to hold the
// canvas until then.
ToolCompletion restartCompletion(DrawingWidget& widget, QAction* action);
// Clears the selection and hands the canvas to the element picker for `count` elements that
// the filter accepts, with the instruction under the tool name; the completion runs once
// they are picked.
void pickElements(DrawingWidget& widget, const QString& toolName, int32_t count,
    std::function<bool(int32_t contour, int32_t element)> filter, const QString& instruction,
    ToolCompletion completion);
// The picker for arcs and lines of some length.
void pickEditableElements(DrawingWidget& widget, const QString& toolName, int32_t count, const QString& instruction,
    ToolCompletion completion);
// The picker for one line of some length.
void pickLine(DrawingWidget& widget, const QString& toolName, const QString& instruction, ToolCompletion completion);

// Returns to Select, then shows the error under the tool name, so it stays over the Select
// tool.
void refuseWithError(
    DrawingWidget& widget, const QString& toolName, const QString& text, std::unique_ptr<QWidget> input = nullptr);

} // namespace DrawingModule
