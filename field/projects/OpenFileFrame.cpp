#include "projects/OpenFileFrame.h"

#include "basegui/ImageLimits.h"
#include "projects/FileSystemModel.h"
#include "projects/ProjectInfoFile.h"
#include "projects/ProjectKeys.h"
#include "projects/ProjectOperations.h"

#include "base/files/FileTypes.h"
#include "base/geometry/Contour.h"
#include "core/DeviceFolders.h"
#include "drawing/ModelPreview.h"
#include "formats/DxfLoader.h"
#include "formats/ElementChains.h"
#include "kit/MsgBox.h"
#include "kit/Utf16.h"

#include "measurement/MsrAttrDef.h"
#include "measurement/MsrAttrList.h"
#include "measurement/MsrDataModel.h"
#include "measurement/MsrFile.h"
#include "measurement/MsrLayer.h"
#include "measurement/MsrPoly.h"
#include "measurement/calibration/MsrCalib.h"
#include "measurement/calibration/MsrPen.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtGui/QImageReader>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeView>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>
#include <vector>

namespace FieldProjects {

namespace {
namespace open_file_frame {

constexpr int kRowHeight = 48;
// Above this a drawing is opened only after a question.
constexpr int64_t kLargeDrawingBytes = 10485760;
// A stored preview is a few hundred pixels; anything that asks for more is no preview.
constexpr int64_t kPreviewBytes = int64_t { 64 } * 1024 * 1024;

class RowSizeDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(kRowHeight);
        return size;
    }
};

// The three buttons under a list, in one row where their texts fit and otherwise on more rows:
// at the device's width the longer translations would lose their ends. The first of these
// arrangements whose rows all fit is taken (Copy, Rename, Delete as 0, 1, 2).
void arrangeButtons(QGroupBox& group, const std::array<QPushButton*, 3>& buttons)
{
    auto* grid = qobject_cast<QGridLayout*>(group.layout());
    if (grid == nullptr || grid->count() == 0)
        return;
    const QMargins margins = grid->contentsMargins();
    const int width = group.contentsRect().width() - margins.left() - margins.right();
    const int gap = std::max(grid->horizontalSpacing(), 0);
    using Rows = std::vector<std::vector<int>>;
    static const Rows arrangements[]
        = { { { 0, 1, 2 } }, { { 0, 1 }, { 2 } }, { { 0, 2 }, { 1 } }, { { 0 }, { 1 }, { 2 } } };
    const auto fits = [&](const std::vector<int>& row) {
        int needed = -gap;
        for (int i : row)
            needed += buttons[size_t(i)]->sizeHint().width() + gap;
        return needed <= width;
    };
    const Rows* chosen = &arrangements[std::size(arrangements) - 1];
    for (const Rows& rows : arrangements) {
        if (std::all_of(rows.begin(), rows.end(), fits)) {
            chosen = &rows;
            break;
        }
    }
    const int columns = int(chosen->front().size());
    std::vector<std::pair<int, int>> cells(3);
    for (size_t r = 0; r < chosen->size(); ++r) {
        const std::vector<int>& row = (*chosen)[r];
        for (size_t c = 0; c < row.size(); ++c)
            cells[size_t(row[c])] = { int(r) + 1, int(c) * columns / int(row.size()) };
    }
    bool same = true;
    for (size_t i = 0; i < 3; ++i) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        const int index = grid->indexOf(buttons[i]);
        if (index < 0)
            continue;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        same = same && row == cells[i].first && column == cells[i].second;
    }
    if (same)
        return;
    QWidget* list = grid->itemAt(0)->widget();
    for (QPushButton* b : buttons)
        grid->removeWidget(b);
    grid->removeWidget(list);
    grid->addWidget(list, 0, 0, 1, columns);
    for (size_t r = 0; r < chosen->size(); ++r) {
        const std::vector<int>& row = (*chosen)[r];
        for (size_t c = 0; c < row.size(); ++c)
            grid->addWidget(
                buttons[size_t(row[c])], int(r) + 1, cells[size_t(row[c])].second, 1, columns / int(row.size()));
    }
}

