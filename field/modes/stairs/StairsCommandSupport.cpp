/*
 * Builds the table of callbacks through which the stairs commands reach this library. Most entries
 * pass straight on to a function of the same name, while askElement runs the identify dialog and
 * turns its radio buttons into an element id. Layer kinds cross as plain int32_t values cast from
 * StairsLayerKind. The lambdas capture nothing, so the table may outlive the call that made it.
 */
#include "modes/stairs/StairsCommandSupport.h"

#include <QtWidgets/QRadioButton>

#include "base/geometry/Contour.h"
#include "modes/stairs/StairsContourOps.h"
#include "modes/stairs/StairsIdentifyDlg.h"
#include "modes/stairs/StairsLayers.h"
#include "modes/stairs/StairsParameters.h"

namespace FieldModes {

FieldCommands::StairsCommandOps stairsCommandOps()
{
    FieldCommands::StairsCommandOps ops;
    ops.stepName = [](int32_t kind, int64_t index) { return stepName(kind, index); };
    ops.identifyLayer = [](const TqnSD::MsrLayer& layer) {
        const StairsLayerId id = identifyLayer(layer);
        return FieldCommands::StairsElementId { static_cast<int32_t>(id.kind), id.index };
    };
    ops.colorSideLayer = [](TqnSD::MsrLayer& layer) { colorSideLayer(layer); };
    ops.incrementStairsModCount = [](TqnSD::MsrDataModel& model) { incrementStairsModCount(model); };
    ops.makeContinuousContour = [](const TqnSD::MsrLayer& layer) { return makeContinuousContour(layer); };
    // Cancelling, a step without a usable index and a dialog with no button checked all come back
    // as nullopt, so the caller cannot tell them apart.
    ops.askElement = [](QWidget* parent,
                         const FieldCommands::StairsElementId& pre) -> std::optional<FieldCommands::StairsElementId> {
        StairsIdentifyDlg dialog(pre.kind, pre.index, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        if (dialog.frontOfStepRadio->isChecked() || dialog.topOfStepRadio->isChecked()) {
            const int64_t index = dialog.selectedIndex();
            if (index < 0)
                return std::nullopt;
            return FieldCommands::StairsElementId { static_cast<int32_t>(dialog.frontOfStepRadio->isChecked()
                                                            ? StairsLayerKind::StepFront
                                                            : StairsLayerKind::StepTop),
                index };
        }
        if (dialog.sideARadio->isChecked())
            return FieldCommands::StairsElementId { static_cast<int32_t>(StairsLayerKind::Side), kSideA };
        // Both choices return the kind Side; only the index can distinguish them.
        if (dialog.sideBRadio->isChecked() || dialog.walklineRadio->isChecked())
            return FieldCommands::StairsElementId { static_cast<int32_t>(StairsLayerKind::Side),
                dialog.selectedIndex() };
        return std::nullopt;
    };
    return ops;
}

} // namespace FieldModes
