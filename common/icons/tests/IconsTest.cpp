#include "icons/Icons.h"

#include <QtCore/QDirIterator>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {
namespace icons_test {

struct PathCase {
    const char* name;
    const char* given;
    const char* resource;
    const char* drawing;
};

class IconPaths : public testing::TestWithParam<PathCase> { };

TEST_P(IconPaths, NameGivesResourceAndDrawing)
{
    const PathCase& c = GetParam();
    EXPECT_EQ(Tqn::Icons::resourcePath(QString::fromLatin1(c.given)), QString::fromLatin1(c.resource));
    EXPECT_EQ(Tqn::Icons::drawingPath(QString::fromLatin1(c.given)), QString::fromLatin1(c.drawing));
}

INSTANTIATE_TEST_SUITE_P(Icons, IconPaths,
    testing::Values(PathCase { "BareName", "draw_line.png", ":/images/draw_line.png", ":/images/draw_line.svg" },
        PathCase { "ResourcePath", ":/images/undo.png", ":/images/undo.png", ":/images/undo.svg" },
        PathCase {
            "SubFolder", ":/images/filetypes/pdf.png", ":/images/filetypes/pdf.png", ":/images/filetypes/pdf.svg" },
        PathCase { "DotInFolderOnly", ":/images/v1.2/name", ":/images/v1.2/name", ":/images/v1.2/name.svg" },
        PathCase { "HyphenatedName", "L-shape.png", ":/images/L-shape.png", ":/images/L-shape.svg" }),
    [](const testing::TestParamInfo<PathCase>& row) { return std::string(row.param.name); });

// The share of pixels that are neither clear nor solid: a picture scaled up from half its size
// has a wide soft rim, one drawn at its size a thin one.
double softShare(const QImage& image)
{
    int soft = 0;
    int drawn = 0;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x) {
            const int alpha = qAlpha(argb.pixel(x, y));
            if (alpha == 0)
                continue;
            ++drawn;
            if (alpha < 200)
                ++soft;
        }
    return drawn ? double(soft) / drawn : 1.0;
}

struct SharpCase {
    const char* name;
    const char* icon;
    int size;
    double ratio;
};

class SharpIcon : public testing::TestWithParam<SharpCase> { };

// The pixmap has the device pixels the ratio asks for, drawn at that size: no softer than the
// same drawing's own 1x picture, and markedly sharper than that picture scaled up.
TEST_P(SharpIcon, DrawnAtTheDevicePixelsAsked)
{
    const SharpCase& c = GetParam();
    const QIcon icon = Tqn::Icons::icon(QString::fromLatin1(c.icon));
    ASSERT_FALSE(icon.isNull());
    const QPixmap pixmap = icon.pixmap(QSize(c.size, c.size), c.ratio);
    const int device = qRound(c.size * c.ratio);
    EXPECT_EQ(pixmap.size(), QSize(device, device));
    const QImage scaledUp = icon.pixmap(QSize(c.size, c.size), 1.0)
                                .toImage()
                                .scaled(device, device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (c.ratio > 1.0) {
        EXPECT_LT(softShare(pixmap.toImage()), 0.8 * softShare(scaledUp));
    }
}

INSTANTIATE_TEST_SUITE_P(Icons, SharpIcon,
    testing::Values(SharpCase { "DrawToolAt1x", "draw_line.png", 24, 1.0 },
        SharpCase { "DrawToolAt2x", "draw_line.png", 24, 2.0 },
        SharpCase { "ThemeActionAt2x", ":/images/undo.png", 24, 2.0 },
        SharpCase { "ToolColumnSizeAt2x", "fillet.png", 32, 2.0 },
        SharpCase { "WindowIconAt2x", ":/images/Tracelon.png", 48, 2.0 }),
    [](const testing::TestParamInfo<SharpCase>& row) { return std::string(row.param.name); });

TEST(Icons, NameWithoutPictureGivesNullIcon)
{
    EXPECT_FALSE(Tqn::Icons::exists(QStringLiteral("no_such_icon.png")));
    EXPECT_TRUE(Tqn::Icons::icon(QStringLiteral("no_such_icon.png")).isNull());
    EXPECT_TRUE(Tqn::Icons::exists(QStringLiteral(":/images/draw_line.png")));
}

// Code that loads the PNG itself gets the rendered pictures: the 1x at the drawing's size, and
// the 2x beside it that QIcon picks on a screen of twice the pixel ratio.
TEST(Icons, RenderedPicturesAtOneAndTwiceTheSize)
{
    EXPECT_EQ(QPixmap(QStringLiteral(":/images/draw_line.png")).size(), QSize(24, 24));
    EXPECT_EQ(QPixmap(QStringLiteral(":/images/draw_line@2x.png")).size(), QSize(48, 48));
    EXPECT_EQ(QPixmap(QStringLiteral(":/images/Tracelon@2x.png")).size(), QSize(96, 96));
}

// The disabled look of a field button is its picture in greys: a colour the greying missed
// would show a disabled button as if it could be pressed.
TEST(FieldPictures, EveryGreyPictureIsItsBaseInGreys)
{
    int checked = 0;
    for (QDirIterator it(QStringLiteral(":/images"), { QStringLiteral("*Grey.png") }); it.hasNext();) {
        const QString grey = it.next();
        const QString base = QString(grey).replace(QStringLiteral("Grey.png"), QStringLiteral(".png"));
        const QImage image = QImage(grey).convertToFormat(QImage::Format_ARGB32);
        const QImage original = QImage(base).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(original.isNull()) << base.toStdString();
        EXPECT_EQ(image.size(), original.size()) << grey.toStdString();
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 0
                    && std::max({ c.red(), c.green(), c.blue() }) - std::min({ c.red(), c.green(), c.blue() }) > 2)
                    ++coloured;
                // A disabled picture is lighter than its ink: nothing darker than a mid grey.
                EXPECT_TRUE(c.alpha() == 0 || c.lightness() >= 110) << grey.toStdString() << " at " << x << "," << y;
            }
        }
        EXPECT_EQ(coloured, 0) << grey.toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

