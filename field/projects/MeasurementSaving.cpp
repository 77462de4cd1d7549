#include "projects/MeasurementSaving.h"

#include "projects/ProjectFolders.h"

#include "core/DeviceFolders.h"

#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"

#include "measurement/MeasurementFiles.h"
#include "measurement/doors/Opening.h"

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "base/files/LogFile.h"
#include "base/text/ValueFormatter.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>

#include <algorithm>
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

// The device's language need not be the system's: a time in digits, its date as the device is
// set (day or month first, as the program's clock shows it).
QString timeText(int64_t seconds)
{
    const int order = Tqn::ValueFormatter::current().dateFormat;
    const QString format = order == 0 ? QStringLiteral("dd-MM-yyyy HH:mm:ss")
        : order == 1                  ? QStringLiteral("MM/dd/yyyy HH:mm:ss")
                                      : QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return QLocale::c().toString(QDateTime::fromSecsSinceEpoch(seconds), format);
}

// <projects>/new/<project>/<fileName>; empty when either is no name a folder or file may carry.
QString newFilePath(const QString& project, const QString& name, const QString& suffix)
{
    if (!Tqn::isValidFileName(project) || !Tqn::isValidFileName(name))
        return {};
    return FieldCore::newProjectsDir().absoluteFilePath(project + QLatin1Char('/') + name + suffix);
}

// The transferred copy of the file that a save takes away; none where there is none, or where
// "inTransfer" would lead elsewhere.
std::optional<QFileInfo> transferredCopy(const QString& project, const QString& fileName)
{
    const QFileInfo transferred(FieldCore::inTransferDir().absoluteFilePath(project));
    if (!transferred.isDir() || transferred.isSymLink())
        return std::nullopt;
    const QFileInfo copy(QDir(transferred.absoluteFilePath()).absoluteFilePath(fileName));
    if (!copy.isFile() || copy.isSymLink())
        return std::nullopt;
    return copy;
}

QByteArray digestOf(const QByteArray& bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

// The bytes of a file that holds a door job; none for one that cannot be read or holds none.
std::optional<QByteArray> doorJobBytes(const QFileInfo& file)
{
    QByteArray bytes;
    if (!Tqn::readWholeFile(file.absoluteFilePath(), TqnSD::kMaxMeasurementFileBytes, bytes, nullptr))
        return std::nullopt;
    const Tqn::Result<std::unique_ptr<TqnSD::Opening>> opening
        = TqnSD::openingProjectFromBytes(bytes, QString(), QString());
    if (!opening.ok() || !opening.value())
        return std::nullopt;
    return bytes;
}

int64_t writtenTime(const QFileInfo& file)
{
    return file.lastModified().toSecsSinceEpoch();
}

QString conflictQuestion(QStringList lines, const QString& closing)
{
    lines << closing;
    return lines.join(u'\n');
}

} // namespace measurement_saving
} // namespace

namespace m = measurement_saving;

QString measurementFilePath(const QString& project, const QString& name)
{
    return m::newFilePath(project, name, m::kMeasurementSuffix.toString());
}

QString doorJobFilePath(const QString& project, const QString& name)
{
    return m::newFilePath(project, name, Tqn::Suffix::Opening.toString());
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
    if (const std::optional<QFileInfo> copy = m::transferredCopy(project, name + m::kMeasurementSuffix)) {
        const std::optional<int64_t> saved = m::savedTime(*copy);
        if (saved && *saved > own)
            conflicts.push_back({ SaveConflict::Kind::NewerTransferredCopy, copy->absoluteFilePath(), *saved });
    }
    return conflicts;
}

void HeldFileStates::hold(const QByteArray& bytes)
{
    const QByteArray digest = m::digestOf(bytes);
    std::erase(m_digests, digest);
    m_digests.push_back(digest);
}

bool HeldFileStates::isLast(const QByteArray& bytes) const
{
    return !m_digests.empty() && m_digests.back() == m::digestOf(bytes);
}

bool HeldFileStates::wasHeld(const QByteArray& bytes) const
{
    return std::find(m_digests.begin(), m_digests.end(), m::digestOf(bytes)) != m_digests.end();
}

std::vector<SaveConflict> doorJobSaveConflicts(const HeldFileStates& held, const QString& project, const QString& name)
{
    std::vector<SaveConflict> conflicts;
    const QString path = doorJobFilePath(project, name);
    if (path.isEmpty())
        return conflicts;
    // The file the save writes over: the job's own as long as it holds what the page last read or
    // wrote.
    const QFileInfo file(path);
    if (file.isFile()) {
        const std::optional<QByteArray> bytes = m::doorJobBytes(file);
        if (bytes && !held.isLast(*bytes))
            conflicts.push_back({ SaveConflict::Kind::ChangedOnDisk, file.absoluteFilePath(), m::writtenTime(file) });
    }
    // The transferred copy the save takes away: one the page read (it was opened from there) is
    // an earlier state of the job.
    if (const std::optional<QFileInfo> copy = m::transferredCopy(project, name + Tqn::Suffix::Opening.toString())) {
        const std::optional<QByteArray> bytes = m::doorJobBytes(*copy);
        if (bytes && !held.wasHeld(*bytes))
            conflicts.push_back(
                { SaveConflict::Kind::OtherTransferredCopy, copy->absoluteFilePath(), m::writtenTime(*copy) });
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
        case SaveConflict::Kind::OtherTransferredCopy:
            lines << m::savingText("The transferred copy of \"%1\" is newer (saved %2) than this measurement (%3); "
                                   "saving removes it.")
                         .arg(file, m::timeText(conflict.saved), m::timeText(model.dateModified()));
            break;
        }
    }
    return m::conflictQuestion(lines,
        m::savingText("Save this measurement in its place?\nNo keeps the device's file; Save As saves this "
                      "measurement under another name."));
}

QString doorJobSaveConflictQuestion(const std::vector<SaveConflict>& conflicts)
{
    QStringList lines;
    for (const SaveConflict& conflict : conflicts) {
        const QString file = QFileInfo(conflict.path).fileName();
        switch (conflict.kind) {
        case SaveConflict::Kind::ChangedOnDisk:
            lines << m::savingText("\"%1\" was changed on the device (written %2) since this measurement was opened "
                                   "or last saved.")
                         .arg(file, m::timeText(conflict.saved));
            break;
        case SaveConflict::Kind::NewerTransferredCopy:
        case SaveConflict::Kind::OtherTransferredCopy:
            lines << m::savingText("The transferred copy of \"%1\" (written %2) is not the one this measurement was "
                                   "opened from; saving removes it.")
                         .arg(file, m::timeText(conflict.saved));
            break;
        }
    }
    return m::conflictQuestion(
        lines, m::savingText("Save this measurement in its place?\nNo keeps the device's file."));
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
