#include "base/streams/DataStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "base/Exceptions.h"
#include "base/streams/ByteOrder.h"
#include "base/streams/CompressedStream.h"

namespace Ulv {

namespace {

inline void put16(unsigned char* p, uint16_t v)
{
    p[0] = static_cast<unsigned char>(v >> 8);
    p[1] = static_cast<unsigned char>(v);
}

inline void put32(unsigned char* p, uint32_t v)
{
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>(v >> 16);
    p[2] = static_cast<unsigned char>(v >> 8);
    p[3] = static_cast<unsigned char>(v);
}

inline void put64(unsigned char* p, uint64_t v)
{
    put32(p, static_cast<uint32_t>(v >> 32));
    put32(p + 4, static_cast<uint32_t>(v));
}

inline uint16_t get16(const unsigned char* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

inline uint32_t get32(const unsigned char* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16)
        | (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

inline uint64_t get64(const unsigned char* p)
{
    return (static_cast<uint64_t>(get32(p)) << 32) | get32(p + 4);
}

// Encoders and decoders of one element, shared by single values and arrays.
inline void enc(unsigned char* p, double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    put64(p, bits);
}
inline void enc(unsigned char* p, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    put32(p, bits);
}
inline void enc(unsigned char* p, int64_t v)
{
    put64(p, static_cast<uint64_t>(v));
}
inline void enc(unsigned char* p, int32_t v)
{
    put32(p, static_cast<uint32_t>(v));
}
inline void enc(unsigned char* p, int16_t v)
{
    put16(p, static_cast<uint16_t>(v));
}
inline void enc(unsigned char* p, char16_t v)
{
    put16(p, static_cast<uint16_t>(v));
}
inline void enc(unsigned char* p, bool v)
{
    p[0] = v ? 1 : 0;
}

inline void dec(const unsigned char* p, double& v)
{
    const uint64_t bits = get64(p);
    std::memcpy(&v, &bits, 8);
}
inline void dec(const unsigned char* p, float& v)
{
    const uint32_t bits = get32(p);
    std::memcpy(&v, &bits, 4);
}
inline void dec(const unsigned char* p, int64_t& v)
{
    v = static_cast<int64_t>(get64(p));
}
inline void dec(const unsigned char* p, int32_t& v)
{
    v = static_cast<int32_t>(get32(p));
}
inline void dec(const unsigned char* p, int16_t& v)
{
    v = static_cast<int16_t>(get16(p));
}
inline void dec(const unsigned char* p, char16_t& v)
{
    v = static_cast<char16_t>(get16(p));
}
inline void dec(const unsigned char* p, bool& v)
{
    v = p[0] != 0;
}

template <class T> constexpr int32_t wireSize()
{
    return std::is_same_v<T, bool> ? 1 : static_cast<int32_t>(sizeof(T));
}

constexpr int32_t ChunkBytes = 4096;
// Arrays are read in pieces of this size.
constexpr int32_t BulkBytes = 1 << 20;

} // namespace

// ---------------------------------------------------------------- DataWriter

DataWriter::DataWriter(Writer* inner)
    : m_inner(inner)
{
    if (inner == nullptr)
        throw NullPointerException("DataWriter::DataWriter: w == NULL");
    m_fast = dynamic_cast<CompressedWriter*>(inner);
}

bool DataWriter::flush()
{
    if (isClosed())
        return false;
    return m_inner->flush();
}

bool DataWriter::put(const unsigned char* bytes, int32_t len)
{
    // Small values mostly fit the compressing writer's buffer: they go there without the
    // general path's calls. A stream closed meanwhile fails when the buffer goes out.
    if (m_fast != nullptr && m_reporter == nullptr && m_fast->putBuffered(bytes, len)) {
        m_pos += len;
        m_sinceReport += len;
        return true;
    }
    if (isClosed())
        return false;
    if (!m_inner->write(bytes, len))
        return false;
    m_pos += len;
    m_sinceReport += len;
    return reportProgress();
}

bool DataWriter::write(const void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("DataWriter::writeCh: b == NULL");
    if (len < 0)
        throw IllegalArgumentException("DataWriter::writeCh: sz < 0");
    if (len == 0)
        return true;
    return put(static_cast<const unsigned char*>(buf), len);
}

bool DataWriter::writeByte(int8_t v)
{
    const auto b = static_cast<unsigned char>(v);
    return put(&b, 1);
}

bool DataWriter::writeBool(bool v)
{
    const unsigned char b = v ? 1 : 0;
    return put(&b, 1);
}

bool DataWriter::writeShort(int16_t v)
{
    unsigned char b[2];
    enc(b, v);
    return put(b, 2);
}

bool DataWriter::writeChar(char16_t v)
{
    unsigned char b[2];
    enc(b, v);
    return put(b, 2);
}

bool DataWriter::writeInt(int32_t v)
{
    unsigned char b[4];
    enc(b, v);
    return put(b, 4);
}

bool DataWriter::writeLong(int64_t v)
{
    unsigned char b[8];
    enc(b, v);
    return put(b, 8);
}

bool DataWriter::writeFloat(float v)
{
    unsigned char b[4];
    enc(b, v);
    return put(b, 4);
}

bool DataWriter::writeDouble(double v)
{
    unsigned char b[8];
    enc(b, v);
    return put(b, 8);
}

namespace {

// Encodes the elements in chunks; the stream sees the same bytes as element-wise
// writes and stops at the first failure.
template <class T>
bool writeElements(DataWriter& w, const T* v, int32_t count, bool (DataWriter::*raw)(const void*, int32_t))
{
    constexpr int32_t size = wireSize<T>();
    constexpr int32_t perChunk = ChunkBytes / size;
    unsigned char chunk[ChunkBytes];
    for (int32_t i = 0; i < count;) {
        const int32_t n = std::min(perChunk, count - i);
        for (int32_t k = 0; k < n; ++k)
            enc(chunk + k * size, v[i + k]);
        if (!(w.*raw)(chunk, n * size))
            return false;
        i += n;
    }
    return true;
}

} // namespace

#define ULV_DATA_WRITE_ARRAY(T, word, ptr)                                                                             \
    bool DataWriter::write(const T* v, int32_t count)                                                                  \
    {                                                                                                                  \
        if (v == nullptr)                                                                                              \
            throw NullPointerException("DataWriter::write(" word "): " ptr " == NULL");                                \
        if (count < 0)                                                                                                 \
            throw IllegalArgumentException("DataWriter::write(" word "): sz < 0");                                     \
        if (count == 0)                                                                                                \
            return true;                                                                                               \
        return writeElements<T>(                                                                                       \
            *this, v, count, static_cast<bool (DataWriter::*)(const void*, int32_t)>(&DataWriter::write));             \
    }

ULV_DATA_WRITE_ARRAY(double, "double", "d")
ULV_DATA_WRITE_ARRAY(float, "float", "f")
ULV_DATA_WRITE_ARRAY(int64_t, "__int64", "l")
ULV_DATA_WRITE_ARRAY(int32_t, "long", "i")
ULV_DATA_WRITE_ARRAY(int16_t, "short", "s")
ULV_DATA_WRITE_ARRAY(char16_t, "wchar_t", "wc")
ULV_DATA_WRITE_ARRAY(bool, "bool", "b")
#undef ULV_DATA_WRITE_ARRAY

int64_t DataWriter::calcUtf8Len64(const char16_t* wc, int64_t count)
{
    int64_t n = 0;
    for (int64_t i = 0; i < count; ++i) {
        const char16_t u = wc[i];
        n += (u >= 1 && u <= 0x7F) ? 1 : (u <= 0x7FF ? 2 : 3);
    }
    return n;
}

int32_t DataWriter::calcUtf8Len(const char16_t* wc, int32_t count)
{
    if (wc == nullptr)
        throw NullPointerException("DataWriter::calcUtf8Len: wc == NULL");
    if (count < 0)
        throw IllegalArgumentException("DataWriter::calcUtf8Len: sz < 0");
    const int64_t n = calcUtf8Len64(wc, count);
    if (n > INT32_MAX)
        throw IllegalArgumentException("DataWriter::calcUtf8Len: too long");
    return static_cast<int32_t>(n);
}

bool DataWriter::writeUtf8(const char16_t* wc, int32_t count)
{
    if (wc == nullptr)
        throw NullPointerException("DataWriter::writeUtf8: wc == NULL");
    if (count < 0)
        throw IllegalArgumentException("DataWriter::writeUtf8: sz < 0");
    if (isClosed())
        return false;
    unsigned char buf[512 * 3];
    for (int32_t i = 0; i < count;) {
        const int32_t n = std::min<int32_t>(512, count - i);
        int32_t len = 0;
        for (int32_t k = 0; k < n; ++k) {
            const char16_t u = wc[i + k];
            if (u >= 1 && u <= 0x7F) {
                buf[len++] = static_cast<unsigned char>(u);
            }
            else if (u <= 0x7FF) {
                buf[len++] = static_cast<unsigned char>(0xC0 | (u >> 6));
                buf[len++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            }
            else {
                buf[len++] = static_cast<unsigned char>(0xE0 | (u >> 12));
                buf[len++] = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
                buf[len++] = static_cast<unsigned char>(0x80 | (u & 0x3F));
            }
        }
        if (!put(buf, len))
            return false;
        i += n;
    }
    return true;
}

void DataWriter::writeInt(int32_t v, const char* context)
{
    if (!writeInt(v)) {
        if (context != nullptr)
            throw StreamCorruptedException(context);
        throw StreamClosedException("DataWriter::writeInt");
    }
}

void DataWriter::writeShort(int16_t v, const char* context)
{
    if (!writeShort(v)) {
        if (context != nullptr)
            throw StreamCorruptedException(context);
        throw StreamClosedException("DataWriter::writeShort");
    }
}

void DataWriter::writeByte(int8_t v, const char* context)
{
    if (!writeByte(v)) {
        if (context != nullptr)
            throw StreamCorruptedException(context);
        throw StreamClosedException("DataWriter::writeByte");
    }
}

void DataWriter::writeBytes(const void* buf, int32_t len, const char* context)
{
    if (!write(buf, len)) {
        if (context != nullptr)
            throw StreamCorruptedException(context);
        throw StreamCorruptedException("DataWriter::write(char*)");
    }
}

#define ULV_DATA_WRITE_THROWING(T, word)                                                                               \
    void DataWriter::writeArray(const T* v, int32_t count)                                                             \
    {                                                                                                                  \
        if (!write(v, count))                                                                                          \
            throw StreamCorruptedException("PersistentWriter::emitBasicArray: " word);                                 \
    }

ULV_DATA_WRITE_THROWING(double, "double")
ULV_DATA_WRITE_THROWING(float, "float")
ULV_DATA_WRITE_THROWING(int64_t, "long")
ULV_DATA_WRITE_THROWING(int32_t, "integer")
ULV_DATA_WRITE_THROWING(int16_t, "short")
ULV_DATA_WRITE_THROWING(char16_t, "wchar_t")
ULV_DATA_WRITE_THROWING(bool, "bool")
#undef ULV_DATA_WRITE_THROWING

// ---------------------------------------------------------------- DataReader

DataReader::DataReader(Reader* inner)
    : m_inner(inner)
{
    if (inner == nullptr)
        throw NullPointerException("DataReader::DataReader: r == NULL");
    m_fast = dynamic_cast<CompressedReader*>(inner);
}

// Small values mostly sit in the decompressed buffer already: take them without the
// general path's calls.
bool DataReader::takeFast(void* buf, int32_t len)
{
    if (m_fast == nullptr || m_reporter != nullptr || !m_fast->takeBuffered(buf, len))
        return false;
    m_pos += len;
    m_sinceReport += len;
    return true;
}

const unsigned char* DataReader::peekBuffered(int32_t& available) const
{
    available = 0;
    if (m_fast == nullptr || m_reporter != nullptr)
        return nullptr;
    return m_fast->peekBuffered(available);
}

void DataReader::skipBuffered(int32_t len)
{
    if (len <= 0)
        return;
    if (m_fast == nullptr)
        throw IllegalStateException("DataReader::skipBuffered: nothing at hand");
    m_fast->dropBuffered(len);
    m_pos += len;
    m_sinceReport += len;
}

bool DataReader::readFully(void* buf, int32_t len)
{
    if (takeFast(buf, len))
        return true;
    if (isAborted())
        return false;
    auto* p = static_cast<unsigned char*>(buf);
    int32_t done = 0;
    while (done < len) {
        const int32_t n = m_inner->read(p + done, len - done);
        if (n < 1)
            return false;
        done += n;
        m_pos += n;
        m_sinceReport += n;
    }
    return reportProgress();
}

int32_t DataReader::read(void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("DataReader::read(char): c == NULL");
    if (len < 1)
        throw IllegalArgumentException("DataReader::readCh: sz < 1");
    if (m_inner->isEof() || !readFully(buf, len))
        return -1;
    return len;
}

#define ULV_DATA_READ_RAW(name, T, size)                                                                               \
    bool DataReader::name(T& v)                                                                                        \
    {                                                                                                                  \
        unsigned char b[size];                                                                                         \
        if (!takeFast(b, size)) {                                                                                      \
            if (m_inner->isEof() || isAborted())                                                                       \
                return false;                                                                                          \
            if (!readFully(b, size))                                                                                   \
                return false;                                                                                          \
        }                                                                                                              \
        dec(b, v);                                                                                                     \
        return true;                                                                                                   \
    }

ULV_DATA_READ_RAW(readBoolRaw, bool, 1)
ULV_DATA_READ_RAW(readShortRaw, int16_t, 2)
ULV_DATA_READ_RAW(readCharRaw, char16_t, 2)
ULV_DATA_READ_RAW(readInt32Raw, int32_t, 4)
ULV_DATA_READ_RAW(readInt64Raw, int64_t, 8)
ULV_DATA_READ_RAW(readFloatRaw, float, 4)
ULV_DATA_READ_RAW(readDoubleRaw, double, 8)
#undef ULV_DATA_READ_RAW

bool DataReader::readByteRaw(int8_t& v)
{
    unsigned char b = 0;
    if (!takeFast(&b, 1)) {
        if (m_inner->isEof() || isAborted())
            return false;
        if (!readFully(&b, 1))
            return false;
    }
    v = static_cast<int8_t>(b);
    return true;
}

template <class T, class Decode> bool DataReader::readValues(T* v, int32_t count, Decode)
{
    // The stored bytes land in their place in one copy (inflated straight there when large)
    // and are put into host order where they lie. Pieces keep progress reports and
    // cancelling as frequent as for any other record.
    constexpr int32_t size = wireSize<T>();
    static_assert(size == static_cast<int32_t>(sizeof(T)), "values are stored at their own width");
    constexpr int32_t perPiece = BulkBytes / size;
    auto* bytes = reinterpret_cast<unsigned char*>(v);
    for (int32_t i = 0; i < count;) {
        const int32_t n = std::min(perPiece, count - i);
        unsigned char* piece = bytes + static_cast<size_t>(i) * size;
        if (m_inner->isEof() || isAborted() || !readFully(piece, n * size))
            return false;
        detail::toHostOrder<T>(piece, n);
        i += n;
    }
    return true;
}

#define ULV_DATA_READ_ARRAY(T, word, ptr)                                                                              \
    bool DataReader::read(T* v, int32_t count)                                                                         \
    {                                                                                                                  \
        if (v == nullptr)                                                                                              \
            throw NullPointerException("DataReader::read(" word "): " ptr " == NULL");                                 \
        if (count < 1)                                                                                                 \
            throw IllegalArgumentException("DataReader::read(" word "): sz < 1");                                      \
        return readValues(v, count, 0);                                                                                \
    }                                                                                                                  \
    void DataReader::readArray(T* v, int32_t count)                                                                    \
    {                                                                                                                  \
        if (!read(v, count))                                                                                           \
            throw StreamCorruptedException("PersistentReader::readBasicArray (" word ")");                             \
    }

ULV_DATA_READ_ARRAY(double, "double", "d")
ULV_DATA_READ_ARRAY(float, "float", "f")
ULV_DATA_READ_ARRAY(int64_t, "__int64", "l")
ULV_DATA_READ_ARRAY(int32_t, "long", "i")
ULV_DATA_READ_ARRAY(int16_t, "short", "s")
ULV_DATA_READ_ARRAY(char16_t, "wchar_t", "wc")
ULV_DATA_READ_ARRAY(bool, "bool", "b")
#undef ULV_DATA_READ_ARRAY

int32_t DataReader::readInt(const char* context)
{
    int32_t v = 0;
    if (!readInt32Raw(v))
        throw StreamCorruptedException(context != nullptr ? context : "DataReader::readInt: Premature End");
    return v;
}

int16_t DataReader::readShort(const char* context)
{
    int16_t v = 0;
    if (!readShortRaw(v))
        throw StreamCorruptedException(context != nullptr ? context : "DataReader::readShort: Premature End");
    return v;
}

int8_t DataReader::readByte(const char* context)
{
    int8_t v = 0;
    if (!readByteRaw(v))
        throw StreamCorruptedException(context != nullptr ? context : "DataReader::readByte: Premature End");
    return v;
}

int64_t DataReader::readLong()
{
    int64_t v = 0;
    if (!readInt64Raw(v))
        throw StreamCorruptedException("DataReader::readLong: Premature End");
    return v;
}

double DataReader::readDouble()
{
    double v = 0;
    if (!readDoubleRaw(v))
        throw StreamCorruptedException("DataReader::readDouble: Premature End");
    return v;
}

bool DataReader::readBool()
{
    bool v = false;
    if (!readBoolRaw(v))
        throw StreamCorruptedException("DataReader::readBool: Premature End");
    return v;
}

float DataReader::readFloat()
{
    float v = 0;
    if (!readFloatRaw(v))
        throw StreamCorruptedException("DataReader::readFloat: Premature End");
    return v;
}

void DataReader::readBytes(void* buf, int32_t len, const char* context)
{
    if (len == 0)
        return;
    if (read(buf, len) != len)
        throw StreamCorruptedException(context != nullptr ? context : "DataReader::read(char*): Premature End");
}

// Next byte of the string being decoded, refilling in pieces of at most 512 bytes
// and never reading past the string; -1 when the stream ends early.
int DataReader::takeUtfByte(int64_t& remaining)
{
    if (m_utfIndex >= m_utfFill) {
        if (remaining <= 0 || m_inner->isEof())
            return -1;
        const auto n = static_cast<int32_t>(std::min<int64_t>(remaining, sizeof(m_utfBuf)));
        if (!readFully(m_utfBuf, n))
            return -1;
        remaining -= n;
        m_utfIndex = 0;
        m_utfFill = n;
    }
    return m_utfBuf[m_utfIndex++];
}

int32_t DataReader::readUtf8(char16_t* wc, int32_t capacity, int32_t utfSize)
{
    if (wc == nullptr)
        throw NullPointerException("DataReader::readUtf8: wc == NULL");
    if (capacity < 0)
        throw IllegalArgumentException("DataReader::readUtf8: cap < 0");
    if (utfSize < 0)
        throw IllegalArgumentException("DataReader::readUtf8: utfSz < 0");
    m_utfIndex = 0;
    m_utfFill = 0;
    if (utfSize == 0)
        return 0;
    int64_t remaining = utfSize;
    int64_t consumed = 0;
    int32_t left = capacity;
    while (consumed < utfSize) {
        const int b = takeUtfByte(remaining);
        if (b < 0)
            return -1;
        ++consumed;
        char16_t unit = 0;
        switch (b >> 4) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
            unit = static_cast<char16_t>(b);
            break;
        case 12:
        case 13: {
            if (consumed + 1 > utfSize)
                throw UTFDataFormatException("");
            const int c = takeUtfByte(remaining);
            if (c < 0)
                return -1;
            ++consumed;
            if ((c & 0xC0) != 0x80)
                throw UTFDataFormatException("");
            unit = static_cast<char16_t>(((b & 0x1F) << 6) | (c & 0x3F));
            break;
        }
        case 14: {
            if (consumed + 2 > utfSize)
                throw UTFDataFormatException("");
            const int c = takeUtfByte(remaining);
            if (c < 0)
                return -1;
            const int e = takeUtfByte(remaining);
            if (e < 0)
                return -1;
            consumed += 2;
            if ((c & 0xC0) != 0x80 || (e & 0xC0) != 0x80)
                throw UTFDataFormatException("");
            unit = static_cast<char16_t>(((b & 0x0F) << 12) | ((c & 0x3F) << 6) | (e & 0x3F));
            break;
        }
        default:
            throw UTFDataFormatException("");
        }
        if (left > 0) {
            wc[capacity - left] = unit;
            --left;
        }
    }
    return capacity - left;
}

} // namespace Ulv
