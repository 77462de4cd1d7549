#pragma once
// Picking one item of one table of the current library, for the modules that only read it: a
// grid of thumbnails (pictures or shapes) or, for a table with neither, a plain table; a
// filter panel and a search field narrow the list and a pane shows the chosen item's fields.
// The dialog follows a shared library that changes meanwhile. And the question which of a
// list of catalogs to use.

#include "sketch/LibraryItemId.h"
#include "widgets/models/ImageListModel.h"

#include <QtWidgets/QDialog>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;

namespace Tqn {
class FieldsWidget;
class FilterGroupBox;
struct PropertyInfo;
} // namespace Tqn

namespace LibraryModule {

class LibraryDatabase;
class LibraryTable;
class RemoteLibraryWarningWidget;

// The thumbnails of a table: pictures (field 51) or shapes (field 52) drawn by the table's
// shape editor.
class ListModel : public Tqn::ImageListModel {
    Q_OBJECT
public:
    ListModel(Tqn::SqlConnection& connection, QString tableName, Tqn::PropertyDatabase& imageSource);
    void setTable(LibraryTable* table) { m_table = table; }
    bool drawsShapes() const { return m_drawShapes; }

    void setImageField(int fieldId) override;
    QPixmap thumbnail(const QSize& size, const QVariant& recordId, int fieldId) const override;

private:
    LibraryTable* m_table = nullptr;
    bool m_drawShapes = false;
};

class SelectLibraryItemDialog : public QDialog {
    Q_OBJECT
public:
    using TableSelector = std::function<LibraryTable&(LibraryDatabase&)>;

    SelectLibraryItemDialog(
        const QString& title, TableSelector tableSelector, QWidget* parent = nullptr, bool showShapes = false);
    ~SelectLibraryItemDialog() override;

    int exec() override;
    const Tqn::LibraryId& selectedId() const { return m_selectedId; }
    const std::shared_ptr<LibraryDatabase>& database() const { return m_database; }

    // For tests and callers that look closer.
    LibraryTable* table() const { return m_table; }
    Tqn::PropertyTableModel* currentModel() const;
    QListView* listView() const { return m_listView; }
    QTableView* tableView() const { return m_tableView; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QComboBox* viewModeCombo() const { return m_viewModeCombo; }
    Tqn::FilterGroupBox* filterPanel() const { return m_filter; }
    Tqn::FieldsWidget* detailsPane() const { return m_details; }
    // The chosen item's size in the details, for a table of shapes (none otherwise).
    QLabel* sizeLabel() const { return m_sizeLabel; }
    RemoteLibraryWarningWidget* warningWidget() const { return m_warning; }
    QStackedWidget* pages() const { return m_pages; }
    // The row selected in the current view, -1 when none.
    int selectedRow() const;

public slots:
    void reloadDatabase();
    void onFilterChanged();
    void onViewModeChanged();
    void onSelectionChanged();
    void on_okButton_clicked();

private:
    void buildForm();
    void loadDatabase();
    QString viewModeKey() const;
    // Whether the table is the library's materials, whose prices the pane shows as Draw does.
    bool materialPrices() const;
    // A field of the pane: a listed one, or a price of a material.
    bool inDetails(const Tqn::PropertyInfo& field) const;

    TableSelector m_tableSelector;
    std::shared_ptr<LibraryDatabase> m_database;
    LibraryTable* m_table = nullptr;
    std::unique_ptr<ListModel> m_listModel;
    std::unique_ptr<Tqn::PropertyTableModel> m_tableModel;
    Tqn::LibraryId m_selectedId;
    std::vector<int> m_visibleFieldIds;

    RemoteLibraryWarningWidget* m_warning = nullptr;
    QLabel* m_noLibraryLabel = nullptr;
    QSplitter* m_splitter = nullptr;
    Tqn::FilterGroupBox* m_filter = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QLabel* m_showLabel = nullptr;
    QComboBox* m_viewModeCombo = nullptr;
    QStackedWidget* m_pages = nullptr;
    QListView* m_listView = nullptr;
    QTableView* m_tableView = nullptr;
    Tqn::FieldsWidget* m_details = nullptr;
    QLabel* m_sizeLabel = nullptr; // a row of m_details
    QPushButton* m_okButton = nullptr;
};

class SelectCatalogsDialog : public QDialog {
    Q_OBJECT
public:
    SelectCatalogsDialog(const QStringList& catalogNames, QWidget* parent = nullptr);
    const std::vector<bool>& selection() const { return m_flags; }
    const std::vector<QCheckBox*>& checkBoxes() const { return m_boxes; }

public slots:
    void onToggled(int index);
    void on_okButton_clicked();

private:
    std::vector<bool> m_flags;
    std::vector<QCheckBox*> m_boxes;
};

} // namespace LibraryModule
