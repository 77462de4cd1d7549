#pragma once
// What the stairs commands need of the stairs mode, which sits above this library: the names of
// the stairs elements, the reading of a layer's element from its name, the side colours, the
// counter by which the stairs frame knows its treads model is out of date, the identify dialog and
// the wall's joined contour. The stairs mode fills every entry (FieldModes::stairsCommandOps); a
// command handed an incomplete set finishes at once.
//
// The step of a stairs edit: the layers the identification or walk line changes may be added,
// merged away or changed, so the step holds the whole layer list and exchanges it on undo and
// redo. Both raise the counter again, so that no treads model built for either state is taken for
// the other.

#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "measurement/MsrUndo.h"

class QWidget;

namespace Ulv {
class Contour;
}

namespace TqnSD {
class MsrDataModel;
class MsrLayer;
class MsrLayerList;
class MsrPickContResult;
} // namespace TqnSD

namespace FieldCommands {

// A stairs element as the layer names give it: kind 1 a side (index 0 side A, 1 side B, 2 the
// walk line), 2 the front and 3 the top of step index + 1; index -1 for none.
struct StairsElementId {
    int32_t kind = 0;
    int64_t index = -1;
    bool operator==(const StairsElementId&) const = default;
};

struct StairsCommandOps {
    std::function<QString(int32_t kind, int64_t index)> stepName;
    std::function<StairsElementId(const TqnSD::MsrLayer&)> identifyLayer;
    std::function<void(TqnSD::MsrLayer&)> colorSideLayer;
    std::function<void(TqnSD::MsrDataModel&)> incrementStairsModCount;
    // The identify dialog over parent, preselected; nothing when cancelled.
    std::function<std::optional<StairsElementId>(QWidget* parent, const StairsElementId& preselected)> askElement;
    // Every polyline of the layer joined into one contour (gaps bridged); null for none.
    std::function<std::unique_ptr<Ulv::Contour>(const TqnSD::MsrLayer&)> makeContinuousContour;
    // The stairs measuring panel shown or hidden (empty when stairs measuring is not running).
    std::function<void(bool visible)> showStairsPanel;

    bool canIdentify() const
    {
        return stepName && identifyLayer && colorSideLayer && incrementStairsModCount && askElement;
    }
    bool canDeriveWalkline() const
    {
        return stepName && colorSideLayer && incrementStairsModCount && makeContinuousContour;
    }
};

class StairsLayersStep final : public TqnSD::MsrUndoable {
public:
    // Takes the snapshot; pushed as the model's pending step by begin().
    StairsLayersStep(TqnSD::MsrDataModel& model, std::function<void(TqnSD::MsrDataModel&)> raiseCounter);
    ~StairsLayersStep() override;
    void undo() override;

    // Begins the step on the model's history; commit or discard it with the history.
    static void begin(TqnSD::MsrDataModel& model, std::function<void(TqnSD::MsrDataModel&)> raiseCounter);

private:
    TqnSD::MsrDataModel& m_model;
    std::unique_ptr<TqnSD::MsrUndo> m_snapshot;
    std::unique_ptr<TqnSD::MsrLayerList> m_layers;
    std::function<void(TqnSD::MsrDataModel&)> m_raiseCounter;
};

// Applies one identification to one picked contour (whole layer, poly or element by the pick's
// kind): rename, merge, move or copy into the element's layer, then raise the counter. False when
// nothing changed (a kind that names nothing, or the layer already is that element: then it is
// only recoloured).
bool identifyStairsElement(const StairsCommandOps& ops, const TqnSD::MsrPickContResult& pick,
    TqnSD::MsrDataModel& model, const StairsElementId& element);

} // namespace FieldCommands
