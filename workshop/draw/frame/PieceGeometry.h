#pragma once
// What the create-piece dialog measures of a selection: the open ends of its chains, the
// convex hull of its curves, the direction of the smallest enclosing rectangle, the boxes in
// both frames, and whether a cutout lies outside every contour. And the name proposed for a
// new piece.

#include <span>
#include <string>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"
#include "sketch/Sketch.h"

namespace DrawingModule {

// Masks of the drawing widget's selected sketch for the two choices of the dialog: every
// selected element with cutouts and features, or only the profiled parts with features.
inline constexpr int kPieceMaskContours = 15;
inline constexpr int kPieceMaskProfiles = 12;

// Squared length below which a hull edge gives no direction.
inline constexpr double kMinimumEdgeSquared = 1e-6;
// How near a cutout's centre may lie to a contour to count as inside it.
inline constexpr double kCutoutInsideTolerance = 0.001;

// The convex hull (a closed ring) of the contours' curves and of the cutouts' curves in
// place: line ends, and arcs as points within the arc tolerance.
std::vector<Tqn::Point2D> convexHullOfSketch(const Tqn::Sketch& sketch);

// Whether the centre of some cutout's box, placed, lies in no contour. False without cutouts.
bool hasCutoutOutsideContours(const Tqn::Sketch& sketch);

// The box of the contours and placed cutouts, in the sketch's frame and in the frame turned
// by minus the angle.
struct SketchBoxes {
    Tqn::BoundingBox2D box;
    Tqn::BoundingBox2D turned;
};
SketchBoxes sketchBoxes(const Tqn::Sketch& sketch, double angle);

// The selection as a piece keeps it: a point where an edge was split (a line drawn to it, a
// seam since moved away) that joins two runs of one straight edge or of one arc, with the
// same display record, is dropped, so that the piece and its machine files carry the edge
// whole. A dimension measured to such a point keeps every point as it was.
Tqn::Sketch withoutSplitPoints(const Tqn::Sketch& sketch);

// The indexed name of uniqueName with the number always shown ("base 1" when no name begins
// with base), case ignored, and never below the number of names plus one.
std::string proposePieceName(const std::string& base, const std::vector<std::string>& existing);

} // namespace DrawingModule

namespace Tqn {

// The ends of open chains that no other chain's end meets.
std::vector<Point2D> openEndPoints(const Sketch& sketch);

// The direction, in radians in [0, 2 pi), of the hull edge whose enclosing rectangle has the
// smallest area; the first such edge on a tie; pi / 2 when no edge is long enough.
double minimumAreaAngle(std::span<const Point2D> hull);

} // namespace Tqn
