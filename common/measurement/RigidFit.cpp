/*
 * Finds the rigid motion with the least summed squared distance between paired points by searching
 * over six parameters. After the input checks the objective derives a start from one well-shaped
 * point triple, then the minimiser rates candidates over all pairs. The start angles are read back
 * from the matrix layout of rotationTranslationToTransform, so the two must change together.
 */
#include "measurement/RigidFit.h"

#include <algorithm>
#include <cmath>

#include "measurement/NelderMead.h"

namespace TqnSD {

namespace {

// Below this squared cross product (mm^4) three points do not span a
// triangle that can carry a start frame.
constexpr double kDegenerateTriangle = 1e-12;

class RotationTranslationObjective : public NelderMead::Objective {
public:
    // Angle spreads weigh 100 times: 0.01 radian counts as much as 1 mm.
    double simplexSize(const std::vector<std::pair<double, double>>& ranges) override
    {
        // With this weighting the start steps of 10 mm and 0.1 radian count the same (100 * 0.1 =
        // 10), and a tolerance of 1e-6 asks for 1e-6 mm and 1e-8 radian.
        double angles = 0.0;
        double offsets = 0.0;
        for (size_t k = 0; k < ranges.size(); ++k) {
            const double spread = ranges[k].second - ranges[k].first;
            if (k >= 3)
                angles = std::max(angles, spread);
            else
                offsets = std::max(offsets, spread);
        }
        return std::max(100.0 * angles, offsets);
    }

protected:
    ~RotationTranslationObjective() = default;
};

Ulv::Vec3 cross(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return a.cross(b);
}

double lengthSquared(const Ulv::Vec3& v)
{
    return v.dot(v);
}

class SquaredDistanceObjective final : public RotationTranslationObjective {
public:
    // Keeps references, so both lists must outlive the objective.
    SquaredDistanceObjective(const std::vector<Ulv::Vec3>& source, const std::vector<Ulv::Vec3>& target)
        : m_source(source)
        , m_target(target)
    {
    }
    ~SquaredDistanceObjective() = default;

    // Index of the third pair, or 0 when neither list spans a triangle with
    // the first two points.
    size_t thirdPair() const
    {
        const Ulv::Vec3 t10 = m_target[1] - m_target[0];
        const Ulv::Vec3 s10 = m_source[1] - m_source[0];
        double best = 0.0;
        size_t k = 2;
        for (size_t i = 2; i < m_source.size(); ++i) {
            // The weaker of the two triangles counts, so a triple collinear in one list drops out.
            // If i = 2 gives 4 and 9 and i = 3 gives 16 and 1, the minima are 4 and 1 and k stays
            // 2. Should the first two points coincide in either list, the result is 0.
            const double v = std::min(lengthSquared(cross(t10, m_target[0] - m_target[i])),
                lengthSquared(cross(s10, m_source[0] - m_source[i])));
            if (v > best) {
                best = v;
                k = i;
            }
        }
        return best > kDegenerateTriangle ? k : 0;
    }

    std::vector<std::vector<double>> initialSimplex() override
    {
        const size_t k = thirdPair();
        // An empty simplex makes minimize return TooFewVertices, which the fit turns into nullopt.
        if (k == 0)
            return {};
        const Ulv::Vec3& s0 = m_source[0];
        const Ulv::Vec3& t0 = m_target[0];
        const Ulv::Vec3 u1 = m_source[1] - s0;
        const Ulv::Vec3 w1 = m_source[k] - s0;
        const Ulv::Vec3 u2 = m_target[1] - t0;
        const Ulv::Vec3 w2 = m_target[k] - t0;

        const Ulv::Vec3 origin;
        Ulv::Trf3 sourceFrame;
        sourceFrame.setFrame(origin, cross(u1, w1), u1);
        Ulv::Trf3 targetFrame;
        targetFrame.setFrame(origin, cross(u2, w2), u2);
        Ulv::Trf3 r0;
        if (!targetFrame.invert(r0))
            return {};
        r0 *= sourceFrame;

        std::vector<double> p(6, 0.0);
        // Row 2 of the matrix holds -sin(p4), cos(p4) sin(p3) and cos(p4) cos(p3). The root is
        // never negative, so p4 lies within -pi/2 to pi/2.
        p[3] = std::atan2(r0.m[2][1], r0.m[2][2]);
        p[4] = std::atan2(-r0.m[2][0], std::sqrt(r0.m[2][1] * r0.m[2][1] + r0.m[2][2] * r0.m[2][2]));
        p[5] = std::atan2(r0.m[1][0], r0.m[0][0]);
        // The offsets are still zero here, so this only rotates. The transform subtracts them: a
        // rotated x of 30 and a target x of 10 give p[0] = 20, and the start vertex carries s0
        // onto t0.
        const Ulv::Vec3 rotated = rotationTranslationToTransform(p) * s0;
        p[0] = rotated.x - t0.x;
        p[1] = rotated.y - t0.y;
        p[2] = rotated.z - t0.z;
        for (double v : p) {
            if (!std::isfinite(v))
                return {};
        }

        // The start plus one vertex per parameter. Without a step in each of the six directions
        // the simplex would be flat and the search could not leave that subspace.
        std::vector<std::vector<double>> simplex(7, p);
        for (size_t i = 0; i < 3; ++i)
            simplex[1 + i][i] += 10.0;
        for (size_t i = 0; i < 3; ++i)
            simplex[4 + i][3 + i] += 0.1;
        return simplex;
    }

