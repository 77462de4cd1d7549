#include "manager/calibration/CalibrationDlg.h"

#include "base/Numbers.h"
#include "base/files/FileHelpers.h"
#include "base/geometry/Geometry.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "devicehost/BatteryLevels.h"
#include "ipc/MessageIds.h"
#include "kit/IndexDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "manager/DefaultSettings.h"
#include "manager/calibration/CalibFileDlg.h"
#include "manager/calibration/CalibGravOrient.h"
#include "manager/calibration/CalibGravPlane.h"
#include "manager/calibration/CalibrationFormat.h"
#include "manager/calibration/NewPenDlg.h"
#include "manager/diagnostics/DiagnosticsDlg.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSignalMapper>
#include <QtCore/QStandardPaths>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtGui/QValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

namespace Manager {

namespace {

constexpr int kReadoutIntervalMs = 333;
constexpr int kBatteryFull = 0;
constexpr int kBatteryWarn = 1;
constexpr int kBatteryShutdown = 2;

QString calText(const char* text)
{
    return QCoreApplication::translate("CalibrationDlgClass", text);
}

// The encoder tab's values: which field shows which value of the calibration, and how.
struct IntField {
    Kit::LineEdit* CalibrationDlg::*edit;
    int32_t TqnSD::MsrCalib::*value;
};
struct DoubleField {
    Kit::LineEdit* CalibrationDlg::*edit;
    double TqnSD::MsrCalib::*value;
    bool degrees; // shown in degrees with 6 decimals, else g6
};
struct CheckField {
    QCheckBox* CalibrationDlg::*box;
    bool TqnSD::MsrCalib::*value;
};

using C = CalibrationDlg;
using M = TqnSD::MsrCalib;

const IntField kIntFields[] = {
    { &C::radResolutionEdit, &M::radResolution },
    { &C::radMaxAlarmEdit, &M::drumRadLim },
    { &C::aziResolutionEdit, &M::aziResolution },
    { &C::aziMinAlarmEdit, &M::aziMinLim },
    { &C::aziMaxAlarmEdit, &M::aziMaxLim },
    { &C::eleResolutionEdit, &M::eleResolution },
    { &C::eleZeroPosEdit, &M::eleIdxPos },
    { &C::eleMinAlarmEdit, &M::eleMinLim },
    { &C::eleMaxAlarmEdit, &M::eleMaxLim },
};
const DoubleField kDoubleFields[] = {
    { &C::radCircumEdit, &M::drumCircumference, false },
    { &C::radPitchEdit, &M::drumPitch, false },
    { &C::strainCorrEdit, &M::strainCorr, false },
    { &C::radSweepLenEdit, &M::drumSweep, false },
    { &C::radDrumWidthEdit, &M::drumWidth, false },
    { &C::eleAxisAlignEdit, &M::eleAlign, true },
    { &C::eleArmAlignEdit, &M::armAlign, true },
};
const CheckField kCheckFields[] = {
    { &C::radAlarmCheckbox, &M::radAlarm },
    { &C::aziAlarmCheckbox, &M::aziAlarm },
    { &C::eleMinAlarmCheckbox, &M::eleMinAlarm },
    { &C::eleMaxAlarmCheckbox, &M::eleMaxAlarm },
};

QString formatDouble(double value, bool degrees)
{
    return degrees ? QString::number(value * 180.0 / std::numbers::pi, 'f', 6) : shortestText(value);
}

// The battery rows: A/D field, volt field.
struct BatteryRow {
    Kit::LineEdit* CalibrationDlg::*ad;
    Kit::LineEdit* CalibrationDlg::*volt;
};
const BatteryRow kBatteryRows[] = {
    { &C::batFullADEdit, &C::batFullVoltEdit },
    { &C::batLowADEdit, &C::batLowVoltEdit },
    { &C::batShutdownADEdit, &C::batShutdownVoltEdit },
};

QString volts(int level)
{
    return QString::number(level / kBatteryUnitsPerVolt, 'f', 2);
}

Kit::LineEdit* makeEdit(QWidget* parent, const char* name, int kind = 10, bool readOnly = false)
{
    auto* edit = new Kit::LineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->m_inputKind = kind;
    edit->setReadOnly(readOnly);
    return edit;
}

void intValidator(Kit::LineEdit* edit, bool notNegative)
{
    auto* v = new QIntValidator(edit);
    if (notNegative)
        v->setBottom(0);
    edit->setValidator(v);
}

void doubleValidator(Kit::LineEdit* edit, int decimals)
{
    auto* v = new QDoubleValidator(0.0, std::numeric_limits<double>::max(), decimals, edit);
    v->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(v);
}

QPushButton* makeButton(QWidget* parent, const char* name, const char* text)
{
    auto* button = new QPushButton(calText(text), parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QGroupBox* makeGroup(QWidget* parent, const char* name, const char* title)
{
    auto* group = new QGroupBox(calText(title), parent);
    group->setObjectName(QString::fromLatin1(name));
    return group;
}

QString dataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    const QString folder = base + QStringLiteral("/TracelonSD");
    if (!QDir().mkpath(folder))
        return {};
    return folder;
}

} // namespace

QString calibrationFault(const TqnSD::MsrCalib& calib)
{
    struct Resolution {
        int32_t M::*value;
        const char* name;
    };
    for (const Resolution& r :
        { Resolution { &M::radResolution, "Radial Resolution" }, Resolution { &M::aziResolution, "Azimuth Resolution" },
            Resolution { &M::eleResolution, "Elevation Resolution" } }) {
        if (calib.*r.value == 0)
            return calText("%1 must not be 0.").arg(calText(r.name));
    }
    struct Value {
        double M::*value;
        const char* name;
    };
    for (const Value& v :
        { Value { &M::drumCircumference, "Drum Circumference" }, Value { &M::drumPitch, "Drum Pitch" },
            Value { &M::strainCorr, "Strain Correction" }, Value { &M::drumSweep, "Sweep Length" },
            Value { &M::drumWidth, "Drum Width" }, Value { &M::aziAmplitude, "Azimuth Amplitude" },
            Value { &M::aziPhase, "Azimuth Phase" }, Value { &M::eleAmplitude, "Elevation Amplitude" },
            Value { &M::elePhase, "Elevation Phase" }, Value { &M::eleRollRad, "Elevation Roll Radius" },
            Value { &M::eleAlign, "Axis Align" }, Value { &M::armAlign, "Arm Align" } }) {
        if (!std::isfinite(calib.*v.value))
            return calText("%1 is not a number.").arg(calText(v.name));
    }
    if (!(calib.drumCircumference > 0.0))
        return calText("%1 must be greater than 0.").arg(calText("Drum Circumference"));
    return {};
}

CalibrationDlg::CalibrationDlg(Tqn::Ipc::ServiceProxies* services, QWidget* parent)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_saved(std::make_unique<TqnSD::MsrCalib>())
    , m_applied(std::make_unique<TqnSD::MsrCalib>())
    , m_work(std::make_unique<TqnSD::MsrCalib>())
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_battery = { int(m_services->power->getBatFull()), int(m_services->power->getBatWarn()),
        int(m_services->power->getBatShutdown()) };
    // The levels change only by what Save sends, and the login only by the login itself: each
    // is read once here rather than on every keystroke.
    m_serviceBattery = m_battery;
    m_mustLogin = storedSetting(SettingKey::MustLogin).toBool();
    readoutTimer.setSingleShot(false);
    setupUi();
    connectFields();
    connect(
        m_services->remoteControl.get(), &Tqn::Ipc::RemoteControl::butAction, this, &CalibrationDlg::remoteCtrlPressed);
    connect(m_services->power.get(), &Tqn::Ipc::Power::batChanged, this, &CalibrationDlg::batValUpdate);
    tabWidget->setCurrentIndex(EncoderTab);
    encApplyButton->show();
    resetAllButton->show();
    saveFactoryTooCheck->setChecked(storedSetting(SettingKey::SaveAsFactoryToo).toBool());
    setupSupplier();
    readCustomLogo();
    sysMsrDistPromptLabel->clear();
    connect(&readoutTimer, &QTimer::timeout, this, &CalibrationDlg::updateDynamic);
    QMetaObject::connectSlotsByName(this);
}

CalibrationDlg::~CalibrationDlg() = default;

void CalibrationDlg::setupUi()
{
    setObjectName(QStringLiteral("CalibrationDlgClass"));
    resize(800, 600);
    QFont f = font();
    f.setPointSize(12);
    setFont(f);
    setWindowIcon(QIcon(QStringLiteral(":/images/Tracelon.png")));
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    radiusEdit = makeEdit(this, "radiusEdit", 10, true);
    aziEdit = makeEdit(this, "aziEdit", 10, true);
    eleEdit = makeEdit(this, "eleEdit", 10, true);
    for (auto [label, edit] :
        { std::pair { "Radius", radiusEdit }, std::pair { "Azimuth", aziEdit }, std::pair { "Elevation", eleEdit } }) {
        top->addWidget(new QLabel(calText(label), this));
        top->addWidget(edit);
    }
    outer->addLayout(top);
    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    outer->addWidget(tabWidget);
    struct Tab {
        const char* name;
        const char* text;
    };
    const Tab tabs[] = { { "encoderTab", "Encoders" }, { "minRadTab", "Min. Radius" }, { "eleZeroTab", "Elevation" },
        { "drumRadTab", "Drum" }, { "verCorrecionTab", "Ver. Corr." }, { "horCorrectionTab", "Hor.Corr." },
        { "gravityTab", "Gravity" }, { "batteryTab", "Battery" }, { "signalTab", "Signals" },
        { "systemTab", "System" } };
    for (int i = 0; i < int(std::size(tabs)); ++i) {
        QWidget* page = nullptr;
        switch (i) {
        case EncoderTab:
            page = setupEncoderTab();
            break;
        case BatteryTab:
            page = setupBatteryTab();
            break;
        case SignalTab:
            page = setupSignalTab();
            break;
        case SystemTab:
            page = setupSystemTab();
            break;
        case GravityTab:
            page = setupGravityTab();
            break;
        default:
            page = setupProcedureTabs(i);
            break;
        }
        page->setObjectName(QString::fromLatin1(tabs[i].name));
        tabWidget->addTab(page, calText(tabs[i].text));
    }
    auto* bottom = new QHBoxLayout();
    encApplyButton = makeButton(this, "encApplyButton", "Apply");
    resetAllButton = makeButton(this, "resetAllButton", "Reset");
    saveFactoryTooCheck = new QCheckBox(calText("Save as factory calibration too"), this);
    saveFactoryTooCheck->setObjectName(QStringLiteral("saveFactoryTooCheck"));
    saveButton = makeButton(this, "saveButton", "Save");
    closeButton = makeButton(this, "closeButton", "Close");
    bottom->addWidget(encApplyButton);
    bottom->addWidget(resetAllButton);
    bottom->addStretch();
    bottom->addWidget(saveFactoryTooCheck);
    bottom->addWidget(saveButton);
    bottom->addWidget(closeButton);
    outer->addLayout(bottom);
    for (QPushButton* b :
        { minRadApplyButton, eleZeroPosApplyButton, drumCircumApplyButton, verCorrApplyButton, horCorrApplyButton })
        b->setEnabled(false);
}

QWidget* CalibrationDlg::setupEncoderTab()
{
    auto* page = new QWidget();
    auto* layout = new QGridLayout(page);
    const auto row = [](QGridLayout* grid, int r, const char* label, QWidget* field, QWidget* extra) {
        // The label's mnemonic ("&Resolution") belongs to its field, not to the label's text.
        auto* text = new QLabel(calText(label));
        text->setBuddy(field);
        grid->addWidget(text, r, 0);
        grid->addWidget(field, r, 1);
        if (extra)
            grid->addWidget(extra, r, 2);
    };
    const auto unit = [](const char* text) { return new QLabel(calText(text)); };
    QGroupBox* radial = makeGroup(page, "radialGroup", "Radial");
    auto* rg = new QGridLayout(radial);
    radResolutionEdit = makeEdit(radial, "radResolutionEdit", 1);
    radCircumEdit = makeEdit(radial, "radCircumEdit", 3);
    radDrumWidthEdit = makeEdit(radial, "radDrumWidthEdit", 3);
    radSweepLenEdit = makeEdit(radial, "radSweepLenEdit", 3);
    radPitchEdit = makeEdit(radial, "radPitchEdit", 3);
    strainCorrEdit = makeEdit(radial, "strainCorrEdit", 3);
    radMaxAlarmEdit = makeEdit(radial, "radMaxAlarmEdit", 0);
    radSetMaxAlarmButton = makeButton(radial, "radSetMaxAlarmButton", "Set");
    radAlarmCheckbox = new QCheckBox(calText("Enable Alarm"), radial);
    radAlarmCheckbox->setObjectName(QStringLiteral("radAlarmCheckbox"));
    row(rg, 0, "&Resolution", radResolutionEdit, unit("Ticks"));
    row(rg, 1, "Circumference", radCircumEdit, unit("mm"));
    row(rg, 2, "Width", radDrumWidthEdit, unit("mm"));
    row(rg, 3, "SweepLength", radSweepLenEdit, unit("mm"));
    row(rg, 4, "Pitch", radPitchEdit, unit("mm"));
    row(rg, 5, "Strain Corr.", strainCorrEdit, unit("mm/rev\u00b2"));
    row(rg, 7, "Max. Alarm", radMaxAlarmEdit, radSetMaxAlarmButton);
    rg->addWidget(radAlarmCheckbox, 8, 0, 1, 3);

    QGroupBox* azimuth = makeGroup(page, "azimuthGroup", "Azimuth");
    auto* ag = new QGridLayout(azimuth);
    aziResolutionEdit = makeEdit(azimuth, "aziResolutionEdit", 1);
    aziMinAlarmEdit = makeEdit(azimuth, "aziMinAlarmEdit", 0);
    aziMaxAlarmEdit = makeEdit(azimuth, "aziMaxAlarmEdit", 0);
    aziSetMinAlarmButton = makeButton(azimuth, "aziSetMinAlarmButton", "Set");
    aziSetMaxAlarmButton = makeButton(azimuth, "aziSetMaxAlarmButton", "Set");
    aziAlarmCheckbox = new QCheckBox(calText("Enable Alarm"), azimuth);
    aziAlarmCheckbox->setObjectName(QStringLiteral("aziAlarmCheckbox"));
    row(ag, 0, "Resolution", aziResolutionEdit, unit("Ticks"));
    row(ag, 1, "Min. Alarm", aziMinAlarmEdit, aziSetMinAlarmButton);
    row(ag, 2, "Max. Alarm", aziMaxAlarmEdit, aziSetMaxAlarmButton);
    ag->addWidget(aziAlarmCheckbox, 3, 0, 1, 3);

    QGroupBox* elevation = makeGroup(page, "elevationGroup", "Elevation");
    auto* eg = new QGridLayout(elevation);
    eleResolutionEdit = makeEdit(elevation, "eleResolutionEdit", 1);
    eleZeroPosEdit = makeEdit(elevation, "eleZeroPosEdit", 0);
    eleZeroPosSetButton = makeButton(elevation, "eleZeroPosSetButton", "Set");
    eleAxisAlignEdit = makeEdit(elevation, "eleAxisAlignEdit", 2);
    eleArmAlignEdit = makeEdit(elevation, "eleArmAlignEdit", 2);
    eleMinAlarmEdit = makeEdit(elevation, "eleMinAlarmEdit", 0);
    eleMaxAlarmEdit = makeEdit(elevation, "eleMaxAlarmEdit", 0);
    eleSetMinAlarmButton = makeButton(elevation, "eleSetMinAlarmButton", "Set");
    eleSetMaxAlarmButton = makeButton(elevation, "eleSetMaxAlarmButton", "Set");
    eleMinAlarmCheckbox = new QCheckBox(calText("Enable Min. Alarm"), elevation);
    eleMinAlarmCheckbox->setObjectName(QStringLiteral("eleMinAlarmCheckbox"));
    eleMaxAlarmCheckbox = new QCheckBox(calText("Enable Max. Alarm"), elevation);
    eleMaxAlarmCheckbox->setObjectName(QStringLiteral("eleMaxAlarmCheckbox"));
    row(eg, 0, "Resolution", eleResolutionEdit, unit("Ticks"));
    row(eg, 1, "ZeroPos", eleZeroPosEdit, eleZeroPosSetButton);
    row(eg, 2, "Axis Align", eleAxisAlignEdit, unit("Degrees"));
    row(eg, 3, "ArmAlign", eleArmAlignEdit, unit("Degrees"));
    row(eg, 4, "Min. Alarm", eleMinAlarmEdit, eleSetMinAlarmButton);
    row(eg, 5, "Max. Alarm", eleMaxAlarmEdit, eleSetMaxAlarmButton);
    eg->addWidget(eleMinAlarmCheckbox, 6, 0, 1, 3);
    eg->addWidget(eleMaxAlarmCheckbox, 7, 0, 1, 3);

    QGroupBox* pen = makeGroup(page, "groupBox", "Pen");
    auto* pg = new QGridLayout(pen);
    penCombo = new QComboBox(pen);
    penCombo->setObjectName(QStringLiteral("penCombo"));
    newPenButton = makeButton(pen, "newPenButton", "New");
    editPenButton = makeButton(pen, "editPenButton", "Edit");
    deletePenButton = makeButton(pen, "deletePenButton", "Delete");
    auto* attn1 = new QLabel(calText("Attn: Pens \"Pointer\" and \"Scanner\""), pen);
    attn1->setObjectName(QStringLiteral("attnLabel1"));
    auto* attn2 = new QLabel(calText("always have identical Min. Radius."), pen);
    attn2->setObjectName(QStringLiteral("attnLabel2"));
    pg->addWidget(new QLabel(calText("Pen"), pen), 0, 0);
    pg->addWidget(penCombo, 0, 1, 1, 3);
    pg->addWidget(newPenButton, 1, 1);
    pg->addWidget(editPenButton, 1, 2);
    pg->addWidget(deletePenButton, 1, 3);
    pg->addWidget(attn1, 2, 0, 1, 4);
    pg->addWidget(attn2, 3, 0, 1, 4);

    // Three groups side by side leave a field room for four digits at 800 pixels, and a
    // resolution has seven: two columns, the two tall groups above the two short ones, so that
    // each field shows its whole value. Read down the columns: radial, azimuth, elevation, pen.
    layout->addWidget(radial, 0, 0);
    layout->addWidget(azimuth, 1, 0);
    layout->addWidget(elevation, 0, 1);
    layout->addWidget(pen, 1, 1);

    for (Kit::LineEdit* e : { radCircumEdit })
        doubleValidator(e, 3);
    for (Kit::LineEdit* e : { radPitchEdit, radDrumWidthEdit, radSweepLenEdit, strainCorrEdit })
        doubleValidator(e, 2);
    for (Kit::LineEdit* e : { radResolutionEdit, aziResolutionEdit, eleResolutionEdit })
        intValidator(e, true);
    for (Kit::LineEdit* e :
        { radMaxAlarmEdit, aziMinAlarmEdit, aziMaxAlarmEdit, eleZeroPosEdit, eleMinAlarmEdit, eleMaxAlarmEdit })
        intValidator(e, false);
    for (Kit::LineEdit* e : { eleAxisAlignEdit, eleArmAlignEdit })
        doubleValidator(e, 6);
    return page;
}

QWidget* CalibrationDlg::setupProcedureTabs(int index)
{
    auto* page = new QWidget();
    auto* grid = new QGridLayout(page);
    int r = 0;
    const auto field = [&](const char* name, const char* label, int kind, bool readOnly) {
        Kit::LineEdit* edit = makeEdit(page, name, kind, readOnly);
        grid->addWidget(new QLabel(calText(label), page), r, 0);
        grid->addWidget(edit, r++, 1);
        return edit;
    };
    const auto prompt = [&](const char* name) {
        auto* label = new QLabel(page);
        label->setObjectName(QString::fromLatin1(name));
        grid->addWidget(label, r++, 0, 1, 3);
        return label;
    };
    // The set-up the procedure expects, beside its fields.
    const auto picture = [&](const QString& resource) {
        auto* label = new QLabel(page);
        label->setObjectName(QStringLiteral("setupPictureLabel"));
        label->setPixmap(QPixmap(resource));
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, 2, r - 1, 1);
    };
    const auto buttons = [&](const char* start, const char* apply) {
        QPushButton* s = makeButton(page, start, "Start");
        QPushButton* a = makeButton(page, apply, "Apply");
        grid->addWidget(s, r, 0);
        grid->addWidget(a, r++, 1);
        return std::pair { s, a };
    };
    switch (index) {
    case MinRadTab: {
        pointerCombo = new QComboBox(page);
        pointerCombo->setObjectName(QStringLiteral("pointerCombo"));
        grid->addWidget(new QLabel(calText("Pen"), page), r, 0);
        grid->addWidget(pointerCombo, r++, 1);
        minRadNominalEdit = field("minRadNominalEdit", "Distance", 3, false);
        minRadMeasuredEdit = field("minRadMeasuredEdit", "Measured", 10, true);
        minRadCurrentEdit = field("minRadCurrentEdit", "Current", 10, true);
        minRadCalculatedEdit = field("minRadCalculatedEdit", "New", 3, false);
        std::tie(minRadStartButton, minRadApplyButton) = buttons("minRadStartButton", "minRadApplyButton");
        minRadPromptLabel = prompt("minRadPromptLabel");
        picture(QStringLiteral(":/images/MinRad.png"));
        doubleValidator(minRadNominalEdit, 2);
        doubleValidator(minRadCalculatedEdit, 2);
        break;
    }
    case EleZeroTab:
        eleZeroDist12Edit = field("eleZeroDist12Edit", "Distance 1-2", 10, true);
        eleZeroDist34Edit = field("eleZeroDist34Edit", "Distance 3-4", 10, true);
        curEleZeroIdxEdit = field("curEleZeroIdxEdit", "Current", 10, true);
        eleZeroIdxEdit = field("eleZeroIdxEdit", "New", 0, false);
        std::tie(eleZeroPosStartButton, eleZeroPosApplyButton)
            = buttons("eleZeroPosStartButton", "eleZeroPosApplyButton");
        eleZeroPosPromptLabel = prompt("eleZeroPosPromptLabel");
        picture(QStringLiteral(":/images/EleZero.png"));
        intValidator(eleZeroIdxEdit, false);
        break;
    case DrumTab:
        drumCircumNominalEdit = field("drumCircumNominalEdit", "Distance", 3, false);
        drumCircumMeasuredEdit = field("drumCircumMeasuredEdit", "Measured", 10, true);
        drumCircumCurrentEdit = field("drumCircumCurrentEdit", "Current", 10, true);
        drumCircumCalculatedEdit = field("drumCircumCalculatedEdit", "New", 3, false);
        std::tie(drumCircumStartButton, drumCircumApplyButton)
            = buttons("drumCircumStartButton", "drumCircumApplyButton");
        drumCircumPromptLabel = prompt("drumCircumPromptLabel");
        picture(QStringLiteral(":/images/DrumRad.png"));
        doubleValidator(drumCircumNominalEdit, 2);
        doubleValidator(drumCircumCalculatedEdit, 2);
        break;
    case VerCorrTab: {
        static const char* const names[] = { "verDist12Edit", "verDist34Edit", "verDist56Edit", "verDist78Edit" };
        static const char* const labels[] = { "1-2", "3-4", "5-6", "7-8" };
        for (std::size_t i = 0; i < verDistEdits.size(); ++i)
            verDistEdits[i] = field(names[i], labels[i], 10, true);
        curVerAmplitudeEdit = field("curVerAmplitudeEdit", "Current Amplitude", 10, true);
        curVerPhaseEdit = field("curVerPhaseEdit", "Current Angle", 10, true);
        verAmplitudeEdit = field("verAmplitudeEdit", "New Amplitude", 3, false);
        verPhaseEdit = field("verPhaseEdit", "New Angle", 2, false);
        std::tie(verCorrStartButton, verCorrApplyButton) = buttons("verCorrStartButton", "verCorrApplyButton");
        verCorrPromptLabel = prompt("verCorrPromptLabel");
        picture(QStringLiteral(":/images/VerCorrection.png"));
        doubleValidator(verAmplitudeEdit, 2);
        doubleValidator(verPhaseEdit, 0);
        break;
    }
    case HorCorrTab: {
        static const char* const names[] = { "horDist12Edit", "horDist34Edit", "horDist56Edit", "horDist78Edit",
            "horDist9_10Edit", "horDist11_12Edit", "horDist13_14Edit", "horDist15_16Edit" };
        static const char* const labels[] = { "1-2", "3-4", "5-6", "7-8", "9-10", "11-12", "13-14", "15-16" };
        for (std::size_t i = 0; i < horDistEdits.size(); ++i)
            horDistEdits[i] = field(names[i], labels[i], 10, true);
        curHorAmplitudeEdit = field("curHorAmplitudeEdit", "Current Amplitude", 10, true);
        curHorPhaseEdit = field("curHorPhaseEdit", "Current Angle", 10, true);
        horAmplitudeEdit = field("horAmplitudeEdit", "New Amplitude", 3, false);
        horPhaseEdit = field("horPhaseEdit", "New Angle", 2, false);
        std::tie(horCorrStartButton, horCorrApplyButton) = buttons("horCorrStartButton", "horCorrApplyButton");
        horCorrPromptLabel = prompt("horCorrPromptLabel");
        picture(QStringLiteral(":/images/HorCorrection.png"));
        doubleValidator(horAmplitudeEdit, 2);
        doubleValidator(horPhaseEdit, 0);
        break;
    }
    default:
        break;
    }
    grid->setRowStretch(r, 1);
    return page;
}

