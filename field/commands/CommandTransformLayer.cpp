/*
 * Moves whole layers by a rigid motion found from two groups of picked points. m_step drives the
 * command: 0 collects the first group, 1 the second, 2 applies the accepted motion to picked
 * layers. Presses fill the groups, while the panel's button leads from 0 to 1 and from 1 to the
 * calculation, whose result box decides between 2 and a fresh start at 0. Suspending keeps the
 * step and the groups and just releases the button, whereas deactivating resets them.
 */
#include "commands/CommandTransformLayer.h"

#include <QtGui/QPainter>

#include <cmath>

#include "base/text/Units.h"
#include "commands/CmdStack.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "commands/ViewGeometry.h"
#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"
#include "kit/MsgBox.h"
#include "measurement/Leap.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

namespace {
namespace transform_layer {

// Draws in view coordinates: the point is transformed first and the radius of 6 applied
// afterwards, so a mark keeps its size at every zoom.
void paintMark(QPainter* painter, const Ulv::Vec3& point, const Ulv::Trf3& view, bool filled)
{
    const Ulv::Vec3 s = view * point;
    // A point the view cannot map to finite coordinates gets no mark.
    if (!std::isfinite(s.x) || !std::isfinite(s.y))
        return;
    // The caller draws several marks with one painter, so the brush is put back after a filled
    // one.
    const QBrush saved = painter->brush();
    if (filled)
        painter->setBrush(painter->pen().color());
    painter->drawEllipse(QPointF(s.x, s.y), 6.0, 6.0);
    painter->setBrush(saved);
}

} // namespace transform_layer
} // namespace

using namespace transform_layer;

int32_t findPointPick(const std::vector<TqnSD::MsrPickContResult>& list, const TqnSD::MsrPickContResult& pick)
{
    const Ulv::Vec3 p = pick.pickedPoint();
    // Layer and poly must match too, so coinciding points on two contours remain separate picks.
    // The distance allows for small differences between two presses on the same point.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].layerIndex() == pick.layerIndex() && list[i].polyIndex() == pick.polyIndex()
            && list[i].pickedPoint().distance(p) <= 1e-4)
            return static_cast<int32_t>(i);
    return -1;
}

void removePickAt(std::vector<TqnSD::MsrPickContResult>& list, int32_t index)
{
    // The -1 that findPointPick returns for no match is accepted here and removes nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size())
        list.erase(list.begin() + index);
}

bool CommandTransformLayer::isRigid(const Ulv::Trf3& t)
{
    if (!isFiniteTransform(t) || t.isDerivative)
        return false;
    // Takes the dot products of the rows, six pairs since the order within a pair does not matter.
    // A row with itself must give 1, two different rows 0. A scale of 1.001 gives 1.002001 and is
    // refused.
    for (int a = 0; a < 3; ++a)
        for (int b = a; b < 3; ++b) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k)
                dot += t.m[a][k] * t.m[b][k];
            if (!(std::fabs(dot - (a == b ? 1.0 : 0.0)) <= 1e-9))
                return false;
        }
    // The dot products alone let a mirror through: diag(1, 1, -1) passes them, but its determinant
    // is -1, which is 2 away from the required 1.
    const double det = t.m[0][0] * (t.m[1][1] * t.m[2][2] - t.m[1][2] * t.m[2][1])
        - t.m[0][1] * (t.m[1][0] * t.m[2][2] - t.m[1][2] * t.m[2][0])
        + t.m[0][2] * (t.m[1][0] * t.m[2][1] - t.m[1][1] * t.m[2][0]);
    return std::fabs(det - 1.0) <= 1e-9;
}

