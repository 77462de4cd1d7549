/*
 * Shows the device's settings on one page and writes them back on Save. start() needs the services
 * to be set; it loads their values and a fresh copy of the calibration into the widgets. Edits
 * raise the modified flag, and saveSettings() later reads the widgets again and sends what they
 * show. Pens take another path: editPen() stores an accepted calibration at once, so Cancel no
 * longer undoes it. One timer keeps the shown time running, and another delays the test beep until
 * the volume slider rests.
 */
#include "manager/SetupFrame.h"

#include "manager/FormHelpers.h"
#include "manager/calibration/EditUserPenDlg.h"
#include "manager/calibration/StoreOnDefaults.h"
#include "manager/diagnostics/DiagnosticsDlg.h"

#include "base/Exceptions.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "kit/SetDateTimeDlg.h"
#include "kit/SystemClock.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

// Looks the text up in the form's fixed translation context at the moment of the call, so a text
// set earlier keeps its old language until retranslateUi() runs.
QString setupText(const char* text)
{
    return QCoreApplication::translate("SetupFrameClass", text);
}

constexpr int kClockMs = 1000;
// The test beep follows the slider once it has rested this long.
constexpr int kVolumeTestMs = 300;

QGroupBox* group(QWidget* parent, const char* name)
{
    return named<QGroupBox>(parent, name);
}

} // namespace

// Starts with an empty calibration, so m_calib can be followed even before start() replaces it.
// The clock timer is only prepared here; start() sets it going.
SetupFrame::SetupFrame(QWidget* parent)
    : QWidget(parent)
    , m_calib(std::make_unique<TqnSD::MsrCalib>())
    , m_clockTimer(new QTimer(this))
    , m_volumeTimer(new QTimer(this))
{
    setupUi();
    m_clockTimer->setInterval(kClockMs);
    connect(m_clockTimer, &QTimer::timeout, this, &SetupFrame::tick);
    m_volumeTimer->setInterval(kVolumeTestMs);
    // Single shot, so one rest of the slider gives one beep and not a beep at every interval.
    m_volumeTimer->setSingleShot(true);
    connect(m_volumeTimer, &QTimer::timeout, this, &SetupFrame::beep);
}

// Defined here, where MsrCalib is a complete type, because the unique_ptr must be able to delete
// it.
SetupFrame::~SetupFrame() = default;

