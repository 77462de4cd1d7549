/*
 * Tests the import of templates from XML, by file and from text in memory, and the messages it
 * gives. Small builders wrap a fragment in the surrounding document, importText() runs a fresh
 * importer over it, and the tests look at the filled template or at the error text. Several
 * imports are then stored as binary template bytes and loaded again, to show that imported values
 * survive that step. A table of faulty documents pins the message for each broken rule, and the
 * last tests cover files that are absent, locked or too large.
 */
#include <clocale>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QXmlStreamReader>

#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "testsupport/TestSupport.h"

namespace {
namespace pdf_template_xml_test {

using namespace Tqn;

namespace {

// Gives the full path of a fixture in the shared test data folder, in the string type that
// importFile() takes.
QString dataFile(const char* name)
{
    return QString::fromStdString((TqnTest::testData() / name).string());
}

// Result of one import. The target exists from the start, so it can be passed by reference to the
// importer, and it is there after a failure too; ok tells whether its contents count.
struct Imported {
    bool ok = false;
    QString error;
    std::unique_ptr<PdfTemplate> target = std::make_unique<PdfTemplate>();
};

// Each call has its own importer and reader, so neither an earlier error text nor a parse position
// can leak into the next import.
Imported importText(const QByteArray& xml)
{
    Imported result;
    PdfTemplateXml importer;
    QXmlStreamReader reader(xml);
    result.ok = importer.readTemplate(reader, *result.target);
    result.error = importer.errorText();
    return result;
}

QByteArray doc(const QByteArray& body, const QByteArray& version = "1.0")
{
    return "<?xml version=\"1.0\"?>\n<TracelonPDF Version=\"" + version + "\">\n" + body + "\n</TracelonPDF>\n";
}

// Puts items on a single Sketch page, for tests in which the page itself does not matter.
QByteArray onePage(const QByteArray& items, const QByteArray& version = "1.0")
{
    return doc("<Page Type=\"Sketch\">" + items + "</Page>", version);
}

// Building a string from a null pointer is undefined, so null is turned into a visible marker. A
// missing text then fails a comparison readably and stays distinct from an empty one.
std::u16string text(const char16_t* t)
{
    return t == nullptr ? std::u16string(u"<null>") : std::u16string(t);
}

// ---- fixtures

TEST(PdfTemplateXmlImport, EveryItemKindFromAFixture)
{
    PdfTemplateXml importer;
    PdfTemplate t;
    // An ASSERT, because the indexing and casts below depend on a complete import.
    ASSERT_TRUE(importer.importFile(dataFile("AllItems.xml"), t)) << importer.errorText().toStdString();
    EXPECT_TRUE(importer.errorText().isEmpty());
    EXPECT_EQ(t.paperOrientation(), PdfTemplate::Landscape);
    EXPECT_EQ(t.paperSize(), PdfTemplate::Letter);
    EXPECT_FALSE(t.euFormat());
    ASSERT_EQ(t.pageCount(), 7);
    // Pages carry the types 0 to 6 in order, so the page index can stand for the type in the
    // checks that follow.
    for (int32_t p = 0; p < 7; ++p)
        EXPECT_EQ(t.pages()[p].pageType(), p);

    const auto& overview = t.pages()[0].items();
    // Needed before the fixed indexes 0 to 4 are used.
    ASSERT_EQ(overview.count(), 5);
    EXPECT_EQ(overview[0].typeId(), PdfItem::TypeBorder);
    EXPECT_EQ(overview[0].border(), 5) << "page Border";
    const PdfItem& logo = overview[1];
    EXPECT_EQ(logo.typeId(), PdfItem::TypeLogo);
    EXPECT_EQ(logo.border(), 0) << "a logo never takes the page's frame";
    EXPECT_EQ(logo.align(), PdfItem::AlignRight);
    EXPECT_DOUBLE_EQ(logo.posX(), 75.0);
    EXPECT_DOUBLE_EQ(logo.posY(), 0.5);
    EXPECT_DOUBLE_EQ(logo.width(), 24.5);
    EXPECT_EQ(text(logo.title()), u"Company");
    // A cast to a reference throws if the item has another class, so it checks the type as well.
    const auto& ov = dynamic_cast<const PdfOverview&>(overview[2]);
    EXPECT_EQ(ov.lineWidth(), 8);
    EXPECT_EQ(ov.border(), 0);
    const auto& info = dynamic_cast<const PdfInfo&>(overview[3]);
    // The mask combines the project bits 0x30 with the company bit 0x1000. Only the former decide
    // the type, which is therefore 1, all project fields.
    EXPECT_EQ(info.fieldMask(), 0x1030);
    EXPECT_EQ(info.fieldType(), 1);
    EXPECT_EQ(text(info.infoHtml()), u"<b>%ProjectName%</b>");
    EXPECT_EQ(text(info.infoCss()), u"b { font-weight: bold; }");
    // A part that the file does not give stays null; it does not become an empty text.
    EXPECT_EQ(info.infoHtmlHeader(), nullptr);
    EXPECT_EQ(overview[4].vAlign(), PdfItem::AlignBottom);

    const auto& sketch = dynamic_cast<const PdfSketch&>(t.pages()[1].items()[0]);
    EXPECT_EQ(sketch.lineWidth(), 12);
    EXPECT_EQ(sketch.legendaAlign(), 4);
    // Frames are inherited from the outside in: a page without a Border passes on that of the root
    // element.
    EXPECT_EQ(sketch.border(), 3) << "root Border reaches a page without its own";
    EXPECT_EQ(t.pages()[1].items()[1].typeId(), PdfItem::TypeTitle);
    const auto& door = dynamic_cast<const PdfDoor&>(t.pages()[2].items()[0]);
    EXPECT_EQ(door.lineWidth(), 4);
    EXPECT_EQ(door.unitDisplay(), 6);
    EXPECT_EQ(t.pages()[3].items()[0].typeId(), PdfItem::TypeQuoteTable);
    const auto& exploded = dynamic_cast<const PdfExplodedView&>(t.pages()[3].items()[1]);
    EXPECT_EQ(exploded.legendaAlign(), 1);
    // The default line width, as opposed to the 12 of the sketch and the 8 of the overview above.
    EXPECT_EQ(exploded.lineWidth(), 10);
    EXPECT_EQ(dynamic_cast<const PdfTable&>(t.pages()[4].items()[0]).maxLinesPerPage(), 25);
    EXPECT_EQ(t.pages()[5].items()[0].border(), 2);
    EXPECT_EQ(t.pages()[6].items()[0].typeId(), PdfItem::TypeReportPicture);

    // Then stored as a template file and loaded again.
    QByteArray bytes;
    ASSERT_TRUE(t.toBytes(bytes));
    std::unique_ptr<PdfTemplate> loaded(PdfTemplate::fromBytes(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->compare(t), 0);
    // The template comparison leaves out texts and mask, so the info item is compared once more
    // through its own overload.
    const auto& info2 = dynamic_cast<const PdfInfo&>(loaded->pages()[0].items()[3]);
    EXPECT_EQ(info2.compare(info), 0);
}

// In version 1.1 the HTML element holds Header and Row elements instead of plain content. They go
// into two separate texts, and the plain HTML text stays null.
TEST(PdfTemplateXmlImport, Version11HeaderAndRow)
{
    PdfTemplateXml importer;
    PdfTemplate t;
    ASSERT_TRUE(importer.importFile(dataFile("InfoRows.xml"), t)) << importer.errorText().toStdString();
    const auto& info = dynamic_cast<const PdfInfo&>(t.pages()[0].items()[0]);
    EXPECT_EQ(text(info.infoHtmlHeader()), u"<tr><th>Name</th><th>Value</th></tr>");
    EXPECT_EQ(text(info.infoHtmlRow()), u" <tr><td>%Name%</td></tr> ") << "whitespace kept, comment passed over";
    EXPECT_EQ(info.infoHtml(), nullptr);
    EXPECT_EQ(text(info.infoCss()), u"td { padding: 2px; }");
    EXPECT_EQ(info.fieldType(), 7);
    // Type 7 with mask 0 marks an item that is tied to no field group.
    EXPECT_EQ(info.fieldMask(), 0);
}

// Has xmllint parse the fixtures, so that a mistake in a file is not mistaken for one in the
// importer. The --noout option suppresses the copy of the document, which leaves only complaints
// in the output.
TEST(PdfTemplateXmlImport, FixturesAreWellFormedForAnIndependentParser)
{
    const auto result = TqnTest::runChecker(
        { "xmllint", "--noout", dataFile("AllItems.xml").toStdString(), dataFile("InfoRows.xml").toStdString() });
    EXPECT_EQ(result.exitCode, 0) << result.output;
}

// ---- one item of each kind, with defaults

struct KindRow {
    // The value of the Type attribute, and also the gtest case name.
    const char* type;
    // Given as a plain number, so that renumbering the constants is caught; these ids order the
    // items in a comparison.
    int32_t typeId;
};

class ItemKind : public ::testing::TestWithParam<KindRow> { };

// Imports an item that has nothing but its type, on a page with Border 5, and checks the defaults,
// the inherited frame and a round trip through the stored form.
TEST_P(ItemKind, DefaultsAndPageBorder)
{
    const KindRow& row = GetParam();
    const Imported r
        = importText(doc(QByteArray("<Page Type=\"Overview\" Border=\"5\"><Item Type=\"") + row.type + "\"/></Page>"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const PdfItem& item = r.target->pages()[0].items()[0];
    EXPECT_EQ(item.typeId(), row.typeId);
    EXPECT_EQ(item.posX(), 0.0);
    EXPECT_EQ(item.posY(), 0.0);
    EXPECT_EQ(item.width(), 100.0);
    EXPECT_EQ(item.height(), 100.0);
    EXPECT_EQ(item.title(), nullptr);
    // A logo is the one kind that does not take over the page's frame.
    EXPECT_EQ(item.border(), row.typeId == PdfItem::TypeLogo ? 0 : 5);
    QByteArray bytes;
    ASSERT_TRUE(r.target->toBytes(bytes));
    std::unique_ptr<PdfTemplate> loaded(PdfTemplate::fromBytes(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->compare(*r.target), 0);
}

// Runs through the ids 0 to 12, one row for each kind of item, so a new kind needs a row here.
INSTANTIATE_TEST_SUITE_P(Rows, ItemKind,
    ::testing::Values(KindRow { "Border", 0 }, KindRow { "Logo", 1 }, KindRow { "Overview", 2 },
        KindRow { "Sketch", 3 }, KindRow { "ExplodedView", 4 }, KindRow { "Info", 5 }, KindRow { "Door", 6 },
        KindRow { "Signature", 7 }, KindRow { "QuoteTable", 8 }, KindRow { "Title", 9 }, KindRow { "Table", 10 },
        KindRow { "ReportText", 11 }, KindRow { "ReportPicture", 12 }),
    [](const auto& row) { return std::string(row.param.type); });

// Without a Border on root, page or item the frame is 0, for a kind that inherits frames and for
// the logo alike.
TEST(PdfTemplateXmlImport, NoBorderAnywhereGivesNoFrame)
{
    const Imported r = importText(onePage("<Item Type=\"Sketch\"/><Item Type=\"Logo\"/>"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.target->pages()[0].items()[0].border(), 0);
    EXPECT_EQ(r.target->pages()[0].items()[1].border(), 0);
}

TEST(PdfTemplateXmlImport, PercentBoundsAndEmptyAttributes)
{
    // 0% and 100% are both allowed, so the range includes its ends. The empty attributes test
    // another rule: an empty LineWidth gives the default 10 instead of a complaint about a missing
    // number.
    const Imported r = importText(onePage("<Item Type=\"Sketch\" PosX=\"0%\" PosY=\"100%\" Width=\"\" Title=\"\" "
                                          "LineWidth=\"\" LegendaAlign=\"\"/>"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto& s = dynamic_cast<const PdfSketch&>(r.target->pages()[0].items()[0]);
    EXPECT_EQ(s.posX(), 0.0);
    EXPECT_EQ(s.posY(), 100.0);
    EXPECT_EQ(s.width(), 100.0) << "an empty attribute counts as absent";
    EXPECT_EQ(s.title(), nullptr);
    EXPECT_EQ(s.lineWidth(), 10);
}

// In German the comma is the decimal sign. The file format always uses the dot, so "12.5%" has to
// work and "12,5%" has to fail under such a locale, both in Qt and in the C library.
TEST(PdfTemplateXmlImport, NumbersIgnoreTheUserLocale)
{
    // A default-constructed QLocale takes the current default, which is what has to be put back
    // later.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // setlocale() returns a pointer to storage that a later call may overwrite, so the name is
    // copied before the locale is changed.
    const std::string keep = previous != nullptr ? previous : "C";
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // stays "C" where the locale is not installed
    const Imported dot = importText(onePage("<Item Type=\"Logo\" PosX=\"12.5%\"/>"));
    const Imported comma = importText(onePage("<Item Type=\"Logo\" PosX=\"12,5%\"/>"));
    // Both locales are restored before the first ASSERT, since a failed ASSERT leaves the test at
    // once and would hand the German settings to the tests after it.
    std::setlocale(LC_ALL, keep.c_str());
    QLocale::setDefault(saved);
    ASSERT_TRUE(dot.ok) << dot.error.toStdString();
    EXPECT_DOUBLE_EQ(dot.target->pages()[0].items()[0].posX(), 12.5);
    EXPECT_FALSE(comma.ok);
}

// Fields has an effect only together with Data. By itself it leaves type 7 and mask 0, the same as
// an item with neither attribute, though its value is still checked, as the "Fields" row of the
// error table shows.
TEST(PdfTemplateXmlImport, FieldsWithoutDataIsAnHtmlBlock)
{
    const Imported r = importText(onePage("<Item Type=\"Info\" Fields=\"PrjAll\"/>"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const auto& info = dynamic_cast<const PdfInfo&>(r.target->pages()[0].items()[0]);
    EXPECT_EQ(info.fieldType(), 7);
    EXPECT_EQ(info.fieldMask(), 0);
}

// The limit of one CSS element counts only elements with content. An empty one leaves the text
// unset, so the next may fill it; the "SecondCss" row shows the refusal when the first had
// content.
TEST(PdfTemplateXmlImport, EmptyFirstCssLetsASecondThrough)
{
    const Imported r = importText(onePage("<Item Type=\"Info\"><CSS></CSS><CSS>p{}</CSS></Item>"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(text(dynamic_cast<const PdfInfo&>(r.target->pages()[0].items()[0]).infoCss()), u"p{}");
}

// Repeating a Header is no error, in contrast to a repeated CSS or plain HTML: the last one is
// kept. Version 1.1 is needed for Header to be accepted at all.
TEST(PdfTemplateXmlImport, LaterHeaderReplacesEarlier)
{
    const Imported r
        = importText(onePage("<Item Type=\"Info\"><HTML><Header>a</Header><Header>b</Header></HTML></Item>", "1.1"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(text(dynamic_cast<const PdfInfo&>(r.target->pages()[0].items()[0]).infoHtmlHeader()), u"b");
}

// ---- every message of the grammar

struct ErrorRow {
    // Case name for gtest, limited to letters and digits in these rows.
    const char* name;
    // The whole document, since some rows break the declaration or the root element itself.
    QByteArray xml;
    QString message; // the first line of the error text
};

class ImportError : public ::testing::TestWithParam<ErrorRow> { };

// Checks the shape shared by all parse errors: one line with the message and a second with the
// position, ending in a full stop. The exact position is left to a test of its own.
TEST_P(ImportError, GivesItsMessageAndPosition)
{
    const ErrorRow& row = GetParam();
    const Imported r = importText(row.xml);
    ASSERT_FALSE(r.ok);
    const QStringList lines = r.error.split(QLatin1Char('\n'));
    // Protects the access to the second line below.
    ASSERT_EQ(lines.size(), 2) << r.error.toStdString();
    // Compared as std::string so that gtest prints readable text when they differ.
    EXPECT_EQ(lines[0].toStdString(), row.message.toStdString());
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Line: "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QLatin1Char('.')));
}

// Short form that keeps the table below legible.
QString q(const char* s)
{
    return QString::fromUtf8(s);
}

// Rows run from the outside in: declaration, root, page, item, attributes, child elements, then
// stray text and broken XML. A percentage is checked in two steps, which shows in the messages.
// "50" lacks the sign and is quoted as written, while "150%" loses its sign first and is quoted as
// "150" because it is above 100. The same Header that is accepted in version 1.1 is an unexpected
// element in 1.0. Input that simply stops, even an empty one, counts as a premature end and not as
// a format error.
INSTANTIATE_TEST_SUITE_P(Rows, ImportError,
    ::testing::Values(
        // The stream reader refuses an XML 1.1 declaration before the grammar sees it.
        ErrorRow {
            "DeclaredVersion11", "<?xml version=\"1.1\"?><TracelonPDF Version=\"1.0\"/>", q("Xml format error.") },
        ErrorRow { "NoDeclaration", "<TracelonPDF Version=\"1.0\"/>", q("XML version must be \"1.0\"") },
        // The stream reader itself refuses content after the root element.
        ErrorRow { "SecondRoot", doc("") + "<TracelonPDF Version=\"1.0\"/>", q("Xml format error.") },
        ErrorRow { "OtherRoot", "<?xml version=\"1.0\"?><Report/>", q("This is not a TracelonPDF XML file.") },
        ErrorRow { "NewerVersion", doc("", "2.0"), q("TracelonPDF XML file is not compatible with this software.") },
        ErrorRow { "NoVersion", "<?xml version=\"1.0\"?><TracelonPDF/>",
            q("Element \"TracelonPDF\" must have \"Version\" attribute.") },
        ErrorRow { "RootAttribute", "<?xml version=\"1.0\"?><TracelonPDF Version=\"1.0\" Colour=\"red\"/>",
            q("\"TracelonPDF\" does not require attribute \"Colour\".") },
        ErrorRow { "Orientation", "<?xml version=\"1.0\"?><TracelonPDF Version=\"1.0\" Orientation=\"portrait\"/>",
            q("\"portrait\" is not a valid Orientation.") },
        ErrorRow { "PaperSize", "<?xml version=\"1.0\"?><TracelonPDF Version=\"1.0\" PaperSize=\"A5\"/>",
            q("\"A5\" is not a valid \"PaperSize\".") },
        ErrorRow { "EuFormat", "<?xml version=\"1.0\"?><TracelonPDF Version=\"1.0\" EuFormat=\"yes\"/>",
            q("\"yes\" is not a valid \"EuFormat\".") },
        ErrorRow { "RootBorderNegative", "<?xml version=\"1.0\"?><TracelonPDF Version=\"1.0\" Border=\"-2\"/>",
            q("\"Border\" requires a Number but has \"-2\".") },
        ErrorRow { "BorderOverflow", doc("<Page Type=\"Door\" Border=\"99999999999\"/>"),
            q("\"Border\" requires a Number but has \"99999999999\".") },
        ErrorRow { "NotAPage", doc("<Item Type=\"Logo\"/>"), q("Found \"Item\" instead of \"Page\".") },
        ErrorRow { "PageAttribute", doc("<Page Type=\"Door\" Size=\"2\"/>"),
            q("\"Page\" does not require attribute \"Size\".") },
        ErrorRow { "PageTypeEmpty", doc("<Page Type=\"\"/>"), q("Element \"Page\" must have \"Type\" attribute.") },
        ErrorRow { "PageTypeBad", doc("<Page Type=\"Cover\"/>"), q("\"Cover\" is not a valid \"Page\".") },
        ErrorRow { "PageTwice", doc("<Page Type=\"Sketch\"/><Page Type=\"Sketch\"/>"),
            q("Each \"Page Type\" can only occur once.") },
        ErrorRow { "NotAnItem", onePage("<Picture/>"), q("Found \"Picture\" instead of \"Item\".") },
        ErrorRow {
            "ItemWithoutType", onePage("<Item PosX=\"1%\"/>"), q("Element \"Item\" must have \"Type\" attribute.") },
        ErrorRow { "UnknownItem", onePage("<Item Type=\"Chart\"/>"), q("\"Chart\" is not a valid \"Type\".") },
        ErrorRow { "LegendaOnOverview", onePage("<Item Type=\"Overview\" LegendaAlign=\"TopLeft\"/>"),
            q("\"Overview\" does not require attribute \"LegendaAlign\".") },
        ErrorRow { "LegendaOnTable", onePage("<Item Type=\"Table\" LegendaAlign=\"TopLeft\"/>"),
            q("\"Table\" does not require attribute \"LegendaAlign\".") },
        ErrorRow { "PercentMissing", onePage("<Item Type=\"Logo\" PosX=\"50\"/>"),
            q("\"PosX\" requires a Percentage but has \"50\".") },
        ErrorRow { "PercentAbove", onePage("<Item Type=\"Logo\" Width=\"150%\"/>"),
            q("\"Width\" requires a Percentage but has \"150\".") },
        ErrorRow { "PercentNegative", onePage("<Item Type=\"Logo\" Height=\"-1%\"/>"),
            q("\"Height\" requires a Percentage but has \"-1\".") },
        ErrorRow { "PercentNaN", onePage("<Item Type=\"Logo\" PosY=\"nan%\"/>"),
            q("\"PosY\" requires a Percentage but has \"nan\".") },
        ErrorRow { "PercentHuge", onePage("<Item Type=\"Logo\" PosY=\"1e999%\"/>"),
            q("\"PosY\" requires a Percentage but has \"1e999\".") },
        ErrorRow { "LineWidthNegative", onePage("<Item Type=\"Sketch\" LineWidth=\"-1\"/>"),
            q("\"LineWidth\" requires a Number but has \"-1\".") },
        ErrorRow { "LineWidthText", onePage("<Item Type=\"Door\" LineWidth=\"thin\"/>"),
            q("\"LineWidth\" requires a Number but has \"thin\".") },
        ErrorRow { "MaxLines", onePage("<Item Type=\"Table\" MaxLinesPerPage=\"1.5\"/>"),
            q("\"MaxLinesPerPage\" requires a Number but has \"1.5\".") },
        ErrorRow {
            "Align", onePage("<Item Type=\"Logo\" Align=\"Center\"/>"), q("\"Center\" is not a valid \"Align\".") },
        ErrorRow {
            "VAlign", onePage("<Item Type=\"Logo\" VAlign=\"Middle\"/>"), q("\"Middle\" is not a valid \"VAlign\".") },
        ErrorRow { "LegendaAlign", onePage("<Item Type=\"Sketch\" LegendaAlign=\"Left\"/>"),
            q("\"Left\" is not a valid \"LegendaAlign\".") },
        ErrorRow { "Fields", onePage("<Item Type=\"Info\" Fields=\"All\"/>"), q("\"All\" is not a valid \"Fields\".") },
        ErrorRow { "DataEmptyPart", onePage("<Item Type=\"Info\" Data=\"Project||CompanyInfo\"/>"),
            q("\"Project||CompanyInfo\" is not a valid \"Data\".") },
        ErrorRow { "DataUnknown", onePage("<Item Type=\"Info\" Data=\"Project|Weather\"/>"),
            q("\"Project|Weather\" is not a valid \"Data\".") },
        ErrorRow { "Units", onePage("<Item Type=\"Door\" Units=\"Cm\"/>"), q("\"Cm\" is not a valid \"Units\".") },
        ErrorRow {
            "ChildOfTitle", onePage("<Item Type=\"Title\"><B/></Item>"), q("No elements allowed in \"Title\".") },
        ErrorRow { "InfoChild", onePage("<Item Type=\"Info\"><JS/></Item>"),
            q("Found \"JS\" instead of \"HTML\" or \"CSS\".") },
        ErrorRow { "HtmlAttribute", onePage("<Item Type=\"Info\"><HTML lang=\"en\"/></Item>"),
            q("No attributes allowed in \"HTML\".") },
        ErrorRow { "CssAttribute", onePage("<Item Type=\"Info\"><CSS media=\"print\"/></Item>"),
            q("No attributes allowed in \"CSS\".") },
        ErrorRow { "SecondCss", onePage("<Item Type=\"Info\"><CSS>a{}</CSS><CSS>b{}</CSS></Item>"),
            q("Can only have one \"CSS\".") },
        ErrorRow { "SecondHtml10", onePage("<Item Type=\"Info\"><HTML>a</HTML><HTML>b</HTML></Item>"),
            q("Can only have one \"HTML\".") },
        ErrorRow { "RowsIn10", onePage("<Item Type=\"Info\"><HTML><Header>h</Header></HTML></Item>"),
            q("Unexpected element in Xml file.") },
        ErrorRow { "UnknownIn11", onePage("<Item Type=\"Info\"><HTML><Footer/></HTML></Item>", "1.1"),
            q("Encountered unknown element: \"Footer\".") },
        ErrorRow { "ElementInRow", onePage("<Item Type=\"Info\"><HTML><Row><td/></Row></HTML></Item>", "1.1"),
            q("A \"Row\" cannot have sub-elements.") },
        ErrorRow { "TextInHtml11", onePage("<Item Type=\"Info\"><HTML>loose<Row/></HTML></Item>", "1.1"),
            q("Unexpected XML text.") },
        ErrorRow { "TextBetweenPages", doc("text"), q("Unexpected XML text.") },
        ErrorRow { "ProcessingInstruction", "<?xml version=\"1.0\"?><?php echo 1; ?><TracelonPDF Version=\"1.0\"/>",
            q("Unexpected XML text.") },
        ErrorRow { "Doctype",
            "<?xml version=\"1.0\"?><!DOCTYPE TracelonPDF [<!ENTITY a \"aaaa\">]><TracelonPDF Version=\"1.0\"/>",
            q("Unexpected XML text.") },
        ErrorRow { "NotWellFormed", doc("<Page Type=\"Sketch\"></Item>"), q("Xml format error.") },
        ErrorRow { "EndsInsideElement", "<?xml version=\"1.0\"?><TracelonPDF Version=\"1.0\"><Page Type=\"Sketch\">",
            q("Premature end of Xml file.") },
        ErrorRow { "Empty", "", q("Premature end of Xml file.") }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PdfTemplateXmlImport, PositionIsTheFaultsLineAndColumn)
{
    const Imported r = importText("<?xml version=\"1.0\"?>\n<TracelonPDF Version=\"1.0\">\n"
                                  "  <Page Type=\"Sketch\">\n    <Item Type=\"Chart\"/>\n");
    ASSERT_FALSE(r.ok);
    // The column is the position after the tag: 4 spaces of indentation plus the 20 characters of
    // the Item element make 24.
    EXPECT_EQ(r.error.toStdString(), "\"Chart\" is not a valid \"Type\".\nLine: 4, Column: 24.");
}

// An absent file, an empty path and a folder get the same message. One importer serves all three
// calls, so the error text must be replaced on each failure, not appended to.
TEST(PdfTemplateXmlImport, MissingAndUnreadableFiles)
{
    PdfTemplateXml importer;
    PdfTemplate t;
    EXPECT_FALSE(importer.importFile(QStringLiteral("/nonexistent/folder/My.Quote.xml"), t));
    // Folders and the last suffix are dropped, so "My.Quote.xml" is reported as "My.Quote" with
    // its inner dot intact.
    EXPECT_EQ(importer.errorText(), QStringLiteral("File \"My.Quote\" could not be found."));
    EXPECT_FALSE(importer.importFile(QString(), t));
    EXPECT_EQ(importer.errorText(), QStringLiteral("File \"\" could not be found."));
    TqnTest::TempDir dir;
    EXPECT_FALSE(importer.importFile(QString::fromStdString(dir.path().string()), t)) << "a folder is no file";
    EXPECT_EQ(importer.errorText(),
        QStringLiteral("File \"%1\" could not be found.").arg(QString::fromStdString(dir.path().filename().string())));
}

// A file that exists but cannot be opened gets a message different from that of an absent file.
TEST(PdfTemplateXmlImport, UnreadableFile)
{
    PdfTemplateXml importer;
    PdfTemplate t;
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("Locked.xml").string());
    {
        // The inner block closes the file, so its content is written before the rights are taken
        // away.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(doc(""));
    }
    // An empty set of flags removes all rights, including those of the owner.
    QFile::setPermissions(path, QFileDevice::Permissions());
    QFile probe(path);
    // Some accounts, such as root, can read the file even so. The probe finds that out, and the
    // test is skipped because the failure cannot be produced there.
    if (probe.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    EXPECT_FALSE(importer.importFile(path, t));
    EXPECT_EQ(importer.errorText(), QStringLiteral("File \"Locked\" is not accessible."));
}

// The size has to be checked before the content is parsed. The file holds no XML at all, so an
// importer that began to read it would give a parse error with a position instead of this message.
TEST(PdfTemplateXmlImport, TooLargeFileIsRefusedUnread)
{
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString(dir.file("Huge.xml").string());
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Extends the file without writing any content, to one byte above the limit, the smallest
        // size that must be refused.
        ASSERT_TRUE(f.resize(PdfTemplateXml::kMaxFileBytes + 1));
    }
    PdfTemplateXml importer;
    PdfTemplate t;
    EXPECT_FALSE(importer.importFile(path, t));
    EXPECT_EQ(importer.errorText(), QStringLiteral("File \"Huge\" is too large."));
}

} // namespace

} // namespace pdf_template_xml_test
} // namespace
