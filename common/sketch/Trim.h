#pragma once
// Making two picked lines or arcs meet: at the crossing of their carriers, or, where they
// cannot cross, at their points of nearest approach. Both curves change in place.

#include "sketch/VariantCurve2D.h"

namespace Tqn {

// Outcomes of the two-curve editing operations.
inline constexpr int kEditChanged = 0; // at least one curve was changed
inline constexpr int kEditAlreadyDone = 1; // both chosen ends already lay at the meeting place
inline constexpr int kEditImpossible = 2; // no usable meeting place; nothing changed

// Moves the nearer end of each curve to the crossing of the two carriers (infinite lines,
// full circles). Returns one of the outcomes above.
int trimToIntersection(VariantCurve2D& curve0, VariantCurve2D& curve1);
// Moves the nearer end of each curve to its point of nearest approach to the other carrier.
int trimToNearest(VariantCurve2D& curve0, VariantCurve2D& curve1);
// The name the field application's commands use for the nearest-approach operation.
inline int extendToClosest(VariantCurve2D& curve0, VariantCurve2D& curve1)
{
    return trimToNearest(curve0, curve1);
}

} // namespace Tqn
