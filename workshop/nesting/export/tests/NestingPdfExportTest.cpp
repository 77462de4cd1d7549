#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include "ExportTestNesting.h"
#include "report/PdfTemplate.h"
#include "sketch/LabelPlacement.h"
#include "sketch/SketchList.h"
#include "testsupport/TestSupport.h"
#include "workshop/nesting/export/NestingPdfExport.h"

namespace {
namespace nesting_pdf_export_test {

using namespace Tqn;
using NestingModule::NestingPdfExport;

std::string run(const std::vector<std::string>& argv)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker(argv);
    EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.output;
    return r.output;
}

template <class T> std::unique_ptr<T> placed(double x, double y, double w, double h, const char16_t* title = nullptr)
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

// A page with a border, a title, an information block (company lines and the nesting's rows)
// and the section's own item.
PdfPage pageOf(int32_t type, int32_t legendAlign)
{
    PdfPage page(type);
    auto border = placed<PdfBorder>(0, 0, 100, 100);
    border->setBorder(20);
    page.items().add(*border);
    page.items().add(*placed<PdfTitle>(30, 0, 40, 8));
    auto info = placed<PdfInfo>(0, 0, 30, 15, u"Information");
    info->setFieldMask(PdfInfo::Tracelon | PdfInfo::CompanyInfo);
    page.items().add(*info);
    if (type == PdfPage::Sketch) {
        auto sketch = placed<PdfSketch>(0, 20, 100, 80, u"Layout");
        sketch->setLegendaAlign(legendAlign);
        sketch->setLineWidth(10);
        page.items().add(*sketch);
    }
    else {
        page.items().add(*placed<PdfReportPicture>(0, 20, 100, 80));
    }
    return page;
}

PdfTemplate templateWith(bool picturePage, bool sketchPage, int32_t legendAlign = 0)
{
    PdfTemplate tmpl;
    if (picturePage)
        tmpl.pages().add(pageOf(PdfPage::ReportPicture, legendAlign));
    if (sketchPage)
        tmpl.pages().add(pageOf(PdfPage::Sketch, legendAlign));
    return tmpl;
}

std::shared_ptr<const Profile> profileNamed(const std::string& name, uint32_t number)
{
    auto p = std::make_shared<Profile>();
    p->name = name;
    p->id.item = static_cast<int32_t>(number);
    p->curves.push_back(ExportTest::rectangle(0, 0, 20, 30));
    return p;
}

// A layout: a rectangle whose sides carry the given profiles in order (none for null).
SketchPtr layoutWith(const std::vector<std::shared_ptr<const Profile>>& profiles, uint32_t colour = 0xFF00AA00u)
{
    auto sketch = std::make_shared<Sketch>();
    SketchContour& c = sketch->addContour("Slab", ExportTest::rectangle(0, 0, 3000, 1500));
    for (size_t i = 0; i < profiles.size() && i < c.size(); ++i) {
        if (!profiles[i])
            continue;
        auto info = std::make_shared<SketchContour::DisplayInfo>();
        info->color = colour + static_cast<uint32_t>(i);
        info->profile = profiles[i];
        c.mutableDisplayInfos()[i] = info;
    }
    return sketch;
}

struct Export {
    TqnTest::TempDir dir;
    SketchList layouts;
    std::vector<NestingPdfExport::NamedPicture> pictures;
    QStringList company { QStringLiteral("Stone Works Ltd"), QStringLiteral("Quarry Road 5") };
    QPixmap logo;
    std::string path = dir.file("nesting.pdf").string();

