/*
 * Draws and operates a hue ring around a triangle whose corners are the pure hue, white and black.
 * A press decides between ring and triangle, pickAt() turns positions into hue, saturation and
 * value, and setFromHsv() stores them and reports a changed colour. The HSV members are kept
 * beside m_color because grey and black do not determine all three. Painting uses the same corner
 * geometry as picking, with the triangle cached as an image until hue or size changes.
 */
#include "kit/ColorTriangle.h"

#include "base/Numbers.h"

#include <QtGui/QConicalGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kit {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

} // namespace

ColorTriangle::ColorTriangle(QWidget* parent)
    : QWidget(parent)
{
    setMinimumSize(200, 200);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QPointF ColorTriangle::centre() const
{
    return QPointF(width() / 2.0, height() / 2.0);
}

// Leaves 2 pixels to the edge, so a 200 by 200 widget gets 98. The floor of 10 keeps the radii
// derived from it positive.
double ColorTriangle::outerRadius() const
{
    return std::max(10.0, std::min(width(), height()) / 2.0 - 2);
}

double ColorTriangle::innerRadius() const
{
    return outerRadius() * 0.82;
}

// The triangle turns with the hue. At hue 0 the hue corner points right, the white one to the
// upper left and the black one to the lower left.
void ColorTriangle::corners(QPointF& hueCorner, QPointF& whiteCorner, QPointF& blackCorner) const
{
    const QPointF c = centre();
    const double r = innerRadius() - 2;
    // Screen y grows downwards: the angle runs counter-clockwise on the screen.
    auto at = [&](double angle) { return c + QPointF(r * std::cos(angle), -r * std::sin(angle)); };
    const double a = m_hue * kTwoPi;
    hueCorner = at(a);
    whiteCorner = at(a + kTwoPi / 3);
    blackCorner = at(a + 2 * kTwoPi / 3);
}

QPointF ColorTriangle::pointOf(double saturation, double value) const
{
    QPointF h, w, b;
    corners(h, w, b);
    const double s = std::clamp(saturation, 0.0, 1.0);
    const double v = std::clamp(value, 0.0, 1.0);
    // The three weights add up to 1, which keeps the point inside the triangle. Saturation 0.5 and
    // value 0.8 give 0.4, 0.4 and 0.2; pickAt() reverses this with 0.4 + 0.4 = 0.8 and 0.4 / 0.8 =
    // 0.5.
    return h * (s * v) + w * ((1 - s) * v) + b * (1 - v);
}

QPointF ColorTriangle::ringPoint(double hue) const
{
    const double r = (outerRadius() + innerRadius()) / 2;
    const double a = hue * kTwoPi;
    return centre() + QPointF(r * std::cos(a), -r * std::sin(a));
}

void ColorTriangle::setColor(const QColor& color)
{
    // An equal colour returns without a signal, which also ends any round trip from a colorChanged
    // handler that sets the same colour again.
    if (!color.isValid() || color == m_color)
        return;
    const QColor hsv = color.toHsv();
    // Grey keeps the hue shown; black keeps the saturation too.
    if (hsv.hsvHueF() >= 0)
        m_hue = hsv.hsvHueF();
    m_value = hsv.valueF();
    if (m_value > 0)
        m_saturation = hsv.hsvSaturationF();
    // Stores the colour as given, alpha included, and not one converted back from HSV. It is set
    // before the signal so that handlers already read the new colour.
    m_color = color;
    update();
    emit colorChanged(m_color);
}

void ColorTriangle::setFromHsv(double hue, double saturation, double value)
{
    // Wraps the hue into one turn: 1.25 becomes 0.25 and -0.25 becomes 0.75.
    m_hue = hue - std::floor(hue);
    m_saturation = std::clamp(saturation, 0.0, 1.0);
    m_value = std::clamp(value, 0.0, 1.0);
    // Converted to RGB because QColor's comparison also takes the colour model into account.
    QColor next = QColor::fromHsvF(float(m_hue), float(m_saturation), float(m_value)).toRgb();
    next.setAlpha(255);
    // Repaints even if the colour stays equal: turning the ring while the colour is black moves
    // the marker and the triangle, yet black remains black and no signal is sent.
    update();
    if (next != m_color) {
        m_color = next;
        emit colorChanged(m_color);
    }
}

void ColorTriangle::pickAt(const QPointF& at)
{
    if (m_drag == Drag::Ring) {
        const QPointF d = at - centre();
        // The sign of y is flipped as in corners(). A point straight above the centre gives a
        // quarter turn, hue 0.25; atan2 returns negative angles for the lower half, which are
        // moved up by a full turn.
        double angle = std::atan2(-d.y(), d.x());
        if (angle < 0)
            angle += kTwoPi;
        setFromHsv(angle / kTwoPi, m_saturation, m_value);
        return;
    }
    // Barycentric weights of the corners, clamped into the triangle.
    QPointF h, w, b;
    corners(h, w, b);
    const QPointF v0 = h - b, v1 = w - b, p = at - b;
    const double det = v0.x() * v1.y() - v1.x() * v0.y();
    if (std::abs(det) < 1e-9)
        return;
    double wh = (p.x() * v1.y() - v1.x() * p.y()) / det;
    double ww = (v0.x() * p.y() - p.x() * v0.y()) / det;
    wh = std::max(0.0, wh);
    ww = std::max(0.0, ww);
    // Beyond the edge opposite black, the weights are scaled back onto it: 0.9 and 0.6 become 0.6
    // and 0.4, so value is 1 and saturation 0.6.
    if (wh + ww > 1) {
        const double sum = wh + ww;
        wh /= sum;
        ww /= sum;
    }
    const double value = wh + ww;
    // At the black corner the saturation is undefined, so the last one is kept.
    const double saturation = value > 0 ? wh / value : m_saturation;
    setFromHsv(m_hue, saturation, value);
}

void ColorTriangle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double distance = std::hypot(event->position().x() - centre().x(), event->position().y() - centre().y());
    // Fixed for the whole drag, so the pointer may cross into the other part without switching.
    // Outside the ring still counts as ring; the gaps beside the triangle count as triangle and
    // are clamped to it.
    m_drag = distance >= innerRadius() ? Drag::Ring : Drag::Triangle;
    pickAt(event->position());
}

