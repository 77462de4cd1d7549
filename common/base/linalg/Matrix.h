#pragma once

// Small dense linear algebra for the fits: a row-major matrix kept in one
// block with a row index, a growable vector, and the least-squares solves on
// top of the singular value decomposition in Svd.h.
//
// Problems are small in columns (2 to 6) and long in rows (one per measured
// point), so everything is laid out for cheap row access and a single
// allocation per matrix.

#include <cstdint>
#include <memory>

namespace Ulv {

class Vector;
struct LsWorkMatrices;

class Matrix {
public:
    Matrix() = default;
    // Allocates rows x columns zeros.
    Matrix(int32_t rows, int32_t columns);
    Matrix(const Matrix& other);
    Matrix& operator=(const Matrix& other);
    Matrix(Matrix&& other) noexcept = default;
    Matrix& operator=(Matrix&& other) noexcept = default;
    ~Matrix() = default;

    int32_t rows() const { return m_rows; }
    int32_t columns() const { return m_columns; }

    double* operator[](int32_t row) { return m_rowIndex[row]; }
    const double* operator[](int32_t row) const { return m_rowIndex[row]; }
    double& operator()(int32_t row, int32_t col) { return m_rowIndex[row][col]; }
    double operator()(int32_t row, int32_t col) const { return m_rowIndex[row][col]; }

    // New zero storage of the given size; the contents are not kept. A size
    // with a zero dimension leaves no storage.
    void setSize(int32_t rows, int32_t columns);
    // As setSize, but both dimensions must be above 0 (IllegalArgumentException).
    void resize(int32_t rows, int32_t columns);
    void setRows(int32_t n);
    void setColumns(int32_t n);
    // Ones on the diagonal, zeros elsewhere, at the given size.
    void setIdentity(int32_t rows, int32_t columns);

    // Gauss-Jordan inverse into out, the matrix itself unchanged. A matrix
    // that is not square throws IllegalFormatException; a singular one answers
    // false and leaves out as it was.
    bool invertGauss(Matrix& out) const;

    // Least squares A X = B through the SVD, matrix form. A (m x n, m >= n)
    // is overwritten with the decomposition, V receives the right singular
    // vectors one per row, B (m x k, or null) is replaced by U^T B and X
    // (n x k) receives V S+ U^T B. Singular values below
    // max|s| * max(|r|, 2^-51) are set to 0 and not counted in the rank.
    // False when the decomposition did not converge within the sweep limit.
    static bool solveLs(Matrix& a, int32_t m, int32_t n, Matrix& v, Matrix* b, int32_t k, Matrix& x, double r,
        int32_t& rank, int32_t& iterations);

    // Vector form: b (size >= m) is overwritten with U^T b, x receives the
    // solution; V and x grow when they are smaller than needed.
    static bool solveLs(
        Matrix& a, int32_t m, int32_t n, Matrix& v, Vector& b, Vector& x, double r, int32_t& rank, int32_t& iterations);

    // On a set of work matrices (design, right-hand side, V, solution) that
    // the caller filled: the fits keep one such set per fitting object.
    static bool solveLs(LsWorkMatrices& work, int32_t m, int32_t n, double r, int32_t& rank, int32_t& iterations);

    // Decomposition without right-hand side, for the rank and the right
    // singular vectors; V is given n rows and n columns when it has fewer.
    static bool svdToV(Matrix& a, int32_t m, int32_t n, Matrix& v, int32_t& iterations);

private:
    std::unique_ptr<double*[]> m_rowIndex;
    std::unique_ptr<double[]> m_data;
    int32_t m_rows = 0;
    int32_t m_columns = 0;
};

class Vector {
public:
    Vector() = default;
    explicit Vector(int32_t n);
    Vector(const Vector& other);
    Vector& operator=(const Vector& other);
    Vector(Vector&& other) noexcept = default;
    Vector& operator=(Vector&& other) noexcept = default;
    ~Vector() = default;

    int32_t size() const { return m_size; }
    int32_t capacity() const { return m_capacity; }

    // Reallocates to exactly n zeros when n is below half the capacity or
    // above it; otherwise keeps the contents and zeroes the new tail.
    void setSize(int32_t n);

    double& operator[](int32_t i);
    double operator[](int32_t i) const;
    double* data() { return m_data.get(); }
    const double* data() const { return m_data.get(); }

    // Euclidean norm of the first n elements.
    double length(int32_t n) const;

    Vector& operator-=(const Vector& other);
    Vector& operator*=(double f);

private:
    std::unique_ptr<double[]> m_data;
    int32_t m_size = 0;
    int32_t m_capacity = 0;
};

// The work storage of one least-squares fit: design matrix, right-hand side,
// right singular vectors and solution. They only grow.
struct LsWorkMatrices {
    Matrix design { 20, 3 };
    Matrix rhs { 20, 1 };
    Matrix v { 3, 3 };
    Matrix solution { 4, 1 };

    // Makes sure the design matrix and right-hand side have room for n rows
    // (grown to 2n, contents not kept, when smaller) and at least the given
    // number of columns.
    void reserveRows(int32_t n, int32_t designColumns, int32_t rhsColumns = 1);
};

// Ascending comparators in the C library's qsort form.
int compareDoubleAscending(const void* a, const void* b);
int compareInt32Ascending(const void* a, const void* b);

} // namespace Ulv
