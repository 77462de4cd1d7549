#pragma once
// Mounting a network share of a profile (requests 301-305, event 306).
//
// The real mount runs mount.cifs and umount through a configured command (a small privileged
// program or a narrow sudo rule: "sudo -n /sbin/mount.cifs") with an argument list, never a
// shell. Login and password travel in a credentials file of mode 0600 in a private folder,
// removed as soon as mount.cifs ended: a password never appears in an argument list (which
// every user sees in ps), a log, an answer or a block of the channel. The clear password exists
// only here, between unprotecting it and writing that file.
//
// The mount point is the host's, never taken from the profile. Everything runs on the thread
// that owns the mounter (the GUI thread); the state and the last result are read from any thread.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class QProcess;
class QTemporaryDir;
class QTimer;

namespace TqnSD {
class AppNetProfileCifs;
} // namespace TqnSD

namespace Tqn::Host {

class SecretProtector;

enum class MountState : int32_t { Idle = 0, FindingServer = 1, Mounting = 2, Mounted = 3, Unmounting = 4 };

enum class MountResult : int32_t {
    Unmounted = 0,
    AlreadyMounted = 1,
    NoNetwork = 2,
    NotMounted = 3,
    NoSuchProfile = 4, // never given: 304 carries the whole profile
    NoDns = 5,
    ServerNotFound = 6,
    Unreachable = 7,
    Refused = 8,
    Authentication = 9,
    NoSuchShare = 10,
    NoWriteAccess = 11,
    CannotCreateSubDir = 12,
    Timeout = 13,
    SystemError = 14,
};

// Event 306: the profile's name, the state, the result (at state 0) and the system's error. A
// mount program that cannot be started at all (missing on the device, or not executable) is
// result 14 with the system's error number negated (-ENOENT, -EACCES): mount.cifs itself never
// reports a negative number, so the device manager can tell it from a share that failed.
struct MountEvent {
    QString profile;
    MountState state = MountState::Idle;
    MountResult result = MountResult::Unmounted;
    int32_t systemError = 0;
};

// What a failed mount.cifs run means: its exit status and the "mount error(n)" it printed.
struct MountFailure {
    MountResult result = MountResult::SystemError;
    int32_t systemError = 0; // n of "mount error(n)", else the exit status
};
[[nodiscard]] MountFailure classifyMountFailure(int exitStatus, const QString& output);

struct ShareMounterOptions {
    QStringList mountCommand { QStringLiteral("mount.cifs") }; // program, then leading arguments
    QStringList unmountCommand { QStringLiteral("umount") };
    QString mountPoint; // empty: "share" in the device data folder's "mnt"
    QString credentialsFolder; // where the private folder of the credentials is made; empty: temp
    std::chrono::milliseconds timeout { 30000 }; // a mount or unmount is stopped after this (13)

    // From the host settings ("MountCommand", "UnmountCommand" as words separated by blanks,
    // "MountPoint", "MountTimeoutMs").
    static ShareMounterOptions fromSettings();
};

class ShareMounter : public QObject {
    Q_OBJECT
public:
    using EventSink = std::function<void(const MountEvent&)>;
    ShareMounter(ShareMounterOptions options, SecretProtector& protector, EventSink sink);
    ~ShareMounter() override;

    // 304: checks the profile (a protected password is opened first) and starts mounting;
    // false before any process runs when the profile does not pass or another mount is under
    // way or up (last error 1).
    bool startMount(const TqnSD::AppNetProfileCifs& profile);
    // 305: aborts a mount under way, unmounts a mounted share; nothing (no event) when idle.
    void startUnmount();

    // Any thread.
    MountState state() const { return m_state.load(); }
    MountResult lastError() const { return m_lastError.load(); }
    // 303: true and the folder (the mount point and SubDir) while mounted.
    bool isMounted(QString& folder) const;
    const ShareMounterOptions& options() const { return m_options; }

private:
    void setState(MountState state, MountResult result = MountResult::Unmounted, int32_t systemError = 0);
    void onMountFinished(int exitCode, bool crashed);
    void onMountNotStarted();
    void onTimeout();
    // Ends the running process and forgets it and the credentials.
    void stopProcess();
    // umount, waited for; true when it passed.
    bool unmountNow(int32_t* systemError);
    void finishFailed(MountResult result, int32_t systemError);

    ShareMounterOptions m_options;
    SecretProtector& m_protector;
    EventSink m_sink;
    std::atomic<MountState> m_state { MountState::Idle };
    std::atomic<MountResult> m_lastError { MountResult::Unmounted };
    mutable std::mutex m_mutex; // m_folder
    QString m_folder;
    QString m_profileName;
    QString m_subDir;
    std::unique_ptr<QProcess> m_process;
    std::unique_ptr<QTemporaryDir> m_credentials;
    std::unique_ptr<QTimer> m_timer;
    bool m_unmounting = false;
};

} // namespace Tqn::Host
