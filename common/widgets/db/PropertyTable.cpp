/*
 * Maps typed property fields to SQL columns: a field table describes the fields, and the field
 * with id N has the column "_N" in the record table. m_fields mirrors the field table in display
 * order, m_columns and m_columnSet mirror the columns the database has, and m_recordSql is the
 * SELECT built from m_fields. setFields changes both tables inside a transaction and then brings
 * these copies back in step. The record methods rely on them to check keys, order values and fill
 * in defaults.
 */
#include "widgets/db/PropertyTable.h"

#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"

#include <QtGui/QColor>

#include <set>

namespace Tqn {

namespace {

namespace PT = PropertyType;

// Ids below this belong to built-in fields, whose names are stored as NULL. The value itself marks
// a new user field that has no id yet, so the first id handed out is 1001.
constexpr int32_t kFirstUserFieldId = 1000;

QVariant storedEmpty(int type)
{
    return variantToSqlValue(QVariant(), type);
}

} // namespace

// No value means that the column stays NULL for this type. insertField and insertRecord both use
// this, so old and new records agree on what an unset field holds. Colour starts as black instead
// of an empty value.
std::optional<QVariant> defaultStoredValue(int type)
{
    if (isNullWhenEmpty(type))
        return std::nullopt;
    if (type == PT::Color)
        return variantToSqlValue(QVariant(QColor(Qt::black)), type);
    return storedEmpty(type);
}

// Record values are keyed by column name, so id 51 is looked up as "_51". An absent field gives
// the end iterator of the same map.
RecordValues::const_iterator propertyValueById(const RecordValues& values, int32_t id)
{
    return values.constFind(PropertyTable::columnNameOfId(id));
}

PropertyTable::PropertyTable(SqlConnection& connection, QString tableName, QString fieldTableName)
    : m_connection(&connection)
    , m_tableName(std::move(tableName))
    , m_fieldTableName(std::move(fieldTableName))
{
    // A new record table has just its id column; the property columns are added one at a time by
    // insertField.
    if (!sqliteTableExists(connection, m_tableName))
        execQuery(connection, Prepare::Fresh,
            QStringLiteral("CREATE TABLE ") + m_tableName + QStringLiteral(" (id BLOB NOT NULL PRIMARY KEY)"));
    if (!sqliteTableExists(connection, m_fieldTableName))
        execQuery(connection, Prepare::Fresh,
            QStringLiteral("CREATE TABLE ") + m_fieldTableName
                + QStringLiteral(" (columnId INTEGER NOT NULL PRIMARY KEY, displayName TEXT, type INTEGER, "
                                 "mandatory INTEGER, editable INTEGER, visible INTEGER, columnOrder INTEGER)"));
    loadFields();
    refreshColumns();
}

void PropertyTable::layoutChanged()
{
    ++m_layoutGeneration;
    // With no fields the statement stays empty, and record() takes that as nothing to read.
    // Otherwise it would be a SELECT without columns.
    m_recordSql.clear();
    if (m_fields.empty())
        return;
    // The columns follow the order of m_fields, and record() depends on it: its value i belongs to
    // m_fields[i].
    QStringList columns;
    for (const PropertyInfo& f : m_fields)
        columns << columnNameOfId(f.fieldId);
    m_recordSql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
        + m_tableName + QStringLiteral(" WHERE id = ?");
}

void PropertyTable::loadFields()
{
    m_fields.clear();
    QSqlQuery q = prepareAndExec(*m_connection,
        QStringLiteral("SELECT displayName, type, mandatory, editable, visible, columnId FROM ") + m_fieldTableName
            + QStringLiteral(" ORDER BY columnOrder ASC"));
    while (q.next()) {
        PropertyInfo info;
        // The NULL name of a built-in field becomes an empty string.
        info.name = q.value(0).isNull() ? std::string() : q.value(0).toString().toStdString();
        info.type = q.value(1).toInt();
        info.isMandatory = q.value(2).toLongLong() != 0;
        info.isEditable = q.value(3).toLongLong() != 0;
        info.isVisible = q.value(4).toLongLong() != 0;
        info.fieldId = q.value(5).toInt();
        m_fields.push_back(std::move(info));
    }
    layoutChanged();
}

void PropertyTable::refreshColumns()
{
    layoutChanged();
    // Read from the database and not derived from m_fields, so "id" and columns without a field
    // row are included.
    m_columns.clear();
    QSqlQuery q = execBoundQuery(*m_connection, Prepare::Fresh,
        QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), m_tableName);
    while (q.next())
        m_columns << q.value(0).toString();
    m_columnSet = QSet<QString>(m_columns.begin(), m_columns.end());
}

