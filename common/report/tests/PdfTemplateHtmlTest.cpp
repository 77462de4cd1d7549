/*
 * Checks how an HTML page is turned into a PDF template page. importHtml reads the text through
 * readHtml's rules, extractItems takes the item tags out of it, createTqnItem turns one tag into a
 * placed item, and the HTML that remains becomes an information item behind them. Ordinary
 * failures come back as false, null or an empty string, with the reason held in the importer's
 * message. That message is state shared by successive calls on one importer, so each check of it
 * belongs to the call just before. Tables of rows cover tags, refusals and encodings.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QtCore/QFile>

#include "base/Exceptions.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateHtml.h"
#include "testsupport/TestSupport.h"

namespace {
namespace pdf_template_html_test {

using namespace Tqn;

QString html(const std::string& name)
{
    return QString::fromStdString((TqnTest::testData() / "html" / name).string());
}

// Maps a null pointer to an empty string, so the isEmpty checks on the CSS and row texts accept
// either an unset or an empty field. The text must end in a zero, since no length is passed on.
QString text16(const char16_t* text)
{
    return text ? QString::fromUtf16(text) : QString();
}

// Expected item type and its place, with position and size in whole percent of the page even
// though the fields are doubles.
struct Box {
    int32_t type;
    double x, y, w, h;
};

// Besides the box, this demands that title, alignments and border are still at their defaults, so
// it only suits items whose tag cannot set them. The checks are non-fatal: all differences of one
// item show up in a single run.
void expectBox(const PdfItem& item, const Box& box)
{
    EXPECT_EQ(item.typeId(), box.type);
    EXPECT_DOUBLE_EQ(item.posX(), box.x);
    EXPECT_DOUBLE_EQ(item.posY(), box.y);
    EXPECT_DOUBLE_EQ(item.width(), box.w);
    EXPECT_DOUBLE_EQ(item.height(), box.h);
    EXPECT_EQ(item.title(), nullptr);
    EXPECT_EQ(item.align(), 0);
    EXPECT_EQ(item.vAlign(), 0);
    EXPECT_EQ(item.border(), 0);
}

// An empty path selects the built-in page. The template starts as A3 landscape so that the zeros
// expected afterwards prove the import resets both settings, rather than finding them at zero
// already.
TEST(PdfTemplateHtml, DefaultPageGivesSketchThenInformation)
{
    PdfTemplate t;
    t.setPaperSize(PdfTemplate::A3);
    t.setPaperOrientation(PdfTemplate::Landscape);
    PdfTemplateHtml importer;
    ASSERT_TRUE(importer.importHtml(QString(), t));
    EXPECT_FALSE(importer.message());
    EXPECT_EQ(t.paperSize(), 0);
    EXPECT_EQ(t.paperOrientation(), 0);
    ASSERT_EQ(t.pageCount(), 1);
    const PdfPage& page = t.pages()[0];
    EXPECT_EQ(page.pageType(), PdfPage::Overview);
    ASSERT_EQ(page.items().count(), 2);
    expectBox(page.items()[0], { PdfItem::TypeSketch, 0, 11, 100, 49 });
    const auto& sketch = static_cast<const PdfSketch&>(page.items()[0]);
    EXPECT_EQ(sketch.lineWidth(), 10);
    EXPECT_EQ(sketch.legendaAlign(), 0);
    // The information item comes after the tagged items, spans the full page and holds the HTML
    // left over once the sketch tag has been cut out. Placeholders between percent signs are still
    // unfilled at this stage.
    expectBox(page.items()[1], { PdfItem::TypeInfo, 0, 0, 100, 100 });
    const auto& info = static_cast<const PdfInfo&>(page.items()[1]);
    EXPECT_EQ(info.fieldType(), 7);
    EXPECT_EQ(info.fieldMask(), 0);
    const QString rest = text16(info.infoHtml());
    EXPECT_TRUE(rest.startsWith(QStringLiteral("<H1>Project: %TqnProject%</H1>"))) << rest.toStdString();
    EXPECT_TRUE(rest.endsWith(QStringLiteral("<H2 ALIGN=\"CENTER\">Sketch</H2><P>"))) << rest.toStdString();
    EXPECT_TRUE(rest.contains(QStringLiteral("<TD>Remarks:</TD><TD>%MsrRemarks%</TD>")));
    EXPECT_FALSE(rest.contains(QStringLiteral("<Tracelon")));
    EXPECT_TRUE(text16(info.infoCss()).isEmpty());
    EXPECT_TRUE(text16(info.infoHtmlRow()).isEmpty());
}

struct TagRow {
    const char* name;
    const char* tag;
    Box box;
};

class TagItems : public testing::TestWithParam<TagRow> { };

// The message is dereferenced only when the assertion fails, because the streamed part is not
// evaluated otherwise; on success there may be no message at all.
TEST_P(TagItems, PlacedInPercentOfThePage)
{
    PdfTemplateHtml importer;
    std::unique_ptr<PdfItem> item = importer.createTqnItem(QString::fromUtf8(GetParam().tag));
    ASSERT_TRUE(item) << importer.message()->text.toStdString();
    expectBox(*item, GetParam().box);
    // The line width and unit checks exist only for doors, and the type must be known before the
    // downcast.
    if (item->typeId() == PdfItem::TypeDoor) {
        EXPECT_EQ(static_cast<const PdfDoor&>(*item).lineWidth(), 10);
        EXPECT_EQ(static_cast<const PdfDoor&>(*item).unitDisplay(), 0);
    }
}

// Numbers up to 100 are percent already; larger ones are device units, scaled to the page and cut.
// If 9917 is the full width, PosX=101 is 1.02 percent and gives 1, while PosX=100 stays 100.
// Absent keys give position 0 and size 100, yet a written Width=0 stays 0. Of a repeated key the
// last one counts: PosX=5 and then PosX=7 gives 7.
INSTANTIATE_TEST_SUITE_P(Rows, TagItems,
    testing::Values(
        TagRow { "OpeningAloneFillsThePage", "<Tracelon Name=Opening>", { PdfItem::TypeDoor, 0, 0, 100, 100 } },
        TagRow { "HundredStaysHundred", "<Tracelon Name=Sketch PosX=100 Width=100 PosY=100 Height=100>",
            { PdfItem::TypeSketch, 100, 100, 100, 100 } },
        TagRow {
            "HundredAndOneIsOnePercent", "<Tracelon Name=Sketch PosX=101>", { PdfItem::TypeSketch, 1, 0, 100, 100 } },
        TagRow { "DeviceUnitsCutToWholePercent", "<Tracelon Name=Sketch PosY=1600 Height=7000 Width=9917>",
            { PdfItem::TypeSketch, 0, 11, 100, 49 } },
        TagRow { "TrailingBlanksAndRepeatedKeys", "<Tracelon PosX=5 Name=Opening PosX=7   >",
            { PdfItem::TypeDoor, 7, 0, 100, 100 } },
        TagRow { "Zero", "<Tracelon Name=Sketch Width=0>", { PdfItem::TypeSketch, 0, 0, 0, 100 } }),
    [](const auto& row) { return std::string(row.param.name); });

struct RefusalRow {
    const char* name;
    const char* tag;
    const char* message;
};

class TagRefusals : public testing::TestWithParam<RefusalRow> { };

// Compares the whole message text, so wording, quotes and the line break are part of what is
// pinned. The tag is also kept by itself, exactly as passed in.
TEST_P(TagRefusals, MessageNamesWhatAndWhere)
{
    PdfTemplateHtml importer;
    const QString tag = QString::fromUtf8(GetParam().tag);
    EXPECT_EQ(importer.createTqnItem(tag), nullptr);
    ASSERT_TRUE(importer.message());
    EXPECT_EQ(importer.message()->title, QStringLiteral("Invalid Html Template"));
    EXPECT_EQ(importer.message()->text.toStdString(), GetParam().message);
    EXPECT_EQ(importer.message()->tag, tag);
}

// The quoted part is the piece that failed: the value for a bad number, the whole pair for a bad
// format, the key for an unknown type. Two blanks in a row leave an empty pair, hence the empty
// quotes, although blanks before the closing bracket are accepted. Without a Name the kind is
// empty and is refused like an unknown one.
INSTANTIATE_TEST_SUITE_P(Rows, TagRefusals,
    testing::Values(RefusalRow { "NegativeNumber", "<Tracelon Name=Sketch PosX=-5>",
                        "Invalid number: \"-5\".\nLine: \"<Tracelon Name=Sketch PosX=-5>\"." },
        RefusalRow { "NotANumberShownAsWritten", "<Tracelon Name=Sketch Width=12px>",
            "Invalid number: \"12px\".\nLine: \"<Tracelon Name=Sketch Width=12px>\"." },
        RefusalRow { "TooLargeForANumber", "<Tracelon Name=Sketch Height=99999999999>",
            "Invalid number: \"99999999999\".\nLine: \"<Tracelon Name=Sketch Height=99999999999>\"." },
        RefusalRow { "TwoBlanks", "<Tracelon Name=Sketch  PosX=5>",
            "Invalid Format: \"\".\nLine: \"<Tracelon Name=Sketch  PosX=5>\"." },
        RefusalRow { "PairWithoutEquals", "<Tracelon Name=Sketch PosX>",
            "Invalid Format: \"PosX\".\nLine: \"<Tracelon Name=Sketch PosX>\"." },
        RefusalRow { "TwoEquals", "<Tracelon Name=Sketch=Opening>",
            "Invalid Format: \"Name=Sketch=Opening\".\nLine: \"<Tracelon Name=Sketch=Opening>\"." },
        RefusalRow { "UnknownKey", "<Tracelon Name=Sketch Colour=3>",
            "Unknown type: \"Colour\".\nLine: \"<Tracelon Name=Sketch Colour=3>\"." },
        RefusalRow { "KeysAreCaseSensitive", "<Tracelon name=Sketch>",
            "Unknown type: \"name\".\nLine: \"<Tracelon name=Sketch>\"." },
        RefusalRow {
            "UnknownKind", "<Tracelon Name=Door>", "Invalid data: \"Door\".\nLine: \"<Tracelon Name=Door>\"." },
        RefusalRow { "NoName", "<Tracelon PosX=3>", "Invalid data: \"\".\nLine: \"<Tracelon PosX=3>\"." }),
    [](const auto& row) { return std::string(row.param.name); });

// A string without the exact, case-sensitive opening or without the closing bracket throws instead
// of setting a message. Code that passes tags on must therefore cut them out whole first.
TEST(PdfTemplateHtml, MisshapenTagIsTheCallersFault)
{
    PdfTemplateHtml importer;
    EXPECT_THROW(importer.createTqnItem(QStringLiteral("<Tracelon Name=Sketch")), Ulv::IllegalArgumentException);
    EXPECT_THROW(importer.createTqnItem(QStringLiteral("<tracelon Name=Sketch>")), Ulv::IllegalArgumentException);
}

// The text is edited in place: the tags vanish and the pieces around them join up, "b" and "c"
// becoming "bc". Every tag starts from the defaults, so the second Opening is back at position 0
// and does not inherit the 10 of the first.
TEST(PdfTemplateHtml, TagsBecomeItemsInTheirOrder)
{
    QString text = QStringLiteral("<p>a</p><Tracelon Name=Opening PosX=10>b<Tracelon Name=Sketch>"
                                  "<Tracelon Name=Opening Width=20>c");
    PdfTemplateHtml importer;
    PdfPage page(PdfPage::Overview);
    ASSERT_TRUE(importer.extractItems(text, page));
    EXPECT_EQ(text, QStringLiteral("<p>a</p>bc"));
    ASSERT_EQ(page.items().count(), 3);
    expectBox(page.items()[0], { PdfItem::TypeDoor, 10, 0, 100, 100 });
    expectBox(page.items()[1], { PdfItem::TypeSketch, 0, 0, 100, 100 });
    expectBox(page.items()[2], { PdfItem::TypeDoor, 0, 0, 20, 100 });
}

// The first tag is valid and the second is not, which shows that a page is added only when all its
// tags are accepted; no half-filled page stays in the template.
TEST(PdfTemplateHtml, RefusedTagAddsNoPage)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("bad.html");
    const std::string page = "<p>x</p><Tracelon Name=Sketch><Tracelon Name=Table>";
    TqnTest::writeFileBytes(path, page.data(), page.size());
    PdfTemplate t;
    PdfTemplateHtml importer;
    EXPECT_FALSE(importer.importHtml(QString::fromStdString(path.string()), t));
    EXPECT_EQ(t.pageCount(), 0);
    ASSERT_TRUE(importer.message());
    EXPECT_EQ(importer.message()->text, QStringLiteral("Invalid data: \"Table\".\nLine: \"<Tracelon Name=Table>\"."));
}

// The message quotes everything from the start of the open tag to the end of the text, and the
// page receives no item.
TEST(PdfTemplateHtml, UnterminatedTagIsRefusedNotRunToTheEnd)
{
    QString text = QStringLiteral("<p>x</p><Tracelon Name=Sketch PosX=5 and no end");
    PdfTemplateHtml importer;
    PdfPage page(PdfPage::Overview);
    EXPECT_FALSE(importer.extractItems(text, page));
    ASSERT_TRUE(importer.message());
    EXPECT_EQ(importer.message()->title, QStringLiteral("Invalid Html Template"));
    EXPECT_EQ(
        importer.message()->text, QStringLiteral("Unterminated tag: \"<Tracelon Name=Sketch PosX=5 and no end\"."));
    EXPECT_EQ(page.items().count(), 0);
}

// Only the last suffix is dropped from the name shown, so "My.Page.html" reads "My.Page". The
// paper size stays A3 in both cases, as the reset happens only once there is content.
TEST(PdfTemplateHtml, MissingAndEmptyFiles)
{
    TqnTest::TempDir dir;
    PdfTemplate t;
    t.setPaperSize(PdfTemplate::A3);
    PdfTemplateHtml importer;
    EXPECT_FALSE(importer.importHtml(QString::fromStdString(dir.file("My.Page.html").string()), t));
    ASSERT_TRUE(importer.message());
    EXPECT_EQ(importer.message()->title, QStringLiteral("Open File"));
    EXPECT_EQ(importer.message()->text, QStringLiteral("File \"My.Page\" is not accessible."));
    EXPECT_EQ(t.paperSize(), PdfTemplate::A3) << "left untouched";

    const auto empty = dir.file("empty.html");
    TqnTest::writeFileBytes(empty, "", 0);
    // The importer still held the message of the missing file, so this also proves that a new
    // import clears it. Callers must cope with false and no message.
    EXPECT_FALSE(importer.importHtml(QString::fromStdString(empty.string()), t));
    EXPECT_FALSE(importer.message()) << "an empty page is no error worth a message";
    EXPECT_EQ(t.paperSize(), PdfTemplate::A3);
    EXPECT_EQ(t.pageCount(), 0);
}

// The limit is inclusive: one byte more is refused with a message and an empty result, while
// exactly the limit is read in full. Each 'a' is one byte and one character, so the length of the
// string can be compared with the byte limit.
TEST(PdfTemplateHtml, ReadIsBounded)
{
    TqnTest::TempDir dir;
    const auto big = dir.file("big.html");
    const std::string bytes(static_cast<size_t>(PdfTemplateHtml::kMaxFileBytes) + 1, 'a');
    TqnTest::writeFileBytes(big, bytes.data(), bytes.size());
    PdfTemplateHtml importer;
    EXPECT_TRUE(importer.readHtml(QString::fromStdString(big.string())).isEmpty());
    ASSERT_TRUE(importer.message());
    EXPECT_EQ(importer.message()->text, QStringLiteral("File \"big\" is too large for a report page."));

    const auto bound = dir.file("bound.html");
    TqnTest::writeFileBytes(bound, bytes.data(), bytes.size() - 1);
    EXPECT_EQ(importer.readHtml(QString::fromStdString(bound.string())).size(), PdfTemplateHtml::kMaxFileBytes);
}

struct EncodingRow {
    const char* name;
    const char* file;
};

class Encodings : public testing::TestWithParam<EncodingRow> { };

// The euro sign is the telling character: Windows-1252 has it at 0x80, where Latin-1 has a control
// code, so decoding as Latin-1 would keep the accent but lose the euro.
TEST_P(Encodings, AccentsAndEuroSurvive)
{
    PdfTemplateHtml importer;
    const QString text = importer.readHtml(html(GetParam().file));
    EXPECT_TRUE(text.contains(QStringLiteral("<p>Caf\u00e9 \u20ac</p>"))) << text.toStdString();
    EXPECT_FALSE(text.startsWith(QChar(0xFEFF))) << "the byte order mark is no text";
}

INSTANTIATE_TEST_SUITE_P(Rows, Encodings,
    testing::Values(EncodingRow { "Utf8WithMark", "utf8-bom.html" },
        EncodingRow { "Utf16WithMark", "utf16le-bom.html" }, EncodingRow { "DeclaredWindows1252", "meta-1252.html" },
        EncodingRow { "DeclaredUtf8", "meta-utf8.html" }, EncodingRow { "ValidUtf8", "utf8-plain.html" },
        EncodingRow { "Windows1252WhenNotUtf8", "cp1252-plain.html" }),
    [](const auto& row) { return std::string(row.param.name); });

// Importing twice into one template appends, giving the built-in page and then the file's page.
// Both must survive storing, with compare returning 0 for equal templates.
TEST(PdfTemplateHtml, ImportedPageStoresAndLoads)
{
    PdfTemplate t;
    PdfTemplateHtml importer;
    ASSERT_TRUE(importer.importHtml(QString(), t));
    ASSERT_TRUE(importer.importHtml(html("meta-1252.html"), t));
    QByteArray bytes;
    ASSERT_TRUE(t.toBytes(bytes));
    std::unique_ptr<PdfTemplate> loaded(PdfTemplate::fromBytes(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->compare(t), 0);
    EXPECT_EQ(loaded->pageCount(), 2);
}

} // namespace pdf_template_html_test
} // namespace
