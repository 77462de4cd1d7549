#pragma once
// The seam lines of the four seam types, between the element (or point) where the seam starts and
// the one where it ends. All geometry lies in the plane coordinates of the first pick's layer;
// elements of the second pick's layer are carried into it.

#include <cstdint>
#include <optional>

#include "base/geometry/Geometry.h"
#include "drawing/SeamCalculator.h"
#include "drawing/SelectSeamTypeDialog.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

// Where a pick puts a seam's end: the corner point (the snapped vertex, else the picked
// element's nearer end) and the direction away from the element there (its end tangent on the
// element's second half, its start tangent reversed on the first), in the pick's layer plane.
struct SeamCorner {
    Ulv::Vec3 point;
    Ulv::Vec2 direction;
};
std::optional<SeamCorner> seamCorner(const TqnSD::MsrPickContResult& pick);

// The second pick's picked point in the first pick's layer plane; nothing when the layers'
// planes cannot be composed.
std::optional<Ulv::Vec3> pointInFirstLayer(
    const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second);

// The end of the straight line from start in the plan direction, extended to the chain of
// elements joined end to end with the second pick's element: among the crossings ahead of start
// (3D direction within 1e-4 of the plan direction) and within the element, the one nearest in the
// plane to the second pick's picked point. Nothing when the line meets none.
std::optional<Ulv::Vec3> extendToSecondContour(const Ulv::Vec3& start, const Ulv::Vec2& direction,
    const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second);

// The builder of a seam type (FieldDrawing::SeamType); lineLength and arcRadius (millimetres)
// shape the "Euro/French miter" only. Null for an unknown type.
FieldDrawing::SeamLineBuilder makeSeamLineBuilder(int32_t seamType, double lineLength = 0.0, double arcRadius = 0.0);

} // namespace FieldCommands