const PropertyInfo* PropertyTable::field(int32_t id) const
{
    for (const PropertyInfo& f : m_fields) {
        if (f.fieldId == id)
            return &f;
    }
    // The pointer leads into m_fields, so it must not be kept across loadFields or setFields,
    // which replace the contents.
    return nullptr;
}

QString PropertyTable::columnSqlType(int type)
{
    switch (type) {
    case PT::YesNo:
    case PT::Integer:
    case PT::Date:
    case PT::Time:
    case PT::DateTime:
    case PT::Color:
    case PT::Image:
        return QStringLiteral("INTEGER");
    case PT::Text:
    case PT::MultilineText:
        return QStringLiteral("TEXT");
    case PT::Data:
        return QStringLiteral("BLOB");
    // The remaining valid types are stored as REAL. An invalid type gives an empty string, that
    // is, no SQL type.
    default:
        return isValidPropertyType(type) ? QStringLiteral("REAL") : QString();
    }
}

QString PropertyTable::columnNameOfId(int32_t id)
{
    return u'_' + QString::number(id);
}

int32_t PropertyTable::nextColumnId() const
{
    QSqlQuery q = prepareAndExec(*m_connection, QStringLiteral("SELECT MAX(columnId) FROM ") + m_fieldTableName);
    qlonglong maxId = 0;
    // MAX over an empty table still returns one row, holding NULL, so both the row and its value
    // are tested.
    if (const auto v = firstValue(q); v && !v->isNull())
        maxId = v->toLongLong();
    // The larger of the two is taken before adding 1: built-in ids up to 51 give 1001, and a
    // highest id of 1007 gives 1008.
    return static_cast<int32_t>(std::max<qlonglong>(maxId, kFirstUserFieldId) + 1);
}

bool PropertyTable::updateFieldRow(const PropertyInfo& info, int position)
{
    const QVariant name = info.fieldId < kFirstUserFieldId ? QVariant(QMetaType(QMetaType::QString))
                                                           : QVariant(QString::fromStdString(info.name));
    // Type and editable are not updated: a stored field keeps the ones it was created with.
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("UPDATE ") + m_fieldTableName
            + QStringLiteral(" SET displayName = ?, mandatory = ?, visible = ?, columnOrder = ? WHERE columnId = ?"),
        name, info.isMandatory, info.isVisible, position, info.fieldId);
    return q.isActive();
}

bool PropertyTable::insertField(const PropertyInfo& info, int position)
{
    const QVariant name = info.fieldId < kFirstUserFieldId ? QVariant(QMetaType(QMetaType::QString))
                                                           : QVariant(QString::fromStdString(info.name));
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("INSERT INTO ") + m_fieldTableName
            + QStringLiteral(" (columnId, displayName, type, mandatory, editable, visible, columnOrder) "
                             "VALUES(?, ?, ?, ?, ?, ?, ?)"),
        info.fieldId, name, info.type, info.isMandatory, info.isEditable, info.isVisible, position);
    if (!q.isActive())
        return false;
    // Cached statements know the record table without the new column, so they are dropped before
    // it is altered.
    m_connection->clearStatementCache();
    const QString column = columnNameOfId(info.fieldId);
    QSqlQuery alter = execQuery(*m_connection, Prepare::Fresh,
        QStringLiteral("ALTER TABLE ") + m_tableName + QStringLiteral(" ADD ") + column + u' '
            + columnSqlType(info.type));
    if (!alter.isActive())
        return false;
    // ADD leaves NULL in the existing records. Types with a stored default get it written to every
    // record, as insertRecord would do for a new one.
    if (const auto def = defaultStoredValue(info.type)) {
        QSqlQuery fill = execBoundQuery(*m_connection, Prepare::Fresh,
            QStringLiteral("UPDATE ") + m_tableName + QStringLiteral(" SET ") + column + QStringLiteral(" = ?"), *def);
        if (!fill.isActive())
            return false;
    }
    return true;
}

