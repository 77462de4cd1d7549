#pragma once
// Boxes, lines, planes and circular arcs in space, their intersections and distances.

#include <optional>
#include <vector>

#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"

namespace Tqn {

// Empty when min.x > max.x (only the x pair is tested).
struct BoundingBox3D {
    Point3D min { 1.0, 1.0, 1.0 };
    Point3D max { 0.0, 0.0, 0.0 };

    static BoundingBox3D fromCorners(const Point3D& p, const Point3D& q);
    bool isEmpty() const { return !(min.x <= max.x); }
    void extend(const Point3D& p);
    void extend(const BoundingBox3D& other);
    BoundingBox3D transformed(const Transformation3D& t) const;
};

// A line through (or segment between) two points; stations run from first toward second.
struct Line3D {
    Point3D first;
    Point3D second;

    double length() const { return (second - first).length(); }
    Point3D pointAt(double station) const;
    // Stations of the closest approach of the two infinite lines; nothing when parallel.
    std::optional<StationPair> closestStations(const Line3D& other) const;
};

// The points p with normal . p = d.
struct Plane3D {
    Point3D normal { 0.0, 0.0, 1.0 };
    double d = 0.0;
};

// Runs from start counter-clockwise about the unit axis by sweep (not negative).
struct Arc3D {
    Point3D start;
    Point3D centre;
    Point3D axis { 0.0, 0.0, 1.0 };
    double sweep = 0.0;

    double radius() const { return (start - centre).length(); }
    Point3D endPoint() const;
    Point3D pointAtLength(double length) const;
    BoundingBox3D boundingBox() const;
    // Angle of p in the arc's frame, in (-pi, pi].
    double angleOf(const Point3D& p) const;
    // World-to-frame map: start on the +x axis, axis along +z.
    Transformation3D frame() const;
};

std::optional<Line3D> intersectPlanes(const Plane3D& a, const Plane3D& b);
bool intersectLinePlane(const Line3D& line, const Plane3D& plane, std::vector<double>& stations);
bool intersectSegmentPlane(const Line3D& segment, const Plane3D& plane, std::vector<double>& stations);
bool intersectLineArc3D(StationPairs& out, const Line3D& line, const Arc3D& arc, double limitLine, double limitArc);
bool intersectArcPlane(const Arc3D& arc, const Plane3D& plane, std::vector<double>& stations, double limitArc);

Point3D pointAlongSegment3D(const Line3D& segment, double distance);
double pointLineDistanceSquared3D(const Point3D& p, const Line3D& line);
double pointSegmentDistanceSquared3D(const Point3D& p, const Line3D& segment);
double pointArcDistanceSquared3D(const Point3D& p, const Arc3D& arc);
double segmentDistanceSquared3D(const Line3D& a, const Line3D& b);
// Global minima: the crossing through the other curve's plane, a dense scan and a
// golden-section refinement around the best samples.
double arcSegmentDistanceSquared3D(const Line3D& segment, const Arc3D& arc);
double arcArcDistanceSquared3D(const Arc3D& a, const Arc3D& b);

} // namespace Tqn
