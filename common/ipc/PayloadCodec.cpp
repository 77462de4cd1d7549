#include "ipc/PayloadCodec.h"

#include "ipc/MessageQueue.h"
#include "ipc/SharedBlock.h"

#include <bit>
#include <limits>

namespace Tqn::Ipc {

namespace {

// Reads an int32 count at pos and checks that count units of unitSize bytes follow before end.
const uint8_t* readCount(const uint8_t* pos, const uint8_t* end, std::size_t unitSize, int32_t& count)
{
    if (end - pos < 4)
        return nullptr;
    count = int32_t(loadU32(pos));
    pos += 4;
    if (count < 0 || uint64_t(count) * unitSize > uint64_t(end - pos))
        return nullptr;
    return pos;
}

} // namespace

const uint8_t* readString(const uint8_t* pos, const uint8_t* end, QString& out)
{
    int32_t count = 0;
    pos = readCount(pos, end, 2, count);
    if (!pos)
        return nullptr;
    QString text(count, Qt::Uninitialized);
    char16_t* units = reinterpret_cast<char16_t*>(text.data());
    for (int32_t i = 0; i < count; ++i)
        units[i] = char16_t(loadU16(pos + 2 * std::size_t(i)));
    out = std::move(text);
    return pos + 2 * std::size_t(count);
}

const uint8_t* readByteArrayPayload(const uint8_t* pos, const uint8_t* end, QByteArray& out)
{
    int32_t count = 0;
    pos = readCount(pos, end, 1, count);
    if (!pos)
        return nullptr;
    out = QByteArray(reinterpret_cast<const char*>(pos), count);
    return pos + count;
}

uint8_t* writeString(uint8_t* pos, uint8_t* end, const QString& text)
{
    const uint64_t size = encodedSize(text);
    if (!pos || text.size() > std::numeric_limits<int32_t>::max() || uint64_t(end - pos) < size)
        return nullptr;
    storeU32(pos, uint32_t(text.size()));
    pos += 4;
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i, pos += 2)
        storeU16(pos, units[i]);
    return pos;
}

uint8_t* writeByteArray(uint8_t* pos, uint8_t* end, const QByteArray& bytes)
{
    const uint64_t size = encodedSize(bytes);
    if (!pos || bytes.size() > std::numeric_limits<int32_t>::max() || uint64_t(end - pos) < size)
        return nullptr;
    storeU32(pos, uint32_t(bytes.size()));
    pos += 4;
    if (!bytes.isEmpty())
        std::memcpy(pos, bytes.constData(), std::size_t(bytes.size()));
    return pos + bytes.size();
}

uint8_t* writeStringList(uint8_t* pos, uint8_t* end, const QStringList& list)
{
    if (!pos || list.size() > std::numeric_limits<int32_t>::max() || end - pos < 4)
        return nullptr;
    storeU32(pos, uint32_t(list.size()));
    pos += 4;
    for (const QString& text : list) {
        pos = writeString(pos, end, text);
        if (!pos)
            return nullptr;
    }
    return pos;
}

uint64_t encodedSize(const QStringList& list)
{
    uint64_t size = 4;
    for (const QString& text : list)
        size += encodedSize(text);
    return size;
}

// --- PayloadWriter ----------------------------------------------------------------------------

PayloadWriter& PayloadWriter::writeRaw(const void* data, std::size_t size)
{
    if (size)
        m_bytes.append(static_cast<const char*>(data), qsizetype(size));
    return *this;
}

PayloadWriter& PayloadWriter::writeU8(uint8_t v)
{
    return writeRaw(&v, 1);
}

PayloadWriter& PayloadWriter::writeU16(uint16_t v)
{
    uint8_t b[2];
    storeU16(b, v);
    return writeRaw(b, 2);
}

PayloadWriter& PayloadWriter::writeU32(uint32_t v)
{
    uint8_t b[4];
    storeU32(b, v);
    return writeRaw(b, 4);
}

PayloadWriter& PayloadWriter::writeU64(uint64_t v)
{
    uint8_t b[8];
    storeU64(b, v);
    return writeRaw(b, 8);
}

PayloadWriter& PayloadWriter::writeDouble(double v)
{
    return writeU64(std::bit_cast<uint64_t>(v));
}

PayloadWriter& PayloadWriter::writeString(const QString& text)
{
    writeI32(int32_t(text.size()));
    const char16_t* units = reinterpret_cast<const char16_t*>(text.utf16());
    for (qsizetype i = 0; i < text.size(); ++i)
        writeU16(units[i]);
    return *this;
}

PayloadWriter& PayloadWriter::writeByteArray(const QByteArray& bytes)
{
    writeI32(int32_t(bytes.size()));
    return writeRaw(bytes.constData(), std::size_t(bytes.size()));
}

PayloadWriter& PayloadWriter::writeStringList(const QStringList& list)
{
    writeI32(int32_t(list.size()));
    for (const QString& text : list)
        writeString(text);
    return *this;
}

// --- PayloadReader ----------------------------------------------------------------------------

bool PayloadReader::readU8(uint8_t& v)
{
    if (remaining() < 1)
        return false;
    v = *m_pos++;
    return true;
}

