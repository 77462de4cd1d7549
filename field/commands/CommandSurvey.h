#pragma once
// Two parts of the survey run from the edit screen on an open measurement: aligning it with its
// reference model (the survey fits the alignment from the measured reference points and, on its
// Done, stores it as the measurement's user transformation; then the command ends), and choosing
// the target points by tapping the measurement (each tap toggles one). Both put a survey state on
// the device controller's chain while they run and take it off again on every way out: Done,
// cancel, a failure or the command's deletion.
//
// The survey state belongs to the survey mode, above this library; the commands reach it through
// SurveyCommandOps, which the survey mode fills.

#include <functional>
#include <memory>

#include "commands/DrawingCommand.h"
#include "measurement/SurveyComputations.h"
#include "sketch/Point.h"

namespace FieldCommands {

// What the commands use of a running survey state.
class SurveySession {
public:
    virtual ~SurveySession() = default;
    // While true, taps do not count (the survey still measures its reference points, or the
    // targets are defined).
    virtual bool needsMorePoints() const = 0;
    virtual void updatePrompt() = 0;
    virtual void repaint() = 0;
    // The measurement's survey reference: the target within 0.001 mm removed, else the point added.
    virtual void toggleTargetPoint(const Tqn::Point3D& point) = 0;
};

struct SurveyCommandOps {
    // Builds the survey state for the measurement in phase 0 (reference points, calling onDone
    // once the alignment is accepted) or 1 (target points) with the methods the command offers,
    // puts it on the controller's chain and shows the survey panel; throws (the survey has told
    // why) or gives null when it cannot.
    std::function<SurveySession*(
        int32_t phase, TqnSD::MsrDataModel& model, const TqnSD::SurveyOptions& methods, std::function<void()> onDone)>
        begin;
    // Hides the panel, takes the session's state off the chain and deletes it. It may be called
    // from within the state's own Done: the state is then deleted once that call has returned
    // (deleteLater), never under its own feet.
    std::function<void(SurveySession* session)> end;

    bool complete() const { return begin && end; }
};

class SurveyCommand : public DrawingCommand {
    Q_OBJECT
public:
    SurveyCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services, int32_t phase);
    ~SurveyCommand() override;

    void setOps(SurveyCommandOps ops) { m_ops = std::move(ops); }
    // What the survey offers of its reference and measuring methods; the reference phase offers
    // every reference method without the target points, the target phase none, until the window
    // says otherwise.
    void setMethodOptions(const TqnSD::SurveyOptions& methods) { m_methods = methods; }
    const TqnSD::SurveyOptions& methodOptions() const { return m_methods; }
    // The running survey; null when none.
    SurveySession* session() const { return m_session; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;
    virtual void onSurveyDone() { }
    void endSession();

private:
    SurveyCommandOps m_ops;
    int32_t m_phase;
    TqnSD::SurveyOptions m_methods;
    SurveySession* m_session = nullptr;
};

// Aligns the measurement with its reference model; ends after the survey's Done.
class CommandReferenceModel : public SurveyCommand {
    Q_OBJECT
public:
    explicit CommandReferenceModel(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);

public slots:
    void onDoneButtonClicked();

protected:
    void onSurveyDone() override { onDoneButtonClicked(); }
};

// Toggles target points by taps until cancelled; the survey's Done marks them defined.
class CommandTargetPoints : public SurveyCommand {
    Q_OBJECT
public:
    explicit CommandTargetPoints(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);
};

} // namespace FieldCommands
