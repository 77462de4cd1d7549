#pragma once
// Documents with production pieces for the piece tests: drawings of rectangles (optionally
// profiled, with a cutout or an open chain) and pieces made the way the frame's "Create
// production piece..." makes them, as a new sketch of the drawing's selection committed to
// the history as one step.

#include <memory>
#include <string>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/Cutout.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/model/DrawingData.h"
#include "workshop/draw/model/DrawingHistory.h"

namespace PieceTestDocuments {

inline Tqn::SketchContour::DisplayInfoPtr profileInfo(int32_t item)
{
    auto profile = std::make_shared<Tqn::Profile>();
    profile->id.library.fill(7);
    profile->id.item = item;
    profile->name = "Profile " + std::to_string(item);
    auto info = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    info->profile = std::move(profile);
    return info;
}

// A chain of lines through the points, each line with the display record.
inline Tqn::SketchContourPtr chain(
    const std::vector<Tqn::Point2D>& points, bool closed, const Tqn::SketchContour::DisplayInfoPtr& info = nullptr)
{
    auto contour = std::make_shared<Tqn::SketchContour>();
    const size_t n = points.size();
    const size_t lines = closed ? n : n - 1;
    for (size_t i = 0; i < lines; ++i)
        contour->appendCurve(Tqn::VariantCurve2D::line(points[i], points[(i + 1) % n]), info);
    return contour;
}

inline Tqn::SketchContourPtr box(
    double x0, double y0, double x1, double y1, const Tqn::SketchContour::DisplayInfoPtr& info = nullptr)
{
    return chain({ { x0, y0 }, { x1, y0 }, { x1, y1 }, { x0, y1 } }, true, info);
}

inline Tqn::CutoutPtr cutout(int32_t item, Tqn::Point2D at)
{
    auto result = std::make_shared<Tqn::Cutout>();
    auto info = std::make_shared<Tqn::CutoutInfo>();
    info->id.library.fill(3);
    info->id.item = item;
    result->info = std::move(info);
    result->contours->push_back(*box(-5, -5, 5, 5));
    result->transformation = Tqn::Transformation2D::translation(at);
    return result;
}

inline DrawingModule::DrawingData::DrawingPtr drawingOf(const std::string& name, Tqn::Sketch sketch)
{
    DrawingModule::DrawingData::Drawing drawing;
    drawing.name = name;
    drawing.thickness = 20.0;
    drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(std::move(sketch));
    return DrawingModule::DrawingData::DrawingPtr(std::move(drawing));
}

inline Tqn::Sketch sketchOf(std::vector<Tqn::SketchContourPtr> contours, std::vector<Tqn::CutoutPtr> cutouts = {})
{
    Tqn::Sketch sketch;
    sketch.contours = std::move(contours);
    sketch.cutouts = std::move(cutouts);
    return sketch;
}

// The piece of the whole current sketch of the drawing (-1: a piece of no drawing, cut from
// a plain rectangle), committed as one step like the frame's command. Answers its index.
inline int createPiece(DrawingModule::DrawingHistory& history, int drawing, const std::string& name = "Piece")
{
    int index = -1;
    history.modify([&](DrawingModule::DrawingData& doc) {
        Tqn::Sketch sketch
            = drawing >= 0 ? *doc.drawings[static_cast<size_t>(drawing)]->sketch : sketchOf({ box(0, 0, 100, 50) });
        doc.addProductionPiece(std::make_shared<Tqn::Sketch>(std::move(sketch)), name, drawing);
        index = static_cast<int>(doc.productionPieces->elements.size()) - 1;
        return true;
    });
    return index;
}

// A document with one drawing "Kitchen" of a 100 x 50 rectangle and n pieces cut from it.
inline void resetWithPieces(DrawingModule::DrawingHistory& history, int pieces)
{
    DrawingModule::DrawingData doc;
    doc.addDrawing(drawingOf("Kitchen", sketchOf({ box(0, 0, 100, 50) })));
    history.reset(std::move(doc));
    for (int i = 0; i < pieces; ++i)
        createPiece(history, 0);
    history.markSaved();
}

} // namespace PieceTestDocuments
