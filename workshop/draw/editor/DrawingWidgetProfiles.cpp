// The editor widget's profile slot: the profile button's choice becomes one pooled display
// record, goes onto the selected lines and arcs in one step and then stays with the insert-profile
// tool for further clicks.

#include <utility>

#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawingModule {

void DrawingWidget::onApplyProfile(const Tqn::Profile& profile, const QColor& colour, const Tqn::ProfileStyle& style)
{
    const Tqn::Sketch* sketch = currentSketch();
    if (sketch == nullptr)
        return;
    // One record per profile for the whole document: a profile already in the pool keeps the
    // look it came with, so elements given it now and earlier stay alike on the pages and in
    // the layer tree.
    Tqn::SketchContour::DisplayInfoPtr info;
    if (profile.id.item != 0) {
        info = m_displayInfoRegistry.find(profile.id);
        if (!info) {
            info = m_displayInfoRegistry.add(
                profile, static_cast<uint32_t>(colour.rgb()), { style.lineWidth, style.dashPattern });
        }
    }
    std::pair<bool, Tqn::Sketch> applied = applyDisplayInfo(*sketch, m_contourSelection, info);
    if (applied.first)
        commitSketch(std::move(applied.second));
    clearSelection();
    if (!m_context.tools.makeInsertProfile || currentSketch() == nullptr) {
        m_actionSelect->trigger();
        return;
    }
    DrawingModuleState temporary(m_canvas->state(), this);
    if (ToolStatePtr tool = m_context.tools.makeInsertProfile(temporary, m_context.toolNames, std::move(info)))
        m_canvas->setState(std::move(tool));
    m_canvas->update();
}

} // namespace DrawingModule
