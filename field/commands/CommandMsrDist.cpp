/*
 * Measures distances between two picked points, path lengths along a contour and the Z value of a
 * picked Z line, and draws each result over the view. The distance and length commands work as a
 * two-step cycle: the first good press stores a pick and sets the count to 1, the second computes
 * the value and sets the count back to 0, while both picks stay valid so that paint can go on
 * showing the result. Points are kept in model coordinates and, for the axis distances, also in
 * the coordinates of the first pick's layer. Path lengths come from walking the contour's elements
 * as a ring in either direction, and painting repeats the walk in the direction that was chosen.
 * The Z line command needs a single press and switches two display options on while it is active,
 * restoring them afterwards.
 */
#include "commands/CommandMsrDist.h"

#include <QtGui/QPainter>

#include <cmath>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace msr_dist {

// Largest distance between the end of one element and the start of the next at which walkPath
// still counts them as joined; a gap of exactly this size passes.
constexpr double kPathGap = 0.0002;

Ulv::Vec3 toScreen(const Ulv::Trf3& view, const Ulv::Vec3& p)
{
    return view * p;
}

// Pixels per unit, taken as the length of the matrix's first row. The third component counts too,
// so a tilted view keeps its scale: a row of (3, 0, 4) gives 5.
double viewScale(const Ulv::Trf3& t)
{
    return std::sqrt(t.m[0][0] * t.m[0][0] + t.m[0][1] * t.m[0][1] + t.m[0][2] * t.m[0][2]);
}

// Keeps NaN and infinite coordinates, which a degenerate transformation can produce, away from the
// painter.
bool finite(const Ulv::Vec3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The six points and their three segments: extension line 1, extension line 2, dimension line.
void dimensionFrom(
    const Ulv::Vec3& f, const Ulv::Vec3& s, const Ulv::Vec3& c, const Ulv::Vec3& n, std::array<Ulv::Vec3, 6>& out)
{
    // The length of n sets the unit of the offsets: a unit vector for points already in pixels, 1
    // / scale for points in layer units. The corner c is where the second extension line meets the
    // dimension's direction; it equals s for an aligned dimension. With f (0, 0), s (30, -40), c
    // (30, 0) and n (0, 1) the second extension line runs from (30, -30) to (30, 25) and the
    // dimension line from (0, 21.25) to (30, 21.25).
    out[0] = f + n * 10.0;
    out[1] = f + n * 25.0;
    out[2] = s + n * 10.0;
    out[3] = c + n * 25.0;
    out[4] = f + n * 21.25;
    out[5] = c + n * 21.25;
}

void drawSegments(QPainter* painter, const std::array<Ulv::Vec3, 6>& screen)
{
    // Points pair up as 0-1, 2-3 and 4-5, the order in which dimensionFrom fills them; z is
    // dropped.
    for (int32_t i = 0; i < 6; i += 2)
        painter->drawLine(QPointF(screen[i].x, screen[i].y), QPointF(screen[i + 1].x, screen[i + 1].y));
}

// The elements of a picked contour with the positions of the two picked ones.
struct Walk {
    // Borrowed from the contour: a Walk must not outlive it or a change to its elements.
    std::vector<const Ulv::Elem*> elements;
    // Both positions mean something only after walkOf has returned true; 0 is also a real
    // position.
    std::size_t from = 0;
    std::size_t to = 0;
};

// Lists the elements of the first pick's contour and finds both picks by address, not by shape. It
// fails when the second element is not in that contour, and the list may then be filled already.
// Both positions are equal when one element was picked twice.
bool walkOf(const TqnSD::MsrPickContResult& from, const TqnSD::MsrPickContResult& to, Walk& walk)
{
    const Ulv::Elem* a = from.element();
    const Ulv::Elem* b = to.element();
    TqnSD::MsrPoly* poly = from.getPoly();
    Ulv::Contour* contour = poly ? poly->contour() : nullptr;
    if (!a || !b || !contour)
        return false;
    bool hasA = false;
    bool hasB = false;
    for (auto it = contour->begin(); !it.atEnd(); it.next()) {
        const Ulv::Elem* e = it->get();
        if (e == a) {
            walk.from = walk.elements.size();
            hasA = true;
        }
        if (e == b) {
            walk.to = walk.elements.size();
            hasB = true;
        }
        walk.elements.push_back(e);
    }
    return hasA && hasB;
}

// Adds up whole elements, both picked ones included, from one to the other in the given direction.
// For a closed contour of lengths 5, 3 and 4, going from element 0 to element 2 gives 5 + 3 + 4 =
// 12 forward and 5 + 4 = 9 backward. The result is written only on success.
bool walkPath(const TqnSD::MsrPickContResult& from, const TqnSD::MsrPickContResult& to, bool forward, double& out)
{
    Walk walk;
    if (!walkOf(from, to, walk))
        return false;
    const std::size_t n = walk.elements.size();
    std::size_t at = walk.from;
    const Ulv::Elem* current = walk.elements[at];
    double length = current->planLength();
    Ulv::Vec3 point = forward ? current->getEndPnt() : current->getStartPnt();
    // Every element is visited at most once: the second is reached within n steps or never.
    for (std::size_t steps = 0; at != walk.to; ++steps) {
        if (steps >= n)
            return false;
        // The index wraps around the list. Adding n before taking 1 away keeps the unsigned value
        // from going below 0: backward from 0 with n = 3 gives 2.
        at = forward ? (at + 1) % n : (at + n - 1) % n;
        current = walk.elements[at];
        const Ulv::Vec3& joint = forward ? current->getStartPnt() : current->getEndPnt();
        // This also decides whether the wrap is allowed: on an open contour the last element does
        // not meet the first, so the path ends here. Written as a negated comparison so that a NaN
        // distance fails as well.
        if (!(joint.distance(point) <= kPathGap))
            return false;
        length += current->planLength();
        point = forward ? current->getEndPnt() : current->getStartPnt();
    }
    out = length;
    return true;
}

} // namespace msr_dist
} // namespace

