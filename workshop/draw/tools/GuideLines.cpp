/*
 * Snaps points, lengths, translations and angles to reference points and directions, and gathers
 * the guide lines that show the match. Reference points are stored twice, ordered by x and by y,
 * so that a coordinate is found by binary search; both lists must hold the same points. A positive
 * grid size takes the place of the points in snapX and snapY and switches off nearest-point search
 * and guide painting. The snap objects are offered one candidate after another: they keep the
 * smallest correction so far, drop what they gathered for a clearly worse one and add to it on a
 * tie.
 */
#include "workshop/draw/tools/GuideLines.h"

#include <QtGui/QPainter>
#include <QtGui/QPen>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <tuple>
#include <utility>

#include "paint/PreviewPens.h"
#include "sketch/Intersect2D.h"

namespace DrawingModule {

namespace {

constexpr double kTol = kGuideCoordinateTolerance;
// Points of one run may stand out of primary order by at most the run tolerance; searches
// start this far below their window so that they never begin inside it.
constexpr double kSearchSlack = 2.0 * kTol;
// In radians; corrections closer together than this count as equally good, so both may contribute
// markers.
constexpr double kAngleTie = 1e-6;
constexpr double kMarkerPixels = 6.0;

double primary(Tqn::Point2D p, bool byX)
{
    return byX ? p.x : p.y;
}

double secondary(Tqn::Point2D p, bool byX)
{
    return byX ? p.y : p.x;
}

// The first index from which every point whose primary coordinate is at least low follows.
size_t searchFrom(const std::vector<Tqn::Point2D>& list, double low, bool byX)
{
    const auto it = std::partition_point(
        list.begin(), list.end(), [low, byX](const Tqn::Point2D& p) { return primary(p, byX) < low - kSearchSlack; });
    return static_cast<size_t>(it - list.begin());
}

// The index range of the points whose primary coordinate lies within kTol of h. The list is
// sorted by the primary coordinate but for points of one run, which stand in the order of
// the other coordinate; two binary searches find the range without walking it.
std::pair<size_t, size_t> runAt(const std::vector<Tqn::Point2D>& list, double h, bool byX)
{
    const auto first = std::partition_point(
        list.begin(), list.end(), [h, byX](const Tqn::Point2D& p) { return primary(p, byX) < h - kTol; });
    const auto last = std::partition_point(
        first, list.end(), [h, byX](const Tqn::Point2D& p) { return primary(p, byX) <= h + kTol; });
    return { static_cast<size_t>(first - list.begin()), static_cast<size_t>(last - list.begin()) };
}

double roundToGrid(double v, double grid)
{
    // Halves go upward for negative values too: with grid 10, 25 becomes 30 and -25 becomes -20.
    // The grid must not be zero, which the callers ensure by testing for a positive size.
    return std::floor(v / grid + 0.5) * grid;
}

} // namespace

bool insertSortedPoint(std::vector<Tqn::Point2D>& list, Tqn::Point2D point, bool byX)
{
    const double h = primary(point, byX);
    const auto [first, last] = runAt(list, h, byX);
    // Looking through the run is enough to find a duplicate, as a point with a clearly different
    // primary coordinate cannot coincide.
    for (size_t i = first; i < last; ++i) {
        if (Tqn::distanceSquared(list[i], point) <= kGuidePointToleranceSquared)
            return false;
    }
    size_t at = first;
    // Places the point behind the last one in the run whose other coordinate is not greater. By x,
    // a run of (5, 1), (5, 4), (5, 9) takes (5, 6) between the second and the third.
    // snapToSortedPoints searches the run by this order.
    for (size_t i = first; i < last; ++i) {
        if (secondary(list[i], byX) <= secondary(point, byX))
            at = i + 1;
    }
    // No point shares this coordinate, so the new one starts a run of its own, placed by its
    // primary coordinate alone.
    if (first == last) {
        at = static_cast<size_t>(std::partition_point(list.begin(), list.end(), [h, byX](const Tqn::Point2D& p) {
            return primary(p, byX) <= h;
        }) - list.begin());
    }
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), point);
    return true;
}

