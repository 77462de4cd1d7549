/*
 * Fits the flagged sketches of a list into one view, paints them, and lets a press pick one and a
 * drag move it. setSketches builds the entries, holding list index and box, and layout derives
 * from those boxes the transform m_view that painting, picking and dragging share. A press maps
 * the pointer back into sketch coordinates and stores the chosen sketch; dragTo then shifts its
 * box and its element's translation together. A release refits the view and clears the selection.
 */
#include "drawing/SketchExplodedViewWidget.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QtGui/QFontMetricsF>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

#include "base/text/DisplayState.h"
#include "drawing/ExplodedViewArrangement.h"
#include "drawing/SketchStates.h"
#include "sketch/Distance2D.h"

namespace FieldDrawing {

namespace {

// Taken off the whole width and height, so the centred drawing keeps about 6 pixels free on either
// side.
constexpr int kMarginPixels = 12;
constexpr double kPickPixels = 5.0;

double dimensionFontHeight()
{
    const Tqn::FontSpec spec = Tqn::dimensionFont();
    return QFontMetricsF(QFont(spec.family, spec.pointSize, spec.weight, spec.italic)).height();
}

// An empty rect becomes a default-built box, so its corner values never reach the union or the
// widening.
Tqn::BoundingBox2D plainBox(const Tqn::SketchBoundingRect& r)
{
    return r.isEmpty() ? Tqn::BoundingBox2D() : Tqn::BoundingBox2D(r.x1, r.y1, r.x2, r.y2);
}

} // namespace

SketchExplodedViewWidget::SketchExplodedViewWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi(*this);
}

void SketchExplodedViewWidget::setupUi(QWidget& widget)
{
    if (widget.objectName().isEmpty())
        widget.setObjectName(QStringLiteral("SketchExplodedViewWidgetClass"));
    widget.resize(400, 300);
    QMetaObject::connectSlotsByName(&widget);
}

SketchExplodedViewWidget::~SketchExplodedViewWidget() = default;

int SketchExplodedViewWidget::selectedIndex() const
{
    // A null selection skips the lookup and, like a sketch without an entry, gives -1.
    const auto it = m_selected ? m_entries.find(m_selected) : m_entries.end();
    return it == m_entries.end() ? -1 : it->second.index;
}

void SketchExplodedViewWidget::setSketches(
    std::vector<Tqn::SketchList::Element>* elements, const std::vector<Tqn::SketchBoundingRect>& boxes)
{
    m_elements = elements;
    m_entries.clear();
    // The old key may point to a sketch that is no longer in the list, so the selection goes with
    // the entries.
    m_selected = nullptr;
    if (m_elements) {
        for (size_t i = 0; i < m_elements->size(); ++i) {
            const Tqn::SketchList::Element& e = (*m_elements)[i];
            if (!(e.flags & FieldDrawing::kExplodedViewFlag) || !e.sketch)
                continue;
            Entry entry;
            entry.index = static_cast<int>(i);
            entry.box = i < boxes.size() ? boxes[i] : Tqn::sketchBoundingRect(*e.sketch, e.transformation);
            // The sketch pointer is the key: if two elements held the same sketch, the later index
            // and box would replace the earlier ones.
            m_entries[e.sketch.get()] = entry;
        }
    }
    // With no entries m_view keeps its last value, which does no harm because painting and
    // pressing return early then.
    if (!m_entries.empty())
        layout();
    update();
}

Tqn::BoundingBox2D SketchExplodedViewWidget::widened(
    const Tqn::SketchBoundingRect& r, double width, double height) const
{
    Tqn::BoundingBox2D b = plainBox(r);
    if (b.isEmpty())
        return b;
    const double f = dimensionFontHeight();
    // Half a font height in pixels, converted to sketch units as if the box filled the view. A box
    // 1000 wide in 388 pixels with a font height of 16 gains 1000 * 8 / 388, about 20.6 units per
    // text side. The test on width avoids dividing by zero in a view no larger than the margin.
    const double ex = width > 0.0 ? b.width() * (f / 2.0) / width : 0.0;
    const double ey = height > 0.0 ? b.height() * (f / 2.0) / height : 0.0;
    if (r.textLeft)
        b.xmin -= ex;
    if (r.textRight)
        b.xmax += ex;
    if (r.textTop)
        b.ymax += ey;
    if (r.textBottom)
        b.ymin -= ey;
    return b;
}

