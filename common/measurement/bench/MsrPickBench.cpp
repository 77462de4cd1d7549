// A contour pick under the finger on a large drawing: 20 layers of 10 polys,
// each a chain of 500 lines and arcs, at view scales from 10 to 100000
// pixels per unit. Beside it, the bare loop of the elements' closest-point
// calls over the same elements: a tap should stay under 5 ms and within
// twice that loop.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace msr_pick_bench {

constexpr int32_t kLayers = 20;
constexpr int32_t kPolys = 10;
constexpr int32_t kElements = 500;
// The model point tapped: the middle of the drawing, 0.3 units off a contour.
constexpr double kTapX = 500.0;
constexpr double kTapY = 1000.3;

std::unique_ptr<TqnSD::MsrDataModel> drawing()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    for (int32_t l = 0; l < kLayers; ++l) {
        TqnSD::MsrLayer* layer = m->layers().addLayer(u"L");
        layer->setPlaneMode(TqnSD::PlaneMode5);
        layer->setPlaneTransformation(Ulv::Trf3());
        for (int32_t p = 0; p < kPolys; ++p) {
            TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.605702911834783, false, true);
            auto contour = std::make_unique<Ulv::Contour>();
            const double y = (l * kPolys + p) * 10.0;
            for (int32_t k = 0; k < kElements; ++k) {
                const double x = k * 2.0;
                if (k % 2 == 0)
                    contour->appendElement(Ulv::Elem_Line(Ulv::Vec3(x, y, 0), Ulv::Vec3(x + 2.0, y, 0)));
                else
                    contour->appendElement(
                        Ulv::Elem_Arc(Ulv::Vec3(x, y, 0), Ulv::Vec3(x + 2.0, y, 0), Ulv::Vec2(x + 1.0, y), true));
            }
            poly->setContour(contour.release(), false);
        }
    }
    return m;
}

Ulv::Trf3 view(double scale)
{
    return Ulv::Trf3(scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0);
}

} // namespace msr_pick_bench

static void ContourPick(benchmark::State& state)
{
    using namespace msr_pick_bench;
    auto m = drawing();
    const double scale = static_cast<double>(state.range(0));
    TqnSD::MsrPickContResult pick;
    pick.setModel(m.get());
    pick.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
    const auto x = static_cast<int32_t>(kTapX * scale);
    const auto y = static_cast<int32_t>(kTapY * scale);
    for (auto _ : state) {
        const bool found = pick.pick(x, y, view(scale), true, 0.0);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(ContourPick)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

static void BareClosestPointLoop(benchmark::State& state)
{
    using namespace msr_pick_bench;
    auto m = drawing();
    const Ulv::Vec3 q(kTapX, kTapY, 0.0);
    for (auto _ : state) {
        double best = 1e300;
        for (int32_t l = 0; l < m->layers().count(); ++l) {
            TqnSD::MsrLayer& layer = m->layers()[l];
            for (int32_t p = 0; p < layer.count(); ++p) {
                Ulv::ElemList& list = layer[p].contour()->elements();
                for (auto it = list.begin(); !it.atEnd(); it.next()) {
                    Ulv::Vec3 foot;
                    double station = 0.0;
                    double distance = 0.0;
                    (*it)->closestPnt(q, 1e-4, true, foot, station, distance);
                    if (distance < best && distance > -best)
                        best = distance < 0.0 ? -distance : distance;
                }
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BareClosestPointLoop)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
