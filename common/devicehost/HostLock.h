#pragma once
// One device host per user and channel prefix: a second host would remove the live host's
// queues when it starts. The lock is an flock() on a file in the runtime folder, released by the
// kernel when the process ends, however it ends.

#include <QtCore/QString>

#include <string>

namespace Tqn::Host {

class HostLock {
public:
    // Takes the lock for the prefix; isHeld() tells whether it was free.
    explicit HostLock(const std::string& prefix);
    ~HostLock();
    HostLock(const HostLock&) = delete;
    HostLock& operator=(const HostLock&) = delete;

    bool isHeld() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
};

} // namespace Tqn::Host
