#pragma once
// Deletes measured geometry: contour elements, whole contours, the contours of a layer, everything,
// and dimensions. It deletes what is selected when it starts, then each pick the stacked selection
// command hands on. With countertop profiles shown, a delete first takes the profiles off the
// picked geometry and leaves the geometry alone. Every deletion is one undo step.
//
// Picks address their targets by index, and every deletion can move the indices of what follows.
// A selection is therefore resolved to its targets before the first deletion, and the targets go
// from the highest index down; one that an earlier deletion already took (an element of a
// contour deleted whole) is skipped.

#include <cstdint>
#include <vector>

#include "commands/SelectionCommand.h"
#include "measurement/MsrPick.h"

namespace Ulv {
class Elem;
}

namespace FieldDrawing {
class SelectionModel;
}

namespace FieldCommands {

// One thing a selection deletes, as it stood when the selection was resolved.
struct DeleteTarget {
    int32_t kind = TqnSD::MsrAbstractPickResult::UnsetContourKind;
    int32_t layer = -1;
    int32_t poly = -1;
    // The element node's element and its place in the contour (elements only).
    const Ulv::Elem* element = nullptr;
    int32_t elementIndex = -1;
};

// The contour picks of a selection as targets in the order they are deleted: everything first
// (when picked, nothing else remains), then from the highest layer, poly and element down; a
// target inside another target (an element of a picked contour, a contour of a picked layer) is
// dropped, as are duplicates and picks that are not valid.
std::vector<DeleteTarget> resolveDeleteTargets(const std::vector<TqnSD::MsrPickContResult>& picks);

class CommandDelete : public SelectionCommand {
    Q_OBJECT
public:
    CommandDelete(CmdStack* stack, Tqn::Ipc::ServiceProxies* services = nullptr);

    void paint(QPainter*) override { }
    bool ownsPrompt() const override { return false; }
    bool recordsPicks() const override { return false; }

    // One pick of kinds 2 to 5; true when something was deleted.
    bool deleteCont(const TqnSD::MsrPickContResult& pick);
    // One dimension pick; IndexOutOfBoundsException "MsrDimList::remove" outside the list.
    void deleteDim(const TqnSD::MsrPickDimResult& pick);
    // The countertop profiles on the picked geometry, in one undo step; true when one went.
    bool deleteProfiles(const TqnSD::MsrPickContResult& pick);

    // Deletes the selection's targets as the header tells; false for an empty selection.
    bool deleteSelection(const FieldDrawing::SelectionModel& selection);

protected:
    void onActivate() override;
    void onPick(const TqnSD::MsrAbstractPickResult& pick) override;

private:
    bool profilesShown();
    // A fresh pick of a target in the present model; not valid when it is gone.
    TqnSD::MsrPickContResult pickOf(const DeleteTarget& target);
};

} // namespace FieldCommands
