/*
 * Carries two flags between the radio buttons and QSettings. load reads the settings into the
 * flags and checks the matching radios; a click copies the checked states back into the flags, and
 * a click on a handing radio also swaps the example picture; save writes the flags. The page must
 * be loaded before the user can click: until then no radio is checked, and since a click copies
 * both pairs, the untouched pair would be read as false.
 */
#include "settings/DoorSettingsWidget.h"

#include "library/FieldKeys.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtGui/QPixmap>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpacerItem>

namespace Field {

namespace {
namespace door_settings {

constexpr int kRadioHeight = 36;
constexpr char kEuropeanImage[] = ":/images/SitSinglePosOutHngLeft.png";
constexpr char kAmericanImage[] = ":/images/SitSinglePosOutHngRight.png";
// What the form shows before the page is first loaded.
constexpr char kFormImage[] = ":/images/SitSinglePosInHngLeft.png";

// The context string is the lookup key for the form's translations; under any other context Qt
// would find none and return the English source text.
QString uiText(const char* text)
{
    return QCoreApplication::translate("DoorSettingsWidgetClass", text);
}

QRadioButton* radio(QWidget* parent, const char* name)
{
    auto* made = new QRadioButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumHeight(kRadioHeight);
    return made;
}

QLabel* centredLabel(QWidget* parent, const char* name)
{
    auto* made = new QLabel(parent);
    made->setObjectName(QLatin1String(name));
    made->setAlignment(Qt::AlignCenter);
    return made;
}

// A key that was never written reads as true, which means European handing and measuring in the
// corner. load and isModified share this default, so a page loaded from empty settings does not
// count as modified.
bool storedFlag(const char* key)
{
    return QSettings().value(QLatin1String(key), true).toBool();
}

} // namespace door_settings
} // namespace

DoorSettingsWidget::DoorSettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
    // setupUi comes first: retranslateUi and the connections below dereference the widgets it
    // creates.
    setupUi();
    retranslateUi();
    // clicked() carries no argument here: a click always takes the checked states over.
    for (QRadioButton* handing : { doorHandingEuroRadio, doorHandingUSRadio })
        connect(handing, &QRadioButton::clicked, this, qOverload<>(&DoorSettingsWidget::updateHandingImage));
    // The picture depends on the handing alone, so these two radios refresh the flags and leave it
    // as it is.
    for (QRadioButton* type : { doorInCornerRadio, doorOutCornerRadio })
        connect(type, &QRadioButton::clicked, this, &DoorSettingsWidget::updateFields);
}

DoorSettingsWidget::~DoorSettingsWidget() = default;

void DoorSettingsWidget::setupUi()
{
    using namespace door_settings;
    setObjectName(QStringLiteral("DoorSettingsWidgetClass"));
    resize(514, 463);
    gridLayout = new QGridLayout(this);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));

    doorHandingGroup = new QGroupBox(this);
    doorHandingGroup->setObjectName(QStringLiteral("doorHandingGroup"));
    handingLayout = new QVBoxLayout(doorHandingGroup);
    handingLayout->setObjectName(QStringLiteral("handingLayout"));
    // Both radios share the group box, so they exclude each other.
    doorHandingEuroRadio = radio(doorHandingGroup, "doorHandingEuroRadio");
    doorHandingUSRadio = radio(doorHandingGroup, "doorHandingUSRadio");
    doorExampleLeftLabel = centredLabel(doorHandingGroup, "doorExampleLeftLabel");
    doorHandingImgLabel = centredLabel(doorHandingGroup, "doorHandingImgLabel");
    handingLayout->addWidget(doorHandingEuroRadio);
    handingLayout->addWidget(doorHandingUSRadio);
    handingLayout->addWidget(doorExampleLeftLabel);
    handingLayout->addWidget(doorHandingImgLabel);
    gridLayout->addWidget(doorHandingGroup, 0, 0);

    // A parent of its own keeps this pair's exclusivity apart from the handing pair; under one
    // common parent, checking "In corner" would uncheck "European".
    doorTypeOfMsrGroup = new QGroupBox(this);
    doorTypeOfMsrGroup->setObjectName(QStringLiteral("doorTypeOfMsrGroup"));
    typeOfMsrLayout = new QVBoxLayout(doorTypeOfMsrGroup);
    typeOfMsrLayout->setObjectName(QStringLiteral("typeOfMsrLayout"));
    doorInCornerRadio = radio(doorTypeOfMsrGroup, "doorInCornerRadio");
    doorOutCornerRadio = radio(doorTypeOfMsrGroup, "doorOutCornerRadio");
    typeOfMsrLayout->addWidget(doorInCornerRadio);
    typeOfMsrLayout->addWidget(doorOutCornerRadio);
    typeOfMsrLayout->addStretch(1);
    gridLayout->addWidget(doorTypeOfMsrGroup, 0, 1);
    // The spacer spans both columns of the second row and takes the spare height, which keeps the
    // group boxes at the top.
    gridLayout->addItem(new QSpacerItem(20, 20, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0, 1, 2);

    showHandingImage(QLatin1String(kFormImage));
}

