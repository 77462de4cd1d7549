/*
 * Exercises the singular value decomposition, the least-squares solver on top of it, and the
 * Matrix and Vector containers both work on. The solver overwrites its input: afterwards the
 * diagonal of the matrix holds the singular values and the rows of v hold the right singular
 * vectors, so tests that need the original keep a copy. One test writes generated systems and
 * their results to a text file and hands it to a Python script; the others compare in process with
 * known answers, expected exceptions or mathematical identities.
 */
#include "base/linalg/Svd.h"
#include "base/Exceptions.h"
#include "base/linalg/Matrix.h"

#include "testsupport/TestSupport.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {
namespace svd_test {

using namespace Ulv;

namespace {

// One system a * x = b with a of size m x n and b of size m x k, one column per right-hand side.
// The sizes are read back from the matrices, so they are not stored separately.
struct LsCase {
    std::string name;
    Matrix a;
    Matrix b;
    double rcond = 1e-10;
};

// Without a precision argument, to_chars writes the shortest text that reads back as the same
// double, so the file loses no bits. It adds no terminating zero, hence the string is built from
// the end pointer; 32 characters are enough for any double in this form.
std::string num(double v)
{
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Draws row by row from the caller's generator and advances it. Adding, removing or resizing a
// case therefore changes the values of the cases generated after it.
Matrix randomMatrix(std::mt19937& rng, int m, int n)
{
    std::uniform_real_distribution<double> dist(-10.0, 10.0);
    Matrix a(m, n);
    for (int i = 0; i < m; ++i)
        for (int j = 0; j < n; ++j)
            a(i, j) = dist(rng);
    return a;
}

// Plain triple loop, kept independent of the code under test. Expects l.columns() to equal
// r.rows().
Matrix product(const Matrix& l, const Matrix& r)
{
    Matrix p(l.rows(), r.columns());
    for (int i = 0; i < l.rows(); ++i)
        for (int j = 0; j < r.columns(); ++j) {
            double s = 0;
            for (int k = 0; k < l.columns(); ++k)
                s += l(i, k) * r(k, j);
            p(i, j) = s;
        }
    return p;
}

std::vector<LsCase> oracleCases()
{
    std::mt19937 rng(12345);
    std::vector<LsCase> cases;
    // Each entry is rows, columns, right-hand sides; rows are never fewer than columns, as the
    // solver requires.
    const int shapes[][3] = { { 3, 2, 1 }, { 5, 5, 1 }, { 6, 4, 2 }, { 20, 3, 1 }, { 100, 6, 3 }, { 7, 4, 1 },
        { 2, 1, 1 }, { 1000, 3, 1 }, { 9, 6, 2 }, { 50, 2, 1 } };
    for (auto& s : shapes) {
        LsCase c;
        c.name = "random_" + std::to_string(s[0]) + "x" + std::to_string(s[1]);
        c.a = randomMatrix(rng, s[0], s[1]);
        c.b = randomMatrix(rng, s[0], s[2]);
        cases.push_back(std::move(c));
    }
    // Rank-deficient: products of thin factors.
    const int deficient[][3] = { { 10, 4, 2 }, { 30, 5, 3 }, { 6, 6, 1 }, { 4, 3, 2 } };
    for (auto& s : deficient) {
        LsCase c;
        c.name = "rank" + std::to_string(s[2]) + "_" + std::to_string(s[0]) + "x" + std::to_string(s[1]);
        // An m x r factor times an r x n factor cannot have a rank above r: 10 x 2 times 2 x 4
        // gives a 10 x 4 matrix of rank 2.
        c.a = product(randomMatrix(rng, s[0], s[2]), randomMatrix(rng, s[2], s[1]));
        c.b = randomMatrix(rng, s[0], 1);
        cases.push_back(std::move(c));
    }
    {
        LsCase c; // two equal columns
        c.name = "equal_columns";
        c.a = randomMatrix(rng, 8, 3);
        for (int i = 0; i < 8; ++i)
            c.a(i, 2) = c.a(i, 0);
        c.b = randomMatrix(rng, 8, 1);
        cases.push_back(std::move(c));
    }
    {
        LsCase c; // a zero first column leaves a zero on the bidiagonal's diagonal
        c.name = "zero_first_column";
        c.a = randomMatrix(rng, 5, 3);
        for (int i = 0; i < 5; ++i)
            c.a(i, 0) = 0.0;
        c.b = randomMatrix(rng, 5, 1);
        cases.push_back(std::move(c));
    }
    {
        LsCase c;
        c.name = "zero_first_column_tall";
        // A new Matrix starts at zero, so only the second column is filled, with (1, 1, 0).
        // Against b = (1, 3, 0) the least-squares answer is x1 = 2, and the minimum norm fixes the
        // free x0 at 0.
        c.a = Matrix(3, 2);
        c.a(0, 1) = 1;
        c.a(1, 1) = 1;
        c.b = Matrix(3, 1);
        c.b(0, 0) = 1;
        c.b(1, 0) = 3;
        cases.push_back(std::move(c));
    }
    {
        LsCase c; // zero middle column
        c.name = "zero_middle_column";
        c.a = randomMatrix(rng, 6, 4);
        for (int i = 0; i < 6; ++i)
            c.a(i, 1) = 0.0;
        c.b = randomMatrix(rng, 6, 1);
        cases.push_back(std::move(c));
    }
    {
        LsCase c;
        c.name = "all_zero";
        c.a = Matrix(4, 2);
        c.b = randomMatrix(rng, 4, 1);
        cases.push_back(std::move(c));
    }
    {
        LsCase c; // widely scaled columns
        c.name = "graded_columns";
        c.a = randomMatrix(rng, 12, 4);
        // The column sizes now differ by about 1e8, so the smallest singular value is near 1e-8 of
        // the largest. That stays above the default rcond of 1e-10, and the matrix should keep its
        // full rank.
        for (int i = 0; i < 12; ++i) {
            c.a(i, 1) *= 1e-4;
            c.a(i, 2) *= 1e4;
        }
        c.b = randomMatrix(rng, 12, 1);
        cases.push_back(std::move(c));
    }
    // Magnitudes whose sums of squares leave the normal range take the
    // reflections' scaled form; so do problems wider than six columns.
    for (const double scale : { 1e-160, 1e160 }) {
        LsCase c;
        c.name = scale < 1 ? "tiny_tall" : "huge_tall";
        c.a = randomMatrix(rng, 40, 3);
        c.b = randomMatrix(rng, 40, 1);
        // Squares reach about 1e-320 or 1e320, below the normal range or past the largest double.
        // Scaling b by the same factor as a cancels out in the solution, which keeps ordinary
        // magnitudes.
        for (int i = 0; i < 40; ++i) {
            for (int j = 0; j < 3; ++j)
                c.a(i, j) *= scale;
            c.b(i, 0) *= scale;
        }
        cases.push_back(std::move(c));
    }
    {
        LsCase c;
        c.name = "wide_tall_8_columns";
        c.a = randomMatrix(rng, 40, 8);
        c.b = randomMatrix(rng, 40, 1);
        cases.push_back(std::move(c));
    }
    return cases;
}

} // namespace

// For each case the file gets a header, the rows of a, the rows of b, then the rank, the singular
// values and the rows of x. The Python script is given this file, so a change of layout has to be
// made on both sides.
TEST(SvdSolve, AgreesWithNumpyOnRandomAndRankDeficientSystems)
{
    TqnTest::TempDir dir;
    const auto path = dir.file("svd_cases.txt");
    std::ofstream out(path);
    for (const LsCase& c : oracleCases()) {
        const int m = c.a.rows(), n = c.a.columns(), k = c.b.columns();
        out << "case " << c.name << ' ' << m << ' ' << n << ' ' << k << ' ' << num(c.rcond) << '\n';
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j)
                out << num(c.a(i, j)) << (j + 1 == n ? '\n' : ' ');
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < k; ++j)
                out << num(c.b(i, j)) << (j + 1 == k ? '\n' : ' ');
        // Copies, because solveLs overwrites both a and b while c must stay as written to the
        // file.
        Matrix a = c.a, b = c.b, v, x;
        int32_t rank = -1, iterations = 0;
        ASSERT_TRUE(Matrix::solveLs(a, m, n, v, &b, k, x, c.rcond, rank, iterations)) << c.name;
        out << "rank " << rank << "\nsigma";
        // After the solve the diagonal of a holds the singular values.
        for (int i = 0; i < n; ++i)
            out << ' ' << num(a(i, i));
        out << '\n';
        for (int j = 0; j < n; ++j)
            for (int q = 0; q < k; ++q)
                out << num(x(j, q)) << (q + 1 == k ? '\n' : ' ');

