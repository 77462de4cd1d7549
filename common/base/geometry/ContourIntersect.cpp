/*
 * Finds where two contours cross in plan, and whether one contour crosses itself. Both searches
 * narrow down alike: group boxes first, then one element's box against the other group, then the
 * exact element pair. The groups come from the contour's index, which has to match the element
 * list; a group that does not fit panics with 502. The self test can also change the contour by
 * snapping neighbours together, after which the index is dropped and the contour updated.
 */
#include "base/geometry/Contour.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemIndex.h"
#include "base/geometry/OnUnwind.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ulv {

namespace {

constexpr double kShortPlan = 1e-4;
// Rect_Ax::overlaps widens by twice its argument: boxes within 2e-4 overlap.
constexpr double kHalfOverlap = 1e-4;

// The positions of a group's elements; a group that runs off its list
// before its end is an index out of step with the list.
void groupPositions(const ElemIndex::Group& g, std::vector<ElemList::Iterator>& out)
{
    out.clear();
    ElemList::Iterator it = g.first;
    for (int32_t i = 0; i < g.count; ++i) {
        if (it.atEnd())
            contPanic(502);
        out.push_back(it);
        it.next();
    }
    // The count and the end have to agree: a group of 3 that starts at the fifth element must stop
    // exactly at the eighth, which no longer belongs to it.
    if (!(it == g.end))
        contPanic(502);
}

bool usable(const ElemList::Iterator& it)
{
    const Elem* e = it->get();
    return e && e->planLength() >= kShortPlan;
}

ContourPoint pointOn(Contour& c, const ElemList::Iterator& it, double station, const Vec3& at)
{
    // The offset counts from the element's own start: station 125.5 on an element that begins at
    // 120 gives 5.5.
    ContourPoint p;
    p.contour = &c;
    p.element = it;
    p.offset = station - (*it)->bPar();
    p.point = at;
    p.computeFrame();
    return p;
}

} // namespace

// No duplicates are removed, so a crossing at a joint may appear once for each element that
// reaches it. A contour paired with itself gives an empty result.
std::vector<ContourCrossing> Contour::intersectionPoints(Contour& a, Contour& b)
{
    std::vector<ContourCrossing> out;
    if (&a == &b || a.isEmpty() || b.isEmpty())
        return out;
    ElemIndex& ia = a.index();
    ElemIndex& ib = b.index();
    if (!a.overlaps(b, kHalfOverlap))
        return out;
    std::vector<ElemList::Iterator> ea, eb;
    ElemIsectList isects;
    for (const ElemIndex::Group& ga : ia.groups()) {
        for (const ElemIndex::Group& gb : ib.groups()) {
            if (!ga.box.overlaps(gb.box, kHalfOverlap))
                continue;
            groupPositions(ga, ea);
            groupPositions(gb, eb);
            for (const ElemList::Iterator& ita : ea) {
                if (!usable(ita) || !(*ita)->box().overlaps(gb.box, kHalfOverlap))
                    continue;
                for (const ElemList::Iterator& itb : eb) {
                    if (!usable(itb))
                        continue;
                    (*ita)->intersectWithin(**itb, true, isects);
                    for (auto r = isects.begin(); !r.atEnd(); r.next()) {
                        // Both sides share the x and y of the crossing exactly but keep their own
                        // heights: getPntAtPar supplies b's z, then x and y are put back.
                        Vec3 onB = r->point;
                        (*itb)->getPntAtPar(r->stationOther, onB);
                        onB.x = r->point.x;
                        onB.y = r->point.y;
                        ContourCrossing c;
                        c.onA = pointOn(a, ita, r->stationThis, r->point);
                        c.onB = pointOn(b, itb, r->stationOther, onB);
                        out.push_back(c);
                    }
                }
            }
        }
    }
    std::stable_sort(out.begin(), out.end(),
        [](const ContourCrossing& x, const ContourCrossing& y) { return x.onA.station() < y.onA.station(); });
    return out;
}

