#pragma once
// The survey's side of the reference and target point commands of the command set, which cannot
// reach this library: a survey state built for the command's measurement, put on the device
// controller's chain while the command runs and taken off again on every way out.

#include <QtCore/QPointer>

#include "commands/CommandSurvey.h"
#include "modes/survey/SurveyMode.h"

namespace FieldDrawing {
class DrawingFrame;
}
namespace FieldMeasuring {
class ExternalDevicesController;
}
namespace Tqn::Ipc {
class ServiceProxies;
}

namespace FieldModes {

class SurveyPromptPanel;

// What the window hands the commands before a start. Without a controller no survey can run and
// the command ends at once.
struct SurveyCommandContext {
    QPointer<FieldMeasuring::ExternalDevicesController> controller;
    QPointer<FieldDrawing::DrawingFrame> view;
    Tqn::Ipc::ServiceProxies* services = nullptr;
    QPointer<SurveyPromptPanel> panel;
    // The reference-model wizard for a measurement not yet referenced (phase 0).
    SurveyModeHooks hooks;
};

// Phase 0 runs the survey with every option but the target points after the alignment; phase 1
// with none. The state goes off the chain at once when the command ends and is deleted once
// control is back in the event loop, since the reference command ends from inside the survey's
// own Done.
FieldCommands::SurveyCommandOps surveyCommandOps(SurveyCommandContext context);

} // namespace FieldModes
