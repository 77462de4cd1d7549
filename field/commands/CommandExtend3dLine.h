#pragma once
// Lengthens or shortens a straight element along its own 3D direction: the templater taps the
// line, then a target; the end nearer to the target's foot on the line moves there, the other end
// stays. The line waits in the view's selection between the two taps.

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandExtend3dLine : public DrawingCommand {
    Q_OBJECT
public:
    // Shorter lines have no direction to extend along; shorter results would be no line.
    static constexpr double kMinLength = 1e-4;

    CommandExtend3dLine(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    // The selected line's element made to run from the target's foot to the kept end, one undo
    // step; false (nothing changed, no step) for a stale pick, a foot on the kept end or a line
    // that already ends there.
    bool extendTo(const TqnSD::MsrPickContResult& line, const Ulv::Vec3& target);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void clearSelection() const;
    bool hasLine() const;
};

} // namespace FieldCommands
