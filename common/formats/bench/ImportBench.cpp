// Chaining loose segments into contours: the import must grow with the
// number of segments (an end-point grid), not with its square. Run with 20,000
// and 200,000 shuffled segments: the larger input should cost about ten, at
// most about fifteen, times the smaller. The CSV join of one stray quote is
// timed the same way.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "base/MemoryReuse.h"
#include "formats/CsvTextConverter.h"
#include "formats/CurveChaining.h"
#include "formats/DxfImporter.h"
#include "formats/DxfOutput.h"
#include "formats/DxfWriter3D.h"

namespace {
// The heap as the programs set it up: freed memory is reused, for our reads and their peers alike.
const bool g_reusesMemory = (Ulv::keepFreedMemoryForReuse(), true);
} // namespace

namespace {

using namespace Tqn;

// Closed polygons of 100 segments each on a grid, shuffled, every third reversed.
std::vector<VariantCurve2D> shuffledSegments(int64_t count)
{
    std::vector<VariantCurve2D> curves;
    curves.reserve(static_cast<size_t>(count));
    const int perPolygon = 100;
    for (int64_t s = 0; static_cast<int64_t>(curves.size()) < count; ++s) {
        const double ox = static_cast<double>(s % 100) * 100.0;
        const double oy = static_cast<double>(s / 100) * 100.0;
        for (int k = 0; k < perPolygon && static_cast<int64_t>(curves.size()) < count; ++k) {
            const double a0 = 2.0 * std::numbers::pi * k / perPolygon;
            const double a1 = 2.0 * std::numbers::pi * (k + 1) / perPolygon;
            curves.push_back(VariantCurve2D::line({ ox + 40 * std::cos(a0), oy + 40 * std::sin(a0) },
                { ox + 40 * std::cos(a1), oy + 40 * std::sin(a1) }));
        }
    }
    std::mt19937 rng(42);
    std::shuffle(curves.begin(), curves.end(), rng);
    for (size_t i = 0; i < curves.size(); i += 3)
        curves[i] = curves[i].reversed();
    return curves;
}

// Each row's time per run, by benchmark and size: the larger size's row prints how many times
// the smaller one's time it took (growth), the figure the sizes are chosen for.
double msPerRun(const benchmark::State& state, std::chrono::steady_clock::time_point t0)
{
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return ms / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void reportGrowth(benchmark::State& state, const char* name, double ms)
{
    static std::map<std::pair<std::string, int64_t>, double> times;
    times[{ name, state.range(0) }] = ms;
    const auto smaller = times.find({ name, state.range(0) / 10 });
    if (smaller != times.end() && smaller->second > 0)
        state.counters["growth_10x"] = ms / smaller->second;
}

void BM_ChainSegments(benchmark::State& state)
{
    const auto curves = shuffledSegments(state.range(0));
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        auto chains = chainCurves(curves, DxfImporter::kJoinToleranceSquared);
        benchmark::DoNotOptimize(chains.data());
    }
    reportGrowth(state, "chain", msPerRun(state, t0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const QByteArray& segmentFile(int64_t count)
{
    static std::map<int64_t, QByteArray> files;
    auto it = files.find(count);
    if (it != files.end())
        return it->second;
    DxfStringOutput out;
    {
        DxfWriter3D w(&out, 1, 0, 1, 8, false);
        for (const auto& c : shuffledSegments(count))
            w.writeLine({ c.start.x, c.start.y, 0 }, { c.second.x, c.second.y, 0 });
        w.end();
    }
    return files.emplace(count, QByteArray::fromStdString(out.text())).first->second;
}

// The whole import: reading the file and chaining per layer.
void BM_DxfImporterSegments(benchmark::State& state)
{
    const QByteArray& bytes = segmentFile(state.range(0));
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DxfImporter importer;
        if (!importer.loadData(bytes))
            state.SkipWithError("import failed");
        benchmark::DoNotOptimize(importer.layers().data());
    }
    reportGrowth(state, "import", msPerRun(state, t0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CsvStrayQuote(benchmark::State& state)
{
    std::string text = "\"stray\n";
    for (int64_t i = 0; i < state.range(0); ++i)
        text += "field;" + std::to_string(i) + ";more text\n";
    for (auto _ : state) {
        auto records = CsvTextConverter::readRecords(text);
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(BM_ChainSegments)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DxfImporterSegments)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvStrayQuote)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
