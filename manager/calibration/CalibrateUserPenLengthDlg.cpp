#include "manager/calibration/CalibrateUserPenLengthDlg.h"

#include "manager/calibration/StoreOnDefaults.h"

#include "base/geometry/Geometry.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>

namespace Manager {

namespace {

QString lengthText(const char* text)
{
    return QCoreApplication::translate("CalibrateUserPenLengthDlgClass", text);
}

struct StepView {
    const char* prompt;
    const char* picture;
    bool measuring;
};

constexpr StepView kSteps[] = {
    { QT_TRANSLATE_NOOP("CalibrateUserPenLengthDlgClass", "Press start to begin."), ":/images/PenLength1.png", false },
    { QT_TRANSLATE_NOOP("CalibrateUserPenLengthDlgClass", "Measure the point with the front of the pen."),
        ":/images/PenLength1.png", true },
    { QT_TRANSLATE_NOOP("CalibrateUserPenLengthDlgClass", "Measure the point with the back of the pen."),
        ":/images/PenLength2.png", true },
    { QT_TRANSLATE_NOOP("CalibrateUserPenLengthDlgClass", "Press Save to store the calibration."),
        ":/images/PenLength1.png", false },
};

} // namespace

CalibrateUserPenLengthDlg::CalibrateUserPenLengthDlg(
    Tqn::Ipc::ServiceProxies* services, const TqnSD::MsrCalib& calib, int penIndex, QWidget* parent)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_work(std::make_unique<TqnSD::MsrCalib>(calib))
    , m_restore(std::make_unique<TqnSD::MsrCalib>(*services->encoders->loadCalibration(true)))
    , m_penIndex(penIndex)
    , m_previousPen(services->encoders->selectedPointer())
{
    setupUi();
    connect(m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this,
        &CalibrateUserPenLengthDlg::remoteCtrl);
    (void)m_services->encoders->storeCalibration(*m_work);
    (void)m_services->encoders->setPointerSelection(m_penIndex);
    showStep(Idle);
}

CalibrateUserPenLengthDlg::~CalibrateUserPenLengthDlg() = default;

void CalibrateUserPenLengthDlg::setupUi()
{
    setObjectName(QStringLiteral("CalibrateUserPenLengthDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(705, 487);
    auto* outer = new QVBoxLayout(this);
    calibrateGroup = new QGroupBox(this);
    calibrateGroup->setObjectName(QStringLiteral("calibrateGroup"));
    outer->addWidget(calibrateGroup);
    auto* layout = new QVBoxLayout(calibrateGroup);
    imageLabel = new QLabel(calibrateGroup);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(imageLabel, 1);
    promptLabel = new QLabel(calibrateGroup);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(promptLabel);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    const auto button = [&](const char* name) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    startButton = button("startButton");
    saveButton = button("saveButton");
    cancelButton = button("cancelButton");
    outer->addLayout(buttons);
    retranslateUi();
    QMetaObject::connectSlotsByName(this);
}

void CalibrateUserPenLengthDlg::retranslateUi()
{
    calibrateGroup->setTitle(lengthText("Calibrate Pen Length"));
    startButton->setText(lengthText("Start"));
    saveButton->setText(lengthText("Save"));
    cancelButton->setText(lengthText("Cancel"));
    promptLabel->setText(lengthText(kSteps[m_step].prompt));
}

void CalibrateUserPenLengthDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void CalibrateUserPenLengthDlg::showStep(int step)
{
    m_step = step;
    const StepView& view = kSteps[step];
    promptLabel->setText(lengthText(view.prompt));
    imageLabel->setPixmap(QPixmap(QString::fromLatin1(view.picture)));
    startButton->setEnabled(!view.measuring);
    saveButton->setEnabled(!view.measuring && m_length >= 0);
}

void CalibrateUserPenLengthDlg::on_startButton_clicked()
{
    Kit::IndexDlg index(this, m_services, Kit::IndexDlg::ForCalibration);
    if (index.exec() == QDialog::Accepted)
        showStep(Front);
}

void CalibrateUserPenLengthDlg::remoteCtrl(int button, bool longPress)
{
    if ((m_step != Front && m_step != Back) || button == 0 || longPress)
        return;
    int next = m_step;
    if (button == 1 && m_step == Front) {
        Ulv::Vec3 first(m_first[0], m_first[1], m_first[2]);
        (void)m_services->encoders->getPoint(first);
        m_first[0] = first.x;
        m_first[1] = first.y;
        m_first[2] = first.z;
        next = Back;
    }
    else if (button == 1) {
        Ulv::Vec3 back;
        (void)m_services->encoders->getPoint(back);
        m_length = std::hypot(back.x - m_first[0], back.y - m_first[1], back.z - m_first[2]);
        next = Measured;
    }
    else if (button == 4 && m_step == Back) {
        next = Front;
    }
    else {
        m_services->sound->errorBeep();
        return;
    }
    showStep(next);
    m_services->sound->confirmBeep();
}

void CalibrateUserPenLengthDlg::on_saveButton_clicked()
{
    if (!mayStoreOverUnreadableCalibration(this, m_services))
        return;
    (void)m_services->encoders->resetEncoderState();
    (void)Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration);
    accept();
}

void CalibrateUserPenLengthDlg::on_cancelButton_clicked()
{
    (void)m_services->encoders->resetEncoderState();
    (void)m_services->encoders->storeCalibration(*m_restore);
    (void)m_services->encoders->setPointerSelection(m_previousPen);
    reject();
}

} // namespace Manager
