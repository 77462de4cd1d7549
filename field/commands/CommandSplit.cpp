/*
 * Cuts a tapped element, either into equal parts or at a typed distance. In both commands
 * activation and resumption fill the prompt panel from the settings, a tap picks an element and
 * reads the typed value back from the panel, the model makes the cut, and the value returns to the
 * settings. While a command runs the value lives in the panel's field, so each tap reads it
 * afresh. A cut does not end the command, so the next tap can cut another element.
 */
#include "commands/CommandSplit.h"

#include <QtCore/QSettings>

#include <cmath>

#include "base/Numbers.h"
#include "base/geometry/Elem.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"

namespace FieldCommands {

namespace {
namespace command_split {

const QString kSplitValueKey = QStringLiteral("SplitValue");
const QString kSplitOffsetKey = QStringLiteral("SplitOffsetValue");

// Both press methods refuse an element shorter in the plane than the edit minimum; one of exactly
// that length passes.
bool pickedElementUsable(const TqnSD::MsrPickContResult& pick)
{
    return pickedPlaneLength(pick) >= TqnSD::MsrEditTransaction::kMinPlanLength;
}

} // namespace command_split
} // namespace

using namespace command_split;

// ---------------------------------------------------------------- equal parts

CommandSplit::CommandSplit(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

// 2.5 truncates to 2, differs and gives 0, while 4 gives 4. A typed -3 comes back as -3, so
// callers still have to check the sign.
int32_t CommandSplit::typedCount() const
{
    const std::optional<double> typed = typedNumber();
    if (!typed || !Ulv::exactlyEqual(*typed, std::trunc(*typed)))
        return 0;
    return static_cast<int32_t>(*typed);
}

void CommandSplit::updatePrompt()
{
    setPromptMessage(tr("Indicate the element to split"));
    PromptSink* p = panel();
    if (!p)
        return;
    bool ok = false;
    int64_t stored = QSettings().value(kSplitValueKey, 1).toLongLong(&ok);
    // The range is checked before the sign is dropped and the value narrowed. A negative entry
    // within the range loses its sign, so -2 is shown as 2; an unreadable or out-of-range entry
    // becomes 1.
    if (!ok || stored < -TqnSD::kMaxSplitCount || stored > TqnSD::kMaxSplitCount)
        stored = 1;
    p->setCmdMode(true, false);
    const int32_t shown = static_cast<int32_t>(stored < 0 ? -stored : stored);
    if (PromptPanel* panelWidget = promptPanel())
        panelWidget->setIntValue(shown);
    else
        p->setDoubleValue(shown, 0, 0);
    p->setText(PromptValueLabel, tr("Split Points"));
    p->setText(PromptUnits, QString());
}

void CommandSplit::storeValue() const
{
    if (!panel())
        return;
    // Zero and negative counts are not written, so the last usable count survives a field left
    // empty or mistyped.
    const int32_t n = typedCount();
    if (n > 0)
        QSettings().setValue(kSplitValueKey, n);
}

void CommandSplit::onActivate()
{
    if (!takeViewWithModel())
        return;
    updatePrompt();
    m_view->setDisplayCompensatedContour(true);
}

void CommandSplit::onResume()
{
    updatePrompt();
}

void CommandSplit::onDeactivate()
{
    // Keeps a value that was typed but not yet used for a cut.
    storeValue();
    if (clearHighlight())
        repaint();
}

void CommandSplit::press(const QPoint& at)
{
    if (!model()) {
        finish();
        return;
    }
    TqnSD::MsrPickContResult pick;
    // The pick is tested before the count, so a tap that hits nothing only beeps and raises no
    // message about the count.
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !pickedElementUsable(pick)) {
        warnBeep();
        return;
    }
    if (!panel()) {
        finish();
        return;
    }
    const int32_t n = typedCount();
    // Counts that would cut the element into dust are refused as no count at all, before the
    // model is asked to make the pieces.
    if (!TqnSD::splitCountAllowed(*pick.element(), n)) {
        errorBox(tr("No Split Count"), tr("Please specify the number of parts\n to split into (at the bottom)"));
        return;
    }
    if (!TqnSD::succeeded(TqnSD::split(*model(), pick, n)))
        errorBox(tr("Unable To Split"), tr("Could not split element"));
    // Reached after a failed split too, so the typed count is kept either way.
    repaint();
    storeValue();
    updateEditButtons();
}

// ---------------------------------------------------------------- at a distance

CommandSplitPos::CommandSplitPos(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

std::optional<double> CommandSplitPos::typedOffset() const
{
    const std::optional<double> typed = typedNumber();
    if (!typed)
        return std::nullopt;
    // With a unit of 10 mm, a typed 25 becomes 250.
    return *typed * Tqn::unitToMm(Tqn::currentUnitIndex());
}

void CommandSplitPos::updatePrompt()
{
    setPromptMessage(tr("Indicate the element to split"));
    PromptSink* p = panel();
    if (!p)
        return;
    // A stored -150 is read as 150, and an infinite or NaN entry as 200. Text that is no number
    // reads as 0, which press refuses until a distance is typed.
    double stored = std::fabs(QSettings().value(kSplitOffsetKey, kDefaultOffset).toDouble());
    if (!std::isfinite(stored))
        stored = kDefaultOffset;
    p->setCmdMode(true, false);
    showLength(stored);
    p->setText(PromptValueLabel, tr("Split offset from point"));
    p->setText(PromptUnits, Tqn::currentUnitName());
}

void CommandSplitPos::storeValue() const
{
    if (!panel())
        return;
    const std::optional<double> mm = typedOffset();
    // The small minimum rejects zero and negative distances as well. The value is written in mm,
    // so it stays the same length when the display unit changes.
    if (mm && *mm >= kMinOffset)
        QSettings().setValue(kSplitOffsetKey, *mm);
}

void CommandSplitPos::onActivate()
{
    if (!takeViewWithModel())
        return;
    updatePrompt();
}

void CommandSplitPos::onResume()
{
    updatePrompt();
}

void CommandSplitPos::onDeactivate()
{
    storeValue();
    if (clearHighlight())
        repaint();
}

void CommandSplitPos::press(const QPoint& at)
{
    if (!model()) {
        finish();
        return;
    }
    TqnSD::MsrPickContResult pick;
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !pickedElementUsable(pick)) {
        warnBeep();
        return;
    }
    if (!panel()) {
        finish();
        return;
    }
    const std::optional<double> mm = typedOffset();
    if (!mm || *mm < kMinOffset) {
        errorBox(tr("Split Offset Value"), tr("Please specify an offset."));
        return;
    }
    // A distance beyond the element is refused by the model and leaves everything as it was.
    (void)TqnSD::splitAt(*model(), pick, *mm);
    repaint();
    storeValue();
    updateEditButtons();
}

} // namespace FieldCommands
