#include "sketch/Offset.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "sketch/Distance2D.h"
#include "sketch/Intersect2D.h"
#include "sketch/OffsetIndex.h"

namespace Tqn {

namespace {

using OffsetDetail::CurveGrid;

// How far beyond its box an intersection of a curve may be reported (the station slack of
// the intersection routines and their tangency gap).
constexpr double kIntersectionReach = 2.0 * kPointTolerance;
// A piece of the offset whose probes lie this close to the offset distance belongs to the
// offset outline; pieces of loops to be cut away lie nearer to the input (millimetres).
constexpr double kOutlineProbeTolerance = 1e-6;
// Where along a piece (as fractions of its length) the outline test probes it.
constexpr double kOutlineProbes[] = { 0.25, 0.5, 0.75 };
// A stretch of a curve of the joined offset whose every point lies at least this much nearer
// to the input than the offset distance holds no piece of the outline (millimetres). Ten
// times the station tolerance, so that no crossing within that tolerance of the outline is
// ever taken for one inside a loop.
constexpr double kCoveredMargin = 10.0 * kStationTolerance;
// A curve is divided into stretches no shorter than its length over this (nor than the
// margin) while looking for the parts that may hold outline.
constexpr double kFinestStretches = 64.0;

// Station intervals of one curve, ascending and apart.
using Stretches = std::vector<std::pair<double, double>>;

CompositeCurve2D chainOf(std::initializer_list<VariantCurve2D> curves)
{
    CompositeCurve2D c;
    for (const VariantCurve2D& v : curves)
        c.append(v);
    return c;
}

// The half turn about k from p, with the given sign of sweep.
VariantCurve2D halfCircle(Point2D k, Point2D p, double sign)
{
    return VariantCurve2D::arc(p, k, sign * kPi);
}

bool crossesChain(const VariantCurve2D& c, const CompositeCurve2D& chain)
{
    StationPairs points;
    const bool overlap = c.isLine() ? chain.intersectLine(c, points) : chain.intersectArc(c, points);
    return !overlap && !points.empty();
}

// The part of a curve between two stations.
VariantCurve2D stretchOf(const VariantCurve2D& c, double from, double to)
{
    if (c.isLine())
        return VariantCurve2D::line(pointAlongSegment(c, from), pointAlongSegment(c, to));
    const double sign = c.sweep < 0.0 ? -1.0 : 1.0;
    return VariantCurve2D::arc(c.pointAtLength(from), c.second, sign * (to - from) / c.radius());
}

// Corners of a shape that holds the whole curve: its ends, and for an arc the meeting point
// of its end tangents (a triangle). Nothing for an arc of half a turn or more.
struct Hull {
    Point2D corners[3];
    int count = 0;
};
std::optional<Hull> hullOf(const VariantCurve2D& c)
{
    Hull h;
    h.corners[0] = c.start;
    h.corners[1] = c.endPoint();
    h.count = 2;
    if (c.isLine())
        return h;
    const double half = std::fabs(c.sweep) / 2.0;
    if (!(half < kHalfPi))
        return std::nullopt;
    const Point2D middle = c.pointAtLength(c.length() / 2.0);
    const double r = c.radius();
    if (!(r > 0.0))
        return std::nullopt;
    h.corners[2] = c.second + (middle - c.second) * (1.0 / std::cos(half));
    h.count = 3;
    return h;
}

// Whether p lies in the wedge from the centre of an arc of at most half a turn through it.
bool inWedge(const VariantCurve2D& arc, Point2D p)
{
    const Point2D w = p - arc.second;
    const Point2D d0 = arc.start - arc.second;
    const Point2D d1 = arc.endPoint() - arc.second;
    if (arc.sweep > 0.0)
        return cross(d0, w) >= 0.0 && cross(w, d1) >= 0.0;
    return cross(d0, w) <= 0.0 && cross(w, d1) <= 0.0;
}

// A bound on the distance from every point inside the hull to the input curve j. The
// distance to a segment is convex, so it is greatest at a corner. Inside the wedge of an
// arc of at most half a turn, the distance to the arc is that to its circle, and the
// distance to the centre is convex; otherwise an arc's own ends bound it.
double hullDistanceBound(const Hull& h, const VariantCurve2D& j)
{
    double far = 0.0;
    if (j.isLine()) {
        for (int k = 0; k < h.count; ++k)
            far = std::max(far, pointCurveDistanceSquared(h.corners[k], j));
        return std::sqrt(far);
    }
    if (std::fabs(j.sweep) <= kPi) {
        bool inside = true;
        double nearCentre = kNoDistance;
        for (int k = 0; k < h.count && inside; ++k) {
            inside = inWedge(j, h.corners[k]);
            far = std::max(far, distanceSquared(h.corners[k], j.second));
        }
        if (inside) {
            for (int k = 0; k < h.count; ++k) {
                const VariantCurve2D edge = VariantCurve2D::line(h.corners[k], h.corners[(k + 1) % h.count]);
                nearCentre = std::min(nearCentre, pointCurveDistanceSquared(j.second, edge));
            }
            const double r = j.radius();
            // With every corner in the wedge, the centre (the wedge's apex) can lie in the
            // hull only on its edge, so the edges give the hull's nearest distance to it.
            return std::max(std::sqrt(far) - r, r - std::sqrt(nearCentre));
        }
    }
    far = 0.0;
    const Point2D e = j.start;
    for (int k = 0; k < h.count; ++k)
        far = std::max(far, distanceSquared(h.corners[k], e));
    return std::sqrt(far);
}

// The stretches of a curve that may hold outline: the rest is proven to lie wholly nearer
// to the input than limit. The witness is the input curve tried first, and the last one
// that proved a stretch on return. A stretch is proven through an input curve near its middle,
// whose distance bounds the input's; one that cannot be proven is halved, down to a
// finest length, below which it is kept. A stretch no longer than keptWhole whose middle is
// not found nearer than limit is kept as it is: finer stretches would cost more distances
// than they save crossings. Keeping more than needed only costs time, never the outline.
Stretches uncoveredStretches(const VariantCurve2D& c, const CurveGrid& inputGrid, std::span<const VariantCurve2D> input,
    double limit, double keptWhole, uint32_t& witness)
{
    Stretches out;
    const double len = c.length();
    if (!(limit > 0.0) || !std::isfinite(len)) {
        out.emplace_back(0.0, len);
        return out;
    }
    const double finest = std::max(len / kFinestStretches, kCoveredMargin);
    auto keep = [&](double from, double to) {
        if (!out.empty() && exactlyEqual(out.back().second, from))
            out.back().second = to;
        else
            out.emplace_back(from, to);
    };
    // Worked through from the start of the curve, so that kept stretches come in order. A
    // long curve starts out cut into stretches of at most half of keptWhole: longer ones
    // are seldom proven whole.
    Stretches work;
    const double first = std::ceil(len * 2.0 / keptWhole);
    const int count = first < 64.0 ? std::max(1, static_cast<int>(first)) : 64;
    for (int k = count; k-- > 0;)
        work.emplace_back(len * k / count, k + 1 == count ? len : len * (k + 1) / count);
    while (!work.empty()) {
        const auto [from, to] = work.back();
        work.pop_back();
        const VariantCurve2D piece = stretchOf(c, from, to);
        const auto hull = hullOf(piece);
        if (hull && witness < input.size() && hullDistanceBound(*hull, input[witness]) < limit)
            continue;
        // A curve found on the way down the tree first; the nearest one only when that
        // proves nothing, as the search for it costs several times more.
        const Point2D middle = piece.pointAtStation((to - from) / 2.0);
        auto found = inputGrid.near(middle, witness);
        if (found.second < input.size() && found.second != witness) {
            witness = found.second;
            if (hull && hullDistanceBound(*hull, input[witness]) < limit)
                continue;
        }
        found = inputGrid.nearest(middle, witness);
        if (found.second < input.size() && found.second != witness) {
            witness = found.second;
            if (hull && hullDistanceBound(*hull, input[witness]) < limit)
                continue;
        }
        if (to - from <= finest || (to - from <= keptWhole && !(found.first < limit * limit))) {
            keep(from, to);
            continue;
        }
        const double half = (from + to) / 2.0;
        work.emplace_back(half, to);
        work.emplace_back(from, half);
    }
    return out;
}

// Cuts every curve at its crossings with the other curves; the pieces in curve order. With
// stretches given (one list per curve), only crossings inside them are looked for and cut:
// the rest of each curve is known to hold no outline.
std::vector<VariantCurve2D> splitAtCrossings(
    const std::vector<VariantCurve2D>& curves, const std::vector<Stretches>* live)
{
    std::vector<VariantCurve2D> pieces;
    pieces.reserve(curves.size() * 2);
    // The parts entered into the grid: whole curves, or their stretches with their owners.
    std::vector<VariantCurve2D> parts;
    std::vector<uint32_t> owners;
    std::vector<uint32_t> firstPart(curves.size() + 1, 0);
    if (live) {
        for (uint32_t i = 0; i < curves.size(); ++i) {
            firstPart[i] = static_cast<uint32_t>(parts.size());
            for (const auto& [from, to] : (*live)[i]) {
                parts.push_back(stretchOf(curves[i], from, to));
                owners.push_back(i);
            }
        }
        firstPart[curves.size()] = static_cast<uint32_t>(parts.size());
    }
    const CurveGrid grid(
        live ? std::span<const VariantCurve2D>(parts) : std::span<const VariantCurve2D>(curves), kIntersectionReach);
    StationPairs points;
    std::vector<double> stations;
    std::vector<uint32_t> seen(curves.size(), 0);
    uint32_t round = 0;
    auto grown = [](BoundingBox2D box) {
        return BoundingBox2D { box.xmin - kIntersectionReach, box.ymin - kIntersectionReach,
            box.xmax + kIntersectionReach, box.ymax + kIntersectionReach };
    };
    auto inStretches = [&](uint32_t i, double s) {
        for (const auto& [from, to] : (*live)[i])
            if (s >= from - kStationTolerance && s <= to + kStationTolerance)
                return true;
        return false;
    };
    for (uint32_t i = 0; i < curves.size(); ++i) {
        const VariantCurve2D& c = curves[i];
        const double len = c.length();
        stations.clear();
        ++round;
        auto crossWith = [&](uint32_t j) {
            if (j == i || seen[j] == round)
                return;
            seen[j] = round;
            points.clear();
            intersectCurves(c, curves[j], points);
            for (const StationPair& p : points)
                if (p.first > kStationTolerance && p.first < len - kStationTolerance
                    && (!live || inStretches(i, p.first)))
                    stations.push_back(p.first);
        };
        if (live) {
            for (uint32_t k = firstPart[i]; k < firstPart[i + 1]; ++k)
                grid.visit(grown(parts[k].boundingBox()), [&](uint32_t part) { crossWith(owners[part]); });
        }
        else {
            grid.visit(grown(c.boundingBox()), crossWith);
        }
        std::sort(stations.begin(), stations.end());
        size_t kept = 0;
        for (double s : stations)
            if (kept == 0 || s - stations[kept - 1] > kStationTolerance)
                stations[kept++] = s;
        stations.resize(kept);
        if (stations.empty()) {
            pieces.push_back(c);
            continue;
        }
        if (c.isLine()) {
            Point2D from = c.start;
            for (double s : stations) {
                const Point2D to = pointAlongSegment(c, s);
                pieces.push_back(VariantCurve2D::line(from, to));
                from = to;
            }
            pieces.push_back(VariantCurve2D::line(from, c.second));
        }
        else {
            const double r = c.radius();
            const double sign = c.sweep < 0.0 ? -1.0 : 1.0;
            double prev = 0.0;
            Point2D from = c.start;
            for (double s : stations) {
                pieces.push_back(VariantCurve2D::arc(from, c.second, sign * (s - prev) / r));
                from = c.pointAtLength(s);
                prev = s;
            }
            pieces.push_back(VariantCurve2D::arc(from, c.second, sign * (std::fabs(c.sweep) - prev / r)));
        }
    }
    return pieces;
}

// Whether a piece lies on the offset outline: every probe inside it is at least the offset
// distance from the input. Pieces of loops to be cut away come nearer to the input.
bool onOutline(const VariantCurve2D& piece, const CurveGrid& inputGrid, double offset)
{
    const double limit = std::fabs(offset) - kOutlineProbeTolerance;
    if (!(limit > 0.0))
        return true;
    const double len = piece.length();
    for (double f : kOutlineProbes)
        if (inputGrid.distanceSquared(piece.pointAtStation(len * f)) < limit * limit)
            return false;
    return true;
}

// Follows the pieces from one that lies on the offset outline, at every junction taking
// the continuation that leaves farthest from the input. Empty when no piece lies on it.
CompositeCurve2D walk(const std::vector<VariantCurve2D>& pieces, double offset, const CurveGrid& inputGrid)
{
    CompositeCurve2D out;
    // Starting from the first piece would keep a loop that must be cut away whenever the
    // first piece lies in one: start from the first piece on the outline instead.
    size_t first = pieces.size();
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (onOutline(pieces[i], inputGrid, offset)) {
            first = i;
            break;
        }
    }
    if (first == pieces.size())
        return out;
    // Pieces ordered by the x of their start, to find the continuations of an end.
    std::vector<uint32_t> byStart(pieces.size());
    for (uint32_t i = 0; i < byStart.size(); ++i)
        byStart[i] = i;
    std::sort(
        byStart.begin(), byStart.end(), [&](uint32_t a, uint32_t b) { return pieces[a].start.x < pieces[b].start.x; });
    std::vector<char> used(pieces.size(), 0);
    std::vector<uint32_t> candidates;
    used[first] = 1;
    out.append(pieces[first]);
    const Point2D origin = pieces[first].start;
    while (true) {
        const Point2D end = out.curves().back().endPoint();
        // Back at the start: the outline is closed. Going on would enter a loop that begins
        // at the same junction.
        if (out.size() > 1 && coincide(end, origin))
            break;
        candidates.clear();
        auto lo = std::lower_bound(byStart.begin(), byStart.end(), end.x - kPointTolerance,
            [&](uint32_t i, double x) { return pieces[i].start.x < x; });
        for (auto it = lo; it != byStart.end() && pieces[*it].start.x <= end.x + kPointTolerance; ++it)
            if (!used[*it] && coincide(pieces[*it].start, end))
                candidates.push_back(*it);
        std::sort(candidates.begin(), candidates.end());
        double bestDistance = 0.0;
        int64_t best = -1;
        for (uint32_t i : candidates) {
            const VariantCurve2D& p = pieces[i];
            const double d = inputGrid.distanceSquared(p.pointAtStation(kStationTolerance));
            if (d > bestDistance) {
                bestDistance = d;
                best = i;
            }
        }
        if (best < 0)
            break;
        used[static_cast<size_t>(best)] = 1;
        out.append(pieces[static_cast<size_t>(best)]);
    }
    return out;
}

} // namespace

