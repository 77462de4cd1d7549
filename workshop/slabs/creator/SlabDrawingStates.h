#pragma once
// The interaction states of the slab creator's views: the plain slab state that paints the
// slab under construction, and the tools built on it that draw a closed polygon (by clicks or
// free hand), an axis-parallel rectangle, or edit a rectangular working area by its edges and
// typed offsets. The polygon and rectangle tools only build a shape: their owners' subclasses
// take the finished shape and call reset.

#include <QtCore/QPoint>

#include <functional>
#include <memory>

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "workshop/nesting/model/forward.h"
#include "workshop/widgets/Shapes2DWidget.h"

class QPainter;

namespace Tqn {
class InputDimensionSet;
}

namespace SlabInventoryModule {

// Points of the creator's pages closer than this are one (squared, millimetres).
inline constexpr double kSamePointSquared = 1e-6;

class SlabDrawingState : public Tqn::Shapes2DWidget::State {
public:
    // Neither is owned; the slab must outlive the state.
    SlabDrawingState(Tqn::Shapes2DWidget* view, const Tqn::Slab* slab);

    Tqn::BoundingBox2D contentBounds() const override;
    // Clips to the drawing area, then paintSlab.
    void paint(QPainter& painter) override;
    void enter() override;
    void setGridSize(double step) override;

    // Forgets a shape in progress.
    virtual void reset();
    virtual void paintSlab(QPainter& painter) const;

    Tqn::Shapes2DWidget* viewWidget() const { return view; }
    const Tqn::Slab* slab() const { return m_slab; }

private:
    const Tqn::Slab* m_slab;
};

// The plain slab state, the starting state of every slab view.
std::unique_ptr<SlabDrawingState> makeSlabDrawingState(Tqn::Shapes2DWidget* view, const Tqn::Slab* slab);

// One pixel of the view in millimetres.
double pixelInMillimetres(const Tqn::Shapes2DWidget& view);

class SlabDrawPolygonState : public SlabDrawingState {
public:
    explicit SlabDrawPolygonState(const SlabDrawingState& state);

    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    void reset() override;

    const Tqn::CompositeCurve2D& polygon() const { return m_polygon; }
    bool hasPendingPoint() const { return m_pending.has_value(); }

protected:
    // A segment from the last point that meets the polygon at an earlier point closes the
    // loop it makes there: the part before the crossing is dropped. True when it closed.
    bool closeAtCrossing(const Tqn::VariantCurve2D& segment);

private:
    void addPoint(QPoint position);
    // Appends a segment to p unless p is the chain's last point (a zero-length segment would
    // degenerate the crossing test and the closed chain).
    void appendTo(Tqn::Point2D p);

    Tqn::CompositeCurve2D m_polygon;
    // Each segment's box: a crossing test skips the segments whose box, grown by the joint
    // tolerance, misses the new segment's, so long free-hand chains stay quick.
    std::vector<Tqn::BoundingBox2D> m_boxes;
    std::optional<Tqn::Point2D> m_pending;
    bool m_buttonDown = false;
    QPoint m_lastPress;
    QPoint m_cursor;
};

class SlabDrawRectangleState : public SlabDrawingState {
public:
    enum class Phase { None, SecondCornerFollows, Finished };

    explicit SlabDrawRectangleState(const SlabDrawingState& state);

    void paint(QPainter& painter) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    void reset() override;

    Phase phase() const { return m_phase; }
    // The rectangle of the two corners, smaller coordinates first, as a closed chain from
    // (x1, y1) up the left edge: (x1, y1), (x1, y2), (x2, y2), (x2, y1).
    Tqn::CompositeCurve2D rectangle() const;

    // A click-release shorter than this (Manhattan, whole pixels) starts the two-click form.
    static constexpr int kMinDragPixels = 40;

private:
    Phase m_phase = Phase::None;
    Tqn::Point2D m_first;
    Tqn::Point2D m_second;
};

// Receives the working area as a closed chain and the kind the state was made with.
using WorkingAreaSetter = std::function<void(Tqn::CompositeCurve2D chain, int32_t kind)>;

class OffsetRectangleState : public SlabDrawingState {
public:
    // The area starts as the bounds; an empty box leaves nothing to edit.
    OffsetRectangleState(
        const SlabDrawingState& state, WorkingAreaSetter owner, int32_t kind, const Tqn::BoundingBox2D& bounds);
    ~OffsetRectangleState() override;

    void paint(QPainter& painter) override;
    void enter() override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;

    const Tqn::BoundingBox2D& area() const { return m_area; }
    const Tqn::BoundingBox2D& bounds() const { return m_bounds; }
    // Presets the area before the state is handed to the view (an earlier working area).
    void setArea(const Tqn::BoundingBox2D& area) { m_area = area; }
    // Hands the area to the owner.
    void apply();
    Tqn::InputDimensionSet& labels() { return *m_labels; }

    // Typed values: an edge (side codes 0 low, 1 none, 2 high) at a distance from the bounds,
    // or the width or height; values that leave a side of 1 mm or less are ignored.
    void applyOffset(int horizontalSide, int verticalSide, double value);
    void applySize(bool width, double value);

    static constexpr double kEdgePixels = 7.5;
    static constexpr double kMinSide = 1.0;

private:
    void pickSides(QPoint position);

    WorkingAreaSetter m_owner;
    int32_t m_kind;
    Tqn::BoundingBox2D m_bounds;
    Tqn::BoundingBox2D m_area;
    std::unique_ptr<Tqn::InputDimensionSet> m_labels;
    QPoint m_press;
    int m_dragPhase = 0;
    int m_horizontalSide = 1;
    int m_verticalSide = 1;
};

} // namespace SlabInventoryModule
