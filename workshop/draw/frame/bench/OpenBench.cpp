// Opening a 50 MB drawing document (twenty drawings of 2,000 slab outlines and two scans)
// through the Draw frame beside reading the same bytes with the document reader alone. What
// the frame adds (completing materials, resetting the history, the editor's tabs, display
// records and sketch information, painting) should keep the open within 1.5 times the read.
//
// Both sides are in the user's place: a previous document is in memory while the new one is
// read, and it is freed once the new one is there. The reading side frees it by replacing it;
// the frame frees it from the event loop after the view was painted. So each side gives two
// figures: until the new document is there (read; opened and painted) and until the previous
// one is freed as well (the frame: nothing it started is left), each the mean of three rounds.
// The machine is shared, so beside the wall clock the process's CPU time is given too. Each
// side runs one untimed round first, since whichever runs first otherwise pays for growing the
// heap.

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/editor/SketchInfoWidget.h"
#include "workshop/draw/frame/DrawingFrame.h"
#include "workshop/draw/model/DrawingStorage.h"
#include "workshop/draw/model/bench/BenchDocument.h"

namespace {
namespace open_bench {

constexpr qsizetype kTargetBytes = qsizetype(50) * 1024 * 1024;
constexpr int kDrawings = 20;
constexpr int kContours = 2000;
constexpr int kSampleScanPoints = 100000;
// A round takes seconds: a time limit would give one, and a single round on a shared machine
// says little.
constexpr int kRounds = 3;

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

// Milliseconds of wall clock and of the process's CPU time.
struct Clocks {
    std::chrono::steady_clock::time_point wall = std::chrono::steady_clock::now();
    double cpuMs = processCpuMs();

    static double processCpuMs()
    {
        timespec t {};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
    }
};

// Summed figures of one side, wall and CPU: until the new document is there, and until the
// previous one is freed too.
struct Sums {
    double there = 0.0;
    double thereCpu = 0.0;
    double done = 0.0;
    double doneCpu = 0.0;

    void add(const Clocks& start, const Clocks& atThere, const Clocks& atDone)
    {
        there += std::chrono::duration<double, std::milli>(atThere.wall - start.wall).count();
        thereCpu += atThere.cpuMs - start.cpuMs;
        done += std::chrono::duration<double, std::milli>(atDone.wall - start.wall).count();
        doneCpu += atDone.cpuMs - start.cpuMs;
    }
    Sums per(double iterations) const
    {
        return { there / iterations, thereCpu / iterations, done / iterations, doneCpu / iterations };
    }
};

Sums g_read;

// Runs the event loop until nothing the open started is left: the sketch information filled
// and the replaced document freed. False when that never happens.
bool settle(const DrawingModule::DrawingFrame& frame)
{
    const DrawingModule::SketchInfoWidget* info = frame.drawingWidget()->sketchInfo();
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!frame.holdsReplacedDocument() && !info->hasPendingPages())
            return true;
    }
    return false;
}

} // namespace open_bench
} // namespace

static void ReadDrawingDocument(benchmark::State& state)
{
    using namespace open_bench;
    app();
    const QByteArray& bytes = stored();
    DrawingModule::DrawingData previous;
    (void)DrawingModule::readDrawingDocument(bytes, &previous, nullptr);
    Sums sums;
    for (auto _ : state) {
        const Clocks start;
        DrawingModule::DrawingData read;
        std::vector<Tqn::Property> properties;
        const Tqn::Result<void> result = DrawingModule::readDrawingDocument(bytes, &read, &properties);
        if (!result) {
            state.SkipWithError(("the document did not read: " + result.message().toStdString()).c_str());
            break;
        }
        const Clocks there;
        previous = std::move(read);
        sums.add(start, there, Clocks());
        benchmark::DoNotOptimize(previous.drawings.data());
    }
    g_read = sums.per(static_cast<double>(state.iterations()));
    state.counters["MB"] = static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
    state.counters["read_ms"] = g_read.there;
    state.counters["read_cpu_ms"] = g_read.thereCpu;
    state.counters["freed_ms"] = g_read.done;
    state.counters["freed_cpu_ms"] = g_read.doneCpu;
}
BENCHMARK(ReadDrawingDocument)->Unit(benchmark::kMillisecond)->Iterations(open_bench::kRounds);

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
    frame.show();
    if (!frame.openFile(QStringLiteral("Jobs/kitchen/big.tqnsketch"), bytes) || !settle(frame)) {
        state.SkipWithError("the frame did not open the document");
        return;
    }
    Sums sums;
    for (auto _ : state) {
        const Clocks start;
        if (!frame.openFile(QStringLiteral("Jobs/kitchen/big.tqnsketch"), bytes)) {
            state.SkipWithError("the frame did not open the document");
            break;
        }
        // The posted layouts and paints: the new document is on the screen.
        QCoreApplication::sendPostedEvents();
        const Clocks shown;
        if (!settle(frame)) {
            state.SkipWithError("the frame did not settle after the open");
            break;
        }
        sums.add(start, shown, Clocks());
    }
    const Sums open = sums.per(static_cast<double>(state.iterations()));
    state.counters["shown_ms"] = open.there;
    state.counters["shown_cpu_ms"] = open.thereCpu;
    state.counters["settled_ms"] = open.done;
    state.counters["settled_cpu_ms"] = open.doneCpu;
    if (g_read.there > 0.0 && g_read.done > 0.0) {
        state.counters["x_read_shown"] = open.there / g_read.there;
        state.counters["x_read_shown_cpu"] = open.thereCpu / g_read.thereCpu;
        state.counters["x_freed_settled(goal<=1.5)"] = open.done / g_read.done;
        state.counters["x_freed_settled_cpu"] = open.doneCpu / g_read.doneCpu;
    }
}
BENCHMARK(OpenThroughTheFrame)->Unit(benchmark::kMillisecond)->Iterations(open_bench::kRounds);
