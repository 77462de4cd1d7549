#pragma once
// The checks a share profile passes on the host before anything runs with it, and the share
// profiles the host keeps ("TracelonProfiles.conf" in the device data folder).
//
// A profile comes from any client of the channel (802 replaces the list, 304 mounts one), so
// the manager's own checks are repeated here and tightened where they let a fault through: no
// control character anywhere (a line feed in the login would add a line to the credentials
// file), no comma in login or password (the separator of mount options), no "." or ".." as a
// folder of SubDir and no final folder outside the mount point.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <mutex>

#include "devicehost/network/SecretProtector.h"

namespace TqnSD {
class AppNetProfileCifs;
class AppNetProfileList;
} // namespace TqnSD

namespace Tqn::Host {

enum class ProfileProblem {
    None,
    MissingField, // Name, Host, Login, Passwd or Share empty
    ControlCharacter,
    BadServer,
    BadShare,
    BadLogin, // a comma
    BadPassword, // a comma, or a protected form that does not open
    BadSubDir,
};

// The clear fields of a share profile as the mount step uses them.
struct ShareTarget {
    QString name;
    QString host;
    QString share;
    QString login;
    QString password; // clear: exists only inside the mount step
    QString subDir; // slashes only, no leading one; empty: the share itself
};

// Checks the profile and, when it passes, fills the target: SubDir as the manager stores it
// (backslashes to slashes, leading ones removed, trimmed). The password is taken as it is
// (clear); callers unprotect a protected one first.
[[nodiscard]] ProfileProblem checkShareProfile(const TqnSD::AppNetProfileCifs& profile, ShareTarget* target = nullptr);
// The folder SubDir names below the mount point, or empty when it leaves the mount point.
QString folderBelow(const QString& mountPoint, const QString& subDir);

// Writes the profiles to path as they are (passwords as held) through the one atomic save; the
// old file stays on failure; false with a message naming the file.
bool storeProfileList(const TqnSD::AppNetProfileList& list, const QString& path, QString* error = nullptr);

// The host's share profiles, owned by the supervisor. Passwords are kept, written and answered
// only in protected form; a clear one that arrives is protected before it is kept.
class ShareProfiles {
public:
    // path: the profile file; empty: the device data folder's.
    explicit ShareProfiles(QString path = {}, QString keyFile = {});
    ~ShareProfiles();
    ShareProfiles(const ShareProfiles&) = delete;
    ShareProfiles& operator=(const ShareProfiles&) = delete;

    const QString& path() const { return m_path; }
    // Whether the file read at construction was damaged (then kept as ".bad").
    bool wasDamaged() const { return m_damaged; }

    // Answer of 801: the list in persistence form; empty when it cannot be written.
    QByteArray listBytes() const;
    // 802: replaces the list with the one in bytes, passwords protected, and stores it
    // atomically; false, and the list unchanged, when the bytes hold no list, a password cannot
    // be protected or the file cannot be written.
    bool replace(const QByteArray& bytes);

    SecretProtector& protector() { return m_protector; }

private:
    // A copy with every password protected; null when one cannot be.
    std::unique_ptr<TqnSD::AppNetProfileList> protectPasswords(const TqnSD::AppNetProfileList& list);

    QString m_path;
    mutable std::mutex m_mutex;
    std::unique_ptr<TqnSD::AppNetProfileList> m_list;
    SecretProtector m_protector;
    bool m_damaged = false;
};

} // namespace Tqn::Host
