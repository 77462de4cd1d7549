/*
 * Shows a quote as a table and keeps its library prices up to date. The frame owns a copy of the
 * quote and a model that reads from it, so both are replaced or updated together. Price sources
 * are opened for one refresh only: the model holds a lasting RefreshSource, whose target is set
 * just before the model reads and cleared right after. setQuote updates the existing model when
 * the rows stay the same and otherwise builds a new one, which also brings a new selection model
 * to connect to. Row codes tie the two sides together: zero or more is an item's index, a negative
 * code is a sum.
 */
#include "workshop/quote/QuoteTableFrame.h"

#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableView>

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Numbers.h"

#include "workshop/draw/panels/ToolbarButton.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/quote/model/LibraryPriceSource.h"
#include "workshop/quote/model/QuoteTableModel.h"

namespace QuoteModule {

namespace {

// The library with the source over it and the slab stock's source, kept together so that the
// library's read session ends with the refresh. The holder comes first: it is built before the
// combined source takes its pointers and goes after it.
struct SourceHolder {
    // The order of the members matters: library refers to the database, and members are destroyed
    // in reverse, so the database goes last.
    std::shared_ptr<LibraryModule::LibraryDatabase> database;
    std::unique_ptr<PriceSource> library;
    std::unique_ptr<PriceSource> slabs;

    SourceHolder(
        std::shared_ptr<LibraryModule::LibraryDatabase> libraryDatabase, std::unique_ptr<PriceSource> slabSource)
        : database(std::move(libraryDatabase))
        , slabs(std::move(slabSource))
    {
        if (database)
            library = std::make_unique<LibraryPriceSource>(*database);
    }
};

// SourceHolder has to stay the first base. Bases are built in the order they are listed, and
// CombinedPriceSource is given pointers that must exist by then; either may be null when that
// source is not available.
class ModulePriceSource : private SourceHolder, public CombinedPriceSource {
public:
    ModulePriceSource(
        std::shared_ptr<LibraryModule::LibraryDatabase> libraryDatabase, std::unique_ptr<PriceSource> slabSource)
        : SourceHolder(std::move(libraryDatabase), std::move(slabSource))
        , CombinedPriceSource(library.get(), slabs.get())
    {
    }
};

} // namespace

// Gives null when there is neither a library nor a slab source, which the table treats as having
// no database. One of the two is enough for a combined source.
std::unique_ptr<PriceSource> modulePriceSource(const PriceSourceFactory& slabs)
{
    std::shared_ptr<LibraryModule::LibraryDatabase> library
        = LibraryModule::Module::exists() ? LibraryModule::Module::instance().database() : nullptr;
    std::unique_ptr<PriceSource> slabSource = slabs ? slabs() : nullptr;
    if (!library && !slabSource)
        return nullptr;
    return std::make_unique<ModulePriceSource>(std::move(library), std::move(slabSource));
}

// What the model holds while it lives: a source that passes every look-up on to the source of
// the refresh under way, and answers "no database" between refreshes.
class QuoteTableFrame::RefreshSource : public PriceSource {
public:
    // Borrowed, not owned: it points into a source local to the function that runs the refresh,
    // and must be null again before that source goes.
    PriceSource* target = nullptr;

