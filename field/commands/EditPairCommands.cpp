/*
 * Turns two taps on a drawing into one edit of the measurement: trim, break, extend or imperfect
 * trim. PairPickCommand::press is the machine behind all four: m_count tells which tap is awaited,
 * m_firstPick holds the first element, and the subclasses plug in what they accept, what they ask
 * for and which model edit they run. A tap passes acceptFirst or acceptSecond before the model is
 * edited, and an accepted pair ends with count and pick reset. CommandExtend adds a check box kept
 * in the settings and can run two edits, which are folded into one undo step.
 */
#include "commands/EditPairCommands.h"

#include <QtCore/QPointF>
#include <QtCore/QSettings>
#include <QtWidgets/QCheckBox>

#include "base/geometry/Elem.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"

#include <functional>
#include <memory>

namespace FieldCommands {

namespace {
namespace edit_pair_commands {

const QString kExtendBreakKey = QStringLiteral("ExtendBreak");

// The comparison is negated so that a length that is not a number counts as a point too. A pick
// without an element has length 0 and is point-like as well. With the limit of 1e-4 mm, 0.00005 is
// a point and 0.0001 is not.
bool isPointLike(const TqnSD::MsrPickContResult& pick)
{
    return !(pickedPlaneLength(pick) >= PairPickCommand::kPointLength);
}

bool isPointLine(const TqnSD::MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.element();
    return e && e->isLine() && isPointLike(pick);
}

// Runs edits of the layers from first to last that each commit an undo step of their own, and
// leaves one step for all of them: the state they made is recorded, their steps are undone, and
// the record is swapped in as the one step that goes back to the state before them.
void runAsOneStep(TqnSD::MsrDataModel& model, int32_t first, int32_t last, const std::function<void()>& edits)
{
    TqnSD::MsrUndoStack& history = model.undoStack();
    const TqnSD::MsrUndoable* top = history.count() > 0 ? history.stepAt(history.count() - 1) : nullptr;
    edits();
    int32_t made = 0;
    // Counts down from the newest step to the one that was on top before the edits. If the history
    // held 5 steps and the edits pushed 2, stepAt(6) and stepAt(5) differ from top, stepAt(4) is
    // top, and made is 2. With an empty history before, top is null and all steps count.
    while (made < history.count() && history.stepAt(history.count() - 1 - made) != top)
        ++made;
    if (made < 2)
        return;
    // The record must be taken while the edits are still in the model, since the undo calls below
    // take them away. Undoing it then exchanges the two states: the model has the edits again and
    // the step holds the state before them, ready to be pushed.
    std::unique_ptr<TqnSD::MsrUndo> step = TqnSD::MsrUndo::ofRange(model, first, last);
    for (int32_t i = 0; i < made; ++i)
        (void)history.undo();
    step->undo();
    history.push(std::move(step));
}

} // namespace edit_pair_commands
} // namespace

using namespace edit_pair_commands;

// ---------------------------------------------------------------- the pair machine

PairPickCommand::PairPickCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

// The message follows m_count, so callers change the count first and write the prompt afterwards.
void PairPickCommand::writePrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    setPromptMessage(promptText(m_count));
}

void PairPickCommand::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_firstPick.setModel(model());
    m_firstPick.clear();
    m_count = 0;
    writePrompt();
    if (switchesCompensatedContour() && m_view)
        m_view->setDisplayCompensatedContour(true);
}

// The command that ran in between may have changed the panel and the highlight, so both are built
// again from m_count and m_firstPick. A first pick that is no longer valid is not drawn.
void PairPickCommand::onResume()
{
    writePrompt();
    if (!m_view)
        return;
    if (m_count == 1 && m_firstPick.isValid()) {
        if (marksFirstPoint())
            if (const auto p = pickModelPoint(m_firstPick))
                showMarker(1, *p);
        highlight(m_firstPick);
    }
    else {
        clearHighlight();
    }
    repaint();
}

