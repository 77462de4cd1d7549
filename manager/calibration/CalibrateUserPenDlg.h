#pragma once
// The user's recalibration of a pen's minimum radius (its offset): two points a known distance
// apart are measured with remote button 1, and the offset that gives the computed points that
// distance is found by Newton steps. A result box then grades how far the old offset was off.
// Factory Settings puts the device's factory calibration into the working copy instead.

#include "kit/Dialog.h"

#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace Kit {
class LineEdit;
}

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace TqnSD {
class MsrCalib;
}

namespace Ulv {
class Vec3;
}

namespace Manager {

// The grade of an offset error in millimetres: 0 superb (to 0.3), 1 good (to 1), 2 average (to 2),
// 3 poor (to 4), 4 bad.
int userCalibrationGrade(double errorMm);

// The box that shows the grade of an error, run modally over parent.
class UserCalibResultDlg : public Kit::Dialog {
    Q_OBJECT
public:
    UserCalibResultDlg(QWidget* parent, int grade);

    int grade() const { return m_grade; }
    // The grade's label and arrow, by grade.
    std::array<QLabel*, 5> gradeLabels {};
    std::array<QLabel*, 5> arrowLabels {};
    QPushButton* okButton = nullptr;

private:
    int m_grade;
};

// Grades the error and runs the result box.
void showUserCalibrationResult(QWidget* parent, double errorMm);

class CalibrateUserPenDlg : public Kit::Dialog {
    Q_OBJECT
public:
    enum State : int { Idle = -1, WaitPoint1 = 0, WaitPoint2 = 1, BothTaken = 2 };

    // Neither services nor calib is owned; calib is only compared against. The pen at penIndex
    // of a copy of calib is recalibrated; newPen marks a pen the editor appended for this run.
    CalibrateUserPenDlg(Tqn::Ipc::ServiceProxies* services, const TqnSD::MsrCalib& calib, int penIndex, bool newPen,
        QWidget* parent = nullptr);
    ~CalibrateUserPenDlg() override;

    // The offset the procedure reached, mm; what the caller reads after acceptance.
    double offset() const { return m_offset; }
    int state() const { return m_state; }
    const TqnSD::MsrCalib& workCalib() const { return *m_work; }

    QGroupBox* userCalibGroup = nullptr;
    Kit::LineEdit* nomMinRadDistEdit = nullptr;
    QLabel* nomMinRadUnitLabel = nullptr;
    QLabel* calibMinRadLabel = nullptr;
    QLabel* minRadPromptLabel = nullptr;
    QPushButton* calibFactoryButton = nullptr;
    QPushButton* calibStartButton = nullptr;
    QPushButton* calibSaveButton = nullptr;
    QPushButton* calibCancelButton = nullptr;

public slots:
    void remoteCtrl(int button, bool longPress);
    void on_nomMinRadDistEdit_textEdited(const QString& text);
    void on_calibFactoryButton_clicked();
    void on_calibStartButton_clicked();
    void on_calibSaveButton_clicked();
    void on_calibCancelButton_clicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Reading {
        double radial = 0;
        double azimuth = 0;
        double elevation = 0;
    };

    void setupUi();
    void retranslateUi();
    void updateDisplay();
    bool differs() const;
    // The nominal distance typed, mm; false when the text is no number.
    bool nominalMm(double& mm) const;
    Ulv::Vec3 point(int k) const;
    bool compute();

    Tqn::Ipc::ServiceProxies* m_services;
    const TqnSD::MsrCalib& m_given;
    std::unique_ptr<TqnSD::MsrCalib> m_work;
    int m_penIndex;
    bool m_newPen;
    bool m_started = false;
    bool m_restartShown = false;
    double m_offset = 0;
    int m_state = Idle;
    std::array<Reading, 2> m_readings {};
};

} // namespace Manager
