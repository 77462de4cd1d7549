/*
 * Joins, offsets and measures contours by walking their element lists, with point distances taken
 * in plan. makeContinuousContour strings a layer's contours together and lets bridgeGaps close
 * what stays open. findContourIntersection picks the crossing that needs the least stretching;
 * joinContourAtNearest builds on it and falls back to a projection when there is none. A place on
 * a contour travels as an iterator plus a station, and an element covers the stations from bPar()
 * to bPar() + length().
 */
#include "modes/stairs/StairsContourOps.h"

#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemLine.h"

#include "base/Numbers.h"

#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace FieldModes {

namespace {

// Slack at both ends of an element, so that a crossing exactly on a joint is not lost to rounding.
constexpr double kInside = 1e-4;

double planDistance(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// How far a station lies outside the element, measured from its nearer end point; 0 inside.
double excess(const Ulv::Elem& e, double station, const Ulv::Vec3& point)
{
    const double local = station - e.bPar();
    if (local >= -kInside && local <= e.length() + kInside)
        return 0.0;
    return std::min(planDistance(point, e.getEndPnt()), planDistance(point, e.getStartPnt()));
}

// Works on a copy, because previous() moves the iterator it is called on.
bool isFirst(const Ulv::ElemList::Iterator& it)
{
    Ulv::ElemList::Iterator other = it;
    return other.previous().atEnd();
}

bool isLast(const Ulv::ElemList::Iterator& it)
{
    Ulv::ElemList::Iterator other = it;
    return other.next().atEnd();
}

} // namespace

// Closes plan gaps wider than 1e-4 between list neighbours with straight lines; the limit is
// compared squared. A gap of 0.01 gives 1e-4 > 1e-8 and is bridged, one of 0.00005 gives 2.5e-9
// and stays. A height difference alone adds no line, and the last element is not tied back to the
// first.
void bridgeGaps(Ulv::Contour& contour)
{
    for (auto it = contour.begin(); !it.atEnd();) {
        Ulv::ElemList::Iterator next = it;
        next.next();
        if (next.atEnd())
            break;
        const Ulv::Elem* a = it->get();
        const Ulv::Elem* b = next->get();
        if (a != nullptr && b != nullptr) {
            const Ulv::Vec3 end = a->getEndPnt();
            const Ulv::Vec3 start = b->getStartPnt();
            const double dx = end.x - start.x;
            const double dy = end.y - start.y;
            if (dx * dx + dy * dy > 1e-8) {
                contour.insertElement(next, Ulv::Elem_Line(end, start));
                // next names the bridge now; go on from it.
            }
        }
        it = next;
    }
}

// Never returns null: a layer without contours yields an empty one.
std::unique_ptr<Ulv::Contour> makeContinuousContour(const TqnSD::MsrLayer& layer)
{
    auto out = std::make_unique<Ulv::Contour>();
    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly* poly = layer.polyAt(i);
        if (poly == nullptr || poly->contour() == nullptr)
            continue;
        Ulv::Contour& source = const_cast<Ulv::Contour&>(*poly->contour());
        for (auto it = source.begin(); !it.atEnd(); it.next())
            if (const Ulv::Elem* e = it->get())
                out->appendElement(*e);
    }
    // Ordering has to come before bridging, since bridgeGaps looks only at list neighbours and
    // would otherwise draw lines between elements that do not belong together.
    out->reorder();
    bridgeGaps(*out);
    return out;
}

// Tries each pair of elements and returns the total stretch of the best crossing: 0 when it lies
// on both, max() when there is none, in which case out is left untouched. A crossing on b but 3
// before the start of a's first element scores 3, and loses to a later one lying on both. On equal
// totals the earlier find stays.
double findContourIntersection(Ulv::Contour& a, Ulv::Contour& b, bool extendB, ContourMeeting& out)
{
    double best = std::numeric_limits<double>::max();
    for (auto e = b.begin(); !e.atEnd(); e.next()) {
        const Ulv::Elem* eb = e->get();
        if (eb == nullptr)
            continue;
        const bool bFirst = isFirst(e);
        const bool bLast = isLast(e);
        for (auto t = a.begin(); !t.atEnd(); t.next()) {
            const Ulv::Elem* ta = t->get();
            if (ta == nullptr)
                continue;
            Ulv::ElemIsectList crossings;
            if (!ta->intersectExtended(*eb, true, crossings))
                continue;
            const bool aFirst = isFirst(t);
            const bool aLast = isLast(t);
            for (auto c = crossings.begin(); !c.atEnd(); c.next()) {
                const Ulv::ElemIsect& x = *c;
                const double onB = x.stationOther - eb->bPar();
                // Past an end, a crossing counts only where the contour itself ends, as stretching
                // an inner element would run through its neighbour. The outer ends of b also need
                // extendB, those of a do not.
                if (onB < -kInside && !(bFirst && extendB))
                    continue;
                if (onB > eb->length() + kInside && !(bLast && extendB))
                    continue;
                const double onA = x.stationThis - ta->bPar();
                if (onA < -kInside && !aFirst)
                    continue;
                if (onA > ta->length() + kInside && !aLast)
                    continue;
                const double total = excess(*eb, x.stationOther, x.point) + excess(*ta, x.stationThis, x.point);
                if (total < best) {
                    best = total;
                    out.point = x.point;
                    out.onA = t;
                    out.stationA = x.stationThis;
                    out.onB = e;
                    out.stationB = x.stationOther;
                    // Nothing can beat zero stretch, so the search ends at the first such
                    // crossing.
                    if (Ulv::exactlyEqual(total, 0.0))
                        return 0.0;
                }
            }
        }
    }
    return best;
}

