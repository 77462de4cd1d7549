/*
 * Builds paths that leave a source line through an arc of given radius and reach a target at a
 * right angle, optionally after a straight tail. In both variants the arc's centre is found by
 * intersecting two offset curves: the places where the arc touches the source, and the places from
 * which the tail meets the target squarely. The finished chain is kept only if its end lies on the
 * target itself and not merely on its extension. Unsuitable input gives an empty result.
 */
#include "sketch/FilletPerpendicular.h"

#include <cmath>

#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"

namespace Tqn {

namespace {

bool finiteInput(Point2D s0, Point2D s1, const VariantCurve2D& target, double radius, double length)
{
    // The tolerance of 0 refuses only identical points; a very short source is still accepted.
    return s0.isFinite() && s1.isFinite() && target.isFinite() && std::isfinite(radius) && std::isfinite(length)
        && radius > 0.0 && length >= 0.0 && !coincide(s0, s1, 0.0);
}

void appendTail(CompositeCurve2D& chain, const VariantCurve2D& arc, double length)
{
    chain.append(arc);
    // A tail within the tolerance is left out, and the chain then ends with the arc.
    if (length > kStationTolerance) {
        const Point2D e = arc.endPoint();
        chain.append(VariantCurve2D::line(e, e + arc.endDirection() * length));
    }
}

Point2D endOf(const CompositeCurve2D& chain)
{
    return chain.curves().back().endPoint();
}

} // namespace

std::vector<CompositeCurve2D> perpendicularFillet(
    Point2D s0, Point2D s1, const VariantCurve2D& target, double radius, double length)
{
    return target.isLine() ? perpendicularFilletToLine(s0, s1, target, radius, length)
                           : perpendicularFilletToArc(s0, s1, target, radius, length);
}

std::vector<CompositeCurve2D> perpendicularFilletToLine(
    Point2D s0, Point2D s1, const VariantCurve2D& targetIn, double r, double a)
{
    std::vector<CompositeCurve2D> result;
    if (!finiteInput(s0, s1, targetIn, r, a) || coincide(targetIn.start, targetIn.second, 0.0))
        return result;
    VariantCurve2D source = VariantCurve2D::line(s0, s1);
    VariantCurve2D target = VariantCurve2D::line(targetIn.start, targetIn.second);
    // With both lines pointing roughly the same way, the end radius can be laid along the target's
    // direction below. Reversing both later keeps this agreement.
    if (dot(source.direction(), target.direction()) < 0.0)
        target = target.reversed();
    StationPairs crossing;
    if (intersectSegments(source.start, source.second, target.start, target.second, kUnbounded, kUnbounded, crossing)
        || crossing.empty())
        return result;
    const double c = crossing.front().first;
    const double e = crossing.front().second;
    // The path starts at the source's start and runs towards the crossing. Both lines are turned
    // round when the crossing lies at or before a start, or in the first half of both.
    if (c <= kStationTolerance || e <= kStationTolerance || (c < source.length() / 2.0 && e < target.length() / 2.0)) {
        source = source.reversed();
        target = target.reversed();
    }
    const Point2D d = source.direction();
    const Point2D dt = target.direction();
    const double sigma = cross(d, target.start - source.start) > 0.0 ? 1.0 : -1.0;
    const VariantCurve2D offsetSource = *source.offset(sigma * r);
    // The arc's last radius is parallel to the target, so its centre is exactly one tail length
    // away from it.
    const VariantCurve2D offsetTarget = *target.offset(-sigma * a);
    StationPairs centre;
    if (intersectSegments(offsetSource.start, offsetSource.second, offsetTarget.start, offsetTarget.second, kUnbounded,
            kUnbounded, centre)
        || centre.size() != 1 || centre.front().first < -kStationTolerance)
        return result;
    const Point2D q = pointAlongSegment(offsetSource, centre.front().first);
    const Point2D t1 = source.start + d * dot(q - source.start, d);
    // Source (0,0)-(100,0), target (10,-50)-(110,50), r = 10 and a = 0 give q = (50,-10), t1 =
    // (50,0) and an end near (57.07,-2.93), which lies on the target after a 45 degree turn.
    const Point2D end = q + dt * r;
    // The two points coincide when the source already meets the target at a right angle, leaving
    // nothing to round.
    if (coincide(t1, end))
        return result;
    CompositeCurve2D chain;
    if (!coincide(source.start, t1))
        chain.append(VariantCurve2D::line(source.start, t1));
    appendTail(chain, makeArc(q, t1, end, cross(t1 - q, end - q) < 0.0), a);
    if (std::sqrt(pointSegmentDistanceSquared(endOf(chain), target)) <= kPointTolerance)
        result.push_back(std::move(chain));
    return result;
}

std::vector<CompositeCurve2D> perpendicularFilletToArc(
    Point2D s0, Point2D s1, const VariantCurve2D& target, double r, double a)
{
    std::vector<CompositeCurve2D> result;
    if (!finiteInput(s0, s1, target, r, a))
        return result;
    const VariantCurve2D source = VariantCurve2D::line(s0, s1);
    const Point2D d = source.direction();
    const Point2D c = target.second;
    const double big = target.radius();
    const double station = projectOnSegment(c, source);
    const Point2D foot = exactlyEqual(station, 0.0) ? s0 : pointAlongSegment(source, station);
    const bool inside = distance(c, foot) < big;
    const Point2D n = inside ? Point2D { d.y, -d.x } : Point2D { -d.y, d.x };
    // Inside the circle the arc's centre goes to the side of the source away from c, outside it to
    // the side towards c.
    const VariantCurve2D offsetSource = *source.offset(dot(n, c - foot) >= 0.0 ? r : -r);
    const double rr = inside ? big - a : big + a;
    // A path square to a circle runs along one of its radii. The arc therefore ends rr from c,
    // with its own centre r to the side. For a target radius of 50, a tail of 10 inside it and r =
    // 30, rr is 40 and rho is 50.
    const double rho = std::sqrt(r * r + rr * rr);
    // A positive offset goes to the left, which is inwards on a counterclockwise arc, so the sign
    // follows the sweep to reach radius rho.
    const auto offsetTarget = target.offset(target.sweep < 0.0 ? rho - big : -(rho - big));
    if (!offsetTarget)
        return result;
    StationPairs centres;
    intersectLineCircle(offsetSource.start, offsetSource.second, *offsetTarget, kUnbounded, kUnbounded, centres);
    const double beta = std::atan2(rr, r);
    const double smallest = kStationTolerance / r;
    for (const StationPair& sp : centres) {
        const Point2D q = exactlyEqual(sp.first, 0.0) ? offsetSource.start : pointAlongSegment(offsetSource, sp.first);
        const Point2D cq = c - q;
        const double gamma = std::atan2(std::fabs(dot(d, cq)), std::fabs(cross(d, cq)));
        // Seen from q, beta is the angle between c and the arc's end, and gamma the angle between
        // c and the source's normal. Inside, the arc turns away from c, so their difference
        // remains. Outside, the touching point faces away from c, and the turn is what is left of
        // a half turn.
        const double theta = inside ? normalizeAngle(beta - gamma) : kPi - normalizeAngle(beta + gamma);
        // Drops arcs shorter than the station tolerance and those that come as close to a half
        // turn.
        if (!(smallest < theta && theta < kPi - smallest))
            continue;
        const Point2D t1 = s0 + d * dot(q - s0, d);
        const bool negative = inside == (cross(t1 - q, cq) > 0.0);
        const VariantCurve2D arc = VariantCurve2D::arc(t1, q, negative ? -theta : theta);
        const Point2D startTangent = arc.startDirection();
        // Each solution chooses its own starting end of the source, the one from which travel
        // agrees with the arc's initial direction.
        const Point2D b = dot(d, startTangent) > 0.0 ? s0 : s1;
        CompositeCurve2D chain;
        if (!coincide(b, t1)) {
            // The touching point lies behind the chosen end, so the line would have to run
            // backwards into the arc.
            if (dot(normalized(t1 - b), startTangent) < 0.0)
                continue;
            chain.append(VariantCurve2D::line(b, t1));
        }
        appendTail(chain, arc, a);
        if (pointArcDistance(endOf(chain), target) <= kPointTolerance)
            result.push_back(std::move(chain));
    }
    return result;
}

} // namespace Tqn
