#pragma once
// Access to one set of property records: the record table (key column `id`, one column
// "_<id>" per field) and its field table, in an open connection that the table does not own.

#include "sketch/Property.h"
#include "widgets/db/SqlStatements.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace Tqn {

class SqlConnection;

// Record values keyed by column name: field columns as "_<id>", other columns by name.
using RecordValues = QHash<QString, QVariant>;

class PropertyTable {
public:
    PropertyTable(SqlConnection& connection, QString tableName, QString fieldTableName);

    const std::vector<PropertyInfo>& fields() const { return m_fields; }
    const PropertyInfo* field(int32_t id) const;
    const QString& tableName() const { return m_tableName; }
    const QString& fieldTableName() const { return m_fieldTableName; }
    SqlConnection& connection() const { return *m_connection; }

    static QString columnSqlType(int type);
    static QString columnNameOfId(int32_t id);

    // Replaces the field list: new fields become columns, removed fields are dropped. Runs as
    // one transaction: false, with tables and field list unchanged, when any step fails.
    bool setFields(std::vector<PropertyInfo> fields);
    // Inserts a record; the hash's "id" when given, else the new row id. Refused (invalid
    // result, nothing run) when a key names no column of the record table.
    QVariant insertRecord(const RecordValues& values);
    // Refused (false, nothing run) when a key names no column of the record table.
    bool updateRecord(const RecordValues& values, const QVariant& id);
    bool contains(const QVariant& id) const;
    QVariant value(const QVariant& id, int32_t fieldId) const;
    // The field values of one record in field order; empty when there is no such record.
    // The statement's text is made once per field list and the statement comes from the
    // connection's cache, reset after each use so that it never holds the file: each call
    // sees what other connections have committed.
    std::vector<QVariant> record(const QVariant& id) const;
    // Grows whenever the field list or the record table's columns may have changed: what a
    // caller built from fields() is stale once this differs.
    uint64_t layoutGeneration() const { return m_layoutGeneration; }
    bool setValue(const QVariant& id, int32_t fieldId, const QVariant& value);

    void setFilter(FilterClause clause) { m_filter = std::move(clause); }
    const FilterClause& filter() const { return m_filter; }
    // (value, id) of every record the filter admits, in the order SQLite gives them.
    std::vector<std::pair<QVariant, QVariant>> columnValues(int32_t fieldId) const;
    int countRecords(const FilterClause& clause) const;
    // True when every mandatory field has a value in every record; else the first offending
    // field's id in fieldId.
    bool checkMandatoryFields(int32_t& fieldId) const;
    void convertImageField();

    // Drops the columns in one transaction; false, with the table intact, when one of them
    // cannot be dropped or is no column of the table.
    bool removeColumns(const QStringList& columnNames);
    // The columns of the record table as the database has them.
    const QStringList& tableColumns() const { return m_columns; }
    int32_t nextColumnId() const;

private:
    void loadFields();
    bool replaceFields(std::vector<PropertyInfo>& fields);
    void refreshColumns();
    bool hasColumn(const QString& name) const { return m_columnSet.contains(name); }
    bool updateFieldRow(const PropertyInfo& info, int position);
    bool insertField(const PropertyInfo& info, int position);
    void layoutChanged();

    std::vector<PropertyInfo> m_fields;
    SqlConnection* m_connection;
    QString m_tableName;
    QString m_fieldTableName;
    FilterClause m_filter;
    QStringList m_columns;
    QSet<QString> m_columnSet;
    QString m_recordSql;
    uint64_t m_layoutGeneration = 0;
};

// The entry of a record hash under the column of field `id`, or end().
RecordValues::const_iterator propertyValueById(const RecordValues& values, int32_t id);

// The value a field gets when a record leaves it out: none (NULL) for texts, data and
// images, black for colours, the stored empty value otherwise.
std::optional<QVariant> defaultStoredValue(int type);

} // namespace Tqn
