/*
 * Runs the quote page: it holds one quote as a history of snapshots and lets the user open, edit,
 * check, save and publish it. An edit copies the current snapshot, changes the copy and commits it
 * through pushHistory(); the history's changed hook then updates buttons, title and table. state()
 * makes the form and the data at first need. A document coming in goes through setDocument(),
 * which raises a counter and queues a price and tax check. Dialogs and boxes run the event loop,
 * so the quote may be another one afterwards; handlers that apply an answer compare the counter
 * first.
 */
#include "workshop/quote/QuoteFrame.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <exception>
#include <utility>

#include "base/Numbers.h"
#include "base/Result.h"
#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/paths/ExplorerPath.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/quote/AddSourceFileDialog.h"
#include "workshop/quote/model/PriceCheck.h"
#include "workshop/quote/model/QuoteFile.h"
#include "workshop/quote/model/QuoteSettings.h"
#include "workshop/quote/model/QuoteTableModel.h"
#include "workshop/quote/model/QuoteUserFields.h"

namespace QuoteModule {

namespace {

constexpr char kQuoteSuffix[] = ".dvq";
// Tax percentages closer than this are the same rate.
constexpr double kSameTax = 1e-9;

// Looks a text up at run time under the context that QT_TRANSLATE_NOOP marked it with. The two
// must be spelled alike, or the lookup misses and the untranslated source text is shown.
QString trFrame(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("QuoteModule::QuoteFrame", text, disambiguation);
}

// The same for the texts of the action table in buildForm(), which are marked with the context
// QuoteFrameClass.
QString trForm(const char* text)
{
    return QCoreApplication::translate("QuoteFrameClass", text);
}

// exists() is asked before instance(), so a program without the library module gets an empty list.
// The shared pointer holds the database for as long as the read takes. appendAutomaticItems() asks
// with true, the dialog for a new item with false.
std::vector<Tqn::CustomItem> libraryCustomItems(bool automaticOnly)
{
    if (!LibraryModule::Module::exists())
        return {};
    std::shared_ptr<LibraryModule::LibraryDatabase> database = LibraryModule::Module::instance().database();
    if (!database)
        return {};
    try {
        return database->customItems(automaticOnly);
    }
    catch (const std::exception&) {
        // A library that fails its read gives no custom items: the quote goes on without them.
        return {};
    }
}

// The path names a file: it has a '/' that is not its last character.
bool namesFile(const QString& path)
{
    // "Jobs/kitchen.dvq" has its last slash at 4 of 16 characters and names a file; "Jobs/" has it
    // at 4, its last position, and does not; nor does "kitchen.dvq", where lastIndexOf() answers
    // -1.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 && slash != path.size() - 1;
}

} // namespace

// Makes both parts of a save from the same quote, so the slab ids belong to the bytes. An
// inventory slab whose item id is 0 gives no id; a slab used by two items is listed twice, as
// repeats are not filtered.
QuoteFileContents quoteFileContents(
    const QuoteData& quote, const Workshop::CompanyInfo& customer, const std::vector<Tqn::Property>& properties)
{
    QuoteFileContents result;
    result.bytes = writeQuoteFile(quote, customer, properties);
    for (const QuoteItemHolder& item : quote.items) {
        if (item->source == QuoteItem::InventorySlab && item->id.item != 0)
            result.slabIds.push_back(item->id.toByteArray());
    }
    return result;
}

// Goes by the formatted texts, not by the number of properties: a customer whose fields are all
// there but blank has no info. One field with text is enough for true.
bool hasCustomerInfo(const Workshop::CompanyInfo& customer)
{
    const Tqn::ValueFormatter& formatter = Tqn::ValueFormatter::current();
    for (const Tqn::Property& property : customer.properties) {
        if (!Tqn::formatValueText(property.type, property.value, false, formatter).isEmpty())
            return true;
    }
    return false;
}

// What the page holds once it is in use, made in one piece by state(); while m_d is null there is
// no form and no quote. The history covers the quote alone: path, customer and properties lie
// beside it, and Undo leaves them as they are.
struct QuoteFrame::Data {
    Workshop::ModuleActionBarWidget* actionBar = nullptr;
    QStackedWidget* frameStack = nullptr;
    QuoteTableFrame* table = nullptr;
    // Searched by object name in action(). The frame is their parent and deletes them.
    std::vector<QAction*> actions;

