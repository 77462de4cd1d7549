/*
 * Reads the rows of a table out of SQLite once, then answers id look-ups and cell reads from
 * memory. fill() copies each cell into m_kinds, m_payload and m_bytes and sorts the id index;
 * find() turns an id into a row number, cell() decodes one cell of that row, and variant(), text()
 * or propertyValue() converts it. ItemRow offers the same conversions over either a cached row or
 * a span of variants. A decoded text or blob cell holds only an offset into m_bytes, so it is good
 * until the next clear() or fill().
 */
#include "workshop/library/LibraryRowCache.h"

#include "base/Numbers.h"
#include "base/text/ValueFormatter.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/db/SqliteColumns.h"
#include "workshop/library/LibrarySql.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>

#include <sqlite3.h>

namespace LibraryModule {

namespace {

namespace PT = Tqn::PropertyType;

// None covers a failed statement as well as a negative count, so fill() can cast the result to
// size_t without a check of its own.
std::optional<int64_t> countRows(sqlite3* database, const QString& sql)
{
    const Statement statement = prepared(database, sql);
    if (!statement || sqlite3_step(statement.get()) != SQLITE_ROW)
        return std::nullopt;
    const int64_t n = sqlite3_column_int64(statement.get(), 0);
    return n >= 0 ? std::optional<int64_t>(n) : std::nullopt;
}

} // namespace

std::optional<std::vector<Tqn::LibraryId>> readItemIds(sqlite3* database, const QString& sql)
{
    if (database == nullptr)
        return std::nullopt;
    const Statement statement = prepared(database, sql);
    if (!statement)
        return std::nullopt;
    sqlite3_stmt* s = statement.get();
    std::vector<Tqn::LibraryId> ids;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (sqlite3_column_type(s, 0) == SQLITE_BLOB) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, 0));
            // fromRawData wraps SQLite's own buffer without copying it, and that buffer lasts only
            // until the next sqlite3_step, so the id is made while the statement still stands on
            // the row.
            ids.push_back(Tqn::LibraryId::fromByteArray(QByteArray::fromRawData(bytes, sqlite3_column_bytes(s, 0))));
        }
        else {
            ids.push_back(Tqn::LibraryId::fromByteArray(Tqn::sqliteColumnVariant(s, 0).toByteArray()));
        }
    }
    return ids;
}

Tqn::Value storedPropertyValue(const QVariant& stored, int type)
{
    // propertyValue() falls back to this conversion for the pairs it does not handle itself, so
    // its shortcuts have to give the same results as these two steps.
    return Tqn::variantToPropertyValue(Tqn::sqlValueToVariant(type, stored), type);
}

std::string storedText(const QVariant& stored)
{
    return stored.isNull() ? std::string() : stored.toString().toStdString();
}

void RowCache::clear()
{
    // Width 0 makes rowCount() 0; no cell may be read until fill() has succeeded again.
    m_width = 0;
    m_kinds = {};
    m_payload = {};
    m_bytes = {};
    m_index = {};
    m_next = 0;
}

void RowCache::append(StoredCell::Storage storage, const void* data, int size)
{
    // A null pointer or a negative size is stored as length 0. Such a cell still takes its 4
    // length bytes and keeps its kind, so an empty text stays distinct from a Null cell.
    const uint32_t n = data != nullptr ? static_cast<uint32_t>(std::max(size, 0)) : 0;
    m_kinds.push_back(storage);
    // Taken before the length is written, so the payload points at the length and not at the text.
    // With "abc" and then "de" in an empty block, the first gets payload 0 and takes 4 + 3 bytes,
    // the second gets payload 7, and the block ends at 13.
    m_payload.push_back(static_cast<int64_t>(m_bytes.size()));
    const char* length = reinterpret_cast<const char*>(&n);
    m_bytes.insert(m_bytes.end(), length, length + sizeof n);
    if (n > 0) {
        const char* first = static_cast<const char*>(data);
        m_bytes.insert(m_bytes.end(), first, first + n);
    }
}

