/*
 * Runs an iterative least-squares solver and a chain of affine transforms and compares both with
 * answers found another way. The solver calls back into evaluate, which reads the current
 * parameters and fills the residuals and the Jacobian. One subclass does this for a real geometric
 * fit, the other from a lambda that steers each call towards one outcome, such as divergence or a
 * rank defect. The chain has tests of its own and also serves the geometric fit, where its links
 * and derivatives are set before the products are taken.
 */
#include "base/linalg/NonLinear.h"
#include "base/Exceptions.h"
#include "base/geometry/TransformChain.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>
#include <string>

namespace {
namespace non_linear_test {

using namespace Ulv;

namespace {

// The twelve numbers go row by row, three rows of four, with the translation at the end of each
// row. Angles are in radians.
Trf3 rotX(double a)
{
    return Trf3(1, 0, 0, 0, 0, std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0);
}
Trf3 rotY(double a)
{
    return Trf3(std::cos(a), 0, std::sin(a), 0, 0, 1, 0, 0, -std::sin(a), 0, std::cos(a), 0);
}
Trf3 rotZ(double a)
{
    return Trf3(std::cos(a), -std::sin(a), 0, 0, std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0);
}
// Each entry of rotX differentiated by the angle. The constant 1 becomes 0, so the first row
// vanishes and the result is no rotation.
Trf3 dRotX(double a)
{
    return Trf3(0, 0, 0, 0, 0, -std::sin(a), -std::cos(a), 0, 0, std::cos(a), -std::sin(a), 0);
}
Trf3 dRotY(double a)
{
    return Trf3(-std::sin(a), 0, std::cos(a), 0, 0, 0, 0, 0, -std::cos(a), 0, -std::sin(a), 0);
}
Trf3 dRotZ(double a)
{
    return Trf3(-std::sin(a), -std::cos(a), 0, 0, std::cos(a), -std::sin(a), 0, 0, 0, 0, 0, 0);
}

// Rigid fit of four measured points onto four reference points: three
// translations and three rotations through a chain of four transforms.
class RigidFit : public NonLinLsSolver {
public:
    // The chain has four links and six parameters. The base is built with its default sizes, which
    // have to cover what evaluate fills: rows 0 to 11, three for each point, and columns 0 to 5.
    RigidFit(const Vec3* measured, const Vec3* reference)
        : m_chain(4, 6)
    {
        for (int i = 0; i < 4; ++i) {
            m_p[i] = measured[i];
            m_q[i] = reference[i];
        }
    }

    // Parameters 0 to 2 are the shifts along x, y and z, 3 to 5 the angles about x, y and z. The
    // links are rebuilt from them on every call, because the solver changes the parameters between
    // calls.
    bool evaluate(Matrix& j, Vector& r, Matrix&, uint8_t&) override
    {
        const Vector& p = parameters();
        m_chain.setTrf(0, rotX(p[3]));
        m_chain.setTrf(1, rotY(p[4]));
        m_chain.setTrf(2, rotZ(p[5]));
        m_chain.setTrf(3, Trf3(1, 0, 0, p[0], 0, 1, 0, p[1], 0, 0, 1, p[2]));
        // Each parameter moves exactly one link, so one derivative for each parameter is enough.
        m_chain.setTrfFstDer(0, 3, dRotX(p[3]));
        m_chain.setTrfFstDer(1, 4, dRotY(p[4]));
        m_chain.setTrfFstDer(2, 5, dRotZ(p[5]));
        // A shift changes only one entry of its link, so the derivative is a single 1 in the
        // translation column.
        m_chain.setTrfFstDer(3, 0, Trf3(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0));
        m_chain.setTrfFstDer(3, 1, Trf3(0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0));
        m_chain.setTrfFstDer(3, 2, Trf3(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1));
        Trf3 t;
        m_chain.calcTrfTrain(t);
        for (int i = 0; i < 4; ++i) {
            const Vec3 mapped = t * m_p[i];
            r[3 * i] = mapped.x - m_q[i].x;
            r[3 * i + 1] = mapped.y - m_q[i].y;
            r[3 * i + 2] = mapped.z - m_q[i].z;
        }
        for (int k = 0; k < 6; ++k) {
            Trf3 d;
            m_chain.calcTrfFstDerTrain(k, d);
            for (int i = 0; i < 4; ++i) {
                Vec3 dp = m_p[i];
                // A derivative maps a point to the rate at which its image moves. For k = 0 the
                // product is just the 1 in the translation column, so every point gives (1, 0, 0)
                // and the x rows of column 0 hold 1.
                d.apply(dp);
                j(3 * i, k) = dp.x;
                j(3 * i + 1, k) = dp.y;
                j(3 * i + 2, k) = dp.z;
            }
        }
        return true;
    }

