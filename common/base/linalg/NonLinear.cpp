/*
 * Iterates Gauss-Newton steps from whatever start values the caller left in the parameters. Each
 * pass has the subclass evaluate, solves for the step, lets adjustStep change it and then
 * subtracts it. The linear solve overwrites the Jacobian and residuals, so evaluate must fill both
 * anew in every pass.
 */
#include "base/linalg/NonLinear.h"

#include "base/Exceptions.h"

#include <algorithm>

namespace Ulv {

NonLinLsSolver::NonLinLsSolver(int32_t m, int32_t n)
    : m_rank(n)
    , m_n(n)
    , m_jacobian(m, n)
    , m_auxiliary(m, n)
    , m_v(n, n)
    , m_residuals(m)
    , m_parameters(n)
    , m_step(n)
{
}

bool NonLinLsSolver::adjustStep(Vector&)
{
    return false;
}

int32_t NonLinLsSolver::solve(double relTol, double absTol, int32_t maxIterations, int32_t patience)
{
    if (maxIterations < 1)
        throw IllegalArgumentException("NonLinLsSolver::solve");
    if (patience < 1)
        throw IllegalArgumentException("NonLinLsSolver::solve 2");
    m_relTol = std::max(relTol, 1e-16);
    m_absTol = std::max(absTol, 0.0);
    m_iterations = 0;
    int32_t streak = 0;
    double previous = 0.0;
    for (int32_t j = 0;; ++j) {
        uint8_t flag = 0;
        if (!evaluate(m_jacobian, m_residuals, m_auxiliary, flag))
            return EvaluationStopped;
        m_rank = m_n;
        int32_t sweeps = 0;
        if (!Matrix::solveLs(
                m_jacobian, m_jacobian.rows(), m_n, m_v, m_residuals, m_step, m_relTol * 0.01, m_rank, sweeps))
            return SvdFailed;
        // A partly deficient rank does not stop the loop: it goes on with the minimum-norm step,
        // and the deficiency is reported at the end.
        if (m_rank < 1)
            return RankDeficient;
        adjustStep(m_step);
        const double f = m_step.length(m_n);
        // Growing steps count only after the first passes. With patience 2, growth at j = 3, 4 and
        // 5 raises streak to 3, and a further one at j = 6 gives Diverging before that step is
        // applied.
        if (j > patience) {
            if (f > previous) {
                if (streak > patience)
                    return Diverging;
                ++streak;
            }
            else {
                streak = 0;
            }
        }
        previous = f;
        for (int32_t i = 0; i < m_n; ++i)
            m_parameters[i] -= m_step[i];
        ++m_iterations;
        // f <= relTol * |p| rather than f / |p| <= relTol: a zero step at
        // zero parameters has converged, not produced NaN.
        if (f < m_absTol || f <= m_relTol * m_parameters.length(m_n))
            return m_rank < m_n ? RankDeficient : Converged;
        if (j + 1 == maxIterations)
            return m_rank < m_n ? RankDeficient : IterationLimit;
    }
}

} // namespace Ulv
