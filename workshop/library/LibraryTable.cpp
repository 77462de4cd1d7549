#include "workshop/library/LibraryTable.h"

#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/library/CatalogNameTable.h"
#include "workshop/library/LibrarySql.h"

#include <algorithm>
#include <limits>

#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace LibraryModule {

namespace {

const QString kNextIndexTable = QStringLiteral("nextIndex");
const QString kIdColumn = QStringLiteral("id");
const QString kCatalogPrefix = QStringLiteral("cat_");

// The catalog id of a column named exactly "cat_<id>" with id above 0.
std::optional<int32_t> catalogIdOfColumn(const QString& column)
{
    if (!column.startsWith(kCatalogPrefix))
        return std::nullopt;
    bool ok = false;
    const int id = column.mid(kCatalogPrefix.size()).toInt(&ok);
    if (!ok || id <= 0 || catalogColumnName(id) != column)
        return std::nullopt;
    return id;
}

} // namespace

LibraryTable::LibraryTable(Tqn::SqlConnection& connection, ItemTable kind, ShapeEditor* editor)
    : PropertyTable(connection, itemTableName(kind), LibraryModule::fieldTableName(kind))
    , m_kind(kind)
    , m_shapeEditor(editor)
{
    if (!Tqn::sqliteTableExists(connection, kNextIndexTable))
        Tqn::execQuery(connection, Tqn::PrepareFlags::Fresh,
            QStringLiteral("CREATE TABLE nextIndex (tableName TEXT NOT NULL, library BLOB NOT NULL, next INTEGER, "
                           "PRIMARY KEY (tableName, library))"));
}

QString LibraryTable::displayName(const Tqn::PropertyInfo& field) const
{
    return namingFunction(m_kind)(field.fieldId, QString::fromStdString(field.name));
}

std::optional<QString> LibraryTable::validateFieldTable() const
{
    QSqlQuery q = Tqn::prepareAndExec(connection(), QStringLiteral("SELECT columnId, type FROM ") + fieldTableName());
    while (q.next()) {
        const auto id = integerCell(q.value(0));
        const auto type = integerCell(q.value(1));
        if (!id || *id <= 0 || !type || !Tqn::isValidPropertyType(*type))
            return QStringLiteral("Invalid field '%1' in table '%2'.").arg(q.value(0).toString(), fieldTableName());
    }
    return std::nullopt;
}

std::vector<QString> LibraryTable::catalogColumns() const
{
    std::vector<QString> out;
    for (const QString& column : tableColumns()) {
        if (catalogIdOfColumn(column))
            out.push_back(column);
    }
    return out;
}

bool LibraryTable::insertCounted(const RecordValues& values)
{
    const int64_t before = totalChanges(connection());
    const QVariant result = insertRecord(values);
    // The record table answers the given id even when the row was refused: only a
    // change of the database shows that it is there.
    return result.isValid() && before >= 0 && totalChanges(connection()) == before + 1;
}

std::optional<int32_t> LibraryTable::storedNextNumber()
{
    QSqlQuery q = Tqn::execBoundQuery(connection(),
        QStringLiteral("SELECT next FROM nextIndex WHERE tableName = ? AND library = ?"), tableName(),
        QVariant(m_libraryGuid));
    const auto v = Tqn::firstValue(q);
    if (!v)
        return std::nullopt;
    // A damaged number (NULL, a text, 0 or below) is 0: the caller numbers above the highest.
    return std::max(integerCell(*v).value_or(0), 0);
}

int32_t LibraryTable::highestOwnNumber()
{
    QSqlQuery q = Tqn::execBoundQuery(connection(),
        QStringLiteral("SELECT id FROM ") + tableName()
            + QStringLiteral(" WHERE length(id) = 20 AND substr(id, 1, 16) = ?"),
        QVariant(m_libraryGuid));
    int32_t highest = 0;
    while (q.next()) {
        const QByteArray bytes = q.value(0).toByteArray();
        if (bytes.size() == 20 && bytes.left(16) == m_libraryGuid)
            highest = std::max(highest, Tqn::LibraryId::fromByteArray(bytes).item);
    }
    return highest;
}

