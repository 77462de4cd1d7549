/*
 * Moves bytes between callers and memory. The Ulv pair each manage one heap array: the reader
 * hands out what was placed in its buffer up to a set size, and the writer grows its array on
 * demand and keeps a zero byte after the data. Both replace the array through reallocBytes, so a
 * pointer from buffer() is stale after any call that changes the capacity. The Tqn pair work on a
 * QByteArray and answer bad arguments with a return value where the Ulv pair throw.
 */
#include "base/streams/ByteArrayStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/Exceptions.h"

namespace Ulv {

namespace {

unsigned char* reallocBytes(unsigned char* old, int64_t oldSize, int64_t newSize)
{
    // Allocated before the old array is freed, so a failed allocation leaves the caller's buffer
    // and fields as they were. Bytes past the copied part are not initialised.
    auto* fresh = new unsigned char[static_cast<size_t>(newSize)];
    if (old != nullptr && oldSize > 0)
        std::memcpy(fresh, old, static_cast<size_t>(std::min(oldSize, newSize)));
    delete[] old;
    return fresh;
}

} // namespace

ByteArrayReader::ByteArrayReader(int32_t initialCapacity)
{
    // Checked before anything is allocated.
    if (initialCapacity < 0)
        throw IllegalArgumentException("ByteArrayReader: initCap < 0");
    // A capacity of 0 still gets one byte, while m_capacity keeps the 0 that was asked for.
    m_buf = new unsigned char[static_cast<size_t>(std::max<int32_t>(initialCapacity, 1))];
    m_capacity = initialCapacity;
}

ByteArrayReader::~ByteArrayReader()
{
    delete[] m_buf;
}

int32_t ByteArrayReader::read(void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("ByteArrayReader::read: buf == NULL");
    if (len < 0)
        throw IllegalArgumentException("ByteArrayReader::read: bSz < 0");
    // Tested before the end, so an empty read answers 0 even where a longer one would answer -1.
    if (len == 0)
        return 0;
    if (m_pos >= m_size)
        return -1;
    const int32_t n = std::min(len, m_size - m_pos);
    std::memcpy(buf, m_buf + m_pos, static_cast<size_t>(n));
    m_pos += n;
    return n;
}

void ByteArrayReader::setPos(int32_t pos)
{
    if (pos < 0 || pos > m_capacity)
        throw IllegalArgumentException("ByteArrayReader::setPos");
    m_pos = pos;
    // Moving past the size raises it, which keeps position <= size <= capacity: with capacity 100
    // and size 10, setPos(40) makes the size 40.
    if (m_size < pos)
        m_size = pos;
}

void ByteArrayReader::setSize(int32_t size)
{
    if (size < 0 || size > m_capacity)
        throw IllegalArgumentException("ByteArrayReader::setSize");
    m_size = size;
    if (m_pos > size)
        m_pos = size;
}

void ByteArrayReader::ensureCapacity(int32_t capacity)
{
    if (capacity > m_capacity) {
        m_buf = reallocBytes(m_buf, m_capacity, capacity);
        m_capacity = capacity;
    }
}

void ByteArrayReader::setCapacity(int32_t capacity)
{
    if (capacity < 0)
        throw IllegalArgumentException("ByteArrayReader::setCapacity");
    if (capacity == m_capacity)
        return;
    m_buf = reallocBytes(m_buf, m_capacity, std::max<int32_t>(capacity, 1));
    m_capacity = capacity;
    // Shrinking cuts the data, so position and size are both pulled back within the new capacity.
    m_pos = std::min(m_pos, capacity);
    m_size = std::min(m_size, capacity);
}

ByteArrayWriter::ByteArrayWriter(int32_t initialCapacity, int32_t capacityIncrement)
    : m_increment(capacityIncrement)
{
    if (initialCapacity < 0)
        throw IllegalArgumentException("ByteArrayWriter: initCap < 0");
    // One byte more than the capacity, so the closing zero has room even when the buffer is full.
    m_buf = new unsigned char[static_cast<size_t>(initialCapacity) + 1];
    m_buf[0] = 0;
    m_capacity = initialCapacity;
}

ByteArrayWriter::~ByteArrayWriter()
{
    delete[] m_buf;
}

void ByteArrayWriter::ensureCapacity(int64_t capacity)
{
    if (capacity <= m_capacity)
        return;
    int64_t fresh = 0;
    // Without an increment the request grows by half, to at least 128: a request for 101 gives
    // 152, one for 10 gives 128. With an increment of 16, 101 gives 117.
    if (m_increment <= 0)
        fresh = std::max<int64_t>(128, static_cast<int64_t>(std::ceil(1.5 * static_cast<double>(capacity))));
    else
        fresh = capacity + m_increment;
    // One below the int32_t maximum, so that capacity plus the closing zero still fits. A request
    // above it throws before the buffer is touched; only the spare room is trimmed to it.
    constexpr int64_t limit = std::numeric_limits<int32_t>::max() - 1;
    if (capacity > limit)
        throw IllegalArgumentException("ByteArrayWriter::ensureCapacity");
    fresh = std::min(fresh, limit);
    m_buf = reallocBytes(m_buf, static_cast<int64_t>(m_capacity) + 1, fresh + 1);
    m_capacity = static_cast<int32_t>(fresh);
}

bool ByteArrayWriter::write(const void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("ByteArrayWriter::write: buf == NULL");
    if (len < 0)
        throw IllegalArgumentException("ByteArrayWriter::write: bSz < 0");
    if (len == 0)
        return true;
    // Worked out in 64 bits, so a sum beyond int32_t reaches the limit check in ensureCapacity
    // instead of wrapping.
    if (static_cast<int64_t>(m_capacity) - m_wpos < len)
        ensureCapacity(static_cast<int64_t>(m_wpos) + len);
    std::memcpy(m_buf + m_wpos, buf, static_cast<size_t>(len));
    m_wpos += len;
    // Overwriting inside the data after a setPos back leaves the size and the closing zero alone.
    if (m_wpos > m_size) {
        m_size = m_wpos;
        m_buf[m_size] = 0;
    }
    return true;
}

void ByteArrayWriter::setPos(int32_t pos)
{
    if (pos < 0)
        throw IllegalArgumentException("ByteArrayWriter::setPos");
    if (pos > m_capacity)
        ensureCapacity(pos);
    m_wpos = pos;
    if (pos > m_size) {
        m_size = pos;
        m_buf[pos] = 0;
    }
}

void ByteArrayWriter::zeroFill()
{
    // Clears the whole array, data included, but moves neither position nor size.
    std::memset(m_buf, 0, static_cast<size_t>(m_capacity) + 1);
}

void ByteArrayWriter::clear()
{
    m_size = 0;
    m_buf[0] = 0;
    m_wpos = 0;
}

} // namespace Ulv

namespace Tqn {

int32_t ByteArrayReader::read(void* buf, int32_t len)
{
    // The size is asked anew at each call, so the result follows the array's present length; the
    // difference may be negative if it shrank.
    const int64_t left = static_cast<int64_t>(m_bytes->size()) - m_pos;
    if (left <= 0 || len <= 0 || buf == nullptr)
        return 0;
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(left, len));
    std::memcpy(buf, m_bytes->constData() + m_pos, static_cast<size_t>(n));
    m_pos += n;
    return n;
}

int64_t ByteArrayReader::bytesLeftHint() const
{
    const int64_t left = static_cast<int64_t>(m_bytes->size()) - m_pos;
    return left > 0 ? left : 0;
}

bool ByteArrayWriter::write(const void* buf, int32_t len)
{
    if (buf == nullptr || len < 0)
        return false;
    if (len > 0)
        m_bytes.append(static_cast<const char*>(buf), len);
    m_pos += len;
    return true;
}

} // namespace Tqn
