/*
 * Edits the profile end settings in a panel and wraps that panel in a small OK and Cancel dialog.
 * The panel works on its widgets and m_lineColor, while the stored settings are read afresh by
 * load, save and isModified and written only by save. The owner must call load before save or
 * isModified, because the length combo has no items until then. Lengths are held in the combo as
 * full millimetres and in the settings as half of that, so load doubles and save halves.
 */
#include "settings/PdfSettingsWidget.h"

#include "settings/DialogRunner.h"
#include "settings/TouchButton.h"

#include "base/Numbers.h"
#include "base/text/Units.h"
#include "kit/ColorPickerDlg.h"
#include "report/PdfGenerator.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtCore/QSettings>
#include <QtGui/QIcon>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <cmath>

namespace Field {

namespace {
namespace pdf_settings {

constexpr int kIndent = 12;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 48;
// The mark lengths offered, in millimetres; the settings keep half of the chosen one.
constexpr double kLengths[] = { 5.0, 10.0, 15.0, 20.0 };

// One entry of the line type combo. The text is only marked for translation here and translated in
// retranslateUi, which matches items to entries by position, so the combo must keep the order of
// this table. The numbers equal Qt::SolidLine, Qt::DashLine and Qt::DotLine.
struct LineType {
    const char* icon;
    const char* text;
    int penStyle;
};
constexpr LineType kLineTypes[] = {
    { ":/images/SolidLine.png", QT_TRANSLATE_NOOP("PdfSettingsWidget", "Solid"), 1 },
    { ":/images/DashedLine.png", QT_TRANSLATE_NOOP("PdfSettingsWidget", "Dashed"), 2 },
    { ":/images/DottedLine.png", QT_TRANSLATE_NOOP("PdfSettingsWidget", "Dotted"), 3 },
};

QString widgetText(const char* text)
{
    return QCoreApplication::translate("PdfSettingsWidget", text);
}

QString dialogText(const char* text)
{
    return QCoreApplication::translate("PdfSettingsDialog", text);
}

Tqn::ProfileEndingSettings stored()
{
    QSettings settings;
    return Tqn::ProfileEndingSettings::load(settings);
}

// The item whose data is that number; the first item when none is.
int itemOf(const QComboBox& combo, double value)
{
    // The data is compared, not the shown text, so unit and language play no part. A stored half
    // length of 7.5 is looked up as 15 and gives index 2; a value of 6 matches nothing and gives
    // the first item.
    for (int i = 0; i < combo.count(); ++i) {
        // Exact: the items are whole millimetres and the stored values twice a half or a whole.
        if (Ulv::exactlyEqual(combo.itemData(i).toDouble(), value))
            return i;
    }
    return 0;
}

} // namespace pdf_settings
} // namespace

PdfSettingsWidget::PdfSettingsWidget(QWidget* parent)
    : QWidget(parent)
{
    setupUi();
    retranslateUi();
    // clicked and activated are emitted for user actions only, not for setChecked or
    // setCurrentIndex. That is why load can fill the panel without emitting modified.
    connect(indicateProfileEndsCheckBox, &QCheckBox::clicked, profileEndsWidget, &QWidget::setEnabled);
    connect(indicateProfileEndsCheckBox, &QCheckBox::clicked, this, &PdfSettingsWidget::modified);
    for (QComboBox* combo : { lineTypeCombo, lineLengthCombo })
        connect(combo, &QComboBox::activated, this, &PdfSettingsWidget::modified);
}

PdfSettingsWidget::~PdfSettingsWidget() = default;

void PdfSettingsWidget::setupUi()
{
    using namespace pdf_settings;
    setObjectName(QStringLiteral("PdfSettingsWidget"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    indicateProfileEndsCheckBox = new QCheckBox(this);
    indicateProfileEndsCheckBox->setObjectName(QStringLiteral("indicateProfileEndsCheckBox"));
    verticalLayout->addWidget(indicateProfileEndsCheckBox);

    profileEndsWidget = new QWidget(this);
    profileEndsWidget->setObjectName(QStringLiteral("profileEndsWidget"));
    gridLayout = new QGridLayout(profileEndsWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(kIndent, 0, 0, 0);
    lineTypeLabel = new QLabel(profileEndsWidget);
    lineTypeLabel->setObjectName(QStringLiteral("lineTypeLabel"));
    lineTypeCombo = new QComboBox(profileEndsWidget);
    lineTypeCombo->setObjectName(QStringLiteral("lineTypeCombo"));
    // The items start with an icon and the pen style as data; their texts are set in
    // retranslateUi, so that a language change can replace them without touching the selection.
    for (const LineType& type : kLineTypes)
        lineTypeCombo->addItem(QIcon(QLatin1String(type.icon)), QString(), type.penStyle);
    Kit::setComboItemHeight(lineTypeCombo);
    lineColorLabel = new QLabel(profileEndsWidget);
    lineColorLabel->setObjectName(QStringLiteral("lineColorLabel"));
    lineColorButton = touchButton(profileEndsWidget, "lineColorButton", kButtonWidth, kButtonHeight);
    lineLengthLabel = new QLabel(profileEndsWidget);
    lineLengthLabel->setObjectName(QStringLiteral("lineLengthLabel"));
    lineLengthCombo = new QComboBox(profileEndsWidget);
    lineLengthCombo->setObjectName(QStringLiteral("lineLengthCombo"));
    Kit::setComboItemHeight(lineLengthCombo);
    lineLengthUnitLabel = new QLabel(profileEndsWidget);
    lineLengthUnitLabel->setObjectName(QStringLiteral("lineLengthUnitLabel"));
    gridLayout->addWidget(lineTypeLabel, 0, 0);
    gridLayout->addWidget(lineTypeCombo, 0, 1);
    gridLayout->addWidget(lineColorLabel, 1, 0);
    gridLayout->addWidget(lineColorButton, 1, 1);
    gridLayout->addWidget(lineLengthLabel, 2, 0);
    gridLayout->addWidget(lineLengthCombo, 2, 1);
    gridLayout->addWidget(lineLengthUnitLabel, 2, 2);
    gridLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 3);
    verticalLayout->addWidget(profileEndsWidget);
    verticalLayout->addStretch(1);
    // Shows the member's initial colour until load brings the stored one.
    paintColorButton();
    // Finds on_lineColorButton_clicked through the object name "lineColorButton", so it has to
    // come after the button is created, and renaming either one breaks the link.
    QMetaObject::connectSlotsByName(this);
}

void PdfSettingsWidget::retranslateUi()
{
    using namespace pdf_settings;
    indicateProfileEndsCheckBox->setText(widgetText("Indicate profile ends"));
    lineTypeLabel->setText(widgetText("Line type:"));
    for (int i = 0; i < lineTypeCombo->count() && i < int(std::size(kLineTypes)); ++i)
        lineTypeCombo->setItemText(i, widgetText(kLineTypes[i].text));
    lineColorLabel->setText(widgetText("Line color:"));
    lineLengthLabel->setText(widgetText("Line length:"));
    // Before the first load the form's unit stands; afterwards the user's.
    if (lineLengthCombo->count() == 0)
        lineLengthUnitLabel->setText(QStringLiteral("mm"));
    else
        lineLengthUnitLabel->setText(Tqn::currentUnitName());
}

void PdfSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void PdfSettingsWidget::load()
{
    using namespace pdf_settings;
    // Cleared first so that a repeated load does not add the lengths twice, and so that the item
    // texts follow the unit in use now. The item data stays in millimetres whatever unit is shown.
    lineLengthCombo->clear();
    for (double mm : kLengths)
        lineLengthCombo->addItem(Tqn::formatLength(mm), mm);
    lineLengthUnitLabel->setText(Tqn::currentUnitName());

    const Tqn::ProfileEndingSettings settings = stored();
    m_lineColor = settings.lineColor;
    indicateProfileEndsCheckBox->setChecked(settings.show);
    lineTypeCombo->setCurrentIndex(itemOf(*lineTypeCombo, settings.penStyle));
    paintColorButton();
    // The settings hold half the mark length: a stored 5.0 selects the 10 mm item.
    lineLengthCombo->setCurrentIndex(itemOf(*lineLengthCombo, 2.0 * settings.lineLength));
    // setChecked does not emit clicked, so the connection made in the constructor does not run
    // here and the enabled state has to be set directly.
    profileEndsWidget->setEnabled(settings.show);
}

void PdfSettingsWidget::save()
{
    // Starts from the stored values and overwrites what the panel edits, so any other field would
    // be written back unchanged.
    Tqn::ProfileEndingSettings settings = pdf_settings::stored();
    settings.show = indicateProfileEndsCheckBox->isChecked();
    settings.penStyle = lineTypeCombo->currentData().toInt();
    settings.lineColor = m_lineColor;
    // The inverse of the doubling in load: the 15 mm item is stored as 7.5.
    settings.lineLength = lineLengthCombo->currentData().toDouble() * 0.5;
    QSettings store;
    settings.store(store);
}

// Compares the panel with the settings as they are now, not with a flag. A change that the user
// has taken back therefore reports false, even though modified was emitted for it.
bool PdfSettingsWidget::isModified() const
{
    const Tqn::ProfileEndingSettings settings = pdf_settings::stored();
    if (indicateProfileEndsCheckBox->isChecked() != settings.show)
        return true;
    if (lineTypeCombo->currentData().toInt() != settings.penStyle)
        return true;
    // Compared as rgba values because QColor's own equality also looks at the colour model, and
    // the same colour given as HSV and as RGB would count as different.
    if (m_lineColor.rgba() != settings.lineColor.rgba())
        return true;
    // Exact comparison works here because halving and doubling these values loses nothing in
    // binary floating point.
    return !Ulv::exactlyEqual(lineLengthCombo->currentData().toDouble(), 2.0 * settings.lineLength);
}

void PdfSettingsWidget::on_lineColorButton_clicked()
{
    Kit::ColorPickerDlg picker(m_lineColor, this);
    // A cancelled picker leaves the colour as it was and emits nothing.
    if (runDialog(picker) != QDialog::Accepted)
        return;
    m_lineColor = picker.color();
    paintColorButton();
    emit modified();
}

void PdfSettingsWidget::paintColorButton()
{
    // name() gives the form #rrggbb, so blue becomes "background: #0000ff"; alpha is not part of
    // it.
    lineColorButton->setStyleSheet(QStringLiteral("background: ") + m_lineColor.name());
}

PdfSettingsDialog::PdfSettingsDialog(QWidget* parent)
    : Kit::Dialog(parent)
{
    setupUi();
    retranslateUi();
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Needs the panel that setupUi creates, and fills it before the dialog is shown. Cancel has
    // nothing to undo, since the edits stay in the panel until save.
    settingsWidget->load();
}

PdfSettingsDialog::~PdfSettingsDialog() = default;

void PdfSettingsDialog::setupUi()
{
    using namespace pdf_settings;
    setObjectName(QStringLiteral("PdfSettingsDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(400, 300);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    groupLayout = new QVBoxLayout(groupBox);
    groupLayout->setObjectName(QStringLiteral("groupLayout"));
    settingsWidget = new PdfSettingsWidget(groupBox);
    settingsWidget->setObjectName(QStringLiteral("settingsWidget"));
    groupLayout->addWidget(settingsWidget);
    verticalLayout->addWidget(groupBox);
    buttonLayout = new QHBoxLayout();
    buttonLayout->setObjectName(QStringLiteral("buttonLayout"));
    buttonLayout->addStretch(1);
    okButton = touchButton(this, "okButton", kButtonWidth, kButtonHeight);
    cancelButton = touchButton(this, "cancelButton", kButtonWidth, kButtonHeight);
    for (QPushButton* button : { okButton, cancelButton }) {
        // Neither button may react to Enter, so both the automatic and the explicit default are
        // switched off.
        button->setAutoDefault(false);
        button->setDefault(false);
        buttonLayout->addWidget(button);
    }
    verticalLayout->addLayout(buttonLayout);
    // Connects OK to its slot by object name; Cancel has no such slot and is connected to reject
    // in the constructor.
    QMetaObject::connectSlotsByName(this);
}

void PdfSettingsDialog::retranslateUi()
{
    using pdf_settings::dialogText;
    groupBox->setTitle(dialogText("PDF Settings"));
    okButton->setText(dialogText("OK"));
    cancelButton->setText(dialogText("Cancel"));
}

void PdfSettingsDialog::changeEvent(QEvent* event)
{
    // Only the dialog's own texts are renewed here, as Qt passes the language change on to the
    // child panel, which handles it itself.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Kit::Dialog::changeEvent(event);
}

void PdfSettingsDialog::on_okButton_clicked()
{
    // Saved before accept, so a caller that waits for the dialog to close reads the new settings.
    settingsWidget->save();
    accept();
}

} // namespace Field
