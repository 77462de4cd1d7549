/*
 * Builds contours from a box or a list and edits their elements in place. An edit that shifts
 * stations reads the first station, changes the list, then drops the index, runs update() and
 * renumbers from the station it read; settle() bundles those last three steps. Reading first
 * matters because the edit may put another element at the front. Colour and owner changes touch
 * neither geometry nor index.
 */
#include "base/geometry/Contour.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemIndex.h"
#include "base/geometry/ElemLine.h"

namespace Ulv {

Contour::Contour(const Rect_Ax& box)
{
    const double x1 = box.minCorner.x, y1 = box.minCorner.y, z1 = box.minCorner.z;
    const double x2 = box.maxCorner.x, y2 = box.maxCorner.y, z2 = box.maxCorner.z;
    const Vec3 p[4] = { Vec3(x1, y1, z1), Vec3(x2, y1, 0.0), Vec3(x2, y2, z2), Vec3(x1, y2, 0.0) };
    // The modulo lets the fourth line run from p[3] back to p[0], so update() finds the chain
    // closed.
    for (int i = 0; i < 4; ++i)
        m_elems.append(std::make_unique<Elem_Line>(p[i], p[(i + 1) % 4]));
    update(kClosingTolerance);
    renumber(0.0);
}

Contour::Contour(const ElemList& source, ElemList* rest)
{
    // rest has to be a different list from source, because it is emptied before source is read.
    if (rest)
        rest->clear();
    ElemList::Node* const head = source.head();
    if (!head)
        return;
    ElemList::Node* n = head;
    const Elem* previous = nullptr;
    double s0 = 0.0;
    do {
        const Elem* e = n->value.get();
        if (e) {
            // The gap is measured in plan, so a step in height alone does not end the chain.
            if (previous && planDist(previous->getEndPnt(), e->getStartPnt()) > 1e-4)
                break;
            if (!previous)
                s0 = e->bPar();
            m_elems.append(e->cloneUnique());
            previous = e;
        }
        n = n->next;
    } while (n != head);
    // The first element cannot break the loop, so n is back at head only when the whole ring was
    // taken. Otherwise n is the first element that did not connect, and copying starts there,
    // empty slots included.
    if (rest && n != head) {
        ElemList::Node* r = n;
        do {
            rest->append(r->value ? r->value->cloneUnique() : nullptr);
            r = r->next;
        } while (r != head);
    }
    update(kClosingTolerance);
    renumber(s0);
}

Contour Contour::copyOfAll(const ElemList& source)
{
    Contour c;
    ElemList::Node* const head = source.head();
    if (head) {
        ElemList::Node* n = head;
        do {
            if (n->value)
                c.m_elems.append(n->value->cloneUnique());
            n = n->next;
        } while (n != head);
    }
    const double s = c.startStation();
    c.update(kClosingTolerance);
    c.renumber(s);
    return c;
}

Contour Contour::adopting(ElemList& source)
{
    Contour c;
    c.m_elems = std::move(source);
    const double s = c.startStation();
    c.update(kClosingTolerance);
    c.renumber(s);
    return c;
}

void Contour::settle(double s)
{
    m_index.reset();
    update(kClosingTolerance);
    renumber(s);
}

bool Contour::holds(const ElemIterator& pos) const
{
    if (pos.list() != &m_elems || !pos.current() || !m_elems.head())
        return false;
    ElemList::Node* const head = m_elems.head();
    ElemList::Node* n = head;
    do {
        // Compares node addresses only; the position's node is not read before it is found in the
        // list.
        if (n == pos.current())
            return true;
        n = n->next;
    } while (n != head);
    return false;
}

void Contour::appendElement(const Elem& e)
{
    m_elems.append(e.cloneUnique());
    m_index.reset();
    update(kClosingTolerance);
}

void Contour::insertElement(ElemIterator& pos, const Elem& e)
{
    if (pos.list() != &m_elems || (pos.current() && !holds(pos)))
        return;
    const bool wasEmpty = m_elems.isEmpty();
    // Read before the insertion: with a first station of 100, a copy of span 5 put at the front
    // gets 100 and the old first element 105.
    const double s = startStation();
    ElemIterator at = pos;
    if (e.isCircle())
        at = m_elems.end();
    insertCopy(at, &e);
    pos = at;
    m_index.reset();
    update(kClosingTolerance);
    // An empty contour has no station to keep, so the new element's own is used.
    renumber(wasEmpty ? e.bPar() : s);
}

bool Contour::removeElementAt(ElemIterator& pos)
{
    if (!holds(pos))
        return false;
    const double s = startStation();
    pos.erase();
    settle(s);
    return true;
}

void Contour::reorder()
{
    const double s = startStation();
    chain(m_elems);
    settle(s);
}

void Contour::renumber(double s)
{
    // Spans of 4 and 6 from s = 10 give stations 10 and 14; empty slots take none.
    for (auto it = m_elems.begin(); !it.atEnd(); it.next()) {
        if (Elem* e = it->get()) {
            e->setBPar(s);
            s += e->stationSpan();
        }
    }
}

void Contour::clearElements()
{
    m_index.reset();
    m_elems.clear();
    update(kClosingTolerance);
}

void Contour::transform(const Trf2& t)
{
    const double s = startStation();
    m_index.reset();
    m_areaValid = false;
    for (auto it = m_elems.begin(); !it.atEnd(); it.next())
        if (Elem* e = it->get())
            e->transform(t);
    settle(s);
}

void Contour::setOwner(int32_t layer, int32_t poly)
{
    for (auto it = m_elems.begin(); !it.atEnd(); it.next()) {
        if (Elem* e = it->get()) {
            e->aux3 = layer;
            e->aux1 = poly;
            e->aux2 = poly;
        }
    }
}

bool Contour::resetColors()
{
    bool changed = false;
    for (auto it = m_elems.begin(); !it.atEnd(); it.next()) {
        Elem* e = it->get();
        if (e && e->color() != Elem::kDefaultColor) {
            e->setColor(Elem::kDefaultColor);
            changed = true;
        }
    }
    return changed;
}

bool Contour::setElemColor(const ElemIterator& pos, int32_t color)
{
    // holds() comes first, so that a position from elsewhere is not read through.
    if (!holds(pos) || !*pos || (*pos)->color() == color)
        return false;
    (*pos)->setColor(color);
    return true;
}

} // namespace Ulv
