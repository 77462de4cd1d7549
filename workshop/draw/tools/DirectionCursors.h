#pragma once
// The direction cursors of the Draw tools: two-headed arrows over what stretches either way,
// arrows pushing a corner over a vertex, and arrows leaving a bar over an open end. The
// table is made once, on first use in the GUI thread, from our own pictures, and lives until
// the program ends.

#include <QtGui/QCursor>

#include <array>
#include <cstddef>
#include <cstdint>

#include "sketch/BoundingBox2D.h"
#include "sketch/CompositeCurve2D.h"
#include "sketch/Point.h"

namespace DrawingModule {

// The table's layout: the four two-headed arrows first (entry k serves octants k and k + 4,
// as some tools index it directly), then the eight corner arrows, then the eight open-end
// arrows, each group by octant.
inline constexpr int32_t kOppositeArrowCursors = 0;
inline constexpr int32_t kPerpendicularArrowCursors = 4;
inline constexpr int32_t kSingleArrowCursors = 12;
inline constexpr int32_t kDirectionCursorCount = 20;

using DirectionCursorTable = std::array<QCursor, kDirectionCursorCount>;

const DirectionCursorTable& arrowCursors();

// The 45-degree sector of a direction (need not be unit length) counter-clockwise from +x
// with y up: 0 east, 2 north, 4 west, 6 south. The borders lie on the slopes 1/2 and 2 and
// their mirror images, so that the sectors round the axes are the wider ones; the zero
// direction gives 2.
int32_t directionSector(double dx, double dy);
inline int32_t directionSector(Tqn::Point2D direction)
{
    return directionSector(direction.x, direction.y);
}

// The two-headed arrow of the direction's octant; opposite directions share it.
const QCursor& oppositeArrowCursor(Tqn::Point2D direction);
// The arrow leaving an open end (single) or pushing a vertex, of the direction's octant.
const QCursor& directionCursor(Tqn::Point2D direction, bool single);

// What a drag at a vertex (0 .. number of curves) or on a curve of a contour's chain can do,
// which the Select tool's hover cursor announces.
// A free end of an open chain on an arc: the arc can be extended.
bool isOpenArcEnd(const Tqn::CompositeCurve2D& chain, size_t vertex);
// A vertex between straight segments longer than the point tolerance (a free end of an open
// chain needs only its one segment): the point can be stretched.
bool isLineCorner(const Tqn::CompositeCurve2D& chain, size_t vertex);
// A straight segment of non-zero length in a chain of more than one curve: the line can be
// stretched sideways.
bool isStraightElement(const Tqn::CompositeCurve2D& chain, size_t curve);
// Whether the vertex is the first or last point of an open chain.
bool isOpenEnd(const Tqn::CompositeCurve2D& chain, size_t vertex);
// The bisector at a vertex, pointing away from the curves that meet there: the reversed start
// direction of the curve leaving it plus the end direction of the curve arriving (an open end
// has only one of them); when they cancel, the first turned by 90 degrees.
Tqn::Point2D vertexBisector(const Tqn::CompositeCurve2D& chain, size_t vertex);

// Whether the curve lies in the rectangle (within 0.001), or, when touching, meets one of its
// sides. The rectangle is given as a box (lower-left and upper-right corners).
bool curveInRectangle(const Tqn::VariantCurve2D& curve, const Tqn::BoundingBox2D& rectangle, bool touching);
// Whether a box (of a feature, already placed) lies in the rectangle, or, when touching,
// overlaps it (both within 0.001).
bool boxInRectangle(const Tqn::BoundingBox2D& box, const Tqn::BoundingBox2D& rectangle, bool touching);

} // namespace DrawingModule