void SketchExplodedViewWidget::layout()
{
    const QRect r = rect();
    const double w = r.right() - r.left() + 1 - kMarginPixels;
    const double h = r.bottom() - r.top() + 1 - kMarginPixels;
    Tqn::SketchBoundingRect u;
    Tqn::BoundingBox2D all;
    // The text flags are joined over all boxes, so text on the left of one sketch widens the left
    // side of the whole union, even if another sketch reaches further left.
    for (const auto& [sketch, entry] : m_entries) {
        if (entry.box.isEmpty())
            continue;
        all.extend(plainBox(entry.box));
        u.textLeft = u.textLeft || entry.box.textLeft;
        u.textRight = u.textRight || entry.box.textRight;
        u.textTop = u.textTop || entry.box.textTop;
        u.textBottom = u.textBottom || entry.box.textBottom;
    }
    if (all.isEmpty()) {
        // Nothing with an extent: keep the identity rather than fit a box that is not there.
        m_view = Tqn::Transformation2D::identity();
        return;
    }
    u.x1 = all.xmin;
    u.y1 = all.ymin;
    u.x2 = all.xmax;
    u.y2 = all.ymax;
    const Tqn::BoundingBox2D b = widened(u, w, h);
    // The floor of 1.0 keeps a union without width or height, such as a single straight line, from
    // dividing by zero.
    const double sx = w / std::max(b.width(), 1.0);
    const double sy = h / std::max(b.height(), 1.0);
    // The smaller scale lets both directions fit. At 400 x 300 pixels a 1000 x 500 union without
    // text gives 388 / 1000 = 0.388 and 288 / 500 = 0.576, so 0.388 is used.
    double s = std::min(sx, sy);
    // A widget smaller than the margin gives a zero or negative scale, which could not be inverted
    // properly for picking; 1.0 stands in.
    if (!(s > 0.0) || !std::isfinite(s))
        s = 1.0;
    const int cx = (r.right() + r.left()) / 2;
    const int cy = (r.bottom() + r.top()) / 2;
    const Tqn::Point2D c = all.centre();
    // Sketch y points up and widget y down, hence -s. The offsets place the centre of the
    // unwidened union on the middle pixel: s * c.x + cx - s * c.x = cx.
    m_view = { s, 0.0, cx - s * c.x, 0.0, -s, cy + s * c.y };
}

void SketchExplodedViewWidget::resizeEvent(QResizeEvent*)
{
    if (!m_entries.empty())
        layout();
    update();
}

void SketchExplodedViewWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (m_entries.empty() || !m_elements)
        return;
    {
        SketchEditor::Painter sketchPainter(painter, m_view);
        // Flags are read from the list again here, while fitting and picking use the entries, so a
        // changed flag needs a new setSketches call to keep them in agreement.
        for (const Tqn::SketchList::Element& e : *m_elements)
            if ((e.flags & FieldDrawing::kExplodedViewFlag) && e.sketch)
                sketchPainter.paintSketch(*e.sketch, e.transformation);
    }
    const auto it = m_selected ? m_entries.find(m_selected) : m_entries.end();
    if (it == m_entries.end())
        return;
    const QRect r = rect();
    const Tqn::BoundingBox2D b = widened(it->second.box, r.width() - kMarginPixels, r.height() - kMarginPixels);
    if (b.isEmpty())
        return;
    const Tqn::Point2D a = m_view.apply(b.minimum());
    const Tqn::Point2D c = m_view.apply(b.maximum());
    QPen pen = painter.pen();
    pen.setStyle(Qt::DashLine);
    pen.setColor(Qt::green);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The y flip puts the box minimum at the bottom of the screen, so the rectangle is normalized
    // before drawing.
    painter.drawRect(QRectF(QPointF(a.x, a.y), QPointF(c.x, c.y)).normalized());
}

void SketchExplodedViewWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_entries.empty() || !m_elements)
        return;
    const auto inverse = m_view.tryInverse();
    if (!inverse)
        return;
    const QPoint at = event->position().toPoint();
    // The pick tolerance in sketch units: at a scale of 0.388, 5 pixels are about 12.9 units, so
    // it feels the same at any zoom.
    const double t = inverse->applyVector({ kPickPixels, 0.0 }).length();
    const Tqn::Point2D p = inverse->apply({ double(at.x()), double(at.y()) });
    std::vector<std::pair<const Tqn::Sketch*, const Entry*>> candidates;
    // In list order, so that which of two equally near sketches wins does not depend on hashing.
    for (const Tqn::SketchList::Element& e : *m_elements) {
        const auto it = e.sketch ? m_entries.find(e.sketch.get()) : m_entries.end();
        if (it == m_entries.end() || it->second.box.isEmpty())
            continue;
        const Tqn::SketchBoundingRect& b = it->second.box;
        if (p.x >= b.x1 - t && p.x <= b.x2 + t && p.y >= b.y1 - t && p.y <= b.y2 + t)
            candidates.emplace_back(it->first, &it->second);
    }
    if (candidates.empty())
        return;
    // The first candidate stands if no distance can be measured, for instance when no
    // transformation can be inverted or no contour exists.
    const Tqn::Sketch* winner = candidates.front().first;
    if (candidates.size() > 1) {
        double best = std::numeric_limits<double>::max();
        for (const auto& [sketch, entry] : candidates) {
            const auto local = (*m_elements)[static_cast<size_t>(entry->index)].transformation.tryInverse();
            if (!local)
                continue;
            // Contours are stored in the sketch's own coordinates, so the point is taken there
            // instead of transforming every curve.
            const Tqn::Point2D q = local->apply(p);
            for (const auto& contour : sketch->contours) {
                if (!contour)
                    continue;
                const double d = Tqn::pointChainDistanceSquared(q, contour->curve());
                // The strict comparison leaves a tie with the earlier sketch in the list.
                if (d < best) {
                    best = d;
                    winner = sketch;
                }
            }
        }
    }
    m_selected = winner;
    // A new press starts a new drag, so the next movement asks for its own undo step.
    m_undoCreated = false;
    m_lastPosition = at;
    emit sketchSelected(m_entries.at(winner).index);
    update();
}

void SketchExplodedViewWidget::dragTo(QPoint position)
{
    const auto it = m_selected ? m_entries.find(m_selected) : m_entries.end();
    if (it == m_entries.end() || !m_elements || position == m_lastPosition)
        return;
    const auto inverse = m_view.tryInverse();
    if (!inverse)
        return;
    if (!m_undoCreated) {
        m_undoCreated = true;
        // Emitted before the translation changes, so a directly connected slot still sees the old
        // position. The iterator is used afterwards, so that slot must not call setSketches.
        emit createUndo(it->second.index);
    }
    const QPoint step = position - m_lastPosition;
    // Converted as a vector, without the view's offset: at a scale of 0.5 a step of (10, -4)
    // pixels becomes (20, 8) units.
    const Tqn::Point2D d = inverse->applyVector({ double(step.x()), double(step.y()) });
    Tqn::SketchBoundingRect& box = it->second.box;
    box.x1 += d.x;
    box.x2 += d.x;
    box.y1 += d.y;
    box.y2 += d.y;
    Tqn::Transformation2D& t = (*m_elements)[static_cast<size_t>(it->second.index)].transformation;
    // The box above moved by the same amount, so it matches the drawn sketch without being
    // measured again.
    t.m02 += d.x;
    t.m12 += d.y;
    m_lastPosition = position;
    update();
}

void SketchExplodedViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    dragTo(event->position().toPoint());
}

void SketchExplodedViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Takes in the last stretch of the drag before layout changes the scale that converts pixels
    // to units.
    dragTo(event->position().toPoint());
    if (!m_entries.empty())
        layout();
    m_selected = nullptr;
    // Sent even when the press hit nothing, and after the selection is cleared, so a slot asking
    // selectedIndex also gets -1.
    emit sketchSelected(-1);
    update();
}

} // namespace FieldDrawing
