#include "workshop/slabs/CurvePainter.h"

#include <algorithm>
#include <cmath>

#include <QtCore/QLineF>
#include <QtCore/QRectF>
#include <QtGui/QPainter>

#include "sketch/CompositeCurve2D.h"
#include "sketch/Transformation.h"
#include "sketch/VariantCurve2D.h"

namespace SlabInventoryModule {

namespace {

// QPainter's arc angles are sixteenths of a degree: 2880 of them make a half turn.
constexpr double kSixteenthsPerRadian = 2880.0 / std::numbers::pi;

QPointF toQt(Tqn::Point2D p)
{
    return { p.x, p.y };
}

// Half a sixteenth added, then cut toward zero: so a negative start angle rounds toward zero.
int sixteenths(double radians)
{
    return static_cast<int>(radians * kSixteenthsPerRadian + 0.5);
}

} // namespace

int chordCount(double radius, double sweep)
{
    const double n = std::ceil(std::fabs(sweep) / std::acos(1.0 - 2.0 / (radius * radius)));
    if (std::isnan(n) || n <= 0.0)
        return 0;
    return n >= kMaxChords ? kMaxChords : static_cast<int>(n);
}

void CurvePainter::drawCurves(const Tqn::CompositeCurve2D& chain) const
{
    for (const Tqn::VariantCurve2D& curve : chain.curves()) {
        if (curve.isLine())
            drawLine(curve);
        else
            drawArc(curve);
    }
}

void CurvePainter::drawLine(const Tqn::VariantCurve2D& line) const
{
    const Tqn::Point2D a = m_view.apply(line.start);
    const Tqn::Point2D b = m_view.apply(line.second);
    // Geometry that is no number has no place on the screen; the rasteriser is not asked.
    if (a.isFinite() && b.isFinite())
        m_painter.drawLine(QLineF(toQt(a), toQt(b)));
}

void CurvePainter::drawArc(const Tqn::VariantCurve2D& arc) const
{
    const Tqn::VariantCurve2D mapped = arc.transformed(m_view);
    const Tqn::Point2D s = mapped.start;
    const Tqn::Point2D m = mapped.second;
    const double a = mapped.sweep;
    const double r = (s - m).length();
    if (!s.isFinite() || !m.isFinite() || !std::isfinite(a))
        return;
    if (r < kChordRadius) {
        const int start = sixteenths(std::atan2(m.y - s.y, s.x - m.x));
        // More than a whole turn draws no more than one (and keeps the span an int).
        const int span = sixteenths(std::min(std::fabs(a), 2.0 * std::numbers::pi));
        // Widget y points down, so a sweep that turns from x toward y runs clockwise on screen.
        m_painter.drawArc(QRectF(m.x - r, m.y - r, 2.0 * r, 2.0 * r), start, a < 0.0 ? span : -span);
        return;
    }
    const int n = chordCount(r, a);
    const Tqn::Point2D d = s - m;
    QPointF previous = toQt(s);
    for (int i = 1; i <= n; ++i) {
        const double theta = a * i / n;
        const double c = std::cos(theta);
        const double sn = std::sin(theta);
        const QPointF next(m.x + d.x * c - d.y * sn, m.y + d.x * sn + d.y * c);
        m_painter.drawLine(QLineF(previous, next));
        previous = next;
    }
}

} // namespace SlabInventoryModule
