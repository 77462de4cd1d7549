/*
 * Finds what lies under a tap in a view: a point of a polyline, an element of a contour or a
 * dimension. Both measurement searches walk the layers and their polylines, project candidates
 * into the view and keep the nearest one; the contour search first works out a bound so that far
 * contours can be passed over. The contour result then keeps indices, a list position and the
 * contour's edition instead of a copy of the element. Its accessors compare that edition with the
 * measurement before they follow the position, so a result from before a contour change yields
 * nothing. Points of contour elements are in the plane of their layer and need the inverse plane
 * transformation to become measurement coordinates.
 */
#include "measurement/MsrPick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <utility>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

namespace TqnSD {

namespace {
namespace msr_pick {

// Below this view length a line or chord counts as a single point, which keeps divisions by its
// length away from zero.
constexpr double kSegmentTolerance = 1e-10;
// Under a smaller view scale arcs and circles are not tested at all, except for their end points.
constexpr double kMinViewScale = 1e-10;
// Chords of a searched arc deviate at most this much (view units) from it.
constexpr double kChordDeviation = 0.1;
// Used when two contour results are compared: points up to this far apart count as the same.
constexpr double kSamePoint = 1e-4;
// Relative allowance for rounding in the view distance bounds that pass
// elements over: thousands of ulps, so no rounding ever prunes a true best.
constexpr double kBoundRounding = 1e-12;

// Builds a fresh vector from the three coordinates, so the isDerivative flag of p does not travel
// into the transformation.
Ulv::Vec3 pickToView(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    Ulv::Vec3 q(p.x, p.y, p.z);
    t.apply(q);
    return q;
}

Ulv::Vec2 viewPlan(const Ulv::Vec3& p)
{
    return Ulv::Vec2(p.x, p.y);
}

// The layer at index, or null for an empty slot of a damaged list.
MsrLayer* pickLayerAt(MsrLayerList& layers, int32_t index)
{
    // Only the exception for an empty slot is turned into null. The index must be in range
    // already: callers loop below count() or check it first.
    try {
        return &layers[index];
    }
    catch (const Ulv::IllegalStateException&) {
        return nullptr;
    }
}

// Plane coordinates of layer to measurement coordinates; false for a plane
// that cannot be inverted.
bool planeInverse(const MsrLayer& layer, Ulv::Trf3& out)
{
    // The usability test comes first, so a plane that fails it is never inverted and out stays as
    // it was.
    return MsrLayer::isUsablePlane(layer.planeTransformation()) && layer.planeTransformation().invert(out);
}

// A lower bound of the view distance from tap to anything inside box under t:
// the distance to the view box of the box's image, less what rounding may add.
// The box's image is reached through its centre and half extents, an element's
// candidates through its own points: the two roundings differ, and a tap at a
// contour's corner, whose candidate is the corner itself, would otherwise see
// the box a few ulps farther than the candidate and pass the element over.
double viewBoxDistance(const Ulv::Trf3& t, const Ulv::Rect_Ax& box, const Ulv::Vec2& tap)
{
    // A box without a valid extent gives no information; zero is the lower bound that never passes
    // anything over.
    if (!box.valid)
        return 0.0;
    // Example with an identity transformation: a box from (0, 0) to (10, 4) has centre (5, 2) and
    // half extents 5 and 2. For a tap at (13, 8) dx is 8 - 5 = 3 and dy is 6 - 2 = 4, so the
    // distance is 5, less the allowance.
    const Ulv::Vec3 c = (box.minCorner + box.maxCorner) * 0.5;
    const Ulv::Vec3 h = (box.maxCorner - box.minCorner) * 0.5;
    const Ulv::Vec3 vc = pickToView(t, c);
    // The absolute matrix terms give the half width of the view box that encloses the transformed
    // box, however it is rotated. A tap inside that view box gets distance zero.
    const double hx = std::fabs(t.m[0][0]) * h.x + std::fabs(t.m[0][1]) * h.y + std::fabs(t.m[0][2]) * h.z;
    const double hy = std::fabs(t.m[1][0]) * h.x + std::fabs(t.m[1][1]) * h.y + std::fabs(t.m[1][2]) * h.z;
    const double dx = std::max(0.0, std::fabs(tap.x - vc.x) - hx);
    const double dy = std::max(0.0, std::fabs(tap.y - vc.y) - hy);
    // The largest magnitude met on the way (the terms of the products and the
    // offsets) scales the rounding of both sides; the allowance keeps far
    // above it while staying far below anything a pixel tap resolves.
    double magnitude = std::fabs(tap.x) + std::fabs(tap.y);
    for (int32_t r = 0; r < 2; ++r)
        magnitude = std::max(magnitude,
            std::fabs(t.m[r][0]) * (std::fabs(c.x) + h.x) + std::fabs(t.m[r][1]) * (std::fabs(c.y) + h.y)
                + std::fabs(t.m[r][2]) * (std::fabs(c.z) + h.z) + std::fabs(t.m[r][3]));
    const double allowance = kBoundRounding * (1.0 + magnitude);
    return std::max(0.0, std::hypot(dx, dy) - allowance);
}

// The parameter is a fraction of the element's length, 0 at the start and 1 at the end, not the
// element's own parameter, which begins at bPar(). If the element cannot supply the point, its
// start point stands in.
Ulv::Vec3 pointAtParameter(const Ulv::Elem& e, double parameter)
{
    Ulv::Vec3 out;
    if (!e.getPntAtPar(e.bPar() + parameter * e.length(), out))
        return e.getStartPnt();
    return out;
}

// The number of chords that keep within the deviation of an arc of view
// radius r over sweep; guarded for radii far beyond the deviation.
int32_t chordCount(double sweep, double r)
{
    // A chord over the angle s lies r * (1 - cos(s / 2)) from the arc at its middle; solved for s
    // this gives the step. For r = 10 the ratio is 0.99 and the step about 0.283, so a full turn
    // takes 22 chords. The clamp keeps acos defined when r is below the deviation.
    const double ratio = std::clamp((r - kChordDeviation) / r, -1.0, 1.0);
    const double step = 2.0 * std::acos(ratio);
    // For a very large radius the ratio rounds to 1 and the step becomes zero. The negated
    // comparisons here and below also catch NaN, so the conversion to int32_t only sees values
    // under kMaxChords.
    if (!(step > 0.0))
        return MsrPickContResult::kMaxChords;
    const double n = std::floor(std::fabs(sweep) / step);
    if (!(n < MsrPickContResult::kMaxChords))
        return MsrPickContResult::kMaxChords;
    // At least one chord, because the caller divides the sweep by this count.
    return std::max(1, static_cast<int32_t>(n));
}

} // namespace msr_pick
} // namespace

using namespace msr_pick;

// ---- the point pick

struct MsrPickResult::Search {
    // Everything up to projections stays fixed during one pick; layer and poly name the polyline
    // being tested, and found tells whether the result's own fields hold a candidate yet.
    Ulv::Vec2 tap;
    Ulv::Trf3 view;
    bool pointsOnly = false;
    bool projections = false;
    int32_t layer = -1;
    int32_t poly = -1;
    bool found = false;
};

void MsrPickResult::reset()
{
    m_layer = -1;
    m_poly = -1;
    m_point = -1;
    m_screen = Ulv::Vec2();
    m_modelPoint = Ulv::Vec3();
    m_distance = 0.0;
}

// Returns whether a point was found and fills the result with the nearest one. A maxDistance of
// zero means no limit, and its sign is ignored. Without a model the earlier result is left alone;
// in the other failing cases it has been reset.
bool MsrPickResult::pick(int32_t x, int32_t y, const Ulv::Trf3& view, bool pointsOnly, bool withProjections,
    double maxDistance, const Filter* filter)
{
    if (model() == nullptr)
        return false;
    reset();
    Search s;
    s.tap = Ulv::Vec2(x, y);
    s.view = view;
    s.pointsOnly = pointsOnly;
    s.projections = withProjections;
    MsrLayerList& layers = model()->layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        MsrLayer* layer = pickLayerAt(layers, i);
        if (layer == nullptr)
            continue;
        for (int32_t j = 0; j < layer->count(); ++j) {
            const MsrPoly* poly = layer->polyAt(j);
            // The filter is asked with the layer and polyline index, before any point of the
            // polyline is looked at.
            if (poly == nullptr || (filter != nullptr && filter->skip(i, j)))
                continue;
            s.layer = i;
            s.poly = j;
            pickPoly(s, *poly, layer);
        }
    }
    if (!s.found)
        return false;
    // The limit is applied after the search, to the best candidate only; one exactly at the limit
    // still counts. The reset is needed because the search writes its candidates straight into the
    // result.
    if (!Ulv::exactlyEqual(maxDistance, 0.0) && std::fabs(maxDistance) < m_distance) {
        reset();
        return false;
    }
    return true;
}

