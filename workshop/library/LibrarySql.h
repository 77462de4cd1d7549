#pragma once
// SQL helpers of the library's tables: reading integers that files hand us, and telling
// whether a statement really changed a row.

#include <QtCore/QString>
#include <QtCore/QVariant>

#include <cstdint>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace Tqn {
class SqlConnection;
class PropertyTable;
} // namespace Tqn

namespace LibraryModule {

// An INTEGER cell as a 32-bit number; text, real and blob cells and values out of range
// give none. Ids read from a file become column names, so nothing else passes.
std::optional<int32_t> integerCell(const QVariant& value);

// SQLite's own handle of the connection; null when the driver is not SQLite's.
sqlite3* nativeHandle(Tqn::SqlConnection& connection);

// The rows inserted, updated or deleted on the connection since it opened; a statement
// succeeded in changing rows exactly when this grew.
int64_t totalChanges(Tqn::SqlConnection& connection);

// True when the connection's open transaction has written (or may have: the state cannot
// be read); rows read before then may differ from what the connection now sees.
bool hasPendingWrites(Tqn::SqlConnection& connection);

// One statement prepared through SQLite's own interface, its values bound as Qt's driver binds
// them: a row written through it holds the very bytes that the same values bound to a
// QSqlQuery give, without the driver's work per row. Values of the kinds whose binding is not
// repeated here are refused (bind answers false): the caller writes that row through Qt.
class NativeStatement {
public:
    NativeStatement(sqlite3* database, const QString& sql);
    ~NativeStatement();
    NativeStatement(const NativeStatement&) = delete;
    NativeStatement& operator=(const NativeStatement&) = delete;

    bool isPrepared() const { return m_statement != nullptr; }
    // The value at the 0-based position; its bytes must stay until the statement runs.
    [[nodiscard]] bool bind(int position, const QVariant& value);
    // Runs the statement once and resets it: true when it changed exactly one row.
    bool runChangingOneRow();
    // Forgets what was bound.
    void reset();

private:
    sqlite3* m_database = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};

// Statements stepped through SQLite's own interface, for the reads that bypass QtSql's
// cache of a QVariant per cell.
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;
// Null when the text does not prepare.
Statement prepared(sqlite3* database, const QString& sql);

// Whether the database stores its texts as UTF-8 (not as UTF-16); none when it cannot be read.
std::optional<bool> isUtf8Database(sqlite3* database);

// UTF-8 that SQLite's conversion to UTF-16 and Qt's conversion back give unchanged: well
// formed, no NUL, no surrogate, and neither U+FFFE nor U+FFFF (SQLite turns those into
// U+FFFD). Such bytes can be taken as they are stored where Qt's driver would convert.
bool isPlainUtf8(const unsigned char* p, size_t n);

// A column of the current row as the text Qt's driver gives (QVariant::toString of its value),
// from the stored UTF-8 where that is the same.
QString nativeTextCell(sqlite3_stmt* statement, int column, bool utf8Database);

// The record table's columns read again after a schema change made beside the table.
void reloadColumns(Tqn::PropertyTable& table);

} // namespace LibraryModule
