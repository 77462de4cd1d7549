// Painting a drawing of 20,000 lines and arcs through the tool state's paint (selection
// looks, vertex marks, the sketch painter), beside QPainter drawing the same curves directly
// with one pen into an image of the canvas's size. Three frames of the editor: a repaint
// after a change (the kept picture painted afresh; within twice the peer), a pan step (the
// picture moved and the uncovered strips painted; goal at most 4 ms) and a wheel zoom step
// (painted afresh at the new scale, the curves outside the view skipped; goal at most
// 16 ms). And the Select tool's hover hit test over the same drawing, goal under 2 ms.
#include <benchmark/benchmark.h>

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

#include "base/SnapshotHistory.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/bench/BenchApplication.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace paint_bench {

constexpr int kContours = 200;
constexpr int kElementsPerContour = 100; // 20,000 curves
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// Each contour a zigzag of lines and half circles, 60 mm apart.
Tqn::Sketch benchSketch()
{
    Tqn::Sketch sketch;
    for (int c = 0; c < kContours; ++c) {
        const double y = 60.0 * c;
        Tqn::CompositeCurve2D chain;
        Tqn::Point2D at { 0.0, y };
        for (int e = 0; e < kElementsPerContour; ++e) {
            if (e % 2 == 0) {
                const Tqn::Point2D next { at.x + 20.0, y + 10.0 };
                chain.append(Tqn::VariantCurve2D::line(at, next));
                at = next;
            }
            else {
                const Tqn::Point2D centre { at.x + 5.0, at.y };
                chain.append(Tqn::VariantCurve2D::arc(at, centre, -std::numbers::pi));
                at = { at.x + 10.0, y };
            }
        }
        sketch.addContour("zigzag", chain);
    }
    return sketch;
}

struct Scene {
    Scene()
    {
        DrawingModule::DrawingData doc;
        DrawingModule::DrawingData::Drawing d;
        d.name = "Bench";
        d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(benchSketch());
        doc.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(d)));
        history.reset(std::move(doc));
        widget = std::make_unique<DrawingModule::DrawingWidget>(
            &history, DrawingModule::DrawingWidgetOptions(), settings, DrawingModule::makeToolSet());
        widget->resize(kWidth + 300, kHeight + 120);
        // Shown (on the offscreen screen) so that the canvas is laid out at its size.
        widget->show();
        widget->reset(false);
        QApplication::processEvents();
        widget->canvas()->zoomToFit();
        // Every tenth contour selected, so both looks are painted.
        for (int c = 0; c < kContours; c += 10)
            widget->contourSelection().setItem(true, c);
    }
    DrawingModule::DrawingModuleState& tool() const
    {
        return dynamic_cast<DrawingModule::DrawingModuleState&>(widget->canvas()->state());
    }

    QSettings settings;
    DrawingModule::DrawingHistory history;
    std::unique_ptr<DrawingModule::DrawingWidget> widget;
};

Scene& scene()
{
    DrawToolsBench::ensureApplication();
    static Scene s;
    return s;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double g_peerMs = 0.0;

} // namespace paint_bench
} // namespace

static void PeerQPainterDirect(benchmark::State& state)
{
    using namespace paint_bench;
    Scene& s = scene();
    const Tqn::Sketch& sketch = *s.widget->currentSketch();
    const Tqn::Transformation2D t = s.widget->canvas()->transform();
    QImage image(s.widget->canvas()->size(), QImage::Format_ARGB32_Premultiplied);
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        for (const Tqn::SketchContourPtr& contour : sketch.contours) {
            for (const Tqn::VariantCurve2D& curve : contour->curve().curves()) {
                const Tqn::Point2D a = t.apply(curve.start);
                if (curve.isLine()) {
                    const Tqn::Point2D b = t.apply(curve.second);
                    painter.drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
                    continue;
                }
                const Tqn::Point2D c = t.apply(curve.centre());
                const double r = std::hypot(a.x - c.x, a.y - c.y);
                const double start = std::atan2(-(a.y - c.y), a.x - c.x) * 180.0 / std::numbers::pi;
                // The view flips y: the sweep turns the other way on screen.
                const double sweep = -curve.sweep * 180.0 / std::numbers::pi;
                painter.drawArc(QRectF(c.x - r, c.y - r, 2 * r, 2 * r), static_cast<int>(std::lround(start * 16)),
                    static_cast<int>(std::lround(sweep * 16)));
            }
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    g_peerMs = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = g_peerMs;
}
BENCHMARK(PeerQPainterDirect)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// One frame of the canvas: the state's paint into an image of the canvas's size, after
// `step` moved the view (or changed nothing).
template <class Step> double timeFrames(benchmark::State& state, const Step& step)
{
    using namespace paint_bench;
    Scene& s = scene();
    QImage image(s.widget->canvas()->size(), QImage::Format_ARGB32_Premultiplied);
    int frames = 0;
    int kind[3] = { 0, 0, 0 };
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        step(s, frames++);
        image.fill(Qt::white);
        QPainter painter(&image);
        s.tool().paint(painter);
        ++kind[static_cast<int>(s.widget->drawingLayer().lastFrame())];
        benchmark::DoNotOptimize(image.constBits());
    }
    const double ms = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["peer_ms"] = g_peerMs;
    state.counters["painted"] = kind[static_cast<int>(DrawingModule::DrawingLayerCache::Frame::Painted)];
    state.counters["shifted"] = kind[static_cast<int>(DrawingModule::DrawingLayerCache::Frame::Shifted)];
    return ms;
}

