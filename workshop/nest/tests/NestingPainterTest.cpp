// The nesting painter and the tools' base paint: piece colours by where a piece lies, the
// fill opacity read on every paint, the selection halo, cut colours by tool, the content box
// and the file's thumbnail; all read back from pixels.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"
#include "workshop/nest/NestKeys.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingPainter.h"
#include "workshop/nest/NestingState.h"
#include "workshop/nest/tests/PixelColours.h"
#include "workshop/nesting/export/NestingExporter.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace nesting_painter_test {

using namespace NestTest;
using NestingModule::itemFillColour;
using NestingModule::NestingController;
using NestingModule::NestingPainter;
using NestingModule::NestingState;
using NestPixels::near;
using NestPixels::overWhite;

NestingInputFilePtr fileAt(const std::string& path)
{
    return std::make_shared<const NestingInputFile>(NestingInputFile { path });
}

// One 1000 x 800 slab; pieces of 100 x 80 centred at the points given, in this order:
//   0 alone on the slab, 1 and 2 overlapping on it, 3 across the working area's edge,
//   4 and 5 off the slabs and marked as overlapping each other.
const Point2D kCentres[] = { { 200, 200 }, { 500, 500 }, { 560, 530 }, { 30, 650 }, { 300, -400 }, { 360, -380 } };

Nesting sampleNesting()
{
    Nesting n;
    n.addSlab(slabOf(1000, 800));
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 80) });
    const NestingInputFilePtr file = fileAt("a.tqnsketch");
    for (size_t i = 0; i < std::size(kCentres); ++i) {
        n.addItem(file, shapeOf(sketch), areaOf(sketch, CuttingTool::mill(2)));
        const Point2D c = kCentres[i];
        n.setItemTransformation(static_cast<int32_t>(i), Transformation2D::translation({ c.x - 50, c.y - 40 }));
    }
    std::vector<Nesting::OverlapSet>& sets = n.overlappedItems.write();
    sets[4] = { 5 };
    sets[5] = { 4 };
    return n;
}

class PaintedNesting : public ::testing::Test {
protected:
    void SetUp() override
    {
        NestingModule::setItemFillOpacitySetting(0.3);
        controller.setNesting(sampleNesting());
        view.resize(900, 900);
        view.setState(std::make_unique<NestingState>(&view, &controller, nullptr));
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        view.zoomToFit();
    }

    QColor at(Point2D world)
    {
        const QImage image = view.grab().toImage();
        const QPointF p = view.toWidget(world) * image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(p.x()), static_cast<int>(p.y()));
    }

    NestingController controller;
    Tqn::Shapes2DWidget view;
};

TEST_F(PaintedNesting, ColoursPiecesByWhereTheyLie)
{
    const Nesting& n = controller.currentNesting();
    ASSERT_EQ(n.items[0]->slabIndex, 0);
    ASSERT_TRUE(n.items[0]->slabIndex >= 0 && n.overlappedItems[0].empty() && !n.overlappedSlabs[0]);
    ASSERT_FALSE(n.overlappedItems[1].empty());
    ASSERT_TRUE(n.overlappedItems[3].empty());
    ASSERT_TRUE(n.overlappedSlabs[3]);
    ASSERT_EQ(n.items[4]->slabIndex, -1);
    EXPECT_TRUE(near(at(kCentres[0]), overWhite(Qt::green, 0.3)));
    EXPECT_TRUE(near(at({ 470, 500 }), overWhite(Qt::red, 0.3)));
    // Flagged only as reaching out of its slab.
    EXPECT_TRUE(near(at({ 60, 650 }), overWhite(Qt::red, 0.3)));
    // Off the slabs: light grey although marked overlapping.
    EXPECT_TRUE(near(at({ 280, -400 }), overWhite(QColor(192, 192, 192), 0.3)));
    // The slab without picture is white, and so is the plane around it.
    EXPECT_TRUE(near(at({ 800, 150 }), Qt::white));
}

TEST_F(PaintedNesting, PaintsWithTheFillOpacityLastSaved)
{
    NestingModule::setItemFillOpacitySetting(0.0);
    EXPECT_TRUE(near(at(kCentres[0]), Qt::white));
    NestingModule::setItemFillOpacitySetting(1.0);
    EXPECT_TRUE(near(at(kCentres[0]), Qt::green));
}

