/*
 * Turns a row of contour points into a chain of lines and arcs fitted within a tolerance.
 * compute() takes off the closing point of a closed contour; computeRing() then fits a first
 * element and keeps asking nextLine() and nextArc() for candidates from the last point reached,
 * choosing by points covered. Each element holds a circular index range of the shared contour, and
 * neighbours share a boundary point. Fits can overwrite an element even when they fail, so growing
 * works on copies. A run may also move points within the contour, after which the element in hand
 * is fitted again.
 */
#include "base/geometry/ContourFit.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/ElemGeometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Ulv {

namespace {

constexpr double kEps51 = 4.440892098500626e-16; // 2^-51
// About 4.4e-13. onCentre() scales it by the offset, while the line fit through a point uses it as
// a plain distance.
constexpr double kPointOnCentre = 1000.0 * kEps51;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr int32_t kCircleIterations = 17;

double dist2D(const Vec2& a, const Vec2& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

Vec2 unit(const Vec2& v)
{
    Vec2 u(v.x, v.y);
    normalize2D(u);
    return u;
}

// Gauss-Newton over the circle parameters. fill writes one row per point
// into the design matrix and right-hand side for the current parameters and
// answers false when a point sits on the centre.
using RowFill = std::function<bool(const double* p, Matrix& design, Matrix& rhs)>;

// p holds the start values and is changed in place, even in a failed run, so callers pass a local
// array and copy it back on success. Running out of rounds counts as failure.
bool circleIteration(LsWorkMatrices& w, int32_t m, int32_t k, double* p, int32_t sweepLimit, const RowFill& fill)
{
    double previous = 0.0;
    for (int32_t it = 1; it <= kCircleIterations; ++it) {
        // Has to precede fill, which writes into design and rhs. The rows are built anew each
        // round because they depend on p.
        w.reserveRows(m, k);
        if (!fill(p, w.design, w.rhs))
            return false;
        int32_t rank = 0;
        int32_t sweeps = sweepLimit;
        if (!Matrix::solveLs(w, m, k, 1e-5, rank, sweeps))
            return false;
        double step2 = 0.0, param2 = 0.0;
        for (int32_t j = 0; j < k; ++j) {
            const double s = w.solution(j, 0);
            // A NaN or infinite step would spread into p and make the comparisons below
            // meaningless.
            if (!std::isfinite(s))
                return false;
            p[j] += s;
            step2 += s * s;
        }
        for (int32_t j = 0; j < k; ++j)
            param2 += p[j] * p[j];
        const double step = std::sqrt(step2);
        // The step is compared with the size of the parameters: for p = (3, 4) the norm is 5, and
        // a step under 0.0005 ends the run. The first round cannot end it.
        if (it >= 2 && step < 1e-4 * std::sqrt(param2))
            return true;
        // Steps may grow in the early rounds; from the fifth on, a step larger than the one before
        // counts as divergence.
        if (it >= 5 && step > previous)
            return false;
        previous = step;
    }
    return false;
}

// l is the length of (dx, dy) and so never below the larger component. For finite offsets the test
// therefore holds only when both are zero, the case in which dx / l would divide by zero.
bool onCentre(double dx, double dy, double l)
{
    return l <= kPointOnCentre * std::max(std::fabs(dx), std::fabs(dy));
}

} // namespace

// ---------------------------------------------------------------- LsAprxEl

LsAprxEl::LsAprxEl(LsAprxCnt* o)
    : owner(o)
    , contour(o ? o->contour() : nullptr)
{
}

// Copies the fit results only; owner and contour must already agree. This is what lets a
// successful trial be assigned back to the element it was copied from.
LsAprxEl& LsAprxEl::operator=(const LsAprxEl& other)
{
    if (other.owner != owner || other.contour != contour)
        throw IllegalStateException("LsAprxEl::operator=");
    first = other.first;
    last = other.last;
    start = other.start;
    end = other.end;
    error = other.error;
    tangent = other.tangent;
    return *this;
}

Vec2 LsAprxEl::pt(int32_t i) const
{
    // The height is dropped, while the derivative flag travels with the point.
    const Vec3& p = (*contour)[i].point;
    return Vec2(p.x, p.y, p.isDerivative);
}

double LsAprxEl::tolerance() const
{
    return owner->tolerance();
}
double LsAprxEl::maxRadius() const
{
    return owner->maxRadius();
}
LsWorkMatrices& LsAprxEl::work() const
{
    return owner->work();
}
int32_t LsAprxEl::pointCount() const
{
    return contour->rangeLen(first, last);
}

// Joins this element to the one before it at their intersection. Only start is set here; the
// caller copies it to the end of the previous element, as computeRing() does.
bool LsAprxEl::joinWith(const LsAprxEl& previous)
{
    Vec2 pts[2];
    double t1[2] = { 0, 0 }, t2[2] = { 0, 0 };
    const int32_t n = previous.intersect(*this, pts, t1, t2);
    // Without an intersection the pair passes only if this element ends where the previous one
    // starts, and start is left unchanged.
    if (n <= 0)
        return dist2D(previous.start, end) < 1e-10;
    int32_t pick = 0;
    // Of two intersections, the one nearer to the shared boundary point becomes the joint.
    if (n == 2 && dist2D(pts[1], pt(first)) < dist2D(pts[0], pt(first)))
        pick = 1;
    if (!joinCheck(previous, pts[pick], t1[pick], t2[pick]))
        return false;
    start = pts[pick];
    return true;
}

// x is the proposed joint, t1 its position along the previous element and t2 along this one. A
// joint close to the shared point passes at once. A farther one must not cut off more than half of
// either element, and the points that change sides must lie within tolerance of the element they
// move to.
bool LsAprxEl::joinCheck(const LsAprxEl& previous, const Vec2& x, double t1, double t2) const
{
    const double tol = tolerance();
    if (dist2D(x, pt(first)) < 1.41 * tol)
        return true;
    const double lp = previous.length();
    const double ln = length();
    // With lengths 10 and 8, t1 = 6 and t2 = 3 pass, t1 = 4 fails, and t1 = 11 with t2 = -1 fails
    // because the joint lies off both elements.
    if (t1 < lp / 2.0 || t2 > ln / 2.0 || (t1 > lp && t2 < 0.0))
        return false;
    Vec2 foot;
    double param = 0.0, d = 0.0;
    if (t1 < lp) {
        // Points of the previous element beyond the joint would now belong to this one, so they
        // are measured against it. The walk runs backwards and stops at the first point before the
        // joint.
        for (int32_t i = contour->prvIdx(first); i != previous.first; i = contour->prvIdx(i)) {
            if (!previous.project(pt(i), foot, param, d))
                return false;
            if (param < t1)
                break;
            if (!project(pt(i), foot, param, d) || std::fabs(d) > tol)
                return false;
        }
    }
    if (t2 > 0.0) {
        // The mirror case: points of this element before the joint pass to the previous element
        // and are measured against that.
        for (int32_t i = contour->nxtIdx(first); i != last; i = contour->nxtIdx(i)) {
            if (!project(pt(i), foot, param, d))
                return false;
            if (param > t2)
                break;
            if (!previous.project(pt(i), foot, param, d) || std::fabs(d) > tol)
                return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- LsAprxLine

double LsAprxLine::length() const
{
    return dist2D(start, end);
}

Vec2 LsAprxLine::direction(const Vec2&) const
{
    return unit(end - start);
}

bool LsAprxLine::project(const Vec2& q, Vec2& foot, double& param, double& signedDistance) const
{
    return projectOnSegment(q, start, end, false, 1e-12, foot, param, signedDistance);
}

// Cuts the line with a circle of 1.41 tolerances about the last point. For tolerance 1 and a last
// point 1 off the line, half is sqrt(1.41 * 1.41 - 1), about 0.99, to either side of the foot. If
// the circle misses the line, entry and exit both fall on the foot.
void LsAprxLine::toleranceCrossing(bool exit, Vec2& point, double& param) const
{
    const double rho = 1.41 * tolerance();
    Vec2 foot;
    double p = 0.0, d = 0.0;
    projectOnSegment(pt(last), start, end, false, 1e-12, foot, p, d);
    const double half = std::fabs(d) < rho ? std::sqrt(rho * rho - d * d) : 0.0;
    param = exit ? p + half : p - half;
    const Vec2 u = direction(start);
    point = Vec2(start.x + param * u.x, start.y + param * u.y);
}

void LsAprxLine::toleranceEntry(Vec2& point, double& param) const
{
    toleranceCrossing(false, point, param);
}
void LsAprxLine::toleranceExit(Vec2& point, double& param) const
{
    toleranceCrossing(true, point, param);
}

int32_t LsAprxLine::intersect(const LsAprxEl& other, Vec2* points, double* tThis, double* tOther) const
{
    if (other.type() == 0) {
        Vec2 p;
        double a = 0.0, b = 0.0;
        if (!intersectLineLine(start, end, other.start, other.end, false, 1e-12, p, a, b))
            return 0;
        // Both slots are filled although a single hit is reported.
        points[0] = points[1] = p;
        tThis[0] = tThis[1] = a;
        tOther[0] = tOther[1] = b;
        return 1;
    }
    if (other.type() == 1) {
        const LsAprxArc& arc = static_cast<const LsAprxArc&>(other);
        const int32_t n = intersectLineArc(start, end, arc.start, arc.end, arc.centre, arc.ccw, false, true, 1e-12,
            points[0], points[1], tThis[0], tThis[1], tOther[0], tOther[1]);
        // joinCheck() compares these positions with 0 and the arc length, so a value a full turn
        // off would fail there.
        for (int32_t i = 0; i < n; ++i)
            wrapArcPosition(tOther[i], kTwoPi * arc.radius(), arc.length());
        return n;
    }
    throw IllegalStateException("LsAprxLine::intersect");
}

// Measures the points between the indices from and last against the line through c with unit
// normal n, then puts start and end at the feet of the outermost points. The reported indices tell
// the caller whether some other point lies clearly beyond the two ends.
void LsAprxLine::evaluate(
    const Vec2& c, const Vec2& n, int32_t from, double tol, int32_t& reportedFirst, int32_t& reportedLast)
{
    Vec2 d(n.y, -n.x);
    const Vec2 pf = pt(from), pl = pt(last);
    // The normal fixes the direction only up to its sign; the line has to run from the first point
    // towards the last.
    if ((pl.x - pf.x) * d.x + (pl.y - pf.y) * d.y < 0.0)
        d = Vec2(-d.x, -d.y);
    Vec2 s = pf, e = pl;
    reportedFirst = from;
    reportedLast = last;
    error = 0.0;
    for (int32_t i = from;; i = contour->nxtIdx(i)) {
        const Vec2 p = pt(i);
        // An end moves only for a point more than two tolerances beyond it: with tol = 0.1, a
        // point 0.15 behind the start is ignored, one 0.25 behind becomes the new start.
        if ((p.x - s.x) * d.x + (p.y - s.y) * d.y < -2.0 * tol) {
            s = p;
            reportedFirst = i;
        }
        if ((p.x - e.x) * d.x + (p.y - e.y) * d.y > 2.0 * tol) {
            e = p;
            reportedLast = i;
        }
        error = std::max(error, std::fabs((p.x - c.x) * n.x + (p.y - c.y) * n.y));
        // Tested after the body, so that last itself is measured, also when it equals from.
        if (i == last)
            break;
    }
    const double ds = (s.x - c.x) * n.x + (s.y - c.y) * n.y;
    const double de = (e.x - c.x) * n.x + (e.y - c.y) * n.y;
    start = Vec2(s.x - ds * n.x, s.y - ds * n.y);
    end = Vec2(e.x - de * n.x, e.y - de * n.y);
}

// Fits a free line. Two points define it exactly, with error 0. More go through a singular value
// decomposition of the centred coordinates, which minimises distances square to the line and so
// treats steep and flat lines alike.
bool LsAprxLine::computeLs()
{
    const int32_t n = pointCount();
    if (n < 2)
        throw IllegalArgumentException("LsAprxLine::computeLs");
    tangent = false;
    if (n == 2) {
        start = pt(first);
        end = pt(last);
        error = 0.0;
        return true;
    }
    const Vec2 c = contour->meanXY(first, n);
    LsWorkMatrices& w = work();
    w.reserveRows(n, 2);
    int32_t i = first;
    for (int32_t r = 0; r < n; ++r, i = contour->nxtIdx(i)) {
        const Vec2 p = pt(i);
        w.design(r, 0) = p.x - c.x;
        w.design(r, 1) = p.y - c.y;
    }
    int32_t sweeps = 16;
    if (!Matrix::svdToV(w.design, n, 2, w.v, sweeps))
        return false;
    // The larger singular value marks the direction of greatest spread, which is the direction of
    // the line.
    const int32_t major = std::fabs(w.design(0, 0)) >= std::fabs(w.design(1, 1)) ? 0 : 1;
    const Vec2 dir(w.v(major, 0), w.v(major, 1));
    const Vec2 normal = unit(Vec2(-dir.y, dir.x));
    if (exactlyEqual(normal.x, 0.0) && exactlyEqual(normal.y, 0.0))
        return false;
    int32_t rf = 0, rl = 0;
    evaluate(c, normal, first, tolerance(), rf, rl);
    // A small error is not enough: points that run back past one of the ends are refused as well.
    return error <= tolerance() && rf == first && rl == last;
}

// Fits a line that starts at q, which takes the place of the element's first point. With more than
// two points the direction goes from q to the mean of the points after the first, so the first one
// counts neither in the mean nor in the error.
bool LsAprxLine::computePointLs(const Vec2& q)
{
    const int32_t n = pointCount();
    if (n < 2)
        throw IllegalArgumentException("LsAprxLine::computePointLs");
    tangent = false;
    if (n == 2) {
        start = q;
        end = pt(last);
        error = 0.0;
        return true;
    }
    const int32_t from = contour->nxtIdx(first);
    const Vec2 c = contour->meanXY(from, n - 1);
    // With the mean on q there is no direction to take, so the free fit decides.
    if (dist2D(c, q) < kPointOnCentre)
        return computeLs();
    const Vec2 dir = unit(c - q);
    const Vec2 normal(-dir.y, dir.x);
    int32_t rf = 0, rl = 0;
    evaluate(q, normal, from, tolerance(), rf, rl);
    // evaluate() left start at the foot of an outer point; the joint has to be q itself.
    start = q;
    tangent = false;
    return error <= tolerance();
}

// Fits a line that leaves the previous arc tangentially and passes through the mean of the points,
// then checks the contact point as a joint.
bool LsAprxLine::computeTangentLs(const LsAprxArc& previous)
{
    const int32_t n = pointCount();
    if (n < 2)
        return false;
    const double tol = tolerance();
    const Vec2 c = contour->meanXY(first, n);
    const double ra = previous.radius();
    const double g = dist2D(c, previous.centre);
    // A tangent needs the mean outside the circle. The margin of one tolerance also keeps a below
    // ra.
    if (g < ra + tol)
        return false;
    const Vec2 u((c.x - previous.centre.x) / g, (c.y - previous.centre.y) / g);
    // The contact point lies a along the way from the centre to the mean and h beside it. For ra =
    // 3 and g = 5, a = 1.8 and h = 2.4, which is again 3 from the centre.
    const double a = ra * ra / g;
    const double h = std::sqrt(std::max(ra * ra - a * a, 0.0));
    // Of the two tangents this picks the one that continues the arc's direction of travel: for a
    // counter-clockwise arc with the mean to the right of the centre, the contact lies below.
    const Vec2 up = previous.ccw ? Vec2(u.y, -u.x) : Vec2(-u.y, u.x);
    const Vec2 t(previous.centre.x + a * u.x + h * up.x, previous.centre.y + a * u.y + h * up.y);
    // The radius at the contact is square to the tangent, so it serves as the normal of the line.
    const Vec2 normal = unit(t - previous.centre);
    int32_t rf = 0, rl = 0;
    evaluate(c, normal, first, tol, rf, rl);
    start = t;
    tangent = true;
    if (error > tol)
        return false;
    Vec2 foot;
    double t1 = 0.0, t2 = 0.0, d = 0.0;
    if (!previous.project(t, foot, t1, d) || !project(t, foot, t2, d))
        return false;
    return joinCheck(previous, t, t1, t2);
}

// ---------------------------------------------------------------- LsAprxArc

double LsAprxArc::radius() const
{
    return dist2D(start, centre);
}

double LsAprxArc::length() const
{
    return arcLength2D(start, end, centre, ccw);
}

// The tangent in the direction of travel: about centre (0, 0), counter-clockwise, the point (1, 0)
// gives (0, 1).
Vec2 LsAprxArc::direction(const Vec2& at) const
{
    const Vec2 r = unit(at - centre);
    return ccw ? Vec2(-r.y, r.x) : Vec2(r.y, -r.x);
}

bool LsAprxArc::project(const Vec2& q, Vec2& foot, double& param, double& signedDistance) const
{
    if (!projectOnArc(q, start, end, centre, ccw, false, 1e-12, foot, param, signedDistance))
        return false;
    // A point a rounding error before the start (the tangent point itself,
    // once it has become the start) would otherwise come back nearly a full
    // turn on and fail every join check; positions take the representation
    // nearer to the arc.
    wrapArcPosition(param, kTwoPi * radius(), length());
    return true;
}

// The arc counterpart of the line's crossing. The circle about the last point is passed as an arc
// from a point back to itself, and the hits are ranked by their position along this arc.
void LsAprxArc::toleranceCrossing(bool exit, Vec2& point, double& param) const
{
    const double rho = 1.41 * tolerance();
    const Vec2 p = pt(last);
    const Vec2 onCircle(p.x + rho, p.y);
    Vec2 pts[2];
    double a[2] = { 0, 0 }, b[2] = { 0, 0 };
    const int32_t n = intersectArcArc(start, end, centre, ccw, onCircle, onCircle, p, true, false, true, 1e-12, pts[0],
        pts[1], a[0], a[1], b[0], b[1]);
    // Without a crossing, the projection of the last point stands for both entry and exit.
    if (n <= 0) {
        double d = 0.0;
        project(p, point, param, d);
        return;
    }
    const double full = kTwoPi * radius();
    const double l = length();
    // Has to come before the comparison below: a position a full turn off would swap entry and
    // exit.
    for (int32_t i = 0; i < n; ++i)
        wrapArcPosition(a[i], full, l);
    int32_t lo = 0, hi = n == 2 ? 1 : 0;
    if (n == 2 && a[1] < a[0])
        std::swap(lo, hi);
    const int32_t pick = exit ? hi : lo;
    point = pts[pick];
    param = a[pick];
}

void LsAprxArc::toleranceEntry(Vec2& point, double& param) const
{
    toleranceCrossing(false, point, param);
}
void LsAprxArc::toleranceExit(Vec2& point, double& param) const
{
    toleranceCrossing(true, point, param);
}

int32_t LsAprxArc::intersect(const LsAprxEl& other, Vec2* points, double* tThis, double* tOther) const
{
    int32_t n = 0;
    if (other.type() == 0) {
        // The line is the first argument here, so its positions land in tOther and those of this
        // arc in tThis.
        n = intersectLineArc(other.start, other.end, start, end, centre, ccw, false, true, 1e-12, points[0], points[1],
            tOther[0], tOther[1], tThis[0], tThis[1]);
    }
    else if (other.type() == 1) {
        const LsAprxArc& arc = static_cast<const LsAprxArc&>(other);
        n = intersectArcArc(start, end, centre, ccw, arc.start, arc.end, arc.centre, arc.ccw, false, true, 1e-12,
            points[0], points[1], tThis[0], tThis[1], tOther[0], tOther[1]);
        for (int32_t i = 0; i < n; ++i)
            wrapArcPosition(tOther[i], kTwoPi * arc.radius(), arc.length());
    }
    else {
        throw IllegalStateException("LsAprxArc::intersect");
    }
    for (int32_t i = 0; i < n; ++i)
        wrapArcPosition(tThis[i], kTwoPi * radius(), length());
    // Two hits are returned in order along this arc. Points and both positions swap together to
    // stay matched.
    if (n == 2 && tThis[1] < tThis[0]) {
        std::swap(points[0], points[1]);
        std::swap(tThis[0], tThis[1]);
        std::swap(tOther[0], tOther[1]);
    }
    return n;
}

// Measures the points against the circle of radius r about centre, which the caller has to set
// first, then derives the turning sense and the ends. The ends are moved onto the circle because
// radius() reads the distance from start.
void LsAprxArc::evaluate(double r, int32_t from, double tol, int32_t& reportedFirst, int32_t& reportedLast)
{
    error = 0.0;
    double turn = 0.0;
    Vec2 prev = pt(from);
    for (int32_t i = from;; i = contour->nxtIdx(i)) {
        const Vec2 p = pt(i);
        error = std::max(error, std::fabs(dist2D(p, centre) - r));
        if (i != from) {
            const Vec2 m((prev.x + p.x) / 2.0, (prev.y + p.y) / 2.0);
            // Chord middles catch wide gaps that the points alone would hide: two points 2 apart
            // on a radius of 10 have their middle 0.05 inside the circle, and half of that, 0.025,
            // counts as error.
            error = std::max(error, 0.5 * std::fabs(dist2D(m, centre) - r));
            const Vec2 u = prev - centre, v = p - centre;
            // The signed angle between neighbouring points seen from the centre: from (1, 0) to
            // (0, 1) the cross product is 1 and the dot product 0, so +90 degrees. A sum of zero
            // or more means counter-clockwise.
            turn += std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y);
        }
        prev = p;
        if (i == last)
            break;
    }
    ccw = turn >= 0.0;
    auto radial = [&](const Vec2& p) {
        const double l = dist2D(p, centre);
        // A point on the centre has no direction; the one along x is taken instead of dividing by
        // zero.
        if (l <= 0.0)
            return Vec2(centre.x + r, centre.y, p.isDerivative);
        return Vec2(centre.x + (p.x - centre.x) * r / l, centre.y + (p.y - centre.y) * r / l, p.isDerivative);
    };
    start = radial(pt(from));
    end = radial(pt(last));
    reportedFirst = from;
    reportedLast = last;
    if (from == last)
        return;
    for (int32_t i = contour->nxtIdx(from); i != last; i = contour->nxtIdx(i)) {
        Vec2 foot;
        double pos = 0.0, d = 0.0;
        // Interior points are expected between the two ends, with two tolerances of play. One that
        // is not becomes the new start or end, and its index tells computeLs() that the range does
        // not run in order.
        if (projectOnArc(pt(i), start, end, centre, ccw, true, 2.0 * tol, foot, pos, d))
            continue;
        if (pos <= 0.0) {
            start = radial(pt(i));
            reportedFirst = i;
        }
        else {
            end = radial(pt(i));
            reportedLast = i;
        }
    }
}

// Fits a free circle in two stages: a linear fit supplies start values, then circleIteration()
// works on the true distances. It needs at least three points and throws on fewer.
bool LsAprxArc::computeLs()
{
    const int32_t n = pointCount();
    if (n <= 2)
        throw IllegalArgumentException("LsAprxArc::computeLs()");
    tangent = false;
    const double tol = tolerance();
    LsWorkMatrices& w = work();
    // Algebraic start.
    const Vec2 c = contour->meanXY(first, n);
    w.reserveRows(n, 3);
    {
        int32_t i = first;
        for (int32_t r = 0; r < n; ++r, i = contour->nxtIdx(i)) {
            const Vec2 p = pt(i);
            const double dx = p.x - c.x, dy = p.y - c.y;
            // Each row states 2 * dx * u + 2 * dy * v - w = dx * dx + dy * dy, which is linear in
            // the centre offset (u, v) and in w = u * u + v * v - r * r.
            w.design(r, 0) = 2.0 * dx;
            w.design(r, 1) = 2.0 * dy;
            w.design(r, 2) = -1.0;
            w.rhs(r, 0) = dx * dx + dy * dy;
        }
        int32_t rank = 0, sweeps = 24;
        if (!Matrix::solveLs(w, n, 3, 1e-12, rank, sweeps))
            return false;
    }
    const double u = w.solution(0, 0), v = w.solution(1, 0), ww = w.solution(2, 0);
    // Recovers the radius from w: points of a unit circle whose mean is the centre give u = v = 0
    // and ww = -1, hence radius 1. fabs keeps the root defined if the sum comes out negative.
    double p[3] = { c.x + u, c.y + v, std::sqrt(std::fabs(u * u + v * v - ww)) };
    if (!std::isfinite(p[0]) || !std::isfinite(p[1]) || !std::isfinite(p[2]))
        return false;
    const int32_t f = first;
    const RowFill fill = [&](const double* q, Matrix& a, Matrix& b) {
        int32_t i = f;
        for (int32_t r = 0; r < n; ++r, i = contour->nxtIdx(i)) {
            const Vec2 pp = pt(i);
            const double dx = pp.x - q[0], dy = pp.y - q[1];
            const double l = std::hypot(dx, dy);
            if (onCentre(dx, dy, l))
                return false;
            // The row is the derivative of l - q[2] by centre and radius, and the right side is
            // its negative, so the solution is the correction to add to the parameters.
            a(r, 0) = -dx / l;
            a(r, 1) = -dy / l;
            a(r, 2) = -1.0;
            b(r, 0) = q[2] - l;
        }
        return true;
    };
    if (!circleIteration(w, n, 3, p, 0, fill))
        return false;
    const double r = std::fabs(p[2]);
    // Bounds the radius on both sides: at tolerance 0.01, circles under 0.1 are refused, as are
    // those above the owner's limit.
    if (r < 10.0 * tol || r > maxRadius())
        return false;
    centre = Vec2(p[0], p[1]);
    int32_t rf = 0, rl = 0;
    evaluate(r, first, tol, rf, rl);
    return error <= tol && rf == first && rl == last;
}

// Fits a circle forced through q: only the centre is free, and the radius is its distance from q.
// The iteration starts at the element's current centre, so an earlier fit has to have set it.
bool LsAprxArc::computePointLs(const Vec2& q)
{
    const int32_t n = pointCount();
    if (n < 2)
        throw IllegalArgumentException("LsAprxArc::computePointLs");
    tangent = false;
    const double tol = tolerance();
    LsWorkMatrices& w = work();
    double p[2] = { centre.x, centre.y };
    const int32_t f = first;
    bool tooSmall = false;
    const RowFill fill = [&](const double* c, Matrix& a, Matrix& b) {
        const double qx = q.x - c[0], qy = q.y - c[1];
        const double r = std::hypot(qx, qy);
        if (r < 4.440892098500626e-13) {
            tooSmall = true;
            return false;
        }
        int32_t i = f;
        for (int32_t row = 0; row < n; ++row, i = contour->nxtIdx(i)) {
            const Vec2 pp = pt(i);
            const double dx = pp.x - c[0], dy = pp.y - c[1];
            const double l = std::hypot(dx, dy);
            if (onCentre(dx, dy, l))
                return false;
            // Both r and l change with the centre, so the derivative of l - r is a difference of
            // two unit vectors.
            a(row, 0) = qx / r - dx / l;
            a(row, 1) = qy / r - dy / l;
            b(row, 0) = r - l;
        }
        return true;
    };
    if (!circleIteration(w, n, 2, p, 24, fill) || tooSmall)
        return false;
    centre = Vec2(p[0], p[1]);
    const double r = dist2D(q, centre);
    if (r < 4.440892098500626e-13 || r < 10.0 * tol || r > maxRadius())
        return false;
    int32_t rf = 0, rl = 0;
    // q takes the place of the first point, so measuring begins at the next one.
    evaluate(r, contour->nxtIdx(first), tol, rf, rl);
    if (error > tol)
        return false;
    start = q;
    tangent = false;
    return true;
}

// Fits a circle that touches the line: the centre is free and the radius is its distance from the
// line. Like the fit through a point, it starts from the centre already in the element.
bool LsAprxArc::computeTangentToLineLs(const LsAprxLine& line)
{
    const int32_t n = pointCount();
    if (n < 3)
        throw IllegalArgumentException("LsAprxArc::computeTangentToLineLs");
    const double tol = tolerance();
    LsWorkMatrices& w = work();
    double p[2] = { centre.x, centre.y };
    const int32_t f = first;
    bool projectionFailed = false;
    const RowFill fill = [&](const double* c, Matrix& a, Matrix& b) {
        Vec2 foot;
        double pos = 0.0, d = 0.0;
        if (!projectOnSegment(Vec2(c[0], c[1]), line.start, line.end, false, 1e-12, foot, pos, d)) {
            projectionFailed = true;
            return false;
        }
        // The radius follows the centre from round to round, while the rows treat it as fixed
        // within one round.
        const double r = std::fabs(d);
        int32_t i = f;
        for (int32_t row = 0; row < n; ++row, i = contour->nxtIdx(i)) {
            const Vec2 pp = pt(i);
            const double dx = pp.x - c[0], dy = pp.y - c[1];
            const double l = std::hypot(dx, dy);
            if (onCentre(dx, dy, l))
                return false;
            a(row, 0) = -dx / l;
            a(row, 1) = -dy / l;
            b(row, 0) = r - l;
        }
        return true;
    };
    if (!circleIteration(w, n, 2, p, 24, fill) || projectionFailed)
        return false;
    centre = Vec2(p[0], p[1]);
    Vec2 foot;
    double pos = 0.0, d = 0.0;
    if (!projectOnSegment(centre, line.start, line.end, false, 1e-12, foot, pos, d))
        return false;
    const double r = std::fabs(d);
    if (r < 10.0 * tol || r > maxRadius())
        return false;
    int32_t rf = 0, rl = 0;
    evaluate(r, first, tol, rf, rl);
    if (error > tol)
        return false;
    // The foot of the centre on the line is the point of contact. It may lie beyond the line's
    // present end, which joinCheck() then judges.
    const Vec2 t = foot;
    start = t;
    tangent = true;
    double t1 = 0.0, t2 = 0.0;
    Vec2 f1;
    if (!line.project(t, f1, t1, d) || !project(t, f1, t2, d))
        return false;
    return joinCheck(line, t, t1, t2);
}

// Fits a circle that touches the previous arc, with the centre free and the radius measured to the
// contact point that goes with it. The contact then has to pass as a joint.
bool LsAprxArc::computeTangentToArcLs(const LsAprxArc& arc)
{
    const int32_t n = pointCount();
    if (n < 3)
        throw IllegalArgumentException("LsAprxArc::computeTangentToArcLs");
    const double tol = tolerance();
    const double ra = arc.radius();
    const Vec2 ca = arc.centre;
    const Vec2 p0 = pt(first);
    // Touching circles meet on the line through their centres, which leaves two candidates; the
    // one nearer to the first point is taken. With ca = (0, 0), ra = 5 and a first point near (5,
    // 0), a centre at (8, 0) gives the contact (5, 0) and radius 3.
    auto tangentPoint = [&](const Vec2& c) {
        Vec2 dir = c - ca;
        // Centres that nearly coincide define no line, so the direction to the first point
        // replaces it.
        if (std::hypot(dir.x, dir.y) < 1e-4)
            dir = p0 - ca;
        dir = unit(dir);
        const Vec2 plus(ca.x + ra * dir.x, ca.y + ra * dir.y);
        const Vec2 minus(ca.x - ra * dir.x, ca.y - ra * dir.y);
        return dist2D(plus, p0) <= dist2D(minus, p0) ? plus : minus;
    };
    LsWorkMatrices& w = work();
    double p[2] = { centre.x, centre.y };
    const int32_t f = first;
    const RowFill fill = [&](const double* c, Matrix& a, Matrix& b) {
        const Vec2 cc(c[0], c[1]);
        const double r = dist2D(cc, tangentPoint(cc));
        int32_t i = f;
        for (int32_t row = 0; row < n; ++row, i = contour->nxtIdx(i)) {
            const Vec2 pp = pt(i);
            const double dx = pp.x - c[0], dy = pp.y - c[1];
            const double l = std::hypot(dx, dy);
            if (onCentre(dx, dy, l))
                return false;
            a(row, 0) = -dx / l;
            a(row, 1) = -dy / l;
            b(row, 0) = r - l;
        }
        return true;
    };
    if (!circleIteration(w, n, 2, p, 24, fill))
        return false;
    centre = Vec2(p[0], p[1]);
    const Vec2 t = tangentPoint(centre);
    const double r = dist2D(centre, t);
    if (r < 10.0 * tol || r > maxRadius())
        return false;
    int32_t rf = 0, rl = 0;
    evaluate(r, first, tol, rf, rl);
    if (error > tol)
        return false;
    start = t;
    tangent = true;
    Vec2 f1;
    double t1 = 0.0, t2 = 0.0, d = 0.0;
    if (!arc.project(t, f1, t1, d) || !project(t, f1, t2, d))
        return false;
    return joinCheck(arc, t, t1, t2);
}

// ---------------------------------------------------------------- LsAprxCnt

namespace {

// Grows elem from its range towards stop, two points at a time (one when
// only one is left), with a last one-point try when a two-point step fails.
template <class E, class Fit> void grow(E& elem, int32_t stop, Fit fit)
{
    const MsrCont& c = *elem.contour;
    int32_t guard = c.count() + 2;
    while (elem.last != stop && guard-- > 0) {
        // The steps left up to stop: from index 4 to 9 there are 5, taken as 6, 8 and 9 if the
        // fits succeed.
        const int32_t remaining = c.rangeLen(elem.last, stop) - 1;
        const int32_t step = remaining >= 2 ? 2 : 1;
        E trial = elem;
        trial.last = step == 2 ? c.nxtIdx(c.nxtIdx(elem.last)) : c.nxtIdx(elem.last);
        if (fit(trial)) {
            // Only a fitted copy is taken over, so range and geometry of elem keep belonging
            // together when a later try fails.
            elem = trial;
            continue;
        }
        if (step == 2) {
            E one = elem;
            one.last = c.nxtIdx(elem.last);
            if (fit(one))
                elem = one;
        }
        break;
    }
}

// A tangent element counts half as much again, rounded down: 5 points weigh 7 and so beat a free
// element with 6.
int32_t weightedCount(const LsAprxEl& e)
{
    const int32_t n = e.pointCount();
    return e.tangent ? n * 3 / 2 : n;
}

// A free arc seeded at index a: three points first, as the fit always
// started, unless they span less than 30 tolerances; on dense noisy points a
// circle through a few neighbours is meaningless, so the seed then doubles
// (never past stop, at most 256 points) until it spans that much, and again
// while its fit fails.
bool seedArc(LsAprxArc& arc, int32_t a, int32_t stop, double tolerance)
{
    const MsrCont& c = *arc.contour;
    const int32_t available = c.rangeLen(a, stop) - 1;
    if (available < 2)
        return false;
    const Vec3& p0 = c[a].point;
    int32_t span = 2;
    for (;;) {
        arc.first = a;
        arc.last = a;
        for (int32_t i = 0; i < span; ++i)
            arc.last = c.nxtIdx(arc.last);
        const Vec3& pl = c[arc.last].point;
        const bool shortSeed = std::hypot(pl.x - p0.x, pl.y - p0.y) < 30.0 * tolerance;
        // A short seed is not fitted while it can still grow. Once it cannot, it is fitted
        // whatever it spans.
        if (!(shortSeed && span < available && span < 256) && arc.computeLs())
            return true;
        if (span >= available || span >= 256)
            return false;
        span = std::min(span * 2, available);
    }
}

// Whether idx lies in the circular range after first up to last.
bool coversAfterFirst(const MsrCont& c, const LsAprxEl& e, int32_t idx)
{
    if (e.first == e.last)
        return true;
    for (int32_t i = c.nxtIdx(e.first);; i = c.nxtIdx(i)) {
        if (i == idx)
            return true;
        if (i == e.last)
            return false;
    }
}

} // namespace

// Keeps a pointer to the contour, which has to outlive this object and is modified by compute().
LsAprxCnt::LsAprxCnt(MsrCont& contour, double tolerance, double maxRadius)
    : m_contour(&contour)
    , m_tolerance(tolerance)
    , m_maxRadius(maxRadius)
{
    // Written as negations so that NaN is refused too.
    if (!(tolerance > 0.0) || !(maxRadius > 0.0))
        throw IllegalArgumentException("LsAprxCnt::LsAprxCnt");
}

LsAprxCnt::~LsAprxCnt() = default;

LsAprxEl& LsAprxCnt::operator[](int32_t i)
{
    if (m_elements.empty())
        throw NullPointerException("LsAprxCnt::operator[]");
    if (i < 0 || i >= count())
        throw IndexOutOfBoundsException("LsAprxCnt::operator[]");
    return *m_elements[static_cast<size_t>(i)];
}

// Fits a line and an arc from point 0 and returns the one that covers more points; at equal counts
// the line wins only with the smaller error. Null means that neither could be fitted.
std::unique_ptr<LsAprxEl> LsAprxCnt::firstElement()
{
    MsrCont& c = *m_contour;
    const int32_t n = c.count();
    const bool closedRest = c.isClosed();
    auto growFirst = [&](auto& e) {
        // An open contour can only grow forwards from point 0. On a closed one point 0 may lie
        // inside an element, so a step each way is tried and the one with the smaller error is
        // kept.
        if (!closedRest) {
            while (e.last < n - 1) {
                auto trial = e;
                trial.last = e.last + 1;
                if (!trial.computeLs())
                    break;
                e = trial;
            }
            return;
        }
        while (e.pointCount() < n) {
            auto back = e;
            back.first = c.prvIdx(e.first);
            auto fwd = e;
            fwd.last = c.nxtIdx(e.last);
            const bool okB = back.computeLs();
            const bool okF = fwd.computeLs();
            if (!okB && !okF)
                break;
            if (okB && okF)
                e = back.error > fwd.error ? fwd : back;
            else
                e = okB ? back : fwd;
        }
    };

    std::unique_ptr<LsAprxLine> line;
    if (n >= 2) {
        // Points within a tolerance of point 0 say little about direction, so the seed reaches to
        // the first point farther away.
        int32_t far = -1;
        const Vec3& p0 = c[0].point;
        for (int32_t i = 1; i < n; ++i) {
            if (std::hypot(c[i].point.x - p0.x, c[i].point.y - p0.y) > m_tolerance) {
                far = i;
                break;
            }
        }
        if (far > 0) {
            line = std::make_unique<LsAprxLine>(this);
            line->first = 0;
            line->last = far;
            if (line->computeLs())
                growFirst(*line);
            else
                line.reset();
        }
    }
    std::unique_ptr<LsAprxArc> arc;
    if (!linesOnly && n >= 3) {
        arc = std::make_unique<LsAprxArc>(this);
        if (seedArc(*arc, 0, n - 1, m_tolerance))
            growFirst(*arc);
        else
            arc.reset();
    }
    if (line && arc) {
        const int32_t nl = line->pointCount(), na = arc->pointCount();
        if (nl > na || (nl == na && arc->error > line->error))
            return line;
        return arc;
    }
    if (line)
        return line;
    return arc;
}

// Finds a joint on q near its last point when the direct intersection was not accepted. The places
// where q enters and leaves the tolerance circle are tried; the candidate has to pass within two
// tolerances of one, and if both qualify the nearer is taken.
bool LsAprxCnt::throughTolerancePoint(const LsAprxEl& q, const LsAprxEl& candidate, Vec2& point) const
{
    Vec2 entry, exit, foot;
    double pe = 0.0, px = 0.0, param = 0.0, de = 0.0, dx = 0.0;
    q.toleranceEntry(entry, pe);
    q.toleranceExit(exit, px);
    const bool okE = candidate.project(entry, foot, param, de) && std::fabs(de) < 2.0 * m_tolerance;
    const bool okX = candidate.project(exit, foot, param, dx) && std::fabs(dx) < 2.0 * m_tolerance;
    if (!okE && !okX)
        return false;
    if (okE && okX)
        point = std::fabs(dx) < std::fabs(de) ? exit : entry;
    else
        point = okX ? exit : entry;
    return true;
}

// Proposes a line from the last point of q. A free line is grown first and then joined to q by
// intersection, refitted through a point on q, or replaced by the chord to the next point. After
// an arc, a tangential line competes with that result.
std::unique_ptr<LsAprxEl> LsAprxCnt::nextLine(const LsAprxEl& q, int32_t stop)
{
    MsrCont& c = *m_contour;
    LsAprxLine line(this);
    line.first = q.last;
    line.last = c.nxtIdx(q.last);
    line.start = Vec2(c[line.first].point.x, c[line.first].point.y);
    line.end = Vec2(c[line.last].point.x, c[line.last].point.y);
    line.error = 0.0;
    grow(line, stop, [](LsAprxLine& t) { return t.computeLs(); });
    // Kept for the tangent attempt below, which starts from this range and never grows past its
    // end.
    const LsAprxLine l0 = line;

    std::unique_ptr<LsAprxLine> joined;
    {
        LsAprxLine j = line;
        if (j.joinWith(q)) {
            joined = std::make_unique<LsAprxLine>(j);
        }
        else {
            Vec2 x;
            if (!throughTolerancePoint(q, j, x)) {
                LsAprxLine reset(this);
                reset.first = q.last;
                reset.last = c.nxtIdx(q.last);
                reset.start = Vec2(c[reset.first].point.x, c[reset.first].point.y);
                reset.end = Vec2(c[reset.last].point.x, c[reset.last].point.y);
                joined = std::make_unique<LsAprxLine>(reset);
            }
            else {
                bool ok = j.computePointLs(x);
                // Points are dropped from the end until the fit holds. With two left
                // computePointLs() accepts without a test, so a line results at the latest there.
                while (!ok && j.pointCount() > 2) {
                    j.last = c.prvIdx(j.last);
                    ok = j.computePointLs(x);
                }
                if (ok)
                    joined = std::make_unique<LsAprxLine>(j);
            }
        }
    }
    std::unique_ptr<LsAprxLine> tangentLine;
    if (q.type() == 1 && l0.pointCount() >= 2) {
        const LsAprxArc& arc = static_cast<const LsAprxArc&>(q);
        LsAprxLine t = l0;
        const int32_t n = t.pointCount();
        // Tangency leaves less freedom, so the attempt starts with two thirds of the points, such
        // as 6 of 9, and grow() then wins back what fits.
        const int32_t k = std::max(2 * n / 3, 2);
        t.last = t.first;
        for (int32_t i = 1; i < k; ++i)
            t.last = c.nxtIdx(t.last);
        if (t.computeTangentLs(arc)) {
            grow(t, l0.last, [&](LsAprxLine& tr) { return tr.computeTangentLs(arc); });
            tangentLine = std::make_unique<LsAprxLine>(t);
        }
    }
    // The joined line has to cover half as many points again to beat a tangential one: against 6
    // tangent points, 8 lose and 9 win.
    if (joined && tangentLine && joined->pointCount() < 3 * tangentLine->pointCount() / 2)
        return tangentLine;
    if (joined)
        return joined;
    return tangentLine;
}

// Proposes an arc by the same steps as nextLine(), but without a chord to fall back on. It returns
// null when fewer than three points remain, no seed fits, or neither variant can be connected to
// q.
std::unique_ptr<LsAprxEl> LsAprxCnt::nextArc(const LsAprxEl& q, int32_t stop)
{
    MsrCont& c = *m_contour;
    if (c.rangeLen(q.last, stop) <= 2 || q.last == stop)
        return nullptr;
    LsAprxArc arc(this);
    if (!seedArc(arc, q.last, stop, m_tolerance))
        return nullptr;
    grow(arc, stop, [](LsAprxArc& t) { return t.computeLs(); });
    const LsAprxArc a0 = arc;

    std::unique_ptr<LsAprxArc> joined;
    {
        LsAprxArc j = arc;
        if (j.joinWith(q)) {
            joined = std::make_unique<LsAprxArc>(j);
        }
        else {
            Vec2 x;
            if (throughTolerancePoint(q, j, x)) {
                bool ok = j.computePointLs(x);
                while (!ok && j.pointCount() > 3) {
                    j.last = c.prvIdx(j.last);
                    ok = j.computePointLs(x);
                }
                if (ok)
                    joined = std::make_unique<LsAprxArc>(j);
            }
        }
    }
    std::unique_ptr<LsAprxArc> tangentArc;
    if (a0.pointCount() >= 3) {
        LsAprxArc t = a0;
        const int32_t n = t.pointCount();
        // At least three, because both tangent fits throw on fewer.
        const int32_t k = std::max(2 * n / 3, 3);
        t.last = t.first;
        for (int32_t i = 1; i < k; ++i)
            t.last = c.nxtIdx(t.last);
        auto fit = [&](LsAprxArc& tr) {
            return q.type() == 1 ? tr.computeTangentToArcLs(static_cast<const LsAprxArc&>(q))
                                 : tr.computeTangentToLineLs(static_cast<const LsAprxLine&>(q));
        };
        if (fit(t)) {
            grow(t, a0.last, fit);
            tangentArc = std::make_unique<LsAprxArc>(t);
        }
    }
    if (joined && tangentArc && joined->pointCount() < 3 * tangentArc->pointCount() / 2)
        return tangentArc;
    if (joined)
        return joined;
    return tangentArc;
}

// Moves later points that lie beside q into its range, in order along q. True tells the caller
// that the point order has changed and the element has to be fitted again.
bool LsAprxCnt::reinsertLatePoints(LsAprxEl& q, int32_t stop)
{
    MsrCont& c = *m_contour;
    const double limit = kSqrt2 * m_tolerance;
    bool moved = false;
    if (q.last == stop)
        return false;
    for (int32_t i = c.nxtIdx(q.last); i != stop; i = c.nxtIdx(i)) {
        const double ql = q.length();
        Vec2 foot;
        double param = 0.0, d = 0.0;
        const Vec2 p(c[i].point.x, c[i].point.y);
        if (!q.project(p, foot, param, d) || param < 0.0 || param > ql || std::fabs(d) >= limit)
            continue;
        int32_t target = -1;
        // The first point of q that lies farther along than the late one marks the place to insert
        // it.
        for (int32_t k = q.first;; k = c.nxtIdx(k)) {
            double pk = 0.0, dk = 0.0;
            const Vec2 pp(c[k].point.x, c[k].point.y);
            if (q.project(pp, foot, pk, dk) && pk >= 0.0 && pk < ql && pk > param) {
                target = k;
                break;
            }
            if (k == q.last)
                break;
        }
        if (target < 0)
            continue;
        // Only moves that keep the indices of the elements before q in place.
        if (target >= i || target <= q.first)
            continue;
        if (!c.movePoint(i, target))
            continue;
        // The range has gained a point: if q covers 0 to 5 and point 8 belongs between 3 and 4, it
        // moves to index 4 and q then covers 0 to 6.
        q.last = c.nxtIdx(q.last);
        moved = true;
    }
    return moved;
}

bool LsAprxCnt::compute()
{
    m_elements.clear();
    MsrCont& c = *m_contour;
    if (c.count() < 2)
        return false;
    const bool ring = c.isClosed();
    if (ring)
        c.removeLast();
    // The result is held back so that the closing point is put back after a failed run too.
    const bool ok = computeRing(ring);
    // The closing point comes back as a copy of the current first point.
    // Unconditionally: close() would add nothing when the remaining points
    // still end on a copy of the first one (a ring of equal points, say),
    // and the caller's contour would lose a point.
    if (ring) {
        const MsrContPnt first = c[0];
        c.append(first.tag, first.point);
    }
    return ok;
}

// Builds the chain element by element until the stop point is reached and, for a ring, connects
// the last element to the first. False leaves the elements found so far in the list.
bool LsAprxCnt::computeRing(bool ring)
{
    MsrCont& c = *m_contour;
    const int32_t n = c.count();
    if (n < 2)
        return false;

    std::unique_ptr<LsAprxEl> firstEl;
    // A move changes the order of the points, so the first element is fitted anew until nothing
    // moves, at most n + 1 times.
    for (int32_t attempt = 0; attempt <= n; ++attempt) {
        firstEl = firstElement();
        if (!firstEl)
            return false;
        if (!reinsertLatePoints(*firstEl, firstEl->first))
            break;
    }
    // A ring ends where its first element begins. In an open contour that element begins at index
    // 0, and the index before it is, counted in a circle, the last point.
    const int32_t stop = ring ? firstEl->first : c.prvIdx(firstEl->first);
    m_elements.reserve(20);
    m_elements.push_back(std::move(firstEl));

    int32_t guard = 4 * n + 8;
    while (guard-- > 0) {
        LsAprxEl& cur = *m_elements.back();
        // A later element also ends the loop if its range contains stop without ending on it.
        if (cur.last == stop || (m_elements.size() > 1 && coversAfterFirst(c, cur, stop)))
            break;
        std::unique_ptr<LsAprxEl> chosen;
        for (int32_t repeat = 0; repeat <= n; ++repeat) {
            std::unique_ptr<LsAprxEl> line = nextLine(cur, stop);
            std::unique_ptr<LsAprxEl> arc;
            bool tryArc = !linesOnly;
            if (line && tryArc) {
                const double l = line->length();
                const double sag = 2.0 * m_tolerance;
                // The radius of an arc over the line's length with a rise of sag is q / (2 * sag):
                // for length 6 and sag 1, q is 10 and the radius 5. If even that exceeds the
                // limit, trying an arc is pointless.
                const double q = (l / 2.0) * (l / 2.0) + sag * sag;
                if (q / (2.0 * sag) > m_maxRadius || sag < 1e-10 * q / 2.0)
                    tryArc = false;
            }
            if (tryArc)
                arc = nextArc(cur, stop);
            if (line && arc) {
                const int32_t nl = weightedCount(*line), na = weightedCount(*arc);
                // More weighted points win; at equal weight the arc needs the smaller error to
                // displace the line.
                chosen = (nl < na || (nl == na && line->error > arc->error)) ? std::move(arc) : std::move(line);
            }
            else {
                chosen = line ? std::move(line) : std::move(arc);
            }
            if (!chosen)
                return false;
            if (!reinsertLatePoints(*chosen, stop))
                break;
            // The candidate was fitted to the old point order, so it is dropped and both kinds are
            // tried again.
            chosen.reset();
        }
        if (!chosen)
            return false;
        // Gives both neighbours the same boundary index and the same joint, since the new element
        // may have set its start away from the point they share.
        cur.last = chosen->first;
        cur.end = chosen->start;
        m_elements.push_back(std::move(chosen));
    }
    // Leaving by break keeps guard at zero or above; only running out of rounds takes it to -1.
    if (guard < 0)
        return false;

    if (!ring || m_elements.size() < 2)
        return true;
    {
        LsAprxEl& firstE = *m_elements.front();
        LsAprxEl& lastE = *m_elements.back();
        // For this joint the last element is the previous one. joinWith() moves the start of the
        // first element, and the end of the last has to follow.
        if (firstE.joinWith(lastE)) {
            lastE.end = firstE.start;
        }
        else {
            // When the two ends cannot be joined, a straight piece bridges them, so the ring still
            // closes.
            auto closing = std::make_unique<LsAprxLine>(this);
            closing->start = lastE.end;
            closing->end = firstE.start;
            closing->error = 0.0;
            closing->tangent = false;
            closing->first = lastE.last;
            closing->last = firstE.first;
            m_elements.push_back(std::move(closing));
        }
    }
    return true;
}

} // namespace Ulv
