#include "ipc/PrivateChannelNames.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#include "ipc/IpcCommon.h"
#include "ipc/MessageQueue.h"
#include "ipc/SharedBlock.h"

namespace Tqn::Ipc {

PrivateChannelNames::PrivateChannelNames(std::string_view tag)
{
    static std::atomic<int> counter { 0 };
    m_prefix = std::string(tag) + std::to_string(::getpid()) + "x" + std::to_string(counter++) + "_";
    ::setenv("TRACELON_IPC_PREFIX", m_prefix.c_str(), 1);
}

PrivateChannelNames::~PrivateChannelNames()
{
    removeQueue(hostToClientQueueName(m_prefix));
    removeQueue(clientToHostQueueName(m_prefix));
    SharedBlock::sweep(m_prefix);
}

} // namespace Tqn::Ipc
