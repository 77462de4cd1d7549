#pragma once
// The extent of a shape stored as bytes (ShapeBytes.h) as the programs show it beside a
// library item: its box and the "600 x 500 mm" of that box. The workshop's library and the
// field program's item choice show the same size of the same bytes.

#include "sketch/BoundingBox2D.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>

namespace Tqn {

class ValueFormatter;

// The byte form of a shape: a curve list (profiles) or a contour list (cutouts).
enum class ShapeBytesForm { Curves, Contours };

// The box of the curves of the bytes, in millimetres, read in one pass: none when the bytes
// do not read in that form, a point, centre or sweep of theirs is not finite (no box,
// preview or size is defined on 1e999 or NaN) or the box's width or height is not; the empty
// box when they hold no curve.
std::optional<BoundingBox2D> shapeBytesBox(ShapeBytesForm form, const QByteArray& bytes);

// "600 x 500 mm": the width and height of the box in the formatter's length unit, the unit
// after the height; empty for none and for an empty box. Where a drawing's unit was taken
// wrongly (a DXF in metres read as millimetres) it shows.
QString shapeSizeText(const std::optional<BoundingBox2D>& box, const ValueFormatter& formatter);

} // namespace Tqn
