// Opening a 50 MB drawing document (twenty drawings of 2,000 slab outlines and two scans)
// through the Draw frame beside reading the same bytes with
// the document reader alone. What the frame adds (completing materials, resetting the
// history, the editor's tabs and display records) should keep the open within 1.5 times the
// read. Each side runs one untimed round first, since whichever runs first otherwise pays for
// growing the heap.

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstdlib>

#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/bench/BenchDocument.h"

namespace {
namespace open_bench {

constexpr qsizetype kTargetBytes = qsizetype(50) * 1024 * 1024;
constexpr int kDrawings = 20;
constexpr int kContours = 2000;
constexpr int kSampleScanPoints = 100000;

QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static char name[] = "bench_drawframe";
    static char* argv[] = { name, nullptr };
    static QApplication* a = QCoreApplication::instance() ? static_cast<QApplication*>(QCoreApplication::instance())
                                                          : new QApplication(argc, argv);
    return *a;
}

// Twenty drawings of slab outlines, the first two on scans of the given size.
QByteArray storedWith(int scanPoints)
{
    const std::vector<std::shared_ptr<TqnSD::MsrDataModel>> models
        = { DrawBench::scan(u"Kitchen", scanPoints), DrawBench::scan(u"Bath", scanPoints) };
    DrawingModule::DrawingData doc;
    for (int i = 0; i < kDrawings; ++i) {
        auto d = DrawBench::drawing("Drawing", DrawBench::slabSketch(kContours, i));
        if (static_cast<size_t>(i) < models.size()) {
            auto m = std::make_shared<DrawingModule::DrawingData::Measurement>();
            m->model = models[static_cast<size_t>(i)];
            m->name = i == 0 ? "Kitchen" : "Bath";
            d.write().measurement = std::move(m);
        }
        doc.addDrawing(std::move(d));
    }
    return DrawingModule::writeDrawingDocument(doc, {});
}

// Scans as large as make the document 50 MB: a measured job is mostly its points.
const QByteArray& stored()
{
    static const QByteArray bytes = [] {
        const qsizetype small = storedWith(kSampleScanPoints).size();
        const qsizetype large = storedWith(2 * kSampleScanPoints).size();
        const double perPoint = static_cast<double>(large - small) / kSampleScanPoints;
        const int points = perPoint > 0.0
            ? static_cast<int>(kSampleScanPoints + static_cast<double>(kTargetBytes - small) / perPoint)
            : kSampleScanPoints;
        QByteArray b = storedWith(points);
        if (b.size() < kTargetBytes * 9 / 10)
            std::abort();
        return b;
    }();
    return bytes;
}

double g_readMs = 0.0;

} // namespace open_bench
} // namespace

static void ReadDrawingDocument(benchmark::State& state)
{
    using namespace open_bench;
    app();
    const QByteArray& bytes = stored();
    {
        DrawingModule::DrawingData warm;
        (void)DrawingModule::readDrawingDocument(bytes, &warm, nullptr);
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        DrawingModule::DrawingData read;
        std::vector<Tqn::Property> properties;
        const DrawingModule::ReadDrawingResult result = DrawingModule::readDrawingDocument(bytes, &read, &properties);
        if (!result) {
            state.SkipWithError(("the document did not read: " + result.error).c_str());
            break;
        }
        total += DrawBench::msSince(t0);
        benchmark::DoNotOptimize(read.drawings.data());
    }
    g_readMs = total / static_cast<double>(state.iterations());
    state.counters["MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    state.counters["read_ms"] = g_readMs;
}
BENCHMARK(ReadDrawingDocument)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void OpenThroughTheFrame(benchmark::State& state)
{
    using namespace open_bench;
    app();
    const QByteArray& bytes = stored();
    {
        // A document the reader refuses would stop the frame at its message box.
        DrawingModule::DrawingData check;
        if (!DrawingModule::readDrawingDocument(bytes, &check, nullptr)) {
            state.SkipWithError("the document does not read");
            return;
        }
    }
    DrawingModule::DrawingFrame frame(nullptr, {});
    frame.resize(1200, 800);
    if (!frame.openFile(QStringLiteral("Jobs/kitchen/big.tqnsketch"), bytes)) {
        state.SkipWithError("the frame did not open the document");
        return;
    }
    double total = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (!frame.openFile(QStringLiteral("Jobs/kitchen/big.tqnsketch"), bytes)) {
            state.SkipWithError("the frame did not open the document");
            break;
        }
        total += DrawBench::msSince(t0);
    }
    const double openMs = total / static_cast<double>(state.iterations());
    state.counters["open_ms"] = openMs;
    if (g_readMs > 0.0)
        state.counters["x_read(goal<=1.5)"] = openMs / g_readMs;
}
BENCHMARK(OpenThroughTheFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
