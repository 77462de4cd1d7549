/*
 * Answers price questions from the slab cache alone. An id arrives as raw bytes and is checked for
 * its length before it becomes a library id; a field is looked up among the cache's definitions
 * before its column is queried. The source keeps no data of its own, so each answer is what the
 * cache holds at that moment.
 */
#include "workshop/slabs/db/SlabPriceSource.h"

#include <QtSql/QSqlQuery>

#include "widgets/db/PropertyTable.h"
#include "widgets/db/PropertyValues.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/slabs/db/SlabCache.h"
#include "workshop/slabs/db/SlabDatabase.h"

namespace SlabInventoryModule {

using QuoteModule::PriceField;
using QuoteModule::PriceTable;

namespace {

// The length is settled before the conversion: 19 or 21 bytes give none.
std::optional<Tqn::LibraryId> slabIdOf(const QByteArray& id)
{
    if (id.size() != 20)
        return std::nullopt;
    return Tqn::LibraryId::fromByteArray(id);
}

} // namespace

SlabPriceSource::SlabPriceSource(SlabDatabase& database)
    : m_database(database)
{
}

bool SlabPriceSource::hasTable(PriceTable table) const
{
    return table == PriceTable::Slabs;
}

PriceField SlabPriceSource::field(PriceTable table, const QByteArray& id, int32_t fieldId)
{
    if (table != PriceTable::Slabs)
        return {};
    SlabCache& cache = m_database.cache();
    const SlabField* definition = nullptr;
    for (const SlabField& f : cache.fields())
        if (f.fieldId == fieldId)
            definition = &f;
    // An undefined field is told apart from an unknown slab, and no column name is built for it.
    if (!definition)
        return { PriceField::NoField, {} };
    const std::optional<Tqn::LibraryId> slab = slabIdOf(id);
    if (!slab)
        return { PriceField::NoRow, {} };
    QSqlQuery q = cache.selectValue(
        *slab, Tqn::PropertyTable::columnNameOfId(fieldId), QString::fromLatin1(Workshop::Db::kSlabsTable));
    // A query that failed also has no next row, so it too is answered with NoRow.
    if (!q.next())
        return { PriceField::NoRow, {} };
    // The field's type steers both conversions, from the SQL value to a variant and from that to
    // the property value.
    const int type = definition->type;
    return { PriceField::Stored, Tqn::variantToPropertyValue(Tqn::sqlValueToVariant(type, q.value(0)), type) };
}

std::optional<QuoteModule::PriceSource::SlabCounts> SlabPriceSource::slabStatusCounts(const QByteArray& id)
{
    const std::optional<Tqn::LibraryId> slab = slabIdOf(id);
    // A malformed id gets zero counts rather than no answer, the same as a slab the cache does not
    // know.
    if (!slab)
        return SlabCounts {};
    const SlabStatusCounts counts = m_database.cache().statusCounts(*slab);
    return SlabCounts { counts.available, counts.reserved, counts.sold };
}

QImage SlabPriceSource::slabThumbnail(const Tqn::LibraryId& id)
{
    return QuoteModule::decodeStoredPicture(m_database.cache().thumbnailBytes(id));
}

} // namespace SlabInventoryModule
