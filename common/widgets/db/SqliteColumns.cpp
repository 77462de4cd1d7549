/*
 * Turns one column of a SQLite statement's current row into a QVariant, choosing the Qt type by
 * the storage class of the value itself.
 */
#include "widgets/db/SqliteColumns.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <sqlite3.h>

namespace Tqn {

QVariant sqliteColumnVariant(sqlite3_stmt* s, int c)
{
    switch (sqlite3_column_type(s, c)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(s, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, c));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, c)), sqlite3_column_bytes(s, c)));
    case SQLITE_TEXT:
        // The size comes in bytes but QString counts UTF-16 units: 10 bytes make 5.
        return QVariant(QString(static_cast<const QChar*>(sqlite3_column_text16(s, c)),
            sqlite3_column_bytes16(s, c) / static_cast<int>(sizeof(QChar))));
    // SQL NULL ends here as an invalid QVariant.
    default:
        return {};
    }
}

} // namespace Tqn
