#pragma once
// A circle about a tapped centre, through a second tapped point or of a typed radius. The radius
// is taken 100 ms after its field's editing ends, so that a tap on the drawing that ends the
// editing can cancel it.

#include <QtCore/QMetaObject>
#include <QtCore/QTimer>

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandCircle : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultRadius = 20.0;
    static constexpr int32_t kRadiusDelayMs = 100;

    CommandCircle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t count() const { return m_count; }
    bool newContourRequested() const { return m_newContour; }
    bool radiusPending() const { return m_radiusTimer.isActive(); }

public slots:
    void setCreateNewContour();
    void radiusChanged();
    void createFromRadius();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void refreshPrompt();
    void connectRadius(bool on);
    void backToCentre();

    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_centrePick;
    TqnSD::MsrPickContResult m_pointPick;
    Ulv::Vec3 m_centre;
    Ulv::Vec3 m_centreModel;
    bool m_newContour = false;
    QTimer m_radiusTimer;
    QMetaObject::Connection m_buttonConnection;
    QMetaObject::Connection m_radiusConnection;
};

} // namespace FieldCommands
