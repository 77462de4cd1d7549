/*
 * Slabs are painted into small in-memory images and single pixels are compared with the colours
 * expected there. Most tests follow one path: a table row builds a slab, the painting code draws
 * it through a QPainter into a canvas, and the row's probes are read back from the finished image.
 * The helpers that make slabs and pictures and compare colours come from SlabTest. The later tests
 * send slabs, pixmaps and a hint text through the free functions beside SlabPainter, which fit or
 * centre their content in a given rectangle. Each test builds its own image, so none depends on
 * another.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include "SlabSamples.h"
#include "sketch/Transformation.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/SlabPainter.h"

namespace {

using SlabInventoryModule::SlabPainter;
using SlabTest::placePicture;
using SlabTest::plainSlab;
using SlabTest::rectangle;
using SlabTest::sameColour;
using Tqn::Transformation2D;

using SlabTest::kBackground;
using SlabTest::kBlack;
using SlabTest::kBlue;
using SlabTest::kRed;
using SlabTest::kWhite;
// Black at half opacity over white gives 255 / 2 = 127.5 a channel, and over pure red it halves
// the red alone. Rounding may go either way, so the probes that use these two colours allow a
// tolerance of 2.
const QColor kHalfBlack(128, 128, 128);
const QColor kHalfRed(128, 0, 0);

// This is also the y offset in kView, and the probes' pixel positions are worked out for this
// size, so another value shifts what they hit.
constexpr int kCanvas = 200;
// One pixel a millimetre, y up: slab point (x, y) lands on pixel (x, 200 - y).
constexpr Transformation2D kView { 1.0, 0.0, 0.0, 0.0, -1.0, kCanvas };

// Defect editors draw the defects themselves.
class NoDefectsPainter : public SlabPainter {
public:
    using SlabPainter::SlabPainter;
    // drawSlab still runs in the base class; only this step is emptied, so picture, outline and
    // working area must come out as before.
    void paintDefect(const Tqn::SlabContour& /*defect*/) override { }
};

// The defaults match kView. Tests that bring their own view or rectangle may ask for another size.
QImage canvas(int width = kCanvas, int height = kCanvas)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so without the fill a probe for untouched background
    // would read chance values.
    image.fill(kBackground);
    return image;
}

// One pixel to look at. The position is in image pixels with y down, not in the slab's
// millimetres, so under kView slab point (60, 80) is probed at (60, 120).
struct Probe {
    QPoint pixel;
    QColor expected;
    // Zero asks for the plain colour; a small value leaves room for the rounding of blended
    // colours.
    int tolerance;
    std::string what;
};

// EXPECT is used rather than ASSERT so that one wrong pixel doesn't hide the others of the same
// picture.
void expectProbes(const QImage& image, const std::vector<Probe>& probes)
{
    for (const Probe& p : probes) {
        const QColor seen = image.pixelColor(p.pixel);
        EXPECT_TRUE(sameColour(seen, p.expected, p.tolerance))
            << p.what << " at (" << p.pixel.x() << ", " << p.pixel.y() << "): seen " << seen.name().toStdString()
            << ", expected " << p.expected.name().toStdString() << " within " << p.tolerance;
    }
}

// Searches the whole image, because a single probe on a dashed line could fall into a gap.
int bluePixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += SlabTest::isBlue(image.pixelColor(x, y)) ? 1 : 0;
    return n;
}

Tqn::Slab photographSlab()
{
    // The outline is wider than the picture on all sides, which leaves slab surface with no
    // picture on it to probe.
    Tqn::Slab slab = plainSlab(20, 20, 180, 180);
    // The picture covers 40..120 mm each way, red left of x = 80 and blue right of it; only
    // 50..110 of it is the slab's.
    placePicture(
        slab, SlabTest::twoColourPicture(16, 16, kRed, kBlue), 5.0, { 40.0, 40.0 }, rectangle(50, 50, 110, 110), false);
    return slab;
}

Tqn::Slab patternSlab()
{
    // The region given below is one tile only; the last argument, true, makes the picture a
    // pattern that repeats over the whole outline.
    Tqn::Slab slab = plainSlab(20, 20, 180, 180);
    // One tile is 20 x 10 mm, red for x mod 20 below 10 and blue above.
    placePicture(
        slab, SlabTest::twoColourPicture(2, 1, kRed, kBlue), 10.0, { 0.0, 0.0 }, rectangle(0, 0, 20, 10), true);
    return slab;
}

