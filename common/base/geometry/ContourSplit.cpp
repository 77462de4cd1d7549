/*
 * Edits a contour's ring of elements: cutting at a point or into equal parts, handing elements to
 * another contour, joining neighbours and offsetting one element. Edits relink list nodes where
 * they can, instead of copying elements, so a node pointer taken before a move still names its
 * element afterwards. They also reset m_index, so that a later lookup does not run on the earlier
 * elements, and most finish with update(kClosingTolerance). splitAt instead finishes by placing
 * its point again with setStation.
 */
#include "base/geometry/Contour.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemIndex.h"
#include "base/geometry/ElemLine.h"
#include "base/geometry/OnUnwind.h"

#include <vector>

namespace Ulv {

namespace {

// Replaces the node at pos by the pieces (all of them, in order); pos then
// names the first piece. The old element is destroyed.
void replaceByPieces(ElemList::Iterator& pos, ElemList& pieces)
{
    ElemList::Node* old = pos.unlink();
    ElemList::Node* chainHead = pieces.head();
    if (chainHead) {
        // The count travels with the chain, so both lists keep a correct size. Without pieces the
        // old element is simply removed.
        const int32_t n = pieces.unlinkRange(chainHead, nullptr);
        pos.insert(chainHead, n);
    }
    ElemList::releaseNode(old);
}

} // namespace

// True also covers a point where nothing needs cutting, at an element's end or where split
// declines. False means that the point belongs to another contour or names no element.
bool Contour::splitAt(ContourPoint& p)
{
    if (p.contour != this)
        return false;
    const std::unique_ptr<Elem>* slot = p.element.element();
    if (!slot || !*slot)
        return false;
    const Elem& e = **slot;
    if (p.atVertex && e.stationSpan() - p.offset < 1e-4) {
        // The point is renamed to the next element: with a span of 10, offset 9.99997 becomes
        // -0.00003.
        p.offset -= e.stationSpan();
        p.element.next();
        if (p.element.atEnd())
            p.element.first();
        return true;
    }
    // The station is read before the edit, because replaceByPieces destroys the element behind e.
    // Afterwards setStation finds the point among the pieces by this number.
    const double s = p.station();
    ElemList pieces;
    if (!e.split(s, pieces))
        return true;
    m_index.reset();
    if (!holds(p.element))
        contPanic(301);
    replaceByPieces(p.element, pieces);
    p.setStation(s);
    return true;
}

// The tail is emptied before the cut is tried, so a failed cut leaves it empty. Elements from the
// point to the list's end move over.
bool Contour::splitOff(ContourPoint& p, Contour& tail)
{
    if (&tail == this)
        return false;
    tail.clearElements();
    tail.m_areaValid = false;
    if (!splitAt(p) || !holds(p.element))
        return false;
    m_index.reset();
    ElemList::Node* from = p.element.current();
    const int32_t n = m_elems.unlinkRange(from, nullptr);
    tail.m_elems.insert(from, nullptr, n);
    update(kClosingTolerance);
    tail.update(kClosingTolerance);
    // The point now names the tail's first element.
    p.contour = &tail;
    p.element = ElemList::Iterator(&tail.m_elems, from);
    return true;
}

bool Contour::subdivideElement(ElemIterator pos, int32_t n)
{
    if (!holds(pos) || !*pos || n < 0)
        return false;
    const double s = startStation();
    OnUnwind guard([this, s] { settle(s); });
    // The step is fixed before the loop, since each cut shortens what remains. For length 12 and n
    // = 2 the step is 4: the cuts leave 4 and 8, then 4, 4 and 4.
    const double step = (*pos)->length() / (n + 1);
    for (int32_t i = 0; i < n; ++i) {
        ElemList pieces;
        if (!(*pos)->split((*pos)->bPar() + step, pieces)) {
            m_index.reset();
            update(kClosingTolerance);
            return false;
        }
        m_index.reset();
        replaceByPieces(pos, pieces);
        // After the replacement pos names the finished front piece, so one step leads to the
        // remainder that the next pass cuts.
        pos.next();
    }
    m_index.reset();
    update(kClosingTolerance);
    return true;
}

bool Contour::closeGapAfter(ElemIterator pos, double tolerance)
{
    if (!holds(pos) || m_elems.count() < 2)
        return false;
    ElemList::Node* const dNode = pos.current();
    ElemList::Node* const eNode = dNode->next;
    if (!dNode->value || !eNode->value)
        return false;
    Elem& d = *dNode->value;
    Elem& e = *eNode->value;
    const double s = startStation();
    OnUnwind guard([this, s] { settle(s); });
    m_index.reset();
    auto joinOrBridge = [&] {
        const Vec3 a = d.getEndPnt();
        const Vec3 b = e.getStartPnt();
        if (planDist(a, b) <= tolerance) {
            // With the check on, a move above 0.001 raises the contour panic even if the tolerance
            // allows a wider gap.
            d.meet(e, true);
        }
        else {
            ElemList::Iterator at(&m_elems, eNode);
            const Elem_Line bridge(a, b);
            insertCopy(at, &bridge);
        }
    };
    ElemIsectList isects;
    d.intersectExtended(e, false, isects);
    if (isects.isEmpty()) {
        joinOrBridge();
    }
    else if (isects.count() == 1) {
        const Vec3 p = isects.head()->value.point;
        // The ends move unchecked, because the crossing of the extended elements may lie far from
        // both.
        d.setEndPnt(p, false);
        e.setStartPnt(p, false);
    }
    else {
        const ElemIsect* chosen = &isects.head()->value;
        // The list is sorted by the station on d, so the head is the earlier crossing. If d starts
        // at 0 and the crossings lie at -3 and 12, the one at 12 is taken.
        if (chosen->stationThis < d.bPar())
            chosen = &isects.head()->next->value;
        if (chosen->stationOther < e.endStation()) {
            const Vec3 p = chosen->point;
            d.setEndPnt(p, false);
            e.setStartPnt(p, false);
        }
        else {
            joinOrBridge();
        }
    }
    m_index.reset();
    update(kClosingTolerance);
    return true;
}

bool Contour::joinWithNext(ElemIterator pos, double tolerance)
{
    const double s = startStation();
    if (!closeGapAfter(pos, tolerance))
        return false;
    // Moved end points and an inserted bridge change lengths, so the stations are counted afresh
    // from the start station read before the edit.
    renumber(s);
    update(kClosingTolerance);
    return true;
}

bool Contour::offsetElementAt(ElemIterator pos, double d)
{
    if (!holds(pos) || !*pos)
        return false;
    ElemList pieces;
    (*pos)->offset(d, pieces);
    m_index.reset();
    // An offset that leaves nothing, such as an arc shrunk past its centre, removes the element.
    if (pieces.isEmpty())
        pos.erase();
    else
        replaceByPieces(pos, pieces);
    update(kClosingTolerance);
    return true;
}

bool Contour::moveRangeBefore(ElemIterator& first, ElemIterator& last, Contour& target, ElemIterator targetPos)
{
    if (!first.current() || !last.current() || !targetPos.list() || targetPos.list() != &target.m_elems)
        return false;
    if (!holds(first) || !holds(last) || (targetPos.current() && !target.holds(targetPos)))
        return false;
    // The nodes are collected first, because relinking changes the next pointers that the walk
    // follows. The walk runs round the ring until it meets last.
    std::vector<ElemList::Node*> range;
    ElemList::Node* n = first.current();
    for (;;) {
        range.push_back(n);
        if (n == last.current())
            break;
        n = n->next;
    }
    ElemIterator after = last;
    after.next();
    // If the range covers the whole ring, the node after it is itself in the range, so the
    // position falls back to the end.
    for (ElemList::Node* r : range)
        if (r == after.current())
            after = end();
    ElemList::Node* const before = targetPos.current();
    for (ElemList::Node* r : range) {
        if (r == before)
            continue;
        m_elems.unlink(r);
        target.m_elems.insert(r, before, 1);
    }
    if (m_elems.isEmpty() || (after.current() && !holds(after)))
        after = end();
    first = after;
    last = after;
    m_index.reset();
    update(kClosingTolerance);
    if (&target != this) {
        target.m_index.reset();
        target.update(kClosingTolerance);
    }
    return true;
}

bool Contour::moveRange(ElemIterator& first, ElemIterator& last, Contour& target, bool atFront)
{
    return moveRangeBefore(first, last, target, atFront ? target.begin() : target.end());
}

} // namespace Ulv
