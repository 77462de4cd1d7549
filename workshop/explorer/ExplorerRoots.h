#pragma once

// The open caches of the explorer's root folders. The program keeps one object for its whole
// run (the explorer frame makes it); dialogs and widgets find it through current(), and work
// without caches (no roots listed) while there is none.

#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/explorer/ExplorerDatabase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ExplorerModule {

class ExplorerRoots {
public:
    // Opens the caches of the given folders (sharedRootFolders() when none are given) and
    // becomes current(). A folder whose cache cannot be opened is left out and logged.
    explicit ExplorerRoots(
        ExplorerDatabase::Watching watching = ExplorerDatabase::Watching::On, const QString& cacheFolder = QString());
    ExplorerRoots(
        const QStringList& folders, ExplorerDatabase::Watching watching, const QString& cacheFolder = QString());
    ~ExplorerRoots();
    ExplorerRoots(const ExplorerRoots&) = delete;
    ExplorerRoots& operator=(const ExplorerRoots&) = delete;

    static ExplorerRoots* current();

    // Closes the caches and opens those of the folders.
    void reload(const QStringList& folders);

    const std::vector<std::unique_ptr<ExplorerDatabase>>& databases() const { return m_databases; }
    QStringList rootNames() const;
    // The cache of the root that starts the path; null when no root does.
    ExplorerDatabase* databaseFor(const Workshop::ExplorerPath& path) const;
    // The explorer path of a file given by its place on disk (as typed, either separator);
    // empty when no root folder holds it.
    Workshop::ExplorerPath explorerPathOf(const QString& file) const;
    // The files of every root that use the slab.
    int slabUseCount(const QByteArray& slabId) const;
    // Those files, root by root.
    std::vector<Workshop::ExplorerPath> slabUsers(const QByteArray& slabId) const;
    // The same for each of the slabs, with one query per root; a slab no file uses has no entry.
    std::map<QByteArray, std::vector<Workshop::ExplorerPath>> slabUsers(const std::vector<QByteArray>& slabIds) const;

private:
    std::vector<std::unique_ptr<ExplorerDatabase>> m_databases;
    ExplorerDatabase::Watching m_watching;
    QString m_cacheFolder;
    ExplorerRoots* m_previous = nullptr;
};

// Where the file of an explorer path (either separator, as a nesting names its drawings) is on
// disk now: through the cache of its root among the roots, else through own when the path is
// of own's root. None when neither holds it or its root is out of reach. The drawings of a
// nesting are found so in Nest and in the publisher, to tell which pieces changed.
std::function<std::optional<QString>(const std::string& file)> drawingLocator(
    const ExplorerRoots* roots, const ExplorerDatabase* own = nullptr);

// The stored properties of a file through the cache of its root; empty when no root holds it.
std::vector<Tqn::Property> fileProperties(const Workshop::ExplorerPath& path);
// The slabs a file uses, through the cache of its root; none when no root holds it.
std::vector<QByteArray> fileSlabs(const Workshop::ExplorerPath& path);

} // namespace ExplorerModule