        // The right singular vectors are orthonormal rows, and A v_i has length |s_i|.
        for (int i = 0; i < n; ++i) {
            // All n rows of v are checked, also for rank-deficient cases, where the vectors
            // belonging to zero singular values must still complete an orthonormal basis.
            for (int j = 0; j < n; ++j) {
                double dot = 0;
                for (int q = 0; q < n; ++q)
                    dot += v(i, q) * v(j, q);
                TQN_EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-12) << c.name;
            }
        }
    }
    // Closing flushes the buffered text; the script would otherwise read an incomplete file.
    out.close();
    EXPECT_TRUE(
        TqnTest::pythonCheck(TqnTest::sourceRoot() / "common/base/tests/Svd_numpy_check.py", { path.string() }));
}

TEST(SvdSolve, RightVectorsMapToSingularValues)
{
    std::mt19937 rng(7);
    for (int trial = 0; trial < 20; ++trial) {
        // n runs from 1 to 6 and m from n to n + 8, so square systems are included: trial 0 is 1 x
        // 1 and trial 9 is 4 x 4.
        const int n = 1 + trial % 6;
        const int m = n + trial % 9;
        const Matrix a0 = randomMatrix(rng, m, n);
        Matrix a = a0, v;
        int32_t it = 0;
        ASSERT_TRUE(Matrix::svdToV(a, m, n, v, it));
        for (int i = 0; i < n; ++i) {
            double norm2 = 0;
            for (int r = 0; r < m; ++r) {
                double s = 0;
                for (int c = 0; c < n; ++c)
                    s += a0(r, c) * v(i, c);
                norm2 += s * s;
            }
            // The tolerance is absolute for small singular values and relative for large ones.
            // fabs is needed because a diagonal entry may carry a sign, while a length cannot.
            TQN_EXPECT_NEAR(std::sqrt(norm2), std::fabs(a(i, i)), 1e-10 * (1 + std::fabs(a(i, i))));
        }
    }
}

