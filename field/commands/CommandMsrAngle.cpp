/*
 * Measures angles with two commands, one between two lines and one between the planes of two
 * layers. Both count their picks in m_count: the first press stores a reference, the second
 * computes m_angle in radians and sets the count back to 0, while the picks and the result stay
 * for display. For lines, compute() leaves the arc geometry in the first line's layer coordinates
 * and paint() maps it to the screen. For planes, the second side can also be a frame built from
 * the gravity direction through the prompt's button.
 */
#include "commands/CommandMsrAngle.h"

#include <QtGui/QPainter>
#include <QtGui/QPolygonF>

#include <cmath>
#include <numbers>

#include "base/geometry/Contour.h"
#include "base/geometry/Elem.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace msr_angle {

constexpr double kMinLineLength = 1e-4;
// The smallest normal double, used to recognise a cross and dot product that are both practically
// zero.
constexpr double kTiny = 2.2250738585072014e-308;

// Positive when b lies counter-clockwise of a, and zero when they are parallel. compute() uses it
// both to intersect the lines and to give the angle its sign.
double cross2(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return a.x * b.y - a.y * b.x;
}

double dot2(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return a.x * b.x + a.y * b.y;
}

Ulv::Vec3 planar(const Ulv::Vec3& p)
{
    return Ulv::Vec3(p.x, p.y, 0.0);
}

// A zero vector comes back as zero instead of dividing by its length.
Ulv::Vec3 unit2(const Ulv::Vec3& v)
{
    const double length = std::hypot(v.x, v.y);
    return length > 0.0 ? Ulv::Vec3(v.x / length, v.y / length, 0.0) : Ulv::Vec3();
}

double distance2(const Ulv::Vec3& a, const Ulv::Vec3& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

QPointF screenOf(const Ulv::Trf3& t, const Ulv::Vec3& p)
{
    const Ulv::Vec3 q = t * p;
    return QPointF(q.x, q.y);
}

// Two strokes back from the tip, 7 screen units along the direction and 3 to either side.
void arrowHead(QPainter* painter, const QPointF& tip, QPointF towards)
{
    // Written as a negated comparison so that a NaN length is rejected too.
    const double length = std::hypot(towards.x(), towards.y());
    if (!(length > 0.0))
        return;
    towards /= length;
    // With the tip at (100, 50) and the direction (1, 0), the strokes end at (93, 53) and (93,
    // 47).
    const QPointF side(-towards.y(), towards.x());
    painter->drawLine(tip, tip - towards * 7.0 + side * 3.0);
    painter->drawLine(tip, tip - towards * 7.0 - side * 3.0);
}

} // namespace msr_angle
} // namespace

using namespace msr_angle;

// Builds a right-handed frame whose third axis is the given direction. A direction alone leaves
// the turn about itself open, so the x axis is derived by a fixed rule; planeAngle() compares
// normals, so that turn does not affect its result. A zero direction yields all-zero axes, a frame
// without an inverse.
Ulv::Trf3 zeroPlaneFrame(const Ulv::Vec3& direction)
{
    Ulv::Vec3 n = direction;
    const double length = std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
    if (length > 0.0)
        n = n * (1.0 / length);
    // Close to the z axis, (-n.y, n.x) would be nearly zero and unfit to normalise, so x is then
    // taken perpendicular to the y axis instead. For (0, 0, 2), n is (0, 0, 1), x is (1, 0, 0) and
    // y becomes (0, 1, 0).
    Ulv::Vec3 x = std::fabs(n.x) < 1.0 / 64.0 && std::fabs(n.y) < 1.0 / 64.0 ? Ulv::Vec3(n.z, 0.0, -n.x)
                                                                             : Ulv::Vec3(-n.y, n.x, 0.0);
    const double xLength = std::sqrt(x.x * x.x + x.y * x.y + x.z * x.z);
    if (xLength > 0.0)
        x = x * (1.0 / xLength);
    const Ulv::Vec3 y = n.cross(x);
    return Ulv::Trf3(x.x, x.y, x.z, 0.0, y.x, y.y, y.z, 0.0, n.x, n.y, n.z, 0.0);
}

// ---------------------------------------------------------------- lines

