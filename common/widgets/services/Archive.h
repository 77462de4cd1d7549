#pragma once
// Unpacking zip archives into a folder, and ordering version texts.
//
// Archive entries are outside input: every name is checked before anything of its entry is
// written, and the archive's declared and actual sizes are capped.

#include <QtCore/QDir>
#include <QtCore/QString>

#include <cstdint>

namespace Tqn {

// What an archive may unpack to in total unless the caller gives another cap.
inline constexpr uint64_t kDefaultExtractSizeCap = uint64_t { 4 } << 30;

enum class ZipExtractStatus {
    Ok,
    CannotOpen, // no such file, or not a zip archive
    NoEntries,
    UnsafeName, // absolute, climbing out of the target, a backslash or a NUL
    SymbolicLink,
    TooLarge, // above the caller's cap
    CannotCreateFolder,
    CannotWrite, // the output file could not be opened, written or replaced
    DamagedEntry, // the entry could not be read to its end
    ArchiveError, // the archive reported an error at the end
};

struct ZipExtractResult {
    ZipExtractStatus status = ZipExtractStatus::Ok;
    QString entry; // the entry name where extraction stopped
    bool ok() const { return status == ZipExtractStatus::Ok; }
};

// Writes every entry of the archive below target, in archive order, replacing existing files
// (each is written beside itself and renamed over it, so a failed entry leaves the old file).
// Stops at the first failing entry; what was extracted before it stays.
[[nodiscard]] ZipExtractResult extractZipArchiveChecked(
    const QString& archivePath, const QDir& target, uint64_t maxTotalBytes = kDefaultExtractSizeCap);

// True when every entry was written; the entry that failed goes to failedEntry when given.
bool extractZipArchive(const QString& archivePath, const QDir& target, QString* failedEntry = nullptr,
    uint64_t maxTotalBytes = kDefaultExtractSizeCap);

// For callers that must not leave half an archive: extracts into a fresh folder beside
// target and renames it to target on success. target must not exist yet; on failure nothing
// remains.
[[nodiscard]] ZipExtractResult extractZipArchiveAsNewFolder(
    const QString& archivePath, const QString& targetPath, uint64_t maxTotalBytes = kDefaultExtractSizeCap);

// second - first of the first pair of segments (split at '.' or '-', non-numbers count as 0)
// that differ; 0 when the shorter text runs out first. Positive: second is newer.
int compareVersionTexts(const QString& first, const QString& second);
inline int compareVersions(const QString& first, const QString& second)
{
    return compareVersionTexts(first, second);
}

} // namespace Tqn
