#pragma once
// What a piece's stone is: one rule for every module that measures or prices a piece (Draw's
// create-piece dialog, its pieces view and Material tab, the quote's take-in of drawings,
// measurements and nestings, the nesting's pieces), so that one job has one area.
//
// A top cut at a seam is selected as runs of its outline and the seam line, each a contour of
// its own that ends where the next begins. So the open contours whose ends meet (within the
// point tolerance, whatever their names) are joined end to end, and every run that comes back
// to where it began is a closed outline, as is every contour closed on its own. Where more
// than two ends meet (a seam drawn onto a corner of an outline kept in runs), a run goes on
// into the chain that turns least from it.
//
// The stone is what the closed outlines hold: an outline adds its area, a hole in it takes its
// area away and an island in the hole adds it again, by the number of larger outlines around
// it. What stays open beside them counts nothing (a construction line, a line measured from a
// corner). A piece has no closed outline when no closed outline is left, when one crosses
// itself (it bounds no piece), or when what stays open reaches around an outermost closed
// contour that fills no more than half of what it reaches around: that contour is then a hole
// in an outline left open, and pricing it as stone would sell the hole. (Walls measured along a
// top reach around it too, but the top fills them.)

#include <optional>
#include <vector>

#include "sketch/CompositeCurve2D.h"

namespace Tqn {

class Sketch;

// The openings of the library cutouts placed on a piece (sinks, hobs): Draw shows the stone
// without them; the quote prices the stone whole and sells the cutouts as items of their own.
enum class CutoutOpenings { TakenAway, LeftIn };

struct ClosedOutlines {
    struct Loop {
        CompositeCurve2D chain;
        // Positive, square millimetres.
        double area = 0.0;
        // How many larger closed outlines hold it: even for stone, odd for a hole.
        int holders = 0;
    };
    // Larger first.
    std::vector<Loop> loops;
    // What stays open after the joins, in the order of the first contour of each.
    std::vector<CompositeCurve2D> open;
    // A closed outline crosses itself, or what stays open reaches around an outermost one.
    bool refused = false;

    // Whether the piece has a closed outline by the rule above.
    bool closed() const { return !refused && !loops.empty(); }
};

// The contours of the sketch joined and sorted by the rule above (cutouts take no part).
ClosedOutlines closedOutlines(const Sketch& sketch);

// The stone's area in square millimetres by the rule above, the openings of the library
// cutouts that lie on stone taken away or left in; nothing when the piece has no closed
// outline.
std::optional<double> stoneArea(const Sketch& sketch, CutoutOpenings openings);

} // namespace Tqn