bool PropertyTable::setFields(std::vector<PropertyInfo> fields)
{
    // The transaction lives inside replaceFields, so it has ended, by commit or rollback, before
    // the columns are read again.
    const bool ok = replaceFields(fields);
    // After a rollback as after a commit: the columns the database really has.
    refreshColumns();
    // Taken over only on success. The list by then carries the ids that replaceFields assigned,
    // and on failure the old fields stay in force.
    if (ok)
        m_fields = std::move(fields);
    // refreshColumns built the record statement from the old fields, so it is built again for the
    // new ones.
    layoutChanged();
    return ok;
}

bool PropertyTable::replaceFields(std::vector<PropertyInfo>& fields)
{
    SqlTransaction transaction(*m_connection);
    const QString selectId
        = QStringLiteral("SELECT columnId FROM ") + m_fieldTableName + QStringLiteral(" WHERE columnId = ?");
    const QString selectByName = QStringLiteral("SELECT columnId FROM ") + m_fieldTableName
        + QStringLiteral(" WHERE displayName = ? AND type = ?");
    int position = 1;
    std::set<int32_t> kept;
    bool ok = true;
    for (PropertyInfo& f : fields) {
        if (!ok)
            break;
        // Each field takes one of four ways: an id already stored is updated; a new built-in id is
        // inserted; a user field with an unknown id takes over a stored field of equal name and
        // type; otherwise it is inserted as new.
        QSqlQuery q = execBoundQuery(*m_connection, selectId, f.fieldId);
        const bool stored = q.next();
        // Ends the read before the same table is written.
        q.finish();
        if (stored) {
            ok = updateFieldRow(f, position++);
        }
        else if (f.fieldId < kFirstUserFieldId) {
            ok = insertField(f, position++);
        }
        else {
            QSqlQuery byName = execBoundQuery(*m_connection, selectByName, QString::fromStdString(f.name), f.type);
            const std::optional<int32_t> match
                = byName.next() ? std::optional<int32_t>(byName.value(0).toInt()) : std::nullopt;
            byName.finish();
            // A stored field can be claimed once. With two new text fields named "Note" and one
            // stored as 1003, the first takes 1003; the second finds it in kept and is inserted
            // under a new id.
            if (match && !kept.count(*match)) {
                f.fieldId = *match;
                ok = updateFieldRow(f, position++);
            }
            else {
                // Only the placeholder 1000 is replaced. An unknown id such as 1005 is kept as it
                // came.
                if (f.fieldId == kFirstUserFieldId)
                    f.fieldId = nextColumnId();
                f.isEditable = true;
                ok = insertField(f, position++);
            }
        }
        // Comes after the id may have been changed, so the removal below spares the column really
        // used.
        kept.insert(f.fieldId);
    }
    if (!ok)
        return false;

    std::vector<int32_t> removed;
    {
        // The query ends with this block, before the columns are dropped: an open SELECT could
        // block the ALTER TABLE.
        QSqlQuery q = prepareAndExec(*m_connection, QStringLiteral("SELECT columnId FROM ") + m_fieldTableName);
        while (q.next()) {
            const int32_t id = q.value(0).toInt();
            if (!kept.count(id))
                removed.push_back(id);
        }
    }
    if (!removed.empty()) {
        QStringList names;
        for (int32_t id : removed)
            names << columnNameOfId(id);
        // The columns go before their field rows, and a failure in either leaves the outer
        // transaction uncommitted.
        if (!removeColumns(names))
            return false;
        const QString del = QStringLiteral("DELETE FROM ") + m_fieldTableName + QStringLiteral(" WHERE columnId = ?");
        for (int32_t id : removed) {
            if (!execBoundQuery(*m_connection, del, id).isActive())
                return false;
        }
    }
    return transaction.commit();
}

