/*
 * Checks that XML documents survive storage in MsrXmlArchive and that MsrReportContent survives
 * being written into such a document and read back. Writing goes from clear() through the document
 * tree to storeBytes(), which leaves scrambled bytes with a terminator; reading goes from
 * setStored() to parse(). Tests of damaged input scramble their plain text first, so that parse()
 * meets exactly that text. The report tests use two archives for round trips and plain rapidxml
 * for hand-written XML.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "base/Exceptions.h"
#include "base/xml/XmlHelpers.h"
#include "measurement/MsrReportContent.h"
#include "measurement/MsrXmlArchive.h"
#include "measurement/MsrXmlArchiveKey.h"
#include "testsupport/TestSupport.h"

namespace {
namespace xml_archive_test {

using namespace TqnSD;

namespace {

std::string storedOf(MsrXmlArchive& a)
{
    // The stored bytes exist only after this call, so it comes before the pointer and size are
    // read. The copy takes the size explicitly because scrambled bytes may include zeros.
    a.storeBytes();
    return std::string(a.storedData(), static_cast<size_t>(a.storedSize()));
}

} // namespace

TEST(MsrXmlArchive, EmptyHolderParsesToAnEmptyDocument)
{
    MsrXmlArchive a;
    a.parse();
    EXPECT_EQ(a.document().first_node(), nullptr);
}

TEST(MsrXmlArchive, EmptyDocumentStoresTheScrambledTerminator)
{
    MsrXmlArchive a;
    a.clear();
    const std::string s = storedOf(a);
    ASSERT_EQ(s.size(), 1u);
    // An empty document prints as nothing but its zero terminator, and scrambling a zero at
    // position 0 gives the first key byte itself.
    EXPECT_EQ(static_cast<uint8_t>(s[0]), kMsrXmlArchiveKey[0]);
}

TEST(MsrXmlArchive, SpecialCharactersRoundTrip)
{
    MsrXmlArchive a;
    a.clear();
    auto& doc = a.document();
    Tqn::XmlNode* root = Tqn::xmlAppendChild(doc, &doc, "root");
    // The value holds all five characters that XML has predefined entities for, including both
    // kinds of quote, so escaping must work whichever quote encloses the attribute.
    Tqn::xmlAddAttribute(doc, root, "text", "a&b<c>d\"e'f");
    Tqn::XmlNode* child = Tqn::xmlAppendChild(doc, root, "child");
    Tqn::xmlWriteString(doc, child, "x < y & z");
    const std::string stored = storedOf(a);

    // A second archive makes sure that the text comes from the stored bytes and not from the tree
    // still held by the first.
    MsrXmlArchive b;
    b.setStored(stored.data(), stored.size());
    b.parse();
    const Tqn::XmlNode* r = b.document().first_node("root");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Tqn::xmlValue(Tqn::xmlAttribute(r, "text")), "a&b<c>d\"e'f");
    EXPECT_EQ(Tqn::xmlValue(Tqn::xmlChild(r, "child")), "x < y & z");
    // Parsing again reads the same document.
    b.parse();
    // rapidxml parses in place and changes its buffer, so a second parse can succeed only if the
    // stored bytes outlast the first one unchanged.
    EXPECT_NE(b.document().first_node("root"), nullptr);
}

TEST(MsrXmlArchive, PrintBufferGrowsByHalf)
{
    MsrXmlArchive a;
    a.clear();
    auto& doc = a.document();
    Tqn::XmlNode* root = Tqn::xmlAppendChild(doc, &doc, "root");
    // With its tags the text comes to a little over 9300 bytes, more than the 9216 of the third
    // size, which forces one more step to 9216 * 1.5 = 13824.
    Tqn::xmlWriteString(doc, root, std::string(9300, 'x'));
    a.storeBytes();
    EXPECT_EQ(a.lastBufferCapacity(), 13824u); // 4096, 6144, 9216, 13824
}

TEST(MsrXmlArchive, ScramblingMatchesAnIndependentReader)
{
    MsrXmlArchive a;
    a.clear();
    auto& doc = a.document();
    Tqn::XmlNode* root = Tqn::xmlAppendChild(doc, &doc, "reportItemList");
    Tqn::xmlAddAttribute(doc, root, "k", std::string(70, 'q'));
    const std::string stored = storedOf(a);
    TqnTest::TempDir dir;
    const auto path = dir.path() / "archive.bin";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // script opens it. Binary mode keeps bytes that look like line ends from being translated.
    std::ofstream(path, std::ios::binary).write(stored.data(), static_cast<std::streamsize>(stored.size()));
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/measurement/tests/check_archive.py",
        { path.string(), "reportItemList", "k=" + std::string(70, 'q') }));
}

struct BadArchive {
    const char* name;
    std::string plain; // scrambled before parsing
    // The parser's own error with its offset, or (empty) the stream error of a text too deep.
    std::string parseError;
};

class BadArchives : public ::testing::TestWithParam<BadArchive> { };

TEST_P(BadArchives, AreParseOrStreamErrors)
{
    std::string bytes = GetParam().plain;
    // scramble works in place. The size leaves out the string's own terminator, so the stored
    // bytes carry no final zero and parse() has to stop at the given size.
    MsrXmlArchive::scramble(bytes.data(), bytes.size());
    MsrXmlArchive a;
    a.setStored(bytes.data(), bytes.size());
    if (GetParam().parseError.empty()) {
        EXPECT_THROW(a.parse(), Ulv::StreamCorruptedException);
    }
    else {
        // The message is compared as well as the type, which EXPECT_THROW can't do. ADD_FAILURE
        // covers a parse that returns normally; an exception of another type leaves the test body
        // and is reported by GoogleTest.
        try {
            a.parse();
            ADD_FAILURE() << "parsed";
        }
        catch (const Tqn::XmlParseError& e) {
            EXPECT_EQ(std::string(e.what()), GetParam().parseError);
        }
    }
    // A failed parse must leave no partial tree behind, on either branch.
    EXPECT_EQ(a.document().first_node(), nullptr);
}

// Offsets count from 0 in the plain text: "<a><b>" has six characters, so its end is found at
// offset 6, and the unclosed tag of eight characters stops at 8.
INSTANTIATE_TEST_SUITE_P(Rows, BadArchives,
    ::testing::Values(
        BadArchive { "unterminatedText", "<a><b>", "MsrXmlArchive::parse: unexpected end of data at offset 6" },
        BadArchive { "noZeroByte", "<a x=\"1\"", "MsrXmlArchive::parse: expected > at offset 8" },
        BadArchive { "garbage", "\x01\x02\x03", "MsrXmlArchive::parse: expected < at offset 0" },
        BadArchive { "deepNesting",
            [] {
                std::string s;
                // Unclosed elements 100000 deep would exhaust the stack of a parser that recurses
                // per level, so the depth has to be refused with an exception first.
                for (int i = 0; i < 100000; ++i)
                    s += "<a>";
                return s;
            }(),
            "" }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(MsrXmlArchive, TextAfterTheZeroByteIsIgnored)
{
    // The length is given because construction from the literal alone would stop at the zero: 4
    // characters, the zero, then 3 make 8. The unclosed <b> would make the parse fail if it were
    // read.
    std::string bytes("<a/>\0<b>", 8);
    MsrXmlArchive::scramble(bytes.data(), bytes.size());
    MsrXmlArchive a;
    a.setStored(bytes.data(), bytes.size());
    a.parse();
    EXPECT_NE(a.document().first_node("a"), nullptr);
}

// ---- report content

namespace {

MsrReportContent sampleContent()
{
    MsrReportContent c;
    c.textBlocks.push_back({ "Title", "Some <text> & more" });
    // Three values under two column names: the count is no multiple of the columns, and it must
    // still come back unchanged.
    c.textTables.push_back({ "Table", { "a", "b" }, { "1", "2", "3" } });
    c.textTables.push_back({ "Empty", {}, {} });
    return c;
}

MsrReportContent throughArchive(const MsrReportContent& in)
{
    MsrXmlArchive a;
    a.clear();
    auto& doc = a.document();
    in.writeXml(doc, Tqn::xmlAppendChild(doc, &doc, "reportItemList"));
    a.storeBytes();
    MsrXmlArchive b;
    b.setStored(a.storedData(), static_cast<size_t>(a.storedSize()));
    b.parse();
    // The nodes belong to b, so the content is read out before b goes out of scope.
    return MsrReportContent::readXml(b.document().first_node("reportItemList"));
}

MsrReportContent parseContent(const std::string& xml)
{
    // rapidxml needs a writable buffer and its nodes point into it, so the text is copied and
    // declared before the document, to outlive it.
    std::string text = xml;
    Tqn::XmlDocument doc;
    doc.parse<0>(text.data());
    return MsrReportContent::readXml(doc.first_node("reportItemList"));
}

} // namespace

TEST(MsrReportContent, RoundTrip)
{
    EXPECT_EQ(throughArchive(sampleContent()), sampleContent());
    EXPECT_EQ(throughArchive(MsrReportContent {}), MsrReportContent {});
}

TEST(MsrReportContent, WrittenForm)
{
    MsrXmlArchive a;
    a.clear();
    auto& doc = a.document();
    Tqn::XmlNode* list = Tqn::xmlAppendChild(doc, &doc, "reportItemList");
    MsrReportContent {}.writeXml(doc, list);
    std::string out;
    rapidxml::print(std::back_inserter(out), doc, rapidxml::print_no_indenting);
    // Empty lists are still written with size 0, because the reader treats a missing textBlocks or
    // textTables element as an error.
    EXPECT_EQ(out,
        "<reportItemList><picturePages size=\"0\"/><textBlocks size=\"0\"/>"
        "<textTables size=\"0\"/></reportItemList>");
}

TEST(MsrReportContent, SizeOnlyBoundsTheReservation)
{
    // The sizes disagree with the content on purpose: 5 is announced for two elem children, and
    // 4294967295 for none. The reader must count the children it finds, skip other elements such
    // as <other/>, and not reserve memory for the announced number.
    const MsrReportContent c = parseContent("<reportItemList><picturePages size=\"3\"><x/></picturePages>"
                                            "<textBlocks size=\"5\"><elem><title>a</title><text>b</text></elem><other/>"
                                            "<elem><title>c</title><text>d</text></elem></textBlocks>"
                                            "<textTables size=\"4294967295\"/></reportItemList>");
    ASSERT_EQ(c.textBlocks.size(), 2u);
    EXPECT_EQ(c.textBlocks[1].title, "c");
    EXPECT_TRUE(c.textTables.empty());
}

class BadReportContent : public ::testing::TestWithParam<const char*> { };

TEST_P(BadReportContent, IsAnXmlReadError)
{
    EXPECT_THROW(parseContent(GetParam()), Tqn::XmlReadError);
}

// These texts are well-formed XML, so the error comes from readXml and not from the parser. They
// lack a list, a size attribute, a text or the values of a table, or carry a size that is no
// number or a minVersion of 1.
INSTANTIATE_TEST_SUITE_P(Rows, BadReportContent,
    ::testing::Values("<reportItemList><textBlocks size=\"0\"/></reportItemList>",
        "<reportItemList><textTables size=\"0\"/></reportItemList>",
        "<reportItemList><textBlocks/><textTables size=\"0\"/></reportItemList>",
        "<reportItemList><textBlocks size=\"x\"/><textTables size=\"0\"/></reportItemList>",
        "<reportItemList><textBlocks size=\"1\"><elem><title>a</title></elem></textBlocks>"
        "<textTables size=\"0\"/></reportItemList>",
        "<reportItemList><textBlocks size=\"1\"><elem minVersion=\"1\"><title>a</title><text/>"
        "</elem></textBlocks><textTables size=\"0\"/></reportItemList>",
        "<reportItemList><textBlocks size=\"0\"/><textTables size=\"1\"><elem><title>t</title>"
        "<fields size=\"0\"/></elem></textTables></reportItemList>"));

} // namespace xml_archive_test
} // namespace
