#include "formats/DxfGeometry.h"

namespace Tqn {

DxfTransform DxfTransform::compose(const DxfTransform& a, const DxfTransform& b)
{
    DxfTransform r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            double v = j == 3 ? a.m[i][3] : 0.0;
            for (int k = 0; k < 3; ++k)
                v += a.m[i][k] * b.m[k][j];
            r.m[i][j] = v;
        }
    }
    return r;
}

bool dxfObjectCoordinateSystem(const DxfVec3& extrusion, double elevation, DxfTransform& out)
{
    if (!isFinite(extrusion) || !std::isfinite(elevation))
        return false;
    const double len = length(extrusion);
    if (!(len > 1e-12) || !std::isfinite(len))
        return false;
    const DxfVec3 n = extrusion * (1.0 / len);
    // The arbitrary-axis rule every DXF program shares: near the world z axis the
    // OCS x axis comes from world y, elsewhere from world z.
    constexpr double limit = 1.0 / 64.0;
    DxfVec3 ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit) ? cross(DxfVec3 { 0, 1, 0 }, n)
                                                                    : cross(DxfVec3 { 0, 0, 1 }, n);
    ax = ax * (1.0 / length(ax));
    const DxfVec3 ay = cross(n, ax);
    out.setColumn(0, ax);
    out.setColumn(1, ay);
    out.setColumn(2, n);
    out.setColumn(3, n * elevation);
    return true;
}

} // namespace Tqn
