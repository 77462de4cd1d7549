// The machine maker's configuration XML: every message of the reader as a
// table row, then the rows that check what a successful import holds.
#include <filesystem>
#include <string>

#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include "formats/CamDxfConfigurationXml.h"
#include "testsupport/TestSupport.h"

namespace {
namespace cam_dxf_configuration_xml_test {

namespace {

using camdxf::Configuration;
using camdxf::ConfigurationXml;

const char* const kDecl = "<?xml version=\"1.0\"?>\n";

// Puts the declaration and root element around the given content. The text goes in unescaped, so a
// caller can pass broken markup on purpose, as the NotWellFormed row does with an unclosed
// Product. The version is free text too, which lets the version rows try values such as "1" or
// "1.0.1".
std::string doc(const std::string& rootContent, const std::string& version = "1.0")
{
    return std::string(kDecl) + "<CAMDXFConfiguration Version=\"" + version + "\">" + rootContent
        + "</CAMDXFConfiguration>\n";
}

// Wraps content in a Product without attributes, since an attribute there is an error of its own
// (row AttributeOnProduct) and would hide the message under test.
std::string product(const std::string& content)
{
    return "<Product>" + content + "</Product>";
}

// The smallest property that imports: a name and one kind element. The message table uses it while
// being built at start-up, so it has to stay defined above kMessageRows; within one source file
// such objects are initialised from top to bottom.
const std::string kTextProperty = "<Property Name=\"P\"><Text/></Property>";

// Carries the return flag and the error text together, because the reader that owns the text is
// gone once readText returns.
struct ReadResult {
    bool ok = false;
    QString error;
};

// Runs one in-memory document through a fresh reader, so no error text can carry over from an
// earlier case. The configuration belongs to the caller, which lets a test look at what was stored
// even after a failed read. A buffer has no file name, so the name "machine" is passed in, and the
// tests expect it back in c.name.
ReadResult readText(const std::string& xml, Configuration& c)
{
    // The size is given explicitly, so the empty document of row Empty becomes an empty array.
    // QBuffer keeps only a pointer to this array, so it must be declared before the buffer and
    // outlive it.
    QByteArray bytes(xml.data(), static_cast<qsizetype>(xml.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ConfigurationXml reader;
    ReadResult r;
    r.ok = reader.readDevice(buffer, QStringLiteral("machine"), c);
    r.error = reader.errorString();
    return r;
}

// One case of the table. The name becomes part of the test name, so it must be unique and hold
// only letters, digits and underscores. The xml is a std::string because most rows assemble it
// with doc() and product().
struct MessageRow {
    const char* name;
    std::string xml;
    const char* message; // first line of the error text
};

// GoogleTest finds this through the argument's namespace and prints the row's name when a case
// fails, in place of a dump of the object's bytes.
std::ostream& operator<<(std::ostream& os, const MessageRow& r)
{
    return os << r.name;
}

// Needs no set-up of its own; it only gives the test body access to its row through GetParam().
class ConfigurationXmlMessages : public ::testing::TestWithParam<MessageRow> { };

// Runs once per table row. The message is compared in full, but of the position only the frame is
// checked, so a row can be edited without counting columns. ErrorNamesLineAndColumn pins the
// actual numbers.
TEST_P(ConfigurationXmlMessages, FailsWithTheMessageAndItsPosition)
{
    const MessageRow& row = GetParam();
    Configuration c;
    const ReadResult r = readText(row.xml, c);
    EXPECT_FALSE(r.ok);
    const QStringList lines = r.error.split(QLatin1Char('\n'));
    // Stops the test here on a mismatch, because both lines are indexed below. An empty error text
    // also ends here, as splitting it gives a list of one empty string.
    ASSERT_EQ(lines.size(), 2) << r.error.toStdString();
    EXPECT_EQ(lines[0].toStdString(), row.message);
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("Line: "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("."))) << lines[1].toStdString();
    // The name is set even when the document failed.
    EXPECT_EQ(c.name, "machine");
}

// Each row should break one rule only, since the reader's first complaint is the one compared. The
// version rows belong with the accepted cases further down: "1", "2.0" and "1.0.1" are refused,
// while "1.", "1.0" and "1.7" pass. ReferenceWithoutName expects a message that names "Property",
// not "Reference", so the wording is shared by both elements. NumberInfinite uses 1e999 because it
// has the form of a number but exceeds the range of a double. Empty names and profiles give the
// same message as absent ones.
const MessageRow kMessageRows[] = {
    { "NoDeclaration", "<CAMDXFConfiguration Version=\"1.0\"/>", "XML version must be \"1.0\"" },
    { "NotWellFormed", doc("<Product>"), "Xml format error." },
    { "Empty", "", "Premature end of Xml file." },
    { "OnlyDeclaration", kDecl, "Premature end of Xml file." },
    { "OnlyComment", std::string(kDecl) + "<!-- nothing -->\n", "Premature end of Xml file." },
    { "WrongRoot", std::string(kDecl) + "<Configuration Version=\"1.0\"/>",
        "This is not an Intermac DXF Configuration XML file." },
    { "ProcessingInstruction", std::string(kDecl) + "<?pi data?>" + "<CAMDXFConfiguration Version=\"1.0\"/>",
        "Unexpected XML text." },
    { "Dtd", std::string(kDecl) + "<!DOCTYPE CAMDXFConfiguration>" + "<CAMDXFConfiguration Version=\"1.0\"/>",
        "Unexpected XML text." },
    { "VersionOnePart", doc("", "1"), "The Intermac DXF Configuration XML file is not compatible with this software." },
    { "VersionTwo", doc("", "2.0"), "The Intermac DXF Configuration XML file is not compatible with this software." },
    { "VersionThreeParts", doc("", "1.0.1"),
        "The Intermac DXF Configuration XML file is not compatible with this software." },
    { "RootForeignAttribute", std::string(kDecl) + "<CAMDXFConfiguration Version=\"1.0\" Name=\"x\"/>",
        "\"CAMDXFConfiguration\" does not require attribute \"Name\"." },
    { "RootText", doc("text"), "Unexpected XML text." },
    { "AttributeOnProduct", doc("<Product Id=\"1\"/>"), "No attributes allowed on element \"Product\"." },
    { "UnknownRootChild", doc("<Machine/>"), "Encountered unknown tag \"Machine\"." },
    { "UnknownInProduct", doc(product("<Macro/>")), "Unknown tag \"Macro\" in Product Element" },
    { "EmptyProduct", doc("<Product> </Product>"), "Not all required properties are specified." },
    { "SecondReference",
        doc(product(
            "<Reference Name=\"R\"><Text/></Reference>" + kTextProperty + "<Reference Name=\"S\"><Text/></Reference>")),
        "The \"Reference\" element has to be before the \"Property\" elements." },
    { "PropertyLowerCaseName", doc(product("<Property name=\"P\"><Text/></Property>")),
        "\"Property\" does not require attribute \"name\"." },
    { "PropertyWithoutName", doc(product("<Property><Text/></Property>")),
        "Element \"Property\" must have \"Name\" attribute." },
    { "PropertyEmptyName", doc(product("<Property Name=\"\"><Text/></Property>")),
        "Element \"Property\" must have \"Name\" attribute." },
    { "ReferenceWithoutName", doc(product("<Reference><Text/></Reference>")),
        "Element \"Property\" must have \"Name\" attribute." },
    { "MandatoryYes", doc(product("<Property Name=\"P\" Mandatory=\"yes\"><Text/></Property>")),
        "\"yes\" is not a valid value for attribute \"Mandatory\"." },
    { "UnknownInProperty", doc(product("<Property Name=\"P\"><Date/></Property>")),
        "Unknown tag \"Date\" in Property Element" },
    { "PropertyText", doc(product("<Property Name=\"P\">x<Text/></Property>")), "Unexpected XML text." },
    { "NumberForeignAttribute", doc(product("<Property Name=\"P\"><Number Step=\"1\"/></Property>")),
        "\"Number\" does not require attribute \"Step\"." },
    { "NumberChild", doc(product("<Property Name=\"P\"><Number><Value/></Number></Property>")),
        "No elements allowed in \"Number\"." },
    { "NumberNotANumber", doc(product("<Property Name=\"P\"><Number Min=\"abc\"/></Property>")),
        "\"abc\" is not a valid value for attribute \"Min\"." },
    { "NumberInfinite", doc(product("<Property Name=\"P\"><Number Default=\"1e999\"/></Property>")),
        "\"1e999\" is not a valid value for attribute \"Default\"." },
    { "TextForeignAttribute", doc(product("<Property Name=\"P\"><Text Value=\"v\"/></Property>")),
        "\"Text\" does not require attribute \"Value\"." },
    { "TextChild", doc(product("<Property Name=\"P\"><Text><Value/></Text></Property>")),
        "No elements allowed in \"Text\"." },
    { "TextListAttribute", doc(product("<Property Name=\"P\"><TextList Default=\"a\"/></Property>")),
        "\"TextList\" does not require attribute \"Default\"." },
    { "TextListUnknownChild", doc(product("<Property Name=\"P\"><TextList><Item/></TextList></Property>")),
        "Unknown tag \"Item\" in Property Element" },
    { "ValueChild", doc(product("<Property Name=\"P\"><TextList><Value><b/></Value></TextList></Property>")),
        "No elements allowed in \"Value\"." },
    { "ValueBadDefault",
        doc(product("<Property Name=\"P\"><TextList><Value Default=\"TRUE\">a</Value></TextList></Property>")),
        "\"TRUE\" is not a valid value for attribute \"Default\"." },
    { "TwoDefaults",
        doc(product("<Property Name=\"P\"><TextList><Value Default=\"true\">a</Value>"
                    "<Value Default=\"true\">b</Value></TextList></Property>")),
        "Only one \"Value\" can be set to \"Default\" in a \"TextList\"." },
    { "UnknownInProcess", doc("<Process><Parameter Name=\"x\"/></Process>"),
        "Unknown tag \"Parameter\" in Process Element" },
    { "MacroWithoutName", doc("<Process><Macro Profile=\"P\"/></Process>"),
        "Element \"Macro\" must have \"Name\" attribute." },
    { "MacroWithoutProfile", doc("<Process><Macro Name=\"M\"/></Process>"),
        "Element \"Macro\" must have \"Profile\" attribute." },
    { "MacroEmptyProfile", doc("<Process><Macro Name=\"M\" Profile=\"\"/></Process>"),
        "Element \"Macro\" must have \"Profile\" attribute." },
    { "MacroForeignAttribute", doc("<Process><Macro Name=\"M\" Profile=\"P\" Speed=\"3\"/></Process>"),
        "\"Macro\" does not require attribute \"Speed\"." },
    { "ToolSideCapitals", doc("<Process><Macro Name=\"M\" Profile=\"P\" ToolSide=\"LEFT\"/></Process>"),
        "\"LEFT\" is not a valid value for attribute \"ToolSide\"." },
    { "ClockwiseYes", doc("<Process><Macro Name=\"M\" Profile=\"P\" Clockwise=\"yes\"/></Process>"),
        "\"yes\" is not a valid value for attribute \"Clockwise\"." },
    { "UnknownInMacro", doc("<Process><Macro Name=\"M\" Profile=\"P\"><Value/></Macro></Process>"),
        "Unknown tag \"Value\" in Macro Element" },
    { "ParameterWithoutName",
        doc("<Process><Macro Name=\"M\" Profile=\"P\"><Parameter>1</Parameter></Macro></Process>"),
        "Element \"Parameter\" must have \"Name\" attribute." },
    { "ParameterEmptyName",
        doc("<Process><Macro Name=\"M\" Profile=\"P\"><Parameter Name=\"\">1</Parameter></Macro></Process>"),
        "Element \"Parameter\" must have \"Name\" attribute." },
    { "ParameterChild",
        doc("<Process><Macro Name=\"M\" Profile=\"P\"><Parameter Name=\"x\"><y/></Parameter></Macro></Process>"),
        "No elements allowed in \"Parameter\"." },
    { "ParameterForeignAttribute",
        doc("<Process><Macro Name=\"M\" Profile=\"P\"><Parameter Name=\"x\" Unit=\"mm\"/></Macro></Process>"),
        "\"Parameter\" does not require attribute \"Unit\"." },
    { "EntityReference",
        std::string(kDecl)
            + "<!DOCTYPE CAMDXFConfiguration [<!ENTITY e \"x\">]><CAMDXFConfiguration Version=\"1.0\">"
              "&e;</CAMDXFConfiguration>",
        "Unexpected XML text." },
};

// The lambda turns the row's name into the last part of the test name, for example
// Rows/ConfigurationXmlMessages.FailsWithTheMessageAndItsPosition/Empty, so a single row can be
// picked with a test filter. Without it the rows would be numbered, and inserting one would rename
// those after it.
INSTANTIATE_TEST_SUITE_P(Rows, ConfigurationXmlMessages, ::testing::ValuesIn(kMessageRows),
    [](const auto& row) { return std::string(row.param.name); });

// Kept out of the table because a row demands one exact message, while here either of two is
// right.
TEST(ConfigurationXml, SecondRootElementIsRefused)
{
    // The stream reader itself already refuses content after the root.
    Configuration c;
    const ReadResult r = readText(doc("") + "<CAMDXFConfiguration Version=\"1.0\"/>", c);
    EXPECT_FALSE(r.ok);
    // Compares only the beginning, since the position follows the message in the error text.
    EXPECT_TRUE(r.error.startsWith(QLatin1String("Only one root element allowed."))
        || r.error.startsWith(QLatin1String("Xml format error.")))
        << r.error.toStdString();
}

// Fixes the meaning of the reported position, which the table rows leave open.
TEST(ConfigurationXml, ErrorNamesLineAndColumn)
{
    Configuration c;
    const ReadResult r = readText(std::string(kDecl)
            + "<CAMDXFConfiguration Version=\"1.0\">\n  <Machine/>\n"
              "</CAMDXFConfiguration>",
        c);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.toStdString(), "Encountered unknown tag \"Machine\".\nLine: 3, Column: 12.");
}

// Reads one document that mixes the accepted forms, then checks the result in document order. The
// checks go by index, so adding an element to the text shifts the expectations after it.
TEST(ConfigurationXml, FullFileIsRead)
{
    // The closing <Product/> is accepted here, after properties have been read, whereas the
    // EmptyProduct row shows a document failing when its only Product holds nothing but a space.
    // The literals join into one string, so the line break in the source between the Value
    // elements of Finish is not part of the XML.
    const std::string xml = std::string(kDecl)
        + "<!-- machine file -->\n"
          "<CAMDXFConfiguration Version=\"1.7\">\n"
          "  <Product>\n"
          "    <Reference Name=\"Ref\" Mandatory=\"false\"><Text Default=\"r1\"/></Reference>\n"
          "    <Property Name=\"Thickness\"><Number Min=\"10\" Max=\"40\" Default=\"20.5\"/></Property>\n"
          "    <Property Name=\"Open\"><Number/></Property>\n"
          "    <Property Name=\"Finish\" Mandatory=\"\">\n"
          "      <TextList><Value>A</Value><Value>B</Value>"
          "<Value Default=\"true\">B</Value><Value Default=\"false\">C</Value></TextList>\n"
          "    </Property>\n"
          "    <Property Name=\"Two\"><Text/><Text Default=\"x\"/></Property>\n"
          "  </Product>\n"
          "  <Process>\n"
          "    <Macro Name=\"M1\" Profile=\"Bullnose\" Clockwise=\"true\" ToolSide=\"left\">\n"
          "      <Parameter Name=\"Depth\"> </Parameter>\n"
          "      <Parameter Name=\"Empty\"/>\n"
          "      <Parameter Name=\"Mixed\">a<!-- c -->b</Parameter>\n"
          "    </Macro>\n"
          "    <Macro Name=\"M2\" Profile=\"Ogee\" Clockwise=\"false\" ToolSide=\"right\"/>\n"
          "    <Macro Name=\"M3\" Profile=\"Bullnose\" Clockwise=\"\"/>\n"
          "  </Process>\n"
          "  <Product/>\n"
          "</CAMDXFConfiguration>\n";
    Configuration c;
    const ReadResult r = readText(xml, c);
    // Has to stop the test on failure, because the checks below index into the properties and
    // macros.
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(c.name, "machine");
    // The version is kept as written, not reduced to the supported "1.0".
    EXPECT_EQ(c.version, "1.7");
    // Ref, Thickness, Open and Finish give one property each, and Two gives two because it holds
    // two Text elements. The Reference is stored in the same list as the others.
    ASSERT_EQ(c.properties.size(), 6u);

    // The cast checks the kind as well: it gives null when the element was stored as another
    // property type, hence the ASSERT before the first use. The pointer is only borrowed; the
    // configuration keeps the object.
    auto* ref = dynamic_cast<camdxf::TextProperty*>(c.properties[0].get());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->name, "Ref");
    EXPECT_FALSE(ref->mandatory);
    EXPECT_EQ(ref->value, "r1");

