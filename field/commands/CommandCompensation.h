#pragma once
// Sets the pen-compensation side: of the selected contours and layers when it starts, then of a
// tapped contour, its layer or every layer through the compensation dialog. One undo step each.

#include "commands/DrawingCommand.h"

class QPainter;

namespace FieldCommands {

class CommandCompensation : public DrawingCommand {
    Q_OBJECT
public:
    CommandCompensation(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void dropPick();
    // The selection's side; false when the command ended (dialog cancelled).
    bool applyToSelection();

    TqnSD::MsrPickContResult m_pick;
};

} // namespace FieldCommands
