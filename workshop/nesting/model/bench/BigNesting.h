#pragma once
// The nesting the benchmarks measure: 500 pieces of 200 curves each (nearly rectangles with
// rounded corners, every vertex distinct) in a grid on one slab, cut by a saw.

#include <cmath>
#include <memory>
#include <vector>

#include "workshop/nesting/model/Nesting.h"

namespace NestBench {

using namespace Tqn;

inline constexpr int kPieces = 500;
inline constexpr int kCurves = 200;
inline constexpr double kPitch = 130.0;
inline constexpr int kColumns = 25;

// A 100 x 80 piece with rounded corners, as kCurves straight curves.
inline CompositeCurve2D pieceChain()
{
    std::vector<Point2D> points;
    for (int i = 0; i < kCurves; ++i) {
        const double a = kTwoPi * i / kCurves;
        const double c = std::cos(a);
        const double s = std::sin(a);
        // A superellipse: nearly a rectangle, every vertex distinct.
        points.push_back({ 50.0 + 50.0 * std::copysign(std::pow(std::fabs(c), 0.3), c),
            40.0 + 40.0 * std::copysign(std::pow(std::fabs(s), 0.3), s) });
    }
    return CompositeCurve2D::polyline(points, true);
}

inline Transformation2D gridPlace(int i)
{
    return Transformation2D::translation({ 20.0 + kPitch * (i % kColumns), 20.0 + kPitch * (i / kColumns) });
}

inline Nesting bigNesting()
{
    Nesting n;
    Slab slab;
    const double w = kPitch * kColumns + 40.0;
    const double h = kPitch * (kPieces / kColumns) + 40.0;
    const std::vector<Point2D> corners { { 0, 0 }, { w, 0 }, { w, h }, { 0, h } };
    slab.contour = SlabContour(CompositeCurve2D::polyline(corners, true));
    slab.workingArea = slab.contour;
    n.addSlab(slab);
    Sketch sketch;
    sketch.addContour("piece", pieceChain());
    auto op = std::make_shared<CuttingOperation>();
    op->tool = CuttingTool::saw(4, 200, 0, 2);
    auto shape = std::make_shared<const NestingItemShape>("piece", sketch);
    auto area = std::make_shared<const NestingCuttingArea>(sketch, 20.0, op, OperationLookup());
    auto file = std::make_shared<const NestingInputFile>(NestingInputFile { "bench" });
    for (int i = 0; i < kPieces; ++i)
        n.addItem(file, shape, area);
    for (int i = 0; i < kPieces; ++i)
        n.setItemTransformation(i, gridPlace(i));
    return n;
}

} // namespace NestBench
