// One drag step of the offset contour preview on a closed contour of 5,000 lines,
// beside the kernel's offsetChain of the same chain by the same distances alone: the step
// should stay within 1.5 times the peer, in either corner mode.
#include <benchmark/benchmark.h>

#include <QtCore/QSettings>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "sketch/Offset.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/OffsetContourState.h"
#include "workshop/draw/tools/bench/BenchApplication.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace offset_contour_bench {

constexpr int kCurves = 5000;
constexpr double kRadius = 5000.0;

// A closed wavy ring of lines, the radius rising and falling a little at every vertex so
// that the offset meets outer corners to join and inner ones to cut, on no round numbers.
Tqn::CompositeCurve2D ring()
{
    std::vector<Tqn::Point2D> points;
    for (int i = 0; i < kCurves; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / kCurves;
        const double r = kRadius + (i % 2 == 0 ? 1.3 : -0.9);
        points.push_back({ r * std::cos(angle), r * std::sin(angle) });
    }
    return Tqn::CompositeCurve2D::polyline(points, true);
}

struct Scene {
    Scene()
    {
        chain = ring();
        Tqn::Sketch sketch;
        sketch.addContour("ring", chain);
        DrawingModule::DrawingData doc;
        DrawingModule::DrawingData::Drawing d;
        d.name = "Bench";
        d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketch);
        doc.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(d)));
        history.reset(std::move(doc));
        widget = std::make_unique<DrawingModule::DrawingWidget>(
            &history, DrawingModule::DrawingWidgetOptions(), settings, DrawingModule::makeToolSet());
        widget->resize(1600, 1000);
        widget->reset(false);
        QApplication::processEvents();
        widget->canvas()->zoomToFit();
        for (const bool arcs : { false, true }) {
            DrawingModule::DrawingModuleState temporary(widget->canvas()->state(), widget.get());
            tools[arcs ? 1 : 0] = std::make_unique<DrawingModule::OffsetContourState>(
                temporary, QStringLiteral("Offset"), chain, "ring", nullptr, [] { return nullptr; }, arcs);
        }
    }

    QSettings settings;
    DrawingModule::DrawingHistory history;
    std::unique_ptr<DrawingModule::DrawingWidget> widget;
    Tqn::CompositeCurve2D chain;
    std::unique_ptr<DrawingModule::OffsetContourState> tools[2];
};

Scene& scene()
{
    DrawToolsBench::ensureApplication();
    static Scene s;
    return s;
}

// The pointer's distance outside the ring at step i: a hand moving to and fro.
double stepDistance(int i)
{
    return 10.0 + 0.37 * static_cast<double>(i % 200);
}

double usSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

double g_peerUs[2] = { 0.0, 0.0 };

} // namespace offset_contour_bench
} // namespace

static void PeerOffsetChain(benchmark::State& state)
{
    using namespace offset_contour_bench;
    const bool arcs = state.range(0) != 0;
    Scene& s = scene();
    int i = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The ring runs counter-clockwise: outwards is to the right.
        Tqn::CompositeCurve2D offset = Tqn::offsetChain(s.chain, -stepDistance(i++), arcs);
        benchmark::DoNotOptimize(offset.size());
    }
    g_peerUs[arcs ? 1 : 0] = usSince(t0) / static_cast<double>(state.iterations());
    state.counters["us_per_offset"] = g_peerUs[arcs ? 1 : 0];
}
BENCHMARK(PeerOffsetChain)->Arg(0)->Arg(1)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

static void OffsetContourDragStep(benchmark::State& state)
{
    using namespace offset_contour_bench;
    const bool arcs = state.range(0) != 0;
    Scene& s = scene();
    DrawingModule::OffsetContourState& tool = *s.tools[arcs ? 1 : 0];
    int i = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Along a ray through a vertex of the ring, outside it.
        const Tqn::Point2D at { kRadius + 1.3 + stepDistance(i++), 0.0 };
        tool.dragTo(at, Qt::NoModifier);
        benchmark::DoNotOptimize(tool.offsetContour().size());
    }
    const double us = usSince(t0) / static_cast<double>(state.iterations());
    state.counters["us_per_step"] = us;
    state.counters["curves"] = static_cast<double>(tool.offsetContour().size());
    if (g_peerUs[arcs ? 1 : 0] > 0.0)
        state.counters["x_peer(goal<=1.5)"] = us / g_peerUs[arcs ? 1 : 0];
}
BENCHMARK(OffsetContourDragStep)->Arg(0)->Arg(1)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
