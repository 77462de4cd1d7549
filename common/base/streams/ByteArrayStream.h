/*
 * Four in-memory ends for the Reader and Writer interfaces, with no outside resource behind them,
 * so the error, abort and validity queries have constant answers. The Ulv classes own a raw array
 * and let the caller move the position and reach the bytes through buffer(). The Tqn classes go
 * strictly forward, one over an array it only points to, the other into an array it holds.
 */
#pragma once
// Memory streams: over a buffer the stream owns (Ulv) and over a QByteArray (Tqn).

#include <QtCore/QByteArray>

#include "base/streams/Stream.h"

namespace Ulv {

// Nothing here writes into the buffer: the caller fills it through buffer(), announces the byte
// count with setSize, then reads. Reserve room first, since setSize throws above the capacity.
class ByteArrayReader : public Reader {
public:
    explicit ByteArrayReader(int32_t initialCapacity);
    ~ByteArrayReader() override;

    bool isEof() const override { return m_pos >= m_size; }
    bool isAborted() const override { return false; }
    int getError() const override { return 0; }
    bool isValid() const override { return true; }
    int32_t read(void* buf, int32_t len) override;
    int64_t bytesLeftHint() const override { return m_size > m_pos ? m_size - m_pos : 0; }

    void setPos(int32_t pos);
    void setSize(int32_t size);
    void ensureCapacity(int32_t capacity);
    void setCapacity(int32_t capacity);

    // Valid until ensureCapacity or setCapacity replaces the array.
    unsigned char* buffer() { return m_buf; }
    const unsigned char* buffer() const { return m_buf; }
    int32_t capacity() const { return m_capacity; }
    int32_t position() const { return m_pos; }
    int32_t size() const { return m_size; }

private:
    unsigned char* m_buf = nullptr;
    int32_t m_capacity = 0;
    int32_t m_pos = 0;
    int32_t m_size = 0;
};

// Keeps buffer()[size()] at zero after each write, setPos and clear, so text can be used in place
// as a C string.
class ByteArrayWriter : public Writer {
public:
    ByteArrayWriter(int32_t initialCapacity, int32_t capacityIncrement);
    ~ByteArrayWriter() override;

    bool isClosed() const override { return false; }
    bool isAborted() const override { return false; }
    int getError() const override { return 0; }
    bool isValid() const override { return true; }
    bool write(const void* buf, int32_t len) override;
    bool flush() override { return true; }
    // Closes nothing: isClosed stays false and later writes are still accepted.
    bool close() override { return true; }

    void ensureCapacity(int64_t capacity);
    void setPos(int32_t pos);
    void zeroFill();
    void clear();

    unsigned char* buffer() { return m_buf; }
    const unsigned char* buffer() const { return m_buf; }
    int32_t capacity() const { return m_capacity; }
    int32_t position() const { return m_wpos; }
    int32_t size() const { return m_size; }

private:
    unsigned char* m_buf = nullptr;
    int32_t m_capacity = 0;
    // Spare bytes added at each growth; 0 or less selects growth by half.
    int32_t m_increment = 0;
    // May lie below m_size after setPos; the next write then overwrites from there.
    int32_t m_wpos = 0;
    int32_t m_size = 0;
};

} // namespace Ulv

namespace Tqn {

// Reads a caller-owned QByteArray, which must outlive the reader.
// At the end read() answers 0, not -1.
class ByteArrayReader : public Ulv::Reader {
public:
    explicit ByteArrayReader(const QByteArray& bytes)
        : m_bytes(&bytes)
    {
    }

    bool isEof() const override { return m_pos >= m_bytes->size(); }
    bool isAborted() const override { return false; }
    int getError() const override { return 0; }
    bool isValid() const override { return true; }
    int32_t read(void* buf, int32_t len) override;
    int64_t bytesLeftHint() const override;
    // The whole array's length, wherever the position stands; bytesLeftHint gives the remainder.
    int64_t sourceSizeHint() const override { return static_cast<int64_t>(m_bytes->size()); }

private:
    // Not owned. The position is the inherited m_pos, unlike in the Ulv reader, which declares its
    // own.
    const QByteArray* m_bytes;
};

// Appends every byte to its QByteArray; take the result with bytes() or data().
class ByteArrayWriter : public Ulv::Writer {
public:
    ByteArrayWriter() = default;

    bool isClosed() const override { return false; }
    bool isAborted() const override { return false; }
    int getError() const override { return 0; }
    bool isValid() const override { return true; }
    bool write(const void* buf, int32_t len) override;
    bool flush() override { return true; }
    bool close() override { return true; }

    // Refers to the live array, so later writes and clear() show through it; data() gives a value
    // that stays as it is.
    const QByteArray& bytes() const { return m_bytes; }
    QByteArray data() const { return m_bytes; }
    void clear() { m_bytes.clear(); }

private:
    QByteArray m_bytes;
};

} // namespace Tqn