CommandTransformLayer::CommandTransformLayer(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandTransformLayer::reset()
{
    m_step = 0;
    m_transformation = Ulv::Trf3();
    m_firstGroup.clear();
    m_secondGroup.clear();
}

void CommandTransformLayer::connectButton()
{
    // Activation and resume both come through here. Dropping the former connection first keeps one
    // click from calling continueClicked twice.
    QObject::disconnect(m_connection);
    if (PromptSink* p = panel())
        m_connection = p->connectButtonClicked(this, [this] { continueClicked(); });
}

void CommandTransformLayer::onActivate()
{
    m_view = stack()->drawingView();
    if (!m_view)
        return;
    if (FieldDrawing::SelectionModel* s = m_view->selection())
        s->clear();
    reset();
    connectButton();
    updatePrompt();
    repaint();
}

void CommandTransformLayer::onResume()
{
    if (!m_view)
        return;
    if (FieldDrawing::SelectionModel* s = m_view->selection())
        s->clear();
    // The suspend released the button, so it is connected again; the step and the points chosen so
    // far are still there.
    connectButton();
    updatePrompt();
    repaint();
}

void CommandTransformLayer::onSuspend()
{
    QObject::disconnect(m_connection);
}

void CommandTransformLayer::onDeactivate()
{
    reset();
    QObject::disconnect(m_connection);
}

void CommandTransformLayer::updatePrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(true, true);
    p->setItemVisible(PromptValue, false);
    p->setItemVisible(PromptValueLabel, false);
    p->setItemVisible(PromptUnits, false);
    if (m_step == 0) {
        p->setText(PromptButton, tr("Continue"));
        p->setItemVisible(PromptButton, true);
        p->setItemEnabled(PromptButton, true);
        setPromptMessage(tr("Step 1 / 3 : Select 4 points for the first group."));
    }
    else if (m_step == 1) {
        // Continue is enabled once both groups are equally large: with 3 of 4 points the button
        // stays disabled and the prompt asks for the rest.
        const bool same = m_firstGroup.size() == m_secondGroup.size();
        p->setText(PromptButton, tr("Continue"));
        p->setItemVisible(PromptButton, true);
        p->setItemEnabled(PromptButton, same);
        setPromptMessage(same ? tr("Press 'Continue' to calculate the transformation.")
                              : tr("Step 2 / 3 : Select %1 points for the second group.").arg(m_firstGroup.size()));
    }
    else {
        p->setItemVisible(PromptButton, false);
        setPromptMessage(tr("Step 3 / 3 : Select the layers you want to transform."));
    }
}

void CommandTransformLayer::press(const QPoint& at)
{
    if (!m_view)
        return;
    TqnSD::MsrPickContResult pick;
    // The first two steps need a point on a contour, the last one a whole layer.
    const int32_t kind
        = m_step == 2 ? TqnSD::MsrAbstractPickResult::LayerKind : TqnSD::MsrAbstractPickResult::EndPointKind;
    if (!model() || !pickAt(pick, at, kind, false)) {
        warnBeep();
        return;
    }
    if (m_step == 0 || m_step == 1) {
        std::vector<TqnSD::MsrPickContResult>& group = m_step == 0 ? m_firstGroup : m_secondGroup;
        // The second group may not outgrow the first, as the points are used in pairs.
        const std::size_t limit = m_step == 0 ? kGroupSize : m_firstGroup.size();
        // The search comes before the limit test, so that a full group can still give up a point.
        // A point released and pressed again moves to the end of its group.
        const int32_t found = findPointPick(group, pick);
        if (found >= 0) {
            // A second press on a chosen point lets it go.
            removePickAt(group, found);
        }
        else if (group.size() >= limit) {
            warnBeep();
            warningBox(tr("Maximum Reached"),
                m_step == 0 ? tr("A maximum of %1 points can be selected.").arg(kGroupSize)
                            : tr("All %1 points are selected.").arg(limit));
            return;
        }
        else {
            group.push_back(pick);
        }
    }
    else {
        // The step stays at 2 and the motion is kept, so further presses can move further layers.
        transformLayer(pick);
        m_view->zoomAll();
    }
    updatePrompt();
    repaint();
}

void CommandTransformLayer::continueClicked()
{
    guarded([&] {
        // The command may still be connected while another one is on top of the stack; a click is
        // then not meant for it.
        if (stack()->topCommand() != this)
            return;
        if (m_step == 0) {
            if (m_firstGroup.size() < kGroupSize) {
                warnBeep();
                warningBox(tr("Minimum Required"), tr("A minimum of %1 points is required.").arg(kGroupSize));
                return;
            }
            m_step = 1;
        }
        else if (m_step == 1) {
            computeTransformation();
        }
        updatePrompt();
        repaint();
    });
}

