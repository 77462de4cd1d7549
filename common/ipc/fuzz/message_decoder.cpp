// Feeds arbitrary bytes to the channel's message checks and payload decoders, as a peer could.

#include "ipc/Message.h"
#include "ipc/PayloadCodec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

using namespace Tqn::Ipc;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input as one received message. Its block index is cleared: blocks are named objects of
    // the system, not part of the bytes a fuzzer can reach.
    Message m;
    m.length = std::min(size, kMaxMessageSize);
    if (m.length)
        std::memcpy(m.bytes.data(), data, m.length);
    if (m.length >= kHeaderSize)
        m.bytes[2] = m.bytes[3] = 0;
    QString text;
    QByteArray bytes;
    int32_t a = 0, b = 0;
    decodeIpcString(m, m.length, text);
    decodeIpcIntPair(m, m.length, a, b);
    decodeIpcByteArray(m, m.length, bytes);
    isHandshakeReply(m);
    isGreeting(m);

    // The input as a payload of any length, read by a sequence of value reads that its first
    // bytes choose.
    const size_t opCount = std::min<size_t>(size, 12);
    PayloadReader reader(data + opCount, size - opCount);
    for (size_t i = 0; i < opCount; ++i) {
        bool flag;
        uint8_t u8;
        uint16_t u16;
        int32_t i32;
        uint64_t u64;
        double d;
        QString s;
        QByteArray ba;
        QStringList list;
        switch (data[i] % 9) {
        case 0:
            reader.readBool(flag);
            break;
        case 1:
            reader.readU8(u8);
            break;
        case 2:
            reader.readU16(u16);
            break;
        case 3:
            reader.readI32(i32);
            break;
        case 4:
            reader.readU64(u64);
            break;
        case 5:
            reader.readDouble(d);
            break;
        case 6:
            reader.readString(s);
            break;
        case 7:
            reader.readByteArray(ba);
            break;
        default:
            reader.readStringList(list);
            break;
        }
    }
    return 0;
}
