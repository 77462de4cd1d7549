/*
 * Adds up file sizes by name pattern, one folder at a time, and builds the measurement total from
 * such sums over the project folders. A stop flag shared with the caller is polled between files
 * and again after each project folder.
 */
#include "manager/diagnostics/StorageUsage.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace Manager {

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;

} // namespace

QStringList libraryPatterns()
{
    return { QStringLiteral("*.tqnctlib") };
}

QStringList measurementFolders()
{
    return { QStringLiteral("new"), QStringLiteral("inTransfer") };
}

QStringList measurementPatterns()
{
    return { QStringLiteral("*.tqn8"), QStringLiteral("*.tqno") };
}

StorageFigure sumMatchingFiles(const QString& folder, const QStringList& patterns, const std::atomic<bool>* stop)
{
    StorageFigure figure;
    const QDir dir(folder);
    const QFileInfoList files
        = dir.entryInfoList(patterns, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        if (stop && stop->load())
            break;
        ++figure.count;
        // The cast keeps fractions: a file of 1572864 bytes adds 1.5.
        figure.megabytes += double(file.size()) / kBytesPerMegabyte;
    }
    return figure;
}

std::optional<StorageFigure> measurementUsage(
    const QString& projectDir, const std::atomic<bool>& stop, const std::function<void(const QString&)>& visited)
{
    // With no project folder below either measurement folder the result is a zero figure, even
    // when stop is set.
    StorageFigure total;
    const QStringList patterns = measurementPatterns();
    for (const QString& name : measurementFolders()) {
        const QDir folder(QDir(projectDir).absoluteFilePath(name));
        const QFileInfoList projects
            = folder.entryInfoList(QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QFileInfo& project : projects) {
            const StorageFigure figure = sumMatchingFiles(project.absoluteFilePath(), patterns, &stop);
            total.count += figure.count;
            total.megabytes += figure.megabytes;
            if (visited)
                visited(project.absoluteFilePath());
            // Looked at after the sum, because a stop may have cut that sum short; returning
            // nothing keeps a partial total from passing as the real one.
            if (stop.load())
                return std::nullopt;
        }
    }
    return total;
}

} // namespace Manager