// The primary coordinate decides first and the other one only within the run found. By x with
// tolerance 2, the query (9, 6) against (0, 0), (10, 2), (10, 8) finds no run at 9, moves to the
// one at 10 and returns (10, 8), whose y is nearer to 6 than 2 is.
std::optional<Tqn::Point2D> snapToSortedPoints(
    const std::vector<Tqn::Point2D>& list, Tqn::Point2D query, double tolerance, bool byX)
{
    if (list.empty() || !std::isfinite(primary(query, byX)))
        return std::nullopt;
    const double h = primary(query, byX);
    auto [first, last] = runAt(list, h, byX);
    if (first == last) {
        // The nearest primary values below and above h stand right before and after the
        // (empty) run.
        const double lower = first > 0 ? primary(list[first - 1], byX) : -std::numeric_limits<double>::infinity();
        const double upper = last < list.size() ? primary(list[last], byX) : std::numeric_limits<double>::infinity();
        double chosen = 0.0;
        // An infinite value stands for a side without points, so the other side wins. At equal
        // distance the upper value is taken.
        if (h - lower < upper - h) {
            if (!(h - lower <= tolerance + kTol))
                return std::nullopt;
            chosen = lower;
        }
        else {
            if (!(upper - h <= tolerance + kTol))
                return std::nullopt;
            chosen = upper;
        }
        // The neighbour read above may stand at the edge of its run; searching around its value
        // brings in the whole run.
        std::tie(first, last) = runAt(list, chosen, byX);
        if (first == last)
            return std::nullopt;
    }
    // The run stands in the order of the other coordinate.
    const double s = secondary(query, byX);
    const auto begin = list.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = list.begin() + static_cast<std::ptrdiff_t>(last);
    const auto at = std::partition_point(begin, end, [s, byX](const Tqn::Point2D& p) { return secondary(p, byX) < s; });
    // The query lies beyond the whole run, so its last point is nearest. The run is not empty
    // here, so stepping back from the end is valid.
    if (at == end)
        return *(end - 1);
    if (at != begin && std::fabs(secondary(*(at - 1), byX) - s) < std::fabs(secondary(*at, byX) - s))
        return *(at - 1);
    return *at;
}

// ---- guide lines ----

void GuideLines::addPoint(Tqn::Point2D p)
{
    // A NaN coordinate compares false with everything and would break the order on which the
    // binary searches rest.
    if (!p.isFinite())
        return;
    // The list by x decides whether the point is new. Only then does it enter the list by y, which
    // keeps both lists to the same points.
    if (insertSortedPoint(m_byX, p, true))
        insertSortedPoint(m_byY, p, false);
}

void GuideLines::addPoints(std::vector<Tqn::Point2D> points)
{
    std::erase_if(points, [](const Tqn::Point2D& p) { return !p.isFinite(); });
    // In ascending order, points entering an empty list go to its end or close to it, so few
    // stored points have to be shifted. The second sort does the same for the list by y.
    std::sort(points.begin(), points.end(),
        [](Tqn::Point2D a, Tqn::Point2D b) { return a.x < b.x || (Tqn::exactlyEqual(a.x, b.x) && a.y < b.y); });
    // Holds the points that the list by x accepted, so a duplicate turned down there does not slip
    // into the list by y.
    std::vector<Tqn::Point2D> added;
    for (const Tqn::Point2D& p : points) {
        if (insertSortedPoint(m_byX, p, true))
            added.push_back(p);
    }
    std::sort(added.begin(), added.end(),
        [](Tqn::Point2D a, Tqn::Point2D b) { return a.y < b.y || (Tqn::exactlyEqual(a.y, b.y) && a.x < b.x); });
    for (const Tqn::Point2D& p : added)
        insertSortedPoint(m_byY, p, false);
}

void GuideLines::addChainVertices(const std::vector<Tqn::VariantCurve2D>& curves)
{
    if (curves.empty())
        return;
    addPoint(curves.front().start);
    // One start and then the ends are enough if neighbouring curves meet. In a closed chain the
    // last end repeats the first start and is dropped as a duplicate.
    for (const Tqn::VariantCurve2D& c : curves)
        addPoint(c.endPoint());
}

void GuideLines::clearPoints()
{
    m_byX.clear();
    m_byY.clear();
}

