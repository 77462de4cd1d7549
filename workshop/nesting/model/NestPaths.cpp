/*
 * Turns curves into painter path elements, lines as they are and arcs as chords; a chain becomes
 * one subpath.
 */
#include "workshop/nesting/model/NestPaths.h"

#include "sketch/ArcStepper.h"

namespace Tqn {

namespace {

QPointF qt(Point2D p)
{
    return { p.x, p.y };
}

} // namespace

void appendCurveToPath(QPainterPath& path, const VariantCurve2D& curve)
{
    // An empty path has no place to draw from, so it begins at the curve.
    if (path.elementCount() == 0)
        path.moveTo(qt(curve.start));
    else if (path.currentPosition() != qt(curve.start))
        path.lineTo(qt(curve.start));
    if (curve.isLine()) {
        path.lineTo(qt(curve.second));
        return;
    }
    ArcStepper stepper = ArcStepper::forTolerance(curve, kPathChordTolerance);
    for (int i = 0; i < stepper.count; ++i)
        path.lineTo(qt(stepper.next()));
    // Ends on the exact end point, so that a curve starting there needs no joining line.
    path.lineTo(qt(curve.endPoint()));
}

void addChainToPath(QPainterPath& path, const CompositeCurve2D& chain, bool close)
{
    if (chain.isEmpty())
        return;
    path.moveTo(qt(chain.curves().front().start));
    for (const VariantCurve2D& c : chain.curves())
        appendCurveToPath(path, c);
    if (close)
        path.closeSubpath();
}

} // namespace Tqn
