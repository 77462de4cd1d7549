/*
 * Sets a quote's items against the library copies held by the table model, matched by index alone,
 * and writes the copies' prices and names into the quote on request. Both functions only read the
 * model, so its rows must still follow the order of the quote's items when either is called.
 */
#include "workshop/quote/model/PriceCheck.h"

#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteTableModel.h"

namespace QuoteModule {

PriceCheck checkPrices(const QuoteData& quote, const QuoteTableModel& model)
{
    PriceCheck check;
    for (size_t i = 0; i < quote.items.size(); ++i) {
        const QuoteItem& item = *quote.items[i];
        const std::optional<QuoteItem>& copy = model.libraryItem(i);
        if (!copy) {
            check.removedItems.append(
                QString::fromStdString(item.name) + QStringLiteral(" (") + item.typeDisplayText() + QLatin1Char(')'));
            continue;
        }
        // Pricing's == allows small tolerances: a unit price 0.0005 away from the library's is no
        // difference, whereas names must match exactly.
        if (!check.pricesDiffer && !(item.pricing == copy->pricing))
            check.pricesDiffer = true;
        if (!check.namesDiffer && item.name != copy->name)
            check.namesDiffer = true;
    }
    return check;
}

void updateAllPrices(QuoteData& quote, const QuoteTableModel& model)
{
    for (size_t i = 0; i < quote.items.size(); ++i) {
        if (const std::optional<QuoteItem>& copy = model.libraryItem(i)) {
            QuoteItem& item = quote.items[i].write();
            item.pricing = copy->pricing;
            // The library's present name comes with its prices (a material renamed there).
            item.name = copy->name;
        }
    }
}

} // namespace QuoteModule
