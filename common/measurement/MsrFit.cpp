/*
 * Fits planes, lines, circles and arcs to measured points by least squares. The plane and line
 * normals are the direction in which the length-weighted points spread least, found by a singular
 * value decomposition of rows relative to a given centre. fitCircle starts from the closed-form
 * result of fitCircleAlgebraic and refines it step by step, while fitArcFixedEnds holds the two
 * end points and searches only for the height of the centre. The MsrFit methods share one set of
 * work matrices: reserve comes first, then the rows are filled, then the solver works on them, so
 * one object can do only one fit at a time.
 */
#include "measurement/MsrFit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPointList.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

namespace {

constexpr double kAlgebraicTolerance = 1e-12;
constexpr double kGeometricTolerance = 1e-5;
constexpr double kConverged = 1e-4;
constexpr int32_t kMaxSteps = 25;
constexpr int32_t kDivergenceFrom = 6;

// The polylines a fit walks: all of the layer's, or only the first.
int32_t polyCount(const MsrLayer& layer, bool firstOnly)
{
    return firstOnly ? std::min<int32_t>(layer.count(), 1) : layer.count();
}

// Must match what fillPlaneRows and fillLineRows write: two rows for each segment, and one more
// for the last point of an open polyline. Four points give 8 rows when closed and 7 when open.
int32_t polyRows(const MsrPointList& poly)
{
    const int32_t k = poly.count();
    if (k > 1)
        return poly.isClosed() ? 2 * k : 2 * k - 1;
    return k;
}

// Gathers a centroid over several polylines. Segments count by their length, so that densely
// measured stretches do not pull it towards them; lone points have no length and are summed apart.
struct CentroidSums {
    double length = 0.0;
    Ulv::Vec3 weighted;
    Ulv::Vec3 singles;
    int32_t singleCount = 0;
    int32_t points = 0;

    void add(const MsrPointList& poly)
    {
        const int32_t k = poly.count();
        points += k;
        if (k == 1) {
            const Ulv::Vec3& p = poly[0].rawPoint();
            singles = singles + Ulv::Vec3(p.x, p.y, p.z);
            ++singleCount;
            return;
        }
        const int32_t segments = poly.isClosed() ? k : k - 1;
        for (int32_t i = 0; i < segments; ++i) {
            const Ulv::Vec3& p = poly[i].rawPoint();
            const Ulv::Vec3& q = poly[(i + 1) % k].rawPoint();
            const double l = p.distance(q);
            length += l;
            weighted = weighted + (Ulv::Vec3(p.x, p.y, p.z) + Ulv::Vec3(q.x, q.y, q.z)) * (l / 2.0);
        }
    }

    int32_t result(Ulv::Vec3& centroid) const
    {
        Ulv::Vec3 segment;
        if (length > weighted.length() * 1e-14)
            segment = weighted / length;
        // Lone points are mixed in by point count. The open polyline (0, 0), (10, 0), (10, 10) has
        // the centroid (7.5, 2.5); with one lone point at the origin, x becomes (7.5 * 3 + 0) / 4
        // = 5.625.
        if (points == 0)
            centroid = Ulv::Vec3();
        else if (singleCount > 0)
            centroid = (segment * static_cast<double>(points - singleCount) + singles) / static_cast<double>(points);
        else
            centroid = segment;
        centroid.isDerivative = false;
        return points;
    }
};

Ulv::Vec2 inPlane(const Ulv::Trf3& plane, const Ulv::Vec3& p)
{
    const Ulv::Vec3 q = plane * p;
    return Ulv::Vec2(q.x, q.y);
}

// The number of points a circle fit takes: count, or counted back from the
// point count when count <= 0.
int32_t effectiveCount(const MsrPointList& poly, int32_t count)
{
    return count <= 0 ? poly.count() + count : count;
}

} // namespace

// Only ever grows the matrices, so they may be larger than the fit at hand; for that reason the
// solvers are told how many rows to use. It belongs before the filling of rows.
void MsrFit::reserve(int32_t rows, int32_t columns)
{
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
    if (m_design.rows() < rows || m_design.columns() < columns)
        m_design.setSize(std::max(m_design.rows(), rows), std::max(m_design.columns(), columns));
    if (m_v.rows() < columns || m_v.columns() < columns)
        m_v.setSize(std::max(m_v.rows(), columns), std::max(m_v.columns(), columns));
    if (m_rhs.size() < rows)
        m_rhs.setSize(rows);
    if (m_solution.size() < columns)
        m_solution.setSize(columns);
}

