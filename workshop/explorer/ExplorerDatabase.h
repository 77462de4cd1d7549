#pragma once

// The cache of one root folder: its projects (every folder below the root, nested ones as
// "project/sub"), their files with the properties and preview their reader gave, and the slabs
// each file uses. It lives in the user's data location under a name made from a hash of the
// root's path, never inside the root, which other machines may share. It is rebuilt from the
// folder when opened and when the folder comes back, and follows the folder through its
// directory watcher; the explorer's own writes go through it and show at once.

#include "base/Result.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/explorer/PropertyFiles.h"

#include <QtCore/QByteArray>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class QDir;

namespace Tqn {
class PropertyTable;
class DatabaseInfoTable;
} // namespace Tqn

namespace ExplorerModule {

class MonitorDirectoryChanges;

// The cache's folder below the user data location.
inline constexpr char kCacheFolderName[] = "ExplorerCache";
// A file of the root read whole is never larger than this.
inline constexpr qint64 kMaxReadFileSize = 1024LL * 1024 * 1024;
inline constexpr int kSlabIdSize = 20;
inline constexpr int kReconnectIntervalMs = 5000;

struct FileProperties {
    std::vector<Tqn::Property> properties;
    QImage preview; // null when the file has none
};

struct ExplorerFileRow {
    Workshop::ExplorerPath path; // "root/project/name.suffix"
    QString fileName; // "name.suffix"
    qint64 lastModified = 0; // milliseconds since the epoch
};

class ExplorerDatabase : public QObject {
    Q_OBJECT
public:
    enum class Watching { On, Off };

    // Opens (or creates) the root's cache, brings it up to date with the folder and, with
    // Watching::On, starts following the folder. cacheFolder empty: the user data location.
    // Throws std::runtime_error when the cache file cannot be opened.
    explicit ExplorerDatabase(
        const QString& rootFolder, Watching watching = Watching::On, const QString& cacheFolder = QString());
    ~ExplorerDatabase() override;

    // The cache file of a root folder: the SHA-1 of its cleaned absolute path, in hex, + ".db".
    static QString cacheFileFor(const QString& rootFolder, const QString& cacheFolder = QString());

    const QString& rootFolder() const { return m_root; }
    // The root's name, which starts every explorer path below it.
    const QString& rootName() const { return m_rootName; }
    QString cacheFileName() const;
    Tqn::SqlConnection& connection() { return *m_connection; }
    const RootFields& fields() const { return m_fields; }
    // False after the folder was lost, until a rescan finds it again.
    bool isConnected() const { return m_connected; }

    // The absolute path of a project or file path of this root; empty when the path is not
    // one of this root's or climbs out of it.
    QString absolutePath(const Workshop::ExplorerPath& path) const;

    // Reads the whole folder again; rows of what vanished are marked removed.
    void rescan();
    // Brings the named paths (relative to the root, as the watcher reports them) up to date;
    // the empty path means everything.
    void updatePaths(const std::set<QString>& relativePaths);

    // The file's bytes; empty when it cannot be read.
    QByteArray readFile(const Workshop::ExplorerPath& path) const;
    // The stored properties and preview of a file; none when the cache has no such file.
    std::optional<FileProperties> readFileProperties(const Workshop::ExplorerPath& path) const;
    // The properties of a project ("root/project/"); empty when it has no row.
    std::vector<Tqn::Property> projectProperties(const Workshop::ExplorerPath& projectPath) const;
    // The number of files of this root that use the slab (its 20-byte identity).
    int slabUseCount(const QByteArray& slabId) const;
    // The files of this root that use the slab, as "root/project/name.suffix", sorted.
    std::vector<Workshop::ExplorerPath> slabUsers(const QByteArray& slabId) const;
    // The same for each of the slabs, asked together; a slab no file uses has no entry.
    std::map<QByteArray, std::vector<Workshop::ExplorerPath>> slabUsers(const std::vector<QByteArray>& slabIds) const;
    // The slabs a file of a project uses, in the order of their identities; none for a path
    // that is no file of this root.
    std::vector<QByteArray> slabsOfFile(const Workshop::ExplorerPath& path) const;

    // The project paths ("root/project/"), sorted. A filter "Slab:" followed by a slab's
    // identity in hexadecimal (20 bytes, or its first 16) keeps the projects with a file that
    // uses it; another filter keeps the projects it finds (searchClause).
    QStringList projects(const QString& filter = QString()) const;
    // The fields and values of the project's information files (".tqnattr" before ".tqnp", each
    // in name order), as their readers found them when the cache last read them, each field
    // name once; none when the project has no such file.
    std::vector<Tqn::Property> projectInformation(const Workshop::ExplorerPath& projectPath) const;
    // The condition on the projects table that a search text puts: the project's name or a
    // value of its information file contains the text (case ignored). Values bound.
    static Tqn::FilterClause searchClause(const QString& text);
    // The files of a project, by name; with suffixes, only those that end with one of them.
    std::vector<ExplorerFileRow> files(
        const Workshop::ExplorerPath& projectPath, const QStringList& suffixes = QStringList()) const;

