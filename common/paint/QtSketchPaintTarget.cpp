/*
 * Draws on a QPainter it holds by reference, which must therefore outlive it. The pen set last
 * stays on that painter and strokes the polylines that follow, until a restore brings back an
 * earlier one. Labels save and restore the painter's state themselves, so their font, shift and
 * rotation don't reach later strokes.
 */
#include "paint/QtSketchPaintTarget.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QtCore/QVarLengthArray>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace Tqn {

// The width is at least the height: at height 12, a text 2.5 times as wide as its font size gives
// 30 by 12, and a single narrow digit gives 12 by 12.
Point2D labelBoxOfHeight(const std::string& text, double height, QFont font)
{
    // Measured at a size the font renders exactly, then scaled to the label's height.
    constexpr int kMeasurePixels = 100;
    font.setPixelSize(kMeasurePixels);
    const double advance = QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text)) / kMeasurePixels;
    return { std::max(1.0, advance) * height, height };
}

void QtSketchPaintTarget::save()
{
    m_painter.save();
}

void QtSketchPaintTarget::restore()
{
    m_painter.restore();
}

void QtSketchPaintTarget::setPen(uint32_t argb, double width, const std::vector<double>& dashPattern)
{
    QPen pen(QColor::fromRgba(argb));
    // Qt takes a width of 0 as a one-pixel cosmetic pen, and a NaN has no meaning as a width, so
    // both become 1.
    pen.setWidthF(std::isfinite(width) && width > 0.0 ? width : 1.0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::BevelJoin);
    // An empty pattern leaves the line solid. An odd one repeats its last entry, so 4, 2, 1
    // becomes 4, 2, 1, 1.
    if (!dashPattern.empty()) {
        QList<qreal> dashes;
        for (double d : dashPattern)
            dashes.append(std::isfinite(d) && d > 0.0 ? d : 1.0);
        // Qt wants pairs of dash and gap.
        if (dashes.size() % 2 != 0)
            dashes.append(dashes.back());
        pen.setDashPattern(dashes);
    }
    m_painter.setPen(pen);
}

void QtSketchPaintTarget::drawPolyline(std::span<const Point2D> points)
{
    QVarLengthArray<QPointF, 64> poly;
    poly.reserve(static_cast<qsizetype>(points.size()));
    for (const Point2D& p : points)
        poly.append(QPointF(p.x, p.y));
    if (poly.size() >= 2)
        m_painter.drawPolyline(poly.data(), static_cast<int>(poly.size()));
    else if (poly.size() == 1)
        m_painter.drawPoint(poly[0]);
}

// A NaN height fails the comparisons in both cases and is refused.
bool QtSketchPaintTarget::drawsText(Point2D centre, double height) const
{
    switch (m_textLimits) {
    case TextLimits::PositiveHeight:
        return height > 0.0 && std::isfinite(height);
    case TextLimits::ScreenSized:
        return height >= 1.0 && height < 100000.0 && centre.isFinite();
    }
    return false;
}

void QtSketchPaintTarget::drawText(Point2D centre, Point2D direction, double height, const std::string& text)
{
    if (text.empty() || !drawsText(centre, height))
        return;
    m_painter.save();
    QFont font = m_painter.font();
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(height))));
    m_painter.setFont(font);
    m_painter.translate(centre.x, centre.y);
    // A zero direction gives angle 0, so the text lies level.
    const double angle = std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi;
    if (std::isfinite(angle))
        m_painter.rotate(angle);
    const QString s = QString::fromStdString(text);
    const QFontMetricsF fm(font, m_painter.device());
    const QRectF box = fm.boundingRect(s);
    // The baseline goes below the centre: with ascent 10 and descent 4 it lies at 3, and the text
    // spans -7 to 7.
    m_painter.drawText(QPointF(-box.width() / 2.0, fm.ascent() / 2.0 - fm.descent() / 2.0), s);
    m_painter.restore();
}

} // namespace Tqn
