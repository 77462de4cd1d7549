#pragma once
// One sketch of a measurement (its groups of lines, arcs and circles) as the
// entities of a DXF: one layer per exported group, the drawn groups sharing
// one layer "Drawn" in dark grey, every other group on a layer of its own
// name (its position from 1 when it has none) in the group's colour when all
// its elements share one, black otherwise. Groups of type 2 and groups
// without elements are not exported, nor are elements thinner than 1.
// The sketch's y axis points down, the DXF's up: y is negated on the way out.

#include <string>
#include <vector>

namespace TqnSD {
class MsrSketch;
}

namespace Tqn {

class DxfWriter3D;

struct MsrSketchDxfLayer {
    std::string name; // UTF-8, valid for DXF
    int aci = 7;
};

// The layers of the sketch in table order, and for every group the index of
// its layer in that list (-1 for a group that is not exported).
struct MsrSketchDxfPlan {
    std::vector<MsrSketchDxfLayer> layers;
    std::vector<int> groupLayer;
};

MsrSketchDxfPlan msrSketchDxfPlan(const TqnSD::MsrSketch& sketch);

// Sets up a writer that has not begun: handle seed, extents (in output units,
// y negated like the entities) and the plan's layers.
void prepareMsrSketchDxf(DxfWriter3D& writer, const TqnSD::MsrSketch& sketch, double mmPerUnit);

// The entities of every exported group on its layer; mmPerUnit is 1 for
// millimetres and 25.4 for inches.
void writeMsrSketchEntities(DxfWriter3D& writer, const TqnSD::MsrSketch& sketch, double mmPerUnit);

} // namespace Tqn
