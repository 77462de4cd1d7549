/*
 * Leads the user through measuring a staircase: floor, side A, side B, then the front and top of
 * one step after another. The place in this sequence is not stored but read from the name of the
 * current layer, so newContour and undo move by making the layer with the next or previous name
 * current. The constructor tidies the layers and resumes where the existing ones leave off. Points
 * go into the last poly of the current layer, and changes to them raise the stairs modification
 * count and refresh the projection, in continuous measuring once at the end for the count. The
 * actions refuse to work while the view is hidden.
 */
#include "modes/stairs/StairsMeasurementState.h"

#include "modes/stairs/StairsLayers.h"
#include "modes/stairs/StairsParameters.h"

#include "measuring/MeasurePanels.h"

#include "drawing/DrawingFrame.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>

namespace FieldModes {

namespace {

QString promptText(const char* text)
{
    return QCoreApplication::translate("StairsMeasurementState", text);
}

// A poly without points can still carry an edited contour; this keeps such a layer from being
// treated as empty.
bool polyHasEditedElements(const TqnSD::MsrPoly* poly)
{
    return poly != nullptr && poly->isContourModified() && poly->contour() != nullptr && !poly->contour()->isEmpty();
}

bool layerIsEmpty(const TqnSD::MsrLayer& layer)
{
    for (int32_t i = 0; i < layer.count(); ++i) {
        const TqnSD::MsrPoly* poly = layer.polyAt(i);
        if (poly != nullptr && (poly->count() > 0 || polyHasEditedElements(poly)))
            return false;
    }
    return true;
}

} // namespace

StairsMeasurementState::StairsMeasurementState(TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view,
    Tqn::Ipc::ServiceProxies* services, FieldMeasuring::MeasureStairsPanel* panel)
    : DefaultMeasurementState(model, view, services, false)
    , m_panel(panel)
{
    TqnSD::MsrDataModel& m = this->model();
    // The change is marked just when the setting was on, so opening a measurement does not by
    // itself mark it here.
    if (m.currentClosed()) {
        m.setCurrentClosed(false);
        markModified();
    }
    ensureAttributeList(m);
    if (!ensureStringAttribute(m, u"stairsModCount"))
        (void)m.attrList()->set(u"stairsModCount", u"0");

    // Runs backwards so that a removal does not shift the layers still to be visited, and stops at
    // one layer so that the model keeps at least that.
    for (int32_t i = m.layers().count() - 1; i >= 0 && m.layers().count() > 1; --i)
        if (layerIsEmpty(m.layers()[i]))
            (void)m.removeLayer(i);
    // The lone empty layer becomes the floor, so chooseStart finds it by name and does not add a
    // second layer beside it. One with an edited contour keeps its name.
    if (m.layers().count() == 1 && !m.hasPoints()) {
        TqnSD::MsrLayer& only = m.layers()[0];
        bool edited = false;
        for (int32_t i = 0; i < only.count(); ++i)
            edited = edited || polyHasEditedElements(only.polyAt(i));
        if (!edited)
            only.setName(u"Stairs Floor");
    }
    // Has to follow the clean-up: chooseStart takes an existing side layer as done, so an empty
    // one must be gone by now to be offered again.
    chooseStart();
    TqnSD::MsrLayer* floor = m.findLayer(u"Stairs Floor");
    // When work resumes past the floor, an edit of the floor's first contour is dropped; while the
    // floor is still current it is left alone.
    if (floor != nullptr && floor != m_current)
        discardFloorEdit(0);
    penMark = m.pens().count() - 1;
    updatePrompt();
}

StairsMeasurementState::~StairsMeasurementState() = default;

bool StairsMeasurementState::shown() const
{
    return view() != nullptr && view()->isVisible();
}

// Finds where to resume. A floor with fewer than three points in its first poly comes first, then
// the first side that had no layer, then the steps.
void StairsMeasurementState::chooseStart()
{
    TqnSD::MsrDataModel& m = model();
    StepLayer floor = stepLayer(m, StairsLayerKind::Floor, 0, false);
    const TqnSD::MsrPoly* first = floor.layer ? floor.layer->polyAt(0) : nullptr;
    if (!floor.existed || first == nullptr || first->count() < 3) {
        m_current = floor.layer;
        return;
    }
    for (int64_t side : { kSideA, kSideB }) {
        StepLayer s = stepLayer(m, StairsLayerKind::Side, side, false);
        // The call above has just created the missing side, so it can become current at once.
        if (!s.existed) {
            m_current = s.layer;
            return;
        }
    }
    StairsLayerKind kind = StairsLayerKind::StepFront;
    const int64_t step = highestStep(false, &kind);
    // No step layer yet, so the sequence goes on with the front of step 1.
    if (step < 0) {
        makeCurrent(StairsLayerKind::StepFront, 0, false);
        return;
    }
    TqnSD::MsrLayer* layer = m.findLayer(reinterpret_cast<const char16_t*>(stepName(kind, step).utf16()));
    // The highest step layer exists but has no points, so it is still the one to measure;
    // makeCurrent gives it a poly if it has none.
    if (layer != nullptr && !layerHasPoints(*layer)) {
        m_current = layer;
        if (layer->count() == 0)
            makeCurrent(kind, step, false);
        return;
    }
    // After a measured "Step 3 front" comes "Step 3 top"; after a measured "Step 3 top", index 2,
    // comes "Step 4 front".
    if (kind == StairsLayerKind::StepFront)
        makeCurrent(StairsLayerKind::StepTop, step, false);
    else
        makeCurrent(StairsLayerKind::StepFront, step + 1, false);
}

// Returns the highest step index among the front and top layers, or -1 when there is none, in
// which case kind is left untouched. Layer order does not matter.
int64_t StairsMeasurementState::highestStep(bool withPointsOnly, StairsLayerKind* kind) const
{
    int64_t best = -1;
    for (int32_t i = 0; i < model().layers().count(); ++i) {
        const TqnSD::MsrLayer& layer = model().layers()[i];
        const StairsLayerId id = identifyLayer(layer);
        if (!id.isElement() || (id.kind != StairsLayerKind::StepFront && id.kind != StairsLayerKind::StepTop))
            continue;
        if (withPointsOnly && !layerHasPoints(layer))
            continue;
        // For the same step the top wins over the front, because it is measured later.
        if (id.index > best || (id.index == best && id.kind == StairsLayerKind::StepTop)) {
            best = id.index;
            if (kind != nullptr)
                *kind = id.kind;
        }
    }
    return best;
}

void StairsMeasurementState::makeCurrent(StairsLayerKind kind, int64_t index, bool addPoly)
{
    StepLayer made = stepLayer(model(), kind, index, addPoly);
    // If no layer could be made, the previous one stays current.
    if (made.layer != nullptr)
        m_current = made.layer;
}

StairsLayerId StairsMeasurementState::currentElement() const
{
    return m_current ? identifyLayer(*m_current) : StairsLayerId {};
}

TqnSD::MsrPoly* StairsMeasurementState::currentPoly() const
{
    return m_current ? m_current->polyAt(m_current->count() - 1) : nullptr;
}

void StairsMeasurementState::markModified()
{
    model().setChanged(true);
    if (TqnSD::MsrAttrList* list = model().attrList())
        list->setChanged(true);
}

// Drops an edited floor contour and has it recomputed. A missing floor, a missing poly or an
// unedited contour is left as it is, so callers need not check first.
void StairsMeasurementState::discardFloorEdit(int32_t poly)
{
    TqnSD::MsrLayer* floor = model().findLayer(u"Stairs Floor");
    TqnSD::MsrPoly* p = floor ? floor->polyAt(poly) : nullptr;
    if (p != nullptr && p->isContourModified()) {
        p->setContourModified(false);
        p->setContourOutdated(true);
        (void)p->recomputeContour();
    }
}

// Marks the layer's projection for renewal when its plane mode and number of polys call for it. It
// has to run before afterPointChange, which updates the projection.
void StairsMeasurementState::setPlaneUpdate(TqnSD::MsrLayer& layer)
{
    const int32_t mode = layer.planeMode();
    const int32_t polys = layer.count();
    if (((mode == 0 || mode == 3 || mode == 4) && polys == 1) || (mode == 1 && (polys == 1 || polys == 2)) || mode == 2)
        layer.setProjectionDirty(true);
}

QString StairsMeasurementState::prompt() const
{
    const StairsLayerId id = currentElement();
    const QString number = QString::number(id.index + 1);
    if (!id.isElement())
        return {};
    switch (id.kind) {
    case StairsLayerKind::Floor: {
        const int32_t mode = m_current->planeMode();
        // In these modes a second poly on the floor means that the points are done and the level
        // is being measured.
        if (mode == 0 || mode == 1)
            return m_current->count() <= 1 ? promptText("Measure 3 or more points on the floor.")
                                           : promptText("Measure Z-level of the floor.");
        if (mode == 3)
            return promptText("Measure Z-level of the floor.");
        return promptText("Measure plane and level of the floor.");
    }
    case StairsLayerKind::Side:
        return id.index == kSideA ? promptText("Measure side A.") : promptText("Measure side B.");
    case StairsLayerKind::StepFront: {
        QString text = promptText("Measure front of step %1.").arg(number);
        // Index 2 is step 3: from there on the prompt also tells how to finish.
        if (id.index + 1 >= 3)
            text += promptText("\nWhen finished press 'Edit' to finalize the sides.");
        return text;
    }
    case StairsLayerKind::StepTop:
        return promptText("Measure top of step %1.").arg(number);
    default:
        return {};
    }
}

void StairsMeasurementState::updatePrompt()
{
    if (m_panel != nullptr && m_panel->promptLabel != nullptr)
        m_panel->promptLabel->setText(prompt());
}

// Appends a new poly to side A, so points measured there earlier stay in theirs.
void StairsMeasurementState::restartAtSideA()
{
    makeCurrent(StairsLayerKind::Side, kSideA, true);
    penMark = model().pens().count() - 1;
}

void StairsMeasurementState::afterPointChange()
{
    incrementStairsModCount(model());
    (void)model().updateProjection();
}

void StairsMeasurementState::endContinuous()
{
    // addPoint does not count single points in continuous measuring, so the whole run is counted
    // once here. This must precede the base call, which ends the mode that isContinuous asks
    // about.
    if (shown() && isContinuous())
        incrementStairsModCount(model());
    DefaultMeasurementState::endContinuous();
}

bool StairsMeasurementState::addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples)
{
    if (!shown())
        return false;
    model().addPoint(point, *m_current);
    TqnSD::MsrPoly* poly = currentPoly();
    // A plain measured point without samples needs no extra record; otherwise the kind and samples
    // are attached to the last point of the current poly.
    if ((kind != FieldMeasuring::kMeasuredPoint || !samples.empty()) && poly != nullptr && poly->count() > 0)
        (void)(*poly)[poly->count() - 1].setConstructionPoints(uint8_t(kind), samples);
    if (!isContinuous()) {
        afterPointChange();
        view()->zoomToLastLayer();
        confirmBeep(false);
    }
    return true;
}

