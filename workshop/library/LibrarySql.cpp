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

NativeStatement::NativeStatement(sqlite3* database, const QString& sql)
    : m_database(database)
{
    if (database == nullptr)
        return;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(database, text.constData(), static_cast<int>(text.size()), &m_statement, nullptr)
        != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

NativeStatement::~NativeStatement()
{
    sqlite3_finalize(m_statement);
}

bool NativeStatement::bind(int position, const QVariant& value)
{
    const int i = position + 1;
    int rc = SQLITE_OK;
    // Qt's driver binds NULL for an empty variant and for a null text or byte array.
    if (!value.isValid() || value.isNull())
        rc = sqlite3_bind_null(m_statement, i);
    else {
        switch (value.metaType().id()) {
        case QMetaType::QByteArray: {
            const auto* bytes = static_cast<const QByteArray*>(value.constData());
            rc = bytes->isNull()
                ? sqlite3_bind_null(m_statement, i)
                : sqlite3_bind_blob(m_statement, i, bytes->constData(), static_cast<int>(bytes->size()), SQLITE_STATIC);
            break;
        }
        case QMetaType::QString: {
            const auto* text = static_cast<const QString*>(value.constData());
            rc = text->isNull() ? sqlite3_bind_null(m_statement, i)
                                : sqlite3_bind_text16(m_statement, i, text->utf16(),
                                    static_cast<int>(text->size() * qsizetype(sizeof(QChar))), SQLITE_STATIC);
            break;
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            rc = sqlite3_bind_int(m_statement, i, value.toInt());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(m_statement, i, value.toDouble());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(m_statement, i, value.toLongLong());
            break;
        default:
            return false;
        }
    }
    return rc == SQLITE_OK;
}

bool NativeStatement::runChangingOneRow()
{
    const int rc = sqlite3_step(m_statement);
    const bool one = rc == SQLITE_DONE && sqlite3_changes64(m_database) == 1;
    reset();
    return one;
}

void NativeStatement::reset()
{
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void reloadColumns(Tqn::PropertyTable& table)
{
    // Removing no column reads the table's columns again and changes nothing else.
    (void)table.removeColumns({});
}

} // namespace LibraryModule
