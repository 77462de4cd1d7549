#include "commands/CmdStack.h"

#include <algorithm>

#include "base/text/Units.h"
#include "commands/Command.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"

namespace FieldCommands {

namespace {
constexpr int32_t kTopLevel = FieldDrawing::ViewCommandStack::kLevels - 1;
}

CmdStack::CmdStack(QObject* parent, CommandWindow* window)
    : QObject(parent)
    , m_window(window)
{
}

CmdStack::~CmdStack() = default;

int32_t CmdStack::clampedLevel(const Command* command)
{
    return std::clamp(command->level(), 0, kTopLevel);
}

Command* CmdStack::levelCommand(int32_t level) const
{
    return level >= 0 && level <= kTopLevel ? m_levels[static_cast<size_t>(level)] : nullptr;
}

FieldDrawing::ViewCommand* CmdStack::command(int32_t level) const
{
    return levelCommand(level);
}

Command* CmdStack::topCommand() const
{
    for (int32_t level = kTopLevel; level >= 0; --level)
        if (Command* c = m_levels[static_cast<size_t>(level)])
            return c;
    return nullptr;
}

// ---------------------------------------------------------------- the four moves of a command

void CmdStack::cancelStacked(int32_t level)
{
    Command* c = m_levels[static_cast<size_t>(level)];
    if (!c)
        return;
    c->setButtonsChecked(false);
    c->deactivate();
    if (m_levels[static_cast<size_t>(level)] == c)
        m_levels[static_cast<size_t>(level)] = nullptr;
    emit commandCancelled(c);
}

// The slot is freed only after the signal, so that a receiver still finds the command in it; a
// receiver may have put another command there meanwhile, which stays.
void CmdStack::cancelInSlot(Command*& slot)
{
    Command* c = slot;
    if (!c)
        return;
    c->setButtonsChecked(false);
    c->deactivate();
    emit commandCancelled(c);
    if (slot == c)
        slot = nullptr;
}

void CmdStack::cancelBaseCommand()
{
    cancelInSlot(m_baseCommand);
}

void CmdStack::cancelSuspendedBaseCommand()
{
    cancelInSlot(m_suspendedBaseCommand);
}

void CmdStack::unparkBaseCommand()
{
    Command* base = m_suspendedBaseCommand;
    if (!base || m_baseCommand)
        return;
    m_suspendedBaseCommand = nullptr;
    m_baseCommand = base;
    base->setButtonsChecked(true);
    showPrompts(base->m_prompt);
    base->resume();
}

void CmdStack::suspendCommand(Command* command)
{
    command->setButtonsChecked(false);
    if (m_promptPanel)
        m_promptPanel->saveState(command->m_prompt);
    command->suspend();
}

void CmdStack::resumeCommand(Command* command)
{
    if (m_drawingView)
        m_drawingView->setCursor(command->cursor());
    showPrompts(command->m_prompt);
    command->setButtonsChecked(true);
    command->resume();
}

bool CmdStack::resumeBelow(int32_t level)
{
    for (int32_t k = level - 1; k >= 0; --k) {
        Command* c = m_levels[static_cast<size_t>(k)];
        if (!c)
            continue;
        resumeCommand(c);
        if (m_levels[static_cast<size_t>(k)] == c && c->couplesBaseCommand())
            unparkBaseCommand();
        return true;
    }
    return false;
}

void CmdStack::hidePromptAndResetCursor()
{
    if (m_promptPanel)
        m_promptPanel->setPanelVisible(false);
    if (m_drawingView)
        m_drawingView->setCursor(Qt::ArrowCursor);
}

void CmdStack::enableAllPromptItems()
{
    if (!m_promptPanel)
        return;
    for (int32_t bit = 0; bit < kPromptItemCount; ++bit)
        m_promptPanel->setItemEnabled(1 << bit, true);
}

void CmdStack::showPrompts(const PromptState& state)
{
    if (!m_promptPanel)
        return;
    enableAllPromptItems();
    m_promptPanel->restoreState(state);
}

// ---------------------------------------------------------------- starting and ending

bool CmdStack::startCommand(Command* command, bool cancelBase)
{
    if (!command)
        return false;
    Command* top = topCommand();
    if (command == top || command == m_baseCommand) {
        cancelBaseCommand();
        finishTopCommand();
        return false;
    }
    const int32_t level = clampedLevel(command);
    bool cancelled = false;
    for (int32_t l = kTopLevel; l >= level; --l) {
        if (m_levels[static_cast<size_t>(l)]) {
            cancelStacked(l);
            cancelled = true;
        }
    }
    if (cancelled) {
        // A base command parked with a selection that is now gone either goes with it or, when the
        // new command is to feed it, runs again as the base command.
        if (cancelBase) {
            cancelBaseCommand();
            cancelSuspendedBaseCommand();
        }
        else {
            unparkBaseCommand();
        }
    }
    else {
        for (int32_t l = level - 1; l >= 0; --l) {
            Command* below = m_levels[static_cast<size_t>(l)];
            if (!below)
                continue;
            suspendCommand(below);
            if (m_levels[static_cast<size_t>(l)] == below && below->couplesBaseCommand() && m_baseCommand
                && !m_suspendedBaseCommand) {
                Command* base = m_baseCommand;
                suspendCommand(base);
                if (m_baseCommand == base) {
                    m_baseCommand = nullptr;
                    m_suspendedBaseCommand = base;
                }
            }
            break;
        }
    }
    emit startingCommand(command);
    // A receiver may have started this command itself, or another one at its level or above.
    if (command == m_baseCommand || std::find(m_levels.begin(), m_levels.end(), command) != m_levels.end())
        return true;
    for (int32_t l = kTopLevel; l >= level; --l)
        cancelStacked(l);
    enableAllPromptItems();
    m_levels[static_cast<size_t>(level)] = command;
    command->setButtonsChecked(true);
    command->activate();
    return true;
}

bool CmdStack::startBaseCommand(Command* command)
{
    if (!command)
        return false;
    const bool wasBase = command == m_baseCommand;
    if (Command* top = topCommand())
        startCommand(top, true);
    if (wasBase)
        return false;
    const int32_t level = clampedLevel(command);
    for (int32_t l = kTopLevel; l >= level; --l) {
        if (m_levels[static_cast<size_t>(l)]) {
            cancelStacked(l);
            cancelBaseCommand();
        }
    }
    // Nothing that a parked base command could come back with is left on the stack.
    bool coupled = false;
    for (Command* c : m_levels)
        coupled = coupled || (c && c->couplesBaseCommand());
    if (!coupled)
        cancelSuspendedBaseCommand();
    if (m_baseCommand == command)
        return true;
    enableAllPromptItems();
    m_baseCommand = command;
    command->setButtonsChecked(true);
    command->activate();
    return true;
}

void CmdStack::commandFinished(Command* command)
{
    for (int32_t l = kTopLevel; l >= 0; --l) {
        if (!command || m_levels[static_cast<size_t>(l)] != command)
            continue;
        command->setButtonsChecked(false);
        if (m_levels[static_cast<size_t>(l)] == command)
            m_levels[static_cast<size_t>(l)] = nullptr;
        if (!resumeBelow(l))
            hidePromptAndResetCursor();
        return;
    }
    hidePromptAndResetCursor();
}

void CmdStack::finishTopCommand()
{
    int32_t level = kTopLevel;
    while (level >= 0 && !m_levels[static_cast<size_t>(level)])
        --level;
    if (level < 0) {
        hidePromptAndResetCursor();
        return;
    }
    cancelStacked(level);
    // A receiver of the cancellation that started a command at this level or above keeps it
    // active; nothing below is resumed under it.
    for (int32_t l = kTopLevel; l >= level; --l)
        if (m_levels[static_cast<size_t>(l)])
            return;
    if (!resumeBelow(level))
        hidePromptAndResetCursor();
}

void CmdStack::cancelAll()
{
    cancelBaseCommand();
    for (int32_t l = kTopLevel; l >= 0; --l)
        cancelStacked(l);
    // Left in its slot, a parked base command would come back with the next selection that
    // resumes, long after the page it belonged to.
    cancelSuspendedBaseCommand();
    hidePromptAndResetCursor();
}

void CmdStack::mousePressEvent(QMouseEvent* event)
{
    if (Command* top = topCommand()) {
        top->mousePressEvent(event);
        return;
    }
    Command* d = m_defaultCommand;
    if (!d)
        return;
    enableAllPromptItems();
    m_levels[0] = d;
    d->setButtonsChecked(true);
    d->activate();
    // A default command that found nothing to work on has finished itself in activate.
    if (m_levels[0] == d)
        d->mousePressEvent(event);
}

// ---------------------------------------------------------------- calculator

int32_t CmdStack::valueDecimals(int32_t unitIndex)
{
    return Tqn::unitDecimals(unitIndex);
}

double CmdStack::value() const
{
    return m_promptPanel ? m_promptPanel->doubleValue(0) : 0.0;
}

void CmdStack::setValue(double value)
{
    if (m_promptPanel)
        m_promptPanel->setDoubleValue(value, valueDecimals(Tqn::currentUnitIndex()), 0);
}

bool CmdStack::isVisible() const
{
    return m_promptPanel && m_promptPanel->isValueVisible(0);
}

bool CmdStack::isEditable() const
{
    return m_promptPanel && m_promptPanel->isValueVisible(0) && !m_promptPanel->isValueReadOnly(0);
}

} // namespace FieldCommands
