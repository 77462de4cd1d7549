// File, memory, big-endian and zlib streams.

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "base/Exceptions.h"
#include "base/streams/ByteArrayStream.h"
#include "base/streams/CompressedStream.h"
#include "base/streams/DataStream.h"
#include "base/streams/FileStream.h"
#include "testsupport/TestSupport.h"

namespace {
namespace stream_test {

namespace {

using Bytes = std::vector<unsigned char>;

// Turns the chars into unsigned values, so that a stored 0xFF compares as 255 on platforms where
// char is signed.
Bytes bytesOf(const QByteArray& a)
{
    return Bytes(a.begin(), a.end());
}

// Refuses from the given report on: with 2 the first call counts to 1 and goes on, the second
// counts to 2 and stops; with 1 the very first report refuses.
class Refuser : public Ulv::ProgressReporter {
public:
    explicit Refuser(int after)
        : m_after(after)
    {
    }
    bool progress(int32_t) override { return ++m_calls < m_after; }
    int m_after;
    int m_calls = 0;
};

// Shows both ways of growing. With a second argument of 0, ten bytes lead to a capacity of 128;
// with 1024 the capacity is the ten bytes needed plus 1024.
TEST(StreamMemory, UlvByteArrayWriterGrowth)
{
    Ulv::ByteArrayWriter a(0, 0);
    const char ten[10] = {};
    ASSERT_TRUE(a.write(ten, 10));
    EXPECT_EQ(a.capacity(), 128);
    Ulv::ByteArrayWriter b(0, 1024);
    ASSERT_TRUE(b.write(ten, 10));
    EXPECT_EQ(b.capacity(), 1034);
}

TEST(StreamMemory, UlvByteArrayWriterSetPos)
{
    Ulv::ByteArrayWriter w(0, 0);
    // Moving past the end enlarges the content to 5 bytes. The byte just behind it can be read and
    // is zero until the next write lands there.
    w.setPos(5);
    EXPECT_EQ(w.size(), 5);
    EXPECT_EQ(w.buffer()[5], 0);
    ASSERT_TRUE(w.write("ab", 2));
    EXPECT_EQ(w.size(), 7);
    EXPECT_EQ(w.buffer()[5], 'a');
    EXPECT_THROW(w.setPos(-1), Ulv::IllegalArgumentException);
}

TEST(StreamMemory, UlvByteArrayReaderLimits)
{
    EXPECT_THROW(Ulv::ByteArrayReader(-1), Ulv::IllegalArgumentException);
    Ulv::ByteArrayReader r(8);
    // The size follows the position up to 6, while the limit stays at the 8 bytes reserved:
    // position 9 is refused, and so is size 9 below.
    r.setPos(6);
    EXPECT_EQ(r.size(), 6);
    try {
        r.setPos(9);
        FAIL();
    }
    catch (const Ulv::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "ByteArrayReader::setPos");
    }
    // Shrinking below the position pulls it back from 6 to 2, so the next read is at the end and
    // answers -1.
    r.setSize(2);
    EXPECT_EQ(r.position(), 2);
    EXPECT_THROW(r.setSize(9), Ulv::IllegalArgumentException);
    char c;
    EXPECT_EQ(r.read(&c, 1), -1);
}

TEST(StreamMemory, TqnReaderAnswersZeroAtTheEnd)
{
    const QByteArray data("xyz");
    Tqn::ByteArrayReader r(data);
    char buf[8];
    EXPECT_EQ(r.read(buf, 8), 3);
    // The end is 0 here, where Ulv::ByteArrayReader answers -1; code that takes either reader has
    // to stop on both.
    EXPECT_EQ(r.read(buf, 8), 0);
    EXPECT_TRUE(r.isEof());
}

TEST(StreamFile, StdioWriterLengthsAndAbort)
{
    TqnTest::TempDir dir;
    FILE* f = std::fopen(dir.file("w.bin").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    Refuser reporter(2);
    reporter.setReportInterval(4);
    reporter.setExpectedTotal(100);
    Ulv::StdioWriter w(f, &reporter, true);
    // Writing nothing succeeds and must not use up a report: the reporter grants only one, which
    // "abcd" needs below.
    EXPECT_TRUE(w.write("", 0));
    try {
        w.write("x", -1);
        FAIL();
    }
    catch (const Ulv::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "StdioWriter::write: sz < 1");
    }
    EXPECT_TRUE(w.write("abcd", 4)); // first report: goes on
    EXPECT_FALSE(w.write("efgh", 4)); // second report refuses
    // A refusal closes the writer for good, so the later write and flush fail without another
    // question to the reporter being needed.
    EXPECT_TRUE(w.isClosed());
    EXPECT_FALSE(w.write("i", 1));
    EXPECT_FALSE(w.flush());
}

TEST(StreamFile, StdioReaderAbortAfterARead)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("r.bin");
    TqnTest::writeFileBytes(path, "0123456789", 10);
    FILE* f = std::fopen(path.c_str(), "rb");
    // Refuses its first report, which is due during the first read because four bytes exceed the
    // interval of two. The refusal sticks: the second read fails as well.
    Refuser reporter(1);
    reporter.setReportInterval(2);
    reporter.setExpectedTotal(10);
    Ulv::StdioReader r(f, true);
    r.setProgressReporter(&reporter);
    char buf[4];
    EXPECT_EQ(r.read(buf, 4), -1) << "the reporter refused although fread succeeded";
    EXPECT_EQ(r.read(buf, 4), -1);
    EXPECT_THROW(Ulv::StdioReader(nullptr), Ulv::NullPointerException);
}

// ---------------------------------------------------------------- data streams

Bytes written(const std::function<void(Ulv::DataWriter&)>& fn)
{
    // The bytes are taken while the writer still exists and without a flush, so this relies on
    // DataWriter handing everything on at once.
    Tqn::ByteArrayWriter sink;
    Ulv::DataWriter w(&sink);
    fn(w);
    return bytesOf(sink.bytes());
}

// The values make the byte order and sign visible: -2 as a short is 0xFFFE, 1.0 starts with
// 0x3FF0, and -2.0f is 0xC0000000, each with its highest byte first.
TEST(DataStream, EncodingsAreBigEndian)
{
    EXPECT_EQ(written([](auto& w) { w.writeInt(1); }), (Bytes { 0, 0, 0, 1 }));
    EXPECT_EQ(written([](auto& w) { w.writeShort(-2); }), (Bytes { 0xFF, 0xFE }));
    EXPECT_EQ(written([](auto& w) { w.writeDouble(1.0); }), (Bytes { 0x3F, 0xF0, 0, 0, 0, 0, 0, 0 }));
    EXPECT_EQ(written([](auto& w) { w.writeBool(true); }), (Bytes { 1 }));
    EXPECT_EQ(written([](auto& w) { w.writeLong(-1); }), Bytes(8, 0xFF));
    EXPECT_EQ(written([](auto& w) { w.writeFloat(-2.0f); }), (Bytes { 0xC0, 0, 0, 0 }));
}

TEST(DataStream, ModifiedUtf8Units)
{
    // One unit for each length: zero takes two bytes (C0 80, so that no zero byte appears), 'A'
    // one, 0xE9 two and 0x20AC three, 8 in all.
    const char16_t units[] = { 0, u'A', 0xE9, 0x20AC };
    EXPECT_EQ(Ulv::DataWriter::calcUtf8Len(units, 4), 8);
    EXPECT_EQ(
        written([&](auto& w) { w.writeUtf8(units, 4); }), (Bytes { 0xC0, 0x80, 0x41, 0xC3, 0xA9, 0xE2, 0x82, 0xAC }));
}

struct Utf8Row {
    const char* name;
    Bytes bytes;
    // Counted in char16_t units, as the result is; the number of bytes to decode is passed
    // separately.
    int32_t capacity;
    int32_t result; // -2: UTFDataFormatException
};

class DataStreamUtf8 : public ::testing::TestWithParam<Utf8Row> { };

TEST_P(DataStreamUtf8, Decodes)
{
    const Utf8Row& row = GetParam();
    const QByteArray data(reinterpret_cast<const char*>(row.bytes.data()), static_cast<qsizetype>(row.bytes.size()));
    Tqn::ByteArrayReader source(data);
    Ulv::DataReader r(&source);
    char16_t out[8] = {};
    if (row.result == -2) {
        EXPECT_THROW(
            r.readUtf8(out, row.capacity, static_cast<int32_t>(row.bytes.size())), Ulv::UTFDataFormatException);
        return;
    }
    EXPECT_EQ(r.readUtf8(out, row.capacity, static_cast<int32_t>(row.bytes.size())), row.result);
}

// Each UTF-16 unit is coded by itself, so ED A0 80 decodes to the single unit 0xD800 and is
// accepted, while the four-byte form of standard UTF-8 is an error. Too little room is no error:
// two letters with a capacity of one answer 1.
INSTANTIATE_TEST_SUITE_P(Rows, DataStreamUtf8,
    ::testing::Values(Utf8Row { "TwoByteZero", { 0xC0, 0x80 }, 8, 1 },
        Utf8Row { "LeadWithoutContinuation", { 0xC3 }, 8, -2 }, Utf8Row { "StrayContinuation", { 0x80 }, 8, -2 },
        Utf8Row { "FourByteForm", { 0xF0, 0x90, 0x80, 0x80 }, 8, -2 },
        Utf8Row { "CapacityOneOverTwo", { 'A', 'B' }, 1, 1 }, Utf8Row { "LoneSurrogate", { 0xED, 0xA0, 0x80 }, 8, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(DataStream, LongStringsGoInChunksAndStopAtTheirEnd)
{
    std::u16string text(600, u'\u00E9');
    // Each of the 600 units takes two bytes, which makes 1200. The count passed to readUtf8 below
    // is in bytes and must end the reading exactly there, or readByte would miss the 0x7A.
    Bytes data = written([&](auto& w) { w.writeUtf8(text.data(), 600); });
    ASSERT_EQ(data.size(), 1200u);
    data.push_back(0x7A); // the byte after the string stays unread
    const QByteArray q(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    Tqn::ByteArrayReader source(q);
    Ulv::DataReader r(&source);
    std::u16string back(600, 0);
    EXPECT_EQ(r.readUtf8(back.data(), 600, 1200), 600);
    EXPECT_EQ(back, text);
    EXPECT_EQ(r.readByte(nullptr), 0x7A);
}

TEST(DataStream, ArraysAndPrematureEnd)
{
    const double d[3] = { 1, -2, 3.5 };
    const Bytes data = written([&](auto& w) {
        EXPECT_TRUE(w.write(d, 3));
        // Writing no elements succeeds and adds no bytes, but asking the reader for none is an
        // illegal argument.
        EXPECT_TRUE(w.write(d, 0));
    });
    const QByteArray q(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
    Tqn::ByteArrayReader source(q);
    Ulv::DataReader r(&source);
    double back[3];
    EXPECT_THROW(r.read(back, 0), Ulv::IllegalArgumentException);
    ASSERT_TRUE(r.read(back, 3));
    EXPECT_EQ(back[2], 3.5);
    try {
        // The three doubles used up all 24 bytes, so an int can't be read. The caller's text
        // becomes the exception's message; with null the reader supplies its own.
        r.readInt("my context");
        FAIL();
    }
    catch (const Ulv::StreamCorruptedException& e) {
        EXPECT_STREQ(e.what(), "my context");
    }
    try {
        r.readInt(nullptr);
        FAIL();
    }
    catch (const Ulv::StreamCorruptedException& e) {
        EXPECT_STREQ(e.what(), "DataReader::readInt: Premature End");
    }
}

// ---------------------------------------------------------------- compressed streams

Bytes inflateOne(const Bytes& in, size_t* used = nullptr)
{
    // The zeroed structure makes zlib use its default allocator. Everything must fit into one
    // megabyte of output, because inflate is called once with Z_FINISH and has to reach the
    // stream's end. Input behind that end stays untouched, and total_in tells where it begins.
    z_stream zs {};
    inflateInit(&zs);
    Bytes out(1 << 20);
    zs.next_in = const_cast<Bytef*>(in.data());
    zs.avail_in = static_cast<uInt>(in.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(inflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    if (used != nullptr)
        *used = zs.total_in;
    inflateEnd(&zs);
    return out;
}

// Repeats every 251 bytes and so compresses well: 7919 leaves 138 on division by 251, which gives
// 0, 138, 25 and so on.
Bytes pattern(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; ++i)
        b[i] = static_cast<unsigned char>((i * 7919) % 251);
    return b;
}

TEST(CompressedStream, OneFlushIsOneZlibStream)
{
    Tqn::ByteArrayWriter sink;
    Ulv::CompressedWriter w(&sink);
    const Bytes data = pattern(10000);
    ASSERT_TRUE(w.write(data.data(), 10000));
    ASSERT_TRUE(w.flush());
    const Bytes out = bytesOf(sink.bytes());
    // The writer's position counts compressed bytes that reached the sink, not the 10000 bytes
    // passed in.
    EXPECT_EQ(w.getPos(), static_cast<int64_t>(out.size()));
    EXPECT_EQ(inflateOne(out), data);
    ASSERT_TRUE(w.flush());
    EXPECT_EQ(sink.bytes().size(), static_cast<qsizetype>(out.size())) << "a second flush emits nothing";
}

// zlib's own inflater over one whole stream of any size; empty when it is not one complete stream.
Bytes inflateWhole(const Bytes& in, size_t expected)
{
    // The spare byte shows a stream that is one byte too long: the result is then longer than
    // expected and the comparison fails, and a still longer one doesn't fit and gives an empty
    // result.
    Bytes out(expected + 1);
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(out.data(), &size, in.data(), static_cast<uLong>(in.size())) != Z_OK)
        return Bytes();
    out.resize(size);
    return out;
}

// Measured-looking bytes: big-endian doubles of a slow walk, compressible but not trivially.
Bytes measuredBytes(size_t n)
{
    Bytes b(n);
    uint64_t s = 12345;
    for (size_t i = 0; i + 8 <= n; i += 8) {
        s = s * 6364136223846793005ULL + 1442695040888963407ULL;
        // A ramp in steps of 0.5 that starts again after 1000 values, plus noise from the top ten
        // bits of s, at most 1.023. The fixed seed makes each run build the same bytes.
        const double v = static_cast<double>(i / 8 % 1000) * 0.5 + static_cast<double>(s >> 54) * 0.001;
        uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        // Highest byte first, by shifting and so on any host: k = 0 takes bits 56 to 63. If n
        // isn't a multiple of 8, the last few bytes stay zero.
        for (int k = 0; k < 8; ++k)
            b[i + static_cast<size_t>(k)] = static_cast<unsigned char>(bits >> (56 - 8 * k));
    }
    return b;
}

Bytes compressedSections(const std::vector<Bytes>& sections)
{
    Tqn::ByteArrayWriter sink;
    Ulv::CompressedWriter w(&sink);
    for (const Bytes& section : sections) {
        // Pieces of odd sizes, so that the writer's buffer boundaries fall anywhere.
        for (size_t at = 0; at < section.size();) {
            // Sizes run from 1 to 9001 and depend on the offset: 1 at offset 0, 32 at 1, 1024 at
            // 33, 5765 at 1057. The added 1 keeps the loop moving when the remainder is zero.
            const size_t n = std::min<size_t>(section.size() - at, 1 + (at * 31) % 9001);
            EXPECT_TRUE(w.write(section.data() + at, static_cast<int32_t>(n)));
            at += n;
        }
        // Each flush closes the current zlib stream, so every section with content becomes a
        // stream of its own.
        EXPECT_TRUE(w.flush());
    }
    return bytesOf(sink.bytes());
}

// zlib's deflate at the default level in one call: what a section below a megabyte must equal.
Bytes zlibDefault(const Bytes& in)
{
    // compressBound gives the largest size the result can take, so compress2 can't fail for lack
    // of room.
    Bytes out(compressBound(static_cast<uLong>(in.size())));
    uLongf size = static_cast<uLongf>(out.size());
    EXPECT_EQ(compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), Z_DEFAULT_COMPRESSION), Z_OK);
    out.resize(size);
    return out;
}

TEST(CompressedStream, SectionsBelowAMegabyteAreZlibsDefaultLevelByteForByte)
{
    for (const size_t n : { size_t(0), size_t(1), size_t(4096), size_t(5000), size_t(1 << 20) - 4096 }) {
        const Bytes data = measuredBytes(n);
        if (n == 0) {
            // Nothing written makes no stream at all.
            EXPECT_TRUE(compressedSections({ data }).empty());
            continue;
        }
        EXPECT_TRUE(TqnTest::bytesEqual(compressedSections({ data }), zlibDefault(data))) << n;
    }
}

TEST(CompressedStream, ALargeSectionIsOneZlibStreamAndTheNextStartsAtTheDefaultLevelAgain)
{
    // Past the first megabyte the section goes on at a faster level: still one stream that
    // zlib's own inflater reads whole, smaller than the input, and the section after it is
    // exactly what a writer of its own would make.
    const Bytes large = measuredBytes(3 * (size_t(1) << 20) + 12345);
    const Bytes small = pattern(5000);
    const Bytes both = compressedSections({ large, small });
    // Made by a fresh writer, this tells how many bytes at the end of both belong to the second
    // section, so the streams can be parted without parsing. If the faster level carried over, the
    // two versions of that section would differ.
    const Bytes alone = compressedSections({ small });
    ASSERT_GT(both.size(), alone.size());
    const Bytes first(both.begin(), both.end() - static_cast<long>(alone.size()));
    const Bytes second(both.end() - static_cast<long>(alone.size()), both.end());
    EXPECT_TRUE(TqnTest::bytesEqual(second, alone));
    EXPECT_EQ(inflateWhole(first, large.size()), large);
    EXPECT_LT(first.size(), large.size() / 2);
    // The two header bytes go out before the level changes, so they still announce zlib's default
    // level.
    EXPECT_EQ(first[0], 0x78);
    EXPECT_EQ(first[1], 0x9C);

    // And the stream's own reader takes both in sequence.
    const QByteArray stored(reinterpret_cast<const char*>(both.data()), static_cast<qsizetype>(both.size()));
    Tqn::ByteArrayReader source(stored);
    Ulv::CompressedReader r(&source);
    Bytes back(large.size() + small.size());
    // A single read covers both sections: the reader has to start a new inflate by itself where
    // the first stream ends.
    ASSERT_EQ(r.read(back.data(), static_cast<int32_t>(back.size())), static_cast<int32_t>(back.size()));
    EXPECT_TRUE(std::equal(large.begin(), large.end(), back.begin()));
    EXPECT_TRUE(std::equal(small.begin(), small.end(), back.begin() + static_cast<long>(large.size())));
    char extra;
    EXPECT_EQ(r.read(&extra, 1), -1);
}

TEST(CompressedStream, ASectionEndingRightAtTheLevelChangeIsWhole)
{
    // The change comes with the first deflate after a megabyte: here that is the end itself.
    for (const size_t n : { size_t(1) << 20, (size_t(1) << 20) + 1, (size_t(1) << 20) + 4096 }) {
        const Bytes data = measuredBytes(n);
        // A section without its proper ending inflates to an empty result here and fails the
        // comparison.
        EXPECT_EQ(inflateWhole(compressedSections({ data }), n), data) << n;
    }
}

TEST(CompressedStream, PlainBytesThenACompressedSection)
{
    Tqn::ByteArrayWriter sink;
    {
        Ulv::CompressedWriter w(&sink);
        // Set before the first write, so there is no open section to finish and the three bytes
        // reach the sink as they are.
        w.setCompressed(false);
        ASSERT_TRUE(w.write("abc", 3));
        w.setCompressed(true);
        const Bytes more = pattern(5000);
        ASSERT_TRUE(w.write(more.data(), 5000));
    } // the destructor completes the section
    const Bytes out = bytesOf(sink.bytes());
    ASSERT_GT(out.size(), 3u);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 3), (Bytes { 'a', 'b', 'c' }));
    EXPECT_EQ(inflateOne(Bytes(out.begin() + 3, out.end())), pattern(5000));

    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::CompressedReader r(&source);
    // Nothing in the bytes marks where plain data ends, so the reader has to be switched at the
    // same places as the writer: plain for exactly three bytes, then compressed.
    r.setCompressed(false);
    char head[3];
    ASSERT_EQ(r.read(head, 3), 3);
    EXPECT_EQ(std::string(head, 3), "abc");
    r.setCompressed(true);
    Bytes back(5000);
    ASSERT_EQ(r.read(back.data(), 5000), 5000);
    EXPECT_EQ(back, pattern(5000));
}

TEST(CompressedStream, TwoSectionsReadInSequence)
{
    Tqn::ByteArrayWriter sink;
    Ulv::CompressedWriter w(&sink);
    const Bytes a = pattern(3000), b = pattern(70000);
    ASSERT_TRUE(w.write(a.data(), 3000));
    ASSERT_TRUE(w.flush());
    ASSERT_TRUE(w.write(b.data(), 70000));
    ASSERT_TRUE(w.flush());
    // Receives the stored length of the first stream, which is the offset where the second begins.
    size_t used = 0;
    const Bytes out = bytesOf(sink.bytes());
    EXPECT_EQ(inflateOne(out, &used), a);
    EXPECT_EQ(inflateOne(Bytes(out.begin() + static_cast<long>(used), out.end())), b);
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::CompressedReader r(&source);
    Bytes back(73000);
    ASSERT_EQ(r.read(back.data(), 73000), 73000);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 3000), a);
    EXPECT_EQ(Bytes(back.begin() + 3000, back.end()), b);
    char extra;
    EXPECT_EQ(r.read(&extra, 1), -1);
}

