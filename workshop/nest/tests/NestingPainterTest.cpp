// The nesting painter and the tools' base paint: piece colours by where a piece lies, the
// fill opacity read on every paint, the selection halo, cut colours by tool, the content box
// and the file's thumbnail; all read back from pixels.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "testsupport/TestSupport.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/nest/NestingPainter.h"
#include "workshop/nest/NestingState.h"
#include "workshop/nest/tests/PixelColours.h"
#include "workshop/nesting/model/tests/NestTestSupport.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace nesting_painter_test {

using namespace NestTest;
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
    NestingModule::Settings().setValue(Workshop::Keys::kItemFillOpacity, 1.0);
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

} // namespace nesting_painter_test
} // namespace
