/*
 * Keeps three things in step: the widgets, a few member fields and the stores, which are
 * QSettings, the layer list folder and the encoder service. load fills the form from the stores,
 * slots copy clicks and the chosen list name into the members, and save checks the typed lengths
 * before writing. isModified holds no dirty flag; it reads the stores again and compares. The
 * typed lengths, the motion labels and the sampling bar have no member copy, so save and
 * isModified read them straight from the widgets. Most slots end in report, which settles the
 * current list name and emits showClose.
 */
#include "settings/MsrSettingsWidget.h"

#include "settings/DialogRunner.h"
#include "settings/EditLayerPropertiesDlg.h"

#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "core/DeviceFolders.h"
#include "core/LayerPropertyList.h"
#include "core/ProcessState.h"
#include "ipc/MessageIds.h"
#include "kit/BrowseDlg.h"
#include "kit/Dialog.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/PromptDlg.h"
#include "library/FieldKeys.h"
#include "measuring/ExternalDevicesController.h"
#include "measuring/WarningDialog.h"
#include "projects/ProjectKeys.h"

#include "base/text/Units.h"
#include "measurement/calibration/MsrCalib.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace Field {

namespace {
namespace msr_settings {

namespace K = Field::Keys;
constexpr int kRowHeight = 36;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 48;
// The keypad of decimal numbers without sign, and the full keyboard.
constexpr int kDecimalKeypad = 3;
constexpr int kFullKeyboard = 8;
constexpr int kPromptRaise = 100;
// The tolerance and the radii are in millimetres, the unit typedLength converts to before save
// stores them. The two defaults apply while their key has not been stored.
constexpr double kDefaultTolerance = 0.5;
constexpr double kDefaultMaxArcRadius = 9999.9;
constexpr double kSmallestArcRadius = 0.1;
constexpr double kSamplingBase = 0.5;
constexpr double kSamplingStep = 0.2;
constexpr int kHighestSamplingLevel = 10;
constexpr char kLayerPropsSuffix[] = ".layprops";
// Only marked for translation here; typedLength looks the text up through pageText when it shows
// it. The context named in the macro must stay the one pageText uses, or the lookup finds no
// translation and the English text appears.
constexpr char kToleranceMessage[]
    = QT_TRANSLATE_NOOP("MsrSettingsWidget", "The \"Tolerance\" has to be a number greater than 0.");
constexpr char kRadiusMessage[]
    = QT_TRANSLATE_NOOP("MsrSettingsWidget", "The \"Max. Arc Radius\" has to be a number greater than 0.");

// Captions of the form and messages of the page live in two translation contexts. A text moved
// between uiText and pageText loses its translation until the catalogue follows.
QString uiText(const char* text)
{
    return QCoreApplication::translate("MsrSettingsWidgetClass", text);
}

QString pageText(const char* text)
{
    return QCoreApplication::translate("MsrSettingsWidget", text);
}

// The parent owns the made widget, so nothing here is deleted by hand. The object name equals the
// member name.
template <class W> W* named(QWidget* parent, const char* name)
{
    auto* made = new W(parent);
    made->setObjectName(QLatin1String(name));
    return made;
}

// The motion bars start at 1, because their check boxes express "off"; the sampling bar starts at
// 0, which is a level of its own. Qt's default page step of 10 would jump across the whole range
// with one click beside the handle, hence 1.
QScrollBar* levelBar(QWidget* parent, const char* name, int minimum)
{
    auto* bar = named<QScrollBar>(parent, name);
    bar->setOrientation(Qt::Horizontal);
    bar->setRange(minimum, kHighestSamplingLevel);
    bar->setPageStep(1);
    bar->setMinimumHeight(kRowHeight);
    return bar;
}

void critical(QWidget* parent, const QString& title, const QString& text)
{
    Kit::MsgBox::customButtons(parent, title, text, pageText("Ok"), QString(), QString(), -1);
}

// load and isModified both read through this and have to pass the same fallback for a key. With
// different ones, a key that was never stored would make an untouched page count as modified.
bool flag(const char* key, bool fallback)
{
    return QSettings().value(QLatin1String(key), fallback).toBool();
}

double storedTolerance()
{
    return QSettings().value(QLatin1String(K::kDefaultInterpolationTolerance), kDefaultTolerance).toDouble();
}

double storedRadius()
{
    return std::max(
        kSmallestArcRadius, QSettings().value(QLatin1String(K::kMaxArcRad), kDefaultMaxArcRadius).toDouble());
}

// samplingLevel is not limited, but the bar that load fills is. The same limits are needed here
// for isModified: a stored 4.1 gives level 18, the bar stops at 10, and this returns 10 as well.
int storedSamplingLevel()
{
    QSettings settings;
    settings.beginGroup(QLatin1String(FieldMeasuring::kSamplingGroup));
    const double tolerance
        = settings
              .value(QLatin1String(FieldMeasuring::kSamplingToleranceKey), FieldMeasuring::kDefaultSamplingTolerance)
              .toDouble();
    return std::clamp(MsrSettingsWidget::samplingLevel(tolerance), 0, kHighestSamplingLevel);
}

QString layerPropsFile(const QString& name)
{
    return QDir(FieldCore::layerPropsDir()).filePath(name + QLatin1String(kLayerPropsSuffix));
}

} // namespace msr_settings
} // namespace

