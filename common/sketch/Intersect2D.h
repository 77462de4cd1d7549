#pragma once
// Where lines and arcs meet, as stations (distances along each curve from its start).
//
// Every routine appends to the caller's list and never clears it. The bool result is true
// only when the two curves overlap along a stretch; isolated points go to the list.
// A limit is the square of the largest station accepted on a curve, or a negative value
// (-1) for an unbounded curve (an infinite line, a full circle).

#include <optional>

#include "sketch/VariantCurve2D.h"

namespace Tqn {

// Whether station t lies within a curve of the given limit, with the station slack.
bool passesLimit(double t, double limit);
// The limit of a bounded curve: its squared length.
double curveLimit(const VariantCurve2D& curve);

// Stations of the crossing of two infinite lines through P0-P1 and Q0-Q1; nothing when parallel.
std::optional<StationPair> intersectLines(Point2D p0, Point2D p1, Point2D q0, Point2D q1);
bool intersectSegments(Point2D p0, Point2D p1, Point2D q0, Point2D q1, double limitP, double limitQ, StationPairs& out);
bool intersectLineCircle(
    Point2D s, Point2D e, const VariantCurve2D& arc, double limitLine, double limitArc, StationPairs& out);
bool intersectCircles(const VariantCurve2D& first, const VariantCurve2D& second, double limitFirst, double limitSecond,
    StationPairs& out);

bool intersectInfiniteLine(Point2D p0, Point2D p1, const VariantCurve2D& line, StationPairs& out);
bool intersectInfiniteArc(Point2D p0, Point2D p1, const VariantCurve2D& arc, StationPairs& out);
bool intersectArcLine(const VariantCurve2D& arc, const VariantCurve2D& line, StationPairs& out);
bool intersectArcInfinite(const VariantCurve2D& arc, Point2D p0, Point2D p1, StationPairs& out);
bool intersectCircleInfinite(const VariantCurve2D& arc, Point2D p0, Point2D p1, StationPairs& out);

// Two bounded curves of either kind (line-line, line-arc, arc-line, arc-arc).
bool intersectCurves(const VariantCurve2D& a, const VariantCurve2D& b, StationPairs& out);

} // namespace Tqn
