#pragma once

// A file replaced as a whole. The content goes to a temporary beside the
// target, which is made durable and then renamed over the target, and the
// folder entry is made durable after the rename: a process killed at any
// moment, or a machine that loses power, leaves either the old file or the new
// one, never a torn or empty one.
//
// Temporaries are named ".<target name>.<random>.saving" (hidden, and with no
// extension any reader looks for) and held under an exclusive flock while
// written. A temporary whose lock can be taken belongs to a save that died; the
// next save of the same target removes it, so killed saves never pile up.

#include <QtCore/QString>

#include <cstddef>

namespace Tqn {

// Whether a save waits for the disk (fsync of the file before the rename and of
// the folder after it). Plain is for measuring what durability costs.
enum class SaveDurability { Durable, Plain };

class AtomicFile {
public:
    explicit AtomicFile(const QString& path, SaveDurability durability = SaveDurability::Durable);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    // Not committed means not finished: the temporary goes, the target stays.
    ~AtomicFile();

    // Removes the target's stale temporaries and creates this save's own.
    [[nodiscard]] bool open();
    bool isOpen() const { return m_fd >= 0; }
    // All bytes or false; after a failure, commit fails and the target stays.
    [[nodiscard]] bool write(const char* data, size_t size);
    // Makes the content durable and renames it over the target.
    [[nodiscard]] bool commit();
    // Drops the temporary; the target stays as it was.
    void discard();

    const QString& path() const { return m_path; }
    const QString& temporaryPath() const { return m_temporary; }
    // Why the last step failed, naming the file.
    const QString& errorString() const { return m_error; }

private:
    bool failWith(const char* step, int error);

    QString m_path;
    QString m_temporary;
    QString m_error;
    SaveDurability m_durability;
    int m_fd = -1;
    bool m_failed = false;
};

// Whether fileName (no folder) is the name of a save temporary of target (a
// file name as well).
bool isSaveTemporaryOf(const QString& fileName, const QString& target);
// Whether fileName (no folder) is the name of any save temporary.
bool isSaveTemporary(const QString& fileName);

// Removes the temporaries of saves of path that died; the number removed. A
// temporary still being written by a live save is left alone.
int removeStaleSaveTemporaries(const QString& path);

} // namespace Tqn
