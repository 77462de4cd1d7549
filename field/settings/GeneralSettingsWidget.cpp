/*
 * Shows general settings on one scrolling page and writes them back to the stores they came from.
 * load() fills the controls from the host's services, the encoder calibration and QSettings, and
 * keeps what it read in members. isModified() compares the controls with those members, but asks
 * the sound service afresh. save() checks both millisecond fields before it sends anything, then
 * writes each store and finally notifies the settings window. While m_loading is set, changes made
 * by the code itself do not raise showClose. load() has to run first, since the comparisons in
 * isModified() and save() rest on what it read.
 */
#include "settings/GeneralSettingsWidget.h"

#include "settings/SettingsWindow.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "devicehost/config/AppConfig.h"
#include "ipc/MessageIds.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "library/FieldKeys.h"
#include "measuring/CoordinateDisplayController.h"
#include "measuring/DefaultMeasurementState.h"

#include "base/text/Units.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <optional>

namespace Field {

namespace {
namespace general_settings {

namespace K = Field::Keys;
constexpr int kMsEditWidth = 60;
constexpr int kRowHeight = 36;
// The keypad of whole numbers without sign.
constexpr int kWholeNumberKeypad = 1;
// Kept untranslated here and translated by uiText() when shown, so a language change needs no
// update. The limits are plain text in both messages and have to be changed together with
// kMinimumMs and kMaximumMs.
constexpr char kMsrPointMessage[]
    = QT_TRANSLATE_NOOP("GeneralSettingsWidget", "The \"Display Measured Point\" has to be between 50 and 10000 ms.");
constexpr char kIntervalMessage[]
    = QT_TRANSLATE_NOOP("GeneralSettingsWidget", "The \"Realtime Refresh Rate\" has to be between 50 and 10000 ms.");

QString uiText(const char* text)
{
    return QCoreApplication::translate("GeneralSettingsWidget", text);
}

// The long unit names as Tqn::unitLongName asks for them, in its context: listed so that the
// program's translations hold them.
[[maybe_unused]] constexpr const char* kUnitLongNames[] = {
    QT_TRANSLATE_NOOP("Units", "Millimeters"),
    QT_TRANSLATE_NOOP("Units", "Centimeters"),
    QT_TRANSLATE_NOOP("Units", "Meters"),
    QT_TRANSLATE_NOOP("Units", "Inches"),
    QT_TRANSLATE_NOOP("Units", "Feet"),
};

// The languages the program ships, shown in the page's language; the entry's own name of a
// language stays the item's data, which is what the program and the host know it by.
[[maybe_unused]] constexpr const char* kLanguageNames[] = {
    QT_TRANSLATE_NOOP("GeneralSettingsWidget", "English"),
    QT_TRANSLATE_NOOP("GeneralSettingsWidget", "Greek"),
    QT_TRANSLATE_NOOP("GeneralSettingsWidget", "Russian"),
};

// Looks the stored name up as a source text: "Greek" comes out in the page's language, and a name
// without a translation is shown as it is.
QString shownLanguage(const QString& language)
{
    return QCoreApplication::translate("GeneralSettingsWidget", language.toUtf8().constData());
}

// The parent owns the new widget, so nothing here is deleted by hand.
template <class W> W* named(QWidget* parent, const char* name)
{
    auto* made = new W(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

// The layout installs itself on the box and is owned by it, so its pointer is not kept. inGroup()
// finds it again through box->layout().
QGroupBox* group(QWidget* parent, const char* name)
{
    auto* box = named<QGroupBox>(parent, name);
    new QVBoxLayout(box);
    return box;
}

// Works only for a box that already has a layout, as group() makes them. The realtime and volume
// boxes arrange their children in layouts of their own and do not go through here.
template <class W> W* inGroup(QGroupBox* box, const char* name)
{
    auto* made = named<W>(box, name);
    made->setMinimumHeight(kRowHeight);
    box->layout()->addWidget(made);
    return made;
}

Kit::LineEdit* msEdit(QWidget* parent, const char* name)
{
    auto* edit = named<Kit::LineEdit>(parent, name);
    edit->m_inputKind = kWholeNumberKeypad;
    edit->setMaximumWidth(kMsEditWidth);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

// The whole number of a text, none for an empty text or one that is not a number.
std::optional<int> wholeNumber(const QString& text)
{
    // toInt() also fails on a number too large for an int. So " 400 " gives 400, while "", "4.5"
    // and "99999999999" give none.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The fallback counts only while the key has never been stored; a stored false stays false.
bool setting(const char* key, bool fallback)
{
    return QSettings().value(QLatin1String(key), fallback).toBool();
}

int intSetting(const char* key, int fallback)
{
    return QSettings().value(QLatin1String(key), fallback).toInt();
}

} // namespace general_settings
} // namespace

// Most controls are wired through clicked or activated, which Qt sends for the user's actions and
// not for setChecked() or setCurrentIndex(). load() can therefore set them without calling these
// slots. The volume bar's valueChanged is the exception, and load() blocks it.
GeneralSettingsWidget::GeneralSettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
    setupUi();
    retranslateUi();
    // Each move of the volume bar restarts this single-shot timer, so a drag gives one beep after
    // the bar has rested for kBeepDelayMs, not one per step.
    beepTimer.setSingleShot(true);
    beepTimer.setInterval(kBeepDelayMs);
    connect(&beepTimer, &QTimer::timeout, this, &GeneralSettingsWidget::beep);
    connect(volumeCheckBox, &QCheckBox::clicked, this, &GeneralSettingsWidget::on_volumeCheckBox_clicked);
    connect(volumeScrollBar, &QScrollBar::valueChanged, this, &GeneralSettingsWidget::on_volumeScrollBar_valueChanged);
    connect(realtimePosEnb, &QCheckBox::clicked, this, &GeneralSettingsWidget::on_realtimePosEnb_clicked);
    // editingFinished comes on Return or when the field loses focus, so a half-typed number is not
    // corrected under the user's fingers.
    connect(realtimeMsrPntEdit, &QLineEdit::editingFinished, this,
        &GeneralSettingsWidget::on_realtimeMsrPntEdit_editingFinished);
    connect(realtimeIntervalEdit, &QLineEdit::editingFinished, this,
        &GeneralSettingsWidget::on_realtimeIntervalEdit_editingFinished);
    for (QComboBox* combo : { unitsCombo, languageCombo })
        connect(combo, &QComboBox::activated, this, &GeneralSettingsWidget::updateButtons);
    for (QCheckBox* check : { screenFlashCheck, vncSupportCheck, elevationMinAlarmCheck, elevationMaxAlarmCheck })
        connect(check, &QCheckBox::clicked, this, &GeneralSettingsWidget::updateButtons);
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { autoTrimEnbRadio, autoTrimDisRadio,
             realtimePosEnb, layerListVisibleRadio, layerListHiddenRadio, mirroredPlaneWarningCheckBox })
        connect(button, &QAbstractButton::clicked, this, &GeneralSettingsWidget::updateButtons);
}

GeneralSettingsWidget::~GeneralSettingsWidget() = default;

// Creates the controls without texts, which retranslateUi() sets, and without values, which load()
// sets. The object names equal the member names.
void GeneralSettingsWidget::setupUi()
{
    using namespace general_settings;
    setObjectName(QStringLiteral("GeneralSettingsWidget"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea = named<QScrollArea>(this, "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = named<QWidget>(scrollArea, "scrollAreaWidgetContents");
    gridLayout = new QGridLayout(scrollAreaWidgetContents);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    QWidget* c = scrollAreaWidgetContents;

    unitsGroup = group(c, "unitsGroup");
    unitsCombo = inGroup<QComboBox>(unitsGroup, "unitsCombo");
    languageGroup = group(c, "languageGroup");
    languageCombo = inGroup<QComboBox>(languageGroup, "languageCombo");
    screenGroup = group(c, "screenGroup");
    screenFlashCheck = inGroup<QCheckBox>(screenGroup, "screenFlashCheck");
    vncSupportCheck = inGroup<QCheckBox>(screenGroup, "vncSupportCheck");
    // Two groups a row, in reading order: three of them side by side leave no room for the
    // longer words of a translation on the device's screen.
    gridLayout->addWidget(unitsGroup, 0, 0);
    gridLayout->addWidget(languageGroup, 0, 1);
    gridLayout->addWidget(screenGroup, 1, 0);

    elevationAlarmGroup = group(c, "elevationAlarmGroup");
    elevationMinAlarmCheck = inGroup<QCheckBox>(elevationAlarmGroup, "elevationMinAlarmCheck");
    elevationMaxAlarmCheck = inGroup<QCheckBox>(elevationAlarmGroup, "elevationMaxAlarmCheck");
    // Radio buttons exclude each other among children of one parent. Giving each pair its own box
    // keeps AutoTrim and the layer list independent.
    autoTrimGroup = group(c, "autoTrimGroup");
    autoTrimEnbRadio = inGroup<QRadioButton>(autoTrimGroup, "autoTrimEnbRadio");
    autoTrimDisRadio = inGroup<QRadioButton>(autoTrimGroup, "autoTrimDisRadio");
    layerListGroup = group(c, "layerListGroup");
    layerListVisibleRadio = inGroup<QRadioButton>(layerListGroup, "layerListVisibleRadio");
    layerListHiddenRadio = inGroup<QRadioButton>(layerListGroup, "layerListHiddenRadio");
    gridLayout->addWidget(elevationAlarmGroup, 1, 1);
    gridLayout->addWidget(autoTrimGroup, 2, 0);
    gridLayout->addWidget(layerListGroup, 2, 1);

    mirroredPlaneGroup = group(c, "mirroredPlaneGroup");
    mirroredPlaneWarningCheckBox = inGroup<QCheckBox>(mirroredPlaneGroup, "mirroredPlaneWarningCheckBox");
    // Spans both columns, as do the realtime and volume groups below.
    gridLayout->addWidget(mirroredPlaneGroup, 3, 0, 1, 2);

    realtimePosGroup = named<QGroupBox>(c, "realtimePosGroup");
    auto* realtime = new QGridLayout(realtimePosGroup);
    realtimePosEnb = named<QCheckBox>(realtimePosGroup, "realtimePosEnb");
    realtimePosEnb->setMinimumHeight(kRowHeight);
    realtimeMsrPntLabel = named<QLabel>(realtimePosGroup, "realtimeMsrPntLabel");
    realtimeMsrPntEdit = msEdit(realtimePosGroup, "realtimeMsrPntEdit");
    realtimeMsrPntMsLabel = named<QLabel>(realtimePosGroup, "realtimeMsrPntMsLabel");
    realtimeIntervalLabel = named<QLabel>(realtimePosGroup, "realtimeIntervalLabel");
    realtimeIntervalEdit = msEdit(realtimePosGroup, "realtimeIntervalEdit");
    realtimeIntervalMsLabel = named<QLabel>(realtimePosGroup, "realtimeIntervalMsLabel");
    realtime->addWidget(realtimePosEnb, 0, 0, 1, 3);
    realtime->addWidget(realtimeMsrPntLabel, 1, 0);
    realtime->addWidget(realtimeMsrPntEdit, 1, 1);
    realtime->addWidget(realtimeMsrPntMsLabel, 1, 2);
    realtime->addWidget(realtimeIntervalLabel, 2, 0);
    realtime->addWidget(realtimeIntervalEdit, 2, 1);
    realtime->addWidget(realtimeIntervalMsLabel, 2, 2);
    // The label column takes the spare width, which keeps the narrow edits and their units
    // together at the right.
    realtime->setColumnStretch(0, 1);
    gridLayout->addWidget(realtimePosGroup, 4, 0, 1, 2);

    volumeGroup = named<QGroupBox>(c, "volumeGroup");
    auto* volume = new QHBoxLayout(volumeGroup);
    volumeCheckBox = named<QCheckBox>(volumeGroup, "volumeCheckBox");
    volumeCheckBox->setMinimumHeight(kRowHeight);
    volumeScrollBar = named<QScrollBar>(volumeGroup, "volumeScrollBar");
    volumeScrollBar->setOrientation(Qt::Horizontal);
    // The bar limits what it is given to 0 to 100, so the value read back from it can differ from
    // the one set.
    volumeScrollBar->setRange(0, 100);
    volumeScrollBar->setMinimumHeight(kRowHeight);
    volumeLabel = named<QLabel>(volumeGroup, "volumeLabel");
    volumeLabel->setMinimumWidth(40);
    volumeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    volume->addWidget(volumeCheckBox);
    volume->addWidget(volumeScrollBar, 1);
    volume->addWidget(volumeLabel);
    gridLayout->addWidget(volumeGroup, 5, 0, 1, 2);
    gridLayout->setColumnStretch(0, 1);
    gridLayout->setColumnStretch(1, 1);
    // Row 6 holds nothing and takes the spare height, so the groups above keep their natural size.
    // A new group needs a row before it, or this number raised.
    gridLayout->setRowStretch(6, 1);

    scrollArea->setWidget(scrollAreaWidgetContents);
    outer->addWidget(scrollArea);
}

// Holds only the fixed texts, so it can run in the constructor before any choice exists. The combo
// entries have their own retranslateChoices().
void GeneralSettingsWidget::retranslateUi()
{
    using general_settings::uiText;
    unitsGroup->setTitle(uiText("Units"));
    languageGroup->setTitle(uiText("Language"));
    screenGroup->setTitle(uiText("Screen"));
    screenFlashCheck->setText(uiText("Flash"));
    vncSupportCheck->setText(uiText("VNC Support"));
    elevationAlarmGroup->setTitle(uiText("Elevation Alarm"));
    elevationMinAlarmCheck->setText(uiText("Min. Alarm"));
    elevationMaxAlarmCheck->setText(uiText("Max. Alarm"));
    autoTrimGroup->setTitle(uiText("AutoTrim"));
    autoTrimEnbRadio->setText(uiText("Enabled"));
    autoTrimDisRadio->setText(uiText("Disabled"));
    layerListGroup->setTitle(uiText("Layer List"));
    layerListVisibleRadio->setText(uiText("Visible"));
    layerListHiddenRadio->setText(uiText("Hidden"));
    mirroredPlaneGroup->setTitle(uiText("Mirrored Plane Warning"));
    mirroredPlaneWarningCheckBox->setText(uiText("Show warning when plane is mirrored"));
    realtimePosGroup->setTitle(uiText("Show Realtime Position"));
    realtimePosEnb->setText(uiText("Enabled"));
    realtimeMsrPntLabel->setText(uiText("Display Measured Point"));
    realtimeMsrPntMsLabel->setText(uiText("ms"));
    realtimeIntervalLabel->setText(uiText("Realtime Refresh Rate"));
    realtimeIntervalMsLabel->setText(uiText("ms"));
    volumeGroup->setTitle(uiText("Sound Volume"));
    volumeCheckBox->setText(uiText("Enabled"));
}

// Makes each text again from the item's data, the unit number or the language's own name. The rows
// and the current index stay as they are, so a language change does not make the page look
// modified.
void GeneralSettingsWidget::retranslateChoices()
{
    for (int i = 0; i < unitsCombo->count(); ++i)
        unitsCombo->setItemText(i, Tqn::unitLongName(unitsCombo->itemData(i).toInt()));
    for (int i = 0; i < languageCombo->count(); ++i)
        languageCombo->setItemText(i, general_settings::shownLanguage(languageCombo->itemData(i).toString()));
}

// Qt sends LanguageChange when a translator is installed or removed, which keeps an open page in
// step with the program's language.
void GeneralSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        retranslateChoices();
    }
    QWidget::changeEvent(event);
}

// Without the services the page stays as it is. Otherwise every control is set again, and with it
// the value that isModified() later compares against.
void GeneralSettingsWidget::load()
{
    using namespace general_settings;
    Tqn::Ipc::ServiceProxies* services = serviceProxies();
    if (services == nullptr)
        return;
    // Stays set to the end, because the slots called or triggered on the way would otherwise
    // report the page as changed.
    m_loading = true;
    // The host tells which entry of the configuration list is this program's own. That entry
    // supplies the units and languages on offer; without it both combos stay empty.
    const int32_t entry = Tqn::Ipc::requestInt(Tqn::Ipc::ProgramListMsg::OwnEntry);
    const TqnSD::AppConfigList* list = Tqn::Ipc::getAppConfigList(services->appConfigList);
    const TqnSD::AppConfig* config = list != nullptr ? list->at(entry) : nullptr;

    unitsCombo->clear();
    // Ends as the row of the unit in force, as 0 if that unit is not offered, or as -1 if there
    // are no units. With units 2, 3, 4 on offer and 3 in force it becomes 1.
    m_unitIndex = -1;
    const int inForce = Tqn::currentUnitIndex();
    if (config != nullptr) {
        for (int32_t i = 0; i < config->unitCount(); ++i) {
            const int unit = config->unit(i);
            // The text is for the user, the unit number kept as data is what save() reads, so rows
            // may come in any order.
            unitsCombo->addItem(Tqn::unitLongName(unit), unit);
            if (unit == inForce && m_unitIndex < 0)
                m_unitIndex = i;
        }
    }
    if (m_unitIndex < 0 && unitsCombo->count() > 0)
        m_unitIndex = 0;
    unitsCombo->setCurrentIndex(m_unitIndex);
    Kit::setComboItemHeight(unitsCombo);

    languageCombo->clear();
    m_languageIndex = -1;
    if (config != nullptr) {
        for (int32_t i = 0; i < config->languageCount(); ++i) {
            const QString language = QString::fromStdU16String(config->language(i));
            languageCombo->addItem(shownLanguage(language), language);
        }
        m_languageIndex = config->runLangIdx();
    }
    // A negative index from the configuration means no language was chosen. The entry is then
    // found by its data and not its text, since the text may be translated.
    languageCombo->setCurrentIndex(m_languageIndex >= 0 ? m_languageIndex
                                                        : languageCombo->findData(QStringLiteral("English"),
                                                            Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
    // A device whose language was never chosen runs in English, which the page shows: that is
    // the language loaded, so that the page left unchanged asks nothing and switches no language.
    m_languageIndex = languageCombo->currentIndex();
    Kit::setComboItemHeight(languageCombo);

    // Both values are remembered as well as shown; save() also needs the VNC value to tell whether
    // a restart is due.
    m_flashScreen = services->settings->getFlashScreen();
    m_vncSupport = services->settings->getVncSupport();
    screenFlashCheck->setChecked(m_flashScreen);
    vncSupportCheck->setChecked(m_vncSupport);

    m_autoTrim = setting(FieldMeasuring::kEnableAutoTrimKey, false);
    m_showRealtimePosition = setting(FieldMeasuring::kShowRealtimePositionKey, true);
    m_msrPointDelay = intSetting(FieldMeasuring::kRealtimePositionMsrPointDelayKey, 1000);
    m_realtimeInterval = intSetting(FieldMeasuring::kRealtimePosIntervalKey, 400);
    m_showLayerList = setting(K::kShowLayerList, true);
    m_mirroredPlaneWarning = setting(K::kShowPlaneMirroredWarning, false);
    autoTrimEnbRadio->setChecked(m_autoTrim);
    autoTrimDisRadio->setChecked(!m_autoTrim);
    realtimePosEnb->setChecked(m_showRealtimePosition);
    // setChecked() sends no clicked signal, so the slot is called directly. It enables the rows
    // and fills both edits from m_msrPointDelay and m_realtimeInterval, which therefore have to be
    // read before this point.
    on_realtimePosEnb_clicked(m_showRealtimePosition);
    layerListVisibleRadio->setChecked(m_showLayerList);
    layerListHiddenRadio->setChecked(!m_showLayerList);
    mirroredPlaneWarningCheckBox->setChecked(m_mirroredPlaneWarning);

    // Without a calibration both alarms show as off, and storeAlarms() has nothing to write to.
    const std::shared_ptr<TqnSD::MsrCalib> calibration = services->encoders->loadCalibration(true);
    m_minAlarm = calibration && calibration->eleMinAlarm;
    m_maxAlarm = calibration && calibration->eleMaxAlarm;
    elevationMinAlarmCheck->setChecked(m_minAlarm);
    elevationMaxAlarmCheck->setChecked(m_maxAlarm);

    const int volume = services->sound->getVolume();
    {
        // valueChanged would start the beep timer, which m_loading does not prevent, and the page
        // would beep on opening. With the signal blocked, the label has to be set by hand below.
        const QSignalBlocker quiet(volumeScrollBar);
        volumeScrollBar->setValue(volume);
    }
    volumeLabel->setText(QString::number(volumeScrollBar->value()));
    volumeCheckBox->setChecked(services->sound->isEnabled());
    enableVolume(volumeCheckBox->isChecked());
    m_loading = false;
}

// Returns false, with nothing written, when the services or the window are missing or a
// millisecond field is refused. The values remembered by load() are not renewed here.
bool GeneralSettingsWidget::save()
{
    using namespace general_settings;
    Tqn::Ipc::ServiceProxies* services = serviceProxies();
    SettingsWindow* window = settingsWindowOf(this);
    if (services == nullptr || window == nullptr)
        return false;
    // Checked before anything is sent: a refused page leaves every store as it was.
    if (!checkMsEdit(realtimeMsrPntEdit, kMsrPointMessage) || !checkMsEdit(realtimeIntervalEdit, kIntervalMessage))
        return false;
    // Drops a beep still waiting from the last move of the volume bar.
    beepTimer.stop();

    const int unitRow = unitsCombo->currentIndex();
    // The row is -1 when no units were offered, and then the unit in force is left alone.
    if (unitRow >= 0) {
        const int unit = unitsCombo->itemData(unitRow).toInt();
        if (unit >= 0 && unit < Tqn::kUnitCount)
            window->setLengthUnit(unit);
    }
    (void)services->settings->setFlashScreen(screenFlashCheck->isChecked());
    window->setFlashScreen(screenFlashCheck->isChecked());
    (void)services->settings->setVncSupport(vncSupportCheck->isChecked());
    // Reports its own failure to the user and returns nothing, so the remaining settings are
    // stored either way.
    storeAlarms();
    (void)services->sound->setVolume(std::clamp(volumeScrollBar->value(), 0, 100));
    (void)services->sound->setEnabled(volumeCheckBox->isChecked());

    QSettings settings;
    settings.setValue(QLatin1String(FieldMeasuring::kEnableAutoTrimKey), autoTrimEnbRadio->isChecked());
    settings.setValue(QLatin1String(FieldMeasuring::kShowRealtimePositionKey), realtimePosEnb->isChecked());
    // Taking the value without a test is allowed here because checkMsEdit() has already returned
    // true for both fields.
    settings.setValue(
        QLatin1String(FieldMeasuring::kRealtimePositionMsrPointDelayKey), *wholeNumber(realtimeMsrPntEdit->text()));
    settings.setValue(
        QLatin1String(FieldMeasuring::kRealtimePosIntervalKey), *wholeNumber(realtimeIntervalEdit->text()));
    settings.setValue(QLatin1String(K::kShowLayerList), layerListVisibleRadio->isChecked());
    settings.setValue(QLatin1String(K::kShowPlaneMirroredWarning), mirroredPlaneWarningCheckBox->isChecked());
    // Writes the values out now, before the window is asked to reload the measuring settings or
    // end the program.
    settings.sync();

    // The row is compared with the one load() left selected, so an untouched combo switches
    // nothing. The window gets the language's stored name, not the translated text.
    if (languageCombo->currentIndex() != m_languageIndex)
        window->updateLanguage(languageCombo->currentData().toString());
    // A changed VNC setting ends the program with an exit code of its own; an unchanged one lets
    // it run on. This follows the writes above, so they are done by then.
    if (vncSupportCheck->isChecked() != m_vncSupport)
        window->endProgram(kVncRestartExitCode);
    window->reloadMeasuringSettings();
    return true;
}

// Relies on save() having found the services, since the pointer is used here without a test.
void GeneralSettingsWidget::storeAlarms()
{
    Tqn::Ipc::Encoders& encoders = *serviceProxies()->encoders;
    // Reads the calibration again instead of relying on the flags from load(), so the comparison
    // and the copy start from what the device holds now.
    const std::shared_ptr<TqnSD::MsrCalib> held = encoders.loadCalibration(true);
    if (!held)
        return;
    const bool minAlarm = elevationMinAlarmCheck->isChecked();
    const bool maxAlarm = elevationMaxAlarmCheck->isChecked();
    // Nothing is sent or written to disk when both flags already match.
    if (minAlarm == held->eleMinAlarm && maxAlarm == held->eleMaxAlarm)
        return;
    // Changes a copy, because the loaded object is shared. All other calibration values go back
    // exactly as they were read.
    TqnSD::MsrCalib copy(*held);
    copy.eleMinAlarm = minAlarm;
    copy.eleMaxAlarm = maxAlarm;
    // A calibration the host refused must not be made permanent: the device would keep an old
    // copy on its disk while the page believes the alarms are set. A write to the disk that fails
    // is told the same way.
    if (!encoders.storeCalibration(copy) || !Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration)) {
        // Reached when either step fails; the short-circuit above asks for the disk write only
        // after the host has accepted the calibration.
        Kit::MsgBox::customButtons(this, tr("Save Failed"),
            tr("The elevation alarms could not be stored in the device calibration."), tr("Ok"), QString(), QString(),
            -1);
        return;
    }
}

// Reports no change while the services are missing, since there is nothing to compare with or save
// to.
bool GeneralSettingsWidget::isModified()
{
    using namespace general_settings;
    Tqn::Ipc::ServiceProxies* services = serviceProxies();
    if (services == nullptr)
        return false;
    // Compares cheap in-memory values first; the sound service is asked only if these all match.
    if (unitsCombo->currentIndex() != m_unitIndex || languageCombo->currentIndex() != m_languageIndex
        || screenFlashCheck->isChecked() != m_flashScreen || vncSupportCheck->isChecked() != m_vncSupport
        || elevationMinAlarmCheck->isChecked() != m_minAlarm || elevationMaxAlarmCheck->isChecked() != m_maxAlarm)
        return true;
    // Compared with the service's volume at this moment, not with a value from load(), so a volume
    // changed elsewhere in the meantime also counts as a change.
    if (services->sound->getVolume() != volumeScrollBar->value())
        return true;
    if (services->sound->isEnabled() != volumeCheckBox->isChecked())
        return true;
    if (autoTrimEnbRadio->isChecked() != m_autoTrim || realtimePosEnb->isChecked() != m_showRealtimePosition)
        return true;
    // An empty or unreadable field counts as 0 and so differs from a loaded delay such as 1000.
    if (wholeNumber(realtimeMsrPntEdit->text()).value_or(0) != m_msrPointDelay
        || wholeNumber(realtimeIntervalEdit->text()).value_or(0) != m_realtimeInterval)
        return true;
    return layerListVisibleRadio->isChecked() != m_showLayerList
        || mirroredPlaneWarningCheckBox->isChecked() != m_mirroredPlaneWarning;
}

// Uses the bar's position when the timer fires, which is where the user left it.
void GeneralSettingsWidget::beep()
{
    if (Tqn::Ipc::ServiceProxies* services = serviceProxies())
        services->sound->testVolume(volumeScrollBar->value());
}

void GeneralSettingsWidget::on_volumeCheckBox_clicked()
{
    enableVolume(volumeCheckBox->isChecked());
}

// The label and the beep follow every change, while showClose is raised only outside load().
void GeneralSettingsWidget::on_volumeScrollBar_valueChanged(int value)
{
    volumeLabel->setText(QString::number(value));
    beepTimer.start();
    if (!m_loading)
        emit showClose(false);
}

// Serves the user's click and load() alike. Each toggle puts the loaded delays back and drops what
// was typed. That matters because save() checks both fields even while their rows are disabled,
// where the user could not correct a bad number.
void GeneralSettingsWidget::on_realtimePosEnb_clicked(bool checked)
{
    enableRealtimeRows(checked);
    // load() calls this with m_loading already set. Restoring the earlier value instead of writing
    // false keeps the rest of load() quiet.
    const bool wasLoading = m_loading;
    m_loading = true;
    realtimeMsrPntEdit->setText(QString::number(m_msrPointDelay));
    realtimeIntervalEdit->setText(QString::number(m_realtimeInterval));
    m_loading = wasLoading;
}

void GeneralSettingsWidget::on_realtimeMsrPntEdit_editingFinished()
{
    finishMsEdit(realtimeMsrPntEdit, general_settings::kMsrPointMessage);
}

void GeneralSettingsWidget::on_realtimeIntervalEdit_editingFinished()
{
    finishMsEdit(realtimeIntervalEdit, general_settings::kIntervalMessage);
}

// Corrects the field when editing ends: a number outside the range moves to the nearer limit, and
// an empty text counts as 0 and ends at kMinimumMs. The user gets a message only if something had
// to be corrected.
void GeneralSettingsWidget::finishMsEdit(Kit::LineEdit* edit, const char* message)
{
    using namespace general_settings;
    if (m_loading)
        return;
    const std::optional<int> typed = wholeNumber(edit->text());
    const int clamped = std::clamp(typed.value_or(0), kMinimumMs, kMaximumMs);
    m_loading = true;
    // The corrected text goes in before the message opens. The message takes the focus, which can
    // finish the edit a second time, and by then the field holds a valid number, so no second
    // message follows.
    edit->setText(QString::number(clamped));
    m_loading = false;
    if (!typed || *typed != clamped)
        Kit::MsgBox::customButtons(
            this, tr("Invalid Realtime Position"), uiText(message), tr("Ok"), QString(), QString(), -1);
    updateButtons();
}

// The strict check for save(), which may run while a field is still being edited. It leaves the
// text as typed, and both limits themselves are accepted.
bool GeneralSettingsWidget::checkMsEdit(Kit::LineEdit* edit, const char* message)
{
    using namespace general_settings;
    const std::optional<int> typed = wholeNumber(edit->text());
    if (typed && *typed >= kMinimumMs && *typed <= kMaximumMs)
        return true;
    Kit::MsgBox::customButtons(
        this, tr("Invalid Realtime Position"), uiText(message), tr("Ok"), QString(), QString(), -1);
    return false;
}

// Signals that something was touched without checking whether a value really differs; that
// question is left to isModified().
void GeneralSettingsWidget::updateButtons()
{
    if (!m_loading)
        emit showClose(false);
}

// The check box is not in the list, so the user can always turn the rows on again.
void GeneralSettingsWidget::enableRealtimeRows(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*> { realtimeMsrPntLabel, realtimeMsrPntEdit, realtimeMsrPntMsLabel,
             realtimeIntervalLabel, realtimeIntervalEdit, realtimeIntervalMsLabel })
        w->setEnabled(on);
}

// Affects the bar and its number only; the check box stays usable, and the bar keeps its value
// while disabled.
void GeneralSettingsWidget::enableVolume(bool on)
{
    volumeLabel->setEnabled(on);
    volumeScrollBar->setEnabled(on);
}

} // namespace Field
