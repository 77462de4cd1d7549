#include "icons/Icons.h"

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <gtest/gtest.h>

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

} // namespace icons_test
} // namespace
