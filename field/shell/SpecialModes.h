#pragma once
// What the tube, stairs and survey pages of the main window ask of the frames and measuring
// states of those modes. The modes fill the entries they provide; a page button whose entries
// are not all filled stays disabled.

#include <functional>
#include <memory>

namespace TqnSD {
class MsrDataModel;
}

namespace FieldCommands {
class Command;
}

namespace FieldMeasuring {
class ExternalDevicesController;
class MeasurementState;
class MeasurementStateDecorator;
} // namespace FieldMeasuring

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldShell {

class Tracelon8_3D;

struct SpecialModeEntries {
    using Window = Tracelon8_3D;

    // Tube measuring: whether the controller's current state is a tube state; its check of the
    // measured sections against the master tube (false: refused, with its own message); its
    // writing of the sections into the measurement's tube-check data; handing that state and
    // data to the tube delete or order command.
    std::function<bool(Window&)> isTubeState;
    std::function<bool(Window&)> tubeNextSection;
    std::function<void(Window&)> updateTubeCheckData;
    std::function<void(Window&, FieldCommands::Command&)> prepareTubeCommand;
    // The tube check frame. show true: hands it the measurement's tube-check data, refreshes it,
    // shows the first page of its stacks and re-reads its inspection configuration; the number
    // of sections of that data. show false: gives it no data and refreshes it; 0.
    std::function<int(Window&, bool show)> showTubeCheck;
    // The measuring state of tube measuring for the measurement (the window's drawing view and
    // tube panel); without it tube measuring runs the standard state.
    std::function<std::unique_ptr<FieldMeasuring::MeasurementState>(
        Window&, TqnSD::MsrDataModel&, Tqn::Ipc::ServiceProxies*)>
        makeTubeState;

    // The stairs frame (it keeps the measured measurement and owns the fitted one).
    // fitStairs with a measurement fits it (false: failed, told); with none it forgets both.
    std::function<bool(Window&, TqnSD::MsrDataModel* measured)> fitStairs;
    std::function<TqnSD::MsrDataModel*(Window&)> fittedStairs;
    // The frame keeps the measurement handed to it and hands back the other of its two: the
    // fitted one for the window's measured one; a second call with what it handed back
    // restores both.
    std::function<std::unique_ptr<TqnSD::MsrDataModel>(Window&, std::unique_ptr<TqnSD::MsrDataModel>)>
        exchangeStairsModels;
    std::function<bool(Window&)> checkParameterLimits;
    std::function<void(Window&)> storeStepAttributes;
    // After the step attributes are stored: true when no glue margin is negative or the user
    // goes on (the measured going taken, or proceeding anyway); false keeps the page.
    std::function<bool(Window&)> checkStoneMargins;
    std::function<bool(Window&)> buildTreadsAndRisers;
    std::function<void(Window&)> generateStepSketches;
    std::function<void(Window&)> writeFittingReport;
    std::function<void(Window&)> showStairsModelPage;
    std::function<void(Window&)> showStairsCheckPage;
    // True while the frame shows its check tab.
    std::function<bool(Window&)> stairsCheckTabShown;
    std::function<void(TqnSD::MsrDataModel&)> incrementStairsModCount;
    // The measuring state of stairs measuring for the measurement (the window's drawing view and
    // stairs panel); without it stairs measuring runs the standard state.
    std::function<std::unique_ptr<FieldMeasuring::MeasurementState>(
        Window&, TqnSD::MsrDataModel&, Tqn::Ipc::ServiceProxies*)>
        makeStairsState;
    // Hands the controller's stairs state (when the chain holds one) to the walk-line command.
    std::function<void(Window&, FieldCommands::Command&)> prepareWalklineCommand;

    // Survey: true when the chain holds a survey state in its target phase with as many measured
    // target points as the measurement defines; storing the deviations it measured; the survey
    // frame's statistics of the measurement.
    std::function<bool(Window&)> surveyTargetsComplete;
    std::function<void(Window&)> storeTargetPointDeviations;
    std::function<void(Window&)> showSurveyStatistics;
    // The survey's measuring state for the measurement, to wrap the controller's chain; it calls
    // targetsChanged whenever its target points change. Null when the start was refused or
    // cancelled: the survey has then told the templater why.
    std::function<std::unique_ptr<FieldMeasuring::MeasurementStateDecorator>(Window&, TqnSD::MsrDataModel&,
        Tqn::Ipc::ServiceProxies*, FieldMeasuring::ExternalDevicesController&, std::function<void()> targetsChanged)>
        makeSurveyState;
    // The reference button's choice of method: 0 select points, 1 reference model, 2 neither,
    // -1 cancelled (ReferenceMeasurementDialog).
    std::function<int(Window&)> chooseReferenceMethod;
    // Hands the running controller, the drawing view and the survey panel to the reference or
    // target points command before it starts.
    std::function<void(Window&, FieldCommands::Command&, Tqn::Ipc::ServiceProxies*)> prepareSurveyCommand;
};

} // namespace FieldShell
