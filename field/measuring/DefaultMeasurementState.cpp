/*
 * Turns the pen's calls into edits of the last contour in the model's last layer, and works out
 * which remote buttons apply next. Calls that edit first turn away a hidden view, then look at the
 * warning: adding calls beep and drop the input, while undo and clearing take the warning down and
 * go on. A layer's first contour that spans too little makes newContour raise the warning, whose
 * ignore button then starts the contour that was held back. Points of a continuous run skip the
 * projection update and the zoom, which endContinuous does once for all of them.
 */
#include "measuring/DefaultMeasurementState.h"

#include "measuring/LayerNames.h"
#include "measuring/MeasuringLayers.h"
#include "measuring/WarningDialog.h"

#include "drawing/DrawingFrame.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"

#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace FieldMeasuring {

namespace {

// Null without layers. The pointer leads into the model's own list, so fetch it again after a
// layer was added or removed.
TqnSD::MsrLayer* lastLayer(TqnSD::MsrDataModel& model)
{
    TqnSD::MsrLayerList& layers = model.layers();
    return layers.count() > 0 ? &layers[layers.count() - 1] : nullptr;
}

// Accepts a null layer, so that lastPoly(lastLayer(model)) needs no check in between; null also
// stands for a layer without contours.
TqnSD::MsrPoly* lastPoly(TqnSD::MsrLayer* layer)
{
    return layer && layer->count() > 0 ? layer->polyAt(layer->count() - 1) : nullptr;
}

} // namespace

bool projectionSpanSufficient(const std::vector<Ulv::Vec3>& points)
{
    if (points.size() < 3)
        return false;
    // Distances are compared squared (300 mm gives 90000), which spares the square roots.
    constexpr double span2 = kProjectionCheckSpan * kProjectionCheckSpan;
    double widest = 0.0;
    std::size_t a = 0;
    std::size_t b = 0;
    // Each pair is compared, so the time grows with the square of the number of points.
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const double d = points[i].squaredDistance(points[j]);
            if (d > widest) {
                widest = d;
                a = i;
                b = j;
            }
        }
    // Besides failing small contours, this keeps the division by widest below away from zero when
    // all points coincide.
    if (widest < span2)
        return false;
    // The cross product's squared length is the squared distance from the line times the axis's
    // squared length, so dividing by widest leaves the squared distance. With (0,0,0), (400,0,0)
    // and (200,300,0), widest is 160000 and the third point's cross product is 120000 long:
    // 120000² / 160000 = 90000, which just passes.
    const Ulv::Vec3 axis = points[b] - points[a];
    double off = 0.0;
    for (const Ulv::Vec3& p : points) {
        const Ulv::Vec3 c = (p - points[a]).cross(axis);
        off = std::max(off, c.dot(c) / widest);
    }
    return off >= span2;
}

DefaultMeasurementState::DefaultMeasurementState(TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view,
    Tqn::Ipc::ServiceProxies* services, bool projectionCheck)
    : m_projectionCheck(projectionCheck)
    , m_model(model)
    , m_view(view)
    , m_services(services)
{
    m_autoTrimEnabled = QSettings().value(QLatin1String(kEnableAutoTrimKey), false).toBool();
    updateLayerBaseName(*m_model);
    if (m_model->layers().count() == 0)
        addMeasuringLayer();
    // An outline the templater closed, and a contour the templater ended with "new contour"
    // (open or closed, whose empty successor the save dropped), is finished: a run that continues
    // the measurement measures a new contour, so that neither the outline's shape nor the plane
    // fitted through it moves. One that only the save closed, or a chain saved half-way, goes on.
    const TqnSD::MsrPoly* poly = lastPoly(lastLayer(*m_model));
    // A null poly means that the last layer has no contour yet, as after adding the first layer
    // above; it gets one here too.
    if (!poly || poly->isContourOnly() || poly->isClosedByTemplater() || poly->isEnded())
        (void)m_model->newPoly(*lastLayer(*m_model), false);
    if (m_view)
        m_view->installEventFilter(this);
}

