#pragma once
// The catalogs of a library: table "catalogNames" (id, name, columnOrder). The item tables
// hold one membership column "cat_<id>" per catalog; a negative order marks an inactive
// catalog, and the active ones are offered in ascending order.

#include <QtCore/QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace Tqn {
class SqlConnection;
}

namespace LibraryModule {

struct CatalogRecord {
    int32_t id = 0;
    int32_t columnOrder = 0;
    QString name;

    bool operator==(const CatalogRecord& other) const = default;
};

class CatalogNameTable {
public:
    static constexpr int32_t kLastActiveOrder = 2147483647;

    // Creates the table when the connection has none.
    explicit CatalogNameTable(Tqn::SqlConnection& connection);

    // Ids are read as integers above 0 and orders as 32-bit integers: the table comes from
    // files of other workstations, and an id is spliced into column names. A row that is
    // neither is left out here and reported by validate().
    std::vector<CatalogRecord> activeCatalogs() const;
    std::vector<CatalogRecord> allCatalogs() const;
    // The text of the first row whose id or order is no such integer; none when all are.
    std::optional<QString> validate() const;

    bool updateCatalog(const CatalogRecord& record);
    // A positive order is kept at most one above the highest stored order (an empty table,
    // or one of inactive catalogs only, counts 0); 0 or below is stored as given. The new id, 0 on failure.
    int32_t insertCatalog(const QString& name, int32_t order);
    bool deleteCatalog(int32_t id);

private:
    std::vector<CatalogRecord> select(bool activeOnly) const;

    Tqn::SqlConnection* m_connection;
};

// "cat_<id>" for a catalog id above 0; none for any other id.
std::optional<QString> catalogColumnName(int32_t id);

} // namespace LibraryModule
