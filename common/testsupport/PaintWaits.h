#pragma once
// Waiting for what a picture of a widget shows: the widget has painted since the change, or a
// GL view has put out a frame since. Pictures taken for looking at (snapshots) wait on these
// instead of a fixed time.

#include <QtCore/QEvent>
#include <QtCore/QObject>
#include <QtOpenGLWidgets/QOpenGLWidget>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <functional>

namespace TqnTest {

// Counts the paint events of one widget while it lives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~PaintCounter() override { m_widget->removeEventFilter(this); }
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;

    int paints() const { return m_paints; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            ++m_paints;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_widget;
    int m_paints = 0;
};

// Runs change, asks widget to repaint and waits until it has: its children paint in the same
// pass. False when no paint came within the time-out.
[[nodiscard]] inline bool paintedAfter(QWidget* widget, const std::function<void()>& change = {}, int timeoutMs = 5000)
{
    PaintCounter counter(widget);
    if (change)
        change();
    widget->update();
    return QTest::qWaitFor([&] { return counter.paints() > 0; }, timeoutMs);
}

// Runs change, asks the GL view to draw and waits for the frame it puts out.
[[nodiscard]] inline bool frameAfter(
    QOpenGLWidget* view, const std::function<void()>& change = {}, int timeoutMs = 5000)
{
    QSignalSpy swapped(view, &QOpenGLWidget::frameSwapped);
    if (change)
        change();
    view->update();
    return swapped.count() > 0 || swapped.wait(timeoutMs);
}

} // namespace TqnTest
