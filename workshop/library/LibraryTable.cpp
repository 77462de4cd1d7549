#include "workshop/library/LibraryTable.h"

#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqlConnection.h"
#include "workshop/library/CatalogNameTable.h"
#include "workshop/library/LibrarySql.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <utility>

#include <sqlite3.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtSql/QSqlError>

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

// Writes one row of values in statement order: through SQLite's own statement when every value
// binds there, else through Qt's. True when exactly one row was inserted.
bool writeItemRow(NativeStatement& native, QSqlQuery& q, const std::vector<const QVariant*>& row)
{
    if (native.isPrepared()) {
        bool bound = true;
        for (size_t i = 0; i < row.size() && bound; ++i)
            bound = native.bind(static_cast<int>(i), *row[i]);
        if (bound)
            return native.runChangingOneRow();
        native.reset();
    }
    for (size_t i = 0; i < row.size(); ++i)
        q.bindValue(static_cast<int>(i), *row[i]);
    return q.exec() && q.numRowsAffected() == 1;
}

const QVariant kCatalogColumnZero(0);

QString recordText(const char* text)
{
    return QCoreApplication::translate("LibraryModule::LibraryFrame", text);
}

// Why the last statement on the connection failed, in a user's words where SQLite's code says
// something a user can act on; SQLite's own text otherwise.
QString writeFailureReason(Tqn::SqlConnection& connection)
{
    sqlite3* handle = nativeHandle(connection);
    if (handle == nullptr)
        return {};
    const int code = sqlite3_extended_errcode(handle);
    // What the system said to a write of the file, as a save of a drawing says it ("No space
    // left on device"), naming the file.
    const int primary = code & 0xff;
    // SQLite keeps no errno of a full disk: it is ENOSPC.
    const int system = primary == SQLITE_FULL ? ENOSPC : sqlite3_system_errno(handle);
    const QFileInfo file(connection.fileName());
    // A folder that takes no file (its rights, a share mounted read-only) is said as such: the
    // copy's journal is made beside it.
    const QString readOnlyFolder
        = recordText(QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "The library's folder \"%1\" is read-only."))
              .arg(QDir::toNativeSeparators(file.absolutePath()));
    if (code == SQLITE_READONLY_DIRECTORY)
        return readOnlyFolder + QStringLiteral("\nFile \"%1\" could not be written.").arg(file.fileName());
    if (system != 0
        && (primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN
            || primary == SQLITE_READONLY)) {
        const QString refused
            = QStringLiteral("File \"%1\" could not be written: %2").arg(file.fileName(), qt_error_string(system));
        if (system == EACCES || system == EPERM || system == EROFS)
            return readOnlyFolder + u'\n' + refused;
        return refused;
    }
    switch (primary) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
        return {};
    case SQLITE_CONSTRAINT:
        if (code == SQLITE_CONSTRAINT_PRIMARYKEY || code == SQLITE_CONSTRAINT_UNIQUE)
            return recordText(QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame",
                "The next item number of this table is in use already: the library's numbering is damaged."));
        break;
    case SQLITE_READONLY:
        return recordText(QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "The library copy cannot be written."));
    case SQLITE_FULL:
        return recordText(QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "The disk is full."));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return recordText(
            QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Another program is using the library copy."));
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return recordText(
            QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "The library copy cannot be written to the disk."));
    default:
        break;
    }
    return QString::fromUtf8(sqlite3_errmsg(handle));
}

} // namespace

QString LibraryTable::writeFailure() const
{
    return m_writeFailure.isEmpty() ? writeFailureReason(connection()) : m_writeFailure;
}

ItemRowLayout::ItemRowLayout(const LibraryTable& table, const std::vector<QString>& catalogs)
{
    QStringList columns { kIdColumn };
    for (const QString& c : catalogs)
        columns << c;
    catalogCount = catalogs.size();
    fallbacks.reserve(table.fields().size());
    for (const Tqn::PropertyInfo& f : table.fields()) {
        const QString column = Tqn::PropertyTable::columnNameOfId(f.fieldId);
        allColumnsPresent = allColumnsPresent && table.tableColumns().contains(column);
        positionOf.insert(column, static_cast<size_t>(columns.size()));
        columns << column;
        fallbacks.push_back(Tqn::defaultStoredValue(f.type).value_or(QVariant()));
    }
    sql = QStringLiteral("INSERT INTO ") + table.tableName() + QStringLiteral(" (") + columns.join(u',')
        + QStringLiteral(") VALUES (") + QStringLiteral("?,").repeated(columns.size() - 1) + QStringLiteral("?)");
}