TEST(CompressedStream, OneReadAcrossASectionEndTakesThePendingMode)
{
    // A compressed section, then plain bytes. The reader is told to go plain while inside the
    // section; one read that runs past the section's end must read the rest plainly (inflating
    // it as a new zlib stream would fail on a valid stream).
    Tqn::ByteArrayWriter sink;
    const Bytes body = pattern(20000);
    {
        Ulv::CompressedWriter w(&sink);
        ASSERT_TRUE(w.write(body.data(), 20000));
        // Ends the compressed section at this point, so the four bytes after it are stored
        // plainly.
        w.setCompressed(false);
        ASSERT_TRUE(w.write("tail", 4));
        ASSERT_TRUE(w.flush());
    }
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::CompressedReader r(&source);
    Bytes back(20004);
    // One byte puts the reader inside the section. The change to plain that follows then has to
    // wait for the section's end; before any read it would apply to the compressed bytes
    // themselves.
    ASSERT_EQ(r.read(back.data(), 1), 1);
    r.setCompressed(false);
    // Takes the 19999 bytes left in the section and the 4 plain ones behind it.
    ASSERT_EQ(r.read(back.data() + 1, 20003), 20003);
    EXPECT_EQ(Bytes(back.begin(), back.begin() + 20000), body);
    EXPECT_EQ(std::string(back.begin() + 20000, back.end()), "tail");
}

