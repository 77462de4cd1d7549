#pragma once
// The choice of calibration task before the dealer calibration: wire measuring (the standard)
// or laser measuring. It asks only when the host's calibration lists a laser pen, and the
// dealer-calibration entry puts the encoder service into the chosen state before the
// calibration dialog opens.

#include "kit/Dialog.h"

#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace Tqn::Ipc {
class Encoders;
class ServiceProxies;
} // namespace Tqn::Ipc

namespace Manager {

// The dealer calibration's measuring kind; Cancelled ends the entry.
enum class CalibrationChoice { Cancelled, Wire, Laser };

class SelectCalibDlg : public Kit::Dialog {
    Q_OBJECT
public:
    // Builds the form, then clears the device flags (604), which drops the proxy's cached
    // calibration, so the pen test below reads the host's calibration.
    SelectCalibDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent = nullptr);
    ~SelectCalibDlg() override;

    // Fetches the calibration anew (624) and tells whether a pen of it is a laser pen.
    bool hasLaserPen();
    // Accepted at once, without showing anything, unless a laser pen is listed.
    int exec() override;
    // After exec: the choice it stands for.
    CalibrationChoice choice(int result) const;

    QGroupBox* selectCalibGroup = nullptr;
    QRadioButton* wireRadio = nullptr;
    QRadioButton* laserRadio = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

private:
    void retranslateUi();

    Tqn::Ipc::ServiceProxies* m_services;
    bool m_laser = false;
};

// The dealer calibration's steps as the entry runs them; the tests put their own in.
struct CalibrationEntrySteps {
    std::function<CalibrationChoice()> choose;
    // Runs the calibration dialog; true when it asked to end the program.
    std::function<bool()> run;
};

// The choice with SelectCalibDlg over parent.
CalibrationChoice chooseCalibrationTask(Tqn::Ipc::ServiceProxies* services, QWidget* parent);

// The whole entry: the choice, the encoder service put into the wire (604) or the laser state
// (the cache dropped, then 605), the dialog, then the encoders released (601, 602) and the
// flags cleared again (604). True when the dialog asked to end the program; nothing runs after a
// cancelled choice.
bool runCalibrationEntry(Tqn::Ipc::Encoders& encoders, const CalibrationEntrySteps& steps);

} // namespace Manager
