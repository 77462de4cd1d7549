// Painting a large measurement in the drawing view against QPainter drawing the same polylines
// directly, in the same run: 10 layers of 100,000 raw points and 20,000 contour elements into
// 800 x 600 with raw data on. The goal is at most twice the direct drawing.

#include <benchmark/benchmark.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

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

constexpr int kLayers = 10;
constexpr int kPoints = 100000;
constexpr int kElements = 20000;

QApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "bench_fielddrawing";
    static char* argv[] = { name, nullptr };
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

Ulv::Vec3 wave(int layer, int i, int n)
{
    const double a = 2 * 3.141592653589793 * i / n;
    const double r = 1000 + 40 * layer + 30 * std::sin(17 * a);
    return Ulv::Vec3(r * std::cos(a), r * std::sin(a), 0.0);
}

std::unique_ptr<TqnSD::MsrDataModel> bigModel()
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN", 0, false);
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
        for (int i = 0; i < kElements; ++i)
            contour->append(std::make_unique<Ulv::Elem_Line>(wave(k, i, kElements), wave(k, i + 1, kElements)));
        contour->renumber(0.0);
        poly->setContour(contour.release(), false);
        poly->setContourOutdated(false);
    }
    return m;
}

struct Fixture {
    Fixture()
    {
        benchApplication();
        model = bigModel();
        frame = std::make_unique<DrawingFrame>();
        frame->persistSettings = false;
        frame->resize(800, 600);
        frame->setDisplayFlags(true, false, false, true, false, false, false, false, false, false, false, false, false);
        frame->setModel(model.get());
        image = QImage(800, 600, QImage::Format_RGB32);
    }
    std::unique_ptr<TqnSD::MsrDataModel> model;
    std::unique_ptr<DrawingFrame> frame;
    QImage image;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_DrawingFramePaint(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        f.frame->render(&f.image);
        benchmark::DoNotOptimize(f.image.constBits());
    }
}
BENCHMARK(BM_DrawingFramePaint)->Unit(benchmark::kMillisecond);

// The peer: the same raw polylines and contour segments mapped by the same transform and drawn
// with QPainter directly.
void BM_QPainterDirect(benchmark::State& state)
{
    Fixture& f = fixture();
    const Ulv::Trf3& t = f.frame->display().composite();
    std::vector<QPolygonF> raw;
    std::vector<QPolygonF> contours;
    for (int k = 0; k < kLayers; ++k) {
        const TqnSD::MsrPoly& poly = f.model->layers()[k][0];
        QPolygonF r;
        for (int i = 0; i < poly.count(); ++i) {
            const Ulv::Vec3 q = t * poly.getPnt(i);
            r.append(QPointF(q.x, q.y));
        }
        raw.push_back(r);
        QPolygonF c;
        for (int i = 0; i <= kElements; ++i) {
            const Ulv::Vec3 q = t * wave(k, i, kElements);
            c.append(QPointF(q.x, q.y));
        }
        contours.push_back(c);
    }
    for (auto _ : state) {
        QPainter p(&f.image);
        p.fillRect(f.image.rect(), Qt::white);
        for (int k = 0; k < kLayers; ++k) {
            p.setPen(QPen(Qt::blue, 1));
            p.drawPolyline(raw[k]);
            p.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine, Qt::RoundCap));
            p.drawPolyline(contours[k]);
        }
        p.end();
        benchmark::DoNotOptimize(f.image.constBits());
    }
}
BENCHMARK(BM_QPainterDirect)->Unit(benchmark::kMillisecond);

} // namespace
