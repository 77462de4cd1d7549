#include "measuring/CoordinateDisplayController.h"

#include "drawing/DrawingFrame.h"
#include "drawing/SelectionModel.h"

#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoint.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>

#include <cmath>
#include <exception>

namespace FieldMeasuring {

namespace {

Q_LOGGING_CATEGORY(lcCoordinates, "tracelon.measuring.coordinates")

// Bit 1 of a pen's property mask: a laser pointer, whose position the arm cannot poll.
constexpr uint16_t kNoLivePositionBit = 2;

} // namespace

CoordinateDisplayController::CoordinateDisplayController(
    Tqn::Ipc::ServiceProxies* services, TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view)
    : m_model(model)
    , m_services(services)
    , m_view(view)
{
    if (m_view) {
        m_view->selection()->clear();
        m_view->setDisplaySelection(true);
    }
    connect(&m_liveTimer, &QTimer::timeout, this, &CoordinateDisplayController::on_realTimePosition_timeout);
    m_holdTimer.setSingleShot(true);
    m_restTimer.setSingleShot(true);
    m_restTimer.setInterval(kFailedPollPauseMs);
    connect(&m_restTimer, &QTimer::timeout, this, [this] {
        if (m_liveEnabled)
            m_liveTimer.start();
    });
    reloadSettings();
}

void CoordinateDisplayController::reloadSettings()
{
    const QSettings settings;
    const TqnSD::MsrPenList& pens = m_model->pens();
    const int16_t pen = m_model->penIndex();
    const bool laser = pen >= 0 && pen < pens.count() && (pens[pen].propertyMask() & kNoLivePositionBit) != 0;
    m_liveEnabled = settings.value(QLatin1String(kShowRealtimePositionKey), true).toBool() && !laser && m_services;
    m_liveTimer.setInterval(settings.value(QLatin1String(kRealtimePosIntervalKey), 400).toInt());
    m_holdTimer.setInterval(settings.value(QLatin1String(kRealtimePositionMsrPointDelayKey), 1000).toInt());
    // A read-out resting after a failed poll resumes by itself; one holding a measured point
    // skips its polls until the hold ends.
    if (!m_liveEnabled)
        m_liveTimer.stop();
    else if (!m_liveTimer.isActive() && !m_restTimer.isActive())
        m_liveTimer.start();
}

CoordinateDisplayController::~CoordinateDisplayController()
{
    if (m_view)
        m_view->selection()->clear();
}

void CoordinateDisplayController::stateCalled()
{
    m_holdTimer.stop();
    if (m_restTimer.isActive()) {
        m_restTimer.stop();
        m_liveTimer.start();
    }
}

bool CoordinateDisplayController::startContinuous()
{
    stateCalled();
    const bool started = MeasurementStateDecorator::startContinuous();
    if (started)
        m_continuous = true;
    return started;
}

void CoordinateDisplayController::endContinuous()
{
    m_continuous = false;
    MeasurementStateDecorator::endContinuous();
}

bool CoordinateDisplayController::addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples)
{
    if (m_continuous)
        return MeasurementStateDecorator::addPoint(point, kind, samples);
    stateCalled();
    const bool added = MeasurementStateDecorator::addPoint(point, kind, samples);
    if (added)
        showLastMeasuredPoint();
    return added;
}

bool CoordinateDisplayController::newContour()
{
    return forwardThenShow([this] { return MeasurementStateDecorator::newContour(); }, false);
}

bool CoordinateDisplayController::newLayer()
{
    return forwardThenShow([this] { return MeasurementStateDecorator::newLayer(); }, false);
}

bool CoordinateDisplayController::clearContour()
{
    return forwardThenShow([this] { return MeasurementStateDecorator::clearContour(); }, false);
}

bool CoordinateDisplayController::undo()
{
    return forwardThenShow([this] { return MeasurementStateDecorator::undo(); }, true);
}

Ulv::Vec3 CoordinateDisplayController::displayed(const Ulv::Vec3& q) const
{
    if (m_model->hasNonIdentityTransform()) {
        Ulv::Vec3 p = q;
        m_model->userTransformation().apply(p);
        return p;
    }
    const TqnSD::MsrLayerList& layers = m_model->layers();
    if (layers.count() == 0)
        return Ulv::Vec3();
    const TqnSD::MsrLayer& reference = layers[m_originMode ? layers.count() - 1 : 0];
    Ulv::Vec3 origin;
    if (m_origin)
        origin = *m_origin;
    else if (!reference.getOrigin(origin))
        origin = Ulv::Vec3();
    Ulv::Vec3 p = q;
    reference.planeTransformation().apply(p);
    reference.planeTransformation().apply(origin);
    return p - origin;
}