void SetupFrame::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("SetupFrameClass"));
    auto* outer = new QVBoxLayout(this);
    setupBox = group(this, "setupBox");
    outer->addWidget(setupBox);
    auto* grid = new QGridLayout(setupBox);

    temperatureGroup = group(setupBox, "temperatureGroup");
    auto* tempLayout = new QGridLayout(temperatureGroup);
    tempEdit = named<QLineEdit>(temperatureGroup, "tempEdit");
    tempEdit->setReadOnly(true);
    tempUnitLabel = named<QLabel>(temperatureGroup, "tempUnitLabel");
    tempCelsiusRadio = named<QRadioButton>(temperatureGroup, "tempCelsiusRadio");
    // Set before the slots are connected, so this starting choice does not mark the page as
    // modified.
    tempCelsiusRadio->setChecked(true);
    tempFahrenheitRadio = named<QRadioButton>(temperatureGroup, "tempFahrenheitRadio");
    tempLayout->addWidget(tempEdit, 0, 0);
    tempLayout->addWidget(tempUnitLabel, 0, 1);
    tempLayout->addWidget(tempCelsiusRadio, 1, 0);
    tempLayout->addWidget(tempFahrenheitRadio, 1, 1);

    alarmGroupBox = group(setupBox, "alarmGroupBox");
    auto* alarmLayout = new QVBoxLayout(alarmGroupBox);
    eleMaxAlarmCheck = named<QCheckBox>(alarmGroupBox, "eleMaxAlarmCheck");
    eleMinAlarmCheck = named<QCheckBox>(alarmGroupBox, "eleMinAlarmCheck");
    alarmLayout->addWidget(eleMaxAlarmCheck);
    alarmLayout->addWidget(eleMinAlarmCheck);

    pensGroup = group(setupBox, "pensGroup");
    auto* pensLayout = new QHBoxLayout(pensGroup);
    penCombo = named<QComboBox>(pensGroup, "penCombo");
    penCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    editPenButton = named<QPushButton>(pensGroup, "editPenButton");
    pensLayout->addWidget(penCombo);
    pensLayout->addWidget(editPenButton);

    screenGroup = group(setupBox, "screenGroup");
    auto* screenLayout = new QVBoxLayout(screenGroup);
    screenFlashCheck = named<QCheckBox>(screenGroup, "screenFlashCheck");
    vncSupportCheck = named<QCheckBox>(screenGroup, "vncSupportCheck");
    screenLayout->addWidget(screenFlashCheck);
    screenLayout->addWidget(vncSupportCheck);

    otherGroup = group(setupBox, "otherGroup");
    auto* otherLayout = new QVBoxLayout(otherGroup);
    calibrateScreenButton = named<QPushButton>(otherGroup, "calibrateScreenButton");
    diagButton = named<QPushButton>(otherGroup, "diagButton");
    otherLayout->addWidget(calibrateScreenButton);
    otherLayout->addWidget(diagButton);

    dateTimeGroup = group(setupBox, "dateTimeGroup");
    auto* dateLayout = new QGridLayout(dateTimeGroup);
    timeEdit = named<QLineEdit>(dateTimeGroup, "timeEdit");
    timeEdit->setReadOnly(true);
    // The whole date and time stay readable beside a long caption of the Set button.
    timeEdit->setMinimumWidth(timeEdit->fontMetrics().horizontalAdvance(QStringLiteral("88-88-8888 88:88:88")) + 16);
    clockButton = named<QPushButton>(dateTimeGroup, "clockButton");
    euDateRadio = named<QRadioButton>(dateTimeGroup, "euDateRadio");
    usDateRadio = named<QRadioButton>(dateTimeGroup, "usDateRadio");
    dateLayout->addWidget(timeEdit, 0, 0);
    dateLayout->addWidget(clockButton, 0, 1);
    dateLayout->addWidget(euDateRadio, 1, 0);
    dateLayout->addWidget(usDateRadio, 1, 1);

    volumeGroup = group(setupBox, "volumeGroup");
    auto* volumeLayout = new QGridLayout(volumeGroup);
    volumeCheckBox = named<QCheckBox>(volumeGroup, "volumeCheckBox");
    volumeLabel = named<QLabel>(volumeGroup, "volumeLabel");
    volumeLabel->setText(QStringLiteral("0"));
    volumeSlider = named<QScrollBar>(volumeGroup, "volumeSlider");
    volumeSlider->setOrientation(Qt::Horizontal);
    volumeSlider->setRange(0, 100);
    volumeSlider->setSingleStep(5);
    volumeSlider->setMinimumHeight(36);
    volumeLayout->addWidget(volumeCheckBox, 0, 0);
    volumeLayout->addWidget(volumeLabel, 0, 1, Qt::AlignRight);
    volumeLayout->addWidget(volumeSlider, 1, 0, 1, 2);

    grid->addWidget(dateTimeGroup, 0, 0);
    grid->addWidget(screenGroup, 0, 1);
    grid->addWidget(volumeGroup, 1, 0);
    grid->addWidget(alarmGroupBox, 1, 1);
    grid->addWidget(pensGroup, 2, 0);
    grid->addWidget(otherGroup, 2, 1);
    grid->addWidget(temperatureGroup, 3, 0);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    saveButton = named<QPushButton>(this, "saveButton");
    closeButton = named<QPushButton>(this, "closeButton");
    for (QPushButton* b : { saveButton, closeButton }) {
        b->setMinimumHeight(40);
        buttons->addWidget(b);
    }
    outer->addLayout(buttons);
    retranslateUi();
    // Connects each slot named on_<object name>_<signal> to the child of that name. It must run
    // after the children exist with their names; a widget renamed on one side only loses its slot
    // without a compile error. It also comes after the starting values above, so that none of them
    // triggers a slot.
    QMetaObject::connectSlotsByName(this);

    // The temperature, the screen calibration and the diagnostics are not offered here.
    temperatureGroup->hide();
    calibrateScreenButton->hide();
    diagButton->hide();
    // Nothing of it is left to show.
    otherGroup->hide();
}

