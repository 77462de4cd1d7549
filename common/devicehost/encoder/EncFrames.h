#pragma once
// The serial frames of the arm's encoder board, shared by the host's driver and the simulated
// arm so that both read one table.
//
// A frame: start byte 0x99, a type byte, the payload (its length fixed by the type), and a
// checksum byte that makes the 8-bit sum of type, payload and checksum 0. Between start and end
// every 0x99 or 0xA6 is sent as 0xA6 followed by the byte XOR 0x20, so a start byte never
// appears inside a frame and a receiver resynchronises at the next one. Values are
// little-endian. The link runs at 460800 baud, 8N1, no flow control.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Tqn::Enc {

inline constexpr uint8_t kStart = 0x99;
inline constexpr uint8_t kEscape = 0xA6;
inline constexpr uint8_t kEscapeXor = 0x20;
inline constexpr unsigned kBaud = 460800;

enum class FrameType : uint8_t {
    // Arm to host
    Position = 0x01, // int32 radial, int32 azimuth, int32 elevation (raw counts)
    Adc = 0x02, // int16 elevation A, elevation B, azimuth A, azimuth B
    Gravity = 0x03, // int16 × 6: two sensors of three axes
    Status = 0x04, // uint8 status, uint8 error (StatusBits)
    Battery = 0x05, // uint16 A/D value
    Temperature = 0x06, // int16 hundredths of a degree Celsius
    Accel = 0x07, // uint8 accelerometer state (2 = ready)
    Motion = 0x08, // uint8 motion kind, int32 index
    Index = 0x09, // uint8 IndexBits: marks passed since the last reset
    RemoteButton = 0x0A, // uint8 button (1-4), uint8 long press (0/1): the remote-control receiver
    RemoteLed = 0x0B, // uint8 the receiver's programming LED (0 off, 1 on)
    // The name of the remote the receiver is paired with, sent when it pairs or is asked: up to
    // 12 printable ASCII bytes, the rest zero. The next free type after the receiver's other
    // reports; the payload is fixed like every other, so a longer name is cut by the receiver.
    RemoteName = 0x0C,
    // Host to arm
    Reset = 0x40, // no payload: clear counters and index marks
    MotionSensitivity = 0x41, // uint8 hit, uint8 plane (0 off, 1-10)
    ReadInclinometer = 0x42, // no payload: send one Gravity frame
    RemoteProgram = 0x43, // uint8: hold (1) or release (0) the receiver's programming button
};

enum StatusBits : uint8_t {
    StatusInitialised = 0x01,
    StatusLimitAlarm = 0x02,
    StatusGravityReady = 0x04,
};

enum IndexBits : uint8_t {
    IndexAzimuth = 0x01,
    IndexElevation = 0x02,
};

// Payload length of a type; empty for a type that the table does not know.
std::optional<std::size_t> payloadLength(uint8_t type);

// The checksum of type and payload.
uint8_t checksum(uint8_t type, const uint8_t* payload, std::size_t length);

// One whole frame, escaped, ready to write.
std::vector<uint8_t> encodeFrame(FrameType type, const uint8_t* payload, std::size_t length);

inline constexpr std::size_t kMaxPayload = 12;
inline constexpr std::size_t kRemoteNameLength = 12;

struct Frame {
    uint8_t type = 0;
    std::array<uint8_t, kMaxPayload> payload {};
    std::size_t length = 0;
};

// Reads frames from a byte stream that arrives in pieces of any size. Garbage before a start
// byte, unknown types, bad checksums and frames cut short by a new start byte are skipped and
// counted; the parser never stops.
class FrameParser {
public:
    struct Stats {
        uint64_t frames = 0; // good frames delivered
        uint64_t skippedBytes = 0; // bytes outside any frame
        uint64_t unknownTypes = 0;
        uint64_t badChecksums = 0;
        uint64_t truncated = 0; // frames cut by a start byte
        uint64_t badEscapes = 0;
    };

    // Feeds bytes; calls sink(frame) for every good frame, in order.
    template <class Sink> void feed(const uint8_t* data, std::size_t size, Sink&& sink)
    {
        for (std::size_t i = 0; i < size; ++i) {
            Frame frame;
            if (push(data[i], frame))
                sink(static_cast<const Frame&>(frame));
        }
    }
    // One byte; true when it completed a good frame, which is then in frame.
    bool push(uint8_t byte, Frame& frame);
    void reset();
    const Stats& stats() const { return m_stats; }

private:
    enum class State { Hunting, Type, Payload, Checksum };
    bool take(uint8_t value, Frame& frame);

    State m_state = State::Hunting;
    bool m_escaped = false;
    uint8_t m_type = 0;
    std::size_t m_want = 0;
    std::size_t m_have = 0;
    std::array<uint8_t, kMaxPayload> m_payload {};
    Stats m_stats;
};

// Little-endian field helpers for frame payloads.
inline int32_t frameI32(const uint8_t* p)
{
    return int32_t(uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
}
inline int16_t frameI16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0] | (p[1] << 8)));
}
inline uint16_t frameU16(const uint8_t* p)
{
    return uint16_t(p[0] | (p[1] << 8));
}
inline void putI32(uint8_t* p, int32_t v)
{
    const uint32_t u = uint32_t(v);
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(u >> (8 * i));
}
inline void putU16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace Tqn::Enc
