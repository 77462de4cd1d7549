#pragma once
// Draws a countertop back-splash panel: two points picked on the contours give its length and
// direction, the typed height its depth. The panel is a closed rectangle in the layer of the
// points, parallel to the line through them and 200 mm to its left. Each panel is one undo step.

#include "commands/DrawingCommand.h"
#include "measurement/MsrPick.h"

namespace FieldCommands {

class CommandCtBackSplash : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultHeight = 600.0;
    // The gap between the picked line and the panel's near edge.
    static constexpr double kDistance = 200.0;

    CommandCtBackSplash(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    // A new closed poly of layer from p1 and p2 (plane coordinates) as the header tells, in one
    // undo step (a copy of the layer); false when the layer took no new poly.
    static bool createBackSplashContour(
        TqnSD::MsrDataModel& model, TqnSD::MsrLayer& layer, const Ulv::Vec3& p1, const Ulv::Vec3& p2, double height);

    bool hasFirstPick() const { return m_firstPick.isValid(); }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void refreshPrompt();
    void showHeight();
    void pressSecond(const QPoint& at);

    TqnSD::MsrPickContResult m_firstPick;
};

} // namespace FieldCommands
