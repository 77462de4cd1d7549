#include "projects/MeasurementSaving.h"

#include "projects/ProjectFolders.h"

#include "core/DeviceFolders.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"

#include "base/files/FileTypes.h"
#include "base/files/LogFile.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include <optional>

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

// When the measurement of the file was saved: its stored time; none for a file that holds no
// measurement this program reads (a damaged one), which is no state of the measurement to keep.
std::optional<int64_t> savedTime(const QFileInfo& file)
{
    auto loaded = TqnSD::loadMsrDataModel(file);
    if (loaded.ok() && loaded.value())
        return loaded.value()->dateModified();
    return std::nullopt;
}

// The device's language need not be the system's: a time in digits reads the same in each.
QString timeText(int64_t seconds)
{
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(seconds), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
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

std::vector<SaveConflict> saveConflicts(const TqnSD::MsrDataModel& model, const QString& project, const QString& name)
{
    std::vector<SaveConflict> conflicts;
    const QString path = measurementFilePath(project, name);
    if (path.isEmpty())
        return conflicts;
    const int64_t own = model.dateModified();
    // The file the save writes over: the measurement's own as long as it holds its state.
    const QFileInfo file(path);
    if (file.isFile()) {
        const std::optional<int64_t> saved = m::savedTime(file);
        if (saved && *saved != own)
            conflicts.push_back({ SaveConflict::Kind::ChangedOnDisk, file.absoluteFilePath(), *saved });
    }
    // The transferred copy the save takes away: an older state of the measurement only.
    const QFileInfo transferred(FieldCore::inTransferDir().absoluteFilePath(project));
    if (transferred.isDir() && !transferred.isSymLink()) {
        const QFileInfo copy(QDir(transferred.absoluteFilePath()).absoluteFilePath(name + m::kMeasurementSuffix));
        if (copy.isFile() && !copy.isSymLink()) {
            const std::optional<int64_t> saved = m::savedTime(copy);
            if (saved && *saved > own)
                conflicts.push_back({ SaveConflict::Kind::NewerTransferredCopy, copy.absoluteFilePath(), *saved });
        }
    }
    return conflicts;
}

QString saveConflictQuestion(const TqnSD::MsrDataModel& model, const std::vector<SaveConflict>& conflicts)
{
    QStringList lines;
    for (const SaveConflict& conflict : conflicts) {
        const QString file = QFileInfo(conflict.path).fileName();
        switch (conflict.kind) {
        case SaveConflict::Kind::ChangedOnDisk:
            lines << m::savingText("\"%1\" was changed on the device since this measurement was opened: it holds the "
                                   "measurement saved %2, this one is of %3.")
                         .arg(file, m::timeText(conflict.saved), m::timeText(model.dateModified()));
            break;
        case SaveConflict::Kind::NewerTransferredCopy:
            lines << m::savingText("The transferred copy of \"%1\" is newer (saved %2) than this measurement (%3); "
                                   "saving removes it.")
                         .arg(file, m::timeText(conflict.saved), m::timeText(model.dateModified()));
            break;
        }
    }
    lines << m::savingText("Save this measurement in its place?\nNo keeps the device's file; Save As saves this "
                           "measurement under another name.");
    return lines.join(u'\n');
}

Tqn::Result<MeasurementWrite> writeMeasurementToProject(TqnSD::MsrDataModel& model, const QString& project,
    const QString& name, int64_t modificationTime, bool replaceExisting, ChangedCopies changed)
{
    const QString path = measurementFilePath(project, name);
    if (path.isEmpty())
        return Tqn::Failure(m::savingText("Cannot create project directory."));
    const QFileInfo file(path);
    if (!replaceExisting && changed == ChangedCopies::Keep) {
        const std::vector<SaveConflict> conflicts = saveConflicts(model, project, name);
        if (!conflicts.empty())
            return Tqn::Failure(m::savingText("The measurement was not saved: the device holds a newer or another "
                                              "copy of it."),
                conflicts.front().path);
    }
    if (!FieldCore::ensureDirExists(file.absoluteDir()))
        return Tqn::Failure(m::savingText("Cannot create project directory."), file.absolutePath());
    // A failed store leaves the measurement's time as it was: it still names the state on disk.
    const int64_t before = model.dateModified();
    if (Tqn::Result<void> stored = TqnSD::storeMsrDataModelFile(model, path, modificationTime); !stored) {
        model.setDateModified(before);
        return stored.failure().under(m::savingText("Cannot save the measurement."));
    }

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
        // A transferred copy that is older than the file just saved must not come back; a newer
        // one goes only as the user agreed (saveConflicts).
        for (const QLatin1StringView suffix : { m::kMeasurementSuffix, m::kDxfSuffix })
            (void)QFile::remove(folder.absoluteFilePath(name + suffix));
        FieldCore::cleanUpProjectFolder(folder, m::logCleanUp);
    }
    return kept ? MeasurementWrite::WrittenOldFileKept : MeasurementWrite::Written;
}

} // namespace FieldProjects
