/*
 * Lets the user enter the details of a new slab or change those of a stored one. Both forms build
 * their rows from a list of SlabField, leave plain fields to FieldsWidget and treat two specially:
 * the material gets an EditMaterialWidget with a library look-up, and the status becomes a
 * quantity or a button with counts. EditSlabInfoWidget expects setFields, then setSlab, then
 * validate before slabInfo collects the result. EditSlabPropertiesDialog fills itself from a file
 * entry and writes the values back to its own property list on OK.
 */
#include "workshop/slabs/SlabPropertyEditing.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/SelectMaterialWidget.h"
#include "workshop/slabs/SlabStatusDialog.h"
#include "workshop/slabs/SlabTableModel.h"

#include <QtCore/QDate>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

namespace SlabInventoryModule {

namespace {

namespace PT = Tqn::PropertyType;
namespace Field = Tqn::SlabField;

// The star is the mark that the dialog's note "* Required fields" explains.
QString suffixOf(const SlabField& field)
{
    return field.isMandatory ? QStringLiteral(":*") : QStringLiteral(":");
}

// Takes the rows in their order and passes over those without a widget or with one that refuses
// focus, such as a plain label. Null when nothing qualifies, so callers test the result.
QWidget* firstFocusable(const Tqn::FieldsWidget& form)
{
    for (const Tqn::FieldsWidget::Row& row : form.rows()) {
        if (row.widget && row.widget->focusPolicy() != Qt::NoFocus)
            return row.widget;
    }
    return nullptr;
}

} // namespace

// Date and dimensions are worked out at each call and not read from the slab's properties; other
// ids give the first property with that id, or an invalid QVariant when there is none.
QVariant computedSlabFieldValue(int32_t fieldId, const Tqn::Slab& slab)
{
    const Tqn::BoundingBox2D& box = slab.workingArea.boundingBox();
    switch (fieldId) {
    case Field::kDate:
        // Today's date at the time of the call, whatever date the slab itself may carry.
        return QDate::currentDate();
    case Field::kLength:
        // Length is the extent along x and width the one along y: a box from x = 100 to x = 3100
        // has length 3000. An empty box has no usable limits and counts as 0.
        return box.isEmpty() ? 0.0 : box.xmax - box.xmin;
    case Field::kWidth:
        return box.isEmpty() ? 0.0 : box.ymax - box.ymin;
    case Field::kArea:
        // Measured on the curve itself and not as length times width, which would be too much for
        // an outline that is not a rectangle.
        return slab.workingArea.curve().area();
    default:
        for (const Tqn::Property& property : slab.properties) {
            if (property.fieldId == fieldId) {
                QVariant out;
                Tqn::propertyValueToVariant(out, property.type, property.value);
                return out;
            }
        }
        return {};
    }
}

QString slabFieldCaption(const SlabField& field)
{
    return slabFieldName(field) + suffixOf(field);
}

// A QLabel guesses by default whether its text is rich text, so a name with tags in it would be
// rendered as markup. This reaches just the rows that exist already and therefore has to follow
// the last one added.
void showFieldsAsPlainText(Tqn::FieldsWidget& form)
{
    for (const Tqn::FieldsWidget::Row& row : form.rows()) {
        if (row.caption)
            row.caption->setTextFormat(Qt::PlainText);
        if (auto* label = qobject_cast<QLabel*>(row.widget))
            label->setTextFormat(Qt::PlainText);
    }
}

// Builds HTML for the tooltip, so name, captions and values are each escaped: a material called
// "A<B" would otherwise lose part of its name.
QString materialDetailsText(const Tqn::Material& material, bool allProperties)
{
    const Tqn::ValueFormatter formatter = Tqn::ValueFormatter::current();
    QString text
        = QStringLiteral("<b>") + QString::fromStdString(material.name).toHtmlEscaped() + QStringLiteral("</b>");
    QString rows;
    for (const Tqn::Property& property : material.properties) {
        if (!allProperties && !property.isVisible)
            continue;
        const QString caption
            = LibraryModule::getMaterialPropertyName(property.fieldId, QString::fromStdString(property.name));
        const QString value = Tqn::formatValueText(property.type, property.value, true, formatter);
        rows += QStringLiteral("<tr><td>") + caption.toHtmlEscaped() + QStringLiteral(":</td><td>")
            + value.toHtmlEscaped() + QStringLiteral("</td></tr>");
    }
    // Without a property to list, the text is the bold name alone.
    if (!rows.isEmpty())
        text += QStringLiteral("<table>") + rows + QStringLiteral("</table>");
    return text;
}

// Works in two modes: editable with a chooser, or read-only with a label. The other methods tell
// them apart by whether m_chooser is set.
EditMaterialWidget::EditMaterialWidget(QWidget* parent, bool editable, bool showAllProperties)
    : QWidget(parent)
    , m_editable(editable)
    , m_showAllProperties(showAllProperties)
{
    m_info = new QPushButton(this);
    m_info->setIcon(QIcon(QStringLiteral(":/images/info.png")));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QSize iconSize(13, 13);
    if (editable) {
        m_chooser = new LibraryModule::SelectMaterialWidget(this);
        connect(m_chooser, &LibraryModule::SelectMaterialWidget::currentChanged, this,
            &EditMaterialWidget::onMaterialEdited);
        connect(
            m_chooser, &LibraryModule::SelectMaterialWidget::valueEdited, this, &EditMaterialWidget::onMaterialEdited);
        iconSize = QSize(22, 22);
        layout->addWidget(m_chooser);
    }
    else {
        m_label = new QLabel(this);
        m_label->setTextFormat(Qt::PlainText);
        layout->addWidget(m_label);
    }
    m_info->setIconSize(iconSize);
    m_info->setFlat(true);
    m_info->setFocusPolicy(Qt::NoFocus);
    m_info->setFixedSize(iconSize);
    m_info->setCursor(Qt::PointingHandCursor);
    connect(m_info, &QPushButton::clicked, this, &EditMaterialWidget::onInfoButtonClicked);
    layout->addWidget(m_info);
    // Keeps label and info button together at the left edge.
    if (!editable)
        layout->addStretch(1);
    // Brings m_material and the info button into step with the chooser's first state. This also
    // emits valueEdited, at a time when the creator cannot have connected to it yet.
    if (editable)
        onMaterialEdited();
    else
        updateInfoButton();
}

EditMaterialWidget::~EditMaterialWidget() = default;

void EditMaterialWidget::lookUp(const Tqn::LibraryId& id)
{
    // Cleared first, so that an id of 0 or a library that is not there leaves no earlier material
    // behind.
    m_material.reset();
    if (id.item == 0)
        return;
    if (std::shared_ptr<LibraryModule::LibraryDatabase> library = LibraryModule::Module::instance().database())
        m_material = library->itemById(id);
}

void EditMaterialWidget::updateInfoButton()
{
    // In the editable mode the button keeps its place and is merely disabled while there is no
    // material; in the read-only mode it disappears.
    m_info->setVisible(m_material.has_value() || m_editable);
    m_info->setEnabled(m_material.has_value());
}

// The library has precedence: when the id leads to a named material, the library's present name is
// shown and the name passed in is ignored. Otherwise that name appears as plain text, without
// details behind the info button.
void EditMaterialWidget::setMaterial(const QString& name, const Tqn::LibraryId& id)
{
    lookUp(id);
    if (m_material && m_material->id.item != 0 && !m_material->name.empty()) {
        if (m_chooser)
            m_chooser->setCurrent(m_material->id);
        else
            m_label->setText(QString::fromStdString(m_material->name));
        updateInfoButton();
        return;
    }
    if (m_chooser)
        m_chooser->setCurrent(name);
    else
        m_label->setText(name);
    // The look-up may have found an entry with id 0 or without a name; it must not serve the info
    // button.
    m_material.reset();
    updateInfoButton();
}

QString EditMaterialWidget::currentText() const
{
    return m_chooser ? m_chooser->currentText() : m_label->text();
}

Tqn::LibraryId EditMaterialWidget::materialId() const
{
    // The read-only mode gives a default id, even after setMaterial has been called with a real
    // one.
    return m_chooser ? m_chooser->current() : Tqn::LibraryId();
}

void EditMaterialWidget::onMaterialEdited()
{
    lookUp(m_chooser ? m_chooser->current() : Tqn::LibraryId());
    // An entry with id 0 counts as no material, as it does in setMaterial.
    if (m_material && m_material->id.item == 0)
        m_material.reset();
    updateInfoButton();
    // Reported under the material's field id, so that a form can forward it together with the
    // signals of its other fields.
    emit valueEdited(Field::kMaterial);
}

void EditMaterialWidget::onInfoButtonClicked()
{
    // Guards the dereference below, whatever state the button is in.
    if (!m_material)
        return;
    QToolTip::showText(
        m_info->mapToGlobal(m_info->rect().topRight()), materialDetailsText(*m_material, m_showAllProperties), m_info);
}

// Creates two empty columns, entry fields on the left and fixed values on the right; the rows come
// with setFields. The fixed column's valueEdited is not forwarded.
EditSlabInfoWidget::EditSlabInfoWidget(QWidget* parent)
    : QWidget(parent)
    , m_fields(new Tqn::FieldsWidget(this))
    , m_fixed(new Tqn::FieldsWidget(this))
{
    setObjectName(QStringLiteral("EditSlabInfoWidgetClass"));
    resize(372, 80);
    m_fields->setObjectName(QStringLiteral("fieldsWidget"));
    m_fixed->setObjectName(QStringLiteral("fixedFieldsWidget"));
    m_fields->editable = true;
    m_fixed->editable = false;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->addWidget(m_fields);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_fixed);
    right->addStretch(1);
    layout->addLayout(left);
    layout->addSpacing(24);
    layout->addLayout(right);
    connect(m_fields, &Tqn::FieldsWidget::valueEdited, this, &EditSlabInfoWidget::valueEdited);
}

