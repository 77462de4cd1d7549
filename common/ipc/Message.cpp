/*
 * Builds outgoing messages, with the payload inline or named by a block index, and recognises the
 * two handshake messages through one shared test of id and leading constant.
 */
#include "ipc/Message.h"

#include "ipc/PayloadCodec.h"

#include <algorithm>

namespace Tqn::Ipc {

Message Message::inlineMessage(uint16_t id, const void* payload, std::size_t size)
{
    Message m;
    size = std::min(size, kMaxInlinePayload);
    storeU16(m.bytes.data(), id);
    storeU16(m.bytes.data() + 2, 0);
    // With a null payload the length still counts size bytes, which stay zero.
    if (payload && size)
        std::memcpy(m.bytes.data() + kHeaderSize, payload, size);
    m.length = kHeaderSize + size;
    return m;
}

Message Message::blockMessage(uint16_t id, uint16_t blockIndex)
{
    Message m;
    storeU16(m.bytes.data(), id);
    storeU16(m.bytes.data() + 2, blockIndex);
    m.length = kHeaderSize;
    return m;
}

namespace {

bool carriesConstant(const Message& message, int32_t constant)
{
    if (message.length < kHeaderSize || message.id() != kGreetingId)
        return false;
    // Opened only after the id has matched, so other messages' blocks are left alone here.
    const auto payload = ReceivedPayload::open(message, message.length);
    if (!payload)
        return false;
    PayloadReader reader = payload->reader();
    int32_t value = 0;
    // Bytes after the constant are not looked at.
    return reader.readI32(value) && value == constant;
}

} // namespace

bool isHandshakeReply(const Message& message)
{
    return carriesConstant(message, kHostAnswer);
}
bool isGreeting(const Message& message)
{
    return carriesConstant(message, kClientGreeting);
}

} // namespace Tqn::Ipc
