/*
 * Deletes dimensions and contour geometry, or only the profiles on that geometry while profiles
 * are displayed. A selection goes through deleteSelection, which reads the dimension indices and
 * contour targets up front, removes the dimensions and then hands a fresh pick for each remaining
 * target to deleteCont. A single pick goes from onPick straight to deleteDim or deleteCont.
 * deleteCont asks deleteProfiles first and touches geometry only when no profile was removed. The
 * class adds no fields of its own; its methods work on the measurement's lists and undo stack.
 */
#include "commands/CommandDelete.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "base/Exceptions.h"
#include "base/geometry/Contour.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrEdit.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"

namespace FieldCommands {

namespace {
namespace command_delete {

using Kind = TqnSD::MsrAbstractPickResult::Kind;

// Compares addresses while walking the contour, so an equal element elsewhere does not match; the
// third node gives 2. A missing contour or element gives -1. The result serves as a sort key in
// resolveDeleteTargets.
int32_t elementIndexOf(const TqnSD::MsrPickContResult& pick)
{
    TqnSD::MsrPoly* poly = pick.getPoly();
    const Ulv::Elem* element = pick.element();
    if (!poly || !poly->contour() || !element)
        return -1;
    int32_t index = 0;
    for (auto it = poly->contour()->begin(); !it.atEnd(); it.next(), ++index)
        if (it->get() == element)
            return index;
    return -1;
}

} // namespace command_delete
} // namespace

// Works in two passes: the first gathers the layers and contours picked whole, so the second can
// drop elements inside them whatever the order of the picks. Example: element 3 of contour 2 in
// layer 0, contour 1 of layer 0 and the whole of layer 1 come out as layer 1, then the element,
// then contour 1.
std::vector<DeleteTarget> resolveDeleteTargets(const std::vector<TqnSD::MsrPickContResult>& picks)
{
    using namespace command_delete;
    std::vector<DeleteTarget> out;
    std::set<int32_t> layers;
    std::set<std::pair<int32_t, int32_t>> polys;
    for (const TqnSD::MsrPickContResult& p : picks) {
        if (!p.isValid())
            continue;
        if (p.kind() == Kind::ModelKind)
            return { DeleteTarget { Kind::ModelKind } };
        if (p.kind() == Kind::LayerKind)
            layers.insert(p.layerIndex());
        else if (p.kind() == Kind::PolyKind)
            polys.insert({ p.layerIndex(), p.polyIndex() });
    }
    for (int32_t l : layers)
        out.push_back({ Kind::LayerKind, l, -1, nullptr, -1 });
    for (const auto& [l, k] : polys)
        if (!layers.count(l))
            out.push_back({ Kind::PolyKind, l, k, nullptr, -1 });
    std::set<const Ulv::Elem*> elements;
    for (const TqnSD::MsrPickContResult& p : picks) {
        if (!p.isValid() || p.kind() != Kind::ElementKind || !p.element())
            continue;
        if (layers.count(p.layerIndex()) || polys.count({ p.layerIndex(), p.polyIndex() }))
            continue;
        // insert reports false for an address it already holds, which drops a second pick of the
        // same element.
        if (!elements.insert(p.element()).second)
            continue;
        out.push_back({ Kind::ElementKind, p.layerIndex(), p.polyIndex(), p.element(), elementIndexOf(p) });
    }
    // Highest first; a layer's own target after its contours' (none remain), a contour's after
    // its elements' (none remain either): the order only has to keep lower indices untouched.
    std::sort(out.begin(), out.end(), [](const DeleteTarget& a, const DeleteTarget& b) {
        return std::tie(a.layer, a.poly, a.elementIndex) > std::tie(b.layer, b.poly, b.elementIndex);
    });
    return out;
}

CommandDelete::CommandDelete(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : SelectionCommand(stack, services)
{
}

// Without a view, profiles count as hidden and a delete goes to the geometry.
bool CommandDelete::profilesShown()
{
    FieldDrawing::DrawingFrame* v = view();
    return v && v->options().displayCtProfiles;
}

void CommandDelete::onActivate()
{
    if (!model()) {
        finish();
        return;
    }
    FieldDrawing::SelectionModel* selection = view()->selection();
    // Returns without finish(), so with nothing selected the command stays active and waits for
    // picks.
    if (!selection || (selection->contCount() == 0 && selection->dimCount() == 0))
        return;
    deleteSelection(*selection);
    clearSelection();
    view()->update();
    refresh();
}

void CommandDelete::onPick(const TqnSD::MsrAbstractPickResult& pick)
{
    bool changed = false;
    if (pick.kind() == TqnSD::MsrAbstractPickResult::DimensionKind) {
        if (const auto* dim = dynamic_cast<const TqnSD::MsrPickDimResult*>(&pick)) {
            deleteDim(*dim);
            changed = true;
        }
    }
    else if (pick.kind() >= TqnSD::MsrAbstractPickResult::ElementKind
        && pick.kind() <= TqnSD::MsrAbstractPickResult::ModelKind) {
        if (const auto* cont = dynamic_cast<const TqnSD::MsrPickContResult*>(&pick))
            changed = deleteCont(*cont) || true;
    }
    if (changed)
        refresh();
}

bool CommandDelete::deleteSelection(const FieldDrawing::SelectionModel& selection)
{
    TqnSD::MsrDataModel* m = model();
    if (!m)
        throw Ulv::NullPointerException("CommandDelete::deleteSelection");
    if (selection.contCount() == 0 && selection.dimCount() == 0)
        return false;
    // Everything is resolved before the first deletion moves an index.
    std::set<int32_t, std::greater<>> dims;
    // The set removes duplicates and yields the highest index first. With 1 and 4 selected,
    // removing 4 leaves 1 in place, whereas removing 1 first would turn 4 into 3.
    for (int32_t i = 0; i < selection.dimCount(); ++i)
        dims.insert(selection.getDim(i).dimensionIndex());
    std::vector<TqnSD::MsrPickContResult> picks;
    picks.reserve(static_cast<size_t>(selection.contCount()));
    for (int32_t i = 0; i < selection.contCount(); ++i)
        picks.push_back(selection.getCont(i));
    const std::vector<DeleteTarget> targets = resolveDeleteTargets(picks);

    for (int32_t index : dims)
        if (index >= 0 && index < m->getDimList().count())
            deleteDim(TqnSD::MsrPickDimResult(m, index, 0.0));
    // Each target is decided by itself: with profiles shown, one that carries profiles loses only
    // those, while the next one without any loses its geometry.
    for (const DeleteTarget& target : targets) {
        const TqnSD::MsrPickContResult pick = pickOf(target);
        if (pick.isValid())
            deleteCont(pick);
    }
    return true;
}

// Layer and contour targets are addressed by index alone, which relies on the highest-first order
// of the targets. An element is looked up again by its pointer, because its index may no longer
// hold.
TqnSD::MsrPickContResult CommandDelete::pickOf(const DeleteTarget& target)
{
    using Kind = TqnSD::MsrAbstractPickResult::Kind;
    TqnSD::MsrDataModel* m = model();
    TqnSD::MsrPickContResult pick(m, target.layer, target.poly, TqnSD::MsrPickContResult::Position());
    pick.setKind(target.kind);
    if (target.kind != Kind::ElementKind)
        return pick;
    // The pick stays unset until the element is found, so every early return below hands back a
    // pick the caller skips.
    pick.setKind(Kind::UnsetContourKind);
    if (!m || target.layer < 0 || target.layer >= m->layers().count())
        return pick;
    TqnSD::MsrLayer& layer = m->layers()[target.layer];
    // The element's own contour first; an earlier deletion may have moved it within the layer.
    std::vector<int32_t> order;
    if (target.poly >= 0 && target.poly < layer.count())
        order.push_back(target.poly);
    // The layer's other contours follow from the highest down: for target contour 1 of four, the
    // search order is 1, 3, 2, 0.
    for (int32_t k = layer.count() - 1; k >= 0; --k)
        if (k != target.poly)
            order.push_back(k);
    for (int32_t k : order) {
        Ulv::Contour* contour = layer[k].contour();
        if (!contour)
            continue;
        const TqnSD::EditPosition at = TqnSD::findElementPosition(*contour, target.element);
        // Only a position holding the very element asked for counts; a valid position on another
        // node is passed over.
        if (at.isValid() && !at.atEnd() && at->get() == target.element) {
            TqnSD::MsrPickContResult found(m, target.layer, k, at);
            found.setKind(Kind::ElementKind);
            return found;
        }
    }
    return pick;
}

bool CommandDelete::deleteCont(const TqnSD::MsrPickContResult& pick)
{
    using Kind = TqnSD::MsrAbstractPickResult::Kind;
    TqnSD::MsrDataModel* m = model();
    if (!m)
        throw Ulv::NullPointerException("CommandDelete::deleteCont");
    // Once no profile is left on the picked part, the same pick falls through to the geometry
    // below.
    if (profilesShown() && deleteProfiles(pick))
        return true;
    switch (pick.kind()) {
    case Kind::ModelKind: {
        bool any = false;
        // The profiles go in their own step first: the layers' steps alone would not bring them
        // back on undo.
        TqnSD::MsrCtProfileList& profiles = m->getCtProfileList();
        // An empty list opens no step, so undo gets no entry that changes nothing.
        if (profiles.count() > 0) {
            m->undoStack().beginStep(*m, -1, TqnSD::MsrUndo::LayersChanged);
            profiles.clear(true);
            m->undoStack().commitStep();
            any = true;
        }
        // Going down from the last layer keeps the indices still to come right even if a call
        // removes a layer; the bound is tested again inside the loop for the same reason.
        for (int32_t l = m->layers().count() - 1; l >= 0; --l) {
            TqnSD::MsrPickContResult layer(m, l, -1, TqnSD::MsrPickContResult::Position());
            layer.setKind(Kind::LayerKind);
            if (layer.isValid() && l < m->layers().count())
                any = TqnSD::deleteLayerPolys(*m, layer) == TqnSD::EditResult::Done || any;
        }
        return any;
    }
    case Kind::ElementKind:
        return TqnSD::deleteContourPart(*m, pick) == TqnSD::EditResult::Done;
    case Kind::PolyKind:
        return TqnSD::deletePoly(*m, pick) == TqnSD::EditResult::Done;
    case Kind::LayerKind:
        return pick.isValid() && TqnSD::deleteLayerPolys(*m, pick) == TqnSD::EditResult::Done;
    default:
        return false;
    }
}

bool CommandDelete::deleteProfiles(const TqnSD::MsrPickContResult& pick)
{
    using Kind = TqnSD::MsrAbstractPickResult::Kind;
    TqnSD::MsrDataModel* m = model();
    if (!m)
        throw Ulv::NullPointerException("CommandDelete::deleteProfiles");
    TqnSD::MsrCtProfileList& profiles = m->getCtProfileList();
    if (profiles.count() == 0)
        return false;
    TqnSD::MsrUndoStack& undo = m->undoStack();
    // The step has to be open before the first removal, though only the result shows whether it
    // was needed. Each return after this point therefore follows either commitStep or discardStep,
    // and an empty list has returned before a step exists.
    undo.beginStep(*m, -1, TqnSD::MsrUndo::LayersChanged);
    bool removed = false;
    switch (pick.kind()) {
    case Kind::ElementKind:
        removed = pick.element() && profiles.removeElement(pick.layerIndex(), pick.polyIndex(), *pick.element());
        break;
    case Kind::PolyKind:
        removed = profiles.removePolyElements(pick.layerIndex(), pick.polyIndex());
        break;
    case Kind::LayerKind:
        removed = profiles.removeLayerElements(pick.layerIndex());
        break;
    case Kind::ModelKind:
        profiles.clear(true);
        // The count test above has shown that there was at least one profile, so clearing counts
        // as a removal.
        removed = true;
        break;
    default:
        break;
    }
    if (!removed) {
        undo.discardStep();
        return false;
    }
    // Profiles left without elements go within the same step, so one undo brings back the entry
    // together with its elements. Pointers to list entries must not be used beyond this call.
    profiles.removeEmptyProfiles();
    undo.commitStep();
    return true;
}

void CommandDelete::deleteDim(const TqnSD::MsrPickDimResult& pick)
{
    TqnSD::MsrDataModel* m = model();
    if (!m)
        throw Ulv::NullPointerException("CommandDelete::deleteDim");
    m->getDimList().remove(pick.dimensionIndex());
}

} // namespace FieldCommands
