/*
 * Passes measured points to the survey mode first and, once target points are being measured, on
 * to the wrapped state as well. With the circle or offset method it holds the single measurements
 * back and reduces them to one computed point. The survey's point list and the last contour have
 * to stay in step, so undoing and clearing take points from both. Beeps report the outcome through
 * the sound service, if there is one.
 */
#include "modes/survey/SurveyMeasurementState.h"

#include <algorithm>

#include <QtCore/QString>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"
#include "modes/survey/SurveyPromptPanel.h"
#include "modes/survey/SurveyReferenceLayers.h"

namespace FieldModes {

SurveyMeasurementState::SurveyMeasurementState(TqnSD::MsrDataModel* measurement, FieldDrawing::DrawingFrame* view,
    Tqn::Ipc::ServiceProxies* services, FieldMeasuring::ExternalDevicesController* controller, SurveyPromptPanel* panel,
    const TqnSD::SurveyOptions& options, int phase, SurveyModeHooks hooks)
    : m_services(services)
    , m_measurement(measurement)
    , m_mode(measurement, services, controller, view, panel, options, phase, std::move(hooks))
{
    // Runs after m_mode is built: its start may import reference layers, and only then can the
    // last layer be judged fit to measure into.
    prepareLayer();
}

SurveyMeasurementState::~SurveyMeasurementState() = default;

void SurveyMeasurementState::confirmBeep(bool flag) const
{
    if (m_services && m_services->sound)
        m_services->sound->confirmBeep(flag);
}

void SurveyMeasurementState::errorBeep() const
{
    if (m_services && m_services->sound)
        m_services->sound->errorBeep(false);
}

double SurveyMeasurementState::penRadius() const
{
    // Without a current pen the radius is 0, so the offset method then computes with no probe
    // radius.
    const TqnSD::MsrPen* pen = TqnSD::EditSupport::currentPen(*m_measurement);
    return pen ? pen->rad() : 0.0;
}

bool SurveyMeasurementState::lastLayerIsReference() const
{
    const int32_t n = m_measurement->layers().count();
    if (n == 0)
        return false;
    return isSurveyReferenceLayer(m_measurement->layers()[n - 1]);
}

int32_t SurveyMeasurementState::lastContourPoints() const
{
    const int32_t n = m_measurement->layers().count();
    if (n == 0)
        return 0;
    const TqnSD::MsrLayer& layer = m_measurement->layers()[n - 1];
    const TqnSD::MsrPoly* poly = layer.polyAt(layer.count() - 1);
    return poly ? poly->count() : 0;
}

void SurveyMeasurementState::prepareLayer()
{
    TqnSD::MsrDataModel& m = *m_measurement;
    // Measured contours must not go into a reference layer, so a new layer is added after it. Its
    // name is the layer count plus one: with two layers present it is called "3".
    if (m.layers().count() == 0 || lastLayerIsReference())
        m.layers().addLayer(reinterpret_cast<const char16_t*>(QString::number(m.layers().count() + 1).utf16()));
    TqnSD::MsrLayer& layer = m.layers()[m.layers().count() - 1];
    if (!layer.setProjection(6, Ulv::Trf3(), false)) {
        layer.setPlaneMode(TqnSD::PlaneNone);
        layer.setPlaneTransformation(Ulv::Trf3());
    }
    const TqnSD::MsrPoly* last = layer.polyAt(layer.count() - 1);
    // An open contour is kept, so a repeated call does not pile up empty ones.
    if (last == nullptr || last->isClosed())
        m.newPoly(layer, false);
}

bool SurveyMeasurementState::addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples)
{
    if (!m_mode.needsMorePoints())
        return false;
    TqnSD::SurveyPoint survey { point.x, point.y, point.z, 0.0 };
    const int method = m_mode.measureMethod();
    if (method != SurveyMode::kStandard) {
        // The number of points to hold before the completing one: the third circle point gives the
        // centre, and the fourth point of the offset method is the one moved off the plane of the
        // first three.
        const size_t held = method == SurveyMode::kCircleCenter ? 2 : 3;
        if (m_methodPoints.size() < held) {
            m_methodPoints.push_back(point);
            m_mode.setMethodPointCount(static_cast<int>(m_methodPoints.size()));
            confirmBeep(false);
            return true;
        }
        const auto at = [&](size_t i) {
            return Tqn::Point3D { m_methodPoints[i].x, m_methodPoints[i].y, m_methodPoints[i].z };
        };
        const Tqn::Point3D t { point.x, point.y, point.z };
        const std::optional<Tqn::Point3D> computed = method == SurveyMode::kCircleCenter
            ? TqnSD::surveyCircleCenter(at(0), at(1), t)
            : TqnSD::surveyOffsetPoint(at(0), at(1), at(2), t, penRadius());
        // Cleared before the result is checked, so a failed computation also starts again at the
        // first method point.
        m_methodPoints.clear();
        m_mode.setMethodPointCount(0);
        if (!computed) {
            errorBeep();
            return false;
        }
        survey.x = computed->x;
        survey.y = computed->y;
        survey.z = computed->z;
    }
    if (!m_mode.addMeasuredPoint(survey, penRadius())) {
        errorBeep();
        return false;
    }
    // A reference point ends here: false is returned although the survey took it, and the wrapped
    // state never sees it.
    if (m_mode.phase() == 0) {
        confirmBeep(false);
        return false;
    }
    emit targetPointsChanged();
    return wrapped() ? wrapped()->addPoint(Ulv::Vec3(survey.x, survey.y, survey.z), kind, samples) : false;
}

