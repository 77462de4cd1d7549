#pragma once

// The 2D canvas of the workshop: a world in millimetres seen through a scale-and-flip
// transformation, with rulers, scroll bars, an optional grid and the world axes. Everything
// drawn and every mouse action belongs to one replaceable interaction state.

#include <QtCore/QPoint>
#include <QtCore/QPointF>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <memory>

#include "sketch/BoundingBox2D.h"
#include "sketch/Transformation.h"

class QPainter;
class QScrollBar;

namespace Tqn {

// The system's drag distances. Both axes use Qt's start-drag distance; tools and tests read
// them here so that a platform with separate axes changes one place.
int dragDistanceX();
int dragDistanceY();
// True once a move from `from` to `to` exceeds the drag distance on either axis.
bool beyondDragDistance(QPoint from, QPoint to);

// The automatic grid step in millimetres for a scale (pixels per millimetre): the step whose
// on-screen size is closest to 15 pixels; inch steps for the inch-based unit systems 1 and 2.
double autoGridStep(double scale, int unitSystem);
bool isInchUnitSystem(int unitSystem);

// Drops wheel events of the object it watches, so that the wheel never scrolls it.
class IgnoreScrollWheel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// A ruler strip along the top (orientation 0) or the left (1) of the view.
class Ruler : public QWidget {
    Q_OBJECT
public:
    Ruler(int orientation, QWidget* parent);

    int orientation = 0;
    int marker = -1; // cursor marker, ruler-local pixels
    double origin = 0.0; // ruler-local pixel of world 0
    double scale = 0.0; // pixels per millimetre; 0 shows no ticks

protected:
    void paintEvent(QPaintEvent* event) override;
};

class Shapes2DWidget : public QWidget {
    Q_OBJECT
public:
    // One interaction state. Handlers return the state that comes next (null: stay).
    class State {
    public:
        explicit State(Shapes2DWidget* v)
            : view(v)
        {
        }
        virtual ~State();
        State(const State&) = delete;
        State& operator=(const State&) = delete;

        // The world box of everything the user may want to see; the empty box by default.
        virtual BoundingBox2D contentBounds() const;
        // The minimum zoom is the fit scale divided by this; the content box grown by it
        // bounds scrolling.
        virtual double zoomLimit() const;
        // Before the grid and axes, unclipped; fills the area white by default.
        virtual void paintBackground(QPainter& painter);
        // Last, antialiased and clipped to the area.
        virtual void paint(QPainter& painter);
        // Called once the state is current, after setGridSize.
        virtual void enter();
        // The snap step in millimetres, 0 when the grid is hidden.
        virtual void setGridSize(double step);
        virtual std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers);
        virtual std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers);
        virtual std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers);
        virtual std::unique_ptr<State> rightClick(QPoint position, Qt::KeyboardModifiers modifiers);

    protected:
        Shapes2DWidget* view;
    };

    // How many states one installation may chain through mouseMove replays before it stops.
    static constexpr int kMaxStateChain = 16;
    static constexpr double kMaxScale = 1000.0;
    static constexpr int kRulerThickness = 19;

    explicit Shapes2DWidget(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
    ~Shapes2DWidget() override;

    void setState(std::unique_ptr<State> next);
    State& state() const { return *m_state; }
    void updateStateForModifiers(Qt::KeyboardModifiers modifiers);

    const Transformation2D& transform() const { return m_transform; }
    QRect drawingArea() const;
    double scale() const;
    bool showGrid() const { return m_showGrid; }
    double gridSize() const { return m_gridSize; }
    // The grid size, or the automatic step when the grid size is 0.
    double effectiveGridStep() const;

    // World and widget coordinates, and a pixel distance in world units.
    Point2D toWorld(QPointF widgetPoint) const;
    QPointF toWidget(Point2D worldPoint) const;
    double pixelsToWorld(double pixels) const;

    void zoomAt(double factor, QPointF centre);
    QPointF scrollBy(QPointF offset);

    Ruler* horizontalRuler() const { return m_hRuler; }
    Ruler* verticalRuler() const { return m_vRuler; }
    QScrollBar* horizontalScrollBar() const { return m_hBar; }
    QScrollBar* verticalScrollBar() const { return m_vBar; }

signals:
    void stateChanged();
    void zoomChanged(double scale, double minimumScale, double maximumScale);
    void rulerVisibilityChanged(bool visible);

public slots:
    void setShowRulers(bool show);
    void setShowGrid(bool show);
    void setGridSize(double size);
    void zoomToFit();
    void zoomOut();
    void zoomIn();
    void setZoom(double zoom);
    void scrollTo(double x, double y);
    void onScrollHorizontal(int value);
    void onScrollVertical(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPoint cursorInView() const;
    double snapStep() const;
    QPointF areaCentre() const;
    // The minimum scale for the content box; nothing when there is no content.
    double minimumScale(const BoundingBox2D& content) const;
    void announceZoom(double minimum);

    Ruler* m_hRuler;
    Ruler* m_vRuler;
    QScrollBar* m_hBar;
    QScrollBar* m_vBar;
    std::unique_ptr<State> m_state;
    Transformation2D m_transform;
    bool m_showGrid = false;
    double m_gridSize = 0.0;
    QPointF m_panAnchor;
    int m_panPhase = 0;
};

} // namespace Tqn
