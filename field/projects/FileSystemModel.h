#pragma once
// The model behind the open page's folder view. Project mode lists the device's projects, each
// marked when it holds new, untransferred files; folder-tree mode lists the folders below a root
// (a USB disk, a network share). Both keep the folders whose files the page lists, and announce
// every change of them with updateFiles().

#include <QtCore/QDir>
#include <QtCore/QItemSelection>
#include <QtCore/QList>
#include <QtCore/QModelIndex>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QIcon>

#include <memory>

#include "kit/BrowseDlg.h"

class QAbstractItemModel;
class QStandardItem;
class QStandardItemModel;

namespace FieldProjects {

class FileSystemModel : public QObject {
    Q_OBJECT
public:
    // Data of a project row: true when the project has a folder in "new".
    static constexpr int kNewFilesRole = Qt::UserRole + 1;
    // Data of a folder row in folder-tree mode: its absolute path.
    static constexpr int kPathRole = Qt::UserRole + 2;
    // How deep folder-tree mode looks below its root, and how many folders it lists at most:
    // a share may be huge, and what lies further down is reached by choosing it as the root.
    static constexpr int kMaxTreeDepth = 12;
    static constexpr int kMaxTreeFolders = 20000;

    explicit FileSystemModel(QObject* parent = nullptr);
    ~FileSystemModel() override;

    // Folder-tree mode below path: every real folder, and every linked one not yet listed, so a
    // link loop ends where it comes round; a folder that cannot be read shows as empty.
    void setRootPath(const QString& path);
    // Project mode: a row per project of "new" (marked), then one per project only in
    // "inTransfer"; nothing selected.
    void loadProjectList();
    // Leaves folder-tree mode; the project rows stay as they were.
    void clearTree();

    bool isTreeMode() const { return m_tree != nullptr; }
    // The root folder's row in folder-tree mode, else invalid.
    QModelIndex rootIndex() const;
    QAbstractItemModel* viewModel() const;
    const QList<QDir>& selectedFolders() const { return m_selected; }

public slots:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected);

signals:
    void updateFiles();

private:
    void removeFirst(const QDir& folder);
    QDir folderAt(const QModelIndex& index) const;

    Kit::FileIconProvider m_icons;
    QIcon m_newIcon;
    QIcon m_transferredIcon;
    std::unique_ptr<QStandardItemModel> m_tree;
    QStandardItemModel* m_projects = nullptr;
    QList<QDir> m_selected;
    QDir m_root;
};

} // namespace FieldProjects
