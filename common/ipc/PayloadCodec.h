#pragma once
// The payload codecs of the channel: little-endian values without padding; a string is an int32
// count and that many UTF-16 code units, a byte array an int32 length and the bytes, a string
// list an int32 count and the strings.
//
// Every read is checked against the bytes that remain; a declared count or length is compared
// with what is left before anything is allocated.

#include "ipc/Message.h"
#include "ipc/forward.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace Tqn::Ipc {

// --- Pointer forms ----------------------------------------------------------------------------
// The readers return the position after the value, or null when [pos, end) is too short or the
// declared count is negative.
const uint8_t* readString(const uint8_t* pos, const uint8_t* end, QString& out);
const uint8_t* readByteArrayPayload(const uint8_t* pos, const uint8_t* end, QByteArray& out);
// The writers return the position after what they wrote, or null when it does not fit before end.
uint8_t* writeString(uint8_t* pos, uint8_t* end, const QString& text);
uint8_t* writeByteArray(uint8_t* pos, uint8_t* end, const QByteArray& bytes);
uint8_t* writeStringList(uint8_t* pos, uint8_t* end, const QStringList& list);

// Encoded sizes, in 64 bits so that no sum overflows.
inline uint64_t encodedSize(const QString& text)
{
    return 4 + 2 * uint64_t(text.size());
}
inline uint64_t encodedSize(const QByteArray& bytes)
{
    return 4 + uint64_t(bytes.size());
}
uint64_t encodedSize(const QStringList& list);

// --- Cursor forms -------------------------------------------------------------------------------
class PayloadWriter {
public:
    PayloadWriter& writeBool(bool v) { return writeU8(v ? 1 : 0); }
    PayloadWriter& writeU8(uint8_t v);
    PayloadWriter& writeU16(uint16_t v);
    PayloadWriter& writeI16(int16_t v) { return writeU16(uint16_t(v)); }
    PayloadWriter& writeI32(int32_t v) { return writeU32(uint32_t(v)); }
    PayloadWriter& writeU32(uint32_t v);
    PayloadWriter& writeI64(int64_t v) { return writeU64(uint64_t(v)); }
    PayloadWriter& writeU64(uint64_t v);
    PayloadWriter& writeDouble(double v);
    PayloadWriter& writeString(const QString& text);
    PayloadWriter& writeByteArray(const QByteArray& bytes);
    PayloadWriter& writeStringList(const QStringList& list);
    PayloadWriter& writeRaw(const void* data, std::size_t size);

    const QByteArray& bytes() const { return m_bytes; }
    QByteArray take() { return std::move(m_bytes); }

private:
    QByteArray m_bytes;
};

class PayloadReader {
public:
    PayloadReader(const uint8_t* data, std::size_t size)
        : m_pos(data)
        , m_end(data + size)
    {
    }
    explicit PayloadReader(const QByteArray& bytes)
        : PayloadReader(reinterpret_cast<const uint8_t*>(bytes.constData()), std::size_t(bytes.size()))
    {
    }
    // The reader only views its bytes: a temporary would be gone before the first read.
    explicit PayloadReader(QByteArray&&) = delete;

    // Each returns false, and leaves the position alone, when the value does not fit.
    bool readBool(bool& v);
    bool readU8(uint8_t& v);
    bool readU16(uint16_t& v);
    bool readI16(int16_t& v);
    bool readU32(uint32_t& v);
    bool readI32(int32_t& v);
    bool readU64(uint64_t& v);
    bool readI64(int64_t& v);
    bool readDouble(double& v);
    bool readString(QString& v);
    bool readByteArray(QByteArray& v);
    bool readStringList(QStringList& v);

    std::size_t remaining() const { return std::size_t(m_end - m_pos); }
    bool atEnd() const { return m_pos == m_end; }

private:
    const uint8_t* m_pos;
    const uint8_t* m_end;
};

// --- Received payloads --------------------------------------------------------------------------
// The payload of a received message: inline (bytes 4 to the received length) or from the block
// that the header names. A block is opened read-only and removed as it is opened.
class ReceivedPayload {
public:
    // Null when the block is missing or refused. A message shorter than its header has no payload.
    static std::optional<ReceivedPayload> open(
        const Message& message, std::size_t length, std::string_view prefix, std::size_t maxBlockSize = kMaxBlockSize);
    // The same with the prefix of the process-wide endpoint (or of the environment when none).
    static std::optional<ReceivedPayload> open(const Message& message, std::size_t length);

    const uint8_t* data() const;
    std::size_t size() const;
    PayloadReader reader() const { return PayloadReader(data(), size()); }
    QByteArray toByteArray() const;

private:
    ReceivedPayload() = default;
    Message m_inline;
    std::size_t m_inlineSize = 0;
    std::shared_ptr<SharedBlock> m_block;
};

// The name prefix of the process-wide endpoint, or the environment's (scoped) when there is none.
std::string currentPrefix();

// Decoders of common payloads: inline or from the block; false when the payload is too short.
bool decodeIpcString(const Message& message, std::size_t length, QString& out);
bool decodeIpcIntPair(const Message& message, std::size_t length, int32_t& first, int32_t& second);
bool decodeIpcByteArray(const Message& message, std::size_t length, QByteArray& out);

} // namespace Tqn::Ipc
