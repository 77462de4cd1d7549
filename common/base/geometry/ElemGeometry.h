#pragma once

// Plan primitives on segments and circular arcs, shared by the contour
// elements and by contour fitting. Everything works in the XY plane; z is
// ignored. Positions are plan distances from a segment's or arc's start,
// along its direction; signed distances are positive to the left of the
// direction of travel.

#include "base/geometry/Geometry.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace Ulv {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Distance of two points in the plan.
inline double planDist(const Vec2& a, const Vec2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Projection of q onto the segment a-b. A segment shorter than the tolerance
// projects to its midpoint and answers false. Bounded: true only when the
// position lies within [-t, L + t]; the outputs are filled either way.
bool projectOnSegment(const Vec2& q, const Vec2& a, const Vec2& b, bool bounded, double tolerance, Vec2& foot,
    double& position, double& signedDistance);

// Crossing of the lines through a1-a2 and b1-b2, the longer segment serving
// as reference. Parallel (the probe rises less than 1e-12 across the
// reference) or degenerate: false. Bounded: the point must lie within both
// segments, widened by max(tolerance, 1e-16).
bool intersectLineLine(const Vec2& a1, const Vec2& a2, const Vec2& b1, const Vec2& b2, bool bounded, double tolerance,
    Vec2& point, double& positionA, double& positionB);

// Crossing of two infinite lines given by a point and a unit direction each;
// parallel when |det| < tolerance.
bool intersectLines(const Vec2& p, const Vec2& u, const Vec2& q, const Vec2& v, double tolerance, Vec2& point);

// A sweep brought into [0, 2pi) when counter-clockwise, (-2pi, 0] otherwise.
double normalizeSweep(bool ccw, double angle);

// Plan length of the arc from start to end about centre in the direction.
double arcLength2D(const Vec2& start, const Vec2& end, const Vec2& centre, bool ccw);

// Moves the centre onto the perpendicular bisector of start-end, keeping its
// side of the chord and the mean of its two radii.
void recentreArc(const Vec2& start, const Vec2& end, Vec2& centre);

// Radial projection of q onto the arc. A point on the centre answers false.
bool projectOnArc(const Vec2& q, const Vec2& start, const Vec2& end, const Vec2& centre, bool ccw, bool bounded,
    double tolerance, Vec2& foot, double& position, double& signedDistance);

// Moves an unbounded position on a circle of circumference u to its other
// representation when that lies nearer to the arc [0, l].
void wrapArcPosition(double& position, double circumference, double arcLength);

// Up to two crossings of a segment (or its line) with an arc (or its circle),
// ordered along the segment; answers their number.
int32_t intersectLineArc(const Vec2& l1, const Vec2& l2, const Vec2& a1, const Vec2& a2, const Vec2& centre, bool ccw,
    bool bounded, bool touching, double tolerance, Vec2& point1, Vec2& point2, double& segmentPos1, double& segmentPos2,
    double& arcPos1, double& arcPos2);

// Up to two crossings of arcs A and B, ordered along A; answers their number.
int32_t intersectArcArc(const Vec2& a1, const Vec2& a2, const Vec2& centreA, bool ccwA, const Vec2& b1, const Vec2& b2,
    const Vec2& centreB, bool ccwB, bool bounded, bool touching, double tolerance, Vec2& point1, Vec2& point2,
    double& aPos1, double& aPos2, double& bPos1, double& bPos2);

// The consistency check of chained elements: a joint that would open. Calls
// the thread's handler (if any) with the code, then throws
// IllegalStateException "Cont_Panic".
[[noreturn]] void contPanic(int32_t code = 0);
// The handler of this thread, called before the throw; returns the old one.
using ContPanicHandler = std::function<void(int32_t)>;
ContPanicHandler setContPanicHandler(ContPanicHandler handler);
// The code of this thread's last contour panic.
int32_t lastContPanicCode();

} // namespace Ulv
