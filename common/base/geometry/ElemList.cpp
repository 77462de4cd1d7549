/*
 * Joins, copies, checks and orders the elements of a list by their plan end points. chain()
 * rebuilds a loose list by moving its nodes into a work list, reversing elements where needed, and
 * uses isConnected() to recognise a closed loop. Elements change place without being copied, and
 * neither function assigns stations.
 */
#include "base/geometry/Elem.h"

#include <cmath>

namespace Ulv {

void Elem::meet(Elem& next, bool check)
{
    const double sum = m_planLength + next.m_planLength;
    // The gap is shared in proportion to plan length, so the longer element takes the larger move:
    // with lengths 30 and 10 and a gap of 0.0012, this end moves 0.0009 and the next start 0.0003.
    // Two elements without plan length meet halfway.
    const double w = sum > 0.0 ? m_planLength / sum : 0.5;
    const Vec3& a = getEndPnt();
    const Vec3& b = next.getStartPnt();
    const Vec2 common(a.x + w * (b.x - a.x), a.y + w * (b.y - a.y));
    setEndPnt(common, check);
    next.setStartPnt(common, check);
}

bool insertCopy(ElemList::Iterator& before, const Elem* e)
{
    if (!before.list())
        return false;
    // A null element becomes an empty slot. Until the insert succeeds the node belongs to no list,
    // hence the release on failure.
    ElemList::Node* n = ElemList::newNode(e ? e->cloneUnique() : nullptr);
    if (!before.insert(n, 1)) {
        ElemList::releaseNode(n);
        return false;
    }
    return true;
}

namespace {

double planGap(const Vec3& a, const Vec3& b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

// Squared plan distance at most 1e-8: the ends of two elements meet.
bool endsMeet(const Vec3& a, const Vec3& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy <= 1e-8;
}

} // namespace

bool isConnected(const ElemList& list, bool closed, double tolerance)
{
    ElemList::Node* const head = list.head();
    if (!head)
        return false;
    if (list.count() == 1 && head->value && head->value->isCircle())
        return true;
    const Elem* first = nullptr;
    const Elem* previous = nullptr;
    ElemList::Node* n = head;
    do {
        // Empty slots are passed over, so the gap is measured between the filled neighbours on
        // either side; a list of nothing but empty slots is not connected.
        if (const Elem* e = n->value.get()) {
            if (previous && planGap(previous->getEndPnt(), e->getStartPnt()) > tolerance)
                return false;
            if (!first)
                first = e;
            previous = e;
        }
        n = n->next;
    } while (n != head);
    if (!first)
        return false;
    // A single open element is tested against itself here: its own end must return to its start.
    return !closed || planGap(previous->getEndPnt(), first->getStartPnt()) <= tolerance;
}

// Greedy: the first remaining element in list order that fits either end of the current chain is
// taken. From A (0,0)-(1,0), B (2,0)-(1,0) and C (-1,0)-(0,0), B is reversed and appended, C goes
// in front, and the result is C, A, B.
void chain(ElemList& list)
{
    if (list.isEmpty())
        return;
    ElemList work;
    ElemList circles;
    // Circles and empty slots have no ends to chain by.
    auto setAside = [](const ElemList::Node* n) { return !n->value || n->value->isCircle(); };
    ElemList::Node* seed = nullptr;
    while (!list.isEmpty() && !seed) {
        ElemList::Node* n = list.head();
        list.unlink(n);
        if (setAside(n))
            circles.insert(n, nullptr, 1);
        else
            seed = n;
    }
    if (seed) {
        work.insert(seed, nullptr, 1);
        // Marks where the current chain begins in work. Chains finished earlier lie before it and
        // are not extended again.
        ElemList::Node* chainFirst = seed;
        while (!list.isEmpty()) {
            bool moved = false;
            ElemList::Node* const head = list.head();
            ElemList::Node* n = head;
            do {
                ElemList::Node* const following = n->next;
                if (setAside(n)) {
                    list.unlink(n);
                    circles.insert(n, nullptr, 1);
                    moved = true;
                    break;
                }
                Elem& e = *n->value;
                // The list is a ring, so the node before the head is the tail, which ends the
                // current chain.
                const Elem& last = *work.head()->prev->value;
                const Elem& first = *chainFirst->value;
                if (endsMeet(e.getStartPnt(), last.getEndPnt())) {
                    list.unlink(n);
                    work.insert(n, nullptr, 1);
                }
                else if (endsMeet(e.getEndPnt(), last.getEndPnt())) {
                    e.reverse();
                    list.unlink(n);
                    work.insert(n, nullptr, 1);
                }
                else if (endsMeet(e.getEndPnt(), first.getStartPnt())) {
                    list.unlink(n);
                    work.insert(n, chainFirst, 1);
                    chainFirst = n;
                }
                else if (endsMeet(e.getStartPnt(), first.getStartPnt())) {
                    e.reverse();
                    list.unlink(n);
                    work.insert(n, chainFirst, 1);
                    chainFirst = n;
                }
                else {
                    n = following;
                    continue;
                }
                // Each move changes an end of the chain or the source ring, so the scan restarts
                // from the source's head.
                moved = true;
                break;
            } while (n != head);
            if (!moved) {
                // Nothing follows on: the source's head starts the next chain.
                ElemList::Node* start = list.head();
                list.unlink(start);
                work.insert(start, nullptr, 1);
                chainFirst = start;
            }
        }
    }
    // Set-aside nodes go behind the chains in their original order, so empty slots survive as
    // well.
    if (ElemList::Node* c = circles.head()) {
        const int32_t n = circles.unlinkRange(c, nullptr);
        work.insert(c, nullptr, n);
    }
    if (seed && isConnected(work, true, 1e-4)) {
        // A closed loop starts with the element that was first before.
        ElemList::Node* const head = work.head();
        if (head != seed) {
            // Moves the elements placed before the seed to the back: D, E, A, B, C with seed A
            // becomes A, B, C, D, E. The joints stay intact because the loop is closed.
            const int32_t n = work.unlinkRange(head, seed);
            work.insert(head, nullptr, n);
        }
    }
    list = std::move(work);
}

} // namespace Ulv
