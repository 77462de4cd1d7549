/*
 * Checks a simplex minimiser on a bowl with a known minimum, then a rigid fit between paired point
 * lists. The fit tests move points by a known transform, fit the result and compare it with the
 * truth, with a closed-form solution computed in Python, or with both. The minimiser asks its
 * objective for a start simplex on each run and keeps its best result between runs. Refused input
 * must leave the caller's transform untouched, so several tests start from a transform that is
 * plainly not the identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <random>
#include <string>

#include "measurement/NelderMead.h"
#include "measurement/RigidFit.h"
#include "testsupport/TestSupport.h"

namespace {
namespace rigid_fit_test {

using namespace TqnSD;

namespace {

Ulv::Trf3 rotationZ(double angle, const Ulv::Vec3& shift)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Ulv::Trf3(c, -s, 0, shift.x, s, c, 0, shift.y, 0, 0, 1, shift.z);
}

// A general rotation: about x, then y, then z.
Ulv::Trf3 rotationXYZ(double a, double b, double c, const Ulv::Vec3& shift)
{
    // The shift is negated because rotationTranslationToTransform negates its first three
    // parameters when it fills the translation column.
    std::vector<double> p { -shift.x, -shift.y, -shift.z, a, b, c };
    return rotationTranslationToTransform(p);
}

// The last point stands well above the others, so the set is not flat and determines the rotation
// in space.
std::vector<Ulv::Vec3> sample()
{
    return { Ulv::Vec3(0, 0, 0), Ulv::Vec3(400, 10, 5), Ulv::Vec3(380, 600, -20), Ulv::Vec3(-50, 550, 30),
        Ulv::Vec3(200, 300, 250) };
}

std::vector<Ulv::Vec3> moved(const std::vector<Ulv::Vec3>& points, const Ulv::Trf3& t)
{
    std::vector<Ulv::Vec3> out;
    for (const auto& p : points)
        out.push_back(t * p);
    return out;
}

// Rotation entries are at most 1 in size, while column 3 holds lengths in the hundreds, so the two
// need separate tolerances.
void expectTransformNear(const Ulv::Trf3& a, const Ulv::Trf3& b, double rotTol, double transTol)
{
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            TQN_EXPECT_NEAR(a.m[r][c], b.m[r][c], c == 3 ? transTol : rotTol);
    }
}

// Checks the fit against numpy's closed-form solution.
::testing::AssertionResult matchesKabsch(const std::vector<Ulv::Vec3>& source, const std::vector<Ulv::Vec3>& target,
    const Ulv::Trf3& fitted, double residual, double rotTol, double transTol)
{
    // The directory must exist until the script has read the file, so it is held for the whole
    // function.
    TqnTest::TempDir dir;
    const auto file = dir.file("fit.txt");
    {
        // The inner block closes the stream, which puts the data on disk before the script opens
        // it.
        std::ofstream out(file);
        // Seventeen significant digits are enough to restore a double exactly, so the text file
        // adds no error of its own.
        out.precision(17);
        out << source.size() << '\n';
        // Each line holds a source point and its partner. The loop runs over the source, so the
        // target must be at least as long.
        for (size_t i = 0; i < source.size(); ++i)
            out << source[i].x << ' ' << source[i].y << ' ' << source[i].z << ' ' << target[i].x << ' ' << target[i].y
                << ' ' << target[i].z << '\n';
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                out << fitted.m[r][c] << ' ';
        out << '\n' << residual << '\n';
    }
    char rot[32];
    char trans[32];
    std::snprintf(rot, sizeof rot, "%.3g", rotTol);
    std::snprintf(trans, sizeof trans, "%.3g", transTol);
    return TqnTest::pythonCheck(
        TqnTest::sourceRoot() / "common/measurement/tests/RigidFit_numpy_kabsch.py", { file.string(), rot, trans });
}

// An objective with a fixed start simplex over a quadratic bowl.
class Bowl final : public NelderMead::Objective {
public:
    std::vector<std::vector<double>> start;
    int evaluations = 0;
    std::vector<std::vector<double>> initialSimplex() override { return start; }
    // The minimum is 0 at (1, 2, 3, ...), since parameter i is compared with i + 1. At (0, 0) the
    // value is 1 + 4 = 5.
    double evaluate(const std::vector<double>& p) override
    {
        ++evaluations;
        double s = 0;
        for (size_t i = 0; i < p.size(); ++i)
            s += (p[i] - double(i + 1)) * (p[i] - double(i + 1));
        return s;
    }
};

} // namespace

TEST(NelderMead, StartSimplexOfOneVertexHoldsNoResult)
{
    Bowl bowl;
    // Two parameters need three vertices. The run must stop before the objective is evaluated even
    // once.
    bowl.start = { { 0.0, 0.0 } };
    NelderMead nm(bowl);
    EXPECT_EQ(nm.minimize(1e-6), NelderMead::TooFewVertices);
    EXPECT_FALSE(nm.hasResult());
    // The value 0.0 is also the true minimum of the bowl, so hasResult must be asked before the
    // best value means anything.
    EXPECT_EQ(nm.bestValue(), 0.0);
    EXPECT_EQ(bowl.evaluations, 0);
}

TEST(NelderMead, FindsTheMinimumOfABowl)
{
    Bowl bowl;
    bowl.start = { { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    NelderMead nm(bowl);
    const int32_t it = nm.minimize(1e-9);
    EXPECT_GT(it, 0);
    EXPECT_TRUE(nm.converged());
    ASSERT_TRUE(nm.hasResult());
    TQN_EXPECT_NEAR(nm.bestParameters()[0], 1.0, 1e-6);
    TQN_EXPECT_NEAR(nm.bestParameters()[1], 2.0, 1e-6);
    TQN_EXPECT_NEAR(nm.bestParameters()[2], 3.0, 1e-6);
    TQN_EXPECT_NEAR(nm.bestValue(), 0.0, 1e-10);
}

TEST(NelderMead, SizeEqualToTheToleranceEndsTheLoopAtOnce)
{
    Bowl bowl;
    bowl.start = { { 0, 0 }, { 0.5, 0 }, { 0, 0.5 } };
    NelderMead nm(bowl);
    EXPECT_EQ(nm.minimize(0.5), 0);
    EXPECT_TRUE(nm.converged());
    ASSERT_TRUE(nm.hasResult());
    // The three vertices have the values 5, 4.25 and 3.25. No step is taken, so the best of the
    // start simplex is returned, which is the last one.
    EXPECT_EQ(nm.bestParameters(), (std::vector<double> { 0, 0.5 }));
}

TEST(NelderMead, ReportsTheIterationLimitAsNotConverged)
{
    Bowl bowl;
    bowl.start = { { 0, 0 }, { 1, 0 }, { 0, 1 } };
    NelderMead nm(bowl);
    // A tolerance below zero can never be reached.
    EXPECT_EQ(nm.minimize(-1.0), NelderMead::MaxIterations);
    EXPECT_FALSE(nm.converged());
    // Running out of iterations still leaves the best vertex found so far, so callers must look at
    // converged to tell the two endings apart.
    EXPECT_TRUE(nm.hasResult());
}

TEST(NelderMead, KeepsTheBetterResultOfTwoRuns)
{
    Bowl bowl;
    bowl.start = { { 1, 2 }, { 1.1, 2 }, { 1, 2.1 } };
    NelderMead nm(bowl);
    nm.minimize(1e-9);
    const double first = nm.bestValue();
    bowl.start = { { 10, 10 }, { 11, 10 }, { 10, 11 } };
    // The first run starts with a vertex on the minimum, so its best value is 0. The second
    // simplex has 145 as its best, at (10, 10), and the wide tolerance lets it end far from the
    // minimum. That worse value must not replace the first.
    nm.minimize(100.0);
    EXPECT_EQ(nm.bestValue(), first);
}

// The expected entries are those of a turn about x, then y, then z, with the angles in that order
// after the shift.
TEST(RigidFit, ParameterTransformFollowsTheTable)
{
    const std::vector<double> p { 1, 2, 3, 0.1, 0.2, 0.3 };
    const Ulv::Trf3 t = rotationTranslationToTransform(p);
    const double ca = std::cos(0.1), sa = std::sin(0.1), cb = std::cos(0.2), sb = std::sin(0.2);
    const double cc = std::cos(0.3), sc = std::sin(0.3);
    EXPECT_DOUBLE_EQ(t.m[0][1], cc * sb * sa - sc * ca);
    EXPECT_DOUBLE_EQ(t.m[1][2], sc * sb * ca - cc * sa);
    EXPECT_DOUBLE_EQ(t.m[2][0], -sb);
    EXPECT_DOUBLE_EQ(t.m[2][1], cb * sa);
    EXPECT_EQ(t.m[0][3], -1.0);
    EXPECT_EQ(t.m[1][3], -2.0);
    EXPECT_EQ(t.m[2][3], -3.0);
    EXPECT_FALSE(t.isDerivative);
}

TEST(RigidFit, IdenticalListsGiveTheIdentity)
{
    const auto pts = sample();
    // Starting from a scaling by 2 proves that the fit really writes the transform and does not
    // just leave an identity in place.
    Ulv::Trf3 t(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0);
    const auto value = fitRigidTransform(pts, pts, t);
    ASSERT_TRUE(value.has_value());
    TQN_EXPECT_NEAR(*value, 0.0, 1e-5);
    expectTransformNear(t, Ulv::Trf3(), 1e-7, 1e-5);
}

TEST(RigidFit, RecoversRotationAboutZAndShift)
{
    const auto source = sample();
    const Ulv::Trf3 truth = rotationZ(30.0 * std::numbers::pi / 180.0, Ulv::Vec3(100, -50, 20));
    const auto target = moved(source, truth);
    Ulv::Trf3 t;
    const auto report = fitRigidTransformReport(source, target, t);
    ASSERT_TRUE(report.has_value());
    EXPECT_TRUE(report->converged);
    TQN_EXPECT_NEAR(report->residual, 0.0, 1e-4);
    expectTransformNear(t, truth, 1e-7, 1e-4);
    // The known move checks the fit directly, and the script confirms the same numbers by an
    // independent method.
    EXPECT_TRUE(matchesKabsch(source, target, t, report->residual, 1e-7, 1e-4));
}

TEST(RigidFit, MatchesTheClosedFormOnNoisyData)
{
    // The seed is fixed, but the expected values come from the script and not from constants, so
    // the test does not depend on which points are drawn.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coord(-800, 800);
    std::normal_distribution<double> noise(0.0, 0.3);
    struct Row {
        double a, b, c;
        Ulv::Vec3 shift;
    };
    const Row rows[] = { { 0.3, -0.2, 1.1, Ulv::Vec3(10, 20, 30) }, { -1.0, 0.7, -2.5, Ulv::Vec3(-500, 250, 4) },
        { 0.0, 0.0, 3.0, Ulv::Vec3(0, 0, 0) } };
    for (const auto& row : rows) {
        std::vector<Ulv::Vec3> source;
        for (int i = 0; i < 8; ++i)
            source.emplace_back(coord(rng), coord(rng), coord(rng) / 4);
        auto target = moved(source, rotationXYZ(row.a, row.b, row.c, row.shift));
        for (auto& p : target)
            p = p + Ulv::Vec3(noise(rng), noise(rng), noise(rng));
        Ulv::Trf3 t;
        const auto report = fitRigidTransformReport(source, target, t);
        ASSERT_TRUE(report.has_value());
        EXPECT_TRUE(report->converged);
        // The noise of 0.3 per coordinate cannot be removed by a rigid move, so a residual near
        // zero would mean that the fit is reporting the wrong quantity.
        EXPECT_GT(report->residual, 0.1);
        EXPECT_TRUE(matchesKabsch(source, target, t, report->residual, 1e-6, 1e-3));
    }
}

TEST(RigidFit, RefusesBadListsAndLeavesTheTransform)
{
    const auto pts = sample();
    const Ulv::Vec3 nan(std::nan(""), 0, 0);
    struct Row {
        const char* name;
        std::vector<Ulv::Vec3> source;
        std::vector<Ulv::Vec3> target;
    };
    // Each row breaks one condition. The source of the coincident row is good, and so is the
    // target of the collinear row, so both lists have to be examined.
    const Row rows[] = {
        { "two points", { pts[0], pts[1] }, { pts[0], pts[1] } },
        { "three and four", { pts[0], pts[1], pts[2] }, { pts[0], pts[1], pts[2], pts[3] } },
        { "collinear source", { Ulv::Vec3(0, 0, 0), Ulv::Vec3(1, 1, 1), Ulv::Vec3(5, 5, 5) },
            { pts[0], pts[1], pts[2] } },
        { "coincident target", { pts[0], pts[1], pts[2] }, { pts[1], pts[1], pts[1] } },
        { "not finite", { pts[0], pts[1], nan }, { pts[0], pts[1], pts[2] } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The scale of 2 and the shift of 7, 8 and 9 are marks that a refused fit must leave in
        // place.
        Ulv::Trf3 t(2, 0, 0, 7, 0, 2, 0, 8, 0, 0, 2, 9);
        EXPECT_FALSE(fitRigidTransform(row.source, row.target, t).has_value());
        EXPECT_EQ(t.m[0][0], 2.0);
        EXPECT_EQ(t.m[2][3], 9.0);
    }
}

TEST(RigidFit, DirectionsAreOnlyRotated)
{
    auto source = sample();
    const Ulv::Trf3 truth = rotationZ(0.5, Ulv::Vec3(100, 0, 0));
    auto target = moved(source, truth);
    // The fourth argument marks a direction. Turned about z it stays at (0, 0, 100), while a point
    // would also be shifted to x = 100.
    source.emplace_back(0, 0, 100, true);
    target.push_back(truth * source.back());
    EXPECT_EQ(target.back().x, 0.0);
    Ulv::Trf3 t;
    const auto value = fitRigidTransform(source, target, t);
    ASSERT_TRUE(value.has_value());
    // If the fit shifted the direction like a point, this pair would contradict the others and the
    // residual could not come near zero.
    TQN_EXPECT_NEAR(*value, 0.0, 1e-4);
}

} // namespace rigid_fit_test
} // namespace
