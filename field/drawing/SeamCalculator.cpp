/*
 * Finds the line between two picked contours, offsets it to seam edges, previews them and cuts
 * them into the measurement. computeLine comes first and keeps the picks; setOffset builds the
 * edges from that line, and fitEnd trims or lengthens each edge until it meets the geometry
 * connected to its pick. apply cuts the contours of coplanar layers using copies of the edges,
 * drops what lies between two edges, adds the edges as new polys and then stores the copies back;
 * applyAsStep wraps that in one undo step. Positions are stations along a contour or element, and
 * line and edges use the seam layer's coordinates.
 */
#include "drawing/SeamCalculator.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

#include <QtCore/QLineF>
#include <QtGui/QPainter>
#include <QtGui/QPen>

#include "base/geometry/Elem.h"
#include "base/geometry/ElemLine.h"
#include "drawing/ConnectedChain.h"
#include "library/Library.h"
#include "measurement/MsrCtProfile.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditTransaction.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "sketch/Profile.h"
#include "sketch/ProfileStyle.h"

namespace FieldDrawing {

namespace seam_impl {

using Pieces = std::vector<std::unique_ptr<Ulv::Elem>>;

// Null for an empty contour. The pointer is borrowed from the contour, so callers read what they
// need from it before they remove or replace that element.
Ulv::Elem* firstElem(Ulv::Contour& c)
{
    auto it = c.begin();
    return it.atEnd() ? nullptr : it->get();
}

Ulv::Elem* lastElem(Ulv::Contour& c)
{
    auto it = c.begin();
    it.last();
    return it.atEnd() ? nullptr : it->get();
}

// Moves in plan and keeps z. The direction must have unit length for length to be a real distance;
// a negative length goes backwards.
Ulv::Vec3 planAhead(const Ulv::Vec3& p, const Ulv::Vec2& direction, double length)
{
    return Ulv::Vec3(p.x + direction.x * length, p.y + direction.y * length, p.z);
}

// The outward direction at one end: the end direction at the end, the start direction
// reversed at the start.
Ulv::Vec2 outward(const Ulv::Elem& e, bool atEnd)
{
    Ulv::Vec2 d = atEnd ? e.getEndDir() : e.getStartDir();
    if (!atEnd)
        d.negate();
    Ulv::normalize2D(d);
    return d;
}

Ulv::Vec3 endPointOf(const Ulv::Elem& e, bool atEnd)
{
    return atEnd ? e.getEndPnt() : e.getStartPnt();
}

// A straight line that keeps the identity and colour of the element it stands in for.
std::unique_ptr<Ulv::Elem> lineLike(const Ulv::Elem& model, const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    auto line = std::make_unique<Ulv::Elem_Line>(a, b);
    line->setColor(model.color());
    line->setId(model.id());
    line->aux1 = model.aux1;
    line->aux2 = model.aux2;
    line->aux3 = model.aux3;
    return line;
}

// The contour's element that holds the station (the first whose end lies beyond it).
Ulv::ElemList::Iterator elementAt(Ulv::Contour& c, double station)
{
    // A station on a joint belongs to the element that follows: with elements 0 to 10 and 10 to
    // 25, station 10 gives the second, and station 25 gives end().
    for (auto it = c.begin(); !it.atEnd(); it.next())
        if (*it && (*it)->endStation() > station)
            return it;
    return c.end();
}

// The pieces of an element cut at the stations (ascending, each strictly inside); one copy when
// none lies inside.
Pieces splitAtStations(const Ulv::Elem& e, const std::vector<double>& stations)
{
    Pieces out;
    // Cutting a copy leaves e whole until the caller swaps it out. Stations are not relative to
    // the rest: an element from 0 to 100 cut at 40 and 50 gives 0 to 40, then 40 to 50, then 50 to
    // 100.
    std::unique_ptr<Ulv::Elem> rest = e.cloneUnique();
    for (double s : stations) {
        // Also skips a repeated station, which now lies at the start of the rest. There can
        // therefore be fewer pieces than stations plus one, so callers check the count before they
        // index.
        if (s <= rest->bPar() + SeamCalculator::kTolerance || s >= rest->endStation() - SeamCalculator::kTolerance)
            continue;
        Ulv::ElemList parts;
        if (!rest->split(s, parts) || parts.count() != 2)
            continue;
        auto it = parts.begin();
        out.push_back(std::move(*it));
        it.next();
        rest = std::move(*it);
    }
    out.push_back(std::move(rest));
    return out;
}

// The element at pos replaced by copies of the pieces; pos then names the last of them.
void replaceAt(Ulv::Contour& c, Ulv::ElemList::Iterator& pos, const Pieces& pieces)
{
    // Each insert goes in front of the piece inserted before it, so working backwards leaves the
    // pieces in running order with pos on the first; the last loop then steps on to the final
    // piece.
    c.removeElementAt(pos);
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it)
        c.insertElement(pos, **it);
    for (size_t i = 1; i < pieces.size(); ++i)
        pos.next();
}

// Where a model contour's pieces go when it is cut: the profile that holds the element.
struct ProfileContext {
    // Left null for the seam edges, which are not part of the measurement while they are being
    // split, so no profile is looked up for them.
    TqnSD::MsrDataModel* model = nullptr;
    int32_t layer = -1;
    int32_t poly = -1;
};

// Every piece joins the profile that holds the element it was cut from.
void addPiecesToProfile(const ProfileContext& ctx, const Ulv::Elem& original, const Pieces& pieces)
{
    if (ctx.model == nullptr || pieces.empty())
        return;
    try {
        TqnSD::MsrCtProfileList& list = ctx.model->getCtProfileList();
        // The lookup needs the original element, so this has to run before replaceAt takes that
        // element out of its contour.
        const int32_t index = list.findProfile(ctx.layer, ctx.poly, original);
        if (index < 0)
            return;
        for (const auto& piece : pieces)
            list.get(index).addElement(ctx.layer, ctx.poly, *piece);
    }
    catch (const Ulv::NullPointerException&) {
        // A measurement without a profile list has no profile to follow.
    }
}

// Splits the contour at the stations so that it keeps its elements and gains a vertex at each.
void splitContourAt(Ulv::Contour& c, std::vector<double> stations, const ProfileContext& ctx)
{
    std::stable_sort(stations.begin(), stations.end());
    for (double s : stations) {
        if (s <= c.startStation() + SeamCalculator::kTolerance || s >= c.endStation() - SeamCalculator::kTolerance)
            continue;
        // Looked up afresh for each station, because the previous split replaced elements. A
        // station given twice finds the piece that starts there, yields a single piece and is
        // passed over.
        Ulv::ElemList::Iterator pos = elementAt(c, s);
        if (pos.atEnd())
            continue;
        const Pieces pieces = splitAtStations(**pos, { s });
        if (pieces.size() < 2)
            continue;
        addPiecesToProfile(ctx, **pos, pieces);
        replaceAt(c, pos, pieces);
    }
}

// Two parallel lists: the same index in both is the same crossing, measured along the contour and
// along the element.
struct Interior {
    std::vector<double> onContour;
    std::vector<double> onElement;
};

Interior interiorCrossings(Ulv::Contour& contour, const Ulv::Elem& element)
{
    Interior out;
    for (const ContourElemCrossing& x : crossingsOf(contour, element)) {
        // A crossing at an end of the element needs no cut, so it is left out here. Crossings at
        // the ends of the contour stay in and are skipped later by splitContourAt.
        if (x.onElement > element.bPar() + SeamCalculator::kTolerance
            && x.onElement < element.endStation() - SeamCalculator::kTolerance) {
            out.onContour.push_back(x.onContour);
            out.onElement.push_back(x.onElement);
        }
    }
    return out;
}

// True when the point is nearer than the gap width to both boundaries. With a width of 10, a point
// 4 from one edge and 6 from the other is inside; a point 3 outside one edge is 13 from the other
// and is not.
bool insideGap(const Ulv::Vec3& p, std::vector<Ulv::Contour>& boundaries, double width)
{
    for (Ulv::Contour& b : boundaries) {
        Ulv::ContourPoint nearest;
        double distance = 0.0;
        // Written as a negated less-than so that a distance that is not a number also counts as
        // outside.
        if (!b.nearestPoint(Ulv::Vec2(p.x, p.y), nearest, distance) || !(std::fabs(distance) < width))
            return false;
    }
    return true;
}

// Cuts the contour of one poly of a coplanar layer against the seam edges.
bool cutContour(Ulv::Contour& c, const Ulv::Trf2& toSeam, std::vector<Ulv::Contour>& edges,
    std::vector<Ulv::Contour>& boundaries, double width, const ProfileContext& ctx)
{
    bool changed = false;
    auto pos = c.begin();
    while (!pos.atEnd()) {
        if (!*pos) {
            pos.next();
            continue;
        }
        const Ulv::Elem& original = **pos;
        // Crossings are sought on a copy in the seam layer's coordinates. Giving the copy the
        // original's start station lets the stations found on it be used to cut the original,
        // which stays in its own layer's coordinates.
        std::unique_ptr<Ulv::Elem> m = TqnSD::transformedCopy(original, toSeam);
        m->setBPar(original.bPar());
        m->update();

        const Interior first = interiorCrossings(edges[0], *m);
        // The edge gains a vertex wherever a contour meets it. The boundaries are separate copies,
        // so these splits do not alter the gap test.
        splitContourAt(edges[0], first.onContour, ProfileContext {});
        // With a single line there is no gap: the element is divided where the line crosses it and
        // nothing is removed.
        if (edges.size() == 1) {
            std::vector<double> cuts = first.onElement;
            std::sort(cuts.begin(), cuts.end());
            const Pieces pieces = splitAtStations(original, cuts);
            if (pieces.size() > 1) {
                addPiecesToProfile(ctx, original, pieces);
                replaceAt(c, pos, pieces);
                changed = true;
            }
            pos.next();
            continue;
        }

        const Interior second = interiorCrossings(edges[1], *m);
        splitContourAt(edges[1], second.onContour, ProfileContext {});
        std::vector<double> cuts = first.onElement;
        cuts.insert(cuts.end(), second.onElement.begin(), second.onElement.end());
        // Crossings with both edges are merged into running order, since the choices below depend
        // on which comes first along the element, not on which edge it belongs to.
        std::sort(cuts.begin(), cuts.end());

        Ulv::Vec2 startDir = m->getStartDir();
        Ulv::Vec2 endDir = m->getEndDir();
        Ulv::normalize2D(startDir);
        Ulv::normalize2D(endDir);
        // An end may lie exactly on an edge, where the gap test would be undecided, so the test
        // points sit a little way into the element: forward from its start, back from its end.
        const Ulv::Vec3 startTest = planAhead(m->getStartPnt(), startDir, SeamCalculator::kInsideProbe);
        const Ulv::Vec3 endTest = planAhead(m->getEndPnt(), endDir, -SeamCalculator::kInsideProbe);
        const bool startInside = insideGap(startTest, boundaries, width);

        if (cuts.empty()) {
            // Without a crossing the element is dropped when both ends test inside. Removal leaves
            // pos on the following element, so the loop goes on without stepping.
            if (startInside && insideGap(endTest, boundaries, width)) {
                c.removeElementAt(pos);
                changed = true;
                continue;
            }
            pos.next();
            continue;
        }
        Pieces kept;
        bool revisitLast = false;
        // One crossing means the element enters or leaves the gap once: if it starts inside, the
        // second piece is kept, otherwise the first.
        if (cuts.size() == 1) {
            Pieces pieces = splitAtStations(original, { cuts[0] });
            if (pieces.size() == 2)
                kept.push_back(std::move(pieces[startInside ? 1 : 0]));
            else
                kept = std::move(pieces);
        }
        else {
            // Starting outside, an element from 0 to 100 with cuts at 40 and 50 keeps 0 to 40 and
            // 50 to 100. Starting inside, it leaves the gap at the first cut and enters again at
            // the second, so the middle piece is kept.
            Pieces pieces = splitAtStations(original, { cuts[0], cuts[1] });
            if (pieces.size() == 3) {
                if (startInside) {
                    kept.push_back(std::move(pieces[1]));
                }
                else {
                    kept.push_back(std::move(pieces[0]));
                    kept.push_back(std::move(pieces[2]));
                    // Further crossings of the kept end piece are handled when the visit reaches it.
                    revisitLast = cuts.size() > 2;
                }
            }
            else {
                kept = std::move(pieces);
            }
        }
        // Must come before replaceAt, because original refers to the element that replaceAt
        // removes.
        addPiecesToProfile(ctx, original, kept);
        replaceAt(c, pos, kept);
        changed = true;
        // Staying on the last kept piece makes the loop treat it as a new element. The cut just
        // made is now its start and no longer counts as interior, so the remaining crossings
        // shrink with each visit.
        if (!revisitLast)
            pos.next();
    }
    return changed;
}

} // namespace seam_impl

