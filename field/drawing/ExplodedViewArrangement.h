#pragma once
// The exploded view shows every sketch of a measurement flagged for it, each where its
// element's transformation puts it. Sketches dragged there by hand keep their place; the
// others are lined up in one row below them.

#include <cstdint>
#include <vector>

#include "sketch/OutlineMeasures.h"
#include "sketch/SketchList.h"

namespace FieldDrawing {

// The element flags the arrangement reads: shown in the exploded view, placed by hand.
inline constexpr uint32_t kExplodedViewFlag = 0x04u;
inline constexpr uint32_t kPlacedByHandFlag = 0x80u;

// One box per element, in list order (empty for elements not in the view), each under the
// element's transformation after the arrangement. Moves the translation of every automatically
// placed element; marks nothing modified. A flagged sketch without geometry stays where it is
// and takes no room in the row, so that it cannot pull its neighbours over each other.
std::vector<Tqn::SketchBoundingRect> arrangeExplodedView(Tqn::SketchList& sketches);

} // namespace FieldDrawing
