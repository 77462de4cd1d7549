#pragma once
// One page of the Library frame: one item table as a sortable table with a search field and a
// filter panel, and below it the picture and shape of the selected item. A read-only page shows
// the read view; an editing page writes every change to the editable copy at once.

#include "sketch/LibraryItemId.h"
#include "widgets/models/PropertyTableModel.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QWidget>

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QSplitter;
class QTableView;

namespace Tqn {
class FilterGroupBox;
}

namespace LibraryModule {

class ImageWidget;
class LibraryDatabase;
class LibraryTable;
class ShapeWidget;

// The property table model with the two columns that store codes: the cutting operation of a
// profile (an item id, shown by the operation's name) and the tool type of a cutting operation.
// A number cell is edited as the program's language writes numbers ("329,90" in German), and
// a text that is no number there is refused with the reason (valueRefused), never dropped.
class LibraryTableModel : public Tqn::PropertyTableModel {
    Q_OBJECT
public:
    LibraryTableModel(LibraryTable& table, std::vector<Tqn::PropertyColumn> columns);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // Reads the rows again (a model reset).
    void reload();
    // The name of the row's cutting operation, "(use default)" without one and "(not found)"
    // when it names an operation that is gone. Asked of the file on every call.
    QString cuttingOperationText(const QVariant& rowId) const;

signals:
    // A typed value the cell could not take, and why, in words for the user.
    void valueRefused(const QString& message);

private:
    int32_t fieldIdOf(const QModelIndex& index) const;

    LibraryTable* m_table;
};

class LibraryTabWidget : public QWidget {
    Q_OBJECT
public:
    // A read-only page.
    LibraryTabWidget(LibraryDatabase& database, LibraryTable& table, QWidget* parent = nullptr);
    // An editing page: edits go to editDatabase and editTable (the frame passes the same
    // database and table twice).
    LibraryTabWidget(LibraryDatabase& database, LibraryDatabase* editDatabase, LibraryTable& table,
        LibraryTable* editTable, QWidget* parent = nullptr);
    ~LibraryTabWidget() override;

    bool isEditing() const { return m_editDatabase != nullptr; }
    LibraryTable& table() const { return *m_table; }

    QList<int> splitterSizes() const;
    void setSplitterSizes(const QList<int>& sizes);
    // The filter panel's selections with the search text; restoreFilterState gives them back
    // and puts the saved search text into the search field.
    std::any saveFilterState() const;
    void restoreFilterState(const std::any& state);

    // Drops the selection, reads the rows again and refreshes every filter.
    void refresh();
    bool hasSelection() const;
    // The id of the selected row; the null id without a selection or for a stored id that is
    // not 20 bytes long.
    Tqn::LibraryId selectedId() const;
    // The ids of the rows the page shows (those Remove visible removes), in the page's order.
    std::vector<Tqn::LibraryId> visibleIds() const;
    // Sets the membership of every row that passes the filter in each of the catalogs; false
    // when the library refused the change.
    [[nodiscard]] bool setVisibleInCatalogs(const std::vector<int32_t>& catalogIds, bool member);
    // False without a selection or when the library kept the row.
    [[nodiscard]] bool removeSelected();
    // False when no row is shown or the library kept the rows.
    [[nodiscard]] bool removeVisible();
    // Refreshes, then selects the first row whose id is one of them.
    void refreshAndSelect(const std::vector<Tqn::LibraryId>& ids);
    // Gives the cutting-operation column its list of operations, made once until the
    // operations change.
    void ensureCuttingOperationDelegate();
    bool hasCuttingOperationDelegate() const { return m_cuttingOperationDelegate != nullptr; }

    // The table has a picture or a shape field: the panel below the table is offered.
    bool hasImageOrShape() const { return m_hasImage || m_hasShape; }
    // The condition of the filter panel and the search text, as the model filters by it.
    Tqn::FilterClause currentFilter() const;

    Tqn::FilterGroupBox* filterPanel() const { return m_filter; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QPushButton* clearButton() const { return m_clearButton; }
    QTableView* tableView() const { return m_view; }
    LibraryTableModel* model() const { return m_model.get(); }
    QWidget* imageShapePanel() const { return m_panel; }
    ImageWidget* imageWidget() const { return m_imageWidget; }
    ShapeWidget* shapeWidget() const { return m_shapeWidget; }
    int cuttingOperationColumn() const { return m_cuttingOperationColumn; }

signals:
    void dataChanged();
    void selectionChanged(LibraryTabWidget* page);
    // A value typed into a cell that the cell did not take, and why.
    void valueRefused(const QString& message);

public slots:
    void onCuttingOperationsChanged();
    void on_searchEdit_textChanged(const QString& text);
    void onValueChanged(const QModelIndex& index);
    void onFilterChanged();
    void onSelectionChanged();
    void onImageFileNameChanged(const QString& fileName, double pixelToMm);
    void onImageResolutionChanged(double pixelToMm);
    void onShapeChanged(const QByteArray& shape);

private:
    void build();
    std::vector<Tqn::PropertyColumn> makeColumns() const;
    void buildFilters(const std::vector<Tqn::PropertyColumn>& columns);
    void setUpHeader(const std::vector<Tqn::PropertyColumn>& columns);
    void setUpPanel();
    int selectedRow() const;
    QVariant selectedRowId() const;
    // Runs a statement over the rows that pass the filter; false when it failed.
    [[nodiscard]] bool runOnVisible(const QString& statement);
    void afterBulkChange();

    LibraryDatabase* m_database;
    LibraryDatabase* m_editDatabase;
    LibraryTable* m_table;
    LibraryTable* m_editTable;

    QSplitter* m_splitter = nullptr;
    Tqn::FilterGroupBox* m_filter = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QPushButton* m_clearButton = nullptr;
    QTableView* m_view = nullptr;
    QWidget* m_panel = nullptr;
    ImageWidget* m_imageWidget = nullptr;
    ShapeWidget* m_shapeWidget = nullptr;
    bool m_hasImage = false;
    bool m_hasShape = false;
    std::unique_ptr<LibraryTableModel> m_model;
    int m_cuttingOperationColumn = -1;
    QPointer<QAbstractItemDelegate> m_cuttingOperationDelegate;
};

// One entry of the cutting-operation editor: the name shown and the stored id (empty: none).
struct CuttingOperationChoice {
    QString name;
    QByteArray id;
};

} // namespace LibraryModule