    // Writes the file beside its name, renames it over and records it with these properties,
    // preview and slab identities at once. False with a reason; the old file then stays.
    // Only into a project folder that is there: neither the root nor a project folder is ever
    // made here, so that a save while a share is away never lands in a folder of its own
    // making. A root that cannot be reached is taken as lost (as its watcher would); one that
    // is back is read again once the file is written.
    [[nodiscard]] bool writeFile(const Workshop::ExplorerPath& path, const QByteArray& bytes,
        const std::vector<Tqn::Property>& properties, const QImage& preview, const std::vector<QByteArray>& slabIds,
        QString* error = nullptr);
    // Writes the project's ".tqnprops" and records its properties; only into a project folder
    // that is there, as writeFile.
    [[nodiscard]] bool setProjectProperties(const Workshop::ExplorerPath& projectPath,
        const std::vector<Tqn::Property>& properties, QString* error = nullptr);

    // "The projects folder "…" cannot be reached.", or the same of a project folder: the first
    // words of every refusal of a folder that is not there.
    static QString unreachableText(const QString& folder, bool isRoot);

    // What the whole scans found of saves that stopped before their rename where the file under
    // its own name is missing ("project/name.suffix" below the root): whole ones were put in
    // place, the others renamed "<name>.incomplete" beside it. Each once: taking empties them.
    struct StoppedSaves {
        QStringList restored;
        QStringList keptAside;
        QStringList failures;
    };
    StoppedSaves takeStoppedSaves() { return std::exchange(m_stoppedSaves, {}); }

signals:
    // The cache changed: a rescan or an update ended (after a loss: the root is back).
    void changed();
    // The root folder was lost: its watcher said so, or a write found it missing.
    void disconnected();

protected:
    bool event(QEvent* event) override;

private:
    struct Scan;
    void openSchema();
    void rebuildSchema();
    // The search texts of the rows an older program added to this cache (it leaves them NULL).
    void fillMissingSearchTexts();
    bool fieldsChanged();
    // recoverSaves: stopped saves found on the way are put back or kept aside first.
    void scanTree(const QString& topRelative, bool recoverSaves = false);
    // Puts back or keeps aside what stopped saves left in the folder (relative to the root).
    void recoverStoppedSaves(const QDir& dir, const QString& folder);
    void updateOnePath(const QString& relative);
    void markRemoved(const QString& relative);
    std::optional<int64_t> projectId(const QString& relative) const;
    int64_t ensureProject(const QString& relative, bool readProperties);
    void storeProjectProperties(int64_t id, const QString& relative);
    void recordFile(int64_t projectId, const QString& projectRelative, const QString& fileName, qint64 lastModified,
        const QByteArray* properties, const QImage* preview, const std::vector<QByteArray>* slabIds);
    void updateFile(const QString& projectRelative, const QString& fileName);
    void startWatching();
    // The root is gone: no watcher, looked for again (when watching), disconnected() once.
    void loseRoot();
    // Whether the root and the folder a write goes into are there; the reason, followed by
    // keptText, when not.
    [[nodiscard]] Tqn::Result<void> canWriteInto(const QString& folder, const QString& keptText);
    // changed() after one of our writes; a rescan first when the root had been lost.
    void announceWrite();

    QString m_root;
    QString m_rootName;
    RootFields m_fields;
    std::unique_ptr<Tqn::SqlConnection> m_connection;
    std::unique_ptr<Tqn::DatabaseInfoTable> m_info;
    std::unique_ptr<Tqn::PropertyTable> m_projectTable;
    std::unique_ptr<Tqn::PropertyTable> m_fileTable;
    std::unique_ptr<MonitorDirectoryChanges> m_watcher;
    Watching m_watching;
    bool m_connected = false;
    // Set while a whole scan runs: only those put stopped saves back.
    StoppedSaves m_stoppedSaves;
    // While the folder is lost, looks for it again and rescans once it is back.
    QTimer* m_reconnect = nullptr;
};

// True for a name the cache leaves out: hidden names (and so the saves' temporaries), the
// property files ".tqnprops" and ".tqnfields".
bool isSkippedName(const QString& name);

} // namespace ExplorerModule
