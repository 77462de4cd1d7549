// The drawing of an extruded piece: it keeps the triangulation it is given, picks its caps and
// walls through its placement, and (under Xvfb) paints its material's image the right way up
// when the texture provider gives one, a plain grey otherwise.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "workshop/draw/gl/GlNestingItemDrawing.h"
#include "workshop/draw/gl/tests/TriangulationSamples.h"
#include "workshop/widgets/OpenGlViewWidget.h"

namespace {
namespace gl_nesting_item_drawing_test {

using DrawingModule::SketchTriangulation;
using NestingModule::GlNestingItemDrawing;
using Tqn::Point3D;
using namespace DrawTestSamples;

constexpr double kThickness = 20.0;

// A 100 x 50 slab with a hole of radius 10 at (50, 25).
SketchTriangulation slabWithHole()
{
    auto sketch = sketchOf({ rectangle(0, 0, 100, 50), circle({ 50, 25 }, 10) });
    SketchTriangulation t = SketchTriangulation::triangulate(*sketch, kThickness, false);
    t.refine();
    return t;
}

TEST(GlNestingItemDrawing, takesOverTheTriangulationWithoutAskingForItsTexture)
{
    SketchTriangulation t = slabWithHole();
    const size_t faces = t.faces.size();
    const size_t walls = t.walls.size();
    int asked = 0;
    GlNestingItemDrawing d(std::move(t), kThickness, [&asked] {
        ++asked;
        return GlNestingItemDrawing::Texture {};
    });
    EXPECT_EQ(d.triangulation().faces.size(), faces);
    EXPECT_EQ(d.triangulation().walls.size(), walls);
    EXPECT_NEAR(d.thickness(), kThickness, 0.0);
    EXPECT_NEAR(d.bounds().max.x, 100.0, 1e-9);
    EXPECT_NEAR(d.bounds().max.z, kThickness, 1e-9);
    d.setTransform({ 1, 0, 0, 1000, 0, 1, 0, 0, 0, 0, 1, 0 });
    EXPECT_NEAR(d.litBounds().min.x, 1000.0, 1e-9);
    EXPECT_NEAR(d.bounds().min.x, 0.0, 1e-9);
    EXPECT_EQ(asked, 0); // only a paint asks
}

struct PickCase {
    std::string name;
    Tqn::GlRay ray;
    std::optional<Point3D> hit;
};

class Picking : public ::testing::TestWithParam<PickCase> { };

// Placed at x 1000 and turned a quarter about z: piece x runs along world y, piece y along -x.
TEST_P(Picking, throughThePlacement)
{
    GlNestingItemDrawing d(slabWithHole(), kThickness, {});
    d.setTransform({ 0, -1, 0, 1000, 1, 0, 0, 0, 0, 0, 1, 0 });
    const std::optional<Point3D> hit = d.intersect(GetParam().ray);
    ASSERT_EQ(hit.has_value(), GetParam().hit.has_value());
    if (!hit)
        return;
    EXPECT_NEAR(hit->x, GetParam().hit->x, 1e-6);
    EXPECT_NEAR(hit->y, GetParam().hit->y, 1e-6);
    EXPECT_NEAR(hit->z, GetParam().hit->z, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rays, Picking,
    ::testing::Values(
        // Piece (10, 5) lies at world (995, 10).
        PickCase { "fromAboveOntoTheTop", { { 995, 10, 100 }, { 995, 10, -100 } }, Point3D { 995, 10, kThickness } },
        PickCase { "fromBelowOntoTheBottom", { { 995, 10, -100 }, { 995, 10, 100 } }, Point3D { 995, 10, 0 } },
        PickCase { "downThroughTheHole", { { 975, 50, 100 }, { 975, 50, -100 } }, std::nullopt },
        PickCase { "besideThePiece", { { 1100, 10, 100 }, { 1100, 10, -100 } }, std::nullopt },
        // Along world +x at half thickness: the piece's y = 50 side faces -x, at world x 950.
        PickCase { "sidewaysOntoAWall", { { 800, 10, 10 }, { 1200, 10, 10 } }, Point3D { 950, 10, 10 } }),
    [](const auto& row) { return row.param.name; });

// --- painted -------------------------------------------------------------------------------

struct Painted : ::testing::Test {
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("the drawing is painted under Xvfb (ctest label display)");
        view = std::make_unique<Tqn::OpenGlViewWidget>();
        view->setOriginVisible(false);
        view->setLightMode(1);
        view->setAttenuation(false);
        view->resize(300, 300);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        if (!view)
            return;
        view->removeAllDrawings();
        if (texture.id != 0) {
            view->makeCurrent();
            const GLuint name = texture.id;
            glDeleteTextures(1, &name);
            view->doneCurrent();
        }
    }
    // A 100 x 100 piece seen from the top, y up.
    void show(GlNestingItemDrawing::TextureProvider provider)
    {
        showFromTop(*sketchOf({ rectangle(0, 0, 100, 100) }), kThickness, std::move(provider));
    }
    // The 100 x 50 slab with its hole, of the given thickness, seen from the top.
    void showSlab(double thickness)
    {
        showFromTop(*sketchOf({ rectangle(0, 0, 100, 50), circle({ 50, 25 }, 10) }), thickness, nullptr);
    }
    void showFromTop(const Tqn::Sketch& sketch, double thickness, GlNestingItemDrawing::TextureProvider provider)
    {
        SketchTriangulation t = SketchTriangulation::triangulate(sketch, thickness, false);
        t.refine();
        view->addDrawing({ 1, 0, 0 }, std::make_shared<GlNestingItemDrawing>(std::move(t), thickness, provider));
        view->resetView({ 0, 0, 1 }, { 0, 1, 0 });
        ASSERT_TRUE(paint());
        image = view->grabFramebuffer();
    }
    bool paint()
    {
        view->update();
        return TqnTest::waitUntil([&] {
            QCoreApplication::processEvents();
            return view->camera().has_value() && view->lastProjection().viewport[2] > 0;
        });
    }
    QColor topAt(double x, double y) const
    {
        const std::optional<Point3D> w = view->lastProjection().project({ x, y, kThickness });
        if (!w)
            return {};
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(static_cast<int>(std::lround(w->x * ratio)),
            static_cast<int>(std::lround((view->height() - 1 - w->y) * ratio)));
    }

    // The darkest grey within two pixels of where a point of the plane z shows.
    int darkestNear(double x, double y, double z) const
    {
        const std::optional<Point3D> w = view->lastProjection().project({ x, y, z });
        if (!w)
            return 256;
        const qreal ratio = image.devicePixelRatio();
        const int px = static_cast<int>(std::lround(w->x * ratio));
        const int py = static_cast<int>(std::lround((view->height() - 1 - w->y) * ratio));
        int darkest = 256;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (image.rect().contains(px + dx, py + dy))
                    darkest = std::min(darkest, qGray(image.pixel(px + dx, py + dy)));
        return darkest;
    }

    std::unique_ptr<Tqn::OpenGlViewWidget> view;
    GlNestingItemDrawing::Texture texture;
    QImage image;
};

bool near(const QColor& c, const QColor& expected)
{
    return std::abs(c.red() - expected.red()) < 40 && std::abs(c.green() - expected.green()) < 40
        && std::abs(c.blue() - expected.blue()) < 40;
}

bool plainGrey(const QColor& c)
{
    return std::abs(c.red() - c.green()) < 10 && std::abs(c.green() - c.blue()) < 10 && c.red() > 120 && c.red() < 245;
}

TEST_F(Painted, aTextureShowsTheImageTheRightWayUpOnePixelPerUnit)
{
    // Quadrants: red top left, green top right, blue bottom left, yellow bottom right.
    QImage picture(100, 100, QImage::Format_ARGB32);
    {
        QPainter p(&picture);
        p.fillRect(0, 0, 50, 50, QColor(200, 30, 30));
        p.fillRect(50, 0, 50, 50, QColor(30, 200, 30));
        p.fillRect(0, 50, 50, 50, QColor(30, 30, 200));
        p.fillRect(50, 50, 50, 50, QColor(200, 200, 30));
    }
    view->makeCurrent();
    texture = DrawingModule::createGlTexture(picture, 1.0, DrawingModule::maxGlTextureSize());
    view->doneCurrent();
    ASSERT_NE(texture.id, 0u);
    int asked = 0;
    show([this, &asked] {
        ++asked;
        return texture;
    });
    EXPECT_GT(asked, 0);
    const QColor tl = topAt(25, 75);
    const QColor tr = topAt(75, 75);
    const QColor bl = topAt(25, 25);
    const QColor br = topAt(75, 25);
    EXPECT_TRUE(near(tl, QColor(200, 30, 30))) << tl.name().toStdString();
    EXPECT_TRUE(near(tr, QColor(30, 200, 30))) << tr.name().toStdString();
    EXPECT_TRUE(near(bl, QColor(30, 30, 200))) << bl.name().toStdString();
    EXPECT_TRUE(near(br, QColor(200, 200, 30))) << br.name().toStdString();
}

TEST_F(Painted, withoutATexturePlainGrey)
{
    show([] { return GlNestingItemDrawing::Texture {}; });
    const QColor c = topAt(50, 50);
    EXPECT_TRUE(plainGrey(c)) << c.name().toStdString();
    // Nothing beside the piece: the view's white.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(Painted, anEmptyProviderCountsAsNoTexture)
{
    show({});
    const QColor c = topAt(50, 50);
    EXPECT_TRUE(plainGrey(c)) << c.name().toStdString();
}

class SlabEdges : public Painted, public ::testing::WithParamInterface<double> { };

// Seen along its normal a slab shows its outline and its hole's edge in dark lines around the
// plain grey: also without thickness, where it has no walls to shade.
TEST_P(SlabEdges, outlineTheShapeAndItsHolesSeenFromTheTop)
{
    const double thickness = GetParam();
    showSlab(thickness);
    const QColor inside = topAt(25, 25);
    EXPECT_TRUE(plainGrey(inside)) << inside.name().toStdString();
    constexpr int kDark = 110;
    EXPECT_LT(darkestNear(0, 25, thickness), kDark) << "left edge";
    EXPECT_LT(darkestNear(100, 25, thickness), kDark) << "right edge";
    EXPECT_LT(darkestNear(50, 50, thickness), kDark) << "back edge";
    EXPECT_LT(darkestNear(60, 25, thickness), kDark) << "hole edge";
    // Between the hole and the edges nothing but the face.
    EXPECT_GT(darkestNear(80, 25, thickness), kDark);
}

INSTANTIATE_TEST_SUITE_P(Thicknesses, SlabEdges, ::testing::Values(0.0, kThickness),
    [](const ::testing::TestParamInfo<double>& row) { return row.param > 0.0 ? "Thick" : "WithoutThickness"; });

} // namespace gl_nesting_item_drawing_test
} // namespace
