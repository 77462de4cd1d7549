/*
 * Exercises the XML helpers in both directions: reading from small parsed documents and writing
 * into documents that are then printed. Parsed holds a document together with the text it points
 * into, and printPlain() gives unindented output that can be compared exactly. Error cases go
 * through catchError(), which hands back the exception so that its kind, path and expected pattern
 * can be checked. Round-trip tests print what the writers built, parse that text again and read it
 * back, and some also ask xmllint for a second opinion.
 */
#include "base/xml/XmlHelpers.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {
namespace xml_helpers_test {

using namespace Tqn;

namespace {

// A parsed document that owns its text buffer.
struct Parsed {
    // Copies the text because rapidxml parses in place: it writes into the buffer, and the nodes
    // keep pointers into it. The argument may therefore be a temporary.
    explicit Parsed(const std::string& xml)
        : buffer(xml.begin(), xml.end())
    {
        // The parser stops at a zero byte, which copying from begin() to end() leaves out.
        buffer.push_back('\0');
        doc.parse<0>(buffer.data());
    }
    // With parse flags 0, rapidxml makes no nodes for an XML declaration or for comments, so the
    // first node is the root element even when those precede it. It is null for a document without
    // nodes.
    XmlNode* root() { return doc.first_node(); }
    // Must stay declared before doc, so that it exists before parsing and outlives the nodes that
    // point into it.
    std::vector<char> buffer;
    XmlDocument doc;
};

std::string printPlain(const XmlDocument& doc)
{
    std::string s;
    rapidxml::print(std::back_inserter(s), doc, rapidxml::print_no_indenting);
    return s;
}

std::filesystem::path dataDir()
{
    const auto d = TqnTest::testData();
    // Without a configured test data directory, the one in the source tree is used.
    return d.empty() ? TqnTest::sourceRoot() / "common" / "base" / "tests" / "data" : d;
}

// Runs f and returns a copy of the XmlReadError it throws. Exceptions of another type pass through
// to the test framework.
template <class F> XmlReadError catchError(F f)
{
    try {
        f();
    }
    catch (const XmlReadError& e) {
        return e;
    }
    // ADD_FAILURE() marks the test as failed without leaving the function, so a value must still
    // be returned. The kind -1 is a filler that lets the caller's checks continue.
    ADD_FAILURE() << "no XmlReadError thrown";
    return XmlReadError(-1, "", "");
}

TEST(XmlHelpers, MissingChildNamesThePath)
{
    Parsed p("<sketch><point><y>1</y></point></sketch>");
    XmlNode* point = xmlChild(p.root(), "point");
    const XmlReadError e = catchError([&] { xmlChild(point, "x"); });
    // The path starts at the root and ends with the name that was sought, although no such element
    // exists.
    EXPECT_STREQ(e.what(), "/sketch/point/x");
    EXPECT_EQ(e.kind(), XmlReadError::MissingElement);
    EXPECT_EQ(e.expected(), "");
    EXPECT_EQ(xmlFindChild(point, "x"), nullptr);
    EXPECT_EQ(xmlFindChild(point, "yy"), nullptr); // names compared in full
    // Given a length of 1, only the "y" of "yz" is compared. A null name, on the next line,
    // matches the first child whatever it is called.
    EXPECT_EQ(xmlChild(point, "yz", 1), xmlChild(point, "y")); // explicit length
    EXPECT_EQ(xmlChild(point, nullptr), xmlChild(point, "y"));
}

TEST(XmlHelpers, FindChildrenTakesTheFirstElementOfEachName)
{
    // Out of order, repeated, among text, a comment and other elements: each name gets what
    // xmlFindChild gives it.
    Parsed p("<r>text<b>1</b><a>2</a><c/><a>3</a><!-- note --><b>4</b><ab>5</ab></r>");
    const std::string_view names[] = { "a", "b", "missing", "", "ab" };
    // Left uninitialised, so xmlFindChildren() has to write each of the five slots, with null for
    // names it does not find.
    const XmlNode* found[5];
    xmlFindChildren(p.root(), names, 5, found);
    EXPECT_EQ(found[0], xmlFindChild(p.root(), "a"));
    EXPECT_EQ(xmlValue(found[0]), "2");
    EXPECT_EQ(found[1], xmlFindChild(p.root(), "b"));
    EXPECT_EQ(xmlValue(found[1]), "1");
    EXPECT_EQ(found[2], nullptr);
    EXPECT_EQ(found[3], nullptr) << "the text has no name, but it is no element";
    EXPECT_EQ(xmlValue(found[4]), "5");

    // Turns a search result into a required one: a found node is returned as it is, while null
    // raises the same kind of error as xmlChild(), with a path built from the parent and the name.
    EXPECT_EQ(xmlRequireChild(p.root(), found[0], "a"), found[0]);
    const XmlReadError e = catchError([&] { xmlRequireChild(p.root(), found[2], "missing"); });
    EXPECT_EQ(e.kind(), XmlReadError::MissingElement);
    EXPECT_STREQ(e.what(), "/r/missing");
}

TEST(XmlHelpers, MissingAttribute)
{
    Parsed p("<a><b/></a>");
    const XmlReadError e = catchError([&] { xmlAttribute(xmlChild(p.root(), "b"), "size"); });
    EXPECT_STREQ(e.what(), "/a/b/size");
    EXPECT_EQ(e.kind(), XmlReadError::MissingAttribute);
}

struct IntCase {
    const char* name;
    const char* text;
    bool ok;
    // Not looked at when ok is false.
    int64_t value;
};

void PrintTo(const IntCase& r, std::ostream* os)
{
    *os << r.name;
}

class XmlInt64 : public ::testing::TestWithParam<IntCase> { };

TEST_P(XmlInt64, Read)
{
    const IntCase& r = GetParam();
    Parsed p(std::string("<r><v>") + r.text + "</v></r>");
    XmlNode* v = xmlChild(p.root(), "v");
    if (r.ok) {
        EXPECT_EQ(xmlReadInt64(v), r.value);
    }
    else {
        const XmlReadError e = catchError([&] { xmlReadInt64(v); });
        EXPECT_EQ(e.kind(), XmlReadError::BadElementText);
        EXPECT_EQ(e.expected(), "[+-]?[0-9]+");
        // The slash at the end marks a problem with the element's text. A missing element or
        // attribute gives a path that ends in its name instead.
        EXPECT_STREQ(e.what(), "/r/v/");
    }
}

// Reading takes the leading number and ignores what follows, so "12abc" is 12, and a leading blank
// or sign is accepted. At least one digit is needed. Values outside the 64-bit range stop at the
// nearest limit instead of failing or wrapping.
INSTANTIATE_TEST_SUITE_P(Rows, XmlInt64,
    ::testing::Values(IntCase { "plain", "42", true, 42 }, IntCase { "trailingLetters", "12abc", true, 12 },
        IntCase { "negative", " -7", true, -7 }, IntCase { "plus", "+7", true, 7 },
        IntCase { "onlyLetters", "abc", false, 0 }, IntCase { "empty", "", false, 0 },
        IntCase { "signOnly", "-", false, 0 }, IntCase { "saturatesHigh", "99999999999999999999", true, INT64_MAX },
        IntCase { "saturatesLow", "-99999999999999999999", true, INT64_MIN },
        IntCase { "min", "-9223372036854775808", true, INT64_MIN }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(XmlHelpers, IntKeepsLow32Bits)
{
    Parsed p("<r><v>4294967297</v><w>-1</w></r>");
    // 4294967297 is 2^32 + 1, so dropping the upper half leaves 1. There is no range error, unlike
    // the saturation at 64 bits.
    EXPECT_EQ(xmlReadInt(xmlChild(p.root(), "v")), 1);
    EXPECT_EQ(xmlReadInt(xmlChild(p.root(), "w")), -1);
}

TEST(XmlHelpers, UnsignedRejectsSign)
{
    Parsed p("<r size=\"-5\"><v>18446744073709551615</v></r>");
    EXPECT_EQ(xmlReadUInt64(xmlChild(p.root(), "v")), UINT64_MAX);
    // The list size is an unsigned attribute, so the minus sign is refused. The path "/r/size/"
    // has the slash at the end because the attribute exists but its text is bad.
    const XmlReadError e = catchError([&] { xmlReadListSize(p.root()); });
    EXPECT_EQ(e.kind(), XmlReadError::BadAttributeText);
    EXPECT_EQ(e.expected(), "[0-9]+");
    EXPECT_STREQ(e.what(), "/r/size/");
}

TEST(XmlHelpers, Bool)
{
    Parsed p("<r><a>1</a><b>0</b><c>true</c><d>1 </d></r>");
    EXPECT_TRUE(xmlReadBool(xmlChild(p.root(), "a")));
    EXPECT_FALSE(xmlReadBool(xmlChild(p.root(), "b")));
    // Neither the word "true" nor a blank after the digit is accepted. This is stricter than the
    // integer readers, which ignore trailing characters.
    for (const char* n : { "c", "d" }) {
        const XmlReadError e = catchError([&] { xmlReadBool(xmlChild(p.root(), n)); });
        EXPECT_EQ(e.kind(), XmlReadError::BadElementText);
        EXPECT_EQ(e.expected(), "0|1");
    }
}

TEST(XmlHelpers, Doubles)
{
    Parsed p("<r><a>1.5e3xyz</a><b>nan</b><c>1e999</c><d>x</d><e>-.5</e></r>");
    EXPECT_DOUBLE_EQ(readXmlDouble(xmlChild(p.root(), "a")), 1500.0);
    EXPECT_DOUBLE_EQ(readXmlDouble(xmlChild(p.root(), "e")), -0.5);
    // Besides plain letters, this refuses "nan", although common number parsers know it, and
    // 1e999, which is too large for a double. Trailing text alone is no error, as "1.5e3xyz" above
    // shows.
    for (const char* n : { "b", "c", "d" }) {
        const XmlReadError e = catchError([&] { readXmlDouble(xmlChild(p.root(), n)); });
        EXPECT_EQ(e.kind(), XmlReadError::BadElementText) << n;
        EXPECT_EQ(e.expected(), kXmlDoublePattern) << n;
    }
}

TEST(XmlHelpers, DoubleWritesSeventeenDigits)
{
    XmlDocument doc;
    XmlNode* r = xmlAppendChild(doc, &doc, "r");
    xmlWriteDouble(doc, xmlAppendChild(doc, r, "a"), 0.1);
    EXPECT_EQ(printPlain(doc), "<r><a>0.10000000000000001</a></r>");
    // Seventeen significant digits are enough to restore an IEEE double exactly, hence EXPECT_EQ
    // and not a tolerance. The values include a subnormal, 1e-310, and the largest finite double.
    for (double v : { 0.1, -1.0 / 3.0, 1e-310, 1.7976931348623157e308, 304.79999999999995 }) {
        const std::string t = xmlDoubleText(v);
        Parsed p("<r>" + t + "</r>");
        EXPECT_EQ(readXmlDouble(p.root()), v) << t;
    }
}

TEST(XmlHelpers, NumberAttributesAreSpeltAsElementText)
{
    XmlDocument doc;
    XmlNode* r = xmlAppendChild(doc, &doc, "r");
    for (double v : { 0.1, -1.0 / 3.0, 1e-310, -1.7976931348623157e308, 304.79999999999995, -0.0 }) {
        // Each pass adds another attribute named v to the same element, so the checks use the
        // returned pointer and not a lookup by name.
        const XmlAttribute* a = xmlAddDoubleAttribute(doc, r, "v", v);
        EXPECT_EQ(xmlValue(a), xmlDoubleText(v));
        const double back = readXmlDouble(a);
        // Compares bytes because -0.0 == 0.0 holds, and an ordinary comparison would miss a lost
        // sign.
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << xmlValue(a);
    }
    xmlWriteInt64(doc, xmlAppendChild(doc, r, "i"), INT64_MIN);
    xmlWriteUInt64(doc, xmlAppendChild(doc, r, "u"), UINT64_MAX);
    xmlWriteInt(doc, xmlAppendChild(doc, r, "n"), -7);
    EXPECT_NE(
        printPlain(doc).find("<i>-9223372036854775808</i><u>18446744073709551615</u><n>-7</n>"), std::string::npos)
        << printPlain(doc);
}

TEST(XmlHelpers, Hex16)
{
    uint8_t id[16];
    for (int i = 0; i < 16; ++i) {
        // Gives sixteen different bytes that cover both digits and letters. The last is 15 * 17 +
        // 3 = 258, which the cast cuts to 02. The expected text shows the bytes in array order,
        // high half first.
        id[i] = static_cast<uint8_t>(i * 17 + 3);
    }
    XmlDocument doc;
    XmlNode* r = xmlAppendChild(doc, &doc, "r");
    xmlWriteHex16(doc, r, id);
    const std::string text = printPlain(doc);
    EXPECT_EQ(text, "<r>031425364758697A8B9CADBECFE0F102</r>");
    Parsed p(text);
    uint8_t back[16] = {};
    xmlReadHex16(p.root(), back);
    EXPECT_EQ(std::memcmp(id, back, 16), 0);

    // Each text breaks one rule: lowercase letters, too few digits, two digits too many, and a Z
    // in an otherwise complete 32-character value.
    for (const char* bad : { "03142536475869708192a3b4c5d6e7f8", "0314", "03142536475869708192A3B4C5D6E7F8FF",
             "0314253647586970819ZA3B4C5D6E7F8" }) {
        Parsed q(std::string("<r>") + bad + "</r>");
        uint8_t out[16] = {};
        const XmlReadError e = catchError([&] { xmlReadHex16(q.root(), out); });
        EXPECT_EQ(e.expected(), "[0-9A-F]{32}") << bad;
        EXPECT_EQ(e.kind(), XmlReadError::BadElementText);
    }
}

TEST(XmlHelpers, Versions)
{
    Parsed p("<r><a minVersion=\"1\"/><b minVersion=\"3\"/><c minVersion=\"x\"/><d version=\"2\"/><e/></r>");
    XmlNode* a = xmlChild(p.root(), "a");
    const XmlReadError e = catchError([&] { xmlCheckVersion(a); });
    EXPECT_EQ(e.kind(), XmlReadError::NewerVersion);
    // For NewerVersion, expected() carries the version the element asks for, not a text pattern.
    EXPECT_EQ(e.expected(), "1");
    EXPECT_STREQ(e.what(), "/r/a/");
    // The same element passes here: minVersion 1 is too new for xmlCheckVersion() but not for
    // xmlCheckVersion2(), which does refuse the 3 on b.
    EXPECT_NO_THROW(xmlCheckVersion2(a));
    XmlNode* b = xmlChild(p.root(), "b");
    EXPECT_THROW(xmlCheckVersion(b), XmlReadError);
    EXPECT_EQ(catchError([&] { xmlCheckVersion2(b); }).expected(), "3");
    // A minVersion that is no number is reported as bad text, not as a newer version.
    EXPECT_EQ(catchError([&] { xmlCheckVersion(xmlChild(p.root(), "c")); }).kind(), XmlReadError::BadAttributeText);
    EXPECT_EQ(xmlReadVersion(xmlChild(p.root(), "d")), 2);
    // A missing version attribute reads as 0, and a missing minVersion passes the check below, so
    // elements without either are accepted.
    EXPECT_EQ(xmlReadVersion(xmlChild(p.root(), "e")), 0);
    EXPECT_NO_THROW(xmlCheckVersion(xmlChild(p.root(), "e")));
    // Checked readers refuse a value from a newer format.
    Parsed q("<r><v minVersion=\"1\">5</v></r>");
    EXPECT_THROW(xmlReadInt64(xmlChild(q.root(), "v")), XmlReadError);
    EXPECT_EQ(xmlReadInt(xmlChild(q.root(), "v")), 5); // unchecked
}

TEST(XmlHelpers, VersionWriters)
{
    XmlDocument doc;
    XmlNode* r = xmlAppendChild(doc, &doc, "r");
    xmlWriteMinVersion0(doc, xmlAppendChild(doc, r, "a"));
    xmlWriteMinVersion2(doc, xmlAppendChild(doc, r, "b"));
    xmlWriteVersion2(doc, xmlAppendChild(doc, r, "c"));
    xmlWriteVersion2Min2(doc, xmlAppendChild(doc, r, "d"));
    // Compares the whole text, so the order of the attributes matters: minVersion comes before
    // version.
    EXPECT_EQ(printPlain(doc),
        "<r><a minVersion=\"0\"/><b minVersion=\"2\"/><c minVersion=\"0\" version=\"2\"/>"
        "<d minVersion=\"2\" version=\"2\"/></r>");
}

TEST(XmlHelpers, ListsRoundTrip)
{
    XmlDocument doc;
    XmlNode* r = xmlAppendChild(doc, &doc, "r");
    const std::vector<int32_t> ints = { 1, -2, INT32_MIN, INT32_MAX };
    const std::vector<bool> bools = { true, false, true };
    // Covers characters that need escaping, an empty string, which must come back as an item and
    // not vanish, and text outside ASCII.
    const std::vector<std::string> texts = { "a<b", "", "\xC3\xA4 & \"q\"" };
    xmlWriteIntVector(doc, xmlAppendChild(doc, r, "ints"), ints);
    xmlWriteBoolVector(doc, xmlAppendChild(doc, r, "bools"), bools);
    xmlWriteRecordVector32(doc, xmlAppendChild(doc, r, "texts"), texts);
    const std::string text = printPlain(doc);
    EXPECT_NE(text.find("<ints size=\"4\"><elem>1</elem><elem>-2</elem>"), std::string::npos) << text;

    Parsed p(text);
    // The leftover 99 shows that the reader replaces the old contents instead of appending to
    // them.
    std::vector<int32_t> ints2 = { 99 };
    std::vector<bool> bools2;
    std::vector<std::string> texts2;
    xmlReadVector(xmlChild(p.root(), "ints"), ints2);
    xmlReadElemList4(xmlChild(p.root(), "bools"), bools2);
    xmlReadRecordVector32(xmlChild(p.root(), "texts"), texts2);
    EXPECT_EQ(ints2, ints);
    EXPECT_EQ(bools2, bools);
    EXPECT_EQ(texts2, texts);

    // An independent reader agrees.
    const auto lint = TqnTest::runChecker({ "xmllint", "--noout", "-" }, text);
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    const auto count = TqnTest::runChecker({ "xmllint", "--xpath", "count(/r/texts/elem)", "-" }, text);
    // Takes the first character because the tool's output ends with a line break. XPath counts
    // from 1, so elem[3] below is the last text, with its entities resolved.
    EXPECT_EQ(count.output.substr(0, 1), "3") << count.output;
    const auto third = TqnTest::runChecker({ "xmllint", "--xpath", "string(/r/texts/elem[3])", "-" }, text);
    EXPECT_EQ(third.output.substr(0, third.output.find('\n')), "\xC3\xA4 & \"q\"") << third.output;
}

TEST(XmlHelpers, ListSizeIsNotTrusted)
{
    Parsed p("<r size=\"5\"><elem>1</elem><other>9</other><elem>2</elem></r>");
    std::vector<int32_t> v;
    // The size says 5, but the items come from the elem children that are present, and other
    // elements are skipped. The attribute must still exist and be a number, as the last case here
    // shows.
    xmlReadVector(p.root(), v);
    EXPECT_EQ(v, (std::vector<int32_t> { 1, 2 }));

    // A huge size reserves only what the element holds.
    Parsed h("<r size=\"18446744073709551615\"><elem>7</elem></r>");
    xmlReadVector(h.root(), v);
    EXPECT_EQ(v, (std::vector<int32_t> { 7 }));
    EXPECT_LE(v.capacity(), 16u);

    Parsed m("<r><elem>1</elem></r>");
    const XmlReadError e = catchError([&] { xmlReadVector(m.root(), v); });
    EXPECT_EQ(e.kind(), XmlReadError::MissingAttribute);
    EXPECT_STREQ(e.what(), "/r/size");
}

TEST(XmlHelpers, ListItemErrorsNameTheItem)
{
    Parsed p("<r><l size=\"2\"><elem>1</elem><elem>x</elem></l></r>");
    std::vector<int32_t> v;
    const XmlReadError e = catchError([&] { xmlReadVector(xmlChild(p.root(), "l"), v); });
    // The path gives the item's element name but not its position, so it reads the same for a bad
    // first or second item.
    EXPECT_STREQ(e.what(), "/r/l/elem/");
    EXPECT_EQ(v.size(), 1u); // partly filled, as callers expect
}

TEST(XmlHelpers, StringsAndChildren)
{
    XmlDocument doc;
    XmlNode* r = xmlAppendChild(doc, &doc, "r");
    {
        // The document owns its texts: the source may go away.
        std::string temp = "volatile text";
        xmlWriteString(doc, xmlAppendChild(doc, r, "name"), temp);
        // Assigning the same number of characters overwrites the string's existing storage. A
        // document that merely pointed at it would print x's.
        temp.assign(temp.size(), 'x');
    }
    xmlWriteInt(doc, xmlAppendChild(doc, r, "n"), -5);
    xmlWriteBool(doc, xmlAppendChild(doc, r, "flag"), true);
    // Added after the children, yet it belongs to the start tag, and xmlReadVersion() finds it in
    // the parsed copy below.
    xmlAddAttribute(doc, r, "version", xmlIntText(3));
    const std::string text = printPlain(doc);
    Parsed p(text);
    EXPECT_EQ(xmlReadChildString(p.root(), "name"), "volatile text");
    EXPECT_EQ(xmlReadInt(xmlChild(p.root(), "n")), -5);
    EXPECT_TRUE(xmlReadBool(xmlChild(p.root(), "flag")));
    EXPECT_EQ(xmlReadVersion(p.root()), 3);
    EXPECT_EQ(xmlValue(xmlChild(p.root(), "flag")), "1");
    std::string s;
    xmlReadString(xmlChild(p.root(), "flag"), s);
    EXPECT_EQ(s, "1");
}

TEST(XmlHelpers, FixtureDocument)
{
    const auto bytes = TqnTest::readFileBytes(dataDir() / "xml" / "lists.xml");
    const std::string xml(bytes.begin(), bytes.end());
    const auto lint = TqnTest::runChecker({ "xmllint", "--noout", "-" }, xml);
    // Stops the test if the fixture itself is not well formed, so that a damaged file is not
    // mistaken for a failure of the readers.
    ASSERT_EQ(lint.exitCode, 0) << lint.output;
    Parsed p(xml);
    std::vector<int32_t> v;
    xmlReadVector(xmlChild(p.root(), "ids"), v);
    EXPECT_EQ(v, (std::vector<int32_t> { 3, 1, 4 }));
    std::vector<std::string> names;
    xmlReadRecordVector32(xmlChild(p.root(), "names"), names);
    EXPECT_EQ(names,
        (std::vector<std::string> { "Design 1",
            "K\xC3\xBC"
            "che & Bad" }));
    EXPECT_EQ(xmlReadVersion(p.root()), 2);
    EXPECT_NO_THROW(xmlCheckVersion(p.root()));
}

} // namespace

} // namespace xml_helpers_test
} // namespace
