// The payload codecs: exact wire bytes, round trips, and checked reads of hostile counts.

#include "ipc/PayloadCodec.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
namespace codec_test {

using namespace Tqn::Ipc;

namespace {

std::vector<unsigned char> bytesOf(const QByteArray& a)
{
    return { a.begin(), a.end() };
}

} // namespace

TEST(PayloadCodec, StringIsCountAndLittleEndianUtf16Units)
{
    PayloadWriter w;
    w.writeString(QStringLiteral("A\u20ac"));
    EXPECT_TRUE(TqnTest::bytesEqual(bytesOf(w.bytes()), { 2, 0, 0, 0, 0x41, 0x00, 0xAC, 0x20 }));

    uint8_t buffer[8];
    ASSERT_EQ(writeString(buffer, buffer + sizeof buffer, QStringLiteral("A\u20ac")), buffer + 8);
    EXPECT_EQ(std::memcmp(buffer, w.bytes().constData(), 8), 0);
    EXPECT_EQ(writeString(buffer, buffer + 7, QStringLiteral("A\u20ac")), nullptr) << "must not write past the end";
}

TEST(PayloadCodec, FixedValuesAreLittleEndianWithoutPadding)
{
    PayloadWriter w;
    w.writeBool(true).writeU16(0x0102).writeI32(-2).writeDouble(1.0).writeU8(7);
    EXPECT_TRUE(TqnTest::bytesEqual(
        bytesOf(w.bytes()), { 1, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F, 7 }));
}

TEST(PayloadCodec, RoundTripOfEveryKind)
{
    const QString text = QStringLiteral("Stein \u00e4\u00f6\u00fc ") + QString::fromUcs4(U"\U0001F600");
    const QStringList list { QStringLiteral("English"), QString(), QStringLiteral("Deutsch") };
    const QByteArray bytes("\0\x01\xff", 3);
    PayloadWriter w;
    w.writeBool(false).writeU8(200).writeU16(65535).writeI16(-3).writeI32(std::numeric_limits<int32_t>::min());
    w.writeU64(0x0102030405060708ull).writeI64(-5).writeDouble(-0.0).writeString(text).writeByteArray(bytes);
    w.writeStringList(list);

    PayloadReader r(w.bytes());
    bool b = true;
    uint8_t u8 = 0;
    uint16_t u16 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    uint64_t u64 = 0;
    int64_t i64 = 0;
    double d = 1;
    QString s;
    QByteArray a;
    QStringList l;
    ASSERT_TRUE(r.readBool(b) && r.readU8(u8) && r.readU16(u16) && r.readI16(i16) && r.readI32(i32));
    ASSERT_TRUE(r.readU64(u64) && r.readI64(i64) && r.readDouble(d) && r.readString(s) && r.readByteArray(a));
    ASSERT_TRUE(r.readStringList(l));
    EXPECT_TRUE(r.atEnd());
    EXPECT_FALSE(b);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(i16, -3);
    EXPECT_EQ(i32, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(i64, -5);
    EXPECT_TRUE(std::signbit(d));
    EXPECT_EQ(s, text);
    EXPECT_EQ(a, bytes);
    EXPECT_EQ(l, list);
}

TEST(PayloadCodec, AnyNonZeroByteIsTrue)
{
    const uint8_t byte = 0x80;
    PayloadReader r(&byte, 1);
    bool b = false;
    ASSERT_TRUE(r.readBool(b));
    EXPECT_TRUE(b);
}

// Hostile or short inputs: each must fail without reading past the end or allocating the count.
struct BadPayload {
    const char* name;
    std::vector<uint8_t> bytes;
};

class PayloadCodecBadInput : public ::testing::TestWithParam<BadPayload> { };

TEST_P(PayloadCodecBadInput, StringByteArrayAndListReadsFail)
{
    const auto& bytes = GetParam().bytes;
    const uint8_t* begin = bytes.data();
    const uint8_t* end = begin + bytes.size();
    QString s = QStringLiteral("kept");
    QByteArray a("kept");
    QStringList l { QStringLiteral("kept") };
    EXPECT_EQ(readString(begin, end, s), nullptr);
    EXPECT_EQ(readByteArrayPayload(begin, end, a), nullptr);
    PayloadReader r(begin, bytes.size());
    EXPECT_FALSE(r.readStringList(l));
    EXPECT_EQ(r.remaining(), bytes.size()) << "a failed read must not move the position";
    EXPECT_EQ(s, QStringLiteral("kept"));
    EXPECT_EQ(a, QByteArray("kept"));
    EXPECT_EQ(l, QStringList { QStringLiteral("kept") });
}

INSTANTIATE_TEST_SUITE_P(Cases, PayloadCodecBadInput,
    ::testing::Values(BadPayload { "Empty", {} }, BadPayload { "CountCut", { 5, 0, 0 } },
        BadPayload { "CountBeyondBytes", { 5, 0, 0, 0, 'a', 0, 'b', 0 } },
        BadPayload { "Negative", { 0xFB, 0xFF, 0xFF, 0xFF, 1, 2, 3, 4 } },
        BadPayload { "Max", { 0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4 } },
        BadPayload { "AllOnes", { 0xFF, 0xFF, 0xFF, 0xFF } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PayloadCodec, ListWithTooManyStringsFailsBeforeAllocating)
{
    // Claims 2^31-1 strings in 8 bytes; must fail on the count check, not on memory.
    const uint8_t bytes[] = { 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0 };
    PayloadReader r(bytes, sizeof bytes);
    QStringList list;
    EXPECT_FALSE(r.readStringList(list));
}

TEST(PayloadCodec, ShortFixedReadsFail)
{
    const uint8_t bytes[] = { 1, 2, 3 };
    PayloadReader r(bytes, sizeof bytes);
    int32_t i = 0;
    double d = 0;
    EXPECT_FALSE(r.readI32(i));
    EXPECT_FALSE(r.readDouble(d));
    uint16_t u = 0;
    EXPECT_TRUE(r.readU16(u));
    EXPECT_EQ(u, 0x0201);
}

TEST(PayloadCodec, InlineDecodersReadFromByteFour)
{
    PayloadWriter w;
    w.writeString(QStringLiteral("Smith"));
    Message m = Message::inlineMessage(718, w.bytes().constData(), std::size_t(w.bytes().size()));
    QString s;
    ASSERT_TRUE(decodeIpcString(m, m.length, s));
    EXPECT_EQ(s, QStringLiteral("Smith"));
    EXPECT_FALSE(decodeIpcString(m, m.length - 1, s)) << "the received length bounds the payload";

    PayloadWriter pair;
    pair.writeI32(100).writeI32(-200);
    m = Message::inlineMessage(715, pair.bytes().constData(), 8);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(decodeIpcIntPair(m, m.length, x, y));
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, -200);
    EXPECT_FALSE(decodeIpcIntPair(m, 11, x, y));

    PayloadWriter array;
    array.writeByteArray(QByteArray("xyz"));
    m = Message::inlineMessage(719, array.bytes().constData(), 7);
    QByteArray a;
    ASSERT_TRUE(decodeIpcByteArray(m, m.length, a));
    EXPECT_EQ(a, QByteArray("xyz"));
    EXPECT_FALSE(decodeIpcByteArray(m, 3, a)) << "shorter than the header";
}

TEST(PayloadCodec, PythonReadsTheStringListForm)
{
    TqnTest::TempDir dir;
    PayloadWriter w;
    w.writeStringList({ QStringLiteral("K\u00fcche"), QString::fromUcs4(U"\U0001D11E"), QString() });
    const auto path = dir.file("list.bin");
    TqnTest::writeFileBytes(path, w.bytes().constData(), std::size_t(w.bytes().size()));
    const auto script = TqnTest::sourceRoot() / "common/ipc/tests/PayloadCodec_string_list_check.py";
    const TqnTest::CheckerResult r = TqnTest::runChecker(
        { TqnTest::systemPython(), script.string(), path.string() }, R"(["K\u00fcche", "\ud834\udd1e", ""])");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

} // namespace codec_test
} // namespace
