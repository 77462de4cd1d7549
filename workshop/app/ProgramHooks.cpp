#include "workshop/app/ProgramHooks.h"

#include "workshop/app/DrawingMaterialUsers.h"

#include "workshop/draw/frame/DrawModuleEntry.h"
#include "workshop/draw/frame/DrawingDialog.h"
#include "workshop/explorer/ExplorerModuleEntry.h"
#include "workshop/library/LibraryModuleEntry.h"
#include "workshop/measure/MeasureModuleEntry.h"
#include "workshop/nest/NestModuleEntry.h"
#include "workshop/nest/NestingFrame.h"
#include "workshop/nest/NestingPainter.h"
#include "workshop/nest/SawLayout.h"
#include "workshop/nest/SlabDatabaseBinding.h"
#include "workshop/publish/PublishInstall.h"
#include "workshop/publish/PublishTemplates.h"
#include "workshop/publish/Publisher.h"
#include "workshop/quote/QuoteModuleEntry.h"
#include "workshop/quote/QuoteTableFrame.h"
#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/shell/StandardHooks.h"
#include "workshop/slabs/SlabModuleEntry.h"
#include "workshop/slabs/db/SlabPriceSource.h"

#include <memory>
#include <utility>

namespace Workshop {

namespace {

// The slab stock the slab module has open, as a quote's price source; none while none is open.
std::unique_ptr<QuoteModule::PriceSource> slabStockPrices()
{
    SlabInventoryModule::SlabDatabase* slabs = NestingModule::moduleSlabDatabase();
    if (!slabs)
        return nullptr;
    return std::make_unique<SlabInventoryModule::SlabPriceSource>(*slabs);
}

// The prices, pictures and profile shapes of the open library and slab stock, which the Quote
// module's table and a published quote's PDF show.
std::unique_ptr<QuoteModule::PriceSource> programPriceSource()
{
    return QuoteModule::modulePriceSource(slabStockPrices);
}

} // namespace

WorkshopHooks workshopProgramHooks(WorkshopHooks hooks)
{
    // The report settings read the built-in templates through the publisher's loader.
    ExplorerModule::installPublishTemplateLoader();
    // Publishing builds nesting pictures and saw layouts as the Nest module does, which it does
    // not link itself.
    // It checks a nesting's slabs against the slab stock as Nest does, whichever way it is published.
    ExplorerModule::installPublishNestingServices(
        { &NestingModule::nestingPictureDrawing(), NestingModule::SawLayout::createSawLayouts,
            NestingModule::slabPictures(NestingModule::moduleSlabDatabase), [](const Tqn::Nesting& nesting) {
                return NestingModule::slabStatusWarning(
                    nesting, NestingModule::slabStatuses(NestingModule::moduleSlabDatabase));
            } });
    // A published quote shows the pictures and profile shapes of the open library and slab
    // stock, as the Quote module's table finds them.
    ExplorerModule::installPublishPriceSources(programPriceSource);
    LibraryModule::installLibraryModule(hooks);
    // Before a material goes from the library, the drawings that use it are named: the library
    // cannot read drawings itself.
    LibraryModule::registerItemUsersFinder(drawingsUsingMaterials);
    ExplorerModule::installExplorerModule(hooks);
    // Before Draw: the Draw frames take the measurement editing that Measure fills in. Before the
    // standard hooks: the settings dialog reads the field application's languages.
    TracelonModule::installMeasureModule(hooks);
    // After the explorer: Draw registers its file reader once the explorer has set up its own.
    DrawingModule::installDrawModule(hooks);
    // After the explorer, like Draw. Before Draw's wiring runs the Nest frame must exist, which
    // the module list guarantees; the add-piece dialog asks DXF units as Draw does.
    NestingModule::installNestModule(hooks, [](QWidget* parent, const QString& question) {
        return DrawingModule::askDxfUnits(parent, parent ? parent->windowTitle() : QString(), question);
    });
    QuoteModule::installQuoteModule(hooks, programPriceSource);
    // Before the standard hooks: the first-run wizard hands its slab folder to the module.
    SlabInventoryModule::installSlabModule(hooks);
    // Last, so that its wiring runs first: the modules' wiring reads whether the explorer's
    // Publish action is shown.
    ExplorerModule::installPublishing(hooks);
    return withStandardHooks(std::move(hooks));
}

} // namespace Workshop
