#pragma once
// Channel names of this process's own, for tests, benchmarks and tools that run beside a
// live host: a fresh prefix in TRACELON_IPC_PREFIX, and when the names end, the queues and
// every shared block under it are removed, in whatever scope (runtime folder) they were made.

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

    // What TRACELON_IPC_PREFIX holds.
    const std::string& prefix() const { return m_prefix; }
    // The prefix the channel's names carry in the current scope (scopedPrefix(prefix())).
    std::string namePrefix() const;

private:
    std::string m_prefix;
};

} // namespace Tqn::Ipc
