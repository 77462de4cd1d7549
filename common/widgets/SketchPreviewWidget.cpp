/*
 * Shows a sketch scaled to fit a canvas, with a legend below it. The data setters only write to
 * one record, which the widget owns and the canvas holds by reference, and then ask the canvas to
 * repaint. At paint time the canvas gathers a box around contours, cutouts and rectangle corners,
 * derives one view transformation from it, and draws the sketch, then the rectangle, then the open
 * ends, so that the marks lie on top. Nothing fitted is stored, so a resize needs no extra step.
 */
#include "widgets/SketchPreviewWidget.h"

#include <QtGui/QPainter>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "paint/QtSketchPaintTarget.h"
#include "sketch/Sketch.h"
#include "sketch/SketchPainter.h"
#include "sketch/Transformation.h"

namespace Tqn {

namespace {

// Leaves room for a mark on the edge of the fitted box: radius 6 plus half the pen width of 3
// reaches 7.5 pixels outwards, within these 10.
constexpr int kMargin = 10;
constexpr QRgb kBoxColour = qRgb(0, 0, 255);
constexpr QRgb kOpenEndColour = qRgb(255, 0, 0);

// A legend entry: a small sample of the mark and its text.
QWidget* legendEntry(const QPixmap& sample, const QString& text, QWidget* parent)
{
    auto* entry = new QWidget(parent);
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel(entry);
    icon->setPixmap(sample);
    layout->addWidget(icon);
    layout->addWidget(new QLabel(text, entry), 1);
    return entry;
}

// Uses the colours of the canvas, so that a legend sample and its mark stay alike when a colour
// changes.
QPixmap sampleOf(bool circle)
{
    QPixmap pixmap(24, 16);
    // A new pixmap has undefined contents, so it is cleared before the first stroke.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    if (circle) {
        painter.setPen(QPen(QColor(kOpenEndColour), 2));
        painter.drawEllipse(QPointF(12, 8), 5, 5);
    }
    else {
        painter.setPen(QPen(QColor(kBoxColour), 1, Qt::DashLine));
        painter.drawRect(2, 3, 20, 10);
    }
    return pixmap;
}

} // namespace

// Sketch and open ends are borrowed pointers and may be null; the rectangle is a copy of its own.
struct SketchPreviewWidgetData {
    QFont font;
    const Sketch* sketch = nullptr;
    const std::vector<Point2D>* openEnds = nullptr;
    // Either empty or four corners in world coordinates, already turned, in order round the box.
    std::vector<Point2D> rectangle;
    QWidget* canvas = nullptr;
    QFrame* line = nullptr;
    QGroupBox* legend = nullptr;
};

