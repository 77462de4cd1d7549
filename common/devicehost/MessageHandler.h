#pragma once
// The device host's answers to its client: every request of the encoder, power, settings,
// version and user services is answered with the same id at priority 1, and the events of the
// arm go out as they arrive.
//
// Handlers run on the channel's reader thread. Work on device objects is handed to the GUI
// thread as a queued call and awaited on a future with a deadline below the client's 10 s, so a
// busy GUI thread costs one answer "false", never a hung client; stopping releases every wait,
// so a GUI thread that joins the reader cannot deadlock with a handler waiting for it.

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "devicehost/BatteryLevels.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/forward.h"

class QObject;

namespace Tqn::Enc {
class EncoderLink;
struct Frame;
} // namespace Tqn::Enc

namespace Tqn::Ipc {
class PayloadReader;
} // namespace Tqn::Ipc

namespace Tqn::Host {

class BluetoothList;
class DeviceNotifier;
class RemoteReceiver;
class ShareMounter;
class SoundExtensionBoard;
class TracelonSupervisor;
struct MountEvent;
struct NetItfEvent;

// Where the host keeps its settings and files. Empty strings take the defaults: QSettings of
// the application, the device data folder.
struct HostPaths {
    QString calibrationFile; // the device's calibration
    QString factoryCalibrationFile;
    QString logFile; // the device log that clients open (request 1119)
};
HostPaths defaultHostPaths();

inline constexpr const char* kSettingsGroup = "DeviceHost";
inline constexpr const char* kCalibrationFileName = "Tracelon.tqn8Cal";
inline constexpr const char* kFactoryCalibrationFileName = "TracelonFactory.tqn8Cal";
inline constexpr const char* kDeviceLogFileName = "Tracelon.log";
// A calibration is a few kilobytes; a peer's larger one is refused before it is read.
inline constexpr int kMaxCalibrationBytes = 1 << 20;

// The payload of event 907 for one battery reading: mode (0 normal, 1 below warn, 2 below
// shutdown, 3 full), charge in percent, the reading.
struct BatteryState {
    uint16_t mode = 0;
    uint16_t percent = 0;
    uint16_t reading = 0;
};
BatteryState batteryState(uint16_t reading, const BatteryLevels& levels);

class MessageHandler {
public:
    // Sends an answer; the default goes through the process-wide endpoint.
    using AnswerFn = std::function<bool(uint16_t id, const QByteArray& payload)>;

    struct Stats {
        uint64_t answered = 0;
        uint64_t badPayloads = 0; // requests answered with their failure value
        uint64_t guiTimeouts = 0; // GUI work that missed its deadline or was released
    };

    // supervisor: the object whose thread (the GUI thread) runs work on device objects; null
    // runs that work on the reader thread.
    MessageHandler(Enc::EncoderLink& link, QObject* supervisor, HostPaths paths = defaultHostPaths());
    ~MessageHandler();
    MessageHandler(const MessageHandler&) = delete;
    MessageHandler& operator=(const MessageHandler&) = delete;

    // Adds every service id of the host to the table: the sound's and the remote control's
    // too when they were set before.
    void registerHandlers(Ipc::HandlerTable& table);
    // The same with the supervisor's: the program list (101-111), the calling program's language
    // and unit (1103, 1110) and the project folder (1104); remote buttons go to its log.
    void registerHandlers(TracelonSupervisor& supervisor, Ipc::HandlerTable& table);
    // The device's sounds (1501-1515); null: beeps are dropped, the settings still answered.
    void setSound(SoundExtensionBoard* sound) { m_sound = sound; }
    // The remote-control receiver (1004, events 1005, 1006 and 1007); null: none.
    void setRemoteReceiver(RemoteReceiver* receiver);
    // The share mounter (301-305; it lives on the GUI thread), the device notifier (501-506,
    // 207) and the Bluetooth list (201-214); set before registerHandlers. Null: the requests
    // answer "nothing there".
    void setShareMounter(ShareMounter* mounter) { m_mounter = mounter; }
    void setDeviceNotifier(DeviceNotifier* notifier) { m_notifier = notifier; }
    void setBluetoothList(BluetoothList* list) { m_bluetooth = list; }
    // The events of the mounter (306) and the notifier (507-512) as they go to the client.
    static void postMountEvent(const MountEvent& e);
    static void postDeviceFlag(Ipc::NotifierMsg id, bool on);
    static void postDeviceEvent(Ipc::NotifierMsg id);
    static void postNetItfEvent(const NetItfEvent& e);

