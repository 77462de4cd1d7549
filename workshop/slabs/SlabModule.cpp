/*
 * Keeps one global module object that opens, reopens and replaces the slab database. Opening falls
 * back in steps, from the existing cache to a newly made one and then to one in memory, and drops
 * the failed database before each next try. A change of folder takes two calls in order:
 * setDatabaseFolder stores it and closes the old database, then openDatabase reads the stored
 * folder again. The free functions and OpenedSlabStock test whether the module exists first, so
 * that a mere query does not create it.
 */
#include "workshop/slabs/SlabModule.h"

#include "widgets/services/WaitDialog.h"
#include "workshop/slabs/SlabListPathWidget.h"
#include "workshop/slabs/SlabPainter.h"
#include "workshop/slabs/db/FolderIdentity.h"
#include "workshop/slabs/db/SlabCache.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QVBoxLayout>

namespace SlabInventoryModule {

namespace {

Module* g_module = nullptr;

QWidget* mainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QMainWindow"))
            return widget;
    return nullptr;
}

// Restores the cursor however the handler is left.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        // Override cursors form a stack, so one set needs exactly one restore. Without the flag,
        // the destructor would pop somebody else's cursor after an early restore().
        if (m_set)
            QGuiApplication::restoreOverrideCursor();
        m_set = false;
    }

private:
    bool m_set = true;
};

void runBehindWaitDialog(const QString& message, const std::function<void(SlabJob&)>& work)
{
    // The job uses these locals by reference: it shares cancel.state and writes its counts into
    // progress. It must not keep the SlabJob or its callback after this function returns.
    WaitCancel cancel;
    cancel.buttonText = Module::tr("Abort");
    cancel.cancelledText = Module::tr("Stopping");
    WaitProgress progress;
    runWithWaitDialog(
        mainWindow(), QCoreApplication::applicationName(), message,
        [&] {
            SlabJob job { cancel.state, [&](int32_t current, int32_t maximum) {
                             progress.current = current;
                             progress.maximum = maximum;
                             postProgressEvent(&progress);
                         } };
            work(job);
        },
        &cancel, &progress);
}

void removeFile(const QDir& folder, const QString& name)
{
    QFile::remove(folder.absoluteFilePath(name));
}

} // namespace

Module& Module::instance()
{
    if (!g_module)
        create(defaultLocalSlabFolder());
    return *g_module;
}

Module& Module::create(const QString& localFolder)
{
    destroy();
    g_module = new Module(localFolder);
    // With g_module as context the connection ends with the object, so a replaced module leaves no
    // handler behind. Without an application object nothing is connected, and destroy() has to be
    // called by hand.
    if (QCoreApplication* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, g_module, [] { destroy(); });
    return *g_module;
}

void Module::destroy()
{
    delete g_module;
    g_module = nullptr;
}

bool Module::exists()
{
    return g_module != nullptr;
}

Module::Module(const QString& localFolder)
    : m_localFolder(QDir(localFolder).absolutePath())
    , m_jobRunner(runBehindWaitDialog)
    // Every slab written carries the list thumbnail drawn the way every view draws the slab.
    , m_thumbnailRenderer(makeSlabThumbnail)
{
    QDir().mkpath(m_localFolder);
}

Module::~Module() = default;

void Module::setJobRunner(SlabJobRunner runner)
{
    m_jobRunner = std::move(runner);
    if (m_database)
        m_database->setJobRunner(m_jobRunner);
}

void Module::setThumbnailRenderer(SlabThumbnailRenderer renderer)
{
    m_thumbnailRenderer = std::move(renderer);
    if (m_database)
        m_database->setThumbnailRenderer(m_thumbnailRenderer);
}

std::vector<Workshop::ExplorerPath> Module::slabUsers(const Tqn::LibraryId& id) const
{
    // The overload returns no entry when id.item is 0, no query is set or no file uses the slab;
    // begin() must not be dereferenced then.
    std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>> users = slabUsers(std::vector { id });
    return users.empty() ? std::vector<Workshop::ExplorerPath>() : std::move(users.begin()->second);
}