bool PayloadReader::readBool(bool& v)
{
    uint8_t b = 0;
    if (!readU8(b))
        return false;
    v = b != 0;
    return true;
}

bool PayloadReader::readU16(uint16_t& v)
{
    if (remaining() < 2)
        return false;
    v = loadU16(m_pos);
    m_pos += 2;
    return true;
}

bool PayloadReader::readI16(int16_t& v)
{
    uint16_t u = 0;
    if (!readU16(u))
        return false;
    v = int16_t(u);
    return true;
}

bool PayloadReader::readU32(uint32_t& v)
{
    if (remaining() < 4)
        return false;
    v = loadU32(m_pos);
    m_pos += 4;
    return true;
}

bool PayloadReader::readI32(int32_t& v)
{
    uint32_t u = 0;
    if (!readU32(u))
        return false;
    v = int32_t(u);
    return true;
}

bool PayloadReader::readU64(uint64_t& v)
{
    if (remaining() < 8)
        return false;
    v = loadU64(m_pos);
    m_pos += 8;
    return true;
}

bool PayloadReader::readI64(int64_t& v)
{
    uint64_t u = 0;
    if (!readU64(u))
        return false;
    v = int64_t(u);
    return true;
}

bool PayloadReader::readDouble(double& v)
{
    uint64_t u = 0;
    if (!readU64(u))
        return false;
    v = std::bit_cast<double>(u);
    return true;
}

bool PayloadReader::readString(QString& v)
{
    const uint8_t* next = Ipc::readString(m_pos, m_end, v);
    if (!next)
        return false;
    m_pos = next;
    return true;
}

bool PayloadReader::readByteArray(QByteArray& v)
{
    const uint8_t* next = readByteArrayPayload(m_pos, m_end, v);
    if (!next)
        return false;
    m_pos = next;
    return true;
}

bool PayloadReader::readStringList(QStringList& v)
{
    int32_t count = 0;
    // Every string takes at least its 4-byte count, which bounds the list before reserving.
    const uint8_t* pos = readCount(m_pos, m_end, 4, count);
    if (!pos)
        return false;
    QStringList list;
    list.reserve(count);
    for (int32_t i = 0; i < count; ++i) {
        QString text;
        pos = Ipc::readString(pos, m_end, text);
        if (!pos)
            return false;
        list.append(std::move(text));
    }
    v = std::move(list);
    m_pos = pos;
    return true;
}

// --- ReceivedPayload --------------------------------------------------------------------------

std::optional<ReceivedPayload> ReceivedPayload::open(
    const Message& message, std::size_t length, std::string_view prefix, std::size_t maxBlockSize)
{
    length = std::min(length, kMaxMessageSize);
    if (length < kHeaderSize)
        return std::nullopt;
    ReceivedPayload payload;
    const uint16_t index = loadU16(message.bytes.data() + 2);
    if (index == 0) {
        payload.m_inline = message;
        payload.m_inlineSize = length - kHeaderSize;
        return payload;
    }
    auto block = SharedBlock::openForReading(prefix, index, maxBlockSize);
    if (!block)
        return std::nullopt;
    payload.m_block = std::move(block);
    return payload;
}

std::optional<ReceivedPayload> ReceivedPayload::open(const Message& message, std::size_t length)
{
    if (length >= kHeaderSize && loadU16(message.bytes.data() + 2) == 0)
        return open(message, length, std::string_view());
    return open(message, length, currentPrefix());
}

const uint8_t* ReceivedPayload::data() const
{
    return m_block ? m_block->data() : m_inline.bytes.data() + kHeaderSize;
}

std::size_t ReceivedPayload::size() const
{
    return m_block ? m_block->size() : m_inlineSize;
}

QByteArray ReceivedPayload::toByteArray() const
{
    return QByteArray(reinterpret_cast<const char*>(data()), qsizetype(size()));
}

std::string currentPrefix()
{
    if (const MessageQueue::Impl* endpoint = MessageQueue::instance())
        return endpoint->options().prefix;
    try {
        return scopedPrefix(prefixFromEnvironment());
    }
    catch (const std::exception& e) {
        logLine(e.what());
        return {};
    }
}

bool decodeIpcString(const Message& message, std::size_t length, QString& out)
{
    const auto payload = ReceivedPayload::open(message, length);
    if (!payload)
        return false;
    PayloadReader reader = payload->reader();
    return reader.readString(out);
}

bool decodeIpcIntPair(const Message& message, std::size_t length, int32_t& first, int32_t& second)
{
    const auto payload = ReceivedPayload::open(message, length);
    if (!payload)
        return false;
    PayloadReader reader = payload->reader();
    int32_t a = 0, b = 0;
    if (!reader.readI32(a) || !reader.readI32(b))
        return false;
    first = a;
    second = b;
    return true;
}

bool decodeIpcByteArray(const Message& message, std::size_t length, QByteArray& out)
{
    const auto payload = ReceivedPayload::open(message, length);
    if (!payload)
        return false;
    PayloadReader reader = payload->reader();
    return reader.readByteArray(out);
}

} // namespace Tqn::Ipc
