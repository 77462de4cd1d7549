#pragma once

// Shows the measuring arm's battery in a progress bar and lets the device host sound the
// battery warning while the battery is low.

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QProgressBar;
class QTimer;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Kit {

namespace TracelonApplication {

class BatteryStateUpdater : public QObject {
    Q_OBJECT
public:
    // Battery modes of the host's event.
    enum Mode : int { Normal = 0, Low = 1, Shutdown = 2, Full = 3 };
    static constexpr int kFlashIntervalMs = 1000;

    BatteryStateUpdater(QProgressBar* bar, QObject* parent, Tqn::Ipc::ServiceProxies* services);

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    QPointer<QProgressBar> m_bar;
    QObject* m_parentObject = nullptr;
    QTimer* m_timer = nullptr;
    // The bar is drawn dimmed every other second while the battery is low.
    bool m_dimmed = false;

public slots:
    void onBatteryChanged(ushort mode, ushort percent, ushort voltage);
    void flash();

private:
    void showDimmed(bool on);
};

} // namespace TracelonApplication

} // namespace Kit
