#pragma once
// The share modes of a slab folder. Workstations reach the folder over a network share, where
// flock does not travel but byte-range locks do; so an edit lock is a non-blocking lock of the
// open file description on one byte far beyond any content (readers lock nothing and are never
// refused), and the counter files are locked the same way for their short read-modify-write.
// A lock belongs to the open description, not to the process: two handles of one process
// exclude each other as two workstations do.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include "base/Result.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <sys/types.h>

namespace SlabInventoryModule {

// Far past the end of any slab file, so that locking it never stops a reader's read.
inline constexpr off_t kEditLockByte = off_t(1) << 40;

enum class LockOutcome {
    Locked,
    Busy, // another handle holds a conflicting lock
    Failed, // the file system refused locks or the file is gone
};

// A descriptor owned by value, with the lock it took.
class LockedFile {
public:
    LockedFile() = default;
    explicit LockedFile(int fd, QString path)
        : m_fd(fd)
        , m_path(std::move(path))
    {
    }
    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&& other) noexcept;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile();

    bool isValid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const QString& path() const { return m_path; }
    // Closing drops the lock.
    void close();
    // Hands the descriptor on without closing it.
    [[nodiscard]] int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd = -1;
    QString m_path;
};

// One non-blocking attempt at the edit-lock byte: a write lock when exclusive, else a read lock.
[[nodiscard]] LockOutcome tryLockByte(int fd, bool exclusive);
// Up to five attempts 1 ms apart: for the counters, whose locks are held for microseconds.
[[nodiscard]] LockOutcome lockByteWithRetries(int fd, bool exclusive);

// Whether the descriptor is still the file of that path: the same device and inode, and not
// unlinked. A save renames a new file over the old one, so a lock taken on a descriptor
// opened just before the rename locks a file nobody opens any more.
bool stillNamesFile(int fd, const QString& path);

enum class OpenOutcome {
    Opened,
    Busy, // someone else is editing it
    Missing,
    Failed,
    ReadOnly, // the file may be read but not written (its rights, or a read-only mount)
};

// Opens an existing file for reading and writing under the exclusive edit lock, reopening when
// a save replaced the file between the open and the lock.
[[nodiscard]] OpenOutcome openForEdit(const QString& path, LockedFile& out);

// The whole content of an open file, refused above maxBytes: files arrive from a share.
Tqn::Result<QByteArray> readAllFrom(const LockedFile& file, qint64 maxBytes);

// Replaces the file whole (a synced temporary renamed over it) and moves the edit lock onto the
// new file: the temporary is locked before the rename, so no other workstation can take the
// lock between the rename and us. The held file stays as it was on failure.
// step, when given, is told "save-written" before the rename and "save-renamed" after it.
[[nodiscard]] Tqn::Result<void> replaceUnderLock(
    LockedFile& file, const QByteArray& bytes, const std::function<void(std::string_view)>& step = {});

// Puts a new file of these bytes at path unless one exists there, whole or not at all, and
// answers it under its edit lock; AlreadyExists tells a lost race from other failures.
enum class CreateOutcome { Created, AlreadyExists, Failed };
[[nodiscard]] CreateOutcome createUnderLock(const QString& path, const QByteArray& bytes, int mode, LockedFile& out);

} // namespace SlabInventoryModule
