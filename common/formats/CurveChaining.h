#pragma once
// Joins loose curves end to end into chains through a grid of their end
// points, so that the work grows with the number of curves, not its square.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sketch/CompositeCurve2D.h"
#include "sketch/VariantCurve2D.h"

namespace Tqn {

// One curve of a chain: its index in the input and whether it runs backwards.
struct ChainLink {
    size_t index = 0;
    bool reversed = false;
};
using ChainLinks = std::vector<ChainLink>;

// Chains in the order of their lowest-numbered curve. A chain grows from the
// end of its first curve, then backwards from its start; at each joint the
// lowest-numbered free curve with an end within the tolerance is taken. A
// chain stops growing once it closes. Curves that are not finite, and curves
// closed on themselves (full circles), stay alone.
std::vector<ChainLinks> chainCurveLinks(std::span<const VariantCurve2D> curves, double toleranceSquared);

// The same, with the curves turned where the chain runs against them.
std::vector<CompositeCurve2D> chainCurves(std::span<const VariantCurve2D> curves, double toleranceSquared);

} // namespace Tqn