std::optional<Tqn::Point2D> GuideLines::snapX(Tqn::Point2D p, double tolerance) const
{
    // On a grid there is always an answer, whatever the tolerance, and y stays that of p.
    // Otherwise the result is the reference point itself, whose y may be far away: a caller
    // aligning x should use its x for the correction and its y for the guide.
    if (gridSize > 0.0)
        return Tqn::Point2D { roundToGrid(p.x, gridSize), p.y };
    return snapToSortedPoints(m_byX, p, tolerance, true);
}

std::optional<Tqn::Point2D> GuideLines::snapY(Tqn::Point2D p, double tolerance) const
{
    if (gridSize > 0.0)
        return Tqn::Point2D { p.x, roundToGrid(p.y, gridSize) };
    return snapToSortedPoints(m_byY, p, tolerance, false);
}

std::optional<Tqn::Point2D> GuideLines::nearestPoint(Tqn::Point2D p, double tolerance) const
{
    if (gridSize > 0.0 || !p.isFinite())
        return std::nullopt;
    std::optional<Tqn::Point2D> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (size_t i = searchFrom(m_byX, p.x - tolerance, true); i < m_byX.size(); ++i) {
        const Tqn::Point2D q = m_byX[i];
        // Points of one run may stand slightly out of order, so the walk goes on a little past the
        // window before it stops.
        if (q.x > p.x + tolerance + kSearchSlack)
            break;
        // The window is a square, not a circle: with tolerance 5 a point offset by (4, 4) is
        // accepted although it is about 5.66 away.
        if (std::fabs(q.x - p.x) > tolerance || std::fabs(q.y - p.y) > tolerance)
            continue;
        const double d = Tqn::distanceSquared(p, q);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

// Keeps only the shortest guides on a line, equal lengths side by side. With two guides of length
// 5 on it, a new one of length 8 is dropped, while one of length 3 replaces both.
void GuideLines::addGuide(int32_t orientation, double coordinate, double from, double to)
{
    // The guides stand sorted by orientation and coordinate: the line's guides are one range.
    const double length = std::fabs(from - to);
    const auto before = [](const GuideSegment& g, std::pair<int32_t, double> key) {
        return g.orientation != key.first ? g.orientation < key.first : g.coordinate < key.second;
    };
    const auto first = static_cast<size_t>(
        std::lower_bound(m_guides.begin(), m_guides.end(), std::make_pair(orientation, coordinate - kTol), before)
        - m_guides.begin());
    size_t last = first;
    while (last < m_guides.size() && m_guides[last].orientation == orientation
        && m_guides[last].coordinate <= coordinate + kTol) {
        // A shorter guide already stands here. Nothing has been changed up to this point, so
        // leaving early keeps the list intact.
        if (std::fabs(m_guides[last].from - m_guides[last].to) < length)
            return;
        ++last;
    }
    const auto begin = m_guides.begin() + static_cast<std::ptrdiff_t>(first);
    const auto longer = std::remove_if(begin, m_guides.begin() + static_cast<std::ptrdiff_t>(last),
        [length](const GuideSegment& g) { return std::fabs(g.from - g.to) > length; });
    // After the erase the old end of the range is stale; the returned position is the new one.
    last = static_cast<size_t>(
        m_guides.erase(longer, m_guides.begin() + static_cast<std::ptrdiff_t>(last)) - m_guides.begin());
    const GuideSegment added { orientation, coordinate, from, to };
    // Coordinates within the range may differ by the tolerance, so the place is searched for again
    // to keep the list sorted for the next lower_bound.
    const auto at = std::upper_bound(m_guides.begin() + static_cast<std::ptrdiff_t>(first),
        m_guides.begin() + static_cast<std::ptrdiff_t>(last), added,
        [](const GuideSegment& a, const GuideSegment& b) { return a.coordinate < b.coordinate; });
    m_guides.insert(at, added);
}

void GuideLines::addGuideBetween(Tqn::Point2D p, Tqn::Point2D q)
{
    // Coinciding points pass this test first and give a vertical guide without length. A pair
    // aligned on neither axis gives no guide.
    if (std::fabs(p.x - q.x) < 1e-6)
        addGuide(kVerticalGuide, p.x, p.y, q.y);
    else if (std::fabs(p.y - q.y) < 1e-6)
        addGuide(kHorizontalGuide, p.y, p.x, q.x);
}

void GuideLines::clearGuides(int32_t orientation)
{
    std::erase_if(m_guides, [orientation](const GuideSegment& g) { return g.orientation == orientation; });
}

void GuideLines::paint(QPainter& painter, const Tqn::Transformation2D& t) const
{
    if (gridSize > 0.0 || m_guides.empty())
        return;
    painter.save();
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::Guide));
    for (const GuideSegment& g : m_guides) {
        const bool vertical = g.orientation == kVerticalGuide;
        const Tqn::Point2D a = vertical ? Tqn::Point2D { g.coordinate, g.to } : Tqn::Point2D { g.to, g.coordinate };
        const Tqn::Point2D b = vertical ? Tqn::Point2D { g.coordinate, g.from } : Tqn::Point2D { g.from, g.coordinate };
        const Tqn::Point2D sa = t.apply(a);
        const Tqn::Point2D sb = t.apply(b);
        painter.drawLine(QPointF(sa.x, sa.y), QPointF(sb.x, sb.y));
    }
    painter.restore();
}