std::optional<ChainOffsetter::Joint> ChainOffsetter::join(const VariantCurve2D& a, const VariantCurve2D& b) const
{
    const Point2D e = a.endPoint();
    if (coincide(e, b.start))
        return Joint { chainOf({ a }), chainOf({ b }), false };
    StationPairs points;
    intersectCurves(a, b, points);
    if (!points.empty()) {
        const double sa = points.front().first;
        const double sb = points.front().second;
        const double la = a.length();
        const double lb = b.length();
        Joint j;
        if (sa > kStationTolerance && sa < la - kStationTolerance)
            j.first.append(a.split(sa).first);
        if (sb > kStationTolerance && sb < lb - kStationTolerance)
            j.second.append(b.split(sb).second);
        return j;
    }
    return m_roundCorners ? roundCorner(a, b) : sharpCorner(a, b);
}

std::optional<ChainOffsetter::Joint> ChainOffsetter::roundCorner(const VariantCurve2D& a, const VariantCurve2D& b) const
{
    const double d = m_distance;
    const bool clockwise = d > 0.0;
    const Point2D e = a.endPoint();
    const Point2D s = b.start;
    // The input corners behind the two ends. They are one point when a and b were neighbours
    // in the input; where curves between them were left out (arcs that collapsed), each end
    // turns about its own corner, so that the bridge keeps the offset distance from both.
    const Point2D ka = e - perpendicular(a.tangentAtEnd()) * d;
    Point2D kb = s - perpendicular(b.tangentAtStart()) * d;
    if (coincide(ka, kb))
        kb = ka;
    const double sign = clockwise ? -1.0 : 1.0;
    const VariantCurve2D h1 = halfCircle(ka, e, sign);
    const VariantCurve2D h2 = halfCircle(kb, s, -sign).reversed();
    StationPairs points;
    Joint j;
    if (h1.intersectArcArc(h2, points)) {
        const VariantCurve2D bridge = makeArc(ka, e, s, clockwise);
        const auto [toMiddle, fromMiddle] = bridge.split(bridge.length() / 2.0);
        j.first = chainOf({ a, toMiddle });
        j.second = chainOf({ fromMiddle, b });
        return j;
    }
    if (!points.empty()) {
        // The crossing reached first when turning from e.
        const auto nearest = std::min_element(
            points.begin(), points.end(), [](const StationPair& x, const StationPair& y) { return x.first < y.first; });
        const Point2D p = h1.pointAtLength(nearest->first);
        j.first.append(a);
        if (!coincide(e, p))
            j.first.append(makeArc(ka, e, p, clockwise));
        if (!coincide(p, s))
            j.second.append(makeArc(kb, p, s, clockwise));
        j.second.append(b);
        return j;
    }
    j.first = chainOf({ a, h1 });
    j.second = chainOf({ h2, b });
    j.unresolved = true;
    return j;
}