// Wraps a copy of the element in a contour of its own so that the contour intersection can be
// used. The element itself is not changed.
std::vector<ContourElemCrossing> crossingsOf(Ulv::Contour& contour, const Ulv::Elem& element)
{
    std::vector<ContourElemCrossing> out;
    Ulv::Contour one;
    one.append(element.cloneUnique());
    one.update();
    for (Ulv::ContourCrossing& x : Ulv::Contour::intersectionPoints(contour, one)) {
        const ContourElemCrossing c { x.onA.station(), x.onB.station() };
        // A repeat must match in both stations. Crossings at one contour station but different
        // element stations are both kept, while a point reported twice would otherwise count as
        // two cuts.
        const bool repeated = std::any_of(out.begin(), out.end(), [&](const ContourElemCrossing& earlier) {
            return std::fabs(earlier.onContour - c.onContour) <= SeamCalculator::kTolerance
                && std::fabs(earlier.onElement - c.onElement) <= SeamCalculator::kTolerance;
        });
        if (!repeated)
            out.push_back(c);
    }
    return out;
}

// Lengthens a copy of source with straight pieces along its end directions, as far as the other
// contour's ends project beyond it. If source runs along x from 0 to 10 and other from -2 to 13,
// it gains 2 in front and 3 behind. Without this, a point beside the longer edge's end would be
// measured to the shorter edge's corner and could fall out of the gap.
Ulv::Contour extendedToMatch(const Ulv::Contour& source, const Ulv::Contour& other)
{
    Ulv::Contour c(source);
    auto& o = const_cast<Ulv::Contour&>(other);
    const Ulv::Elem* f = seam_impl::firstElem(c);
    const Ulv::Elem* l = seam_impl::lastElem(c);
    const Ulv::Elem* of = seam_impl::firstElem(o);
    const Ulv::Elem* ol = seam_impl::lastElem(o);
    if (f == nullptr || l == nullptr || of == nullptr || ol == nullptr)
        return c;
    const Ulv::Vec3 b = of->getStartPnt();
    const Ulv::Vec3 a = ol->getEndPnt();

    const Ulv::Vec3 s = f->getStartPnt();
    Ulv::Vec2 u = f->getStartDir();
    Ulv::normalize2D(u);
    const double before = -((b.x - s.x) * u.x + (b.y - s.y) * u.y);
    const Ulv::Vec3 t = l->getEndPnt();
    Ulv::Vec2 v = l->getEndDir();
    Ulv::normalize2D(v);
    const double after = (a.x - t.x) * v.x + (a.y - t.y) * v.y;
    // Read before the piece in front is inserted. The lengthened contour is numbered from this
    // value, so its stations no longer match those of source.
    const double start = c.startStation();
    if (before > SeamCalculator::kTolerance) {
        auto pos = c.begin();
        c.insertElement(pos, Ulv::Elem_Line(seam_impl::planAhead(s, u, -before), s));
    }
    if (after > SeamCalculator::kTolerance)
        c.appendElement(Ulv::Elem_Line(t, seam_impl::planAhead(t, v, after)));
    c.renumber(start);
    return c;
}

