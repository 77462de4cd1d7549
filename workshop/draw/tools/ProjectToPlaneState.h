#pragma once
// The tool that carries lines, arcs or one picked vertex of a drawing (the source) through 3D
// onto the plane of another drawing of the document (the target, the drawing made current
// while the tool runs). The preview shows how far the projected geometry lies from the
// target's surfaces; "Add projection" appends it to the target's sketch in one undo step.

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sketch/BoundingBox2D.h"
#include "sketch/Point.h"
#include "sketch/SketchContour.h"
#include "sketch/Transformation.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/editor/ToolContext.h"
#include "workshop/draw/model/DrawingData.h"

class QComboBox;
class QPushButton;
class QVBoxLayout;

namespace DrawingModule {

// The smallest and largest distance of projected geometry from one surface of the target.
struct ProjectedRange {
    double min = std::numeric_limits<double>::max();
    double max = 0.0;
};

// The map from the chosen surface of the source drawing (a sketch point at z = 0) into the
// target: x and y in the target's sketch, z the height above the target's back surface.
// None when either plane map cannot be inverted.
std::optional<Tqn::Transformation3D> projectionMap(
    const DrawingData::Drawing& source, const DrawingData::Drawing& target, bool frontSurface);

// One source contour carried through the map: lines stay lines, arcs become polylines of at
// most 10-degree steps whose collinear runs are merged. zmin and zmax are the smallest and
// largest height above the target's back surface of every mapped point.
struct ProjectedContour {
    Tqn::SketchContour contour;
    Tqn::BoundingBox2D bounds;
    double zmin = 0.0;
    double zmax = 0.0;
};
ProjectedContour projectContour(const Tqn::SketchContour& source, const Tqn::Transformation3D& map, std::string name);

// The distances of a projection between zmin and zmax from a surface at height `surface`.
void widenProjectedRange(ProjectedRange& range, double zmin, double zmax, double surface);

// The tool's panel: the distance box, the side chooser (only when the source drawing has a
// thickness) and "Add projection".
class ProjectToPlaneInputWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHasThickness = 1;
    static constexpr int kSinglePoint = 2;

    explicit ProjectToPlaneInputWidget(int flags);

    // Replaces the distance box (none removes it).
    void setContent(std::unique_ptr<QWidget> content);
    void showDistances(const ProjectedRange& back, const std::optional<ProjectedRange>& front);

    QComboBox* sideChooser() const { return m_side; }
    QPushButton* addButton() const { return m_add; }
    QWidget* distanceBox() const { return m_distances; }

signals:
    void sideChanged();
    void confirm();

private:
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_distances = nullptr;
    QComboBox* m_side = nullptr;
    QPushButton* m_add = nullptr;
    bool m_singlePoint = false;
};

class ProjectToPlaneState : public QObject, public DrawingModuleState {
    Q_OBJECT
public:
    // Marks the named drawing's tab; an empty name removes the mark.
    using MarkCallback = std::function<void(const std::string& name)>;
    using Confirm = std::function<std::unique_ptr<State>()>;

    enum Mode : int {
        Picking = 0,
        PressedAway = 1,
        OverVertex = 2,
        PressedOnVertex = 3,
        OnSource = 4,
        OnTarget = 5,
    };

    ProjectToPlaneState(DrawingModuleState& previous, QString toolName, MarkCallback mark, Confirm confirm);
    ~ProjectToPlaneState() override;

    Tqn::BoundingBox2D contentBounds() const override;
    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    bool endsOnDrawingChange() const override;
    bool showsCutoutVertices(int32_t cutout) const override;

    int mode() const { return m_mode; }
    const std::vector<Tqn::SketchContourPtr>& sources() const { return m_sources; }
    const std::vector<Tqn::SketchContourPtr>& projections() const { return m_projections; }
    const Tqn::BoundingBox2D& previewBounds() const { return m_previewBounds; }
    ProjectToPlaneInputWidget* inputWidget() const { return m_input.data(); }
    // Whether the sources are one picked vertex.
    bool isSinglePoint() const;

public slots:
    void updateProjectedContours();
    void onConfirm();

private:
    std::optional<Tqn::Point2D> pickVertex(QPoint position) const;
    void followDrawing();
    bool frontSideChosen() const;

    int m_mode = Picking;
    QPoint m_pressPosition;
    MarkCallback m_mark;
    Confirm m_confirm;
    // Kept shared, so that an undo that replaces the document leaves it valid.
    std::optional<DrawingData::DrawingPtr> m_source;
    Tqn::Point2D m_picked;
    std::vector<Tqn::SketchContourPtr> m_sources;
    std::vector<Tqn::SketchContourPtr> m_projections;
    Tqn::BoundingBox2D m_previewBounds;
    QPointer<ProjectToPlaneInputWidget> m_input;
};

// Fills the tool set's creation entry of "Project to plane"; the launching rule refuses
// documents of fewer than two drawings and marks the source drawing's tab while it runs.
void installProjectToPlaneTool(ToolSet& tools);

} // namespace DrawingModule
