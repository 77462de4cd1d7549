#pragma once
// The measuring state of the stairs mode: leads the templater through the floor, side A,
// side B and the front and top of every step, each into a layer of its own name, and shows the
// current element's prompt in the stairs panel.

#include "modes/stairs/StairsModel.h"

#include "measuring/DefaultMeasurementState.h"

namespace FieldMeasuring {
class MeasureStairsPanel;
}
namespace TqnSD {
class MsrPoly;
}

namespace FieldModes {

class StairsMeasurementState : public FieldMeasuring::DefaultMeasurementState {
    Q_OBJECT
public:
    // The panel, model and view outlive the state; the services and the panel may be null.
    StairsMeasurementState(TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view,
        Tqn::Ipc::ServiceProxies* services, FieldMeasuring::MeasureStairsPanel* panel);
    ~StairsMeasurementState() override;

    void endContinuous() override;
    bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) override;
    bool autoTrim() override;
    bool newContour() override;
    bool newLayer() override { return false; }
    bool undo() override;
    bool clearContour() override;
    FieldMeasuring::RemoteButtonDescriptions buttonDescriptions() override;

    // The prompt of the current element into the panel.
    void updatePrompt();
    // The current element's layer; never null.
    TqnSD::MsrLayer* currentLayer() const { return m_current; }
    StairsLayerId currentElement() const;
    // The text the panel shows for the current element.
    QString prompt() const;
    // The index of the last pen when the state was made (the main window keeps it up to date).
    int penMark = 0;
    // Makes side A current with a new contour (a pen was added since the mark).
    void restartAtSideA();

private:
    bool shown() const;
    void makeCurrent(StairsLayerKind kind, int64_t index, bool addPoly);
    void chooseStart();
    void markModified();
    void afterPointChange();
    void setPlaneUpdate(TqnSD::MsrLayer& layer);
    TqnSD::MsrPoly* currentPoly() const;
    int64_t highestStep(bool withPointsOnly, StairsLayerKind* kind) const;
    void discardFloorEdit(int32_t poly);

    FieldMeasuring::MeasureStairsPanel* m_panel;
    TqnSD::MsrLayer* m_current = nullptr;
};

} // namespace FieldModes
