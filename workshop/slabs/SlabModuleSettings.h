#pragma once
// The settings of the slab modules: everything lives in the group "Slab Creator".

#include <QtCore/QSettings>
#include <QtCore/QString>

namespace SlabInventoryModule {

class SlabInventorySettings : public QSettings {
public:
    SlabInventorySettings();
};

// "SlabInventoryFrame"/"databaseFolder": the shared slab folder, empty for the local one.
QString storedDatabaseFolder();
void storeDatabaseFolder(const QString& folder);
// "Slab Creator" below the user's data folder, made when missing.
QString defaultLocalSlabFolder();
// The same folder, not made: for forms shown before the slab module is.
QString defaultLocalSlabFolderPath();
// The folder the chooser starts in: the last one chosen while it exists, else the home folder.
QString lastDatabaseBrowseDir();
void storeLastDatabaseBrowseDir(const QString& folder);

} // namespace SlabInventoryModule
