/*
 * Ties a library's item tables to the functions that describe their properties.
 * makeLibraryItemTable picks the pair by table kind: the name functions pass on to
 * Library::caption, and the shape painters, set for cutouts and profiles alone, to
 * Library::renderShape. A record points to the library's own table instead of holding one, so the
 * library has to outlive it.
 */
#include "library/LibraryTables.h"

#include "library/Library.h"

#include "widgets/db/PropertyTable.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>

#include <stdexcept>

namespace Tqn {

namespace {
namespace library_tables {

QString stored(const PropertyInfo& property)
{
    return QString::fromStdString(property.name);
}

bool paintShape(LibraryTableKind kind, const QByteArray& bytes, QPixmap& target)
{
    // A null target has no size to render the shape at.
    if (target.isNull() || bytes.isEmpty())
        return false;
    const QImage shape = Library::renderShape(kind, bytes, target.size());
    if (shape.isNull())
        return false;
    // The rendered shape has a transparent background, so what the target already shows stays
    // visible around it. On the false returns above the target is untouched.
    QPainter painter(&target);
    painter.drawImage(0, 0, shape);
    return true;
}

} // namespace library_tables
} // namespace

// The library's table of this kind must exist before its record is built. The check reads the
// member because the parameter has been moved from by then.
LibraryItemTable::LibraryItemTable(
    Library& library, LibraryTableKind kind, PropertyNameFunction name, PropertyImageFunction image)
    : m_kind(kind)
    , m_table(&library.table(kind))
    , m_name(std::move(name))
    , m_image(std::move(image))
{
    // Every record names its properties; one without a name function would leave columns blank.
    if (!m_name)
        throw std::invalid_argument("LibraryItemTable: no property-name function");
}

const QString& LibraryItemTable::tableName() const
{
    return m_table->tableName();
}

const QString& LibraryItemTable::fieldTableName() const
{
    return m_table->fieldTableName();
}

bool LibraryItemTable::paint(const QByteArray& bytes, QPixmap& target, int32_t code) const
{
    // Calling an empty std::function throws, so the test comes first and a table without pictures
    // answers false.
    return m_image && m_image(bytes, target, code);
}

QString propertyDisplayName(const LibraryItemTable& record, const PropertyInfo& property)
{
    // The name function needs no test here, since the constructor refuses an empty one.
    return record.m_name(property.fieldId, property);
}

QString getMaterialPropertyName(int32_t code, const PropertyInfo& property)
{
    return Library::caption(LibraryTableKind::Materials, code, library_tables::stored(property));
}

QString getCutoutPropertyName(int32_t code, const PropertyInfo& property)
{
    return Library::caption(LibraryTableKind::Cutouts, code, library_tables::stored(property));
}

QString getProfilePropertyName(int32_t code, const PropertyInfo& property)
{
    return Library::caption(LibraryTableKind::Profiles, code, library_tables::stored(property));
}

QString getCustomItemPropertyName(int32_t code, const PropertyInfo& property)
{
    return Library::caption(LibraryTableKind::Miscellaneous, code, library_tables::stored(property));
}

bool paintCutoutShape(const QByteArray& bytes, QPixmap& target, int32_t)
{
    return library_tables::paintShape(LibraryTableKind::Cutouts, bytes, target);
}

bool paintProfileShape(const QByteArray& bytes, QPixmap& target, int32_t)
{
    return library_tables::paintShape(LibraryTableKind::Profiles, bytes, target);
}

std::unique_ptr<LibraryItemTable> makeLibraryItemTable(Library& library, LibraryTableKind kind)
{
    switch (kind) {
    case LibraryTableKind::Materials:
        return std::make_unique<LibraryItemTable>(library, kind, &getMaterialPropertyName, PropertyImageFunction());
    case LibraryTableKind::Cutouts:
        return std::make_unique<LibraryItemTable>(library, kind, &getCutoutPropertyName, &paintCutoutShape);
    case LibraryTableKind::Profiles:
        return std::make_unique<LibraryItemTable>(library, kind, &getProfilePropertyName, &paintProfileShape);
    // Leaves the switch for the return below, which also gives a value outside the four kinds a
    // record.
    case LibraryTableKind::Miscellaneous:
        break;
    }
    return std::make_unique<LibraryItemTable>(library, kind, &getCustomItemPropertyName, PropertyImageFunction());
}

} // namespace Tqn
