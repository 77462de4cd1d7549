#pragma once

// Plain geometric values of the base library: points and directions, affine
// transforms and the axis-aligned box. None of them persists itself; the
// persisted forms derive from these.
//
// Every vector and transform carries a derivative flag. A vector with the flag
// set is a direction (or the derivative of a point) and is never translated; a
// transform with the flag set is the derivative of a transform. That flag is
// what tells a point from a direction everywhere in the geometry code.

#include <cstdint>

namespace Ulv {

class Trf2;
class Trf3;

// The smallest normal double; angles short-cut to 0 below it.
inline constexpr double kSmallestNormal = 2.2250738585072014e-308;

class Vec2 {
public:
    double x = 0.0;
    double y = 0.0;
    bool isDerivative = false;

    constexpr Vec2() = default;
    constexpr Vec2(double ax, double ay, bool derivative = false)
        : x(ax)
        , y(ay)
        , isDerivative(derivative)
    {
    }

    double length() const;
    double distance(const Vec2& other) const;
    double squaredDistance(const Vec2& other) const;

    Vec2 operator+(const Vec2& b) const { return Vec2(x + b.x, y + b.y); }
    Vec2 operator-(const Vec2& b) const { return Vec2(x - b.x, y - b.y); }
    Vec2 operator*(double f) const { return Vec2(x * f, y * f); }
    Vec2 operator/(double f) const { return Vec2(x / f, y / f); }

    // Sign change in place; the flag is kept.
    void negate()
    {
        x = -x;
        y = -y;
    }
    // (x, y) becomes (-y, x).
    void rotate90();
    // (x, y) becomes (y, -x).
    void rotateMinus90();

    // atan2(y, x), but 0 whenever |y| is below the smallest normal double.
    double angle() const;
    // Signed angle from this vector to b, in (-pi, pi].
    double angleTo(const Vec2& b) const;

    // Applies t in place: the translation only for a point; a point takes
    // the transform's flag, a direction keeps its own.
    void transform(const Trf2& t);
};

inline Vec2 operator*(double f, const Vec2& v)
{
    return v * f;
}

// Divides by the length when it is above 0; a zero vector stays as it is.
void normalize2D(Vec2& v);

// Swaps the two vectors of a pair (start and end of a 2D segment), flags included.
void exchange2D(Vec2& a, Vec2& b);

// Members in the order x, y, flag, z.
class Vec3 : public Vec2 {
public:
    double z = 0.0;

    constexpr Vec3() = default;
    constexpr Vec3(double ax, double ay, double az, bool derivative = false)
        : Vec2(ax, ay, derivative)
        , z(az)
    {
    }

    double length() const;
    double distance(const Vec3& other) const;
    double squaredDistance(const Vec3& other) const;

    Vec3 operator+(const Vec3& b) const { return Vec3(x + b.x, y + b.y, z + b.z); }
    Vec3 operator-(const Vec3& b) const { return Vec3(x - b.x, y - b.y, z - b.z); }
    Vec3 operator*(double f) const { return Vec3(x * f, y * f, z * f); }
    Vec3 operator/(double f) const { return Vec3(x / f, y / f, z / f); }

    double dot(const Vec3& b) const { return x * b.x + y * b.y + z * b.z; }
    Vec3 cross(const Vec3& b) const { return Vec3(y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x); }

    // In place, only when the length is above 0.
    void normalize();
    // Unsigned angle between the two vectors, in [0, pi]; 0 or pi when one is zero
    // or they are parallel.
    double angleTo(const Vec3& b) const;

    void transform(const Trf3& t);
};

inline Vec3 operator*(double f, const Vec3& v)
{
    return v * f;
}

// 2x3 affine transform, rows (m00 m01 m02) and (m10 m11 m12); column 2 is the translation.
class Trf2 {
public:
    double m[2][3] = { { 1.0, 0.0, 0.0 }, { 0.0, 1.0, 0.0 } };
    bool isDerivative = false;

    constexpr Trf2() = default;
    constexpr Trf2(double m00, double m01, double m02, double m10, double m11, double m12)
        : m { { m00, m01, m02 }, { m10, m11, m12 } }
    {
    }

