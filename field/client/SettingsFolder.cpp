/*
 * Passes a non-empty host answer on unchanged, and otherwise joins the system's generic data
 * location with the organisation and application keys; it neither checks nor creates the folder.
 */
#include "client/SettingsFolder.h"

#include "base/text/FieldAppKeys.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>

namespace Tqn::Ipc {

QString settingsFolderNamed(const QString& hostAnswer)
{
    if (!hostAnswer.isEmpty())
        return hostAnswer;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        return {};
    return QDir(data).filePath(QLatin1String(Tqn::FieldAppKeys::kOrganisation) + QLatin1Char('/')
        + QLatin1String(Tqn::FieldAppKeys::kApplication));
}

} // namespace Tqn::Ipc
