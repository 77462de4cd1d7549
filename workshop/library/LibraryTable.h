#pragma once
// One item table of a library (materials, cutouts, profiles, miscellaneous items or
// cutting operations): a property table whose ids are library ids, with the library's
// identity, its shape editor, its naming function and its catalog restriction.

#include "base/Result.h"
#include "sketch/LibraryItemId.h"
#include "widgets/db/PropertyTable.h"
#include "workshop/library/LibraryFields.h"
#include "workshop/library/LibraryRowCache.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace LibraryModule {

class NativeStatement;
class ShapeEditor;
using Tqn::RecordValues;
class LibraryTable;

// The insert that writes every column insertRecord writes for an item: the id, the catalog
// columns (0) and every field, a field a record leaves out taking the value insertRecord
// would give it; `row` holds one record's values in statement order.
struct ItemRowLayout {
    ItemRowLayout(const LibraryTable& table, const std::vector<QString>& catalogs);
    // The record's values into `row` (pointing into `values` and `id`); false when a key
    // names no field.
    bool fill(const QVariant& id, const RecordValues& values);

    QString sql;
    bool allColumnsPresent = true; // every field's column is in the table
    size_t catalogCount = 0;
    std::vector<QVariant> fallbacks; // by field
    QHash<QString, size_t> positionOf; // a field's column to its place in the statement
    std::vector<const QVariant*> row;
};

// insertItemWithId for many items in a row (an import): the statement of ItemRowLayout,
// prepared once and bound item after item. A record it cannot write that way (an id of the
// table's own library, a key that names no field) goes through insertItemWithId. Only while
// the table's fields and columns stay as they were when it was made.
class ItemsWithIdInserter {
public:
    explicit ItemsWithIdInserter(LibraryTable& table);
    ~ItemsWithIdInserter();
    ItemsWithIdInserter(const ItemsWithIdInserter&) = delete;
    ItemsWithIdInserter& operator=(const ItemsWithIdInserter&) = delete;

    // As insertItemWithId: false when the record cannot be inserted.
    bool insert(const Tqn::LibraryId& id, RecordValues values);

private:
    LibraryTable* m_table;
    std::unique_ptr<ItemRowLayout> m_layout;
    std::unique_ptr<QSqlQuery> m_query; // null when it could not be prepared
    std::unique_ptr<NativeStatement> m_native;
};

class LibraryTable : public Tqn::PropertyTable {
public:
    // Creates the record and field tables when missing and loads the field list, then
    // creates "nextIndex" when missing.
    LibraryTable(Tqn::SqlConnection& connection, ItemTable kind, ShapeEditor* editor);

    ItemTable kind() const { return m_kind; }
    // The 16 identity bytes of the library that new items carry.
    const QByteArray& libraryGuid() const { return m_libraryGuid; }
    void setLibraryGuid(const QByteArray& guid) { m_libraryGuid = guid; }
    ShapeEditor* shapeEditor() const { return m_shapeEditor; }
    bool hasImageScale() const { return m_kind == ItemTable::Materials; }
    QString displayName(const Tqn::PropertyInfo& field) const;

    // Adds the fields after the table's own, each a column (a custom field given as
    // FieldId::FirstCustom gets an id of its own): the ids they have then, in their order;
    // none, with the table as it was, when the table refuses them.
    std::optional<std::vector<int32_t>> addFields(const std::vector<Tqn::PropertyInfo>& added);

    // The field table as the file stores it: every column id an integer above 0 and every
    // type code 0 to 19. The first offending row's text, naming the table, otherwise none.
    std::optional<QString> validateFieldTable() const;

    // A new item with the next number of this library: every catalog column 0, the number
    // taken from and advanced in "nextIndex" in one transaction, so that a number is never
    // handed out twice. The null id when the record cannot be inserted (nothing changed).
    Tqn::LibraryId insertItem(RecordValues values);
    // insertItem for many records in one transaction, the next number read and stored once:
    // the ids in record order, the null id for a record that was refused; all null (nothing
    // changed) when the numbers cannot be stored.
    std::vector<Tqn::LibraryId> insertItems(std::vector<RecordValues> records);
    // An item under a given id (an import), in no catalog; an id of this library raises
    // its table's next number past it. False when the record cannot be inserted.
    bool insertItemWithId(const Tqn::LibraryId& id, RecordValues values);
    // Why the last write failed, in words a user reads (a system's reason naming the file): the
    // first row insertItems could not write, else the last statement on the table's connection;
    // empty when nothing failed.
    QString writeFailure() const;
    // Makes the items members of the catalogs as well (a catalog without a column here is
    // passed over). False when a row could not be changed.
    [[nodiscard]] bool addToCatalogs(const std::vector<Tqn::LibraryId>& ids, const std::vector<int32_t>& catalogIds);
    // insertItem, the new item a member of the catalogs, in one transaction: the new id, or
    // with nothing changed why either step failed, in words a user reads.
    Tqn::Result<Tqn::LibraryId> insertItemInCatalogs(RecordValues values, const std::vector<int32_t>& catalogIds);
    // Ids of the rows that satisfy the condition; a stored id of another length than 20
    // bytes gives the null id.
    std::vector<Tqn::LibraryId> itemIds(const Tqn::FilterClause& condition) const;
    // "cat_<id>" columns of the record table, by catalog id.
    std::vector<QString> catalogColumns() const;

    // The field values of the item in field order (empty: no such item). While the row cache
    // is on, the rows come from one SELECT of the whole table, read again after a change of
    // the field list; once the open transaction has written, while the cache is off, and
    // when the table could not be read in one pass, each call asks the file (so a write, or
    // its rollback to a savepoint, is always seen). The values lie in the cache or, when
    // read from the file, in `storage`; they stay valid until the next call on this table.
    ItemRow itemRecord(const Tqn::LibraryId& id, std::vector<QVariant>& storage);
    // Only for a caller that holds a read transaction (LibraryReadSession): then no other
    // connection can commit, and the cached rows stay what the file holds.
    void setRowCacheEnabled(bool enabled);
    bool rowCacheEnabled() const { return m_rowCacheEnabled; }

    // Columns with a meaning of their own (0: none).
    int32_t styleFieldId = 0;
    int32_t cuttingOperationFieldId = 0;
    int32_t toolFieldId = 0;
    int32_t toolTypeFieldId = 0;

private:
    bool insertCounted(const RecordValues& values);
    // The stored next number, 0 when it is damaged; none without a row.
    std::optional<int32_t> storedNextNumber();
    // The highest item number among the ids of this library's identity in the table (0: none).
    int32_t highestOwnNumber();
    bool storeNextNumber(bool rowExists, int64_t next);
    // insertItem, saying why a record was refused.
    Tqn::Result<Tqn::LibraryId> insertItemChecked(RecordValues values);

    void fillRowCache();

    ItemTable m_kind;
    ShapeEditor* m_shapeEditor;
    QByteArray m_libraryGuid;
    bool m_rowCacheEnabled = false;
    QString m_writeFailure; // why insertItems could not write, read before its rollback
    bool m_rowCacheFilled = false;
    // False when the last fill failed: look-ups then ask the file.
    bool m_rowCacheUsable = false;
    uint64_t m_rowCacheLayout = 0;
    RowCache m_rowCache;
};

// The ids of a table's rows under a condition (LibraryTable::itemIds).
std::vector<Tqn::LibraryId> selectItemIds(const LibraryTable& table, const Tqn::FilterClause& condition);

} // namespace LibraryModule