using namespace msr_dist;

// ---------------------------------------------------------------- drawing an element

void drawElementOnView(QPainter* painter, const Ulv::Elem& element, const Ulv::Trf3& transform)
{
    if (!painter)
        return;
    // A line needs just its two transformed ends; curves go on to the checks below, which depend
    // on their size on screen.
    if (element.isLine()) {
        const Ulv::Vec3 a = transform * element.getStartPnt();
        const Ulv::Vec3 b = transform * element.getEndPnt();
        painter->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
        return;
    }
    if (element.isCircle()) {
        const Ulv::Vec2& c = static_cast<const Ulv::Elem_Circle&>(element).centre();
        const double r
            = std::hypot(element.getStartPnt().x - c.x, element.getStartPnt().y - c.y) * viewScale(transform);
        // A circle of a pixel or less is drawn as a dot at its centre, so that it stays visible
        // when zoomed far out. A NaN radius takes this branch too.
        if (!(r > 1.0)) {
            const Ulv::Vec3 m = transform * Ulv::Vec3(c.x, c.y, element.getStartPnt().z);
            painter->drawPoint(QPointF(m.x, m.y));
            return;
        }
    }
    // Arcs and circles: chords within half a pixel, a line for a radius of a pixel or less.
    FieldDrawing::DrawingFrame::drawArc(painter, element, transform);
}

// ---------------------------------------------------------------- distance

CommandMsrDist::CommandMsrDist(CmdStack* stack, Tqn::Ipc::ServiceProxies* services, int32_t mode)
    : DrawingCommand(stack, services)
    , m_mode(mode < Horizontal || mode > Aligned ? Aligned : mode)
{
}

void CommandMsrDist::onActivate()
{
    if (!takeViewWithModel())
        return;
    // The picks get the present model before they are cleared, so nothing from an earlier
    // activation is measured or painted.
    m_first.setModel(model());
    m_second.setModel(model());
    m_first.clear();
    m_second.clear();
    m_count = 0;
    m_distance = 0.0;
    updatePrompt();
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    m_view->setDisplayCompensatedContour(true);
}

void CommandMsrDist::onResume()
{
    // With one point picked, its marker is put back so that the user can go on with the second.
    // After a finished measurement the count is 0 and the markers are removed.
    if (m_count == 1 && m_first.isValid())
        showMarker(1, m_firstPoint);
    else if (m_count == 0)
        clearHighlight();
    updatePrompt();
}

