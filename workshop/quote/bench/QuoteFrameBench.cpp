// The Quote frame's editing, each figure beside its peer measured in the same run: one edit of
// a quote of 2,000 items (the snapshot pushed and the table rebuilt over it, as the item
// dialog's OK does) against refreshing the table of the same quote alone (goal: within 1.5x),
// and the memory that 1,000 undo steps hold against one copy of the items (goal: within 2x).
// Each bare peer runs first (its name starts with "BM_QuotePeer"); the frame's figures carry
// their own time ("ms"), the peer's ("bare_ms") and "x_bare"; the memory figures carry the
// bytes of one copy of the items ("items_bytes"), of the steps ("steps_bytes") and
// "x_items".

#include <benchmark/benchmark.h>

#include "workshop/library/bench/LibraryBenchSupport.h"

#include <malloc.h>

#include <QtCore/QTemporaryDir>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTableView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/SnapshotHistory.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/QuoteTableFrame.h"
#include "workshop/quote/model/LibraryPriceSource.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuoteTableModel.h"

namespace {

using LibraryBench::app;
using LibraryBench::PeerClock;
using QuoteModule::QuoteData;
using QuoteModule::QuoteItem;

constexpr int kLibraryMaterials = 100000;
constexpr int kItems = 2000;
constexpr int kUndoSteps = 1000;

// A material of the library as a quote prices it: its name, the file it came from, its
// prices and the candidates of its area.
QuoteItem materialItem(const Tqn::LibraryId& id, size_t n)
{
    QuoteItem item(QuoteItem::Material);
    item.id = id;
    item.name = "Material " + std::to_string(n);
    item.sourceFiles = { "/jobs/kitchen/island.dvnx" };
    item.pricing.unitPrice = 10.0 + static_cast<double>(n % 97);
    item.pricing.areaPrice = 0.0001 * static_cast<double>(1 + n % 89);
    item.areaData = QuoteItem::AreaData { QuoteItem::ShapeArea, 4e6, 1e6, 1.2e6, {}, {} };
    return item;
}

// 100k materials in the library, 2,000 of them in the quote at the library's prices.
struct BigLibrary {
    QTemporaryDir dir;
    std::unique_ptr<LibraryModule::LibraryDatabase> db;
    QuoteData quote;

    BigLibrary()
    {
        (void)app();
        db = std::make_unique<LibraryModule::LibraryDatabase>(dir.filePath(QStringLiteral("library.db")), 0);
        std::vector<Tqn::RecordValues> records;
        records.reserve(kLibraryMaterials);
        for (int i = 0; i < kLibraryMaterials; ++i) {
            Tqn::RecordValues v;
            v.insert(QStringLiteral("_1"), QStringLiteral("Material %1").arg(i));
            v.insert(QStringLiteral("_101"), 10.0 + i % 97);
            v.insert(QStringLiteral("_102"), 0.0001 * (1 + i % 89));
            records.push_back(std::move(v));
        }
        const std::vector<Tqn::LibraryId> ids = db->materials().insertItems(std::move(records));
        for (size_t i = 0; i < ids.size() && quote.items.size() < static_cast<size_t>(kItems); i += 50)
            quote.append(materialItem(ids[i], i));
    }