void SetupFrame::retranslateUi()
{
    setupBox->setTitle(setupText("Setup"));
    temperatureGroup->setTitle(setupText("Temperature"));
    // The unit follows the chosen radio button, so a language change does not put °C beside a
    // Fahrenheit value.
    tempUnitLabel->setText(tempFahrenheitRadio->isChecked() ? setupText("°F") : setupText("°C"));
    tempCelsiusRadio->setText(setupText("Celsius"));
    tempFahrenheitRadio->setText(setupText("Fahrenheit"));
    alarmGroupBox->setTitle(setupText("Elevation alarm"));
    eleMaxAlarmCheck->setText(setupText("Max. Alarm"));
    eleMinAlarmCheck->setText(setupText("Min. Alarm"));
    pensGroup->setTitle(setupText("Pens"));
    editPenButton->setText(setupText("Edit"));
    screenGroup->setTitle(setupText("Screen"));
    screenFlashCheck->setText(setupText("Flash"));
    vncSupportCheck->setText(setupText("VNC Support"));
    otherGroup->setTitle(QStringLiteral(" "));
    calibrateScreenButton->setText(setupText("Calibrate Screen"));
    diagButton->setText(setupText("Diagnostics"));
    dateTimeGroup->setTitle(setupText("Date/Time"));
    clockButton->setText(setupText("Set"));
    euDateRadio->setText(setupText("DD-MM-YYYY"));
    usDateRadio->setText(setupText("MM/DD/YYYY"));
    volumeGroup->setTitle(setupText("Volume"));
    volumeCheckBox->setText(setupText("Enabled"));
    saveButton->setText(setupText("Save"));
    closeButton->setText(setupText("Cancel"));
}

void SetupFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The close button keeps what an accepted pen made of it.
        if (m_penStored)
            closeButton->setText(setupText("Close"));
    }
    QWidget::changeEvent(event);
}

void SetupFrame::start()
{
    if (!m_services)
        throw Ulv::IllegalStateException("SetupFrame::start");
    closeButton->setText(setupText("Cancel"));
    m_penStored = false;
    m_modified = false;
    // The page works on its own copy, renewed each time it is started, so alarm edits reach the
    // device only through storeCalibration().
    m_calib = std::make_unique<TqnSD::MsrCalib>(*m_services->encoders->loadCalibration(true));
    Tqn::Ipc::Settings& settings = *m_services->settings;
    // setChecked() does not emit clicked(), so the widgets whose slots hang on clicked() can be
    // loaded without blocking their signals.
    screenFlashCheck->setChecked(settings.getFlashScreen());
    if (settings.getEuDateFormat())
        euDateRadio->setChecked(true);
    else
        usDateRadio->setChecked(true);
    vncSupportCheck->setChecked(settings.getVncSupport());
    {
        const int volume = m_services->sound->getVolume();
        // Without the blocker, valueChanged() would mark the page as modified and sound a test
        // beep on opening. As the slot does not run, the label beside the slider is set by hand.
        const QSignalBlocker block(volumeSlider);
        volumeSlider->setValue(volume);
        volumeLabel->setText(QString::number(volume));
    }
    volumeCheckBox->setChecked(m_services->sound->isEnabled());
    // Done here as well as in the check box's slot, because that slot runs on a click and not on
    // setChecked().
    volumeLabel->setEnabled(volumeCheckBox->isChecked());
    volumeSlider->setEnabled(volumeCheckBox->isChecked());
    {
        // These boxes have toggled() slots, which setChecked() would set off; blocking them keeps
        // a freshly loaded page unmodified.
        const QSignalBlocker maxBlock(eleMaxAlarmCheck);
        const QSignalBlocker minBlock(eleMinAlarmCheck);
        eleMaxAlarmCheck->setChecked(m_calib->eleMaxAlarm);
        eleMinAlarmCheck->setChecked(m_calib->eleMinAlarm);
    }
    {
        // The temperature group is hidden, yet saveSettings() writes the unit back from these
        // radio buttons. If they were not loaded, a Save would turn a stored Fahrenheit into
        // Celsius.
        const bool celsius = settings.getTemperatureUnit() == 0;
        const QSignalBlocker celsiusBlock(tempCelsiusRadio);
        const QSignalBlocker fahrenheitBlock(tempFahrenheitRadio);
        (celsius ? tempCelsiusRadio : tempFahrenheitRadio)->setChecked(true);
        tempUnitLabel->setText(celsius ? setupText("°C") : setupText("°F"));
    }
    fillPenList();
    // m_modified is still false here, so Save stays grey until the first edit.
    saveButton->setEnabled(m_modified);
    m_clockTimer->start(kClockMs);
    // Shows the time at once; the timer's first timeout comes only after a full second.
    tick();
}

