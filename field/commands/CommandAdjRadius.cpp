/*
 * Two commands share one loop: a tap fills the pick, the prompt shows the radius of the picked
 * curve, and a finished entry in the value field edits the model through that pick. An edit may
 * replace the element the pick refers to, so the pick is found again afterwards by layer, poly and
 * centre, and the next radius can be typed without a new tap. The base class handles prompt,
 * connection and edit; the derived classes supply the message and the tap handling.
 */
#include "commands/CommandAdjRadius.h"

#include <cmath>

#include "base/geometry/ElemArc.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

// The type tests come first because they make the casts valid. For any other element both outputs
// keep the values the caller gave them.
bool curveCentre(const Ulv::Elem& element, Ulv::Vec2& centre, double& radius)
{
    if (element.isArc())
        centre = static_cast<const Ulv::Elem_Arc&>(element).centre();
    else if (element.isCircle())
        centre = static_cast<const Ulv::Elem_Circle&>(element).centre();
    else
        return false;
    // The radius is the distance from centre to start point: centre (0, 0) and start (3, 4) give
    // 5.
    radius = std::hypot(element.getStartPnt().x - centre.x, element.getStartPnt().y - centre.y);
    return true;
}

// ---------------------------------------------------------------- shared

void RadiusEditCommand::refreshPrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    setPromptMessage(message());
    // Exactly one of the two mode flags is set, depending on whether a usable element is held.
    const bool held = m_pick.hasFreshElement();
    p->setCmdMode(held, !held);
    p->setText(PromptValueLabel, tr("New Radius"));
    p->setText(PromptUnits, Tqn::currentUnitName());
}

void RadiusEditCommand::showRadius()
{
    Ulv::Vec2 centre;
    double radius = 0.0;
    if (const Ulv::Elem* e = m_pick.element(); e && curveCentre(*e, centre, radius))
        showLength(radius);
}

void RadiusEditCommand::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_pick.setModel(model());
    m_pick.clear();
    refreshPrompt();
    m_view->setDisplayCompensatedContour(true);
    // Activation can happen repeatedly on the same object. Dropping the earlier connection first
    // keeps one entry from running radiusChanged() twice; on the first activation the handle is
    // empty and this does nothing.
    QObject::disconnect(m_connection);
    if (PromptPanel* p = promptPanel())
        m_connection = connect(p, &PromptPanel::editingFinished, this, &RadiusEditCommand::radiusChanged);
}

void RadiusEditCommand::onDeactivate()
{
    QObject::disconnect(m_connection);
    if (clearHighlight())
        repaint();
}

void RadiusEditCommand::followReplacement(const Ulv::Vec2& centre)
{
    // The indices are read before clear(), since they are all that leads back to the poly once the
    // old pick is gone. If layer, poly or contour can't be found, the pick stays empty.
    const int32_t layer = m_pick.layerIndex();
    const int32_t poly = m_pick.polyIndex();
    TqnSD::MsrDataModel* m = model();
    TqnSD::MsrPoly* p = m && layer >= 0 && layer < m->layers().count() ? m->layers()[layer].polyAt(poly) : nullptr;
    Ulv::Contour* contour = p ? p->contour() : nullptr;
    m_pick.clear();
    if (!contour)
        return;
    // Serves as the tolerance and then as the best distance so far. Centres 4e-7 and 1e-7 away are
    // taken in turn and the second stays, while one 2e-6 away is never considered. The comparison
    // is strict, so of two equal distances the first in contour order stays.
    double best = 1e-6;
    for (auto it = contour->begin(); !it.atEnd(); it.next()) {
        Ulv::Vec2 c;
        double r = 0.0;
        if (curveCentre(**it, c, r) && std::hypot(c.x - centre.x, c.y - centre.y) < best) {
            best = std::hypot(c.x - centre.x, c.y - centre.y);
            m_pick = TqnSD::MsrPickContResult(m, layer, poly, it);
            m_pick.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
        }
    }
    highlight(m_pick);
}

