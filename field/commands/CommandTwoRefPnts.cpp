/*
 * Stores two picked points as a reference, the first for the location and the second for the x
 * direction, in a green layer. Whether m_first and m_second are valid tells which press comes
 * next, so press and updatePrompt test the same condition. After the second press, storeReference
 * snaps both picks to characteristic points, asks for a new or continued layer and records the
 * change as one undo step. Success finishes the command.
 */
#include "commands/CommandTwoRefPnts.h"

#include <QtGui/QColor>

#include <cmath>

#include "base/geometry/Elem.h"
#include "commands/CmdStack.h"
#include "commands/CommandAdjRadius.h"
#include "commands/PromptSink.h"
#include "drawing/DrawingFrame.h"
#include "drawing/MeasurementSettings.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrEditSupport.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "measuring/AddContinueLayerDlg.h"

namespace FieldCommands {

namespace {
namespace two_ref_points {

bool onSecondHalf(const TqnSD::MsrPickContResult& pick)
{
    // A picked centre belongs to neither half and counts as false; a parameter of exactly 0.5
    // counts as the second half.
    return pick.element() && !pick.centrePicked() && pick.parameter() >= 0.5;
}

} // namespace two_ref_points
} // namespace

using namespace two_ref_points;

std::optional<Ulv::Vec3> snapPickPoint(const TqnSD::MsrPickContResult& pick)
{
    const Ulv::Elem* e = pick.element();
    if (!e)
        return std::nullopt;
    // A centre has no parameter along the curve to go by, so it is handled first, with the height
    // of the element's start. If no centre can be found, the start point is used.
    if (pick.centrePicked()) {
        Ulv::Vec2 centre;
        double radius = 0.0;
        if (curveCentre(*e, centre, radius))
            return Ulv::Vec3(centre.x, centre.y, e->getStartPnt().z);
        return e->getStartPnt();
    }
    // The curve is split into three zones: 0.2 gives the start, 0.5 the middle and 0.8 the end.
    // The limits themselves fall to the ends, 0.25 to the start and 0.75 to the end.
    const double t = pick.parameter();
    if (t > 0.25 && t < 0.75) {
        Ulv::Vec3 middle;
        if (e->midPoint(middle))
            return middle;
        return e->getStartPnt();
    }
    return t >= 0.75 ? e->getEndPnt() : e->getStartPnt();
}

CommandTwoRefPnts::CommandTwoRefPnts(CmdStack* stack, Tqn::Ipc::ServiceProxies* services)
    : DrawingCommand(stack, services)
{
}

void CommandTwoRefPnts::onActivate()
{
    if (!takeViewWithModel())
        return;
    m_first.clear();
    m_second.clear();
    // The picks are bound to the model before the first press uses them.
    m_first.setModel(model());
    m_second.setModel(model());
    updatePrompt();
}

void CommandTwoRefPnts::onResume()
{
    updatePrompt();
    if (!m_view)
        return;
    // A first point chosen before the interruption is still valid, so its marker is shown again.
    if (m_first.isValid())
        if (const std::optional<Ulv::Vec3> p = pickModelPoint(m_first))
            showMarker(1, *p);
    repaint();
}

void CommandTwoRefPnts::onDeactivate()
{
    if (clearHighlight())
        repaint();
    if (PromptSink* p = panel())
        p->setPanelVisible(false);
}

void CommandTwoRefPnts::updatePrompt()
{
    if (PromptSink* p = panel())
        p->setCmdMode(false, true);
    setPromptMessage(!m_first.isValid() || m_second.isValid() ? tr("Select first point for location")
                                                              : tr("Select second point for x direction"));
}

void CommandTwoRefPnts::press(const QPoint& at)
{
    if (!m_view)
        m_view = stack()->drawingView();
    if (!m_view || !model())
        return;
    clearHighlight();
    // Starts a new pair when there is no first point yet, or when both are set because an earlier
    // pair was not stored.
    if (!m_first.isValid() || m_second.isValid()) {
        m_first.clear();
        m_second.clear();
        const std::optional<Ulv::Vec3> p = pickAt(m_first, at, TqnSD::MsrAbstractPickResult::ElementKind, false)
            ? pickModelPoint(m_first)
            : std::nullopt;
        if (!p) {
            m_first.clear();
            warnBeep();
            updatePrompt();
            return;
        }
        showMarker(1, *p);
        updatePrompt();
        repaint();
        return;
    }
    // The highlight was cleared above, so the first marker has to be put back beside the second.
    if (const std::optional<Ulv::Vec3> p = pickModelPoint(m_first))
        showMarker(1, *p);
    const std::optional<Ulv::Vec3> second = pickAt(m_second, at, TqnSD::MsrAbstractPickResult::ElementKind, false)
        ? pickModelPoint(m_second)
        : std::nullopt;
    if (!second) {
        // Just the second pick is dropped; the first stays, and the next press tries for the
        // second again.
        m_second.clear();
        warnBeep();
        updatePrompt();
        return;
    }
    const Ulv::Elem* a = m_first.element();
    const Ulv::Elem* b = m_second.element();
    // Elements are compared by their end points within 1e-4, not by address. One element may still
    // supply both points from different halves: parameters 0.1 and 0.9 on a line give its start
    // and its end.
    if (a && b && a->getStartPnt().distance(b->getStartPnt()) <= 1e-4 && a->getEndPnt().distance(b->getEndPnt()) <= 1e-4
        && onSecondHalf(m_first) == onSecondHalf(m_second)) {
        warningBox(tr("Same Element"), tr("You have selected the same element again."));
        m_second.clear();
        return;
    }
    showMarker(2, *second);
    repaint();
    // If storing fails or the dialog is cancelled, the command stays active with both picks set,
    // and the next press begins a new pair.
    if (storeReference()) {
        clearHighlight();
        finish();
    }
}

bool CommandTwoRefPnts::storeReference()
{
    TqnSD::MsrDataModel* m = model();
    const TqnSD::MsrLayer* firstLayer = m_first.getLayer();
    const TqnSD::MsrLayer* secondLayer = m_second.getLayer();
    // The stored points are the snapped ones, in the coordinates of their layers; they are
    // converted below.
    const std::optional<Ulv::Vec3> a = snapPickPoint(m_first);
    const std::optional<Ulv::Vec3> b = snapPickPoint(m_second);
    // In measurement coordinates, where raw points live; taken before the dialog may add a layer.
    const std::optional<Ulv::Vec3> location = a && firstLayer ? layerToModel(*firstLayer, *a) : std::nullopt;
    const std::optional<Ulv::Vec3> direction = b && secondLayer ? layerToModel(*secondLayer, *b) : std::nullopt;
    const TqnSD::MsrPoly* source = m_first.getPoly();
    if (!m || !location || !direction || !source)
        return false;
    // A copy, because the settings are needed after the dialog, which may change the list of
    // layers that the pointer leads into.
    const TqnSD::MsrPoly settings = *source;
    const int32_t layersBefore = m->layers().count();
    FieldMeasuring::AddContinueLayerDlg dialog(m_view);
    dialog.setModel(m);
    dialog.showLastLayer();
    if (dialog.exec() != QDialog::Accepted || m->layers().count() == 0)
        return false;
    // The points go to the last layer, new or continued. With 2 layers before and 3 after the
    // dialog, last is 2 and the step is recorded as an added layer.
    const int32_t last = m->layers().count() - 1;
    const bool added = m->layers().count() > layersBefore;
    // The dialog made the new layer itself: the step records it as added, so that undo takes it
    // out again with the points; a continued layer is recorded as it was before the points.
    TqnSD::MsrUndoStack& history = m->undoStack();
    // From here each way out must close the step: a missing poly reverts it, colour change
    // included, and success commits it.
    history.beginStep(*m, last, added ? TqnSD::MsrUndo::LayersAdded : TqnSD::MsrUndo::LayersChanged);
    TqnSD::MsrLayer& target = m->layers()[last];
    target.setColor(QColor(Qt::green).rgb());
    // Offset direction, tangent setting and limit angle follow the first picked contour, while
    // tolerance and largest radius come from the measurement settings.
    TqnSD::MsrPoly* poly = target.addPoly(TqnSD::EditSupport::currentPen(*m), settings.offsetDir(),
        FieldDrawing::defaultInterpolationTolerance(), settings.interpTangent(), FieldDrawing::maxArcRadius(),
        settings.limitAngle(), false, false);
    if (!poly) {
        history.revertStep();
        return false;
    }
    // The order carries the meaning: location first, then the point that gives the x direction.
    poly->append(*location, 0);
    poly->append(*direction, 0);
    history.commitStep();
    m->markChanged();
    updateEditButtons();
    return true;
}

} // namespace FieldCommands
