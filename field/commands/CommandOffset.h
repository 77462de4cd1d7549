#pragma once
// Moves a tapped element, or the run from a first to a last tapped element, sideways by the typed
// distance, towards the side on which the first element was tapped. "Keep old" leaves the
// originals beside the offset ones, "New contour" makes the result a contour of its own.

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandOffset : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultOffset = 10.0;

    CommandOffset(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t count() const { return m_count; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    // The typed distance and both check boxes, only for a distance above 0.
    void storeSettings() const;
    bool checkBox(int32_t which) const;
    void pressFirst(const QPoint& at);
    void pressLast(const QPoint& at);

    int32_t m_count = 0;
    TqnSD::MsrPickContResult m_firstPick;
};

} // namespace FieldCommands