static void StatePaint(benchmark::State& state)
{
    using namespace paint_bench;
    const double ms = timeFrames(state, [](Scene& s, int) { s.widget->drawingLayer().invalidate(); });
    if (g_peerMs > 0.0)
        state.counters["x_peer(goal<=2)"] = ms / g_peerMs;
}
BENCHMARK(StatePaint)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// Every frame painted straight onto the target with nothing kept: what each pan and zoom
// frame cost before the picture was kept.
static void StatePaintUncached(benchmark::State& state)
{
    using namespace paint_bench;
    scene().widget->drawingLayer().setEnabled(false);
    const double ms = timeFrames(state, [](Scene&, int) {});
    scene().widget->drawingLayer().setEnabled(true);
    if (g_peerMs > 0.0)
        state.counters["x_peer"] = ms / g_peerMs;
}
BENCHMARK(StatePaintUncached)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// A pan step of a dragging hand at 60 Hz, back and forth so that the view stays put.
static void PanRepaint(benchmark::State& state)
{
    using namespace paint_bench;
    paint_bench::scene().widget->canvas()->zoomToFit();
    const double ms = timeFrames(state, [](Scene& s, int frame) {
        const double sign = frame % 2 == 0 ? 1.0 : -1.0;
        s.widget->canvas()->scrollBy({ sign * 12.0, sign * 7.0 });
    });
    state.counters["goal_ms(<=4)"] = ms;
}
BENCHMARK(PanRepaint)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// The same pan zoomed in eight times, where the drawing fills the canvas and every uncovered
// strip crosses curves.
static void PanRepaintZoomedIn(benchmark::State& state)
{
    using namespace paint_bench;
    Tqn::Shapes2DWidget* canvas = paint_bench::scene().widget->canvas();
    canvas->zoomToFit();
    canvas->zoomAt(8.0, QPointF(canvas->drawingArea().center()));
    const double ms = timeFrames(state, [](Scene& s, int frame) {
        const double sign = frame % 2 == 0 ? 1.0 : -1.0;
        s.widget->canvas()->scrollBy({ sign * 12.0, sign * 7.0 });
    });
    canvas->zoomToFit();
    state.counters["goal_ms(<=4)"] = ms;
}
BENCHMARK(PanRepaintZoomedIn)->MinTime(2.0)->Unit(benchmark::kMillisecond);

// One wheel notch in and out again about the centre of the canvas.
static void ZoomRepaint(benchmark::State& state)
{
    using namespace paint_bench;
    paint_bench::scene().widget->canvas()->zoomToFit();
    const double ms = timeFrames(state, [](Scene& s, int frame) {
        const double notch = std::pow(1.001, 120);
        const QRect a = s.widget->canvas()->drawingArea();
        s.widget->canvas()->zoomAt(frame % 2 == 0 ? notch : 1.0 / notch, QPointF(a.center()));
    });
    state.counters["goal_ms(<=16)"] = ms;
}
BENCHMARK(ZoomRepaint)->MinTime(2.0)->Unit(benchmark::kMillisecond);

static void HoverHitTest(benchmark::State& state)
{
    using namespace paint_bench;
    Scene& s = scene();
    auto* select = dynamic_cast<DrawingModule::DefaultState*>(&s.tool());
    if (select == nullptr) {
        state.SkipWithError("the Select tool is not running");
        return;
    }
    const Tqn::BoundingBox2D box = select->contentBounds();
    int i = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const double fx = static_cast<double>(i % 97) / 97.0;
        const double fy = static_cast<double>(i % 89) / 89.0;
        ++i;
        const DrawingModule::Hit hit = select->hitTest({ box.xmin + fx * box.width(), box.ymin + fy * box.height() });
        benchmark::DoNotOptimize(hit);
    }
    const double ms = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["ms_per_hover(goal<2)"] = ms;
}
BENCHMARK(HoverHitTest)->MinTime(1.0)->Unit(benchmark::kMillisecond);