    // Gives the product of the links as evaluate last set them, so solve has to run first. A step
    // applied after that evaluation would not show in it.
    Trf3 transform()
    {
        Trf3 t;
        m_chain.calcTrfTrain(t);
        return t;
    }

private:
    Trf3Train m_chain;
    Vec3 m_p[4];
    Vec3 m_q[4];
};

// to_chars writes the shortest text that reads back as the same double, so the Python check gets
// the exact values. It adds no terminating zero, hence the length taken from res.ptr.
std::string num(double v)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// A scalar problem whose residual and Jacobian come from a function of the iteration.
class ScriptedSolver : public NonLinLsSolver {
public:
    using Script = std::function<bool(int call, double p, double& residual, double& slope)>;
    // n is both the number of residuals and the number of parameters.
    ScriptedSolver(Script s, int n = 1)
        : NonLinLsSolver(n, n)
        , m_script(std::move(s))
    {
    }

    bool evaluate(Matrix& j, Vector& r, Matrix&, uint8_t&) override
    {
        double res = 0, slope = 0;
        // The script sees 0 at the first call. If it returns false, the call still counts, but r
        // and j stay untouched.
        if (!m_script(m_calls++, parameters()[0], res, slope))
            return false;
        // Only the first residual and the entry (0, 0) come from the script. With n = 2 the second
        // row and column are zero, which leaves a Jacobian of rank 1 at most.
        for (int i = 0; i < j.rows(); ++i) {
            r[i] = i == 0 ? res : 0.0;
            for (int k = 0; k < j.columns(); ++k)
                j(i, k) = i == 0 && k == 0 ? slope : 0.0;
        }
        return true;
    }
    int calls() const { return m_calls; }

private:
    Script m_script;
    int m_calls = 0;
};

} // namespace

TEST(NonLinLsSolver, RigidFourPointFitMatchesKabsch)
{
    std::mt19937 rng(4);
    std::normal_distribution<double> noise(0.0, 0.05);
    // The last point lies outside the plane z = 0 of the other three, so the points span all three
    // dimensions.
    const Vec3 p[4] = { { 0, 0, 0 }, { 1000, 0, 0 }, { 0, 800, 0 }, { 200, 300, 500 } };
    Trf3 truth = rotZ(0.3);
    truth *= rotY(-0.2);
    truth *= rotX(0.1);
    // The rotations have no translation, so the shift can be written straight into the last column
    // once they are multiplied.
    truth.m[0][3] = 120;
    truth.m[1][3] = -40;
    truth.m[2][3] = 15;
    for (bool noisy : { false, true }) {
        Vec3 q[4];
        for (int i = 0; i < 4; ++i) {
            q[i] = truth * p[i];
            if (noisy) {
                q[i].x += noise(rng);
                q[i].y += noise(rng);
                q[i].z += noise(rng);
            }
        }
        RigidFit fit(p, q);
        // The arguments are the relative and the absolute tolerance, the limit on iterations and
        // the number of growing steps in a row that is tolerated.
        const int32_t result = fit.solve(1e-10, 1e-10, 40, 5);
        EXPECT_EQ(result, NonLinLsSolver::Converged) << "noisy " << noisy;
        const Trf3 t = fit.transform();
        TqnTest::TempDir dir;
        std::ofstream out(dir.file("rigid.txt"));
        // The file holds the number of points, then a line for each point with its measured and
        // reference coordinates, then the twelve entries of the fitted transform row by row.
        out << "4\n";
        for (int i = 0; i < 4; ++i)
            out << num(p[i].x) << ' ' << num(p[i].y) << ' ' << num(p[i].z) << ' ' << num(q[i].x) << ' ' << num(q[i].y)
                << ' ' << num(q[i].z) << '\n';
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 4; ++c)
                out << num(t.m[r][c]) << ' ';
        // Closing flushes the buffer; the script would otherwise find an incomplete file.
        out.close();
        EXPECT_TRUE(TqnTest::pythonCheck(
            TqnTest::sourceRoot() / "common/base/tests/NonLinear_numpy_kabsch.py", { dir.file("rigid.txt").string() }));
    }
}

TEST(NonLinLsSolver, EvaluateFalseStopsAtOnce)
{
    ScriptedSolver s([](int, double, double&, double&) { return false; });
    EXPECT_EQ(s.solve(1e-10, 0, 10, 2), NonLinLsSolver::EvaluationStopped);
    // The stop comes before a first step, so no iteration is counted and the parameter keeps its
    // starting value 0.
    EXPECT_EQ(s.iterations(), 0);
    EXPECT_EQ(s.parameters()[0], 0.0);
}

TEST(NonLinLsSolver, ZeroJacobianColumnGivesRankDeficient)
{
    // p0 - 3 = 0 with a second parameter that changes nothing.
    ScriptedSolver s(
        [](int, double p, double& r, double& slope) {
            r = p - 3.0;
            slope = 1.0;
            return true;
        },
        2);
    EXPECT_EQ(s.solve(1e-12, 1e-12, 20, 3), NonLinLsSolver::RankDeficient);
    // The rank defect doesn't spoil the parameter that can be determined: p0 still reaches 3, and
    // only the second one is left open.
    TQN_EXPECT_NEAR(s.parameters()[0], 3.0, 1e-12);
    EXPECT_EQ(s.rank(), 1);
}

TEST(NonLinLsSolver, GrowingStepsDivergeAfterPatience)
{
    // The step equals the residual, which grows by half each call.
    ScriptedSolver s([](int call, double, double& r, double& slope) {
        r = std::pow(1.5, call);
        slope = 1.0;
        return true;
    });
    EXPECT_EQ(s.solve(1e-14, 0, 100, 5), NonLinLsSolver::Diverging);
    // Growth counts from j = 7 on, as in the next test. The streak is 1 there and 6 at j = 12, the
    // first value above the patience of 5.
    EXPECT_EQ(s.calls(), 13); // j = 0 .. 12
    EXPECT_EQ(s.iterations(), 12); // the step of j = 12 is not applied
}

TEST(NonLinLsSolver, ShrinkingStepResetsTheStreak)
{
    // Growing steps except one shrinking step at call 9: the streak restarts,
    // so the solve diverges later than without it.
    ScriptedSolver s([](int call, double, double& r, double& slope) {
        // Call 9 would otherwise give about 38.4. The 1e-3 is smaller than the step before it, and
        // the 57.7 of call 10 is growth again.
        r = call == 9 ? 1e-3 : std::pow(1.5, call);
        slope = 1.0;
        return true;
    });
    EXPECT_EQ(s.solve(1e-14, 0, 100, 5), NonLinLsSolver::Diverging);
    // Streak 1..2 at j=7,8; reset at 9; j=10 grows from 1e-3 (streak 1) ... j=16 has streak 6 > 5.
    EXPECT_EQ(s.calls(), 17);
}

TEST(NonLinLsSolver, IterationLimitAndToleranceClamps)
{
    ScriptedSolver s([](int, double p, double& r, double& slope) {
        // Starting at 0, the residual is -5 and the step 5; the parameter goes to 5, 7.5 and 8.75,
        // still short of 10 when the limit of 3 is reached.
        r = 0.5 * (p - 10.0); // the Newton step only goes half way
        slope = 1.0;
        return true;
    });
    EXPECT_EQ(s.solve(0.0, -1.0, 3, 2), NonLinLsSolver::IterationLimit);
    // A relative tolerance of 0 is raised to 1e-16, and a negative absolute one to 0.
    EXPECT_EQ(s.relativeTolerance(), 1e-16);
    EXPECT_EQ(s.absoluteTolerance(), 0.0);
    EXPECT_EQ(s.iterations(), 3);
    // Neither the iteration limit nor the patience may be 0; the text checked below belongs to the
    // patience.
    EXPECT_THROW(s.solve(1e-10, 0, 0, 2), IllegalArgumentException);
    try {
        s.solve(1e-10, 0, 5, 0);
        FAIL();
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "NonLinLsSolver::solve 2");
    }
}