void DoorSettingsWidget::retranslateUi()
{
    using door_settings::uiText;
    doorHandingGroup->setTitle(uiText("Handing Definition"));
    doorHandingEuroRadio->setText(uiText("European"));
    doorHandingUSRadio->setText(uiText("American"));
    doorExampleLeftLabel->setText(uiText("Example: Left Handing"));
    doorTypeOfMsrGroup->setTitle(uiText("Type of Measurement"));
    doorInCornerRadio->setText(uiText("In corner"));
    doorOutCornerRadio->setText(uiText("Out of corner"));
}

void DoorSettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void DoorSettingsWidget::load()
{
    using door_settings::storedFlag;
    // With European handing stored as false and no corner key, the flags become false and true, so
    // "American" and "In corner" get checked and the American picture is shown.
    m_euroHanding = storedFlag(Keys::kDoorEuroHanding);
    m_inCorner = storedFlag(Keys::kDoorMsrInCorner);
    // Checking by code emits no clicked(), so filling is never taken for an edit.
    (m_euroHanding ? doorHandingEuroRadio : doorHandingUSRadio)->setChecked(true);
    (m_inCorner ? doorInCornerRadio : doorOutCornerRadio)->setChecked(true);
    // Runs after the radios are set, because the picture follows the checked radio. False leaves
    // the flags alone, as they already hold the stored values.
    updateHandingImage(false);
}

bool DoorSettingsWidget::save()
{
    // Writes the flags, not the radios, so each click has to have gone through updateFields. Any
    // combination of the two is valid, hence nothing to refuse.
    QSettings settings;
    settings.setValue(QLatin1String(Keys::kDoorEuroHanding), m_euroHanding);
    settings.setValue(QLatin1String(Keys::kDoorMsrInCorner), m_inCorner);
    return true;
}

bool DoorSettingsWidget::isModified()
{
    using door_settings::storedFlag;
    // Compares with the settings as they are now, not with a copy taken by load: switching to
    // American and back gives false again, and so does a save.
    return storedFlag(Keys::kDoorEuroHanding) != m_euroHanding || storedFlag(Keys::kDoorMsrInCorner) != m_inCorner;
}

void DoorSettingsWidget::updateFields()
{
    // One radio of each pair is enough, since exactly one of the two is checked once load has run.
    m_euroHanding = doorHandingEuroRadio->isChecked();
    m_inCorner = doorInCornerRadio->isChecked();
}

void DoorSettingsWidget::updateHandingImage(bool update)
{
    using namespace door_settings;
    showHandingImage(QLatin1String(doorHandingEuroRadio->isChecked() ? kEuropeanImage : kAmericanImage));
    if (update)
        updateFields();
}

void DoorSettingsWidget::updateHandingImage()
{
    updateHandingImage(true);
}

void DoorSettingsWidget::showHandingImage(const QString& resource)
{
    // The label keeps only the pixmap, so the path is remembered here for handingImage().
    m_handingImage = resource;
    doorHandingImgLabel->setPixmap(QPixmap(resource));
}

} // namespace Field