// One slab and what its painting must show. The slab is made by a function, so it is built when
// the test runs and not while the table is set up.
struct PaintCase {
    // Becomes part of the test's name, so it has to be unique in its table and made of letters,
    // digits and underscores only.
    std::string name;
    std::function<Tqn::Slab()> make;
    bool withoutDefects;
    std::vector<Probe> probes;
    // Whether blue may appear anywhere at all. It catches the working area's line as well as the
    // blue half of a picture, so false also rules out a stray working area.
    bool showsBlue;
};

class SlabPainting : public ::testing::TestWithParam<PaintCase> { };

TEST_P(SlabPainting, GivesThePixels)
{
    const PaintCase& c = GetParam();
    const Tqn::Slab slab = c.make();
    // Declared outside the block below, so the image outlives the painter. The painter ends with
    // the block, and the pixels are read only after that.
    QImage image = canvas();
    {
        QPainter painter(&image);
        if (c.withoutDefects)
            NoDefectsPainter(painter, kView).drawSlab(slab);
        else
            SlabPainter(painter, kView).drawSlab(slab);
    }
    expectProbes(image, c.probes);
    // The count itself depends on dashes and clipping, so only its being zero or not is compared.
    EXPECT_EQ(bluePixels(image) > 0, c.showsBlue);
}

// Takes the slab by value and hands the changed copy back, so a case can be written as one
// expression.
Tqn::Slab withDefect(Tqn::Slab slab, Tqn::SlabContour defect)
{
    slab.defects.push_back(std::move(defect));
    return slab;
}

// Rows run against the millimetres: the bottom edge at y = 20 is row 200 - 20 = 180, and a defect
// from 40 to 80 mm covers rows 120 to 160. In the pattern case column 165 is red because 165 mod
// 20 = 5, and column 175 is blue because 175 mod 20 = 15.
INSTANTIATE_TEST_SUITE_P(SlabPainter, SlabPainting,
    ::testing::Values(
        PaintCase { "noPictureIsWhiteWithABlackOutline", [] { return plainSlab(20, 20, 180, 180); }, false,
            { { { 100, 100 }, kWhite, 0, "inside" }, { { 10, 10 }, kBackground, 0, "outside" },
                { { 20, 100 }, kBlack, 0, "left edge" }, { { 100, 180 }, kBlack, 0, "bottom edge" } },
            false },
        PaintCase { "photographIsClippedToItsRegionWithoutOutline", photographSlab, false,
            { { { 60, 120 }, kRed, 0, "left half of the picture" },
                { { 100, 120 }, kBlue, 0, "right half of the picture" },
                { { 45, 120 }, kBackground, 0, "picture outside its region" },
                { { 30, 100 }, kBackground, 0, "outline without picture" },
                { { 20, 100 }, kBackground, 0, "no outline stroked" } },
            true },
        PaintCase { "patternTilesTheOutline", patternSlab, false,
            { { { 25, 100 }, kRed, 0, "first tile, left" }, { { 35, 100 }, kBlue, 0, "first tile, right" },
                { { 165, 30 }, kRed, 0, "far from the picture's own place" },
                { { 175, 30 }, kBlue, 0, "far from the picture's own place" },
                { { 21, 100 }, kRed, 0, "no outline stroked" }, { { 10, 100 }, kBackground, 0, "outside" } },
            true },
        PaintCase { "nullPictureCountsAsNone",
            [] {
                Tqn::Slab slab = plainSlab(20, 20, 180, 180);
                // The pointer is set but the image behind it is null, so a check of the pointer
                // alone would take this for a picture. The region spans the whole slab, and the
                // slab must still come out white with its outline.
                placePicture(slab, std::make_shared<QImage>(), 1.0, {}, rectangle(20, 20, 180, 180), false);
                return slab;
            },
            false, { { { 100, 100 }, kWhite, 0, "inside" }, { { 20, 100 }, kBlack, 0, "left edge" } }, false },
        PaintCase { "pictureWithoutRegionCountsAsNone",
            [] {
                Tqn::Slab slab = plainSlab(20, 20, 180, 180);
                // Four pixels of 50 mm make 200 mm, enough to cover the whole slab. Only the empty
                // region keeps the red away.
                placePicture(slab, SlabTest::solidPicture(4, 4, kRed), 50.0, {}, Tqn::SlabContour(), false);
                return slab;
            },
            false, { { { 100, 100 }, kWhite, 0, "inside" }, { { 20, 100 }, kBlack, 0, "left edge" } }, false },
        PaintCase { "workingAreaIsBlue",
            [] {
                Tqn::Slab slab = plainSlab(20, 20, 180, 180);
                // The line runs along 60 and 140 mm, so the probe at (100, 100) lies well inside
                // it and shows that the area isn't filled.
                slab.workingArea = rectangle(60, 60, 140, 140);
                return slab;
            },
            false, { { { 100, 100 }, kWhite, 0, "inside the working area" } }, true },
        PaintCase { "defectIsStrokedAndHalfBlack",
            [] { return withDefect(plainSlab(20, 20, 180, 180), rectangle(40, 40, 80, 80)); }, false,
            { { { 60, 140 }, kHalfBlack, 2, "inside the defect" }, { { 40, 140 }, kBlack, 0, "defect's edge" },
                { { 100, 100 }, kWhite, 0, "beside the defect" } },
            false },
        PaintCase { "defectOverThePhotographHalvesIt",
            [] { return withDefect(photographSlab(), rectangle(55, 70, 70, 90)); }, false,
            { { { 62, 120 }, kHalfRed, 2, "inside the defect" }, { { 100, 120 }, kBlue, 0, "beside the defect" } },
            true },
        PaintCase { "painterWithoutDefectsLeavesThemOut",
            [] { return withDefect(plainSlab(20, 20, 180, 180), rectangle(40, 40, 80, 80)); }, true,
            { { { 60, 140 }, kWhite, 0, "inside the defect" }, { { 40, 140 }, kWhite, 0, "defect's edge" },
                { { 20, 100 }, kBlack, 0, "slab's edge" } },
            false },
        PaintCase { "painterWithoutDefectsKeepsPictureAndWorkingArea",
            [] {
                // Pixel (62, 120) is slab point (62, 80), inside both the picture and the defect.
                // Full red there, rather than half red, shows that the picture was drawn and the
                // defect was not.
                Tqn::Slab slab = withDefect(photographSlab(), rectangle(55, 70, 70, 90));
                slab.workingArea = rectangle(30, 30, 170, 170);
                return slab;
            },
            true, { { { 62, 120 }, kRed, 0, "picture under the defect" } }, true }),
    [](const ::testing::TestParamInfo<PaintCase>& row) { return row.param.name; });