// ---- directions ----

double directionAngle(Tqn::Point2D start, Tqn::Point2D end)
{
    // The angle belongs to the undirected line and lies above -π/2 and at most at π/2: offsets (1,
    // 1) and (-1, -1) both give π/4. Near-vertical lines get exactly π/2, so the division is not
    // tried with a tiny divisor.
    const double dx = end.x - start.x;
    if (std::fabs(dx) < 1e-6)
        return std::numbers::pi / 2.0;
    return std::atan((end.y - start.y) / dx);
}

void DirectionSet::add(const Segment& segment)
{
    m_entries.emplace(directionAngle(segment.first, segment.second), segment);
}

std::optional<double> DirectionSet::nearest(double a, double tolerance) const
{
    if (m_entries.empty() || !std::isfinite(a))
        return std::nullopt;
    const double pi = std::numbers::pi;
    double best = 0.0;
    double bestDifference = std::numeric_limits<double>::infinity();
    const auto consider = [&](double stored, double compared) {
        const double d = std::fabs(a - compared);
        if (d < bestDifference) {
            bestDifference = d;
            best = stored;
        }
    };
    const auto it = m_entries.lower_bound(a);
    if (it != m_entries.end())
        consider(it->first, it->first);
    if (it != m_entries.begin())
        consider(std::prev(it)->first, std::prev(it)->first);
    // Directions repeat after half a turn, so the smallest angle is also tried half a turn higher
    // and the largest half a turn lower. For a = 1.57, a stored -1.56 counts as about 1.58 and is
    // a close match.
    consider(m_entries.begin()->first, m_entries.begin()->first + pi);
    consider(m_entries.rbegin()->first, m_entries.rbegin()->first - pi);
    const double d = std::fabs(a - best);
    // The stored angle is returned unshifted, so a match may lie nearly π away from a; the second
    // test lets it through. The caller has to take out the half turn, as AngleSnap::offer does.
    if (d <= tolerance || d >= pi - tolerance)
        return best;
    return std::nullopt;
}

bool DirectionSet::holds(double angle, double tolerance) const
{
    // The entries are sorted, so the first one not below the window decides: if it lies past the
    // upper end, so do the later ones. Half turns are not considered here.
    for (auto it = m_entries.lower_bound(angle - tolerance); it != m_entries.end() && it->first <= angle + tolerance;
         ++it)
        return true;
    return false;
}

void DirectionSet::copyNear(const DirectionSet& other, double a)
{
    const double pi = std::numbers::pi;
    // Lines nearly parallel to a may be stored at the other end of the angle range, half a turn
    // away, hence three windows. The entries keep their own angles.
    for (const double centre : { a, a + pi, a - pi }) {
        for (auto it = other.m_entries.lower_bound(centre - m_tolerance);
             it != other.m_entries.end() && it->first <= centre + m_tolerance; ++it)
            m_entries.emplace(it->first, it->second);
    }
}

