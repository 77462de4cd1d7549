#pragma once
// Gives contours, layers or single elements a display colour: the colour is chosen first, then
// the selection is coloured and every pick the stacked selection command hands on. Each colouring
// is one undo step. The prompt panel's button shows the colour and opens the picker again.

#include <QtCore/QMetaObject>

#include <cstdint>

#include "commands/SelectionCommand.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

class CommandColor : public SelectionCommand {
    Q_OBJECT
    // Read by the window, which ends the command again when the picker was cancelled.
    Q_PROPERTY(bool cancelled READ cancelled)
public:
    CommandColor(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter*) override { }
    bool ownsPrompt() const override { return true; }
    bool recordsPicks() const override { return false; }

    // The last activation's colour picker was cancelled: the window ends the command again.
    bool cancelled() const { return m_cancelled; }
    // As Qt stores it, alpha in the top byte.
    uint32_t currentColor() const { return m_color; }

    // Colours one pick of kinds 2 to 5 in one undo step. NullPointerException
    // "CommandColor::changeColor" for a pick of another measurement, WrongTypeException with the
    // same text for another kind.
    void changeColor(const TqnSD::MsrPickContResult& pick);

public slots:
    void selectNewColor();

protected:
    void onActivate() override;
    void onPick(const TqnSD::MsrAbstractPickResult& pick) override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void showPrompt();
    // Opens the picker with the current colour; false when it was cancelled.
    bool chooseColor();

    uint32_t m_color = 0;
    bool m_cancelled = false;
    QMetaObject::Connection m_buttonConnection;
};

} // namespace FieldCommands
