#pragma once
// The Quote module's page: one quote at a time with an undo history of whole quotes, the
// customer and the quote's fields beside it, the quote table, and the module's actions. Files
// go through the explorer's dialogs; prices are checked against the library each time a quote
// comes in. The item, currency and customer dialogs and the settings pages are plugged in
// through a table of entries, so that an entry left empty only disables its action.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/SnapshotHistory.h"
#include "sketch/CustomItem.h"
#include "sketch/Property.h"
#include "workshop/core/company/CompanyInfo.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/quote/QuoteTableFrame.h"
#include "workshop/quote/model/QuoteData.h"

class QAction;
class QMessageBox;

namespace Workshop {
class ModuleActionBarWidget;
}

namespace QuoteModule {

// The file's bytes for the save dialog and the 20-byte identities of the inventory slabs the
// quote sells (each item whose id number is not 0, in item order).
struct QuoteFileContents {
    QByteArray bytes;
    std::vector<QByteArray> slabIds;
};
QuoteFileContents quoteFileContents(
    const QuoteData& quote, const Workshop::CompanyInfo& customer, const std::vector<Tqn::Property>& properties);

// Whether any customer field shows a text.
bool hasCustomerInfo(const Workshop::CompanyInfo& customer);

class QuoteFrame : public Workshop::FileModuleFrame {
    Q_OBJECT
public:
    // The dialogs the frame opens, each answering nothing when cancelled.
    struct Dialogs {
        // The new item, chosen from the library's custom items or typed in; its price is asked
        // in the quote's currency at its exchange rate, as the edit dialog asks it.
        std::function<std::optional<QuoteItem>(
            QWidget* parent, const std::vector<QuoteItem>& choices, double exchangeRate, int32_t currency)>
            newItem;
        // The edited item, given the quote's exchange rate and currency, the library's present
        // pricing of the item and the frame's price sources (the library and the slab
        // inventory) for the pricing of a name picked anew.
        std::function<std::optional<QuoteItem>(QWidget* parent, const QuoteItem& item, double exchangeRate,
            int32_t currency, const QuoteItem::Pricing& library, const PriceSourceFactory& prices)>
            editItem;
        // The chosen currency and the rate from the quote's currency to it.
        std::function<std::optional<std::pair<int32_t, double>>(QWidget* parent, int32_t currency)> currency;
        // The customer's fields as edited, each typed as its field; matched by field id.
        std::function<std::optional<std::vector<Tqn::Property>>(QWidget* parent, const Workshop::CompanyInfo& customer)>
            customer;
        // A file to add items from and its bytes; the add-source-file dialog by default.
        std::function<std::optional<std::pair<Workshop::ExplorerPath, QByteArray>>(QWidget* parent)> sourceFile;
        // The settings pages "General" and "Conditions".
        std::function<QWidget*(QWidget* parent)> generalPage;
        std::function<QWidget*(QWidget* parent)> conditionsPage;
    };
    // Runs a message box and answers its result (a standard button); the box's own exec by
    // default. Boxes with buttons of their own are read through the button clicked.
    using MessageExec = std::function<int(QMessageBox& box)>;
    // The library's custom items: all of the catalog selection, or only those added to every
    // new quote.
    using CustomItems = std::function<std::vector<Tqn::CustomItem>(bool automaticOnly)>;

    explicit QuoteFrame(QWidget* parent = nullptr);
    ~QuoteFrame() override;

    // ModuleFrame
    QIcon icon() const override;
    void activate() override;
    [[nodiscard]] bool deactivate() override;
    Workshop::SettingsPageList settingsPages(QWidget* parent) override;
    // FileModuleFrame
    [[nodiscard]] bool importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;
    [[nodiscard]] bool openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes) override;

    void setDialogs(Dialogs dialogs);
    const Dialogs& dialogs() const;
    void setMessageExec(MessageExec exec);
    void setCustomItems(CustomItems items);
    void setPriceSources(PriceSourceFactory factory);
    // Publish is shown only while the explorer offers it; hidden until told.
    void setPublishAvailable(bool available);

    QString titleText() const;
    [[nodiscard]] bool maybeSave() override;
    Workshop::ExplorerPath documentPath() const override;
    void documentRenamed(const Workshop::ExplorerPath& from, const Workshop::ExplorerPath& to) override;
    bool isModified() const;
    // Creates the state with a new quote when there is none yet.
    void newQuote();

    const QuoteData& currentQuote() const;
    const Tqn::SnapshotHistory<QuoteData>& history() const;
    const Workshop::CompanyInfo& customer() const;
    const std::vector<Tqn::Property>& fileProperties() const;
    const Workshop::ExplorerPath& path() const;
    QuoteTableFrame* tableFrame() const;
    QAction* action(const char* objectName) const;

signals:
    void openSlabInventory(const Workshop::ExplorerPath& path);

public slots:
    void checkPrices();
    void on_actionNew_triggered();
    void on_actionOpen_triggered();
    bool on_actionSave_triggered();
    void on_actionUndo_triggered();
    void on_actionRedo_triggered();
    void on_actionCustomerInfo_triggered();
    void on_actionPublish_triggered();
    void on_actionViewInSlabInventory_triggered();
    void on_actionEditCurrency_triggered();
    void on_actionAddSourceFile_triggered();
    void on_actionAddItem_triggered();
    void on_actionEditItem_triggered();
    void on_actionRemoveItem_triggered();
    void onSelectionChanged();
    void onUndoStateChanged();

private:
    struct Data;
    Data& state();
    void buildForm(Data& d);
    void setDocument(const QuoteData& quote, const Workshop::CompanyInfo& customer,
        const std::vector<Tqn::Property>& properties, const Workshop::ExplorerPath& path);
    void pushHistory(QuoteData quote);
    QuoteData startQuote() const;
    void appendAutomaticItems(QuoteData& quote) const;
    int message(QMessageBox& box);
    void critical(const QString& text);
    // What a file taken in holds that the quote prices otherwise than it may seem, in one box.
    // A quote opened again says its notes with the offer to remove them: once the stone is
    // priced by hand, they no longer hold.
    void warnNotes(const QStringList& notes, bool offerRemoval = false);
    // The price check once the event loop runs again (after a box that is still open).
    void scheduleCheck();
    // The tax comparison alone, once the event loop runs again: a setting changed while the
    // quote was open is offered without the library's question again.
    void scheduleTaxCheck();
    void checkLibraryPrices();
    // A quote made at another tax than the setting's now says so and offers the setting's.
    void checkTaxRate();
    void updateDialogActions();

    std::unique_ptr<Data> m_d;
    Dialogs m_dialogs;
    MessageExec m_exec;
    CustomItems m_customItems;
    PriceSourceFactory m_prices;
    bool m_publishAvailable = false;
};

} // namespace QuoteModule