std::vector<int32_t> DirectionSet::markerCounts() const
{
    std::vector<int32_t> counts;
    counts.reserve(m_entries.size());
    const double span = 2.0 * m_tolerance;
    double groupStart = 0.0;
    double firstGroup = 0.0;
    int32_t number = 0;
    size_t lastGroupBegin = 0;
    for (const auto& [angle, segment] : m_entries) {
        (void)segment;
        // The width is measured from the first angle of a group, not from the previous entry, so a
        // group cannot creep along. With tolerance 0.01, the angles 0, 0.015 and 0.03 get the
        // counts 1, 1 and 2.
        if (number == 0 || angle > groupStart + span) {
            ++number;
            groupStart = angle;
            if (number == 1)
                firstGroup = angle;
            lastGroupBegin = counts.size();
        }
        counts.push_back(number);
    }
    // The last group may be parallel to the first across the ±π/2 seam, such as 1.57 and -1.57,
    // and then shares its mark. As it is the last group, no gap arises in the numbering.
    if (number > 1 && std::fabs(groupStart - (firstGroup + std::numbers::pi)) <= span) {
        for (size_t i = lastGroupBegin; i < counts.size(); ++i)
            counts[i] = 1;
    }
    return counts;
}

void DirectionSet::paintParallelMarkers(QPainter& painter, const Tqn::Transformation2D& t) const
{
    if (m_entries.empty())
        return;
    const std::vector<int32_t> counts = markerCounts();
    painter.save();
    painter.setPen(Tqn::previewPen(Tqn::PreviewPen::GuideMark));
    size_t i = 0;
    for (const auto& [angle, segment] : m_entries) {
        (void)angle;
        // The counts were made in the order of the entries, so both advance together.
        const int32_t n = counts[i++];
        Tqn::Point2D u = Tqn::normalized(t.applyVector(segment.second - segment.first));
        // Turns the direction to the right, or to positive y when vertical, so that parallel
        // segments carry marks pointing the same way whichever end comes first.
        if (u.x < 0.0 || (std::fabs(u.x) < 1e-12 && u.y < 0.0))
            u = -u;
        const Tqn::Point2D v { -u.y, u.x };
        const Tqn::Point2D m = t.apply((segment.first + segment.second) / 2.0);
        for (int32_t j = 0; j < n; ++j) {
            // Centres the row of marks on the segment's middle: two marks stand at -3 and 3
            // pixels, three at -6, 0 and 6. This is done after the transformation, so their size
            // does not depend on the zoom.
            const Tqn::Point2D tip = m + u * (kMarkerPixels * (j - (n - 1) / 2.0));
            const Tqn::Point2D a = tip - u * kMarkerPixels + v * kMarkerPixels;
            const Tqn::Point2D c = tip - u * kMarkerPixels - v * kMarkerPixels;
            const QPointF points[3] = { QPointF(a.x, a.y), QPointF(tip.x, tip.y), QPointF(c.x, c.y) };
            painter.drawPolyline(points, 3);
        }
    }
    painter.restore();
}

// ---- snapping routines ----

bool DistanceSnap::offer(Tqn::Point2D a, Tqn::Point2D b, Tqn::Point2D p)
{
    const double c = Tqn::distance(a, b);
    // Both guide tests compare with the best of earlier candidates, so they come before the
    // update. A clear improvement drops the old guides; a near tie adds its own beside them.
    if (c < m_best - kTol)
        m_guides.clearGuides();
    if (c <= m_best + kTol)
        m_guides.addGuideBetween(b, p);
    if (c < m_best) {
        m_best = c;
        // True tells the caller that this candidate now leads, even if it is better by less than
        // the tolerance and the older guides stay.
        return true;
    }
    return false;
}

void TranslationSnap::offerAxis(Tqn::Point2D p, bool x, std::optional<Tqn::Point2D> found)
{
    if (!found)
        return;
    const Tqn::Point2D q = p + m_step;
    double& best = x ? m_bestX : m_bestY;
    // The correction is signed, to be added to the step, and compared by size: -0.2 beats 0.5. The
    // axes are judged separately, so a better x leaves the horizontal guides alone.
    const double c = x ? found->x - q.x : found->y - q.y;
    if (std::fabs(best) - kTol > std::fabs(c)) {
        best = c;
        m_guides.clearGuides(x ? kVerticalGuide : kHorizontalGuide);
    }
    // A best still equal to the limit means that nothing has been accepted on this axis, and no
    // guide is drawn.
    if (!Tqn::exactlyEqual(best, m_limit) && std::fabs(c) <= std::fabs(best) + kTol) {
        if (x)
            m_guides.addGuide(kVerticalGuide, found->x, p.y, found->y);
        else
            m_guides.addGuide(kHorizontalGuide, found->y, p.x, found->x);
    }
}

