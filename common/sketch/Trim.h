#pragma once
// Making two picked lines or arcs meet: at the crossing of their carriers, or, where they
// cannot cross, at their points of nearest approach. Both curves change in place.

#include "sketch/forward.h"

namespace Tqn {

// The outcome of a two-curve edit (declared in forward.h, so that the curve can name it).
enum class EditResult : int {
    Changed = 0, // at least one curve was changed
    AlreadyDone = 1, // both chosen ends already lay at the meeting place
    Impossible = 2, // no usable meeting place; nothing changed
};

// Moves the nearer end of each curve to the crossing of the two carriers (infinite lines,
// full circles).
[[nodiscard]] EditResult trimToIntersection(VariantCurve2D& curve0, VariantCurve2D& curve1);
// Moves the nearer end of each curve to its point of nearest approach to the other carrier.
[[nodiscard]] EditResult trimToNearest(VariantCurve2D& curve0, VariantCurve2D& curve1);
// The name the field application's commands use for the nearest-approach operation.
[[nodiscard]] inline EditResult extendToClosest(VariantCurve2D& curve0, VariantCurve2D& curve1)
{
    return trimToNearest(curve0, curve1);
}

} // namespace Tqn
