/*
 * Builds an arc over the chord between two picked points, with m_step (0, 1, 2) choosing what the
 * next tap means. The first two taps store each point in layer coordinates for the calculation and
 * in model coordinates for the markers. The third goes to pressSide(), which derives the bulge
 * side from the tap and the arc's height from the value field, then calls createGeneralRadius().
 * The panel button switches the field between offset and radius; its connection lasts only while
 * the command is active and is remade on resume.
 */
#include "commands/CommandGenRadius.h"

#include <QtCore/QSettings>

#include <cmath>

#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

namespace {
namespace command_gen_radius {

const QString kModeKey = QStringLiteral("RadiusMode");
const QString kValueKey = QStringLiteral("RadiusOffset");

// The point createGeneralRadius builds on: the middle of an element picked in its middle part.
bool constructionPoint(const TqnSD::MsrPickContResult& pick, Ulv::Vec3& layerPoint, Ulv::Vec3& modelPoint)
{
    // layerPoint may already be written when the conversion to model coordinates fails, so both
    // outputs count only after a true result.
    const TqnSD::MsrLayer* layer = pick.isValid() ? pick.getLayer() : nullptr;
    if (!layer || !pick.snapPoint(true, layerPoint))
        return false;
    const auto m = layerToModel(*layer, layerPoint);
    if (!m)
        return false;
    modelPoint = *m;
    return true;
}

} // namespace command_gen_radius
} // namespace

using namespace command_gen_radius;

CommandGenRadius::CommandGenRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandGenRadius::refreshPrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(true, false);
    p->setItemVisible(PromptButton, true);
    p->setText(PromptUnits, Tqn::currentUnitName());
    // The button names the mode it switches to, and the label names the one in force.
    if (m_offsetMode) {
        p->setText(PromptValueLabel, tr("Offset:", "Prompt Text"));
        p->setText(PromptButton, tr("Enter Radius", "Button Text"));
    }
    else {
        p->setText(PromptValueLabel, tr("Radius:", "Prompt Text"));
        p->setText(PromptButton, tr("Enter Offset", "Button Text"));
    }
    if (m_step == 0)
        setPromptMessage(tr("Select the first point for the arc"));
    else if (m_step == 1)
        setPromptMessage(tr("Select the second point for the arc"));
    else
        setPromptMessage(tr("Click for the direction of the arc"));
}

void CommandGenRadius::changeMode()
{
    guarded([&] {
        // The number in the field stays and only its meaning changes: a 5 entered as offset is
        // then read as a radius of 5.
        m_offsetMode = !m_offsetMode;
        refreshPrompt();
    });
}

void CommandGenRadius::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_firstPick.setModel(model());
    m_secondPick.setModel(model());
    m_firstPick.clear();
    m_secondPick.clear();
    m_offsetMode = QSettings().value(kModeKey, true).toBool();
    if (panel()) {
        double stored = QSettings().value(kValueKey, 0.0).toDouble();
        if (!std::isfinite(stored))
            stored = 0.0;
        showLength(stored);
        // Dropping the old connection first keeps one click from toggling the mode twice;
        // disconnecting an empty connection does no harm.
        QObject::disconnect(m_connection);
        m_connection = panel()->connectButtonClicked(this, [this] { changeMode(); });
    }
    m_step = 0;
    refreshPrompt();
}

void CommandGenRadius::onSuspend()
{
    QObject::disconnect(m_connection);
}

void CommandGenRadius::onResume()
{
    QObject::disconnect(m_connection);
    if (PromptSink* p = panel())
        m_connection = p->connectButtonClicked(this, [this] { changeMode(); });
    // The model points were kept at the taps, so the markers return without picking again.
    if (m_step == 1 && m_firstPick.isValid()) {
        showMarker(1, m_firstModel);
    }
    else if (m_step == 2 && m_firstPick.isValid() && m_secondPick.isValid()) {
        showMarker(1, m_firstModel);
        showMarker(2, m_secondModel);
    }
    else {
        clearHighlight();
    }
    refreshPrompt();
    repaint();
}

void CommandGenRadius::onDeactivate()
{
    if (clearHighlight())
        repaint();
    QObject::disconnect(m_connection);
}

void CommandGenRadius::press(const QPoint& at)
{
    if (!m_view)
        return;
    if (m_step == 0) {
        clearHighlight();
        if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)
            || !constructionPoint(m_firstPick, m_first, m_firstModel)) {
            // The step does not advance, so the same point is asked for again.
            m_firstPick.clear();
            confirmBeep(false);
            return;
        }
        m_step = 1;
        showMarker(1, m_firstModel);
    }
    else if (m_step == 1) {
        if (!pickAt(m_secondPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)
            || !constructionPoint(m_secondPick, m_second, m_secondModel)) {
            m_secondPick.clear();
            confirmBeep(false);
            return;
        }
        // This must come before the distance test, since the two layer points can be compared only
        // when both picks share one layer transform.
        if (!sameLayerTransform(m_firstPick, m_secondPick)) {
            confirmBeep(false);
            errorBox(tr("Single Layer Only"), tr("The elements must belong to the same layer."));
            m_secondPick.clear();
            return;
        }
        // Points this close leave no usable chord, and without one neither the side nor the height
        // can be determined.
        if (m_second.distance(m_first) < 1e-4) {
            confirmBeep(false);
            warningBox(tr("Same Point"), tr("You have selected the same point again."));
            m_secondPick.clear();
            return;
        }
        m_step = 2;
        showMarker(2, m_secondModel);
    }
    else {
        pressSide(at);
        return;
    }
    repaint();
    refreshPrompt();
}

