// The drawing's kept picture: after every kind of change the next frame of the canvas shows
// what a paint without a kept picture shows, a pan moves the picture instead of painting it
// afresh, and a tool's own look (an excluded element) reaches the picture as well.

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "workshop/draw/editor/DrawingLayerCache.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/tests/EditorFixture.h"

namespace {
namespace drawing_layer_test {

using namespace DrawEditorTest;
using DrawingModule::DrawingLayerCache;
using Frame = DrawingModule::DrawingLayerCache::Frame;

// A tool whose look leaves the closed square (contour 1) plain.
class ExcludingState : public DrawingModule::DrawingModuleState {
public:
    using DrawingModuleState::DrawingModuleState;
    bool isElementExcluded(int32_t contour, int32_t) const override { return contour == 1; }
};

QImage grabCanvas(Editor& e)
{
    return e.widget->canvas()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// The frame as a paint without a kept picture makes it.
QImage freshFrame(Editor& e)
{
    DrawingLayerCache& layer = e.widget->drawingLayer();
    layer.setEnabled(false);
    const QImage image = grabCanvas(e);
    layer.setEnabled(true);
    return image;
}

// The largest difference of any channel at any pixel, or 256 for images of other sizes.
int largestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            worst = std::max({ worst, std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                std::abs(qBlue(pa[x]) - qBlue(pb[x])), std::abs(qAlpha(pa[x]) - qAlpha(pb[x])) });
        }
    }
    return worst;
}

// Compositing a kept picture rounds its blend once more than painting onto the frame.
constexpr int kRoundingTolerance = 3;

struct Change {
    std::string name;
    // Before the frame that fills the picture (an edit that the row then undoes).
    std::function<void(Editor&)> prepare;
    std::function<void(Editor&)> apply;
    Frame expected;
};

void commitExtraLine(Editor& e)
{
    Tqn::Sketch sketch = *e.widget->currentSketch();
    sketch.addContour("added", polyline({ { 0, 120 }, { 300, 160 } }, false));
    e.widget->commitSketch(std::move(sketch));
}

const Change kChanges[] = {
    { "Edit", {}, commitExtraLine, Frame::Painted },
    { "Undo", commitExtraLine,
        [](Editor& e) {
            const DrawingModule::DrawingData before = e.history.current();
            ASSERT_TRUE(e.history.undo());
            e.widget->setDrawingData(before);
        },
        Frame::Painted },
    { "SelectionChange", {},
        [](Editor& e) {
            e.widget->contourSelection().setItem(true, 1);
            e.widget->cutoutSelection().set(true, 0);
            e.widget->onSelectionChanged();
        },
        Frame::Painted },
    // A selection written without telling the widget still shows.
    { "SelectionWrittenDirectly", {}, [](Editor& e) { e.widget->contourSelection().setItem(true, 2); },
        Frame::Painted },
    { "DimensionColour", {}, [](Editor& e) { e.widget->setDimensionColor(QColor(200, 0, 0)); }, Frame::Painted },
    { "DisplayRecord", {},
        [](Editor& e) {
            Tqn::NestedSelection<2> corner;
            corner.setItem(true, 0);
            e.widget->onSetDisplayInfo(corner, style(0xFF0080FFu, 4));
        },
        Frame::Painted },
    { "RulersHidden", {}, [](Editor& e) { e.widget->canvas()->setShowRulers(false); }, Frame::Painted },
    { "Resize", {}, [](Editor& e) { e.widget->resize(1100, 760); }, Frame::Painted },
    { "ToolLook", {},
        [](Editor& e) {
            Tqn::Shapes2DWidget* canvas = e.widget->canvas();
            canvas->setState(std::make_unique<ExcludingState>(canvas->state(), e.widget.get()));
        },
        Frame::Painted },
    { "Zoom", {},
        [](Editor& e) {
            Tqn::Shapes2DWidget* canvas = e.widget->canvas();
            canvas->zoomAt(1.25, QPointF(canvas->drawingArea().center()));
        },
        Frame::Painted },
    { "PanRight", {},
        [](Editor& e) {
            e.widget->canvas()->scrollBy({ 37.0, 0.0 });
        },
        Frame::Shifted },
    { "PanUpAndLeft", {},
        [](Editor& e) {
            e.widget->canvas()->scrollBy({ -23.0, -41.0 });
        },
        Frame::Shifted },
};

class DrawingLayerChange : public ::testing::TestWithParam<Change> { };

TEST_P(DrawingLayerChange, TheNextFrameShowsItAsAFreshPaintDoes)
{
    const Change& change = GetParam();
    Editor e(documentOf({ { "Top", fixtureSketch() } }), DrawingModule::DrawingWidgetOptions());
    if (change.prepare) {
        change.prepare(e);
        settle();
    }
    const QImage before = grabCanvas(e);
    // The second frame of an unchanged view is the kept picture itself.
    (void)grabCanvas(e);
    EXPECT_EQ(e.widget->drawingLayer().lastFrame(), Frame::Reused);

    const DrawingLayerCache& layer = e.widget->drawingLayer();
    const int paintedBefore = layer.frameCount(Frame::Painted);
    const int shiftedBefore = layer.frameCount(Frame::Shifted);
    change.apply(e);
    settle();
    const QImage next = grabCanvas(e);
    // The first frame after the change (the widget's own or the grab) was made as expected.
    if (change.expected == Frame::Painted) {
        EXPECT_GT(layer.frameCount(Frame::Painted), paintedBefore);
    }
    else {
        EXPECT_EQ(layer.frameCount(Frame::Painted), paintedBefore);
        EXPECT_GT(layer.frameCount(Frame::Shifted), shiftedBefore);
    }
    const QImage fresh = freshFrame(e);
    EXPECT_GT(largestDifference(before, fresh), kRoundingTolerance) << "the change shows nowhere";
    EXPECT_LE(largestDifference(next, fresh), kRoundingTolerance);
}

INSTANTIATE_TEST_SUITE_P(Changes, DrawingLayerChange, ::testing::ValuesIn(kChanges),
    [](const ::testing::TestParamInfo<Change>& row) { return row.param.name; });

// Many small steps of a pan carry the picture along; it stays what a fresh paint shows.
TEST(DrawingLayer, ALongPanMatchesAFreshPaint)
{
    Editor e(documentOf({ { "Top", fixtureSketch() } }), DrawingModule::DrawingWidgetOptions());
    e.widget->canvas()->zoomAt(2.0, QPointF(e.widget->canvas()->drawingArea().center()));
    (void)grabCanvas(e);
    const int painted = e.widget->drawingLayer().frameCount(Frame::Painted);
    for (int step = 0; step < 12; ++step) {
        e.widget->canvas()->scrollBy({ step % 3 == 0 ? -9.0 : 14.0, step % 2 == 0 ? 6.0 : -11.0 });
        (void)grabCanvas(e);
    }
    // Every step moved the picture; none painted it afresh.
    EXPECT_EQ(e.widget->drawingLayer().frameCount(Frame::Painted), painted);
    EXPECT_GE(e.widget->drawingLayer().frameCount(Frame::Shifted), 12);
    EXPECT_LE(largestDifference(grabCanvas(e), freshFrame(e)), kRoundingTolerance);
}

} // namespace drawing_layer_test
} // namespace
