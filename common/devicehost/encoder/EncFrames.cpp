/*
 * Turns a frame type and payload into escaped wire bytes and takes a byte stream apart into
 * checked frames. Both directions use one length table and one checksum. In the parser, push
 * handles start bytes and escapes and hands decoded values to take, which steps through type,
 * payload and checksum. An unknown type, a bad escape or a wrong checksum sends it back to hunting
 * for a start byte.
 */
#include "devicehost/encoder/EncFrames.h"

namespace Tqn::Enc {

// Each length is the sum of the field sizes: Motion is 1 + 4 = 5. No entry may exceed kMaxPayload,
// because the parser fills a fixed array of that size relying on this table alone.
std::optional<std::size_t> payloadLength(uint8_t type)
{
    switch (static_cast<FrameType>(type)) {
    case FrameType::Position:
        return 12;
    case FrameType::Adc:
        return 8;
    case FrameType::Gravity:
        return 12;
    case FrameType::Status:
        return 2;
    case FrameType::Battery:
        return 2;
    case FrameType::Temperature:
        return 2;
    case FrameType::Accel:
        return 1;
    case FrameType::Motion:
        return 5;
    case FrameType::Index:
        return 1;
    case FrameType::RemoteButton:
        return 2;
    case FrameType::RemoteLed:
        return 1;
    case FrameType::RemoteName:
        return kRemoteNameLength;
    case FrameType::RemoteProgram:
        return 1;
    case FrameType::Reset:
        return 0;
    case FrameType::MotionSensitivity:
        return 2;
    case FrameType::ReadInclinometer:
        return 0;
    }
    return std::nullopt;
}

uint8_t checksum(uint8_t type, const uint8_t* payload, std::size_t length)
{
    unsigned sum = type;
    for (std::size_t i = 0; i < length; ++i)
        sum += payload[i];
    // Type 0x41 with payload 05 03 sums to 0x49 and gives 0xB7. A sum with low byte 0 gives 0x100,
    // which the cast makes 0.
    return uint8_t(0x100 - (sum & 0xFF));
}

namespace {

void putEscaped(std::vector<uint8_t>& out, uint8_t b)
{
    if (b == kStart || b == kEscape) {
        out.push_back(kEscape);
        out.push_back(uint8_t(b ^ kEscapeXor));
    }
    else {
        out.push_back(b);
    }
}

} // namespace

std::vector<uint8_t> encodeFrame(FrameType type, const uint8_t* payload, std::size_t length)
{
    std::vector<uint8_t> out;
    // The worst case is one start byte and two bytes for everything else, 2 * length + 5.
    out.reserve(2 * length + 6);
    out.push_back(kStart);
    putEscaped(out, uint8_t(type));
    for (std::size_t i = 0; i < length; ++i)
        putEscaped(out, payload[i]);
    putEscaped(out, checksum(uint8_t(type), payload, length));
    return out;
}

// Drops a half-read frame but keeps the counters.
void FrameParser::reset()
{
    m_state = State::Hunting;
    m_escaped = false;
    m_have = 0;
}

bool FrameParser::push(uint8_t byte, Frame& frame)
{
    if (byte == kStart) {
        // A start byte always begins a new frame; one that was still open is lost.
        if (m_state != State::Hunting)
            ++m_stats.truncated;
        m_state = State::Type;
        m_escaped = false;
        m_have = 0;
        return false;
    }
    if (m_state == State::Hunting) {
        ++m_stats.skippedBytes;
        return false;
    }
    if (m_escaped) {
        m_escaped = false;
        // 0xB9 after an escape becomes 0x99 here and is data, since the start test saw the raw
        // byte.
        const uint8_t value = uint8_t(byte ^ kEscapeXor);
        if (value != kStart && value != kEscape) {
            // Only the two framing bytes are ever escaped: the frame is damaged.
            ++m_stats.badEscapes;
            m_state = State::Hunting;
            return false;
        }
        return take(value, frame);
    }
    if (byte == kEscape) {
        m_escaped = true;
        return false;
    }
    return take(byte, frame);
}

bool FrameParser::take(uint8_t value, Frame& frame)
{
    switch (m_state) {
    case State::Hunting:
        return false;
    case State::Type: {
        const std::optional<std::size_t> length = payloadLength(value);
        if (!length) {
            ++m_stats.unknownTypes;
            m_state = State::Hunting;
            return false;
        }
        m_type = value;
        m_want = *length;
        m_have = 0;
        // A type without payload, such as Reset, must skip the payload state, which tests for the
        // end only after storing a byte.
        m_state = m_want > 0 ? State::Payload : State::Checksum;
        return false;
    }
    case State::Payload:
        m_payload[m_have++] = value;
        if (m_have == m_want)
            m_state = State::Checksum;
        return false;
    case State::Checksum:
        m_state = State::Hunting;
        if (value != checksum(m_type, m_payload.data(), m_want)) {
            ++m_stats.badChecksums;
            return false;
        }
        // Payload bytes past length can be left over from an earlier frame.
        frame.type = m_type;
        frame.length = m_want;
        frame.payload = m_payload;
        ++m_stats.frames;
        return true;
    }
    return false;
}

} // namespace Tqn::Enc
