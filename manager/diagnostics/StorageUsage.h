#pragma once
// How much the measurements and the libraries take on the device: files matching name patterns
// directly in a folder, and the measurement files of every project folder one level below the
// measurement folders. The walk reads only the file system, follows no symbolic link and counts
// a folder it cannot read as empty, so that it can run on a worker thread.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

namespace Manager {

struct StorageFigure {
    int64_t count = 0;
    double megabytes = 0;
};

// The library folder below the settings folder and its files' pattern.
inline constexpr char kLibraryFolder[] = "libs";
QStringList libraryPatterns();
// The measurement folders below the project folder, in the order they are walked, and the
// patterns of a measurement file.
QStringList measurementFolders();
QStringList measurementPatterns();

// The files directly in folder (no folders, hidden ones and symbolic links left out) whose
// names match a pattern, and their size in megabytes of 2^20 bytes; 0 and 0 for a missing or
// unreadable folder. stop, when given, ends the sum between two files.
StorageFigure sumMatchingFiles(
    const QString& folder, const QStringList& patterns, const std::atomic<bool>* stop = nullptr);

// The measurement files of the project folders one level below each measurement folder of
// projectDir; none when stop was set, which is looked at after each project folder. visited,
// when given, is called after each project folder (with its path).
std::optional<StorageFigure> measurementUsage(
    const QString& projectDir, const std::atomic<bool>& stop, const std::function<void(const QString&)>& visited = {});

} // namespace Manager
