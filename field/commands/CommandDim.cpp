/*
 * Places linear, radius and angle dimensions through a series of presses counted in m_count: one
 * or two picks, then a press for the text, which adds the dimension and calls dimensionAdded to
 * start again at zero. DimCommand holds the shared parts, and TwoPickDimCommand routes a press to
 * pressFirst, pressSecond or pressText by that count. Dimension geometry is given in the plane
 * coordinates of the first pick's layer, so textPosition and intoFirstLayer need m_firstPick to be
 * set. A press that fails beeps or shows a box and does not advance the count.
 */
#include "commands/CommandDim.h"

#include <cmath>

#include "base/Exceptions.h"
#include "base/geometry/Elem.h"
#include "base/geometry/ElemArc.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrDim.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"

namespace FieldCommands {

namespace {
namespace command_dim {

// A dimension's text joins an existing one's line within this many pixels of it.
constexpr double kTextSnapPixels = 20.0;
// Two picked points closer than this in the plane count as one point.
constexpr double kSamePoint = 1e-4;
// Greatest length of the difference between two unit directions that still count as equal, an
// angle of about 0.0001 radian. Opposite directions differ by 2 and so do not match.
constexpr double kSameDirection = 1e-4;
// An element shorter than this in the plane counts as a point and is refused as an arm of an
// angle.
constexpr double kPointElement = 2e-4;
// Below this share of the view direction across a plane the view looks along it.
constexpr double kEdgeOn = 1e-6;

Ulv::Vec2 plane(const Ulv::Vec3& p)
{
    return Ulv::Vec2(p.x, p.y);
}

// A direction of a layer's plane in measurement coordinates (normalised); nothing for an
// unusable plane or a zero direction.
std::optional<Ulv::Vec3> directionInModel(const Ulv::Trf3& planeToModel, const Ulv::Vec3& direction)
{
    // Mapping the origin and the tip and subtracting them cancels the translation, which must not
    // enter a direction.
    const Ulv::Vec3 a = planeToModel * Ulv::Vec3(0, 0, 0);
    const Ulv::Vec3 b = planeToModel * direction;
    const Ulv::Vec3 d(b.x - a.x, b.y - a.y, b.z - a.z);
    const double length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // The negated comparison also refuses a NaN length, which length <= 0.0 would let through to
    // the next test only.
    if (!(length > 0.0) || !std::isfinite(length))
        return std::nullopt;
    return Ulv::Vec3(d.x / length, d.y / length, d.z / length);
}

} // namespace command_dim
} // namespace

using namespace command_dim;

// ---------------------------------------------------------------- shared

void DimCommand::bindPicks()
{
    m_firstPick.setModel(model());
    m_firstPick.clear();
}

void DimCommand::onActivate()
{
    if (!takeViewWithModel())
        return;
    bindPicks();
    m_count = 0;
    refreshPrompt();
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    m_view->setDisplayDimensions(true);
    m_view->setDisplayCompensatedContour(true);
}

void DimCommand::onDeactivate()
{
    clearHighlight();
    repaint();
}

std::optional<Ulv::Vec3> DimCommand::textPosition(const QPoint& at) const
{
    const TqnSD::MsrLayer* layer = m_firstPick.isValid() ? m_firstPick.getLayer() : nullptr;
    if (!layer || !m_view || !layer->hasUsablePlane())
        return std::nullopt;
    // A text may go onto a plane seen nearly edge-on (unlike a drawn point): only a view ray
    // that lies in the plane fails.
    const Ulv::Trf3& view = m_view->display().composite();
    Ulv::Trf3 inverse;
    if (!view.invert(inverse))
        return std::nullopt;
    const Ulv::Trf3& plane = layer->planeTransformation();
    // The pixel at depths 0 and 1 gives two points of the view ray. Both are brought into the
    // layer's coordinates, where the plane is z = 0.
    const Ulv::Vec3 a = plane * (inverse * Ulv::Vec3(at.x(), at.y(), 0.0));
    const Ulv::Vec3 b = plane * (inverse * Ulv::Vec3(at.x(), at.y(), 1.0));
    const Ulv::Vec3 d = b - a;
    const double length = d.length();
    // d.z / length is the sine of the angle between the ray and the plane. The comparisons are
    // negated so that NaN ends here as well.
    if (!(length > 0.0) || !(std::fabs(d.z) / length >= kEdgeOn))
        return std::nullopt;
    // Moves along the ray to z = 0: with a.z = 5 and d.z = -2 the factor is 2.5. Setting z
    // afterwards removes what rounding leaves.
    Ulv::Vec3 out = a + d * (-a.z / d.z);
    out.z = 0.0;
    if (!std::isfinite(out.x) || !std::isfinite(out.y))
        return std::nullopt;
    return out;
}

std::optional<Ulv::Vec3> DimCommand::intoFirstLayer(const TqnSD::MsrPickContResult& pick, const Ulv::Vec3& point) const
{
    const TqnSD::MsrLayer* first = m_firstPick.getLayer();
    const TqnSD::MsrLayer* own = pick.getLayer();
    if (!first || !own)
        return std::nullopt;
    // Within one layer the point passes unchanged, without the rounding of a trip through
    // measurement coordinates.
    if (pick.layerIndex() == m_firstPick.layerIndex())
        return point;
    // Each layer has its own plane coordinates even where two planes coincide, so the way leads
    // through the measurement's. Either conversion may fail, and the result is then empty.
    const std::optional<Ulv::Vec3> inModel = layerToModel(*own, point);
    return inModel ? modelToLayer(*first, *inModel) : std::nullopt;
}

bool DimCommand::samePlane(const TqnSD::MsrPickContResult& a, const TqnSD::MsrPickContResult& b) const
{
    const TqnSD::MsrLayer* la = a.getLayer();
    const TqnSD::MsrLayer* lb = b.getLayer();
    // An equal layer index settles the question without comparing transformations; different
    // layers may still share a plane.
    return la && lb && (a.layerIndex() == b.layerIndex() || la->isSamePlane(lb->planeTransformation()));
}

void DimCommand::dimensionAdded()
{
    // The count goes back first, because refreshPrompt chooses its text by it. The picks keep
    // their values until the next press replaces them.
    m_count = 0;
    clearHighlight();
    refreshPrompt();
    repaint();
    updateEditButtons();
}

// ---------------------------------------------------------------- two picks

void TwoPickDimCommand::bindPicks()
{
    DimCommand::bindPicks();
    m_secondPick.setModel(model());
    m_secondPick.clear();
}

void TwoPickDimCommand::press(const QPoint& at)
{
    // The model may be gone by the time of a press, which then ends the command. pressText relies
    // on this test when it dereferences model().
    if (!model()) {
        finish();
        return;
    }
    if (m_count == 0)
        pressFirst(at);
    else if (m_count == 1)
        pressSecond(at);
    else
        pressText(at);
}

// ---------------------------------------------------------------- linear

CommandDimLinear::CommandDimLinear(CmdStack* stack, int32_t kind, Tqn::Ipc::ServiceProxies* services)
    : TwoPickDimCommand(stack, services)
    , m_kind(kind == Vertical || kind == Aligned ? kind : Horizontal)
    , m_direction(m_kind == Vertical ? Ulv::Vec3(0, 1, 0) : Ulv::Vec3(1, 0, 0))
{
}

void CommandDimLinear::refreshPrompt()
{
    if (m_count == 0)
        setPromptMessage(tr("Select the first dimension point"));
    else if (m_count == 1)
        setPromptMessage(tr("Select the second dimension point"));
    else
        setPromptMessage(
            m_kind == Aligned ? tr("Pick direction or place dimension text") : tr("Location of dimension text?"));
}

void CommandDimLinear::pressFirst(const QPoint& at)
{
    if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        m_firstPick.clear();
        warnBeep();
        return;
    }
    // A pick can hit an element and still give no model point. It is then cleared like a miss, so
    // that no half-accepted first pick remains.
    const std::optional<Ulv::Vec3> p = pickModelPoint(m_firstPick);
    if (!p) {
        m_firstPick.clear();
        warnBeep();
        return;
    }
    showMarker(1, *p);
    m_count = 1;
    refreshPrompt();
    repaint();
    updateEditButtons();
}

