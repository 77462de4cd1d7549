#pragma once
// The measuring area of the door module: a picture of the door with one small value field for
// every point the opening needs, around it (the frame), along the hinge edge and along the lock
// edge. While it measures it owns the remote: button 1 takes the arm's point into the next field,
// button 4 takes the last one back; the next field blinks. Each field shows its point in the
// plane of the door frame, in the display unit.

#include <QtGui/QFont>
#include <QtGui/QPalette>
#include <QtWidgets/QWidget>

#include <array>
#include <functional>

#include "base/geometry/Geometry.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace Tqn::Ipc {
class ServiceProxies;
}
namespace TqnSD {
class Opening;
}

namespace FieldMeasuring {

inline constexpr int kDoorFrameFields = 17;
inline constexpr int kDoorHingeFields = 12;
inline constexpr int kDoorLockFields = 6;
// Two points of one run (jamb, head) closer than this are one press twice.
inline constexpr double kDoorMinPointDistance = 25.4;
inline constexpr int kDoorBlinkMs = 300;

// The four indices that split the frame points into floor, left jamb, head and right jamb.
struct DoorFrameNumbering {
    int s = 1;
    int a = 5;
    int b = 9;
    int c = 13;
};
DoorFrameNumbering doorFrameNumbering(const TqnSD::Opening& opening);

class MsrDoorMsrWidget : public QWidget {
    Q_OBJECT
public:
    explicit MsrDoorMsrWidget(QWidget* parent = nullptr);
    ~MsrDoorMsrWidget() override;

    void setServiceProxies(Tqn::Ipc::ServiceProxies* services) { m_services = services; }
    // Runs the encoder index dialog; a test may close it itself. Accepted: true.
    using IndexRun = std::function<bool(QWidget* parent)>;
    void setIndexRun(IndexRun run) { m_indexRun = std::move(run); }

    // Starts measuring the opening; false when the encoders are not ready or the index run
    // was cancelled.
    bool activate(TqnSD::Opening* opening);
    void stopMeasuring();
    // Fills every value field from the opening.
    void showOpening(TqnSD::Opening* opening);
    void setDisplayedOpening(TqnSD::Opening* opening) { m_displayed = opening; }

    bool isMeasuring() const { return m_measuring; }
    TqnSD::Opening* measuredOpening() const { return m_measured; }
    TqnSD::Opening* displayedOpening() const { return m_displayed; }
    QLabel* doorLabel() const { return m_doorLabel; }
    QLineEdit* blinkingField() const { return m_blinking; }
    const std::array<QLineEdit*, kDoorFrameFields>& frameFields() const { return m_frameFields; }
    const std::array<QLineEdit*, kDoorHingeFields>& hingeFields() const { return m_hingeFields; }
    const std::array<QLineEdit*, kDoorLockFields>& lockFields() const { return m_lockFields; }
    const QPalette& blinkPalette() const { return m_blinkPalette; }

    // The text of a point in the door plane: u and v in the display unit.
    static QString frameValueText(double u, double v);
    static QString markValueText(double u, double v);

signals:
    void msrCompleted();

public slots:
    void blinkField();
    void remoteCtrl(int button, bool pressedLong);
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct LastPoint {
        bool found = false;
        Ulv::Vec3 point;
        int phase = 3;
        bool complete = false;
        bool corner = false;
    };
    LastPoint lastMeasuredPoint() const;
    bool isCornerPoint(int i) const;
    bool measurePoint();
    bool undoLastPoint();
    void compensatePenRadius(int i, double& u, double& v) const;
    // The side of the frame a frame point lies on: u -1 the left jamb, 1 the right one; v 1 the
    // head, -1 the floor; 0 neither (a corner point has both).
    struct FrameSide {
        int u = 0;
        int v = 0;
    };
    static FrameSide frameSide(const TqnSD::Opening& opening, int i);
    bool hingeOnLeft(int i) const;
    double penRadius(const TqnSD::Opening& opening) const;
    void updateBlinkingField();
    void setBlinkingField(QLineEdit* field);
    void layoutFields(TqnSD::Opening* opening);
    void beep(bool confirm) const;
    void disconnectRemote();

    Tqn::Ipc::ServiceProxies* m_services = nullptr;
    TqnSD::Opening* m_measured = nullptr;
    TqnSD::Opening* m_displayed = nullptr;
    QLabel* m_doorLabel = nullptr;
    // The fields' own font; a value too wide for it is shown in a smaller one.
    QFont m_fieldFont;
    QPalette m_normalPalette;
    QPalette m_blinkPalette;
    QTimer* m_blinkTimer = nullptr;
    bool m_blinkPhase = false;
    QLineEdit* m_blinking = nullptr;
    std::array<QLineEdit*, kDoorFrameFields> m_frameFields {};
    std::array<QLineEdit*, kDoorHingeFields> m_hingeFields {};
    std::array<QLineEdit*, kDoorLockFields> m_lockFields {};
    bool m_measuring = false;
    IndexRun m_indexRun;
    QMetaObject::Connection m_remote;
};

} // namespace FieldMeasuring
