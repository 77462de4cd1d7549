// Cutting tools, cutting operations and profile styles in their byte and XML forms: written,
// read back, and what damaged or crafted input gives.

#include <clocale>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/xml/XmlArchive.h"
#include "sketch/CustomItem.h"
#include "sketch/CuttingTool.h"
#include "sketch/ProfileStyle.h"

namespace {
namespace cutting_tool_test {

using namespace Tqn;

// Packs hand-written XML into the byte form the readers take, so tests can feed them content such
// as an unknown element or a negative radius, which no tool built here would give.
QByteArray archived(const std::string& xml)
{
    return QByteArray::fromStdString(XmlArchive::save(xml));
}

// Reverses archived(), so that tests can search the XML behind the bytes and print it when a check
// fails.
std::string plainText(const QByteArray& bytes)
{
    return XmlArchive::unpack(bytes.toStdString());
}

// For a saw the third value is its tilt in radians. The other kinds keep a marker there, 4 for a
// mill and 2 for no tool, so the four values alone tell the kind.
TEST(CuttingTool, KindIsToldByTheThirdValue)
{
    EXPECT_EQ(CuttingTool().kind(), CuttingTool::Kind::None);
    EXPECT_EQ(CuttingTool::mill(3.0).kind(), CuttingTool::Kind::Mill);
    EXPECT_EQ(CuttingTool::saw(4.0, 150.0, 0.0, 1.0).kind(), CuttingTool::Kind::Saw);
    // Only the exact markers count: a saw tilted by 2.0000001 rad stays a saw.
    EXPECT_EQ(CuttingTool::saw(4.0, 150.0, 2.0000001, 1.0).kind(), CuttingTool::Kind::Saw);
    // The radius comes from a different argument for each kind: a mill's only one, but a saw's
    // second, so 150 and not the thickness 4.
    EXPECT_DOUBLE_EQ(CuttingTool::mill(3.0).radius(), 3.0);
    EXPECT_DOUBLE_EQ(CuttingTool::saw(4.0, 150.0, 0.5, 1.0).radius(), 150.0);
}

// One row per tool. The name becomes part of the test's name, so it must be unique and made of
// letters and digits; element is the tag expected in the XML, without brackets.
struct ToolRoundTrip {
    const char* name;
    CuttingTool tool;
    const char* element;
};

class CuttingToolRoundTrip : public ::testing::TestWithParam<ToolRoundTrip> { };

TEST_P(CuttingToolRoundTrip, BytesReadBackAsTheSameTool)
{
    const ToolRoundTrip& row = GetParam();
    const QByteArray bytes = cuttingToolToBytes(row.tool);
    // An assertion that ends the test here, because the steps below unpack and search these bytes.
    ASSERT_FALSE(bytes.isEmpty());
    // The top level holds the one tool element.
    EXPECT_NE(plainText(bytes).find(std::string("<") + row.element), std::string::npos) << plainText(bytes);
    const CuttingTool back = cuttingToolFromBytes(bytes);
    // sameTool() allows small differences, so the loop below also compares the four values almost
    // bit for bit. For the none tool the loop ends at once and sameTool() alone decides.
    EXPECT_TRUE(sameTool(back, row.tool));
    for (size_t i = 0; i < 4 && row.tool.kind() != CuttingTool::Kind::None; ++i)
        EXPECT_DOUBLE_EQ(back.values[i], row.tool.values[i]) << i;
}

// The tilt of -0.7853981633974483 passes only if the writer keeps about all the digits of a
// double. The last row shows that a tilt of exactly kMaxTilt is still accepted, as are a radius
// and an extra depth of 0.
INSTANTIATE_TEST_SUITE_P(Tools, CuttingToolRoundTrip,
    ::testing::Values(ToolRoundTrip { "none", CuttingTool::none(), "None" },
        ToolRoundTrip { "mill", CuttingTool::mill(6.35), "Mill" },
        ToolRoundTrip { "saw", CuttingTool::saw(4.2, 175.0, -0.7853981633974483, 1.5), "Saw" },
        ToolRoundTrip { "sawAtTiltLimit", CuttingTool::saw(3.0, 0.0, CuttingTool::kMaxTilt, 0.0), "Saw" }),
    [](const auto& row) { return std::string(row.param.name); });

// Also used for the damaged profile styles further down; the bytes need not hold a tool.
struct BadToolBytes {
    const char* name;
    QByteArray bytes;
};

class CuttingToolDamage : public ::testing::TestWithParam<BadToolBytes> { };

// Damage is reported through the result and not by an exception: one that escaped the reader would
// fail the test.
TEST_P(CuttingToolDamage, GivesTheNoneTool)
{
    EXPECT_EQ(cuttingToolFromBytes(GetParam().bytes).kind(), CuttingTool::Kind::None);
}

// Most rows are well-formed archives with a single wrong detail. 1e999 is a valid number in text
// but exceeds the range of a double, and the last row is a proper mill apart from its minVersion.
// In the random row the g ends the escape \x02; a letter from a to f there would become part of
// it.
INSTANTIATE_TEST_SUITE_P(Bytes, CuttingToolDamage,
    ::testing::Values(BadToolBytes { "empty", QByteArray() }, BadToolBytes { "random", QByteArray("\x01\x02garbage") },
        BadToolBytes { "truncated", cuttingToolToBytes(CuttingTool::mill(3.0)).left(9) },
        BadToolBytes { "unknownElement", archived("<Laser><radius>1</radius></Laser>") },
        BadToolBytes { "millWithoutRadius", archived("<Mill/>") },
        BadToolBytes { "millWithText", archived("<Mill><radius>abc</radius></Mill>") },
        BadToolBytes { "millNegative", archived("<Mill><radius>-1</radius></Mill>") },
        // A tilt of exactly 4 would read back as a mill, one of 2 as no tool at all.
        BadToolBytes { "sawTiltOnMillMarker",
            archived("<Saw><thickness>3</thickness><radius>100</radius><tilt>4</tilt>"
                     "<extraCutDepth>0</extraCutDepth></Saw>") },
        BadToolBytes { "sawTiltOnNoneMarker",
            archived("<Saw><thickness>3</thickness><radius>100</radius><tilt>2</tilt>"
                     "<extraCutDepth>0</extraCutDepth></Saw>") },
        BadToolBytes { "sawInfinite",
            archived("<Saw><thickness>1e999</thickness><radius>100</radius><tilt>0</tilt>"
                     "<extraCutDepth>0</extraCutDepth></Saw>") },
        BadToolBytes { "newerVersion", archived("<Mill minVersion=\"7\"><radius>1</radius></Mill>") }),
    [](const auto& row) { return std::string(row.param.name); });

// Tool cells are shared between workstations: a comma-decimal locale must not show in them.
TEST(CuttingTool, BytesIgnoreACommaDecimalLocale)
{
    // Copied into a string because a later setlocale() call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    // A failed call leaves the locale as it was, so the skip has nothing to restore.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    char probe[32];
    // snprintf() follows the C locale, so this text proves whether the comma was in force during
    // the calls below.
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const std::string probeText = probe;
    // Writing and reading run while the comma locale is set, and the results are only stored. No
    // check stands between here and the restoring call, since the locale belongs to the whole
    // process and would affect other tests.
    const QByteArray bytes = cuttingToolToBytes(CuttingTool::saw(4.5, 175.25, 0.5, 1.5));
    // A parser that follows the locale would stop at the point and give 6 instead of 6.35; the
    // dash of 0.5 below would become 0.
    const CuttingTool back = cuttingToolFromBytes(archived("<Mill><radius>6.35</radius></Mill>"));
    const ProfileStyle style = profileStyleFromBytes(
        archived("<profileStyle><lineWidth>2</lineWidth><dashPattern size=\"1\"><elem>0.5</elem></dashPattern>"
                 "</profileStyle>"));
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(probeText, "0,5"); // the locale really was active
    EXPECT_NE(plainText(bytes).find("<thickness>4.5</thickness>"), std::string::npos) << plainText(bytes);
    EXPECT_NE(plainText(bytes).find("<radius>175.25</radius>"), std::string::npos) << plainText(bytes);
    EXPECT_DOUBLE_EQ(back.radius(), 6.35);
    EXPECT_EQ(style.dashPattern, std::vector<double>({ 0.5 }));
}

// Unlike cuttingToolFromBytes(), which answers with the none tool, the node reader throws when the
// parent holds none of the known elements.
TEST(CuttingTool, ReadingAParentWithoutToolNamesTheAlternatives)
{
    // The archive has to stay alive while its nodes are read, because they belong to its document.
    XmlArchive archive(XmlArchive::save("<operation><name>x</name></operation>"));
    try {
        (void)readCuttingTool(archive.document().first_node());
        // FAIL() records the failure and returns from the test; the catch block below is for the
        // reader's error alone.
        FAIL() << "no error";
    }
    catch (const XmlReadError& e) {
        EXPECT_EQ(e.expected(), "None|Mill|Saw");
        EXPECT_EQ(e.kind(), XmlReadError::NoAlternative);
    }
}

struct ToolPair {
    const char* name;
    CuttingTool a;
    CuttingTool b;
    bool same;
};

class CuttingToolComparison : public ::testing::TestWithParam<ToolPair> { };

// Comparing with a tolerance must not depend on which tool comes first, so each row is checked
// both ways.
TEST_P(CuttingToolComparison, InBothOrders)
{
    const ToolPair& row = GetParam();
    EXPECT_EQ(sameTool(row.a, row.b), row.same);
    EXPECT_EQ(sameTool(row.b, row.a), row.same);
}

// The rows enclose the tolerances. Lengths that differ by 0.0009 are the same and by 0.0011 are
// not; tilts pass at 5e-10 and fail at 2e-9. In the last row both radii are 3, so the kind has to
// tell the tools apart.
INSTANTIATE_TEST_SUITE_P(Pairs, CuttingToolComparison,
    ::testing::Values(ToolPair { "noneAndNone", CuttingTool::none(), CuttingTool::none(), true },
        ToolPair { "noneAndMill", CuttingTool::none(), CuttingTool::mill(1.0), false },
        ToolPair { "millWithin", CuttingTool::mill(3.0), CuttingTool::mill(3.0009), true },
        ToolPair { "millBeyond", CuttingTool::mill(3.0), CuttingTool::mill(3.0011), false },
        ToolPair { "sawTiltWithin", CuttingTool::saw(3, 100, 0.5, 0), CuttingTool::saw(3, 100, 0.5 + 5e-10, 0), true },
        ToolPair { "sawTiltBeyond", CuttingTool::saw(3, 100, 0.5, 0), CuttingTool::saw(3, 100, 0.5 + 2e-9, 0), false },
        ToolPair { "sawDepthBeyond", CuttingTool::saw(3, 100, 0.5, 0), CuttingTool::saw(3, 100, 0.5, 0.002), false },
        ToolPair { "millAndSaw", CuttingTool::mill(3.0), CuttingTool::saw(3, 3, 0, 0), false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(ProfileStyle, RoundTripsWidthAndDashes)
{
    ProfileStyle style;
    style.lineWidth = 5;
    style.dashPattern = { 2.0, 3.0, 0.5, 1.5 };
    const QByteArray bytes = profileStyleToBytes(style);
    const std::string text = plainText(bytes);
    EXPECT_NE(text.find("<lineWidth>5</lineWidth>"), std::string::npos) << text;
    EXPECT_NE(text.find("<dashPattern"), std::string::npos) << text;
    EXPECT_EQ(profileStyleFromBytes(bytes), style);
    // A default style has no dashes, so this covers an empty pattern.
    EXPECT_EQ(profileStyleFromBytes(profileStyleToBytes(ProfileStyle())), ProfileStyle());
}

TEST(ProfileStyle, EqualityAllowsOnlyRoundingNoise)
{
    ProfileStyle a;
    a.dashPattern = { 1.0, 2.0 };
    ProfileStyle b = a;
    b.dashPattern[1] += 1e-13;
    EXPECT_EQ(a, b);
    // Added on top of the earlier 1e-13, so the entries now differ by about 1.01e-11, which is too
    // much.
    b.dashPattern[1] += 1e-11;
    EXPECT_FALSE(a == b);
    b = a;
    // The two common entries agree again after the reset; the extra one alone must make the styles
    // unequal.
    b.dashPattern.push_back(1.0);
    EXPECT_FALSE(a == b);
}

class ProfileStyleDamage : public ::testing::TestWithParam<BadToolBytes> { };

// The default is width 3 without dashes. No row stores a width of 3, so a value taken from the
// damaged input would show.
TEST_P(ProfileStyleDamage, GivesTheDefaultStyle)
{
    const ProfileStyle style = profileStyleFromBytes(GetParam().bytes);
    EXPECT_EQ(style.lineWidth, 3);
    EXPECT_TRUE(style.dashPattern.empty());
}

// 2147483647 still fits a 32-bit int, so that row needs a limit on the width itself. In the last
// row the width 2 is valid, yet one negative dash discards the whole style.
INSTANTIATE_TEST_SUITE_P(Bytes, ProfileStyleDamage,
    ::testing::Values(BadToolBytes { "empty", QByteArray() }, BadToolBytes { "random", QByteArray("not a style") },
        BadToolBytes { "noWidth", archived("<profileStyle><dashPattern size=\"0\"/></profileStyle>") },
        BadToolBytes {
            "zeroWidth", archived("<profileStyle><lineWidth>0</lineWidth><dashPattern size=\"0\"/></profileStyle>") },
        BadToolBytes { "hugeWidth",
            archived("<profileStyle><lineWidth>2147483647</lineWidth><dashPattern size=\"0\"/></profileStyle>") },
        BadToolBytes { "negativeDash",
            archived("<profileStyle><lineWidth>2</lineWidth><dashPattern size=\"1\"><elem>-1</elem></dashPattern>"
                     "</profileStyle>") }),
    [](const auto& row) { return std::string(row.param.name); });

// The stored count is no promise: only the entries present are read.
TEST(ProfileStyle, HugeCountReadsOnlyTheEntriesPresent)
{
    // 4294967295 is the largest 32-bit unsigned count; reserving that many doubles would take
    // about 32 GiB. The wrong count does not reject the style either, so the width 2 is kept.
    const ProfileStyle style = profileStyleFromBytes(
        archived("<profileStyle><lineWidth>2</lineWidth><dashPattern size=\"4294967295\"><elem>1.5</elem></dashPattern>"
                 "</profileStyle>"));
    EXPECT_EQ(style.lineWidth, 2);
    EXPECT_EQ(style.dashPattern, std::vector<double>({ 1.5 }));
}

// The rows of CuttingOperationDamage cut or replace pieces of this text, so their search strings
// must match it exactly. The library id is 32 hex digits, that is 16 bytes.
const char* const kSawOperationXml = "<op><tool><Saw><thickness>4</thickness><radius>200</radius><tilt>0</tilt>"
                                     "<extraCutDepth>2</extraCutDepth></Saw></tool>"
                                     "<libraryId>000102030405060708090A0B0C0D0E0F</libraryId><itemId>17</itemId>"
                                     "<name>Saw 4</name><properties size=\"0\"/></op>";

// The operation is returned by value, as the archive and its nodes end with this function. Read
// errors pass through to the caller as XmlReadError.
CuttingOperation readOperationText(const std::string& xml)
{
    XmlArchive archive(XmlArchive::save(xml));
    return readCuttingOperation(archive.document().first_node());
}

TEST(CuttingOperation, WritesToolReferenceNameAndPropertiesInOrderAndReadsThemBack)
{
    CuttingOperation op;
    op.tool = CuttingTool::saw(4.0, 200.0, 0.0, 2.0);
    op.id.library[0] = 0xA5;
    op.id.item = 42;
    op.name = "Saw 4 mm";
    Property p;
    p.fieldId = 101;
    p.type = 8;
    p.value = Value::fromDecimal(12.5);
    op.properties.push_back(p);

    // The operation is written to a node tree and read straight back from it, without going
    // through text or an archive.
    XmlDocument doc;
    XmlNode* node = xmlAppendChild(doc, &doc, "op");
    writeCuttingOperation(doc, node, op);
    // Comparing the full list of names catches a changed order as well as a missing or additional
    // element.
    std::vector<std::string> names;
    // rapidxml names need not end in a zero byte, hence the explicit length.
    for (const XmlNode* c = node->first_node(); c != nullptr; c = c->next_sibling())
        names.emplace_back(c->name(), c->name_size());
    EXPECT_EQ(names, (std::vector<std::string> { "tool", "libraryId", "itemId", "name", "properties" }));
    std::vector<std::string> sawChildren;
    for (const XmlNode* c = xmlChild(xmlChild(node, "tool"), "Saw")->first_node(); c != nullptr; c = c->next_sibling())
        sawChildren.emplace_back(c->name(), c->name_size());
    EXPECT_EQ(sawChildren, (std::vector<std::string> { "thickness", "radius", "tilt", "extraCutDepth" }));

    const CuttingOperation back = readCuttingOperation(node);
    EXPECT_TRUE(sameTool(back.tool, op.tool));
    EXPECT_EQ(back.id, op.id);
    EXPECT_EQ(back.name, op.name);
    EXPECT_EQ(back.properties, op.properties);
}

// The saw stands first in the text, so document order does not decide. The radii 200 and 5 show
// that the values come from the chosen element too.
TEST(CuttingOperation, AToolElementHoldingMillAndSawReadsAsMill)
{
    const CuttingOperation op = readOperationText(
        "<op><tool><Saw><thickness>4</thickness><radius>200</radius><tilt>0</tilt><extraCutDepth>2</extraCutDepth>"
        "</Saw><Mill><radius>5</radius></Mill></tool>"
        "<libraryId>000102030405060708090A0B0C0D0E0F</libraryId><itemId>1</itemId><name>m</name>"
        "<properties size=\"0\"/></op>");
    EXPECT_EQ(op.tool.kind(), CuttingTool::Kind::Mill);
    EXPECT_DOUBLE_EQ(op.tool.radius(), 5.0);
}

// The first occurrence of from is replaced by to, and an empty to removes it. The kind is an
// XmlReadError code, and where is a part of the path the error must report.
struct BadOperation {
    const char* name;
    std::string from;
    std::string to;
    int kind;
    std::string where;
};

class CuttingOperationDamage : public ::testing::TestWithParam<BadOperation> { };

TEST_P(CuttingOperationDamage, FailsNamingWhatIsWrong)
{
    const BadOperation& row = GetParam();
    std::string xml = kSawOperationXml;
    const size_t at = xml.find(row.from);
    // Stops a row whose search string no longer occurs in the base text, since replace() at npos
    // would throw.
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, row.from.size(), row.to);
    try {
        (void)readOperationText(xml);
        FAIL() << "read " << xml;
    }
    catch (const XmlReadError& e) {
        EXPECT_EQ(e.kind(), row.kind) << e.path();
        EXPECT_NE(e.path().find(row.where), std::string::npos) << e.path();
    }
}

// Where an element is missing, the path names that element. The trailing slash in the other two
// rows asks for a path that goes on below it. The last row drops two hex digits, leaving 15 bytes
// of the id.
INSTANTIATE_TEST_SUITE_P(Rows, CuttingOperationDamage,
    ::testing::Values(BadOperation { "noTool",
                          "<tool><Saw><thickness>4</thickness><radius>200</radius><tilt>0</tilt>"
                          "<extraCutDepth>2</extraCutDepth></Saw></tool>",
                          "", XmlReadError::MissingElement, "/op/tool" },
        BadOperation { "toolTooNew", "<tool>", "<tool minVersion=\"1\">", XmlReadError::NewerVersion, "/op/tool/" },
        BadOperation { "noName", "<name>Saw 4</name>", "", XmlReadError::MissingElement, "/op/name" },
        BadOperation { "noProperties", "<properties size=\"0\"/>", "", XmlReadError::MissingElement, "/op/properties" },
        BadOperation {
            "shortLibraryId", "0F</libraryId>", "</libraryId>", XmlReadError::BadElementText, "/op/libraryId/" }),
    [](const auto& row) { return std::string(row.param.name); });

// An unset quantity is -1, which keeps it distinct from a quantity of 0.
TEST(CustomItem, StartsWithoutQuantity)
{
    EXPECT_EQ(CustomItem().quantity, -1);
    EXPECT_EQ(CustomItem().id, LibraryId());
}

} // namespace cutting_tool_test
} // namespace
