#include "kit/IndexDlg.h"

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Kit {

namespace {

QString trIndex(const char* text)
{
    return QCoreApplication::translate("IndexDlg", text);
}

using Tqn::Ipc::EncoderMsg;

bool askEncoders(EncoderMsg id)
{
    return Tqn::Ipc::requestBool(Tqn::Ipc::wireId(id));
}

constexpr uint8_t kLaserDisconnected = 1;
constexpr uint8_t kLaserConnecting = 2;
constexpr uint8_t kLaserConnected = 3;

} // namespace

IndexDlg::IndexDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* proxies, int options)
    : Dialog(parent)
    , services(proxies)
    , pollTimer(new QTimer(this))
    , waitInclinometer((options & WaitInclinometer) != 0)
{
    pollTimer->setInterval(500);
    connect(pollTimer, &QTimer::timeout, this, &IndexDlg::lsrPollIndexed);
    setupUi();
    skipButton->setVisible((options & ShowSkip) != 0);
    Tqn::Ipc::Encoders* encoders = services->encoders.get();
    connect(encoders, &Tqn::Ipc::Encoders::indexChanged, this, &IndexDlg::indexChanged);
    connect(encoders, &Tqn::Ipc::Encoders::connectionState, this, &IndexDlg::connectionState);
    if (waitInclinometer)
        connect(encoders, &Tqn::Ipc::Encoders::accelChanged, this, &IndexDlg::accelChanged);
}

void IndexDlg::setupUi()
{
    setObjectName(QStringLiteral("IndexDlgClass"));
    resize(600, 450);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* column = new QVBoxLayout(groupBox);
    indexImgLabel = new QLabel(groupBox);
    indexImgLabel->setObjectName(QStringLiteral("indexImgLabel"));
    indexImgLabel->setAlignment(Qt::AlignCenter);
    promptLabel = new QLabel(groupBox);
    promptLabel->setObjectName(QStringLiteral("promptLabel"));
    promptLabel->setAlignment(Qt::AlignCenter);
    promptLabel->setWordWrap(true);
    warningLabel = new QLabel(groupBox);
    warningLabel->setObjectName(QStringLiteral("warningLabel"));
    warningLabel->setAlignment(Qt::AlignCenter);
    warningLabel->setWordWrap(true);
    column->addWidget(indexImgLabel);
    column->addWidget(promptLabel);
    column->addWidget(warningLabel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    skipButton = new QPushButton(groupBox);
    skipButton->setObjectName(QStringLiteral("skipButton"));
    cancelButton = new QPushButton(groupBox);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* button : { skipButton, cancelButton }) {
        button->setMinimumSize(120, 48);
        button->setMaximumHeight(48);
        row->addWidget(button);
    }
    column->addLayout(row);
    outer->addWidget(groupBox);
    const auto tr = [](const char* text) { return QCoreApplication::translate("IndexDlgClass", text); };
    groupBox->setTitle(tr("Index Search"));
    promptLabel->setText(tr("Move the arm slowly, <b>without pulling the wire</b>."));
    warningLabel->setText(tr("Do not move the device afterwards."));
    skipButton->setText(tr("Skip"));
    cancelButton->setText(tr("Cancel"));
    showImage(false, false);
    QMetaObject::connectSlotsByName(this);
}

QString IndexDlg::imageFor(bool azimuth, bool elevation)
{
    if (!azimuth && !elevation)
        return QStringLiteral(":/images/IndexHorVer.png");
    if (!azimuth)
        return QStringLiteral(":/images/IndexHor.png");
    if (!elevation)
        return QStringLiteral(":/images/IndexVer.png");
    return QStringLiteral(":/images/IndexAccel.png");
}

QString IndexDlg::laserPrompt(uint8_t state, uint8_t previous)
{
    switch (state) {
    case kLaserDisconnected:
        return previous == kLaserConnected ? trIndex("The laser is disconnected.")
                                           : trIndex("Cannot connect to the laser.");
    case kLaserConnecting:
        return trIndex("Connecting to the laser.");
    case kLaserConnected:
        return trIndex("Move the laser in the indicated direction(s)");
    default:
        return trIndex("Please enable or mount a BlueTooth device.");
    }
}

void IndexDlg::showImage(bool azimuth, bool elevation)
{
    imagePath = imageFor(azimuth, elevation);
    indexImgLabel->setPixmap(QPixmap(imagePath));
}

