#pragma once
// The bridge between the device services and the measuring states during one measuring run. It
// prepares the arm (the index run and the measurement's gravity direction), turns streamed
// points, remote buttons, simulated keys and motion events into calls of the current state,
// runs continuous measuring and sampled bursts, and owns the state chain.
//
// Device events arrive queued from the channel's reader thread; the controller is their context
// object, so once it is deleted a queued point or button reaches nothing.

#include "kit/BluetoothLink.h"
#include "measuring/MeasurementState.h"

#include <QtCore/QFile>
#include <QtCore/QObject>
#include <QtCore/QTimer>

#include <memory>
#include <vector>

class QWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
}

namespace Kit {
class BluetoothReadWriteThread;
}

namespace FieldMeasuring {

class MotionDetectionDialog;
class PhoneConnection;

inline constexpr char kSamplingGroup[] = "ExternalDevicesController";
inline constexpr char kSamplingToleranceKey[] = "SamplingTolerance";
inline constexpr double kDefaultSamplingTolerance = 0.9;
inline constexpr int kSamplesPerBurst = 20;
inline constexpr int kSamplingIntervalMs = 50;
// Looked for in the working directory: its presence writes every evaluated burst to a dump.
inline constexpr char kDumpTriggerFile[] = ".enable_dump_sampling";

enum SamplingMode : int {
    kSamplingOff = 0,
    kSamplingIdle = 1,
    kSamplingBurst = 2,
};

class ExternalDevicesController : public QObject {
    Q_OBJECT
public:
    // Prepares the arm; std::runtime_error "cancelled" when the user cancels the index run
    // (the encoder service is reset first). parent: the main window, also the dialogs' parent.
    ExternalDevicesController(QWidget* parent, Tqn::Ipc::ServiceProxies* services, TqnSD::MsrDataModel* model);
    ~ExternalDevicesController() override;

    // Ends continuous mode first; the previous state goes back to the caller.
    std::unique_ptr<MeasurementState> setState(std::unique_ptr<MeasurementState> state);
    // The decorator wraps the current state and becomes current; nothing for null.
    void pushDecorator(std::unique_ptr<MeasurementStateDecorator> decorator);
    // Takes the decorator out of the chain and hands it back, wrapping nothing; null and the
    // chain unchanged when it is not in the chain.
    std::unique_ptr<MeasurementStateDecorator> removeDecorator(MeasurementStateDecorator* decorator);

    MeasurementState* currentState() const { return m_state.get(); }
    template <class T> T* findState() const { return findMeasurementState<T>(m_state.get()); }

    TqnSD::MsrDataModel* model() const { return m_model; }
    bool isReady() const { return m_ready; }
    bool isContinuous() const { return m_continuous; }
    int samplingMode() const { return m_samplingMode; }
    // 0 or 1; a running burst is not touched (the main window refuses that).
    void setSamplingMode(int mode);
    int lastButton() const { return m_lastButton; }
    MotionDetectionDialog* motionDialog() const { return m_motionDialog.get(); }
    // Refused remote actions: a burst runs, the motion dialog is up.
    bool isBusy() const;
    bool isDumpOpen() const { return m_dump.isOpen(); }
    QString dumpFileName() const { return m_dump.fileName(); }

    void stopContinuousMode();

    // Runs the Bluetooth connect dialog for the current state's service over parent; true
    // once the phone is connected and announced.
    bool connectBluetooth(QWidget* parent, Kit::BluetoothLinkOpener opener = Kit::openBlueZLink);
    // Takes over a made connection (null ends the current one): starts the worker and the
    // remote control on it and announces the worker.
    void setBluetoothConnection(std::shared_ptr<Kit::BluetoothLink> link);
    Kit::BluetoothReadWriteThread* bluetoothThread() const;
    PhoneConnection* phoneConnection() const { return m_phone.get(); }

signals:
    void penConnectionLost();
    void samplingToleranceExceeded(bool exceeded);
    // The remote-button descriptions of the current state changed.
    void remoteButtonsChanged(const FieldMeasuring::RemoteButtonDescriptions& descriptions);
    // The phone link came (a worker) or went (null).
    void bluetoothConnectionChanged(Kit::BluetoothReadWriteThread* thread);

public slots:
    void remoteCtrl(int button, bool longPress);
    void streamPtAdded(double x, double y, double z);
    void onMotionDetected(uchar kind, int value);
    void onSamplingMeasurmentTimer();
    void onUpdateRemoteButtons();
    void remoteCtrlSim(int key);

private:
    void prepareArm(QWidget* parent);
    void connectDevices();
    // An error beep and the box that says this run takes no points (no index marks found).
    void refuseNotIndexed();
    void openDump();
    void connectChain(MeasurementState* outer, bool on);
    void singlePoint();
    void startContinuousMode();
    void endBurst();
    void errorBeep();
    // The state operation of a simulated key (F3, F4, F7, F8).
    void simulatedAction(int button, bool (MeasurementState::*operation)());

    Tqn::Ipc::ServiceProxies* m_services;
    std::unique_ptr<MotionDetectionDialog> m_motionDialog;
    TqnSD::MsrDataModel* m_model;
    std::unique_ptr<MeasurementState> m_state;
    QTimer m_samplingTimer;
    bool m_ready = false;
    bool m_tellingNotIndexed = false;
    bool m_continuous = false;
    int m_samplingMode = kSamplingOff;
    int m_lastButton = 0;
    std::vector<Ulv::Vec3> m_samples;
    QFile m_dump;
    std::unique_ptr<PhoneConnection> m_phone;
};

// The one-line record of a burst in the sampling dump: the time of day in ms, every sample's
// x;y;z, then the mean's x;y;z, each field followed by ";" but the last.
QByteArray samplingDumpLine(int msecsSinceMidnight, const std::vector<Ulv::Vec3>& samples, const Ulv::Vec3& mean);

} // namespace FieldMeasuring