void EditSlabInfoWidget::setFields(std::vector<SlabField> fields)
{
    m_fieldList = std::move(fields);
    // Starts over on each call. The material row goes with the others, so m_material is set to
    // null before the loop may create a new one.
    m_fields->truncate(0);
    m_fixed->truncate(0);
    m_material = nullptr;
    m_materialMandatory = false;
    for (const SlabField& field : m_fieldList) {
        // Binary data and images get no row, and slabInfo leaves them out by the same test.
        if (field.type == PT::Data || field.type == PT::Image)
            continue;
        // Decided before the special cases, so a status or material that is not editable ends up
        // as an ordinary row in the fixed column.
        if (!field.isEditable) {
            m_fixed->addField(field, slabFieldName(field), suffixOf(field), QVariant());
            continue;
        }
        if (field.fieldId == Field::kStatus) {
            // The status row asks how many slabs to enter, as an integer that starts at 1. It
            // keeps the status field's id, under which slabInfo reads it back.
            SlabField quantity = field;
            quantity.type = PT::Integer;
            quantity.isEditable = true;
            m_fields->addField(quantity, tr("Quantity"), suffixOf(field), QVariant(1));
        }
        else if (field.fieldId == Field::kMaterial) {
            m_material = new EditMaterialWidget(this, true, true);
            m_materialMandatory = field.isMandatory;
            connect(m_material, &EditMaterialWidget::valueEdited, this, &EditSlabInfoWidget::valueEdited);
            m_fields->addRow(slabFieldCaption(field), m_material, QString());
        }
        else {
            m_fields->addField(field, slabFieldName(field), suffixOf(field), QVariant());
        }
    }
    showFieldsAsPlainText(*m_fields);
    showFieldsAsPlainText(*m_fixed);
}

