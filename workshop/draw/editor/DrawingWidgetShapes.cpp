// The editor widget's insert-shape slots: the dialog of a parametric shape, then its chain as
// one new contour below the content.

#include <QtGui/QAction>

#include <utility>

#include "workshop/draw/editor/DrawingWidget.h"

namespace DrawingModule {

void DrawingWidget::setShapeDialogRunner(ShapeDialogRunner runner)
{
    m_shapeDialogRunner = std::move(runner);
    const std::pair<const char*, void (DrawingWidget::*)()> launches[] = {
        { "actionInsertRectangle", &DrawingWidget::onInsertRectangle },
        { "actionInsertLshape", &DrawingWidget::onInsertLShape },
        { "actionInsertUshape", &DrawingWidget::onInsertUShape },
        { "actionInsertDoubleArc", &DrawingWidget::onInsertDoubleArc },
        { "actionInsertTriangle", &DrawingWidget::onInsertTriangle },
    };
    for (const auto& [name, slot] : launches) {
        if (QAction* a = action(name))
            connect(a, &QAction::triggered, this, slot, Qt::UniqueConnection);
    }
}

void DrawingWidget::onInsertRectangle()
{
    insertParametricShape(ParametricShape::Rectangle);
}

void DrawingWidget::onInsertLShape()
{
    insertParametricShape(ParametricShape::LShape);
}

void DrawingWidget::onInsertUShape()
{
    insertParametricShape(ParametricShape::UShape);
}

void DrawingWidget::onInsertDoubleArc()
{
    insertParametricShape(ParametricShape::DoubleArc);
}

void DrawingWidget::onInsertTriangle()
{
    insertParametricShape(ParametricShape::Triangle);
}

void DrawingWidget::insertParametricShape(ParametricShape shape)
{
    if (currentSketch() == nullptr || !m_shapeDialogRunner)
        return;
    const std::optional<Tqn::CompositeCurve2D> chain = m_shapeDialogRunner(shape, this);
    // The drawing may have gone while the dialog was open (a host closing it, say).
    if (!chain || chain->isEmpty() || currentSketch() == nullptr) {
        m_actionSelect->trigger();
        return;
    }
    insertShape(*chain);
}

} // namespace DrawingModule
