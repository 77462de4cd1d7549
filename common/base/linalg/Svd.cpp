#include "base/linalg/Svd.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/linalg/Matrix.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ulv {

namespace {

// 20 x 2^-52: below this fraction of its neighbours a bidiagonal entry is zero.
constexpr double kNegligible = 4.440892098500626e-15;

// With no sweep limit requested, finite input converges in a few sweeps per
// singular value; this cap only guards against a hang on pathological input.
int32_t hardSweepCap(int32_t n)
{
    return 1000 + 100 * n;
}

struct Rotation {
    double c = 1.0;
    double s = 0.0;
    double r = 0.0;
};

// c, s and r with c*y + s*z = r and -s*y + c*z = 0, formed from the larger
// operand so that nothing overflows.
Rotation givens(double y, double z)
{
    Rotation g;
    if (exactlyEqual(z, 0.0)) {
        g.c = 1.0;
        g.s = 0.0;
        g.r = y;
    }
    else if (std::fabs(z) > std::fabs(y)) {
        const double t = y / z;
        const double u = std::sqrt(1.0 + t * t);
        const double sign = z < 0.0 ? -1.0 : 1.0;
        g.s = sign / u;
        g.c = g.s * t;
        g.r = std::fabs(z) * u;
    }
    else {
        const double t = z / y;
        const double u = std::sqrt(1.0 + t * t);
        const double sign = y < 0.0 ? -1.0 : 1.0;
        g.c = sign / u;
        g.s = g.c * t;
        g.r = std::fabs(y) * u;
    }
    return g;
}

// Rows p and q of mat become c*p + s*q and -s*p + c*q over the first cols columns.
void rotateRows(Matrix& mat, int32_t p, int32_t q, int32_t cols, double c, double s)
{
    double* rp = mat[p];
    double* rq = mat[q];
    for (int32_t j = 0; j < cols; ++j) {
        const double a = rp[j];
        const double b = rq[j];
        rp[j] = c * a + s * b;
        rq[j] = -s * a + c * b;
    }
}

// Householder reflection of column col over rows r0..r1 of a, applied to the
// columns col+1..n-1 and to all columns of b over the same rows. The column
// becomes (alpha, 0, ..., 0). Nothing happens when the entries below r0 are
// all zero. Tall matrices spend most of the solve here, so the passes over
// the rows are fused and the rows addressed by stride (matrices are one block).
void columnReflectionScaled(Matrix& a, int32_t col, int32_t r0, int32_t r1, int32_t n, Matrix* b, int32_t bCols);

// The common case in one read pass and one update pass over the rows, which
// suits the row-major block: the column's sum of squares and its products
// with every later column (and with b) are gathered together, then every
// row is updated once. The counts of later columns are compile-time
// constants for the narrow problems the fits solve; sums that overflow or
// fall below the normal range, and wider problems, take the scaled form.
template <int RA, int RB>
bool fusedReflection(double* base, size_t ld, double* bb, size_t ldb, int32_t col, int32_t r0, int32_t r1)
{
    constexpr int K = RA + RB > 0 ? RA + RB : 1;
    double dots[K] = {};
    double ssBelow = 0.0;
    double anyBelow = 0.0;
    for (int32_t r = r0 + 1; r <= r1; ++r) {
        const double* row = base + static_cast<size_t>(r) * ld + col;
        const double v = row[0];
        ssBelow += v * v;
        anyBelow += std::fabs(v);
        for (int c = 0; c < RA; ++c)
            dots[c] += v * row[1 + c];
        if constexpr (RB > 0) {
            const double* brow = bb + static_cast<size_t>(r) * ldb;
            for (int c = 0; c < RB; ++c)
                dots[RA + c] += v * brow[c];
        }
    }
    if (exactlyEqual(anyBelow, 0.0))
        return true;
    double* const row0 = base + static_cast<size_t>(r0) * ld + col;
    double* const brow0 = RB > 0 ? bb + static_cast<size_t>(r0) * ldb : nullptr;
    const double x0 = row0[0];
    const double ss = ssBelow + x0 * x0;
    if (!std::isfinite(ss) || ss < 1e-280 || !std::isfinite(anyBelow))
        return false;
    const double sigma = std::sqrt(ss);
    const double alpha = x0 < 0.0 ? sigma : -sigma;
    const double v0 = x0 - alpha;
    const double beta = 1.0 / (sigma * (sigma + std::fabs(x0)));
    double factor[K] = {};
    for (int c = 0; c < RA; ++c)
        factor[c] = beta * (v0 * row0[1 + c] + dots[c]);
    for (int c = 0; c < RB; ++c)
        factor[RA + c] = beta * (v0 * brow0[c] + dots[RA + c]);
    for (int c = 0; c < RA; ++c)
        row0[1 + c] -= factor[c] * v0;
    for (int c = 0; c < RB; ++c)
        brow0[c] -= factor[RA + c] * v0;
    for (int32_t r = r0 + 1; r <= r1; ++r) {
        double* row = base + static_cast<size_t>(r) * ld + col;
        const double v = row[0];
        for (int c = 0; c < RA; ++c)
            row[1 + c] -= factor[c] * v;
        if constexpr (RB > 0) {
            double* brow = bb + static_cast<size_t>(r) * ldb;
            for (int c = 0; c < RB; ++c)
                brow[c] -= factor[RA + c] * v;
        }
        row[0] = 0.0;
    }
    row0[0] = alpha;
    return true;
}

template <int RB>
bool fusedReflectionRA(
    int32_t restA, double* base, size_t ld, double* bb, size_t ldb, int32_t col, int32_t r0, int32_t r1, bool& handled)
{
    handled = true;
    switch (restA) {
    case 0:
        return fusedReflection<0, RB>(base, ld, bb, ldb, col, r0, r1);
    case 1:
        return fusedReflection<1, RB>(base, ld, bb, ldb, col, r0, r1);
    case 2:
        return fusedReflection<2, RB>(base, ld, bb, ldb, col, r0, r1);
    case 3:
        return fusedReflection<3, RB>(base, ld, bb, ldb, col, r0, r1);
    case 4:
        return fusedReflection<4, RB>(base, ld, bb, ldb, col, r0, r1);
    case 5:
        return fusedReflection<5, RB>(base, ld, bb, ldb, col, r0, r1);
    default:
        handled = false;
        return false;
    }
}

void columnReflection(Matrix& a, int32_t col, int32_t r0, int32_t r1, int32_t n, Matrix* b, int32_t bCols)
{
    const int32_t restA = n - col - 1;
    const int32_t restB = b ? bCols : 0;
    double* const base = a[0];
    const size_t ld = static_cast<size_t>(a.columns());
    double* const bb = b ? (*b)[0] : nullptr;
    const size_t ldb = b ? static_cast<size_t>(b->columns()) : 0;
    bool handled = false;
    bool done = false;
    if (restB == 0)
        done = fusedReflectionRA<0>(restA, base, ld, bb, ldb, col, r0, r1, handled);
    else if (restB == 1)
        done = fusedReflectionRA<1>(restA, base, ld, bb, ldb, col, r0, r1, handled);
    // The fused form changes nothing before it decides to decline.
    if (!done)
        columnReflectionScaled(a, col, r0, r1, n, b, bCols);
}

void columnReflectionScaled(Matrix& a, int32_t col, int32_t r0, int32_t r1, int32_t n, Matrix* b, int32_t bCols)
{
    double* const base = a[0];
    const size_t ld = static_cast<size_t>(a.columns());
    auto at
        = [&](int32_t r, int32_t c) -> double& { return base[static_cast<size_t>(r) * ld + static_cast<size_t>(c)]; };

    double ss = 0.0;
    int32_t nonZeroBelow = 0;
    for (int32_t r = r0 + 1; r <= r1; ++r) {
        const double v = at(r, col);
        ss += v * v;
        nonZeroBelow += !exactlyEqual(v, 0.0);
    }
    if (nonZeroBelow == 0)
        return;
    const double x0 = at(r0, col);
    ss += x0 * x0;
    double scale = 1.0;
    // Sums of squares that overflow or lose precision below the normal
    // range are redone on entries scaled by the largest one.
    if (!std::isfinite(ss) || ss < 1e-280) {
        scale = 0.0;
        for (int32_t r = r0; r <= r1; ++r)
            scale = std::max(scale, std::fabs(at(r, col)));
        if (exactlyEqual(scale, 0.0) || !std::isfinite(scale))
            return;
        ss = 0.0;
        for (int32_t r = r0; r <= r1; ++r) {
            const double v = at(r, col) / scale;
            ss += v * v;
        }
    }
    // Reflection vector (in units of scale): x / scale with its first entry
    // reduced by alpha.
    const double sigma = std::sqrt(ss);
    const double xs0 = x0 / scale;
    const double alpha = xs0 < 0.0 ? sigma : -sigma;
    const double v0 = xs0 - alpha;
    const double beta = 1.0 / (sigma * (sigma + std::fabs(xs0)));
    const double inv = 1.0 / scale;
    for (int32_t c = col + 1; c < n; ++c) {
        double s = v0 * at(r0, c);
        for (int32_t r = r0 + 1; r <= r1; ++r)
            s += at(r, col) * inv * at(r, c);
        s *= beta;
        if (exactlyEqual(s, 0.0))
            continue;
        at(r0, c) -= s * v0;
        const double f = s * inv;
        for (int32_t r = r0 + 1; r <= r1; ++r)
            at(r, c) -= f * at(r, col);
    }
    if (b) {
        double* const bb = (*b)[0];
        const size_t ldb = static_cast<size_t>(b->columns());
        auto bt = [&](int32_t r, int32_t c) -> double& {
            return bb[static_cast<size_t>(r) * ldb + static_cast<size_t>(c)];
        };
        for (int32_t c = 0; c < bCols; ++c) {
            double s = v0 * bt(r0, c);
            for (int32_t r = r0 + 1; r <= r1; ++r)
                s += at(r, col) * inv * bt(r, c);
            s *= beta;
            if (exactlyEqual(s, 0.0))
                continue;
            bt(r0, c) -= s * v0;
            const double f = s * inv;
            for (int32_t r = r0 + 1; r <= r1; ++r)
                bt(r, c) -= f * at(r, col);
        }
    }
    at(r0, col) = alpha * scale;
    for (int32_t r = r0 + 1; r <= r1; ++r)
        at(r, col) = 0.0;
}

// Householder reflection of row row over columns c0..n-1, applied to the rows
// row+1..rows-1. The reflection vector and its factor are kept for V.
// Answers false when no reflection was needed.
bool rowReflection(Matrix& a, int32_t row, int32_t c0, int32_t n, int32_t rows, double* vOut, double& betaOut)
{
    double* ar = a[row];
    double scale = 0.0;
    bool beyond = false;
    for (int32_t c = c0; c < n; ++c) {
        const double v = std::fabs(ar[c]);
        scale = std::max(scale, v);
        if (c > c0 && !exactlyEqual(v, 0.0))
            beyond = true;
    }
    if (!beyond || exactlyEqual(scale, 0.0))
        return false;
    double sigma2 = 0.0;
    for (int32_t c = c0; c < n; ++c) {
        const double v = ar[c] / scale;
        vOut[c] = v;
        sigma2 += v * v;
    }
    const double sigma = std::sqrt(sigma2);
    const double x0 = vOut[c0];
    const double alpha = x0 < 0.0 ? sigma : -sigma;
    vOut[c0] = x0 - alpha;
    const double beta = 1.0 / (sigma * (sigma + std::fabs(x0)));
    for (int32_t r = row + 1; r < rows; ++r) {
        double* rr = a[r];
        double s = 0.0;
        for (int32_t c = c0; c < n; ++c)
            s += vOut[c] * rr[c];
        s *= beta;
        if (exactlyEqual(s, 0.0))
            continue;
        for (int32_t c = c0; c < n; ++c)
            rr[c] -= s * vOut[c];
    }
    ar[c0] = alpha * scale;
    for (int32_t c = c0 + 1; c < n; ++c)
        ar[c] = 0.0;
    betaOut = beta;
    return true;
}

class Bidiagonal {
public:
    Bidiagonal(std::vector<double>& d, std::vector<double>& e, Matrix* b, int32_t bCols, Matrix* v, int32_t n)
        : m_d(d)
        , m_e(e)
        , m_b(b)
        , m_bCols(bCols)
        , m_v(v)
        , m_n(n)
    {
    }

