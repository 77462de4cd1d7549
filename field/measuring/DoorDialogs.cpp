/*
 * Lets the user set the type, astragal and split of a double door, and pick a pen, in two
 * frameless dialogs. The double-door dialog fills its edits in exec, from the opening it was given
 * or else from the saved settings; OK then validates, saves to the settings and closes. Lengths
 * are held in millimetres and pass through the user's unit just for display and typing. The pen
 * dialog stores nothing and leaves the choice in its combo box.
 */
#include "measuring/DoorDialogs.h"

#include "measuring/DialogParts.h"

#include "kit/LineEdit.h"
#include "kit/MsgBox.h"
#include "kit/Utf16.h"
#include "library/FieldKeys.h"

#include "base/Exceptions.h"
#include "base/text/NumberText.h"
#include "base/text/Units.h"
#include "measurement/calibration/MsrPen.h"
#include "measurement/doors/DoorOpening.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace FieldMeasuring {

namespace {
namespace door_dialogs {

// The context string is part of the key under which a translation is found. The double-door dialog
// uses two, one for its form labels and one for messages and type names, so moving a text between
// these helpers loses its translation.
QString dlgText(const char* text)
{
    return QCoreApplication::translate("DoubleDoorSettingsDlg", text);
}

QString formText(const char* text)
{
    return QCoreApplication::translate("DoubleDoorSettingsDlgClass", text);
}

QString penFormText(const char* text)
{
    return QCoreApplication::translate("DoorSettingsDialog", text);
}

// The typed text in the user's unit as millimetres; empty when it is not a finite number.
std::optional<double> typedLength(const QString& text)
{
    // With a unit of 25.4 mm, a typed "2" gives 50.8. The finite check comes after the
    // multiplication because a huge number can overflow there.
    const std::optional<double> value = Tqn::parseDouble(text.toStdString());
    if (!value)
        return std::nullopt;
    const double mm = *value * Tqn::unitToMm(Tqn::currentUnitIndex());
    return std::isfinite(mm) ? std::optional<double>(mm) : std::nullopt;
}

// Takes the untranslated text and translates it here, so callers pass a literal marked with
// QT_TRANSLATE_NOOP for the translation tools to find.
void refuse(QWidget* parent, const char* text)
{
    (void)Kit::MsgBox::customButtons(
        parent, dlgText("Invalid Data"), dlgText(text), dlgText("Ok"), QString(), QString(), 0);
}

// Created without text; retranslateUi supplies it. The object name matters where slots are
// connected by name.
QPushButton* buttonOf(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setMinimumSize(120, 48);
    b->setAutoDefault(false);
    return b;
}

} // namespace door_dialogs
} // namespace

namespace dd = door_dialogs;

// ---------------------------------------------------------------- double door

