// Persistence write and read against zlib alone on the same record bytes at the same
// levels (the first megabyte at the default, the rest at level 2, as the stream does):
// a document of 1,000,000 small objects with texts and arrays, and one array of
// 10,000,000 doubles. The write rows also print the deflated size beside the size at the
// default level all through (default_level_MB). Each row prints our time and zlib's time of the same bytes
// (zlib_ms) and their ratio; the read rows also print the peak memory of the read
// against the memory the objects keep (mem_ratio).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/MemoryReuse.h"
#include "base/bench/StreamDeflate.h"
#include "base/persistence/FieldTable.h"
#include "base/persistence/Owned.h"
#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"

namespace {
// The heap as the programs set it up: freed memory is reused, for our reads and their peers alike.
const bool g_reusesMemory = (Ulv::keepFreedMemoryForReuse(), true);
} // namespace

// ---- allocation accounting for the peak-memory figures

namespace {
std::atomic<int64_t> g_current { 0 };
std::atomic<int64_t> g_peak { 0 };
// Off while a read is timed: the accounting costs a read of a million objects about a tenth
// of its time, which is the benchmark's, not the reader's. The memory figures come from a
// round of their own.
bool g_counting = true;

void* counted(size_t n)
{
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    if (!g_counting)
        return p;
    const int64_t now = g_current += static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) { }
    return p;
}

void uncounted(void* p)
{
    if (p == nullptr)
        return;
    if (g_counting)
        g_current -= static_cast<int64_t>(malloc_usable_size(p));
    std::free(p);
}
} // namespace

void* operator new(size_t n)
{
    return counted(n);
}
void* operator new[](size_t n)
{
    return counted(n);
}
void operator delete(void* p) noexcept
{
    uncounted(p);
}
void operator delete[](void* p) noexcept
{
    uncounted(p);
}
void operator delete(void* p, size_t) noexcept
{
    uncounted(p);
}
void operator delete[](void* p, size_t) noexcept
{
    uncounted(p);
}

namespace {

// Small objects written the way model classes are: a field table and owning handles.
class Item : public Ulv::Persistable {
public:
    Item() = default;
    explicit Item(Ulv::PersistentReader& r) { fields().read(r, *this); }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }

    static const Ulv::FieldTable<Item>& fields()
    {
        static const auto table = Ulv::FieldTable<Item>()
                                      .value("Id", &Item::id)
                                      .value("X", &Item::x)
                                      .text("Name", &Item::name)
                                      .array("Marks", &Item::marks);
        return table;
    }

    int32_t id = 0;
    double x = 0;
    Ulv::OwnedText name;
    Ulv::OwnedArray<int32_t> marks;
};

class Doc : public Ulv::MainPersistable {
public:
    Doc() = default;
    explicit Doc(Ulv::PersistentReader& r)
    {
        fields().read(r, *this);
        r.callPostProcess();
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }
    void postProcessRead(Ulv::PersistentReader& r) override { r.claimAll(items, "Doc"); }

    static const Ulv::FieldTable<Doc>& fields()
    {
        static const auto table = Ulv::FieldTable<Doc>().objects("Items", &Doc::items);
        return table;
    }

    Ulv::OwnedObjectArray<Item> items;
};