int32_t MsrFit::rowCount(const MsrLayer& layer, bool firstOnly)
{
    int32_t rows = 0;
    for (int32_t i = 0; i < polyCount(layer, firstOnly); ++i)
        rows += polyRows(layer[i]);
    return rows;
}

int32_t MsrFit::layerCentroid(const MsrLayer& layer, bool firstOnly, Ulv::Vec3& centroid)
{
    CentroidSums sums;
    for (int32_t i = 0; i < polyCount(layer, firstOnly); ++i)
        sums.add(layer[i]);
    return sums.result(centroid);
}

int32_t MsrFit::modelCentroid(const MsrLayerList& layers, Ulv::Vec3& centroid)
{
    CentroidSums sums;
    for (int32_t l = 0; l < layers.count(); ++l)
        for (int32_t i = 0; i < layers[l].count(); ++i)
            sums.add(layers[l][i]);
    return sums.result(centroid);
}

// Plain average of the first count points, where 0 stands for all. On false, mean is left as it
// was.
bool MsrFit::polylineMean(const MsrPointList& poly, int32_t count, Ulv::Vec3& mean)
{
    const int32_t n = poly.count();
    if (n == 0 || count < 0 || count > n)
        return false;
    const int32_t used = count == 0 ? n : count;
    Ulv::Vec3 sum;
    for (int32_t i = 0; i < used; ++i) {
        const Ulv::Vec3& p = poly[i].rawPoint();
        sum = sum + Ulv::Vec3(p.x, p.y, p.z);
    }
    mean = sum / static_cast<double>(used);
    return true;
}

// Writes rows from row on and returns the next free one, so that several layers can follow each
// other in one matrix. The weights make the sum of squares six times the integral of the squared
// distance along the segments. With length 6 and both ends at distance 1, the two end rows give 6
// each and the sum row 24, together 36, while the integral is 6.
int32_t MsrFit::fillPlaneRows(const MsrLayer& layer, bool firstOnly, const Ulv::Vec3& centre, int32_t row)
{
    const auto put = [&](const Ulv::Vec3& v, double w) {
        m_design(row, 0) = v.x * w;
        m_design(row, 1) = v.y * w;
        m_design(row, 2) = v.z * w;
        ++row;
    };
    const auto rel = [&](const Ulv::Vec3& p) { return Ulv::Vec3(p.x - centre.x, p.y - centre.y, p.z - centre.z); };
    for (int32_t i = 0; i < polyCount(layer, firstOnly); ++i) {
        const MsrPointList& poly = layer[i];
        const int32_t k = poly.count();
        if (k == 1) {
            put(rel(poly[0].rawPoint()), 1.0);
            continue;
        }
        if (k < 2)
            continue;
        const bool closed = poly.isClosed();
        const int32_t segments = closed ? k : k - 1;
        // A vertex is weighted with both segments that meet in it. The first point of an open
        // polyline has none before it, so previous starts at 0; a closed one starts with its
        // closing segment.
        double previous = closed ? poly[k - 1].rawPoint().distance(poly[0].rawPoint()) : 0.0;
        double l = 0.0;
        for (int32_t s = 0; s < segments; ++s) {
            const Ulv::Vec3 p = rel(poly[s].rawPoint());
            const Ulv::Vec3 q = rel(poly[(s + 1) % k].rawPoint());
            l = poly[s].rawPoint().distance(poly[(s + 1) % k].rawPoint());
            put(p, std::sqrt(l + previous));
            put(p + q, std::sqrt(l));
            previous = l;
        }
        if (!closed)
            put(rel(poly[k - 1].rawPoint()), std::sqrt(l));
    }
    return row;
}

// The normal belongs to the singular value of smallest magnitude. The values are read from the
// diagonal of m_design and the vectors from the rows of m_v, so the rows filled in before are used
// up and must be written anew for another fit.
bool MsrFit::smallestSingularVector(int32_t rows, Ulv::Vec3& normal)
{
    int32_t iterations = 0;
    try {
        if (!Ulv::Matrix::svdToV(m_design, rows, 3, m_v, iterations))
            return false;
    }
    catch (const std::exception&) {
        return false;
    }
    int32_t smallest = 0;
    for (int32_t i = 1; i < 3; ++i)
        if (std::fabs(m_design(i, i)) < std::fabs(m_design(smallest, smallest)))
            smallest = i;
    const double sign = m_design(smallest, smallest) < 0.0 ? -1.0 : 1.0;
    normal = Ulv::Vec3(m_v(smallest, 0) * sign, m_v(smallest, 1) * sign, m_v(smallest, 2) * sign);
    return true;
}