SeamCalculator::SeamCalculator(SeamLineBuilder builder)
    : m_builder(std::move(builder))
{
}

void SeamCalculator::reset()
{
    m_seam = Ulv::Contour();
    m_edges.clear();
}

// Returns false when there is no builder or no line results. The picks are kept because setOffset
// later fits the start of each edge to the first and the end to the second.
bool SeamCalculator::computeLine(const TqnSD::MsrPickContResult& first, const TqnSD::MsrPickContResult& second)
{
    m_seam = Ulv::Contour();
    if (!m_builder)
        return false;
    Ulv::ElemList list;
    m_builder(list, first, second);
    if (list.isEmpty())
        return false;
    m_first = first;
    m_second = second;
    m_seamLayer = first.layerIndex();
    Ulv::Contour line(list);
    line.renumber(0.0);
    line.update();
    m_seam = std::move(line);
    return !m_seam.isEmpty();
}

// The edges are cleared first and stored again once every one has been built, so a failure leaves
// none rather than one of two. Direction and offset are taken over even then.
bool SeamCalculator::setOffset(int32_t direction, double offset, double limitAngle)
{
    m_direction = direction;
    m_offset = offset;
    // No edge end may move further than half the seam's length: on a seam 100 long, a meeting
    // point 60 away from the end is refused.
    const double endLimit = (m_seam.endStation() - m_seam.startStation()) / 2.0;
    m_edges.clear();
    std::vector<double> distances;
    switch (direction) {
    case SeamDirectionLeft:
        distances = { offset };
        break;
    case SeamDirectionRight:
        distances = { -offset };
        break;
    case SeamDirectionMiddle:
        // The offset is the full gap width here: 20 puts one edge at 10 and the other at -10. On
        // one side, the gap lies between the edge and the seam line itself.
        distances = { offset / 2.0, -offset / 2.0 };
        break;
    default:
        // Without a direction there are no edges, which counts as success; apply then cuts along
        // the seam line alone.
        return true;
    }
    std::vector<Ulv::Contour> edges;
    for (double d : distances) {
        std::optional<Ulv::Contour> edge = buildEdge(d, limitAngle, endLimit);
        if (!edge)
            return false;
        edges.push_back(std::move(*edge));
    }
    m_edges = std::move(edges);
    return true;
}

