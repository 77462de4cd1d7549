#pragma once
// Chooses the package folder on the USB disk: a tree of the disk's folders showing only the
// package files, greyed; Ok only while a folder that holds a package file is selected. The
// dialog closes as cancelled when the disk goes.

#include "kit/Dialog.h"

#include <QtCore/QPersistentModelIndex>
#include <QtGui/QFileSystemModel>

#include <memory>

class QAbstractFileIconProvider;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeView;

namespace Tqn::Ipc {
class ServiceProxies;
}

namespace Manager {

// Only folders can be selected; files are shown greyed.
class UsbFileSystemModel : public QFileSystemModel {
    Q_OBJECT
public:
    using QFileSystemModel::QFileSystemModel;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class UsbUpdateDlg : public Kit::Dialog {
    Q_OBJECT
public:
    UsbUpdateDlg(QWidget* parent, Tqn::Ipc::ServiceProxies* services);
    ~UsbUpdateDlg() override;

    // Waits for a USB disk when none is mounted; 1 when Ok was pressed on a folder, else 0.
    int exec() override;
    QString selectedFolder() const { return m_chosen; }
    // Shows the disk mounted at folder.
    void setRootPath(const QString& folder);
    UsbFileSystemModel* fileModel() const { return m_model; }

    QGroupBox* usbUpdateGroup;
    QTreeView* treeView;
    QLabel* promptLabel;
    QPushButton* okButton;
    QPushButton* cancelButton;

public slots:
    void diskMounted(bool mounted);
    void itemClicked(const QModelIndex& index);
    void itemsAdded(const QModelIndex& parent, int first, int last);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    // The first package file of the current folder makes it the chosen one.
    void chooseCurrentWhenItHoldsAPackage();

    Tqn::Ipc::ServiceProxies* m_services;
    // The model does not own its icon provider.
    std::unique_ptr<QAbstractFileIconProvider> m_icons;
    UsbFileSystemModel* m_model = nullptr;
    QPersistentModelIndex m_current;
    QString m_chosen;
};

} // namespace Manager
