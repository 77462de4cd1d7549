#pragma once
// The check of a gravity sensor calibration: twelve points of a flat surface, each levelled by
// the gravity direction the sensors give at that moment through the calibration under test,
// and how far their heights scatter. Nothing is stored.

#include "kit/Dialog.h"

#include "base/geometry/Geometry.h"

#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
}

namespace Manager {

class CalibInclinoCheckDialog : public Kit::Dialog {
    Q_OBJECT
public:
    static constexpr int kPoints = 12;

    // Neither services nor calib is owned; calib is only read.
    CalibInclinoCheckDialog(QWidget* parent, Tqn::Ipc::ServiceProxies* services, const TqnSD::MsrCalib& calib);
    ~CalibInclinoCheckDialog() override;

    // The index search first; 0 without showing the dialog when it was not completed.
    int exec() override;
    void restart();

    std::vector<Ulv::Vec3> checkPoints;
    bool showingResults = false;

    QStackedWidget* stackedWidget = nullptr;
    QLabel* imageLabel = nullptr;
    QLabel* promptLabel = nullptr;
    QLineEdit* maxDevLineEdit = nullptr;
    QLineEdit* stdDevLineEdit = nullptr;
    QLabel* unitsLabel = nullptr;
    QTableWidget* deviationsTable = nullptr;
    QPushButton* captureButton = nullptr;
    QPushButton* closeButton = nullptr;

public slots:
    void remoteButtonPressed(int button, bool longPress);
    void on_closeButton_clicked();
    void on_captureButton_clicked();

private:
    void setupUi();
    void updateDisplay();
    void capture();
    void showStatistics();

    Tqn::Ipc::ServiceProxies* m_services;
    const TqnSD::MsrCalib& m_calib;
};

} // namespace Manager