bool PropertyTable::removeColumns(const QStringList& columnNames)
{
    // insertField may have added columns since the last reading. All names are checked before the
    // first DROP, so an unknown name changes nothing.
    refreshColumns();
    for (const QString& name : columnNames) {
        if (!hasColumn(name))
            return false;
    }
    // Statements prepared on the old table would hold it.
    m_connection->clearStatementCache();
    SqlTransaction transaction(*m_connection);
    for (const QString& name : columnNames) {
        QSqlQuery q = execQuery(*m_connection, Prepare::Fresh,
            QStringLiteral("ALTER TABLE ") + m_tableName + QStringLiteral(" DROP COLUMN ") + quoteSqlIdentifier(name));
        if (!q.isActive())
            return false;
    }
    if (!transaction.commit())
        return false;
    refreshColumns();
    return true;
}

QVariant PropertyTable::insertRecord(const RecordValues& values)
{
    QStringList columns;
    std::vector<QVariant> bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        // One unknown key rejects the whole record before anything is written.
        if (!hasColumn(it.key()))
            return {};
        // Property columns are left to the loop over m_fields, which adds their defaults too. A
        // "_N" column that exists but has no field is passed over.
        if (it.key().startsWith(u'_'))
            continue;
        columns << quoteSqlIdentifier(it.key());
        bound.push_back(it.value());
    }
    for (const PropertyInfo& f : m_fields) {
        const auto it = propertyValueById(values, f.fieldId);
        if (it != values.cend()) {
            columns << columnNameOfId(f.fieldId);
            bound.push_back(it.value());
        }
        else if (const auto def = defaultStoredValue(f.type)) {
            columns << columnNameOfId(f.fieldId);
            bound.push_back(*def);
        }
    }
    // An empty list would also make the repeat count below negative.
    if (columns.isEmpty())
        return {};
    // One "?, " for each column but the last: three columns give "?, ?, ?)".
    QString sql = QStringLiteral("INSERT INTO ") + m_tableName + QStringLiteral(" (")
        + columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
        + QStringLiteral("?, ").repeated(columns.size() - 1) + QStringLiteral("?)");
    QSqlQuery q = execBoundQuery(*m_connection, sql, bound);
    const auto idIt = values.constFind(QStringLiteral("id"));
    // The id is a BLOB key chosen by the caller, so it is handed back as given. lastInsertId would
    // give SQLite's row number instead.
    if (idIt != values.cend())
        return idIt.value();
    return q.lastInsertId();
}

bool PropertyTable::updateRecord(const RecordValues& values, const QVariant& id)
{
    QStringList assignments;
    std::vector<QVariant> bound;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!hasColumn(it.key()))
            return false;
        if (it.key().startsWith(u'_'))
            continue;
        assignments << quoteSqlIdentifier(it.key()) + QStringLiteral(" = ?");
        bound.push_back(it.value());
    }
    for (const PropertyInfo& f : m_fields) {
        const auto it = propertyValueById(values, f.fieldId);
        // Unlike insertRecord, no default is filled in: a field missing from the values keeps what
        // is stored.
        if (it != values.cend()) {
            assignments << columnNameOfId(f.fieldId) + QStringLiteral(" = ?");
            bound.push_back(it.value());
        }
    }
    if (assignments.isEmpty())
        return false;
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("UPDATE ") + m_tableName + QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE id = ?"),
        bound, id);
    // SQLite counts the rows matched, so writing equal values still gives true; false means that
    // no record has this id.
    return q.numRowsAffected() > 0;
}

bool PropertyTable::contains(const QVariant& id) const
{
    QSqlQuery q = execBoundQuery(
        *m_connection, QStringLiteral("SELECT id FROM ") + m_tableName + QStringLiteral(" WHERE id = ?"), id);
    return firstValue(q).has_value();
}

QVariant PropertyTable::value(const QVariant& id, int32_t fieldId) const
{
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("SELECT ") + columnNameOfId(fieldId) + QStringLiteral(" FROM ") + m_tableName
            + QStringLiteral(" WHERE id = ?"),
        id);
    // An absent record and a NULL value both come back as null.
    return firstValue(q).value_or(QVariant());
}

std::vector<QVariant> PropertyTable::record(const QVariant& id) const
{
    std::vector<QVariant> out;
    if (m_recordSql.isEmpty())
        return out;
    QSqlQuery q = execBoundQuery(*m_connection, m_recordSql, id);
    if (q.next()) {
        const int count = static_cast<int>(m_fields.size());
        out.reserve(m_fields.size());
        for (int i = 0; i < count; ++i)
            out.push_back(q.value(i));
    }
    // Reset: a cached statement left on a row would hold a read lock on the file.
    q.finish();
    return out;
}

