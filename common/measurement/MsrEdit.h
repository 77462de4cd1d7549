#pragma once

// The editing operations of the drawing commands: offset, trim, break and
// extend, fillet and radius, delete and split, circles and arcs,
// perpendicular lines and the origin. Each takes contour picks of the
// current model (MsrPick.h) and runs as one MsrEditTransaction: it refuses
// what it cannot do before anything changes, and a success leaves exactly
// one undo step. Contours are edited in the plane coordinates of their layer.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/geometry/Contour.h"
#include "base/geometry/Geometry.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrPick.h"

namespace Ulv {
class Elem_Arc;
}

namespace TqnSD {

class MsrDataModel;

using EditPosition = MsrPickContResult::Position;

// ---- offset

// The picked element moved sideways by distance (positive: to the left of
// its direction), in place (keepOld: after a copy of the original) or as a
// new drawn-only poly of the layer (keepOld: the original stays).
[[nodiscard]] EditResult offsetElement(
    MsrDataModel& model, const MsrPickContResult& pick, double distance, bool keepOld, bool newContour);
// The run from one picked element to the other, over polys and layers, as
// one contour offset; each piece goes back to the poly it came from.
// NotContiguous for a picked element too short or a run that is no chain.
[[nodiscard]] EditResult offsetContour(MsrDataModel& model, const MsrPickContResult& from, const MsrPickContResult& to,
    double distance, bool keepOld, bool newContour);

// ---- trim

// Both picked ends cut or lengthened to a common intersection; the elements
// between two picks of one connected run go.
[[nodiscard]] EditResult trim(MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b);
// An arc or circle and another element that do not meet: each picked end
// goes to the place of closest approach; what lies beyond it becomes a new poly.
[[nodiscard]] EditResult imperfectTrim(MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b);
// Both positions in one list, and every element from one to the other
// (wrapping) starting within 1e-4 of the previous end.
bool isConnectedRun(const EditPosition& from, const EditPosition& to);
// Whether p lies inside the arc from s to e about c; p within 1e-4 of an
// end becomes that end (and does not lie inside).
bool liesInsideArc(const Ulv::Vec2& c, const Ulv::Vec3& s, const Ulv::Vec3& e, bool ccw, Ulv::Vec3& p);
// The places of closest approach of arc or circle x and element y.
// IllegalStateException "Imperfect Trim" when x is a line.
void imperfectTrimPoints(const Ulv::Elem& x, bool startHalf, const Ulv::Elem& y, Ulv::Vec3& pointX, bool& insideX,
    Ulv::Vec3& pointY, bool& insideY);
// Moves the picked end of the element at position onto point and takes the
// elements beyond it out of the contour into a new one (none when nothing lies beyond).
std::unique_ptr<Ulv::Contour> moveEndAndSplitOff(
    Ulv::Contour& contour, EditPosition position, const Ulv::Vec3& point, bool startHalf);
// The position of the node holding exactly element; the end when none does.
EditPosition findElementPosition(Ulv::Contour& contour, const Ulv::Elem* element);

// ---- break and extend

// The picked end of a line or arc onto the boundary element b.
[[nodiscard]] EditResult extend(MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b);
// Both elements split at their intersection (an end within tolerance moves onto it).
[[nodiscard]] EditResult breakOrExtend(
    MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b, double tolerance);
std::unique_ptr<Ulv::Elem> extendedLine(const Ulv::Elem& line, Ulv::ElemIsectList& intersections, bool endHalf);
std::unique_ptr<Ulv::Elem> extendedArc(const Ulv::Elem_Arc& arc, Ulv::ElemIsectList& intersections, bool endHalf);
// The number of elements before the picked one, and the countertop profile
// that holds it (-1 for none).
void elemIndexAndProfile(const MsrDataModel& model, const MsrPickContResult& pick, int32_t& index, int32_t& profile);
// The n elements of the poly's contour from element number index join the profile.
void addPiecesToProfile(MsrDataModel& model, int32_t profile, int32_t layer, int32_t poly, int32_t index, int32_t n);

// ---- fillet and radius

// A tangent arc of radius between the two picked elements, both trimmed to it.
[[nodiscard]] EditResult fillet(
    MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b, double radius);
// Whether candidate centre x lies on the kept sides of the two offset elements.
bool acceptFilletCentre(
    const Ulv::ElemIsect& x, const Ulv::Elem& offsetA, bool nearEndA, const Ulv::Elem& offsetB, bool nearEndB);
// A picked circle (or arc) about its centre with a new radius; Unchanged
// for the radius it has.
[[nodiscard]] EditResult setCircleRadius(MsrDataModel& model, const MsrPickContResult& pick, double radius);
[[nodiscard]] EditResult adjustRadius(MsrDataModel& model, const MsrPickContResult& pick, double radius);

// ---- delete and split

[[nodiscard]] EditResult deleteContourPart(MsrDataModel& model, const MsrPickContResult& pick);
// The picked poly, or its layer when it is the only one.
[[nodiscard]] EditResult removePoly(MsrDataModel& model, const MsrPickContResult& pick);
// The picked poly's contour, or the poly when it holds no point.
[[nodiscard]] EditResult deletePoly(MsrDataModel& model, const MsrPickContResult& pick);
// Every contour of the picked layer; polys without points and a layer
// without points go.
[[nodiscard]] EditResult deleteLayerPolys(MsrDataModel& model, const MsrPickContResult& pick);
// The most cut points a split takes, and the shortest piece it makes (mm).
inline constexpr int32_t kMaxSplitCount = 10000;
inline constexpr double kMinSplitPiece = 1e-4;
// Whether n cut points split element into pieces of at least kMinSplitPiece,
// with n from 1 to kMaxSplitCount.
bool splitCountAllowed(const Ulv::Elem& element, int32_t n);
// The picked element in n + 1 pieces of equal length; Refused, before
// anything is made, for a positive count splitCountAllowed refuses.
[[nodiscard]] EditResult split(MsrDataModel& model, const MsrPickContResult& pick, int32_t n);
// The picked element cut at distance from its start (from its end for a
// pick near the end).
[[nodiscard]] EditResult splitAt(MsrDataModel& model, const MsrPickContResult& pick, double distance);

// ---- circles and arcs

// A new drawn-only poly of the layer whose contour holds a copy of element;
// part of its caller's step.
Ulv::Contour* addElementPoly(MsrEditTransaction& edit, int32_t layer, const Ulv::Elem& element);
// Removes a lone element of at most 1e-4 that lies at element's start or
// end; a position on it moves to the end of the contour.
void dropDegenerateElement(Ulv::Contour& contour, const Ulv::Elem& element, EditPosition* keep = nullptr);
[[nodiscard]] EditResult createCircle(
    MsrDataModel& model, const MsrPickContResult& centrePick, const MsrPickContResult& rimPick, bool newContour);
[[nodiscard]] EditResult createCircleFromRadius(
    MsrDataModel& model, const MsrPickContResult& pick, double radius, bool newContour);
[[nodiscard]] EditResult createApproxCircle(MsrDataModel& model, const MsrPickContResult& pick);
// The arc that fits the points best from the first to the last.
bool fitArcToPoints(std::vector<Ulv::Vec3> points, Ulv::Vec3& start, Ulv::Vec3& end, Ulv::Vec2& centre, bool& ccw);
[[nodiscard]] EditResult createArcFromSelection(MsrDataModel& model, const MsrPickContResult& pick,
    std::vector<Ulv::Vec3> points, bool centreMark, bool newContour);
[[nodiscard]] EditResult createCircleFromSelection(MsrDataModel& model, const MsrPickContResult& pick,
    std::vector<Ulv::Vec3> points, bool centreMark, bool newContour);
// The arc of height over the chord between the two snap points, bulging
// to the right of the chord when side is set.
[[nodiscard]] EditResult createGeneralRadius(
    MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b, double height, bool side);

// ---- perpendicular lines

bool perpendicularFootOnArc(
    const Ulv::Vec3& point, const Ulv::Elem_Arc& arc, Ulv::Vec3& foot, double& station, double& distance);
// From a's snap point to its foot on b's element; OnElement when the
// point lies on it already.
[[nodiscard]] EditResult createPerpendicularLine(
    MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b);
// From a's snap point at right angles to b's element, ending on c's.
[[nodiscard]] EditResult createPerpendicularLineTo(
    MsrDataModel& model, const MsrPickContResult& a, const MsrPickContResult& b, const MsrPickContResult& c);

// ---- origin

// The snap point with midpoints of a pick (plane coordinates).
bool originSnapPoint(Ulv::Vec3& point, const MsrPickContResult& pick);
// The origin at a's snap point, +x from b's towards c's.
[[nodiscard]] EditResult setOrigin(MsrDataModel& model, const MsrPickContResult& origin,
    const MsrPickContResult& axisFrom, const MsrPickContResult& axisTo);

} // namespace TqnSD