TEST(SlabPainter, WorkingAreaLineIsDashed)
{
    Tqn::Slab slab = plainSlab(20, 20, 180, 180);
    slab.workingArea = rectangle(60, 60, 140, 140);
    QImage image = canvas();
    {
        QPainter painter(&image);
        SlabPainter(painter, kView).drawSlab(slab);
    }
    // Along the top edge (y = 140 mm, row 60) dashes and gaps take turns.
    int blue = 0;
    int gaps = 0;
    // Starts and ends four pixels short of the corners at 60 and 140, where the lines down the
    // sides would add blue of their own.
    for (int x = 64; x <= 136; ++x) {
        const QColor c = image.pixelColor(x, 60);
        if (SlabTest::isBlue(c))
            ++blue;
        else if (sameColour(c, kWhite, 0))
            ++gaps;
    }
    // A solid line would leave no gaps and a missing line no blue, so both counts have to be well
    // above zero. Blended pixels count for neither.
    EXPECT_GT(blue, 10);
    EXPECT_GT(gaps, 10);
}

// Dark pixels of the row from the left up to the slab's middle: the width of its left edge.
int leftEdgeWidth(const QImage& image, int row, int untilX)
{
    int n = 0;
    for (int x = 0; x < untilX; ++x) {
        const QColor c = image.pixelColor(x, row);
        // A pixel is dark only if all three channels are below 128, so red or blue doesn't pass
        // for the outline. Dark pixels are counted wherever they stand before untilX, not as one
        // run.
        n += c.red() < 128 && c.green() < 128 && c.blue() < 128 ? 1 : 0;
    }
    return n;
}

class OutlineWidth : public ::testing::TestWithParam<double> { };

