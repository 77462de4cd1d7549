/*
 * Builds the parallel of a contour at a signed distance. Contour::offset collects the source
 * elements, and OffsetRun offsets them one by one, joins the pieces at the corners with arcs where
 * a gap opens, and cleans up where they overlap. Corner arcs carry auxFlag, by which treatCorners
 * finds them and turns them into sharp corners or bevels. trimOverlaps comes last and drops
 * elements that their neighbours cut away or that lie on the wrong side. The steps work on the
 * same list in place, so their order matters, and the index is reset and the contour updated at
 * the end.
 */
#include "base/geometry/Contour.h"
#include "base/geometry/ElemArc.h"
#include "base/geometry/ElemGeometry.h"
#include "base/geometry/ElemIndex.h"
#include "base/geometry/ElemLine.h"
#include "base/geometry/OnUnwind.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Ulv {

namespace {

using Node = ElemList::Node;

constexpr double kPieceTolerance = 5e-4;

double cross2(const Vec2& a, const Vec2& b)
{
    return a.x * b.y - a.y * b.x;
}

double dot2(const Vec2& a, const Vec2& b)
{
    return a.x * b.x + a.y * b.y;
}

// Callers compare this with squared limits: 1e-8 stands for a gap of 1e-4.
double squaredGap(const Vec3& a, const Vec3& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// The state of one raw offset: the parallel pieces of the source elements
// joined at the corners (see Contour::offset).
class OffsetRun {
public:
    OffsetRun(ElemList& out, double d, bool closed)
        : m_out(out)
        , m_d(d)
        , m_closed(closed)
    {
    }

    void run(const std::vector<const Elem*>& src)
    {
        // One element has no corner to join, not even when the contour is closed, as with a full
        // circle.
        if (src.size() == 1) {
            Piece p = offsetPiece(*src[0]);
            if (p.list.head())
                appendPiece(p);
            return;
        }
        A = offsetPiece(*src.back()).end;
        Vec3 firstStart;
        for (size_t i = 0; i < src.size(); ++i) {
            Piece p = offsetPiece(*src[i]);
            Node* r = nullptr;
            const bool made = p.list.head() != nullptr;
            if (!made) {
                // A piece that vanished with almost no collapse is taken as a point and adds
                // nothing to the accumulated length. Other vanished pieces count with their
                // absolute collapse below.
                if (p.collapse >= 0.0 && p.collapse < kPieceTolerance) {
                    p.start = p.end;
                    p.collapse = 0.0;
                }
            }
            else {
                r = appendPiece(p);
            }
            // The first corner has to wait: its partner is the last element, so the start is kept
            // for the closing join after the loop.
            if (i == 0)
                firstStart = p.start;
            else
                cornerJoin(*src[i - 1], *src[i], p.start, r, false);
            if (!made) {
                accumulated += std::fabs(p.collapse);
            }
            else {
                // This piece ends a run of vanished ones. With nothing before it in the result,
                // the run's length is kept for the closing step; otherwise a short run is bridged
                // by fusing. One lost piece of 0.0006 is fused, two of them make 0.0012 and are
                // left to cleanOverlaps.
                if (previousCollapsed) {
                    if (m_out.count() < 2) {
                        firstCollapsed = true;
                        firstCollapseLength = accumulated;
                    }
                    else if (accumulated < 0.001) {
                        fuseBefore(r, 0.002);
                    }
                }
                accumulated = 0.0;
            }
            previousCollapsed = !made;
            A = p.end;
        }
        if (m_closed) {
            // With pieces lost at the start, the first element of the result is not the offset of
            // the first source element, so no node is passed and the join works on the last
            // element instead.
            cornerJoin(*src.back(), *src.front(), firstStart, firstCollapsed ? nullptr : m_out.head(), true);
            if (previousCollapsed || firstCollapsed) {
                // Losses at the end and at the start form one run across the seam, so their
                // lengths are added before the limit is tested.
                accumulated += firstCollapseLength;
                if (accumulated < 0.001 && m_out.count() > 1)
                    fuseBefore(m_out.head(), 0.002);
            }
        }
        cleanOverlaps();
    }

    // P is the element before the position (the last before the first).
    void fuseBefore(Node* at, double tolerance)
    {
        if (!at || m_out.count() < 2)
            return;
        // An open result has nothing before its first element.
        if (!m_closed && at == m_out.head())
            return;
        Elem& p = *at->prev->value;
        Elem& e = *at->value;
        // The tolerance is a demand and not a filter: a wider gap means the caller's reasoning
        // failed, and the run panics instead of stretching elements.
        if (planDist(p.getEndPnt(), e.getStartPnt()) > tolerance)
            contPanic(303);
        p.meet(e, false);
    }

private:
    // An empty list means the element vanished in the offset; start and end are still used then to
    // join the neighbours.
    struct Piece {
        ElemList list;
        Vec3 start;
        Vec3 end;
        double collapse = 0.0;
    };

    Piece offsetPiece(const Elem& e) const
    {
        Piece p;
        e.offsetElem(m_d, kPieceTolerance, p.list, p.start, p.end, p.collapse);
        return p;
    }

    Node* appendPiece(Piece& p)
    {
        // The nodes themselves are relinked, not copied, so the returned first node stays valid
        // inside the result. The piece must not be empty.
        Node* n = p.list.head();
        const int32_t count = p.list.unlinkRange(n, nullptr);
        m_out.insert(n, nullptr, count);
        return n;
    }

    // Decides between three outcomes at a source vertex: pieces that overlap are left for
    // cleanOverlaps, pieces that gape get an arc around the vertex, and nearly tangent ones are
    // joined directly. The sign of the turn times the distance tells which: for unit directions at
    // a right angle and d = 2, a left turn gives t = 2 and an overlap, a right turn gives -2 and
    // an arc.
    void cornerJoin(const Elem& p, const Elem& e, const Vec3& s, Node* r, bool closing)
    {
        const Vec2 tp = p.getEndDir();
        const Vec2 te = e.getStartDir();
        const double m = dot2(tp, te);
        const double x = cross2(tp, te);
        const double lengths = std::hypot(tp.x, tp.y) * std::hypot(te.x, te.y);
        bool arc = false;
        // On a reversal the cross product is near zero and its sign says nothing, so the end
        // curvatures decide. Two straight lines folding back have curvatures 0 and 0, and 0 >
        // -1e-4 yields an arc for positive d.
        if (m < 0.0 && std::fabs(x) < 0.001 * lengths) {
            const double kp = p.getEndCurv();
            const double ke = e.getStartCurv();
            if (!((m_d > 0.0 && ke > -kp - 1e-4) || (m_d <= 0.0 && ke < 1e-4 - kp)))
                return;
            arc = true;
        }
        else {
            const double t = x * m_d;
            if (t < -kPieceTolerance) {
                arc = true;
            }
            else if (t >= kPieceTolerance) {
                accumulated += t;
                return;
            }
            else if (m < 0.0) {
                if (t >= 0.0) {
                    accumulated += t;
                    return;
                }
                // A sharp turn with a tiny distance: the arc is worth making only if a half circle
                // of that radius exceeds the tolerance. At d = 0.0002 it is 0.00063 long and is
                // made; at 0.00012 it is 0.00038 and the pieces are joined directly.
                arc = std::fabs(m_d * std::numbers::pi) > kPieceTolerance;
            }
        }
        if (!arc) {
            tangentJoin(s, r);
            return;
        }
        const Vec3& vertex = e.getStartPnt();
        const Vec2 centre(vertex.x, vertex.y);
        auto corner = std::make_unique<Elem_Arc>(A, s, centre, m_d <= 0.0);
        // Both piece ends should lie at the same distance from the vertex, or no arc around it can
        // connect them.
        if (std::fabs(planDist(s, centre) - planDist(A, centre)) > 0.001)
            contPanic(901);
        corner->setEndPnt(s, false);
        corner->setId(p.id());
        corner->aux1 = p.aux1;
        corner->aux2 = p.aux1;
        corner->aux3 = p.aux3;
        // This mark is how treatCorners tells corner arcs from arcs of the contour itself.
        corner->auxFlag = 1;
        Node* arcNode = ElemList::newNode(std::move(corner));
        // The closing arc goes to the end of the list, others before the piece just added. If that
        // piece vanished, r is null and the arc is appended too.
        m_out.insert(arcNode, closing ? nullptr : r, 1);
        // The arc ends a run of vanished pieces just as a new piece would, so the same bookkeeping
        // happens here. Clearing the state below keeps the caller from handling the run twice.
        if (previousCollapsed) {
            if (!closing) {
                if (arcNode == m_out.head()) {
                    firstCollapsed = true;
                    firstCollapseLength = accumulated;
                }
                else if (accumulated < 0.001) {
                    fuseBefore(arcNode, 0.003);
                }
            }
            else if (m_out.count() > 1 && accumulated < 0.001) {
                fuseBefore(arcNode, 0.002);
            }
        }
        previousCollapsed = false;
        accumulated = 0.0;
    }

    // After a vanished piece the new one is pulled back to A. Without a new piece the last element
    // of the result is stretched to s, unless the piece before had vanished as well.
    void tangentJoin(const Vec3& s, Node* r)
    {
        if (previousCollapsed) {
            if (r && r->value)
                r->value->setStartPnt(A, true);
        }
        else if (r && r->value) {
            fuseBefore(r, 0.001);
        }
        else if (Node* head = m_out.head()) {
            head->prev->value->setEndPnt(s, true);
        }
    }

    enum class Removed { None, Earlier, Later };

    // Removes G or F when the overlap leaves less than 3e-4 of it.
    Removed removeShort(Node* g, Node* f, double sg, double sf)
    {
        const Elem& ge = *g->value;
        const Elem& fe = *f->value;
        // sg is where G would end and sf where F would begin. If G starts at 0 and sg is 0.0002, G
        // is dropped and F is fused to the element before it.
        if (sg < ge.bPar() + 3e-4) {
            eraseNode(g);
            fuseBefore(f, 6.3e-4);
            return Removed::Earlier;
        }
        if (sf > fe.endStation() - 3e-4) {
            // Read before F is released, because its links are gone afterwards.
            Node* after = f->next;
            const bool afterIsHead = after == m_out.head();
            eraseNode(f);
            if (m_out.count() > 1)
                fuseBefore(afterIsHead ? m_out.head() : after, 6.3e-4);
            return Removed::Later;
        }
        return Removed::None;
    }

    void eraseNode(Node* n)
    {
        m_out.unlink(n);
        ElemList::releaseNode(n);
    }

    // Whether q lies on e (projection within 1e-4), with its station.
    static bool liesOn(const Elem& e, const Vec3& q, double& station)
    {
        Vec3 foot;
        double d = 0.0;
        return e.projectPnt(q, 1e-4, foot, station, d) && std::fabs(d) <= 1e-4;
    }

    Removed examine(Node* g, Node* f)
    {
        Elem& ge = *g->value;
        Elem& fe = *f->value;
        if (squaredGap(ge.getEndPnt(), fe.getStartPnt()) <= 1e-8)
            return Removed::None;
        double sg = 0.0, sf = 0.0, unused = 0.0;
        Vec3 mf, mg;
        // Tests whether the pieces run on top of each other: both end points and the middles of
        // both shared stretches must lie on the other element. The middles rule out two curves
        // that merely meet at those ends.
        if (liesOn(ge, fe.getStartPnt(), sg) && liesOn(fe, ge.getEndPnt(), sf)
            && fe.getPntAtPar((fe.bPar() + sf) / 2.0, mf) && liesOn(ge, mf, unused)
            && ge.getPntAtPar((sg + ge.endStation()) / 2.0, mg) && liesOn(fe, mg, unused)) {
            // After a removal ge or fe refers to a released element, so the result has to go
            // straight back to the caller.
            const Removed r = removeShort(g, f, sg, sf);
            if (r != Removed::None)
                return r;
        }
        ElemIsectList isects;
        if (ge.intersectWithin(fe, true, isects)) {
            const ElemIsect hit = isects.head()->value;
            const Removed r = removeShort(g, f, hit.stationThis, hit.stationOther);
            if (r != Removed::None)
                return r;
            ge.setEndPnt(hit.point, false);
            fe.setStartPnt(hit.point, false);
            return Removed::None;
        }
        // No crossing, so both ends move to a point halfway between one end and its foot on the
        // other element, using the nearer end. If F starts 0.02 from G and G ends 0.05 from F,
        // they meet 0.01 from each.
        Vec3 footOnG, footOnF;
        double s = 0.0, dFs = 0.0, dGe = 0.0;
        ge.closestPnt(fe.getStartPnt(), 1e-4, true, footOnG, s, dFs);
        fe.closestPnt(ge.getEndPnt(), 1e-4, true, footOnF, s, dGe);
        Vec2 meet;
        if (std::fabs(dGe) > std::fabs(dFs)) {
            const Vec3& a = fe.getStartPnt();
            meet = Vec2((a.x + footOnG.x) / 2.0, (a.y + footOnG.y) / 2.0);
        }
        else {
            const Vec3& a = ge.getEndPnt();
            meet = Vec2((a.x + footOnF.x) / 2.0, (a.y + footOnF.y) / 2.0);
        }
        ge.setEndPnt(meet, false);
        fe.setStartPnt(meet, false);
        return Removed::None;
    }

    void cleanOverlaps()
    {
        if (m_out.count() < 2)
            return;
        Node* g = m_closed ? m_out.head()->prev : m_out.head();
        Node* f = g->next;
        // The number of examinations is fixed at the start and not raised by removals, so the loop
        // ends. A closed contour begins with the pair of last and first.
        int32_t pairs = m_closed ? m_out.count() : m_out.count() - 1;
        while (pairs > 0 && m_out.count() > 1) {
            --pairs;
            switch (examine(g, f)) {
            case Removed::None:
            case Removed::Earlier:
                g = f;
                f = f->next;
                break;
            case Removed::Later:
                // F is gone, so G stays and is tested against its new successor. When G was
                // removed, only F may still be used, which is why the other branch steps from F.
                f = g->next;
                break;
            }
            if (!m_closed && f == m_out.head())
                break;
        }
    }

    ElemList& m_out;
    const double m_d;
    const bool m_closed;
    // End of the previous source element's piece, vanished or not; a corner arc starts here.
    Vec3 A;
    bool previousCollapsed = false;
    // Length lost to vanished pieces and corner overlaps since the last element entered the
    // result. It decides whether a fuse is allowed.
    double accumulated = 0.0;
    bool firstCollapsed = false;
    double firstCollapseLength = 0.0;
};

// Sharp corners and bevels in place of the marked corner arcs.
void treatCorners(ElemList& out, double angle, bool bevel)
{
    // Collected first because the loop below inserts and removes nodes. Each pass releases only
    // its own arc, so the remaining entries stay valid.
    std::vector<Node*> marked;
    for (auto it = out.begin(); !it.atEnd(); it.next())
        if (*it && (*it)->auxFlag && (*it)->isArc())
            marked.push_back(it.current());
    for (Node* n : marked) {
        Node* prevNode = n->prev;
        Node* nextNode = n->next;
        // Neighbours other than the arc itself, and two of them.
        if (prevNode == n || prevNode == nextNode || !prevNode->value || !nextNode->value)
            continue;
        const Elem_Arc& arc = static_cast<const Elem_Arc&>(*n->value);
        Elem& before = *prevNode->value;
        Elem& after = *nextNode->value;
        Vec3 m;
        arc.getPntAtPar(arc.bPar() + arc.length() / 2.0, m);
        const double radius = arc.radius();
        const double sweep = radius > 0.0 ? arc.planLength() / radius : 0.0;
        // Angles are in radians, and the sweep is arc length over radius: 3.1416 / 2 = 1.5708 for
        // a quarter turn of radius 2. An angle of 1.6 makes it sharp, 1.0 leaves it to the bevel.
        // With angle 0 and no bevel the arcs stay.
        if (std::fabs(angle) > sweep) {
            ElemIsectList isects;
            if (!before.intersectExtended(after, true, isects))
                continue;
            Vec3 p = isects.head()->value.point;
            // Curved neighbours can meet twice; the hit closer to the middle of the arc is the one
            // at this corner.
            if (isects.count() > 1) {
                const Vec3& q = isects.head()->next->value.point;
                if (squaredGap(q, m) < squaredGap(p, m))
                    p = q;
            }
            before.setEndPnt(p, false);
            after.setStartPnt(p, false);
        }
        else if (bevel) {
            Vec2 u(arc.getEndPnt().x - arc.getStartPnt().x, arc.getEndPnt().y - arc.getStartPnt().y);
            Vec2 v(before.getEndPnt().x - before.getStartPnt().x, before.getEndPnt().y - before.getStartPnt().y);
            Vec2 w(after.getStartPnt().x - after.getEndPnt().x, after.getStartPnt().y - after.getEndPnt().y);
            for (Vec2* a : { &u, &v, &w }) {
                const double l = std::hypot(a->x, a->y);
                if (l > 0.0) {
                    a->x /= l;
                    a->y /= l;
                }
            }
            // The bevel is the line through the middle of the arc parallel to its chord, cut off
            // by the lines of both neighbours. Both cuts must exist before anything is changed,
            // otherwise the arc stays.
            Vec2 p1, p2;
            if (!intersectLines(m, u, before.getStartPnt(), v, 1e-12, p1)
                || !intersectLines(m, u, after.getEndPnt(), w, 1e-12, p2))
                continue;
            before.setEndPnt(p1, false);
            after.setStartPnt(p2, false);
            const Vec3 a(p1.x, p1.y, before.getEndPnt().z), b(p2.x, p2.y, after.getStartPnt().z);
            out.insert(ElemList::newNode(std::make_unique<Elem_Line>(a, b)), n, 1);
        }
        else {
            continue;
        }
        out.unlink(n);
        ElemList::releaseNode(n);
    }
}

// Plan positions along an element: [lo, hi] is the part to keep.
struct KeepRange {
    Node* node = nullptr;
    double lo = 0.0;
    double hi = 0.0;
};

double planPosition(const Elem& e, double station)
{
    // Converts a station to a plan length: on an element with stations 0 to 10 and plan length 8,
    // station 5 becomes 4. A span of zero gives 0.
    const double span = e.stationSpan();
    return span > 0.0 ? (station - e.bPar()) * e.planLength() / span : 0.0;
}

bool wrongSide(const Elem& e, const Vec3& q, double d)
{
    Vec3 foot;
    double s = 0.0, signedDistance = 0.0;
    e.closestPnt(q, 1e-14, !e.isLine(), foot, s, signedDistance);
    return signedDistance * d < 0.0;
}

void trimOverlaps(ElemList& out, bool closed, double d)
{
    for (auto it = out.begin(); !it.atEnd(); it.next())
        (*it)->setBPar(0.0);
    std::vector<KeepRange> keep;
    // Each pass only removes whole elements and starts again from full lengths, because a removal
    // creates new neighbours. Vertices are moved after the last pass.
    for (;;) {
        keep.clear();
        for (auto it = out.begin(); !it.atEnd(); it.next())
            keep.push_back({ it.current(), 0.0, (*it)->planLength() });
        const size_t n = keep.size();
        if (n < 2)
            break;
        ElemIsectList isects;
        const size_t pairs = closed ? n : n - 1;
        for (size_t k = 0; k < pairs; ++k) {
            // For three elements, a closed contour pairs (2,0), (0,1), (1,2) and an open one
            // (0,1), (1,2).
            KeepRange& b = keep[closed ? (k + n - 1) % n : k];
            KeepRange& c = keep[closed ? k : k + 1];
            const Elem& be = *b.node->value;
            const Elem& ce = *c.node->value;
            if (squaredGap(be.getEndPnt(), ce.getStartPnt()) < 1e-30)
                continue;
            if (be.intersectWithin(ce, false, isects)) {
                const ElemIsect& hit = isects.head()->value;
                b.hi = std::min(b.hi, planPosition(be, hit.stationThis));
                c.lo = std::max(c.lo, planPosition(ce, hit.stationOther));
            }
            else {
                // Without a crossing, an element whose far end lies on the wrong side of its
                // neighbour is dropped whole: hi = -1 is below any lo.
                if (wrongSide(ce, be.getStartPnt(), d))
                    b.hi = -1.0;
                if (wrongSide(be, ce.getEndPnt(), d))
                    c.hi = -1.0;
            }
        }
        bool removed = false;
        for (const KeepRange& r : keep) {
            // Neighbours that cut past each other leave nothing: a length of 5 cut to 2.7 from the
            // end and 3.2 from the start goes. An element without plan length goes as well.
            if (r.lo >= r.hi) {
                out.unlink(r.node);
                ElemList::releaseNode(r.node);
                removed = true;
            }
        }
        if (!removed || out.count() <= 1)
            break;
    }
    if (out.count() < 2)
        return;
    ElemIsectList isects;
    Node* c = closed ? out.head() : out.head()->next;
    const int32_t pairs = closed ? out.count() : out.count() - 1;
    for (int32_t k = 0; k < pairs; ++k, c = c->next) {
        Elem& be = *c->prev->value;
        Elem& ce = *c->value;
        if (squaredGap(be.getEndPnt(), ce.getStartPnt()) < 1e-28)
            continue;
        if (be.intersectWithin(ce, false, isects)) {
            const Vec3 p = isects.head()->value.point;
            be.setEndPnt(p, false);
            ce.setStartPnt(p, false);
        }
    }
}

} // namespace

bool Contour::offset(double d, Contour& result, double sharpAngle, bool bevel) const
{
    if (&result == this) {
        // The result is cleared before the source is read, so offsetting a contour into itself
        // needs a separate target.
        Contour work;
        const bool ok = offset(d, work, sharpAngle, bevel);
        result = work;
        return ok;
    }
    result.clearElements();
    if (m_elems.isEmpty())
        return false;
    // Too small a distance to offset: the result is a plain copy and counts as success.
    if (std::fabs(d) < 1e-4) {
        result = *this;
        return true;
    }
    std::vector<const Elem*> src;
    ElemList::Node* const head = m_elems.head();
    ElemList::Node* n = head;
    do {
        if (n->value)
            src.push_back(n->value.get());
        n = n->next;
    } while (n != head);
    if (src.empty())
        return false;
    // Set up before the result is filled, so that a panic in a later step still leaves it indexed
    // and numbered consistently with the elements it holds.
    OnUnwind guard([&result] {
        result.m_index.reset();
        result.update(kClosingTolerance);
        result.renumber(result.startStation());
    });
    OffsetRun run(result.m_elems, d, m_closed);
    run.run(src);
    if (!result.m_elems.isEmpty()) {
        // The start station is taken before corners are treated and restored by renumber, since
        // both the treatment and the update may alter the first element.
        const double s = result.startStation();
        treatCorners(result.m_elems, sharpAngle, bevel);
        result.update(kClosingTolerance);
        result.renumber(s);
    }
    if (result.m_elems.count() > 1)
        trimOverlaps(result.m_elems, m_closed, d);
    result.m_index.reset();
    result.update(kClosingTolerance);
    // False also when trimming removed everything, as it can when the distance is too large for
    // the shape.
    return !result.m_elems.isEmpty();
}

} // namespace Ulv
