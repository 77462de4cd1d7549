#pragma once
// For code that steps SQLite statements itself (the hot look-ups that bypass QtSql): a
// column's value as Qt's SQLite driver would have given it, so both paths agree.

#include <QtCore/QVariant>

struct sqlite3_stmt;

namespace Tqn {

QVariant sqliteColumnVariant(sqlite3_stmt* statement, int column);

} // namespace Tqn
