/*
 * Checks how PdfGenerator lays out pages, on a painter and in a PDF file, and which resources
 * report HTML may load. Report builds a generator with one page per sketch, and Preview gives it a
 * small image to paint on. The painter tests read the result from the final transform and from
 * pixel colours: grey is untouched, white is a separator, anything else is drawn content. The file
 * tests let pdfinfo and qpdf judge what was written.
 */
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QUrl>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include "report/InfoBlock.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"
#include "testsupport/TestSupport.h"

namespace {
namespace pdf_generator_paging_test {

using namespace Tqn;

// Differs from the white paper colour, so a pixel tells whether it was left alone or painted as a
// separator.
const QRgb kBackground = qRgb(128, 128, 128);

// A report of one sketch page per sketch; sketch k is a rectangle whose height grows with k,
// so every page draws something of its own in the middle half of the page.
struct Report {
    // The generator holds pointers to the item and the template, and the item one to the model.
    // They are declared before it and so destroyed after it. Moving a Report would leave these
    // pointers aimed at the old object.
    ReportModel model;
    std::unique_ptr<SimplePdfDataItem> item;
    PdfTemplate tmpl;
    char switches[7] = { 1, 1, 1, 1, 1, 1, 1 };
    DoorTexts texts;
    ProfileEndingSettings endings;
    std::unique_ptr<PdfGenerator> generator;

    Report(int pages, const QString& file = QStringLiteral("unused.pdf"))
    {
        for (int k = 0; k < pages; ++k) {
            auto s = std::make_shared<Sketch>();
            // Heights of 100, 250, 400, 550 and 700 for five sketches, so no two pages look alike.
            const double h = 100.0 + 150.0 * k;
            const std::vector<Point2D> corners { { 0, 0 }, { 1000, 0 }, { 1000, h }, { 0, h } };
            s->addContour("outline", CompositeCurve2D::polyline(corners, true));
            model.sketchEntries.push_back({ s, "S" + std::to_string(k), {}, 2 });
        }
        item = std::make_unique<SimplePdfDataItem>(
            "Project", "Msr", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), nullptr, &model);
        PdfPage page(PdfPage::Sketch);
        PdfSketch sketch;
        sketch.setPosX(30);
        sketch.setPosY(25);
        sketch.setWidth(40);
        sketch.setHeight(50);
        page.items().add(sketch);
        // One template page is enough: a sketch page is repeated for each sketch, so five sketches
        // give a pageCount() of 5.
        tmpl.pages().add(page);
        generator = std::make_unique<PdfGenerator>(item.get(), &tmpl, file, switches, texts, endings);
    }
};

// A page-sized image in the background colour, painted at a quarter of its size so that
// the stacked pages below the first stay in view.
struct Preview {
    // Declared before the painter and so destroyed after it, which matters when a failing ASSERT
    // leaves a test before done() has ended the painting. At a quarter of the size a page takes
    // 148.5 rows, so the image has room for three pages and their gaps.
    QImage image { 420, 594, QImage::Format_RGB32 };
    QPainter painter;

    Preview()
    {
        image.fill(kBackground);
        painter.begin(&image);
        painter.scale(0.25, 0.25);
    }
    // Painting ends before the image is handed out; nothing may be drawn through the painter after
    // this.
    QImage done()
    {
        painter.end();
        return image;
    }
};

// Rows (in image pixels) where column x is in the paper colour.
std::vector<int> paperRows(const QImage& image, int x)
{
    // Only exact white counts, so softened edges of a line are left out.
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) == qRgb(255, 255, 255))
            rows.push_back(y);
    return rows;
}

// Whether the band of image rows holds anything drawn (neither background nor paper).
bool drawnIn(const QImage& image, int top, int bottom)
{
    // The bottom row is not included and the range is clipped to the image. Only the left quarter
    // is scanned, since the scaled page is no wider than that. White separators do not count as
    // drawn.
    for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y)
        for (int x = 0; x < image.width() / 4; ++x) {
            const QRgb p = image.pixel(x, y);
            if (p != kBackground && p != qRgb(255, 255, 255))
                return true;
        }
    return false;
}

