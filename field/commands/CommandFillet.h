#pragma once
// Rounds the corner between two tapped elements with an arc of the typed radius, or, below
// 0.01 mm, trims both to their intersection.

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandFillet : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultRadius = 10.0;
    static constexpr double kTrimBelow = 0.01;

    CommandFillet(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t count() const { return m_count; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void refreshPrompt();
    // The typed radius (mm) into the settings when it is above 0.
    void storeRadius() const;
    void pressFirst(const QPoint& at);
    void pressSecond(const QPoint& at);

    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_firstPick;
};

} // namespace FieldCommands
