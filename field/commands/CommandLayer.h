#pragma once
// Renames a tapped layer through the change-layer dialog, optionally with the colour that the
// layer-property list holds for the new name; one undo step.

#include "commands/ChangeLayerDlg.h"
#include "commands/DrawingCommand.h"

class QPainter;

namespace FieldCommands {

class CommandLayer : public DrawingCommand {
    Q_OBJECT
public:
    CommandLayer(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;
    // The list the dialog offers; the device's default one when never set.
    void setListLoader(ChangeLayerDlg::ListLoader loader) { m_loader = std::move(loader); }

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
    ChangeLayerDlg::ListLoader m_loader;
};

} // namespace FieldCommands
