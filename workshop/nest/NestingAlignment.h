#pragma once
// The geometry of aligning pieces: the straight lines a user may pick (cuts of pieces, edges
// of slabs' working areas) and the rigid motion that lays one picked line onto another, end
// point on end point, turning by at most a quarter turn.

#include <vector>

#include "workshop/nest/NestingController.h"

namespace NestingModule {

struct AlignLine {
    Tqn::Point2D p0;
    Tqn::Point2D p1;
};

// Before the first pick (target false): the straight cut centre lines of the selected
// pieces; after it: those of the other pieces, then the straight working-area edges of
// every slab. Lines of zero length (squared length 1e-6 or less) are never offered.
std::vector<AlignLine> alignCandidates(const NestingController& controller, bool target);

struct Alignment {
    Tqn::Point2D anchor;
    Tqn::Point2D direction;
    Tqn::Transformation2D transformation;
};

// Lays first onto target: the closest pair of end points meet at the anchor and first's
// direction turns onto target's, the target's reversed when they point apart.
Alignment computeAlignment(const AlignLine& first, const AlignLine& target);

} // namespace NestingModule