bool LibraryTable::storeNextNumber(bool rowExists, int64_t next)
{
    const QVariant value(static_cast<qlonglong>(next));
    if (rowExists) {
        QSqlQuery q = Tqn::execBoundQuery(connection(),
            QStringLiteral("UPDATE nextIndex SET next = ? WHERE tableName = ? AND library = ?"), value, tableName(),
            QVariant(m_libraryGuid));
        return q.isActive() && q.numRowsAffected() == 1;
    }
    QSqlQuery q = Tqn::execBoundQuery(connection(),
        QStringLiteral("INSERT INTO nextIndex (tableName, library, next) VALUES (?, ?, ?)"), tableName(),
        QVariant(m_libraryGuid), value);
    return q.isActive();
}

Tqn::LibraryId LibraryTable::insertItem(RecordValues values)
{
    if (m_libraryGuid.size() != 16)
        return {};
    for (const QString& column : catalogColumns())
        values.insert(column, 0);
    Tqn::SqlTransaction transaction(connection());
    const std::optional<int32_t> stored = storedNextNumber();
    // A damaged stored number would hand out 1 again, and every later insert would collide
    // with item 1: numbering goes on above the highest item of this library instead. A valid
    // number is trusted, even a stale one (its insert is refused).
    const int64_t candidate = !stored ? 1 : *stored > 0 ? *stored : int64_t(highestOwnNumber()) + 1;
    if (candidate >= std::numeric_limits<int32_t>::max())
        return {};
    const auto number = static_cast<int32_t>(candidate);
    Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(m_libraryGuid + QByteArray(4, '\0'));
    id.item = number;
    values.insert(kIdColumn, id.toByteArray());
    if (!insertCounted(values) || !storeNextNumber(stored.has_value(), int64_t(number) + 1))
        return {};
    if (!transaction.commit())
        return {};
    return id;
}

std::vector<Tqn::LibraryId> LibraryTable::insertItems(std::vector<RecordValues> records)
{
    std::vector<Tqn::LibraryId> ids(records.size());
    if (m_libraryGuid.size() != 16 || records.empty())
        return ids;
    // One statement for every record: the id, the catalog columns (0), then every field,
    // a field a record leaves out taking the value insertRecord would give it.
    const std::vector<QString> catalogs = catalogColumns();
    QStringList columns { kIdColumn };
    for (const QString& c : catalogs)
        columns << c;
    std::vector<std::pair<QString, QVariant>> fieldColumns;
    QSet<QString> known;
    for (const Tqn::PropertyInfo& f : fields()) {
        const QString column = columnNameOfId(f.fieldId);
        columns << column;
        fieldColumns.emplace_back(column, Tqn::defaultStoredValue(f.type).value_or(QVariant()));
        known.insert(column);
    }
    const QString sql = QStringLiteral("INSERT INTO ") + tableName() + QStringLiteral(" (") + columns.join(u',')
        + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(columns.size() - 1) + QStringLiteral("?)");
    Tqn::SqlTransaction transaction(connection());
    const std::optional<int32_t> stored = storedNextNumber();
    int64_t next = !stored ? 1 : *stored > 0 ? *stored : int64_t(highestOwnNumber()) + 1;
    const Tqn::LibraryId base = Tqn::LibraryId::fromByteArray(m_libraryGuid + QByteArray(4, '\0'));
    QSqlQuery q = Tqn::prepareQuery(connection(), Tqn::PrepareFlags::Fresh, sql);
    for (size_t i = 0; i < records.size(); ++i) {
        if (next >= std::numeric_limits<int32_t>::max())
            break;
        const RecordValues& values = records[i];
        bool fieldsOnly = true;
        for (auto it = values.cbegin(); it != values.cend() && fieldsOnly; ++it)
            fieldsOnly = known.contains(it.key());
        // Anything else (a key that names no field) is refused, as insertRecord refuses it.
        if (!fieldsOnly)
            continue;
        Tqn::LibraryId id = base;
        id.item = static_cast<int32_t>(next);
        int position = 0;
        q.bindValue(position++, id.toByteArray());
        for (size_t c = 0; c < catalogs.size(); ++c)
            q.bindValue(position++, 0);
        for (const auto& [column, fallback] : fieldColumns) {
            const auto it = values.constFind(column);
            q.bindValue(position++, it != values.cend() ? *it : fallback);
        }
        // A refused record takes no number, as a refused insertItem does.
        if (q.exec() && q.numRowsAffected() == 1) {
            ids[i] = id;
            ++next;
        }
    }
    q.finish();
    if (!storeNextNumber(stored.has_value(), next) || !transaction.commit())
        return std::vector<Tqn::LibraryId>(records.size());
    return ids;
}