// Arranges a group's buttons again whenever its width changes.
class ButtonRows : public QObject {
public:
    ButtonRows(QGroupBox& group, const std::array<QPushButton*, 3>& buttons)
        : QObject(&group)
        , m_group(group)
        , m_buttons(buttons)
    {
        group.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_group && event->type() == QEvent::Resize)
            arrangeButtons(m_group, m_buttons);
        return false;
    }

private:
    QGroupBox& m_group;
    std::array<QPushButton*, 3> m_buttons;
};

// Whether the path is the root folder or lies below it. Compared at a separator, so that a
// sibling such as "inTransferOld" does not pass for the "inTransfer" folder.
bool isAtOrBelow(const QString& path, const QString& root, Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    if (root.isEmpty() || !path.startsWith(root, cs))
        return false;
    return path.size() == root.size() || root.endsWith(QLatin1Char('/')) || path.at(root.size()) == QLatin1Char('/');
}

// Loaded once per process, as the list asks for them on every paint.
struct FileIcons {
    QPixmap doorNew { QStringLiteral(":/images/DoorNew.png") };
    QPixmap doorOk { QStringLiteral(":/images/DoorOk.png") };
    QPixmap fileNew { QStringLiteral(":/images/FileNew.png") };
    QPixmap fileOk { QStringLiteral(":/images/FileOk.png") };
    QPixmap measurement = small(QStringLiteral(":/images/Tracelon.png"));
    QPixmap project = small(QStringLiteral(":/images/Project.png"));
    QPixmap dxf = small(QStringLiteral(":/images/FileDxf.png"));
    QPixmap file = small(QStringLiteral(":/images/File.png"));
    QString newFolder = FieldCore::newProjectsDir().absolutePath();

    static QPixmap small(const QString& path)
    {
        return QPixmap(path).scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    static const FileIcons& get()
    {
        static const FileIcons icons;
        return icons;
    }
};

QPushButton* button(QWidget* parent, const char* name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedHeight(kRowHeight);
    return b;
}

} // namespace open_file_frame
} // namespace

namespace o = open_file_frame;

int OpenFileFrame::FileListModel::rowCount(const QModelIndex& /*parent*/) const
{
    return int(m_paths.size());
}

QString OpenFileFrame::FileListModel::displayText(const QString& path) const
{
    const QFileInfo info(path);
    return m_localMode ? info.completeBaseName() : info.fileName();
}

QVariant OpenFileFrame::FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount())
        return {};
    const QString& path = m_paths[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return displayText(path);
    if (role != Qt::DecorationRole)
        return {};
    const o::FileIcons& icons = o::FileIcons::get();
    if (m_localMode) {
        const bool made = o::isAtOrBelow(path, icons.newFolder, Qt::CaseInsensitive);
        if (Tqn::fileKindOfName(path) == Tqn::FileKind::Opening)
            return made ? icons.doorNew : icons.doorOk;
        return made ? icons.fileNew : icons.fileOk;
    }
    switch (Tqn::fileKindOfName(path)) {
    case Tqn::FileKind::Measurement:
        return icons.measurement;
    case Tqn::FileKind::Project:
        return icons.project;
    case Tqn::FileKind::Dxf:
        return icons.dxf;
    default:
        return icons.file;
    }
}

