/*
 * Runs the index search as a chain of questions to the encoder service and reactions to its
 * signals. Once the dialog is on screen it checks the calibration, then takes one of two paths: a
 * laser head must connect first and is then polled, while an arm is asked to initialise until it
 * answers and afterwards reports through signals. The paths share the step that closes the dialog
 * if the head is indexed already. The connection state, the two timers and the clock of the arm's
 * silence decide which events count at a given moment.
 */
#include "kit/IndexDlg.h"

#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <stdexcept>

namespace Kit {

namespace {

Q_LOGGING_CATEGORY(lcIndex, "tracelon.kit.index")

QString trIndex(const char* text)
{
    return QCoreApplication::translate("IndexDlg", text);
}

// Only marked for translation here; the lookup happens where the text is set, in setupUi() and
// again in armAnswers() when the arm comes back.
const char* const kMovePrompt
    = QT_TRANSLATE_NOOP("IndexDlgClass", "Move the arm slowly, <b>without pulling the wire</b>.");

using Tqn::Ipc::EncoderMsg;

bool askEncoders(EncoderMsg id)
{
    return Tqn::Ipc::requestBool(id);
}

constexpr uint8_t kLaserDisconnected = 1;
constexpr uint8_t kLaserConnecting = 2;
constexpr uint8_t kLaserConnected = 3;

} // namespace

// Neither timer is started here: onShow() and the steps after it decide which one is needed. The
// options are bits, so 0x3 shows the skip button and also waits for the inclinometer.
IndexDlg::IndexDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* proxies, int options)
    : Dialog(parent)
    , m_services(proxies)
    , m_pollTimer(new QTimer(this))
    , m_armTimer(new QTimer(this))
    , m_waitInclinometer((options & WaitInclinometer) != 0)
    , m_options(options)
{
    m_pollTimer->setInterval(500);
    connect(m_pollTimer, &QTimer::timeout, this, &IndexDlg::lsrPollIndexed);
    m_armTimer->setInterval(kArmRetryMs);
    connect(m_armTimer, &QTimer::timeout, this, &IndexDlg::retryArm);
    // Has to come before the next line, as it creates the skip button.
    setupUi();
    m_skipButton->setVisible((options & ShowSkip) != 0);
    Tqn::Ipc::Encoders* encoders = m_services->encoders.get();
    connect(encoders, &Tqn::Ipc::Encoders::indexChanged, this, &IndexDlg::indexChanged);
    connect(encoders, &Tqn::Ipc::Encoders::connectionState, this, &IndexDlg::connectionState);
    connect(encoders, &Tqn::Ipc::Encoders::linkLost, this, &IndexDlg::armLost);
    if (m_waitInclinometer)
        connect(encoders, &Tqn::Ipc::Encoders::accelChanged, this, &IndexDlg::accelChanged);
}

