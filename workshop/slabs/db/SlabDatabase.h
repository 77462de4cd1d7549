#pragma once
// The slab list of the workshop: a slab folder (local, or shared by several workstations with
// no server) and the local cache every view reads. The folder is coordinated by its files
// alone: an edit lock is an open slab file, new files are claimed by exclusive renames, and the
// folder's identity file, kept open, tells a reachable folder from a vanished share. The cache
// follows the folder by a full comparison when it is opened and then by the folder watcher, a
// 100 ms timer and the list of slab files that did not read yet.

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "base/Result.h"
#include "base/RunState.h"
#include "workshop/slabs/db/LockedFile.h"
#include "workshop/slabs/db/SequentialIdDir.h"
#include "workshop/slabs/db/SlabCache.h"
#include "workshop/slabs/db/SlabFields.h"
#include "workshop/slabs/db/SlabFieldsFile.h"
#include "workshop/slabs/db/SlabFile.h"

namespace ExplorerModule {
class MonitorDirectoryChanges;
}
namespace Tqn {
class DatabaseInfoTable;
class SqlConnection;
}

namespace SlabInventoryModule {

enum class SynchronizationState {
    NotConnected = 0,
    FieldsChanged = 1,
    Connected = 2,
    Synchronized = 3,
    SynchronizedWithErrors = 4,
};

// A slab file that failed to read this often is reported as damaged.
inline constexpr int kCorruptedReadCount = 50;

// What a long job on a worker thread shares with whoever shows it: the outcome (Failed when it
// stopped because the folder was lost, Cancelled when the user stopped it) and the progress,
// reported from the worker.
struct SlabJob {
    std::atomic<Tqn::RunState>& abort;
    std::function<void(int32_t current, int32_t maximum)> progress;
};
// Runs work on a worker thread and returns when it has finished, keeping the calling (GUI)
// thread's events flowing meanwhile, because the worker waits for functions it posts there.
// The module shows a wait dialog with the message; without one the job runs unseen.
using SlabJobRunner = std::function<void(const QString& message, const std::function<void(SlabJob&)>& work)>;
// The runner without a dialog: the worker's job with the calling thread's events running.
void runJobUnseen(const QString& message, const std::function<void(SlabJob&)>& work);
// The list thumbnail of a slab (PNG bytes, 300 by 200).
using SlabThumbnailRenderer = std::function<QByteArray(const Tqn::Slab& slab)>;

// The slab file's change marker, in the units of a Windows file time (100 ns since 1601): the
// last-write time whose lowest 16 bits also carry the file's inode and size, so that a replaced
// file or one of another length differs even within one tick of a coarse clock.
int64_t changeMarker(int fd);

class SlabDatabase : public QObject {
    Q_OBJECT
public:
    class Error : public std::exception {
    public:
        explicit Error(QString message)
            : m_message(std::move(message))
            , m_bytes(m_message.toUtf8())
        {
        }
        const QString& message() const { return m_message; }
        const char* what() const noexcept override { return m_bytes.constData(); }

    private:
        QString m_message;
        QByteArray m_bytes;
    };

    struct SlabFileResult {
        enum State { Unreadable = 0, Unchanged = 1, Missing = 2, Changed = 3, Added = 4 };
        Tqn::LibraryId id;
        int64_t modificationTime = 0;
        std::optional<SlabFileEntry> entry;
        int state = Unreadable;
    };

    // What an operation started with; on close it emits the end of a property change when it
    // began one, then the new state when the state differs.
    class OperationGuard {
    public:
        explicit OperationGuard(SlabDatabase& database);
        ~OperationGuard();
        OperationGuard(const OperationGuard&) = delete;
        OperationGuard& operator=(const OperationGuard&) = delete;
        void begin();

    private:
        SlabDatabase& m_database;
        SynchronizationState m_state;
        bool m_begun = false;
    };

    // Opens the cache (":memory:" for one that lives only as long as the object); throws
    // std::runtime_error "Cannot open database." or "Incompatible version.".
    SlabDatabase(const QString& cachePath, const QDir& folder, QObject* parent = nullptr);
    ~SlabDatabase() override;

    // Checks the folder's identity against the cache, starts watching and compares the field
    // definitions; the new state. Throws std::runtime_error "Incompatible GUID.".
    SynchronizationState checkGuid();
    // The full comparison of the folder with the cache, on a worker job.
    void synchronize();

    SlabFileEntry beginEdit(const Tqn::LibraryId& id, bool loadImage);
    // Writes the entry when it changed and releases its lock: whether it wrote. Refused, the
    // entry keeps its file and lock, so that the edit can be saved again, and the failure says
    // why, naming the file and the system's reason.
    Tqn::Result<bool> trySave(SlabFileEntry& entry);
    // trySave that releases the lock in any case and throws Error with the failure's text.
    bool save(SlabFileEntry entry);
    Tqn::LibraryId createSlab(const Tqn::Slab& slab, const SlabStatusCounts& status, const QByteArray& imageBytes);
    Tqn::LibraryId createSlab(const Tqn::Slab& slab, const SlabStatusCounts& status, int32_t imageNumber);
    // A leftover cut from the source slab, sharing its picture of that number: the file keeps
    // which slab it came from.
    Tqn::LibraryId createLeftover(
        const Tqn::Slab& slab, const SlabStatusCounts& status, int32_t imageNumber, const Tqn::LibraryId& source);
    bool deleteSlabs(const std::vector<Tqn::LibraryId>& ids);
    Tqn::Slab readSlab(const Tqn::LibraryId& id);
    std::shared_ptr<QImage> readImage(const Tqn::LibraryId& id);
    // The counts of the slab's file; a slab of this folder whose file is gone while the folder
    // is reachable is deleted.
    SlabFolderStatus readSlabStatus(const Tqn::LibraryId& id);

