/*
 * Keeps a place on a contour as an element plus a distance along it, and derives the point,
 * tangents and curvatures there. setStation clamps the station, looks up the element, stores
 * offset and point, and ends in computeFrame, which fills an incoming and an outgoing side. The
 * two sides agree inside an element and can differ where two elements meet. station() goes the
 * opposite way, from element and offset back to a number.
 */
#include "base/geometry/Contour.h"
#include "base/geometry/ElemIndex.h"

#include <cmath>

namespace Ulv {

ContourPoint::ContourPoint(Contour& c, double s)
    : contour(&c)
{
    if (!setStation(s))
        contour = nullptr;
}

double ContourPoint::station() const
{
    if (!contour)
        return 0.0;
    const std::unique_ptr<Elem>* slot = element.element();
    if (!slot || !*slot)
        return contour->endStation();
    return (*slot)->bPar() + offset;
}

bool ContourPoint::setStation(double s)
{
    if (!contour || contour->isEmpty())
        return false;
    element = contour->end();
    const double a = contour->startStation();
    const double b = contour->endStation();
    if (s < a - 1e-4 || s > b + 1e-4)
        return false;
    // On a closed contour the end is the same place as the start, so with stations 0 to 40 both 40
    // and 40.00005 are looked up as 0. An open contour clamps them to 40.
    if (s < a)
        s = a;
    else if (s >= b)
        s = contour->isClosed() ? a : b;
    ElemList::Iterator pos;
    if (!contour->index().findStation(s, pos)) {
        element = contour->end();
        return false;
    }
    if (pos.atEnd())
        pos.last();
    const Elem* e = pos.atEnd() ? nullptr : pos->get();
    if (!e) {
        element = contour->end();
        return false;
    }
    element = pos;
    offset = s - e->bPar();
    e->getPntAtPar(s, point);
    return computeFrame();
}

bool ContourPoint::computeFrame()
{
    const std::unique_ptr<Elem>* slot = element.element();
    if (!slot || !*slot)
        return false;
    const Elem& e = **slot;
    ElemList::Node* const node = element.current();
    // The incoming side starts as a copy of the outgoing one and is replaced when the previous
    // element really ends here. The distance test matters because the ring links the last element
    // to the first even on an open contour.
    if (offset < 1e-4) {
        atVertex = true;
        outTangent3 = e.getStartDir3();
        outTangent2 = e.getStartDir();
        inCurvature = outCurvature = e.getStartCurv();
        inTangent3 = outTangent3;
        inTangent2 = outTangent2;
        // The ring's previous node: the last element before the first.
        const Elem* p = node->prev->value.get();
        if (p && planDist(e.getStartPnt(), p->getEndPnt()) <= 1e-4) {
            inTangent3 = p->getEndDir3();
            inTangent2 = p->getEndDir();
            inCurvature = p->getEndCurv();
        }
        return true;
    }
    if (e.stationSpan() - offset < 1e-4) {
        atVertex = true;
        inTangent3 = e.getEndDir3();
        inTangent2 = e.getEndDir();
        inCurvature = outCurvature = e.getEndCurv();
        outTangent3 = inTangent3;
        outTangent2 = inTangent2;
        ElemList::Node* const nextNode = node->next;
        const Elem* n = nextNode->value.get();
        if (n && planDist(e.getEndPnt(), n->getStartPnt()) <= 1e-4) {
            outTangent3 = n->getStartDir3();
            outTangent2 = n->getStartDir();
            outCurvature = n->getStartCurv();
            // A vertex is named by the element that leaves it, so the point moves to the next
            // element's start with offset 0. Without a touching neighbour it stays at the end of
            // this one.
            element = ElemList::Iterator(element.list(), nextNode);
            offset = 0.0;
        }
        return true;
    }
    const double s = e.bPar() + offset;
    e.getDir3AtPar(s, inTangent3);
    e.getDirAtPar(s, inTangent2);
    e.getCurvAtPar(s, inCurvature);
    outTangent3 = inTangent3;
    outTangent2 = inTangent2;
    outCurvature = inCurvature;
    return true;
}

} // namespace Ulv
