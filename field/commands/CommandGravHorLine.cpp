#include "commands/CommandGravHorLine.h"

#include <cmath>

#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

using TqnSD::EditResult;

CommandGravHorLine::CommandGravHorLine(CmdStack* stack)
    : LineStepCommand(stack, nullptr)
{
}

std::optional<Ulv::Vec3> CommandGravHorLine::usableGravity(const TqnSD::MsrDataModel& model)
{
    if (!model.hasGravityDirection())
        return std::nullopt;
    const Ulv::Vec3& g = model.gravityDirection();
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z) || !(g.length() > 0.0))
        return std::nullopt;
    return g;
}

void CommandGravHorLine::refreshPrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    setPromptMessage(
        m_step == 0 ? tr("Select the first point for the line") : tr("Select the second point for the line"));
}

void CommandGravHorLine::onActivate()
{
    if (!takeViewWithModel())
        return;
    if (!usableGravity(*model())) {
        errorBox(tr("No Gravity Direction"), tr("This measurement does not have a gravity direction."));
        finish();
        return;
    }
    m_firstPick.setModel(model());
    m_secondPick.setModel(model());
    m_step = 0;
    refreshPrompt();
    m_view->setDisplayCompensatedContour(true);
}

void CommandGravHorLine::onResume()
{
    if (!m_view)
        return;
    refreshPrompt();
    showStepMarkers();
    repaint();
}

void CommandGravHorLine::onDeactivate()
{
    hideMarkers();
    if (m_view)
        m_view->clearHighlight();
    repaint();
}

void CommandGravHorLine::press(const QPoint& at)
{
    if (!model() || !panel()) {
        finish();
        return;
    }
    if (m_step == 0) {
        pressFirst(at);
    }
    else if (m_step == 1) {
        TqnSD::MsrLayer* layer = m_firstPick.getLayer();
        const auto end = layer ? projectScreenPoint(*layer, m_view->display().composite(), at) : std::nullopt;
        const auto start = pickLayerPoint(m_firstPick);
        if (!end || !start) {
            errorBox(
                tr("No Suitable Layer"), tr("No layer is properly aligned with the screen.\nRotate the view first."));
            return;
        }
        if (drawInto(m_firstPick.layerIndex(), m_firstPick.polyIndex(), *start, *end))
            if (const auto p = layerToModel(*layer, *end))
                showMarker(2, *p);
        closeAttempt();
    }
    else {
        if (pickAt(m_secondPick, at))
            pressFreeThenElement(m_secondPick);
        else
            pressFreeThenFree(at);
        closeAttempt();
    }
    refreshPrompt();
}

EditResult CommandGravHorLine::buildLine(
    TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, Ulv::Vec3 start, Ulv::Vec3 tapped)
{
    const auto gravity = usableGravity(edit.model());
    const TqnSD::MsrLayer& target = edit.model().layers()[layer];
    if (!gravity || !target.hasUsablePlane())
        return EditResult::Refused;
    Ulv::Vec3 g(gravity->x, gravity->y, gravity->z, true);
    g = target.planeTransformation() * g;
    const double f = std::hypot(g.x, g.y);
    Ulv::Vec3 end = tapped;
    if (f > 1e-4) {
        const double ux = -g.y / f;
        const double uy = g.x / f;
        const double along = (tapped.x - start.x) * ux + (tapped.y - start.y) * uy;
        end = Ulv::Vec3(start.x + along * ux, start.y + along * uy, start.z);
    }
    if (!(std::hypot(end.x - start.x, end.y - start.y) >= kMinLength)) {
        m_refusal = Refusal::ShortLine;
        return EditResult::Refused;
    }
    const int32_t receiver = receivingPoly(edit, layer, poly, false);
    if (receiver < 0)
        return EditResult::Refused;
    appendLine(edit, layer, receiver, start, end, false);
    return EditResult::Done;
}

void CommandGravHorLine::showShortLine()
{
    warningBox(tr("Short Line"), tr("The horizontal line would be very short."));
}

} // namespace FieldCommands
