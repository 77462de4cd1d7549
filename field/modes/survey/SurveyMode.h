#pragma once
// One survey run: the measurement is aligned with a reference model by re-measured reference
// points, then the target points are measured and their deviations shown. The mode keeps the
// progress, writes the prompts into the prompt panel and the phone's survey link, paints the
// reference and target points over the drawing view and answers the panel's buttons and the
// phone's commands. The measuring state that embeds it feeds it the points.
//
// Whatever way the mode ends (also a start that fails half-way) the drawing view loses the
// painter and the phone link goes: both are held by members that release them themselves.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QtCore/QByteArray>
#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include "measurement/SurveyComputations.h"
#include "modes/survey/SurveyPhoneCommand.h"

class QPainter;
class QWidget;

namespace Kit {
class BluetoothReadWriteThread;
}
namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
class MsrOutputTable;
} // namespace TqnSD
namespace FieldDrawing {
class DrawingFrame;
}
namespace FieldMeasuring {
class BluetoothSurvey;
class ExternalDevicesController;
} // namespace FieldMeasuring

namespace FieldModes {

class SurveyPromptPanel;

// What the reference-model dialog hands back when accepted: the model to copy into the
// "Reference" layers and the survey record (method, reference and target points).
struct SurveyReferenceChoice {
    std::unique_ptr<TqnSD::MsrDataModel> reference;
    std::unique_ptr<TqnSD::MsrSurvey> survey;
};

// The dialogs the mode runs, replaceable so that the starter wires the reference-model wizard
// and tests answer without a modal loop. An empty function uses the built-in behaviour (none for
// the wizard: without one the start is cancelled).
struct SurveyModeHooks {
    // Runs the reference-model dialog with the options as its flags; none when cancelled.
    std::function<std::optional<SurveyReferenceChoice>(
        Tqn::Ipc::ServiceProxies* services, const TqnSD::SurveyOptions& options, QWidget* parent)>
        chooseReference;
    // Shows a deviation table modally (the deviations dialog by default).
    std::function<void(const TqnSD::MsrOutputTable& table, const QString& exportName)> showDeviations;
    // Does what a phone command stands for (the controller's remote buttons by default).
    std::function<void(SurveyPhoneCommand command)> phoneAction;
};

class SurveyMode : public QObject {
    Q_OBJECT
public:
    enum Method : int { kStandard = 0, kCircleCenter = 1, kOffsetCompensation = 2 };

    // measurement: not null; the others may be null and are not owned. Throws
    // std::runtime_error "invalid projection" or "user aborted" after telling the user why.
    SurveyMode(TqnSD::MsrDataModel* measurement, Tqn::Ipc::ServiceProxies* services,
        FieldMeasuring::ExternalDevicesController* controller, FieldDrawing::DrawingFrame* view,
        SurveyPromptPanel* panel, const TqnSD::SurveyOptions& options, int phase, SurveyModeHooks hooks = {});
    ~SurveyMode() override;

    // False when no more points are wanted, or (phase 0) when a complete set gave no fit.
    bool addMeasuredPoint(const TqnSD::SurveyPoint& point, double probeRadius);
    bool removeMeasuredPoints(int n);
    void setMethodPointCount(int n);
    bool needsMorePoints() const;
    void updatePrompt();
    void acceptReference();
    void showTargetDeviations();

    int phase() const { return m_phase; }
    bool targetsDefined() const { return m_targetsDefined; }
    int measureMethod() const { return m_method; }
    int methodPointCount() const { return m_methodPointCount; }
    const std::vector<TqnSD::SurveyPoint>& measuredPoints() const { return m_points; }
    const std::optional<TqnSD::MsrReferenceResult>& fit() const { return m_fit; }
    const TqnSD::SurveyOptions& options() const { return m_options; }
    // The texts last written: into the panel and to the phone.
    const QString& panelPrompt() const { return m_panelPrompt; }
    const QString& phonePrompt() const { return m_phonePrompt; }
    FieldMeasuring::BluetoothSurvey* link() const { return m_link.get(); }
    bool coordinateLinkConnected() const { return static_cast<bool>(m_coordinateConnection); }
    // The number of reference points (phase 0) or target points (phase 1) wanted.
    int pointLimit() const;
    // Paints the points over the view (the view's paint callback).
    void paint(QPainter* painter) const;

signals:
    void doneButtonClicked();

public slots:
    void onBluetoothConnectionChanged(Kit::BluetoothReadWriteThread* thread);
    void onBluetoothDataReceived(QByteArray bytes);
    void onDoneButtonClicked();
    void onRedoButtonClicked();
    void onDetailsButtonClicked();
    void onMeasureMethodChanged(int index);

private:
    // Clears the view's paint callback when the mode goes, whichever way.
    struct PainterSlot {
        QPointer<FieldDrawing::DrawingFrame> view;
        ~PainterSlot();
    };

    void startReference();
    void loadMeasuredPoints();
    void repaint() const;
    void setLink(Kit::BluetoothReadWriteThread* thread);
    void forwardPosition(bool on);
    void runPhoneCommand(SurveyPhoneCommand command);
    std::vector<TqnSD::MsrSurveyTarget> targets() const;

    TqnSD::SurveyOptions m_options;
    TqnSD::MsrDataModel* m_measurement;
    QPointer<FieldDrawing::DrawingFrame> m_view;
    QPointer<FieldMeasuring::ExternalDevicesController> m_controller;
    Tqn::Ipc::ServiceProxies* m_services;
    QPointer<SurveyPromptPanel> m_panel;
    SurveyModeHooks m_hooks;
    PainterSlot m_painter;
    std::unique_ptr<FieldMeasuring::BluetoothSurvey> m_link;
    QPointer<Kit::BluetoothReadWriteThread> m_linkThread;
    QMetaObject::Connection m_linkData;
    std::vector<TqnSD::SurveyPoint> m_points;
    std::optional<TqnSD::MsrReferenceResult> m_fit;
    int m_phase = 0;
    bool m_targetsDefined = false;
    QMetaObject::Connection m_coordinateConnection;
    int m_methodPointCount = 0;
    int m_method = kStandard;
    QString m_panelPrompt;
    QString m_phonePrompt;
};

} // namespace FieldModes
