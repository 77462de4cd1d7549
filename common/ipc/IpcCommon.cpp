/*
 * Builds the names under which programs find each other's queues and shared blocks, numbers the
 * blocks and passes diagnostics to a sink. A name is made in steps: the environment's prefix is
 * checked, channelScope adds the user and runtime folder, and the name functions append their own
 * part. Two programs meet only when they arrive at the same prefix, so a change to these steps
 * must reach both sides. The block counters and the log sink are shared by the whole process.
 */
#include "ipc/IpcCommon.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace Tqn::Ipc {

namespace {

std::atomic<uint32_t> g_clientBlockCounter { 0 };
std::atomic<uint32_t> g_hostBlockCounter { 0 };

struct LogState {
    std::mutex mutex;
    LogSink sink;
};

LogState& logState()
{
    static LogState state;
    return state;
}

} // namespace

uint16_t nextBlockIndex(Role role)
{
    if (role == Role::Host) {
        const uint32_t n = g_hostBlockCounter.fetch_add(1, std::memory_order_relaxed);
        // The counter runs on while the modulo keeps the index in the host's range: n = 32768
        // gives 0x8000 again, as n = 0 did.
        return uint16_t(kHostBlockFirst + n % (uint32_t(kHostBlockLast) - kHostBlockFirst + 1));
    }
    const uint32_t n = g_clientBlockCounter.fetch_add(1, std::memory_order_relaxed);
    // The client's range has 32767 values, so n = 32767 wraps to 1 and never to 0, which means
    // inline.
    return uint16_t(kClientBlockFirst + n % (uint32_t(kClientBlockLast) - kClientBlockFirst + 1));
}

bool isValidPrefix(std::string_view prefix, std::size_t maxLength)
{
    if (prefix.size() > maxLength)
        return false;
    for (const char c : prefix) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.'
            || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

std::string prefixFromEnvironment()
{
    const char* value = std::getenv("TRACELON_IPC_PREFIX");
    if (!value)
        return {};
    std::string prefix(value);
    if (!isValidPrefix(prefix))
        throw std::invalid_argument("TRACELON_IPC_PREFIX may hold only letters, digits, '.', '_' and '-' "
                                    "(at most 64 characters)");
    return prefix;
}

namespace {

bool isFolder(const char* path)
{
    struct stat st { };
    return path && *path && ::stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder's path as one spelling, so that "/run/user/1000/" and "/run/user/1000" are one scope.
std::string cleanFolder(std::string path)
{
    std::string clean = std::filesystem::path(path).lexically_normal().string();
    // lexically_normal keeps a trailing slash; the size test leaves the root "/" whole.
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean.empty() ? path : clean;
}

} // namespace

std::string runtimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (isFolder(runtime))
        return cleanFolder(runtime);
    const char* temporary = std::getenv("TMPDIR");
    if (temporary && *temporary)
        return cleanFolder(temporary);
    return "/tmp";
}

std::string channelScope()
{
    // FNV-1a: a short, stable digest of the folder's path, the same in every program.
    uint32_t hash = 2166136261u;
    for (const char c : runtimeFolder()) {
        hash ^= uint8_t(c);
        // Unsigned overflow wraps modulo 2^32, which the hash relies on.
        hash *= 16777619u;
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string scope = "u" + std::to_string(::getuid()) + "r";
    // Highest digit first, with leading zeros kept: user 1000 and hash 0x1a2b give
    // "u1000r00001a2b_".
    for (int shift = 28; shift >= 0; shift -= 4)
        scope += digits[(hash >> shift) & 0xF];
    return scope + "_";
}

std::string scopedPrefix(std::string_view prefix)
{
    return std::string(prefix) + channelScope();
}

std::string hostToClientQueueName(std::string_view prefix)
{
    return std::string(prefix) + "DravikMsgQ1";
}
std::string clientToHostQueueName(std::string_view prefix)
{
    return std::string(prefix) + "DravikMsgQ2";
}

std::string blockName(std::string_view prefix, uint16_t index)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string name(prefix);
    name += "DravikShMem";
    // Four digits, zero-padded: index 10 ends in "000a".
    for (int shift = 12; shift >= 0; shift -= 4)
        name += digits[(index >> shift) & 0xF];
    return name;
}

ChannelOptions ChannelOptions::fromEnvironment()
{
    ChannelOptions options;
    options.prefix = scopedPrefix(prefixFromEnvironment());
    return options;
}

void setLogSink(LogSink sink)
{
    LogState& state = logState();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

void logLine(std::string_view text)
{
    LogState& state = logState();
    std::lock_guard lock(state.mutex);
    if (state.sink) {
        // The sink runs under the lock, so it must not call logLine or setLogSink itself.
        state.sink(text);
        return;
    }
    // The precision bounds the output, since a string_view need not end in a null.
    std::fprintf(stderr, "ipc: %.*s\n", int(text.size()), text.data());
}

} // namespace Tqn::Ipc
