#pragma once
// The library's prices, material pictures and profile shapes for a quote, read from the open
// library inside one read session: make one source for a whole quote, table refresh, price
// check or export, and drop it when done (the session keeps other workstations from writing
// the library meanwhile, and every look-up sees the same file).

#include <QtCore/QByteArray>
#include <QtCore/QVariant>
#include <QtSql/QSqlQuery>

#include <array>

#include <cstdint>
#include <optional>
#include <vector>

#include "workshop/library/LibraryDatabase.h"
#include "workshop/quote/model/LibraryPricing.h"

namespace QuoteModule {

class LibraryPriceSource : public PriceSource {
public:
    // The database must outlive the source.
    explicit LibraryPriceSource(LibraryModule::LibraryDatabase& database);
    ~LibraryPriceSource() override;
    LibraryPriceSource(const LibraryPriceSource&) = delete;
    LibraryPriceSource& operator=(const LibraryPriceSource&) = delete;

    // The item tables and the custom items; slabs are the slab inventory's.
    bool hasTable(PriceTable table) const override;
    PriceField field(PriceTable table, const QByteArray& id, int32_t fieldId) override;
    std::optional<SlabCounts> slabStatusCounts(const QByteArray&) override { return std::nullopt; }
    QImage materialPicture(const Tqn::LibraryId& id) override;
    bool hasProfileShapes() const override;
    Tqn::Profile profileRecord(const Tqn::LibraryId& id) override;

    // The stored value of a field as the property database hands it over: a number (the
    // empty mark included), a text, or nothing for NULL.
    static Tqn::Value storedValue(const QVariant& stored);

private:
    // The price and picture columns a table has, read by one prepared statement per table.
    struct Statement {
        bool prepared = false;
        std::vector<int32_t> fieldIds;
        QSqlQuery query;
    };
    bool readRow(PriceTable table, const LibraryModule::LibraryTable& records, const QByteArray& id);

    LibraryModule::LibraryDatabase& m_database;
    LibraryModule::LibraryReadSession m_session;
    std::array<Statement, 5> m_statements; // by PriceTable
    // The last row read: an item's prices are its row's fields, read with one statement.
    std::optional<PriceTable> m_rowTable;
    QByteArray m_rowId;
    bool m_rowFound = false;
    const std::vector<int32_t>* m_rowFields = nullptr;
    std::vector<QVariant> m_row;
};

} // namespace QuoteModule