void CommandMsrDist::onDeactivate()
{
    clearHighlight();
    repaint();
}

void CommandMsrDist::updatePrompt()
{
    if (PromptSink* p = panel()) {
        p->setCmdMode(true, true);
        p->setText(PromptValueLabel, tr("Distance:"));
        p->setText(PromptUnits, Tqn::currentUnitName());
        showLength(m_distance);
    }
    // A count of 0 covers both the start and a finished measurement, since the next press begins a
    // new one.
    setPromptMessage(m_count == 1 ? tr("Select the second point") : tr("Select the first point"));
}

void CommandMsrDist::press(const QPoint& at)
{
    if (!m_view || !model()) {
        finish();
        return;
    }
    const Ulv::Trf3& view = m_view->display().composite();
    // A pick can yield an end point well away from the press, such as the far end of a long
    // element, so the point is checked again on screen against the pick radius. The negated
    // comparison refuses NaN too.
    const auto farFromPress = [&](const Ulv::Vec3& p) {
        const Ulv::Vec3 s = toScreen(view, p);
        return !(std::hypot(s.x - at.x(), s.y - at.y()) <= kPickRadius);
    };
    if (m_count == 0) {
        // The point is needed in both systems: layer coordinates for the horizontal and vertical
        // distances, model coordinates for the aligned distance, the markers and the check against
        // the press.
        const std::optional<Ulv::Vec3> local
            = pickAt(m_first, at, TqnSD::MsrAbstractPickResult::EndPointKind) ? pickLayerPoint(m_first) : std::nullopt;
        const std::optional<Ulv::Vec3> point = local ? pickModelPoint(m_first) : std::nullopt;
        if (!point) {
            m_first.clear();
            warnBeep();
            return;
        }
        m_firstLocal = *local;
        m_firstPoint = *point;
        if (farFromPress(m_firstPoint)) {
            warnBeep();
            m_first.clear();
            return;
        }
        m_count = 1;
        // Without a valid second pick screenDimension returns false, so the previous dimension
        // disappears at the repaint.
        m_second.clear();
        clearHighlight();
        showMarker(1, m_firstPoint);
        repaint();
        updatePrompt();
        return;
    }
    // From here on a refused press clears the second pick alone and leaves the count at 1: the
    // first point is kept and the user can try the second again.
    const std::optional<Ulv::Vec3> point
        = pickAt(m_second, at, TqnSD::MsrAbstractPickResult::EndPointKind) ? pickModelPoint(m_second) : std::nullopt;
    const TqnSD::MsrLayer* firstLayer = m_first.getLayer();
    const TqnSD::MsrLayer* secondLayer = point ? m_second.getLayer() : nullptr;
    if (!point || !firstLayer || !secondLayer) {
        m_second.clear();
        warnBeep();
        return;
    }
    // Horizontal and vertical are directions of the first layer's axes, so both points must share
    // its plane. The aligned distance is taken in model coordinates and may join different planes.
    if (m_mode != Aligned && !firstLayer->isSamePlane(secondLayer->planeTransformation())) {
        errorBox(tr("Single Plane Only"), tr("The elements must lie in the same plane."));
        m_second.clear();
        return;
    }
    // The second point is expressed in the first pick's layer, not its own, so that the coordinate
    // differences below refer to one origin and one pair of axes.
    const std::optional<Ulv::Vec3> local = modelToLayer(*firstLayer, *point);
    if (!local || farFromPress(*point)) {
        warnBeep();
        m_second.clear();
        return;
    }
    m_secondPoint = *point;
    m_secondLocal = *local;
    if (m_mode == Horizontal)
        m_distance = std::fabs(m_secondLocal.x - m_firstLocal.x);
    else if (m_mode == Vertical)
        m_distance = std::fabs(m_secondLocal.y - m_firstLocal.y);
    else
        m_distance = m_secondPoint.distance(m_firstPoint);
    showMarker(2, m_secondPoint);
    repaint();
    // Set before updatePrompt so that the prompt asks for a first point again; both picks stay
    // valid for paint.
    m_count = 0;
    updatePrompt();
}

