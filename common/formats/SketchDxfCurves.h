#pragma once
// What the sketch DXF exports share: curves of the sketch kernel written
// through a DXF curve writer, chains as polylines, and the extent of a sketch.

#include <cstdint>

#include "formats/DxfWriter3D.h"
#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Transformation.h"

namespace Tqn {

class Sketch;
class SketchContour;

DxfTransform toDxfTransform(const Transformation3D& t);
// A plane map lifted to space: rows (a, b, 0, c), (d, e, 0, f), (0, 0, 1, 0).
Transformation3D liftTransformation(const Transformation2D& t);

// A LINE (a POINT below 1e-4), an ARC or a CIRCLE through the curve writer.
bool writeDxfCurve(const DxfCurveWriter& cw, const VariantCurve2D& curve);
// One LWPOLYLINE through the chain mapped by t (a plane map: z is dropped),
// flagged closed where the chain closes. A whole circle goes out as two half
// arcs, which a bulge can express.
bool writeDxfChain(DxfWriter3D& writer, const CompositeCurve2D& chain, const DxfTransform& t);

// The box of every contour of the sketch and of its cutouts (placed), under t.
BoundingBox2D sketchContourBounds(const Sketch& sketch, const Transformation2D& t = Transformation2D::identity());

// The colour of a curve's display record, 0 when it has none.
uint32_t sketchCurveColour(const SketchContour& contour, size_t curve);

} // namespace Tqn
