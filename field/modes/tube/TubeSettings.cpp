/*
 * Keeps two stored flags for the bend rotation in step with the radio buttons and the tube model,
 * and builds the icon grid of the tube popup menu. The settings store is the shared state: load()
 * copies it into the buttons, the click slots keep each pair of buttons opposite, and save()
 * writes it back. applyTubeRotationSettings() reads the store, not the buttons, so the keys have
 * to be written before it runs.
 */
#include "modes/tube/TubeSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include "measurement/TubeCheckData.h"

namespace FieldModes {

namespace {
namespace tube_settings_page {

// The popup constructor binds the built buttons to its form by position 0, 1 and 2, so an entry
// moved or inserted here needs the same change there.
constexpr FieldCore::MenuEntry kTubeEntries[] = {
    { "tubeCenterLineButton", ":/images/TubeCenterLine.png", "tubeCenterLineButton_clicked()" },
    { "connectTubeSectionsButton", ":/images/ConnectTube.png", "connectTubeSectionsButton_clicked()" },
    { "extend3dLineButton", ":/images/Extend3dLine.png", "extend3dLineButton_clicked()" },
};

// A key that was never written reads as false, so a fresh installation starts with
// counter-clockwise and relative.
bool storedKey(const char* key)
{
    return QSettings().value(QLatin1String(key), false).toBool();
}

// Radio buttons under one parent form a single exclusive group in Qt, so checking Clockwise would
// clear Absolute. That is switched off here, and the click slots keep the two pairs apart instead.
QRadioButton* exclusiveOff(QWidget* parent, const char* name)
{
    auto* r = new QRadioButton(parent);
    r->setObjectName(QLatin1String(name));
    r->setAutoExclusive(false);
    return r;
}

} // namespace tube_settings_page
} // namespace

using namespace tube_settings_page;

void applyTubeRotationSettings()
{
    // Bit 0 is clockwise and bit 1 is absolute: both set give 1 | 2 = 3, while counter-clockwise
    // and relative give 0.
    const int32_t bits = (storedKey(kTubeRotationClockwiseKey) ? 1 : 0) | (storedKey(kTubeRotationAbsoluteKey) ? 2 : 0);
    TqnSD::setTubeRotationType(bits);
}

TubePopupMenu::TubePopupMenu(QWidget* parent)
    : Kit::PopupMenu(parent)
    , m_form(std::make_unique<TubePopupMenuForm>())
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TubePopupMenuClass"));
    resize(148, 48);
    TubePopupMenuForm& f = *m_form;
    const std::vector<QPushButton*> b = FieldCore::buildIconGrid(this, entries(), f.gridLayout);
    f.tubeCenterLineButton = b[0];
    f.connectTubeSectionsButton = b[1];
    f.extend3dLineButton = b[2];
    for (QPushButton* button : b) {
        button->setAutoDefault(false);
        button->setCheckable(true);
        button->setText(QString());
    }
}

TubePopupMenu::~TubePopupMenu() = default;

std::span<const FieldCore::MenuEntry> TubePopupMenu::entries()
{
    return kTubeEntries;
}

