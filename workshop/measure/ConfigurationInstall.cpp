/*
 * Installs a configuration's folder through the shared installer and then clears one of the field
 * application's settings, reporting success only when both the files and the settings were
 * written.
 */
#include "workshop/measure/ConfigurationInstall.h"

#include "base/text/FieldAppKeys.h"
#include "workshop/measure/MeasureNames.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>

namespace TracelonModule {

InstallResult installConfiguration(int oldIndex, int newIndex, const QString& sourceRoot, const QString& destination)
{
    // An index such as 4 or -1 becomes 0, while oldIndex goes on unchanged.
    if (newIndex < 0 || newIndex >= kConfigurationCount)
        newIndex = 0;
    const QDir root(sourceRoot);
    if (sourceRoot.isEmpty() || !root.exists() || !QFileInfo(sourceRoot).isReadable() || destination.isEmpty())
        return {};
    // With nothing installed yet, Standard's files are what an older program may have left.
    QSettings field { QLatin1String(Tqn::FieldAppKeys::kOrganisation), QLatin1String(Tqn::FieldAppKeys::kApplication) };
    InstallResult result = Tqn::installConfigurationFolder(root.filePath(QLatin1String(configuration(oldIndex).key)),
        root.filePath(QLatin1String(configuration(newIndex).key)), destination, field);
    // After a failed folder step the setting below keeps its value.
    if (!result.ok)
        return result;
    field.setValue(QLatin1String(Tqn::FieldAppKeys::kCutoutLast), QString());
    // The write is forced out here, because status() could not yet report a failed one.
    field.sync();
    result.ok = field.status() == QSettings::NoError;
    return result;
}

} // namespace TracelonModule
