#pragma once
// The edit lock of a library folder: ".lock", opened read-write and created when missing (never
// truncated), held with an exclusive non-blocking flock for the whole edit. Our own programs
// honour flock; to catch a writer that does not, the holder writes a random token into the file
// through the same descriptor and reads it back before it replaces anything: a foreign token
// means someone else wrote there and the save is refused. Who holds the lock goes to
// ".lock.info", for the log of whoever is refused.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace LibraryModule {

enum class LockResult {
    Locked, // held by this object
    Busy, // someone else holds it
    CannotOpen, // the file cannot be opened or created
    LocalOnly, // the mount keeps flock locks on this machine: others would not see it
};

class EditLock {
public:
    static const QString kLockName; // ".lock"
    static const QString kInfoName; // ".lock.info"

    EditLock() = default;
    ~EditLock();
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;

    // Takes the lock of the folder (closing any held before). Busy also when the mount options
    // of the folder in /proc/self/mountinfo are not read; LocalOnly when they say nolock,
    // local_lock (other than none) or nobrl.
    [[nodiscard]] LockResult acquire(const QString& folder);
    void release();
    bool isHeld() const { return m_fd >= 0; }
    // True while the token that acquire wrote is still what the file holds.
    bool tokenIntact() const;
    const QString& folder() const { return m_folder; }

    // The holder details another process left in ".lock.info" (empty when none).
    static QString holderInfo(const QString& folder);

private:
    int m_fd = -1;
    QString m_folder;
    QByteArray m_token;
};

} // namespace LibraryModule
