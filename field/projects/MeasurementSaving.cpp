#include "projects/MeasurementSaving.h"

#include "projects/ProjectFolders.h"

#include "core/DeviceFolders.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"

#include "base/files/FileTypes.h"
#include "base/files/LogFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace FieldProjects {

namespace {
namespace measurement_saving {

const QLatin1StringView kMeasurementSuffix(".tqn8");
const QLatin1StringView kDxfSuffix(".dxf");

void logCleanUp(const QString& message, const QString& path)
{
    Tqn::LogFile::instance().write(message, path);
}

QString savingText(const char* text)
{
    return QCoreApplication::translate("FieldProjects::MeasurementSaving", text);
}

} // namespace measurement_saving
} // namespace

namespace m = measurement_saving;

QString measurementFilePath(const QString& project, const QString& name)
{
    if (!Tqn::isValidFileName(project) || !Tqn::isValidFileName(name))
        return {};
    return FieldCore::newProjectsDir().absoluteFilePath(project + QLatin1Char('/') + name + m::kMeasurementSuffix);
}

QString findMeasurementFile(const QString& project, const QString& name)
{
    if (!Tqn::isValidFileName(name))
        return {};
    for (const QDir& folder : projectFolders(project)) {
        for (const QString& candidate : { name, name + m::kMeasurementSuffix, name + QStringLiteral(".tqno") }) {
            const QFileInfo file(folder.absoluteFilePath(candidate));
            if (file.isFile())
                return file.absoluteFilePath();
        }
    }
    return {};
}

Tqn::Result<MeasurementWrite> writeMeasurementToProject(TqnSD::MsrDataModel& model, const QString& project,
    const QString& name, int64_t modificationTime, bool replaceExisting)
{
    const QString path = measurementFilePath(project, name);
    if (path.isEmpty())
        return Tqn::Failure(m::savingText("Cannot create project directory."));
    const QFileInfo file(path);
    if (!FieldCore::ensureDirExists(file.absoluteDir()))
        return Tqn::Failure(m::savingText("Cannot create project directory."), file.absolutePath());
    if (Tqn::Result<void> stored = TqnSD::storeMsrDataModelFile(model, path, modificationTime); !stored)
        return stored.failure().under(m::savingText("Cannot save the measurement."));

    bool kept = false;
    if (replaceExisting) {
        const QString written = file.absoluteFilePath();
        for (const QDir& folder : projectFolders(project)) {
            for (const QString& other : projectFiles(folder, name)) {
                if (other != written && !QFile::remove(other))
                    kept = true;
            }
        }
    }
    const QFileInfo transferred(FieldCore::inTransferDir().absoluteFilePath(project));
    if (transferred.isDir() && !transferred.isSymLink()) {
        const QDir folder(transferred.absoluteFilePath());
        // A transferred copy that is older than the file just saved must not come back.
        for (const QLatin1StringView suffix : { m::kMeasurementSuffix, m::kDxfSuffix })
            (void)QFile::remove(folder.absoluteFilePath(name + suffix));
        FieldCore::cleanUpProjectFolder(folder, m::logCleanUp);
    }
    return kept ? MeasurementWrite::WrittenOldFileKept : MeasurementWrite::Written;
}

} // namespace FieldProjects
