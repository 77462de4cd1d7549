#pragma once
// A radius arc between two tapped points: a third tap tells the side it bulges to; the value field
// gives its offset (its height over the chord) or its radius.

#include <QtCore/QMetaObject>

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandGenRadius : public DrawingCommand {
    Q_OBJECT
public:
    CommandGenRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t step() const { return m_step; }
    bool offsetMode() const { return m_offsetMode; }

public slots:
    void changeMode();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void refreshPrompt();
    void pressSide(const QPoint& at);

    int32_t m_step = 0;
    TqnSD::MsrPickContResult m_firstPick;
    TqnSD::MsrPickContResult m_secondPick;
    // The points the arc is built on (a pick in the middle part of an element counts as its
    // middle), in layer and in measurement coordinates.
    Ulv::Vec3 m_first;
    Ulv::Vec3 m_second;
    Ulv::Vec3 m_firstModel;
    Ulv::Vec3 m_secondModel;
    bool m_offsetMode = true;
    QMetaObject::Connection m_connection;
};

} // namespace FieldCommands
