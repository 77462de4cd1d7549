/*
 * Fits the axis of a cylinder of known radius to measured surface points and builds the coordinate
 * frame of a measured tube. fitBendCircle checks its input, lets NelderMead minimise a
 * CircleDistanceObjective, and judges the best axis by its mean squared error before cutting it to
 * the stretch the points cover. initialSimplex sets the objective's m_reference, on which
 * crossAxes, line and evaluate rest, so the four parameters have no meaning until it has run.
 * circleCentre2D supplies the centre for that starting axis.
 */
#include "measurement/TubeCenterLine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/Numbers.h"
#include "measurement/TubeCheckData.h"

namespace TqnSD {

namespace {

Ulv::Vec3 normalised(Ulv::Vec3 v)
{
    v.normalize();
    return v;
}

bool finitePoint(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The distance of p from the line through c with unit direction d.
double lineDistance(const Ulv::Vec3& p, const Ulv::Vec3& c, const Ulv::Vec3& d)
{
    const Ulv::Vec3 w = p - c;
    return (w - d * w.dot(d)).length();
}

// The mean of points[from] walking by step while the next point lies within 2R of the mean so
// far, with at most limit points; a single point when there are fewer than four in all.
Ulv::Vec3 clusterMean(const std::vector<Ulv::Vec3>& points, size_t from, bool backwards, double radius)
{
    const size_t n = points.size();
    // Each end gets at most half the points, so the two walks started by initialSimplex share
    // none, and from - taken cannot fall below zero when from is n - 1.
    const size_t limit = n / 2;
    Ulv::Vec3 sum = points[from];
    size_t taken = 1;
    if (n >= 4) {
        const double reach = 4.0 * radius * radius;
        while (taken < limit) {
            const size_t next = backwards ? from - taken : from + taken;
            const Ulv::Vec3 mean = sum / static_cast<double>(taken);
            // Compares squares: with radius 5 the reach is 100, so a point 9 from the running mean
            // joins and one 10 away ends the walk. The negated form also stops at a NaN.
            if (!(points[next].squaredDistance(mean) < reach))
                break;
            sum = sum + points[next];
            ++taken;
        }
    }
    Ulv::Vec3 mean = sum / static_cast<double>(taken);
    mean.isDerivative = false;
    return mean;
}

// A unit vector at right angles to the unit direction d (d itself when it is zero).
Ulv::Vec3 acrossDirection(const Ulv::Vec3& d)
{
    const double ax = std::fabs(d.x);
    const double ay = std::fabs(d.y);
    const double az = std::fabs(d.z);
    // Crossing with the world axis along which d has its smallest part keeps the product well away
    // from zero; (0, 0.6, 0.8) takes the x axis.
    const Ulv::Vec3 helper = (ax <= ay && ax <= az) ? Ulv::Vec3(1, 0, 0)
        : (ay <= az)                                ? Ulv::Vec3(0, 1, 0)
                                                    : Ulv::Vec3(0, 0, 1);
    return normalised(d.cross(helper));
}

} // namespace

CircleDistanceObjective::CircleDistanceObjective(double radius, const std::vector<Ulv::Vec3>& points)
    : m_radius(radius)
    , m_points(points)
{
}

std::pair<Ulv::Vec3, Ulv::Vec3> CircleDistanceObjective::crossAxes(const Ulv::Vec3& direction) const
{
    // The reference must not be parallel to direction, or this product vanishes. u needs no
    // normalising, because v and a unit direction are at right angles.
    const Ulv::Vec3 v = normalised(direction.cross(m_reference));
    const Ulv::Vec3 u = v.cross(direction);
    return { u, v };
}

std::pair<Ulv::Vec3, Ulv::Vec3> CircleDistanceObjective::line(const std::vector<double>& p) const
{
    // Missing parameters count as 0.
    const double theta = p.size() > 0 ? p[0] : 0.0;
    const double phi = p.size() > 1 ? p[1] : 0.0;
    const double a = p.size() > 2 ? p[2] : 0.0;
    const double b = p.size() > 3 ? p[3] : 0.0;
    const Ulv::Vec3 d(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    const auto [u, v] = crossAxes(d);
    Ulv::Vec3 c = u * a + v * b;
    c.isDerivative = false;
    return { c, d };
}

double CircleDistanceObjective::evaluate(const std::vector<double>& parameters)
{
    if (m_points.empty())
        return 0.0;
    const auto [c, d] = line(parameters);
    double sum = 0.0;
    for (const Ulv::Vec3& p : m_points) {
        // Points inside and outside the cylinder weigh the same: with radius 5, distances of 4.9
        // and 5.1 each add 0.01.
        const double e = lineDistance(p, c, d) - m_radius;
        sum += e * e;
    }
    return sum / static_cast<double>(m_points.size());
}

double CircleDistanceObjective::simplexSize(const std::vector<std::pair<double, double>>& ranges)
{
    double spread[4] = { 0.0, 0.0, 0.0, 0.0 };
    for (size_t k = 0; k < 4 && k < ranges.size(); ++k)
        spread[k] = ranges[k].second - ranges[k].first;
    // An angular spread of 0.002 counts as 0.2 and so outranks an offset spread of 0.15. To meet
    // kCentreLineTolerance the angles must agree to within 0.00001.
    return std::max(spread[3], std::max(spread[2], 100.0 * std::max(spread[1], spread[0])));
}

std::vector<std::vector<double>> CircleDistanceObjective::initialSimplex()
{
    const size_t n = m_points.size();
    if (n == 0)
        return {};
    const Ulv::Vec3& first = m_points.front();
    const Ulv::Vec3& last = m_points.back();
    const Ulv::Vec3 c0 = clusterMean(m_points, 0, false, m_radius);
    const Ulv::Vec3 c1 = clusterMean(m_points, n - 1, true, m_radius);

    Ulv::Vec3 d = c1 - c0;
    // End clusters less than 0.001 apart give no usable direction, so the first and last points
    // stand in.
    if (d.dot(d) < 1e-6)
        d = last - first;
    d.isDerivative = false;
    d.normalize();

    // The circle centre is found in the plane across d and carried back through the inverse frame,
    // which gives a0, a point on the estimated axis.
    Ulv::Trf3 frame;
    frame.setRotation(c0, d, d.cross(first - c0));
    const Ulv::Vec2 centre = circleCentre2D(m_points, frame);
    Ulv::Trf3 back;
    if (!frame.invert(back))
        back = Ulv::Trf3();
    Ulv::Vec3 a0(centre.x, centre.y, 0.0);
    back.apply(a0);
    a0.isDerivative = false;

    // Must be set before crossAxes is called below: a and b are coordinates along axes derived
    // from it, and it stays fixed for the rest of the minimisation.
    m_reference = normalised(a0 - c0);
    // A start point exactly on the estimated axis (exact rings give one) leaves no reference,
    // and every candidate axis would then pass through the origin: any direction across the
    // axis serves as well.
    if (d.cross(m_reference).dot(d.cross(m_reference)) < 1e-18)
        m_reference = acrossDirection(d);

    const double len = d.length();
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const double theta = len > 0.0 ? std::acos(std::clamp(d.z / len, -1.0, 1.0)) : 0.0;
    const bool onZ = Ulv::exactlyEqual(d.x, 0.0) && Ulv::exactlyEqual(d.y, 0.0);
    const double phi = onZ ? 0.0 : std::atan2(d.y, d.x);
    // u, v and d are orthonormal (or zero in a degenerate start), so the coordinates of A0 in
    // that basis are its projections.
    const auto [u, v] = crossAxes(d);
    const double a = a0.dot(u);
    const double b = a0.dot(v);

    // The last two vertices shift (a, b) by (s, -s) and (s, s), two steps at right angles, each a
    // quarter of the radius long. For radius 10, s is about 1.77 and the step 2.5.
    const double s = m_radius * std::sqrt(0.5) * 0.25;
    const double sixth = 0.5235987755982988;
    std::vector<double> start { theta, phi, a, b };
    std::vector<std::vector<double>> simplex(5, start);
    simplex[1][0] += sixth;
    simplex[2][1] += sixth;
    simplex[3][2] += s;
    simplex[3][3] -= s;
    simplex[4][2] += s;
    simplex[4][3] += s;
    return simplex;
}

bool fitBendCircle(const std::vector<Ulv::Vec3>& points, double radius, Ulv::Vec3& start, Ulv::Vec3& end)
{
    if (points.size() < 3 || !std::isfinite(radius) || !(radius > 0.0))
        return false;
    if (!std::all_of(points.begin(), points.end(), finitePoint))
        return false;

    CircleDistanceObjective objective(radius, points);
    NelderMead minimiser(objective);
    if (minimiser.minimize(kCentreLineTolerance, kCentreLineMaxIterations) < 0 || !minimiser.hasResult())
        return false;
    // The same objective has to decode the parameters, since a and b are measured along axes built
    // from its reference.
    const auto [c, d] = objective.line(minimiser.bestParameters());

    double sum = 0.0;
    double tMin = std::numeric_limits<double>::infinity();
    double tMax = -std::numeric_limits<double>::infinity();
    for (const Ulv::Vec3& p : points) {
        const double t = (p - c).dot(d);
        const double e = (p - (c + d * t)).length() - radius;
        sum += e * e;
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
    }
    const double mean = sum / static_cast<double>(points.size());
    // For radius 10 the mean square may reach 1. Written as a negation so that a NaN mean is
    // refused too.
    if (!(mean <= 0.01 * radius * radius))
        return false;
    start = c + d * tMin;
    end = c + d * tMax;
    start.isDerivative = false;
    end.isDerivative = false;
    return true;
}

Ulv::Vec2 circleCentre2D(const std::vector<Ulv::Vec3>& points, const Ulv::Trf3& frame)
{
    if (points.empty())
        return Ulv::Vec2(0.0, 0.0);
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0, sxxx = 0, syyy = 0, sxxy = 0, sxyy = 0;
    for (const Ulv::Vec3& p : points) {
        const double x = frame.m[0][0] * p.x + frame.m[0][1] * p.y + frame.m[0][2] * p.z + frame.m[0][3];
        const double y = frame.m[1][0] * p.x + frame.m[1][1] * p.y + frame.m[1][2] * p.z + frame.m[1][3];
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
        sxxx += x * x * x;
        syyy += y * y * y;
        sxxy += x * x * y;
        sxyy += x * y * y;
    }
    const double n = static_cast<double>(points.size());
    const double a = n * sxx - sx * sx;
    const double b = n * sxy - sx * sy;
    const double c = n * syy - sy * sy;
    const double m = a * c - b * b;
    // The determinant vanishes when the points coincide or lie on one line, where no circle is
    // defined.
    if (Ulv::exactlyEqual(m, 0.0))
        return Ulv::Vec2(sx / n, sy / n);
    // Cramer's rule on the two normal equations. The points (0,0), (2,0), (1,1), (1,-1) give a = c
    // = 8, b = 0, m = 64, t = 8 and u = 0, hence the centre (1, 0).
    const double t = (n * sxxx + n * sxyy - sxx * sx - syy * sx) / 2.0;
    const double u = (n * syyy + n * sxxy - syy * sy - sxx * sy) / 2.0;
    return Ulv::Vec2((t * c - u * b) / m, (u * a - t * b) / m);
}

Ulv::Trf3 measuredTubeFrame(const MsrTubeCheckData& tube)
{
    const std::vector<MsrTubeSection>& sections = tube.measured.sections;
    if (sections.empty())
        return Ulv::Trf3(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const Ulv::Vec3 s = sections.front().tangentStart;
    const Ulv::Vec3 d0 = sections.front().tangentEnd - s;
    bool found = false;
    Ulv::Vec3 x;
    for (size_t i = 1; i < sections.size() && !found; ++i) {
        const Ulv::Vec3 p = sections[i].tangentEnd - s;
        const Ulv::Vec3 normal = p.cross(d0);
        // Skips sections whose end still lies practically on the line of the first straight, as
        // they define no plane.
        if (normal.dot(normal) > 0.01) {
            // d0 x (p x d0) is the part of p across d0, scaled, so x points to the side the tube
            // bends to. With d0 = (100,0,0) and p = (100,50,0) it points along +y.
            x = d0.cross(normal);
            found = true;
        }
    }
    // A tube with no bend leaves the turn about its own line open. World x settles it, or world z
    // when the first straight runs along x.
    if (!found) {
        const Ulv::Vec3 alongX(1.0, 0.0, 0.0);
        const Ulv::Vec3 c = d0.cross(alongX);
        x = c.dot(c) < 0.01 ? Ulv::Vec3(0.0, 0.0, 1.0) : alongX;
    }
    const Ulv::Vec3 z = x.cross(d0);
    Ulv::Trf3 frame;
    frame.setRotation(s, z, x);
    return frame;
}

} // namespace TqnSD
