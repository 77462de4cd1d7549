#pragma once

// Drives a 2D view in model coordinates for tests of the view and of every tool state: points
// go through the view's transformation and reach the widget as real mouse, wheel and key
// events (double clicks in Qt's own order), with the held buttons tracked here.

#include <QtCore/QEvent>
#include <QtCore/QPoint>
#include <QtCore/Qt>

#include "sketch/Point.h"
#include "workshop/widgets/Shapes2DWidget.h"

namespace Tqn {

class ViewTestDriver {
public:
    explicit ViewTestDriver(Shapes2DWidget& view);

    QPoint toWidget(Point2D world) const;
    // Where the pointer at the world point lands: the world point of its whole pixel.
    Point2D landed(Point2D world) const;
    // The view's current interaction state as T, or none.
    template <class T> T* state() const { return dynamic_cast<T*>(&m_view.state()); }

    // Widget-pixel forms, for what has no model position (rulers, labels, the pan drag).
    void pressAt(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});
    void releaseAt(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {});
    void moveTo(QPoint p, Qt::KeyboardModifiers modifiers = {});
    void wheelAt(QPoint p, int delta, Qt::KeyboardModifiers modifiers = {});

    void mouseMove(Point2D world, Qt::KeyboardModifiers modifiers = {});
    void press(Point2D world, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void release(Point2D world, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void click(Point2D world, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    // Press, release, double-click, release: what a real double click delivers.
    void doubleClick(Point2D world, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});
    void keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Press at `from`, moves in `steps` steps (the first beyond the drag distance) and release
    // at `to`, all with the modifiers: a rubber band or a drag of a tool.
    void drag(Point2D from, Point2D to, Qt::KeyboardModifiers modifiers = {}, int steps = 4);

    Qt::MouseButtons heldButtons() const { return m_buttons; }

private:
    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

    Shapes2DWidget& m_view;
    Qt::MouseButtons m_buttons;
};

} // namespace Tqn
