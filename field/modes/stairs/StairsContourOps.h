#pragma once
// Contour operations of the stairs fitting, the margins and the tread and riser build: a
// layer's polylines joined into one contour, the intersection of two contours with their ends
// extended, moving a contour's end onto another, offsetting towards a side, the midpoint and
// the distance of a point from a contour. All in the plan (x, y); stations are lengths along a
// contour.

#include "base/geometry/Contour.h"

#include <memory>

namespace TqnSD {
class MsrLayer;
}

namespace FieldModes {

// Where two contours meet: the point, and the element and station on each.
struct ContourMeeting {
    Ulv::Vec3 point;
    Ulv::ElemList::Iterator onA;
    double stationA = 0.0;
    Ulv::ElemList::Iterator onB;
    double stationB = 0.0;
};

// Every element of the layer's polylines in order, chained, with a straight element across
// every gap of more than 1e-4 between consecutive elements.
std::unique_ptr<Ulv::Contour> makeContinuousContour(const TqnSD::MsrLayer& layer);
// The chain made continuous as above: gaps above 1e-4 bridged by straight elements.
void bridgeGaps(Ulv::Contour& contour);
// The crossing of a with b whose distance outside the elements (their extensions: a's ends
// always, b's first and last element when extendB) is smallest; that distance, 0 for a
// crossing within both, or the largest double when none was found (out untouched).
double findContourIntersection(Ulv::Contour& a, Ulv::Contour& b, bool extendB, ContourMeeting& out);
// Moves the nearer end of a onto b (at their crossing, or at the foot of b's nearest end point);
// false, a unchanged, when that end element is an arc and the contours do not cross.
bool joinContourAtNearest(Ulv::Contour& a, Ulv::Contour& b, ContourMeeting& out);
// The contour offset by d to the side the direction points to (corner limit 60 degrees).
bool offsetContourTowards(
    const Ulv::Contour& contour, double d, const Ulv::Vec2& direction, bool bevel, Ulv::Contour& out);
// The point at half the contour's length; zero for an empty contour.
Ulv::Vec2 contourMidpoint(const Ulv::Contour& contour);
// The smallest distance from p to an element's carrier (line or full circle) whose foot lies
// within the element, or before the first or beyond the last element; the largest double when
// no foot counts.
double minDistanceToContour(const Ulv::Vec2& p, const Ulv::Contour& contour);
// Walking forward from first to the end of its list, whether second is met.
bool comesBefore(const Ulv::ElemList::Iterator& first, const Ulv::ElemList::Iterator& second);

} // namespace FieldModes
