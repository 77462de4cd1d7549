/*
 * Reads and writes the slab modules' stored folders and names the default local one. Each call
 * makes a short-lived SlabInventorySettings, whose constructor opens the shared group, so the keys
 * below are relative to it. Readers and writers take their keys from the same two functions and so
 * stay in step.
 */
#include "workshop/slabs/SlabModuleSettings.h"

#include "workshop/core/files/Log.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/shell/ShellKeys.h"
#include "workshop/slabs/SlabKeys.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace SlabInventoryModule {

namespace {

constexpr char kLocalSlabFolderName[] = "Slab Creator";

const QString& databaseFolderKey()
{
    static const QString key = QString::fromLatin1(Workshop::Keys::Shell::kSlabInventoryFrame) + QLatin1Char('/')
        + QString::fromLatin1(Workshop::Keys::kDatabaseFolder);
    return key;
}

const QString& browseDirKey()
{
    static const QString key = QString::fromLatin1(Workshop::Keys::Slabs::kLastDatabaseBrowseDir);
    return key;
}

} // namespace

SlabInventorySettings::SlabInventorySettings()
{
    // The group stays open for the object's whole life, so a subclass that calls beginGroup again
    // nests inside it.
    beginGroup(QString::fromLatin1(Workshop::Keys::Shell::kGroupSlabCreator));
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
    return Workshop::defaultDataPath(QString::fromLatin1(kLocalSlabFolderName));
}

QString defaultLocalSlabFolderPath()
{
    return QDir(Workshop::defaultDataPath()).absoluteFilePath(QString::fromLatin1(kLocalSlabFolderName));
}

QString lastDatabaseBrowseDir()
{
    const QString stored = SlabInventorySettings().value(browseDirKey()).toString();
    // A stored folder that is gone, say on an unplugged drive, is passed over here but stays
    // stored.
    return !stored.isEmpty() && QFileInfo::exists(stored) ? stored : QDir::homePath();
}

void storeLastDatabaseBrowseDir(const QString& folder)
{
    SlabInventorySettings().setValue(browseDirKey(), folder);
}

} // namespace SlabInventoryModule
