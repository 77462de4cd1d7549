/*
 * Grows, maps and tests axis-aligned boxes. Both ways of extending let the first content replace
 * an empty box, so its placeholder bounds never enter the result; mapping a box starts from an
 * empty one and relies on this.
 */
#include "sketch/BoundingBox2D.h"

#include <algorithm>
#include <cmath>

namespace Tqn {

void BoundingBox2D::extend(Point2D p)
{
    if (isEmpty()) {
        *this = fromPoint(p);
        return;
    }
    // With xmin <= xmax a value cannot lie beyond both bounds, so one branch per axis is enough;
    // NaN changes nothing here.
    if (p.x < xmin)
        xmin = p.x;
    else if (p.x > xmax)
        xmax = p.x;
    if (p.y < ymin)
        ymin = p.y;
    else if (p.y > ymax)
        ymax = p.y;
}

void BoundingBox2D::extend(const BoundingBox2D& o)
{
    if (o.isEmpty())
        return;
    if (isEmpty()) {
        *this = o;
        return;
    }
    xmin = std::min(xmin, o.xmin);
    ymin = std::min(ymin, o.ymin);
    xmax = std::max(xmax, o.xmax);
    ymax = std::max(ymax, o.ymax);
}

BoundingBox2D BoundingBox2D::transformed(const Transformation2D& t) const
{
    BoundingBox2D r;
    if (isEmpty())
        return r;
    // A rotation can make any corner the extreme one, so all four are needed: a unit square turned
    // by 45 degrees gets a box about 1.414 wide.
    r.extend(t.apply({ xmin, ymin }));
    r.extend(t.apply({ xmax, ymax }));
    r.extend(t.apply({ xmin, ymax }));
    r.extend(t.apply({ xmax, ymin }));
    return r;
}

bool BoundingBox2D::touchesSegment(Point2D p0, Point2D p1, double tol) const
{
    if (isEmpty())
        return false;
    const double dx = p1.x - p0.x;
    const double dy = p1.y - p0.y;
    const bool zx = std::fabs(dx) < kZeroComponent;
    const bool zy = std::fabs(dy) < kZeroComponent;
    const double loX = std::min(p0.x, p1.x), hiX = std::max(p0.x, p1.x);
    const double loY = std::min(p0.y, p1.y), hiY = std::max(p0.y, p1.y);
    if (zx && zy)
        return xmin <= hiX + tol && loX <= xmax + tol && ymin <= hiY + tol && ymax + tol >= loY;
    if (zx) {
        if (!(xmax + tol >= loX && xmin - tol <= hiX))
            return false;
        const double t1 = (ymax + tol - p0.y) / dy;
        const double t2 = (ymin - tol - p0.y) / dy;
        return std::min(t1, t2) <= 1.0 && std::max(t1, t2) >= 0.0;
    }
    if (zy) {
        if (!(ymax + tol >= loY && ymin - tol <= hiY))
            return false;
        const double t1 = (xmax + tol - p0.x) / dx;
        const double t2 = (xmin - tol - p0.x) / dx;
        return std::min(t1, t2) <= 1.0 && std::max(t1, t2) >= 0.0;
    }
    const double ax = (xmax + tol - p0.x) / dx, bx = (xmin - tol - p0.x) / dx;
    const double ay = (ymax + tol - p0.y) / dy, by = (ymin - tol - p0.y) / dy;
    // l is the last entry into the two slabs and m the first exit, as parameters from 0 at p0 to 1
    // at p1. For a box from 0 to 2 on both axes, tol 0 and a segment from (-1, 1) to (3, 2), l is
    // 0.25 and m is 0.75, so they meet.
    const double l = std::max(std::min(ax, bx), std::min(ay, by));
    const double m = std::min(std::max(ax, bx), std::max(ay, by));
    return l <= m && l <= 1.0 && m >= 0.0;
}

bool BoundingBox2D::overlaps(const BoundingBox2D& o, double tol) const
{
    if (isEmpty() || o.isEmpty())
        return false;
    // The tolerance counts once per gap: boxes 0.5 apart need a tol of 0.5, not 0.25.
    return xmax + tol >= o.xmin && o.xmax + tol >= xmin && ymax + tol >= o.ymin && o.ymax + tol >= ymin;
}

} // namespace Tqn
