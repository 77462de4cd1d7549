// One mouse-move step of a move drag over a selection of 10,000 lines (translation with guide
// snapping on), beside Tqn::Sketch::transformed of the same contours: the step should stay
// within twice the peer. And a snap query among 100,000 guide points, whose goal is under
// 20 microseconds.
#include <benchmark/benchmark.h>

#include <QtCore/QSettings>

#include <chrono>
#include <memory>
#include <random>

#include "sketch/ContourFilter.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/GuideLines.h"
#include "workshop/draw/tools/MoveSelectionState.h"
#include "workshop/draw/tools/bench/BenchApplication.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace drag_bench {

constexpr int kContours = 100;
constexpr int kElementsPerContour = 100; // 10,000 lines

// Staircases of short lines, 37 mm apart, on no round numbers.
Tqn::Sketch stairs()
{
    Tqn::Sketch sketch;
    for (int c = 0; c < kContours; ++c) {
        std::vector<Tqn::Point2D> points;
        Tqn::Point2D at { 0.3, 37.1 * c };
        points.push_back(at);
        for (int e = 0; e < kElementsPerContour; ++e) {
            // Even elements run 13.7 to the right and odd ones 2.9 up, so the stair of 100 lines
            // starting at (0.3, 37.1 * c) ends at (685.3, 37.1 * c + 145). With the start point
            // pushed before the loop that takes 101 points.
            at = e % 2 == 0 ? Tqn::Point2D { at.x + 13.7, at.y } : Tqn::Point2D { at.x, at.y + 2.9 };
            points.push_back(at);
        }
        sketch.addContour("stairs", Tqn::CompositeCurve2D::polyline(points, false));
    }
    return sketch;
}

// One document, its widget and a move tool over it, shared by the benchmarks that call scene().
// Keep the declaration order: members are destroyed in reverse, so the tool goes before the widget
// it was made from, and the widget before the history it was given a pointer to.
struct Scene {
    Scene()
    {
        DrawingModule::DrawingData doc;
        DrawingModule::DrawingData::Drawing d;
        d.name = "Bench";
        d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(stairs());
        doc.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(d)));
        history.reset(std::move(doc));
        widget = std::make_unique<DrawingModule::DrawingWidget>(
            &history, DrawingModule::DrawingWidgetOptions(), settings, DrawingModule::makeToolSet());
        widget->resize(1600, 1000);
        widget->reset(false);
        QApplication::processEvents();
        widget->canvas()->zoomToFit();
        // Selects every contour, so that the tool and the peer's extractSelectedContours both work
        // on all 10,000 lines.
        widget->contourSelection().reset(true);
        DrawingModule::DrawingModuleState temporary(widget->canvas()->state(), widget.get());
        move = std::make_unique<DrawingModule::MoveSelectionState>(
            temporary, QStringLiteral("Move"), std::nullopt, [] { return nullptr; });
    }

    QSettings settings;
    DrawingModule::DrawingHistory history;
    std::unique_ptr<DrawingModule::DrawingWidget> widget;
    std::unique_ptr<DrawingModule::MoveSelectionState> move;
};

Scene& scene()
{
    // Qt needs the application before the first widget, so it is made ahead of the static Scene.
    // The benchmarks call scene() before taking their start time, which keeps the set-up out of
    // the figures.
    DrawToolsBench::ensureApplication();
    static Scene s;
    return s;
}

double usSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

// Mean time of one peer transform, left here for MoveDragStep. It stays 0 if the peer has not run,
// for instance under a benchmark filter, and the ratio is then left out.
double g_transformedUs = 0.0;

} // namespace drag_bench
} // namespace

static void PeerSketchTransformed(benchmark::State& state)
{
    using namespace drag_bench;
    Scene& s = scene();
    Tqn::Sketch selection;
    selection.contours = Tqn::extractSelectedContours(*s.widget->currentSketch(), s.widget->contourSelection());
    const Tqn::Transformation2D t = DrawingModule::moveTransformation(0.0, { 1.5, 2.5 }, { 0, 0 });
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Tqn::Sketch moved = selection.transformed(t);
        benchmark::DoNotOptimize(moved.contours.data());
    }
    // The library may call this function several times with growing iteration counts; each call
    // overwrites the mean, so the last one stands.
    g_transformedUs = usSince(t0) / static_cast<double>(state.iterations());
    state.counters["us_per_transform"] = g_transformedUs;
}
// Registered ahead of MoveDragStep, because benchmarks run in registration order and that one
// divides by this result.
BENCHMARK(PeerSketchTransformed)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

static void MoveDragStep(benchmark::State& state)
{
    using namespace drag_bench;
    Scene& s = scene();
    DrawingModule::MoveSelectionState& move = *s.move;
    QCursor cursor;
    move.hitTest({ 0.3, 0.0 }, cursor);
    int i = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A pointer wandering to and fro by a few millimetres a step, as a hand does.
        const double k = static_cast<double>(i++ % 200);
        move.dragTo({ 0.3 + 0.77 * k, 0.41 * k }, Qt::NoModifier);
        benchmark::DoNotOptimize(move.translation());
    }
    const double us = usSince(t0) / static_cast<double>(state.iterations());
    state.counters["us_per_step"] = us;
    if (g_transformedUs > 0.0)
        state.counters["x_peer(goal<=2)"] = us / g_transformedUs;
}
BENCHMARK(MoveDragStep)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

static void SnapQuery100k(benchmark::State& state)
{
    using namespace drag_bench;
    // The fixed seed gives the same points and queries on each run, so figures from one machine
    // can be compared.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(0.0, 10000.0);
    DrawingModule::GuideLines guides;
    std::vector<Tqn::Point2D> points;
    for (int i = 0; i < 100000; ++i)
        points.push_back({ coordinate(random), coordinate(random) });
    guides.addPoints(std::move(points));
    state.counters["points"] = static_cast<double>(guides.byX().size());
    // Drawn before the clock starts, to keep random number generation out of the timing; the loop
    // cycles through these 1,024.
    std::vector<Tqn::Point2D> queries;
    for (int i = 0; i < 1024; ++i)
        queries.push_back({ coordinate(random), coordinate(random) });
    size_t i = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const Tqn::Point2D q = queries[i++ % queries.size()];
        benchmark::DoNotOptimize(guides.snapX(q, 0.5));
        benchmark::DoNotOptimize(guides.snapY(q, 0.5));
    }
    // Each iteration makes one x and one y query, hence the halving: 30 us an iteration is
    // reported as 15. The library's own time column still shows the pair.
    state.counters["us_per_query(goal<20)"] = usSince(t0) / static_cast<double>(state.iterations()) / 2.0;
}
BENCHMARK(SnapQuery100k)->MinTime(1.0)->Unit(benchmark::kMicrosecond);
