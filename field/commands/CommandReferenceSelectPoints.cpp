/*
 * Builds a user coordinate system from three tapped points: the origin, a point on the X axis and
 * a point on the positive Y side. Each press either appends to m_points or goes back to an earlier
 * step, and m_count is at once the number of valid entries and the step the prompt asks for. The
 * finish handler passes the points to frameOf, stores the resulting transformation in the model
 * and pushes an undo step holding the previous one.
 */
#include "commands/CommandReferenceSelectPoints.h"

#include <QtGui/QPainter>

#include <cmath>

#include "commands/CmdStack.h"
#include "commands/CommandWindow.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrPick.h"
#include "measurement/MsrUndo.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace reference_points {

// Largest distance at which a tap counts as hitting a point already held.
constexpr double kSamePoint = 1e-4;

double length3(const Ulv::Vec3& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// One undo step for the user transformation. It holds a reference to the model, so the model must
// outlive it.
class UserTrfStep final : public TqnSD::MsrUndoable {
public:
    UserTrfStep(TqnSD::MsrDataModel& model, const Ulv::Trf3& stored)
        : m_model(model)
        , m_stored(stored)
    {
    }
    void undo() override
    {
        // Undo swaps the live and the stored transformation. Running the same step again therefore
        // brings the newer one back, and no separate redo code is needed.
        const Ulv::Trf3 live = m_model.userTransformation();
        m_model.setUserTransformation(m_stored);
        m_stored = live;
        m_model.markChanged();
    }

private:
    TqnSD::MsrDataModel& m_model;
    Ulv::Trf3 m_stored;
};

} // namespace reference_points
} // namespace

using namespace reference_points;

std::unique_ptr<TqnSD::MsrUndoable> userTransformationStep(TqnSD::MsrDataModel& model, const Ulv::Trf3& before)
{
    return std::make_unique<UserTrfStep>(model, before);
}

CommandReferenceSelectPoints::CommandReferenceSelectPoints(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

// The Y point need not lie at a right angle to the X axis: it only fixes the plane and the side on
// which positive Y lies. Nothing is returned when the points coincide, lie on one line or give no
// finite, orthonormal result.
std::optional<Ulv::Trf3> CommandReferenceSelectPoints::frameOf(
    const Ulv::Vec3& o, const Ulv::Vec3& xPoint, const Ulv::Vec3& yPoint)
{
    Ulv::Vec3 x = xPoint - o;
    Ulv::Vec3 y = yPoint - o;
    const double lx = length3(x);
    const double ly = length3(y);
    if (!(lx > 0.0) || !(ly > 0.0) || !std::isfinite(lx) || !std::isfinite(ly))
        return std::nullopt;
    // With both directions at unit length, the length of their cross product is the sine of the
    // angle between them. The limit on z below then judges the angle alone, however far apart the
    // points are; 30 degrees gives 0.5, while 0 and 180 degrees give 0.
    x = x * (1.0 / lx);
    y = y * (1.0 / ly);
    const Ulv::Vec3 z = x.cross(y);
    // Three points on one line span no plane.
    if (!(length3(z) > 1e-9))
        return std::nullopt;
    Ulv::Trf3 t;
    t.setRotation(o, z, x);
    if (!isFiniteTransform(t))
        return std::nullopt;
    // The rows must be an orthonormal, right-handed set before they become the user's frame.
    const Ulv::Vec3 r0(t.m[0][0], t.m[0][1], t.m[0][2]);
    const Ulv::Vec3 r1(t.m[1][0], t.m[1][1], t.m[1][2]);
    const Ulv::Vec3 r2(t.m[2][0], t.m[2][1], t.m[2][2]);
    const bool orthonormal = std::fabs(r0.dot(r0) - 1.0) <= 1e-9 && std::fabs(r1.dot(r1) - 1.0) <= 1e-9
        && std::fabs(r2.dot(r2) - 1.0) <= 1e-9 && std::fabs(r0.dot(r1)) <= 1e-9 && std::fabs(r0.dot(r2)) <= 1e-9
        && std::fabs(r1.dot(r2)) <= 1e-9;
    // The triple product is 1 for a right-handed set and -1 for a mirrored one, which the dot
    // products alone would let through.
    if (!orthonormal || !(std::fabs(r0.cross(r1).dot(r2) - 1.0) <= 1e-9))
        return std::nullopt;
    return t;
}

void CommandReferenceSelectPoints::onActivate()
{
    if (!takeViewWithModel())
        return;
    // Resetting the count is enough to discard old points, because entries at or beyond m_count
    // are not read.
    m_count = 0;
    onResume();
}

// m_count is left alone, so a command that was suspended continues at the step it had reached.
void CommandReferenceSelectPoints::onResume()
{
    QObject::disconnect(m_connection);
    if (PromptSink* p = panel())
        m_connection = p->connectButtonClicked(this, [this] { onFinishButtonClicked(); });
    updatePrompt();
}

void CommandReferenceSelectPoints::onSuspend()
{
    QObject::disconnect(m_connection);
}

void CommandReferenceSelectPoints::updatePrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setPanelVisible(true);
    p->setCmdMode(true, true);
    p->setText(PromptButton, tr("Finish"));
    for (int32_t item = 1; item < (1 << kPromptItemCount); item <<= 1)
        p->setItemVisible(item, (item & (PromptButton | PromptMessage)) != 0);
    p->setItemEnabled(PromptButton, m_count >= 2);
    p->setItemEnabled(PromptMessage, true);
    static const char* const messages[] = { QT_TR_NOOP("Select origin"),
        QT_TR_NOOP("Select a point on the positive X-axis."), QT_TR_NOOP("Select a point on the positive Y-axis."),
        QT_TR_NOOP("Press 'Finish' to set custom coordinate system.") };
    // The count is the index of the message: 0 asks for the origin, 1 for X, 2 for Y, and 3 says
    // that the points are complete.
    setPromptMessage(tr(messages[std::clamp(m_count, 0, 3)]));
}

