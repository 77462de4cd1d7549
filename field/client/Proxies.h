#pragma once
// The service proxies of the device programs: one QObject per device service of the host. Slots
// send requests and posts from the GUI thread; signals carry the host's events and are emitted
// on the channel's reader thread, so GUI-thread receivers get them as queued calls.
//
// The stream points (633) are the exception: they come hundreds a second, and waking the GUI
// thread's event loop once per point costs more than everything else about them. The reader
// appends them to a batch, and the proxy's thread is woken with one queued call per batch, in
// which `streamPt` is emitted for each point of the batch in order. Wakes are bounded in time: a
// batch opened within a millisecond of the last delivery is not woken at once but by a timer of
// the proxy's thread, so a steady stream wakes that thread about once a millisecond however fast
// the points come. Any other event of the bundle closes the open batch first
// (ServiceProxies::makeHandlerTable) and wakes it if it is still waiting for the timer, so a
// GUI-thread receiver sees the points and the other events in the order they came.

#include "client/ServiceClient.h"
#include "ipc/MessageIds.h"

#include <QtCore/QBasicTimer>
#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace TqnSD {
class MsrCalib;
class AppNetProfileCifs;
} // namespace TqnSD

namespace Ulv {
class Vec3;
} // namespace Ulv

namespace Tqn::Ipc {

// --- Encoders ------------------------------------------------------------------------------------
struct CurrentPoint {
    double x = 0;
    double y = 0;
    double z = 0;
    bool valid = false;
};

// The measuring head's readings (616), in answer order.
struct EncoderReading {
    bool valid = false;
    double elevationFromIndex = 0;
    double azimuth = 0;
    double radial = 0;
    double elevation = 0;
    double rawElevation = 0;
    double rawAzimuth = 0;
};

// The tip point and the head's four converter values (617), in answer order.
struct ConverterValues {
    bool valid = false;
    double x = 0;
    double y = 0;
    double z = 0;
    int16_t adc[4] = {};
};

// Six gravity-sensor values X1, Y1, Z1, X2, Y2, Z2 of which the first `count` are meaningful
// (618, 619, 620); 620 gives -1 while the index marks are missing and 0 when the host gave up.
struct GravityValues {
    int32_t count = 0;
    double values[6] = {};
};

// The two status bytes of the head's serial protocol (623); not valid until it reported them.
struct HeadStatus {
    bool valid = false;
    uint8_t first = 0;
    uint8_t second = 0;
};

// What the host made of the device's calibration file at its start (641): a file that does not
// read measures with the factory calibration or, without one, with defaults whose points are
// wrong; the reason is the reader's.
struct CalibrationFileReport {
    CalibrationFileState state = CalibrationFileState::Read;
    QString reason;
};

class Encoders : public QObject {
    Q_OBJECT
public:
    Encoders();
    ~Encoders() override;

    // The calibration, fetched (624) unless cached and useCache is set. A shared pointer: what a
    // caller holds stays valid when the cache is replaced. A refused or unreadable answer gives
    // a calibration with default values; a failed request leaves the cache as it was.
    std::shared_ptr<TqnSD::MsrCalib> loadCalibration(bool useCache);
    // Stores the calibration on the host (625); on success the cache holds a copy of it.
    bool storeCalibration(const TqnSD::MsrCalib& calib);
    QString calibrationName();
    // Drops the cached calibration, then 604.
    bool clearDeviceFlags();
    // Drops the cached calibration only (before the laser choice, 605, which replaces 604).
    void dropCachedCalibration() { m_calibration.reset(); }
    // 601, a log line "Encoders changed" when the state differs from `on`, then 602 with `on`.
    bool setConnected(bool on);
    bool resetEncoderState();
    // 601, and setConnected(true) when the encoders are not connected: a measuring start opens
    // the host's link to the arm, which the end of every run closes. True when it is open.
    bool connectIfClosed();
    bool setPointerSelection(int32_t pen);
    // The index of the pen in use in the calibration's pen list (621).
    int32_t selectedPointer();
    CurrentPoint getCurrentPoint();
    int32_t getRawReading(double& v0, double& v1, double& v2, double& v3, double& v4, double& v5);
    uint8_t headConnectionState();
    void getMotionSensitivity(int32_t& hit, int32_t& plane);

