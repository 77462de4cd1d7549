/*
 * Adds a chain of sketch curves to a Qt path as a single subpath.
 */
#include "workshop/draw/panels/PainterPaths.h"

#include <QtCore/QRectF>
#include <QtGui/QPainterPath>

#include <cmath>
#include <numbers>

#include "sketch/CompositeCurve2D.h"

namespace DrawingModule {

void appendChainToPath(QPainterPath& path, const Tqn::CompositeCurve2D& chain)
{
    const auto& curves = chain.curves();
    if (curves.empty())
        return;
    path.moveTo(curves.front().start.x, curves.front().start.y);
    for (const Tqn::VariantCurve2D& c : curves) {
        if (c.isLine()) {
            path.lineTo(c.second.x, c.second.y);
            continue;
        }
        // The path's angles run the other way round from ours (Qt's y points down).
        const double r = c.radius();
        // For an arc, second is the centre. Centre (0, 0), start (10, 0) and a sweep of pi/2 give
        // arcTo a start of 0 and a sweep of -90 degrees, which ends at (0, 10).
        const Tqn::Point2D d = c.start - c.second;
        const double startDegrees = std::atan2(d.y, d.x) * 180.0 / std::numbers::pi;
        const double sweepDegrees = c.sweep * 180.0 / std::numbers::pi;
        path.arcTo(QRectF(c.second.x - r, c.second.y - r, 2.0 * r, 2.0 * r), -startDegrees, -sweepDegrees);
    }
}

} // namespace DrawingModule
