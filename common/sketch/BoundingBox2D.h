#pragma once
// Axis-aligned box of the plane. Empty whenever xmin <= xmax does not hold (NaN included).

#include "sketch/Point.h"
#include "sketch/Transformation.h"

namespace Tqn {

struct BoundingBox2D {
    double xmin = 1.0;
    double ymin = 1.0;
    double xmax = 0.0;
    double ymax = 0.0;

    constexpr BoundingBox2D() = default;
    constexpr BoundingBox2D(double x0, double y0, double x1, double y1)
        : xmin(x0)
        , ymin(y0)
        , xmax(x1)
        , ymax(y1)
    {
    }
    static constexpr BoundingBox2D empty() { return {}; }
    static BoundingBox2D fromPoint(Point2D p) { return { p.x, p.y, p.x, p.y }; }

    bool isEmpty() const { return !(xmin <= xmax); }
    double width() const { return xmax - xmin; }
    double height() const { return ymax - ymin; }
    Point2D minimum() const { return { xmin, ymin }; }
    Point2D maximum() const { return { xmax, ymax }; }
    Point2D centre() const { return { (xmin + xmax) / 2.0, (ymin + ymax) / 2.0 }; }

    void extend(Point2D p);
    void extend(const BoundingBox2D& other);
    BoundingBox2D transformed(const Transformation2D& t) const;
    // Whether the segment p0-p1 meets the box grown by tolerance on every side. An empty
    // box meets nothing.
    bool touchesSegment(Point2D p0, Point2D p1, double tolerance) const;
    // Whether the two boxes overlap when grown by tolerance; empty boxes overlap nothing.
    bool overlaps(const BoundingBox2D& other, double tolerance) const;
};

} // namespace Tqn