StoredCell RowCache::cell(size_t row, size_t column) const
{
    // Neither index is checked against the cache. With a width of 3, row 2 and column 1 give entry
    // 7.
    const size_t i = row * m_width + column;
    StoredCell c;
    c.storage = m_kinds[i];
    switch (c.storage) {
    case StoredCell::Storage::Integer:
        c.integer = m_payload[i];
        break;
    case StoredCell::Storage::Real:
        c.real = std::bit_cast<double>(m_payload[i]);
        break;
    case StoredCell::Storage::Text:
    case StoredCell::Storage::Text16:
    case StoredCell::Storage::Blob: {
        const auto at = static_cast<size_t>(m_payload[i]);
        // Lengths follow texts of any size and so may start at an odd offset; memcpy reads them
        // without needing alignment.
        std::memcpy(&c.size, m_bytes.data() + at, sizeof c.size);
        c.offset = at + sizeof c.size;
        break;
    }
    case StoredCell::Storage::Null:
        break;
    }
    return c;
}

bool RowCache::fill(sqlite3* database, const QString& table, const std::vector<QString>& columns)
{
    clear();
    const size_t width = columns.size();
    if (database == nullptr || width == 0)
        return false;
    // The id comes first, so requested column n is statement column n + 1; the loop over the cells
    // therefore starts at 1.
    QString sql = QStringLiteral("SELECT id");
    for (const QString& column : columns)
        sql += QStringLiteral(", ") + column;
    sql += QStringLiteral(" FROM ") + table;
    // SQLite hands UTF-16 texts to Qt directly from a UTF-16 database; their UTF-8 would
    // be a second conversion.
    const std::optional<bool> utf8Database = isUtf8Database(database);
    if (!utf8Database)
        return false;
    // The rows counted first, so that the cells are written once into one block: growing it
    // would copy them and touch twice the memory.
    const std::optional<int64_t> counted = countRows(database, QStringLiteral("SELECT count(*) FROM ") + table);
    if (!counted)
        return false;
    // The count only sizes the reservation. If the statement yields more rows than were counted,
    // the vectors simply grow.
    m_kinds.reserve(static_cast<size_t>(*counted) * width);
    m_payload.reserve(static_cast<size_t>(*counted) * width);
    m_index.reserve(static_cast<size_t>(*counted));
    const Statement statement = prepared(database, sql);
    // cell() finds its entry by multiplying with the width, so a statement with another number of
    // columns would shift every row after the first.
    if (!statement || static_cast<size_t>(sqlite3_column_count(statement.get())) != width + 1)
        return false;
    sqlite3_stmt* s = statement.get();
    m_width = width;
    const int statementColumns = static_cast<int>(width) + 1;
    uint32_t rows = 0;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        // A row whose id is no 20-byte blob gets no index entry, but its cells are stored and the
        // row is counted, which keeps the row numbers of the others in step with their cells.
        if (sqlite3_column_type(s, 0) == SQLITE_BLOB && sqlite3_column_bytes(s, 0) == int(kIdSize)) {
            IndexEntry entry;
            std::memcpy(entry.key.data(), sqlite3_column_blob(s, 0), kIdSize);
            entry.row = rows;
            m_index.push_back(entry);
        }
        for (int c = 1; c < statementColumns; ++c) {
            switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER:
                m_kinds.push_back(StoredCell::Storage::Integer);
                m_payload.push_back(sqlite3_column_int64(s, c));
                break;
            case SQLITE_FLOAT:
                m_kinds.push_back(StoredCell::Storage::Real);
                m_payload.push_back(std::bit_cast<int64_t>(sqlite3_column_double(s, c)));
                break;
            case SQLITE_BLOB:
                append(StoredCell::Storage::Blob, sqlite3_column_blob(s, c), sqlite3_column_bytes(s, c));
                break;
            case SQLITE_TEXT: {
                if (*utf8Database) {
                    const unsigned char* utf8 = sqlite3_column_text(s, c);
                    // Asked for after sqlite3_column_text(), because the size SQLite reports is
                    // that of the form the value was last converted to.
                    const int size = sqlite3_column_bytes(s, c);
                    if (utf8 != nullptr && isPlainUtf8(utf8, static_cast<size_t>(size))) {
                        append(StoredCell::Storage::Text, utf8, size);
                        break;
                    }
                }
                // This call may convert the value in place and invalidate the utf8 pointer, which
                // is not used any more from here. The size stored with it is in bytes, not in
                // characters.
                const void* utf16 = sqlite3_column_text16(s, c);
                append(StoredCell::Storage::Text16, utf16, sqlite3_column_bytes16(s, c));
                break;
            }
            default:
                m_kinds.push_back(StoredCell::Storage::Null);
                m_payload.push_back(0);
                break;
            }
        }
        // Row numbers are kept in 32 bits, so reading stops before the counter could wrap and give
        // two rows the same number.
        if (rows == UINT32_MAX) {
            clear();
            return false;
        }
        ++rows;
    }
    // The loop ends on every result other than a row, and only SQLITE_DONE means the whole table
    // was read. Keeping a partial table would make its remaining items look as if they did not
    // exist.
    if (rc != SQLITE_DONE) {
        clear();
        return false;
    }
    // Rows come in the table's order, ids mostly in the same order. A damaged file may
    // hold an id twice: the first row, as a look-up through the id's index finds it.
    const auto byKey = [](const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; };
    // The sort has to be stable: entries with equal keys must stay in row order for the first row
    // to win. A sequence that already passes is_sorted has them in that order too.
    if (!std::is_sorted(m_index.begin(), m_index.end(), byKey))
        std::stable_sort(m_index.begin(), m_index.end(), byKey);
    return true;
}

