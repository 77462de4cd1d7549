#pragma once
// The centre line of a straight tube piece: the axis of a cylinder of the entered tube radius
// fitted to points measured on its surface, added to the picked layer as a line in a new poly,
// one undo step. It runs as the base command: the points of the selection when it starts, then
// those of every contour the selection command picks. The radius is kept from run to run.

#include <vector>

#include "base/geometry/Geometry.h"
#include "commands/SelectionCommand.h"

namespace TqnSD {
class MsrLayer;
}

namespace FieldCommands {

// The 3D points a pick covers: a point pick its point, an element its two ends, a contour its
// raw points in order, a layer those of every poly; none for an invalid pick or any other kind.
std::vector<Ulv::Vec3> collectPickPoints(const TqnSD::MsrAbstractPickResult& pick);

class CommandTubeCenterLine : public SelectionCommand {
    Q_OBJECT
public:
    static constexpr int32_t kMinimumPoints = 6;

    CommandTubeCenterLine(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    bool ownsPrompt() const override { return false; }
    bool recordsPicks() const override { return false; }

    double radius() const { return m_radius; }
    void setRadius(double mm) { m_radius = mm; }
    // Fits the axis to the points and adds it to layer as one step; false (told or beeped) when
    // nothing was added.
    bool buildCenterLine(const std::vector<Ulv::Vec3>& points, TqnSD::MsrLayer* layer);

protected:
    void onActivate() override;
    void onPick(const TqnSD::MsrAbstractPickResult& pick) override;

private:
    // The radius dialog until a number or cancel; false for cancel.
    bool askRadius();
    void errorBeep() const;

    double m_radius = 0.0;
};

} // namespace FieldCommands