    void addPictures(int n)
    {
        for (int i = 0; i < n; ++i) {
            QImage image(400, 200, QImage::Format_ARGB32);
            image.fill(Qt::darkGray);
            pictures.emplace_back(QStringLiteral("Picture%1").arg(i + 1), QPixmap::fromImage(image));
        }
    }
    void addLayouts(int n)
    {
        for (int i = 0; i < n; ++i)
            layouts.add(layoutWith({}), "Layout" + std::to_string(i + 1));
    }
    bool print(const PdfTemplate& tmpl, const QString& file)
    {
        NestingPdfExport pdf(
            QStringLiteral("Kitchen"), QStringLiteral("plan"), layouts, pictures, company, logo, tmpl, file);
        const bool ok = pdf.exportPdf(QStringLiteral("Cutting plan"), QStringLiteral("Slab"));
        error = pdf.errorString();
        // A copy for looking at while the drawing code changes (TQN_KEEP_PDF=folder).
        if (const char* keep = std::getenv("TQN_KEEP_PDF"); ok && keep && *keep) {
            std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '_');
            std::error_code ignored;
            std::filesystem::copy_file(file.toStdString(), std::filesystem::path(keep) / (name + ".pdf"),
                std::filesystem::copy_options::overwrite_existing, ignored);
        }
        return ok;
    }
    bool print(const PdfTemplate& tmpl) { return print(tmpl, QString::fromStdString(path)); }
    QString error;
};

// "Page    N size: W x H pts" of every page.
std::vector<bool> portraitPages(const std::string& path)
{
    const std::string info = run({ "pdfinfo", "-f", "1", "-l", "1000", path });
    std::vector<bool> pages;
    const std::regex size(R"(Page\s+\d+\s+size:\s+([0-9.]+)\s+x\s+([0-9.]+))");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), size); it != std::sregex_iterator(); ++it)
        pages.push_back(std::stod((*it)[1]) < std::stod((*it)[2]));
    return pages;
}

std::vector<std::string> pageTexts(const std::string& path, size_t pages)
{
    std::vector<std::string> texts;
    for (size_t p = 1; p <= pages; ++p)
        texts.push_back(run({ "pdftotext", "-layout", "-f", std::to_string(p), "-l", std::to_string(p), path, "-" }));
    return texts;
}

struct SectionRow {
    const char* name;
    bool picturePage;
    bool sketchPage;
    int pictures;
    int layouts;
    // Upright (true) or turned, per page; no page at all leaves no file.
    std::vector<bool> pages;
};

class NestingPdfSections : public testing::TestWithParam<SectionRow> { };

TEST_P(NestingPdfSections, PrintPicturesUprightThenLayoutsTurned)
{
    const SectionRow& row = GetParam();
    Export e;
    e.addPictures(row.pictures);
    e.addLayouts(row.layouts);
    ASSERT_TRUE(e.print(templateWith(row.picturePage, row.sketchPage))) << e.error.toStdString();
    if (row.pages.empty()) {
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(e.path)));
        return;
    }
    run({ "qpdf", "--check", e.path });
    EXPECT_EQ(portraitPages(e.path), row.pages);
}

INSTANTIATE_TEST_SUITE_P(Cases, NestingPdfSections,
    testing::Values(SectionRow { "PicturesThenLayouts", true, true, 2, 3, { true, true, false, false, false } },
        SectionRow { "LayoutsOnly", true, true, 0, 2, { false, false } },
        SectionRow { "PicturesOnly", true, true, 3, 0, { true, true, true } },
        SectionRow { "NoPicturePageSkipsPictures", false, true, 2, 2, { false, false } },
        SectionRow { "NoSketchPageSkipsLayouts", true, false, 1, 2, { true } },
        SectionRow { "NothingToPrintWritesNothing", true, true, 0, 0, {} },
        SectionRow { "NoNeededPageWritesNothing", false, false, 2, 2, {} }),
    [](const testing::TestParamInfo<SectionRow>& row) { return std::string(row.param.name); });

