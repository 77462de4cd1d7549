// Storing and loading a whole measurement through its byte form: ten layers
// of polylines with 1,000,000 measured points in all, a few dimensions of
// each kind. Beside them, in the same run, zlib alone deflating and inflating
// the same record bytes (the stream written without compression), the floor
// that the stream's own compression cannot go below. The load reports the
// process's peak resident size before and after it (getrusage).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <vector>

#include <zlib.h>

#include "base/MemoryReuse.h"
#include "base/bench/StreamDeflate.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "measurement/MsrDataDef.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/bench/PointGrid.h"
#include "measurement/calibration/MsrPen.h"

namespace {
// The heap as the programs set it up: freed memory is reused, for our reads and their peers alike.
const bool g_reusesMemory = (Ulv::keepFreedMemoryForReuse(), true);
} // namespace

namespace {

constexpr int64_t kPoints = 1000000;

std::unique_ptr<TqnSD::MsrDataModel> measurement(int64_t points)
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-BENCH", 1700000000, false);
    MsrBench::fillPointGrid(m->layers(), points);
    TqnSD::MsrDimList& dims = m->getDimList();
    for (int l = 0; l < 10; ++l) {
        const Ulv::Vec2 o(l * 10.0, 0);
        dims.append(std::make_unique<TqnSD::MsrDimLinear>(
            m.get(), l, 0, l, 1, o, o + Ulv::Vec2(100, 0), Ulv::Vec2(1, 0), o + Ulv::Vec2(50, 20)));
        dims.append(
            std::make_unique<TqnSD::MsrDimRadius>(m.get(), l, 2, o, o + Ulv::Vec2(30, 0), o + Ulv::Vec2(10, 0)));
        TqnSD::DimAngleGeometry g;
        g.p1 = o + Ulv::Vec2(10, 0);
        g.p1Dir = Ulv::Vec2(1, 0);
        g.len1 = 50;
        g.p2 = o + Ulv::Vec2(0, 10);
        g.p2Dir = Ulv::Vec2(0, 1);
        g.len2 = 50;
        g.textPos = o + Ulv::Vec2(30, 30);
        dims.append(std::make_unique<TqnSD::MsrDimAngle>(m.get(), l, 3, l, 4, g));
    }
    return m;
}

// The record bytes as the stream carries them before compression.
QByteArray plainRecords(const TqnSD::MsrDataModel& m)
{
    TqnSD::MsrDataDef types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(false);
    return writer.writeMainObject(m) ? sink.bytes() : QByteArray();
}

double peakResidentMb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

// The rounds follow a first store, timed apart (first_ms): they find the heap as a program
// that has stored before finds it, as the deflate peer finds its output buffer. The first
// store also takes the memory of its pools and output from the system, page by page.
static void StoreMeasurement(benchmark::State& state)
{
    const auto m = measurement(state.range(0));
    const auto t0 = std::chrono::steady_clock::now();
    if (TqnSD::storeMsrDataModelToBytes(*m).valueOr({}).isEmpty())
        state.SkipWithError("store failed");
    state.counters["first_ms"]
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    int64_t size = 0;
    for (auto _ : state) {
        const QByteArray bytes = TqnSD::storeMsrDataModelToBytes(*m).valueOr({});
        if (bytes.isEmpty())
            state.SkipWithError("store failed");
        size = bytes.size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["stream_MB"] = double(size) / 1e6;
}
BENCHMARK(StoreMeasurement)->Arg(kPoints)->Unit(benchmark::kMillisecond);

// The time of the load alone: like the inflate peer, which keeps its output buffer from one
// round to the next, the loop does not count giving the result back; the time that takes is
// reported beside it (free_ms, per round).
static void LoadMeasurement(benchmark::State& state)
{
    const QByteArray bytes = TqnSD::storeMsrDataModelToBytes(*measurement(state.range(0))).valueOr({});
    const double before = peakResidentMb();
    double freeSeconds = 0;
    for (auto _ : state) {
        std::unique_ptr<TqnSD::MsrDataModel> back = TqnSD::loadMsrDataModelFromBytes(bytes).valueOr({});
        if (!back)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(back.get());
        state.PauseTiming();
        const auto start = std::chrono::steady_clock::now();
        back.reset();
        freeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.ResumeTiming();
    }
    state.counters["peak_before_MB"] = before;
    state.counters["peak_after_MB"] = peakResidentMb();
    state.counters["free_ms"] = state.iterations() > 0 ? 1e3 * freeSeconds / double(state.iterations()) : 0.0;
}
BENCHMARK(LoadMeasurement)->Arg(kPoints)->Unit(benchmark::kMillisecond);

static void ZlibDeflateMeasurementRecords(benchmark::State& state)
{
    const QByteArray plain = plainRecords(*measurement(state.range(0)));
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
    state.counters["records_MB"] = double(plain.size()) / 1e6;
}
BENCHMARK(ZlibDeflateMeasurementRecords)->Arg(kPoints)->Unit(benchmark::kMillisecond);

static void ZlibInflateMeasurementRecords(benchmark::State& state)
{
    const QByteArray plain = plainRecords(*measurement(state.range(0)));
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
BENCHMARK(ZlibInflateMeasurementRecords)->Arg(kPoints)->Unit(benchmark::kMillisecond);
