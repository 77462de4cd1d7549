#pragma once
// The measurement's points and transformations as the DXF records take them;
// shared by the measurement data and measurement sketch exports.

#include "base/geometry/Geometry.h"
#include "formats/DxfGeometry.h"

namespace Tqn {

inline DxfVec3 dxfVec(const Ulv::Vec3& v)
{
    return { v.x, v.y, v.z };
}

inline DxfTransform dxfTransform(const Ulv::Trf3& t)
{
    DxfTransform d;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            d.m[r][c] = t.m[r][c];
    return d;
}

} // namespace Tqn
