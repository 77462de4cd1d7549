/*
 * Runs a tube measurement: points go into the last layer, and closing that group hands it to
 * TubeLayers, which interprets it as the next part of the measured tube. Taking, closing and
 * taking back points works only while the view is visible, and drops the undo history. Changed
 * settings go the other way: a TubeUndo record is pushed first, then the tube-check data is
 * written and the tube rebuilt from its layers. At the end, prepareTubeCheck fits the measured
 * tube to the master and writes the result tables.
 */
#include "modes/tube/TubeMeasurementState.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QLabel>

#include "base/Numbers.h"
#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "core/FieldWindow.h"
#include "drawing/DrawingFrame.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/MsrUndo.h"
#include "measurement/RigidFit.h"
#include "measurement/TubeCenterLine.h"
#include "measurement/TubeCheckData.h"
#include "measuring/MeasurePanels.h"
#include "measuring/MeasureTubeSettingsDlg.h"
#include "modes/tube/TubeSolutionTables.h"
#include "projects/ProjectFolders.h"

namespace FieldModes {

namespace {
namespace tube_state {

using TqnSD::kTubeUnset;

// The translation context is fixed here, so free functions and members look their texts up under
// the same name.
QString stateText(const char* text)
{
    return QCoreApplication::translate("TubeMeasurementState", text);
}

// The pointer leads into the QString's own buffer and lasts no longer than that string. Passing a
// temporary works only within the one call expression; the result must not be stored.
const char16_t* text16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// The last layer is the group being measured, so measuring code asks for it again after adding or
// removing layers instead of keeping an old pointer.
TqnSD::MsrLayer* lastLayer(TqnSD::MsrDataModel& model)
{
    const int32_t n = model.layers().count();
    return n > 0 ? &model.layers()[n - 1] : nullptr;
}

// True for a computed bend, whose arc is a contour without measured points. undo and clearContour
// step over such layers, as there is no point in them to take back.
bool layerHasContourOnly(const TqnSD::MsrLayer& layer)
{
    return !layerHoldsPoint(layer) && layerHoldsContour(layer);
}

// Where the view draws a model point, as it draws the measured points.
Ulv::Vec3 drawnAt(const FieldDrawing::DrawingFrame& view, Ulv::Vec3 point)
{
    point.isDerivative = false;
    view.display().composite().apply(point);
    return point;
}

// The right and lower borders count as outside: in a view 800 wide, x = 799.5 is inside and x =
// 800 is not. A position that is not finite is outside too.
bool drawnInside(const FieldDrawing::DrawingFrame& view, const Ulv::Vec3& point)
{
    const Ulv::Vec3 at = drawnAt(view, point);
    return std::isfinite(at.x) && std::isfinite(at.y) && at.x >= 0.0 && at.y >= 0.0 && at.x < double(view.width())
        && at.y < double(view.height());
}

// A pixel position for the view's drag, kept in the range of its integers.
int32_t dragPixel(double value)
{
    // The limit lies well below the largest int32_t, about 2.1e9, so a point drawn extremely far
    // away still converts without overflow.
    constexpr double kLimit = 1.0e8;
    return int32_t(std::lround(std::clamp(value, -kLimit, kLimit)));
}

// Information typed for the measurement: a text, or a value of another kind that was set.
bool holdsInformation(const TqnSD::MsrDataModel& model)
{
    // Texts are judged by content, because a text attribute may be set and still be empty; other
    // kinds count as soon as they are set. No list means nothing was typed.
    const TqnSD::MsrAttrList* list = model.attrList();
    if (list == nullptr)
        return false;
    for (int32_t i = 0; i < list->definitions().count(); ++i) {
        const int32_t kind = list->definitions()[i].typeId();
        if (kind != TqnSD::MsrAttrDef::String && kind != TqnSD::MsrAttrDef::Remark) {
            if (list->isSet(i))
                return true;
            continue;
        }
        const char16_t* text = list->getString(i);
        if (text != nullptr && *text != 0)
            return true;
    }
    return false;
}

// The measurement has a file in its project on the device.
bool savedOnDevice(const TqnSD::MsrDataModel& model)
{
    // A null project or name is read as empty, and either one being empty means the measurement
    // has no file yet.
    const QString project = QString::fromUtf16(model.project() ? model.project() : u"");
    const QString name = QString::fromUtf16(model.name() ? model.name() : u"");
    return !project.isEmpty() && !name.isEmpty() && FieldProjects::projectFileExists(project, name);
}

// The panel's record of one change: the layers as they were and whether the measurement
// counted as modified. The history may keep it after measuring ended: state and view are then
// gone, and the record still exchanges layers and the modified state.
class TubeUndo final : public TqnSD::MsrUndoable {
public:
    // Copies the layers and the modified mark as they are now, so the record has to be made before
    // the change it is to take back. The model is held by reference and must outlive the record.
    TubeUndo(TubeMeasurementState* state, TqnSD::MsrDataModel& model)
        : m_state(state)
        , m_model(model)
        , m_layers(std::make_unique<TqnSD::MsrLayerList>(model.layers()))
        , m_wasModified(model.isModified())
    {
    }

