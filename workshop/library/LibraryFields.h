#pragma once
// The five item tables of a library, their standard field ids, the naming functions that
// give standard fields their translated names, and the standard fields of a new library.

#include "sketch/Property.h"

#include <QtCore/QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace LibraryModule {

namespace FieldId {
inline constexpr int32_t Name = 1;
inline constexpr int32_t Image = 51;
inline constexpr int32_t Shape = 52;
inline constexpr int32_t Abbreviation = 53;
// materials
inline constexpr int32_t UnitPrice = 101;
inline constexpr int32_t AreaPrice = 102;
// cutouts
inline constexpr int32_t Price = 101;
// profiles
inline constexpr int32_t LengthPrice = 102;
inline constexpr int32_t Color = 103;
inline constexpr int32_t Style = 104;
inline constexpr int32_t CuttingOperation = 105;
// miscellaneous
inline constexpr int32_t CustomType = 102;
inline constexpr int32_t TaxExempt = 103;
inline constexpr int32_t AutomaticallyAdd = 104;
// cuttingOperations
inline constexpr int32_t Tool = 101;
inline constexpr int32_t ToolType = 102;
// Ids from here on are custom fields with a stored name; asking for this id makes a new one.
inline constexpr int32_t FirstCustom = 1000;
} // namespace FieldId

enum class ItemTable { Materials = 0, Cutouts = 1, Profiles = 2, Miscellaneous = 3, CuttingOperations = 4 };
inline constexpr std::array<ItemTable, 5> kItemTables { ItemTable::Materials, ItemTable::Cutouts, ItemTable::Profiles,
    ItemTable::Miscellaneous, ItemTable::CuttingOperations };

QString itemTableName(ItemTable table);
QString fieldTableName(ItemTable table);

using NamingFunction = QString (*)(int32_t columnId, const QString& storedName);

QString getPropertyName(int32_t columnId, const QString& storedName);
QString getMaterialPropertyName(int32_t columnId, const QString& storedName);
QString getCutoutPropertyName(int32_t columnId, const QString& storedName);
QString getProfilePropertyName(int32_t columnId, const QString& storedName);
QString getCustomItemPropertyName(int32_t columnId, const QString& storedName);
QString getCuttingOperationPropertyName(int32_t columnId, const QString& storedName);
NamingFunction namingFunction(ItemTable table);

// The standard fields of a new library's table, in list order; custom fields carry the id
// FirstCustom and their name translated now (context "LibraryDatabase").
std::vector<Tqn::PropertyInfo> standardFields(ItemTable table);

// The standard field of a new library that a custom field is, whatever the language that named
// it: its untranslated name ("Supplier") when the field's stored name is that name or its name
// in one of the program's translations ("Lieferant"), letter case aside, and its type is the
// standard field's; none for any other field. A library made in one language and read in
// another matches its fields by this.
std::optional<QString> starterFieldName(const Tqn::PropertyInfo& field);
// The same for a bare name (a CSV column's title), of any type.
std::optional<QString> starterFieldNameOf(const QString& name);

// "_<id>" for a field id above 0; none for any other id.
std::optional<QString> fieldColumnName(int32_t id);

} // namespace LibraryModule
