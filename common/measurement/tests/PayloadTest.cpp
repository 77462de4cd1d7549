/*
 * Checks that a binary payload survives being written into an XML node as base64 text with
 * decodedSize and format attributes, and that damaged nodes are refused. Doc supplies a fresh
 * /msr/preview node, writePayload fills it and readPayload turns it back into bytes; the bad-input
 * tests set the attributes by hand before reading. The encoder is also compared with an external
 * Python script, so a mistake shared by encoder and decoder would still show.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/xml/XmlHelpers.h"
#include "measurement/BinaryPayload.h"
#include "testsupport/TestSupport.h"

namespace {
namespace payload_test {

using namespace TqnSD;

namespace {

struct Doc {
    Tqn::XmlDocument doc;
    Tqn::XmlNode* preview = nullptr;
    Doc()
    {
        Tqn::XmlNode* root = Tqn::xmlAppendChild(doc, &doc, "msr");
        preview = Tqn::xmlAppendChild(doc, root, "preview");
    }
    std::string text() const { return preview->value() ? std::string(preview->value(), preview->value_size()) : ""; }
    std::string attr(const char* name) const
    {
        const Tqn::XmlAttribute* a = preview->first_attribute(name);
        return a ? std::string(a->value(), a->value_size()) : "<none>";
    }
};

std::vector<uint8_t> bytesOf(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

} // namespace

struct EncodeRow {
    const char* label;
    // A std::string rather than a char pointer, so that a row can hold NUL bytes; such a row must
    // pass its length.
    std::string data;
    const char* base64;
};

class PayloadEncoding : public ::testing::TestWithParam<EncodeRow> { };

TEST_P(PayloadEncoding, WritesAndReadsBack)
{
    const EncodeRow& row = GetParam();
    Doc d;
    writePayload(d.doc, d.preview, BinaryPayload { bytesOf(row.data), "png" });
    EXPECT_EQ(d.text(), row.base64);
    EXPECT_EQ(d.attr("decodedSize"), std::to_string(row.data.size()));
    EXPECT_EQ(d.attr("format"), "png");
    const BinaryPayload back = readPayload(d.preview);
    EXPECT_EQ(back.data, bytesOf(row.data));
    EXPECT_EQ(back.format, "png");
}

// Lengths 0 to 3 cover the padding cases. "M" is 01001101, split into 010011 and 01 filled up to
// 010000, so 19 and 16 give "TQ" plus two padding signs. The highBits row reaches the end of the
// alphabet: its first two groups are both 63, written as '/'.
INSTANTIATE_TEST_SUITE_P(Rows, PayloadEncoding,
    ::testing::Values(EncodeRow { "empty", "", "" }, EncodeRow { "oneByte", "M", "TQ==" },
        EncodeRow { "twoBytes", "Ma", "TWE=" }, EncodeRow { "threeBytes", "Man", "TWFu" },
        EncodeRow { "zeroBytes", std::string("\0\0\0\0", 4), "AAAAAA==" },
        EncodeRow { "highBits", "\xFF\xFE\xFD", "//79" }),
    [](const auto& row) { return std::string(row.param.label); });

TEST(BinaryPayload, EncodingMatchesPythonsBase64)
{
    std::vector<uint8_t> data(1000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>((i * 7919u) >> 3);
    const std::string script = (TqnTest::sourceRoot() / "common/measurement/tests/Payload_base64.py").string();
    // 999 divides by three and needs no padding, while 1000 leaves one byte over and ends in two
    // padding signs.
    for (size_t n : { size_t(0), size_t(1), size_t(2), size_t(999), size_t(1000) }) {
        const std::string ours = base64Encode(data.data(), n);
        // The script receives the bytes as hex digits because a command-line argument cannot carry
        // the NUL that data starts with.
        std::string hex;
        for (size_t i = 0; i < n; ++i) {
            static const char digits[] = "0123456789abcdef";
            hex += digits[data[i] >> 4];
            hex += digits[data[i] & 15];
        }
        const auto result = TqnTest::runChecker({ TqnTest::systemPython(), script, hex });
        ASSERT_EQ(result.exitCode, 0) << result.output;
        EXPECT_EQ(ours, result.output) << n;
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(base64Decode(result.output, decoded));
        // Brings the result to exactly n bytes, so the comparison below cannot run past the end of
        // data.
        decoded.resize(n);
        EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), data.begin()));
    }
}

// decodedSize decides the length of the result, not the base64 text: 8 turns "Man" into three
// bytes and five zeros, 2 cuts it to "Ma". The optional bound is inclusive, so 8 passes with a
// bound of 8 and fails with 7.
TEST(BinaryPayload, DecodedSizeCutsOrPadsWithinTheArchiveLimit)
{
    Doc d;
    writePayload(d.doc, d.preview, BinaryPayload { bytesOf("Man"), "" });
    d.preview->first_attribute("decodedSize")->value("8");
    EXPECT_EQ(readPayload(d.preview).data, bytesOf(std::string("Man\0\0\0\0\0", 8)));
    // A caller's own bound, and beyond an archive's size, is refused instead
    // of allocating what a file asks for.
    EXPECT_THROW((void)readPayload(d.preview, 7), Tqn::XmlReadError);
    EXPECT_EQ(readPayload(d.preview, 8).data.size(), 8u);
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds. The error has to carry the
    // path of the attribute, not just of its node.
    d.preview->first_attribute("decodedSize")->value("2147483648");
    try {
        (void)readPayload(d.preview);
        FAIL();
    }
    catch (const Tqn::XmlReadError& e) {
        EXPECT_EQ(e.kind(), Tqn::XmlReadError::BadAttributeText);
        EXPECT_EQ(std::string(e.what()), "/msr/preview/decodedSize/");
    }
    d.preview->first_attribute("decodedSize")->value("2"); // within the decoded bytes
    EXPECT_EQ(readPayload(d.preview).data, bytesOf("Ma"));
}

struct BadRow {
    const char* label;
    const char* text;
    const char* decodedSize; // null: attribute missing
    const char* format; // null: attribute missing
    // The rows expect 1 for a missing attribute, 5 for a size that is no valid number and 4 for
    // text that is not strict base64.
    int kind;
};

class BadPayload : public ::testing::TestWithParam<BadRow> { };

TEST_P(BadPayload, IsAnXmlReadError)
{
    const BadRow& row = GetParam();
    Doc d;
    d.preview->value(row.text);
    if (row.decodedSize)
        d.preview->append_attribute(d.doc.allocate_attribute("decodedSize", row.decodedSize));
    if (row.format)
        d.preview->append_attribute(d.doc.allocate_attribute("format", row.format));
    try {
        (void)readPayload(d.preview);
        FAIL();
    }
    catch (const Tqn::XmlReadError& e) {
        EXPECT_EQ(e.kind(), row.kind);
    }
}

// "TQ==" and "TWFu" are each valid alone, but padding may stand only at the end of the whole text.
// The '-' belongs to the URL variant of base64, which is not accepted here.
INSTANTIATE_TEST_SUITE_P(Rows, BadPayload,
    ::testing::Values(BadRow { "missingSize", "TWFu", nullptr, "png", 1 },
        BadRow { "missingFormat", "TWFu", "3", nullptr, 1 }, BadRow { "sizeNotANumber", "TWFu", "x3", "png", 5 },
        BadRow { "negativeSize", "TWFu", "-1", "png", 5 }, BadRow { "lengthNotMultipleOf4", "TWF", "2", "png", 4 },
        BadRow { "characterOutsideAlphabet", "TW-u", "3", "png", 4 },
        BadRow { "paddingInTheMiddle", "TQ==TWFu", "4", "png", 4 },
        BadRow { "lineBreak", "TWFu\nTWFu", "6", "png", 4 }),
    [](const auto& row) { return std::string(row.param.label); });

} // namespace payload_test
} // namespace
