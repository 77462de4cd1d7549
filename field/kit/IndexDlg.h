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

    Tqn::Ipc::ServiceProxies* m_services;
    QTimer* m_pollTimer;
    bool m_laserMode = false;
    uint8_t m_laserState = 1;
    bool m_waitInclinometer;
    // The resource path of the image shown.
    QString m_imagePath;

    QGroupBox* m_groupBox = nullptr;
    QLabel* m_indexImgLabel = nullptr;
    QLabel* m_promptLabel = nullptr;
    QLabel* m_warningLabel = nullptr;
    QPushButton* m_skipButton = nullptr;
    QPushButton* m_cancelButton = nullptr;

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
