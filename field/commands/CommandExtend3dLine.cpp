/*
 * Extends or shortens a line in two taps that are kept apart only by the view's selection: while
 * it is empty, press() looks for a straight element, and once it holds one, the next tap snaps to
 * an end point as the target. extendTo() projects that target onto the line in measurement
 * coordinates, decides which end moves, and swaps the element for a new one inside a single edit
 * transaction. Activation, deactivation and a finished second tap clear the selection, which
 * brings the command back to its first step.
 */
#include "commands/CommandExtend3dLine.h"

#include <cmath>

#include "base/geometry/ElemLine.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

CommandExtend3dLine::CommandExtend3dLine(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

bool CommandExtend3dLine::hasLine() const
{
    // The selection doubles as the step indicator, so whatever fills or empties it must be
    // followed by updatePrompt() for the message to match the next tap.
    return m_view && m_view->selection() && m_view->selection()->contCount() > 0;
}

void CommandExtend3dLine::clearSelection() const
{
    if (m_view && m_view->selection())
        m_view->selection()->clear();
}

void CommandExtend3dLine::updatePrompt()
{
    setPromptMessage(hasLine() ? tr("Select the point to extend to.") : tr("Select the line to extend."));
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
}

void CommandExtend3dLine::onActivate()
{
    if (!takeViewWithModel())
        return;
    if (!panel()) {
        finish();
        return;
    }
    // A selection made by another command never becomes the line to extend.
    clearSelection();
    repaint();
    updatePrompt();
}

void CommandExtend3dLine::onResume()
{
    updatePrompt();
    repaint();
}

void CommandExtend3dLine::onDeactivate()
{
    clearSelection();
    repaint();
}

void CommandExtend3dLine::press(const QPoint& at)
{
    if (!m_view || !model())
        return;
    FieldDrawing::SelectionModel* selection = m_view->selection();
    if (!selection)
        return;
    TqnSD::MsrPickContResult pick;
    if (!hasLine()) {
        // The element is tested for null before its type is asked, and the length is the distance
        // between the end points.
        if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !pick.element()
            || !pick.element()->isLine() || pick.startPoint().distance(pick.endPoint()) < kMinLength) {
            warnBeep();
            return;
        }
        // This call toggles, but it can only add here because hasLine() has just found the
        // selection empty.
        selection->addOrRemove(pick);
        repaint();
        updatePrompt();
        return;
    }
    // A missed target leaves the line selected, so only the second tap has to be repeated.
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::EndPointKind, false)) {
        warnBeep();
        return;
    }
    const TqnSD::MsrPickContResult line = selection->getCont(0);
    if (!extendTo(line, pick.pickedPoint()))
        warnBeep();
    // Done after a refused edit as well, so the next tap starts over with a new line.
    clearSelection();
    repaint();
    updatePrompt();
}

bool CommandExtend3dLine::extendTo(const TqnSD::MsrPickContResult& line, const Ulv::Vec3& target)
{
    TqnSD::MsrDataModel* m = model();
    if (!m || !line.hasFreshElement() || !line.element()->isLine())
        return false;
    const int32_t layerIndex = line.layerIndex();
    if (layerIndex < 0 || layerIndex >= m->layers().count())
        return false;
    const Ulv::Vec3 s = line.startPoint();
    const Ulv::Vec3 e = line.endPoint();
    const Ulv::Vec3 d = e - s;
    const double length2 = d.dot(d);
    // Written as a negated comparison so that a NaN length is refused too, before it is used as a
    // divisor.
    if (!(std::sqrt(length2) >= kMinLength))
        return false;
    // t is the foot's position along the line, 0 at s and 1 at e. For s = (0,0,0), e = (10,0,0)
    // and target (14,3,0), t = 140 / 100 = 1.4 and the foot is (14,0,0). It lies 4 from e and 14
    // from s, so s is kept and e moves. A foot exactly in the middle also keeps s.
    const double t = (target - s).dot(d) / length2;
    const Ulv::Vec3 foot = s + d * t;
    const bool keepEnd = e.distance(foot) > s.distance(foot);
    const Ulv::Vec3 kept = keepEnd ? e : s;
    const Ulv::Vec3 moved = keepEnd ? s : e;
    // The kept end is the farther one, at least half the line's length from the foot, so with
    // finite values this refuses only lines shorter than twice kMinLength.
    if (!std::isfinite(t) || !(kept.distance(foot) >= kMinLength))
        return false;
    if (moved.distance(foot) <= 1e-9)
        return false;
    TqnSD::MsrLayer& layer = m->layers()[layerIndex];
    // Contour elements are in layer coordinates. Both conversions come before the transaction, so
    // a failed one leaves the model untouched.
    const std::optional<Ulv::Vec3> from = modelToLayer(layer, foot);
    const std::optional<Ulv::Vec3> to = modelToLayer(layer, kept);
    if (!from || !to)
        return false;
    const int32_t polyIndex = line.polyIndex();
    TqnSD::MsrEditTransaction edit(*m);
    const TqnSD::EditResult result
        = edit.run(layerIndex, TqnSD::MsrEditTransaction::LayerChanged, [&](TqnSD::MsrEditTransaction& tx) {
              TqnSD::MsrPoly* poly = line.getPoly();
              Ulv::Contour* contour = poly ? poly->contour() : nullptr;
              TqnSD::MsrPickContResult::Position at = line.position();
              if (!contour || !at.isValid())
                  return TqnSD::EditResult::Refused;
              if (!contour->removeElementAt(at))
                  return TqnSD::EditResult::Refused;
              // The new element runs from the foot to the kept end. When s is kept, that is
              // opposite to the old direction, and the contour is reordered afterwards.
              contour->insertElement(at, Ulv::Elem_Line(*from, *to));
              contour->reorder();
              tx.touch(layerIndex, polyIndex);
              return TqnSD::EditResult::Done;
          });
    if (result != TqnSD::EditResult::Done)
        return false;
    m->updateProjection();
    updateEditButtons();
    return true;
}

} // namespace FieldCommands
