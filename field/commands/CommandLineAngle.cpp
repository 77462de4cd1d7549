/*
 * Draws a line whose direction comes from a typed angle and whose length comes from the second
 * tap. The angle counts from the layer's x axis or, with the check box set, from a reference line
 * that has to be picked first. press() sends a tap to pressReference() while that line is wanting
 * and otherwise to pressStep(), which collects the two points; buildLine() then computes the end.
 * The angle and the check box state live in QSettings, so they carry over to the next activation.
 */
#include "commands/CommandLineAngle.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>

#include <cmath>
#include <numbers>

#include "base/geometry/Elem.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

namespace {
namespace command_line_angle {
// Keys of the stored settings; renaming one makes the saved value fall back to its default.
const QString kAngleKey = QStringLiteral("LineAngle");
const QString kRelativeKey = QStringLiteral("LineAngleRelative");
} // namespace command_line_angle
} // namespace

using namespace command_line_angle;
using TqnSD::EditResult;

CommandLineAngle::CommandLineAngle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : LineStepCommand(stack, services)
{
}

bool CommandLineAngle::relative() const
{
    // Read from the settings at each call, so referenceChecked() has no second copy to keep in
    // step.
    return QSettings().value(kRelativeKey, false).toBool();
}

void CommandLineAngle::setUpPanel()
{
    PromptSink* p = panel();
    if (!p)
        return;
    double angle = QSettings().value(kAngleKey, 0.0).toDouble();
    // A stored text such as "nan" converts to a double that is not finite, and 0 takes its place.
    if (!std::isfinite(angle))
        angle = 0.0;
    p->setCmdMode(true, false);
    if (PromptPanel* panelWidget = promptPanel())
        panelWidget->setTwoDecimalValue(angle);
    else
        p->setDoubleValue(angle, 2, 0);
    p->setText(PromptValueLabel, tr("Angle"));
    p->setText(PromptUnits, tr("Degrees"));
    p->setText(PromptCheckBox, tr("Relative Angle"));
    p->setItemVisible(PromptCheckBox, true);
    if (PromptPanel* panelWidget = promptPanel())
        panelWidget->form().checkBox->setChecked(relative());
}

void CommandLineAngle::refreshPrompt()
{
    if (relative() && !m_reference.isValid())
        setPromptMessage(tr("Pick a reference line"));
    else
        setPromptMessage(
            m_step == 0 ? tr("Select the first point for the line") : tr("Select the second point for the line"));
}

void CommandLineAngle::referenceChecked(bool checked)
{
    guarded([&] {
        // The connections last from onActivate() to onDeactivate(), so a signal can arrive while
        // another command is on top; it must not change this one.
        if (stack()->topCommand() != this)
            return;
        QSettings().setValue(kRelativeKey, checked);
        if (m_reference.isValid()) {
            if (m_view)
                m_view->clearHighlight();
            repaint();
        }
        // Dropped whichever way the box was changed: switching it on asks for a new line, and
        // switching it off makes the angle count from the x axis.
        m_reference.clear();
        refreshPrompt();
    });
}

void CommandLineAngle::editingFinished()
{
    guarded([&] {
        if (stack()->topCommand() != this)
            return;
        // Text that gives no number leaves the last stored angle in place.
        if (const std::optional<double> angle = typedNumber())
            QSettings().setValue(kAngleKey, *angle);
    });
}

void CommandLineAngle::onActivate()
{
    m_reference.clear();
    if (!takeViewWithModel())
        return;
    m_firstPick.setModel(model());
    m_secondPick.setModel(model());
    m_reference.setModel(model());
    m_step = 0;
    m_view->setDisplayCompensatedContour(true);
    // Without a panel there is no angle to read, so the command ends at once.
    if (!panel()) {
        finish();
        return;
    }
    // Runs before the new connections are made, so filling in the fields does not come back
    // through them.
    setUpPanel();
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    if (PromptPanel* p = promptPanel()) {
        m_connections.push_back(connect(p, &PromptPanel::checkBoxClicked, this, &CommandLineAngle::referenceChecked));
        m_connections.push_back(connect(p, &PromptPanel::editingFinished, this, &CommandLineAngle::editingFinished));
    }
    refreshPrompt();
}

void CommandLineAngle::onResume()
{
    setUpPanel();
    refreshPrompt();
    showStepMarkers();
    highlight(m_reference);
    repaint();
}

void CommandLineAngle::onDeactivate()
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
    hideMarkers();
    if (m_view)
        m_view->clearHighlight();
    repaint();
}

bool CommandLineAngle::sameLayer(
    const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b, const QString& text)
{
    // Picks on different layers have coordinates in different frames; they are accepted together
    // when the model reports a single plane.
    if (model()->singlePlane() || a.layerIndex() == b.layerIndex())
        return true;
    errorBox(tr("Single Layer Only"), text);
    return false;
}

