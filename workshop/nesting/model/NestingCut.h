#pragma once
// One cut around a nesting piece: the line the tool follows and the kerf it leaves, that is
// the outline of the material that a saw (with its overcut beyond the ends), a mill or no
// tool removes along the line. The kerf lies to the right of the line; it is computed when a
// cut is made and never when it is drawn or tested.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include <QtGui/QPainterPath>

#include "sketch/CuttingTool.h"
#include "sketch/VariantCurve2D.h"
#include "workshop/nesting/model/forward.h"

namespace Tqn {

// Cut flags.
inline constexpr uint32_t kCutStartsContour = 1; // the first cut of a contour
inline constexpr uint32_t kCutReversed = 2; // the contour was reversed to put the kerf outside

struct NestingCut {
    enum class Outline : uint8_t {
        None = 0, // a degenerate line, or the tool cannot cut this arc
        Line = 1, // no tool: the cut has no width
        Kerf = 2, // a closed kerf outline
    };

    VariantCurve2D line;
    CuttingOperationPtr operation;
    uint32_t flags = 0;

    // The kerf, made by makeCut: the path of the tool's middle, the edge opposite the line
    // (running backwards), the caps that lead from the line's end to the far side's start
    // and from the far side's end back to the line's start.
    VariantCurve2D centreLine;
    VariantCurve2D farSide;
    std::array<VariantCurve2D, 6> caps {};
    uint8_t startCapCount = 0;
    uint8_t endCapCount = 0;
    Outline outline = Outline::None;

    std::span<const VariantCurve2D> startCaps() const { return { caps.data(), startCapCount }; }
    std::span<const VariantCurve2D> endCaps() const { return { caps.data() + startCapCount, endCapCount }; }

    // None: empty; Line: the line's box; Kerf: the box of the line, the far side and the caps.
    BoundingBox2D boundingBox() const;
    // The closed kerf outline (line, start caps, far side, end caps; a straight segment where
    // a cap group is empty) for Kerf; empty otherwise.
    QPainterPath outlinePath() const;
    // Every curve of the cut and its kerf mapped.
    NestingCut transformed(const Transformation2D& t) const;
};

// The cut along line with the kerf of the tool for a piece of that thickness. Tools made in
// code are held to what a file may hold: a length that is not finite or below zero, or a
// tilt beyond 75 degrees, leaves the cut without outline, and so does a curve that is not
// finite.
NestingCut makeCut(const VariantCurve2D& line, const CuttingTool& tool, double thickness);

} // namespace Tqn