TEST(SolveLs, ExactThreeByTwoHasFullRank)
{
    Matrix a(3, 2), b(3, 1), v, x;
    const double rows[3][2] = { { 1, 2 }, { 3, 4 }, { 5, 7 } };
    for (int i = 0; i < 3; ++i) {
        a(i, 0) = rows[i][0];
        a(i, 1) = rows[i][1];
        // b is built from x = (2, -3), giving -4, -6 and -11, so the system is consistent and the
        // solver must return exactly that x up to rounding.
        b(i, 0) = 2 * rows[i][0] - 3 * rows[i][1];
    }
    int32_t rank = 0, it = 0;
    ASSERT_TRUE(Matrix::solveLs(a, 3, 2, v, &b, 1, x, 1e-12, rank, it));
    EXPECT_EQ(rank, 2);
    TQN_EXPECT_NEAR(x(0, 0), 2.0, 1e-12);
    TQN_EXPECT_NEAR(x(1, 0), -3.0, 1e-12);
}

TEST(SolveLs, EqualColumnsGiveMinimumNorm)
{
    // x0 + x1 = 2 on every row: the minimum-norm answer splits evenly.
    Matrix a(3, 2), b(3, 1), v, x;
    for (int i = 0; i < 3; ++i) {
        a(i, 0) = a(i, 1) = i + 1.0;
        b(i, 0) = 2.0 * (i + 1.0);
    }
    int32_t rank = 0, it = 0;
    // Even with a cutoff of 0 the rank must come out as 1: the second singular value is only
    // rounding noise. (2, 0) would fit as well, but its norm is 2 against sqrt(2) for (1, 1).
    ASSERT_TRUE(Matrix::solveLs(a, 3, 2, v, &b, 1, x, 0.0, rank, it));
    EXPECT_EQ(rank, 1);
    TQN_EXPECT_NEAR(x(0, 0), 1.0, 1e-12);
    TQN_EXPECT_NEAR(x(1, 0), 1.0, 1e-12);
}

