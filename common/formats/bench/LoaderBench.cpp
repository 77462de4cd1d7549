// The DXF loader against the reader alone with a builder that keeps nothing, and the chaining
// of the loaded elements into contours against chainCurveLinks on the same curves, in one run.
// The drawing: 100k LINE and ARC entities (about 10 MiB), end to end in chains of 50, in
// shuffled order.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "formats/AsciiReader.h"
#include "formats/CurveChaining.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfLoader.h"
#include "formats/DxfReader3D.h"
#include "formats/ElementChains.h"

namespace {
namespace loader_bench {

using namespace Tqn;

// A multiple of 50 and even, so the drawing falls into 2,000 full chains and holds as many lines
// as arcs.
constexpr int kEntities = 100000;

// Built on the first call and kept for the rest of the run. The benchmarks call it ahead of their
// timed loops, so making the text is not measured.
const std::string& drawing()
{
    static const std::string text = [] {
        std::vector<std::string> entities;
        entities.reserve(kEntities);
        for (int i = 0; i < kEntities; ++i) {
            // Entity 49 covers x from 49 to 50. For i = 50 the integer division gives 1, so x is
            // 50 + 10 = 60 and the next chain starts 10 away from the last one.
            const double x = i + (i / 50) * 10.0; // a gap after every 50
            char buf[256];
            // Entity i spans x to x + 1 in both branches, so it ends where i + 1 begins. The half
            // circle about x + 0.5 runs from 0 to 180 degrees and so starts at x + 1, against the
            // direction of the lines.
            if (i % 2 == 0)
                std::snprintf(buf, sizeof buf,
                    "0\nLINE\n8\nEdges\n10\n%.6f\n20\n0.0\n30\n0.0\n11\n%.6f\n21\n0.0\n31\n0.0\n", x, x + 1.0);
            else
                std::snprintf(buf, sizeof buf,
                    "0\nARC\n8\nEdges\n10\n%.6f\n20\n0.0\n30\n0.0\n40\n0.5\n50\n0.0\n51\n180.0\n", x + 0.5);
            entities.emplace_back(buf);
        }
        // The fixed seed repeats the same order from run to run, which keeps timings comparable.
        std::shuffle(entities.begin(), entities.end(), std::mt19937(5));
        std::string s = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
        for (const std::string& e : entities)
            s += e;
        return s + "0\nENDSEC\n0\nEOF\n";
    }();
    return text;
}

// Takes the reader's calls and does next to nothing with them, so that the time measured is the
// reader's own.
class EmptyBuilder final : public DxfBuilder3D {
public:
    double askUnits() override { return 1.0; }
    // The record comes by reference and the builder numbers it: 0 for the first layer, 1 for the
    // next.
    void addLayer(DxfLayerRecord& r) override { r.index = m_layers++; }
    void beginBlock(const std::string&) override { }
    void addLine(const DxfVec3&, const DxfVec3&, const DxfLayerRecord&) override { }
    void addArc(const DxfTransform&, const DxfVec2&, double, double, double, const DxfLayerRecord&) override { }
    void addCircle(const DxfTransform&, const DxfVec2&, double, const DxfLayerRecord&) override { }
    // The handle is just a non-null pointer; the polyline calls that get it back ignore it.
    void* beginLwPolyline(const DxfTransform&, const DxfLayerRecord&) override { return this; }
    void addLwPolylineLine(void*, const DxfVec2&, const DxfVec2&) override { }
    void addLwPolylineArc(void*, const DxfTransform&, const DxfVec2&, double, double, double) override { }
    void endLwPolyline(void*) override { }
    void* beginPolyline(const DxfTransform&, const DxfLayerRecord&) override { return this; }
    void addPolylineLine(void*, const DxfVec3&, const DxfVec3&) override { }
    void addPolylineArc(void*, const DxfTransform&, const DxfVec2&, double, double, double) override { }
    void endPolyline(void*) override { }

private:
    int m_layers = 0;
};

// Source, builder and reader are made anew each round, so each round reads from the first byte.
// The byte count yields a throughput to set beside BM_Loader.
void BM_ReaderEmptyBuilder(benchmark::State& state)
{
    const std::string& text = drawing();
    for (auto _ : state) {
        MemoryAsciiReader source(text.data(), text.size());
        EmptyBuilder builder;
        DxfReader3D reader(&source, &builder);
        benchmark::DoNotOptimize(reader.read());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The loader is made and destroyed inside the timed loop, so freeing the loaded elements counts as
// well.
void BM_Loader(benchmark::State& state)
{
    const std::string& text = drawing();
    for (auto _ : state) {
        DxfLoader loader;
        benchmark::DoNotOptimize(loader.loadBytes(text.data(), text.size()));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// One loaded drawing shared by both chaining benchmarks. It is handed out as const, so they must
// copy what they want to change.
const DxfLoader& loaded()
{
    // Binding a reference to the inner static fills the loader in place, without a copy or move.
    static const DxfLoader& loader = []() -> const DxfLoader& {
        static DxfLoader l;
        l.loadBytes(drawing().data(), drawing().size());
        return l;
    }();
    return loader;
}

// Chaining empties the list it is given, so each round needs fresh clones, made while the clock is
// stopped.
void BM_ChainIntoContours(benchmark::State& state)
{
    const DxfLoader& loader = loaded();
    std::vector<std::unique_ptr<Ulv::Contour>> result;
    for (auto _ : state) {
        state.PauseTiming();
        result.clear(); // the contours of the last round go outside the timing
        Ulv::ElemList all;
        for (const DxfLoader::Layer& layer : loader.layers()) {
            Ulv::ElemList::Node* const head = layer.elements.head();
            // The list is a ring: the last node points back to the head, which ends the walk. An
            // empty list has a null head and is skipped.
            for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
                all.append(n->value->cloneUnique());
        }
        state.ResumeTiming();
        result = chainIntoContours(all);
        benchmark::DoNotOptimize(result.data());
    }
}

// Reduces each element to a straight line between its end points in x and y, so arcs go in as
// chords. The curves are built once, before the timing.
void BM_ChainCurveLinks(benchmark::State& state)
{
    std::vector<VariantCurve2D> curves;
    for (const DxfLoader::Layer& layer : loaded().layers()) {
        Ulv::ElemList::Node* const head = layer.elements.head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next) {
            const Ulv::Vec3& a = n->value->getStartPnt();
            const Ulv::Vec3& b = n->value->getEndPnt();
            curves.push_back(VariantCurve2D::line(Point2D(a.x, a.y), Point2D(b.x, b.y)));
        }
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(chainCurveLinks(curves, 1e-8));
}

BENCHMARK(BM_ReaderEmptyBuilder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Loader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainCurveLinks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainIntoContours)->Unit(benchmark::kMillisecond);

} // namespace loader_bench
} // namespace
