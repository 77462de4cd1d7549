#pragma once
// The two reference points command: a location and an x-direction point picked on contour
// elements are stored, after the add-or-continue-layer dialog, as a new poly of the chosen layer;
// the layer (new or continued) and its points are one undo step. Runs above the drawing and
// measuring commands.

#include "commands/DrawingCommand.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

class CommandTwoRefPnts : public DrawingCommand {
    Q_OBJECT
public:
    CommandTwoRefPnts(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    int32_t level() const override { return 2; }

    const TqnSD::MsrPickContResult& firstPick() const { return m_first; }
    const TqnSD::MsrPickContResult& secondPick() const { return m_second; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    // Runs the layer dialog and stores the two points; true when they were stored.
    bool storeReference();

    TqnSD::MsrPickContResult m_first;
    TqnSD::MsrPickContResult m_second;
};

// The point a contour pick designates in its layer's plane coordinates: an arc's or circle's
// centre for a centre pick; the middle between a quarter and three quarters of the element, its
// end from three quarters on, its start up to a quarter; nothing without an element.
std::optional<Ulv::Vec3> snapPickPoint(const TqnSD::MsrPickContResult& pick);

} // namespace FieldCommands