void TranslationSnap::offer(Tqn::Point2D p)
{
    const Tqn::Point2D q = p + m_step;
    // The present best serves as the search tolerance, so the window narrows as better matches
    // turn up.
    offerAxis(p, true, m_guides.snapX(q, std::fabs(m_bestX)));
    offerAxis(p, false, m_guides.snapY(q, std::fabs(m_bestY)));
}

void TranslationSnap::offerSorted(
    const std::vector<Tqn::Point2D>& byX, const std::vector<Tqn::Point2D>& byY, Tqn::Point2D offset)
{
    // Offering every vertex costs a search each; most vertices are nowhere near the best
    // correction. A first walk estimates each vertex's correction against the reference
    // coordinates (both lists sorted, one pass); only the vertices whose estimate can tie with
    // the best are then offered, in their order. A vertex left out could only have set a best
    // that a later one replaced and its guides cleared, so the result is the same.
    const auto walk = [this, offset](const std::vector<Tqn::Point2D>& vertices,
                          const std::vector<Tqn::Point2D>& references, bool x) {
        if (vertices.empty())
            return;
        const double shift = x ? m_step.x + offset.x : m_step.y + offset.y;
        const double grid = m_guides.gridSize;
        std::vector<double> levels;
        // Reduces the references to their distinct coordinates, since many points can share one. A
        // grid needs no list, as its nearest level is computed directly.
        if (!(grid > 0.0)) {
            levels.reserve(references.size());
            for (const Tqn::Point2D& p : references) {
                const double v = primary(p, x);
                if (levels.empty() || !(std::fabs(v - levels.back()) <= 1e-12))
                    levels.push_back(v);
            }
            if (levels.empty())
                return;
        }
        std::vector<double> estimate(vertices.size(), std::numeric_limits<double>::infinity());
        double bestEstimate = std::fabs(m_limit);
        // Moves forward only, which requires the vertices to be sorted by the same coordinate as
        // the levels. That is why the list by x and the list by y are walked separately.
        size_t r = 0;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const double moved = primary(vertices[i], x) + shift;
            double c = 0.0;
            if (grid > 0.0) {
                c = std::fabs(roundToGrid(moved, grid) - moved);
            }
            else {
                while (r < levels.size() && levels[r] < moved)
                    ++r;
                c = std::numeric_limits<double>::infinity();
                // The levels may stand out of order by a run's width: look a little either way.
                for (size_t k = r > 2 ? r - 2 : 0; k < levels.size() && k < r + 3; ++k)
                    c = std::min(c, std::fabs(levels[k] - moved));
            }
            estimate[i] = c;
            bestEstimate = std::min(bestEstimate, c);
        }
        // The allowance keeps near ties, whose guides belong to the result. With limit 5, levels 0
        // and 10 and moved vertices at 3 and 9, the estimates are 3 and 1, so with a small kTol
        // only the second vertex is offered.
        const double margin = bestEstimate + 4.0 * kTol + kSearchSlack;
        for (size_t i = 0; i < vertices.size(); ++i) {
            if (!(estimate[i] <= margin) || !(estimate[i] <= std::fabs(m_limit) + kTol + kSearchSlack))
                continue;
            const Tqn::Point2D v = vertices[i] + offset;
            const Tqn::Point2D q = v + m_step;
            offerAxis(v, x, x ? m_guides.snapX(q, std::fabs(m_bestX)) : m_guides.snapY(q, std::fabs(m_bestY)));
        }
    };
    walk(byX, m_guides.byX(), true);
    walk(byY, m_guides.byY(), false);
}

