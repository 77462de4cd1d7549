/*
 * Reads and writes cells through SQLite's own interface, beside the Qt connection that owns the
 * database. A caller takes the raw handle with nativeHandle and prepares a statement on it: a
 * Statement for stepping through rows, or a NativeStatement that is bound, run and reset once per
 * row. The encoding found by isUtf8Database is passed to nativeTextCell, which takes stored bytes
 * directly only after isPlainUtf8 has accepted them. The functions share no state of their own.
 */
#include "workshop/library/LibrarySql.h"

#include "widgets/db/PropertyTable.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/db/SqliteColumns.h"

#include <QtSql/QSqlDriver>

#include <sqlite3.h>

#include <cstring>

namespace LibraryModule {

std::optional<int32_t> integerCell(const QVariant& value)
{
    if (value.isNull())
        return std::nullopt;
    // The stored type is checked before converting, because toInt() would also accept the text
    // "12" and pass it off as an integer.
    const int type = value.metaType().id();
    if (type != QMetaType::LongLong && type != QMetaType::Int)
        return std::nullopt;
    bool ok = false;
    const int v = value.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

void StatementFinalizer::operator()(sqlite3_stmt* statement) const
{
    sqlite3_finalize(statement);
}

Statement prepared(sqlite3* database, const QString& sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* raw = nullptr;
    // On failure SQLite leaves the pointer null, so the caller gets an empty Statement. Only the
    // first statement of the text is compiled.
    sqlite3_prepare_v2(database, text.constData(), static_cast<int>(text.size()), &raw, nullptr);
    return Statement(raw);
}

std::optional<bool> isUtf8Database(sqlite3* database)
{
    const Statement pragma = prepared(database, QStringLiteral("PRAGMA encoding"));
    if (!pragma || sqlite3_step(pragma.get()) != SQLITE_ROW)
        return std::nullopt;
    const auto* encoding = reinterpret_cast<const char*>(sqlite3_column_text(pragma.get(), 0));
    // A UTF-16 database answers "UTF-16le" or "UTF-16be", so anything but the exact text "UTF-8"
    // counts as not UTF-8.
    return encoding != nullptr && std::strcmp(encoding, "UTF-8") == 0;
}

bool isPlainUtf8(const unsigned char* p, size_t n)
{
    size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        // A zero byte fails this test and matches no lead byte below, so it ends in the refusal,
        // as does a stray continuation byte.
        if (c >= 0x01 && c < 0x80) {
            ++i;
            continue;
        }
        size_t length = 0;
        uint32_t code = 0;
        uint32_t least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2;
            code = c & 0x1F;
            least = 0x80;
        }
        else if ((c & 0xF0) == 0xE0) {
            length = 3;
            code = c & 0x0F;
            least = 0x800;
        }
        else if ((c & 0xF8) == 0xF0) {
            length = 4;
            code = c & 0x07;
            least = 0x10000;
        }
        else {
            return false;
        }
        // Refuses a sequence cut off by the end of the buffer before its missing bytes would be
        // read.
        if (n - i < length)
            return false;
        for (size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and then
            // 0x20AC.
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // The lower bound refuses overlong forms: C0 80 decodes to 0, which is below the 0x80 that
        // two bytes must reach.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || code == 0xFFFE || code == 0xFFFF)
            return false;
        i += length;
    }
    return true;
}

QString nativeTextCell(sqlite3_stmt* statement, int column, bool utf8Database)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return QString();
    case SQLITE_TEXT: {
        if (utf8Database) {
            const unsigned char* utf8 = sqlite3_column_text(statement, column);
            // Asked after the text call, so the size is that of the UTF-8 form just fetched.
            const int size = sqlite3_column_bytes(statement, column);
            if (utf8 != nullptr && isPlainUtf8(utf8, static_cast<size_t>(size)))
                return QString::fromUtf8(reinterpret_cast<const char*>(utf8), size);
        }
        const auto* utf16 = static_cast<const char16_t*>(sqlite3_column_text16(statement, column));
        // SQLite counts bytes while fromUtf16 counts 16-bit units, hence the half.
        return QString::fromUtf16(utf16, sqlite3_column_bytes16(statement, column) / 2);
    }
    default:
        return Tqn::sqliteColumnVariant(statement, column).toString();
    }
}

sqlite3* nativeHandle(Tqn::SqlConnection& connection)
{
    const QVariant handle = connection.database().driver()->handle();
    // The driver hands its handle over as a variant holding a pointer; the type name must match
    // before that memory is read as a sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

int64_t totalChanges(Tqn::SqlConnection& connection)
{
    sqlite3* db = nativeHandle(connection);
    // Without a handle each call gives -1, so a before and after comparison shows no growth.
    return db ? static_cast<int64_t>(sqlite3_total_changes64(db)) : -1;
}

bool hasPendingWrites(Tqn::SqlConnection& connection)
{
    sqlite3* db = nativeHandle(connection);
    // A null schema name asks for the highest state among all attached databases.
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
    // SQLite numbers its parameters from 1.
    const int i = position + 1;
    int rc = SQLITE_OK;
    // Qt's driver binds NULL for an empty variant and for a null text or byte array.
    if (!value.isValid() || value.isNull())
        rc = sqlite3_bind_null(m_statement, i);
    else {
        switch (value.metaType().id()) {
        case QMetaType::QByteArray: {
            // The variant's own array is used, not a copy: SQLITE_STATIC makes SQLite keep the
            // pointer, and a temporary would be gone before the step.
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
        // An unsigned value above 2147483647 does not fit the 32-bit binding, so it goes in as 64
        // bits.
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
    // The result code is tested too, since the change count may still be that of an earlier
    // statement when this one fails.
    const bool one = rc == SQLITE_DONE && sqlite3_changes64(m_database) == 1;
    reset();
    return one;
}

void NativeStatement::reset()
{
    sqlite3_reset(m_statement);
    // sqlite3_reset keeps the bindings; clearing them drops the pointers into the caller's values.
    sqlite3_clear_bindings(m_statement);
}

void reloadColumns(Tqn::PropertyTable& table)
{
    // Removing no column reads the table's columns again and changes nothing else.
    (void)table.removeColumns({});
}

} // namespace LibraryModule
