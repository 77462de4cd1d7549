/*
 * Computes the transformation from a new set-up's coordinates into the reference frame, by one of
 * three routes. Best fit and inclinometer pass paired lists to the iterative rigid fit, the
 * inclinometer after extending its two points to four; 3-2-1 composes its result from a chain of
 * moves. The methods hold just their reference points, so compute changes no state. Points pair up
 * by list position, and input that fixes no position gives nullopt.
 */
#include "measurement/RefMethod.h"

#include <cmath>
#include <numbers>

#include "measurement/RigidFit.h"
#include "sketch/BaseConversions.h"
#include "sketch/Space3D.h"
#include "sketch/VariantCurve2D.h"

namespace TqnSD {

namespace {

Ulv::Vec3 toVec(const Tqn::Point3D& p)
{
    return Ulv::Vec3(p.x, p.y, p.z);
}

std::vector<Ulv::Vec3> toVecs(const std::vector<Tqn::Point3D>& points)
{
    std::vector<Ulv::Vec3> out;
    out.reserve(points.size());
    for (const auto& p : points)
        out.push_back(toVec(p));
    return out;
}

bool finite(const Tqn::Point3D& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool finite(const Tqn::Transformation3D& t)
{
    const double v[] = { t.m00, t.m01, t.m02, t.m03, t.m10, t.m11, t.m12, t.m13, t.m20, t.m21, t.m22, t.m23 };
    for (double x : v)
        if (!std::isfinite(x))
            return false;
    return true;
}

// Fits measured onto reference (both already the same length).
std::optional<Ulv::Trf3> fit(
    const std::vector<Tqn::Point3D>& measured, const std::vector<Tqn::Point3D>& reference, double* residual)
{
    Ulv::Trf3 t;
    const auto value = fitRigidTransform(toVecs(measured), toVecs(reference), t);
    if (!value)
        return std::nullopt;
    if (residual)
        *residual = *value;
    return t;
}

// True when X1 lies on X0 or X2 lies on the line through X0 and X1.
bool degenerateTriple(const Tqn::Point3D& x0, const Tqn::Point3D& x1, const Tqn::Point3D& x2)
{
    // The negated comparisons also count NaN as degenerate. This one uses the squared distance, so
    // points up to 0.001 apart are taken as one; the line test compares the distance itself with
    // 1e-6.
    if (!(Tqn::distanceSquared(x0, x1) > 1e-6))
        return true;
    return !(std::sqrt(Tqn::pointLineDistanceSquared3D(x2, Tqn::Line3D { x0, x1 })) > 1e-6);
}

void moveAll(std::vector<Tqn::Point3D>& points, const Tqn::Transformation3D& t)
{
    for (auto& p : points)
        p = t.apply(p);
}

// Turns start about the axis until it lies in the plane; the smaller of two
// candidate angles wins (the second on a tie).
std::optional<Tqn::Transformation3D> rotateOntoPlane(
    const Tqn::Point3D& start, const Tqn::Point3D& axisPoint, const Tqn::Point3D& axis, const Tqn::Plane3D& plane)
{
    const double radius = (start - axisPoint).length();
    if (!(radius > 0.0))
        return std::nullopt;
    Tqn::Arc3D circle;
    circle.start = start;
    circle.centre = axisPoint;
    circle.axis = axis;
    circle.sweep = 2.0 * std::numbers::pi;
    std::vector<double> stations;
    Tqn::intersectArcPlane(circle, plane, stations, Tqn::kUnbounded);
    // Stations are arc lengths from start, hence the division by the radius. With radius 100 and
    // stations 20 and 600 the angles are 0.2 and 6.0; the second exceeds pi and becomes about
    // -0.283, so 0.2 wins.
    double angle;
    if (stations.size() == 1) {
        angle = stations[0] / radius;
    }
    else if (stations.size() == 2) {
        double a = stations[0] / radius;
        double b = stations[1] / radius;
        if (a > std::numbers::pi)
            a -= 2.0 * std::numbers::pi;
        if (b > std::numbers::pi)
            b -= 2.0 * std::numbers::pi;
        angle = std::fabs(a) < std::fabs(b) ? a : b;
    }
    else {
        return std::nullopt;
    }
    return Tqn::axisRotation(axis, axisPoint, angle);
}

} // namespace

// Needs at least two points. With a = (0,0,0), b = (100,0,0) and v = (0,0,1), g is 100 and the
// appended points are (0,0,100) and (0,100,0). When v runs exactly along a-b, the last point falls
// on a and the fit finds no triangle.
void appendFourPointConstruction(std::vector<Tqn::Point3D>& points, const Tqn::Point3D& v)
{
    const Tqn::Point3D a = points[0];
    const Tqn::Point3D b = points[1];
    const double g = (b - a).length();
    points.push_back(a + v * g);
    const Tqn::Point3D c = Tqn::cross(v, b - a);
    const double len = c.length();
    if (len > 1e-6)
        points.push_back(a + c * (g / len));
    else
        points.push_back(a + c);
}

// ---- dummy ----

std::unique_ptr<MsrReferenceMethod> MsrDummyReferenceMethod::clone() const
{
    return std::make_unique<MsrDummyReferenceMethod>();
}

std::optional<MsrReferenceResult> MsrDummyReferenceMethod::compute(std::vector<Tqn::Point3D>, const Tqn::Point3D&) const
{
    return std::nullopt;
}

// ---- best fit ----

MsrRefBestFit::MsrRefBestFit(std::vector<Tqn::Point3D> referencePoints)
    : m_points(std::move(referencePoints))
{
}

std::unique_ptr<MsrReferenceMethod> MsrRefBestFit::clone() const
{
    return std::make_unique<MsrRefBestFit>(m_points);
}

std::optional<MsrReferenceResult> MsrRefBestFit::compute(std::vector<Tqn::Point3D> measured, const Tqn::Point3D&) const
{
    if (measured.size() < 3 || measured.size() != m_points.size())
        return std::nullopt;
    double residual = 0.0;
    const auto t = fit(measured, m_points, &residual);
    if (!t)
        return std::nullopt;
    MsrReferenceResult r;
    r.deviation = residual;
    r.transformation = Tqn::toTransformation3D(*t);
    r.measuredPoints = std::move(measured);
    moveAll(r.measuredPoints, r.transformation);
    r.referencePoints = m_points;
    return r;
}

// ---- inclinometer ----

MsrRefInclino::MsrRefInclino(const Tqn::Point3D& first, const Tqn::Point3D& second)
    : m_first(first)
    , m_second(second)
{
}

std::unique_ptr<MsrReferenceMethod> MsrRefInclino::clone() const
{
    return std::make_unique<MsrRefInclino>(m_first, m_second);
}

std::optional<MsrReferenceResult> MsrRefInclino::compute(
    std::vector<Tqn::Point3D> measured, const Tqn::Point3D& vertical) const
{
    // Exactly the two re-measured points; counted before any is read.
    if (measured.size() != 2)
        return std::nullopt;
    // The construction scales with the vertical's length, so a measured
    // direction that is not of unit length would distort the fit.
    const double vlen = vertical.length();
    if (!(vlen > 1e-12) || !std::isfinite(vlen))
        return std::nullopt;
    const Tqn::Point3D up = vertical / vlen;

    std::vector<Tqn::Point3D> reference { m_first, m_second };
    // Both lists get the same construction, each with its own vertical, so their entries
    // correspond. The extra pairs fix the turn about the line a-b that two points alone leave
    // open.
    appendFourPointConstruction(reference, Tqn::Point3D(0, 0, 1));
    appendFourPointConstruction(measured, up);

    const auto t = fit(measured, reference, nullptr);
    if (!t)
        return std::nullopt;
    MsrReferenceResult r;
    // Compares the two point distances, which no rigid move alters: 1000.0 against 1000.3 gives
    // 0.3. Must come before both lists are moved into the result.
    r.deviation = std::fabs((reference[0] - reference[1]).length() - (measured[0] - measured[1]).length());
    r.transformation = Tqn::toTransformation3D(*t);
    r.measuredPoints = std::move(measured);
    moveAll(r.measuredPoints, r.transformation);
    r.referencePoints = std::move(reference);
    return r;
}

// ---- 3-2-1 ----

MsrRefConnect321::MsrRefConnect321(std::vector<Tqn::Point3D> referencePoints)
    : m_points(std::move(referencePoints))
{
}

std::unique_ptr<MsrReferenceMethod> MsrRefConnect321::clone() const
{
    return std::make_unique<MsrRefConnect321>(m_points);
}

std::optional<MsrReferenceResult> MsrRefConnect321::compute(
    std::vector<Tqn::Point3D> measured, const Tqn::Point3D&) const
{
    // Points after the third are ignored, so the two lists may differ in length.
    if (measured.size() < 3 || m_points.size() < 3)
        return std::nullopt;
    const Tqn::Point3D& p0 = m_points[0];
    const Tqn::Point3D& p1 = m_points[1];
    const Tqn::Point3D& p2 = m_points[2];
    std::vector<Tqn::Point3D> q { measured[0], measured[1], measured[2] };
    for (const auto& p : { p0, p1, p2, q[0], q[1], q[2] })
        if (!finite(p))
            return std::nullopt;
    // Collinear or coincident points have no plane normal for frameOf and would lead to zero
    // lengths in the divisions below.
    if (degenerateTriple(p0, p1, p2) || degenerateTriple(q[0], q[1], q[2]))
        return std::nullopt;

    Tqn::Transformation3D f;
    // f collects the moves applied to q, so each moveAll on q needs a matching product, with the
    // newer move on the left.
    const Tqn::Point3D shift = p0 - q[0];
    f.m03 = shift.x;
    f.m13 = shift.y;
    f.m23 = shift.z;
    moveAll(q, f);

    const auto frameOf = [](const Tqn::Point3D& x0, const Tqn::Point3D& x1, const Tqn::Point3D& x2) {
        const Tqn::Point3D n = Tqn::cross(x1 - x0, x2 - x0);
        const Tqn::Point3D mid = (x1 + x2) / 2.0;
        return Tqn::frameFromNormal(x0, x0 - mid, n);
    };
    const auto framePInverse = frameOf(p0, p1, p2).tryInverse();
    if (!framePInverse)
        return std::nullopt;
    // Brings together the two frames built from first point, midpoint of the other two and plane
    // normal, which lays the measured triangle into the reference plane.
    const Tqn::Transformation3D a = *framePInverse * frameOf(q[0], q[1], q[2]);
    moveAll(q, a);
    f = a * f;

    const Tqn::Point3D mp = (p1 + p2) / 2.0;

    // A horizontal axis through q[0] lets q[1] change height while q[0] stays. If q[1] is directly
    // above or below q[0] the cross product vanishes, and the x axis serves instead.
    Tqn::Point3D axis1 = Tqn::cross(Tqn::Point3D(0, 0, 1), q[1] - q[0]);
    if (axis1.lengthSquared() <= 1e-6)
        axis1 = Tqn::Point3D(1, 0, 0);
    else
        axis1 = axis1 / axis1.length();
    // Fails when the height is out of reach: with q[1] 100 away from q[0], a p1.z that is 120
    // above q[0] is met nowhere on the circle.
    const auto r1 = rotateOntoPlane(q[1], q[0], axis1, Tqn::Plane3D { Tqn::Point3D(0, 0, 1), p1.z });
    if (!r1)
        return std::nullopt;
    moveAll(q, *r1);

    const Tqn::Point3D dir01 = (q[1] - q[0]) / (q[1] - q[0]).length();
    // Foot of the perpendicular from q[2] onto the line q[0]-q[1]. Turning about that line sets
    // the height of q[2] without disturbing the two points already placed.
    const Tqn::Point3D foot = q[0] + dir01 * Tqn::dot(q[2] - q[0], dir01);
    const auto r2 = rotateOntoPlane(q[2], foot, dir01, Tqn::Plane3D { Tqn::Point3D(0, 0, 1), p2.z });
    if (!r2)
        return std::nullopt;
    moveAll(q, *r2);
    f = *r2 * (*r1 * f);

    if (std::fabs(p1.y - p2.y) > 0.001) {
        const Tqn::Point3D mq = (q[1] + q[2]) / 2.0;
        // Turning about the vertical through q[0] keeps the heights just set and brings the
        // midpoint of q[1] and q[2] to the reference midpoint's y.
        const auto r3 = rotateOntoPlane(mq, Tqn::Point3D(q[0].x, q[0].y, mq.z), Tqn::Point3D(0, 0, 1),
            Tqn::Plane3D { Tqn::Point3D(0, 1, 0), mp.y });
        // No solution is not an error here: the alignment stands without this last turn, and the
        // remaining offset shows in the deviation.
        if (r3) {
            moveAll(q, *r3);
            f = *r3 * f;
        }
    }
    if (!finite(f))
        return std::nullopt;

    const Tqn::Point3D mq = (q[1] + q[2]) / 2.0;
    MsrReferenceResult r;
    // Root of four squared distances, the midpoint pair included, not a mean: a uniform offset of
    // 1 gives 2.
    r.deviation = std::sqrt(Tqn::distanceSquared(q[0], p0) + Tqn::distanceSquared(q[1], p1)
        + Tqn::distanceSquared(q[2], p2) + Tqn::distanceSquared(mq, mp));
    r.transformation = f;
    r.measuredPoints = { q[0], q[1], q[2], mq };
    r.referencePoints = { p0, p1, p2, mp };
    return r;
}

} // namespace TqnSD
