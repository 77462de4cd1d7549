#pragma once
// The slab inventory's side of a quote's prices: a slab's price and area price from the local
// slab cache, its status counts and its list thumbnail. The library's side comes from the
// library module; a quote combines both (QuoteModule::CombinedPriceSource).

#include <QtCore/QByteArray>
#include <QtGui/QImage>

#include <cstdint>
#include <optional>

#include "workshop/quote/model/LibraryPricing.h"

namespace SlabInventoryModule {

class SlabDatabase;

class SlabPriceSource : public QuoteModule::PriceSource {
public:
    // The database must outlive the source.
    explicit SlabPriceSource(SlabDatabase& database);

    // Only the slab table.
    bool hasTable(QuoteModule::PriceTable table) const override;
    QuoteModule::PriceField field(QuoteModule::PriceTable table, const QByteArray& id, int32_t fieldId) override;
    // The counts the cache holds; 0, 0, 0 for a slab it does not know.
    std::optional<SlabCounts> slabStatusCounts(const QByteArray& id) override;
    // The list thumbnail, decoded within the allocation limit; none when missing or damaged.
    QImage slabThumbnail(const Tqn::LibraryId& id) override;

private:
    SlabDatabase& m_database;
};

} // namespace SlabInventoryModule
