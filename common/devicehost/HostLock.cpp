#include "devicehost/HostLock.h"

#include "ipc/IpcCommon.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Tqn::Host {

HostLock::HostLock(const std::string& prefix)
{
    // The channel's names are scoped by the same folder, so that a host that holds its lock
    // also holds names of its own. The user id keeps users apart where the folder is shared;
    // the prefix is checked by the channel (letters, digits, '.', '_', '-').
    const QString folder = QFile::decodeName(Tqn::Ipc::runtimeFolder().c_str());
    m_path = QDir(folder).filePath(QStringLiteral("tracelon-host-%1-%2.lock")
                                       .arg(::getuid())
                                       .arg(QString::fromStdString(prefix.empty() ? std::string("default") : prefix)));
    const QByteArray name = QFile::encodeName(m_path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
}

HostLock::~HostLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace Tqn::Host
