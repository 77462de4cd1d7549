// The leap transformation tries all 24 correspondences of four points, each a
// small non-linear solve; the rigid fit runs a simplex search. Both run while
// the operator waits after measuring, so they must stay well below a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "measurement/Leap.h"
#include "measurement/RigidFit.h"

namespace {

const Ulv::Vec3 kPoints[4]
    = { Ulv::Vec3(0, 0, 0), Ulv::Vec3(1200, 100, 20), Ulv::Vec3(900, 1500, -40), Ulv::Vec3(-300, 800, 600) };

Ulv::Trf3 move()
{
    const double c = std::cos(1.1), s = std::sin(1.1);
    return Ulv::Trf3(c, -s, 0, 500, s, c, 0, -200, 0, 0, 1, 30);
}

} // namespace

static void LeapFourPointTransform(benchmark::State& state)
{
    TqnSD::MsrLeapDef def;
    for (const auto& p : kPoints)
        def.append(p, -1);
    TqnSD::MsrLeapConnect c;
    c.setLeapDef(&def);
    const Ulv::Trf3 t = move();
    for (int i : { 3, 1, 0, 2 })
        c.append(t * kPoints[i], -1);
    for (auto _ : state) {
        Ulv::Trf3 out;
        double error = 0;
        benchmark::DoNotOptimize(c.fourPointTransform(out, error));
    }
}
BENCHMARK(LeapFourPointTransform);

static void RigidFitOfPoints(benchmark::State& state)
{
    std::vector<Ulv::Vec3> source;
    for (int64_t i = 0; i < state.range(0); ++i)
        source.emplace_back(std::sin(double(i)) * 1000, std::cos(double(i) * 1.7) * 800, double(i % 7) * 50);
    std::vector<Ulv::Vec3> target;
    const Ulv::Trf3 t = move();
    for (const auto& p : source)
        target.push_back(t * p);
    for (auto _ : state) {
        Ulv::Trf3 out;
        benchmark::DoNotOptimize(TqnSD::fitRigidTransform(source, target, out));
    }
}
BENCHMARK(RigidFitOfPoints)->Arg(4)->Arg(64);