void OpenFileFrame::FileListModel::setFolders(bool localMode, const QList<QDir>& folders)
{
    beginResetModel();
    QStringList filters { QStringLiteral("*.tqn8"), QStringLiteral("*.tqno") };
    if (!localMode)
        filters << QStringLiteral("*.tqnp") << QStringLiteral("*.dxf");
    m_localMode = localMode;
    m_paths.clear();
    // The sort keys are taken once per file: a share may list thousands of files, and each
    // comparison would otherwise parse both paths again.
    struct Entry {
        QString path;
        QString name;
        QString folder;
    };
    std::vector<Entry> entries;
    for (const QDir& folder : folders) {
        const QString folderName = QDir(folder.absolutePath()).dirName();
        for (const QString& name : folder.entryList(filters, QDir::Files, QDir::NoSort)) {
            QString path = folder.absoluteFilePath(name);
            QString text = displayText(path);
            entries.push_back({ std::move(path), std::move(text), folderName });
        }
    }
    std::stable_sort(entries.begin(), entries.end(), [this](const Entry& a, const Entry& b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        if (byName != 0)
            return byName < 0;
        if (m_localMode)
            return a.folder.compare(b.folder, Qt::CaseInsensitive) < 0;
        return a.path.compare(b.path, Qt::CaseInsensitive) < 0;
    });
    m_paths.reserve(entries.size());
    for (Entry& entry : entries)
        m_paths.push_back(std::move(entry.path));
    endResetModel();
}

OpenFileFrame::OpenFileFrame(QWidget* parent)
    : QFrame(parent)
    , m_files(std::make_unique<FileListModel>())
{
    setObjectName(QStringLiteral("OpenFileFrameClass"));
    resize(623, 488);
    auto* column = new QVBoxLayout(this);
    column->setSpacing(8);
    column->setContentsMargins(8, 8, 8, 8);
    auto* top = new QHBoxLayout();
    projectGroupBox = new QGroupBox(this);
    projectGroupBox->setObjectName(QStringLiteral("projectGroupBox"));
    auto* projectGrid = new QGridLayout(projectGroupBox);
    folderTree = new QTreeView(projectGroupBox);
    folderTree->setObjectName(QStringLiteral("folderTree"));
    folderTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    folderTree->setDropIndicatorShown(false);
    folderTree->setAlternatingRowColors(true);
    folderTree->setRootIsDecorated(false);
    folderTree->setHeaderHidden(true);
    projectGrid->addWidget(folderTree, 0, 0, 1, 3);
    projectCopyButton = o::button(projectGroupBox, "projectCopyButton");
    projectRenameButton = o::button(projectGroupBox, "projectRenameButton");
    projectDeleteButton = o::button(projectGroupBox, "projectDeleteButton");
    projectDeleteButton->setAutoDefault(true);
    projectGrid->addWidget(projectCopyButton, 1, 0);
    projectGrid->addWidget(projectRenameButton, 1, 1);
    projectGrid->addWidget(projectDeleteButton, 1, 2);
    new o::ButtonRows(*projectGroupBox, { projectCopyButton, projectRenameButton, projectDeleteButton });
    top->addWidget(projectGroupBox);

    fileGroupBox = new QGroupBox(this);
    fileGroupBox->setObjectName(QStringLiteral("fileGroupBox"));
    auto* fileGrid = new QGridLayout(fileGroupBox);
    fileList = new QListView(fileGroupBox);
    fileList->setObjectName(QStringLiteral("fileList"));
    fileList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fileList->setAlternatingRowColors(true);
    fileList->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    fileGrid->addWidget(fileList, 0, 0, 1, 3);
    fileCopyButton = o::button(fileGroupBox, "fileCopyButton");
    fileRenameButton = o::button(fileGroupBox, "fileRenameButton");
    fileDeleteButton = o::button(fileGroupBox, "fileDeleteButton");
    fileGrid->addWidget(fileCopyButton, 1, 0);
    fileGrid->addWidget(fileRenameButton, 1, 1);
    fileGrid->addWidget(fileDeleteButton, 1, 2);
    new o::ButtonRows(*fileGroupBox, { fileCopyButton, fileRenameButton, fileDeleteButton });
    top->addWidget(fileGroupBox);
    column->addLayout(top);

    groupBox = new QGroupBox(this);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    auto* bottom = new QHBoxLayout(groupBox);
    bottom->setSpacing(6);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch();
    importButton = o::button(groupBox, "importButton");
    openButton = o::button(groupBox, "openButton");
    cancelButton = o::button(groupBox, "cancelButton");
    for (QPushButton* b : { importButton, openButton, cancelButton }) {
        b->setMinimumWidth(120);
        bottom->addWidget(b);
    }
    importButton->setDefault(true);
    openButton->setDefault(true);
    column->addWidget(groupBox);
    retranslateUi();

    m_folders = new FileSystemModel(this);
    connect(m_folders, &FileSystemModel::updateFiles, this, &OpenFileFrame::refreshFiles);
    folderTree->setItemDelegate(new o::RowSizeDelegate(this));
    fileList->setModel(m_files.get());
    fileList->setItemDelegate(new o::RowSizeDelegate(this));
    connect(fileList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        &OpenFileFrame::onFileSelectionChanged);
    QMetaObject::connectSlotsByName(this);
}

