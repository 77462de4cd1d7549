// The insert graphics tool's re-fit after an accuracy change: the preview of a 50-character
// line of text fitted again with lines and arcs, beside flattening the same QPainterPath alone
// (the outlines' polygons, which the re-fit starts from). Goal: under 100 ms, so that the
// slider stays live.
#include <benchmark/benchmark.h>

#include <QtCore/QSettings>
#include <QtGui/QFontDatabase>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <chrono>
#include <memory>

#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/draw/tools/DefaultState.h"
#include "workshop/draw/tools/InsertGraphicsState.h"
#include "workshop/draw/tools/bench/BenchApplication.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace {
namespace insert_graphics_bench {

// Fifty characters of an ordinary line, capitals, counters and round letters among them.
const char kLine[] = "Kitchen island, 40 mm Nero Assoluto, polished edge";
// The literal's size counts its terminating null, hence the minus one. Changing the text to
// another length fails the build.
static_assert(sizeof(kLine) - 1 == 50);

QFont benchFont()
{
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf"));
    // addApplicationFont returns -1 when the file cannot be loaded. The family list is then empty
    // and the font is asked for by name, which Qt may match with a substitute, so the outlines and
    // the timings depend on the machine's fonts.
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    QFont font(families.isEmpty() ? QStringLiteral("Liberation Sans") : families.front());
    // A size in pixels keeps the outlines independent of the screen's resolution.
    font.setPixelSize(200);
    return font;
}

// Keep the declaration order here: destruction runs backwards, taking the tool before its widget
// and the widget before the history it points to.
struct Scene {
    Scene()
    {
        DrawingModule::DrawingData doc;
        DrawingModule::DrawingData::Drawing d;
        d.name = "Bench";
        Tqn::Sketch sketch;
        sketch.addContour(
            "frame", Tqn::CompositeCurve2D::polyline(std::vector<Tqn::Point2D> { { 0, 0 }, { 3000, 0 } }, false));
        d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketch);
        doc.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(d)));
        history.reset(std::move(doc));
        widget = std::make_unique<DrawingModule::DrawingWidget>(
            &history, DrawingModule::DrawingWidgetOptions(), settings, DrawingModule::makeToolSet());
        widget->resize(1600, 1000);
        widget->reset(false);
        QApplication::processEvents();
        widget->canvas()->zoomToFit();
        DrawingModule::DrawingModuleState temporary(widget->canvas()->state(), widget.get());
        tool = std::make_unique<DrawingModule::InsertGraphicsState>(
            temporary, QStringLiteral("Insert text"), [] { return nullptr; });
        // Kept as a member so that the peer lays out the same text in the very font the tool was
        // given. The font database needs the application, which scene() has made by now.
        font = benchFont();
        tool->setText(QString::fromLatin1(kLine), font);
    }

    QSettings settings;
    DrawingModule::DrawingHistory history;
    std::unique_ptr<DrawingModule::DrawingWidget> widget;
    std::unique_ptr<DrawingModule::InsertGraphicsState> tool;
    QFont font;
};

Scene& scene()
{
    DrawToolsBench::ensureApplication();
    static Scene s;
    return s;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Mean time of one flattening, written by PeerFlattenTextPath and read by the re-fit benchmark,
// which must therefore be registered after it.
double g_flattenMs = 0.0;

} // namespace insert_graphics_bench
} // namespace

static void PeerFlattenTextPath(benchmark::State& state)
{
    using namespace insert_graphics_bench;
    Scene& s = scene();
    QPainterPath path;
    path.addText(QPointF(0.0, 0.0), s.font, QString::fromLatin1(kLine));
    const double h = path.boundingRect().height();
    // Scales the text to a height of 1000 and turns y upwards, since Qt's runs down: a height of
    // 250 gives the factors 4 and -4. Qt flattens curves after applying the transform, so this
    // scale also decides how many points the polygons get. The height must not be zero.
    const QTransform toOutline = QTransform::fromScale(1000.0 / h, -1000.0 / h);
    size_t points = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QList<QPolygonF> polygons = path.toSubpathPolygons(toOutline);
        // Restarted on each pass, so that the counter reports the points of one flattening and not
        // a running sum.
        points = 0;
        for (const QPolygonF& p : polygons)
            points += static_cast<size_t>(p.size());
        benchmark::DoNotOptimize(points);
    }
    g_flattenMs = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["ms_per_flatten"] = g_flattenMs;
    state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(PeerFlattenTextPath)->MinTime(1.0)->Unit(benchmark::kMillisecond);

static void RefitAfterAccuracyChange(benchmark::State& state)
{
    using namespace insert_graphics_bench;
    Scene& s = scene();
    DrawingModule::InsertGraphicsState& tool = *s.tool;
    // Benchmark arguments are integers, so the accuracy comes in hundredths: 1, 80 and 100 become
    // 0.01, 0.8 and 1.0. The loop alternates with a value 0.01 lower, which for the first is 0.
    const double accuracy = static_cast<double>(state.range(0)) / 100.0;
    int i = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The slider moved by one step and back: every iteration fits afresh.
        tool.setAccuracy((i++ % 2) == 0 ? accuracy : accuracy - 0.01);
        benchmark::DoNotOptimize(tool.previewContours().data());
    }
    const double ms = msSince(t0) / static_cast<double>(state.iterations());
    state.counters["ms_per_refit(goal<100)"] = ms;
    // Counts the preview the last iteration left: fitted at the given accuracy after an odd number
    // of iterations, at 0.01 less after an even number.
    state.counters["contours"] = static_cast<double>(tool.previewContours().size());
    // Without a peer result the divisor would be 0, so the ratio is reported only when the
    // flattening has run.
    if (g_flattenMs > 0.0)
        state.counters["x_peer_flatten"] = ms / g_flattenMs;
}
BENCHMARK(RefitAfterAccuracyChange)->Arg(1)->Arg(80)->Arg(100)->MinTime(1.0)->Unit(benchmark::kMillisecond);