    // Exchanges rather than restores: after the swap the record holds the state just left, so a
    // second call brings the change back. For a measurement that was unmodified before the change,
    // the first call clears the mark and remembers "modified", and the second marks it changed
    // again.
    void undo() override
    {
        m_model.layers().swap(*m_layers);
        const bool now = m_model.isModified();
        if (m_wasModified)
            m_model.markChanged();
        else
            m_model.clearModified();
        m_wasModified = now;
        if (m_state) {
            m_state->updatePrompt(true);
            m_state->updatePanel();
        }
    }

private:
    QPointer<TubeMeasurementState> m_state;
    TqnSD::MsrDataModel& m_model;
    std::unique_ptr<TqnSD::MsrLayerList> m_layers;
    bool m_wasModified;
};

} // namespace tube_state
} // namespace

using namespace tube_state;

// Prepares model, view and panel for a run. The order matters: the modified mark is read before
// anything is touched, and the view's options are copied before they are overwritten. Attributes
// move into the tube-check data before the tube is rebuilt from them, and the mark is put back
// last.
TubeMeasurementState::TubeMeasurementState(TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view,
    Tqn::Ipc::ServiceProxies* services, FieldMeasuring::MeasureTubePanel* panel)
    : m_model(model)
    , m_view(view)
    , m_services(services)
    , m_panel(panel)
    , m_layers(*model)
{
    TqnSD::MsrDataModel& m = *m_model;
    // What the state prepares below (the measuring layer, the projections of a single-plane
    // measurement) is no change of the templater's: a measurement that was saved stays so.
    const bool modifiedBefore = m.isModified();
    // A change made before this run is the templater's (the settings or information of a saved
    // measurement, the information typed on the New page for a new one) and stays marked however
    // the run ends; a new measurement as the New page prepared it holds nothing to keep.
    m_changedBefore = modifiedBefore && (savedOnDevice(m) || holdsInformation(m));
    // A tube's layers are never closed: a save or a new group that closed the last one (automatic
    // closing on) would fit a contour to its points in place of the tube's own, a line of no
    // length on a start or end point.
    m.setCurrentClosed(false);
    (void)tubeCheckData(m);
    // The copy of the display options is what the destructor gives back, so it has to be taken
    // before the flags below are set.
    if (m_view) {
        m_savedDisplay = std::make_unique<TqnSD::MsrDisplay2::Options>(m_view->display().options);
        const TqnSD::MsrDisplay2::Options& o = m_view->display().options;
        m_view->setDisplayFlags(
            true, true, o.displayOpenElems, true, false, false, false, false, false, false, true, false, false);
        m_view->display().options.shownLeapDef = 0;
        // The filter reports the view being shown or hidden, because the remote buttons are
        // enabled only while it is visible.
        m_view->installEventFilter(this);
        m_view->update();
    }
    if (m_panel) {
        connect(m_panel, &FieldMeasuring::MeasureTubePanel::tubeDiameterSet, this,
            &TubeMeasurementState::on_statusPanel_tubeDiameterSet);
        connect(m_panel, &FieldMeasuring::MeasureTubePanel::bendRadiusSet, this,
            &TubeMeasurementState::on_statusPanel_bendRadiusSet);
        connect(m_panel, &FieldMeasuring::MeasureTubePanel::advancedButtonClicked, this,
            &TubeMeasurementState::on_statusPanel_advancedButtonClicked);
    }

    TqnSD::MsrLayer* last = lastLayer(m);
    // Only a last layer with neither points nor contours may take new points. Anything else is an
    // earlier group or a computed bend, so a fresh layer is added behind it.
    if (last == nullptr || layerHoldsPoint(*last) || layerHoldsContour(*last)) {
        addMeasuringLayer();
    }
    else if (last->planeMode() != 6) {
        // When the projection cannot be set, the plane mode is set directly, so the layer ends up
        // in the same mode either way.
        if (!last->setProjection(6, Ulv::Trf3(), false))
            last->setPlaneMode(6);
        for (int32_t i = 0; i < last->count(); ++i)
            if (TqnSD::MsrPoly* poly = last->polyAt(i))
                poly->setContourModified(false);
    }
    bool changed = false;
    if (m.singlePlane()) {
        // A tube is measured in space: every layer keeps its points as measured.
        for (int32_t i = 0; i < m.layers().count(); ++i) {
            TqnSD::MsrLayer& layer = m.layers()[i];
            if (!layer.setProjection(6, Ulv::Trf3(), false))
                layer.setPlaneMode(6);
        }
        // The layers' projection has changed even if no attribute is moved below, so the tube must
        // be rebuilt in this case as well.
        changed = true;
    }
    // The call stands on the left of the || on purpose: with changed already true, the other order
    // would skip it and leave the settings among the attributes.
    changed = m_layers.moveTubeAttributes() || changed;
    if (changed)
        m_layers.rebuildTube();
    updatePanel();
    // False writes the prompt even into a panel that is not shown yet; later updates pass true and
    // leave a hidden panel alone.
    updatePrompt(false);
    repaint();
    if (!modifiedBefore)
        m.clearModified();
}

// Gives the view back as it was found: the event filter goes and the saved options replace those
// of the tube mode.
TubeMeasurementState::~TubeMeasurementState()
{
    if (m_view) {
        m_view->removeEventFilter(this);
        if (m_savedDisplay)
            m_view->display().options = *m_savedDisplay;
        m_view->update();
    }
}

bool TubeMeasurementState::viewShown() const
{
    return m_view && m_view->isVisible();
}

void TubeMeasurementState::repaint() const
{
    if (m_view)
        m_view->update();
}

// A TubeUndo record holds a full copy of the layers. Kept across a newly measured or removed
// point, it would swap in layers from before that step and lose it, so the measuring commands
// empty the history.
void TubeMeasurementState::clearHistory()
{
    m_model->undoStack().clear();
}

void TubeMeasurementState::updateEditButtons() const
{
    if (m_view)
        if (FieldCore::FieldWindow* window = FieldCore::mainWindowOf(m_view))
            window->updateEditButtons();
}

void TubeMeasurementState::confirmBeep(bool flag) const
{
    if (m_services && m_services->sound)
        m_services->sound->confirmBeep(flag);
}

void TubeMeasurementState::errorBeep(bool flag) const
{
    if (m_services && m_services->sound)
        m_services->sound->errorBeep(flag);
}

void TubeMeasurementState::keepInSight(const Ulv::Vec3& point) const
{
    // A point taken where the view does not look is a point the templater never sees: the view
    // then shows the whole measurement, as it does when a group is closed. A point in sight keeps
    // the templater's own zoom.
    if (!m_view || drawnInside(*m_view, point))
        return;
    // The whole measurement is tried first, and the view is moved only if the point is still
    // outside afterwards.
    m_view->zoomAll();
    if (drawnInside(*m_view, point))
        return;
    // A lone point has no extent for the view to fit: the view is moved to have it in its middle.
    const Ulv::Vec3 at = drawnAt(*m_view, point);
    TqnSD::MsrDisplay2& display = m_view->display();
    // The drag runs from the point's pixel to the middle of the view: a point drawn at (900, 200)
    // in a view of 800 by 600 is dragged to (400, 300). The begin, drag and end calls belong
    // together in this order.
    display.beginPan(dragPixel(at.x), dragPixel(at.y));
    display.panDrag(m_view->width() / 2, m_view->height() / 2);
    display.endDrag();
    m_view->update();
}

void TubeMeasurementState::addMeasuringLayer()
{
    // The new layer is named by its position, so a fourth layer is called "4". A plain number is
    // no tube layer name, which keeps the group outside the tube until it is interpreted.
    TqnSD::MsrLayer* layer = m_model->layers().addLayer(text16(QString::number(m_model->layers().count() + 1)));
    if (!layer->setProjection(6, Ulv::Trf3(), false)) {
        layer->setPlaneMode(6);
        layer->setPlaneTransformation(Ulv::Trf3());
    }
}

// Only announces the change and passes the event on to the base class, so the view still handles
// its own show and hide.
bool TubeMeasurementState::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        emit updateButtons();
    return MeasurementState::eventFilter(watched, event);
}