CommandMsrAngleLines::CommandMsrAngleLines(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandMsrAngleLines::onActivate()
{
    if (!takeViewWithModel())
        return;
    // With m_shown cleared, paint() draws nothing until compute() has a new result.
    m_shown = m_extended = m_parallel = false;
    m_first.setModel(model());
    m_second.setModel(model());
    m_first.clear();
    m_second.clear();
    m_count = 0;
    m_angle = 0.0;
    updatePrompt();
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    m_view->setDisplayCompensatedContour(true);
}

void CommandMsrAngleLines::onResume()
{
    updatePrompt();
    if (m_count == 1 && m_first.isValid())
        highlight(m_first);
    else
        clearHighlight();
}

void CommandMsrAngleLines::onDeactivate()
{
    clearHighlight();
    repaint();
}

void CommandMsrAngleLines::updatePrompt()
{
    if (PromptSink* p = panel()) {
        p->setCmdMode(true, true);
        p->setText(PromptValueLabel, tr("Angle:"));
        p->setText(PromptUnits, QString(QChar(0x00B0)));
        // m_angle is kept in radians and converted just for display: pi / 4 shows as 45 degrees.
        p->setDoubleValue(m_angle * 180.0 / std::numbers::pi, 2, 0);
    }
    setPromptMessage(m_count == 1 ? tr("Select second line") : tr("Select the first line"));
}

// Shows its own box on refusal, so press() merely clears the pick. The length limit keeps out
// lines too short to give a dependable direction.
bool CommandMsrAngleLines::isUsableLine(const TqnSD::MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.element();
    if (e && e->isLine() && e->planLength() >= kMinLineLength)
        return true;
    errorBox(tr("Lines Only"), tr("Please select a line"));
    return false;
}

void CommandMsrAngleLines::press(const QPoint& at)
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
        if (!isUsableLine(m_first)) {
            m_first.clear();
            return;
        }
        m_count = 1;
        clearHighlight();
        highlight(m_first);
        repaint();
        updatePrompt();
        return;
    }
    // From here on a refusal clears the second pick alone and leaves m_count at 1, so the first
    // line stays chosen and the user can tap another second line.
    if (!pickAt(m_second, at) || !m_second.element()) {
        m_second.clear();
        warnBeep();
        return;
    }
    if (!isUsableLine(m_second)) {
        m_second.clear();
        return;
    }
    const TqnSD::MsrLayer* a = m_first.getLayer();
    const TqnSD::MsrLayer* b = m_second.getLayer();
    if (!a || !b || !a->isSamePlane(b->planeTransformation())) {
        errorBox(tr("Single Plane Only"), tr("The elements must lie in the same plane."));
        m_second.clear();
        return;
    }
    if (sameElement(m_first, m_second)) {
        warningBox(tr("Same Element"), tr("You have selected the same line again"));
        m_second.clear();
        return;
    }
    // Needs both picks, so it runs before the count goes back to 0. The drawn result then stays
    // visible until the next compute() or activation replaces it.
    compute();
    m_count = 0;
    setPromptMessage(tr("Select the first line"));
    clearHighlight();
    repaint();
    updatePrompt();
}

