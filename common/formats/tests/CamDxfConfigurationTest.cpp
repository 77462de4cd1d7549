// The machine configuration model: validity and value texts of the property
// kinds, the macro lookup, and the program's own stored form.
#include <cmath>
#include <filesystem>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <QtCore/QFileInfo>

#include <gtest/gtest.h>

#include "base/xml/XmlArchive.h"
#include "base/xml/XmlHelpers.h"
#include "formats/CamDxfConfiguration.h"
#include "testsupport/TestSupport.h"

namespace {
namespace cam_dxf_configuration_test {

namespace {

using namespace camdxf;

// A negative marker stored as an ordinary number. The rows with a min and no value rely on it
// lying below that min.
constexpr double kNotSet = NumberProperty::kNotSet;

// One case for NumberPropertyRows: the property's settings first, then what is expected of it.
// valid and taken are separate answers, since an optional number left unset can fail isValid() and
// still not count as invalid in a configuration.
struct NumberRow {
    const char* name;
    bool mandatory;
    double min, max, value;
    bool valid;
    // Empty for an invalid number as well as for an unset one: 12.5 with a min of 13 gives no
    // text.
    const char* text;
    bool taken; // the machine takes it: a configuration of it alone has no invalid property
};

// Lets gtest print a failing row by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const NumberRow& r)
{
    return os << r.name;
}

class NumberPropertyRows : public ::testing::TestWithParam<NumberRow> { };

// Checks the property by itself first, then as the sole member of a configuration.
TEST_P(NumberPropertyRows, ValidityAndText)
{
    const NumberRow& row = GetParam();
    NumberProperty p("n", row.mandatory);
    p.min = row.min;
    p.max = row.max;
    p.value = row.value;
    EXPECT_EQ(p.isValid(), row.valid);
    EXPECT_EQ(p.valueText(), row.text);
    Configuration c;
    // The configuration owns its properties, so it gets a clone and p stays a local object.
    c.properties.push_back(p.clone());
    // A null result means that no property was found invalid. It is compared with taken, not with
    // valid, because the two differ for MinSetValueNot and RangeSetValueNot.
    EXPECT_EQ(c.firstInvalidProperty() == nullptr, row.taken);
}

// OnTheLimits has min, max and value all at 12.5, which shows that both limits belong to the
// range. Large shows that the text has six decimals and no exponent, however long it gets.
const NumberRow kNumberRows[] = {
    { "NothingSet", false, kNotSet, kNotSet, kNotSet, true, "", true },
    { "MandatoryWithoutValue", true, kNotSet, kNotSet, kNotSet, false, "", false },
    // The stored numbers are compared as they are: an unset value is below any min. The
    // machine still takes an optional number left unset, and only a mandatory one needs a value.
    { "MinSetValueNot", false, 0.0, kNotSet, kNotSet, false, "", true },
    { "RangeSetValueNot", false, 0.0, 20.0, kNotSet, false, "", true },
    { "MandatoryMinSetValueNot", true, 0.0, kNotSet, kNotSet, false, "", false },
    { "InRange", true, 0.0, 20.0, 12.5, true, "12.500000", true },
    { "BelowMin", false, 13.0, kNotSet, 12.5, false, "", false },
    { "AboveMax", false, kNotSet, 12.0, 12.5, false, "", false },
    { "OnTheLimits", false, 12.5, 12.5, 12.5, true, "12.500000", true },
    { "Negative", false, kNotSet, kNotSet, -0.25, true, "-0.250000", true },
    { "Large", false, kNotSet, kNotSet, 1e20, true, "100000000000000000000.000000", true },
};

// The row name becomes part of the test name, so it must be unique in the table and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, NumberPropertyRows, ::testing::ValuesIn(kNumberRows),
    [](const auto& row) { return std::string(row.param.name); });

// The comparison with the marker has no tolerance.
TEST(CamDxfProperties, OnlyTheExactMarkerAndNaNAreNotSet)
{
    EXPECT_FALSE(NumberProperty::isSet(NumberProperty::kNotSet));
    EXPECT_FALSE(NumberProperty::isSet(std::numeric_limits<double>::quiet_NaN()));
    // The nearest double to the marker on the side of zero already counts as a value.
    EXPECT_TRUE(NumberProperty::isSet(std::nextafter(NumberProperty::kNotSet, 0.0)));
    EXPECT_TRUE(NumberProperty::isSet(0.0));
    EXPECT_TRUE(NumberProperty::isSet(-0.0));
}

// Starts with an empty mandatory text, which is invalid, and ends with the same empty text made
// optional, which is valid.
TEST(CamDxfProperties, TextAndTextList)
{
    TextProperty t("t", true);
    EXPECT_FALSE(t.isValid());
    t.value = "v";
    EXPECT_TRUE(t.isValid());
    t.mandatory = false;
    t.value.clear();
    EXPECT_TRUE(t.isValid());
    EXPECT_EQ(t.valueText(), "");

    // A new list has no items and no selection, which is fine as long as it is optional.
    TextListProperty l("l", false);
    EXPECT_TRUE(l.isValid());
    EXPECT_EQ(l.valueText(), "");
    l.mandatory = true;
    EXPECT_FALSE(l.isValid());
    // Items alone do not satisfy a mandatory list: a new one starts with nothing selected, and an
    // entry has to be chosen.
    l.items = { "a", "b" };
    EXPECT_FALSE(l.isValid());
    l.selectedIndex = 1;
    EXPECT_TRUE(l.isValid());
    EXPECT_EQ(l.valueText(), "b");
    // Never read outside the list.
    l.selectedIndex = 2;
    EXPECT_EQ(l.valueText(), "");
    l.mandatory = false;
    // With two items the valid indexes are 0 and 1. Above, 2 tests the first one past the end;
    // here a far larger one is tested on an optional list, and both give an empty text.
    l.selectedIndex = 1000000;
    EXPECT_EQ(l.valueText(), "");
}

// The result is an index into macros, or -1 when no macro has the profile. A and B share profile P
// and the lookup gives 0, the first of them; "p" finds nothing because case counts.
TEST(CamDxfConfiguration, MacroLookupIsExactAndFirst)
{
    Configuration c;
    EXPECT_EQ(c.macroIndexForProfile("P"), -1);
    c.macros.emplace_back("A", "P");
    c.macros.emplace_back("B", "P");
    c.macros.emplace_back("C", "Q");
    EXPECT_EQ(c.macroIndexForProfile("P"), 0);
    EXPECT_EQ(c.macroIndexForProfile("Q"), 2);
    EXPECT_EQ(c.macroIndexForProfile("p"), -1);
    // A macro made from a name and a profile alone has neither side nor direction given.
    EXPECT_EQ(c.macros[0].side, Macro::SideNotGiven);
    EXPECT_EQ(c.macros[0].direction, Macro::DirectionNotGiven);
}

// Asks for more than the language promises: a moved-from std::string may hold anything, yet here
// the source's name and version must be empty too. Reading a and b after the move is therefore
// intended.
TEST(CamDxfConfiguration, MoveLeavesTheSourceEmpty)
{
    Configuration a;
    a.name = "n";
    a.version = "1.0";
    a.macros.emplace_back("M", "P");
    a.properties.push_back(std::make_unique<TextProperty>("t", false));
    Configuration b(std::move(a));
    EXPECT_EQ(b.name, "n");
    EXPECT_EQ(b.properties.size(), 1u);
    EXPECT_TRUE(a.name.empty() && a.version.empty() && a.macros.empty() && a.properties.empty());
    Configuration c;
    // Move assignment is tested apart from move construction, as the two are separate operations.
    c = std::move(b);
    EXPECT_EQ(c.macros.size(), 1u);
    EXPECT_TRUE(b.macros.empty());
}

// A configuration with each kind of property and with values that are easily lost in storage.
// Other tests depend on its make-up: LayoutOfTheStoredText expects two macros and four properties,
// and RoundTripThroughAFile expects the unset number at index 1.
Configuration sample()
{
    Configuration c;
    c.name = "Master";
    c.version = "1.0";
    // The two escaped bytes are a single letter in UTF-8, so text beyond ASCII is covered.
    Macro m("Edge", "Bullnose \xC3\xA4");
    m.side = Macro::Right;
    m.direction = Macro::Clockwise;
    // The spaces around the 3 must come back as they are, so the stored form may not trim values.
    m.parameters.push_back({ "Depth", " 3 " });
    m.parameters.push_back({ "Empty", "" });
    c.macros.push_back(m);
    c.macros.emplace_back("Plain", "Ogee");
    auto n = std::make_unique<NumberProperty>("Thickness", true);
    // The value lies below the min, so the property is invalid, and it must be stored unchanged
    // all the same. As 0.1 has no exact binary form, it also tests how numbers are turned into
    // text and back. max stays unset.
    n->min = 10.0;
    n->value = 0.1;
    c.properties.push_back(std::move(n));
    c.properties.push_back(std::make_unique<NumberProperty>("Unset", false));
    auto t = std::make_unique<TextProperty>("Ref", false);
    // These characters have a meaning in XML and must be escaped on writing and restored on
    // reading.
    t->value = "a<b>&c";
    c.properties.push_back(std::move(t));
    auto l = std::make_unique<TextListProperty>("Finish", true);
    l->items = { "Polished", "Honed" };
    l->selectedIndex = 1;
    c.properties.push_back(std::move(l));
    return c;
}

// Compares two configurations field by field. An ASSERT here leaves this function but not the
// calling test, which goes on with its next line.
void expectSame(const Configuration& a, const Configuration& b)
{
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.version, b.version);
    // The size checks are ASSERTs because the loops index both sides by the size of a; going on
    // after a mismatch could read past the end of b.
    ASSERT_EQ(a.macros.size(), b.macros.size());
    for (size_t i = 0; i < a.macros.size(); ++i) {
        EXPECT_EQ(a.macros[i].name, b.macros[i].name);
        EXPECT_EQ(a.macros[i].profile, b.macros[i].profile);
        EXPECT_EQ(a.macros[i].side, b.macros[i].side);
        EXPECT_EQ(a.macros[i].direction, b.macros[i].direction);
        ASSERT_EQ(a.macros[i].parameters.size(), b.macros[i].parameters.size());
        for (size_t j = 0; j < a.macros[i].parameters.size(); ++j) {
            EXPECT_EQ(a.macros[i].parameters[j].name, b.macros[i].parameters[j].name);
            EXPECT_EQ(a.macros[i].parameters[j].value, b.macros[i].parameters[j].value);
        }
    }
    ASSERT_EQ(a.properties.size(), b.properties.size());
    for (size_t i = 0; i < a.properties.size(); ++i) {
        const AbstractProperty& p = *a.properties[i];
        const AbstractProperty& q = *b.properties[i];
        // p and q are references to the base class, so typeid gives the actual kind of each
        // property.
        EXPECT_EQ(typeid(p), typeid(q));
        EXPECT_EQ(p.name, q.name);
        EXPECT_EQ(p.mandatory, q.mandatory);
        // The text alone is a weak check: it is empty for unset and for out-of-range numbers. In
        // the sample both numbers give an empty text, so their fields are compared one by one
        // below.
        EXPECT_EQ(p.valueText(), q.valueText());
        if (auto* n = dynamic_cast<const NumberProperty*>(&p)) {
            auto* m = dynamic_cast<const NumberProperty*>(&q);
            // A mismatch of kinds above is recorded without stopping, so the cast can still give
            // null here.
            ASSERT_NE(m, nullptr);
            // EXPECT_DOUBLE_EQ lets the numbers differ by a few units in the last place, so this
            // does not demand equal bits.
            EXPECT_DOUBLE_EQ(n->min, m->min);
            EXPECT_DOUBLE_EQ(n->max, m->max);
            EXPECT_DOUBLE_EQ(n->value, m->value);
        }
        // Compares the items too, since the value text would show the selected one and miss a
        // change in the others.
        if (auto* l = dynamic_cast<const TextListProperty*>(&p)) {
            auto* k = dynamic_cast<const TextListProperty*>(&q);
            ASSERT_NE(k, nullptr);
            EXPECT_EQ(l->items, k->items);
            EXPECT_EQ(l->selectedIndex, k->selectedIndex);
        }
    }
}

// Writes the sample once and reads it back in two ways: readConfigurationXml returns the
// configuration and throws on failure, while loadConfigurationXml returns a result that carries
// either the configuration or an error text.
TEST(CamDxfStoredForm, RoundTripThroughAFile)
{
    TqnTest::TempDir dir;
    const QFileInfo file(QString::fromStdString(dir.file("Master.camDxfCfg").string()));
    const Configuration original = sample();
    const ConfigurationSave saved = writeConfigurationXml(original, file);
    // Stops here with the reason if writing failed, as the reads below need the file.
    ASSERT_TRUE(saved) << saved.error;
    const Configuration back = readConfigurationXml(file);
    expectSame(original, back);
    ConfigurationLoad loaded = loadConfigurationXml(file);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_TRUE(loaded.error.empty());
    expectSame(original, *loaded.configuration);
    auto* unset = dynamic_cast<const NumberProperty*>(back.properties[1].get());
    ASSERT_NE(unset, nullptr);
    // The number is spelled out instead of taken from kNotSet. Stored files contain it, so
    // changing the constant would make this test fail rather than quietly change what those files
    // mean.
    EXPECT_DOUBLE_EQ(unset->value, -999999.0);
}

// Builds the document in memory and looks for single pieces of its text. What lies between the
// pieces is not checked.
TEST(CamDxfStoredForm, LayoutOfTheStoredText)
{
    Tqn::XmlArchive archive;
    buildConfigurationDocument(sample(), archive.document());
    const std::string text = archive.print(false);
    // Attribute order, list sizes and the kind element inside a property elem.
    EXPECT_NE(text.find("<camDxfConfiguration minVersion=\"2\" version=\"2\">"), std::string::npos) << text;
    // The two sizes follow from the two macros and four properties of sample().
    EXPECT_NE(text.find("<macros size=\"2\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<properties size=\"4\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<elem minVersion=\"2\" version=\"2\">"), std::string::npos) << text;
    EXPECT_NE(text.find("<TextList>"), std::string::npos) << text;
    // This is the Edge macro with its side set to Right, so the number behind that enumerator is
    // part of the stored form.
    EXPECT_NE(text.find("<side>1</side>"), std::string::npos) << text;
    EXPECT_NE(text.find("<mandatory>1</mandatory>"), std::string::npos) << text;
}

// Packs plain XML into an archive and opens it again, so that hand-written text takes the path of
// a stored file. The archive is gone when the function returns; the configuration does not depend
// on it.
Configuration readText(const std::string& xml)
{
    Tqn::XmlArchive archive(Tqn::XmlArchive::save(xml));
    return readConfigurationDocument(&archive.document());
}

// The root element is left open: users append a properties list and the closing tag.
// ListSizeOnlyReservesRoom searches this text for size="0", so that spelling has to stay.
const char* const kHead = "<camDxfConfiguration minVersion=\"2\" version=\"2\"><name>n</name><version>1.0</version>"
                          "<macros size=\"0\"/>";

// In this layout the elem has no version attributes, gives its kind as text in a type element and
// holds the fields directly. The newer layout wraps the fields in an element named after the kind.
TEST(CamDxfStoredForm, OlderPropertyLayoutIsRead)
{
    const Configuration c = readText(std::string(kHead)
        + "<properties size=\"1\"><elem><type>Text</type><name>T</name>"
          "<mandatory>0</mandatory><value>v</value></elem></properties>"
          "</camDxfConfiguration>");
    ASSERT_EQ(c.properties.size(), 1u);
    EXPECT_EQ(c.properties[0]->name, "T");
    EXPECT_EQ(c.properties[0]->valueText(), "v");
}

// One faulty document and the details its XmlReadError must report.
struct BadStoredRow {
    const char* name;
    std::string xml;
    const char* expected; // the expected value pattern of the error, empty when the error has none
    int kind = -1; // XmlReadError::Kind
    // In these rows the path of a missing element or attribute ends with its name, while a fault
    // in a node that exists ends with a slash: macros/size when the attribute is absent,
    // macros/size/ when its text is bad.
    std::string path; // the node that broke
};

std::ostream& operator<<(std::ostream& os, const BadStoredRow& r)
{
    return os << r.name;
}

class CamDxfStoredFormErrors : public ::testing::TestWithParam<BadStoredRow> { };

// An exception of another type is not caught here and fails the test through gtest.
TEST_P(CamDxfStoredFormErrors, ThrowsXmlReadError)
{
    const BadStoredRow& row = GetParam();
    try {
        readText(row.xml);
        // Reached when the document was read without an error. FAIL records the failure and
        // returns, so the handler below is not involved.
        FAIL() << "no error";
    }
    catch (const Tqn::XmlReadError& e) {
        // The path is added to the message because it tells best which check in the reader fired.
        EXPECT_EQ(e.kind(), row.kind) << e.path();
        EXPECT_EQ(e.path(), row.path);
        EXPECT_EQ(e.expected(), row.expected) << e.path();
    }
}

// Completes kHead with a list of one property, so that a row has to spell out just the faulty
// elem.
std::string withProperty(const std::string& elem)
{
    return std::string(kHead) + "<properties size=\"1\">" + elem + "</properties></camDxfConfiguration>";
}

// What expected holds depends on the kind of error: the refused version for NewerVersion, a
// pattern for bad text, the accepted element names joined by bars for NoAlternative, and nothing
// for something missing. The root and the property elem are read at version 2, whereas on name and
// tool even a minVersion of 1 is refused as newer.
const BadStoredRow kBadStoredRows[] = {
    { "NoRoot", "<other/>", "", Tqn::XmlReadError::MissingElement, "/camDxfConfiguration" },
    { "NewerRoot", "<camDxfConfiguration minVersion=\"3\" version=\"3\"/>", "3", Tqn::XmlReadError::NewerVersion,
        "/camDxfConfiguration/" },
    { "MissingName", "<camDxfConfiguration minVersion=\"2\" version=\"2\"><version/></camDxfConfiguration>", "",
        Tqn::XmlReadError::MissingElement, "/camDxfConfiguration/name" },
    { "MandatoryTrue",
        withProperty("<elem minVersion=\"2\" version=\"2\"><Text><name>T</name><mandatory>true</mandatory>"
                     "<value/></Text></elem>"),
        "0|1", Tqn::XmlReadError::BadElementText, "/camDxfConfiguration/properties/elem/Text/mandatory/" },
    { "UnknownKind", withProperty("<elem minVersion=\"2\" version=\"2\"><Date/></elem>"), "TextList|Text|Number",
        Tqn::XmlReadError::NoAlternative, "/camDxfConfiguration/properties/elem/" },
    { "EmptyElem", withProperty("<elem minVersion=\"2\" version=\"2\"/>"), "TextList|Text|Number",
        Tqn::XmlReadError::NoAlternative, "/camDxfConfiguration/properties/elem/" },
    { "NumberText",
        withProperty("<elem minVersion=\"2\" version=\"2\"><Number><name>N</name><mandatory>0</mandatory>"
                     "<min>abc</min><max>1</max><value>1</value></Number></elem>"),
        "[+-]?[0-9]*\\.?[0-9]+([eE][+-]?[0-9]+)?", Tqn::XmlReadError::BadElementText,
        "/camDxfConfiguration/properties/elem/Number/min/" },
    { "NewerNameElement",
        "<camDxfConfiguration minVersion=\"2\" version=\"2\"><name minVersion=\"1\">n</name><version/>"
        "<macros size=\"0\"/><properties size=\"0\"/></camDxfConfiguration>",
        "1", Tqn::XmlReadError::NewerVersion, "/camDxfConfiguration/name/" },
    { "NewerToolElement",
        "<camDxfConfiguration minVersion=\"2\" version=\"2\"><name/><version/><macros size=\"1\"><elem><name/>"
        "<profile/><tool minVersion=\"1\"><side>0</side><direction>0</direction></tool><parameters size=\"0\"/>"
        "</elem></macros><properties size=\"0\"/></camDxfConfiguration>",
        "1", Tqn::XmlReadError::NewerVersion, "/camDxfConfiguration/macros/elem/tool/" },
    { "NewerPropertyElem", withProperty("<elem minVersion=\"3\" version=\"3\"><Text/></elem>"), "3",
        Tqn::XmlReadError::NewerVersion, "/camDxfConfiguration/properties/elem/" },
    { "ListWithoutSize",
        "<camDxfConfiguration minVersion=\"2\" version=\"2\"><name/><version/><macros/><properties size=\"0\"/>"
        "</camDxfConfiguration>",
        "", Tqn::XmlReadError::MissingAttribute, "/camDxfConfiguration/macros/size" },
    { "ListNegativeSize",
        "<camDxfConfiguration minVersion=\"2\" version=\"2\"><name/><version/><macros size=\"-1\"/>"
        "<properties size=\"0\"/></camDxfConfiguration>",
        "[0-9]+", Tqn::XmlReadError::BadAttributeText, "/camDxfConfiguration/macros/size/" },
    { "MacroWithoutTool",
        "<camDxfConfiguration minVersion=\"2\" version=\"2\"><name/><version/><macros size=\"1\"><elem><name/>"
        "<profile/><parameters size=\"0\"/></elem></macros><properties size=\"0\"/></camDxfConfiguration>",
        "", Tqn::XmlReadError::MissingElement, "/camDxfConfiguration/macros/elem/tool" },
};

INSTANTIATE_TEST_SUITE_P(Rows, CamDxfStoredFormErrors, ::testing::ValuesIn(kBadStoredRows),
    [](const auto& row) { return std::string(row.param.name); });

// The two sizes are the largest unsigned 64-bit and 32-bit numbers. The first is put into kHead by
// replacing the eight characters of size="0" in its macros element.
TEST(CamDxfStoredForm, ListSizeOnlyReservesRoom)
{
    // A huge size must not allocate; the children decide the count.
    const Configuration c
        = readText(std::string(kHead).replace(std::string(kHead).find("size=\"0\""), 8, "size=\"18446744073709551615\"")
            + "<properties size=\"4294967295\"/></camDxfConfiguration>");
    // Neither list has an elem child, so both come out empty whatever their size says.
    EXPECT_TRUE(c.macros.empty());
    EXPECT_TRUE(c.properties.empty());
}

// The two failures have unrelated exception types: a missing file gives a std::runtime_error,
// bytes that are no archive a std::bad_alloc. A caller that wants to handle both has to catch
// std::exception.
TEST(CamDxfStoredForm, UnreadableFilesThrow)
{
    TqnTest::TempDir dir;
    try {
        readConfigurationXml(QFileInfo(QString::fromStdString(dir.file("none").string())));
        // ADD_FAILURE, unlike FAIL, does not leave the test, so the junk file is still tried.
        ADD_FAILURE() << "a missing file was read";
    }
    catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "cannot open file");
    }
    const std::string junk = "not an archive at all";
    TqnTest::writeFileBytes(dir.file("junk"), junk.data(), junk.size());
    try {
        readConfigurationXml(QFileInfo(QString::fromStdString(dir.file("junk").string())));
        ADD_FAILURE() << "junk was read";
    }
    catch (const std::bad_alloc& e) {
        // Text that is not an archive is refused before any document is built.
        EXPECT_NE(dynamic_cast<const Tqn::XmlArchiveBadAlloc*>(&e), nullptr) << typeid(e).name();
        // The check above on the exact type tells this refusal from memory that really ran out.
        // The wording matters too, as it becomes the reason shown by loadConfigurationXml.
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

// Takes the same failures through the function that does not throw. The result is then false and
// its error names the file and the reason.
TEST(CamDxfStoredForm, LoadFailuresCarryTheReason)
{
    TqnTest::TempDir dir;
    const ConfigurationLoad missing
        = loadConfigurationXml(QFileInfo(QString::fromStdString(dir.file("none").string())));
    EXPECT_FALSE(missing);
    // The message has the bare file name, without the temporary folder, so the whole text can be
    // compared.
    EXPECT_EQ(missing.error, "File \"none\" could not be loaded: cannot open file");

    const std::string junk = "not an archive at all";
    TqnTest::writeFileBytes(dir.file("junk"), junk.data(), junk.size());
    const ConfigurationLoad damaged
        = loadConfigurationXml(QFileInfo(QString::fromStdString(dir.file("junk").string())));
    EXPECT_FALSE(damaged);
    // The archive layer refuses bytes zlib cannot inflate as an implausible allocation.
    EXPECT_EQ(damaged.error, "File \"junk\" could not be loaded: bad allocation");

    // A readable archive whose content is wrong names what was wrong and where.
    const std::string wrongRoot = Tqn::XmlArchive::save("<other/>");
    // The file is a proper archive with the wrong root, so unpacking succeeds and the error comes
    // from reading the document. Its reason is made of the kind of fault and the path.
    TqnTest::writeFileBytes(dir.file("other.camDxfCfg"), wrongRoot.data(), wrongRoot.size());
    const ConfigurationLoad malformed
        = loadConfigurationXml(QFileInfo(QString::fromStdString(dir.file("other.camDxfCfg").string())));
    EXPECT_FALSE(malformed);
    EXPECT_EQ(malformed.error, "File \"other.camDxfCfg\" could not be loaded: missing element at /camDxfConfiguration");
}

// Covers a folder that does not exist and a file name that is empty. Both must come back as an
// error in the result.
TEST(CamDxfStoredForm, WriteFailureIsReported)
{
    TqnTest::TempDir dir;
    const ConfigurationSave noFolder = writeConfigurationXml(
        sample(), QFileInfo(QString::fromStdString((dir.path() / "missing" / "x.camDxfCfg").string())));
    EXPECT_FALSE(noFolder);
    // rfind with position 0 matches at the very start or not at all, so this tests the beginning
    // of the message. The reason after it is left open and printed if the test fails.
    EXPECT_EQ(noFolder.error.rfind("File \"x.camDxfCfg\" could not be written: ", 0), 0u) << noFolder.error;
    // The failed write must not have created the missing folder together with the file.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing" / "x.camDxfCfg"));

    // Without a name the usual message would have nothing to quote, so this case has a text of its
    // own.
    const ConfigurationSave noName = writeConfigurationXml(sample(), QFileInfo(QString()));
    EXPECT_FALSE(noName);
    EXPECT_EQ(noName.error, "No file name was given.");
}

} // namespace

} // namespace cam_dxf_configuration_test
} // namespace
