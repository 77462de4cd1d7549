#pragma once
// The Origin tool: the user picks a vertex that becomes the drawing's origin, then a vertex
// on the new positive x axis (or Return to keep the x direction). The tool only collects the
// two points; the change itself (setOrigin) re-expresses the drawing, its plane and the
// pieces cut from it so that nothing moves in space.

#include <QtCore/QPoint>

#include <functional>
#include <memory>
#include <optional>

#include "sketch/Point.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

class DrawingWidget;

class OriginState : public DrawingModuleState {
public:
    // Given the origin and the unit x direction in the drawing's current coordinates; answers
    // the next state.
    using Confirm = std::function<std::unique_ptr<State>(Tqn::Point2D origin, Tqn::Point2D direction)>;

    OriginState(DrawingModuleState& previous, QString toolName, Confirm confirm);

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> onEnter() override;
    bool showsCutoutVertices(int32_t cutout) const override;

    // The contour or cutout vertex (cutouts under their placement) within the pick reach of
    // the widget point.
    std::optional<Tqn::Point2D> pickVertex(QPoint position) const;
    std::optional<Tqn::Point2D> origin() const { return m_origin; }

private:
    void showPhaseInstruction();

    Confirm m_confirm;
    std::optional<Tqn::Point2D> m_origin;
};

// Whether the pair asks for no change: the origin at (0, 0) and the x axis kept.
bool isNeutralOrigin(Tqn::Point2D origin, Tqn::Point2D direction);
// The map that moves the origin to (0, 0) and turns the unit direction onto the x axis.
Tqn::Transformation2D originTransformation(Tqn::Point2D origin, Tqn::Point2D direction);
// The document with the drawing re-expressed in the new frame: its sketch under the map, its
// plane compensated so that every point keeps its place in space, and every production piece
// cut from it moved alike (sketch, placement and angle). None for a neutral pair or a drawing
// index out of range.
std::optional<DrawingData> documentWithOrigin(
    const DrawingData& document, int drawing, Tqn::Point2D origin, Tqn::Point2D direction);
// The widget's origin change: commits the new document as one step, zooms to fit and answers
// the Select tool. A neutral pair changes nothing.
std::unique_ptr<Tqn::Shapes2DWidget::State> setOrigin(
    DrawingWidget& widget, Tqn::Point2D origin, Tqn::Point2D direction);

} // namespace DrawingModule