bool CommandMsrDist::alignedDimensionPoints(
    const Ulv::Vec3& first, const Ulv::Vec3& second, std::array<Ulv::Vec3, 6>& out)
{
    // The offset direction is the line from first to second turned by a right angle, with length
    // 1, so the offsets are in the units of the points passed in. From (0, 0) to (30, 40) the
    // length is 50 and n is (0.8, -0.6), which puts the dimension line from (17, -12.75) to (47,
    // 27.25). Points that coincide in x and y have no direction and give false.
    const double dx = second.x - first.x;
    const double dy = second.y - first.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return false;
    const Ulv::Vec3 n(dy / length, -dx / length, 0.0);
    dimensionFrom(first, second, second, n, out);
    return true;
}

bool CommandMsrDist::axisDimensionPoints(
    const Ulv::Vec3& first, const Ulv::Vec3& second, bool vertical, double scale, std::array<Ulv::Vec3, 6>& out)
{
    // Works in the layer's plane, so z is dropped from both points.
    Ulv::Vec3 f(first.x, first.y, 0.0);
    Ulv::Vec3 s(second.x, second.y, 0.0);
    // The swap, with the sign change of n below, puts the dimension line outside the box spanned
    // by the two points. Horizontal from (0, 0) to (30, 40) at scale 1: the product is 1200, so f
    // becomes (30, 40), s (0, 0) and the corner (0, 40). n comes out as (0, -1) and is turned to
    // (0, 1), and the dimension line lies at y = 61.25, above both points.
    const double product = (s.y - f.y) * (s.x - f.x);
    const bool swapped = vertical ? product < 0.0 : product > 0.0;
    if (swapped)
        std::swap(f, s);
    const Ulv::Vec3 c = vertical ? Ulv::Vec3(f.x, s.y, 0.0) : Ulv::Vec3(s.x, f.y, 0.0);
    const double dx = c.x - f.x;
    const double dy = c.y - f.y;
    const double length = std::hypot(dx, dy);
    // Fails when the points do not differ along the measured axis, as with a horizontal distance
    // of 0: there is no dimension line to draw.
    if (!(length > 0.0) || !(scale > 0.0))
        return false;
    // Dividing by the scale turns the pixel offsets into layer units: at scale 2 the 25 pixel end
    // of an extension line lies 12.5 units out.
    Ulv::Vec3 n(-dy / length / scale, dx / length / scale, 0.0);
    if (swapped)
        n = n * -1.0;
    dimensionFrom(f, s, c, n, out);
    return true;
}

bool CommandMsrDist::screenDimension(std::array<Ulv::Vec3, 6>& out) const
{
    if (!m_view || !model() || !m_first.isValid() || !m_second.isValid())
        return false;
    const Ulv::Trf3& view = m_view->display().composite();
    // The aligned dimension is built straight in screen pixels, so its offsets need no scaling.
    // The axis dimensions must follow the layer's axes and are therefore built in the layer and
    // then taken through the model to the screen.
    if (m_mode == Aligned)
        return alignedDimensionPoints(toScreen(view, m_firstPoint), toScreen(view, m_secondPoint), out);
    const TqnSD::MsrLayer* layer = m_first.getLayer();
    if (!layer)
        return false;
    const std::optional<Ulv::Vec3> s = modelToLayer(*layer, m_secondPoint);
    if (!s || !axisDimensionPoints(m_firstLocal, *s, m_mode == Vertical, viewScale(view), out))
        return false;
    for (Ulv::Vec3& p : out) {
        const std::optional<Ulv::Vec3> q = layerToModel(*layer, p);
        if (!q)
            return false;
        p = toScreen(view, *q);
        if (!finite(p))
            return false;
    }
    return true;
}

// Recomputed from the stored points at each paint, so the dimension follows zooming and turning of
// the view while its offsets are kept in pixels.
void CommandMsrDist::paint(QPainter* painter)
{
    std::array<Ulv::Vec3, 6> screen;
    if (!painter || !screenDimension(screen))
        return;
    const QPen saved = painter->pen();
    painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedReference));
    drawSegments(painter, screen);
    painter->setPen(saved);
}

