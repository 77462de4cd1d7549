#include "base/files/AtomicFile.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tqn {

namespace {

constexpr char kTemporarySuffix[] = ".saving";
constexpr int kTemporaryTagLength = 16; // hexadecimal digits of the random tag
// Leaves room for the dot, the tag and the suffix within a 255-byte file name.
constexpr qsizetype kMaxTargetNameBytes = 200;

// The native file name a temporary of target starts with: "." + name + ".".
QByteArray temporaryPrefix(const QByteArray& targetName)
{
    return '.' + targetName.left(kMaxTargetNameBytes) + '.';
}

bool isTagOfTemporary(const QByteArray& name, const QByteArray& prefix)
{
    const qsizetype suffix = static_cast<qsizetype>(sizeof(kTemporarySuffix) - 1);
    if (name.size() != prefix.size() + kTemporaryTagLength + suffix || !name.startsWith(prefix)
        || !name.endsWith(kTemporarySuffix))
        return false;
    for (qsizetype i = 0; i < kTemporaryTagLength; ++i) {
        const char c = name.at(prefix.size() + i);
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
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

} // namespace

bool isSaveTemporaryOf(const QString& fileName, const QString& target)
{
    return isTagOfTemporary(QFile::encodeName(fileName), temporaryPrefix(QFile::encodeName(target)));
}

bool isSaveTemporary(const QString& fileName)
{
    const QByteArray name = QFile::encodeName(fileName);
    const qsizetype suffix = static_cast<qsizetype>(sizeof(kTemporarySuffix) - 1);
    const qsizetype prefixSize = name.size() - suffix - kTemporaryTagLength;
    return prefixSize >= 2 && name.startsWith('.') && name.at(prefixSize - 1) == '.'
        && isTagOfTemporary(name, name.left(prefixSize));
}

int removeStaleSaveTemporaries(const QString& path)
{
    const QFileInfo info(resolvedTarget(path));
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    const QByteArray prefix = temporaryPrefix(QFile::encodeName(info.fileName()));
    DIR* dir = ::opendir(folder.constData());
    if (dir == nullptr)
        return 0;
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!isTagOfTemporary(name, prefix))
            continue;
        const QByteArray full = folder + '/' + name;
        const int fd = ::open(full.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat st { };
        // A live save holds its lock until the rename; a lock we get belongs to a save that died.
        // The name must still be the file we locked: a save may have just taken it over.
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && tryLock(fd) && sameFile(fd, full)
            && ::unlink(full.constData()) == 0)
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
        const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
        const int dirFd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0)
            return failWith("open folder", errno);
        const int rc = syncRetrying(dirFd);
        const int e = errno;
        ::close(dirFd);
        // Some file systems cannot sync a folder and say so; their entries are as durable as they get.
        if (rc != 0 && e != EINVAL && e != ENOTSUP)
            return failWith("sync folder", e);
    }
    return true;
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
