#include "workshop/library/RecordDialogs.h"

#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "sketch/CuttingTool.h"
#include "sketch/ProfileStyle.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/library/CuttingToolWidget.h"
#include "workshop/library/EditorForms.h"
#include "workshop/library/ImageWidget.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryNumbers.h"
#include "workshop/library/LibraryTable.h"
#include "workshop/library/ProfileStyleComboBox.h"
#include "workshop/library/ShapeEditor.h"
#include "workshop/library/ShapeWidget.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

using forms::named;

namespace {

constexpr Qt::WindowFlags kDialogFlags
    = Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;

QString captionOf(const LibraryTable& table, const Tqn::PropertyInfo& field)
{
    return table.displayName(field) + (field.isMandatory ? QStringLiteral(":*") : QStringLiteral(":"));
}

QString suffixOf(const Tqn::PropertyInfo& field)
{
    return field.isMandatory ? QStringLiteral(":*") : QStringLiteral(":");
}

bool hasOwnEditor(const Tqn::PropertyInfo& field)
{
    return field.isEditable && field.type != Tqn::PropertyType::Data && field.type != Tqn::PropertyType::Image;
}

// The bottom row of both dialogs: the note on required fields, OK (the default) and Cancel,
// in the dialog's own words.
struct ButtonRowTexts {
    QString required;
    QString ok;
    QString cancel;
};

QPushButton* addButtonRow(QDialog& dialog, QVBoxLayout& layout, const ButtonRowTexts& texts, int topMargin)
{
    auto* row = named(new QHBoxLayout, "horizontalLayout");
    row->setContentsMargins(0, topMargin, 0, 0);
    row->addWidget(named(new QLabel(texts.required, &dialog), "label"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* ok = named(new QPushButton(texts.ok, &dialog), "okButton");
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(texts.cancel, &dialog), "cancelButton");
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    return ok;
}

// Field names come from a library that other workstations write: captions and messages that
// name them show them as they are, never as markup.
void showCritical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The form's values with its numbers read as the program's language writes them; a number
// field that holds none is named with how to write it.
QMap<int, QVariant> validateTyped(Tqn::FieldsWidget& fields, QString& error)
{
    return validateWithNumberHint(fields, error, Tqn::typedDecimalSign());
}

void plainCaptions(const Tqn::FieldsWidget& fields)
{
    for (const Tqn::FieldsWidget::Row& row : fields.rows()) {
        if (row.caption != nullptr)
            row.caption->setTextFormat(Qt::PlainText);
    }
}

void focusFirstEditor(const Tqn::FieldsWidget& fields)
{
    for (const Tqn::FieldsWidget::Row& row : fields.rows()) {
        if (row.widget != nullptr && row.widget->focusPolicy() != Qt::NoFocus && row.widget->isEnabled()) {
            row.widget->setFocus();
            return;
        }
    }
}

// The fields widget's values in their stored form, under their columns.
void storeFieldValues(const LibraryTable& table, const QMap<int, QVariant>& values, Tqn::RecordValues& result)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const Tqn::PropertyInfo* field = table.field(it.key());
        if (field != nullptr)
            result.insert(
                Tqn::PropertyTable::columnNameOfId(field->fieldId), Tqn::variantToSqlValue(it.value(), field->type));
    }
}

int toolTypeCode(const Tqn::CuttingTool& tool)
{
    switch (tool.kind()) {
    case Tqn::CuttingTool::Kind::Mill:
        return kMillToolType;
    case Tqn::CuttingTool::Kind::Saw:
        return kSawToolType;
    case Tqn::CuttingTool::Kind::None:
        break;
    }
    return 0;
}

} // namespace