// Extends a box in model coordinates by the dimension's six points, offsets included. The box
// stays untouched when the dimension cannot be built.
void CommandMsrDist::addExtents(const Ulv::Trf3& rotation, double scale, Ulv::Rect_Ax& box)
{
    if (!m_view || !model() || !m_first.isValid() || !m_second.isValid())
        return;
    const TqnSD::MsrLayer* a = m_first.getLayer();
    const TqnSD::MsrLayer* b = m_second.getLayer();
    if (!a || !b)
        return;
    std::array<Ulv::Vec3, 6> points;
    if (a->planeMode() == TqnSD::PlaneNone && b->planeMode() == TqnSD::PlaneNone) {
        // Made in the view's coordinates: the offsets are pixels at the view's scale.
        if (!(scale > 0.0)
            || !alignedDimensionPoints(rotation * m_firstPoint * scale, rotation * m_secondPoint * scale, points))
            return;
        Ulv::Trf3 back;
        if (!rotation.invert(back))
            return;
        // Undoes the scale first and the rotation second, the reverse of how the points were made.
        for (const Ulv::Vec3& p : points)
            box.extend(back * (p * (1.0 / scale)));
        return;
    }
    if (!a->isSamePlane(b->planeTransformation()))
        return;
    const std::optional<Ulv::Vec3> s = modelToLayer(*a, m_secondPoint);
    if (!s)
        return;
    // Without a usable scale the offsets count as layer units instead of pixels.
    const double layerScale = scale > 0.0 ? scale : 1.0;
    bool made = false;
    if (m_mode == Aligned) {
        // The layer construction with the corner on the second point and no swap.
        const Ulv::Vec3 f(m_firstLocal.x, m_firstLocal.y, 0.0);
        const Ulv::Vec3 c(s->x, s->y, 0.0);
        const double length = std::hypot(c.x - f.x, c.y - f.y);
        if (length > 0.0) {
            const Ulv::Vec3 n(-(c.y - f.y) / length / layerScale, (c.x - f.x) / length / layerScale, 0.0);
            dimensionFrom(f, c, c, n, points);
            made = true;
        }
    }
    else {
        made = axisDimensionPoints(m_firstLocal, *s, m_mode == Vertical, layerScale, points);
    }
    if (!made)
        return;
    // A point that cannot be taken back to the model is left out; the others still count.
    for (const Ulv::Vec3& p : points)
        if (const std::optional<Ulv::Vec3> q = layerToModel(*a, p))
            box.extend(*q);
}

// ---------------------------------------------------------------- length

CommandMsrLength::CommandMsrLength(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandMsrLength::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_first.setModel(model());
    m_second.setModel(model());
    m_first.clear();
    m_second.clear();
    m_count = 0;
    m_length = 0.0;
    updatePrompt();
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    m_view->setDisplayCompensatedContour(true);
}

void CommandMsrLength::onResume()
{
    updatePrompt();
    // With one element picked, a leftover second pick is dropped and the first highlighted again;
    // the next press then supplies the second element.
    if (m_count == 1 && m_first.isValid()) {
        m_second.clear();
        highlight(m_first);
    }
    else {
        clearHighlight();
    }
}

void CommandMsrLength::onDeactivate()
{
    clearHighlight();
    repaint();
}

void CommandMsrLength::updatePrompt()
{
    setPromptMessage(m_count == 1 ? tr("Select the second element") : tr("Select the first element"));
    if (PromptSink* p = panel()) {
        p->setCmdMode(true, true);
        p->setText(PromptValueLabel, tr("Length"));
        p->setText(PromptUnits, Tqn::currentUnitName());
        // While the second element is awaited the value is left blank, so that the previous length
        // is not taken for the new one.
        if (m_count == 1)
            p->setText(PromptValue, QString());
        else
            showLength(m_length);
    }
}

