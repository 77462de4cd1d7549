#pragma once
// Rounds one corner of a contour with a tangent arc that stays within the typed deviation of the
// old corner: a tap near the corner picks the two elements that meet there.

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandTangentFillet : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultDeviation = 0.1;
    static constexpr double kMinDeviation = 0.01;
    static constexpr double kMinRadiusLimit = 100.0;

    CommandTangentFillet(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    // The pair at the corner nearest to the tap, as the position of its first element; false
    // (and told why) when the corner cannot be filleted.
    bool findFilletPair(const TqnSD::MsrPickContResult& pick, TqnSD::MsrPickContResult::Position& first);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    // The typed deviation in mm, at least kMinDeviation, also stored; the stored one for text
    // that is no number.
    double takeDeviation() const;
    void refuse(const QString& text, bool beep);
};

} // namespace FieldCommands