std::optional<Ulv::Contour> SeamCalculator::buildEdge(double d, double limitAngle, double endLimit) const
{
    Ulv::Contour edge;
    if (m_seam.isEmpty() || !m_seam.offset(d, edge, limitAngle, false) || edge.isEmpty())
        return std::nullopt;
    edge.reorder();
    edge.renumber(0.0);
    edge.update();
    // The start is fitted first. fitEnd numbers the edge anew from 0, so the second call reads the
    // end station of the edge as already fitted.
    if (!fitEnd(edge, m_first, false, endLimit) || !fitEnd(edge, m_second, true, endLimit))
        return std::nullopt;
    return edge;
}

// Collects two kinds of meeting points with the picked chain, real crossings of the edge and hits
// straight ahead of its end, and returns the one nearest to that end; nothing when there is none.
std::optional<SeamCalculator::Crossing> SeamCalculator::nearestCrossing(
    Ulv::Contour& edge, const TqnSD::MsrPickContResult& pick, bool atEnd) const
{
    TqnSD::MsrDataModel* model = pick.model();
    const Ulv::Elem* endElem = atEnd ? seam_impl::lastElem(edge) : seam_impl::firstElem(edge);
    if (model == nullptr || endElem == nullptr || m_seamLayer < 0 || m_seamLayer >= model->layers().count())
        return std::nullopt;
    const double c0 = atEnd ? edge.endStation() : edge.startStation();
    const Ulv::Vec3 probeStart = seam_impl::endPointOf(*endElem, atEnd);
    const Ulv::Vec2 dir = seam_impl::outward(*endElem, atEnd);
    // A line one unit long that points outward from the end; it gives the direction, and the
    // intersection is taken on its extension.
    const Ulv::Elem_Line probe(probeStart, seam_impl::planAhead(probeStart, dir, 1.0));
    const TqnSD::MsrLayer& seamLayer = model->layers()[m_seamLayer];

    std::optional<Crossing> best;
    const auto offer = [&best](double station, double distance) {
        // The strict comparison keeps the earlier offer on a tie, so a real crossing wins over a
        // hit ahead at the same distance on the same element.
        if (!best || distance < best->distance)
            best = Crossing { station, distance };
    };
    for (const ChainEntry& entry : collectConnectedChain(*model, pick.layerIndex(), pick.polyIndex(), pick.element())) {
        std::unique_ptr<Ulv::Elem> copy = entry.element->cloneUnique();
        // The chain may run into other layers. Their elements are compared as copies brought into
        // the seam layer's coordinates, and skipped when no transform can be composed.
        if (entry.layer != m_seamLayer) {
            Ulv::Trf2 t;
            if (!model->layers()[entry.layer].composeTransform(seamLayer, t))
                continue;
            copy->transform(t);
        }
        for (const ContourElemCrossing& x : crossingsOf(edge, *copy))
            offer(x.onContour, std::fabs(x.onContour - c0));

        Ulv::ElemIsectList hits;
        copy->intersectExtended(probe, true, hits);
        for (auto it = hits.begin(); !it.atEnd(); it.next()) {
            const Ulv::ElemIsect& hit = *it;
            // The hit must lie on the chain element itself, not on its extension, give or take the
            // tolerance.
            if (hit.stationThis < copy->bPar() - kTolerance || hit.stationThis > copy->endStation() + kTolerance)
                continue;
            Ulv::Vec3 toHit = hit.point - probeStart;
            toHit.normalize();
            const Ulv::Vec3 ahead(dir.x, dir.y, 0.0);
            // Unit vectors are compared, so a hit behind the end, which differs by a length of 2,
            // is dropped.
            if ((toHit - ahead).length() > kTolerance)
                continue;
            const double distance = hit.stationOther - probe.bPar();
            // The station may lie outside the edge: on an edge from 0 to 80, a hit 5 ahead gives
            // 85 at the end and -5 at the start. fitEnd takes that as a call to lengthen.
            offer(atEnd ? c0 + distance : c0 - distance, distance);
        }
    }
    return best;
}

