// The editor's side of the pattern fill tool: the checks of the selected perimeter. The pattern
// library and the tool itself sit above the editor and come in through the tool set.

#include "workshop/draw/editor/DrawingWidget.h"

#include <QtGui/QAction>

#include <memory>
#include <string>
#include <utility>

#include "sketch/ContourFilter.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingModuleState.h"

namespace DrawingModule {

namespace {

// A perimeter shorter than this has no inside to fill.
constexpr double kMinimumPerimeter = 0.001;

} // namespace

// Returns either an error text or the closed chains to fill, never both. The checks run on a
// separate sketch of the extracted pieces, and the first one that fails decides the message.
DrawingWidget::PatternPerimeter DrawingWidget::patternPerimeter(
    const Tqn::Sketch& sketch, const Tqn::NestedSelection<2>& selection)
{
    PatternPerimeter result;
    Tqn::Sketch pieces;
    pieces.contours = Tqn::extractSelectedContours(sketch, selection);
    // An empty name joins contours of any name.
    const std::string anyName;
    // Joining comes before the closed test, since a perimeter picked as separate lines and arcs is
    // closed only once they form one chain.
    pieces.mergeContours(&anyName);
    if (pieces.contours.empty()) {
        result.error = tr("Select the perimeter of the area to pattern.");
        return result;
    }
    for (const Tqn::SketchContourPtr& contour : pieces.contours) {
        const Tqn::CompositeCurve2D& chain = contour->curve();
        // Written as a negated comparison so that a length that is not a number is refused too.
        if (chain.isEmpty() || !(chain.totalLength() > kMinimumPerimeter) || !chain.isClosed()) {
            result.error = tr("Cannot pattern open shapes.\nSelect only lines/arcs that form a closed shape.");
            return result;
        }
    }
    // Each pair is tested once: three contours give 0-1, 0-2 and 1-2. A contour lying wholly
    // inside another has no crossing and so passes.
    for (size_t a = 0; a < pieces.contours.size(); ++a) {
        for (size_t b = a + 1; b < pieces.contours.size(); ++b) {
            Tqn::StationPairs crossings;
            // Either a true result or a recorded crossing is enough to refuse the selection.
            if (pieces.contours[a]->curve().intersectChain(pieces.contours[b]->curve(), crossings)
                || !crossings.empty()) {
                result.error = tr("Cannot pattern shapes that intersect each other.");
                return result;
            }
        }
    }
    for (const Tqn::SketchContourPtr& contour : pieces.contours)
        result.chains.push_back(contour->curve());
    return result;
}

void DrawingWidget::onPattern()
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    const QString name = m_context.toolNames[PatternName];
    PatternPerimeter perimeter = patternPerimeter(*sketch, m_contourSelection);
    // The error leaves before any tool is made, with the Select tool already triggered when the
    // message appears.
    if (!perimeter.error.isEmpty()) {
        m_actionSelect->trigger();
        showToolError(name, perimeter.error, nullptr);
        return;
    }
    std::unique_ptr<Tqn::Shapes2DWidget::State> tool;
    if (m_context.tools.makePattern) {
        // The callback holds a reference to the widget's own context, not a copy, so it may be
        // called only while this widget lives.
        ToolContext& context = m_context;
        // Wraps the canvas's current state just for the call that makes the tool; it ends with
        // this block, before the new state is set.
        DrawingModuleState temporary(m_canvas->state(), this);
        tool = m_context.tools.makePattern(temporary, name, perimeter.chains,
            [&context]() -> std::unique_ptr<Tqn::Shapes2DWidget::State> { return context.makeDefaultTool(); });
    }
    if (tool)
        m_canvas->setState(std::move(tool));
    else
        m_actionSelect->trigger();
}

} // namespace DrawingModule
