#pragma once
// Draws a line that stands at right angles on an element: from a tapped start point to its foot
// on a second element, or, when the start point lies on that element already, from there at
// right angles until it meets a third element. Line after line, each one undo step.

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandLinePerp : public DrawingCommand {
    Q_OBJECT
public:
    enum Step : int32_t { StartPoint = 0, SecondElement = 1, ThirdElement = 2 };

    CommandLinePerp(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t step() const { return m_step; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void pressStart(const QPoint& at);
    void pressSecond(const QPoint& at);
    void pressThird(const QPoint& at);
    void askForThird();
    void done();
    bool samePlane(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b) const;
    void showStartPoint() const;

    int32_t m_step = StartPoint;
    TqnSD::MsrPickContResult m_startPick;
    TqnSD::MsrPickContResult m_elementPick;
    TqnSD::MsrPickContResult m_endPick;
};

} // namespace FieldCommands
