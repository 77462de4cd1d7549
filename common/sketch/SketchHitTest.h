#pragma once
// What lies under the cursor in a sketch: a vertex or a curve of one of its contours, or of
// a contour of one of its cutouts. The result doubles as the reference by which drawing
// tools keep a picked vertex or curve and later ask for its position, curve or display
// record.

#include <cstdint>

#include "sketch/SketchContour.h"
#include "sketch/forward.h"

namespace Tqn {

class SketchHitTest {
public:
    enum Flag : uint32_t {
        ContourVertices = 1,
        ContourCurves = 2,
        CutoutVertices = 4,
        CutoutCurves = 8,
    };

    struct Result {
        enum Kind : int32_t {
            Nothing = 0,
            ContourVertex = 1,
            ContourCurve = 2,
            CutoutVertex = 4,
            CutoutCurve = 8,
        };

        const Sketch* sketch = nullptr;
        int32_t kind = Nothing;
        int32_t cutout = -1;
        int32_t contour = -1;
        int32_t index = -1;

        // The referenced vertex in sketch coordinates; (0, 0) for other kinds.
        Point2D position() const;
        // The referenced curve in sketch coordinates; the default line for other kinds.
        VariantCurve2D curve() const;
        // The referenced curve's display record as stored (not transformed); empty for
        // other kinds.
        SketchContour::DisplayInfoPtr displayInfo() const;
        // Whether the indexes still address a part of the sketch. The queries above check
        // it themselves and answer as for "nothing" when a reference has gone stale (the
        // sketch was edited since the pick).
        bool isValid() const;
    };

    const Sketch* sketch = nullptr;
    uint32_t flags = 0;

    SketchHitTest() = default;
    SketchHitTest(const Sketch* s, uint32_t f)
        : sketch(s)
        , flags(f)
    {
    }

    // The nearest hit closer than distance; ties keep the first found (contours before
    // cutouts, lower indexes first). With a curve flag set, the vertex flag of the same
    // group snaps curve hits near a vertex to that vertex.
    Result pick(Point2D point, double distance) const;
    // Whether anything the flags select lies closer than distance.
    bool hits(Point2D point, double distance) const;
};

} // namespace Tqn
