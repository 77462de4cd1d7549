#pragma once
// Distances and projections between points, lines, arcs and chains. Most results are
// squared, for comparison with squared tolerances.

#include <limits>
#include <span>

#include "sketch/VariantCurve2D.h"

namespace Tqn {

// What a distance to nothing (an empty chain) reports.
inline constexpr double kNoDistance = std::numeric_limits<double>::max();

// Distance to the infinite line through a line curve (to its start when it has no length).
double pointLineDistance(Point2D p, const VariantCurve2D& line);
double pointSegmentDistanceSquared(Point2D p, const VariantCurve2D& line);
double pointArcDistance(Point2D p, const VariantCurve2D& arc);
double pointArcDistanceSquared(Point2D p, const VariantCurve2D& arc);
// Either kind.
double pointCurveDistanceSquared(Point2D p, const VariantCurve2D& curve);
double pointChainDistanceSquared(Point2D p, std::span<const VariantCurve2D> curves);

// Two segments a0-a1 and the line curve b.
double segmentDistanceSquared(Point2D a0, Point2D a1, const VariantCurve2D& line);
// Exact: 0 when the curves cross or touch, otherwise the smallest of the closed-form candidates.
double arcSegmentDistanceSquared(const VariantCurve2D& arc, const VariantCurve2D& line);
double arcArcDistanceSquared(const VariantCurve2D& arc, const VariantCurve2D& other);
double curveDistanceSquared(const VariantCurve2D& a, const VariantCurve2D& b);
double segmentChainDistanceSquared(const VariantCurve2D& line, std::span<const VariantCurve2D> curves);
double arcChainDistanceSquared(const VariantCurve2D& arc, std::span<const VariantCurve2D> curves);
double chainDistanceSquared(std::span<const VariantCurve2D> a, std::span<const VariantCurve2D> b);

Point2D nearestPointOnArc(Point2D p, const VariantCurve2D& arc);
Point2D nearestPointOnCircle(Point2D p, const VariantCurve2D& arc);
// Station of the projection, clamped to [0, L].
double projectOnSegment(Point2D p, const VariantCurve2D& line);
double stationOnLine(Point2D p, const VariantCurve2D& line);
double stationOnArc(Point2D p, const VariantCurve2D& arc);

// Closest point of a curve to p with its station along the curve.
struct ClosestPoint {
    double station = 0.0;
    Point2D point;
    double distanceSquared = 0.0;
};
ClosestPoint closestPointOnCurve(Point2D p, const VariantCurve2D& curve);

} // namespace Tqn
