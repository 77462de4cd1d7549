// Refreshing the piece solids after one piece changed, in a document of 200 pieces of 500
// curves each (every piece cut from a drawing of its own), beside triangulating and refining
// that one piece alone. The refresh finds the one new sketch through its keys and should stay
// within twice the single triangulation; the full recompute (every piece triangulated, as
// after a new document) is printed beside both.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "base/SnapshotHistory.h"
#include "workshop/draw/gl/SketchTriangulation.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/pieces/ProductionPiecesSolidCache.h"
#include "workshop/draw/pieces/bench/PieceBenchDocument.h"

namespace {
namespace solid_refresh_bench {

using namespace PieceBench;

using DrawingModule::DrawingData;
using DrawingModule::DrawingHistory;
using DrawingModule::ProductionPiecesSolidCache;
using DrawingModule::SketchTriangulation;

double g_singleMs = 0.0;
double g_refreshMs = 0.0;
double g_aloneMs = 0.0;

} // namespace solid_refresh_bench
} // namespace

static void SolidOfOnePieceAlone(benchmark::State& state)
{
    using namespace solid_refresh_bench;
    const Tqn::Sketch& piece = *document().productionPieces->elements[kChanged].sketch;
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        SketchTriangulation t = SketchTriangulation::triangulate(piece, kThickness, false);
        t.refine();
        total += msSince(t0);
        benchmark::DoNotOptimize(t.faces.data());
    }
    g_singleMs = total / static_cast<double>(state.iterations());
    state.counters["single_ms"] = g_singleMs;
}
BENCHMARK(SolidOfOnePieceAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void SolidRefreshAfterOneChange(benchmark::State& state)
{
    using namespace solid_refresh_bench;
    DrawingHistory history;
    history.reset(document());
    ProductionPiecesSolidCache cache(&history);
    cache.update();
    double total = 0.0;
    double alone = 0.0;
    bool aloneFirst = true;
    for (auto _ : state) {
        state.PauseTiming();
        history.reset(document());
        cache.update(); // the unchanged piece back in place
        history.reset(withOneChange());
        const Tqn::Sketch& changed = *history.current().productionPieces->elements[kChanged].sketch;
        // The peer in the same loop, under the same load, before and after in turn.
        auto triangulateAlone = [&] {
            const auto t1 = std::chrono::steady_clock::now();
            SketchTriangulation t = SketchTriangulation::triangulate(changed, kThickness, false);
            t.refine();
            benchmark::DoNotOptimize(t.faces.data());
            alone += msSince(t1);
        };
        if (aloneFirst)
            triangulateAlone();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        cache.update();
        total += msSince(t0);
        state.PauseTiming();
        if (!aloneFirst)
            triangulateAlone();
        aloneFirst = !aloneFirst;
        state.ResumeTiming();
        benchmark::DoNotOptimize(cache.solid(kChanged));
    }
    if (!cache.solid(kChanged) || cache.size() != static_cast<size_t>(kPieces))
        state.SkipWithError("the refresh did not rebuild the changed piece's solid");
    const double n = static_cast<double>(state.iterations());
    g_refreshMs = total / n;
    g_aloneMs = alone / n;
    state.counters["refresh_ms"] = g_refreshMs;
    state.counters["alone_ms"] = g_aloneMs;
    state.counters["ratio"] = g_aloneMs > 0.0 ? g_refreshMs / g_aloneMs : 0.0;
}
BENCHMARK(SolidRefreshAfterOneChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void SolidFullRecompute(benchmark::State& state)
{
    using namespace solid_refresh_bench;
    DrawingHistory history;
    history.reset(withOneChange());
    double total = 0.0;
    for (auto _ : state) {
        ProductionPiecesSolidCache cache(&history);
        const auto t0 = std::chrono::steady_clock::now();
        cache.update();
        total += msSince(t0);
        benchmark::DoNotOptimize(cache.solid(0));
        if (cache.firstSolid() == nullptr)
            state.SkipWithError("no piece was triangulated");
    }
    const double fullMs = total / static_cast<double>(state.iterations());
    state.counters["full_ms"] = fullMs;
    std::printf("solid refresh after one change: %.3f ms beside one piece alone %.3f ms in the same loop (%.2fx, goal "
                "at most 2x; %.3f ms on its own); full recompute %.1f ms\n",
        g_refreshMs, g_aloneMs, g_aloneMs > 0.0 ? g_refreshMs / g_aloneMs : 0.0, g_singleMs, fullMs);
}
BENCHMARK(SolidFullRecompute)->Unit(benchmark::kMillisecond)->Iterations(2);