void IndexDlg::showEvent(QShowEvent* event)
{
    // The index search shows over the measuring screen without dimming it.
    QDialog::showEvent(event);
    showImage(false, false);
    QTimer::singleShot(0, this, &IndexDlg::onShow);
}

void IndexDlg::stopAndReset()
{
    (void)services->encoders->resetEncoderState();
    pollTimer->stop();
}

bool IndexDlg::initEncodersOrFail()
{
    if (askEncoders(EncoderMsg::Reset))
        return true;
    stopAndReset();
    MsgBox::critical(this, trIndex("Encoder error"), trIndex("Could not initialize encoders"), MsgBox::Ok);
    reject();
    return false;
}

bool IndexDlg::inclinometerPending()
{
    return waitInclinometer && !askEncoders(EncoderMsg::ReadInclinometer);
}

void IndexDlg::onShow()
{
    if (Tqn::Ipc::requestInt(Tqn::Ipc::wireId(EncoderMsg::DeviceFlags)) != 0) {
        laserMode = true;
        const uint8_t state = services->encoders->headConnectionState();
        promptLabel->setText(laserPrompt(state, laserState));
        warningLabel->hide();
        adjustSize();
        laserState = state;
        if (state == kLaserConnected) {
            if (!initEncodersOrFail())
                return;
        }
        else if (!askEncoders(EncoderMsg::ConnectLaser)) {
            MsgBox::critical(this, trIndex("Connection failed"),
                trIndex("Cannot connect to the laser.\nPlease wait for 30 seconds and retry.\n\nIf it is still not "
                        "working:\n - Make sure the Bluetooth dongle is in the Tracelon.\n - The Dravik Laser is "
                        "on.\n - The Dravik Laser is paired to the selected pen."),
                MsgBox::Ok);
            reject();
            return;
        }
        if (laserState != kLaserConnected)
            return;
    }
    else {
        laserMode = false;
        (void)askEncoders(EncoderMsg::Reset);
    }
    if (askEncoders(EncoderMsg::HeadIndexed)) {
        services->sound->confirmBeep();
        if (!inclinometerPending()) {
            accept();
            return;
        }
        showImage(true, true);
        promptLabel->setText(trIndex("Reading inclinometer. Please wait..."));
        return;
    }
    if (laserMode)
        pollTimer->start();
}

void IndexDlg::indexChanged(bool azimuth, bool elevation)
{
    if (laserMode && laserState != kLaserConnected)
        return;
    services->sound->confirmBeep();
    if (azimuth && elevation) {
        if (!inclinometerPending()) {
            accept();
            return;
        }
        promptLabel->setText(trIndex("Reading inclinometer. Please wait..."));
    }
    showImage(azimuth, elevation);
}

void IndexDlg::connectionState(uchar state)
{
    QApplication::beep();
    const uint8_t previous = laserState;
    promptLabel->setText(laserPrompt(state, previous));
    if (previous == kLaserConnected || state != kLaserDisconnected) {
        laserState = state;
        if (state != kLaserConnected)
            return;
        if (!initEncodersOrFail())
            return;
        if (askEncoders(EncoderMsg::HeadIndexed)) {
            pollTimer->stop();
            services->sound->confirmBeep();
            accept();
            return;
        }
        if (laserMode) {
            pollTimer->start();
            lsrPollIndexed();
        }
        return;
    }
    MsgBox::critical(this, trIndex("No Laser"), trIndex("Cannot connect to the laser."), MsgBox::Ok);
    reject();
}

void IndexDlg::lsrPollIndexed()
{
    if (laserState == kLaserConnected && askEncoders(EncoderMsg::IsConnected)) {
        const bool elevation = askEncoders(EncoderMsg::ElevationIndexed);
        const bool azimuth = askEncoders(EncoderMsg::AzimuthIndexed);
        if (azimuth && elevation) {
            pollTimer->stop();
            accept();
            return;
        }
        showImage(azimuth, elevation);
        return;
    }
    pollTimer->stop();
}

void IndexDlg::accelChanged(uchar state)
{
    if (state == 2 && askEncoders(EncoderMsg::HeadIndexed) && askEncoders(EncoderMsg::ReadInclinometer)) {
        accept();
        services->sound->confirmBeep();
    }
}

void IndexDlg::on_cancelButton_clicked()
{
    stopAndReset();
    reject();
}

void IndexDlg::on_skipButton_clicked()
{
    stopAndReset();
    accept();
}

} // namespace Kit