DefaultMeasurementState::~DefaultMeasurementState()
{
    if (m_view)
        m_view->removeEventFilter(this);
}

void DefaultMeasurementState::reloadSettings()
{
    m_autoTrimEnabled = QSettings().value(QLatin1String(kEnableAutoTrimKey), false).toBool();
    emit updateButtons();
}

bool DefaultMeasurementState::eventFilter(QObject* watched, QEvent* event)
{
    // Most calls depend on the view being visible, so the buttons have to be described again
    // whenever it appears or disappears. The event itself is passed on, not swallowed.
    if (watched == m_view && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        emit updateButtons();
    return MeasurementState::eventFilter(watched, event);
}

bool DefaultMeasurementState::viewShown() const
{
    // A null view counts as hidden, so without one the measuring calls are refused. isVisible() is
    // also false while a parent widget is hidden.
    return m_view && m_view->isVisible();
}

bool DefaultMeasurementState::isWarningUp() const
{
    return m_warningDialog && m_warningDialog->isVisible();
}

void DefaultMeasurementState::confirmBeep(bool flag) const
{
    if (m_services)
        m_services->sound->confirmBeep(flag);
}

void DefaultMeasurementState::errorBeep(bool flag) const
{
    if (m_services)
        m_services->sound->errorBeep(flag);
}

void DefaultMeasurementState::addMeasuringLayer()
{
    (void)FieldMeasuring::addMeasuringLayer(*m_model);
}

void DefaultMeasurementState::refreshView() const
{
    if (m_view)
        m_view->zoomAll();
}

bool DefaultMeasurementState::startContinuous()
{
    if (!viewShown())
        return false;
    // Returns false here, unlike addPoint and newContour, which return true when the warning stops
    // them.
    if (isWarningUp()) {
        errorBeep(false);
        return false;
    }
    m_continuous = true;
    return true;
}

void DefaultMeasurementState::endContinuous()
{
    if (!viewShown() || !m_continuous)
        return;
    // Cleared before the update; from here on addPoint again projects, zooms and beeps for each
    // point.
    m_continuous = false;
    (void)m_model->updateProjection();
    m_view->zoomToLastLayer();
}

bool DefaultMeasurementState::addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples)
{
    if (!viewShown())
        return false;
    // The point is dropped, yet the result is true; false is kept for the hidden view.
    if (isWarningUp()) {
        errorBeep(false);
        return true;
    }
    if (TqnSD::MsrLayer* layer = lastLayer(*m_model)) {
        // A press back beside the first corner closes the outline; the points of a stream, and a
        // survey's points (each a target of its own, a reference checked again among them), are
        // taken as they come.
        if (m_continuous || m_model->survey() != nullptr)
            m_model->addPoint(point, *layer);
        else
            (void)m_model->addPress(point, *layer);
        // Looked up after the point went in, so that the kind and samples land on the contour's
        // last point as it now stands. A plain measured point without samples is left as the model
        // made it.
        TqnSD::MsrPoly* poly = lastPoly(layer);
        if ((kind != kMeasuredPoint || !samples.empty()) && poly && poly->count() > 0)
            (void)(*poly)[poly->count() - 1].setConstructionPoints(uint8_t(kind), samples);
    }
    // Refitting and zooming for each point of a stream would repeat the work many times over, so a
    // stream leaves both to endContinuous.
    if (!m_continuous) {
        (void)m_model->updateProjection();
        m_view->zoomToLastLayer();
        confirmBeep(false);
    }
    return true;
}

bool DefaultMeasurementState::autoTrim()
{
    if (!viewShown())
        return false;
    if (isWarningUp()) {
        errorBeep(false);
        return true;
    }
    TqnSD::MsrPoly* poly = lastPoly(lastLayer(*m_model));
    if (!m_autoTrimEnabled || !poly || poly->count() == 0)
        return false;
    TqnSD::MsrPoint& last = (*poly)[poly->count() - 1];
    // The mark is or-ed in: the point's other flags survive, and marking the same point twice
    // changes nothing.
    last.setFlags(uint8_t(last.flags() | TqnSD::MsrPoint::AutoTrimFlag));
    confirmBeep(true);
    return true;
}