// Tests one polyline against the best candidate so far, which is shared by all polylines through s
// and the result's fields. Returns whether this polyline improved on it.
bool MsrPickResult::pickPoly(Search& s, const MsrPoly& poly, const MsrLayer* layer)
{
    const int32_t n = poly.count();
    if (n == 0)
        return false;
    bool recorded = false;
    auto record = [&](double d, const Ulv::Vec2& screen, const Ulv::Vec3& modelPoint, int32_t index) {
        // Only a strictly nearer candidate replaces the best, so of equal ones the first in layer,
        // polyline and point order stays. A NaN distance cannot replace a candidate either.
        if (s.found && !(d < m_distance))
            return;
        s.found = true;
        recorded = true;
        m_distance = d;
        m_screen = screen;
        m_modelPoint = modelPoint;
        m_layer = s.layer;
        m_poly = s.poly;
        // The segment that closes a polyline has its first end at index -1 in the loop below; this
        // maps it to the last point. With n = 4, index -1 becomes 3.
        m_point = index < 0 ? n - 1 : index;
    };
    Ulv::Trf3 plane;
    Ulv::Trf3 planeInv;
    // Projections need a layer whose plane can be inverted; otherwise the pick falls back to the
    // plain points and segments.
    const bool projections = s.projections && layer != nullptr && planeInverse(*layer, planeInv);
    if (projections)
        plane = layer->planeTransformation();
    auto screenOf = [&](const Ulv::Vec3& p) { return viewPlan(pickToView(s.view, p)); };
    auto pointTest = [&](int32_t i) {
        const Ulv::Vec3& p = poly[i].rawPoint();
        const Ulv::Vec2 sp = screenOf(p);
        record(sp.distance(s.tap), sp, p, i);
    };
    // Offers three candidates for one point: the point, its foot on the layer's plane, and the
    // connecting line between the two. All of them report the index of the point itself.
    auto projectionTest = [&](int32_t i) {
        const Ulv::Vec3& p = poly[i].rawPoint();
        const Ulv::Vec2 s1 = screenOf(p);
        record(s1.distance(s.tap), s1, p, i);
        // The foot is found by going into plane coordinates, dropping the height and coming back
        // to measurement coordinates.
        Ulv::Vec3 q = p;
        q.isDerivative = false;
        plane.apply(q);
        q.z = 0.0;
        planeInv.apply(q);
        const Ulv::Vec2 s2 = screenOf(q);
        record(s2.distance(s.tap), s2, q, i);
        const double len = s1.distance(s2);
        // When the view looks along the connecting line both ends fall on one spot; the line then
        // has no direction and adds nothing to the two ends.
        if (len < 1e-4)
            return;
        const Ulv::Vec2 u = (s2 - s1) / len;
        const Ulv::Vec2 w = s.tap - s1;
        const double t = w.x * u.x + w.y * u.y;
        if (!(t > 0.0 && t < len))
            return;
        // The cross product with the unit direction is the perpendicular distance of the tap from
        // the line.
        const double d = std::fabs(w.x * u.y - w.y * u.x);
        // The share t / len measured in the view is carried over to the model line: with t = 3 and
        // len = 12 the point lies a quarter of the way from p to its foot.
        record(d, s1 + u * t, p + (q - p) * (t / len), i);
    };

    const bool closed = poly.isClosed();
    // A closed polyline starts with its last point as predecessor, so that the first round of the
    // loop tests the closing segment. An open one starts at point 0 and loops from 1, which also
    // means that a single point gets tested.
    int32_t prev = closed ? n - 1 : 0;
    if (projections)
        projectionTest(prev);
    pointTest(prev);
    Ulv::Vec2 prevScreen = screenOf(poly[prev].rawPoint());
    for (int32_t i = closed ? 0 : 1; i < n; ++i) {
        if (projections) {
            projectionTest(i);
            // projectionTest has already offered the point itself, and without segments the
            // previous screen position is not needed.
            if (s.pointsOnly) {
                prev = i;
                continue;
            }
        }
        pointTest(i);
        const Ulv::Vec2 cur = screenOf(poly[i].rawPoint());
        if (!s.pointsOnly) {
            const double len = prevScreen.distance(cur);
            if (len >= 1e-4) {
                const Ulv::Vec2 u = (cur - prevScreen) / len;
                const Ulv::Vec2 w = s.tap - prevScreen;
                const double t = w.x * u.x + w.y * u.y;
                // Only feet within the segment count here; beyond its ends the nearest place is an
                // end point, which pointTest covers.
                if (t >= 0.0 && t <= len) {
                    const Ulv::Vec3& a = poly[prev].rawPoint();
                    const Ulv::Vec3& b = poly[i].rawPoint();
                    Ulv::Vec3 m = a + (b - a) * (t / len);
                    m.isDerivative = b.isDerivative;
                    // The segment reports the index of its nearer end: with len = 10, t = 7 gives
                    // i and t = 5 gives i - 1.
                    record(std::fabs(w.x * u.y - w.y * u.x), prevScreen + u * t, m, t > len / 2.0 ? i : i - 1);
                }
            }
        }
        prevScreen = cur;
        prev = i;
    }
    return recorded;
}

