/*
 * Keeps one open cache per root folder and answers questions that span them: which root a path
 * belongs to, where a file lies, which files use a slab. Lookups by explorer path go through
 * databaseFor(), which matches the first segment against the root names; slab queries visit the
 * caches in list order and join the results. The live object registers itself in a function-local
 * pointer, through which fileSlabs() and fileProperties() find it. reload() replaces the whole
 * list, so a pointer from databaseFor() must not be kept across it.
 */
#include "workshop/explorer/ExplorerRoots.h"

#include "workshop/core/files/Log.h"
#include "workshop/explorer/ExplorerSettings.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <exception>

namespace ExplorerModule {

namespace {

// Returns the pointer by reference, so the constructor and destructor assign the same variable
// that current() reads.
ExplorerRoots*& currentRoots()
{
    static ExplorerRoots* roots = nullptr;
    return roots;
}

} // namespace

ExplorerRoots::ExplorerRoots(ExplorerDatabase::Watching watching, const QString& cacheFolder)
    : ExplorerRoots(sharedRootFolders(), watching, cacheFolder)
{
}

ExplorerRoots::ExplorerRoots(
    const QStringList& folders, ExplorerDatabase::Watching watching, const QString& cacheFolder)
    : m_watching(watching)
    , m_cacheFolder(cacheFolder)
    , m_previous(currentRoots())
{
    // The initializer list has already saved the earlier object; saving it after this line would
    // make m_previous point to this object itself.
    currentRoots() = this;
    reload(folders);
}

ExplorerRoots::~ExplorerRoots()
{
    // Objects may nest but have to end in reverse order of creation, since each puts back the one
    // it found.
    currentRoots() = m_previous;
}

ExplorerRoots* ExplorerRoots::current()
{
    return currentRoots();
}

void ExplorerRoots::reload(const QStringList& folders)
{
    // The old caches close before the new ones open, so a folder that stays in the list is not
    // held open twice.
    m_databases.clear();
    for (const QString& folder : folders) {
        try {
            auto database = std::make_unique<ExplorerDatabase>(folder, m_watching, m_cacheFolder);
            // A path names its root by name alone, so names must be unique: of two folders with
            // the same rootName() the first stays and the second cache is closed again.
            if (!databaseFor(database->rootName()))
                m_databases.push_back(std::move(database));
        }
        catch (const std::exception& e) {
            if (Workshop::logLevel() >= Workshop::kLogErrors)
                Workshop::writeLogLine(QStringLiteral("Explorer: cannot open the cache of %1: %2")
                                           .arg(folder, QString::fromUtf8(e.what())));
        }
    }
}

QStringList ExplorerRoots::rootNames() const
{
    QStringList names;
    for (const auto& database : m_databases)
        names << database->rootName();
    return names;
}

ExplorerDatabase* ExplorerRoots::databaseFor(const Workshop::ExplorerPath& path) const
{
    const qsizetype slash = path.indexOf(QLatin1Char('/'));
    // "Plans/House/a.tqn8" looks for "Plans"; a path without a slash is taken whole. The
    // comparison is case-sensitive.
    const QStringView root = slash < 0 ? QStringView(path) : QStringView(path).left(slash);
    for (const auto& database : m_databases) {
        if (!root.isEmpty() && root == database->rootName())
            return database.get();
    }
    return nullptr;
}

Workshop::ExplorerPath ExplorerRoots::explorerPathOf(const QString& file) const
{
    const QString typed = QDir::cleanPath(QDir::fromNativeSeparators(file));
    if (!QDir::isAbsolutePath(typed))
        return {};
    // The spelling given first, then the one without links, for a root reached through one.
    const QString canonical = QFileInfo(typed).canonicalFilePath();
    // canonicalFilePath() is empty for a file that does not exist, which leaves just the typed
    // spelling to try.
    for (const QString& spelling : { typed, canonical }) {
        if (spelling.isEmpty())
            continue;
        for (const auto& database : m_databases) {
            const QDir root(database->rootFolder());
            for (const QString& folder : { QDir::cleanPath(root.absolutePath()), root.canonicalPath() }) {
                // The added slash keeps "/data/Plans2/a.tqn8" out of the root "/data/Plans". It
                // also means that the root folder itself gives an empty result.
                if (folder.isEmpty() || !spelling.startsWith(folder + QLatin1Char('/')))
                    continue;
                const QString relative = spelling.mid(folder.size() + 1);
                return Workshop::checkExplorerPath(
                    Workshop::ExplorerPathKind::File, database->rootName() + QLatin1Char('/') + relative);
            }
        }
    }
    return {};
}

int ExplorerRoots::slabUseCount(const QByteArray& slabId) const
{
    int count = 0;
    for (const auto& database : m_databases)
        count += database->slabUseCount(slabId);
    return count;
}

std::vector<Workshop::ExplorerPath> ExplorerRoots::slabUsers(const QByteArray& slabId) const
{
    std::vector<Workshop::ExplorerPath> paths;
    for (const auto& database : m_databases) {
        std::vector<Workshop::ExplorerPath> more = database->slabUsers(slabId);
        paths.insert(paths.end(), more.begin(), more.end());
    }
    return paths;
}

std::map<QByteArray, std::vector<Workshop::ExplorerPath>> ExplorerRoots::slabUsers(
    const std::vector<QByteArray>& slabIds) const
{
    std::map<QByteArray, std::vector<Workshop::ExplorerPath>> users;
    for (const auto& database : m_databases) {
        for (auto& [slab, paths] : database->slabUsers(slabIds)) {
            // The first cache that reports a slab creates its entry; later ones append to it.
            std::vector<Workshop::ExplorerPath>& all = users[slab];
            all.insert(all.end(), paths.begin(), paths.end());
        }
    }
    return users;
}

std::function<std::optional<QString>(const std::string& file)> drawingLocator(
    const ExplorerRoots* roots, const ExplorerDatabase* own)
{
    // The function holds both raw pointers, so roots and own must outlive it. It looks the cache
    // up at each call and so follows a reload() of roots.
    return [roots, own](const std::string& file) -> std::optional<QString> {
        const QString path = QString::fromStdString(file).replace(QLatin1Char('\\'), QLatin1Char('/'));
        const ExplorerDatabase* database = roots ? roots->databaseFor(path) : nullptr;
        // The slash keeps an own root "Plans" from claiming "Plans2/a.tqn8".
        if (database == nullptr && own != nullptr && path.startsWith(own->rootName() + QLatin1Char('/')))
            database = own;
        if (database == nullptr || !database->isConnected())
            return std::nullopt;
        const QString absolute = database->absolutePath(path);
        return absolute.isEmpty() ? std::nullopt : std::optional(absolute);
    };
}

std::vector<QByteArray> fileSlabs(const Workshop::ExplorerPath& path)
{
    const ExplorerRoots* roots = ExplorerRoots::current();
    ExplorerDatabase* database = roots ? roots->databaseFor(path) : nullptr;
    return database ? database->slabsOfFile(path) : std::vector<QByteArray> {};
}

std::vector<Tqn::Property> fileProperties(const Workshop::ExplorerPath& path)
{
    const ExplorerRoots* roots = ExplorerRoots::current();
    ExplorerDatabase* database = roots ? roots->databaseFor(path) : nullptr;
    if (!database)
        return {};
    auto stored = database->readFileProperties(path);
    return stored ? std::move(stored->properties) : std::vector<Tqn::Property> {};
}

} // namespace ExplorerModule
