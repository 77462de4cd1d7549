#pragma once
// The document the pieces benchmarks refresh: 200 pieces of 500 curves each, every piece cut
// from a drawing of its own, and the same document after one piece was changed.

#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>

#include "sketch/Profile.h"
#include "sketch/Sketch.h"
#include "sketch/SketchContour.h"
#include "workshop/draw/model/DrawingData.h"

namespace PieceBench {

inline constexpr int kPieces = 200;
inline constexpr int kCurves = 500;
inline constexpr int kChanged = kPieces / 2;
inline constexpr double kThickness = 30.0;

// A polygon of kCurves edges round a circle about (cx, 0), every fourth edge profiled.
inline Tqn::Sketch slab(double cx)
{
    auto profile = std::make_shared<Tqn::Profile>();
    profile->id.item = 1;
    auto profiled = std::make_shared<Tqn::SketchContour::DisplayInfo>();
    profiled->profile = profile;
    auto contour = std::make_shared<Tqn::SketchContour>();
    for (int i = 0; i < kCurves; ++i) {
        const double a0 = 2 * std::numbers::pi * i / kCurves;
        const double a1 = 2 * std::numbers::pi * (i + 1) / kCurves;
        contour->appendCurve(Tqn::VariantCurve2D::line({ cx + 400 * std::cos(a0), 400 * std::sin(a0) },
                                 { cx + 400 * std::cos(a1), 400 * std::sin(a1) }),
            i % 4 == 0 ? profiled : nullptr);
    }
    Tqn::Sketch sketch;
    sketch.contours.push_back(contour);
    return sketch;
}

inline const DrawingModule::DrawingData& document()
{
    using DrawingModule::DrawingData;
    static const DrawingData doc = [] {
        DrawingData d;
        for (int i = 0; i < kPieces; ++i) {
            DrawingData::Drawing drawing;
            drawing.name = "Drawing";
            drawing.thickness = kThickness;
            drawing.sketch = Tqn::CopyOnWrite<Tqn::Sketch>(slab(i * 1000.0));
            d.addDrawing(DrawingData::DrawingPtr(std::move(drawing)));
            d.addProductionPiece(std::make_shared<Tqn::Sketch>(*d.drawings.back()->sketch), "Piece", i);
        }
        return d;
    }();
    return doc;
}

// The document after one piece's sketch was replaced by a private copy (a tool's change).
inline DrawingModule::DrawingData withOneChange()
{
    DrawingModule::DrawingData d = document();
    d.productionPieces.write().mutableSketch(kChanged);
    return d;
}

inline double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

} // namespace PieceBench
