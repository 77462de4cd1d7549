#pragma once
// Channel names of this process's own, for tests, benchmarks and tools that run beside a
// live host: a fresh prefix in TRACELON_IPC_PREFIX, and when the names end, the two queues
// and every shared block under it are removed.

#include <string>
#include <string_view>

namespace Tqn::Ipc {

class PrivateChannelNames {
public:
    // The prefix is tag, the process id, "x" and a running number, then "_".
    explicit PrivateChannelNames(std::string_view tag);
    ~PrivateChannelNames();
    PrivateChannelNames(const PrivateChannelNames&) = delete;
    PrivateChannelNames& operator=(const PrivateChannelNames&) = delete;

    const std::string& prefix() const { return m_prefix; }

private:
    std::string m_prefix;
};

} // namespace Tqn::Ipc
