/*
 * Stores dense matrices and vectors and solves linear systems with them, by Gauss-Jordan
 * elimination for square inverses and by singular value decomposition for least squares. The
 * vector form and the work-set form of the solver both end in the matrix form, which hands the
 * decomposition to svdSolve, cuts off small singular values and builds the solution from the rest.
 * The solves overwrite their inputs, so a caller refills the design matrix and right-hand side
 * before the next one. Resizing a matrix discards its contents and therefore comes before filling.
 */
#include "base/linalg/Matrix.h"

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/linalg/Svd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Ulv {

namespace {

constexpr double kMinimumCutoff = 4.440892098500626e-16; // 2^-51

} // namespace

// ---------------------------------------------------------------- Matrix

Matrix::Matrix(int32_t rows, int32_t columns)
{
    setSize(rows, columns);
}

Matrix::Matrix(const Matrix& other)
{
    setSize(other.m_rows, other.m_columns);
    if (m_data)
        std::memcpy(m_data.get(), other.m_data.get(),
            sizeof(double) * static_cast<size_t>(m_rows) * static_cast<size_t>(m_columns));
}

Matrix& Matrix::operator=(const Matrix& other)
{
    if (this != &other) {
        Matrix copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Matrix::setSize(int32_t rows, int32_t columns)
{
    // The old storage and counts go first, so a throw from here on, for a negative size or a
    // failed allocation, leaves a matrix that reports 0 x 0.
    m_rowIndex.reset();
    m_data.reset();
    m_rows = 0;
    m_columns = 0;
    if (rows < 0 || columns < 0)
        throw IllegalArgumentException("Matrix::setSize");
    if (rows == 0 || columns == 0) {
        m_rows = rows;
        m_columns = columns;
        return;
    }
    const size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    m_data = std::make_unique<double[]>(count); // value-initialised: zeros
    // The row pointers aim into the heap block, not into the object, so the defaulted moves keep
    // them valid.
    m_rowIndex = std::make_unique<double*[]>(static_cast<size_t>(rows));
    for (int32_t r = 0; r < rows; ++r)
        m_rowIndex[static_cast<size_t>(r)] = m_data.get() + static_cast<size_t>(r) * static_cast<size_t>(columns);
    m_rows = rows;
    m_columns = columns;
}

void Matrix::resize(int32_t rows, int32_t columns)
{
    if (rows <= 0 || columns <= 0)
        throw IllegalArgumentException("Matrix::resize");
    setSize(rows, columns);
}

void Matrix::setRows(int32_t n)
{
    if (n <= 0)
        throw IllegalArgumentException("Matrix::setRows");
    setSize(n, m_columns);
}

void Matrix::setColumns(int32_t n)
{
    if (n <= 0)
        throw IllegalArgumentException("Matrix::setColumns");
    setSize(m_rows, n);
}

void Matrix::setIdentity(int32_t rows, int32_t columns)
{
    setSize(rows, columns);
    for (int32_t i = 0; i < std::min(rows, columns); ++i)
        (*this)(i, i) = 1.0;
}

bool Matrix::invertGauss(Matrix& out) const
{
    if (m_rows != m_columns)
        throw IllegalFormatException("Matrix::invertGauss");
    const int32_t n = m_rows;
    Matrix a(*this);
    Matrix w;
    w.setIdentity(n, n);
    std::vector<int32_t> p(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        p[static_cast<size_t>(i)] = i;
    // Rows stay where they are in memory; p lists them in pivot order, and swapping two entries
    // stands for a row exchange. Each pass takes the largest entry of column i among the rows not
    // used yet. A NaN never wins that comparison, so a column with only zeros and NaN left to
    // choose from is reported as singular.
    for (int32_t i = 0; i < n; ++i) {
        int32_t pivot = -1;
        int32_t lastNonZero = -1;
        double best = 0.0;
        for (int32_t j = i; j < n; ++j) {
            const double v = a(p[static_cast<size_t>(j)], i);
            if (std::fabs(v) > best) {
                best = std::fabs(v);
                pivot = j;
            }
            if (!exactlyEqual(v, 0.0) || std::isnan(v))
                lastNonZero = j;
        }
        if (pivot < 0)
            return false;
        std::swap(p[static_cast<size_t>(pivot)], p[static_cast<size_t>(i)]);
        const int32_t pr = p[static_cast<size_t>(i)];
        // A copy is needed: the loop divides a(pr, i) itself, and reading the divisor from there
        // would leave the columns after i divided by 1.
        const double pv = a(pr, i);
        for (int32_t c = 0; c < n; ++c) {
            a(pr, c) /= pv;
            w(pr, c) /= pv;
        }
        const int32_t last = std::max(lastNonZero, i);
        // Rows above i are cleared too, which saves a back substitution at the end.
        for (int32_t j = 0; j <= last; ++j) {
            if (j == i)
                continue;
            const int32_t r = p[static_cast<size_t>(j)];
            const double f = a(r, i);
            if (exactlyEqual(f, 0.0))
                continue;
            for (int32_t c = 0; c < n; ++c) {
                a(r, c) -= f * a(pr, c);
                w(r, c) -= f * w(pr, c);
            }
            // Set exactly, since a rounding residue here would spread into finished columns once
            // this row serves as pivot.
            a(r, i) = 0.0;
        }
    }
    if (out.rows() != n || out.columns() != n)
        out.setSize(n, n);
    // a is now a row-permuted identity with the 1 of column i in row p[i], so that row of w is row
    // i of the inverse. For rows (0, 2) and (4, 0), p ends as 1, 0 and w as (0.5, 0), (0, 0.25),
    // giving (0, 0.25), (0.5, 0). Because out is written only here, it may be the matrix itself.
    for (int32_t i = 0; i < n; ++i)
        std::memcpy(out[i], w[p[static_cast<size_t>(i)]], sizeof(double) * static_cast<size_t>(n));
    return true;
}

bool Matrix::solveLs(Matrix& a, int32_t m, int32_t n, Matrix& v, Matrix* b, int32_t k, Matrix& x, double r,
    int32_t& rank, int32_t& iterations)
{
    if (m < n)
        throw IllegalArgumentException("Matrix::solveLs");
    if (v.rows() < n || v.columns() < n)
        v.setSize(std::max(v.rows(), n), std::max(v.columns(), n));
    if (b && (k < 0 || k > b->columns()))
        throw IllegalArgumentException("Matrix::solveLs");
    if (b && (x.rows() < n || x.columns() < k))
        x.setSize(std::max(x.rows(), n), std::max(x.columns(), k));
    if (!svdSolve(a, m, n, b, &v, iterations))
        return false;

    // The diagonal comes back unsorted and possibly negative, hence the scan by absolute value.
    // With singular values 4, 2, 1e-9 and r = 1e-8 the cut-off is 4e-8, so the third becomes 0 and
    // the rank is 2.
    double largest = 0.0;
    for (int32_t i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(a(i, i)));
    const double cutoff = largest * std::max(std::fabs(r), kMinimumCutoff);
    rank = n;
    for (int32_t i = 0; i < n; ++i) {
        // An exact zero counts as lost rank even when every value is zero
        // (cut-off 0): its reciprocal must never reach the solution.
        if (std::fabs(a(i, i)) < cutoff || exactlyEqual(a(i, i), 0.0)) {
            a(i, i) = 0.0;
            --rank;
        }
    }
    if (b) {
        for (int32_t j = 0; j < n; ++j)
            for (int32_t c = 0; c < k; ++c)
                x(j, c) = 0.0;
        // Adds up v[i] * (b[i] / s) over the kept singular values, v[i] being a row of V. Leaving
        // out the zeroed ones gives the shortest of the possible least-squares solutions. With s =
        // 2, 0, an identity V and b = 6, 8 the result is 3, 0.
        for (int32_t i = 0; i < n; ++i) {
            const double s = a(i, i);
            if (exactlyEqual(s, 0.0))
                continue;
            const double* vi = v[i];
            const double* bi = (*b)[i];
            for (int32_t c = 0; c < k; ++c) {
                const double q = bi[c] / s;
                for (int32_t j = 0; j < n; ++j)
                    x(j, c) += vi[j] * q;
            }
        }
    }
    return true;
}

bool Matrix::solveLs(
    Matrix& a, int32_t m, int32_t n, Matrix& v, Vector& b, Vector& x, double r, int32_t& rank, int32_t& iterations)
{
    if (m < n || b.size() < m)
        throw IllegalArgumentException("Matrix::solveLs");
    if (x.size() < n)
        x.setSize(n);
    Matrix bm(m, 1);
    for (int32_t i = 0; i < m; ++i)
        bm(i, 0) = b[i];
    Matrix xm(n, 1);
    const bool ok = solveLs(a, m, n, v, &bm, 1, xm, r, rank, iterations);
    // Copied back even after a failure, whereas x receives a solution only on success.
    for (int32_t i = 0; i < m; ++i)
        b[i] = bm(i, 0);
    if (ok) {
        for (int32_t j = 0; j < n; ++j)
            x[j] = xm(j, 0);
    }
    return ok;
}

bool Matrix::solveLs(LsWorkMatrices& work, int32_t m, int32_t n, double r, int32_t& rank, int32_t& iterations)
{
    if (work.rhs.rows() < m || work.design.rows() < m || work.design.columns() < n)
        throw IllegalArgumentException("Matrix::solveLs");
    const int32_t k = work.rhs.columns();
    if (work.solution.rows() < n || work.solution.columns() < k)
        work.solution.setSize(std::max(work.solution.rows(), n), std::max(work.solution.columns(), k));
    return solveLs(work.design, m, n, work.v, &work.rhs, k, work.solution, r, rank, iterations);
}

bool Matrix::svdToV(Matrix& a, int32_t m, int32_t n, Matrix& v, int32_t& iterations)
{
    if (v.rows() < n)
        v.setRows(n);
    if (v.columns() < n)
        v.setColumns(n);
    return svdSolve(a, m, n, nullptr, &v, iterations);
}

// ---------------------------------------------------------------- Vector

Vector::Vector(int32_t n)
{
    if (n < 0)
        throw IllegalArgumentException("Vector::setSize");
    m_data = std::make_unique<double[]>(static_cast<size_t>(n));
    m_size = m_capacity = n;
}

Vector::Vector(const Vector& other)
    : Vector(other.m_size)
{
    if (m_size > 0)
        std::memcpy(m_data.get(), other.m_data.get(), sizeof(double) * static_cast<size_t>(m_size));
}

Vector& Vector::operator=(const Vector& other)
{
    if (this != &other) {
        Vector copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Vector::setSize(int32_t n)
{
    if (n < 0)
        throw IllegalArgumentException("Vector::setSize");
    if (n < m_capacity / 2 || n > m_capacity) {
        m_data = std::make_unique<double[]>(static_cast<size_t>(n));
        m_capacity = n;
    }
    else {
        // A vector shrunk earlier still holds old values beyond its size, so going from 10 to 6 to
        // 8 must clear elements 6 and 7.
        for (int32_t i = m_size; i < n; ++i)
            m_data[static_cast<size_t>(i)] = 0.0;
    }
    m_size = n;
}

double& Vector::operator[](int32_t i)
{
    if (i < 0 || i >= m_size)
        throw IndexOutOfBoundsException("Vector::operator[]");
    return m_data[static_cast<size_t>(i)];
}

double Vector::operator[](int32_t i) const
{
    if (i < 0 || i >= m_size)
        throw IndexOutOfBoundsException("Vector::operator[]");
    return m_data[static_cast<size_t>(i)];
}

double Vector::length(int32_t n) const
{
    if (n > m_size)
        throw IllegalArgumentException("Vector::length");
    double s = 0.0;
    for (int32_t i = 0; i < n; ++i)
        s += m_data[static_cast<size_t>(i)] * m_data[static_cast<size_t>(i)];
    return std::sqrt(s);
}

Vector& Vector::operator-=(const Vector& other)
{
    if (other.m_size != m_size)
        throw IllegalArgumentException("Vector::operator-=");
    for (int32_t i = 0; i < m_size; ++i)
        m_data[static_cast<size_t>(i)] -= other.m_data[static_cast<size_t>(i)];
    return *this;
}

Vector& Vector::operator*=(double f)
{
    for (int32_t i = 0; i < m_size; ++i)
        m_data[static_cast<size_t>(i)] *= f;
    return *this;
}

// ---------------------------------------------------------------- work set

void LsWorkMatrices::reserveRows(int32_t n, int32_t designColumns, int32_t rhsColumns)
{
    // The doubling spares a new allocation for each slightly larger fit: 25 rows asked of a 20-row
    // matrix give 50. rows() can thus exceed the number of filled rows, which is why the solve
    // takes its row count m separately.
    if (design.rows() < n || design.columns() < designColumns)
        design.setSize(design.rows() < n ? 2 * n : design.rows(), std::max(design.columns(), designColumns));
    if (rhs.rows() < n || rhs.columns() < rhsColumns)
        rhs.setSize(rhs.rows() < n ? 2 * n : rhs.rows(), std::max(rhs.columns(), rhsColumns));
}

int compareDoubleAscending(const void* a, const void* b)
{
    const double x = *static_cast<const double*>(a);
    const double y = *static_cast<const double*>(b);
    // Two comparisons instead of a difference, since a difference of 0.25 cut to int would be 0
    // and report equality.
    return (x > y) - (x < y);
}

int compareInt32Ascending(const void* a, const void* b)
{
    const int32_t x = *static_cast<const int32_t*>(a);
    const int32_t y = *static_cast<const int32_t*>(b);
    // A difference could overflow here, as for -2147483648 and 1.
    return (x > y) - (x < y);
}

} // namespace Ulv
