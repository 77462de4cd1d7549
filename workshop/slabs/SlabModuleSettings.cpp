#include "workshop/slabs/SlabModuleSettings.h"

#include "workshop/core/files/Log.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace SlabInventoryModule {

namespace {

const QString& databaseFolderKey()
{
    static const QString key = QStringLiteral("SlabInventoryFrame/databaseFolder");
    return key;
}

const QString& browseDirKey()
{
    static const QString key = QStringLiteral("lastDatabaseBrowseDir");
    return key;
}

} // namespace

SlabInventorySettings::SlabInventorySettings()
{
    beginGroup(QStringLiteral("Slab Creator"));
}

QString storedDatabaseFolder()
{
    return SlabInventorySettings().value(databaseFolderKey()).toString();
}

void storeDatabaseFolder(const QString& folder)
{
    SlabInventorySettings().setValue(databaseFolderKey(), folder);
}

QString defaultLocalSlabFolder()
{
    return Workshop::defaultDataPath(QStringLiteral("Slab Creator"));
}

QString lastDatabaseBrowseDir()
{
    const QString stored = SlabInventorySettings().value(browseDirKey()).toString();
    return !stored.isEmpty() && QFileInfo::exists(stored) ? stored : QDir::homePath();
}

void storeLastDatabaseBrowseDir(const QString& folder)
{
    SlabInventorySettings().setValue(browseDirKey(), folder);
}

} // namespace SlabInventoryModule
