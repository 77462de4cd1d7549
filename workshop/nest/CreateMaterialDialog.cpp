/*
 * Builds a rectangular slab from a material and two typed sizes. The constructor fills the size
 * fields from the settings or from defaults for the current unit, and the OK handler passes both
 * texts through parseSlabLength before it stores them and accepts. After that the caller asks
 * slab() for the result, which is assembled from the widgets at that moment, so the dialog must
 * still exist. Sizes stay text in the current unit inside the dialog and become millimetres when
 * parsed. Prices come from the material library when the chosen material belongs to it.
 */
#include "workshop/nest/CreateMaterialDialog.h"

#include <cmath>

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include "base/text/Units.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibraryRowCache.h"
#include "workshop/library/SelectMaterialWidget.h"
#include "workshop/nest/NestKeys.h"
#include "workshop/nest/NestSettings.h"
#include "workshop/slabs/db/SlabFields.h"

namespace NestingModule {

namespace {

// Longer than any slab or saw table: a typo, not a size.
constexpr double kMaxSlabLength = 100000.0;

// The context string must equal the one in the QT_TRANSLATE_NOOP marks at the calls; with a
// different one the lookup finds no translation and the English source text is shown.
QString formText(const char* source)
{
    return QCoreApplication::translate("CreateMaterialDialogClass", source);
}

// Separate from formText because message texts are marked under another translation context; a
// text passed to the wrong helper stays untranslated.
QString messageText(const char* source)
{
    return QCoreApplication::translate("NestingModule::CreateMaterialDialog", source);
}

// The defaults are texts in the current unit, like the stored value, so the caller can put either
// into the field without conversion. An empty stored text counts as none.
QString storedSize(const char* key, bool metric, const char* metricDefault, const char* otherDefault)
{
    const QString stored = Settings().value(QString::fromLatin1(key)).toString();
    if (!stored.isEmpty())
        return stored;
    return QString::fromLatin1(metric ? metricDefault : otherDefault);
}

QLineEdit* lengthEditOf(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaximumWidth(60);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

} // namespace

// Gives millimetres, or nothing for text that is empty, not a number, zero, negative or above
// kMaxSlabLength. The limit itself passes: with a unit factor of 1, "100000" is taken and
// "100000.5" is refused.
std::optional<double> parseSlabLength(const QString& text, int unitIndex)
{
    bool ok = false;
    // The C locale keeps the point as decimal mark whatever the system language, so a stored text
    // reads the same on every system.
    const double value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    const double mm = value * Tqn::unitFactor(unitIndex);
    // Finiteness is tested again because a huge but finite input can overflow in the
    // multiplication.
    if (!std::isfinite(mm) || !(mm > 0.0) || mm > kMaxSlabLength)
        return std::nullopt;
    return mm;
}

CreateMaterialDialog::CreateMaterialDialog(QWidget* parent, const Tqn::LibraryId& material)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CreateMaterialDialogClass"));
    setWindowTitle(formText(QT_TRANSLATE_NOOP("CreateMaterialDialogClass", "Create Slab")));
    resize(225, 129);

    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* grid = new QGridLayout();
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto* materialLabel = new QLabel(formText(QT_TRANSLATE_NOOP("CreateMaterialDialogClass", "Material:")), this);
    materialLabel->setObjectName(QStringLiteral("materialLabel"));
    m_material = new LibraryModule::SelectMaterialWidget(this);
    m_material->setObjectName(QStringLiteral("selectMaterialWidget"));
    m_material->setWhatsThis(formText(QT_TRANSLATE_NOOP("CreateMaterialDialogClass",
        "Select the material for the slab. You can select a material from the Library or specify a custom. If a "
        "library material is selected, the properties specified in the library will be used in the Nest and Quote.")));
    auto* lengthLabel = new QLabel(formText(QT_TRANSLATE_NOOP("CreateMaterialDialogClass", "Length:")), this);
    lengthLabel->setObjectName(QStringLiteral("lengthLabel"));
    m_length = lengthEditOf(this, "lengthEdit");
    m_lengthUnit = new QLabel(this);
    m_lengthUnit->setObjectName(QStringLiteral("lengthUnitLabel"));
    auto* widthLabel = new QLabel(formText(QT_TRANSLATE_NOOP("CreateMaterialDialogClass", "Width:")), this);
    widthLabel->setObjectName(QStringLiteral("widthLabel"));
    m_width = lengthEditOf(this, "widthEdit");
    m_widthUnit = new QLabel(this);
    m_widthUnit->setObjectName(QStringLiteral("widthUnitLabel"));
    grid->addWidget(materialLabel, 1, 0);
    grid->addWidget(m_material, 1, 1, 1, 2);
    grid->addWidget(lengthLabel, 2, 0);
    grid->addWidget(m_length, 2, 1);
    grid->addWidget(m_lengthUnit, 2, 2);
    grid->addWidget(widthLabel, 3, 0);
    grid->addWidget(m_width, 3, 1);
    grid->addWidget(m_widthUnit, 3, 2);
    layout->addLayout(grid);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout();
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    buttons->addStretch(1);
    m_okButton = new QPushButton(formText(QT_TRANSLATE_NOOP("CreateMaterialDialogClass", "OK")), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setDefault(true);
    m_okButton->setAutoDefault(false);
    auto* cancelButton = new QPushButton(formText(QT_TRANSLATE_NOOP("CreateMaterialDialogClass", "Cancel")), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would then take over
    // Enter while focused. With this off, Enter stays with OK.
    cancelButton->setAutoDefault(false);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);
    setTabOrder(m_length, m_width);
    setTabOrder(m_width, m_okButton);
    setTabOrder(m_okButton, cancelButton);

    connect(m_okButton, &QPushButton::clicked, this, &CreateMaterialDialog::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // An item of zero means no library material was handed in; the selection widget then keeps its
    // own initial state.
    if (material.item != 0)
        m_material->setCurrent(material);
    const int unit = Tqn::currentUnitIndex();
    m_lengthUnit->setText(Tqn::unitName(unit));
    m_widthUnit->setText(Tqn::unitName(unit));
    // Unit index 0 gets the 3000 by 2000 defaults; every other index gets 120 by 80.
    const bool metric = unit == 0;
    m_length->setText(storedSize(Keys::kMaterialLength, metric, "3000", "120"));
    m_width->setText(storedSize(Keys::kMaterialWidth, metric, "2000", "80"));
}

CreateMaterialDialog::~CreateMaterialDialog() = default;

// Title and message are untranslated source texts marked for the messageText context, and the
// message needs a %1 for the unit's long name. On failure the field is focused with its text
// selected, so typing replaces the refused entry.
bool CreateMaterialDialog::checkLength(QLineEdit* edit, const char* title, const char* message)
{
    const int unit = Tqn::currentUnitIndex();
    if (parseSlabLength(edit->text(), unit))
        return true;
    QMessageBox::critical(this, messageText(title), messageText(message).arg(Tqn::unitLongName(unit)), QMessageBox::Ok);
    edit->setFocus();
    edit->selectAll();
    return false;
}

// Both checks come before the settings are written, so a refused size leaves the stored pair as it
// was and the dialog open. Length is checked first, which means one message at a time when both
// are wrong.
void CreateMaterialDialog::on_okButton_clicked()
{
    if (!checkLength(m_length, QT_TRANSLATE_NOOP("NestingModule::CreateMaterialDialog", "Invalid Length"),
            QT_TRANSLATE_NOOP("NestingModule::CreateMaterialDialog", "Length has to be at least 1 %1.")))
        return;
    if (!checkLength(m_width, QT_TRANSLATE_NOOP("NestingModule::CreateMaterialDialog", "Invalid Width"),
            QT_TRANSLATE_NOOP("NestingModule::CreateMaterialDialog", "Width has to be at least 1 %1.")))
        return;
    Settings settings;
    settings.setValue(QString::fromLatin1(Keys::kMaterialLength), m_length->text());
    settings.setValue(QString::fromLatin1(Keys::kMaterialWidth), m_width->text());
    accept();
}

Tqn::Slab CreateMaterialDialog::slab() const
{
    Tqn::Slab made;
    const QString materialText = m_material->currentText();
    // The placeholder goes into the name alone; the material property below keeps the empty text.
    made.name = materialText.isEmpty()
        ? messageText(QT_TRANSLATE_NOOP("NestingModule::CreateMaterialDialog", "Unnamed")).toStdString()
        : materialText.toStdString();
    made.materialId = m_material->current();

    // Stays null for a material without a library item or when the library module does not exist.
    // The price properties are then still added, with empty values.
    std::shared_ptr<LibraryModule::LibraryDatabase> library;
    if (made.materialId.item != 0 && LibraryModule::Module::exists())
        library = LibraryModule::Module::instance().database();
    // Looks up one library column for the chosen material and converts it to the type of the slab
    // field that receives it; a null column gives an empty value as well.
    const auto price = [&](int32_t libraryField, int type) {
        if (!library)
            return Tqn::Value();
        const QVariant stored = library->materials().value(made.materialId.toByteArray(), libraryField);
        return stored.isNull() ? Tqn::Value() : LibraryModule::storedPropertyValue(stored, type);
    };
    for (const SlabInventoryModule::SlabField& field : SlabInventoryModule::defaultSlabFields()) {
        Tqn::Property property;
        // Assigns just the base part, so the property takes over the field's description while its
        // value is left for the switch to fill.
        static_cast<Tqn::PropertyInfo&>(property) = field;
        switch (field.fieldId) {
        case Tqn::SlabField::kMaterial:
            property.value = Tqn::makeTextValue(materialText);
            break;
        case Tqn::SlabField::kSlabPrice:
            property.value = price(LibraryModule::FieldId::UnitPrice, field.type);
            break;
        case Tqn::SlabField::kAreaPrice:
            property.value = price(LibraryModule::FieldId::AreaPrice, field.type);
            break;
        default:
            // Continues the loop, not the switch, so fields other than these three are left out of
            // the slab. A break here would add them with empty values.
            continue;
        }
        made.properties.push_back(std::move(property));
    }

    const int unit = Tqn::currentUnitIndex();
    // Texts that passed the OK check parse again under the same unit, so the zero matters for a
    // call made before acceptance: an unreadable size then collapses that side of the rectangle.
    const double length = parseSlabLength(m_length->text(), unit).value_or(0.0);
    const double width = parseSlabLength(m_width->text(), unit).value_or(0.0);
    // Length runs along x and width along y from the origin: 3000 mm by 2000 mm gives (0,0),
    // (3000,0), (3000,2000), (0,2000). The first corner is not repeated at the end.
    const std::vector<Tqn::Point2D> corners { { 0, 0 }, { length, 0 }, { length, width }, { 0, width } };
    made.contour = Tqn::SlabContour(Tqn::CompositeCurve2D::polyline(corners, true));
    return made;
}

} // namespace NestingModule