// The history is cleared once here, because addPoint returns early while streaming and does not
// reach its own clearing.
bool TubeMeasurementState::startContinuous()
{
    if (!viewShown())
        return false;
    m_streaming = true;
    clearHistory();
    updateEditButtons();
    return true;
}

void TubeMeasurementState::endContinuous()
{
    if (!viewShown())
        return;
    m_streaming = false;
    // Streamed points are added without a repaint by this state, so the view is refreshed when the
    // stream ends.
    repaint();
}

// Appends the point to the last poly of the last layer, making the layer or the poly when there is
// none. Returns false only when the view is hidden, in which case the model is untouched.
bool TubeMeasurementState::addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples)
{
    if (!viewShown())
        return false;
    TqnSD::MsrDataModel& m = *m_model;
    if (m.layers().count() == 0)
        addMeasuringLayer();
    TqnSD::MsrLayer& layer = *lastLayer(m);
    if (layer.count() == 0)
        (void)m.newPoly(layer, false);
    m.addPoint(point, layer);
    TqnSD::MsrPoly* poly = layer.polyAt(layer.count() - 1);
    std::optional<Ulv::Vec3> taken;
    if (poly != nullptr && poly->count() > 0) {
        // A plain measured point without samples carries no construction data, so nothing is
        // stored for it.
        if (kind != FieldMeasuring::kMeasuredPoint || !samples.empty())
            (void)(*poly)[poly->count() - 1].setConstructionPoints(uint8_t(kind), samples);
        // The flag is cleared because the group gets its contour from the tube interpretation;
        // newContour sets it again for an ordinary contour just before recomputing.
        poly->setContourModified(false);
        taken = poly->getPnt(poly->count() - 1);
    }
    // While streaming, a point causes no beep, button update, zoom or repaint of its own.
    if (m_streaming)
        return true;
    confirmBeep(false);
    clearHistory();
    updateEditButtons();
    if (taken)
        keepInSight(*taken);
    repaint();
    return true;
}