// Leaves the end alone if it already meets the chain, cuts the edge back if the meeting point lies
// within it, and lengthens it otherwise. False means no meeting point within endLimit or a failed
// split.
bool SeamCalculator::fitEnd(Ulv::Contour& edge, const TqnSD::MsrPickContResult& pick, bool atEnd, double endLimit) const
{
    const std::optional<Crossing> x = nearestCrossing(edge, pick, atEnd);
    if (!x || x->distance > endLimit)
        return false;
    const double start = edge.startStation();
    const double end = edge.endStation();
    const double b = atEnd ? end : start;
    if (std::fabs(x->station - b) < kTolerance)
        return true;
    if (x->station > start && x->station < end) {
        Ulv::ContourPoint p(edge, x->station);
        Ulv::Contour tail;
        if (!p.isValid() || !edge.splitOff(p, tail))
            return false;
        // The split leaves the front part in edge and the rest in tail. At the end the tail is
        // dropped; at the start it is the part to keep.
        if (!atEnd)
            edge = std::move(tail);
    }
    else {
        Ulv::Elem* e = atEnd ? seam_impl::lastElem(edge) : seam_impl::firstElem(edge);
        const Ulv::Vec3 from = seam_impl::endPointOf(*e, atEnd);
        const Ulv::Vec3 to = seam_impl::planAhead(from, seam_impl::outward(*e, atEnd), std::fabs(x->station - b));
        auto pos = edge.begin();
        if (atEnd)
            pos.last();
        // A straight end element is replaced by a longer one. Any other kind keeps its shape and
        // gets a straight line added in its end direction.
        if (e->isLine()) {
            // Built before the removal below, because e points to the element that is about to be
            // removed.
            const std::unique_ptr<Ulv::Elem> line
                = atEnd ? seam_impl::lineLike(*e, e->getStartPnt(), to) : seam_impl::lineLike(*e, to, e->getEndPnt());
            edge.removeElementAt(pos);
            edge.insertElement(pos, *line);
        }
        else if (atEnd) {
            edge.appendElement(*seam_impl::lineLike(*e, from, to));
        }
        else {
            edge.insertElement(pos, *seam_impl::lineLike(*e, to, from));
        }
    }
    edge.renumber(0.0);
    edge.update();
    return !edge.isEmpty();
}

