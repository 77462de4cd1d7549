#include "workshop/library/LibraryFields.h"

#include "base/text/ValueFormatter.h"

#include <QtCore/QCoreApplication>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

struct FieldRow {
    int32_t id;
    const char* customName; // the untranslated name of a custom field, else null
    int type;
    bool mandatory;
    bool editable;
    bool visible;
};

Tqn::PropertyInfo makeField(const FieldRow& row)
{
    Tqn::PropertyInfo info;
    info.fieldId = row.id;
    if (row.customName != nullptr)
        info.name = QCoreApplication::translate("LibraryDatabase", row.customName).toStdString();
    info.type = row.type;
    info.isMandatory = row.mandatory;
    info.isEditable = row.editable;
    info.isVisible = row.visible;
    return info;
}

constexpr int32_t kCustom = FieldId::FirstCustom;

// clang-format off
const FieldRow kMaterialFields[] = {
    { 1, nullptr, PT::Text, true, true, true },
    { 51, nullptr, PT::Image, false, true, true },
    { 102, nullptr, PT::PricePerArea, false, true, false },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Kind"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Type"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Brand"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Series"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Producer"), PT::Text, false, true, true },
    { 101, nullptr, PT::Price, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Price Group"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Year"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Standard Size"), PT::YesNo, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "In Stock"), PT::YesNo, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Supplier"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Country"), PT::Text, false, true, true },
};

const FieldRow kCutoutFields[] = {
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Type"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Supplier"), PT::Text, false, true, true },
    { 1, nullptr, PT::Text, true, true, true },
    { 53, nullptr, PT::Text, false, true, false },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Country"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Mount"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Series"), PT::Text, false, true, true },
    { 52, nullptr, PT::Data, false, true, true },
    { 101, nullptr, PT::Price, false, true, false },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Price Group"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Year"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Verified"), PT::YesNo, true, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "In Stock"), PT::YesNo, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Units"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Partner Selection"), PT::Text, false, true, true },
};

const FieldRow kProfileFields[] = {
    { 1, nullptr, PT::Text, true, true, true },
    { 53, nullptr, PT::Text, false, true, false },
    { 52, nullptr, PT::Data, false, true, true },
    { 103, nullptr, PT::Color, false, true, false },
    { 102, nullptr, PT::PricePerLength, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Type"), PT::Text, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "CNC"), PT::YesNo, false, true, true },
    { kCustom, QT_TRANSLATE_NOOP("LibraryDatabase", "Support material"), PT::Text, false, true, true },
};

const FieldRow kCustomItemFields[] = {
    { 1, nullptr, PT::Text, true, true, true },
    { 53, nullptr, PT::Text, false, true, false },
    { 102, nullptr, PT::Text, false, true, true },
    { 101, nullptr, PT::Price, false, true, false },
    { 103, nullptr, PT::YesNo, true, true, false },
    { 104, nullptr, PT::YesNo, true, true, false },
};

const FieldRow kCuttingOperationFields[] = {
    { 1, nullptr, PT::Text, true, true, true },
    { 102, nullptr, PT::Integer, false, false, true },
    { 101, nullptr, PT::Data, true, true, true },
};
// clang-format on

template <size_t N> std::vector<Tqn::PropertyInfo> makeFields(const FieldRow (&rows)[N])
{
    std::vector<Tqn::PropertyInfo> out;
    out.reserve(N);
    for (const FieldRow& row : rows)
        out.push_back(makeField(row));
    return out;
}

} // namespace

QString itemTableName(ItemTable table)
{
    switch (table) {
    case ItemTable::Materials:
        return QStringLiteral("materials");
    case ItemTable::Cutouts:
        return QStringLiteral("cutouts");
    case ItemTable::Profiles:
        return QStringLiteral("profiles");
    case ItemTable::Miscellaneous:
        return QStringLiteral("miscellaneous");
    case ItemTable::CuttingOperations:
        return QStringLiteral("cuttingOperations");
    }
    return {};
}

QString fieldTableName(ItemTable table)
{
    switch (table) {
    case ItemTable::Materials:
        return QStringLiteral("materialFields");
    case ItemTable::Cutouts:
        return QStringLiteral("cutoutFields");
    case ItemTable::Profiles:
        return QStringLiteral("profileFields");
    case ItemTable::Miscellaneous:
        return QStringLiteral("miscellaneousFields");
    case ItemTable::CuttingOperations:
        return QStringLiteral("cuttingOperationFields");
    }
    return {};
}

