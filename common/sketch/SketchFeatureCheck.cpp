/*
 * Decides whether a dimension still refers to geometry present in the sketch, and removes the
 * features that do not. The has... helpers each pass a test to anyCurve, which walks contours and
 * then cutouts and hands over the mapping into each curve's own coordinates. Matches are made
 * within the point tolerance.
 */
#include <algorithm>
#include <functional>
#include <optional>

#include "sketch/Sketch.h"
#include "sketch/Tolerances.h"

namespace Tqn {

namespace {

// Calls found(curve, frame) for every contour curve and every cutout contour curve, the
// frame mapping sketch coordinates into the curve's own; stops when found answers true.
bool anyCurve(const Sketch& sketch, const std::function<bool(const VariantCurve2D&, const Transformation2D&)>& found)
{
    const Transformation2D identity;
    for (const SketchContourPtr& c : sketch.contours) {
        if (!c)
            continue;
        for (const VariantCurve2D& curve : c->curve().curves()) {
            if (found(curve, identity))
                return true;
        }
    }
    for (const CutoutPtr& k : sketch.cutouts) {
        if (!k || !k->contours)
            continue;
        // The placement maps cutout coordinates to the sketch, so its inverse brings the feature's
        // points to the curves. A placement without an inverse is skipped, and its curves cannot
        // support any feature.
        const std::optional<Transformation2D> frame = k->transformation.tryInverse();
        if (!frame)
            continue;
        for (const SketchContour& c : *k->contours) {
            for (const VariantCurve2D& curve : c.curve().curves()) {
                if (found(curve, *frame))
                    return true;
            }
        }
    }
    return false;
}

// Both points must belong to one line; two lines that each touch one of them do not count.
bool hasLine(const Sketch& sketch, Point2D a, Point2D b)
{
    return anyCurve(sketch, [&](const VariantCurve2D& curve, const Transformation2D& frame) {
        return curve.isLine()
            && curve.sameEndpoints(VariantCurve2D::line(frame.apply(a), frame.apply(b)), kPointTolerance);
    });
}

bool hasArc(const Sketch& sketch, const VariantCurve2D& arc)
{
    return anyCurve(sketch, [&](const VariantCurve2D& curve, const Transformation2D& frame) {
        return curve.isArc() && curve.sameCurve(arc.transformed(frame), kPointTolerance);
    });
}

bool hasEnd(const Sketch& sketch, Point2D p)
{
    return anyCurve(sketch, [&](const VariantCurve2D& curve, const Transformation2D& frame) {
        const Point2D local = frame.apply(p);
        return distanceSquared(curve.start, local) <= kPointToleranceSquared
            || distanceSquared(curve.endPoint(), local) <= kPointToleranceSquared;
    });
}

} // namespace

bool Sketch::testFeaturePoints(const SketchFeature& feature) const
{
    // The two measured points may be ends of different curves, while an angle needs both of its
    // lines to exist as whole curves.
    if (const auto* d = feature.as<LinearDimension>())
        return hasEnd(*this, d->p1) && hasEnd(*this, d->p2);
    if (const auto* d = feature.as<AngleDimension>())
        return hasLine(*this, d->q1, d->p1) && hasLine(*this, d->q2, d->p2);
    if (const auto* d = feature.as<ArcLengthDimension>())
        return hasArc(*this, d->arc);
    if (const auto* d = feature.as<RadiusDimension>())
        return hasArc(*this, d->arc);
    return true; // texts
}

size_t Sketch::removeFailingFeatures()
{
    const size_t before = features.size();
    // The null test must come first because testFeaturePoints takes a reference. Null entries
    // count as removed: of 5 features with one null and one failing, 3 stay and 2 is returned.
    std::erase_if(features, [this](const SketchFeaturePtr& f) { return f == nullptr || !testFeaturePoints(*f); });
    return before - features.size();
}

} // namespace Tqn