// Closes the group being measured. It becomes an ordinary contour if the tube already has its end
// point, is refused if it is a straight that does not fit the diameter, and is otherwise
// interpreted as the next part of the tube. The return value says that the command was handled,
// not that the group was accepted: a refused group also returns true, and the error beep tells the
// difference.
bool TubeMeasurementState::newContour()
{
    if (!viewShown())
        return false;
    TqnSD::MsrDataModel& m = *m_model;
    clearHistory();
    updateEditButtons();
    bool accepted = true;
    TqnSD::MsrLayer* last = lastLayer(m);
    const TqnSD::MsrPoly* first = last ? last->polyAt(0) : nullptr;
    // A group without points is not closed: no layer is added, so repeated calls do not pile up
    // empty layers.
    if (first != nullptr && first->count() > 0) {
        // Copied by value now, because the last layer is a new, empty one by the time the point is
        // needed for keepInSight.
        const Ulv::Vec3 closedAt = first->getPnt(first->count() - 1);
        if (findTubeLayer(m, 1, 0) != nullptr) {
            // The tube is complete: a further group is an ordinary contour.
            TqnSD::MsrPoly* poly = last->polyAt(0);
            poly->setContourModified(true);
            (void)m.recomputeContours(*poly);
        }
        else if (const std::optional<int32_t> points = m_layers.unfitStraight(*last)) {
            // The points stay the group being measured: a diameter typed now takes them on the
            // next close, or they are cleared and the straight measured again.
            errorBeep(false);
            refuseStraight(*points);
            updatePrompt(true);
            repaint();
            // Returning here skips addMeasuringLayer, which is what keeps the refused points in
            // the last layer for the next close.
            return true;
        }
        else {
            accepted = m_layers.processTubeLayer(*last);
        }
        // A new layer follows even when the group was no usable part; that group keeps its points
        // in its own layer and measuring goes on behind it.
        addMeasuringLayer();
        (void)m.newPoly(*lastLayer(m), false);
        if (m_view) {
            m_view->zoomAll();
            keepInSight(closedAt);
        }
    }
    updatePrompt(true);
    if (accepted)
        confirmBeep(false);
    else
        errorBeep(false);
    return true;
}

// Only tells the user and leaves model and tube alone. The refused group would have been the next
// section, hence the count plus one: with two sections taken, the message names straight section
// 3.
void TubeMeasurementState::refuseStraight(int32_t points) const
{
    const TqnSD::MsrTubeCheckData* data = m_model->tubeCheckData();
    const double diameter = data != nullptr ? 2.0 * data->tubeRadius : 0.0;
    const int32_t straight = (data != nullptr ? data->measured.sectionCount() : 0) + 1;
    (void)Kit::MsgBox::customButtons(m_view, stateText("Straight Section Not Taken"),
        stateText("The %1 points measured for straight section %2 do not lie on a tube of diameter %3 %4.\nType "
                  "the tube's diameter and close the group again, or clear the points and measure the straight "
                  "section again.")
            .arg(points)
            .arg(straight)
            .arg(Tqn::formatLength(diameter), Tqn::currentUnitName()),
        stateText("Ok"), QString(), QString(), 0);
}

