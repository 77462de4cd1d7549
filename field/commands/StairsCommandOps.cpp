/*
 * Assigns picked geometry to a stairs element by changing which layer holds it, and supplies the
 * undo step for such edits. The pick's kind and the number of contours in its layer decide between
 * renaming, merging, moving and copying; the names, colours and counter come from the functions in
 * StairsCommandOps. The step has to begin before the edit, since it copies the state it finds when
 * constructed.
 */
#include "commands/StairsCommandOps.h"

#include "base/geometry/Contour.h"
#include "commands/LineSteps.h"
#include "kit/Utf16.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

namespace {
namespace stairs_command_ops {

enum class Action { None, Rename, Move, Copy };

} // namespace stairs_command_ops
} // namespace

using namespace stairs_command_ops;

StairsLayersStep::StairsLayersStep(TqnSD::MsrDataModel& model, std::function<void(TqnSD::MsrDataModel&)> raiseCounter)
    : m_model(model)
    , m_snapshot(std::make_unique<TqnSD::MsrUndo>(model))
    , m_layers(std::make_unique<TqnSD::MsrLayerList>(model.layers()))
    , m_raiseCounter(std::move(raiseCounter))
{
}

StairsLayersStep::~StairsLayersStep() = default;

void StairsLayersStep::undo()
{
    m_snapshot->undo();
    // Swapping leaves the replaced list in the step, so the next call brings it back as a redo.
    // The counter is raised after the swap because its function is handed the model in its new
    // state.
    m_model.layers().swap(*m_layers);
    if (m_raiseCounter)
        m_raiseCounter(m_model);
    m_model.markChanged();
}

void StairsLayersStep::begin(TqnSD::MsrDataModel& model, std::function<void(TqnSD::MsrDataModel&)> raiseCounter)
{
    model.undoStack().beginStep(std::make_unique<StairsLayersStep>(model, std::move(raiseCounter)));
}

bool identifyStairsElement(const StairsCommandOps& ops, const TqnSD::MsrPickContResult& pick,
    TqnSD::MsrDataModel& model, const StairsElementId& element)
{
    if (!ops.canIdentify())
        return false;
    TqnSD::MsrLayer* picked = pick.getLayer();
    if (!picked)
        return false;
    TqnSD::MsrPoly* poly = pick.getPoly();
    // A layer with a single contour can change its name as a whole; with several, the picked one
    // moves out and the rest keep their layer.
    const auto moveOrRename = [&] { return picked->count() > 1 ? Action::Move : Action::Rename; };
    Action action = Action::None;
    switch (pick.kind()) {
    case TqnSD::MsrAbstractPickResult::LayerKind:
        action = Action::Rename;
        break;
    case TqnSD::MsrAbstractPickResult::PolyKind:
        if (poly)
            action = moveOrRename();
        break;
    case TqnSD::MsrAbstractPickResult::ElementKind:
        // An element that makes up its whole contour is handled like the contour. One out of
        // several is copied, and the contour it came from stays intact.
        if (poly && pick.hasFreshElement() && poly->contour())
            action = poly->contour()->elementCount() == 1 ? moveOrRename() : Action::Copy;
        break;
    default:
        break;
    }
    if (action == Action::None)
        return false;
    const QString name = ops.stepName(element.kind, element.index);
    if (name.isEmpty())
        return false;
    TqnSD::MsrLayer* target = model.findLayer(Kit::utf16Of(name));
    if (target == picked) {
        ops.colorSideLayer(*picked);
        return false;
    }
    if (action == Action::Rename) {
        if (target) {
            // The contours are copied into the target because their old layer is removed just
            // below. After that neither picked nor the pick's layer index may be used.
            for (int32_t i = 0; i < picked->count(); ++i)
                target->append(new TqnSD::MsrPoly((*picked)[i]));
            target->setTransient(false);
            model.layers().remove(pick.layerIndex());
        }
        else {
            picked->setName(Kit::utf16Of(name));
            ops.colorSideLayer(*picked);
        }
    }
    else {
        if (!target) {
            target = model.layers().addLayer(Kit::utf16Of(name));
            if (!target)
                return false;
            ops.colorSideLayer(*target);
        }
        if (action == Action::Move) {
            // The copy has to come before the removal, since poly still belongs to the picked
            // layer.
            target->append(new TqnSD::MsrPoly(*poly));
            picked->remove(pick.polyIndex());
        }
        else {
            TqnSD::MsrPoly* copy = addDrawnPoly(model, *target);
            if (!copy)
                return false;
            auto contour = std::make_unique<Ulv::Contour>();
            contour->appendClone(pick.element());
            copy->setContour(contour.release());
            copy->setContourModified(true);
        }
    }
    ops.incrementStairsModCount(model);
    model.markChanged();
    return true;
}

} // namespace FieldCommands
