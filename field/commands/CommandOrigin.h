#pragma once
// Moves the origin of a layer's coordinate system to a tapped element end and turns its x axis
// towards a second one (in single-plane mode every layer's). The view then shows the layer's
// plane and origChanged tells the layer index.

#include "commands/DrawingCommand.h"

class QPainter;

namespace FieldCommands {

class CommandOrigin : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kSamePoint = 1e-4;

    CommandOrigin(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t count() const { return m_count; }
    void paint(QPainter* painter) override;

signals:
    void origChanged(int layer);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void afterPress();

    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_firstPick;
    TqnSD::MsrPickContResult m_secondPick;
    Ulv::Vec3 m_firstPoint;
    Ulv::Vec3 m_secondPoint;
};

} // namespace FieldCommands