std::optional<ChainOffsetter::Joint> ChainOffsetter::sharpCorner(const VariantCurve2D& a, const VariantCurve2D& b) const
{
    const Point2D e = a.endPoint();
    const Point2D s = b.start;
    const Point2D ta = a.tangentAtEnd();
    const Point2D tb = b.tangentAtStart();
    StationPairs points;
    Joint j;
    if (intersectSegments(e, e + ta, s, s + tb, kUnbounded, kUnbounded, points)) {
        const Point2D m = (e + s) / 2.0;
        j.first = chainOf({ a, VariantCurve2D::line(e, m) });
        j.second = chainOf({ VariantCurve2D::line(m, s), b });
        return j;
    }
    if (points.empty())
        return std::nullopt;
    const double t = points.front().first;
    const double u = points.front().second;
    const Point2D x = e + ta * t;
    const Joint unchanged { chainOf({ a }), chainOf({ b }), true };
    if (t > kStationTolerance && u < -kStationTolerance) {
        j.first = chainOf({ a, VariantCurve2D::line(e, x) });
        j.second = chainOf({ VariantCurve2D::line(x, s), b });
        return j;
    }
    if (t < -kStationTolerance && u < -kStationTolerance) {
        StationPairs hits;
        if (a.isLine())
            a.intersectLineInfinite(s, s + tb, hits);
        else
            intersectArcInfinite(a, s, s + tb, hits);
        if (hits.empty())
            return unchanged;
        const double sa = hits.front().first;
        j.first.append(sa <= kStationTolerance ? a : a.split(sa).first);
        j.second = chainOf({ VariantCurve2D::line(x, s), b });
        return j;
    }
    if (t > kStationTolerance && u > -kStationTolerance) {
        StationPairs hits;
        if (b.isLine())
            intersectInfiniteLine(e, e + ta, b, hits);
        else
            intersectInfiniteArc(e, e + ta, b, hits);
        if (hits.empty())
            return unchanged;
        j.first = chainOf({ a, VariantCurve2D::line(e, x) });
        j.second.append(b.split(hits.front().second).second);
        return j;
    }
    return unchanged;
}