// Changes one element of a so that it ends on b; b is only read. Each refusal comes before the
// first change, so on false both a and out are as they were.
bool joinContourAtNearest(Ulv::Contour& a, Ulv::Contour& b, ContourMeeting& out)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    ContourMeeting meeting;
    Ulv::Vec3 join;
    if (findContourIntersection(a, b, false, meeting) < std::numeric_limits<double>::max()) {
        join = meeting.point;
    }
    else {
        // Without a crossing, take the element end of b nearest to either outer end of a. The
        // outer element of a is then stretched or cut along its own direction to the point closest
        // to that target.
        auto firstA = a.begin();
        auto lastA = a.begin();
        lastA.last();
        if (firstA->get() == nullptr || lastA->get() == nullptr)
            return false;
        const Ulv::Vec3 startA = (*firstA)->getStartPnt();
        const Ulv::Vec3 endA = (*lastA)->getEndPnt();
        double nearest = std::numeric_limits<double>::max();
        Ulv::Vec3 target;
        for (auto e = b.begin(); !e.atEnd(); e.next()) {
            const Ulv::Elem* eb = e->get();
            if (eb == nullptr)
                continue;
            const double ds = std::min(planDistance(startA, eb->getStartPnt()), planDistance(endA, eb->getStartPnt()));
            const double de = std::min(planDistance(startA, eb->getEndPnt()), planDistance(endA, eb->getEndPnt()));
            const double d = std::min(ds, de);
            if (d < nearest) {
                nearest = d;
                meeting.onB = e;
                if (ds <= de) {
                    target = eb->getStartPnt();
                    meeting.stationB = eb->bPar();
                }
                else {
                    target = eb->getEndPnt();
                    meeting.stationB = eb->bPar() + eb->length();
                }
            }
        }
        if (!meeting.onB.isValid())
            return false;
        meeting.onA = planDistance(startA, target) < planDistance(endA, target) ? firstA : lastA;
        const Ulv::Elem* moved = meeting.onA->get();
        // The projection below follows a straight direction, which a curved element does not have.
        if (moved->isArc() || moved->isCircle())
            return false;
        const Ulv::Vec3 s = moved->getStartPnt();
        const Ulv::Vec3 d = moved->getEndPnt() - s;
        const double len2 = d.x * d.x + d.y * d.y + d.z * d.z;
        // Written as a negation so that a NaN length is refused along with zero.
        if (!(len2 > 0.0))
            return false;
        const Ulv::Vec3 q = target - s;
        // For a line from (0,0) to (10,0) and the target (12,3), along is 120 / 10 = 12 and join
        // becomes (12,0): the line grows by 2 and does not reach the target itself.
        const double along = (q.x * d.x + q.y * d.y + q.z * d.z) / std::sqrt(len2);
        join = s + d * (along / std::sqrt(len2));
        meeting.stationA = moved->bPar() + along;
        meeting.point = join;
    }
    const Ulv::Elem* element = meeting.onA->get();
    std::unique_ptr<Ulv::Elem> copy = element->cloneUnique();
    // The end nearer to the meeting moves, so the longer part survives. On stations 0 to 10, a
    // meeting at 4 moves the start and one at 12 moves the end.
    const double middle = element->bPar() + element->length() / 2.0;
    if (meeting.stationA < middle)
        copy->setStartPnt(Ulv::Vec2(join.x, join.y), false);
    else
        copy->setEndPnt(Ulv::Vec2(join.x, join.y), false);
    copy->update();
    // The iterator in meeting names the element about to be removed, so it is set again from the
    // insertion before being handed out.
    Ulv::ElemList::Iterator at = meeting.onA;
    a.removeElementAt(at);
    a.insertElement(at, *copy);
    meeting.onA = at;
    out = meeting;
    return true;
}