std::array<uint8_t, RowCache::kIdSize> RowCache::keyOf(const Tqn::LibraryId& id)
{
    std::array<uint8_t, kIdSize> key;
    std::copy(id.library.begin(), id.library.end(), key.begin());
    const auto item = static_cast<uint32_t>(id.item);
    // The item number follows the library bytes, lowest byte first: item 258 (0x102) gives 02 01
    // 00 00.
    for (size_t i = 0; i < 4; ++i)
        key[id.library.size() + i] = static_cast<uint8_t>((item >> (8 * i)) & 0xFFu);
    return key;
}

std::optional<size_t> RowCache::find(const QByteArray& id)
{
    // Checked before the copy, which would read past the end of a shorter array.
    if (static_cast<size_t>(id.size()) != kIdSize)
        return std::nullopt;
    std::array<uint8_t, kIdSize> key;
    std::memcpy(key.data(), id.constData(), kIdSize);
    return find(key);
}

std::optional<size_t> RowCache::find(const std::array<uint8_t, kIdSize>& key)
{
    // The entry after the last hit is tried first, so ids asked for in sorted order need no
    // search. It is refused when its predecessor has the same key, as it is then a later
    // duplicate: with keys A, A, B, a second look-up of A goes to the binary search and gets the
    // first A again.
    if (m_next < m_index.size() && m_index[m_next].key == key && (m_next == 0 || m_index[m_next - 1].key != key))
        return m_index[m_next++].row;
    const auto it = std::lower_bound(m_index.begin(), m_index.end(), key,
        [](const IndexEntry& entry, const std::array<uint8_t, kIdSize>& k) { return entry.key < k; });
    if (it == m_index.end() || it->key != key)
        return std::nullopt;
    // Moved only on a hit, so an unknown id in between does not disturb a run of look-ups. Since
    // look-ups write m_next, one cache must not be searched from two threads at once.
    m_next = static_cast<size_t>(it - m_index.begin()) + 1;
    return it->row;
}