    // Runs the QR cycles; answers false when the sweep limit is exceeded.
    bool diagonalise(int32_t& iterations)
    {
        const int32_t limit = iterations > 0 ? std::max(iterations, 2 * m_n) : 0;
        const int32_t cap = limit > 0 ? limit : hardSweepCap(m_n);
        int32_t sweeps = 0;
        for (;;) {
            if (sweeps > cap) {
                iterations = sweeps;
                return false;
            }
            for (int32_t i = 1; i < m_n; ++i) {
                if (std::fabs(m_e[i]) <= kNegligible * (std::fabs(m_d[i - 1]) + std::fabs(m_d[i])))
                    m_e[i] = 0.0;
            }
            int32_t k = m_n - 1;
            while (k >= 1 && exactlyEqual(m_e[k], 0.0))
                --k;
            if (k == 0) {
                iterations = sweeps;
                return true;
            }
            int32_t l = k - 1;
            while (l > 0 && !exactlyEqual(m_e[l], 0.0))
                --l;
            double big = 0.0;
            for (int32_t i = 0; i < m_n; ++i)
                big = std::max({ big, std::fabs(m_d[i]), std::fabs(m_e[i]) });
            bool deflated = false;
            for (int32_t i = l; i <= k; ++i) {
                if (std::fabs(m_d[i]) < kNegligible * big) {
                    if (i < k)
                        chaseRow(i, k);
                    else
                        chaseColumn(l, k);
                    deflated = true;
                    break;
                }
            }
            if (deflated)
                continue;
            ++sweeps;
            sweep(l, k);
        }
    }

private:
    // A zero diagonal entry i < k: its superdiagonal neighbour is rotated
    // away against the rows below (left rotations, so they reach U^T b).
    void chaseRow(int32_t i, int32_t k)
    {
        m_d[i] = 0.0;
        double f = m_e[i + 1];
        m_e[i + 1] = 0.0;
        for (int32_t j = i + 1; j <= k && !exactlyEqual(f, 0.0); ++j) {
            const Rotation g = givens(m_d[j], f);
            m_d[j] = g.r;
            if (j < k) {
                f = -g.s * m_e[j + 1];
                m_e[j + 1] = g.c * m_e[j + 1];
            }
            if (m_b)
                rotateRows(*m_b, j, i, m_bCols, g.c, g.s);
        }
    }