std::optional<ChainOffsetter::Joint> ChainOffsetter::tryJoin(const VariantCurve2D& a, const VariantCurve2D& b)
{
    ++m_jointsTried;
    return join(a, b);
}

std::vector<VariantCurve2D> ChainOffsetter::accumulate(std::span<const VariantCurve2D> w, size_t start)
{
    std::vector<VariantCurve2D> acc;
    acc.reserve((w.size() - start) * 2);
    acc.push_back(w[start]);
    for (size_t next = start + 1; next < w.size(); ++next) {
        if (acc.empty()) {
            // Both sides of the last joint were dropped: go on from the next curve.
            acc.push_back(w[next]);
            continue;
        }
        const VariantCurve2D a = acc.back();
        acc.pop_back();
        const auto j = tryJoin(a, w[next]);
        if (!j)
            continue;
        acc.insert(acc.end(), j->first.curves().begin(), j->first.curves().end());
        acc.insert(acc.end(), j->second.curves().begin(), j->second.curves().end());
    }
    return acc;
}

std::vector<VariantCurve2D> ChainOffsetter::joinChain(std::span<const VariantCurve2D> w)
{
    if (w.empty())
        return {};
    if (w.size() == 1)
        return { w.front() };
    // The start is the first curve whose joint with the next one resolves, or, where that
    // joint stays unresolved, whose curve crosses the joined rest of the chain behind it.
    // That rest is itself joined from its own start, so the starts are found from the back:
    // the first resolved joint ends the search, and the unresolved joints before it are then
    // decided from the last to the first, each against the rest behind it. Each rest is
    // joined once, however many unresolved joints look at it: looking ahead afresh from
    // every unresolved joint made the work double with every further one.
    const size_t none = w.size();
    size_t start = none;
    std::vector<size_t> unresolved;
    for (size_t i = 0; i + 1 < w.size(); ++i) {
        const auto j = tryJoin(w[i], w[i + 1]);
        if (!j)
            continue;
        if (!j->unresolved) {
            start = i;
            break;
        }
        unresolved.push_back(i);
    }
    std::vector<VariantCurve2D> rest; // the chain joined from restStart on
    size_t restStart = none;
    CompositeCurve2D restChain;
    for (auto it = unresolved.rbegin(); it != unresolved.rend(); ++it) {
        const size_t u = *it;
        if (u + 2 == w.size()) {
            // The rest is the last curve alone.
            if (crossesChain(w[u], CompositeCurve2D::fromCurve(w.back())))
                start = u;
            continue;
        }
        if (start == none)
            continue; // the rest joins to nothing: there is nothing to cross
        if (restStart != start) {
            rest = accumulate(w, start);
            restStart = start;
            restChain = CompositeCurve2D::fromCurves(rest);
        }
        if (crossesChain(w[u], restChain))
            start = u;
    }
    if (start == none)
        return {};
    if (restStart == start)
        return rest;
    return accumulate(w, start);
}

