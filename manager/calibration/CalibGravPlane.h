#pragma once
// The second phase of the gravity sensor calibration: the box stands on a flat surface in three
// poses and the wire is pulled to four points of the surface around it in each. The surface's
// normal is the direction of gravity in the arm's coordinates for that pose, and each channel's
// three readings give the channel's direction; Ok stores the directions with the scales and
// offsets of the first phase.

#include "kit/Dialog.h"

#include "base/geometry/Geometry.h"

#include <array>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
}

namespace Manager {

// The plane through four points: centroid, unit normal (of the smallest singular value) and
// the largest distance of a point from it. A fit fails when the points do not span a plane:
// the solver failed, or they lie on one line or at one place.
struct PlaneFit {
    bool ok = false;
    Ulv::Vec3 centroid;
    Ulv::Vec3 normal;
    double largestDistance = 0;
};
PlaneFit fitPlane(const Ulv::Vec3* points);

class CalibGravPlane : public Kit::Dialog {
    Q_OBJECT
public:
    static constexpr int kPoints = 12;

    // Neither services nor calib is owned; calib changes only by Ok.
    CalibGravPlane(QWidget* parent, Tqn::Ipc::ServiceProxies* services, TqnSD::MsrCalib& calib);
    ~CalibGravPlane() override;

    // The index search first; 0 without showing the dialog when it was not completed.
    int exec() override;

    std::array<Ulv::Vec3, kPoints> planePoints {};
    int pointCount = 0;
    bool busy = false;
    std::array<std::array<double, 6>, 3> sensorReadings {};

    QGroupBox* planeDefGroup = nullptr;
    QLabel* imageLabel = nullptr;
    QLabel* promptLabel = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void remoteButtonPressed(int button, bool longPress);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void setupUi();
    void updateDisplay();
    void takePoint();
    bool readSensors(int pose);
    bool checkPlane(int first);

    Tqn::Ipc::ServiceProxies* m_services;
    TqnSD::MsrCalib& m_calib;
};

} // namespace Manager
