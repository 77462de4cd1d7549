/*
 * Lets the user pick wire or laser calibration and runs the chosen task between the encoder calls
 * that go with it. The dialog appears only when the loaded calibration has a laser pen; otherwise
 * exec() returns Accepted at once and choice() answers Wire. runCalibrationEntry() takes choosing
 * and running as separate steps, so it does not depend on the dialog, and it ends a wire or laser
 * run with the same reset.
 */
#include "manager/calibration/SelectCalibDlg.h"

#include "client/ServiceProxies.h"
#include "manager/calibration/CalibrationFormat.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

// Equal minimum and maximum heights fix the button at 48, while its width may grow from 120.
void touchButtonSize(QPushButton* button)
{
    button->setMinimumSize(120, 48);
    button->setMaximumHeight(48);
}

} // namespace

// The device flags are cleared while the dialog is being built, so this happens even when exec()
// later shows nothing.
SelectCalibDlg::SelectCalibDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent)
    : Kit::Dialog(parent)
    , m_services(services)
{
    setObjectName(QStringLiteral("SelectCalibDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(371, 184);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    selectCalibGroup = new QGroupBox(this);
    selectCalibGroup->setObjectName(QStringLiteral("selectCalibGroup"));
    outer->addWidget(selectCalibGroup);
    auto* inner = new QVBoxLayout(selectCalibGroup);
    inner->setContentsMargins(9, 16, 9, 9);
    wireRadio = new QRadioButton(selectCalibGroup);
    wireRadio->setObjectName(QStringLiteral("wireRadio"));
    wireRadio->setMaximumHeight(48);
    // Radio buttons with the same parent exclude each other, so picking Laser unchecks this
    // default.
    wireRadio->setChecked(true);
    laserRadio = new QRadioButton(selectCalibGroup);
    laserRadio->setObjectName(QStringLiteral("laserRadio"));
    laserRadio->setMaximumHeight(48);
    inner->addWidget(wireRadio);
    inner->addWidget(laserRadio);
    inner->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* buttons = new QHBoxLayout();
    buttons->addItem(new QSpacerItem(10, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    okButton = new QPushButton(selectCalibGroup);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(selectCalibGroup);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    touchButtonSize(okButton);
    touchButtonSize(cancelButton);
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    inner->addLayout(buttons);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    retranslateUi();
    (void)m_services->encoders->clearDeviceFlags();
}

SelectCalibDlg::~SelectCalibDlg() = default;

void SelectCalibDlg::retranslateUi()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("SelectCalibDlgClass", text); };
    selectCalibGroup->setTitle(tr("Select Calib"));
    wireRadio->setText(tr("Wire (standard)"));
    laserRadio->setText(tr("Laser"));
    okButton->setText(tr("OK"));
    cancelButton->setText(tr("Cancel"));
}

// Leaves the result in m_laser for choice() to read later; the scan stops at the first pen with
// the laser bit.
bool SelectCalibDlg::hasLaserPen()
{
    // Held in a local so that the pen list referenced below stays alive during the scan.
    const std::shared_ptr<TqnSD::MsrCalib> calib = m_services->encoders->loadCalibration(false);
    const TqnSD::MsrPenList& pens = calib->penList();
    m_laser = false;
    for (int32_t i = 0; i < pens.count() && !m_laser; ++i)
        m_laser = (pens[i].propertyMask() & kLaserPenBit) != 0;
    return m_laser;
}

int SelectCalibDlg::exec()
{
    if (!hasLaserPen())
        return QDialog::Accepted;
    return Kit::Dialog::exec();
}

CalibrationChoice SelectCalibDlg::choice(int result) const
{
    if (result != QDialog::Accepted)
        return CalibrationChoice::Cancelled;
    // Laser needs both a laser pen found by exec() and the radio button; without such a pen the
    // hidden dialog yields Wire.
    return m_laser && laserRadio->isChecked() ? CalibrationChoice::Laser : CalibrationChoice::Wire;
}

CalibrationChoice chooseCalibrationTask(Tqn::Ipc::ServiceProxies* services, QWidget* parent)
{
    SelectCalibDlg dialog(services, parent);
    // exec() finishes before the body of choice() runs, so m_laser is already set when it is read.
    return dialog.choice(dialog.exec());
}

// Returns what the run step reports; false also stands for a cancelled choice or an absent run
// step. Without a choose step the task is Wire.
bool runCalibrationEntry(Tqn::Ipc::Encoders& encoders, const CalibrationEntrySteps& steps)
{
    const CalibrationChoice choice = steps.choose ? steps.choose() : CalibrationChoice::Wire;
    // Leaves before any encoder call in this function, so cancelling skips the closing reset too.
    if (choice == CalibrationChoice::Cancelled)
        return false;
    if (choice == CalibrationChoice::Laser) {
        encoders.dropCachedCalibration();
        (void)Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::ChooseLaser);
    }
    else {
        (void)encoders.clearDeviceFlags();
    }
    // Kept in a local because the reset and the clearing of the flags follow the run whatever it
    // returned.
    const bool exitRequested = steps.run ? steps.run() : false;
    (void)encoders.resetEncoderState();
    (void)encoders.clearDeviceFlags();
    return exitRequested;
}

} // namespace Manager
