// How the tool state base paints the current drawing into an image: own style, selected
// orange one pixel wider, the plain grey look while Alt is held, corner squares, smooth-joint
// ticks and open-end circles at known pixels.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>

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
