/*
 * Assigns measured contours to a stairs element chosen in a dialog. On start the whole selection
 * is gathered into picks and the dialog asks once for all of them; later picks arrive singly and
 * each gets its own dialog. Both ways end in applyAll, which wraps the changes in one undo step.
 * The stairs operations must be set beforehand, since activation ends the command when they cannot
 * identify.
 */
#include "commands/CommandStairsIdentify.h"

#include <algorithm>
#include <set>

#include "commands/CmdStack.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"

namespace FieldCommands {

CommandStairsIdentify::CommandStairsIdentify(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : SelectionCommand(stack, services)
{
}

StairsElementId CommandStairsIdentify::preselection(
    const StairsCommandOps& ops, const std::vector<const TqnSD::MsrLayer*>& layers)
{
    constexpr StairsElementId kNone { 4, -1 };
    if (layers.empty() || !ops.identifyLayer)
        return kNone;
    StairsElementId common = ops.identifyLayer(*layers.front());
    // The first layer is visited again here, so its own negative index is caught too. Layers (2,
    // 3) and (2, 5) give (2, -1), and the -1 stays because no index that passes the check equals
    // it; (2, 3) and (1, 3) give (4, -1).
    for (const TqnSD::MsrLayer* layer : layers) {
        const StairsElementId id = ops.identifyLayer(*layer);
        if (id.index < 0 || id.kind != common.kind)
            return kNone;
        if (id.index != common.index)
            common.index = -1;
    }
    return common;
}

void CommandStairsIdentify::applyAll(const std::vector<TqnSD::MsrPickContResult>& picks, const StairsElementId& element)
{
    TqnSD::MsrDataModel* m = model();
    if (!m || picks.empty())
        return;
    StairsLayersStep::begin(*m, m_ops.incrementStairsModCount);
    bool changed = false;
    // The call stands left of the || so that each pick is processed; with changed first, one
    // success would skip the picks after it.
    for (const TqnSD::MsrPickContResult& pick : picks)
        changed = identifyStairsElement(m_ops, pick, *m, element) || changed;
    if (changed)
        m->undoStack().commitStep();
    else
        m->undoStack().discardStep();
}

void CommandStairsIdentify::onActivate()
{
    if (!view() || !model() || !m_ops.canIdentify()) {
        finish();
        return;
    }
    FieldDrawing::SelectionModel* selection = view()->selection();
    if (selection && selection->contCount() > 0) {
        std::vector<TqnSD::MsrPickContResult> picks;
        // A set, so several contours of one layer count once towards the preselection.
        std::set<int32_t> layerIndices;
        for (int32_t i = 0; i < selection->contCount(); ++i) {
            const TqnSD::MsrPickContResult& pick = selection->getCont(i);
            if (pick.kind() != TqnSD::MsrAbstractPickResult::ModelKind) {
                picks.push_back(pick);
                layerIndices.insert(pick.layerIndex());
                continue;
            }
            // Everything selected: each layer is a whole-layer pick.
            for (int32_t layer = 0; layer < model()->layers().count(); ++layer) {
                TqnSD::MsrPickContResult whole(model(), layer, -1, {});
                whole.setKind(TqnSD::MsrAbstractPickResult::LayerKind);
                picks.push_back(whole);
                layerIndices.insert(layer);
            }
        }
        std::vector<const TqnSD::MsrLayer*> layers;
        for (int32_t index : layerIndices)
            if (index >= 0 && index < model()->layers().count())
                layers.push_back(&model()->layers()[index]);
        const std::optional<StairsElementId> chosen = m_ops.askElement(view()->window(), preselection(m_ops, layers));
        if (chosen) {
            // Highest layer first, and within a layer the highest poly: removing a poly or a
            // merged layer leaves the indices of the picks still to come as they were.
            std::stable_sort(picks.begin(), picks.end(), [](const auto& a, const auto& b) {
                // Written as (layer, poly), the picks (1, 0), (3, 2) and (3, 5) are applied as (3,
                // 5), (3, 2), (1, 0).
                if (a.layerIndex() != b.layerIndex())
                    return a.layerIndex() > b.layerIndex();
                return a.polyIndex() > b.polyIndex();
            });
            applyAll(picks, *chosen);
        }
    }
    // The selection is emptied after a cancelled dialog too, and the command stays active for
    // further picks.
    clearSelection();
    refresh();
}

void CommandStairsIdentify::onPick(const TqnSD::MsrAbstractPickResult& pick)
{
    const auto* cont = dynamic_cast<const TqnSD::MsrPickContResult*>(&pick);
    if (!cont || !model() || !view() || !cont->getLayer() || !m_ops.canIdentify())
        return;
    FieldDrawing::SelectionModel* selection = view()->selection();
    // Shown highlighted while the dialog asks about it, and not afterwards.
    if (selection)
        selection->addOrRemove(*cont);
    view()->update();
    const std::optional<StairsElementId> chosen
        = m_ops.askElement(view()->window(), m_ops.identifyLayer(*cont->getLayer()));
    // addOrRemove toggles, so this second call undoes the first. It comes before the changes,
    // while the pick still names the layer it was taken from.
    if (selection)
        selection->addOrRemove(*cont);
    if (chosen)
        applyAll({ *cont }, *chosen);
    refresh();
}

} // namespace FieldCommands
