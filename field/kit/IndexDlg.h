#pragma once
// Guides the user while the encoders of the measuring head find their index marks: shows the
// direction still missing, follows the head's events (and polls the laser head), optionally
// waits for the inclinometer, and closes by itself when the head is ready.

#include "kit/Dialog.h"

#include <QtCore/QElapsedTimer>

#include <cstdint>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;

namespace Tqn::Ipc {
class ServiceProxies;
struct CalibrationFileReport;
} // namespace Tqn::Ipc

namespace Kit {

class IndexDlg : public Dialog {
    Q_OBJECT
public:
    // ForCalibration: the index search of one of the device manager's calibration procedures,
    // which may be what mends a calibration that does not read: the manager says so at its start,
    // and this dialog neither repeats it nor refuses the search for it.
    enum Option : int { ShowSkip = 0x1, WaitInclinometer = 0x2, ForCalibration = 0x4 };

    IndexDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* services, int options);

    // The image for the axes found so far.
    static QString imageFor(bool azimuthIndexed, bool elevationIndexed);
    // The prompt for a laser connection state, judged against the previous one.
    static QString laserPrompt(uint8_t state, uint8_t previous);

    // What the templater is told of a calibration file that does not read: empty when it read.
    // measuringRefused: on the built-in defaults no run starts (the field program's measuring
    // starts and its start), where the device manager's procedures still run to mend it.
    static QString calibrationNotice(const Tqn::Ipc::CalibrationFileReport& report, bool measuringRefused);
    // What the host made of the arm's calibration file; nothing when there is no host to ask or
    // it cannot say (a host of an older kind does not know the question), which is logged.
    static std::optional<Tqn::Ipc::CalibrationFileReport> calibrationFileReport(Tqn::Ipc::ServiceProxies* services);
    // Tells it over parent in a box, when there is something to tell; false when the host measures
    // with the built-in defaults. A host that cannot be asked has nothing to tell.
    static bool noticeCalibration(QWidget* parent, Tqn::Ipc::ServiceProxies* services, bool measuringRefused);

    // How long the arm may leave the initialisation of its encoders unanswered before the dialog
    // says so, and how often it asks again meanwhile.
    static constexpr int kArmSilentMs = 3000;
    static constexpr int kArmRetryMs = 1000;

    Tqn::Ipc::ServiceProxies* m_services;
    QTimer* m_pollTimer;
    // Asks the arm again while it does not answer (a start with the arm out, or pulled during
    // the search).
    QTimer* m_armTimer;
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
    // The host's line to the arm broke: the search waits for the arm to answer again.
    void armLost();
    void retryArm();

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
    // The arm's encoders initialised (request 603): the search goes on where it stands; false:
    // the dialog asks again every kArmRetryMs and says after kArmSilentMs that the arm is silent.
    bool armAnswers();
    // After the arm's initialisation: closes when the head is indexed already.
    void afterInit();

    int m_options;
    QElapsedTimer m_silent; // since the arm stopped answering; invalid while it answers
};

} // namespace Kit
