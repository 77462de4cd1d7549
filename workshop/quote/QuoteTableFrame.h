#pragma once
// The widget of the quote table: the items with their sums and the library's view of each
// item, over a copy of the quote it was last given (snapshots share their items, so the copy
// is cheap and the frame's history may move on meanwhile). Prices are read once per quote
// through a price source that lives only as long as the refresh.

#include <QtWidgets/QFrame>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/quote/model/QuoteData.h"

class QTableView;

namespace QuoteModule {

class QuoteTableModel;

// The library module's open library and the slab stock's source that slabs makes, seen as one;
// null when neither is there. Quote does not link the slab stock: the program lends its source
// (installQuoteModule), and without one a quote has no slab prices.
std::unique_ptr<PriceSource> modulePriceSource(const PriceSourceFactory& slabs = {});

class QuoteTableFrame : public QFrame {
    Q_OBJECT
public:
    explicit QuoteTableFrame(QWidget* parent = nullptr);
    ~QuoteTableFrame() override;

    void setPriceSources(PriceSourceFactory factory);

    // A new model over a copy of the quote, the library total hidden.
    void setQuote(const QuoteData& quote);
    // Recomputes library copies, statuses and sums of the shown quote and resets the view;
    // true when a library price differs from an item's.
    bool refresh();

    // Shows the library total beside the item totals (fitted to its contents) or hides it.
    void setLibraryTotalVisible(bool visible);

    // The item index of the first selected row; -1 without one or on a summary row.
    int selectedItemIndex() const;
    std::optional<QuoteItem> libraryItem(size_t itemIndex) const;

    QTableView* tableView() const { return m_view; }
    QuoteTableModel* model() const { return m_model.get(); }
    const QuoteData& quote() const { return *m_quote; }

signals:
    void itemDoubleClicked();
    void selectionChanged();

private:
    class RefreshSource;
    void updateInPlace(const QuoteData& quote);
    void fitColumns();
    // Widens the columns that the cells of the rows do not fit in.
    void widenColumns(const std::vector<int>& rows);
    QTableView* m_view;
    PriceSourceFactory m_factory;
    std::unique_ptr<RefreshSource> m_source;
    std::unique_ptr<QuoteData> m_quote;
    std::unique_ptr<QuoteTableModel> m_model;
};

} // namespace QuoteModule
