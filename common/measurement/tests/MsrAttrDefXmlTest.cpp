// The information-field XML a shop writes: every rule of the reader with the
// line and column it names, the mapping of field types onto definitions, and
// the definition files made from it, read by both programs' readers.

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdio>
#include <iterator>
#include <memory>
#include <string>

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrDefXml.h"
#include "measurement/MsrAttrList.h"
#include "testsupport/TestSupport.h"

namespace {
namespace msr_attr_def_xml_test {

using namespace TqnSD;

// The root element that most readXml() calls here insist on. A null root is passed instead where
// either of the known roots may appear.
constexpr const char* kProject = "ProjectFields";

// What one run of the reader leaves behind. A null list means the text was refused, and the error
// then holds the rule and the position.
struct XmlResult {
    std::unique_ptr<MsrAttrDefList> list;
    QString error;
};

// Reads XML from memory. The buffer gets its data before it is opened, because QBuffer ignores
// setData() while it is open.
XmlResult readXml(const QByteArray& text, const char* root)
{
    QBuffer buffer;
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    MsrAttrDefXml reader;
    // read() takes the address of the root name, so the string needs a variable that lives through
    // the call. A null root is passed on as a null pointer, not as an empty name.
    const QString rootName = root ? QString::fromLatin1(root) : QString();
    XmlResult out;
    out.list = reader.read(&buffer, root ? &rootName : nullptr);
    // The text belongs to the reader, which ends with this function, so it is copied out after
    // read() has finished.
    out.error = reader.errorText();
    return out;
}

// Reads a file from the test data in the source tree. A file that cannot be opened and a refused
// file both come back as null, so callers have to assert the list before they use it.
std::unique_ptr<MsrAttrDefList> readFixture(const char* name, const char* root)
{
    QFile file(
        QString::fromStdString((TqnTest::sourceRoot() / "common/measurement/tests/data/attrxml" / name).string()));
    // Text mode turns the line ends of a Windows checkout into single line feeds, so the reader
    // gets the same text on each platform.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return nullptr;
    MsrAttrDefXml reader;
    const QString rootName = root ? QString::fromLatin1(root) : QString();
    auto list = reader.read(&file, root ? &rootName : nullptr);
    // The reason is reported here, because the caller receives only the list and could not tell
    // why it is null.
    EXPECT_TRUE(list) << reader.errorText().toStdString();
    return list;
}

// Kind, immutable flag, empty-allowed flag, value index and pick list of one definition.
struct Expected {
    const char16_t* name;
    // Compared with typeId(). It also decides what is expected of multipleLine, which must be set
    // for Remark and clear for the other text definitions.
    int32_t kind;
    bool immutable;
    // Checked only for text definitions; in the rows of the number kinds and of Custom the value
    // is not looked at.
    bool emptyOk;
    // Position among the values of the same storage kind, not among the fields. String and Remark
    // share one count, so Notes has 4 and Edge has 5, while Pieces and Thickness each start again
    // at 0.
    int32_t arrayIdx;
    // Zero-based index into the pick list, or -1 for no default. Edge marks its fourth item, index
    // 3, but only the indexes 0 to 2 are left, so it ends up without a default.
    int32_t defaultIdx;
    int32_t items;
};

TEST(MsrAttrDefXml, EveryTypeMapsOntoItsDefinition)
{
    const auto list = readFixture("project-fields.xml", kProject);
    ASSERT_TRUE(list);
    EXPECT_EQ(u"3.2", std::u16string(list->version()));
    EXPECT_FALSE(list->isLocked());
    // The rows stand in the order of the fields in the file, since the loop compares by position.
    // Customer and customer are both present, which shows that field names differ by case.
    const Expected rows[] = {
        { u"Customer", MsrAttrDef::String, false, false, 0, -1, 0 },
        { u"Order", MsrAttrDef::String, true, false, 1, -1, 0 },
        { u"Reference", MsrAttrDef::String, true, true, 2, -1, 0 },
        { u"Phone", MsrAttrDef::String, false, true, 3, -1, 0 },
        { u"Notes", MsrAttrDef::Remark, false, true, 4, -1, 0 },
        { u"Pieces", MsrAttrDef::Integer, false, false, 0, -1, 0 },
        { u"Thickness", MsrAttrDef::Double, false, false, 0, -1, 0 },
        // The marked item is the fourth, but a repeated entry before it leaves three entries.
        { u"Edge", MsrAttrDef::String, true, true, 5, -1, 3 },
        { u"Sinks", MsrAttrDef::Integer, false, false, 1, -1, 2 },
        { u"Overhang", MsrAttrDef::Double, true, false, 1, 1, 2 },
        { u"Layout", MsrAttrDef::Custom, true, false, 0, -1, 0 },
        { u"customer", MsrAttrDef::String, false, true, 6, -1, 0 },
    };
    // Has to stop the test on a mismatch, because the loop below runs to the list's count and uses
    // the same index in rows.
    ASSERT_EQ(static_cast<int32_t>(std::size(rows)), list->count());
    for (int32_t i = 0; i < list->count(); ++i) {
        const Expected& e = rows[i];
        const MsrAttrDef& d = (*list)[i];
        // Adds the field's name to each failure inside the loop, which would otherwise show only
        // the line of the check and not the row.
        SCOPED_TRACE(QString::fromUtf16(e.name).toStdString());
        EXPECT_EQ(std::u16string(e.name), std::u16string(d.name()));
        EXPECT_EQ(e.kind, d.typeId());
        EXPECT_EQ(e.immutable, d.isImmutable());
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(e.arrayIdx, d.arrayIdx());
        // The checks common to all kinds are done by now, and the class decides which members can
        // be compared further. A Remark is checked in this branch as well; the Custom kind has no
        // branch of its own.
        if (const auto* s = dynamic_cast<const MsrAttrDefString*>(&d)) {
            EXPECT_EQ(e.emptyOk, s->emptyOk);
            EXPECT_EQ(e.kind == MsrAttrDef::Remark, s->multipleLine);
            EXPECT_EQ(e.defaultIdx, s->defaultIdx);
            EXPECT_EQ(e.items, s->itemCount());
        }
        else if (const auto* n = dynamic_cast<const MsrAttrDefInteger*>(&d)) {
            EXPECT_EQ(e.defaultIdx, n->defaultIdx);
            EXPECT_EQ(e.items, n->items().count());
        }
        else if (const auto* x = dynamic_cast<const MsrAttrDefDouble*>(&d)) {
            EXPECT_EQ(e.defaultIdx, x->defaultIdx);
            EXPECT_EQ(e.items, x->items().count());
        }
    }
    // A cast to a reference throws std::bad_cast when the definition has another class, so a wrong
    // mapping fails the test at this point.
    const auto& edge = dynamic_cast<const MsrAttrDefString&>((*list)[7]);
    EXPECT_EQ(u"Bullnose", std::u16string(edge.item(0)));
    // The expression gives nullptr for a null item as well as for an empty text, so either form is
    // accepted for the empty entry in the middle of the list.
    EXPECT_EQ(nullptr, edge.item(1) && edge.item(1)[0] ? edge.item(1) : nullptr);
    // The accented letter checks that text outside ASCII arrives undamaged.
    EXPECT_EQ(u"Ogee \u00e9", std::u16string(edge.item(2)));
    const auto& pieces = dynamic_cast<const MsrAttrDefInteger&>((*list)[5]);
    EXPECT_TRUE(pieces.hasMin && pieces.hasMax);
    EXPECT_EQ(1, pieces.minVal);
    EXPECT_EQ(40, pieces.maxVal);
    const auto& thickness = dynamic_cast<const MsrAttrDefDouble&>((*list)[6]);
    // Minimum and maximum are equal, which is allowed: the reader refuses a maximum only when it
    // is below the minimum.
    EXPECT_DOUBLE_EQ(0.5, thickness.minVal);
    EXPECT_DOUBLE_EQ(0.5, thickness.maxVal);
    EXPECT_EQ(2, thickness.decimals);
    const auto& sinks = dynamic_cast<const MsrAttrDefInteger&>((*list)[8]);
    EXPECT_EQ(3, sinks.items()[0]);
    EXPECT_EQ(5, sinks.items()[1]);
    const auto& overhang = dynamic_cast<const MsrAttrDefDouble&>((*list)[9]);
    EXPECT_EQ(1, overhang.decimals);
    // The first value of the list, while the default index of this field is 1, so the default is
    // the second value.
    EXPECT_DOUBLE_EQ(25.5, overhang.items()[0]);
    EXPECT_EQ(-1, dynamic_cast<const MsrAttrDefDouble&>((*list)[6]).defaultIdx);
}

TEST(MsrAttrDefXml, AnyRootAndALockedList)
{
    // With a null root the reader accepts ProjectFields as well as MeasurementFields; another root
    // is refused, as the row WrongRootAny shows.
    const auto list = readFixture("measurement-fields-locked.xml", nullptr);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->isLocked());
    EXPECT_EQ(2, list->count());
    // The version is kept as text and not converted to a number: "1" stays "1", just as the other
    // fixture gives "3.2".
    EXPECT_EQ(u"1", std::u16string(list->version()));
}

TEST(MsrAttrDefXml, SmallCasesOfTheMapping)
{
    // The shared opening and closing parts leave only the field itself to each case. The
    // declaration is needed, since text without it is refused.
    const QByteArray head("<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">");
    const QByteArray tail("</ProjectFields>");
    // Two attributes are not examined: the unknown one passes.
    XmlResult r = readXml(head + "<Field Name=\"A\" Colour=\"red\"/>" + tail, kProject);
    ASSERT_TRUE(r.list) << r.error.toStdString();
    // A field without a Type attribute becomes a text field that may stay empty. The last case of
    // this test sets Type to "Text" and gets one that may not.
    EXPECT_TRUE(dynamic_cast<const MsrAttrDefString&>((*r.list)[0]).emptyOk);
    r = readXml(head
            + "<Field Name=\"A\" Type=\"Menu\" ItemType=\"Text\"><Item>x</Item><Item>y</Item>"
              "<Item Default=\"Yes\">z</Item></Field>"
            + tail,
        kProject);
    ASSERT_TRUE(r.list) << r.error.toStdString();
    // The third item is marked, which gives the zero-based index 2. None of the three items is
    // empty, and the field may not be left empty either.
    EXPECT_EQ(2, dynamic_cast<const MsrAttrDefString&>((*r.list)[0]).defaultIdx);
    EXPECT_FALSE(dynamic_cast<const MsrAttrDefString&>((*r.list)[0]).emptyOk);
    r = readXml(head + "<Field Name=\"A\" Type=\"Text\"/>" + tail, kProject);
    ASSERT_TRUE(r.list) << r.error.toStdString();
    EXPECT_FALSE(dynamic_cast<const MsrAttrDefString&>((*r.list)[0]).emptyOk);
}

TEST(MsrAttrDefXml, AFileLargerThanTheBoundIsRefused)
{
    QByteArray text("<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n");
    // The padding alone is as long as the bound, so the tags around it push the text over. Blanks
    // are allowed between the root's tags, which leaves the size as the only reason to refuse it.
    text.append(QByteArray(static_cast<int>(MsrAttrDefXml::kMaxBytes), ' '));
    text.append("</ProjectFields>\n");
    const XmlResult r = readXml(text, kProject);
    EXPECT_FALSE(r.list);
    // Only the start is compared. The message goes on with the position at which reading stopped,
    // and this test leaves that open.
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("The Xml file is larger than 4194304 bytes.\nLine: ")))
        << r.error.toStdString();
}