bool StairsMeasurementState::autoTrim()
{
    if (!shown())
        return false;
    TqnSD::MsrPoly* poly = currentPoly();
    if (!autoTrimEnabled() || poly == nullptr || poly->count() == 0)
        return false;
    TqnSD::MsrPoint& last = (*poly)[poly->count() - 1];
    // Adds the trim flag and keeps the point's other flags. No coordinate changes, so the count is
    // raised without refreshing the projection.
    last.setFlags(uint8_t(last.flags() | TqnSD::MsrPoint::AutoTrimFlag));
    incrementStairsModCount(model());
    confirmBeep(true);
    return true;
}

bool StairsMeasurementState::newContour()
{
    if (!shown())
        return false;
    const StairsLayerId id = currentElement();
    // Moving on is refused with an error beep until the current element has enough points for its
    // kind.
    if (!isStepLayerMeasured(*m_current, id.kind)) {
        errorBeep(false);
        return false;
    }
    // A layer that is no stairs element is handled like the floor, so the sequence can go on from
    // it.
    switch (id.isElement() ? id.kind : StairsLayerKind::Floor) {
    case StairsLayerKind::Floor:
        if (m_current->planeMode() == TqnSD::PlaneMode1 && m_current->count() >= 2)
            discardFloorEdit(1);
        else
            discardFloorEdit(0);
        // In PlaneMode1 the floor takes two rounds: the first call adds a second poly for the
        // level, the next goes on to side A.
        if (m_current->planeMode() == TqnSD::PlaneMode1 && m_current->count() == 1)
            makeCurrent(StairsLayerKind::Floor, 0, true);
        else
            makeCurrent(StairsLayerKind::Side, kSideA, true);
        break;
    case StairsLayerKind::Side:
        if (id.index == kSideA) {
            makeCurrent(StairsLayerKind::Side, kSideB, true);
        }
        else {
            // Counts just steps with points, so after the sides are measured again the sequence
            // continues behind the last measured step. Without any the result is -1 + 1 = 0, the
            // front of step 1.
            makeCurrent(StairsLayerKind::StepFront, highestStep(true, nullptr) + 1, false);
        }
        break;
    case StairsLayerKind::StepFront:
        makeCurrent(StairsLayerKind::StepTop, id.index, false);
        break;
    default:
        makeCurrent(StairsLayerKind::StepFront, id.index + 1, false);
        break;
    }
    confirmBeep(false);
    updatePrompt();
    if (view() != nullptr)
        view()->zoomAll();
    return true;
}