OpenFileFrame::~OpenFileFrame()
{
    fileList->setModel(nullptr);
}

void OpenFileFrame::retranslateUi()
{
    projectGroupBox->setTitle(m_localMode ? QCoreApplication::translate("OpenFileFrameClass", "Project")
                                          : QCoreApplication::translate("OpenFileFrameClass", "Folder"));
    fileGroupBox->setTitle(QCoreApplication::translate("OpenFileFrameClass", "File"));
    for (QPushButton* b : { projectCopyButton, fileCopyButton })
        b->setText(QCoreApplication::translate("OpenFileFrameClass", "Copy"));
    for (QPushButton* b : { projectRenameButton, fileRenameButton })
        b->setText(QCoreApplication::translate("OpenFileFrameClass", "Rename"));
    for (QPushButton* b : { projectDeleteButton, fileDeleteButton })
        b->setText(QCoreApplication::translate("OpenFileFrameClass", "Delete"));
    importButton->setText(QCoreApplication::translate("OpenFileFrameClass", "Import"));
    openButton->setText(QCoreApplication::translate("OpenFileFrameClass", "Open"));
    cancelButton->setText(QCoreApplication::translate("OpenFileFrameClass", "Cancel"));
    o::arrangeButtons(*projectGroupBox, { projectCopyButton, projectRenameButton, projectDeleteButton });
    o::arrangeButtons(*fileGroupBox, { fileCopyButton, fileRenameButton, fileDeleteButton });
}

void OpenFileFrame::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QFrame::changeEvent(event);
}

void OpenFileFrame::setRootPath(const QString& path)
{
    m_localMode = path.isEmpty();
    if (m_localMode) {
        m_folders->clearTree();
        m_folders->loadProjectList();
    }
    else {
        m_folders->setRootPath(path);
    }
    retranslateUi();
    for (QPushButton* b : { projectCopyButton, projectRenameButton, projectDeleteButton, fileCopyButton,
             fileRenameButton, fileDeleteButton })
        b->setVisible(m_localMode);
    importButton->setVisible(!m_localMode);
    folderTree->setModel(nullptr);
    folderTree->setModel(m_folders->viewModel());
    folderTree->setRootIndex(m_folders->rootIndex());
    folderTree->setRootIsDecorated(!m_localMode);
    if (folderTree->selectionModel())
        connect(folderTree->selectionModel(), &QItemSelectionModel::selectionChanged, m_folders,
            &FileSystemModel::selectionChanged);
    if (QHeaderView* header = folderTree->header()) {
        for (int i = 1; i < header->count(); ++i)
            header->hideSection(i);
    }
    refreshFiles();
}

