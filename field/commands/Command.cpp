/*
 * Shared command helpers that forward message text to the stack's prompt panel and a check state
 * to the registered buttons.
 */
#include "commands/Command.h"

#include <QtWidgets/QAbstractButton>

#include "commands/CmdStack.h"
#include "commands/PromptSink.h"

namespace FieldCommands {

Command::Command(CmdStack* stack)
    : m_cursor(Qt::ArrowCursor)
    , m_stack(stack)
{
}

void Command::setPromptMessage(const QString& text)
{
    PromptSink* panel = m_stack ? m_stack->promptPanel() : nullptr;
    if (!panel)
        return;
    panel->setText(PromptMessage, text);
    // Item and panel get the same flag, so an empty text hides the whole panel with whatever else
    // it shows.
    const bool shown = !text.isEmpty();
    panel->setItemVisible(PromptMessage, shown);
    panel->setPanelVisible(shown);
}

void Command::setButtonsChecked(bool checked)
{
    // A copy: a receiver of a button's toggled signal may register buttons.
    const QList<QAbstractButton*> buttons = m_buttons;
    for (QAbstractButton* b : buttons)
        if (b)
            b->setChecked(checked);
}

} // namespace FieldCommands