QWidget* CalibrationDlg::setupBatteryTab()
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    QGroupBox* limits = makeGroup(page, "batteryLimitGroup", "Limit Values");
    auto* grid = new QGridLayout(limits);
    grid->addWidget(new QLabel(calText("A/D Units"), limits), 0, 1);
    grid->addWidget(new QLabel(calText("Volt"), limits), 0, 2);
    const char* const labels[] = { "Full", "Low Warning", "Shutdown" };
    const char* const names[][2] = { { "batFullADEdit", "batFullVoltEdit" }, { "batLowADEdit", "batLowVoltEdit" },
        { "batShutdownADEdit", "batShutdownVoltEdit" } };
    for (int i = 0; i < 3; ++i) {
        Kit::LineEdit* ad = makeEdit(limits, names[i][0], 1);
        Kit::LineEdit* volt = makeEdit(limits, names[i][1], 3);
        intValidator(ad, true);
        doubleValidator(volt, 2);
        this->*kBatteryRows[i].ad = ad;
        this->*kBatteryRows[i].volt = volt;
        grid->addWidget(new QLabel(calText(labels[i]), limits), i + 1, 0);
        grid->addWidget(ad, i + 1, 1);
        grid->addWidget(volt, i + 1, 2);
    }
    QGroupBox* current = makeGroup(page, "batteryCurrentGroup", "Currently");
    auto* cg = new QGridLayout(current);
    batCurADEdit = makeEdit(current, "batCurADEdit", 10, true);
    batCurVoltEdit = makeEdit(current, "batCurVoltEdit", 10, true);
    cg->addWidget(new QLabel(calText("A/D Units"), current), 0, 0);
    cg->addWidget(batCurADEdit, 0, 1);
    cg->addWidget(new QLabel(calText("Volt"), current), 1, 0);
    cg->addWidget(batCurVoltEdit, 1, 1);
    layout->addWidget(limits);
    layout->addWidget(current);
    layout->addStretch();
    return page;
}