    bool hasTable(PriceTable table) const override { return target && target->hasTable(table); }
    PriceField field(PriceTable table, const QByteArray& id, int32_t fieldId) override
    {
        return target ? target->field(table, id, fieldId) : PriceField {};
    }
    std::optional<SlabCounts> slabStatusCounts(const QByteArray& id) override
    {
        return target ? target->slabStatusCounts(id) : std::nullopt;
    }
    QImage materialPicture(const Tqn::LibraryId& id) override
    {
        return target ? target->materialPicture(id) : QImage();
    }
    QImage slabThumbnail(const Tqn::LibraryId& id) override { return target ? target->slabThumbnail(id) : QImage(); }
    bool hasProfileShapes() const override { return target && target->hasProfileShapes(); }
    Tqn::Profile profileRecord(const Tqn::LibraryId& id) override
    {
        return target ? target->profileRecord(id) : Tqn::Profile();
    }
};

QuoteTableFrame::QuoteTableFrame(QWidget* parent)
    : QFrame(parent)
    , m_factory([] { return modulePriceSource(); })
    , m_source(std::make_unique<RefreshSource>())
    , m_quote(std::make_unique<QuoteData>())
{
    setObjectName(QStringLiteral("QuoteTableFrameClass"));
    resize(400, 320);
    setFrameShadow(QFrame::Sunken);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("tableView"));
    layout->addWidget(m_view);
    m_view->setStyleSheet(
        QStringLiteral("selection-background-color: rgb(105, 169, 211);\nselection-color: rgb(255, 255, 255);"));
    m_view->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_view->setAlternatingRowColors(true);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setShowGrid(false);
    m_view->setSortingEnabled(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->verticalHeader()->hide();
    DrawingModule::setInactiveHighlight(m_view);
    m_view->setItemDelegate(new DrawingModule::NoVisibleFocusItemDelegate(m_view));
    connect(m_view, &QTableView::doubleClicked, this, [this] { emit itemDoubleClicked(); });
    // Gives the view a model from the start. m_model is still null here, so this call takes the
    // rebuilding path.
    setQuote(QuoteData());
}

QuoteTableFrame::~QuoteTableFrame()
{
    // The frame's members are destroyed before its child widgets, so the view lets go of the model
    // while the model still exists.
    m_view->setModel(nullptr);
}

void QuoteTableFrame::setPriceSources(PriceSourceFactory factory)
{
    m_factory = std::move(factory);
}

void QuoteTableFrame::setQuote(const QuoteData& quote)
{
    // clearSelection emits selectionChanged, so listeners learn that nothing is selected; the
    // view's own reset further down clears without a signal.
    if (QItemSelectionModel* selection = m_view->selectionModel())
        selection->clearSelection();
    // An edit that keeps the rows (a price, a quantity, an area) updates the model in place:
    // the view keeps its columns and fits again only where a changed text no longer fits.
    if (m_model && Ulv::exactlyEqual(quote.exchangeRate, m_quote->exchangeRate) && quote.currency == m_quote->currency
        && quote.items.size() == m_quote->items.size() && QuoteTableModel::rowCodesOf(quote) == m_model->rowCodes()) {
        // Reached only with equal rate, currency, item count and row codes. A new quantity for one
        // item comes here; an added item changes the count and needs a new model.
        updateInPlace(quote);
        return;
    }
    m_view->reset();
    // The model keeps a pointer to this copy. Held on the heap, the copy keeps its address when
    // m_quote takes it over below.
    auto copy = std::make_unique<QuoteData>(quote);
    std::unique_ptr<PriceSource> source = m_factory ? m_factory() : nullptr;
    m_source->target = source.get();
    auto model = std::make_unique<QuoteTableModel>(copy.get(), font(), m_source.get());
    m_source->target = nullptr;
    // setModel creates a new selection model but does not delete the previous one. Deleting it
    // also removes its connection to this frame.
    QItemSelectionModel* old = m_view->selectionModel();
    m_view->setModel(model.get());
    delete old;
    // The old model is released before the old quote it points to, so these two assignments must
    // keep their order.
    m_model = std::move(model);
    m_quote = std::move(copy);
    m_view->setColumnHidden(QuoteTableModel::LibraryTotalColumn, true);
    // The columns are fitted here and widened by edits, not left to fit themselves: a header
    // that fits its contents measures a thousand rows of every column on each change of a
    // cell.
    QHeaderView* header = m_view->horizontalHeader();
    // The call for all sections comes first, as it would otherwise undo the stretching of the name
    // column.
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(QuoteTableModel::NameColumn, QHeaderView::Stretch);
    fitColumns();
    connect(
        m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit selectionChanged(); });
}

