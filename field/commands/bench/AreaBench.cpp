// The area command's closed outline of 1,000 touching polys of ten elements each (lines and arcs
// of one circle, in turn), joined from the picked poly, beside the peer: the closed contour built
// from the same elements already in order, and its area. Goal: at most 2 times the peer.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "commands/CommandMsrArea.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {

constexpr int32_t kPolys = 1000;
constexpr int32_t kPer = 10;
constexpr int32_t kElems = kPolys * kPer;
// With 10,000 vertices on this radius, neighbours lie about 6.28 apart (2 * pi * 10000 / 10000).
constexpr double kRadius = 10000.0;

// Holds the same outline twice: cut into polys on one layer of the model for the joining, and as
// one ordered list for the peer.
struct AreaFixture {
    AreaFixture()
    {
        model = std::make_unique<TqnSD::MsrDataModel>(u"SN", 0, false);
        TqnSD::MsrLayer* layer = model->layers().addLayer(u"Plan");
        layer->setPlaneMode(TqnSD::PlaneMode5);
        layer->setPlaneTransformation(Ulv::Trf3());
        layer->setProjectionDirty(false);
        const auto vertex = [](int32_t k) {
            // The remainder brings vertex 10000 back to vertex 0, so the last element ends exactly
            // on the first one's start, without the rounding of a full turn. Neighbouring polys
            // also compute their shared vertex from the same k, so their ends match exactly.
            const double a = 2.0 * std::numbers::pi * (k % kElems) / kElems;
            return Ulv::Vec3(kRadius * std::cos(a), kRadius * std::sin(a), 0.0);
        };
        for (int32_t p = 0; p < kPolys; ++p) {
            TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, true);
            auto contour = std::make_unique<Ulv::Contour>();
            for (int32_t i = 0; i < kPer; ++i) {
                // Running number of the element on the whole circle: poly 3, element 4 is k = 34.
                // As kPer is even, every poly begins with a line and ends with an arc.
                const int32_t k = p * kPer + i;
                const Ulv::Vec3 a = vertex(k);
                const Ulv::Vec3 b = vertex(k + 1);
                if (k % 2 == 0) {
                    const Ulv::Elem_Line e(a, b);
                    contour->appendElement(e);
                    ordered.append(e.cloneUnique());
                }
                else {
                    const Ulv::Elem_Arc e(a, b, Ulv::Vec2(0, 0), true);
                    contour->appendElement(e);
                    ordered.append(e.cloneUnique());
                }
            }
            contour->renumber(0.0);
            poly->setContour(contour.release(), false);
        }
        // Points into the model without owning the contour, so it is valid only while the model
        // keeps that poly. The joining starts from this first poly.
        picked = model->layers()[0][0].contour();
    }

    double joined() const
    {
        // The joined contour is freed on return, so the caller's timing covers the search, the
        // area and the release. No contour gives area 0, which the benchmark takes as an outline
        // that does not close.
        const std::unique_ptr<Ulv::Contour> c = FieldCommands::CommandMsrArea::closedContour(*picked, *model, 0, false);
        const double area = c ? std::fabs(c->area()) : 0.0;
        benchmark::DoNotOptimize(area);
        return area;
    }

    double built() const
    {
        // Built anew from the list on every call, so that the peer also pays for construction and
        // release.
        const Ulv::Contour c(ordered);
        const double area = std::fabs(c.area());
        benchmark::DoNotOptimize(area);
        return area;
    }

    std::unique_ptr<TqnSD::MsrDataModel> model;
    Ulv::ElemList ordered;
    const Ulv::Contour* picked = nullptr;
};

AreaFixture& areaFixture()
{
    // Built on the first call and kept for later ones; the benchmark makes that call before its
    // timed loop, so setup stays out of the counters.
    static AreaFixture f;
    return f;
}

// Both in turn within each iteration, so that a passing load weighs on both alike.
void BM_AreaJoinedAgainstOrderedContour(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const AreaFixture& f = areaFixture();
    if (f.joined() <= 0.0) {
        state.SkipWithError("the outline does not close");
        return;
    }
    double joinedUs = 0.0;
    double builtUs = 0.0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        // The three clock readings share the middle one, so the two spans adjoin without
        // overlapping.
        f.joined();
        const Clock::time_point b = Clock::now();
        f.built();
        const Clock::time_point c = Clock::now();
        joinedUs += std::chrono::duration<double, std::micro>(b - a).count();
        builtUs += std::chrono::duration<double, std::micro>(c - b).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["joined_us"] = joinedUs / n;
    state.counters["ordered_us"] = builtUs / n;
    // Joined time over peer time: 300 us against 200 us gives 1.5, within the goal of 2. A peer
    // time of zero gives 0 instead of a division by zero.
    state.counters["ratio"] = builtUs > 0.0 ? joinedUs / builtUs : 0.0;
}
BENCHMARK(BM_AreaJoinedAgainstOrderedContour)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
