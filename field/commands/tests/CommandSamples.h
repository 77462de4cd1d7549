#pragma once
// A drawing view over a small measurement with the real command stack and prompt panel, and the
// commands' test doubles: a selection that counts its beeps and a base command that keeps copies
// of the picks it gets.

#include <QtCore/QSettings>

#include <memory>
#include <vector>

#include "commands/CmdStack.h"
#include "commands/CommandSelect.h"
#include "commands/CommandWindow.h"
#include "commands/PromptPanel.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "drawing/tests/DrawingSamples.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace CommandTest {

using namespace FieldCommands;

class BeepingSelect : public CommandSelect {
public:
    using CommandSelect::CommandSelect;
    int beeps = 0;

protected:
    void warnBeep() override { ++beeps; }
};

// What a base command saw of one pick.
struct SeenPick {
    int32_t kind = -1;
    int32_t layer = -1;
    int32_t poly = -1;
    int32_t elementId = -1;
    int32_t dimension = -1;
};

class CollectingBase : public BgCommand {
public:
    CollectingBase(CmdStack* stack, bool records)
        : BgCommand(stack)
        , m_records(records)
    {
    }
    void activate() override { }
    bool recordsPicks() const override { return m_records; }
    void processPick(const TqnSD::MsrAbstractPickResult* pick) override
    {
        SeenPick seen;
        seen.kind = pick->kind();
        if (const auto* c = dynamic_cast<const TqnSD::MsrPickContResult*>(pick)) {
            seen.layer = c->layerIndex();
            seen.poly = c->polyIndex();
            if (const Ulv::Elem* e = c->element())
                seen.elementId = e->id();
        }
        if (const auto* d = dynamic_cast<const TqnSD::MsrPickDimResult*>(pick))
            seen.dimension = d->dimensionIndex();
        picks.push_back(seen);
    }
    std::vector<SeenPick> picks;

private:
    bool m_records;
};

class CountingWindow : public CommandWindow {
public:
    void updateEditButtons() override { ++updates; }
    int updates = 0;
};

// A pick of kind on the given layer and poly: element number element of that poly (element kinds only).
inline TqnSD::MsrPickContResult contPick(
    TqnSD::MsrDataModel& m, int32_t kind, int32_t layer, int32_t poly, int32_t element = 0)
{
    TqnSD::MsrPickContResult::Position at;
    if (kind == TqnSD::MsrAbstractPickResult::ElementKind) {
        at = m.layers()[layer][poly].contour()->begin();
        for (int32_t i = 0; i < element; ++i)
            at.next();
    }
    TqnSD::MsrPickContResult pick(&m, layer, poly, at);
    pick.setKind(kind);
    return pick;
}

// Layer 0 holds the square (0, 0)-(100, 100) and the square (200, 0)-(250, 50); one linear
// dimension runs along the first square's bottom edge, drawn below it.
struct Bench {
    explicit Bench(bool withModel = true)
    {
        QSettings().clear();
        if (withModel) {
            model = DrawingTest::newModel();
            TqnSD::MsrLayer& layer = DrawingTest::addLayer(*model);
            DrawingTest::addPoly(*model, layer, DrawingTest::square(0, 0, 100));
            DrawingTest::addPoly(*model, layer, DrawingTest::square(200, 0, 50));
            model->getDimList().append(std::make_unique<TqnSD::MsrDimLinear>(
                model.get(), 0, 0, 0, 0, Ulv::Vec2(0, 0), Ulv::Vec2(100, 0), Ulv::Vec2(0, -1), Ulv::Vec2(50, -30)));
        }
        frame.resize(610, 410);
        frame.show();
        frame.setModel(model.get());
        // Dimensions are switched on by the tests that pick them.
        frame.setDisplayDimensions(false);
        frame.setCommandStack(&stack);
        stack.setDrawingView(&frame);
        stack.setPromptPanel(&panel);
        panel.hide();
    }
    ~Bench() { QSettings().clear(); }
    DrawingTest::FrameDriver driver() { return DrawingTest::FrameDriver(frame); }
    FieldDrawing::SelectionModel& selection() { return *frame.selection(); }

    CountingWindow window;
    std::unique_ptr<TqnSD::MsrDataModel> model;
    FieldDrawing::DrawingFrame frame;
    PromptPanel panel;
    CmdStack stack { nullptr, &window };
};

} // namespace CommandTest