MsrPickResult::MsrPickResult(MsrDataModel* model, int32_t layer, int32_t poly, int32_t point)
    : MsrAbstractPickResult(PointKind, model)
    , m_layer(layer)
    , m_poly(poly)
    , m_point(point)
{
    // isValid has to come first: it proves that the layer and polyline exist and that the point
    // index is in range, which this chain of calls relies on.
    if (isValid())
        m_modelPoint = pickLayerAt(model->layers(), layer)->polyAt(poly)->getPnt(point);
}

// Checks the indices against the measurement as it is now, so a result can turn invalid when
// layers, polylines or points are removed. It does not notice a different object that has moved to
// the same index.
bool MsrPickResult::isValid() const
{
    if (model() == nullptr || m_layer < 0 || m_poly < 0 || m_point < 0)
        return false;
    MsrLayerList& layers = model()->layers();
    if (m_layer >= layers.count())
        return false;
    const MsrLayer* layer = pickLayerAt(layers, m_layer);
    const MsrPoly* poly = layer ? layer->polyAt(m_poly) : nullptr;
    return poly != nullptr && m_point < poly->count();
}

// Throws for a missing model and for an index outside the layers; the text in the exception tells
// an index that was never set from one that is too large now.
MsrLayer& MsrPickResult::getLayer() const
{
    if (model() == nullptr || m_layer < 0)
        throw Ulv::IndexOutOfBoundsException("MsrPickResult::getLayer");
    if (m_layer >= model()->layers().count())
        throw Ulv::IndexOutOfBoundsException("MsrPickResult::getLayer(2)");
    return model()->layers()[m_layer];
}

MsrPoly& MsrPickResult::getPoly() const
{
    // An index that was never set raises NullPointerException, while one beyond the current count
    // raises IndexOutOfBoundsException. getPolyPnt makes the same distinction.
    if (m_poly < 0)
        throw Ulv::NullPointerException("MsrPickResult::getPoly");
    MsrLayer& layer = getLayer();
    if (m_poly >= layer.count())
        throw Ulv::IndexOutOfBoundsException("MsrPickResult::getPoly(2)");
    return layer[m_poly];
}

MsrPoint& MsrPickResult::getPolyPnt() const
{
    if (m_point < 0)
        throw Ulv::NullPointerException("MsrPickResult::getPolyPnt");
    MsrPoly& poly = getPoly();
    if (m_point >= poly.count())
        throw Ulv::IndexOutOfBoundsException("MsrPickResult::getPolyPnt(2)");
    return poly[m_point];
}

// ---- the contour pick

struct MsrPickContResult::Search {
    // Candidates are compared by magnitude, while distance keeps its sign to tell the side of the
    // element. layer, poly, current and edition describe the element being tested; take copies
    // them into the best fields when that element wins.
    Ulv::Vec2 tap;
    Ulv::Trf3 t; // plane to view of the layer searched
    int32_t kind = ElementKind;
    bool allowCentre = false;
    bool found = false;
    double best = 0.0; // magnitude of the best distance
    // No candidate of the whole search lies farther than this (a first pass
    // over the start points); elements wholly beyond it are passed over.
    double bound = std::numeric_limits<double>::infinity();
    int32_t layer = -1;
    int32_t poly = -1;
    Position current;
    uint64_t edition = 0;
    // The best candidate.
    double distance = 0.0;
    Ulv::Vec2 picked;
    Ulv::Vec3 elemPoint;
    double param = 0.0;
    bool centre = false;
    int32_t bestLayer = -1;
    int32_t bestPoly = -1;
    Position bestPosition;
    uint64_t bestEdition = 0;

    void take(double d, const Ulv::Vec2& p, const Ulv::Vec3& ep, double parameter, bool isCentre)
    {
        // As the comparison is strict, the first of equally near candidates stays. Tests therefore
        // decide ties by the order in which they offer candidates.
        if (found && !(std::fabs(d) < best))
            return;
        found = true;
        best = std::fabs(d);
        distance = d;
        picked = p;
        elemPoint = ep;
        param = parameter;
        centre = isCentre;
        bestLayer = layer;
        bestPoly = poly;
        bestPosition = current;
        bestEdition = edition;
    }
    // Whether nothing within box can beat the best so far.
    bool beyond(const Ulv::Rect_Ax& box) const
    {
        const double least = viewBoxDistance(t, box, tap);
        // The bound is compared strictly, because a candidate may lie exactly on it. A box that
        // can only equal the best is passed over, as take would refuse a tie anyway.
        return least > bound || (found && !(least < best));
    }
};