bool PropertyTable::setValue(const QVariant& id, int32_t fieldId, const QVariant& value)
{
    QSqlQuery q = execBoundQuery(*m_connection,
        QStringLiteral("UPDATE ") + m_tableName + QStringLiteral(" SET ") + columnNameOfId(fieldId)
            + QStringLiteral(" = ? WHERE id = ?"),
        value, id);
    // False when no record has the id; this method does not create one.
    return q.numRowsAffected() > 0;
}

std::vector<std::pair<QVariant, QVariant>> PropertyTable::columnValues(int32_t fieldId) const
{
    QString sql = QStringLiteral("SELECT id, ") + columnNameOfId(fieldId) + QStringLiteral(" FROM ") + m_tableName;
    // The filter text holds placeholders whose values are bound from m_filter.values, so the two
    // must agree in number and order.
    if (!m_filter.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + m_filter.text;
    QSqlQuery q = execBoundQuery(*m_connection, sql, m_filter.values);
    std::vector<std::pair<QVariant, QVariant>> out;
    // The pair is turned round: the query gives (id, value) and callers get (value, id).
    while (q.next())
        out.emplace_back(q.value(1), q.value(0));
    return out;
}

int PropertyTable::countRecords(const FilterClause& clause) const
{
    // id is NOT NULL, so COUNT(id) counts every admitted record. The clause is the caller's own;
    // m_filter is not applied here.
    QString sql = QStringLiteral("SELECT COUNT(id) FROM ") + m_tableName;
    if (!clause.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + clause.text;
    QSqlQuery q = execBoundQuery(*m_connection, sql, clause.values);
    const auto v = firstValue(q);
    return v ? v->toInt() : 0;
}

bool PropertyTable::checkMandatoryFields(int32_t& fieldId) const
{
    for (const PropertyInfo& f : m_fields) {
        // Colour is passed over because its default, black, is a real colour and cannot be told
        // from a chosen one.
        if (!f.isMandatory || f.type == PT::Color)
            continue;
        const QString c = columnNameOfId(f.fieldId);
        QString condition;
        std::vector<QVariant> bound;
        if (f.type == PT::Text || f.type == PT::MultilineText)
            condition = c + QStringLiteral(" is NULL OR ") + c + QStringLiteral(" = ''");
        else if (f.type == PT::Data)
            condition = c + QStringLiteral(" is NULL");
        else if (f.type == PT::Image)
            condition = c + QStringLiteral(" is NULL OR ") + c + QStringLiteral(" = 0");
        else if (f.type == PT::YesNo)
            // Only 0 and 1 are answers; the stored empty value -1 and anything else a damaged
            // or foreign file holds are none.
            condition = c + QStringLiteral(" is NULL OR ") + c + QStringLiteral(" NOT IN (0, 1)");
        else {
            // The other types have their own stored empty value, taken from the same conversion
            // that fills new records, so an untouched field counts as missing.
            condition = c + QStringLiteral(" is NULL OR ") + c + QStringLiteral(" = ?");
            bound.push_back(storedEmpty(f.type));
        }
        QSqlQuery q = execBoundQuery(*m_connection,
            QStringLiteral("SELECT id FROM ") + m_tableName + QStringLiteral(" WHERE ") + condition
                + QStringLiteral(" LIMIT 1"),
            bound);
        // One matching record is enough. Fields are tested in display order, so fieldId names the
        // first with a gap; it is left unchanged when the result is true.
        if (firstValue(q)) {
            fieldId = f.fieldId;
            return false;
        }
    }
    return true;
}

void PropertyTable::convertImageField()
{
    for (PropertyInfo& f : m_fields) {
        // The type test makes a second call do nothing. Only the field's type changes here;
        // adoptImageColumn has by then replaced the column's contents with image ids.
        if (f.fieldId == 51 && f.type == PT::Data) {
            execBoundQuery(*m_connection,
                QStringLiteral("UPDATE ") + m_fieldTableName + QStringLiteral(" SET type = ? WHERE columnId = ?"),
                int(PT::Image), 51);
            f.type = PT::Image;
        }
    }
}

} // namespace Tqn
