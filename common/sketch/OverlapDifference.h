#pragma once
// The parts of a curve A that a curve B on the same line or circle does not cover.
// Each operation answers whether B covers a part of A and, only then, appends the
// uncovered parts of A to the output list.

#include <vector>

#include "sketch/VariantCurve2D.h"

namespace Tqn {

// Two straight curves.
bool lineOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& uncovered);
// Two arcs.
bool arcOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& uncovered);
// By kinds: a line and an arc never overlap.
bool curveOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& uncovered);

} // namespace Tqn
