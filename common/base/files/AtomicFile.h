#pragma once

// A file replaced as a whole. The content goes to a temporary beside the
// target, which is made durable and then renamed over the target, and the
// folder entry is made durable after the rename: a process killed at any
// moment, or a machine that loses power, leaves either the old file or the new
// one, never a torn or empty one.
//
// Temporaries are named ".<target name>.<random>.saving" (hidden, and with no
// extension any reader looks for) and held under an exclusive flock while
// written. Once every byte is in, and before the flush, the temporary is renamed
// ".<target name>.<random>.<size>.saved": a save stopped in its flush (power, a
// kill) leaves a whole file that says so. A temporary whose lock can be taken
// belongs to a save that died; the next save of the same target removes it, so
// killed saves never pile up. One whose target is missing holds the only copy of
// what was saved: a start looks for those (stoppedSavesIn) before anything else
// saves there.

#include <QtCore/QString>

#include "base/Result.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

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
    // Every byte is in: the temporary's name says so, and how many.
    void markWhole();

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

// A temporary of a save that died before its rename, whose target is missing.
struct StoppedSave {
    QString temporary; // absolute path
    QString target; // the file it was to become, absolute
    // Every byte had been written: the save was in its flush (the size it names is the file's).
    bool whole = false;
    int64_t size = 0;
};

// The stopped saves directly in folder, by target name. A temporary a live save holds, one whose
// target exists (the old file stands) and anything that is no regular file are left out; so is
// one changed within untouchedFor, for a folder that other machines save into, whose locks a
// network file system may not carry.
std::vector<StoppedSave> stoppedSavesIn(const QString& folder, std::chrono::seconds untouchedFor = {});
// Renames the temporary to its target, never over a file that is there now, and makes the folder
// entry durable. Fails, changing nothing, when a save holds it again or the target appeared.
Result<void> restoreStoppedSave(const StoppedSave& save);
// Moves the temporary, visible, into folder (made when missing; empty: its own folder) as
// "<target name>.incomplete" (" (2)", " (3)" ... before ".incomplete" when taken); the new path.
Result<QString> keepStoppedSaveAside(const StoppedSave& save, const QString& folder = QString());

// For tests that stop a save in its flush as a power cut or a kill would: called with the whole
// temporary's path before it is synced; Stop leaves it on disk, unlocked, as a dead save leaves
// it, and the commit fails. One hook for the process; empty removes it.
enum class FlushStep { GoOn, Stop };
using SaveFlushHook = std::function<FlushStep(const QString& temporary)>;
void setSaveFlushHook(SaveFlushHook hook);

} // namespace Tqn
