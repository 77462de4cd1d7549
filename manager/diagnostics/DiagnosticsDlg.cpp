/*
 * Runs a fixed-size service dialog that polls the encoders, tries the remote and the beeps, starts
 * the leveling procedures and reports disk use. Programming a remote is a state machine kept in
 * progStep, where 0 is idle: LED reports enter through remoteProgLed, a lasting LED state through
 * steady, button presses through remoteCtrl and time limits through timeout. Page 0 of calibStack
 * lifts the locks that a programming run puts on Close and the tabs. Slots are wired by object
 * name, so widgets are named before they are connected. A worker thread posts the measurement
 * figure back, and the destructor joins it.
 */
#include "manager/diagnostics/DiagnosticsDlg.h"

#include "manager/FormHelpers.h"
#include "manager/calibration/CalibGravOrient.h"
#include "manager/calibration/CalibGravPlane.h"
#include "manager/calibration/CalibInclinoCheckDialog.h"
#include "manager/diagnostics/StorageUsage.h"

#include "base/files/LogFile.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "client/SettingsFolder.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtGui/QPixmap>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Manager {

namespace {

QString diagText(const char* text)
{
    return QCoreApplication::translate("DiagnosticsDlgClass", text);
}

constexpr int kEncoderReadoutMs = 300;
// The last value that steady sets when programming completes; the progress numbers spread over the
// steps below must stay within it.
constexpr int kProgressSteps = 16;
// The number of ticks the user has for pressing a button: timeout shows 4, 3, 2, 1 and 0, and
// fails on the fifth.
constexpr int kCountdownFrom = 5;

const QString kLightOn = QStringLiteral(":/images/LightOn.png");
const QString kLightOff = QStringLiteral(":/images/LightOff.png");
const QString kRemote = QStringLiteral(":/images/Remote.png");

// A QPixmap does not remember the file it was loaded from, so the path is kept as a property for
// pictureOf to read back.
void showPicture(QLabel* label, const QString& path)
{
    label->setProperty("picture", path);
    label->setPixmap(QPixmap(path));
}

// The text of the label, group or button of that object name below root.
void setNamedText(QWidget* root, const char* name, const QString& text)
{
    // The types are tried in the order label, group, button, and the first match wins. A name that
    // matches none of them is passed over silently, so a mistyped name shows up only as a missing
    // text.
    const QString objectName = QString::fromLatin1(name);
    if (auto* label = root->findChild<QLabel*>(objectName))
        label->setText(text);
    else if (auto* group = root->findChild<QGroupBox*>(objectName))
        group->setTitle(text);
    else if (auto* button = root->findChild<QPushButton*>(objectName))
        button->setText(text);
}

// Both the divisor and the result are held to at least 1, so a zero divisor does no harm and no
// time shrinks to 0: 300 ms by 1000 gives 1, not 0.
int shortened(int ms, int divisor)
{
    return std::max(1, ms / std::max(1, divisor));
}

} // namespace

SetTextEvent::SetTextEvent(QLabel* target, QString newText)
    : QEvent(eventType())
    , label(target)
    , text(std::move(newText))
{
}

QEvent::Type SetTextEvent::eventType()
{
    // The static is initialized once even when threads race for it, which matters because the
    // storage worker builds SetTextEvents while event compares the type on the GUI thread.
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

RemoteProgrammingTimes RemoteProgrammingTimes::shortened(int divisor) const
{
    // Starting from a copy carries the wait function over unchanged; only the times in the list
    // are divided, so a new time must be added there to be shortened too.
    RemoteProgrammingTimes t = *this;
    for (int* ms : { &t.resetPauseMs, &t.reprogramPauseMs, &t.pulseMs, &t.finalizeMs, &t.steadyMs, &t.ledOnLimitMs,
             &t.ledOffLimitMs, &t.steadyLimitMs, &t.countdownTickMs })
        *ms = Manager::shortened(*ms, divisor);
    return t;
}

DiagnosticsDlg::DiagnosticsDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services)
{
    countdownTimer = new QTimer(this);
    // Single shot, so a limit or a tick fires once and timeout decides whether another tick
    // follows.
    countdownTimer->setSingleShot(true);
    steadyTimer = new QTimer(this);
    steadyTimer->setSingleShot(true);
    steadyTimer->setInterval(m_times.steadyMs);
    encoderTimer = new QTimer(this);
    setupUi();
    setMinimumSize(800, 600);
    setMaximumSize(800, 600);
    resize(800, 600);
    move(0, 0);

    directButton->hide();
    ledLabel->hide();
    // setupUi leaves page 1 showing, so this is a real page change: on_calibStack_currentChanged
    // runs and enables calibButton.
    calibStack->setCurrentIndex(0);
    showCountdown();

    connect(countdownTimer, &QTimer::timeout, this, &DiagnosticsDlg::timeout);
    connect(steadyTimer, &QTimer::timeout, this, &DiagnosticsDlg::steady);
    Tqn::Ipc::RemoteControl* remote = m_services->remoteControl.get();
    connect(remote, &Tqn::Ipc::RemoteControl::butAction, this, &DiagnosticsDlg::remoteCtrl);
    // The connection is kept because remoteProgLed cuts it while it works and makes it again at
    // its end.
    m_ledConnection = connect(remote, &Tqn::Ipc::RemoteControl::progLedChanged, this, &DiagnosticsDlg::remoteProgLed);
    connect(remote, &Tqn::Ipc::RemoteControl::zigBeeSpSysPaired, this, &DiagnosticsDlg::zigBeeRemotePaired);
    connect(m_services->devNotifier.get(), &Tqn::Ipc::DevNotifier::usbZigBeeSpSysRemoteEvent, this,
        &DiagnosticsDlg::usbZigBeeRemote);

    using Tqn::Ipc::EncoderMsg;
    // The reset is requested only when the encoders do not report themselves connected. If that
    // fails too, the readout timer does not start and the position fields stay empty, but the
    // dialog opens all the same with its other tabs.
    if (Tqn::Ipc::requestBool(EncoderMsg::IsConnected) || Tqn::Ipc::requestBool(EncoderMsg::Reset)) {
        connect(encoderTimer, &QTimer::timeout, this, &DiagnosticsDlg::updateEncFields);
        encoderTimer->start(kEncoderReadoutMs);
    }
    else {
        Kit::MsgBox::customButtons(parent, diagText("Encoder error"), diagText("Could not initialize encoders"),
            QString(), QString(), QString(), 0);
    }

    // Taking the tab out does not delete its page, so the gravityTab pointer stays valid;
    // retranslateUi must then cope with a page that has no index.
    if (m_services->encoders->loadCalibration(true)->hasDefaultGravity())
        diagTabWidget->removeTab(diagTabWidget->indexOf(gravityTab));

    // Button 0 lies outside 1 to 4, so this puts all the lamps in their off state and returns
    // before any beep.
    remoteCtrl(0, false);
    remoteCalibProgress->setRange(0, kProgressSteps);
    remoteCalibProgress->setValue(0);
    showPicture(remotePicLabel, kRemote);
    diagTabWidget->setCurrentIndex(0);
}

