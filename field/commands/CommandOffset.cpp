/*
 * Turns two taps into one sideways offset of contour elements. The first tap is kept in
 * m_firstPick and sets m_count to 1; the second picks the other end, reads the distance and both
 * check boxes from the prompt and edits the model, after which m_count returns to 0 for the next
 * pair. QSettings carries the prompt values between rounds: updatePrompt refills the prompt from
 * it, so storeSettings has to run first or the typed values are lost.
 */
#include "commands/CommandOffset.h"

#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>

#include <cmath>

#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "kit/LineEdit.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"

namespace FieldCommands {

namespace {
namespace command_offset {

const QString kOffsetValueKey = QStringLiteral("OffsetValue");
const QString kKeepOldKey = QStringLiteral("OffsetKeepOld");
const QString kNewContourKey = QStringLiteral("OffsetNewContour");

} // namespace command_offset
} // namespace

using namespace command_offset;

CommandOffset::CommandOffset(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

// 0 reads "Keep old", any other index "New contour". Without a prompt widget both count as
// unchecked.
bool CommandOffset::checkBox(int32_t which) const
{
    PromptPanel* p = promptPanel();
    if (!p)
        return false;
    return (which == 0 ? p->form().checkBox : p->form().checkBox2)->isChecked();
}

void CommandOffset::updatePrompt()
{
    PromptSink* p = panel();
    if (!p) {
        finish();
        return;
    }
    QSettings settings;
    // The stored value is in millimetres. Its sign is dropped because the side comes from the
    // first tap, and infinity or NaN falls back to the default.
    double stored = std::fabs(settings.value(kOffsetValueKey, kDefaultOffset).toDouble());
    if (!std::isfinite(stored))
        stored = kDefaultOffset;
    const int32_t unit = Tqn::currentUnitIndex();
    p->setCmdMode(true, false);
    p->setDoubleValue(Tqn::roundToUnit(stored), CmdStack::valueDecimals(unit), 0);
    p->setText(PromptValueLabel, tr("Offset"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    p->setText(PromptCheckBox, tr("Keep old"));
    p->setItemVisible(PromptCheckBox, true);
    p->setText(PromptCheckBox2, tr("New contour"));
    p->setItemVisible(PromptCheckBox2, true);
    if (PromptPanel* widget = promptPanel()) {
        widget->form().checkBox->setChecked(settings.value(kKeepOldKey, false).toBool());
        widget->form().checkBox2->setChecked(settings.value(kNewContourKey, false).toBool());
        widget->getCmdEdit(0)->setFocus();
    }
    setPromptMessage(m_count == 1 ? tr("Select last element to offset") : tr("Select first element to offset"));
}

void CommandOffset::storeSettings() const
{
    if (!panel())
        return;
    // Without a usable number the check boxes are not stored either, so the previous settings stay
    // together as a set.
    const std::optional<double> typed = typedNumber();
    if (!typed)
        return;
    // Kept in millimetres so that the value survives a change of unit: with a factor of 25.4, a
    // typed 2 is stored as 50.8.
    const double mm = *typed * Tqn::unitToMm(Tqn::currentUnitIndex());
    if (!(mm > 0.0))
        return;
    QSettings settings;
    settings.setValue(kOffsetValueKey, mm);
    settings.setValue(kKeepOldKey, checkBox(0));
    settings.setValue(kNewContourKey, checkBox(1));
}

void CommandOffset::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_firstPick.setModel(model());
    m_firstPick.clear();
    m_count = 0;
    updatePrompt();
    if (m_view)
        m_view->setDisplayCompensatedContour(true);
}

// m_count and m_firstPick outlive onDeactivate, which only clears the highlight, so a
// half-finished selection gets its marker and highlight back here.
void CommandOffset::onResume()
{
    updatePrompt();
    if (!m_view)
        return;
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

void CommandOffset::onDeactivate()
{
    clearHighlight();
    repaint();
}

void CommandOffset::press(const QPoint& at)
{
    if (m_count == 0)
        pressFirst(at);
    else
        pressLast(at);
}

void CommandOffset::pressFirst(const QPoint& at)
{
    if (!model()) {
        finish();
        return;
    }
    if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        // m_count stays 0, so the next tap is again taken as the first.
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
    storeSettings();
    updatePrompt();
}

void CommandOffset::pressLast(const QPoint& at)
{
    if (!model()) {
        clearHighlight();
        finish();
        return;
    }
    // Picked into a local so that a miss leaves the first pick intact. The beep and both error
    // boxes below return with m_count still 1, and the user can simply tap again.
    TqnSD::MsrPickContResult last;
    if (!pickAt(last, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        warnBeep();
        return;
    }
    if (!sameLayerTransform(m_firstPick, last)) {
        errorBox(tr("Single Layer Only"), tr("The elements must belong to the same layer."));
        return;
    }
    if (!panel()) {
        finish();
        return;
    }
    const std::optional<double> typed = typedNumber();
    // A missing number becomes 0 and is refused by the same test, as is NaN, since the comparison
    // is negated. With a magnitude of 50.8, a first pick distance of -0.3 gives d = -50.8; a
    // distance of 0 or more gives 50.8.
    const double magnitude = typed ? *typed * Tqn::unitToMm(Tqn::currentUnitIndex()) : 0.0;
    if (!(magnitude > 0.0)) {
        errorBox(tr("No Offset Value"), tr("Please specify an offset value first (at the bottom)"));
        return;
    }
    // The elements move towards the side on which the first one was tapped.
    const double d = m_firstPick.distance() < 0.0 ? -magnitude : magnitude;
    const bool keepOld = checkBox(0);
    const bool newContour = checkBox(1);
    if (!m_firstPick.isValid()) {
        warningBox(tr("Offset Failed"), tr("The element(s) cannot be offset"));
    }
    else if (sameElement(m_firstPick, last)) {
        // A refusal of a single element leaves the model as it was and is not told.
        (void)TqnSD::offsetElement(*model(), m_firstPick, d, keepOld, newContour);
    }
    else {
        // The end at which the first element was tapped decides the direction of the run. For taps
        // on A and then B, the run goes from A to B if A was tapped near its end, otherwise from B
        // to A. The sign of d comes from the first tap in both cases.
        const bool firstIsStart = m_firstPick.isNearEnd();
        const TqnSD::MsrPickContResult& from = firstIsStart ? m_firstPick : last;
        const TqnSD::MsrPickContResult& to = firstIsStart ? last : m_firstPick;
        const TqnSD::EditResult r = TqnSD::offsetContour(*model(), from, to, d, keepOld, newContour);
        if (r == TqnSD::EditResult::NotContiguous)
            warningBox(tr("Not Contiguous"), tr("Cannot offset a non-contiguous range"));
        else if (!TqnSD::succeeded(r))
            warningBox(tr("Offset Failed"), tr("The element(s) cannot be offset"));
    }
    // Reached after a refused offset as well as a successful one, so either way the next tap
    // starts a new pair.
    m_count = 0;
    m_firstPick.clear();
    clearHighlight();
    repaint();
    updateEditButtons();
    storeSettings();
    updatePrompt();
}

} // namespace FieldCommands