TEST(NestingPdfExport, EveryPageCarriesTitleInformationAndItsEntry)
{
    Export e;
    e.addPictures(1);
    e.addLayouts(2);
    ASSERT_TRUE(e.print(templateWith(true, true)));
    const std::vector<std::string> texts = pageTexts(e.path, 3);
    const char* entries[] = { "Picture1", "Layout1", "Layout2" };
    for (size_t p = 0; p < texts.size(); ++p) {
        const std::string& t = texts[p];
        EXPECT_NE(t.find("Cutting plan"), std::string::npos) << p;
        EXPECT_NE(t.find("Information"), std::string::npos) << p;
        EXPECT_NE(t.find("Stone Works Ltd"), std::string::npos) << p;
        EXPECT_NE(t.find("Quarry Road 5"), std::string::npos) << p;
        EXPECT_TRUE(std::regex_search(t, std::regex(R"(Project\s+Kitchen)"))) << t;
        EXPECT_TRUE(std::regex_search(t, std::regex(R"(Nesting\s+plan)"))) << t;
        EXPECT_TRUE(std::regex_search(t, std::regex(std::string(R"(Slab\s+)") + entries[p]))) << t;
        EXPECT_NE(t.find("Date"), std::string::npos) << p;
    }
    EXPECT_NE(texts[1].find("Saw Layout - Layout1"), std::string::npos) << texts[1];
    EXPECT_NE(texts[2].find("Saw Layout - Layout2"), std::string::npos) << texts[2];
    EXPECT_EQ(texts[0].find("Saw Layout"), std::string::npos);
}

