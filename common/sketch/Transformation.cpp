/*
 * Builds, combines and inverts affine maps in the plane and in space, and reduces angles to one
 * turn. The last column holds the offset and the constant bottom row is implied, so products and
 * inverses treat that column separately. In a product the right-hand map acts first. The plain
 * inverses divide without checking, while the tryInverse forms test the determinant and the
 * result. Frames and rotations are built from unit directions, so their linear parts keep lengths.
 */
#include "sketch/Transformation.h"

#include <array>
#include <cmath>

#include "sketch/BoundingBox2D.h"

namespace Tqn {

namespace {

// Per position: near zero both must be near zero, otherwise the relative difference counts.
bool fuzzyMatch(double a, double b, double tolerance)
{
    // The tolerance is absolute near zero and relative to a elsewhere: with 0.001, 1000 matches
    // 1000.5, but 0 does not match 0.5. A NaN matches nothing.
    if (std::fabs(a) <= tolerance)
        return std::fabs(b) <= tolerance;
    return std::fabs(1.0 - b / a) <= tolerance;
}

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

// The order matters: an offset of 5 times a scale of 2 maps x to 2x + 5, while the reverse product
// gives 2x + 10.
Transformation2D Transformation2D::operator*(const Transformation2D& q) const
{
    Transformation2D r;
    r.m00 = m00 * q.m00 + m01 * q.m10;
    r.m01 = m00 * q.m01 + m01 * q.m11;
    r.m02 = m00 * q.m02 + m01 * q.m12 + m02;
    r.m10 = m10 * q.m00 + m11 * q.m10;
    r.m11 = m10 * q.m01 + m11 * q.m11;
    r.m12 = m10 * q.m02 + m11 * q.m12 + m12;
    return r;
}

// The determinant must not be zero. The offset is computed last because it is the old offset sent
// through the new linear part: 2x + 6 inverts to 0.5x - 3.
Transformation2D Transformation2D::inverse() const
{
    const double det = m00 * m11 - m10 * m01;
    Transformation2D r;
    r.m00 = m11 / det;
    r.m01 = -m01 / det;
    r.m10 = -m10 / det;
    r.m11 = m00 / det;
    r.m02 = -(r.m00 * m02 + r.m01 * m12);
    r.m12 = -(r.m10 * m02 + r.m11 * m12);
    return r;
}

std::optional<Transformation2D> Transformation2D::tryInverse() const
{
    const double det = determinant();
    if (!std::isfinite(det) || exactlyEqual(det, 0.0))
        return std::nullopt;
    // A nonzero determinant is not enough: with m00 = 1e-310 and m11 = 1, the entry 1 / 1e-310
    // overflows, and only the check of the entries catches it.
    const Transformation2D r = inverse();
    if (!allFinite({ r.m00, r.m01, r.m02, r.m10, r.m11, r.m12 }))
        return std::nullopt;
    return r;
}

bool Transformation2D::fuzzyEquals(const Transformation2D& o, double tolerance) const
{
    const std::array<double, 6> a { o.m00, o.m01, o.m02, o.m10, o.m11, o.m12 };
    const std::array<double, 6> b { m00, m01, m02, m10, m11, m12 };
    for (size_t i = 0; i < a.size(); ++i)
        if (!fuzzyMatch(a[i], b[i], tolerance))
            return false;
    return true;
}

// The planar offset moves to the fourth column, and z passes through unchanged.
Transformation3D Transformation3D::fromTransformation2D(const Transformation2D& t)
{
    return { t.m00, t.m01, 0.0, t.m02, t.m10, t.m11, 0.0, t.m12, 0.0, 0.0, 1.0, 0.0 };
}

Transformation3D Transformation3D::operator*(const Transformation3D& q) const
{
    const double l[3][4] = { { m00, m01, m02, m03 }, { m10, m11, m12, m13 }, { m20, m21, m22, m23 } };
    const double r[3][4]
        = { { q.m00, q.m01, q.m02, q.m03 }, { q.m10, q.m11, q.m12, q.m13 }, { q.m20, q.m21, q.m22, q.m23 } };
    double o[3][4];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            double s = l[i][0] * r[0][j] + l[i][1] * r[1][j] + l[i][2] * r[2][j];
            // The implied bottom row is 0 0 0 1, so only the offset column picks up the left-hand
            // offset.
            if (j == 3)
                s += l[i][3];
            o[i][j] = s;
        }
    }
    return { o[0][0], o[0][1], o[0][2], o[0][3], o[1][0], o[1][1], o[1][2], o[1][3], o[2][0], o[2][1], o[2][2],
        o[2][3] };
}