// Lists the pens in index order and adds "New Pen" as the last row; the slots recognise that row
// by its position. With 3 pens, rows 0 to 2 carry the pen indices 0 to 2, and row 3 is "New Pen".
void SetupFrame::fillPenList()
{
    // Adding the first item to an empty combo box makes row 0 current and emits
    // currentIndexChanged(0). At that moment row 0 is also the last row, so without this flag the
    // slot would take it for "New Pen" and open the pen editor.
    m_filling = true;
    penCombo->clear();
    const TqnSD::MsrPenList& pens = m_calib->penList();
    for (int32_t i = 0; i < pens.count(); ++i) {
        const QIcon icon(
            pens[i].isEnabled() ? QStringLiteral(":/images/Checked.png") : QStringLiteral(":/images/Unchecked.png"));
        // A pen without a name still gets a row, with an empty text, so that rows and pen indices
        // stay in step.
        penCombo->addItem(icon, pens[i].penName() ? QString::fromUtf16(pens[i].penName()) : QString(), i);
    }
    penCombo->addItem(QIcon(QStringLiteral(":/images/Add.png")), setupText("New Pen"), pens.count());
    Kit::setComboItemHeight(penCombo);
    editPenButton->setEnabled(pens.count() > 1);
    m_filling = false;
}

// Takes the time from m_clock if one is set, else from the system clock. The format follows the
// radio button and not the stored setting, so a new choice is visible before it is saved.
void SetupFrame::tick()
{
    const QDateTime now = m_clock ? m_clock->now() : Kit::SystemClock::system().now();
    timeEdit->setText(now.toString(
        euDateRadio->isChecked() ? QStringLiteral("dd-MM-yyyy hh:mm:ss") : QStringLiteral("MM/dd/yyyy hh:mm:ss")));
}

// The pen is already stored, so the button that leaves the page no longer says "Cancel". The flag
// lets changeEvent() restore this caption after a change of language.
void SetupFrame::showPenStored()
{
    m_penStored = true;
    closeButton->setText(setupText("Close"));
}

void SetupFrame::setModified()
{
    m_modified = true;
    saveButton->setEnabled(true);
}

void SetupFrame::beep()
{
    // The timer can fire after the connection to the host has gone, so the call is made only while
    // it stands. The slider's value is only tried out here; setVolume() gets it on Save.
    if (Tqn::Ipc::isConnected())
        m_services->sound->testVolume(volumeSlider->value());
}

void SetupFrame::on_clockButton_clicked()
{
    Kit::SetDateTimeDlg dialog(this, m_clock);
    (void)dialog.exec();
    setModified();
    tick();
}

void SetupFrame::on_euDateRadio_clicked()
{
    // Compared with the stored format, so a click on the choice already in force does not count as
    // a change. Going back to the stored format does not clear a mark set before.
    if (!m_services->settings->getEuDateFormat())
        setModified();
    tick();
}

void SetupFrame::on_usDateRadio_clicked()
{
    if (m_services->settings->getEuDateFormat())
        setModified();
    tick();
}

void SetupFrame::on_diagButton_clicked()
{
    runDiagnostics(m_services, this);
}

void SetupFrame::on_calibrateScreenButton_clicked()
{
    emit calibScreen();
}

void SetupFrame::on_penCombo_currentIndexChanged(int index)
{
    // Only the last row, "New Pen", opens the editor; choosing an existing pen merely selects it
    // for the Edit button. The index is -1 when nothing is selected.
    if (m_filling || index < 0 || index != penCombo->count() - 1)
        return;
    if (editPen(-1))
        showPenStored();
    // Also refilled after a refused or cancelled edit: with pens in the list, the combo box goes
    // back to its first row, so that "New Pen" can be chosen again and emit a change.
    fillPenList();
}

