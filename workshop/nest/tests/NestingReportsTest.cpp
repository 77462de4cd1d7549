// The nesting reports a shop hands its saw operator, printed with the built-in nesting
// template as publishing prints them: the slab pages show the slab's photograph with the
// pieces nested on it, each named; the saw layout pages name the nesting, the slab and the
// pieces and give the lengths of the cuts. Read back with poppler (pdftotext, pdftoppm).

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <gtest/gtest.h>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "report/PdfTemplate.h"
#include "report/PdfTemplateXml.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/frame/CreateProductionPieceDialog.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/frame/tests/FrameTestSupport.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/nest/AddNestingItemDialog.h"
#include "workshop/nest/CuttingOperationsCache.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingPainter.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/nesting/export/NestingPdfExport.h"
#include "workshop/nesting/model/SawLayouts.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"

namespace {
namespace nesting_reports_test {

using namespace NestTest;
using NestingModule::NestingExporter;
using NestingModule::NestingPdfExport;

std::string run(const std::vector<std::string>& argv)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker(argv);
    EXPECT_EQ(r.exitCode, 0) << argv[0] << ": " << r.output;
    return r.output;
}

// A photograph of a veined stone: a warm ground with dark streaks.
std::shared_ptr<QImage> photograph()
{
    auto image = std::make_shared<QImage>(300, 160, QImage::Format_RGB32);
    image->fill(QColor(214, 206, 190));
    QPainter p(image.get());
    p.setPen(QPen(QColor(120, 110, 100), 3));
    for (int i = 0; i < 6; ++i)
        p.drawLine(i * 60 - 40, 0, i * 60 + 40, 160);
    return image;
}

struct Report {
    Nesting nesting;
    std::unique_ptr<PdfTemplate> tmpl = std::make_unique<PdfTemplate>();
    QPixmap logo; // the export keeps a reference

    // A slab 3000 wide and 1600 high with three pieces; upright the same slab stands 1600 wide
    // and 3000 high, everything on it turned a quarter.
    explicit Report(bool upright = false)
    {
        const Transformation2D turn = upright ? Transformation2D { 0, -1, 1600, 1, 0, 0 } : Transformation2D();
        Slab slab = upright ? slabOf(1600, 3000) : slabOf(3000, 1600);
        slab.name = "Calacatta 7";
        std::shared_ptr<QImage> picture = photograph();
        if (upright)
            picture = std::make_shared<QImage>(picture->transformed(QTransform().rotate(-90)));
        slab.image = PatternContour(slab.contour, picture, QTransform::fromScale(10, 10), false);
        nesting.addSlab(slab);
        const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "Jobs/Smith/kitchen.tqnsketch" });
        nesting.designs.emplace_back(NestingDesign("Kitchen", { file }));
        const auto mill = operationWith(CuttingTool::mill(3), "Mill");
        const auto add = [&](const char* name, const CompositeCurve2D& outline, Point2D at) {
            const Sketch sketch = sketchOf({ outline });
            nesting.addItem(file, shapeOf(sketch, name),
                std::make_shared<const NestingCuttingArea>(sketch, 20.0, mill, OperationLookup()));
            nesting.setItemTransformation(
                static_cast<int32_t>(nesting.items.size() - 1), turn * Transformation2D::translation(at));
        };
        add("Island top", rectangleChain(0, 0, 1800, 900), { 60, 60 });
        const std::vector<Point2D> ell { { 0, 0 }, { 1000, 0 }, { 1000, 1400 }, { 600, 1400 }, { 600, 500 },
            { 0, 500 } };
        add("Sink run", CompositeCurve2D::polyline(ell, true), { 1920, 60 });
        add("Backsplash", rectangleChain(0, 0, 1800, 150), { 60, 1020 });
        PdfTemplateXml reader;
        EXPECT_TRUE(reader.importFile(QStringLiteral(TQN_NESTING_TEMPLATE), *tmpl)) << reader.errorText().toStdString();
    }

    // The report as publishing writes it: title, item word, the file; false when it failed.
    bool print(const std::string& path, const QString& title, const QString& word,
        const std::vector<NestingPdfExport::NamedPicture>& pictures, const SketchList& layouts)
    {
        NestingPdfExport pdf(QStringLiteral("Smith"), QStringLiteral("kitchen"), layouts, pictures,
            { QStringLiteral("Stone Works Ltd"), QStringLiteral("Quarry Road 5") }, logo, *tmpl,
            QString::fromStdString(path));
        const bool ok = pdf.generate(title, word);
        if (const char* keep = std::getenv("TQN_KEEP_PDF"); ok && keep && *keep) {
            std::error_code ignored;
            std::filesystem::copy_file(path, std::filesystem::path(keep) / std::filesystem::path(path).filename(),
                std::filesystem::copy_options::overwrite_existing, ignored);
        }
        return ok;
    }
};

