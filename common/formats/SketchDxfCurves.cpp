/*
 * Carries curves and maps of the sketch kernel over to the DXF writer. Single curves go out as
 * separate entities through a curve writer that holds the transform, while a chain is mapped here,
 * point by point, and handed over as one polyline. The bounds follow the same cutout placement as
 * the entities, so extents computed from them fit what is written.
 */
#include "formats/SketchDxfCurves.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "sketch/Sketch.h"

namespace Tqn {

DxfTransform toDxfTransform(const Transformation3D& t)
{
    DxfTransform d;
    const double rows[3][4]
        = { { t.m00, t.m01, t.m02, t.m03 }, { t.m10, t.m11, t.m12, t.m13 }, { t.m20, t.m21, t.m22, t.m23 } };
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            d.m[r][c] = rows[r][c];
    return d;
}

// The plane's translation moves from the third column to the fourth, since the third now belongs
// to z. A shift by (5, 7) takes (x, y, 0) to (x + 5, y + 7, 0).
Transformation3D liftTransformation(const Transformation2D& t)
{
    Transformation3D r;
    r.m00 = t.m00;
    r.m01 = t.m01;
    r.m03 = t.m02;
    r.m10 = t.m10;
    r.m11 = t.m11;
    r.m13 = t.m12;
    return r;
}

bool writeDxfCurve(const DxfCurveWriter& cw, const VariantCurve2D& curve)
{
    if (curve.isLine())
        return writeDxfLine(cw, { curve.start.x, curve.start.y }, { curve.second.x, curve.second.y });
    // For a line, second is the end point; for an arc it is the centre. Centre (0, 0) and start
    // (0, 5) give radius 5 and start angle pi/2, and the signed sweep sets the direction.
    const Point2D d = curve.start - curve.second;
    return writeDxfArc(cw, { curve.second.x, curve.second.y }, d.length(), std::atan2(d.y, d.x), curve.sweep);
}

bool writeDxfChain(DxfWriter3D& writer, const CompositeCurve2D& chain, const DxfTransform& t)
{
    std::vector<DxfChainCurve> out;
    out.reserve(chain.size() + 1);
    auto map = [&](Point2D p) {
        const DxfVec3 q = t.map(DxfVec2 { p.x, p.y });
        return DxfVec2 { q.x, q.y };
    };
    // A plane map that mirrors turns every arc the other way.
    const double det = t.m[0][0] * t.m[1][1] - t.m[0][1] * t.m[1][0];
    // Flipping y, for example, has determinant -1, so a sweep of pi/2 is written as -pi/2.
    const double turn = det < 0.0 ? -1.0 : 1.0;
    for (const VariantCurve2D& c : chain.curves()) {
        if (c.isLine()) {
            out.push_back({ map(c.start), map(c.second), 0.0 });
        }
        else if (std::fabs(c.sweep) >= 2.0 * std::numbers::pi - 1e-9) {
            // A bulge is tan(sweep / 4): 1 for a half circle but unbounded for a full one, whose
            // start and end also coincide. The second half ends at the start point itself, not at
            // a computed one, so no rounding gap opens.
            const VariantCurve2D half = VariantCurve2D::arc(c.start, c.second, c.sweep / 2.0);
            const Point2D middle = half.endPoint();
            out.push_back({ map(c.start), map(middle), turn * c.sweep / 2.0 });
            out.push_back({ map(middle), map(c.start), turn * c.sweep / 2.0 });
        }
        else {
            out.push_back({ map(c.start), map(c.endPoint()), turn * c.sweep });
        }
    }
    return writer.writeCompositeCurve(out, chain.isClosed());
}

BoundingBox2D sketchContourBounds(const Sketch& sketch, const Transformation2D& t)
{
    BoundingBox2D box;
    for (const auto& contour : sketch.contours) {
        // Contours are transformed before they are measured, not their finished boxes. Empty ones
        // are left out so that they add nothing to the extent.
        if (contour && contour->size() > 0)
            box.extend(contour->transformed(t).boundingBox());
    }
    for (const auto& cutout : sketch.cutouts) {
        if (!cutout || !cutout->contours)
            continue;
        const Transformation2D placed = t * cutout->transformation;
        for (const SketchContour& contour : *cutout->contours) {
            if (contour.size() > 0)
                box.extend(contour.transformed(placed).boundingBox());
        }
    }
    return box;
}

uint32_t sketchCurveColour(const SketchContour& contour, size_t curve)
{
    // The list of display records may be shorter than the list of curves, hence the range check
    // before the access.
    if (curve >= contour.displayInfos().size())
        return 0;
    const auto& info = contour.displayInfo(curve);
    return info ? info->color : 0;
}

} // namespace Tqn
