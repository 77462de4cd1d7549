/*
 * Prints reports to real PDF files and checks them from outside, with tools such as pdftotext,
 * pdfinfo, pdffonts, pdfimages and qpdf, or by counting dark pixels of a rendered page. A typical
 * test fills the model and template of a Fixture, hands pointers to them to a PdfGenerator, checks
 * the planned page count, calls generate() and then reads the file in a temporary folder.
 * Sketches, doors, tables and attributes therefore have to be in the Fixture before the generator
 * is built from it. A few tests stop at the page plan or call one drawing step directly, and the
 * last group covers how the settings for profile ending marks are loaded and stored.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

#include "base/Exceptions.h"
#include "measurement/MeasurementFiles.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrOutputTable.h"
#include "measurement/MsrReportContent.h"
#include "measurement/MsrSignature.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "sketch/Dimension.h"
#include "sketch/SketchPainter.h"
#include "testsupport/PdfInk.h"
#include "testsupport/TestSupport.h"

namespace {
namespace pdf_generator_test {

namespace {

using namespace Tqn;

// A door with fixed measures, so that the door sheets have known texts. The kind decides how many
// sheets the generator plans: the tests expect one for kind 0 and two, active leaf then passive
// leaf, for kinds 1 and 3.
class TestDoor : public ReportDoor {
public:
    TestDoor(int kind, QString name)
        : m_kind(kind)
        , m_name(std::move(name))
    {
    }
    // A copy through the copy constructor keeps kind and name; the tests hand temporaries to
    // addDoor, so the door printed later cannot be the object that was passed in.
    ReportDoor* clone() const override { return new TestDoor(*this); }
    int32_t kindId() const override { return m_kind; }
    QString name() const override { return m_name; }
    std::map<QString, QString> mergeFields(bool active) const override
    {
        // The value differs per leaf, so a page text tells which leaf the generator asked for.
        return { { "DoorLeaf", active ? "A" : "P" } };
    }
    std::vector<Point2D> leafOutline(bool) const override
    {
        // In millimetres, closed by repeating the first point. The size is a whole number of half
        // inches, 774.7 / 25.4 = 30.5 and 2032 / 25.4 = 80, so the inch display gives exact
        // fractions.
        return { { 0, 0 }, { 0, 2032 }, { 774.7, 2032 }, { 774.7, 0 }, { 0, 0 } };
    }
    bool hingesLeft(bool active) const override { return active; }
    // These are 72, 40 and 8 inches, from the top hinge down, and the lock below sits at 36
    // inches.
    std::vector<double> hingeHeights(bool) const override { return { 1828.8, 1016, 203.2 }; }
    std::vector<double> lockHeights() const override { return { 914.4 }; }

private:
    int m_kind;
    QString m_name;
};

// Builds a closed w by h rectangle in millimetres with its first corner at the origin. The edges
// run in order: 0 along y = 0, 1 up at x = w, 2 back along y = h, 3 down at x = 0. A test that
// expects "Edge 3 (0.6000 m)" for a 1200 by 600 piece relies on that order.
SketchPtr rectangleSketch(double w, double h, bool profiles = false)
{
    auto s = std::make_shared<Sketch>();
    const std::vector<Point2D> pts { { 0, 0 }, { w, 0 }, { w, h }, { 0, h } };
    SketchContour& c = s->addContour("outline", CompositeCurve2D::polyline(pts, true));
    if (profiles) {
        // One display info per edge, in edge order. Each edge has its own Profile object and its
        // own colour: the step of 0x3000 changes only the green byte, so edge 3 gets 0xFF0090FF.
        std::vector<SketchContour::DisplayInfoPtr> infos;
        for (int i = 0; i < 4; ++i) {
            auto p = std::make_shared<Profile>();
            p->name = "Edge " + std::to_string(i);
            auto info = std::make_shared<SketchContour::DisplayInfo>();
            info->color = 0xFF0000FFu + static_cast<uint32_t>(i) * 0x3000;
            info->profile = p;
            infos.push_back(info);
        }
        // The curve is assigned to itself again because infos are set together with a curve; there
        // must be as many infos as the curve has edges, here four.
        c.assign(c.curve(), infos);
    }
    s->material = std::make_shared<Material>();
    s->material->name = "Granite Nero";
    return s;
}

// Owns everything a PdfGenerator is given by pointer or reference, so it has to outlive the
// generator; the tests declare it first for that reason. The item refers to the model inside the
// same Fixture, which is why sketches added to the model later still reach the report, and why a
// Fixture must stay where it was built.
struct Fixture {
    ReportModel model;
    std::unique_ptr<SimplePdfDataItem> item;
    PdfTemplate tmpl;
    // One flag per part of the report, indexed by the PdfGenerator constants such as Sketches and
    // Measures. All start switched on, and a test clears the one it is about.
    char switches[7] = { 1, 1, 1, 1, 1, 1, 1 };
    DoorTexts texts;
    ProfileEndingSettings endings;

    Fixture()
    {
        TqnSD::MsrAttrDefList defs;
        defs.append(TqnSD::MsrAttrDefString(u"Customer", false));
        defs.append(TqnSD::MsrAttrDefRemark(u"Remark", false));
        auto* prj = new TqnSD::MsrAttrList(defs);
        // The ampersand and angle brackets show that attribute values reach the page literally,
        // although info texts are written as HTML.
        prj->set(0, u"A & B <Ltd>");
        prj->set(1, u"Call first");
        model.name = "Msr 7";
        model.attributes = std::make_shared<TqnSD::MsrAttrList>(defs);
        // The value itself contains a merge field. The report must print it as it stands: the text
        // put in for a field is not searched for fields again.
        model.attributes->set(0, u"Room %PrjCustomer%");
        item = std::make_unique<SimplePdfDataItem>(
            "Kitchen Smith", "Msr 7", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), prj, &model);
    }

    // The item objects end with this call, so anything specific to a type, such as the legend
    // alignment or the line limit of a table, must be set on an item before it is handed over.
    void addPage(int32_t type, std::vector<std::unique_ptr<PdfItem>> items)
    {
        PdfPage page(type);
        for (auto& i : items)
            page.items().add(*i);
        tmpl.pages().add(page);
    }
};

// An info box of 60 by 30 at the left edge. With html null the box keeps its built-in rows, chosen
// by the mask; with html given the tests pass a mask of 0, apart from which both can be combined.
std::unique_ptr<PdfItem> infoItem(int32_t mask, const char16_t* html = nullptr, double y = 5)
{
    auto info = std::make_unique<PdfInfo>();
    info->setFieldMask(mask);
    if (html)
        info->setInfoHtml(html);
    info->setPosX(0);
    info->setPosY(y);
    info->setWidth(60);
    info->setHeight(30);
    return info;
}

// Positions and sizes of template items are percentages of the page: a box of 10, 10, 80, 40 is
// later looked for between 0.1 and 0.9 of the width and 0.1 and 0.5 of the height. The result is a
// pointer to the base class, so a caller needs a static_cast to T to reach setters that only T
// has.
template <class T>
std::unique_ptr<PdfItem> boxItem(double x, double y, double w, double h, const char16_t* title = nullptr)
{
    auto item = std::make_unique<T>();
    item->setPosX(x);
    item->setPosY(y);
    item->setWidth(w);
    item->setHeight(h);
    if (title)
        item->setTitle(title);
    return item;
}

// Collects up to three items in the order given. A braced vector cannot be used at the call,
// because an initializer list copies its elements and a unique_ptr cannot be copied; here they are
// moved, and null arguments are skipped.
std::vector<std::unique_ptr<PdfItem>> items(
    std::unique_ptr<PdfItem> a, std::unique_ptr<PdfItem> b = nullptr, std::unique_ptr<PdfItem> c = nullptr)
{
    std::vector<std::unique_ptr<PdfItem>> v;
    for (auto* p : { &a, &b, &c })
        if (*p)
            v.push_back(std::move(*p));
    return v;
}

// Runs a command line tool and returns its output. A non-zero exit code fails the test but does
// not stop it, since the ASSERT macros need a function that returns void. The argument list must
// not be empty, as its first entry names the tool in the message.
std::string run(const std::vector<std::string>& argv)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker(argv);
    EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.output;
    return r.output;
}

// The value of one "Name:   value" line of pdfinfo.
std::string infoField(const std::string& info, const std::string& name)
{
    // A missing name gives an empty string, which then fails the caller's comparison. For "Pages:
    // 1" the search starts behind the colon, skips the padding and returns "1".
    const size_t at = info.find(name + ":");
    if (at == std::string::npos)
        return {};
    size_t b = at + name.size() + 1;
    while (b < info.size() && info[b] == ' ')
        ++b;
    // On a last line without a newline, find returns npos and the length becomes larger than what
    // is left, so substr simply stops at the end of the text.
    return info.substr(b, info.find('\n', b) - b);
}

// A copy for looking at while the drawing code changes (TQN_KEEP_PDF=folder).
void keep(const std::string& path, const std::string& name)
{
    // Does nothing when the variable is unset or empty. QFile::copy does not overwrite, so a file
    // kept by an earlier run stays until it is removed by hand.
    if (const char* dir = std::getenv("TQN_KEEP_PDF"); dir && *dir)
        QFile::copy(QString::fromStdString(path), QString::fromStdString(std::string(dir) + "/" + name));
}

// With -layout, words that stand side by side on the page stay on one text line, which the table
// and area checks need. Pages are separated by form feeds, on which callers split the text.
std::string pdfText(const std::string& path)
{
    return run({ "pdftotext", "-layout", path, "-" });
}

// The plan follows the order of the template pages and repeats a page for each thing it shows.
// Three sketches flagged 2 give pages 0 to 2, the sketch flagged 4 gives the overview on page 3,
// and the two leaves of the door give pages 4 and 5. The Quote and ReportPicture pages add none,
// so the total is 6.
TEST(PdfGeneratorPlan, PagesByTypeInTemplateOrder)
{
    Fixture f;
    for (int i = 0; i < 3; ++i)
        f.model.sketchEntries.push_back({ rectangleSketch(100, 50), "S" + std::to_string(i), {}, 2 });
    f.model.sketchEntries.push_back({ rectangleSketch(100, 50), "X", {}, 4 });
    f.item->addDoor(TestDoor(1, "Front"));
    f.addPage(PdfPage::Sketch, items(boxItem<PdfSketch>(0, 0, 100, 100)));
    f.addPage(PdfPage::Overview, items(boxItem<PdfExplodedView>(0, 0, 100, 100)));
    f.addPage(PdfPage::Door, items(boxItem<PdfDoor>(0, 0, 100, 100)));
    f.addPage(PdfPage::Quote, items(boxItem<PdfBorder>(0, 0, 100, 100)));
    f.addPage(PdfPage::ReportPicture, items(boxItem<PdfBorder>(0, 0, 100, 100)));
    PdfGenerator gen(f.item.get(), &f.tmpl, "unused.pdf", f.switches, f.texts, f.endings);
    EXPECT_EQ(gen.pageCount(), 6);
    struct Row {
        int page;
        int32_t type;
    };
    // Lookups go through a copy of the template, with page numbers that count printed pages from
    // 0, not pages of the template.
    PdfTemplate copy(f.tmpl);
    for (Row r : { Row { 0, PdfPage::Sketch }, Row { 2, PdfPage::Sketch }, Row { 3, PdfPage::Overview },
             Row { 4, PdfPage::Door }, Row { 5, PdfPage::Door } })
        EXPECT_EQ(gen.getPdfTemplatePage(copy, r.page)->pageType(), r.type) << r.page;
    // The first number past the plan throws instead of giving a null page.
    EXPECT_THROW(gen.getPdfTemplatePage(copy, 6), Ulv::IndexOutOfBoundsException);
    // The pair is the index of the door and whether the page shows its active leaf; a page that is
    // no door sheet gives nullopt.
    EXPECT_EQ(gen.pageToDoor(4), std::make_optional(std::make_pair(0, true)));
    EXPECT_EQ(gen.pageToDoor(5), std::make_optional(std::make_pair(0, false)));
    EXPECT_EQ(gen.pageToDoor(3), std::nullopt);
    EXPECT_EQ(gen.sketchEntryForPage(1)->name, "S1");
    // Merge fields of the passive leaf of a double door.
    EXPECT_EQ(gen.expandMergeTexts("%MsrName%|%DoorLeaf%|%SktName%", 5), QString("Front (Passive)|P|"));
    // On a sketch page the door's field is empty and the sketch's name is filled in, the reverse
    // of the door page above.
    EXPECT_EQ(gen.expandMergeTexts("%MsrName%|%SktName%", 2), QString("|S2"));
}

// Each template page here lacks its subject: no sketch, no door, no table, and a page type the
// generator does not know. With an empty plan generate() returns false and must not leave an empty
// file behind.
TEST(PdfGeneratorPlan, NothingToShowGivesNoPageAndNoFile)
{
    Fixture f;
    f.addPage(PdfPage::Sketch, items(boxItem<PdfSketch>(0, 0, 100, 100)));
    f.addPage(PdfPage::Door, items(boxItem<PdfDoor>(0, 0, 100, 100)));
    f.addPage(PdfPage::Table, items(boxItem<PdfTable>(0, 0, 100, 100)));
    f.addPage(99, {});
    TqnTest::TempDir dir;
    const QString path = QString::fromStdString((dir.path() / "none.pdf").string());
    PdfGenerator gen(f.item.get(), &f.tmpl, path, f.switches, f.texts, f.endings);
    EXPECT_EQ(gen.pageCount(), 0);
    EXPECT_FALSE(gen.generate());
    EXPECT_FALSE(QFile::exists(path));
}

// Here the item's width and height are already device pixels, not percentages as in the templates
// of the other tests. The folder made for the name is gone after the next statement, which does no
// harm as the writer is only asked for its size and nothing is painted on it.
TEST(PdfGeneratorRect, RightAlignedItemKeepsFiveMillimetres)
{
    QPdfWriter writer(QString::fromStdString((TqnTest::TempDir().path() / "x.pdf").string()));
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    // Holds the portrait flag for the rest of the test, as the margin below is scaled by a factor
    // that is about 1 for an upright A4 page.
    PortraitScope portrait(true);
    PdfBorder item;
    item.setWidth(1000);
    item.setHeight(500);
    item.setAlign(PdfItem::AlignRight);
    item.setVAlign(PdfItem::AlignBottom);
    QRect r;
    PdfGenerator::calcDrawRect(item, &writer, r);
    // Five millimetres at 1200 dpi are 1200 * 5 / 25.4 = 236.2, cut to 236 pixels.
    const int margin = static_cast<int>(PdfGenerator::widthScale(&writer) * 1200 * 5 / 25.4);
    EXPECT_NEAR(margin, 236, 1);
    EXPECT_EQ(r.left(), writer.width() - 1000 - margin);
    // QRect::bottom() is top + height - 1, the last row inside the rectangle, hence the extra 1;
    // left() needs no such correction.
    EXPECT_EQ(r.bottom(), writer.height() - margin - 1);
    // With a content size given, the rectangle shrinks to the content's proportions inside the
    // 1000 by 500 item. The smaller of 1000 / 4000 and 500 / 1000 is 0.25, which gives 1000 by
    // 250.
    const QSize big(4000, 1000);
    PdfGenerator::calcDrawRect(item, &writer, r, &big);
    EXPECT_EQ(r.width(), 1000);
    EXPECT_EQ(r.height(), 250);
    EXPECT_THROW(PdfGenerator::calcDrawRect(item, nullptr, r), Ulv::NullPointerException);
}

// The expected text is in the form pdfinfo prints, in points of 1/72 inch: Letter is 8.5 * 72 =
// 612 by 11 * 72 = 792, and A4 rounds to 595 by 842.
struct PaperCase {
    int32_t size;
    int32_t orientation;
    const char* pdfinfoSize;
};

class PdfGeneratorPaper : public ::testing::TestWithParam<PaperCase> { };

TEST_P(PdfGeneratorPaper, WritesValidFileOfThePaperSize)
{
    Fixture f;
    f.tmpl.setPaperSize(GetParam().size);
    f.tmpl.setPaperOrientation(GetParam().orientation);
    // The sketch carries both flags, but the template has only a Sketch page, so it is still
    // printed once.
    f.model.sketchEntries.push_back({ rectangleSketch(1200, 600, true), "Island", {}, 2 | 4 });
    auto sketch = boxItem<PdfSketch>(0, 40, 100, 60, u"Detailed Measurement");
    // The legend's alignment belongs to PdfSketch and is set before the item moves into the page;
    // the two orientations use different values so that both are printed.
    static_cast<PdfSketch&>(*sketch).setLegendaAlign(GetParam().orientation == PdfTemplate::Portrait ? 2 : 3);
    f.addPage(PdfPage::Sketch,
        items(std::move(sketch), infoItem(PdfInfo::Tracelon | PdfInfo::PrjCustom | PdfInfo::PrjRemark)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "paper.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_EQ(gen.pageCount(), 1);
    ASSERT_TRUE(gen.generate()) << gen.errorString().toStdString();
    keep(path, "paper" + std::to_string(GetParam().size) + std::to_string(GetParam().orientation) + ".pdf");
    // The measurement's name is looked for in the document properties here, apart from the page
    // text that is read further down.
    const std::string info = run({ "pdfinfo", path });
    EXPECT_EQ(infoField(info, "Page size"), GetParam().pdfinfoSize) << info;
    EXPECT_EQ(infoField(info, "Pages"), "1") << info;
    EXPECT_NE(info.find("Msr 7"), std::string::npos) << info;
    run({ "qpdf", "--check", path });
    // The expected date is day first: 5 March 2024 becomes 05-03-2024. Edge 3 is the 600 mm side
    // of the 1200 by 600 piece, shown in metres.
    const std::string text = pdfText(path);
    for (const char* s : { "Detailed Measurement", "Kitchen Smith", "Island", "A & B <Ltd>", "Customer", "Call first",
             "05-03-2024", "Edge 3 (0.6000 m)", "Materials", "Granite Nero" })
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    const std::string fonts = run({ "pdffonts", path });
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    // Columns ... emb sub uni object-id generation: every font is embedded.
    int embedded = 0, total = 0;
    std::istringstream lines(fonts);
    bool body = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("----", 0) == 0) {
            body = true;
            continue;
        }
        // Lines before the dashes are headings, and shorter ones hold no font. The columns are
        // counted from the end because the type may be two words, as in "CID TrueType": the last
        // five words are emb, sub, uni and the two numbers of the object, so emb is at size - 5.
        std::istringstream words(line);
        std::vector<std::string> w { std::istream_iterator<std::string>(words), std::istream_iterator<std::string>() };
        if (!body || w.size() < 6)
            continue;
        ++total;
        embedded += w[w.size() - 5] == "yes";
    }
    // Without this check a listing that was not understood would pass, as 0 embedded equals 0
    // fonts.
    EXPECT_GT(total, 0) << fonts;
    EXPECT_EQ(embedded, total) << fonts;
}

INSTANTIATE_TEST_SUITE_P(Rows, PdfGeneratorPaper,
    ::testing::Values(PaperCase { PdfTemplate::A4, PdfTemplate::Portrait, "595 x 842 pts (A4)" },
        PaperCase { PdfTemplate::A4, PdfTemplate::Landscape, "842 x 595 pts (A4)" },
        PaperCase { PdfTemplate::A3, PdfTemplate::Portrait, "842 x 1191 pts (A3)" },
        PaperCase { PdfTemplate::Letter, PdfTemplate::Portrait, "612 x 792 pts (letter)" }));

TEST(PdfGeneratorReport, HtmlInfoTablesAndReportTexts)
{
    Fixture f;
    auto table = std::make_shared<TqnSD::MsrOutputTable>(u"Cut list");
    // A header row and 39 rows numbered 1 to 39. Letter and number together make each text unique
    // even though the letters start again after Z: row 15 is "P-15" and row 16 is "Q-16".
    table->rows().push_back({ { u"Part", 0x21, true }, { u"Length", 0x22, true } });
    for (int r = 1; r < 40; ++r)
        table->rows().push_back({ { u"Row " + std::u16string(1, u'A' + (r % 26)) + u"-"
                                          + std::u16string(QString::number(r).toStdU16String()),
                                      0x21, false },
            { u"12.5", 0x22, false } });
    f.model.outputTables.push_back(table);
    auto content = std::make_shared<TqnSD::MsrReportContent>();
    content->textTables.push_back({ "Sink", { "Model", "" }, { "Blanco 60", "" } });
    // A section whose names and values are all empty is left out with its title, whereas "Sink" is
    // printed although its second line is empty.
    content->textTables.push_back({ "Hidden section", { "" }, { "" } });
    content->textBlocks.push_back({ "Notes", "Edges polished." });
    f.model.reportContent = content;

    auto table1 = boxItem<PdfTable>(0, 20, 100, 80);
    // Splits the table over pages. The header counts as a line: the first page holds it and rows 1
    // to 15, so row 16 opens the second page, and 40 rows take three pages.
    static_cast<PdfTable&>(*table1).setMaxLinesPerPage(16);
    // The info text covers each outcome of a merge field: known fields are replaced, an unknown
    // one that starts with Prj disappears, and %Other%, which belongs to no known group, stays as
    // written.
    f.addPage(PdfPage::Table,
        items(std::move(table1),
            infoItem(
                0, u"<p>Project <b>%TqnProject%</b> for %PrjCustomer% in %MsrCustomer% %PrjGone%end %Other%</p>", 2)));
    f.addPage(PdfPage::ReportText, items(boxItem<PdfReportText>(0, 10, 100, 80)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "report.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    EXPECT_EQ(gen.tableSegments().size(), 3u);
    // Three table pages and one page for the report texts.
    ASSERT_EQ(gen.pageCount(), 4);
    ASSERT_TRUE(gen.generate()) << gen.errorString().toStdString();
    run({ "qpdf", "--check", path });
    keep(path, "report.pdf");
    EXPECT_EQ(infoField(run({ "pdfinfo", path }), "Pages"), "4");
    const std::string text = pdfText(path);
    // Splits the text at form feeds. pdftotext also ends the last page with one, which leaves an
    // extra piece at the end, hence the check for at least four.
    const auto pages = [&] {
        std::vector<std::string> out(1);
        for (char c : text)
            if (c == '\f')
                out.emplace_back();
            else
                out.back().push_back(c);
        return out;
    }();
    ASSERT_GE(pages.size(), 4u);
    for (int p = 0; p < 3; ++p) {
        EXPECT_NE(pages[p].find("Cut list"), std::string::npos) << p;
        EXPECT_NE(pages[p].find("%Other%"), std::string::npos) << p;
        EXPECT_NE(pages[p].find("Part"), std::string::npos) << "header on page " << p;
        EXPECT_NE(pages[p].find("Project Kitchen Smith for A & B <Ltd> in Room %PrjCustomer% end"), std::string::npos)
            << pages[p];
    }
    // The note stands on the pages that have a successor, not on the last part of the table.
    EXPECT_NE(pages[0].find("(continued on next page)"), std::string::npos);
    EXPECT_NE(pages[1].find("(continued on next page)"), std::string::npos);
    EXPECT_EQ(pages[2].find("(continued on next page)"), std::string::npos);
    // Together these two lines fix where the table breaks: row 16 is on the second page and row 15
    // is no longer there.
    EXPECT_NE(pages[1].find("Row Q-16"), std::string::npos) << pages[1];
    EXPECT_EQ(pages[1].find("Row P-15"), std::string::npos) << pages[1];
    EXPECT_NE(pages[3].find("Blanco 60"), std::string::npos) << pages[3];
    EXPECT_NE(pages[3].find("Edges polished."), std::string::npos);
    EXPECT_EQ(pages[3].find("Hidden section"), std::string::npos);
}

// The first half writes into a folder that does not exist: generate() must return false and leave
// an error text. The second half prints over an existing file.
TEST(PdfGeneratorReport, FailedWriteKeepsTheOldFile)
{
    Fixture f;
    f.model.sketchEntries.push_back({ rectangleSketch(100, 100), "S", {}, 2 });
    f.addPage(PdfPage::Sketch, items(boxItem<PdfSketch>(0, 0, 100, 100)));
    TqnTest::TempDir dir;
    const std::string bad = (dir.path() / "missing" / "x.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(bad), f.switches, f.texts, f.endings);
    EXPECT_FALSE(gen.generate());
    EXPECT_FALSE(gen.errorString().isEmpty());

    const std::string path = (dir.path() / "keep.pdf").string();
    {
        std::ofstream(path) << "old";
    }
    // Rights that differ from the usual defaults for new files, so that a report which merely got
    // fresh rights would be noticed.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    PdfGenerator ok(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_TRUE(ok.generate());
    run({ "qpdf", "--check", path });
    // Replaced whole: the old file's rights stay and no temporary is left beside it.
    struct stat st { };
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename(), "keep.pdf");
}

// Door "Back" is single and gives page 0; "Front" is double and gives page 1 for the active leaf
// and page 2 for the passive one.
TEST(PdfGeneratorDoor, SheetsOfSingleAndDoubleDoors)
{
    Fixture f;
    auto door = boxItem<PdfDoor>(0, 10, 100, 90, u"Door");
    static_cast<PdfDoor&>(*door).setUnitDisplay(static_cast<int32_t>(DoorUnits::InchFrac16));
    f.addPage(PdfPage::Door, items(std::move(door), infoItem(0, u"<p>Leaf %MsrName% %DoorLeaf%</p>", 0)));
    f.item->addDoor(TestDoor(0, "Back"));
    f.item->addDoor(TestDoor(3, "Front"));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "doors.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_EQ(gen.pageCount(), 3);
    ASSERT_TRUE(gen.generate());
    keep(path, "doors.pdf");
    run({ "qpdf", "--check", path });
    const std::string text = pdfText(path);
    std::vector<std::string> pages(1);
    for (char c : text) {
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back().push_back(c);
    }
    ASSERT_GE(pages.size(), 3u);
    // Widths of 774.7 mm are 30 1/2 inches, the halves 15 1/4.
    for (const std::string& p : { pages[0], pages[1], pages[2] }) {
        EXPECT_NE(p.find("Hinges"), std::string::npos) << p;
        EXPECT_NE(p.find("30 1/2"), std::string::npos) << p;
        EXPECT_NE(p.find("(15 1/4)"), std::string::npos) << p;
    }
    EXPECT_NE(pages[0].find("Locks"), std::string::npos);
    EXPECT_EQ(pages[1].find("Locks"), std::string::npos) << "no locks on the leaves of a double door";
    EXPECT_EQ(pages[2].find("Locks"), std::string::npos);
    // For a single door %MsrName% is empty, so the name "Back" does not appear between the two
    // words; the leaves of a double door get the door's name with (Active) or (Passive).
    EXPECT_NE(pages[0].find("Leaf A"), std::string::npos) << pages[0];
    EXPECT_NE(pages[1].find("Leaf Front (Active) A"), std::string::npos) << pages[1];
    EXPECT_NE(pages[2].find("Leaf Front (Passive) P"), std::string::npos) << pages[2];
}

// Prints the three kinds of picture an overview can carry: a logo, the stored image of the
// measurement and a signature. The logo is an argument of the data item, so the item of the
// Fixture is replaced, here with no project attributes at all.
TEST(PdfGeneratorReport, LogoOverviewAndSignature)
{
    Fixture f;
    QImage logo(64, 32, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    f.item = std::make_unique<SimplePdfDataItem>(
        "P", "M", QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)), nullptr, &f.model, nullptr, QPixmap::fromImage(logo));
    QImage overview(40, 20, QImage::Format_RGB32);
    overview.fill(Qt::yellow);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(overview.save(&buffer, "PNG"));
    }
    f.model.overviewImage = png;
    f.model.signature.name = "J. Mason";
    f.model.signature.disclaimer = "Measured on site; the customer approves the layout.";
    // An ordinary stroke, one whose two points coincide, and one with a single point that is not a
    // number. The last two have no length to draw and must not spoil the file.
    f.model.signature.polylines = { { { 0, 0 }, { 10, 5 }, { 20, 0 } }, { { 5, 5 }, { 5, 5 } }, { { NAN, 1 } } };
    f.model.sketchEntries.push_back({ rectangleSketch(100, 50), "E", {}, 4 });
    auto right = boxItem<PdfLogo>(0, 0, 20, 10);
    right->setAlign(PdfItem::AlignRight);
    right->setBorder(1);
    f.addPage(PdfPage::Overview,
        items(std::move(right), boxItem<PdfOverview>(0, 15, 100, 40, u"Measurement Overview"),
            boxItem<PdfSignature>(0, 60, 50, 30, u"Signature")));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "overview.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_EQ(gen.pageCount(), 1);
    ASSERT_TRUE(gen.generate());
    keep(path, "overview.pdf");
    run({ "qpdf", "--check", path });
    const std::string text = pdfText(path);
    for (const char* s : { "Measurement Overview", "J. Mason", "Measured on site", "Signature" })
        EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    const std::string images = run({ "pdfimages", "-list", path });
    // The listing gives width and height in pixels. Finding 64 by 32 and 40 by 20 shows that the
    // images are embedded at their own size and scaled only where they are placed.
    EXPECT_NE(images.find("   64    32"), std::string::npos) << images;
    EXPECT_NE(images.find("   40    20"), std::string::npos) << images;
}

// The dark pixels of a page with only a signature box, printed from the polylines, at 150 dpi.
int signatureInk(const std::vector<std::vector<QPointF>>& polylines, std::string& text)
{
    // Returns the ink and hands the page text back through the second parameter. Name and box are
    // the same for every call, so two results differ only by the strokes. A negative count means
    // that the page could not be rendered.
    Fixture f;
    f.model.signature.name = "J. Mason";
    f.model.signature.polylines = polylines;
    // The overview page is printed for a measurement with a sketch in its exploded view.
    f.model.sketchEntries.push_back({ rectangleSketch(100, 50), "E", {}, ReportSketchEntry::ExplodedView });
    f.addPage(PdfPage::Overview, items(boxItem<PdfSignature>(0, 0, 80, 40)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "signature.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    EXPECT_EQ(gen.pageCount(), 1);
    EXPECT_TRUE(gen.generate());
    text = pdfText(path);
    const int ink = TqnTest::pdfPageInk(path, 1, 150, QRectF(0, 0, 1, 1), 200);
    EXPECT_GE(ink, 0) << "the page renders";
    return ink;
}

TEST(PdfGeneratorSignature, PrintsTheNameAndTheStrokesButNoStrokeThatIsNotFinite)
{
    std::string text;
    // The baseline: name and box without strokes. The other two prints are compared with it, so no
    // absolute pixel count is needed.
    const int none = signatureInk({}, text);
    EXPECT_NE(text.find("J. Mason"), std::string::npos) << text;
    const int signed_ = signatureInk({ { { 0, 0 }, { 100, 50 }, { 200, 0 }, { 300, 50 } } }, text);
    EXPECT_GT(signed_, none + 20) << "the strokes are printed";
    // What a measurement with a stroke through a point that is not finite hands the report.
    TqnSD::MsrDataModel model(u"SN", 0, false);
    model.signature().setStrokes({ { { 0, 0 }, { NAN, 50 }, { 200, 0 } } });
    // Equal to the baseline, so the whole stroke is dropped, not just its bad point; joining (0,
    // 0) to (200, 0) would add ink. The path goes through reportModelOf because that is how a
    // measurement becomes a report.
    EXPECT_EQ(signatureInk(reportModelOf(model).signature.polylines, text), none);
}

// The same mask on two page types: rows that describe a sketch are printed on the sketch page and
// left out on the door page, while project, measurement and date are on both. The outline is open,
// so its area row holds a text instead of a number.
TEST(PdfGeneratorInfo, RowsDependOnThePage)
{
    Fixture f;
    auto open = std::make_shared<Sketch>();
    const std::vector<Point2D> pts { { 0, 0 }, { 100, 0 }, { 100, 50 } };
    open->addContour("open", CompositeCurve2D::polyline(pts, false));
    f.model.sketchEntries.push_back({ open, "Open piece", {}, 2 });
    f.item->addDoor(TestDoor(0, "Back"));
    f.addPage(PdfPage::Sketch, items(infoItem(PdfInfo::Tracelon)));
    f.addPage(PdfPage::Door, items(infoItem(PdfInfo::Tracelon)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "info.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_EQ(gen.pageCount(), 2);
    ASSERT_TRUE(gen.generate());
    const std::string text = pdfText(path);
    const size_t split = text.find('\f');
    ASSERT_NE(split, std::string::npos);
    const std::string sketchPage = text.substr(0, split), doorPage = text.substr(split);
    for (const char* s :
        { "Project", "Measurement", "Sketch", "Open piece", "Area", "No closed outline", "Bounding box", "Date" })
        EXPECT_NE(sketchPage.find(s), std::string::npos) << s << "\n" << sketchPage;
    for (const char* s : { "Project", "Measurement", "Date" })
        EXPECT_NE(doorPage.find(s), std::string::npos) << s;
    for (const char* s : { "Sketch", "Area", "Bounding box" })
        EXPECT_EQ(doorPage.find(s), std::string::npos) << s << "\n" << doorPage;
}

// One case of the area test. The sketch is a function, so it is built inside the test that uses it
// and not while the tests are being registered.
struct AreaRow {
    const char* name;
    std::function<SketchPtr()> sketch;
    // The Area row's value as the page shows it.
    const char* area;
};

// GoogleTest finds this by argument lookup when it prints a parameter, so it has to stay in the
// namespace of AreaRow. Without it the struct would be shown as raw bytes.
void PrintTo(const AreaRow& row, std::ostream* os)
{
    *os << row.name;
}

// Adds the closed contours first and then the open ones. The points of a closed contour do not
// repeat the first one, as polyline() closes it.
SketchPtr outlineSketch(const std::vector<std::vector<Point2D>>& closed, const std::vector<std::vector<Point2D>>& open)
{
    auto sketch = std::make_shared<Sketch>();
    for (const std::vector<Point2D>& points : closed)
        sketch->addContour("closed", CompositeCurve2D::polyline(points, true));
    for (const std::vector<Point2D>& points : open)
        sketch->addContour("open", CompositeCurve2D::polyline(points, false));
    return sketch;
}

// 990 mm square: 0.99 * 0.99 = 0.9801 square metres, a value that uses all four printed decimals.
const std::vector<Point2D> kSquare { { 0, 0 }, { 990, 0 }, { 990, 990 }, { 0, 990 } };

class PdfGeneratorInfoArea : public ::testing::TestWithParam<AreaRow> { };

// The Area row gives the net area of the closed contours, as Draw does; a line beside them
// leaves it alone, and only a piece with no closed contour, or one that crosses itself, has
// none, which the row names in Draw's words instead of giving it an area.
TEST_P(PdfGeneratorInfoArea, IsTheNetAreaOfTheClosedContours)
{
    Fixture f;
    f.model.sketchEntries.push_back({ GetParam().sketch(), "Top", {}, 2 });
    f.addPage(PdfPage::Sketch, items(infoItem(PdfInfo::Tracelon)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "area.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_EQ(gen.pageCount(), 1);
    ASSERT_TRUE(gen.generate());
    const std::string text = pdfText(path);
    std::string areaLine;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Keeps the last line that contains the word, since the value stands on the same line as
        // its label.
        if (line.find("Area") != std::string::npos)
            areaLine = line;
    }
    ASSERT_FALSE(areaLine.empty()) << text;
    // Reduces the line to its value. Reading one word skips the padding after the label, getline
    // adds the remainder with its inner blanks, and trailing blanks are cut: "Area     No closed
    // outline  " becomes "No closed outline".
    std::istringstream words(areaLine.substr(areaLine.find("Area") + 4));
    std::string value, rest;
    words >> value;
    std::getline(words, rest);
    value += rest;
    while (!value.empty() && value.back() == ' ')
        value.pop_back();
    EXPECT_EQ(value, GetParam().area) << text;
}

INSTANTIATE_TEST_SUITE_P(Rows, PdfGeneratorInfoArea,
    ::testing::Values(AreaRow { "ClosedOutline", [] { return outlineSketch({ kSquare }, {}); }, "0.9801 m\u00b2" },
        AreaRow { "ClosedOutlineWithAnOpenLineFromItsFirstCorner",
            [] {
                // The line starts on a corner of the square, so it touches the outline without
                // being part of it.
                return outlineSketch({ kSquare }, { { { 0, 0 }, { -300, -200 } } });
            },
            "0.9801 m\u00b2" },
        AreaRow { "OutlineWithAHoleAndAnOpenLine",
            [] {
                // 1000 * 1000 less the hole of 500 * 200 leaves 900000 square millimetres, or
                // 0.9000 square metres. Both contours run in the same direction, so the hole has
                // to be recognised by its position and not by its winding.
                return outlineSketch({ { { 0, 0 }, { 1000, 0 }, { 1000, 1000 }, { 0, 1000 } },
                                         { { 100, 100 }, { 600, 100 }, { 600, 300 }, { 100, 300 } } },
                    { { { 0, 1000 }, { 500, 1400 }, { 1000, 1000 } } });
            },
            "0.9000 m\u00b2" },
        AreaRow { "OpenOutlineOnly",
            [] {
                return outlineSketch({}, { { { 0, 0 }, { 100, 0 }, { 100, 50 } } });
            },
            "No closed outline" },
        AreaRow { "OutlineInTwoRunsThatMeet",
            [] {
                // Neither run is closed, but each ends where the other begins; together they go
                // round the square and count as a closed outline.
                return outlineSketch(
                    {}, { { { 0, 0 }, { 990, 0 }, { 990, 990 } }, { { 990, 990 }, { 0, 990 }, { 0, 0 } } });
            },
            "0.9801 m\u00b2" },
        AreaRow { "SelfCrossingOutlineBesideAnOpenLine",
            [] {
                // The edges cross at (500, 500). The two triangles have opposite winding, so a
                // plain signed sum would give 0 rather than show that there is no usable area.
                return outlineSketch(
                    { { { 0, 0 }, { 1000, 1000 }, { 1000, 0 }, { 0, 1000 } } }, { { { 0, 0 }, { -300, -200 } } });
            },
            "No closed outline" }),
    [](const ::testing::TestParamInfo<AreaRow>& row) { return std::string(row.param.name); });

// The portrait flag and the door units are read through free functions, so they are state outside
// the generator. Printing a landscape door sheet in inches needs other values for a while, and
// code that runs afterwards must find the old ones.
TEST(PdfGeneratorState, PortraitFlagAndDoorUnitsAreRestored)
{
    Fixture f;
    f.tmpl.setPaperOrientation(PdfTemplate::Landscape);
    auto door = boxItem<PdfDoor>(0, 0, 100, 100);
    static_cast<PdfDoor&>(*door).setUnitDisplay(6);
    f.addPage(PdfPage::Door, items(std::move(door)));
    f.item->addDoor(TestDoor(0, "Back"));
    const bool portrait = reportPortrait();
    const DoorUnits units = doorUnitsDisplay();
    TqnTest::TempDir dir;
    PdfGenerator gen(
        f.item.get(), &f.tmpl, QString::fromStdString((dir.path() / "d.pdf").string()), f.switches, f.texts, f.endings);
    // The units come from the door item of the template and are known before anything is printed.
    EXPECT_EQ(gen.doorUnits(), DoorUnits::InchFrac16);
    ASSERT_TRUE(gen.generate());
    EXPECT_EQ(reportPortrait(), portrait);
    EXPECT_EQ(doorUnitsDisplay(), units);
}

// A part switched off does not remove its page: generate() still succeeds, but the text of the
// legend is gone. The same generator then prints a second time over its own file with the sketch
// and its ending marks.
TEST(PdfGeneratorReport, ProfileEndingsAndSwitchesOff)
{
    Fixture f;
    f.endings.show = true;
    f.model.sketchEntries.push_back({ rectangleSketch(500, 300, true), "S", {}, 2 });
    f.addPage(PdfPage::Sketch, items(boxItem<PdfSketch>(0, 0, 100, 100)));
    f.switches[PdfGenerator::Sketches] = 0;
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "off.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_TRUE(gen.generate());
    EXPECT_EQ(pdfText(path).find("Profiles"), std::string::npos);
    f.switches[PdfGenerator::Sketches] = 1;
    ASSERT_TRUE(gen.generate());
    run({ "qpdf", "--check", path });
}

// Stands in for the page and keeps only the polylines drawn in opaque blue, the default colour of
// the ending marks. It remembers the latest pen and ignores save() and restore(), so a mark counts
// only if the pen was set to blue last. Points arrive already transformed to device coordinates.
class Recorder : public SketchPaintTarget {
public:
    void save() override { }
    void restore() override { }
    void setPen(uint32_t argb, double, const std::vector<double>& dashes) override
    {
        colour = argb;
        dashed = !dashes.empty();
    }
    void drawPolyline(std::span<const Point2D> points) override
    {
        if (colour == 0xFF0000FFu)
            marks.emplace_back(points.begin(), points.end());
    }
    void drawText(Point2D, Point2D, double, const std::string&) override { }
    uint32_t colour = 0;
    bool dashed = false;
    std::vector<std::vector<Point2D>> marks;
};

// A mark belongs at each corner where the profiles of the two meeting edges differ, the corner
// between the last and first edge included. With 0, 0, 1, 1 that is after edge 1 and after edge 3,
// so two marks; a single edge with a profile among bare ones also gives two, one at each end.
TEST(PdfGeneratorEndings, OneMarkWhereTheProfileChanges)
{
    struct Row {
        std::vector<int> profiles; // per edge of a closed rectangle, -1 none
        size_t marks;
    };
    for (const Row& row : { Row { { 0, 1, 2, 3 }, 4 }, Row { { 0, 0, 0, 0 }, 0 }, Row { { 0, 0, 1, 1 }, 2 },
             Row { { -1, -1, 0, -1 }, 2 }, Row { { -1, -1, -1, -1 }, 0 } }) {
        Fixture f;
        f.endings.show = true;
        PdfGenerator gen(f.item.get(), &f.tmpl, "unused.pdf", f.switches, f.texts, f.endings);
        auto sketch = std::make_shared<Sketch>();
        const std::vector<Point2D> pts { { 0, 0 }, { 100, 0 }, { 100, 50 }, { 0, 50 } };
        SketchContour& c = sketch->addContour("r", CompositeCurve2D::polyline(pts, true));
        // Four separate objects that are all default constructed, so a change of profile is
        // noticed without the names being different.
        std::vector<ProfilePtr> profiles;
        for (int i = 0; i < 4; ++i)
            profiles.push_back(std::make_shared<Profile>());
        std::vector<SketchContour::DisplayInfoPtr> infos;
        for (int p : row.profiles) {
            auto info = std::make_shared<SketchContour::DisplayInfo>();
            // With -1 the info stays without a profile, and two such neighbours count as equal.
            if (p >= 0)
                info->profile = profiles[static_cast<size_t>(p)];
            infos.push_back(info);
        }
        c.assign(c.curve(), infos);
        Recorder rec;
        {
            // Doubles both axes: a 100 mm edge becomes 200 device pixels. The marks must stay 500
            // long all the same, as their length does not follow the scale of the sketch.
            SketchPainter sp(rec, Transformation2D { 2, 0, 0, 0, 2, 0 });
            gen.drawProfileEndings(sp, *sketch);
        }
        EXPECT_EQ(rec.marks.size(), row.marks);
        EXPECT_TRUE(row.marks == 0 || rec.dashed) << "dotted by default";
        for (const auto& m : rec.marks) {
            ASSERT_GE(m.size(), 2u);
            // Half length 250 device pixels either side of the corner, through a scale of 2.
            EXPECT_NEAR(std::hypot(m.back().x - m.front().x, m.back().y - m.front().y), 500.0, 1e-6);
        }
    }
}

// Counts matches by starting each search one character after the last hit, so overlapping ones
// count too: "aa" occurs twice in "aaa".
size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(PdfGeneratorLegend, MiscellaneousItemsLeaveOutTheSketchsOwnNames)
{
    // A text that repeats the display name of the profile on the cutout's edge is not listed
    // again under "Miscellaneous"; another text is, as its name, ": " and its text, and a text
    // without a name (one written on the Sketch page) as its text alone.
    Fixture f;
    SketchPtr sketch = rectangleSketch(500, 300);
    auto bevel = std::make_shared<Profile>();
    // The display name is made of the profile's name and its property, "Bevel: 20 mm", the same
    // string that the first text below gives as name and text.
    bevel->name = "Bevel";
    Property size;
    size.fieldId = 53;
    size.value = Value::fromText("20 mm");
    bevel->properties.push_back(size);
    auto info = std::make_shared<SketchContour::DisplayInfo>();
    info->profile = bevel;
    auto cut = std::make_shared<Cutout>();
    cut->contours->push_back(SketchContour("sink",
        CompositeCurve2D::polyline(
            std::vector<Point2D> { { 100, 100 }, { 200, 100 }, { 200, 200 }, { 100, 200 } }, true),
        info));
    sketch->cutouts.push_back(cut);
    // In turn: the text that repeats the profile, one with a name of its own, and one without a
    // name.
    for (const auto& [name, text] :
        { std::pair { "Bevel", "20 mm" }, std::pair { "Tap", "left side" }, std::pair { "", "Seam here" } }) {
        SketchText t;
        t.annotation = name;
        t.text = text;
        sketch->features.push_back(std::make_shared<SketchFeature>(t));
    }
    f.model.sketchEntries.push_back({ sketch, "S", {}, 2 });
    auto legend = boxItem<PdfSketch>(0, 0, 100, 100);
    static_cast<PdfSketch&>(*legend).setLegendaAlign(1);
    f.addPage(PdfPage::Sketch, items(std::move(legend)));
    f.switches[PdfGenerator::Measures] = 0;
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "legend.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_TRUE(gen.generate());
    const std::string text = pdfText(path);
    EXPECT_EQ(occurrences(text, "Miscellaneous"), 1u) << text;
    EXPECT_EQ(occurrences(text, "Tap: left side"), 1u) << text;
    EXPECT_EQ(occurrences(text, "Seam here"), 1u) << text;
    // An unnamed text must not be left with the separator in front of it.
    EXPECT_EQ(occurrences(text, ": Seam here"), 0u) << text;
    // Once, for the profile itself. Two would mean that the repeated text was listed as well.
    EXPECT_EQ(occurrences(text, "Bevel: 20 mm"), 1u) << text;
}

TEST(ProfileEndingSettings, DefaultsStoredValuesAndBadLengths)
{
    TqnTest::TempDir dir;
    const QString ini = QString::fromStdString((dir.path() / "s.ini").string());
    {
        // The file does not exist yet, so every value read is a default. Pen style 3 is
        // Qt::DotLine.
        QSettings empty(ini, QSettings::IniFormat);
        const ProfileEndingSettings d = ProfileEndingSettings::load(empty);
        EXPECT_FALSE(d.show);
        EXPECT_EQ(d.penStyle, 3);
        EXPECT_EQ(d.lineColor, QColor(Qt::blue));
        EXPECT_EQ(d.lineLength, 5.0);
    }
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue("ProfileEndings/Show", true);
        s.setValue("ProfileEndings/PenStyle", 1);
        // A colour stored without an alpha byte is accepted too. The comparison goes through
        // rgb(), which leaves the alpha of the loaded colour out.
        s.setValue("ProfileEndings/LineColor", 0xFF0000);
        s.setValue("ProfileEndings/LineLength", 7.5);
        const ProfileEndingSettings v = ProfileEndingSettings::load(s);
        EXPECT_TRUE(v.show);
        EXPECT_EQ(v.penStyle, 1);
        EXPECT_EQ(v.lineColor.rgb(), QColor(255, 0, 0).rgb());
        EXPECT_EQ(v.lineLength, 7.5);
        // Each of these falls back to 5.0: not a number, too large for a double, negative, and no
        // number at all.
        for (const char* bad : { "nan", "1e999", "-3", "x" }) {
            s.setValue("ProfileEndings/LineLength", bad);
            EXPECT_EQ(ProfileEndingSettings::load(s).lineLength, 5.0) << bad;
        }
    }
}

TEST(ProfileEndingSettings, StoreWritesTheFourKeysThatLoadReads)
{
    TqnTest::TempDir dir;
    const QString ini = QString::fromStdString((dir.path() / "s.ini").string());
    ProfileEndingSettings chosen;
    chosen.show = true;
    chosen.penStyle = 2;
    chosen.lineColor = QColor(0x12, 0x34, 0x56);
    chosen.lineLength = 10.0;
    {
        QSettings s(ini, QSettings::IniFormat);
        chosen.store(s);
    }
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_EQ(s.value("ProfileEndings/Show").toBool(), true);
    EXPECT_EQ(s.value("ProfileEndings/PenStyle").toInt(), 2);
    // Read as unsigned because 0xFF123456 does not fit into a signed 32-bit integer. The leading
    // FF is the opaque alpha.
    EXPECT_EQ(s.value("ProfileEndings/LineColor").toUInt(), 0xFF123456u) << "the colour as ARGB";
    EXPECT_EQ(s.value("ProfileEndings/LineLength").toDouble(), 10.0);
    EXPECT_EQ(ProfileEndingSettings::load(s), chosen);
}

// The dark pixels of the first page inside a box given in fractions of the page, at 50 dpi.
int pageInk(const std::string& pdf, double left, double top, double width, double height)
{
    return TqnTest::pdfPageInk(pdf, 1, 50, QRectF(left, top, width, height));
}

// One case of the overview test: whether the item has a measurement, whether that has a stored
// picture, and whether ink of the sketch is expected.
struct OverviewRow {
    const char* name;
    bool model;
    bool picture;
    bool sketchInk; // the exploded view drawn where no picture is
};

class PdfGeneratorOverview : public ::testing::TestWithParam<OverviewRow> { };

// Without a picture of the measurement the overview draws the sketches of the exploded view,
// also for an item without a measurement (a drawing); a picture is drawn instead of them.
TEST_P(PdfGeneratorOverview, DrawsThePictureOrTheExplodedView)
{
    const OverviewRow& row = GetParam();
    Fixture f;
    ReportSketchEntries entries { { rectangleSketch(1000, 500), "E", {}, ReportSketchEntry::ExplodedView } };
    f.model.sketchEntries = entries;
    if (row.picture) {
        // The picture is all white, so the ink that is found can only come from the exploded view.
        QImage overview(40, 20, QImage::Format_RGB32);
        overview.fill(Qt::white);
        QBuffer buffer(&f.model.overviewImage);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(overview.save(&buffer, "PNG"));
    }
    // The item gets the sketch entries directly and no model; the entries are a local of the test
    // and live until its end.
    if (!row.model)
        f.item
            = std::make_unique<SimplePdfDataItem>("P", "M", QDateTime::currentDateTime(), nullptr, nullptr, &entries);
    f.addPage(PdfPage::Overview, items(boxItem<PdfOverview>(0, 0, 100, 50)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "overview.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_EQ(gen.pageCount(), 1);
    EXPECT_TRUE(gen.overviewHasDrawing());
    ASSERT_TRUE(gen.generate()) << gen.errorString().toStdString();
    // The box ends at half the height of the page; the strip is a little taller so that strokes on
    // its edge are counted.
    const int ink = pageInk(path, 0.0, 0.0, 1.0, 0.55);
    if (row.sketchInk)
        EXPECT_GT(ink, 200);
    else
        EXPECT_LT(ink, 20);
}

INSTANTIATE_TEST_SUITE_P(Rows, PdfGeneratorOverview,
    ::testing::Values(OverviewRow { "MeasurementWithoutPicture", true, false, true },
        OverviewRow { "DrawingWithoutMeasurement", false, false, true },
        OverviewRow { "PictureInstead", true, true, false }),
    [](const auto& row) { return std::string(row.param.name); });

struct LayersRow {
    const char* name;
    const char* file; // a measurement of the corpora; none: an empty measurement
    bool picture; // a stored picture of the measurement, all white
    bool layersInk;
};

void PrintTo(const LayersRow& row, std::ostream* os)
{
    *os << row.name;
}

class PdfGeneratorOverviewLayers : public ::testing::TestWithParam<LayersRow> { };

// A measurement saved without a picture and without sketches for the overview shows its
// layers' contours in the overview's frame, as the explorer's preview shows them; a stored
// picture is drawn instead; an empty measurement leaves the frame empty, and says so first.
TEST_P(PdfGeneratorOverviewLayers, DrawsTheLayersWhereThereIsNoPicture)
{
    const LayersRow& row = GetParam();
    std::unique_ptr<TqnSD::MsrDataModel> model;
    if (row.file != nullptr) {
        Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> loaded = TqnSD::loadMeasurementFile(
            QFileInfo(QString::fromStdString((TqnTest::sourceRoot() / row.file).string())), QString(), QString());
        ASSERT_TRUE(loaded) << loaded.message().toStdString();
        model = std::move(loaded).value();
    }
    else {
        model = std::make_unique<TqnSD::MsrDataModel>(u"SN", 0, false);
    }
    // A precondition: a file that already had a preview would make the case without a picture
    // meaningless.
    ASSERT_TRUE(model->preview().data.empty());
    if (row.picture) {
        QImage white(40, 20, QImage::Format_RGB32);
        white.fill(Qt::white);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(white.save(&buffer, "PNG"));
        model->preview().data.assign(png.begin(), png.end());
        model->preview().format = "png";
    }
    // Built only after the preview is set, so that the item sees the finished model. The model is
    // declared earlier and so outlives the item; the item of the Fixture is not used here.
    SimplePdfDataItem item("Kitchen", {}, *model);
    Fixture f;
    f.addPage(PdfPage::Overview, items(boxItem<PdfOverview>(10, 10, 80, 40)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "layers.pdf").string();
    PdfGenerator gen(&item, &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    // No sketch asks for the exploded view, so the overview page would not be planned by itself.
    // The call changes the plan and has to come before the page count is read.
    gen.planOverviewAlways();
    ASSERT_EQ(gen.pageCount(), 1);
    // What the page shows is known before it is drawn: only the empty measurement has nothing.
    EXPECT_EQ(gen.overviewHasDrawing(), row.layersInk || row.picture);
    ASSERT_TRUE(gen.generate()) << gen.errorString().toStdString();
    keep(path, std::string("layers-") + row.name + ".pdf");
    // Inside the item's frame, and nothing of the drawing outside it.
    const int inside = pageInk(path, 0.1, 0.1, 0.8, 0.4);
    if (row.layersInk)
        EXPECT_GT(inside, 200);
    else
        EXPECT_LT(inside, 20);
    EXPECT_EQ(pageInk(path, 0.0, 0.55, 1.0, 0.45), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, PdfGeneratorOverviewLayers,
    ::testing::Values(LayersRow { "CountertopWithoutPictureOrSketches",
                          "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8", false, true },
        LayersRow { "EmptyMeasurementLeavesTheFrameEmpty", nullptr, false, false },
        LayersRow { "StoredPictureInstead", "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8", true, false }),
    [](const auto& row) { return std::string(row.param.name); });

// A report asked to open with its overview has that page although no sketch asks for it.
TEST(PdfGeneratorPlan, OverviewAlwaysPlansTheFirstPage)
{
    // The only sketch asks for a page of its own, so the plan starts with one page. Once the
    // overview is forced it takes page 0, as it comes first in the template, and the sketch moves
    // to page 1.
    Fixture f;
    f.model.sketchEntries.push_back({ rectangleSketch(100, 50), "S", {}, ReportSketchEntry::OwnPage });
    f.addPage(PdfPage::Overview, items(boxItem<PdfOverview>(0, 0, 100, 100)));
    f.addPage(PdfPage::Sketch, items(boxItem<PdfSketch>(0, 0, 100, 100)));
    PdfGenerator gen(f.item.get(), &f.tmpl, "unused.pdf", f.switches, f.texts, f.endings);
    EXPECT_EQ(gen.pageCount(), 1);
    gen.planOverviewAlways();
    EXPECT_EQ(gen.pageCount(), 2);
    PdfTemplate copy(f.tmpl);
    EXPECT_EQ(gen.getPdfTemplatePage(copy, 0)->pageType(), PdfPage::Overview);
    EXPECT_EQ(gen.sketchEntryForPage(1)->name, "S");
    // Without an Overview page in the template there is none to plan.
    Fixture g;
    g.addPage(PdfPage::Sketch, items(boxItem<PdfSketch>(0, 0, 100, 100)));
    PdfGenerator none(g.item.get(), &g.tmpl, "unused.pdf", g.switches, g.texts, g.endings);
    none.planOverviewAlways();
    EXPECT_EQ(none.pageCount(), 0);
}

// A dimension's lines and label are fitted into the item with the outline: none of it is
// drawn past the item's edge.
TEST(PdfGeneratorSketch, DimensionsStayInsideTheItem)
{
    Fixture f;
    SketchPtr sketch = rectangleSketch(1000, 500);
    sketch->material.reset();
    // A dimension of the lower edge, its line and label well below the outline.
    sketch->features.push_back(std::make_shared<SketchFeature>(
        SketchFeature::Body(layoutLinearDimension({ 440, -400 }, { 120, 60 }, { 0, 0 }, { 1000, 0 }, { 1, 0 }))));
    f.model.sketchEntries.push_back({ sketch, "S", {}, ReportSketchEntry::OwnPage });
    // The outline lies between y = 0 and 500 and the dimension reaches down to y = -400. Were only
    // the outline fitted into the box, the dimension would be drawn below it.
    f.addPage(PdfPage::Sketch, items(boxItem<PdfSketch>(0, 0, 100, 50)));
    TqnTest::TempDir dir;
    const std::string path = (dir.path() / "sketch.pdf").string();
    PdfGenerator gen(f.item.get(), &f.tmpl, QString::fromStdString(path), f.switches, f.texts, f.endings);
    ASSERT_TRUE(gen.generate()) << gen.errorString().toStdString();
    keep(path, "dimension.pdf");
    EXPECT_GT(pageInk(path, 0.0, 0.0, 1.0, 0.5), 200);
    // The box ends at 0.5. The strip begins half a per cent lower, about three pixels at 50 dpi,
    // which leaves room for a stroke on the edge itself.
    EXPECT_EQ(pageInk(path, 0.0, 0.505, 1.0, 0.495), 0);
}

} // namespace

} // namespace pdf_generator_test
} // namespace