TEST(PdfGeneratorPaging, OnePageOfFiveDrawsThatPageAndOneSeparator)
{
    Report report(5);
    ASSERT_EQ(report.generator->pageCount(), 5);
    std::vector<QImage> single;
    for (int page = 0; page < 5; ++page) {
        // A new preview for each page, so each starts untouched and with its transform at the top.
        Preview p;
        ASSERT_TRUE(report.generator->generate(page, &p.painter));
        // The painter moved below the page: by the device height and 20 after the first,
        // and 10 after a later one.
        EXPECT_DOUBLE_EQ(p.painter.worldTransform().dy(), 0.25 * (594 + (page == 0 ? 20 : 10))) << page;
        single.push_back(p.done());
    }
    const QImage& third = single[2];
    // Unlike its neighbours, so page 2 was really selected and the same page not drawn each time.
    EXPECT_NE(third, single[1]);
    EXPECT_NE(third, single[3]);
    EXPECT_TRUE(drawnIn(third, 0, 594 / 4));
    EXPECT_FALSE(drawnIn(third, 594 / 4, 594)) << "only the one page";
    // Column 2 of the image is left of every item: there only the separator shows, its pen
    // 10 wide about 5 above the page's end: 594 + 10 - 5 in page units.
    const std::vector<int> rows = paperRows(third, 2);
    // The separator's centre is at 599 in page units, which is row 149. Its pen of 10 shrinks to
    // about 2.5 rows, so a spread of up to 4 still means a single line.
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.front(), (594 + 10 - 5) / 4);
    EXPECT_GE(rows.back(), (594 + 10 - 5) / 4);
    EXPECT_LE(rows.back() - rows.front(), 4) << "one separator";

    // Pages count from 0, so 5 is the first one past the end. That is no failure, but neither may
    // the painter move nor a separator appear.
    Preview past;
    EXPECT_TRUE(report.generator->generate(5, &past.painter)) << "past the end draws nothing";
    EXPECT_DOUBLE_EQ(past.painter.worldTransform().dy(), 0.0);
    const QImage untouched = past.done();
    EXPECT_FALSE(drawnIn(untouched, 0, untouched.height()));
    EXPECT_TRUE(paperRows(untouched, 2).empty());
}

TEST(PdfGeneratorPaging, PagesStackTwentyThenTenApart)
{
    Report report(3);
    Preview p;
    ASSERT_TRUE(report.generator->generate(-1, &p.painter));
    const int h = 594;
    // -1 means all pages. The total is 1782 + 40 = 1822 page units, or 455.5 in the image.
    EXPECT_DOUBLE_EQ(p.painter.worldTransform().dy(), 0.25 * (3 * h + 20 + 10 + 10));
    const QImage image = p.done();
    // The page starts: 0, 614 and 1218. Page 1, for example, is searched in rows 153 to 301.
    const int tops[] = { 0, h + 20, 2 * h + 30 };
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(drawnIn(image, tops[k] / 4, (tops[k] + h) / 4)) << "page " << k;
    // One paper-coloured band 5 above each page's start after the first, and one below the last.
    const std::vector<int> rows = paperRows(image, 2);
    // The separators lie at 609, 1213 and 1817 in page units, that is in rows 152, 303 and 454.
    for (int top : { h + 20, 2 * h + 30, 3 * h + 40 }) {
        const int centre = (top - 5) / 4;
        EXPECT_NE(std::find(rows.begin(), rows.end(), centre), rows.end()) << top;
    }
    // The reverse check: any white row in this column must lie within 2 rows of one of the three
    // separators, so there are no extra ones.
    for (int y : rows) {
        const bool nearSeparator = std::abs(y - (h + 15) / 4) <= 2 || std::abs(y - (2 * h + 25) / 4) <= 2
            || std::abs(y - (3 * h + 35) / 4) <= 2;
        EXPECT_TRUE(nearSeparator) << y;
    }
}