QVariant RowCache::variant(const StoredCell& cell) const
{
    switch (cell.storage) {
    case StoredCell::Storage::Integer:
        return QVariant(static_cast<qlonglong>(cell.integer));
    case StoredCell::Storage::Real:
        return QVariant(cell.real);
    case StoredCell::Storage::Text: {
        const std::string_view b = bytes(cell);
        return QVariant(QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size())));
    }
    case StoredCell::Storage::Text16: {
        const std::string_view b = bytes(cell);
        // The stored size is in bytes and two of them make one UTF-16 unit, so 6 bytes become a
        // string of length 3.
        QString s(static_cast<qsizetype>(b.size() / sizeof(char16_t)), Qt::Uninitialized);
        std::memcpy(s.data(), b.data(), static_cast<size_t>(s.size()) * sizeof(char16_t));
        return QVariant(s);
    }
    case StoredCell::Storage::Blob: {
        // SQLite hands over no bytes for an empty value, and Qt makes a null array of them.
        if (cell.size == 0)
            return QVariant(QByteArray());
        const std::string_view b = bytes(cell);
        return QVariant(QByteArray(b.data(), static_cast<qsizetype>(b.size())));
    }
    case StoredCell::Storage::Null:
        break;
    }
    return {};
}

std::string RowCache::text(const StoredCell& cell) const
{
    // Plain UTF-8 is copied as it is, without a detour through QString. Other kinds are formatted
    // by the variant, so the integer 42 gives "42".
    if (cell.storage == StoredCell::Storage::Text)
        return std::string(bytes(cell));
    return storedText(variant(cell));
}

Tqn::Value RowCache::propertyValue(const StoredCell& cell, int type) const
{
    // The usual pairs of field type and stored value, straight; every other pair (a value
    // of another kind than its column's, dates, times, colours) through the variant.
    switch (cell.storage) {
    case StoredCell::Storage::Null:
        return {};
    case StoredCell::Storage::Integer:
        if (type == PT::Image)
            return Tqn::Value::fromInteger(cell.integer);
        // The number that marks an empty integer field becomes an empty value here; an image's
        // number above is passed on without that test.
        if (type == PT::Integer)
            return cell.integer == Tqn::PropertySentinel::kEmptyInteger ? Tqn::Value()
                                                                        : Tqn::Value::fromInteger(cell.integer);
        // Only 0 and 1 are answers; a stored 2 gives an empty value and not "yes".
        if (type == PT::YesNo)
            return cell.integer == 0 || cell.integer == 1 ? Tqn::Value::fromBool(cell.integer == 1) : Tqn::Value();
        // SQLite may hold a whole number as an integer even for a real field, so 3 is widened to
        // 3.0 and treated as the Real case does.
        if (Tqn::isRealPropertyType(type))
            return Tqn::decimalPropertyValue(static_cast<double>(cell.integer));
        break;
    case StoredCell::Storage::Real:
        if (Tqn::isRealPropertyType(type))
            return Tqn::decimalPropertyValue(cell.real);
        break;
    case StoredCell::Storage::Text:
        if (type == PT::Text || type == PT::MultilineText)
            return Tqn::Value::fromText(std::string(bytes(cell)));
        break;
    case StoredCell::Storage::Blob:
        if (type == PT::Data)
            return Tqn::Value::fromText(std::string(bytes(cell)));
        break;
    case StoredCell::Storage::Text16:
        break;
    }
    return storedPropertyValue(variant(cell), type);
}

QVariant ItemRow::variant(size_t i) const
{
    // A cache pointer decides the source. The row owns neither the cache nor the values, so
    // whichever it views has to outlive it, and i must be below size().
    return m_cache != nullptr ? m_cache->variant(m_cache->cell(m_row, i)) : m_values[i];
}

std::string ItemRow::text(size_t i) const
{
    return m_cache != nullptr ? m_cache->text(m_cache->cell(m_row, i)) : storedText(m_values[i]);
}

Tqn::Value ItemRow::propertyValue(size_t i, int type) const
{
    return m_cache != nullptr ? m_cache->propertyValue(m_cache->cell(m_row, i), type)
                              : storedPropertyValue(m_values[i], type);
}

} // namespace LibraryModule
