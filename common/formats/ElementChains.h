#pragma once
// Loose contour elements joined end to end into contours, through a grid of their end points so
// that the work grows with the number of elements, not its square. Two ends meet within 1e-4 in
// plan; an element is turned where the chain runs against it. Full circles and elements whose
// ends coincide (a point) are contours of their own, after the chains.

#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"

namespace Tqn {

// Takes the elements out of the list (it ends empty) into contours, in the order of each chain's
// lowest-numbered element.
std::vector<std::unique_ptr<Ulv::Contour>> chainIntoContours(Ulv::ElemList& elements);

} // namespace Tqn