MsrPickContResult::MsrPickContResult(MsrDataModel* model, int32_t layer, int32_t poly, const Position& position)
    : MsrAbstractPickResult(UnsetContourKind, model)
    , m_layer(layer)
    , m_poly(poly)
{
    if (model == nullptr || !position.isValid())
        return;
    const MsrLayer* l = layer >= 0 && layer < model->layers().count() ? pickLayerAt(model->layers(), layer) : nullptr;
    const MsrPoly* p = l ? l->polyAt(poly) : nullptr;
    // The position must belong to this polyline's contour and hold an element before it is
    // followed; otherwise the result keeps its indices but gets no element.
    if (p == nullptr || p->contour() == nullptr || !p->contour()->holds(position) || !*position)
        return;
    m_position = position;
    // The edition is taken together with the position. fillEnds below reads the element through
    // element(), which compares the two, so both must be set before it is called.
    m_edition = p->contourEdition();
    m_elemPoint = (*position)->getStartPnt();
    fillEnds();
    m_picked = Ulv::Vec2(m_start.x, m_start.y);
}

void MsrPickContResult::clear()
{
    m_layer = -1;
    m_poly = -1;
    m_position = Position();
    m_edition = 0;
    m_distance = 0.0;
    m_picked = Ulv::Vec2();
    m_elemPoint = Ulv::Vec3();
    m_start = Ulv::Vec3();
    m_end = Ulv::Vec3();
    m_param = 0.0;
    m_centre = false;
}

// Also serves arcs when only end points are wanted, since it then uses nothing but the two ends of
// the element.
void MsrPickContResult::testLine(Search& s, const Ulv::Elem& e) const
{
    if (s.beyond(e.box()))
        return;
    const Ulv::Vec3 sv = pickToView(s.t, e.getStartPnt());
    const Ulv::Vec3 ev = pickToView(s.t, e.getEndPnt());
    const Ulv::Vec2 a = viewPlan(sv);
    const Ulv::Vec2 b = viewPlan(ev);
    // In this mode distances are plain magnitudes without a side. At equal distances the end point
    // wins.
    if (s.kind == EndPointKind) {
        const double ds = a.distance(s.tap);
        const double de = b.distance(s.tap);
        if (ds < de)
            s.take(ds, a, e.getStartPnt(), 0.0, false);
        else
            s.take(de, b, e.getEndPnt(), 1.0, false);
        return;
    }
    const double len = a.distance(b);
    if (len < kSegmentTolerance) {
        s.take(-a.distance(s.tap), a, e.getStartPnt(), 0.0, false);
        return;
    }
    Ulv::Vec2 foot;
    double pos = 0.0;
    double signedDistance = 0.0;
    Ulv::projectOnSegment(s.tap, a, b, false, kSegmentTolerance, foot, pos, signedDistance);
    double magnitude = std::fabs(signedDistance);
    // pos runs along the line in view units. Before the start or past the end the distance to that
    // end counts and pos is clamped, so param stays between 0 and 1.
    if (pos < 0.0) {
        magnitude = a.distance(s.tap);
        pos = 0.0;
    }
    else if (pos > len) {
        magnitude = b.distance(s.tap);
        pos = len;
    }
    const double param = pos / len;
    // The magnitude may come from an end point while the sign still comes from the infinite line,
    // so the side remains known for a tap beyond the ends.
    s.take(-std::copysign(magnitude, signedDistance), foot, pointAtParameter(e, param), param, false);
}

// Replaces the arc by short chords and offers the nearest place on them. The sign of sweep gives
// the direction of travel, and the height runs evenly from start to end.
void MsrPickContResult::testChords(
    Search& s, const Ulv::Elem& e, const Ulv::Vec2& centre, double sweep, double scale) const
{
    const Ulv::Vec3& start = e.getStartPnt();
    const double r = Ulv::planDist(viewPlan(start), centre);
    const int32_t n = chordCount(sweep, r * scale);
    const double step = sweep / n;
    // One sine and cosine serve the whole arc: each round turns the radius vector by the same step
    // instead of computing a new angle.
    const double cs = std::cos(step);
    const double sn = std::sin(step);
    const double dz = (e.getEndPnt().z - start.z) / n;
    const double stepLength = scale * r * std::fabs(step);
    double rx = start.x - centre.x;
    double ry = start.y - centre.y;
    Ulv::Vec2 prev = viewPlan(pickToView(s.t, start));
    for (int32_t k = 0; k < n; ++k) {
        const double nx = rx * cs - ry * sn;
        const double ny = rx * sn + ry * cs;
        rx = nx;
        ry = ny;
        const Ulv::Vec2 cur
            = viewPlan(pickToView(s.t, Ulv::Vec3(centre.x + rx, centre.y + ry, start.z + dz * (k + 1))));
        const double len = prev.distance(cur);
        Ulv::Vec2 foot = prev;
        double pos = 0.0;
        double signedDistance = 0.0;
        double magnitude = prev.distance(s.tap);
        // A chord that shrinks to a point in the view, as when the plane is seen edge-on, counts
        // by the distance to its first end.
        if (len >= kSegmentTolerance) {
            Ulv::projectOnSegment(s.tap, prev, cur, false, kSegmentTolerance, foot, pos, signedDistance);
            magnitude = std::fabs(signedDistance);
            if (pos < 0.0) {
                magnitude = prev.distance(s.tap);
                pos = 0.0;
                foot = prev;
            }
            else if (pos > len) {
                magnitude = cur.distance(s.tap);
                pos = len;
                foot = cur;
            }
        }
        // take would make the same comparison; testing here avoids computing the element point for
        // chords that cannot win.
        if (!s.found || magnitude < s.best) {
            // The parameter is the length covered so far over the whole length. With 4 chords of
            // length 10, a foot 5 along the third one (k = 2) gives 25 / 40 = 0.625.
            double param = stepLength > 0.0 ? (k * stepLength + pos) / (n * stepLength) : double(k) / n;
            param = std::clamp(param, 0.0, 1.0);
            s.take(-std::copysign(magnitude, signedDistance), foot, pointAtParameter(e, param), param, false);
        }
        prev = cur;
    }
}

