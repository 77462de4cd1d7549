#pragma once
// One message of the channel: uint16 id, uint16 shared-block index (0 = inline), payload from byte 4.

#include "ipc/IpcCommon.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace Tqn::Ipc {

struct Message {
    std::array<uint8_t, kMaxMessageSize> bytes {};
    std::size_t length = 0; // bytes received or to send
    unsigned priority = 0;

    uint16_t id() const { return length >= 2 ? loadU16(bytes.data()) : 0; }
    uint16_t blockIndex() const { return length >= kHeaderSize ? loadU16(bytes.data() + 2) : 0; }
    const uint8_t* data() const { return bytes.data(); }
    uint8_t* data() { return bytes.data(); }

    // A message with the payload inline; a payload above 52 bytes is cut (callers route those
    // through a shared block).
    static Message inlineMessage(uint16_t id, const void* payload = nullptr, std::size_t size = 0);
    // A 4-byte message that names the block holding its payload.
    static Message blockMessage(uint16_t id, uint16_t blockIndex);
};

// True when the message is the host's answer to the greeting: id 1 carrying the host's constant,
// inline at byte 4 or at the start of its block.
bool isHandshakeReply(const Message& message);
// The same test for the client's greeting, which the host accepts.
bool isGreeting(const Message& message);

} // namespace Tqn::Ipc