// Returns whether press() should refresh the prompt. A miss beeps and returns true, while a
// refused element has its own message box and returns false.
bool CommandLineAngle::pressReference(const QPoint& at)
{
    TqnSD::MsrPickContResult pick;
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        warnBeep();
        return true;
    }
    if (!pick.element()->isLine()) {
        warningBox(tr("Not A Line"), tr("Please select a line."));
        m_reference.clear();
        return false;
    }
    // The box can be ticked between the two points, so a reference may come after the first point
    // and then has to match its layer. At step 2 the first point was free and has no layer to
    // compare.
    if (m_step == 1 && m_firstPick.isValid()
        && !sameLayer(
            m_firstPick, pick, tr("The reference line and the first point\nmust belong to the same layer."))) {
        m_reference.clear();
        return false;
    }
    m_reference = pick;
    highlight(m_reference);
    repaint();
    return true;
}

bool CommandLineAngle::pressStep(const QPoint& at)
{
    if (m_step == 0) {
        // The view may be turned before the second tap, so the one in which the first point was
        // tapped is kept with it.
        m_firstView = m_view->display().composite();
        clearHighlight();
        highlight(m_reference);
        if (pickAt(m_firstPick, at)) {
            if (m_reference.isValid()
                && !sameLayer(m_firstPick, m_reference,
                    tr("The reference line and the first point\nmust belong to the same layer.")))
                return false;
            m_step = 1;
            if (const auto p = pickModelPoint(m_firstPick))
                showMarker(1, *p);
        }
        else {
            const TqnSD::MsrLayer* layer = m_reference.isValid() ? m_reference.getLayer() : nullptr;
            // A free point has to be projected onto the reference's layer. If that fails the step
            // stays 0, and the user can rotate the view and tap again.
            if (layer && !projectScreenPoint(*layer, m_firstView, at)) {
                errorBox(tr("No Suitable Layer"),
                    tr("No layer is properly aligned with the screen.\nRotate the view first."));
                return false;
            }
            m_step = 2;
            m_firstScreen = at;
            if (const auto p = screenToModel(m_firstView, at))
                showMarker(1, *p);
        }
        repaint();
        return true;
    }
    const bool hit = pickAt(m_secondPick, at);
    if (m_step == 1) {
        if (hit) {
            if (!sameLayer(m_firstPick, m_secondPick, tr("The elements must belong to the same layer.")))
                return false;
            const auto start = pickLayerPoint(m_firstPick);
            const auto end = pickLayerPoint(m_secondPick);
            if (start && end && drawInto(m_firstPick.layerIndex(), m_firstPick.polyIndex(), *start, *end))
                if (const auto p = pickModelPoint(m_secondPick))
                    showMarker(2, *p);
        }
        else {
            pressSecondFree(at);
        }
    }
    else if (hit) {
        if (m_reference.isValid()
            && !sameLayer(m_reference, m_secondPick,
                tr("The reference line and the second point\nmust belong to the same layer.")))
            return false;
        pressFreeThenElement(m_secondPick);
    }
    else {
        pressFreeThenFree(at);
    }
    // Cleared after the line was built, since buildLine() reads it. With the box still ticked, the
    // next line asks for a new reference; the early returns above keep the old one.
    m_reference.clear();
    closeAttempt();
    return true;
}

void CommandLineAngle::press(const QPoint& at)
{
    if (!model() || !panel()) {
        finish();
        return;
    }
    const bool refreshes = relative() && !m_reference.isValid() ? pressReference(at) : pressStep(at);
    if (refreshes)
        refreshPrompt();
}

// Projects the tapped point onto the ray's full line through start. From (0, 0) at 90 degrees a
// tap at (3, 4) gives along = 4 and the end (0, 4). With a reference pointing along +y the same
// angle gives the direction (-1, 0), so along = -3 and the end is (3, 0).
EditResult CommandLineAngle::buildLine(
    TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, Ulv::Vec3 start, Ulv::Vec3 tapped)
{
    if (!panel())
        return EditResult::Refused;
    const double a = typedNumber().value_or(0.0) * std::numbers::pi / 180.0;
    double dx = 1.0;
    double dy = 0.0;
    if (const Ulv::Elem* ref = m_reference.isValid() ? m_reference.element() : nullptr) {
        const double ex = ref->getEndPnt().x - ref->getStartPnt().x;
        const double ey = ref->getEndPnt().y - ref->getStartPnt().y;
        const double length = std::hypot(ex, ey);
        // A reference whose ends coincide has no direction, and the x axis set above stays in use.
        if (length > 0.0) {
            dx = ex / length;
            dy = ey / length;
        }
    }
    const double ux = dx * std::cos(a) - dy * std::sin(a);
    const double uy = dx * std::sin(a) + dy * std::cos(a);
    // Negative when the tap lies behind the start, in which case the line runs against the typed
    // direction.
    const double along = (tapped.x - start.x) * ux + (tapped.y - start.y) * uy;
    const Ulv::Vec3 end(start.x + along * ux, start.y + along * uy, start.z);
    // Written as a negated >= so that a NaN length is refused too. A tap straight across from the
    // direction gives along = 0 and ends here as well.
    if (!(std::hypot(end.x - start.x, end.y - start.y) >= 0.1)) {
        m_refusal = Refusal::ShortLine;
        return EditResult::Refused;
    }
    const int32_t target = receivingPoly(edit, layer, poly, false);
    if (target < 0)
        return EditResult::Refused;
    appendLine(edit, layer, target, start, end, false);
    return EditResult::Done;
}

void CommandLineAngle::showShortLine()
{
    warningBox(tr("Short Line"), tr("The resulting line would be very short."));
}

} // namespace FieldCommands