DiagnosticsDlg::~DiagnosticsDlg()
{
    // The beeps are switched off whatever the toggle flags say, so the result does not hang on
    // alarmOn, batteryWarnOn or streamModeOn being right.
    m_services->sound->alarmBeepOff();
    m_services->sound->batteryWarnBeepOff(true);
    // The stream-mode beep is continuous too: left on, the device would beep on after the
    // dialog has gone.
    m_services->sound->streamModeBeepOff();
    try {
        (void)m_services->encoders->resetEncoderState();
    }
    catch (const std::exception& e) {
        // A destructor must not throw; the worker is joined all the same.
        Tqn::LogFile::instance().write(QStringLiteral("Encoders not released"), QString::fromUtf8(e.what()));
    }
    // The flag goes up before the join so that measurementUsage, which is handed it, can give up
    // early. The join itself is essential: the worker uses this object, and destroying a
    // std::thread that is still joinable ends the program.
    m_stopWorkers = true;
    for (std::thread& worker : m_workers)
        worker.join();
}

// Builds the tabs first, then the texts, then the connections. retranslateUi looks widgets up by
// name and uses the tab pointers, so it needs all of them to exist.
void DiagnosticsDlg::setupUi()
{
    setObjectName(QStringLiteral("DiagnosticsDlgClass"));
    auto* outer = new QVBoxLayout(this);
    mainGroup = named<QGroupBox>(this, "mainGroup");
    outer->addWidget(mainGroup);
    auto* groupLayout = new QVBoxLayout(mainGroup);
    diagTabWidget = named<QTabWidget>(mainGroup, "diagTabWidget");
    groupLayout->addWidget(diagTabWidget);
    setupEncodersTab();
    setupRemoteTab();
    setupSoundTab();
    setupGravityTab();
    setupStorageTab();
    okButton = named<QPushButton>(this, "okButton");
    okButton->setDefault(true);
    okButton->setMinimumHeight(40);
    outer->addWidget(okButton, 0, Qt::AlignRight);
    retranslateUi();
    diagTabWidget->setCurrentIndex(0);
    calibStack->setCurrentIndex(1);
    // Connects each slot named on_object_signal to the child with that object name, as okButton
    // with on_okButton_clicked. Renaming a widget or a slot alone breaks the link without a
    // compile error. Coming last, it also keeps the page changes made during the setup from
    // reaching the slots.
    QMetaObject::connectSlotsByName(this);
}

void DiagnosticsDlg::setupEncodersTab()
{
    encodersTab = named<QWidget>(diagTabWidget, "encodersTab");
    diagTabWidget->addTab(encodersTab, QString());
    auto* layout = new QVBoxLayout(encodersTab);
    auto* group = named<QGroupBox>(encodersTab, "encoderGroup");
    layout->addWidget(group);
    auto* grid = new QGridLayout(group);
    const char* headers[] = { "radialLabel", "azimuthLabel", "elevationLabel" };
    for (int c = 0; c < 3; ++c)
        grid->addWidget(named<QLabel>(group, headers[c]), 0, c);
    // The two arrays run in parallel, so their order must match. It also sets the place: i = 4,
    // aziDegEdit, lands in row 1 + 4 / 3 = 2 and column 4 % 3 = 1, below the azimuth ticks.
    QLineEdit** edits[] = { &radialTicksEdit, &aziTicksEdit, &eleTicksEdit, &radialMmEdit, &aziDegEdit, &eleDegEdit };
    const char* names[]
        = { "radialTicksEdit", "aziTicksEdit", "eleTicksEdit", "radialMmEdit", "aziDegEdit", "eleDegEdit" };
    for (int i = 0; i < 6; ++i) {
        *edits[i] = named<QLineEdit>(group, names[i]);
        (*edits[i])->setReadOnly(true);
        grid->addWidget(*edits[i], 1 + i / 3, i % 3);
    }
    grid->addWidget(named<QLabel>(group, "ticksLabel"), 1, 3);
    grid->addWidget(named<QLabel>(group, "degreesLabel"), 2, 3);
    indexButton = named<QPushButton>(encodersTab, "indexButton");
    indexButton->setMinimumHeight(40);
    layout->addWidget(indexButton, 0, Qt::AlignLeft);
    layout->addStretch();
}

