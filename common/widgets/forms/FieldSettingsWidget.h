#pragma once
// The editor of a property table's field list: order, names, types of new user fields,
// mandatory and visible flags; fields can be added and removed. Standard fields have ids
// below 1000; a new user field carries 1000 until the table assigns its real id.

#include "sketch/Property.h"

#include <QtCore/QAbstractTableModel>
#include <QtCore/QString>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QWidget>

#include <memory>
#include <set>
#include <vector>

class QPushButton;
class QTableView;

namespace Tqn {

inline constexpr int32_t kFirstUserFieldId = 1000;

// The display name of a property type code, with the unit of the application formatter; a
// null text above 19.
QString propertyTypeName(int code);

class FieldSettingsWidget : public QWidget {
    Q_OBJECT
public:
    class TableModel;
    class ItemDelegate;

    FieldSettingsWidget(std::vector<PropertyInfo> fields, std::vector<PropertyInfo> standardFields,
        std::vector<int32_t> fixedIds, QWidget* parent = nullptr);
    ~FieldSettingsWidget() override;

    void setEditable(bool editable);
    // The edited list in display order; standard fields without names.
    std::vector<PropertyInfo> fields() const;
    // "Please provide a name for all fields." or a null text.
    QString validate() const;

    TableModel* model() const { return m_model.get(); }
    QTableView* tableView() const { return m_view; }
    QPushButton* moveUpButton() const { return m_moveUp; }
    QPushButton* moveDownButton() const { return m_moveDown; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }

public slots:
    void updateButtons();
    void on_moveUpButton_clicked();
    void on_moveDownButton_clicked();
    void on_addButton_clicked();
    void on_removeButton_clicked();

private:
    int selectedRow() const;
    void selectRow(int row);

    std::unique_ptr<TableModel> m_model;
    QTableView* m_view;
    QPushButton* m_moveUp;
    QPushButton* m_moveDown;
    QPushButton* m_add;
    QPushButton* m_remove;
};

class FieldSettingsWidget::TableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TableModel(
        std::vector<PropertyInfo> fields, std::vector<PropertyInfo> standardFields, std::vector<int32_t> fixedIds);
    ~TableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void moveField(int row, bool down);
    int addField();
    void removeField(int row);
    void setEditable(bool editable);
    bool editable() const { return m_editable; }

    bool isCellEditable(const QModelIndex& index) const;
    bool isFixed(int32_t id) const;
    const std::vector<PropertyInfo>& fields() const { return m_fields; }
    const std::vector<PropertyInfo>& standardFields() const { return m_standardFields; }
    const std::set<int32_t>& availableStandardIds() const { return m_availableIds; }
    bool isNew(int row) const { return m_new.at(static_cast<size_t>(row)); }

private:
    const PropertyInfo* standardField(int32_t id) const;
    void releaseStandardId(int32_t id);

    bool m_editable = true;
    std::vector<PropertyInfo> m_standardFields;
    std::vector<PropertyInfo> m_fields;
    std::vector<bool> m_new;
    std::set<int32_t> m_availableIds;
    std::vector<int32_t> m_fixedIds;
};

class FieldSettingsWidget::ItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace Tqn