bool SurveyMeasurementState::newContour()
{
    if (m_mode.phase() != 1 || !m_mode.targetsDefined())
        return false;
    return MeasurementStateDecorator::newContour();
}

bool SurveyMeasurementState::newLayer()
{
    if (m_mode.phase() != 1 || !m_mode.targetsDefined())
        return false;
    return MeasurementStateDecorator::newLayer();
}

bool SurveyMeasurementState::undo()
{
    // Held method points are undone first, one per call; they are not yet part of the survey's
    // list.
    if (!m_methodPoints.empty()) {
        m_methodPoints.pop_back();
        m_mode.setMethodPointCount(static_cast<int>(m_methodPoints.size()));
        confirmBeep(false);
        return true;
    }
    if (m_mode.phase() == 0) {
        if (m_mode.removeMeasuredPoints(1)) {
            confirmBeep(false);
            return true;
        }
        errorBeep();
        return false;
    }
    if (!m_mode.targetsDefined()) {
        errorBeep();
        return false;
    }
    // An empty last contour has no survey point to give back, so the list is then left alone.
    if (lastContourPoints() > 0) {
        if (!m_mode.removeMeasuredPoints(1)) {
            errorBeep();
            return false;
        }
        emit targetPointsChanged();
    }
    if (lastLayerIsReference()) {
        errorBeep();
        return false;
    }
    if (!MeasurementStateDecorator::undo())
        return false;
    // The wrapped undo may have removed the contour or layer being measured into, so a usable one
    // is provided again.
    prepareLayer();
    return true;
}

bool SurveyMeasurementState::clearContour()
{
    // With a circle or offset method only the held method points go, in either phase; points
    // already computed stay.
    if (m_mode.measureMethod() != SurveyMode::kStandard) {
        m_methodPoints.clear();
        m_mode.setMethodPointCount(0);
    }
    else if (m_mode.phase() == 0) {
        m_mode.removeMeasuredPoints(static_cast<int>(m_mode.measuredPoints().size()));
    }
    else {
        if (!m_mode.targetsDefined())
            return false;
        // Capped at the survey's own count, because removeMeasuredPoints() refuses more than it
        // holds: 4 contour points against 3 survey points removes 3.
        const int k = std::min<int>(lastContourPoints(), static_cast<int>(m_mode.measuredPoints().size()));
        m_mode.removeMeasuredPoints(k);
        emit targetPointsChanged();
        return MeasurementStateDecorator::clearContour();
    }
    m_mode.updatePrompt();
    confirmBeep(true);
    return true;
}

} // namespace FieldModes