struct CanvasCase {
    const char* name;
    const char* picture;
    QSize size;
};

class FieldCanvas : public testing::TestWithParam<CanvasCase> { };

// The field program's buttons ask for the picture's own size; at any other size it would be
// drawn scaled, or small in a large button.
TEST_P(FieldCanvas, PictureHasTheSizeItsButtonShows)
{
    const CanvasCase& c = GetParam();
    EXPECT_EQ(QPixmap(QString::fromLatin1(c.picture)).size(), c.size);
    EXPECT_EQ(
        QPixmap(QString(QString::fromLatin1(c.picture)).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")))
            .size(),
        c.size * 2);
}

INSTANTIATE_TEST_SUITE_P(Field, FieldCanvas,
    testing::Values(CanvasCase { "ToolDrawnHere", ":/images/LineHor.png", { 32, 32 } },
        CanvasCase { "ToolSharedWithWorkshop", ":/images/Fillet.png", { 32, 32 } },
        CanvasCase { "ToolFromTheme", ":/images/ZoomFit.png", { 32, 32 } },
        CanvasCase { "TopBarTitle", ":/images/TracelonTitle.png", { 146, 30 } },
        CanvasCase { "TopBarSettings", ":/images/Wrench.png", { 54, 18 } },
        CanvasCase { "StartPage", ":/images/DravikLarge.png", { 240, 80 } }),
    [](const testing::TestParamInfo<CanvasCase>& row) { return std::string(row.param.name); });

// The product mark with its name is shown on white paper (reports, the workshop's Measure page)
// and on the field program's dark start page: the name is white on the mark's own blue, and no
// background shows through the badge, so it reads the same on both.
TEST(ProductMark, NameOnItsOwnBlueReadsOnPaperAndOnTheDarkStartPage)
{
    for (const char* picture : { ":/images/DravikLarge.png", ":/images/DravikLarge@2x.png" }) {
        const QImage image = QImage(QString::fromLatin1(picture)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << picture;
        const int k = image.width() / 240;
        const QColor blue(0x1d, 0x78, 0xc8);
        int opaque = 0;
        int inside = 0;
        int onBlue = 0;
        int white = 0;
        // Inside the badge, clear of its rounded corners.
        for (int y = 12 * k; y < 68 * k; ++y)
            for (int x = 16 * k; x < 224 * k; ++x) {
                const QColor c = image.pixelColor(x, y);
                ++inside;
                opaque += c.alpha() == 255 ? 1 : 0;
                onBlue += std::abs(c.red() - blue.red()) + std::abs(c.green() - blue.green())
                            + std::abs(c.blue() - blue.blue())
                        < 24
                    ? 1
                    : 0;
            }
        // The name's strokes, right of the mark.
        for (int y = 12 * k; y < 68 * k; ++y)
            for (int x = 84 * k; x < 224 * k; ++x)
                white += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
        EXPECT_EQ(opaque, inside) << picture;
        EXPECT_GT(onBlue, inside / 2) << picture;
        EXPECT_GT(white, 600 * k * k) << picture;
    }
}

} // namespace icons_test
} // namespace
