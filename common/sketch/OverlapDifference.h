#pragma once
// The parts of a curve A that a curve B on the same line or circle does not cover.
// Each operation answers whether B covers a part of A and, only then, appends the
// uncovered parts of A to the output list.

#include <cstddef>
#include <functional>
#include <vector>

#include "sketch/VariantCurve2D.h"

namespace Tqn {

// Two straight curves.
bool lineOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& uncovered);
// Two arcs.
bool arcOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& uncovered);
// By kinds: a line and an arc never overlap.
bool curveOverlap(const VariantCurve2D& a, const VariantCurve2D& b, std::vector<VariantCurve2D>& uncovered);

// Finds a curve that covers a part of curve, which is a curve of the list given to
// coveredPartByPart or what an earlier find left of one (origin: its index in the list), and
// then appends the parts of curve it leaves uncovered, as curveOverlap does.
using CoverFinder
    = std::function<bool(const VariantCurve2D& curve, size_t origin, std::vector<VariantCurve2D>& uncovered)>;
// Whether every curve of the list is covered part by part: what a find leaves uncovered is
// looked for again until nothing is left. False at the first curve or part found nowhere, and
// when more than 64 parts per curve of the list and of the covering ones (coverCount of them)
// are looked for: a tolerance that splits a curve without end.
bool coveredPartByPart(const std::vector<VariantCurve2D>& curves, size_t coverCount, const CoverFinder& find);
// Whether the curves of b cover every curve of a, the first of b that overlaps taken each time.
bool coveredBy(const std::vector<VariantCurve2D>& a, const std::vector<VariantCurve2D>& b);

} // namespace Tqn
