#pragma once
// The selection command behind the selection buttons: picks raw points, contour points, elements,
// contours, layers, everything inside a dragged rectangle, or the whole measurement, toggles what
// it picks in the view's selection and emits every pick. Running for a base command it hands the
// picks to that command's processPick; a view command started over it parks the base command
// with it.

#include <QtCore/QMetaObject>
#include <QtCore/QPoint>

#include <cstdint>
#include <optional>
#include <utility>

#include "commands/Command.h"

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrAbstractPickResult;
}

namespace FieldDrawing {
class DrawingFrame;
}

namespace FieldCommands {

class BgCommand;

class CommandSelect : public Command {
    Q_OBJECT
public:
    enum Mode : int32_t {
        RawPointMode = 0,
        RelativePointMode = 1,
        ElementMode = 2,
        ContourMode = 3,
        LayerMode = 4,
        FreeMode = 5,
        AllMode = 6,
    };

    static constexpr double kPickRadius = 50.0;

    CommandSelect(CmdStack* stack, int32_t mode, Tqn::Ipc::ServiceProxies* services);

    void activate() override;
    void deactivate() override;
    void resume() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paint(QPainter* painter) override;
    int32_t level() const override { return 0; }
    bool clearsSelectionOnStart() const override { return false; }
    bool couplesBaseCommand() const override { return true; }

    int32_t mode() const { return m_mode; }
    bool recordsPicks() const { return m_recordsPicks; }
    void updatePrompt();
    void selectInBand();
    // Of a press near both, the dimension is taken when it was hit and the contour was not or lies
    // strictly farther (distances compared in magnitude).
    static bool dimensionWins(bool contourHit, double contourDistance, bool dimensionHit, double dimensionDistance);

signals:
    // The pick lives only during the emission: a receiver copies what it keeps.
    void picked(const TqnSD::MsrAbstractPickResult* pick);

public slots:
    void clearAll();

protected:
    // A press that hits nothing.
    virtual void warnBeep();

private:
    BgCommand* runningBase() const;
    void emitPick(const TqnSD::MsrAbstractPickResult& pick);
    void pickAt(const QPoint& at);
    // What activate connected: the panel's button and the base command's processPick.
    void disconnectOwnReceivers();

    Tqn::Ipc::ServiceProxies* m_services;
    int32_t m_mode;
    FieldDrawing::DrawingFrame* m_view = nullptr;
    // Start and current corner of the rubber band while the finger is down in the free mode.
    std::optional<std::pair<QPoint, QPoint>> m_band;
    bool m_recordsPicks = true;
    bool m_savedDisplaySelection = false;
    bool m_savedDisplayContours = false;
    QMetaObject::Connection m_clearConnection;
    QMetaObject::Connection m_pickConnection;
};

} // namespace FieldCommands