// Takes back the last point of the current poly. When that poly has no points, it takes back the
// poly or the whole layer instead and returns to the previous element.
bool StairsMeasurementState::undo()
{
    if (!shown())
        return false;
    TqnSD::MsrDataModel& m = model();
    TqnSD::MsrPoly* poly = currentPoly();
    if (poly != nullptr && poly->count() > 0) {
        poly->remove(poly->count() - 1);
        setPlaneUpdate(*m_current);
        afterPointChange();
        markModified();
        view()->update();
        confirmBeep(false);
        return true;
    }
    // Read before anything is removed, because the choice of the previous element below needs it
    // after the layer may be gone.
    const StairsLayerId id = currentElement();
    TqnSD::MsrLayer* removed = nullptr;
    if (m_current->count() > 1) {
        m_current->remove(m_current->count() - 1);
        markModified();
    }
    else if (m.layers().count() > 1) {
        const bool noPrevious = !id.isElement() || id.kind == StairsLayerKind::Floor
            || id.kind == StairsLayerKind::Riser || id.kind == StairsLayerKind::Tread;
        if (noPrevious)
            // The state always keeps a current element: an element without a previous one
            // stays, emptied, and the undo is refused.
            return false;
        // Kept just to be compared with null: once removeLayer has run, neither this pointer nor
        // m_current may be followed until m_current is set again.
        removed = m_current;
        (void)m.removeLayer(m_current->indexInList());
    }
    // The previous element.
    StairsLayerKind kind = StairsLayerKind::Floor;
    int64_t index = 0;
    bool previous = id.isElement();
    switch (id.kind) {
    case StairsLayerKind::StepTop:
        kind = StairsLayerKind::StepFront;
        index = id.index;
        break;
    case StairsLayerKind::StepFront:
        // Step 3 front goes back to step 2 top; step 1 front goes back to side B.
        if (id.index >= 1) {
            kind = StairsLayerKind::StepTop;
            index = id.index - 1;
        }
        else {
            kind = StairsLayerKind::Side;
            index = kSideB;
        }
        break;
    case StairsLayerKind::Side:
        if (id.index == kSideA) {
            // If side A kept its layer because an extra poly was dropped, as after restartAtSideA,
            // the way back leads to the highest step. If its layer was removed, it leads to the
            // floor.
            if (removed == nullptr) {
                StairsLayerKind top = StairsLayerKind::StepFront;
                const int64_t step = highestStep(false, &top);
                if (step >= 0) {
                    kind = top;
                    index = step;
                }
            }
        }
        else {
            kind = StairsLayerKind::Side;
            // Side B goes back to side A, and the walk line to side B.
            index = id.index == kSideB ? kSideA : kSideB;
        }
        break;
    default:
        previous = false;
        break;
    }
    // Dropping an empty second floor poly ends here: the floor stays current and the prompt goes
    // back from its level to its points.
    if (!previous) {
        if (removed != nullptr || m_current == nullptr)
            m_current = &m.layers()[m.layers().count() - 1];
        updatePrompt();
        return false;
    }
    TqnSD::MsrLayer* layer = m.findLayer(reinterpret_cast<const char16_t*>(stepName(kind, index).utf16()));
    // The previous element may have no layer, for instance because it was empty and removed at the
    // start; the last layer then takes its place.
    m_current = layer != nullptr ? layer : &m.layers()[m.layers().count() - 1];
    // The kind alone would not do, since a name that matches no element is also reported with the
    // kind Floor.
    if (identifyLayer(*m_current).kind == StairsLayerKind::Floor && identifyLayer(*m_current).isElement()) {
        m_current->setProjectionDirty(true);
        (void)m.updateProjection();
        view()->zoomAll();
    }
    updatePrompt();
    confirmBeep(false);
    return true;
}