TEST_F(PaintedNesting, ReadsTheStoredOpacityOnlyWhenTheSettingsChange)
{
    // Stored behind the module's back: paints keep the opacity they had.
    NestingModule::Settings().setValue(Workshop::Keys::Nest::kItemFillOpacity, 1.0);
    EXPECT_TRUE(near(at(kCentres[0]), overWhite(Qt::green, 0.3)));
    NestingModule::reloadNestSettings();
    EXPECT_DOUBLE_EQ(NestingModule::itemFillOpacity(), 1.0);
    EXPECT_TRUE(near(at(kCentres[0]), Qt::green));
}

TEST_F(PaintedNesting, HalosTheSelectedPieceOutside)
{
    // 5 pixels right of the piece's right edge, beyond its kerf.
    const Point2D beyond { kCentres[0].x + 50 + view.pixelsToWorld(5), kCentres[0].y };
    EXPECT_TRUE(near(at(beyond), Qt::white));
    controller.selectItem(0);
    const QColor halo = at(beyond);
    EXPECT_TRUE(near(halo, overWhite(QColor(255, 255, 0), 0.75), 8)) << halo.name().toStdString();
    // Inside the piece the halo does not show.
    EXPECT_TRUE(near(at(kCentres[0]), overWhite(Qt::green, 0.3)));
}

TEST_F(PaintedNesting, FramesTheSelectedSlab)
{
    const Point2D outside { 1000 + view.pixelsToWorld(4), 400 };
    EXPECT_TRUE(near(at(outside), Qt::white));
    controller.selectSlab(0);
    EXPECT_TRUE(near(at(outside), QColor(255, 255, 0), 8));
    controller.selectItem(0);
    EXPECT_TRUE(near(at(outside), Qt::white));
}

TEST(NestingStateBounds, CoverSlabsAndPiecesAndAreEmptyForNothing)
{
    NestingController controller;
    NestingState state(nullptr, &controller, nullptr);
    EXPECT_TRUE(state.contentBounds().isEmpty());
    EXPECT_EQ(state.contentBounds().xmin, 1.0);
    EXPECT_EQ(state.contentBounds().xmax, 0.0);
    controller.setNesting(sampleNesting());
    const BoundingBox2D box = state.contentBounds();
    EXPECT_NEAR(box.xmin, -20, 1e-9);
    EXPECT_NEAR(box.xmax, 1000, 1e-9);
    EXPECT_NEAR(box.ymin, -440, 1e-9);
    EXPECT_NEAR(box.ymax, 800, 1e-9);
    EXPECT_DOUBLE_EQ(state.zoomLimit(), 1.1);
}

struct CutRow {
    const char* name;
    CuttingTool tool;
    QColor fill;
    // At the cut's centre line, 3 mm below the bottom edge for the mill.
    QColor line;
};

class CutColours : public ::testing::TestWithParam<CutRow> { };

TEST_P(CutColours, FollowTheToolAndTheFill)
{
    QImage image(500, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        // 4 pixels per millimetre, y up, rows placed so that y = -3 is the middle of row 512.
        const Transformation2D view { 4, 0, 50, 0, -4, 500.5 };
        NestingPainter painter(p, view);
        const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 80) });
        const NestingCuttingArea area(sketch, 0.0, operationWith(GetParam().tool), OperationLookup());
        painter.drawCuttingArea(area, {}, GetParam().fill);
    }
    EXPECT_TRUE(near(image.pixelColor(250, 512), GetParam().line, 6));
}

INSTANTIATE_TEST_SUITE_P(Rows, CutColours,
    ::testing::Values(CutRow { "millOnAFill", CuttingTool::mill(3), QColor(0, 0, 255), Qt::white },
        CutRow { "millWithoutFill", CuttingTool::mill(3), QColor(0, 0, 255, 0), QColor(128, 128, 128) }),
    [](const ::testing::TestParamInfo<CutRow>& row) { return std::string(row.param.name); });

TEST(NestingThumbnail, IsWhiteForNothingToFit)
{
    const QImage image = NestingModule::makeNestingThumbnail(Nesting());
    ASSERT_EQ(image.size(), QSize(250, 250));
    for (int y = 0; y < 250; y += 7) {
        for (int x = 0; x < 250; x += 7)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
    }
}