void SetupFrame::on_editPenButton_clicked()
{
    const int index = penCombo->currentIndex();
    if (index < 0 || index == penCombo->count() - 1)
        return;
    // The pen index comes from the item's data, which fillPenList() put there.
    if (editPen(penCombo->itemData(index).toInt()))
        showPenStored();
    fillPenList();
}

// Opens the pen editor for the pen at index, or for a new pen with -1. It returns true only when a
// changed calibration was accepted and stored, and the callers then turn "Cancel" into "Close".
bool SetupFrame::editPen(int index)
{
    if (!m_services)
        return false;
    // Yes saves the page's edits before the editor opens, No goes on with them unsaved and the
    // page still marked as modified, and Cancel leaves before the clock is stopped.
    if (m_modified) {
        const int answer = Kit::MsgBox::question(this, setupText("Save Changes"),
            setupText("The settings have been modified.\nSave the settings?"), Kit::MsgBox::Yes, Kit::MsgBox::No,
            Kit::MsgBox::Cancel);
        if (answer == Kit::MsgBox::Cancel)
            return false;
        if (answer == Kit::MsgBox::Yes)
            saveSettings();
    }
    m_clockTimer->stop();
    (void)m_services->encoders->clearDeviceFlags();
    bool accepted = false;
    {
        EditUserPenDlg dialog(m_services, index, this);
        // OK with nothing changed stores nothing: a calibration file the arm cannot read stays
        // as it is, and so does what the device says of it.
        if (dialog.exec() == QDialog::Accepted && dialog.changesCalibration() && storeCalibration(dialog.workCalib())) {
            // Taken over only after the store succeeded, so the pen list that the caller refills,
            // and the alarms that saveSettings() compares, come from the calibration that was
            // stored.
            m_calib->assign(dialog.workCalib());
            accepted = true;
        }
    }
    // The clock runs on while the page shows.
    m_clockTimer->start(kClockMs);
    tick();
    return accepted;
}

void SetupFrame::on_screenFlashCheck_clicked()
{
    if (screenFlashCheck->isChecked() != m_services->settings->getFlashScreen())
        setModified();
}

void SetupFrame::on_vncSupportCheck_clicked()
{
    if (vncSupportCheck->isChecked() != m_services->settings->getVncSupport())
        setModified();
}

// Runs on toggled(), so a setChecked() from code reaches it too; code that merely loads the box
// must block its signals.
void SetupFrame::on_eleMaxAlarmCheck_toggled(bool)
{
    setModified();
}

void SetupFrame::on_eleMinAlarmCheck_toggled(bool)
{
    setModified();
}

// The reading comes in as Celsius and is converted only for display: 21.5 is shown as 70.7 when
// Fahrenheit is chosen.
void SetupFrame::tempUpdate(double celsius)
{
    const double shown = tempFahrenheitRadio->isChecked() ? celsius * 9.0 / 5.0 + 32.0 : celsius;
    tempEdit->setText(QString::number(shown, 'f', 1));
}

// Converts the number in the field, not a kept reading, so the next tempUpdate() replaces the
// result. 70.7 becomes (70.7 - 32) * 5 / 9 = 21.5. A text that is not a number, such as the empty
// field before the first reading, stays as it is.
void SetupFrame::convertTemperature(bool toFahrenheit)
{
    setModified();
    tempUnitLabel->setText(toFahrenheit ? setupText("°F") : setupText("°C"));
    bool ok = false;
    const double x = tempEdit->text().toDouble(&ok);
    if (ok)
        tempEdit->setText(QString::number(toFahrenheit ? x * 9.0 / 5.0 + 32.0 : (x - 32.0) * 5.0 / 9.0, 'f', 1));
    saveButton->setEnabled(m_modified);
}

void SetupFrame::on_tempCelsiusRadio_toggled(bool on)
{
    // One choice toggles both radio buttons, one on and one off. Reacting only to the one switched
    // on converts the value once.
    if (on)
        convertTemperature(false);
}

void SetupFrame::on_tempFahrenheitRadio_toggled(bool on)
{
    if (on)
        convertTemperature(true);
}

void SetupFrame::on_volumeCheckBox_clicked()
{
    volumeLabel->setEnabled(volumeCheckBox->isChecked());
    volumeSlider->setEnabled(volumeCheckBox->isChecked());
    setModified();
}

