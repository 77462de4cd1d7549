#pragma once
// Turning a selection of a sketch into free-standing contours: whole contours are shared,
// partly selected contours give the connected chains of their selected curves, and
// selected cutouts give their contours placed in the sketch. The per-contour operations
// (filterChains, simplify) are members of Tqn::SketchContour.

#include <memory>
#include <vector>

#include "sketch/NestedSelection.h"
#include "sketch/forward.h"

namespace Tqn {

// A contour the results share with the sketch (SketchContour.h names it too).
using SketchContourPtr = std::shared_ptr<SketchContour>;

// The cutout selection: one flag per cutout index with a default.
using FlagSelection = NestedSelection<1>;

// For each contour in order: the chains of its selected curves when it is partly
// selected, else the sketch's own shared contour when it is selected as a whole. A given
// box is extended by the box of every result that has one.
std::vector<SketchContourPtr> extractSelectedContours(
    const Sketch& sketch, const NestedSelection<2>& selection, BoundingBox2D* box = nullptr);
// Every contour of every selected cutout, placed by the cutout's transformation.
std::vector<SketchContourPtr> extractSelectedCutoutContours(
    const Sketch& sketch, const FlagSelection& selection, BoundingBox2D* box = nullptr);

} // namespace Tqn
