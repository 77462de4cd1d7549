#pragma once
// The rows of one item table held for a read session, and the view of one row that the
// look-ups build items from. A session reads a table in one pass through SQLite's own
// statement interface and keeps each value in nine bytes (its kind, and its number or where
// its bytes lie), texts and bytes in one block: nothing allocated per cell or per row, and
// little memory to touch. Every cell answers exactly what the same value read through Qt's
// SQLite driver answers.

#include "base/text/ValueFormatterValue.h"
#include "sketch/LibraryItemId.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace LibraryModule {

// One stored value as SQLite hands it over, decoded from the cache on each access. Texts
// that SQLite and Qt would not turn into the same characters by the same rules (bytes that
// are no plain UTF-8, a database kept in UTF-16) are kept in the UTF-16 that Qt's driver
// reads.
struct StoredCell {
    enum class Storage : uint8_t { Null, Integer, Real, Text, Text16, Blob };
    union {
        int64_t integer = 0;
        double real;
        uint64_t offset; // Text, Text16 and Blob: where the bytes start in the cache's block
    };
    uint32_t size = 0; // bytes
    Storage storage = Storage::Null;
};

class RowCache {
public:
    static constexpr size_t kIdSize = 20;

    // Reads the id and the columns (our own names) of every row of the table. False, with
    // the cache empty, when there are no columns or the table cannot be read to its end.
    [[nodiscard]] bool fill(sqlite3* database, const QString& table, const std::vector<QString>& columns);
    void clear();

    size_t width() const { return m_width; }
    size_t rowCount() const { return m_width == 0 ? 0 : m_kinds.size() / m_width; }
    // The row stored under the id's 20 bytes (rows whose id is no 20-byte value are never
    // found). Look-ups in id order, as the ids of a table come, are answered without a search.
    std::optional<size_t> find(const std::array<uint8_t, kIdSize>& key);
    std::optional<size_t> find(const QByteArray& id);
    // The id's stored bytes (LibraryId::toByteArray), without allocating them.
    static std::array<uint8_t, kIdSize> keyOf(const Tqn::LibraryId& id);
    StoredCell cell(size_t row, size_t column) const;

    // The cell as Qt's driver reads it: a null variant, qlonglong, double, QString or QByteArray.
    QVariant variant(const StoredCell& cell) const;
    // The cell's text in UTF-8 as the variant's toString() gives it; empty for a null cell.
    std::string text(const StoredCell& cell) const;
    // The value of a field of that property type, as converting the variant gives it.
    Tqn::Value propertyValue(const StoredCell& cell, int type) const;

private:
    struct IndexEntry {
        std::array<uint8_t, kIdSize> key;
        uint32_t row;
    };

    std::string_view bytes(const StoredCell& cell) const
    {
        return std::string_view(m_bytes.data() + cell.offset, cell.size);
    }
    // Stores the bytes after their 4-byte length; their kind and where they lie as the cell.
    void append(StoredCell::Storage storage, const void* data, int size);

    size_t m_width = 0;
    // Row after row, one kind and one payload per cell: the integer, the real's bits, or
    // where the bytes' length lies in m_bytes.
    std::vector<StoredCell::Storage> m_kinds;
    std::vector<int64_t> m_payload;
    std::vector<char> m_bytes;
    // Sorted by key; m_next is the entry after the last one found.
    std::vector<IndexEntry> m_index;
    size_t m_next = 0;
};

// One row handed to the item builders: the values a statement read, or a row of a session's
// cache. Empty when there is no such item.
class ItemRow {
public:
    ItemRow() = default;
    explicit ItemRow(std::span<const QVariant> values)
        : m_values(values)
        , m_size(values.size())
    {
    }
    ItemRow(const RowCache& cache, size_t row)
        : m_cache(&cache)
        , m_row(row)
        , m_size(cache.width())
    {
    }

    bool empty() const { return m_size == 0; }
    size_t size() const { return m_size; }
    QVariant variant(size_t i) const;
    std::string text(size_t i) const;
    Tqn::Value propertyValue(size_t i, int type) const;

private:
    const RowCache* m_cache = nullptr;
    size_t m_row = 0;
    std::span<const QVariant> m_values;
    size_t m_size = 0;
};

// The ids that a statement without bound values lists in its first column, read through
// SQLite's own interface: what LibraryId::fromByteArray makes of each value as Qt's driver
// reads it, up to the end or the first failing step. None when the statement cannot be
// prepared.
std::optional<std::vector<Tqn::LibraryId>> readItemIds(sqlite3* database, const QString& sql);

// A stored value as a field of that type holds it (what a look-up without a session gives).
Tqn::Value storedPropertyValue(const QVariant& stored, int type);
// The stored value's text in UTF-8; empty for a null value.
std::string storedText(const QVariant& stored);

} // namespace LibraryModule
