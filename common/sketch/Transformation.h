#pragma once
// Affine maps of the plane and of space, and angle normalisation.

#include <optional>

#include "sketch/Point.h"

namespace Tqn {

struct BoundingBox2D;

// A 2x3 matrix stored row by row: x' = m00*x + m01*y + m02, y' = m10*x + m11*y + m12.
struct Transformation2D {
    double m00 = 1.0, m01 = 0.0, m02 = 0.0;
    double m10 = 0.0, m11 = 1.0, m12 = 0.0;

    static constexpr Transformation2D identity() { return {}; }
    static constexpr Transformation2D translation(Point2D t) { return { 1.0, 0.0, t.x, 0.0, 1.0, t.y }; }

    // Right operand first, then this one.
    Transformation2D operator*(const Transformation2D& right) const;
    // No test for a zero determinant: a singular map gives non-finite entries.
    Transformation2D inverse() const;
    // The inverse, or nothing when the map is singular or the result not finite.
    std::optional<Transformation2D> tryInverse() const;
    Point2D apply(Point2D p, bool isPoint = true) const
    {
        return isPoint ? Point2D { m00 * p.x + m01 * p.y + m02, m10 * p.x + m11 * p.y + m12 }
                       : Point2D { m00 * p.x + m01 * p.y, m10 * p.x + m11 * p.y };
    }
    Point2D applyVector(Point2D v) const { return apply(v, false); }
    double determinant() const { return m00 * m11 - m10 * m01; }
    bool mirrors() const { return determinant() < 0.0; }
    bool fuzzyEquals(const Transformation2D& other, double tolerance) const;
};

// A 3x4 matrix stored row by row: coordinate i of the image is row_i . (x, y, z, 1).
struct Transformation3D {
    double m00 = 1.0, m01 = 0.0, m02 = 0.0, m03 = 0.0;
    double m10 = 0.0, m11 = 1.0, m12 = 0.0, m13 = 0.0;
    double m20 = 0.0, m21 = 0.0, m22 = 1.0, m23 = 0.0;

    static constexpr Transformation3D identity() { return {}; }
    static Transformation3D fromTransformation2D(const Transformation2D& t);

    Transformation3D operator*(const Transformation3D& right) const;
    // No test for a zero determinant.
    Transformation3D inverse() const;
    std::optional<Transformation3D> tryInverse() const;
    Point3D apply(const Point3D& p) const
    {
        return { m00 * p.x + m01 * p.y + m02 * p.z + m03, m10 * p.x + m11 * p.y + m12 * p.z + m13,
            m20 * p.x + m21 * p.y + m22 * p.z + m23 };
    }
    Point3D applyVector(const Point3D& v) const
    {
        return { m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
            m20 * v.x + m21 * v.y + m22 * v.z };
    }
    bool fuzzyEquals(const Transformation3D& other, double tolerance) const;
};

// Counter-clockwise rotation by angle about centre.
Transformation2D rotationAbout(double angle, Point2D centre);
Transformation2D scaleAndOffset(double scale, Point2D offset);
// World-to-frame map: x along xDirection projected into the plane, z along the normal.
Transformation3D frameFromNormal(const Point3D& origin, const Point3D& xDirection, const Point3D& normal);
// Right-handed rotation by angle about the line through pointOnAxis along axis.
Transformation3D axisRotation(const Point3D& axis, const Point3D& pointOnAxis, double angle);

// Fits the box into a view of width x height pixels less margin on every side, centred,
// y axis pointing down on the screen. Always finite: a box without extent (or an empty
// or non-finite one) keeps the scale 1 and is centred.
Transformation2D fitToViewTransformation(int width, int height, const BoundingBox2D& box, int margin);

// An angle from [-2*pi, 2*pi) brought into [0, 2*pi); other angles lose their whole turns
// toward zero, so an angle below -2*pi lands in (-2*pi, 0] (-5*pi gives -pi). A non-finite
// angle gives 0.
double normalizeAngle(double angle);

} // namespace Tqn
