/*
 * Keeps a copy of the slabs in two SQLite tables that share the slab id as key: one row of
 * searchable columns (name, dimensions, counts, material, image) and one row with the geometry as
 * XML and the thumbnail. The constructor makes or completes the tables before the property table
 * looks at them, and the field list given to setFields() then decides which property columns are
 * written and read. Values pass through the same type conversion in both directions, so a slab can
 * be put together again from its two rows. The free functions at the end answer questions about
 * many slabs straight from a connection, without a SlabCache.
 */
#include "workshop/slabs/db/SlabCache.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/slabs/db/SlabGeometry.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <QtSql/QSqlRecord>

namespace SlabInventoryModule {

namespace Db = Workshop::Db;
namespace PT = Tqn::PropertyType;

namespace {

QString slabsTable()
{
    return QString::fromLatin1(Db::kSlabsTable);
}

QString dataTable()
{
    return QString::fromLatin1(Db::kSlabDataTable);
}

QString column(const char* name)
{
    return QString::fromLatin1(name);
}

// Ids are bound as blobs wherever they are stored or looked up. SQLite does not treat a text and a
// blob as equal, so an id bound in another form would find no row.
QVariant idValue(const Tqn::LibraryId& id)
{
    return QVariant(id.toByteArray());
}

QString fieldColumn(int32_t fieldId)
{
    return Tqn::PropertyTable::columnNameOfId(fieldId);
}

// The type given here must be the one later passed to sqlValueToVariant() for the same field, or
// the value is not read back as it was stored.
QVariant stored(const QVariant& value, int type)
{
    return Tqn::variantToSqlValue(value, type);
}

QVariant storedProperty(const Tqn::Property& property)
{
    return Tqn::variantToSqlValue(Tqn::propertyToVariant(property), property.type);
}

void exec(Tqn::SqlConnection& connection, const QString& text)
{
    QSqlQuery q = connection.prepare(text, Tqn::Prepare::Fresh);
    q.exec();
}

} // namespace

std::unique_ptr<Tqn::SqlConnection> openCacheConnection(const QString& path)
{
    std::unique_ptr<Tqn::SqlConnection> connection = Tqn::openSqliteDatabase(path);
    // Write-ahead logging lets readers go on while another connection writes. An in-memory
    // database has no file to keep a log beside, so it is left out.
    if (path != QStringLiteral(":memory:"))
        exec(*connection, QStringLiteral("PRAGMA journal_mode=WAL"));
    return connection;
}

namespace {

// The slab rows' own columns, made or added before the property table reads the column set.
Tqn::SqlConnection& withSlabTables(Tqn::SqlConnection& connection)
{
    // A new table starts with the id alone. The steps below add whatever columns are absent, so a
    // new database and one that lacks some of them go through the same code.
    if (!Tqn::sqliteTableExists(connection, slabsTable()))
        exec(connection,
            QStringLiteral("CREATE TABLE %1 (%2 BLOB NOT NULL PRIMARY KEY)").arg(slabsTable(), column(Db::kId)));
    const QSqlRecord record = connection.database().record(slabsTable());
    QSet<QString> columns;
    for (int i = 0; i < record.count(); ++i)
        columns.insert(record.fieldName(i));
    for (const char* name : { Db::kLastModified, Db::kAvailable, Db::kReserved, Db::kSold, Db::kImageId }) {
        // SQLite accepts a NOT NULL column on an existing table only with a default that is not
        // null. Rows already present therefore get 0, which for the image column reads as no
        // image.
        if (!columns.contains(column(name)))
            exec(connection,
                QStringLiteral("ALTER TABLE %1 ADD %2 INTEGER NOT NULL DEFAULT 0").arg(slabsTable(), column(name)));
    }
    // Nullable, unlike the columns above: a slab without a material holds NULL here, and
    // materialId() turns that into an empty id.
    if (!columns.contains(column(Db::kMaterialId)))
        exec(connection, QStringLiteral("ALTER TABLE %1 ADD %2 BLOB").arg(slabsTable(), column(Db::kMaterialId)));
    if (!Tqn::sqliteTableExists(connection, dataTable()))
        exec(connection,
            QStringLiteral("CREATE TABLE %1 (%2 BLOB NOT NULL PRIMARY KEY, %3 BLOB, %4 BLOB)")
                .arg(dataTable(), column(Db::kId), column(Db::kSlabData), column(Db::kThumbnail)));
    return connection;
}

} // namespace

// The connection is passed through withSlabTables() inside the initializer because m_table is
// built right there and needs the finished table.
SlabCache::SlabCache(Tqn::SqlConnection& connection)
    : m_table(withSlabTables(connection), slabsTable(), column(Db::kSlabFieldsTable))
{
}

bool SlabCache::setFields(std::vector<SlabField> fields)
{
    return m_table.setFields(std::move(fields));
}

// Writes one row into each table for a slab that is not cached yet; the id is the primary key of
// both, so a second insert of the same id is refused by SQLite.
void SlabCache::insertSlab(int64_t lastModified, const Tqn::Slab& slab, const SlabStatusCounts& counts, int32_t imageId,
    const QByteArray& thumbnail)
{
    Tqn::RecordValues record;
    // The first value put for a field wins. Name, date and dimensions go in before the slab's own
    // properties, so a slab whose working area is 3000 long is stored with 3000 even if it carries
    // a length property of 2900.
    const auto put = [&](int32_t fieldId, const QVariant& value) {
        // A property of a field the list does not define has no column to go into.
        if (m_table.field(fieldId) && !record.contains(fieldColumn(fieldId)))
            record.insert(fieldColumn(fieldId), value);
    };
    const Tqn::BoundingBox2D& box = slab.workingArea.boundingBox();
    const bool hasArea = !slab.workingArea.isEmpty();
    put(Tqn::SlabField::kName, stored(QVariant(QString::fromStdString(slab.name)), PT::Text));
    // This is the day of the insert, not a date taken from the slab.
    put(Tqn::SlabField::kDate, stored(Tqn::dateToVariant(QDate::currentDate()), PT::Date));
    // Without a working area the three dimensions are stored as empty values, not as 0, which lets
    // fillDimensions() tell missing from measured.
    put(Tqn::SlabField::kLength, stored(hasArea ? QVariant(box.xmax - box.xmin) : QVariant(), PT::Length));
    put(Tqn::SlabField::kWidth, stored(hasArea ? QVariant(box.ymax - box.ymin) : QVariant(), PT::Length));
    put(Tqn::SlabField::kArea, stored(hasArea ? QVariant(slab.workingArea.curve().area()) : QVariant(), PT::LargeArea));
    for (const Tqn::Property& property : slab.properties)
        put(property.fieldId, storedProperty(property));
    record.insert(column(Db::kId), idValue(slab.id));
    // Left out, the column takes its default of 0, the value imageId() also returns for an unknown
    // slab.
    if (imageId > 0)
        record.insert(column(Db::kImageId), imageId);
    record.insert(column(Db::kLastModified), QVariant(qlonglong(lastModified)));
    if (slab.materialId.item != 0)
        record.insert(column(Db::kMaterialId), idValue(slab.materialId));
    record.insert(column(Db::kAvailable), counts.available);
    record.insert(column(Db::kReserved), counts.reserved);
    record.insert(column(Db::kSold), counts.sold);
    m_table.insertRecord(record);
    Tqn::execBoundQuery(connection(),
        QStringLiteral("INSERT INTO %1(%2, %3, %4) VALUES (?, ?, ?)")
            .arg(dataTable(), column(Db::kId), column(Db::kSlabData), column(Db::kThumbnail)),
        idValue(slab.id), QVariant(writeSlabGeometryXml(slab)), QVariant(thumbnail));
}

// Changes only the parts that are set in update, while the modification time is written on every
// call. A given slab supplies its material and geometry; the name and the field columns,
// dimensions included, change only through update.name and update.properties.
void SlabCache::updateSlab(int64_t lastModified, const Tqn::LibraryId& id, const Update& update)
{
    Tqn::RecordValues record;
    record.insert(column(Db::kLastModified), QVariant(qlonglong(lastModified)));
    // Unlike in insertSlab(), an empty material id is written too, so an update can take the
    // material away.
    if (update.slab)
        record.insert(column(Db::kMaterialId), idValue(update.slab->materialId));
    if (update.counts) {
        record.insert(column(Db::kAvailable), update.counts->available);
        record.insert(column(Db::kReserved), update.counts->reserved);
        record.insert(column(Db::kSold), update.counts->sold);
    }
    if (update.name && m_table.field(Tqn::SlabField::kName))
        record.insert(fieldColumn(Tqn::SlabField::kName), QVariant(QString::fromStdString(*update.name)));
    if (update.properties) {
        // Properties of fields that the list does not define are passed over, as they are on
        // insert.
        for (const Tqn::Property& property : *update.properties)
            if (m_table.field(property.fieldId))
                record.insert(fieldColumn(property.fieldId), storedProperty(property));
    }
    m_table.updateRecord(record, idValue(id));

    // Each assignment and its value are added together, so the placeholders and the bound values
    // stay in the same order. With both slab and thumbnail given there are two placeholders in
    // SET, and the id is bound third, for WHERE.
    QStringList parts;
    std::vector<QVariant> values;
    if (update.slab) {
        parts << column(Db::kSlabData) + QStringLiteral(" = ?");
        values.emplace_back(writeSlabGeometryXml(*update.slab));
    }
    if (update.thumbnail) {
        parts << column(Db::kThumbnail) + QStringLiteral(" = ?");
        values.emplace_back(*update.thumbnail);
    }
    // An UPDATE with nothing after SET is not valid SQL, so a change that touches neither geometry
    // nor thumbnail ends here.
    if (parts.isEmpty())
        return;
    values.push_back(idValue(id));
    Tqn::execBoundQuery(connection(),
        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
            .arg(dataTable(), parts.join(QStringLiteral(", ")), column(Db::kId)),
        values);
}

void SlabCache::removeSlab(const Tqn::LibraryId& id)
{
    // Both rows have to go: a data row left behind would make a later insertSlab() of the same id
    // collide with its primary key. Deleting an id that is not cached does nothing.
    for (const QString& table : { slabsTable(), dataTable() })
        Tqn::execBoundQuery(
            connection(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, column(Db::kId)), idValue(id));
}

// columnName goes into the SQL text as it is and may be a list of columns separated by commas, as
// slab() and statusCounts() use it. The id is unique, so there is at most one row, and callers
// must call next() before they read a value.
QSqlQuery SlabCache::selectValue(const Tqn::LibraryId& id, const QString& columnName, const QString& table) const
{
    return Tqn::execBoundQuery(connection(), Tqn::Prepare::Fresh,
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(columnName, table, column(Db::kId)), idValue(id));
}

// Rebuilds a slab from its two rows. If either is missing the result is a default slab that does
// not carry the requested id either.
Tqn::Slab SlabCache::slab(const Tqn::LibraryId& id) const
{
    // The same list builds the SELECT and reads the result, so field i is result column i. The
    // material follows at index fields.size(): with five fields these are columns 0 to 4 and the
    // material is column 5. As the material is always selected, an empty field list still gives a
    // valid query.
    const std::vector<SlabField> fields = m_table.fields();
    QString columns;
    for (const SlabField& field : fields)
        columns += fieldColumn(field.fieldId) + QStringLiteral(", ");
    columns += column(Db::kMaterialId);
    QSqlQuery values = selectValue(id, columns, slabsTable());
    QSqlQuery data = selectValue(id, column(Db::kSlabData), dataTable());
    if (!values.next() || !data.next())
        return Tqn::Slab();
    Tqn::Slab slab;
    slab.id = id;
    for (size_t i = 0; i < fields.size(); ++i) {
        const SlabField& field = fields[i];
        const QVariant value = values.value(static_cast<int>(i));
        if (field.fieldId == Tqn::SlabField::kName) {
            slab.name = value.toString().toStdString();
            continue;
        }
        // The status does not become a property of the slab; the stored counts are read through
        // statusCounts().
        if (field.fieldId == Tqn::SlabField::kStatus)
            continue;
        Tqn::Property property;
        // Copies just the PropertyInfo part of the field description, which gives the property its
        // id and type; the value is set separately below.
        static_cast<Tqn::PropertyInfo&>(property) = field;
        property.value = Tqn::variantToPropertyValue(Tqn::sqlValueToVariant(field.type, value), field.type);
        // A field whose column is empty still yields a property, so the slab lists every defined
        // field except name and status.
        slab.properties.push_back(std::move(property));
    }
    const QByteArray material = values.value(static_cast<int>(fields.size())).toByteArray();
    // An id is exactly 20 bytes. NULL arrives as an empty array, and that or any other length
    // gives an empty id instead of being decoded.
    slab.materialId = material.size() == 20 ? Tqn::LibraryId::fromByteArray(material) : Tqn::LibraryId();
    // A document that does not read leaves the slab without geometry, not without its fields.
    (void)readSlabGeometryXml(data.value(0).toByteArray(), slab);
    return slab;
}

std::optional<int64_t> SlabCache::lastModified(const Tqn::LibraryId& id) const
{
    QSqlQuery q = selectValue(id, column(Db::kLastModified), slabsTable());
    // No value means the slab is not cached, which is different from a cached slab whose stored
    // time is 0.
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

SlabStatusCounts SlabCache::statusCounts(const Tqn::LibraryId& id) const
{
    QSqlQuery q = selectValue(id,
        QStringLiteral("%1, %2, %3").arg(column(Db::kAvailable), column(Db::kReserved), column(Db::kSold)),
        slabsTable());
    // A slab that is not cached reports the counts of a default SlabStatusCounts, so use
    // contains() where the difference matters.
    SlabStatusCounts counts;
    if (q.next()) {
        counts.available = q.value(0).toInt();
        counts.reserved = q.value(1).toInt();
        counts.sold = q.value(2).toInt();
    }
    return counts;
}

QByteArray SlabCache::thumbnailBytes(const Tqn::LibraryId& id) const
{
    QSqlQuery q = selectValue(id, column(Db::kThumbnail), dataTable());
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

QPixmap SlabCache::thumbnail(const Tqn::LibraryId& id) const
{
    QPixmap pixmap;
    const QByteArray bytes = thumbnailBytes(id);
    // No row, no thumbnail and bytes that are not a readable image all end in a null pixmap.
    if (!bytes.isEmpty())
        pixmap.loadFromData(bytes);
    return pixmap;
}

int32_t SlabCache::imageId(const Tqn::LibraryId& id) const
{
    QSqlQuery q = selectValue(id, column(Db::kImageId), slabsTable());
    return q.next() ? q.value(0).toInt() : 0;
}

Tqn::LibraryId SlabCache::materialId(const Tqn::LibraryId& id) const
{
    QSqlQuery q = selectValue(id, column(Db::kMaterialId), slabsTable());
    const QByteArray bytes = q.next() ? q.value(0).toByteArray() : QByteArray();
    return bytes.size() == 20 ? Tqn::LibraryId::fromByteArray(bytes) : Tqn::LibraryId();
}

bool SlabCache::contains(const Tqn::LibraryId& id) const
{
    QSqlQuery q = selectValue(id, column(Db::kId), slabsTable());
    return q.next();
}

// Fills in length, width and area for a cache whose rows lack them. One slab is taken as a sample
// to decide which of the three are missing, and those columns are then computed for all slabs from
// the stored geometry.
void SlabCache::fillDimensions()
{
    QSqlQuery first = connection().prepare(
        QStringLiteral("SELECT %1 FROM %2 LIMIT 1").arg(column(Db::kId), slabsTable()), Tqn::Prepare::Fresh);
    if (!first.exec() || !first.next())
        return;
    const Tqn::LibraryId firstId = Tqn::LibraryId::fromByteArray(first.value(0).toByteArray());
    // A field that the list does not define counts as not missing, since it has no column to fill.
    // A defined one is missing when the sample's stored value is empty.
    const auto missing = [&](int32_t fieldId) {
        const SlabField* field = m_table.field(fieldId);
        if (!field)
            return false;
        QSqlQuery q = selectValue(firstId, fieldColumn(fieldId), slabsTable());
        return !q.next() || !Tqn::sqlValueToVariant(field->type, q.value(0)).isValid();
    };
    const bool length = missing(Tqn::SlabField::kLength);
    const bool width = missing(Tqn::SlabField::kWidth);
    const bool area = missing(Tqn::SlabField::kArea);
    if (!length && !width && !area)
        return;
    QSqlQuery rows = connection().prepare(
        QStringLiteral("SELECT %1, %2 FROM %3").arg(column(Db::kId), column(Db::kSlabData), dataTable()),
        Tqn::Prepare::Fresh);
    if (!rows.exec())
        return;
    std::vector<std::pair<QByteArray, Tqn::RecordValues>> updates;
    while (rows.next()) {
        Tqn::Slab geometry;
        // A slab whose geometry cannot be read is left out of the update, so its row keeps what it
        // has.
        if (!readSlabGeometryXml(rows.value(1).toByteArray(), geometry))
            continue;
        const Tqn::BoundingBox2D& box = geometry.workingArea.boundingBox();
        // As for a slab inserted: without a working area there are no dimensions to cache.
        const bool hasArea = !geometry.workingArea.isEmpty();
        Tqn::RecordValues record;
        // Only the columns found missing are written. A box from xmin 100 to xmax 3100 gives a
        // length of 3000, by the same formula as in insertSlab().
        if (length)
            record.insert(fieldColumn(Tqn::SlabField::kLength),
                stored(hasArea ? QVariant(box.xmax - box.xmin) : QVariant(), PT::Length));
        if (width)
            record.insert(fieldColumn(Tqn::SlabField::kWidth),
                stored(hasArea ? QVariant(box.ymax - box.ymin) : QVariant(), PT::Length));
        if (area)
            record.insert(fieldColumn(Tqn::SlabField::kArea),
                stored(hasArea ? QVariant(geometry.workingArea.curve().area()) : QVariant(), PT::LargeArea));
        updates.emplace_back(rows.value(0).toByteArray(), std::move(record));
    }
    // The changes were collected so that the reading query can be finished first; no update runs
    // while its rows are still being stepped through.
    rows.finish();
    for (const auto& [id, record] : updates)
        m_table.updateRecord(record, QVariant(id));
}

// Reads all ids and times in one query, which spares a lastModified() call for each slab. A failed
// query gives an empty list, the same as an empty cache.
std::vector<std::pair<Tqn::LibraryId, int64_t>> cachedModificationTimes(Tqn::SqlConnection& connection)
{
    std::vector<std::pair<Tqn::LibraryId, int64_t>> rows;
    QSqlQuery q = connection.prepare(
        QStringLiteral("SELECT %1, %2 FROM %3").arg(column(Db::kId), column(Db::kLastModified), slabsTable()),
        Tqn::Prepare::Fresh);
    if (!q.exec())
        return rows;
    while (q.next())
        rows.emplace_back(Tqn::LibraryId::fromByteArray(q.value(0).toByteArray()), q.value(1).toLongLong());
    return rows;
}

// The set contains 0 as soon as one cached slab has no image, so callers that look for image files
// have to expect it.
std::set<int32_t> cachedImageIds(Tqn::SqlConnection& connection)
{
    std::set<int32_t> ids;
    QSqlQuery q = connection.prepare(
        QStringLiteral("SELECT DISTINCT(%1) FROM %2").arg(column(Db::kImageId), slabsTable()), Tqn::Prepare::Fresh);
    if (!q.exec())
        return ids;
    while (q.next())
        ids.insert(q.value(0).toInt());
    return ids;
}

namespace {

// The cached slabs whose column holds the value.
std::vector<Tqn::LibraryId> cachedSlabsWhere(Tqn::SqlConnection& connection, const QString& name, const QVariant& value)
{
    std::vector<Tqn::LibraryId> ids;
    QSqlQuery q = connection.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(column(Db::kId), slabsTable(), name), Tqn::Prepare::Fresh);
    // The value is bound and not written into the SQL text, so a name with quotes in it needs no
    // escaping.
    q.addBindValue(value);
    if (!q.exec())
        return ids;
    while (q.next()) {
        const QByteArray id = q.value(0).toByteArray();
        // Rows whose key is not a full 20-byte id are skipped and not returned as empty ids.
        if (id.size() == 20)
            ids.push_back(Tqn::LibraryId::fromByteArray(id));
    }
    return ids;
}

} // namespace

// A name need not be unique, so several ids can come back.
std::vector<Tqn::LibraryId> cachedSlabsNamed(Tqn::SqlConnection& connection, const QString& name)
{
    return cachedSlabsWhere(connection, fieldColumn(Tqn::SlabField::kName), name);
}

// Passing 0 finds the slabs that have no image, because that is the column's default.
std::vector<Tqn::LibraryId> cachedSlabsWithImage(Tqn::SqlConnection& connection, int32_t imageId)
{
    return cachedSlabsWhere(connection, column(Db::kImageId), imageId);
}

} // namespace SlabInventoryModule