bool ItemRowLayout::fill(const QVariant& id, const RecordValues& values)
{
    row.resize(1 + catalogCount + fallbacks.size());
    row[0] = &id;
    for (size_t c = 0; c < catalogCount; ++c)
        row[1 + c] = &kCatalogColumnZero;
    for (size_t f = 0; f < fallbacks.size(); ++f)
        row[1 + catalogCount + f] = &fallbacks[f];
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const auto position = positionOf.constFind(it.key());
        if (position == positionOf.cend())
            return false;
        row[*position] = &it.value();
    }
    return true;
}

LibraryTable::LibraryTable(Tqn::SqlConnection& connection, ItemTable kind, ShapeEditor* editor)
    : PropertyTable(connection, itemTableName(kind), LibraryModule::fieldTableName(kind))
    , m_kind(kind)
    , m_shapeEditor(editor)
{
    if (!Tqn::sqliteTableExists(connection, kNextIndexTable))
        Tqn::execQuery(connection, Tqn::Prepare::Fresh,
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
    return insertItemChecked(std::move(values)).valueOr({});
}

Tqn::Result<Tqn::LibraryId> LibraryTable::insertItemChecked(RecordValues values)
{
    if (m_libraryGuid.size() != 16)
        return Tqn::Failure(
            recordText(QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "The library has no identity of its own.")));
    for (const QString& column : catalogColumns())
        values.insert(column, 0);
    Tqn::SqlTransaction transaction(connection());
    const std::optional<int32_t> stored = storedNextNumber();
    // A damaged stored number would hand out 1 again, and every later insert would collide
    // with item 1: numbering goes on above the highest item of this library instead. A valid
    // number is trusted, even a stale one (its insert is refused).
    const int64_t candidate = !stored ? 1 : *stored > 0 ? *stored : int64_t(highestOwnNumber()) + 1;
    if (candidate >= std::numeric_limits<int32_t>::max())
        return Tqn::Failure(
            recordText(QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "The table has no item number left.")));
    const auto number = static_cast<int32_t>(candidate);
    Tqn::LibraryId id = Tqn::LibraryId::fromByteArray(m_libraryGuid + QByteArray(4, '\0'));
    id.item = number;
    values.insert(kIdColumn, id.toByteArray());
    // The reason is read before the transaction is rolled back, which would answer for itself.
    if (!insertCounted(values) || !storeNextNumber(stored.has_value(), int64_t(number) + 1))
        return Tqn::Failure(writeFailureReason(connection()));
    if (!transaction.commit())
        return Tqn::Failure(writeFailureReason(connection()));
    return id;
}

std::optional<std::vector<int32_t>> LibraryTable::addFields(const std::vector<Tqn::PropertyInfo>& added)
{
    std::vector<Tqn::PropertyInfo> all = fields();
    const size_t first = all.size();
    all.insert(all.end(), added.begin(), added.end());
    if (!setFields(std::move(all)) || fields().size() != first + added.size())
        return std::nullopt;
    // The field list keeps the order it was given in, with the ids the table gave.
    std::vector<int32_t> ids;
    for (size_t i = first; i < fields().size(); ++i)
        ids.push_back(fields()[i].fieldId);
    return ids;
}

