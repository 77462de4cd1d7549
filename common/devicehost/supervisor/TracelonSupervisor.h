#pragma once
// The supervisor of the device's client programs: it keeps the program list, runs each program
// once to let it register its version, languages and units, starts the chosen program and
// watches it until it ends. One client at a time talks to the host, and only a program the
// supervisor has just launched is greeted.
//
// The program list is changed from the channel's reader thread (registration, language and unit
// choices) and from the GUI thread (scan, start, stop); one mutex guards it. Launching blocks the
// GUI thread until the program greets (at most the greeting wait), as the host's handlers of
// the client's first requests never need the GUI thread.

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string_view>

#include "devicehost/config/AppConfig.h"

class QProcess;

namespace Tqn::Host {

class ShareProfiles;
class SoundExtensionBoard;

// A program the supervisor looks for: its entry in the list and its file in the program folder.
struct ClientProgramName {
    std::u16string_view entry;
    const char* file;
};
std::span<const ClientProgramName> clientProgramNames();

inline constexpr const char* kConfigArgument = "-tqncfg";
// Registration texts are a peer's: bounded and free of control characters.
inline constexpr int kMaxRegistrationText = 64;
inline constexpr int kMaxRegisteredLanguages = 32;
inline constexpr uint8_t kUnitCount = 8; // length units 0 to 7
inline constexpr const char* kRemoteControlLogKey = "RemoteControlLog";

// A registration text from a peer: at most kMaxRegistrationText units, no control or format
// characters (they would end up in the list file and on the manager's screen).
bool isAcceptableRegistrationText(const QString& text, bool mayBeEmpty);

struct SupervisorOptions {
    QString programFolder; // empty: the host program's own folder
    QString listFile; // empty: the program list in the device data folder
    std::chrono::milliseconds configWait { 10000 }; // a configuration run is killed after this
    std::chrono::milliseconds greetingWait { 10000 };
    std::chrono::milliseconds stopWait { 3000 }; // a stopped client is killed after this
    QString profilesFile; // empty: the share profiles in the device data folder
    QString secretKeyFile; // empty: the key of protected passwords in the device data folder
};

// Writes the program list to path through the one atomic save (a temporary beside the file,
// synced, renamed over it, the folder synced; temporaries of killed saves swept). The old
// file stays on failure; false with a message naming the file.
bool storeProgramList(const TqnSD::AppConfigList& list, const QString& path, QString* error = nullptr);

// Why a program list file was not taken as it was.
enum class ListLoad { Loaded, Missing, Damaged };

class TracelonSupervisor : public QObject {
    Q_OBJECT
public:
    explicit TracelonSupervisor(SupervisorOptions options = {});
    ~TracelonSupervisor() override;
    TracelonSupervisor(const TracelonSupervisor&) = delete;
    TracelonSupervisor& operator=(const TracelonSupervisor&) = delete;

    const SupervisorOptions& options() const { return m_options; }
    QString listFilePath() const;
    // How the program list was read at construction; a damaged file is kept as ".bad".
    ListLoad listLoad() const { return m_listLoad; }

    // Drops the entries whose program is not in the program folder, then runs every present
    // program once with "-tqncfg" and keeps what it registered, in the list file.
    void scanForClientPrograms();
    // A program the host starts itself (a development run's client) that carries the file name
    // of a device program gets that program's entry as an installed one does: it is run once
    // with "-tqncfg" from its own path (unless this supervisor already did so for that file) and
    // what it registered is kept in the list file. Answers the entry's index, -1 for a program
    // of another name or one that never registered.
    int32_t registerHostedClient(const QString& path);
    // The entry of the client the host started itself while it runs, so that it reads and
    // changes its own entry as a launched program does; -1 once it ended.
    void setHostedClientEntry(int32_t index);
    // 0 when the program of that entry was started, 1 when it cannot be located (or another
    // client still runs).
    int startClient(int32_t index);
    // Ends the running client (terminate, then kill) and makes the default entry current.
    void stopClient();
    // Ends the session and every client.
    void stopSupervisor();
    bool isClientRunning() const;
    // The running client's process id, 0 when none runs.
    qint64 clientProcessId() const;

    bool setAppLanguage(int32_t entry, int32_t language);
    // Sets the entry's unit when it offers that unit, or any unit 0 to 7 when it offers none.
    bool setAppUnit(int32_t entry, uint8_t unit);

    QString projectDir() const;
    void setProjectDir(const QString& path);
    void setSettingsDir(const QString& path);
    // Answers request 1301.
    bool sendVersion() const;

    // The remote-control log: "log.csv" in "SettingsDir", written while the host setting
    // "RemoteControlLog" is on.
    QString logFilePath() const;
    void onRemoteControlButtonAction(int32_t button, bool longPress);

    // --- Requests of the clients (reader thread) -------------------------------------------------
    bool registerVersion(const QString& version, const QString& release); // 103
    bool registerLanguage(const QString& language, const QString& program); // 102
    bool registerUnit(uint8_t unit); // 104
    bool finishRegistration(uint8_t flags); // 101
    int32_t currentEntry() const; // 108
    int32_t managerEntry() const; // 109: the current entry, else the default one
    QByteArray listBytes() const; // 111
    QString currentLanguage() const; // 1103
    int32_t currentUnit() const; // 1110

    // A copy of the list, for callers outside the lock.
    std::unique_ptr<TqnSD::AppConfigList> list() const;
    // The share profiles (801, 802).
    ShareProfiles& profiles() { return *m_profiles; }
    // Continuous sounds are switched off when a client ends.
    void setSound(SoundExtensionBoard* sound) { m_sound = sound; }

signals:
    void clientClosed(int index);

private:
    struct Registration;
    QString programPath(const char* file) const;
    bool launchAndGreet(QProcess& process, std::chrono::milliseconds wait);
    void configure(const ClientProgramName& program, const QString& path);
    // After a configuration: a default entry that exists, the manager's row, the list file.
    void finishConfigurationLocked();
    bool saveListLocked() const;
    int32_t currentLocked() const;
    void onClientFinished();
    void endClientSession();

    SupervisorOptions m_options;
    mutable std::mutex m_mutex;
    std::unique_ptr<TqnSD::AppConfigList> m_list;
    std::unique_ptr<ShareProfiles> m_profiles;
    ListLoad m_listLoad = ListLoad::Missing;
    int32_t m_current = -1; // the running client's entry; -1: none
    std::unique_ptr<Registration> m_registration; // while a configuration run lasts
    std::unique_ptr<QProcess> m_client;
    int32_t m_clientIndex = -1;
    // The program files run with "-tqncfg" so far (canonical paths), each once.
    QStringList m_configured;
    SoundExtensionBoard* m_sound = nullptr;
    std::mutex m_logMutex;
};

} // namespace Tqn::Host