// The widgets must exist before they can be connected, so setupUi comes first. The form holds no
// stored values until load is called.
MsrSettingsWidget::MsrSettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
    setupUi();
    retranslateUi();
    // clicked is emitted for the user's clicks but not for setChecked. With toggled, load would
    // run updateFields while part of the form still held old values. The list type is spelled out
    // because check boxes and radio buttons share no deducible element type.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*> { defaultLayerApplyMsrCheck,
             interpolStandardRadio, interpolTangentRadio, alongYAxisCheck, onScreenRemoteCheck, projectionCheck })
        connect(button, &QAbstractButton::clicked, this, &MsrSettingsWidget::updateFields);
    for (Kit::LineEdit* edit : { toleranceEdit, maxArcRadEdit })
        connect(edit, &QLineEdit::editingFinished, this, &MsrSettingsWidget::updateFields);
    // toggled, unlike clicked, also follows setChecked, so the rows react when load sets the
    // boxes.
    connect(inclinationChangeCheckBox, &QCheckBox::toggled, inclinationChangeScrollBar, &QWidget::setEnabled);
    connect(inclinationChangeCheckBox, &QCheckBox::toggled, inclinationChangeLabel, &QWidget::setEnabled);
    connect(inclinationChangeCheckBox, &QCheckBox::toggled, this, &MsrSettingsWidget::onUpdateInclinationChangeLabel);
    connect(inclinationChangeScrollBar, &QScrollBar::valueChanged, this,
        &MsrSettingsWidget::onUpdateInclinationChangeLabel);
    connect(hitDetectionCheckBox, &QCheckBox::toggled, hitDetectionScrollBar, &QWidget::setEnabled);
    connect(hitDetectionCheckBox, &QCheckBox::toggled, hitDetectionLabel, &QWidget::setEnabled);
    connect(hitDetectionCheckBox, &QCheckBox::toggled, this, &MsrSettingsWidget::onUpdateHitDetectionLabel);
    connect(hitDetectionScrollBar, &QScrollBar::valueChanged, this, &MsrSettingsWidget::onUpdateHitDetectionLabel);
    // The on_ slots are connected by hand. Adding QMetaObject::connectSlotsByName would connect
    // those with matching names and signals a second time, and one click on Add would then ask for
    // two names.
    connect(defaultLayerNamesCombo, &QComboBox::currentTextChanged, this,
        &MsrSettingsWidget::on_defaultLayerNamesCombo_currentIndexChanged);
    connect(defaultLayerAddButton, &QPushButton::clicked, this, &MsrSettingsWidget::on_defaultLayerAddButton_clicked);
    connect(defaultLayerEditButton, &QPushButton::clicked, this, &MsrSettingsWidget::on_defaultLayerEditButton_clicked);
    connect(samplingToleranceScrollbar, &QScrollBar::valueChanged, this,
        &MsrSettingsWidget::on_samplingToleranceScrollbar_valueChanged);
}

MsrSettingsWidget::~MsrSettingsWidget() = default;

