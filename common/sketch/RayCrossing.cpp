/*
 * Decides whether a point lies inside outlines by flipping a flag at each place where the ray from
 * the point toward +x crosses a curve. The point must be set before the first curve is added, and
 * the flag carries on over all chains, so a hole flips it back. Chains are closed on the fly: the
 * pen holds the end of the previous curve, and a straight segment joins it to the next start.
 */
#include "sketch/RayCrossing.h"

#include <cmath>

#include "sketch/CompositeCurve2D.h"

namespace Tqn {

namespace {

// Angular slack of the end-point rules (radians).
constexpr double kAngleSlack = 1e-14;

} // namespace

// The circle meets the ray's line at two angles, t on the right half and its mirror on the left.
// Each one flips the flag if it lies on the arc and to the right of the point. With centre (0, 0),
// radius 5 and point (0, 3) the crossings are at x = 4 and x = -4, and only the first can count.
void RayCrossing::addArc(const VariantCurve2D& arc)
{
    const Point2D c = arc.second;
    const Point2D s = arc.start;
    const double sweep = arc.sweep;
    const double dx = point.x - c.x;
    const double dy = point.y - c.y;
    const double r2 = (s - c).lengthSquared();
    if (dx >= 0.0 && r2 <= dx * dx)
        return;
    // A line that misses the circle or just touches it crosses nothing. The return also keeps the
    // radius above zero and the argument of asin below 1 in size.
    if (r2 <= dy * dy)
        return;
    const double a0 = std::atan2(s.y - c.y, s.x - c.x);
    const double r = std::sqrt(r2);
    const double t = std::asin(dy / r);
    const double sign = sweep < 0.0 ? -1.0 : 1.0;
    const double absSweep = std::fabs(sweep);
    // Measures the angle from the arc's start in the direction of its sweep. An arc end on the
    // ray's line counts only if the arc lies above the line there, which agrees with the half-open
    // rule of addSegment, so a vertex shared with a neighbour is not counted twice.
    auto belongs = [&](double a, bool rightHand) {
        double f = sign * (a - a0);
        if (std::fabs(f) < kAngleSlack)
            return rightHand ? sweep >= 0.0 : sweep < 0.0;
        // One turn is enough, as both angles lie between -pi and pi: start 3 and angle -3 give -6,
        // which becomes about 0.28.
        if (f < 0.0)
            f += kTwoPi;
        if (std::fabs(f - absSweep) < kAngleSlack)
            return rightHand ? sweep < 0.0 : sweep >= 0.0;
        return f < absSweep;
    };
    const double ct = std::cos(t);
    if (belongs(t, true) && dx / r < ct)
        inside = !inside;
    const double left = t >= 0.0 ? kPi - t : -kPi - t;
    if (belongs(left, false) && dx / r < -ct)
        inside = !inside;
}

void RayCrossing::addChain(const CompositeCurve2D& chain)
{
    if (chain.isEmpty())
        return;
    const auto& curves = chain.curves();
    // Starting at the end of the last curve makes the first segment close the chain. If the ends
    // coincide, that segment has no height and counts nothing.
    pen = curves.back().endPoint();
    for (const VariantCurve2D& c : curves) {
        addSegment(pen, c.start);
        if (c.isLine()) {
            addSegment(c.start, c.second);
            pen = c.second;
        }
        else {
            addArc(c);
            pen = c.endPoint();
        }
    }
}

// The curves are mapped one by one into the frame of the point, so no transformed copy of the
// chain is built.
void RayCrossing::addChain(const CompositeCurve2D& chain, const Transformation2D& t)
{
    if (chain.isEmpty())
        return;
    const auto& curves = chain.curves();
    pen = curves.back().transformed(t).endPoint();
    for (const VariantCurve2D& c : curves) {
        if (c.isLine()) {
            const Point2D a = t.apply(c.start);
            const Point2D b = t.apply(c.second);
            addSegment(pen, a);
            addSegment(a, b);
            pen = b;
        }
        else {
            const VariantCurve2D m = c.transformedArc(t);
            addSegment(pen, m.start);
            addArc(m);
            pen = m.endPoint();
        }
    }
}

} // namespace Tqn