void PairPickCommand::onDeactivate()
{
    clearHighlight();
    repaint();
}

bool PairPickCommand::acceptFirst(const TqnSD::MsrPickContResult& pick)
{
    if (isPointLike(pick)) {
        warnBeep();
        return false;
    }
    return true;
}

bool PairPickCommand::acceptSecond(const TqnSD::MsrPickContResult& second)
{
    if (isPointLike(second)) {
        warnBeep();
        return false;
    }
    return true;
}

// A pick without a layer is refused like one in another plane. Two different layers pass as long
// as their planes coincide.
bool PairPickCommand::checkSamePlane(const TqnSD::MsrPickContResult& second) const
{
    const TqnSD::MsrLayer* a = m_firstPick.getLayer();
    const TqnSD::MsrLayer* b = second.getLayer();
    if (a && b && a->isSamePlane(b->planeTransformation()))
        return true;
    errorBox(tr("Single Plane Only"), tr("The elements must lie in the same plane."));
    return false;
}

bool PairPickCommand::checkOtherElement(const TqnSD::MsrPickContResult& second, bool critical) const
{
    if (!sameElement(m_firstPick, second))
        return true;
    if (critical)
        errorBox(tr("Same Element"), tr("You have selected the same element again."));
    else
        warningBox(tr("Same Element"), tr("You have selected the same element again."));
    return false;
}

// One tap moves the machine by at most one state. Tap A is accepted: count 0 becomes 1. Tap B is
// refused: count stays 1 and A keeps its marks. Tap C is accepted: the edit runs, count returns to
// 0 and the next tap is a first one again.
void PairPickCommand::press(const QPoint& at)
{
    if (!model()) {
        finish();
        return;
    }
    if (m_count == 0) {
        // Centres are switched off here and for the second tap, as the edits work on elements. The
        // pick is written straight into m_firstPick, so both refusals below have to clear it.
        if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
            m_firstPick.clear();
            warnBeep();
            return;
        }
        if (!acceptFirst(m_firstPick)) {
            m_firstPick.clear();
            return;
        }
        m_count = 1;
        clearHighlight();
        if (marksFirstPoint())
            if (const auto p = pickModelPoint(m_firstPick))
                showMarker(1, *p);
        highlight(m_firstPick);
        repaint();
        writePrompt();
        return;
    }
    TqnSD::MsrPickContResult second;
    if (!pickAt(second, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        warnBeep();
        return;
    }
    if (!acceptSecond(second))
        return;
    // A first pick made stale by an undo in between is no pair any more.
    if (m_firstPick.isValid())
        runPair(second);
    // The marks go whether or not the edit succeeded. The prompt is written only after the count
    // is back at 0, or it would still ask for a second element; afterPair then finds the first
    // pick already empty.
    clearHighlight();
    repaint();
    updateEditButtons();
    m_count = 0;
    m_firstPick.clear();
    writePrompt();
    afterPair();
}

// ---------------------------------------------------------------- trim

QString CommandTrim::promptText(int32_t count) const
{
    return count == 0 ? tr("Select the first element for trimming") : tr("Select second element for trimming");
}

// The checks run from left to right and stop at the first refusal, so a tap brings up at most one
// message.
bool CommandTrim::acceptSecond(const TqnSD::MsrPickContResult& second)
{
    return PairPickCommand::acceptSecond(second) && checkSamePlane(second) && checkOtherElement(second, false);
}

void CommandTrim::runPair(const TqnSD::MsrPickContResult& second)
{
    if (TqnSD::trim(*model(), m_firstPick, second) == TqnSD::EditResult::NoIntersection)
        warningBox(tr("No Intersection"), tr("The elements have no intersection"));
}

// ---------------------------------------------------------------- break

QString CommandBreak::promptText(int32_t count) const
{
    return count == 0 ? tr("Select the first element for break") : tr("Select the second element for break");
}