    Tqn::SnapshotHistory<QuoteData> history;
    Workshop::CompanyInfo customer;
    std::vector<Tqn::Property> properties;
    Workshop::ExplorerPath path;
    // Unsaved changes the history knows nothing of: an edited customer, or a quote just made from
    // an imported file. isModified() joins this with the history's own answer.
    bool isModified = false;
    // The bytes of the file at path as last opened or saved here; empty while the quote has no
    // file of its own (new, or made from a drawing or nesting). A save over a file changed
    // since is asked about.
    QByteArray fileBytes;
    // Counts the documents set: a dialog's answer applies only to the document it was opened
    // on, not to one opened or handed over while it ran.
    uint64_t document = 0;
    // A check is waiting for the event loop: documents set meanwhile (a new quote on the first
    // activation, then the file handed over) are checked once, as the last of them.
    bool checkPending = false;
    // The tax is compared with the setting when a quote comes in, not again after each file
    // added to it: the answer given stands for the quote.
    bool taxCheckPending = false;
    // The setting's tax when the quote was last compared with it: a setting changed while the
    // quote is open is offered when the page is shown again, once for each new setting.
    std::optional<double> taxSettingCompared;
};

// Sets the default hooks only; the form waits for state(). Hooks can therefore be replaced before
// the first use, and buildForm() takes what is set by then.
QuoteFrame::QuoteFrame(QWidget* parent)
    : Workshop::FileModuleFrame(QString::fromLatin1(Workshop::Keys::kModuleQuote), parent)
    , m_exec([](QMessageBox& box) { return box.exec(); })
    , m_customItems(libraryCustomItems)
    , m_prices([] { return modulePriceSource(); })
{
    setWindowTitle(QCoreApplication::translate("QuoteModule::QuoteFrame", "Quote", "Module name"));
    // m_exec is read each time this runs, so a hook set later reaches the dialog too. The file
    // browser comes first: if it leaves the path empty, the dialog is not run at all and the
    // answer is nullopt, the same as for a cancel.
    m_dialogs.sourceFile = [this](QWidget* owner) -> std::optional<std::pair<Workshop::ExplorerPath, QByteArray>> {
        AddSourceFileDialog dialog(owner);
        dialog.setMessageExec(m_exec);
        dialog.browseWidget()->browseFile();
        if (dialog.browseWidget()->path().isEmpty() || dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return std::make_pair(dialog.browseWidget()->path(), dialog.browseWidget()->fileData());
    };
}

// Defaulted here, where Data is a complete type, so that the pointer to it can be destroyed.
QuoteFrame::~QuoteFrame() = default;

// m_d is set before buildForm() runs, because buildForm() calls action(), which searches
// m_d->actions. The changed hook is hung in after the first reset, so that reset cannot start
// onUndoStateChanged(). The quote made here is an empty one at rate 1; setDocument() replaces it.
QuoteFrame::Data& QuoteFrame::state()
{
    if (!m_d) {
        m_d = std::make_unique<Data>();
        Data& d = *m_d;
        buildForm(d);
        QuoteData first;
        first.currency = Tqn::currentCurrencyIndex();
        first.exchangeRate = 1.0;
        d.history.reset(std::move(first));
        d.history.changed = [this] { onUndoStateChanged(); };
        connect(d.table, &QuoteTableFrame::itemDoubleClicked, this, &QuoteFrame::on_actionEditItem_triggered);
        connect(d.table, &QuoteTableFrame::selectionChanged, this, &QuoteFrame::onSelectionChanged);
    }
    return *m_d;
}

// The order matters: the actions must be in d.actions before they are connected and put on the
// bar, since both find them by name, and the table must exist before updateDialogActions(), which
// leads to a question about its selection.
void QuoteFrame::buildForm(Data& d)
{
    setObjectName(QStringLiteral("QuoteFrameClass"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    d.actionBar = new Workshop::ModuleActionBarWidget(this);
    d.actionBar->setObjectName(QStringLiteral("actionBarWidget"));
    layout->addWidget(d.actionBar);
    d.frameStack = new QStackedWidget(this);
    d.frameStack->setObjectName(QStringLiteral("frameStack"));
    auto* page = new QWidget(d.frameStack);
    page->setObjectName(QStringLiteral("quoteTablePage"));
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    pageLayout->setSpacing(0);
    pageLayout->setContentsMargins(3, 3, 3, 3);
    d.table = new QuoteTableFrame(page);
    d.table->setObjectName(QStringLiteral("quoteTableFrame"));
    d.table->setFrameShape(QFrame::StyledPanel);
    d.table->setFrameShadow(QFrame::Raised);
    // Passes on a factory that setPriceSources() may have stored while there was no table yet.
    d.table->setPriceSources(m_prices);
    pageLayout->addWidget(d.table);
    d.frameStack->addWidget(page);
    d.frameStack->setCurrentIndex(0);
    layout->addWidget(d.frameStack, 1);

    // The name becomes the object name, which is also the key action() searches by. The icon is a
    // file name without its ending: "new" becomes ":/images/new.png". An empty key sequence means
    // no shortcut.
    struct ActionRow {
        const char* name;
        const char* icon;
        const char* text;
        const char* tip;
        const char* whatsThis;
        QKeySequence shortcut;
    };
    // The order of the rows does not set the order on the bar, which is filled by name further
    // down. QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves it unchanged;
    // trForm() translates it when the action is made.
    const ActionRow rows[] = {
        { "actionNew", "new", QT_TRANSLATE_NOOP("QuoteFrameClass", "New"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Create empty quote"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Create a new quote."), QKeySequence(Qt::CTRL | Qt::Key_N) },
        { "actionOpen", "open", QT_TRANSLATE_NOOP("QuoteFrameClass", "Open"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Open existing quote"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Open an existing quote from the Zezadod Ozuz."),
            QKeySequence(Qt::CTRL | Qt::Key_O) },
        { "actionSave", "save", QT_TRANSLATE_NOOP("QuoteFrameClass", "Save"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Save quote"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Save the quote to the Zezadod Ozuz."),
            QKeySequence(Qt::CTRL | Qt::Key_S) },
        { "actionUndo", "undo", QT_TRANSLATE_NOOP("QuoteFrameClass", "Undo"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Undo last action"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Revert the last change you made."),
            QKeySequence(Qt::CTRL | Qt::Key_Z) },
        { "actionRedo", "redo", QT_TRANSLATE_NOOP("QuoteFrameClass", "Redo"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Redo last action"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Reapplies the last change you reverted."),
            QKeySequence(Qt::CTRL | Qt::Key_Y) },
        { "actionAddItem", "add", QT_TRANSLATE_NOOP("QuoteFrameClass", "Add\nItem"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Add a custom item"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Add a custom item to the quote."), QKeySequence() },
        { "actionAddSourceFile", "add_multiple", QT_TRANSLATE_NOOP("QuoteFrameClass", "Add\nFile"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Add items from another file"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Add items from a file to this quote."), QKeySequence() },
        { "actionEditItem", "edit", QT_TRANSLATE_NOOP("QuoteFrameClass", "Edit"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Edit selected item"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Change the price, area or length of the selected item."),
            QKeySequence() },
        { "actionRemoveItem", "recycle_bin", QT_TRANSLATE_NOOP("QuoteFrameClass", "Remove"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Remove selected item"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Remove the selected item from the quote."),
            QKeySequence(Qt::Key_Delete) },
        { "actionCustomerInfo", "contact_info", QT_TRANSLATE_NOOP("QuoteFrameClass", "Customer\nInfo"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Enter customer information"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Change the customer name, address, contact and other information."),
            QKeySequence() },
        { "actionEditCurrency", "currency", QT_TRANSLATE_NOOP("QuoteFrameClass", "Currency"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Change the currency for the quote"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Change the currency and exchange rate for this quote."),
            QKeySequence() },
        { "actionViewInSlabInventory", "slab_inventory", QT_TRANSLATE_NOOP("QuoteFrameClass", "View\nSlabs"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "List used slabs in Slab Creator"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "View all slabs used by this quote in the Slab Creator module."),
            QKeySequence() },
        { "actionPublish", "publish", QT_TRANSLATE_NOOP("QuoteFrameClass", "Publish"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Publish the quote"),
            QT_TRANSLATE_NOOP("QuoteFrameClass", "Export the quote as a PDF file."), QKeySequence() },
    };
    for (const ActionRow& row : rows) {
        auto* action = new QAction(
            QIcon(QStringLiteral(":/images/%1.png").arg(QString::fromLatin1(row.icon))), trForm(row.text), this);
        action->setObjectName(QString::fromLatin1(row.name));
        action->setToolTip(trForm(row.tip));
        action->setWhatsThis(trForm(row.whatsThis));
        // The application context lets a shortcut such as Ctrl+S work without the focus being in
        // this window.
        if (!row.shortcut.isEmpty()) {
            action->setShortcut(row.shortcut);
            // Remove keeps the window context: Del in another module's field must not remove
            // a quote item.
            if (row.shortcut != QKeySequence(Qt::Key_Delete))
                action->setShortcutContext(Qt::ApplicationShortcut);
        }
        // Qt serves a shortcut only if its action belongs to a widget; adding the action to the
        // frame sees to that, whatever the bar does with it.
        addAction(action);
        d.actions.push_back(action);
    }
    // The frame is the context of each connection, so none outlives it. For a name that is not in
    // the table action() answers null, and nothing would be connected.
    const auto on = [this](const char* name, auto slot) { connect(action(name), &QAction::triggered, this, slot); };
    on("actionNew", &QuoteFrame::on_actionNew_triggered);
    on("actionOpen", &QuoteFrame::on_actionOpen_triggered);
    // Wrapped to drop the answer: whether the quote was saved matters to maybeSave(), publishing
    // and the slab view, not to a plain click.
    on("actionSave", [this] { (void)on_actionSave_triggered(); });
    on("actionUndo", &QuoteFrame::on_actionUndo_triggered);
    on("actionRedo", &QuoteFrame::on_actionRedo_triggered);
    on("actionAddItem", &QuoteFrame::on_actionAddItem_triggered);
    on("actionAddSourceFile", &QuoteFrame::on_actionAddSourceFile_triggered);
    on("actionEditItem", &QuoteFrame::on_actionEditItem_triggered);
    on("actionRemoveItem", &QuoteFrame::on_actionRemoveItem_triggered);
    on("actionCustomerInfo", &QuoteFrame::on_actionCustomerInfo_triggered);
    on("actionEditCurrency", &QuoteFrame::on_actionEditCurrency_triggered);
    on("actionViewInSlabInventory", &QuoteFrame::on_actionViewInSlabInventory_triggered);
    on("actionPublish", &QuoteFrame::on_actionPublish_triggered);

    Workshop::ModuleActionBarWidget* bar = d.actionBar;
    // Groups are given by name in the order they stand on the bar, so a button moves by moving its
    // name here, not its row in the table.
    const auto add = [&](std::initializer_list<const char*> names) {
        for (const char* name : names)
            bar->addAction(action(name));
    };
    add({ "actionNew", "actionOpen", "actionSave" });
    bar->addSeparator();
    add({ "actionUndo", "actionRedo" });
    bar->addSeparator();
    add({ "actionAddItem", "actionAddSourceFile", "actionEditItem", "actionRemoveItem" });
    bar->addSeparator();
    add({ "actionCustomerInfo", "actionEditCurrency" });
    bar->addSeparator();
    add({ "actionViewInSlabInventory" });
    bar->addStretch();
    bar->addSeparator();
    add({ "actionPublish" });
    // setPublishAvailable() may have been called before the form existed, when there was no action
    // to show or hide; the stored answer is applied now.
    action("actionPublish")->setVisible(m_publishAvailable);
    updateDialogActions();
}

// Answers null before the form exists and for an unknown name. updateDialogActions() and others
// use the answer unchecked, so they may run only once the actions are made.
QAction* QuoteFrame::action(const char* objectName) const
{
    if (!m_d)
        return nullptr;
    const QString name = QString::fromLatin1(objectName);
    for (QAction* a : m_d->actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

// ---- the hooks

void QuoteFrame::setDialogs(Dialogs dialogs)
{
    // An empty sourceFile keeps the one already set, at first the constructor's, so adding a file
    // still works when the caller brings only other dialogs. The other hooks are taken as they
    // are, and one left empty leaves its action disabled or its settings page out.
    if (!dialogs.sourceFile)
        dialogs.sourceFile = m_dialogs.sourceFile;
    m_dialogs = std::move(dialogs);
    if (m_d)
        updateDialogActions();
}

const QuoteFrame::Dialogs& QuoteFrame::dialogs() const
{
    return m_dialogs;
}

// An empty hook is ignored and the present one stays, unlike the free function of the same name,
// where it restores QMessageBox::exec.
void QuoteFrame::setMessageExec(MessageExec exec)
{
    if (exec)
        m_exec = std::move(exec);
}

// Empty is allowed here: appendAutomaticItems() then adds nothing, and the dialog for a new item
// gets no choices.
void QuoteFrame::setCustomItems(CustomItems items)
{
    m_customItems = std::move(items);
}

// Kept as well as handed on: a table made later takes it in buildForm(), and the edit dialog is
// given it on each call.
void QuoteFrame::setPriceSources(PriceSourceFactory factory)
{
    m_prices = std::move(factory);
    if (m_d)
        m_d->table->setPriceSources(m_prices);
}

void QuoteFrame::setPublishAvailable(bool available)
{
    m_publishAvailable = available;
    if (QAction* publish = action("actionPublish"))
        publish->setVisible(available);
}

// An action whose dialog is missing stays disabled. Edit and Remove depend on the selection too,
// so onSelectionChanged() sets them.
void QuoteFrame::updateDialogActions()
{
    action("actionAddItem")->setEnabled(static_cast<bool>(m_dialogs.newItem));
    action("actionAddSourceFile")->setEnabled(static_cast<bool>(m_dialogs.sourceFile));
    action("actionCustomerInfo")->setEnabled(static_cast<bool>(m_dialogs.customer));
    action("actionEditCurrency")->setEnabled(static_cast<bool>(m_dialogs.currency));
    onSelectionChanged();
}

// The frame's own boxes run through here, so one hook can answer them. Standard buttons are read
// from the result, added ones from clickedButton(); a hook that wants an added button has to click
// it and not just return a number.
int QuoteFrame::message(QMessageBox& box)
{
    return m_exec(box);
}

void QuoteFrame::critical(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    (void)message(box);
}

// Shows the notes one to a line in a single box, or no box if there are none. The button for
// removing them is added only when asked for; openFile() asks, the imports do not.
void QuoteFrame::warnNotes(const QStringList& notes, bool offerRemoval)
{
    if (notes.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, windowTitle(), notes.join(u'\n'), QMessageBox::Ok, this);
    QPushButton* remove = nullptr;
    if (offerRemoval)
        remove = box.addButton(
            trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Remove these notes")), QMessageBox::DestructiveRole);
    const uint64_t document = m_d ? m_d->document : 0;
    (void)message(box);
    // The notes go only if the added button was pressed and the quote they belong to is still the
    // open one.
    if (remove == nullptr || box.clickedButton() != remove || !m_d || m_d->document != document)
        return;
    // A change of the quote like any other: Undo brings the notes back.
    QuoteData copy = m_d->history.current();
    copy.notes.clear();
    pushHistory(std::move(copy));
}

// Queues a tax comparison alone, for a quote that stays open. A second call before the event loop
// runs finds the flag set and starts no second timer; if a full check is queued, checkPrices()
// finds the flag and does the comparison.
void QuoteFrame::scheduleTaxCheck()
{
    Data& d = state();
    // A check on its way compares the tax too.
    const bool onItsWay = d.checkPending || d.taxCheckPending;
    d.taxCheckPending = true;
    if (onItsWay)
        return;
    const uint64_t document = d.document;
    QTimer::singleShot(0, this, [this, document] {
        // The timer has nothing to do in three cases: checkPrices() has compared already and
        // cleared the flag, another document is in, or a full check is queued and will compare.
        Data& now = state();
        // A quote set meanwhile is compared by its own check.
        if (!now.taxCheckPending || now.document != document || now.checkPending)
            return;
        now.taxCheckPending = false;
        checkTaxRate();
    });
}

// Goes through the event loop so that setDocument() can return to its caller, which may still have
// fileBytes or isModified to set, before a box opens.
void QuoteFrame::scheduleCheck()
{
    Data& d = state();
    if (!d.checkPending) {
        d.checkPending = true;
        QTimer::singleShot(0, this, &QuoteFrame::checkPrices);
    }
}

// ---- module frame

QIcon QuoteFrame::icon() const
{
    return QIcon(QStringLiteral(":/images/Quote.png"));
}

// The first showing makes a new quote, and setDocument() queues its checks. On later ones the
// quote is kept, set in the table again and its title sent out.
void QuoteFrame::activate()
{
    if (!m_d) {
        newQuote();
        return;
    }
    m_d->table->setQuote(m_d->history.current());
    emit updateWindowTitle(titleText());
    // The settings dialog closed on this page, or the user comes back to it, after the tax
    // setting changed: the open quote is offered the new rate as a quote that is opened.
    const double setting = QuoteSettings().tax();
    // With 20 compared last and 21 in the settings, a check is queued; checkTaxRate() then notes
    // 21, so the next visit finds no difference even if the user kept 20.
    if (m_d->taxSettingCompared && std::abs(*m_d->taxSettingCompared - setting) > kSameTax)
        scheduleTaxCheck();
}

// False when the user cancels the question or the save dialog it leads to.
bool QuoteFrame::deactivate()
{
    return maybeSave();
}

// A page is listed only if its hook is set and returns a widget, so either or both can be missing;
// General comes before Conditions.
Workshop::SettingsPageList QuoteFrame::settingsPages(QWidget* parent)
{
    Workshop::SettingsPageList pages;
    if (m_dialogs.generalPage) {
        if (QWidget* page = m_dialogs.generalPage(parent))
            pages.push_back({ page, trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "General")) });
    }
    if (m_dialogs.conditionsPage) {
        if (QWidget* page = m_dialogs.conditionsPage(parent))
            pages.push_back({ page, trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Conditions")) });
    }
    return pages;
}

// ---- the document

const QuoteData& QuoteFrame::currentQuote() const
{
    // The const_cast lets a const getter build the state at first use, so asking for the quote
    // makes the form as well; the getters down to tableFrame() work the same way. The reference is
    // to the present snapshot, so a handler that runs a dialog takes a copy first.
    return const_cast<QuoteFrame*>(this)->state().history.current();
}

const Tqn::SnapshotHistory<QuoteData>& QuoteFrame::history() const
{
    return const_cast<QuoteFrame*>(this)->state().history;
}

const Workshop::CompanyInfo& QuoteFrame::customer() const
{
    return const_cast<QuoteFrame*>(this)->state().customer;
}

const std::vector<Tqn::Property>& QuoteFrame::fileProperties() const
{
    return const_cast<QuoteFrame*>(this)->state().properties;
}

const Workshop::ExplorerPath& QuoteFrame::path() const
{
    return const_cast<QuoteFrame*>(this)->state().path;
}

QuoteTableFrame* QuoteFrame::tableFrame() const
{
    return const_cast<QuoteFrame*>(this)->state().table;
}

Workshop::ExplorerPath QuoteFrame::documentPath() const
{
    // Asking makes no quote: the frame has none until it is first shown.
    return m_d ? m_d->path : Workshop::ExplorerPath();
}

void QuoteFrame::documentRenamed(const Workshop::ExplorerPath& from, const Workshop::ExplorerPath& to)
{
    // Without a document there is no path to follow. When renamedPath() gives no answer, the path
    // stays as it is.
    if (!m_d)
        return;
    if (const std::optional<Workshop::ExplorerPath> moved = Workshop::renamedPath(m_d->path, from, to))
        m_d->path = *moved;
}

// Asks m_d and not state(), so the question builds no form; a frame not used yet is unmodified.
bool QuoteFrame::isModified() const
{
    return m_d && (m_d->isModified || m_d->history.isModified());
}

// "Jobs/kitchen.v2.dvq" becomes "kitchen.v2": the folder goes, and the ending from the last dot
// on. With unsaved changes it is "kitchen.v2*". A path that names no file gives "Untitled".
QString QuoteFrame::titleText() const
{
    const QString path = m_d ? m_d->path : QString();
    QString text;
    if (!namesFile(path)) {
        text = trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Untitled"));
    }
    else {
        text = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            text.truncate(dot);
    }
    if (isModified())
        text += QLatin1Char('*');
    return text;
}

// New, opened and imported quotes all start from this: no items yet, the current currency at rate
// 1 and a tax rate.
QuoteData QuoteFrame::startQuote() const
{
    QuoteData quote;
    quote.currency = Tqn::currentCurrencyIndex();
    quote.exchangeRate = 1.0;
    // A new quote is made at the tax of the settings and keeps it.
    quote.taxRate = QuoteSettings().tax();
    return quote;
}

// Used for new and imported quotes. openFile() leaves it out, as a saved quote would otherwise
// gain these items again at each opening.
void QuoteFrame::appendAutomaticItems(QuoteData& quote) const
{
    if (!m_customItems)
        return;
    for (const Tqn::CustomItem& custom : m_customItems(true))
        quote.append(QuoteItem(custom));
}

// Replaces the whole document. Path, customer and flags are set before the history is touched,
// because its changed hook reads them for the title. fileBytes is cleared and isModified is false,
// so openFile() and importFile() set theirs afterwards. The tax flag is raised before the check is
// queued, and checkPrices() then does both.
void QuoteFrame::setDocument(const QuoteData& quote, const Workshop::CompanyInfo& customer,
    const std::vector<Tqn::Property>& properties, const Workshop::ExplorerPath& path)
{
    Data& d = state();
    d.path = path;
    d.customer = customer;
    d.properties = properties;
    d.isModified = false;
    d.fileBytes.clear();
    ++d.document;
    d.history.reset(quote);
    onSelectionChanged();
    d.taxCheckPending = true;
    scheduleCheck();
}

// Edits reach the history through here, one undo step for each call. The quote comes by value and
// is moved on, so a caller gives up its copy.
void QuoteFrame::pushHistory(QuoteData quote)
{
    state().history.commit(std::move(quote));
}

// The history's changed hook: brings the page in line with the present snapshot. setQuote() comes
// before onSelectionChanged(), since the new rows decide whether an item is still selected.
void QuoteFrame::onUndoStateChanged()
{
    Data& d = state();
    action("actionUndo")->setEnabled(d.history.canUndo());
    action("actionRedo")->setEnabled(d.history.canRedo());
    emit updateWindowTitle(titleText());
    bool hasSlab = false;
    for (const QuoteItemHolder& item : d.history.current().items)
        hasSlab = hasSlab || item->source == QuoteItem::InventorySlab;
    action("actionViewInSlabInventory")->setEnabled(hasSlab);
    d.table->setQuote(d.history.current());
    onSelectionChanged();
}

// A selected index below 0 means that no item is selected. Edit also needs its dialog; Remove
// works without one. Before the form exists there is nothing to set.
void QuoteFrame::onSelectionChanged()
{
    if (!m_d)
        return;
    const bool selected = m_d->table->selectedItemIndex() >= 0;
    action("actionEditItem")->setEnabled(selected && static_cast<bool>(m_dialogs.editItem));
    action("actionRemoveItem")->setEnabled(selected);
}

// True means that the caller may drop the quote: nothing was unsaved, it has been saved, or the
// user said No. Cancel gives false, and so does Yes followed by a cancelled save dialog, so New,
// Open and leaving the page stop there.
bool QuoteFrame::maybeSave()
{
    if (!isModified())
        return true;
    QMessageBox box(QMessageBox::Question, windowTitle(), Workshop::saveChangesQuestion(titleText()),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
    box.setDefaultButton(QMessageBox::Yes);
    switch (message(box)) {
    case QMessageBox::Yes:
        return on_actionSave_triggered();
    case QMessageBox::No:
        return true;
    default:
        return false;
    }
}

void QuoteFrame::newQuote()
{
    QuoteData quote = startQuote();
    appendAutomaticItems(quote);
    QString path = m_d ? m_d->path : QString();
    // The new quote starts in the folder of the last file. "Lib/Jobs/a.dvq" has its last slash at
    // 8 and its first at 3, so it gives "Lib/Jobs/" with the slash; in "Lib/a.dvq" both are at 3,
    // and it gives "Lib" without it.
    if (namesFile(path)) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        path = slash == path.indexOf(QLatin1Char('/')) ? path.left(slash) : path.left(slash + 1);
    }
    else {
        path.clear();
    }
    setDocument(quote, Workshop::CompanyInfo(), defaultQuoteProperties(), path);
}

// ---- files

void QuoteFrame::on_actionNew_triggered()
{
    if (maybeSave())
        newQuote();
}

void QuoteFrame::on_actionOpen_triggered()
{
    // Asked before the file dialog opens, so a cancel here leaves everything as it is.
    if (!maybeSave())
        return;
    ExplorerModule::OpenFileDialog dialog(recentFiles(), QString::fromLatin1(kQuoteSuffix),
        trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Open quotation")), this);
    dialog.setPreviewVisible(false);
    const int result = dialog.exec();
    // Taken back whatever the result, so a change the dialog made to its list lasts after a cancel
    // too.
    setRecentFiles(dialog.recentFiles());
    if (result == QDialog::Accepted)
        (void)openFile(dialog.selectedPath(), dialog.selectedFileData());
}

// Reads into local objects, so a file that cannot be read leaves the open quote untouched and
// gives false. Does not ask about unsaved changes: on_actionOpen_triggered() has called
// maybeSave() before.
bool QuoteFrame::openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    Tqn::WaitCursorGuard wait;
    QuoteData quote = startQuote();
    Workshop::CompanyInfo customer;
    std::vector<Tqn::Property> properties;
    if (const Tqn::Result<void> read = readQuoteFile(bytes, &quote, &customer, &properties); !read) {
        // Released before the box opens, so the user does not answer it under a wait cursor.
        wait.release();
        QString native = path;
        if (native.endsWith(QLatin1Char('/')))
            native.chop(1);
        critical(read.failure()
                     .under(trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Cannot open file '%1'."))
                                .arg(Workshop::toNativePath(native)))
                     .message);
        return false;
    }
    // A quote saved before quotes kept their tax takes the setting's now, once: its figures
    // then stay as they are shown, whatever the setting does meanwhile, and its next save
    // keeps the tax.
    if (!quote.taxRate)
        quote.taxRate = QuoteSettings().tax();
    setDocument(quote, customer, properties, path);
    // Has to follow setDocument(), which clears the bytes; the next save hands them to the save
    // dialog.
    m_d->fileBytes = bytes;
    addRecentFile(path);
    // What its files held and it does not price is said again each time it comes in, as it
    // was when they were taken in, with the offer to remove the notes that no longer hold.
    wait.release();
    warnNotes(quote.notes, true);
    return true;
}

// Makes a new quote from a file of another kind, such as a drawing. It is loaded into a local
// quote, so a failure shows its message and leaves the open quote as it was.
bool QuoteFrame::importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    Tqn::WaitCursorGuard wait;
    QuoteData quote = startQuote();
    const Tqn::Result<QStringList> loaded = QuoteData::load(quote, path, bytes);
    if (!loaded) {
        wait.release();
        critical(loaded.message());
        return false;
    }
    appendAutomaticItems(quote);
    setDocument(quote, Workshop::CompanyInfo(), defaultQuoteProperties(), path);
    // Has to follow setDocument(), which clears the flag. Without it the new quote, which has no
    // file of its own, could be left with no question about saving.
    m_d->isModified = true;
    emit updateWindowTitle(titleText());
    wait.release();
    warnNotes(*loaded);
    return true;
}

// True only after the dialog was accepted; maybeSave(), publishing and the slab view go on only
// then. The quote and the customer are held as copies, so what is written is the state at the
// moment Save was chosen.
bool QuoteFrame::on_actionSave_triggered()
{
    Data& d = state();
    // Brought up to date first, because the dialog starts from these properties.
    updateSourceFilesProperty(d.history.current(), d.properties);
    const QuoteData quote = d.history.current();
    const Workshop::CompanyInfo customer = d.customer;
    // Declared before the dialog, whose callback refers to it, so that it is destroyed after the
    // dialog. It holds the bytes of the callback's last run.
    QByteArray written;
    const auto contents = [quote, customer, &written](const std::vector<Tqn::Property>& properties) {
        QuoteFileContents file = quoteFileContents(quote, customer, properties);
        ExplorerModule::SaveFileDialog::FileContents result;
        // Empty bytes are a failed write: the dialog says so and writes nothing.
        result.bytes = std::move(file.bytes);
        if (!result.bytes.isEmpty())
            result.slabIds = std::move(file.slabIds);
        written = result.bytes;
        return result;
    };
    ExplorerModule::SaveFileDialog dialog(1, contents, QString::fromLatin1(kQuoteSuffix), d.path, d.properties,
        trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Save Quotation")), this);
    dialog.setOpenedFile(d.path, d.fileBytes);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The bytes just written become the known content of the file, and path and properties are
    // those the dialog ended with. Both marks of unsaved changes are cleared before the title is
    // sent out, so that it goes without its star.
    d.fileBytes = written;
    d.path = dialog.selectedPath();
    d.properties = dialog.properties();
    addRecentFile(d.path);
    d.history.markSaved();
    d.isModified = false;
    emit updateWindowTitle(titleText());
    emit fileSaved(d.path);
    return true;
}

// Refuses an empty quote outright, while missing customer info is only a question that the user
// may pass.
void QuoteFrame::on_actionPublish_triggered()
{
    Data& d = state();
    if (d.history.current().items.empty()) {
        critical(trFrame(QT_TRANSLATE_NOOP(
            "QuoteModule::QuoteFrame", "Nothing to publish...\nAdd stuff or open an existing quote.")));
        return;
    }
    if (!hasCustomerInfo(d.customer)) {
        QMessageBox box(QMessageBox::Warning, windowTitle(),
            trFrame(QT_TRANSLATE_NOOP(
                "QuoteModule::QuoteFrame", "You have not specified any customer info.\nContinue anyway?")),
            QMessageBox::Yes | QMessageBox::Cancel, this);
        if (message(box) != QMessageBox::Yes)
            return;
    }
    // The signal carries just the path, so the file must hold what the page shows. An unmodified
    // quote with a file goes straight on; one that is modified or has no file name is saved first,
    // and a cancelled save publishes nothing.
    if ((!isModified() && namesFile(d.path)) || on_actionSave_triggered())
        emit publish(d.path);
}

void QuoteFrame::on_actionViewInSlabInventory_triggered()
{
    // Here too only the path is handed over, so unsaved changes go into the file first; a
    // cancelled save opens nothing.
    if (!isModified() || on_actionSave_triggered())
        emit openSlabInventory(state().path);
}

// ---- editing

void QuoteFrame::on_actionUndo_triggered()
{
    (void)state().history.undo();
}

// Like undo, it only moves the history; the changed hook then brings table, buttons and title in
// line.
void QuoteFrame::on_actionRedo_triggered()
{
    (void)state().history.redo();
}

void QuoteFrame::on_actionAddItem_triggered()
{
    if (!m_dialogs.newItem)
        return;
    // Lives until the handler ends, which NewQuoteItemDlg needs, since it keeps a reference to the
    // offered items.
    std::vector<QuoteItem> choices;
    if (m_customItems) {
        for (const Tqn::CustomItem& custom : m_customItems(false))
            choices.emplace_back(custom);
    }
    Data& d = state();
    const uint64_t document = d.document;
    const QuoteData opened = d.history.current();
    std::optional<QuoteItem> item = m_dialogs.newItem(this, choices, opened.exchangeRate, opened.currency);
    // The price was asked at the rate of the quote the dialog was opened on.
    if (!item || d.document != document || !Ulv::exactlyEqual(d.history.current().exchangeRate, opened.exchangeRate))
        return;
    // Taken from the history now and not from opened, so that a change made while the dialog ran
    // is kept and the new item is added to it.
    QuoteData copy = d.history.current();
    copy.append(std::move(*item));
    pushHistory(std::move(copy));
}

void QuoteFrame::on_actionAddSourceFile_triggered()
{
    if (!m_dialogs.sourceFile)
        return;
    const auto chosen = m_dialogs.sourceFile(this);
    if (!chosen)
        return;
    QuoteData copy = state().history.current();
    // A drawing changed since it was taken in comes in again: what it brought then is
    // replaced, or, as the user says, added once more.
    bool replace = false;
    if (copy.holdsFile(chosen->first)) {
        QMessageBox box(QMessageBox::Question, windowTitle(),
            trFrame(
                QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame",
                    "This quotation already holds items from '%1'.\n\nClick 'Yes' to replace what came from it with "
                    "what it holds now; the items of other files and the items typed in stay as they are.\nClick 'No' "
                    "to add its items once more."))
                .arg(Workshop::toNativePath(chosen->first)),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        box.setDefaultButton(QMessageBox::Yes);
        const uint64_t document = state().document;
        const int answer = message(box);
        // Cancel, or closing the box, ends here without a change.
        if (answer != QMessageBox::Yes && answer != QMessageBox::No)
            return;
        // A quote that came in while the box waited is not the one asked about.
        if (state().document != document)
            return;
        replace = answer == QMessageBox::Yes;
        // Taken again, since the same document may have got another snapshot under the box, by an
        // undo for example.
        copy = state().history.current();
    }
    Tqn::WaitCursorGuard wait;
    // The dialog has read the file already: a second failure leaves the quote as it is.
    const Tqn::Result<QStringList> loaded = replace ? QuoteData::replace(copy, chosen->first, chosen->second)
                                                    : QuoteData::load(copy, chosen->first, chosen->second);
    if (!loaded) {
        wait.release();
        if (replace)
            critical(loaded.message());
        return;
    }
    // One commit for the whole file, so a single Undo takes out all it brought or, after a
    // replacement, gives the earlier items back.
    pushHistory(std::move(copy));
    wait.release();
    warnNotes(*loaded);
    // What came in is checked against the library as a quote that is opened: old prices the
    // drawing carried are offered the library's.
    scheduleCheck();
}

void QuoteFrame::on_actionEditItem_triggered()
{
    Data& d = state();
    const int index = d.table->selectedItemIndex();
    if (index < 0 || !m_dialogs.editItem)
        return;
    const size_t at = static_cast<size_t>(index);
    // Copies: the history may move on while the dialog runs.
    const uint64_t document = d.document;
    const QuoteData opened = d.history.current();
    if (at >= opened.items.size())
        return;
    // The library's present prices for the item, for the dialog to use beside the item's own; they
    // stay at their defaults when the table has no library copy of it.
    QuoteItem::Pricing library;
    if (const std::optional<QuoteItem> copy = d.table->libraryItem(at))
        library = copy->pricing;
    std::optional<QuoteItem> edited
        = m_dialogs.editItem(this, *opened.items[at], opened.exchangeRate, opened.currency, library, m_prices);
    // The edit belongs to the item the dialog showed; once another quote came in or the item
    // changed meanwhile, there is nothing left for it to apply to.
    if (!edited || d.document != document)
        return;
    QuoteData copy = d.history.current();
    // The index alone is not enough: if the dialog was opened on item 2 and item 0 went meanwhile,
    // position 2 now holds what was item 3. sameObject() finds that out, and the edit is dropped.
    if (at >= copy.items.size() || !std::as_const(copy.items)[at].sameObject(opened.items[at]))
        return;
    copy.items[at].write() = std::move(*edited);
    pushHistory(std::move(copy));
}

void QuoteFrame::on_actionRemoveItem_triggered()
{
    Data& d = state();
    const int index = d.table->selectedItemIndex();
    // The index comes from the table, so it is held against the history's items before use;
    // erase() past the end would be undefined.
    if (index < 0 || static_cast<size_t>(index) >= d.history.current().items.size())
        return;
    QuoteData copy = d.history.current();
    copy.items.erase(copy.items.begin() + index);
    pushHistory(std::move(copy));
}

void QuoteFrame::on_actionCustomerInfo_triggered()
{
    if (!m_dialogs.customer)
        return;
    Data& d = state();
    const uint64_t document = d.document;
    // A copy, so the dialog does not read the customer in the state, which another document can
    // replace while it runs.
    const Workshop::CompanyInfo opened = d.customer;
    const std::optional<std::vector<Tqn::Property>> edited = m_dialogs.customer(this, opened);
    // Another quote's customer is not the one edited.
    if (!edited || d.document != document)
        return;
    // Values are matched by fieldId and go only into fields the customer already has. An edited
    // field with an unknown id is passed over, a field missing from the answer keeps its value,
    // and of two values with the same id the first counts.
    for (Tqn::Property& property : d.customer.properties) {
        for (const Tqn::Property& value : *edited) {
            if (value.fieldId == property.fieldId) {
                property.value = value.value;
                break;
            }
        }
    }
    // The customer lives beside the snapshots: undo cannot give back its old values, so the
    // change stays unsaved whatever the history does.
    d.isModified = true;
    emit updateWindowTitle(titleText());
}

void QuoteFrame::on_actionEditCurrency_triggered()
{
    if (!m_dialogs.currency)
        return;
    Data& d = state();
    const uint64_t document = d.document;
    const int32_t currency = d.history.current().currency;
    const std::optional<std::pair<int32_t, double>> chosen = m_dialogs.currency(this, currency);
    if (!chosen || d.document != document)
        return;
    // The rate is from the currency the dialog started at; a quote that left it meanwhile
    // (undo, redo) is not converted by it.
    QuoteData copy = d.history.current();
    if (copy.currency != currency)
        return;
    // The rates multiply, because the chosen one leads from the quote's present currency to the
    // new one: a quote at 1.25 with a chosen rate of 0.8 ends at 1.25 * 0.8 = 1.
    const double rate = copy.exchangeRate * chosen->second;
    // The sign test alone would not do: NaN <= 0 is false, and a product too large for a double is
    // infinity, which is above 0.
    if (!std::isfinite(rate) || rate <= 0.0) {
        critical(trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "The exchange rate must be greater than 0.")));
        return;
    }
    // Currency and rate change in one step, so Undo cannot bring back one without the other.
    copy.currency = chosen->first;
    copy.exchangeRate = rate;
    pushHistory(std::move(copy));
}

// ---- the price check

void QuoteFrame::checkPrices()
{
    Data& d = state();
    // Cleared before a box can open, so that a quote set while one waits can queue a check of its
    // own.
    d.checkPending = false;
    const uint64_t document = d.document;
    // Prices come before the tax, so the user meets one question at a time.
    checkLibraryPrices();
    // A quote set while a box waited has a check of its own.
    if (d.document == document && d.taxCheckPending) {
        d.taxCheckPending = false;
        checkTaxRate();
    }
}

void QuoteFrame::checkTaxRate()
{
    Data& d = state();
    const double setting = QuoteSettings().tax();
    // Noted even when the rates agree, so that activate() has a value to hold a later setting
    // against; while it is empty, activate() queues nothing.
    d.taxSettingCompared = setting;
    // 20 in the quote and 21 in the settings differ by 1 and lead to the question; 20 and
    // 20.0000000001 differ by less than kSameTax and do not.
    const double own = taxPercentOf(d.history.current());
    if (std::abs(setting - own) <= kSameTax)
        return;
    const uint64_t document = d.document;
    QMessageBox box(QMessageBox::Question, windowTitle(),
        trFrame(
            QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame",
                "This quotation was made with taxes at %1%; the settings now say %2%.\n\nClick 'Yes' to use %2% for "
                "this quotation, 'No' to keep %1%."))
            .arg(own)
            .arg(setting),
        QMessageBox::Yes | QMessageBox::No, this);
    // Enter keeps the quote's own rate, and so does any answer but Yes: the figures do not change
    // unless the user asks for it.
    box.setDefaultButton(QMessageBox::No);
    if (message(box) != QMessageBox::Yes || d.document != document)
        return;
    QuoteData copy = d.history.current();
    // Goes in as an ordinary edit, so Undo brings the old rate back.
    copy.taxRate = setting;
    pushHistory(std::move(copy));
}

// Tells first of items that are gone from the library, then offers to take over changed prices and
// names. Without a table model there is nothing to compare with, and the tax is still checked by
// the caller.
void QuoteFrame::checkLibraryPrices()
{
    Data& d = state();
    const uint64_t document = d.document;
    if (d.table->model() == nullptr)
        return;
    // The namespace has to be written out: inside the class the plain name finds the member
    // checkPrices(), which takes no arguments.
    const PriceCheck check = QuoteModule::checkPrices(d.table->quote(), *d.table->model());
    if (!check.removedItems.isEmpty()) {
        QString text = trFrame(QT_TRANSLATE_NOOP(
            "QuoteModule::QuoteFrame", "The following items in this quotation have been removed from the library."));
        for (const QString& line : check.removedItems)
            text += QLatin1Char('\n') + line;
        QMessageBox box(QMessageBox::Warning, windowTitle(), text, QMessageBox::Ok, this);
        (void)message(box);
    }
    // A quote set while a box waited has a check of its own.
    if ((!check.pricesDiffer && !check.namesDiffer) || d.document != document)
        return;
    // A name the library changed is offered as a price is: "Update all" takes both.
    QMessageBox box(QMessageBox::Warning, windowTitle(),
        trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame",
            "One or more items in this quotation have a price or a name that differs from the current "
            "library.\n\nClick 'Update all' to automatically update all prices and names in this quotation.\nClick "
            "'Update manually' to manually update the items in this quotation.\nClick 'Ignore' to continue without "
            "updating them.")),
        QMessageBox::NoButton, this);
    // Two of the buttons have the same role, and added buttons have no standard result, so the
    // answer is found by comparing the clicked button with these pointers. The position in the
    // array is the answer: 0 update all, 1 update manually, 2 ignore.
    QPushButton* const buttons[] = {
        box.addButton(trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Update all")), QMessageBox::AcceptRole),
        box.addButton(
            trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Update manually")), QMessageBox::AcceptRole),
        box.addButton(trFrame(QT_TRANSLATE_NOOP("QuoteModule::QuoteFrame", "Ignore")), QMessageBox::RejectRole),
    };
    (void)message(box);
    if (d.document != document)
        return;
    // Starts at ignore, so a box that ends without one of the three buttons changes nothing.
    int answer = 2;
    for (int i = 0; i < 3; ++i) {
        if (box.clickedButton() == buttons[i])
            answer = i;
    }
    if (answer == 2)
        return;
    if (answer == 0) {
        // One undo step: Undo gives the old prices back.
        QuoteData copy = d.history.current();
        // Works on the copy, so the old snapshot stays whole in the history.
        updateAllPrices(copy, *d.table->model());
        pushHistory(std::move(copy));
    }
    // Reached after 'Update all' and 'Update manually' alike. The answer of refresh() decides
    // whether the library's total is shown in the table.
    const bool differs = d.table->refresh();
    d.table->setLibraryTotalVisible(differs);
}

} // namespace QuoteModule
