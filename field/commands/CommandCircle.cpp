/*
 * Draws a circle in two steps that m_count tells apart: 0 waits for the centre, 1 for a second
 * point or a typed radius. A tap goes through press, which stores the centre first and creates the
 * circle on the next accepted tap. A finished edit of the radius field goes through radiusChanged
 * and a short timer to createFromRadius. After a circle is created, backToCentre returns to step
 * 0, so that further circles can follow.
 */
#include "commands/CommandCircle.h"

#include <QtCore/QSettings>

#include <cmath>

#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"

namespace FieldCommands {

namespace {
const QString kCircleRadiusKey = QStringLiteral("CircleRadius");
}

CommandCircle::CommandCircle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
    // Starting a running single-shot timer restarts it, so two quick ends of editing lead to one
    // call of createFromRadius.
    m_radiusTimer.setSingleShot(true);
    m_radiusTimer.setInterval(kRadiusDelayMs);
    connect(&m_radiusTimer, &QTimer::timeout, this, &CommandCircle::createFromRadius);
}

void CommandCircle::connectRadius(bool on)
{
    // refreshPrompt runs repeatedly; dropping the old connection first keeps one finished edit
    // from arriving several times.
    QObject::disconnect(m_radiusConnection);
    if (on)
        if (PromptPanel* p = promptPanel())
            m_radiusConnection = connect(p, &PromptPanel::editingFinished, this, &CommandCircle::radiusChanged);
}

void CommandCircle::refreshPrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    // The radius field is hidden and disconnected in this step, because a radius means nothing
    // before there is a centre.
    if (m_count == 0) {
        p->setCmdMode(true, true);
        p->setItemVisible(PromptValue, false);
        p->setItemVisible(PromptUnits, false);
        p->setItemVisible(PromptValueLabel, false);
        connectRadius(false);
        setPromptMessage(tr("Select the center of the circle"));
    }
    else {
        const int32_t unit = Tqn::currentUnitIndex();
        double stored = QSettings().value(kCircleRadiusKey, kDefaultRadius).toDouble();
        // A stored infinity or NaN would otherwise reach the field.
        if (!std::isfinite(stored))
            stored = kDefaultRadius;
        p->setCmdMode(true, false);
        p->setText(PromptValueLabel, tr("Radius:"));
        p->setText(PromptUnits, Tqn::currentUnitName());
        // The setting is kept in millimetres and shown in the current unit: with a unit of 25.4
        // mm, a stored 50.8 appears as 2.
        p->setDoubleValue(stored / Tqn::unitToMm(unit), CmdStack::valueDecimals(unit), 0);
        connectRadius(true);
        setPromptMessage(tr("Select a second point on the circle or type radius"));
    }
    p->setText(PromptButton, tr("New contour"));
    p->setItemVisible(PromptButton, true);
    p->setItemEnabled(PromptButton, !m_newContour);
}

void CommandCircle::setCreateNewContour()
{
    guarded([&] {
        m_newContour = true;
        if (PromptSink* p = panel())
            p->setItemEnabled(PromptButton, false);
    });
}

void CommandCircle::radiusChanged()
{
    guarded([&] {
        if (m_count != 1)
            return;
        if (!model()) {
            finish();
            return;
        }
        m_radiusTimer.start();
    });
}

void CommandCircle::backToCentre()
{
    updateEditButtons();
    clearHighlight();
    repaint();
    // Must precede refreshPrompt, which chooses its texts and fields by this count.
    m_count = 0;
    refreshPrompt();
}

void CommandCircle::createFromRadius()
{
    guarded([&] {
        if (!model())
            return;
        if (panel()) {
            const std::optional<double> typed = typedNumber();
            const double radius = typed ? *typed * Tqn::unitToMm(Tqn::currentUnitIndex()) : 0.0;
            // Input that is no number, or that overflows in the conversion, takes the same path as
            // a refused edit.
            const TqnSD::EditResult result = typed && std::isfinite(radius)
                ? TqnSD::createCircleFromRadius(*model(), m_centrePick, radius, m_newContour)
                : TqnSD::EditResult::Refused;
            if (!TqnSD::succeeded(result)) {
                warningBox(tr("Circle"), tr("Could not create circle"));
                // The centre and the request for a new contour are kept, so another radius can be
                // typed straight away.
                return;
            }
            m_newContour = false;
            QSettings().setValue(kCircleRadiusKey, radius);
        }
        backToCentre();
    });
}

void CommandCircle::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_centrePick.setModel(model());
    m_pointPick.setModel(model());
    m_centrePick.clear();
    m_pointPick.clear();
    m_count = 0;
    onResume();
}

void CommandCircle::onSuspend()
{
    // Without this, a radius still waiting would create its circle after the command had been
    // suspended.
    m_radiusTimer.stop();
    connectRadius(false);
    QObject::disconnect(m_buttonConnection);
}

void CommandCircle::onResume()
{
    if (!m_view)
        return;
    QObject::disconnect(m_buttonConnection);
    if (PromptSink* p = panel())
        m_buttonConnection = p->connectButtonClicked(this, [this] { setCreateNewContour(); });
    // The centre survives a suspension, so its marker is put back and the prompt resumes at the
    // second step.
    if (m_count == 1)
        showMarker(1, m_centreModel);
    else
        clearHighlight();
    refreshPrompt();
    m_view->setDisplayCompensatedContour(true);
    repaint();
}

void CommandCircle::onDeactivate()
{
    onSuspend();
    if (clearHighlight())
        repaint();
}

void CommandCircle::press(const QPoint& at)
{
    // A tap that ends the typing of a radius cancels it.
    m_radiusTimer.stop();
    if (!model() || !panel()) {
        finish();
        return;
    }
    if (m_count == 0) {
        const auto centre = pickAt(m_centrePick, at) ? pickLayerPoint(m_centrePick) : std::nullopt;
        // The layer point serves the distance test below, the model point the marker. Both must
        // exist before the step advances.
        const auto centreModel = centre ? pickModelPoint(m_centrePick) : std::nullopt;
        if (!centre || !centreModel) {
            m_centrePick.clear();
            warnBeep();
            return;
        }
        clearHighlight();
        m_centre = *centre;
        m_centreModel = *centreModel;
        m_count = 1;
        showMarker(1, m_centreModel);
        repaint();
        refreshPrompt();
        return;
    }
    const auto point = pickAt(m_pointPick, at) ? pickLayerPoint(m_pointPick) : std::nullopt;
    if (!point) {
        warnBeep();
        return;
    }
    // Checked before the distance, which compares two layer points and has meaning just within one
    // transform. A refusal here leaves the centre in place for another tap.
    if (!sameLayerTransform(m_centrePick, m_pointPick)) {
        errorBox(tr("Single Layer Only"), tr("The elements must belong to the same layer."));
        return;
    }
    if (point->distance(m_centre) < 1e-4) {
        warningBox(tr("Same Point"), tr("You have selected the same point again."));
        return;
    }
    if (TqnSD::succeeded(TqnSD::createCircle(*model(), m_centrePick, m_pointPick, m_newContour)))
        m_newContour = false;
    else
        warningBox(tr("Circle"), tr("Could not create circle"));
    backToCentre();
}

} // namespace FieldCommands