void CoordinateDisplayController::display(const Ulv::Vec3& q)
{
    emit showCoordinate(displayed(q));
}

void CoordinateDisplayController::showLastMeasuredPoint()
{
    const TqnSD::MsrLayerList& layers = m_model->layers();
    const TqnSD::MsrLayer* layer = layers.count() > 0 ? &layers[layers.count() - 1] : nullptr;
    const TqnSD::MsrPoly* poly = layer && layer->count() > 0 ? layer->polyAt(layer->count() - 1) : nullptr;
    // The totals show the measurement's counts first, which clears the read-out; the point
    // comes after them.
    emit modelChanged(m_model);
    if (poly && poly->count() > 0)
        display((*poly)[poly->count() - 1].point());
    else
        emit showCoordinate(Ulv::Vec3());
    m_holdTimer.start();
}

void CoordinateDisplayController::showNothing()
{
    emit modelChanged(m_model);
    emit showCoordinate(Ulv::Vec3());
    m_holdTimer.start();
}

void CoordinateDisplayController::on_realTimePosition_timeout()
{
    if (m_holdTimer.isActive())
        return;
    if (!m_model->hasNonIdentityTransform()) {
        const TqnSD::MsrLayerList& layers = m_model->layers();
        if (layers.count() == 0)
            return;
        const TqnSD::MsrLayer& reference = layers[m_originMode ? layers.count() - 1 : 0];
        const int32_t kind = reference.planeMode();
        if (kind <= 2 && (reference.pointCount(kind != 2) < 3 || (kind == 1 && reference.count() < 2)))
            return;
    }
    Tqn::Ipc::CurrentPoint p;
    try {
        p = m_services->encoders->getCurrentPoint();
    }
    catch (const std::exception& e) {
        // A poll that waited for no answer would wait again at once: rest instead.
        qCWarning(lcCoordinates) << "live position paused:" << e.what();
        m_liveTimer.stop();
        m_restTimer.start();
        return;
    }
    if (!p.valid)
        return;
    display(m_model->deviceToModel(Ulv::Vec3(p.x, p.y, p.z, false)));
}

void CoordinateDisplayController::projectionChanged()
{
    setOriginTrfMode(m_originMode ? 1 : 0);
}

void CoordinateDisplayController::setOrigin(const TqnSD::MsrAbstractPickResult* pick)
{
    const auto* contour = dynamic_cast<const TqnSD::MsrPickContResult*>(pick);
    if (!contour)
        return;
    m_origin = contour->pickedPoint();
    if (m_view) {
        m_view->selection()->clear();
        m_view->selection()->addOrRemove(*contour);
        m_view->update();
    }
    showLastMeasuredPoint();
}

void CoordinateDisplayController::setOriginTrfMode(int mode)
{
    m_originMode = mode == 1;
    if (m_view)
        m_view->selection()->clear();
    const TqnSD::MsrLayerList& layers = m_model->layers();
    if (layers.count() > 0) {
        const TqnSD::MsrLayer& reference = layers[m_originMode ? layers.count() - 1 : 0];
        Ulv::Vec3 origin;
        if (m_origin)
            origin = *m_origin;
        else if (!reference.getOrigin(origin))
            origin = Ulv::Vec3();
        TqnSD::MsrPickContResult pick;
        pick.setModel(m_model);
        // The whole contour at the origin is shown as selected; a pick without a kind is none the
        // selection can hold.
        pick.setKind(TqnSD::MsrAbstractPickResult::PolyKind);
        if (std::isfinite(origin.x) && std::isfinite(origin.y)
            && pick.pick(int32_t(origin.x), int32_t(origin.y), Ulv::Trf3(), false, kOriginPickReach, m_pickFilter)) {
            if (m_view) {
                m_view->selection()->addOrRemove(pick);
                m_view->update();
            }
            showLastMeasuredPoint();
            return;
        }
    }
    if (m_view)
        m_view->update();
    emit showCoordinate(Ulv::Vec3());
}

} // namespace FieldMeasuring
