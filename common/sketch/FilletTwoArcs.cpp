/*
 * Builds and edits the arc that joins two arcs tangentially. A station, the length along either
 * arc at which the fillet touches it, fixes the fillet, and filletAt turns it into a curve. The
 * constructor first works out each arc's range of stations and the stretch around its pole, where
 * the fillet is too flat for an arc. setStation relies on these, while setRadius starts from a
 * radius and finds centres by crossing circles. Both keep the present fillet when they find no
 * usable one.
 */
#include <algorithm>
#include <cmath>

#include "sketch/Distance2D.h"
#include "sketch/FilletKinds.h"
#include "sketch/Intersect2D.h"

namespace Tqn::FilletDetail {

namespace {

// Tangent directions of a candidate fillet and its arcs agree to this squared difference.
constexpr double kTangencySquared = 1e-22;
// A candidate fillet turns by at most a half turn (plus rounding).
constexpr double kLargestFilletSweep = kPi + 1e-6;

// Running direction of an arc at a point of its circle.
Point2D runningDirection(const VariantCurve2D& arc, Point2D p)
{
    const Point2D v = normalized(p - arc.second);
    return arc.sweep < 0.0 ? Point2D { v.y, -v.x } : Point2D { -v.y, v.x };
}

VariantCurve2D fullCircle(Point2D centre, double radius)
{
    return VariantCurve2D::arc({ centre.x + radius, centre.y }, centre, kTwoPi);
}

bool onCircle(Point2D p, const VariantCurve2D& arc)
{
    const double gap = distance(p, arc.second) - arc.radius();
    return gap * gap <= kPointToleranceSquared;
}

} // namespace

TwoArcsFillet2D::TwoArcsFillet2D(const VariantCurve2D& arc0, const VariantCurve2D& arc1)
    : Fillet2D(arc0, arc1)
{
    for (int i = 0; i < 2; ++i) {
        const int j = 1 - i;
        const VariantCurve2D& ai = m_curves[i];
        const VariantCurve2D& aj = m_curves[j];
        const Point2D ci = ai.second;
        const Point2D cj = aj.second;
        const double ri = ai.radius();
        const double rj = aj.radius();
        m_min[i] = 0.0;
        m_max[i] = ri * std::fabs(ai.sweep);
        StationPairs crossings;
        if (!coincide(ci, cj, 0.0))
            intersectArcInfinite(ai, ci, cj, crossings);
        // The last crossing with the line through both centres, short of the arc's end, starts the
        // range. An arc of radius 10 and length 47.1 crossed at 5 and 36.4 keeps 36.4 to 47.1.
        for (const StationPair& p : crossings)
            if (p.first < m_max[i] - kStationTolerance && p.first > m_min[i])
                m_min[i] = p.first;
        const double phi = signedAngle(ai.start - ci, ci - cj) * (ai.sweep < 0.0 ? -1.0 : 1.0);
        const double k = sameTurn() ? ri + rj : ri - rj;
        const double kk2 = distanceSquared(ci, cj);
        const double kk = std::sqrt(kk2);
        // Inverse of the radius formula in filletAt. Where no station has the radius, acos gives
        // NaN and -1 is returned; if both limits fail, the two ends are equal and insidePole holds
        // for no station.
        auto stationOfRadius = [&](double rf) {
            const double a = std::acos((kk2 - 2.0 * (rf - ri) * k - k * k) / (2.0 * (rf - ri) * kk));
            return std::isnan(a) ? -1.0 : ri * (a + phi);
        };
        const double s1 = stationOfRadius(kLargestFilletRadius);
        const double s2 = stationOfRadius(-kLargestFilletRadius);
        m_poleLow[i] = std::min(s1, s2);
        m_poleHigh[i] = std::max(s1, s2);
        // At the pole the denominator in filletAt is zero and the fillet is a straight common
        // tangent. With radii 1, centres 4 apart and equal turns, k is 2 and a = acos(-0.5), or
        // 120 degrees.
        const double a = std::acos(-k / kk);
        m_hasPole[i] = !std::isnan(a);
        m_pole[i] = m_hasPole[i] ? ri * (a + phi) : kNoPole;
    }
    // The start of each range is carried to the other arc by its fillet. Both angles are taken
    // first, because the loop below changes m_min.
    const double a0 = m_curves[0].angleOf(filletAt(1, m_min[1]).start);
    const double a1 = m_curves[1].angleOf(filletAt(0, m_min[0]).endPoint());
    const double angles[2] = { a0, a1 };
    const double r0 = m_curves[0].radius();
    const double r1 = m_curves[1].radius();
    const bool apart = sameTurn() && (r0 + r1) * (r0 + r1) < distanceSquared(m_curves[0].second, m_curves[1].second);
    for (int i = 0; i < 2; ++i) {
        if (!(angles[i] < std::fabs(m_curves[i].sweep)))
            continue;
        const double s = m_curves[i].radius() * angles[i];
        if (apart)
            m_max[i] = std::min(m_max[i], s);
        else
            m_min[i] = std::max(m_min[i], s);
    }
    double x = std::min(std::max(m_max[0], m_min[0]), m_max[0]);
    if (insidePole(0, x) && m_hasPole[0])
        x = m_pole[0];
    m_fillet = filletAt(0, x);
}

bool TwoArcsFillet2D::insidePole(int index, double x) const
{
    const int i = slot(index);
    return m_poleLow[i] < x && x < m_poleHigh[i];
}

// The fillet's centre lies on the line through the touching point p and the centre of its arc. rho
// is the signed distance between these centres, so |rho + ri| is the fillet's radius. Radii 1,
// centres 4 apart, equal turns and psi of 90 degrees give rho = 12 / 4 = 3 and radius 4.
VariantCurve2D TwoArcsFillet2D::filletAt(int index, double x) const
{
    const int i = slot(index);
    const int j = 1 - i;
    const VariantCurve2D& ai = m_curves[i];
    const VariantCurve2D& aj = m_curves[j];
    const Point2D ci = ai.second;
    const Point2D cj = aj.second;
    const double ri = ai.radius();
    const double rj = aj.radius();
    const Point2D p = ai.pointAtLength(x);
    const double kk = distance(ci, cj);
    const Point2D w = ci - cj;
    const double e = sameTurn() ? -rj : rj;
    const double in = ri - e;
    const double psi = std::fabs(signedAngle(w, p - ci));
    const double rho = (kk * kk - in * in) / (2.0 * (kk * std::cos(psi) + in));
    const Point2D t = ai.directionAt(x);
    if (std::fabs(rho + ri) < kStationTolerance)
        return pointFillet(p);
    if (std::fabs(rho + ri) <= kLargestFilletRadius + kStationTolerance) {
        const Point2D f = ci + (ci - p) * (rho / ri);
        const double c = rho + in;
        const double b = rho;
        // The turn is the angle at f between the two arc centres. The example above has sides 3, 5
        // and 4, so theta = acos(0.6), or 53.1 degrees. In a nearly flat triangle acos loses
        // precision, so the sine law takes over.
        double theta;
        if (std::min(psi, kPi - psi) > kCosineLawMargin)
            theta = forgivingAcos((c * c + b * b - kk * kk) / (2.0 * c * b));
        else
            theta = kPi - std::asin(kk / std::fabs(c) * std::sin(psi));
        const VariantCurve2D arc = VariantCurve2D::arc(p, f, cross(p - f, t) < 0.0 ? -theta : theta);
        return i == 1 ? arc.reversed() : arc;
    }
    // Too flat for an arc, or rho infinite at the pole: the line follows the tangent from p to the
    // foot of the other centre.
    const Point2D q = p + t * dot(t, cj - ci);
    return i == 0 ? VariantCurve2D::line(p, q) : VariantCurve2D::line(q, p);
}

bool TwoArcsFillet2D::isValidStation(int index, double x) const
{
    const int i = slot(index);
    if (std::isnan(x) || x < m_min[i] - kStationTolerance || x > m_max[i] + kStationTolerance)
        return false;
    return !insidePole(i, x);
}

void TwoArcsFillet2D::setStation(int index, double x)
{
    if (std::isnan(x))
        return;
    const int i = slot(index);
    // Clamping comes before the pole test, since a clamped station can itself land in the pole
    // stretch.
    x = std::min(std::max(x, m_min[i]), m_max[i]);
    if (insidePole(i, x)) {
        // Without a pole station the diversion would ask for a point before the arc's
        // start; the fillet we have is the better answer.
        if (!m_hasPole[i])
            return;
        x = m_pole[i];
    }
    const VariantCurve2D f = filletAt(i, x);
    if (f.isFinite())
        m_fillet = f;
}

double TwoArcsFillet2D::stationOnArc0(Point2D p) const
{
    const VariantCurve2D& a0 = m_curves[0];
    if (coincide(p, a0.start))
        return 0.0;
    return a0.radius() * a0.angleOf(p);
}

// p1 and p0 are the distances of the fillet's centre from the centres of arc 1 and arc 0, so the
// centre must be a crossing of two circles with these radii.
void TwoArcsFillet2D::addCandidates(double p1, double p0, double r, std::vector<VariantCurve2D>& out) const
{
    if (p1 * p1 <= kPointToleranceSquared || p0 * p0 <= kPointToleranceSquared)
        return;
    const VariantCurve2D& a0 = m_curves[0];
    const VariantCurve2D& a1 = m_curves[1];
    const VariantCurve2D circle1 = fullCircle(a1.second, p1);
    const VariantCurve2D circle0 = fullCircle(a0.second, p0);
    StationPairs points;
    if (intersectCircles(circle1, circle0, kUnbounded, kUnbounded, points))
        return; // one circle: no isolated centre
    auto tangentPoint = [&](const VariantCurve2D& arc, Point2D f) {
        const double b = distance(arc.second, f);
        // The touching point lies r from f towards the arc's centre, except when the fillet sits
        // inside the arc: with arc radius 10, r = 3 and b = 7 it is on the far side and the factor
        // is -3/7.
        double c = r / b;
        if (std::fabs(r + b - arc.radius()) < kStationTolerance)
            c = -c;
        return f + (arc.second - f) * c;
    };
    for (const StationPair& sp : points) {
        const Point2D f = circle1.pointAtLength(sp.first);
        const Point2D t1 = tangentPoint(a1, f);
        const Point2D t0 = tangentPoint(a0, f);
        if (pointArcDistanceSquared(t1, a1) > kPointToleranceSquared
            || pointArcDistanceSquared(t0, a0) > kPointToleranceSquared)
            continue;
        const Point2D s = runningDirection(a1, t1);
        const bool clockwise = cross(s, t1 - f) > 0.0;
        const VariantCurve2D arc = makeArc(f, t1, t0, clockwise);
        if (std::fabs(arc.sweep) > kLargestFilletSweep)
            continue;
        const Point2D end = arc.endPoint();
        if (!onCircle(arc.start, a1) || !onCircle(end, a0))
            continue;
        if (arc.length() > kStationTolerance) {
            // The candidate leaves arc 1 in its running direction and meets arc 0 head on, so at
            // the end the two directions must cancel.
            const Point2D ds = arc.startDirection() - runningDirection(a1, arc.start);
            const Point2D de = arc.endDirection() + runningDirection(a0, end);
            if (ds.lengthSquared() > kTangencySquared || de.lengthSquared() > kTangencySquared)
                continue;
        }
        out.push_back(VariantCurve2D::arc(end, f, -arc.sweep));
    }
}

void TwoArcsFillet2D::setRadius(double r)
{
    if (!(r >= 0.0))
        return;
    const Point2D e0 = m_curves[0].endPoint();
    const Point2D e1 = m_curves[1].endPoint();
    if (r <= kStationTolerance && coincide(e0, e1)) {
        m_fillet = VariantCurve2D::line(e0, e1);
        return;
    }
    const double r0 = m_curves[0].radius();
    const double r1 = m_curves[1].radius();
    std::vector<VariantCurve2D> candidates;
    // Each arc is touched either from outside (sum) or with one circle inside the other
    // (difference). The order counts, as the first match below wins.
    addCandidates(r1 + r, r0 + r, r, candidates);
    addCandidates(r1 + r, std::fabs(r0 - r), r, candidates);
    addCandidates(std::fabs(r1 - r), r0 + r, r, candidates);
    addCandidates(std::fabs(r1 - r), std::fabs(r0 - r), r, candidates);
    if (candidates.empty())
        return;
    if (candidates.size() == 1) {
        m_fillet = candidates.front();
        return;
    }
    // Among several fillets of this radius, the one on the same side of arc 0's pole as the
    // present fillet is taken, so that an edit does not flip the shape. A straight fillet counts
    // as not below the pole.
    const double h = m_pole[0];
    const double g = m_fillet.isArc() ? stationOnArc0(m_fillet.start) : h;
    const bool below = g < h;
    for (const VariantCurve2D& c : candidates) {
        if ((stationOnArc0(c.start) < h) == below) {
            m_fillet = c;
            return;
        }
    }
}

} // namespace Tqn::FilletDetail
