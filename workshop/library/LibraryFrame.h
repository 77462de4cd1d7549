#pragma once
// The Library module's page in the main window: the five item tables in five tabs, read-only
// while viewing; Edit (behind the administrator password and the shared library's edit lock)
// shows the editable copy, Save publishes it and Revert throws it away. A change of a shared
// library made elsewhere brings up a strip with Reload or Reconnect.

#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/library/CatalogNameTable.h"
#include "workshop/library/ItemUsers.h"
#include "workshop/library/LibraryBulkChanges.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/library/LibraryRecordActions.h"
#include "workshop/library/OlderLibraryConverter.h"
#include "workshop/library/SharedDatabase.h"

#include <QtWidgets/QMessageBox>

#include <any>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QDialog;
struct WaitCancel;
class QStackedWidget;
class QTabBar;

namespace Workshop {
class ModuleActionBarWidget;
}

namespace LibraryModule {

class LibraryDatabase;
class LibraryTabWidget;
class LibraryTable;
class RemoteLibraryWarningWidget;

// What the change-prices dialog gives.
struct PriceChange {
    double factor = 1.0;
    int32_t catalogChoice = 0;
    std::vector<bool> fields; // per offered field
};

class LibraryFrame : public Workshop::ModuleFrame, public LibraryView {
    Q_OBJECT
public:
    // Everything the frame asks the user, replaceable for scripted use.
    struct Hooks {
        std::function<bool(QWidget* parent)> askAdminPassword;
        // A message box: the button chosen.
        std::function<QMessageBox::StandardButton(QWidget* parent, QMessageBox::Icon icon, const QString& title,
            const QString& text, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)>
            message;
        // The catalogs to change among the active ones (their names): the positions ticked,
        // none when cancelled.
        std::function<std::optional<std::vector<int>>(QWidget* parent, const QStringList& names)> chooseCatalogs;
        // The price change to make: none when cancelled.
        std::function<std::optional<PriceChange>(
            QWidget* parent, const std::vector<CatalogRecord>& activeCatalogs, const QStringList& fieldLabels)>
            askPriceChange;
        // Runs the work on a worker thread behind a wait dialog whose button sets the status.
        std::function<void(QWidget* parent, const QString& title, const QString& message, std::function<void()> work,
            WaitCancel& cancel)>
            runLongWork;
        // Runs a record dialog; true when accepted.
        std::function<bool(QDialog& dialog)> runDialog;
        // Existing files to add: (parent, title, start folder, filter); empty when cancelled.
        std::function<QStringList(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>
            chooseFiles;
        // The units of a drawing file that states none.
        AskDrawingUnits askDrawingUnits;
        // One existing file to read: (parent, title, start folder, filter); empty when cancelled.
        std::function<QString(QWidget* parent, const QString& title, const QString& folder, const QString& filter)>
            chooseFile;
        // A file to write, the question about replacing it included; empty when cancelled.
        std::function<QString(QWidget* parent, const QString& title, const QString& start, const QString& filter)>
            chooseSaveFile;
        // The profile of the cutting lines of converted cutouts: none when the question was closed.
        std::function<std::optional<Tqn::LibraryId>(QWidget* parent, const std::vector<CutoutProfileChoice>& choices)>
            askCutoutProfile;
        // Throws the edit away, asking while the copy cannot be deleted.
        std::function<void(EditableDatabase& editable, QWidget* parent)> revert;
        // The project files that use any of the items (findItemUsers).
        ItemUsersFinder itemUsers;
        static Hooks standard();
    };

    static constexpr int kTabCount = 5;

    explicit LibraryFrame(QWidget* parent = nullptr);
    LibraryFrame(Hooks hooks, QWidget* parent);
    ~LibraryFrame() override;

    QIcon icon() const override;
    void activate() override;
    [[nodiscard]] bool deactivate() override;
    void saveSettings() override;
    Workshop::SettingsPageList settingsPages(QWidget* parent) override;

    // LibraryView
    void dropDatabase() override;
    bool isEditing() const override;

