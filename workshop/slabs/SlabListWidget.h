#pragma once
// The browsable list of every slab of the slab database: filter panel, search field, the
// slabs as a table of all fields or as thumbnails, the totals under the current filter, the
// current slab's details and the warning bar of the shared folder. It owns the two models
// over the local cache and builds them again whenever the module's database is replaced or
// the field definitions change.

#include <QtCore/QItemSelection>
#include <QtWidgets/QWidget>

#include <QtGui/QFont>

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "sketch/LibraryItemId.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/slabs/SlabListFilter.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QListView;
class QPushButton;
class QSettings;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace Tqn {
class FilterGroupBox;
}

namespace SlabInventoryModule {

class SlabDatabase;
class SlabDetailsWidget;
class SlabImageModel;
class SlabTableModel;
class SlabWarningWidget;

class SlabListWidget : public QWidget {
    Q_OBJECT
public:
    // Options of configure.
    enum Option { Editable = 1, DefectsEditable = 2, FullView = 4, ExportButton = 8, Summary = 16 };
    // Asks for the export's file; empty cancels.
    using ExportFileChooser = std::function<QString(QWidget* parent, const QString& start)>;

    explicit SlabListWidget(QWidget* parent = nullptr);
    ~SlabListWidget() override;

    void configure(const QString& caption, int options);
    // Brings the module's database up to date, builds the list when it is not built and asks
    // again how many files use the current slab.
    void updateList();
    void setProjectQueries(SlabsOfFile slabsOfFile, SlabUsageCount usageCount);
    Tqn::LibraryId currentSlabId() const;
    Tqn::FilterClause currentFilter() const;
    Workshop::ExplorerPath fileFilterPath() const;
    void showSlabsOfFile(const Workshop::ExplorerPath& path);
    void presetMaterialFilter(const QString& material);
    void restoreState(QSettings& settings);
    void saveState(QSettings& settings) const;
    void selectSlabs(const std::vector<Tqn::LibraryId>& ids);
    // Detaches and deletes both models; the list is empty until it is built again.
    void releaseModels();
    void setExportFileChooser(ExportFileChooser chooser) { m_chooseExportFile = std::move(chooser); }

    SlabTableModel* tableModel() const { return m_tableModel.get(); }
    SlabImageModel* imageModel() const { return m_imageModel.get(); }
    SlabDatabase* database() const { return m_database; }
    QTableView* tableView() const { return m_tableView; }
    QListView* listView() const { return m_listView; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QComboBox* viewModeComboBox() const { return m_viewMode; }
    QPushButton* exportListButton() const { return m_exportButton; }
    QGroupBox* summaryGroupBox() const { return m_summaryBox; }
    Tqn::FilterGroupBox* filterGroupBox() const { return m_filterBox; }
    SlabDetailsWidget* detailsWidget() const { return m_details; }
    SlabWarningWidget* warningWidget() const { return m_warning; }

signals:
    void filterChanged();
    void selectionChanged();
    void doubleClicked();
    void openProjectList();
    void editProperties();
    void editDefects();

public slots:
    void on_searchEdit_textChanged(const QString& text);
    void on_viewModeComboBox_currentIndexChanged(int index);
    void on_exportListButton_clicked();
    void onBeginPropertiesChange();
    void onEndPropertiesChange();
    void onResetDatabase();
    void onResetCache();
    void onUpdateGui();
    void onFilterChanged();
    void onSelectionChanged(const QItemSelection& selection);

private:
    int usageOf(const Tqn::LibraryId& id) const;
    void updateSummary();
    void setCurrent(const Tqn::LibraryId& id);

    SlabWarningWidget* m_warning;
    QSplitter* m_filterSplitter;
    Tqn::FilterGroupBox* m_filterBox;
    QGroupBox* m_summaryBox;
    QLineEdit* m_searchEdit;
    QPushButton* m_clearButton;
    QComboBox* m_viewMode;
    QPushButton* m_exportButton;
    QSplitter* m_detailsSplitter;
    QStackedWidget* m_stack;
    QTableView* m_tableView;
    QListView* m_listView;
    SlabDetailsWidget* m_details;

    SlabDatabase* m_database = nullptr;
    std::unique_ptr<SlabTableModel> m_tableModel;
    std::unique_ptr<SlabImageModel> m_imageModel;
    std::any m_savedFilterState;
    Tqn::LibraryId m_currentId;
    SlabsOfFile m_slabsOfFile;
    SlabUsageCount m_usageCount;
    ExportFileChooser m_chooseExportFile;
    QString m_lastExportFile;
    // The header font the table model sizes its captions with.
    QFont m_headerFont;
    bool m_filtersReady = true;
    bool m_selectionHandling = true;
    bool m_restricted = true;
    bool m_showSummary = false;
    bool m_editable = false;
};

} // namespace SlabInventoryModule