// The rows are relative to centre, so the plane always passes through it and only its tilt is
// fitted. A failure leaves normal zero.
bool MsrFit::layerPlaneNormal(const MsrLayer& layer, bool firstOnly, const Ulv::Vec3& centre, Ulv::Vec3& normal)
{
    normal = Ulv::Vec3();
    const int32_t n = rowCount(layer, firstOnly);
    if (n <= 2)
        return false;
    reserve(n, 3);
    const int32_t rows = fillPlaneRows(layer, firstOnly, centre, 0);
    return smallestSingularVector(rows, normal);
}

bool MsrFit::modelPlaneNormal(const MsrLayerList& layers, const Ulv::Vec3& centre, Ulv::Vec3& normal)
{
    normal = Ulv::Vec3();
    int32_t n = 0;
    for (int32_t l = 0; l < layers.count(); ++l)
        n += rowCount(layers[l], false);
    if (n <= 2)
        return false;
    // The rows of all layers share one matrix, so the room is made for their total before the
    // first layer is written.
    reserve(n, 3);
    int32_t rows = 0;
    for (int32_t l = 0; l < layers.count(); ++l)
        rows = fillPlaneRows(layers[l], false, centre, rows);
    return smallestSingularVector(rows, normal);
}

// Follows the scheme of fillPlaneRows in the two plane coordinates of frame; the weights still
// come from the lengths in space.
int32_t MsrFit::fillLineRows(const MsrPointList& poly, const Ulv::Trf3& frame)
{
    int32_t row = 0;
    const auto put = [&](const Ulv::Vec2& v, double w) {
        m_design(row, 0) = v.x * w;
        m_design(row, 1) = v.y * w;
        ++row;
    };
    const int32_t k = poly.count();
    if (k == 1) {
        put(inPlane(frame, poly[0].rawPoint()), 1.0);
        return row;
    }
    if (k < 2)
        return row;
    const bool closed = poly.isClosed();
    const int32_t segments = closed ? k : k - 1;
    double previous = closed ? poly[k - 1].rawPoint().distance(poly[0].rawPoint()) : 0.0;
    double l = 0.0;
    for (int32_t s = 0; s < segments; ++s) {
        const Ulv::Vec2 p = inPlane(frame, poly[s].rawPoint());
        const Ulv::Vec2 q = inPlane(frame, poly[(s + 1) % k].rawPoint());
        l = poly[s].rawPoint().distance(poly[(s + 1) % k].rawPoint());
        put(p, std::sqrt(l + previous));
        put(p + q, std::sqrt(l));
        previous = l;
    }
    if (!closed)
        put(inPlane(frame, poly[k - 1].rawPoint()), std::sqrt(l));
    return row;
}

