/*
 * Computes plan geometry on bare points: projections onto segments and arcs, crossings of lines,
 * segments and arcs, and arc lengths. Each routine moves the problem into a local frame along a
 * line, or along the line joining two centres, solves it there and maps the result back. Positions
 * are plan distances from the start of the segment or arc, and signed distances are positive to
 * the left of travel. The bounded variants accept positions up to the tolerance beyond either end.
 * The panic functions at the end keep their state per thread and use none of the geometry.
 */
#include "base/geometry/ElemGeometry.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Ulv {

namespace {

// Positive when b lies counter-clockwise of a; the side and sweep signs below depend on this.
double cross(const Vec2& a, const Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}
double dot(const Vec2& a, const Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

thread_local ContPanicHandler t_panicHandler;
thread_local int32_t t_lastPanicCode = 0;

// The range rule shared by the bounded intersections: a second point out of
// range is dropped, a first point out of range is replaced by the second.
int32_t dropOutOfRange(int32_t count, Vec2& p1, Vec2& p2, double& s1, double& s2, double& q1, double& q2, double t,
    double lengthS, double lengthQ)
{
    auto inRange = [&](double s, double q) { return -t <= s && s <= lengthS + t && -t <= q && q <= lengthQ + t; };
    // The second point must be tested first: if the first then fails, the second can replace it
    // without another check. With both out of range the count goes 2, 1, 0. The outputs still hold
    // values at 0, so callers must go by the count.
    if (count == 2 && !inRange(s2, q2))
        count = 1;
    if (count >= 1 && !inRange(s1, q1)) {
        p1 = p2;
        s1 = s2;
        q1 = q2;
        --count;
    }
    return count;
}

} // namespace

bool projectOnSegment(const Vec2& q, const Vec2& a, const Vec2& b, bool bounded, double tolerance, Vec2& foot,
    double& position, double& signedDistance)
{
    const double l = planDist(a, b);
    // A zero-length segment has no direction even with a zero tolerance.
    if (tolerance > l || l <= 0.0) {
        // The outputs are filled even though the result is false: the midpoint serves as foot and
        // half the length as position.
        foot = Vec2((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
        position = l / 2.0;
        signedDistance = planDist(q, foot);
        if (cross(b - a, q - foot) < 0.0)
            signedDistance = -signedDistance;
        return false;
    }
    const Vec2 u((b.x - a.x) / l, (b.y - a.y) / l);
    const Vec2 d = q - a;
    position = dot(d, u);
    // For a (0,0), b (10,0) and q (3,4) this gives position 3, distance 4 and foot (3,0).
    signedDistance = -d.x * u.y + d.y * u.x;
    foot = Vec2(a.x + position * u.x, a.y + position * u.y, q.isDerivative);
    if (!bounded)
        return true;
    return -tolerance <= position && position <= l + tolerance;
}

bool intersectLineLine(const Vec2& a1, const Vec2& a2, const Vec2& b1, const Vec2& b2, bool bounded, double tolerance,
    Vec2& point, double& positionA, double& positionB)
{
    const double la = planDist(a1, a2);
    const double lb = planDist(b1, b2);
    // The longer segment supplies the axis, so the direction is divided by the larger length; on a
    // tie b is used. The positions are assigned back to A and B at the end.
    const bool aIsReference = la > lb;
    const Vec2& r1 = aIsReference ? a1 : b1;
    const Vec2& r2 = aIsReference ? a2 : b2;
    const Vec2& p1 = aIsReference ? b1 : a1;
    const Vec2& p2 = aIsReference ? b2 : a2;
    const double lr = aIsReference ? la : lb;
    const double lp = aIsReference ? lb : la;
    if (lr <= 0.0)
        return false;
    const Vec2 u((r2.x - r1.x) / lr, (r2.y - r1.y) / lr);
    auto local = [&](const Vec2& p, double& x, double& y) {
        const Vec2 d = p - r1;
        x = dot(d, u);
        y = -d.x * u.y + d.y * u.x;
    };
    double x1, y1, x2, y2;
    local(p1, x1, y1);
    local(p2, x2, y2);
    const double dy = y2 - y1;
    // Parallel and collinear segments, overlapping ones included, return false with the outputs
    // untouched. The limit applies to the height difference in the local frame, not to an angle.
    if (std::fabs(dy) < 1e-12 || lp <= 0.0)
        return false;
    // Finds where the probe crosses the axis, y = 0. For a (0,0)-(10,0) and b (4,-2)-(4,2), x is
    // 4, so position A is 4 and position B is 2.
    const double x = x1 - (x2 - x1) * y1 / dy;
    const double posRef = x;
    const double posProbe = ((x - x1) * (x2 - x1) + (0.0 - y1) * dy) / lp;
    point = Vec2(r1.x + x * u.x, r1.y + x * u.y);
    positionA = aIsReference ? posRef : posProbe;
    positionB = aIsReference ? posProbe : posRef;
    if (!bounded)
        return true;
    const double t = std::max(tolerance, 1e-16);
    return -t <= posRef && posRef <= lr + t && -t <= posProbe && posProbe <= lp + t;
}

bool intersectLines(const Vec2& p, const Vec2& u, const Vec2& q, const Vec2& v, double tolerance, Vec2& point)
{
    const double det = cross(u, v);
    // The determinant scales with the lengths of u and v, so the tolerance is a sine only for unit
    // vectors. The second test stops a division by zero when the tolerance is 0.
    if (std::fabs(det) < tolerance || exactlyEqual(det, 0.0))
        return false;
    const double s = cross(q - p, v) / det;
    point = Vec2(p.x + s * u.x, p.y + s * u.y);
    return true;
}

double normalizeSweep(bool ccw, double angle)
{
    // fmod keeps the sign of the angle, so one added or subtracted turn is enough. A clockwise
    // sweep given as +90 degrees becomes -270, and a whole turn becomes 0.
    double r = std::fmod(angle, kTwoPi);
    if (ccw && r < 0.0)
        r += kTwoPi;
    if (!ccw && r > 0.0)
        r -= kTwoPi;
    return r;
}

double arcLength2D(const Vec2& start, const Vec2& end, const Vec2& centre, bool ccw)
{
    const Vec2 u = start - centre;
    const Vec2 v = end - centre;
    const double c = cross(u, v);
    const double d = dot(u, v);
    double angle = 0.0;
    if (!(std::fabs(c) <= kSmallestNormal && std::fabs(d) <= kSmallestNormal))
        angle = std::atan2(c, d);
    // The radius comes from the start alone; the end gives only a direction. From (1,0) to (0,1)
    // about the origin the length is about 1.571 counter-clockwise and 4.712 clockwise. Equal
    // start and end give 0, not a full circumference.
    return std::fabs(normalizeSweep(ccw, angle) * std::hypot(u.x, u.y));
}

void recentreArc(const Vec2& start, const Vec2& end, Vec2& centre)
{
    const Vec2 chord = end - start;
    const double c = std::hypot(chord.x, chord.y);
    if (c < 1e-4)
        return;
    // Start and end stay fixed, and the centre moves to the chord's perpendicular bisector on its
    // old side. With a chord of 6 and distances 4 and 6, the mean radius is 5 and the centre ends
    // 4 from the chord. If the chord exceeds twice the mean radius, the centre falls on its
    // midpoint.
    const double rho = (planDist(centre, start) + planDist(centre, end)) / 2.0;
    const double h = std::sqrt(std::max(rho * rho - (c / 2.0) * (c / 2.0), 0.0));
    const double side = cross(chord, centre - start) >= 0.0 ? 1.0 : -1.0;
    const Vec2 normal(-chord.y / c, chord.x / c);
    centre = Vec2(
        (start.x + end.x) / 2.0 + side * h * normal.x, (start.y + end.y) / 2.0 + side * h * normal.y, end.isDerivative);
}

bool projectOnArc(const Vec2& q, const Vec2& start, const Vec2& end, const Vec2& centre, bool ccw, bool bounded,
    double tolerance, Vec2& foot, double& position, double& signedDistance)
{
    const double r = planDist(start, centre);
    const double o = planDist(q, centre);
    // Near the centre no direction to the circle can be found, so the start stands in as foot and
    // the result is false even when unbounded.
    if (o < 1e-4) {
        foot = start;
        position = 0.0;
        signedDistance = ccw ? -(o - r) : (o - r);
        return false;
    }
    foot = Vec2(centre.x + (q.x - centre.x) * r / o, centre.y + (q.y - centre.y) * r / o);
    signedDistance = ccw ? -(o - r) : (o - r);
    position = arcLength2D(start, foot, centre, ccw);
    if (!bounded)
        return true;
    const double l = arcLength2D(start, end, centre, ccw);
    // A foot just before the start measures almost a full turn. With radius 1 and tolerance 0.01,
    // a foot 0.005 before the start measures 6.278 and becomes -0.005, which passes the range
    // test.
    if (position - kTwoPi * r >= -tolerance)
        position -= kTwoPi * r;
    return -tolerance <= position && position <= l + tolerance;
}

void wrapArcPosition(double& position, double circumference, double arcLength)
{
    // Off the arc, the position is expressed from the nearer arc end. With circumference 10 and
    // arc length 4, position 9 is 5 past the end but 1 before the start, so it becomes -1. Ties
    // and positions on the arc stay unchanged.
    const double s = position;
    if (s < 0.0 && -s > (s + circumference) - arcLength)
        position = s + circumference;
    else if (s > arcLength && s - arcLength > circumference - s)
        position = s - circumference;
}

int32_t intersectLineArc(const Vec2& l1, const Vec2& l2, const Vec2& a1, const Vec2& a2, const Vec2& centre, bool ccw,
    bool bounded, bool touching, double tolerance, Vec2& point1, Vec2& point2, double& segmentPos1, double& segmentPos2,
    double& arcPos1, double& arcPos2)
{
    const double t = tolerance;
    const double ll = planDist(l1, l2);
    if (t > ll || ll <= 0.0)
        return 0;
    const double r = planDist(a1, centre);
    const double la = arcLength2D(a1, a2, centre, ccw);
    const Vec2 u((l2.x - l1.x) / ll, (l2.y - l1.y) / ll);
    const Vec2 dc = centre - l1;
    // g is the position along the line nearest the centre, and f is the centre's signed offset
    // from the line.
    const double g = dot(dc, u);
    const double f = -dc.x * u.y + dc.y * u.x;
    const double h = std::fabs(f);
    double x1, y1, x2, y2;
    int32_t count;
    if (r < h) {
        if (!touching || h > 2.0 * t + r)
            return 0;
        x1 = x2 = g;
        // A near miss is reported halfway across the gap between line and circle. With radius 5,
        // offset 5.01 and tolerance 0.01 the point lies 0.005 off the line.
        y1 = y2 = (f < 0.0 ? -1.0 : 1.0) * (h - r) / 2.0;
        count = 1;
    }
    else {
        const double k = std::sqrt(std::max(r * r - f * f, 0.0));
        // Crossings this close together merge into one touching point, or into none if touching is
        // not wanted. Otherwise radius 5 and offset 3 give points at g - 4 and g + 4.
        if (t > k) {
            x1 = x2 = g;
            y1 = y2 = 0.0;
            count = touching ? 1 : 0;
            if (count == 0)
                return 0;
        }
        else {
            x1 = g - k;
            x2 = g + k;
            y1 = y2 = 0.0;
            count = 2;
        }
    }
    auto toPlane = [&](double x, double y) { return Vec2(l1.x + x * u.x - y * u.y, l1.y + x * u.y + y * u.x); };
    point1 = toPlane(x1, y1);
    point2 = toPlane(x2, y2);
    segmentPos1 = x1;
    segmentPos2 = x2;
    arcPos1 = arcLength2D(a1, point1, centre, ccw);
    arcPos2 = arcLength2D(a1, point2, centre, ccw);
    if (segmentPos1 > segmentPos2) {
        std::swap(point1, point2);
        std::swap(segmentPos1, segmentPos2);
        std::swap(arcPos1, arcPos2);
    }
    if (!bounded)
        return count;
    const double full = kTwoPi * r;
    if (arcPos1 - full >= -t)
        arcPos1 -= full;
    if (arcPos2 - full >= -t)
        arcPos2 -= full;
    return dropOutOfRange(count, point1, point2, segmentPos1, segmentPos2, arcPos1, arcPos2, t, ll, la);
}

int32_t intersectArcArc(const Vec2& a1, const Vec2& a2, const Vec2& centreA, bool ccwA, const Vec2& b1, const Vec2& b2,
    const Vec2& centreB, bool ccwB, bool bounded, bool touching, double tolerance, Vec2& point1, Vec2& point2,
    double& aPos1, double& aPos2, double& bPos1, double& bPos2)
{
    const double t = tolerance;
    const double o = planDist(centreA, centreB);
    // Concentric circles return 0, even when they coincide.
    if (t > o || o <= 0.0)
        return 0;
    const double r1 = planDist(a1, centreA);
    const double r2 = planDist(b1, centreB);
    const Vec2 u((centreB.x - centreA.x) / o, (centreB.y - centreA.y) / o);
    double x, y1 = 0.0, y2 = 0.0;
    int32_t count;
    if (std::fabs(r1 - r2) < o && o < r1 + r2) {
        // x is the distance from centre A to the common chord. Radii 13 and 15 with centres 14
        // apart give x = 5 and half chord 12.
        x = ((r1 * r1 - r2 * r2) / o + o) / 2.0;
        const double h = std::sqrt(std::max(r1 * r1 - x * x, 0.0));
        if (t > h) {
            if (!touching)
                return 0;
            count = 1;
        }
        else {
            y1 = h;
            y2 = -h;
            count = 2;
        }
    }
    else {
        if (!touching)
            return 0;
        if (o >= r1 + r2) {
            if (o - t > r1 + r2)
                return 0;
            // Outside contact: the midpoint between the facing sides of the circles. Radii 3 and 2
            // at distance 5.01 give 3.005.
            x = (r1 + o - r2) / 2.0;
        }
        else {
            if (r2 - r1 > o + t || r1 - r2 > o + t)
                return 0;
            // Inside contact: the point lies beyond the smaller circle's centre, on B's side if A
            // is larger and on the opposite side otherwise, midway between the two rims.
            x = r1 > r2 ? (r1 + r2 + o) / 2.0 : (o - r1 - r2) / 2.0;
        }
        count = 1;
    }
    auto toPlane
        = [&](double px, double py) { return Vec2(centreA.x + px * u.x - py * u.y, centreA.y + px * u.y + py * u.x); };
    point1 = toPlane(x, y1);
    point2 = toPlane(x, y2);
    aPos1 = arcLength2D(a1, point1, centreA, ccwA);
    aPos2 = arcLength2D(a1, point2, centreA, ccwA);
    bPos1 = arcLength2D(b1, point1, centreB, ccwB);
    bPos2 = arcLength2D(b1, point2, centreB, ccwB);
    // Points are ordered along arc A; the positions on B may therefore descend.
    if (aPos1 > aPos2) {
        std::swap(point1, point2);
        std::swap(aPos1, aPos2);
        std::swap(bPos1, bPos2);
    }
    if (!bounded)
        return count;
    const double fullA = kTwoPi * r1;
    const double fullB = kTwoPi * r2;
    if (aPos1 - fullA >= -t)
        aPos1 -= fullA;
    if (aPos2 - fullA >= -t)
        aPos2 -= fullA;
    if (bPos1 - fullB >= -t)
        bPos1 -= fullB;
    if (bPos2 - fullB >= -t)
        bPos2 -= fullB;
    const double la = arcLength2D(a1, a2, centreA, ccwA);
    const double lb = arcLength2D(b1, b2, centreB, ccwB);
    return dropOutOfRange(count, point1, point2, aPos1, aPos2, bPos1, bPos2, t, la, lb);
}

void contPanic(int32_t code)
{
    // The code is stored before the handler runs, so the handler can already query it. The
    // exception follows even when the handler returns, so control never comes back to the caller.
    t_lastPanicCode = code;
    if (t_panicHandler)
        t_panicHandler(code);
    throw IllegalStateException("Cont_Panic");
}

ContPanicHandler setContPanicHandler(ContPanicHandler handler)
{
    // The previous handler is handed to the caller, who can reinstall it later. The change affects
    // the calling thread only.
    ContPanicHandler old = std::move(t_panicHandler);
    t_panicHandler = std::move(handler);
    return old;
}

int32_t lastContPanicCode()
{
    return t_lastPanicCode;
}

} // namespace Ulv
