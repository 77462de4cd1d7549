/*
 * Makes two curves meet by moving one end of each. Each public edit gathers candidate station
 * pairs, ordered as first curve then second, from the crossings of the carriers or from their
 * nearest points. The pair that asks for the least movement is chosen, turned into points and
 * written back as new ends. Refusals come before the first write, so an Impossible result leaves
 * both curves as they were.
 */
#include "sketch/Trim.h"

#include <cmath>
#include <limits>

#include "sketch/Intersect2D.h"
#include "sketch/VariantCurve2D.h"

namespace Tqn {

namespace {

// Meeting places this far along a carrier are numerical noise of near-parallel carriers.
constexpr double kFarthestStation = 1e6;

struct EndChoice {
    bool moveStart = false;
    double cost = 0.0;
};

// Picks the end to move to station x, with the distance along the carrier as cost. On a line of
// length 10, x = -3 moves the start at cost 3, x = 4 the start at cost 4, and x = 12 the end at
// cost 2.
EndChoice endChoice(const VariantCurve2D& c, double x)
{
    if (c.isLine()) {
        const double len = c.length();
        if (x < 0.0)
            return { true, -x };
        if (x <= len / 2.0)
            return { true, x };
        return { false, std::fabs(len - x) };
    }
    const double r = c.radius();
    const double s = std::fabs(c.sweep);
    const double a = x / r;
    if (a <= s / 2.0)
        return { true, x };
    // s/2 + pi is the middle of the gap between the arc's end and its start, so places past it are
    // reached sooner backwards from the start. With r = 1 and a quarter arc the limit is 5*pi/4: x
    // = 6 moves the start by about 0.28, while x = 3 moves the end by about 1.43.
    if (a > s / 2.0 + kPi)
        return { true, kTwoPi * r - x }; // the place lies just before the start
    return { false, std::fabs(x - s * r) };
}

// Moves one end of the curve to p; reports whether the curve changed beyond the point tolerance.
// An unchanged curve keeps its exact old value, so that repeating an edit does not drift.
bool moveEnd(VariantCurve2D& c, bool moveStart, Point2D p)
{
    VariantCurve2D moved = c;
    bool changed = false;
    if (c.isLine()) {
        if (moveStart) {
            changed = !coincide(c.start, p);
            moved.start = p;
        }
        else {
            changed = !coincide(c.second, p);
            moved.second = p;
        }
    }
    else {
        const bool clockwise = c.sweep < 0.0;
        if (moveStart) {
            // The sweep is measured again from the new start to the old end, keeping centre and
            // running direction. The radius becomes the distance from the centre to p, so p should
            // lie on the circle.
            moved = makeArc(c.second, p, c.endPoint(), clockwise);
            changed = !coincide(c.start, moved.start);
        }
        else {
            moved = makeArc(c.second, c.start, p, clockwise);
            changed = !coincide(c.endPoint(), moved.endPoint());
        }
    }
    if (changed)
        c = moved;
    return changed;
}

// The candidate with the smallest summed end cost; the earlier one on equal sums.
const StationPair* choose(const StationPairs& candidates, const VariantCurve2D& c0, const VariantCurve2D& c1)
{
    const StationPair* best = nullptr;
    double bestCost = std::numeric_limits<double>::infinity();
    for (const StationPair& p : candidates) {
        // The negated comparisons also drop NaN stations, which would pass a plain "greater than"
        // test.
        if (!(std::fabs(p.first) <= kFarthestStation) || !(std::fabs(p.second) <= kFarthestStation))
            continue;
        const double cost = endChoice(c0, p.first).cost + endChoice(c1, p.second).cost;
        if (best == nullptr || cost < bestCost) {
            best = &p;
            bestCost = cost;
        }
    }
    return best;
}

EditResult apply(VariantCurve2D& c0, VariantCurve2D& c1, const StationPair& pair, bool sharedPoint)
{
    // Both targets are computed and checked before either curve moves. With a shared point both
    // ends receive the same coordinates, so rounding in the second station cannot leave a gap.
    const Point2D p0 = c0.pointAtStation(pair.first);
    const Point2D p1 = sharedPoint ? p0 : c1.pointAtStation(pair.second);
    if (!p0.isFinite() || !p1.isFinite())
        return EditResult::Impossible;
    const bool changed0 = moveEnd(c0, endChoice(c0, pair.first).moveStart, p0);
    const bool changed1 = moveEnd(c1, endChoice(c1, pair.second).moveStart, p1);
    return changed0 || changed1 ? EditResult::Changed : EditResult::AlreadyDone;
}

// Arc station of the point of the arc's circle in the direction of p seen from the centre.
double arcStationToward(const VariantCurve2D& arc, Point2D p)
{
    // Only the direction of p counts, not its distance from the centre, so another circle's centre
    // or the foot of a perpendicular can be passed.
    return arc.radius() * arc.angleOf(p);
}

} // namespace

EditResult trimToIntersection(VariantCurve2D& c0, VariantCurve2D& c1)
{
    if (!c0.isFinite() || !c1.isFinite())
        return EditResult::Impossible;
    StationPairs candidates;
    if (c0.isLine() && c1.isLine()) {
        if (intersectSegments(c0.start, c0.second, c1.start, c1.second, kUnbounded, kUnbounded, candidates))
            return EditResult::Impossible;
    }
    else if (c0.isLine()) {
        intersectLineCircle(c0.start, c0.second, c1, kUnbounded, kUnbounded, candidates);
    }
    else if (c1.isLine()) {
        // The arc is the first curve here, so this call names it first and keeps the pairs in the
        // order that choose and apply expect.
        intersectCircleInfinite(c0, c1.start, c1.second, candidates);
    }
    else if (intersectCircles(c0, c1, kUnbounded, kUnbounded, candidates)) {
        return EditResult::Impossible;
    }
    const StationPair* chosen = choose(candidates, c0, c1);
    if (chosen == nullptr)
        return EditResult::Impossible;
    const StationPair pair = *chosen;
    return apply(c0, c1, pair, true);
}

EditResult trimToNearest(VariantCurve2D& c0, VariantCurve2D& c1)
{
    if (!c0.isFinite() || !c1.isFinite())
        return EditResult::Impossible;
    StationPairs candidates;
    if (c0.isLine() && c1.isLine())
        return EditResult::Impossible;
    if (c0.isLine() != c1.isLine()) {
        const VariantCurve2D& line = c0.isLine() ? c0 : c1;
        const VariantCurve2D& arc = c0.isLine() ? c1 : c0;
        const Point2D u = line.direction();
        const double f = dot(arc.second - line.start, u);
        // The foot of the perpendicular from the arc's centre. For a line from (0, 0) to (10, 0)
        // and a circle of radius 2 about (4, 5), f is 4, the foot is (4, 0) and the arc's nearest
        // point is (4, 3).
        const Point2D foot = line.start + u * f;
        const double a = arcStationToward(arc, foot);
        candidates.push_back(c0.isLine() ? StationPair { f, a } : StationPair { a, f });
    }
    else {
        const double r0 = c0.radius();
        const double r1 = c1.radius();
        const double h = distance(c0.second, c1.second);
        if (h > r0 + r1) {
            // Separate circles are nearest where each faces the other's centre.
            candidates.push_back({ arcStationToward(c0, c1.second), arcStationToward(c1, c0.second) });
        }
        else if (h > kPointTolerance && h < std::fabs(r0 - r1)) {
            if (r0 < r1) {
                // On the inner circle the nearest point faces away from the outer centre, half a
                // turn from the direction toward it. With radius 1 about (3, 0) inside radius 5
                // about (0, 0), the points are (4, 0) and (5, 0). Concentric, touching or crossing
                // circles add no candidate and end as Impossible.
                const double away = normalizeAngle(c0.angleOf(c1.second) - kPi);
                candidates.push_back({ r0 * away, arcStationToward(c1, c0.second) });
            }
            else {
                const double away = normalizeAngle(c1.angleOf(c0.second) - kPi);
                candidates.push_back({ arcStationToward(c0, c1.second), r1 * away });
            }
        }
    }
    const StationPair* chosen = choose(candidates, c0, c1);
    if (chosen == nullptr)
        return EditResult::Impossible;
    const StationPair pair = *chosen;
    return apply(c0, c1, pair, false);
}

} // namespace Tqn
