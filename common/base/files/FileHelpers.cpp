/*
 * Wraps POSIX file calls for the rest of the program: opening with a lock, renaming without
 * overwriting, reading and writing whole files, and removing a folder tree. A FileHandle owns one
 * descriptor and with it the lock, from openFileHandle until it is closed or moved from. The
 * functions that work on handles, and those that open streams or remove folders, leave an error
 * code per thread for lastFileError. The two that take a path and an error string report by text
 * instead. Of the writers, the one that takes a path replaces the file through AtomicFile, while
 * those that take a handle change it in place.
 */
#include "base/files/FileHelpers.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <new>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tqn {

namespace {

// Per thread, so a failure elsewhere cannot replace the code between a failed call and
// lastFileError. A successful openFile does not reset it, so the code means something only after a
// failure.
thread_local int t_lastError = 0;

int fromErrno(int e)
{
    switch (e) {
    case 0:
        return kFileErrorNone;
    case EWOULDBLOCK:
        return kFileErrorSharingViolation;
    case EEXIST:
    case ENOTEMPTY:
        return kFileErrorAlreadyExists;
    case ENOENT:
        return kFileErrorNotFound;
    case ENOTDIR:
        return kFileErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return kFileErrorAccessDenied;
    default:
        return kFileErrorOther;
    }
}

// Returns false so that a caller can record the code and leave in one statement.
bool fail(int code)
{
    t_lastError = code;
    return false;
}

// Call it before anything else that may change errno, a close included.
bool failErrno()
{
    return fail(fromErrno(errno));
}

QByteArray nativePath(const QString& path)
{
    return QFile::encodeName(path);
}

// write may take fewer bytes than asked: if it takes 4 of 10, the next round starts at the fifth
// byte with 6 left. On false, errno still holds the reason for the caller's failErrno.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Removes the contents of an open folder, never following links.
bool removeContents(int dirFd, int depth)
{
    if (depth > 1024) {
        errno = ELOOP;
        return false;
    }
    // From here the stream owns dirFd, which stays usable for the calls below until closedir. When
    // fdopendir fails, the descriptor is still ours to close.
    DIR* dir = ::fdopendir(dirFd);
    if (dir == nullptr) {
        ::close(dirFd);
        return false;
    }
    bool ok = true;
    while (dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat st { };
        // Looks at the entry itself, so a link to a folder is no folder here and only the link is
        // unlinked.
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // The order matters: AT_REMOVEDIR refuses a folder that still has entries. The
            // recursive call takes over child and closes it. A failure is noted and the remaining
            // entries are still removed.
            if (child < 0 || !removeContents(child, depth + 1) || ::unlinkat(dirFd, name, AT_REMOVEDIR) != 0) {
                ok = false;
            }
        }
        else if (::unlinkat(dirFd, name, 0) != 0) {
            ok = false;
        }
    }
    // closedir may overwrite errno, which removeDirectory turns into its error code.
    const int saved = errno;
    ::closedir(dir); // closes dirFd too
    errno = saved;
    return ok;
}

QString canonical(const QString& path)
{
    // canonicalFilePath is empty for a path that does not exist; the cleaned absolute path then
    // stands in, with its links unresolved.
    const QString c = QFileInfo(path).canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : c;
}

bool isInside(const QString& inner, const QString& outer)
{
    if (inner == outer) {
        return true;
    }
    // The slash keeps "/data/ab" from counting as inside "/data/a". An outer of "/" already ends
    // in one.
    const QString prefix = outer.endsWith(QLatin1Char('/')) ? outer : outer + QLatin1Char('/');
    return inner.startsWith(prefix);
}

} // namespace

namespace detail {

// Callers also read errno after a false: keepStoppedSaveAside tries its next name on EEXIST and
// gives up on anything else. linkOnly goes straight to the link and unlink way.
bool renameWithoutReplace(const QByteArray& from, const QByteArray& to, bool linkOnly)
{
    if (linkOnly || ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
        // Only these three errors mean that the flag is not supported here. Any other, such as
        // EEXIST, is the real answer, and the fallback must not try again.
        if (!linkOnly && errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
            return failErrno();
        }
        // Filesystems without RENAME_NOREPLACE: link refuses an existing name.
        if (::link(from.constData(), to.constData()) != 0) {
            return failErrno();
        }
        // For a moment the file has both names. If the old one cannot go, the new one is taken
        // back, so that a failed rename does not leave the file under two names.
        if (::unlink(from.constData()) != 0) {
            const int e = errno;
            ::unlink(to.constData());
            return fail(fromErrno(e));
        }
    }
    t_lastError = 0;
    return true;
}

} // namespace detail

