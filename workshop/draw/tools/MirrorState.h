#pragma once
// The tool that adds mirrored copies of the selected contours, runs of elements and cutouts:
// two picked vertices give the reflection line; the copies are previewed while the second is
// chosen, and the press on it commits them as the new selection.

#include <QtCore/QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "sketch/Point.h"
#include "sketch/SketchContour.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/DrawingModuleState.h"

namespace DrawingModule {

class DrawingWidget;

// The reflection across the line through the two points (distinct).
Tqn::Transformation2D reflectionAcross(Tqn::Point2D first, Tqn::Point2D second);

class MirrorState : public QObject, public DrawingModuleState {
    Q_OBJECT
public:
    using Confirm = std::function<std::unique_ptr<State>()>;

    MirrorState(DrawingModuleState& previous, QString toolName, Confirm confirm);

    void enter() override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    void paint(QPainter& painter) override;

    // The contour vertex (not a cutout's) within the pick reach of the widget point; in the
    // second stage the first point itself counts as none.
    std::optional<Tqn::Point2D> pickVertex(QPoint position) const;
    const std::vector<Tqn::SketchContourPtr>& sources() const { return m_sources; }
    std::optional<Tqn::Point2D> firstPoint() const { return m_first; }
    std::optional<Tqn::Point2D> secondPoint() const { return m_second; }

private:
    void mirror();

    std::vector<Tqn::SketchContourPtr> m_sources;
    std::optional<Tqn::Point2D> m_first;
    std::optional<Tqn::Point2D> m_second;
    Confirm m_confirm;
};

} // namespace DrawingModule
