/*
 * Keeps a file's format versions as decimal text in a key/value table and refuses a file whose
 * stored minimum is above the program's version. The constructor creates the table or checks it.
 * writeVersions is a separate, later call, so until it runs a new file reads back as version 0.
 * readStoredVersion reads the version without that check.
 */
#include "widgets/db/DatabaseInfoTable.h"

#include "widgets/db/SqlStatements.h"

#include <stdexcept>

namespace Tqn {

namespace {

const char* const kIncompatible = "Incompatible version.";

QByteArray versionBytes(int32_t v)
{
    return QByteArray::number(v);
}

} // namespace

int parseVersionBytes(const QByteArray& bytes)
{
    // Blanks around the number are trimmed and a failed parse becomes 0: " 4 " gives 4, while "4b"
    // and empty bytes give 0.
    bool ok = false;
    const int v = bytes.trimmed().toInt(&ok, 10);
    return ok ? v : 0;
}

DatabaseInfoTable::DatabaseInfoTable(SqlConnection& connection, QString tableName, int32_t version, int32_t minVersion)
    : m_connection(&connection)
    , m_tableName(std::move(tableName))
    , m_version(version)
    , m_minVersion(minVersion)
{
    if (!sqliteTableExists(connection, m_tableName)) {
        execQuery(connection, Prepare::Fresh,
            QStringLiteral("CREATE TABLE ") + m_tableName
                + QStringLiteral(" (key TEXT NOT NULL PRIMARY KEY, value BLOB)"));
        return;
    }
    // An absent key gives empty bytes and so 0, which passes. With version 4, a stored 4 passes
    // and a stored 5 throws.
    if (m_version < parseVersionBytes(value(QStringLiteral("minVersion"))))
        throw std::runtime_error(kIncompatible);
}

void DatabaseInfoTable::writeVersions()
{
    setValue(QStringLiteral("version"), versionBytes(m_version));
    setValue(QStringLiteral("minVersion"), versionBytes(m_minVersion));
}

QByteArray DatabaseInfoTable::value(const QString& key) const
{
    QSqlQuery q = execBoundQuery(
        *m_connection, QStringLiteral("SELECT value FROM ") + m_tableName + QStringLiteral(" WHERE key = ?"), key);
    const auto v = firstValue(q);
    // An absent row and an empty value both come back as empty bytes.
    return v ? v->toByteArray() : QByteArray();
}

void DatabaseInfoTable::setValue(const QString& key, const QByteArray& bytes)
{
    execBoundQuery(*m_connection,
        QStringLiteral("INSERT OR REPLACE INTO ") + m_tableName + QStringLiteral(" (key, value) VALUES (?, ?)"), key,
        QVariant(bytes));
}

int readStoredVersion(SqlConnection& connection, const QString& tableName)
{
    QSqlQuery q = execBoundQuery(connection, Prepare::Fresh,
        QStringLiteral("SELECT value FROM ") + tableName + QStringLiteral(" WHERE key = ?"), QStringLiteral("version"));
    const auto v = firstValue(q);
    return v ? parseVersionBytes(v->toByteArray()) : 0;
}

} // namespace Tqn