// Clears the old result first, so each early return leaves nothing to paint and an angle of 0.
// Otherwise the picked points decide which of the angles at the intersection is meant, and where
// the arc runs.
void CommandMsrAngleLines::compute()
{
    m_shown = m_extended = m_parallel = false;
    m_angle = 0.0;
    const Ulv::Elem* e1 = m_first.element();
    const Ulv::Elem* e2 = m_second.element();
    const TqnSD::MsrLayer* firstLayer = m_first.getLayer();
    const TqnSD::MsrLayer* secondLayer = m_second.getLayer();
    if (!e1 || !e2 || !firstLayer || !secondLayer)
        return;
    // The arc points and directions below are in this layer's coordinates, and paint() uses its
    // transformation for them.
    m_layer = m_first.layerIndex();
    // The second line carried into the first line's layer.
    const auto carried = [&](const Ulv::Vec3& p) -> std::optional<Ulv::Vec3> {
        const std::optional<Ulv::Vec3> model = layerToModel(*secondLayer, p);
        return model ? modelToLayer(*firstLayer, *model) : std::nullopt;
    };
    const Ulv::Vec3 s1 = planar(e1->getStartPnt());
    const Ulv::Vec3 t1 = planar(e1->getEndPnt());
    const std::optional<Ulv::Vec3> s2c = carried(e2->getStartPnt());
    const std::optional<Ulv::Vec3> t2c = carried(e2->getEndPnt());
    if (!s2c || !t2c)
        return;
    const Ulv::Vec3 s2 = planar(*s2c);
    const Ulv::Vec3 t2 = planar(*t2c);
    const Ulv::Vec3 d1 = t1 - s1;
    const Ulv::Vec3 d2 = t2 - s2;
    // Where each line was picked, at its pick's parameter.
    const Ulv::Vec3 a = s1 + d1 * m_first.parameter();
    const Ulv::Vec3 b = s2 + d2 * m_second.parameter();
    // Equals l1 * l2 times the sine of the angle between the lines.
    const double denominator = cross2(d1, d2);
    const double l1 = std::hypot(d1.x, d1.y);
    const double l2 = std::hypot(d2.x, d2.y);
    if (!(l1 > 0.0) || !(l2 > 0.0))
        return;
    // Scaling by both lengths makes this a limit on the sine alone, independent of line size: for
    // lengths 10 and 20 the threshold is 2e-10. It also keeps the division below away from a
    // vanishing denominator.
    if (std::fabs(denominator) <= 1e-12 * l1 * l2) {
        // Parallel: the distance from the first pick across to the second line.
        const Ulv::Vec3 u2 = unit2(d2);
        const double along = dot2(a - s2, u2);
        // The foot has to fall on the second line itself, give or take 0.0001. If that line runs
        // from (0, 5) to (10, 5), a pick at (4, 0) gives an arrow to (4, 5), while a pick at (12,
        // 0) shows nothing.
        if (along < -0.0001 || along > l2 + 0.0001)
            return;
        m_arcStart = a;
        m_arcEnd = s2 + u2 * along;
        m_parallel = true;
        m_shown = true;
        return;
    }
    // Solves for the point of the first line that lies on the second. With s1 (0, 0), d1 (10, 0),
    // s2 (4, -2) and d2 (0, 6), t is 24 / 60 = 0.4 and c is (4, 0). A t outside 0 to 1 is
    // accepted: the lines may meet on their extensions.
    const double t = cross2(s2 - s1, d2) / denominator;
    const Ulv::Vec3 c = s1 + d1 * t;
    // Each ray is turned to point from the intersection towards the place where its line was
    // picked. In the example above, a pick at (9, 0) keeps (1, 0), and one at (1, 0) turns it to
    // (-1, 0).
    Ulv::Vec3 r1 = unit2(d1);
    if (dot2(a - c, r1) < 0.0)
        r1 = r1 * -1.0;
    Ulv::Vec3 r2 = unit2(d2);
    if (dot2(b - c, r2) < 0.0)
        r2 = r2 * -1.0;
    // Kept before the swap below, because the extension has to follow the second line even when r2
    // has become the first one's ray.
    const Ulv::Vec3 secondRay = r2;
    // The sign of the first pick's distance tells on which side of the line the tap fell. It
    // refers to the line's own direction, so it is flipped when the ray runs the other way.
    double side = m_first.distance();
    if (dot2(r1, unit2(d1)) < 0.0)
        side = -side;
    // Swapping the rays measures the remaining part of the full turn. Rays (1, 0) and (0, 1) give
    // 90 degrees; swapped, atan2(-1, 0) is -90, which becomes 270.
    if (side < 0.0)
        std::swap(r1, r2);
    const double cr = cross2(r1, r2);
    const double dt = dot2(r1, r2);
    if (std::fabs(cr) <= kTiny && std::fabs(dt) <= kTiny)
        m_angle = 0.0;
    else {
        m_angle = std::atan2(cr, dt);
        if (m_angle < 0.0)
            m_angle += 2.0 * std::numbers::pi;
    }
    // Puts the arc through the point picked on the first line.
    const double radius = distance2(c, a);
    m_arcCentre = c;
    m_firstDir = r1;
    m_secondDir = r2;
    m_arcStart = c + r1 * radius;
    m_arcEnd = c + r2 * radius;
    const double ds = distance2(c, s2);
    const double de = distance2(c, t2);
    // The arc misses the second line when its radius is outside the range of that line's end
    // distances. With ends 2 and 4 from c and radius 5, a helper line runs from the end at 4 out
    // to 5. The end nearer to the arc is used.
    if (radius < std::min(ds, de) || radius > std::max(ds, de)) {
        m_extended = true;
        m_extensionFrom = std::fabs(ds - radius) <= std::fabs(de - radius) ? s2 : t2;
        m_extensionTo = c + secondRay * radius;
    }
    m_shown = true;
}

