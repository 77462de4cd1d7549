/*
 * Creates a pen or edits one in a dialog that works on m_work, its own copy of the device's
 * calibration. The pen's lengths are kept in mm in m_values, while the fields show them in the
 * user's unit; the type, the pen chosen as a base, typing and the two calibrate procedures all
 * write there. OK and Remove carry the result into m_work and close through acceptWork, which sets
 * m_changes but does not store the result. Cancel goes through reject, which gives the device back
 * what it had when the dialog opened.
 */
#include "manager/calibration/EditUserPenDlg.h"

#include "manager/calibration/CalibrateUserPenDlg.h"
#include "manager/calibration/CalibrateUserPenLengthDlg.h"
#include "manager/calibration/CalibrationFormat.h"
#include "manager/calibration/StoreOnDefaults.h"

#include "base/text/Units.h"
#include "client/Proxies.h"
#include "client/ServiceClient.h"
#include "client/ServiceProxies.h"
#include "ipc/MessageIds.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <string>

namespace Manager {

namespace {

QString editText(const char* text)
{
    return QCoreApplication::translate("EditUserPenDlgClass", text);
}

// What a pen type gives a new pen: the offset a type change shows, and the template the pen
// is built from (values not named are 0, not spherical, enabled, without a name).
struct PenTypeRow {
    const char* name;
    double defaultOffset;
    double templateOffset;
    double rad;
    double verOffset;
    bool spherical;
};

// The position of a row is the type's number: the rows are indexed with the pen type, so their
// order must follow the types of MsrPen. Where the two offsets differ, the template's counts only
// while a new pen is being calibrated: a new SmartPen is built with 0, and OK then writes the 355
// shown.
constexpr PenTypeRow kPenTypes[] = {
    { "Pointer", 355.0, 355.0, 2.5, 2.5, true },
    { "Scanner", 355.0, 355.0, 2.5, 5.5, false },
    { "Toucher", 270.0, 270.0, 0, 0, false },
    { "SmartPen", 355.0, 0, 0, 0, false },
    { "Laser", 84.16, 84.16, 0, 0, false },
    { "IPT", 355.0, 0, 0, 0, false },
    { "Undefined", 0, 0, 0, 0, false },
};
// 7 rows give 6 types for a new pen. This holds only while "Undefined" is the last row.
constexpr int kTypeCount = int(std::size(kPenTypes));
// Types a new pen may have: all but "Undefined".
constexpr int kCreatableTypes = kTypeCount - 1;

// The order must follow the enum Value, as must that of the labels and of penValues. The names
// also form the object names: "offset" becomes offsetEdit, which ties the field to
// on_offsetEdit_editingFinished.
constexpr const char* kValueNames[] = { "offset", "length", "iptMaxError", "iptMinSpread", "iptMinSpread2" };
// The macro only marks the texts for the translation tools. They are looked up in retranslateUi,
// so they can follow a change of language.
constexpr const char* kValueLabels[] = { QT_TRANSLATE_NOOP("EditUserPenDlgClass", "Min. Radius"),
    QT_TRANSLATE_NOOP("EditUserPenDlgClass", "Length"), QT_TRANSLATE_NOOP("EditUserPenDlgClass", "IPT Max. Error"),
    QT_TRANSLATE_NOOP("EditUserPenDlgClass", "IPT Min. Spread"),
    QT_TRANSLATE_NOOP("EditUserPenDlgClass", "IPT Min. Spread 2") };

double mmPerUnit()
{
    return Tqn::unitToMm(Tqn::currentUnitIndex());
}

// Shows three decimals in the user's unit: 355 mm at 25.4 mm per unit gives "13.976". The text is
// thus coarser than the stored value, which finishEditing has to allow for.
QString formatValue(double mm)
{
    return QString::number(mm / mmPerUnit(), 'f', 3);
}

std::array<double, EditUserPenDlg::ValueCount> penValues(const TqnSD::MsrPen& pen)
{
    return { pen.offset(), pen.length(), pen.iptMaxError(), pen.iptMinSpread(), pen.iptMinSpread2() };
}

} // namespace

// A pen index at or past the end of the list becomes -1, the index of a pen still to be created:
// with 4 pens, 4 gives -1. m_deviceAtOpen stays untouched from here on; it serves to restore the
// device and to tell whether anything changed.
EditUserPenDlg::EditUserPenDlg(Tqn::Ipc::ServiceProxies* services, int penIndex, QWidget* parent)
    : Kit::Dialog(parent)
    , m_services(services)
    , m_work(std::make_unique<TqnSD::MsrCalib>(*services->encoders->loadCalibration(true)))
    , m_deviceAtOpen(std::make_unique<TqnSD::MsrCalib>(*m_work))
    , m_penAtOpen(services->encoders->selectedPointer())
    , m_penIndex(penIndex < m_work->penList().count() ? penIndex : -1)
{
    setupUi();
    // The combo boxes must be filled before a type is chosen, since selectType searches their
    // items.
    fillCombos();
    if (isCreating()) {
        // Filling the list selected "Pointer" without running the type change.
        on_typeCombo_currentIndexChanged(typeCombo->currentIndex());
    }
    else {
        const TqnSD::MsrPen& pen = m_work->penList()[m_penIndex];
        selectType(pen.type());
        nameEdit->setText(pen.penName() ? QString::fromUtf16(pen.penName()) : QString());
        // Set after selectType: if that changes the row, the type's handler runs and fills
        // m_values with the defaults of the type.
        m_values = penValues(pen);
        showAllValues();
        // Called here as well because the type's handler does not run when the pen's type is
        // already the selected row.
        showIptRows(selectedType() == TqnSD::MsrPen::Ipt);
    }
    // Checked also for a disabled pen: OK enables it unless the box is cleared.
    enableCheck->setChecked(true);
}

EditUserPenDlg::~EditUserPenDlg() = default;

// Builds the widgets, names them and connects them. Texts are left to retranslateUi, which needs
// the widgets to exist.
void EditUserPenDlg::setupUi()
{
    setObjectName(QStringLiteral("EditUserPenDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(477, 522);
    auto* outer = new QVBoxLayout(this);
    editGroup = new QGroupBox(this);
    editGroup->setObjectName(QStringLiteral("editGroup"));
    outer->addWidget(editGroup);
    auto* grid = new QGridLayout(editGroup);
    int row = 0;
    // The object name matters: retranslateUi finds the labels for name and type by it, as no
    // member holds them.
    const auto label = [this](const char* name) {
        auto* l = new QLabel(editGroup);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    grid->addWidget(label("nameLabel"), row, 0);
    nameEdit = new Kit::LineEdit(editGroup);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->m_inputKind = 6;
    grid->addWidget(nameEdit, row++, 1, 1, 3);
    grid->addWidget(label("typeLabel"), row, 0);
    typeCombo = new QComboBox(editGroup);
    typeCombo->setObjectName(QStringLiteral("typeCombo"));
    grid->addWidget(typeCombo, row++, 1, 1, 3);
    basedOnLabel = label("basedOnLabel");
    grid->addWidget(basedOnLabel, row, 0);
    basedOnCombo = new QComboBox(editGroup);
    basedOnCombo->setObjectName(QStringLiteral("basedOnCombo"));
    grid->addWidget(basedOnCombo, row++, 1, 1, 3);
    for (int v = 0; v < ValueCount; ++v) {
        valueLabels[std::size_t(v)] = label((std::string(kValueNames[v]) + "Label").c_str());
        grid->addWidget(valueLabels[std::size_t(v)], row, 0);
        auto* edit = new Kit::LineEdit(editGroup);
        edit->setObjectName(QString::fromLatin1(kValueNames[v]) + QStringLiteral("Edit"));
        edit->m_inputKind = 3;
        edit->setText(QStringLiteral("0"));
        valueEdits[std::size_t(v)] = edit;
        grid->addWidget(edit, row, 1);
        unitLabels[std::size_t(v)] = label((std::string(kValueNames[v]) + "UnitLabel").c_str());
        grid->addWidget(unitLabels[std::size_t(v)], row, 2);
        // Only the offset and the length can be measured, so only their rows get a button.
        if (v == Offset || v == Length) {
            auto* button = new QPushButton(editGroup);
            button->setObjectName(
                v == Offset ? QStringLiteral("calibrateOffsetButton") : QStringLiteral("calibrateLengthButton"));
            (v == Offset ? calibrateOffsetButton : calibrateLengthButton) = button;
            grid->addWidget(button, row, 3);
        }
        ++row;
    }
    enableCheck = new QCheckBox(editGroup);
    enableCheck->setObjectName(QStringLiteral("enableCheck"));
    grid->addWidget(enableCheck, row++, 1, 1, 3);
    auto* buttons = new QHBoxLayout();
    removeButton = new QPushButton(this);
    removeButton->setObjectName(QStringLiteral("removeButton"));
    buttons->addWidget(removeButton);
    buttons->addStretch();
    okButton = new QPushButton(this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);
    retranslateUi();
    // Connects the on_<object>_<signal> methods by object name, so the named widgets must exist by
    // now. Renaming one of them breaks its connection without a compile error.
    QMetaObject::connectSlotsByName(this);
    connect(nameEdit, &QLineEdit::textChanged, this, &EditUserPenDlg::updateButtons);

    // The type can be chosen only for a new pen, and only a new pen can be based on another.
    // Remove is for a pen that exists.
    typeCombo->setEnabled(isCreating());
    basedOnLabel->setVisible(isCreating());
    basedOnCombo->setVisible(isCreating());
    removeButton->setVisible(!isCreating());
}

void EditUserPenDlg::retranslateUi()
{
    setWindowTitle(isCreating() ? editText("Create pen") : editText("Edit pen"));
    editGroup->setTitle(editText("Edit Pen"));
    findChild<QLabel*>(QStringLiteral("nameLabel"))->setText(editText("Name"));
    findChild<QLabel*>(QStringLiteral("typeLabel"))->setText(editText("Type"));
    basedOnLabel->setText(editText("Based on"));
    for (int v = 0; v < ValueCount; ++v) {
        valueLabels[std::size_t(v)]->setText(editText(kValueLabels[v]));
        unitLabels[std::size_t(v)]->setText(Tqn::currentUnitName());
    }
    calibrateOffsetButton->setText(editText("Calibrate"));
    calibrateLengthButton->setText(editText("Calibrate"));
    enableCheck->setText(editText("Enabled"));
    removeButton->setText(editText("Remove Pen"));
    okButton->setText(editText("OK"));
    cancelButton->setText(editText("Cancel"));
}

// Qt sends LanguageChange when the translation changes; the texts are then set again in the open
// dialog, while the values stay.
void EditUserPenDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

// The signals are blocked because the first item added becomes the current one, which would run
// the handlers with the lists half filled.
void EditUserPenDlg::fillCombos()
{
    const QSignalBlocker typeBlock(typeCombo);
    const QSignalBlocker presetBlock(basedOnCombo);
    // An existing pen may be "Undefined", so editing offers all types, while a new pen cannot get
    // that one.
    for (int type = 0; type < (isCreating() ? kCreatableTypes : kTypeCount); ++type)
        typeCombo->addItem(QString::fromLatin1(kPenTypes[type].name), type);
    Kit::setComboItemHeight(typeCombo);
    // The empty first row stands for no base.
    basedOnCombo->addItem(QString());
    const std::shared_ptr<TqnSD::MsrCalib> device = m_services->encoders->loadCalibration(true);
    const TqnSD::MsrPenList& pens = device->penList();
    for (int32_t i = 0; i < pens.count(); ++i) {
        const int type = pens[i].type();
        // The item carries the pen's index in the list, because the row does not give it: if pen 1
        // of three is left out, row 1 is pen 0 and row 2 is pen 2.
        if (type >= 0 && type < kCreatableTypes)
            basedOnCombo->addItem(penDisplayName(pens[i]), i);
    }
    Kit::setComboItemHeight(basedOnCombo);
    typeCombo->setCurrentIndex(0);
    basedOnCombo->setCurrentIndex(0);
}

// Gives -1 when no row is selected.
int EditUserPenDlg::selectedType() const
{
    const QVariant type = typeCombo->currentData();
    return type.isValid() ? type.toInt() : -1;
}

// A type that is not in the list falls back to the first row.
void EditUserPenDlg::selectType(int type)
{
    const int index = typeCombo->findData(type);
    typeCombo->setCurrentIndex(index >= 0 ? index : 0);
}

void EditUserPenDlg::showValue(Value v)
{
    valueEdits[std::size_t(v)]->setText(formatValue(m_values[std::size_t(v)]));
}

void EditUserPenDlg::showAllValues()
{
    for (int v = 0; v < ValueCount; ++v)
        showValue(Value(v));
}

// Starts at Length, so the offset stays visible for every type; this relies on Offset being the
// first of the values.
void EditUserPenDlg::showIptRows(bool shown)
{
    for (int v = Length; v < ValueCount; ++v) {
        valueLabels[std::size_t(v)]->setVisible(shown);
        valueEdits[std::size_t(v)]->setVisible(shown);
        unitLabels[std::size_t(v)]->setVisible(shown);
    }
    calibrateLengthButton->setVisible(shown);
}

// OK is always available; the checks run when it is pressed, so that each refusal can give its
// reason.
void EditUserPenDlg::updateButtons()
{
    okButton->setEnabled(true);
}

// Fills the values anew for the chosen type, dropping what was typed. With a base pen of offset
// 300, Laser gets 300 and zeros, and the IPT type gets all the values of the base. Without a base,
// Laser gets its default of 84.16.
void EditUserPenDlg::on_typeCombo_currentIndexChanged(int index)
{
    const int type = typeCombo->itemData(index).toInt();
    m_values = {};
    if (m_preset) {
        m_values[Offset] = m_preset->values[Offset];
        if (type == TqnSD::MsrPen::Ipt)
            m_values = m_preset->values;
    }
    else if (type >= 0 && type < kCreatableTypes) {
        m_values[Offset] = kPenTypes[type].defaultOffset;
    }
    showAllValues();
    showIptRows(type == TqnSD::MsrPen::Ipt);
}

void EditUserPenDlg::on_basedOnCombo_currentIndexChanged(int index)
{
    if (index <= 0) {
        // Dropped before the type changes, because the type's handler reads it.
        m_preset.reset();
        const int pointer = typeCombo->findData(int(TqnSD::MsrPen::Pointer));
        typeCombo->setCurrentIndex(pointer >= 0 ? pointer : 0);
        m_values = {};
        showAllValues();
        return;
    }
    const std::shared_ptr<TqnSD::MsrCalib> device = m_services->encoders->loadCalibration(true);
    const int penIndex = basedOnCombo->itemData(index).toInt();
    if (penIndex < 0 || penIndex >= device->penList().count())
        return;
    const TqnSD::MsrPen& pen = device->penList()[penIndex];
    // Holds copies of the values, so it does not depend on the calibration loaded here. It must be
    // set before selectType, whose handler takes the offset from it.
    m_preset = Preset { pen.type(), penValues(pen) };
    selectType(m_preset->type);
    // The handler takes over only the offset for types other than IPT, and does not run at all if
    // the row stays the same, so all the values are set here.
    m_values = m_preset->values;
    showAllValues();
    enableCheck->setChecked(true);
}

// Carries a field's text into m_values. An empty field counts as 0, and a text that is no number
// is replaced by the last good value.
void EditUserPenDlg::finishEditing(Value v)
{
    Kit::LineEdit* edit = valueEdits[std::size_t(v)];
    double& value = m_values[std::size_t(v)];
    const QString text = edit->text();
    if (text.isEmpty()) {
        value = 0;
        showValue(v);
        return;
    }
    // A field that was only visited must not change the value. 355 mm shown as "13.976" at 25.4 mm
    // per unit would be read back as 354.9904 mm.
    if (text == formatValue(value))
        return;
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok)
        value = number * mmPerUnit();
    else
        showValue(v);
}

void EditUserPenDlg::on_offsetEdit_editingFinished()
{
    finishEditing(Offset);
}

void EditUserPenDlg::on_lengthEdit_editingFinished()
{
    finishEditing(Length);
}

void EditUserPenDlg::on_iptMaxErrorEdit_editingFinished()
{
    finishEditing(IptMaxError);
}

void EditUserPenDlg::on_iptMinSpreadEdit_editingFinished()
{
    finishEditing(IptMinSpread);
}

void EditUserPenDlg::on_iptMinSpread2Edit_editingFinished()
{
    finishEditing(IptMinSpread2);
}

// Builds the pen that stands for a new one during a calibration and on OK. It has no name yet, and
// the values it lacks are set only on OK.
TqnSD::MsrPen EditUserPenDlg::templatePen() const
{
    // Without a selection the type is -1; the limit turns it into 0 so that the table is not read
    // out of range.
    const int type = std::clamp(selectedType(), 0, kTypeCount - 1);
    const PenTypeRow& row = kPenTypes[type];
    double offset = row.templateOffset;
    double length = 0;
    if (m_preset) {
        offset = m_preset->values[Offset];
        if (type == TqnSD::MsrPen::Ipt)
            length = m_preset->values[Length];
    }
    TqnSD::MsrPen pen(row.rad, length, offset, 0, row.verOffset, row.spherical, nullptr, true, type);
    pen.setPropertyMask(penKindBits(type));
    return pen;
}

// Runs a procedure on the edited pen, or on a template pen added for its duration. The run gets
// the pen's index in m_work and returns true if the procedure was saved.
template <class Run> void EditUserPenDlg::runOnPen(Run run)
{
    TqnSD::MsrPenList& pens = m_work->penList();
    int index = m_penIndex;
    if (isCreating()) {
        pens.add(templatePen());
        index = pens.count() - 1;
    }
    // Both procedures measure with the pen under test on the device, and store it on Save.
    m_deviceHandedPen = true;
    if (run(index))
        m_deviceStored = true;
    // The template pen is taken out again whatever the outcome, so m_work holds no half-made pen
    // and a second calibration does not add another. It is the last in the list, so no other index
    // moves. m_deviceStored is only ever set here, never cleared, so an earlier save still counts
    // after a cancelled run.
    if (isCreating())
        pens.remove(index);
}

// Undoes on Cancel what the procedures did on the device. If none was run, the device is not
// touched.
void EditUserPenDlg::restoreDevice()
{
    if (!m_deviceHandedPen)
        return;
    m_deviceHandedPen = false;
    // If calibration and pen cannot be set together, at least the calibration is put back.
    if (!m_services->encoders->setCalibrationAndPointer(*m_deviceAtOpen, m_penAtOpen))
        (void)m_services->encoders->storeCalibration(*m_deviceAtOpen);
    // Only what a procedure stored is stored back: a calibration file the procedures left alone
    // stays as it is.
    if (m_deviceStored)
        (void)Tqn::Ipc::requestBool(Tqn::Ipc::EncoderMsg::WriteCalibration);
    m_deviceStored = false;
}

void EditUserPenDlg::on_calibrateOffsetButton_clicked()
{
    // Refused before runOnPen, so the device is not marked as changed and Cancel has nothing to
    // restore.
    if (selectedType() == TqnSD::MsrPen::Laser) {
        Kit::MsgBox::critical(
            this, editText("Cannot Calibrate Pen"), editText("A Laser Pen cannot be calibrated."), Kit::MsgBox::Ok);
        return;
    }
    runOnPen([this](int index) {
        CalibrateUserPenDlg dialog(m_services, *m_work, index, isCreating(), this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The result goes into m_values and the field, not into the pen; the pen gets it on OK,
        // like a typed value.
        m_values[Offset] = dialog.offset();
        showValue(Offset);
        return true;
    });
}

// Works like the offset's calibration, but for the length, which only an IPT pen has here.
void EditUserPenDlg::on_calibrateLengthButton_clicked()
{
    if (selectedType() != TqnSD::MsrPen::Ipt) {
        Kit::MsgBox::critical(
            this, editText("Cannot Calibrate Pen"), editText("Only IPT Pens can be calibrated."), Kit::MsgBox::Ok);
        return;
    }
    runOnPen([this](int index) {
        CalibrateUserPenLengthDlg dialog(m_services, *m_work, index, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        m_values[Length] = dialog.length();
        showValue(Length);
        return true;
    });
}

void EditUserPenDlg::on_removeButton_clicked()
{
    if (isCreating())
        return;
    // The list holds the pens of the working copy, so the device still has the pen after it is
    // removed here.
    TqnSD::MsrPenList& pens = m_work->penList();
    const TqnSD::MsrPen& pen = pens[m_penIndex];
    if (pen.isPointerOrScanner()) {
        Kit::MsgBox::critical(
            this, editText("Cannot Remove Pen"), editText("Standard Pens cannot be removed."), Kit::MsgBox::Ok);
        return;
    }
    const int answer = Kit::MsgBox::warning(this, editText("Remove Pen"),
        editText("The following pen will be removed:\n  %1").arg(penDisplayName(pen)), Kit::MsgBox::Ok,
        Kit::MsgBox::Cancel);
    if (answer != Kit::MsgBox::Ok)
        return;
    // Copied before the removal, so that acceptWork can bring the pen back if the user decides
    // against storing.
    const TqnSD::MsrCalib before(*m_work);
    // The reference pen must not be used after this call, since its entry is gone from the list.
    pens.remove(m_penIndex);
    (void)acceptWork(before);
}

// Closes the dialog with the result, or returns false with m_work as it was in before. Callers
// pass the state from before their change and must undo on their own what they changed outside
// m_work.
bool EditUserPenDlg::acceptWork(const TqnSD::MsrCalib& before)
{
    // What a procedure stored is the device's now, and the editor's result goes over it.
    m_changes = m_deviceStored || m_work->toBytes() != m_deviceAtOpen->toBytes();
    // The question comes up only if there is something to store; without changes the dialog closes
    // right away.
    if (m_changes && !mayStoreOverUnreadableCalibration(this, m_services)) {
        // The editor stays open as it was: Cancel leaves the device as it found it.
        m_changes = false;
        m_work->assign(before);
        return false;
    }
    accept();
    return true;
}

// Checks the input, then writes it to the pen. All checks come before the first change to m_work,
// so a refusal leaves nothing to undo.
void EditUserPenDlg::on_okButton_clicked()
{
    const auto refuse = [this](const QString& title, const QString& text) {
        Kit::MsgBox::critical(this, title, text, Kit::MsgBox::Ok);
    };
    if (typeCombo->currentText().isEmpty())
        return refuse(editText("Invalid Type"), editText("Type cannot be empty."));
    const QString name = nameEdit->text();
    if (name.isEmpty())
        return refuse(editText("Invalid Name"), editText("Name cannot be empty."));
    TqnSD::MsrPenList& pens = m_work->penList();
    for (int32_t i = 0; i < pens.count(); ++i) {
        // The pen itself is skipped so that it can keep its name; a new pen has the index -1, so
        // it is compared with all of them. The comparison is case sensitive: "Pen" and "pen" are
        // two names.
        if (i != m_penIndex && pens[i].penName() && QString::fromUtf16(pens[i].penName()) == name)
            return refuse(editText("Invalid Name"), editText("Name already in use."));
    }
    const int type = selectedType();
    // These values count for an IPT pen only; for other types their rows are hidden. The limits
    // apply to mm, whatever unit is shown: 0.5 typed at 25.4 mm per unit is 12.7 mm and passes.
    if (type == TqnSD::MsrPen::Ipt) {
        if (m_values[Length] < 1.0)
            return refuse(editText("Invalid Length"), editText("Length has to be > 1."));
        if (m_values[IptMaxError] <= 0)
            return refuse(editText("Invalid IPT Max. Error"), editText("IPT Max. Error must be > 0."));
    }
    // Taken before the new pen is added, so that going back to it removes that pen as well.
    const TqnSD::MsrCalib before(*m_work);
    const int penBefore = m_penIndex;
    if (isCreating()) {
        pens.add(templatePen());
        m_penIndex = pens.count() - 1;
    }
    TqnSD::MsrPen& pen = pens[m_penIndex];
    const std::u16string name16 = name.toStdU16String();
    pen.setName(name16.c_str());
    // Replaces only the two kind bits and keeps the others: a mask of 10 becomes 8 without them
    // and 9 for a SmartPen.
    pen.setPropertyMask(uint16_t((pen.propertyMask() & ~kPenKindBits) | penKindBits(type)));
    pen.setType(type);
    pen.setOffset(m_values[Offset]);
    pen.setLength(m_values[Length]);
    pen.setIptMaxError(m_values[IptMaxError]);
    pen.setIptMinSpread(m_values[IptMinSpread]);
    pen.setIptMinSpread2(m_values[IptMinSpread2]);
    pen.setEnabled(enableCheck->isChecked());
    // After a refusal the added pen is gone from m_work. The index must go back too, or a new pen
    // would be taken for an existing one and point past the end of the list.
    if (!acceptWork(before))
        m_penIndex = penBefore;
}

void EditUserPenDlg::on_cancelButton_clicked()
{
    reject();
}

// Qt also calls this for the Escape key and when the dialog is closed, so the device is restored
// in those cases too, not only for the Cancel button.
void EditUserPenDlg::reject()
{
    restoreDevice();
    Kit::Dialog::reject();
}

} // namespace Manager