TEST_P(OutlineWidth, IsTwoPixelsAtEveryZoom)
{
    const double pixelsPerMillimetre = GetParam();
    // The slab is 40 pixels square whatever the zoom, its left edge on pixel column 10.
    const double side = 40.0 / pixelsPerMillimetre;
    // Puts the slab on columns and rows 10 to 50 at each scale: the top edge is 50 - 40 = 10.
    const Transformation2D view { pixelsPerMillimetre, 0.0, 10.0, 0.0, -pixelsPerMillimetre, 50.0 };
    QImage image = canvas(60, 60);
    {
        QPainter painter(&image);
        SlabPainter(painter, view).drawSlab(plainSlab(0, 0, side, side));
    }
    // Row 30 is the slab's middle, away from the corners. Stopping at column 30 keeps the right
    // edge at column 50 out of the count.
    EXPECT_EQ(leftEdgeWidth(image, 30, 30), 2);
}

// Named by index because a decimal point isn't allowed in a test's name.
INSTANTIATE_TEST_SUITE_P(SlabPainter, OutlineWidth, ::testing::Values(0.05, 0.5, 1.0, 4.0, 25.0),
    [](const ::testing::TestParamInfo<double>& row) { return "scale" + std::to_string(row.index); });

TEST(SlabPainter, LeavesThePainterAsItFoundIt)
{
    // Picture, defect and working area together send drawSlab through clipping, the defect's
    // half-black fill and the dashed pen, so a state left behind by any of them would show.
    Tqn::Slab slab = withDefect(photographSlab(), rectangle(55, 70, 70, 90));
    slab.workingArea = rectangle(30, 30, 170, 170);
    QImage image = canvas();
    QPainter painter(&image);
    // Pen, brush, opacity and transform all differ from a new painter's defaults. Resetting to
    // defaults instead of restoring would therefore fail too.
    const QPen pen(Qt::darkCyan, 3.0);
    const QTransform moved = QTransform::fromTranslate(7, 9);
    painter.setPen(pen);
    painter.setBrush(Qt::yellow);
    painter.setOpacity(0.75);
    painter.setTransform(moved);
    SlabPainter(painter, kView).drawSlab(slab);
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), QBrush(Qt::yellow));
    EXPECT_DOUBLE_EQ(painter.opacity(), 0.75);
    EXPECT_EQ(painter.transform(), moved);
    // The photograph is clipped to its region while it is drawn; that clip must not reach the
    // caller.
    EXPECT_FALSE(painter.hasClipping());
}

