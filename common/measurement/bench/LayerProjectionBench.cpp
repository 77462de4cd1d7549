// The road of a measured point: 10,000 points streamed into one poly, each
// followed by the projection update (plane fit, compensation, contour
// rebuild), for the plane of the first contour and the best plane. Beside
// it, the bare refit of the same poly per point (contour fitting of the
// points already in the plane, then the pen offset), the floor the update
// cannot beat: the update should stay within 1.5 times the refit.
//
// And the snapshot of one layer that an undo step takes, in a measurement
// of 50 layers of 10,000 points, beside copying that layer and the
// dimension and profile lists directly: within twice the direct copy.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ContourFit.h"
#include "base/geometry/ContourMeasured.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrUndo.h"
#include "measurement/calibration/MsrPen.h"

namespace {

constexpr int kPoints = 10000;

// A sink cut-out outline (400 x 100 mm) measured every 0.1 mm, as a stream
// gives it, on a slightly tilted surface; the tolerance thins it for the fit.
Ulv::Vec3 outlinePoint(int i)
{
    const double s = 1000.0 * i / kPoints;
    double x = 0.0;
    double y = 0.0;
    if (s < 400.0) {
        x = s;
    }
    else if (s < 500.0) {
        x = 400.0;
        y = s - 400.0;
    }
    else if (s < 900.0) {
        x = 900.0 - s;
        y = 100.0;
    }
    else {
        y = 1000.0 - s;
    }
    return Ulv::Vec3(x, y, -300.0 + 0.05 * x);
}

std::unique_ptr<TqnSD::MsrDataModel> newModel()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN", 0, false);
    m->pens().add(TqnSD::MsrPen(1.5, 20, 0.5, 0, 0, true, u"Scanner", true, TqnSD::MsrPen::NoType));
    m->setPenIndex(0);
    m->setSinglePlane(false);
    m->setOffsetDirection(1);
    return m;
}

void streamPoints(benchmark::State& state, int32_t kind)
{
    for (auto _ : state) {
        auto m = newModel();
        TqnSD::MsrLayer* layer = m->layers().addLayer(u"L");
        layer->setPlaneMode(kind);
        m->newPoly(*layer, false);
        for (int i = 0; i < kPoints; ++i) {
            m->addPoint(outlinePoint(i), *layer);
            m->updateProjection();
        }
        benchmark::DoNotOptimize((*layer)[0].contour());
    }
}

} // namespace

static void StreamFirstContour(benchmark::State& state)
{
    streamPoints(state, TqnSD::PlaneMode0);
}
BENCHMARK(StreamFirstContour)->Iterations(1)->Unit(benchmark::kMillisecond);

static void StreamAllPoints(benchmark::State& state)
{
    streamPoints(state, TqnSD::PlaneMode2);
}
BENCHMARK(StreamAllPoints)->Iterations(1)->Unit(benchmark::kMillisecond);

// The peer: per point, the fit of the points so far (already in the plane,
// thinned by the tolerance) and the offset of the fitted contour.
static void BareRefitPerPoint(benchmark::State& state)
{
    std::vector<Ulv::Vec3> plane;
    plane.reserve(kPoints);
    for (int i = 0; i < kPoints; ++i) {
        Ulv::Vec3 p = outlinePoint(i);
        plane.emplace_back(p.x, p.y, 0.0);
    }
    for (auto _ : state) {
        for (int n = 1; n <= kPoints; ++n) {
            Ulv::MsrCont gathered(1.5);
            Ulv::Vec2 last;
            for (int i = 0; i < n; ++i) {
                if (gathered.count() > 0 && Ulv::Vec2(plane[i].x, plane[i].y).distance(last) < 0.7)
                    continue;
                gathered.append(0, plane[i]);
                last = Ulv::Vec2(plane[i].x, plane[i].y);
            }
            Ulv::LsAprxCnt fit(gathered, 0.7, 9999.9);
            if (!fit.compute())
                continue;
            Ulv::Contour fitted;
            for (int32_t e = 0; e < fit.count(); ++e) {
                const Ulv::Vec3 a(fit[e].start.x, fit[e].start.y, 0), b(fit[e].end.x, fit[e].end.y, 0);
                if (fit[e].type() == 0)
                    fitted.append(std::make_unique<Ulv::Elem_Line>(a, b));
                else
                    fitted.append(std::make_unique<Ulv::Elem_Arc>(
                        a, b, static_cast<Ulv::LsAprxArc&>(fit[e]).centre, static_cast<Ulv::LsAprxArc&>(fit[e]).ccw));
            }
            fitted.update();
            fitted.renumber(0.0);
            Ulv::Contour offset;
            fitted.offset(1.5, offset, 1.6, false);
            benchmark::DoNotOptimize(offset.elementCount());
        }
    }
}
BENCHMARK(BareRefitPerPoint)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {

std::unique_ptr<TqnSD::MsrDataModel> bigModel()
{
    auto m = newModel();
    for (int l = 0; l < 50; ++l) {
        TqnSD::MsrLayer* layer = m->layers().addLayer(u"L");
        for (int k = 0; k < 10; ++k) {
            m->newPoly(*layer, false);
            for (int i = 0; i < kPoints / 10; ++i)
                m->addPoint(Ulv::Vec3(i * 0.5, k * 10.0 + l, -300.0), *layer);
        }
    }
    m->updateProjection();
    return m;
}

} // namespace

static void UndoStepOfOneLayer(benchmark::State& state)
{
    auto m = bigModel();
    for (auto _ : state) {
        m->undoStack().beginStep(*m, 25, TqnSD::MsrUndo::LayersChanged);
        m->undoStack().discardStep();
    }
}
BENCHMARK(UndoStepOfOneLayer)->Unit(benchmark::kMillisecond);

static void CopyLayerAndListsDirectly(benchmark::State& state)
{
    auto m = bigModel();
    for (auto _ : state) {
        TqnSD::MsrLayer copy(m->layers()[25]);
        TqnSD::MsrDimList dims(m->getDimList());
        TqnSD::MsrCtProfileList profiles(m->getCtProfileList());
        benchmark::DoNotOptimize(copy.count() + dims.count() + profiles.count());
    }
}
BENCHMARK(CopyLayerAndListsDirectly)->Unit(benchmark::kMillisecond);