TEST(NestingThumbnail, FitsSlabsAndPaintsPiecesGrey)
{
    Nesting n;
    n.addSlab(slabOf(1000, 1000));
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 200, 200) });
    n.addItem(fileAt("a.dxf"), shapeOf(sketch), areaOf(sketch, CuttingTool::none()));
    n.setItemTransformation(0, Transformation2D::translation({ 400, 400 }));
    const QImage image = NestingModule::makeNestingThumbnail(n);
    // 1000 mm into 240 pixels: the piece's middle lies in the image's middle.
    EXPECT_TRUE(near(image.pixelColor(125, 125), QColor(0xc0, 0xc0, 0xc0)));
    EXPECT_TRUE(near(image.pixelColor(60, 60), Qt::white));
    // The slab's outline at the margin.
    EXPECT_LT(qGray(image.pixel(5, 125)), 128);
    EXPECT_EQ(image.pixel(1, 125), qRgb(255, 255, 255));
}

// Two slabs side by side, a straight and a turned piece on the first, a rounded one on the
// second and one beside them; a change in how any of them is drawn shows in the picture.
Nesting thumbnailNesting()
{
    Nesting n;
    n.addSlab(slabOf(1000, 800));
    n.addSlab(slabOf(600, 400));
    CompositeCurve2D rounded;
    rounded.append(VariantCurve2D::line({ 0, 0 }, { 150, 0 }));
    rounded.append(VariantCurve2D::arc({ 150, 0 }, { 150, 60 }, kPi));
    rounded.append(VariantCurve2D::line({ 150, 120 }, { 0, 120 }));
    rounded.append(VariantCurve2D::line({ 0, 120 }, { 0, 0 }));
    const Sketch square = sketchOf({ rectangleChain(0, 0, 300, 200) });
    const Sketch round = sketchOf({ rounded });
    const NestingInputFilePtr file = fileAt("kitchen.tqnsketch");
    n.addItem(file, shapeOf(square), areaOf(square, CuttingTool::mill(3)));
    n.addItem(file, shapeOf(square), areaOf(square, CuttingTool::saw(4, 200, 0, 1)));
    n.addItem(file, shapeOf(round), areaOf(round, CuttingTool::mill(3)));
    n.addItem(file, shapeOf(round), areaOf(round, CuttingTool::none()));
    n.setItemTransformation(0, Transformation2D::translation({ 100, 100 }));
    n.setItemTransformation(1, rotationAbout(0.5, { 600, 400 }) * Transformation2D::translation({ 500, 350 }));
    const Point2D second = n.slabs[1]->translation;
    n.setItemTransformation(2, Transformation2D::translation({ second.x + 100, second.y + 100 }));
    n.setItemTransformation(3, Transformation2D::translation({ 300, -300 }));
    return n;
}

TEST(NestingThumbnail, MatchesTheStoredPicture)
{
    const QImage image = NestingModule::makeNestingThumbnail(thumbnailNesting()).convertToFormat(QImage::Format_RGB32);
    const std::filesystem::path golden = TqnTest::testData() / "nesting_thumbnail.png";
    if (std::getenv("TQN_UPDATE_GOLDEN")) {
        ASSERT_TRUE(image.save(QString::fromStdString(golden.string())));
        return;
    }
    QImage stored(QString::fromStdString(golden.string()));
    ASSERT_FALSE(stored.isNull()) << golden;
    stored = stored.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(stored.size(), image.size());
    // Antialiasing may differ a little between raster engines; a drawing change differs a lot.
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb a = image.pixel(x, y);
            const QRgb b = stored.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 96)
                ++differing;
        }
    }
    EXPECT_LE(differing, image.width() * image.height() / 200) << "pixels that differ";
}

