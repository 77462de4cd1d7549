#pragma once
// The state in which the user crops a scanned slab picture: the picture is drawn whole, what
// lies outside the crop rectangle is darkened, and dragging an edge or a corner moves it.
// Every new rectangle goes to a function object (the creator's crop setter); the state never
// changes the picture itself.

#include <QtCore/QPoint>

#include <functional>
#include <memory>

#include "sketch/BoundingBox2D.h"
#include "workshop/nesting/model/forward.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace SlabInventoryModule {

class CropImageState : public Tqn::Shapes2DWidget::State {
public:
    using CropSetter = std::function<void(const Tqn::BoundingBox2D& crop)>;

    // The image record is not owned and must outlive the state; its contour's box is the crop
    // rectangle the state starts from.
    CropImageState(Tqn::Shapes2DWidget* view, const Tqn::PatternContour* image, CropSetter setCrop);

    Tqn::BoundingBox2D contentBounds() const override;
    void paint(QPainter& painter) override;
    void enter() override;
    void setGridSize(double step) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    // The edges under a widget point: x -1 left, +1 right, 0 neither (likewise y, -1 bottom);
    // only the distance to an edge's line counts. Near both edges the nearer half wins.
    QPoint edgesAt(QPoint position) const;
    const Tqn::BoundingBox2D& crop() const { return m_crop; }

    static constexpr double kEdgePixels = 7.5;

private:
    const Tqn::PatternContour* m_image;
    CropSetter m_setCrop;
    Tqn::BoundingBox2D m_crop;
    QPoint m_last;
    double m_dx = 0.0;
    double m_dy = 0.0;
};

// The cursor shape for a direction of edges (x, y each -1, 0 or +1).
Qt::CursorShape cropCursor(QPoint edges);

} // namespace SlabInventoryModule