// The chord of the first element alone decides which side direction lies on; later bends have no
// say. With a chord of (1,0) and a direction of (0,-1) the cross product is -1, so d is negated. A
// zero product, as from a closed first element, keeps the sign of d.
bool offsetContourTowards(
    const Ulv::Contour& contour, double d, const Ulv::Vec2& direction, bool bevel, Ulv::Contour& out)
{
    auto first = const_cast<Ulv::Contour&>(contour).begin();
    if (first.atEnd() || first->get() == nullptr)
        return false;
    const Ulv::Vec3 c = (*first)->getEndPnt() - (*first)->getStartPnt();
    const double signedD = c.x * direction.y - c.y * direction.x < 0.0 ? -d : d;
    return contour.offset(signedD, out, std::numbers::pi / 3.0, bevel);
}

// Walks half the total length. With elements of 4 and 10 the half is 7: the first uses up 4, and
// the point lies 3 into the second. An empty contour gives (0,0), which looks like a real midpoint
// at the origin.
Ulv::Vec2 contourMidpoint(const Ulv::Contour& contour)
{
    Ulv::Contour& c = const_cast<Ulv::Contour&>(contour);
    double total = 0.0;
    for (auto it = c.begin(); !it.atEnd(); it.next())
        if (it->get() != nullptr)
            total += (*it)->length();
    double remaining = total / 2.0;
    const Ulv::Elem* last = nullptr;
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e == nullptr)
            continue;
        last = e;
        if (remaining <= e->length()) {
            Ulv::Vec3 p;
            e->getPntAtPar(e->bPar() + remaining, p);
            return Ulv::Vec2(p.x, p.y);
        }
        remaining -= e->length();
    }
    // Rounding can leave a tiny remainder after the last element; its end point is then the
    // answer.
    if (last == nullptr)
        return Ulv::Vec2(0, 0);
    return Ulv::Vec2(last->getEndPnt().x, last->getEndPnt().y);
}

// Treats the two outer ends as if they ran on: past them the distance is to the extended line or
// full circle, not to the end point. For a last line from (0,0) to (10,0), the point (12,3) gives
// 3. The result is max() when no element counts.
double minDistanceToContour(const Ulv::Vec2& p, const Ulv::Contour& contour)
{
    Ulv::Contour& c = const_cast<Ulv::Contour&>(contour);
    double best = std::numeric_limits<double>::max();
    for (auto it = c.begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e == nullptr)
            continue;
        const bool first = isFirst(it);
        const bool last = isLast(it);
        double distance = 0.0;
        bool before = false;
        bool beyond = false;
        if (e->isLine()) {
            const Ulv::Vec3 s = e->getStartPnt();
            const Ulv::Vec3 t = e->getEndPnt();
            const double dx = t.x - s.x;
            const double dy = t.y - s.y;
            const double len = std::hypot(dx, dy);
            if (len < 1e-11)
                continue;
            const double along = ((p.x - s.x) * dx + (p.y - s.y) * dy) / len;
            distance = std::abs(((p.x - s.x) * dy - (p.y - s.y) * dx) / len);
            before = along < 0.0;
            beyond = along > len;
        }
        else {
            const auto* arc = static_cast<const Ulv::Elem_Arc*>(e);
            const Ulv::Vec2 centre = arc->centre();
            const double r = arc->radius();
            const double q = std::hypot(p.x - centre.x, p.y - centre.y);
            // At the centre the point has no direction, so it cannot be placed within the sweep.
            if (q < 1e-11)
                continue;
            distance = std::abs(q - r);
            if (!e->isCircle()) {
                const Ulv::Vec3 s = e->getStartPnt();
                const double a0 = std::atan2(s.y - centre.y, s.x - centre.x);
                const double ap = std::atan2(p.y - centre.y, p.x - centre.x);
                const double turn = arc->isCcw() ? ap - a0 : a0 - ap;
                // Angle from the arc's start in its own turning direction, brought into 0 to 2 pi
                // so that it compares directly with the sweep.
                double offset = std::fmod(turn, 2.0 * std::numbers::pi);
                if (offset < 0.0)
                    offset += 2.0 * std::numbers::pi;
                const double sweep = e->planLength() / r;
                if (offset > sweep) {
                    // Outside the arc: on the side of the nearer end.
                    const bool nearStart = offset > sweep + (2.0 * std::numbers::pi - sweep) / 2.0;
                    before = nearStart;
                    beyond = !nearStart;
                }
            }
        }
        const bool counts = (!before && !beyond) || (before && first) || (beyond && last);
        if (counts)
            best = std::min(best, distance);
    }
    return best;
}

// Walks forward from first, so two iterators on the same element also give true.
bool comesBefore(const Ulv::ElemList::Iterator& first, const Ulv::ElemList::Iterator& second)
{
    for (Ulv::ElemList::Iterator it = first; !it.atEnd(); it.next())
        if (it.current() == second.current())
            return true;
    return false;
}

} // namespace FieldModes
