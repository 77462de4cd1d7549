#pragma once
// Small numeric helpers of the outline measures of a sketch (the measures themselves are
// members of Tqn::Sketch).

#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "sketch/Point.h"

namespace Tqn {

// Direction angle in [0, 2*pi) of the side of the smallest-area enclosing rectangle of a
// closed polygon (last point repeating the first); pi/2 without any side.
double minimumRectangleAngle(const std::vector<Point2D>& polygon);

// Drops values within 0.001 of the last kept value; returns the new end.
template <class It>
It uniqueWithin(It first, It last) {
    if (first == last)
        return last;
    It kept = first;
    for (It it = std::next(first); it != last; ++it) {
        if (!(std::fabs(*it - *kept) <= 0.001))
            *++kept = *it;
    }
    return std::next(kept);
}

// The foot of x on the line through a and b (which must differ).
Point3D projectOntoLine3D(const Point3D& a, const Point3D& b, const Point3D& x);

// The mean of the points, or nothing for no points.
std::optional<Point2D> meanOfPoints(const std::vector<Point2D>& points);

}  // namespace Tqn
