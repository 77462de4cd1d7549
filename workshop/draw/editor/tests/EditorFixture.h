#pragma once
// The Draw editor's test fixture, shared by the editor's and the tools' tests: a small
// drawing of every kind of part (an open corner, a closed square, an arc, a cutout and a
// text) in a one-step history, and an editor widget sized and settled offscreen.

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtTest/QTest>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/SnapshotHistory.h"
#include "sketch/Sketch.h"
#include "workshop/draw/editor/DrawingWidget.h"
#include "workshop/draw/model/DrawingHistory.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace DrawEditorTest {

inline Tqn::CompositeCurve2D polyline(std::initializer_list<Tqn::Point2D> points, bool close)
{
    const std::vector<Tqn::Point2D> list(points);
    return Tqn::CompositeCurve2D::polyline(list, close);
}

inline Tqn::SketchContour::DisplayInfoPtr style(uint32_t colour, int32_t width)
{
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->color = colour;
    info->lineWidth = width;
    return info;
}

// Contour 0: open corner (0,0)-(100,0)-(100,50). Contour 1: closed square 200..300 x 0..100.
// Contour 2: half circle from (400,0) around (450,0). Cutout 0: a 20 x 20 square placed at
// (600, 0). Feature 0: a text centred near (50, 200).
inline Tqn::Sketch fixtureSketch()
{
    Tqn::Sketch sketch;
    sketch.addContour("corner", polyline({ { 0, 0 }, { 100, 0 }, { 100, 50 } }, false));
    sketch.addContour("square", polyline({ { 200, 0 }, { 300, 0 }, { 300, 100 }, { 200, 100 } }, true));
    Tqn::CompositeCurve2D arc;
    arc.append(Tqn::VariantCurve2D::arc({ 400, 0 }, { 450, 0 }, -3.14159265358979323846));
    sketch.addContour("arc", arc);
    auto cutout = std::make_shared<Tqn::Cutout>();
    cutout->contours->push_back(
        Tqn::SketchContour("sink", polyline({ { 0, 0 }, { 20, 0 }, { 20, 20 }, { 0, 20 } }, true), nullptr));
    cutout->transformation = Tqn::Transformation2D::translation({ 600, 0 });
    sketch.cutouts.push_back(cutout);
    Tqn::SketchText text;
    text.position = { 50, 200 };
    text.size = { 40, 10 };
    text.text = "label";
    sketch.features.push_back(std::make_shared<Tqn::SketchFeature>(Tqn::SketchFeature::Body(text)));
    return sketch;
}

inline DrawingModule::DrawingData documentOf(const std::vector<std::pair<std::string, Tqn::Sketch>>& drawings)
{
    DrawingModule::DrawingData doc;
    for (const auto& [name, sketch] : drawings) {
        DrawingModule::DrawingData::Drawing d;
        d.name = name;
        d.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(sketch);
        doc.addDrawing(DrawingModule::DrawingData::DrawingPtr(std::move(d)));
    }
    return doc;
}

// Runs what the widget posted (the return to Select, zoom to fit).
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class Editor {
public:
    Editor(DrawingModule::DrawingData doc, const DrawingModule::DrawingWidgetOptions& options,
        DrawingModule::ToolSet tools = {})
    {
        history.reset(std::move(doc));
        widget = std::make_unique<DrawingModule::DrawingWidget>(&history, options, settings, std::move(tools));
        widget->resize(1000, 700);
        widget->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(widget.get()));
        widget->reset(false);
        settle();
        widget->canvas()->zoomToFit();
        settle();
    }

    QSettings settings;
    DrawingModule::DrawingHistory history;
    std::unique_ptr<DrawingModule::DrawingWidget> widget;
};

} // namespace DrawEditorTest