void MsrSettingsWidget::setupUi()
{
    using namespace msr_settings;
    setObjectName(QStringLiteral("MsrSettingsWidgetClass"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    scrollArea = named<QScrollArea>(this, "scrollArea");
    scrollArea->setFrameShape(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = named<QWidget>(scrollArea, "scrollAreaWidgetContents");
    auto* column = new QVBoxLayout(scrollAreaWidgetContents);
    QWidget* c = scrollAreaWidgetContents;

    defaultLayerGroup = named<QGroupBox>(c, "defaultLayerGroup");
    auto* layers = new QGridLayout(defaultLayerGroup);
    defaultLayerApplyMsrCheck = named<QCheckBox>(defaultLayerGroup, "defaultLayerApplyMsrCheck");
    defaultLayerApplyMsrCheck->setMinimumHeight(kRowHeight);
    defaultLayerNamesCombo = named<QComboBox>(defaultLayerGroup, "defaultLayerNamesCombo");
    defaultLayerNamesCombo->setMinimumHeight(kButtonHeight);
    defaultLayerAddButton = named<QPushButton>(defaultLayerGroup, "defaultLayerAddButton");
    defaultLayerEditButton = named<QPushButton>(defaultLayerGroup, "defaultLayerEditButton");
    for (QPushButton* button : { defaultLayerAddButton, defaultLayerEditButton }) {
        button->setMinimumSize(kButtonWidth, kButtonHeight);
        // Inside a QDialog push buttons are auto-default, and Enter pressed in one of the edits
        // could then trigger Add or Edit.
        button->setAutoDefault(false);
    }
    layers->addWidget(defaultLayerApplyMsrCheck, 0, 0, 1, 3);
    layers->addWidget(defaultLayerNamesCombo, 1, 0);
    layers->addWidget(defaultLayerAddButton, 1, 1);
    layers->addWidget(defaultLayerEditButton, 1, 2);
    layers->setColumnStretch(0, 1);
    column->addWidget(defaultLayerGroup);

    interpolationGroup = named<QGroupBox>(c, "interpolationGroup");
    auto* interpolation = new QGridLayout(interpolationGroup);
    toleranceLabel = named<QLabel>(interpolationGroup, "toleranceLabel");
    toleranceEdit = named<Kit::LineEdit>(interpolationGroup, "toleranceEdit");
    toleranceUnitsLabel = named<QLabel>(interpolationGroup, "toleranceUnitsLabel");
    maxArcRadLabel = named<QLabel>(interpolationGroup, "maxArcRadLabel");
    maxArcRadEdit = named<Kit::LineEdit>(interpolationGroup, "maxArcRadEdit");
    maxArcRadUnitsLabel = named<QLabel>(interpolationGroup, "maxArcRadUnitsLabel");
    for (Kit::LineEdit* edit : { toleranceEdit, maxArcRadEdit }) {
        edit->m_inputKind = kDecimalKeypad;
        edit->setMinimumHeight(kRowHeight);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // Both radios have the same parent, so Qt keeps them exclusive: checking the standard one in
    // load unchecks the tangential one, which is the one updateFields reads.
    interpolStandardRadio = named<QRadioButton>(interpolationGroup, "interpolStandardRadio");
    interpolTangentRadio = named<QRadioButton>(interpolationGroup, "interpolTangentRadio");
    // Tangential interpolation is not offered; the pair stays for the stored key.
    interpolStandardRadio->hide();
    interpolTangentRadio->hide();
    interpolation->addWidget(toleranceLabel, 0, 0);
    interpolation->addWidget(toleranceEdit, 0, 1);
    interpolation->addWidget(toleranceUnitsLabel, 0, 2);
    interpolation->addWidget(maxArcRadLabel, 1, 0);
    interpolation->addWidget(maxArcRadEdit, 1, 1);
    interpolation->addWidget(maxArcRadUnitsLabel, 1, 2);
    interpolation->addWidget(interpolStandardRadio, 2, 0);
    interpolation->addWidget(interpolTangentRadio, 2, 1);
    interpolation->setColumnStretch(0, 1);
    column->addWidget(interpolationGroup);

    axisGroupBox = named<QGroupBox>(c, "axisGroupBox");
    alongYAxisCheck = named<QCheckBox>(axisGroupBox, "alongYAxisCheck");
    (new QVBoxLayout(axisGroupBox))->addWidget(alongYAxisCheck);
    column->addWidget(axisGroupBox);
    projectionCheckGroupBox = named<QGroupBox>(c, "projectionCheckGroupBox");
    projectionCheck = named<QCheckBox>(projectionCheckGroupBox, "projectionCheck");
    (new QVBoxLayout(projectionCheckGroupBox))->addWidget(projectionCheck);
    column->addWidget(projectionCheckGroupBox);

    motionDetectionGroupBox = named<QGroupBox>(c, "motionDetectionGroupBox");
    auto* motion = new QGridLayout(motionDetectionGroupBox);
    inclinationChangeCheckBox = named<QCheckBox>(motionDetectionGroupBox, "inclinationChangeCheckBox");
    inclinationChangeScrollBar = levelBar(motionDetectionGroupBox, "inclinationChangeScrollBar", 1);
    inclinationChangeLabel = named<QLabel>(motionDetectionGroupBox, "inclinationChangeLabel");
    hitDetectionCheckBox = named<QCheckBox>(motionDetectionGroupBox, "hitDetectionCheckBox");
    hitDetectionScrollBar = levelBar(motionDetectionGroupBox, "hitDetectionScrollBar", 1);
    hitDetectionLabel = named<QLabel>(motionDetectionGroupBox, "hitDetectionLabel");
    // The check boxes start unchecked and emit no toggled for that, so the rows are brought to the
    // matching disabled state by hand.
    for (QWidget* w : std::initializer_list<QWidget*> {
             inclinationChangeScrollBar, inclinationChangeLabel, hitDetectionScrollBar, hitDetectionLabel })
        w->setEnabled(false);
    inclinationChangeLabel->setText(QStringLiteral("0"));
    hitDetectionLabel->setText(QStringLiteral("0"));
    motion->addWidget(inclinationChangeCheckBox, 0, 0);
    motion->addWidget(inclinationChangeScrollBar, 0, 1);
    motion->addWidget(inclinationChangeLabel, 0, 2);
    motion->addWidget(hitDetectionCheckBox, 1, 0);
    motion->addWidget(hitDetectionScrollBar, 1, 1);
    motion->addWidget(hitDetectionLabel, 1, 2);
    motion->setColumnStretch(1, 1);
    column->addWidget(motionDetectionGroupBox);

    samplingToleranceGroup = named<QGroupBox>(c, "samplingToleranceGroup");
    auto* sampling = new QHBoxLayout(samplingToleranceGroup);
    samplingToleranceScrollbar = levelBar(samplingToleranceGroup, "samplingToleranceScrollbar", 0);
    samplingToleranceLabel = named<QLabel>(samplingToleranceGroup, "samplingToleranceLabel");
    sampling->addWidget(samplingToleranceScrollbar, 1);
    sampling->addWidget(samplingToleranceLabel);
    column->addWidget(samplingToleranceGroup);

    onScreenRemoteGroup = named<QGroupBox>(c, "onScreenRemoteGroup");
    onScreenRemoteCheck = named<QCheckBox>(onScreenRemoteGroup, "onScreenRemoteCheck");
    (new QVBoxLayout(onScreenRemoteGroup))->addWidget(onScreenRemoteCheck);
    column->addWidget(onScreenRemoteGroup);
    column->addStretch(1);

    // The contents get their layout and widgets before they are handed over; QScrollArea may not
    // show contents whose layout is set afterwards.
    scrollArea->setWidget(scrollAreaWidgetContents);
    outer->addWidget(scrollArea);
}

// Runs again on each language change. It replaces captions but no entered values and no list
// names, so unsaved edits survive.
void MsrSettingsWidget::retranslateUi()
{
    using msr_settings::uiText;
    defaultLayerGroup->setTitle(uiText("Default Layer Properties"));
    defaultLayerApplyMsrCheck->setText(uiText("Automatic apply while measuring."));
    defaultLayerAddButton->setText(uiText("Add"));
    defaultLayerEditButton->setText(uiText("Edit"));
    interpolationGroup->setTitle(uiText("Interpolation"));
    toleranceLabel->setText(uiText("Tolerance"));
    maxArcRadLabel->setText(uiText("Max. Arc Radius"));
    interpolStandardRadio->setText(uiText("Standard"));
    interpolTangentRadio->setText(uiText("Tangential"));
    axisGroupBox->setTitle(uiText("Axis direction"));
    alongYAxisCheck->setText(uiText("First line is Y-Axis"));
    projectionCheckGroupBox->setTitle(uiText("Projection Check"));
    projectionCheck->setText(uiText("Show warning when projection can be inaccurate."));
    motionDetectionGroupBox->setTitle(uiText("Motion detection"));
    inclinationChangeCheckBox->setText(uiText("Inclination change"));
    hitDetectionCheckBox->setText(uiText("Hit detection"));
    samplingToleranceGroup->setTitle(uiText("Sampling mode tolerance level"));
    onScreenRemoteGroup->setTitle(uiText("On-screen Remote Controls"));
    onScreenRemoteCheck->setText(uiText("Show On-screen Remote Controls"));
    // The unit labels follow the unit from the first loading on.
    if (toleranceUnitsLabel->text().isEmpty()) {
        toleranceUnitsLabel->setText(uiText("mm"));
        maxArcRadUnitsLabel->setText(uiText("mm"));
    }
}

void MsrSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// Dividing by the unit's factor turns millimetres into the unit. With a factor of 10 and one
// decimal for lengths, 0.5 mm shows as "0.05"; without the extra decimal it would be rounded too
// coarsely. typedLength multiplies by the same factor on the way back.
QString MsrSettingsWidget::toleranceText(double mm, int unit)
{
    return QString::number(mm / Tqn::unitFactor(unit), 'f', Tqn::unitDecimals(unit) + 1);
}

// Rounds to the nearest level, which also absorbs binary fractions that miss a level by a hair.
// 1.1 gives 0.6 / 0.2 + 0.5 = 3.5 and so level 3; 0.75 gives 1.25 + 0.5 = 1.75 and so level 1.
// Tolerances well below 0.5 give negative levels.
int MsrSettingsWidget::samplingLevel(double tolerance)
{
    return int(std::floor((tolerance - msr_settings::kSamplingBase) / msr_settings::kSamplingStep + 0.5));
}

QStringList MsrSettingsWidget::folderListNames()
{
    using namespace msr_settings;
    // Without a device host there is no settings folder, and no list to offer.
    QStringList names;
    if (!FieldCore::hasDeviceFolders())
        return names;
    const QDir folder(FieldCore::layerPropsDir());
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Unsorted)) {
        const QString fileName = file.fileName();
        // sizeof counts the terminating zero, so 10 - 1 = 9 characters are cut: "walls.layprops"
        // becomes "walls". The comparison is case-sensitive, and files with other endings are
        // passed over.
        if (fileName.endsWith(QLatin1String(kLayerPropsSuffix)))
            names.append(fileName.left(fileName.size() - int(sizeof(kLayerPropsSuffix) - 1)));
    }
    return names;
}

void MsrSettingsWidget::refill()
{
    // clear and addItems change the combo's current text. Without the flag the slot would take
    // those passing texts for the user's choice and overwrite m_currentListName, which is still
    // needed below to find the entry again.
    m_refilling = true;
    m_listNames = folderListNames();
    defaultLayerNamesCombo->clear();
    defaultLayerNamesCombo->addItems(m_listNames);
    m_refilling = false;
    const int index = defaultLayerNamesCombo->findText(m_currentListName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The flag is already down, so a change of index does run the slot. It sets the same name
    // again and emits showClose with the present m_close, which is why callers must expect that
    // signal from here.
    if (index >= 0)
        defaultLayerNamesCombo->setCurrentIndex(index);
    Kit::setComboItemHeight(defaultLayerNamesCombo);
}

// Adopts the list shown by the combo when no name is current. After a deletion, for example, the
// name is empty and the first remaining list becomes current. With no lists the text is empty too,
// so Edit is disabled and the apply box unchecked. That setChecked emits no clicked, so
// m_applyInMsr keeps its value until updateFields next runs.
void MsrSettingsWidget::report(bool emitClose)
{
    if (m_currentListName.isEmpty())
        m_currentListName = defaultLayerNamesCombo->currentText();
    defaultLayerEditButton->setEnabled(!m_currentListName.isEmpty());
    if (m_currentListName.isEmpty())
        defaultLayerApplyMsrCheck->setChecked(false);
    if (emitClose)
        emit showClose(m_close);
}

void MsrSettingsWidget::load()
{
    using namespace msr_settings;
    // Stays false without services, without a calibration, or with the default gravity, and the
    // motion group is then hidden. Hiding changes the view alone: the levels are still read below
    // and sent back by save.
    bool ownGravity = false;
    if (Tqn::Ipc::ServiceProxies* services = serviceProxies()) {
        const std::shared_ptr<TqnSD::MsrCalib> calibration = services->encoders->loadCalibration(true);
        ownGravity = calibration && !calibration->hasDefaultGravity();
    }
    motionDetectionGroupBox->setVisible(ownGravity);

    // Reset before refill, whose index change may already emit showClose. The stored name is read
    // before it too, because refill selects the entry by that name.
    m_close = false;
    m_currentListName = QSettings().value(QLatin1String(K::kLastLayerProperty)).toString();
    refill();
    m_applyInMsr = flag(K::kApplyLayerPropertyInMsr, true);
    defaultLayerApplyMsrCheck->setChecked(m_applyInMsr);
    (void)flag(K::kInterpolateTangent, false);
    // The stored value is read but not used, as the page offers standard interpolation alone. If
    // true was stored, isModified reports a change until save has written false.
    m_tangential = false;
    interpolStandardRadio->setChecked(true);
    m_alongYAxis = flag(FieldProjects::Keys::kAlongYAxis, false);
    m_onScreenRemote = flag(K::kShowOnScreenRemote, false);
    m_projectionCheck = flag(FieldMeasuring::kCheckProjectionKey, true);
    alongYAxisCheck->setChecked(m_alongYAxis);
    onScreenRemoteCheck->setChecked(m_onScreenRemote);
    projectionCheck->setChecked(m_projectionCheck);

    const int unit = Tqn::currentUnitIndex();
    toleranceUnitsLabel->setText(Tqn::unitName(unit));
    maxArcRadUnitsLabel->setText(Tqn::unitName(unit));
    toleranceEdit->setText(toleranceText(storedTolerance(), unit));
    maxArcRadEdit->setText(Tqn::formatLengthIn(storedRadius(), unit));

    // A level of 0 means off. For plane = 0 the box is unchecked, the bar stops at its minimum of
    // 1 and the label shows "0"; ticking the box afterwards gives level 1. Without services the
    // row values stay as they were.
    if (Tqn::Ipc::ServiceProxies* services = serviceProxies()) {
        int32_t hit = 0;
        int32_t plane = 0;
        services->encoders->getMotionSensitivity(hit, plane);
        inclinationChangeCheckBox->setChecked(plane > 0);
        inclinationChangeScrollBar->setValue(plane);
        hitDetectionCheckBox->setChecked(hit > 0);
        hitDetectionScrollBar->setValue(hit);
    }
    for (QCheckBox* check : { inclinationChangeCheckBox, hitDetectionCheckBox }) {
        // The toggled connections do not run when the state stays; the rows follow it anyway.
        const bool on = check->isChecked();
        QScrollBar* bar = check == inclinationChangeCheckBox ? inclinationChangeScrollBar : hitDetectionScrollBar;
        QLabel* label = check == inclinationChangeCheckBox ? inclinationChangeLabel : hitDetectionLabel;
        bar->setEnabled(on);
        label->setEnabled(on);
    }
    onUpdateInclinationChangeLabel();
    onUpdateHitDetectionLabel();

    {
        QSettings settings;
        settings.beginGroup(QLatin1String(FieldMeasuring::kSamplingGroup));
        samplingToleranceScrollbar->setValue(samplingLevel(
            settings
                .value(QLatin1String(FieldMeasuring::kSamplingToleranceKey), FieldMeasuring::kDefaultSamplingTolerance)
                .toDouble()));
    }
    // Set by hand, because valueChanged is not emitted when the value stays the same. With a
    // stored level of 0 the bar is at 0 from the start, and the label would remain empty.
    samplingToleranceLabel->setText(QString::number(samplingToleranceScrollbar->value()));
    report(false);
}

bool MsrSettingsWidget::typedLength(Kit::LineEdit* edit, const char* message, double& mm)
{
    using namespace msr_settings;
    bool ok = false;
    const double value = edit->text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value <= 0.0) {
        critical(this, pageText("Invalid Interpolation"), pageText(message));
        return false;
    }
    mm = value * Tqn::unitFactor(Tqn::currentUnitIndex());
    return true;
}

bool MsrSettingsWidget::save()
{
    using namespace msr_settings;
    // Both checked before anything is written: a refused page leaves every store as it was.
    double tolerance = 0.0;
    double radius = 0.0;
    // The radius is not looked at once the tolerance is refused, so the user gets one message at a
    // time.
    if (!typedLength(toleranceEdit, kToleranceMessage, tolerance)
        || !typedLength(maxArcRadEdit, kRadiusMessage, radius))
        return false;
    {
        QSettings settings;
        settings.setValue(QLatin1String(K::kLastLayerProperty), m_currentListName);
        settings.setValue(QLatin1String(K::kApplyLayerPropertyInMsr), m_applyInMsr);
        settings.setValue(QLatin1String(K::kInterpolateTangent), m_tangential);
        settings.setValue(QLatin1String(K::kDefaultInterpolationTolerance), tolerance);
        settings.setValue(QLatin1String(K::kMaxArcRad), radius);
        settings.setValue(QLatin1String(FieldProjects::Keys::kAlongYAxis), m_alongYAxis);
        settings.setValue(QLatin1String(K::kShowOnScreenRemote), m_onScreenRemote);
        settings.setValue(QLatin1String(FieldMeasuring::kCheckProjectionKey), m_projectionCheck);
    }
    // The labels are sent rather than the bars, because a label reads 0 when its box is unchecked
    // while its bar still holds at least 1. The hit level goes first, in the same order as
    // getMotionSensitivity returns them.
    if (serviceProxies() != nullptr)
        (void)Tqn::Ipc::requestBoolWithTwoInts(Tqn::Ipc::EncoderMsg::SetMotionSensitivity,
            hitDetectionLabel->text().toInt(), inclinationChangeLabel->text().toInt());
    {
        QSettings settings;
        // The group prefixes every later key of this object, so the sampling key has a QSettings
        // of its own, apart from the ungrouped keys above.
        settings.beginGroup(QLatin1String(FieldMeasuring::kSamplingGroup));
        settings.setValue(QLatin1String(FieldMeasuring::kSamplingToleranceKey),
            samplingToleranceScrollbar->value() * kSamplingStep + kSamplingBase);
    }
    report(true);
    return true;
}

// Compares with what is stored now, so a box switched on and off again leaves the page unmodified,
// and a store changed elsewhere makes it modified.
bool MsrSettingsWidget::isModified()
{
    using namespace msr_settings;
    // Add and Edit refresh m_listNames through refill, so their own files make no difference here;
    // files added or removed by others since the last refill do.
    if (folderListNames() != m_listNames)
        return true;
    const QSettings settings;
    if (m_currentListName != settings.value(QLatin1String(K::kLastLayerProperty)).toString())
        return true;
    if (m_applyInMsr != flag(K::kApplyLayerPropertyInMsr, true) || m_tangential != flag(K::kInterpolateTangent, false))
        return true;
    const int unit = Tqn::currentUnitIndex();
    // Texts are compared, not numbers, so digits lost in display are no change: with two decimals,
    // a stored 0.504 shows as "0.50" and matches. Typing "0.5" over "0.50" does count as one.
    if (toleranceEdit->text() != toleranceText(storedTolerance(), unit)
        || maxArcRadEdit->text() != Tqn::formatLengthIn(storedRadius(), unit))
        return true;
    if (m_alongYAxis != flag(FieldProjects::Keys::kAlongYAxis, false)
        || m_onScreenRemote != flag(K::kShowOnScreenRemote, false)
        || m_projectionCheck != flag(FieldMeasuring::kCheckProjectionKey, true))
        return true;
    if (Tqn::Ipc::ServiceProxies* services = serviceProxies()) {
        int32_t hit = 0;
        int32_t plane = 0;
        services->encoders->getMotionSensitivity(hit, plane);
        if (hitDetectionLabel->text().toInt() != hit || inclinationChangeLabel->text().toInt() != plane)
            return true;
    }
    return samplingToleranceScrollbar->value() != storedSamplingLevel();
}

// The two edits also end up here, though their texts are not copied; for them it serves to emit
// showClose through report.
void MsrSettingsWidget::updateFields()
{
    m_applyInMsr = defaultLayerApplyMsrCheck->isChecked();
    m_tangential = interpolTangentRadio->isChecked();
    m_alongYAxis = alongYAxisCheck->isChecked();
    m_onScreenRemote = onScreenRemoteCheck->isChecked();
    m_projectionCheck = projectionCheck->isChecked();
    report(true);
}

void MsrSettingsWidget::on_defaultLayerNamesCombo_currentIndexChanged(const QString& name)
{
    if (m_refilling)
        return;
    m_currentListName = name;
    report(true);
}

void MsrSettingsWidget::on_defaultLayerAddButton_clicked()
{
    using namespace msr_settings;
    for (;;) {
        // A new prompt is made for each round: an empty or used name leads to a message and
        // another try, while cancelling or a failed store leaves the loop.
        Kit::PromptDlg prompt(this, pageText("New Layer List"), pageText("Name:"), kFullKeyboard);
        prompt.m_raiseOffset = kPromptRaise;
        if (runDialog(prompt) != QDialog::Accepted)
            return;
        const QString name = prompt.text();
        if (name.isEmpty()) {
            critical(this, pageText("Invalid Name"), pageText("The name cannot be empty."));
            continue;
        }
        // m_listNames is as old as the last refill. The file test also catches lists created
        // since, and names differing merely in case on a file system that ignores it.
        if (m_listNames.contains(name) || QFileInfo::exists(layerPropsFile(name))) {
            critical(this, pageText("Invalid Name"), pageText("The name is already in use."));
            continue;
        }
        // Kept in a variable so that the pointer from c_str stays valid for as long as the list is
        // in use.
        const std::u16string text = name.toStdU16String();
        FieldCore::LayerPropertyList list(text.c_str());
        const QString failure = FieldCore::storeLayerPropertyList(list);
        if (!failure.isEmpty()) {
            critical(this, pageText("Create Layer List Failed"), failure);
            return;
        }
        m_currentListName = name;
        refill();
        // The file is already written, and leaving the page without saving does not take it back.
        // Setting the flag after refill is enough, as the report below emits showClose with the
        // final value.
        m_close = true;
        report(true);
        return;
    }
}

void MsrSettingsWidget::on_defaultLayerEditButton_clicked()
{
    using namespace msr_settings;
    if (m_currentListName.isEmpty())
        return;
    const std::unique_ptr<FieldCore::LayerPropertyList> loaded = FieldCore::loadLayerPropertyList(m_currentListName);
    if (!loaded) {
        critical(this, pageText("Load Layer List Failed"), pageText("Could not load the Layer List."));
        return;
    }
    // The editor receives a pointer to these names, so they are declared before it and outlive it.
    // The edited list's own name is taken out.
    QStringList others = folderListNames();
    others.removeOne(m_currentListName);
    EditLayerPropertiesDlg editor(*loaded, &others, this);
    Kit::centerOverWidget(Kit::findMainWindow(), &editor, 0);
    if (runDialog(editor) != QDialog::Accepted)
        return;
    FieldCore::LayerPropertyList* edited = editor.layerPropertyList();
    // A deleted list, or none returned, removes the file under the name it was opened with.
    // Clearing the name then lets report adopt the next list shown. If removal or storing fails,
    // the function returns early and leaves the name and the combo as they were.
    if (editor.listDeleted() || edited == nullptr) {
        const QString failure = Kit::FileOperations::removeFile(QFileInfo(layerPropsFile(m_currentListName)));
        if (!failure.isEmpty()) {
            critical(this, pageText("Delete Layer List"), failure);
            return;
        }
        m_currentListName.clear();
    }
    else {
        const QString failure = FieldCore::storeLayerPropertyList(*edited);
        if (!failure.isEmpty()) {
            critical(this, pageText("Store Layer List"), failure);
            return;
        }
        // Taken from the edited list, because its name may differ from the one it was loaded
        // under; refill then selects the entry by it.
        m_currentListName = QString::fromUtf16(edited->name());
    }
    refill();
    m_close = true;
    report(true);
}

// The label is more than display: save and isModified read the level from it, so it has to be 0
// while the box is unchecked.
void MsrSettingsWidget::onUpdateInclinationChangeLabel()
{
    inclinationChangeLabel->setText(inclinationChangeCheckBox->isChecked()
            ? QString::number(inclinationChangeScrollBar->value())
            : QStringLiteral("0"));
}

void MsrSettingsWidget::onUpdateHitDetectionLabel()
{
    hitDetectionLabel->setText(
        hitDetectionCheckBox->isChecked() ? QString::number(hitDetectionScrollBar->value()) : QStringLiteral("0"));
}

// Updates the number beside the bar without calling report, so moving the bar emits no showClose.
// save reads the bar itself.
void MsrSettingsWidget::on_samplingToleranceScrollbar_valueChanged(int level)
{
    samplingToleranceLabel->setText(QString::number(level));
}

} // namespace Field
