#pragma once
// The diagnostics dialog (the Setup page's, which the page hides, and the dealer area's, on the
// calibration dialog's System tab): the encoders' live readout and index search, the
// device's sounds, the remote controls (button test, the receiver's guided programming, ZigBee
// pairing), the gravity-sensor procedures and how much storage the libraries and measurements
// take. The measurement figure is counted by a worker thread that the dialog stops and joins
// when it goes.

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtWidgets/QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTimer;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
}

namespace Manager {

// A text for a label, posted from a worker thread to the dialog that owns the label.
class SetTextEvent : public QEvent {
public:
    SetTextEvent(QLabel* label, QString text);

    static QEvent::Type eventType();

    QLabel* label;
    QString text;
};

// The waits and limits of the remote programming, ms, and how a blocking wait is made; tests
// shorten them all alike, so that their order stays.
struct RemoteProgrammingTimes {
    int resetPauseMs = 500;
    int reprogramPauseMs = 3000;
    int pulseMs = 400;
    int finalizeMs = 6000;
    int steadyMs = 500;
    int ledOnLimitMs = 5000;
    int ledOffLimitMs = 8000;
    int steadyLimitMs = 4000;
    int countdownTickMs = 1000;
    // A blocking pause of the GUI thread; LED reports meanwhile are not handled.
    std::function<void(int ms)> wait;

    // Every time divided by divisor (at least 1 ms each).
    RemoteProgrammingTimes shortened(int divisor) const;
};

class DiagnosticsDlg : public QDialog {
    Q_OBJECT
public:
    // The gravity procedures the Leveling tab opens.
    enum class Procedure { LocateSensors, CalibrateSensors, CheckInclinometer };
    // Runs a procedure dialog on a copy of the calibration; 1 when it was accepted.
    using ProcedureRunner = std::function<int(Procedure, TqnSD::MsrCalib& copy)>;

    // services is not owned and outlives the dialog.
    DiagnosticsDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent = nullptr);
    ~DiagnosticsDlg() override;

    bool event(QEvent* event) override;

    void showZigBeeGroup();
    void setProgrammingTimes(RemoteProgrammingTimes times);
    // The procedure dialogs of the Leveling tab; the real ones unless a runner is given.
    void setProcedureRunner(ProcedureRunner runner) { m_runProcedure = std::move(runner); }
    // Stores a calibration the gravity procedures changed (625, then 627); the failure box and
    // false when either refuses.
    bool storeGravityCalibration(const TqnSD::MsrCalib& calib);

    bool batteryWarnOn = false;
    bool alarmOn = false;
    bool streamModeOn = false;
    bool progLedOn = false;
    int countdown = -1;
    int progStep = 0;
    QTimer* countdownTimer = nullptr;
    QTimer* steadyTimer = nullptr;
    QTimer* encoderTimer = nullptr;

    // The form.
    QGroupBox* mainGroup = nullptr;
    QTabWidget* diagTabWidget = nullptr;
    QPushButton* okButton = nullptr;
    QWidget* encodersTab = nullptr;
    QWidget* remoteTab = nullptr;
    QWidget* soundTab = nullptr;
    QWidget* gravityTab = nullptr;
    QWidget* storageTab = nullptr;
    QLineEdit* radialTicksEdit = nullptr;
    QLineEdit* aziTicksEdit = nullptr;
    QLineEdit* eleTicksEdit = nullptr;
    QLineEdit* radialMmEdit = nullptr;
    QLineEdit* aziDegEdit = nullptr;
    QLineEdit* eleDegEdit = nullptr;
    QPushButton* indexButton = nullptr;
    QPushButton* streamModeButton = nullptr;
    QPushButton* batteryWarnButton = nullptr;
    QPushButton* alarmButton = nullptr;
    QPushButton* errorButton = nullptr;
    QPushButton* confirmButton = nullptr;
    QPushButton* warnButton = nullptr;
    QPushButton* calibButton = nullptr;
    QLabel* buttonLabels[4] = {};
    QLabel* pressedLongLabel = nullptr;
    QStackedWidget* calibStack = nullptr;
    QLabel* calibStatusLabel = nullptr;
    QLabel* ledLabel = nullptr;
    QPushButton* directButton = nullptr;
    QProgressBar* remoteCalibProgress = nullptr;
    QLabel* remotePicLabel = nullptr;
    QPushButton* startCalibButton = nullptr;
    QLabel* countdownLabel = nullptr;
    QGroupBox* zigBeeRemoteGroup = nullptr;
    QLabel* zigBeePromptLabel = nullptr;
    QLabel* zigBeePairedLabel = nullptr;
    QPushButton* zigBeePairButton = nullptr;
    QPushButton* gravityLocateStartButton = nullptr;
    QPushButton* gravityCalibrateStartButton = nullptr;
    QPushButton* gravityCheckInclinoButton = nullptr;
    QLabel* freeStorageSpaceLabel = nullptr;
    QLabel* libraryStorageSpaceLabel = nullptr;
    QLabel* measurementStorageSpaceLabel = nullptr;

    // The picture a label shows, by resource path.
    static QString pictureOf(const QLabel* label);

public slots:
    void on_indexButton_clicked();
    void remoteCtrl(int button, bool longPress);
    void on_warnButton_pressed();
    void on_errorButton_pressed();
    void on_confirmButton_pressed();
    void on_alarmButton_pressed();
    void on_batteryWarnButton_pressed();
    void on_streamModeButton_pressed();
    void remoteProgLed(bool on);
    void on_directButton_pressed();
    void on_directButton_released();
    void on_startCalibButton_clicked();
    void on_calibButton_clicked();
    void on_diagTabWidget_currentChanged(int index);
    void on_calibStack_currentChanged(int index);
    void on_okButton_clicked();
    void on_gravityLocateStartButton_clicked();
    void on_gravityCalibrateStartButton_clicked();
    void on_gravityCheckInclinoButton_clicked();
    void steady();
    void timeout();
    void updateEncFields();
    void on_zigBeePairButton_clicked();
    void usbZigBeeRemote(bool mounted);
    void zigBeeRemotePaired(const QString& name);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void setupEncodersTab();
    void setupRemoteTab();
    void setupSoundTab();
    void setupGravityTab();
    void setupStorageTab();
    void retranslateUi();
    void showCountdown();
    void showResetText();
    void pulseProgButton();
    void advanceProgStep();
    void askForButton(int button, int step, int progress);
    void restartCountdownTimer(int ms);
    void failProgramming();
    void hideProgrammingPage();
    void startStorageFigures();
    void runGravityProcedure(Procedure procedure, bool storeWhenAccepted);
    void waitMs(int ms);

    Tqn::Ipc::ServiceProxies* m_services;
    RemoteProgrammingTimes m_times;
    ProcedureRunner m_runProcedure;
    QMetaObject::Connection m_ledConnection;
    std::atomic<bool> m_stopWorkers { false };
    std::vector<std::thread> m_workers;
};

// How the diagnostics are opened: the encoder index search first (unless the opener has just
// run it, as the calibration dialog has), then, whatever its result, the dialog with its ZigBee
// part told whether the receiver is present, modally over parent.
void runDiagnostics(Tqn::Ipc::ServiceProxies* services, QWidget* parent, bool indexSearchFirst = true);

} // namespace Manager
