/*
 * Runs a tap-driven sequence in which m_step decides what the next press means. press() hands the
 * tap to the handler of the current step; a start pick and an element pick normally suffice, and
 * askForThird() adds a step when the start already lies on that element. The handlers and the
 * redraw on resume share the three stored picks. done() wipes them and goes back to the first
 * step, so the command is ready for the next line.
 */
#include "commands/CommandLinePerp.h"

#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

CommandLinePerp::CommandLinePerp(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandLinePerp::updatePrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    switch (m_step) {
    case StartPoint:
        setPromptMessage(tr("Select the line start point"));
        break;
    case SecondElement:
        setPromptMessage(tr("Select the second element for the line"));
        break;
    default:
        setPromptMessage(tr("Select the third element"));
        break;
    }
}

void CommandLinePerp::onActivate()
{
    if (!takeViewWithModel())
        return;
    for (TqnSD::MsrPickContResult* p : { &m_startPick, &m_elementPick, &m_endPick }) {
        p->setModel(model());
        p->clear();
    }
    m_step = StartPoint;
    updatePrompt();
}

void CommandLinePerp::showStartPoint() const
{
    if (const auto p = pickModelPoint(m_startPick))
        showMarker(1, *p);
}

// Rebuilds marker and highlight from the stored picks, because onDeactivate() removed the
// highlight while m_step and the picks stayed. A step whose pick is not valid gets a plain view.
void CommandLinePerp::onResume()
{
    updatePrompt();
    if (!m_view)
        return;
    if (m_step == SecondElement && m_startPick.isValid()) {
        showStartPoint();
    }
    else if (m_step == ThirdElement && m_elementPick.isValid()) {
        if (m_startPick.isValid())
            showStartPoint();
        highlight(m_elementPick);
    }
    else {
        clearHighlight();
    }
    repaint();
}

void CommandLinePerp::onDeactivate()
{
    clearHighlight();
    repaint();
}

// Compares planes, not layer indices, so picks from two layers pass when their planes agree. A
// pick without a layer is refused with the same box.
bool CommandLinePerp::samePlane(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b) const
{
    const TqnSD::MsrLayer* la = a.getLayer();
    const TqnSD::MsrLayer* lb = b.getLayer();
    if (la && lb && la->isSamePlane(lb->planeTransformation()))
        return true;
    errorBox(tr("Single Plane Only"), tr("The elements must lie in the same plane."));
    return false;
}

void CommandLinePerp::press(const QPoint& at)
{
    if (!model() || !panel()) {
        finish();
        return;
    }
    switch (m_step) {
    case StartPoint:
        pressStart(at);
        break;
    case SecondElement:
        pressSecond(at);
        break;
    default:
        pressThird(at);
        break;
    }
}

void CommandLinePerp::pressStart(const QPoint& at)
{
    clearHighlight();
    if (!pickAt(m_startPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        m_startPick.clear();
        warnBeep();
        repaint();
        return;
    }
    m_step = SecondElement;
    showStartPoint();
    repaint();
    updatePrompt();
}

void CommandLinePerp::askForThird()
{
    m_step = ThirdElement;
    highlight(m_elementPick);
    repaint();
    updatePrompt();
}

void CommandLinePerp::done()
{
    updateEditButtons();
    clearHighlight();
    repaint();
    m_step = StartPoint;
    m_startPick.clear();
    m_elementPick.clear();
    m_endPick.clear();
    updatePrompt();
}

void CommandLinePerp::pressSecond(const QPoint& at)
{
    if (!pickAt(m_elementPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        m_elementPick.clear();
        warnBeep();
        return;
    }
    // A refusal leaves m_step and the start pick as they are, so the next tap is again taken as
    // the second element.
    if (!samePlane(m_startPick, m_elementPick))
        return;
    if (sameElement(m_startPick, m_elementPick)) {
        askForThird();
        return;
    }
    if (!m_startPick.isValid()) {
        done();
        return;
    }
    const TqnSD::EditResult r = TqnSD::createPerpendicularLine(*model(), m_startPick, m_elementPick);
    // This result means the start lies on the second element although the two picks name different
    // elements, so it leads to the third step instead of a warning.
    if (r == TqnSD::EditResult::OnElement) {
        askForThird();
        return;
    }
    // Any other failure warns and still falls into done(): the user starts again from the first
    // point.
    if (!TqnSD::succeeded(r))
        warningBox(tr("Not Perpendicular"), tr("Point can not be projected\nperpendicular onto second element."));
    done();
}

// Unlike the second step, a failure here keeps m_step and the two earlier picks, so another tap
// replaces just the last element. done() is reached only once the line has been made.
void CommandLinePerp::pressThird(const QPoint& at)
{
    if (!pickAt(m_endPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        m_endPick.clear();
        warnBeep();
        return;
    }
    if (!samePlane(m_elementPick, m_endPick)) {
        updatePrompt();
        return;
    }
    if (sameElement(m_elementPick, m_endPick)) {
        warningBox(tr("Same Element"), tr("You have selected the same element again."));
        updatePrompt();
        return;
    }
    if (TqnSD::succeeded(TqnSD::createPerpendicularLineTo(*model(), m_startPick, m_elementPick, m_endPick))) {
        done();
        return;
    }
    warningBox(tr("No Intersection"), tr("Line does not intersect with last element."));
    updatePrompt();
}

} // namespace FieldCommands
