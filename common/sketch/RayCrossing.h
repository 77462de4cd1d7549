#pragma once
// Even-odd counter of the crossings of the horizontal ray from a point toward +x. Feed it
// segments, arcs and whole chains (outlines and their holes alike), then read inside.

#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"

namespace Tqn {

class CompositeCurve2D;

struct RayCrossing {
    bool inside = false;
    Point2D point;
    Point2D pen; // end of the curve added last by a chain operation

    RayCrossing() = default;
    explicit RayCrossing(Point2D p)
        : point(p)
    {
    }

    // The straight segment from the curve's start to its second point (the sweep is not read).
    void addSegment(const VariantCurve2D& curve) { addSegment(curve.start, curve.second); }
    void addSegment(Point2D p0, Point2D p1)
    {
        // Half-open rule: a vertex on the ray's line counts once for a chain passing through it.
        if ((p0.y > point.y) == (p1.y > point.y))
            return;
        if (p0.x > point.x && p1.x > point.x) {
            inside = !inside;
            return;
        }
        if (p0.x <= point.x && p1.x <= point.x)
            return;
        if ((point.y - p0.y) * (p1.x - p0.x) / (p1.y - p0.y) > point.x - p0.x)
            inside = !inside;
    }
    void addArc(const VariantCurve2D& arc);
    void addCurve(const VariantCurve2D& c)
    {
        if (c.isLine())
            addSegment(c.start, c.second);
        else
            addArc(c);
    }
    // All curves of a non-empty chain with the implicit closing segments between them.
    void addChain(const CompositeCurve2D& chain);
    void addChain(const CompositeCurve2D& chain, const Transformation2D& t);
};

} // namespace Tqn