// A word of a page as pdftotext -bbox places it, in points from the top-left corner.
struct Word {
    std::string text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

std::vector<Word> words(const std::string& path)
{
    const std::string html = run({ "pdftotext", "-bbox", "-f", "1", "-l", "1", path, "-" });
    std::vector<Word> out;
    const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back({ (*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]) });
    return out;
}

std::optional<Word> find(const std::vector<Word>& all, const std::string& text)
{
    for (const Word& w : all)
        if (w.text == text)
            return w;
    return std::nullopt;
}

constexpr int kDpi = 100;
constexpr double kPixelsPerPoint = kDpi / 72.0;

QImage rendered(const std::string& path, const TqnTest::TempDir& dir, const std::string& stem)
{
    const std::string png = dir.file(stem).string();
    run({ "pdftoppm", "-r", std::to_string(kDpi), "-f", "1", "-l", "1", "-png", "-singlefile", path, png });
    QImage image(QString::fromStdString(png + ".png"));
    EXPECT_FALSE(image.isNull()) << png;
    return image.convertToFormat(QImage::Format_RGB32);
}

// The box of the pixels that are not white within rows [top, bottom).
QRect inkBox(const QImage& page, int top, int bottom)
{
    QRect box;
    for (int y = std::max(0, top); y < std::min(bottom, page.height()); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 245)
                box |= QRect(x, y, 1, 1);
    return box;
}

struct SlabRow {
    const char* name;
    bool upright; // a slab higher than wide, which the page shows turned
};

class SlabPages : public ::testing::TestWithParam<SlabRow> { };

