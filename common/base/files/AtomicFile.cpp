#include "base/files/AtomicFile.h"

#include "base/files/FileHelpers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tqn {

namespace {

constexpr char kTemporarySuffix[] = ".saving";
// A temporary that holds every byte of its save: ".<target>.<tag>.<size>.saved".
constexpr char kWholeSuffix[] = ".saved";
constexpr char kIncompleteSuffix[] = ".incomplete";
constexpr int kTemporaryTagLength = 16; // hexadecimal digits of the random tag
constexpr int kMaxSizeDigits = 20; // an int64 written out
// Leaves room for the dot, the tag, the size and the suffix within a 255-byte file name.
constexpr qsizetype kMaxTargetNameBytes = 200;

// The native file name a temporary of target starts with: "." + name + ".".
QByteArray temporaryPrefix(const QByteArray& targetName)
{
    return '.' + targetName.left(kMaxTargetNameBytes) + '.';
}

constexpr qsizetype lengthOf(const char* text)
{
    return static_cast<qsizetype>(std::char_traits<char>::length(text));
}

bool isTag(const QByteArray& name, qsizetype at)
{
    if (at < 0 || at + kTemporaryTagLength > name.size())
        return false;
    for (qsizetype i = 0; i < kTemporaryTagLength; ++i) {
        const char c = name.at(at + i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// The parts of a temporary's name after its prefix: the tag, then ".saving", or "." and the
// size in decimal digits and ".saved". The size named; -1 for one still being written.
std::optional<int64_t> tailOfTemporary(const QByteArray& name, qsizetype prefixSize)
{
    if (!isTag(name, prefixSize))
        return std::nullopt;
    const QByteArray tail = name.mid(prefixSize + kTemporaryTagLength);
    if (tail == kTemporarySuffix)
        return int64_t { -1 };
    if (!tail.endsWith(kWholeSuffix) || tail.size() < 2 + lengthOf(kWholeSuffix) || tail.at(0) != '.')
        return std::nullopt;
    const QByteArray digits = tail.mid(1, tail.size() - 1 - lengthOf(kWholeSuffix));
    if (digits.size() > kMaxSizeDigits
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    bool ok = false;
    const qlonglong size = digits.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int64_t { size };
}

bool isTagOfTemporary(const QByteArray& name, const QByteArray& prefix)
{
    return name.startsWith(prefix) && tailOfTemporary(name, prefix.size()).has_value();
}

struct ParsedTemporary {
    QByteArray targetName;
    int64_t size = -1; // -1: still being written when it stopped
};

// A temporary of any target, taken apart from its end; none for any other name.
std::optional<ParsedTemporary> parseTemporary(const QByteArray& name)
{
    qsizetype tagAt = -1;
    if (name.endsWith(kTemporarySuffix)) {
        tagAt = name.size() - lengthOf(kTemporarySuffix) - kTemporaryTagLength;
    }
    else if (name.endsWith(kWholeSuffix)) {
        const qsizetype sizeDot = name.lastIndexOf('.', name.size() - lengthOf(kWholeSuffix) - 1);
        tagAt = sizeDot - kTemporaryTagLength;
    }
    // "." + at least one byte of the target + "." before the tag.
    if (tagAt < 3 || !name.startsWith('.') || name.at(tagAt - 1) != '.')
        return std::nullopt;
    const std::optional<int64_t> size = tailOfTemporary(name, tagAt);
    if (!size)
        return std::nullopt;
    return ParsedTemporary { name.mid(1, tagAt - 2), *size };
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat held { };
    struct stat named { };
    return ::fstat(fd, &held) == 0 && ::lstat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

bool tryLock(int fd)
{
    int rc = 0;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0;
}

bool writeAllBytes(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

int syncRetrying(int fd)
{
    int rc = 0;
    do {
        rc = ::fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

// The file the save replaces: a link is followed to the file it names, as editors expect.
QString resolvedTarget(const QString& path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        if (!real.isEmpty())
            return real;
    }
    return info.absoluteFilePath();
}

struct FlushHook {
    QMutex mutex;
    SaveFlushHook hook;
};

FlushHook& flushHook()
{
    static FlushHook hook;
    return hook;
}

SaveFlushHook currentFlushHook()
{
    FlushHook& h = flushHook();
    const QMutexLocker lock(&h.mutex);
    return h.hook;
}

int syncFolder(const QByteArray& folder)
{
    const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return errno;
    const int rc = syncRetrying(dirFd);
    const int e = errno;
    ::close(dirFd);
    // Some file systems cannot sync a folder and say so; their entries are as durable as they get.
    return rc != 0 && e != EINVAL && e != ENOTSUP ? e : 0;
}

// The temporary opened and locked, as no live save holds it; -1 when one does or it is no
// regular file.
int lockDeadTemporary(const QByteArray& path, struct stat& st)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !tryLock(fd) || !sameFile(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

Failure stoppedSaveFailure(const StoppedSave& save, const char* step, int error)
{
    return Failure(QStringLiteral("The file \"%1\" that a stopped save left could not be %2: %3")
                       .arg(QFileInfo(save.target).fileName(), QLatin1String(step), qt_error_string(error)),
        save.temporary);
}

} // namespace

void setSaveFlushHook(SaveFlushHook hook)
{
    FlushHook& h = flushHook();
    const QMutexLocker lock(&h.mutex);
    h.hook = std::move(hook);
}

std::vector<StoppedSave> stoppedSavesIn(const QString& folder, std::chrono::seconds untouchedFor)
{
    const auto now = std::chrono::system_clock::now();
    std::vector<StoppedSave> found;
    const QByteArray native = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    DIR* dir = ::opendir(native.constData());
    if (dir == nullptr)
        return found;
    while (dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        const std::optional<ParsedTemporary> parsed = parseTemporary(name);
        // A target name cut to fit the temporary's name cannot be told from a shorter one.
        if (!parsed || parsed->targetName.size() >= kMaxTargetNameBytes)
            continue;
        const QByteArray target = native + '/' + parsed->targetName;
        struct stat there { };
        if (::lstat(target.constData(), &there) == 0 || errno != ENOENT)
            continue;
        const QByteArray path = native + '/' + name;
        struct stat st { };
        const int fd = lockDeadTemporary(path, st);
        if (fd < 0)
            continue;
        ::close(fd);
        const auto changed
            = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        if (untouchedFor.count() > 0 && now - changed < untouchedFor)
            continue;
        StoppedSave save;
        save.temporary = QFile::decodeName(path);
        save.target = QFile::decodeName(target);
        save.size = int64_t { st.st_size };
        // The size in the name is what was written; a power cut may have kept less of it.
        save.whole = parsed->size >= 0 && parsed->size == save.size;
        found.push_back(std::move(save));
    }
    ::closedir(dir);
    std::sort(
        found.begin(), found.end(), [](const StoppedSave& a, const StoppedSave& b) { return a.target < b.target; });
    return found;
}

Result<void> restoreStoppedSave(const StoppedSave& save)
{
    const QByteArray from = QFile::encodeName(save.temporary);
    const QByteArray to = QFile::encodeName(save.target);
    struct stat st { };
    const int fd = lockDeadTemporary(from, st);
    if (fd < 0)
        return stoppedSaveFailure(save, "put in place", EBUSY);
    // Held locked through the rename, so that no cleaner takes it meanwhile.
    const bool renamed = detail::renameWithoutReplace(from, to, false);
    const int e = errno;
    ::close(fd);
    if (!renamed)
        return stoppedSaveFailure(save, "put in place", e == 0 ? EEXIST : e);
    if (const int synced = syncFolder(QFile::encodeName(QFileInfo(save.target).absolutePath())); synced != 0)
        return stoppedSaveFailure(save, "made durable", synced);
    return {};
}

Result<QString> keepStoppedSaveAside(const StoppedSave& save, const QString& folder)
{
    const QString into = folder.isEmpty() ? QFileInfo(save.target).absolutePath() : folder;
    if (makeFolderPath(into).isEmpty())
        return stoppedSaveFailure(save, "kept aside", errno == 0 ? EACCES : errno);
    const QString name = QFileInfo(save.target).fileName();
    const QByteArray from = QFile::encodeName(save.temporary);
    struct stat st { };
    const int fd = lockDeadTemporary(from, st);
    if (fd < 0)
        return stoppedSaveFailure(save, "kept aside", EBUSY);
    int e = EEXIST;
    for (int n = 1; n < 1000; ++n) {
        const QString aside = QDir(into).absoluteFilePath(
            (n == 1 ? name : name + QStringLiteral(" (%1)").arg(n)) + QLatin1String(kIncompleteSuffix));
        if (detail::renameWithoutReplace(from, QFile::encodeName(aside), false)) {
            ::close(fd);
            (void)syncFolder(QFile::encodeName(into));
            if (into != QFileInfo(save.temporary).absolutePath())
                (void)syncFolder(QFile::encodeName(QFileInfo(save.temporary).absolutePath()));
            return aside;
        }
        e = errno;
        if (e != EEXIST)
            break;
    }
    ::close(fd);
    return stoppedSaveFailure(save, "kept aside", e);
}

bool isSaveTemporaryOf(const QString& fileName, const QString& target)
{
    return isTagOfTemporary(QFile::encodeName(fileName), temporaryPrefix(QFile::encodeName(target)));
}

bool isSaveTemporary(const QString& fileName)
{
    return parseTemporary(QFile::encodeName(fileName)).has_value();
}

int removeStaleSaveTemporaries(const QString& path)
{
    const QFileInfo info(resolvedTarget(path));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray prefix = temporaryPrefix(QFile::encodeName(info.fileName()));
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return 0;
    // A whole one whose target is missing holds the only copy of that save: a start puts it in
    // place, a save of the same name does not take it away.
    struct stat there { };
    const bool targetMissing
        = ::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &there) != 0 && errno == ENOENT;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isTagOfTemporary(name, prefix))
            continue;
        if (targetMissing && tailOfTemporary(name, prefix.size()).value_or(-1) >= 0)
            continue;
        const QByteArray full = folder + '/' + name;
        // A live save holds its lock until the rename; a lock we get belongs to a save that died.
        // The name must still be the file we locked: a save may have just taken it over.
        struct stat st { };
        const int fd = lockDeadTemporary(full, st);
        if (fd < 0)
            continue;
        if (::unlink(full.constData()) == 0)
            ++removed;
        ::close(fd);
    }
    ::closedir(dir);
    return removed;
}

AtomicFile::AtomicFile(const QString& path, SaveDurability durability)
    : m_path(path)
    , m_durability(durability)
{
}

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::failWith(const char* step, int error)
{
    m_failed = true;
    m_error = QStringLiteral("File \"%1\" could not be written: %2 (%3)")
                  .arg(QFileInfo(m_path).fileName(), qt_error_string(error), QLatin1String(step));
    return false;
}

bool AtomicFile::open()
{
    discard();
    m_failed = false;
    m_error.clear();
    if (m_path.isEmpty())
        return failWith("no file name", ENOENT);
    const QString target = resolvedTarget(m_path);
    const QFileInfo info(target);
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat old { };
    const bool exists = ::stat(nativeTarget.constData(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || ::access(nativeTarget.constData(), W_OK) != 0))
        return failWith("open", S_ISREG(old.st_mode) ? errno : EISDIR);
    removeStaleSaveTemporaries(target);

    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray prefix = temporaryPrefix(QFile::encodeName(info.fileName()));
    for (int attempt = 0; attempt < 64; ++attempt) {
        const QByteArray tag
            = QByteArray::number(QRandomGenerator::global()->generate64(), 16).rightJustified(kTemporaryTagLength, '0');
        const QByteArray name = folder + '/' + prefix + tag + kTemporarySuffix;
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return failWith("create", errno);
        }
        // Between the creation and the lock a cleaner of another save may have taken the
        // name for a dead one's; then start over with a new one.
        if (!tryLock(fd) || !sameFile(fd, name)) {
            ::close(fd);
            continue;
        }
        // The replacement keeps the access rights of the file it replaces.
        if (exists)
            (void)::fchmod(fd, old.st_mode & 07777);
        m_fd = fd;
        m_temporary = QFile::decodeName(name);
        return true;
    }
    return failWith("create", EEXIST);
}

bool AtomicFile::write(const char* data, size_t size)
{
    if (!isOpen() || m_failed)
        return false;
    if (!writeAllBytes(m_fd, data, size))
        return failWith("write", errno);
    return true;
}

bool AtomicFile::commit()
{
    if (!isOpen())
        return m_failed ? false : failWith("commit", EBADF);
    if (m_failed) {
        discard();
        return false;
    }
    const bool durable = m_durability == SaveDurability::Durable;
    markWhole();
    if (const SaveFlushHook hook = currentFlushHook(); hook && hook(m_temporary) == FlushStep::Stop) {
        // As a save killed here leaves it: the whole temporary on disk, no longer locked.
        ::close(m_fd);
        m_fd = -1;
        m_temporary.clear();
        return failWith("flush", EINTR);
    }
    // The content must be on the disk before its name is: otherwise a power cut right after the
    // rename can leave the new name on an empty file.
    if (durable && syncRetrying(m_fd) != 0) {
        const int e = errno;
        discard();
        return failWith("sync", e);
    }
    // Renamed while still locked, so no cleaner takes it for a dead save's.
    const QString target = resolvedTarget(m_path);
    const QByteArray from = QFile::encodeName(m_temporary);
    const QByteArray to = QFile::encodeName(target);
    if (::rename(from.constData(), to.constData()) != 0) {
        const int e = errno;
        discard();
        return failWith("rename", e);
    }
    const int closed = ::close(m_fd);
    const int closeError = errno;
    m_fd = -1;
    m_temporary.clear();
    if (closed != 0 && closeError != EINTR)
        return failWith("close", closeError);
    if (durable) {
        // The rename itself is a change of the folder, durable only once the folder is synced.
        if (const int e = syncFolder(QFile::encodeName(QFileInfo(target).absolutePath())); e != 0)
            return failWith("sync folder", e);
    }
    return true;
}

void AtomicFile::markWhole()
{
    // Renamed while locked, so no cleaner takes it for a dead save's; a failure only leaves the
    // name that says less.
    struct stat st { };
    if (::fstat(m_fd, &st) != 0)
        return;
    const QByteArray from = QFile::encodeName(m_temporary);
    const qsizetype tagEnd = from.size() - lengthOf(kTemporarySuffix);
    if (!from.endsWith(kTemporarySuffix))
        return;
    const QByteArray to = from.left(tagEnd) + '.' + QByteArray::number(qlonglong(st.st_size)) + kWholeSuffix;
    if (::rename(from.constData(), to.constData()) == 0)
        m_temporary = QFile::decodeName(to);
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        // Removed while still locked: the name goes with the content.
        ::unlink(QFile::encodeName(m_temporary).constData());
        ::close(m_fd);
        m_fd = -1;
    }
    m_temporary.clear();
}

} // namespace Tqn