TEST(CompressedStream, TruncatedOrCorruptInputFails)
{
    Tqn::ByteArrayWriter sink;
    Ulv::CompressedWriter w(&sink);
    const Bytes data = pattern(20000);
    ASSERT_TRUE(w.write(data.data(), 20000));
    ASSERT_TRUE(w.flush());
    // Cuts off half of the bytes, or flips bits in the middle one. A flipped bit either breaks the
    // deflate data or is caught by zlib's checksum at the end. Both must answer -1, not the number
    // of bytes decoded before the trouble.
    for (const bool corrupt : { false, true }) {
        QByteArray bytes = sink.bytes();
        if (corrupt)
            bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x55);
        else
            bytes.chop(bytes.size() / 2);
        Tqn::ByteArrayReader source(bytes);
        Ulv::CompressedReader r(&source);
        Bytes back(20000);
        EXPECT_EQ(r.read(back.data(), 20000), -1) << (corrupt ? "corrupt" : "truncated");
    }
}

// A large section is inflated ahead on a thread of its own; a progress reporter keeps every
// step on the reading thread. Both must deliver the same bytes, answer every read alike and
// give the same bound of what is left, intact or damaged, across a plain piece and a second
// section.
struct AheadRow {
    const char* name;
    bool damaged;
    double damageAt; // where in the stored bytes, as a part of their size
    bool truncate; // cut there instead of flipping a byte
};

