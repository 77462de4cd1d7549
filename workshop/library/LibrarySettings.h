#pragma once
// The Library module's user settings: group "LibraryModule" of the application's settings,
// one sub-group per dialog, widget or item table; the folders the module's file dialogs last
// used and the selected catalog.

#include <QtCore/QSettings>
#include <QtCore/QString>

#include <cstdint>

namespace LibraryModule {

class Settings : public QSettings {
public:
    // Opens "LibraryModule", then the sub-group when it is not empty.
    explicit Settings(const QString& subGroup);
};

// The settings are consumed (a temporary on a sub-group).
// The folder under key in the settings' sub-group, else its "lastBrowseDir", else the
// module-wide "lastBrowseDir", else the user's home folder.
QString lastFolder(Settings&& settings, const QString& key);
// Writes the folder under key and "lastBrowseDir" of the sub-group and under the module-wide
// "lastBrowseDir", so that every dialog without a folder of its own starts there.
void setLastFolder(Settings&& settings, const QString& key, const QString& folder);

QString lastBrowseFolder(const QString& subGroup);
QString lastImageFolder(const QString& subGroup);
QString lastShapeFolder(const QString& subGroup);

// "selectedCatalogId" of "LibraryModule/General"; -1 (all active catalogs) when missing.
int32_t selectedCatalogId();
void setSelectedCatalogId(int32_t id);

} // namespace LibraryModule