void CommandMsrLength::press(const QPoint& at)
{
    if (!m_view || !model()) {
        finish();
        return;
    }
    if (m_count == 0) {
        if (!pickAt(m_first, at) || !m_first.element()) {
            m_first.clear();
            warnBeep();
            return;
        }
        m_count = 1;
        m_second.clear();
        clearHighlight();
        highlight(m_first);
        repaint();
        updatePrompt();
        return;
    }
    if (!pickAt(m_second, at) || !m_second.element()) {
        m_second.clear();
        warnBeep();
        return;
    }
    const TqnSD::MsrPoly* a = m_first.getPoly();
    const TqnSD::MsrPoly* b = m_second.getPoly();
    // Contours are compared by address. The test for null comes first, as two missing contours
    // would otherwise count as the same one.
    if (!a || !b || !a->contour() || a->contour() != b->contour()) {
        m_second.clear();
        errorBox(tr("Not same contour"), tr("The elements must belong to the same contour"));
        return;
    }
    computeLength();
    // computeLength has given up and already called finish when the picks are no longer valid;
    // nothing more may be done with them here.
    if (m_count == 0 && !m_first.isValid())
        return;
    clearHighlight();
    repaint();
    updateEditButtons();
    // Must come before updatePrompt, which shows the length only when the count is not 1.
    m_count = 0;
    updatePrompt();
}

void CommandMsrLength::computeLength()
{
    if (!m_first.isValid() || !m_second.isValid()) {
        m_length = 0.0;
        m_count = 0;
        m_first.clear();
        m_second.clear();
        finish();
        return;
    }
    // One element picked twice is measured by itself and needs no direction: paint draws it and
    // stops before it would use m_forward.
    if (sameElement(m_first, m_second)) {
        m_length = pickedPlaneLength(m_first);
        return;
    }
    // Where both ways round are possible, the end of the first element nearer to the pick decides:
    // near its end the path leaves forward, near its start or with the centre picked it leaves
    // backward. Where one way alone is connected, that one is taken whatever the pick. The choice
    // is kept in m_forward so that paint marks the path that was measured.
    const bool preferForward = !m_first.centrePicked() && m_first.isNearEnd();
    double forward = 0.0;
    double backward = 0.0;
    const bool hasForward = forwardPathLength(m_first, m_second, forward);
    const bool hasBackward = backwardPathLength(m_first, m_second, backward);
    if (hasForward && hasBackward) {
        m_forward = preferForward;
        m_length = preferForward ? forward : backward;
    }
    else if (hasForward) {
        m_forward = true;
        m_length = forward;
    }
    else if (hasBackward) {
        m_forward = false;
        m_length = backward;
    }
    else {
        // A length of 0 also keeps paint from marking anything, although both picks are still
        // valid.
        m_length = 0.0;
        errorBox(tr("No path"), tr("No contiguous path between") + QLatin1Char('\n') + tr("the two selected elements"));
    }
}

bool CommandMsrLength::forwardPathLength(
    const TqnSD::MsrPickContResult& from, const TqnSD::MsrPickContResult& to, double& out)
{
    return walkPath(from, to, true, out);
}

bool CommandMsrLength::backwardPathLength(
    const TqnSD::MsrPickContResult& from, const TqnSD::MsrPickContResult& to, double& out)
{
    return walkPath(from, to, false, out);
}

void CommandMsrLength::paint(QPainter* painter)
{
    // The limit on the length leaves out the case without a path, where the length is 0.
    if (!painter || !m_view || !model() || !m_first.isValid() || !m_second.isValid() || !(m_length > 0.0001))
        return;
    if (m_first.layerIndex() != m_second.layerIndex())
        return;
    Walk walk;
    const TqnSD::MsrPoly* a = m_first.getPoly();
    const TqnSD::MsrPoly* b = m_second.getPoly();
    if (!a || !b || a->contour() != b->contour() || !walkOf(m_first, m_second, walk))
        return;
    const TqnSD::MsrLayer* layer = m_first.getLayer();
    Ulv::Trf3 transform;
    // The elements hold layer coordinates, so one transformation from the layer's plane to the
    // screen serves the whole path.
    if (!layer || !m_view->layerToScreen(layer->planeTransformation(), transform))
        return;
    const QPen saved = painter->pen();
    painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedMark));
    const std::size_t n = walk.elements.size();
    std::size_t at = walk.from;
    // Takes the same steps as walkPath, without testing the joints again. The target is drawn
    // before the loop ends, and the count of steps bounds the loop.
    for (std::size_t steps = 0; steps < n; ++steps) {
        drawElementOnView(painter, *walk.elements[at], transform);
        if (at == walk.to)
            break;
        at = m_forward ? (at + 1) % n : (at + n - 1) % n;
    }
    painter->setPen(saved);
}

// ---------------------------------------------------------------- Z value

