#include "sketch/TransformedBox2D.h"

#include <cmath>
#include <limits>

namespace Tqn {

namespace {

double inverseSlope(Point2D a, Point2D b)
{
    const double dy = a.y - b.y;
    if (!(std::fabs(dy) > kZeroComponent))
        return std::numeric_limits<double>::quiet_NaN();
    return (a.x - b.x) / dy;
}

// The ray from (cx, cy) toward +x crosses the edge a-b, with b the edge's reference corner.
bool crosses(Point2D a, Point2D b, double slope, double cx, double cy)
{
    if ((a.y > cy) == (b.y > cy))
        return false;
    return b.x + (cy - b.y) * slope > cx;
}

} // namespace

TransformedBox2D::TransformedBox2D(const BoundingBox2D& box, const Transformation2D& t)
{
    // An inverted y range (or NaN on either axis) is as empty as an inverted x range.
    valid = box.xmin <= box.xmax && box.ymin <= box.ymax;
    if (!valid)
        return;
    c0 = t.apply({ box.xmin, box.ymin });
    c1 = t.apply({ box.xmax, box.ymin });
    c2 = t.apply({ box.xmax, box.ymax });
    c3 = t.apply({ box.xmin, box.ymax });
    s0 = inverseSlope(c3, c0);
    s1 = inverseSlope(c0, c1);
    s2 = inverseSlope(c1, c2);
    s3 = inverseSlope(c2, c3);
}

bool TransformedBox2D::overlaps(const BoundingBox2D& box, double tolerance) const
{
    if (!valid)
        return false;
    if (box.touchesSegment(c0, c1, tolerance) || box.touchesSegment(c1, c2, tolerance)
        || box.touchesSegment(c2, c3, tolerance) || box.touchesSegment(c3, c0, tolerance))
        return true;
    if (box.isEmpty())
        return false;
    const double cx = (box.xmin + box.xmax) / 2.0;
    const double cy = (box.ymin + box.ymax) / 2.0;
    int n = 0;
    n += crosses(c3, c0, s0, cx, cy);
    n += crosses(c0, c1, s1, cx, cy);
    n += crosses(c1, c2, s2, cx, cy);
    n += crosses(c2, c3, s3, cx, cy);
    return (n % 2) == 1;
}

} // namespace Tqn
