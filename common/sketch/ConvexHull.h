#pragma once
// Convex hull of points with predicates that treat numbers equal to machine precision as equal.

#include <span>
#include <vector>

#include "sketch/Point.h"

namespace Tqn {

bool almostEqual(double a, double b);
bool pointsDiffer(Point2D p, Point2D q);
bool pointLess(Point2D p, Point2D q);
bool pointGreater(Point2D p, Point2D q);
// +1 when c lies left of a->b (counter-clockwise), -1 right of it, 0 collinear or coinciding.
int orientation(Point2D a, Point2D b, Point2D c);
// A closed clockwise polygon starting and ending at the lexicographically smallest point;
// at least four entries for a non-empty input. Points with NaN coordinates are ignored.
std::vector<Point2D> convexHull(std::span<const Point2D> points);

} // namespace Tqn