TubeSettingsWidget::TubeSettingsWidget(QWidget* parent)
    : Field::AbstractSettingsWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TubeSettingsWidgetClass"));
    resize(400, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rotationGroup = new QGroupBox(this);
    rotationGroup->setObjectName(QStringLiteral("rotationGroup"));
    rotationGroup->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addWidget(rotationGroup);
    // Takes up the spare height, so the group box with its fixed vertical policy stays at the top
    // of the page.
    layout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* grid = new QGridLayout(rotationGroup);
    clockwiseRadio = exclusiveOff(rotationGroup, "clockwiseRadio");
    relativeRadio = exclusiveOff(rotationGroup, "relativeRadio");
    counterClockwiseRadio = exclusiveOff(rotationGroup, "counterClockwiseRadio");
    absoluteRadio = exclusiveOff(rotationGroup, "absoluteRadio");
    // Each column holds one pair: the direction on the left, the reference on the right.
    grid->addWidget(clockwiseRadio, 0, 0);
    grid->addWidget(relativeRadio, 0, 1);
    grid->addWidget(counterClockwiseRadio, 1, 0);
    grid->addWidget(absoluteRadio, 1, 1);
    retranslateUi();
    // clicked() comes from a click and not from setChecked(), so load() can set the buttons
    // without running these slots.
    connect(clockwiseRadio, &QRadioButton::clicked, this, &TubeSettingsWidget::on_clockwiseRadio_clicked);
    connect(counterClockwiseRadio, &QRadioButton::clicked, this, &TubeSettingsWidget::on_counterClockwiseRadio_clicked);
    connect(relativeRadio, &QRadioButton::clicked, this, &TubeSettingsWidget::on_relativeRadio_clicked);
    connect(absoluteRadio, &QRadioButton::clicked, this, &TubeSettingsWidget::on_absoluteRadio_clicked);
}

TubeSettingsWidget::~TubeSettingsWidget() = default;

void TubeSettingsWidget::retranslateUi()
{
    rotationGroup->setTitle(QCoreApplication::translate("TubeSettingsWidgetClass", "Rotation settings"));
    clockwiseRadio->setText(QCoreApplication::translate("TubeSettingsWidgetClass", "Clockwise"));
    relativeRadio->setText(QCoreApplication::translate("TubeSettingsWidgetClass", "Relative"));
    counterClockwiseRadio->setText(QCoreApplication::translate("TubeSettingsWidgetClass", "Counter-clockwise"));
    absoluteRadio->setText(QCoreApplication::translate("TubeSettingsWidgetClass", "Absolute"));
}

void TubeSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    Field::AbstractSettingsWidget::changeEvent(event);
}

void TubeSettingsWidget::on_clockwiseRadio_clicked()
{
    // Without auto-exclusivity, clicking a checked radio button unchecks it; setting it again
    // keeps one of the pair chosen.
    clockwiseRadio->setChecked(true);
    counterClockwiseRadio->setChecked(false);
}

void TubeSettingsWidget::on_counterClockwiseRadio_clicked()
{
    counterClockwiseRadio->setChecked(true);
    clockwiseRadio->setChecked(false);
}

void TubeSettingsWidget::on_relativeRadio_clicked()
{
    relativeRadio->setChecked(true);
    absoluteRadio->setChecked(false);
}

void TubeSettingsWidget::on_absoluteRadio_clicked()
{
    absoluteRadio->setChecked(true);
    relativeRadio->setChecked(false);
}

void TubeSettingsWidget::load()
{
    // Both buttons of a pair are set from one flag, because nothing else would clear the partner.
    const bool clockwise = storedKey(kTubeRotationClockwiseKey);
    const bool absolute = storedKey(kTubeRotationAbsoluteKey);
    clockwiseRadio->setChecked(clockwise);
    counterClockwiseRadio->setChecked(!clockwise);
    absoluteRadio->setChecked(absolute);
    relativeRadio->setChecked(!absolute);
}

bool TubeSettingsWidget::isModified()
{
    // Two buttons are enough, as the others are their opposites. The comparison is with the store,
    // so switching to Clockwise and back counts as unmodified.
    return clockwiseRadio->isChecked() != storedKey(kTubeRotationClockwiseKey)
        || absoluteRadio->isChecked() != storedKey(kTubeRotationAbsoluteKey);
}

bool TubeSettingsWidget::save()
{
    if (!isModified())
        return true;
    QSettings settings;
    settings.setValue(QLatin1String(kTubeRotationClockwiseKey), clockwiseRadio->isChecked());
    settings.setValue(QLatin1String(kTubeRotationAbsoluteKey), absoluteRadio->isChecked());
    // Reads the keys back through another QSettings object, which sees values set in the same
    // process at once. The signal follows last, so its receivers find the new rotation type in
    // place.
    applyTubeRotationSettings();
    emit rotationSettingsSaved();
    return true;
}

} // namespace FieldModes