QWidget* CalibrationDlg::setupSignalTab()
{
    auto* page = new QWidget();
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(calText("Signals below will only update while the arm is being moved!"), page));
    const auto group = [&](const char* name, const char* title, const char* const edits[4]) {
        QGroupBox* g = makeGroup(page, name, title);
        auto* grid = new QGridLayout(g);
        grid->addWidget(new QLabel(calText("ADC Units"), g), 0, 1);
        grid->addWidget(new QLabel(calText("Volt"), g), 0, 2);
        std::array<Kit::LineEdit*, 4> made {};
        for (int i = 0; i < 4; ++i) {
            made[i] = makeEdit(g, edits[i], 10, true);
            grid->addWidget(made[i], 1 + i % 2, 1 + i / 2);
        }
        grid->addWidget(new QLabel(QStringLiteral("A"), g), 1, 0);
        grid->addWidget(new QLabel(QStringLiteral("B"), g), 2, 0);
        layout->addWidget(g);
        return made;
    };
    static const char* const azi[] = { "aziADAEdit", "aziADBEdit", "aziVoltAEdit", "aziVoltBEdit" };
    static const char* const ele[] = { "eleADAEdit", "eleADBEdit", "eleVoltAEdit", "eleVoltBEdit" };
    const auto a = group("encoderAziVoltGroup", "Azimuth Signals", azi);
    const auto e = group("encoderEleVoltGroup", "Elevation Signals", ele);
    aziADAEdit = a[0];
    aziADBEdit = a[1];
    aziVoltAEdit = a[2];
    aziVoltBEdit = a[3];
    eleADAEdit = e[0];
    eleADBEdit = e[1];
    eleVoltAEdit = e[2];
    eleVoltBEdit = e[3];
    layout->addStretch();
    return page;
}

