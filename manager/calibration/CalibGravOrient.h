#pragma once
// The first phase of the gravity sensor calibration: the device box is set down in six
// orientations, the six raw sensor channels are captured in each, and the smallest and largest
// reading of every channel give its offset and scale. Ok stores them in the calibration, each
// channel keeping the direction it had.

#include "kit/Dialog.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
}

namespace Manager {

class CalibGravOrient : public Kit::Dialog {
    Q_OBJECT
public:
    static constexpr int kOrientations = 6;

    // Neither services nor calib is owned; calib changes only by Ok.
    CalibGravOrient(QWidget* parent, Tqn::Ipc::ServiceProxies* services, TqnSD::MsrCalib& calib);
    ~CalibGravOrient() override;

    // The sensors switched on first; 0 without showing the dialog when they cannot be.
    int exec() override;

    int orientationIndex = 0;
    std::array<double, 6> channelMin {};
    std::array<double, 6> channelMax {};
    // How long the box is left to settle before a capture reads the sensors.
    int settleMs = 2000;

    QGroupBox* orientGroup = nullptr;
    QLabel* imageLabel = nullptr;
    QLabel* promptLabel1 = nullptr;
    QLabel* promptLabel2 = nullptr;
    QPushButton* backButton = nullptr;
    QPushButton* captureButton = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void remoteButtonPressed(int button, bool longPress);
    void on_backButton_clicked();
    void on_captureButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void setupUi();
    void updateDisplay();

    Tqn::Ipc::ServiceProxies* m_services;
    TqnSD::MsrCalib& m_calib;
};

} // namespace Manager