    // A zero last diagonal entry of the block: the superdiagonal entry above
    // it is rotated away against the columns to the left (reaching V).
    void chaseColumn(int32_t l, int32_t k)
    {
        m_d[k] = 0.0;
        double f = m_e[k];
        m_e[k] = 0.0;
        for (int32_t j = k - 1; j >= l && !exactlyEqual(f, 0.0); --j) {
            const Rotation g = givens(m_d[j], f);
            m_d[j] = g.r;
            if (j > l) {
                f = -g.s * m_e[j];
                m_e[j] = g.c * m_e[j];
            }
            if (m_v)
                rotateRows(*m_v, j, k, m_n, g.c, g.s);
        }
    }

    // One implicit QR sweep with a Wilkinson shift on the block l..k.
    void sweep(int32_t l, int32_t k)
    {
        std::vector<double>& d = m_d;
        std::vector<double>& e = m_e;
        const double a = d[k - 1] * d[k - 1] + (k - 1 > l ? e[k - 1] * e[k - 1] : 0.0);
        const double bb = d[k - 1] * e[k];
        const double c = d[k] * d[k] + e[k] * e[k];
        double mu = c;
        if (!exactlyEqual(bb, 0.0)) {
            const double delta = (a - c) / 2.0;
            const double root = std::hypot(delta, bb);
            const double denom = delta + (delta < 0.0 ? -root : root);
            if (!exactlyEqual(denom, 0.0))
                mu = c - bb * bb / denom;
        }
        double y = d[l] * d[l] - mu;
        double z = d[l] * e[l + 1];
        for (int32_t i = l; i < k; ++i) {
            Rotation g = givens(y, z);
            if (i > l)
                e[i] = g.r;
            const double f = g.c * d[i] + g.s * e[i + 1];
            e[i + 1] = -g.s * d[i] + g.c * e[i + 1];
            const double bulge = g.s * d[i + 1];
            d[i + 1] = g.c * d[i + 1];
            d[i] = f;
            if (m_v)
                rotateRows(*m_v, i, i + 1, m_n, g.c, g.s);

            g = givens(d[i], bulge);
            d[i] = g.r;
            const double f2 = g.c * e[i + 1] + g.s * d[i + 1];
            d[i + 1] = -g.s * e[i + 1] + g.c * d[i + 1];
            e[i + 1] = f2;
            if (i + 1 < k) {
                z = g.s * e[i + 2];
                e[i + 2] = g.c * e[i + 2];
                y = e[i + 1];
            }
            if (m_b)
                rotateRows(*m_b, i, i + 1, m_bCols, g.c, g.s);
        }
    }