void OpenFileFrame::showLocal()
{
    setRootPath(QString());
    const QSettings settings;
    const QString project = settings.value(QStringLiteral("LastUsedProject")).toString();
    const QString file = settings.value(QStringLiteral("LastUsedFile")).toString();
    QAbstractItemModel* model = folderTree->model();
    if (!project.isEmpty() && model) {
        const QModelIndexList rows
            = model->match(model->index(0, 0), Qt::DisplayRole, project, -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (rows.size() == 1) {
            folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::ClearAndSelect);
            folderTree->scrollTo(rows.front());
        }
    }
    if (!file.isEmpty()) {
        for (int row = 0; row < m_files->rowCount(); ++row) {
            const QModelIndex index = m_files->index(row);
            if (index.data(Qt::DisplayRole).toString() == file) {
                fileList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
                break;
            }
        }
    }
}

void OpenFileFrame::setSelectionMode(QAbstractItemView::SelectionMode mode)
{
    const QItemSelection kept
        = folderTree->selectionModel() ? folderTree->selectionModel()->selection() : QItemSelection();
    folderTree->setSelectionMode(mode);
    fileList->setSelectionMode(mode);
    if (folderTree->selectionModel())
        folderTree->selectionModel()->clearSelection();
    m_folders->selectionChanged(QItemSelection(), kept);
}

void OpenFileFrame::on_folderTree_clicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (folderTree->isExpanded(index) && folderTree->selectionMode() != QAbstractItemView::SingleSelection
        && folderTree->selectionModel()) {
        for (const QItemSelectionRange& range : folderTree->selectionModel()->selection()) {
            for (QModelIndex up = range.parent(); up.isValid(); up = up.parent()) {
                if (up == index)
                    return;
            }
        }
    }
    folderTree->setExpanded(index, !folderTree->isExpanded(index));
}

void OpenFileFrame::refreshFiles()
{
    m_files->setFolders(m_localMode, m_folders->selectedFolders());
    updateButtons();
    updatePreview();
}

void OpenFileFrame::onFileSelectionChanged()
{
    updateButtons();
    updatePreview();
}

QStringList OpenFileFrame::selectedFilePaths() const
{
    QStringList paths;
    for (const QModelIndex& index : fileList->selectionModel()->selectedRows()) {
        if (index.row() >= 0 && index.row() < m_files->rowCount())
            paths << m_files->paths()[std::size_t(index.row())];
    }
    return paths;
}

void OpenFileFrame::updateButtons()
{
    const QList<QDir>& folders = m_folders->selectedFolders();
    const qsizetype f = folders.size();
    const qsizetype r = selectedFilePaths().size();
    bool oneProject = f == 1;
    if (f >= 2) {
        oneProject = true;
        for (const QDir& folder : folders)
            oneProject = oneProject && folder.dirName() == folders.front().dirName();
    }
    projectCopyButton->setEnabled(m_localMode && f > 0);
    projectDeleteButton->setEnabled(m_localMode && f > 0);
    projectRenameButton->setEnabled(m_localMode && oneProject);
    fileCopyButton->setEnabled(m_localMode && f > 0 && r > 0);
    fileDeleteButton->setEnabled(m_localMode && f > 0 && r > 0);
    fileRenameButton->setEnabled(m_localMode && f > 0 && r == 1);
    openButton->setEnabled(r == 1);
    importButton->setEnabled(f > 0 || r > 0);
}

