#pragma once
// What a tool hands the editor when its edit is done: the new sketch, the selection that goes
// with it (in the new sketch's indexes) and the tidying the edit asks for. The editor tidies
// the sketch and keeps the selection on the same curves through the cuts, joins and dropped
// dimensions, so that no tool remaps selection indexes itself.

#include <optional>
#include <utility>
#include <vector>

#include "sketch/NestedSelection.h"
#include "sketch/Sketch.h"

namespace DrawingModule {

struct SketchCommit {
    explicit SketchCommit(Tqn::Sketch edited)
        : sketch(std::move(edited))
    {
    }

    // The usual tail of an edit: the listed curves cut where they cross the rest, touching
    // contours of equal name joined (when join), dimensions whose geometry went dropped
    // (those on a moved corner follow it).
    static SketchCommit edit(Tqn::Sketch edited, Tqn::Sketch::ElementList listed, bool join)
    {
        SketchCommit c(std::move(edited));
        c.cut = true;
        c.listed = std::move(listed);
        c.join = join;
        c.dropLostFeatures = true;
        return c;
    }

    // Only these contours' elements selected; no cutout, no feature.
    void selectOnly(Tqn::NestedSelection<2> selected)
    {
        contours = std::move(selected);
        cutouts = Tqn::NestedSelection<1>();
        features = Tqn::NestedSelection<1>();
    }

    Tqn::Sketch sketch;
    // A part left out keeps the editor's current selection of it.
    std::optional<Tqn::NestedSelection<2>> contours;
    std::optional<Tqn::NestedSelection<1>> cutouts;
    std::optional<Tqn::NestedSelection<1>> features;
    // Tidying, in this order: cut the listed curves at their crossings with the rest (and with
    // each other when cutEachOther), join touching contours of equal name, drop dimensions
    // whose geometry is gone.
    bool cut = false;
    Tqn::Sketch::ElementList listed;
    bool cutEachOther = false;
    bool join = false;
    bool dropLostFeatures = false;
    // Corners the edit moved (from, to): a dimension measured from one of them follows it
    // rather than being dropped.
    std::vector<std::pair<Tqn::Point2D, Tqn::Point2D>> movedCorners;
};

} // namespace DrawingModule