// The field application stores the imported list in its form; the workshop's
// reader takes it, and the workshop's form comes back to the field reader.
TEST(MsrAttrDefXml, ImportedFieldsBecomeDefinitionFilesBothProgramsRead)
{
    const auto imported = readFixture("project-fields.xml", kProject);
    ASSERT_TRUE(imported);
    TqnTest::TempDir dir;
    // Two files are used in turn: the definition list's own form first, then the form written by
    // the attribute list. Each one is read by the other class.
    const std::string fieldForm = dir.file("templPrj.tqad").string();
    // Opened in binary mode, here and below, because text mode on Windows would change bytes that
    // look like line ends.
    FILE* f = std::fopen(fieldForm.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    ASSERT_TRUE(MsrAttrDefList::store(*imported, f));
    // Closing writes out the buffered data; the file is opened again for reading straight after.
    std::fclose(f);
    f = std::fopen(fieldForm.c_str(), "rb");
    // load() returns a plain pointer, and the unique_ptr takes ownership of it at once, so the
    // list is freed on each way out of the test.
    std::unique_ptr<MsrAttrList> workshop(MsrAttrList::load(f));
    std::fclose(f);
    ASSERT_TRUE(workshop);
    // The counts must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(imported->count(), workshop->definitions().count());
    for (int32_t i = 0; i < imported->count(); ++i) {
        // compare() gives 0 for equal definitions. The value index is checked by a line of its
        // own, as it decides which stored value belongs to which field.
        EXPECT_EQ(0, (*imported)[i].compare(workshop->definitions()[i])) << i;
        EXPECT_EQ((*imported)[i].arrayIdx(), workshop->definitions()[i].arrayIdx()) << i;
    }

    const std::string workshopForm = dir.file("values.tqad").string();
    // The way back: the attribute list writes its definitions together with its values, and the
    // definition reader has to manage with that form.
    f = std::fopen(workshopForm.c_str(), "wb");
    ASSERT_TRUE(MsrAttrList::store(*workshop, f));
    std::fclose(f);
    f = std::fopen(workshopForm.c_str(), "rb");
    const std::unique_ptr<MsrAttrDefList> back = MsrAttrDefList::load(f);
    std::fclose(f);
    ASSERT_TRUE(back);
    ASSERT_EQ(imported->count(), back->count());
    for (int32_t i = 0; i < imported->count(); ++i)
        EXPECT_EQ(0, (*imported)[i].compare((*back)[i])) << i;
    // The version has been through both files by now and must still be the text from the XML.
    EXPECT_EQ(std::u16string(imported->version()), std::u16string(back->version()));
}

// One text the reader must refuse, with the complete message it has to give.
struct XmlRow {
    const char* name;
    // The root element to insist on, or null to accept either of the known ones.
    const char* root;
    const char* xml;
    // The rule without its position; the test adds the line and column. A message may itself
    // contain a line break, as the one for an unknown type does.
    const char* message;
    int line;
    // Where the reader stood when the rule was applied, not where the offending text begins. In
    // BlankName the tag takes up 18 characters after two blanks, and column 20 is its end.
    int column;
};

class MsrAttrDefXmlRefuses : public ::testing::TestWithParam<XmlRow> { };

// Compares the whole message, so a change to its wording, to the place of a check or to the order
// of checks breaks a row. MaximumBelowMinimum shows that order: its field has content, so it fails
// for not being empty before the limits are compared. MaximumBelowMinimumEmpty has the same kind
// of limits without content and gets the message about them.
TEST_P(MsrAttrDefXmlRefuses, WithTheRuleAndWhereReadingStopped)
{
    const XmlRow& row = GetParam();
    const XmlResult r = readXml(QByteArray(row.xml), row.root);
    EXPECT_FALSE(r.list);
    const QString expected = QString::fromUtf8(row.message) + QLatin1Char('\n')
        + QStringLiteral("Line: %1, Column: %2.").arg(row.line).arg(row.column);
    // Both sides are converted to std::string, which GoogleTest prints as readable text when they
    // differ.
    EXPECT_EQ(expected.toStdString(), r.error.toStdString());
}

// The rows go roughly from the outside in: declaration, root, field, type attributes, menu items,
// and last the text that is broken as XML. Rows in pairs separate rules that lie close together,
// such as Decimals out of range and Decimals that is no number. In EntityExpansion each level
// repeats the one below ten times, so the version would grow to 100 copies of the first entity;
// the text is refused as a format error instead.
INSTANTIATE_TEST_SUITE_P(Rows, MsrAttrDefXmlRefuses,
    ::testing::Values(
        XmlRow { "NoDeclaration", kProject, "<ProjectFields Version=\"1\"/>\n", "XML version muse be \"1.0\"", 1, 2 },
        XmlRow { "Version11", kProject, "<?xml version=\"1.1\"?>\n<ProjectFields Version=\"1\"/>\n",
            "XML version muse be \"1.0\"", 1, 21 },
        XmlRow { "TextBeforeRoot", kProject, "<?xml version=\"1.0\"?>\nhello\n<ProjectFields Version=\"1\"/>\n",
            "Xml format error.", 2, 1 },
        XmlRow { "TwoRoots", nullptr,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\"/>\n<ProjectFields Version=\"1\"/>\n",
            "Xml format error.", 3, 28 },
        XmlRow { "WrongRootExpected", kProject, "<?xml version=\"1.0\"?>\n<MeasurementFields Version=\"1\"/>\n",
            "This is not a \"ProjectFields\" file.", 2, 32 },
        XmlRow { "WrongRootAny", nullptr, "<?xml version=\"1.0\"?>\n<Fields Version=\"1\"/>\n",
            "Root element must be one of: ProjectFields, MeasurementFields", 2, 21 },
        XmlRow { "NoVersion", kProject, "<?xml version=\"1.0\"?>\n<ProjectFields Locked=\"true\"/>\n",
            "ProjectFields must have a \"Version\" attribute.", 2, 30 },
        XmlRow { "ThreeRootAttributes", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\" Locked=\"false\" Owner=\"x\"/>\n",
            "Only \"Version\" and \"Locked\" attributes are allowed on element \"ProjectFields\".", 2, 53 },
        XmlRow { "BadLocked", kProject, "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\" Locked=\"yes\"/>\n",
            "Attribute \"Locked\" must have value \"true\" or \"false\".", 2, 41 },
        XmlRow { "TextInRoot", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  x\n</ProjectFields>\n", "Unexpected XML text.",
            4, 1 },
        XmlRow { "NotAField", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Item/>\n</ProjectFields>\n",
            "Custom XML tag \"Item\", expecting \"Field\".", 3, 9 },
        XmlRow { "NoName", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Type=\"Text\"/>\n</ProjectFields>\n",
            "Tag \"Field\" must have attribute \"Name\".", 3, 22 },
        XmlRow { "BlankName", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"  \"/>\n</ProjectFields>\n",
            "Attribute \"Name\" must have a value.", 3, 20 },
        XmlRow { "InnerBlank", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\" a b \"/>\n</ProjectFields>\n",
            "Field name \"a b\" must not contain white space.", 3, 23 },
        XmlRow { "Duplicate", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\"/>\n  <Field Name=\" A\" "
            "Type=\"Integer\"/>\n</ProjectFields>\n",
            "Field \"A\" already defined.", 4, 35 },
        XmlRow { "BadType", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" "
            "Type=\"Date\"/>\n</ProjectFields>\n",
            "Illegal value for attribute Type: \"Date\"\nExpecting: "
            "ReadOnly,ReadOnlyOpt,Text,TextOpt,\nInteger,Number,Menu or FreeMenu.",
            3, 31 },
        XmlRow { "TextWithLineBreak", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Text\">\n  "
            "</Field>\n</ProjectFields>\n",
            "Field of type \"Text\" must be empty.", 4, 3 },
        XmlRow { "UntypedWithLineBreak", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\">\n  "
            "</Field>\n</ProjectFields>\n",
            "Field of type \"\" must be empty.", 4, 3 },
        XmlRow { "UnknownAttributeOfText", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Text\" "
            "Colour=\"red\"/>\n</ProjectFields>\n",
            "Found illegal attribute: \"Colour\" in \"Field\".", 3, 44 },
        XmlRow { "DecimalsOnInteger", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Integer\" "
            "Decimals=\"2\"/>\n</ProjectFields>\n",
            "Found illegal attribute: \"Decimals\" in \"Field\".", 3, 47 },
        XmlRow { "MinimumNotInteger", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Integer\" "
            "Minimum=\"1.5\"/>\n</ProjectFields>\n",
            "Attribute \"Minimum\" has non-numeric value.", 3, 48 },
        XmlRow { "MaximumNotNumber", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Number\" "
            "Maximum=\"x\"/>\n</ProjectFields>\n",
            "Attribute \"Maximum\" has non-numeric value.", 3, 45 },
        XmlRow { "MaximumInfinite", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Number\" "
            "Maximum=\"1e999\"/>\n</ProjectFields>\n",
            "Attribute \"Maximum\" has non-numeric value.", 3, 49 },
        XmlRow { "MaximumBelowMinimum", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Number\" "
            "Minimum=\"2.5\" Maximum=\"2.25\">\n  </Field>\n</ProjectFields>\n",
            "Field of type \"Number\" must be empty.", 4, 3 },
        XmlRow { "MaximumBelowMinimumEmpty", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Integer\" "
            "Minimum=\"3\" Maximum=\"2\"/>\n</ProjectFields>\n",
            "The specified maximum must be >= minimum.", 3, 58 },
        XmlRow { "Decimals17", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Number\" "
            "Decimals=\"17\"/>\n</ProjectFields>\n",
            "The value for attribute \"Decimals\" must be between 0 and 16.", 3, 47 },
        XmlRow { "DecimalsNegative", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Number\" "
            "Decimals=\"-1\"/>\n</ProjectFields>\n",
            "The value for attribute \"Decimals\" must be between 0 and 16.", 3, 47 },
        XmlRow { "DecimalsText", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Number\" "
            "Decimals=\"two\"/>\n</ProjectFields>\n",
            "Attribute \"Decimals\" has non-numeric value.", 3, 48 },
        XmlRow { "ChildOfPlainField", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field "
            "Name=\"A\"><Item/></Field>\n</ProjectFields>\n",
            "Unexpected XML text.", 3, 25 },
        XmlRow { "CustomWithText", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Custom\"> x "
            "</Field>\n</ProjectFields>\n",
            "A \"Custom\" field must be empty.", 3, 36 },
        XmlRow { "CustomWithChild", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" "
            "Type=\"Custom\"><x/></Field>\n</ProjectFields>\n",
            "A \"Custom\" field must be empty.", 3, 36 },
        XmlRow { "MenuWithoutItemType", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" "
            "Type=\"Menu\"/>\n</ProjectFields>\n",
            "Field of type Menu/FreeMenu must have attribute \"ItemType\".", 3, 31 },
        XmlRow { "MenuBadItemType", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Date\"/>\n</ProjectFields>\n",
            "The value of ItemType must be one of:\"Text\", \"Integer\" or \"Number\".", 3, 47 },
        XmlRow { "DecimalsOnTextMenu", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\" Decimals=\"1\"/>\n</ProjectFields>\n",
            "Found illegal attribute: \"Decimals\" in \"Field\".", 3, 60 },
        XmlRow { "TextBetweenItems", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"FreeMenu\" "
            "ItemType=\"Text\">x<Item>a</Item></Field>\n</ProjectFields>\n",
            "Field of type \"FreeMenu\" must contain \"Item\" elements.", 3, 52 },
        XmlRow { "TwoDefaults", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\">\n    <Item Default=\"Yes\">a</Item>\n    <Item Default=\"Yes\">b</Item>\n  "
            "</Field>\n</ProjectFields>\n",
            "Only one menu item can be the default.", 5, 24 },
        XmlRow { "NotAnItem", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\"><Entry>a</Entry></Field>\n</ProjectFields>\n",
            "Custom XML tag \"Entry\", expecting \"Item\".", 3, 53 },
        XmlRow { "BadDefault", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\"><Item Default=\"maybe\">a</Item></Field>\n</ProjectFields>\n",
            "Attribute \"Default\" must have value \"Yes\".", 3, 68 },
        XmlRow { "ItemNotInteger", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"FreeMenu\" "
            "ItemType=\"Integer\"><Item> ten </Item></Field>\n</ProjectFields>\n",
            "Menu item (ten) is not of type \"Integer\".", 3, 65 },
        XmlRow { "ItemWithChild", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\"><Item>a<b/></Item></Field>\n</ProjectFields>\n",
            "Unexpected XML text.", 3, 57 },
        XmlRow { "MenuWithoutItems", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\">\n    <Item/>\n  </Field>\n</ProjectFields>\n",
            "A field of type menu must have at least one \"Item\".", 5, 10 },
        XmlRow { "TwoEmptyItems", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\">\n    <Item> </Item>\n    <Item>\n</Item>\n  </Field>\n</ProjectFields>\n",
            "Only one menu item can be empty.", 7, 10 },
        XmlRow { "CutInsideField", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\" Type=\"Menu\" "
            "ItemType=\"Text\">\n    <Item>a",
            "Premature end of Xml file.", 4, 11 },
        XmlRow { "Malformed", kProject,
            "<?xml version=\"1.0\"?>\n<ProjectFields Version=\"1\">\n  <Field Name=\"A\"/>\n  <Field Name=\"B\" "
            "Type=\"Text\"/\n</ProjectFields>\n",
            "Xml format error.", 5, 0 },
        XmlRow { "EntityExpansion", kProject,
            "<?xml version=\"1.0\"?>\n<!DOCTYPE p [\n<!ENTITY a "
            "\"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\">"
            "\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n<!ENTITY c "
            "\"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n]>\n<ProjectFields Version=\"&c;\"/>\n",
            "Xml format error.", 7, 27 }),
    [](const auto& r) { return std::string(r.param.name); });

} // namespace msr_attr_def_xml_test
} // namespace
