#pragma once
// The base of the Draw tools whose value is set by dragging a handle, by typing into their
// dimension labels, or both, and which are confirmed by Return or a click away from their
// handles. It owns the press-drag-release cycle, gives the labels the first chance at every
// press and move, and offers the mode in which the user picks a straight line of the drawing
// for the tool to snap to.
//
// A tool edits nothing while it runs: its preview lives in its own members, and commit writes
// one new document into the history. Escape therefore leaves the history as it was.

#include <QtCore/QPoint>
#include <QtGui/QCursor>
#include <QtWidgets/QLineEdit>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "sketch/Point.h"
#include "workshop/draw/editor/DrawingModuleState.h"
#include "workshop/draw/tools/GuideLines.h"

namespace DrawingModule {

// A line of the drawing picked to snap to: its two end points.
using SnapLine = std::pair<Tqn::Point2D, Tqn::Point2D>;

class DraggingState : public DrawingModuleState {
public:
    using Confirm = std::function<std::unique_ptr<State>()>;
    using SnapCallback = std::function<bool(const SnapLine& line)>;

    enum class Phase : int32_t { Idle = 0, Pressed = 1, Dragging = 2 };

    DraggingState(DrawingModuleState& previous, QString toolName, Phase phase, Confirm confirm);
    ~DraggingState() override;

    // Applies the tool's edit (one history step, or none when nothing changed); false keeps
    // the tool running.
    virtual bool commit() = 0;
    // Whether the world point is on a handle; writes the cursor to show there. Changes no
    // document.
    virtual bool hitTest(Tqn::Point2D world, QCursor& cursor) = 0;
    virtual void dragTo(Tqn::Point2D world, Qt::KeyboardModifiers modifiers) = 0;

    void paint(QPainter& painter) override;
    void setGridSize(double step) override;
    std::unique_ptr<State> mousePress(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseRelease(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> mouseMove(QPoint position, Qt::KeyboardModifiers modifiers) override;
    std::unique_ptr<State> onEnter() override;
    bool onEscape(std::unique_ptr<State>& next) override;
    // A typed value replaces what a drag snapped to: its guides go.
    void labelEdited() override;

    // Enters the snap-pick mode: the next press on a straight line of the drawing calls the
    // callback with it.
    void showSnapInstruction(SnapCallback callback);
    bool isPickingSnapLine() const { return static_cast<bool>(m_snapCallback); }
    // The straight element (or cutout line) within 7.5 pixels of the widget point; none else.
    std::optional<SnapLine> findSnapLine(QPoint position) const;

    Phase phase() const { return m_phase; }
    GuideLines& guides() { return m_guides; }
    const GuideLines& guides() const { return m_guides; }
    // The pick reach of 7.5 pixels, and a pixel count, in world units.
    double pickReach() const;
    double pixels(double count) const;
    // Every vertex of every contour of the current drawing as a snap reference.
    void addDrawingGuidePoints();

protected:
    // Makes the canvas paint again; the one place tools ask for it.
    void repaint();

private:
    Phase m_phase;
    QPoint m_pressPosition;
    QCursor m_hoverCursor;
    std::optional<SnapLine> m_snapCandidate;
    SnapCallback m_snapCallback;
    Confirm m_confirm;
    GuideLines m_guides;
};

// The instruction line "- text".
QString bulletLine(const QString& text);

// One typed length (millimetres, shown in the display unit) or angle (radians, shown in
// degrees) of a dialog. Only positive, finite values (angles below the maximum) are taken.
class DimensionEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Kind : int32_t { Length = 0, Angle = 1 };

    explicit DimensionEdit(QWidget* parent = nullptr);

    int32_t kind = Length;
    double maximumAngle = 180.0;
    double* value = nullptr;
    std::function<void(double change)> changed;

    void setValue(double v);
    // True when the shown value is accepted; else a message box and the focus back here.
    bool isValid();

public slots:
    void onTextEdited(const QString& text);

private:
    void setAccepted(bool accepted);
};

} // namespace DrawingModule
