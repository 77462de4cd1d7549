#pragma once
// Which library file the program reads, and how it is edited. A library in a folder that
// several workstations share is read through a local byte copy ("cached.db" with its own
// "Images"), refreshed when the shared "library.db" changes, and the folder is watched so that
// a change made elsewhere is reported. An edit never touches the file others read: it takes the
// folder's edit lock, works on "current.db", and publishes it by one rename over "library.db"
// while a hard link (or copy) of the old file stays beside it until the new one is in place, so
// the folder holds a complete "library.db" at every moment.

#include "workshop/explorer/MonitorDirectoryChanges.h"
#include "workshop/library/EditLock.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Tqn {
class PropertyDatabase;
}

namespace LibraryModule {

class EditableDatabase;

// File names of a library folder and of the local folder.
namespace LibraryFiles {
extern const QString kLibrary; // "library.db"
extern const QString kCache; // "cached.db"
extern const QString kCopy; // "current.db"
extern const QString kImages; // "Images"
extern const QString kPendingPrefix; // "new_"
} // namespace LibraryFiles

enum class BeginEditResult {
    Begun = 0,
    CannotCopy = 1, // the folder cannot be created, the copy cannot be made, or the folder
                    // lacks its library file and must be recovered by hand first
    Locked = 2, // another workstation or edit holds the lock
    CannotOpen = 3, // the copy is no library
    LockNotShared = 4, // the mount keeps locks on this machine: editing would not be exclusive
    FolderNotWritable = 5, // the folder cannot be written from here (a read-only share or folder):
                           // neither the lock nor the copy can be made, whoever else edits
};

// What beginEdit answers, and for a copy or a file that could not be made why, naming the file
// in the system's words (empty where there is nothing more to say).
struct BeginEditOutcome {
    BeginEditResult result = BeginEditResult::Begun;
    QString reason;
    bool operator==(BeginEditResult other) const { return result == other; }
};

enum class SaveResult {
    Saved = 0,
    CannotMoveAside = 2, // no backup of the old file could be made; nothing changed
    LockLost = 3, // someone else wrote the lock file: the edit may not replace anything
    InUse = 4, // the copy is still held elsewhere or has an unfinished journal
    CannotReplace = 5, // the copy could not take the library's name; the old file stays
    NotEditing = 6,
};

enum class RecoveryResult {
    NotNeeded, // "library.db" exists, or the folder holds nothing of an earlier library
    Recovered, // the newest backup is "library.db" again
    Refused, // leftovers but no backup: kept, nothing created (someone must look)
    Failed, // the rename failed or the lock is held elsewhere
};

class SharedDatabase : public QObject {
    Q_OBJECT
public:
    class Callback {
    public:
        virtual ~Callback();
        // Opens the file; restricted: to the selected catalogs. Throws when it cannot.
        virtual std::shared_ptr<Tqn::PropertyDatabase> createDatabase(const QString& path, bool restricted) = 0;
        // The file is older than the current format, or missing.
        virtual bool needsUpgrade(const QString& path) = 0;
    };

    SharedDatabase(
        QString localFolder, QString libraryFolder, std::unique_ptr<Callback> callback, QObject* parent = nullptr);
    ~SharedDatabase() override;

    // The database the program shows: opened on demand, possibly empty.
    std::shared_ptr<Tqn::PropertyDatabase> currentDatabase();
    // Drops the watcher and the database; the next currentDatabase opens again.
    void reset();
    // Switches to another library folder; false (nothing switched, nothing deleted) when the
    // library could not be copied there.
    [[nodiscard]] bool setFolder(const QString& folder);
    [[nodiscard]] BeginEditOutcome beginEdit(EditableDatabase& editable);

    const QString& localFolder() const { return m_localFolder; }
    const QString& libraryFolder() const { return m_libraryFolder; }
    bool isShared() const;
    bool watcherRunning() const { return m_watcher != nullptr; }

    // How the folder is watched (tests watch by polling, as on a network mount).
    void setWatchOptions(ExplorerModule::MonitorDirectoryChanges::Backend backend,
        std::chrono::milliseconds pollInterval = ExplorerModule::MonitorDirectoryChanges::kPollInterval);

signals:
    void remoteModified();
    void remoteDisconnected();
    void cacheWillUpdate();
    // The shared library file is damaged: the last good cache stays in use. Reported once
    // per damaged file.
    void libraryDamaged(const QString& message);

protected:
    bool event(QEvent* event) override;

private:
    void refreshCache();
    void syncImages();
    void stopWatcher();

    QString m_localFolder;
    QString m_libraryFolder;
    std::unique_ptr<Callback> m_callback;
    std::shared_ptr<Tqn::PropertyDatabase> m_database;
    std::unique_ptr<ExplorerModule::MonitorDirectoryChanges> m_watcher;
    ExplorerModule::MonitorDirectoryChanges::Backend m_backend
        = ExplorerModule::MonitorDirectoryChanges::Backend::Automatic;
    std::chrono::milliseconds m_pollInterval = ExplorerModule::MonitorDirectoryChanges::kPollInterval;
    // Size and time of the damaged shared file last reported.
    std::optional<std::pair<qint64, qint64>> m_reportedDamage;
};

class EditableDatabase {
public:
    // Asked, with the file's native path, whether to try deleting the copy again.
    using RetryRemove = std::function<bool(const QString& nativePath)>;
    // Called after each numbered step of save (1 to 6), so that tests can stop there.
    using StepHook = std::function<void(int step)>;

    EditableDatabase();
    // Closes the lock and releases the copy; "current.db" stays until the next edit.
    ~EditableDatabase();
    EditableDatabase(const EditableDatabase&) = delete;
    EditableDatabase& operator=(const EditableDatabase&) = delete;

    bool isEditing() const { return m_database != nullptr; }
    const std::shared_ptr<Tqn::PropertyDatabase>& database() const { return m_database; }
    const QString& folder() const { return m_folder; }
    // The copy and the library file differ.
    bool isModified() const;
    [[nodiscard]] SaveResult save();
    // Throws the copy away; a copy that cannot be deleted is offered to retry.
    void revert(const RetryRemove& retry = {});
    void setStepHook(StepHook hook) { m_stepHook = std::move(hook); }

private:
    friend class SharedDatabase;
    void step(int number) const;
    bool reopen();
    void end();

    std::shared_ptr<Tqn::PropertyDatabase> m_database;
    QString m_folder;
    EditLock m_lock;
    SharedDatabase::Callback* m_callback = nullptr;
    StepHook m_stepHook;
};

// Puts the newest backup of a library folder back as "library.db" when that file is missing
// and the folder shows an interrupted save; the editable copy is kept as
// "recovered-<time>.db". The caller holds the folder's edit lock.
[[nodiscard]] RecoveryResult recoverLibraryFile(const QString& folder);
// True when the folder lacks "library.db" but holds a backup, an editable copy or a copy kept
// by an earlier recovery.
bool needsRecovery(const QString& folder);
// True when both files open and their bytes are equal.
bool sameFileContents(const QString& first, const QString& second);

} // namespace LibraryModule