// One diagonal matrix diag(1, small), solved with cutoff r, and the rank expected from it.
struct CutoffRow {
    const char* name;
    double small;
    double r;
    int rank;
};

class SolveLsCutoff : public ::testing::TestWithParam<CutoffRow> { };

TEST_P(SolveLsCutoff, RankFollowsCutoff)
{
    const CutoffRow& row = GetParam();
    Matrix a(2, 2), v, x, b(2, 1);
    a(0, 0) = 1.0;
    a(1, 1) = row.small;
    int32_t rank = 0, it = 0;
    // b stays zero, since only the rank is of interest here.
    ASSERT_TRUE(Matrix::solveLs(a, 2, 2, v, &b, 1, x, row.r, rank, it));
    EXPECT_EQ(rank, row.rank);
}

// With r = 0 a built-in cutoff of 2^-51, about 4.4e-16, still applies: 1e-16 is dropped and 1e-15
// kept. A negative r is used by its magnitude as an absolute limit, so 1e-6 falls below 1e-5. The
// row names become test names and must be unique, with letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Rows, SolveLsCutoff,
    ::testing::Values(CutoffRow { "r0_below_2pow51", 1e-16, 0.0, 1 }, CutoffRow { "r0_above_2pow51", 1e-15, 0.0, 2 },
        CutoffRow { "negative_r_is_absolute", 1e-6, -1e-5, 1 }, CutoffRow { "relative_cut", 1e-6, 1e-7, 2 },
        CutoffRow { "zero_value_lost_even_with_cut_zero", 0.0, 0.0, 1 }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(SolveLs, ZeroMatrixHasRankZeroAndZeroSolution)
{
    Matrix a(3, 2), b(3, 1), v, x;
    b(0, 0) = 1;
    int32_t rank = -1, it = 0;
    // b is not zero, so dividing by a zero singular value would show up as an infinity or NaN in
    // x.
    ASSERT_TRUE(Matrix::solveLs(a, 3, 2, v, &b, 1, x, 0.0, rank, it));
    EXPECT_EQ(rank, 0);
    EXPECT_EQ(x(0, 0), 0.0);
    EXPECT_EQ(x(1, 0), 0.0);
}

TEST(SolveLs, VectorFormOverwritesRightHandSide)
{
    Matrix a(4, 2), v;
    Vector b(4), x;
    for (int i = 0; i < 4; ++i) {
        a(i, 0) = 1;
        a(i, 1) = i;
        b[i] = 3 + 2 * i;
    }
    int32_t rank = 0, it = 0;
    ASSERT_TRUE(Matrix::solveLs(a, 4, 2, v, b, x, 1e-12, rank, it));
    EXPECT_EQ(x.size(), 2);
    TQN_EXPECT_NEAR(x[0], 3.0, 1e-12);
    TQN_EXPECT_NEAR(x[1], 2.0, 1e-12);
    // U^T b of a consistent system has no residual part.
    TQN_EXPECT_NEAR(b[2], 0.0, 1e-12);
    TQN_EXPECT_NEAR(b[3], 0.0, 1e-12);
    EXPECT_GE(v.rows(), 2);
}

TEST(SolveLs, WorkMatricesGrowAndSolve)
{
    LsWorkMatrices w;
    const int m = 50;
    w.reserveRows(m, 2);
    // The buffers may hold more rows than asked for, here 100 for 50. That is why solveLs is given
    // m separately and must not take it from design.rows().
    EXPECT_EQ(w.design.rows(), 100);
    for (int i = 0; i < m; ++i) {
        w.design(i, 0) = 1;
        w.design(i, 1) = i;
        w.rhs(i, 0) = -1 + 0.5 * i;
    }
    int32_t rank = 0, it = 0;
    ASSERT_TRUE(Matrix::solveLs(w, m, 2, 1e-12, rank, it));
    TQN_EXPECT_NEAR(w.solution(0, 0), -1.0, 1e-11);
    TQN_EXPECT_NEAR(w.solution(1, 0), 0.5, 1e-12);
}

TEST(SolveLs, DimensionFaultsThrow)
{
    // Fewer rows than columns is rejected, as are zero columns and, further down, a right-hand
    // side of 1 element for 3 rows. The message is compared too, so its text is part of the
    // contract.
    Matrix a(2, 3), v, x, b(2, 1);
    int32_t rank = 0, it = 0;
    try {
        Matrix::solveLs(a, 2, 3, v, &b, 1, x, 0.0, rank, it);
        FAIL() << "no exception";
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Matrix::solveLs");
    }
    Matrix c(3, 3);
    try {
        svdSolve(c, 3, 0, nullptr, nullptr, it);
        FAIL() << "no exception";
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Svd solver");
    }
    Vector bv(1), xv;
    Matrix d(3, 2);
    EXPECT_THROW(Matrix::solveLs(d, 3, 2, v, bv, xv, 0.0, rank, it), IllegalArgumentException);
}

// Comparisons with NaN are false, so a convergence test may never be met; the solver has to report
// failure by returning false.
TEST(SvdSolve, NonFiniteInputFailsInsteadOfLooping)
{
    Matrix a(3, 2);
    a(0, 0) = std::nan("");
    a(1, 1) = 1;
    int32_t it = 0;
    EXPECT_FALSE(svdSolve(a, 3, 2, nullptr, nullptr, it));
    a(0, 0) = HUGE_VAL;
    EXPECT_FALSE(svdSolve(a, 3, 2, nullptr, nullptr, it));
}

TEST(SvdSolve, SweepLimitIsAtLeastTwiceTheColumns)
{
    // Whatever the limit asked for, a decomposition that needs S sweeps
    // succeeds exactly when S <= max(L, 2n); a failed one has made one sweep
    // more than the limit.
    std::mt19937 rng(99);
    int failures = 0, successes = 0;
    for (int trial = 0; trial < 40; ++trial) {
        const int n = 2 + trial % 5;
        const int m = n + 3;
        const Matrix a0 = randomMatrix(rng, m, n);
        Matrix a = a0;
        int32_t unlimited = 0;
        ASSERT_TRUE(svdSolve(a, m, n, nullptr, nullptr, unlimited));
        // The last argument is the sweep limit on entry and the number of sweeps made on return.
        // Running one past the count measured above covers the boundary itself. With n = 3 a limit
        // of 2 acts as 6, so a matrix needing 7 sweeps would fail with a count of 7.
        for (int limit = 1; limit <= unlimited + 1; ++limit) {
            Matrix t = a0;
            int32_t it = limit;
            const bool ok = svdSolve(t, m, n, nullptr, nullptr, it);
            const int effective = std::max(limit, 2 * n);
            EXPECT_EQ(ok, unlimited <= effective) << "n=" << n << " limit=" << limit << " sweeps=" << unlimited;
            if (ok) {
                EXPECT_EQ(it, unlimited);
                ++successes;
            }
            else {
                EXPECT_EQ(it, effective + 1);
                ++failures;
            }
        }
    }
    EXPECT_GT(successes, 0);
    // Wilkinson-shifted sweeps rarely need more than 2n, so the failing
    // branch is seldom reached here; when it is, it must be exact.
    (void)failures;
}

TEST(Matrix, SizeOperations)
{
    Matrix m(2, 3);
    m(1, 2) = 5;
    // setSize discards the contents even where old and new shape overlap, so the 5 is gone.
    m.setSize(3, 3);
    EXPECT_EQ(m(1, 2), 0.0);
    EXPECT_EQ(m.rows(), 3);
    try {
        m.resize(0, 3);
        FAIL();
    }
    catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Matrix::resize");
    }
    EXPECT_THROW(m.setRows(0), IllegalArgumentException);
    EXPECT_THROW(m.setColumns(-1), IllegalArgumentException);
    m.setIdentity(2, 3);
    EXPECT_EQ(m(0, 0), 1.0);
    EXPECT_EQ(m(1, 1), 1.0);
    EXPECT_EQ(m(0, 1), 0.0);
    // The copy must own its elements; writing to it may not reach m.
    Matrix copy(m);
    copy(0, 0) = 7;
    EXPECT_EQ(m(0, 0), 1.0);
}

