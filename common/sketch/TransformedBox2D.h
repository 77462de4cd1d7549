#pragma once
// An axis-aligned box carried by a 2D transformation, tested for overlap with another box.

#include "sketch/BoundingBox2D.h"

namespace Tqn {

struct TransformedBox2D {
    Point2D c0, c1, c2, c3;
    // Inverse slopes dx/dy of the edges c0-c3, c1-c0, c2-c1, c3-c2; NaN for horizontal edges.
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    // Whether the source box was non-empty on both axes.
    bool valid = false;

    TransformedBox2D() = default;
    TransformedBox2D(const BoundingBox2D& box, const Transformation2D& t);

    bool overlaps(const BoundingBox2D& box, double tolerance) const;
};

} // namespace Tqn
