#pragma once
// An arc, or a full circle, that best fits points tapped on the drawing: the first tap is the
// start, the second the end, every further one a point between; the start tapped twice before any
// other point asks for a full circle. The arc is previewed and created with "Apply".

#include <QtCore/QMetaObject>

#include <vector>

#include "commands/DrawingCommand.h"

namespace FieldCommands {

class CommandArc : public DrawingCommand {
    Q_OBJECT
public:
    CommandArc(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    int32_t pointCount() const { return static_cast<int32_t>(m_points.size()); }
    bool isClosed() const { return m_closed; }
    bool newContourRequested() const { return m_newContour; }

    // The fitted arc in the first point's layer coordinates; computed once per change of the
    // points. False with fewer than 3 points or when they allow none.
    struct Fit {
        Ulv::Vec3 start;
        Ulv::Vec3 end;
        Ulv::Vec2 centre;
        bool ccw = true;
    };
    bool previewFit(Fit& out);
    // How many fits the preview has computed.
    int32_t fitCount() const { return m_fits; }

public slots:
    void setCreateNewContour();
    void selectionFinished();
    void parametersChanged();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onSuspend() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void refreshPrompt();
    bool drawsCentre() const;
    // The layer points in the order start, third, ..., last, end.
    std::vector<Ulv::Vec3> orderedPoints() const;
    void pointsChanged();

    std::vector<TqnSD::MsrPickContResult> m_points;
    // The snapped points in layer coordinates, taken at the taps.
    std::vector<Ulv::Vec3> m_layerPoints;
    bool m_closed = false;
    bool m_newContour = false;
    std::vector<QMetaObject::Connection> m_connections;
    // The preview's fit and the change of points it belongs to.
    uint64_t m_version = 1;
    uint64_t m_fitVersion = 0;
    bool m_fitValid = false;
    Fit m_fit;
    int32_t m_fits = 0;
};

} // namespace FieldCommands