void SeamCalculator::paint(QPainter& painter, const SeamView& view, const Ulv::Trf3& placement) const
{
    const Ulv::Trf3 toScreen = view.layerToScreen(placement);
    // A seam layer whose plane the view cannot map shows no preview.
    for (const auto& row : toScreen.m)
        for (double v : row)
            if (!std::isfinite(v))
                return;
    painter.save();
    QPen red(QColor(Qt::red), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin);
    painter.setPen(red);
    // With two edges the seam line is left out; with one or none it is drawn as the other side of
    // the gap or as the seam itself.
    if (m_edges.size() < 2 && !m_seam.isEmpty())
        view.drawContour(painter, m_seam, toScreen);
    for (const Ulv::Contour& e : m_edges)
        view.drawContour(painter, e, toScreen);

    if (!m_edges.empty() && m_direction != SeamDirectionNone && !m_seam.isEmpty()) {
        auto& seam = const_cast<Ulv::Contour&>(m_seam);
        const double c = (seam.startStation() + seam.endStation()) / 2.0;
        Ulv::Vec3 p;
        Ulv::Vec2 t(0.0, 0.0);
        const auto holder = seam_impl::elementAt(seam, c);
        if (!holder.atEnd() && *holder) {
            (*holder)->getPntAtPar(c, p);
            (*holder)->getDirAtPar(c, t);
            Ulv::normalize2D(t);
        }
        // Layer units are turned into pixels with this factor, so the arrows keep their size at
        // any zoom: at a scale of 2, kArrowLength pixels are kArrowLength / 2 layer units.
        const double s = std::hypot(std::hypot(toScreen.m[0][0], toScreen.m[0][1]), toScreen.m[0][2]);
        const auto screen = [&toScreen](const Ulv::Vec3& q) {
            Ulv::Vec3 r = q;
            toScreen.apply(r);
            return QPointF(r.x, r.y);
        };
        const auto arrow = [&](const Ulv::Vec2& w) {
            if (!(s > 0.0) || !std::isfinite(s))
                return;
            const Ulv::Vec2 n(-w.y, w.x);
            const Ulv::Vec3 tip = seam_impl::planAhead(p, w, kArrowLength / s);
            const Ulv::Vec3 base = seam_impl::planAhead(p, w, kArrowHead / s);
            const QPointF tipS = screen(tip);
            painter.drawLine(QLineF(screen(p), tipS));
            painter.drawLine(QLineF(screen(seam_impl::planAhead(base, n, kArrowHead / s)), tipS));
            painter.drawLine(QLineF(screen(seam_impl::planAhead(base, n, -kArrowHead / s)), tipS));
        };
        painter.setPen(QPen(QColor(Qt::blue), 3.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // Left is the tangent turned a quarter counterclockwise in layer coordinates: (1, 0) gives
        // (0, 1). It is the side of the positive offset in setOffset.
        if (m_direction == SeamDirectionLeft || m_direction == SeamDirectionMiddle)
            arrow(Ulv::Vec2(-t.y, t.x));
        if (m_direction == SeamDirectionRight || m_direction == SeamDirectionMiddle)
            arrow(Ulv::Vec2(t.y, -t.x));
    }
    painter.restore();
}

// Changes the measurement directly and opens no undo step. If something throws part way, contours
// already cut stay cut, so callers that need all or nothing use applyAsStep.
SeamCalculator::ApplyResult SeamCalculator::apply(TqnSD::MsrDataModel& model, const Tqn::LibraryId& profileId)
{
    if (m_seam.isEmpty())
        return ApplyResult::NoSeam;
    if (m_seamLayer < 0 || m_seamLayer >= model.layers().count())
        return ApplyResult::NoLayer;
    TqnSD::MsrLayer& seamLayer = model.layers()[m_seamLayer];

    // The record's own line and edges change only once everything has been written.
    std::vector<Ulv::Contour> edges(m_edges.begin(), m_edges.end());
    // The seam line stands in for the missing edge and is always last, which the store-back at the
    // end relies on.
    if (edges.size() < 2)
        edges.push_back(m_seam);
    std::vector<Ulv::Contour> boundaries;
    if (edges.size() == 2) {
        boundaries.push_back(extendedToMatch(edges[0], edges[1]));
        boundaries.push_back(extendedToMatch(edges[1], edges[0]));
    }

    std::set<std::pair<int32_t, int32_t>> touched;
    TqnSD::MsrLayerList& layers = model.layers();
    for (int32_t i = 0; i < layers.count(); ++i) {
        TqnSD::MsrLayer& layer = layers[i];
        // The seam layer needs no transform of its own. Another layer is cut when it shares the
        // seam layer's plane and a transform between the two can be composed.
        Ulv::Trf2 toSeam;
        if (i != m_seamLayer
            && (!layer.isSamePlane(seamLayer.planeTransformation()) || !layer.composeTransform(seamLayer, toSeam)))
            continue;
        for (int32_t j = 0; j < layer.count(); ++j) {
            TqnSD::MsrPoly* poly = layer.polyAt(j);
            if (poly == nullptr || poly->contour() == nullptr || poly->contour()->isEmpty())
                continue;
            if (seam_impl::cutContour(
                    *poly->contour(), toSeam, edges, boundaries, m_offset, seam_impl::ProfileContext { &model, i, j }))
                touched.insert({ i, j });
            if (m_faultHook)
                m_faultHook();
        }
    }

    // The seam profile: one the measurement has for that library item, else a new one read from
    // the active library.
    TqnSD::MsrCtProfile* profile = nullptr;
    // Item number 0 means no profile is wanted. If the active library cannot be opened, the edges
    // are still added, without a profile.
    if (profileId.item != 0) {
        TqnSD::MsrCtProfileList& list = model.getCtProfileList();
        for (int32_t k = 0; k < list.count() && profile == nullptr; ++k)
            if (list.get(k).shape() != nullptr && list.get(k).shape()->id == profileId)
                profile = &list.get(k);
        if (profile == nullptr) {
            if (std::shared_ptr<Tqn::Library> library = Tqn::Library::openActiveLibrary()) {
                QColor colour(Qt::black);
                Tqn::ProfileStyle style;
                style.lineWidth = 3;
                const Tqn::Profile record = library->itemRecord(profileId, &colour, &style);
                auto made = std::make_unique<TqnSD::MsrCtProfile>(&list, &record);
                profile = made.get();
                // The list takes ownership here; profile goes on pointing to the same object.
                list.append(made.release());
                // Drops the alpha byte so the colour compares with the stored form: 0xFF102030
                // becomes 0x102030.
                const uint32_t rgb = static_cast<uint32_t>(colour.rgb()) & 0x00FFFFFFu;
                if (profile->lineWidth() != style.lineWidth || profile->color() != rgb) {
                    profile->setLineWidth(style.lineWidth);
                    profile->setColor(rgb);
                    list.markModified();
                }
                profile->setDashPattern(style.dashPattern);
            }
        }
    }

    // The new polys are added after the cutting loop, so the edges are not cut against themselves.
    for (const Ulv::Contour& edge : edges) {
        TqnSD::MsrPoly* poly = model.newPoly(seamLayer, true);
        if (poly == nullptr)
            continue;
        poly->setContour(new Ulv::Contour(edge), false);
        // Relies on newPoly having put the poly last in the seam layer.
        const int32_t polyIndex = seamLayer.count() - 1;
        touched.insert({ m_seamLayer, polyIndex });
        if (profile != nullptr) {
            auto& own = const_cast<Ulv::Contour&>(*poly->contour());
            for (auto it = own.begin(); !it.atEnd(); it.next())
                if (*it)
                    profile->addElement(m_seamLayer, polyIndex, **it);
        }
    }

    TqnSD::MsrEditTransaction marks(model);
    for (const auto& [layer, poly] : touched)
        marks.touch(layer, poly);
    model.markChanged();

    // Everything is written: the record keeps the edges with their new vertices.
    if (m_edges.size() == 2) {
        m_edges[0] = std::move(edges[0]);
        m_edges[1] = std::move(edges[1]);
    }
    else {
        if (m_edges.size() == 1)
            m_edges[0] = std::move(edges[0]);
        // The last entry is the seam line whether or not there was an offset edge before it.
        m_seam = std::move(edges.back());
    }
    return ApplyResult::Done;
}

// The same checks as in apply come first, so a call that cannot do anything opens no step.
SeamCalculator::ApplyResult SeamCalculator::applyAsStep(TqnSD::MsrDataModel& model, const Tqn::LibraryId& profileId)
{
    if (m_seam.isEmpty())
        return ApplyResult::NoSeam;
    if (m_seamLayer < 0 || m_seamLayer >= model.layers().count())
        return ApplyResult::NoLayer;
    TqnSD::MsrUndoStack& history = model.undoStack();
    // Covers every layer, because apply may cut contours in any layer coplanar with the seam.
    history.beginRangeStep(model, 0, model.layers().count() - 1);
    ApplyResult result = ApplyResult::NoSeam;
    try {
        result = apply(model, profileId);
    }
    catch (...) {
        // Takes back the contours cut before the exception, which is then passed on to the caller.
        history.revertStep();
        throw;
    }
    if (result == ApplyResult::Done) {
        history.commitStep();
        model.markChanged();
    }
    else {
        history.discardStep();
    }
    return result;
}

} // namespace FieldDrawing
