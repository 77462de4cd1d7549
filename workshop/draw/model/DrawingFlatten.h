#pragma once
// Unfolding drawings on different planes into one plane, as one unfolds a bent sheet
// along its folds: the drawings that lie closest to each other are joined first (a
// minimum spanning tree over their 3D distances), and each is turned about the line where
// its plane meets its parent's into the parent's plane.

#include <vector>

#include "workshop/draw/model/DrawingData.h"

namespace DrawingModule {

// A new drawing named "Flattened" (translated) holding the contours and cutouts of every
// drawing in unfolded position, cut at their crossings and joined end to end; its plane
// lies below all the drawings' curves along their mean normal. The drawings are not
// changed. At least one drawing. A drawing whose plane cannot be inverted stays where it
// is (identity placement), so the result is always finite.
DrawingData::Drawing flattenDrawings(const std::vector<DrawingData::DrawingPtr>& drawings);

} // namespace DrawingModule
