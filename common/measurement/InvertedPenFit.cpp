/*
 * Finds the centre of a ball of known radius whose surface best passes through a set of touch
 * points. fitInvertedPen works through a chain of gates, from the number of points over their
 * spread to the error and a second spread, and the first gate that fails sets the outcome and ends
 * the fit. The minimiser in the middle gets both its start corners and its values from the
 * objective class, which draws a new start from the shuffled points for each run. The random
 * engine is the caller's and moves on with each shuffle, so the same points can give slightly
 * different results.
 */
#include "measurement/InvertedPenFit.h"

#include "base/linalg/Matrix.h"
#include "measurement/NelderMead.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numeric>

namespace TqnSD {

namespace {

Ulv::Vec3 centroidOf(const std::vector<Ulv::Vec3>& points)
{
    Ulv::Vec3 sum;
    for (const Ulv::Vec3& p : points)
        sum = sum + p;
    return points.empty() ? Ulv::Vec3() : sum / double(points.size());
}

// The mean squared deviation of the touches from the sphere of the pen's length around a vertex.
class AverageSquaredDistanceDeviation final : public NelderMead::Objective {
public:
    // Points and random engine are held by reference, so both must outlive the objective.
    AverageSquaredDistanceDeviation(const std::vector<Ulv::Vec3>& points, double radius, std::mt19937& random)
        : m_points(points)
        , m_radius(radius)
        , m_random(random)
    {
    }

    // A fresh start for every run: the start point depends on the shuffle.
    std::vector<std::vector<double>> initialSimplex() override
    {
        const Ulv::Vec3 s = ballCentreStartPoint(m_points, m_radius, m_random);
        // The other corners lie half a radius away along the axes, 50 for a radius of 100. The
        // floor of 1 keeps the four corners out of one plane when the radius is tiny.
        const double h = std::max(m_radius / 2.0, 1.0);
        return { { s.x, s.y, s.z }, { s.x + h, s.y, s.z }, { s.x, s.y + h, s.z }, { s.x, s.y, s.z + h } };
    }

    double evaluate(const std::vector<double>& c) override
    {
        const Ulv::Vec3 centre(c[0], c[1], c[2]);
        double sum = 0.0;
        for (const Ulv::Vec3& p : m_points) {
            // Counts equally inside and outside the ball: with a radius of 100, touches at 99 and
            // at 101 each add 1.
            const double d = p.distance(centre) - m_radius;
            sum += d * d;
        }
        return sum / double(m_points.size());
    }

private:
    const std::vector<Ulv::Vec3>& m_points;
    double m_radius;
    std::mt19937& m_random;
};

// The unit normal of the least-squares plane through g; false when the decomposition fails.
bool planeNormal(const std::vector<Ulv::Vec3>& points, const Ulv::Vec3& g, Ulv::Vec3& normal)
{
    const auto rows = int32_t(points.size());
    Ulv::Matrix design(rows, 3);
    for (int32_t i = 0; i < rows; ++i) {
        // Taken relative to g, so that the decomposition describes the spread about g and not the
        // distance from the measurement origin.
        const Ulv::Vec3 d = points[std::size_t(i)] - g;
        design(i, 0) = d.x;
        design(i, 1) = d.y;
        design(i, 2) = d.z;
    }
    Ulv::Matrix v;
    int32_t iterations = 0;
    try {
        if (!Ulv::Matrix::svdToV(design, rows, 3, v, iterations))
            return false;
    }
    catch (const std::exception&) {
        return false;
    }
    // Of two equal singular values the later axis is taken.
    int32_t smallest = 0;
    // The singular values are read from the diagonal of design, which the decomposition has
    // overwritten. The axis with the smallest one is the direction in which the points spread
    // least, which is the plane's normal.
    for (int32_t i = 1; i < 3; ++i)
        if (std::fabs(design(i, i)) <= std::fabs(design(smallest, smallest)))
            smallest = i;
    // A negative singular value turns its axis round. The sign matters because the caller measures
    // the spread on the side the normal points to.
    const double sign = design(smallest, smallest) < 0.0 ? -1.0 : 1.0;
    normal = Ulv::Vec3(v(smallest, 0) * sign, v(smallest, 1) * sign, v(smallest, 2) * sign);
    return std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z);
}

// Compared with the length of a cross product, which is twice the area of the triangle of three
// points.
constexpr double kCollinear = 0.001;
constexpr double kFitTolerance = 1e-6;
constexpr int32_t kFitRuns = 10;
constexpr double kThinPlane = 1e-6;

} // namespace