TEST(NestingPdfExport, UnwritableTargetFailsCleanly)
{
    Export e;
    e.addLayouts(1);
    const QString target = QString::fromStdString(e.dir.file("missing/nesting.pdf").string());
    EXPECT_FALSE(e.print(templateWith(true, true), target));
    EXPECT_EQ(e.error, QStringLiteral("Cannot write file '%1'.").arg(target));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST(NestingPdfExport, TargetThatCannotBeReplacedLeavesNoTemporary)
{
    Export e;
    e.addLayouts(1);
    // A folder in the file's place: drawing succeeds, the rename over it does not.
    const QString blocked = QString::fromStdString(e.dir.file("blocked").string());
    ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
    EXPECT_FALSE(e.print(templateWith(true, true), blocked));
    EXPECT_EQ(e.error, QStringLiteral("Cannot write file '%1'.").arg(blocked));
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(QDir(QString::fromStdString(e.dir.path().string())).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST(NestingPdfExport, InformationWithoutCompanyOrOwnRowsShowsOnlyItsTitle)
{
    for (const int32_t mask : { 0, int32_t(PdfInfo::PrjCustom) }) {
        PdfPage page(PdfPage::ReportPicture);
        auto info = placed<PdfInfo>(0, 0, 40, 15, u"Information");
        info->setFieldMask(mask);
        page.items().add(*info);
        page.items().add(*placed<PdfReportPicture>(0, 20, 100, 80));
        PdfTemplate tmpl;
        tmpl.pages().add(page);
        Export e;
        e.addPictures(1);
        ASSERT_TRUE(e.print(tmpl)) << mask;
        const std::string text = pageTexts(e.path, 1)[0];
        EXPECT_NE(text.find("Information"), std::string::npos) << mask;
        for (const char* absent : { "Stone Works", "Project", "Kitchen", "Picture1", "Date" })
            EXPECT_EQ(text.find(absent), std::string::npos) << mask << " " << absent << "\n" << text;
    }
}

struct TurnRow {
    const char* name;
    double itemHeight; // percent of the upright page; the item is as wide as the page
    int pictureWidth;
    int pictureHeight;
    bool turned;
};

class NestingPdfPictureTurn : public testing::TestWithParam<TurnRow> { };

// The picture is stored as drawn: pdfimages lists its pixel size and its resolution on the
// page, equal in both directions when the scale is uniform.
TEST_P(NestingPdfPictureTurn, TurnsAPictureAcrossTheItemAndKeepsItsShape)
{
    const TurnRow& row = GetParam();
    PdfPage page(PdfPage::ReportPicture);
    page.items().add(*placed<PdfReportPicture>(0, 0, 100, row.itemHeight));
    PdfTemplate tmpl;
    tmpl.pages().add(page);
    Export e;
    QImage image(row.pictureWidth, row.pictureHeight, QImage::Format_RGB32);
    image.fill(Qt::darkGray);
    e.pictures.emplace_back(QStringLiteral("P"), QPixmap::fromImage(image));
    ASSERT_TRUE(e.print(tmpl));
    run({ "qpdf", "--check", e.path });
    const std::string list = run({ "pdfimages", "-list", e.path });
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const std::regex line(
        R"(\n\s*1\s+\d+\s+image\s+(\d+)\s+(\d+)\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+\d+\s+\d+\s+(\d+)\s+(\d+))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(list, m, line)) << list;
    const int w = std::stoi(m[1]);
    const int h = std::stoi(m[2]);
    EXPECT_EQ(w, row.turned ? row.pictureHeight : row.pictureWidth) << list;
    EXPECT_EQ(h, row.turned ? row.pictureWidth : row.pictureHeight) << list;
    EXPECT_EQ(m[3], m[4]) << list;
}

INSTANTIATE_TEST_SUITE_P(Cases, NestingPdfPictureTurn,
    testing::Values(TurnRow { "WideInTallTurns", 90, 400, 200, true },
        TurnRow { "TallInTallStays", 90, 200, 400, false }, TurnRow { "WideInWideStays", 30, 400, 200, false },
        TurnRow { "TallInWideTurns", 30, 200, 400, true }, TurnRow { "SquareInWideStays", 30, 300, 300, false }),
    [](const testing::TestParamInfo<TurnRow>& row) { return std::string(row.param.name); });

// ---- the profile legend

TEST(NestingPdfLegend, CollectsEachProfileOnceSortedWithoutCase)
{
    const auto edge = profileNamed("edge", 1);
    const auto bevel = profileNamed("Bevel", 2);
    const auto edgeAgain = profileNamed("edge copy", 1); // the same library item
    const SketchPtr layout = layoutWith({ edge, bevel, edgeAgain, nullptr });
    const auto entries = NestingPdfExport::collectProfiles(*layout);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, QStringLiteral("Bevel"));
    EXPECT_EQ(entries[1].name, QStringLiteral("edge"));
    // The colour of the first edge that carries the profile.
    EXPECT_EQ(entries[1].colour.rgba(), 0xFF00AA00u);
    EXPECT_EQ(entries[0].colour.rgba(), 0xFF00AA01u);
}

struct LegendRow {
    const char* name;
    int32_t align;
    bool withProfiles;
    bool shown;
    bool left;
    bool top;
};

struct WordBox {
    double xMin = -1.0;
    double yMin = -1.0;
};

// Where pdftotext finds a word on the first page, in points.
WordBox findWord(const std::string& path, const std::string& word)
{
    const std::string html = run({ "pdftotext", "-bbox", "-f", "1", "-l", "1", path, "-" });
    const std::regex box(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"[0-9.]+\">" + word + "</word>");
    std::smatch m;
    if (!std::regex_search(html, m, box))
        return {};
    return { std::stod(m[1]), std::stod(m[2]) };
}

class NestingPdfLegendPlacement : public testing::TestWithParam<LegendRow> { };

TEST_P(NestingPdfLegendPlacement, StandsInTheCornerItsAlignmentNames)
{
    const LegendRow& row = GetParam();
    Export e;
    std::vector<std::shared_ptr<const Profile>> profiles;
    if (row.withProfiles)
        profiles = { profileNamed("Ogee", 1), profileNamed("Bullnose", 2) };
    e.layouts.add(layoutWith(profiles), "L");
    ASSERT_TRUE(e.print(templateWith(false, true, row.align)));
    run({ "qpdf", "--check", e.path });
    const WordBox title = findWord(e.path, "Profiles");
    const WordBox name = findWord(e.path, "Bullnose");
    if (!row.shown) {
        EXPECT_LT(title.xMin, 0.0);
        EXPECT_LT(name.xMin, 0.0);
        return;
    }
    ASSERT_GE(title.xMin, 0.0);
    ASSERT_GE(name.xMin, 0.0);
    // A turned A4 page is 842 x 595 points.
    EXPECT_EQ(title.xMin < 421.0, row.left) << title.xMin;
    EXPECT_EQ(title.yMin < 297.0, row.top) << title.yMin;
    // Sorted by name: "Bullnose" is the first row, which downward lies highest and upward
    // lowest; the title stands above the rows.
    const WordBox second = findWord(e.path, "Ogee");
    EXPECT_EQ(name.yMin < second.yMin, row.top);
    EXPECT_LT(title.yMin, std::min(name.yMin, second.yMin));
}

INSTANTIATE_TEST_SUITE_P(Cases, NestingPdfLegendPlacement,
    testing::Values(LegendRow { "NoLegend", 0, true, false, false, false },
        LegendRow { "LeftTop", 1, true, true, true, true }, LegendRow { "RightTop", 2, true, true, false, true },
        LegendRow { "LeftBottom", 3, true, true, true, false },
        LegendRow { "RightBottom", 4, true, true, false, false },
        LegendRow { "NoProfilesNoLegend", 1, false, false, false, false }),
    [](const testing::TestParamInfo<LegendRow>& row) { return std::string(row.param.name); });

struct FitRow {
    const char* name;
    BoundingBox2D box;
    QRect area;
    double scale;
};

class NestingPdfFit : public testing::TestWithParam<FitRow> { };

TEST_P(NestingPdfFit, CentresTheBoxWithYUp)
{
    const FitRow& row = GetParam();
    const Transformation2D t = NestingPdfExport::fitTransform(row.box, row.area);
    EXPECT_TRUE(TqnTest::near(t.m00, row.scale, 1e-9));
    EXPECT_TRUE(TqnTest::near(t.m11, -row.scale, 1e-9));
    const Point2D c = t.apply(row.box.centre());
    EXPECT_TRUE(TqnTest::near(c.x, (row.area.left() + row.area.right()) / 2, 1e-9));
    EXPECT_TRUE(TqnTest::near(c.y, (row.area.top() + row.area.bottom()) / 2, 1e-9));
    // The top of the box is not below its bottom on the page.
    EXPECT_LE(t.apply(row.box.maximum()).y, t.apply(row.box.minimum()).y);
}

INSTANTIATE_TEST_SUITE_P(Cases, NestingPdfFit,
    testing::Values(FitRow { "WideBoxByWidth", { 0, 0, 100, 10 }, QRect(0, 0, 1000, 1000), 10.0 },
        FitRow { "TallBoxByHeight", { 5, 5, 15, 405 }, QRect(100, 50, 800, 200), 0.5 },
        FitRow { "FlatBoxTakenAsOneHigh", { 0, 3, 50, 3 }, QRect(0, 0, 500, 20), 10.0 }),
    [](const testing::TestParamInfo<FitRow>& row) { return std::string(row.param.name); });

// ---- the pieces' names

struct NameRow {
    const char* name;
    const char* piece;
    BoundingBox2D at; // the piece's rectangle on the slab, millimetres
    // As the checker names it (full, smaller, turned, listed), on the saw layout page with its
    // edge lengths and on the slab page without.
    const char* onLayout;
    const char* onSlab;
    // The lengths of the piece's edges the saw layout must give, each as often as the piece
    // has it ("200.0*2"), written by its piece or listed under the drawing; none: not checked.
    std::vector<std::string> lengths = {};
    // A sink in the middle of the piece, a fifth of its width and height.
    bool sink = false;
    // How much of the page's width and height the drawing has.
    double pagePercent = 100;
    // The points taken along each long edge of the piece, evenly spaced, as a measured
    // outline has them.
    int pointsAlong = 0;
};

void PrintTo(const NameRow& row, std::ostream* os)
{
    *os << row.name;
}

constexpr double kSlabWidth = 2500;
constexpr double kSlabHeight = 1300;
// A roomy piece beside the row's, whose name stands at full size.
constexpr BoundingBox2D kIsland { 100, 100, 1300, 700 };

// Only the section's own item on the page: the checker finds the slab or the picture as the
// page's ink.
PdfTemplate bareTemplate(int32_t type, double percent = 100)
{
    PdfPage page(type);
    if (type == PdfPage::Sketch) {
        auto sketch = placed<PdfSketch>(0, 0, percent, percent);
        sketch->setLineWidth(10);
        page.items().add(*sketch);
    }
    else {
        page.items().add(*placed<PdfReportPicture>(0, 0, percent, percent));
    }
    PdfTemplate tmpl;
    tmpl.pages().add(page);
    return tmpl;
}

CompositeCurve2D outlineOf(const BoundingBox2D& b)
{
    return ExportTest::rectangle(b.xmin, b.ymin, b.xmax, b.ymax);
}

// The rectangle with the points along its long edges.
CompositeCurve2D measuredOutlineOf(const BoundingBox2D& b, int along)
{
    const std::vector<Point2D> corners { b.minimum(), { b.xmax, b.ymin }, b.maximum(), { b.xmin, b.ymax } };
    const bool wide = b.width() >= b.height();
    std::vector<Point2D> points;
    for (size_t k = 0; k < corners.size(); ++k) {
        const Point2D from = corners[k];
        const Point2D to = corners[(k + 1) % corners.size()];
        points.push_back(from);
        if (wide == (k % 2 == 0))
            for (int i = 1; i <= along; ++i)
                points.push_back(from + (to - from) * (static_cast<double>(i) / (along + 1)));
    }
    return CompositeCurve2D::polyline(points, true);
}

// The row's sink: a fifth of the piece's width and height, in its middle.
BoundingBox2D sinkOf(const BoundingBox2D& b)
{
    const Point2D c = b.centre();
    return { c.x - b.width() / 10, c.y - b.height() / 10, c.x + b.width() / 10, c.y + b.height() / 10 };
}

std::vector<std::string> checkerArgs(const std::string& pdf, const NameRow& row, bool yUp, const char* expect)
{
    std::vector<std::string> args { pdf, std::to_string(kSlabWidth), std::to_string(kSlabHeight), yUp ? "up" : "down",
        "Island" };
    // The picture's pixels run down from the slab's top edge.
    const auto corners = [&](const BoundingBox2D& b) {
        for (double v : { b.xmin, yUp ? b.ymin : kSlabHeight - b.ymax, b.xmax, yUp ? b.ymax : kSlabHeight - b.ymin })
            args.push_back(std::to_string(v));
    };
    corners(kIsland);
    args.push_back(row.piece);
    corners(row.at);
    args.push_back(expect);
    return args;
}

// On the saw layout the lengths of the row's piece are checked too.
std::vector<std::string> layoutCheckerArgs(const std::string& pdf, const NameRow& row)
{
    std::vector<std::string> args = checkerArgs(pdf, row, true, row.onLayout);
    args.insert(args.end(), row.lengths.begin(), row.lengths.end());
    return args;
}

class NestingPdfPieceName : public testing::TestWithParam<NameRow> { };

// The saw layout writes each straight edge's length, beside a piece too small to hold it
// and, where no place beside it holds it either, listed under the drawing with the piece's
// name; a name keeps clear of the lengths and of the piece's edges, smaller on a small piece,
// turned up a narrow one, listed beside the drawing where no legible size fits.
TEST_P(NestingPdfPieceName, OnTheSawLayoutStaysInItsPieceClearOfTheLengths)
{
    const NameRow& row = GetParam();
    Export e;
    auto layout = std::make_shared<Sketch>();
    layout->addContour("Nero", ExportTest::rectangle(0, 0, kSlabWidth, kSlabHeight));
    layout->addContour("Island", outlineOf(kIsland));
    layout->addContour(row.piece, measuredOutlineOf(row.at, row.pointsAlong));
    if (row.sink)
        layout->addContour(row.piece, outlineOf(sinkOf(row.at)));
    e.layouts.add(layout, "Nero");
    ASSERT_TRUE(e.print(bareTemplate(PdfPage::Sketch, row.pagePercent))) << e.error.toStdString();
    EXPECT_TRUE(TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "workshop/nesting/export/tests/PieceName_layout.py", layoutCheckerArgs(e.path, row)));
}

// The slab's picture is turned on the upright page; the names are placed on the pieces as the
// page shows them, upright.
TEST_P(NestingPdfPieceName, OnTheSlabPictureStaysInItsPiece)
{
    const NameRow& row = GetParam();
    Export e;
    QImage image(static_cast<int>(kSlabWidth), static_cast<int>(kSlabHeight), QImage::Format_RGB32);
    image.fill(QColor(225, 225, 225));
    NestingPdfExport::NamedPicture picture(QStringLiteral("Nero"), QPixmap());
    {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::black, 3));
        for (const auto& [name, b] :
            { std::pair<const char*, BoundingBox2D> { "Island", kIsland }, { row.piece, row.at } }) {
            // Pixels run down from the slab's top edge.
            // Pixels run down from the slab's top edge.
            const auto onPicture = [](const BoundingBox2D& box) {
                return QRectF(box.xmin, kSlabHeight - box.ymax, box.width(), box.height());
            };
            const auto chainOf = [](const QRectF& r) {
                const std::vector<Point2D> corners { { r.left(), r.top() }, { r.right(), r.top() },
                    { r.right(), r.bottom() }, { r.left(), r.bottom() } };
                return CompositeCurve2D::polyline(corners, true);
            };
            const QRectF r = onPicture(b);
            painter.drawRect(r);
            std::vector<CompositeCurve2D> outline { chainOf(r) };
            if (row.sink && std::string(name) == row.piece) {
                painter.drawRect(onPicture(sinkOf(b)));
                outline.push_back(chainOf(onPicture(sinkOf(b))));
            }
            picture.labels.push_back({ QString::fromUtf8(name), MaterialArea(std::move(outline)) });
        }
    }
    picture.second = QPixmap::fromImage(image);
    e.pictures.push_back(picture);
    ASSERT_TRUE(e.print(bareTemplate(PdfPage::ReportPicture, row.pagePercent))) << e.error.toStdString();
    EXPECT_TRUE(TqnTest::pythonCheck(TqnTest::sourceRoot() / "workshop/nesting/export/tests/PieceName_layout.py",
        checkerArgs(e.path, row, false, row.onSlab)));
}