    std::vector<double>& m_d;
    std::vector<double>& m_e;
    Matrix* m_b;
    int32_t m_bCols;
    Matrix* m_v;
    int32_t m_n;
};

} // namespace

bool svdSolve(Matrix& a, int32_t m, int32_t n, Matrix* b, Matrix* v, int32_t& iterations)
{
    if (m < n || n < 1 || a.rows() < m || a.columns() < n)
        throw IllegalArgumentException("Svd solver");
    const int32_t bCols = b ? b->columns() : 0;
    if (b && b->rows() < m)
        throw IllegalArgumentException("Svd solver");
    if (v && (v->rows() < n || v->columns() < n))
        throw IllegalArgumentException("Svd solver");

    // x * 0 is 0 for every finite x and NaN otherwise: one branch-free pass.
    double probe = 0.0;
    for (int32_t r = 0; r < m; ++r) {
        const double* row = a[r];
        for (int32_t c = 0; c < n; ++c)
            probe += row[c] * 0.0;
    }
    if (!exactlyEqual(probe, 0.0) || std::isnan(probe)) {
        iterations = 0;
        return false;
    }

    // Tall problems first shrink to an n x n triangle.
    int32_t rows = m;
    if (m > 1.67 * n) {
        for (int32_t j = 0; j < n; ++j) {
            int32_t last = j;
            for (int32_t r = m - 1; r > j; --r) {
                if (!exactlyEqual(a[r][j], 0.0)) {
                    last = r;
                    break;
                }
            }
            if (last > j)
                columnReflection(a, j, j, last, n, b, bCols);
        }
        // Every reflection zeroes its column below the diagonal, and a column
        // without one is zero there already.
        rows = n;
    }

    std::vector<double> rowVectors(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
    std::vector<double> rowBetas(static_cast<size_t>(n), 0.0);
    std::vector<char> rowUsed(static_cast<size_t>(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        columnReflection(a, i, i, rows - 1, n, b, bCols);
        if (i < n - 2) {
            double* vec = rowVectors.data() + static_cast<size_t>(i) * static_cast<size_t>(n);
            rowUsed[static_cast<size_t>(i)]
                = rowReflection(a, i, i + 1, n, rows, vec, rowBetas[static_cast<size_t>(i)]) ? 1 : 0;
        }
    }

    if (v) {
        // W = H0 H1 ... accumulated from the last reflection to the first;
        // V keeps W's columns as its rows.
        std::vector<double> w(static_cast<size_t>(n) * static_cast<size_t>(n), 0.0);
        auto W = [&](int32_t r, int32_t c) -> double& {
            return w[static_cast<size_t>(r) * static_cast<size_t>(n) + static_cast<size_t>(c)];
        };
        for (int32_t i = 0; i < n; ++i)
            W(i, i) = 1.0;
        for (int32_t i = n - 3; i >= 0; --i) {
            if (!rowUsed[static_cast<size_t>(i)])
                continue;
            const double* vec = rowVectors.data() + static_cast<size_t>(i) * static_cast<size_t>(n);
            const double beta = rowBetas[static_cast<size_t>(i)];
            for (int32_t c = i + 1; c < n; ++c) {
                double s = 0.0;
                for (int32_t r = i + 1; r < n; ++r)
                    s += vec[r] * W(r, c);
                s *= beta;
                for (int32_t r = i + 1; r < n; ++r)
                    W(r, c) -= s * vec[r];
            }
        }
        for (int32_t r = 0; r < n; ++r) {
            double* vr = (*v)[r];
            for (int32_t c = 0; c < n; ++c)
                vr[c] = W(c, r);
        }
    }

    std::vector<double> d(static_cast<size_t>(n));
    std::vector<double> e(static_cast<size_t>(n), 0.0);
    for (int32_t i = 0; i < n; ++i) {
        d[static_cast<size_t>(i)] = a[i][i];
        if (i > 0)
            e[static_cast<size_t>(i)] = a[i - 1][i];
    }

    // The shifts square the bidiagonal's entries: bring its largest entry
    // near 1 by a power of two (exact, and the rotations do not depend on
    // it) so that values near the ends of the range neither underflow nor
    // overflow there.
    double largest = 0.0;
    for (int32_t i = 0; i < n; ++i)
        largest = std::max({ largest, std::fabs(d[static_cast<size_t>(i)]), std::fabs(e[static_cast<size_t>(i)]) });
    int exponent = 0;
    if (largest > 0.0 && std::isfinite(largest)) {
        std::frexp(largest, &exponent);
        for (int32_t i = 0; i < n; ++i) {
            d[static_cast<size_t>(i)] = std::ldexp(d[static_cast<size_t>(i)], -exponent);
            e[static_cast<size_t>(i)] = std::ldexp(e[static_cast<size_t>(i)], -exponent);
        }
    }

    Bidiagonal bid(d, e, b, bCols, v, n);
    const bool ok = bid.diagonalise(iterations);
    for (int32_t i = 0; i < n; ++i) {
        a[i][i] = std::ldexp(d[static_cast<size_t>(i)], exponent);
        if (i > 0)
            a[i - 1][i] = std::ldexp(e[static_cast<size_t>(i)], exponent);
    }
    return ok;
}

} // namespace Ulv
