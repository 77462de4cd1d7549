// The delete command taking a selection of 10,000 elements across 100 contours (ten layers of ten
// contours) in one activation, beside the peer: the same elements deleted directly through the
// model's delete operation from the highest index down. Goal: at most 2 times the peer. Both
// start from a fresh copy of the same measurement in every iteration; only the deletions count.

#include <benchmark/benchmark.h>

#include <QtWidgets/QApplication>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemLine.h"
#include "commands/CmdStack.h"
#include "commands/CommandDelete.h"
#include "commands/CommandWindow.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace {

constexpr int32_t kLayers = 10;
constexpr int32_t kContoursPerLayer = 10;
// Each contour keeps one more element that is not selected, or the selection of all its elements
// would be a whole contour.
constexpr int32_t kSelectedPerContour = 100;

QApplication& application()
{
    static int argc = 1;
    static char name[] = "bench_fieldcommands";
    static char* argv[] = { name, nullptr };
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

std::unique_ptr<TqnSD::MsrDataModel> buildModel()
{
    auto model = std::make_unique<TqnSD::MsrDataModel>(u"SN", 0, false);
    for (int32_t l = 0; l < kLayers; ++l) {
        TqnSD::MsrLayer* layer = model->layers().addLayer(u"Plan");
        layer->setPlaneMode(TqnSD::PlaneMode5);
        layer->setPlaneTransformation(Ulv::Trf3());
        layer->setProjectionDirty(false);
        for (int32_t k = 0; k < kContoursPerLayer; ++k) {
            TqnSD::MsrPoly* poly = layer->addPoly(nullptr, 0, 0.7, false, 9999.9, 1.6, false, true);
            auto contour = std::make_unique<Ulv::Contour>();
            const double y = 3.0 * (l * kContoursPerLayer + k);
            for (int32_t i = 0; i <= kSelectedPerContour; ++i)
                contour->appendElement(Ulv::Elem_Line(Ulv::Vec3(i, y, 0.0), Ulv::Vec3(i + 1, y, 0.0)));
            contour->renumber(0.0);
            poly->setContour(contour.release(), false);
        }
    }
    model->undoStack().clear();
    return model;
}

TqnSD::MsrPickContResult elementPick(TqnSD::MsrDataModel& model, int32_t layer, int32_t poly, int32_t element)
{
    TqnSD::MsrPickContResult::Position at = model.layers()[layer][poly].contour()->begin();
    for (int32_t i = 0; i < element; ++i)
        at.next();
    TqnSD::MsrPickContResult pick(&model, layer, poly, at);
    pick.setKind(TqnSD::MsrAbstractPickResult::ElementKind);
    return pick;
}

class QuietWindow : public FieldCommands::CommandWindow {
public:
    void updateEditButtons() override { }
};

// The command's path: the selection made, the command started as the stack's base command.
double commandDeletes()
{
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<TqnSD::MsrDataModel> model = buildModel();
    QuietWindow window;
    FieldCommands::CmdStack stack(nullptr, &window);
    FieldDrawing::DrawingFrame frame;
    frame.resize(400, 300);
    frame.setModel(model.get(), true);
    frame.setCommandStack(&stack);
    stack.setDrawingView(&frame);
    for (int32_t l = 0; l < kLayers; ++l)
        for (int32_t k = 0; k < kContoursPerLayer; ++k)
            for (int32_t e = 0; e < kSelectedPerContour; ++e)
                frame.selection()->addOrRemove(elementPick(*model, l, k, e));
    FieldCommands::CommandDelete command(&stack);
    const Clock::time_point a = Clock::now();
    const bool started = stack.startBaseCommand(&command);
    const Clock::time_point b = Clock::now();
    benchmark::DoNotOptimize(started);
    stack.cancelBaseCommand();
    frame.setModel(nullptr);
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The peer: the same elements, highest layer, contour and element first.
double directDeletes()
{
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<TqnSD::MsrDataModel> model = buildModel();
    const Clock::time_point a = Clock::now();
    for (int32_t l = kLayers - 1; l >= 0; --l)
        for (int32_t k = kContoursPerLayer - 1; k >= 0; --k)
            for (int32_t e = kSelectedPerContour - 1; e >= 0; --e)
                benchmark::DoNotOptimize(TqnSD::deleteContourPart(*model, elementPick(*model, l, k, e)));
    const Clock::time_point b = Clock::now();
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// Both in turn within each iteration, so that a passing load weighs on both alike.
void BM_DeleteSelectionAgainstDirectDeletions(benchmark::State& state)
{
    (void)application();
    double commandMs = 0.0;
    double directMs = 0.0;
    for (auto _ : state) {
        commandMs += commandDeletes();
        directMs += directDeletes();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["command_ms"] = commandMs / n;
    state.counters["direct_ms"] = directMs / n;
    state.counters["ratio"] = directMs > 0.0 ? commandMs / directMs : 0.0;
}
BENCHMARK(BM_DeleteSelectionAgainstDirectDeletions)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
