/*
 * Opens SQLite files through Qt, hands out prepared statements and guards transactions.
 * openSqliteDatabase configures and probes a connection before wrapping it in a SqlConnection,
 * whose destructor closes and unregisters it. Cached statements are shared by all who ask for the
 * same text. SqlTransaction borrows the connection by pointer, so the connection must outlive the
 * guard; nested guards must end innermost first, because releasing a savepoint also ends those
 * opened after it.
 */
#include "widgets/db/SqlConnection.h"

#include <QtCore/QFileInfo>
#include <QtCore/QVariant>
#include <QtSql/QSqlDriver>
#include <QtSql/QSqlError>

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

namespace Tqn {

namespace {

const char* const kCannotOpen = "Cannot open database.";

// Qt deprecates copying a query, but a cached statement is exactly a handle that every asker
// shares; the copy is made here only.
QSqlQuery shareQuery(const QSqlQuery& query)
{
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    return QSqlQuery(query);
    QT_WARNING_POP
}

QString uniqueConnectionName(const QString& fileName)
{
    // Qt replaces a connection registered under an existing name, so the counter keeps two
    // openings of one file apart, also when they come from different threads.
    static std::atomic<unsigned> counter { 0 };
    return fileName + QStringLiteral("#tqn") + QString::number(++counter);
}

sqlite3* nativeHandle(QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // The type name is compared before the cast, which reads the variant's bytes as a sqlite3
    // pointer; on null the opener skips the native settings.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

bool execSimple(QSqlDatabase& db, const QString& text)
{
    QSqlQuery q(db);
    return q.exec(text);
}

} // namespace

SqlConnection::SqlConnection(QSqlDatabase database, QString connectionName, QString fileName)
    : m_database(std::move(database))
    , m_connectionName(std::move(connectionName))
    , m_fileName(std::move(fileName))
{
}

SqlConnection::~SqlConnection()
{
    // Statements first: the driver finalises them before the handle closes.
    m_cache.clear();
    m_database.close();
    // removeDatabase expects no QSqlDatabase copy to remain in use, so the member gives up its
    // handle first.
    m_database = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlQuery SqlConnection::prepare(const QString& text, Prepare how)
{
    if (how == Prepare::Fresh) {
        QSqlQuery q(m_database);
        q.setForwardOnly(true);
        q.prepare(text);
        return q;
    }
    auto it = m_cache.find(text);
    if (it == m_cache.end())
        it = m_cache.insert(text, std::nullopt);
    // Bindings and row position belong to the shared statement, so a second asker disturbs a first
    // one that is still reading rows.
    if (it->has_value())
        return shareQuery(**it);
    QSqlQuery q(m_database);
    q.setForwardOnly(true);
    if (q.prepare(text)) {
        *it = shareQuery(q);
        return q;
    }
    QSqlQuery unprepared(m_database);
    return unprepared;
}

void SqlConnection::clearStatementCache()
{
    m_cache.clear();
}

int SqlConnection::cachedStatementCount() const
{
    int n = 0;
    for (const auto& entry : m_cache)
        n += entry.has_value() ? 1 : 0;
    return n;
}

std::unique_ptr<SqlConnection> openSqliteDatabase(const QString& fileName, OpenMode mode)
{
    const QString name = uniqueConnectionName(fileName);
    {
        // The inner block ends the local handle and the probe query before removeDatabase runs on
        // the failure path.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(fileName);
        if (mode == OpenMode::ReadOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        bool ok = db.isValid() && db.open();
        if (ok) {
            // Files come from other machines and shares: no schema code of theirs runs
            // with our rights, and damaged pages are refused instead of trusted.
            if (sqlite3* h = nativeHandle(db)) {
                sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
                sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            }
            ok = execSimple(db, QStringLiteral("PRAGMA trusted_schema=OFF"))
                && execSimple(db, QStringLiteral("PRAGMA cell_size_check=ON"));
            // Reading the schema is the first access to the file: a file that is not a
            // database, or whose schema is damaged, fails here.
            QSqlQuery probe(db);
            ok = ok && probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && probe.next();
        }
        if (ok)
            return std::make_unique<SqlConnection>(db, name, fileName);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    throw std::runtime_error(kCannotOpen);
}

void closeSqliteDatabase(std::unique_ptr<SqlConnection>& connection)
{
    connection.reset();
}

bool sqliteTableExists(SqlConnection& connection, const QString& name)
{
    QSqlQuery q = connection.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), Prepare::Fresh);
    q.bindValue(0, name);
    if (!q.exec())
        return false;
    while (q.next()) {
        // The name must match in case too, although SQLite itself takes Fields and fields for the
        // same table.
        if (q.value(0).toString() == name)
            return true;
    }
    return false;
}

SqlTransaction::~SqlTransaction()
{
    if (!m_connection)
        return;
    m_connection->clearStatementCache();
    QSqlDatabase& db = m_connection->database();
    // ROLLBACK TO undoes the work but leaves the savepoint on the stack; RELEASE then removes it
    // and, when it was the outermost, ends the transaction.
    execSimple(db, QStringLiteral("ROLLBACK TO ") + m_savepoint);
    execSimple(db, QStringLiteral("RELEASE ") + m_savepoint);
    --m_connection->m_savepointDepth;
}

bool SqlTransaction::begin(SqlConnection& connection)
{
    if (m_connection)
        return false;
    m_connection = &connection;
    // The counter only grows, so nested guards get different names, such as tqn_sp1 and tqn_sp2,
    // and a rollback finds its own savepoint.
    m_savepoint = QStringLiteral("tqn_sp") + QString::number(++connection.m_savepointCounter);
    ++connection.m_savepointDepth;
    // A savepoint outside a transaction begins one; inside, it nests.
    return execSimple(connection.database(), QStringLiteral("SAVEPOINT ") + m_savepoint);
}

bool SqlTransaction::commit()
{
    if (!m_connection)
        return false;
    // Releasing the outermost savepoint is the real commit and can fail, for example while another
    // connection holds a lock. An inner release only merges into the outer savepoint, which can
    // still undo it.
    if (!execSimple(m_connection->database(), QStringLiteral("RELEASE ") + m_savepoint))
        return false;
    --m_connection->m_savepointDepth;
    m_connection = nullptr;
    return true;
}

LikePattern escapeLikePattern(const QString& text)
{
    // Without an ESCAPE clause SQLite takes a backslash in a pattern as an ordinary character, so
    // a\b needs no change.
    if (!text.contains(u'_') && !text.contains(u'%'))
        return { QString(), text };
    QString p = text;
    // Backslashes go first, or those added for "_" and "%" would be doubled in turn: 50%_a becomes
    // 50\%\_a.
    p.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    p.replace(QStringLiteral("_"), QStringLiteral("\\_"));
    p.replace(QStringLiteral("%"), QStringLiteral("\\%"));
    return { QStringLiteral(" ESCAPE '\\'"), p };
}

QString quoteSqlIdentifier(const QString& name)
{
    // Doubling keeps an inner quote from ending the identifier early: a"b becomes "a""b".
    QString q = name;
    q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace Tqn