void DiagnosticsDlg::setupRemoteTab()
{
    remoteTab = named<QWidget>(diagTabWidget, "remoteTab");
    diagTabWidget->addTab(remoteTab, QString());
    auto* layout = new QHBoxLayout(remoteTab);
    auto* left = new QVBoxLayout();
    layout->addLayout(left);
    auto* buttons = named<QGroupBox>(remoteTab, "remoteButtonsGroup");
    left->addWidget(buttons);
    auto* grid = new QGridLayout(buttons);
    // Index b stands for button b + 1: buttonLabels[0] is button1Label. remoteCtrl relies on that
    // shift, and retranslateUi finds the button1Text to button4Text labels by these names.
    for (int b = 0; b < 4; ++b) {
        const QByteArray label = "button" + QByteArray::number(b + 1) + "Label";
        const QByteArray text = "button" + QByteArray::number(b + 1) + "Text";
        buttonLabels[b] = named<QLabel>(buttons, label.constData());
        grid->addWidget(buttonLabels[b], b, 0);
        grid->addWidget(named<QLabel>(buttons, text.constData()), b, 1);
    }
    pressedLongLabel = named<QLabel>(buttons, "pressedLongLabel");
    grid->addWidget(pressedLongLabel, 4, 0);
    grid->addWidget(named<QLabel>(buttons, "pressedLongText"), 4, 1);
    calibButton = named<QPushButton>(buttons, "calibButton");
    calibButton->setMinimumHeight(40);
    grid->addWidget(calibButton, 5, 0, 1, 2);

    zigBeeRemoteGroup = named<QGroupBox>(remoteTab, "zigBeeRemoteGroup");
    auto* zigBee = new QVBoxLayout(zigBeeRemoteGroup);
    zigBeePromptLabel = named<QLabel>(zigBeeRemoteGroup, "zigBeePromptLabel");
    zigBeePromptLabel->setWordWrap(true);
    zigBeePairedLabel = named<QLabel>(zigBeeRemoteGroup, "zigBeePairedLabel");
    zigBeePairButton = named<QPushButton>(zigBeeRemoteGroup, "zigBeePairButton");
    zigBee->addWidget(zigBeePromptLabel);
    zigBee->addWidget(zigBeePairedLabel);
    zigBee->addWidget(zigBeePairButton);
    // Stays hidden until showZigBeeGroup is called, as runDiagnostics does.
    zigBeeRemoteGroup->hide();
    left->addWidget(zigBeeRemoteGroup);

    auto* calibGroup = named<QGroupBox>(remoteTab, "remoteCalibGroup");
    layout->addWidget(calibGroup, 1);
    auto* calibLayout = new QVBoxLayout(calibGroup);
    calibStack = named<QStackedWidget>(calibGroup, "calibStack");
    calibLayout->addWidget(calibStack);
    // The order of the two pages is fixed by their use: index 0 is this empty page, index 1 the
    // programming page, and the page slot locks and unlocks by these numbers.
    calibStack->addWidget(named<QWidget>(calibStack, "emptyPage"));
    auto* page = named<QWidget>(calibStack, "mainPage");
    calibStack->addWidget(page);
    auto* pageLayout = new QGridLayout(page);
    calibStatusLabel = named<QLabel>(page, "calibStatusLabel");
    calibStatusLabel->setWordWrap(true);
    ledLabel = named<QLabel>(page, "ledLabel");
    showPicture(ledLabel, kLightOff);
    directButton = named<QPushButton>(page, "directButton");
    remoteCalibProgress = named<QProgressBar>(page, "remoteCalibProgress");
    remotePicLabel = named<QLabel>(page, "remotePicLabel");
    remotePicLabel->setScaledContents(true);
    remotePicLabel->setFixedSize(120, 240);
    startCalibButton = named<QPushButton>(page, "startCalibButton");
    startCalibButton->setMinimumHeight(40);
    countdownLabel = named<QLabel>(page, "countdownLabel");
    QFont large = countdownLabel->font();
    large.setPointSize(28);
    countdownLabel->setFont(large);
    pageLayout->addWidget(calibStatusLabel, 0, 0, 1, 3);
    pageLayout->addWidget(ledLabel, 1, 0);
    pageLayout->addWidget(directButton, 1, 1);
    pageLayout->addWidget(remoteCalibProgress, 2, 0, 1, 3);
    pageLayout->addWidget(remotePicLabel, 3, 0, 2, 1, Qt::AlignCenter);
    pageLayout->addWidget(countdownLabel, 3, 1, Qt::AlignCenter);
    pageLayout->addWidget(startCalibButton, 4, 1, 1, 2);
}

void DiagnosticsDlg::setupSoundTab()
{
    soundTab = named<QWidget>(diagTabWidget, "soundTab");
    diagTabWidget->addTab(soundTab, QString());
    auto* layout = new QHBoxLayout(soundTab);
    auto* alarms = named<QGroupBox>(soundTab, "alarmsGroup");
    auto* beeps = named<QGroupBox>(soundTab, "beepGroup");
    layout->addWidget(alarms);
    layout->addWidget(beeps);
    auto* alarmGrid = new QGridLayout(alarms);
    auto* beepGrid = new QGridLayout(beeps);
    // Appends one label and button below the rows already in the grid. The alarms are made
    // checkable because they stay on; the single beeps are not. The slots keep their own flags and
    // do not read the checked state.
    const auto row = [](QGridLayout* grid, QWidget* parent, const char* label, const char* button, bool checkable) {
        const int r = grid->rowCount();
        grid->addWidget(named<QLabel>(parent, label), r, 0);
        auto* b = named<QPushButton>(parent, button);
        b->setCheckable(checkable);
        b->setMinimumHeight(40);
        grid->addWidget(b, r, 1);
        return b;
    };
    streamModeButton = row(alarmGrid, alarms, "streamModeLabel", "streamModeButton", true);
    batteryWarnButton = row(alarmGrid, alarms, "batteryWarnLabel", "batteryWarnButton", true);
    alarmButton = row(alarmGrid, alarms, "alarmLabel", "alarmButton", true);
    errorButton = row(beepGrid, beeps, "errorLabel", "errorButton", false);
    confirmButton = row(beepGrid, beeps, "confirmLabel", "confirmButton", false);
    warnButton = row(beepGrid, beeps, "warnLabel", "warnButton", false);
}