void OpenFileFrame::reloadProjects()
{
    if (!m_localMode)
        return;
    const QList<QDir> kept = m_folders->selectedFolders();
    m_folders->loadProjectList();
    refreshFiles();
    QAbstractItemModel* model = folderTree->model();
    if (!model || !folderTree->selectionModel())
        return;
    for (const QDir& folder : kept) {
        const QModelIndexList rows = model->match(
            model->index(0, 0), Qt::DisplayRole, folder.dirName(), -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (rows.size() == 1)
            folderTree->selectionModel()->select(rows.front(), QItemSelectionModel::Select);
    }
}

template <class F> void OpenFileFrame::runOperation(F operation)
{
    TouchOperationDialogs touch(this);
    ProjectOperations operations(m_dialogs ? *m_dialogs : static_cast<OperationDialogs&>(touch));
    if (operation(operations) == AfterOperation::Reload)
        reloadProjects();
}

void OpenFileFrame::on_projectCopyButton_clicked()
{
    runOperation([this](ProjectOperations& o) { return o.copyProjects(m_folders->selectedFolders()); });
}

void OpenFileFrame::on_projectRenameButton_clicked()
{
    runOperation([this](ProjectOperations& o) { return o.renameProjects(m_folders->selectedFolders()); });
}

void OpenFileFrame::on_projectDeleteButton_clicked()
{
    runOperation([this](ProjectOperations& o) { return o.deleteProjects(m_folders->selectedFolders()); });
}

void OpenFileFrame::on_fileCopyButton_clicked()
{
    runOperation([this](ProjectOperations& o) { return o.copyFiles(selectedFilePaths()); });
}

void OpenFileFrame::on_fileRenameButton_clicked()
{
    runOperation([this](ProjectOperations& o) { return o.renameFiles(selectedFilePaths()); });
}

void OpenFileFrame::on_fileDeleteButton_clicked()
{
    runOperation([this](ProjectOperations& o) { return o.deleteFiles(selectedFilePaths()); });
}

void OpenFileFrame::on_importButton_clicked()
{
    if (m_folders->selectedFolders().isEmpty() && selectedFilePaths().isEmpty())
        return;
    QList<QFileInfo> files;
    for (const QString& path : selectedFilePaths())
        files.append(QFileInfo(path));
    runOperation([&](ProjectOperations& o) {
        o.import(files, m_folders->selectedFolders());
        return AfterOperation::NoReload;
    });
}

void OpenFileFrame::updatePreview()
{
    const QStringList paths = selectedFilePaths();
    const QPixmap preview = paths.isEmpty() ? QPixmap() : measurementFilePreview(paths.back());
    if (preview.isNull())
        emit clearPreview();
    else
        emit setPreview(preview);
}

void OpenFileFrame::on_openButton_clicked()
{
    const QStringList paths = selectedFilePaths();
    if (paths.size() != 1)
        return;
    const QFileInfo file(paths.front());
    const QString name = file.fileName();
    if (name.endsWith(QLatin1String(".tqno"))) {
        if (!file.exists()) {
            Kit::MsgBox::critical(this, tr("Error opening file"),
                tr("Cannot open file for reading:\n%1").arg(file.completeBaseName()), Kit::MsgBox::Ok);
            return;
        }
        if (openDoorProject)
            openDoorProject(file.absoluteFilePath());
        return;
    }
    std::unique_ptr<TqnSD::MsrDataModel> model;
    if (name.endsWith(QLatin1String(".dxf"))) {
        model = measurementOfDrawing(file);
        if (!model)
            return;
    }
    else if (!name.endsWith(QLatin1String(".tqn8"))) {
        Kit::MsgBox::critical(this, tr("Error opening file"), tr("The file type is not supported."), Kit::MsgBox::Ok);
        return;
    }
    else {
        auto loaded = TqnSD::loadMsrDataModel(file, TqnSD::kMsrNameFromFile | TqnSD::kMsrProjectFromFolder);
        if (!loaded.ok()) {
            Kit::MsgBox::critical(this, tr("Error loading file"),
                tr("Cannot load file:\n%1").arg(file.completeBaseName()), Kit::MsgBox::Ok);
            return;
        }
        model = std::move(loaded).value();
    }
    const QString folder = QDir::cleanPath(file.absolutePath());
    const bool transferred = o::isAtOrBelow(folder, QDir::cleanPath(FieldCore::inTransferDir().absolutePath()));
    const bool made = o::isAtOrBelow(folder, QDir::cleanPath(FieldCore::newProjectsDir().absolutePath()));
    model->setTransferred(transferred);
    // A file from a USB disk or a share belongs to no device project.
    if (!transferred && !made)
        model->setProject(u"");
    model->clearModified();
    if (openMeasurement)
        openMeasurement(std::move(model));
}

std::unique_ptr<TqnSD::MsrDataModel> OpenFileFrame::measurementOfDrawing(const QFileInfo& file)
{
    if (file.size() > o::kLargeDrawingBytes) {
        const QString size = QString::number(double(file.size()) / 1048576.0, 'f', 0);
        if (Kit::MsgBox::warning(this, tr("Open Drawing"),
                tr("The size of the selected file is %1 MB.").arg(size) + QLatin1Char('\n')
                    + tr("Performance may suffer when opening this file."),
                tr("Open anyway"), tr("Cancel"), QString(), 1, 1)
            != 0)
            return nullptr;
    }
    Tqn::DxfLoader loader;
    if (!loader.load(file.absoluteFilePath())) {
        Kit::MsgBox::critical(this, tr("Dxf Import Failed"), tr("Could not load the Dxf file."), Kit::MsgBox::Ok);
        return nullptr;
    }
    const std::shared_ptr<TqnSD::MsrCalib> calibration = m_device.calibration ? m_device.calibration() : nullptr;
    auto model = std::make_unique<TqnSD::MsrDataModel>(calibration ? calibration->serialNr() : u"",
        QDateTime::currentSecsSinceEpoch(), QSettings().value(QLatin1String(Keys::kAlongYAxis), false).toBool());
    const QString name = file.completeBaseName();
    const QString project = QDir(file.absolutePath()).dirName();
    model->setName(Kit::utf16Of(name));
    model->setProject(Kit::utf16Of(project));
    if (calibration && calibration->penList().count() > 0) {
        model->pens().assign(calibration->penList());
        model->setCurrentPen(calibration->penList()[0]);
    }
    if (const std::unique_ptr<TqnSD::MsrAttrList> information
        = loadProjectInfoFile(QFileInfo(), measurementTemplatePath()))
        model->setAttrList(*information);
    (void)model->closeLastPoly();
    TqnSD::MsrLayer* layer = model->layers().addLayer(u"Dxf");
    // Each connected chain of the drawing becomes one contour of the layer.
    Ulv::ElemList all;
    for (const Tqn::DxfLoader::Layer& drawn : loader.layers()) {
        Ulv::ElemList::Node* const head = drawn.elements.head();
        for (Ulv::ElemList::Node* n = head; n; n = n->next == head ? nullptr : n->next)
            if (n->value)
                all.append(n->value->cloneUnique());
    }
    for (std::unique_ptr<Ulv::Contour>& contour : Tqn::chainIntoContours(all)) {
        if (TqnSD::MsrPoly* poly = model->newPoly(*layer, true))
            poly->setContour(contour.release(), false);
    }
    return model;
}

void OpenFileFrame::on_cancelButton_clicked()
{
    if (cancel)
        cancel();
}

QPixmap measurementFilePreview(const QString& path)
{
    if (Tqn::fileKindOfName(path) != Tqn::FileKind::Measurement)
        return {};
    auto loaded = TqnSD::loadMsrDataModel(QFileInfo(path));
    if (!loaded.ok())
        return {};
    TqnSD::MsrDataModel& model = **loaded;
    if (model.preview().data.empty())
        FieldDrawing::renderModelPreview(model);
    if (model.preview().data.empty()) {
        QPixmap white(1, 1);
        white.fill(Qt::white);
        return white;
    }
    QByteArray bytes(
        reinterpret_cast<const char*>(model.preview().data.data()), qsizetype(model.preview().data.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, QByteArray::fromStdString(model.preview().format));
    // Qt's limit is one value for the process: bound this picture by the size its header gives.
    if (!Tqn::pictureFits(reader.size(), o::kPreviewBytes))
        return {};
    const QImage image = reader.read();
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

} // namespace FieldProjects