// The connection outlives a suspension, so the signal can arrive while another command is using
// the panel's field; the check for the top command keeps that entry out of this pick.
void RadiusEditCommand::radiusChanged()
{
    guarded([&] {
        // The field belongs to the command on top.
        if (stack()->topCommand() != this || !m_pick.hasFreshElement() || !panel() || !m_view || !model())
            return;
        const std::optional<double> typed = typedNumber();
        if (!typed)
            return;
        // The model works in millimetres and the field in the current unit: with a factor of 25.4,
        // a typed 2 becomes 50.8.
        const double radius = *typed * Tqn::unitToMm(Tqn::currentUnitIndex());
        Ulv::Vec2 centre;
        double old = 0.0;
        const Ulv::Elem* e = m_pick.element();
        if (!e || !curveCentre(*e, centre, old))
            return;
        // The centre was read before this call because the edit may replace the element;
        // followReplacement() needs the old centre to find the new one.
        const TqnSD::EditResult result = e->isCircle() ? TqnSD::setCircleRadius(*model(), m_pick, radius)
                                                       : TqnSD::adjustRadius(*model(), m_pick, radius);
        // With any other result the pick is left as it was, and only the buttons and the view are
        // refreshed.
        if (result == TqnSD::EditResult::Done)
            followReplacement(centre);
        updateEditButtons();
        repaint();
    });
}

// ---------------------------------------------------------------- adjust

CommandAdjRadius::CommandAdjRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : RadiusEditCommand(stack, services)
{
}

void CommandAdjRadius::press(const QPoint& at)
{
    if (!m_view)
        return;
    if (!panel()) {
        finish();
        return;
    }
    // The old highlight goes before the pick is overwritten by the new tap.
    clearHighlight();
    if (!pickAt(m_pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        m_pick.clear();
        warnBeep();
        refreshPrompt();
        return;
    }
    const Ulv::Elem* e = m_pick.element();
    if (e && (e->isArc() || e->isCircle())) {
        refreshPrompt();
        showRadius();
        highlight(m_pick);
        repaint();
        updateEditButtons();
        return;
    }
    // An element was hit but has no radius. The pick is dropped, so a later entry in the field
    // finds no element and changes nothing.
    errorBox(tr("Invalid Element"), tr("The selected element is not a circle nor an arc"));
    m_pick.clear();
    refreshPrompt();
}

// ---------------------------------------------------------------- approximate

CommandApproxCircle::CommandApproxCircle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : RadiusEditCommand(stack, services)
{
}

// Also runs through the base class on resume, so a circle still held gets its radius and highlight
// back. Before the first fit the pick is empty or not a circle, and only the base prompt appears.
void CommandApproxCircle::refreshPrompt()
{
    RadiusEditCommand::refreshPrompt();
    if (const Ulv::Elem* e = m_pick.element(); e && e->isCircle()) {
        showRadius();
        highlight(m_pick);
    }
}

void CommandApproxCircle::press(const QPoint& at)
{
    if (!m_view || !model())
        return;
    if (!panel()) {
        finish();
        return;
    }
    clearHighlight();
    repaint();
    if (!pickAt(m_pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        m_pick.clear();
        warnBeep();
        refreshPrompt();
        return;
    }
    // Saved ahead of the fit, because afterwards the poly is fetched anew by these numbers and the
    // pick is cleared.
    const int32_t layer = m_pick.layerIndex();
    const int32_t poly = m_pick.polyIndex();
    TqnSD::MsrPoly* p = m_pick.getPoly();
    if (p && p->contour() && TqnSD::succeeded(TqnSD::createApproxCircle(*model(), m_pick))) {
        TqnSD::MsrPoly* fitted = model()->layers()[layer].polyAt(poly);
        m_pick.clear();
        if (fitted && fitted->contour()) {
            // The fitted contour is entered at its first element, which makes the new circle the
            // target of radiusChanged().
            m_pick = TqnSD::MsrPickContResult(model(), layer, poly, fitted->contour()->begin());
            m_pick.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
        }
        refreshPrompt();
        repaint();
        updateEditButtons();
    }
    else {
        errorBox(tr("No Solution"), tr("Failed to approximate a circle\nthrough the selected points"));
        m_pick.clear();
    }
    refreshPrompt();
}

} // namespace FieldCommands
