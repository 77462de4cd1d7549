/*
 * Keeps a chain of elements together with the values derived from it: box, plan and developed
 * length, closed flag and area. update() refills the stored values in one walk over the elements,
 * while area() sums on request and keeps the result. The list is a ring of nodes that may hold
 * empty slots, so the walks stop on returning to their starting node and skip null values. Copying
 * clones the elements but leaves the index behind, because an index points into the list it was
 * built for.
 */
#include "base/geometry/Contour.h"

#include "base/geometry/ElemIndex.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Ulv {

Contour::Contour() = default;

Contour::~Contour() = default;

Contour::Contour(const Contour& other)
    : Persistable()
    , Rect_Ax(other)
{
    copyAttributes(other);
    // Empty slots are copied as empty slots. The const_cast only serves to reach begin(); the
    // source is read, not changed.
    for (auto it = const_cast<ElemList&>(other.m_elems).begin(); !it.atEnd(); it.next())
        m_elems.append(*it ? (*it)->cloneUnique() : nullptr);
}

Contour& Contour::operator=(const Contour& other)
{
    if (this == &other)
        return *this;
    // Clone first, so that a clone that throws leaves this contour as it was.
    ElemList fresh;
    for (auto it = const_cast<ElemList&>(other.m_elems).begin(); !it.atEnd(); it.next())
        fresh.append(*it ? (*it)->cloneUnique() : nullptr);
    // The index goes first, since it refers to nodes of the list that is replaced next.
    m_index.reset();
    m_elems = std::move(fresh);
    copyAttributes(other);
    return *this;
}

void Contour::copyAttributes(const Contour& other)
{
    if (this == &other)
        return;
    Rect_Ax::operator=(other);
    m_planLength = other.m_planLength;
    m_developedLength = other.m_developedLength;
    m_state1 = other.m_state1;
    m_state2 = other.m_state2;
    m_closed = other.m_closed;
    m_value32 = other.m_value32;
    m_areaValid = other.m_areaValid;
    m_cache2Valid = other.m_cache2Valid;
    m_area = other.m_area;
    std::copy(std::begin(other.m_cached), std::end(other.m_cached), std::begin(m_cached));
}

void Contour::releaseElements()
{
    // The index points into the list it describes.
    m_index.reset();
    m_elems.clear();
}

// Leaves box, lengths and closed flag as they were, so the caller runs update() before reading
// them.
void Contour::appendClone(ElemList::Iterator& before, const Elem* e)
{
    m_index.reset();
    ElemList::Node* n = ElemList::newNode(e ? e->cloneUnique() : nullptr);
    // A refused insertion leaves the node outside the list; without the release it would leak.
    if (!m_elems.insertAt(before, n, 1))
        ElemList::releaseNode(n);
}

namespace {

// The elements of a list in order, empty slots left out.
std::vector<const Elem*> presentElements(const ElemList& list)
{
    std::vector<const Elem*> out;
    out.reserve(static_cast<size_t>(list.count()));
    ElemList::Node* head = list.head();
    if (!head)
        return out;
    ElemList::Node* n = head;
    do {
        if (n->value)
            out.push_back(n->value.get());
        n = n->next;
    } while (n != head);
    return out;
}

} // namespace

void Contour::update(double closingTolerance)
{
    clear();
    m_planLength = 0.0;
    m_developedLength = 0.0;
    const std::vector<const Elem*> elems = presentElements(m_elems);
    if (elems.empty()) {
        m_state1 = m_state2 = false;
        m_closed = false;
        return;
    }
    const Elem* first = elems.front();
    const Elem* last = elems.back();
    const Vec3& firstStart = first->getStartPnt();
    const Vec3& lastEnd = last->getEndPnt();
    // Judged in plan only: ends with equal x and y but different heights count as closed.
    m_closed = std::hypot(lastEnd.x - firstStart.x, lastEnd.y - firstStart.y) < closingTolerance;
    copyCorners(first->box());
    m_planLength = first->planLength();
    m_developedLength = first->length();
    double previousEndZ = first->getEndPnt().z;
    for (size_t i = 1; i < elems.size(); ++i) {
        const Elem* e = elems[i];
        extend(e->box());
        m_planLength += e->planLength();
        m_developedLength += e->length();
        // A height step at a joint counts as length: an element ending at z = 1 before one
        // starting at z = 3 adds 2.
        m_developedLength += std::fabs(e->getStartPnt().z - previousEndZ);
        previousEndZ = e->getEndPnt().z;
    }
    if (m_closed)
        m_developedLength += std::fabs(firstStart.z - lastEnd.z);
    m_state1 = false;
    m_areaValid = false;
    m_cache2Valid = false;
    m_area = 0.0;
    for (int i = 0; i < 5; ++i)
        m_cached[i] = 0.0;
}

double Contour::area() const
{
    if (m_areaValid)
        return m_area;
    const std::vector<const Elem*> elems = presentElements(m_elems);
    if (elems.empty())
        return 0.0;
    std::vector<double> terms;
    terms.reserve(2 * elems.size());
    const double y0 = elems.front()->getStartPnt().y;
    for (const Elem* e : elems) {
        const Vec3& s = e->getStartPnt();
        const Vec3& t = e->getEndPnt();
        terms.push_back(e->getAreaPart());
        // The strip between y0 and the element's start: with y0 = 0, an element from y = 2 running
        // 3 to the left adds (0 - 2) * -3 = 6. Measuring from y0 keeps the terms small far from
        // the origin.
        terms.push_back((y0 - s.y) * (t.x - s.x));
    }
    // Adding small magnitudes first tends to lose less to rounding.
    std::sort(terms.begin(), terms.end(), [](double a, double b) { return std::fabs(a) < std::fabs(b); });
    double sum = 0.0;
    for (double v : terms)
        sum += v;
    m_area = sum;
    m_areaValid = true;
    return sum;
}

namespace {

// The first (or last) element present, walking from the head (or tail).
const Elem* firstPresent(const ElemList& list, bool fromTail)
{
    ElemList::Node* const head = list.head();
    if (!head)
        return nullptr;
    ElemList::Node* n = fromTail ? head->prev : head;
    do {
        if (n->value)
            return n->value.get();
        n = fromTail ? n->prev : n->next;
    } while (n != (fromTail ? head->prev : head));
    return nullptr;
}

} // namespace

double Contour::endStation() const
{
    const Elem* e = firstPresent(m_elems, true);
    return e ? e->bPar() + e->length() : 0.0;
}

double Contour::startStation() const
{
    const Elem* e = firstPresent(m_elems, false);
    return e ? e->bPar() : 0.0;
}

Vec3 Contour::startPoint() const
{
    const std::vector<const Elem*> elems = presentElements(m_elems);
    if (elems.empty())
        return Vec3();
    return elems.front()->getStartPnt();
}

// Areas 6 and 4 give -1; equal areas, or a NaN among them, give 0.
int compareBySize(const Rect_Ax& a, const Rect_Ax& b)
{
    const double aa = a.area();
    const double ab = b.area();
    if (aa > ab)
        return -1;
    if (aa < ab)
        return 1;
    return 0;
}

} // namespace Ulv
