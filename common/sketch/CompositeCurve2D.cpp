/*
 * Chains are held as two arrays kept in step, the curves and the running length at the end of
 * each, and the code that adds curves extends both together. Intersecting two curves gives
 * stations local to them, and the start station of each curve is then added to make them stations
 * of the chain. With more than a few curve pairs, a sweep over grown boxes sorted by their left
 * edge first picks the pairs that can meet. Joints and ends count as meeting when they lie within
 * the point tolerance, so small gaps do not open a chain.
 */
#include "sketch/CompositeCurve2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "base/Exceptions.h"
#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"
#include "sketch/Offset.h"
#include "sketch/RayCrossing.h"

namespace Tqn {

namespace {

// Curve boxes are grown by this before pairing: every intersection routine reports points
// within the station slack of both curves, so curves whose grown boxes miss cannot meet.
constexpr double kPairingMargin = 4.0 * kPointTolerance;

// The index is the curve's place in its chain: sorting the boxes and leaving out curves with NaN
// both break the link between a box's position and its curve.
struct SweepBox {
    double xmin, xmax, ymin, ymax;
    uint32_t index;
};

std::vector<SweepBox> sweepBoxes(const std::vector<VariantCurve2D>& curves)
{
    std::vector<SweepBox> boxes;
    boxes.reserve(curves.size());
    for (size_t i = 0; i < curves.size(); ++i) {
        const BoundingBox2D b = curves[i].boundingBox();
        // A curve with NaN in it meets nothing; leaving it out also keeps NaN out of the sort.
        if (std::isnan(b.xmin) || std::isnan(b.xmax) || std::isnan(b.ymin) || std::isnan(b.ymax))
            continue;
        boxes.push_back({ b.xmin - kPairingMargin, b.xmax + kPairingMargin, b.ymin - kPairingMargin,
            b.ymax + kPairingMargin, static_cast<uint32_t>(i) });
    }
    // The sweeps rely on this order: once a box is taken, no later one starts further left.
    std::sort(boxes.begin(), boxes.end(), [](const SweepBox& a, const SweepBox& b) { return a.xmin < b.xmin; });
    return boxes;
}

// Only y needs testing. In the sweeps the active box starts no further right than the new one, and
// purge has dropped those that end before it, so their x ranges already overlap.
bool yOverlap(const SweepBox& a, const SweepBox& b)
{
    return a.ymin <= b.ymax && b.ymin <= a.ymax;
}

// Drops the boxes that end left of x. They can meet none of the boxes still to come, because those
// start at x or further right.
void purge(std::vector<const SweepBox*>& active, double x)
{
    for (size_t k = 0; k < active.size();) {
        if (!(active[k]->xmax >= x)) {
            // The last box takes the freed place, which is quick but loses the order of the list.
            // k stays where it is so that the moved box is tested too.
            active[k] = active.back();
            active.pop_back();
        }
        else {
            ++k;
        }
    }
}

// Pairs (index in a, index in b) whose boxes overlap, in no particular order.
std::vector<std::pair<uint32_t, uint32_t>> overlappingPairs(
    const std::vector<VariantCurve2D>& a, const std::vector<VariantCurve2D>& b)
{
    const std::vector<SweepBox> ba = sweepBoxes(a);
    const std::vector<SweepBox> bb = sweepBoxes(b);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    std::vector<const SweepBox*> activeA, activeB;
    size_t ia = 0, ib = 0;
    while (ia < ba.size() || ib < bb.size()) {
        // The two sorted lists are merged by left edge, a first on a tie. A pair is found once,
        // when the later of its two boxes is taken and the earlier one is active.
        const bool takeA = ib >= bb.size() || (ia < ba.size() && !(bb[ib].xmin < ba[ia].xmin));
        if (takeA) {
            const SweepBox& box = ba[ia++];
            purge(activeB, box.xmin);
            for (const SweepBox* o : activeB)
                if (yOverlap(box, *o))
                    pairs.emplace_back(box.index, o->index);
            // The active lists hold pointers into ba and bb, which stay valid because neither
            // vector changes after it is built.
            activeA.push_back(&box);
        }
        else {
            const SweepBox& box = bb[ib++];
            purge(activeA, box.xmin);
            for (const SweepBox* o : activeA)
                if (yOverlap(box, *o))
                    pairs.emplace_back(o->index, box.index);
            activeB.push_back(&box);
        }
    }
    return pairs;
}

// Pairs (i, j), i < j, of one list whose boxes overlap.
std::vector<std::pair<uint32_t, uint32_t>> overlappingPairs(const std::vector<VariantCurve2D>& a)
{
    const std::vector<SweepBox> boxes = sweepBoxes(a);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    std::vector<const SweepBox*> active;
    for (const SweepBox& box : boxes) {
        // Each box is compared before it is added, so it is never paired with itself. Boxes come
        // by left edge and not by index, which is why the two indices are put in order below.
        purge(active, box.xmin);
        for (const SweepBox* o : active)
            if (yOverlap(box, *o))
                pairs.emplace_back(std::min(box.index, o->index), std::max(box.index, o->index));
        active.push_back(&box);
    }
    return pairs;
}

// Below this many curve pairs the plain double loop is cheaper than sorting boxes.
constexpr size_t kSweepThreshold = 64;

} // namespace

CompositeCurve2D CompositeCurve2D::fromCurve(const VariantCurve2D& c)
{
    CompositeCurve2D r;
    r.append(c);
    return r;
}

// Gaps between the curves are accepted here; isConnected tells whether there are any.
CompositeCurve2D CompositeCurve2D::fromCurves(std::span<const VariantCurve2D> curves)
{
    CompositeCurve2D r;
    r.reserve(curves.size());
    for (const VariantCurve2D& c : curves)
        r.append(c);
    return r;
}

// Fewer than two points give an empty chain, also when it is to be closed. Three points give two
// lines, or three when closed. The closing line is added whether or not the last point already
// equals the first, so a closed list should not repeat its first point.
CompositeCurve2D CompositeCurve2D::polyline(std::span<const Point2D> points, bool close)
{
    CompositeCurve2D r;
    if (points.size() < 2)
        return r;
    r.reserve(points.size());
    for (size_t i = 0; i + 1 < points.size(); ++i)
        r.append(VariantCurve2D::line(points[i], points[i + 1]));
    if (close)
        r.append(VariantCurve2D::line(points.back(), points.front()));
    return r;
}

void CompositeCurve2D::append(const VariantCurve2D& c)
{
    // Plain push_back: reserving one more each time would copy the arrays on every append.
    m_curves.push_back(c);
    // The old total is read before the new station is pushed: lines of length 3 and 4 give the
    // stations 3 and 7.
    m_stations.push_back(totalLength() + c.length());
}

// The station is taken as given and not checked against the curve's length. It must not be less
// than the one before it, as subChain searches the stations by halving.
void CompositeCurve2D::appendWithStation(const VariantCurve2D& c, double endStation)
{
    m_curves.push_back(c);
    m_stations.push_back(endStation);
}

void CompositeCurve2D::appendChain(const CompositeCurve2D& o)
{
    if (&o == this) {
        // Appending a chain to itself would read the arrays while they grow.
        const CompositeCurve2D copy = o;
        // The copy has another address, so this call goes past the test and does not recurse
        // again.
        appendChain(copy);
        return;
    }
    // Read before the loop below, which changes the total as it pushes. With a base of 10,
    // stations 3 and 7 of the other chain become 13 and 17.
    const double base = totalLength();
    // Growing by the inserted amount alone would copy the arrays on every append: a chain
    // joined from thousands of pieces would cost the square of its length.
    m_curves.insert(m_curves.end(), o.m_curves.begin(), o.m_curves.end());
    for (double s : o.m_stations)
        m_stations.push_back(s + base);
}

void CompositeCurve2D::clear()
{
    m_curves.clear();
    m_stations.clear();
}

void CompositeCurve2D::reserve(size_t n)
{
    m_curves.reserve(n);
    m_stations.reserve(n);
}

std::optional<Point2D> CompositeCurve2D::findVertex(size_t i) const
{
    if (i < m_curves.size())
        return m_curves[i].start;
    // A chain of n curves has n + 1 vertices, the last being the end of the last curve. An empty
    // chain has none, not even vertex 0.
    if (i == m_curves.size() && !m_curves.empty())
        return m_curves.back().endPoint();
    return std::nullopt;
}

Point2D CompositeCurve2D::vertex(size_t i) const
{
    if (const auto v = findVertex(i))
        return *v;
    throw Ulv::IndexOutOfBoundsException("CompositeCurve2D::vertex: index " + std::to_string(i) + " of a chain of "
        + std::to_string(m_curves.size()) + " curves");
}

const VariantCurve2D& CompositeCurve2D::curve(size_t i) const
{
    if (i < m_curves.size())
        return m_curves[i];
    throw Ulv::IndexOutOfBoundsException("CompositeCurve2D::curve: index " + std::to_string(i) + " of a chain of "
        + std::to_string(m_curves.size()) + " curves");
}

BoundingBox2D CompositeCurve2D::boundingBox() const
{
    BoundingBox2D r;
    for (const VariantCurve2D& c : m_curves)
        r.extend(c.boundingBox());
    return r;
}

// Sums minus the integral of y dx along the chain, which is positive when it runs
// counter-clockwise. The square (0,0), (2,0), (2,2), (0,2) gets its 4 from the top side alone: (0
// - 2) * (0 - 2).
double CompositeCurve2D::signedArea() const
{
    if (m_curves.empty())
        return 0.0;
    // Starting from the end of the last curve makes the loop test the closing joint like the
    // others, so an open chain has no area.
    Point2D prevEnd = m_curves.back().endPoint();
    std::vector<double> terms;
    terms.reserve(2 * m_curves.size());
    // Heights are measured from the first start point and not from the axis, which keeps the terms
    // small for a chain far from the origin.
    const double y0 = m_curves.front().start.y;
    for (const VariantCurve2D& c : m_curves) {
        if (distanceSquared(prevEnd, c.start) > kPointToleranceSquared)
            return 0.0;
        const Point2D s = c.start;
        const Point2D e = c.endPoint();
        if (c.isLine()) {
            // The triangle between the line and the level of its start; the rectangle from that
            // level to y0 is the term pushed after the branch.
            terms.push_back(-(e.x - s.x) * (e.y - s.y) / 2.0);
        }
        else {
            const double r2 = c.radiusSquared();
            // An arc counts as its chord plus the segment between chord and arc. The cross
            // product, taken from the start to the centre and to the end, is minus r2 times the
            // sine of the sweep, so with sweep * r2 it gives twice the segment's area, signed by
            // the sweep.
            terms.push_back((cross(c.second - s, e - s) + c.sweep * r2 - (e.x - s.x) * (e.y - s.y)) / 2.0);
        }
        terms.push_back((y0 - s.y) * (e.x - s.x));
        prevEnd = e;
    }
    // NaN in the chain: no area (and no NaN for the magnitude sort below to trip over).
    if (std::any_of(terms.begin(), terms.end(), [](double t) { return std::isnan(t); }))
        return 0.0;
    // Smallest magnitudes first: large cancelling terms of far-off chains lose less.
    std::sort(terms.begin(), terms.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    double sum = 0.0;
    for (double t : terms)
        sum += t;
    return sum;
}

double CompositeCurve2D::area() const
{
    return std::fabs(signedArea());
}

// Looks only at the two ends of the chain; a gap at an inner joint does not show here but in
// isConnected.
bool CompositeCurve2D::isClosed() const
{
    if (m_curves.empty())
        return false;
    return distanceSquared(m_curves.back().endPoint(), m_curves.front().start) <= kPointToleranceSquared;
}

// Checks the inner joints only, so an open chain can be connected. Chains of no curve or one curve
// are.
bool CompositeCurve2D::isConnected() const
{
    for (size_t i = 1; i < m_curves.size(); ++i)
        if (distanceSquared(m_curves[i - 1].endPoint(), m_curves[i].start) > kPointToleranceSquared)
            return false;
    return true;
}

// Sums twice the integral of y dx over the vertices, which is positive for a clockwise loop. The
// square (0,0), (0,1), (1,1), (1,0) gets 2 from its top side and 0 from the others. A single curve
// has no polygon to sum, so an arc is judged by the sign of its sweep.
bool CompositeCurve2D::isClockwise() const
{
    if (m_curves.empty())
        return true;
    if (m_curves.size() == 1)
        return m_curves[0].isLine() || m_curves[0].sweep < 0.0;
    double sum = 0.0;
    Point2D a = m_curves[0].start;
    for (size_t i = 1; i <= m_curves.size(); ++i) {
        const Point2D b = i < m_curves.size() ? m_curves[i].start : m_curves.back().endPoint();
        sum += (a.y + b.y) * (b.x - a.x);
        a = b;
    }
    return sum >= 0.0;
}

// Appending measures the moved curves anew; the old stations are not carried over.
CompositeCurve2D CompositeCurve2D::transformed(const Transformation2D& t) const
{
    CompositeCurve2D r;
    r.reserve(m_curves.size());
    for (const VariantCurve2D& c : m_curves)
        r.append(c.transformed(t));
    return r;
}

CompositeCurve2D CompositeCurve2D::reversed() const
{
    CompositeCurve2D r;
    r.reserve(m_curves.size());
    double total = 0.0;
    for (size_t k = m_curves.size(); k-- > 0;) {
        r.m_curves.push_back(m_curves[k].reversed());
        // The length comes from the stored stations and not from the curve, so a chain built with
        // given stations keeps its lengths when turned round. Stations 3 and 10 become 7 and 10.
        total += m_stations[k] - (k > 0 ? m_stations[k - 1] : 0.0);
        r.m_stations.push_back(total);
    }
    return r;
}

// Each station is turned into a curve index and a length along that curve, and the pieces between
// them are copied. When from is larger than to, the part runs against the chain. A station that is
// not finite gives an empty chain.
CompositeCurve2D CompositeCurve2D::subChain(double from, double to) const
{
    CompositeCurve2D r;
    if (m_curves.empty() || !std::isfinite(from) || !std::isfinite(to))
        return r;
    const size_t n = m_curves.size();
    auto locate = [&](double station, size_t& index, double& local) {
        if (station >= totalLength()) {
            index = n - 1;
        }
        else {
            // A station exactly on a joint belongs to the curve that starts there, with local
            // length 0. In a chain of three lines of 10, station 20 is the start of the third
            // line.
            index = static_cast<size_t>(
                std::upper_bound(m_stations.begin(), m_stations.end(), station) - m_stations.begin());
            index = std::min(index, n - 1);
        }
        local = index > 0 ? station - m_stations[index - 1] : station;
    };
    size_t i, k;
    double lf, lt;
    locate(from, i, lf);
    locate(to, k, lt);
    if (i == k) {
        if (std::fabs(to - from) <= kStationTolerance)
            return r;
        const VariantCurve2D& c = m_curves[i];
        if (c.isLine()) {
            // At local length 0 the stored start point is used as it is, so no rounding moves it.
            const Point2D a = exactlyEqual(lf, 0.0) ? c.start : pointAlongSegment(c, lf);
            const Point2D b = exactlyEqual(lt, 0.0) ? c.start : pointAlongSegment(c, lt);
            r.append(VariantCurve2D::line(a, b));
        }
        else {
            const double mag = std::fabs(to - from) / c.radius();
            const double own = c.sweep < 0.0 ? -1.0 : 1.0;
            // The arc starts at the first station and its sweep changes sign when the part runs
            // backwards. On a counter-clockwise arc of radius 10, from 5 to 15 sweeps 1 radian and
            // from 15 to 5 sweeps -1.
            r.append(VariantCurve2D::arc(c.pointAtLength(lf), c.second, from < to ? own * mag : -own * mag));
        }
        return r;
    }
    const bool backwards = k < i;
    if (backwards) {
        // The part is built forwards from the lower curve and turned round at the end; the local
        // lengths must change places with their curves.
        std::swap(i, k);
        std::swap(lf, lt);
    }
    size_t first = i;
    // A start within tolerance of the curve's own start takes the curve whole in the loop below.
    // One within tolerance of its end skips it, so no sliver is made.
    if (lf > kStationTolerance) {
        const VariantCurve2D& c = m_curves[i];
        if (lf < c.length() - kStationTolerance)
            r.append(c.split(lf).second);
        first = i + 1;
    }
    for (size_t j = first; j < k; ++j)
        r.append(m_curves[j]);
    // The same care at the far end: nearly nothing of the last curve is left out, and nearly all
    // of it is taken whole. Three lines of 10 cut from 4 to 20 give a line of 6 and a line of 10.
    if (lt > kStationTolerance) {
        const VariantCurve2D& c = m_curves[k];
        if (lt < c.length() - kStationTolerance)
            r.append(c.split(lt).first);
        else
            r.append(c);
    }
    return backwards ? r.reversed() : r;
}

// Finds the nearest point of each curve and keeps the closest. On a tie the earlier station wins,
// so the meeting point of a closed chain gives 0 and not the full length.
double CompositeCurve2D::stationOf(Point2D p) const
{
    if (m_curves.empty() || !(totalLength() > kStationTolerance))
        return 0.0;
    double bestStation = 0.0;
    double best = distanceSquared(p, m_curves.front().start);
    for (size_t i = 0; i < m_curves.size(); ++i) {
        const VariantCurve2D& c = m_curves[i];
        double local, d2;
        if (c.isLine()) {
            const Point2D s = c.start, e = c.second;
            const double len = (e - s).length();
            // The length along the line at which p projects onto it. Below 0 or beyond len, the
            // nearest point is an end.
            const double t = len > 0.0 ? dot(p - s, (e - s) / len) : 0.0;
            if (t < 0.0) {
                local = 0.0;
                d2 = distanceSquared(p, s);
            }
            else if (t > len) {
                local = len;
                d2 = distanceSquared(p, e);
            }
            else {
                local = t;
                const double q = len > 0.0 ? cross((e - s) / len, p - s) : 0.0;
                d2 = len > 0.0 ? q * q : distanceSquared(p, s);
            }
        }
        else {
            const double r = c.radius();
            const double l = r * std::fabs(c.sweep);
            // The arc length from the start to the direction of p as seen from the centre; up to
            // l, that direction falls on the arc.
            const double s = r * c.angleOf(p);
            if (s <= l) {
                local = s;
                const double q = distance(p, c.second) - r;
                d2 = q * q;
            }
            else if (s - l < kTwoPi * r - s) {
                local = l;
                d2 = distanceSquared(p, c.endPoint());
            }
            else {
                local = 0.0;
                d2 = distanceSquared(p, c.start);
            }
        }
        if (d2 < best) {
            best = d2;
            bestStation = startStation(i) + local;
        }
    }
    return bestStation;
}

CompositeCurve2D CompositeCurve2D::offset(double distance, bool introduceArcs) const
{
    return offsetChain(*this, distance, introduceArcs);
}

bool CompositeCurve2D::intersectCurve(const VariantCurve2D& g, StationPairs& out) const
{
    bool overlap = false;
    for (size_t i = 0; i < m_curves.size(); ++i) {
        // The caller's list is added to and not cleared, so only the pairs from this position on
        // may be shifted.
        const size_t from = out.size();
        // The call stands before the || so that it runs even after an overlap has been found; the
        // other way round, later points would be lost.
        overlap = intersectCurves(m_curves[i], g, out) || overlap;
        const double base = startStation(i);
        for (size_t k = from; k < out.size(); ++k)
            out[k].first += base;
    }
    return overlap;
}

bool CompositeCurve2D::intersectLine(const VariantCurve2D& line, StationPairs& out) const
{
    return intersectCurve(line, out);
}

bool CompositeCurve2D::intersectArc(const VariantCurve2D& arc, StationPairs& out) const
{
    return intersectCurve(arc, out);
}

bool CompositeCurve2D::intersectChain(const CompositeCurve2D& other, StationPairs& out) const
{
    if (m_curves.size() * other.m_curves.size() <= kSweepThreshold) {
        bool overlap = false;
        for (size_t j = 0; j < other.m_curves.size(); ++j) {
            const size_t from = out.size();
            overlap = intersectCurve(other.m_curves[j], out) || overlap;
            // intersectCurve has already shifted the first stations; only the second ones are
            // still local to the other chain's curve.
            const double base = other.startStation(j);
            for (size_t k = from; k < out.size(); ++k)
                out[k].second += base;
        }
        return overlap;
    }
    // Only curves whose boxes meet can meet; visiting them in the order of the plain double
    // loop (other's curves outside, ours inside) keeps the order of the pairs.
    auto pairs = overlappingPairs(m_curves, other.m_curves);
    std::sort(pairs.begin(), pairs.end(),
        [](const auto& a, const auto& b) { return a.second != b.second ? a.second < b.second : a.first < b.first; });
    bool overlap = false;
    for (const auto& [i, j] : pairs) {
        const size_t from = out.size();
        overlap = intersectCurves(m_curves[i], other.m_curves[j], out) || overlap;
        const double bi = startStation(i);
        const double bj = other.startStation(j);
        for (size_t k = from; k < out.size(); ++k) {
            out[k].first += bi;
            out[k].second += bj;
        }
    }
    return overlap;
}

// Tests the curve pairs and lets only the meetings at the chain's own joints pass. An overlap
// along a stretch counts as crossing, and a single curve never crosses itself.
bool CompositeCurve2D::isSelfIntersecting() const
{
    const size_t n = m_curves.size();
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    if (n * n <= kSweepThreshold) {
        for (uint32_t i = 0; i < n; ++i)
            for (uint32_t j = i + 1; j < n; ++j)
                pairs.emplace_back(i, j);
    }
    else {
        pairs = overlappingPairs(m_curves);
        std::sort(pairs.begin(), pairs.end());
    }
    StationPairs points;
    for (const auto& [i, j] : pairs) {
        points.clear();
        if (intersectCurves(m_curves[i], m_curves[j], points))
            return true;
        if (points.empty())
            continue;
        const double li = m_curves[i].length();
        const double lj = m_curves[j].length();
        if (points.size() == 1) {
            const StationPair& p = points.front();
            // One shared point is allowed in two cases: the end of a curve on the start of the
            // next, or the start of the first curve on the end of the last, which closes the
            // chain.
            const bool joint = j == i + 1 && std::fabs(p.second) <= kStationTolerance
                && std::fabs(p.first - li) <= kStationTolerance;
            const bool closing = i == 0 && j == n - 1 && std::fabs(p.first) <= kStationTolerance
                && std::fabs(p.second - lj) <= kStationTolerance;
            if (joint || closing)
                continue;
            return true;
        }
        // Only in a chain of two curves can the same pair share both the joint and the closing
        // point, as two half circles do. Those points must then lie at curve ends.
        if (n != 2)
            return true;
        auto awayFromEnds = [](double s, double len) {
            return std::fabs(s) > kStationTolerance && std::fabs(s - len) > kStationTolerance;
        };
        for (const StationPair& p : points)
            if (awayFromEnds(p.first, li) || awayFromEnds(p.second, lj))
                return true;
        // Two curves make a single pair, so this answer is final.
        return false;
    }
    return false;
}

// The tolerance test is strict, so a tolerance of 0 finds no point on a curve and leaves the
// answer to the ray.
bool CompositeCurve2D::contains(Point2D p, double tolerance) const
{
    if (m_curves.empty())
        return false;
    const double tol2 = tolerance * tolerance;
    RayCrossing ray(p);
    Point2D prev = m_curves.back().endPoint();
    for (const VariantCurve2D& c : m_curves) {
        if (tol2 > pointCurveDistanceSquared(p, c))
            return true;
        // The segment from the previous end bridges the gap at a joint. For the first curve it
        // comes from the end of the last one, so an open chain is tested as if closed by a
        // straight line.
        ray.addSegment(prev, c.start);
        ray.addCurve(c);
        prev = c.endPoint();
    }
    return ray.inside;
}

// A shared point, even a mere touch, means not contained. Without one the other chain lies wholly
// inside or wholly outside, so a single point of it decides.
bool CompositeCurve2D::containsChain(const CompositeCurve2D& o) const
{
    const BoundingBox2D a = boundingBox();
    const BoundingBox2D b = o.boundingBox();
    if (!a.overlaps(b, kPointTolerance))
        return false;
    StationPairs points;
    intersectChain(o, points);
    if (!points.empty())
        return false;
    return contains(o.m_curves.front().start, kPointTolerance);
}

} // namespace Tqn