    static constexpr Trf2 identity() { return Trf2(); }
    // Maps a point to its coordinates along d and along d turned by +90 degrees,
    // measured from o. d is used as it is, not normalised.
    static Trf2 frame(const Vec2& o, const Vec2& d);

    // Value at (row, column); 0 outside rows 0..1 and columns 0..2.
    double at(int row, int col) const;
    // Address of (row, column); null outside.
    double* element(int row, int col);
    const double* element(int row, int col) const;

    // True when the linear part reverses orientation.
    bool isMirror() const;

    // this = this * b.
    Trf2& operator*=(const Trf2& b);

    // Writes the inverse into target and answers true; false (target untouched)
    // for a singular matrix. A derivative transform cannot be inverted:
    // OperationNotSupportedException.
    bool invert(Trf2& target) const;

    Vec2 operator*(const Vec2& v) const;
    void apply(Vec2& v) const;
};

// 3x4 affine transform stored row by row; column 3 is the translation.
class Trf3 {
public:
    double m[3][4] = { { 1.0, 0.0, 0.0, 0.0 }, { 0.0, 1.0, 0.0, 0.0 }, { 0.0, 0.0, 1.0, 0.0 } };
    bool isDerivative = false;

    constexpr Trf3() = default;
    constexpr Trf3(double m00, double m01, double m02, double m03, double m10, double m11, double m12, double m13,
        double m20, double m21, double m22, double m23)
        : m { { m00, m01, m02, m03 }, { m10, m11, m12, m13 }, { m20, m21, m22, m23 } }
    {
    }

    static constexpr Trf3 identity() { return Trf3(); }

    // World-to-frame transform: origin o, z along n, x along the part of p at
    // right angles to n. Zero-length axes are left unnormalised. Clears the flag.
    void setFrame(const Vec3& o, const Vec3& n, const Vec3& p);
    // The same frame under the names other modules use.
    void setRotation(const Vec3& o, const Vec3& n, const Vec3& d) { setFrame(o, n, d); }
    static Trf3 fromOriginAxes(const Vec3& o, const Vec3& zAxis, const Vec3& xDirection);

    double at(int row, int col) const;
    double* element(int row, int col);
    const double* element(int row, int col) const;

    Trf3& operator*=(const Trf3& b);

    // As Trf2::invert.
    bool invert(Trf3& target) const;

    Vec3 operator*(const Vec3& v) const;
    void apply(Vec3& v) const;
};

// Axis-aligned box: minimum corner, maximum corner, valid flag. A box that is
// not valid is empty and is replaced by the first point or box added.
class Rect_Ax {
public:
    Vec3 minCorner;
    Vec3 maxCorner;
    bool valid = false;

    Rect_Ax() = default;
    Rect_Ax(double x1, double y1, double z1, double x2, double y2, double z2);
    Rect_Ax(const Rect_Ax& other) = default;
    // Copies (valid flag included) and orders per axis.
    Rect_Ax& operator=(const Rect_Ax& other);

    void clear();
    void setCorners(const Vec3& a, const Vec3& b);
    // Copies the other box's corners and sets valid, whatever the other's flag.
    void copyCorners(const Rect_Ax& other);
    // Swaps the two values of each axis whose minimum is above its maximum.
    void order();

    void extend(const Vec3& p);
    void extend(const Rect_Ax& other);

    double width() const;
    double height() const;
    double area() const { return width() * height(); }

    // Plan overlap (x and y only) with the tolerance widened to 2t, as the
    // intersection search expects.
    bool overlaps(const Rect_Ax& other, double t) const;
    bool contains2D(const Vec2& p, double t) const;
    // Plan distance of p to the box, 0 inside.
    double distance2D(const Vec2& p) const;
    // The corners off the plan diagonal, each at the height of its
    // perpendicular foot on the diagonal (which rises from the minimum to
    // the maximum corner). A box without plan extent answers its plan point,
    // at the minimum height upper left and the maximum lower right.
    Vec3 upperLeftOnDiagonal() const;
    Vec3 lowerRightOnDiagonal() const;

    // Box of the circular arc from s to e around centre (x and y of c used),
    // counter-clockwise when ccw.
    void setArcBox(const Vec3& s, const Vec3& e, const Vec2& centre, bool ccw);
};

} // namespace Ulv
