#pragma once
// Turns the view into the plane of a tapped layer: the next press on a contour, a measured point
// or a dimension of a layer shows that layer face on. It runs over any other command, which
// resumes when it ends.

#include <optional>

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandSelPlane : public DrawingCommand {
    Q_OBJECT
public:
    static constexpr double kDimensionPickRadius = 30.0;

    explicit CommandSelPlane(CmdStack* stack);

    int32_t level() const override { return 3; }
    bool clearsSelectionOnStart() const override { return false; }

    // The layer of the nearest shown contour, measured point or dimension under the press; at equal
    // distances the earlier kind in that order wins.
    std::optional<int32_t> findLayer(const QPoint& at) const;

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
};

} // namespace FieldCommands