QWidget* CalibrationDlg::setupSystemTab()
{
    auto* page = new QWidget();
    auto* grid = new QGridLayout(page);
    QGroupBox* network = makeGroup(page, "networkGroup", "Network");
    auto* ng = new QHBoxLayout(network);
    auto* ipLabel = new QLabel(calText("Ip Address"), network);
    ipLabel->setObjectName(QStringLiteral("sysIpLabel"));
    sysIpEdit = makeEdit(network, "sysIpEdit", 10, true);
    ng->addWidget(ipLabel);
    ng->addWidget(sysIpEdit);
    QGroupBox* ident = makeGroup(page, "Identification", "Serial Nr");
    auto* ig = new QHBoxLayout(ident);
    serialNrEdit = makeEdit(ident, "serialNrEdit", 6);
    ig->addWidget(serialNrEdit);
    QGroupBox* supplier = makeGroup(page, "supplierGroup", "Supplier");
    auto* sg = new QHBoxLayout(supplier);
    supplierCombo = new QComboBox(supplier);
    supplierCombo->setObjectName(QStringLiteral("supplierCombo"));
    supplierCombo->addItem(calText("Stonewright"));
    supplierCombo->addItem(calText("Dravik"));
    sg->addWidget(supplierCombo);
    logoGroup = makeGroup(page, "logoGroup", "Customer Logo");
    logoGroup->setCheckable(true);
    auto* lg = new QHBoxLayout(logoGroup);
    lg->addWidget(makeButton(logoGroup, "importLogoButton", "Import"));
    QGroupBox* files = makeGroup(page, "calibFileGroup", "Calibration File");
    auto* fg = new QHBoxLayout(files);
    fg->addWidget(makeButton(files, "loadCalibButton", "Load from USB stick"));
    fg->addWidget(makeButton(files, "saveCalibButton", "Save to USB stick"));
    QGroupBox* log = makeGroup(page, "logGroup", "Log");
    auto* logLayout = new QHBoxLayout(log);
    logLayout->addWidget(makeButton(log, "saveLogButton", "Save to USB stick"));
    logLayout->addWidget(makeButton(log, "resetLogButton", "Reset"));
    QGroupBox* measure = makeGroup(page, "msrDistGroup", "Measure Distance");
    auto* mg = new QGridLayout(measure);
    sysMsrDistPromptLabel = new QLabel(measure);
    sysMsrDistPromptLabel->setObjectName(QStringLiteral("sysMsrDistPromptLabel"));
    sysMsrDistEdit = makeEdit(measure, "sysMsrDistEdit", 10, true);
    sysMsrDistStartButton = makeButton(measure, "sysMsrDistStartButton", "Start");
    mg->addWidget(sysMsrDistPromptLabel, 0, 0, 1, 4);
    mg->addWidget(new QLabel(calText("Distance"), measure), 1, 0);
    mg->addWidget(sysMsrDistEdit, 1, 1);
    mg->addWidget(new QLabel(calText("mm"), measure), 1, 2);
    mg->addWidget(sysMsrDistStartButton, 1, 3);
    QGroupBox* login = makeGroup(page, "sysLoginGroup", "User Login");
    auto* loginLayout = new QHBoxLayout(login);
    loginLayout->addWidget(new QLabel(calText("One Time User Login"), login));
    sysLoginButton = makeButton(login, "sysLoginButton", "Activate");
    loginLayout->addWidget(sysLoginButton);
    QGroupBox* exitGroup = makeGroup(page, "sysExitGroup", "Program Exit");
    auto* exitLayout = new QHBoxLayout(exitGroup);
    sysExitButton = makeButton(exitGroup, "sysExitButton", "Exit");
    exitLayout->addWidget(sysExitButton);
    QGroupBox* service = makeGroup(page, "sysServiceGroup", "Service");
    auto* serviceLayout = new QHBoxLayout(service);
    sysDiagnosticsButton = makeButton(service, "sysDiagnosticsButton", "Diagnostics");
    serviceLayout->addWidget(sysDiagnosticsButton);
    grid->addWidget(network, 0, 0);
    grid->addWidget(ident, 0, 1);
    grid->addWidget(supplier, 1, 0);
    grid->addWidget(logoGroup, 1, 1);
    grid->addWidget(files, 2, 0);
    grid->addWidget(log, 2, 1);
    grid->addWidget(measure, 3, 0);
    grid->addWidget(login, 3, 1);
    grid->addWidget(service, 4, 0);
    grid->addWidget(exitGroup, 4, 1);
    grid->setRowStretch(5, 1);
    return page;
}

void CalibrationDlg::connectFields()
{
    m_fieldMapper = new QSignalMapper(this);
    std::vector<Kit::LineEdit*> edits { serialNrEdit, radResolutionEdit, radCircumEdit, radPitchEdit, strainCorrEdit,
        radSweepLenEdit, radDrumWidthEdit, radMaxAlarmEdit, aziResolutionEdit, aziMinAlarmEdit, aziMaxAlarmEdit,
        eleResolutionEdit, eleZeroPosEdit, eleAxisAlignEdit, eleArmAlignEdit, eleMinAlarmEdit, eleMaxAlarmEdit };
    for (const BatteryRow& row : kBatteryRows) {
        edits.push_back(this->*row.ad);
        edits.push_back(this->*row.volt);
    }
    edits.insert(edits.end(), grvCalibEdits.begin(), grvCalibEdits.end());
    edits.insert(edits.end(), grvPolyEdits.begin(), grvPolyEdits.end());
    for (Kit::LineEdit* edit : edits) {
        connect(edit, &QLineEdit::textEdited, m_fieldMapper, qOverload<>(&QSignalMapper::map));
        m_fieldMapper->setMapping(edit, edit);
    }
    for (QCheckBox* box : { radAlarmCheckbox, aziAlarmCheckbox, eleMaxAlarmCheckbox, eleMinAlarmCheckbox }) {
        connect(box, &QCheckBox::toggled, m_fieldMapper, qOverload<>(&QSignalMapper::map));
        m_fieldMapper->setMapping(box, box);
    }
    for (Kit::LineEdit* edit : { horAmplitudeEdit, horPhaseEdit })
        connect(edit, &QLineEdit::textEdited, this, &CalibrationDlg::horCorrEdited);
    for (Kit::LineEdit* edit : { verAmplitudeEdit, verPhaseEdit })
        connect(edit, &QLineEdit::textEdited, this, &CalibrationDlg::verCorrEdited);
    connect(m_fieldMapper, &QSignalMapper::mappedObject, this,
        [this](QObject* object) { updateFromFields(qobject_cast<QWidget*>(object)); });
}