    double evaluate(const std::vector<double>& p) override
    {
        const Ulv::Trf3 t = rotationTranslationToTransform(p);
        double sum = 0.0;
        for (size_t i = 0; i < m_source.size(); ++i) {
            const Ulv::Vec3 moved = t * m_source[i];
            sum += moved.squaredDistance(m_target[i]);
        }
        return sum;
    }

private:
    const std::vector<Ulv::Vec3>& m_source;
    const std::vector<Ulv::Vec3>& m_target;
};

bool allFinite(const std::vector<Ulv::Vec3>& points)
{
    return std::all_of(points.begin(), points.end(),
        [](const Ulv::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); });
}

} // namespace

Ulv::Trf3 rotationTranslationToTransform(const std::vector<double>& p)
{
    // Missing trailing parameters count as zero, so an empty list gives the identity.
    const auto at = [&p](size_t i) { return i < p.size() ? p[i] : 0.0; };
    const double ca = std::cos(at(3));
    const double sa = std::sin(at(3));
    const double cb = std::cos(at(4));
    const double sb = std::sin(at(4));
    const double cc = std::cos(at(5));
    const double sc = std::sin(at(5));
    return Ulv::Trf3(cc * cb, cc * sb * sa - sc * ca, cc * sb * ca + sc * sa, -at(0), //
        sc * cb, sc * sb * sa + cc * ca, sc * sb * ca - cc * sa, -at(1), //
        -sb, cb * sa, cb * ca, -at(2));
}

std::optional<RigidFitReport> fitRigidTransformReport(
    const std::vector<Ulv::Vec3>& source, const std::vector<Ulv::Vec3>& target, Ulv::Trf3& transform)
{
    // The objective reads the first two points and pairs the lists by index without checks, so
    // these tests must come first.
    if (source.size() < 3 || source.size() != target.size())
        return std::nullopt;
    if (!allFinite(source) || !allFinite(target))
        return std::nullopt;

    SquaredDistanceObjective objective(source, target);
    NelderMead minimiser(objective);
    const int32_t iterations = minimiser.minimize(1e-6);
    if (iterations < 0 || !minimiser.hasResult() || !std::isfinite(minimiser.bestValue()))
        return std::nullopt;

    transform = rotationTranslationToTransform(minimiser.bestParameters());
    RigidFitReport report;
    // Not a mean, so it grows with the number of points: distances of 3, 4 and 0 give 5.
    report.residual = std::sqrt(minimiser.bestValue());
    report.iterations = iterations;
    report.converged = minimiser.converged();
    return report;
}

std::optional<double> fitRigidTransform(
    const std::vector<Ulv::Vec3>& source, const std::vector<Ulv::Vec3>& target, Ulv::Trf3& transform)
{
    // Iterations and convergence are dropped here, so callers cannot tell a fit that stopped at
    // the iteration limit.
    const auto report = fitRigidTransformReport(source, target, transform);
    if (!report)
        return std::nullopt;
    return report->residual;
}

} // namespace TqnSD