TEST(NonLinLsSolver, AllZeroJacobianIsRankDeficient)
{
    ScriptedSolver s([](int, double, double& r, double& slope) {
        r = 1.0;
        slope = 0.0;
        return true;
    });
    EXPECT_EQ(s.solve(1e-10, 0, 10, 2), NonLinLsSolver::RankDeficient);
    // Without a single usable column there is no step to take, so the solve ends in the first
    // round.
    EXPECT_EQ(s.iterations(), 0);
}

// The shift sits between two rotations about different axes, so a product taken in the wrong order
// would give another point. The expected point is built by hand, link 0 first.
TEST(Trf3Train, ComposesInOrderAndDifferentiates)
{
    Trf3Train chain(3, 2);
    const double a = 0.4, b = -0.7;
    chain.setTrf(0, rotX(a));
    chain.setTrf(1, Trf3(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7));
    chain.setTrf(2, rotZ(b));
    chain.setTrfFstDer(0, 0, dRotX(a));
    chain.setTrfFstDer(2, 1, dRotZ(b));
    Trf3 t;
    chain.calcTrfTrain(t);
    const Vec3 p(1, 2, 3);
    Vec3 expected = p;
    rotX(a).apply(expected);
    expected = expected + Vec3(5, 6, 7);
    rotZ(b).apply(expected);
    const Vec3 got = t * p;
    TQN_EXPECT_NEAR(got.x, expected.x, 1e-12);
    TQN_EXPECT_NEAR(got.y, expected.y, 1e-12);
    TQN_EXPECT_NEAR(got.z, expected.z, 1e-12);
    EXPECT_FALSE(t.isDerivative);

    // Derivatives against central differences of the composed map.
    const double h = 1e-6;
    // Parameter 0 is the angle a of link 0 and parameter 1 the angle b of link 2. The error of a
    // central difference shrinks with the square of h, so with h = 1e-6 it stays well below the
    // tolerance.
    for (int k = 0; k < 2; ++k) {
        Trf3 d;
        ASSERT_TRUE(chain.calcTrfFstDerTrain(k, d));
        Vec3 dp = p;
        d.apply(dp);
        // Each call builds a fresh chain without derivatives, so the comparison doesn't lean on
        // the code under test for derivatives, and the outer chain stays as it is.
        auto mapped = [&](double da, double db) {
            Trf3Train c(3, 2);
            c.setTrf(0, rotX(a + da));
            c.setTrf(1, Trf3(1, 0, 0, 5, 0, 1, 0, 6, 0, 0, 1, 7));
            c.setTrf(2, rotZ(b + db));
            Trf3 tt;
            c.calcTrfTrain(tt);
            return tt * p;
        };
        const Vec3 plus = k == 0 ? mapped(h, 0) : mapped(0, h);
        const Vec3 minus = k == 0 ? mapped(-h, 0) : mapped(0, -h);
        TQN_EXPECT_NEAR(dp.x, (plus.x - minus.x) / (2 * h), 1e-6);
        TQN_EXPECT_NEAR(dp.y, (plus.y - minus.y) / (2 * h), 1e-6);
        TQN_EXPECT_NEAR(dp.z, (plus.z - minus.z) / (2 * h), 1e-6);
    }
}