bool ChainOffsetter::run(const CompositeCurve2D& input)
{
    m_result.clear();
    m_jointsTried = 0;
    if (!std::isfinite(m_distance))
        return false;
    std::vector<VariantCurve2D> working;
    working.reserve(input.size());
    for (const VariantCurve2D& c : input.curves()) {
        if (!c.isFinite())
            return false;
        if (const auto o = c.offset(m_distance))
            working.push_back(*o);
    }
    if (input.size() == 1) {
        for (const VariantCurve2D& c : working)
            m_result.append(c);
    }
    else {
        std::vector<VariantCurve2D> joined = joinChain(working);
        if (input.isClosed() && joined.size() >= 2) {
            if (const auto j = tryJoin(joined.back(), joined.front())) {
                if (!j->first.isEmpty()) {
                    joined.pop_back();
                    joined.insert(joined.end(), j->first.curves().begin(), j->first.curves().end());
                }
                if (!j->second.isEmpty()) {
                    joined.erase(joined.begin());
                    joined.insert(joined.begin(), j->second.curves().begin(), j->second.curves().end());
                }
            }
        }
        const CurveGrid inputGrid(input.curves(), 0.0);
        // Far out, the curves of the joined offset lie mostly inside the loops that are cut
        // away, and each crosses hundreds of others there: cutting them all at every crossing
        // made a long chain's offset cost seconds. Only the stretches that may hold outline
        // are cut; curves without any are left out. No crossing on the outline is lost, so
        // the outline comes out the same. Should the walk find no clean outline that way, it
        // is made again from every crossing, as it always was.
        const double meanLength = input.totalLength() / static_cast<double>(input.size());
        if (m_passOverCovered == PassOverCovered::Always
            || (m_passOverCovered == PassOverCovered::Far && std::fabs(m_distance) > 2.0 * meanLength)) {
            std::vector<VariantCurve2D> kept;
            std::vector<Stretches> live;
            kept.reserve(joined.size());
            live.reserve(joined.size());
            const double limit = std::fabs(m_distance) - kCoveredMargin;
            // Stretches of outline are narrowed down to about a quarter of the distance, or
            // the input's own curves where those are longer.
            const double keptWhole = std::fabs(m_distance) / 4.0 + meanLength;
            // The input curve that proved the last stretch; neighbouring curves of the joined
            // offset are mostly proven by the same one.
            auto witness = static_cast<uint32_t>(input.size());
            for (const VariantCurve2D& c : joined) {
                Stretches stretches = uncoveredStretches(c, inputGrid, input.curves(), limit, keptWhole, witness);
                if (stretches.empty())
                    continue;
                kept.push_back(c);
                live.push_back(std::move(stretches));
            }
            // Nothing left: no piece of any curve could lie on the outline.
            if (kept.empty())
                return false;
            if (walkOutline(splitAtCrossings(kept, &live), inputGrid) && isCleanOutline(input, joined))
                return true;
        }
        if (!walkOutline(splitAtCrossings(joined, nullptr), inputGrid))
            return false;
    }
    return !m_result.isEmpty() && !m_result.isSelfIntersecting() && m_result.isConnected();
}

