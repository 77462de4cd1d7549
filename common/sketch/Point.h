/*
 * Plain value types for the geometry code, with their arithmetic and the measures built on it.
 * Lengths and distances also come squared, so that tolerance tests such as coincide need no root.
 * The division operators do not check the divisor: a zero gives infinities or NaN, which isFinite
 * detects.
 */
#pragma once
// 2D and 3D points and vectors of the curve kernel, in millimetres.

#include <cmath>

#include "sketch/Tolerances.h"

namespace Tqn {

struct Point2D {
    double x = 0.0;
    double y = 0.0;

    // Starts at the origin, so a sum of points can begin with a fresh one, as meanOfPoints does.
    constexpr Point2D() = default;
    constexpr Point2D(double px, double py)
        : x(px)
        , y(py)
    {
    }

    constexpr Point2D operator+(Point2D o) const { return { x + o.x, y + o.y }; }
    constexpr Point2D operator-(Point2D o) const { return { x - o.x, y - o.y }; }
    constexpr Point2D operator-() const { return { -x, -y }; }
    constexpr Point2D operator*(double s) const { return { x * s, y * s }; }
    constexpr Point2D operator/(double s) const { return { x / s, y / s }; }
    Point2D& operator+=(Point2D o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point2D& operator-=(Point2D o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }

    constexpr double lengthSquared() const { return x * x + y * y; }
    // hypot avoids the overflow in between that squaring very large coordinates would cause.
    double length() const { return std::hypot(x, y); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y); }
};

constexpr Point2D operator*(double s, Point2D p)
{
    return p * s;
}
constexpr double dot(Point2D a, Point2D b)
{
    return a.x * b.x + a.y * b.y;
}
// Positive when b lies counter-clockwise from a, zero when they are parallel: (1, 0) and (0, 1)
// give 1. For an a of length 1 it is the signed distance of b from the line through the origin
// along a.
constexpr double cross(Point2D a, Point2D b)
{
    return a.x * b.y - a.y * b.x;
}
constexpr double distanceSquared(Point2D a, Point2D b)
{
    return (a - b).lengthSquared();
}
inline double distance(Point2D a, Point2D b)
{
    return (a - b).length();
}
// The left normal (rotated by +90 degrees).
constexpr Point2D perpendicular(Point2D v)
{
    return { -v.y, v.x };
}
// A zero vector comes back unchanged instead of being divided by zero, so a caller cannot count on
// a result of length 1.
inline Point2D normalized(Point2D v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}
// Signed angle from a to b in (-pi, pi], positive counter-clockwise. The cosine part is taken
// through the larger component of a, as the angle of a point on an arc is.
inline double signedAngle(Point2D a, Point2D b)
{
    // y and x are the sine and cosine, both scaled by |b| / |a|, which does not change the angle
    // from atan2. For a = (2, 0) and b = (0, 3), y = 6 / 4 = 1.5 and x = 0, which gives pi/2. a
    // must not be zero.
    const double y = cross(a, b) / a.lengthSquared();
    const double x = std::fabs(a.x) > std::fabs(a.y) ? (a.y * y + b.x) / a.x : (b.y - a.x * y) / a.y;
    return std::atan2(y, x);
}
// The tolerance is a squared distance and the limit itself still counts as coinciding. Nearness
// does not carry over: a near b and b near c do not make a near c.
inline bool coincide(Point2D a, Point2D b, double toleranceSquared = kPointToleranceSquared)
{
    return distanceSquared(a, b) <= toleranceSquared;
}
constexpr bool exactlyEqual(Point2D a, Point2D b)
{
    return exactlyEqual(a.x, b.x) && exactlyEqual(a.y, b.y);
}

struct Point3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Point3D() = default;
    constexpr Point3D(double px, double py, double pz)
        : x(px)
        , y(py)
        , z(pz)
    {
    }

    constexpr Point3D operator+(const Point3D& o) const { return { x + o.x, y + o.y, z + o.z }; }
    constexpr Point3D operator-(const Point3D& o) const { return { x - o.x, y - o.y, z - o.z }; }
    constexpr Point3D operator-() const { return { -x, -y, -z }; }
    constexpr Point3D operator*(double s) const { return { x * s, y * s, z * s }; }
    constexpr Point3D operator/(double s) const { return { x / s, y / s, z / s }; }

    constexpr double lengthSquared() const { return x * x + y * y + z * z; }
    double length() const { return std::sqrt(lengthSquared()); }
    bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

constexpr Point3D operator*(double s, const Point3D& p)
{
    return p * s;
}
constexpr double dot(const Point3D& a, const Point3D& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Follows the right-hand rule: the x axis crossed with the y axis gives the z axis. Parallel
// vectors give zero.
constexpr Point3D cross(const Point3D& a, const Point3D& b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}
constexpr double distanceSquared(const Point3D& a, const Point3D& b)
{
    return (a - b).lengthSquared();
}
// As in 2D, a zero vector is returned as it is.
inline Point3D normalized(const Point3D& v)
{
    const double l = v.length();
    return l > 0.0 ? v / l : v;
}

} // namespace Tqn
