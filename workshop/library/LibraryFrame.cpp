/*
 * Shows a library's five item tables as tabs, either read-only or on an editable copy, and runs
 * the toolbar commands on them. Pages come and go through setDatabase: m_shown holds the database
 * on view, m_edited is set only while the tabs edit the copy, and m_editable holds that copy from
 * Edit until it is saved or reverted. Commands that rewrite the copy from outside take the pages
 * down first and build them again afterwards. updateActions derives the button states from these
 * members, and dialogs and message boxes run through m_hooks, so a caller can replace them.
 */
#include "workshop/library/LibraryFrame.h"

#include "base/Result.h"
#include "base/text/Units.h"
#include "basegui/CursorGuards.h"
#include "icons/Icons.h"
#include "widgets/db/SqlStatements.h"
#include "widgets/filters/Filter.h"
#include "widgets/services/WaitDialog.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/library/CatalogSettingsDialog.h"
#include "workshop/library/ChangePricesDialog.h"
#include "workshop/library/FieldSettingsDialog.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibrarySettingsWidget.h"
#include "workshop/library/LibraryTabWidget.h"
#include "workshop/library/RecordDialogs.h"
#include "workshop/library/RevertPrompt.h"
#include "workshop/library/SelectLibraryItemDialog.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QVBoxLayout>

namespace LibraryModule {

namespace {

// Both keys below live in this settings group. saveViewSettings writes them and setDatabase reads
// them back when it builds pages, so the last tab and splitter position survive a rebuild as well
// as a restart.
const QString kLibraryFrameGroup = QString::fromLatin1(Workshop::Keys::kLibraryFrame);
const QString kFrameLastActiveTabKey = QStringLiteral("lastActiveTab");
const QString kFrameSplitterSizesKey = QStringLiteral("splitterSizes");

// Holds untranslated text, because the table is a compile-time constant; the translation happens
// when the text is used, in frameTabText.
struct FrameTabInfo {
    const char* text;
    const char* icon;
};
// The position in this table is the tab index and also the value of ItemTable: index 2 is Profiles
// in all three places. Reordering the rows alone would put a label above the wrong table.
constexpr std::array<FrameTabInfo, LibraryFrame::kTabCount> kFrameTabs { {
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Materials"), ":/images/material.png" },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Cutouts"), ":/images/cutout.png" },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Profiles"), ":/images/profile.png" },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Miscellaneous"), ":/images/miscellaneous.png" },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Cutting operations"), ":/images/cutting_operation.png" },
} };

// One toolbar command. The name becomes the QAction's object name, and that is the key by which
// the rest of the frame finds the action.
struct FrameActionInfo {
    const char* name;
    const char* icon;
    const char* text;
    const char* iconText; // empty: the text
    const char* toolTip;
};
// A new command needs a row here, a connect in buildActions, a place in kFrameBarOrder and a rule
// in updateActions. The order of the rows does not matter for the bar, since kFrameBarOrder
// decides that.
constexpr FrameActionInfo kFrameActions[] = {
    { "actionAddOne", ":/images/add.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add one"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add\none"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add one material, cutout or profile at a time") },
    { "actionAddMany", ":/images/add_multiple.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add many"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add\nmany"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add many materials, cutouts or profiles simultaneously") },
    { "actionRemoveSelected", ":/images/remove.png",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Remove selected"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Remove\nselected"),
        QT_TRANSLATE_NOOP(
            "LibraryModule::LibraryFrame", "Remove the selected material, cutout or profile from the library") },
    { "actionRemoveVisible", ":/images/remove_multiple.png",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Remove all visible"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Remove\nall visible"),
        QT_TRANSLATE_NOOP(
            "LibraryModule::LibraryFrame", "Remove all visible materials, cutouts or profiles from the library") },
    { "actionSave", ":/images/save.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Save"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Saves all changes made to the library") },
    { "actionRevert", ":/images/revert.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Revert"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Reverts all changes made since the last save") },
    { "actionSelectVisible", ":/images/select_all_visible.png",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Select all visible"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Select\nall visible"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame",
            "Include all visible materials, cutouts or profiles in one or more active catalogs") },
    { "actionDeselectVisible", ":/images/deselect_all.png",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Deselect all visible"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Deselect\nall visible"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame",
            "Remove all visible materials, cutouts or profiles from one or more active catalogs") },
    { "actionCloneSelected", ":/images/copy.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone selected"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone\nselected"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone the selected material, cutout or profile") },
    { "actionCatalogSettings", ":/images/settings.png",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Manage catalogs"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Manage\ncatalogs"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Change which catalogs are used") },
    { "actionFieldSettings", ":/images/settings.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Manage fields"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Manage\nfields"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Change the table columns") },
    { "actionImport", ":/images/import.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Import"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Import a library") },
    { "actionExport", ":/images/publish.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Export"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Export the library or a catalog") },
    { "actionChangePrices", ":/images/change_prices.png",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Change\nprices"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Change all prices by a specified rate") },
    { "actionUpdateProfiles", ":/images/update_profiles.png",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Update\nprofiles"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Update the profiles used in cutouts") },
    { "actionEdit", ":/images/enable_edit.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Edit"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Make changes to the library") },
    { "actionImportCsv", ":/images/import_csv.png", QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Import\nCSV"), "",
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Import items from a text file") },
};

// The bar from left to right; null: a separator.
constexpr const char* kFrameBarOrder[] = { "actionEdit", "actionSave", "actionRevert", nullptr, "actionSelectVisible",
    "actionDeselectVisible", "actionAddOne", "actionAddMany", "actionCloneSelected", "actionRemoveSelected",
    "actionRemoveVisible", nullptr, "actionChangePrices", "actionUpdateProfiles", "actionCatalogSettings",
    "actionFieldSettings", nullptr, "actionImportCsv", "actionImport", "actionExport" };

// Dialog titles for the two ways of making a record, picked by addRecord.
struct RecordTitles {
    const char* add;
    const char* clone;
};
// Indexed by tab, so the rows keep the order of ItemTable.
constexpr std::array<RecordTitles, LibraryFrame::kTabCount> kRecordTitles { {
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add New Material"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone Material") },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add New Cutout"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone Cutout") },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add New Profile"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone Profile") },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add New Custom Item"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone Custom Item") },
    { QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Add New Cutting Operation"),
        QT_TRANSLATE_NOOP("LibraryModule::LibraryFrame", "Clone Cutting Operation") },
} };

// The context has to be the same string as in the QT_TRANSLATE_NOOP entries above; with another
// one the lookup finds no translation and the English source text is shown.
QString trLibraryFrame(const char* text)
{
    return QCoreApplication::translate("LibraryModule::LibraryFrame", text);
}

QString frameTabText(int index)
{
    return trLibraryFrame(kFrameTabs[static_cast<size_t>(index)].text);
}

} // namespace

