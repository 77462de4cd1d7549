#pragma once
// "Manage catalogs": the catalogs of a library renamed, reordered, added, removed, switched on
// and off. The dialog only collects the list; the frame stores it.

#include "workshop/library/CatalogNameTable.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QDialog>

#include <memory>
#include <vector>

class QPushButton;
class QTableView;

namespace LibraryModule {

class CatalogSettingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CatalogSettingsModel(std::vector<CatalogRecord> records, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // A new inactive catalog without a name at the end; its row.
    int appendCatalog();
    void moveCatalog(int row, bool down);
    void removeCatalog(int row);
    const std::vector<CatalogRecord>& records() const { return m_records; }

private:
    std::vector<CatalogRecord> m_records;
};

class CatalogSettingsDialog : public QDialog {
    Q_OBJECT
public:
    CatalogSettingsDialog(const CatalogNameTable& catalogs, QWidget* parent = nullptr);
    ~CatalogSettingsDialog() override;

    // The catalogs in the order shown.
    const std::vector<CatalogRecord>& records() const { return m_model->records(); }
    CatalogSettingsModel* model() const { return m_model.get(); }
    QTableView* tableView() const { return m_view; }
    QPushButton* moveUpButton() const { return m_up; }
    QPushButton* moveDownButton() const { return m_down; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* removeButton() const { return m_remove; }

public slots:
    void updateButtons();
    void on_moveUpButton_clicked();
    void on_moveDownButton_clicked();
    void on_addButton_clicked();
    void on_removeButton_clicked();
    void on_okButton_clicked();

private:
    int selectedRow() const;
    void selectRow(int row);

    std::unique_ptr<CatalogSettingsModel> m_model;
    QTableView* m_view;
    QPushButton* m_up;
    QPushButton* m_down;
    QPushButton* m_add;
    QPushButton* m_remove;
};

} // namespace LibraryModule
