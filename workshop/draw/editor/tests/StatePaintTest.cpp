// How the tool state base paints the current drawing into an image: own style, selected
// orange one pixel wider, the plain grey look while Alt is held, corner squares, smooth-joint
// ticks and open-end circles at known pixels.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "sketch/BaseConversions.h"
#include "sketch/SketchPainter.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace state_paint_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingModuleState;
using DrawingModule::DrawingWidgetOptions;

class PlainState : public DrawingModuleState {
public:
    using DrawingModuleState::DrawingModuleState;
    bool paintsPlain() const override { return true; }
};

// Line 0 (0,0)-(200,0) width 3 black; line 1 (0,100)-(200,100) width 3 black, to be
// selected; contour 2 an open corner (300,0)-(400,0)-(400,100); contour 3 a line into a
// tangent arc: (0,-100)-(100,-100) then a quarter turn around (100,-50).
Tqn::Sketch paintSketch()
{
    Tqn::Sketch s;
    const auto wide = style(0xFF000000u, 3);
    s.addContour("a", polyline({ { 0, 0 }, { 200, 0 } }, false)).mutableDisplayInfos() = { wide };
    s.addContour("b", polyline({ { 0, 100 }, { 200, 100 } }, false)).mutableDisplayInfos() = { wide };
    s.addContour("corner", polyline({ { 300, 0 }, { 400, 0 }, { 400, 100 } }, false));
    Tqn::CompositeCurve2D smooth;
    smooth.append(Tqn::VariantCurve2D::line({ 0, -100 }, { 100, -100 }));
    smooth.append(Tqn::VariantCurve2D::arc({ 100, -100 }, { 100, -50 }, 3.14159265358979323846 / 2.0));
    s.addContour("smooth", smooth);
    return s;
}

struct Painted {
    QImage image;
    Tqn::Shapes2DWidget* canvas = nullptr;

    QPoint at(Tqn::Point2D world) const
    {
        const QPointF p = canvas->toWidget(world);
        return { static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())) };
    }
    QColor pixel(QPoint p) const { return image.pixelColor(p); }
    // Ink across the line in one column: the blue channel's coverage over white, in pixels.
    double inkAcross(Tqn::Point2D world, double full) const
    {
        const QPoint p = at(world);
        double sum = 0.0;
        for (int dy = -8; dy <= 8; ++dy)
            sum += (255.0 - image.pixelColor(p.x(), p.y() + dy).blue()) / (255.0 - full);
        return sum;
    }
};

template <class S> Painted paintWith(Editor& e)
{
    Painted out;
    out.canvas = e.widget->canvas();
    out.image = QImage(out.canvas->size(), QImage::Format_ARGB32);
    out.image.fill(Qt::white);
    S state(e.widget->canvas()->state(), e.widget.get());
    QPainter painter(&out.image);
    state.paint(painter);
    return out;
}

class StatePaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor = std::make_unique<Editor>(documentOf({ { "A", paintSketch() } }), DrawingWidgetOptions());
        editor->widget->contourSelection().setItem(true, 1);
    }
    std::unique_ptr<Editor> editor;
};

bool isOrange(const QColor& c)
{
    return c.red() > 220 && c.green() > 70 && c.green() < 140 && c.blue() < 60;
}

TEST_F(StatePaint, SelectedIsOrangeAndOnePixelWiderThanItsOwnStyle)
{
    const Painted p = paintWith<DrawingModuleState>(*editor);
    EXPECT_LT(p.pixel(p.at({ 100, 0 })).red(), 60);
    EXPECT_TRUE(isOrange(p.pixel(p.at({ 100, 100 })))) << p.pixel(p.at({ 100, 100 })).name().toStdString();
    const double own = p.inkAcross({ 100, 0 }, 0.0);
    const double selected = p.inkAcross({ 100, 100 }, 0.0);
    EXPECT_NEAR(own, 3.0, 0.3);
    EXPECT_NEAR(selected, 4.0, 0.3);
}

TEST_F(StatePaint, AltPaintsUnselectedGreyInTheirOwnWidthAndKeepsSelectedOrange)
{
    const Painted p = paintWith<PlainState>(*editor);
    const QColor plain = p.pixel(p.at({ 100, 0 }));
    EXPECT_NEAR(plain.red(), 192, 12);
    EXPECT_NEAR(plain.green(), 192, 12);
    EXPECT_NEAR(p.inkAcross({ 100, 0 }, 192.0), 3.0, 0.3);
    EXPECT_TRUE(isOrange(p.pixel(p.at({ 100, 100 }))));
}