std::vector<Tqn::LibraryId> LibraryTable::insertItems(std::vector<RecordValues> records)
{
    std::vector<Tqn::LibraryId> ids(records.size());
    m_writeFailure.clear();
    if (m_libraryGuid.size() != 16 || records.empty())
        return ids;
    ItemRowLayout layout(*this, catalogColumns());
    Tqn::SqlTransaction transaction(connection());
    const std::optional<int32_t> stored = storedNextNumber();
    int64_t next = !stored ? 1 : *stored > 0 ? *stored : int64_t(highestOwnNumber()) + 1;
    const Tqn::LibraryId base = Tqn::LibraryId::fromByteArray(m_libraryGuid + QByteArray(4, '\0'));
    QSqlQuery q = Tqn::prepareQuery(connection(), Tqn::Prepare::Fresh, layout.sql);
    NativeStatement native(nativeHandle(connection()), layout.sql);
    QVariant idBytes;
    for (size_t i = 0; i < records.size(); ++i) {
        if (next >= std::numeric_limits<int32_t>::max())
            break;
        Tqn::LibraryId id = base;
        id.item = static_cast<int32_t>(next);
        idBytes = id.toByteArray();
        // Anything else (a key that names no field) is refused, as insertRecord refuses it.
        if (!layout.fill(idBytes, records[i]))
            continue;
        // A refused record takes no number, as a refused insertItem does.
        if (writeItemRow(native, q, layout.row)) {
            ids[i] = id;
            ++next;
        }
        else if (m_writeFailure.isEmpty())
            m_writeFailure = writeFailureReason(connection());
    }
    q.finish();
    // Read before the savepoint rolls back, which would answer for itself.
    if (!storeNextNumber(stored.has_value(), next) || !transaction.commit()) {
        if (m_writeFailure.isEmpty())
            m_writeFailure = writeFailureReason(connection());
        return std::vector<Tqn::LibraryId>(records.size());
    }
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

bool LibraryTable::addToCatalogs(const std::vector<Tqn::LibraryId>& ids, const std::vector<int32_t>& catalogIds)
{
    const std::vector<QString> present = catalogColumns();
    QStringList assignments;
    for (int32_t catalog : catalogIds) {
        const std::optional<QString> column = catalogColumnName(catalog);
        if (column && std::find(present.begin(), present.end(), *column) != present.end())
            assignments << *column + QStringLiteral(" = 1");
    }
    if (assignments.isEmpty() || ids.empty())
        return true;
    const QString sql = QStringLiteral("UPDATE ") + tableName() + QStringLiteral(" SET ")
        + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = ?");
    Tqn::SqlTransaction transaction(connection());
    QSqlQuery q = Tqn::prepareQuery(connection(), Tqn::Prepare::Fresh, sql);
    for (const Tqn::LibraryId& id : ids) {
        if (id.item == 0)
            continue;
        q.bindValue(0, id.toByteArray());
        if (!q.exec() || q.numRowsAffected() != 1)
            return false;
    }
    q.finish();
    return transaction.commit();
}

Tqn::Result<Tqn::LibraryId> LibraryTable::insertItemInCatalogs(
    RecordValues values, const std::vector<int32_t>& catalogIds)
{
    Tqn::SqlTransaction transaction(connection());
    Tqn::Result<Tqn::LibraryId> id = insertItemChecked(std::move(values));
    if (!id)
        return id;
    if (!addToCatalogs({ *id }, catalogIds) || !transaction.commit())
        return Tqn::Failure(writeFailureReason(connection()));
    return id;
}

ItemsWithIdInserter::ItemsWithIdInserter(LibraryTable& table)
    : m_table(&table)
    , m_layout(std::make_unique<ItemRowLayout>(table, table.catalogColumns()))
{
    // A field without its column: insertRecord decides record by record what that means.
    if (!m_layout->allColumnsPresent)
        return;
    QSqlQuery q = Tqn::prepareQuery(table.connection(), Tqn::Prepare::Fresh, m_layout->sql);
    if (q.lastError().type() != QSqlError::NoError)
        return;
    m_query = std::make_unique<QSqlQuery>(std::move(q));
    m_native = std::make_unique<NativeStatement>(nativeHandle(table.connection()), m_layout->sql);
}

ItemsWithIdInserter::~ItemsWithIdInserter()
{
    if (m_query)
        m_query->finish();
}

bool ItemsWithIdInserter::insert(const Tqn::LibraryId& id, RecordValues values)
{
    const QVariant key(id.toByteArray());
    // An id of this library moves the table's next number: that bookkeeping stays in one place.
    if (!m_query || !m_layout->fill(key, values)
        || (key.toByteArray().left(16) == m_table->libraryGuid() && id.item > 0))
        return m_table->insertItemWithId(id, std::move(values));
    // A refused row changes nothing: a failing statement is undone on its own.
    return writeItemRow(*m_native, *m_query, m_layout->row);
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
