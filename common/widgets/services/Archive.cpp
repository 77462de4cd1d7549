#include "widgets/services/Archive.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/unzip.h>

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include "base/files/AtomicFile.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <vector>

namespace Tqn {

namespace {

constexpr qint64 kCopyChunk = 0x10000;
constexpr unsigned kHostUnix = 3;
constexpr uint32_t kFileTypeMask = 0170000;
constexpr uint32_t kSymbolicLinkType = 0120000;

struct RawEntry {
    bool nameIsClean = false; // no NUL and no backslash in the stored bytes
    bool isSymbolicLink = false;
    uint64_t declaredSize = 0;
};

// The stored name bytes are checked before any codec sees them: a decoder stops at a NUL and
// would hide what follows it.
RawEntry readRawEntry(QuaZip& zip, std::vector<char>& name)
{
    RawEntry raw;
    unz_file_info64 info {};
    name.resize(0x10000 + 1);
    if (unzGetCurrentFileInfo64(
            zip.getUnzFile(), &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0)
        != UNZ_OK) {
        return raw;
    }
    const size_t length = std::min<size_t>(info.size_filename, name.size() - 1);
    raw.nameIsClean
        = std::memchr(name.data(), '\0', length) == nullptr && std::memchr(name.data(), '\\', length) == nullptr;
    const uint32_t unixMode = static_cast<uint32_t>(info.external_fa >> 16);
    raw.isSymbolicLink = ((info.version >> 8) & 0xFF) == kHostUnix && (unixMode & kFileTypeMask) == kSymbolicLinkType;
    raw.declaredSize = info.uncompressed_size;
    return raw;
}

bool isInside(const QString& path, const QString& root)
{
    return path == root || path.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/'));
}

// The folder, once created, must still be inside the target when links are resolved: a link
// that was there before must not carry the output elsewhere.
bool folderStaysInside(const QString& folder, const QString& canonicalRoot)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return !canonical.isEmpty() && isInside(canonical, canonicalRoot);
}

bool ownerMayWrite(const QFileInfo& info)
{
    return (info.permissions() & QFileDevice::WriteOwner) != 0;
}

} // namespace

ZipExtractResult extractZipArchiveChecked(const QString& archivePath, const QDir& target, uint64_t maxTotalBytes)
{
    ZipExtractResult result;
    auto fail = [&result](ZipExtractStatus status) {
        result.status = status;
        return result;
    };

    QuaZip zip(archivePath);
    if (!zip.open(QuaZip::mdUnzip)) {
        return fail(ZipExtractStatus::CannotOpen);
    }
    if (!zip.goToFirstFile()) {
        return fail(ZipExtractStatus::NoEntries);
    }
    const QString root = QDir::cleanPath(target.absolutePath());
    QString canonicalRoot;
    QString checkedFolder;
    uint64_t total = 0;
    std::vector<char> buffer(static_cast<size_t>(kCopyChunk));
    std::vector<char> nameBuffer;

    for (bool more = true; more; more = zip.goToNextFile()) {
        const RawEntry raw = readRawEntry(zip, nameBuffer);
        const QString name = zip.getCurrentFileName();
        result.entry = name;
        if (!raw.nameIsClean || name.isEmpty()) {
            return fail(ZipExtractStatus::UnsafeName);
        }
        if (raw.isSymbolicLink) {
            return fail(ZipExtractStatus::SymbolicLink);
        }
        const bool isFolder = name.endsWith(QLatin1Char('/'));
        if (QDir::isAbsolutePath(name)) {
            return fail(ZipExtractStatus::UnsafeName);
        }
        const QString resolved = QDir::cleanPath(root + QLatin1Char('/') + name);
        if (!isInside(resolved, root) || (!isFolder && resolved == root)) {
            return fail(ZipExtractStatus::UnsafeName);
        }
        if (raw.declaredSize > maxTotalBytes - std::min(total, maxTotalBytes)) {
            return fail(ZipExtractStatus::TooLarge);
        }

        const QString folder = isFolder ? resolved : QFileInfo(resolved).absolutePath();
        // Entries of one folder come together: its checks are made once.
        if (folder != checkedFolder) {
            if (!QFileInfo(folder).isDir() && !QDir::root().mkpath(folder)) {
                return fail(ZipExtractStatus::CannotCreateFolder);
            }
            if (canonicalRoot.isEmpty()) {
                canonicalRoot = QFileInfo(root).canonicalFilePath();
            }
            if (canonicalRoot.isEmpty() || !folderStaysInside(folder, canonicalRoot)) {
                return fail(ZipExtractStatus::UnsafeName);
            }
            checkedFolder = folder;
        }
        if (isFolder) {
            continue;
        }

        const QFileInfo existing(resolved);
        const bool replacing = existing.exists() || existing.isSymLink();
        if (existing.isSymLink() || existing.isDir() || (replacing && !ownerMayWrite(existing))) {
            return fail(ZipExtractStatus::CannotWrite);
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::ReadOnly)) {
            return fail(ZipExtractStatus::DamagedEntry);
        }
        // An existing file is written beside itself and renamed over it (durably), so a failed
        // or killed extraction keeps the old contents; a new file is written in place and
        // removed on failure.
        AtomicFile replacement(resolved);
        QFile created(resolved);
        // NewOnly: a file that appeared since the check above is never followed or clobbered.
        if (replacing ? !replacement.open() : !created.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            return fail(ZipExtractStatus::CannotWrite);
        }
        ZipExtractStatus copyStatus = ZipExtractStatus::Ok;
        for (;;) {
            const qint64 got = entry.read(buffer.data(), kCopyChunk);
            if (got == 0) {
                break;
            }
            if (got < 0) {
                copyStatus = ZipExtractStatus::DamagedEntry;
                break;
            }
            total += static_cast<uint64_t>(got);
            if (total > maxTotalBytes) {
                copyStatus = ZipExtractStatus::TooLarge;
                break;
            }
            const bool copied = replacing ? replacement.write(buffer.data(), static_cast<size_t>(got))
                                          : created.write(buffer.data(), got) == got;
            if (!copied) {
                copyStatus = ZipExtractStatus::CannotWrite;
                break;
            }
        }
        entry.close();
        // A wrong checksum or a short entry shows only when the entry is closed.
        if (copyStatus == ZipExtractStatus::Ok && entry.getZipError() != UNZ_OK) {
            copyStatus = ZipExtractStatus::DamagedEntry;
        }
        if (copyStatus == ZipExtractStatus::Ok) {
            if (replacing) {
                if (!replacement.commit()) {
                    copyStatus = ZipExtractStatus::CannotWrite;
                }
            }
            else {
                created.close();
                if (created.error() != QFileDevice::NoError) {
                    copyStatus = ZipExtractStatus::CannotWrite;
                }
            }
        }
        if (copyStatus != ZipExtractStatus::Ok) {
            // A replacement not committed is dropped with its object; the old file stays.
            if (!replacing) {
                created.remove();
            }
            return fail(copyStatus);
        }
    }
    if (zip.getZipError() != UNZ_OK) {
        return fail(ZipExtractStatus::ArchiveError);
    }
    result.entry.clear();
    return result;
}