TEST_F(StatePaint, CornerSquareEndCirclesAndSmoothTick)
{
    const Painted p = paintWith<DrawingModuleState>(*editor);
    // The corner's square covers 5 x 5 pixels around the corner, beside both legs.
    const QPoint corner = p.at({ 400, 0 });
    EXPECT_LT(p.pixel(corner + QPoint(1, 1)).lightness(), 60);
    EXPECT_GT(p.pixel(corner + QPoint(5, 5)).lightness(), 230);
    EXPECT_LT(p.pixel(corner + QPoint(-1, 1)).lightness(), 60);
    // Open ends: a white disc with a red ring.
    for (Tqn::Point2D end : { Tqn::Point2D { 300, 0 }, Tqn::Point2D { 400, 100 } }) {
        const QPoint c = p.at(end);
        EXPECT_GT(p.pixel(c).lightness(), 230) << end.x;
        bool red = false;
        for (int dx = -5; dx <= 5; ++dx) {
            for (int dy = -5; dy <= 5; ++dy) {
                const QColor q = p.pixel(c + QPoint(dx, dy));
                red = red || (q.red() > 180 && q.green() < 110 && q.blue() < 110);
            }
        }
        EXPECT_TRUE(red) << end.x;
    }
    // A smooth joint gets a tick across the curve (here vertical on screen), not a square.
    const QPoint joint = p.at({ 100, -100 });
    EXPECT_LT(p.pixel(joint + QPoint(0, 3)).lightness(), 170);
    EXPECT_LT(p.pixel(joint + QPoint(0, -3)).lightness(), 170);
    EXPECT_GT(p.pixel(joint + QPoint(-2, 2)).lightness(), 200);
}

} // namespace state_paint_test
} // namespace

namespace {
namespace state_paint_test {

// Raw points of a layer in the drawing's plane are painted blue through the host's hook;
// a layer on another plane is left out.
TEST_F(StatePaint, MeasurementInTheDrawingsPlaneThroughThePaintHook)
{
    auto model = std::make_shared<TqnSD::MsrDataModel>(u"", 0, false);
    TqnSD::MsrLayer* flat = model->layers().addLayer(u"flat");
    ASSERT_NE(flat, nullptr);
    auto* poly = new TqnSD::MsrPoly();
    flat->append(poly);
    poly->append(Ulv::Vec3(50, 50, 0), 0);
    poly->append(Ulv::Vec3(150, 50, 0), 0);
    ASSERT_EQ(poly->count(), 2);
    ASSERT_EQ(model->layers().count(), 1);
    ASSERT_TRUE(flat->isSamePlane(Tqn::toTrf3(Tqn::Transformation3D::identity())));
    editor->widget->setPaintHook([model](Tqn::SketchPainter& painter) {
        DrawingModule::paintMeasurement(painter, *model, Tqn::Transformation3D::identity(), true, true);
    });
    Painted p = paintWith<DrawingModuleState>(*editor);
    // The join is dashed: some pixels along it are blue, some are gaps.
    int blue = 0;
    const QPoint middle = p.at({ 100, 50 });
    for (int dx = -6; dx <= 6; ++dx) {
        // The line may fall between two pixel rows: either of them shows it.
        const QColor c = p.pixel(middle + QPoint(dx, 0));
        const QColor above = p.pixel(middle + QPoint(dx, -1));
        blue += (c.blue() - c.red() > 20 || above.blue() - above.red() > 20) ? 1 : 0;
    }
    EXPECT_GE(blue, 3);
    EXPECT_LE(blue, 11);
    const QPoint first = p.at({ 50, 50 });
    EXPECT_GT(p.pixel(first + QPoint(2, 2)).blue() - p.pixel(first + QPoint(2, 2)).red(), 60);

    // Seen from a plane turned about the x axis, the layer is not in the drawing's plane.
    Tqn::Transformation3D tilted;
    tilted.m11 = 0.0;
    tilted.m12 = -1.0;
    tilted.m21 = 1.0;
    tilted.m22 = 0.0;
    editor->widget->setPaintHook([model, tilted](Tqn::SketchPainter& painter) {
        DrawingModule::paintMeasurement(painter, *model, tilted, true, true);
    });
    p = paintWith<DrawingModuleState>(*editor);
    for (int dx = -6; dx <= 6; ++dx)
        EXPECT_GT(p.pixel(p.at({ 100, 50 }) + QPoint(dx, 0)).lightness(), 240) << dx;
}

} // namespace state_paint_test
} // namespace