CommandMsrZLine::CommandMsrZLine(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandMsrZLine::onActivate()
{
    if (!takeViewWithModel())
        return;
    // The user's settings must be read before the two calls below switch the options on;
    // onDeactivate puts these values back.
    m_savedRawData = m_view->options().displayRawData;
    m_savedZLines = m_view->options().displayZLines;
    m_pick.setModel(model());
    m_pick.reset();
    updatePrompt();
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    m_view->setDisplayRawData(true);
    m_view->setDisplayZLines(true);
}

void CommandMsrZLine::onResume()
{
    // The options are switched on again in case they were changed meanwhile; the saved values are
    // left as they are.
    if (m_view) {
        m_view->setDisplayRawData(true);
        m_view->setDisplayZLines(true);
    }
    updatePrompt();
}

void CommandMsrZLine::onDeactivate()
{
    // The pick is emptied and detached from the model, so an inactive command keeps no hold on
    // measurement data.
    m_pick.reset();
    m_pick.setModel(nullptr);
    if (m_view) {
        m_view->setDisplayRawData(m_savedRawData);
        m_view->setDisplayZLines(m_savedZLines);
    }
    repaint();
}

// The height of the picked raw point over its layer's plane, with its sign: a point at (10, 20,
// -5) in layer coordinates gives -5. Nothing without a valid pick or when the point cannot be
// converted, and the prompt then hides the value.
std::optional<double> CommandMsrZLine::zValue() const
{
    if (!m_pick.model() || !m_pick.isValid())
        return std::nullopt;
    const TqnSD::MsrLayer& layer = m_pick.getLayer();
    const std::optional<Ulv::Vec3> local = modelToLayer(layer, m_pick.getPolyPnt().rawPoint());
    if (!local || !std::isfinite(local->z))
        return std::nullopt;
    return local->z;
}

void CommandMsrZLine::updatePrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    if (const std::optional<double> z = zValue()) {
        const int32_t unit = Tqn::currentUnitIndex();
        p->setCmdMode(true, true);
        p->setText(PromptValueLabel, tr("Z Value:"));
        p->setText(PromptUnits, Tqn::currentUnitName());
        p->setDoubleValue(Tqn::roundToUnit(*z), CmdStack::valueDecimals(unit), 0);
    }
    else {
        p->setCmdMode(false, true);
    }
    setPromptMessage(tr("Select a Z-Line"));
}

void CommandMsrZLine::press(const QPoint& at)
{
    if (!m_view || !model()) {
        finish();
        return;
    }
    m_pick.setModel(model());
    const Ulv::Trf3& view = m_view->display().composite();
    // The view is checked for finite entries before the pick uses it. A failed press drops the
    // earlier pick as well.
    if (isFiniteTransform(view) && m_pick.pick(at.x(), at.y(), view, true, true, kPickRadius, stack()->pickFilter())
        && m_pick.isValid()) {
        repaint();
        updatePrompt();
        return;
    }
    m_pick.reset();
    warnBeep();
}

void CommandMsrZLine::paint(QPainter* painter)
{
    if (!painter || !m_view || !m_pick.model() || !m_pick.isValid())
        return;
    const TqnSD::MsrLayer& layer = m_pick.getLayer();
    const Ulv::Vec3& p = m_pick.getPolyPnt().rawPoint();
    // The foot is found by going to layer coordinates, setting z to 0 and going back: (10, 20, 5)
    // has its foot at (10, 20, 0). The line drawn between the two thus stands at right angles to
    // the layer's plane, however the layer is tilted in the model.
    std::optional<Ulv::Vec3> foot = modelToLayer(layer, p);
    if (!foot)
        return;
    foot->z = 0.0;
    foot = layerToModel(layer, *foot);
    if (!foot)
        return;
    const Ulv::Trf3& view = m_view->display().composite();
    const Ulv::Vec3 a = view * p;
    const Ulv::Vec3 b = view * *foot;
    if (!finite(a) || !finite(b))
        return;
    // Both pen and brush are changed, so the painter's whole state is saved and restored.
    painter->save();
    painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedPoint));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(QPointF(a.x, a.y), 6.0, 6.0);
    painter->drawLine(QPointF(a.x, a.y), QPointF(b.x, b.y));
    painter->restore();
}

} // namespace FieldCommands