    auto* thickness = dynamic_cast<camdxf::NumberProperty*>(c.properties[1].get());
    ASSERT_NE(thickness, nullptr);
    // Thickness has no Mandatory attribute, so this is the default. Ref above had to say "false"
    // to be optional.
    EXPECT_TRUE(thickness->mandatory);
    EXPECT_DOUBLE_EQ(thickness->min, 10.0);
    EXPECT_DOUBLE_EQ(thickness->max, 40.0);
    EXPECT_DOUBLE_EQ(thickness->value, 20.5);
    // The number is shown with six decimals, whatever the precision in the file: 20.5 becomes
    // "20.500000".
    EXPECT_EQ(thickness->valueText(), "20.500000");

    // Missing number attributes are taken as not set.
    auto* open = dynamic_cast<camdxf::NumberProperty*>(c.properties[2].get());
    ASSERT_NE(open, nullptr);
    // The marker is compared as an ordinary number, so it cannot be NaN, which would fail this
    // check by being unequal to itself.
    EXPECT_DOUBLE_EQ(open->min, camdxf::NumberProperty::kNotSet);
    EXPECT_DOUBLE_EQ(open->max, camdxf::NumberProperty::kNotSet);
    EXPECT_DOUBLE_EQ(open->value, camdxf::NumberProperty::kNotSet);