QString LibraryFrame::tabText(int index)
{
    return frameTabText(index);
}

// Fills each hook with the real dialog or function. The frame calls nothing modal of its own for
// these steps, so a different Hooks object can answer the questions without a window.
LibraryFrame::Hooks LibraryFrame::Hooks::standard()
{
    Hooks hooks;
    hooks.askAdminPassword = [](QWidget* parent) { return Workshop::askAdminPassword(parent); };
    hooks.itemUsers = findItemUsers;
    hooks.message = [](QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
                        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
        QMessageBox box(icon, title, text, buttons, parent);
        // Messages carry item, field and folder names. Plain text keeps a name such as "<b>" from
        // being read as markup.
        box.setTextFormat(Qt::PlainText);
        if (defaultButton != QMessageBox::NoButton) {
            box.setDefaultButton(defaultButton);
            // When Cancel is the default it also answers the Escape key and the closing of the
            // box, so leaving the question undecided counts as Cancel.
            if (defaultButton == QMessageBox::Cancel)
                box.setEscapeButton(QMessageBox::Cancel);
        }
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    // No value means that the dialog was cancelled; an empty list means that it was accepted with
    // nothing ticked. The result holds positions in the names passed in, not catalog ids, so the
    // caller has to translate them.
    hooks.chooseCatalogs = [](QWidget* parent, const QStringList& names) -> std::optional<std::vector<int>> {
        SelectCatalogsDialog dialog(names, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        std::vector<int> chosen;
        // Turns the flags into positions: a selection of true, false, true gives 0 and 2.
        for (size_t i = 0; i < dialog.selection().size(); ++i) {
            if (dialog.selection()[i])
                chosen.push_back(static_cast<int>(i));
        }
        return chosen;
    };
    // The answer carries one flag per label, in the order of the labels, which
    // on_actionChangePrices_triggered matches with its own field list by position.
    hooks.askPriceChange = [](QWidget* parent, const std::vector<CatalogRecord>& catalogs,
                               const QStringList& labels) -> std::optional<PriceChange> {
        ChangePricesDialog dialog(catalogs, labels, parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return PriceChange { dialog.factor(), dialog.catalogChoice(), dialog.selectedFields() };
    };
    hooks.runLongWork = [](QWidget* parent, const QString& title, const QString& text, std::function<void()> work,
                            WaitCancel& cancel) { runWithWaitDialog(parent, title, text, std::move(work), &cancel); };
    // The caller builds the dialog and reads its values afterwards; this hook only runs it and
    // tells whether it was accepted.
    hooks.runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    hooks.chooseFiles = [](QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileNames(parent, title, folder, filter);
    };
    hooks.askDrawingUnits = &askDrawingUnitsBox;
    hooks.chooseFile = [](QWidget* parent, const QString& title, const QString& folder, const QString& filter) {
        return QFileDialog::getOpenFileName(parent, title, folder, filter);
    };
    hooks.chooseSaveFile = [](QWidget* parent, const QString& title, const QString& start, const QString& filter) {
        return QFileDialog::getSaveFileName(parent, title, start, filter);
    };
    hooks.askCutoutProfile = [](QWidget* parent, const std::vector<CutoutProfileChoice>& choices) {
        return askCutoutProfileChoice(choices, parent);
    };
    hooks.revert = [](EditableDatabase& editable, QWidget* parent) { revertWithPrompt(editable, parent); };
    return hooks;
}

LibraryFrame::LibraryFrame(QWidget* parent)
    : LibraryFrame(Hooks::standard(), parent)
{
}

LibraryFrame::LibraryFrame(Hooks hooks, QWidget* parent)
    : Workshop::ModuleFrame(parent)
    , m_hooks(std::move(hooks))
{
    // The form comes first, because buildActions fills the action bar that buildForm creates, and
    // updateActions at the end looks up actions that buildActions has made.
    buildForm();
    buildActions();
    setWindowTitle(QCoreApplication::translate("LibraryModule::LibraryFrame", "Library", "Module name"));
    {
        const QSignalBlocker block(m_tabBar);
        for (int i = 0; i < kTabCount; ++i)
            m_tabBar->addTab(
                Tqn::Icons::icon(QString::fromLatin1(kFrameTabs[static_cast<size_t>(i)].icon)), frameTabText(i));
        m_tabBar->setCurrentIndex(-1);
    }
    m_warning->hide();
    m_warning->setModifiedText(tr("The library has been updated externally."));
    m_warning->setDisconnectedText(
        tr("Connection to the remote location has been lost.\nYou will not be notified of changes to the library."));
    Module& module = Module::instance();
    connect(&module, &Module::remoteModified, this, &LibraryFrame::onDatabaseModified);
    connect(&module, &Module::remoteDisconnected, this, &LibraryFrame::onDatabaseDisconnected);
    connect(&module, &Module::cacheWillUpdate, this, &LibraryFrame::onDatabaseWillUpdate);
    // Reload and reconnect need the same work: fetch the database again, then look whether the
    // connection is back.
    connect(m_warning, &RemoteLibraryWarningWidget::reload, this, &LibraryFrame::reloadDatabase);
    connect(m_warning, &RemoteLibraryWarningWidget::reconnect, this, &LibraryFrame::reloadDatabase);
    // Connected after the tabs have been added, so filling the bar does not reach the slot while
    // the stack is still empty.
    connect(m_tabBar, &QTabBar::currentChanged, this, &LibraryFrame::on_tabBar_currentChanged);
    // No database is set yet, so this leaves the commands disabled until activate shows one.
    updateActions();
}

LibraryFrame::~LibraryFrame()
{
    // The pages read the shown database: they go first.
    while (m_stack->count() > 0) {
        // Removing page 0 moves the next one to its place, so the index stays 0.
        // QStackedWidget::removeWidget does not delete the page, hence the explicit delete.
        QWidget* page = m_stack->widget(0);
        m_stack->removeWidget(page);
        delete page;
    }
}

// Builds the widget tree by hand: the action bar on top, the tab bar below it, and a framed area
// with the warning above the page stack. The widgets get parents here, so Qt deletes them with the
// frame.
void LibraryFrame::buildForm()
{
    setObjectName(QStringLiteral("LibraryFrame"));
    resize(386, 292);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    m_actionBar = new Workshop::ModuleActionBarWidget(this);
    m_actionBar->setObjectName(QStringLiteral("actionBarWidget"));
    outer->addWidget(m_actionBar);
    auto* body = new QVBoxLayout();
    body->setObjectName(QStringLiteral("verticalLayout_2"));
    body->setSpacing(0);
    body->setContentsMargins(4, 4, 4, 4);
    m_tabBar = new QTabBar(this);
    m_tabBar->setObjectName(QStringLiteral("tabBar"));
    QFont font = m_tabBar->font();
    font.setPointSize(10);
    m_tabBar->setFont(font);
    m_tabBar->setIconSize(QSize(24, 24));
    m_tabBar->setExpanding(false);
    body->addWidget(m_tabBar);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("libraryFrame"));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The selector names the frame by its object name, which must stay "libraryFrame". A plain
    // QFrame rule would also draw the border around QFrame children such as labels and the stack.
    frame->setStyleSheet(QStringLiteral("QFrame#libraryFrame {\n  border-top: 0px solid red;\n  border-left: 1px solid "
                                        "rgb(160, 160, 160);\n  border-right: 1px solid rgb(160, 160, 160);\n  "
                                        "border-bottom: 1px solid rgb(160, 160, 160);\n  background-color: white;\n}"));
    auto* inner = new QVBoxLayout(frame);
    inner->setSpacing(6);
    inner->setContentsMargins(6, 6, 6, 6);
    m_warning = new RemoteLibraryWarningWidget(frame);
    m_warning->setObjectName(QStringLiteral("warningWidget"));
    inner->addWidget(m_warning);
    m_stack = new QStackedWidget(frame);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    inner->addWidget(m_stack);
    // The stretch of 1 gives spare height to the framed pages, while the tab bar keeps its own
    // height.
    body->addWidget(frame, 1);
    outer->addLayout(body, 1);
}

// Creates the actions from kFrameActions first, then connects them, then puts them on the bar. The
// order matters because connecting and adding both look the actions up by name in m_actions.
void LibraryFrame::buildActions()
{
    for (const FrameActionInfo& info : kFrameActions) {
        auto* a = new QAction(Tqn::Icons::icon(QString::fromLatin1(info.icon)), trLibraryFrame(info.text), this);
        a->setObjectName(QString::fromLatin1(info.name));
        // Left unset, QAction derives the icon text from its normal text; setting an empty one for
        // Save or Import would be pointless.
        if (info.iconText[0] != '\0')
            a->setIconText(trLibraryFrame(info.iconText));
        a->setToolTip(trLibraryFrame(info.toolTip));
        m_actions.push_back(a);
    }
    action("actionEdit")
        ->setWhatsThis(tr("Enables you to make changes to the library. No one else can make changes "
                          "until you either save or revert."));
    connect(action("actionEdit"), &QAction::triggered, this, &LibraryFrame::on_actionEdit_triggered);
    connect(action("actionSave"), &QAction::triggered, this, &LibraryFrame::on_actionSave_triggered);
    connect(action("actionRevert"), &QAction::triggered, this, &LibraryFrame::on_actionRevert_triggered);
    connect(action("actionSelectVisible"), &QAction::triggered, this, &LibraryFrame::on_actionSelectVisible_triggered);
    connect(
        action("actionDeselectVisible"), &QAction::triggered, this, &LibraryFrame::on_actionDeselectVisible_triggered);
    connect(
        action("actionRemoveSelected"), &QAction::triggered, this, &LibraryFrame::on_actionRemoveSelected_triggered);
    connect(action("actionRemoveVisible"), &QAction::triggered, this, &LibraryFrame::on_actionRemoveVisible_triggered);
    connect(action("actionAddOne"), &QAction::triggered, this, &LibraryFrame::on_actionAddOne_triggered);
    connect(action("actionAddMany"), &QAction::triggered, this, &LibraryFrame::on_actionAddMany_triggered);
    connect(action("actionCloneSelected"), &QAction::triggered, this, &LibraryFrame::on_actionCloneSelected_triggered);
    connect(
        action("actionCatalogSettings"), &QAction::triggered, this, &LibraryFrame::on_actionCatalogSettings_triggered);
    connect(action("actionFieldSettings"), &QAction::triggered, this, &LibraryFrame::on_actionFieldSettings_triggered);
    connect(action("actionChangePrices"), &QAction::triggered, this, &LibraryFrame::on_actionChangePrices_triggered);
    connect(
        action("actionUpdateProfiles"), &QAction::triggered, this, &LibraryFrame::on_actionUpdateProfiles_triggered);
    connect(action("actionImport"), &QAction::triggered, this, &LibraryFrame::on_actionImport_triggered);
    connect(action("actionExport"), &QAction::triggered, this, &LibraryFrame::on_actionExport_triggered);
    connect(action("actionImportCsv"), &QAction::triggered, this, &LibraryFrame::on_actionImportCsv_triggered);
    for (const char* name : kFrameBarOrder) {
        if (name == nullptr)
            m_actionBar->addSeparator();
        else
            m_actionBar->addAction(action(name));
    }
    m_actionBar->addStretch();
}

// Linear search by object name. It gives null for an unknown name, and the callers in this frame
// use the result directly, so a name passed here has to match a row of kFrameActions exactly.
QAction* LibraryFrame::action(const char* objectName) const
{
    const QString name = QString::fromLatin1(objectName);
    for (QAction* a : m_actions) {
        if (a->objectName() == name)
            return a;
    }
    return nullptr;
}

QIcon LibraryFrame::icon() const
{
    return Tqn::Icons::icon(QStringLiteral(":/images/library.png"));
}

// Tells whether changes made elsewhere can be noticed or need not be: an unshared library needs no
// watcher, a shared one needs a running watcher.
bool LibraryFrame::isLocalOrWatched() const
{
    const SharedDatabase& shared = Module::instance().sharedDatabase();
    return !shared.isShared() || shared.watcherRunning();
}

// Shows the module's current database read-only. When that database is already on view,
// setDatabase returns at once and the pages keep their state.
void LibraryFrame::activate()
{
    {
        Tqn::WaitCursorGuard cursor;
        setDatabase(Module::instance().database(), nullptr);
    }
    // The warning is hidden only here, never shown: for a shared library without a watcher it
    // stays as the last signal left it.
    if (isLocalOrWatched())
        m_warning->hide();
    emit updateWindowTitle(QString());
}

// Asks m_editable, not m_edited. The two differ while the tabs are down during a save or bulk
// change, and after a save that failed: the copy still exists then although no tab edits it.
bool LibraryFrame::isEditing() const
{
    return m_editable.isEditing();
}

void LibraryFrame::dropDatabase()
{
    // This call stores the filter states of the pages it removes, so the slots are cleared after
    // it. Clearing them first would let the old filters return with the next database.
    setDatabase(nullptr, nullptr);
    for (std::optional<std::any>& slot : m_savedFilters)
        slot.reset();
}

// Returns true when the frame may be left. An unmodified copy is given up without a question; a
// modified one is saved, discarded or kept as the user chooses. Cancel gives false, and so does a
// save refused by one of its checks.
bool LibraryFrame::deactivate()
{
    if (!isEditing())
        return true;
    if (m_editable.isModified()) {
        const QMessageBox::StandardButton answer
            = say(QMessageBox::Question, windowTitle(), tr("Would you like to save your changes?"),
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer == QMessageBox::Save)
            return on_actionSave_triggered();
        if (answer != QMessageBox::Discard)
            return false;
    }
    // Reached for Discard and for a copy without changes. Reverting also ends the edit session,
    // which would otherwise stay open after the frame is left.
    on_actionRevert_triggered();
    return true;
}

void LibraryFrame::saveSettings()
{
    saveViewSettings();
}

Workshop::SettingsPageList LibraryFrame::settingsPages(QWidget* parent)
{
    const auto [page, title] = Module::instance().settingsPage(parent, this);
    return { { page, title } };
}

// Central way to a message box. Without a message hook the answer is Cancel, which the callers
// take as the cautious choice: deactivate stays, a removal is not confirmed, and the save loop
// does not retry.
QMessageBox::StandardButton LibraryFrame::say(QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return m_hooks.message ? m_hooks.message(this, icon, title, text, buttons, defaultButton) : QMessageBox::Cancel;
}

// Replaces what the tabs show. With an edited pointer the pages can write, and the first argument
// is then the shared pointer to that same database, which keeps it alive for m_edited. Two nulls
// leave the stack empty. Save is off afterwards while the tabs edit, so a caller that knows of
// unsaved changes turns it on again.
void LibraryFrame::setDatabase(std::shared_ptr<LibraryDatabase> database, LibraryDatabase* edited)
{
    // The same pair again is a no-op. A caller that wants fresh pages on the same database has to
    // pass null first, as rebuildEditedPages does.
    if (database == m_shown && edited == m_edited)
        return;
    // Has to run while the current page still exists, since the splitter sizes are read from it.
    saveViewSettings();
    // Widget 0 is removed in each round while position counts on, so it names the tab the page
    // belonged to. With an empty stack the loop does nothing and the saved filters stay; that is
    // how they survive a pass through null.
    for (int position = 0; m_stack->count() > 0; ++position) {
        auto* page = static_cast<LibraryTabWidget*>(m_stack->widget(0));
        if (position < kTabCount)
            m_savedFilters[static_cast<size_t>(position)] = page->saveFilterState();
        m_stack->removeWidget(page);
        delete page;
    }
    // Marks that no page is current, so saveViewSettings and currentTabWidget do not refer to a
    // deleted page.
    m_currentTab = -1;
    // The old database may be released here, and by now no page that reads it is left.
    m_shown = std::move(database);
    m_edited = edited;
    m_addMany.fill(false);
    m_updateProfiles.fill(false);

    if (m_edited) {
        for (ItemTable kind : kItemTables) {
            LibraryTable& table = m_edited->table(kind);
            addTableTab(new LibraryTabWidget(*m_edited, m_edited, table, &table, m_stack));
        }
        // Set after the loop, because addTableTab resets the flag for the page it adds.
        m_updateProfiles[static_cast<size_t>(ItemTable::Cutouts)] = true;
        // Profiles refer to cutting operations, so an edit in the one tab has to reach the other.
        // Both pages must exist, hence after the loop.
        connect(tabWidget(static_cast<int>(ItemTable::CuttingOperations)), &LibraryTabWidget::dataChanged,
            tabWidget(static_cast<int>(ItemTable::Profiles)), &LibraryTabWidget::onCuttingOperationsChanged);
    }
    else if (m_shown) {
        for (ItemTable kind : kItemTables)
            addTableTab(new LibraryTabWidget(*m_shown, m_shown->table(kind), m_stack));
    }

    if (m_stack->count() > 0) {
        Settings settings(kLibraryFrameGroup);
        int tab = settings.value(kFrameLastActiveTabKey, 0).toInt();
        // A stored index outside the tabs falls back to the first: 7 or -1 becomes 0.
        if (tab < 0 || tab >= kTabCount)
            tab = 0;
        m_currentTab = tab;
        {
            // The lines around this do the slot's work for the new page. An unblocked signal would
            // run on_tabBar_currentChanged in the middle of the rebuild.
            const QSignalBlocker block(m_tabBar);
            m_tabBar->setCurrentIndex(tab);
        }
        m_stack->setCurrentIndex(tab);
        LibraryTabWidget* page = currentTabWidget();
        // Sizes of 100 and 300 apply until a first pair has been stored.
        page->setSplitterSizes(
            Workshop::intListFromVariant(settings.value(kFrameSplitterSizesKey, QStringLiteral("100,300"))));
        page->ensureCuttingOperationDelegate();
    }
    updateActions();
}

void LibraryFrame::addTableTab(LibraryTabWidget* page)
{
    // The count before the page is added is the index it will get, so the order of the calls
    // decides the tab of each page.
    const int n = m_stack->count();
    if (n < kTabCount) {
        // Adding many items works from image or shape files, so the command is offered only for
        // tables with such a field.
        m_addMany[static_cast<size_t>(n)] = page->hasImageOrShape();
        m_updateProfiles[static_cast<size_t>(n)] = false;
        // Restored before the page's signals are connected below, so putting back a filter does
        // not look like a change by the user.
        if (const std::optional<std::any>& saved = m_savedFilters[static_cast<size_t>(n)]) {
            try {
                page->restoreFilterState(*saved);
            }
            catch (const std::bad_any_cast&) {
                // A state of another layout: the page keeps its fresh filter.
            }
        }
    }
    m_stack->addWidget(page);
    connect(page, &LibraryTabWidget::dataChanged, this, &LibraryFrame::onDataChanged);
    connect(page, &LibraryTabWidget::selectionChanged, this, &LibraryFrame::onSelectionChanged);
    // Told once the cell's editor has closed: a box during its commit would take the focus
    // from the editor that is still going.
    connect(
        page, &LibraryTabWidget::valueRefused, this,
        [this](const QString& message) { say(QMessageBox::Warning, windowTitle(), message); }, Qt::QueuedConnection);
}

// Sets the button states from the shown database, the edited one and the held copy. It knows
// nothing of unsaved changes or selections: Save, Clone and Remove selected go off while tabs
// edit, and the slots for data, selection and tab changes turn them on again.
void LibraryFrame::updateActions()
{
    const bool viewing = m_shown != nullptr && m_edited == nullptr;
    const bool editingTabs = m_edited != nullptr;
    // Three situations follow from these flags: viewing, editing in the tabs, and holding a copy
    // that no tab edits. Edit and Export need the first without a held copy, the editing commands
    // need the second, and Revert needs just the copy.
    const bool holdingCopy = isEditing();
    action("actionEdit")->setEnabled(viewing && !holdingCopy);
    action("actionExport")->setEnabled(viewing && !holdingCopy);
    // A copy that could not be written back stays saveable and revertable, though no tab edits it.
    action("actionSave")->setEnabled(holdingCopy && !editingTabs);
    action("actionCloneSelected")->setEnabled(false);
    action("actionRemoveSelected")->setEnabled(false);
    action("actionRevert")->setEnabled(holdingCopy);
    for (const char* name :
        { "actionImport", "actionSelectVisible", "actionDeselectVisible", "actionAddOne", "actionImportCsv",
            "actionRemoveVisible", "actionChangePrices", "actionCatalogSettings", "actionFieldSettings" })
        action(name)->setEnabled(editingTabs);
    // Guards the array lookups below, since m_currentTab is -1 while the stack is empty.
    const bool validTab = m_currentTab >= 0 && m_currentTab < kTabCount;
    action("actionAddMany")->setEnabled(editingTabs && validTab && m_addMany[static_cast<size_t>(m_currentTab)]);
    action("actionUpdateProfiles")
        ->setEnabled(editingTabs && validTab && m_updateProfiles[static_cast<size_t>(m_currentTab)]);
}

// Does nothing without a current page, so it can be called at any time, and a second call after
// the pages are gone does not overwrite the stored values.
void LibraryFrame::saveViewSettings()
{
    LibraryTabWidget* page = currentTabWidget();
    if (m_currentTab < 0 || page == nullptr)
        return;
    Settings settings(kLibraryFrameGroup);
    settings.setValue(kFrameLastActiveTabKey, m_currentTab);
    settings.setValue(kFrameSplitterSizesKey, Workshop::intListToString(page->splitterSizes()));
}

LibraryTabWidget* LibraryFrame::tabWidget(int index) const
{
    // Gives null for an index without a page, as QStackedWidget::widget does.
    return qobject_cast<LibraryTabWidget*>(m_stack->widget(index));
}

LibraryTabWidget* LibraryFrame::currentTabWidget() const
{
    return m_currentTab < 0 ? nullptr : tabWidget(m_currentTab);
}

// The table behind the current tab, from the edited copy if there is one. Either m_edited or
// m_shown must be set when this is called.
LibraryTable& LibraryFrame::currentTable() const
{
    LibraryDatabase* db = m_edited ? m_edited : m_shown.get();
    // Tabs 1 to 4 map straight to ItemTable, so 3 gives Miscellaneous; 0, -1 and anything too
    // large give Materials.
    const int index = m_currentTab >= 1 && m_currentTab < kTabCount ? m_currentTab : 0;
    return db->table(static_cast<ItemTable>(index));
}

void LibraryFrame::on_tabBar_currentChanged(int index)
{
    // m_currentTab still names the tab being left, so this is the old page. The member is updated
    // only after its splitter sizes have been carried over.
    LibraryTabWidget* previous = currentTabWidget();
    m_stack->setCurrentIndex(index);
    LibraryTabWidget* page = index < 0 ? nullptr : tabWidget(index);
    if (m_currentTab != -1 && index != -1 && page) {
        // Hands the splitter position on, so the division of the page does not jump when the user
        // changes tabs.
        if (previous && previous != page)
            page->setSplitterSizes(previous->splitterSizes());
        page->ensureCuttingOperationDelegate();
    }
    m_currentTab = index;
    // updateActions turns Save off while the tabs edit, but changing the tab does not save
    // anything. The state is therefore kept across the call.
    const bool saveEnabled = action("actionSave")->isEnabled();
    updateActions();
    action("actionSave")->setEnabled(saveEnabled);
    // Clone and Remove depend on the selection of the new page, which updateActions does not look
    // at.
    if (m_edited) {
        const bool selected = page && page->hasSelection();
        action("actionCloneSelected")->setEnabled(selected);
        action("actionRemoveSelected")->setEnabled(selected);
    }
}

void LibraryFrame::onDataChanged()
{
    // Data that changes while nothing is edited leaves Save off.
    action("actionSave")->setEnabled(m_edited != nullptr);
}

void LibraryFrame::onSelectionChanged(LibraryTabWidget* page)
{
    // A page in the background may report a selection too; the buttons belong to the visible page,
    // so only that one counts.
    if (!m_edited || page == nullptr || page != m_stack->currentWidget())
        return;
    action("actionCloneSelected")->setEnabled(page->hasSelection());
    action("actionRemoveSelected")->setEnabled(page->hasSelection());
}

// Asks for the administrator password, then has the shared database begin an edit into m_editable.
// On success the tabs are rebuilt on the copy; each failure has its own message, shown after the
// wait cursor is gone.
void LibraryFrame::on_actionEdit_triggered()
{
    if (!m_hooks.askAdminPassword || !m_hooks.askAdminPassword(this))
        return;
    Tqn::WaitCursorGuard cursor;
    const BeginEditOutcome outcome = Module::instance().sharedDatabase().beginEdit(m_editable);
    const BeginEditResult result = outcome.result;
    if (result == BeginEditResult::Begun) {
        auto db = std::dynamic_pointer_cast<LibraryDatabase>(m_editable.database());
        if (db) {
            // The shared pointer becomes m_shown and the plain pointer m_edited, so both name the
            // copy and the pages can write to it.
            setDatabase(db, db.get());
            return;
        }
        // The edit has begun but its database is not a LibraryDatabase, so the session is ended
        // again rather than left open without tabs.
        m_hooks.revert(m_editable, this);
        cursor.release();
        say(QMessageBox::Critical, windowTitle(), tr("Cannot open database."));
        return;
    }
    cursor.release();
    if (result == BeginEditResult::Locked)
        say(QMessageBox::Critical, tr("Sharing conflict"),
            tr("Cannot edit the library, because someone else is editing it."));
    else if (result == BeginEditResult::FolderNotWritable)
        say(QMessageBox::Critical, windowTitle(),
            tr("Cannot edit the library, because its folder \"%1\" cannot be written.")
                .arg(QDir::toNativeSeparators(Module::instance().sharedDatabase().libraryFolder())));
    else
        say(QMessageBox::Critical, windowTitle(), Tqn::textUnder(tr("Cannot open database."), outcome.reason));
}

void LibraryFrame::reportMissingField(LibraryTable& table, int tabIndex, int32_t fieldId)
{
    // May be null for an id the table does not have; the message then carries an empty field name.
    const Tqn::PropertyInfo* field = table.field(fieldId);
    // Goes to the tab with the gap first, so the user sees the table the message speaks of.
    m_tabBar->setCurrentIndex(tabIndex);
    say(QMessageBox::Critical, windowTitle(),
        tr("The '%1' table contains entries with a missing '%2'.")
            .arg(frameTabText(tabIndex), field ? table.displayName(*field) : QString()));
}

// Checks the whole copy, takes the pages down, writes the copy back and shows the module's
// database again. False means that a check refused the copy, which then stays open in the tabs.
// Without a copy there is nothing to save and the result is true.
bool LibraryFrame::on_actionSave_triggered()
{
    auto edited = std::dynamic_pointer_cast<LibraryDatabase>(m_editable.database());
    if (!edited)
        return true;
    // Held by pointer because the cursor has to go before each message box and come back for a
    // retry.
    auto cursor = std::make_unique<Tqn::WaitCursorGuard>();
    for (int i = 0; i < kTabCount; ++i) {
        LibraryTable& table = edited->table(static_cast<ItemTable>(i));
        int32_t fieldId = 0;
        // On failure fieldId receives the field that lacks a value. Saving stops at the first such
        // table, so several gaps are reported one save at a time.
        if (!table.checkMandatoryFields(fieldId)) {
            cursor.reset();
            reportMissingField(table, i, fieldId);
            return false;
        }
    }
    LibraryTable& profiles = edited->profiles();
    // The query names the column directly, so it may run only if the table has that field.
    if (profiles.field(FieldId::CuttingOperation)) {
        // Column _105 is the one for FieldId::CuttingOperation. A profile without an operation is
        // valid; the NULL test is needed because NOT IN over an empty list is true even for NULL,
        // so with no operations left such profiles would be reported. One row is enough to refuse
        // the save.
        const QString sql = QStringLiteral("SELECT id FROM ") + profiles.tableName()
            + QStringLiteral(" WHERE _105 IS NOT NULL AND _105 NOT IN (SELECT id FROM ")
            + edited->cuttingOperations().tableName() + QStringLiteral(") LIMIT 1");
        QSqlQuery q = Tqn::execBoundQuery(edited->connection(), sql);
        if (Tqn::firstValue(q)) {
            cursor.reset();
            m_tabBar->setCurrentIndex(static_cast<int>(ItemTable::Profiles));
            say(QMessageBox::Critical, windowTitle(),
                tr("The '%1' table uses cutting operations that have been removed.")
                    .arg(frameTabText(static_cast<int>(ItemTable::Profiles))));
            return false;
        }
    }
    // The local pointer, the shared database and the pages let go of their databases before the
    // file is written; from here on the copy is reached through m_editable.
    edited.reset();
    SharedDatabase& shared = Module::instance().sharedDatabase();
    shared.reset();
    setDatabase(nullptr, nullptr);
    for (;;) {
        QString failure;
        // Tested anew in each round, so a folder that comes back, such as a network drive, lets
        // Retry succeed.
        if (QDir(m_editable.folder()).exists()) {
            if (m_editable.save() == SaveResult::Saved)
                break;
            failure = tr("Cannot overwrite database file.");
        }
        else {
            failure = tr("Cannot write to database folder.");
        }
        cursor.reset();
        if (say(QMessageBox::Critical, windowTitle(), failure, QMessageBox::Retry | QMessageBox::Cancel)
            != QMessageBox::Retry)
            break;
        cursor = std::make_unique<Tqn::WaitCursorGuard>();
    }
    // Runs after a save and after giving up. In the second case m_editable may still hold the
    // copy, and updateActions then keeps Save and Revert enabled for another try.
    setDatabase(Module::instance().database(), nullptr);
    return true;
}

// Drops the readers before the copy is discarded, then shows the module's database again.
// deactivate uses it as well, to end a session without saving.
void LibraryFrame::on_actionRevert_triggered()
{
    Tqn::WaitCursorGuard cursor;
    Module::instance().sharedDatabase().reset();
    setDatabase(nullptr, nullptr);
    if (m_hooks.revert)
        m_hooks.revert(m_editable, this);
    setDatabase(Module::instance().database(), nullptr);
}

void LibraryFrame::reloadDatabase()
{
    Tqn::WaitCursorGuard cursor;
    // Fetching the database comes before the test, so the test sees the state after the attempt to
    // connect.
    setDatabase(Module::instance().database(), nullptr);
    if (isLocalOrWatched()) {
        m_warning->hide();
        return;
    }
    m_warning->showRemoteDisconnectedWarning();
    m_warning->show();
    cursor.release();
    say(QMessageBox::Critical, windowTitle(), tr("Cannot connect to remote location."));
}

void LibraryFrame::onDatabaseModified()
{
    // During an edit the tabs show the private copy, so a change outside does not concern them and
    // a reload would be the wrong offer.
    if (isEditing())
        return;
    m_warning->showRemoteModifiedWarning();
    m_warning->show();
}

void LibraryFrame::onDatabaseDisconnected()
{
    if (isEditing())
        return;
    m_warning->showRemoteDisconnectedWarning();
    m_warning->show();
}

void LibraryFrame::onDatabaseWillUpdate()
{
    if (isEditing())
        return;
    // The pages go before the cached database is replaced, so none of them reads it meanwhile.
    // Filters and view settings are stored on the way, and the tabs stay empty until a later call
    // such as reloadDatabase or activate.
    setDatabase(nullptr, nullptr);
}

void LibraryFrame::on_actionSelectVisible_triggered()
{
    setVisibleSelected(true);
}

void LibraryFrame::on_actionDeselectVisible_triggered()
{
    setVisibleSelected(false);
}

// Puts the visible items of the current tab into catalogs, or takes them out. With one active
// catalog there is nothing to choose and no dialog appears; with several the user picks.
void LibraryFrame::setVisibleSelected(bool member)
{
    LibraryTabWidget* page = currentTabWidget();
    if (!m_edited || !page)
        return;
    const std::vector<CatalogRecord> catalogs = m_edited->catalogNames().activeCatalogs();
    if (catalogs.empty())
        return;
    std::vector<int32_t> ids;
    if (catalogs.size() == 1) {
        ids.push_back(catalogs.front().id);
    }
    else {
        QStringList names;
        for (const CatalogRecord& c : catalogs)
            names << c.name;
        const std::optional<std::vector<int>> chosen
            = m_hooks.chooseCatalogs ? m_hooks.chooseCatalogs(this, names) : std::nullopt;
        if (!chosen)
            return;
        // The hook answers with positions in the name list, which has the order of catalogs.
        // Positions out of range are skipped instead of being looked up.
        for (int position : *chosen) {
            if (position >= 0 && position < static_cast<int>(catalogs.size()))
                ids.push_back(catalogs[static_cast<size_t>(position)].id);
        }
    }
    if (!page->setVisibleInCatalogs(ids, member))
        say(QMessageBox::Critical, windowTitle(), tr("The catalogs of the items could not be changed."));
}

// True when the items may be removed. Items without users need no question; otherwise the text
// lists the users and only a clear Yes lets the removal go on.
bool LibraryFrame::confirmRemoval(LibraryTabWidget& page, const std::vector<Tqn::LibraryId>& ids)
{
    std::vector<ItemUser> users;
    {
        // The scope ends before the question, so the wait cursor covers the search and not the
        // message box.
        Tqn::WaitCursorGuard cursor;
        if (m_hooks.itemUsers)
            users = m_hooks.itemUsers(page.table().kind(), ids);
    }
    if (users.empty())
        return true;
    LibraryTable& table = page.table();
    // The names are looked up through a callback, in the table the items are about to leave, so
    // this has to happen before the removal.
    const QString text = removeUsedItemsQuestion(users, ids.size() == 1,
        [&table](const Tqn::LibraryId& id) { return table.value(id.toByteArray(), FieldId::Name).toString(); });
    return say(QMessageBox::Question, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

void LibraryFrame::on_actionRemoveSelected_triggered()
{
    LibraryTabWidget* page = currentTabWidget();
    if (!page || !m_edited || !page->hasSelection())
        return;
    // A used item is named with its files first: No keeps it.
    if (!confirmRemoval(*page, { page->selectedId() }))
        return;
    if (!page->removeSelected())
        say(QMessageBox::Critical, windowTitle(), tr("The item could not be removed."));
}

void LibraryFrame::on_actionRemoveVisible_triggered()
{
    LibraryTabWidget* page = currentTabWidget();
    if (!page || !m_edited)
        return;
    // An empty view ends here without a question or an error.
    const std::vector<Tqn::LibraryId> shown = page->visibleIds();
    if (shown.empty() || !confirmRemoval(*page, shown))
        return;
    if (!page->removeVisible())
        say(QMessageBox::Critical, windowTitle(), tr("The items could not be removed."));
}

// The hook must have finished the work when it returns: runBulkChange reads the result right
// afterwards, and its lambda refers to local variables. Without a hook the work runs directly on
// the calling thread.
void LibraryFrame::runLongWork(const QString& message, const std::function<void()>& work, WaitCancel& cancel)
{
    if (m_hooks.runLongWork)
        m_hooks.runLongWork(this, windowTitle(), message, work, cancel);
    else
        work();
}

// Runs a change over the whole copy through a second connection while the pages are down, then
// rebuilds them. The change gets that second LibraryDatabase and the run state, through which it
// can see an abort. Failures end in the given message.
void LibraryFrame::runBulkChange(const QString& message, const QString& failure,
    const std::function<RunResult(LibraryDatabase& copy, std::atomic<Tqn::RunState>& status)>& change)
{
    // This pointer keeps the copy alive after setDatabase below has dropped the frame's own, and
    // the pages are rebuilt from it.
    auto edited = std::dynamic_pointer_cast<LibraryDatabase>(m_editable.database());
    if (!edited || !m_edited)
        return;
    const QString path = edited->connection().fileName();
    // The pages read the copy through the frame's connection: none of them may hold a
    // statement on it while the worker writes through its own.
    setDatabase(nullptr, nullptr);
    WaitCancel cancel;
    cancel.buttonText = tr("Abort");
    cancel.cancelledText = tr("Stopping...");
    // Starts as failed, so work that never gets to its end is not taken for a success.
    RunResult result = RunResult::Failed;
    const auto work = [&] {
        // An exception becomes an ordinary failure, so the lines after the block run in that case
        // too and the run state is settled.
        try {
            // Opened on the same file as the copy but for the whole library, so items outside the
            // active catalogs can be changed too. The object is gone before the state is settled
            // below.
            LibraryDatabase copy(path, CatalogSelection::WholeLibrary);
            result = change(copy, cancel.state);
        }
        catch (const std::exception&) {
            result = RunResult::Failed;
        }
        Tqn::settleRun(cancel.state, result == RunResult::Failed ? Tqn::RunState::Failed : Tqn::RunState::Finished);
    };
    runLongWork(message, work, cancel);
    {
        Tqn::WaitCursorGuard cursor;
        setDatabase(edited, edited.get());
    }
    // Rebuilding the pages has turned Save off. It goes on whatever the result was, because the
    // copy may hold earlier edits that are not saved yet.
    action("actionSave")->setEnabled(true);
    if (result == RunResult::Failed)
        say(QMessageBox::Critical, windowTitle(), failure);
}

// Offers the price fields by label, then multiplies the chosen ones in a bulk change. The field
// list is taken while the pages still stand, since m_edited is null during the run.
void LibraryFrame::on_actionChangePrices_triggered()
{
    if (!m_edited || !m_hooks.askPriceChange)
        return;
    const std::vector<PriceField> fields = priceFields(*m_edited);
    QStringList labels;
    for (const PriceField& f : fields)
        labels << f.label;
    const std::optional<PriceChange> choice
        = m_hooks.askPriceChange(this, m_edited->catalogNames().activeCatalogs(), labels);
    // Exactly 1 changes nothing: no run, and Save stays as it was.
    if (!choice || !(choice->factor < 1.0 || choice->factor > 1.0))
        return;
    std::vector<PriceField> chosen;
    // Flags and fields are matched by position, up to the shorter list: flags of true, false, true
    // pick the first and third field.
    for (size_t i = 0; i < fields.size() && i < choice->fields.size(); ++i) {
        if (choice->fields[i])
            chosen.push_back(fields[i]);
    }
    // Read once before the run, so the whole change works with one unit.
    const int unit = Tqn::currentUnitIndex();
    runBulkChange(tr("Updating prices..."), tr("An error occurred while updating the prices.\nNothing was changed."),
        [&](LibraryDatabase& copy, std::atomic<Tqn::RunState>& status) {
            return changePrices(copy, chosen, choice->factor, choice->catalogChoice, unit, status);
        });
}

// Lets the user pick the whole library or some catalogs and turns the choice into an SQL condition
// for updateCutoutProfiles. An empty condition stands for the whole library.
void LibraryFrame::on_actionUpdateProfiles_triggered()
{
    if (!m_edited || !m_hooks.chooseCatalogs)
        return;
    const std::vector<CatalogRecord> catalogs = m_edited->catalogNames().activeCatalogs();
    // The extra first entry shifts the catalogs by one: position 0 is the whole library and
    // position 2 is catalogs[1].
    QStringList names { tr("Whole library") };
    for (const CatalogRecord& c : catalogs)
        names << (c.name.isEmpty() ? tr("Catalog") : c.name);
    const std::optional<std::vector<int>> chosen = m_hooks.chooseCatalogs(this, names);
    if (!chosen)
        return;
    QString condition;
    bool whole = false;
    for (int position : *chosen) {
        if (position == 0)
            whole = true;
        else if (position > 0 && position <= static_cast<int>(catalogs.size())) {
            if (const std::optional<QString> column = catalogColumnName(catalogs[static_cast<size_t>(position - 1)].id))
                condition += *column + QStringLiteral(" = 1 OR ");
        }
    }
    // The whole library outweighs any catalogs ticked beside it. An empty condition without that
    // choice has to stop here, or it would be run as the whole library.
    if (whole)
        condition.clear();
    else if (condition.isEmpty())
        return;
    else
        condition.chop(4);
    runBulkChange(tr("Updating profiles..."),
        tr("An error occurred while updating the profiles.\nNothing was changed."),
        [&](LibraryDatabase& copy, std::atomic<Tqn::RunState>& status) {
            return updateCutoutProfiles(copy, condition, status);
        });
}

// Adds one record through the dialog of the current table, empty or filled from the selected item.
// Both commands share it and differ in the title and the template.
void LibraryFrame::addRecord(bool clone)
{
    LibraryTabWidget* page = currentTabWidget();
    if (!m_edited || !page || !m_hooks.runDialog)
        return;
    const int tab = m_currentTab >= 0 && m_currentTab < kTabCount ? m_currentTab : 0;
    const RecordTitles& titles = kRecordTitles[static_cast<size_t>(tab)];
    // An id whose item is 0 stands for no record, so a plain add passes no template, and a clone
    // without a selection ends below.
    const Tqn::LibraryId templateId = clone ? page->selectedId() : Tqn::LibraryId();
    if (clone && templateId.item == 0)
        return;
    const Tqn::LibraryId id = addLibraryRecord(this, trLibraryFrame(clone ? titles.clone : titles.add), currentTable(),
        *m_edited, templateId, newItemCatalogs(), m_hooks.runDialog,
        [this](const QString& title, const QString& text) { say(QMessageBox::Critical, title, text); });
    // An id of 0 means that no record was made, for instance after a cancelled dialog, and the
    // page then needs no refresh.
    if (id.item != 0)
        page->refreshAndSelect({ id });
}

std::vector<int32_t> LibraryFrame::newItemCatalogs() const
{
    // A new item in no catalog would be gone from the library once saved, wherever the read
    // view is restricted to catalogs: it joins the catalogs that view shows.
    return m_edited ? m_edited->catalogsShown(selectedCatalogId()) : std::vector<int32_t>();
}

void LibraryFrame::on_actionAddOne_triggered()
{
    addRecord(false);
}

void LibraryFrame::on_actionCloneSelected_triggered()
{
    addRecord(true);
}

// Asks for the files, then for the properties they have in common, and makes records from them in
// the current table. Files that could not be loaded are listed at the end, while the records from
// the others stay.
void LibraryFrame::on_actionAddMany_triggered()
{
    LibraryTabWidget* page = currentTabWidget();
    if (!m_edited || !page || !m_hooks.chooseFiles || !m_hooks.runDialog)
        return;
    LibraryTable& table = currentTable();
    const bool hasImage = table.field(FieldId::Image) != nullptr;
    const bool hasShape = table.field(FieldId::Shape) != nullptr;
    if (!hasImage && !hasShape)
        return;
    const QStringList files = m_hooks.chooseFiles(this, tr("Select image/shape files"),
        lastBrowseFolder(table.tableName()), addManyFileFilter(hasImage, hasShape));
    if (files.isEmpty())
        return;
    // Stored before the next dialog, so the folder is remembered even if the user cancels there.
    setLastFolder(
        Settings(table.tableName()), QStringLiteral("lastBrowseDir"), QFileInfo(files.front()).absolutePath());
    CommonPropertiesDialog common(this, table);
    if (!m_hooks.runDialog(common))
        return;
    // Null for a table without a shape editor. The callback asks for the drawing units during this
    // batch and is taken off afterwards, so it does not stay on the table's editor.
    ShapeEditor* editor = table.shapeEditor();
    if (editor)
        editor->unitsCallback = applyToAllUnitCallback(this, m_hooks.askDrawingUnits);
    const AddedFromFiles result
        = addRecordsFromFiles(table, *m_edited, files, common.values(), newItemCatalogs(), this);
    if (editor)
        editor->unitsCallback = nullptr;
    page->refreshAndSelect(result.added);
    if (!result.notLoaded.isEmpty())
        say(QMessageBox::Critical, tr("Files not loaded"), filesNotLoadedText(result.notLoaded));
}

// Builds fresh pages on the same copy after its catalogs or fields have changed. It has to pass
// through null, since setDatabase ignores a call that changes nothing.
void LibraryFrame::rebuildEditedPages()
{
    auto edited = std::dynamic_pointer_cast<LibraryDatabase>(m_editable.database());
    setDatabase(nullptr, nullptr);
    if (edited)
        setDatabase(edited, edited.get());
    // The new pages start with Save off, but the settings just applied are themselves a change to
    // the copy.
    action("actionSave")->setEnabled(edited != nullptr);
}

void LibraryFrame::on_actionCatalogSettings_triggered()
{
    if (!m_edited || !m_hooks.runDialog)
        return;
    // Kept in a local because setDatabase clears m_edited below, while the copy itself lives on
    // through m_editable.
    LibraryDatabase* edited = m_edited;
    CatalogSettingsDialog dialog(edited->catalogNames(), this);
    if (!m_hooks.runDialog(dialog))
        return;
    auto cursor = std::make_unique<Tqn::WaitCursorGuard>();
    // The pages show a column per catalog: they go before the catalogs change.
    setDatabase(nullptr, nullptr);
    const bool applied = edited->applyCatalogSettings(dialog.records());
    const int32_t selected = selectedCatalogId();
    // Only a positive value names a single catalog. If that catalog is no longer active, the
    // selection falls back to the active catalogs and the shared database is reset, as it was
    // opened for the old selection.
    if (selected > 0) {
        const std::vector<CatalogRecord> active = edited->catalogNames().activeCatalogs();
        const bool stillThere = std::any_of(
            active.begin(), active.end(), [selected](const CatalogRecord& c) { return c.id == selected; });
        if (!stillThere) {
            setSelectedCatalogId(CatalogSelection::ActiveCatalogs);
            Module::instance().sharedDatabase().reset();
        }
    }
    rebuildEditedPages();
    // The cursor goes after the rebuild and before a possible message. The pages are rebuilt even
    // if the change failed, so the user is not left with empty tabs.
    cursor.reset();
    if (!applied)
        say(QMessageBox::Critical, windowTitle(), tr("The catalogs could not be changed."));
}

void LibraryFrame::on_actionFieldSettings_triggered()
{
    if (!m_edited || !m_hooks.runDialog)
        return;
    // Opens at the field list of the current tab, or at the first one when no tab is current.
    FieldSettingsDialog dialog(*m_edited, m_currentTab >= 0 ? m_currentTab : 0, this);
    if (!m_hooks.runDialog(dialog))
        return;
    Tqn::WaitCursorGuard cursor;
    // The columns come from the fields, so the pages are built again to show them.
    rebuildEditedPages();
}

} // namespace LibraryModule
