#pragma once

// The base of the device programs' main windows: the service proxies, the translator, the
// window icon, the battery display, the language switch that tells the device host, the
// screen-flip button and the touch calibration.

#include <QtWidgets/QMainWindow>

class QAbstractButton;
class QProgressBar;
class QTranslator;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Kit {

namespace TracelonApplication {

class BatteryStateUpdater;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    MainWindow(Tqn::Ipc::ServiceProxies* services, QTranslator* translator);

    // Called by the subclass once its form is built.
    void initMainWindow(QProgressBar* batteryBar, QAbstractButton* flipButton);

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    QTranslator* m_translator = nullptr;
    bool m_vncActive = false;
    BatteryStateUpdater* m_batteryUpdater = nullptr;

public slots:
    void onUpdateLanguage(QString language);
    void onFlipScreen();
    void onMouseEvent(bool present);
    void onCalibrateScreen(bool notYetCalibrated);
    void onCalibrateScreen();
};

} // namespace TracelonApplication

} // namespace Kit
