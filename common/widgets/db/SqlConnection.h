#pragma once
// One open SQLite connection with its cache of prepared statements, the transaction guard,
// and the few text helpers that statement building needs.

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <memory>
#include <optional>

namespace Tqn {

// How a statement is prepared: shared from the connection's cache, or Fresh, outside it.
enum class Prepare { Cached, Fresh };

enum class OpenMode {
    ReadWrite, // a missing file is created empty
    ReadOnly, // a missing file is an error; nothing is ever written
};

class SqlConnection {
public:
    SqlConnection(QSqlDatabase database, QString connectionName, QString fileName);
    ~SqlConnection();
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    QSqlDatabase& database() { return m_database; }
    const QString& connectionName() const { return m_connectionName; }
    const QString& fileName() const { return m_fileName; }

    // The statement for a text: shared from the cache, or with Prepare::Fresh a new
    // one. A text that cannot be prepared gives an unprepared query whose exec fails; its
    // cache entry stays empty so that the next request tries again.
    QSqlQuery prepare(const QString& text, Prepare how = Prepare::Cached);
    // Releases every cached statement (before schema changes and rollbacks).
    void clearStatementCache();
    int cachedStatementCount() const;

private:
    friend class SqlTransaction;
    QSqlDatabase m_database;
    QString m_connectionName;
    QString m_fileName;
    QHash<QString, std::optional<QSqlQuery>> m_cache;
    int m_savepointDepth = 0;
    int m_savepointCounter = 0;
};

// Opens (and in ReadWrite mode creates) an SQLite file under a connection name of its own,
// so two holders of one file never share or clash. Files are outside input: the connection
// runs in defensive mode with untrusted schema and cell size checks, and a file whose schema
// cannot be read throws std::runtime_error "Cannot open database.".
std::unique_ptr<SqlConnection> openSqliteDatabase(const QString& fileName, OpenMode mode = OpenMode::ReadWrite);
// Closes the connection and unregisters its name; safe on an empty owner.
void closeSqliteDatabase(std::unique_ptr<SqlConnection>& connection);
// True when the database has a user table of exactly that name.
bool sqliteTableExists(SqlConnection& connection, const QString& name);

// A transaction guard. Guards nest: an inner guard is a savepoint of the outer one.
// Destroying an armed guard empties the statement cache, then rolls back.
class SqlTransaction {
public:
    SqlTransaction() = default;
    explicit SqlTransaction(SqlConnection& connection) { begin(connection); }
    ~SqlTransaction();
    SqlTransaction(const SqlTransaction&) = delete;
    SqlTransaction& operator=(const SqlTransaction&) = delete;

    // Starts the transaction and arms the guard; false when starting failed (armed anyway,
    // so that the destructor still rolls back whatever did start).
    bool begin(SqlConnection& connection);
    // Commits; the guard disarms only when the commit succeeded.
    [[nodiscard]] bool commit();
    bool isArmed() const { return m_connection != nullptr; }

private:
    SqlConnection* m_connection = nullptr;
    QString m_savepoint;
};

// LIKE operands: when the text holds "_" or "%", the clause " ESCAPE '\'" and the text with
// backslashes doubled and "_" and "%" escaped; else an empty clause and the text unchanged.
struct LikePattern {
    QString escapeClause;
    QString pattern;
};
LikePattern escapeLikePattern(const QString& text);

// An SQL identifier in double quotes, inner quotes doubled.
QString quoteSqlIdentifier(const QString& name);

} // namespace Tqn
