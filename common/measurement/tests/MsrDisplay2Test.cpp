/*
 * Checks how a display maps model coordinates to pixels while it fits, zooms, spins, rotates and
 * pans. The painter supplies the extents from which the fit is computed, and the tests read the
 * result by sending points through the composite transform. Screen y grows downwards, so the
 * composite's y scale is negative for an unturned model. Drags follow a begin, drag, end order,
 * with positions given in pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrDisplay2.h"
#include "measurement/MsrLayer.h"

namespace {
namespace msr_display2_test {

using namespace TqnSD;

// Extents as the view gives them: the model's, under the orientation without its translation.
class Painter : public MsrDisplay2Painter {
public:
    Ulv::Rect_Ax modelExtents(const MsrDataModel& model, const MsrDisplay2::Options& options, int32_t, int32_t) override
    {
        ++calls;
        // The translation is cleared in a copy, leaving the caller's orientation untouched.
        MsrDisplay2::Options turned = options;
        for (auto& row : turned.orientation.m)
            row[3] = 0.0;
        Ulv::Rect_Ax box;
        if (!model.getExtents(turned, 0.1, box))
            return Ulv::Rect_Ax();
        return box;
    }
    int calls = 0;
};

// All points go into one poly on a single layer, so the layer index that tests may use is 0.
std::unique_ptr<MsrDataModel> modelWith(std::initializer_list<Ulv::Vec3> points)
{
    auto m = std::make_unique<MsrDataModel>(u"SN", 0, false);
    MsrLayer* layer = m->layers().addLayer(u"L");
    m->newPoly(*layer, false);
    for (const Ulv::Vec3& p : points)
        m->addPoint(p, *layer);
    return m;
}

Ulv::Vec3 pixel(const MsrDisplay2& d, const Ulv::Vec3& p)
{
    return d.composite() * p;
}

TEST(MsrDisplay2, StartsAndFitsAnEmptyModelToTheViewportCentre)
{
    // Declared before the display that is given its address, so it is destroyed after it.
    Painter painter;
    MsrDisplay2 d(&painter);
    EXPECT_EQ(d.right(), 600);
    EXPECT_TRUE(d.options.displayCompensatedContour);
    EXPECT_FALSE(d.options.displayIdentifyFirstContour);
    EXPECT_EQ(d.options.shownLeapDef, -1);
    MsrDataModel empty(u"SN", 0, false);
    empty.layers().addLayer(u"nothing");
    d.setModel(&empty);
    // With nothing to fit the scale is 1 and the origin sits mid-viewport, so (1, 1) lands one
    // pixel right and one up, at (301, 199).
    const Ulv::Vec3 c = pixel(d, Ulv::Vec3(0, 0, 0));
    EXPECT_DOUBLE_EQ(c.x, 300.0);
    EXPECT_DOUBLE_EQ(c.y, 200.0);
    EXPECT_DOUBLE_EQ(pixel(d, Ulv::Vec3(1, 1, 0)).x, 301.0);
    EXPECT_DOUBLE_EQ(pixel(d, Ulv::Vec3(1, 1, 0)).y, 199.0);
    d.setModel(nullptr);
    EXPECT_EQ(d.model(), nullptr);
}

TEST(MsrDisplay2, FitsTheBoxAndUsesTheNonZeroExtent)
{
    Painter painter;
    MsrDisplay2 d(&painter);
    auto m = modelWith({ { 0, 0, 0 }, { 200, 100, 0 } });
    d.setModel(m.get());
    EXPECT_DOUBLE_EQ(d.extentWidth(), 200.0);
    // 600 / 200 = 3 and 400 / 100 = 4: the smaller.
    const Ulv::Vec3 a = pixel(d, Ulv::Vec3(0, 0, 0));
    const Ulv::Vec3 b = pixel(d, Ulv::Vec3(200, 100, 0));
    EXPECT_DOUBLE_EQ(a.x, 0.0);
    EXPECT_DOUBLE_EQ(b.x, 600.0);
    // At scale 3 the height takes 300 of 400 pixels; centring leaves 50 above and below, hence 350
    // and 50.
    EXPECT_DOUBLE_EQ(a.y, 350.0);
    EXPECT_DOUBLE_EQ(b.y, 50.0);
    // A vertical line: only the height counts.
    auto line = modelWith({ { 5, 0, 0 }, { 5, 50, 0 } });
    d.setModel(line.get());
    EXPECT_DOUBLE_EQ(d.extentWidth(), 0.0);
    // The scale is 400 / 50 = 8, so the line fills the height and its upper end touches y = 0.
    EXPECT_DOUBLE_EQ(pixel(d, Ulv::Vec3(5, 50, 0)).y, 0.0);
}

TEST(MsrDisplay2, ViewportKeepsItsMinimumAndTheFit)
{
    Painter painter;
    MsrDisplay2 d(&painter);
    // A 20 by 10 request is widened to 64 by 64 from the top left corner: 100 + 64 = 164.
    d.setViewport(100, 100, 120, 110);
    EXPECT_EQ(d.left(), 100);
    EXPECT_EQ(d.top(), 100);
    EXPECT_EQ(d.right(), 164);
    EXPECT_EQ(d.bottom(), 164);
    d.setViewport(400, 300, 0, 0); // reversed
    EXPECT_EQ(d.left(), 0);
    EXPECT_EQ(d.right(), 400);
    auto m = modelWith({ { 0, 0, 0 }, { 200, 100, 0 } });
    d.setModel(m.get());
    d.setViewport(0, 0, 800, 800);
    // Resizing refits the model already set: min(800 / 200, 800 / 100) = 4, and 200 * 4 = 800.
    EXPECT_DOUBLE_EQ(pixel(d, Ulv::Vec3(200, 100, 0)).x - pixel(d, Ulv::Vec3(0, 0, 0)).x, 800.0);
}

TEST(MsrDisplay2, WheelZoomsAboutThePointerWithinTheLimits)
{
    Painter painter;
    MsrDisplay2 d(&painter);
    MsrDataModel empty(u"SN", 0, false);
    d.setModel(&empty);
    const Ulv::Vec3 anchor(50, 60, 0);
    const Ulv::Vec3 before = pixel(d, anchor);
    // The anchor falls on whole pixels, (350, 140), so the casts lose nothing and it can be
    // expected to stay put within 1e-9.
    d.wheelZoom(static_cast<int32_t>(before.x), static_cast<int32_t>(before.y), -12);
    EXPECT_NEAR(d.composite().m[0][0], 1.0 / std::pow(1.01, 12), 1e-12);
    EXPECT_NEAR(pixel(d, anchor).x, before.x, 1e-9);
    EXPECT_NEAR(pixel(d, anchor).y, before.y, 1e-9);
    for (int i = 0; i < 50; ++i)
        d.wheelZoom(0, 0, -1000);
    EXPECT_NEAR(d.composite().m[1][1], -0.01, 1e-12);
    const Ulv::Trf3 atLimit = d.composite();
    // Once the scale is at its lower limit, another step must not shift the picture either.
    d.wheelZoom(0, 0, -5);
    EXPECT_NEAR(d.composite().m[0][3], atLimit.m[0][3], 1e-9);
    for (int i = 0; i < 50; ++i)
        d.wheelZoom(0, 0, 1000);
    EXPECT_NEAR(d.composite().m[0][0], 1000.0, 1e-9);
    EXPECT_NEAR(MsrDisplay2::zoomFactor(12), std::pow(1.01, 12), 1e-13);
    EXPECT_NEAR(MsrDisplay2::zoomFactor(-3), 1.0 / (1.01 * 1.01 * 1.01), 1e-15);
}

TEST(MsrDisplay2, DragZoomFromThePressPointIsLimited)
{
    Painter painter;
    MsrDisplay2 d(&painter);
    MsrDataModel empty(u"SN", 0, false);
    d.setModel(&empty);
    d.beginZoom(100, 100);
    d.zoomDrag(101, 101); // below the 2-pixel threshold
    EXPECT_DOUBLE_EQ(d.userTransform().m[0][0], 1.0);
    // Taken before the drag changes the composite, to find the model point under the press
    // position.
    const Ulv::Trf3 inv = [&] {
        Ulv::Trf3 t;
        EXPECT_TRUE(d.composite().invert(t));
        return t;
    }();
    const Ulv::Vec3 pressed = inv * Ulv::Vec3(100, 100, 0);
    d.zoomDrag(100, 200);
    // Each pixel downwards multiplies by 1.01, so 100 pixels give about 2.7.
    EXPECT_NEAR(d.userTransform().m[0][0], std::pow(1.01, 100), 1e-9);
    EXPECT_NEAR(pixel(d, pressed).x, 100.0, 1e-9);
    EXPECT_NEAR(pixel(d, pressed).y, 100.0, 1e-9);
    d.zoomDrag(100, 2000);
    EXPECT_NEAR(d.userTransform().m[0][0], 1000.0, 1e-9);
    d.zoomDrag(100, -2000);
    // Dragging stops at 0.1, whereas the wheel goes down to 0.01.
    EXPECT_NEAR(d.userTransform().m[0][0], 0.1, 1e-12);
    d.endDrag();
    EXPECT_EQ(d.dragMode(), MsrDisplay2::DragNone);
}

TEST(MsrDisplay2, SidewaysSpinDoesNotTurn)
{
    Painter painter;
    MsrDisplay2 d(&painter);
    auto m = modelWith({ { 0, 0, 0 }, { 200, 100, 0 } });
    d.setModel(m.get());
    const Ulv::Trf3 before = d.options.orientation;
    d.beginSpin(590, 100);
    // A purely horizontal move of 290 pixels must leave the orientation as it was; only the
    // vertical distance from the press point counts.
    d.spinDrag(300, 100);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_DOUBLE_EQ(d.options.orientation.m[r][c], before.m[r][c]);
    d.spinDrag(300, 460); // 360 pixels: half a turn
    EXPECT_NEAR(d.options.orientation.m[0][0], -before.m[0][0], 1e-12);
}

TEST(MsrDisplay2, PanAfterARotateContinuesFromThePictureShown)
{
    Painter painter;
    MsrDisplay2 d(&painter);
    auto m = modelWith({ { 0, 0, 0 }, { 200, 100, 0 }, { 0, 100, 30 } });
    d.setModel(m.get());
    d.beginRotate(300, 200, 0.0);
    d.rotateDrag(340, 230);
    d.rotateDrag(380, 240);
    // The probe lies off the z = 0 plane, so the tilt affects where it appears.
    const Ulv::Vec3 probe(50, 20, 10);
    const Ulv::Vec3 shown = pixel(d, probe);
    d.endDrag();
    // Rebuilding the composite after the drag must reproduce the picture on screen, otherwise the
    // next pan would start with a jump.
    d.updateComposite();
    EXPECT_NEAR(pixel(d, probe).x, shown.x, 1e-9);
    EXPECT_NEAR(pixel(d, probe).y, shown.y, 1e-9);
    d.beginPan(10, 10);
    d.panDrag(30, 50);
    // Panning moves the picture pixel for pixel, here by (30 - 10, 50 - 10) = (20, 40).
    EXPECT_NEAR(pixel(d, probe).x, shown.x + 20, 1e-9);
    EXPECT_NEAR(pixel(d, probe).y, shown.y + 40, 1e-9);
}

TEST(MsrDisplay2, UnusableLayerPlaneIsShownUnturned)
{
    Painter painter;
    MsrDisplay2 d(&painter);
    auto m = modelWith({ { 0, 0, 0 }, { 200, 100, 0 } });
    Ulv::Trf3 bad;
    // A transform flagged as a derivative cannot serve as a layer plane: the display reports it
    // and keeps a usable orientation instead of throwing.
    bad.isDerivative = true;
    m->layers()[0].setPlaneTransformation(bad);
    EXPECT_NO_THROW(d.setModel(m.get()));
    EXPECT_FALSE(d.lastReport().empty());
    EXPECT_FALSE(d.options.orientation.isDerivative);
    // The third row is all zero, so this plane flattens z and has no inverse.
    m->layers()[0].setPlaneTransformation(Ulv::Trf3(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0));
    EXPECT_NO_THROW(d.zoomToLayer(0));
    EXPECT_FALSE(d.lastReport().empty());
    // The model has one layer, so index 3 must be ignored; an exception here would fail the test.
    d.zoomToLayer(3); // outside: nothing
}

} // namespace msr_display2_test
} // namespace
