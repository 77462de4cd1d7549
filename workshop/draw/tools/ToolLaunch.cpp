/*
 * Lets a drawing tool start on elements that are already selected, or asks the user to pick them.
 * The finders turn the widget's selection into contour and element addresses, look those up in the
 * current sketch, test the curve and hand back copies. The pickers replace the canvas state with a
 * SelectState whose filter can apply the same tests to elements under consideration. After an
 * edit, the restart completion queues the action again and supplies a default state for the time
 * between. Selection, sketch and restart counter all live in the widget, so nothing is remembered
 * here between calls.
 */
#include "workshop/draw/tools/ToolLaunch.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QWidget>

#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/panels/InstructionBarWidget.h"
#include "workshop/draw/tools/SelectState.h"

namespace DrawingModule {

namespace {

// Looks the address up in the current sketch without consulting the selection, which lets the
// picker filters use it for unselected elements too. The result points into the sketch's own
// contour, so use it at once or copy the curve before the sketch can change.
const Tqn::VariantCurve2D* selectedCurveAt(DrawingWidget& widget, ElementAddress address)
{
    const Tqn::Sketch* s = widget.currentSketch();
    if (s == nullptr || address.first < 0 || static_cast<size_t>(address.first) >= s->contours.size())
        return nullptr;
    const Tqn::CompositeCurve2D& chain = s->contours[static_cast<size_t>(address.first)]->curve();
    if (address.second < 0 || static_cast<size_t>(address.second) >= chain.size())
        return nullptr;
    return &chain.curve(static_cast<size_t>(address.second));
}

// The selected elements when there are exactly `count` and each passes the test.
template <size_t count, class Test>
std::optional<std::array<FoundElement, count>> selectedOfKind(DrawingWidget& widget, Test test)
{
    // The list holds at most count + 1 entries, enough to tell "too many" from "exact": with count
    // 2 and five elements selected it has three, and the size test refuses.
    const std::vector<ElementAddress> picked = selectedElements(widget, count);
    if (picked.size() != count)
        return std::nullopt;
    std::array<FoundElement, count> found;
    for (size_t i = 0; i < count; ++i) {
        const Tqn::VariantCurve2D* k = selectedCurveAt(widget, picked[i]);
        if (k == nullptr || !test(*k))
            return std::nullopt;
        found[i] = { picked[i].first, picked[i].second, *k };
    }
    return found;
}

bool notZeroLength(const Tqn::VariantCurve2D& k)
{
    return !isZeroLengthLine(k);
}

} // namespace

bool isZeroLengthLine(const Tqn::VariantCurve2D& curve)
{
    // The negated comparison also makes a line with a NaN distance count as having no length. Ends
    // 0.0005 apart give 2.5e-7 and count as zero length; 0.002 apart give 4e-6 and pass. Arcs are
    // never reported here, whatever their size.
    return curve.isLine() && !(Tqn::distanceSquared(curve.start, curve.second) > kZeroLineLengthSquared);
}

std::vector<ElementAddress> selectedElements(DrawingWidget& widget, size_t limit)
{
    std::vector<ElementAddress> found;
    const Tqn::Sketch* s = widget.currentSketch();
    if (s == nullptr)
        return found;
    const Tqn::NestedSelection<2>& selection = widget.contourSelection();
    for (size_t c = 0; c < s->contours.size(); ++c) {
        const auto ci = static_cast<int32_t>(c);
        // A contour can be selected as a whole or in part; skipping those that are neither avoids
        // asking about their elements one by one.
        if (!selection.isSelected(ci) && !selection.isPartlySelected(ci))
            continue;
        const size_t n = s->contours[c]->size();
        for (size_t e = 0; e < n; ++e) {
            if (!selection.getPart(ci, static_cast<int32_t>(e)))
                continue;
            found.emplace_back(ci, static_cast<int32_t>(e));
            // Tested after the element is added, so the result can exceed the limit by one, which
            // selectedOfKind relies on to refuse a larger selection.
            if (found.size() > limit)
                return found;
        }
    }
    return found;
}

bool isEditableElement(DrawingWidget& widget, ElementAddress address)
{
    const Tqn::VariantCurve2D* k = selectedCurveAt(widget, address);
    return k != nullptr && !isZeroLengthLine(*k);
}

bool isEditableLine(DrawingWidget& widget, ElementAddress address)
{
    const Tqn::VariantCurve2D* k = selectedCurveAt(widget, address);
    return k != nullptr && k->isLine() && !isZeroLengthLine(*k);
}

std::optional<FoundElement> singleSelectedElement(DrawingWidget& widget)
{
    const auto found = selectedOfKind<1>(widget, notZeroLength);
    return found ? std::optional<FoundElement>((*found)[0]) : std::nullopt;
}

std::optional<FoundElement> singleSelectedArc(DrawingWidget& widget)
{
    // No length test is needed, because isZeroLengthLine can only be true for lines.
    const auto found = selectedOfKind<1>(widget, [](const Tqn::VariantCurve2D& k) { return k.isArc(); });
    return found ? std::optional<FoundElement>((*found)[0]) : std::nullopt;
}

std::optional<FoundElement> singleSelectedLine(DrawingWidget& widget)
{
    const auto found
        = selectedOfKind<1>(widget, [](const Tqn::VariantCurve2D& k) { return k.isLine() && !isZeroLengthLine(k); });
    return found ? std::optional<FoundElement>((*found)[0]) : std::nullopt;
}

std::optional<std::array<FoundElement, 2>> twoSelectedElements(DrawingWidget& widget)
{
    return selectedOfKind<2>(widget, notZeroLength);
}

ToolCompletion restartCompletion(DrawingWidget& widget, QAction* action)
{
    // The widget and the action are captured without ownership, so both must still exist when the
    // completion is called.
    return [&widget, action]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> {
        ToolContext& context = widget.toolContext();
        // Taken now and compared when the timer fires: if the counter has moved on in between, say
        // from 4 to 5, the queued restart does nothing.
        const uint64_t generation = context.restartGeneration;
        // A zero timer fires from the event loop, after this completion has returned its state, so
        // the action does not start a new tool in the middle of that change.
        QTimer::singleShot(0, &widget, [&widget, action, generation] {
            if (widget.toolContext().restartGeneration == generation)
                action->trigger();
        });
        // Without a factory the completion gives no state, but the restart queued above still
        // takes place.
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

void pickEditableElements(DrawingWidget& widget, const QString& toolName, int32_t count, const QString& instruction,
    ToolCompletion completion)
{
    pickElements(
        widget, toolName, count,
        [&widget](int32_t c, int32_t e) {
            // The address is resolved at each call, so the filter judges the sketch current at
            // that moment, not the one from when the picker started.
            return isEditableElement(widget, { c, e });
        },
        instruction, std::move(completion));
}

void pickLine(DrawingWidget& widget, const QString& toolName, const QString& instruction, ToolCompletion completion)
{
    pickElements(
        widget, toolName, 1,
        [&widget](int32_t c, int32_t e) {
            return isEditableLine(widget, { c, e });
        },
        instruction, std::move(completion));
}

void refuseWithError(
    DrawingWidget& widget, const QString& toolName, const QString& text, std::unique_ptr<QWidget> input)
{
    // Without a Select action the tool stays as it is and the error is still shown.
    if (QAction* select = widget.actionSelect())
        select->trigger();
    widget.showToolError(toolName, text, std::move(input));
}

} // namespace DrawingModule
