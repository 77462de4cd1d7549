#pragma once
// A base command that acts on the selection and on what the stacked selection command picks,
// with the drawing commands' guard around every entry point: an exception puts back a step the
// command had begun, is logged and shown in a critical box, and the command finishes.

#include <functional>

#include "commands/Command.h"

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrDataModel;
}

namespace FieldDrawing {
class DrawingFrame;
}

namespace FieldCommands {

class SelectionCommand : public BgCommand {
    Q_OBJECT
public:
    SelectionCommand(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void activate() final;
    void suspend() final;
    void resume() final;
    void deactivate() final;
    void processPick(const TqnSD::MsrAbstractPickResult* pick) final;

    // Runs body; an exception out of it ends the command as the header tells. False then.
    bool guarded(const std::function<void()>& body);

protected:
    virtual void onActivate() = 0;
    virtual void onPick(const TqnSD::MsrAbstractPickResult& pick) = 0;
    virtual void onSuspend() { }
    virtual void onResume() { }
    virtual void onDeactivate() { }

    // The stack's view, taken when first needed.
    FieldDrawing::DrawingFrame* view();
    TqnSD::MsrDataModel* model();
    // Leaves the stack (as the running base or a stacked command); safe to call more than once.
    void finish();
    // Empties the contour, dimension and raw lists of the view's selection.
    void clearSelection();
    // Compensated contours on, repaint, undo buttons.
    void refresh();
    void warnBeep() const;

    Tqn::Ipc::ServiceProxies* m_services;

private:
    void fail(const QString& what);

    FieldDrawing::DrawingFrame* m_view = nullptr;
};

} // namespace FieldCommands