void CalibrationDlg::setupSupplier()
{
    const QString stored = softwareSupplier();
    int found = 0;
    for (int i = 0; i < supplierCombo->count(); ++i) {
        if (supplierCombo->itemText(i).compare(stored, Qt::CaseInsensitive) == 0) {
            found = i;
            break;
        }
    }
    const QSignalBlocker block(supplierCombo);
    supplierCombo->setCurrentIndex(found);
    m_supplierIndex = found;
}

void CalibrationDlg::storeSupplier()
{
    storeSetting(SettingKey::Supplier, supplierCombo->currentText());
}

QString CalibrationDlg::logoFolder()
{
    return dataFolder();
}

QString CalibrationDlg::customLogoPath()
{
    const QString folder = dataFolder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/custom.logo");
}

void CalibrationDlg::readCustomLogo()
{
    m_logoPresent = false;
    m_logoBytes.clear();
    m_logoPresent = Tqn::readWholeFile(customLogoPath(), kMaxLogoBytes, m_logoBytes, nullptr);
    logoGroup->setChecked(m_logoPresent);
}

int CalibrationDlg::exec()
{
    // A search that is not accepted still opens the dialog (unless a flag is set): the index
    // dialog says so with the Skip of the field program's measuring start.
    Kit::IndexDlg index(parentWidget(), m_services, Kit::IndexDlg::ShowSkip | Kit::IndexDlg::ForCalibration);
    if (index.exec() != QDialog::Accepted && Tqn::Ipc::requestInt(Tqn::Ipc::EncoderMsg::DeviceFlags) != 0)
        return 0;
    prepare();
    const int result = Kit::Dialog::exec();
    readoutTimer.stop();
    (void)m_services->encoders->resetEncoderState();
    bool ok = false;
    if (const double v = minRadNominalEdit->text().toDouble(&ok); ok)
        storeSetting(SettingKey::MinRadNominal, v);
    if (const double v = drumCircumNominalEdit->text().toDouble(&ok); ok)
        storeSetting(SettingKey::DrumCircumNominal, v);
    return result;
}

void CalibrationDlg::prepare()
{
    sysIpEdit->setText(calText("No Host"));
    const std::shared_ptr<TqnSD::MsrCalib> calib = m_services->encoders->loadCalibration(false);
    m_saved->assign(*calib);
    m_applied->assign(*m_saved);
    m_work->assign(*m_applied);
    if (m_work->penList().count() > 0)
        (void)m_services->encoders->setPointerSelection(0);
    // The host's pen changes only by what this dialog sends: it is asked once.
    m_hostPen = m_services->encoders->selectedPointer();
    showInclinometers(Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::GravityReady));
    updateFields();
    updatePenCombos();
    if (Tqn::Ipc::requestInt(Tqn::Ipc::EncoderMsg::DeviceFlags) == 0)
        readoutTimer.start(kReadoutIntervalMs);
}

void CalibrationDlg::updateFields()
{
    const char16_t* serial = m_work->serialNr();
    serialNrEdit->setText(serial ? QString::fromUtf16(serial) : QString());
    for (const IntField& f : kIntFields)
        (this->*f.edit)->setText(QString::number(m_work.get()->*f.value));
    for (const DoubleField& f : kDoubleFields)
        (this->*f.edit)->setText(formatDouble(m_work.get()->*f.value, f.degrees));
    drumCircumCurrentEdit->setText(shortestText(m_work->drumCircumference));
    curEleZeroIdxEdit->setText(QString::number(m_work->eleIdxPos));
    curHorAmplitudeEdit->setText(QString::number(m_work->aziAmplitude, 'f', 1));
    curHorPhaseEdit->setText(QString::number(m_work->aziPhase * 180.0 / std::numbers::pi, 'f', 1));
    curVerAmplitudeEdit->setText(QString::number(m_work->eleAmplitude, 'f', 1));
    curVerPhaseEdit->setText(QString::number(m_work->elePhase * 180.0 / std::numbers::pi, 'f', 1));
    for (const CheckField& f : kCheckFields) {
        const QSignalBlocker block(this->*f.box);
        (this->*f.box)->setChecked(m_work.get()->*f.value);
    }
    minRadNominalEdit->setText(storedSetting(SettingKey::MinRadNominal).toString());
    drumCircumNominalEdit->setText(storedSetting(SettingKey::DrumCircumNominal).toString());
    for (int i = 0; i < 3; ++i) {
        (this->*kBatteryRows[i].ad)->setText(QString::number(m_battery[i]));
        (this->*kBatteryRows[i].volt)->setText(volts(m_battery[i]));
    }
    fillGravityPolynomial();
    updateGravityFields();
}

void CalibrationDlg::readFields()
{
    const QString serial = serialNrEdit->text().trimmed();
    const std::u16string serial16 = serial.toStdU16String();
    m_work->setSerialNr(serial.isEmpty() ? nullptr : serial16.c_str());
    // A field whose text is still the formatted stored value keeps that value exactly: reading
    // its text back would round the value to what the field shows.
    for (const IntField& f : kIntFields) {
        const QString text = (this->*f.edit)->text();
        if (text == QString::number(m_work.get()->*f.value))
            continue;
        bool ok = false;
        const int32_t value = text.toInt(&ok, 10);
        m_work.get()->*f.value = ok ? value : 0;
    }
    for (const DoubleField& f : kDoubleFields) {
        const QString text = (this->*f.edit)->text();
        if (text == formatDouble(m_work.get()->*f.value, f.degrees))
            continue;
        bool ok = false;
        const double value = text.toDouble(&ok);
        m_work.get()->*f.value = ok ? (f.degrees ? value * std::numbers::pi / 180.0 : value) : 0.0;
    }
    for (const CheckField& f : kCheckFields)
        m_work.get()->*f.value = (this->*f.box)->isChecked();
    readGravityFields();
}

void CalibrationDlg::updatePenCombos()
{
    const QString remembered = penCombo->currentText();
    {
        const QSignalBlocker blockPointer(pointerCombo);
        const QSignalBlocker blockPen(penCombo);
        pointerCombo->clear();
        penCombo->clear();
        const TqnSD::MsrPenList& pens = m_work->penList();
        bool remembers = false;
        for (int32_t i = 0; i < pens.count(); ++i) {
            const QString name = penDisplayName(pens[i]);
            pointerCombo->addItem(name);
            penCombo->addItem(name);
            if (name == remembered) {
                remembers = true;
                pointerCombo->setCurrentIndex(i);
                penCombo->setCurrentIndex(i);
                minRadCurrentEdit->setText(QString::number(pens[i].offset(), 'f', 3));
            }
        }
        // The combos took their first pen, whose choice shows its offset as a choice does (the
        // signals are blocked while filling).
        if (!remembers && pointerCombo->currentIndex() >= 0 && pointerCombo->currentIndex() < pens.count())
            minRadCurrentEdit->setText(shortestText(pens[pointerCombo->currentIndex()].offset()));
    }
    Kit::setComboItemHeight(pointerCombo);
    Kit::setComboItemHeight(penCombo);
    updateButtons(nullptr);
}

void CalibrationDlg::resetProcedures()
{
    readingCount = -1;
    for (QLabel* label :
        { minRadPromptLabel, drumCircumPromptLabel, horCorrPromptLabel, verCorrPromptLabel, eleZeroPosPromptLabel })
        label->clear();
    for (Kit::LineEdit* edit : { minRadMeasuredEdit, minRadCalculatedEdit, drumCircumMeasuredEdit,
             drumCircumCalculatedEdit, eleZeroDist12Edit, eleZeroDist34Edit, eleZeroIdxEdit, sysMsrDistEdit })
        edit->clear();
    for (Kit::LineEdit* edit : horDistEdits)
        edit->clear();
    for (Kit::LineEdit* edit : verDistEdits)
        edit->clear();
    for (QPushButton* b :
        { minRadApplyButton, eleZeroPosApplyButton, drumCircumApplyButton, verCorrApplyButton, horCorrApplyButton })
        b->setEnabled(false);
}

bool CalibrationDlg::capturePoint(CalibReading& reading)
{
    const Tqn::Ipc::EncoderReading r = m_services->encoders->getReading();
    reading.elevationFromIndex = r.elevationFromIndex;
    reading.azimuth = r.azimuth;
    reading.radial = r.radial;
    reading.elevation = r.elevation;
    reading.rawElevation = r.rawElevation;
    reading.rawAzimuth = r.rawAzimuth;
    if (!r.valid)
        return false;
    Tqn::Ipc::ConverterValues values;
    const bool ok = m_services->encoders->getConverterValues(values);
    for (int i = 0; i < 4; ++i)
        reading.converter[i] = values.adc[i];
    return ok;
}

void CalibrationDlg::selectPen(int pen)
{
    if (m_services->encoders->setPointerSelection(pen))
        m_hostPen = pen;
}

void CalibrationDlg::sendCalibrationAndPen(int pen)
{
    if (m_services->encoders->setCalibrationAndPointer(*m_work, pen))
        m_hostPen = pen;
}

bool CalibrationDlg::batteryPending()
{
    return m_battery != m_serviceBattery;
}

bool CalibrationDlg::batteryLevelsChanged()
{
    return batteryPending();
}