void CommandMsrAngleLines::paint(QPainter* painter)
{
    if (!painter || !m_view || !m_shown)
        return;
    const TqnSD::MsrDataModel* m = model();
    // The stored index may no longer fit the model by the time of a repaint, so it is tested
    // again.
    if (!m || m_layer < 0 || m_layer >= m->layers().count())
        return;
    Ulv::Trf3 t;
    if (!m_view->layerToScreen(m->layers()[m_layer].planeTransformation(), t))
        return;
    const QPen saved = painter->pen();
    painter->setPen(Tqn::previewPen(Tqn::PreviewPen::PickedReference));
    if (m_parallel) {
        const QPointF a = screenOf(t, m_arcStart);
        const QPointF b = screenOf(t, m_arcEnd);
        painter->drawLine(a, b);
        arrowHead(painter, a, a - b);
        arrowHead(painter, b, b - a);
        painter->setPen(saved);
        return;
    }
    const double radius = distance2(m_arcCentre, m_arcStart);
    const QPointF start = screenOf(t, m_arcStart);
    const QPointF end = screenOf(t, m_arcEnd);
    // An arc this large is replaced by its straight chord.
    if (radius > 1000000.0) {
        painter->drawLine(start, end);
    }
    else {
        // Counter-clockwise from the first ray by the angle, in chords of at most 2 degrees.
        const int32_t n = std::max(1, static_cast<int32_t>(std::ceil(m_angle / (std::numbers::pi / 90.0))));
        // m_firstDir is the ray after any swap, so turning from it by m_angle ends on m_secondDir,
        // even beyond 180 degrees.
        const double a0 = std::atan2(m_firstDir.y, m_firstDir.x);
        QPolygonF arc;
        // Includes both ends, so n chords take n + 1 points: 45 degrees give 23 chords and 24
        // points. The lower limit of 1 on n avoids dividing by zero at angle 0.
        for (int32_t i = 0; i <= n; ++i) {
            const double a = a0 + m_angle * i / n;
            arc << screenOf(t, m_arcCentre + Ulv::Vec3(std::cos(a), std::sin(a), 0.0) * radius);
        }
        painter->drawPolyline(arc);
        // The heads point along the arc into its ends.
        const double tangentStart = a0 - std::numbers::pi / 2.0;
        // For an arc from 0 to 90 degrees the start head points to -90 and the end head to 180,
        // both out of the sweep.
        const double tangentEnd = a0 + m_angle + std::numbers::pi / 2.0;
        // Subtracting two mapped points cancels the translation but keeps the view's rotation and
        // any mirroring. arrowHead() normalises the result, so zoom does not change the head's
        // size.
        const auto towards = [&](const Ulv::Vec3& from, double direction) {
            return screenOf(t, from) - screenOf(t, from - Ulv::Vec3(std::cos(direction), std::sin(direction), 0.0));
        };
        arrowHead(painter, start, towards(m_arcStart, tangentStart));
        arrowHead(painter, end, towards(m_arcEnd, tangentEnd));
    }
    if (m_extended)
        painter->drawLine(screenOf(t, m_extensionFrom), screenOf(t, m_extensionTo));
    painter->setPen(saved);
}

// ---------------------------------------------------------------- planes

CommandMsrAnglePlanes::CommandMsrAnglePlanes(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

// Gives the angle between two planes regardless of which way their normals face, so it lies
// between 0 and 90 degrees. Transformations that are not finite or cannot be inverted give no
// value, which setAngle() turns into 0.
std::optional<double> CommandMsrAnglePlanes::planeAngle(const Ulv::Trf3& first, const Ulv::Trf3& second)
{
    Ulv::Trf3 inverse;
    if (!isFiniteTransform(first) || !isFiniteTransform(second) || !second.invert(inverse))
        return std::nullopt;
    Ulv::Trf3 r = first;
    r *= inverse;
    // One plane's normal expressed in the other's frame; its tilt from z is the wanted angle. A
    // normal of (0, 0.5, 0.866) gives about 30 degrees.
    const Ulv::Vec3 n(r.m[0][2], r.m[1][2], r.m[2][2]);
    double angle = std::atan2(std::hypot(n.x, n.y), n.z);
    if (angle < 0.0)
        angle += std::numbers::pi;
    // Opposite normals describe the same plane, so 150 degrees is reported as 30.
    if (angle > std::numbers::pi / 2.0)
        angle = std::numbers::pi - angle;
    // Rounding noise between parallel planes is shown as a clean 0.
    if (std::fabs(angle) < 1e-6)
        angle = 0.0;
    return angle;
}

void CommandMsrAnglePlanes::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_first.setModel(model());
    m_second.setModel(model());
    m_first.clear();
    m_second.clear();
    m_count = 0;
    m_angle = 0.0;
    updatePrompt();
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(false, true);
    p->setText(PromptButton, tr("Zero plane"));
    // Drops a connection left from an earlier activation, so that one click does not run the check
    // twice.
    QObject::disconnect(m_connection);
    m_connection = p->connectButtonClicked(this, [this] { checkWithZeroPlane(); });
}

