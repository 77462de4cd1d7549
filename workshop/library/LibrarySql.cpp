#include "workshop/library/LibrarySql.h"

#include "widgets/db/PropertyTable.h"
#include "widgets/db/SqlConnection.h"

#include <QtSql/QSqlDriver>

#include <sqlite3.h>

namespace LibraryModule {

std::optional<int32_t> integerCell(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    const int type = value.metaType().id();
    if (type != QMetaType::LongLong && type != QMetaType::Int)
        return std::nullopt;
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

sqlite3* nativeHandle(Tqn::SqlConnection& connection)
{
    const QVariant handle = connection.database().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

int64_t totalChanges(Tqn::SqlConnection& connection)
{
    sqlite3* db = nativeHandle(connection);
    return db ? static_cast<int64_t>(sqlite3_total_changes64(db)) : -1;
}

bool hasPendingWrites(Tqn::SqlConnection& connection)
{
    sqlite3* db = nativeHandle(connection);
    return db == nullptr || sqlite3_txn_state(db, nullptr) == SQLITE_TXN_WRITE;
}

void reloadColumns(Tqn::PropertyTable& table)
{
    // Removing no column reads the table's columns again and changes nothing else.
    (void)table.removeColumns({});
}

} // namespace LibraryModule