bool DefaultMeasurementState::projectionCheckPasses() const
{
    const TqnSD::MsrLayer* layer = lastLayer(*m_model);
    // Just a layer's first contour is checked: once a second one exists, count() is 2 and the
    // check passes unseen. The setting is read at each call, so a change takes effect with the
    // next contour.
    const bool applies = m_projectionCheck && layer && layer->count() == 1
        && (layer->planeMode() == 0 || layer->planeMode() == 1)
        && QSettings().value(QLatin1String(kCheckProjectionKey), true).toBool();
    if (!applies)
        return true;
    const TqnSD::MsrPoly& poly = (*layer)[0];
    std::vector<Ulv::Vec3> points;
    points.reserve(std::size_t(poly.count()));
    for (int32_t i = 0; i < poly.count(); ++i)
        points.push_back(poly[i].point());
    return projectionSpanSufficient(points);
}

bool DefaultMeasurementState::newContour()
{
    if (!viewShown())
        return false;
    if (isWarningUp()) {
        errorBeep(false);
        return true;
    }
    if (m_model->layers().count() == 0)
        addMeasuringLayer();
    TqnSD::MsrLayer* layer = lastLayer(*m_model);
    const TqnSD::MsrPoly* poly = lastPoly(layer);
    // An empty contour already is the new one, so repeated presses do not pile up empties. This
    // has to come before the projection check, which an empty contour would fail for having fewer
    // than three points.
    if (poly && poly->count() == 0) {
        confirmBeep(false);
        return true;
    }
    // The contour stays current and nothing is added; the next step is the user's, through the
    // ignore button, undo or clearing.
    if (!projectionCheckPasses()) {
        showProjectionWarning();
        return true;
    }
    (void)m_model->newPoly(*layer, false);
    refreshView();
    confirmBeep(false);
    return true;
}

void DefaultMeasurementState::showProjectionWarning()
{
    // Built at the first warning and reused, so the button is connected once and one click adds
    // one contour. The dialog is both a child of the view and owned by this state, which works
    // because the state is destroyed before the view.
    if (!m_warningDialog) {
        m_warningDialog = std::make_unique<WarningDialog>(m_view);
        connect(m_warningDialog->ignoreButton, &QAbstractButton::clicked, this,
            &DefaultMeasurementState::onIgnoreProjectionWarning);
    }
    // Qt applies a changed modality at the next show, so it is set before the dialog appears.
    m_warningDialog->setWindowModality(Qt::WindowModal);
    m_warningDialog->show();
    errorBeep(false);
}

void DefaultMeasurementState::onIgnoreProjectionWarning()
{
    if (m_warningDialog)
        m_warningDialog->hide();
    // Adds the contour directly; going through newContour would run the same check and raise the
    // warning again.
    if (TqnSD::MsrLayer* layer = lastLayer(*m_model))
        (void)m_model->newPoly(*layer, false);
    refreshView();
    confirmBeep(false);
    emit updateButtons();
}

bool DefaultMeasurementState::newLayer()
{
    if (!viewShown())
        return false;
    if (isWarningUp()) {
        errorBeep(false);
        return true;
    }
    TqnSD::MsrLayer* layer = lastLayer(*m_model);
    // A layer without any contour is given one instead of being followed by a further layer.
    if (layer && layer->count() == 0) {
        m_model->newContourInLastLayer(false);
        confirmBeep(true);
        return true;
    }
    // An empty layer is not followed by another.
    if (layer && layer->count() == 1 && (*layer)[0].count() == 0) {
        confirmBeep(true);
        return true;
    }
    // The finished layer sheds a trailing empty contour, such as one left by a "new contour" press
    // just before. The projection check is not run on this path.
    if (layer)
        (void)layer->removeEmptyLastPoly();
    addMeasuringLayer();
    (void)m_model->newPoly(*lastLayer(*m_model), false);
    refreshView();
    confirmBeep(true);
    return true;
}