AddRecordDialog::AddRecordDialog(QWidget* parent, const QString& title, LibraryTable& table,
    const std::vector<QVariant>& templateValues, const QPixmap& templatePicture, double templateScale)
    : QDialog(parent, kDialogFlags)
    , m_table(table)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("AddRecordDialog"));
    resize(458, 90);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The form's own title, replaced by the caller's below.
    setWindowTitle(QStringLiteral("Add new record"));
    auto* layout = named(new QVBoxLayout(this), "verticalLayout");
    m_fields = named(new Tqn::FieldsWidget(this), "fieldsWidget");
    m_fields->editable = true;
    m_fields->layoutRows(true);
    layout->addWidget(m_fields);
    m_imageShape = named(new QWidget(this), "imageShapeWidget");
    auto* imageShapeRow = named(new QHBoxLayout(m_imageShape), "horizontalLayout_2");
    imageShapeRow->setContentsMargins(0, 0, 0, 0);
    m_image = named(new ImageWidget(m_imageShape), "imageWidget");
    m_shapeWidget = named(new ShapeWidget(m_imageShape), "shapeWidget");
    imageShapeRow->addWidget(m_image);
    imageShapeRow->addWidget(m_shapeWidget);
    imageShapeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(m_imageShape);
    QPushButton* ok = addButtonRow(*this, *layout,
        { QCoreApplication::translate("AddRecordDialog", "* Required fields"),
            QCoreApplication::translate("AddRecordDialog", "OK"),
            QCoreApplication::translate("AddRecordDialog", "Cancel") },
        6);
    // Enter confirms through the default button; Cancel never takes it.
    ok->setAutoDefault(false);
    if (auto* cancel = findChild<QPushButton*>(QStringLiteral("cancelButton")))
        cancel->setAutoDefault(false);
    m_image->setEditable(true);
    m_shapeWidget->setEditable(true);

    const std::vector<Tqn::PropertyInfo>& fields = table.fields();
    const bool useTemplate = !templateValues.empty() && templateValues.size() == fields.size();
    bool hasPicture = false;
    bool hasShape = false;
    for (size_t i = 0; i < fields.size(); ++i) {
        const Tqn::PropertyInfo& field = fields[i];
        const QVariant stored = useTemplate ? templateValues[i] : QVariant();
        if (field.fieldId == FieldId::Image) {
            hasPicture = true;
            m_image->setup(table.tableName(), table.displayName(field), field.isMandatory, table.hasImageScale());
            if (useTemplate && !templatePicture.isNull()) {
                m_pictureFile = QStringLiteral("");
                m_pictureScale = templateScale;
                m_image->setImage(templatePicture, templateScale);
            }
        }
        else if (field.fieldId == FieldId::Shape) {
            hasShape = true;
            m_shapeWidget->setEditor(table.shapeEditor());
            m_shapeWidget->setField(table.tableName(), table.displayName(field), field.isMandatory);
            if (useTemplate) {
                m_shape = stored.toByteArray();
                m_shapeWidget->setShape(m_shape);
            }
            m_shapeWidget->updatePreview();
        }
        else if (table.styleFieldId != 0 && field.fieldId == table.styleFieldId) {
            m_style = new ProfileStyleComboBox(m_fields);
            if (useTemplate)
                m_style->setProfileStyle(Tqn::profileStyleFromBytes(stored.toByteArray()));
            m_fields->addRow(captionOf(table, field), m_style, QString());
        }
        else if (table.toolFieldId != 0 && field.fieldId == table.toolFieldId) {
            m_tool = new CuttingToolWidget(m_fields);
            if (useTemplate)
                m_tool->setTool(Tqn::cuttingToolFromBytes(stored.toByteArray()));
            m_fields->addRow(captionOf(table, field), m_tool, QString());
        }
        else if (hasOwnEditor(field)) {
            QVariant value;
            if (useTemplate)
                value = Tqn::sqlValueToVariant(field.type, stored);
            else if (field.type == Tqn::PropertyType::YesNo)
                value = false;
            m_fields->addField(field, table.displayName(field), suffixOf(field), value);
        }
    }
    if (hasPicture || hasShape) {
        m_image->setVisible(hasPicture);
        m_shapeWidget->setVisible(hasShape);
    }
    else {
        m_imageShape->hide();
    }
    connect(m_image, &ImageWidget::fileNameChanged, this, &AddRecordDialog::onImageFileNameChanged);
    connect(m_image, &ImageWidget::resolutionChanged, this, &AddRecordDialog::onImageResolutionChanged);
    connect(m_shapeWidget, &ShapeWidget::shapeChanged, this, &AddRecordDialog::onShapeChanged);
    QMetaObject::connectSlotsByName(this);
    plainCaptions(*m_fields);
    focusFirstEditor(*m_fields);
    setWindowTitle(title);
}

AddRecordDialog::~AddRecordDialog() = default;

void AddRecordDialog::onImageFileNameChanged(const QString& fileName, double scale)
{
    m_pictureFile = fileName;
    m_pictureScale = scale;
}

void AddRecordDialog::onImageResolutionChanged(double scale)
{
    m_pictureScale = scale;
}

void AddRecordDialog::onShapeChanged(const QByteArray& shape)
{
    m_shape = shape;
}

