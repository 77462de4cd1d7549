#pragma once
// The tube measuring mode's layer commands: CommandTubeDelete deletes a tapped layer with its part
// of the tube; CommandTubeOrder assigns the measured layers to the tube anew, the start point
// first, then each following section, and rebuilds the other layers' contours on "Done". Every
// change is one undo record that swaps the layer list, the measured tube and the modified state
// in and out, so that undo and redo restore layers and tube together, during the reordering too.
//
// Both act on the running tube measuring state through TubeSectionEditor; the window sets it
// before it starts them (setTubeState). A record outlives the state and the command when the
// history keeps it after measuring ended: it then still swaps, without prompt updates.

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>

#include <memory>
#include <optional>

#include "commands/DrawingCommand.h"

namespace TqnSD {
class MsrTubeModel;
class MsrUndoable;
}

namespace FieldCommands {

class TubeSectionEditor;

// The window's undo and redo cancel every command first; while one of these lives they do not,
// so that undo and redo step through a reordering. It puts back what it found on every exit.
class UndoKeepsCommandsScope {
public:
    explicit UndoKeepsCommandsScope(CmdStack* stack);
    ~UndoKeepsCommandsScope();
    UndoKeepsCommandsScope(const UndoKeepsCommandsScope&) = delete;
    UndoKeepsCommandsScope& operator=(const UndoKeepsCommandsScope&) = delete;

private:
    QPointer<CmdStack> m_stack;
    bool m_saved;
};

// The measured tube of the measurement's tube-check data, made when it has none.
TqnSD::MsrTubeModel& measuredTubeOf(TqnSD::MsrDataModel& model);

class TubeStateCommand : public DrawingCommand {
    Q_OBJECT
public:
    using DrawingCommand::DrawingCommand;

    // The running tube state; null forgets it. The command keeps it only while its object lives.
    void setTubeState(TubeSectionEditor* editor);
    TubeSectionEditor* tubeState() const;

protected:
    void hideMeasuringPanel() const;
    void showMeasuringPanel() const;

private:
    QPointer<QObject> m_editorObject;
    TubeSectionEditor* m_editor = nullptr;
};

class CommandTubeDelete : public TubeStateCommand {
    Q_OBJECT
public:
    CommandTubeDelete(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;
};

class CommandTubeOrder : public TubeStateCommand {
    Q_OBJECT
public:
    CommandTubeOrder(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);
    ~CommandTubeOrder() override;

    void paint(QPainter* painter) override;
    // The layer index of the last layer assigned to the tube; -1 before the start point.
    int32_t lastSection() const { return m_lastSection; }
    // The panel's message, "Done" and the value row as the assignment stands.
    void updatePrompt();

    // The order command's undo record; reaches the command only while it lives.
    class Undo;

public slots:
    void on_promptPanelButton_clicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    std::unique_ptr<TqnSD::MsrUndoable> makeUndo();
    void leave();

    int32_t m_lastSection = -1;
    QMetaObject::Connection m_button;
    std::optional<UndoKeepsCommandsScope> m_keepCommands;
};

} // namespace FieldCommands
