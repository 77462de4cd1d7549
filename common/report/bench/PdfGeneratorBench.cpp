// Report generation against drawing the same lines, arcs and texts with QPdfWriter directly.

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <benchmark/benchmark.h>

#include "measurement/MsrOutputTable.h"
#include "report/PdfGenerator.h"
#include "report/PdfTemplate.h"
#include "report/ReportDataItem.h"

namespace {

using namespace Tqn;

// Shared by the sketch report and the direct drawing, so that their ms_per_page figures divide by
// the same number of pages.
constexpr int kPages = 200;

void ensureApp()
{
    // An application object that already exists is used as it is, since Qt allows one per process.
    // Otherwise a QGuiApplication is made, because fonts and text need its font database.
    if (QCoreApplication::instance())
        return;
    // QGuiApplication keeps a reference to argc and the argv pointer for its whole life, so these
    // are static rather than locals. The application itself stays alive until the process ends.
    static int argc = 1;
    static char name[] = "bench_report";
    static char* argv[] = { name, nullptr };
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

QString outPath(const char* name)
{
    // The name is fixed per benchmark, so each iteration and each later run overwrites the same
    // file in the temporary folder.
    return QDir::temp().filePath(QStringLiteral("bench_report_%1.pdf").arg(name));
}

// A countertop with rounded corners and a sink cutout-like hole: lines and arcs.
SketchPtr benchSketch(int i)
{
    auto s = std::make_shared<Sketch>();
    // The width grows by one with the index, so no two pages hold the same outline.
    const double w = 1800 + i, h = 620, r = 40;
    CompositeCurve2D c;
    // Points 2k and 2k + 1 are the ends of straight side k, and a quarter turn about centres[k]
    // leads on to the next side. For i = 0 and k = 0 the line runs from (40, 0) to (1760, 0), and
    // the arc about (1760, 40) ends at (1800, 40), which is p[2]. The last arc ends at p[0] and
    // closes the outline, so the order of both arrays matters.
    const Point2D p[]
        = { { r, 0 }, { w - r, 0 }, { w, r }, { w, h - r }, { w - r, h }, { r, h }, { 0, h - r }, { 0, r } };
    const Point2D centres[] = { { w - r, r }, { w - r, h - r }, { r, h - r }, { r, r } };
    for (int k = 0; k < 4; ++k) {
        c.append(VariantCurve2D(p[2 * k], p[2 * k + 1]));
        c.append(VariantCurve2D(p[2 * k + 1], centres[k], std::numbers::pi / 2));
    }
    s->addContour("outline", c);
    const std::vector<Point2D> hole { { 600, 150 }, { 1100, 150 }, { 1100, 450 }, { 600, 450 } };
    s->addContour("sink", CompositeCurve2D::polyline(hole, true));
    return s;
}

// Everything a generator is given by address. The item receives the address of model, and the
// benchmarks fill model after construction, so a Report has to stay where it was built: no copying
// or moving.
struct Report {
    ReportModel model;
    std::unique_ptr<SimplePdfDataItem> item;
    PdfTemplate tmpl;
    char switches[7] = { 1, 1, 1, 1, 1, 1, 1 };
    DoorTexts texts;
    ProfileEndingSettings endings;

    Report()
    {
        item = std::make_unique<SimplePdfDataItem>(
            "Bench project", "Bench", QDateTime::currentDateTime(), nullptr, &model);
    }
};

void runReport(benchmark::State& state, Report& r, const char* name, int expectedPages)
{
    const QString path = outPath(name);
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        // Building the generator counts towards the measured time, as page planning may happen
        // there as well as in generate().
        PdfGenerator gen(r.item.get(), &r.tmpl, path, r.switches, r.texts, r.endings);
        // The page count is compared first, so a template that yields other pages stops the
        // benchmark instead of giving a misleading time per page.
        if (gen.pageCount() != expectedPages || !gen.generate()) {
            state.SkipWithError("report not written");
            return;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Total time spread over pages and iterations: 2 s for 5 iterations of 200 pages gives 2000 /
    // 1000 = 2 ms per page.
    state.counters["ms_per_page"] = seconds * 1000.0 / (static_cast<double>(expectedPages) * state.iterations());
    state.counters["file_kB"] = static_cast<double>(QFileInfo(path).size()) / 1024.0;
    state.counters["pages"] = expectedPages;
}

void BM_SketchReport(benchmark::State& state)
{
    ensureApp();
    Report r;
    for (int i = 0; i < kPages; ++i)
        r.model.sketchEntries.push_back({ benchSketch(i), "Piece " + std::to_string(i), {}, 2 });
    // The template has a single Sketch page. It is repeated for each sketch entry, which is why
    // kPages pages are expected.
    PdfPage page(PdfPage::Sketch);
    PdfSketch sketch;
    sketch.setPosY(20);
    sketch.setHeight(80);
    page.items().add(sketch);
    PdfInfo info;
    info.setFieldMask(PdfInfo::Tracelon);
    info.setHeight(18);
    page.items().add(info);
    r.tmpl.pages().add(page);
    runReport(state, r, "sketches", kPages);
}
BENCHMARK(BM_SketchReport)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same geometry and texts drawn straight onto QPdfWriter.
void BM_DirectDrawing(benchmark::State& state)
{
    ensureApp();
    const QString path = outPath("direct");
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // Device units per sketch unit at 1200 dpi. The widest piece, 1999, takes 8995.5 units and
        // ends at 9495.5, inside the roughly 9921 units of an A4 width.
        const double k = 4.5;
        for (int i = 0; i < kPages; ++i) {
            // The painter starts on a first page of its own, so a new page is needed just between
            // sketches.
            if (i > 0)
                writer.newPage();
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(8);
            painter.setFont(font);
            const char* labels[] = { "Project", "Measurement", "Sketch", "Area", "Bounding box", "Date" };
            for (int row = 0; row < 6; ++row) {
                painter.drawText(QPointF(300, 400 + row * 180), QString::fromLatin1(labels[row]));
                painter.drawText(QPointF(1800, 400 + row * 180), QStringLiteral("Value %1").arg(i));
            }
            painter.setPen(QPen(Qt::black, 10, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
            const SketchPtr s = benchSketch(i);
            for (const auto& c : s->contours)
                for (const VariantCurve2D& v : c->curve().curves()) {
                    if (v.isLine()) {
                        // Sketch y grows upwards and painter y downwards, hence the subtraction
                        // from 8000.
                        painter.drawLine(QPointF(500 + k * v.start.x, 8000 - k * v.start.y),
                            QPointF(500 + k * v.second.x, 8000 - k * v.second.y));
                    }
                    else {
                        QPolygonF poly;
                        const double r = v.radius();
                        // For an arc, second holds the centre, so the start angle is taken from
                        // the centre to the start point. The sweep is cut into 16 chords, 5.625
                        // degrees each for a quarter turn, which takes 17 points.
                        const double a0 = std::atan2(v.start.y - v.second.y, v.start.x - v.second.x);
                        for (int t = 0; t <= 16; ++t) {
                            const double a = a0 + v.sweep * t / 16;
                            poly << QPointF(
                                500 + k * (v.second.x + r * std::cos(a)), 8000 - k * (v.second.y + r * std::sin(a)));
                        }
                        painter.drawPolyline(poly);
                    }
                }
        }
        // Ending the painter finishes the PDF, so it belongs inside the timed part and before the
        // file size is read.
        painter.end();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_page"] = seconds * 1000.0 / (static_cast<double>(kPages) * state.iterations());
    state.counters["file_kB"] = static_cast<double>(QFileInfo(path).size()) / 1024.0;
}
BENCHMARK(BM_DirectDrawing)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_TableReport(benchmark::State& state)
{
    ensureApp();
    Report r;
    auto table = std::make_shared<TqnSD::MsrOutputTable>(u"Cut list");
    table->rows().push_back({ { u"Part", 0x21, true }, { u"Length", 0x22, true }, { u"Edge", 0x21, true } });
    // With the header row above, counting from 1 gives 5000 rows in total.
    for (int i = 1; i < 5000; ++i)
        table->rows().push_back({ { QString::number(i).toStdU16String(), 0x21, false }, { u"1250.5", 0x22, false },
            { u"Polished", 0x21, false } });
    r.model.outputTables.push_back(table);
    PdfPage page(PdfPage::Table);
    PdfTable t;
    t.setMaxLinesPerPage(40);
    page.items().add(t);
    r.tmpl.pages().add(page);
    // The expected pages come from the same segmentation with the same limit of 40 lines. Change
    // the limit here and in setMaxLinesPerPage together, or runReport stops with an error.
    const int pages = static_cast<int>(buildTableSegments(r.model.outputTables, 40).size());
    runReport(state, r, "table", pages);
}
BENCHMARK(BM_TableReport)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