// The area the sketch is painted in; the legend sits below it.
class SketchPreviewCanvas : public QWidget {
public:
    SketchPreviewCanvas(SketchPreviewWidgetData& record, QWidget* parent)
        : QWidget(parent)
        , m_data(record)
    {
        // Qt then does not erase the background, so paintEvent has to cover the whole area itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SketchPreviewWidgetData& m_data;
};

void SketchPreviewCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Comes before the early return below, or a removed sketch would stay visible.
    painter.fillRect(rect(), Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_data.font);
    const Sketch* sketch = m_data.sketch;
    BoundingBox2D box;
    if (sketch) {
        // Joins the non-empty boxes. The first one replaces the empty start value, so that the
        // coordinates of an empty box never enter the result.
        const auto add = [&box](const BoundingBox2D& b) {
            if (b.isEmpty())
                return;
            if (box.isEmpty())
                box = b;
            else
                box.extend(b);
        };
        for (const SketchContourPtr& contour : sketch->contours) {
            if (contour)
                add(contour->curve().boundingBox());
        }
        // The curve is transformed before its box is taken, which keeps the fit tight: a circle of
        // radius 1 turned by 45 degrees still spans 2, but its box turned likewise would span
        // 2.83.
        for (const CutoutPtr& cutout : sketch->cutouts) {
            if (!cutout || !cutout->contours)
                continue;
            for (const SketchContour& chain : *cutout->contours)
                add(chain.curve().transformed(cutout->transformation).boundingBox());
        }
    }
    for (const Point2D& corner : m_data.rectangle) {
        if (box.isEmpty())
            box = BoundingBox2D::fromPoint(corner);
        else
            box.extend(corner);
    }
    // Open ends take no part in the box, so without a sketch or rectangle they are not drawn
    // either.
    if (box.isEmpty())
        return;
    const double width = std::max(box.width(), 1e-3);
    const double height = std::max(box.height(), 1e-3);
    // On a canvas of 20 pixels or less the margins would leave zero or a negative size, which
    // would collapse or mirror the drawing.
    const double available = std::max(1, this->width() - 2 * kMargin);
    const double availableHeight = std::max(1, this->height() - 2 * kMargin);
    const double scale = std::min(available / width, availableHeight / height);
    // The centre of the box lands in the middle of the canvas. With scale 4, centre x 50 and width
    // 420 the offset is 210 - 200 = 10, so x 0 falls on the margin at 10 and x 50 on 210.
    const Point2D centre = box.centre();
    // World y grows upwards, the widget's downwards.
    const Transformation2D view { scale, 0.0, this->width() / 2.0 - scale * centre.x, 0.0, -scale,
        this->height() / 2.0 + scale * centre.y };
    if (sketch) {
        QtSketchPaintTarget target(painter);
        SketchPainter sketchPainter(target, view);
        sketchPainter.paintSketch(*sketch);
    }
    if (m_data.rectangle.size() == 4) {
        QPolygonF polygon;
        for (const Point2D& corner : m_data.rectangle) {
            const Point2D p = view.apply(corner);
            polygon << QPointF(p.x, p.y);
        }
        // Pen and brush are set anew here and for the open ends, as the sketch was painted with
        // the same painter.
        painter.setPen(QPen(QColor(kBoxColour), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(polygon);
    }
    if (m_data.openEnds) {
        painter.setPen(QPen(QColor(kOpenEndColour), SketchPreviewWidget::kOpenEndPenWidth));
        painter.setBrush(Qt::NoBrush);
        // Points are mapped one by one and the painter stays unscaled, so radius and pen width
        // remain in pixels at any scale.
        for (const Point2D& end : *m_data.openEnds) {
            const Point2D p = view.apply(end);
            painter.drawEllipse(
                QPointF(p.x, p.y), SketchPreviewWidget::kOpenEndRadius, SketchPreviewWidget::kOpenEndRadius);
        }
    }
}

SketchPreviewWidget::SketchPreviewWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<SketchPreviewWidgetData>())
{
    d->font = font();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The record must exist by now, since the canvas keeps a reference to it.
    d->canvas = new SketchPreviewCanvas(*d, this);
    d->canvas->setObjectName(QStringLiteral("sketchPreviewCanvas"));
    layout->addWidget(d->canvas, 1);
    d->line = new QFrame(this);
    d->line->setFrameShape(QFrame::HLine);
    d->line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(d->line);
    d->legend = new QGroupBox(tr("Legend"), this);
    d->legend->setObjectName(QStringLiteral("legendGroupBox"));
    auto* legendLayout = new QHBoxLayout(d->legend);
    legendLayout->addWidget(legendEntry(sampleOf(true), tr("Open end"), d->legend));
    legendLayout->addWidget(legendEntry(sampleOf(false), tr("Bounding box"), d->legend));
    layout->addWidget(d->legend);
}

// Members are destroyed before the QWidget base deletes its children, so the canvas would
// otherwise outlive the record. Deleting it here also takes it off the parent's list of children,
// so it is not deleted twice.
SketchPreviewWidget::~SketchPreviewWidget()
{
    // The canvas reads the record while it lives.
    delete d->canvas;
}

void SketchPreviewWidget::setDrawingFont(const QFont& font)
{
    d->font = font;
    d->canvas->update();
}

const QFont& SketchPreviewWidget::drawingFont() const
{
    return d->font;
}

// Keeps the pointer only. After changing the sketch in place, the caller can pass it again to get
// a repaint, as equal pointers are not filtered out.
void SketchPreviewWidget::setSketch(const Sketch* sketch)
{
    d->sketch = sketch;
    d->canvas->update();
}

void SketchPreviewWidget::setOpenEnds(const std::vector<Point2D>* ends)
{
    d->openEnds = ends;
    d->canvas->update();
}

// The corners take part in the fit, so a new box can change the scale of the sketch too.
void SketchPreviewWidget::setBoundingBox(const BoundingBox2D& box, double angle)
{
    d->rectangle.clear();
    if (!box.isEmpty()) {
        const Transformation2D turn = rotationAbout(angle, Point2D { 0.0, 0.0 });
        // The order runs round the box, as drawPolygon joins neighbours; swapping the last two
        // corners would draw crossing lines.
        for (const Point2D corner : { Point2D { box.xmin, box.ymin }, Point2D { box.xmax, box.ymin },
                 Point2D { box.xmax, box.ymax }, Point2D { box.xmin, box.ymax } })
            d->rectangle.push_back(turn.apply(corner));
    }
    d->canvas->update();
}

// The layout gives the space of hidden parts to the canvas, so drawingArea changes with this.
void SketchPreviewWidget::setLegendVisible(bool visible)
{
    d->line->setVisible(visible);
    d->legend->setVisible(visible);
}

const Sketch* SketchPreviewWidget::sketch() const
{
    return d->sketch;
}

const std::vector<Point2D>* SketchPreviewWidget::openEnds() const
{
    return d->openEnds;
}

// Refers to the live record, so the next setBoundingBox changes what the caller sees.
const std::vector<Point2D>& SketchPreviewWidget::boundingRectangle() const
{
    return d->rectangle;
}

QRect SketchPreviewWidget::drawingArea() const
{
    return d->canvas->geometry();
}

void SketchPreviewWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
}

} // namespace Tqn