// Takes back one step, searching from the newest layer. A layer with points loses its last point
// and leaves the tube; an empty layer is deleted and the one before it is released to be measured
// again; a layer with only a contour is passed over. With "Straight 1" followed by an empty "2",
// the first call deletes "2" and releases "Straight 1" with its points, and the second removes the
// last of those points.
bool TubeMeasurementState::undo()
{
    if (!viewShown())
        return false;
    confirmBeep(false);
    TqnSD::MsrDataModel& m = *m_model;
    bool done = false;
    for (int32_t i = m.layers().count() - 1; i >= 0 && !done; --i) {
        TqnSD::MsrLayer& layer = m.layers()[i];
        if (layerHoldsPoint(layer)) {
            // Later polys may be empty, so the search goes back to the newest one that holds a
            // point and removes just one.
            for (int32_t k = layer.count() - 1; k >= 0; --k) {
                TqnSD::MsrPoly* poly = layer.polyAt(k);
                if (poly != nullptr && poly->count() > 0) {
                    poly->remove(poly->count() - 1);
                    break;
                }
            }
            m.markChanged();
            // With a point gone the fitted part no longer matches its points, so it leaves the
            // tube and the group has to be closed again.
            m_layers.releaseTubeLayer(layer);
            done = true;
        }
        else if (layer.count() == 0 || !layerHoldsContour(layer)) {
            m_layers.removeTubeLayer(layer);
            if (i > 0)
                m_layers.releaseTubeLayer(m.layers()[i - 1]);
            done = true;
        }
    }
    // Reached when there are no layers or only computed contours; prompt and history then stay as
    // they are.
    if (!done)
        return false;
    updatePrompt(true);
    repaint();
    clearHistory();
    updateEditButtons();
    return true;
}

// Clears the last poly of the newest group instead of a single point. Computed bends are stepped
// over, but an empty layer ends the search with false, where undo would delete it and go back to
// the group before.
bool TubeMeasurementState::clearContour()
{
    if (!viewShown())
        return false;
    confirmBeep(true);
    TqnSD::MsrDataModel& m = *m_model;
    for (int32_t i = m.layers().count() - 1; i >= 0; --i) {
        TqnSD::MsrLayer& layer = m.layers()[i];
        if (layer.count() == 0 || (!layerHoldsPoint(layer) && !layerHoldsContour(layer)))
            return false;
        if (layerHasContourOnly(layer))
            continue;
        TqnSD::MsrPoly* poly = layer.polyAt(layer.count() - 1);
        if (poly != nullptr && poly->count() > 0)
            (void)layer.clearLastPoly();
        m_layers.releaseTubeLayer(layer);
        updatePrompt(true);
        repaint();
        clearHistory();
        updateEditButtons();
        return true;
    }
    return false;
}

// The enabled states repeat the conditions of the commands, so the two must be changed together.
// While points are streaming, only the button that ends the stream is enabled.
FieldMeasuring::RemoteButtonDescriptions TubeMeasurementState::buttonDescriptions()
{
    FieldMeasuring::RemoteButtonDescriptions d;
    TqnSD::MsrDataModel& m = *m_model;
    const bool shown = viewShown();
    const TqnSD::MsrLayer* last = lastLayer(m);
    const TqnSD::MsrPoly* first = last ? last->polyAt(0) : nullptr;
    const TqnSD::MsrLayer* found = nullptr;
    // Finds the layer that undo would act on, by the same backward search past contour-only
    // layers. "Clear contour" additionally needs points in it, as clearContour gives up on an
    // empty layer.
    for (int32_t i = m.layers().count() - 1; i >= 0; --i) {
        if (!layerHasContourOnly(m.layers()[i])) {
            found = &m.layers()[i];
            break;
        }
    }
    d[0] = { stateText("Add point"), shown && !m_streaming };
    d[1] = { QString(), false };
    d[2] = { m_streaming ? stateText("Stream off") : stateText("Stream on"), shown && m_streaming };
    d[3] = { stateText("Next section"), shown && !m_streaming && first != nullptr && first->count() > 0 };
    d[4] = { QString(), false };
    d[5] = { stateText("Undo"), shown && !m_streaming && found != nullptr };
    d[6] = { stateText("Clear contour"), shown && !m_streaming && found != nullptr && layerHoldsPoint(*found) };
    return d;
}

// Works out the next part from what the tube already has. With two sections, an existing "Bend 2"
// (index 1) leads to "Measure straight section 3."; without it the text offers bend 2 or straight
// section 3. The end point is looked for before the bend, as a complete tube needs nothing more.
QString TubeMeasurementState::prompt() const
{
    TqnSD::MsrDataModel& m = *m_model;
    const int32_t s = m_layers.measuredTube().sectionCount();
    if (s == 0)
        return m_layers.hasBeginPoint() ? stateText("Measure straight section 1.")
                                        : stateText("Measure tube start point.");
    if (findTubeLayer(m, 1, 0) != nullptr)
        return stateText("Click 'Next' to proceed.");
    if (findTubeLayer(m, 2, s - 1) != nullptr)
        return stateText("Measure straight section %1.").arg(s + 1);
    return stateText("Measure bend %1 or straight section %2.").arg(s).arg(s + 1);
}

void TubeMeasurementState::updatePrompt(bool onlyWhenVisible)
{
    if (!m_panel)
        return;
    // Asked relative to the parent, so the test is about the panel itself being hidden and not
    // about a window around it that is not shown at the moment.
    if (onlyWhenVisible && !m_panel->isVisibleTo(m_panel->parentWidget()))
        return;
    m_panel->promptLabel->setText(prompt());
}

