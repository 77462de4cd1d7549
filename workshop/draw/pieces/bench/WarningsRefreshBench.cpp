// Refreshing the piece warnings after one piece changed, in a document of 200 pieces of 500
// curves each (every piece cut from a drawing of its own), beside testing that one piece
// alone against its drawing. The refresh finds the one new sketch through its cache and
// should stay within twice the single test; the full recompute (every piece tested, as after
// loading a document) is printed beside both.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/ProductionPiecesWarnings.h"
#include "workshop/draw/pieces/bench/PieceBenchDocument.h"

namespace {
namespace warnings_refresh_bench {

using namespace PieceBench;

using DrawingModule::DrawingData;
using DrawingModule::ProductionPiecesWarnings;

double g_singleMs = 0.0;
double g_refreshMs = 0.0;

} // namespace warnings_refresh_bench
} // namespace

static void TestOnePieceAlone(benchmark::State& state)
{
    using namespace warnings_refresh_bench;
    const DrawingData& doc = document();
    const Tqn::Sketch& piece = *doc.productionPieces->elements[kChanged].sketch;
    const Tqn::Sketch& drawing = *doc.drawings[kChanged]->sketch;
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(ProductionPiecesWarnings::isModified(piece, drawing));
        total += msSince(t0);
    }
    g_singleMs = total / static_cast<double>(state.iterations());
    state.counters["single_ms"] = g_singleMs;
}
BENCHMARK(TestOnePieceAlone)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void WarningsRefreshAfterOneChange(benchmark::State& state)
{
    using namespace warnings_refresh_bench;
    ProductionPiecesWarnings warnings;
    warnings.update(document(), [](int) { return true; });
    double total = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        warnings.update(document(), [](int) { return false; });
        const DrawingData changed = withOneChange();
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // What the panel passes after a piece tool's change: only new piece sketches.
        warnings.update(changed, [](int) { return false; });
        total += msSince(t0);
        benchmark::DoNotOptimize(warnings.warningText(kChanged));
    }
    g_refreshMs = total / static_cast<double>(state.iterations());
    state.counters["refresh_ms"] = g_refreshMs;
    state.counters["single_ms"] = g_singleMs;
    state.counters["ratio"] = g_singleMs > 0.0 ? g_refreshMs / g_singleMs : 0.0;
}
BENCHMARK(WarningsRefreshAfterOneChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void FullRecompute(benchmark::State& state)
{
    using namespace warnings_refresh_bench;
    const DrawingData changed = withOneChange();
    double total = 0.0;
    for (auto _ : state) {
        ProductionPiecesWarnings warnings;
        const auto t0 = std::chrono::steady_clock::now();
        warnings.update(changed, [](int) { return true; });
        total += msSince(t0);
        benchmark::DoNotOptimize(warnings.warningText(0));
    }
    const double fullMs = total / static_cast<double>(state.iterations());
    state.counters["full_ms"] = fullMs;
    std::printf("warnings refresh after one change: %.3f ms beside one piece alone %.3f ms (%.2fx, goal at most 2x); "
                "full recompute %.1f ms\n",
        g_refreshMs, g_singleMs, g_singleMs > 0.0 ? g_refreshMs / g_singleMs : 0.0, fullMs);
}
BENCHMARK(FullRecompute)->Unit(benchmark::kMillisecond)->Iterations(3);
