#pragma once
// Plain geometry records exchanged with the DXF reader and writer. They carry
// no behaviour of the sketch kernel on purpose, so the format code stays a
// leaf that any caller can adapt to its own point and transform types.

#include <cmath>

namespace Tqn {

struct DxfVec2 {
    double x = 0.0;
    double y = 0.0;
};

struct DxfVec3 {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

inline DxfVec3 operator+(const DxfVec3& a, const DxfVec3& b)
{
    return { a.x + b.x, a.y + b.y, a.z + b.z };
}
inline DxfVec3 operator-(const DxfVec3& a, const DxfVec3& b)
{
    return { a.x - b.x, a.y - b.y, a.z - b.z };
}
inline DxfVec3 operator*(const DxfVec3& a, double s)
{
    return { a.x * s, a.y * s, a.z * s };
}
inline double dot(const DxfVec3& a, const DxfVec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline DxfVec3 cross(const DxfVec3& a, const DxfVec3& b)
{
    return { a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x };
}
inline double length(const DxfVec3& a)
{
    return std::sqrt(dot(a, a));
}
inline bool isFinite(const DxfVec3& a)
{
    return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z);
}
inline bool isFinite(const DxfVec2& a)
{
    return std::isfinite(a.x) && std::isfinite(a.y);
}

// An affine 3D map as a 3x4 matrix, rows of (linear part | translation).
struct DxfTransform {
    double m[3][4] = { { 1, 0, 0, 0 }, { 0, 1, 0, 0 }, { 0, 0, 1, 0 } };

    DxfVec3 map(const DxfVec3& p) const
    {
        return { m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3] };
    }
    DxfVec3 map(const DxfVec2& p) const { return map(DxfVec3 { p.x, p.y, 0.0 }); }
    DxfVec3 mapDirection(const DxfVec3& d) const
    {
        return { m[0][0] * d.x + m[0][1] * d.y + m[0][2] * d.z, m[1][0] * d.x + m[1][1] * d.y + m[1][2] * d.z,
            m[2][0] * d.x + m[2][1] * d.y + m[2][2] * d.z };
    }
    DxfVec3 column(int c) const { return { m[0][c], m[1][c], m[2][c] }; }
    void setColumn(int c, const DxfVec3& v)
    {
        m[0][c] = v.x;
        m[1][c] = v.y;
        m[2][c] = v.z;
    }

    static DxfTransform identity() { return {}; }
    // The map that applies b first and then a.
    static DxfTransform compose(const DxfTransform& a, const DxfTransform& b);
    static DxfTransform translation(const DxfVec3& t)
    {
        DxfTransform r;
        r.setColumn(3, t);
        return r;
    }
};

// The object coordinate system of a DXF extrusion direction: the columns are the
// OCS x axis, y axis and the (normalised) extrusion; the translation moves the
// OCS origin to elevation along the extrusion. An extrusion that is not finite
// or of zero length gives no system.
bool dxfObjectCoordinateSystem(const DxfVec3& extrusion, double elevation, DxfTransform& out);

} // namespace Tqn
