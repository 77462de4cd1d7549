#include "modes/survey/SurveyCommandSupport.h"

#include <memory>

#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/Survey.h"
#include "measuring/ExternalDevicesController.h"
#include "modes/survey/SurveyMeasurementState.h"
#include "modes/survey/SurveyPromptPanel.h"

namespace FieldModes {

namespace {
namespace survey_command_support {

class Session final : public FieldCommands::SurveySession {
public:
    bool needsMorePoints() const override { return !state || state->surveyMode().needsMorePoints(); }
    void updatePrompt() override
    {
        if (state)
            state->surveyMode().updatePrompt();
    }
    void repaint() override
    {
        if (view)
            view->update();
    }
    void toggleTargetPoint(const Tqn::Point3D& point) override
    {
        // The survey record is the measurement's own (it only hands it out read-only); the
        // survey state gave a measurement without one a record at its start.
        if (model == nullptr || model->survey() == nullptr)
            return;
        auto* record = const_cast<TqnSD::MsrSurvey*>(model->survey());
        TqnSD::toggleTargetPoint(record->targetPoints, point);
        model->markChanged();
    }

    QPointer<SurveyMeasurementState> state;
    QPointer<FieldMeasuring::ExternalDevicesController> controller;
    QPointer<FieldDrawing::DrawingFrame> view;
    QPointer<SurveyPromptPanel> panel;
    TqnSD::MsrDataModel* model = nullptr;
    QMetaObject::Connection done;
};

} // namespace survey_command_support
} // namespace

namespace scs = survey_command_support;

FieldCommands::SurveyCommandOps surveyCommandOps(SurveyCommandContext context)
{
    FieldCommands::SurveyCommandOps ops;
    ops.begin = [context](int32_t phase, TqnSD::MsrDataModel& model, const TqnSD::SurveyOptions& options,
                    std::function<void()> onDone) -> FieldCommands::SurveySession* {
        if (!context.controller)
            return nullptr;
        // Throws when the survey refuses ("invalid projection", "user aborted"); it has told why.
        auto owned = std::make_unique<SurveyMeasurementState>(&model, context.view.data(), context.services,
            context.controller.data(), context.panel.data(), options, phase, context.hooks);
        auto session = std::make_unique<scs::Session>();
        session->state = owned.get();
        session->controller = context.controller;
        session->view = context.view;
        session->panel = context.panel;
        session->model = &model;
        if (phase == 0 && onDone) {
            SurveyMode* mode = &owned->surveyMode();
            // The survey's Done without a fit accepted nothing: the command keeps running.
            session->done = QObject::connect(mode, &SurveyMode::doneButtonClicked, mode, [mode, onDone] {
                if (mode->fit())
                    onDone();
            });
        }
        context.controller->pushDecorator(std::move(owned));
        if (context.panel)
            context.panel->show();
        return session.release();
    };
    ops.end = [](FieldCommands::SurveySession* session) {
        std::unique_ptr<scs::Session> owned(static_cast<scs::Session*>(session));
        if (!owned)
            return;
        if (owned->panel)
            owned->panel->hide();
        QObject::disconnect(owned->done);
        SurveyMeasurementState* state = owned->state;
        if (state == nullptr)
            return; // The chain went with its controller.
        // Until it is deleted, the panel's buttons no longer reach the survey.
        if (owned->panel)
            QObject::disconnect(owned->panel, nullptr, &state->surveyMode(), nullptr);
        std::unique_ptr<FieldMeasuring::MeasurementStateDecorator> removed
            = owned->controller ? owned->controller->removeDecorator(state) : nullptr;
        // Possibly called from within the survey's own Done signal: deleted once that has returned.
        if (removed)
            removed.release()->deleteLater();
        if (owned->view)
            owned->view->update();
    };
    return ops;
}

} // namespace FieldModes