void AddRecordDialog::on_okButton_clicked()
{
    QString error;
    const QMap<int, QVariant> values = validateTyped(*m_fields, error);
    if (!error.isEmpty()) {
        showCritical(this, windowTitle(), error);
        return;
    }
    const Tqn::PropertyInfo* picture = m_table.field(FieldId::Image);
    if (picture != nullptr && picture->isMandatory && m_pictureFile.isNull()) {
        showCritical(this, windowTitle(), QCoreApplication::translate("AddRecordDialog", "An image is required."));
        if (auto* load = m_image->findChild<QPushButton*>(QStringLiteral("loadImageButton")))
            load->setFocus();
        return;
    }
    const Tqn::PropertyInfo* shapeField = m_table.field(FieldId::Shape);
    if (shapeField != nullptr && shapeField->isMandatory && m_shape.isEmpty()) {
        showCritical(this, windowTitle(), QCoreApplication::translate("AddRecordDialog", "A valid shape is required."));
        if (auto* load = m_shapeWidget->findChild<QPushButton*>(QStringLiteral("loadShapeButton")))
            load->setFocus();
        return;
    }
    if (m_tool != nullptr) {
        const QString toolError = m_tool->errorText();
        if (!toolError.isEmpty()) {
            showCritical(this, windowTitle(), toolError);
            return;
        }
    }
    Tqn::RecordValues result;
    storeFieldValues(m_table, values, result);
    if (!m_shape.isEmpty())
        result.insert(Tqn::PropertyTable::columnNameOfId(FieldId::Shape), m_shape);
    if (m_style != nullptr)
        result.insert(Tqn::PropertyTable::columnNameOfId(m_table.styleFieldId),
            Tqn::profileStyleToBytes(m_style->profileStyle()));
    if (m_tool != nullptr) {
        const Tqn::CuttingTool tool = m_tool->tool();
        result.insert(Tqn::PropertyTable::columnNameOfId(m_table.toolFieldId), Tqn::cuttingToolToBytes(tool));
        if (m_table.toolTypeFieldId != 0)
            result.insert(Tqn::PropertyTable::columnNameOfId(m_table.toolTypeFieldId), toolTypeCode(tool));
    }
    m_result = std::move(result);
    accept();
}

CommonPropertiesDialog::CommonPropertiesDialog(QWidget* parent, LibraryTable& table)
    : QDialog(parent, kDialogFlags)
    , m_table(table)
{
    setObjectName(QStringLiteral("CommonPropertiesDialog"));
    resize(400, 74);
    setWindowTitle(QCoreApplication::translate("CommonPropertiesDialog", "Enter common properties"));
    auto* layout = named(new QVBoxLayout(this), "verticalLayout");
    m_fields = named(new Tqn::FieldsWidget(this), "fieldsWidget");
    m_fields->editable = true;
    m_fields->layoutRows(true);
    layout->addWidget(m_fields);
    addButtonRow(*this, *layout,
        { QCoreApplication::translate("CommonPropertiesDialog", "* Required fields"),
            QCoreApplication::translate("CommonPropertiesDialog", "OK"),
            QCoreApplication::translate("CommonPropertiesDialog", "Cancel") },
        0);
    for (const Tqn::PropertyInfo& field : table.fields()) {
        // Name, picture and shape come from each chosen file.
        if (field.fieldId == FieldId::Name || field.fieldId == FieldId::Image || field.fieldId == FieldId::Shape)
            continue;
        if (table.styleFieldId != 0 && field.fieldId == table.styleFieldId) {
            m_style = new ProfileStyleComboBox(m_fields);
            m_fields->addRow(captionOf(table, field), m_style, QString());
        }
        else if (table.toolFieldId != 0 && field.fieldId == table.toolFieldId) {
            continue;
        }
        else if (hasOwnEditor(field)) {
            m_fields->addField(field, table.displayName(field), suffixOf(field), QVariant());
        }
    }
    QMetaObject::connectSlotsByName(this);
    plainCaptions(*m_fields);
    focusFirstEditor(*m_fields);
}

CommonPropertiesDialog::~CommonPropertiesDialog() = default;

void CommonPropertiesDialog::on_okButton_clicked()
{
    QString error;
    const QMap<int, QVariant> values = validateTyped(*m_fields, error);
    if (!error.isEmpty()) {
        showCritical(this, QCoreApplication::translate("CommonPropertiesDialog", "Invalid input"), error);
        return;
    }
    Tqn::RecordValues result;
    storeFieldValues(m_table, values, result);
    if (m_style != nullptr)
        result.insert(Tqn::PropertyTable::columnNameOfId(m_table.styleFieldId),
            Tqn::profileStyleToBytes(m_style->profileStyle()));
    m_result = std::move(result);
    accept();
}

} // namespace LibraryModule