void CommandDimLinear::pressSecond(const QPoint& at)
{
    if (!pickAt(m_secondPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
        warnBeep();
        return;
    }
    // Unlike a missed second pick, a different plane also drops the first point, and the command
    // goes back to its first prompt.
    if (!samePlane(m_firstPick, m_secondPick)) {
        errorBox(tr("Single Plane Only"), tr("The elements must lie in the same plane."));
        m_count = 0;
        m_firstPick.clear();
        clearHighlight();
        refreshPrompt();
        repaint();
        return;
    }
    const std::optional<Ulv::Vec3> a = pickLayerPoint(m_firstPick);
    const std::optional<Ulv::Vec3> b = pickLayerPoint(m_secondPick);
    const std::optional<Ulv::Vec3> bModel = pickModelPoint(m_secondPick);
    // The distance has to be taken in one coordinate system, so the second point is converted
    // before it is compared with the first.
    const std::optional<Ulv::Vec3> bInFirst = b ? intoFirstLayer(m_secondPick, *b) : std::nullopt;
    if (!a || !b || !bModel || !bInFirst) {
        warnBeep();
        return;
    }
    const double dx = bInFirst->x - a->x;
    const double dy = bInFirst->y - a->y;
    const bool sameObject
        = m_firstPick.layerIndex() == m_secondPick.layerIndex() && m_firstPick.polyIndex() == m_secondPick.polyIndex();
    // Within the same contour the points are compared as picked; the second test also covers
    // points of different contours or layers.
    if ((sameObject && std::hypot(b->x - a->x, b->y - a->y) < kSamePoint) || std::hypot(dx, dy) < kSamePoint) {
        // The same point twice measures nothing; the first stays.
        warnBeep();
        return;
    }
    if (m_kind == Aligned) {
        // The direction runs from the first point to the second: (0, 0) and (3, 4) give (0.6, 0.8,
        // 0). The test above has turned away lengths below kSamePoint, so there is no division by
        // zero.
        const double length = std::hypot(dx, dy);
        m_direction = Ulv::Vec3(dx / length, dy / length, 0);
    }
    showMarker(2, *bModel);
    m_count = 2;
    refreshPrompt();
    repaint();
    updateEditButtons();
}

void CommandDimLinear::pressText(const QPoint& at)
{
    TqnSD::MsrDataModel& m = *model();
    const TqnSD::MsrLayer* first = m_firstPick.getLayer();
    const std::optional<Ulv::Vec3> p1 = pickLayerPoint(m_firstPick);
    const std::optional<Ulv::Vec3> b = pickLayerPoint(m_secondPick);
    const std::optional<Ulv::Vec3> p2 = b ? intoFirstLayer(m_secondPick, *b) : std::nullopt;
    if (!first || !p1 || !p2) {
        warnBeep();
        return;
    }
    std::optional<Ulv::Vec3> text;
    const Ulv::Trf3 view = m_view->display().composite();
    int32_t index = -1;
    double distance = 0.0;
    Ulv::Trf3 firstToModel;
    // planeTransformation leads from the measurement into the layer's plane, so its inverse is
    // needed to bring the layer's points and direction out for the comparison below.
    if (m.getDimList().pick(view, at.x(), at.y(), index, distance, kTextSnapPixels) && index >= 0
        && first->planeTransformation().invert(firstToModel)) {
        // Only another linear dimension offers a line to join. Any other kind near the press
        // leaves text empty, and the free placement below is used.
        const auto* other = dynamic_cast<const TqnSD::MsrDimLinear*>(m.getDimList().at(index));
        if (other) {
            const Ulv::Trf3 otherToModel = other->getTransform();
            const Ulv::Vec2 od = other->geometry().direction;
            const auto otherDir = directionInModel(otherToModel, Ulv::Vec3(od.x, od.y, 0));
            // The two dimensions may lie in layers with differently turned axes, so their
            // directions can be compared only in measurement coordinates.
            const auto ownDir = directionInModel(firstToModel, m_direction);
            if (otherDir && ownDir
                && std::hypot(otherDir->x - ownDir->x, otherDir->y - ownDir->y, otherDir->z - ownDir->z)
                    <= kSameDirection) {
                // Onto the other text's line: the point of that line nearest the middle of the
                // two dimension points.
                const Ulv::Vec2 ot = other->textPos();
                const Ulv::Vec3 t = otherToModel * Ulv::Vec3(ot.x, ot.y, 0);
                const Ulv::Vec3 mid = firstToModel * Ulv::Vec3((p1->x + p2->x) / 2, (p1->y + p2->y) / 2, 0);
                // The dot product with a unit direction gives the signed distance along the line
                // from the other text to the middle. A text at (0, 10), direction (1, 0) and
                // middle (4, 0) give s = 4 and the place (4, 10).
                const double s = Ulv::Vec3(mid.x - t.x, mid.y - t.y, mid.z - t.z).dot(*ownDir);
                const Ulv::Vec3 nearest(t.x + ownDir->x * s, t.y + ownDir->y * s, t.z + ownDir->z * s);
                text = modelToLayer(*first, nearest);
            }
        }
    }
    // Reached with no line to join, or when the joined point could not be brought back into the
    // layer; the text then goes where the press was.
    if (!text)
        text = textPosition(at);
    if (!text) {
        warnBeep();
        return;
    }
    const double length = std::hypot(m_direction.x, m_direction.y);
    const Ulv::Vec2 direction(m_direction.x / length, m_direction.y / length, false);
    const TqnSD::MsrDimLinear dim(&m, m_firstPick.layerIndex(), m_firstPick.polyIndex(), m_secondPick.layerIndex(),
        m_secondPick.polyIndex(), plane(*p1), plane(*p2), direction, plane(*text));
    m.getDimList().add(dim);
    // The aligned direction belongs to the two points just used. It returns to its start value,
    // and the next pressSecond derives a new one.
    if (m_kind == Aligned)
        m_direction = Ulv::Vec3(1, 0, 0);
    dimensionAdded();
}

// ---------------------------------------------------------------- radius

CommandDimRadius::CommandDimRadius(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DimCommand(stack, services)
{
}

void CommandDimRadius::refreshPrompt()
{
    setPromptMessage(m_count == 0 ? tr("Select an arc or circle") : tr("Location of dimension text?"));
}

void CommandDimRadius::press(const QPoint& at)
{
    TqnSD::MsrDataModel* m = model();
    if (!m) {
        finish();
        return;
    }
    if (m_count == 0) {
        if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false)) {
            m_firstPick.clear();
            warnBeep();
            return;
        }
        // Only a circle or an arc has a centre to measure from. The centre is kept in layer
        // coordinates for the second press, which builds the dimension.
        const Ulv::Elem* e = m_firstPick.element();
        if (const auto* circle = dynamic_cast<const Ulv::Elem_Circle*>(e))
            m_centre = Ulv::Vec3(circle->centre().x, circle->centre().y, 0);
        else if (const auto* arc = dynamic_cast<const Ulv::Elem_Arc*>(e))
            m_centre = Ulv::Vec3(arc->centre().x, arc->centre().y, 0);
        else {
            errorBox(tr("Invalid Element"), tr("The selected element is not a circle nor an arc"));
            m_firstPick.clear();
            refreshPrompt();
            return;
        }
        highlight(m_firstPick);
        m_count = 1;
        refreshPrompt();
        repaint();
        updateEditButtons();
        return;
    }
    // A failed text position leaves m_count at 1, so the picked arc stays and only the text has to
    // be placed again.
    const std::optional<Ulv::Vec3> text = textPosition(at);
    if (!text) {
        warnBeep();
        return;
    }
    const TqnSD::MsrDimRadius dim(m, m_firstPick.layerIndex(), m_firstPick.polyIndex(), plane(m_centre),
        plane(m_firstPick.elementPoint()), plane(*text));
    m->getDimList().add(dim);
    dimensionAdded();
}