bool CommandBreak::acceptSecond(const TqnSD::MsrPickContResult& second)
{
    if (!PairPickCommand::acceptSecond(second) || !checkSamePlane(second) || !checkOtherElement(second, true))
        return false;
    if (!panel()) {
        finish();
        return false;
    }
    return true;
}

void CommandBreak::runPair(const TqnSD::MsrPickContResult& second)
{
    if (TqnSD::breakOrExtend(*model(), m_firstPick, second, kBreakTolerance) == TqnSD::EditResult::NoIntersection)
        errorBox(tr("No Intersection"), tr("The elements do not intersect."));
}

// ---------------------------------------------------------------- extend

void CommandExtend::onActivate()
{
    // The flag must be read before the base activates: the base calls writePrompt, which puts the
    // flag into the check box.
    m_createIntersection = QSettings().value(kExtendBreakKey, false).toBool();
    PairPickCommand::onActivate();
}

void CommandExtend::onDeactivate()
{
    readCheckBox();
    storeFlag();
    PairPickCommand::onDeactivate();
}

void CommandExtend::readCheckBox()
{
    if (PromptPanel* p = promptPanel())
        m_createIntersection = p->form().checkBox->isChecked();
}

void CommandExtend::storeFlag() const
{
    QSettings().setValue(kExtendBreakKey, m_createIntersection);
}

QString CommandExtend::promptText(int32_t count) const
{
    return count == 0 ? tr("Select the element to extend") : tr("Select the element to extend to");
}

void CommandExtend::writePrompt()
{
    if (PromptSink* p = panel()) {
        p->setCmdMode(true, true);
        p->setItemVisible(PromptValue, false);
        p->setItemVisible(PromptUnits, false);
        p->setItemVisible(PromptValueLabel, false);
        p->setText(PromptCheckBox, tr("Create Intersection"));
        p->setItemVisible(PromptCheckBox, true);
        if (PromptPanel* panelWidget = promptPanel())
            panelWidget->form().checkBox->setChecked(m_createIntersection);
    }
    setPromptMessage(promptText(m_count));
}

void CommandExtend::press(const QPoint& at)
{
    // Has to come before the base handles the tap: runPair decides by the flag, and the
    // writePrompt that follows sets the check box from it and would undo a tick the user had just
    // made.
    readCheckBox();
    PairPickCommand::press(at);
}

bool CommandExtend::acceptFirst(const TqnSD::MsrPickContResult& pick)
{
    // A circle is closed and has no end to lengthen; as the second element it is allowed.
    const Ulv::Elem* e = pick.element();
    if (e && e->isCircle()) {
        warnBeep();
        errorBox(tr("No Circles"), tr("Circles cannot be extended."));
        return false;
    }
    if (isPointLine(pick)) {
        warnBeep();
        errorBox(tr("No Points"), tr("Points cannot be extended."));
        return false;
    }
    return true;
}

bool CommandExtend::acceptSecond(const TqnSD::MsrPickContResult& second)
{
    if (isPointLine(second)) {
        warnBeep();
        errorBox(tr("No Points"), tr("Cannot extend to a point."));
        return false;
    }
    return checkSamePlane(second) && checkOtherElement(second, false);
}

void CommandExtend::runPair(const TqnSD::MsrPickContResult& second)
{
    if (!m_createIntersection) {
        extendTo(second);
        return;
    }
    // Extended and broken, the pair is one change: one undo step.
    runAsOneStep(*model(), m_firstPick.layerIndex(), second.layerIndex(), [&] {
        extendTo(second);
        breakAtIntersection(second);
    });
}

void CommandExtend::extendTo(const TqnSD::MsrPickContResult& second)
{
    if (TqnSD::extend(*model(), m_firstPick, second) == TqnSD::EditResult::NoIntersection)
        warningBox(tr("No Intersection"), tr("The elements have no intersection"));
}

