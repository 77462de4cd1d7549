#pragma once
// Draws the bounding rectangle of contours, layers or the whole measurement: four lines along
// the extent of the picked geometry, enlarged by the offset of the options, in their colour,
// into the picked layer or a new layer "Bounding Rectangle". On start it asks for the options
// and makes rectangles for the selected contours and layers; afterwards each pick of the stacked
// selection command makes one. Every rectangle is one undo step (with its new layer).

#include <optional>

#include "base/geometry/Geometry.h"
#include "commands/SelectionCommand.h"
#include "measurement/MsrPick.h"

namespace TqnSD {
class MsrLayer;
}

namespace FieldCommands {

struct MinRectSettings;

// The extent of what a pick names, in its contours' own coordinates, and the layer a rectangle
// of it goes into by default; nothing for a pick of another kind or geometry without contours.
struct PickedBox {
    Ulv::Rect_Ax box;
    int32_t layer = -1;
};
std::optional<PickedBox> pickedBox(const TqnSD::MsrPickContResult& pick);

class CommandMinRect : public SelectionCommand {
    Q_OBJECT
public:
    explicit CommandMinRect(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);

    void paint(QPainter*) override { }
    bool ownsPrompt() const override { return false; }
    bool recordsPicks() const override { return false; }

    // The rectangle of one pick of kinds 3 to 5 (others make nothing); true when one was made.
    bool makeRect(const TqnSD::MsrPickContResult& pick);
    // One rectangle around box, enlarged by the settings' offset and in their colour, in a new
    // poly of the layer at layerIndex; their newLayer puts a new layer "Bounding Rectangle" in the
    // plane of that layer first. One undo step. The caller reads the settings once, so that every
    // rectangle of one action gets the same options.
    void addRect(int32_t layerIndex, const Ulv::Rect_Ax& box, const MinRectSettings& settings);

protected:
    void onActivate() override;
    void onPick(const TqnSD::MsrAbstractPickResult& pick) override;
};

} // namespace FieldCommands