TEST_P(SlabPages, ShowThePiecesNamedOnThePhotograph)
{
    Report r(GetParam().upright);
    TqnTest::TempDir dir;
    const std::string path = dir.file("kitchen_slabs.pdf").string();
    const auto pictures = NestingExporter::slabPictures(r.nesting, NestingModule::nestingPictureDrawing());
    ASSERT_TRUE(r.print(path, QStringLiteral("Slab"), QStringLiteral("Slab"), pictures, {}));
    // The same slab with no piece on it.
    Report bare(GetParam().upright);
    bare.nesting.removeItems([](int32_t) { return true; });
    ASSERT_TRUE(bare.nesting.items.empty());
    const std::string barePath = dir.file("bare_slabs.pdf").string();
    const auto barePictures = NestingExporter::slabPictures(bare.nesting, NestingModule::nestingPictureDrawing());
    ASSERT_TRUE(bare.print(barePath, QStringLiteral("Slab"), QStringLiteral("Slab"), barePictures, {}));

    const std::vector<Word> all = words(path);
    const std::optional<Word> title = find(all, "Slab");
    const std::optional<Word> firstInfo = find(all, "Stone");
    ASSERT_TRUE(title && firstInfo);
    const QImage page = rendered(path, dir, "slab");
    const QImage barePage = rendered(barePath, dir, "bare");
    ASSERT_EQ(page.size(), barePage.size());
    const auto differs = [&](int x, int y) {
        const QRgb a = page.pixel(x, y);
        const QRgb b = barePage.pixel(x, y);
        return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) >= 24;
    };
    // The slab is what the bare page draws between the title and the information block,
    // whose frame is the first dark line above the block's first word.
    const int below = static_cast<int>(title->yMax * kPixelsPerPoint) + 2;
    const int infoFrame = [&] {
        const int x = static_cast<int>((firstInfo->xMin + 2) * kPixelsPerPoint);
        int y = static_cast<int>(firstInfo->yMin * kPixelsPerPoint) - 1;
        while (y > below && qGray(page.pixel(x, y)) > 128)
            --y;
        return y;
    }();
    const QRect slab = inkBox(barePage, below, infoFrame - 2);
    ASSERT_GT(std::max(slab.width(), slab.height()), page.width() / 2);
    // The pieces' ink: what differs from the bare slab lies on it and covers much of it
    // (the pieces take more than half of its area).
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (differs(x, y))
                (slab.contains(x, y) ? inside : outside) += 1;
    EXPECT_GT(inside, slab.width() * slab.height() * 4 / 10) << inside << " of " << slab.width() * slab.height();
    EXPECT_EQ(outside, 0);
    // Each piece named upright on the slab, on the piece itself: beside the name's ground
    // the piece's ink shows. The slab is named in the information block below.
    const std::string text = run({ "pdftotext", "-layout", path, "-" });
    for (const char* name : { "Island", "Sink", "Backsplash" }) {
        const std::optional<Word> w = find(all, name);
        ASSERT_TRUE(w) << name << "\n" << text;
        EXPECT_GT(w->xMax - w->xMin, w->yMax - w->yMin) << name;
        const int y = static_cast<int>((w->yMin + w->yMax) / 2 * kPixelsPerPoint);
        const int x = static_cast<int>(w->xMin * kPixelsPerPoint) - 5;
        EXPECT_TRUE(slab.contains(x, y)) << name;
        EXPECT_TRUE(differs(x, y)) << name;
    }
    EXPECT_NE(text.find("Calacatta 7"), std::string::npos) << text;
    // The block's first line keeps a millimetre clear of its frame.
    EXPECT_GE(firstInfo->yMin * kPixelsPerPoint - infoFrame, 72.0 / 25.4 * kPixelsPerPoint)
        << firstInfo->yMin << " " << infoFrame;
}

INSTANTIATE_TEST_SUITE_P(NestingReports, SlabPages,
    ::testing::Values(SlabRow { "wideSlab", false }, SlabRow { "uprightSlabTurnedOnThePage", true }),
    [](const auto& row) { return std::string(row.param.name); });

class SawLayoutPages : public ::testing::TestWithParam<SlabRow> { };

TEST_P(SawLayoutPages, NameNestingSlabAndPiecesWithTheirCuts)
{
    Report r(GetParam().upright);
    TqnTest::TempDir dir;
    const std::string path = dir.file("kitchen_sawLayout.pdf").string();
    const SketchList layouts = NestingModule::buildSawLayouts(r.nesting, {});
    ASSERT_TRUE(r.print(path, QString(), QStringLiteral("Slab"), {}, layouts));
    const std::string text = run({ "pdftotext", "-layout", path, "-" });
    for (const char* name : { "Saw Layout - Calacatta 7", "kitchen", "Island top", "Sink run", "Backsplash" })
        EXPECT_NE(text.find(name), std::string::npos) << name << "\n" << text;
    // Every straight edge's length once per edge: the island's and the backsplash's long
    // sides, the L's six sides, the short ends; a narrow piece's beside it, and where no
    // place by the edge holds the number, listed under the drawing after the piece's name.
    std::map<std::string, int> counted;
    for (const Word& w : words(path)) {
        std::string t = w.text;
        while (!t.empty() && (t.back() == ',' || t.back() == ';'))
            t.pop_back();
        ++counted[t];
    }
    EXPECT_EQ(counted["1800.0"], 4);
    EXPECT_EQ(counted["900.0"], 3);
    EXPECT_EQ(counted["150.0"], 2);
    // Upright the backsplash's ends are too short on paper for their number, and the narrow
    // gap between it and the island holds none.
    if (GetParam().upright) {
        EXPECT_NE(text.find("Lengths not on the drawing: Backsplash: 1800.0, 150.0, 150.0"), std::string::npos) << text;
    }
    for (const char* length : { "1000.0", "1400.0", "400.0", "600.0", "500.0" })
        EXPECT_EQ(counted[length], 1) << length;
    EXPECT_NE(text.find("Lengths in mm"), std::string::npos) << text;
    // The page is never turned for a layout: upright the backsplash stands narrow, and its
    // name runs up it.
    const std::vector<Word> all = words(path);
    const std::optional<Word> backsplash = find(all, "Backsplash");
    ASSERT_TRUE(backsplash);
    EXPECT_EQ(backsplash->yMax - backsplash->yMin > backsplash->xMax - backsplash->xMin, GetParam().upright);
    // Nothing is written over another: no two words' boxes cross.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            const Word& a = all[i];
            const Word& b = all[j];
            const bool cross = a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
            EXPECT_FALSE(cross) << a.text << " over " << b.text;
        }
}