std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>> Module::slabUsers(
    const std::vector<Tqn::LibraryId>& ids) const
{
    std::vector<QByteArray> keys;
    for (const Tqn::LibraryId& id : ids) {
        // Ids whose item is 0 are left out, and duplicates are passed on: items 0, 5 and 5 give
        // two keys. With no key left the query is not called.
        if (id.item != 0)
            keys.push_back(id.toByteArray());
    }
    std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>> users;
    if (!m_slabUsers || keys.empty())
        return users;
    for (auto& [key, paths] : m_slabUsers(keys)) {
        if (!paths.empty())
            users[Tqn::LibraryId::fromByteArray(key)] = std::move(paths);
    }
    return users;
}

std::vector<Workshop::ExplorerPath> slabUsersOf(const Tqn::LibraryId& id)
{
    return Module::exists() ? Module::instance().slabUsers(id) : std::vector<Workshop::ExplorerPath>();
}

std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>> slabUsersOf(const std::vector<Tqn::LibraryId>& ids)
{
    return Module::exists() ? Module::instance().slabUsers(ids)
                            : std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>>();
}

void Module::adopt(std::unique_ptr<SlabDatabase> database)
{
    m_database = std::move(database);
    m_database->setJobRunner(m_jobRunner);
    m_database->setThumbnailRenderer(m_thumbnailRenderer);
    // These connections end with the database that sends the signals, so each replacement has to
    // come through here to be heard.
    connect(m_database.get(), &SlabDatabase::synchronizationStateChanged, this, &Module::synchronizationStateChanged);
    connect(m_database.get(), &SlabDatabase::beginSlabPropertiesChange, this, &Module::beginSlabPropertiesChange);
    connect(m_database.get(), &SlabDatabase::endSlabPropertiesChange, this, &Module::endSlabPropertiesChange);
}

bool Module::openDatabase(bool resetCache)
{
    const QString stored = storedDatabaseFolder();
    const QDir local(m_localFolder);
    const QDir slabFolder = stored.isEmpty() ? local : QDir(stored);
    const QString cachePath = local.absoluteFilePath(QString::fromLatin1(kCacheFileName));
    // The old connection goes before its file does.
    m_database.reset();
    if (resetCache) {
        // SQLite keeps its write-ahead log and shared-memory index beside the database under these
        // suffixes. They go together with the cache file, since a log left behind could be taken
        // for part of the new cache.
        for (const QString& suffix : { QString(), QStringLiteral("-wal"), QStringLiteral("-shm") })
            removeFile(local, QString::fromLatin1(kCacheFileName) + suffix);
        // Only copies: never when the slab folder is this folder, however its path is spelt.
        if (!stored.isEmpty() && isDistinctFolder(stored, m_localFolder)) {
            for (const QString& name : local.entryList(
                     { QStringLiteral("*") + QString::fromLatin1(kImageExtension) }, QDir::Files | QDir::NoSymLinks))
                removeFile(local, name);
        }
    }
    try {
        adopt(std::make_unique<SlabDatabase>(cachePath, slabFolder));
        if (m_database->checkGuid() == SynchronizationState::NotConnected) {
            emit synchronizationStateChanged(SynchronizationState::NotConnected);
            return false;
        }
        m_database->synchronize();
        return true;
    }
    catch (const std::exception&) {
        // Reached when the constructor, checkGuid() or synchronize() throws. A first failure with
        // resetCache false calls this function again with true; a failure there goes on to the
        // memory cache, so the recursion is one level deep at most.
        m_database.reset();
        if (!resetCache)
            return openDatabase(true);
    }
    try {
        adopt(std::make_unique<SlabDatabase>(QStringLiteral(":memory:"), slabFolder));
    }
    catch (const std::exception&) {
        // If even the memory cache fails, database() returns null, and callers have to expect
        // that.
        m_database.reset();
    }
    emit synchronizationStateChanged(SynchronizationState::NotConnected);
    return false;
}

