/*
 * Turns world positions into whole widget pixels and delivers synthetic input to the view
 * synchronously, so a test can check the result as soon as a call returns. The world forms convert
 * and then use the pixel forms, and mouse events end in send, which reads the button mask that
 * pressing and releasing keep up to date.
 */
#include "workshop/widgets/ViewTestDriver.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QCursor>
#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <cmath>

#include "workshop/widgets/Shapes2DWidget.h"

namespace Tqn {

ViewTestDriver::ViewTestDriver(Shapes2DWidget& view)
    : m_view(view)
{
}

QPoint ViewTestDriver::toWidget(Point2D world) const
{
    const QPointF p = m_view.toWidget(world);
    return { static_cast<int>(std::lround(p.x())), static_cast<int>(std::lround(p.y())) };
}

// Rounding to a pixel moves the point, so expected values should come from here. At 4 pixels per
// millimetre a pixel is 0.25 mm wide, and a point can land up to 0.125 mm off on each axis.
Point2D ViewTestDriver::landed(Point2D world) const
{
    return m_view.toWorld(QPointF(toWidget(world)));
}

void ViewTestDriver::send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // States replay moves at the cursor: it follows every event.
    const QPoint global = m_view.mapToGlobal(p);
    QCursor::setPos(global);
    QMouseEvent event(type, QPointF(p), QPointF(global), button, m_buttons, modifiers);
    QCoreApplication::sendEvent(&m_view, &event);
}

void ViewTestDriver::pressAt(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // Qt reports the mask as it is after the event: a press includes its own button, a release no
    // longer does. The mask therefore changes before sending.
    m_buttons |= button;
    send(QEvent::MouseButtonPress, p, button, modifiers);
}

void ViewTestDriver::releaseAt(QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    m_buttons &= ~Qt::MouseButtons(button);
    send(QEvent::MouseButtonRelease, p, button, modifiers);
}

void ViewTestDriver::moveTo(QPoint p, Qt::KeyboardModifiers modifiers)
{
    send(QEvent::MouseMove, p, Qt::NoButton, modifiers);
}

void ViewTestDriver::wheelAt(QPoint p, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPoint global = m_view.mapToGlobal(p);
    QWheelEvent event(
        QPointF(p), QPointF(global), QPoint(), QPoint(0, delta), m_buttons, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&m_view, &event);
}

void ViewTestDriver::mouseMove(Point2D world, Qt::KeyboardModifiers modifiers)
{
    moveTo(toWidget(world), modifiers);
}

void ViewTestDriver::press(Point2D world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    pressAt(toWidget(world), button, modifiers);
}

void ViewTestDriver::release(Point2D world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    releaseAt(toWidget(world), button, modifiers);
}

void ViewTestDriver::click(Point2D world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    press(world, button, modifiers);
    release(world, button, modifiers);
}

// The point is converted once, so all four events hit the same pixel even if the first click
// changes the transformation. The double-click event stands in for the second press and has to set
// the held button itself.
void ViewTestDriver::doubleClick(Point2D world, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    const QPoint p = toWidget(world);
    pressAt(p, button, modifiers);
    releaseAt(p, button, modifiers);
    m_buttons |= button;
    send(QEvent::MouseButtonDblClick, p, button, modifiers);
    releaseAt(p, button, modifiers);
}

// Both ends become pixels before the press, so a view that moves during the drag does not shift
// them. A 100 pixel drag in 4 steps moves to 25, 50, 75 and 100; the last move is exactly the end.
// With 0 steps there is only a press and a release.
void ViewTestDriver::drag(Point2D from, Point2D to, Qt::KeyboardModifiers modifiers, int steps)
{
    const QPoint a = toWidget(from);
    const QPoint b = toWidget(to);
    pressAt(a, Qt::LeftButton, modifiers);
    for (int i = 1; i <= steps; ++i)
        moveTo(a + (b - a) * i / steps, modifiers);
    releaseAt(b, Qt::LeftButton, modifiers);
}

void ViewTestDriver::keyClick(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // Keys go to the focused widget, such as an open edit field, and to the view when nothing has
    // focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &m_view;
    QTest::keyClick(target, key, modifiers);
}

} // namespace Tqn