    QuoteModule::PriceSourceFactory prices()
    {
        return [this]() -> std::unique_ptr<QuoteModule::PriceSource> {
            return std::make_unique<QuoteModule::LibraryPriceSource>(*db);
        };
    }
};

BigLibrary& bigLibrary()
{
    static BigLibrary library;
    return library;
}

// The table's own refresh of the quote, with the price source it makes for it, shown as the
// frame shows it and laid out again.
void BM_QuotePeer_TableRefresh2000(benchmark::State& state)
{
    BigLibrary& library = bigLibrary();
    QuoteModule::QuoteTableFrame table;
    table.setPriceSources(library.prices());
    table.setQuote(library.quote);
    table.resize(1200, 760);
    table.show();
    QCoreApplication::processEvents();
    PeerClock clock(state);
    for (auto _ : state) {
        clock.start();
        if (table.refresh())
            state.SkipWithError("a library price differs");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(table.tableView()->horizontalHeader()->length());
        clock.stop();
    }
    clock.recordAs("BM_QuotePeer_TableRefresh2000");
}
BENCHMARK(BM_QuotePeer_TableRefresh2000)->Unit(benchmark::kMillisecond);

// The item dialog's OK on the frame, shown: the snapshot, the new table over it and the
// view laid out again.
void BM_Quote_FrameEdit2000(benchmark::State& state)
{
    BigLibrary& library = bigLibrary();
    QuoteModule::QuoteFrame frame;
    frame.setCustomItems({});
    frame.setPriceSources(library.prices());
    frame.setMessageExec([](QMessageBox&) { return 0; });
    int edits = 0;
    QuoteModule::QuoteFrame::Dialogs dialogs;
    dialogs.editItem = [&edits](QWidget*, const QuoteItem& item, double, int32_t, const QuoteItem::Pricing&,
                           const QuoteModule::PriceSourceFactory&) {
        QuoteItem edited = item;
        edited.quantity = 1 + ++edits % 5;
        return std::optional<QuoteItem>(edited);
    };
    frame.setDialogs(dialogs);
    if (!frame.openFile(QStringLiteral("Jobs/kitchen/offer.dvq"), QuoteModule::writeQuoteFile(library.quote, {}, {})))
        state.SkipWithError("the quote did not open");
    frame.resize(1200, 800);
    frame.show();
    QCoreApplication::processEvents();
    QTableView* view = frame.tableFrame()->tableView();
    PeerClock clock(state);
    int row = 0;
    for (auto _ : state) {
        view->selectRow(row);
        row = (row + 7) % kItems;
        clock.start();
        frame.on_actionEditItem_triggered();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(view->horizontalHeader()->length());
        clock.stop();
    }
    if (frame.history().size() < 2)
        state.SkipWithError("no edit reached the history");
    clock.compareWith("BM_QuotePeer_TableRefresh2000");
}
BENCHMARK(BM_Quote_FrameEdit2000)->Unit(benchmark::kMillisecond);

// ---- memory

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The items of a quote built anew: what one copy of them holds on the heap.
void BM_QuotePeer_OneCopyOfTheItems(benchmark::State& state)
{
    (void)app();
    size_t bytes = 0;
    for (auto _ : state) {
        const size_t before = heapInUse();
        {
            QuoteData quote;
            for (int i = 0; i < kItems; ++i) {
                Tqn::LibraryId id;
                id.library.fill(1);
                id.item = i + 1;
                quote.append(materialItem(id, static_cast<size_t>(i)));
            }
            bytes = heapInUse() - before;
            benchmark::DoNotOptimize(quote.items.size());
        }
    }
    state.counters["items_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_QuotePeer_OneCopyOfTheItems)->Iterations(1)->Unit(benchmark::kMillisecond);

// 1,000 edits of one item each, as the frame commits them, held by the history: the heap the
// steps add beside the quote they started from.
void BM_Quote_UndoSteps1000Memory(benchmark::State& state)
{
    (void)app();
    size_t items = 0;
    size_t steps = 0;
    for (auto _ : state) {
        const size_t start = heapInUse();
        QuoteData quote;
        for (int i = 0; i < kItems; ++i) {
            Tqn::LibraryId id;
            id.library.fill(1);
            id.item = i + 1;
            quote.append(materialItem(id, static_cast<size_t>(i)));
        }
        items = heapInUse() - start;
        Tqn::SnapshotHistory<QuoteData> history;
        history.reset(std::move(quote));
        const size_t base = heapInUse();
        for (int step = 0; step < kUndoSteps; ++step) {
            QuoteData copy = history.current();
            const size_t at = static_cast<size_t>(step * 7 % kItems);
            copy.items[at].write().quantity += 1;
            history.commit(std::move(copy));
        }
        steps = heapInUse() - base;
        benchmark::DoNotOptimize(history.size());
    }
    state.counters["items_bytes"] = static_cast<double>(items);
    state.counters["steps_bytes"] = static_cast<double>(steps);
    state.counters["x_items"] = items > 0 ? static_cast<double>(steps) / static_cast<double>(items) : 0.0;
}
BENCHMARK(BM_Quote_UndoSteps1000Memory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