void DiagnosticsDlg::setupGravityTab()
{
    gravityTab = named<QWidget>(diagTabWidget, "gravityTab");
    diagTabWidget->addTab(gravityTab, QString());
    auto* layout = new QVBoxLayout(gravityTab);
    // Adds one group with a text and its start button to the tab's layout and returns the button
    // for its member. The names given here are the ones retranslateUi fills, label_2 to label_4
    // included.
    const auto group = [&](const char* name, const char* label, const char* button) {
        auto* g = named<QGroupBox>(gravityTab, name);
        auto* row = new QHBoxLayout(g);
        auto* text = named<QLabel>(g, label);
        text->setWordWrap(true);
        row->addWidget(text, 1);
        auto* b = named<QPushButton>(g, button);
        b->setMinimumHeight(40);
        row->addWidget(b);
        layout->addWidget(g);
        return b;
    };
    gravityLocateStartButton = group("gravityLocateGroup", "label_2", "gravityLocateStartButton");
    gravityCalibrateStartButton = group("gravityCalibrateGroup", "label_3", "gravityCalibrateStartButton");
    gravityCheckInclinoButton = group("gravityCheckGroup", "label_4", "gravityCheckInclinoButton");
    layout->addStretch();
}

void DiagnosticsDlg::setupStorageTab()
{
    storageTab = named<QWidget>(diagTabWidget, "storageTab");
    diagTabWidget->addTab(storageTab, QString());
    auto* layout = new QVBoxLayout(storageTab);
    auto* free = named<QGroupBox>(storageTab, "freeSpaceGroupBox");
    auto* freeLayout = new QVBoxLayout(free);
    freeStorageSpaceLabel = named<QLabel>(free, "freeStorageSpaceLabel");
    freeLayout->addWidget(freeStorageSpaceLabel);
    auto* used = named<QGroupBox>(storageTab, "usedSpaceGroupBox");
    auto* usedLayout = new QVBoxLayout(used);
    libraryStorageSpaceLabel = named<QLabel>(used, "libraryStorageSpaceLabel");
    measurementStorageSpaceLabel = named<QLabel>(used, "measurementStorageSpaceLabel");
    usedLayout->addWidget(libraryStorageSpaceLabel);
    usedLayout->addWidget(measurementStorageSpaceLabel);
    layout->addWidget(free);
    layout->addWidget(used);
    layout->addStretch();
    // This label gets its waiting text now, while the free-space label is left empty on purpose:
    // startStorageFigures takes the empty text as the sign that it has not run yet.
    measurementStorageSpaceLabel->setText(diagText("Calculating..."));
}

// Runs once from setupUi and again on each language change, so it may set only texts that do not
// depend on a running procedure, or must work them out from the state as the toggles do.
void DiagnosticsDlg::retranslateUi()
{
    const auto text = [this](const char* name, const QString& value) { setNamedText(this, name, value); };
    mainGroup->setTitle(diagText("Diagnostics"));
    // QT_TRANSLATE_NOOP only marks the strings for extraction; the translation happens in diagText
    // below, in the language current at that moment.
    const std::pair<QWidget*, const char*> tabs[]
        = { { encodersTab, QT_TRANSLATE_NOOP("DiagnosticsDlgClass", "Encoders") },
              { remoteTab, QT_TRANSLATE_NOOP("DiagnosticsDlgClass", "Remote") },
              { soundTab, QT_TRANSLATE_NOOP("DiagnosticsDlgClass", "Sound") },
              { gravityTab, QT_TRANSLATE_NOOP("DiagnosticsDlgClass", "Leveling") },
              { storageTab, QT_TRANSLATE_NOOP("DiagnosticsDlgClass", "Storage") } };
    for (const auto& [tab, title] : tabs) {
        // indexOf gives -1 for a page taken out of the tab widget, which is the case for the
        // gravity tab after a load with default gravity.
        const int index = diagTabWidget->indexOf(tab);
        if (index >= 0)
            diagTabWidget->setTabText(index, diagText(title));
    }
    okButton->setText(diagText("Close"));
    text("encoderGroup", diagText("Encoder Position"));
    text("radialLabel", diagText("Radial"));
    text("azimuthLabel", diagText("Horizontal"));
    text("elevationLabel", diagText("Vertical"));
    text("ticksLabel", diagText("ticks"));
    text("degreesLabel", diagText("mm/degrees"));
    text("indexButton", diagText("Index Search"));
    text("alarmsGroup", diagText("Alarms"));
    text("streamModeLabel", diagText("Stream Mode"));
    text("batteryWarnLabel", diagText("Battery Alarm"));
    text("alarmLabel", diagText("Regular Alarm"));
    // A button that was not pressed yet reads "Toggle"; after the first press the flag picks the
    // text. Pressed twice, it has the toggled property set and its flag false, so it reads "Turn
    // On" again.
    const std::pair<QPushButton*, bool> toggles[]
        = { { streamModeButton, streamModeOn }, { batteryWarnButton, batteryWarnOn }, { alarmButton, alarmOn } };
    for (const auto& [button, on] : toggles)
        button->setText(button->property("toggled").toBool() ? (on ? diagText("Turn Off") : diagText("Turn On"))
                                                             : diagText("Toggle"));
    text("beepGroup", diagText("Beeps"));
    text("errorLabel", diagText("Error"));
    text("confirmLabel", diagText("Confirm"));
    text("warnLabel", diagText("Warn"));
    text("errorButton", diagText("Error"));
    text("confirmButton", diagText("Confirm"));
    text("warnButton", diagText("Warn"));
    text("remoteButtonsGroup", diagText("Buttons"));
    text("calibButton", diagText("Program Remote"));
    // The result of findChild is used unchecked, so the four labels made in setupRemoteTab must
    // keep these names.
    for (int b = 1; b <= 4; ++b)
        findChild<QLabel*>(QStringLiteral("button%1Text").arg(b))->setText(diagText("Button %1").arg(b));
    text("pressedLongText", diagText("Pressed Long"));
    text("directButton", diagText("Direct"));
    text("startCalibButton", diagText("Start"));
    text("zigBeeRemoteGroup", diagText("ZigBee Remote"));
    text("zigBeePairButton", diagText("Pair"));
    text("gravityLocateGroup", diagText("Phase 1: Locate sensors"));
    text("label_2", diagText("Determine the orientation of the sensors."));
    text("gravityCalibrateGroup", diagText("Phase 2: Calibrate sensors"));
    text("label_3", diagText("Calibrate the sensors to level."));
    text("gravityCheckGroup", diagText("Check inclinometer"));
    text("label_4", diagText("Prepare a perfectly levelled horizontal surface and press Start."));
    for (QPushButton* b : { gravityLocateStartButton, gravityCalibrateStartButton, gravityCheckInclinoButton })
        b->setText(diagText("Start"));
    text("freeSpaceGroupBox", diagText("Free space"));
    text("usedSpaceGroupBox", diagText("Used space"));
}

