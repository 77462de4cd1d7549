#pragma once
// How the workshop program gets the Quote module: its frame in place of the stub page with
// the hand-overs to the main window, and the explorer's reader of quote files.

#include "base/Result.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/model/LibraryPricing.h"
#include "workshop/shell/WorkshopHooks.h"

namespace Workshop {
struct FileDetails;
}

namespace QuoteModule {

// The dialogs and settings pages the program's Quote frame opens; an entry left empty keeps
// its action disabled (or its page away).
QuoteFrame::Dialogs moduleDialogs();

// The Quote entry of the module list; its frames read their prices through the sources prices
// makes (none: the frame's own, the open library alone).
Workshop::ModuleFactory quoteModuleFactory(PriceSourceFactory prices = {});

// Puts the Quote entry in place of the Quote stub of the hooks' module list (the default list
// when the hooks have none) and adds its wiring: the slab list hand-over, Publish while the
// explorer offers it, and the quote file reader once the explorer is there. The program lends
// the price sources of the open library and the slab stock, which Quote does not link.
void installQuoteModule(Workshop::WorkshopHooks& hooks, PriceSourceFactory prices = {});

// The explorer's reader of ".dvq" files: the stored fields and the slabs the quote sells.
Tqn::Result<Workshop::FileDetails> readQuoteFileForExplorer(const QString& path);
void registerQuoteFileReader();

} // namespace QuoteModule