// Fits a line to the layer's first polyline only. Despite its name, direction is perpendicular to
// that line, within the plane.
bool MsrFit::layerLineNormal(
    const Ulv::Vec3& planeNormal, const MsrLayer& layer, const Ulv::Vec3& centre, Ulv::Vec3& direction)
{
    direction = Ulv::Vec3();
    const int32_t n = rowCount(layer, true);
    // Also turns away a layer without polylines, on which the use of layer[0] further down relies.
    if (n < 2)
        return false;
    Ulv::Vec3 z(planeNormal.x, planeNormal.y, planeNormal.z);
    const double length = z.length();
    if (!(length >= 1e-3))
        return false;
    z = z / length;
    // x from the axis least aligned with the normal, made perpendicular by two cross products.
    const double ax = std::fabs(z.x);
    const double ay = std::fabs(z.y);
    const double az = std::fabs(z.z);
    // The smallest component of a unit vector is at most about 0.577, so this axis is never close
    // to parallel with z, and the length x is divided by stays above 0.8. For z (0, 0, 1) the axis
    // is (1, 0, 0) and x and y become the model's own.
    const Ulv::Vec3 axis = ax <= ay && ax <= az ? Ulv::Vec3(1, 0, 0)
        : ay <= az                              ? Ulv::Vec3(0, 1, 0)
                                                : Ulv::Vec3(0, 0, 1);
    Ulv::Vec3 x = z.cross(axis).cross(z);
    x = x / x.length();
    const Ulv::Vec3 y = z.cross(x);
    Ulv::Trf3 frame(x.x, x.y, x.z, 0, y.x, y.y, y.z, 0, z.x, z.y, z.z, 0);
    for (int r = 0; r < 3; ++r)
        frame.m[r][3] = -(frame.m[r][0] * centre.x + frame.m[r][1] * centre.y + frame.m[r][2] * centre.z);

    reserve(n, 2);
    const int32_t rows = fillLineRows(layer[0], frame);
    int32_t iterations = 0;
    try {
        if (!Ulv::Matrix::svdToV(m_design, rows, 2, m_v, iterations))
            return false;
    }
    catch (const std::exception&) {
        return false;
    }
    const int32_t smallest = std::fabs(m_design(1, 1)) < std::fabs(m_design(0, 0)) ? 1 : 0;
    const double sign = m_design(smallest, smallest) < 0.0 ? -1.0 : 1.0;
    const double u = m_v(smallest, 0) * sign;
    const double v = m_v(smallest, 1) * sign;
    // Back into the model: the transpose of the frame's rotation.
    direction = Ulv::Vec3(x.x * u + y.x * v, x.y * u + y.y * v, x.z * u + y.z * v, true);
    return true;
}

bool MsrFit::solve(int32_t rows, double tolerance)
{
    int32_t rank = 0;
    int32_t iterations = 0;
    try {
        return Ulv::Matrix::solveLs(m_design, rows, 3, m_v, m_rhs, m_solution, tolerance, rank, iterations);
    }
    catch (const std::exception&) {
        return false;
    }
}

// Squaring makes the circle equation linear: with (u, v) the centre relative to the mean and w = u
// * u + v * v - r * r, each point gives 2 * dx * u + 2 * dy * v - w = dx * dx + dy * dy. The
// points (1, 0), (0, 1), (-1, 0) and (0, -1) give u = v = 0 and w = -1, hence radius 1.
bool MsrFit::fitCircleAlgebraic(
    const Ulv::Trf3& plane, const MsrPointList& poly, int32_t count, Ulv::Vec2& centre, double& radius)
{
    const int32_t n = effectiveCount(poly, count);
    if (n < 3 || n > poly.count())
        return false;
    // The mean serves only as an origin near the points, which keeps the numbers small.
    // polylineMean refuses a negative count; the zero vector then takes its place and changes the
    // circle by no more than rounding.
    Ulv::Vec3 mean;
    if (!polylineMean(poly, count, mean))
        mean = Ulv::Vec3();
    const Ulv::Vec2 m = inPlane(plane, mean);
    reserve(n, 3);
    for (int32_t i = 0; i < n; ++i) {
        const Ulv::Vec2 p = inPlane(plane, poly[i].point());
        const double dx = p.x - m.x;
        const double dy = p.y - m.y;
        m_design(i, 0) = 2.0 * dx;
        m_design(i, 1) = 2.0 * dy;
        m_design(i, 2) = -1.0;
        m_rhs[i] = dx * dx + dy * dy;
    }
    if (!solve(n, kAlgebraicTolerance))
        return false;
    const double u = m_solution[0];
    const double v = m_solution[1];
    const double w = m_solution[2];
    centre = Ulv::Vec2(m.x + u, m.y + v);
    radius = std::sqrt(std::fabs(u * u + v * v - w));
    return std::isfinite(radius) && std::isfinite(centre.x) && std::isfinite(centre.y);
}