bool CalibrationDlg::checkBatteryLevels()
{
    const int full = m_battery[kBatteryFull];
    const int warn = m_battery[kBatteryWarn];
    const int shutdown = m_battery[kBatteryShutdown];
    QString message;
    switch (Tqn::Host::batteryLevelsFault(full, warn, shutdown)) {
    case Tqn::Host::BatteryLevelsFault::None:
        return true;
    case Tqn::Host::BatteryLevelsFault::WarnNotBelowFull:
        message = calText("Battery Full level must be greater than Battery Warn level");
        break;
    case Tqn::Host::BatteryLevelsFault::ShutdownNotBelowWarn:
        message = calText("Battery Warn level must be greater than Battery Shutdown level");
        break;
    case Tqn::Host::BatteryLevelsFault::ShutdownNotAboveZero:
        message = calText("Battery Shutdown level must be greater than zero");
        break;
    }
    Kit::MsgBox::critical(this, calText("Invalid Battery Levels"), message, Kit::MsgBox::Ok);
    return false;
}

void CalibrationDlg::updateFromFields(QWidget* sender)
{
    readFields();
    updateButtons(sender);
}

void CalibrationDlg::updateFromFields()
{
    readFields();
    updateButtons(nullptr);
}

void CalibrationDlg::updateButtons()
{
    updateButtons(nullptr);
}

void CalibrationDlg::updateButtons(QWidget* sender)
{
    sysLoginButton->setEnabled(!m_mustLogin);
    for (int i = 0; i < 3; ++i) {
        Kit::LineEdit* ad = this->*kBatteryRows[i].ad;
        Kit::LineEdit* volt = this->*kBatteryRows[i].volt;
        if (sender == ad) {
            bool ok = false;
            const int level = ad->text().toInt(&ok, 10);
            m_battery[i] = ok ? level : 0;
            volt->setText(volts(m_battery[i]));
        }
        else if (sender == volt) {
            bool ok = false;
            const double x = volt->text().toDouble(&ok);
            m_battery[i] = ok ? int(std::trunc(x * kBatteryUnitsPerVolt)) : 0;
            ad->setText(QString::number(m_battery[i]));
        }
    }
    if (sender == eleZeroPosEdit)
        curEleZeroIdxEdit->setText(eleZeroPosEdit->text());
    const bool applied = m_work->isEqual(*m_applied);
    encApplyButton->setEnabled(!(applied && m_hostPen == penCombo->currentIndex()));
    // The second phase reads the sensors through the calibration the device holds.
    calGravPhase2Button->setEnabled(applied);
    const bool unsaved = !(m_work->isEqual(*m_saved) && !batteryPending());
    bool modified = false;
    if (logoGroup->isChecked() != m_logoPresent)
        modified = true;
    else
        modified = (logoGroup->isChecked() && !m_logoBytes.isEmpty())
            || supplierCombo->currentIndex() != m_supplierIndex || unsaved;
    saveButton->setEnabled(modified);
    closeButton->setText(modified ? calText("Cancel") : calText("Close"));
}

bool CalibrationDlg::refuseFaultyCalibration()
{
    const QString fault = calibrationFault(*m_work);
    if (fault.isEmpty())
        return false;
    Kit::MsgBox::critical(this, calText("Calibration Data"), fault, Kit::MsgBox::Ok);
    return true;
}

void CalibrationDlg::on_encApplyButton_clicked()
{
    if (refuseFaultyCalibration())
        return;
    encApplyButton->setEnabled(false);
    (void)m_services->encoders->storeCalibration(*m_work);
    m_applied->assign(*m_work);
    selectPen(penCombo->currentIndex());
    updateButtons(nullptr);
}

bool CalibrationDlg::saveCalibration()
{
    readFields();
    if (refuseFaultyCalibration())
        return false;
    if (!m_services->encoders->storeCalibration(*m_work))
        return false;
    if (!Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration))
        return false;
    if (saveFactoryTooCheck->isChecked())
        (void)Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteFactoryCalibration);
    m_applied->assign(*m_work);
    m_saved->assign(*m_applied);
    if (batteryPending()) {
        if (!checkBatteryLevels())
            return false;
        if (m_services->power->setBatFull(ushort(m_battery[kBatteryFull])))
            m_serviceBattery[kBatteryFull] = m_battery[kBatteryFull];
        if (m_services->power->setBatWarn(ushort(m_battery[kBatteryWarn])))
            m_serviceBattery[kBatteryWarn] = m_battery[kBatteryWarn];
        if (m_services->power->setBatShutdown(ushort(m_battery[kBatteryShutdown])))
            m_serviceBattery[kBatteryShutdown] = m_battery[kBatteryShutdown];
    }
    return true;
}

bool CalibrationDlg::saveCustomLogo()
{
    const QString path = customLogoPath();
    if (logoGroup->isChecked() && !m_logoBytes.isEmpty()) {
        // Written beside the old logo and renamed over it: a failed write keeps the old one.
        if (path.isEmpty() || !Tqn::writeWholeFile(path, m_logoBytes, nullptr))
            Kit::MsgBox::critical(this, calText("Custom Logo"),
                calText("Cannot save the custom logo.\nContact your dealer for support."), Kit::MsgBox::Ok);
    }
    else if (logoGroup->isChecked()) {
        if (Kit::MsgBox::warning(this, calText("Missing Custom Logo"),
                calText("You have forgotten to load the custom logo.\nContinue anyway?"), Kit::MsgBox::Yes,
                Kit::MsgBox::Cancel)
            != Kit::MsgBox::Yes)
            return false;
        logoGroup->setChecked(false);
    }
    if (!logoGroup->isChecked() && !path.isEmpty())
        QFile::remove(path);
    m_logoPresent = logoGroup->isChecked();
    m_logoBytes.clear();
    return true;
}

void CalibrationDlg::on_saveButton_clicked()
{
    if (!saveCustomLogo())
        return;
    (void)saveCalibration();
    if (supplierCombo->currentIndex() != m_supplierIndex) {
        storeSupplier();
        m_supplierIndex = supplierCombo->currentIndex();
    }
    updateButtons(nullptr);
}

void CalibrationDlg::on_closeButton_clicked()
{
    (void)m_services->encoders->resetEncoderState();
    if (!m_work->isEqual(*m_saved) || batteryPending()) {
        const int answer = Kit::MsgBox::warning(this, calText("Calibration Data"),
            calText("The calibration data has been changed!\nSave the data before closing?"), Kit::MsgBox::Yes,
            Kit::MsgBox::No, Kit::MsgBox::Cancel);
        if (answer == Kit::MsgBox::Yes) {
            if (!saveCalibration()) {
                Kit::MsgBox::warning(
                    this, calText("Calibration Data"), calText("Cannot save the calibration data!"), Kit::MsgBox::Ok);
                return;
            }
        }
        else if (answer != Kit::MsgBox::No) {
            return;
        }
    }
    if (supplierCombo->currentIndex() != m_supplierIndex) {
        if (Kit::MsgBox::warning(this, calText("Program Logos"),
                calText("The program logos have been changed.\nApply the change?"), Kit::MsgBox::Yes, Kit::MsgBox::No)
            == Kit::MsgBox::Yes)
            storeSupplier();
    }
    accept();
}