bool Module::reconnect()
{
    WaitCursor cursor;
    emit resetDatabase();
    if (!m_database)
        return openDatabase(false);
    try {
        if (m_database->checkGuid() == SynchronizationState::NotConnected)
            return false;
    }
    catch (const std::exception&) {
        // Sent while the old database still exists, so that directly connected listeners can let
        // go of it before it is deleted.
        emit resetCache();
        m_database.reset();
        return openDatabase(true);
    }
    cursor.restore();
    m_database->synchronize();
    return true;
}

void Module::setDatabaseFolder(const QString& folder)
{
    if (m_database) {
        emit resetCache();
        m_database.reset();
    }
    storeDatabaseFolder(folder);
    // Going shared empties the local slab folder of its own files (the warning said so); only
    // when the new folder answers and is certainly another one, so that no spelling of the
    // local folder, and no share that is down at this moment, costs the local slabs.
    if (folder.isEmpty() || !isDistinctFolder(folder, m_localFolder))
        return;
    const QDir local(m_localFolder);
    removeGuidFile(local);
    // The name test decides file by file, so other files in the folder stay. Hidden files are
    // examined too, symbolic links are not.
    for (const QString& name : local.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (isSlabFolderFile(name))
            removeFile(local, name);
}

OpenedSlabStock::OpenedSlabStock(const SlabDatabase* database)
    : m_open(database != nullptr)
{
    if (database) {
        // Folder and identity are copied instead of keeping the pointer, which would dangle once
        // the module replaces its database.
        m_folder = database->folder().absolutePath();
        m_guid = database->guid();
    }
}

SlabDatabase* OpenedSlabStock::current() const
{
    SlabDatabase* database = m_open && Module::exists() ? Module::instance().database() : nullptr;
    // Both values must match. For a dialog opened on folder A, a switch to B gives null; after a
    // return to A with the same identity the result is valid again, though it is a different
    // database object.
    if (!database || database->folder().absolutePath() != m_folder || database->guid() != m_guid)
        return nullptr;
    return database;
}

QString slabListChangedMessage()
{
    return Module::tr("The slab list has changed.");
}

std::pair<QWidget*, QString> Module::settingsPage(QWidget* parent)
{
    auto* page = new SlabInventorySettingsWidget(
        [](const QString& folder) {
            // The order matters, because openDatabase() reads the folder stored here. The cache
            // has the same path whichever folder is used, so the one filled from the previous
            // folder is discarded.
            Module::instance().setDatabaseFolder(folder);
            Module::instance().openDatabase(true);
        },
        parent);
    return { page, tr("General") };
}

SlabInventorySettingsWidget::SlabInventorySettingsWidget(Apply apply, QWidget* parent)
    : Workshop::AbstractSettingsPage(parent)
    , m_pathWidget(new SlabListPathWidget(Module::instance().localSlabFolder(), this))
    , m_apply(std::move(apply))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pathWidget);
    layout->addStretch(1);
}

void SlabInventorySettingsWidget::load()
{
    m_stored = storedDatabaseFolder();
    m_pathWidget->setPath(m_stored);
}

bool SlabInventorySettingsWidget::isModified() const
{
    return m_pathWidget->path() != m_pathWidget->lastSetPath();
}

QString SlabInventorySettingsWidget::validate()
{
    return m_pathWidget->validate();
}

void SlabInventorySettingsWidget::save()
{
    const QString chosen = m_pathWidget->path();
    // An unchanged path is not applied, because the callback from settingsPage() closes the
    // database and rebuilds the cache even for the same folder. An empty m_apply is skipped, as
    // calling it would throw.
    if (chosen != m_pathWidget->lastSetPath() && m_apply)
        m_apply(chosen);
}

} // namespace SlabInventoryModule
