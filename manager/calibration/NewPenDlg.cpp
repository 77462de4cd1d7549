/*
 * Builds a form for one pen, fills it from the stored settings or from a pen in the caller's list,
 * and writes it back when confirmed. The constructor settles the index, and isNewPen() then
 * decides both how the form is filled and whether OK appends a pen or rewrites the list entry in
 * place. The list is not touched until OK has passed the check for duplicate names, so cancelling
 * leaves it unchanged. One table ties the numeric edits to their setting keys for loading and
 * storing alike.
 */
#include "manager/calibration/NewPenDlg.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "manager/DefaultSettings.h"
#include "manager/calibration/CalibrationFormat.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace Manager {

namespace {

// Looks texts up under the context "NewPenDlgClass", not the class name NewPenDlg; translations
// filed under another context would not be found.
QString penText(const char* text)
{
    return QCoreApplication::translate("NewPenDlgClass", text);
}

// The position is the pen type number: setupUi() stores it as item data and fillExisting() uses
// the type as the combo index, so reordering these names would change the type that is saved.
constexpr const char* kTypeNames[] = { "Pointer", "Scanner", "Toucher", "SmartPen", "Laser", "IPT", "Undefined" };

QString penName(const char16_t* name)
{
    return name ? QString::fromUtf16(name) : QString();
}

// Empty or unparsable text counts as 0.0, so OK stores a zero for a cleared field instead of
// refusing the form.
double number(const Kit::LineEdit* edit)
{
    bool ok = false;
    const double value = edit->text().toDouble(&ok);
    return ok ? value : 0.0;
}

// A member pointer names the edit without needing a dialog, so the table can be constant; the
// widget is reached through this->*field.edit.
struct SettingField {
    const char* key;
    Kit::LineEdit* NewPenDlg::*edit;
};

// The order must match the values array in on_okButton_clicked(), which is stored by index: entry
// 3 is the diameter in both. Swapping rows here alone would save numbers under the wrong keys.
constexpr SettingField kSettingFields[] = {
    { SettingKey::NewPenOffset, &NewPenDlg::minRadEdit },
    { SettingKey::NewPenHorOffset, &NewPenDlg::horOffsetEdit },
    { SettingKey::NewPenVerOffset, &NewPenDlg::verOffsetEdit },
    { SettingKey::NewPenDiameter, &NewPenDlg::diamEdit },
    { SettingKey::NewPenLength, &NewPenDlg::lengthEdit },
    { SettingKey::NewPenIptMaxError, &NewPenDlg::iptMaxErrorEdit },
    { SettingKey::NewPenIptMinSpread, &NewPenDlg::iptMinSpreadEdit },
    { SettingKey::NewPenIptMinSpread2, &NewPenDlg::iptMinSpread2Edit },
};

} // namespace

// An index at or past the count becomes count() - 1: with 3 pens, 5 becomes 2, and with an empty
// list 0 becomes -1, which selects a new pen. The widgets must exist before either fill method
// runs.
NewPenDlg::NewPenDlg(TqnSD::MsrPenList& pens, QWidget* parent, int index)
    : Kit::Dialog(parent)
    , m_pens(pens)
    , m_index(index >= pens.count() ? pens.count() - 1 : index)
{
    setupUi();
    if (isNewPen())
        fillNew();
    else
        fillExisting();
}

NewPenDlg::~NewPenDlg() = default;

