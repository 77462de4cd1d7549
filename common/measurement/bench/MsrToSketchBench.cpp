// Converting a measurement into a sketch, beside loading the same measurement
// from its byte form in the same run: ten layers, 100,000 polyline points with
// one line element between neighbours, and 200 edge profiles on the polylines'
// elements. The conversion should cost no more than the load.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrToSketch.h"
#include "measurement/calibration/MsrPen.h"

namespace {

// These sizes also bound the index arithmetic in the profile loop, so raising one means checking
// the remainders there.
constexpr int kLayers = 10;
constexpr int kPolysPerLayer = 10;
constexpr int kPointsPerPoly = 1000; // 100,000 in all
constexpr int kProfiles = 200;
constexpr int kElementsPerProfile = 50;

// Depends on nothing but its indices, so polyline points, contour elements and profile elements
// built from the same indices meet exactly. The step of 2 in x keeps neighbours apart, and the
// remainder bends the line at each seventh point: y rises by 6 up to i = 6 and drops back at i =
// 7.
Ulv::Vec3 pointAt(int layer, int poly, int i)
{
    return Ulv::Vec3(double(i) * 2.0, double(poly) * 50.0 + double(i % 7), double(layer));
}

std::unique_ptr<TqnSD::MsrDataModel> buildMeasurement()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-BENCH", 1700000000, false);
    const TqnSD::MsrPen pen(1, 2, 0, 0, 0, false, u"Pointer", true, TqnSD::MsrPen::NoType);
    for (int l = 0; l < kLayers; ++l) {
        auto* layer = new TqnSD::MsrLayer(u"Layer");
        layer->setColor(0xFF000000u + static_cast<uint32_t>(l));
        // Every other layer in a plane of its own, so the alignment is exercised.
        if (l % 2)
            layer->setPlaneTransformation(Ulv::Trf3(1, 0, 0, double(l), 0, 0, 1, -900, 0, -1, 0, 0));
        for (int p = 0; p < kPolysPerLayer; ++p) {
            auto* poly = new TqnSD::MsrPoly;
            poly->setPen(&pen);
            auto* contour = new Ulv::Contour;
            for (int i = 0; i < kPointsPerPoly; ++i) {
                poly->append(pointAt(l, p, i), -1);
                // The first point has no neighbour before it, so 1000 points give 999 elements.
                if (i > 0)
                    contour->append(std::make_unique<Ulv::Elem_Line>(pointAt(l, p, i - 1), pointAt(l, p, i)));
            }
            contour->update();
            poly->setContour(contour);
            layer->append(poly);
        }
        m->layers().insert(l, layer);
    }
    for (int k = 0; k < kProfiles; ++k) {
        auto* profile = new TqnSD::MsrCtProfile;
        // The two letters encode k without repeats: k = 27 gives "Profile Bb", and the last, k =
        // 199, gives "Profile Rh".
        const std::u16string name
            = u"Profile " + std::u16string(1, char16_t(u'A' + k % 26)) + std::u16string(1, char16_t(u'a' + k / 26));
        profile->setTypeName(name.c_str());
        profile->setColor(0xFF100000u + static_cast<uint32_t>(k));
        // The layer turns fastest: k = 57 lands on layer 7, polyline 5. The pairs repeat after 100
        // profiles, so each polyline carries two.
        const int layer = k % kLayers;
        const int poly = (k / kLayers) % kPolysPerLayer;
        for (int e = 0; e < kElementsPerProfile; ++e) {
            // Keeps i within 1 to 999, so that i - 1 is a point too: k = 3, e = 2 gives 1 + 47 =
            // 48, the element from point 47 to 48. Steps of 13 stay distinct over the 50 elements
            // of a profile.
            const int i = 1 + (k * 7 + e * 13) % (kPointsPerPoly - 1);
            profile->appendElement(
                TqnSD::MsrCtProfileElem(0, layer, poly, pointAt(layer, poly, i - 1), pointAt(layer, poly, i)));
        }
        m->getCtProfileList().append(profile);
    }
    return m;
}

const QByteArray& measurementBytes()
{
    // Built on first use and shared by both benchmarks, outside their timed loops. A failed store
    // leaves the array empty.
    static const QByteArray bytes = [] {
        const auto m = buildMeasurement();
        return TqnSD::storeMsrDataModelToBytes(*m).valueOr({});
    }();
    return bytes;
}

void BM_LoadMeasurementFromBytes(benchmark::State& state)
{
    const QByteArray& bytes = measurementBytes();
    if (bytes.isEmpty()) {
        state.SkipWithError("the measurement could not be stored");
        return;
    }
    for (auto _ : state) {
        // The model dies at the end of each pass, so the time includes freeing it.
        auto m = TqnSD::loadMsrDataModelFromBytes(bytes).valueOr({});
        benchmark::DoNotOptimize(m.get());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_LoadMeasurementFromBytes)->Unit(benchmark::kMillisecond);

void BM_ConvertMeasurementToSketch(benchmark::State& state)
{
    const auto m = TqnSD::loadMsrDataModelFromBytes(measurementBytes()).valueOr({});
    if (!m) {
        state.SkipWithError("the measurement could not be loaded");
        return;
    }
    const Tqn::LayerSelection selection = Tqn::selectAllLayers(m->layers().count());
    const bool useProfiles = state.range(0) != 0;
    size_t curves = 0;
    for (auto _ : state) {
        const Tqn::Sketch s = Tqn::measurementToSketch(*m, selection, useProfiles, {});
        // Restarted in each pass, so the counter reports the curves of one conversion and not a
        // sum over the passes.
        curves = 0;
        for (const auto& c : s.contours)
            curves += c->size();
        benchmark::DoNotOptimize(curves);
    }
    state.counters["curves"] = double(curves);
}
BENCHMARK(BM_ConvertMeasurementToSketch)->Arg(1)->Arg(0)->ArgName("profiles")->Unit(benchmark::kMillisecond);

} // namespace
