#pragma once
// Measuring with an inverted-pen tip: the tip cannot reach the point itself, so the templater
// touches it from several sides and the point is the centre of the sphere of the pen's length
// through the touches. The state collects the touches instead of passing them on and hands the
// fitted centre to the state it wraps as one computed point.

#include "measuring/MeasurementState.h"

#include <cstdint>
#include <random>
#include <vector>

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
}

namespace FieldMeasuring {

class InvertedPenMeasurementState : public MeasurementStateDecorator {
    Q_OBJECT
public:
    // The model's current pen gives the length and the limits at every fit.
    InvertedPenMeasurementState(TqnSD::MsrDataModel* model, Tqn::Ipc::ServiceProxies* services);

    bool startContinuous() override;
    void endContinuous() override;
    bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) override;
    // The fit; true when a point was added.
    bool autoTrim() override;
    bool newContour() override;
    bool newLayer() override;
    bool undo() override;
    bool clearContour() override;
    RemoteButtonDescriptions buttonDescriptions() override;

    const std::vector<Ulv::Vec3>& constructionPoints() const { return m_points; }
    // The shuffles of the start guesses follow this seed (a fixed one until set).
    void setSeed(uint32_t seed) { m_random.seed(seed); }

private:
    TqnSD::MsrDataModel* m_model;
    Tqn::Ipc::ServiceProxies* m_services;
    std::vector<Ulv::Vec3> m_points;
    bool m_continuous = false;
    std::mt19937 m_random { 0x1f2e3d4cu };
};

} // namespace FieldMeasuring