void CalibrationDlg::on_resetAllButton_clicked()
{
    if (Kit::MsgBox::question(this, calText("Reset All"),
            calText("All values will be set to their default.\nReally reset all calibration values?"), Kit::MsgBox::Yes,
            Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return;
    m_work->setDefaults();
    updateFields();
    updatePenCombos();
}

void CalibrationDlg::on_saveFactoryTooCheck_clicked()
{
    storeSetting(SettingKey::SaveAsFactoryToo, saveFactoryTooCheck->isChecked());
}

void CalibrationDlg::setAlarmFromReading(Kit::LineEdit* edit, double count, bool truncatedText, int32_t& value)
{
    const auto truncated = static_cast<int32_t>(std::trunc(count));
    edit->setText(truncatedText ? QString::number(truncated) : QString::number(count, 'f', 0));
    value = truncated;
    updateButtons(nullptr);
}

void CalibrationDlg::on_radSetMaxAlarmButton_clicked()
{
    CalibReading r;
    (void)capturePoint(r);
    setAlarmFromReading(radMaxAlarmEdit, r.radial, true, m_work->drumRadLim);
}

void CalibrationDlg::on_aziSetMinAlarmButton_clicked()
{
    CalibReading r;
    (void)capturePoint(r);
    setAlarmFromReading(aziMinAlarmEdit, r.azimuth, false, m_work->aziMinLim);
}

void CalibrationDlg::on_aziSetMaxAlarmButton_clicked()
{
    CalibReading r;
    (void)capturePoint(r);
    setAlarmFromReading(aziMaxAlarmEdit, r.azimuth, false, m_work->aziMaxLim);
}

void CalibrationDlg::on_eleSetMinAlarmButton_clicked()
{
    CalibReading r;
    (void)capturePoint(r);
    setAlarmFromReading(eleMinAlarmEdit, r.elevation, false, m_work->eleMinLim);
}

void CalibrationDlg::on_eleSetMaxAlarmButton_clicked()
{
    CalibReading r;
    (void)capturePoint(r);
    setAlarmFromReading(eleMaxAlarmEdit, r.elevation, false, m_work->eleMaxLim);
}

void CalibrationDlg::on_eleZeroPosSetButton_clicked()
{
    CalibReading r;
    (void)capturePoint(r);
    const auto zero = static_cast<int32_t>(std::trunc(r.elevation));
    if (Kit::MsgBox::question(this, calText("Set Elevation Zero"), calText("Set Zero Pos to %1?").arg(zero),
            Kit::MsgBox::Yes, Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return;
    eleZeroPosEdit->setText(QString::number(zero));
    curEleZeroIdxEdit->setText(QString::number(zero));
    m_work->eleIdxPos = zero;
    updateButtons(nullptr);
}

void CalibrationDlg::on_newPenButton_clicked()
{
    NewPenDlg dialog(m_work->penList(), this, -1);
    if (dialog.exec() == QDialog::Accepted)
        updatePenCombos();
}

void CalibrationDlg::on_editPenButton_clicked()
{
    const int i = penCombo->currentIndex();
    if (i < 0 || i >= m_work->penList().count())
        return;
    NewPenDlg dialog(m_work->penList(), this, i);
    if (dialog.exec() == QDialog::Accepted)
        updatePenCombos();
}

void CalibrationDlg::on_deletePenButton_clicked()
{
    const int i = penCombo->currentIndex();
    TqnSD::MsrPenList& pens = m_work->penList();
    if (i < 0 || i >= pens.count())
        return;
    if (Kit::MsgBox::question(this, calText("Delete Pen"),
            calText("This will delete pen:\n%1\nAre you sure?").arg(penDisplayName(pens[i])), Kit::MsgBox::Yes,
            Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return;
    pens.remove(i);
    updatePenCombos();
    encApplyButton->setEnabled(true);
}

void CalibrationDlg::followPenChoice(QComboBox* other, int index)
{
    if (index < 0 || index >= m_work->penList().count())
        return;
    {
        const QSignalBlocker block(other);
        other->setCurrentIndex(index);
    }
    minRadCurrentEdit->setText(shortestText(m_work->penList()[index].offset()));
    if (index != m_hostPen)
        encApplyButton->setEnabled(true);
}

void CalibrationDlg::on_penCombo_currentIndexChanged(int index)
{
    followPenChoice(pointerCombo, index);
}

void CalibrationDlg::on_pointerCombo_currentIndexChanged(int index)
{
    followPenChoice(penCombo, index);
}

void CalibrationDlg::on_tabWidget_currentChanged(int index)
{
    resetProcedures();
    radCircumEdit->setText(shortestText(m_work->drumCircumference));
    drumCircumCurrentEdit->setText(shortestText(m_work->drumCircumference));
    curEleZeroIdxEdit->setText(QString::number(m_work->eleIdxPos));
    const bool shown = index == EncoderTab || index == GravityTab;
    encApplyButton->setVisible(shown);
    resetAllButton->setVisible(shown);
    sysMsrDistPromptLabel->clear();
}

void CalibrationDlg::batValUpdate(ushort, ushort, ushort value)
{
    batCurADEdit->setText(QString::number(value));
    batCurVoltEdit->setText(volts(value));
}

void CalibrationDlg::on_minRadCalculatedEdit_textEdited(const QString&)
{
    bool ok = false;
    (void)minRadCalculatedEdit->text().toDouble(&ok);
    minRadApplyButton->setEnabled(ok);
}

void CalibrationDlg::on_drumCircumCalculatedEdit_textEdited(const QString&)
{
    bool ok = false;
    (void)drumCircumCalculatedEdit->text().toDouble(&ok);
    drumCircumApplyButton->setEnabled(ok);
}

void CalibrationDlg::on_supplierCombo_currentIndexChanged(int)
{
    updateButtons(nullptr);
}

void CalibrationDlg::on_loadCalibButton_clicked()
{
    CalibFileDlg files(false, *m_work, m_services->devNotifier.get(), this);
    (void)files.exec();
    // Also after a cancelled or refused load: the fields show the working copy as it is.
    updateFields();
    updatePenCombos();
}

void CalibrationDlg::on_saveCalibButton_clicked()
{
    CalibFileDlg files(true, *m_work, m_services->devNotifier.get(), this);
    (void)files.exec();
}

void CalibrationDlg::on_sysLoginButton_clicked()
{
    // A stored flag that the main window reads: it asks for no password and protects nothing.
    storeSetting(SettingKey::MustLogin, true);
    m_mustLogin = true;
    updateButtons(nullptr);
}

void CalibrationDlg::on_sysExitButton_clicked()
{
    if (Kit::MsgBox::question(
            this, calText("Program Exit"), calText("Really exit the program?"), Kit::MsgBox::Yes, Kit::MsgBox::No)
        != Kit::MsgBox::Yes)
        return;
    exitRequested = true;
    accept();
}

void CalibrationDlg::on_sysDiagnosticsButton_clicked()
{
    // The encoders were indexed when the dialog opened; the diagnostics have a search of their
    // own.
    runDiagnostics(m_services, this, false);
}

void CalibrationDlg::updateDynamic()
{
    CalibReading r;
    const bool converted = capturePoint(r);
    eleEdit->setText(QString::number(static_cast<long long>(std::trunc(r.elevationFromIndex))));
    aziEdit->setText(QString::number(static_cast<long long>(std::trunc(r.azimuth))));
    radiusEdit->setText(QString::number(static_cast<long long>(std::trunc(r.radial))));
    if (tabWidget->currentIndex() == GravityTab)
        updateGravityReadout();
    if (tabWidget->currentIndex() == SignalTab && converted) {
        const std::pair<Kit::LineEdit*, Kit::LineEdit*> fields[] = { { eleADAEdit, eleVoltAEdit },
            { eleADBEdit, eleVoltBEdit }, { aziADAEdit, aziVoltAEdit }, { aziADBEdit, aziVoltBEdit } };
        for (int i = 0; i < 4; ++i) {
            fields[i].first->setText(QString::number(r.converter[i]));
            fields[i].second->setText(QString::number(r.converter[i] * 5.0 / 2048.0 * std::numbers::pi, 'f', 3));
        }
    }
}

// --- Gravity tab ---------------------------------------------------------------------------

namespace {

constexpr const char* kAxisNames[CalibrationDlg::kGravityAxes] = { "X1", "Y1", "Z1", "X2", "Y2", "Z2" };
constexpr const char* kAxisTitles[CalibrationDlg::kGravityAxes] = { "X 1", "Y 1", "Z 1", "X 2", "Y 2", "Z 2" };
constexpr const char* kGravityRowNames[5] = { "Offset", "Scale", "X", "Y", "Z" };

QString gravityText(double value)
{
    return QString::number(value, 'f', 4);
}

void signedValidator(Kit::LineEdit* edit)
{
    auto* v = new QDoubleValidator(edit);
    v->setDecimals(4);
    v->setNotation(QDoubleValidator::StandardNotation);
    edit->setValidator(v);
}

// Offset and vector of a channel as stored; zero for a channel without data (also an empty
// entry of a damaged calibration).
void storedGravity(const TqnSD::MsrCalib& calib, int axis, double& offset, Ulv::Vec3& vector)
{
    offset = 0;
    vector = Ulv::Vec3(0, 0, 0);
    if (axis >= calib.gravityCount())
        return;
    try {
        offset = calib.getGravityOffset(axis);
        vector = calib.getGravity(axis);
    }
    catch (const std::exception&) {
        offset = 0;
        vector = Ulv::Vec3(0, 0, 0);
    }
}

double fieldNumber(const Kit::LineEdit* edit)
{
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    return ok ? value : 0.0;
}

} // namespace

QWidget* CalibrationDlg::setupGravityTab()
{
    auto* page = new QWidget();
    auto* layout = new QGridLayout(page);

    grvCurrentGroup = makeGroup(page, "grvCurrentGroup", "Current");
    auto* current = new QGridLayout(grvCurrentGroup);
    auto* rawLabel = new QLabel(calText("Raw"), grvCurrentGroup);
    rawLabel->setObjectName(QStringLiteral("grvCurrRawLabel"));
    auto* realLabel = new QLabel(calText("Real"), grvCurrentGroup);
    realLabel->setObjectName(QStringLiteral("grvCurrLabel"));
    current->addWidget(rawLabel, 1, 0);
    current->addWidget(realLabel, 2, 0);
    for (int a = 0; a < kGravityAxes; ++a) {
        current->addWidget(new QLabel(calText(kAxisTitles[a]), grvCurrentGroup), 0, a + 1);
        const QByteArray raw = QByteArray("grvCurrRaw") + kAxisNames[a] + "Edit";
        const QByteArray real = QByteArray("grvCurr") + kAxisNames[a] + "Edit";
        grvCurrRawEdits[size_t(a)] = makeEdit(grvCurrentGroup, raw.constData(), 10, true);
        grvCurrEdits[size_t(a)] = makeEdit(grvCurrentGroup, real.constData(), 10, true);
        current->addWidget(grvCurrRawEdits[size_t(a)], 1, a + 1);
        current->addWidget(grvCurrEdits[size_t(a)], 2, a + 1);
    }

    grvCalibGroup = makeGroup(page, "grvCalibGroup", "Calibration");
    auto* table = new QGridLayout(grvCalibGroup);
    for (int a = 0; a < kGravityAxes; ++a)
        table->addWidget(new QLabel(calText(a == 0 ? "X1" : kAxisTitles[a]), grvCalibGroup), 0, a + 1);
    for (int r = 0; r < 5; ++r) {
        auto* label = new QLabel(calText(kGravityRowNames[r]), grvCalibGroup);
        label->setObjectName(QStringLiteral("grv%1Label").arg(QLatin1String(kGravityRowNames[r])));
        table->addWidget(label, r + 1, 0);
        for (int a = 0; a < kGravityAxes; ++a) {
            const QByteArray name = QByteArray("grv") + kGravityRowNames[r] + kAxisNames[a] + "Edit";
            const bool unsignedField = r == GrvOffset || r == GrvScale;
            Kit::LineEdit* edit = makeEdit(grvCalibGroup, name.constData(), unsignedField ? 3 : 2);
            if (unsignedField)
                doubleValidator(edit, 4);
            else
                signedValidator(edit);
            grvCalibEdits[size_t(r * kGravityAxes + a)] = edit;
            table->addWidget(edit, r + 1, a + 1);
        }
    }

    calGravityGroup = makeGroup(page, "calGravityGroup", "Calibrate");
    auto* calibrate = new QVBoxLayout(calGravityGroup);
    grvInclinoNotCalibratedLabel = new QLabel(calText("Inclinometer not calibrated"), calGravityGroup);
    grvInclinoNotCalibratedLabel->setObjectName(QStringLiteral("grvInclinoNotCalibratedLabel"));
    calGravPhase1Button = makeButton(calGravityGroup, "calGravPhase1Button", "Phase 1");
    calGravPhase2Button = makeButton(calGravityGroup, "calGravPhase2Button", "Phase 2");
    calibrate->addWidget(grvInclinoNotCalibratedLabel);
    calibrate->addWidget(calGravPhase1Button);
    calibrate->addWidget(calGravPhase2Button);

    grvNoInclinosGroup = makeGroup(page, "grvNoInclinosGroup", "Inclinometers");
    auto* none = new QVBoxLayout(grvNoInclinosGroup);
    auto* noneLabel = new QLabel(calText("Inclinometer hardware not present."), grvNoInclinosGroup);
    noneLabel->setObjectName(QStringLiteral("grvNoInclinosLabel"));
    none->addWidget(noneLabel);

    QGroupBox* poly = makeGroup(page, "grvPolyGroup", "Gravity polynome");
    auto* polyLayout = new QHBoxLayout(poly);
    for (int k = 0; k < 4; ++k) {
        const QByteArray name = "grvPolyGc" + QByteArray::number(k) + "Edit";
        polyLayout->addWidget(new QLabel(QStringLiteral("Gc%1").arg(k), poly));
        grvPolyEdits[size_t(k)] = makeEdit(poly, name.constData(), 2);
        signedValidator(grvPolyEdits[size_t(k)]);
        polyLayout->addWidget(grvPolyEdits[size_t(k)]);
    }

    layout->addWidget(grvCurrentGroup, 0, 0, 1, 2);
    layout->addWidget(grvCalibGroup, 1, 0);
    layout->addWidget(calGravityGroup, 1, 1);
    layout->addWidget(grvNoInclinosGroup, 2, 0, 1, 2);
    layout->addWidget(poly, 3, 0, 1, 2);
    layout->setRowStretch(4, 1);
    grvNoInclinosGroup->hide();
    return page;
}

void CalibrationDlg::showInclinometers(bool present)
{
    grvCurrentGroup->setVisible(present);
    grvCalibGroup->setVisible(present);
    calGravityGroup->setVisible(present);
    grvNoInclinosGroup->setVisible(!present);
}

void CalibrationDlg::updateGravityFields()
{
    for (int a = 0; a < kGravityAxes; ++a) {
        double offset = 0;
        Ulv::Vec3 g;
        storedGravity(*m_work, a, offset, g);
        const double scale = std::sqrt(g.x * g.x + g.y * g.y + g.z * g.z);
        const Ulv::Vec3 direction = scale > 0 ? Ulv::Vec3(g.x / scale, g.y / scale, g.z / scale) : g;
        const double values[5] = { offset, scale, direction.x, direction.y, direction.z };
        for (int r = 0; r < 5; ++r)
            gravityEdit(r, a)->setText(gravityText(values[r]));
    }
    grvInclinoNotCalibratedLabel->setVisible(m_work->hasDefaultGravity());
}

void CalibrationDlg::fillGravityPolynomial()
{
    // The fields show the first four coefficients; any further ones are kept as they are.
    const std::vector<double> coefficients = m_work->gravityPolynomial();
    for (size_t k = 0; k < grvPolyEdits.size(); ++k)
        grvPolyEdits[k]->setText(gravityText(k < coefficients.size() ? coefficients[k] : 0.0));
}

void CalibrationDlg::readGravityFields()
{
    // Every field still showing its stored value keeps that value exactly: the fields round to
    // four decimals, and an edit elsewhere must not round the whole table.
    const auto unchanged
        = [this](int row, int axis, double value) { return gravityEdit(row, axis)->text() == gravityText(value); };
    bool edited = false;
    double offsets[kGravityAxes];
    Ulv::Vec3 vectors[kGravityAxes];
    for (int a = 0; a < kGravityAxes; ++a) {
        double storedOffset = 0;
        Ulv::Vec3 stored;
        storedGravity(*m_work, a, storedOffset, stored);
        const double scale = std::sqrt(stored.x * stored.x + stored.y * stored.y + stored.z * stored.z);
        const Ulv::Vec3 direction
            = scale > 0 ? Ulv::Vec3(stored.x / scale, stored.y / scale, stored.z / scale) : stored;
        const bool offsetKept = unchanged(GrvOffset, a, storedOffset);
        const bool vectorKept = unchanged(GrvScale, a, scale) && unchanged(GrvX, a, direction.x)
            && unchanged(GrvY, a, direction.y) && unchanged(GrvZ, a, direction.z);
        edited = edited || !offsetKept || !vectorKept;
        offsets[a] = offsetKept ? storedOffset : fieldNumber(gravityEdit(GrvOffset, a));
        if (vectorKept) {
            vectors[a] = stored;
            continue;
        }
        const double s = fieldNumber(gravityEdit(GrvScale, a));
        const Ulv::Vec3 typed(
            fieldNumber(gravityEdit(GrvX, a)), fieldNumber(gravityEdit(GrvY, a)), fieldNumber(gravityEdit(GrvZ, a)));
        const double n = std::sqrt(typed.x * typed.x + typed.y * typed.y + typed.z * typed.z);
        vectors[a] = n > 1e-10 ? Ulv::Vec3(typed.x * s / n, typed.y * s / n, typed.z * s / n) : typed;
    }
    // Without an edit the gravity data stay as they are, also when there are fewer than six.
    if (edited)
        m_work->setGravity(offsets, vectors);

    std::vector<double> coefficients = m_work->gravityPolynomial();
    bool polyEdited = false;
    for (size_t k = 0; k < grvPolyEdits.size(); ++k) {
        const double stored = k < coefficients.size() ? coefficients[k] : 0.0;
        if (grvPolyEdits[k]->text() == gravityText(stored))
            continue;
        polyEdited = true;
        if (coefficients.size() <= k)
            coefficients.resize(k + 1, 0.0);
        coefficients[k] = fieldNumber(grvPolyEdits[k]);
    }
    if (!polyEdited)
        return;
    while (!coefficients.empty() && Ulv::exactlyEqual(coefficients.back(), 0.0))
        coefficients.pop_back();
    m_work->setGravityPolynomial(coefficients);
}

void CalibrationDlg::updateGravityReadout()
{
    const Tqn::Ipc::GravityValues raw = m_services->encoders->readGravityRaw();
    const Tqn::Ipc::GravityValues real = m_services->encoders->readGravity();
    for (int a = 0; a < kGravityAxes; ++a) {
        grvCurrRawEdits[size_t(a)]->setText(gravityText(raw.values[a]));
        grvCurrEdits[size_t(a)]->setText(gravityText(real.values[a]));
    }
}

void CalibrationDlg::on_calGravPhase1Button_clicked()
{
    CalibGravOrient orient(this, m_services, *m_work);
    if (orient.exec() != QDialog::Accepted)
        return;
    updateGravityFields();
    updateButtons(nullptr);
}

void CalibrationDlg::on_calGravPhase2Button_clicked()
{
    CalibGravPlane plane(this, m_services, *m_work);
    if (plane.exec() != QDialog::Accepted)
        return;
    updateGravityFields();
    updateButtons(nullptr);
}

bool runCalibrationDialog(Tqn::Ipc::ServiceProxies* services, QWidget* parent)
{
    CalibrationDlg dialog(services, parent);
    (void)dialog.exec();
    return dialog.exitRequested;
}

} // namespace Manager
