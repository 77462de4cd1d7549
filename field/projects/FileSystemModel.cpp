/*
 * Holds two item models, one of folders below a root and one of projects, and a single list of
 * selected folders that serves both. Whether m_tree exists decides the mode: viewModel(),
 * rootIndex() and selectionChanged() depend on it, so project rows refilled by loadProjectList()
 * stay out of view until clearTree() has run. A selection change first edits the list and then
 * announces it.
 */
#include "projects/FileSystemModel.h"

#include "projects/ProjectFolders.h"

#include "core/DeviceFolders.h"

#include "base/files/FileTypes.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QIcon>
#include <QtGui/QStandardItemModel>

#include <functional>

namespace FieldProjects {

namespace {
namespace file_system_model {

const QString kNewIcon = QStringLiteral(":/images/FileNew.png");
const QString kTransferredIcon = QStringLiteral(":/images/FileOk.png");

// Each range's rows from top to bottom, in column 0 under the range's parent.
void forEachSelectedRow(const QItemSelection& selection, const std::function<void(const QModelIndex&)>& act)
{
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.model() == nullptr)
            continue;
        for (int row = range.top(); row <= range.bottom(); ++row)
            act(range.model()->index(row, 0, range.parent()));
    }
}

// The walk of folder-tree mode. Folders are known by their canonical path, so a link to a
// folder already listed (a loop, or a second way to the same folder) is not entered again.
class TreeFiller {
public:
    // One filler serves a whole walk, because the visited paths and the folder count must carry
    // over from branch to branch.
    explicit TreeFiller(const QIcon& folderIcon)
        : m_folderIcon(folderIcon)
    {
    }

    void fill(QStandardItem& item, const QString& path, int depth)
    {
        // The root is filled at depth 0, which lists level 1; depth 11 lists level 12, and the
        // call at depth 12 stops here.
        if (depth >= FileSystemModel::kMaxTreeDepth)
            return;
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // Once the limit is reached the callers' loops meet the same test, so the whole walk
            // ends and not just this branch.
            if (m_count >= FileSystemModel::kMaxTreeFolders)
                return;
            if (!visit(entry.absoluteFilePath()))
                continue;
            auto* child = new QStandardItem(m_folderIcon, entry.fileName());
            child->setData(entry.absoluteFilePath(), FileSystemModel::kPathRole);
            child->setEditable(false);
            item.appendRow(child);
            ++m_count;
            fill(*child, entry.absoluteFilePath(), depth + 1);
        }
    }

    bool visit(const QString& path)
    {
        // Qt gives an empty canonical path for something that does not exist, such as a link whose
        // target is gone; such an entry gets no row.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (canonical.isEmpty() || m_visited.contains(canonical))
            return false;
        m_visited.insert(canonical);
        return true;
    }

private:
    QIcon m_folderIcon;
    QSet<QString> m_visited;
    int m_count = 0;
};

} // namespace file_system_model
} // namespace

FileSystemModel::FileSystemModel(QObject* parent)
    : QObject(parent)
    , m_newIcon(file_system_model::kNewIcon)
    , m_transferredIcon(file_system_model::kTransferredIcon)
    , m_projects(new QStandardItemModel(this))
{
    m_icons.setIcon(QFileIconProvider::Folder, QIcon(QStringLiteral(":/images/Directory.png")));
    m_icons.setIcon(QFileIconProvider::File, QIcon(QStringLiteral(":/images/File.png")));
}

// Defined here because the header only forward-declares QStandardItemModel, and destroying the
// unique_ptr needs the complete type.
FileSystemModel::~FileSystemModel() = default;

void FileSystemModel::setRootPath(const QString& path)
{
    m_selected.clear();
    // This destroys any earlier tree, so a view must fetch viewModel() and rootIndex() again
    // afterwards.
    m_tree = std::make_unique<QStandardItemModel>();
    m_root = QDir(QFileInfo(path).absoluteFilePath());
    auto* rootItem = new QStandardItem(m_icons.icon(QFileIconProvider::Folder), m_root.dirName());
    rootItem->setData(m_root.absolutePath(), kPathRole);
    rootItem->setEditable(false);
    m_tree->appendRow(rootItem);
    file_system_model::TreeFiller filler(m_icons.icon(QFileIconProvider::Folder));
    // Marking the root as visited before the walk keeps a link back to it from being listed below
    // it.
    if (filler.visit(m_root.absolutePath()))
        filler.fill(*rootItem, m_root.absolutePath(), 0);
    m_selected << m_root;
}

void FileSystemModel::clearTree()
{
    m_tree.reset();
}

void FileSystemModel::loadProjectList()
{
    m_projects->clear();
    m_selected.clear();
    const QStringList transferred = subfolderNames(FieldCore::inTransferDir());
    const QStringList made = subfolderNames(FieldCore::newProjectsDir());
    // A project found in both places gets one row, the marked one: with A and B in "new" and B and
    // C in "inTransfer", the rows are A, B, C.
    const QSet<QString> madeNames(made.begin(), made.end());
    for (const QString& name : made) {
        auto* item = new QStandardItem(m_newIcon, name);
        item->setData(true, kNewFilesRole);
        item->setEditable(false);
        m_projects->appendRow(item);
    }
    for (const QString& name : transferred) {
        if (madeNames.contains(name))
            continue;
        auto* item = new QStandardItem(m_transferredIcon, name);
        item->setData(false, kNewFilesRole);
        item->setEditable(false);
        m_projects->appendRow(item);
    }
}

QModelIndex FileSystemModel::rootIndex() const
{
    return m_tree ? m_tree->index(0, 0) : QModelIndex();
}

QAbstractItemModel* FileSystemModel::viewModel() const
{
    if (m_tree)
        return m_tree.get();
    return m_projects;
}

void FileSystemModel::removeFirst(const QDir& folder)
{
    // Takes out one occurrence only; a folder that is not in the list is passed over.
    const qsizetype at = m_selected.indexOf(folder);
    if (at >= 0)
        m_selected.removeAt(at);
}

QDir FileSystemModel::folderAt(const QModelIndex& index) const
{
    return QDir(index.data(kPathRole).toString());
}

void FileSystemModel::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    using file_system_model::forEachSelectedRow;
    if (m_tree) {
        // Deselected folders go before the selected ones are added, so the root rule below judges
        // the finished list. From [root], selecting A gives [root, A] and then [A]; deselecting A
        // empties the list and brings the root back.
        forEachSelectedRow(deselected, [this](const QModelIndex& index) { removeFirst(folderAt(index)); });
        forEachSelectedRow(selected, [this](const QModelIndex& index) { m_selected << folderAt(index); });
        // The root folder stands for an empty selection.
        if (m_selected.isEmpty())
            m_selected << m_root;
        else if (m_selected.size() > 1)
            removeFirst(m_root);
    }
    else {
        forEachSelectedRow(deselected, [this](const QModelIndex& index) {
            const QString name = index.data(Qt::DisplayRole).toString();
            if (!Tqn::isValidFileName(name))
                return;
            // The row does not tell which of the two folders was added on selection, so both are
            // tried.
            removeFirst(QDir(FieldCore::newProjectsDir().absoluteFilePath(name)));
            removeFirst(QDir(FieldCore::inTransferDir().absoluteFilePath(name)));
        });
        forEachSelectedRow(selected,
            [this](const QModelIndex& index) { m_selected << projectFolders(index.data(Qt::DisplayRole).toString()); });
    }
    emit updateFiles();
}

} // namespace FieldProjects