// Not a pure query: a first call may move vertices by closing small errors at the joints. The
// answer is then stored, and while m_state1 is set later calls return m_state2 without searching.
bool Contour::hasSelfIntersection()
{
    if (m_state1)
        return m_state2;
    bool moved = false;
    // A panic of a vertex move leaves the moved elements' contour updated.
    OnUnwind guard([this, &moved] {
        if (moved) {
            m_index.reset();
            update(kClosingTolerance);
        }
    });
    bool found = false;
    if (!m_elems.isEmpty()) {
        const std::vector<ElemIndex::Group>& groups = index().groups();
        std::vector<ElemList::Iterator> e1s, e2s;
        ElemIsectList isects;
        for (size_t i = 0; i < groups.size() && !found; ++i) {
            const ElemIndex::Group& g1 = groups[i];
            for (size_t j = i; j < groups.size() && !found; ++j) {
                const ElemIndex::Group& g2 = groups[j];
                if (!g1.box.overlaps(g2.box, kHalfOverlap))
                    continue;
                groupPositions(g1, e1s);
                groupPositions(g2, e2s);
                for (size_t k = 0; k < e1s.size() && !found; ++k) {
                    const ElemList::Iterator& it1 = e1s[k];
                    if (!usable(it1) || !(*it1)->box().overlaps(g2.box, kHalfOverlap))
                        continue;
                    Elem& e1 = **it1;
                    // Within one group the partner starts at k + 1, so no element meets itself and
                    // no pair comes twice: three elements give (0,1), (0,2) and (1,2).
                    for (size_t m = i == j ? k + 1 : 0; m < e2s.size() && !found; ++m) {
                        const ElemList::Iterator& it2 = e2s[m];
                        if (!usable(it2))
                            continue;
                        Elem& e2 = **it2;
                        if (!e1.intersectWithin(e2, true, isects))
                            continue;
                        ElemList::Node* n1 = it1.current();
                        ElemList::Node* n2 = it2.current();
                        const bool neighbours = n1->next == n2 || n2->next == n1;
                        if (neighbours) {
                            ElemIsectList::Node* h = isects.head();
                            // Neighbours always share a vertex, which is no self-intersection.
                            // This case is e2 ending where e1 starts, as at the wrap from last to
                            // first element. The flag is set before the first move so that the
                            // guard also covers a panic halfway through.
                            if (h && std::fabs(h->value.stationThis - e1.bPar()) <= 1e-4
                                && std::fabs(h->value.stationOther - e2.endStation()) <= 1e-4) {
                                const Vec3 p = h->value.point;
                                moved = true;
                                e1.setStartPnt(p, true);
                                e2.setEndPnt(p, true);
                                isects.unlink(h);
                                ElemIsectList::releaseNode(h);
                            }
                            h = isects.head();
                            if (h) {
                                // The list is a ring, so the head's prev is the last hit; with one
                                // hit left, it is the head itself. Here e1 ends where e2 starts,
                                // the usual joint between successive elements.
                                ElemIsectList::Node* t = h->prev;
                                if (std::fabs(t->value.stationThis - e1.endStation()) <= 1e-4
                                    && std::fabs(t->value.stationOther - e2.bPar()) <= 1e-4) {
                                    const Vec3 p = t->value.point;
                                    moved = true;
                                    e1.setEndPnt(p, true);
                                    e2.setStartPnt(p, true);
                                    isects.unlink(t);
                                    ElemIsectList::releaseNode(t);
                                }
                            }
                        }
                        // Only the joint hits were taken out, so whatever is left is a real
                        // contact, even between neighbours that cross a second time.
                        found = !isects.isEmpty();
                    }
                }
            }
        }
    }
    if (moved) {
        m_index.reset();
        update(kClosingTolerance);
    }
    setSelfIntersection(true, found);
    return found;
}

} // namespace Ulv
