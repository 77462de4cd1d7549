/*
 * Checks XmlArchive from both ends: trees and texts are packed, and the resulting bytes are taken
 * apart again. The layout relied on is a four-byte little-endian length followed by a zlib stream,
 * with scramble() run over the whole. Damage cases unscramble a good archive, change raw bytes and
 * scramble it again, so that the change lands in the length or the stream itself. Other tests
 * build archives with zlib directly, measure memory while a false length is refused, and compare
 * fresh archives with files in the source tree.
 */
#include "base/xml/XmlArchive.h"
#include "base/xml/XmlArchiveKey.h"
#include "base/xml/XmlHelpers.h"

#include "testsupport/TestSupport.h"

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {
namespace xml_archive_test {

using namespace Tqn;

namespace {

std::filesystem::path sourceDir()
{
    return TqnTest::sourceRoot() / "common" / "base";
}

// Spells the key as two lowercase digits per byte, high half first, so a byte 0xAF becomes "af".
// The Python check receives this as a command-line argument.
std::string keyHex()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s;
    for (uint8_t b : kXmlArchiveKey) {
        s += kDigits[b >> 4];
        s += kDigits[b & 15];
    }
    return s;
}

// Applying scramble() to an archive undoes it, because the operation is its own inverse. The
// parameter is taken by value, so the caller's archive stays scrambled.
std::string unscrambled(std::string archived)
{
    XmlArchive::scramble(archived.data(), archived.size());
    return archived;
}

std::string sampleText()
{
    // This must match the unindented printer output byte for byte, including attribute order and
    // the short form of the empty element. The literal is split after \xBC because a hex escape
    // swallows every hex digit that follows, and the "c" of "che" is one.
    return "<drawing minVersion=\"0\" version=\"2\"><name>K\xC3\xBC"
           "che &amp; Bad</name>"
           "<ids size=\"3\"><elem>1</elem><elem>2</elem><elem>3</elem></ids><empty/></drawing>";
}

void writeFile(const std::filesystem::path& p, const std::string& s)
{
    // The size is passed explicitly because archives can contain zero bytes, which would end a C
    // string early.
    TqnTest::writeFileBytes(p, s.data(), s.size());
}

TEST(XmlArchive, RoundTripsTree)
{
    XmlArchive a;
    XmlDocument& doc = a.document();
    XmlNode* root = xmlAppendChild(doc, &doc, "drawing");
    xmlWriteVersion2(doc, root);
    xmlWriteString(doc, xmlAppendChild(doc, root, "name"),
        "K\xC3\xBC"
        "che & Bad");
    xmlWriteIntVector(doc, xmlAppendChild(doc, root, "ids"), { 1, 2, 3 });
    xmlAppendChild(doc, root, "empty");

    // With true, print() returns a packed archive of unindented text. With false, further down, it
    // returns readable XML with line breaks that xmllint can take directly.
    const std::string archived = a.print(true);
    EXPECT_EQ(a.toByteArray().toStdString(), archived);
    const std::string plainNoIndent = XmlArchive::unpack(archived);
    EXPECT_EQ(plainNoIndent, sampleText());

    // The length field is the printed text's length, little-endian.
    const std::string raw = unscrambled(archived);
    // Each byte goes through uint8_t first, since a signed char of 0x80 or more would otherwise
    // fill the upper bits with ones. The top byte is widened to uint32_t so that the shift by 24
    // cannot reach an int's sign bit. Bytes 2C 01 00 00 give 44 + 256 = 300.
    const uint32_t len
        = uint8_t(raw[0]) | uint8_t(raw[1]) << 8 | uint8_t(raw[2]) << 16 | uint32_t(uint8_t(raw[3])) << 24;
    EXPECT_EQ(len, plainNoIndent.size());
    // One zlib stream at the default level.
    EXPECT_EQ(uint8_t(raw[4]), 0x78);
    EXPECT_EQ(uint8_t(raw[5]), 0x9C);

    // Passing a copy keeps archived at hand for the comparison below, where parsing and printing
    // again must reproduce the same bytes.
    XmlArchive b { std::string(archived) };
    const XmlNode* r = xmlChild(&b.document(), "drawing");
    EXPECT_EQ(xmlReadChildString(r, "name"),
        "K\xC3\xBC"
        "che & Bad");
    std::vector<int32_t> ids;
    xmlReadVector(xmlChild(r, "ids"), ids);
    EXPECT_EQ(ids, (std::vector<int32_t> { 1, 2, 3 }));
    EXPECT_EQ(b.print(true), archived);

    const std::string indented = b.print(false);
    EXPECT_NE(indented.find('\n'), std::string::npos);
    const auto lint = TqnTest::runChecker({ "xmllint", "--noout", "-" }, indented);
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
}

TEST(XmlArchive, IndependentReaderAgrees)
{
    TqnTest::TempDir dir;
    const std::string text = sampleText();
    writeFile(dir.file("a.xar"), XmlArchive::save(text));
    writeFile(dir.file("a.xml"), text);
    EXPECT_TRUE(TqnTest::pythonCheck(sourceDir() / "tests" / "XmlArchive_check.py",
        { keyHex(), dir.file("a.xar").string(), dir.file("a.xml").string() }));
}

// An empty text is still a valid archive: the length is zero, but a zlib stream follows it. That
// stream sets it apart from the four-byte input that ShortInputs expects to be refused.
TEST(XmlArchive, EmptyText)
{
    const std::string archived = XmlArchive::save("");
    const std::string raw = unscrambled(archived);
    EXPECT_EQ(raw.substr(0, 4), std::string(4, '\0'));
    EXPECT_GT(raw.size(), 4u);
    XmlArchive a { std::string(archived) };
    EXPECT_EQ(a.document().first_node(), nullptr);
    EXPECT_EQ(XmlArchive::unpack(a.print(true)), "");
}

TEST(XmlArchive, ShortInputs)
{
    // FAIL() returns from the test instead of throwing, so the handler below sees just what the
    // constructor throws.
    try {
        XmlArchive a { std::string(4, 'x') };
        FAIL();
    }
    catch (const XmlArchiveTooShort& e) {
        EXPECT_STREQ(e.what(), "empty archive");
    }
    TqnTest::TempDir dir;
    writeFile(dir.file("short"), std::string(4, 'x'));
    // Through the file constructor, a file of four bytes and a file that does not exist give the
    // same message. The string constructor reports the same four bytes as "empty archive".
    for (const auto& p : { dir.file("short"), dir.file("missing") }) {
        try {
            XmlArchive a { QFileInfo(QString::fromStdString(p.string())) };
            FAIL();
        }
        catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "cannot open file");
        }
    }
}

