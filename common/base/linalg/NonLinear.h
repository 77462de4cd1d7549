#pragma once

// Gauss-Newton solver for small non-linear least-squares problems. A
// subclass fills the residuals and their Jacobian for the current parameters;
// each step is the SVD least-squares solution of the linearised problem.
// Numeric trouble is reported by the result code of solve(), never thrown.

#include "base/linalg/Matrix.h"

#include <cstdint>

namespace Ulv {

class NonLinLsSolver {
public:
    enum Result : int32_t {
        Converged = 0,
        EvaluationStopped = 1,
        RankDeficient = 2,
        Diverging = 3,
        IterationLimit = 4,
        SvdFailed = 5,
    };

    // 12 residuals and 6 parameters, the rigid-transform fit's sizes.
    NonLinLsSolver()
        : NonLinLsSolver(12, 6)
    {
    }
    virtual ~NonLinLsSolver() = default;

    NonLinLsSolver(const NonLinLsSolver&) = delete;
    NonLinLsSolver& operator=(const NonLinLsSolver&) = delete;

    // Fills residuals r(p) and the Jacobian dr/dp for the current parameters.
    // Returning false stops the solve with EvaluationStopped.
    virtual bool evaluate(Matrix& jacobian, Vector& residuals, Matrix& auxiliary, uint8_t& flag) = 0;
    // May modify the step before it is applied; the answer is not used.
    virtual bool adjustStep(Vector& step);

    // IllegalArgumentException "NonLinLsSolver::solve" when maxIterations < 1,
    // "NonLinLsSolver::solve 2" when patience < 1.
    int32_t solve(double relTol, double absTol, int32_t maxIterations, int32_t patience);

    Vector& parameters() { return m_parameters; }
    const Vector& parameters() const { return m_parameters; }
    const Vector& step() const { return m_step; }
    const Matrix& rightSingularVectors() const { return m_v; }
    int32_t rank() const { return m_rank; }
    int32_t iterations() const { return m_iterations; }
    int32_t parameterCount() const { return m_n; }
    double relativeTolerance() const { return m_relTol; }
    double absoluteTolerance() const { return m_absTol; }

protected:
    // m residuals and n parameters; the Jacobian's current row count is used
    // as the residual count of each linear solve.
    NonLinLsSolver(int32_t m, int32_t n);

    Matrix& jacobian() { return m_jacobian; }
    Vector& residuals() { return m_residuals; }

private:
    double m_relTol = 1e-12;
    double m_absTol = 0.0;
    int32_t m_rank = 0;
    int32_t m_iterations = 0;
    int32_t m_n = 0;
    Matrix m_jacobian;
    Matrix m_auxiliary;
    Matrix m_v;
    Vector m_residuals;
    Vector m_parameters;
    Vector m_step;
};

} // namespace Ulv
