/*
 * Takes an exclusive flock on a folder's lock file and writes a random token into it, so that the
 * holder can later notice a writer that ignored the lock. The open descriptor is the lock: acquire
 * stores it once the token is written, tokenIntact reads the file back through it, and release
 * closes it. The descriptor, the folder and the token are set together, and the destructor gives
 * the lock up.
 */
#include "workshop/library/EditLock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtCore/QUuid>

#include "base/files/FileHelpers.h"
#include "base/files/MountLocks.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace LibraryModule {

const QString EditLock::kLockName = QStringLiteral(".lock");
const QString EditLock::kInfoName = QStringLiteral(".lock.info");

namespace {

// A UUID in Id128 form is 32 hex digits without braces or dashes, so it fills the token exactly.
constexpr qsizetype kTokenSize = 32;

} // namespace

EditLock::~EditLock()
{
    release();
}

LockResult EditLock::acquire(const QString& folder)
{
    // A flock belongs to the open file and not to the process, so taking the same folder again
    // would be refused by the lock still held here.
    release();
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    if (Tqn::folderKeepsLocksLocal(folder))
        return LockResult::LocalOnly;

    const QByteArray path = QFile::encodeName(QDir(absolute).filePath(kLockName));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
    if (fd < 0)
        return LockResult::CannotOpen;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? LockResult::Busy : LockResult::CannotOpen;
    }
    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::Id128);
    if (token.size() != kTokenSize || ::pwrite(fd, token.constData(), kTokenSize, 0) != kTokenSize) {
        ::close(fd);
        return LockResult::CannotOpen;
    }
    m_fd = fd;
    m_folder = absolute;
    m_token = token;
    // Reads through m_fd and compares with m_token, so both must be set before this check.
    if (!tokenIntact()) {
        release();
        return LockResult::Busy;
    }
    const QString info = QStringLiteral("host %1, user %2, process %3, since %4\n")
                             .arg(QSysInfo::machineHostName(), qEnvironmentVariable("USER"),
                                 QString::number(QCoreApplication::applicationPid()),
                                 QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
    // Only for the log of whoever is refused: a failure here does not matter.
    (void)Tqn::writeWholeFile(QDir(absolute).filePath(kInfoName), info.toUtf8(), nullptr);
    return LockResult::Locked;
}

void EditLock::release()
{
    if (m_fd < 0)
        return;
    ::close(m_fd); // drops the flock
    m_fd = -1;
    m_token.clear();
}

bool EditLock::tokenIntact() const
{
    if (m_fd < 0)
        return false;
    char buffer[kTokenSize];
    if (::pread(m_fd, buffer, kTokenSize, 0) != kTokenSize)
        return false;
    return QByteArray(buffer, kTokenSize) == m_token;
}

QString EditLock::holderInfo(const QString& folder)
{
    QFile file(QDir(folder).filePath(kInfoName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.read(1024)).trimmed();
}

} // namespace LibraryModule