// Copies the tube's settings into the panel. The data holds a radius and the panel shows a
// diameter, hence the factor of two.
void TubeMeasurementState::updatePanel()
{
    if (!m_panel)
        return;
    const TqnSD::MsrTubeCheckData& data = tubeCheckData(*m_model);
    m_panel->m_tubeDiameter = 2.0 * data.tubeRadius;
    const double radius = data.measured.defaultBendRadius;
    const bool set = !Ulv::exactlyEqual(radius, kTubeUnset);
    if (set)
        m_panel->m_bendRadius = radius;
    m_panel->updateTexts();
    // An unset radius is shown as an empty field. The field is cleared after updateTexts has
    // written the texts, and its signals are blocked so that clearing does not pass for typing.
    if (!set) {
        const QSignalBlocker block(m_panel->bendRadiusEdit);
        m_panel->bendRadiusEdit->clear();
    }
}

void TubeMeasurementState::rebuildTube()
{
    m_layers.rebuildTube();
    updatePrompt(true);
    repaint();
}

// Must be called before the change, since the record copies the layers and the modified mark at
// this moment.
void TubeMeasurementState::pushUndo()
{
    m_model->undoStack().push(std::make_unique<TubeUndo>(this, *m_model));
    updateEditButtons();
}

void TubeMeasurementState::on_statusPanel_tubeDiameterSet()
{
    if (!m_panel)
        return;
    const std::optional<double> mm = FieldMeasuring::typedLength(m_panel->diameterEdit->text());
    TqnSD::MsrTubeCheckData& data = tubeCheckData(*m_model);
    // Unreadable, zero and negative input is ignored, and so is a radius within 0.001 of the
    // present one. Typing 50.001 over 50 moves the radius by 0.0005 and changes nothing; 50.01
    // moves it by 0.005 and is taken.
    if (!mm || !(*mm > 0.0) || std::fabs(*mm / 2.0 - data.tubeRadius) <= 0.001)
        return;
    pushUndo();
    data.tubeRadius = *mm / 2.0;
    markRunChanged();
    rebuildTube();
}

void TubeMeasurementState::on_statusPanel_bendRadiusSet()
{
    if (!m_panel)
        return;
    const QString text = m_panel->bendRadiusEdit->text().trimmed();
    const std::optional<double> mm = FieldMeasuring::typedLength(text);
    // An empty, unreadable or negative entry means "no radius given", while zero is kept as a
    // radius.
    const double radius = mm && *mm >= 0.0 ? *mm : kTubeUnset;
    TqnSD::MsrTubeModel& tube = m_layers.measuredTube();
    if (Ulv::exactlyEqual(radius, tube.defaultBendRadius))
        return;
    pushUndo();
    tube.defaultBendRadius = radius;
    // Bends lie between straights, so three sections have two bends; max keeps an empty tube from
    // giving -1, which would turn into a huge size_t.
    const size_t bends = size_t(std::max(tube.sectionCount() - 1, 0));
    if (tube.forcedRadii.size() < bends)
        tube.forcedRadii.resize(bends, radius);
    if (tube.skipBends.size() < bends)
        tube.skipBends.resize(bends, false);
    // A radius typed in the panel holds for the whole tube, so it replaces radii that were set for
    // single bends. The skip flags keep their values.
    for (size_t i = 0; i < bends; ++i)
        tube.forcedRadii[i] = radius;
    markRunChanged();
    rebuildTube();
}

