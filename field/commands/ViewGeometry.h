#pragma once
// Small checks and point helpers the commands share.

#include <cmath>

#include "base/geometry/Geometry.h"

namespace TqnSD {
class MsrPickContResult;
}

namespace FieldCommands {

// Every entry is a finite number: a view or layer transform that is not finds nothing and selects
// nothing, rather than comparing NaN with the finger.
inline bool isFiniteTransform(const Ulv::Trf3& t)
{
    for (const auto& row : t.m)
        for (double v : row)
            if (!std::isfinite(v))
                return false;
    return true;
}

// The point a contour pick snaps to, in measurement coordinates: the vertex it snapped to, else
// the start of the element in its first half (parameter below 0.5) and its end from the half on.
Ulv::Vec3 pickContResultPoint(const TqnSD::MsrPickContResult& pick);
// The same point in the coordinates of the picked polyline (the layer's plane), (0, 0, 0) for a
// pick that is not valid or holds no element.
Ulv::Vec3 pickContResultLocalPoint(const TqnSD::MsrPickContResult& pick);

} // namespace FieldCommands