void DiagnosticsDlg::changeEvent(QEvent* event)
{
    // The event still goes on to QDialog, so the base class handles the language change as well.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

QString DiagnosticsDlg::pictureOf(const QLabel* label)
{
    return label->property("picture").toString();
}

void DiagnosticsDlg::showZigBeeGroup()
{
    zigBeeRemoteGroup->show();
}

// Only the steady timer holds an interval of its own. The other times are read from m_times when a
// step starts its timer or wait, so they take effect from the next step on.
void DiagnosticsDlg::setProgrammingTimes(RemoteProgrammingTimes times)
{
    m_times = std::move(times);
    steadyTimer->setInterval(m_times.steadyMs);
}

// Without a wait function this puts the calling thread to sleep. On the GUI thread nothing is
// painted and no timer or signal is delivered meanwhile, so the callers stop countdownTimer first.
void DiagnosticsDlg::waitMs(int ms)
{
    if (m_times.wait)
        m_times.wait(ms);
    else
        QThread::msleep(unsigned(ms));
}

// --- Encoders and sounds ------------------------------------------------------------------------

void DiagnosticsDlg::updateEncFields()
{
    const Tqn::Ipc::EncoderReading reading = m_services->encoders->getReading();
    radialTicksEdit->setText(QString::number(reading.radial, 'f', 0));
    aziTicksEdit->setText(QString::number(reading.azimuth, 'f', 0));
    eleTicksEdit->setText(QString::number(reading.elevation, 'f', 0));
    Tqn::Ipc::ConverterValues values;
    (void)m_services->encoders->getConverterValues(values);
    // Turns the cartesian point into length, azimuth and elevation. With x = 300, y = 400, z = 500
    // the fields show 707.1, 53.130 and 45.000. atan2 keeps the azimuth right in all four
    // quadrants and copes with x = 0.
    const double toDegrees = 180.0 / std::numbers::pi;
    radialMmEdit->setText(
        QString::number(std::sqrt(values.x * values.x + values.y * values.y + values.z * values.z), 'f', 1));
    aziDegEdit->setText(QString::number(std::atan2(values.y, values.x) * toDegrees, 'f', 3));
    eleDegEdit->setText(QString::number(std::atan2(values.z, std::hypot(values.x, values.y)) * toDegrees, 'f', 3));
}

void DiagnosticsDlg::on_indexButton_clicked()
{
    Kit::IndexDlg index(this, m_services, Kit::IndexDlg::ForCalibration);
    (void)index.exec();
}

void DiagnosticsDlg::on_warnButton_pressed()
{
    m_services->sound->warnBeep();
}

void DiagnosticsDlg::on_errorButton_pressed()
{
    m_services->sound->errorBeep(false);
}

void DiagnosticsDlg::on_confirmButton_pressed()
{
    m_services->sound->confirmBeep(false);
}

// The beep and the text are both chosen from the old value of alarmOn, so the flag must flip last.
// First press: the alarm goes on, the text becomes "Turn Off", alarmOn becomes true. The battery
// and stream mode slots follow the same pattern.
void DiagnosticsDlg::on_alarmButton_pressed()
{
    if (alarmOn)
        m_services->sound->alarmBeepOff();
    else
        m_services->sound->alarmBeepOn();
    alarmButton->setText(alarmOn ? diagText("Turn On") : diagText("Turn Off"));
    alarmButton->setProperty("toggled", true);
    alarmOn = !alarmOn;
}

void DiagnosticsDlg::on_batteryWarnButton_pressed()
{
    if (batteryWarnOn)
        m_services->sound->batteryWarnBeepOff(true);
    else
        m_services->sound->batteryWarnBeepOn(true);
    batteryWarnButton->setText(batteryWarnOn ? diagText("Turn On") : diagText("Turn Off"));
    batteryWarnButton->setProperty("toggled", true);
    batteryWarnOn = !batteryWarnOn;
}

void DiagnosticsDlg::on_streamModeButton_pressed()
{
    if (streamModeOn)
        m_services->sound->streamModeBeepOff();
    else
        m_services->sound->streamModeBeepOn();
    streamModeButton->setText(streamModeOn ? diagText("Turn On") : diagText("Turn Off"));
    streamModeButton->setProperty("toggled", true);
    streamModeOn = !streamModeOn;
}

// Changing the tab puts the programming page away, and the first visit to the storage tab starts
// its figures. The pointers are tested because tabs can be added before those two widgets exist.
void DiagnosticsDlg::on_diagTabWidget_currentChanged(int)
{
    if (!calibStack || !storageTab)
        return;
    calibStack->setCurrentIndex(0);
    if (diagTabWidget->currentWidget() == storageTab)
        startStorageFigures();
}

// The encoder state is reset here for the Close button; the destructor does it again, which covers
// a dialog ended in another way, such as by Escape.
void DiagnosticsDlg::on_okButton_clicked()
{
    (void)m_services->encoders->resetEncoderState();
    accept();
}

// --- Remote controls ----------------------------------------------------------------------------

void DiagnosticsDlg::remoteCtrl(int button, bool longPress)
{
    // A long press lights its own lamp and beeps, but leaves the button lamps alone and does not
    // move the programming on.
    if (longPress) {
        showPicture(pressedLongLabel, kLightOn);
        m_services->sound->warnBeep();
        return;
    }
    showPicture(pressedLongLabel, kLightOff);
    for (QLabel* light : buttonLabels)
        showPicture(light, kLightOff);
    // A number outside 1 to 4 only clears the lamps; the test also guards the index button - 1
    // below.
    if (button < 1 || button > 4)
        return;
    showPicture(buttonLabels[button - 1], kLightOn);
    // During programming the press belongs to the state machine, and advanceProgStep gives the
    // confirming beep itself if its step waits for a button. Outside programming the press is a
    // mere test and is confirmed here.
    if (progStep != 0)
        advanceProgStep();
    else
        m_services->sound->confirmBeep(false);
}

// A negative countdown blanks the label: it means that countdownTimer is running as a plain time
// limit, or not at all, rather than counting ticks.
void DiagnosticsDlg::showCountdown()
{
    countdownLabel->setText(countdown < 0 ? QString() : QString::number(countdown));
}

void DiagnosticsDlg::showResetText()
{
    calibStatusLabel->setText(diagText("Performing reset of remote receiver... Please wait."));
}

// Arms countdownTimer as one plain limit. Callers also set countdown to -1, without which timeout
// would count another tick instead of failing.
void DiagnosticsDlg::restartCountdownTimer(int ms)
{
    countdownTimer->stop();
    countdownTimer->start(ms);
}

// Opens the page in its idle state; nothing is sent to the receiver until Start. The page change
// also disables this button through on_calibStack_currentChanged.
void DiagnosticsDlg::on_calibButton_clicked()
{
    calibStack->setCurrentIndex(1);
    remoteCalibProgress->setValue(0);
    showPicture(remotePicLabel, kRemote);
    progStep = 0;
    calibStatusLabel->clear();
    countdown = -1;
    showCountdown();
}

// The stack signals only a real change of page, so when page 0 is already showing the slot is
// called directly; otherwise Close and the other tabs would stay locked.
void DiagnosticsDlg::hideProgrammingPage()
{
    // Page 0 unlocks Close and the tabs; also when it shows already.
    if (calibStack->currentIndex() == 0)
        on_calibStack_currentChanged(0);
    else
        calibStack->setCurrentIndex(0);
}

// Keeps "Program Remote" disabled while its page shows and, on page 0, undoes the locks that
// on_startCalibButton_clicked set.
void DiagnosticsDlg::on_calibStack_currentChanged(int index)
{
    if (!calibButton)
        return;
    calibButton->setEnabled(index != 1);
    if (index == 0) {
        okButton->setEnabled(true);
        for (int i = 0; i < diagTabWidget->count(); ++i)
            diagTabWidget->setTabEnabled(i, true);
    }
}

void DiagnosticsDlg::on_startCalibButton_clicked()
{
    // Any step other than 0 means that a run is under way, so a second Start is ignored.
    if (progStep != 0)
        return;
    // From here until page 0 returns the user can neither press Close nor change the tab, since a
    // tab change would put the programming page away in mid-run.
    okButton->setEnabled(false);
    const int current = diagTabWidget->currentIndex();
    for (int i = 0; i < diagTabWidget->count(); ++i)
        diagTabWidget->setTabEnabled(i, i == current);
    // Step 1 waits for the LED to light. It is set before the program button is switched on so
    // that the report this causes finds the right step.
    progStep = 1;
    showResetText();
    showPicture(remotePicLabel, kRemote);
    remoteCalibProgress->setValue(0);
    (void)m_services->remoteControl->setProgBut(true);
    // If the LED does not light within this limit, timeout finds countdown at -1 and ends the run
    // at once.
    restartCountdownTimer(m_times.ledOnLimitMs);
    countdown = -1;
}

// Enters a step that waits for a press: the prompt and the picture name the button (2 gives
// RemoteBut2.png), and the countdown starts afresh at 5. The timer now runs in ticks instead of
// one long limit.
void DiagnosticsDlg::askForButton(int button, int step, int progress)
{
    progStep = step;
    calibStatusLabel->setText(diagText("Please press button %1 on the remote").arg(button));
    showPicture(remotePicLabel, QStringLiteral(":/images/RemoteBut%1.png").arg(button));
    remoteCalibProgress->setValue(progress);
    countdownTimer->stop();
    countdown = kCountdownFrom;
    countdownTimer->start(m_times.countdownTickMs);
    showCountdown();
    m_services->sound->warnBeep();
}

void DiagnosticsDlg::remoteProgLed(bool on)
{
    // Only a change restarts the timer, so steady fires once the LED has kept one state for
    // steadyMs. Repeated reports of the same state do not put that off.
    if (on != progLedOn)
        steadyTimer->start(m_times.steadyMs);
    progLedOn = on;
    showPicture(ledLabel, on ? kLightOn : kLightOff);
    // Reports that arrive while this runs its waits describe what it does itself: dropped.
    disconnect(m_ledConnection);
    Tqn::Ipc::RemoteControl* remote = m_services->remoteControl.get();
    if (progStep == 1 && on) {
        // The limit is stopped before the waits; otherwise it could run out during them and fail a
        // run that is going well.
        countdownTimer->stop();
        (void)remote->setProgBut(false);
        showResetText();
        remoteCalibProgress->setValue(1);
        waitMs(m_times.resetPauseMs);
        remoteCalibProgress->setValue(2);
        (void)remote->setProgBut(true);
        // Step 1 is done: the program button was released, and after the pause pressed again. Step
        // 2 now gives the LED ledOffLimitMs to go out.
        progStep = 2;
        restartCountdownTimer(m_times.ledOffLimitMs);
        countdown = -1;
    }
    else if (progStep == 2 && !on) {
        // Step 2 saw the LED go out. The button is released between two pauses and pressed once
        // more, after which step 3 waits for the LED to light again.
        countdownTimer->stop();
        remoteCalibProgress->setValue(3);
        showResetText();
        waitMs(m_times.reprogramPauseMs);
        remoteCalibProgress->setValue(4);
        (void)remote->setProgBut(false);
        waitMs(m_times.reprogramPauseMs);
        remoteCalibProgress->setValue(5);
        calibStatusLabel->setText(diagText("Start reprogramming"));
        (void)remote->setProgBut(true);
        restartCountdownTimer(m_times.ledOnLimitMs);
        countdown = -1;
        progStep = 3;
    }
    else if ((progStep == 2 || progStep == 3) && on) {
        (void)remote->setProgBut(false);
        // Reached from step 3, or straight from step 2 when a report says on before one says off.
        // The receiver is ready for the first button: step 4, progress 6.
        askForButton(1, 4, 6);
    }
    // Every branch must come through here. A return added above would leave the signal cut and the
    // state machine deaf to the LED.
    m_ledConnection = connect(remote, &Tqn::Ipc::RemoteControl::progLedChanged, this, &DiagnosticsDlg::remoteProgLed);
}

// Presses and releases the program button for pulseMs, which moves the receiver on between two
// remote buttons. The limit armed at the end is replaced right away by the countdown of the
// askForButton that steady calls next.
void DiagnosticsDlg::pulseProgButton()
{
    countdownTimer->stop();
    (void)m_services->remoteControl->setProgBut(true);
    waitMs(m_times.pulseMs);
    (void)m_services->remoteControl->setProgBut(false);
    restartCountdownTimer(m_times.ledOnLimitMs);
    countdown = -1;
}

void DiagnosticsDlg::steady()
{
    // A state that lasted counts only when the LED is on; a steady off leaves the step as it is,
    // and the running limit decides.
    if (!progLedOn)
        return;
    struct Next {
        int from;
        int button;
        int step;
        int progress;
    };
    // Each row reads: step left, button to ask for, step entered, progress shown. The remote's
    // buttons are thus taught in the order 1, 2, 4, 3, and the steps run 4 to 11, even ones
    // waiting for a press and odd ones for a steady LED. A changed step number must match
    // advanceProgStep too.
    static constexpr Next kNext[] = { { 5, 2, 6, 9 }, { 7, 4, 8, 11 }, { 9, 3, 10, 13 } };
    for (const Next& next : kNext) {
        if (progStep == next.from) {
            pulseProgButton();
            askForButton(next.button, next.step, next.progress);
            return;
        }
    }
    // The last button was taken. The step goes back to 0 before the final wait, so later presses
    // count as tests again, and hideProgrammingPage unlocks the dialog at the end.
    if (progStep == 11) {
        countdownTimer->stop();
        progStep = 0;
        calibStatusLabel->setText(diagText("Finalizing"));
        showPicture(remotePicLabel, kRemote);
        remoteCalibProgress->setValue(15);
        waitMs(m_times.finalizeMs);
        remoteCalibProgress->setValue(16);
        countdownTimer->stop();
        calibStatusLabel->setText(diagText("Programming Complete"));
        m_services->sound->confirmBeep(false);
        hideProgrammingPage();
        m_services->sound->confirmBeep(false);
    }
}

void DiagnosticsDlg::advanceProgStep()
{
    // Only the even steps wait for a press; in the others it is ignored without a beep.
    if (progStep == 4 || progStep == 6 || progStep == 8 || progStep == 10) {
        countdownTimer->stop();
        // The countdown gives way to a plain limit within which the LED must become steady.
        countdownTimer->start(m_times.steadyLimitMs);
        countdown = -1;
        m_services->sound->confirmBeep(false);
        showCountdown();
        progStep += 1;
        // Uses the step just raised: a press in step 4 gives step 5 and progress 8, one in step 10
        // gives step 11 and progress 14. These fill the gaps between the values in steady's table.
        remoteCalibProgress->setValue(progStep + 3);
    }
}

// Serves both uses of countdownTimer. With countdown at 5 each call counts down, shows the number
// and starts the next tick, until the fifth reaches 0 and fails. With countdown at -1 the first
// block is skipped and the run fails at once.
void DiagnosticsDlg::timeout()
{
    if (countdown >= 0) {
        countdownTimer->stop();
        --countdown;
        showCountdown();
        countdownTimer->start(m_times.countdownTickMs);
    }
    if (countdown <= 0)
        failProgramming();
}

void DiagnosticsDlg::failProgramming()
{
    // Needed although the timer is single shot: at 0, timeout has just started it again, and it
    // would fire behind the message box.
    countdownTimer->stop();
    // Back to idle before the message box opens, because its event loop still delivers remote
    // signals, and these must not move a failed run on.
    progStep = 0;
    (void)m_services->remoteControl->setProgBut(false);
    calibStatusLabel->setText(diagText("Programming of remote control timed out"));
    showPicture(remotePicLabel, kRemote);
    Kit::MsgBox::customButtons(this, diagText("Remote Control Setup Failed"),
        diagText("A timeout occurred during programming of remote control.\nRemote control programming was NOT "
                 "successful"),
        QString(), QString(), QString(), 0);
    // Comes after the box, so Close and the other tabs stay locked until the user has acknowledged
    // the failure.
    hideProgrammingPage();
}

// The program button follows this one, down with the press and up with the release, for driving
// the receiver by hand. The constructor hides it.
void DiagnosticsDlg::on_directButton_pressed()
{
    (void)m_services->remoteControl->setProgBut(true);
}

void DiagnosticsDlg::on_directButton_released()
{
    (void)m_services->remoteControl->setProgBut(false);
}

void DiagnosticsDlg::on_zigBeePairButton_clicked()
{
    // Pairing is requested only when the USB device is mounted. Its outcome does not come back
    // here but later, through the zigBeeSpSysPaired signal and zigBeeRemotePaired.
    if (!m_services->devNotifier->isUsbZigBeeSpSysRemoteMounted()) {
        Kit::MsgBox::customButtons(this, diagText("Not Mounted"), diagText("The USB ZigBee device is not mounted."),
            QString(), QString(), QString(), 0);
    }
    else if (!m_services->remoteControl->pairZigBeeSpSys()) {
        Kit::MsgBox::customButtons(this, diagText("Pair Failed"),
            diagText("Could not initialize the pair.\nIs this a RiZu ZigBee coordinator?"), QString(), QString(),
            QString(), 0);
    }
    zigBeePromptLabel->setText(
        diagText("Press and hold button 1 and 4 on the remote until the beep (can take up to 30 seconds)."));
}

// Follows the mount signal, and runDiagnostics calls it once with the present state, since a
// device mounted before the dialog opened sends no signal to it.
void DiagnosticsDlg::usbZigBeeRemote(bool mounted)
{
    zigBeePairButton->setEnabled(mounted);
    zigBeePromptLabel->setText(
        mounted ? diagText("USB ZigBee device is mounted.") : diagText("Please mount the USB Zigbee device."));
}

void DiagnosticsDlg::zigBeeRemotePaired(const QString& name)
{
    zigBeePromptLabel->setText(diagText("Button press received."));
    zigBeePairedLabel->setText(diagText("Paired with remote: %1").arg(name));
}

// --- Storage --------------------------------------------------------------------------------------

bool DiagnosticsDlg::event(QEvent* event)
{
    // Posted by the storage worker and delivered on the dialog's own thread, where a label may be
    // changed. Returning true ends the handling of the event.
    if (event->type() == SetTextEvent::eventType()) {
        auto* set = static_cast<SetTextEvent*>(event);
        if (set->label)
            set->label->setText(set->text);
        return true;
    }
    return QDialog::event(event);
}

void DiagnosticsDlg::startStorageFigures()
{
    // The figures are worked out once per dialog: the text set just below makes later visits to
    // the tab return here, so at most one worker is started.
    if (!freeStorageSpaceLabel->text().isEmpty())
        return;
    freeStorageSpaceLabel->setText(diagText("unknown"));
    // Where the device programs look for them: a host that names no settings folder leaves them
    // in the field program's data folder, never in the folder this program was started from.
    const QString settings = Tqn::Ipc::settingsFolderNamed(m_services->settings->getSettingsDir());
    // With no settings folder the figure stays at its default value; testing for the empty string
    // matters because QDir would take it for the current directory.
    const StorageFigure libraries = settings.isEmpty()
        ? StorageFigure {}
        : sumMatchingFiles(QDir(settings).absoluteFilePath(QLatin1String(kLibraryFolder)), libraryPatterns());
    libraryStorageSpaceLabel->setText(
        diagText("%1 MB used by %2 libraries").arg(QString::number(libraries.megabytes, 'f', 0)).arg(libraries.count));
    // The project folder and the translated format are fetched here and copied into the worker, so
    // the thread itself touches neither the service proxies nor the translations.
    const QString projectDir = m_services->settings->getProjectDir();
    const QString format = diagText("%1 MB used by %2 measurements");
    QLabel* target = measurementStorageSpaceLabel;
    // The worker uses this for the stop flag and as the receiver of the event, which holds only
    // because the destructor joins it before the members go.
    m_workers.emplace_back([this, projectDir, format, target] {
        // An empty result ends the worker without a post, and the label keeps its "Calculating..."
        // text.
        const std::optional<StorageFigure> figure = measurementUsage(projectDir, m_stopWorkers);
        if (!figure)
            return;
        // Widgets may be changed only on the GUI thread, so the text travels as an event.
        // postEvent may be called from any thread and takes ownership of the event.
        QCoreApplication::postEvent(
            this, new SetTextEvent(target, format.arg(QString::number(figure->megabytes, 'f', 0)).arg(figure->count)));
    });
}

// --- Leveling -------------------------------------------------------------------------------------

bool DiagnosticsDlg::storeGravityCalibration(const TqnSD::MsrCalib& calib)
{
    // Two steps in a fixed order: the calibration is handed over first, and the write is requested
    // only if that succeeded. A failure of either one gives the same message and false.
    if (m_services->encoders->storeCalibration(calib) && Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration))
        return true;
    Kit::MsgBox::customButtons(this, diagText("Save Failed"),
        diagText("Could not store the calibration.\nAll changes have been lost"), QString(), QString(), QString(), 0);
    return false;
}

