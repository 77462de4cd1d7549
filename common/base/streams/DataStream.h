#pragma once
// Big-endian typed streams. Strings are modified UTF-8: U+0000 takes two bytes and
// every UTF-16 code unit (surrogate halves included) is encoded on its own.

#include <cstdint>

#include "base/streams/Stream.h"

namespace Ulv {

class CompressedReader;
class CompressedWriter;

class DataWriter : public Writer {
public:
    explicit DataWriter(Writer* inner);

    bool isClosed() const override { return m_inner->isClosed() || reporterAborted(); }
    bool isAborted() const override { return m_inner->isAborted() || reporterAborted(); }
    int getError() const override { return m_inner->getError(); }
    bool isValid() const override { return m_inner->isValid(); }
    bool write(const void* buf, int32_t len) override;
    bool flush() override;
    bool close() override { return true; }

    // Plain forms: false when the stream failed.
    bool writeByte(int8_t v);
    bool writeBool(bool v);
    bool writeShort(int16_t v);
    bool writeChar(char16_t v);
    bool writeInt(int32_t v);
    bool writeLong(int64_t v);
    bool writeFloat(float v);
    bool writeDouble(double v);

    bool write(const double* v, int32_t count);
    bool write(const float* v, int32_t count);
    bool write(const int64_t* v, int32_t count);
    bool write(const int32_t* v, int32_t count);
    bool write(const int16_t* v, int32_t count);
    bool write(const char16_t* v, int32_t count);
    bool write(const bool* v, int32_t count);

    static int32_t calcUtf8Len(const char16_t* wc, int32_t count);
    // 64-bit form for callers that check the 32-bit limit themselves.
    static int64_t calcUtf8Len64(const char16_t* wc, int64_t count);
    bool writeUtf8(const char16_t* wc, int32_t count);

    // Throwing forms: StreamCorruptedException(context) when a context is given,
    // else StreamClosedException with the operation's name.
    void writeInt(int32_t v, const char* context);
    void writeShort(int16_t v, const char* context);
    void writeByte(int8_t v, const char* context);
    void writeBytes(const void* buf, int32_t len, const char* context);

    // Throwing array forms used for the basic arrays of the persistence writer.
    void writeArray(const double* v, int32_t count);
    void writeArray(const float* v, int32_t count);
    void writeArray(const int64_t* v, int32_t count);
    void writeArray(const int32_t* v, int32_t count);
    void writeArray(const int16_t* v, int32_t count);
    void writeArray(const char16_t* v, int32_t count);
    void writeArray(const bool* v, int32_t count);

    Writer* inner() const { return m_inner; }

private:
    bool put(const unsigned char* bytes, int32_t len);

    Writer* m_inner;
    CompressedWriter* m_fast = nullptr; // the inner writer when it is one
};

class DataReader : public Reader {
public:
    explicit DataReader(Reader* inner);

    bool isEof() const override { return isAborted() || m_inner->isEof(); }
    bool isAborted() const override { return m_inner->isAborted() || reporterAborted(); }
    int getError() const override { return m_inner->getError(); }
    bool isValid() const override { return m_inner->isValid(); }
    // Delivers all len bytes or -1.
    int32_t read(void* buf, int32_t len) override;
    int64_t bytesLeftHint() const override { return m_inner->bytesLeftHint(); }

    bool readFully(void* buf, int32_t len);
    // The bytes already decoded and at hand, for a caller that decodes a run of small records
    // in place (see CompressedReader::peekBuffered; none over other readers); skipBuffered
    // takes len of them as a read would.
    const unsigned char* peekBuffered(int32_t& available) const;
    void skipBuffered(int32_t len);

    bool readByteRaw(int8_t& v);
    bool readBoolRaw(bool& v);
    bool readShortRaw(int16_t& v);
    bool readCharRaw(char16_t& v);
    bool readInt32Raw(int32_t& v);
    bool readInt64Raw(int64_t& v);
    bool readFloatRaw(float& v);
    bool readDoubleRaw(double& v);

    bool read(double* v, int32_t count);
    bool read(float* v, int32_t count);
    bool read(int64_t* v, int32_t count);
    bool read(int32_t* v, int32_t count);
    bool read(int16_t* v, int32_t count);
    bool read(char16_t* v, int32_t count);
    bool read(bool* v, int32_t count);

    // Throwing forms (StreamCorruptedException with the context or the fixed text).
    int32_t readInt(const char* context);
    int16_t readShort(const char* context);
    int8_t readByte(const char* context);
    int64_t readLong();
    double readDouble();
    bool readBool();
    float readFloat();
    void readBytes(void* buf, int32_t len, const char* context);

    // Throwing array forms used for the basic arrays of the persistence reader.
    void readArray(double* v, int32_t count);
    void readArray(float* v, int32_t count);
    void readArray(int64_t* v, int32_t count);
    void readArray(int32_t* v, int32_t count);
    void readArray(int16_t* v, int32_t count);
    void readArray(char16_t* v, int32_t count);
    void readArray(bool* v, int32_t count);

    // Decodes exactly utfSize bytes into at most capacity units at wc; the number of
    // units stored, or -1 when the stream ends early. Malformed input throws
    // UTFDataFormatException.
    int32_t readUtf8(char16_t* wc, int32_t capacity, int32_t utfSize);

    Reader* inner() const { return m_inner; }

private:
    template <class T, class Decode> bool readValues(T* v, int32_t count, Decode decode);
    int takeUtfByte(int64_t& remaining);

    bool takeFast(void* buf, int32_t len);

    Reader* m_inner;
    CompressedReader* m_fast = nullptr; // the inner reader when it is one
    unsigned char m_utfBuf[512];
    int32_t m_utfIndex = 0;
    int32_t m_utfFill = 0;
};

} // namespace Ulv
