#include "devicehost/DeviceDataFolder.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

namespace TqnSD {

namespace {
const char* const kFolderName = "TracelonSD";
}

QString deviceDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        return QString();
    QDir dir(base);
    // Settings written before the folder existed would otherwise land beside
    // it and be looked for inside it later: the folder is made on first use.
    if (!dir.mkpath(QLatin1String(kFolderName)) || !dir.cd(QLatin1String(kFolderName)))
        return QString();
    return dir.absolutePath();
}

QString deviceDataFilePath(const QString& fileName)
{
    if (QFileInfo(fileName).isAbsolute())
        return fileName;
    const QString folder = deviceDataFolder();
    if (folder.isEmpty())
        return QString();
    return QDir(folder).absoluteFilePath(fileName);
}

} // namespace TqnSD