// Each step writes centre and radius directly, so after a false result they may hold intermediate
// values; counterClockwise is set only on success. Unlike in fitCircleAlgebraic, a negative count
// is refused, and 0 takes all points.
bool MsrFit::fitCircle(const Ulv::Trf3& plane, const MsrPointList& poly, int32_t count, Ulv::Vec2& centre,
    double& radius, bool& counterClockwise)
{
    const int32_t n = poly.count();
    if (n <= 2 || count < 0 || count > n)
        return false;
    const int32_t size = count == 0 ? n : count;
    if (size <= 2)
        return false;
    if (!fitCircleAlgebraic(plane, poly, size, centre, radius))
        return false;
    reserve(size, 3);
    double previous = 0.0;
    for (int32_t step = 0; step < kMaxSteps; ++step) {
        for (int32_t i = 0; i < size; ++i) {
            const Ulv::Vec2 p = inPlane(plane, poly[i].point());
            const double dx = p.x - centre.x;
            const double dy = p.y - centre.y;
            const double l = std::sqrt(dx * dx + dy * dy);
            // A point on the centre has no direction from it, and the rows below would divide by
            // zero.
            if (l <= 1e-14 * std::max(std::fabs(dx), std::fabs(dy)))
                return false;
            // Gauss-Newton on the distances: the row is the derivative of l - radius by centre and
            // radius, and the right side is that residual with its sign turned.
            m_design(i, 0) = -dx / l;
            m_design(i, 1) = -dy / l;
            m_design(i, 2) = -1.0;
            m_rhs[i] = radius - l;
        }
        if (!solve(size, kGeometricTolerance))
            return false;
        const double ddx = m_solution[0];
        const double ddy = m_solution[1];
        const double ddr = m_solution[2];
        centre = Ulv::Vec2(centre.x + ddx, centre.y + ddy);
        radius += ddr;
        const double t = std::sqrt(ddx * ddx + ddy * ddy + ddr * ddr);
        if (!std::isfinite(t))
            return false;
        if (step >= 1) {
            // The first step is never accepted as the last. The limit grows with the fit: centre
            // (200, 100) and radius 200 give a scale of 300, so a step below 0.03 ends it.
            const double scale = std::sqrt(centre.x * centre.x + centre.y * centre.y + radius * radius);
            if (t < kConverged * scale) {
                counterClockwise = isCounterClockwise(plane, poly, size, centre);
                return true;
            }
            if (step >= kDivergenceFrom && t > previous)
                return false;
        }
        previous = t;
    }
    return false;
}

// Adds up the turns of the radius from point to point; the sign of the total gives the direction.
// Fewer than three points count as counter-clockwise.
bool isCounterClockwise(const Ulv::Trf3& plane, const MsrPointList& poly, int32_t count, const Ulv::Vec2& centre)
{
    const int32_t n = std::min(effectiveCount(poly, count), poly.count());
    if (n < 3)
        return true;
    Ulv::Vec2 previous = inPlane(plane, poly[0].point()) - centre;
    double sum = 0.0;
    for (int32_t i = 1; i < n; ++i) {
        const Ulv::Vec2 current = inPlane(plane, poly[i].point()) - centre;
        sum += previous.angleTo(current);
        previous = current;
    }
    return sum >= 0.0;
}

namespace {

constexpr double kMinChord = 0.1;
constexpr int32_t kArcSteps = 60;
constexpr double kArcFar = 100000.0;

struct ArcTrial {
    double d = 0.0;
    double rms = 0.0;
};

// Newton on the height d of the centre (0, d) above the chord's midpoint, the
// chord from (-h, 0) to (h, 0); the interior points are local[1..n-2].
bool arcFromStart(const std::vector<Ulv::Vec2>& local, double h, double d, ArcTrial& out)
{
    const size_t n = local.size();
    for (int32_t step = 0;; ++step) {
        // The circle passes through both chord ends whatever d is, so d is the only unknown and
        // the radius follows from it.
        const double r = std::sqrt(d * d + h * h);
        double s1 = 0.0;
        double s2 = 0.0;
        for (size_t i = 1; i + 1 < n; ++i) {
            const double dx = local[i].x;
            const double dy = local[i].y - d;
            const double dist = std::sqrt(dx * dx + dy * dy);
            if (dist < 1e-10)
                return false;
            // Derivative of dist - r by d. s1 and s2 are the Gauss-Newton sums, and s1 / s2 is
            // what d has to give up in this step.
            const double g = (d - local[i].y) / dist - d / r;
            s1 += (dist - r) * g;
            s2 += g * g;
        }
        if (!(std::fabs(s1) * 1e-10 <= std::fabs(s2)))
            return false;
        const double move = s1 / s2;
        if (std::fabs(d) * 1e-8 >= std::fabs(move))
            break;
        d -= move;
        // Written so that a d that is not a number fails too: s1 and s2 both 0 pass the test
        // above, make the move 0 / 0 and end the trial here.
        if (!(std::fabs(d) <= kArcFar) || step + 1 >= kArcSteps)
            return false;
    }
    const double r = std::sqrt(d * d + h * h);
    double sum = 0.0;
    for (size_t i = 1; i + 1 < n; ++i) {
        const double e = std::hypot(local[i].x, local[i].y - d) - r;
        sum += e * e;
    }
    out.d = d;
    out.rms = std::sqrt(sum / static_cast<double>(n - 2));
    return std::isfinite(out.rms);
}

} // namespace