bool LibraryTable::insertItemWithId(const Tqn::LibraryId& id, RecordValues values)
{
    for (const QString& column : catalogColumns())
        values.insert(column, 0);
    values.insert(kIdColumn, id.toByteArray());
    Tqn::SqlTransaction transaction(connection());
    if (!insertCounted(values))
        return false;
    if (id.toByteArray().left(16) == m_libraryGuid && id.item > 0) {
        const std::optional<int32_t> stored = storedNextNumber();
        if (!stored || *stored <= id.item) {
            // Over a damaged number the highest item counts too (the new one is among them).
            const int32_t highest = stored && *stored == 0 ? highestOwnNumber() : id.item;
            if (!storeNextNumber(stored.has_value(), int64_t(std::max(highest, id.item)) + 1))
                return false;
        }
    }
    return transaction.commit();
}

std::vector<Tqn::LibraryId> LibraryTable::itemIds(const Tqn::FilterClause& condition) const
{
    QString sql = QStringLiteral("SELECT id FROM ") + tableName();
    if (!condition.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition.text;
    // Without values to bind, through SQLite's own interface: no variant per row.
    if (condition.values.empty()) {
        if (auto ids = readItemIds(nativeHandle(connection()), sql))
            return std::move(*ids);
    }
    QSqlQuery q = Tqn::execBoundQuery(connection(), sql, condition.values);
    std::vector<Tqn::LibraryId> out;
    while (q.next())
        out.push_back(Tqn::LibraryId::fromByteArray(q.value(0).toByteArray()));
    return out;
}

void LibraryTable::setRowCacheEnabled(bool enabled)
{
    m_rowCacheEnabled = enabled;
    m_rowCacheFilled = false;
    m_rowCacheUsable = false;
    m_rowCache.clear();
}

void LibraryTable::fillRowCache()
{
    m_rowCacheFilled = true;
    m_rowCacheLayout = layoutGeneration();
    m_rowCacheUsable = false;
    m_rowCache.clear();
    if (fields().empty())
        return;
    std::vector<QString> columns;
    columns.reserve(fields().size());
    for (const Tqn::PropertyInfo& f : fields())
        columns.push_back(columnNameOfId(f.fieldId));
    m_rowCacheUsable = m_rowCache.fill(nativeHandle(connection()), tableName(), columns);
}

ItemRow LibraryTable::itemRecord(const Tqn::LibraryId& id, std::vector<QVariant>& storage)
{
    if (id == Tqn::LibraryId())
        return {};
    if (m_rowCacheEnabled && hasPendingWrites(connection())) {
        // Kept rows would miss the writes, or still show writes rolled back to a savepoint.
        if (m_rowCacheFilled)
            setRowCacheEnabled(true);
    }
    else if (m_rowCacheEnabled) {
        if (!m_rowCacheFilled || m_rowCacheLayout != layoutGeneration())
            fillRowCache();
        if (fields().empty())
            return {};
        if (m_rowCacheUsable) {
            const std::optional<size_t> row = m_rowCache.find(RowCache::keyOf(id));
            if (!row)
                return {};
            return ItemRow(m_rowCache, *row);
        }
    }
    storage = record(id.toByteArray());
    return ItemRow(storage);
}

std::vector<Tqn::LibraryId> selectItemIds(const LibraryTable& table, const Tqn::FilterClause& condition)
{
    return table.itemIds(condition);
}

} // namespace LibraryModule
