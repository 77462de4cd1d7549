#pragma once
// Cuts a tapped element into equal parts (CommandSplit: the number of cut points typed) or at a
// typed distance from its nearer end (CommandSplitPos). Both stay active, one element after another.

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandSplit : public DrawingCommand {
    Q_OBJECT
public:
    CommandSplit(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void storeValue() const;
    // The typed count; 0 for text that is no whole number.
    int32_t typedCount() const;
};

class CommandSplitPos : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultOffset = 200.0;
    static constexpr double kMinOffset = 1e-6;

    CommandSplitPos(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void storeValue() const;
    // The typed distance in mm; nothing for text that is no number.
    std::optional<double> typedOffset() const;
};

} // namespace FieldCommands