void NewPenDlg::setupUi()
{
    setObjectName(QStringLiteral("NewPenDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(359, 498);
    auto* outer = new QVBoxLayout(this);
    penGroup = new QGroupBox(penText("Edit Pen"), this);
    penGroup->setObjectName(QStringLiteral("penGroup"));
    outer->addWidget(penGroup);
    auto* grid = new QGridLayout(penGroup);
    int row = 0;
    // Captures row by reference and advances it, while the combo and the check boxes advance it
    // themselves, so the order of the calls is the order on screen.
    const auto addEdit = [&](const char* name, const char* label, int kind, int decimals, bool withUnit) {
        auto* edit = new Kit::LineEdit(penGroup);
        edit->setObjectName(QString::fromLatin1(name));
        edit->m_inputKind = kind;
        // Negative decimals mean free text, as for the name; otherwise the validator limits the
        // decimals and rules out exponent notation.
        if (decimals >= 0) {
            auto* validator = new QDoubleValidator(edit);
            validator->setDecimals(decimals);
            validator->setNotation(QDoubleValidator::StandardNotation);
            edit->setValidator(validator);
        }
        grid->addWidget(new QLabel(penText(label), penGroup), row, 0);
        grid->addWidget(edit, row, 1);
        if (withUnit)
            grid->addWidget(new QLabel(QStringLiteral("mm"), penGroup), row, 2);
        ++row;
        return edit;
    };
    nameEdit = addEdit("nameEdit", "Name", 10, -1, false);
    typeCombo = new QComboBox(penGroup);
    typeCombo->setObjectName(QStringLiteral("typeCombo"));
    for (int type = 0; type < int(std::size(kTypeNames)); ++type)
        typeCombo->addItem(QString::fromLatin1(kTypeNames[type]), type);
    Kit::setComboItemHeight(typeCombo);
    grid->addWidget(new QLabel(penText("Type"), penGroup), row, 0);
    grid->addWidget(typeCombo, row++, 1);
    minRadEdit = addEdit("minRadEdit", "Min Radius", 3, 3, true);
    horOffsetEdit = addEdit("horOffsetEdit", "Horizontal Offset", 2, 2, true);
    verOffsetEdit = addEdit("verOffsetEdit", "Vertical Offset", 2, 2, true);
    diamEdit = addEdit("diamEdit", "Diameter", 2, 2, true);
    lengthEdit = addEdit("lengthEdit", "Length", 2, 2, true);
    sphericalCheck = new QCheckBox(penText("Spherical"), penGroup);
    sphericalCheck->setObjectName(QStringLiteral("sphericalCheck"));
    grid->addWidget(sphericalCheck, row++, 1);
    iptMaxErrorEdit = addEdit("iptMaxErrorEdit", "IPT Max Error", 3, 3, true);
    iptMinSpreadEdit = addEdit("iptMinSpreadEdit", "IPT Min Spread", 3, 3, true);
    iptMinSpread2Edit = addEdit("iptMinSpread2Edit", "IPT Min Spread 2", 3, 3, true);
    enabledCheck = new QCheckBox(penText("Enabled"), penGroup);
    enabledCheck->setObjectName(QStringLiteral("enabledCheck"));
    grid->addWidget(enabledCheck, row++, 1);
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    okButton = new QPushButton(penText("Ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    cancelButton = new QPushButton(penText("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    outer->addLayout(buttons);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connects on_nameEdit_textChanged and on_okButton_clicked by object name, so it has to come
    // after the widgets are created and named. Cancel has no such slot and is connected by hand
    // above.
    QMetaObject::connectSlotsByName(this);
}

// The name stays empty and the type starts at Pointer; neither comes from the settings. OK is
// disabled by hand because an untouched name emits no textChanged; the first typed character
// enables it.
void NewPenDlg::fillNew()
{
    setWindowTitle(penText("New Pen"));
    nameEdit->m_inputKind = 6;
    for (const SettingField& field : kSettingFields)
        (this->*field.edit)->setText(storedSetting(field.key).toString());
    sphericalCheck->setChecked(storedSetting(SettingKey::NewPenSpherical).toBool());
    enabledCheck->setChecked(true);
    typeCombo->setCurrentIndex(0);
    okButton->setEnabled(false);
}

void NewPenDlg::fillExisting()
{
    setWindowTitle(penText("Edit Pen"));
    const TqnSD::MsrPen& pen = m_pens[m_index];
    nameEdit->setText(penDisplayName(pen));
    // A type outside the list shows as the nearest entry, so 9 selects index 6, Undefined, and OK
    // then writes that type to the pen.
    typeCombo->setCurrentIndex(std::clamp(int(pen.type()), 0, typeCombo->count() - 1));
    minRadEdit->setText(shortestText(pen.offset()));
    horOffsetEdit->setText(shortestText(pen.horOffset()));
    verOffsetEdit->setText(shortestText(pen.verOffset()));
    // The pen holds a radius and the form shows a diameter: 1.5 appears as 3, and OK halves it
    // again.
    diamEdit->setText(shortestText(2.0 * pen.rad()));
    lengthEdit->setText(shortestText(pen.length()));
    iptMaxErrorEdit->setText(shortestText(pen.iptMaxError()));
    iptMinSpreadEdit->setText(shortestText(pen.iptMinSpread()));
    iptMinSpread2Edit->setText(shortestText(pen.iptMinSpread2()));
    sphericalCheck->setChecked(pen.isSpherical());
    enabledCheck->setChecked(pen.isEnabled());
}

void NewPenDlg::on_nameEdit_textChanged(const QString& text)
{
    okButton->setEnabled(!text.isEmpty());
}

void NewPenDlg::on_okButton_clicked()
{
    const QString name = nameEdit->text().trimmed();
    for (int32_t i = 0; i < m_pens.count(); ++i) {
        // An edited pen may keep its own name. For a new pen m_index is -1, so no entry is
        // skipped.
        if (i == m_index)
            continue;
        const QString other = penName(m_pens[i].penName());
        // Case is ignored and the typed name is already trimmed, so " probe " collides with
        // "Probe". A match closes the form as rejected, with the list and the settings untouched.
        if (other.toUpper() == name.toUpper()) {
            Kit::MsgBox::critical(this, penText("Pen already exists"),
                penText("A Pen with that name already exists:\n%1").arg(other), Kit::MsgBox::Ok);
            reject();
            return;
        }
    }
    const double offset = number(minRadEdit);
    const double horOffset = number(horOffsetEdit);
    const double verOffset = number(verOffsetEdit);
    const double diameter = number(diamEdit);
    const double length = number(lengthEdit);
    const double iptMaxError = number(iptMaxErrorEdit);
    const double iptMinSpread = number(iptMinSpreadEdit);
    const double iptMinSpread2 = number(iptMinSpread2Edit);
    const int type = typeCombo->currentData().toInt();
    const std::u16string name16 = name.toStdU16String();
    if (isNewPen()) {
        TqnSD::MsrPen pen(diameter * 0.5, length, offset, horOffset, verOffset, sphericalCheck->isChecked(),
            name16.c_str(), enabledCheck->isChecked(), type);
        pen.setIptMaxError(iptMaxError);
        pen.setIptMinSpread(iptMinSpread);
        pen.setIptMinSpread2(iptMinSpread2);
        m_pens.add(pen);
    }
    else {
        // Refers to the entry in the caller's list, so the setters below change that list
        // directly.
        TqnSD::MsrPen& pen = m_pens[m_index];
        pen.setName(name16.c_str());
        // Replaces just the kind bits with those of the chosen type; the other bits of the mask
        // are carried over.
        pen.setPropertyMask(uint16_t((pen.propertyMask() & ~kPenKindBits) | penKindBits(type)));
        pen.setType(type);
        pen.setOffset(offset);
        pen.setLength(length);
        pen.setHorOffset(horOffset);
        pen.setVerOffset(verOffset);
        pen.setRad(diameter * 0.5);
        pen.setSpherical(sphericalCheck->isChecked());
        pen.setEnabled(enabledCheck->isChecked());
        pen.setIptMaxError(iptMaxError);
        pen.setIptMinSpread(iptMinSpread);
        pen.setIptMinSpread2(iptMinSpread2);
        m_pens.copyBuiltInOffset(m_index);
    }
    // Takes the diameter, not the halved radius, because fillNew() puts the setting back into
    // diamEdit unchanged.
    const double values[]
        = { offset, horOffset, verOffset, diameter, length, iptMaxError, iptMinSpread, iptMinSpread2 };
    // Runs after edits as well as for new pens, so changing an existing pen also alters what the
    // next new pen starts with.
    for (std::size_t i = 0; i < std::size(kSettingFields); ++i)
        storeSetting(kSettingFields[i].key, values[i]);
    storeSetting(SettingKey::NewPenSpherical, sphericalCheck->isChecked());
    accept();
}

} // namespace Manager