DoubleDoorSettingsDlg::DoubleDoorSettingsDlg(QWidget* parent, TqnSD::Opening* opening)
    : Kit::Dialog(parent)
    , m_opening(opening)
{
    setObjectName(QStringLiteral("DoubleDoorSettingsDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(352, 237);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    doubleDoorsettingsGroup = new QGroupBox(this);
    doubleDoorsettingsGroup->setObjectName(QStringLiteral("doubleDoorsettingsGroup"));
    doubleDoorsettingsGroup->setAutoFillBackground(true);
    outer->addWidget(doubleDoorsettingsGroup);
    auto* grid = new QGridLayout(doubleDoorsettingsGroup);

    typeLabel = new QLabel(doubleDoorsettingsGroup);
    typeLabel->setObjectName(QStringLiteral("typeLabel"));
    typeLabel->setMinimumWidth(120);
    grid->addWidget(typeLabel, 0, 0);
    typeCombo = new QComboBox(doubleDoorsettingsGroup);
    typeCombo->setObjectName(QStringLiteral("typeCombo"));
    typeCombo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    grid->addWidget(typeCombo, 0, 1);
    astragalLabel = new QLabel(doubleDoorsettingsGroup);
    astragalLabel->setObjectName(QStringLiteral("astragalLabel"));
    grid->addWidget(astragalLabel, 1, 0);
    astragalEdit = new Kit::LineEdit(doubleDoorsettingsGroup);
    astragalEdit->setObjectName(QStringLiteral("astragalEdit"));
    grid->addWidget(astragalEdit, 1, 1);
    splitLabel = new QLabel(doubleDoorsettingsGroup);
    splitLabel->setObjectName(QStringLiteral("splitLabel"));
    grid->addWidget(splitLabel, 2, 0);
    splitEdit = new Kit::LineEdit(doubleDoorsettingsGroup);
    splitEdit->setObjectName(QStringLiteral("splitEdit"));
    grid->addWidget(splitEdit, 2, 1);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    okButton = dd::buttonOf(doubleDoorsettingsGroup, "okButton");
    cancelButton = dd::buttonOf(doubleDoorsettingsGroup, "cancelButton");
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    grid->addLayout(row, 4, 0, 1, 2);

    // The type combo is still empty here, so this call sets the labels and buttons; the one after
    // the items are added names the types.
    retranslateUi();
    // Finds the on_<object>_<signal> slots through the object names, so it has to follow the
    // creation of the widgets. Renaming a widget or a slot breaks the link, with at most a warning
    // at run time.
    QMetaObject::connectSlotsByName(this);
    // The astragal may be negative (the leaves overlap), the split may not.
    astragalEdit->m_inputKind = 2;
    splitEdit->m_inputKind = 3;
    // Added after the connection, so that the first item shows the split edit.
    for (int code : { kDoubleDoorLeft, kDoubleDoorRight, kDoubleDoorSymmetrical })
        typeCombo->addItem(QString(), code);
    retranslateUi();
    Kit::setComboItemHeight(typeCombo);
}

DoubleDoorSettingsDlg::~DoubleDoorSettingsDlg() = default;

void DoubleDoorSettingsDlg::retranslateUi()
{
    doubleDoorsettingsGroup->setTitle(dd::formText("Double Door Settings"));
    typeLabel->setText(dd::formText("Type"));
    astragalLabel->setText(dd::formText("Astragal"));
    splitLabel->setText(dd::formText("Split"));
    okButton->setText(dd::formText("OK"));
    cancelButton->setText(dd::formText("Cancel"));
    // Matched to the combo by position: the order must be that in which the constructor adds the
    // type codes.
    const char* const items[]
        = { QT_TRANSLATE_NOOP("DoubleDoorSettingsDlg", "Left"), QT_TRANSLATE_NOOP("DoubleDoorSettingsDlg", "Right"),
              QT_TRANSLATE_NOOP("DoubleDoorSettingsDlg", "Symmetrical") };
    // Items are renamed in place, so a language change keeps the selected type.
    for (int i = 0; i < typeCombo->count() && i < 3; ++i)
        typeCombo->setItemText(i, dd::dlgText(items[i]));
}

void DoubleDoorSettingsDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void DoubleDoorSettingsDlg::showValues(int type, double astragalMm, double splitMm)
{
    // The type is looked up by its stored code, not by row; an unknown code, say from damaged
    // settings, falls back to the first item.
    const int index = typeCombo->findData(type);
    typeCombo->setCurrentIndex(index < 0 ? 0 : index);
    astragalEdit->setText(Tqn::formatLength(astragalMm));
    splitEdit->setText(Tqn::formatLength(splitMm));
}

void DoubleDoorSettingsDlg::loadSettings()
{
    QSettings settings;
    // Stored in millimetres, so the values stay right when the user switches units between two
    // sessions. Missing entries read as 0.
    showValues(settings.value(QLatin1String(Field::Keys::kDoorDblType), 0).toInt(),
        settings.value(QLatin1String(Field::Keys::kDoorDblAstragal), 0.0).toDouble(),
        settings.value(QLatin1String(Field::Keys::kDoorDblSplit), 0.0).toDouble());
}

void DoubleDoorSettingsDlg::loadOpening()
{
    const auto* door = dynamic_cast<const TqnSD::DoubleDoor*>(m_opening);
    // Both tests are needed: the cast gives access to the double-door values, the kind limits it
    // to interior and exterior double doors. A null opening fails the cast and throws before
    // kind() is reached.
    if (door == nullptr
        || (m_opening->kind() != TqnSD::OpeningKind::InteriorDbl
            && m_opening->kind() != TqnSD::OpeningKind::ExteriorDbl))
        throw Ulv::IllegalStateException("DoubleDoorSettingsDlg::loadOpening");
    showValues(door->doubleType(), door->astragal(), door->split());
}

void DoubleDoorSettingsDlg::saveSettings()
{
    // Runs after OK even when the values came from an opening, so they become the start values of
    // the next dialog without one. The opening itself is not written here.
    QSettings settings;
    settings.setValue(QLatin1String(Field::Keys::kDoorDblType), doubleType());
    settings.setValue(QLatin1String(Field::Keys::kDoorDblAstragal), astragal());
    settings.setValue(QLatin1String(Field::Keys::kDoorDblSplit), split());
}

bool DoubleDoorSettingsDlg::validate()
{
    // Any finite astragal passes, negative ones included.
    if (!dd::typedLength(astragalEdit->text())) {
        dd::refuse(this, QT_TRANSLATE_NOOP("DoubleDoorSettingsDlg", "Specify a valid astragal."));
        return false;
    }
    // The split edit is hidden for this type, so the user could not correct a bad text in it.
    if (doubleType() == kDoubleDoorSymmetrical)
        return true;
    const std::optional<double> splitMm = dd::typedLength(splitEdit->text());
    // Zero is accepted: with the left type, an astragal of "-3" and a split of "0" pass, while a
    // split of "-1" is refused.
    if (!splitMm || *splitMm < 0.0) {
        dd::refuse(this, QT_TRANSLATE_NOOP("DoubleDoorSettingsDlg", "Specify a valid split."));
        return false;
    }
    return true;
}

int DoubleDoorSettingsDlg::doubleType() const
{
    // Returns the code stored with the item, independent of its row.
    return typeCombo->currentData().toInt();
}

double DoubleDoorSettingsDlg::astragal() const
{
    // Unreadable text comes back as 0 and looks the same as a typed 0, so call validate() first
    // where the difference matters.
    return dd::typedLength(astragalEdit->text()).value_or(0.0);
}

double DoubleDoorSettingsDlg::split() const
{
    // For a symmetrical door this still returns what the hidden edit holds, and saveSettings
    // stores it.
    return dd::typedLength(splitEdit->text()).value_or(0.0);
}

int DoubleDoorSettingsDlg::exec()
{
    // Values are loaded at each exec, replacing what the edits held before; a dialog opened with
    // show() would start with empty edits. An opening of the wrong kind throws before anything
    // appears.
    if (m_opening != nullptr)
        loadOpening();
    else
        loadSettings();
    return Kit::Dialog::exec();
}

void DoubleDoorSettingsDlg::on_typeCombo_currentIndexChanged(int index)
{
    // An index of -1 means that no item is selected, so there is no type to judge by.
    if (index < 0)
        return;
    splitEdit->setVisible(doubleType() != kDoubleDoorSymmetrical);
}

void DoubleDoorSettingsDlg::on_okButton_clicked()
{
    // A refused value leaves the dialog open with the typed text in place, and nothing is saved.
    if (!validate())
        return;
    saveSettings();
    accept();
}

void DoubleDoorSettingsDlg::on_cancelButton_clicked()
{
    reject();
}

// ---------------------------------------------------------------- pen

DoorSettingsDialog::DoorSettingsDialog(const TqnSD::MsrPenList& pens, int current, QWidget* parent)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("DoorSettingsDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(348, 141);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    settingsGroupBox = new QGroupBox(this);
    settingsGroupBox->setObjectName(QStringLiteral("settingsGroupBox"));
    outer->addWidget(settingsGroupBox);
    auto* column = new QVBoxLayout(settingsGroupBox);
    auto* penRow = new QHBoxLayout();
    penLabel = new QLabel(settingsGroupBox);
    penLabel->setObjectName(QStringLiteral("penLabel"));
    penRow->addWidget(penLabel);
    penComboBox = new QComboBox(settingsGroupBox);
    penComboBox->setObjectName(QStringLiteral("penComboBox"));
    penComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    penRow->addWidget(penComboBox);
    column->addLayout(penRow);
    auto* row = new QHBoxLayout();
    row->addStretch(1);
    okButton = dd::buttonOf(settingsGroupBox, "okButton");
    cancelButton = dd::buttonOf(settingsGroupBox, "cancelButton");
    row->addWidget(okButton);
    row->addWidget(cancelButton);
    column->addLayout(row);
    retranslateUi();
    // Connected directly rather than by slot name: there is nothing to validate or save, so the
    // buttons lead straight to accept and reject.
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Items follow the list's order, so the combo's index is also the pen's index in the list.
    for (int32_t i = 0; i < pens.count(); ++i)
        penComboBox->addItem(Kit::fromUtf16(pens[i].penName()));
    Kit::setComboItemHeight(penComboBox);
    // Set after the items exist, as an index without an item clears the selection; -1 does so on
    // purpose.
    penComboBox->setCurrentIndex(current);
}

DoorSettingsDialog::~DoorSettingsDialog() = default;

void DoorSettingsDialog::retranslateUi()
{
    // Pen names are data and are left alone here; just the fixed texts are translated again.
    settingsGroupBox->setTitle(dd::penFormText("Settings"));
    penLabel->setText(dd::penFormText("Pen:"));
    okButton->setText(dd::penFormText("OK"));
    cancelButton->setText(dd::penFormText("Cancel"));
}

void DoorSettingsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

} // namespace FieldMeasuring
