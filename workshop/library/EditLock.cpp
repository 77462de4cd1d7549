#include "workshop/library/EditLock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSysInfo>
#include <QtCore/QUuid>

#include "base/files/FileHelpers.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace LibraryModule {

const QString EditLock::kLockName = QStringLiteral(".lock");
const QString EditLock::kInfoName = QStringLiteral(".lock.info");

namespace {

constexpr qsizetype kTokenSize = 32;

QString unescapeMountPath(QStringView text)
{
    // The kernel writes blanks, tabs, line breaks and backslashes as three octal digits.
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 3 < text.size() && text.mid(i + 1, 3).toString().toInt(nullptr, 8) > 0) {
            out += QChar(text.mid(i + 1, 3).toString().toInt(nullptr, 8));
            i += 3;
        }
        else
            out += text[i];
    }
    return out;
}

bool optionsKeepLocksLocal(QStringView options)
{
    for (QStringView option : options.split(u',')) {
        if (option == u"nolock" || option == u"nobrl")
            return true;
        if (option.startsWith(u"local_lock") && option != u"local_lock=none")
            return true;
    }
    return false;
}

bool isUnder(const QString& path, const QString& mountPoint)
{
    if (mountPoint == QStringLiteral("/"))
        return true;
    return path == mountPoint || path.startsWith(mountPoint + u'/');
}

} // namespace

bool mountKeepsLocksLocal(QStringView mountInfo, const QString& absolutePath)
{
    qsizetype bestLength = -1;
    bool bestLocal = false;
    for (QStringView line : mountInfo.split(u'\n')) {
        const auto fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 6)
            continue;
        const QString mountPoint = unescapeMountPath(fields[4]);
        if (!isUnder(absolutePath, mountPoint) || mountPoint.size() < bestLength)
            continue;
        bool local = optionsKeepLocksLocal(fields[5]);
        for (qsizetype i = 6; i < fields.size(); ++i) {
            if (fields[i] == u"-") {
                if (i + 3 < fields.size())
                    local = local || optionsKeepLocksLocal(fields[i + 3]);
                break;
            }
        }
        // A later line of the same mount point is mounted over the earlier one.
        bestLength = mountPoint.size();
        bestLocal = local;
    }
    return bestLocal;
}

EditLock::~EditLock()
{
    release();
}

LockResult EditLock::acquire(const QString& folder)
{
    release();
    const QString absolute = QFileInfo(folder).absoluteFilePath();
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (mounts.open(QIODevice::ReadOnly)
        && mountKeepsLocksLocal(QString::fromUtf8(mounts.readAll()), canonical.isEmpty() ? absolute : canonical))
        return LockResult::LocalOnly;

    const QByteArray path = QFile::encodeName(QDir(absolute).filePath(kLockName));
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0664);
    if (fd < 0)
        return LockResult::CannotOpen;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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
