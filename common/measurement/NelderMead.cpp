/*
 * Minimizes a function of several parameters without derivatives, by the Nelder-Mead simplex
 * method. minimize evaluates the starting vertices, then repeats step, which replaces the worst
 * vertex or shrinks the simplex, until the size from the objective falls to the tolerance or the
 * iterations run out. The best point is kept across calls.
 */
#include "measurement/NelderMead.h"

#include <algorithm>

namespace TqnSD {

double NelderMead::Objective::simplexSize(const std::vector<std::pair<double, double>>& ranges)
{
    double size = 0.0;
    for (const auto& [lo, hi] : ranges)
        size = std::max(size, hi - lo);
    return size;
}

NelderMead::NelderMead(Objective& objective)
    : m_objective(objective)
{
}

// Returns fa * a + fb * b with the length of a; entries that b lacks count as zero.
std::vector<double> NelderMead::combine(
    const std::vector<double>& a, double fa, const std::vector<double>& b, double fb) const
{
    std::vector<double> r(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        r[i] = fa * a[i] + fb * (i < b.size() ? b[i] : 0.0);
    return r;
}

// Collects the lowest and highest value of each parameter over the vertices and lets the objective
// turn these ranges into one size.
double NelderMead::currentSize()
{
    std::vector<std::pair<double, double>> ranges;
    const size_t n = m_simplex.front().parameters.size();
    ranges.reserve(n);
    for (size_t k = 0; k < n; ++k) {
        const double v = m_simplex.front().parameters[k];
        ranges.emplace_back(v, v);
    }
    for (size_t i = 1; i < m_simplex.size(); ++i) {
        const auto& p = m_simplex[i].parameters;
        for (size_t k = 0; k < n && k < p.size(); ++k) {
            ranges[k].first = std::min(ranges[k].first, p[k]);
            ranges[k].second = std::max(ranges[k].second, p[k]);
        }
    }
    return m_objective.simplexSize(ranges);
}

int32_t NelderMead::minimize(double tolerance, int32_t maxIterations)
{
    // With fewer than two vertices the earlier best point and convergence flag stay as they are.
    std::vector<std::vector<double>> start = m_objective.initialSimplex();
    if (start.size() < 2)
        return TooFewVertices;

    m_simplex.clear();
    m_simplex.reserve(start.size());
    for (auto& p : start) {
        Vertex v;
        v.value = m_objective.evaluate(p);
        v.parameters = std::move(p);
        m_simplex.push_back(std::move(v));
    }

    int32_t iterations = 0;
    double size = currentSize();
    // Written so that a NaN size ends the loop instead of running it to the limit.
    while (size > tolerance && iterations < maxIterations) {
        step();
        size = currentSize();
        ++iterations;
    }
    // Judged by size alone, so a run that shrinks enough in its last permitted iteration still
    // counts as converged.
    m_converged = !(size > tolerance);

    size_t best = 0;
    for (size_t i = 1; i < m_simplex.size(); ++i) {
        if (m_simplex[i].value < m_simplex[best].value)
            best = i;
    }
    // A later run replaces the result only with a strictly lower value: after 0.5, a run ending at
    // 0.7 changes nothing.
    if (m_bestParameters.empty() || m_bestValue > m_simplex[best].value) {
        m_bestValue = m_simplex[best].value;
        m_bestParameters = m_simplex[best].parameters;
    }
    return iterations;
}

void NelderMead::step()
{
    const size_t count = m_simplex.size();
    const double n = static_cast<double>(count - 1);

    size_t b = 0;
    size_t w = 0;
    for (size_t i = 1; i < count; ++i) {
        if (m_simplex[i].value < m_simplex[b].value)
            b = i;
        if (m_simplex[i].value > m_simplex[w].value)
            w = i;
    }
    // Second worst vertex, searched from one that is not w. With two vertices it is simply the
    // other one.
    size_t s = (w == 0) ? 1 : 0;
    for (size_t i = 0; i < count; ++i) {
        if (i != w && m_simplex[i].value > m_simplex[s].value)
            s = i;
    }

    // A reference into the simplex, so it must not be used once m_simplex[w] is overwritten.
    const std::vector<double>& xw = m_simplex[w].parameters;
    std::vector<double> c(xw.size(), 0.0);
    for (size_t i = 0; i < count; ++i) {
        if (i == w)
            continue;
        const auto& p = m_simplex[i].parameters;
        for (size_t k = 0; k < c.size() && k < p.size(); ++k)
            c[k] += p[k];
    }
    for (double& v : c)
        v /= n;

    const double fb = m_simplex[b].value;
    const double fs = m_simplex[s].value;
    const double fw = m_simplex[w].value;

    // Reflects the worst vertex through the centroid c of the others: c = 2 and xw = 5 give r =
    // -1.
    std::vector<double> r = combine(c, 2.0, xw, -1.0);
    const double fr = m_objective.evaluate(r);

    if (fb <= fr && fr < fs) {
        m_simplex[w] = Vertex { fr, std::move(r) };
        return;
    }
    if (fr < fb) {
        // Goes twice as far from c in the promising direction; in the same example e = -4.
        std::vector<double> e = combine(r, 2.0, c, -1.0);
        const double fe = m_objective.evaluate(e);
        if (fe < fr)
            m_simplex[w] = Vertex { fe, std::move(e) };
        else
            m_simplex[w] = Vertex { fr, std::move(r) };
        return;
    }

    // Contracts towards c from the better of r and xw: 0.5 from the reflected point, 3.5 from the
    // worst vertex.
    const bool fromReflection = fr < fw;
    const std::vector<double> base = fromReflection ? r : xw;
    const double fbase = fromReflection ? fr : fw;
    std::vector<double> k = combine(c, 0.5, base, 0.5);
    const double fk = m_objective.evaluate(k);
    if (fk <= fbase) {
        m_simplex[w] = Vertex { fk, std::move(k) };
        return;
    }
    // Contraction failed, so every vertex but the best moves halfway to it and is evaluated again;
    // 8 with a best of 2 becomes 5.
    const std::vector<double> xb = m_simplex[b].parameters;
    for (size_t i = 0; i < count; ++i) {
        if (i == b)
            continue;
        m_simplex[i].parameters = combine(xb, 0.5, m_simplex[i].parameters, 0.5);
        m_simplex[i].value = m_objective.evaluate(m_simplex[i].parameters);
    }
}

} // namespace TqnSD
