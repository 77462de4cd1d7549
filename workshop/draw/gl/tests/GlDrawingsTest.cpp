// The GL drawings' vertex lists, bounds and picking, the Z labels' groups, and the texture
// cache (under Xvfb, with a context): repeat length, sharing, oversized images.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QOffscreenSurface>
#include <QtGui/QOpenGLContext>

#include <numbers>

#include "base/text/ValueFormatter.h"
#include "measurement/MsrPoint.h"
#include "sketch/Profile.h"
#include "testsupport/DisplayTests.h"
#include "testsupport/TestSupport.h"
#include "widgets/db/PropertyDatabase.h"
#include "workshop/draw/gl/GlDrawings.h"
#include "workshop/draw/gl/GlTextureCache.h"
#include "workshop/draw/gl/tests/TriangulationSamples.h"
#include "workshop/draw/model/tests/DrawModelSamples.h"

namespace {
namespace gl_drawings_test {

using namespace DrawingModule;
using namespace DrawTestSamples;
using Tqn::Point2D;
using Tqn::Point3D;

// Checks the drawings through their computed data (polylines, bounds, labels, pick points) without
// painting, and the texture code against a real OpenGL context. Sketches and a measured model come
// from sample builders. The drawings read colour and label option through callbacks, and two tests
// change the captured value between calls to see the drawing follow. The Textures fixture makes a
// context current before its tests run, since creating, querying and deleting textures needs one.
Tqn::SketchContour::DisplayInfoPtr info(uint32_t colour, int width)
{
    auto i = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    i->color = colour;
    i->lineWidth = width;
    return i;
}

TEST(GlSketchDrawing, onePolylinePerRunOfColourAndWidth)
{
    Tqn::SketchContour contour;
    const Point2D p[] = { { 0, 0 }, { 10, 0 }, { 10, 10 }, { 0, 10 } };
    const Tqn::SketchContour::DisplayInfoPtr infos[]
        = { info(0xFFFF0000u, 1), info(0xFF00FF00u, 1), info(0xFF00FF00u, 3), info(0xFF00FF00u, 3) };
    // The modulo leads the last edge back to p[0], which closes the contour; the test later
    // expects no open ends.
    for (int i = 0; i < 4; ++i)
        contour.appendCurve(Tqn::VariantCurve2D::line(p[i], p[(i + 1) % 4]), infos[i]);
    auto sketch = std::make_shared<Tqn::Sketch>();
    sketch->contours.push_back(std::make_shared<Tqn::SketchContour>(contour));
    GlSketchDrawing d(
        sketch, [] { return false; },
        [] {
            return Point3D { 1, 0, 0 };
        });
    ASSERT_EQ(d.polylines().size(), 3u);
    // xy holds two numbers per point: a run of one edge has 2 points and so 4 numbers, while the
    // last run joins two edges into 3 points and 6 numbers.
    EXPECT_EQ(d.polylines()[0].xy.size(), 4u);
    EXPECT_EQ(d.polylines()[2].xy.size(), 6u);
    EXPECT_FLOAT_EQ(d.polylines()[2].width, 3.0f);
    EXPECT_TRUE(d.openEnds().empty());
    EXPECT_NEAR(d.bounds().max.x, 10.0, 0.0);
}

TEST(GlSketchDrawing, zeroLengthLineIsAPointAndOpenContoursMarkTheirEnds)
{
    auto sketch = sketchOf({ std::make_shared<Tqn::SketchContour>(
        "dot", Tqn::CompositeCurve2D::fromCurve(Tqn::VariantCurve2D::line({ 5, 5 }, { 5, 5 })), nullptr) });
    sketch->contours.push_back(std::make_shared<Tqn::SketchContour>("open",
        Tqn::CompositeCurve2D::polyline(std::vector<Point2D> { { 0, 0 }, { 10, 0 }, { 10, 10 } }, false), nullptr));
    GlSketchDrawing d(
        sketch, [] { return false; },
        [] {
            return Point3D { 1, 0, 0 };
        });
    ASSERT_EQ(d.polylines().size(), 2u);
    // A single point, hence two numbers. The contour has no display info, and its colour falls
    // back to black.
    EXPECT_EQ(d.polylines()[0].xy.size(), 2u);
    EXPECT_EQ(d.polylines()[0].color, QColor(Qt::black));
    EXPECT_EQ(d.openEnds().size(), 2u); // a zero-length line counts as closed
}

TEST(GlSketchDrawing, picksTheNearestContourPointAndNothingFromAParallelRay)
{
    auto sketch = sketchOf({ rectangle(0, 0, 100, 50) });
    auto cutout = cutoutOf(circle({ 0, 0 }, 10, false, profiledInfo()), { 50, 25 });
    sketch->cutouts.push_back(cutout);
    GlSketchDrawing d(
        sketch, [] { return false; },
        [] {
            return Point3D { 1, 0, 0 };
        });
    // Three rows of four numbers, the fourth in each row being the shift along that axis.
    d.setTransform({ 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 20 }); // lifted by 20
    // The ray meets the lifted plane at (30, 5, 20). The bottom edge is 5 away, the left edge 30
    // and the cutout's circle about 18, so the pick lands on (30, 0, 20).
    const auto hit = d.intersect({ { 30, 5, 100 }, { 30, 5, -100 } });
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, 30.0, 1e-9);
    EXPECT_NEAR(hit->y, 0.0, 1e-9);
    EXPECT_NEAR(hit->z, 20.0, 1e-9);
    // Two units from the circle's centre, so the circle is 8 away and the nearest rectangle edge
    // 25. The pick must therefore come from the cutout, at its placed position.
    const auto inCutout = d.intersect({ { 52, 25, 100 }, { 52, 25, -100 } });
    ASSERT_TRUE(inCutout);
    EXPECT_NEAR(std::hypot(inCutout->x - 50, inCutout->y - 25), 10.0, 1e-6);
    // This ray runs inside the plane z = 20 and has no single crossing point with it.
    EXPECT_FALSE(d.intersect({ { -10, 10, 20 }, { 10, 10, 20 } }));
}

TEST(GlSketchSolidDrawing, transparencyFollowsTheColour)
{
    auto t = SketchTriangulation::triangulate(*sketchOf({ rectangle(0, 0, 10, 10) }), 5, false);
    QColor colour(200, 10, 10, 255);
    GlSketchSolidDrawing d(std::move(t), 5, [&colour] { return colour; });
    EXPECT_EQ(d.isTransparent(), 0);
    // The drawing holds a callback that refers to this variable, so the new alpha counts without
    // rebuilding the drawing.
    colour.setAlpha(128);
    EXPECT_NE(d.isTransparent(), 0);
    d.setTransform({ 1, 0, 0, 100, 0, 1, 0, 0, 0, 0, 1, 0 });
    // litBounds includes the placement: the slab's left side at 0 moves to 100.
    EXPECT_NEAR(d.litBounds().min.x, 100.0, 1e-12);
    EXPECT_NEAR(d.bounds().max.z, 5.0, 0.0);
}

// Two layers: Floor has a 300 x 200 rectangle with two raw points and a 10 x 10 one with a raw
// point far off at (1000, 1000, -4). Wall is turned a quarter about x, so its plane stands upright
// and its rectangle must not show up in drawings of the floor plane.
std::unique_ptr<TqnSD::MsrDataModel> measuredFloor()
{
    auto model = DrawSamples::emptyModel(u"m");
    auto* layer = DrawSamples::addLayer(*model, u"Floor");
    TqnSD::MsrPoly* first = DrawSamples::rectanglePoly(300, 200);
    first->appendPoint(Ulv::Vec3(0, 0, 1.5), 0);
    first->appendPoint(Ulv::Vec3(300, 0, 2.5), 0);
    layer->append(first);
    TqnSD::MsrPoly* second = DrawSamples::rectanglePoly(10, 10);
    second->appendPoint(Ulv::Vec3(1000, 1000, -4), 0);
    layer->append(second);
    DrawSamples::addLayer(*model, u"Wall", Ulv::Trf3(1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0))
        ->append(DrawSamples::rectanglePoly(50, 50));
    return model;
}

TEST(GlMeasurementDrawings, onlyLayersInThePlaneContribute)
{
    const auto model = measuredFloor();
    GlMeasurementContourDrawing contour(*model, {}, [] { return false; });
    // The second rectangle starts where the first ended: one polyline, 5 + 4 points.
    ASSERT_EQ(contour.polylines().size(), 1u);
    // Two numbers per point, 9 points. The far raw point does not widen the contour bounds, which
    // still end at 300.
    EXPECT_EQ(contour.polylines()[0].size(), 18u);
    EXPECT_NEAR(contour.bounds().max.x, 300.0, 1e-6);
    GlMeasurementRawDrawing raw(*model, {}, [] { return false; });
    ASSERT_EQ(raw.polylines().size(), 2u);
    // Raw points keep their height, so the second rectangle's single point takes three numbers.
    EXPECT_EQ(raw.polylines()[1].size(), 3u);
    EXPECT_NEAR(raw.bounds().min.z, -4.0, 1e-6);

    // Parallel to the floor but 77 higher: equal orientation is not enough for a layer to count as
    // in the plane.
    const Tqn::Transformation3D elsewhere { 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 77 };
    GlMeasurementContourDrawing none(*model, elsewhere, [] { return false; });
    EXPECT_TRUE(none.polylines().empty());
    EXPECT_TRUE(none.bounds().isEmpty());
}

TEST(GlMeasurementDrawings, zValueGroupsFollowTheOption)
{
    const auto model = measuredFloor();
    auto option = GlMeasurementZValuesDrawing::DrawFirstContour;
    // The label text depends on the current formatter, so unit and decimals are fixed here, before
    // the drawing exists; the height 2.5 then reads the same whatever was set before.
    Tqn::ValueFormatter metric = Tqn::ValueFormatter::current();
    metric.unitSystem = 0;
    metric.lengthDecimals = 1;
    Tqn::ValueFormatter::setCurrent(metric);
    GlMeasurementZValuesDrawing z(nullptr, *model, {}, [&option] { return option; });
    // One group per measured rectangle, with one label per raw point.
    ASSERT_EQ(z.groups()[0].labels.size(), 2u);
    ASSERT_EQ(z.groups()[1].labels.size(), 1u);
    EXPECT_TRUE(z.groups()[0].labels[1].text.startsWith(QStringLiteral("2.5")))
        << z.groups()[0].labels[1].text.toStdString();
    // The bounds follow the option at each call: the first group ends at x = 300, and all groups
    // together reach the far point at 1000.
    EXPECT_NEAR(z.bounds().max.x, 300.0, 1e-9);
    option = GlMeasurementZValuesDrawing::DrawAllContours;
    EXPECT_NEAR(z.bounds().max.x, 1000.0, 1e-9);
    option = GlMeasurementZValuesDrawing::DrawNothing;
    EXPECT_TRUE(z.bounds().isEmpty());
    EXPECT_FALSE(z.hasOverlay());
}

class ImageDatabase : public Tqn::PropertyDatabase {
public:
    using PropertyDatabase::PropertyDatabase;
    // Reports no image as in use; the test stores its one image itself.
    std::set<int32_t> usedImageIds() override { return {}; }
};

struct Textures : ::testing::Test {
    void SetUp() override
    {
        TQN_NEEDS_X_SERVER("textures need an OpenGL context (Xvfb, ctest label display)");
        surface.create();
        ASSERT_TRUE(context.create());
        ASSERT_TRUE(context.makeCurrent(&surface));
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp skipped or failed, and then no context may be current.
        if (QOpenGLContext::currentContext())
            context.doneCurrent();
    }
    // Declared before the context, so it is destroyed after it.
    QOffscreenSurface surface;
    QOpenGLContext context;
};

TEST_F(Textures, imageRepeatsEveryWidthTimesScale)
{
    QImage image(200, 100, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const GlTexture t = createGlTexture(image, 2.0, maxGlTextureSize());
    ASSERT_NE(t.id, 0u);
    // 200 pixels at scale 2 cover 400 units and 100 pixels cover 200, so this point is exactly one
    // repeat away from the origin.
    const QPointF corner = t.transform.map(QPointF(400, 200));
    EXPECT_NEAR(corner.x(), 1.0, 1e-12);
    EXPECT_NEAR(corner.y(), 1.0, 1e-12);
    // No cache holds this texture, so the test deletes it while the context is still current.
    const GLuint name = t.id;
    glDeleteTextures(1, &name);
}

TEST_F(Textures, oversizedImageKeepsItsRepeatLength)
{
    QImage image(300, 100, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    const GlTexture t = createGlTexture(image, 1.0, 64);
    ASSERT_NE(t.id, 0u);
    // With the limit of 64 the width shrinks from 300 to 64 and the height from 100 to 21.33,
    // rounded to 21. That is off by about 1.6 percent, within the tolerance for y, while 300 units
    // still make one repeat in x.
    const QPointF corner = t.transform.map(QPointF(300, 100));
    EXPECT_NEAR(corner.x(), 1.0, 1e-9);
    EXPECT_NEAR(corner.y(), 1.0, 0.02); // the height rounds to whole pixels
    const GLuint name = t.id;
    glDeleteTextures(1, &name);
}

TEST_F(Textures, materialsOfOneLibraryIdShareATexture)
{
    TqnTest::TempDir dir;
    // The folder is declared before the database and the database before the cache, so each
    // outlives what uses it.
    ImageDatabase db(QString::fromStdString(dir.file("library.db").string()), QDir(QString()));
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(Qt::green);
    const int32_t imageId = db.addImage(image, QStringLiteral("granite"));
    GlTextureCache cache(nullptr, [&db] { return &db; });
    Tqn::Material a;
    a.id.item = 7;
    a.imageId = imageId;
    Tqn::Material b = a;
    // Same library id and image, different name: the name must not lead to a second texture.
    b.name = "other name";
    const GlTexture ta = cache.texture(a);
    ASSERT_NE(ta.id, 0u);
    EXPECT_EQ(cache.texture(b).id, ta.id);
    Tqn::Material none;
    none.id.item = 8;
    EXPECT_EQ(cache.texture(none).id, 0u);
    // The material without an image takes an entry too, with texture id 0, beside the one that a
    // and b share.
    EXPECT_EQ(cache.size(), 2u);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    // Clearing must delete the GL texture as well as the entry; the query relies on the fixture's
    // context still being current.
    EXPECT_FALSE(glIsTexture(ta.id));
}

} // namespace gl_drawings_test
} // namespace
