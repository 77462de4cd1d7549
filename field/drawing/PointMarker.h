#pragma once

// The marks that show where a measured polyline or contour begins and which way it runs: kind 0
// a cross, kind 1 a circle, any other kind a thick point.

#include <cstdint>

class QPainter;

namespace FieldDrawing {

// Paints the mark of kind at (x, y) with the painter's current pen; the thick point widens the pen
// to 5 pixels and gives it back afterwards.
void drawPointMarker(QPainter* painter, int32_t x, int32_t y, int32_t kind);

} // namespace FieldDrawing