void CommandMsrAnglePlanes::onResume()
{
    updatePrompt();
    if (m_count == 1 && m_first.isValid())
        highlight(m_first);
    else
        clearHighlight();
}

void CommandMsrAnglePlanes::onDeactivate()
{
    clearHighlight();
    repaint();
    // The button belongs to the shared prompt, so this command lets go of it and hides it when it
    // steps back.
    QObject::disconnect(m_connection);
    if (PromptSink* p = panel())
        p->setItemVisible(PromptButton, false);
}

void CommandMsrAnglePlanes::updatePrompt()
{
    if (PromptSink* p = panel()) {
        p->setCmdMode(true, true);
        p->setText(PromptValueLabel, tr("Angle:"));
        p->setText(PromptUnits, QString(QChar(0x00B0)));
        p->setDoubleValue(m_angle * 180.0 / std::numbers::pi, 2, 0);
        // The button stands in for the second pick, so it is offered just while that pick is
        // awaited.
        p->setItemVisible(PromptButton, m_count == 1);
    }
    setPromptMessage(m_count == 1 ? tr("Select second layer") : tr("Select the first layer"));
}

void CommandMsrAnglePlanes::setAngle(const Ulv::Trf3& first, const Ulv::Trf3& second)
{
    m_angle = planeAngle(first, second).value_or(0.0);
}

void CommandMsrAnglePlanes::press(const QPoint& at)
{
    if (!m_view || !model()) {
        finish();
        return;
    }
    if (m_count == 0) {
        if (!pickAt(m_first, at) || !m_first.getLayer()) {
            m_first.clear();
            warnBeep();
            return;
        }
        m_count = 1;
        clearHighlight();
        repaint();
        // Removes the previous result from the prompt as soon as a new measurement begins.
        m_angle = 0.0;
        updatePrompt();
        return;
    }
    if (!pickAt(m_second, at) || !m_second.getLayer()) {
        m_second.clear();
        warnBeep();
        return;
    }
    // In single-plane mode picks with the same layer index are let through; otherwise the refusal
    // keeps the first pick for another try.
    if (m_first.layerIndex() == m_second.layerIndex() && !model()->singlePlane()) {
        errorBox(tr("Same Layer"), tr("You have selected the same layer again"));
        m_second.clear();
        return;
    }
    setAngle(m_first.getLayer()->planeTransformation(), m_second.getLayer()->planeTransformation());
    m_count = 0;
    clearHighlight();
    repaint();
    updatePrompt();
}

void CommandMsrAnglePlanes::checkWithZeroPlane()
{
    guarded([&] {
        // A click counts only with a first layer chosen and this command on top of the stack;
        // otherwise it would act on another command's turn.
        if (m_count != 1 || stack()->topCommand() != this)
            return;
        const TqnSD::MsrDataModel* m = model();
        if (!m) {
            finish();
            return;
        }
        // Without a gravity direction there is no zero plane to compare with. The first layer
        // stays picked, so a second layer can still be tapped.
        if (!m->hasGravityDirection()) {
            errorBox(tr("No Gravity Direction"), tr("This measurement does not have a gravity direction."));
            return;
        }
        const TqnSD::MsrLayer* layer = m_first.getLayer();
        if (!layer)
            return;
        setAngle(layer->planeTransformation(), zeroPlaneFrame(m->gravityDirection()));
        m_count = 0;
        clearHighlight();
        updatePrompt();
    });
}

void CommandMsrAnglePlanes::paint(QPainter* painter)
{
    const TqnSD::MsrDataModel* m = model();
    if (!painter || !m_view || !m)
        return;
    const auto outline = [&](const TqnSD::MsrPickContResult& pick, Tqn::PreviewPen pen) {
        const int32_t l = pick.layerIndex();
        if (l < 0 || l >= m->layers().count())
            return;
        const TqnSD::MsrLayer& layer = m->layers()[l];
        // A layer is marked by outlining its polys that have a contour, since the pick stands for
        // the whole layer and not for the tapped element.
        for (int32_t k = 0; k < layer.count(); ++k)
            if (const TqnSD::MsrPoly* poly = layer.polyAt(k); poly && poly->contour())
                m_view->paintContour(painter, *poly->contour(), l, k, Tqn::previewPen(pen), true);
    };
    const QPen saved = painter->pen();
    if (m_first.isValid())
        outline(m_first, Tqn::PreviewPen::PickedMark);
    // While a second layer is awaited, the second pick of the previous measurement is not drawn.
    if (m_second.isValid() && m_count != 1)
        outline(m_second, Tqn::PreviewPen::SecondPickedMark);
    painter->setPen(saved);
}

} // namespace FieldCommands
