#pragma once
// Small measurements for the drawing view's tests, the driver that touches a view in model
// coordinates, and the recording command stack.

#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SketchWidget.h"
#include "drawing/ViewCommand.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

namespace DrawingTest {

// The samples drive the drawing view's own types throughout.
using namespace FieldDrawing;

using Elems = std::vector<std::unique_ptr<Ulv::Elem>>;

inline std::unique_ptr<TqnSD::MsrDataModel> newModel(bool singlePlane = false)
{
    auto m = std::make_unique<TqnSD::MsrDataModel>(u"SN-1", 1700000000, false);
    m->pens().add(TqnSD::MsrPen(1.5, 20, 0.5, 0, 0, true, u"Scanner", true, TqnSD::MsrPen::NoType));
    m->setPenIndex(0);
    m->setSinglePlane(singlePlane);
    return m;
}

inline std::unique_ptr<Ulv::Elem> line(double x1, double y1, double x2, double y2)
{
    return std::make_unique<Ulv::Elem_Line>(Ulv::Vec3(x1, y1, 0.0), Ulv::Vec3(x2, y2, 0.0));
}

inline std::unique_ptr<Ulv::Elem> arc(double x1, double y1, double x2, double y2, double cx, double cy, bool ccw)
{
    return std::make_unique<Ulv::Elem_Arc>(Ulv::Vec3(x1, y1, 0.0), Ulv::Vec3(x2, y2, 0.0), Ulv::Vec2(cx, cy), ccw);
}

inline TqnSD::MsrLayer& addLayer(TqnSD::MsrDataModel& m, const char16_t* name = u"Plan",
    const Ulv::Trf3& plane = Ulv::Trf3(), int32_t kind = TqnSD::PlaneMode5)
{
    TqnSD::MsrLayer* layer = m.layers().addLayer(name);
    layer->setPlaneMode(kind);
    layer->setPlaneTransformation(plane);
    layer->setProjectionDirty(false);
    return *layer;
}

// A drawn-only poly holding the elements in order, their ids 1, 2, ...
inline TqnSD::MsrPoly& addPoly(TqnSD::MsrDataModel& m, TqnSD::MsrLayer& layer, Elems contents)
{
    const TqnSD::MsrPen* pen = m.pens().count() > 0 ? &m.pens()[0] : nullptr;
    TqnSD::MsrPoly* poly = layer.addPoly(pen, 0, 0.7, false, 9999.9, 1.605702911834783, false, true);
    auto contour = std::make_unique<Ulv::Contour>();
    int32_t id = 1;
    for (auto& e : contents) {
        e->setId(id++);
        contour->appendElement(*e);
    }
    contour->renumber(0.0);
    poly->setContour(contour.release(), false);
    return *poly;
}

inline Elems square(double x, double y, double size)
{
    Elems out;
    out.push_back(line(x, y, x + size, y));
    out.push_back(line(x + size, y, x + size, y + size));
    out.push_back(line(x + size, y + size, x, y + size));
    out.push_back(line(x, y + size, x, y));
    return out;
}

inline Elems openPath()
{
    Elems out;
    out.push_back(line(30, 10, 130, 10));
    out.push_back(arc(130, 10, 130, 70, 130, 40, true));
    out.push_back(line(130, 70, 50, 70));
    return out;
}

inline void clearSettings()
{
    QSettings().clear();
}

// A command that records what reaches it.
class RecordingCommand : public ViewCommand {
public:
    void mousePressEvent(QMouseEvent* e) override { events.push_back("press " + std::to_string(e->button())); }
    void mouseReleaseEvent(QMouseEvent* e) override { events.push_back("release " + std::to_string(e->button())); }
    void mouseMoveEvent(QMouseEvent*) override { events.push_back("move"); }
    void addExtents(const Ulv::Trf3&, double, Ulv::Rect_Ax& box) override
    {
        ++extentsCalls;
        box.extend(extra);
    }
    void paint(QPainter*) override { ++paints; }
    std::vector<std::string> events;
    int extentsCalls = 0;
    int paints = 0;
    Ulv::Vec3 extra { 0, 0, 0 };
};

// Presses go to the top command, as the command set's stack does.
class RecordingStack : public ViewCommandStack {
public:
    void mousePressEvent(QMouseEvent* e) override
    {
        for (int32_t level = kLevels - 1; level >= 0; --level)
            if (levels[level]) {
                levels[level]->mousePressEvent(e);
                return;
            }
        ++defaultStarts;
    }
    ViewCommand* command(int32_t level) const override { return levels[level]; }
    ViewCommand* levels[kLevels] = { nullptr, nullptr, nullptr, nullptr };
    int defaultStarts = 0;
};

// Touches a view in model coordinates (the drawing view) or in sketch coordinates (the sketch
// editor), mapped to pixels through the view's transform, with QTest events in Qt's real order.
class FrameDriver {
public:
    explicit FrameDriver(DrawingFrame& frame)
        : m_widget(frame)
        , m_frame(&frame)
    {
    }
    explicit FrameDriver(SketchWidget& sketch)
        : m_widget(sketch)
        , m_sketch(&sketch)
    {
    }
    QPoint toScreen(const Ulv::Vec3& p) const
    {
        const Ulv::Vec3 q = m_frame->display().composite() * p;
        return QPoint(static_cast<int>(std::lround(q.x)), static_cast<int>(std::lround(q.y)));
    }
    QPoint toScreen(Tqn::Point2D p) const
    {
        const QPointF q = m_sketch->toWidget(p);
        return QPoint(static_cast<int>(std::lround(q.x())), static_cast<int>(std::lround(q.y())));
    }
    void press(const QPoint& at, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(&m_widget, b, Qt::NoModifier, at);
    }
    void release(const QPoint& at, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(&m_widget, b, Qt::NoModifier, at);
    }
    void mouseMove(const QPoint& at, Qt::MouseButtons held = Qt::NoButton)
    {
        QMouseEvent e(
            QEvent::MouseMove, QPointF(at), m_widget.mapToGlobal(QPointF(at)), Qt::NoButton, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&m_widget, &e);
    }
    void mouseMove(Tqn::Point2D p, Qt::MouseButtons held = Qt::LeftButton) { mouseMove(toScreen(p), held); }
    void click(const Ulv::Vec3& p, Qt::MouseButton b = Qt::LeftButton)
    {
        press(toScreen(p), b);
        release(toScreen(p), b);
    }
    void click(Tqn::Point2D p, Qt::MouseButton b = Qt::LeftButton)
    {
        press(toScreen(p), b);
        release(toScreen(p), b);
    }
    void click(const QPoint& at, Qt::MouseButton b = Qt::LeftButton)
    {
        press(at, b);
        release(at, b);
    }
    void drag(const QPoint& from, const QPoint& to, Qt::MouseButton b)
    {
        press(from, b);
        mouseMove(to, b);
        release(to, b);
    }
    // A press, moves through every point, and the release at the last.
    void stroke(const std::vector<Tqn::Point2D>& points)
    {
        if (points.empty())
            return;
        press(toScreen(points.front()));
        for (const Tqn::Point2D& p : points)
            mouseMove(p);
        release(toScreen(points.back()));
    }
    void wheel(const QPoint& at, int delta)
    {
        QWheelEvent e(QPointF(at), m_widget.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&m_widget, &e);
    }
    void keyClick(Qt::Key key) { QTest::keyClick(&m_widget, key); }

private:
    QWidget& m_widget;
    DrawingFrame* m_frame = nullptr;
    SketchWidget* m_sketch = nullptr;
};

// The view painted into an image of its own size, as the screen shows it.
inline QImage render(QWidget& frame)
{
    QImage image(frame.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    frame.render(&image);
    return image;
}

} // namespace DrawingTest
