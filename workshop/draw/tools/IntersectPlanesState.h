#pragma once
// The tool that adds to the current drawing the line where its front surface meets the front
// surface of another drawing of the document: the other drawing is chosen in the tool's
// panel, the line is cut to the current drawing's contours plus a tenth of their extent at
// each end, and it is committed as one selected contour in one undo step.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/Space3D.h"
#include "sketch/VariantCurve2D.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/model/DrawingData.h"

class QPushButton;

namespace DrawingModule {

class SelectDrawingWidget;

// The plane of the drawing's front surface in world coordinates; none when the drawing's
// plane map cannot be inverted or gives no finite plane.
std::optional<Tqn::Plane3D> frontSurfacePlane(const DrawingData::Drawing& drawing);

// The line where the two front surfaces meet, in the current drawing's sketch coordinates,
// spanning the extent of its contours along the line plus 10 % at each end (-10..10 when the
// contours give no area). None when the planes are parallel, when the line lies more than a
// million units beside every contour, or when the arithmetic gives no finite line.
std::optional<Tqn::VariantCurve2D> planeIntersectionLine(
    const DrawingData::Drawing& current, const DrawingData::Drawing& other);

class Intersect3DPlanesState : public QObject, public DrawingModuleState {
    Q_OBJECT
public:
    using Confirm = std::function<std::unique_ptr<State>()>;

    // The chooser of the other drawing and the button that adds the line.
    class InputWidget : public QWidget {
    public:
        explicit InputWidget(const std::vector<DrawingData::DrawingPtr>& drawings);
        SelectDrawingWidget* chooser() const { return m_chooser; }
        QPushButton* addButton() const { return m_add; }

    private:
        SelectDrawingWidget* m_chooser;
        QPushButton* m_add;
    };

    Intersect3DPlanesState(
        DrawingModuleState& previous, QString toolName, std::vector<DrawingData::DrawingPtr> drawings, Confirm confirm);

    void enter() override;
    bool endsOnDrawingChange() const override;

    // The panel in the instruction bar; none once the bar dropped it.
    InputWidget* inputWidget() const { return m_input.data(); }

public slots:
    void drawingIndexChanged();
    void onChangeToCurrentDrawing();
    void onFinish();

private:
    std::unique_ptr<InputWidget> makeInputWidget();
    void showParallelWarning(int chosen);
    void updateButton() const;

    std::vector<DrawingData::DrawingPtr> m_drawings;
    Confirm m_confirm;
    QPointer<InputWidget> m_input;
};

// Fills the tool set's creation entry of "Intersect 3D planes"; the launching rule refuses
// documents of fewer than two drawings.
void installIntersect3DPlanesTool(ToolSet& tools);

} // namespace DrawingModule
