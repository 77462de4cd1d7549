// An undo step that changes one drawing of 100 (one contour of its sketch replaced), beside
// copying that sketch alone and making the same change: the snapshot shares everything
// else, so the step should stay within twice the sketch copy. Each step is undone before
// the next, so the next commit also drops it, as the sketch copy is dropped each round.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/model/bench/BenchDocument.h"

namespace {
namespace commit_bench {

constexpr int kDrawings = 100;
constexpr int kContours = 2000;
constexpr int kChanged = 42;

const DrawingModule::DrawingData& document()
{
    static const DrawingModule::DrawingData d = [] {
        DrawingModule::DrawingData x;
        for (int i = 0; i < kDrawings; ++i)
            x.addDrawing(DrawBench::drawing("Drawing", DrawBench::slabSketch(kContours, i)));
        return x;
    }();
    return d;
}

const Tqn::SketchContourPtr& replacement()
{
    static const Tqn::SketchContourPtr c = DrawBench::slabSketch(1, 5000.0)->contours.front();
    return c;
}

double g_copyNs = 0.0;

} // namespace commit_bench
} // namespace

static void CopyOneSketch(benchmark::State& state)
{
    using namespace commit_bench;
    const Tqn::Sketch& sketch = *document().drawings[kChanged]->sketch;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto copy = std::make_shared<Tqn::Sketch>(sketch);
        copy->contours[7] = replacement();
        benchmark::DoNotOptimize(copy->contours.data());
    }
    g_copyNs = 1e6 * DrawBench::msSince(t0) / static_cast<double>(state.iterations());
    state.counters["us_per_op"] = g_copyNs / 1000.0;
}
BENCHMARK(CopyOneSketch)->MinTime(1.0);

static void CommitOneDrawingOf100(benchmark::State& state)
{
    using namespace commit_bench;
    DrawingModule::DrawingHistory history;
    history.reset(document());
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        history.modify([](DrawingModule::DrawingData& d) {
            d.drawings[kChanged].write().sketch.write().contours[7] = replacement();
            return true;
        });
        history.undo();
    }
    const double ns = 1e6 * DrawBench::msSince(t0) / static_cast<double>(state.iterations());
    if (history.size() != 2)
        state.SkipWithError("the history did not keep one step");
    state.counters["us_per_op"] = ns / 1000.0;
    if (g_copyNs > 0.0)
        state.counters["x_copy(goal<=2)"] = ns / g_copyNs;
}
BENCHMARK(CommitOneDrawingOf100)->MinTime(1.0);
