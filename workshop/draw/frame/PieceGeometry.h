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

// Whether some cutout lies beside the piece: all its openings (its outermost closed contours,
// placed) off the piece's stone, or, for a cutout without a closed contour, the centre of its
// box, placed, in no contour. An opening across the edge is on the piece, which is cut around
// it. False without cutouts.
bool hasCutoutOutsideContours(const Tqn::Sketch& sketch);

// The selection as the piece is cut: where an opening of a library cutout lies across the
// piece's edge (an apron-front sink, a hob dragged over the front edge), the outline takes the
// notch the opening makes, as one closed contour whose notch carries the cutout's display
// records, and the cutout stays (it is sold and drawn as before) without that opening and what
// lies inside it, so that a machine cuts the notch once and no hole through the edge. Contours
// the notch leaves as they were are kept as they are.
struct EdgeCut {
    Tqn::Sketch sketch;
    // The names of the cutouts whose openings lie across the edge, in the sketch's order.
    std::vector<std::string> cutouts;
};
EdgeCut cutAtTheEdge(const Tqn::Sketch& sketch);

// The piece's cutouts that Create piece made (not the drawing's own) replaced by the same cut
// of the same cutout that another piece already holds, so that a cutout across a seam stays one
// record for the pieces and is sold once.
void shareCutCutouts(Tqn::Sketch& piece, const Tqn::Sketch& drawing, const std::vector<Tqn::SketchPtr>& pieces);

// What the drawing holds on the piece's stone that the selection leaves out: its closed contours
// lying in the piece's outline (a sink drawn as a contour, not selected) and its cutouts whose
// openings lie on the piece's stone, by name (an unnamed contour as an empty name).
struct LeftOut {
    std::vector<std::string> contours;
    std::vector<std::string> cutouts;
};
LeftOut leftOutOfPiece(const Tqn::Sketch& piece, const Tqn::Sketch& drawing);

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

// The ends of open chains that meet no other chain (neither its end, a point between two of
// its curves nor the middle of a curve: a half's sink run ends on its seam), and the ends of a
// chain left open on the stone (a seam inside a whole top, which would be cut as drawn); of the
// cutouts' chains, the ends no other end of theirs meets.
std::vector<Point2D> openEndPoints(const Sketch& sketch);

// The direction, in radians in [0, 2 pi), of the hull edge whose enclosing rectangle has the
// smallest area; the first such edge on a tie; pi / 2 when no edge is long enough.
double minimumAreaAngle(std::span<const Point2D> hull);

} // namespace Tqn
