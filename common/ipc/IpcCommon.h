#pragma once
// Names, limits, options and the log sink shared by every part of the message channel.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "ipc/MessageIds.h"

namespace Tqn::Ipc {

// Wire limits: a queue message is the 4-byte header and at most 52 inline payload bytes.
inline constexpr std::size_t kMaxMessageSize = 56;
inline constexpr std::size_t kHeaderSize = 4;
inline constexpr std::size_t kMaxInlinePayload = kMaxMessageSize - kHeaderSize;
inline constexpr long kWantedQueueDepth = 64;

// A received block larger than this is refused before anything is mapped or copied.
inline constexpr std::size_t kMaxBlockSize = std::size_t(64) << 20;

// Priorities: requests, posts and events travel at 0, answers at 1, the reader's stop message at 9999.
inline constexpr unsigned kRequestPriority = 0;
inline constexpr unsigned kAnswerPriority = 1;
inline constexpr unsigned kStopPriority = 9999;
// The reader's stop: a 2-byte message of this id on its own queue.
inline constexpr uint16_t kStopId = wireId(ChannelMsg::Stop);

// The greeting: the client sends message 1 with the first value, the host answers with the second.
inline constexpr uint16_t kGreetingId = wireId(ChannelMsg::Greeting);
inline constexpr int32_t kClientGreeting = 0x4E515431;
inline constexpr int32_t kHostAnswer = 0x4E514831;

// Block indices: each side numbers its blocks from its own range, so neither ever reuses a
// block that the other still reads. Index 0 means "payload inline".
inline constexpr uint16_t kClientBlockFirst = 0x0001;
inline constexpr uint16_t kClientBlockLast = 0x7FFF;
inline constexpr uint16_t kHostBlockFirst = 0x8000;
inline constexpr uint16_t kHostBlockLast = 0xFFFF;

enum class Role { Host, Client };

// Session states: no client, waiting for the greeting of a client just launched, connected.
// A client endpoint is connected from the moment it opens the queues.
enum class SessionState : int { Idle = 0, AwaitingGreeting = 1, Connected = 2 };

inline bool isHostBlock(uint16_t index)
{
    return index >= kHostBlockFirst;
}
inline bool isClientBlock(uint16_t index)
{
    return index >= kClientBlockFirst && index <= kClientBlockLast;
}
inline bool isOwnBlock(Role role, uint16_t index)
{
    return role == Role::Host ? isHostBlock(index) : isClientBlock(index);
}
inline bool isPeerBlock(Role role, uint16_t index)
{
    return role == Role::Host ? isClientBlock(index) : isHostBlock(index);
}

// The next block index for blocks that this process writes in the given role.
uint16_t nextBlockIndex(Role role);

// The name prefix from TRACELON_IPC_PREFIX (empty when unset). Throws std::invalid_argument when
// it holds anything but letters, digits, '.', '_' and '-', or is longer than 64 characters:
// the prefix becomes part of kernel object names.
std::string prefixFromEnvironment();
inline constexpr std::size_t kMaxEnvironmentPrefix = 64;
// A whole name prefix: the environment's and the scope.
inline constexpr std::size_t kMaxNamePrefix = 128;
bool isValidPrefix(std::string_view prefix, std::size_t maxLength = kMaxEnvironmentPrefix);

// The folder of the user's running programs: XDG_RUNTIME_DIR where it names a folder, else the
// temporary folder (TMPDIR, or /tmp). The device host takes its one-host lock there.
std::string runtimeFolder();
// Queues and blocks are system-wide kernel objects, while the host's lock holds for one user
// and runtime folder: a second session's host (or another user's) with the same names would
// replace the live host's queues and remove them when it ends. So the names carry the lock's
// scope as a name part: "u<user id>r<8 hex digits of the runtime folder's path>_".
std::string channelScope();
// The prefix every name of the channel carries: the environment's prefix, then the scope.
std::string scopedPrefix(std::string_view prefix);

// Object names without the leading '/': "DravikMsgQ1", "DravikMsgQ2", "DravikShMem%04x".
std::string hostToClientQueueName(std::string_view prefix);
std::string clientToHostQueueName(std::string_view prefix);
std::string blockName(std::string_view prefix, uint16_t index);

struct ChannelOptions {
    // The whole name prefix (scopedPrefix of the environment's for the real channel); every
    // queue and block name starts with it.
    std::string prefix;
    std::chrono::milliseconds replyWait { 10000 }; // a request's wait for its answer
    std::chrono::milliseconds clientGreetingWait { 2000 }; // the client's wait for the host's answer
    std::chrono::milliseconds hostGreetingWait { 10000 }; // the host's wait for a launched client
    std::chrono::milliseconds sendWait { 2000 }; // a send into a full queue gives up after this
    std::chrono::milliseconds pollInterval { 200 }; // the reader looks at its stop flag this often
    long wantedDepth = kWantedQueueDepth;

    // Defaults with the prefix from the environment, scoped to this user and runtime folder.
    static ChannelOptions fromEnvironment();
};

// Diagnostics of the channel (dropped messages, refused peers). The default sink writes to
// standard error; programs route it into their log.
using LogSink = std::function<void(std::string_view)>;
void setLogSink(LogSink sink);
void logLine(std::string_view text);

// Little-endian helpers for the wire format.
inline void storeU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
inline void storeU32(uint8_t* p, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline void storeU64(uint8_t* p, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
inline uint16_t loadU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline uint32_t loadU32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint64_t loadU64(const uint8_t* p)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace Tqn::Ipc