class InflateAhead : public ::testing::TestWithParam<AheadRow> { };

// Its presence alone is what counts: it keeps the reader from starting a thread. The interval of
// 2^30 bytes is far above the few megabytes read here, so no report falls due.
class Watching : public Ulv::ProgressReporter {
public:
    Watching() { setReportInterval(1 << 30); }
    bool progress(int32_t) override { return true; }
};

struct AheadRead {
    Bytes bytes;
    // What each read returned. If all reads were complete, two more follow: the answer to a read
    // past the end, and 1 or 0 for isEof().
    std::vector<int32_t> answers;
    std::vector<int64_t> bounds; // bytesLeftHint after every read
    bool wentAhead = false;
};

// Reads the three pieces in turn and records what the reader says on the way. Sizes are taken in a
// fixed order, so the records of two runs over the same bytes can be compared entry by entry.
AheadRead readAlong(const QByteArray& stored, size_t first, size_t tail, size_t second, bool watched)
{
    Tqn::ByteArrayReader source(stored);
    Ulv::CompressedReader r(&source);
    Watching watching;
    if (watched)
        r.setProgressReporter(&watching);
    AheadRead out;
    // Mostly small reads, as of a document's objects, with a large one (an array) now and then.
    static const int32_t sizes[] = { 1, 7, 4096, 13, 30000, 3, 200, 9000, 5, 30000, 2, 40000, 17, 20000, 66536, 50000 };
    size_t turn = 0;
    // Reads of mixed sizes, none across the given end; false once one fails.
    auto readUpTo = [&](size_t end) {
        while (out.bytes.size() < end) {
            // Cut to what is left before the end, so that no read crosses into a piece that needs
            // the other mode.
            const auto n
                = static_cast<int32_t>(std::min<size_t>(end - out.bytes.size(), sizes[turn++ % std::size(sizes)]));
            Bytes piece(static_cast<size_t>(n));
            const int32_t got = r.read(piece.data(), n);
            out.answers.push_back(got);
            out.bounds.push_back(r.bytesLeftHint());
            // Collected after each read, because a thread that has finished its section may no
            // longer show at the end.
            out.wentAhead = out.wentAhead || r.isInflatingAhead();
            if (got != n)
                return false;
            // Reached by complete reads only: the bytes of a short read are left out, while its
            // answer and bound are kept.
            out.bytes.insert(out.bytes.end(), piece.begin(), piece.end());
        }
        return true;
    };
    // The first byte has to come before the switch to plain: only inside the section does the
    // switch wait for the section's end.
    if (!readUpTo(1))
        return out;
    r.setCompressed(false); // from the first section's end on
    if (!readUpTo(first + tail))
        return out;
    r.setCompressed(true);
    if (!readUpTo(first + tail + second))
        return out;
    char extra = 0;
    out.answers.push_back(r.read(&extra, 1));
    out.answers.push_back(r.isEof() ? 1 : 0);
    return out;
}