TEST(PdfGeneratorPaging, SeparatorKeepsThePenAndUsesThePaperColour)
{
    Report report(1);
    report.generator->setPaperColor(QColor(Qt::red));
    QImage image(100, 200, QImage::Format_RGB32);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setPen(QPen(QColor(Qt::blue), 1));
    report.generator->drawPageSeparator(painter, 0);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    EXPECT_EQ(painter.pen().width(), 1);
    // The image is 200 high, so the move is 200 + 20 for page 0 and 200 + 10 for a later one.
    EXPECT_DOUBLE_EQ(painter.worldTransform().dy(), 220.0);
    // Without the reset the second move would add to the first and give 430.
    painter.resetTransform();
    report.generator->drawPageSeparator(painter, 3);
    EXPECT_DOUBLE_EQ(painter.worldTransform().dy(), 210.0);
    painter.end();
}

// A failing tool is reported with its output, but the test goes on and the output is still
// returned.
std::string run(const std::vector<std::string>& argv)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker(argv);
    EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.output;
    return r.output;
}

// The page count pdfinfo gives.
std::string pages(const std::string& path)
{
    const std::string info = run({ "pdfinfo", path });
    const size_t at = info.find("Pages:");
    // Without the label the whole output is returned, so the failing comparison shows what pdfinfo
    // said.
    if (at == std::string::npos)
        return info;
    // Skips the six characters of "Pages:" and the blanks after it, then takes the rest of the
    // line: "Pages:   5" gives "5". If no line end follows, substr stops at the end of the text.
    size_t b = at + 6;
    while (b < info.size() && info[b] == ' ')
        ++b;
    return info.substr(b, info.find('\n', b) - b);
}

TEST(PdfGeneratorPaging, IntoThePdfEveryPageOrOne)
{
    TqnTest::TempDir dir;
    const std::string all = (dir.path() / "all.pdf").string();
    Report report(5, QString::fromStdString(all));
    ASSERT_TRUE(report.generator->generate(-1)) << report.generator->errorString().toStdString();
    EXPECT_EQ(pages(all), "5");
    run({ "qpdf", "--check", all });

    const std::string one = (dir.path() / "one.pdf").string();
    // The file name is fixed when the generator is made, so each output needs its own Report.
    Report single(5, QString::fromStdString(one));
    ASSERT_TRUE(single.generator->generate(2));
    EXPECT_EQ(pages(one), "1");
    run({ "qpdf", "--check", one });

    const std::string past = (dir.path() / "past.pdf").string();
    Report none(5, QString::fromStdString(past));
    // As on a painter, a page past the end counts as success.
    EXPECT_TRUE(none.generator->generate(7));
    EXPECT_FALSE(std::filesystem::exists(past)) << "nothing to draw, no file";
}

TEST(ReportHtml, ResourcesOnlyFromTheProgramAndTheText)
{
    TqnTest::TempDir dir;
    const auto png = dir.file("secret.png");
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(png.string())));
    const QUrl local = QUrl::fromLocalFile(QString::fromStdString(png.string()));

    QTextDocument plain;
    ASSERT_TRUE(plain.resource(QTextDocument::ImageResource, local).isValid())
        << "a plain document reads local files: the guard below is what keeps them out";
    ReportHtmlDocument doc;
    EXPECT_FALSE(doc.resource(QTextDocument::ImageResource, local).isValid());
    // Neither a web address nor a bare file name loads anything. Only data URLs are decoded here,
    // with base64 as well as percent encoding, and with the media type left out.
    EXPECT_TRUE(loadReportResource(QUrl(QStringLiteral("https://example.com/a.png"))).isEmpty());
    EXPECT_TRUE(loadReportResource(QUrl(QStringLiteral("secret.png"))).isEmpty());
    EXPECT_EQ(loadReportResource(QUrl(QStringLiteral("data:text/plain;base64,aGk="))), QByteArray("hi"));
    EXPECT_EQ(loadReportResource(QUrl(QStringLiteral("data:,a%20b"))), QByteArray("a b"));
    // Invalid base64 gives an empty result and not the part that could be decoded.
    EXPECT_TRUE(loadReportResource(QUrl(QStringLiteral("data:image/png;base64,***"))).isEmpty());
}

} // namespace pdf_generator_paging_test
} // namespace