// Needs the rows from setFields. The pointer is kept and slabInfo follows it later, so the slab
// must live as long as it is set here. Null leaves the displayed values as they are, and the
// result is true in either case.
bool EditSlabInfoWidget::setSlab(const Tqn::Slab* slab)
{
    m_slab = slab;
    if (!slab)
        return true;
    for (int32_t id : { Field::kDate, Field::kLength, Field::kWidth, Field::kArea })
        m_fixed->setFieldValue(id, computedSlabFieldValue(id, *slab));
    // An empty name does not overwrite what the name field already holds.
    if (!slab->name.empty())
        m_fields->setFieldValue(Field::kName, QString::fromStdString(slab->name));
    for (const Tqn::Property& property : slab->properties) {
        if (property.fieldId == Field::kMaterial) {
            if (m_material)
                m_material->setMaterial(QString::fromStdString(property.value.text()), slab->materialId);
        }
        else if (property.isEditable) {
            m_fields->setFieldValue(property.fieldId, Tqn::propertyToVariant(property));
        }
    }
    if (QWidget* first = firstFocusable(*m_fields))
        first->setFocus();
    return true;
}

// Returns the first complaint, or an empty string when the input is acceptable. With focusField
// set, the offending field gets the focus.
QString EditSlabInfoWidget::validate(bool focusField)
{
    QString message;
    m_fields->validate(message, focusField);
    if (!message.isEmpty())
        return message;
    // The material row is a widget of its own, added without a field description, and is checked
    // here. The text decides, so a name that is typed in and not found in the library is enough.
    if (m_material && m_materialMandatory && m_material->currentText().isEmpty()) {
        if (focusField)
            m_material->setFocus();
        return tr("The field 'Material' is required.");
    }
    return {};
}

