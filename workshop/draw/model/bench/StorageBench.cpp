// Storing and reading a document of 20 drawings of 2,000 contours each and two scans of
// 200,000 points, beside the bare steps the stored form is made of: each model's own
// stream and the archive of the same XML (printed from, and parsed into, a ready tree).
// What the document adds (building the XML from the drawings, reading them back, the
// outer stream) should keep the whole within 1.3 times the bare steps. Each side runs one
// untimed round first, since whichever runs first otherwise pays for growing the heap.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "base/xml/XmlArchive.h"
#include "measurement/MsrFile.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/bench/BenchDocument.h"

namespace {
namespace storage_bench {

constexpr int kDrawings = 20;
constexpr int kContours = 2000;
constexpr int kScanPoints = 200000;

struct Fixture {
    DrawingModule::DrawingData document;
    std::vector<std::shared_ptr<TqnSD::MsrDataModel>> models;
    QByteArray stored;
    std::string archived;
};

const Fixture& fixture()
{
    static const Fixture f = [] {
        Fixture x;
        x.models = { DrawBench::scan(u"Kitchen", kScanPoints), DrawBench::scan(u"Bath", kScanPoints) };
        for (int i = 0; i < kDrawings; ++i) {
            auto d = DrawBench::drawing("Drawing", DrawBench::slabSketch(kContours, i));
            if (i < 2) {
                auto m = std::make_shared<DrawingModule::DrawingData::Measurement>();
                m->model = x.models[static_cast<size_t>(i)];
                m->name = i == 0 ? "Kitchen" : "Bath";
                d.write().measurement = std::move(m);
            }
            x.document.addDrawing(std::move(d));
        }
        x.stored = DrawingModule::writeDrawingDocument(x.document, {});
        auto packed = DrawingModule::unpackDrawingDocument(x.stored);
        if (x.stored.isEmpty() || !packed)
            std::abort();
        x.archived = std::move(packed->archive);
        return x;
    }();
    return f;
}

double g_bareMs = 0.0;

} // namespace storage_bench
} // namespace

static void BareModelStreamsAndArchive(benchmark::State& state)
{
    using namespace storage_bench;
    const Fixture& f = fixture();
    // The same XML, as a tree ready to print.
    const Tqn::XmlArchive ready(f.archived);
    double storeMs = 0.0;
    double readMs = 0.0;
    double readModelsMs = 0.0;
    // One untimed round first: the first one pays for growing the heap.
    {
        const QByteArray a = TqnSD::storeMsrDataModelToBytes(*f.models[0]).valueOr({});
        benchmark::DoNotOptimize(TqnSD::loadMsrDataModelFromBytes(a).valueOr({}));
        benchmark::DoNotOptimize(Tqn::XmlArchive(ready.print(true)).document());
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        QByteArray a = TqnSD::storeMsrDataModelToBytes(*f.models[0]).valueOr({});
        QByteArray b = TqnSD::storeMsrDataModelToBytes(*f.models[1]).valueOr({});
        std::string xml = ready.print(true);
        storeMs += DrawBench::msSince(t0);
        t0 = std::chrono::steady_clock::now();
        auto ma = TqnSD::loadMsrDataModelFromBytes(a).valueOr({});
        auto mb = TqnSD::loadMsrDataModelFromBytes(b).valueOr({});
        readModelsMs += DrawBench::msSince(t0);
        Tqn::XmlArchive parsed(std::move(xml));
        readMs += DrawBench::msSince(t0);
        if (!ma || !mb)
            state.SkipWithError("a model did not read back");
        benchmark::DoNotOptimize(parsed.document());
    }
    const double n = static_cast<double>(state.iterations());
    g_bareMs = (storeMs + readMs) / n;
    state.counters["store_ms"] = storeMs / n;
    state.counters["read_ms"] = readMs / n;
    state.counters["read_models_ms"] = readModelsMs / n;
    state.counters["bytes"] = static_cast<double>(f.stored.size());
    state.counters["xml_doc"] = static_cast<double>(Tqn::XmlArchive::unpack(f.archived).size());
    state.counters["xml_bare"] = static_cast<double>(Tqn::XmlArchive::unpack(ready.print(true)).size());
}
BENCHMARK(BareModelStreamsAndArchive)->Unit(benchmark::kMillisecond)->MinTime(5.0);

static void StoreAndReadDocument(benchmark::State& state)
{
    using namespace storage_bench;
    const Fixture& f = fixture();
    double storeMs = 0.0;
    double readMs = 0.0;
    {
        DrawingModule::DrawingData warm;
        (void)DrawingModule::readDrawingDocument(DrawingModule::writeDrawingDocument(f.document, {}), &warm, nullptr);
    }
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        QByteArray bytes = DrawingModule::writeDrawingDocument(f.document, {});
        storeMs += DrawBench::msSince(t0);
        t0 = std::chrono::steady_clock::now();
        DrawingModule::DrawingData read;
        const auto result = DrawingModule::readDrawingDocument(bytes, &read, nullptr);
        readMs += DrawBench::msSince(t0);
        if (!result || read.drawings.size() != kDrawings)
            state.SkipWithError("the document did not read back");
        benchmark::DoNotOptimize(read.drawings.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["store_ms"] = storeMs / n;
    state.counters["read_ms"] = readMs / n;
    if (g_bareMs > 0.0)
        state.counters["x_bare(goal<=1.3)"] = (storeMs + readMs) / n / g_bareMs;
}
BENCHMARK(StoreAndReadDocument)->Unit(benchmark::kMillisecond)->MinTime(5.0);