void MsrPickContResult::testArc(Search& s, const Ulv::Elem& e) const
{
    if (s.kind == EndPointKind) {
        testLine(s, e);
        return;
    }
    // The length of the first matrix row serves as the scale from plane to view lengths.
    const double scale = std::hypot(s.t.m[0][0], s.t.m[0][1], s.t.m[0][2]);
    if (scale < kMinViewScale)
        return;
    // The cast relies on pick, which chooses the test by the element's type.
    const auto& arc = static_cast<const Ulv::Elem_Arc&>(e);
    const Ulv::Vec2 c = arc.centre();
    const Ulv::Vec3& start = e.getStartPnt();
    const double r = Ulv::planDist(viewPlan(start), c) * scale;
    const Ulv::Vec2 cv = viewPlan(pickToView(s.t, Ulv::Vec3(c.x, c.y, start.z)));
    const double h = cv.distance(s.tap);
    // Offered before the box test, because the centre of an arc can lie outside the box around the
    // arc. It competes by distance: with a view radius of 100, a tap 30 from the centre is 70 from
    // the rim and takes the centre.
    if (s.allowCentre && h < r)
        s.take(-h, cv, Ulv::Vec3(c.x, c.y, 0.0), 0.0, true);
    if (s.beyond(e.box()))
        return;
    const Ulv::Vec2 sv = viewPlan(pickToView(s.t, start));
    const Ulv::Vec2 ev = viewPlan(pickToView(s.t, e.getEndPnt()));
    // The ends take the sign the chords give the same side: negative left of
    // the direction of travel (inside a counter-clockwise arc, outside a
    // clockwise one), so that a command reading the side sees one answer.
    const bool left = arc.isCcw() == (h < r);
    const double ds = sv.distance(s.tap);
    const double de = ev.distance(s.tap);
    s.take(left ? -ds : ds, sv, start, 0.0, false);
    s.take(left ? -de : de, ev, e.getEndPnt(), 1.0, false);
    // An arc this small in the view is represented well enough by its two ends.
    if (r > kChordDeviation)
        testChords(s, e, c, e.getSweep(), scale);
}

void MsrPickContResult::testCircle(Search& s, const Ulv::Elem& e) const
{
    const Ulv::Vec3& start = e.getStartPnt();
    // A circle has no separate ends, so its start is the one candidate.
    if (s.kind == EndPointKind) {
        const Ulv::Vec2 sv = viewPlan(pickToView(s.t, start));
        s.take(sv.distance(s.tap), sv, e.getEndPnt(), 0.0, false);
        return;
    }
    const double scale = std::hypot(s.t.m[0][0], s.t.m[0][1], s.t.m[0][2]);
    if (scale < kMinViewScale)
        return;
    const auto& circle = static_cast<const Ulv::Elem_Circle&>(e);
    const Ulv::Vec2 c = circle.centre();
    const double r = Ulv::planDist(viewPlan(start), c) * scale;
    const Ulv::Vec2 cv = viewPlan(pickToView(s.t, Ulv::Vec3(c.x, c.y, start.z)));
    const double m = cv.distance(s.tap);
    // A circle this small in the view counts as a dot at its centre, but is reported with its
    // start point and not as a centre pick, whatever allowCentre says.
    if (r <= kChordDeviation) {
        s.take(-m, cv, start, 0.0, false);
        return;
    }
    if (s.allowCentre && m < r)
        s.take(-m, cv, Ulv::Vec3(c.x, c.y, 0.0), 0.0, true);
    if (s.beyond(e.box()))
        return;
    double sweep = e.getSweep();
    // A sweep of about zero here stands for the full circle, whose start and end coincide; the
    // direction then comes from isCcw. Without this the chords would all have zero length.
    if (!(std::fabs(sweep) > 1e-9))
        sweep = circle.isCcw() ? Ulv::kTwoPi : -Ulv::kTwoPi;
    testChords(s, e, c, sweep, scale);
}

// Finds a distance within which pick is sure to have a candidate, or infinity if there is none to
// measure. It must use the same filter and the same layers as pick: a bound from something pick
// does not test could pass over the true best.
double MsrPickContResult::searchBound(const Ulv::Vec2& tap, const Ulv::Trf3& view, const Filter* filter) const
{
    // Every tested element has a candidate no farther than its start point
    // (a circle's centre candidate: no farther than the start plus the
    // radius). The elements of the poly whose box lies nearest give the bound.
    MsrLayerList& layers = model()->layers();
    double nearestBox = std::numeric_limits<double>::infinity();
    MsrPoly* nearest = nullptr;
    Ulv::Trf3 nearestT;
    for (int32_t i = 0; i < layers.count(); ++i) {
        MsrLayer* layer = pickLayerAt(layers, i);
        Ulv::Trf3 inverse;
        if (layer == nullptr || !planeInverse(*layer, inverse))
            continue;
        Ulv::Trf3 t = view;
        t *= inverse;
        for (int32_t j = 0; j < layer->count(); ++j) {
            MsrPoly* poly = layer->polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr || poly->contour()->isEmpty()
                || (filter != nullptr && filter->skip(i, j)))
                continue;
            const double d = viewBoxDistance(t, *poly->contour(), tap);
            if (d < nearestBox) {
                nearestBox = d;
                nearest = poly;
                nearestT = t;
            }
        }
    }
    double bound = std::numeric_limits<double>::infinity();
    if (nearest == nullptr)
        return bound;
    const double scale = std::hypot(nearestT.m[0][0], nearestT.m[0][1], nearestT.m[0][2]);
    Ulv::ElemList& list = nearest->contour()->elements();
    for (Position it = list.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        // Leaves out what the tests leave out too: empty entries, other element types, and arcs
        // and circles under too small a scale unless end points are wanted.
        if (e == nullptr || !(e->isLine() || e->isArc() || e->isCircle())
            || (!e->isLine() && scale < kMinViewScale && kind() != EndPointKind))
            continue;
        double d = viewPlan(pickToView(nearestT, e->getStartPnt())).distance(tap);
        // A circle may offer only its centre, which lies at most one radius farther than the
        // start. With the start 30 away and a view radius of 20 the bound is 50.
        if (e->isCircle())
            d += static_cast<const Ulv::Elem_Circle*>(e)->radius() * scale;
        bound = std::min(bound, d);
    }
    return bound;
}

