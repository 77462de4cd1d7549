#pragma once
// Small numeric helpers of the outline measures of a sketch (the measures themselves are
// members of Tqn::Sketch).

#include <cmath>
#include <iterator>
#include <optional>
#include <vector>

#include "sketch/Point.h"

namespace Tqn {

class Sketch;
struct Transformation2D;

// The rectangle of a sketch's contents under a transformation, and at which sides a
// feature's text reaches the edge (so that a page can leave room for it there).
struct SketchBoundingRect {
    // The empty rectangle (x2 below x1) when the sketch holds nothing.
    double x1 = 1.0, y1 = 1.0, x2 = 0.0, y2 = 0.0;
    // Sides in the sketch's y-up coordinates: minimum x, maximum y, maximum x, minimum y.
    bool textLeft = false, textTop = false, textRight = false, textBottom = false;

    bool isEmpty() const { return !(x1 <= x2); }
};

// Contours, cutouts under their placements, drawings and the text centres of the
// features, all under the transformation. A side's flag is set when a text centre lies
// on that side's extreme, within 0.001 times the larger of the diagonal and 1.
SketchBoundingRect sketchBoundingRect(const Sketch& sketch, const Transformation2D& t);

// Direction angle in [0, 2*pi) of the side of the smallest-area enclosing rectangle of a
// closed polygon (last point repeating the first); pi/2 without any side.
double minimumRectangleAngle(const std::vector<Point2D>& polygon);

// Drops values within 0.001 of the last kept value; returns the new end.
template <class It> It uniqueWithin(It first, It last)
{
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

// The mean of the points, or nothing for no points. The 3D form averages x and y only and
// gives z 0 (a point of the drawing plane).
std::optional<Point2D> meanOfPoints(const std::vector<Point2D>& points);
std::optional<Point3D> meanOfPoints(const std::vector<Point3D>& points);

} // namespace Tqn