bool fitArcFixedEnds(const Ulv::Trf3& plane, std::vector<Ulv::Vec3> points, Ulv::Vec2& start, Ulv::Vec2& end,
    Ulv::Vec2& centre, double& radius, bool& ccw)
{
    const std::vector<Ulv::Vec3> taken = std::move(points);
    if (taken.size() < 3)
        return false;
    const Ulv::Vec2 a = inPlane(plane, taken.front());
    const Ulv::Vec2 b = inPlane(plane, taken.back());
    const double chord = a.distance(b);
    if (!(chord >= kMinChord))
        return false;
    const Ulv::Vec2 mid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    // Local frame with the chord on the x axis, its midpoint as origin and y to the left of the
    // way from a to b. Ends (0, 0) and (8, 0) with the point (4, 2) between them give h 4 and the
    // local point (0, 2), which d = -3 and radius 5 fit exactly.
    const Ulv::Vec2 ux((b.x - a.x) / chord, (b.y - a.y) / chord);
    const Ulv::Vec2 uy(-ux.y, ux.x);
    std::vector<Ulv::Vec2> local;
    local.reserve(taken.size());
    for (const Ulv::Vec3& p : taken) {
        const Ulv::Vec2 q = inPlane(plane, p);
        const double dx = q.x - mid.x;
        const double dy = q.y - mid.y;
        local.emplace_back(dx * ux.x + dy * ux.y, dx * uy.x + dy * uy.y);
    }
    const double h = chord / 2.0;

    bool found = false;
    ArcTrial best;
    // The error can have more than one minimum over d, so the search starts on both sides of the
    // chord and on it, and the smallest rms wins.
    for (const double d0 : { chord, 0.0, -chord }) {
        ArcTrial trial;
        if (arcFromStart(local, h, d0, trial) && (!found || trial.rms < best.rms)) {
            best = trial;
            found = true;
        }
    }
    if (!found)
        return false;

    // Which way the arc runs: the side of the chord most interior points lie on.
    const double d = best.d;
    const double r = std::sqrt(d * d + h * h);
    const Ulv::Vec2 ca(-h, -d);
    const Ulv::Vec2 cb(h, -d);
    // span equals 2 * h * d and so has the sign of d. Inside means within the sector of less than
    // half a turn between the two end radii.
    const double span = ca.x * cb.y - ca.y * cb.x;
    int32_t inside = 0;
    int32_t outside = 0;
    double squaredInside = 0.0;
    double squaredOutside = 0.0;
    for (size_t i = 1; i + 1 < local.size(); ++i) {
        const Ulv::Vec2 cp(local[i].x, local[i].y - d);
        const double e = std::hypot(cp.x, cp.y) - r;
        const double c1 = ca.x * cp.y - ca.y * cp.x;
        const double c2 = cp.x * cb.y - cp.y * cb.x;
        const bool in = (span > 0.0 && c1 >= 0.0 && c2 >= 0.0) || (span < 0.0 && c1 <= 0.0 && c2 <= 0.0);
        if (in) {
            ++inside;
            squaredInside += e * e;
        }
        else {
            ++outside;
            squaredOutside += e * e;
        }
    }
    // The majority decides; with equal numbers, inside needs the smaller mean squared error.
    const bool insideWins = inside > 0
        && (outside == 0 || outside < inside
            || (outside == inside && squaredOutside / outside > squaredInside / inside));
    // The sector's arc lies across the chord from the centre. With d = -3 and the local point (0,
    // 2) inside, ccw is false: the arc runs clockwise from (0, 0) over (4, 2) to (8, 0).
    ccw = insideWins ? d > 0.0 : d < 0.0;

    start = a;
    end = b;
    centre = Ulv::Vec2(mid.x + d * uy.x, mid.y + d * uy.y);
    radius = centre.distance(a);
    return true;
}

} // namespace TqnSD
