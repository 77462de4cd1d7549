#pragma once
// The smart pen's command-and-reply frames over its L2CAP sequenced-packet link: one frame per
// packet, byte 0 the command, byte 1 the data length (at most 132), then the data; numbers
// little-endian.

#include <QtCore/QByteArray>

#include <array>
#include <cstdint>
#include <initializer_list>

namespace Manager::Pen {

// The PSM the smart pens listen on.
inline constexpr uint16_t kPsm = 0xC237;
inline constexpr int kMaxData = 132;
inline constexpr int kMaxFrame = kMaxData + 2;
inline constexpr int kWordsPerRead = 64;
inline constexpr int kPieceBytes = 128;
inline constexpr int kPiecesPerBlock = 16;
// Blocks are 1024 words: 2048 bytes, 16 pieces, 16 reads.
inline constexpr int kBlockBytes = kPieceBytes * kPiecesPerBlock;

enum Command : uint8_t {
    Identify = 0,
    Version = 1,
    GetName = 2,
    SetName = 3,
    CodeSpace = 4,
    ReadCode = 6,
    BeginWrite = 7,
    Finish = 8,
    StorePiece = 9,
    FlashBlock = 10,
};

struct Frame {
    uint8_t command = 0;
    uint8_t length = 0;
    std::array<uint8_t, kMaxData> data {};

    static Frame make(uint8_t command, std::initializer_list<uint8_t> bytes = {})
    {
        Frame frame;
        frame.command = command;
        for (uint8_t b : bytes)
            frame.data[frame.length++] = b;
        return frame;
    }
    void append(uint8_t b) { data[length++] = b; }
    void appendLe32(uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            append(uint8_t(value >> (8 * i)));
    }
    uint32_t le32(int at = 0) const
    {
        return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16
            | uint32_t(data[at + 3]) << 24;
    }
    QByteArray bytes() const
    {
        QByteArray out;
        out.append(char(command));
        out.append(char(length));
        out.append(reinterpret_cast<const char*>(data.data()), length);
        return out;
    }
    // A reply answers with this command and exactly this length.
    bool is(uint8_t cmd, int len) const { return command == cmd && length == len; }
    // The write commands' answer: one data byte 0.
    bool isAck(uint8_t cmd) const { return is(cmd, 1) && data[0] == 0; }
};

} // namespace Manager::Pen
