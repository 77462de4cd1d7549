#include "commands/CommandSurvey.h"

#include <QtCore/QPointer>

#include "measurement/MsrDataModel.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

SurveyCommand::SurveyCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services, int32_t phase)
    : DrawingCommand(stack, services)
    , m_phase(phase)
    , m_methods(phase == 0 ? TqnSD::SurveyOptions::referenceOnly() : TqnSD::SurveyOptions::none())
{
}

SurveyCommand::~SurveyCommand()
{
    // A command deleted while it runs leaves no survey state on the chain.
    endSession();
}

void SurveyCommand::endSession()
{
    SurveySession* session = m_session;
    m_session = nullptr;
    if (session && m_ops.end)
        m_ops.end(session);
}

void SurveyCommand::onActivate()
{
    endSession();
    if (!takeViewWithModel())
        return;
    if (!m_ops.complete()) {
        finish();
        return;
    }
    QPointer<SurveyCommand> self(this);
    SurveySession* session = nullptr;
    try {
        session = m_ops.begin(m_phase, *model(), m_methods, [self] {
            if (self)
                self->guarded([&] { self->onSurveyDone(); });
        });
    }
    catch (const std::exception&) {
        // The survey has told the templater why it cannot start.
        session = nullptr;
    }
    if (!session) {
        finish();
        return;
    }
    m_session = session;
}

void SurveyCommand::onResume()
{
    if (m_session)
        m_session->updatePrompt();
}

void SurveyCommand::onDeactivate()
{
    endSession();
}

void SurveyCommand::press(const QPoint& at)
{
    // Only the target points take taps, and only while the targets are not yet defined.
    if (m_phase != 1 || !m_session || m_session->needsMorePoints() || !model())
        return;
    TqnSD::MsrPickContResult pick;
    if (!pickAt(pick, at, TqnSD::MsrAbstractPickResult::EndPointKind, false))
        return;
    Ulv::Vec3 p = pick.pickedPoint();
    if (model()->hasNonIdentityTransform())
        p = model()->userTransformation() * p;
    m_session->toggleTargetPoint(Tqn::Point3D { p.x, p.y, p.z });
    m_session->repaint();
    m_session->updatePrompt();
}

CommandReferenceModel::CommandReferenceModel(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : SurveyCommand(stack, services, 0)
{
}

void CommandReferenceModel::onDoneButtonClicked()
{
    // The survey accepted the alignment before it said Done.
    deactivate();
    finish();
}

CommandTargetPoints::CommandTargetPoints(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : SurveyCommand(stack, services, 1)
{
}

} // namespace FieldCommands
