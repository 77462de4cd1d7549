// Offsetting closed rings of lines and arcs, against Boost.Geometry's buffer and Clipper's
// ClipperOffset on the same ring polygonised at 0.01 mm chord error, in one run. The ring
// rows grow rings of 1,000 and 10,000 curves by 1 to 500 mm: far out, the offsets of the
// inward arcs collapse and every corner's bridge overlaps hundreds of others, which is where
// a draughtsman's offset once froze the window.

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

// The ring rows: n curves on a circle of n / 2 mm radius (every curve about 3 mm long).
const Tqn::CompositeCurve2D& ringOf(int64_t curves)
{
    static const Tqn::CompositeCurve2D small = TqnOffsetOracle::wavyRing(1000, 500.0, kBulge);
    return curves == kCurves ? ring() : small;
}

void ringArguments(benchmark::internal::Benchmark* b)
{
    for (const int64_t curves : { 1000, kCurves })
        for (const int64_t mm : { 1, 10, 100, 500 })
            b->Args({ curves, mm });
}

void runOurs(benchmark::State& state, const Tqn::CompositeCurve2D& input, double distance, bool round, bool expectOk)
{
    size_t out = 0;
    for (auto _ : state) {
        Tqn::ChainOffsetter offsetter(distance, round);
        if (offsetter.run(input) != expectOk)
            state.SkipWithError(expectOk ? "offset failed" : "offset unexpectedly succeeded");
        out = offsetter.result().size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["curves_in"] = static_cast<double>(input.size());
    state.counters["curves_out"] = static_cast<double>(out);
}

void runClipper(benchmark::State& state, const Tqn::CompositeCurve2D& input, double distance, ClipperLib::JoinType join)
{
    const TqnOffsetOracle::ClipperOffsetter clipper;
    const auto path = TqnOffsetOracle::ClipperOffsetter::toPath(TqnOffsetOracle::polygonise(input, kChordError));
    size_t out = 0;
    for (auto _ : state) {
        const auto result = clipper.offset(path, distance, kChordError, join);
        out = result.empty() ? 0 : result.front().size();
        benchmark::DoNotOptimize(out);
    }
    state.counters["vertices_in"] = static_cast<double>(path.size());
    state.counters["vertices_out"] = static_cast<double>(out);
}

void BM_Offset_TrueArcs(benchmark::State& state)
{
    runOurs(state, ring(), -kDistance, true, true);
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
    runClipper(state, ring(), kDistance, ClipperLib::jtRound);
}
BENCHMARK(BM_Offset_ClipperOffset)->Unit(benchmark::kMillisecond);

// Arguments: curves, distance outwards in millimetres. Ours offsets to the right (the ring
// runs counter-clockwise), Clipper grows.
void BM_OffsetRing_Round(benchmark::State& state)
{
    runOurs(state, ringOf(state.range(0)), -static_cast<double>(state.range(1)), true, true);
}
BENCHMARK(BM_OffsetRing_Round)->Apply(ringArguments)->Unit(benchmark::kMillisecond);

void BM_OffsetRing_ClipperRound(benchmark::State& state)
{
    runClipper(state, ringOf(state.range(0)), static_cast<double>(state.range(1)), ClipperLib::jtRound);
}
BENCHMARK(BM_OffsetRing_ClipperRound)->Apply(ringArguments)->Unit(benchmark::kMillisecond);

void BM_OffsetRing_Sharp(benchmark::State& state)
{
    runOurs(state, ringOf(state.range(0)), -static_cast<double>(state.range(1)), false, true);
}
BENCHMARK(BM_OffsetRing_Sharp)->Apply(ringArguments)->Unit(benchmark::kMillisecond);

void BM_OffsetRing_ClipperMiter(benchmark::State& state)
{
    runClipper(state, ringOf(state.range(0)), static_cast<double>(state.range(1)), ClipperLib::jtMiter);
}
BENCHMARK(BM_OffsetRing_ClipperMiter)->Apply(ringArguments)->Unit(benchmark::kMillisecond);

// The ring that once froze: 5,000 lines alternating with shallow outward arcs, offset with
// sharp corners past its centre, so that every joint stays unresolved and nothing is left.
// Clipper has no peer row here: shrinking the polygonised ring past its centre takes it
// some 40 s.
const Tqn::CompositeCurve2D& alternatingRing()
{
    static const Tqn::CompositeCurve2D chain = TqnOffsetOracle::bumpyRing(5000, 10.0, 0.05);
    return chain;
}

void BM_OffsetAlternatingRing_PastItsCentre(benchmark::State& state)
{
    runOurs(state, alternatingRing(), 18.0, false, false);
}
BENCHMARK(BM_OffsetAlternatingRing_PastItsCentre)->Unit(benchmark::kMillisecond);

} // namespace
