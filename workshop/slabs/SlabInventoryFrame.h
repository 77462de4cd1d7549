#pragma once
// The slab stock page of the workshop program: a bar of tool buttons above the slab list,
// each a complete operation on the module's slab database (delete the current or every
// visible slab, manage the shared field definitions, edit a slab's details). The database is
// asked of the module each time, never kept; the form is built on the first activation, so
// starting the program does not touch the slab folder.

#include <QtCore/QByteArray>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <vector>

#include "sketch/LibraryItemId.h"
#include "workshop/core/frame/ModuleFrame.h"
#include "workshop/slabs/SlabListFilter.h"
#include "workshop/slabs/creator/forward.h"
#include "workshop/slabs/db/SlabFields.h"

class QAction;

namespace Tqn {
class FieldSettingsWidget;
}
namespace Workshop {
class ModuleActionBarWidget;
}

namespace SlabInventoryModule {

class SlabDatabase;
class SlabListWidget;

// "Manage Fields": the shared field definitions with the standard ones; Name and Status stay.
class SlabFieldSettingsDialog : public QDialog {
    Q_OBJECT
public:
    SlabFieldSettingsDialog(std::vector<SlabField> fields, QWidget* parent = nullptr);

    std::vector<SlabField> fields() const;
    Tqn::FieldSettingsWidget* fieldEditor() const { return m_editor; }

public slots:
    void on_okButton_clicked();

private:
    Tqn::FieldSettingsWidget* m_editor;
};

class SlabInventoryFrame : public Workshop::ModuleFrame {
    Q_OBJECT
public:
    explicit SlabInventoryFrame(QWidget* parent = nullptr);
    ~SlabInventoryFrame() override;

    void setProjectQueries(SlabsOfFile slabsOfFile, SlabUsageCount usageCount);

    QIcon icon() const override;
    void activate() override;
    void saveSettings() override;
    Workshop::SettingsPageList settingsPages(QWidget* parent) override;

    // Null before the first activation.
    SlabListWidget* listWidget() const { return m_list; }
    Workshop::ModuleActionBarWidget* actionBar() const { return m_actionBar; }
    QAction* action(const char* objectName) const;
    // Lists the slabs a project file uses (another module opened the stock at that file).
    void filterSlabList(const Workshop::ExplorerPath& path);
    // Asks for the labels' PDF file (parent, caption, start, filter); empty cancels. Tests
    // replace the file dialog with it.
    using SaveFileChooser = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    void setSaveFileChooser(SaveFileChooser chooser) { m_chooseSaveFile = std::move(chooser); }

    // Runs the creation wizard in a mode (0 dimensions, 1 measurement, 2 setup, 3 image,
    // 4 pattern) and stores its slab; a refusal is shown and the wizard runs again as it was.
    void createSlab(CreationMode mode);
    // Reads the nesting file of the leftover dialog; tests put their own reader in its place.
    using LeftoverFileReader = std::function<QByteArray(const Workshop::ExplorerPath&)>;
    void setLeftoverFileReader(LeftoverFileReader reader) { m_leftoverFileReader = std::move(reader); }

signals:
    void openProjectList(const Tqn::LibraryId& slab);

public slots:
    void onFilterChanged();
    void onSelectionChanged();
    void onOpenProjectList();
    void onEditProperties();
    void onEditDefects();
    void on_actionCreateFromDims_triggered();
    void on_actionCreateFromMsr_triggered();
    void on_actionCreateFromSetup_triggered();
    void on_actionCreateFromImage_triggered();
    void on_actionCreateFromPatternImage_triggered();
    void on_actionCopy_triggered();
    void on_actionAddLeftover_triggered();
    void on_actionRemoveSelected_triggered();
    void on_actionRemoveVisible_triggered();
    void on_actionManageFields_triggered();
    void on_actionPrintQrCode_triggered();
    void on_actionExportVantryLibrary_triggered();
    void on_actionExportImages_triggered();

private:
    // The module's database; without one the user is told and null comes back.
    SlabDatabase* openDatabase();
    void buildForm();
    void showError(const QString& message);
    // "Delete" (the default, unless told otherwise) or "Cancel"; true for Delete.
    bool confirmDeletion(const QString& question, bool deleteIsDefault = true);
    // Slabs in the cache under the filter (none: all of them).
    int countSlabs(const Tqn::FilterClause& filter) const;

    SlabListWidget* m_list = nullptr;
    Workshop::ModuleActionBarWidget* m_actionBar = nullptr;
    std::vector<QAction*> m_actions;
    SlabsOfFile m_slabsOfFile;
    SlabUsageCount m_usageCount;
    SaveFileChooser m_chooseSaveFile;
    LeftoverFileReader m_leftoverFileReader;
};

} // namespace SlabInventoryModule
