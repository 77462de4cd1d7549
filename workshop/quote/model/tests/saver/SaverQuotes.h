#pragma once
// The two versions of a quote that the killed-save test's saver writes in turn, built the same
// way in the saver and in the test: big enough that a save takes a while, different in every
// price so that a torn file cannot pass for either.

#include <string>

#include "workshop/quote/model/QuoteData.h"

namespace QuoteSaver {

inline QuoteModule::QuoteData version(int which)
{
    QuoteModule::QuoteData quote;
    for (int i = 0; i < 3000; ++i) {
        QuoteModule::QuoteItem item(static_cast<QuoteModule::QuoteItem::Source>(i % 6));
        item.id.library.fill(static_cast<uint8_t>(1 + i % 5));
        item.id.item = i + 1;
        item.name = "Item " + std::to_string(i) + (which == 0 ? " first" : " second");
        item.pricing.unitPrice = (which == 0 ? 10.0 : 20.0) + i % 13;
        item.pricing.areaPrice = 0.0001 * (1 + i % 7);
        item.pricing.lengthPrice = 0.02;
        item.quantity = 1 + i % 3;
        item.length = 1234.5 + i;
        if (item.source == QuoteModule::QuoteItem::Material || item.source == QuoteModule::QuoteItem::InventorySlab)
            item.areaData = QuoteModule::QuoteItem::AreaData { QuoteModule::QuoteItem::ShapeArea, 4.5e6, 1.5e6 + i,
                1.8e6, {}, {} };
        quote.append(item);
    }
    return quote;
}

} // namespace QuoteSaver