TEST(XmlArchive, LoadsFromFile)
{
    TqnTest::TempDir dir;
    writeFile(dir.file("doc.xar"), XmlArchive::save(sampleText()));
    XmlArchive a { QFileInfo(QString::fromStdString(dir.file("doc.xar").string())) };
    EXPECT_EQ(XmlArchive::unpack(a.print(true)), sampleText());
}

// The same operation as unscrambled(), named for the other direction: it turns edited raw bytes
// back into something the reader accepts as input.
std::string rescramble(std::string raw)
{
    XmlArchive::scramble(raw.data(), raw.size());
    return raw;
}

struct BadCase {
    const char* name;
    // A plain function pointer, which lambdas without captures convert to. The archive is built
    // when the test body calls it, not when the rows are registered.
    std::string (*make)();
};

void PrintTo(const BadCase& r, std::ostream* os)
{
    *os << r.name;
}

class XmlArchiveBadAllocCases : public ::testing::TestWithParam<BadCase> { };

TEST_P(XmlArchiveBadAllocCases, FailsCleanly)
{
    // make() runs twice, giving each attempt its own archive. The first attempt proves that the
    // exception is thrown, so the second needs no FAIL() and checks just the message.
    EXPECT_THROW(XmlArchive a { GetParam().make() }, std::bad_alloc);
    try {
        XmlArchive a { GetParam().make() };
    }
    catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, XmlArchiveBadAllocCases,
    ::testing::Values(BadCase { "lengthTooSmall",
                          [] {
                              std::string raw = unscrambled(XmlArchive::save(sampleText()));
                              // The length now claims 10 bytes while the stream still inflates to
                              // the whole sample text, so the output would outgrow the claim.
                              raw[0] = 10;
                              raw[1] = raw[2] = raw[3] = 0;
                              return rescramble(raw);
                          } },
        BadCase { "adlerMismatch",
            [] {
                std::string raw = unscrambled(XmlArchive::save(sampleText()));
                // A zlib stream ends with the Adler-32 checksum of its text. Flipping one bit
                // there leaves the compressed data and the length intact, so the checksum is the
                // one thing that disagrees.
                raw.back() = static_cast<char>(raw.back() ^ 1);
                return rescramble(raw);
            } },
        BadCase { "dataError",
            [] {
                std::string raw = unscrambled(XmlArchive::save(sampleText()));
                raw[4] = 0; // not a zlib header
                return rescramble(raw);
            } },
        BadCase { "truncatedInsideBlock",
            [] {
                std::string raw = unscrambled(XmlArchive::save(sampleText()));
                // The length field survives the cut and still names the full text, but the stream
                // stops before its end.
                raw.resize(raw.size() / 2);
                return rescramble(raw);
            } },
        BadCase { "hugeLengthFewBytes",
            [] {
                std::string raw = unscrambled(XmlArchive::save("<a/>"));
                raw[0] = raw[1] = raw[2] = raw[3] = '\xFF';
                return rescramble(raw);
            } },
        BadCase { "randomBytes", [] { return std::string("\x01\x02\x03\x04\x05\x06\x07\x08\x09", 9); } }),
    [](const auto& row) { return std::string(row.param.name); });

