#pragma once
// The length of an IPT pen: one point measured with the front and then with the back of the pen.
// While the dialog is open the device measures with the calibration and pen under test; Cancel
// gives it back the calibration and the pen it had.

#include "kit/Dialog.h"

#include <memory>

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

class CalibrateUserPenLengthDlg : public Kit::Dialog {
    Q_OBJECT
public:
    enum Step : int { Idle = 0, Front = 1, Back = 2, Measured = 3 };

    // services is not owned; the device takes a copy of calib and the pen at penIndex at once.
    CalibrateUserPenLengthDlg(
        Tqn::Ipc::ServiceProxies* services, const TqnSD::MsrCalib& calib, int penIndex, QWidget* parent = nullptr);
    ~CalibrateUserPenLengthDlg() override;

    // The distance of the two points, mm; -1 until measured.
    double length() const { return m_length; }
    int step() const { return m_step; }

    QGroupBox* calibrateGroup = nullptr;
    QLabel* imageLabel = nullptr;
    QLabel* promptLabel = nullptr;
    QPushButton* startButton = nullptr;
    QPushButton* saveButton = nullptr;
    QPushButton* cancelButton = nullptr;

public slots:
    void remoteCtrl(int button, bool longPress);
    void on_startButton_clicked();
    void on_saveButton_clicked();
    void on_cancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void showStep(int step);

    Tqn::Ipc::ServiceProxies* m_services;
    std::unique_ptr<TqnSD::MsrCalib> m_work;
    std::unique_ptr<TqnSD::MsrCalib> m_restore;
    int m_penIndex;
    int m_previousPen = 0;
    int m_step = Idle;
    double m_first[3] = {};
    double m_length = -1;
};

} // namespace Manager
