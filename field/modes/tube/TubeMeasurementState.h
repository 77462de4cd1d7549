#pragma once
// The measuring state of the tube mode: start point, straights of six or more points on the
// surface, optional points on the outside of a bend, end point, each group closed with "Next
// section" into a layer of its own and interpreted by its number of points. The status panel
// shows the prompt and sets the diameter, a common bend radius and the advanced settings, each
// change one undo step. Next in the main window checks the sections against the master and
// computes the check's transforms and output tables.

#include <memory>

#include <QtCore/QPointer>

#include <functional>

#include "commands/TubeSectionEditor.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDisplay2.h"
#include "measuring/MeasurePanels.h"
#include "measuring/MeasurementState.h"
#include "modes/tube/TubeLayers.h"

namespace FieldMeasuring {
class MeasureTubeSettingsDlg;
} // namespace FieldMeasuring
namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldModes {

class TubeMeasurementState : public FieldMeasuring::MeasurementState, public FieldCommands::TubeSectionEditor {
    Q_OBJECT
public:
    // The measurement outlives the state; the view, services and panel may be null.
    TubeMeasurementState(TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view,
        Tqn::Ipc::ServiceProxies* services, FieldMeasuring::MeasureTubePanel* panel);
    ~TubeMeasurementState() override;

    bool startContinuous() override;
    void endContinuous() override;
    bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) override;
    bool autoTrim() override { return false; }
    bool newContour() override;
    bool newLayer() override { return false; }
    bool undo() override;
    bool clearContour() override;
    FieldMeasuring::RemoteButtonDescriptions buttonDescriptions() override;
    int deviceKind() override { return FieldMeasuring::kRemoteControlDevice; }

    // The prompt into the panel; with onlyWhenVisible nothing while the panel is hidden.
    void updatePrompt(bool onlyWhenVisible);
    QString prompt() const;
    // Diameter and common bend radius into the panel.
    void updatePanel();

    // The tube interpretation the tube commands use.
    TubeLayers& tubeLayers() { return m_layers; }
    bool processTubeLayer(TqnSD::MsrLayer& layer) { return m_layers.processTubeLayer(layer); }
    void resetTube() { m_layers.resetTube(); }
    void removeTubeLayer(TqnSD::MsrLayer& layer) { m_layers.removeTubeLayer(layer); }
    void rebuildTube();

    // FieldCommands::TubeSectionEditor: what the tube delete and order commands do through it.
    QObject* editorObject() override { return this; }
    void startOrdering() override;
    bool assignNextSection(int32_t layerIndex) override;
    bool deleteSectionLayer(int32_t layerIndex) override;
    bool isTubeLayerName(const QString& name) const override;
    void updateTubePrompt() override { updatePrompt(true); }
    QWidget* measuringPanel() const override { return m_panel; }

    // Next: false when the templater must measure on (told in a message box).
    bool nextSection();
    // The alignment and comparison transforms and the output tables. A measurement that holds
    // no measured point, where this run typed no value either, gets none and counts as
    // unmodified, unless it was changed before the run (a saved one's settings or information,
    // the information typed for a new one).
    void prepareTubeCheck();
    // No point in any layer, no tube section and no value typed or changed in this run.
    bool measuredNothing() const;

    FieldMeasuring::MeasureTubePanel* statusPanel() const { return m_panel; }
    bool isStreaming() const { return m_streaming; }
    TqnSD::MsrDataModel& model() const { return *m_model; }

    // How the advanced dialog runs; tests answer it without a modal loop.
    using SettingsRunner = std::function<int(FieldMeasuring::MeasureTubeSettingsDlg&)>;
    void setSettingsRunner(SettingsRunner runner) { m_settingsRunner = std::move(runner); }

public slots:
    void on_statusPanel_tubeDiameterSet();
    void on_statusPanel_bendRadiusSet();
    void on_statusPanel_advancedButtonClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool viewShown() const;
    void repaint() const;
    void clearHistory();
    void updateEditButtons() const;
    void pushUndo();
    // A change the templater made in this run (typed values, tube settings, reordering).
    void markRunChanged();
    void addMeasuringLayer();
    // Tells why the group of points was not taken as the next straight.
    void refuseStraight(int32_t points) const;
    void keepInSight(const Ulv::Vec3& point) const;
    void confirmBeep(bool flag) const;
    void errorBeep(bool flag) const;

    TqnSD::MsrDataModel* m_model;
    QPointer<FieldDrawing::DrawingFrame> m_view;
    Tqn::Ipc::ServiceProxies* m_services;
    QPointer<FieldMeasuring::MeasureTubePanel> m_panel;
    TubeLayers m_layers;
    bool m_streaming = false;
    bool m_runChanged = false;
    bool m_changedBefore = false;
    std::unique_ptr<TqnSD::MsrDisplay2::Options> m_savedDisplay;
    SettingsRunner m_settingsRunner;
};

} // namespace FieldModes
