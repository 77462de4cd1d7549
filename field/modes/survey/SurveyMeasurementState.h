#pragma once
// The measuring state of a survey. It wraps the controller's current state, so every point,
// remote button and phone command passes the survey first: reference points stay in the survey,
// target points also go on to the wrapped state and so into the measurement. Points may be
// measured directly, as the centre of a circle of three points, or on a plane of three points
// compensated by the probe radius.

#include <vector>

#include "base/geometry/Geometry.h"
#include "measuring/MeasurementState.h"
#include "modes/survey/SurveyMode.h"

namespace FieldModes {

class SurveyMeasurementState : public FieldMeasuring::MeasurementStateDecorator {
    Q_OBJECT
public:
    // The survey mode's start may fail (std::runtime_error, see SurveyMode); nothing is left
    // behind then.
    SurveyMeasurementState(TqnSD::MsrDataModel* measurement, FieldDrawing::DrawingFrame* view,
        Tqn::Ipc::ServiceProxies* services, FieldMeasuring::ExternalDevicesController* controller,
        SurveyPromptPanel* panel, const TqnSD::SurveyOptions& options, int phase, SurveyModeHooks hooks = {});
    ~SurveyMeasurementState() override;

    bool startContinuous() override { return false; }
    void endContinuous() override { }
    bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) override;
    bool autoTrim() override { return false; }
    bool newContour() override;
    bool newLayer() override;
    bool undo() override;
    bool clearContour() override;
    int deviceKind() override { return FieldMeasuring::kSurveyDevice; }

    SurveyMode& surveyMode() { return m_mode; }
    const std::vector<Ulv::Vec3>& methodPoints() const { return m_methodPoints; }
    // A measuring layer last, in 3D, with an open contour to measure into.
    void prepareLayer();

signals:
    void targetPointsChanged();

private:
    void confirmBeep(bool flag) const;
    void errorBeep() const;
    double penRadius() const;
    // Points in the last contour of the last layer.
    int32_t lastContourPoints() const;
    bool lastLayerIsReference() const;

    Tqn::Ipc::ServiceProxies* m_services;
    TqnSD::MsrDataModel* m_measurement;
    SurveyMode m_mode;
    std::vector<Ulv::Vec3> m_methodPoints;
};

} // namespace FieldModes
