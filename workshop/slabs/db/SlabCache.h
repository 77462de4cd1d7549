#pragma once
// The local cache of a slab folder ("cached.db"): one row per slab with its field values,
// status counts, image number, material and file time, and beside it the geometry document and
// the list thumbnail. Every list, filter, total and preview reads here instead of opening slab
// files on a share. The cache is written only by the slab database on the GUI thread; a long
// job on a worker reads it through a read-only connection of its own (the file is in WAL mode,
// so that reader never waits for the writer).

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QPixmap>
#include <QtSql/QSqlQuery>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "widgets/db/PropertyTable.h"
#include "workshop/slabs/db/SlabFields.h"

namespace Tqn {
class SqlConnection;
}

namespace SlabInventoryModule {

// The file name of the cache inside the local slab folder.
inline constexpr const char* kCacheFileName = "cached.db";

class SlabCache {
public:
    // The parts of a row that an update rewrites; absent parts stay as they are.
    struct Update {
        std::optional<Tqn::Slab> slab; // material and geometry
        std::optional<SlabStatusCounts> counts;
        std::optional<std::string> name;
        std::optional<std::vector<Tqn::Property>> properties;
        std::optional<QByteArray> thumbnail;
    };

    // Creates the tables that are missing and adds the columns an older cache lacks.
    explicit SlabCache(Tqn::SqlConnection& connection);

    Tqn::SqlConnection& connection() const { return m_table.connection(); }
    const std::vector<SlabField>& fields() const { return m_table.fields(); }
    // Replaces the field definitions (columns follow); false, unchanged, when that fails.
    bool setFields(std::vector<SlabField> fields);

    void insertSlab(int64_t lastModified, const Tqn::Slab& slab, const SlabStatusCounts& counts, int32_t imageId,
        const QByteArray& thumbnail);
    void updateSlab(int64_t lastModified, const Tqn::LibraryId& id, const Update& update);
    void removeSlab(const Tqn::LibraryId& id);

    // The slab as cached without its picture; an empty slab when there is no such row.
    Tqn::Slab slab(const Tqn::LibraryId& id) const;
    std::optional<int64_t> lastModified(const Tqn::LibraryId& id) const;
    SlabStatusCounts statusCounts(const Tqn::LibraryId& id) const;
    QByteArray thumbnailBytes(const Tqn::LibraryId& id) const;
    QPixmap thumbnail(const Tqn::LibraryId& id) const;
    int32_t imageId(const Tqn::LibraryId& id) const;
    Tqn::LibraryId materialId(const Tqn::LibraryId& id) const;
    bool contains(const Tqn::LibraryId& id) const;

    // SELECT column FROM table WHERE id = ?, executed; the building block of the single reads.
    QSqlQuery selectValue(const Tqn::LibraryId& id, const QString& column, const QString& table) const;

    // Fills Length, Width and Area from the geometry when the first row lacks any of them.
    void fillDimensions();

private:
    Tqn::PropertyTable m_table;
};

// What a slab row's id and file time are, in the table's order; an id that is not 20 bytes
// long gives the all-zero id.
std::vector<std::pair<Tqn::LibraryId, int64_t>> cachedModificationTimes(Tqn::SqlConnection& connection);
// The image numbers the cached slabs use, 0 included.
std::set<int32_t> cachedImageIds(Tqn::SqlConnection& connection);
// The cached slabs of that name (compared exactly).
std::vector<Tqn::LibraryId> cachedSlabsNamed(Tqn::SqlConnection& connection, const QString& name);
// The cached slabs that show the picture of that number (0: the slabs without one).
std::vector<Tqn::LibraryId> cachedSlabsWithImage(Tqn::SqlConnection& connection, int32_t imageId);

// Opens the cache file (":memory:" for none) and turns on write-ahead logging for a file.
// Throws std::runtime_error "Cannot open database." as openSqliteDatabase does.
std::unique_ptr<Tqn::SqlConnection> openCacheConnection(const QString& path);

} // namespace SlabInventoryModule