// Expects validate to have passed: the messages of the single fields are thrown away here. The
// entries follow the order of the list given to setFields.
SlabInfo EditSlabInfoWidget::slabInfo() const
{
    SlabInfo info;
    for (const SlabField& field : m_fieldList) {
        QString unused;
        switch (field.fieldId) {
        case Field::kName:
            // The name has a member of its own in the result and is not repeated among the
            // properties.
            info.name = m_fields->validateFieldValue(Field::kName, unused).toString().toStdString();
            break;
        case Field::kMaterial:
            if (m_material) {
                Tqn::Property property;
                // Copies the field's description into the base part of the property; the value is
                // set separately.
                static_cast<SlabField&>(property) = field;
                property.value = Tqn::makeTextValue(m_material->currentText());
                info.properties.push_back(property);
                info.materialId = m_material->materialId();
            }
            break;
        case Field::kStatus: {
            bool isNumber = false;
            const int quantity = m_fields->validateFieldValue(Field::kStatus, unused).toInt(&isNumber);
            // Anything that is not a number above 1 becomes 1: an entry of 5 gives 5, while 0, -3
            // or an empty field gives 1.
            info.quantity = isNumber && quantity > 1 ? quantity : 1;
            break;
        }
        case Field::kDate:
        case Field::kLength:
        case Field::kWidth:
        case Field::kArea: {
            Tqn::Property property;
            static_cast<SlabField&>(property) = field;
            // Worked out again from the slab and not read from the fixed column, so the date is
            // that of this call. Without a slab the property is still listed, with its initial
            // value.
            if (m_slab)
                property.value
                    = Tqn::variantToPropertyValue(computedSlabFieldValue(field.fieldId, *m_slab), field.type);
            info.properties.push_back(property);
            break;
        }
        default:
            if (field.isEditable && field.type != PT::Data && field.type != PT::Image) {
                Tqn::Property property;
                static_cast<SlabField&>(property) = field;
                property.value
                    = Tqn::variantToPropertyValue(m_fields->validateFieldValue(field.fieldId, unused), field.type);
                info.properties.push_back(property);
            }
            break;
        }
    }
    return info;
}

