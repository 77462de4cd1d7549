#pragma once
// The kernel's space values in the base library's form, for code that hands them on.

#include <span>
#include <vector>

#include "base/geometry/Geometry.h"
#include "sketch/Point.h"
#include "sketch/Transformation.h"

namespace Tqn {

// Positions (derivative flag clear), in order; the result has room for exactly the input.
std::vector<Ulv::Vec3> toVec3List(std::span<const Point3D> points);
// The same twelve values in the same order, derivative flag clear.
Ulv::Trf3 toTrf3(const Transformation3D& t);
// The other way: the twelve values in the same order (the derivative flag is not kept).
Transformation3D toTransformation3D(const Ulv::Trf3& t);

} // namespace Tqn