    SlabFieldsFile beginEditFields();
    void saveFields(SlabFieldsFile fields);

    // Any thread: never locks the slab and never touches the cache.
    SlabFileResult readSlabFile(const Tqn::LibraryId& id, std::optional<int64_t> knownTime) const;
    bool applyFileResult(SlabFileResult& result, OperationGuard* guard);
    std::optional<std::array<uint8_t, 16>> readGuidFile();
    std::optional<std::vector<SlabField>> readFields(bool create);
    std::shared_ptr<QImage> readImageFile(int32_t imageNumber);
    Tqn::LibraryId slabIdFromFileName(const QString& fileName) const;

    void pauseChangeProcessing();
    void resumeChangeProcessing();
    void stopWatching(SynchronizationState state);
    QStringList corruptedSlabFiles() const;

    SynchronizationState state() const { return m_state; }
    const QDir& folder() const { return m_folder; }
    QString cachePath() const { return m_cachePath; }
    SlabCache& cache() { return *m_cache; }
    const std::optional<std::array<uint8_t, 16>>& guid() const { return m_guid; }
    bool isWatching() const { return m_watcher != nullptr; }
    bool isChangeTimerActive() const { return m_changeTimer.isActive(); }
    // The identity file still answers as the one this object holds open; asked on a thread of
    // its own and given up after two seconds, so a share that stopped answering never blocks.
    bool isFolderReachable() const;
    // Whether locks taken on the folder stay on this machine (a mount without shared locks):
    // edits, deletes and field edits are then refused.
    bool keepsLocksLocal() const { return m_locksLocal; }

    void setJobRunner(SlabJobRunner runner) { m_jobRunner = std::move(runner); }
    void setThumbnailRenderer(SlabThumbnailRenderer renderer) { m_thumbnailRenderer = std::move(renderer); }
    // Tells the steps of a slab creation ("image-claimed", "slab-claimed") and of a save.
    void setStepObserver(std::function<void(std::string_view)> observer);

signals:
    void synchronizationStateChanged(SynchronizationState state);
    void beginSlabPropertiesChange();
    void endSlabPropertiesChange();

public slots:
    void updateChangedPaths();

protected:
    bool event(QEvent* event) override;

private:
    QString filePath(const QString& name) const { return m_folder.absoluteFilePath(name); }
    QString slabPath(int32_t number) const { return m_slabFiles.filePath(number).absoluteFilePath(); }
    bool sameFolder(const Tqn::LibraryId& id) const;
    // The words over the reason of a refused write, with what a read-only slab folder is.
    QString refusalText(const QString& words, const Tqn::Failure& why) const;
    void closeIdentity();
    // The folder proves unreachable: the identity closes, watching stops with state 0.
    void loseFolder();
    void replaceCachedFields(std::vector<SlabField> fields);
    void synchronizeFolder(SlabJob& job, QHash<QByteArray, std::optional<int64_t>>& work, OperationGuard& guard);
    // Runs on the GUI thread and waits for the answer (a worker's access to the cache).
    template <typename Function> auto onGuiThread(Function function);
    Tqn::LibraryId createSlabFile(const Tqn::Slab& slab, const SlabStatusCounts& status,
        SequentialIdDir::Allocation image, int32_t imageNumber, std::optional<Tqn::LibraryId> leftoverOf = {});

    QString m_cachePath;
    std::unique_ptr<Tqn::SqlConnection> m_connection;
    std::unique_ptr<Tqn::DatabaseInfoTable> m_info;
    std::unique_ptr<SlabCache> m_cache;
    std::optional<std::array<uint8_t, 16>> m_guid;
    LockedFile m_identity;
    QDir m_folder;
    SequentialIdDir m_slabFiles;
    SequentialIdDir m_imageFiles;
    std::unique_ptr<ExplorerModule::MonitorDirectoryChanges> m_watcher;
    QTimer m_changeTimer;
    int m_pause = 0;
    SynchronizationState m_state = SynchronizationState::NotConnected;
    QHash<QByteArray, int> m_failedReads;
    bool m_locksLocal = false;
    SlabJobRunner m_jobRunner;
    SlabThumbnailRenderer m_thumbnailRenderer;
    std::function<void(std::string_view)> m_stepObserver;
};

// True when the folder itself holds a numbered ".slab" file.
bool containsSlabs(const QDir& folder);
// Removes the folder's identity file (read-only as it is) when there is one.
void removeGuidFile(const QDir& folder);

} // namespace SlabInventoryModule