    // The manager's requests. Their answers have a fixed layout: one shorter or longer than it is
    // refused with "Cannot deserialize result message parameter.", and nothing is changed.
    // The current point (615) into x, y and z of `point` when valid; its other fields stay.
    bool getPoint(Ulv::Vec3& point);
    EncoderReading getReading();
    // The valid flag is also the result.
    bool getConverterValues(ConverterValues& values);
    GravityValues readGravity();
    GravityValues readGravityRaw();
    GravityValues readGravityRawWhenReady();
    HeadStatus getHeadStatus();
    // Hands the head a calibration and selects one of its pens (626); on true the cache holds a
    // copy of it. False without a request when the calibration cannot be written or is too large
    // for a block.
    bool setCalibrationAndPointer(const TqnSD::MsrCalib& calib, int32_t pen);
    // The request of setCalibrationAndPointer for bytes already persisted; the cache is not
    // touched.
    bool sendCalibrationBytes(const QByteArray& bytes, int32_t pen);
    // The host's factory calibration (629), owned by the caller; null when there is none or its
    // bytes do not read as one.
    std::unique_ptr<TqnSD::MsrCalib> loadFactoryCalibration();

    // 641; an answer of a state this client does not know counts as the defaults in use.
    CalibrationFileReport calibrationFileReport();

    // The cached calibration, null when none (for tests and diagnostics).
    std::shared_ptr<TqnSD::MsrCalib> cachedCalibration() const { return m_calibration; }

    // Reader thread: appends a stream point to the open batch. A new batch wakes this proxy's
    // thread with one queued call, which emits `streamPt` for each of its points, unless the
    // wake timer is running: then the timer wakes it.
    void queueStreamPoint(double x, double y, double z);
    // Reader thread: the points after this go to a new batch; the closed one is woken before
    // whatever the caller queues next.
    void closeStreamBatch();

    // How long after a delivery a new batch waits for its wake, at most.
    static constexpr int kStreamWakeIntervalMs = 1;

signals:
    void connectionState(uchar encoderConnectionState);
    void indexChanged(bool aziIndexed, bool eleIndexed);
    void encLimitAlarm(bool on);
    // Emitted on this proxy's thread, in batches (see the top of this file).
    void streamPt(double x, double y, double z);
    void msgBattery(unsigned short volts);
    void tempUpdate(double temp);
    void accelChanged(uchar accelState);
    void motionDetected(uchar type, int accelIndex);
    // The host's line to the arm broke (642): no point, button or index mark comes any more
    // until the link is opened again.
    void linkLost();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct StreamPoint {
        double x;
        double y;
        double z;
    };
    // Posts the queued call that delivers the oldest batch. Called with m_streamMutex held: a
    // wake posted by the timer must not be overtaken by the queued call of an event that
    // closes the batch on the reader thread meanwhile.
    void postStreamWake();
    // This proxy's thread: takes the oldest batch and emits its points.
    void deliverStreamBatch();

    GravityValues readGravityValues(EncoderMsg id);

    std::shared_ptr<TqnSD::MsrCalib> m_calibration;
    std::mutex m_streamMutex;
    // Batches in the order they were opened; the last is open while m_streamBatchOpen is set.
    // Every batch gets one wake, in the order of the batches; each wake takes the oldest.
    std::deque<std::vector<StreamPoint>> m_streamBatches;
    bool m_streamBatchOpen = false;
    // The open batch's wake is posted.
    bool m_openBatchWoken = false;
    // Runs on this proxy's thread after a delivery; while it does, new batches wait for it.
    QBasicTimer m_streamWakeTimer;
    bool m_streamWakeTimerRunning = false;
};

// --- Host hand-over ------------------------------------------------------------------------------
class Host : public QObject {
    Q_OBJECT
public:
    Host() = default;

public slots:
    void setTracelonReady();
    void windowMoved(QPoint position);
    void openInHost(QString fileName);
    // Throws the request errors; the answer is not used.
    void setMeasurement(QByteArray contents);
    void saveMeasurement(QString fileName, bool canOverwrite);

signals:
    void loadMeasurement(QString projectName, QString fileName, QByteArray contents, QByteArray projectInfo);
    void loadSettings(int unit, int currency, bool isEuDateFormat, int dimensionColor, int dimensionFontSize,
        int dimensionLengthDecimals, int dimensionAngleDecimals, bool canSaveMeasurement, QByteArray openInHostIcon,
        QByteArray infoConfig, QString ctLibraryFile, QByteArray ctLibraryFilter);
    void activateWindow();
    void saveMeasurementResponse(bool fileExists, QString errorMessage);
};

// --- Sound, power, temperature, user, version ----------------------------------------------------
class Sound : public QObject {
    Q_OBJECT
public:
    Sound() = default;
    bool isLocked() const { return m_locked.load(); }

public slots:
    void warnBeep();
    void errorBeep(bool isHighFreq = false);
    void confirmBeep(bool isHighFreq = false);
    void alarmBeepOn();
    void alarmBeepOff();
    void batteryWarnBeepOn(bool force = false);
    void batteryWarnBeepOff(bool force = false);
    void streamModeBeepOn();
    void streamModeBeepOff();
    void overspeedBeep();
    void testVolume(int volume);
    bool setVolume(int volume);
    int getVolume();
    bool isEnabled();
    bool setEnabled(bool enable);
    void lock();
    void unlock();

private:
    void beep(SoundMsg id);
    void beepWithFlag(SoundMsg id, bool flag);
    std::atomic<bool> m_locked { false };
};

class Power : public QObject {
    Q_OBJECT
public:
    Power() = default;

public slots:
    ushort getBatFull();
    ushort getBatShutdown();
    ushort getBatWarn();
    bool setBatFull(ushort bv);
    bool setBatShutdown(ushort bv);
    bool setBatWarn(ushort bv);

signals:
    void batChanged(ushort mode, ushort batPercent, ushort volts);
};

class Temperature : public QObject {
    Q_OBJECT
public:
    Temperature() = default;

signals:
    void tempUpdate(double temp);
};

class User : public QObject {
    Q_OBJECT
public:
    User() = default;

public slots:
    bool login();
    bool logout();
    bool isLoggedIn();
};

class Version : public QObject {
    Q_OBJECT
public:
    Version() = default;

public slots:
    // The strings are assigned only when the whole answer decoded.
    bool programVersion(QString& verStr, QString& relStr);
};

// --- Device notifier, network share, Bluetooth, settings, remote control ------------------------
class DevNotifier : public QObject {
    Q_OBJECT
public:
    DevNotifier() = default;

public slots:
    QString getFlashDiskDir();
    bool isMouseConnected();
    bool isUsbBluetoothMounted();
    bool isUsbDiskMounted(QString& dir);
    bool isUsbZigBeeSpSysRemoteMounted();
    int netItfsConnected();

signals:
    void mouseEvent(bool mousePresent);
    void netItfEvent(int itfIdx, uchar netType, uchar newState, uchar err, int itfsUp);
    void usbBlueToothEvent(bool mounted);
    void usbDiskEvent(bool mounted);
    void usbMountFailed();
    void usbMounting();
    void usbZigBeeSpSysRemoteEvent(bool mounted);
};

// The host defines the values beyond these.
using NetMntState = int32_t;
using NetMntError = int32_t;
inline constexpr NetMntError kMountAlreadyMounted = 1;
inline constexpr NetMntError kMountNoNetwork = 2;

class CifsMount : public QObject {
    Q_OBJECT
public:
    CifsMount() = default;