// Fills the result with the nearest contour element and returns whether there was one. A
// maxDistance of zero means no limit, and its sign is ignored. The search works on its own state,
// so with a model a failed pick leaves the result cleared.
bool MsrPickContResult::pick(
    int32_t x, int32_t y, const Ulv::Trf3& view, bool allowCentre, double maxDistance, const Filter* filter)
{
    if (model() == nullptr)
        return false;
    clear();
    Search s;
    s.tap = Ulv::Vec2(x, y);
    s.kind = kind();
    s.allowCentre = allowCentre;
    MsrLayerList& layers = model()->layers();
    s.bound = searchBound(s.tap, view, filter);
    for (int32_t i = 0; i < layers.count(); ++i) {
        MsrLayer* layer = pickLayerAt(layers, i);
        Ulv::Trf3 inverse;
        if (layer == nullptr || !planeInverse(*layer, inverse))
            continue;
        s.t = view;
        // Elements are stored in plane coordinates. The inverse plane takes them to the
        // measurement and the view from there to the screen; combining both saves a step for each
        // point.
        s.t *= inverse;
        s.layer = i;
        for (int32_t j = 0; j < layer->count(); ++j) {
            MsrPoly* poly = layer->polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr || (filter != nullptr && filter->skip(i, j)))
                continue;
            // A contour whose box lies beyond reach holds no element within it.
            if (!poly->contour()->isEmpty() && s.beyond(*poly->contour()))
                continue;
            s.poly = j;
            s.edition = poly->contourEdition();
            Ulv::ElemList& list = poly->contour()->elements();
            for (Position it = list.begin(); !it.atEnd(); it.next()) {
                const Ulv::Elem* e = it->get();
                if (e == nullptr)
                    continue;
                // Must be set before the test runs, since take stores current as the position of a
                // winning candidate.
                s.current = it;
                switch (e->getType()) {
                case Ulv::Elem::LineType:
                    testLine(s, *e);
                    break;
                case Ulv::Elem::ArcType:
                    testArc(s, *e);
                    break;
                case Ulv::Elem::CircleType:
                    testCircle(s, *e);
                    break;
                default:
                    break;
                }
            }
        }
    }
    if (!s.found)
        return false;
    if (!Ulv::exactlyEqual(maxDistance, 0.0) && s.best > std::fabs(maxDistance))
        return false;
    m_layer = s.bestLayer;
    m_poly = s.bestPoly;
    m_position = s.bestPosition;
    m_edition = s.bestEdition;
    m_distance = s.distance;
    m_picked = s.picked;
    m_elemPoint = s.elemPoint;
    m_param = s.param;
    m_centre = s.centre;
    Ulv::Trf3 inverse;
    // Computed again for the winning layer, because s.t holds the transformation of the last layer
    // searched.
    if (planeInverse(layers[m_layer], inverse)) {
        Ulv::Trf3 t = view;
        t *= inverse;
        // A negative term here means that the plane's z axis is reversed in the view, which swaps
        // left and right on the screen; turning the sign keeps the side as seen in the plane.
        if (t.m[2][2] < 0.0)
            m_distance = -m_distance;
    }
    // Needs the layer, position and edition assigned above, as it finds the element through them.
    fillEnds();
    return true;
}

// Stores both ends of the element in measurement coordinates. If there is no fresh element or no
// invertible plane, the earlier ends stay as they are.
void MsrPickContResult::fillEnds()
{
    const Ulv::Elem* e = element();
    const MsrLayer* layer = getLayer();
    Ulv::Trf3 inverse;
    if (e == nullptr || layer == nullptr || !planeInverse(*layer, inverse))
        return;
    m_start = e->getStartPnt();
    m_start.isDerivative = false;
    inverse.apply(m_start);
    m_end = e->getEndPnt();
    m_end.isDerivative = false;
    inverse.apply(m_end);
}

// The gate in front of each use of the stored position. The polyline must still be at its indices,
// its contour edition must be the one noted, and the position must belong to the very list the
// contour has now. Only then may the position be followed.
const MsrPoly* MsrPickContResult::polyIfFresh() const
{
    if (model() == nullptr || m_layer < 0 || m_layer >= model()->layers().count() || !m_position.isValid())
        return nullptr;
    const MsrLayer* layer = pickLayerAt(model()->layers(), m_layer);
    const MsrPoly* poly = layer ? layer->polyAt(m_poly) : nullptr;
    if (poly == nullptr || poly->contourEdition() != m_edition || poly->contour() == nullptr
        || &poly->contour()->elements() != m_position.list())
        return nullptr;
    return poly;
}

bool MsrPickContResult::hasFreshElement() const
{
    return polyIfFresh() != nullptr && *m_position != nullptr;
}

Ulv::Elem* MsrPickContResult::element() const
{
    return hasFreshElement() ? m_position->get() : nullptr;
}

MsrPickContResult::Position MsrPickContResult::position() const
{
    // A stale position is not handed out; the caller gets a default one instead.
    return hasFreshElement() ? m_position : Position();
}

