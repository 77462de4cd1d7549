/*
 * Takes two element taps and a radius from the prompt panel and calls trim() or fillet() on the
 * model. m_count tells which tap comes next, and m_firstPick carries the first element to the
 * second tap. The radius passes between the panel and the settings: refreshPrompt() writes the
 * stored value into the field and storeRadius() saves the typed one, so a typed value must be
 * stored before the prompt is refreshed.
 */
#include "commands/CommandFillet.h"

#include <QtCore/QSettings>

#include <cmath>

#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"

namespace FieldCommands {

namespace {
// The value under this key is in millimetres, whatever unit the panel shows.
const QString kFilletRadiusKey = QStringLiteral("FilletRadius");
}

CommandFillet::CommandFillet(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandFillet::refreshPrompt()
{
    PromptSink* p = panel();
    if (!p) {
        finish();
        return;
    }
    // The setting may hold anything: a negative number loses its sign, text that is no number
    // becomes 0, and a value that is not finite falls back to the default.
    const double stored = std::fabs(QSettings().value(kFilletRadiusKey, kDefaultRadius).toDouble());
    const int32_t unit = Tqn::currentUnitIndex();
    const double shown = std::isfinite(stored) ? Tqn::roundToUnit(stored) : Tqn::roundToUnit(kDefaultRadius);
    p->setCmdMode(true, false);
    p->setDoubleValue(shown, CmdStack::valueDecimals(unit), 0);
    p->setText(PromptValueLabel, tr("Fillet Radius"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    setPromptMessage(m_count == 0 ? tr("Select the first element for fillet") : tr("Select second element for fillet"));
}

void CommandFillet::storeRadius() const
{
    const std::optional<double> typed = typedNumber();
    if (!typed)
        return;
    // With a unit of 25.4 mm, a typed 0.5 is stored as 12.7. Zero and negative input leave the
    // last stored radius in place.
    const double mm = *typed * Tqn::unitToMm(Tqn::currentUnitIndex());
    if (mm > 0.0)
        QSettings().setValue(kFilletRadiusKey, mm);
}

void CommandFillet::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_firstPick.setModel(model());
    m_firstPick.clear();
    m_count = 0;
    refreshPrompt();
    // The view is tested again because refreshPrompt() ends the command when there is no panel.
    if (m_view)
        m_view->setDisplayCompensatedContour(true);
}

void CommandFillet::onResume()
{
    if (!m_view)
        return;
    refreshPrompt();
    // Between the two taps the first pick is still held, so its marker and highlight are drawn
    // again instead of asking for it anew.
    if (m_count == 1 && m_firstPick.isValid()) {
        if (const auto p = pickModelPoint(m_firstPick))
            showMarker(1, *p);
        highlight(m_firstPick);
    }
    else {
        clearHighlight();
    }
    repaint();
}

void CommandFillet::onDeactivate()
{
    hideMarkers();
    if (m_view)
        m_view->clearHighlight();
    repaint();
}

void CommandFillet::press(const QPoint& at)
{
    if (!model()) {
        finish();
        return;
    }
    if (m_count == 0)
        pressFirst(at);
    else
        pressSecond(at);
}

void CommandFillet::pressFirst(const QPoint& at)
{
    // pickAt() fills the member directly, so a refused element has to be cleared from it; m_count
    // stays 0.
    if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)
        || pickedPlaneLength(m_firstPick) < TqnSD::MsrEditTransaction::kMinPlanLength) {
        m_firstPick.clear();
        warnBeep();
        return;
    }
    m_count = 1;
    clearHighlight();
    if (const auto p = pickModelPoint(m_firstPick))
        showMarker(1, *p);
    highlight(m_firstPick);
    repaint();
    // Must precede refreshPrompt(), which overwrites the field with the stored radius and would
    // lose what was just typed.
    storeRadius();
    refreshPrompt();
}

void CommandFillet::pressSecond(const QPoint& at)
{
    // A local pick: a refused second tap leaves the first element and the step as they are, and
    // the user can tap another one.
    TqnSD::MsrPickContResult second;
    if (!pickAt(second, at, TqnSD::MsrAbstractPickResult::ElementKind, false)
        || pickedPlaneLength(second) < TqnSD::MsrEditTransaction::kMinPlanLength) {
        warnBeep();
        return;
    }
    if (!sameLayerTransform(m_firstPick, second)) {
        errorBox(tr("Single Layer Only"), tr("The elements must belong to the same layer."));
        return;
    }
    if (sameElement(m_firstPick, second)) {
        warningBox(tr("Same Element"), tr("You have selected the same element again."));
        return;
    }
    if (!panel()) {
        finish();
        return;
    }
    // Text that is no number gives no radius at all rather than a sharp corner.
    const std::optional<double> typed = typedNumber();
    // The -1 stands for no number, so it ends in the same message as a typed negative value, while
    // a typed 0 goes on to the trim.
    const double radius = typed ? *typed * Tqn::unitToMm(Tqn::currentUnitIndex()) : -1.0;
    if (radius < 0.0) {
        errorBox(tr("No Fillet Radius"), tr("Please specify a fillet Radius first (at the bottom)"));
        return;
    }
    // The limit itself still makes an arc: 0.005 mm trims, 0.01 mm fillets.
    if (radius < kTrimBelow) {
        if (TqnSD::trim(*model(), m_firstPick, second) == TqnSD::EditResult::NoIntersection)
            warningBox(tr("No Intersection"), tr("The elements have no intersection"));
    }
    else if (TqnSD::fillet(*model(), m_firstPick, second, radius) == TqnSD::EditResult::NoFillet) {
        warningBox(tr("No Fillet"), tr("The elements cannot be filleted"));
    }
    // Reached after a warning as well, so both elements must then be tapped again.
    clearHighlight();
    repaint();
    updateEditButtons();
    m_count = 0;
    m_firstPick.clear();
    storeRadius();
    refreshPrompt();
}

} // namespace FieldCommands