// Several codes share an outcome: 80 and 183 both give AlreadyExists, 2 and 3 both NotFound.
FileErrorOutcome classifyFileError(int code)
{
    switch (code) {
    case 0:
        return FileErrorOutcome::None;
    case 32:
        return FileErrorOutcome::Locked;
    case 80:
    case 183:
        return FileErrorOutcome::AlreadyExists;
    case 2:
    case 3:
        return FileErrorOutcome::NotFound;
    case 5:
        return FileErrorOutcome::AccessDenied;
    default:
        return FileErrorOutcome::Other;
    }
}

int lastFileError()
{
    return t_lastError;
}

// ---------------------------------------------------------------- FileHandle

FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_fd(other.m_fd)
    , m_flags(other.m_flags)
    , m_path(std::move(other.m_path))
{
    // Otherwise both handles would close the same descriptor number, which may by then belong to
    // another file.
    other.m_fd = -1;
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept
{
    // Moving a handle onto itself would otherwise close the file it is meant to keep.
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_flags = other.m_flags;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

FileHandle::~FileHandle()
{
    close();
}

void FileHandle::close()
{
    if (m_fd >= 0) {
        // Closing the last descriptor releases the flock.
        ::close(m_fd);
        m_fd = -1;
    }
    m_flags = 0;
    m_path.clear();
}

bool openFileHandle(FileHandle& holder, const QString& file, int creationMode, int flags)
{
    // The handle gives up its old file and lock even when the new open then fails.
    holder.close();
    if (file.isEmpty()) {
        return fail(kFileErrorNotFound);
    }
    // Stored as an absolute path, so a later change of the working directory does not mislead
    // renameOpenFile.
    const QString path = QFileInfo(file).absoluteFilePath();
    int oflags = O_CLOEXEC;
    const bool read = (flags & kFileRead) != 0;
    const bool write = (flags & kFileWrite) != 0;
    oflags |= write ? (read ? O_RDWR : O_WRONLY) : O_RDONLY;
    // No mode truncates: an existing file keeps its content until a writer changes it. O_EXCL
    // makes kCreateNew fail on a name that is taken.
    switch (creationMode) {
    case kCreateNew:
        oflags |= O_CREAT | O_EXCL;
        break;
    case kOpenExisting:
        break;
    case kOpenAlways:
        oflags |= O_CREAT;
        break;
    default:
        return fail(kFileErrorOther);
    }
    const int fd = ::open(nativePath(path).constData(), oflags, 0666);
    if (fd < 0) {
        return failErrno();
    }
    struct stat st { };
    // A folder can be opened for reading, so it has to be turned away here.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail(kFileErrorAccessDenied);
    }
    // A writer locks exclusively, a reader with either deny flag shares, and a plain reader takes
    // no lock. With a denying reader in place, a second one gets in while a writer gets
    // kFileErrorSharingViolation at once, as LOCK_NB does not wait. flock is advisory: it binds
    // only programs that take it too.
    int lock = 0;
    if (write) {
        lock = LOCK_EX;
    }
    else if ((flags & (kFileDenyRead | kFileDenyWrite)) != 0) {
        lock = LOCK_SH;
    }
    if (lock != 0) {
        int rc = 0;
        do {
            rc = ::flock(fd, lock | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int e = errno;
            ::close(fd);
            return fail(e == EWOULDBLOCK ? kFileErrorSharingViolation : fromErrno(e));
        }
    }
    // Filled only after every check has passed, so a failed open leaves the handle closed.
    holder.m_fd = fd;
    holder.m_flags = flags;
    holder.m_path = path;
    t_lastError = 0;
    return true;
}

bool openFileHandle(FileHandle& holder, const QFileInfo& file, int creationMode, int flags)
{
    return openFileHandle(holder, file.absoluteFilePath(), creationMode, flags);
}

bool renameOpenFile(FileHandle& holder, const QString& newFile)
{
    if (!holder.isValid()) {
        return fail(kFileErrorOther);
    }
    // The right must have been asked for at the open; the system itself does not check it on a
    // rename.
    if ((holder.m_flags & kFileDeleteRight) == 0) {
        return fail(kFileErrorAccessDenied);
    }
    if (newFile.isEmpty()) {
        return fail(kFileErrorNotFound);
    }
    const QString target = QFileInfo(newFile).absoluteFilePath();
    const QByteArray from = nativePath(holder.m_path);
    const QByteArray to = nativePath(target);

    // The path must still name the file we hold open.
    struct stat held { };
    struct stat named { };
    // Device and inode together identify a file. open follows a link but lstat does not, so a
    // handle opened through a link is refused here as well.
    if (::fstat(holder.m_fd, &held) != 0 || ::lstat(from.constData(), &named) != 0 || held.st_dev != named.st_dev
        || held.st_ino != named.st_ino) {
        return fail(kFileErrorNotFound);
    }

    if (!detail::renameWithoutReplace(from, to, false)) {
        return false;
    }
    // The next rename compares against this path. The descriptor and its lock are not affected by
    // the rename.
    holder.m_path = target;
    t_lastError = 0;
    return true;
}

bool renameOpenFile(FileHandle& holder, const QFileInfo& newFile)
{
    return renameOpenFile(holder, newFile.absoluteFilePath());
}

// An empty file gives an empty array; nullopt means failure. Afterwards the file position is at
// the end of what was read.
std::optional<QByteArray> readWholeFile(const FileHandle& holder)
{
    if (!holder.isValid()) {
        fail(kFileErrorOther);
        return std::nullopt;
    }
    struct stat st { };
    if (::fstat(holder.fd(), &st) != 0 || st.st_size < 0) {
        failErrno();
        return std::nullopt;
    }
    if (::lseek(holder.fd(), 0, SEEK_SET) != 0) {
        failErrno();
        return std::nullopt;
    }
    QByteArray bytes;
    try {
        bytes.resize(static_cast<qsizetype>(st.st_size));
    }
    catch (const std::bad_alloc&) {
        fail(kFileErrorOther);
        return std::nullopt;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(holder.fd(), bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A short read is no error and the loop goes on, but an end before the expected size fails
        // the call instead of returning a partial file.
        if (n <= 0) {
            // Shorter than its size: the file changed under us or cannot be read.
            if (n < 0) {
                failErrno();
            }
            else {
                fail(kFileErrorOther);
            }
            return std::nullopt;
        }
        done += n;
    }
    t_lastError = 0;
    return bytes;
}

// Writes from the current position and cuts the file where the write ends. At position 0, 4 bytes
// leave a 10-byte file with 4; right after readWholeFile the position is 10 and the same call
// gives 14. A failure midway leaves the file partly written.
bool writeWholeFile(const FileHandle& holder, const QByteArray& bytes)
{
    if (!holder.isValid()) {
        return fail(kFileErrorOther);
    }
    if (!writeAll(holder.fd(), bytes.constData(), static_cast<size_t>(bytes.size()))) {
        return failErrno();
    }
    const off_t end = ::lseek(holder.fd(), 0, SEEK_CUR);
    if (end < 0 || ::ftruncate(holder.fd(), end) != 0) {
        return failErrno();
    }
    t_lastError = 0;
    return true;
}

bool replaceFileContents(const FileHandle& holder, const std::string& bytes)
{
    if (!holder.isValid()) {
        return fail(kFileErrorOther);
    }
    // Going back to the start is what turns the write below into a replacement.
    if (::lseek(holder.fd(), 0, SEEK_SET) != 0) {
        return failErrno();
    }
    return writeWholeFile(holder, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

// The caller owns the stream and has to close it.
std::FILE* openFile(const QString& path, const char* mode)
{
    if (path.isEmpty() || mode == nullptr) {
        fail(kFileErrorNotFound);
        return nullptr;
    }
    // "e": close on exec, so a started tool never inherits our streams.
    std::string m(mode);
    m += 'e';
    std::FILE* f = std::fopen(nativePath(path).constData(), m.c_str());
    if (f == nullptr) {
        failErrno();
    }
    return f;
}

std::FILE* openFile(const char16_t* path, const char16_t* mode)
{
    if (path == nullptr || mode == nullptr) {
        fail(kFileErrorNotFound);
        return nullptr;
    }
    return openFile(QString::fromUtf16(path), QString::fromUtf16(mode).toLatin1().constData());
}

// Returns the absolute path, or an empty string on failure; lastFileError is not set.
QString makeFolderPath(const QString& folder)
{
    if (folder.isEmpty()) {
        return QString();
    }
    const QFileInfo info(folder);
    const QString abs = info.absoluteFilePath();
    if (info.isDir()) {
        return abs;
    }
    if (!QDir().mkpath(abs)) {
        return QString();
    }
    return abs;
}

bool removeDirectory(const QString& folder)
{
    if (folder.trimmed().isEmpty()) {
        return fail(kFileErrorAccessDenied);
    }
    // Cleaning also drops a trailing slash, with which lstat would follow a link instead of seeing
    // it.
    const QString abs = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QByteArray native = nativePath(abs);
    struct stat st { };
    if (::lstat(native.constData(), &st) != 0) {
        return failErrno();
    }
    // The folder itself must be a real folder, not a link to one.
    if (!S_ISDIR(st.st_mode)) {
        return fail(kFileErrorAccessDenied);
    }
    // A parent folder may still be a link, so the checks below use the resolved path too.
    const QString real = canonical(abs);
    if (abs == QLatin1String("/") || real == QLatin1String("/") || QDir(abs).isRoot()) {
        return fail(kFileErrorAccessDenied);
    }
    // The root of a mounted filesystem is a root too.
    struct stat parent { };
    const QByteArray parentNative = nativePath(QFileInfo(real).path());
    if (::stat(parentNative.constData(), &parent) == 0 && parent.st_dev != st.st_dev) {
        return fail(kFileErrorAccessDenied);
    }
    const QString home = canonical(QDir::homePath());
    const QByteArray envHome = qgetenv("HOME");
    const QString home2 = envHome.isEmpty() ? home : canonical(QFile::decodeName(envHome));
    // Refuses the home folder and every folder above it: with a home of "/home/u", "/home" is
    // refused while "/home/u/tmp" passes.
    if (isInside(home, real) || isInside(home2, real)) {
        return fail(kFileErrorAccessDenied);
    }
    // O_NOFOLLOW again, as the name may have become a link since the lstat. removeContents takes
    // over the descriptor. If it fails, whatever it had already removed is gone.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return failErrno();
    }
    if (!removeContents(fd, 0)) {
        return failErrno();
    }
    if (::rmdir(native.constData()) != 0) {
        return failErrno();
    }
    t_lastError = 0;
    return true;
}

// The time of day is dropped. For 5 March the text starts with "05-03" when european is set,
// otherwise with "03/05".
QString formatDateTime(bool european, const QDateTime& dateTime)
{
    return dateTime.date().toString(european ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("MM/dd/yyyy"));
}

std::string toUtf8StdString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // The explicit length keeps any null characters inside the text.
    return std::string(utf8.constData(), static_cast<size_t>(utf8.size()));
}

bool readWholeFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString* error)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (path.isEmpty() || !file.exists()) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" could not be found.").arg(name);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" is not accessible.").arg(name);
        return false;
    }
    if (file.size() > maxBytes) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" is too large.").arg(name);
        return false;
    }
    // The buffer is sized by the file, not by the limit: QIODevice::read(n) allocates n bytes
    // before it reads and the array it returns keeps them, and some limits are gigabytes.
    bytes = file.read(std::min(file.size(), maxBytes) + 1);
    // A file that grew since its size was taken: the rest in steps, to one byte past the limit.
    constexpr qint64 kStep = 1 << 20;
    // The first read asks for one byte more than the size, to notice growth. With a limit of 100
    // and a file of 40 that has grown to 150, it gets 41 bytes, the loop asks for 60 more, and 101
    // is over the limit.
    while (bytes.size() <= maxBytes && !file.atEnd()) {
        const QByteArray more = file.read(std::min(maxBytes + 1 - bytes.size(), kStep));
        if (more.isEmpty())
            break;
        bytes += more;
    }
    // Too much content is refused, never cut to the limit.
    if (bytes.size() > maxBytes || file.error() != QFileDevice::NoError) {
        if (error != nullptr)
            *error = QStringLiteral("File \"%1\" could not be read.").arg(name);
        bytes.clear();
        return false;
    }
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error, SaveDurability durability)
{
    AtomicFile file(path, durability);
    // The steps stop at the first failure, and the destructor then removes a temporary that is
    // still open. False does not prove that the old content stands: commit can still fail after
    // its rename, when it syncs the folder.
    if (!file.open() || !file.write(bytes.constData(), static_cast<size_t>(bytes.size())) || !file.commit()) {
        if (error != nullptr)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace Tqn
