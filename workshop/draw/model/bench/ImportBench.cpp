// Importing a DXF of loose lines and arcs into a drawing, beside the DXF read of the same
// bytes alone: the import adds the joining of contours end to end across the whole sketch,
// which must grow with the number of contours (an end-point grid), not with its square.
// Files of 2,300 and 23,000 entities (the larger about 3.7 MB, as the drawing that froze the
// window); the larger row prints how many times the smaller one's time it took (growth_10x).
#include <benchmark/benchmark.h>

#include <QtCore/QByteArray>

#include <chrono>
#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>

#include "base/MemoryReuse.h"
#include "formats/DxfGeometry.h"
#include "formats/DxfImporter.h"
#include "formats/DxfOutput.h"
#include "formats/DxfWriter3D.h"
#include "workshop/draw/model/DrawingImport.h"

namespace {
// The heap as the programs set it up: freed memory is reused.
const bool g_reusesMemory = (Ulv::keepFreedMemoryForReuse(), true);
} // namespace

namespace {
namespace import_bench {

// One entity per cell of a grid 150 cells wide, on four layers: lines and arcs that meet
// nothing, and in every tenth cell a line and an arc that meet end to end.
const QByteArray& dxfOf(int64_t entities)
{
    static std::map<int64_t, QByteArray> files;
    if (const auto it = files.find(entities); it != files.end())
        return it->second;
    Tqn::DxfStringOutput out;
    {
        Tqn::DxfWriter3D w(&out, 1, 0, 3, 6, false); // metric
        for (int layer = 0; layer < 4; ++layer)
            w.addLayer("Layer " + std::to_string(layer), 1 + layer);
        const Tqn::DxfTransform identity;
        for (int64_t i = 0, written = 0; written < entities; ++i) {
            const double x = static_cast<double>(i % 150) * 20.0;
            const double y = static_cast<double>(i / 150) * 20.0;
            w.setCurrentLayer(1 + static_cast<int>(i % 4));
            if (i % 10 == 0 && written + 1 < entities) {
                w.writeLine({ x, y, 0 }, { x + 8.0, y, 0 });
                w.writeArc({ x + 8.0, y + 4.0, 0 }, 4.0, -std::numbers::pi / 2.0, 0.0, identity);
                written += 2;
            }
            else if (i % 2 == 0) {
                w.writeLine({ x, y, 0 }, { x + 12.5, y + 7.25, 0 });
                ++written;
            }
            else {
                w.writeArc({ x + 6.0, y + 6.0, 0 }, 5.5, 0.25, 2.5, identity);
                ++written;
            }
        }
        w.end();
    }
    return files.emplace(entities, QByteArray::fromStdString(out.text())).first->second;
}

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

// The Draw module's import of the file as a new drawing: read, layers to contours, joined.
void BM_DxfImportIntoDrawing(benchmark::State& state)
{
    const QByteArray& bytes = dxfOf(state.range(0));
    size_t contours = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        DrawingModule::DrawingData document;
        if (!DrawingModule::importFileContents({}, document, QStringLiteral("root/Job/loose.dxf"), bytes))
            state.SkipWithError("import failed");
        contours = document.drawings.empty() ? 0 : document.drawings[0]->sketch->contours.size();
        benchmark::DoNotOptimize(contours);
    }
    reportGrowth(state, "import", msPerRun(state, t0));
    state.counters["contours"] = static_cast<double>(contours);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_DxfImportIntoDrawing)->Arg(2300)->Arg(23000)->ArgName("entities")->Unit(benchmark::kMillisecond);

// The peer: the project's DXF read of the same bytes (parsing and chaining per layer).
void BM_DxfReadAlone(benchmark::State& state)
{
    const QByteArray& bytes = dxfOf(state.range(0));
    size_t chains = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        Tqn::DxfImporter importer;
        if (!importer.loadData(bytes))
            state.SkipWithError("read failed");
        chains = 0;
        for (const auto& layer : importer.layers())
            chains += layer.contours.size();
        benchmark::DoNotOptimize(chains);
    }
    reportGrowth(state, "read", msPerRun(state, t0));
    state.counters["contours"] = static_cast<double>(chains);
}
BENCHMARK(BM_DxfReadAlone)->Arg(2300)->Arg(23000)->ArgName("entities")->Unit(benchmark::kMillisecond);

} // namespace import_bench
} // namespace
