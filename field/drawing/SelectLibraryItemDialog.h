#pragma once
// Choosing a material, a cutout or an edge profile from the device's active library: the items
// of one table as pictures (images or drawn shapes) or as a sortable table, with a search
// field, a filter panel over the table's fields and the selected item's details. The result
// is the item's library identity. With OK hidden and Cancel reading "Close" it also serves
// as a viewer of a library table. This is the field program's own dialog; the workshop has
// another of the same name.

#include <memory>
#include <vector>

#include <QtCore/QHash>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyledItemDelegate>

#include "kit/Dialog.h"
#include "sketch/LibraryItemId.h"
#include "widgets/models/PropertyTableModel.h"

namespace Kit {
class LineEdit;
}
class QComboBox;
class QLabel;
class QGroupBox;
class QListView;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableView;

namespace Tqn {
class FieldsWidget;
class FilterGroupBox;
class Library;
class PropertyTable;
enum class LibraryTableKind;
} // namespace Tqn

namespace FieldDrawing {

// Draws a profile style sample, a black line in the style's pen, across a table cell.
class ProfileStyleItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

struct SelectLibraryItemDialogForm {
    QGroupBox* groupBox = nullptr;
    Tqn::FilterGroupBox* filterGroupBox = nullptr;
    QPushButton* showFilterButton = nullptr;
    Kit::LineEdit* searchEdit = nullptr;
    QPushButton* clearSearchButton = nullptr;
    QComboBox* viewModeComboBox = nullptr;
    QStackedWidget* stackedWidget = nullptr;
    QListView* listView = nullptr;
    QTableView* tableView = nullptr;
    QPushButton* showDetailsButton = nullptr;
    QGroupBox* detailsGroupBox = nullptr;
    QScrollArea* detailsScrollArea = nullptr;
    Tqn::FieldsWidget* fieldsWidget = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;
};

class SelectLibraryItemDialog : public Kit::Dialog {
    Q_OBJECT
public:
    enum ViewMode { Images = 0, Shapes = 1, Details = 2 };
    static constexpr int kPicturePage = 0;
    static constexpr int kTablePage = 1;

    // The pictures of a table: stored images (field 51) decoded with a size check, or shapes
    // (field 52) drawn by the library's shape readers. Not an image list model of the widget
    // library: that one reads pictures through a property database, which the device's
    // library is not.
    class ListModel : public Tqn::PropertyTableModel {
    public:
        ListModel(Tqn::Library& library, Tqn::LibraryTableKind kind);
        QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
        // 51 with shape mode off, 52 with shape mode on.
        void setPictureField(int fieldId, bool shapeMode);
        void setThumbnailSize(const QSize& size);
        int pictureField() const { return m_pictureField; }
        bool shapeMode() const { return m_shapeMode; }
        QPixmap picture(const QVariant& recordId) const;

    private:
        Tqn::Library* m_library;
        Tqn::LibraryTableKind m_kind;
        int m_pictureField = 0;
        bool m_shapeMode = false;
        QSize m_size { 128, 128 };
        QPixmap m_placeholder;
        mutable QHash<QByteArray, QPixmap> m_pictures;
    };

    // Each opens the active library, shows the sample-library notice when due and runs the
    // dialog over one table; the all-zero identity for no library, an empty table or cancel.
    static Tqn::LibraryId selectMaterial(QWidget* parent);
    static Tqn::LibraryId selectCutout(QWidget* parent);
    static Tqn::LibraryId selectProfile(QWidget* parent);
    // Shown at most once per run of the program, for a library marked as a sample, while the
    // setting allows it. True when it was shown now.
    static bool showSampleLibraryNotice(QWidget* parent, const Tqn::Library& library);

    SelectLibraryItemDialog(QWidget* parent, std::shared_ptr<Tqn::Library> library, Tqn::LibraryTableKind kind,
        const QString& title, bool profileMode);
    ~SelectLibraryItemDialog() override;

    // All zero until OK succeeds with an id of 20 bytes.
    const Tqn::LibraryId& result() const { return m_result; }
    const SelectLibraryItemDialogForm& form() const { return m_form; }
    ListModel* listModel() const { return m_listModel.get(); }
    Tqn::PropertyTableModel* tableModel() const { return m_tableModel.get(); }
    // The model of the page shown.
    Tqn::PropertyTableModel* currentModel() const;
    // The field ids that have a filter widget, and those with a details row.
    const std::vector<int32_t>& filterFieldIds() const { return m_filterFields; }
    const std::vector<int32_t>& detailFieldIds() const { return m_detailFields; }
    // A cutout's size in the details ("600.0 x 500.0 mm"); none for the other tables.
    QLabel* sizeLabel() const { return m_sizeLabel; }

public slots:
    void onFilterChanged();
    void onViewModeChanged();
    void onSelectionChanged();
    void on_showDetailsButton_clicked();
    void on_showFilterButton_clicked();
    void on_okButton_clicked();

private:
    void buildForm();
    QString viewModeKey() const;
    // The selected record's id on the current page; invalid when none.
    QVariant selectedRecordId() const;
    void showDetailsPanel(bool shown);

    SelectLibraryItemDialogForm m_form;
    std::unique_ptr<ListModel> m_listModel;
    std::unique_ptr<Tqn::PropertyTableModel> m_tableModel;
    std::shared_ptr<Tqn::Library> m_library;
    Tqn::PropertyTable* m_table;
    Tqn::LibraryTableKind m_kind;
    Tqn::LibraryId m_result;
    std::vector<int32_t> m_filterFields;
    std::vector<int32_t> m_detailFields;
    bool m_hasPictureViews = false;
    QLabel* m_sizeLabel = nullptr; // a row of the details
};

} // namespace FieldDrawing
