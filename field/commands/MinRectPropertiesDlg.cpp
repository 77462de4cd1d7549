/*
 * Lets the user edit the options of the bounding rectangle and keeps them in QSettings. The
 * constructor fills the fields from MinRectSettings::load, and Ok runs storeSettings, which writes
 * the same keys back and closes the dialog when the offset is accepted. The chosen colour lives in
 * m_color until then, so Cancel leaves the stored options as they were. The offset is stored in
 * millimetres but typed in the current unit.
 */
#include "commands/MinRectPropertiesDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>

#include <cmath>

#include "base/text/Units.h"
#include "commands/DialogButtons.h"
#include "commands/NumberInput.h"
#include "commands/PromptState.h"
#include "kit/ColorPickerDlg.h"
#include "kit/LineEdit.h"
#include "kit/MsgBox.h"

namespace FieldCommands {

namespace {
namespace min_rect_dlg {

// load and storeSettings share these keys; a renamed key makes load fall back to the default for
// that option.
constexpr char kColorKey[] = "MinRectColor";
constexpr char kOffsetKey[] = "MinRectOffset";
constexpr char kNewLayerKey[] = "MinRectNewLayer";

// The context string is part of the lookup key for translations, so it has to stay the same as in
// the translation files.
QString tx(const char* text)
{
    return QCoreApplication::translate("MinRectPropertiesDlgClass", text);
}

} // namespace min_rect_dlg
} // namespace

using namespace min_rect_dlg;

MinRectSettings MinRectSettings::load()
{
    QSettings settings;
    MinRectSettings out;
    bool ok = false;
    // Read as a 64-bit number so that both forms of a colour fit. Opaque black is stored as
    // -16777216, and the cast to uint32_t below wraps it back to 0xff000000; text that is no
    // number leaves the default.
    const qlonglong colour = settings.value(QLatin1String(kColorKey), qlonglong(out.color)).toLongLong(&ok);
    if (ok)
        out.color = uint32_t(colour);
    const double offset = settings.value(QLatin1String(kOffsetKey), 0.0).toDouble(&ok);
    // A damaged setting counts as no offset rather than a rectangle inside out.
    out.offset = ok && std::isfinite(offset) && offset >= 0.0 ? offset : 0.0;
    out.newLayer = settings.value(QLatin1String(kNewLayerKey), false).toBool();
    return out;
}

MinRectPropertiesDlg::MinRectPropertiesDlg(QWidget* parent)
    : Kit::Dialog(parent)
{
    setObjectName(QStringLiteral("MinRectPropertiesDlgClass"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(282, 261);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    minRectPropertiesGroup = new QGroupBox(this);
    minRectPropertiesGroup->setObjectName(QStringLiteral("minRectPropertiesGroup"));
    auto* grid = new QGridLayout(minRectPropertiesGroup);
    colorLabel = new QLabel(minRectPropertiesGroup);
    colorLabel->setObjectName(QStringLiteral("colorLabel"));
    colorButton = new QPushButton(minRectPropertiesGroup);
    colorButton->setObjectName(QStringLiteral("colorButton"));
    colorButton->setMinimumSize(48, 40);
    offsetLabel = new QLabel(minRectPropertiesGroup);
    offsetLabel->setObjectName(QStringLiteral("offsetLabel"));
    offsetEdit = new Kit::LineEdit(minRectPropertiesGroup);
    offsetEdit->setObjectName(QStringLiteral("offsetEdit"));
    offsetEdit->m_inputKind = kInputUnsignedDecimal;
    offsetUnitLabel = new QLabel(minRectPropertiesGroup);
    offsetUnitLabel->setObjectName(QStringLiteral("offsetUnitLabel"));
    newLayerCheck = new QCheckBox(minRectPropertiesGroup);
    newLayerCheck->setObjectName(QStringLiteral("newLayerCheck"));
    grid->addWidget(colorLabel, 0, 0);
    grid->addWidget(colorButton, 0, 1, 1, 2);
    grid->addWidget(offsetLabel, 1, 0);
    grid->addWidget(offsetEdit, 1, 1);
    grid->addWidget(offsetUnitLabel, 1, 2);
    grid->addWidget(newLayerCheck, 2, 0, 1, 3);
    column->addWidget(minRectPropertiesGroup, 1);
    // Fills okButton and cancelButton, so it has to come before setDefault and retranslateUi,
    // which dereference both.
    addDialogButtons(this, column, "okButton", okButton, cancelButton);
    okButton->setDefault(true);
    retranslateUi();

    const MinRectSettings stored = MinRectSettings::load();
    // Goes through showColor so that m_color is set too; an Ok without a visit to the picker then
    // stores the old colour again.
    showColor(QColor::fromRgba(stored.color));
    offsetEdit->setText(Tqn::formatLength(stored.offset));
    offsetUnitLabel->setText(Tqn::currentUnitName());
    newLayerCheck->setChecked(stored.newLayer);

    connect(colorButton, &QPushButton::clicked, this, &MinRectPropertiesDlg::on_colorButton_clicked);
    connect(okButton, &QPushButton::clicked, this, &MinRectPropertiesDlg::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &MinRectPropertiesDlg::on_cancelButton_clicked);
}

MinRectPropertiesDlg::~MinRectPropertiesDlg() = default;

void MinRectPropertiesDlg::retranslateUi()
{
    minRectPropertiesGroup->setTitle(tx("Properties"));
    colorLabel->setText(tx("Color"));
    offsetLabel->setText(tx("Offset"));
    newLayerCheck->setText(tx("Create New Layer"));
    okButton->setText(tx("Ok"));
    cancelButton->setText(tx("Cancel"));
}

void MinRectPropertiesDlg::changeEvent(QEvent* event)
{
    // Texts are set in retranslateUi alone, so a language switch while the dialog is open needs
    // nothing but this call.
    if (event && event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

// Keeps the whole colour, alpha included, for storeSettings and the picker, while the button is
// painted from red, green and blue alone.
void MinRectPropertiesDlg::showColor(const QColor& colour)
{
    m_color = colour;
    colorButton->setStyleSheet(QStringLiteral("* { background-color: rgb(%1,%2,%3) }")
                                   .arg(colour.red())
                                   .arg(colour.green())
                                   .arg(colour.blue()));
}

void MinRectPropertiesDlg::on_colorButton_clicked()
{
    Kit::ColorPickerDlg picker(m_color, this);
    Kit::centerOverWidget(Kit::findMainWindow(), &picker, 0);
    if (picker.exec() == QDialog::Accepted)
        showColor(picker.color());
}

// A refused offset leaves the dialog open with the typed text still in the field.
void MinRectPropertiesDlg::on_okButton_clicked()
{
    if (storeSettings())
        accept();
}

void MinRectPropertiesDlg::on_cancelButton_clicked()
{
    reject();
}

bool MinRectPropertiesDlg::storeSettings()
{
    const std::optional<double> typed = parseTypedNumber(offsetEdit->text());
    // The -1.0 stands in for text that gave no number. Otherwise the typed value is scaled to
    // millimetres: with a unit of 10 mm, "2.5" becomes 25. Everything is checked before the first
    // setValue, so a refusal changes no option.
    const double mm = typed ? *typed * Tqn::unitToMm(Tqn::currentUnitIndex()) : -1.0;
    if (!typed || !std::isfinite(mm) || mm < 0.0) {
        Kit::MsgBox::critical(this, tx("Invalid Offset"), tx("Offset has to be a positieve number."), Kit::MsgBox::Ok);
        return false;
    }
    QSettings settings;
    // ARGB as a signed int, as the setting has always been kept.
    settings.setValue(QLatin1String(kColorKey), int32_t(m_color.rgba()));
    settings.setValue(QLatin1String(kOffsetKey), mm);
    settings.setValue(QLatin1String(kNewLayerKey), newLayerCheck->isChecked());
    return true;
}

} // namespace FieldCommands
