#include "commands/SelectionCommand.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <exception>

#include "base/Exceptions.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "commands/CmdStack.h"
#include "commands/CommandWindow.h"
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
    try {
        body();
        return true;
    }
    catch (const std::exception& e) {
        fail(QString::fromStdString(Ulv::describeException(e)));
    }
    catch (...) {
        fail(QStringLiteral("unknown exception"));
    }
    return false;
}

void SelectionCommand::fail(const QString& what)
{
    // A step begun and not closed is put back before anyone sees the model again.
    if (TqnSD::MsrDataModel* m = model()) {
        try {
            if (m->undoStack().pending())
                m->undoStack().revertStep();
        }
        catch (const std::exception& e) {
            qCWarning(lcSelectionCommand) << "reverting the open step failed:" << e.what();
        }
    }
    qCWarning(lcSelectionCommand) << metaObject()->className() << "stopped:" << what;
    try {
        if (m_view)
            m_view->update();
        // The drawing commands' texts: one translation serves both.
        Kit::MsgBox::critical(m_view, QCoreApplication::translate("FieldCommands::DrawingCommand", "Command Failed"),
            QCoreApplication::translate("FieldCommands::DrawingCommand",
                "The command stopped on an internal error.\nThe measurement was left as it was.\n%1")
                .arg(what),
            Kit::MsgBox::Ok);
    }
    catch (const std::exception& e) {
        qCWarning(lcSelectionCommand) << "telling the failure failed:" << e.what();
    }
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
