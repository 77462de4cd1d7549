#pragma once
// What the quote frame tells the user when a quote meets the library as it is now: the items
// the library no longer holds, whether a price or a name differs, and the update of every
// price and name. The frame asks and shows; this decides.

#include <QtCore/QStringList>

#include "workshop/quote/model/forward.h"

namespace QuoteModule {

class QuoteTableModel;

struct PriceCheck {
    // "name (type)" of every item without a library copy, in item order.
    QStringList removedItems;
    bool pricesDiffer = false;
    // An item the library gives another name now (renamed there), which the update takes.
    bool namesDiffer = false;
};

// Compares every item with its library copy in the model (built over the same quote).
PriceCheck checkPrices(const QuoteData& quote, const QuoteTableModel& model);

// Gives every item that has a library copy the copy's three prices, values and presence, and
// the name the library gives it now (write access: earlier snapshots keep theirs). The caller
// refreshes the model.
void updateAllPrices(QuoteData& quote, const QuoteTableModel& model);

} // namespace QuoteModule