INSTANTIATE_TEST_SUITE_P(NestingReports, SawLayoutPages,
    ::testing::Values(SlabRow { "wideSlab", false }, SlabRow { "uprightSlab", true }),
    [](const auto& row) { return std::string(row.param.name); });

// The lengths of a saw layout's words, without the separators of the list: how often each is
// on the page, drawn or listed.
std::map<std::string, int> countedWords(const std::vector<Word>& all)
{
    std::map<std::string, int> counted;
    for (const Word& w : all) {
        std::string t = w.text;
        while (!t.empty() && (t.back() == ',' || t.back() == ';'))
            t.pop_back();
        ++counted[t];
    }
    return counted;
}

bool crosses(const Word& a, const Word& b)
{
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

// The page's words as drawn: a length is a word that is a number.
bool isLength(const Word& w)
{
    return std::regex_match(w.text, std::regex(R"([0-9]+\.[0-9][,;]?)"));
}

struct CornerRow {
    const char* name;
    // The backsplash's size.
    double width;
    double height;
    // The slab's height (it is 3000 wide).
    double slabHeight;
    // The slab fills the width of the drawing's frame: its left edge is the frame's.
    bool fillsTheWidth;
    // Where the backsplash's lower left corner lies on the slab.
    Point2D at { 11, 11 };
};

// The slab's outline on the rendered page, between the title and the information block: the
// outermost rows and columns whose dark run spans most of the drawing.
QRect frameLine(const QImage& page, int top, int bottom)
{
    const auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
    const QRect ink = inkBox(page, top, bottom);
    int first = -1;
    int last = -1;
    for (int y = ink.top(); y <= ink.bottom(); ++y) {
        int count = 0;
        for (int x = ink.left(); x <= ink.right(); ++x)
            count += dark(x, y) ? 1 : 0;
        if (count > ink.width() / 2) {
            first = first < 0 ? y : first;
            last = y;
        }
    }
    int left = -1;
    int right = -1;
    for (int x = ink.left(); x <= ink.right() && first >= 0; ++x) {
        int count = 0;
        for (int y = first; y <= last; ++y)
            count += dark(x, y) ? 1 : 0;
        if (count > (last - first) / 2) {
            left = left < 0 ? x : left;
            right = x;
        }
    }
    return left < 0 ? QRect() : QRect(QPoint(left, first), QPoint(right, last));
}

void PrintTo(const CornerRow& row, std::ostream* os)
{
    *os << row.name;
}

class SawLayoutLengths : public ::testing::TestWithParam<CornerRow> { };

// A backsplash in the lower left corner of a slab 3000 wide, a millimetre inside its working
// area: the lengths of its long edges stand outside it, by the slab's lower edge where the unit's
// line and the list under the drawing are written, or by its left edge where the drawing's frame
// ends (where the slab fills the frame's width, the unit's line starts at the frame's left edge).
// A long backsplash a little above the slab's lower edge (or right of its left edge) has no room
// between it and the edge for its length. No length is written over those texts, over another or
// outside the slab's frame line as the page shows it: what finds no place is listed.
TEST_P(SawLayoutLengths, KeepOffTheTextsUnderTheDrawingAndInsideTheFrame)
{
    const CornerRow& row = GetParam();
    Report r;
    r.nesting = Nesting();
    Slab slab = slabOf(3000, row.slabHeight);
    slab.name = "Nero";
    r.nesting.addSlab(slab);
    const auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "Jobs/Smith/kitchen.tqnsketch" });
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, row.width, row.height) });
    r.nesting.addItem(file, shapeOf(sketch, "Backsplash"),
        std::make_shared<const NestingCuttingArea>(
            sketch, 20.0, operationWith(CuttingTool::saw(3.0, 150.0, 0.0, 0.0), "Saw"), OperationLookup()));
    r.nesting.setItemTransformation(0, Transformation2D::translation(row.at));
    ASSERT_EQ(r.nesting.items[0]->slabIndex, 0);
    ASSERT_FALSE(r.nesting.hasOverlaps());
    TqnTest::TempDir dir;
    const std::string path = dir.file("kitchen_sawLayout.pdf").string();
    ASSERT_TRUE(r.print(path, QString(), QStringLiteral("Slab"), {}, NestingModule::buildSawLayouts(r.nesting, {})));
    const std::string text = run({ "pdftotext", "-layout", path, "-" });
    const std::vector<Word> all = words(path);
    // Each length once per edge, drawn or listed.
    std::map<std::string, int> counted = countedWords(all);
    const auto lengthText = [](double v) { return std::to_string(static_cast<int>(v)) + ".0"; };
    EXPECT_EQ(counted[lengthText(std::max(row.width, row.height))], 2) << text;
    EXPECT_EQ(counted[lengthText(std::min(row.width, row.height))], 2) << text;
    EXPECT_NE(text.find("Lengths in mm"), std::string::npos) << text;
    const std::optional<Word> unit = find(all, "Lengths");
    const std::optional<Word> title = find(all, "Saw");
    const std::optional<Word> firstInfo = find(all, "Stone");
    ASSERT_TRUE(unit && title && firstInfo);
    const QImage page = rendered(path, dir, "layout");
    // Down to the information block's frame: the first dark line above its first word.
    const int below = static_cast<int>(title->yMax * kPixelsPerPoint) + 2;
    const int x = static_cast<int>((firstInfo->xMin + 2) * kPixelsPerPoint);
    int infoFrame = static_cast<int>(firstInfo->yMin * kPixelsPerPoint) - 1;
    while (infoFrame > below && qGray(page.pixel(x, infoFrame)) > 128)
        --infoFrame;
    const QRect frame = frameLine(page, below, infoFrame - 2);
    ASSERT_GT(frame.width(), page.width() / 3);
    // The list under the drawing names what is not drawn: a drawn length is no listed one.
    const std::optional<Word> listed = find(all, "drawing:");
    for (const Word& a : all) {
        if (!isLength(a) || (listed && a.yMin >= listed->yMin - 0.5))
            continue;
        const QRectF box(QPointF(a.xMin * kPixelsPerPoint, a.yMin * kPixelsPerPoint),
            QPointF(a.xMax * kPixelsPerPoint, a.yMax * kPixelsPerPoint));
        EXPECT_TRUE(QRectF(frame).contains(box))
            << a.text << " at " << box.left() << "," << box.top() << " " << box.width() << "x" << box.height()
            << " leaves the frame " << frame.left() << "," << frame.top() << " " << frame.width() << "x"
            << frame.height() << "\n"
            << text;
        if (row.fillsTheWidth) {
            EXPECT_GE(a.xMin, unit->xMin - 0.5) << a.text << " leaves the frame\n" << text;
        }
        for (const Word& b : all) {
            if (&a != &b) {
                EXPECT_FALSE(crosses(a, b)) << a.text << " over " << b.text << "\n" << text;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(NestingReports, SawLayoutLengths,
    ::testing::Values(CornerRow { "wideBacksplash", 300, 60, 2000, false },
        CornerRow { "uprightBacksplashOnANarrowSlab", 60, 300, 1000, true },
        CornerRow { "longBacksplashJustAboveTheLowerEdge", 2400, 100, 2000, false, { 300, 25 } },
        CornerRow { "uprightLongBacksplashJustRightOfTheLeftEdge", 100, 2400, 2800, false, { 25, 200 } }),
    [](const auto& row) { return std::string(row.param.name); });

QByteArray fileBytes(const std::filesystem::path& path)
{
    QFile file(QString::fromStdString(path.string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    return file.readAll();
}

// The corpus measurement with the middle point of one long edge taken twice, as an arm's
// operator does: a line without length between the two halves of the edge.
QByteArray withAPointTakenTwice(const QByteArray& measured)
{
    Tqn::Result<std::unique_ptr<TqnSD::MsrDataModel>> loaded = TqnSD::loadMsrDataModelFromBytes(measured);
    EXPECT_TRUE(loaded.ok()) << loaded.message().toStdString();
    if (!loaded.ok())
        return {};
    TqnSD::MsrDataModel& model = **loaded;
    bool doubled = false;
    for (int32_t l = 0; l < model.layerCount() && !doubled; ++l) {
        for (int32_t o = 0; o < model.layers()[l].count() && !doubled; ++o) {
            TqnSD::MsrPoly* poly = model.layers()[l].polyAt(o);
            Ulv::Contour* contour = poly ? poly->contour() : nullptr;
            if (!contour)
                continue;
            // Two lines running on in one direction meet at a point taken along an edge.
            for (Ulv::Contour::ElemIterator it = contour->begin(); !it.atEnd() && !doubled; it.next()) {
                Ulv::Contour::ElemIterator after = it;
                after.next();
                if (after.atEnd())
                    break;
                const Ulv::Elem& a = **it;
                const Ulv::Elem& b = **after;
                if (a.getType() != Ulv::Elem::LineType || b.getType() != Ulv::Elem::LineType)
                    continue;
                const Ulv::Vec2 da = a.getStartDir();
                const Ulv::Vec2 db = b.getStartDir();
                if (da.x * db.x + da.y * db.y < 0.999999)
                    continue;
                contour->insertElement(after, Ulv::Elem_Line(a.getEndPnt(), a.getEndPnt()));
                doubled = true;
            }
        }
    }
    EXPECT_TRUE(doubled) << "no point along a straight edge";
    Tqn::Result<QByteArray> stored = TqnSD::storeMsrDataModelToBytes(model);
    EXPECT_TRUE(stored.ok()) << stored.message().toStdString();
    return stored.ok() ? *stored : QByteArray();
}

struct MeasuredRow {
    const char* name;
    bool pointTakenTwice;
};

void PrintTo(const MeasuredRow& row, std::ostream* os)
{
    *os << row.name;
}

class SawLayoutMeasuredPiece : public ::testing::TestWithParam<MeasuredRow> { };

// The corpus countertop, 200 x 100 with a 40 x 20 sink and a point taken in the middle of each
// long edge (and in one row that point taken twice), as a shop takes it to the saw: Draw makes
// it a production piece (Create Production Piece on its contours), Nest's Add Piece puts it on a
// slab, and the saw layout gives each long edge's length once, one above the piece and one
// below it, and no half of it.
TEST_P(SawLayoutMeasuredPiece, GivesEachEdgeItsWholeLength)
{
    DrawFrameTest::ExplorerRoot explorer;
    DrawFrameTest::MetricLengths metric;
    NestingModule::Settings().remove(QString());
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    frame.show();
    QByteArray measured = fileBytes(TqnTest::sourceRoot() / "field/drawing/fuzz/corpus/seam/countertop-with-sink.tqn8");
    if (GetParam().pointTakenTwice)
        measured = withAPointTakenTwice(measured);
    ASSERT_TRUE(frame.importFile(QStringLiteral("Jobs/kitchen/countertop-with-sink.tqn8"), measured));
    const Sketch& sketch = *frame.document()->drawings[0]->sketch;
    ASSERT_FALSE(sketch.contours.empty());
    for (size_t i = 0; i < sketch.contours.size(); ++i)
        frame.drawingWidget()->contourSelection().setSelected(static_cast<int32_t>(i), true);
    frame.drawingWidget()->onSelectionChanged();
    TqnTest::whenModal<DrawingModule::CreateProductionPieceDialog>(
        [](DrawingModule::CreateProductionPieceDialog* dialog) {
            dialog->optionButton(1)->click();
            dialog->on_okButton_clicked();
        });
    frame.onCreatePiece();
    ASSERT_EQ(frame.document()->productionPieces->elements.size(), 1u);
    const QByteArray drawing = DrawingModule::writeDrawingDocument(*frame.document(), {});

    NestingModule::CuttingOperationsCache cache(std::vector<CuttingOperationPtr> {}, [] {
        NestingModule::LibraryCuttingData library;
        CuttingOperation saw;
        saw.name = "Saw";
        saw.tool = CuttingTool::saw(3.0, 150.0, 0.0, 0.0);
        saw.id.item = 1;
        library.operations = { saw };
        return library;
    });
    NestingModule::AddNestingItemDialog add(nullptr, &cache, true);
    add.setSlabChooser([](QWidget*, const NestingModule::SlabRow&, bool) -> std::optional<Slab> {
        Slab slab = slabOf(3000, 2000);
        slab.name = "Nero";
        return slab;
    });
    ASSERT_EQ(add.setFile(QStringLiteral("Jobs/kitchen/countertop-with-sink.tqnsketch"), drawing).message(), QString());
    add.slabButton(0)->click();
    NestingModule::NestingController controller;
    ASSERT_TRUE(NestingModule::addToNesting(controller, add));
    ASSERT_EQ(controller.currentNesting().items.size(), 1u);
    const BoundingBox2D box = controller.currentNesting().items[0]->placementBox();
    controller.setItemTransformation(0, Transformation2D::translation(Point2D { 1000, 800 } - box.minimum()));
    ASSERT_EQ(controller.currentNesting().items[0]->slabIndex, 0);

    Report r;
    TqnTest::TempDir dir;
    const std::string path = dir.file("countertop_sawLayout.pdf").string();
    ASSERT_TRUE(r.print(
        path, QString(), QStringLiteral("Slab"), {}, NestingModule::buildSawLayouts(controller.currentNesting(), {})));
    const std::string text = run({ "pdftotext", "-layout", path, "-" });
    const std::vector<Word> all = words(path);
    std::map<std::string, int> counted = countedWords(all);
    EXPECT_EQ(counted["200.0"], 2) << text;
    EXPECT_EQ(counted["100.0"], 2) << text;
    EXPECT_EQ(counted["40.0"], 2) << text;
    EXPECT_EQ(counted["20.0"], 2) << text;
    // One long edge's length above the other's: the piece between them.
    std::vector<Word> longEdges;
    for (const Word& w : all)
        if (w.text == "200.0")
            longEdges.push_back(w);
    ASSERT_EQ(longEdges.size(), 2u) << text;
    EXPECT_TRUE(longEdges[0].yMax < longEdges[1].yMin || longEdges[1].yMax < longEdges[0].yMin)
        << longEdges[0].yMin << " " << longEdges[1].yMin;
}

INSTANTIATE_TEST_SUITE_P(NestingReports, SawLayoutMeasuredPiece,
    ::testing::Values(MeasuredRow { "asMeasured", false }, MeasuredRow { "withAPointTakenTwice", true }),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace nesting_reports_test
} // namespace
