/*
 * Cuts a contour's element list into runs of neighbouring elements with plan boxes, then answers
 * station and nearest-point queries by ruling out whole runs before asking single elements.
 * Contour reaches it through index(), which builds it on first use; nearestPoint and
 * pointAtStation turn the element found into a contour point with signed distance or a 3D
 * position. The groups hold iterators into the contour's own list, so an index must not be used
 * once that list has changed.
 */
#include "base/geometry/ElemIndex.h"

#include "base/geometry/Contour.h"
#include "base/geometry/ElemGeometry.h"

#include <cmath>

namespace Ulv {

ElemIndex::ElemIndex(ElemList& list, const Rect_Ax& contourBox)
    : m_list(&list)
{
    // A contour box of 100 x 40 gives a limit of 1000: a group may grow to 30 x 30, but an element
    // that would make it 40 x 30 opens the next group. In a flat contour the limit is 0 and groups
    // still fill up, because their boxes have no area either.
    double limit = contourBox.valid ? contourBox.width() * contourBox.height() * 0.25 : 0.0;
    if (!(limit > 0.0))
        limit = 0.0;
    Group g;
    for (auto it = list.begin(); !it.atEnd(); it.next()) {
        const Elem* e = it->get();
        if (g.count > 0) {
            Rect_Ax grown = g.box;
            if (e)
                grown.extend(e->box());
            if (g.count < kMaxGroupSize && grown.width() * grown.height() <= limit) {
                g.box = grown;
                ++g.count;
                continue;
            }
            g.end = it;
            m_groups.push_back(g);
        }
        // The opening element is taken without an area test, so one larger than the limit still
        // gets a group.
        g = Group();
        g.first = it;
        g.count = 1;
        if (e)
            g.box.copyCorners(e->box());
    }
    if (g.count > 0) {
        g.end = list.end();
        m_groups.push_back(g);
    }
}

void ElemIndex::destroy(ElemIndex* index)
{
    delete index;
}

bool ElemIndex::findStation(double s, ElemList::Iterator& out) const
{
    out = m_list->begin();
    if (out.atEnd())
        return false;
    // Relies on stations rising along the list: a group is skipped when the element after it
    // starts at or before s. The last group has no such element, so the walk below finishes there.
    for (const Group& g : m_groups) {
        const std::unique_ptr<Elem>* slot = g.end.element();
        if (!slot || !*slot || (*slot)->bPar() > s)
            break;
        out = g.end;
    }
    // Spans are half open: with elements over 0-10 and 10-25, station 10 gives the second and 25
    // runs to the list's end. A station before the first element yields that element.
    while (!out.atEnd()) {
        const Elem* e = out->get();
        if (e && s < e->bPar() + e->stationSpan())
            break;
        out.next();
    }
    return true;
}

bool ElemIndex::nearestGroup(const Vec2& p, int32_t& group, ElemList::Iterator& first) const
{
    if (m_groups.empty() || m_list->isEmpty())
        return false;
    int32_t best = 0;
    double bestDistance = m_groups[0].box.distance2D(p);
    for (size_t i = 1; i < m_groups.size() && bestDistance > 0.0; ++i) {
        const double d = m_groups[i].box.distance2D(p);
        if (d < bestDistance) {
            bestDistance = d;
            best = static_cast<int32_t>(i);
        }
    }
    group = best;
    first = m_groups[static_cast<size_t>(best)].first;
    return true;
}

bool ElemIndex::nearestElement(
    const Vec2& p, ElemList::Iterator& pos, Vec3& foot, double& station, double& signedDistance) const
{
    int32_t start = 0;
    ElemList::Iterator unused;
    // An empty list panics here instead of answering false, so callers check for elements first,
    // as nearestPoint does.
    if (!nearestGroup(p, start, unused))
        contPanic(2);
    bool found = false;
    double bestAbs = 0.0;
    const Vec3 q(p.x, p.y, 0.0);
    const size_t n = m_groups.size();
    for (size_t k = 0; k < n; ++k) {
        const Group& g = m_groups[(static_cast<size_t>(start) + k) % n];
        // No element is nearer than the box around it: with a best of 2.0, a box at 2.1 is skipped
        // while one at 2.00005 is still searched.
        if (k > 0 && found && g.box.distance2D(p) > bestAbs + 1e-4)
            continue;
        ElemList::Iterator it = g.first;
        for (int32_t i = 0; i < g.count && !it.atEnd(); ++i, it.next()) {
            const Elem* e = it->get();
            // A vertical element has no plan foot: it cannot be the nearest.
            if (!e || e->isVertical())
                continue;
            Vec3 f;
            double s = 0.0, d = 0.0;
            if (!e->closestPnt(q, 1e-11, true, f, s, d))
                contPanic(1);
            if (!found || std::fabs(d) < bestAbs) {
                found = true;
                bestAbs = std::fabs(d);
                pos = it;
                foot = f;
                station = s;
                signedDistance = d;
            }
        }
    }
    if (!found)
        pos = ElemList::Iterator();
    return found;
}

// ------------------------------------------------------------ Contour's use

ElemIndex& Contour::buildIndex()
{
    // The old index goes first, so a build that throws leaves none rather than a stale one.
    m_index.reset();
    m_index = ElemIndexPtr(new ElemIndex(m_elems, *this), &ElemIndex::destroy);
    return *m_index;
}

ElemIndex& Contour::index()
{
    return m_index ? *m_index : buildIndex();
}

bool Contour::nearestPoint(const Vec2& p, ContourPoint& out, double& distance)
{
    out = ContourPoint();
    distance = 0.0;
    if (m_elems.isEmpty())
        return false;
    ElemList::Iterator pos;
    Vec3 foot;
    double station = 0.0, signedDistance = 0.0;
    if (!index().nearestElement(p, pos, foot, station, signedDistance))
        return false;
    out.contour = this;
    out.element = pos;
    out.point = foot;
    out.offset = station - (*pos)->bPar();
    out.computeFrame();
    const double w = std::fabs(signedDistance);
    // The threshold grows with the coordinates, as rounding does: for a foot 1e6 from the origin,
    // up to 1e-9 counts as on the contour and the distance stays 0.
    if (w <= 1e-15 * std::hypot(foot.x, foot.y))
        return true;
    const Vec2& tin = out.inTangent2;
    const Vec2& tout = out.outTangent2;
    // At a corner one tangent cannot decide the side, so both are used; e is the cosine of the
    // turn for unit tangents and f is positive for a left turn. With tin (1,0), tout (0,1) and v
    // (1,-1), bin is -1, so the point lies right and gets about -1.414. Past 120 degrees (e <
    // -0.5) the outer side of the turn is taken, and at a near reversal the curvatures decide.
    const double e = tin.x * tout.x + tin.y * tout.y;
    const double f = tin.x * tout.y - tin.y * tout.x;
    const Vec2 v(p.x - foot.x, p.y - foot.y);
    bool negative = false;
    const double tinLength = std::hypot(tin.x, tin.y), toutLength = std::hypot(tout.x, tout.y);
    if (e < 0.0 && std::fabs(f) < 0.001 * tinLength * toutLength) {
        negative = out.outCurvature > out.inCurvature;
    }
    else {
        const double bin = tin.x * v.y - tin.y * v.x;
        const double bout = tout.x * v.y - tout.y * v.x;
        if (f < 0.0)
            negative = !(e < -0.5 || bin >= 0.0) && bout < 0.0;
        else
            negative = e < -0.5 || bin < 0.0 || bout < 0.0;
    }
    distance = negative ? -w : w;
    return true;
}

bool Contour::pointAtStation(double s, Vec3& out)
{
    if (m_elems.isEmpty())
        return false;
    const double first = startStation();
    const double last = endStation();
    if (s < first - 1e-4 || s > last + 1e-4)
        return false;
    ElemList::Iterator pos;
    if (!index().findStation(s, pos))
        return false;
    // Up to 1e-4 past the end the last element extrapolates.
    if (pos.atEnd())
        pos.last();
    const Elem* e = pos.atEnd() ? nullptr : pos->get();
    return e && e->getPntAtPar(s, out);
}

} // namespace Ulv