// Works on copies of the entry's values and status counts, so cancelling leaves the entry as it
// was.
EditSlabPropertiesDialog::EditSlabPropertiesDialog(
    QWidget* parent, const std::vector<SlabField>& fields, const SlabFileEntry& entry)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint)
    , m_fields(new Tqn::FieldsWidget(this))
    , m_statusCounts(entry.content.status)
{
    setWindowTitle(tr("Edit Slab Details"));
    for (const SlabField& field : fields) {
        // The status is kept as counts in m_statusCounts. The other fields all get a property,
        // including those without an editor, whose values are carried along.
        if (field.fieldId == Field::kStatus)
            continue;
        Tqn::Property property;
        static_cast<SlabField&>(property) = field;
        property.value = slabFieldValue(entry, field.fieldId);
        m_properties.push_back(property);
    }
    m_fields->editable = true;
    for (const SlabField& field : fields) {
        const QString suffix = suffixOf(field);
        if (field.fieldId == Field::kStatus) {
            m_statusButton = new QPushButton(formatSlabStatusSummary(m_statusCounts), this);
            m_statusButton->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
            // Push buttons in a dialog are auto-default and would take over the Enter key; here
            // and on Cancel this is switched off so that Enter stays with OK.
            m_statusButton->setAutoDefault(false);
            connect(m_statusButton, &QPushButton::clicked, this, &EditSlabPropertiesDialog::editSlabStatus);
            m_fields->addRow(tr("Status") + suffix, m_statusButton, QString());
        }
        else if (field.fieldId == Field::kMaterial) {
            m_material = new EditMaterialWidget(this, true, true);
            const Tqn::Value value = slabFieldValue(entry, Field::kMaterial);
            // text() is read only from a value that holds text. With an empty name, the material
            // can still be found by its id.
            m_material->setMaterial(value.kind() == Tqn::Value::Text ? QString::fromStdString(value.text()) : QString(),
                entry.content.slab.materialId);
            m_fields->addRow(tr("Material") + suffix, m_material, QString());
        }
        else if (field.isEditable && field.type != PT::Data && field.type != PT::Image) {
            m_fields->addField(field, slabFieldName(field), suffix, QVariant());
        }
    }
    showFieldsAsPlainText(*m_fields);
    // The name comes from the slab itself, and the loop below skips the name property so that it
    // does not replace it. Both steps need the rows to exist already.
    m_fields->setFieldValue(Field::kName, QString::fromStdString(entry.content.slab.name));
    for (const Tqn::Property& property : m_properties) {
        if (property.fieldId != Field::kName)
            m_fields->setFieldValue(property.fieldId, Tqn::propertyToVariant(property));
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fields);
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addWidget(new QLabel(tr("* Required fields"), this));
    buttons->addStretch(1);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setAutoDefault(false);
    m_ok->setDefault(true);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAutoDefault(false);
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &EditSlabPropertiesDialog::onOk);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fixes the opening width at 400 and takes the height from the rows just added.
    resize(400, minimumSizeHint().height());
    if (QWidget* first = firstFocusable(*m_fields))
        first->setFocus();
}

void EditSlabPropertiesDialog::editSlabStatus()
{
    EditSlabStatusDialog dialog(QString(), m_statusCounts, this);
    // The status dialog got the counts as its starting point; unless it is accepted, the counts
    // and the button's text stay as they are.
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_statusCounts = dialog.statusCounts();
    m_statusButton->setText(formatSlabStatusSummary(m_statusCounts));
}

void EditSlabPropertiesDialog::onOk()
{
    QString message;
    // Checks the form and collects its values in one pass, with the focus going to a rejected
    // field. A message keeps the dialog open, and no property has been changed by then.
    const QMap<int, QVariant> values = m_fields->validate(message, true);
    if (!message.isEmpty()) {
        QMessageBox::critical(this, windowTitle(), message, QMessageBox::Ok);
        return;
    }
    for (Tqn::Property& property : m_properties) {
        // The material is edited in m_material and not in a plain field, so its entry in
        // m_properties is not touched here.
        if (property.fieldId == Field::kMaterial)
            continue;
        const auto found = values.constFind(property.fieldId);
        // Fields without an editor are not among the values and keep what the entry held.
        if (found != values.constEnd())
            property.value = Tqn::variantToPropertyValue(*found, property.type);
    }
    accept();
}

} // namespace SlabInventoryModule
