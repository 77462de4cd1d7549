// Persistence write and read against zlib alone on the same record bytes at the same
// level: a document of 1,000,000 small objects with texts and arrays, and one array of
// 10,000,000 doubles. Each row prints our time and zlib's time of the same bytes
// (zlib_ms) and their ratio; the read rows also print the peak memory of the read
// against the memory the objects keep (mem_ratio).

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "base/persistence/PersistentReader.h"
#include "base/persistence/PersistentWriter.h"
#include "base/streams/ByteArrayStream.h"
#include "base/text/Text.h"

// ---- allocation accounting for the peak-memory figures

namespace {
std::atomic<int64_t> g_current { 0 };
std::atomic<int64_t> g_peak { 0 };

void* counted(size_t n)
{
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr)
        throw std::bad_alloc();
    const int64_t now = g_current += static_cast<int64_t>(malloc_usable_size(p));
    int64_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) { }
    return p;
}

void uncounted(void* p)
{
    if (p == nullptr)
        return;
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

class Item : public Ulv::Persistable {
public:
    Item() = default;
    explicit Item(Ulv::PersistentReader& r)
        : id(r.readInt("Id"))
        , x(r.readDouble("X"))
        , name(r.readString("Name"))
        , marks(r.readArrayField<int32_t>("Marks"))
        , markCount(r.readArrayLength("Marks"))
    {
    }
    ~Item() override
    {
        delete[] name;
        Ulv::freeArrayStorage(marks);
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override
    {
        w.addField<int32_t>("Id");
        w.addField<double>("X");
        w.addField<char16_t*>("Name");
        w.addArrayField<int32_t>("Marks");
    }
    void writePersistentObject(Ulv::PersistentWriter& w) const override
    {
        w.writeInt("Id", id);
        w.writeDouble("X", x);
        w.writeString("Name", name);
        w.writeArrayField("Marks", marks, markCount);
    }
    int32_t id = 0;
    double x = 0;
    char16_t* name = nullptr;
    int32_t* marks = nullptr;
    int32_t markCount = 0;
};

class Doc : public Ulv::MainPersistable {
public:
    Doc() = default;
    explicit Doc(Ulv::PersistentReader& r)
        : items(r.readArrayField<Item*>("Items"))
        , count(r.readArrayLength("Items"))
    {
    }
    ~Doc() override
    {
        for (int32_t i = 0; i < count; ++i)
            delete items[i];
        Ulv::freeArrayStorage(items);
    }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addPersistableArrayField<Item>("Items"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeArrayField("Items", items, count); }
    Item** items = nullptr;
    int32_t count = 0;
};

class Big : public Ulv::MainPersistable {
public:
    Big() = default;
    explicit Big(Ulv::PersistentReader& r)
        : vals(r.readArrayField<double>("Vals"))
        , count(r.readArrayLength("Vals"))
    {
    }
    ~Big() override { Ulv::freeArrayStorage(vals); }
    void definePersistentFields(Ulv::PersistentWriter& w) const override { w.addArrayField<double>("Vals"); }
    void writePersistentObject(Ulv::PersistentWriter& w) const override { w.writeArrayField("Vals", vals, count); }
    double* vals = nullptr;
    int32_t count = 0;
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
        d->count = 1000000;
        d->items = static_cast<Item**>(Ulv::allocArrayStorage(sizeof(Item*) * 1000000));
        for (int32_t i = 0; i < d->count; ++i) {
            auto* it = new Item;
            it->id = i;
            it->x = i * 0.001;
            const std::string digits = std::to_string(i);
            const std::u16string name = u"Item " + std::u16string(digits.begin(), digits.end());
            it->name = Ulv::wcsdup(name.c_str());
            it->markCount = 3;
            it->marks = static_cast<int32_t*>(Ulv::allocArrayStorage(3 * sizeof(int32_t)));
            it->marks[0] = i;
            it->marks[1] = i % 7;
            it->marks[2] = -i;
            d->items[i] = it;
        }
        return d;
    }();
    return *doc;
}

Big& bigArray()
{
    static Big* big = [] {
        auto* b = new Big;
        b->count = 10000000;
        b->vals = static_cast<double*>(Ulv::allocArrayStorage(sizeof(double) * 10000000));
        uint64_t s = 12345;
        for (int32_t i = 0; i < b->count; ++i) {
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

double zlibDeflateMs(const std::vector<unsigned char>& in, std::vector<unsigned char>* out = nullptr)
{
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::vector<unsigned char> z(size);
    const auto t0 = std::chrono::steady_clock::now();
    compress2(z.data(), &size, in.data(), static_cast<uLong>(in.size()), Z_DEFAULT_COMPRESSION);
    const double ms = msSince(t0);
    z.resize(size);
    if (out != nullptr)
        *out = std::move(z);
    return ms;
}

double zlibInflateMs(const std::vector<unsigned char>& in)
{
    std::vector<unsigned char> z;
    zlibDeflateMs(in, &z);
    std::vector<unsigned char> back(in.size());
    uLongf size = static_cast<uLongf>(back.size());
    const auto t0 = std::chrono::steady_clock::now();
    uncompress(back.data(), &size, z.data(), static_cast<uLong>(z.size()));
    return msSince(t0);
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
    const double zlib = zlibDeflateMs(rec);
    state.counters["ours_ms"] = ours / static_cast<double>(n);
    state.counters["zlib_ms"] = zlib;
    state.counters["ratio"] = ours / static_cast<double>(n) / zlib;
    state.counters["record_MB"] = static_cast<double>(rec.size()) / 1e6;
}

void runRead(benchmark::State& state, const Ulv::MainPersistable& main)
{
    const auto& rec = records(main);
    const QByteArray bytes = write(main, true);
    double ours = 0;
    int64_t n = 0;
    double memRatio = 0;
    for (auto _ : state) {
        const int64_t before = g_current.load();
        g_peak = before;
        const auto t0 = std::chrono::steady_clock::now();
        Ulv::MainPersistable* back = nullptr;
        {
            Types types;
            Tqn::ByteArrayReader source(bytes);
            Ulv::PersistentReader reader(types, source);
            back = reader.readMainObject();
            if (back == nullptr)
                std::abort();
        }
        ours += msSince(t0);
        ++n;
        const int64_t kept = g_current.load() - before;
        memRatio = static_cast<double>(g_peak.load() - before) / static_cast<double>(kept);
        state.PauseTiming();
        delete back;
        state.ResumeTiming();
    }
    const double zlib = zlibInflateMs(rec);
    state.counters["ours_ms"] = ours / static_cast<double>(n);
    state.counters["zlib_ms"] = zlib;
    state.counters["ratio"] = ours / static_cast<double>(n) / zlib;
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
