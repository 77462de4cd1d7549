/*
 * Exercises a report template from its smallest rules up to its stored form: field types and their
 * bit masks, percentages turned into page units, copying, ordering, and the binary stream. The
 * template built by fullTemplate() feeds the storing tests, and expectSameOwnMembers() adds the
 * checks that comparing two templates leaves out. Reading is also tested with streams put together
 * field by field from bags registered under the real class names, which allows absent,
 * contradictory, shared and wrongly typed data. Damaged input comes from cutting or altering a
 * good stream. The tests share no objects, so their order does not matter.
 */
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportStreams.h"
#include "base/Exceptions.h"
#include "report/PdfTemplate.h"
#include "testsupport/TestSupport.h"

namespace {
namespace pdf_template_test {

using namespace Tqn;

namespace {

// ---- FieldType and FieldMask

struct FieldRow {
    // Doubles as the gtest case name, so it has to be unique within its suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Types 0 to 6 have bits of their own; 7 is the answer for a mask that holds none of those
    // bits.
    int32_t fieldType;
    // Project bits are 0x10 and 0x20, measurement bits 0x100 and 0x200. An "All" row is the union
    // of its two parts, for example 0x10 | 0x20 = 0x30.
    int32_t mask;
};

// Takes the rows where the conversion is exact both ways, so a single row can check both
// functions.
class FieldTypeTable : public ::testing::TestWithParam<FieldRow> { };

TEST_P(FieldTypeTable, MaskOfTypeAndTypeOfMask)
{
    const FieldRow& row = GetParam();
    EXPECT_EQ(PdfInfo::maskOfFieldType(row.fieldType), row.mask);
    // The "None" row closes the circle as well: type 7 gives mask 0, and mask 0 gives type 7
    // again.
    EXPECT_EQ(PdfInfo::fieldTypeOfMask(row.mask), row.fieldType);
}

INSTANTIATE_TEST_SUITE_P(Rows, FieldTypeTable,
    ::testing::Values(FieldRow { "Tracelon", 0, 0x1 }, FieldRow { "PrjAll", 1, 0x30 },
        FieldRow { "PrjFields", 2, 0x10 }, FieldRow { "PrjRemark", 3, 0x20 }, FieldRow { "MsrAll", 4, 0x300 },
        FieldRow { "MsrFields", 5, 0x100 }, FieldRow { "MsrRemark", 6, 0x200 }, FieldRow { "None", 7, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// Takes masks that mix several groups. They are checked from mask to type only, because the way
// back yields just the plain mask of the type: 0x1030 gives type 1, and type 1 gives 0x30.
class FieldTypeOfMask : public ::testing::TestWithParam<FieldRow> { };

TEST_P(FieldTypeOfMask, Rule)
{
    EXPECT_EQ(PdfInfo::fieldTypeOfMask(GetParam().mask), GetParam().fieldType);
}

// The rows pin the precedence. Bit 0x1 decides first, so 0x33311 is type 0 although project and
// measurement bits are set too. Project bits come before measurement bits, so 0x220, a remark bit
// of each, is type 3 and not 6. Higher bits have no say: 0x1030 is type 1 because of its 0x30,
// 0x4300 is type 4 because of its 0x300, and 0x1000 or 0x30000 alone give 7.
INSTANTIATE_TEST_SUITE_P(Rows, FieldTypeOfMask,
    ::testing::Values(FieldRow { "TracelonWinsOverAll", 0, 0x33311 }, FieldRow { "ProjectAndCompany", 1, 0x1030 },
        FieldRow { "RemarksOfBoth", 3, 0x220 }, FieldRow { "MeasurementWithNesting", 4, 0x4300 },
        FieldRow { "CompanyOnlyIsNone", 7, 0x1000 }, FieldRow { "DatesOnlyIsNone", 7, 0x30000 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(FieldType, OutsideRangeStandsForNoBits)
{
    // -1 and 8 lie just outside the table of types, and 7 is inside it but has no bits. The value
    // is streamed so that a failure tells which one it was.
    for (int32_t t : { -1, 7, 8, 1000 })
        EXPECT_EQ(PdfInfo::maskOfFieldType(t), 0) << t;
}

// ---- scaleToPage

struct ScaleRow {
    const char* name;
    // Page size and margin share one unit, and the converted items come out in that unit too.
    double pageW, pageH, margin;
    // Position and size before the conversion, in percent of the area inside the margins.
    double x, y, w, h;
    // Expected values afterwards. Positions count from the page's corner and so include the
    // margin; sizes do not.
    double ex, ey, ew, eh;
};

class ScaleToPage : public ::testing::TestWithParam<ScaleRow> { };

TEST_P(ScaleToPage, ConvertsEveryItem)
{
    const ScaleRow& row = GetParam();
    PdfTemplate t;
    // Two pages are filled so that a conversion that stops after the first page is noticed.
    for (int32_t type : { PdfPage::Overview, PdfPage::Table }) {
        PdfPage page(type);
        PdfSketch item;
        item.setPosX(row.x);
        item.setPosY(row.y);
        item.setWidth(row.w);
        item.setHeight(row.h);
        page.items().add(item);
        // The same sketch goes in twice. Both entries must end at the values of a single
        // conversion, which would fail if they were one shared object scaled two times.
        page.items().add(item);
        t.pages().add(page);
    }
    t.scaleToPage(row.pageW, row.pageH, row.margin);
    for (int32_t p = 0; p < t.pageCount(); ++p) {
        for (int32_t i = 0; i < t.pages()[p].items().count(); ++i) {
            const PdfItem& item = t.pages()[p].items()[i];
            // The results are products of doubles, so they are compared with a small tolerance
            // instead of exactly.
            TQN_EXPECT_NEAR(item.posX(), row.ex, 1e-9);
            TQN_EXPECT_NEAR(item.posY(), row.ey, 1e-9);
            TQN_EXPECT_NEAR(item.width(), row.ew, 1e-9);
            TQN_EXPECT_NEAR(item.height(), row.eh, 1e-9);
        }
    }
}

// In "Example" the margins leave 1000 - 2 * 50 = 900 by 800 - 2 * 50 = 700. PosX 10 % becomes 50 +
// 90 = 140, PosY 20 % becomes 50 + 140 = 190, the width 50 % of 900 = 450 and the height 25 % of
// 700 = 175. "ZeroSizeItem" puts 100 % on the far margin, 50 + 900 = 950, and keeps its size at 0.
INSTANTIATE_TEST_SUITE_P(Rows, ScaleToPage,
    ::testing::Values(ScaleRow { "Example", 1000, 800, 50, 10, 20, 50, 25, 140, 190, 450, 175 },
        ScaleRow { "WholeA4NoMargin", 9917, 14033, 0, 0, 0, 100, 100, 0, 0, 9917, 14033 },
        ScaleRow { "MarginOnAllSides", 200, 200, 10, 50, 50, 50, 50, 100, 100, 90, 90 },
        ScaleRow { "ZeroSizeItem", 1000, 800, 50, 100, 100, 0, 0, 950, 750, 0, 0 }),
    [](const auto& row) { return std::string(row.param.name); });

// Changes a copy in two ways, through scaling and through an item's own text, and then looks at
// the original. Copying pointers to the items instead of the items would let both changes show
// through.
TEST(PdfTemplateCopy, IsIndependentOfTheOriginal)
{
    PdfTemplate original;
    PdfPage page(PdfPage::Sketch);
    PdfInfo info;
    info.setTitle(u"Info");
    info.setInfoHtml(u"<p>x</p>");
    info.setPosX(10);
    page.items().add(info);
    original.pages().add(page);

    PdfTemplate copy(original);
    copy.scaleToPage(1000, 800, 50);
    // The cast is valid because the only item put on this page is a PdfInfo.
    static_cast<PdfInfo&>(copy.pages()[0].items()[0]).setInfoHtml(u"changed");
    // Taken after the copy was changed, so the checks below see whatever the changes did to the
    // original.
    const auto& kept = static_cast<const PdfInfo&>(original.pages()[0].items()[0]);
    EXPECT_DOUBLE_EQ(kept.posX(), 10.0);
    EXPECT_EQ(Ulv::compareWide(kept.infoHtml(), u"<p>x</p>"), 0);
    EXPECT_NE(copy.compare(original), 0);
}

// ---- comparison

TEST(PdfItemCompare, OrderOfTheCommonMembers)
{
    PdfBorder a, b;
    a.setTitle(u"Same");
    b.setTitle(u"Same");
    a.setPosY(5);
    b.setPosY(6);
    // Comparison results are pinned to exactly -1 and 1, not merely to their sign, and swapping
    // the operands must swap the result.
    EXPECT_EQ(a.compare(b), -1);
    EXPECT_EQ(b.compare(a), 1);

    PdfBorder untitled, titled;
    untitled.setPosX(99);
    titled.setTitle(u"A");
    EXPECT_EQ(untitled.compare(titled), -1) << "an absent title sorts first whatever the position";
    EXPECT_EQ(titled.compare(untitled), 1);

    // Where one title is the beginning of the other, the shorter one sorts first.
    PdfBorder prefix, longer;
    prefix.setTitle(u"Ab");
    longer.setTitle(u"Abc");
    EXPECT_EQ(prefix.compare(longer), -1);

    PdfBorder high, low;
    high.setTitle(u"\xE9"); // 0xE9 above 'z' as an unsigned code unit
    low.setTitle(u"z");
    EXPECT_EQ(high.compare(low), 1);

    // Both are untitled and keep their defaults, so the type id is the only thing left to tell
    // them apart.
    const PdfBorder border;
    const PdfLogo logo;
    EXPECT_EQ(border.compare(logo), -1) << "type id first";
    EXPECT_EQ(border.compare(PdfBorder()), 0);
}

// Shows that the overload chosen at compile time decides what is compared. A PdfItem reference
// reaches the common members only, while the concrete type adds its own, such as LineWidth.
TEST(PdfItemCompare, OwnMembersCountOnlyInTheOwnOverload)
{
    PdfOverview a, b;
    b.setLineWidth(20);
    // The cast selects the base overload, which does not see that b has LineWidth 20.
    EXPECT_EQ(a.compare(static_cast<const PdfItem&>(b)), 0);
    EXPECT_EQ(a.compare(b), -1);

    PdfInfo i1, i2;
    i2.setInfoCss(u"p {}");
    EXPECT_EQ(i1.compare(static_cast<const PdfItem&>(i2)), 0);
    EXPECT_EQ(i1.compare(i2), -1) << "an absent text sorts first";

    PdfDoor d1, d2;
    // Only d1 is set, and 3 is above the unit display that a new door starts with, hence 1.
    d1.setUnitDisplay(3);
    EXPECT_EQ(d1.compare(d2), 1);

    PdfSketch s1, s2;
    s1.setLegendaAlign(2);
    EXPECT_EQ(s1.compare(s2), 1);

    PdfTemplate t1, t2;
    PdfPage p1(PdfPage::Overview), p2(PdfPage::Overview);
    p1.items().add(a);
    p2.items().add(b);
    t1.pages().add(p1);
    t2.pages().add(p2);
    // The pages hold the pair from the top of this test, which differs through PdfOverview's own
    // overload. Equal templates therefore mean that items are compared as PdfItem here, and that a
    // round trip test needs a further check for own members.
    EXPECT_EQ(t1.compare(t2), 0) << "a LineWidth does not make two templates differ";
}

// Goes through the ordering of templates and pages one criterion at a time, leaving the rest equal
// so that a single member decides each result.
TEST(PdfTemplateCompare, Rows)
{
    PdfTemplate a, b;
    // Both sides are set explicitly, so the result does not depend on the value a new template
    // starts with. False sorts before true.
    a.setEuFormat(false);
    b.setEuFormat(false);
    EXPECT_EQ(a.compare(b), 0);
    b.setEuFormat(true);
    EXPECT_EQ(a.compare(b), -1);
    EXPECT_EQ(b.compare(a), 1);

    PdfTemplate portrait, landscape;
    landscape.setPaperOrientation(PdfTemplate::Landscape);
    landscape.setPaperSize(PdfTemplate::A4);
    // The two sizes differ as well, so the pair has two possible deciders and the expected -1
    // settles which is asked first.
    portrait.setPaperSize(PdfTemplate::Letter);
    EXPECT_EQ(portrait.compare(landscape), -1) << "orientation before paper size";

    PdfTemplate none, one;
    one.pages().add(PdfPage(PdfPage::ReportPicture));
    EXPECT_EQ(none.compare(one), -1);

    // With one page on each side the counts are equal, and the page type decides.
    PdfTemplate sketch, door;
    sketch.pages().add(PdfPage(PdfPage::Sketch));
    door.pages().add(PdfPage(PdfPage::Door));
    EXPECT_EQ(sketch.compare(door), -1);

    // Equal page types leave the decision to the items, where the page with fewer of them sorts
    // first.
    PdfPage fewer(PdfPage::Table), more(PdfPage::Table);
    more.items().add(PdfTable());
    EXPECT_EQ(fewer.compare(more), -1);
}

// ---- store and load

// One item of every class with values that differ from the defaults.
PdfTemplate fullTemplate()
{
    PdfTemplate t;
    t.setPaperOrientation(PdfTemplate::Landscape);
    t.setPaperSize(PdfTemplate::Letter);
    t.setEuFormat(false);
    // One page for each page type, in ascending order of the type.
    for (int32_t pageType = 0; pageType < PdfPage::PageTypeCount; ++pageType) {
        PdfPage page(pageType);
        for (int32_t type = 0; type < PdfItem::TypeCount; ++type) {
            // The Overview page takes every item class. Other pages take those where type +
            // pageType is divisible by 3, so page type 1 gets 2, 5, 8 and so on, which gives the
            // pages different contents and lengths.
            if ((type + pageType) % 3 != 0 && pageType != PdfPage::Overview)
                continue;
            std::unique_ptr<PdfItem> item(PdfItem::create(type));
            // The title ends in a letter derived from the type: type 5 gives "F", which the
            // independent reader looks for later. The character beyond ASCII tests the text
            // encoding, and the space after it also ends the hex escape.
            const std::u16string title = u"Item \x00E9 " + std::u16string(1, char16_t(u'A' + type));
            item->setTitle(title.c_str());
            // PosX depends on the item type and PosY on the page type, so items that change places
            // in the stream no longer compare equal. The fractions are exact in binary and survive
            // without rounding.
            item->setPosX(1.5 + type);
            item->setPosY(2.25 + pageType);
            item->setWidth(50.125);
            item->setHeight(12.5);
            item->setAlign(PdfItem::AlignRight);
            item->setVAlign(PdfItem::AlignBottom);
            item->setBorder(7 + type);
            // These casts pick the setters that only the concrete class has. Values differ between
            // classes, 33 to 36 for LineWidth, so that a mix-up would be visible.
            if (auto* o = dynamic_cast<PdfOverview*>(item.get()))
                o->setLineWidth(33);
            if (auto* s = dynamic_cast<PdfSketch*>(item.get())) {
                s->setLineWidth(34);
                s->setLegendaAlign(3);
            }
            if (auto* e = dynamic_cast<PdfExplodedView*>(item.get())) {
                e->setLineWidth(35);
                e->setLegendaAlign(4);
            }
            if (auto* i = dynamic_cast<PdfInfo*>(item.get())) {
                // Mask 0x1030 and type 1 belong together by the mask rule, so reading has no
                // reason to adjust either of them.
                i->setFieldMask(0x1030);
                i->setFieldType(1);
                i->setInfoHtml(u"<b>%Name%</b>");
                i->setInfoCss(u"b { color: red }");
                i->setInfoHtmlHeader(u"<tr><th>H</th></tr>");
                i->setInfoHtmlRow(u"<tr><td>R</td></tr>");
            }
            if (auto* d = dynamic_cast<PdfDoor*>(item.get())) {
                d->setLineWidth(36);
                d->setUnitDisplay(9);
            }
            if (auto* tb = dynamic_cast<PdfTable*>(item.get()))
                tb->setMaxLinesPerPage(40);
            // The unique_ptr frees its object at the end of this pass, so the page must hold a
            // copy of its own.
            page.items().add(*item);
        }
        t.pages().add(page);
    }
    return t;
}

// Every own member too, which the template comparison leaves out.
void expectSameOwnMembers(const PdfTemplate& a, const PdfTemplate& b)
{
    // An ASSERT in a helper leaves only the helper, and the calling test goes on. Here it keeps
    // the loops below from indexing past the shorter template.
    ASSERT_EQ(a.pageCount(), b.pageCount());
    for (int32_t p = 0; p < a.pageCount(); ++p) {
        const auto& ia = a.pages()[p].items();
        const auto& ib = b.pages()[p].items();
        ASSERT_EQ(ia.count(), ib.count());
        for (int32_t i = 0; i < ia.count(); ++i) {
            const PdfItem& x = ia[i];
            const PdfItem& y = ib[i];
            // Has to hold before the casts below: a dynamic_cast to a reference throws
            // std::bad_cast when the classes differ.
            ASSERT_EQ(x.typeId(), y.typeId());
            if (auto* o = dynamic_cast<const PdfOverview*>(&x)) {
                // Called on the concrete type, so the overload that includes the own members is
                // used.
                EXPECT_EQ(o->compare(dynamic_cast<const PdfOverview&>(y)), 0);
            }
            if (auto* s = dynamic_cast<const PdfSketch*>(&x)) {
                EXPECT_EQ(s->compare(dynamic_cast<const PdfSketch&>(y)), 0);
            }
            if (auto* e = dynamic_cast<const PdfExplodedView*>(&x)) {
                EXPECT_EQ(e->compare(dynamic_cast<const PdfExplodedView&>(y)), 0);
            }
            if (auto* n = dynamic_cast<const PdfInfo*>(&x)) {
                EXPECT_EQ(n->compare(dynamic_cast<const PdfInfo&>(y)), 0);
            }
            if (auto* d = dynamic_cast<const PdfDoor*>(&x)) {
                EXPECT_EQ(d->compare(dynamic_cast<const PdfDoor&>(y)), 0);
            }
            if (auto* t = dynamic_cast<const PdfTable*>(&x)) {
                EXPECT_EQ(t->maxLinesPerPage(), dynamic_cast<const PdfTable&>(y).maxLinesPerPage());
            }
        }
    }
}

TEST(PdfTemplateStore, FileRoundTripKeepsEveryMember)
{
    TqnTest::TempDir dir;
    const PdfTemplate original = fullTemplate();
    const auto path = dir.file("Full.pdfTmpl");
    {
        FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::string error;
        EXPECT_TRUE(original.store(f, &error)) << error;
        // Closing the file before it is opened again makes sure that all buffered bytes have
        // reached it.
        std::fclose(f);
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string error;
    std::unique_ptr<PdfTemplate> loaded(PdfTemplate::load(f, &error));
    std::fclose(f);
    ASSERT_TRUE(loaded) << error;
    // Covers the common members only; expectSameOwnMembers() below covers the rest.
    EXPECT_EQ(loaded->compare(original), 0);
    EXPECT_EQ(loaded->paperOrientation(), PdfTemplate::Landscape);
    EXPECT_EQ(loaded->paperSize(), PdfTemplate::Letter);
    EXPECT_FALSE(loaded->euFormat());
    expectSameOwnMembers(*loaded, original);

    // Stored again, the bytes are the same.
    QByteArray again, first;
    ASSERT_TRUE(loaded->toBytes(again));
    ASSERT_TRUE(original.toBytes(first));
    // Holds only if writing depends on nothing but the contents, and it would also reveal a member
    // that changed in loading but is not compared above.
    EXPECT_EQ(again, first);
}

// Lets a Python script read the stored file, so that an error made alike in writing and loading
// cannot go unnoticed.
TEST(PdfTemplateStore, IndependentReaderSeesTheFormat)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("Full.pdfTmpl");
    QString error;
    ASSERT_TRUE(fullTemplate().storeFile(QString::fromStdString(path.string()), &error)) << error.toStdString();
    const auto script = TqnTest::sourceRoot() / "common" / "report" / "tests" / "check_report_stream.py";
    // Each "--class" argument names a class and its fields; the adjacent literals without a comma
    // between them form one argument. The strings are the CSS text and the title of the item with
    // type 5, "F", whose accented letter is the two bytes C3 A9 in UTF-8.
    EXPECT_TRUE(TqnTest::pythonCheck(script,
        { path.string(), ReportTest::idsArgument<PdfTemplateDataDef>(),
            "--class=dravik.tracelon8.PdfTemplate:PaperOrientation,PaperSize,EuFormat,Pages",
            "--class=dravik.tracelon8.PdfPage:PageType,Items",
            "--class=dravik.tracelon8.PdfInfo:ItemTitle,ItemPosX,ItemPosY,ItemWidth,ItemHeight,ItemAlign,"
            "ItemVAlign,ItemBorder,FieldType,FieldMask,InfoHtml,InfoCss,InfoHtmlHeader,InfoHtmlRow",
            "--class=dravik.tracelon8.PdfTable:ItemTitle,ItemPosX,ItemPosY,ItemWidth,ItemHeight,ItemAlign,"
            "ItemVAlign,ItemBorder,maxLinesPerPage",
            "--class=dravik.tracelon8.PdfDoor:ItemTitle,ItemPosX,ItemPosY,ItemWidth,ItemHeight,ItemAlign,"
            "ItemVAlign,ItemBorder,LineWidth,UnitDisplay",
            "--string=b { color: red }", "--string=Item \xC3\xA9 F" }));

    std::unique_ptr<PdfTemplate> loaded(PdfTemplate::loadFile(QString::fromStdString(path.string()), &error));
    ASSERT_TRUE(loaded) << error.toStdString();
    EXPECT_EQ(loaded->compare(fullTemplate()), 0);
}

TEST(PdfTemplateStore, NullFileThrowsWithTheFunctionName)
{
    PdfTemplate t;
    try {
        (void)PdfTemplate::load(nullptr);
        // Reached only if the call returned, which means that a null file was accepted.
        FAIL();
    }
    catch (const Ulv::NullPointerException& e) {
        EXPECT_STREQ(e.what(), "PdfTemplate::load");
    }
    try {
        (void)t.store(nullptr);
        FAIL();
    }
    catch (const Ulv::NullPointerException& e) {
        EXPECT_STREQ(e.what(), "PdfTemplate::store");
    }
}

TEST(PdfTemplateStore, FailingFlushIsReportedAsFailure)
{
    // This Linux device accepts an open but refuses written data for lack of space. Because stdio
    // buffers, the refusal may not appear before the flush, so store() has to flush and check
    // before it reports success.
    FILE* full = std::fopen("/dev/full", "wb");
    if (full == nullptr)
        GTEST_SKIP() << "no /dev/full";
    std::string error;
    EXPECT_FALSE(fullTemplate().store(full, &error));
    EXPECT_EQ(error, "StreamClosedException") << "the full device closes the stream";
    std::fclose(full);
}

TEST(PdfTemplateStore, MissingFileGivesItsName)
{
    QString error;
    EXPECT_EQ(PdfTemplate::loadFile(QStringLiteral("/nonexistent/dir/Quote.pdfTmpl"), &error), nullptr);
    // The message carries the file name alone, without its folders.
    EXPECT_EQ(error, QStringLiteral("File \"Quote.pdfTmpl\" could not be found."));
}

// ---- streams composed field by field

using TemplateBag = ReportTest::Bag<1, true>;
using PageBag = ReportTest::Bag<2>;
using ItemBag = ReportTest::Bag<3>;
using ItemBag2 = ReportTest::Bag<4>;

// Registers the bags under the ids and class names of the real template definition, so the reader
// takes a stream written from them for a stored template. The class of the first item is chosen by
// the caller. The second item has a bag type of its own so that another class name can be tied to
// it.
struct BagTypes : Ulv::PersistentTypeDef {
    explicit BagTypes(const char* itemName, const char* item2Name = "dravik.tracelon8.PdfTable")
        : Ulv::PersistentTypeDef(PdfTemplateDataDef::kFirstId, PdfTemplateDataDef::kSecondId)
    {
        addType<TemplateBag>("dravik.tracelon8.PdfTemplate");
        addType<PageBag>("dravik.tracelon8.PdfPage");
        addType<ItemBag>(itemName);
        addType<ItemBag2>(item2Name);
    }
};

// Puts the raw pointer from fromBytes() under ownership at once, so a failing assertion in a test
// leaks nothing. An empty result means that reading failed.
std::unique_ptr<PdfTemplate> readBack(const QByteArray& bytes, std::string* error = nullptr)
{
    return std::unique_ptr<PdfTemplate>(PdfTemplate::fromBytes(bytes, error));
}

TEST(PdfTemplateRead, AbsentFieldsTakeTheirDefaults)
{
    for (const char* name :
        { "dravik.tracelon8.PdfOverview", "dravik.tracelon8.PdfSketch", "dravik.tracelon8.PdfExplodedView",
            "dravik.tracelon8.PdfDoor", "dravik.tracelon8.PdfInfo", "dravik.tracelon8.PdfSignature" }) {
        SCOPED_TRACE(name);
        ItemBag item;
        ItemBag2 table;
        PageBag page;
        // PageType is the one value given, because a page without it fails the read. The bags are
        // passed by address and must live until writeMain() has run.
        page.value("PageType", int32_t { 1 }).objects<ItemBag>("Items", { &item, &table });
        TemplateBag bag;
        bag.objects<PageBag>("Pages", { &page });
        BagTypes types(name);
        std::string error;
        auto t = readBack(ReportTest::writeMain(types, bag), &error);
        ASSERT_TRUE(t) << error;
        EXPECT_EQ(t->paperOrientation(), 0);
        EXPECT_EQ(t->paperSize(), 0);
        EXPECT_TRUE(t->euFormat()) << "absent EuFormat is true";
        ASSERT_EQ(t->pageCount(), 1);
        ASSERT_EQ(t->pages()[0].items().count(), 2);
        const PdfItem& i = t->pages()[0].items()[0];
        // An absent title is a null pointer, not an empty text.
        EXPECT_EQ(i.title(), nullptr);
        EXPECT_EQ(i.posX(), 0.0);
        EXPECT_EQ(i.posY(), 0.0);
        // Sizes default to 100 percent while positions default to 0, so an item without bounds
        // fills the area inside the margins.
        EXPECT_EQ(i.width(), 100.0);
        EXPECT_EQ(i.height(), 100.0);
        EXPECT_EQ(i.align(), 0);
        EXPECT_EQ(i.vAlign(), 0);
        EXPECT_EQ(i.border(), 0);
        if (auto* o = dynamic_cast<const PdfOverview*>(&i)) {
            EXPECT_EQ(o->lineWidth(), 10);
        }
        if (auto* s = dynamic_cast<const PdfSketch*>(&i)) {
            EXPECT_EQ(s->lineWidth(), 10);
        }
        if (auto* e = dynamic_cast<const PdfExplodedView*>(&i)) {
            EXPECT_EQ(e->lineWidth(), 10);
        }
        if (auto* d = dynamic_cast<const PdfDoor*>(&i)) {
            EXPECT_EQ(d->lineWidth(), 10);
            EXPECT_EQ(d->unitDisplay(), 0);
        }
        if (auto* n = dynamic_cast<const PdfInfo*>(&i)) {
            // Type 7 with mask 0 is the pair that stands for no field group.
            EXPECT_EQ(n->fieldType(), 7);
            EXPECT_EQ(n->fieldMask(), 0);
        }
        EXPECT_EQ(dynamic_cast<const PdfTable&>(t->pages()[0].items()[1]).maxLinesPerPage(), 16);
    }
}

struct InfoRow {
    const char* name;
    // The pair as it is written into the stream.
    int32_t storedType, storedMask;
    // The pair expected from the loaded item.
    int32_t type, mask;
};

class InfoRead : public ::testing::TestWithParam<InfoRow> { };

TEST_P(InfoRead, TypeAndMaskAreMadeConsistent)
{
    const InfoRow& row = GetParam();
    ItemBag item;
    item.value("FieldType", row.storedType).value("FieldMask", row.storedMask);
    PageBag page;
    page.value("PageType", int32_t { 0 }).objects<ItemBag>("Items", { &item });
    TemplateBag bag;
    bag.objects<PageBag>("Pages", { &page });
    BagTypes types("dravik.tracelon8.PdfInfo");
    std::string error;
    auto t = readBack(ReportTest::writeMain(types, bag), &error);
    ASSERT_TRUE(t) << error;
    const auto& info = dynamic_cast<const PdfInfo&>(t->pages()[0].items()[0]);
    EXPECT_EQ(info.fieldType(), row.type);
    EXPECT_EQ(info.fieldMask(), row.mask);
}

// A mask of 0 is filled in from the type: 2 gives 0x10. Type 7 with a mask is derived the other
// way: 0x220 gives 3. Type 12 has no bits, so its mask stays 0 and the type is kept as it is. When
// both are set, even to a pair that does not match, like 5 and 0x1000, nothing is changed.
INSTANTIATE_TEST_SUITE_P(Rows, InfoRead,
    ::testing::Values(InfoRow { "OldFormPrjFields", 2, 0, 2, 0x10 }, InfoRow { "NewFormRemarks", 7, 0x220, 3, 0x220 },
        InfoRow { "HtmlBlockStays", 7, 0, 7, 0 }, InfoRow { "OutOfRangeType", 12, 0, 12, 0 },
        InfoRow { "BothSetKeptAsStored", 5, 0x1000, 5, 0x1000 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(PdfTemplateRead, PageWithoutPageTypeFailsTheWholeRead)
{
    PageBag page;
    TemplateBag bag;
    bag.objects<PageBag>("Pages", { &page });
    BagTypes types("dravik.tracelon8.PdfInfo");
    std::string error;
    EXPECT_FALSE(readBack(ReportTest::writeMain(types, bag), &error));
    // The message must name the absent field, whatever the rest of its wording.
    EXPECT_NE(error.find("PageType"), std::string::npos) << error;
}

// A damaged stream that hands one item or page to two owners fails the read
// before anything could be deleted twice.
TEST(PdfTemplateRead, ItemStoredTwiceIsRefused)
{
    ItemBag item;
    PageBag page1, page2;
    page1.value("PageType", int32_t { 0 }).objects<ItemBag>("Items", { &item });
    page2.value("PageType", int32_t { 1 }).objects<ItemBag>("Items", { &item });
    TemplateBag bag;
    bag.objects<PageBag>("Pages", { &page1, &page2 });
    BagTypes types("dravik.tracelon8.PdfBorder");
    std::string error;
    EXPECT_FALSE(readBack(ReportTest::writeMain(types, bag), &error));
    // Two pages share the item here, and either check may be the one to notice it.
    EXPECT_TRUE(error.find("stored twice") != std::string::npos || error.find("another owner") != std::string::npos)
        << error;

    PageBag same;
    // Now the item appears twice in one page and the page twice in the template. The exact text
    // below shows that the repeated item is the one reported.
    same.value("PageType", int32_t { 0 }).objects<ItemBag>("Items", { &item, &item });
    TemplateBag bag2;
    bag2.objects<PageBag>("Pages", { &same, &same });
    EXPECT_FALSE(readBack(ReportTest::writeMain(types, bag2), &error));
    EXPECT_EQ(error, "StreamCorruptedException: PdfTemplate: item stored twice");
}

TEST(PdfTemplateRead, FieldOfAnotherTypeFailsCleanly)
{
    ItemBag item;
    // The title has the right type and is already set when LineWidth, a double where an integer is
    // expected, ends the read. The half-filled item then has to be released.
    item.value("ItemTitle", std::u16string(u"kept by the reader")).value("LineWidth", 2.5);
    PageBag page;
    page.value("PageType", int32_t { 0 }).objects<ItemBag>("Items", { &item });
    TemplateBag bag;
    bag.objects<PageBag>("Pages", { &page });
    BagTypes types("dravik.tracelon8.PdfOverview");
    std::string error;
    EXPECT_FALSE(readBack(ReportTest::writeMain(types, bag), &error));
    // The message names the C++ class, not the dotted name used in the stream.
    EXPECT_EQ(error, "IllegalArgumentException: Field \"LineWidth\" is not a Int in class \"Tqn::PdfOverview\"");
}

// A text shorter than start is no problem: compare() limits the count to what is there and then
// reports a difference.
bool startsWith(const std::string& text, const std::string& start)
{
    return text.compare(0, start.size(), start) == 0;
}

// Feeds cut and altered versions of one good stream to the reader and expects a null result with a
// message of the fitting class each time.
TEST(PdfTemplateRead, BadStreamsGiveNullNeverACrash)
{
    QByteArray good;
    ASSERT_TRUE(fullTemplate().toBytes(good));
    QByteArray wrongMagic = good;
    // XOR with a value other than zero is certain to change the byte.
    wrongMagic[0] = static_cast<char>(wrongMagic[0] ^ 0x55);
    const std::string corrupt = "StreamCorruptedException: ";
    const std::string wrongMagicText = "StreamCorruptedException: PersistentReader: Wrong Magic";
    const std::string premature = "StreamClosedException: Premature End";
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string start; // the failure's class, and its message where it is fixed
    };
    // "HeaderOnly" stops one byte short of the 14 header bytes and so ends early. "NotATemplate"
    // is longer than the header and gets as far as the magic check.
    const Case cases[] = {
        { "Empty", QByteArray(), premature },
        { "NotATemplate", QByteArray("not a template at all"), wrongMagicText },
        { "HeaderOnly", good.left(13), premature },
        { "HalfTheStream", good.left(good.size() / 2), corrupt },
        { "ChecksumCut", good.left(good.size() - 8), corrupt },
        { "WrongMagic", wrongMagic, wrongMagicText },
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(readBack(c.bytes, &error)) << c.name;
        EXPECT_TRUE(startsWith(error, c.start)) << c.name << ": " << error;
    }
    // Every byte counts, the end of the zlib stream and its checksum included: the
    // last bytes are cut one by one.
    for (qsizetype cut = 0; cut < good.size(); cut += cut < good.size() - 16 ? 7 : 1) {
        std::string error;
        EXPECT_FALSE(readBack(good.left(cut), &error)) << cut;
        // A cut inside the 14 header bytes ends the stream early; any later cut corrupts it.
        EXPECT_TRUE(startsWith(error, cut < 14 ? premature : corrupt)) << cut << ": " << error;
    }
    // A zlib stream ends with a checksum of four bytes. With one to four bytes gone the data
    // itself is complete, so only a check of the stream's end can notice the cut.
    for (qsizetype cut = 1; cut <= 4; ++cut) {
        std::string error;
        EXPECT_FALSE(readBack(good.left(good.size() - cut), &error));
        EXPECT_NE(error.find("does not end after the closing record at offset"), std::string::npos) << error;
    }
}

// Writes with the real type definition but without compression, and expects the reader to
// recognise that form by itself.
TEST(PdfTemplateRead, UncompressedStreamIsAccepted)
{
    Tqn::PdfTemplateDataDef types;
    const PdfTemplate original = fullTemplate();
    const QByteArray plain = ReportTest::writeMain(types, original, false);
    ASSERT_FALSE(plain.isEmpty());
    auto t = readBack(plain);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->compare(original), 0);
}

} // namespace

} // namespace pdf_template_test
} // namespace