void CommandReferenceSelectPoints::press(const QPoint& at)
{
    if (!m_view || !model())
        return;
    const Ulv::Trf3& view = m_view->display().composite();
    if (!isFiniteTransform(view))
        return;
    TqnSD::MsrPickResult pointPick(model());
    TqnSD::MsrPickContResult contourPick;
    // Raw points and contours are tried only while they are displayed, so a tap cannot take
    // something the user does not see.
    const bool points = m_view->options().displayRawData
        && pointPick.pick(at.x(), at.y(), view, true, false, kPickRadius, stack()->pickFilter()) && pointPick.isValid();
    const bool contours = m_view->options().displayCompensatedContour
        && pickAt(contourPick, at, TqnSD::MsrAbstractPickResult::EndPointKind);
    if (!points && !contours) {
        errorBeep(false);
        return;
    }
    // When both kinds are hit, the nearer one is taken and a tie goes to the contour. The contour
    // distance can carry a sign, hence its magnitude.
    const bool takePoint = points && (!contours || pointPick.distance() < std::fabs(contourPick.distance()));
    const Ulv::Vec3 p = takePoint ? pointPick.modelPoint() : contourPick.pickedPoint();
    for (int32_t i = 0; i < m_count; ++i)
        if (length3(p - m_points[static_cast<std::size_t>(i)]) <= kSamePoint) {
            // Tapping a held point drops it and every later one, since the later ones were checked
            // against it. With origin, X and Y held, a tap on X leaves only the origin; a tap on
            // the origin leaves nothing.
            m_count = i;
            repaint();
            updatePrompt();
            return;
        }
    if (m_count >= 3) {
        // Three points are all it holds: a fourth new one is refused with the beep.
        errorBeep(false);
        return;
    }
    if (m_count == 1 && length3(p - m_points[0]) < kMinimumSpacing) {
        errorBox(tr("Invalid point"), tr("Point is too close to origin."));
        return;
    }
    if (m_count == 2) {
        const Ulv::Vec3 axis = m_points[1] - m_points[0];
        const double axisLength = length3(axis);
        // The distance of the new point from the X axis line: the cross product's length is the
        // axis length times that distance. With the origin at (0, 0, 0), X at (100, 0, 0) and a
        // tap at (50, 3, 0), it is 300 / 100 = 3.
        const double off = axisLength > 0.0 ? length3(axis.cross(p - m_points[0])) / axisLength : 0.0;
        if (!(off >= kMinimumSpacing)) {
            errorBox(tr("Invalid point"), tr("Point is too close to X-axis."));
            return;
        }
    }
    m_points[static_cast<std::size_t>(m_count)] = p;
    ++m_count;
    repaint();
    updatePrompt();
}

void CommandReferenceSelectPoints::onFinishButtonClicked()
{
    guarded([&] {
        TqnSD::MsrDataModel* m = model();
        if (!m || m_count < 3 || stack()->topCommand() != this)
            return;
        // The frame is computed before the model is touched, so three unusable points leave the
        // transformation and the undo stack unchanged.
        const std::optional<Ulv::Trf3> frame = frameOf(m_points[0], m_points[1], m_points[2]);
        if (!frame) {
            errorBox(tr("Invalid point"), tr("The three points do not define a coordinate system."));
            return;
        }
        // Must be read before the new frame is set, because the undo step needs the transformation
        // being replaced.
        const Ulv::Trf3 before = m->userTransformation();
        m->setUserTransformation(*frame);
        m->markChanged();
        m->undoStack().push(userTransformationStep(*m, before));
        if (CommandWindow* w = stack()->window()) {
            w->onModelChanged();
            w->updateEditButtons();
        }
        onDeactivate();
        finish();
    });
}

void CommandReferenceSelectPoints::paint(QPainter* painter)
{
    if (!painter || !m_view)
        return;
    const Ulv::Trf3& view = m_view->display().composite();
    const QPen saved = painter->pen();
    painter->setPen(Tqn::previewPenOn(saved, Tqn::PreviewPen::PickedMark));
    static const char* const labels[] = { "(0, 0, 0)", "X", "Y" };
    // The label belongs to the position in the list, so the marks also show which role each point
    // has.
    for (int32_t i = 0; i < m_count && i < 3; ++i) {
        const Ulv::Vec3 s = view * m_points[static_cast<std::size_t>(i)];
        if (!std::isfinite(s.x) || !std::isfinite(s.y))
            continue;
        painter->drawEllipse(QPointF(s.x, s.y), 6.0, 6.0);
        painter->drawText(QPointF(s.x + 10.0, s.y - 6.0), QString::fromLatin1(labels[i]));
    }
    painter->setPen(saved);
}

} // namespace FieldCommands
