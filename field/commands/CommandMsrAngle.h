#pragma once
// The angle measuring commands. CommandMsrAngleLines shows the angle between two picked straight
// elements of one plane, counter-clockwise from the first ray to the second, and draws it as an
// arc with arrow heads (the distance for parallel lines); CommandMsrAnglePlanes shows the acute
// angle between the planes of two picked layers, or of one layer and the zero plane at right
// angles to the measurement's gravity. Neither changes the measurement.

#include <QtCore/QMetaObject>

#include "commands/DrawingCommand.h"
#include "measurement/MsrPick.h"

class QPainter;

namespace FieldCommands {

class CommandMsrAngleLines : public DrawingCommand {
    Q_OBJECT
public:
    CommandMsrAngleLines(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    int32_t count() const { return m_count; }
    // Radians, 0 to 2 pi.
    double angle() const { return m_angle; }
    bool isShown() const { return m_shown; }
    bool isParallel() const { return m_parallel; }
    bool isExtended() const { return m_extended; }

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    // A picked straight element of some length; false after telling the user.
    bool isUsableLine(const TqnSD::MsrPickContResult& pick);
    void compute();

    TqnSD::MsrPickContResult m_first;
    TqnSD::MsrPickContResult m_second;
    int32_t m_count = 0;
    Ulv::Vec3 m_arcStart;
    Ulv::Vec3 m_arcEnd;
    Ulv::Vec3 m_arcCentre;
    Ulv::Vec3 m_firstDir;
    Ulv::Vec3 m_secondDir;
    Ulv::Vec3 m_extensionFrom;
    Ulv::Vec3 m_extensionTo;
    int32_t m_layer = -1;
    double m_angle = 0.0;
    bool m_shown = false;
    bool m_extended = false;
    bool m_parallel = false;
};

class CommandMsrAnglePlanes : public DrawingCommand {
    Q_OBJECT
public:
    CommandMsrAnglePlanes(CmdStack* stack, Tqn::Ipc::ServiceProxies* services);

    void paint(QPainter* painter) override;

    int32_t count() const { return m_count; }
    // Radians, 0 to pi / 2.
    double angle() const { return m_angle; }

    // The acute angle between the planes of two layer transformations (measurement to layer
    // coordinates, the third axis the normal); nothing when one cannot be inverted.
    static std::optional<double> planeAngle(const Ulv::Trf3& first, const Ulv::Trf3& second);

public slots:
    void checkWithZeroPlane();

protected:
    void press(const QPoint& at) override;
    void onActivate() override;
    void onResume() override;
    void onDeactivate() override;

private:
    void updatePrompt();
    void setAngle(const Ulv::Trf3& first, const Ulv::Trf3& second);

    TqnSD::MsrPickContResult m_first;
    TqnSD::MsrPickContResult m_second;
    int32_t m_count = 0;
    double m_angle = 0.0;
    QMetaObject::Connection m_connection;
};

// The frame of the plane at right angles to the direction, of the kind of a layer's
// transformation: third axis the direction normalised, first axis (-y, x, 0) normalised or, for a
// direction within 1/64 of the z axis, (z, 0, -x); origin at 0.
Ulv::Trf3 zeroPlaneFrame(const Ulv::Vec3& direction);

} // namespace FieldCommands