void QuoteTableFrame::updateInPlace(const QuoteData& quote)
{
    // Collects the rows whose texts may have grown. This has to happen before the new quote is
    // assigned, since shown refers to the very object that is overwritten. With row codes 0, 1, -1
    // and a change in item 1, rows 1 and 2 are collected.
    std::vector<int> changedRows;
    const std::vector<int>& rows = m_model->rowCodes();
    const QuoteData& shown = *m_quote;
    for (size_t row = 0; row < rows.size(); ++row) {
        const int code = rows[row];
        // The sums change with any item.
        if (code < 0 || !quote.items[static_cast<size_t>(code)].sameObject(shown.items[static_cast<size_t>(code)]))
            changedRows.push_back(static_cast<int>(row));
    }
    *m_quote = quote;
    std::unique_ptr<PriceSource> source = m_factory ? m_factory() : nullptr;
    m_source->target = source.get();
    (void)m_model->refresh();
    m_source->target = nullptr;
    // The cells are announced only after the refresh is complete, so the view fetches finished
    // values.
    m_model->announceChangedCells();
    if (!m_view->isColumnHidden(QuoteTableModel::LibraryTotalColumn))
        m_view->setColumnHidden(QuoteTableModel::LibraryTotalColumn, true);
    widenColumns(changedRows);
}

// Fits the visible columns to their contents, then makes room for the sums. The name column is
// left out because it takes the remaining width.
void QuoteTableFrame::fitColumns()
{
    for (int column = 0; column < QuoteTableModel::ColumnCount; ++column) {
        if (column != QuoteTableModel::NameColumn && !m_view->isColumnHidden(column))
            m_view->resizeColumnToContents(column);
    }
    // The view measures the rows from the top only as far as a thousand: the sums at the
    // bottom of a long quote get their room as well.
    std::vector<int> summaries;
    const std::vector<int>& rows = m_model->rowCodes();
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row] < 0)
            summaries.push_back(static_cast<int>(row));
    }
    widenColumns(summaries);
}

// Widens columns for the given rows and never narrows them. A column 80 wide with cells needing 70
// and 95 becomes 95; with 70 and 60 it stays at 80. Hidden columns are passed over, so a column
// shown later has to be fitted then, as setLibraryTotalVisible does.
void QuoteTableFrame::widenColumns(const std::vector<int>& rows)
{
    for (int column = 0; column < QuoteTableModel::ColumnCount; ++column) {
        if (column == QuoteTableModel::NameColumn || m_view->isColumnHidden(column))
            continue;
        int width = m_view->columnWidth(column);
        for (const int row : rows)
            width = std::max(width, m_view->sizeHintForIndex(m_model->index(row, column)).width());
        if (width > m_view->columnWidth(column))
            m_view->setColumnWidth(column, width);
    }
}

void QuoteTableFrame::setLibraryTotalVisible(bool visible)
{
    m_view->setColumnHidden(QuoteTableModel::LibraryTotalColumn, !visible);
    if (visible)
        m_view->resizeColumnToContents(QuoteTableModel::LibraryTotalColumn);
}

// Reads the prices again from a newly opened source and returns the model's answer on whether they
// differ. The quote itself is not replaced.
bool QuoteTableFrame::refresh()
{
    std::unique_ptr<PriceSource> source = m_factory ? m_factory() : nullptr;
    m_source->target = source.get();
    const bool differs = m_model->refresh();
    m_source->target = nullptr;
    // The reset also drops the selection, without selectionChanged being emitted.
    m_view->reset();
    return differs;
}

// Gives the index into the quote's items, not the table row, and -1 when nothing or a sum is
// selected. With row codes 0, 1, -1, row 1 gives 1 and row 2 gives -1.
int QuoteTableFrame::selectedItemIndex() const
{
    const QItemSelectionModel* selection = m_view->selectionModel();
    if (selection == nullptr || m_model == nullptr)
        return -1;
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return -1;
    const int code = m_model->rowCode(rows.front().row());
    return code >= 0 ? code : -1;
}

// An index past the end gives an empty result, so one kept from an earlier, longer quote does not
// reach the model.
std::optional<QuoteItem> QuoteTableFrame::libraryItem(size_t itemIndex) const
{
    if (m_model == nullptr || itemIndex >= m_quote->items.size())
        return std::nullopt;
    return m_model->libraryItem(itemIndex);
}

} // namespace QuoteModule
