// Rebuilding a measured tube of 20 straight sections of 1,000 surface points each (the whole
// interpretation: the fits, the bends, the arc and line contours, the layer lookups), beside
// its floor, the 20 bare centre-line fits and 19 bend computations of the same points. Goal:
// the rebuild within 1.5 times the bare fits and bends.
#include <benchmark/benchmark.h>

#include <vector>

#include "measurement/MsrDataModel.h"
#include "measurement/TubeBend.h"
#include "measurement/TubeCenterLine.h"
#include "measurement/TubeCheckData.h"
#include "modes/tests/TubeFixtures.h"
#include "modes/tube/TubeLayers.h"

namespace {

constexpr int kSections = 20;

TubeTest::Tube zigzag()
{
    TubeTest::Tube t;
    for (int k = 0; k <= kSections; ++k)
        t.corners.emplace_back(300.0 * k, 300.0 * (k % 2), 150.0 * ((k / 2) % 2));
    return t;
}

struct Measured {
    TqnSD::MsrDataModel model { u"TQ-0001", 0, false };
    std::vector<std::vector<Ulv::Vec3>> groups;

    Measured()
    {
        const TubeTest::Tube t = zigzag();
        TubeTest::withPen(model, t.penRadius);
        FieldModes::TubeLayers layers(model);
        TqnSD::MsrTubeCheckData& data = FieldModes::tubeCheckData(model);
        data.tubeRadius = t.tubeRadius;
        data.measured.defaultBendRadius = t.bendRadius;
        for (int i = 0; i < kSections; ++i) {
            groups.push_back(TubeTest::ringPoints(t, size_t(i), 50, 20));
            (void)layers.processTubeLayer(TubeTest::addGroup(model, groups.back()));
        }
    }
};

Measured& measured()
{
    static Measured m;
    return m;
}

void RebuildTube(benchmark::State& state)
{
    Measured& m = measured();
    FieldModes::TubeLayers layers(m.model);
    for (auto _ : state) {
        layers.rebuildTube();
        benchmark::DoNotOptimize(layers.measuredTube().sectionCount());
    }
    if (layers.measuredTube().sectionCount() != kSections)
        state.SkipWithError("the tube lost sections");
}
BENCHMARK(RebuildTube)->Unit(benchmark::kMillisecond);

void BareFitsAndBends(benchmark::State& state)
{
    Measured& m = measured();
    const double radius = 10.0 + 1.0;
    for (auto _ : state) {
        std::vector<Ulv::Vec3> starts(kSections);
        std::vector<Ulv::Vec3> ends(kSections);
        for (int i = 0; i < kSections; ++i)
            (void)TqnSD::fitBendCircle(m.groups[size_t(i)], radius, starts[size_t(i)], ends[size_t(i)]);
        for (int i = 0; i + 1 < kSections; ++i) {
            TqnSD::TubeBendResult bend;
            TqnSD::computeTubeBend(
                bend, 50.0, starts[size_t(i)], ends[size_t(i)], starts[size_t(i) + 1], ends[size_t(i) + 1], nullptr);
            benchmark::DoNotOptimize(bend.centre);
        }
    }
}
BENCHMARK(BareFitsAndBends)->Unit(benchmark::kMillisecond);

} // namespace
