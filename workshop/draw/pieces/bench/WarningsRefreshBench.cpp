// Refreshing the piece warnings after one piece changed, in a document of 200 pieces of 500
// curves each (every piece cut from a drawing of its own), beside testing that one piece
// alone against its drawing. The refresh finds the one new sketch through its cache and
// should stay within twice the single test; the full recompute (every piece tested, as after
// loading a document) is printed beside both.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <numbers>
#include <string>

#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/pieces/ProductionPiecesWarnings.h"

namespace {
namespace warnings_refresh_bench {

constexpr int kPieces = 200;
constexpr int kCurves = 500;
constexpr int kChanged = kPieces / 2;

using DrawingModule::DrawingData;
using DrawingModule::ProductionPiecesWarnings;

// A polygon of kCurves edges round a circle, every fourth edge profiled.
Tqn::Sketch slab(double cx)
{
    auto profile = std::make_shared<Tqn::Profile>();
    profile->id.item = 1;
    auto profiled = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    profiled->profile = profile;
    auto contour = std::make_shared<Tqn::SketchContour>();
    for (int i = 0; i < kCurves; ++i) {
        const double a0 = 2 * std::numbers::pi * i / kCurves;
        const double a1 = 2 * std::numbers::pi * (i + 1) / kCurves;
        contour->appendCurve(Tqn::VariantCurve2D::line({ cx + 400 * std::cos(a0), 400 * std::sin(a0) },
                                 { cx + 400 * std::cos(a1), 400 * std::sin(a1) }),
            i % 4 == 0 ? profiled : nullptr);
    }
    Tqn::Sketch sketch;
    sketch.contours.push_back(contour);
    return sketch;
}

const DrawingData& document()
{
    static const DrawingData doc = [] {
        DrawingData d;
        for (int i = 0; i < kPieces; ++i) {
            DrawingData::Drawing drawing;
            drawing.name = "Drawing";
            drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(slab(i * 1000.0));
            d.addDrawing(DrawingData::DrawingPtr(std::move(drawing)));
            d.addProductionPiece(std::make_shared<Tqn::Sketch>(*d.drawings.back()->sketch), "Piece", i);
        }
        return d;
    }();
    return doc;
}

// The document after one piece's sketch was replaced by a private copy (a tool's change).
DrawingData withOneChange()
{
    DrawingData d = document();
    d.productionPieces.write().mutableSketch(kChanged);
    return d;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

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
