#pragma once
// The four item tables of a library, each bound to the two functions that describe its
// properties: the shown name of a property and the picture of a stored shape. The library
// builds one record per table; whoever shows a table's properties (the item chooser, the item
// details) asks the record, so that every screen names a property the same way.

#include "sketch/Property.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>

class QPixmap;

namespace Tqn {

class Library;
class PropertyTable;
enum class LibraryTableKind;

// The shown name of a property: its code (field id) and the property record.
using PropertyNameFunction = std::function<QString(int32_t code, const PropertyInfo& property)>;
// Paints stored bytes of a property into the target; true when it painted.
using PropertyImageFunction = std::function<bool(const QByteArray& stored, QPixmap& target, int32_t code)>;

class LibraryItemTable {
public:
    // The table access is the library's own; the record takes over both functions (an empty
    // image function for a table without pictures of its own).
    LibraryItemTable(Library& library, LibraryTableKind kind, PropertyNameFunction name, PropertyImageFunction image);
    LibraryItemTable(const LibraryItemTable&) = delete;
    LibraryItemTable& operator=(const LibraryItemTable&) = delete;

    LibraryTableKind kind() const { return m_kind; }
    PropertyTable& table() const { return *m_table; }
    const QString& tableName() const;
    const QString& fieldTableName() const;
    bool hasImageFunction() const { return static_cast<bool>(m_image); }
    // False without an image function or when the bytes hold nothing it can paint.
    bool paint(const QByteArray& stored, QPixmap& target, int32_t code) const;

private:
    friend QString propertyDisplayName(const LibraryItemTable& record, const PropertyInfo& property);
    LibraryTableKind m_kind;
    PropertyTable* m_table;
    PropertyNameFunction m_name;
    PropertyImageFunction m_image;
    int32_t m_reserved = 0;
};

// What the record's name function answers for the property's code.
QString propertyDisplayName(const LibraryItemTable& record, const PropertyInfo& property);

// The records of the four tables in the library's table order.
std::unique_ptr<LibraryItemTable> makeLibraryItemTable(Library& library, LibraryTableKind kind);

// The standard property names of each table, and the shapes of cutouts and profiles.
QString getMaterialPropertyName(int32_t code, const PropertyInfo& property);
QString getCutoutPropertyName(int32_t code, const PropertyInfo& property);
QString getProfilePropertyName(int32_t code, const PropertyInfo& property);
QString getCustomItemPropertyName(int32_t code, const PropertyInfo& property);
bool paintCutoutShape(const QByteArray& stored, QPixmap& target, int32_t code);
bool paintProfileShape(const QByteArray& stored, QPixmap& target, int32_t code);

} // namespace Tqn
