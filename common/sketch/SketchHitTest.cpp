/*
 * Finds the curve or vertex nearest to a point and resolves such a result back to geometry later.
 * A pick runs through the contours and then the cutouts with one shrinking best distance, so a
 * later candidate replaces an earlier one only by being strictly nearer. Results hold indexes
 * rather than geometry, and their queries check these against the current sketch before using
 * them. The sketch must outlive its results. Distances are compared squared throughout.
 */
#include "sketch/SketchHitTest.h"

#include "sketch/Distance2D.h"
#include "sketch/Sketch.h"

namespace Tqn {

namespace {

// Tells the caller how to read the index that a search wrote: as a curve number or as a vertex
// number.
enum class Found { None, Curve, Vertex };

// Searches one chain's curves; best is shared by the whole pick.
Found searchCurves(const CompositeCurve2D& chain, Point2D p, double& best, double snap, bool snapping, int32_t& index)
{
    Found found = Found::None;
    const auto& curves = chain.curves();
    for (size_t i = 0; i < curves.size(); ++i) {
        const double d = pointCurveDistanceSquared(p, curves[i]);
        if (!(d < best))
            continue;
        best = d;
        index = static_cast<int32_t>(i);
        found = Found::Curve;
        // Vertex i starts curve i and vertex i + 1 ends it. With snap 0.25, squared distances of
        // 0.16 to the start and 0.04 to the end of curve 2 give vertex 3; equal distances give the
        // start. The limit is the original pick distance, not the shrinking best, so a vertex is
        // accepted even when the curve itself passes closer.
        if (snapping) {
            const double f = distanceSquared(p, curves[i].start);
            const double h = distanceSquared(p, curves[i].endPoint());
            if (f < snap || h < snap) {
                if (h < f)
                    index = static_cast<int32_t>(i + 1);
                found = Found::Vertex;
            }
        }
    }
    return found;
}

bool searchVertices(const CompositeCurve2D& chain, Point2D p, double& best, int32_t& index)
{
    // An empty chain has no vertices, yet the loop below would still ask for vertex 0, since it
    // runs up to and including size() to reach the end of the last curve.
    if (chain.isEmpty())
        return false;
    bool found = false;
    for (size_t k = 0; k <= chain.size(); ++k) {
        const double d = distanceSquared(p, chain.vertex(k));
        if (d < best) {
            best = d;
            index = static_cast<int32_t>(k);
            found = true;
        }
    }
    return found;
}

bool anyCurveCloser(const CompositeCurve2D& chain, Point2D p, double limit)
{
    for (const VariantCurve2D& c : chain.curves()) {
        if (pointCurveDistanceSquared(p, c) < limit)
            return true;
    }
    return false;
}

bool anyVertexCloser(const CompositeCurve2D& chain, Point2D p, double limit)
{
    if (chain.isEmpty())
        return false;
    for (size_t k = 0; k <= chain.size(); ++k) {
        if (distanceSquared(p, chain.vertex(k)) < limit)
            return true;
    }
    return false;
}

// Turns the stored indexes into a contour, or null when one is out of range or the entry is gone.
// The placement stays null for the sketch's own contours, whose coordinates need no mapping.
const SketchContour* contourOf(const SketchHitTest::Result& r, const Transformation2D** placement)
{
    *placement = nullptr;
    if (r.sketch == nullptr || r.contour < 0)
        return nullptr;
    const auto contour = static_cast<size_t>(r.contour);
    if (r.kind == SketchHitTest::Result::ContourVertex || r.kind == SketchHitTest::Result::ContourCurve) {
        if (contour >= r.sketch->contours.size() || !r.sketch->contours[contour])
            return nullptr;
        return r.sketch->contours[contour].get();
    }
    if (r.kind == SketchHitTest::Result::CutoutVertex || r.kind == SketchHitTest::Result::CutoutCurve) {
        if (r.cutout < 0 || static_cast<size_t>(r.cutout) >= r.sketch->cutouts.size())
            return nullptr;
        const CutoutPtr& cutout = r.sketch->cutouts[static_cast<size_t>(r.cutout)];
        if (!cutout || !cutout->contours || contour >= cutout->contours->size())
            return nullptr;
        *placement = &cutout->transformation;
        return &(*cutout->contours)[contour];
    }
    return nullptr;
}

bool isVertexKind(int32_t kind)
{
    return kind == SketchHitTest::Result::ContourVertex || kind == SketchHitTest::Result::CutoutVertex;
}

bool isCurveKind(int32_t kind)
{
    return kind == SketchHitTest::Result::ContourCurve || kind == SketchHitTest::Result::CutoutCurve;
}

} // namespace

bool SketchHitTest::Result::isValid() const
{
    const Transformation2D* placement = nullptr;
    const SketchContour* c = contourOf(*this, &placement);
    if (c == nullptr || index < 0)
        return false;
    // A chain of 3 curves has vertices 0 to 3 but curves 0 to 2, hence the different upper bounds.
    // This checks ranges only: after an edit, an index still in range addresses whatever is there
    // now.
    const auto i = static_cast<size_t>(index);
    if (isVertexKind(kind))
        return !c->curve().isEmpty() && i <= c->size();
    return isCurveKind(kind) && i < c->size();
}

Point2D SketchHitTest::Result::position() const
{
    // Passing isValid guarantees that contourOf below returns a contour and that the index fits,
    // so neither is tested again.
    if (!isVertexKind(kind) || !isValid())
        return {};
    const Transformation2D* placement = nullptr;
    const SketchContour* c = contourOf(*this, &placement);
    const Point2D p = c->curve().vertex(static_cast<size_t>(index));
    return placement ? placement->apply(p) : p;
}

VariantCurve2D SketchHitTest::Result::curve() const
{
    if (!isCurveKind(kind) || !isValid())
        return {};
    const Transformation2D* placement = nullptr;
    const SketchContour* c = contourOf(*this, &placement);
    const VariantCurve2D& curve = c->curve().curves()[static_cast<size_t>(index)];
    return placement ? curve.transformed(*placement) : curve;
}

SketchContour::DisplayInfoPtr SketchHitTest::Result::displayInfo() const
{
    if (!isCurveKind(kind) || !isValid())
        return nullptr;
    const Transformation2D* placement = nullptr;
    const SketchContour* c = contourOf(*this, &placement);
    const auto i = static_cast<size_t>(index);
    // The record list can be edited separately from the chain, so a curve may have no record; the
    // answer is then empty.
    return i < c->displayInfos().size() ? c->displayInfo(i) : nullptr;
}

SketchHitTest::Result SketchHitTest::pick(Point2D point, double distance) const
{
    Result result;
    result.sketch = sketch;
    if (sketch == nullptr)
        return result;
    // A distance of 3 makes both 9, and something at exactly 9 is not hit. best shrinks as hits
    // are found, while snap keeps the full radius.
    double best = distance * distance;
    const double snap = best;

    for (size_t c = 0; c < sketch->contours.size(); ++c) {
        if (!sketch->contours[c])
            continue;
        const CompositeCurve2D& chain = sketch->contours[c]->curve();
        if ((flags & ContourCurves) != 0) {
            // The search writes result.index directly, so kind, contour and cutout must be updated
            // whenever it reports a hit; otherwise the index would belong to another contour.
            const Found f = searchCurves(chain, point, best, snap, (flags & ContourVertices) != 0, result.index);
            if (f != Found::None) {
                result.kind = f == Found::Curve ? Result::ContourCurve : Result::ContourVertex;
                result.contour = static_cast<int32_t>(c);
                result.cutout = -1;
            }
        }
        else if ((flags & ContourVertices) != 0 && searchVertices(chain, point, best, result.index)) {
            result.kind = Result::ContourVertex;
            result.contour = static_cast<int32_t>(c);
        }
    }

    if ((flags & (CutoutCurves | CutoutVertices)) != 0) {
        for (size_t k = 0; k < sketch->cutouts.size(); ++k) {
            const CutoutPtr& cutout = sketch->cutouts[k];
            if (!cutout || !cutout->contours)
                continue;
            // A cutout squashed flat has no frame to map the point into.
            const auto frame = cutout->transformation.tryInverse();
            if (!frame)
                continue;
            // Mapping the point once into the cutout avoids transforming each of its curves.
            const Point2D local = frame->apply(point);
            for (size_t j = 0; j < cutout->contours->size(); ++j) {
                const CompositeCurve2D& chain = (*cutout->contours)[j].curve();
                bool hit = false;
                if ((flags & CutoutCurves) != 0) {
                    const Found f = searchCurves(chain, local, best, snap, (flags & CutoutVertices) != 0, result.index);
                    if (f != Found::None) {
                        result.kind = f == Found::Curve ? Result::CutoutCurve : Result::CutoutVertex;
                        hit = true;
                    }
                }
                else if (searchVertices(chain, local, best, result.index)) {
                    result.kind = Result::CutoutVertex;
                    hit = true;
                }
                if (hit) {
                    result.cutout = static_cast<int32_t>(k);
                    result.contour = static_cast<int32_t>(j);
                }
            }
        }
    }
    return result;
}

// Stops at the first thing close enough instead of seeking the nearest. With a curve flag set, the
// vertex flag of that group is not consulted, as a curve's ends are part of the curve.
bool SketchHitTest::hits(Point2D point, double distance) const
{
    if (sketch == nullptr)
        return false;
    const double limit = distance * distance;
    for (const SketchContourPtr& c : sketch->contours) {
        if (!c)
            continue;
        if ((flags & ContourCurves) != 0) {
            if (anyCurveCloser(c->curve(), point, limit))
                return true;
        }
        else if ((flags & ContourVertices) != 0 && anyVertexCloser(c->curve(), point, limit)) {
            return true;
        }
    }
    if ((flags & (CutoutCurves | CutoutVertices)) == 0)
        return false;
    for (const CutoutPtr& cutout : sketch->cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        const auto frame = cutout->transformation.tryInverse();
        if (!frame)
            continue;
        const Point2D local = frame->apply(point);
        for (const SketchContour& c : *cutout->contours) {
            if ((flags & CutoutCurves) != 0 ? anyCurveCloser(c.curve(), local, limit)
                                            : anyVertexCloser(c.curve(), local, limit))
                return true;
        }
    }
    return false;
}

} // namespace Tqn