// ---------------------------------------------------------------- angle

CommandDimAngle::CommandDimAngle(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : TwoPickDimCommand(stack, services)
{
}

void CommandDimAngle::refreshPrompt()
{
    if (m_count == 0)
        setPromptMessage(tr("Select the first element"));
    else if (m_count == 1)
        setPromptMessage(tr("Select the second element"));
    else
        setPromptMessage(tr("Location of dimension text?"));
}

// Tells whether an element can be an arm of an angle: a full circle offers no distinct ends, and a
// point has no direction. A refused pick is cleared here, so callers just return. The pick must
// hold an element on entry, which both callers test first.
bool CommandDimAngle::acceptable(TqnSD::MsrPickContResult& pick)
{
    if (pick.element()->isCircle()) {
        errorBox(tr("Invalid Element"), tr("The selected element is a circle"));
        pick.clear();
        refreshPrompt();
        return false;
    }
    if (pickedPlaneLength(pick) < kPointElement) {
        errorBox(tr("Invalid Element"), tr("The selected element is a point."));
        pick.clear();
        refreshPrompt();
        return false;
    }
    return true;
}

void CommandDimAngle::pressFirst(const QPoint& at)
{
    if (!pickAt(m_firstPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !m_firstPick.element()) {
        m_firstPick.clear();
        warnBeep();
        return;
    }
    if (!acceptable(m_firstPick))
        return;
    highlight(m_firstPick);
    m_count = 1;
    refreshPrompt();
    repaint();
    updateEditButtons();
}

void CommandDimAngle::pressSecond(const QPoint& at)
{
    if (!pickAt(m_secondPick, at, TqnSD::MsrAbstractPickResult::ElementKind, false) || !m_secondPick.element()) {
        warnBeep();
        return;
    }
    // Tested ahead of the plane, so a circle is reported as a circle wherever it lies.
    if (m_secondPick.element()->isCircle()) {
        errorBox(tr("Invalid Element"), tr("The selected element is a circle"));
        m_secondPick.clear();
        refreshPrompt();
        return;
    }
    // Only the second pick is dropped here; m_count stays 1 and the first element remains chosen,
    // whereas the linear command starts over.
    if (!samePlane(m_firstPick, m_secondPick)) {
        errorBox(tr("Single Plane Only"), tr("The elements must lie in the same plane."));
        m_secondPick.clear();
        refreshPrompt();
        return;
    }
    // The two ends of one arc are two arms; the same half twice is the same arm.
    if (sameElement(m_firstPick, m_secondPick)
        && (!m_secondPick.element()->isArc() || m_firstPick.isNearEnd() == m_secondPick.isNearEnd())) {
        warnBeep();
        return;
    }
    if (!acceptable(m_secondPick))
        return;
    // The second element has a highlight slot of its own, so the first one stays marked beside it.
    if (m_view) {
        if (TqnSD::MsrPoly* poly = m_secondPick.getPoly(); poly && poly->contour()) {
            m_view->m_highlight2.contour = poly->contour();
            m_view->m_highlight2.element = m_secondPick.position();
        }
    }
    m_count = 2;
    refreshPrompt();
    repaint();
    updateEditButtons();
}

void CommandDimAngle::pressText(const QPoint& at)
{
    TqnSD::MsrDataModel& m = *model();
    const std::optional<Ulv::Vec3> text = textPosition(at);
    if (!text) {
        warnBeep();
        return;
    }
    // One side of the angle in the first layer's coordinates: where it begins, the unit direction
    // in which it leaves that point, and its length.
    struct Arm {
        Ulv::Vec2 point;
        Ulv::Vec2 direction;
        double length = 0.0;
    };
    const auto armOf = [&](const TqnSD::MsrPickContResult& pick) -> std::optional<Arm> {
        const Ulv::Elem* e = pick.element();
        if (!e)
            return std::nullopt;
        // The picked half decides where the arm begins, and the arm runs towards the other end. In
        // the first layer, a line from (0, 0) to (10, 0) picked in its end half gives the point
        // (10, 0), direction (-1, 0) and length 10.
        const bool endHalf = pick.isNearEnd();
        Ulv::Vec3 p = endHalf ? e->getEndPnt() : e->getStartPnt();
        Ulv::Vec3 q = endHalf ? e->getStartPnt() : e->getEndPnt();
        if (e->isArc()) {
            // The arm runs along the arc's tangent at the chosen end, into the arc.
            const double along = pickedPlaneLength(pick);
            const Ulv::Vec2 d = endHalf ? e->getEndDir() : e->getStartDir();
            // The end direction leads onwards out of the arc, so it is turned round there; at the
            // start it already leads into the arc. The resulting q is a point on the tangent,
            // which lets arcs and lines share the conversion below.
            const double sign = endHalf ? -1.0 : 1.0;
            q = Ulv::Vec3(p.x + sign * d.x * along, p.y + sign * d.y * along, p.z);
        }
        // Both points are converted, not a direction, so that direction and length come out in the
        // first layer's axes even when the pick's own layer is turned against them.
        const auto pIn = intoFirstLayer(pick, p);
        const auto qIn = intoFirstLayer(pick, q);
        if (!pIn || !qIn)
            return std::nullopt;
        Arm arm;
        arm.point = plane(*pIn);
        Ulv::Vec2 d(qIn->x - pIn->x, qIn->y - pIn->y);
        arm.length = d.length();
        // With zero length the direction stays a zero vector and the division is left out.
        if (arm.length > 0.0)
            d = d / arm.length;
        arm.direction = d;
        return arm;
    };
    const std::optional<Arm> a = armOf(m_firstPick);
    const std::optional<Arm> b = armOf(m_secondPick);
    if (!a || !b) {
        warnBeep();
        return;
    }
    const TqnSD::MsrDimAngle dim(&m, nullptr, m_firstPick.layerIndex(), m_firstPick.polyIndex(),
        m_secondPick.layerIndex(), m_secondPick.polyIndex(), a->point, a->direction, a->length, b->point, b->direction,
        b->length, plane(*text));
    m.getDimList().add(dim);
    dimensionAdded();
}

} // namespace FieldCommands
