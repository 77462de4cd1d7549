#include "workshop/quote/QuoteModuleEntry.h"

#include <QtGui/QAction>

#include <utility>

#include "workshop/core/files/FileReaders.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/PropertyFiles.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/shell/TracelonHost.h"

namespace QuoteModule {

Tqn::Result<Workshop::FileDetails> readQuoteFileForExplorer(const QString& path)
{
    Tqn::Result<QuoteFileDetails> read = readQuoteFileDetails(path);
    if (!read)
        return Tqn::Failure(read.failure());
    Workshop::FileDetails result;
    result.properties = ExplorerModule::propertiesToBytes(read.value().properties);
    result.slabIds = read.value().slabIds;
    return result;
}

void registerQuoteFileReader()
{
    Workshop::registerFileReader(QStringLiteral(".dvq"), readQuoteFileForExplorer);
}

QuoteFrame::Dialogs moduleDialogs()
{
    QuoteFrame::Dialogs dialogs;
    // The item, currency and customer dialogs and the two pages join here as they are built;
    // the add-source-file dialog is the frame's own.
    return dialogs;
}

Workshop::ModuleFactory quoteModuleFactory()
{
    return { Workshop::ModuleRole::Quote, Workshop::Keys::kModuleQuote,
        QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Create a quote from a measurement, drawing or nesting."), 1,
        [](QWidget* parent) -> Workshop::ModuleFrame* {
            auto* frame = new QuoteFrame(parent);
            frame->setDialogs(moduleDialogs());
            if (auto* window = qobject_cast<Workshop::TracelonHost*>(parent))
                QObject::connect(
                    frame, &QuoteFrame::openSlabInventory, window, &Workshop::TracelonHost::onOpenSlabInventory);
            return frame;
        } };
}

void installQuoteModule(Workshop::WorkshopHooks& hooks)
{
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules)] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            if (factory.role == Workshop::ModuleRole::Quote)
                factory = quoteModuleFactory();
        }
        return list;
    };
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire)](Workshop::TracelonHost& window) {
        if (wire)
            wire(window);
        auto* quote = qobject_cast<QuoteFrame*>(window.frameOf(Workshop::ModuleRole::Quote));
        if (!quote)
            return;
        if (window.frameOf(Workshop::ModuleRole::Explorer))
            registerQuoteFileReader();
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(window.frameOf(Workshop::ModuleRole::Explorer));
        quote->setPublishAvailable(explorer && explorer->publishAction() && explorer->publishAction()->isVisible());
    };
}

} // namespace QuoteModule