void IndexDlg::setupUi()
{
    setObjectName(QStringLiteral("IndexDlgClass"));
    resize(600, 450);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    m_groupBox = new QGroupBox(this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* column = new QVBoxLayout(m_groupBox);
    m_indexImgLabel = new QLabel(m_groupBox);
    m_indexImgLabel->setObjectName(QStringLiteral("indexImgLabel"));
    m_indexImgLabel->setAlignment(Qt::AlignCenter);
    m_promptLabel = new QLabel(m_groupBox);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    m_promptLabel->setAlignment(Qt::AlignCenter);
    m_promptLabel->setWordWrap(true);
    m_warningLabel = new QLabel(m_groupBox);
    m_warningLabel->setObjectName(QStringLiteral("warningLabel"));
    m_warningLabel->setAlignment(Qt::AlignCenter);
    m_warningLabel->setWordWrap(true);
    column->addWidget(m_indexImgLabel);
    column->addWidget(m_promptLabel);
    column->addWidget(m_warningLabel);
    auto* row = new QHBoxLayout;
    row->addStretch();
    m_skipButton = new QPushButton(m_groupBox);
    m_skipButton->setObjectName(QStringLiteral("skipButton"));
    m_cancelButton = new QPushButton(m_groupBox);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    for (QPushButton* button : { m_skipButton, m_cancelButton }) {
        button->setMinimumSize(120, 48);
        button->setMaximumHeight(48);
        row->addWidget(button);
    }
    column->addLayout(row);
    outer->addWidget(m_groupBox);
    const auto tr = [](const char* text) { return QCoreApplication::translate("IndexDlgClass", text); };
    m_groupBox->setTitle(tr("Index Search"));
    m_promptLabel->setText(tr(kMovePrompt));
    m_warningLabel->setText(tr("Do not move the device afterwards."));
    m_skipButton->setText(tr("Skip"));
    m_cancelButton->setText(tr("Cancel"));
    showImage(false, false);
    // Connects on_skipButton_clicked() and on_cancelButton_clicked() by the object names set
    // above. Changing a name or calling this before the names are set would leave the button
    // without effect, and the compiler would not notice.
    QMetaObject::connectSlotsByName(this);
}

// The picture shows what is still missing, not what was found: with azimuth found and elevation
// not, (true, false) gives IndexVer.png. With both found only the inclinometer can still be
// awaited, hence IndexAccel.png.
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

// A disconnected laser reads differently after a working connection (3 to 1, the link was lost)
// than after an attempt (2 to 1, it never came about). A state outside 1 to 3 is taken as a
// missing Bluetooth device.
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

// Two things pick the text: which calibration the host fell back to, and whether the file was
// absent or unreadable. measuringRefused changes the wording only for the built-in defaults, since
// measuring goes on with the factory calibration.
QString IndexDlg::calibrationNotice(const Tqn::Ipc::CalibrationFileReport& report, bool measuringRefused)
{
    // The templater is told what it means and what to do; the reader's own words are in the
    // device's log, where the host wrote them as it loaded the file.
    const bool missing = Tqn::Ipc::isCalibrationFileMissing(report.reason);
    switch (report.state) {
    case Tqn::Ipc::CalibrationFileState::FactoryInUse:
        if (missing)
            return trIndex("The arm's calibration file is missing.\nThe arm measures with its factory calibration "
                           "until a calibration is loaded or the arm is calibrated in the device manager.");
        return trIndex("The arm's calibration file cannot be read: it is damaged or incomplete.\nThe arm measures with "
                       "its factory calibration until a calibration is loaded or the arm is calibrated in the device "
                       "manager.");
    case Tqn::Ipc::CalibrationFileState::DefaultsInUse:
        if (missing)
            return measuringRefused
                ? trIndex("The arm's calibration file is missing, and its factory calibration cannot be read: it is "
                          "damaged or incomplete.\nMeasuring is not possible: the points would be wrong. Load a "
                          "calibration or calibrate the arm in the device manager.")
                : trIndex("The arm's calibration file is missing, and its factory calibration cannot be read: it is "
                          "damaged or incomplete.\nPoints measured now would be wrong. Load a calibration or "
                          "calibrate the arm in the device manager.");
        return measuringRefused
            ? trIndex("The arm's calibration file cannot be read: it is damaged or incomplete, and there is no "
                      "factory calibration to measure with in its place.\nMeasuring is not possible: the points "
                      "would be wrong. Load a calibration or calibrate the arm in the device manager.")
            : trIndex("The arm's calibration file cannot be read: it is damaged or incomplete, and there is no "
                      "factory calibration to measure with in its place.\nPoints measured now would be wrong. Load a "
                      "calibration or calibrate the arm in the device manager.");
    case Tqn::Ipc::CalibrationFileState::Read:
        break;
    }
    return QString();
}

std::optional<Tqn::Ipc::CalibrationFileReport> IndexDlg::calibrationFileReport(Tqn::Ipc::ServiceProxies* services)
{
    if (!services || !services->encoders)
        return std::nullopt;
    // The question goes to the host and may throw. Only runtime errors are turned into "nothing to
    // tell"; other exceptions reach the caller.
    try {
        return services->encoders->calibrationFileReport();
    }
    catch (const std::runtime_error& e) {
        // A host of an older kind does not know the question: it has nothing to tell.
        qCWarning(lcIndex) << "calibration state not known:" << e.what();
        return std::nullopt;
    }
}

// An unknown state, a file that was read and a factory calibration in use all return true, the
// last after a warning. Only the built-in defaults give false, and it is left to the caller to act
// on that.
bool IndexDlg::noticeCalibration(QWidget* parent, Tqn::Ipc::ServiceProxies* services, bool measuringRefused)
{
    const std::optional<Tqn::Ipc::CalibrationFileReport> report = calibrationFileReport(services);
    if (!report)
        return true;
    const QString text = calibrationNotice(*report, measuringRefused);
    if (text.isEmpty())
        return true;
    const bool defaults = report->state == Tqn::Ipc::CalibrationFileState::DefaultsInUse;
    if (defaults)
        (void)MsgBox::critical(parent, trIndex("Calibration Unreadable"), text, MsgBox::Ok);
    else
        (void)MsgBox::warning(parent, trIndex("Calibration Unreadable"), text, MsgBox::Ok);
    return !defaults;
}

void IndexDlg::showImage(bool azimuth, bool elevation)
{
    m_imagePath = imageFor(azimuth, elevation);
    m_indexImgLabel->setPixmap(QPixmap(m_imagePath));
}

void IndexDlg::showEvent(QShowEvent* event)
{
    // The index search shows over the measuring screen without dimming it.
    QDialog::showEvent(event);
    showImage(false, false);
    // Deferred to the event loop because onShow() may open message boxes or reject the dialog,
    // which should not happen while the show event is still being handled.
    QTimer::singleShot(0, this, &IndexDlg::onShow);
}

// The result of the reset is dropped because each caller closes the dialog next, whether or not
// the encoders answered.
void IndexDlg::stopAndReset()
{
    (void)m_services->encoders->resetEncoderState();
    m_pollTimer->stop();
    m_armTimer->stop();
}

bool IndexDlg::initEncodersOrFail()
{
    if (askEncoders(EncoderMsg::Reset))
        return true;
    // The timers are stopped before the box opens, so that neither asks the encoders while the
    // user reads it.
    stopAndReset();
    MsgBox::critical(this, trIndex("Encoder error"), trIndex("Could not initialize encoders"), MsgBox::Ok);
    reject();
    return false;
}

// Without the option the encoders are not asked at all and the answer is false, so callers may
// close the dialog at once.
bool IndexDlg::inclinometerPending()
{
    return m_waitInclinometer && !askEncoders(EncoderMsg::ReadInclinometer);
}

// The first failure starts the clock and leaves the prompt alone. Retries come about every 1000
// ms, and the first one that finds 3000 ms or more elapsed replaces the prompt, so a short
// interruption passes without a message.
bool IndexDlg::armAnswers()
{
    if (askEncoders(EncoderMsg::Reset)) {
        m_armTimer->stop();
        // A valid clock means that the arm was silent before and the prompt may have been
        // replaced. It must be tested before the clock is invalidated below.
        if (m_silent.isValid())
            m_promptLabel->setText(QCoreApplication::translate("IndexDlgClass", kMovePrompt));
        m_silent.invalidate();
        return true;
    }
    if (!m_silent.isValid())
        m_silent.start();
    else if (m_silent.elapsed() >= kArmSilentMs)
        m_promptLabel->setText(trIndex("The arm does not answer.\nCheck that it is switched on and that its cable "
                                       "is plugged in."));
    m_armTimer->start();
    return false;
}

void IndexDlg::retryArm()
{
    if (armAnswers())
        afterInit();
}

void IndexDlg::armLost()
{
    // The laser head reports its own connection; the arm's link is opened again by the next
    // initialisation, once the arm answers.
    if (m_laserMode || m_armTimer->isActive() || !isVisible())
        return;
    // The display goes back to both directions missing. The clock starts here and not at the first
    // failed retry, so the silence is counted from the loss of the link.
    showImage(false, false);
    if (!m_silent.isValid())
        m_silent.start();
    m_armTimer->start();
}

void IndexDlg::onShow()
{
    // The run must not measure with a calibration that did not read, nor without a word.
    if ((m_options & ForCalibration) == 0 && !noticeCalibration(this, m_services, true)) {
        reject();
        return;
    }
    // A value other than 0 selects the laser path, which depends on a connection that the arm path
    // does not have.
    if (Tqn::Ipc::requestInt(EncoderMsg::DeviceFlags) != 0) {
        m_laserMode = true;
        const uint8_t state = m_services->encoders->headConnectionState();
        // The prompt needs the previous state, so m_laserState is updated only afterwards.
        m_promptLabel->setText(laserPrompt(state, m_laserState));
        m_warningLabel->hide();
        adjustSize();
        m_laserState = state;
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
        // While the laser is still connecting the search pauses here; connectionState() takes it
        // up when the head reports its new state.
        if (m_laserState != kLaserConnected)
            return;
    }
    else {
        m_laserMode = false;
        // An arm that does not answer (not plugged in, switched off) is asked again until it does.
        if (!armAnswers())
            return;
    }
    afterInit();
}

// If the head is indexed but the inclinometer is not ready, the dialog stays open without polling
// and accelChanged() closes it later. If the head is not indexed, only the laser is polled; the
// arm's marks arrive through indexChanged().
void IndexDlg::afterInit()
{
    if (askEncoders(EncoderMsg::HeadIndexed)) {
        m_services->sound->confirmBeep();
        if (!inclinometerPending()) {
            accept();
            return;
        }
        showImage(true, true);
        m_promptLabel->setText(trIndex("Reading inclinometer. Please wait..."));
        return;
    }
    if (m_laserMode)
        m_pollTimer->start();
}

void IndexDlg::indexChanged(bool azimuth, bool elevation)
{
    // Marks reported by a laser head that is not connected are ignored, without a beep.
    if (m_laserMode && m_laserState != kLaserConnected)
        return;
    m_services->sound->confirmBeep();
    if (azimuth && elevation) {
        if (!inclinometerPending()) {
            accept();
            return;
        }
        m_promptLabel->setText(trIndex("Reading inclinometer. Please wait..."));
    }
    showImage(azimuth, elevation);
}

void IndexDlg::connectionState(uchar state)
{
    QApplication::beep();
    const uint8_t previous = m_laserState;
    m_promptLabel->setText(laserPrompt(state, previous));
    // A lost connection (3 to 1) keeps the dialog open and waiting for the laser to return. A
    // failed attempt (2 to 1) goes to the error box below and rejects. Since the loss is stored as
    // state 1, a further report of 1 counts as a failed attempt.
    if (previous == kLaserConnected || state != kLaserDisconnected) {
        m_laserState = state;
        if (state != kLaserConnected)
            return;
        // A connection made anew needs the encoders initialised again before their marks are asked
        // for.
        if (!initEncodersOrFail())
            return;
        if (askEncoders(EncoderMsg::HeadIndexed)) {
            m_pollTimer->stop();
            m_services->sound->confirmBeep();
            accept();
            return;
        }
        if (m_laserMode) {
            // The immediate poll shows the present marks without waiting 500 ms. The timer is
            // started first because the poll stops it when the search is over; the other way round
            // it would run on.
            m_pollTimer->start();
            lsrPollIndexed();
        }
        return;
    }
    MsgBox::critical(this, trIndex("No Laser"), trIndex("Cannot connect to the laser."), MsgBox::Ok);
    reject();
}

// Polling ends itself once the laser is no longer connected, and connectionState() starts it again
// with the next connection. With one mark found it only updates the picture and keeps going.
void IndexDlg::lsrPollIndexed()
{
    if (m_laserState == kLaserConnected && askEncoders(EncoderMsg::IsConnected)) {
        const bool elevation = askEncoders(EncoderMsg::ElevationIndexed);
        const bool azimuth = askEncoders(EncoderMsg::AzimuthIndexed);
        if (azimuth && elevation) {
            m_pollTimer->stop();
            accept();
            return;
        }
        showImage(azimuth, elevation);
        return;
    }
    m_pollTimer->stop();
}

void IndexDlg::accelChanged(uchar state)
{
    // Covers the case where both marks were found while the inclinometer was still pending. The
    // questions are asked in this order, so the inclinometer is not read before the head is
    // indexed.
    if (state == 2 && askEncoders(EncoderMsg::HeadIndexed) && askEncoders(EncoderMsg::ReadInclinometer)) {
        accept();
        m_services->sound->confirmBeep();
    }
}

void IndexDlg::on_cancelButton_clicked()
{
    stopAndReset();
    reject();
}

// Both ways out accept the dialog, so its result does not tell the caller whether the head was
// indexed. The difference is in the encoders: they are reset only when the search is given up. A
// laser search always takes that second way.
void IndexDlg::on_skipButton_clicked()
{
    // With both marks found only the inclinometer is still awaited: the run measures without it,
    // on the indexed arm. Without the marks the arm measures nothing, and the search is ended.
    m_armTimer->stop();
    if (!m_laserMode && askEncoders(EncoderMsg::HeadIndexed)) {
        m_pollTimer->stop();
        accept();
        return;
    }
    stopAndReset();
    accept();
}

} // namespace Kit