TEST(Matrix, InvertGauss)
{
    Matrix a(3, 3);
    // The zero in the top left corner makes elimination impossible without swapping rows. The
    // determinant is -5, so an inverse exists.
    const double v[3][3] = { { 0, 2, 1 }, { 1, 1, 0 }, { 3, 0, 1 } };
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            a(i, j) = v[i][j];
    Matrix inv;
    ASSERT_TRUE(a.invertGauss(inv));
    const Matrix p = product(a, inv);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            TQN_EXPECT_NEAR(p(i, j), i == j ? 1.0 : 0.0, 1e-14);
    EXPECT_EQ(a(0, 0), 0.0); // the matrix itself is kept

    Matrix singular(2, 2), out(1, 1);
    singular(0, 0) = 1;
    singular(1, 0) = 2;
    out(0, 0) = 42;
    // A singular matrix is an ordinary result, reported by false with out left as it was, size and
    // value. A non-square one throws instead.
    EXPECT_FALSE(singular.invertGauss(out));
    EXPECT_EQ(out(0, 0), 42.0);
    Matrix wide(2, 3);
    EXPECT_THROW(wide.invertGauss(out), IllegalFormatException);
}

// from is the starting size and capacity, to the size then asked for; keeps tells whether the
// storage and its values survive.
struct SetSizeRow {
    const char* name;
    int from;
    int to;
    bool keeps;
};

