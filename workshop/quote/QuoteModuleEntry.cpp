/*
 * Supplies the Quote page's dialogs and hooks the page into the program. installQuoteModule wraps
 * the two hooks it finds: the module list, where the Quote entry is swapped for
 * quoteModuleFactory's, and the wiring step, which runs once the host can hand out frames. The
 * factory's frames get their dialogs from moduleDialogs, where a cancelled dialog comes back as an
 * empty optional. A price source factory given at installation is copied along this chain into the
 * frames made. Reading a quote file for the explorer stands apart and needs only the path.
 */
#include "workshop/quote/QuoteModuleEntry.h"

#include <QtGui/QAction>

#include <memory>
#include <optional>
#include <utility>

#include "widgets/db/PropertyValues.h"
#include "workshop/core/files/FileReaders.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerFrame.h"
#include "workshop/explorer/PropertyFiles.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/quote/CurrencyDialog.h"
#include "workshop/quote/CustomerFieldsDialog.h"
#include "workshop/quote/EditQuoteItemDialog.h"
#include "workshop/quote/NewQuoteItemDialog.h"
#include "workshop/quote/QuoteConditionsPage.h"
#include "workshop/quote/QuoteFrame.h"
#include "workshop/quote/QuoteSettingsPage.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/shell/ModuleHost.h"

namespace QuoteModule {

// Converts the quote model's own file details into the explorer's form: the properties are packed
// to bytes and the slab ids copied. A failed read is passed on with its failure unchanged, so no
// half-filled details are returned.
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
    // The add-source-file dialog is the frame's own.
    dialogs.newItem = [](QWidget* parent, const std::vector<QuoteItem>& choices, double exchangeRate,
                          int32_t currency) -> std::optional<QuoteItem> {
        NewQuoteItemDlg dialog(choices, exchangeRate, currency, parent);
        if (dialog.run() != QDialog::Accepted)
            return std::nullopt;
        return dialog.item();
    };
    dialogs.editItem
        = [](QWidget* parent, const QuoteItem& item, double exchangeRate, int32_t currency,
              const QuoteItem::Pricing& library, const PriceSourceFactory& prices) -> std::optional<QuoteItem> {
        // The names to pick from come from the open library, read before the dialog shows;
        // the pricing of a newly picked one from the frame's sources, the library and the
        // slab inventory, at the moment it is picked.
        std::shared_ptr<LibraryModule::LibraryDatabase> database;
        // Without a library module the pointer stays null and the list of names empty. Held here,
        // the shared pointer keeps the database alive until the dialog has closed.
        if (LibraryModule::Module::exists())
            database = LibraryModule::Module::instance().database();
        std::vector<EditQuoteItemDlg::LibraryName> names;
        if (database) {
            try {
                names = EditQuoteItemDlg::collectLibraryNames(database.get(), item.source);
            }
            catch (const std::exception&) {
                // A library that fails its read offers no names: the item is edited as it is.
                names.clear();
            }
        }
        // A look-up that fails its read gives no pricing: the library rows stay as they are.
        PriceSourceFactory lookUp = [prices]() -> std::unique_ptr<PriceSource> {
            try {
                // An empty factory gives null just as a throwing one does, so the dialog has a
                // single case for a source that is not available.
                return prices ? prices() : nullptr;
            }
            catch (const std::exception&) {
                return nullptr;
            }
        };
        EditQuoteItemDlg dialog(item, exchangeRate, currency, library, std::move(names), std::move(lookUp), parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.item();
    };
    dialogs.currency = [](QWidget* parent, int32_t currency) -> std::optional<std::pair<int32_t, double>> {
        // The rate offered starts at 1.0 whatever the quote holds, as only the currency is passed
        // in.
        EditCurrencyDialog dialog(currency, 1.0, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::pair<int32_t, double>(dialog.currentCurrency(), dialog.rate());
    };
    dialogs.customer
        = [](QWidget* parent, const Workshop::CompanyInfo& customer) -> std::optional<std::vector<Tqn::Property>> {
        FieldsDialog dialog(customer.properties, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        // Starts from a copy and changes values only, so the result keeps the customer's fields in
        // number, order and type. A field the dialog has no value for stays as it was, and a value
        // whose id is not among the customer's fields is not added.
        std::vector<Tqn::Property> edited = customer.properties;
        for (Tqn::Property& property : edited) {
            const auto value = dialog.values().constFind(property.fieldId);
            if (value != dialog.values().constEnd())
                property.value = Tqn::variantToPropertyValue(*value, property.type);
        }
        return edited;
    };
    dialogs.generalPage = [](QWidget* parent) -> QWidget* { return new QuoteSettingsWidget(parent); };
    dialogs.conditionsPage = [](QWidget* parent) -> QWidget* { return new ConditionsWidget(parent); };
    return dialogs;
}

Workshop::ModuleFactory quoteModuleFactory(PriceSourceFactory prices)
{
    return { Workshop::ModuleRole::Quote, Workshop::Keys::kModuleQuote,
        QT_TRANSLATE_NOOP("Workshop::TracelonHost", "Create a quote from a measurement, drawing or nesting."), 1,
        [prices = std::move(prices)](QWidget* parent) -> Workshop::ModuleFrame* {
            auto* frame = new QuoteFrame(parent);
            frame->setDialogs(moduleDialogs());
            // Setting an empty factory would replace the frame's default source with none.
            if (prices)
                frame->setPriceSources(prices);
            // A parent outside a module host gives a frame without the slab hand-over. The host's
            // context is the receiver, so the connection ends when that object is destroyed.
            if (Workshop::ModuleHost* host = Workshop::ModuleHost::of(parent))
                QObject::connect(frame, &QuoteFrame::openSlabInventory, host->context(),
                    [host](const Workshop::ExplorerPath& path) { host->openSlabInventory(path); });
            return frame;
        } };
}

void installQuoteModule(Workshop::WorkshopHooks& hooks, PriceSourceFactory prices)
{
    // The earlier hook is taken out before the new one is assigned, because the new one calls it;
    // several installers can be chained this way.
    auto modules = std::move(hooks.modules);
    hooks.modules = [modules = std::move(modules), prices = std::move(prices)] {
        std::vector<Workshop::ModuleFactory> list = modules ? modules() : Workshop::defaultModuleFactories();
        for (Workshop::ModuleFactory& factory : list) {
            // Replaced in its own slot, so the order of the modules is kept. A list without a
            // Quote entry comes back unchanged.
            if (factory.role == Workshop::ModuleRole::Quote)
                factory = quoteModuleFactory(prices);
        }
        return list;
    };
    auto wire = std::move(hooks.wireModules);
    hooks.wireModules = [wire = std::move(wire)](Workshop::ModuleHost& host) {
        // The earlier wiring runs first and also runs when there is no Quote frame, which ends
        // only this module's part.
        if (wire)
            wire(host);
        auto* quote = qobject_cast<QuoteFrame*>(host.frameOf(Workshop::ModuleRole::Quote));
        if (!quote)
            return;
        if (host.frameOf(Workshop::ModuleRole::Explorer))
            registerQuoteFileReader();
        auto* explorer = qobject_cast<ExplorerModule::ExplorerFrame*>(host.frameOf(Workshop::ModuleRole::Explorer));
        // The action's visibility is read once, at wiring; a later change does not reach the quote
        // frame from here.
        quote->setPublishAvailable(explorer && explorer->publishAction() && explorer->publishAction()->isVisible());
    };
}

} // namespace QuoteModule
