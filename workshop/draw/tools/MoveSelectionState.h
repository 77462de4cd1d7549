#pragma once
// The move/rotate tool: everything selected (elements, cutouts, features) moves and turns as
// one rigid body, by dragging (Ctrl turns about the selection's centre), by typed values, by
// snapping a vertex onto a line or aligning a line with another. The drawing is untouched
// until the tool confirms; then the whole move is one sketch change.

#include <QtCore/QObject>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>
#include <vector>

#include "sketch/Sketch.h"
#include "workshop/draw/tools/DraggingState.h"

class QDoubleSpinBox;

namespace DrawingModule {

// What the tool moves, taken once: the drawing does not change while the tool runs.
struct MoveSelectionSnapshot {
    std::vector<Tqn::SketchContourPtr> pieces;
    Tqn::Point2D pivot;
    DirectionSet otherLines { 1e-6 };
    // Every vertex of the pieces, sorted by x and by y (for the translation snap).
    std::vector<Tqn::Point2D> verticesByX;
    std::vector<Tqn::Point2D> verticesByY;
};

// The rigid move: p' = R(angle) (p - pivot) + pivot + translation.
Tqn::Transformation2D moveTransformation(double angle, Tqn::Point2D translation, Tqn::Point2D pivot);

class MoveSelectionInputWidget : public QWidget {
    Q_OBJECT
public:
    MoveSelectionInputWidget();

signals:
    void rotationChanged(double radians);
    void translationChanged(double x, double y);
    void alignLine();
    void snapPoint();

public slots:
    void setValues(double rotation, double x, double y);
    void on_rotationSpinBox_valueChanged(double value);
    void on_translationXSpinBox_valueChanged(double value);
    void on_translationYSpinBox_valueChanged(double value);

private:
    QDoubleSpinBox* m_rotation;
    QDoubleSpinBox* m_x;
    QDoubleSpinBox* m_y;
    double m_storedX = 0.0;
    double m_storedY = 0.0;
};

class MoveSelectionState : public QObject, public DraggingState {
    Q_OBJECT
public:
    // With a press point (widget pixels) the tool starts in the middle of a drag.
    MoveSelectionState(DrawingModuleState& previous, QString toolName, std::optional<QPoint> press, Confirm confirm);

    void enter() override;
    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool isElementExcluded(int32_t contour, int32_t element) const override;
    bool isCutoutExcluded(int32_t cutout) const override;
    bool isFeatureExcluded(int32_t feature) const override;
    bool commit() override;
    bool hitTest(Tqn::Point2D world, QCursor& cursor) override;
    void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) override;

    Tqn::Transformation2D transformation() const;
    double rotation() const { return m_rotation; }
    Tqn::Point2D translation() const { return m_translation; }
    const MoveSelectionSnapshot& snapshot() const { return m_snapshot; }
    const DirectionSet& parallelMarks() const { return m_marks; }
    int32_t pickMode() const { return m_pickMode; }

    // A vertex and a line of the selection near the widget point, in unmoved coordinates.
    std::optional<Tqn::Point2D> pickSelectionVertex(QPoint position) const;
    std::optional<SnapLine> pickSelectionLine(QPoint position) const;
    void snapPointTo(Tqn::Point2D vertex);
    void alignLineTo(const SnapLine& line);

signals:
    void inputValuesChanged(double rotation, double x, double y);

public slots:
    void onRotationChanged(double angle);
    void onTranslationChanged(double x, double y);
    void onSnapPoint();
    void onAlignLine();

private:
    void takeSnapshot();
    void refreshMovedVertices();

    Tqn::Point2D m_reference;
    Tqn::Point2D m_translation;
    double m_rotation = 0.0;
    MoveSelectionSnapshot m_snapshot;
    DirectionSet m_marks { 1e-6 };
    int32_t m_pickMode = 0;
    // The pieces' vertices under the current rotation, sorted, refreshed when it changes.
    std::vector<Tqn::Point2D> m_movedByX;
    std::vector<Tqn::Point2D> m_movedByY;
    double m_movedRotation = 0.0;
    Tqn::Point2D m_movedTranslation;
    bool m_movedValid = false;
};

} // namespace DrawingModule
