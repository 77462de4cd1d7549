/*
 * Runs one measuring session between the arm's services and a chain of measuring states. The
 * constructor prepares the arm and connects its signals; if the index search was skipped, m_ready
 * stays false and presses bring up a refusal. Arm buttons, phone buttons and the keys F1 and F5
 * meet in remoteCtrl, which checks for a running burst, the motion dialog and continuous mode
 * before it calls the outermost state. Points reach that state singly, as a stream while
 * m_continuous is set, or as the mean of a timed burst. m_lastButton carries a press over to the
 * release that follows it.
 */
#include "measuring/ExternalDevicesController.h"

#include "measuring/BluetoothConnectDialog.h"
#include "measuring/PhoneConnection.h"

#include "measuring/MotionDetectionDialog.h"
#include "measuring/SoundLock.h"

#include "kit/Dialog.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "measurement/MsrDataModel.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtCore/QTime>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QWidget>

#include <stdexcept>

namespace FieldMeasuring {

namespace {

Q_LOGGING_CATEGORY(lcDevices, "tracelon.measuring.devices")

using Tqn::Ipc::EncoderMsg;

bool ask(EncoderMsg id)
{
    return Tqn::Ipc::requestBool(id);
}

Ulv::Vec3 devicePoint(double x, double y, double z)
{
    return Ulv::Vec3(x, y, z, false);
}

} // namespace

QByteArray samplingDumpLine(int msecsSinceMidnight, const std::vector<Ulv::Vec3>& samples, const Ulv::Vec3& mean)
{
    QByteArray line = QByteArray::number(msecsSinceMidnight) + ';';
    // Six significant digits, so 1234.5678 is written as 1234.57. QByteArray::number ignores the
    // locale and uses a decimal point. A full burst of 20 samples gives 1 + 60 + 3 = 64 fields.
    const auto put = [&line](double v) { line += QByteArray::number(v, 'g', 6); };
    for (const Ulv::Vec3& s : samples) {
        for (double v : { s.x, s.y, s.z }) {
            put(v);
            line += ';';
        }
    }
    put(mean.x);
    line += ';';
    put(mean.y);
    line += ';';
    put(mean.z);
    line += '\n';
    return line;
}

// prepareArm may throw, and then the destructor does not run, since the object was never
// completed; the members already built are destroyed. Whatever the arm needs on a cancelled run
// must therefore be done before the throw.
ExternalDevicesController::ExternalDevicesController(
    QWidget* parent, Tqn::Ipc::ServiceProxies* services, TqnSD::MsrDataModel* model)
    : m_services(services)
    , m_motionDialog(std::make_unique<MotionDetectionDialog>(parent))
    , m_model(model)
{
    m_samplingTimer.setInterval(kSamplingIntervalMs);
    prepareArm(parent);
}

ExternalDevicesController::~ExternalDevicesController()
{
    m_samplingTimer.stop();
    m_samples.clear();
    // The chain goes before the requests: nothing may reach a state any more.
    if (m_state)
        connectChain(m_state.get(), false);
    m_state.reset();
    // A run also ends when the host has gone or stopped answering: that must not end the program.
    try {
        if (ask(EncoderMsg::IsConnected)) {
            (void)m_services->encoders->resetEncoderState();
            (void)m_services->encoders->clearDeviceFlags();
        }
    }
    catch (const std::exception& e) {
        qCWarning(lcDevices) << "encoders not reset at the end of the run:" << e.what();
    }
    // Both tones are switched off without asking whether they sound, because a run can end in the
    // middle of a burst or of continuous measuring.
    m_services->sound->streamModeBeepOff();
    m_services->sound->alarmBeepOff();
    m_dump.close();
}

void ExternalDevicesController::prepareArm(QWidget* parent)
{
    Tqn::Ipc::Encoders& encoders = *m_services->encoders;
    const TqnSD::MsrPenList& pens = m_model->pens();
    // An index outside the list counts as no pen, and the arm is then prepared as for a pen
    // without the laser bit.
    const TqnSD::MsrPen* pen
        = m_model->penIndex() >= 0 && m_model->penIndex() < pens.count() ? &pens[m_model->penIndex()] : nullptr;
    // The end of the last run closed the link: without it no point, button or index mark
    // reaches this run, and the host knows nothing of the arm until it reports again.
    (void)encoders.connectIfClosed();
    encoders.dropCachedCalibration();
    // Stays true on the laser branch, so the index dialog runs there in any case. On the other
    // branch it runs only if the head does not report itself indexed.
    bool indexRun = true;
    if (pen && (pen->propertyMask() & 2u) != 0)
        (void)ask(EncoderMsg::ChooseLaser);
    else {
        (void)ask(EncoderMsg::ClearFlags);
        indexRun = !ask(EncoderMsg::HeadIndexed);
    }
    int mode = 1;
    // The index dialog tells of a calibration file that did not read; an arm already indexed
    // skips it, and is told here.
    if (!indexRun && !Kit::IndexDlg::noticeCalibration(parent, m_services, true)) {
        // Done here because the destructor will not run after the throw below. The connection is
        // asked for first, as in the destructor.
        if (ask(EncoderMsg::IsConnected)) {
            (void)encoders.resetEncoderState();
            (void)encoders.clearDeviceFlags();
        }
        throw std::runtime_error("cancelled");
    }
    if (indexRun) {
        const std::shared_ptr<TqnSD::MsrCalib> calibration = encoders.loadCalibration(false);
        // With an unusable calibration the dialog also waits for the inclinometer, but only while
        // the measurement has no points. Once it has some, the mode stays 1 and the gravity
        // direction is left alone.
        if (calibration && !calibration->isValid() && !m_model->hasPoints())
            mode = Kit::IndexDlg::ShowSkip | Kit::IndexDlg::WaitInclinometer;
        Kit::IndexDlg dialog(parent, m_services, mode);
        Kit::centerOverWidget(Kit::findMainWindow(), &dialog, 0);
        if (dialog.exec() != QDialog::Accepted) {
            if (ask(EncoderMsg::IsConnected)) {
                (void)encoders.resetEncoderState();
                (void)encoders.clearDeviceFlags();
            }
            throw std::runtime_error("cancelled");
        }
        // The dialog can be accepted without the marks having been found, so the head is asked
        // again. This branch returns before m_ready is set, the device signals are connected or
        // the dump is opened.
        if (!ask(EncoderMsg::HeadIndexed)) {
            // The search was skipped before the marks were found: the arm measures nothing in
            // this run, which the page says once it shows and at every press, the arm's own
            // remote too: the Skip closed the arm's line, which is opened again for its buttons.
            if (!encoders.connectIfClosed())
                qCWarning(lcDevices) << "the arm's line did not open again after the skipped index search: its "
                                        "remote is not heard in this run";
            connect(
                m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this, [this](int button, bool) {
                    // Button 0 is the release; without this test one press would bring the box up
                    // twice.
                    if (button != 0)
                        refuseNotIndexed();
                });
            QTimer::singleShot(0, this, &ExternalDevicesController::refuseNotIndexed);
            return;
        }
        double v[6] = {};
        // Gravity is taken only if the service reports it ready and a raw reading came back. The
        // calibration is then loaded again instead of reusing the pointer from before the index
        // run.
        if (mode == 3 && ask(EncoderMsg::GravityReady)
            && encoders.getRawReading(v[0], v[1], v[2], v[3], v[4], v[5]) > 0) {
            TqnSD::MsrCalib::RawReading reading;
            reading.count = 6;
            std::copy(std::begin(v), std::end(v), std::begin(reading.values));
            const std::shared_ptr<TqnSD::MsrCalib> calib = encoders.loadCalibration(true);
            Ulv::Trf3 inverse;
            // The z axis is carried through the inverse of the arm's pose, and the result is
            // stored as the measurement's gravity direction. Without a calibration, or with a pose
            // that cannot be inverted, the model keeps the direction it had.
            if (calib && calib->poseFromReading(reading).invert(inverse)) {
                Ulv::Vec3 up(0, 0, 1);
                up.transform(inverse);
                m_model->setGravityDirection(up);
            }
        }
    }
    m_ready = true;
    connectDevices();
    openDump();
}

void ExternalDevicesController::refuseNotIndexed()
{
    // The message box runs its own event loop, in which further presses still arrive. The flag
    // drops them, so that boxes do not pile up.
    if (m_tellingNotIndexed)
        return;
    m_tellingNotIndexed = true;
    errorBeep();
    // Words of the index search, whose Skip led here.
    (void)Kit::MsgBox::warning(Kit::findMainWindow(), QCoreApplication::translate("IndexDlg", "Not Indexed"),
        QCoreApplication::translate("IndexDlg",
            "The index search was skipped before the arm found its marks: this measuring page takes no "
            "points.\nClose it and start measuring again to run the index search."),
        Kit::MsgBox::Ok);
    m_tellingNotIndexed = false;
}

// Called once, at the end of a successful prepareArm. The connections are not made unique, so a
// second call would deliver each press and point twice.
void ExternalDevicesController::connectDevices()
{
    // The controller is the context: the reader thread's events come queued, and none is
    // delivered once it is gone.
    connect(m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this,
        &ExternalDevicesController::remoteCtrl);
    connect(m_services->encoders.get(), &Tqn::Ipc::Encoders::streamPt, this, &ExternalDevicesController::streamPtAdded);
    connect(m_services->encoders.get(), &Tqn::Ipc::Encoders::motionDetected, this,
        &ExternalDevicesController::onMotionDetected);
    connect(&m_samplingTimer, &QTimer::timeout, this, &ExternalDevicesController::onSamplingMeasurmentTimer);
    // A pulled arm is said at once, not at the next press.
    connect(
        m_services->encoders.get(), &Tqn::Ipc::Encoders::linkLost, this, &ExternalDevicesController::penConnectionLost);
}

void ExternalDevicesController::openDump()
{
    if (!QFileInfo(QLatin1String(kDumpTriggerFile)).isReadable() || !QFile(QLatin1String(kDumpTriggerFile)).exists())
        return;
    // The name carries the time to the second, as in dump_sampling-14-05-09.csv, in the working
    // directory. A failure to open costs only the dump; measuring goes on.
    m_dump.setFileName(QStringLiteral("dump_sampling-") + QTime::currentTime().toString(QStringLiteral("hh-mm-ss"))
        + QStringLiteral(".csv"));
    // A new file only: an existing file or a link of that name is never written through.
    if (!m_dump.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qCWarning(lcDevices) << "sampling dump not opened:" << m_dump.fileName() << m_dump.errorString();
        return;
    }
    qCInfo(lcDevices) << "sampling dump on:" << m_dump.fileName();
}

// Walks from the outermost decorator to the innermost state, as a change of buttons may be
// reported by any link. The unique connection keeps a link that is already connected from
// reporting twice.
void ExternalDevicesController::connectChain(MeasurementState* outer, bool on)
{
    for (MeasurementState* state = outer; state != nullptr;) {
        if (on)
            connect(state, &MeasurementState::updateButtons, this, &ExternalDevicesController::onUpdateRemoteButtons,
                Qt::UniqueConnection);
        else
            disconnect(
                state, &MeasurementState::updateButtons, this, &ExternalDevicesController::onUpdateRemoteButtons);
        auto* decorator = qobject_cast<MeasurementStateDecorator*>(state);
        state = decorator ? decorator->wrapped() : nullptr;
    }
}

std::unique_ptr<MeasurementState> ExternalDevicesController::setState(std::unique_ptr<MeasurementState> state)
{
    // Must come before the swap: endContinuous has to reach the state that was started, not its
    // successor.
    if (m_continuous)
        stopContinuousMode();
    if (m_state)
        connectChain(m_state.get(), false);
    // After the swap the parameter holds the previous state, already disconnected, and is
    // returned. A null argument leaves the controller without a state, which the event handlers
    // test for.
    std::swap(state, m_state);
    connectChain(m_state.get(), true);
    onUpdateRemoteButtons();
    return state;
}

void ExternalDevicesController::pushDecorator(std::unique_ptr<MeasurementStateDecorator> decorator)
{
    if (!decorator)
        return;
    // Only the new link is connected; the states below it keep the connections they got when they
    // were set or pushed.
    connect(decorator.get(), &MeasurementState::updateButtons, this, &ExternalDevicesController::onUpdateRemoteButtons,
        Qt::UniqueConnection);
    // A state the decorator wrapped before is dropped here.
    (void)decorator->setWrapped(std::move(m_state));
    m_state = std::move(decorator);
    onUpdateRemoteButtons();
}

std::unique_ptr<MeasurementStateDecorator> ExternalDevicesController::removeDecorator(
    MeasurementStateDecorator* decorator)
{
    if (!decorator || !m_state)
        return nullptr;
    std::unique_ptr<MeasurementStateDecorator> removed;
    if (m_state.get() == decorator) {
        // The inner state is released first, so that it does not leave the chain along with the
        // decorator and can become current in its place.
        std::unique_ptr<MeasurementState> inner = decorator->releaseWrapped();
        removed.reset(static_cast<MeasurementStateDecorator*>(m_state.release()));
        m_state = std::move(inner);
    }
    else {
        // Looks for the link whose wrapped state is the decorator. In a chain A, B, C with B to be
        // removed it stops at A, gives C to A and gets B back from setWrapped. Reaching the end
        // without a match returns null before anything has changed.
        auto* link = qobject_cast<MeasurementStateDecorator*>(m_state.get());
        while (link && link->wrapped() != decorator)
            link = qobject_cast<MeasurementStateDecorator*>(link->wrapped());
        if (!link)
            return nullptr;
        std::unique_ptr<MeasurementState> inner = decorator->releaseWrapped();
        removed.reset(static_cast<MeasurementStateDecorator*>(link->setWrapped(std::move(inner)).release()));
    }
    disconnect(
        removed.get(), &MeasurementState::updateButtons, this, &ExternalDevicesController::onUpdateRemoteButtons);
    onUpdateRemoteButtons();
    return removed;
}

void ExternalDevicesController::setSamplingMode(int mode)
{
    // Any value but 0 gives idle, even kSamplingBurst; a burst is started only by button 1 in
    // remoteCtrl, which also sets up the timer and the samples.
    if (m_samplingMode != kSamplingBurst)
        m_samplingMode = mode == kSamplingOff ? kSamplingOff : kSamplingIdle;
}

bool ExternalDevicesController::isBusy() const
{
    return m_samplingMode == kSamplingBurst || m_motionDialog->isVisible();
}

void ExternalDevicesController::errorBeep()
{
    m_services->sound->errorBeep(false);
}

void ExternalDevicesController::streamPtAdded(double x, double y, double z)
{
    // Points still queued when continuous mode ends are dropped here, since stopContinuousMode
    // clears the flag before it asks the service to stop.
    if (m_continuous && m_state)
        (void)m_state->addPoint(devicePoint(x, y, z), kMeasuredPoint, {});
}

void ExternalDevicesController::remoteCtrl(int button, bool longPress)
{
    // Withdraws the tolerance warning of the last burst at the next remote event, even one that is
    // refused below.
    emit samplingToleranceExceeded(false);
    if (!m_state)
        return;
    // In continuous mode the buttons 1, 3 and 4 are refused, while 2 must pass because it ends the
    // mode. A release (0) passes too, for the case below.
    const bool refused = isBusy() || (m_continuous && (button == 1 || button == 3 || button == 4));
    if (refused) {
        if (button != 0)
            errorBeep();
    }
    else {
        switch (button) {
        case 1:
            if (m_samplingMode == kSamplingOff) {
                if (longPress)
                    (void)m_state->autoTrim();
                else
                    singlePoint();
            }
            else {
                // In sampling mode a long press starts a burst just as a short one does. The old
                // samples go first, because the timer handler takes the vector's size as its
                // progress.
                m_samplingMode = kSamplingBurst;
                m_samples.clear();
                m_samplingTimer.start(kSamplingIntervalMs);
                m_services->sound->streamModeBeepOn();
            }
            break;
        case 2:
            if (m_continuous)
                stopContinuousMode();
            else
                startContinuousMode();
            break;
        case 3:
            (void)(longPress ? m_state->newLayer() : m_state->newContour());
            break;
        case 4:
            (void)(longPress ? m_state->clearContour() : m_state->undo());
            break;
        case 0:
            // Button 1 is refused during continuous mode but still remembered as the last button.
            // Pressing it therefore beeps, and letting it go ends the mode: 1 sets m_lastButton,
            // then 0 arrives here.
            if (m_continuous && m_lastButton == 1)
                stopContinuousMode();
            break;
        default:
            break;
        }
    }
    // Recorded for refused presses too, and only after the switch, which still needs the previous
    // button.
    m_lastButton = button;
    onUpdateRemoteButtons();
}

void ExternalDevicesController::singlePoint()
{
    const Tqn::Ipc::CurrentPoint p = m_services->encoders->getCurrentPoint();
    // An invalid point is taken as a lost connection; nothing is added to the state.
    if (!p.valid) {
        emit penConnectionLost();
        return;
    }
    (void)m_state->addPoint(devicePoint(p.x, p.y, p.z), kMeasuredPoint, {});
}

// Needs a current state, which remoteCtrl has checked. The state may decline, and then neither the
// flag nor the service is touched. The flag is set before streaming is asked for, so that the
// first streamed points are not dropped.
void ExternalDevicesController::startContinuousMode()
{
    if (!m_state->startContinuous())
        return;
    m_continuous = true;
    (void)Tqn::Ipc::requestBoolWithByte(EncoderMsg::SetStreaming, 1);
    m_services->sound->streamModeBeepOn();
}

void ExternalDevicesController::stopContinuousMode()
{
    m_continuous = false;
    (void)Tqn::Ipc::requestBoolWithByte(EncoderMsg::SetStreaming, 0);
    m_services->sound->streamModeBeepOff();
    if (m_state)
        m_state->endContinuous();
}

void ExternalDevicesController::remoteCtrlSim(int key)
{
    // After a skipped index search the function keys repeat the refusal and the other keys do
    // nothing; no key reaches a state.
    if (!m_ready) {
        if (key == Qt::Key_F1 || key == Qt::Key_F3 || key == Qt::Key_F4 || key == Qt::Key_F5 || key == Qt::Key_F7
            || key == Qt::Key_F8)
            refuseNotIndexed();
        return;
    }
    switch (key) {
    case Qt::Key_F1:
        // F1 and F5 stand for a short and a long press of button 1 and take the full path, so they
        // also start bursts in sampling mode. No release follows them.
        remoteCtrl(1, false);
        break;
    case Qt::Key_F5:
        remoteCtrl(1, true);
        break;
    // The window's keyboard stand-ins for the remote come here unmapped from the drawing view
    // when it holds the focus: they act there as they do everywhere else in the window.
    case Qt::Key_F3:
    case Qt::Key_PageDown:
        simulatedAction(3, &MeasurementState::newContour);
        break;
    case Qt::Key_F4:
    case Qt::Key_PageUp:
        simulatedAction(4, &MeasurementState::undo);
        break;
    case Qt::Key_F7:
    case Qt::Key_B:
        simulatedAction(3, &MeasurementState::newLayer);
        break;
    case Qt::Key_F8:
        simulatedAction(4, &MeasurementState::clearContour);
        break;
    default:
        break;
    }
}

// The operation is called on the outermost state. The button is recorded as if it had been pressed
// on the remote, also when the action is refused. Unlike remoteCtrl, this refuses whatever it is
// given while continuous mode runs.
void ExternalDevicesController::simulatedAction(int button, bool (MeasurementState::*operation)())
{
    emit samplingToleranceExceeded(false);
    if (!m_state)
        return;
    if (isBusy() || m_continuous)
        errorBeep();
    else
        (void)(m_state.get()->*operation)();
    m_lastButton = button;
    onUpdateRemoteButtons();
}

// Goes back to idle, not off, so the next press of button 1 starts another burst. The mode has to
// leave kSamplingBurst here, or isBusy would go on refusing.
void ExternalDevicesController::endBurst()
{
    m_samplingMode = kSamplingIdle;
    m_samples.clear();
    m_samplingTimer.stop();
    m_services->sound->streamModeBeepOff();
}

void ExternalDevicesController::onSamplingMeasurmentTimer()
{
    if (m_samplingMode != kSamplingBurst)
        return;
    // One sample per tick: with 20 samples at 50 ms the last is due after about 1000 ms, and the
    // tick after it, at about 1050 ms, evaluates the burst.
    if (m_samples.size() < std::size_t(kSamplesPerBurst)) {
        Tqn::Ipc::CurrentPoint p;
        try {
            p = m_services->encoders->getCurrentPoint();
        }
        catch (const std::exception&) {
            // A burst left running would refuse every remote action from then on.
            endBurst();
            throw;
        }
        if (!p.valid) {
            endBurst();
            emit penConnectionLost();
            return;
        }
        m_samples.push_back(devicePoint(p.x, p.y, p.z));
        return;
    }
    if (!m_state) {
        endBurst();
        return;
    }
    Ulv::Vec3 mean;
    for (const Ulv::Vec3& s : m_samples)
        mean = mean + s;
    // The vector holds at least kSamplesPerBurst samples here, so the division is never by zero.
    mean = mean / double(m_samples.size());
    // Set by hand so that the mean goes on as a position like the samples, whatever the sums have
    // left in the flag.
    mean.isDerivative = false;
    // Written before the tolerance test, so the dump holds rejected bursts as well. The flush
    // hands each line on at once.
    if (m_dump.isOpen()) {
        (void)m_dump.write(samplingDumpLine(QTime::currentTime().msecsSinceStartOfDay(), m_samples, mean));
        (void)m_dump.flush();
    }
    QSettings settings;
    settings.beginGroup(QLatin1String(kSamplingGroup));
    // Read anew for each burst, so a changed setting counts from the next one.
    const double tolerance = settings.value(QLatin1String(kSamplingToleranceKey), kDefaultSamplingTolerance).toDouble();
    bool taken = true;
    for (const Ulv::Vec3& s : m_samples)
        if (s.squaredDistance(mean) > tolerance * tolerance)
            taken = false;
    if (!taken)
        emit samplingToleranceExceeded(true);
    else {
        const std::vector<Ulv::Vec3> samples = m_samples;
        // Held only to the end of this block, so it is gone before the confirming or refusing
        // beep.
        const SoundLock lock(*m_services->sound);
        taken = m_state->addPoint(mean, kSampledPoint, samples);
    }
    endBurst();
    // The error beep covers two cases, scatter beyond the tolerance and a state that did not take
    // the point; only the first has raised the tolerance signal.
    if (taken)
        m_services->sound->confirmBeep(false);
    else
        m_services->sound->errorBeep(false);
}

void ExternalDevicesController::onMotionDetected(uchar kind, int /*value*/)
{
    // Beeps for the first event only; further ones while the dialog is up just update it.
    if (!m_motionDialog->isVisible())
        errorBeep();
    // Kind 2 has precedence: a hit that arrives while the inclination page is showing does not
    // replace it. Once the dialog has been closed, a hit shows its own page again.
    if (kind == 2)
        m_motionDialog->stackedWidget->setCurrentIndex(MotionDetectionDialog::kInclinationPage);
    else if (!(m_motionDialog->isVisible()
                 && m_motionDialog->stackedWidget->currentIndex() == MotionDetectionDialog::kInclinationPage))
        m_motionDialog->stackedWidget->setCurrentIndex(MotionDetectionDialog::kHitPage);
    // Shown without blocking. While it is visible isBusy holds, so remote actions are refused
    // until the user closes it.
    m_motionDialog->show();
}

void ExternalDevicesController::onUpdateRemoteButtons()
{
    if (m_state)
        emit remoteButtonsChanged(m_state->buttonDescriptions());
}

bool ExternalDevicesController::connectBluetooth(QWidget* parent, Kit::BluetoothLinkOpener opener)
{
    // The kind of device to look for depends on the current state; without a state the phone is
    // sought as a remote control.
    const int service = m_state ? m_state->deviceKind() : kRemoteControlDevice;
    BluetoothConnectDialog dialog(parent, m_services, service, std::move(opener));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    setBluetoothConnection(dialog.takeConnection());
    // An accepted dialog may still hand over no connection, so the result is read from m_phone.
    return m_phone != nullptr;
}

void ExternalDevicesController::setBluetoothConnection(std::shared_ptr<Kit::BluetoothLink> link)
{
    // The old link ends and is announced as gone before a new one is made. Listeners that call
    // bluetoothThread() on that signal get null.
    if (m_phone) {
        m_phone.reset();
        emit bluetoothConnectionChanged(nullptr);
    }
    if (!link)
        return;
    m_phone = std::make_unique<PhoneConnection>(std::move(link));
    Kit::BluetoothReadWriteThread* thread = m_phone->thread();
    BluetoothRemoteControl* remote = m_phone->remoteControl();
    connect(remote, &BluetoothRemoteControl::remoteControlPressed, this, &ExternalDevicesController::remoteCtrl);
    connect(this, &ExternalDevicesController::remoteButtonsChanged, remote,
        &BluetoothRemoteControl::sendButtonDescriptions);
    // The worker reports from its own thread; the link is ended here, in the GUI thread. The
    // report may still be queued when this link has already been replaced by a new one: it then
    // ends nothing, whatever address the new worker got.
    connect(
        thread, &Kit::BluetoothReadWriteThread::error, this,
        [this, broken = QPointer<Kit::BluetoothReadWriteThread>(thread)] {
            if (broken && broken == bluetoothThread())
                setBluetoothConnection(nullptr);
        },
        Qt::QueuedConnection);
    emit bluetoothConnectionChanged(thread);
    // The signal comes only with the next change, so a phone that has just connected is sent the
    // current descriptions directly.
    if (m_state)
        remote->sendButtonDescriptions(m_state->buttonDescriptions());
}

Kit::BluetoothReadWriteThread* ExternalDevicesController::bluetoothThread() const
{
    return m_phone ? m_phone->thread() : nullptr;
}

} // namespace FieldMeasuring
