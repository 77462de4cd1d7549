#pragma once
// The stairs elements of a measurement are its layers, known by their names alone: naming an
// element, reading an element back from a name, finding or creating its layer, colouring the
// side layers and telling whether an element holds enough points.

#include "modes/stairs/StairsModel.h"

#include <QtCore/QString>

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
} // namespace TqnSD

namespace FieldModes {

// "Stairs Floor", "Stairs Side A", "Stairs Side B", "Walkline", "Step 3 front", "Step 3 top",
// "Riser 3", "Tread 3" (the step number is the index plus one); empty for another kind.
QString stepName(StairsLayerKind kind, int64_t index);
QString stepName(int32_t kind, int64_t index);
// The element a name stands for; (Floor, -1) when it is none. Exact, case-sensitive.
StairsLayerId identifyName(const QString& name);
StairsLayerId identifyLayer(const TqnSD::MsrLayer& layer);

struct StepLayer {
    TqnSD::MsrLayer* layer = nullptr;
    bool existed = false;
};
// The element's layer, appended (and coloured when it is a side) when the measurement has
// none; an empty poly with the measurement's current pen and poly settings is appended when
// the layer holds none or addPoly is set.
StepLayer stepLayer(TqnSD::MsrDataModel& model, StairsLayerKind kind, int64_t index, bool addPoly);
// Gives the side layers and the walk line their colours; other layers keep theirs.
void colorSideLayer(TqnSD::MsrLayer& layer);
// Whether the layer holds enough points for its kind (see the measuring state's prompts).
bool isStepLayerMeasured(const TqnSD::MsrLayer& layer, StairsLayerKind kind);
// The layer's mean point in measurement coordinates: the centroid of its polylines, each
// segment's midpoint weighted by its length, combined with its single points; zero without
// points.
Ulv::Vec3 layerMeanPoint(const TqnSD::MsrLayer& layer);
// Whether any object of the layer holds a point.
bool layerHasPoints(const TqnSD::MsrLayer& layer);

} // namespace FieldModes
