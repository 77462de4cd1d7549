/*
 * Copies values one by one between the two libraries' point and transformation types, keeping no
 * state and checking nothing.
 */
#include "sketch/BaseConversions.h"

namespace Tqn {

std::vector<Ulv::Vec3> toVec3List(std::span<const Point3D> points)
{
    std::vector<Ulv::Vec3> r;
    r.reserve(points.size());
    for (const Point3D& p : points)
        r.emplace_back(p.x, p.y, p.z, false);
    return r;
}

Ulv::Trf3 toTrf3(const Transformation3D& t)
{
    Ulv::Trf3 r(t.m00, t.m01, t.m02, t.m03, t.m10, t.m11, t.m12, t.m13, t.m20, t.m21, t.m22, t.m23);
    r.isDerivative = false;
    return r;
}

Transformation3D toTransformation3D(const Ulv::Trf3& t)
{
    // A derivative flag set on t is dropped, so a round trip through toTrf3 returns it clear.
    return { t.m[0][0], t.m[0][1], t.m[0][2], t.m[0][3], t.m[1][0], t.m[1][1], t.m[1][2], t.m[1][3], t.m[2][0],
        t.m[2][1], t.m[2][2], t.m[2][3] };
}

} // namespace Tqn
