/*
 * Computes the geometry of a single line or arc. An arc stores its start, centre and signed sweep,
 * positive for counter-clockwise, so its end is found by rotating the start radius. Lengths and
 * stations run from the start in the direction of travel: dividing by the radius gives an angle,
 * and the sweep supplies its sign. The queries return new values, while the two trim members
 * change both curves in place.
 */
#include "sketch/VariantCurve2D.h"

#include <cmath>

#include "sketch/Trim.h"

namespace Tqn {

namespace {

Point2D rotated(Point2D v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return { v.x * c - v.y * s, v.y * c + v.x * s };
}

double runningSign(double sweep)
{
    return sweep < 0.0 ? -1.0 : 1.0;
}

// The tangent of travel for a unit radius vector u.
Point2D tangentOf(Point2D u, double sweep)
{
    return sweep < 0.0 ? Point2D { u.y, -u.x } : Point2D { -u.y, u.x };
}

} // namespace

// The end gives only a direction, and the radius comes from the start. About (0, 0) from (1, 0) to
// (0, 1), the sweep is pi/2 counter-clockwise and -3*pi/2 clockwise.
VariantCurve2D makeArc(Point2D centre, Point2D start, Point2D end, bool clockwise)
{
    VariantCurve2D r { start, centre, 0.0 };
    if (distanceSquared(start, end) <= kPointToleranceSquared) {
        r.sweep = clockwise ? -kTwoPi : kTwoPi;
        return r;
    }
    const Point2D s = start - centre;
    const Point2D e = end - centre;
    const double s2 = s.lengthSquared();
    const double y = (s.x * e.y - e.x * s.y) / s2;
    // x and y are the end's coordinates in the frame of the start radius. Dividing by the larger
    // component of s avoids a division by zero when the radius lies along an axis.
    const double x = std::fabs(s.x) > std::fabs(s.y) ? (e.x + s.y * y) / s.x : (e.y - s.x * y) / s.y;
    const double a = normalizeAngle(std::atan2(y, x));
    r.sweep = clockwise ? a - kTwoPi : a;
    return r;
}

Point2D VariantCurve2D::endPoint() const
{
    if (isLine())
        return second;
    return second + rotated(start - second, sweep);
}

Point2D VariantCurve2D::pointAtLength(double length) const
{
    const Point2D d = start - second;
    const double r = d.length();
    return second + rotated(d, runningSign(sweep) * length / r);
}

Point2D VariantCurve2D::pointAtStation(double station) const
{
    if (exactlyEqual(station, 0.0))
        return start;
    if (isArc())
        return pointAtLength(station);
    // Guards the division by the length in pointAlongSegment, which has no test of its own.
    if (!(length() > 0.0))
        return start;
    return pointAlongSegment(*this, station);
}

Point2D pointAlongSegment(const VariantCurve2D& line, double distance)
{
    const Point2D v = line.second - line.start;
    return line.start + v * (distance / v.length());
}

Point2D VariantCurve2D::direction() const
{
    const Point2D v = second - start;
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

Point2D VariantCurve2D::startDirection() const
{
    const Point2D d = start - second;
    const double r2 = d.lengthSquared();
    if (r2 <= kPointToleranceSquared)
        return {};
    return tangentOf(d / std::sqrt(r2), sweep);
}

Point2D VariantCurve2D::endDirection() const
{
    const Point2D d = start - second;
    const double r2 = d.lengthSquared();
    if (r2 <= kPointToleranceSquared)
        return {};
    return tangentOf(rotated(d / std::sqrt(r2), sweep), sweep);
}

Point2D VariantCurve2D::directionAt(double length) const
{
    const Point2D d = start - second;
    const double r2 = d.lengthSquared();
    if (r2 <= kPointToleranceSquared)
        return {};
    const double r = std::sqrt(r2);
    return tangentOf(rotated(d / r, runningSign(sweep) * length / r), sweep);
}

double VariantCurve2D::length() const
{
    if (isLine())
        return (second - start).length();
    return radius() * std::fabs(sweep);
}

BoundingBox2D VariantCurve2D::boundingBox() const
{
    if (isLine())
        return { std::min(start.x, second.x), std::min(start.y, second.y), std::max(start.x, second.x),
            std::max(start.y, second.y) };
    const Point2D end = endPoint();
    const Point2D c = second;
    const double r = radius();
    const double absSweep = std::fabs(sweep);
    // The extreme points are tested counter-clockwise, so a clockwise arc is measured from its
    // end.
    const Point2D ref = sweep < 0.0 ? end : start;
    const double a0 = normalizeAngle(std::atan2(ref.y - c.y, ref.x - c.x));
    BoundingBox2D b = BoundingBox2D::fromPoint(start);
    // An axis extreme belongs to the box when the counter-clockwise angle from a0 to it is within
    // the sweep. A half circle from (1, 0) about (0, 0) has a0 = 0: it reaches pi/2 and pi but not
    // 3*pi/2, giving x from -1 to 1 and y from 0 to 1.
    if (normalizeAngle(kPi - a0) <= absSweep)
        b.xmin = c.x - r;
    // The rightmost point is taken at 2*pi rather than 0. When a0 is 0 the reference end already
    // lies there and is in the box anyway.
    if (absSweep >= kTwoPi - a0)
        b.xmax = c.x + r;
    if (normalizeAngle(3.0 * kHalfPi - a0) <= absSweep)
        b.ymin = c.y - r;
    if (normalizeAngle(kHalfPi - a0) <= absSweep)
        b.ymax = c.y + r;
    b.extend(end);
    return b;
}

double VariantCurve2D::angleOf(Point2D p) const
{
    const Point2D d = start - second;
    const Point2D q = p - second;
    const double d2 = d.lengthSquared();
    const double y = (d.x * q.y - q.x * d.y) / d2;
    const double x = std::fabs(d.x) > std::fabs(d.y) ? (d.y * y + q.x) / d.x : (q.y - d.x * y) / d.y;
    double a = std::atan2(y, x);
    // Clockwise arcs count angles the other way: from (1, 0) about (0, 0), the point (0, 1) is at
    // pi/2 on a counter-clockwise arc and at 3*pi/2 on a clockwise one.
    if (sweep < 0.0)
        a = -a;
    if (a < 0.0)
        a += kTwoPi;
    // -0 and tiny negatives plus 2*pi round to 2*pi, which lies outside the range.
    return a < kTwoPi ? a : 0.0;
}

VariantCurve2D VariantCurve2D::transformed(const Transformation2D& t) const
{
    if (isLine())
        return { t.apply(start), t.apply(second), kLineSweep };
    return transformedArc(t);
}

VariantCurve2D VariantCurve2D::transformedArc(const Transformation2D& t) const
{
    const double mag = std::fabs(sweep);
    // A mirroring map turns the running direction round, so a sweep of -1 becomes +1. The
    // magnitude is kept, which presumes a map that takes circles to circles, such as a rotation or
    // a uniform scale.
    const bool negative = t.mirrors() != (sweep < 0.0);
    return { t.apply(start), t.apply(second), negative ? -mag : mag };
}

std::pair<Point2D, Point2D> transformedSegment(const VariantCurve2D& line, const Transformation2D& t)
{
    return { t.apply(line.start), t.apply(line.second) };
}

VariantCurve2D VariantCurve2D::reversed() const
{
    if (isLine())
        return { second, start, kLineSweep };
    return { endPoint(), second, sweep < 0.0 ? std::fabs(sweep) : -std::fabs(sweep) };
}

std::optional<VariantCurve2D> VariantCurve2D::offset(double distance) const
{
    if (isLine()) {
        const Point2D n = perpendicular(direction()) * distance;
        return VariantCurve2D { start + n, second + n, kLineSweep };
    }
    const Point2D d = start - second;
    const double r = d.length();
    // Left of travel is outward on a clockwise arc and toward the centre on a counter-clockwise
    // one. Moving a counter-clockwise arc of radius 5 by 2 leaves radius 3.
    const Point2D n = sweep < 0.0 ? d / r : (second - start) / r;
    const Point2D ns = start + n * distance;
    // Rejects a start that lands on the centre or passes beyond it, where the radius would point
    // the opposite way.
    if (distanceSquared(ns, second) <= kPointToleranceSquared || dot(ns - second, d) <= 0.0)
        return std::nullopt;
    return VariantCurve2D { ns, second, sweep };
}

std::pair<VariantCurve2D, VariantCurve2D> VariantCurve2D::split(double length) const
{
    if (isLine()) {
        // Length 0 is answered without a division, so a line without extent can be split there.
        const Point2D p = exactlyEqual(length, 0.0) ? start : pointAlongSegment(*this, length);
        return { VariantCurve2D { start, p }, VariantCurve2D { p, second } };
    }
    const double r = radius();
    const double a = length / r;
    const double sigma = runningSign(sweep);
    // The two sweeps add up to the old one. With radius 2, sweep -1.5 and length 1 they are -0.5
    // and -1. The length must not exceed the arc's, or the second sweep changes sign.
    return { VariantCurve2D { start, second, sigma * a },
        VariantCurve2D { pointAtLength(length), second, sigma * (std::fabs(sweep) - a) } };
}

// Accepts either direction for lines. An arc's second point is its centre, so this is not an end
// point test for arcs.
bool VariantCurve2D::sameEndpoints(const VariantCurve2D& o, double tol) const
{
    const double t2 = tol * tol;
    return (distanceSquared(start, o.start) <= t2 && distanceSquared(second, o.second) <= t2)
        || (distanceSquared(start, o.second) <= t2 && distanceSquared(second, o.start) <= t2);
}

bool VariantCurve2D::sameCurve(const VariantCurve2D& o, double tol) const
{
    const double t2 = tol * tol;
    if (distanceSquared(second, o.second) > t2)
        return false;
    const Point2D e = endPoint();
    const Point2D oe = o.endPoint();
    // Arcs running in opposite directions are the same curve when their ends match crosswise.
    // Lines share one sweep value and so are compared start to start.
    if ((sweep < 0.0) != (o.sweep < 0.0))
        return distanceSquared(start, oe) <= t2 && distanceSquared(e, o.start) <= t2;
    return distanceSquared(start, o.start) <= t2 && distanceSquared(e, oe) <= t2;
}

EditResult VariantCurve2D::trimToIntersection(VariantCurve2D& other)
{
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    return Tqn::trimToIntersection(*this, other);
}

EditResult VariantCurve2D::trimToNearest(VariantCurve2D& other)
{
    return Tqn::trimToNearest(*this, other);
}

} // namespace Tqn