INSTANTIATE_TEST_SUITE_P(Rows, NestingPdfPieceName,
    // The slab page turns the slab a quarter: a piece wide on the slab stands tall there.
    testing::Values(NameRow { "RoomyPieceAtFullSize", "Vanity", { 1500, 200, 2100, 600 }, "full", "full" },
        NameRow { "SmallPieceMakesItSmaller", "Splash", { 1600, 900, 1800, 1000 }, "smaller", "turned",
            { "200.0*2", "100.0*2" } },
        // As measured, a point taken in the middle of each long edge: each long edge is still
        // one length, and no half of it is written.
        NameRow { "SmallPieceWithItsLongEdgesSplitInTheMiddle", "Splash", { 1600, 900, 1800, 1000 }, "smaller",
            "turned", { "200.0*2", "100.0*2" }, false, 100, 1 },
        NameRow { "RoomyPieceWithThreePointsAlongItsLongEdges", "Vanity", { 1500, 200, 2200, 600 }, "full", "full",
            { "700.0*2", "400.0*2", "175.0*0", "350.0*0", "525.0*0" }, false, 100, 3 },
        // Its edge lengths leave the square too little room for a legible name.
        NameRow { "SmallSquareLengthsLeaveNoRoom", "Splash back", { 1900, 800, 2050, 950 }, "listed", "smaller",
            { "150.0*4" } },
        NameRow { "NarrowPieceTurnsIt", "Upstand", { 2300, 150, 2420, 1050 }, "turned", "full" },
        NameRow { "NoLegibleSizeFitsListsIt", "Backsplash left corner", { 1500, 1100, 1620, 1160 }, "listed", "listed",
            { "120.0*2", "60.0*2" } },
        // Right above the island on a small drawing: the length of its lower edge has no room
        // beside it, where the island lies.
        NameRow { "SmallPieceAgainstAnotherListsTheLengthWithoutRoom", "Splash", { 500, 705, 700, 805 }, "full",
            "turned", { "200.0*2", "100.0*2" }, false, 55 },
        // As a slab's drawing beside a profile legend and above an information block: the
        // long edges about 40 points on paper, the short ones too short for their number, the
        // sink's edges shorter still.
        NameRow { "SmallPieceWithASinkOnASmallDrawing", "Vanity top", { 1600, 900, 1800, 1000 }, "listed", "listed",
            { "200.0*2", "100.0*2", "40.0*2", "20.0*2" }, true, 55 }),
    [](const testing::TestParamInfo<NameRow>& row) { return std::string(row.param.name); });

} // namespace nesting_pdf_export_test
} // namespace
