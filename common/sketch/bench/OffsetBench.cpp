// Offsetting a closed 10,000-curve chain of lines and arcs by 5 mm, against Boost.Geometry's
// buffer and Clipper's ClipperOffset on the same chain polygonised at 0.01 mm chord error,
// in one run.

#include <benchmark/benchmark.h>

#include "sketch/Offset.h"
#include "sketch/tests/OffsetClipper.h"
#include "sketch/tests/OffsetOracle.h"

namespace {

constexpr int kCurves = 10000;
constexpr double kRingRadius = 5000.0;
constexpr double kBulge = 1.0;
constexpr double kDistance = 5.0;
constexpr double kChordError = 0.01;

const Tqn::CompositeCurve2D& ring()
{
    static const Tqn::CompositeCurve2D chain = TqnOffsetOracle::wavyRing(kCurves, kRingRadius, kBulge);
    return chain;
}

void BM_Offset_TrueArcs(benchmark::State& state)
{
    const Tqn::CompositeCurve2D& input = ring();
    size_t out = 0;
    for (auto _ : state) {
        Tqn::ChainOffsetter offsetter(-kDistance, true);
        if (!offsetter.run(input))
            state.SkipWithError("offset failed");
        out = offsetter.result().size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["curves_in"] = static_cast<double>(input.size());
    state.counters["curves_out"] = static_cast<double>(out);
}
BENCHMARK(BM_Offset_TrueArcs)->Unit(benchmark::kMillisecond);

void BM_Offset_BoostGeometryBuffer(benchmark::State& state)
{
    const Tqn::CompositeCurve2D& input = ring();
    const size_t vertices = TqnOffsetOracle::polygonise(input, kChordError).size();
    size_t out = 0;
    for (auto _ : state) {
        const auto result = TqnOffsetOracle::buffer(input, kDistance, kChordError);
        out = result.empty() ? 0 : result.front().outer().size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["vertices_in"] = static_cast<double>(vertices);
    state.counters["vertices_out"] = static_cast<double>(out);
}
BENCHMARK(BM_Offset_BoostGeometryBuffer)->Unit(benchmark::kMillisecond);

void BM_Offset_ClipperOffset(benchmark::State& state)
{
    const TqnOffsetOracle::ClipperOffsetter clipper;
    const auto path = TqnOffsetOracle::ClipperOffsetter::toPath(TqnOffsetOracle::polygonise(ring(), kChordError));
    size_t out = 0;
    for (auto _ : state) {
        const auto result = clipper.offset(path, kDistance, kChordError);
        out = result.empty() ? 0 : result.front().size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["vertices_in"] = static_cast<double>(path.size());
    state.counters["vertices_out"] = static_cast<double>(out);
}
BENCHMARK(BM_Offset_ClipperOffset)->Unit(benchmark::kMillisecond);

} // namespace
