#pragma once

// Non-linear least-squares fit of four after-leap points onto four leap
// definition points. Works in metres so that angles and offsets have
// comparable magnitudes in the Jacobian.

#include "base/geometry/TransformChain.h"
#include "base/linalg/NonLinear.h"

namespace TqnSD {

class MsrPointList;

class LeapSolver final : public Ulv::NonLinLsSolver {
public:
    LeapSolver();

    // The chain product of p: T3(p0, p1, p2) * T2(p5) * T1(p4) * T0(p3).
    Ulv::Trf3 transformOf(const Ulv::Vector& p);

    // The points are attached only for the duration of one solve.
    void attach(const MsrPointList* definition, const Ulv::Vec3* trial);
    void detach();

    bool evaluate(Ulv::Matrix& jacobian, Ulv::Vector& residuals, Ulv::Matrix& auxiliary, uint8_t& flag) override;
    // Limits the largest angle step to 20 degrees.
    bool adjustStep(Ulv::Vector& step) override;

private:
    void setChain(const Ulv::Vector& p);

    Ulv::Trf3Train m_chain;
    const MsrPointList* m_definition = nullptr;
    const Ulv::Vec3* m_trial = nullptr;
};

} // namespace TqnSD