void AngleSnap::offer(Tqn::Point2D start, Tqn::Point2D end)
{
    // A segment no longer than 0.001 has no dependable direction and is passed over.
    if (Tqn::distanceSquared(start, end) <= 1e-6)
        return;
    const double pi = std::numbers::pi;
    double b = directionAngle(start, end) + m_base;
    // Brings the angle back into the range in which directions are stored: 80° with a base of 30°
    // gives 110°, which becomes -70°.
    while (b > pi / 2.0)
        b -= pi;
    while (b < -pi / 2.0)
        b += pi;
    if (m_fortyFive || m_references == nullptr) {
        // The correction to the nearest multiple of 45°: 50° gives -5°. This also applies when
        // there are no references, and no markers are collected for it.
        const double c = std::round(b / (pi / 4.0)) * (pi / 4.0) - b;
        if (std::fabs(m_best) > std::fabs(c))
            m_best = c;
        return;
    }
    // The tie allowance lets in a reference as good as the best one, so that its markers can be
    // added.
    const std::optional<double> k = m_references->nearest(b, std::fabs(m_best) + kAngleTie);
    if (!k)
        return;
    double d = *k - b;
    // The match may have been found half a turn away. For b = 89° and a reference at -89° the
    // difference is -178°, and adding 180° leaves the true correction of 2°.
    if (d < -2.0 * m_tolerance)
        d += pi;
    else if (d > 2.0 * m_tolerance)
        d -= pi;
    if (std::fabs(d) < std::fabs(m_best) - kAngleTie) {
        m_best = d;
        if (m_collected != nullptr)
            m_collected->clear();
    }
    if (std::fabs(d) <= std::fabs(m_best) + kAngleTie && m_collected != nullptr) {
        // Several segments can match the same direction, so its references are copied once.
        if (!m_collected->holds(*k, kAngleTie))
            m_collected->copyNear(*m_references, *k);
        // The segment is stored as it lies after the corrected rotation, so its marker appears at
        // the snapped place. Without a rotation function it stays where it is.
        const Tqn::Transformation2D t = m_rotation ? m_rotation(m_base + m_best) : Tqn::Transformation2D::identity();
        m_collected->add({ t.apply(start), t.apply(end) });
    }
}

std::optional<double> nearestIntersectionLength(
    const Tqn::VariantCurve2D& element, Tqn::Point2D reference, Tqn::Point2D p0, Tqn::Point2D p1)
{
    Tqn::StationPairs crossings;
    // The two calls take the element at different places, so its station is the second of the pair
    // for a line and the first for an arc.
    if (element.isLine())
        Tqn::intersectInfiniteLine(p0, p1, element, crossings);
    else
        Tqn::intersectArcInfinite(element, p0, p1, crossings);
    const double length = element.length();
    std::optional<double> best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const Tqn::StationPair& s : crossings) {
        const double station = element.isLine() ? s.second : s.first;
        // A crossing outside the element counts as its nearer end: station 12 on a length of 10
        // becomes 10. Distance is then measured from that end.
        const double clamped = std::clamp(station, 0.0, length);
        const double d = Tqn::distanceSquared(element.pointAtStation(clamped), reference);
        if (d < bestDistance) {
            bestDistance = d;
            best = clamped;
        }
    }
    return best;
}

void snapLengthOnElement(
    GuideLines& guides, double tolerance, const Tqn::VariantCurve2D& element, double& length, double& best, bool& found)
{
    // Both passes start from the original length. If the second one read the length changed by the
    // first, its shift would be measured from the wrong place.
    const double s = length;
    const Tqn::Point2D p = element.pointAtStation(s);
    for (const bool x : { true, false }) {
        const std::optional<Tqn::Point2D> q = x ? guides.snapX(p, tolerance) : guides.snapY(p, tolerance);
        if (!q)
            continue;
        // A second point one unit away makes the vertical or horizontal line through the reference
        // point; the element is then cut with that line.
        const Tqn::Point2D other = x ? Tqn::Point2D { q->x, q->y + 1.0 } : Tqn::Point2D { q->x + 1.0, q->y };
        const std::optional<double> crossing = nearestIntersectionLength(element, p, *q, other);
        if (!crossing)
            continue;
        // What counts is the shift along the element, not the distance to the reference. On a 45°
        // line at (5, 5), aligning to x = 6 shifts by about 1.41 and aligning to y = 5.5 by about
        // 0.71, so y wins and the guide for x is cleared.
        const double c = std::fabs(*crossing - s);
        if (c < best - kTol)
            guides.clearGuides();
        if (c <= best + kTol)
            guides.addGuideBetween(element.pointAtStation(*crossing), *q);
        // The caller's initial best acts as the limit. If no shift is below it, length and found
        // stay as they were passed in.
        if (c < best) {
            best = c;
            found = true;
            length = *crossing;
        }
    }
}

} // namespace DrawingModule