// Empties the last poly of the current layer but keeps the poly and the layer, so the same element
// can be measured again at once.
bool StairsMeasurementState::clearContour()
{
    if (!shown())
        return false;
    TqnSD::MsrPoly* poly = currentPoly();
    if (poly == nullptr || poly->count() == 0)
        return false;
    while (poly->count() > 0)
        poly->remove(poly->count() - 1);
    setPlaneUpdate(*m_current);
    afterPointChange();
    markModified();
    view()->zoomAll();
    confirmBeep(true);
    return true;
}

FieldMeasuring::RemoteButtonDescriptions StairsMeasurementState::buttonDescriptions()
{
    FieldMeasuring::RemoteButtonDescriptions d = DefaultMeasurementState::buttonDescriptions();
    // The long press of button 3 is blanked before the early return, so it stays without a
    // function even while the view is hidden or measuring is continuous.
    d[FieldMeasuring::kButton3Long] = {};
    if (!shown() || isContinuous())
        return d;
    const TqnSD::MsrPoly* poly = currentPoly();
    const bool hasPoint = poly != nullptr && poly->count() > 0;
    d[FieldMeasuring::kButton1Short].enabled = true;
    d[FieldMeasuring::kButton1Long].enabled = autoTrimEnabled() && hasPoint;
    // The same test as in newContour, so the button is offered when moving on would be accepted.
    d[FieldMeasuring::kButton3Short].enabled = isStepLayerMeasured(*m_current, currentElement().kind);
    // Follows the order in undo: there is a point, an extra poly or a further layer to take back.
    d[FieldMeasuring::kButton4Short].enabled = hasPoint || m_current->count() > 1 || model().layers().count() > 1;
    d[FieldMeasuring::kButton4Long].enabled = hasPoint;
    return d;
}

} // namespace FieldModes