// Fills the dialog from the tube and writes back only after it was accepted. The undo record comes
// first, then the settings, the layers that fall away, and the lists; the rebuild is last because
// it interprets the remaining layers with the new settings.
void TubeMeasurementState::on_statusPanel_advancedButtonClicked()
{
    TqnSD::MsrTubeCheckData& data = tubeCheckData(*m_model);
    TqnSD::MsrTubeModel& tube = data.measured;
    const int32_t s = tube.sectionCount();
    FieldMeasuring::MeasureTubeSettingsDlg dialog(m_view);
    dialog.m_straights = s;
    dialog.m_diameter = 2.0 * data.tubeRadius;
    dialog.m_wall = data.wall;
    dialog.m_startOffset = tube.offsetStart;
    dialog.m_endOffset = tube.offsetEnd;
    const int32_t rows = std::max(s - 1, 0);
    // Single-radius mode needs a default radius that every bend shares. One bend with a different
    // forced radius opens the dialog with separate rows instead.
    bool single = !Ulv::exactlyEqual(tube.defaultBendRadius, kTubeUnset);
    for (int32_t i = 0; i < rows && single; ++i)
        single = Ulv::exactlyEqual(tube.forcedRadius(i), tube.defaultBendRadius);
    dialog.m_singleRadiusMode = single;
    dialog.m_singleRadius = tube.defaultBendRadius;
    dialog.m_bends.assign(size_t(rows), FieldMeasuring::TubeBendSetting {});
    for (int32_t i = 0; i < rows; ++i) {
        FieldMeasuring::TubeBendSetting& row = dialog.m_bends[size_t(i)];
        row.skip = size_t(i) < tube.skipBends.size() && tube.skipBends[size_t(i)];
        row.forceRadius = tube.forcedRadius(i) >= 0.0;
        row.forcedRadius = tube.forcedRadius(i);
        // The bend between sections i and i + 1 is stored with section i; rows is one less than
        // the section count, so the index stays in range.
        const TqnSD::MsrTubeSection& section = tube.sections[size_t(i)];
        // -1.0 tells the dialog that no radius was measured for this bend.
        row.measuredRadius = section.bendSet ? section.bendRadius : -1.0;
    }
    // A runner, when set, takes the place of the modal dialog and must return 1 to accept, like
    // QDialog::exec.
    const int result = m_settingsRunner ? m_settingsRunner(dialog) : dialog.exec();
    if (result != 1)
        return;

    pushUndo();
    if (m_panel) {
        m_panel->m_tubeDiameter = dialog.m_diameter;
        m_panel->m_bendRadius = dialog.m_singleRadiusMode ? dialog.m_singleRadius : 0.0;
        m_panel->updateTexts();
        if (!dialog.m_singleRadiusMode) {
            const QSignalBlocker block(m_panel->bendRadiusEdit);
            m_panel->bendRadiusEdit->clear();
        }
    }
    data.tubeRadius = dialog.m_diameter / 2.0;
    data.wall = dialog.m_wall;
    tube.offsetStart = dialog.m_startOffset;
    tube.offsetEnd = dialog.m_endOffset;
    tube.defaultBendRadius = dialog.m_singleRadiusMode ? dialog.m_singleRadius : kTubeUnset;

    const size_t count = dialog.m_bends.size();
    if (dialog.m_straights < s) {
        TqnSD::MsrDataModel& m = *m_model;
        // Runs backwards because removeLayer shifts the layers behind it; those still to be
        // visited keep their index.
        for (int32_t i = m.layers().count() - 1; i >= 0; --i) {
            TqnSD::MsrLayer& layer = m.layers()[i];
            const auto [kind, index] = parseTubeLayerName(layer);
            // Indexes start at zero: with the straights cut from four to two, indexes 2 and 3 go,
            // which are "Straight 3" and "Straight 4".
            const bool dropStraight = kind == 3 && index >= dialog.m_straights;
            const bool dropBend
                = kind == 2 && index >= 0 && (size_t(index) >= count || dialog.m_bends[size_t(index)].skip);
            if (!dropStraight && !dropBend)
                continue;
            // Measured points are not thrown away: such a layer only gets a plain number for a
            // name and loses its contours, which takes it out of the tube. Layers without points
            // are deleted.
            if (layerHoldsPoint(layer)) {
                layer.setName(text16(QString::number(i + 1)));
                m_layers.clearLayerContours(layer);
            }
            else {
                (void)m.removeLayer(i);
            }
        }
        repaint();
    }
    tube.skipBends.resize(count, false);
    tube.forcedRadii.resize(count, kTubeUnset);
    // One bend joins two straights, so count bends allow count + 1 sections. The list is only cut
    // here, never extended, since new sections come from measured layers.
    if (size_t(tube.sectionCount()) > count + 1)
        tube.sections.resize(count + 1);
    for (size_t i = 0; i < count; ++i) {
        const FieldMeasuring::TubeBendSetting& row = dialog.m_bends[i];
        tube.skipBends[i] = row.skip;
        // Without the force flag the row's number is ignored and the bend is stored as unset.
        tube.forcedRadii[i] = row.forceRadius ? row.forcedRadius : kTubeUnset;
    }
    markRunChanged();
    rebuildTube();
}

// Decides whether the run may go on to the check. A master with fewer than two sections is not
// compared by count; when the counts differ the user is asked, and only the first button,
// "Continue", gives true.
bool TubeMeasurementState::nextSection()
{
    const TqnSD::MsrTubeCheckData& data = tubeCheckData(*m_model);
    const int32_t s = data.measured.sectionCount();
    const int32_t m = data.master.sectionCount();
    if (s <= 1) {
        (void)Kit::MsgBox::customButtons(m_view, stateText("Insufficient sections"),
            stateText("Measured tube needs at least two sections."), QString(), QString(), QString(), 0);
        return false;
    }
    if (m > 1 && m != s) {
        const int answer = Kit::MsgBox::customButtons(m_view, stateText("Invalid number of sections"),
            stateText("Measured tube has %1 sections, master tube has %2.\nContinue anyway?").arg(s).arg(m),
            stateText("Continue"), stateText("Cancel"), QString(), 1);
        return answer == 0;
    }
    return true;
}

