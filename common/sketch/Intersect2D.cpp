/*
 * Finds where lines and arcs meet and appends each meeting as a pair of stations, the lengths
 * along the first and the second curve. The work is done in intersectSegments, intersectLineCircle
 * and intersectCircles; the functions at the end choose between them, supply the limits and swap
 * pairs where the order of the curves differs. A limit is a squared length, or negative for no
 * bound. A result of true means that the curves run together, and then no pair is appended.
 */
#include "sketch/Intersect2D.h"

#include <algorithm>
#include <cmath>

namespace Tqn {

namespace {

// Below this squared length a line is a single point.
constexpr double kDegenerateLengthSquared = 1e-24;

// Pairs before index from were in the list before the call and must keep their order.
void swapAppended(StationPairs& out, size_t from)
{
    for (size_t i = from; i < out.size(); ++i)
        std::swap(out[i].first, out[i].second);
}

// A line reduced to the point s against the segment or line q0-q1.
void pointOnLine(Point2D s, Point2D q0, Point2D q1, double limitQ, bool pointFirst, StationPairs& out)
{
    const Point2D d = q1 - q0;
    const double l2 = d.lengthSquared();
    double station = 0.0;
    double gap2;
    if (l2 <= kDegenerateLengthSquared) {
        gap2 = distanceSquared(s, q0);
    }
    else {
        const Point2D v = d / std::sqrt(l2);
        station = dot(s - q0, v);
        const double h = cross(v, s - q0);
        gap2 = h * h;
    }
    // A point against a point has station 0, so only a real line has its limit tested.
    if (gap2 > kPointToleranceSquared || (l2 > kDegenerateLengthSquared && !passesLimit(station, limitQ)))
        return;
    out.push_back(pointFirst ? StationPair { 0.0, station } : StationPair { station, 0.0 });
}

} // namespace

bool passesLimit(double t, double limit)
{
    // A limit of 100 lets through 0 to 10, widened by the tolerance at both ends. NaN fails in
    // either branch.
    if (limit < 0.0)
        return !std::isnan(t);
    return t >= -kStationTolerance && t <= std::sqrt(limit) + kStationTolerance;
}

double curveLimit(const VariantCurve2D& c)
{
    const double l = c.length();
    return l * l;
}

std::optional<StationPair> intersectLines(Point2D p0, Point2D p1, Point2D q0, Point2D q1)
{
    const Point2D u = normalized(p1 - p0);
    const Point2D v = normalized(q1 - q0);
    // With unit directions g is the sine of the angle between the lines, and the results are
    // lengths. The x axis from the origin against a line from (4, -3) straight up gives stations 4
    // and 3. The negated test also turns NaN away.
    const double g = u.x * v.y - u.y * v.x;
    if (!(std::fabs(g) >= kParallelSine))
        return std::nullopt;
    const Point2D w = q0 - p0;
    return StationPair { (v.y * w.x - v.x * w.y) / g, (u.y * w.x - u.x * w.y) / g };
}

bool intersectSegments(Point2D p0, Point2D p1, Point2D q0, Point2D q1, double limitP, double limitQ, StationPairs& out)
{
    const double lp2 = distanceSquared(p0, p1);
    const double lq2 = distanceSquared(q0, q1);
    // A zero-length segment has no direction: it meets the other curve as a point.
    if (lp2 <= kDegenerateLengthSquared) {
        pointOnLine(p0, q0, q1, limitQ, true, out);
        return false;
    }
    if (lq2 <= kDegenerateLengthSquared) {
        pointOnLine(q0, p0, p1, limitP, false, out);
        return false;
    }
    if (const auto st = intersectLines(p0, p1, q0, q1)) {
        if (passesLimit(st->first, limitP) && passesLimit(st->second, limitQ))
            out.push_back(*st);
        return false;
    }
    const Point2D u = (p1 - p0) / std::sqrt(lp2);
    const Point2D w = q0 - p0;
    if (std::fabs(u.x * w.y - u.y * w.x) > kPointTolerance)
        return false;
    // Collinear with at least one side unbounded counts as running together, without a look at the
    // ends.
    if (limitP < 0.0 || limitQ < 0.0)
        return true;
    // Dividing by the larger component keeps the divisor away from zero. e and d are the stations
    // of p0 and p1 on q, and c > 0 means equal directions.
    const bool onX = std::fabs(u.x) >= std::fabs(u.y);
    const double lq = std::sqrt(lq2);
    const double lp = std::sqrt(lp2);
    const Point2D v = (q1 - q0) / lq;
    const double uk = onX ? u.x : u.y;
    const double vk = onX ? v.x : v.y;
    const double c = vk / uk;
    const double e = (onX ? (p0 - q0).x : (p0 - q0).y) / vk;
    const double d = (onX ? (p1 - q0).x : (p1 - q0).y) / vk;
    // Segments joined end to end share one point and no stretch. With p from (0, 0) to (4, 0) and
    // q from (4, 0) to (10, 0), e is -4 and d is 0, so the second test reports (4, 0).
    if ((std::fabs(e) < kStationTolerance && !(c > 0.0)) || (std::fabs(lq - e) < kStationTolerance && c > 0.0)) {
        out.push_back({ 0.0, e });
        return false;
    }
    if ((std::fabs(d) < kStationTolerance && c > 0.0) || (std::fabs(lq - d) < kStationTolerance && !(c > 0.0))) {
        out.push_back({ lp, d });
        return false;
    }
    const double t = kPointTolerance;
    return std::max(p0.x, p1.x) + t >= std::min(q0.x, q1.x) && std::max(q0.x, q1.x) + t >= std::min(p0.x, p1.x)
        && std::max(p0.y, p1.y) + t >= std::min(q0.y, q1.y) && std::max(q0.y, q1.y) + t >= std::min(p0.y, p1.y);
}

bool intersectLineCircle(
    Point2D s, Point2D e, const VariantCurve2D& arc, double limitLine, double limitArc, StationPairs& out)
{
    const Point2D c = arc.second;
    const double r = arc.radius();
    const double twoPiR = kTwoPi * r;
    auto report = [&](double t, Point2D p) {
        if (!passesLimit(t, limitLine))
            return;
        // A hit at the arc's start can come out as nearly a full turn; taking off one
        // circumference brings it back to about 0, where the limit accepts it.
        double a = r * arc.angleOf(p);
        if (a - twoPiR >= -kStationTolerance)
            a -= twoPiR;
        if (!passesLimit(a, limitArc))
            return;
        out.push_back({ t, a });
    };
    const Point2D d = e - s;
    const double l2 = d.lengthSquared();
    if (l2 <= kDegenerateLengthSquared) {
        if (std::fabs(distance(s, c) - r) <= kPointTolerance)
            report(0.0, s);
        return false;
    }
    const Point2D u = d / std::sqrt(l2);
    const double g = dot(s - c, u);
    // The centre's distance from the line, from the cross product: unlike g^2 - |s - c|^2 + r^2
    // it keeps its precision when the line's points lie far from the centre.
    const double h = std::fabs(cross(u, s - c));
    const double disc = (r - h) * (r + h); // squared half chord
    // Touching, or a chord too short to tell its ends apart, counts as one hit at the foot of the
    // centre.
    if (std::fabs(r - h) <= tangentGap(r) || (disc >= 0.0 && disc <= kPointToleranceSquared)) {
        report(-g, s + u * -g);
        return false;
    }
    if (disc < 0.0)
        return false;
    // With r = 5 and h = 3, disc is 2 * 8 = 16, so the crossings lie 4 to either side of the foot
    // at -g.
    const double root = std::sqrt(disc);
    report(-g + root, s + u * (-g + root));
    report(-g - root, s + u * (-g - root));
    return false;
}

bool intersectCircles(const VariantCurve2D& a1, const VariantCurve2D& a2, double l1, double l2, StationPairs& out)
{
    const double r1 = a1.radius();
    const double r2 = a2.radius();
    const Point2D c1 = a1.second;
    const Point2D c2 = a2.second;
    const double dist2 = distanceSquared(c1, c2);
    if (dist2 > kPointToleranceSquared) {
        const double dd = std::sqrt(dist2);
        if (dd > r1 + r2 + kPointTolerance || dd < std::fabs(r1 - r2) - kPointTolerance)
            return false;
        double m = a1.angleOf(c2);
        double o = a2.angleOf(c1);
        auto report = [&](double angle1, double angle2) {
            const double s1 = angle1 * r1;
            const double s2 = angle2 * r2;
            if (passesLimit(s1, l1) && passesLimit(s2, l2))
                out.push_back({ s1, s2 });
        };
        if (dd >= r1 + r2 - kPointTolerance) {
            report(m, o);
            return false;
        }
        // Touching from inside: seen from the larger circle the point lies beyond the smaller
        // one's centre, so the smaller one's angle shifts by half a turn.
        if (dd <= std::fabs(r1 - r2) + kPointTolerance) {
            if (r1 > r2)
                o = normalizeAngle(o + kPi);
            else
                m = normalizeAngle(m + kPi);
            report(m, o);
            return false;
        }
        // Cosine law in the triangle of both centres and a crossing: radii 5 and 5 at distance 6
        // give 0.6, or 53.1 degrees. The clamp keeps rounding from pushing the ratio past 1, where
        // acos gives NaN.
        const double ca = std::clamp((dist2 + r1 * r1 - r2 * r2) / (2.0 * r1 * dd), -1.0, 1.0);
        const double cb = std::clamp((dist2 + r2 * r2 - r1 * r1) / (2.0 * r2 * dd), -1.0, 1.0);
        const double alpha = std::acos(ca);
        double beta = std::acos(cb);
        // Seen from the two centres, a crossing lies to opposite sides of the centre line, so arcs
        // that turn the same way need opposite signs.
        if ((a1.sweep < 0.0) == (a2.sweep < 0.0))
            beta = -beta;
        report(normalizeAngle(m + alpha), normalizeAngle(o + beta));
        report(normalizeAngle(m - alpha), normalizeAngle(o - beta));
        return false;
    }
    // One centre. The radii compare as lengths, not as squares, so that the test means
    // the same for a 1 mm hole and a 10 m arc.
    if (std::fabs(r1 - r2) >= kPointTolerance)
        return false;
    if (l1 < 0.0 || l2 < 0.0)
        return true;
    const double len1 = std::sqrt(l1);
    const double len2 = std::sqrt(l2);
    // A full circle shares a stretch with every arc of its circle; its chord has no direction.
    const double turn = kTwoPi * std::max(r1, r2);
    if (len1 >= turn - kStationTolerance || len2 >= turn - kStationTolerance)
        return len1 > kStationTolerance && len2 > kStationTolerance;
    // The line through the ends of a1 meets the common circle at just these ends, so the list
    // receives those that lie on a2.
    const Point2D end1 = a1.pointAtLength(len1);
    StationPairs ends;
    intersectLineCircle(a1.start, end1, a2, kUnbounded, l2, ends);
    if (ends.empty()) {
        // With no end of a1 on a2, either a2 lies within a1 or the two are apart. n points to a1's
        // side of its chord, so the start of a2 decides.
        const Point2D v = a1.start - end1;
        const Point2D n = a1.sweep < 0.0 ? Point2D { v.y, -v.x } : Point2D { -v.y, v.x };
        return dot(a2.start - a1.start, n) > 0.0;
    }
    for (const StationPair& e : ends)
        if (std::fabs(e.second) > kStationTolerance && std::fabs(e.second - len2) > kStationTolerance)
            return true;
    // What is left meets at ends of both arcs. They run the same way from the shared point, and so
    // overlap, when the number of set flags is even: start on start with equal turns gives 2,
    // start on end gives 1.
    const bool f1 = std::fabs(ends[0].first) <= kStationTolerance;
    const bool f2 = std::fabs(ends[0].second) <= kStationTolerance;
    const bool d1 = a1.sweep < 0.0;
    const bool d2 = a2.sweep < 0.0;
    if ((int(f1) + int(f2) + int(d1) + int(d2)) % 2 == 0)
        return true;
    out.push_back({ f1 ? 0.0 : len1, ends[0].second });
    // Both ends meet when the arcs complete a circle, as two half circles do.
    if (ends.size() > 1)
        out.push_back({ f1 ? len1 : 0.0, ends[1].second });
    return false;
}

bool VariantCurve2D::intersectLineLine(const VariantCurve2D& o, StationPairs& out) const
{
    return intersectSegments(start, second, o.start, o.second, curveLimit(*this), curveLimit(o), out);
}

bool VariantCurve2D::intersectLineArc(const VariantCurve2D& arc, StationPairs& out) const
{
    return intersectLineCircle(start, second, arc, curveLimit(*this), curveLimit(arc), out);
}

bool VariantCurve2D::intersectLineInfinite(Point2D p0, Point2D p1, StationPairs& out) const
{
    return intersectSegments(start, second, p0, p1, curveLimit(*this), kUnbounded, out);
}

bool VariantCurve2D::intersectArcArc(const VariantCurve2D& o, StationPairs& out) const
{
    return intersectCircles(*this, o, curveLimit(*this), curveLimit(o), out);
}

bool intersectInfiniteLine(Point2D p0, Point2D p1, const VariantCurve2D& line, StationPairs& out)
{
    return intersectSegments(p0, p1, line.start, line.second, kUnbounded, curveLimit(line), out);
}

bool intersectInfiniteArc(Point2D p0, Point2D p1, const VariantCurve2D& arc, StationPairs& out)
{
    return intersectLineCircle(p0, p1, arc, kUnbounded, curveLimit(arc), out);
}

// The line comes first in the underlying call, so the new pairs are swapped to put the arc's
// station first.
bool intersectArcLine(const VariantCurve2D& arc, const VariantCurve2D& line, StationPairs& out)
{
    const size_t from = out.size();
    const bool r = line.intersectLineArc(arc, out);
    swapAppended(out, from);
    return r;
}

bool intersectArcInfinite(const VariantCurve2D& arc, Point2D p0, Point2D p1, StationPairs& out)
{
    const size_t from = out.size();
    const bool r = intersectInfiniteArc(p0, p1, arc, out);
    swapAppended(out, from);
    return r;
}

// The arc stands for its whole circle here, whatever its sweep.
bool intersectCircleInfinite(const VariantCurve2D& arc, Point2D p0, Point2D p1, StationPairs& out)
{
    const size_t from = out.size();
    const bool r = intersectLineCircle(p0, p1, arc, kUnbounded, kUnbounded, out);
    swapAppended(out, from);
    return r;
}

// In all four cases first is the station on a, because intersectArcLine swaps its pairs.
bool intersectCurves(const VariantCurve2D& a, const VariantCurve2D& b, StationPairs& out)
{
    if (a.isLine())
        return b.isLine() ? a.intersectLineLine(b, out) : a.intersectLineArc(b, out);
    return b.isLine() ? intersectArcLine(a, b, out) : a.intersectArcArc(b, out);
}

} // namespace Tqn