// The archive of a text written with zlib directly, for the reader to take apart.
std::string zlibArchive(const std::string& text, uint32_t claimedLength)
{
    // compress() uses size both ways: on entry it is the room available, on return the bytes
    // written. The buffer therefore starts at the worst case and is trimmed afterwards.
    uLongf size = ::compressBound(static_cast<uLong>(text.size()));
    std::string raw(4 + size, '\0');
    EXPECT_EQ(::compress(reinterpret_cast<Bytef*>(raw.data() + 4), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size())),
        Z_OK);
    raw.resize(4 + size);
    // Stores claimedLength lowest byte first, whether or not it is true. A claim of 300 becomes 2C
    // 01 00 00.
    for (int i = 0; i < 4; ++i)
        raw[static_cast<size_t>(i)] = static_cast<char>((claimedLength >> (8 * i)) & 0xFF);
    return rescramble(raw);
}

// A text of many megabytes that repeats little, so that it does not compress away.
std::string longText(size_t bytes)
{
    std::string text = "<r>";
    uint32_t x = 12345;
    // One element takes at most 15 characters, as x >> 8 has at most 8 digits, and the closing tag
    // takes 4. Stopping 20 short thus keeps the result below the requested size. The fixed start
    // value yields the same text on every run.
    while (text.size() + 20 < bytes) {
        x = x * 1103515245u + 12345u;
        text += "<e>" + std::to_string(x >> 8) + "</e>";
    }
    return text + "</r>";
}

TEST(XmlArchive, ALongTextInflatesWhole)
{
    const std::string text = longText(6u << 20);
    EXPECT_EQ(XmlArchive::unpack(zlibArchive(text, static_cast<uint32_t>(text.size()))), text);
    // One byte short of its length: the text is longer than the archive says.
    EXPECT_THROW(XmlArchive::unpack(zlibArchive(text, static_cast<uint32_t>(text.size() - 1))), std::bad_alloc);
}

// The most memory this process has held at once since the last call, in bytes: Linux's
// high-water mark of the resident set, set back to what is resident now.
int64_t residentPeakSinceLastCall()
{
    // Stays -1 if the status file has no VmHWM line, and the callers assert a positive value. The
    // kernel gives the figure in kB, so "2048 kB" becomes 2097152.
    int64_t peak = -1;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            peak = std::stoll(line.substr(6)) * 1024;
    }
    // The reset comes after the read, or the peak would be lost. The flush pushes the write to the
    // kernel before good() is asked whether it worked.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    return clear.good() ? peak : -1;
}

struct ClaimRow {
    const char* name;
    // Archive bytes (unscrambled) whose length field claims far more than they inflate to.
    std::string (*make)();
};

void PrintTo(const ClaimRow& r, std::ostream* os)
{
    *os << r.name;
}

// 480 MiB: below the ceiling, and within what 600,000 compressed bytes could inflate to.
constexpr uint32_t kClaimed = 480u << 20;

