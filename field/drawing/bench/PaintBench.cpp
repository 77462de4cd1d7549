// Painting a large measurement in the drawing view against QPainter drawing the same polylines
// directly, in the same run: 10 layers of 100,000 raw points and 20,000 contour elements into
// 800 x 600 with raw data on. The goal is at most twice the direct drawing.

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace {

using namespace FieldDrawing;

// The point and element counts below are per layer, so the whole model has 1,000,000 raw points
// and 200,000 contour elements.
constexpr int kLayers = 10;
constexpr int kPoints = 100000;
constexpr int kElements = 20000;

// Creates the one QApplication on the first call. It keeps referring to argc and argv, so these
// are static as well and outlive the call.
QApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "bench_fielddrawing";
    static char* argv[] = { name, nullptr };
    // Must be set before the application is constructed, which is when Qt picks the platform. A
    // value already in the environment wins, so the benchmark can also run on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

// Point i of n on a closed, rippled circle around the origin. The radius swings by 30 around 1000
// + 40 * layer: 970 to 1030 for layer 0, 1330 to 1390 for layer 9. With i = n the angle is a full
// turn, so the curve returns to its start, up to rounding.
Ulv::Vec3 wave(int layer, int i, int n)
{
    const double a = 2 * 3.141592653589793 * i / n;
    const double r = 1000 + 40 * layer + 30 * std::sin(17 * a);
    return Ulv::Vec3(r * std::cos(a), r * std::sin(a), 0.0);
}

std::unique_ptr<TqnSD::MsrDataModel> bigModel()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN", 0, false);
    // Added before the layers, because each poly below is given the address of this pen.
    m->pens().add(TqnSD::MsrPen(1.5, 20, 0.5, 0, 0, true, u"Scanner", true, TqnSD::MsrPen::NoType));
    m->setPenIndex(0);
    for (int k = 0; k < kLayers; ++k) {
        TqnSD::MsrLayer* layer = m->layers().addLayer(u"L");
        layer->setPlaneMode(TqnSD::PlaneMode5);
        layer->setProjectionDirty(false);
        TqnSD::MsrPoly* poly = layer->addPoly(&m->pens()[0], 0, 0.7, false, 9999.9, 1.6, false, true);
        for (int i = 0; i < kPoints; ++i)
            poly->append(wave(k, i, kPoints), -1);
        auto contour = std::make_unique<Ulv::Contour>();
        // Element i ends where element i + 1 starts, since both call wave() with the same
        // arguments. The last one ends at i = kElements and closes the loop.
        for (int i = 0; i < kElements; ++i)
            contour->append(std::make_unique<Ulv::Elem_Line>(wave(k, i, kElements), wave(k, i + 1, kElements)));
        contour->renumber(0.0);
        poly->setContour(contour.release(), false);
        poly->setContourOutdated(false);
    }
    return m;
}

// The peer's input: the same raw polylines and contour segments mapped by the view's transform,
// ready for QPainter.
struct DirectPolylines {
    std::vector<QPolygonF> raw;
    std::vector<QPolygonF> contours;
};

// Holds everything the benchmarks share. Construction order matters: the application must exist
// before the widget, and the frame needs its size, flags and model before its transform is read.
// The frame is declared after the model whose raw pointer it was given, so it is destroyed first.
struct Fixture {
    Fixture()
    {
        benchApplication();
        model = bigModel();
        frame = std::make_unique<DrawingFrame>();
        frame->m_persistSettings = false;
        frame->resize(800, 600);
        frame->setDisplayFlags(true, false, false, true, false, false, false, false, false, false, false, false, false);
        frame->setModel(model.get());
        image = QImage(800, 600, QImage::Format_RGB32);
        // Taken once, here. The direct polylines match the frame's picture only while the frame
        // keeps this size and view.
        const Ulv::Trf3& t = frame->display().composite();
        for (int k = 0; k < kLayers; ++k) {
            const TqnSD::MsrPoly& poly = model->layers()[k][0];
            QPolygonF r;
            for (int i = 0; i < poly.count(); ++i) {
                const Ulv::Vec3 q = t * poly.getPnt(i);
                r.append(QPointF(q.x, q.y));
            }
            direct.raw.push_back(r);
            QPolygonF c;
            // One more than the element count, because 20,000 joined segments have 20,001
            // vertices.
            for (int i = 0; i <= kElements; ++i) {
                const Ulv::Vec3 q = t * wave(k, i, kElements);
                c.append(QPointF(q.x, q.y));
            }
            direct.contours.push_back(c);
        }
    }
    void paintFrame()
    {
        // Paints the widget into the image synchronously, without the frame ever being shown.
        frame->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    void paintDirect()
    {
        QPainter p(&image);
        // Wipes the previous picture; both ways of painting share one image, and this fill is part
        // of the peer's time.
        p.fillRect(image.rect(), Qt::white);
        for (int k = 0; k < kLayers; ++k) {
            p.setPen(QPen(Qt::blue, 1));
            p.drawPolyline(direct.raw[k]);
            p.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap));
            p.drawPolyline(direct.contours[k]);
        }
        // Finishes the painting before the pixels are read.
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }

    std::unique_ptr<TqnSD::MsrDataModel> model;
    std::unique_ptr<DrawingFrame> frame;
    QImage image;
    DirectPolylines direct;
};

Fixture& fixture()
{
    // Built on first use and kept for all benchmarks. The application is completed inside this
    // constructor, so at exit it is destroyed after the fixture and its widget.
    static Fixture f;
    return f;
}

void BM_DrawingFramePaint(benchmark::State& state)
{
    // Fetched before the loop, so that building the model is not timed.
    Fixture& f = fixture();
    for (auto _ : state)
        f.paintFrame();
}
BENCHMARK(BM_DrawingFramePaint)->Unit(benchmark::kMillisecond);

// The peer: the same polylines, already mapped, drawn with QPainter directly.
void BM_QPainterDirect(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state)
        f.paintDirect();
}
BENCHMARK(BM_QPainterDirect)->Unit(benchmark::kMillisecond);

// Both in turn within each iteration, so a load that comes and goes weighs on both alike: the
// view's and the peer's milliseconds side by side and their ratio (goal: at most 2).
void BM_PaintAgainstDirect(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    Fixture& f = fixture();
    double frameMs = 0.0;
    double directMs = 0.0;
    for (auto _ : state) {
        const Clock::time_point a = Clock::now();
        f.paintFrame();
        // One reading both ends the frame's span and starts the peer's, leaving no gap between
        // them.
        const Clock::time_point b = Clock::now();
        f.paintDirect();
        const Clock::time_point c = Clock::now();
        frameMs += std::chrono::duration<double, std::milli>(b - a).count();
        directMs += std::chrono::duration<double, std::milli>(c - b).count();
    }
    // The counters are means per iteration, while the ratio comes from the totals: 300 ms against
    // 200 ms gives 1.5. The benchmark's own reported time covers both paintings together.
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frameMs / n;
    state.counters["direct_ms"] = directMs / n;
    state.counters["ratio"] = directMs > 0.0 ? frameMs / directMs : 0.0;
}
// The longer minimum time gives more iterations to average over.
BENCHMARK(BM_PaintAgainstDirect)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
