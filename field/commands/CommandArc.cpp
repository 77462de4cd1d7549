/*
 * Collects tapped points, previews the arc or circle fitted to them and creates it in the model
 * when the panel's button is clicked. Each accepted tap changes the picks, the matching layer
 * points or the closed flag, then raises a version number that tells the preview to fit again.
 * Painting and creation both read these lists, in which index 0 is the start and index 1 the end.
 * Panel signals are connected only while the command is active and not suspended.
 */
#include "commands/CommandArc.h"

#include <QtGui/QPainter>
#include <QtWidgets/QCheckBox>

#include "base/geometry/ElemArc.h"
#include "commands/CmdStack.h"
#include "commands/PromptPanel.h"
#include "commands/PromptSink.h"
#include "commands/PromptState.h"
#include "drawing/DrawingFrame.h"
#include "drawing/PointMarker.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEdit.h"
#include "paint/PreviewPens.h"

namespace FieldCommands {

CommandArc::CommandArc(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

// The check box itself is the only store of this setting, so it is read at each use; without a
// panel the answer is no. The cast is there because form() is reached through a non-const panel.
bool CommandArc::drawsCentre() const
{
    const PromptPanel* p = promptPanel();
    return p && const_cast<PromptPanel*>(p)->form().checkBox->isChecked();
}

void CommandArc::refreshPrompt()
{
    PromptSink* p = panel();
    if (!p)
        return;
    p->setCmdMode(true, true);
    p->setItemVisible(PromptValue, false);
    p->setItemVisible(PromptUnits, false);
    p->setItemVisible(PromptValueLabel, false);
    p->setText(PromptButton, tr("Apply"));
    p->setItemVisible(PromptButton, true);
    // The same limit of three points is checked again in selectionFinished().
    p->setItemEnabled(PromptButton, m_points.size() >= 3);
    p->setText(PromptCheckBox, tr("Draw center"));
    p->setItemVisible(PromptCheckBox, true);
    p->setText(PromptButton2, tr("New contour"));
    p->setItemVisible(PromptButton2, true);
    p->setItemEnabled(PromptButton2, !m_newContour);
    if (m_points.empty())
        setPromptMessage(tr("Select start point for the arc"));
    else if (m_points.size() == 1 && !m_closed)
        setPromptMessage(tr("Select end point for the arc"));
    else
        setPromptMessage(tr("Select the points for the arc"));
}

// Must follow every change to the point lists; without it previewFit() would go on returning the
// fit of the old points.
void CommandArc::pointsChanged()
{
    ++m_version;
}

// The request stays set until an arc or circle has been created, and the button is disabled
// meanwhile.
void CommandArc::setCreateNewContour()
{
    guarded([&] {
        m_newContour = true;
        refreshPrompt();
    });
}

// A repaint is enough: the centre mark doesn't affect the fit, so the cached one is drawn again.
void CommandArc::parametersChanged()
{
    guarded([&] { repaint(); });
}

void CommandArc::onActivate()
{
    m_view = stack()->drawingView();
    if (!panel()) {
        finish();
        return;
    }
    m_points.clear();
    m_layerPoints.clear();
    m_closed = false;
    pointsChanged();
    if (m_view)
        m_view->setDisplayCompensatedContour(true);
    onResume();
}

// The points survive a suspension; only the panel signals are cut, so clicks meant for another
// command don't arrive here.
void CommandArc::onSuspend()
{
    for (const QMetaObject::Connection& c : m_connections)
        QObject::disconnect(c);
    m_connections.clear();
}

void CommandArc::onResume()
{
    // Activation and resumption both pass here. Clearing the old connections first keeps a click
    // from being handled twice.
    onSuspend();
    if (PromptPanel* p = promptPanel()) {
        m_connections.push_back(connect(p, &PromptPanel::buttonClicked, this, &CommandArc::selectionFinished));
        m_connections.push_back(connect(p, &PromptPanel::checkBoxClicked, this, &CommandArc::parametersChanged));
        m_connections.push_back(connect(p, &PromptPanel::button2Clicked, this, &CommandArc::setCreateNewContour));
    }
    refreshPrompt();
    clearHighlight();
    repaint();
}

void CommandArc::onDeactivate()
{
    if (clearHighlight())
        repaint();
    onSuspend();
    m_points.clear();
    m_layerPoints.clear();
    pointsChanged();
}

void CommandArc::press(const QPoint& at)
{
    if (!model() || !panel()) {
        finish();
        return;
    }
    TqnSD::MsrPickContResult pick;
    const auto point = pickAt(pick, at) ? pickLayerPoint(pick) : std::nullopt;
    if (!point) {
        warnBeep();
        return;
    }
    // All points are compared and fitted as coordinates of the first point's layer, so another
    // layer is accepted only when the model reports a single plane.
    if (!m_points.empty() && pick.layerIndex() != m_points.front().layerIndex() && !model()->singlePlane()) {
        errorBeep(false);
        errorBox(tr("Single Layer Only"), tr("The elements must belong to the same layer."));
        return;
    }
    // The list size stands for "no match"; the loop stops at the first stored point within 1e-4 of
    // the tap.
    size_t match = m_layerPoints.size();
    for (size_t i = 0; i < m_layerPoints.size() && match == m_layerPoints.size(); ++i)
        if (m_layerPoints[i].distance(*point) <= 1e-4)
            match = i;
    if (match == m_layerPoints.size()) {
        m_points.push_back(pick);
        m_layerPoints.push_back(*point);
    }
    else if (match == 0) {
        // The start can't be removed by a tap. Tapped again while it is the only point, it asks
        // for a circle; later it is refused.
        if (m_points.size() > 1 || m_closed) {
            errorBeep(false);
            return;
        }
        m_closed = true;
    }
    else if (match == 1 && !m_closed) {
        errorBeep(false);
        return;
    }
    else {
        // A second tap on a point takes it out again. Both lists lose the same index, because pick
        // and layer point at one index belong together: after taps S, E, P, Q, tapping P leaves S,
        // E, Q.
        m_points.erase(m_points.begin() + static_cast<std::ptrdiff_t>(match));
        m_layerPoints.erase(m_layerPoints.begin() + static_cast<std::ptrdiff_t>(match));
    }
    pointsChanged();
    repaint();
    refreshPrompt();
}

// Taps S, E, P, Q come out as S, P, Q, E, so the end tapped second lands last. Fewer than two
// points are returned unchanged.
std::vector<Ulv::Vec3> CommandArc::orderedPoints() const
{
    std::vector<Ulv::Vec3> out;
    if (m_layerPoints.size() < 2)
        return m_layerPoints;
    out.push_back(m_layerPoints[0]);
    for (size_t i = 2; i < m_layerPoints.size(); ++i)
        out.push_back(m_layerPoints[i]);
    out.push_back(m_layerPoints[1]);
    return out;
}

// The version counter starts at 1 and the fitted version at 0, so the first call computes. A
// failed fit is cached too and isn't tried again until the points change. When the result is
// false, the output is left untouched.
bool CommandArc::previewFit(Fit& out)
{
    if (m_fitVersion != m_version) {
        m_fitVersion = m_version;
        m_fitValid = false;
        if (m_points.size() == 3) {
            ++m_fits;
            // Exactly three points determine the arc, so no best fit is needed: index 2 is passed
            // as the point between and index 1 as the end.
            m_fitValid = m_points[0].arcThroughPoints(
                m_points[2], m_points[1], m_fit.start, m_fit.end, m_fit.centre, m_fit.ccw);
        }
        else if (m_points.size() > 3) {
            ++m_fits;
            m_fitValid = TqnSD::fitArcToPoints(orderedPoints(), m_fit.start, m_fit.end, m_fit.centre, m_fit.ccw);
        }
    }
    if (m_fitValid)
        out = m_fit;
    return m_fitValid;
}

void CommandArc::paint(QPainter* painter)
{
    guarded([&] {
        if (!painter || !m_view || !model() || m_points.empty())
            return;
        // The first point's layer supplies the transformation for all marks and for the fit.
        const TqnSD::MsrLayer* layer = m_points.front().getLayer();
        Ulv::Trf3 toScreen;
        if (!layer || !m_view->layerToScreen(layer->planeTransformation(), toScreen))
            return;
        const QPen saved = painter->pen();
        const QPen pen = Tqn::previewPen(Tqn::PreviewPen::PickedMark);
        painter->setPen(pen);
        for (const Ulv::Vec3& p : m_layerPoints) {
            const Ulv::Vec3 s = toScreen * p;
            FieldDrawing::drawPointMarker(painter, static_cast<int32_t>(s.x), static_cast<int32_t>(s.y), 0);
        }
        Fit fit;
        if (previewFit(fit)) {
            if (drawsCentre()) {
                const Ulv::Vec3 c = toScreen * Ulv::Vec3(fit.centre.x, fit.centre.y, 0.0);
                painter->drawLine(QPointF(c.x - 4, c.y - 4), QPointF(c.x + 4, c.y + 4));
                painter->drawLine(QPointF(c.x - 4, c.y + 4), QPointF(c.x + 4, c.y - 4));
            }
            FieldDrawing::DrawingFrame::drawArc(
                painter, Ulv::Elem_Arc(fit.start, fit.end, fit.centre, fit.ccw), toScreen);
            // The same start, end and centre with the direction reversed give the rest of the
            // circle. For an open arc it is only hinted at with dots; for a circle it is drawn in
            // the same pen, so both parts close the ring.
            if (!m_closed) {
                QPen dotted = pen;
                dotted.setStyle(Qt::DotLine);
                painter->setPen(dotted);
            }
            FieldDrawing::DrawingFrame::drawArc(
                painter, Ulv::Elem_Arc(fit.start, fit.end, fit.centre, !fit.ccw), toScreen);
        }
        painter->setPen(saved);
    });
}

void CommandArc::selectionFinished()
{
    guarded([&] {
        if (!panel())
            return;
        if (!model()) {
            finish();
            return;
        }
        // Too few points are reported without being dropped, so the user can go on tapping.
        if (m_points.size() < 3) {
            errorBox(tr("Illegal Points"), tr("Need at least 3 points"));
            return;
        }
        const std::vector<Ulv::Vec3> points = orderedPoints();
        const TqnSD::EditResult result = m_closed
            ? TqnSD::createCircleFromSelection(*model(), m_points.front(), points, drawsCentre(), m_newContour)
            : TqnSD::createArcFromSelection(*model(), m_points.front(), points, drawsCentre(), m_newContour);
        if (TqnSD::succeeded(result)) {
            // Cleared only on success; after a failed attempt the request for a new contour still
            // holds.
            m_newContour = false;
            updateEditButtons();
        }
        else if (m_closed) {
            errorBox(tr("Illegal Points"), tr("Unable to compute a circle between\nthe specified points"));
        }
        else {
            errorBox(tr("Illegal Points"), tr("Unable to compute an arc between\nthe specified points"));
        }
        // Success and failure alike start over with no points.
        m_points.clear();
        m_layerPoints.clear();
        pointsChanged();
        repaint();
        refreshPrompt();
    });
}

} // namespace FieldCommands