std::string randomBytes(size_t n, uint32_t seed)
{
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        // The multiplication wraps at 32 bits, and the top byte is used because the low bits of
        // such a generator repeat in short cycles. The same seed gives the same bytes.
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Overwrites the first four bytes with kClaimed, which is 00 00 00 1E in storage order, and leaves
// the rest alone. The input must hold at least four bytes.
std::string claiming(std::string raw)
{
    for (int i = 0; i < 4; ++i)
        raw[static_cast<size_t>(i)] = static_cast<char>((kClaimed >> (8 * i)) & 0xFF);
    return raw;
}

class LengthClaims : public ::testing::TestWithParam<ClaimRow> { };

// A damaged or foreign file is refused without the memory its length field names.
TEST_P(LengthClaims, AreRefusedWithoutTheMemoryTheyClaim)
{
    const std::string archived = rescramble(GetParam().make());
    // The first call discards the peak left by earlier work, including building the archive. The
    // second then returns a peak close to what is resident now, which serves as the baseline.
    residentPeakSinceLastCall();
    const int64_t before = residentPeakSinceLastCall();
    ASSERT_GT(before, 0);
    try {
        (void)XmlArchive::unpack(archived);
        FAIL() << "read";
    }
    catch (const std::bad_alloc& e) {
        EXPECT_STREQ(e.what(), "bad allocation");
    }
    // The high-water mark keeps the highest point reached inside unpack(), even if that memory has
    // been released by now.
    const int64_t after = residentPeakSinceLastCall();
    ASSERT_GT(after, 0);
    EXPECT_LT(after - before, int64_t { 64 } << 20) << after - before << " bytes more";
}

INSTANTIATE_TEST_SUITE_P(Rows, LengthClaims,
    ::testing::Values(ClaimRow { "randomBytes", [] { return claiming(randomBytes(600000, 7)); } },
        ClaimRow { "zlibHeaderThenRandomBytes",
            [] {
                std::string raw = randomBytes(600000, 11);
                // A valid zlib header lets inflation start, so the refusal has to come from the
                // data after it.
                raw[4] = '\x78';
                raw[5] = '\x9C';
                return claiming(raw);
            } },
        ClaimRow { "streamCutShort",
            [] {
                const std::string text = longText(4u << 20);
                // The length passed here does not matter, since claiming() replaces it. Half of a
                // real stream inflates properly for a while, and the random tail keeps enough
                // compressed bytes for the claim to look possible.
                std::string raw = unscrambled(zlibArchive(text, 0));
                raw.resize(raw.size() / 2);
                raw += randomBytes(600000, 13);
                return claiming(raw);
            } }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(XmlArchive, MalformedXmlThrowsParseError)
{
    EXPECT_THROW(XmlArchive a { XmlArchive::save("<a><b></a>") }, XmlParseError);
    EXPECT_THROW(XmlArchive a { XmlArchive::save("<a>") }, std::exception);
}

TEST(XmlArchive, DeepNestingRefusedBeforeParsing)
{
    std::string deep;
    for (int i = 0; i < 100000; ++i) {
        deep += "<a>";
    }
    for (int i = 0; i < 100000; ++i) {
        deep += "</a>";
    }
    EXPECT_THROW(XmlArchive a { XmlArchive::save(deep) }, std::runtime_error);

    // Real nesting is 101: a hundred <a> elements and the innermost <e/>. The quoted ">", comment,
    // CDATA section and processing instruction hold tag-like text, which would raise the depth if
    // counted as elements.
    std::string fine;
    for (int i = 0; i < 100; ++i) {
        fine += "<a x='>'><!-- <b> --><![CDATA[<c>]]><?pi <d>?><e/>";
    }
    for (int i = 0; i < 100; ++i) {
        fine += "</a>";
    }
    EXPECT_NO_THROW(XmlArchive a { XmlArchive::save(fine) });
}

TEST(XmlArchive, ByteOrderMarkSkipped)
{
    XmlArchive a { XmlArchive::save("\xEF\xBB\xBF<r>1</r>") };
    EXPECT_EQ(xmlReadInt(xmlChild(&a.document(), "r")), 1);
}

// The fuzz seeds are archives of these texts; TQN_UPDATE_GOLDEN=1 rewrites them.
TEST(XmlArchive, FuzzSeedsAreCurrent)
{
    const std::vector<std::pair<std::string, std::string>> seeds = {
        { "sample.xar", sampleText() },
        { "empty.xar", "" },
        { "lists.xar",
            "<r version=\"2\"><l size=\"2\"><elem>a</elem><elem minVersion=\"3\">b</elem></l>"
            "<d>1.5</d><n size=\"1\"><elem>-7</elem></n></r>" },
    };
    const auto dir = sourceDir() / "fuzz" / "corpus" / "xml_archive";
    // The variable's presence is what counts, so even a value of 0 turns rewriting on. The checks
    // below still run afterwards, against the files just written.
    const bool update = std::getenv("TQN_UPDATE_GOLDEN") != nullptr;
    for (const auto& [name, text] : seeds) {
        const std::string archived = XmlArchive::save(text);
        if (update) {
            writeFile(dir / name, archived);
        }
        const auto bytes = TqnTest::readFileBytes(dir / name);
        // Compares compressed bytes, not just texts, so a zlib that packs differently would also
        // fail here.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), archived) << name;
        XmlArchive a { std::string(bytes.begin(), bytes.end()) };
        EXPECT_EQ(XmlArchive::unpack(a.print(true)), text);
    }
}

} // namespace

} // namespace xml_archive_test
} // namespace