void CommandGenRadius::pressSide(const QPoint& at)
{
    const TqnSD::MsrLayer* layer = m_firstPick.isValid() ? m_firstPick.getLayer() : nullptr;
    if (!panel() || !layer) {
        finish();
        return;
    }
    const auto pressed = screenToModel(m_view->display().composite(), at);
    const auto q = pressed ? modelToLayer(*layer, *pressed) : std::nullopt;
    // A tap that cannot be carried into the layer is ignored, and the command keeps waiting for
    // the side.
    if (!q)
        return;
    // h is half the chord. It is the smallest radius that can span the two points and also the
    // height of a half circle over them.
    const double h = m_first.distance(m_second) / 2.0;
    const Ulv::Vec3 mid((m_first.x + m_second.x) / 2.0, (m_first.y + m_second.y) / 2.0, 0.0);
    // The sign tells on which side of the chord the tap lies. With first (0,0) and second (10,0),
    // mid is (5,0): a tap at (5,-3) gives 15 and side is true, one at (5,3) gives -15 and side is
    // false. A tap exactly on the chord's line gives false.
    const double cross = (q->x - mid.x) * (m_second.y - mid.y) - (q->y - mid.y) * (m_second.x - mid.x);
    const bool side = cross > 0.0;
    const int32_t unit = Tqn::currentUnitIndex();
    const std::optional<double> typed = typedNumber();
    // Missing or unreadable input counts as 0 and so ends in the too-small message of either mode.
    const double value = typed ? *typed * Tqn::unitToMm(unit) : 0.0;
    double v = value;
    // Converts a radius to the arc's height: a chord of 8 has h = 4, and radius 5 gives 5 -
    // sqrt(25 - 16) = 2. A radius below h cannot reach both points and becomes 0, which is refused
    // next. An accepted radius gives at most h, so the question about more than 180 degrees
    // concerns offsets only.
    if (!m_offsetMode)
        v = v * v - h * h < 0.0 ? 0.0 : v - std::sqrt(v * v - h * h);
    // The negated test also catches NaN.
    if (!(v > 0.0)) {
        confirmBeep(false);
        if (m_offsetMode)
            errorBox(tr("Offset Too Small", "MessageBox Title"),
                tr("Cannot generate an arc with a\nnegative offset.\nPlease specify a larger offset.",
                    "MessageBox Text"));
        else
            errorBox(tr("Radius Too Small", "MessageBox Title"),
                tr("Cannot generate an arc with a radius\nless than %1.\nPlease specify a larger radius.",
                    "MessageBox Text")
                    .arg(QString::number(h / Tqn::unitToMm(unit))));
        return;
    }
    // The 0.01 mm margin lets a half circle through despite rounding: with h = 4, an offset of
    // 4.005 passes and 4.02 asks.
    if (m_offsetMode && v - 0.01 > h) {
        confirmBeep(false);
        if (!questionBox(tr("Offset Too Large", "MessageBox Title"),
                tr("The specified offset produces an arc\nof more than 180 degrees.\nContinue anyway?",
                    "MessageBox Text"))) {
            // Declining offers the largest offset that needs no question. Truncating instead of
            // rounding keeps it from exceeding h: 4.5678 becomes 4.567. The step stays at 2, so
            // the next side tap uses the new value.
            if (PromptSink* p = panel())
                p->setDoubleValue(std::trunc(h / Tqn::unitToMm(unit) * 1000.0) / 1000.0, 3, 0);
            return;
        }
    }
    // On failure both points and the step are kept, so another value or side can be tried.
    if (!TqnSD::succeeded(TqnSD::createGeneralRadius(*model(), m_firstPick, m_secondPick, v, side))) {
        confirmBeep(false);
        errorBox(tr("Cannot Convert"), tr("Cannot convert these points/offset to an arc."));
        return;
    }
    // Stores the entered length in millimetres, not the derived height v: a radius of 5 is kept as
    // 5, not 2. The mode is saved with it because the number means nothing without it.
    QSettings().setValue(kValueKey, value);
    QSettings().setValue(kModeKey, m_offsetMode);
    updateEditButtons();
    clearHighlight();
    m_step = 0;
    m_firstPick.clear();
    m_secondPick.clear();
    repaint();
    refreshPrompt();
}

} // namespace FieldCommands