    // Shows the database (none: no tabs), editable when edited is that database.
    void setDatabase(std::shared_ptr<LibraryDatabase> database, LibraryDatabase* edited);
    // The current tab's table in the edited database (the materials for an unknown tab).
    LibraryTable& currentTable() const;
    LibraryTabWidget* currentTabWidget() const;
    LibraryTabWidget* tabWidget(int index) const;
    LibraryDatabase* editedDatabase() const { return m_edited; }
    const std::shared_ptr<LibraryDatabase>& shownDatabase() const { return m_shown; }
    EditableDatabase& editableDatabase() { return m_editable; }
    int currentTab() const { return m_currentTab; }
    QTabBar* tabBar() const { return m_tabBar; }
    RemoteLibraryWarningWidget* warningWidget() const { return m_warning; }
    // The action of the object name ("actionEdit", ...).
    QAction* action(const char* objectName) const;
    // Changes the membership of the current page's visible rows in the active catalogs
    // (asking which when there are several).
    void setVisibleSelected(bool member);

public slots:
    void onDatabaseModified();
    void onDatabaseDisconnected();
    void onDatabaseWillUpdate();
    void reloadDatabase();
    void onDataChanged();
    void onSelectionChanged(LibraryModule::LibraryTabWidget* page);
    void on_tabBar_currentChanged(int index);
    void on_actionEdit_triggered();
    bool on_actionSave_triggered();
    void on_actionRevert_triggered();
    void on_actionSelectVisible_triggered();
    void on_actionDeselectVisible_triggered();
    void on_actionRemoveSelected_triggered();
    void on_actionRemoveVisible_triggered();
    void on_actionAddOne_triggered();
    void on_actionCloneSelected_triggered();
    void on_actionAddMany_triggered();
    void on_actionCatalogSettings_triggered();
    void on_actionFieldSettings_triggered();
    void on_actionChangePrices_triggered();
    void on_actionUpdateProfiles_triggered();
    void on_actionImport_triggered();
    void on_actionExport_triggered();
    void on_actionImportCsv_triggered();

private:
    // The translated name of the tab at index, the tables' names among them (in ItemTable's order).
    static QString tabText(int index);
    void buildForm();
    void buildActions();
    void addTableTab(LibraryTabWidget* page);
    void updateActions();
    void saveViewSettings();
    // Shows the tab and names the first mandatory field that some record lacks.
    void reportMissingField(LibraryTable& table, int tabIndex, int32_t fieldId);
    QMessageBox::StandardButton say(QMessageBox::Icon icon, const QString& title, const QString& text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok,
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
    bool isLocalOrWatched() const;
    void addRecord(bool clone);
    // Before items of the page are removed: true when no project file uses them, or when the
    // user, told which files do, goes on.
    bool confirmRemoval(LibraryTabWidget& page, const std::vector<Tqn::LibraryId>& ids);
    // The catalogs a record made or imported here joins: those the read view shows.
    std::vector<int32_t> newItemCatalogs() const;
    // The pages are built again over the edited copy (its fields or catalogs changed).
    void rebuildEditedPages();
    // The notice both library exchanges show first.
    void showExchangeDisclaimer();
    // The chosen library file in the temporary copy, converted when it is of the older kind;
    // false (the message shown) when it cannot be.
    bool copyForImport(const QString& chosen, const QString& copy);
    // The work behind the wait dialog, or at once without one (scripted use).
    void runLongWork(const QString& message, const std::function<void()>& work, WaitCancel& cancel);
    // Runs a whole-library change on a connection of the worker's own while no page holds
    // the copy; the pages come back afterwards. The failure text is shown when it failed.
    void runBulkChange(const QString& message, const QString& failure,
        const std::function<RunResult(LibraryDatabase& copy, std::atomic<Tqn::RunState>& status)>& change);

    Hooks m_hooks;
    Workshop::ModuleActionBarWidget* m_actionBar = nullptr;
    QTabBar* m_tabBar = nullptr;
    QStackedWidget* m_stack = nullptr;
    RemoteLibraryWarningWidget* m_warning = nullptr;
    std::vector<QAction*> m_actions;

    int m_currentTab = -1;
    std::array<bool, kTabCount> m_addMany {};
    std::array<bool, kTabCount> m_updateProfiles {};
    EditableDatabase m_editable;
    std::shared_ptr<LibraryDatabase> m_shown;
    LibraryDatabase* m_edited = nullptr;
    std::array<std::optional<std::any>, kTabCount> m_savedFilters;
};

} // namespace LibraryModule