// The procedure works on a copy of the calibration, so a cancelled run needs no undoing: the copy
// is simply dropped. If m_runProcedure is set it replaces the dialogs, and its return value is
// read like theirs.
void DiagnosticsDlg::runGravityProcedure(Procedure procedure, bool storeWhenAccepted)
{
    TqnSD::MsrCalib copy(*m_services->encoders->loadCalibration(true));
    int result = 0;
    if (m_runProcedure) {
        result = m_runProcedure(procedure, copy);
    }
    else if (procedure == Procedure::LocateSensors) {
        CalibGravOrient dialog(this, m_services, copy);
        result = dialog.exec();
    }
    else if (procedure == Procedure::CalibrateSensors) {
        CalibGravPlane dialog(this, m_services, copy);
        result = dialog.exec();
    }
    else {
        CalibInclinoCheckDialog dialog(this, m_services, copy);
        result = dialog.exec();
    }
    // 1 is QDialog::Accepted. A failed store is reported to the user by storeGravityCalibration,
    // so its result is not needed here.
    if (storeWhenAccepted && result == 1)
        (void)storeGravityCalibration(copy);
}

void DiagnosticsDlg::on_gravityLocateStartButton_clicked()
{
    runGravityProcedure(Procedure::LocateSensors, true);
}

void DiagnosticsDlg::on_gravityCalibrateStartButton_clicked()
{
    runGravityProcedure(Procedure::CalibrateSensors, true);
}

void DiagnosticsDlg::on_gravityCheckInclinoButton_clicked()
{
    // The check only reads the sensors' state against a level surface, so its copy is not stored
    // even when the dialog is accepted.
    runGravityProcedure(Procedure::CheckInclinometer, false);
}

void runDiagnostics(Tqn::Ipc::ServiceProxies* services, QWidget* parent, bool indexSearchFirst)
{
    // The search runs before the dialog is built, since the constructor already asks for the
    // encoders' connection and starts the readout. Its result is not used: the diagnostics open
    // even after a cancelled search.
    if (indexSearchFirst) {
        Kit::IndexDlg index(parent, services, Kit::IndexDlg::ForCalibration);
        (void)index.exec();
    }
    DiagnosticsDlg dialog(services, parent);
    dialog.showZigBeeGroup();
    dialog.usbZigBeeRemote(services->devNotifier->isUsbZigBeeSpSysRemoteMounted());
    (void)dialog.exec();
}

} // namespace Manager
