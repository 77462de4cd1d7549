// The slab creator's views, each beside its bare peer in the same run:
// - a press on a free-hand polygon of 5,000 segments (the crossing test over boxes) against the
//   chain's own unpruned crossing test of the same segment (goal: under 2 ms a press);
// - a repaint of a slab with 200 defects over a 24-megapixel photograph at 1920 x 1080 against
//   QPainter drawing the scaled picture and the same paths (goal: within 2x).

#include <benchmark/benchmark.h>

#include "sketch/CompositeCurve2D.h"
#include "workshop/nesting/model/Slab.h"
#include "workshop/slabs/SlabPainter.h"
#include "workshop/slabs/creator/DrawSlabDefectsWidget.h"
#include "workshop/slabs/creator/SlabDrawingStates.h"
#include "workshop/widgets/Shapes2DWidget.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <cmath>
#include <memory>

namespace {

using namespace SlabInventoryModule;

constexpr int kSegments = 5000;
constexpr int kDefects = 200;

QApplication& creatorApp()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_slabs";
    static char* argv[] = { name, nullptr };
    // Never destroyed: the widgets' globals may be gone at exit.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

Tqn::CompositeCurve2D square(double x, double y, double side)
{
    const Tqn::Point2D p[] = { { x, y }, { x + side, y }, { x + side, y + side }, { x, y + side } };
    return Tqn::CompositeCurve2D::polyline(p, true);
}

// A view of 1920 x 1080 over a slab of 3000 x 3000 mm.
struct View {
    Tqn::Slab slab;
    Tqn::Shapes2DWidget view;

    View()
    {
        slab.contour = Tqn::SlabContour(square(0, 0, 3000));
        view.resize(1920, 1080);
        view.setState(makeSlabDrawingState(&view, &slab));
        view.zoomToFit();
    }
};

// Three bands of zigzags, left to right, back and on again, joined at their ends: a chain of
// about 5,700 segments that never meets itself, so every press runs the whole crossing test.
std::vector<QPoint> zigzagPresses()
{
    // The start lies far from every later point, so that no press closes the chain there.
    std::vector<QPoint> points { QPoint(1915, 20) };
    const int bands[][2] = { { 50, 300 }, { 350, 600 }, { 650, 900 } };
    for (int b = 0; b < 3; ++b) {
        for (int i = 0; i < 1900; ++i) {
            const int x = b % 2 == 0 ? 10 + i : 1909 - i;
            points.emplace_back(x, bands[b][i % 2]);
        }
    }
    return points;
}

// Presses in the empty band below, a zigzag running left, one pixel a press.
QPoint extraPress(int i)
{
    return { 1905 - i, i % 2 == 0 ? 960 : 1040 };
}

void BM_PolygonPressAt5000Segments(benchmark::State& state)
{
    creatorApp();
    View v;
    auto polygon = std::make_unique<SlabDrawPolygonState>(dynamic_cast<const SlabDrawingState&>(v.view.state()));
    SlabDrawPolygonState& p = *polygon;
    for (const QPoint& at : zigzagPresses()) {
        (void)p.mousePress(at, {});
        (void)p.mouseRelease(at, {});
    }
    int i = 0;
    for (auto _ : state) {
        const QPoint at = extraPress(i++);
        benchmark::DoNotOptimize(p.mousePress(at, {}));
        (void)p.mouseRelease(at, {});
    }
    state.counters["segments"] = static_cast<double>(p.polygon().size());
}
BENCHMARK(BM_PolygonPressAt5000Segments)->Unit(benchmark::kMicrosecond)->Iterations(200);

void BM_ChainCrossingTestAt5000Segments(benchmark::State& state)
{
    creatorApp();
    View v;
    std::vector<Tqn::Point2D> points;
    for (const QPoint& at : zigzagPresses())
        points.push_back(v.view.toWorld(QPointF(at)));
    const Tqn::CompositeCurve2D chain = Tqn::CompositeCurve2D::polyline(points, false);
    const Tqn::VariantCurve2D segment
        = Tqn::VariantCurve2D::line(points.back(), v.view.toWorld(QPointF(extraPress(0))));
    for (auto _ : state) {
        Tqn::StationPairs found;
        benchmark::DoNotOptimize(chain.intersectCurve(segment, found));
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_ChainCrossingTestAt5000Segments)->Unit(benchmark::kMicrosecond);

class Defects : public DrawSlabDefectsWidget::Mediator {
public:
    Defects()
    {
        for (int i = 0; i < kDefects; ++i)
            m_defects.push_back(square(50 + (i % 20) * 140, 50 + (i / 20) * 140, 100));
    }
    int defectCount() const override { return static_cast<int>(m_defects.size()); }
    const Tqn::CompositeCurve2D& defectCurve(int index) const override { return m_defects[size_t(index)]; }
    void removeDefectAt(int) override { }
    void addDrawnDefect(Tqn::CompositeCurve2D) override { }
    const std::vector<Tqn::CompositeCurve2D>& all() const { return m_defects; }

private:
    std::vector<Tqn::CompositeCurve2D> m_defects;
};

// A 6000 x 4000 photograph placed over the slab, a pixel half a millimetre.
void placePhotograph(Tqn::Slab& slab)
{
    auto picture = std::make_shared<QImage>(6000, 4000, QImage::Format_RGB32);
    picture->fill(QColor(150, 140, 120));
    slab.image = Tqn::PatternContour(
        Tqn::SlabContour(square(0, 0, 2000 * 1.5)), picture, QTransform::fromScale(0.5, 0.5), false);
}

void BM_DefectViewRepaint(benchmark::State& state)
{
    creatorApp();
    Tqn::Slab slab;
    slab.contour = Tqn::SlabContour(square(0, 0, 3000));
    placePhotograph(slab);
    Defects defects;
    DrawSlabDefectsWidget widget;
    widget.resize(2000, 1200);
    widget.view()->resize(1920, 1080);
    widget.setSlab(&slab, &defects);
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&target);
        widget.view()->state().paint(painter);
    }
}
BENCHMARK(BM_DefectViewRepaint)->Unit(benchmark::kMillisecond);

void BM_QPainterPictureAndPaths(benchmark::State& state)
{
    creatorApp();
    View v;
    placePhotograph(v.slab);
    v.view.zoomToFit();
    Defects defects;
    const QTransform view = toQTransform(v.view.transform());
    QImage target(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const QImage& picture = *v.slab.image.picture;
    for (auto _ : state) {
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(v.slab.image.transformation * view);
        painter.drawImage(QPointF(0, 0), picture);
        painter.setTransform(view);
        QPen pen(Qt::black, 0);
        painter.setPen(pen);
        for (const Tqn::CompositeCurve2D& d : defects.all())
            painter.drawPath(Tqn::SlabContour(d).path());
    }
}
BENCHMARK(BM_QPainterPictureAndPaths)->Unit(benchmark::kMillisecond);

} // namespace
