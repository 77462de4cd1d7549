/*
 * Reads and writes the rows of the catalogNames table over a connection it borrows and never
 * closes. The constructor creates the table if needed, so that the other methods can rely on it.
 * Both listing methods share select(), which drops rows it cannot use, while validate() checks the
 * same cells and reports the first such row. Writes answer by whether the statement ran.
 */
#include "workshop/library/CatalogNameTable.h"

#include "widgets/db/SqlStatements.h"
#include "workshop/library/LibrarySql.h"

#include <algorithm>

namespace LibraryModule {

namespace {

const QString kCatalogTable = QStringLiteral("catalogNames");

// Names are stored as text, never NULL: the first catalog's name is the empty text.
QString nonNullName(const QString& name)
{
    return name.isNull() ? QStringLiteral("") : name;
}

} // namespace

std::optional<QString> catalogColumnName(int32_t id)
{
    // The ids that AUTOINCREMENT hands out start at 1. Id 7 gives "cat_7"; 0 and -3 give none.
    if (id <= 0)
        return std::nullopt;
    return QStringLiteral("cat_") + QString::number(id);
}

CatalogNameTable::CatalogNameTable(Tqn::SqlConnection& connection)
    : m_connection(&connection)
{
    if (!Tqn::sqliteTableExists(connection, kCatalogTable))
        Tqn::execQuery(connection, Tqn::Prepare::Fresh,
            QStringLiteral("CREATE TABLE ") + kCatalogTable
                + QStringLiteral(" (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT, columnOrder INTEGER)"));
}

std::vector<CatalogRecord> CatalogNameTable::select(bool activeOnly) const
{
    QString sql = QStringLiteral("SELECT id, columnOrder, name FROM catalogNames");
    if (activeOnly)
        sql += QStringLiteral(" WHERE columnOrder >= 0");
    // Rows with equal orders come in no fixed sequence, as nothing else is sorted by.
    sql += QStringLiteral(" ORDER BY columnOrder ASC");
    QSqlQuery q = Tqn::prepareAndExec(*m_connection, sql);
    std::vector<CatalogRecord> out;
    while (q.next()) {
        const auto id = integerCell(q.value(0));
        const auto order = integerCell(q.value(1));
        // An order of 0 is valid, so the test is whether an integer is there, not whether it is
        // nonzero.
        if (!id || *id <= 0 || !order)
            continue;
        out.push_back({ *id, *order, q.value(2).toString() });
    }
    return out;
}

std::vector<CatalogRecord> CatalogNameTable::activeCatalogs() const
{
    return select(true);
}

std::vector<CatalogRecord> CatalogNameTable::allCatalogs() const
{
    return select(false);
}

std::optional<QString> CatalogNameTable::validate() const
{
    QSqlQuery q = Tqn::prepareAndExec(*m_connection, QStringLiteral("SELECT id, columnOrder FROM catalogNames"));
    while (q.next()) {
        const auto id = integerCell(q.value(0));
        if (!id || *id <= 0 || !integerCell(q.value(1)))
            return QStringLiteral("Invalid catalog '%1' in table '%2'.").arg(q.value(0).toString(), kCatalogTable);
    }
    return std::nullopt;
}

bool CatalogNameTable::updateCatalog(const CatalogRecord& record)
{
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("UPDATE catalogNames SET name = ?, columnOrder = ? WHERE id = ?"), nonNullName(record.name),
        record.columnOrder, record.id);
    // Active means that the statement ran: an id that matches no row also gives true.
    return q.isActive();
}

int32_t CatalogNameTable::insertCatalog(const QString& name, int32_t order)
{
    if (order > 0) {
        QSqlQuery q = Tqn::prepareAndExec(*m_connection, QStringLiteral("SELECT MAX(columnOrder) FROM catalogNames"));
        // Inactive catalogs have negative orders; they must not make a catalog that is asked
        // for as active an inactive one.
        qlonglong maxOrder = 0;
        // MAX over an empty table yields one row holding NULL, which leaves the maximum at 0.
        if (const auto v = Tqn::firstValue(q); v && !v->isNull())
            maxOrder = std::max<qlonglong>(v->toLongLong(), 0);
        // With a highest order of 3, a request for kLastActiveOrder is stored as 4 and a request
        // for 2 stays 2. The sum is taken in 64 bits, so a stored 2147483647 does not overflow,
        // and the smaller of the two always fits 32 bits.
        order = static_cast<int32_t>(std::min<qlonglong>(order, maxOrder + 1));
    }
    QSqlQuery q = Tqn::execBoundQuery(*m_connection,
        QStringLiteral("INSERT INTO catalogNames (name, columnOrder) VALUES(?, ?)"), nonNullName(name), order);
    if (!q.isActive())
        return 0;
    bool ok = false;
    const int id = q.lastInsertId().toInt(&ok);
    return ok ? id : 0;
}

bool CatalogNameTable::deleteCatalog(int32_t id)
{
    // As with an update, true does not tell whether a row was there.
    return Tqn::execBoundQuery(*m_connection, QStringLiteral("DELETE FROM catalogNames WHERE id = ?"), id).isActive();
}

} // namespace LibraryModule