TEST(Trf3Train, MissingDerivativeGivesFalseAndZero)
{
    Trf3Train chain(2, 3);
    chain.setTrf(0, rotX(0.3));
    chain.setTrfFstDer(0, 0, dRotX(0.3));
    Trf3 d;
    // 2 is a valid parameter index, as the chain has three, but no link has a derivative for it.
    // That gives false and a matrix of zeros, not an exception.
    EXPECT_FALSE(chain.calcTrfFstDerTrain(2, d));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(d.m[r][c], 0.0);
    chain.reset();
    // Parameter 0 had a derivative until now, so false here shows that reset dropped it.
    EXPECT_FALSE(chain.calcTrfFstDerTrain(0, d));
}

TEST(Trf3Train, IndexFaultsThrow)
{
    Trf3Train chain(2, 2);
    // Comparing the text, and not just the exception type, shows which check fired: in
    // setTrfFstDer the ending 1 stands for a bad link index and 2 for a bad parameter index.
    auto expectText = [](auto fn, const char* text) {
        try {
            fn();
            ADD_FAILURE() << "no exception for " << text;
        }
        catch (const IndexOutOfBoundsException& e) {
            EXPECT_STREQ(e.what(), text);
        }
    };
    Trf3 t;
    expectText([&] { chain.setTrf(2, t); }, "Trf3Train::setTrf");
    expectText([&] { chain.setTrf(-1, t); }, "Trf3Train::setTrf");
    expectText([&] { chain.setTrfFstDer(2, 0, t); }, "Trf3Train::setTrfFstDer 1");
    expectText([&] { chain.setTrfFstDer(0, 2, t); }, "Trf3Train::setTrfFstDer 2");
    expectText([&] { chain.calcTrfFstDerTrain(5, t); }, "Trf3Train::calcTrfFstDerTrain");
}

} // namespace non_linear_test
} // namespace