TEST(SlabPainter, PensAreTheSlabViewsPens)
{
    QImage image = canvas();
    QPainter painter(&image);
    SlabPainter slabPainter(painter, kView);
    const QPen contour = slabPainter.contourPen();
    // Comparing whole pens covers brush, width, style, cap and join in one go.
    EXPECT_EQ(contour, QPen(QBrush(Qt::black, Qt::SolidPattern), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPen workingArea = slabPainter.workingAreaPen();
    EXPECT_EQ(workingArea, QPen(QBrush(Qt::blue, Qt::SolidPattern), 2.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
}

TEST(SlabPainter, ViewBecomesQtsMatrix)
{
    // Six different numbers, so that two swapped coefficients change the result.
    const Transformation2D view { 1.0, 2.0, 3.0, 4.0, 5.0, 6.0 };
    // Qt multiplies a row vector from the left, so b and d change places in its matrix. Copied in
    // reading order, x would come out as 10 + 4 * 100 + 3 = 413 instead of 10 + 2 * 100 + 3 = 213.
    const QTransform t = SlabInventoryModule::toQTransform(view);
    // (x, y) -> (a x + b y + c, d x + e y + f) on both sides.
    EXPECT_EQ(t.map(QPointF(10.0, 100.0)), QPointF(1.0 * 10 + 2.0 * 100 + 3.0, 4.0 * 10 + 5.0 * 100 + 6.0));
}

// Thumbnails.

struct ThumbnailCase {
    std::string name;
    std::function<Tqn::Slab()> make;
    std::vector<Probe> probes;
};

class Thumbnail : public ::testing::TestWithParam<ThumbnailCase> { };

TEST_P(Thumbnail, IsAFittedPngOf300By200)
{
    const QByteArray bytes = SlabInventoryModule::makeSlabThumbnail(GetParam().make());
    ASSERT_TRUE(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    QImage image;
    // ASSERT stops here, since the probes would read outside an image that failed to load.
    ASSERT_TRUE(image.loadFromData(bytes, "PNG"));
    EXPECT_EQ(image.size(), QSize(300, 200));
    expectProbes(image, GetParam().probes);
}

// A slab of 30 x 10 mm fits 300 x 200 at ten pixels a millimetre and is 100 rows high, so centring
// puts it on rows 50 to 150 with white above and below.
INSTANTIATE_TEST_SUITE_P(SlabPainter, Thumbnail,
    ::testing::Values(ThumbnailCase { "withPictureFitsThePicturesRegion",
                          [] {
                              Tqn::Slab slab = plainSlab(0, 0, 600, 400);
                              // 15 x 10 pixels of 10 mm cover exactly the region of 150 x 100 mm,
                              // which fills the thumbnail at two pixels a millimetre. Fitting the
                              // outline of 600 x 400 instead would leave red only in the lower
                              // left quarter of each side, and the probe at the top left would
                              // miss it.
                              placePicture(slab, SlabTest::solidPicture(15, 10, kRed), 10.0, {},
                                  rectangle(0, 0, 150, 100), false);
                              return slab;
                          },
                          { { { 2, 2 }, kRed, 0, "top left" }, { { 297, 197 }, kRed, 0, "bottom right" },
                              { { 150, 100 }, kRed, 0, "middle" } } },
        ThumbnailCase { "withoutPictureFitsTheOutline", [] { return plainSlab(0, 0, 30, 10); },
            { { { 150, 100 }, kWhite, 0, "inside" }, { { 150, 20 }, kWhite, 0, "above the slab" },
                { { 150, 50 }, kBlack, 0, "top edge" }, { { 150, 149 }, kBlack, 0, "bottom edge" },
                { { 0, 100 }, kBlack, 0, "left edge" } } },
        ThumbnailCase { "emptySlabIsWhite", [] { return Tqn::Slab(); },
            { { { 0, 0 }, kWhite, 0, "corner" }, { { 150, 100 }, kWhite, 0, "middle" } } }),
    [](const ::testing::TestParamInfo<ThumbnailCase>& row) { return row.param.name; });

// Fitting into a widget's rectangle.

struct FitCase {
    std::string name;
    std::function<Tqn::Slab()> make;
    QRect rectangle;
    std::vector<Probe> probes;
};

class FitIntoRectangle : public ::testing::TestWithParam<FitCase> { };

TEST_P(FitIntoRectangle, GivesThePixels)
{
    // Always 200 x 200, even where the case's rectangle is smaller, so painting outside the
    // rectangle can be seen.
    QImage image = canvas();
    {
        QPainter painter(&image);
        SlabInventoryModule::paintSlabInRect(painter, GetParam().rectangle, GetParam().make());
    }
    expectProbes(image, GetParam().probes);
}

// With five pixels of margin on each side a 110 pixel rectangle leaves 100, one pixel a millimetre
// for a 100 mm slab, whose left edge then lies on column 5. For the rectangle at (20, 30) it lies
// on 20 + 5 = 25.
INSTANTIATE_TEST_SUITE_P(SlabPainter, FitIntoRectangle,
    ::testing::Values(FitCase { "nothingToFitPaintsNothing", [] { return Tqn::Slab(); }, QRect(0, 0, 200, 200),
                          { { { 100, 100 }, kBackground, 0, "middle" } } },
        FitCase { "outlineWithAMarginOfFive", [] { return plainSlab(0, 0, 100, 100); }, QRect(0, 0, 110, 110),
            { { { 5, 55 }, kBlack, 0, "left edge" }, { { 2, 55 }, kBackground, 0, "margin" },
                { { 55, 55 }, kWhite, 0, "inside" } } },
        FitCase { "pictureRegionJoinsTheWorkingArea",
            [] {
                // The outline is ten times larger: fitting it instead would shrink the picture.
                Tqn::Slab slab = plainSlab(0, 0, 1000, 1000);
                placePicture(slab, SlabTest::solidPicture(50, 100, kRed), 1.0, {}, rectangle(0, 0, 50, 100), false);
                // Region and working area together span 100 x 100 mm, again one pixel a
                // millimetre. Column 30 is x = 25 in the picture, and column 80 is x = 75 in the
                // working area, where there is no picture.
                slab.workingArea = rectangle(50, 0, 100, 100);
                return slab;
            },
            QRect(0, 0, 110, 110),
            { { { 30, 55 }, kRed, 0, "picture" }, { { 80, 55 }, kBackground, 0, "beside the picture" } } },
        FitCase { "rectangleAwayFromTheOrigin", [] { return plainSlab(0, 0, 100, 100); }, QRect(20, 30, 110, 110),
            { { { 25, 85 }, kBlack, 0, "left edge" }, { { 75, 85 }, kWhite, 0, "inside" },
                { { 10, 85 }, kBackground, 0, "left of the rectangle" } } }),
    [](const ::testing::TestParamInfo<FitCase>& row) { return row.param.name; });

// Pictures in the middle.

struct CentredCase {
    std::string name;
    QSize pixmap;
    QRect rectangle;
    QRect expected;
    int tolerance;
};

class PixmapCentred : public ::testing::TestWithParam<CentredCase> { };

// The smallest rectangle around all red pixels. The wide tolerance takes in edge pixels that
// scaling has blended slightly.
QRect redBox(const QImage& image)
{
    // A null rectangle united with a pixel gives that pixel. If no red is found it stays null with
    // right() at -1, which fails the comparison.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (sameColour(image.pixelColor(x, y), kRed, 40))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST_P(PixmapCentred, LandsWhereExpected)
{
    const CentredCase& c = GetParam();
    // A QPixmap needs a running QGuiApplication, unlike a QImage.
    QPixmap pixmap(c.pixmap);
    pixmap.fill(kRed);
    QImage image = canvas();
    {
        QPainter painter(&image);
        SlabInventoryModule::drawPixmapCentered(painter, c.rectangle, pixmap);
    }
    const QRect box = redBox(image);
    EXPECT_NEAR(box.left(), c.expected.left(), c.tolerance);
    EXPECT_NEAR(box.top(), c.expected.top(), c.tolerance);
    EXPECT_NEAR(box.right(), c.expected.right(), c.tolerance);
    EXPECT_NEAR(box.bottom(), c.expected.bottom(), c.tolerance);
}

// 400 x 300 is halved to 200 x 150 and leaves 25 rows above and below; 50 x 400 becomes 25 x 200
// with 87.5 columns at each side, hence the tolerance of 1. Unscaled pictures land exactly: 100 +
// (60 - 20) / 2 = 120 and 100 + (40 - 10) / 2 = 115.
INSTANTIATE_TEST_SUITE_P(SlabPainter, PixmapCentred,
    ::testing::Values(CentredCase { "largerIsScaledDownKeepingItsShape", { 400, 300 }, QRect(0, 0, 200, 200),
                          QRect(0, 24, 199, 150), 1 },
        CentredCase { "smallerIsDrawnUnscaled", { 100, 50 }, QRect(0, 0, 200, 200), QRect(50, 75, 100, 50), 0 },
        CentredCase {
            "tallerThanTheRectangleIsScaledByHeight", { 50, 400 }, QRect(0, 0, 200, 200), QRect(87, 0, 25, 199), 1 },
        CentredCase { "exactFitIsUnscaled", { 200, 200 }, QRect(0, 0, 200, 200), QRect(0, 0, 200, 200), 0 },
        CentredCase { "rectangleAwayFromTheOrigin", { 20, 10 }, QRect(100, 100, 60, 40), QRect(120, 115, 20, 10), 0 }),
    [](const ::testing::TestParamInfo<CentredCase>& row) { return row.param.name; });

TEST(SlabPainter, FullscreenHintIsWhiteTextOnADarkPlate)
{
    // White rather than the usual background, so that the half-transparent plate gives a single
    // known grey.
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        QPainter painter(&image);
        SlabInventoryModule::drawFullscreenHint(painter, image.rect(), QStringLiteral("Click to leave"));
    }
    int plate = 0;
    int text = 0;
    // Row 150 is the image's middle, where the hint is centred.
    for (int x = 100; x < 300; ++x) {
        const QColor c = image.pixelColor(x, 150);
        // 180 of 255 black over white.
        plate += sameColour(c, QColor(75, 75, 75), 3) ? 1 : 0;
        text += c.lightness() > 200 ? 1 : 0;
    }
    EXPECT_GT(plate, 20);
    EXPECT_GT(text, 0);
    // A corner and a point fifty rows above the middle stay untouched, so the plate doesn't cover
    // the whole rectangle.
    EXPECT_TRUE(sameColour(image.pixelColor(5, 5), kWhite, 0));
    EXPECT_TRUE(sameColour(image.pixelColor(200, 100), kWhite, 0)) << "the plate hugs the text";
}

} // namespace
