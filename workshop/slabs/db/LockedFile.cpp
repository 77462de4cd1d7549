#include "workshop/slabs/db/LockedFile.h"

#include <QtCore/QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace SlabInventoryModule {

LockedFile::LockedFile(LockedFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
{
}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept
{
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
    }
    return *this;
}

LockedFile::~LockedFile()
{
    close();
}

void LockedFile::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

LockOutcome tryLockByte(int fd, bool exclusive)
{
    struct flock lock { };
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kEditLockByte;
    lock.l_len = 1;
    if (::fcntl(fd, F_OFD_SETLK, &lock) == 0)
        return LockOutcome::Locked;
    return errno == EAGAIN || errno == EACCES ? LockOutcome::Busy : LockOutcome::Failed;
}

LockOutcome lockByteWithRetries(int fd, bool exclusive)
{
    constexpr int kAttempts = 5;
    LockOutcome outcome = LockOutcome::Failed;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        outcome = tryLockByte(fd, exclusive);
        if (outcome != LockOutcome::Busy)
            return outcome;
    }
    return outcome;
}

bool stillNamesFile(int fd, const QString& path)
{
    struct stat held { };
    struct stat named { };
    if (::fstat(fd, &held) != 0 || held.st_nlink == 0)
        return false;
    if (::stat(QFile::encodeName(path).constData(), &named) != 0)
        return false;
    return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

OpenOutcome openForEdit(const QString& path, LockedFile& out)
{
    out.close();
    const QByteArray name = QFile::encodeName(path);
    // A save that replaces the file at every attempt is a peer gone wrong; give up then.
    constexpr int kReopens = 8;
    for (int attempt = 0; attempt < kReopens; ++attempt) {
        const int fd = ::open(name.constData(), O_RDWR | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? OpenOutcome::Missing : OpenOutcome::Failed;
        LockedFile file(fd, path);
        switch (tryLockByte(fd, true)) {
        case LockOutcome::Busy:
            return OpenOutcome::Busy;
        case LockOutcome::Failed:
            return OpenOutcome::Failed;
        case LockOutcome::Locked:
            break;
        }
        if (stillNamesFile(fd, path)) {
            out = std::move(file);
            return OpenOutcome::Opened;
        }
    }
    return OpenOutcome::Failed;
}

} // namespace SlabInventoryModule
