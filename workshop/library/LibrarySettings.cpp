/*
 * Stores and finds the module's remembered folders and its selected catalog in nested QSettings
 * groups. The folder functions receive a temporary Settings opened on a sub-group, try or write
 * the keys there, and then leave that group to reach the module-wide folder, so the object is used
 * up by one call.
 */
#include "workshop/library/LibrarySettings.h"

#include "workshop/core/settings/Keys.h"
#include "workshop/library/LibraryKeys.h"
#include <QtCore/QDir>

namespace LibraryModule {

namespace {

const QString kGroup = QString::fromLatin1(Workshop::Keys::kGroupLibrary);
const QString kBrowseKey = QString::fromLatin1(Workshop::Keys::kLastBrowseDir);

} // namespace

Settings::Settings(const QString& subGroup)
{
    beginGroup(kGroup);
    if (!subGroup.isEmpty())
        beginGroup(subGroup);
}

QString lastFolder(Settings&& settings, const QString& key)
{
    if (settings.contains(key))
        return settings.value(key).toString();
    // Must be tried before the group is left, since the same key names another entry one level up.
    if (settings.contains(kBrowseKey))
        return settings.value(kBrowseKey).toString();
    // Back in "LibraryModule" (or, without a sub-group, already there).
    if (settings.group() != kGroup)
        settings.endGroup();
    return settings.value(kBrowseKey, QDir::homePath()).toString();
}

void setLastFolder(Settings&& settings, const QString& key, const QString& folder)
{
    settings.setValue(key, folder);
    settings.setValue(kBrowseKey, folder);
    // Without a sub-group the settings already stand in the module's group, and ending that one
    // would put the last write at the root.
    if (settings.group() != kGroup)
        settings.endGroup();
    settings.setValue(kBrowseKey, folder);
}

QString lastBrowseFolder(const QString& subGroup)
{
    return lastFolder(Settings(subGroup), kBrowseKey);
}

QString lastImageFolder(const QString& subGroup)
{
    return lastFolder(Settings(subGroup), QString::fromLatin1(Workshop::Keys::Library::kLastImageBrowseDir));
}

QString lastShapeFolder(const QString& subGroup)
{
    return lastFolder(Settings(subGroup), QString::fromLatin1(Workshop::Keys::Library::kLastShapeBrowseDir));
}

int32_t selectedCatalogId()
{
    Settings settings(QString::fromLatin1(Workshop::Keys::Library::kGeneral));
    bool ok = false;
    // A stored value that is no number also gives -1, through ok.
    const int id = settings.value(QString::fromLatin1(Workshop::Keys::Library::kSelectedCatalogId), -1).toInt(&ok);
    return ok ? id : -1;
}

void setSelectedCatalogId(int32_t id)
{
    Settings settings(QString::fromLatin1(Workshop::Keys::Library::kGeneral));
    settings.setValue(QString::fromLatin1(Workshop::Keys::Library::kSelectedCatalogId), id);
}

} // namespace LibraryModule