// What must hold depends on the kind: a model needs nothing more, a layer or polyline only an
// index in range, and the remaining kinds an element that is still fresh.
bool MsrPickContResult::isValid() const
{
    if (model() == nullptr)
        return false;
    if (kind() < EndPointKind || kind() > ModelKind)
        return false;
    if (kind() == ModelKind)
        return true;
    if (m_layer < 0 || m_layer >= model()->layers().count())
        return false;
    if (kind() == PolyKind) {
        const MsrLayer* layer = pickLayerAt(model()->layers(), m_layer);
        return layer != nullptr && m_poly >= 0 && m_poly < layer->count();
    }
    if (kind() == LayerKind)
        return true;
    return hasFreshElement();
}

// Null means that no layer was set or that its slot is empty, whereas an index beyond the current
// layers throws. Callers have to be ready for both.
MsrLayer* MsrPickContResult::getLayer() const
{
    if (model() == nullptr || m_layer < 0)
        return nullptr;
    if (m_layer >= model()->layers().count())
        throw Ulv::IndexOutOfBoundsException("MsrPickContResult::getLayer(2)");
    return pickLayerAt(model()->layers(), m_layer);
}

MsrPoly* MsrPickContResult::getPoly() const
{
    if (m_poly < 0)
        return nullptr;
    MsrLayer* layer = getLayer();
    if (layer == nullptr)
        return nullptr;
    if (m_poly >= layer->count())
        throw Ulv::IndexOutOfBoundsException("MsrPickContResult::getPoly(2)");
    return layer->polyAt(m_poly);
}

// Converts the picked place from plane to measurement coordinates. A default vector comes back on
// failure, so a caller who must tell the difference asks isValid first.
Ulv::Vec3 MsrPickContResult::pickedPoint() const
{
    if (!isValid())
        return Ulv::Vec3();
    const MsrLayer* layer = getLayer();
    Ulv::Trf3 inverse;
    if (layer == nullptr || !planeInverse(*layer, inverse))
        return Ulv::Vec3();
    Ulv::Vec3 p = m_elemPoint;
    inverse.apply(p);
    return p;
}

// Finds the nearest line end, arc end or centre in the view and returns it in measurement
// coordinates. It leaves this result unchanged and looks at the ends and centres themselves, not
// at which element is nearest.
std::optional<Ulv::Vec3> MsrPickContResult::snapTarget(
    int32_t x, int32_t y, const Ulv::Trf3& view, double maxDistance, const Filter* filter) const
{
    if (model() == nullptr)
        return std::nullopt;
    const Ulv::Vec2 tap(x, y);
    std::optional<Ulv::Vec3> best;
    // The limit is the starting value of the nearest distance. Unlike in pick, zero does not lift
    // the limit: only a place exactly under the tap would then count.
    double nearest = std::fabs(maxDistance);
    MsrLayerList& layers = model()->layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        MsrLayer* layer = pickLayerAt(layers, i);
        Ulv::Trf3 inverse;
        if (layer == nullptr || !planeInverse(*layer, inverse))
            continue;
        Ulv::Trf3 t = view;
        t *= inverse;
        const auto consider = [&](const Ulv::Vec3& planePoint) {
            const double d = viewPlan(pickToView(t, planePoint)).distance(tap);
            // A place exactly at the limit is accepted, and of equally near places the last one
            // wins.
            if (!(d <= nearest))
                return;
            nearest = d;
            Ulv::Vec3 p(planePoint.x, planePoint.y, planePoint.z);
            inverse.apply(p);
            best = p;
        };
        for (int32_t j = 0; j < layer->count(); ++j) {
            MsrPoly* poly = layer->polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr || (filter != nullptr && filter->skip(i, j)))
                continue;
            for (Position it = poly->contour()->elements().begin(); !it.atEnd(); it.next()) {
                const Ulv::Elem* e = it->get();
                if (e == nullptr)
                    continue;
                const Ulv::Vec3& start = e->getStartPnt();
                switch (e->getType()) {
                case Ulv::Elem::LineType:
                    consider(start);
                    consider(e->getEndPnt());
                    break;
                case Ulv::Elem::ArcType: {
                    const Ulv::Vec2 c = static_cast<const Ulv::Elem_Arc*>(e)->centre();
                    consider(start);
                    consider(e->getEndPnt());
                    consider(Ulv::Vec3(c.x, c.y, start.z));
                    break;
                }
                case Ulv::Elem::CircleType: {
                    // A circle's start is no place of its own: only its centre is one.
                    const Ulv::Vec2 c = static_cast<const Ulv::Elem_Circle*>(e)->centre();
                    consider(Ulv::Vec3(c.x, c.y, start.z));
                    break;
                }
                default:
                    break;
                }
            }
        }
    }
    return best;
}

bool MsrPickContResult::isNearEnd() const
{
    // The middle itself counts as the end: 0.5 gives true, 0.49 false. A centre pick has no near
    // end, so it gives false as well.
    return hasFreshElement() && !m_centre && m_param >= 0.5;
}

bool MsrPickContResult::middlePoint(Ulv::Vec3& out) const
{
    const Ulv::Elem* e = element();
    // Only the middle half of the element counts, without its limits: 0.3 gives the middle point,
    // 0.25 and 0.8 do not. On false, out is untouched.
    if (e == nullptr || m_centre || !(m_param > 0.25 && m_param < 0.75))
        return false;
    out = pointAtParameter(*e, 0.5);
    return true;
}

// The centre in plane coordinates at height zero, and only if the pick took the centre; an element
// merely having one is not enough.
bool MsrPickContResult::centreInPlane(Ulv::Vec3& out) const
{
    const Ulv::Elem* e = element();
    if (e == nullptr || !m_centre)
        return false;
    if (e->isArc())
        out = Ulv::Vec3(
            static_cast<const Ulv::Elem_Arc*>(e)->centre().x, static_cast<const Ulv::Elem_Arc*>(e)->centre().y, 0.0);
    else if (e->isCircle())
        out = Ulv::Vec3(static_cast<const Ulv::Elem_Circle*>(e)->centre().x,
            static_cast<const Ulv::Elem_Circle*>(e)->centre().y, 0.0);
    else
        return false;
    return true;
}