    // An empty boolean counts as absent (mandatory by default); a repeated
    // default text selects the existing item.
    auto* finish = dynamic_cast<camdxf::TextListProperty*>(c.properties[3].get());
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->mandatory);
    // Four Value elements leave three items. A gets index 0 and B index 1; the second B adds
    // nothing but its Default selects index 1; C gets index 2, and its "false" leaves the
    // selection alone.
    EXPECT_EQ(finish->items, (std::vector<std::string> { "A", "B", "C" }));
    EXPECT_EQ(finish->selectedIndex, 1);
    EXPECT_EQ(finish->valueText(), "B");

    // One property element may hold several kinds, each its own property.
    EXPECT_EQ(c.properties[4]->name, "Two");
    // Both carry the name of the enclosing element, so a name does not identify a property
    // uniquely.
    EXPECT_EQ(c.properties[5]->name, "Two");
    EXPECT_EQ(c.properties[5]->valueText(), "x");

    ASSERT_EQ(c.macros.size(), 3u);
    EXPECT_EQ(c.macros[0].name, "M1");
    EXPECT_EQ(c.macros[0].profile, "Bullnose");
    // The three macros cover the codes between them. For direction, Clockwise "true" gives 0,
    // "false" gives 1, and an empty value gives 2. For side, "left" gives 0, "right" gives 1, and
    // a missing attribute gives 2.
    EXPECT_EQ(c.macros[0].direction, 0);
    EXPECT_EQ(c.macros[0].side, 0);
    ASSERT_EQ(c.macros[0].parameters.size(), 3u);
    EXPECT_EQ(c.macros[0].parameters[0].name, "Depth");
    // A value of a single space survives, so parameter text must not be trimmed or skipped as
    // blank, unlike the whitespace between elements.
    EXPECT_EQ(c.macros[0].parameters[0].value, " ");
    // An element without text still yields a parameter, with an empty value.
    EXPECT_EQ(c.macros[0].parameters[1].value, "");
    EXPECT_EQ(c.macros[0].parameters[2].value, "b"); // the last piece of text counts
    EXPECT_EQ(c.macros[1].direction, 1);
    EXPECT_EQ(c.macros[1].side, 1);
    EXPECT_EQ(c.macros[2].direction, 2);
    EXPECT_EQ(c.macros[2].side, 2);
    // M1 at index 0 and M3 at index 2 both use this profile; the first match wins.
    EXPECT_EQ(c.macroIndexForProfile("Bullnose"), 0);
}

// The dot is what counts: nothing needs to follow it, yet the table's "1" without a dot is
// refused. The stored version keeps the bare dot.
TEST(ConfigurationXml, VersionOneDotIsAccepted)
{
    Configuration c;
    const ReadResult r = readText(doc(product(kTextProperty), "1."), c);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(c.version, "1.");
}

// The accepted counterpart of the SecondReference row, where a Reference after a Property is an
// error.
TEST(ConfigurationXml, ReferenceBeforePropertyIsTheFirstProperty)
{
    Configuration c;
    const ReadResult r = readText(doc(product("<Reference Name=\"R\"><Text/></Reference>" + kTextProperty)), c);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    ASSERT_EQ(c.properties.size(), 2u);
    EXPECT_EQ(c.properties[0]->name, "R");
    EXPECT_EQ(c.properties[1]->name, "P");
}

// One reader serves all three calls, so each check of errorString() must come before the next
// read. The messages name the file without its folder and without its last suffix only:
// absent.cfg.xml is reported as "absent.cfg".
TEST(ConfigurationXml, MissingAndInaccessibleFiles)
{
    TqnTest::TempDir dir;
    ConfigurationXml reader;
    Configuration c;
    EXPECT_FALSE(reader.read(QString::fromStdString(dir.file("absent.cfg.xml").string()), c));
    EXPECT_EQ(reader.errorString().toStdString(), "File \"absent.cfg\" could not be found.");
    // An empty path takes the same route as a missing file and leaves the quoted name empty.
    EXPECT_FALSE(reader.read(QString(), c));
    EXPECT_EQ(reader.errorString().toStdString(), "File \"\" could not be found.");
    // A folder exists but cannot be read as a file.
    const auto folder = dir.file("folder.xml");
    // The folder has to exist, otherwise the read would end in the "could not be found" message
    // tested above.
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(reader.read(QString::fromStdString(folder.string()), c));
    EXPECT_EQ(reader.errorString().toStdString(), "File \"folder\" is not accessible.");
}

// Tests the limit from both sides with one byte of difference, so an off-by-one in the size check
// fails one of the two halves.
TEST(ConfigurationXml, AFileBeyondTheLimitIsNotRead)
{
    TqnTest::TempDir dir;
    // A well-formed start followed by a comment that takes the file just past the limit.
    std::string xml = doc(product(kTextProperty));
    // The comment is never closed, so the padding can be cut to any length without changing what
    // the parser meets.
    xml += "<!--";
    // Pads with spaces to exactly one byte above the limit. This relies on the limit being larger
    // than the short document at the start; otherwise resize would cut into it.
    xml.resize(static_cast<size_t>(ConfigurationXml::kMaxFileBytes) + 1, ' ');
    const auto path = dir.file("huge.xml");
    TqnTest::writeFileBytes(path, xml.data(), xml.size());
    ConfigurationXml reader;
    Configuration c;
    EXPECT_FALSE(reader.read(QString::fromStdString(path.string()), c));
    EXPECT_EQ(reader.errorString().toStdString(), "File \"huge\" is too large.");
    // The file starts with a complete property, so an empty list shows that the size was refused
    // before any content was stored.
    EXPECT_TRUE(c.properties.empty());
    // One byte less is read (and fails only for the comment left open).
    xml.resize(static_cast<size_t>(ConfigurationXml::kMaxFileBytes));
    TqnTest::writeFileBytes(path, xml.data(), xml.size());
    EXPECT_FALSE(reader.read(QString::fromStdString(path.string()), c));
    // A file of exactly the limit is still allowed. The read fails on the open comment, and only
    // the size message is ruled out, since the parser's wording is not the point here.
    EXPECT_NE(reader.errorString().toStdString(), "File \"huge\" is too large.");
}

// Covers the success path from disk, where the name comes from the path instead of from the caller
// as in readText. The space in "Master 3.xml" stays, and only the suffix is dropped.
TEST(ConfigurationXml, ReadsAFileUnderItsBaseName)
{
    TqnTest::TempDir dir;
    const std::string xml = doc(product(kTextProperty) + "<Process><Macro Name=\"M\" Profile=\"P\"/></Process>");
    const auto path = dir.file("Master 3.xml");
    TqnTest::writeFileBytes(path, xml.data(), xml.size());
    ConfigurationXml reader;
    Configuration c;
    ASSERT_TRUE(reader.read(QString::fromStdString(path.string()), c)) << reader.errorString().toStdString();
    EXPECT_EQ(c.name, "Master 3");
    EXPECT_EQ(c.macros.size(), 1u);
}

} // namespace

} // namespace cam_dxf_configuration_xml_test
} // namespace