    // Sound settings of the host ("SoundVolume" 0-100, "SoundEnabled").
    static int32_t soundVolume();
    static bool soundEnabled();
    void setAnswerFn(AnswerFn fn) { m_answer = std::move(fn); }
    // Deadline of GUI work (default 8 s, below the client's 10 s).
    void setGuiDeadline(std::chrono::milliseconds deadline) { m_guiDeadline = deadline; }
    // Ends every wait for the GUI thread at once and refuses new ones (answer: false).
    void release();

    // What the host made of the device's calibration file (request 641).
    struct CalibrationReport {
        Ipc::CalibrationFileState state = Ipc::CalibrationFileState::Read;
        QString reason; // why the device's file did not read; empty when it did
    };
    // Loads the device calibration file into the link. A file that is there but does not read is
    // left untouched and reported; the factory calibration measures in its place where that
    // reads, else the built-in defaults stay. A missing file beside a factory calibration is
    // reported the same way (its reason kCalibrationFileMissing). Neither file is no failure: a
    // device not yet calibrated measures with the defaults, as ever.
    CalibrationReport loadStoredCalibration();
    CalibrationReport calibrationReport() const;
    // Derives events 907 and 1201 from battery and temperature frames (read thread).
    void onReading(const Enc::Frame& frame);
    // Sends an event to the client: false, and counted, when it could not go.
    static bool postEvent(uint16_t id, const QByteArray& payload, std::chrono::milliseconds wait);
    // The encoder link's event sink: the stream of points waits a moment for a full queue (the
    // terminal buffers meanwhile), the other events not.
    static bool postEncoderEvent(uint16_t id, const QByteArray& payload);

    bool screenFlipped() const;
    BatteryLevels batteryLevels() const;
    Stats stats() const;
    // Handlers waiting for the GUI thread now.
    std::size_t pendingGuiCalls();

    // The settings the host answers with (group "DeviceHost"; "SettingsDir" top level).
    static QString settingsDir();
    static void setSettingsDir(const QString& dir);

private:
    using Body = std::function<std::optional<QByteArray>(Ipc::PayloadReader& in)>;
    void add(Ipc::HandlerTable& table, uint16_t id, bool onGui, QByteArray failure, Body body);
    std::optional<QByteArray> onGuiThread(const std::function<std::optional<QByteArray>()>& work);
    void registerEncoders(Ipc::HandlerTable& table);
    void registerPowerAndSettings(Ipc::HandlerTable& table);
    void registerSound(Ipc::HandlerTable& table);
    void registerRemote(Ipc::HandlerTable& table);
    void registerDevices(Ipc::HandlerTable& table);
    void registerSupervisor(TracelonSupervisor& supervisor, Ipc::HandlerTable& table);
    // A post: no answer; the body gets the payload when it could be read.
    void addPost(Ipc::HandlerTable& table, uint16_t id, std::function<void(Ipc::PayloadReader& in)> body);
    bool writeCalibration(const QString& path, bool keepBackup);

    struct PendingCall {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        bool released = false;
        std::optional<QByteArray> result;
    };

    Enc::EncoderLink& m_link;
    QPointer<QObject> m_supervisor;
    HostPaths m_paths;
    AnswerFn m_answer;
    std::chrono::milliseconds m_guiDeadline { 8000 };

    std::mutex m_pendingMutex;
    std::set<std::shared_ptr<PendingCall>> m_pending;
    bool m_released = false;

    SoundExtensionBoard* m_sound = nullptr;
    RemoteReceiver* m_remote = nullptr;
    ShareMounter* m_mounter = nullptr;
    DeviceNotifier* m_notifier = nullptr;
    BluetoothList* m_bluetooth = nullptr;
    std::atomic<TracelonSupervisor*> m_remoteLog { nullptr };
    std::atomic<bool> m_loggedIn { false };
    std::atomic<int32_t> m_motionHit { 0 };
    std::atomic<int32_t> m_motionPlane { 0 };
    std::atomic<uint64_t> m_answered { 0 };
    std::atomic<uint64_t> m_badPayloads { 0 };
    std::atomic<uint64_t> m_guiTimeouts { 0 };

    // Read by the reader thread's handlers, set at the start and by a stored calibration.
    mutable std::mutex m_reportMutex;
    CalibrationReport m_calibrationReport;
};

} // namespace Tqn::Host