void CommandTransformLayer::computeTransformation()
{
    // The second group is the target and the first is what gets moved onto it, both in the order
    // of the presses. The target is declared before the connection, which is given its address,
    // and so outlives it.
    TqnSD::MsrLeapDef target;
    for (std::size_t i = 0; i < m_secondGroup.size() && i < m_firstGroup.size(); ++i)
        target.append(m_secondGroup[i].pickedPoint(), 0);
    TqnSD::MsrLeapConnect connection;
    for (const TqnSD::MsrPickContResult& pick : m_firstGroup)
        connection.append(pick.pickedPoint(), 0);
    connection.setLeapDef(&target);
    Ulv::Trf3 found;
    double deviation = 0.0;
    // Only a rigid motion may move measured layers: a fit that is not one is no solution.
    if (!connection.fourPointTransform(found, deviation) || !isRigid(found) || !std::isfinite(deviation)) {
        errorBeep(false);
        errorBox(tr("Transformation Failed"), tr("Cannot calculate the position."));
        // A failed fit leaves the step at 1 and both groups filled, so the user can exchange
        // points and press Continue again.
        return;
    }
    // From here on the points have served their purpose: accepting needs just the motion, and
    // cancelling starts over with empty groups.
    m_firstGroup.clear();
    m_secondGroup.clear();
    const int32_t unit = Tqn::currentUnitIndex();
    // The deviation is converted from mm to the shown unit: 1.27 in a unit of 25.4 mm appears as
    // 0.050. The unit with index 0 gets one decimal, the others three.
    const QString value = QString::number(deviation / Tqn::unitToMm(unit), 'f', unit == 0 ? 1 : 3);
    Kit::MsgBox box(tr("Result"),
        tr("The deviation of the transformation is %1%2.\nContinue?").arg(value, Tqn::unitName(unit)),
        Kit::MsgBox::Information, Kit::MsgBox::Ok, Kit::MsgBox::Cancel, 0, m_view);
    if (box.exec() == Kit::MsgBox::Ok) {
        m_step = 2;
        m_transformation = found;
    }
    else {
        m_step = 0;
    }
}

void CommandTransformLayer::transformLayer(const TqnSD::MsrPickContResult& pick)
{
    TqnSD::MsrDataModel* m = model();
    if (!m || !pick.isValid() || !pick.getLayer())
        return;
    const int32_t index = pick.layerIndex();
    // The projection runs inside the step, so that undo and redo give the layer as it was before
    // and as the move left it.
    m->undoStack().runStep(*m, index, TqnSD::MsrUndo::LayersChanged, [&] {
        // The layer is looked up by index inside the step, and null polys are skipped. The
        // projection follows once the whole layer has moved.
        TqnSD::MsrLayer& layer = m->layers()[index];
        for (int32_t k = 0; k < layer.count(); ++k)
            if (TqnSD::MsrPoly* poly = layer.polyAt(k))
                poly->transform(m_transformation);
        m->updateProjection();
        return true;
    });
    updateEditButtons();
}

void CommandTransformLayer::paint(QPainter* painter)
{
    if (!painter || !m_view || m_step > 1)
        return;
    const Ulv::Trf3 view = m_view->display().composite();
    // Both pens are derived from the painter's own pen, which is restored at the end. Filled marks
    // belong to the first group, hollow ones to the second.
    const QPen saved = painter->pen();
    painter->setPen(Tqn::previewPenOn(saved, Tqn::PreviewPen::PickedMark));
    for (const TqnSD::MsrPickContResult& pick : m_firstGroup)
        paintMark(painter, pick.pickedPoint(), view, true);
    painter->setPen(Tqn::previewPenOn(saved, Tqn::PreviewPen::SecondGroupMark));
    for (const TqnSD::MsrPickContResult& pick : m_secondGroup)
        paintMark(painter, pick.pickedPoint(), view, false);
    painter->setPen(saved);
}

} // namespace FieldCommands
