#pragma once
// The key/value table that carries a database file's format versions ("version",
// "minVersion") and the owner's own keys.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

namespace Tqn {

class SqlConnection;

class DatabaseInfoTable {
public:
    // Creates the table when missing (no key written). When it exists and its stored
    // "minVersion" is above `version`, throws std::runtime_error "Incompatible version.".
    DatabaseInfoTable(SqlConnection& connection, QString tableName, int32_t version, int32_t minVersion);

    void writeVersions();
    QByteArray value(const QString& key) const;
    void setValue(const QString& key, const QByteArray& bytes);

    const QString& tableName() const { return m_tableName; }
    int32_t version() const { return m_version; }
    int32_t minVersion() const { return m_minVersion; }

private:
    SqlConnection* m_connection;
    QString m_tableName;
    int32_t m_version;
    int32_t m_minVersion;
};

// The stored "version" as an integer; 0 when there is no row, no table or no number.
int readStoredVersion(SqlConnection& connection, const QString& tableName);
inline int readDatabaseVersion(SqlConnection& connection, const QString& tableName)
{
    return readStoredVersion(connection, tableName);
}

// A stored decimal version text; none when it is not a plain integer.
int parseVersionBytes(const QByteArray& bytes);

} // namespace Tqn