class Big : public Ulv::MainPersistable {
public:
    Big() = default;
    explicit Big(Ulv::PersistentReader& r) { fields().read(r, *this); }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { fields().define(w); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { fields().write(w, *this); }

    static const Ulv::FieldTable<Big>& fields()
    {
        static const auto table = Ulv::FieldTable<Big>().array("Vals", &Big::vals);
        return table;
    }

    Ulv::OwnedArray<double> vals;
};

class Types : public Ulv::PersistentTypeDef {
public:
    Types()
        : PersistentTypeDef(0x232F4A3C, 0x332D4AC5)
    {
        addType<Item>("bench.Item");
        addType<Doc>("bench.Doc");
        addType<Big>("bench.Big");
    }
};

Doc& document()
{
    static Doc* doc = [] {
        auto* d = new Doc;
        d->items = Ulv::OwnedObjectArray<Item>(1000000);
        for (int32_t i = 0; i < d->items.size(); ++i) {
            auto* it = new Item;
            d->items[i] = it;
            it->id = i;
            it->x = i * 0.001;
            const std::string digits = std::to_string(i);
            const std::u16string name = u"Item " + std::u16string(digits.begin(), digits.end());
            it->name = name.c_str();
            it->marks = Ulv::OwnedArray<int32_t>(3);
            it->marks[0] = i;
            it->marks[1] = i % 7;
            it->marks[2] = -i;
        }
        return d;
    }();
    return *doc;
}

Big& bigArray()
{
    static Big* big = [] {
        auto* b = new Big;
        b->vals = Ulv::OwnedArray<double>(10000000);
        uint64_t s = 12345;
        for (int32_t i = 0; i < b->vals.size(); ++i) {
            s = s * 6364136223846793005ULL + 1442695040888963407ULL;
            b->vals[i] = static_cast<double>(s >> 40) * 0.001; // measured values: a few digits
        }
        return b;
    }();
    return *big;
}

QByteArray write(const Ulv::MainPersistable& main, bool compressed)
{
    Types types;
    Tqn::ByteArrayWriter sink;
    Ulv::PersistentWriter writer(types, sink);
    writer.setCompressed(compressed);
    if (!writer.writeMainObject(main))
        std::abort();
    return sink.bytes();
}

// The records as the plain section holds them (what the compressed section deflates).
const std::vector<unsigned char>& records(const Ulv::MainPersistable& main)
{
    static std::vector<unsigned char> docRecords, bigRecords;
    auto& target = &main == &document() ? docRecords : bigRecords;
    if (target.empty()) {
        const QByteArray plain = write(main, false);
        target.assign(plain.begin() + 13, plain.end());
    }
    return target;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double zlibDeflateMs(const std::vector<unsigned char>& in, std::vector<unsigned char>* out = nullptr,
    size_t fastAfter = TqnBench::kDefaultLevelBytes)
{
    std::vector<unsigned char> z(compressBound(static_cast<uLong>(in.size())) + 64);
    const auto t0 = std::chrono::steady_clock::now();
    const size_t size = TqnBench::deflateLikeStream(in.data(), in.size(), z, fastAfter);
    const double ms = msSince(t0);
    z.resize(size);
    if (out != nullptr)
        *out = std::move(z);
    return ms;
}

// Inflating into memory that is already touched; with fresh, the output's memory is taken
// inside the timing as well, as a reader that makes new arrays must (its first touch of every
// page is then part of the figure).
double zlibInflateMs(const std::vector<unsigned char>& in, bool fresh = false)
{
    std::vector<unsigned char> z;
    zlibDeflateMs(in, &z);
    std::vector<unsigned char> touched(fresh ? 0 : in.size());
    uLongf size = static_cast<uLongf>(in.size());
    const auto t0 = std::chrono::steady_clock::now();
    std::unique_ptr<unsigned char[]> untouched(fresh ? new unsigned char[in.size()] : nullptr);
    uncompress(fresh ? untouched.get() : touched.data(), &size, z.data(), static_cast<uLong>(z.size()));
    const double ms = msSince(t0);
    benchmark::DoNotOptimize(untouched.get());
    return ms;
}

void runWrite(benchmark::State& state, const Ulv::MainPersistable& main)
{
    const auto& rec = records(main);
    double ours = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(write(main, true));
        ours += msSince(t0);
        ++n;
    }
    std::vector<unsigned char> packed;
    const double zlib = zlibDeflateMs(rec, &packed);
    std::vector<unsigned char> packedDefault;
    zlibDeflateMs(rec, &packedDefault, 0);
    state.counters["deflated_MB"] = static_cast<double>(packed.size()) / 1e6;
    state.counters["default_level_MB"] = static_cast<double>(packedDefault.size()) / 1e6;
    state.counters["ours_ms"] = ours / static_cast<double>(n);
    state.counters["zlib_ms"] = zlib;
    state.counters["ratio"] = ours / static_cast<double>(n) / zlib;
    state.counters["record_MB"] = static_cast<double>(rec.size()) / 1e6;
}

Ulv::MainPersistable* readBack(const QByteArray& bytes)
{
    Types types;
    Tqn::ByteArrayReader source(bytes);
    Ulv::PersistentReader reader(types, source);
    Ulv::MainPersistable* back = reader.readMainObject();
    if (back == nullptr)
        std::abort();
    return back;
}

// The timed reads follow an untimed one that measures the memory: they find the heap as a
// program finds it after it has read a document before, as zlib_ms finds its output buffer
// (zlib_fresh_ms takes fresh memory for it).
void runRead(benchmark::State& state, const Ulv::MainPersistable& main)
{
    const auto& rec = records(main);
    const QByteArray bytes = write(main, true);
    const int64_t before = g_current.load();
    g_peak = before;
    Ulv::MainPersistable* measured = readBack(bytes);
    const int64_t kept = g_current.load() - before;
    const double memRatio = static_cast<double>(g_peak.load() - before) / static_cast<double>(kept);
    delete measured;
    double ours = 0;
    int64_t n = 0;
    g_counting = false;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Ulv::MainPersistable* back = readBack(bytes);
        ours += msSince(t0);
        ++n;
        state.PauseTiming();
        delete back;
        state.ResumeTiming();
    }
    g_counting = true;
    const double zlib = zlibInflateMs(rec);
    const double zlibFresh = zlibInflateMs(rec, true);
    state.counters["ours_ms"] = ours / static_cast<double>(n);
    state.counters["zlib_ms"] = zlib;
    state.counters["ratio"] = ours / static_cast<double>(n) / zlib;
    state.counters["zlib_fresh_ms"] = zlibFresh;
    state.counters["ratio_fresh"] = ours / static_cast<double>(n) / zlibFresh;
    state.counters["mem_ratio"] = memRatio;
}

void BM_WriteMillionObjects(benchmark::State& state)
{
    runWrite(state, document());
}
void BM_ReadMillionObjects(benchmark::State& state)
{
    runRead(state, document());
}
void BM_WriteTenMillionDoubles(benchmark::State& state)
{
    runWrite(state, bigArray());
}
void BM_ReadTenMillionDoubles(benchmark::State& state)
{
    runRead(state, bigArray());
}

BENCHMARK(BM_WriteMillionObjects)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadMillionObjects)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WriteTenMillionDoubles)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadTenMillionDoubles)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