// What the frame's view paints of a nesting, at 2 pixels per millimetre (or as asked),
// through the given cache or none.
QImage paintedPieces(const Nesting& n, NestingModule::NestingPaintCache* cache, double scale = 0.5)
{
    QImage image(700, 700, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setClipRect(image.rect());
    NestingPainter painter(p, Transformation2D { scale, 0, 100, 0, -scale, 500 }, cache);
    for (size_t i = 0; i < n.items.size(); ++i) {
        painter.drawItem(n.items[i]->shape, n.items[i]->transformation, itemFillColour(n, i, 0.5));
        painter.drawCuttingArea(n.items[i]->cuttingArea, n.items[i]->transformation, QColor(128, 128, 128, 190));
    }
    return image;
}

struct CacheRow {
    const char* name;
    std::function<void(NestingController&)> change;
    double scaleAfter = 0.5;
};

class PaintCacheAfter : public ::testing::TestWithParam<CacheRow> { };

// A cache warmed by the paint before a change paints what a painter without one paints.
TEST_P(PaintCacheAfter, PaintsWhatAFreshPainterPaints)
{
    NestingController controller;
    // Besides the rectangles, a round piece: its chords depend on the view's scale.
    Nesting n = sampleNesting();
    const Sketch round = sketchOf({ CompositeCurve2D::fromCurve(VariantCurve2D::arc({ 80, 0 }, { 0, 0 }, 6.2)) });
    n.addItem(fileAt("round.tqnsketch"), shapeOf(round), areaOf(round, CuttingTool::mill(2)));
    n.setItemTransformation(static_cast<int32_t>(n.items.size() - 1), Transformation2D::translation({ 700, 300 }));
    controller.setNesting(std::move(n));
    NestingModule::NestingPaintCache cache;
    const QImage before = paintedPieces(controller.currentNesting(), &cache);
    EXPECT_GT(cache.size(), 0u);
    GetParam().change(controller);
    const double scale = GetParam().scaleAfter;
    const QImage cached = paintedPieces(controller.currentNesting(), &cache, scale);
    const QImage fresh = paintedPieces(controller.currentNesting(), nullptr, scale);
    EXPECT_TRUE(cached == fresh);
    EXPECT_FALSE(cached == before) << "the change shows";
}

INSTANTIATE_TEST_SUITE_P(Rows, PaintCacheAfter,
    ::testing::Values(CacheRow { "move",
                          [](NestingController& c) {
                              c.pushSnapshot();
                              c.setItemTransformation(0, Transformation2D::translation({ 420, 120 }));
                          } },
        CacheRow { "rotate",
            [](NestingController& c) {
                c.pushSnapshot();
                c.setItemTransformation(
                    0, rotationAbout(0.7, { 200, 200 }) * c.currentNesting().items[0]->transformation);
            } },
        CacheRow { "newShapeAndArea",
            [](NestingController& c) {
                Nesting n = c.currentNesting();
                const Sketch bigger = sketchOf({ rectangleChain(0, 0, 160, 120) });
                NestingItem& item = n.items[0].write();
                item.shape = shapeOf(bigger);
                item.cuttingArea = areaOf(bigger, CuttingTool::mill(2));
                c.setNesting(std::move(n));
            } },
        CacheRow { "undoOfANewArea",
            [](NestingController& c) {
                const Sketch bigger = sketchOf({ rectangleChain(0, 0, 160, 120) });
                c.pushSnapshot();
                c.setItemCuttingArea(1, areaOf(bigger, CuttingTool::mill(6)));
                (void)paintedPieces(c.currentNesting(), nullptr);
                c.pushSnapshot();
                c.setItemTransformation(1, Transformation2D::translation({ 300, 300 }));
                c.undo();
            } },
        CacheRow { "zoom", [](NestingController&) {}, 0.8 }),
    [](const ::testing::TestParamInfo<CacheRow>& row) { return std::string(row.param.name); });

// Many cutting areas are painted side by side on pictures of their own: the result is what
// painting them one after the other gives, overlaps and clip included.
TEST(PaintCuttingAreas, ManyAtOnceLookAsOneAfterTheOther)
{
    Nesting n;
    n.addSlab(slabOf(1000, 800));
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 60, 40) });
    for (int i = 0; i < 48; ++i) {
        // Rows that overlap their neighbours, some cut by a tool and some by none, one row
        // reaching past the clip.
        const CuttingTool tool = i % 3 == 0 ? CuttingTool::none() : CuttingTool::mill(4);
        n.addItem(fileAt("a.tqnsketch"), shapeOf(sketch), areaOf(sketch, tool));
        n.setItemTransformation(i, Transformation2D::translation({ 55.0 * (i % 12) - 30, 45.0 * (i / 12) }));
    }
    const QColor grey(128, 128, 128, 190);
    const auto painted = [&n, &grey](bool together) {
        QImage image(640, 360, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setClipRect(QRect(0, 0, 600, 340));
        NestingPainter painter(p, Transformation2D { 0.9, 0, 20, 0, -0.9, 300 }, nullptr);
        if (together) {
            painter.drawCuttingAreas(n, grey);
        }
        else {
            for (const Nesting::ItemHolder& item : n.items)
                painter.drawCuttingArea(*item->cuttingArea, item->transformation, grey);
        }
        return image;
    };
    const QImage together = painted(true);
    const QImage apart = painted(false);
    int differing = 0;
    int coloured = 0;
    for (int y = 0; y < together.height(); ++y) {
        for (int x = 0; x < together.width(); ++x) {
            const QRgb a = together.pixel(x, y);
            const QRgb b = apart.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 2 || std::abs(qGreen(a) - qGreen(b)) > 2
                || std::abs(qBlue(a) - qBlue(b)) > 2)
                ++differing;
            coloured += a != qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(coloured, 10000);
    // Nothing beyond the clip.
    EXPECT_EQ(together.pixel(620, 100), qRgb(255, 255, 255));
}

// Pieces outside the clip are left out, and what the clip shows stays as painted in whole.
TEST(PaintCulling, LeavesOutOnlyWhatTheClipHides)
{
    const Nesting n = sampleNesting();
    const QImage whole = paintedPieces(n, nullptr);
    QImage clipped(700, 700, QImage::Format_RGB32);
    clipped.fill(Qt::white);
    const QRect shown(150, 150, 200, 250);
    {
        QPainter p(&clipped);
        p.setClipRect(shown);
        NestingPainter painter(p, Transformation2D { 0.5, 0, 100, 0, -0.5, 500 }, nullptr);
        for (size_t i = 0; i < n.items.size(); ++i)
            painter.drawItem(n.items[i]->shape, n.items[i]->transformation, itemFillColour(n, i, 0.5));
    }
    const QImage piecesOnly = [&n] {
        QImage image(700, 700, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        NestingPainter painter(p, Transformation2D { 0.5, 0, 100, 0, -0.5, 500 }, nullptr);
        for (size_t i = 0; i < n.items.size(); ++i)
            painter.drawItem(n.items[i]->shape, n.items[i]->transformation, itemFillColour(n, i, 0.5));
        return image;
    }();
    ASSERT_FALSE(whole.isNull());
    EXPECT_TRUE(clipped.copy(shown) == piecesOnly.copy(shown));
}

// The export's pictures through this painter: a piece of a design shows the photograph of
// the slab under it, at the place its design transformation gives it in the picture.
TEST(NestingPictures, PaintTheSlabUnderAPieceWhereTheDesignPlacesIt)
{
    Nesting n;
    Slab slab = slabOf(1000, 800);
    auto photograph = std::make_shared<QImage>(100, 80, QImage::Format_RGB32);
    photograph->fill(Qt::blue);
    slab.image = PatternContour(slab.contour, photograph, QTransform::fromScale(10, 10), false);
    n.addSlab(slab);
    const Sketch sketch = sketchOf({ rectangleChain(0, 0, 100, 80) });
    n.addItem(fileAt("a.tqnsketch"), shapeOf(sketch), areaOf(sketch, CuttingTool::mill(2)));
    n.setItemTransformation(0, Transformation2D::translation({ 200, 200 }));
    ASSERT_EQ(n.items[0]->slabIndex, 0);
    // In the design the piece lies turned a quarter, its box then 80 wide and 100 high.
    n.items[0].write().designTranslation = { 500, 0 };
    n.items[0].write().designRotationAngle = std::numbers::pi / 2;

    const auto designs = NestingModule::NestingExporter::designPictures(n, NestingModule::nestingPictureDrawing());
    ASSERT_EQ(designs.size(), 1u);
    const QImage design = designs[0].second.toImage();
    ASSERT_EQ(design.size(), QSize(85, 105));
    EXPECT_TRUE(near(design.pixelColor(42, 52), Qt::blue));
    EXPECT_EQ(design.pixelColor(1, 1).alpha(), 0);
    EXPECT_EQ(design.pixelColor(83, 103).alpha(), 0);

    const auto slabs = NestingModule::NestingExporter::slabPictures(n, NestingModule::nestingPictureDrawing());
    ASSERT_EQ(slabs.size(), 1u);
    const QImage whole = slabs[0].second.toImage();
    ASSERT_EQ(whole.size(), QSize(1005, 805));
    EXPECT_TRUE(near(whole.pixelColor(500, 400), Qt::blue));
    EXPECT_EQ(whole.pixelColor(1, 1).alpha(), 0);
}

} // namespace nesting_painter_test
} // namespace
