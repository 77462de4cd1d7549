// Reading and writing DXF against dxflib, the peer, in one run on the same
// files. Files of 1, 10 and 100 MB are generated once per run (line-heavy and
// bulge-heavy) in the temporary folder and removed at exit.
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "formats/AsciiReader.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfOutput.h"
#include "formats/DxfReader3D.h"
#include "formats/DxfWriter3D.h"

#ifdef TQN_HAVE_DXFLIB
#include <dl_creationadapter.h>
#include <dl_dxf.h>
#endif

namespace {

using namespace Tqn;
namespace fs = std::filesystem;

// ---- the generated files ---------------------------------------------------------------

class StdioOutput final : public DxfOutput {
public:
    // If the file cannot be opened, m_file stays null, and write(), flush() and close() return
    // false.
    explicit StdioOutput(const fs::path& p)
        : m_file(std::fopen(p.c_str(), "wb"))
    {
    }
    ~StdioOutput() override { close(); }
    bool isOpen() const override { return m_file != nullptr; }
    bool write(const char* data, size_t size) override
    {
        // Counts the bytes asked for before the write is tried, so a failed write counts too.
        // generated() uses this count to decide when its file is large enough.
        m_bytes += size;
        return m_file && std::fwrite(data, 1, size, m_file) == size;
    }
    bool flush() override { return m_file && std::fflush(m_file) == 0; }
    bool close() override
    {
        // Clearing m_file makes a second close() do nothing but return false, so the destructor
        // may follow an explicit close.
        if (!m_file)
            return false;
        const bool ok = std::fclose(m_file) == 0;
        m_file = nullptr;
        return ok;
    }
    size_t bytes() const { return m_bytes; }

private:
    std::FILE* m_file;
    size_t m_bytes = 0;
};

struct Workspace {
    fs::path dir;
    std::map<std::string, fs::path> files;
    Workspace()
    {
        // The process id in the name keeps runs at the same time apart.
        dir = fs::temp_directory_path() / ("tqn-dxf-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    ~Workspace()
    {
        // The overload with an error code does not report failures by an exception, which must not
        // leave a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

Workspace& workspace()
{
    // Created on first use and destroyed at normal exit, which removes the folder with the
    // generated files.
    static Workspace w;
    return w;
}

// A file of about `megabytes` MB: kind 0 lines, kind 1 LWPOLYLINEs of bulged segments.
const fs::path& generated(int kind, int megabytes)
{
    const std::string key = std::to_string(kind) + "_" + std::to_string(megabytes);
    auto& files = workspace().files;
    // Each kind and size is written once, and the readers compared on it get the same file. The
    // returned reference stays valid when more files are added, as std::map does not move its
    // nodes.
    if (auto it = files.find(key); it != files.end())
        return it->second;
    const fs::path path = workspace().dir / (key + ".dxf");
    // A megabyte is 2^20 bytes here, so 10 stands for 10485760.
    const size_t target = static_cast<size_t>(megabytes) << 20;
    StdioOutput out(path);
    DxfWriter3D w(&out, 1, 0, 3, 6, false);
    w.addLayer("Contours", 3);
    w.addLayer("Holes", 5);
    std::vector<DxfChainCurve> chain;
    for (int i = 0; out.bytes() < target; ++i) {
        // A grid with 1000 places per row; i / 1000 is an integer division. For i = 2503, x is 503
        // * 1.25 = 628.75 and y is 2 * 0.75 = 1.5.
        const double x = (i % 1000) * 1.25, y = (i / 1000) * 0.75;
        // Alternates between the two layers, so the current layer changes with each entity.
        w.setCurrentLayer(1 + i % 2);
        if (kind == 0) {
            w.writeLine({ x, y, 0 }, { x + 10.5, y + 3.25, 0 });
            continue;
        }
        chain.clear();
        // Twenty segments, each starting where the one before ended, with bulges of alternating
        // sign. A DXF bulge is the tangent of a quarter of the sweep, so 0.8 is an arc of about
        // 155 degrees.
        for (int k = 0; k < 20; ++k)
            chain.push_back({ { x + k, y }, { x + k + 1, y }, (k % 2 ? -1.0 : 1.0) * 0.8 });
        w.writeCompositeCurve(chain);
    }
    w.end();
    // The stream is closed when out leaves its scope, before the caller can open the path.
    return files.emplace(key, path).first->second;
}

int64_t peakRssMb()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    // Linux gives ru_maxrss in kilobytes. It is the peak of the whole process and does not fall
    // again, so a later benchmark shows at least the peak of those before it.
    return u.ru_maxrss / 1024;
}

// ---- our reader ----------------------------------------------------------------------------

class CountingBuilder final : public DxfBuilder3D {
public:
    int64_t entities = 0;
    int64_t segments = 0;
    // Adds up one coordinate from most callbacks; the benchmark passes the sum to DoNotOptimize so
    // that the parsed values count as used.
    double check = 0.0;
    double askUnits() override { return 1.0; }
    // Numbers the layers from 0 in the order they arrive.
    void addLayer(DxfLayerRecord& r) override { r.index = m_layers++; }
    void beginBlock(const std::string&) override { }
    void addLine(const DxfVec3& a, const DxfVec3&, const DxfLayerRecord&) override
    {
        ++entities;
        check += a.x;
    }
    void addArc(const DxfTransform&, const DxfVec2& c, double, double, double, const DxfLayerRecord&) override
    {
        ++entities;
        check += c.x;
    }
    void addCircle(const DxfTransform&, const DxfVec2& c, double, const DxfLayerRecord&) override
    {
        ++entities;
        check += c.x;
    }
    void* beginLwPolyline(const DxfTransform&, const DxfLayerRecord&) override
    {
        ++entities;
        // Just a handle that is not null; the segment callbacks below ignore it.
        return this;
    }
    void addLwPolylineLine(void*, const DxfVec2& a, const DxfVec2&) override
    {
        ++segments;
        check += a.x;
    }
    void addLwPolylineArc(void*, const DxfTransform&, const DxfVec2& c, double, double, double) override
    {
        ++segments;
        check += c.x;
    }
    void endLwPolyline(void*) override { }
    void* beginPolyline(const DxfTransform&, const DxfLayerRecord&) override
    {
        ++entities;
        return this;
    }
    void addPolylineLine(void*, const DxfVec3&, const DxfVec3&) override { ++segments; }
    void addPolylineArc(void*, const DxfTransform&, const DxfVec2&, double, double, double) override { ++segments; }
    void endPolyline(void*) override { }

private:
    int m_layers = 0;
};

void BM_ReadOurs(benchmark::State& state)
{
    // Fetched before the timed loop, so writing the file is not part of the measurement.
    const fs::path& file = generated(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int64_t entities = 0;
    for (auto _ : state) {
        // Source, builder and reader are new in each iteration, so their setup is timed and the
        // counts start from zero.
        FileAsciiReader source(QString::fromStdString(file.string()));
        CountingBuilder builder;
        DxfReader3D reader(&source, &builder);
        if (reader.read() != DxfReader3D::Result::Ok)
            state.SkipWithError("read failed");
        entities = builder.entities;
        benchmark::DoNotOptimize(builder.check);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["peak_rss_MB"] = static_cast<double>(peakRssMb());
}

// The floor: splitting the same bytes into lines and nothing else.
void BM_TokenizeOnly(benchmark::State& state)
{
    const fs::path& file = generated(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<char> buf(1 << 16);
    for (auto _ : state) {
        std::FILE* f = std::fopen(file.c_str(), "rb");
        int64_t lines = 0;
        size_t n;
        // Reads blocks of 64 KB. The line break looked for is a single byte, so a block border
        // cannot split it and nothing is carried over.
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) {
            const char* p = buf.data();
            const char* end = p + n;
            // After a line break in the last byte, p equals end; memchr then searches zero bytes
            // and returns null, which ends the loop.
            while ((p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))) != nullptr) {
                ++lines;
                ++p;
            }
        }
        std::fclose(f);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
}

#ifdef TQN_HAVE_DXFLIB
// The adapter base has empty bodies for the other callbacks, so entities of other kinds are not
// counted.
class DxflibCounter final : public DL_CreationAdapter {
public:
    int64_t entities = 0;
    int64_t segments = 0;
    double check = 0.0;
    void addLine(const DL_LineData& d) override
    {
        ++entities;
        check += d.x1;
    }
    void addPoint(const DL_PointData& d) override
    {
        ++entities;
        check += d.x;
    }
    void addArc(const DL_ArcData& d) override
    {
        ++entities;
        check += d.cx;
    }
    void addCircle(const DL_CircleData& d) override
    {
        ++entities;
        check += d.cx;
    }
    // dxflib reports a polyline first and its vertices one by one after it. segments therefore
    // counts vertices, and an open polyline has one more of them than it has segments.
    void addPolyline(const DL_PolylineData&) override { ++entities; }
    void addVertex(const DL_VertexData& d) override
    {
        ++segments;
        check += d.x + d.bulge;
    }
};

void BM_ReadDxflib(benchmark::State& state)
{
    const fs::path& file = generated(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    int64_t entities = 0;
    for (auto _ : state) {
        DxflibCounter counter;
        DL_Dxf dxf;
        if (!dxf.in(file.string(), &counter))
            state.SkipWithError("dxflib read failed");
        entities = counter.entities;
        benchmark::DoNotOptimize(counter.check);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(file)));
    state.counters["entities"] = static_cast<double>(entities);
    state.counters["peak_rss_MB"] = static_cast<double>(peakRssMb());
}
#endif

// ---- writing a million lines ------------------------------------------------------------

constexpr int kLinesToWrite = 1000000;

void BM_WriteOurs(benchmark::State& state)
{
    const fs::path path = workspace().dir / "write_ours.dxf";
    size_t bytes = 0;
    for (auto _ : state) {
        // Opening with "wb" empties the file, so iterations do not add up on disk and bytes is the
        // size of the last one.
        StdioOutput out(path);
        DxfWriter3D w(&out, 1, 0, 3, static_cast<int>(state.range(0)), false);
        for (int i = 0; i < kLinesToWrite; ++i)
            w.writeLine({ i * 0.001, 1.5, 0 }, { i * 0.001 + 10.0, 2.75, 0 });
        w.end();
        bytes = out.bytes();
    }
    // The total over the iterations; kIsRate divides it by the measured time.
    state.counters["lines_per_s"]
        = benchmark::Counter(static_cast<double>(kLinesToWrite) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
}

#ifdef TQN_HAVE_DXFLIB
void BM_WriteDxflib(benchmark::State& state)
{
    const fs::path path = workspace().dir / "write_dxflib.dxf";
    for (auto _ : state) {
        DL_Dxf dxf;
        // AC1015 selects the DXF version of AutoCAD 2000. The unique_ptr takes over the writer
        // that out() allocates.
        std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), DL_Codes::AC1015));
        dxf.writeHeader(*dw);
        // Ends the header section that writeHeader() leaves open; the entities section has to
        // start after it.
        dw->sectionEnd();
        dw->sectionEntities();
        // Layer "0", with colour 256 and the line type both taken from the layer.
        const DL_Attributes attributes("0", 256, -1, "BYLAYER", 1.0);
        for (int i = 0; i < kLinesToWrite; ++i)
            dxf.writeLine(*dw, DL_LineData(i * 0.001, 1.5, 0, i * 0.001 + 10.0, 2.75, 0), attributes);
        dw->sectionEnd();
        dw->dxfEOF();
        dw->close();
    }
    state.counters["lines_per_s"]
        = benchmark::Counter(static_cast<double>(kLinesToWrite) * state.iterations(), benchmark::Counter::kIsRate);
    // No byte count is kept here, so the size comes from the file, which the last iteration has
    // closed.
    state.counters["file_MB"] = static_cast<double>(fs::file_size(path)) / (1 << 20);
}
#endif

// Arguments: kind (0 lines, 1 bulges), size in MB. Each size runs ours, the
// peer and the tokenizer floor one after another.
void readArgs(benchmark::internal::Benchmark* b)
{
    // Six runs for each benchmark, two kinds by three sizes; generated() receives the pair as kind
    // and megabytes.
    for (int kind : { 0, 1 })
        for (int mb : { 1, 10, 100 })
            b->Args({ kind, mb });
    b->ArgNames({ "bulges", "MB" })->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

BENCHMARK(BM_ReadOurs)->Apply(readArgs);
#ifdef TQN_HAVE_DXFLIB
BENCHMARK(BM_ReadDxflib)->Apply(readArgs);
#endif
BENCHMARK(BM_TokenizeOnly)->Apply(readArgs);
// Two runs, with 8 and 16 decimals; the function reads the number through state.range(0).
BENCHMARK(BM_WriteOurs)->Arg(8)->Arg(16)->ArgName("decimals")->Unit(benchmark::kMillisecond)->UseRealTime();
#ifdef TQN_HAVE_DXFLIB
BENCHMARK(BM_WriteDxflib)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif
