#include "ipc/PrivateChannelNames.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "ipc/IpcCommon.h"
#include "ipc/MessageQueue.h"
#include "ipc/SharedBlock.h"

namespace Tqn::Ipc {

namespace {

// The names of this user's objects in a kernel folder (/dev/mqueue, /dev/shm) that start with
// the prefix: the prefix is this process's own, so whatever scope followed it, they are ours.
void removeOwnObjects(const char* folder, const std::string& prefix, bool queues)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        struct stat st { };
        if (::lstat(it->path().c_str(), &st) != 0 || st.st_uid != ::geteuid())
            continue;
        if (queues) {
            removeQueue(name);
            continue;
        }
        const std::size_t stem = name.rfind("DravikShMem");
        if (stem != std::string::npos)
            SharedBlock::sweep(name.substr(0, stem));
    }
}

} // namespace

PrivateChannelNames::PrivateChannelNames(std::string_view tag)
{
    static std::atomic<int> counter { 0 };
    m_prefix = std::string(tag) + std::to_string(::getpid()) + "x" + std::to_string(counter++) + "_";
    ::setenv("TRACELON_IPC_PREFIX", m_prefix.c_str(), 1);
}

PrivateChannelNames::~PrivateChannelNames()
{
    removeQueue(hostToClientQueueName(namePrefix()));
    removeQueue(clientToHostQueueName(namePrefix()));
    SharedBlock::sweep(namePrefix());
    // A test may have moved the runtime folder after the names were made (a host of its own).
    removeOwnObjects("/dev/mqueue", m_prefix, true);
    removeOwnObjects("/dev/shm", m_prefix, false);
}

std::string PrivateChannelNames::namePrefix() const
{
    return scopedPrefix(m_prefix);
}

} // namespace Tqn::Ipc