// The same centre in measurement coordinates; out changes only on success.
bool MsrPickContResult::pickedCentre(Ulv::Vec3& out) const
{
    Ulv::Vec3 c;
    Ulv::Trf3 inverse;
    const MsrLayer* layer = getLayer();
    if (!centreInPlane(c) || layer == nullptr || !planeInverse(*layer, inverse))
        return false;
    inverse.apply(c);
    out = c;
    return true;
}

bool MsrPickContResult::setElement(const Position& position)
{
    MsrPoly* poly = nullptr;
    if (model() != nullptr && position.isValid()) {
        // getPoly throws when the layer or polyline index has become too large. That is treated
        // like a missing polyline, so the caller gets false and a cleared result.
        try {
            poly = getPoly();
        }
        catch (const Ulv::IndexOutOfBoundsException&) {
            poly = nullptr;
        }
    }
    if (poly == nullptr || poly->contour() == nullptr || !poly->contour()->holds(position) || !*position) {
        clear();
        return false;
    }
    // Only the position, edition and ends follow the new element; the distance, parameter and
    // picked points remain those of the earlier pick.
    m_position = position;
    m_edition = poly->contourEdition();
    fillEnds();
    return true;
}

// Chooses by priority: a picked centre, then the middle if allowed, then the nearer end. With
// allowMid a parameter of 0.6 gives the middle, without it the end. The point is in plane
// coordinates.
bool MsrPickContResult::snapPoint(bool allowMid, Ulv::Vec3& out) const
{
    const Ulv::Elem* e = element();
    if (e == nullptr)
        return false;
    if (m_centre && centreInPlane(out))
        return true;
    if (allowMid && middlePoint(out))
        return true;
    out = isNearEnd() ? e->getEndPnt() : e->getStartPnt();
    return true;
}

// Finds the arc that starts at this pick, passes through the second and ends at the third. Its
// centre is where the perpendicular bisectors of two chords meet, both chords ending at the third
// point. The outputs are written only on success.
bool MsrPickContResult::arcThroughPoints(const MsrPickContResult& second, const MsrPickContResult& third,
    Ulv::Vec3& start, Ulv::Vec3& end, Ulv::Vec2& centre, bool& ccw) const
{
    Ulv::Vec3 a;
    Ulv::Vec3 b;
    Ulv::Vec3 c;
    if (!second.isValid() || !third.isValid() || !snapPoint(false, a) || !second.snapPoint(false, b)
        || !third.snapPoint(false, c))
        return false;
    const Ulv::Vec2 m1 = (viewPlan(a) + viewPlan(c)) * 0.5;
    Ulv::Vec2 d1(-(c.y - a.y), c.x - a.x);
    const Ulv::Vec2 m2 = (viewPlan(b) + viewPlan(c)) * 0.5;
    Ulv::Vec2 d2(-(c.y - b.y), c.x - b.x);
    const double l1 = d1.length();
    const double l2 = d2.length();
    // A zero length means that the third point coincides with one of the others, so that bisector
    // has no direction.
    if (!(l1 > 0.0) || !(l2 > 0.0))
        return false;
    Ulv::Vec2 point;
    // The bisector of the longer chord goes first. If the bisectors do not meet, as with three
    // points on one line, there is no arc.
    const bool met = l1 >= l2 ? Ulv::intersectLines(m1, d1 / l1, m2, d2 / l2, 1e-4, point)
                              : Ulv::intersectLines(m2, d2 / l2, m1, d1 / l1, 1e-4, point);
    if (!met)
        return false;
    start = a;
    end = c;
    centre = point;
    // The side of the second point decides the direction. From (0, 0) through (1, 1) to (2, 0) the
    // product is 2 * 1 - 0 * 1 = 2, which is not negative, so the arc runs clockwise.
    ccw = (c.x - a.x) * (b.y - a.y) - (c.y - a.y) * (b.x - a.x) < 0.0;
    return true;
}

// Points are compared with a tolerance, the distance and parameter exactly. The position and
// edition are not compared, so equal results need not both be fresh.
bool MsrPickContResult::operator==(const MsrPickContResult& o) const
{
    auto near = [](const Ulv::Vec3& p, const Ulv::Vec3& q) { return p.distance(q) <= kSamePoint; };
    return kind() == o.kind() && model() == o.model() && Ulv::exactlyEqual(m_distance, o.m_distance)
        && m_layer == o.m_layer && m_poly == o.m_poly && Ulv::exactlyEqual(m_param, o.m_param) && m_centre == o.m_centre
        && m_picked.distance(o.m_picked) <= kSamePoint && near(m_elemPoint, o.m_elemPoint) && near(m_start, o.m_start)
        && near(m_end, o.m_end);
}

// ---- the dimension pick

bool MsrPickDimResult::pick(int32_t x, int32_t y, const Ulv::Trf3& view, double maxDistance)
{
    // Cleared even before the model is checked, so a failed pick never leaves an older dimension
    // behind.
    clear();
    if (model() == nullptr)
        return false;
    int32_t index = -1;
    double distance = -1.0;
    // The list reports its best candidate even beyond reach; only a hit within it becomes the pick.
    if (!model()->getDimList().pick(view, x, y, index, distance, maxDistance))
        return false;
    m_index = index;
    m_distance = distance;
    return true;
}

bool MsrPickDimResult::isValid() const
{
    // Both fields are -1 when nothing is picked. This does not compare the index with the list;
    // getDim does that.
    return model() != nullptr && m_index >= 0 && m_distance >= 0.0;
}

void MsrPickDimResult::clear()
{
    m_index = -1;
    m_distance = -1.0;
}

MsrDim* MsrPickDimResult::getDim() const
{
    if (!isValid())
        return nullptr;
    MsrDimList& list = model()->getDimList();
    // The list may have become shorter since the pick, or the slot may be empty. The look through
    // the const list comes before the non-const access below, which is reached only for an
    // existing dimension.
    if (m_index >= list.count() || std::as_const(list).at(m_index) == nullptr)
        return nullptr;
    return &list[m_index];
}

} // namespace TqnSD