class VectorSetSize : public ::testing::TestWithParam<SetSizeRow> { };

TEST_P(VectorSetSize, KeepsOrReallocates)
{
    const SetSizeRow& row = GetParam();
    Vector v(row.from);
    for (int i = 0; i < row.from; ++i)
        v[i] = i + 1;
    v.setSize(row.to);
    EXPECT_EQ(v.size(), row.to);
    EXPECT_EQ(v.capacity(), row.keeps ? row.from : row.to);
    for (int i = 0; i < row.to; ++i)
        EXPECT_EQ(v[i], row.keeps && i < row.from ? i + 1.0 : 0.0) << i;
}

// Storage is kept when the new size is at most the capacity and at least half of it, rounded down:
// 11 / 2 = 5, so 11 to 5 keeps and 11 to 4 reallocates. Reallocation, growth included, leaves all
// elements zero.
INSTANTIATE_TEST_SUITE_P(Rows, VectorSetSize,
    ::testing::Values(SetSizeRow { "cap10_to4_reallocates", 10, 4, false },
        SetSizeRow { "cap10_to6_keeps", 10, 6, true }, SetSizeRow { "cap10_to5_keeps", 10, 5, true },
        SetSizeRow { "cap11_to5_keeps", 11, 5, true }, SetSizeRow { "cap11_to4_reallocates", 11, 4, false },
        SetSizeRow { "grow_reallocates", 4, 9, false }),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Vector, AccessAndArithmetic)
{
    Vector v(3);
    v[0] = 3;
    v[1] = 4;
    // length(n) is the Euclidean norm of the first n elements, here of (3, 4). Asking for more
    // elements than the vector has throws, as length(4) shows below.
    EXPECT_DOUBLE_EQ(v.length(2), 5.0);
    try {
        (void)v[3];
        FAIL();
    }
    catch (const IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "Vector::operator[]");
    }
    EXPECT_THROW((void)v[-1], IndexOutOfBoundsException);
    EXPECT_THROW(v.length(4), IllegalArgumentException);
    EXPECT_THROW(v.setSize(-1), IllegalArgumentException);
    Vector w(2);
    EXPECT_THROW(v -= w, IllegalArgumentException);
    Vector u(3);
    u[0] = 1;
    v -= u;
    EXPECT_EQ(v[0], 2.0);
    v *= 2;
    EXPECT_EQ(v[1], 8.0);
    v.setSize(2);
    v.setSize(3); // regrown within capacity: the tail is zero again
    EXPECT_EQ(v[2], 0.0);
}

} // namespace svd_test
} // namespace
