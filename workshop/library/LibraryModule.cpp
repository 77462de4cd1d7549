/*
 * Keeps the program's single Module behind g_module and gives out the library that its
 * SharedDatabase has open. instance() builds the object on demand, create() replaces it and ties
 * its end to the application's aboutToQuit, and destroy() resets the pointer, so a later
 * instance() builds a new one. References got from instance() are therefore good only until the
 * next create() or destroy(). The constructor picks the folder from the stored setting, and
 * setDatabaseFolder() writes that setting after a successful switch.
 */
#include "workshop/library/LibraryModule.h"

#include "workshop/core/files/Log.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibrarySettings.h"

#include <QtCore/QCoreApplication>

namespace LibraryModule {

namespace {

const QString kFrameGroup = QString::fromLatin1(Workshop::Keys::kLibraryFrame);
const QString kDatabaseFolderKey = QString::fromLatin1(Workshop::Keys::kDatabaseFolder);

// The library files answer for themselves: a missing file reads as version 0 and needs
// creating; an unreadable one is left to the open that follows.
class SharedDatabaseCallback : public SharedDatabase::Callback {
public:
    std::shared_ptr<Tqn::PropertyDatabase> createDatabase(const QString& path, bool restricted) override
    {
        return std::make_shared<LibraryDatabase>(
            path, restricted ? selectedCatalogId() : CatalogSelection::WholeLibrary);
    }
    bool needsUpgrade(const QString& path) override
    {
        const int version = Tqn::PropertyDatabase::fileVersion(path);
        // A file at kFormatVersion or newer is left alone, and a negative version is the
        // unreadable case.
        return version >= 0 && version < LibraryDatabase::kFormatVersion;
    }
};

Module* g_module = nullptr;

} // namespace

LibraryView::~LibraryView() = default;

QString defaultLibraryFolder()
{
    return Workshop::defaultDataPath() + QStringLiteral("/Library");
}

QString storedDatabaseFolder()
{
    return Settings(kFrameGroup).value(kDatabaseFolderKey).toString();
}

Module& Module::instance()
{
    if (!g_module)
        create(defaultLibraryFolder());
    return *g_module;
}

Module& Module::create(const QString& localFolder)
{
    destroy();
    g_module = new Module(localFolder);
    // With g_module as the context object, the connection dies with the module: one replaced by a
    // later create() leaves no second handler behind. Without an application object the caller has
    // to call destroy().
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
{
    const QString stored = storedDatabaseFolder();
    // An empty setting means the local folder, whatever folder this run was given.
    m_shared = std::make_unique<SharedDatabase>(
        localFolder, stored.isEmpty() ? localFolder : stored, std::make_unique<SharedDatabaseCallback>());
    connect(m_shared.get(), &SharedDatabase::remoteModified, this, &Module::remoteModified);
    connect(m_shared.get(), &SharedDatabase::remoteDisconnected, this, &Module::remoteDisconnected);
    connect(m_shared.get(), &SharedDatabase::cacheWillUpdate, this, &Module::cacheWillUpdate);
    connect(m_shared.get(), &SharedDatabase::libraryDamaged, this, &Module::libraryDamaged);
}

Module::~Module() = default;

std::shared_ptr<LibraryDatabase> Module::database()
{
    // The result shares ownership, so a caller that holds it keeps that database alive.
    return std::dynamic_pointer_cast<LibraryDatabase>(m_shared->currentDatabase());
}

bool Module::setDatabaseFolder(const QString& folder, LibraryView* frame)
{
    // The frame lets go of its database before the folder changes, and it stays without one if the
    // switch fails.
    if (frame)
        frame->dropDatabase();
    if (!m_shared->setFolder(folder.isEmpty() ? m_shared->localFolder() : folder))
        return false;
    // Stores the folder as passed, not the resolved path: an empty choice stays empty and follows
    // the local folder of the next start.
    Settings(kFrameGroup).setValue(kDatabaseFolderKey, folder);
    return true;
}

} // namespace LibraryModule
