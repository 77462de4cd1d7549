/*
 * Computes the fillet between a line and a second line or arc from one tangent point. Construction
 * decides on which side of each curve the centre lies and which stations are allowed, and each
 * later fillet depends on these. A change of radius is converted into a station on curve 1 and
 * then takes the same route as a moved tangent point. That route clamps the station, solves the
 * tangent circle and stores the result only if it is finite.
 */
#include <algorithm>
#include <cmath>

#include "sketch/FilletKinds.h"

namespace Tqn::FilletDetail {

namespace {

Point2D leftNormal(Point2D t)
{
    return perpendicular(t);
}
Point2D rightNormal(Point2D t)
{
    return -perpendicular(t);
}

} // namespace

double forgivingAcos(double x)
{
    constexpr double kRounding = 1e-12;
    if (x > 1.0 && x <= 1.0 + kRounding)
        x = 1.0;
    else if (x < -1.0 && x >= -1.0 - kRounding)
        x = -1.0;
    return std::acos(x);
}

GenericFillet2D::GenericFillet2D(const VariantCurve2D& line0, const VariantCurve2D& curve1)
    : Fillet2D(VariantCurve2D::line(line0.start, line0.second), curve1)
{
    // Set before the limits are worked out, so that two lines still hold a finite fillet if their
    // first setStation yields none.
    m_fillet = VariantCurve2D::line(line0.second, line0.second);
    if (curve1.isLine()) {
        m_curves[1] = VariantCurve2D::line(curve1.start, curve1.second);
        initTwoLines();
    }
    else {
        initLineArc();
    }
}

Point2D GenericFillet2D::normalAt(int index, Point2D t) const
{
    return m_centreOnLeft[slot(index)] ? leftNormal(t) : rightNormal(t);
}

void GenericFillet2D::initTwoLines()
{
    const double l0 = m_curves[0].length();
    const double l1 = m_curves[1].length();
    // Both tangent points of a fillet between lines are equally far from the corner, so the
    // shorter line limits both. Lengths 30 and 20 give the ranges 10 to 30 and 0 to 20.
    const double m = std::min(l0, l1);
    m_min[0] = l0 - m;
    m_min[1] = l1 - m;
    m_max[0] = l0;
    m_max[1] = l1;
    const Point2D u0 = m_curves[0].direction();
    const Point2D u1 = m_curves[1].direction();
    const double k = cross(u0, u1);
    m_centreOnLeft[0] = k < 0.0;
    m_centreOnLeft[1] = !(k < 0.0);
    // The station at the corner gives radius 0.
    setStation(0, l0);
}

double GenericFillet2D::arcStation(Point2D p) const
{
    const VariantCurve2D& arc = m_curves[1];
    const double a = arc.angleOf(p);
    // A point beyond the sweep counts as station 0, which leaves a lower limit unchanged when the
    // two are compared.
    return a <= std::fabs(arc.sweep) ? arc.radius() * a : 0.0;
}

double GenericFillet2D::lineStation(Point2D p) const
{
    return dot(p - m_curves[0].start, m_curves[0].direction());
}

// Tightens each lower limit to what the other curve allows. The order matters: the second step
// uses the line limit just raised by the first. The limits stay the first argument of std::max, so
// a NaN candidate leaves them as they are.
void GenericFillet2D::refineLimits()
{
    const Point2D start = filletAt(1, m_min[1]).start;
    m_min[0] = std::max(m_min[0], lineStation(start));
    const Point2D end = filletAt(0, m_min[0]).endPoint();
    m_min[1] = std::max(m_min[1], arcStation(end));
}

void GenericFillet2D::initLineArc()
{
    const VariantCurve2D& line = m_curves[0];
    const VariantCurve2D& arc = m_curves[1];
    const Point2D s0 = line.start;
    const Point2D e0 = line.second;
    const Point2D u = line.direction();
    const double l0 = line.length();
    const Point2D s1 = arc.start;
    const Point2D c1 = arc.second;
    const double r1 = arc.radius();
    const double sw = arc.sweep;
    const double arcLength = r1 * std::fabs(sw);
    const double sign = sw < 0.0 ? -1.0 : 1.0;
    const Point2D e1 = arc.endPoint();
    const Point2D d = arc.endDirection();

    m_min[0] = 0.0;
    m_min[1] = 0.0;
    m_max[0] = l0;
    m_max[1] = arcLength;

    const bool meet = coincide(e1, e0);
    if (meet) {
        m_centreOnLeft[0] = cross(u, d) < 0.0;
        m_centreOnLeft[1] = cross(d, u) < 0.0;
    }
    else {
        // With a gap between the ends, the centre lies on the side of the line where the arc's end
        // is.
        m_centreOnLeft[0] = cross(u, e0 - e1) < 0.0;
        m_centreOnLeft[1] = (sw < 0.0) != (dot(d, u) < 0.0);
    }

    const Point2D n = m_centreOnLeft[0] ? leftNormal(u) : rightNormal(u);
    if (meet) {
        if (m_centreOnLeft[1] == (sw < 0.0)) {
            // The fillet lies outside the arc's circle: the largest fillet bounds the line.
            const double p = dot(s0 - c1, n);
            const double w = dot(c1 - s0, u);
            // The largest fillet's centre is R + r1 from the arc's centre and p + R from it across
            // the line, so Pythagoras gives the distance along the line. For r1 = 5, p = 3 and R =
            // 10000 the root is about 200.04.
            const double t = w - std::sqrt(r1 * r1 - p * p + 2.0 * kLargestFilletRadius * (r1 - p));
            if (t > m_min[0])
                m_min[0] = t;
            const Point2D q = s0 + u * t + n * kLargestFilletRadius;
            const double a = signedAngle(s1 - c1, q - c1) * sign;
            if (a > 0.0)
                m_min[1] = a * r1;
        }
        else {
            // Inside the circle the fillet is largest when its centre lies on the normal through
            // the arc's centre. The limits are therefore the arc point in direction n and the foot
            // of the arc's centre on the line.
            const double a = signedAngle(s1 - c1, n) * sign;
            if (a > 0.0)
                m_min[1] = a * r1;
            const double along = dot(c1 - s0, u);
            m_min[0] = along > 0.0 ? along : 0.0;
        }
        refineLimits();
    }
    else {
        const double g = distance(e0, e1);
        if (dot(d, u) >= 0.0) {
            // Here the fillet touches the arc's circle from outside, and a is the angle from the
            // arc's end back to the largest fillet's tangent point. With r1 = 100 and g = 20 the
            // cosine is about -0.978, so a is about 2.93 and the limit lies some 293 before the
            // end.
            const double a = forgivingAcos((g + r1 - kLargestFilletRadius) / (r1 + kLargestFilletRadius));
            m_min[1] = std::max(m_min[1], arcLength - a * r1);
            refineLimits();
        }
        else {
            // Here the fillet encloses the arc's circle, so the centres are k = R - r1 apart, and
            // k is kept at 1 or more. A gap above 2k makes a NaN; the arc's upper limit then
            // becomes NaN too, which counts as an empty range, and create returns nothing.
            const double k = kLargestFilletRadius - r1 > 1.0 ? kLargestFilletRadius - r1 : 1.0;
            const double a = forgivingAcos((k - g) / k);
            m_min[0] = std::max(m_min[0], l0 - k * std::sin(a));
            m_max[1] = arcLength - a * r1;
            // In this case the tangent points move in opposite senses: stepping back on the line
            // moves the arc's point towards its end. The minimum on one curve therefore bounds the
            // maximum on the other.
            const double endAtMin = arcStation(filletAt(0, m_min[0]).endPoint());
            if (endAtMin < m_max[1])
                m_max[1] = endAtMin;
            const double endAtMax = arcStation(filletAt(0, m_max[0]).endPoint());
            if (endAtMax > m_min[1])
                m_min[1] = endAtMax;
            const double startAtMin = lineStation(filletAt(1, m_min[1]).start);
            if (startAtMin < m_max[0])
                m_max[0] = startAtMin;
        }
    }
    m_fillet = filletAt(0, m_max[0]);
}

VariantCurve2D GenericFillet2D::filletAt(int index, double x) const
{
    const int i = slot(index);
    const int j = 1 - i;
    const VariantCurve2D& ci = m_curves[i];
    const VariantCurve2D& cj = m_curves[j];
    const Point2D p = ci.pointAtStation(x);
    const Point2D t = ci.directionAtStation(x);
    const Point2D nrm = normalAt(i, t);
    double rho = 0.0;
    double theta = 0.0;
    if (cj.isLine()) {
        const Point2D v = cj.direction();
        const Point2D m = m_centreOnLeft[j] ? leftNormal(v) : rightNormal(v);
        // The centre p + nrm * rho must be rho away from the other line, and solving that gives
        // this quotient. For perpendicular lines and p 10 before the corner it is 10 / (1 - 0) =
        // 10.
        rho = dot(p - cj.start, m) / (1.0 - dot(nrm, m));
        if (std::fabs(rho) <= kStationTolerance)
            return pointFillet(p);
        theta = std::fabs(signedAngle(m, nrm));
    }
    else {
        const Point2D c = cj.second;
        const double r = cj.radius();
        const double phi = std::fabs(signedAngle(nrm, c - p));
        const double o = distance(c, p);
        // The signed radius covers both contacts in one formula: the centres are |rho - e| apart,
        // with e negative for a fillet outside the circle. For o = 13, r = 5 outside and phi a
        // right angle, rho = (169 - 25) / 10 = 14.4, and the centres are 19.4 apart.
        const double e = (cj.sweep < 0.0) == m_centreOnLeft[j] ? -r : r;
        rho = (o * o - e * e) / (2.0 * (o * std::cos(phi) - e));
        if (std::fabs(rho) <= kStationTolerance)
            return pointFillet(p);
        const double g = rho - e;
        // For a fillet smaller than the circle it lies in, g is negative. That turns the angle
        // into its supplement, as the tangent point then faces away from the arc's centre.
        if (std::min(phi, kPi - phi) > kCosineLawMargin)
            theta = forgivingAcos((g * g + rho * rho - o * o) / (2.0 * g * rho));
        else
            theta = kPi - std::fabs(std::asin(std::sin(phi) * o / g));
    }
    const VariantCurve2D arc = VariantCurve2D::arc(p, p + nrm * rho, m_centreOnLeft[i] ? theta : -theta);
    // The arc was built starting at the given tangent point. Reversing it for curve 1 keeps the
    // fillet running from curve 0 to curve 1.
    return i == 1 ? arc.reversed() : arc;
}

bool GenericFillet2D::isValidStation(int index, double x) const
{
    const int i = slot(index);
    return m_min[i] - kStationTolerance <= x && x <= m_max[i] + kStationTolerance;
}

void GenericFillet2D::setStation(int index, double x)
{
    if (std::isnan(x))
        return; // no place to move to: keep the complete fillet we have
    const int i = slot(index);
    const double clamped = std::min(std::max(x, m_min[i]), m_max[i]);
    const VariantCurve2D f = filletAt(i, std::isnan(clamped) ? m_max[i] : clamped);
    if (f.isFinite())
        m_fillet = f;
}

void GenericFillet2D::setRadius(double r)
{
    // Written as a negation so that NaN is refused along with negative radii.
    if (!(r >= 0.0))
        return;
    if (r < kStationTolerance) {
        const Point2D e0 = m_curves[0].endPoint();
        // Only curves that really meet can have radius 0; across a gap the request is ignored.
        if (coincide(e0, m_curves[1].endPoint()))
            m_fillet = pointFillet(e0);
        return;
    }
    // Stays -1 when no solution exists. Lower limits do not go below 0, so the range check at the
    // end then leaves the fillet alone.
    double x = -1.0;
    if (m_curves[1].isLine()) {
        const Point2D a = m_curves[0].start - m_curves[0].second;
        const Point2D b = m_curves[1].start - m_curves[1].second;
        const double phi = signedAngle(b, a);
        // The tangent point lies r / tan(half the corner angle) before the corner. For a right
        // angle, r = 10 and a length of 30, that is station 20.
        x = b.length() - r / std::tan(std::fabs(phi) / 2.0);
    }
    else {
        const VariantCurve2D& line = m_curves[0];
        const VariantCurve2D& arc = m_curves[1];
        const Point2D u = line.direction();
        const Point2D n = m_centreOnLeft[0] ? leftNormal(u) : rightNormal(u);
        const Point2D c1 = arc.second;
        const double r1 = arc.radius();
        const double sw = arc.sweep;
        const double f = dot(c1 - line.start, n);
        const bool outside = r1 < std::fabs(f);
        // t is the signed distance between the centres: the radii add outside the arc's circle and
        // subtract inside it.
        const double t = (sw < 0.0) == m_centreOnLeft[1] ? r1 + r : r1 - r;
        const double q = outside ? f - r : r - f;
        double beta;
        // A ratio that rounding pushes just past 1 or -1 would make acos return NaN, so both ends
        // are caught first. A NaN that remains means no circle of this radius touches both curves.
        if (std::fabs(q + t) <= kStationTolerance)
            beta = kPi;
        else if (std::fabs(q - t) <= kStationTolerance)
            beta = 0.0;
        else
            beta = std::acos(q / t);
        if (!std::isnan(beta)) {
            const double sign = sw < 0.0 ? -1.0 : 1.0;
            // When the line misses the circle, beta is counted back from the arc's end, which must
            // be the point nearest the line. Otherwise it is counted from the normal n and shifted
            // to start at the arc's start.
            const double b2 = outside ? std::fabs(sw) - beta : beta + sign * signedAngle(arc.start - c1, n);
            x = r1 * b2;
        }
    }
    if (isValidStation(1, x))
        setStation(1, x);
}

} // namespace Tqn::FilletDetail