void SetupFrame::on_volumeSlider_valueChanged(int value)
{
    volumeLabel->setText(QString::number(value));
    // Starting a running timer begins its wait anew: with moves at 0, 100 and 200 ms, the beep
    // comes at 500 ms.
    m_volumeTimer->start(kVolumeTestMs);
    setModified();
}

// Stores in two steps, handing the calibration to the encoder service and then requesting
// WriteCalibration, which is not sent if the first step fails. A failure of either shows the
// message here, so callers need only act on the result.
bool SetupFrame::storeCalibration(const TqnSD::MsrCalib& calib)
{
    if (m_services->encoders->storeCalibration(calib) && Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration))
        return true;
    Kit::MsgBox::critical(
        this, setupText("Calibration Data"), setupText("Cannot save the calibration data!"), Kit::MsgBox::Ok);
    return false;
}

// Sends the plain settings whether changed or not and ignores their results. The two alarms are
// part of the calibration, so they are stored separately, and only when they differ from it.
void SetupFrame::saveSettings()
{
    Tqn::Ipc::Settings& settings = *m_services->settings;
    (void)settings.setFlashScreen(screenFlashCheck->isChecked());
    (void)settings.setVncSupport(vncSupportCheck->isChecked());
    (void)m_services->sound->setVolume(volumeSlider->value());
    (void)m_services->sound->setEnabled(volumeCheckBox->isChecked());
    (void)settings.setEuDateFormat(euDateRadio->isChecked());
    m_modified = false;
    const bool maxAlarm = eleMaxAlarmCheck->isChecked();
    const bool minAlarm = eleMinAlarmCheck->isChecked();
    if (maxAlarm != m_calib->eleMaxAlarm || minAlarm != m_calib->eleMinAlarm) {
        // Kept for a failed store. If m_calib held on to the new values, the next Save would find
        // no difference from the boxes and would not try again.
        const bool wereMax = m_calib->eleMaxAlarm;
        const bool wereMin = m_calib->eleMinAlarm;
        bool stored = false;
        // A false answer leaves m_calib untouched and counts as not stored, so the boxes go back
        // below.
        if (mayStoreOverUnreadableCalibration(this, m_services)) {
            m_calib->eleMaxAlarm = maxAlarm;
            m_calib->eleMinAlarm = minAlarm;
            stored = storeCalibration(*m_calib);
            if (!stored) {
                m_calib->eleMaxAlarm = wereMax;
                m_calib->eleMinAlarm = wereMin;
            }
        }
        if (!stored) {
            // Not stored: the page shows the alarms the device keeps.
            const QSignalBlocker maxBlock(eleMaxAlarmCheck);
            // Unblocked, the toggled() slots would set m_modified again, which was cleared above,
            // and the page would count as edited after its save.
            const QSignalBlocker minBlock(eleMinAlarmCheck);
            eleMaxAlarmCheck->setChecked(m_calib->eleMaxAlarm);
            eleMinAlarmCheck->setChecked(m_calib->eleMinAlarm);
        }
    }
    (void)settings.setTemperatureUnit(tempFahrenheitRadio->isChecked() ? 1 : 0);
    // Matters when editPen() saved the page, as it then stays open: Save goes grey until the next
    // edit.
    saveButton->setEnabled(m_modified);
}

void SetupFrame::on_saveButton_clicked()
{
    m_clockTimer->stop();
    // Drops a beep still waiting, so that none sounds after the page is left.
    m_volumeTimer->stop();
    saveSettings();
    emit done();
}

void SetupFrame::on_closeButton_clicked()
{
    // Stopped before the question, so no beep sounds while it is open. The clock runs on until the
    // page is really left, because any answer but Yes returns to it.
    m_volumeTimer->stop();
    if (m_modified) {
        const int answer = Kit::MsgBox::question(this, setupText("Save Changes"),
            setupText("The settings have been modified.\nCancel anyway?"), Kit::MsgBox::Yes, Kit::MsgBox::No);
        if (answer != Kit::MsgBox::Yes)
            return;
    }
    m_clockTimer->stop();
    // The edits are dropped without being written; the widgets keep them until the next start()
    // loads the stored values again.
    m_modified = false;
    emit done();
}

} // namespace Manager
