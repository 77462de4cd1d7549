#pragma once
// Runs the commands over the drawing view: up to four stacked commands (levels 0 to 3), a base
// command that acts on picks, a base command parked while its selection is suspended, and a
// default command that a press starts when nothing runs. It keeps the prompt panel and the view's
// cursor in step with the active command, announces starts and cancellations, and lets the
// calculator read and write the prompt's value field.
//
// Signal receivers and the commands' own handlers may call back into the stack (a command that
// finishes itself in activate, a receiver that starts another command): after every such call-out
// the stack reads its slots again and never touches a command whose slot it has freed.

#include <QtCore/QObject>

#include <array>
#include <cstdint>

#include "drawing/ViewCommand.h"
#include "kit/CalculatorProxy.h"
#include "measurement/MsrPick.h"

namespace FieldDrawing {
class DrawingFrame;
}

namespace FieldCommands {

class Command;
class CommandWindow;
class PromptSink;
struct PromptState;

class CmdStack : public QObject, public FieldDrawing::ViewCommandStack, public Kit::CalculatorProxy {
    Q_OBJECT
public:
    CmdStack(QObject* parent, CommandWindow* window);
    ~CmdStack() override;

    // False when the call turned a running command off, true when it started the command.
    bool startCommand(Command* command, bool cancelBase);
    // False when the command already was the base command (it is turned off then).
    bool startBaseCommand(Command* command);
    // A command's work is done: it leaves the stack without deactivate or signal, and the one
    // below resumes.
    void commandFinished(Command* command);
    void finishTopCommand();
    void cancelBaseCommand();
    void cancelSuspendedBaseCommand();
    // Cancels the base command, the suspended base command and every stacked command.
    void cancelAll();
    Command* topCommand() const;
    // Enables all prompt items and loads the state into the panel.
    void showPrompts(const PromptState& state);

    Command* levelCommand(int32_t level) const;
    Command* baseCommand() const { return m_baseCommand; }
    Command* suspendedBaseCommand() const { return m_suspendedBaseCommand; }
    Command* defaultCommand() const { return m_defaultCommand; }
    void setDefaultCommand(Command* command) { m_defaultCommand = command; }
    FieldDrawing::DrawingFrame* drawingView() const { return m_drawingView; }
    void setDrawingView(FieldDrawing::DrawingFrame* view) { m_drawingView = view; }
    PromptSink* promptPanel() const { return m_promptPanel; }
    void setPromptPanel(PromptSink* panel) { m_promptPanel = panel; }
    CommandWindow* window() const { return m_window; }
    // The polys no pick of the commands may take; null excludes nothing.
    const TqnSD::MsrAbstractPickResult::Filter* pickFilter() const { return m_pickFilter; }
    void setPickFilter(const TqnSD::MsrAbstractPickResult::Filter* filter) { m_pickFilter = filter; }
    // Whether the window's undo and redo cancel every command before they apply a record (true
    // unless a command that steps through its own records while it runs turned it off).
    bool undoCancelsCommands() const { return m_undoCancelsCommands; }
    void setUndoCancelsCommands(bool value) { m_undoCancelsCommands = value; }

    // FieldDrawing::ViewCommandStack
    void mousePressEvent(QMouseEvent* event) override;
    FieldDrawing::ViewCommand* command(int32_t level) const override;

    // Kit::CalculatorProxy, on value field 0 of the prompt panel.
    double value() const override;
    void setValue(double value) override;
    bool isVisible() const override;
    bool isEditable() const override;

    // The decimals a length shows with in the unit of that index.
    static int32_t valueDecimals(int32_t unitIndex);
    static int32_t clampedLevel(const Command* command);

signals:
    void commandCancelled(FieldCommands::Command* command);
    void startingCommand(FieldCommands::Command* command);

private:
    void cancelStacked(int32_t level);
    void cancelInSlot(Command*& slot);
    // The parked base command becomes the base command again and resumes (when none runs).
    void unparkBaseCommand();
    void suspendCommand(Command* command);
    void resumeCommand(Command* command);
    // Resumes the highest occupied level below level (with the parked base command when it
    // couples it); true when there was one.
    bool resumeBelow(int32_t level);
    void hidePromptAndResetCursor();
    void enableAllPromptItems();

    std::array<Command*, FieldDrawing::ViewCommandStack::kLevels> m_levels {};
    Command* m_defaultCommand = nullptr;
    Command* m_baseCommand = nullptr;
    Command* m_suspendedBaseCommand = nullptr;
    FieldDrawing::DrawingFrame* m_drawingView = nullptr;
    PromptSink* m_promptPanel = nullptr;
    CommandWindow* m_window;
    const TqnSD::MsrAbstractPickResult::Filter* m_pickFilter = nullptr;
    bool m_undoCancelsCommands = true;
};

} // namespace FieldCommands
