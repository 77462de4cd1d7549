#pragma once
// Changes the interpolation tolerance with which measured points become lines and arcs: a tapped
// contour, then the tolerance dialog with its choice of the contour, its layer or every layer.

#include <functional>

#include "commands/DrawingCommand.h"

class QPainter;

namespace FieldCommands {

class ChangeTolDlg;

class CommandTolerance : public DrawingCommand {
    Q_OBJECT
public:
    CommandTolerance(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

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

    TqnSD::MsrPickContResult m_pick;
};

} // namespace FieldCommands
