// Refreshing the sketch information pages after a commit on a drawing of 20,000 profiled
// edges (200 slabs of 100 edges, four profiles in turn, a material and a few cutouts), beside
// summing the same lengths and areas in a plain loop. The refresh computes the areas as the
// editor does after a commit (its cache holds the old sketch only) and hands them to the
// pages; it should stay within twice the plain loop: the pages add no passes of their own.
// The areas cost most of both sides, so the pages' part is also set beside the length loop.

#include <benchmark/benchmark.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QApplication>

#include <chrono>
#include <cmath>
#include <numbers>

#include "workshop/draw/editor/SketchInfoWidget.h"

namespace {
namespace info_pages_bench {

constexpr int kSlabs = 200;
constexpr int kEdges = 100;
constexpr int kProfiles = 4;

QApplication& app()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    static int argc = 1;
    static char name[] = "bench_drawpanels";
    static char* argv[] = { name, nullptr };
    static QApplication* a = QCoreApplication::instance() ? static_cast<QApplication*>(QCoreApplication::instance())
                                                          : new QApplication(argc, argv);
    return *a;
}

// Slabs side by side, each a polygon of kEdges edges round a circle, edge i carrying profile
// i mod kProfiles; every slab holds one cutout of one of two kinds.
const Tqn::Sketch& sketch()
{
    static const Tqn::Sketch s = [] {
        Tqn::Sketch out;
        auto material = std::make_shared<Tqn::Material>();
        material->name = "Granite";
        out.material = material;
        std::vector<Tqn::SketchContour::DisplayInfoPtr> infos;
        for (int p = 0; p < kProfiles; ++p) {
            auto profile = std::make_shared<Tqn::Profile>();
            profile->name = "Profile " + std::to_string(p);
            auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
            info->profile = profile;
            infos.push_back(info);
        }
        std::shared_ptr<const Tqn::CutoutInfo> kinds[2];
        for (int k = 0; k < 2; ++k) {
            auto info = std::make_shared<Tqn::CutoutInfo>();
            info->name = k == 0 ? "Sink" : "Hob";
            info->id.item = k + 1;
            kinds[k] = info;
        }
        for (int slab = 0; slab < kSlabs; ++slab) {
            const double cx = slab * 1000.0;
            Tqn::CompositeCurve2D chain;
            for (int i = 0; i < kEdges; ++i) {
                const double a0 = 2 * std::numbers::pi * i / kEdges;
                const double a1 = 2 * std::numbers::pi * (i + 1) / kEdges;
                chain.append(Tqn::VariantCurve2D::line(
                    { cx + 400 * std::cos(a0), 400 * std::sin(a0) }, { cx + 400 * std::cos(a1), 400 * std::sin(a1) }));
            }
            auto contour = std::make_shared<Tqn::SketchContour>("slab", chain, infos[0]);
            for (int i = 0; i < kEdges; ++i)
                contour->mutableDisplayInfos()[static_cast<size_t>(i)] = infos[static_cast<size_t>(i % kProfiles)];
            out.contours.push_back(contour);
            auto cutout = std::make_shared<Tqn::Cutout>();
            cutout->info = kinds[slab % 2];
            Tqn::CompositeCurve2D square;
            const Tqn::Point2D p[] = { { -50, -50 }, { 50, -50 }, { 50, 50 }, { -50, 50 } };
            for (int i = 0; i < 4; ++i)
                square.append(Tqn::VariantCurve2D::line(p[i], p[(i + 1) % 4]));
            cutout->contours->push_back(Tqn::SketchContour("cutout", square, nullptr));
            cutout->transformation = Tqn::Transformation2D::translation({ cx, 0 });
            out.cutouts.push_back(cutout);
        }
        return out;
    }();
    return s;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

double g_loopMs = 0.0;
double g_lengthsMs = 0.0;

} // namespace info_pages_bench
} // namespace

static void SumLengthsAndAreasInALoop(benchmark::State& state)
{
    using namespace info_pages_bench;
    const Tqn::Sketch& s = sketch();
    double total = 0.0;
    double lengthsOnly = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::pair<const Tqn::SketchContour::DisplayInfo*, double>> lengths;
        for (const Tqn::SketchContourPtr& contour : s.contours) {
            const auto& curves = contour->curve().curves();
            for (size_t i = 0; i < curves.size(); ++i) {
                const auto* info = contour->displayInfo(i).get();
                if (info == nullptr || !info->profile)
                    continue;
                auto at = std::find_if(
                    lengths.begin(), lengths.end(), [info](const auto& entry) { return entry.first == info; });
                if (at == lengths.end())
                    at = lengths.insert(lengths.end(), { info, 0.0 });
                at->second += curves[i].length();
            }
        }
        lengthsOnly += msSince(t0);
        const double area = s.netArea();
        const double box = s.boundingRectangleArea(0.0, 0.0);
        total += msSince(t0);
        benchmark::DoNotOptimize(lengths.data());
        benchmark::DoNotOptimize(area + box);
    }
    g_loopMs = total / static_cast<double>(state.iterations());
    g_lengthsMs = lengthsOnly / static_cast<double>(state.iterations());
    state.counters["loop_ms"] = g_loopMs;
    state.counters["lengths_ms"] = g_lengthsMs;
}
BENCHMARK(SumLengthsAndAreasInALoop)->Unit(benchmark::kMillisecond)->MinTime(1.0);

static void RefreshPagesAfterACommit(benchmark::State& state)
{
    using namespace info_pages_bench;
    app();
    const Tqn::Sketch& s = sketch();
    DrawingModule::SketchInfoWidget info;
    info.addPages(true, true, true, true, [](const Tqn::Profile*) {});
    info.resize(300, 600);
    info.show();
    info.setSketch(s, s.netArea(), s.boundingRectangleArea(0.0, 0.0)); // the rows exist before the commit
    double total = 0.0;
    double pagesOnly = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double area = s.netArea();
        const double box = s.boundingRectangleArea(0.0, 0.0);
        const auto t1 = std::chrono::steady_clock::now();
        info.setSketch(s, area, box);
        pagesOnly += msSince(t1);
        total += msSince(t0);
    }
    const double refreshMs = total / static_cast<double>(state.iterations());
    const double pagesMs = pagesOnly / static_cast<double>(state.iterations());
    state.counters["refresh_ms"] = refreshMs;
    state.counters["pages_ms"] = pagesMs;
    if (g_loopMs > 0.0)
        state.counters["x_loop(goal<=2)"] = refreshMs / g_loopMs;
    // The pages' own share beside the length loop alone, where the area does not hide it.
    if (g_lengthsMs > 0.0)
        state.counters["pages_x_lengths"] = pagesMs / g_lengthsMs;
    if (info.profilesPage()->topLevelItemCount() != kProfiles || info.cutoutsPage()->topLevelItemCount() != 2)
        state.SkipWithError("the pages show other rows than the drawing has");
}
BENCHMARK(RefreshPagesAfterACommit)->Unit(benchmark::kMillisecond)->MinTime(1.0);
