#pragma once
// The table of a quote: one row per item (taxable items first, the tax-exempt ones after the
// subtotal with taxes), the subtotal, taxes and total rows, and the library's view of every
// item (its current pricing, a slab's availability). The quote frame shows it and the PDF
// export prints the same texts; neither edits through it.

#include <QtCore/QAbstractTableModel>
#include <QtGui/QFont>

#include <cstdint>
#include <optional>
#include <vector>

#include "workshop/quote/model/QuoteData.h"

namespace QuoteModule {

class PriceSource;

class QuoteTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        TypeColumn,
        StatusColumn,
        NameColumn,
        LengthPriceColumn,
        LengthColumn,
        AreaPriceColumn,
        AreaColumn,
        ItemPriceColumn,
        QuantityColumn,
        CurrencyColumn,
        TotalColumn,
        LibraryTotalColumn,
        RemarksColumn,
        ColumnCount,
    };
    // Row codes of the summary rows; item rows carry their item index.
    static constexpr int kSubtotalRow = -2;
    static constexpr int kSubtotalWithTaxesRow = -3;
    static constexpr int kTaxesRow = -4;
    static constexpr int kTotalRow = -5;
    enum Status { Available = 0, Reserved = 1, Unavailable = 2 };

    // The quote must outlive the model; prices are looked up through the source (none: no
    // library and no slab database).
    QuoteTableModel(const QuoteData* quote, const QFont& font, PriceSource* prices, QObject* parent = nullptr);

    // Rebuilds rows, library copies, statuses and sums; true when a library price differs
    // from an item's. Views are not told: the caller resets them.
    bool refresh();
    // The row codes refresh gives the quote: the taxable items, the summary rows, the exempt
    // items after the subtotal with taxes when there are any, the total.
    static std::vector<int> rowCodesOf(const QuoteData& quote);
    const std::vector<int>& rowCodes() const { return m_rows; }
    // Tells views that every cell may show another text, the rows staying as they were.
    void announceChangedCells();

    // 0 item, 1 subtotal without taxes, 2 taxes, 3 subtotal with taxes, 4 total.
    int rowKind(int row) const;
    int rowCode(int row) const { return m_rows.at(static_cast<size_t>(row)); }
    bool libraryPriceDiffers(size_t itemIndex) const;
    // The library gives the item another name now (renamed there); "Update all" takes it.
    bool libraryNameDiffers(size_t itemIndex) const;
    const std::optional<QuoteItem>& libraryItem(size_t itemIndex) const { return m_library.at(itemIndex); }
    int status(size_t itemIndex) const { return m_status.at(itemIndex); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Which area an area-priced row is priced by (its tool tip in the Area column).
    static QString areaToolTip(const QuoteItem& item);
    // How the row's prices are printed: with the decimals that make its total from its
    // printed figures, or with 2 where none do (printedPricesOf).
    const PrintedPrices& printedPrices(size_t itemIndex) const { return m_printed.at(itemIndex); }
    // Whether a row's printed figures do not make its total (an area shown rounded): the
    // printed page then says so in roundedRowsText, and the row's total cell in its tool tip.
    bool hasRoundedRows() const;
    static QString roundedRowsText();

private:
    QString itemText(const QuoteItem& item, size_t index, int column) const;
    QString summaryText(int code, int column) const;

    const QuoteData* m_quote;
    PriceSource* m_prices;
    QFont m_normal;
    QFont m_bold;
    QFont m_italic;
    std::vector<std::optional<QuoteItem>> m_library;
    std::vector<int> m_status;
    std::vector<PrintedPrices> m_printed;
    std::vector<int> m_rows;
    QuoteSums m_sums;
    QuoteSums m_librarySums;
};

} // namespace QuoteModule