TEST_P(InflateAhead, DeliversWhatTheReaderWouldInflateItself)
{
    const AheadRow& row = GetParam();
    const Bytes first = measuredBytes(3 * (size_t(1) << 20) + 777);
    const Bytes tail = pattern(11);
    const Bytes second = measuredBytes(size_t(1) << 20);
    Tqn::ByteArrayWriter sink;
    {
        Ulv::CompressedWriter w(&sink);
        ASSERT_TRUE(w.write(first.data(), static_cast<int32_t>(first.size())));
        w.setCompressed(false);
        ASSERT_TRUE(w.write(tail.data(), static_cast<int32_t>(tail.size())));
        w.setCompressed(true);
        ASSERT_TRUE(w.write(second.data(), static_cast<int32_t>(second.size())));
        ASSERT_TRUE(w.flush());
    }
    QByteArray stored = sink.bytes();
    if (row.damaged) {
        // The first section has three times the content of the second, so 0.5 and 0.6 aim at the
        // first and 0.9 at the second. With a million stored bytes, 0.99999 cuts off about the
        // last ten.
        const auto at = static_cast<qsizetype>(row.damageAt * static_cast<double>(stored.size()));
        if (row.truncate)
            stored.truncate(at);
        else
            stored[at] = static_cast<char>(stored[at] ^ 0x5A);
    }
    const AheadRead ahead = readAlong(stored, first.size(), tail.size(), second.size(), false);
    const AheadRead inStep = readAlong(stored, first.size(), tail.size(), second.size(), true);
    EXPECT_EQ(ahead.answers, inStep.answers);
    EXPECT_EQ(ahead.bounds, inStep.bounds);
    EXPECT_TRUE(ahead.bytes == inStep.bytes) << ahead.bytes.size() << " vs " << inStep.bytes.size();
    EXPECT_FALSE(inStep.wentAhead);
    // One processor gives no reason to expect a thread. The standard also allows 0 for an unknown
    // number, and the check is left out then too.
    if (std::thread::hardware_concurrency() > 1) {
        EXPECT_TRUE(ahead.wentAhead);
    }
    if (!row.damaged) {
        Bytes all = first;
        all.insert(all.end(), tail.begin(), tail.end());
        all.insert(all.end(), second.begin(), second.end());
        EXPECT_TRUE(ahead.bytes == all);
        // The last answer is isEof() as 1, which is recorded only if every piece was read in full.
        EXPECT_EQ(ahead.answers.back(), 1) << "at the end";
    }
    else {
        EXPECT_NE(ahead.answers.back(), 1) << "the damage is found";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, InflateAhead,
    ::testing::Values(AheadRow { "Intact", false, 0, false }, AheadRow { "DamagedLateInTheFirst", true, 0.6, false },
        AheadRow { "CutInTheFirst", true, 0.5, true }, AheadRow { "DamagedInTheSecond", true, 0.9, false },
        AheadRow { "CutAtTheVeryEnd", true, 0.99999, true }),
    [](const ::testing::TestParamInfo<AheadRow>& row) { return std::string(row.param.name); });

TEST(InflateAhead, AReaderLeftInTheMiddleOfALargeSectionEndsItsThread)
{
    const Bytes data = measuredBytes(8 * (size_t(1) << 20));
    const QByteArray stored = [&] {
        Tqn::ByteArrayWriter sink;
        Ulv::CompressedWriter w(&sink);
        EXPECT_TRUE(w.write(data.data(), static_cast<int32_t>(data.size())));
        EXPECT_TRUE(w.flush());
        return sink.bytes();
    }();
    // Stops early, after a megabyte, and five bytes before the end, so that the reader is
    // destroyed at different stages of the work.
    for (const size_t taken : { size_t(300000), size_t(1) << 20, data.size() - 5 }) {
        // Declared before the reader and therefore destroyed after it: the source outlives
        // whatever the reader still has running.
        Tqn::ByteArrayReader source(stored);
        Ulv::CompressedReader r(&source);
        Bytes back(taken);
        for (size_t at = 0; at < taken;) {
            const auto n = static_cast<int32_t>(std::min<size_t>(taken - at, 4099));
            ASSERT_EQ(r.read(back.data() + at, n), n);
            at += static_cast<size_t>(n);
        }
        EXPECT_TRUE(std::equal(back.begin(), back.end(), data.begin())) << taken;
        EXPECT_FALSE(r.isEof());
        // The hint is an upper bound, so with five bytes outstanding in the last round it must be
        // at least 5.
        EXPECT_GT(r.bytesLeftHint(), 4);
    } // the reader goes with its thread still inflating, or waiting for room
}

// ---------------------------------------------------------------- arrays read in bulk

// Arrays come from the inflated bytes in one copy and are put into host order in place: the
// sizes around the pieces and the direct inflate, and an array that ends its section.
struct BulkRow {
    const char* name;
    // Counts elements, not bytes: 300007 is 600014 bytes of int16_t but 2400056 bytes of double.
    int32_t count;
    bool compressed;
};

class BulkArrays : public ::testing::TestWithParam<BulkRow> { };

template <class T> std::vector<T> valuesOf(int32_t n)
{
    std::vector<T> v(static_cast<size_t>(n));
    // The product wraps as an unsigned 32-bit number, and narrow types keep its low bits: for i =
    // 1 it is 0x9E3779B1, which becomes 0x79B1 as int16_t. Floating types get the converted
    // number, not its bit pattern, so no NaN can spoil the comparison.
    for (int32_t i = 0; i < n; ++i)
        v[static_cast<size_t>(i)] = static_cast<T>((i * 2654435761u) ^ static_cast<uint32_t>(i >> 3));
    return v;
}

template <class T> void roundTrip(int32_t n, bool compressed)
{
    const std::vector<T> values = valuesOf<T>(n);
    Tqn::ByteArrayWriter sink;
    {
        // The data writer turns values into big-endian bytes and the compressed writer below it
        // stores them, deflated or plain. The sink sits outside the scope because it is read after
        // both writers are gone.
        Ulv::CompressedWriter z(&sink);
        z.setCompressed(compressed);
        Ulv::DataWriter w(&z);
        ASSERT_TRUE(w.write(values.data(), n));
        ASSERT_TRUE(w.flush());
    }
    Tqn::ByteArrayReader source(sink.bytes());
    Ulv::CompressedReader z(&source);
    // Must match the mode used for writing, as the stored bytes don't tell which it was.
    z.setCompressed(compressed);
    Ulv::DataReader r(&z);
    std::vector<T> back(static_cast<size_t>(n));
    ASSERT_TRUE(r.read(back.data(), n));
    EXPECT_EQ(back, values);
    // The data reader counts bytes after inflating, so the position is the same for both modes:
    // 70001 doubles give 560008.
    EXPECT_EQ(r.getPos(), static_cast<int64_t>(n) * static_cast<int64_t>(sizeof(T)));
    T more[1];
    // An array read at the end answers false, while readInt and readArray throw there.
    EXPECT_FALSE(r.read(more, 1)) << "the array ended the stream";
}

TEST_P(BulkArrays, RoundTripInHostOrder)
{
    const BulkRow& row = GetParam();
    roundTrip<int16_t>(row.count, row.compressed);
    roundTrip<char16_t>(row.count, row.compressed);
    roundTrip<int32_t>(row.count, row.compressed);
    roundTrip<float>(row.count, row.compressed);
    roundTrip<int64_t>(row.count, row.compressed);
    roundTrip<double>(row.count, row.compressed);
}

INSTANTIATE_TEST_SUITE_P(Rows, BulkArrays,
    ::testing::Values(BulkRow { "OneValue", 1, true }, BulkRow { "OddCount", 4099, true },
        BulkRow { "InflatedInPlace", 70001, true }, BulkRow { "SeveralPieces", 300007, true },
        BulkRow { "PlainSeveralPieces", 300007, false }),
    [](const ::testing::TestParamInfo<BulkRow>& row) { return std::string(row.param.name); });

TEST(BulkArrays, FlagsAreZeroOrOneWhateverTheStoredByte)
{
    const Bytes stored { 0, 1, 2, 0x80, 0xFF, 0 };
    const QByteArray q(reinterpret_cast<const char*>(stored.data()), static_cast<qsizetype>(stored.size()));
    Tqn::ByteArrayReader source(q);
    Ulv::DataReader r(&source);
    bool back[6];
    ASSERT_TRUE(r.read(back, 6));
    const bool expected[6] = { false, true, true, true, true, false };
    for (int i = 0; i < 6; ++i) {
        unsigned char raw = 0;
        // Looks at the stored byte itself. A bool holding 2 or 0x80 might still compare as true,
        // so comparing the bools wouldn't prove that they were brought to 1.
        std::memcpy(&raw, &back[i], 1);
        EXPECT_EQ(raw, expected[i] ? 1 : 0) << i;
    }
}

TEST(BulkArrays, ATruncatedArrayFailsInsideTheDirectInflate)
{
    const std::vector<double> values = valuesOf<double>(200000);
    Tqn::ByteArrayWriter sink;
    {
        Ulv::CompressedWriter z(&sink);
        Ulv::DataWriter w(&z);
        ASSERT_TRUE(w.write(values.data(), 200000));
        ASSERT_TRUE(w.flush());
    }
    QByteArray bytes = sink.bytes();
    // Takes a third of the stored bytes away, so the stream breaks off inside the one array of 1.6
    // million bytes.
    bytes.chop(bytes.size() / 3);
    Tqn::ByteArrayReader source(bytes);
    Ulv::CompressedReader z(&source);
    Ulv::DataReader r(&z);
    std::vector<double> back(200000);
    EXPECT_FALSE(r.read(back.data(), 200000));
    // The failure lasts: even a single value can't be read afterwards, and readArray reports by
    // exception what read reports as false.
    EXPECT_THROW(r.readArray(back.data(), 1), Ulv::StreamCorruptedException);
}

TEST(CompressedStream, BoundOfWhatIsLeft)
{
    const QByteArray small(100, 'x');
    Tqn::ByteArrayReader source(small);
    Ulv::CompressedReader r(&source);
    // Deflate can't expand data by more than about 1032 to 1, so the 100 stored bytes allow at
    // most 103200 more, plus an allowance of 65536: 168736 in all. Nothing has been read yet, so
    // it doesn't matter that the bytes are no zlib stream.
    EXPECT_LE(r.bytesLeftHint(), 100 * 1032 + 65536);
}

} // namespace

} // namespace stream_test
} // namespace
