/*
 * Turns two taps into a line, with m_step telling how the first one went: 0 waits for it, 1 means
 * it hit an element, and otherwise it was a free point. press() sends the second tap to the
 * base-class method for that pairing, and buildLine() works out the end point and writes the line
 * into the edit. onActivate() resets the step and shares the rest of its setup with onResume().
 */
#include "commands/CommandLine.h"

#include <cmath>

#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

using TqnSD::EditResult;

CommandLine::CommandLine(CmdStack* stack, int32_t mode)
    : LineStepCommand(stack, nullptr)
    , m_mode(mode)
{
}

void CommandLine::setCreateNewContour()
{
    guarded([&] {
        // Holds until buildLine() has written a line; refreshPrompt() disables the button
        // meanwhile.
        m_newContour = true;
        refreshPrompt();
    });
}

void CommandLine::refreshPrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(true, false);
    p->setText(PromptButton, tr("New contour"));
    p->setItemVisible(PromptButton, true);
    p->setItemEnabled(PromptButton, !m_newContour);
    p->setText(PromptValueLabel, tr("Distance:"));
    p->setText(PromptUnits, Tqn::currentUnitName());
    setPromptMessage(
        m_step == 0 ? tr("Select the first point for the line") : tr("Select the second point for the line"));
}

void CommandLine::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_firstPick.setModel(model());
    m_secondPick.setModel(model());
    m_step = 0;
    onResume();
}

void CommandLine::onSuspend()
{
    QObject::disconnect(m_buttonConnection);
}

void CommandLine::onResume()
{
    if (!m_view)
        return;
    showStepMarkers();
    // onResume() can run more than once, and a second live connection would call the slot twice
    // per click.
    QObject::disconnect(m_buttonConnection);
    if (PromptSink* p = panel()) {
        m_buttonConnection = p->connectButtonClicked(this, [this] { setCreateNewContour(); });
        // A distance of zero lets the tap set the length, so resuming discards a distance typed
        // before.
        p->setDoubleValue(0.0, CmdStack::valueDecimals(Tqn::currentUnitIndex()), 0);
    }
    refreshPrompt();
    m_view->setDisplayCompensatedContour(true);
    repaint();
}

void CommandLine::onDeactivate()
{
    onSuspend();
    hideMarkers();
    if (m_view)
        m_view->clearHighlight();
    repaint();
}

void CommandLine::press(const QPoint& at)
{
    if (!model() || !panel()) {
        finish();
        return;
    }
    if (m_step == 0) {
        pressFirst(at);
    }
    else {
        const bool hit = pickAt(m_secondPick, at);
        if (m_step == 1) {
            if (hit) {
                // Returning here skips closeAttempt(), so the first point is kept and another
                // second tap can follow.
                if (!pressSecondOnElement(m_secondPick))
                    return; // stays in step 1
            }
            else {
                pressSecondFree(at);
            }
        }
        else if (hit) {
            pressFreeThenElement(m_secondPick);
        }
        else {
            pressFreeThenFree(at);
        }
        closeAttempt();
    }
    refreshPrompt();
}

EditResult CommandLine::buildLine(
    TqnSD::MsrEditTransaction& edit, int32_t layer, int32_t poly, Ulv::Vec3 start, Ulv::Vec3 end)
{
    // The end is put on the axis before its length is tested. From (10, 20) a horizontal tap at
    // (4, 23) becomes (4, 20), and a typed 5 then gives (5, 20).
    if (m_mode == Horizontal)
        end.y = start.y;
    else if (m_mode == Vertical)
        end.x = start.x;
    if (std::hypot(end.x - start.x, end.y - start.y) < 0.1) {
        m_refusal = Refusal::ShortLine;
        return EditResult::Refused;
    }
    const double length = typedLength();
    if (std::isfinite(length) && std::fabs(length) > 0.0) {
        if (m_mode == Horizontal) {
            end.x = end.x < start.x ? start.x - length : start.x + length;
        }
        else if (m_mode == Vertical) {
            end.y = end.y < start.y ? start.y - length : start.y + length;
        }
        else {
            // The typed length counts in the xy plane, and z is scaled along to keep the slope.
            // For a tap 30 across and 40 up, plane is 50; a typed 100 gives ratio 2 and an end at
            // 60 and 80. The length test above keeps plane from being zero.
            const double plane = std::hypot(end.x - start.x, end.y - start.y);
            const double ratio = length / plane;
            end = Ulv::Vec3(start.x + (end.x - start.x) * ratio, start.y + (end.y - start.y) * ratio,
                start.z + (end.z - start.z) * ratio);
        }
    }
    const int32_t target = receivingPoly(edit, layer, poly, m_newContour);
    if (target < 0)
        return EditResult::Refused;
    appendLine(edit, layer, target, start, end, true);
    // Cleared once the line is written, so a refused attempt keeps the request.
    if (m_newContour)
        m_newContour = false;
    return EditResult::Done;
}

void CommandLine::showShortLine()
{
    errorBox(tr("Short Line"), tr("The line is too short."));
}

} // namespace FieldCommands
