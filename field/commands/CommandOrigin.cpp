/*
 * Takes two taps on the drawing and hands them to setOrigin as the new origin and the end point of
 * the X-axis direction. m_count holds the state: 0 waits for the first point, 1 for the second,
 * and a finished move goes back to 0, so another origin can follow at once. press() checks each
 * tap and stores it, afterPress() refreshes prompt, view and edit buttons, and paint() marks the
 * first point while the second is awaited.
 */
#include "commands/CommandOrigin.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <cmath>

#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

CommandOrigin::CommandOrigin(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandOrigin::updatePrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    setPromptMessage(m_count == 0 ? tr("Select point for new origin") : tr("Select end point for X-axis direction"));
}

void CommandOrigin::onActivate()
{
    if (!takeViewWithModel())
        return;
    for (TqnSD::MsrPickContResult* p : { &m_firstPick, &m_secondPick }) {
        p->setModel(model());
        p->clear();
    }
    m_count = 0;
    updatePrompt();
    m_view->setDisplayCompensatedContour(true);
}

void CommandOrigin::onSuspend()
{
    clearHighlight();
    repaint();
}

void CommandOrigin::onResume()
{
    updatePrompt();
    m_view = stack()->drawingView();
    repaint();
}

void CommandOrigin::onDeactivate()
{
    m_count = 0;
    m_firstPick.clear();
    m_secondPick.clear();
    if (m_view) {
        clearHighlight();
        repaint();
    }
}

void CommandOrigin::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_view || m_count <= 0)
            return;
        // Reads the point from the pick again, because m_firstPoint comes from pickLayerPoint and
        // the display transform is applied to the model point.
        const std::optional<Ulv::Vec3> p = pickModelPoint(m_firstPick);
        if (!p)
            return;
        const Ulv::Vec3 s = m_view->display().composite() * *p;
        if (!std::isfinite(s.x) || !std::isfinite(s.y))
            return;
        const QPen saved = painter->pen();
        painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
        painter->drawEllipse(QPointF(s.x, s.y), 6.0, 6.0);
        painter->setPen(saved);
    });
}

void CommandOrigin::afterPress()
{
    updatePrompt();
    repaint();
    updateEditButtons();
}

void CommandOrigin::press(const QPoint& at)
{
    if (!model()) {
        finish();
        return;
    }
    // A refused first tap clears m_firstPick and leaves m_count at 0, so the next tap tries again
    // from the start.
    if (m_count == 0) {
        if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
            m_firstPick.clear();
            warnBeep();
            return;
        }
        const TqnSD::MsrLayer* layer = m_firstPick.getLayer();
        const std::optional<Ulv::Vec3> point = pickLayerPoint(m_firstPick);
        if (!layer || layer->planeMode() == TqnSD::PlaneNone) {
            m_firstPick.clear();
            errorBox(tr("Invalid layer selection"), tr("Cannot change the origin of a 3D layer."));
            return;
        }
        if (!point) {
            m_firstPick.clear();
            warnBeep();
            return;
        }
        m_firstPoint = *point;
        m_count = 1;
        afterPress();
        return;
    }
    // Each refusal from here on returns with m_count still 1: the first point stands and only the
    // second is tapped again.
    if (!pickAt(m_secondPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        m_secondPick.clear();
        warnBeep();
        return;
    }
    if (m_secondPick.getLayer() != m_firstPick.getLayer()) {
        errorBox(tr("Invalid layer selection"), tr("The points should belong to the same layer."));
        return;
    }
    const std::optional<Ulv::Vec3> point = pickLayerPoint(m_secondPick);
    if (!point) {
        warnBeep();
        return;
    }
    m_secondPoint = *point;
    // Two equal points give no direction for the X axis. With kSamePoint at 1e-4 a distance of
    // 0.00005 is refused and 0.001 accepted.
    if ((m_secondPoint - m_firstPoint).length() <= kSamePoint) {
        errorBox(tr("Same Point"), tr("You have selected the same point again"));
        return;
    }
    // Going back to 0 before the move means that the next tap starts a new origin even when
    // setOrigin fails.
    m_count = 0;
    clearHighlight();
    const int32_t pickedLayer = m_firstPick.layerIndex();
    if (!m_firstPick.isValid() || !TqnSD::succeeded(TqnSD::setOrigin(*model(), m_firstPick, m_firstPick, m_secondPick)))
        errorBox(tr("Cannot Move Origin"), tr("Move of origin failed"));
    // In single-plane mode layer 0 is shown and reported, whichever layer was tapped.
    const int32_t layer = model()->singlePlane() ? 0 : pickedLayer;
    if (layer >= 0 && layer < model()->layers().count())
        m_view->display().zoomToLayer(layer);
    emit origChanged(layer);
    afterPress();
}

} // namespace FieldCommands