bool ChainOffsetter::isCleanOutline(const CompositeCurve2D& input, const std::vector<VariantCurve2D>& joined) const
{
    if (m_result.isEmpty() || !m_result.isConnected() || m_result.isSelfIntersecting())
        return false;
    // The walk went all the way round, or to the end of the chain: it never stopped where a
    // curve left out would have gone on.
    const Point2D end = m_result.curves().back().endPoint();
    return coincide(end, input.isClosed() ? m_result.curves().front().start : joined.back().endPoint());
}

bool ChainOffsetter::walkOutline(const std::vector<VariantCurve2D>& pieces, const OffsetDetail::CurveGrid& inputGrid)
{
    m_result = walk(pieces, m_distance, inputGrid);
    // A walk that had to go through a loop gives an outline nearer to the input than the
    // offset distance somewhere: that is no offset of the input, so it is not reported as one.
    for (const VariantCurve2D& piece : m_result.curves())
        if (!onOutline(piece, inputGrid, m_distance))
            return false;
    return true;
}

CompositeCurve2D offsetChain(const CompositeCurve2D& chain, double distance, bool introduceArcs)
{
    ChainOffsetter offsetter(distance, introduceArcs);
    if (!offsetter.run(chain))
        return {};
    return offsetter.result();
}

} // namespace Tqn
