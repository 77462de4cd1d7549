#pragma once
// A drawing, measuring or view tool of the field program, run by the command stack over the
// drawing view. A command reports its level (0 to 3): one at a higher level runs over the lower
// ones, which wait suspended. A base command (BgCommand) runs beside the stacked commands and
// acts on what a selection command picks. Command objects live as long as their owner; the stack
// never owns or deletes them.

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtGui/QCursor>

#include <cstdint>

#include "commands/PromptState.h"
#include "drawing/ViewCommand.h"

class QAbstractButton;

namespace TqnSD {
class MsrAbstractPickResult;
}

namespace FieldCommands {

class CmdStack;

class Command : public QObject, public FieldDrawing::ViewCommand {
    Q_OBJECT
public:
    explicit Command(CmdStack* stack);

    // The command became active.
    virtual void activate() = 0;
    // A higher command starts over it.
    virtual void suspend() { }
    // It is the top command again.
    virtual void resume() { }
    // It is cancelled.
    virtual void deactivate() { }
    // Below 0 counts as 0, above 3 as 3.
    virtual int32_t level() const = 0;
    // The owner clears the selection when the stack announces the command as starting.
    virtual bool clearsSelectionOnStart() const { return true; }
    // Suspending this command parks the base command, resuming it brings the base back.
    virtual bool couplesBaseCommand() const { return false; }

    // Sets the message line; a non-empty text shows it and the panel, an empty one hides the
    // panel. Nothing without a panel.
    void setPromptMessage(const QString& text);
    void setButtonsChecked(bool checked);
    void addButton(QAbstractButton* button) { m_buttons.append(button); }
    const QList<QAbstractButton*>& buttons() const { return m_buttons; }
    const QCursor& cursor() const { return m_cursor; }
    CmdStack* stack() const { return m_stack; }

    // The prompt saved while the command is suspended; the stack fills and reads it.
    PromptState m_prompt;

protected:
    QCursor m_cursor;

private:
    QList<QAbstractButton*> m_buttons;
    CmdStack* m_stack;
};

class BgCommand : public Command {
    Q_OBJECT
public:
    using Command::Command;

    bool clearsSelectionOnStart() const override { return false; }
    bool couplesBaseCommand() const override { return true; }
    int32_t level() const override { return 0; }
    // The selection command leaves the prompt panel to this command.
    virtual bool ownsPrompt() const { return false; }
    // The selection command toggles each pick in the selection before handing it on.
    virtual bool recordsPicks() const { return false; }

public slots:
    // A pick of the running selection command; it lives only during the call, so a command that
    // keeps it copies it.
    virtual void processPick(const TqnSD::MsrAbstractPickResult* pick) = 0;
};

} // namespace FieldCommands
