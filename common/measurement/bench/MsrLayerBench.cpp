// Storing and loading measured geometry through the byte form: ten layers of
// polylines holding the given number of points in all. Beside them, zlib alone
// deflating (at the stream's levels, StreamDeflate.h) and inflating the same record bytes, the floor that the stream's
// own compression cannot beat: loading should stay within twice zlib's inflate
// time and storing within 1.5 times its deflate time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <zlib.h>

#include "base/MemoryReuse.h"
#include "base/bench/StreamDeflate.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/bench/PointGrid.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/fuzz/MsrLayerFuzzModel.h"

namespace {
// The heap as the programs set it up: freed memory is reused, for our stores and their peers alike.
const bool g_reusesMemory = (Ulv::keepFreedMemoryForReuse(), true);
} // namespace

namespace {

std::unique_ptr<MsrLayerFuzz::FakeModel> model(int64_t points)
{
    auto m = std::make_unique<MsrLayerFuzz::FakeModel>();
    MsrBench::fillPointGrid(*m->layers, points);
    return m;
}

QByteArray store(const MsrLayerFuzz::FakeModel& m, bool compressed)
{
    MsrLayerFuzz::ModelTypes types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(compressed);
    return writer.writeMainObject(m) ? sink.bytes() : QByteArray();
}

} // namespace

// After a first store, timed apart (first_ms), as StoreMeasurement does.
static void StoreLayers(benchmark::State& state)
{
    const auto m = model(state.range(0));
    const auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(store(*m, true).size());
    state.counters["first_ms"]
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    for (auto _ : state) {
        const QByteArray bytes = store(*m, true);
        benchmark::DoNotOptimize(bytes.size());
    }
}
BENCHMARK(StoreLayers)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void LoadLayers(benchmark::State& state)
{
    const QByteArray bytes = store(*model(state.range(0)), true);
    for (auto _ : state) {
        MsrLayerFuzz::ModelTypes types;
        Tqn::ByteArrayReader source(bytes);
        Ulv::PersistentReader reader(types, source);
        std::unique_ptr<Ulv::MainPersistable> main(reader.readMainObject());
        if (!main)
            state.SkipWithError("read failed");
    }
}
BENCHMARK(LoadLayers)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void ZlibDeflateRecords(benchmark::State& state)
{
    const QByteArray plain = store(*model(state.range(0)), false);
    const auto* bytes = reinterpret_cast<const unsigned char*>(plain.constData());
    size_t size = 0;
    for (auto _ : state) {
        size = TqnBench::deflateLikeStream(bytes, size_t(plain.size())).size();
        benchmark::DoNotOptimize(size);
    }
    // What the same bytes take at the default level all through, the size the fast level trades.
    state.counters["deflated_MB"] = double(size) / 1e6;
    state.counters["default_level_MB"]
        = double(TqnBench::deflateLikeStream(bytes, size_t(plain.size()), 0).size()) / 1e6;
}
BENCHMARK(ZlibDeflateRecords)->Arg(1000000)->Unit(benchmark::kMillisecond);

static void ZlibInflateRecords(benchmark::State& state)
{
    const QByteArray plain = store(*model(state.range(0)), false);
    const std::vector<unsigned char> packed
        = TqnBench::deflateLikeStream(reinterpret_cast<const unsigned char*>(plain.constData()), size_t(plain.size()));
    const auto packedSize = uLong(packed.size());
    std::vector<Bytef> out(size_t(plain.size()));
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(out.data(), &size, packed.data(), packedSize);
        benchmark::DoNotOptimize(size);
    }
}
BENCHMARK(ZlibInflateRecords)->Arg(1000000)->Unit(benchmark::kMillisecond);
