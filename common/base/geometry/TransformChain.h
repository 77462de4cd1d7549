#pragma once

// A chain of 3D transforms T(nT-1) ... T(1) T(0) with first derivatives of
// each link with respect to the parameters of a fit, for the Jacobians of
// non-linear solvers.

#include "base/geometry/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Ulv {

class Trf3Train {
public:
    Trf3Train(int16_t transformCount, int16_t parameterCount);

    int16_t transformCount() const { return m_nT; }
    int16_t parameterCount() const { return m_nP; }

    // Every link becomes the identity, every derivative entry the zero matrix, unset.
    void reset();
    // IndexOutOfBoundsException "Trf3Train::setTrf" unless 0 <= i < nT.
    void setTrf(int32_t i, const Trf3& t);
    // Stores d as the derivative of link i with respect to parameter k and
    // marks it set ("Trf3Train::setTrfFstDer 1" / " 2" for bad indices).
    void setTrfFstDer(int32_t i, int32_t k, const Trf3& d);

    const Trf3& trf(int32_t i) const { return m_trf.at(static_cast<size_t>(i)); }

    // The composed transform; T(0) applies to a point first.
    void calcTrfTrain(Trf3& out) const;
    // Derivative of the composed transform with respect to parameter k; false
    // (and the zero matrix) when no link depends on k.
    bool calcTrfFstDerTrain(int32_t k, Trf3& out) const;

private:
    static Trf3 zeroTransform();
    size_t entry(int32_t i, int32_t k) const
    {
        return static_cast<size_t>(i) + static_cast<size_t>(k) * static_cast<size_t>(m_nT);
    }

    int16_t m_nT;
    int16_t m_nP;
    std::vector<Trf3> m_trf;
    std::vector<Trf3> m_firstDerivatives;
    std::vector<Trf3> m_secondArray;
};

} // namespace Ulv