bool DefaultMeasurementState::undo()
{
    if (!viewShown())
        return false;
    // The warning is about the contour as it was; undo is going to change that, so it gives way
    // instead of blocking.
    if (isWarningUp())
        m_warningDialog->hide();
    if (m_model->layers().count() == 0)
        return false;
    TqnSD::MsrLayer* layer = lastLayer(*m_model);
    const TqnSD::MsrPoly* poly = lastPoly(layer);
    if (poly && poly->count() > 0) {
        (void)layer->removeLastPoint();
        (void)m_model->updateProjection();
        m_model->markChanged();
    }
    else {
        // An empty last contour is removed, with its layer if that empties it, and contour-only
        // ones before it go in the same step. With four points in layer 1 and an empty contour in
        // layer 2, one pass removes the contour and layer 2, then stops at the four points; the
        // next undo takes a point.
        for (;;) {
            // Fetched again in each pass, since the pass before may have removed the layer it
            // pointed to.
            layer = lastLayer(*m_model);
            // The last layer and its last contour stay, so the model still has a place for the
            // next point.
            if (m_model->layers().count() < 2 && layer->count() < 2)
                break;
            if (layer->count() > 0) {
                layer->remove(layer->count() - 1);
                (void)m_model->updateProjection();
            }
            if (layer->count() == 0)
                (void)m_model->removeLayer(m_model->layers().count() - 1);
            const TqnSD::MsrPoly* next = lastPoly(lastLayer(*m_model));
            if (!next || !next->isContourOnly())
                break;
        }
    }
    refreshView();
    confirmBeep(false);
    return true;
}

bool DefaultMeasurementState::clearContour()
{
    if (!viewShown())
        return false;
    if (isWarningUp())
        m_warningDialog->hide();
    TqnSD::MsrLayer* layer = lastLayer(*m_model);
    if (!layer || !layer->clearLastPoly())
        return false;
    (void)m_model->updateProjection();
    m_model->markChanged();
    refreshView();
    confirmBeep(true);
    return true;
}

RemoteButtonDescriptions DefaultMeasurementState::buttonDescriptions()
{
    RemoteButtonDescriptions d;
    d[kButton1Short].text = tr("Add point");
    d[kButton1Long].text = m_autoTrimEnabled ? tr("Auto-trim") : QString();
    d[kButton2].text = tr("Start continuous mode");
    d[kButton3Short].text = tr("New contour");
    d[kButton3Long].text = tr("New layer");
    d[kButton4Short].text = tr("Undo");
    d[kButton4Long].text = tr("Clear contour");
    if (!viewShown())
        return d;
    // Tested before the warning: during a run, ending it is the one button enabled here.
    if (m_continuous) {
        d[kButton2].enabled = true;
        d[kButton2].text = tr("End continuous mode");
        return d;
    }
    if (isWarningUp()) {
        d[kButton4Short].enabled = true;
        d[kButton4Long].enabled = true;
        return d;
    }
    const int32_t layers = m_model->layers().count();
    const TqnSD::MsrLayer* layer = layers > 0 ? &m_model->layers()[layers - 1] : nullptr;
    // -1 means that there is no layer, and below that there is no contour, as opposed to 0 for an
    // empty one.
    const int32_t polys = layer ? layer->count() : -1;
    const TqnSD::MsrPoly* poly = polys > 0 ? layer->polyAt(polys - 1) : nullptr;
    const int32_t points = poly ? poly->count() : -1;
    d[kButton1Short].enabled = true;
    d[kButton1Long].enabled = m_autoTrimEnabled && points >= 1;
    d[kButton2].enabled = true;
    // These conditions mirror the calls. A single layer with one empty contour (layers 1, polys 1,
    // points 0) turns off new contour, new layer, undo and clear; a second, empty contour (polys
    // 2) turns new layer and undo back on.
    d[kButton3Short].enabled = points != 0;
    d[kButton3Long].enabled = !(polys == 1 && points == 0);
    d[kButton4Short].enabled = layers > 1 || polys > 1 || points > 0;
    d[kButton4Long].enabled = points > 0;
    return d;
}

} // namespace FieldMeasuring
