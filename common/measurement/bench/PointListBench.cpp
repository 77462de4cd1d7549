// Appending measured points: the list must grow geometrically, so that a
// million appends cost about what a std::vector of owned points costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"

static void AppendToPointList(benchmark::State& state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        TqnSD::MsrPointList list;
        for (int64_t i = 0; i < n; ++i)
            list.append(Ulv::Vec3(double(i), 0.0, 0.0), -1);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// The peer: the same heap points held by a standard vector.
static void AppendToVectorPeer(benchmark::State& state)
{
    const int64_t n = state.range(0);
    for (auto _ : state) {
        std::vector<std::unique_ptr<TqnSD::MsrPoint>> points;
        for (int64_t i = 0; i < n; ++i)
            points.push_back(std::make_unique<TqnSD::MsrPoint>(Ulv::Vec3(double(i), 0.0, 0.0), int16_t(-1)));
        benchmark::DoNotOptimize(points.size());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

BENCHMARK(AppendToPointList)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(AppendToVectorPeer)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMillisecond);