QString getPropertyName(int32_t columnId, const QString& storedName)
{
    switch (columnId) {
    case FieldId::Name:
        return QCoreApplication::translate("getPropertyName", "Name");
    case FieldId::Abbreviation:
        return QCoreApplication::translate("getPropertyName", "Abbreviation");
    default:
        return storedName;
    }
}

QString getMaterialPropertyName(int32_t columnId, const QString& storedName)
{
    switch (columnId) {
    case FieldId::Image:
        return QCoreApplication::translate("getMaterialPropertyName", "Image", "Small picture");
    case FieldId::UnitPrice:
        return QCoreApplication::translate("getMaterialPropertyName", "Unit price");
    case FieldId::AreaPrice:
        return QCoreApplication::translate("getMaterialPropertyName", "Area price");
    default:
        return getPropertyName(columnId, storedName);
    }
}

QString getCutoutPropertyName(int32_t columnId, const QString& storedName)
{
    switch (columnId) {
    case FieldId::Image:
        return QCoreApplication::translate("getCutoutPropertyName", "Image", "Small picture");
    case FieldId::Shape:
        return QCoreApplication::translate("getCutoutPropertyName", "Shape", "Drawing of the shape of a cutout");
    case FieldId::Price:
        return QCoreApplication::translate("getCutoutPropertyName", "Price");
    default:
        return getPropertyName(columnId, storedName);
    }
}

QString getProfilePropertyName(int32_t columnId, const QString& storedName)
{
    switch (columnId) {
    case FieldId::Image:
        return QCoreApplication::translate("getProfilePropertyName", "Image", "Small picture");
    case FieldId::Shape:
        return QCoreApplication::translate("getProfilePropertyName", "Shape", "Outline of cross-section of a profile");
    case FieldId::UnitPrice:
        return QCoreApplication::translate("getProfilePropertyName", "Unit price");
    case FieldId::LengthPrice:
        return QCoreApplication::translate("getProfilePropertyName", "Length price");
    case FieldId::Color:
        return QCoreApplication::translate("getProfilePropertyName", "Color");
    case FieldId::Style:
        return QCoreApplication::translate("getProfilePropertyName", "Style");
    case FieldId::CuttingOperation:
        return QCoreApplication::translate("getProfilePropertyName", "Cutting operation");
    default:
        return getPropertyName(columnId, storedName);
    }
}

QString getCustomItemPropertyName(int32_t columnId, const QString& storedName)
{
    switch (columnId) {
    case FieldId::UnitPrice:
        return QCoreApplication::translate("getCustomItemPropertyName", "Unit price");
    case FieldId::CustomType:
        return QCoreApplication::translate(
            "getCustomItemPropertyName", "Type", "User specified category name of a custom quote item");
    case FieldId::TaxExempt:
        return QCoreApplication::translate("getCustomItemPropertyName", "Tax exempt");
    case FieldId::AutomaticallyAdd:
        return QCoreApplication::translate("getCustomItemPropertyName", "Automatically add",
            "Should this item automatically be added to a new file or not?");
    default:
        return getPropertyName(columnId, storedName);
    }
}

QString getCuttingOperationPropertyName(int32_t columnId, const QString& storedName)
{
    switch (columnId) {
    case FieldId::Tool:
        return QCoreApplication::translate("getCuttingOperationPropertyName", "Tool");
    case FieldId::ToolType:
        return QCoreApplication::translate("getCuttingOperationPropertyName", "Type");
    default:
        return getPropertyName(columnId, storedName);
    }
}

NamingFunction namingFunction(ItemTable table)
{
    switch (table) {
    case ItemTable::Materials:
        return &getMaterialPropertyName;
    case ItemTable::Cutouts:
        return &getCutoutPropertyName;
    case ItemTable::Profiles:
        return &getProfilePropertyName;
    case ItemTable::Miscellaneous:
        return &getCustomItemPropertyName;
    case ItemTable::CuttingOperations:
        return &getCuttingOperationPropertyName;
    }
    return &getPropertyName;
}

std::vector<Tqn::PropertyInfo> standardFields(ItemTable table)
{
    switch (table) {
    case ItemTable::Materials:
        return makeFields(kMaterialFields);
    case ItemTable::Cutouts:
        return makeFields(kCutoutFields);
    case ItemTable::Profiles:
        return makeFields(kProfileFields);
    case ItemTable::Miscellaneous:
        return makeFields(kCustomItemFields);
    case ItemTable::CuttingOperations:
        return makeFields(kCuttingOperationFields);
    }
    return {};
}

std::optional<QString> fieldColumnName(int32_t id)
{
    if (id <= 0)
        return std::nullopt;
    return u'_' + QString::number(id);
}

} // namespace LibraryModule
