// The Quote module's prices as the program is put together: the slab stock the slab module has
// open reaches the Quote table through the price sources the program lends the module, which
// does not link the slab stock itself.

#include "testsupport/TestSupport.h"
#include "workshop/app/ProgramHooks.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/QuoteTableFrame.h"
#include "workshop/shell/TracelonHost.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/db/tests/SlabDatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace program_quote_prices_test {

using QuoteModule::QuoteItem;

TEST(ProgramQuotePrices, TheQuoteTableFindsTheSlabsOfTheOpenSlabStock)
{
    TqnTest::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Jobs");
    std::filesystem::create_directories(dir.path() / "Slabs");
    Workshop::HostSettings().clear();
    ExplorerModule::setSharedRootFolders({ SlabDatabaseTesting::qpath(dir.path() / "Jobs") });
    SlabInventoryModule::Module& slabs
        = SlabInventoryModule::Module::create(SlabDatabaseTesting::qpath(dir.path() / "Slabs"));
    slabs.setJobRunner(SlabInventoryModule::runJobUnseen);
    ASSERT_TRUE(slabs.openDatabase(false));
    const Tqn::LibraryId stocked = slabs.database()->createSlab(
        SlabDatabaseTesting::namedSlab("stocked"), SlabInventoryModule::SlabStatusCounts { 1, 0, 0 }, QByteArray());
    ASSERT_NE(stocked.item, 0);

    Workshop::WorkshopHooks hooks = Workshop::workshopProgramHooks();
    hooks.createMeasureHost = {};
    hooks.destroyMeasureHost = {};
    hooks.checkForUpdates = {};
    hooks.runWelcome = {};
    {
        Workshop::TracelonHost window(QString(), hooks);
        auto* quote = qobject_cast<QuoteModule::QuoteFrame*>(window.frameOf(Workshop::ModuleRole::Quote));
        ASSERT_NE(quote, nullptr);
        QuoteModule::QuoteData data;
        QuoteItem inStock(QuoteItem::InventorySlab);
        inStock.id = stocked;
        inStock.name = "stocked";
        QuoteItem notInStock = inStock;
        notInStock.id.item += 1000;
        data.append(inStock);
        data.append(notInStock);
        quote->tableFrame()->setQuote(data);
        // The stock's slab has its pricing; a slab the stock does not hold has none.
        EXPECT_TRUE(quote->tableFrame()->libraryItem(0));
        EXPECT_FALSE(quote->tableFrame()->libraryItem(1));
    }
    SlabInventoryModule::Module::destroy();
    ExplorerModule::setSharedRootFolders({});
    Workshop::HostSettings().clear();
}

} // namespace program_quote_prices_test
} // namespace