Ulv::Vec3 ballCentreStartPoint(const std::vector<Ulv::Vec3>& points, double radius, std::mt19937& random)
{
    std::vector<std::size_t> order(points.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::shuffle(order.begin(), order.end(), random);
    // Slides a window of four over the shuffled order. The sum i + 3 is compared, not size - 3,
    // which would wrap round for fewer than four points.
    for (std::size_t i = 0; i + 3 < order.size(); ++i) {
        const Ulv::Vec3& p0 = points[order[i]];
        const Ulv::Vec3& p1 = points[order[i + 1]];
        const Ulv::Vec3& p2 = points[order[i + 2]];
        const Ulv::Vec3& p3 = points[order[i + 3]];
        const Ulv::Vec3 a = p1 - p0;
        const Ulv::Vec3 b = p2 - p0;
        const Ulv::Vec3 n = a.cross(b);
        const double nn = n.dot(n);
        if (std::sqrt(nn) <= kCollinear)
            continue;
        // The centre of the circle through p0, p1 and p2. With p0 at the origin, a = (2,0,0) and b
        // = (0,2,0), n is (0,0,4), nn is 16 and c becomes (32,32,0) / 32 = (1,1,0).
        const Ulv::Vec3 c = p0 + (b * a.dot(a) - a * b.dot(b)).cross(n) / (2.0 * nn);
        const double d = c.distance(p0);
        // A circle as wide as the ball or wider leaves no height for the root below. The negated
        // test skips a NaN as well.
        if (!(d < radius))
            continue;
        const Ulv::Vec3 u = n / std::sqrt(nn);
        // Pythagoras: a ball of radius 5 over a circle of radius 3 has its centre 4 above or below
        // the circle's plane. The fourth point decides between the two.
        const double h = std::sqrt(radius * radius - d * d);
        const Ulv::Vec3 plus = c + u * h;
        const Ulv::Vec3 minus = c - u * h;
        return std::fabs(radius - p3.distance(plus)) < std::fabs(radius - p3.distance(minus)) ? plus : minus;
    }
    return centroidOf(points);
}

InvertedPenFitResult fitInvertedPen(
    const std::vector<Ulv::Vec3>& points, const InvertedPenLimits& limits, std::mt19937& random)
{
    InvertedPenFitResult result;
    if (points.size() < 4)
        return result;

    const Ulv::Vec3 g = centroidOf(points);
    Ulv::Vec3 v;
    if (!planeNormal(points, g, v)) {
        result.outcome = InvertedPenFitOutcome::DecompositionFailed;
        return result;
    }
    for (const Ulv::Vec3& p : points)
        result.spread = std::max(result.spread, v.dot(p - g));
    if (result.spread < limits.minSpread) {
        result.outcome = InvertedPenFitOutcome::FlatPoints;
        return result;
    }

    AverageSquaredDistanceDeviation objective(points, limits.length, random);
    NelderMead minimiser(objective);
    for (int32_t run = 0; run < kFitRuns; ++run) {
        (void)minimiser.minimize(kFitTolerance);
        // Stops at the first run that is good enough. A NaN value also ends the loop and is turned
        // down by the test below.
        if (minimiser.hasResult() && !(minimiser.bestValue() > limits.maxError))
            break;
    }
    result.error = minimiser.hasResult() ? minimiser.bestValue() : 0.0;
    // A NaN value counts as too large.
    if (!minimiser.hasResult() || !(result.error <= limits.maxError)) {
        result.outcome = InvertedPenFitOutcome::TooLargeError;
        return result;
    }
    const std::vector<double>& best = minimiser.bestParameters();
    const Ulv::Vec3 c(best[0], best[1], best[2]);
    // Set before the last gate, so a NarrowSpread result still carries the centre and the error.
    result.centre = c;

    std::size_t a = 0;
    std::size_t b = 2;
    double widest = -1.0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = 2; j < points.size(); ++j) {
            const double d = points[i].squaredDistance(points[j]);
            if (d > widest) {
                widest = d;
                a = i;
                b = j;
            }
        }
    // The normal of the plane through the centre and the two chosen touches. It shrinks to nothing
    // when these three lie on one line, and then there is no plane to measure from.
    Ulv::Vec3 w = (points[b] - c).cross(points[a] - c);
    if (!(w.dot(w) >= kThinPlane)) {
        result.outcome = InvertedPenFitOutcome::NarrowSpread;
        return result;
    }
    w = w / w.length();
    // The two chosen touches lie in this plane and add nothing, so spread2 tells how far the
    // remaining ones leave it. Touches along a single arc around the centre give about 0.
    for (const Ulv::Vec3& p : points)
        result.spread2 = std::max(result.spread2, std::fabs(w.dot(p - c)));
    result.outcome
        = result.spread2 < limits.minSpread2 ? InvertedPenFitOutcome::NarrowSpread : InvertedPenFitOutcome::Fitted;
    return result;
}

} // namespace TqnSD