    // The profile in persistence form as request 304; false without sending when it cannot be
    // written.
    bool startMountProfile(const TqnSD::AppNetProfileCifs& profile);

public slots:
    NetMntError getError();
    NetMntState getMountState();
    bool isMounted(QString& mntDir);
    bool startMount(QByteArray ba);
    void startUnmount();

signals:
    void mntEvent(QString prfName, uchar st, uchar err, int lxErr);
};

using BtDeviceType = int32_t;

class BlueTooth : public QObject {
    Q_OBJECT
public:
    BlueTooth() = default;

public slots:
    int deviceCount();
    int findDeviceByPen(QString penName);
    bool getDevice(int idx, QString& btName, BtDeviceType& btType, qulonglong& address, QString& penName);
    bool isUsbBtMounted();
    void updateDevices(QStringList devices);
};

class Settings : public QObject {
    Q_OBJECT
public:
    Settings() = default;

public slots:
    bool getEuDateFormat();
    bool getFlashScreen();
    QString getLanguage();
    QString getProjectDir();
    bool getScreenFlipped();
    QString getSettingsDir();
    QString getLogFilePath();
    int getTemperatureUnit();
    int getUnit();
    bool getVncSupport();
    bool setEuDateFormat(bool set);
    bool setFlashScreen(bool newFlash);
    bool setScreenFlipped(bool flipped);
    bool setTemperatureUnit(int newUnit);
    bool setVncSupport(bool active);
};

class RemoteControl : public QObject {
    Q_OBJECT
public:
    RemoteControl() = default;

public slots:
    bool pairZigBeeSpSys();
    bool setProgBut(bool on);

signals:
    void butAction(int but, bool pressedLong);
    void progLedChanged(bool ledOn);
    void zigBeeSpSysPaired(QString remote);
};

// --- Event registration --------------------------------------------------------------------------
// Each inserts one handler per event id of its proxy; the handler decodes and emits on the
// reader thread.
void registerCifsMountHandlers(CifsMount* proxy, HandlerTable& table);
void registerDevNotifierHandlers(DevNotifier* proxy, HandlerTable& table);
void registerEncodersHandlers(Encoders* proxy, HandlerTable& table);
void registerHostHandlers(Host* proxy, HandlerTable& table);
void registerPowerHandlers(Power* proxy, HandlerTable& table);
void registerRemoteControlHandlers(RemoteControl* proxy, HandlerTable& table);
void registerTemperatureHandlers(Temperature* proxy, HandlerTable& table);

} // namespace Tqn::Ipc
