#pragma once
// Derives the stairs walk line from a measured wall instead of measuring it: the templater picks
// the inside wall, taps the side where the line lies, adjusts the distance and presses Done; the
// wall's joined contour offset by that distance becomes the only poly of the "Walkline" layer, as
// one undo step.

#include <memory>
#include <optional>

#include "commands/DrawingCommand.h"
#include "commands/StairsCommandOps.h"
#include "measurement/MsrPick.h"

namespace Ulv {
class Contour;
}

namespace FieldCommands {

class CommandStairsWalkline : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDefaultOffset = 300.0;

    CommandStairsWalkline(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);
    ~CommandStairsWalkline() override;

    // The stairs mode's operations, set by the window before the command starts.
    void setOps(StairsCommandOps ops) { m_ops = std::move(ops); }

    void paint(QPainter* painter) override;

    // Signed: the magnitude the distance from the wall, the sign the side (positive: left of the
    // wall's direction).
    double offset() const { return m_offset; }
    const Ulv::Contour* walkLine() const { return m_walkLine.get(); }

public slots:
    void on_offset_changed();
    void on_doneButton_clicked();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void recompute();
    bool hasWall() const;
    const TqnSD::MsrPickContResult* wall() const;
    void disconnectPanel();

    StairsCommandOps m_ops;
    double m_offset = kDefaultOffset;
    // In the wall layer's coordinates; none until the side is tapped.
    std::optional<Ulv::Vec3> m_sidePoint;
    std::unique_ptr<Ulv::Contour> m_walkLine;
    QMetaObject::Connection m_editConnection;
    QMetaObject::Connection m_buttonConnection;
};

} // namespace FieldCommands
