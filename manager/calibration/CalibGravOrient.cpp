/*
 * Leads through the captures one orientation at a time and turns the extremes of each sensor
 * channel into an offset and a scaled vector. orientationIndex counts the captures taken and
 * steers the rest: the picture, the prompt and which buttons are enabled. Screen buttons and
 * remote buttons end in the same slots, which check the index themselves. The calibration is read
 * and written only by the Ok step, and exec must find or switch the sensors on before the dialog
 * is shown.
 */
#include "manager/calibration/CalibGravOrient.h"

#include "base/geometry/Geometry.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtGui/QPixmap>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

namespace Manager {

namespace {

QString orientText(const char* text)
{
    return QCoreApplication::translate("CalibGravOrientClass", text);
}

QPushButton* orientButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(orientText(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(100, 48);
    // Keeps Enter from pressing a button that merely has the focus nearby in the dialog.
    button->setAutoDefault(false);
    return button;
}

// The stored direction of a channel; a channel the calibration holds no vector for takes the
// placeholder direction a new calibration has.
Ulv::Vec3 storedDirection(const TqnSD::MsrCalib& calib, int channel)
{
    Ulv::Vec3 v;
    try {
        // Throws for a channel without a stored vector, which is an expected case here and not an
        // error to report.
        v = calib.getGravity(channel);
    }
    catch (const std::exception&) {
        v = TqnSD::MsrCalib().getGravity(channel);
    }
    // Only the direction is wanted. The stored length is the scale of an earlier calibration and
    // would otherwise multiply into the new one: (0, 3, 4) becomes (0, 0.6, 0.8).
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector is left as it is, since dividing by its length would give NaN.
    if (length > 0) {
        v.x /= length;
        v.y /= length;
        v.z /= length;
    }
    return v;
}

} // namespace

CalibGravOrient::CalibGravOrient(QWidget* parent, Tqn::Ipc::ServiceProxies* services, TqnSD::MsrCalib& calib)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_calib(calib)
{
    // Must come before updateDisplay, which uses the labels and buttons created here.
    setupUi();
    updateDisplay();
    connect(m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this,
        &CalibGravOrient::remoteButtonPressed);
}

CalibGravOrient::~CalibGravOrient() = default;

void CalibGravOrient::setupUi()
{
    setObjectName(QStringLiteral("CalibGravOrientClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(481, 449);
    auto* outer = new QVBoxLayout(this);
    orientGroup = new QGroupBox(this);
    orientGroup->setObjectName(QStringLiteral("orientGroup"));
    outer->addWidget(orientGroup);
    auto* inner = new QVBoxLayout(orientGroup);
    imageLabel = new QLabel(orientGroup);
    imageLabel->setObjectName(QStringLiteral("imageLabel"));
    imageLabel->setAlignment(Qt::AlignCenter);
    promptLabel1 = new QLabel(orientGroup);
    promptLabel1->setObjectName(QStringLiteral("promptLabel1"));
    promptLabel2 = new QLabel(orientGroup);
    promptLabel2->setObjectName(QStringLiteral("promptLabel2"));
    inner->addWidget(imageLabel, 1);
    inner->addWidget(promptLabel1);
    inner->addWidget(promptLabel2);
    auto* buttons = new QHBoxLayout();
    backButton = orientButton(this, "backButton", "Back");
    captureButton = orientButton(this, "captureButton", "Capture");
    okButton = orientButton(this, "okButton", "Ok");
    cancelButton = orientButton(this, "cancelButton", "Cancel");
    for (QPushButton* b : { backButton, captureButton, okButton, cancelButton })
        buttons->addWidget(b);
    outer->addLayout(buttons);
    // Finds the on_ slots through the object names set above, so a name and its slot must be
    // changed together.
    QMetaObject::connectSlotsByName(this);
}

int CalibGravOrient::exec()
{
    // setConnected is called only when the first request answers no. If both fail the result is 0,
    // the same value a rejected dialog returns.
    const bool on
        = Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::IsConnected) || m_services->encoders->setConnected(true);
    if (!on) {
        Kit::MsgBox::critical(
            this, orientText("Gravity Sensors"), orientText("Cannot activate the gravity sensors."), Kit::MsgBox::Ok);
        return 0;
    }
    // The plain loop: the dialog stays where its opener put it.
    return QDialog::exec();
}

void CalibGravOrient::updateDisplay()
{
    // At index 0 only Capture is enabled of these three, at 1 to 5 Back and Capture, and at 6 Back
    // and Ok.
    backButton->setEnabled(orientationIndex > 0);
    captureButton->setEnabled(orientationIndex < kOrientations);
    okButton->setEnabled(orientationIndex >= kOrientations);
    if (orientationIndex < kOrientations) {
        orientGroup->setTitle(orientText("Orientation (%1/6)").arg(orientationIndex + 1));
        promptLabel1->setText(orientText("Place the Tracelon in the displayed position."));
        promptLabel2->setText(orientText("Then press Remote Button 1 or Capture."));
    }
    else {
        orientGroup->setTitle(orientText("Orientation"));
        promptLabel1->clear();
        promptLabel2->setText(orientText("Press Ok to store the calibration."));
    }
    // Pictures are numbered from 1, so index 2 shows picture 3. At index 6 the limit keeps the
    // sixth picture, as there is no seventh orientation.
    const int picture = std::min(orientationIndex + 1, kOrientations);
    imageLabel->setPixmap(QPixmap(QStringLiteral(":/images/GravOrient%1.png").arg(picture)));
}

void CalibGravOrient::remoteButtonPressed(int button, bool longPress)
{
    if (longPress || button == 0)
        return;
    // Calling the slots directly passes by the enabled state of the screen buttons, which is why
    // each slot tests orientationIndex again. Long presses and button 0 are dropped without a
    // sound.
    if (button == 1)
        on_captureButton_clicked();
    else if (button == 2)
        on_backButton_clicked();
    else
        m_services->sound->errorBeep(false);
}

void CalibGravOrient::on_backButton_clicked()
{
    if (orientationIndex <= 0)
        return;
    m_services->sound->confirmBeep(false);
    --orientationIndex;
    updateDisplay();
}

void CalibGravOrient::on_captureButton_clicked()
{
    if (orientationIndex >= kOrientations)
        return;
    // This beep confirms the press before the wait, and the one at the end tells that the reading
    // is done.
    m_services->sound->confirmBeep(false);
    // Sleeping here also stops this thread's event loop, so no other press is handled between the
    // beep and the reading. A value of 0 skips the wait.
    if (settleMs > 0)
        QThread::msleep(static_cast<unsigned long>(settleMs));
    const Tqn::Ipc::GravityValues raw = m_services->encoders->readGravityRaw();
    for (int i = 0; i < 6; ++i) {
        const double v = raw.values[i];
        // The first capture sets both limits instead of widening them; otherwise the initial zeros
        // or the limits of an earlier round would count as readings. Readings of 3, 5 and 2 leave
        // a minimum of 2 and a maximum of 5.
        if (orientationIndex == 0) {
            channelMin[i] = v;
            channelMax[i] = v;
        }
        else {
            channelMin[i] = std::min(channelMin[i], v);
            channelMax[i] = std::max(channelMax[i], v);
        }
    }
    ++orientationIndex;
    updateDisplay();
    m_services->sound->warnBeep();
}

void CalibGravOrient::on_okButton_clicked()
{
    if (orientationIndex < kOrientations)
        return;
    double offsets[6];
    Ulv::Vec3 vectors[6];
    for (int i = 0; i < 6; ++i) {
        // Captures keep the minimum at or below the maximum, but both arrays are public. The swap
        // keeps the range from turning negative, which would reverse the stored vector.
        if (channelMin[i] > channelMax[i])
            std::swap(channelMin[i], channelMax[i]);
        Ulv::Vec3 v = storedDirection(m_calib, i);
        // The offset is the middle of the two extremes. With 200 and 1000 it is 600, the range is
        // 800 and the factor 2 / 800 = 0.0025, so a reading of 1000 gives 400 * 0.0025 = 1.
        offsets[i] = (channelMax[i] + channelMin[i]) * 0.5;
        const double range = channelMax[i] - channelMin[i];
        // A channel that hardly changed would get a huge or infinite scale. One such channel stops
        // the whole calculation.
        if (std::fabs(range) < 0.001) {
            Kit::MsgBox::critical(this, orientText("Inconsistent Data"),
                orientText("The registered data is inconsistent.\nPlease perform this calibration again"),
                Kit::MsgBox::Ok);
            // Starting over at 0 is enough to discard the old limits, because the next capture
            // overwrites them.
            orientationIndex = 0;
            updateDisplay();
            return;
        }
        // (reading - offset) * length then runs from -1 at the smallest to +1 at the largest.
        v.x *= 2.0 / range;
        v.y *= 2.0 / range;
        v.z *= 2.0 / range;
        vectors[i] = v;
    }
    // Reached only when all six channels passed the range test, so the calibration never receives
    // part of a set.
    m_calib.setGravity(offsets, vectors);
    accept();
}

void CalibGravOrient::on_cancelButton_clicked()
{
    reject();
}

} // namespace Manager