// Divides the transposed cofactors by the determinant, which must not be zero. The first three
// cofactors serve twice, in the determinant and as the first column of the result.
Transformation3D Transformation3D::inverse() const
{
    const double c00 = m11 * m22 - m12 * m21;
    const double c01 = m12 * m20 - m10 * m22;
    const double c02 = m10 * m21 - m11 * m20;
    const double det = m00 * c00 + m01 * c01 + m02 * c02;
    Transformation3D r;
    r.m00 = c00 / det;
    r.m01 = (m02 * m21 - m01 * m22) / det;
    r.m02 = (m01 * m12 - m02 * m11) / det;
    r.m10 = c01 / det;
    r.m11 = (m00 * m22 - m02 * m20) / det;
    r.m12 = (m02 * m10 - m00 * m12) / det;
    r.m20 = c02 / det;
    r.m21 = (m01 * m20 - m00 * m21) / det;
    r.m22 = (m00 * m11 - m01 * m10) / det;
    r.m03 = -(r.m00 * m03 + r.m01 * m13 + r.m02 * m23);
    r.m13 = -(r.m10 * m03 + r.m11 * m13 + r.m12 * m23);
    r.m23 = -(r.m20 * m03 + r.m21 * m13 + r.m22 * m23);
    return r;
}

std::optional<Transformation3D> Transformation3D::tryInverse() const
{
    const double det = m00 * (m11 * m22 - m12 * m21) + m01 * (m12 * m20 - m10 * m22) + m02 * (m10 * m21 - m11 * m20);
    if (!std::isfinite(det) || exactlyEqual(det, 0.0))
        return std::nullopt;
    const Transformation3D r = inverse();
    if (!allFinite({ r.m00, r.m01, r.m02, r.m03, r.m10, r.m11, r.m12, r.m13, r.m20, r.m21, r.m22, r.m23 }))
        return std::nullopt;
    return r;
}

// Compares offsets and linear entries with the same tolerance; the argument is the reference for
// relative differences, so swapping the operands can change a borderline result.
bool Transformation3D::fuzzyEquals(const Transformation3D& o, double tolerance) const
{
    const std::array<double, 12> a { o.m00, o.m01, o.m02, o.m03, o.m10, o.m11, o.m12, o.m13, o.m20, o.m21, o.m22,
        o.m23 };
    const std::array<double, 12> b { m00, m01, m02, m03, m10, m11, m12, m13, m20, m21, m22, m23 };
    for (size_t i = 0; i < a.size(); ++i)
        if (!fuzzyMatch(a[i], b[i], tolerance))
            return false;
    return true;
}

// The offset keeps c in place. A quarter turn about (1, 0) has offset (1, -1), which leaves (1, 0)
// fixed and takes (2, 0) to (1, 1).
Transformation2D rotationAbout(double angle, Point2D c)
{
    const double co = std::cos(angle);
    const double si = std::sin(angle);
    return { co, -si, c.x * (1.0 - co) + c.y * si, si, co, c.y * (1.0 - co) - c.x * si };
}

Transformation2D scaleAndOffset(double scale, Point2D offset)
{
    return { scale, 0.0, offset.x, 0.0, scale, offset.y };
}

// The rows are the frame's axes, so the map takes world points into the frame and origin to zero.
// Crossing twice strips the part of xDirection along the normal: with normal +z, (3, 0, 4) gives
// the x axis (1, 0, 0). The normal must not be zero, nor xDirection parallel to it.
Transformation3D frameFromNormal(const Point3D& origin, const Point3D& xDirection, const Point3D& normal)
{
    const Point3D n = normal / normal.length();
    const Point3D y = normalized(cross(n, xDirection));
    const Point3D x = cross(y, n);
    return { x.x, x.y, x.z, -dot(x, origin), y.x, y.y, y.z, -dot(y, origin), n.x, n.y, n.z, -dot(n, origin) };
}

