/*
 * Writes signature strokes to XML, reads them back and checks the bounds of the declared size.
 * Reading replaces the strokes passed in, or throws and leaves them as they were.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/xml/XmlHelpers.h"
#include "measurement/MsrSignatureStrokes.h"

namespace {
namespace msr_signature_strokes_test {

using namespace TqnSD;

namespace {

std::string print(const Tqn::XmlDocument& doc)
{
    std::string s;
    rapidxml::print(std::back_inserter(s), doc, rapidxml::print_no_indenting);
    return s;
}

} // namespace

TEST(MsrSignatureStrokes, RoundTripAndBounds)
{
    // Covers a value with no finite binary form, a very small one and an empty stroke in the
    // middle, which must not be skipped.
    const std::vector<MsrSignatureStroke> strokes { { Tqn::Point2D(0, 0), Tqn::Point2D(1.0 / 3.0, -2) }, {},
        { Tqn::Point2D(5e-300, 7) } };
    Tqn::XmlDocument doc;
    writeSignatureStrokes(doc, Tqn::xmlAppendChild(doc, &doc, "signature"), strokes);
    std::string xml = print(doc);
    EXPECT_NE(xml.find("<signature size=\"3\">"), std::string::npos) << xml;
    // The declared size is a reservation only, never more than the children.
    const auto pos = xml.find("size=\"3\"");
    // Replaces the eight characters of size="3" with the largest 64-bit number; reserving that
    // many would fail.
    xml.replace(pos, 8, "size=\"18446744073709551615\"");
    // The parser works inside this buffer, so it must be writable, end in a zero and outlive the
    // document.
    std::vector<char> text(xml.begin(), xml.end());
    text.push_back('\0');
    Tqn::XmlDocument parsed;
    parsed.parse<0>(text.data());
    std::vector<MsrSignatureStroke> back { { Tqn::Point2D(9, 9) } };
    readSignatureStrokes(parsed.first_node("signature"), back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_LE(back.capacity(), 3u);
    ASSERT_EQ(back[0].size(), 2u);
    EXPECT_EQ(back[0][1].x, 1.0 / 3.0);
    EXPECT_TRUE(back[1].empty());
    EXPECT_EQ(back[2][0].x, 5e-300);
}

TEST(MsrSignatureStrokes, BadSizeIsAnErrorAndKeepsTheOldStrokes)
{
    // One element lacks the size, the other has one that is not a number.
    for (const char* xml : { "<signature/>", "<signature size=\"x\"/>" }) {
        std::string s(xml);
        std::vector<char> text(s.begin(), s.end());
        text.push_back('\0');
        Tqn::XmlDocument doc;
        doc.parse<0>(text.data());
        std::vector<MsrSignatureStroke> strokes { { Tqn::Point2D(1, 1) } };
        EXPECT_THROW(readSignatureStrokes(doc.first_node("signature"), strokes), Tqn::XmlReadError);
        EXPECT_EQ(strokes.size(), 1u);
    }
}

} // namespace msr_signature_strokes_test
} // namespace
