// The connected element chain of a closed contour of 10,000 lines split over 20 coplanar layers
// (500 lines each, every layer its own in-plane frame: turned and moved), picked at the first
// line, beside the peer: a bare loop that reads the two end points of every element of the same
// contours. Goal: the chain at most 3 times the loop (ratio <= 3).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "drawing/ConnectedChain.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace {

constexpr int kChainLayers = 20;
constexpr int kChainElements = 10000;

struct ChainFixture {
    ChainFixture()
    {
        model = std::make_unique<TqnSD::MsrDataModel>(u"SN", 0, false);
        const double pi = 3.141592653589793;
        const auto vertex = [&](int i) {
            const double a = 2 * pi * (i % kChainElements) / kChainElements;
            const double r = 1500 + 25 * std::sin(13 * a);
            return Ulv::Vec3(r * std::cos(a), r * std::sin(a), 0.0);
        };
        const int perLayer = kChainElements / kChainLayers;
        for (int k = 0; k < kChainLayers; ++k) {
            TqnSD::MsrLayer* layer = model->layers().addLayer(u"L");
            layer->setPlaneMode(TqnSD::PlaneMode5);
            // The same plane, turned about its normal and moved within it.
            const double t = 0.3 * k;
            const Ulv::Trf3 plane(
                std::cos(t), -std::sin(t), 0, 10.0 * k, std::sin(t), std::cos(t), 0, -5.0 * k, 0, 0, 1, 0);
            layer->setPlaneTransformation(plane);
            layer->setProjectionDirty(false);
            TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, true);
            auto contour = std::make_unique<Ulv::Contour>();
            for (int i = k * perLayer; i < (k + 1) * perLayer; ++i) {
                Ulv::Vec3 a = vertex(i);
                Ulv::Vec3 b = vertex(i + 1);
                // Measurement coordinates into the layer's plane.
                a.transform(plane);
                b.transform(plane);
                contour->appendElement(Ulv::Elem_Line(a, b));
            }
            contour->renumber(0.0);
            poly->setContour(contour.release(), false);
        }
        auto& first = const_cast<Ulv::Contour&>(*model->layers()[0][0].contour());
        firstElement = first.begin()->get();
    }

    size_t chain() const
    {
        const std::vector<FieldDrawing::ChainEntry> links
            = FieldDrawing::collectConnectedChain(*model, 0, 0, firstElement);
        benchmark::DoNotOptimize(links.data());
        return links.size();
    }

    double endPoints() const
    {
        double sum = 0.0;
        const TqnSD::MsrLayerList& layers = model->layers();
        for (int32_t i = 0; i < layers.count(); ++i) {
            for (int32_t j = 0; j < layers[i].count(); ++j) {
                const TqnSD::MsrPoly* poly = layers[i].polyAt(j);
                if (poly == nullptr || poly->contour() == nullptr)
                    continue;
                auto& contour = const_cast<Ulv::Contour&>(*poly->contour());
                for (auto it = contour.begin(); !it.atEnd(); it.next()) {
                    const Ulv::Vec3& s = (*it)->getStartPnt();
                    const Ulv::Vec3& e = (*it)->getEndPnt();
                    sum += s.x + s.y + s.z + e.x + e.y + e.z;
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        return sum;
    }

    std::unique_ptr<TqnSD::MsrDataModel> model;
    const Ulv::Elem* firstElement = nullptr;
};

ChainFixture& chainFixture()
{
    static ChainFixture f;
    return f;
}

void BM_ChainCollect(benchmark::State& state)
{
    const ChainFixture& f = chainFixture();
    size_t links = 0;
    for (auto _ : state)
        links = f.chain();
    state.counters["links"] = static_cast<double>(links);
}
BENCHMARK(BM_ChainCollect)->Unit(benchmark::kMicrosecond);

// The peer.
void BM_ChainEndPointLoop(benchmark::State& state)
{
    const ChainFixture& f = chainFixture();
    for (auto _ : state)
        f.endPoints();
}
BENCHMARK(BM_ChainEndPointLoop)->Unit(benchmark::kMicrosecond);

// Both in turn within each iteration, so that a passing load weighs on both alike.
void BM_ChainAgainstEndPointLoop(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const ChainFixture& f = chainFixture();
    double chainUs = 0.0;
    double loopUs = 0.0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        f.chain();
        const Clock::time_point b = Clock::now();
        f.endPoints();
        const Clock::time_point c = Clock::now();
        chainUs += std::chrono::duration<double, std::micro>(b - a).count();
        loopUs += std::chrono::duration<double, std::micro>(c - b).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["chain_us"] = chainUs / n;
    state.counters["loop_us"] = loopUs / n;
    state.counters["ratio"] = loopUs > 0.0 ? chainUs / loopUs : 0.0;
}
BENCHMARK(BM_ChainAgainstEndPointLoop)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
