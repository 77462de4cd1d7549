// The survey mode in the window: its prompt panel above the drawing view, its report page, the
// measuring state the survey page's start wraps around the controller's chain (with the
// reference-model wizard as its reference choice), and the report that the survey page's Next
// stores before the report page shows it.

#include "shell/HostedWidget.h"
#include "shell/Startup.h"
#include "shell/Tracelon8_3D.h"

#include "modes/survey/ReferenceMeasurementDialog.h"
#include "modes/survey/ReferenceModelDialog.h"
#include "modes/survey/SurveyCommandSupport.h"
#include "modes/survey/SurveyFrame.h"
#include "modes/survey/SurveyMeasurementState.h"
#include "modes/survey/SurveyMode.h"
#include "modes/survey/SurveyPromptPanel.h"
#include "modes/survey/SurveyReport.h"
#include "modes/survey/SurveyReportQuestion.h"

#include "core/PageFrames.h"
#include "measuring/ExternalDevicesController.h"

#include "measurement/MsrDataModel.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

namespace FieldShell {

namespace {
namespace survey_entries {

// Connects the window to the survey mode through callbacks that the window keeps in its
// SpecialModeEntries. One callback builds the measuring state when a survey starts. The later ones
// look that state up again through surveyState, and read the target points from the survey held in
// the window's measurement. With no survey running or no measurement loaded, the completeness
// check answers false and the report step does nothing. The panel and the report frame are held as
// QPointers, which turn null once the widget is destroyed.
Q_LOGGING_CATEGORY(lcSurveyStart, "tracelon.survey.start")

} // namespace survey_entries
} // namespace

namespace se = survey_entries;

// Gives both parts of a choice or none: a cancelled dialog, a missing reference measurement and a
// missing survey reference all end in nullopt. The measuring state and the survey commands share
// it as their chooseReference hook.
std::optional<FieldModes::SurveyReferenceChoice> chooseSurveyReference(
    Tqn::Ipc::ServiceProxies* services, const TqnSD::SurveyOptions& options, QWidget* parent)
{
    // The four options go over by position, not by name, so their order has to follow the dialog's
    // own.
    FieldModes::ReferenceModelDialog dialog(
        services, { options.withTargets, options.fourPoints, options.twoPointsInclino, options.connect321 }, parent);
    // Its run centres it over the main window.
    if (dialog.exec() != QDialog::Accepted || dialog.referenceMeasurement() == nullptr)
        return std::nullopt;
    FieldModes::SurveyReferenceChoice choice;
    // The dialog keeps its model for its preview until it goes; the survey copies its contours.
    choice.reference = std::make_unique<TqnSD::MsrDataModel>(*dialog.referenceMeasurement());
    choice.survey = dialog.takeSurveyReference();
    if (!choice.survey)
        return std::nullopt;
    return choice;
}

// Asks the controller at every call and keeps nothing, as the current state changes while the
// program runs. Null means that there is no controller or no survey state, so callers test the
// result before using it.
FieldModes::SurveyMeasurementState* surveyState(Tracelon8_3D& window)
{
    FieldMeasuring::ExternalDevicesController* controller = window.measuringController();
    return controller
        ? FieldMeasuring::findMeasurementState<FieldModes::SurveyMeasurementState>(controller->currentState())
        : nullptr;
}

void addSurveyModeEntries(Tracelon8_3D& window)
{
    QPointer<FieldModes::SurveyPromptPanel> panel
        = hostedWidget<FieldModes::SurveyPromptPanel>(window.form().surveyPromptPanel, "surveyPromptPanelForm");
    QPointer<FieldModes::SurveyFrame> frame
        = hostedWidget<FieldModes::SurveyFrame>(window.form().surveyFrame, "surveyReportFrame");

    // Works on a copy of the present entries, so that what the stairs and tube modes set earlier
    // survives when the whole set is written back at the end.
    SpecialModeEntries entries = window.specialModes();
    entries.makeSurveyState
        = [panel](Tracelon8_3D& w, TqnSD::MsrDataModel& model, Tqn::Ipc::ServiceProxies* services,
              FieldMeasuring::ExternalDevicesController& controller,
              std::function<void()> targetsChanged) -> std::unique_ptr<FieldMeasuring::MeasurementStateDecorator> {
        FieldModes::SurveyModeHooks hooks;
        hooks.chooseReference = &chooseSurveyReference;
        // Only a std::runtime_error becomes a null result, meaning no survey was started; other
        // exceptions go on to the caller.
        try {
            auto state = std::make_unique<FieldModes::SurveyMeasurementState>(&model, w.form().drawingFrame, services,
                &controller, panel.data(), TqnSD::SurveyOptions::all(), 0, std::move(hooks));
            // An empty std::function would throw when called, so it is not connected. With the
            // window as context, the connection ends with the state or the window, whichever goes
            // first.
            if (targetsChanged)
                QObject::connect(state.get(), &FieldModes::SurveyMeasurementState::targetPointsChanged, &w,
                    [targetsChanged] { targetsChanged(); });
            return state;
        }
        catch (const std::runtime_error& e) {
            // "invalid projection" and "user aborted": the survey has told the templater already.
            qCInfo(se::lcSurveyStart) << "survey not started:" << e.what();
            return nullptr;
        }
    };
    entries.surveyTargetsComplete = [](Tracelon8_3D& w) {
        FieldModes::SurveyMeasurementState* state = surveyState(w);
        const TqnSD::MsrDataModel* model = w.measurement();
        if (state == nullptr || model == nullptr || model->survey() == nullptr)
            return false;
        const FieldModes::SurveyMode& mode = state->surveyMode();
        const std::size_t targets = model->survey()->targetPoints.size();
        // With 4 targets, 3 measured points give false and 4 or 5 give true. The test for targets
        // > 0 matters because 0 measured points would otherwise complete a survey of 0 targets.
        return mode.phase() == 1 && mode.targetsDefined() && targets > 0 && mode.measuredPoints().size() >= targets;
    };
    entries.storeTargetPointDeviations = [](Tracelon8_3D& w) {
        FieldModes::SurveyMeasurementState* state = surveyState(w);
        TqnSD::MsrDataModel* model = w.measurement();
        if (state == nullptr || model == nullptr || model->survey() == nullptr)
            return;
        FieldModes::createSurveyReport(*model, state->surveyMode().measuredPoints(), model->survey()->targetPoints,
            FieldModes::surveyReportQuestionBox(&w));
    };
    entries.chooseReferenceMethod
        = [](Tracelon8_3D& w) { return FieldModes::ReferenceMeasurementDialog::choose(w.form().drawingFrame); };
    entries.prepareSurveyCommand
        = [panel](Tracelon8_3D& w, FieldCommands::Command& command, Tqn::Ipc::ServiceProxies* services) {
              auto* survey = dynamic_cast<FieldCommands::SurveyCommand*>(&command);
              if (!survey)
                  return;
              // Filled anew for each command, so it carries the controller and services of that
              // moment; commands of other kinds have already returned unchanged.
              FieldModes::SurveyCommandContext context;
              context.controller = w.measuringController();
              context.view = w.form().drawingFrame;
              context.services = services;
              context.panel = panel;
              context.hooks.chooseReference = &chooseSurveyReference;
              survey->setOps(FieldModes::surveyCommandOps(std::move(context)));
          };
    entries.showSurveyStatistics = [frame](Tracelon8_3D& w) {
        // Without a measurement the frame is not touched, since setMeasurement is given a
        // dereferenced pointer.
        if (frame && w.measurement())
            frame->setMeasurement(*w.measurement());
    };
    window.setSpecialModes(std::move(entries));
}

} // namespace FieldShell
