#pragma once
// Sets or corrects which stairs element a measured contour is: for the selection when it starts,
// then for every contour picked while it runs as the base command, the identify dialog asks, and
// the contour's layer is renamed or merged, or its poly moved or its element copied, into the
// element's layer. Each accepted dialog is one undo step.

#include "commands/SelectionCommand.h"
#include "commands/StairsCommandOps.h"

namespace FieldCommands {

class CommandStairsIdentify : public SelectionCommand {
    Q_OBJECT
public:
    explicit CommandStairsIdentify(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);

    // The stairs mode's operations, set by the window before the command starts.
    void setOps(StairsCommandOps ops) { m_ops = std::move(ops); }

    // The dialog's preselection for the distinct layers of a selection: their common element, the
    // index -1 when only the kinds agree; (4, -1) when one is no element or the kinds differ.
    static StairsElementId preselection(const StairsCommandOps& ops, const std::vector<const TqnSD::MsrLayer*>& layers);

protected:
    void onActivate() override;
    void onPick(const TqnSD::MsrAbstractPickResult& pick) override;

private:
    // Runs the identifications as one step; the step is dropped when none changed anything.
    void applyAll(const std::vector<TqnSD::MsrPickContResult>& picks, const StairsElementId& element);

    StairsCommandOps m_ops;
};

} // namespace FieldCommands
