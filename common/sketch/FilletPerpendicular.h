#pragma once
// Paths from a straight source that turn through an arc of a given radius and end with a
// straight piece of a given length standing perpendicular on a target line or arc.

#include <vector>

#include "sketch/CompositeCurve2D.h"

namespace Tqn {

// Candidate paths, each: an optional line along the source, the arc of the radius, an
// optional perpendicular line of the length. At most one for a line target, two for an
// arc target; empty when the two cannot be connected. The path replaces the source and
// starts at its far end.
std::vector<CompositeCurve2D> perpendicularFillet(
    Point2D sourceStart, Point2D sourceEnd, const VariantCurve2D& target, double radius, double length);
inline std::vector<CompositeCurve2D> perpendicularFillet(
    const VariantCurve2D& source, const VariantCurve2D& target, double radius, double length)
{
    return perpendicularFillet(source.start, source.second, target, radius, length);
}
std::vector<CompositeCurve2D> perpendicularFilletToLine(
    Point2D sourceStart, Point2D sourceEnd, const VariantCurve2D& target, double radius, double length);
std::vector<CompositeCurve2D> perpendicularFilletToArc(
    Point2D sourceStart, Point2D sourceEnd, const VariantCurve2D& target, double radius, double length);

} // namespace Tqn
