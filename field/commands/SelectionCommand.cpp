/*
 * Wraps the entry points of a selection command so that the derived class's hooks run under one
 * exception guard. A hook that throws leads to fail(), which undoes the open step, reports the
 * error and takes the command off the stack. The view is fetched from the stack on first use and
 * kept, and the model is reached through it.
 */
#include "commands/SelectionCommand.h"

#include <QtCore/QLoggingCategory>

#include <exception>

#include "base/Exceptions.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "commands/CommandWindow.h"
#include "commands/DrawingCommand.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "measurement/MsrDataModel.h"

Q_LOGGING_CATEGORY(lcSelectionCommand, "tracelon.commands")

namespace FieldCommands {

SelectionCommand::SelectionCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : BgCommand(stack)
    , m_services(services)
{
}

bool SelectionCommand::guarded(const std::function<void()>& body)
{
    return runGuarded(body, [this](const QString& what) { fail(what); });
}

void SelectionCommand::fail(const QString& what)
{
    // The open step goes back first, so that the repaint below shows the restored model.
    revertOpenStep(model());
    try {
        if (m_view)
            m_view->update();
    }
    catch (const std::exception& e) {
        // A second exception is logged and swallowed here; otherwise it would skip both the
        // message and finish().
        qCWarning(lcSelectionCommand) << "repainting failed:" << e.what();
    }
    // The drawing commands' texts: one translation serves both.
    tellCommandFailed(m_view, metaObject()->className(), what);
    // Finishing comes last, because the stack may drop the command here and the lines above still
    // use its members.
    finish();
}

void SelectionCommand::activate()
{
    guarded([&] { onActivate(); });
}

void SelectionCommand::suspend()
{
    guarded([&] { onSuspend(); });
}

void SelectionCommand::resume()
{
    guarded([&] { onResume(); });
}

void SelectionCommand::deactivate()
{
    guarded([&] { onDeactivate(); });
}

void SelectionCommand::processPick(const TqnSD::MsrAbstractPickResult* pick)
{
    if (!pick)
        return;
    guarded([&] { onPick(*pick); });
}

FieldDrawing::DrawingFrame* SelectionCommand::view()
{
    if (!m_view)
        m_view = stack()->drawingView();
    return m_view;
}

TqnSD::MsrDataModel* SelectionCommand::model()
{
    FieldDrawing::DrawingFrame* v = view();
    return v ? v->model() : nullptr;
}

void SelectionCommand::finish()
{
    // The base command and the stacked ones leave by different calls. When the command is in
    // neither place nothing happens, which is what makes a repeated call harmless.
    if (stack()->baseCommand() == this) {
        stack()->cancelBaseCommand();
        return;
    }
    for (int32_t l = 0; l < FieldDrawing::ViewCommandStack::kLevels; ++l)
        if (stack()->levelCommand(l) == this) {
            stack()->commandFinished(this);
            return;
        }
}

void SelectionCommand::clearSelection()
{
    if (FieldDrawing::DrawingFrame* v = view())
        if (FieldDrawing::SelectionModel* s = v->selection())
            s->clear();
}

void SelectionCommand::refresh()
{
    if (FieldDrawing::DrawingFrame* v = view()) {
        v->setDisplayCompensatedContour(true);
        v->update();
    }
    if (stack()->window())
        stack()->window()->updateEditButtons();
}

void SelectionCommand::warnBeep() const
{
    if (m_services && m_services->sound)
        m_services->sound->warnBeep();
}

} // namespace FieldCommands