// The model's mark alone would not do: measuredNothing looks at m_runChanged, so that a setting
// changed without any measured point still counts as work in this run.
void TubeMeasurementState::markRunChanged()
{
    m_runChanged = true;
    m_model->markChanged();
}

// True only if no layer holds a point, nothing was changed in this run and the tube has neither
// sections nor a begin point.
bool TubeMeasurementState::measuredNothing() const
{
    const TqnSD::MsrDataModel& m = *m_model;
    for (int32_t i = 0; i < m.layers().count(); ++i) {
        if (layerHoldsPoint(m.layers()[i]))
            return false;
    }
    const TqnSD::MsrTubeCheckData* data = m.tubeCheckData();
    return !m_runChanged && (data == nullptr || (data->measured.sectionCount() == 0 && !m_layers.hasBeginPoint()));
}

void TubeMeasurementState::prepareTubeCheck()
{
    // A tube without a single measured point and without a value typed in this run has nothing to
    // check: closing it asks no question unless something typed before the run is still unsaved
    // (a new measurement as the New page made it is dropped as it came, a saved one stays as it
    // was saved).
    if (measuredNothing()) {
        // The mark is cleared only if nothing typed before the run is waiting to be saved;
        // otherwise closing has to ask.
        if (!m_changedBefore)
            m_model->clearModified();
        return;
    }
    TqnSD::MsrTubeCheckData& data = tubeCheckData(*m_model);
    const int32_t s = data.measured.sectionCount();
    const int32_t m = data.master.sectionCount();
    if (s > 1)
        data.alignment = TqnSD::measuredTubeFrame(data);
    // Only sections that both tubes have can be paired, so the smaller count bounds the indexes
    // below.
    const int32_t k = std::min(m, s);
    if (k >= 2) {
        // A code is twice the section index, plus one for the section's end: code 3 gives section
        // 1 and its tangentEnd.
        const auto pointOf = [](const TqnSD::MsrTubeModel& tube, int32_t code) {
            const TqnSD::MsrTubeSection& sec = tube.sections[size_t(code / 2)];
            Ulv::Vec3 p = code % 2 == 0 ? sec.tangentStart : sec.tangentEnd;
            p.isDerivative = false;
            return p;
        };
        std::vector<Ulv::Vec3> measured;
        std::vector<Ulv::Vec3> master;
        // Both lists grow together, so equal positions form a pair for the fit. Codes beyond the
        // common sections are dropped: with two of them, 0 to 3 are accepted.
        for (int32_t code : data.alignmentPoints) {
            if (code >= 0 && code / 2 < k) {
                measured.push_back(pointOf(data.measured, code));
                master.push_back(pointOf(data.master, code));
            }
        }
        if (measured.size() < 3) {
            measured.clear();
            master.clear();
            for (int32_t code = 0; code < k; ++code) {
                measured.push_back(pointOf(data.measured, code));
                master.push_back(pointOf(data.master, code));
            }
        }
        // Points that span no triangle fit no rotation: the tubes are then compared as they lie.
        Ulv::Trf3 fit;
        data.comparison = TqnSD::fitRigidTransform(measured, master, fit) ? fit : Ulv::Trf3();
    }
    // Written last, since the tables are made from the data with its alignment and comparison
    // already brought up to date.
    writeTubeSolutionTables(m_model->outputTables(), data);
}

// ---------------------------------------------------------------- the tube commands

void TubeMeasurementState::startOrdering()
{
    m_layers.resetTube();
    markRunChanged();
}

// Answers whether the tube changed, which is more than whether the layer was processed
// successfully. The section count and begin point are noted before the call and compared after it,
// so a part that was taken despite a false result is still reported.
bool TubeMeasurementState::assignNextSection(int32_t layerIndex)
{
    if (layerIndex < 0 || layerIndex >= m_model->layers().count())
        return false;
    const int32_t sections = m_layers.measuredTube().sectionCount();
    const bool begun = m_layers.hasBeginPoint();
    if (m_layers.processTubeLayer(m_model->layers()[layerIndex]))
        return true;
    // A straight whose bend to the one before cannot be computed is still the next section: the
    // change stays, and so must its undo record.
    return m_layers.measuredTube().sectionCount() != sections || m_layers.hasBeginPoint() != begun;
}

// A wrong index returns false before anything is touched, so the run is marked as changed only
// when a layer was really removed.
bool TubeMeasurementState::deleteSectionLayer(int32_t layerIndex)
{
    if (layerIndex < 0 || layerIndex >= m_model->layers().count())
        return false;
    m_layers.removeTubeLayer(m_model->layers()[layerIndex]);
    markRunChanged();
    return true;
}

bool TubeMeasurementState::isTubeLayerName(const QString& name) const
{
    // The index decides and not the kind, because kind 0 stands for the start point as well as for
    // a name that is no tube layer.
    return parseTubeLayerName(name).second != -1;
}

} // namespace FieldModes
