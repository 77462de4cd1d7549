#pragma once
// What a piece's stone is: one rule for every module that measures or prices a piece (Draw's
// create-piece dialog, its pieces view and Material tab, the quote's take-in of drawings,
// measurements and nestings, the nesting's pieces), so that one job has one area.
//
// A top cut at a seam is selected as runs of its outline and the seam line, each a contour of
// its own that ends where the next begins or on the middle of the next (the sink's runs end on
// the seam where it crosses the sink). So the open contours are taken as a network: they meet
// where their ends and joints meet (within the point tolerance, whatever their names) and where
// an end lies on another's curve. A contour closed on its own joins the network only where an
// open one that meets it runs inside it (a half's outline and seam joined into one contour);
// otherwise it is an outline or a hole as drawn. What hangs loose from the network (a line
// measured from a corner, a wall) is left open. Where an odd number of runs meets (a seam on
// the outline, a seam through the sink), the shortest runs that make every meeting even are
// left open too: those are the seam's parts that bound no stone on one side, such as the seam
// across the sink of a half or the seam of a whole top. What remains is joined end to end,
// going on into the straightest run where more than two meet and parted where a run passes a
// point twice, and every run that comes back to where it began is a closed outline.
//
// The stone is what the closed outlines hold: an outline adds its area, a hole in it takes its
// area away and an island in the hole adds it again, by the number of larger outlines around
// it. What stays open beside them counts nothing. A piece has no closed outline when no closed
// outline is left, when one crosses itself (it bounds no piece), or when what stays open
// reaches around an outermost closed contour that fills no more than half of what it reaches
// around; and an open run whose ends lie no farther apart than half its length (an outline
// left open) refuses an outermost closed contour smaller than the run's hull whose part inside
// that hull fills no more than half of it, also when the contour sticks out through the gap (a
// half selected without the seam that crosses its sink). Such a contour is a hole in an outline
// left open, and pricing it as stone would sell the hole. (Walls measured along a top reach
// around it too, but the top fills them, and walls along two sides leave a wide gap.)

// A library cutout's openings (its outermost closed contours, placed) take away the part of
// them that lies on the stone: wholly, for a sink inside the top; in part, for an apron-front
// sink or a hob dragged over the edge, which notches the outline.

#include <cstdint>
#include <optional>
#include <vector>

#include "sketch/CompositeCurve2D.h"

namespace Tqn {

class Sketch;

// Where a curve of a joined chain comes from: a curve of one of the sketch's contours, or of a
// contour of one of its cutouts (in the cutout's own frame; the chain holds it placed).
struct CurveOrigin {
    // In the sketch's contours, or with a cutout, in that cutout's contours.
    int32_t contour = -1;
    // -1 for a curve of the sketch's own contours.
    int32_t cutout = -1;
    uint32_t curve = 0;
};

// A chain with the origin of each of its curves (a part of a curve has its curve's origin).
struct TracedChain {
    CompositeCurve2D chain;
    std::vector<CurveOrigin> origins;
};

// The openings of the library cutouts placed on a piece (sinks, hobs): Draw shows the stone
// without them; the quote prices the stone whole and sells the cutouts as items of their own.
// An opening across the edge notches the outline either way: its part on the stone is gone.
enum class CutoutOpenings { TakenAway, LeftIn };

struct ClosedOutlines {
    struct Loop : TracedChain {
        // Positive, square millimetres.
        double area = 0.0;
        // How many larger closed outlines hold it: even for stone, odd for a hole.
        int holders = 0;
    };
    // Larger first.
    std::vector<Loop> loops;
    // What stays open after the joins, in the order of the first contour of each.
    std::vector<TracedChain> open;
    // The ends of open contours that meet no other contour: neither its end, a point between
    // two of its curves nor the middle of a curve.
    std::vector<Point2D> looseEnds;
    // A closed outline crosses itself, or what stays open reaches around an outermost one.
    bool refused = false;

    // Whether the piece has a closed outline by the rule above.
    bool closed() const { return !refused && !loops.empty(); }
};

// The contours of the sketch joined and sorted by the rule above (cutouts take no part).
ClosedOutlines closedOutlines(const Sketch& sketch);

// Whether the point lies on the stone of the outlines (inside an odd number of them).
bool onTheStone(const ClosedOutlines& outlines, Point2D p);

// Where a placed cutout's openings lie: all on the stone, one or more across its edge, one or
// more beside it; a cutout without a closed contour has no opening to place.
enum class CutoutPlace { OnTheStone, AcrossTheEdge, OffTheStone, NoOpening };

struct PlacedCutout {
    CutoutPlace place = CutoutPlace::NoOpening;
    // Square millimetres: of the openings, of their parts that lie on the stone, and of the
    // parts on the stone of the openings across its edge.
    double openingArea = 0.0;
    double onStone = 0.0;
    double acrossTheEdge = 0.0;
};

// Each of the sketch's cutouts (in their order) against the stone of the outlines.
std::vector<PlacedCutout> placedCutouts(const Sketch& sketch, const ClosedOutlines& outlines);

// The stone's area in square millimetres by the rule above, the openings of the library
// cutouts taken away or left in; nothing when the piece has no closed outline.
std::optional<double> stoneArea(const Sketch& sketch, CutoutOpenings openings);

// The outline of the stone less the openings of the cutouts that lie across its edge, as the
// stone is cut: closed chains, outlines counter-clockwise and holes clockwise, each curve
// traced to the contour or cutout opening it comes from. Empty when no opening lies across the
// edge or the piece has no closed outline.
std::vector<TracedChain> stoneCutAtTheEdge(const Sketch& sketch, const ClosedOutlines& outlines);

} // namespace Tqn
