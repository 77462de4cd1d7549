#pragma once
// One straight segment or one circular arc as a plain value.

#include <optional>
#include <utility>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "sketch/forward.h"

namespace Tqn {

// A pair of stations: the first on the first curve named, the second on the other.
struct StationPair {
    double first = 0.0;
    double second = 0.0;
};
using StationPairs = std::vector<StationPair>;
// The limit of an unbounded curve (an infinite line, a full circle) in the intersection routines.
inline constexpr double kUnbounded = -1.0;

struct VariantCurve2D {
    Point2D start;
    Point2D second; // a line's end point, an arc's centre
    double sweep = kLineSweep;

    constexpr VariantCurve2D() = default;
    constexpr VariantCurve2D(Point2D s, Point2D e, double sw = kLineSweep)
        : start(s)
        , second(e)
        , sweep(sw)
    {
    }
    static constexpr VariantCurve2D line(Point2D s, Point2D e) { return { s, e, kLineSweep }; }
    static constexpr VariantCurve2D arc(Point2D s, Point2D centre, double sw) { return { s, centre, sw }; }

    // A curve is a line exactly when its sweep is the sentinel; NaN sweeps are arcs.
    constexpr bool isLine() const { return exactlyEqual(sweep, kLineSweep); }
    constexpr bool isArc() const { return !isLine(); }
    Point2D centre() const { return second; }
    double radius() const { return (start - second).length(); }
    double radiusSquared() const { return (start - second).lengthSquared(); }

    Point2D endPoint() const;
    // Arcs: the point at a length along the arc (not clamped).
    Point2D pointAtLength(double length) const;
    // Lines: unit direction (the zero vector for a line of length 0).
    Point2D direction() const;
    // Arcs: unit tangents (zero when the radius is at most the point tolerance).
    Point2D startDirection() const;
    Point2D endDirection() const;
    Point2D directionAt(double length) const;
    // Unit direction of travel at the start or end, for either kind.
    Point2D tangentAtStart() const { return isLine() ? direction() : startDirection(); }
    Point2D tangentAtEnd() const { return isLine() ? direction() : endDirection(); }
    // Either kind: the point at a station (extrapolated beyond the ends; station 0 and a
    // line without length give the start exactly).
    Point2D pointAtStation(double station) const;
    // Either kind: the unit direction of travel at a station.
    Point2D directionAtStation(double station) const { return isLine() ? direction() : directionAt(station); }
    double length() const;
    BoundingBox2D boundingBox() const;
    // Arcs: angle from the start to p in the running direction, in [0, 2*pi).
    double angleOf(Point2D p) const;
    VariantCurve2D transformed(const Transformation2D& t) const;
    VariantCurve2D transformedArc(const Transformation2D& t) const;
    VariantCurve2D reversed() const;
    // Moved by distance to the left of the running direction; nothing when an arc collapses.
    std::optional<VariantCurve2D> offset(double distance) const;
    std::pair<VariantCurve2D, VariantCurve2D> split(double length) const;
    bool sameEndpoints(const VariantCurve2D& other, double tolerance) const;
    bool sameCurve(const VariantCurve2D& other, double tolerance) const;
    bool isFinite() const { return start.isFinite() && second.isFinite() && !std::isnan(sweep); }

    // Bounded intersections (see Intersect2D.h).
    bool intersectLineLine(const VariantCurve2D& other, StationPairs& out) const;
    bool intersectLineArc(const VariantCurve2D& arc, StationPairs& out) const;
    bool intersectLineInfinite(Point2D p0, Point2D p1, StationPairs& out) const;
    bool intersectArcArc(const VariantCurve2D& other, StationPairs& out) const;

    // Two-curve edits of this curve and other (see Trim.h, which defines the result); both
    // change in place.
    [[nodiscard]] EditResult trimToIntersection(VariantCurve2D& other);
    [[nodiscard]] EditResult trimToNearest(VariantCurve2D& other);
    [[nodiscard]] EditResult extendToClosest(VariantCurve2D& other) { return trimToNearest(other); }
};

// An arc about centre from start toward the direction of end; a full circle when start
// and end coincide.
VariantCurve2D makeArc(Point2D centre, Point2D start, Point2D end, bool clockwise);
// Lines: the point at a distance from the start (extrapolated outside the segment).
Point2D pointAlongSegment(const VariantCurve2D& line, double distance);
std::pair<Point2D, Point2D> transformedSegment(const VariantCurve2D& line, const Transformation2D& t);

} // namespace Tqn