bool extractZipArchive(const QString& archivePath, const QDir& target, QString* failedEntry, uint64_t maxTotalBytes)
{
    const ZipExtractResult r = extractZipArchiveChecked(archivePath, target, maxTotalBytes);
    if (failedEntry) {
        *failedEntry = r.entry;
    }
    return r.ok();
}

ZipExtractResult extractZipArchiveAsNewFolder(
    const QString& archivePath, const QString& targetPath, uint64_t maxTotalBytes)
{
    ZipExtractResult result;
    const QFileInfo targetInfo(targetPath);
    if (targetInfo.exists() || targetInfo.isSymLink()) {
        result.status = ZipExtractStatus::CannotCreateFolder;
        return result;
    }
    QTemporaryDir scratch(
        targetInfo.absolutePath() + QLatin1Char('/') + targetInfo.fileName() + QStringLiteral(".XXXXXX"));
    if (!scratch.isValid()) {
        result.status = ZipExtractStatus::CannotCreateFolder;
        return result;
    }
    result = extractZipArchiveChecked(archivePath, QDir(scratch.path()), maxTotalBytes);
    if (!result.ok()) {
        return result;
    }
    if (!QDir().rename(scratch.path(), targetInfo.absoluteFilePath())) {
        result.status = ZipExtractStatus::CannotCreateFolder;
        return result;
    }
    scratch.setAutoRemove(false);
    return result;
}

int compareVersionTexts(const QString& first, const QString& second)
{
    static const QRegularExpression separator(QStringLiteral("[\\.-]"));
    auto segment = [](const QString& text, qsizetype from, qsizetype to) -> int64_t {
        bool ok = false;
        const int n = QStringView(text).mid(from, to < 0 ? -1 : to - from).toInt(&ok, 10);
        return ok ? n : 0;
    };
    qsizetype p1 = 0;
    qsizetype p2 = 0;
    while (p1 >= 0 && p2 >= 0) {
        const qsizetype s1 = first.indexOf(separator, p1);
        const qsizetype s2 = second.indexOf(separator, p2);
        const int64_t n1 = segment(first, p1, s1);
        const int64_t n2 = segment(second, p2, s2);
        if (n1 != n2) {
            return static_cast<int>(std::clamp<int64_t>(n2 - n1, INT_MIN, INT_MAX));
        }
        p1 = s1 < 0 ? -1 : s1 + 1;
        p2 = s2 < 0 ? -1 : s2 + 1;
    }
    return 0;
}

} // namespace Tqn
