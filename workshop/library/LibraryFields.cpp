/*
 * Holds the standard fields of the five item tables and answers what tables, columns and fields
 * are called. standardFields turns constant rows into property records: a built-in field gets no
 * name there, because the naming functions translate it by id when asked, while a custom field's
 * name is translated at once and kept as text. The starter look-ups therefore go the other way,
 * from a name in one of the shipped languages back to the untranslated one, through an index built
 * on first use.
 */
#include "workshop/library/LibraryFields.h"

#include "base/text/ValueFormatter.h"
#include "workshop/core/settings/HostSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QTranslator>

#include <algorithm>
#include <memory>
#include <utility>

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

// Translates a custom name into the language running at the call, so the same row gives different
// names under different languages. A built-in field keeps an empty name.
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

// Shared by many rows of one list, so it cannot be each field's final id; it marks the row as
// custom. Ids below it are built-in, which is what starterFieldName tests.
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

// The row order is kept in the result, so moving a row changes the order of the standard fields.
// Verified is the only custom field in these lists marked mandatory.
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

// Ids are read together with the table: 102 is a price per length here, a price per area among the
// materials and a text among the miscellaneous items.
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

// Neither this list nor the cutting operations have custom rows, which is why forEachStarter
// passes both by. A custom row added to either would have to be visited there too before the
// starter look-ups could know its name.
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

// Every name a standard custom field has in the program's languages (letter case folded), with
// its untranslated name and type: the source texts, the running translation and every
// translation shipped beside the program.
struct StarterNames {
    QHash<QString, std::vector<std::pair<QString, int>>> byName;

    // Keys ignore outer spaces and letter case, so "In Stock" is filed under "in stock". An empty
    // name is skipped, as a translation file returns one for a text it lacks. One key can hold
    // several entries, but equal ones are stored once: Type as a text occurs in three lists and
    // makes one entry.
    void add(const QString& name, const FieldRow& row)
    {
        const QString key = name.trimmed().toCaseFolded();
        if (key.isEmpty())
            return;
        std::vector<std::pair<QString, int>>& rows = byName[key];
        const std::pair<QString, int> entry { QString::fromLatin1(row.customName), row.type };
        if (std::find(rows.begin(), rows.end(), entry) == rows.end())
            rows.push_back(entry);
    }
};

// The visiting order settles which entry comes first under a shared name, and so what
// starterFieldNameOf returns. Built-in rows are passed on as well; the visitor has to skip them.
template <class Visit> void forEachStarter(Visit visit)
{
    for (const FieldRow& row : kMaterialFields)
        visit(row);
    for (const FieldRow& row : kCutoutFields)
        visit(row);
    for (const FieldRow& row : kProfileFields)
        visit(row);
}

// Loads the translation files without installing them, so the running language stays as it is, and
// asks each one directly. A file that does not load is left out; with none, the source texts and
// the running translation still count.
StarterNames readStarterNames()
{
    StarterNames names;
    std::vector<std::unique_ptr<QTranslator>> translations;
    const QDir folder(Workshop::translationFolder());
    for (const QString& file : folder.entryList({ QStringLiteral("*.qm") }, QDir::Files)) {
        auto translation = std::make_unique<QTranslator>();
        if (translation->load(folder.absoluteFilePath(file)))
            translations.push_back(std::move(translation));
    }
    forEachStarter([&](const FieldRow& row) {
        if (row.customName == nullptr)
            return;
        names.add(QString::fromLatin1(row.customName), row);
        names.add(QCoreApplication::translate("LibraryDatabase", row.customName), row);
        for (const auto& translation : translations)
            names.add(translation->translate("LibraryDatabase", row.customName), row);
    });
    return names;
}

// The first call also fixes what counts as the running translation; a translator installed later
// is covered only if its file was among those loaded.
const StarterNames& starterNames()
{
    // Read once: the translations shipped do not change while the program runs.
    static const StarterNames names = readStarterNames();
    return names;
}

template <size_t N> std::vector<Tqn::PropertyInfo> makeFields(const FieldRow (&rows)[N])
{
    std::vector<Tqn::PropertyInfo> out;
    out.reserve(N);
    for (const FieldRow& row : rows)
        out.push_back(makeField(row));
    return out;
}

} // namespace

// Without a default label a compiler can warn when a new ItemTable value is not handled. The empty
// string is left for a value outside the enumeration.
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

// Spelled out rather than derived, since the pattern varies: materials goes with materialFields,
// but miscellaneous with miscellaneousFields.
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

// The shared end of the five naming functions, which handle their own ids and pass the rest here.
// The stored name is ignored for the two ids translated here and returned unchanged for any other.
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

// Qt finds a translation by context, source text and the note after it, so the function's name in
// quotes is part of the key. Changing any of the three loses the existing translations, and the
// English text is shown instead.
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

// A switch cannot take the same number twice, so ids that tables reuse with other meanings need a
// function per table. Shape carries another note than in getCutoutPropertyName, so the two can be
// translated differently.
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

// Type is a built-in field here; the custom Type fields of other tables are translated under the
// LibraryDatabase context instead.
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

// Returns the function itself, so one choice serves every column of a table. A value outside the
// enumeration still gets the common names.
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

// Builds a fresh list at each call, with custom names in the language of that moment. Several
// entries can carry the same custom id, so the list cannot be searched by id for a custom field.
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

// Name and type both have to match: a custom field named "in stock" gives "In Stock" when it is a
// yes/no field, and nothing when no entry under that name has its type. Built-in ids are turned
// away first, whatever their name.
std::optional<QString> starterFieldName(const Tqn::PropertyInfo& field)
{
    if (field.fieldId < FieldId::FirstCustom)
        return std::nullopt;
    const auto found = starterNames().byName.constFind(QString::fromStdString(field.name).trimmed().toCaseFolded());
    if (found == starterNames().byName.constEnd())
        return std::nullopt;
    for (const auto& [name, type] : *found) {
        if (type == field.type)
            return name;
    }
    return std::nullopt;
}

// Without a type to decide, the first entry added wins, so a material field comes before a cutout
// field and that before a profile field.
std::optional<QString> starterFieldNameOf(const QString& name)
{
    const auto found = starterNames().byName.constFind(name.trimmed().toCaseFolded());
    if (found == starterNames().byName.constEnd() || found->empty())
        return std::nullopt;
    return found->front().first;
}

// The column follows the id, not the name, so a renamed field keeps its column: id 51 is always
// _51. The underscore makes the number usable as an unquoted SQL name. Ids of 0 or less have no
// column, so a caller that dereferences the result directly must pass a positive id.
std::optional<QString> fieldColumnName(int32_t id)
{
    if (id <= 0)
        return std::nullopt;
    return u'_' + QString::number(id);
}

} // namespace LibraryModule
