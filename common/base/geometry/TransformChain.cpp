/*
 * Multiplies a chain of transforms into one and differentiates that product by a chosen parameter.
 * Both calculations walk from the highest link down to link 0, multiplying on the right, and read
 * what reset and the setters left in the arrays. The isDerivative flag inside each derivative
 * entry doubles as the mark that the entry was set, so the derivative pass can skip the rest.
 */
#include "base/geometry/TransformChain.h"

#include "base/Exceptions.h"

namespace Ulv {

Trf3Train::Trf3Train(int16_t transformCount, int16_t parameterCount)
    : m_nT(transformCount < 0 ? int16_t(0) : transformCount)
    , m_nP(parameterCount < 0 ? int16_t(0) : parameterCount)
{
    m_trf.resize(static_cast<size_t>(m_nT));
    m_firstDerivatives.resize(static_cast<size_t>(m_nT) * static_cast<size_t>(m_nP));
    m_secondArray.resize(m_firstDerivatives.size());
    reset();
}

Trf3 Trf3Train::zeroTransform()
{
    Trf3 z(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    z.isDerivative = false;
    return z;
}

void Trf3Train::reset()
{
    for (Trf3& t : m_trf)
        t = Trf3::identity();
    for (Trf3& d : m_firstDerivatives)
        d = zeroTransform();
    for (Trf3& d : m_secondArray)
        d = zeroTransform();
}

void Trf3Train::setTrf(int32_t i, const Trf3& t)
{
    if (i < 0 || i >= m_nT)
        throw IndexOutOfBoundsException("Trf3Train::setTrf");
    Trf3& slot = m_trf[static_cast<size_t>(i)];
    slot = t;
    slot.isDerivative = false;
}

void Trf3Train::setTrfFstDer(int32_t i, int32_t k, const Trf3& d)
{
    if (i < 0 || i >= m_nT)
        throw IndexOutOfBoundsException("Trf3Train::setTrfFstDer 1");
    if (k < 0 || k >= m_nP)
        throw IndexOutOfBoundsException("Trf3Train::setTrfFstDer 2");
    Trf3& slot = m_firstDerivatives[entry(i, k)];
    slot = d;
    slot.isDerivative = true;
}

void Trf3Train::calcTrfTrain(Trf3& out) const
{
    out = Trf3::identity();
    for (int32_t i = m_nT - 1; i >= 0; --i)
        out *= m_trf[static_cast<size_t>(i)];
    out.isDerivative = false;
}

bool Trf3Train::calcTrfFstDerTrain(int32_t k, Trf3& out) const
{
    if (k < 0 || k >= m_nP)
        throw IndexOutOfBoundsException("Trf3Train::calcTrfFstDerTrain");
    out = zeroTransform();
    out.isDerivative = true;
    Trf3 r = Trf3::identity();
    bool found = false;
    // Product rule in one pass: before step i, r is the product of the links above i and out is
    // its derivative. The step forms out * T(i) + r * D(i), so r may take in T(i) only afterwards.
    // With two links that both depend on k the result is D(1) * T(0) + T(1) * D(0).
    for (int32_t i = m_nT - 1; i >= 0; --i) {
        const Trf3& t = m_trf[static_cast<size_t>(i)];
        if (found)
            out *= t;
        const Trf3& d = m_firstDerivatives[entry(i, k)];
        if (d.isDerivative) {
            Trf3 rd = r;
            rd *= d;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col)
                    out.m[row][col] += rd.m[row][col];
            found = true;
        }
        r *= t;
    }
    return found;
}

} // namespace Ulv