void ColorTriangle::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag != Drag::None)
        pickAt(event->position());
}

void ColorTriangle::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_drag != Drag::None)
        pickAt(event->position());
    m_drag = Drag::None;
}

void ColorTriangle::resizeEvent(QResizeEvent* event)
{
    // No hue is negative, so this forces a new image at the next paint.
    m_renderedHue = -1;
    QWidget::resizeEvent(event);
}

// Rebuilds the image just for a new hue or size; a drag inside the triangle reuses it and merely
// moves the marker.
void ColorTriangle::renderTriangle()
{
    if (!m_triangle.isNull() && m_triangle.size() == size() && Ulv::exactlyEqual(m_renderedHue, m_hue))
        return;
    m_renderedHue = m_hue;
    m_triangle = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    m_triangle.fill(Qt::transparent);
    QPointF h, w, b;
    corners(h, w, b);
    const QPointF v0 = h - b, v1 = w - b;
    const double det = v0.x() * v1.y() - v1.x() * v0.y();
    if (std::abs(det) < 1e-9)
        return;
    const QPoint topLeft(
        int(std::floor(std::min({ h.x(), w.x(), b.x() }))), int(std::floor(std::min({ h.y(), w.y(), b.y() }))));
    const QPoint bottomRight(
        int(std::ceil(std::max({ h.x(), w.x(), b.x() }))), int(std::ceil(std::max({ h.y(), w.y(), b.y() }))));
    const QRect box = QRect(topLeft, bottomRight).intersected(m_triangle.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(m_triangle.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            // Samples the middle of the pixel, using the same weights as pickAt().
            const QPointF p = QPointF(x + 0.5, y + 0.5) - b;
            const double wh = (p.x() * v1.y() - v1.x() * p.y()) / det;
            const double ww = (v0.x() * p.y() - p.x() * v0.y()) / det;
            // Pixels up to 0.01 outside are still painted, so the weights are clamped below to
            // stay in the range fromHsvF() accepts.
            if (wh < -0.01 || ww < -0.01 || wh + ww > 1.01)
                continue;
            const double value = std::clamp(wh + ww, 0.0, 1.0);
            const double saturation = value > 0 ? std::clamp(wh / value, 0.0, 1.0) : 0.0;
            // The colour is opaque, so its plain form equals the premultiplied one the image
            // expects.
            line[x] = QColor::fromHsvF(float(m_hue), float(saturation), float(value)).rgba();
        }
    }
}

void ColorTriangle::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c = centre();
    QConicalGradient ring(c, 0);
    // Seven stops for six colours: the last wraps to hue 0 so that the ring closes in red without
    // a seam.
    for (int i = 0; i <= 6; ++i)
        ring.setColorAt(i / 6.0, QColor::fromHsvF(float(i % 6) / 6.0f, 1.0f, 1.0f));
    QPainterPath path;
    path.addEllipse(c, outerRadius(), outerRadius());
    // With the path's default odd-even filling, the second circle cuts the hole out of the first.
    path.addEllipse(c, innerRadius(), innerRadius());
    painter.fillPath(path, ring);
    renderTriangle();
    painter.drawImage(0, 0, m_triangle);

    painter.setBrush(Qt::NoBrush);
    const QPointF onRing = ringPoint(m_hue);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawEllipse(onRing, 4, 4);
    const QPointF selector = selectorPoint();
    // Switches the marker between black and white so that it stands out on dark colours too.
    painter.setPen(QPen(m_value > 0.5 ? Qt::black : Qt::white, 2));
    painter.drawEllipse(selector, 5, 5);
}

} // namespace Kit
