/*
 * Supplies the residuals and the Jacobian for a rigid fit with six parameters: offsets p[0] to
 * p[2] and angles p[3] to p[5]. attach lends raw pointers before a solve, evaluate builds the
 * transform chain from the current parameters and reads both the product and its derivatives from
 * it, and detach drops the pointers. The chain is shared state that transformOf overwrites, so
 * derivatives belong to the parameters set last.
 */
#include "measurement/LeapSolver.h"

#include <cmath>
#include <numbers>

#include "measurement/MsrPointList.h"

namespace TqnSD {

namespace {

constexpr double kMaxAngleStep = std::numbers::pi / 9.0;

} // namespace

LeapSolver::LeapSolver()
    : Ulv::NonLinLsSolver()
    , m_chain(4, 6)
{
}

void LeapSolver::attach(const MsrPointList* definition, const Ulv::Vec3* trial)
{
    m_definition = definition;
    m_trial = trial;
}

void LeapSolver::detach()
{
    m_definition = nullptr;
    m_trial = nullptr;
}

// Values and derivatives are set together so that they stay in step. In a derivative matrix the
// constant ones become zero too: the offset p[0] leaves a single 1 in its translation slot.
void LeapSolver::setChain(const Ulv::Vector& p)
{
    const double c3 = std::cos(p[3]), s3 = std::sin(p[3]);
    const double c4 = std::cos(p[4]), s4 = std::sin(p[4]);
    const double c5 = std::cos(p[5]), s5 = std::sin(p[5]);
    m_chain.setTrf(0, Ulv::Trf3(1, 0, 0, 0, 0, c3, s3, 0, 0, -s3, c3, 0));
    m_chain.setTrf(1, Ulv::Trf3(c4, 0, s4, 0, 0, 1, 0, 0, -s4, 0, c4, 0));
    m_chain.setTrf(2, Ulv::Trf3(c5, s5, 0, 0, -s5, c5, 0, 0, 0, 0, 1, 0));
    m_chain.setTrf(3, Ulv::Trf3(1, 0, 0, p[0], 0, 1, 0, p[1], 0, 0, 1, p[2]));
    m_chain.setTrfFstDer(0, 3, Ulv::Trf3(0, 0, 0, 0, 0, -s3, c3, 0, 0, -c3, -s3, 0));
    m_chain.setTrfFstDer(1, 4, Ulv::Trf3(-s4, 0, c4, 0, 0, 0, 0, 0, -c4, 0, -s4, 0));
    m_chain.setTrfFstDer(2, 5, Ulv::Trf3(-s5, c5, 0, 0, -c5, -s5, 0, 0, 0, 0, 0, 0));
    m_chain.setTrfFstDer(3, 0, Ulv::Trf3(0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0));
    m_chain.setTrfFstDer(3, 1, Ulv::Trf3(0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0));
    m_chain.setTrfFstDer(3, 2, Ulv::Trf3(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1));
}

Ulv::Trf3 LeapSolver::transformOf(const Ulv::Vector& p)
{
    setChain(p);
    Ulv::Trf3 t;
    m_chain.calcTrfTrain(t);
    return t;
}

bool LeapSolver::evaluate(Ulv::Matrix& jacobian, Ulv::Vector& residuals, Ulv::Matrix&, uint8_t&)
{
    if (m_definition == nullptr || m_trial == nullptr)
        return false;
    const Ulv::Trf3 m = transformOf(parameters());
    Ulv::Vec3 x[4];
    for (int i = 0; i < 4; ++i) {
        x[i] = m_trial[i] / 1000.0;
        x[i].isDerivative = m_trial[i].isDerivative;
        const Ulv::Vec3 moved = m * x[i];
        const Ulv::Vec3 d = m_definition->getPnt(i) / 1000.0;
        residuals[3 * i] = moved.x - d.x;
        residuals[3 * i + 1] = moved.y - d.y;
        residuals[3 * i + 2] = moved.z - d.z;
    }
    // These products rely on the chain that transformOf filled above. The definition points are
    // constant and drop out; point 2, for example, fills rows 6 to 8.
    for (int k = 0; k < 6; ++k) {
        Ulv::Trf3 derivative;
        m_chain.calcTrfFstDerTrain(k, derivative);
        for (int i = 0; i < 4; ++i) {
            Ulv::Vec3 dx = x[i];
            derivative.apply(dx);
            jacobian(3 * i, k) = dx.x;
            jacobian(3 * i + 1, k) = dx.y;
            jacobian(3 * i + 2, k) = dx.z;
        }
    }
    return true;
}

bool LeapSolver::adjustStep(Ulv::Vector& step)
{
    int largest = 3;
    for (int k = 4; k <= 5; ++k) {
        if (std::fabs(step[k]) > std::fabs(step[largest]))
            largest = k;
    }
    // The whole step shrinks, offsets included, so its direction is kept: with a largest angle of
    // 40 degrees everything is halved.
    const double s = std::fabs(step[largest]);
    if (s > kMaxAngleStep)
        step *= kMaxAngleStep / s;
    return true;
}

} // namespace TqnSD
