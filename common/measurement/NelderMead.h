#pragma once

// Derivative-free simplex minimiser. The objective supplies its own start
// simplex and its own convergence measure, so that parameters of different
// units (millimetres and radians) can be weighed against each other.

#include <cstdint>
#include <utility>
#include <vector>

namespace TqnSD {

class NelderMead {
public:
    // Owned by the caller; the minimiser only refers to it, hence no virtual
    // destructor in the public interface.
    class Objective {
    public:
        // The start vertices, all of one length n; normally n + 1 of them.
        virtual std::vector<std::vector<double>> initialSimplex() = 0;
        virtual double evaluate(const std::vector<double>& parameters) = 0;
        // Per parameter the (minimum, maximum) over the vertices; the default
        // is the largest spread.
        virtual double simplexSize(const std::vector<std::pair<double, double>>& ranges);

    protected:
        Objective() = default;
        Objective(const Objective&) = default;
        Objective& operator=(const Objective&) = default;
        ~Objective() = default;
    };

    static constexpr int32_t MaxIterations = 1000;
    static constexpr int32_t TooFewVertices = -2;

    explicit NelderMead(Objective& objective);

    // Iterations performed, or TooFewVertices when the start simplex has fewer
    // than two vertices (then nothing changes). maxIterations bounds the steps.
    int32_t minimize(double tolerance, int32_t maxIterations = MaxIterations);

    bool hasResult() const { return !m_bestParameters.empty(); }
    double bestValue() const { return m_bestValue; }
    const std::vector<double>& bestParameters() const { return m_bestParameters; }
    // Whether the last run shrank the simplex below its tolerance; a run that
    // stopped at MaxIterations still holds its best vertex but did not converge.
    bool converged() const { return m_converged; }

private:
    struct Vertex {
        double value = 0.0;
        std::vector<double> parameters;
    };

    double currentSize();
    void step();
    std::vector<double> combine(const std::vector<double>& a, double fa, const std::vector<double>& b, double fb) const;

    Objective& m_objective;
    std::vector<Vertex> m_simplex;
    double m_bestValue = 0.0;
    std::vector<double> m_bestParameters;
    bool m_converged = false;
};

} // namespace TqnSD
