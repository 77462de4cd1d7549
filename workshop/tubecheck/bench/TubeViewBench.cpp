// The tube view's costs beside their peers: loading a 10 MB DXF file of lines and arcs into the
// view of the import dialog beside the DXF reader alone with a builder that keeps nothing (the
// view should cost at most half as much again), and rebuilding the view's points from 100,000
// pieces (well under a second). The file is generated once per run in the temporary folder and
// removed at exit.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <QtWidgets/QApplication>

#include <benchmark/benchmark.h>

#include "formats/AsciiReader.h"
#include "formats/DxfBuilder3D.h"
#include "formats/DxfReader3D.h"
#include "workshop/tubecheck/ImportTubeDlg.h"
#include "workshop/tubecheck/TubeDisplayFrame.h"

namespace {

namespace fs = std::filesystem;

QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_workshoptubecheck";
    static char* argv[] = { name, nullptr };
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

struct DxfFile {
    fs::path path;
    DxfFile()
    {
        path = fs::temp_directory_path() / ("tqn-tube-bench-" + std::to_string(::getpid()) + ".dxf");
        std::FILE* f = std::fopen(path.c_str(), "wb");
        std::fputs("0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n", f);
        long bytes = 0;
        // A zig-zag of straights joined by quarter arcs, like a long bent tube.
        for (int i = 0; bytes < 10L * 1024 * 1024; ++i) {
            const double x = i * 10.0;
            const double z = (i % 7) * 3.0;
            bytes += std::fprintf(
                f, "0\nLINE\n8\n0\n10\n%.6f\n20\n0.0\n30\n%.6f\n11\n%.6f\n21\n50.0\n31\n%.6f\n", x, z, x, z);
            bytes += std::fprintf(
                f, "0\nARC\n8\n0\n10\n%.6f\n20\n50.0\n30\n%.6f\n40\n5.0\n50\n0.0\n51\n180.0\n", x + 5.0, z);
        }
        std::fputs("0\nENDSEC\n0\nEOF\n", f);
        std::fclose(f);
    }
    ~DxfFile()
    {
        std::error_code ec;
        fs::remove(path, ec);
    }
};

const DxfFile& dxfFile()
{
    static DxfFile f;
    return f;
}

// Keeps nothing: what the reader costs by itself.
class EmptyBuilder : public Tqn::DxfBuilder3D {
public:
    double askUnits() override { return 1.0; }
    void addLayer(Tqn::DxfLayerRecord&) override { }
    void beginBlock(const std::string&) override { }
    void addLine(const Tqn::DxfVec3&, const Tqn::DxfVec3&, const Tqn::DxfLayerRecord&) override { }
    void addArc(
        const Tqn::DxfTransform&, const Tqn::DxfVec2&, double, double, double, const Tqn::DxfLayerRecord&) override
    {
    }
    void addCircle(const Tqn::DxfTransform&, const Tqn::DxfVec2&, double, const Tqn::DxfLayerRecord&) override { }
    void* beginLwPolyline(const Tqn::DxfTransform&, const Tqn::DxfLayerRecord&) override { return nullptr; }
    void addLwPolylineLine(void*, const Tqn::DxfVec2&, const Tqn::DxfVec2&) override { }
    void addLwPolylineArc(void*, const Tqn::DxfTransform&, const Tqn::DxfVec2&, double, double, double) override { }
    void endLwPolyline(void*) override { }
    void* beginPolyline(const Tqn::DxfTransform&, const Tqn::DxfLayerRecord&) override { return nullptr; }
    void addPolylineLine(void*, const Tqn::DxfVec3&, const Tqn::DxfVec3&) override { }
    void addPolylineArc(void*, const Tqn::DxfTransform&, const Tqn::DxfVec2&, double, double, double) override { }
    void endPolyline(void*) override { }
};

double readOnce()
{
    const auto start = std::chrono::steady_clock::now();
    Tqn::FileAsciiReader source(QString::fromStdString(dxfFile().path.string()));
    if (!source.isOpen())
        return 0.0;
    EmptyBuilder builder;
    Tqn::DxfReader3D reader(&source, &builder);
    benchmark::DoNotOptimize(reader.read());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_DxfReaderEmptyBuilder(benchmark::State& state)
{
    (void)dxfFile();
    for (auto _ : state)
        benchmark::DoNotOptimize(readOnce());
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(dxfFile().path)));
}
BENCHMARK(BM_DxfReaderEmptyBuilder)->Unit(benchmark::kMillisecond);

// The peer: the reader beside it, timed in the same run; "x_reader" is this figure over that one.
void BM_DxfIntoTubeView(benchmark::State& state)
{
    (void)app();
    const QString path = QString::fromStdString(dxfFile().path.string());
    double reader = 0.0;
    for (int i = 0; i < 3; ++i)
        reader += readOnce();
    reader /= 3.0;
    double total = 0.0;
    for (auto _ : state) {
        TubeCheck::ImportTubeDlg dialog;
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(dialog.loadDxf(path));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["x_reader"] = total / static_cast<double>(state.iterations()) / reader;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(fs::file_size(dxfFile().path)));
}
BENCHMARK(BM_DxfIntoTubeView)->Unit(benchmark::kMillisecond);

void BM_RebuildTubeView(benchmark::State& state)
{
    (void)app();
    TubeCheck::TubeDisplayFrame frame;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        const double a = i * 0.001;
        frame.addLine(Ulv::Vec3(i * 2.0, 100.0 * std::sin(a), 10.0 * std::cos(a)),
            Ulv::Vec3(i * 2.0 + 2.0, 100.0 * std::sin(a + 0.001), 10.0 * std::cos(a + 0.001)));
    }
    for (auto _ : state) {
        frame.rebuild();
        benchmark::DoNotOptimize(frame.points().data());
    }
    state.counters["points"] = static_cast<double>(frame.points().size());
}
BENCHMARK(BM_RebuildTubeView)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
