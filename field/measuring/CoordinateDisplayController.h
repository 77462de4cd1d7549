#pragma once
// Where the pen is: a live read-out of the pen position, polled from the arm, and after each
// measured point that point's coordinates for a moment; both relative to an origin in the
// coordinate system of a reference layer (the first, or the last). It decorates the measuring
// state and watches the calls passing through it; its signals feed the totals panel.

#include "measuring/MeasurementState.h"

#include "measurement/MsrPick.h"

#include <QtCore/QTimer>

#include <optional>

namespace FieldDrawing {
class DrawingFrame;
}
namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class MsrDataModel;
}

namespace FieldMeasuring {

inline constexpr char kShowRealtimePositionKey[] = "ShowRealtimePosition";
inline constexpr char kRealtimePosIntervalKey[] = "RealtimePosInterval";
inline constexpr char kRealtimePositionMsrPointDelayKey[] = "RealtimePositionMsrPointDelay";
// A poll may wait long for its answer: after one failed, the read-out rests until the next state
// call or this long.
inline constexpr int kFailedPollPauseMs = 5000;
// The origin picks its contour within this much of it (mm).
inline constexpr double kOriginPickReach = 50.0;

class CoordinateDisplayController : public MeasurementStateDecorator {
    Q_OBJECT
public:
    CoordinateDisplayController(
        Tqn::Ipc::ServiceProxies* services, TqnSD::MsrDataModel* model, FieldDrawing::DrawingFrame* view);
    ~CoordinateDisplayController() override;

    // The filter of the origin's contour pick (the window's visible layers); none by default.
    void setPickFilter(const TqnSD::MsrAbstractPickResult::Filter* filter) { m_pickFilter = filter; }

    bool startContinuous() override;
    void endContinuous() override;
    bool addPoint(const Ulv::Vec3& point, int kind, const std::vector<Ulv::Vec3>& samples) override;
    bool newContour() override;
    bool newLayer() override;
    bool undo() override;
    bool clearContour() override;

    // Reads the live-position switch and its two intervals again (the settings screen saved them
    // while measuring); the live read-out starts or stops at once.
    void reloadSettings();

    bool isLive() const { return m_liveTimer.isActive(); }
    bool isHolding() const { return m_holdTimer.isActive(); }
    bool originMode() const { return m_originMode; }
    const std::optional<Ulv::Vec3>& origin() const { return m_origin; }
    // q (measurement coordinates) as the read-out shows it.
    Ulv::Vec3 displayed(const Ulv::Vec3& q) const;

signals:
    void showCoordinate(const Ulv::Vec3& coordinate);
    void modelChanged(const TqnSD::MsrDataModel* model);

public slots:
    void on_realTimePosition_timeout();
    void projectionChanged();
    void setOrigin(const TqnSD::MsrAbstractPickResult* pick);
    void setOriginTrfMode(int mode);

private:
    void display(const Ulv::Vec3& q);
    void showLastMeasuredPoint();
    void showNothing();
    // A state call ends the hold and a rest after a failed poll.
    void stateCalled();
    // The forwarded call, then on success the last measured point or nothing.
    template <class Call> bool forwardThenShow(Call call, bool lastPoint)
    {
        stateCalled();
        const bool done = call();
        if (done) {
            if (lastPoint)
                showLastMeasuredPoint();
            else
                showNothing();
        }
        return done;
    }

    TqnSD::MsrDataModel* m_model;
    Tqn::Ipc::ServiceProxies* m_services;
    FieldDrawing::DrawingFrame* m_view;
    QTimer m_liveTimer;
    QTimer m_holdTimer;
    QTimer m_restTimer;
    bool m_liveEnabled = false;
    bool m_continuous = false;
    bool m_originMode = false;
    std::optional<Ulv::Vec3> m_origin;
    const TqnSD::MsrAbstractPickResult::Filter* m_pickFilter = nullptr;
};

} // namespace FieldMeasuring
