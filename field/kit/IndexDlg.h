#pragma once
// Guides the user while the encoders of the measuring head find their index marks: shows the
// direction still missing, follows the head's events (and polls the laser head), optionally
// waits for the inclinometer, and closes by itself when the head is ready.

#include "kit/Dialog.h"

#include <cstdint>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace Tqn::Ipc {
class ServiceProxies;
} // namespace Tqn::Ipc

namespace Kit {

class IndexDlg : public Dialog {
    Q_OBJECT
public:
    enum Option : int { ShowSkip = 0x1, WaitInclinometer = 0x2 };

    IndexDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* services, int options);

    // The image for the axes found so far.
    static QString imageFor(bool azimuthIndexed, bool elevationIndexed);
    // The prompt for a laser connection state, judged against the previous one.
    static QString laserPrompt(uint8_t state, uint8_t previous);

    Tqn::Ipc::ServiceProxies* services;
    QTimer* pollTimer;
    bool laserMode = false;
    uint8_t laserState = 1;
    bool waitInclinometer;
    // The resource path of the image shown.
    QString imagePath;

    QGroupBox* groupBox = nullptr;
    QLabel* indexImgLabel = nullptr;
    QLabel* promptLabel = nullptr;
    QLabel* warningLabel = nullptr;
    QPushButton* skipButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void lsrPollIndexed();
    void onShow();
    void connectionState(uchar state);
    void indexChanged(bool azimuth, bool elevation);
    void accelChanged(uchar state);
    void on_cancelButton_clicked();
    void on_skipButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void showImage(bool azimuth, bool elevation);
    void stopAndReset();
    // Request 603; on failure the encoders are reset, the failure shown and the dialog
    // rejected. False then.
    bool initEncodersOrFail();
    bool inclinometerPending();
};

} // namespace Kit
