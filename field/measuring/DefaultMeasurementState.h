#pragma once
// The state of the standard measuring mode: every point goes to the current contour (the last
// polyline of the last layer), with auto-trim marks, new contours and layers, undo and
// clearing. A layer's first contour that is too small or too straight for a reliable plane is
// held open behind a warning. While the measuring view is hidden nothing reaches the model.

#include "measuring/MeasurementState.h"

#include <memory>

namespace FieldDrawing {
class DrawingFrame;
}
namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
class MsrLayer;
} // namespace TqnSD

namespace FieldMeasuring {

class WarningDialog;

inline constexpr char kEnableAutoTrimKey[] = "EnableAutoTrim";
// The first contour passes when its two furthest points lie at least this far apart, and some
// point at least this far from the line through them (mm).
inline constexpr double kProjectionCheckSpan = 300.0;

class DefaultMeasurementState : public MeasurementState {
    Q_OBJECT
public:
    // projectionCheck: the stairs mode measures without it. The model and the view outlive the
    // state; the services may be null (no sound).
    DefaultMeasurementState(TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view,
        Tqn::Ipc::ServiceProxies* services, bool projectionCheck);
    ~DefaultMeasurementState() override;

    bool startContinuous() override;
    void endContinuous() override;
    bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) override;
    bool autoTrim() override;
    bool newContour() override;
    bool newLayer() override;
    bool undo() override;
    bool clearContour() override;
    RemoteButtonDescriptions buttonDescriptions() override;
    int deviceKind() override { return kRemoteControlDevice; }

    bool isContinuous() const { return m_continuous; }
    bool autoTrimEnabled() const { return m_autoTrimEnabled; }
    // Reads "EnableAutoTrim" again (the settings screen saved it while measuring) and describes
    // the remote buttons anew.
    void reloadSettings();
    // Null until the first warning.
    WarningDialog* warningDialog() const { return m_warningDialog.get(); }
    bool isWarningUp() const;

public slots:
    void onIgnoreProjectionWarning();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool projectionCheckPasses() const;
    TqnSD::MsrDataModel& model() const { return *m_model; }
    FieldDrawing::DrawingFrame* view() const { return m_view; }
    void confirmBeep(bool flag) const;
    void errorBeep(bool flag) const;

private:
    bool viewShown() const;
    void addMeasuringLayer();
    void refreshView() const;
    void showProjectionWarning();

    std::unique_ptr<WarningDialog> m_warningDialog;
    bool m_projectionCheck;
    TqnSD::MsrDataModel* m_model;
    FieldDrawing::DrawingFrame* m_view;
    Tqn::Ipc::ServiceProxies* m_services;
    bool m_continuous = false;
    bool m_autoTrimEnabled = false;
};

// Whether the projection check lets the contour of these points be followed by another: at
// least three points, the furthest pair at least kProjectionCheckSpan apart and a point at
// least as far from their line.
bool projectionSpanSufficient(const std::vector<Ulv::Vec3>& points);

} // namespace FieldMeasuring
