/*
 * Reduces a bend in space to a search along one line. The TubeBend constructor projects both legs
 * and the samples onto a common plane and finds the corner and the bisector there; a centre is
 * then just a distance t from the corner along the bisector. centreForRadius computes t from a
 * given radius, while fitCentre searches for it with goldenSectionMinimum over fitResidual. finish
 * turns either centre into tangent points, bend frame and arc. The two free functions run these
 * steps in order and hand over the record last.
 */
#include "measurement/TubeBend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>

#include "measurement/TubeCheckData.h"

namespace TqnSD {

namespace {

Ulv::Vec3 bendPoint3(double x, double y, double z)
{
    return Ulv::Vec3(x, y, z, false);
}

// A zero vector comes back as it is instead of being divided by zero, which is why a TubeLine
// through two equal points has a zero direction.
Ulv::Vec3 bendUnit(const Ulv::Vec3& v)
{
    const double len = v.length();
    return len > 0.0 ? bendPoint3(v.x / len, v.y / len, v.z / len) : bendPoint3(v.x, v.y, v.z);
}

// n must have unit length; otherwise the distance taken off along it is scaled and the result
// misses the plane.
Ulv::Vec3 bendOnPlane(const Ulv::Vec3& p, const Ulv::Vec3& origin, const Ulv::Vec3& n)
{
    const Ulv::Vec3 q = p - n * (p - origin).dot(n);
    return bendPoint3(q.x, q.y, q.z);
}

// The foot of p on the line through a with unit direction d.
Ulv::Vec3 bendFoot(const Ulv::Vec3& p, const Ulv::Vec3& a, const Ulv::Vec3& d)
{
    const Ulv::Vec3 q = a + d * (p - a).dot(d);
    return bendPoint3(q.x, q.y, q.z);
}

Ulv::Vec3 bendApplied(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    Ulv::Vec3 q = bendPoint3(p.x, p.y, p.z);
    t.apply(q);
    return q;
}

// The polar angle of (x, y) from 0 to 2 pi; 0 at the origin.
double bendPolar(const Ulv::Vec3& p)
{
    constexpr double tiny = std::numeric_limits<double>::min();
    if (std::fabs(p.x) < tiny && std::fabs(p.y) < tiny)
        return 0.0;
    const double a = std::atan2(p.y, p.x);
    return a < 0.0 ? a + 2.0 * std::numbers::pi : a;
}

// The two fractions add up to 1 and the smaller is the square of the larger. That lets one inner
// point of an interval serve again in the next, shorter one, so each step costs a single new
// residual. An interval of 100 needs 24 steps to get down to kGoldenStop.
constexpr double kGoldenLow = 0.3819660112501051;
constexpr double kGoldenHigh = 0.6180339887498949;
constexpr double kGoldenStop = 0.001;

} // namespace

TubeLine TubeLine::through(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    TubeLine l;
    l.start = bendPoint3(a.x, a.y, a.z);
    l.end = bendPoint3(b.x, b.y, b.z);
    l.direction = bendUnit(l.end - l.start);
    return l;
}

bool TubeBend::averagePlane(const Ulv::Vec3& p1, const Ulv::Vec3& p2, const Ulv::Vec3& p3, const Ulv::Vec3& p4,
    Ulv::Vec3& origin, Ulv::Vec3& normal)
{
    return fitPlane(p1, p2, p3, p4, origin, normal);
}

bool TubeBend::closestPointOfLines(
    const Ulv::Vec3& a, const Ulv::Vec3& b, const Ulv::Vec3& c, const Ulv::Vec3& d, double tol, Ulv::Vec3& point)
{
    return intersectLines(a, b, c, d, tol, point);
}

TubeBend::TubeBend(const TubeLine& leg1, const TubeLine& leg2, const std::vector<Ulv::Vec3>& points)
    : m_leg1(leg1)
    , m_leg2(leg2)
{
    m_samples.reserve(points.size());
    Ulv::Vec3 origin;
    Ulv::Vec3 n;
    if (!averagePlane(leg1.start, leg1.end, leg2.start, leg2.end, origin, n))
        throw NoPlaneError();
    m_planeLeg1 = TubeLine::through(bendOnPlane(leg1.start, origin, n), bendOnPlane(leg1.end, origin, n));
    m_planeLeg2 = TubeLine::through(bendOnPlane(leg2.start, origin, n), bendOnPlane(leg2.end, origin, n));
    for (const Ulv::Vec3& p : points)
        m_samples.push_back({ bendPoint3(p.x, p.y, p.z), bendOnPlane(p, origin, n), 0.0 });

    const Ulv::Vec3& p1 = m_planeLeg1.start;
    const Ulv::Vec3& p2 = m_planeLeg1.end;
    const Ulv::Vec3& q1 = m_planeLeg2.start;
    const Ulv::Vec3& q2 = m_planeLeg2.end;
    Ulv::Vec3 x;
    m_noIntersection = !closestPointOfLines(p1, p2, q1, q2, kMaxCornerDistance, x);
    if (!m_noIntersection) {
        x = bendPoint3(x.x, x.y, x.z);
        // The far end of each leg; of the two, A is the farther (the first leg's on a tie).
        const Ulv::Vec3& far1 = (p2 - x).length() > (p1 - x).length() ? p2 : p1;
        const Ulv::Vec3& far2 = (q2 - x).length() > (q1 - x).length() ? q2 : q1;
        const bool secondIsA = (far2 - x).length() > (far1 - x).length();
        const Ulv::Vec3& a = secondIsA ? far2 : far1;
        const Ulv::Vec3& b = secondIsA ? far1 : far2;
        // B moved along its leg to A's distance: the bisector passes between them.
        const Ulv::Vec3 bStar = x + bendUnit(b - x) * (a - x).length();
        m_corner = x;
        // Only points equally far from the corner have their midpoint on the bisector. With the
        // corner at the origin, A = (100, 0, 0) and B = (0, 40, 0), B moves to (0, 100, 0) and the
        // midpoint is (50, 50, 0); unmoved it would be (50, 20, 0), leaning towards A.
        m_bisectorPoint = bendPoint3((a.x + bStar.x) / 2.0, (a.y + bStar.y) / 2.0, (a.z + bStar.z) / 2.0);
    }
    else {
        // Without a usable corner, the midpoint of the two start points stands in for it. The
        // bisector point is chosen so that the direction comes out parallel to the longer leg, the
        // second on a tie: (p2 + q1) / 2 less (p1 + q1) / 2 is (p2 - p1) / 2.
        m_corner = (p1 + q1) / 2.0;
        m_bisectorPoint = p2.squaredDistance(p1) > q2.squaredDistance(q1) ? (p2 + q1) / 2.0 : (p1 + q2) / 2.0;
        m_corner.isDerivative = false;
        m_bisectorPoint.isDerivative = false;
    }
    m_bisectorDirection = bendUnit(m_bisectorPoint - m_corner);
}

double TubeBend::cornerAngle() const
{
    const Ulv::Vec3 u1 = bendUnit(m_planeLeg1.start - m_corner);
    const Ulv::Vec3 u2 = bendUnit(m_planeLeg2.start - m_corner);
    // Taking u1 x u2 as the frame's normal puts u2 on the side of positive y, so the angle is not
    // negative whichever way the legs turn.
    const Ulv::Trf3 f = Ulv::Trf3::fromOriginAxes(bendPoint3(0, 0, 0), u1.cross(u2), u1);
    const Ulv::Vec3 v = bendApplied(f, u2);
    return std::atan2(v.y, v.x);
}

Ulv::Vec3 TubeBend::centreForRadius(double bendRadius) const
{
    const double s = std::sin(cornerAngle() / 2.0);
    // The centre's distance to a leg is d times the sine of the half angle, and that has to equal
    // the bend radius: a right angle and a radius of 100 give d = 141.4. Where both rays nearly
    // coincide the sine goes to 0, and the corner is used instead of a centre running off to
    // infinity.
    const double d = std::fabs(s) < 1e-12 ? 0.0 : bendRadius / s;
    return bendPoint3(m_corner.x + d * m_bisectorDirection.x, m_corner.y + d * m_bisectorDirection.y,
        m_corner.z + d * m_bisectorDirection.z);
}

double TubeBend::fitResidual(double t) const
{
    if (m_samples.empty())
        return 0.0;
    // A point on the bisector is equally far from both projected legs, so measuring the radius to
    // the first one below is enough.
    const Ulv::Vec3 c = m_corner + m_bisectorDirection * t;
    // The radius this centre implies: its distance from the first projected leg.
    const double r = (m_planeLeg1.start - c).cross(m_planeLeg1.direction).length();
    double sum = 0.0;
    for (const PointSample& s : m_samples) {
        // With r = 100 and a half width of 10, distances of 110 and 90 both fit exactly, while 103
        // is off by 7, the nearer side counting. At half width 0 this is the plain distance from
        // the centre line.
        const double u = (s.projected - c).length();
        // A surface point lies on the inner or on the outer side of the tube.
        const double e = std::min(std::fabs(u - s.halfWidth - r), std::fabs(u + s.halfWidth - r));
        sum += e * e;
    }
    return sum / static_cast<double>(m_samples.size());
}

double TubeBend::goldenSectionMinimum(double lo, double hi) const
{
    double c = lo + kGoldenLow * (hi - lo);
    double e = lo + kGoldenHigh * (hi - lo);
    double fc = fitResidual(c);
    double fe = fitResidual(e);
    // The interval shrinks by a constant factor; a NaN bound ends the search too.
    while (hi - lo > kGoldenStop) {
        // The minimum is taken to lie beside the lower inner value, so the part beyond the higher
        // one is cut off. Where the residual has several dips, only one of them is found;
        // fitCentre chooses its intervals with that in mind.
        if (fc > fe) {
            lo = c;
            c = e;
            fc = fe;
            e = lo + kGoldenHigh * (hi - lo);
            fe = fitResidual(e);
        }
        else {
            hi = e;
            e = c;
            fe = fc;
            c = lo + kGoldenLow * (hi - lo);
            fc = fitResidual(c);
        }
    }
    return (lo + hi) / 2.0;
}

std::optional<Ulv::Vec3> TubeBend::fitCentre(double tubeRadius)
{
    // Without samples the residual is no mean of anything: nothing to fit to.
    if (m_samples.empty())
        return std::nullopt;
    // A centre whose tangent point is a leg's end lies at that end's distance from the corner
    // divided by this cosine. At a right angle, an end 100 away gives t = 141.4. These values and
    // the samples' own positions along the bisector bound the first search.
    const double c = std::cos(cornerAngle() / 2.0);
    double lo = std::numeric_limits<double>::max();
    double hi = -std::numeric_limits<double>::max();
    const auto widen = [&](double v) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    for (const Ulv::Vec3* e : { &m_planeLeg1.start, &m_planeLeg1.end, &m_planeLeg2.start, &m_planeLeg2.end })
        widen(Ulv::exactlyEqual(c, 0.0) ? 0.0 : (m_corner - *e).length() / c);
    for (const PointSample& s : m_samples)
        widen((s.projected - m_corner).dot(m_bisectorDirection));
    // First as points on the centre line, then with the tube's half widths.
    const double m0 = goldenSectionMinimum(lo, hi);
    const double rho2 = tubeRadius * tubeRadius;
    for (PointSample& s : m_samples) {
        // h2 is the squared height of the point above the bend plane: a tube radius of 10 and a
        // height of 6 leave a half width of 8. Points at or beyond the tube radius keep the value
        // they had. The widths stay in m_samples, so fitResidual gives other results from here on.
        const double h2 = s.measured.squaredDistance(s.projected);
        if (rho2 > h2)
            s.halfWidth = std::sqrt(rho2 - h2);
    }
    // Once the samples have widths, the residual can dip on either side of m0, so each side is
    // searched by itself over ten tube radii and the lower result wins.
    const double t1 = goldenSectionMinimum(m0 - 10.0 * tubeRadius, m0);
    const double t2 = goldenSectionMinimum(m0, m0 + 10.0 * tubeRadius);
    const double t = fitResidual(t2) > fitResidual(t1) ? t1 : t2;
    return bendPoint3(m_corner.x + t * m_bisectorDirection.x, m_corner.y + t * m_bisectorDirection.y,
        m_corner.z + t * m_bisectorDirection.z);
}

void TubeBend::finish(const Ulv::Vec3& centre, TubeBendResult& result) const
{
    const Ulv::Vec3 c = bendPoint3(centre.x, centre.y, centre.z);
    result.centre = c;
    result.tangent1 = bendFoot(c, m_planeLeg1.start, m_planeLeg1.direction);
    result.tangent2 = bendFoot(c, m_planeLeg2.start, m_planeLeg2.direction);
    Ulv::Trf3& frame = result.planeTrf;
    // The frame is built on the legs as given, not on their projections, so the arc's ends are
    // feet on the real axes while tangent1 and tangent2 lie in the bend plane.
    const Ulv::Vec3 s1 = bendFoot(c, m_leg1.start, m_leg1.direction);
    const Ulv::Vec3 s2 = bendFoot(c, m_leg2.start, m_leg2.direction);
    frame = Ulv::Trf3::fromOriginAxes(c, (s1 - c).cross(m_bisectorDirection), s2 - c);
    const Ulv::Vec3 ct = bendApplied(frame, c);
    const Ulv::Vec3 s1t = bendApplied(frame, s1);
    const Ulv::Vec3 s2t = bendApplied(frame, s2);
    bool ccw = false;
    // The second leg's foot lies at polar angle 0, as the x axis points to it. With the first foot
    // at 120 degrees, a sample at 200 is passed only on the counterclockwise way round, one at 60
    // only on the clockwise way. Later samples have no say.
    if (!m_samples.empty())
        ccw = bendPolar(bendApplied(frame, m_samples.front().projected)) >= bendPolar(s1t);
    result.arc = std::make_unique<Ulv::Elem_Arc>(s1t, s2t, Ulv::Vec2(ct.x, ct.y), ccw);
    result.arc->update();
}

void computeTubeBend(TubeBendResult& result, double radius, const Ulv::Vec3& a1, const Ulv::Vec3& a2,
    const Ulv::Vec3& b1, const Ulv::Vec3& b2, const Ulv::Vec3* bendPoint)
{
    std::vector<Ulv::Vec3> points;
    if (bendPoint != nullptr)
        points.push_back(*bendPoint);
    const TubeBend bend(TubeLine::through(a1, a2), TubeLine::through(b1, b2), points);
    // Has to come before the corner is used, since bend.corner() is then merely the fallback
    // midpoint.
    if (bend.noIntersection())
        throw TubeBend::ParallelLinesError();
    // Filled into a copy: the caller's record changes only as a whole.
    TubeBendResult out;
    out.valid = true;
    out.intersection = bend.corner();
    bend.finish(bend.centreForRadius(radius), out);
    result = std::move(out);
}

void fitTubeBend(TubeBendResult& result, double radius, const Ulv::Vec3& a1, const Ulv::Vec3& a2, const Ulv::Vec3& b1,
    const Ulv::Vec3& b2, const std::vector<Ulv::Vec3>& bendPoints)
{
    TubeBend bend(TubeLine::through(a1, a2), TubeLine::through(b1, b2), bendPoints);
    TubeBendResult out;
    out.valid = !bend.noIntersection();
    out.intersection = bend.corner();
    const std::optional<Ulv::Vec3> fitted = bend.fitCentre(radius);
    if (!fitted)
        out.valid = false;
    // Even an invalid bend gets its record filled, so the caller's previous one is replaced in
    // that case too; valid is what tells them apart.
    bend.finish(fitted.value_or(bend.corner()), out);
    result = std::move(out);
}

} // namespace TqnSD