void CommandExtend::breakAtIntersection(const TqnSD::MsrPickContResult& second)
{
    // The extension gave both picks a new contour edition: the pair is taken again at the places
    // the templater tapped.
    TqnSD::MsrPickContResult a;
    TqnSD::MsrPickContResult b;
    const QPoint atA = QPointF(m_firstPick.pickedViewPoint().x, m_firstPick.pickedViewPoint().y).toPoint();
    const QPoint atB = QPointF(second.pickedViewPoint().x, second.pickedViewPoint().y).toPoint();
    // Picks that are both still valid are used as they are. If either went stale, both are picked
    // again at the pixels of the original taps, rounded to whole numbers, so 10.6 becomes 11.
    const bool fresh = m_firstPick.isValid() && second.isValid();
    if (!fresh) {
        // Both new picks may land on one element; it cannot be broken against itself, so this is
        // reported like a missing intersection.
        if (!pickAt(a, atA, TqnSD::MsrAbstractPickResult::ElementKind, false)
            || !pickAt(b, atB, TqnSD::MsrAbstractPickResult::ElementKind, false) || sameElement(a, b)) {
            warningBox(tr("No Intersection"),
                tr("Could not create an intersection.") + QLatin1Char('\n') + tr("The elements have no intersection"));
            return;
        }
    }
    const TqnSD::MsrPickContResult& first = fresh ? m_firstPick : a;
    const TqnSD::MsrPickContResult& other = fresh ? second : b;
    if (TqnSD::breakOrExtend(*model(), first, other, kBreakTolerance) == TqnSD::EditResult::NoIntersection)
        warningBox(tr("No Intersection"),
            tr("Could not create an intersection.") + QLatin1Char('\n') + tr("The elements have no intersection"));
}

void CommandExtend::afterPair()
{
    storeFlag();
}

// ---------------------------------------------------------------- imperfect trim

void CommandImperfectTrim::onActivate()
{
    if (!panel()) {
        m_view = stack()->drawingView();
        finish();
        return;
    }
    PairPickCommand::onActivate();
}

QString CommandImperfectTrim::promptText(int32_t count) const
{
    return count == 0 ? tr("Select the first element for imperfect trim")
                      : tr("Select the second element for imperfect trim");
}

bool CommandImperfectTrim::acceptSecond(const TqnSD::MsrPickContResult& second)
{
    if (!PairPickCommand::acceptSecond(second))
        return false;
    // Stricter than the common plane that trim and break ask for: two layers in one plane but
    // shifted against each other are refused. The transformations are compared, not the layers
    // themselves, so two layers with the same one pass.
    if (!sameLayerTransform(m_firstPick, second)) {
        errorBox(tr("Single Layer Only"), tr("The elements must belong to the same layer."));
        return false;
    }
    if (!checkOtherElement(second, false))
        return false;
    const Ulv::Elem* a = m_firstPick.element();
    const Ulv::Elem* b = second.element();
    if (a && b && a->isLine() && b->isLine()) {
        // The refused second line is shown in the second highlight while the box is open;
        // afterwards its element is reset to an empty iterator and the view is redrawn.
        if (m_view && second.getPoly()) {
            m_view->m_highlight2.contour = second.getPoly()->contour();
            m_view->m_highlight2.element = second.position();
            repaint();
        }
        warningBox(tr("Element Types"), tr("The elements cannot both be a line."));
        if (m_view) {
            m_view->m_highlight2.element = Ulv::ElemList::Iterator();
            repaint();
        }
        return false;
    }
    return true;
}

void CommandImperfectTrim::runPair(const TqnSD::MsrPickContResult& second)
{
    if (!TqnSD::succeeded(TqnSD::imperfectTrim(*model(), m_firstPick, second)))
        errorBox(tr("Imperfect Trim"), tr("Cannot create an imperfect trim."));
}

} // namespace FieldCommands