// The length of axis is divided out, so it need only be nonzero. Positive angles turn
// counter-clockwise when seen with the axis pointing at the viewer.
Transformation3D axisRotation(const Point3D& axis, const Point3D& p, double angle)
{
    const Point3D u = axis / axis.length();
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    Transformation3D r;
    r.m00 = c + u.x * u.x * t;
    r.m01 = u.x * u.y * t - u.z * s;
    r.m02 = u.x * u.z * t + u.y * s;
    r.m10 = u.x * u.y * t + u.z * s;
    r.m11 = c + u.y * u.y * t;
    r.m12 = u.y * u.z * t - u.x * s;
    r.m20 = u.x * u.z * t - u.y * s;
    r.m21 = u.y * u.z * t + u.x * s;
    r.m22 = c + u.z * u.z * t;
    // (I - R) p keeps the points of the axis where they are.
    r.m03 = p.x - (r.m00 * p.x + r.m01 * p.y + r.m02 * p.z);
    r.m13 = p.y - (r.m10 * p.x + r.m11 * p.y + r.m12 * p.z);
    r.m23 = p.z - (r.m20 * p.x + r.m21 * p.y + r.m22 * p.z);
    return r;
}

// Centres the box in the view at the largest scale that fits both sides, with y flipped. For a 200
// by 100 view with margin 10 and a box of 0..90 by 0..20, the scales are 2 and 4, so 2 is used; x
// = 0 lands at 10, y = 0 at 70 and y = 20 at 30.
Transformation2D fitToViewTransformation(int width, int height, const BoundingBox2D& box, int margin)
{
    const double w = static_cast<double>(width) - 2.0 * margin;
    const double h = static_cast<double>(height) - 2.0 * margin;
    double xmin = box.xmin, xmax = box.xmax, ymin = box.ymin, ymax = box.ymax;
    // An empty or unbounded box is replaced by the origin, which then appears in the middle of the
    // view.
    if (box.isEmpty() || !std::isfinite(xmin) || !std::isfinite(xmax) || !std::isfinite(ymin) || !std::isfinite(ymax)) {
        xmin = xmax = ymin = ymax = 0.0;
    }
    const double bw = xmax - xmin;
    const double bh = ymax - ymin;
    double s;
    // A side without extent cannot set a scale, so the other side decides alone; a single point
    // gets scale 1.
    if (bw <= 0.0 && bh <= 0.0)
        s = 1.0;
    else if (bw <= 0.0)
        s = h / bh;
    else if (bh <= 0.0)
        s = w / bw;
    else
        s = std::min(w / bw, h / bh);
    // A margin that eats the view, or a box so thin that the scale overflows, falls back to scale 1.
    if (!std::isfinite(s) || s <= 0.0)
        s = 1.0;
    Transformation2D r { s, 0.0, width / 2.0 - s * (xmin + xmax) / 2.0, 0.0, -s,
        s * (ymin + ymax) / 2.0 + height / 2.0 };
    // Very large coordinates can overflow the offset even with a finite scale. Scale 1 is tried
    // first, and if the sum of the box limits overflows as well, centring on the box is given up.
    if (!std::isfinite(r.m02) || !std::isfinite(r.m12)) {
        s = 1.0;
        r = { s, 0.0, width / 2.0 - (xmin + xmax) / 2.0, 0.0, -s, (ymin + ymax) / 2.0 + height / 2.0 };
        if (!std::isfinite(r.m02) || !std::isfinite(r.m12))
            r = { 1.0, 0.0, width / 2.0, 0.0, -1.0, height / 2.0 };
    }
    return r;
}

double normalizeAngle(double angle)
{
    if (!std::isfinite(angle))
        return 0.0;
    if (angle >= 0.0 && angle < kTwoPi)
        return angle;
    // One added turn covers this range, so -pi/2 becomes 3pi/2. By contrast, -5pi/2 falls through
    // to fmod and stays at -pi/2.
    if (angle >= -kTwoPi && angle < 0.0) {
        const double r = angle + kTwoPi;
        return r < kTwoPi ? r : 0.0; // -1e-20 + 2*pi rounds to 2*pi
    }
    // Whole turns come off toward zero: below one negative turn the angle stays negative,
    // in (-2*pi, 0], as the callers that step arcs backwards expect.
    const double r = std::fmod(angle, kTwoPi);
    return r < kTwoPi ? r : 0.0;
}

} // namespace Tqn
