/*
 * Touches gather in m_points until autoTrim takes them all, fits them with the current pen's
 * limits and passes the centre to the wrapped state. Ending a continuous run starts the same fit.
 * A new contour, a new layer, undo and clearing drop pending touches before they are passed on, so
 * touches from both sides of such a step never meet in one fit.
 */
#include "measuring/InvertedPenMeasurementState.h"

#include "measuring/SoundLock.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "measurement/InvertedPenFit.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrPen.h"

namespace FieldMeasuring {

namespace {

constexpr std::size_t kFewestConstructionPoints = 4;

} // namespace

InvertedPenMeasurementState::InvertedPenMeasurementState(TqnSD::MsrDataModel* model, Tqn::Ipc::ServiceProxies* services)
    : m_model(model)
    , m_services(services)
{
}

bool InvertedPenMeasurementState::startContinuous()
{
    const bool agreed = MeasurementStateDecorator::startContinuous();
    // A refused start leaves the flag as it was, so single touches keep their beep.
    if (agreed)
        m_continuous = true;
    return agreed;
}

void InvertedPenMeasurementState::endContinuous()
{
    MeasurementStateDecorator::endContinuous();
    m_continuous = false;
    (void)autoTrim();
}

bool InvertedPenMeasurementState::addPoint(const Ulv::Vec3& point, int /*kind*/, const std::vector<Ulv::Vec3>&)
{
    // True means the touch was stored; the wrapped state hears nothing of it until a fit succeeds.
    m_points.push_back(point);
    if (!m_continuous && m_services)
        m_services->sound->confirmBeep(false);
    return true;
}

bool InvertedPenMeasurementState::autoTrim()
{
    // The list is emptied before any check, so a failed fit or a pen index out of range also uses
    // up the touches and the next attempt starts from none.
    const std::vector<Ulv::Vec3> points = std::move(m_points);
    m_points.clear();
    const TqnSD::MsrPenList& pens = m_model->pens();
    const int16_t index = m_model->penIndex();
    bool added = false;
    if (index >= 0 && index < pens.count()) {
        const TqnSD::MsrPen& pen = pens[index];
        const TqnSD::InvertedPenLimits limits { pen.length(), pen.iptMinSpread(), pen.iptMaxError(),
            pen.iptMinSpread2() };
        const TqnSD::InvertedPenFitResult fit = TqnSD::fitInvertedPen(points, limits, m_random);
        if (fit.fitted()) {
            const Ulv::Vec3 centre(fit.centre.x, fit.centre.y, fit.centre.z, false);
            if (m_services) {
                // The lock ends with this block, before the beep below reports the result.
                const SoundLock lock(*m_services->sound);
                added = MeasurementStateDecorator::addPoint(centre, kComputedPoint, points);
            }
            else
                added = MeasurementStateDecorator::addPoint(centre, kComputedPoint, points);
        }
    }
    if (m_services) {
        if (added)
            m_services->sound->confirmBeep(true);
        else
            m_services->sound->errorBeep(true);
    }
    return added;
}

bool InvertedPenMeasurementState::newContour()
{
    m_points.clear();
    return MeasurementStateDecorator::newContour();
}

bool InvertedPenMeasurementState::newLayer()
{
    m_points.clear();
    return MeasurementStateDecorator::newLayer();
}

bool InvertedPenMeasurementState::undo()
{
    m_points.clear();
    return MeasurementStateDecorator::undo();
}

bool InvertedPenMeasurementState::clearContour()
{
    m_points.clear();
    return MeasurementStateDecorator::clearContour();
}

RemoteButtonDescriptions InvertedPenMeasurementState::buttonDescriptions()
{
    RemoteButtonDescriptions d = MeasurementStateDecorator::buttonDescriptions();
    d[kButton1Short].text = tr("Add construction point");
    d[kButton1Long].text = tr("Add point");
    // After three touches the long press is still disabled; the fourth enables it, unless a
    // continuous run is on.
    d[kButton1Long].enabled = d[kButton1Short].enabled && !m_continuous && m_points.size() >= kFewestConstructionPoints;
    return d;
}

} // namespace FieldMeasuring
