/*
 * Lets the user find, open, save and choose files and projects of the known root folders. The
 * dialogs share one browser widget, which lists projects, files and previews from the cache
 * databases of the current ExplorerRoots and fills itself again when one of these reports a
 * change. List items carry their explorer path as data, and selections are read back from that,
 * not from the text shown. A dialog takes its result from the browser in accept(), before the base
 * class closes it. Saving goes through one routine, whether the dialog is shown or a document is
 * written straight back over its own file.
 */
#include "workshop/explorer/ExplorerDialogs.h"

#include "base/files/FileTypes.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/display/DisplayConstants.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerKeys.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtGui/QScreen>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ExplorerModule {

namespace {

// The items show native paths or bare file names, so the explorer path is kept beside the text
// under this role; in the file tree it sits in column 0.
constexpr int kPathRole = Qt::UserRole + 1;

// Null when there are no roots at all or none of them holds the path; the callers test for it. The
// database still belongs to the roots.
ExplorerDatabase* rootDatabaseFor(const Workshop::ExplorerPath& path)
{
    const ExplorerRoots* roots = ExplorerRoots::current();
    return roots ? roots->databaseFor(path) : nullptr;
}

QString settingsKey(const char* key)
{
    return QString::fromLatin1(key);
}

// QDialog::accept is virtual, so connecting the base method still runs the override of the dialog
// passed in.
QDialogButtonBox* addButtons(QDialog* dialog, QVBoxLayout* layout)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// When a file was last written, in local time and the program's date format: the list read
// "2027-01-01T18:07:36" in every language.
QString modifiedText(qint64 milliseconds, const QString& format)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds).toString(format);
}

// Brings types to the form the suffix filter compares: "abc" and ".abc" both give ".abc". Empty
// types are dropped, so a single empty type gives an empty list, which filters nothing.
QStringList withDot(const QStringList& types)
{
    QStringList suffixes;
    for (const QString& type : types) {
        if (!type.isEmpty())
            suffixes << (type.startsWith(QLatin1Char('.')) ? type : QLatin1Char('.') + type);
    }
    return suffixes;
}

// Does the file of a path exist on the disk of a known root?
bool fileExists(const Workshop::ExplorerPath& path)
{
    const ExplorerDatabase* database = rootDatabaseFor(path);
    // A project path has no file name part and so never counts as a file, even though its folder
    // may exist.
    if (!database || !Workshop::hasFileNamePart(path))
        return false;
    const QString file = database->absolutePath(path);
    return !file.isEmpty() && QFileInfo(file).isFile();
}

} // namespace

// Returns the refusal to show the user, or an empty string when the name can be used.
QString checkFileName(const QString& name)
{
    if (name.isEmpty())
        return QCoreApplication::translate("ExplorerModule", "Enter a name.");
    if (!Tqn::isValidFileName(name))
        return QCoreApplication::translate("ExplorerModule",
            "A name cannot be \".\" or \"..\" and cannot contain control characters or any of \\ / : * ? \" < > |");
    return {};
}

void setUpFileListView(QAbstractItemView* view)
{
    QHeaderView* header = nullptr;
    if (auto* table = qobject_cast<QTableView*>(view)) {
        table->setWordWrap(false);
        header = table->horizontalHeader();
    }
    else if (auto* tree = qobject_cast<QTreeView*>(view)) {
        tree->setWordWrap(false);
        header = tree->header();
    }
    if (!header)
        return;
    // The last column takes the width left over, so the name column can follow its contents
    // without leaving a gap.
    header->setStretchLastSection(true);
    // A new model makes new sections, each in the header's default mode: the names' column is
    // fitted again every time.
    const auto fitNames = [header] {
        // With one column the first is also the last, and it stays stretched.
        if (header->count() > 1)
            header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    };
    // The header is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(header, &QHeaderView::sectionCountChanged, header, fitNames);
    // Sections that are there already send no signal, so they are fitted now.
    fitNames();
}

// The two prompts are plain function members, so a dialog calls them without knowing that message
// boxes stand behind them. Whatever is not a Yes counts as a No.
DialogPrompts DialogPrompts::standard()
{
    return { [](QWidget* parent, const QString& text) {
                return QMessageBox::question(parent, QString(), text, QMessageBox::Yes | QMessageBox::No)
                    == QMessageBox::Yes;
            },
        [](QWidget* parent, const QString& text) { QMessageBox::warning(parent, QString(), text); } };
}

// ---- browser

ExplorerBrowser::ExplorerBrowser(Mode mode, QWidget* parent)
    : QWidget(parent)
    , m_mode(mode)
    , m_filter(new QLineEdit(this))
    , m_projects(new QListWidget(this))
    , m_files(new QTreeWidget(this))
    , m_preview(new QLabel(this))
{
    m_filter->setPlaceholderText(tr("Filter projects"));
    m_files->setColumnCount(3);
    m_files->setHeaderLabels({ tr("Name"), tr("Type"), tr("Modified") });
    m_files->setRootIsDecorated(false);
    // Comes after the columns are set, so that the name column exists when it is fitted.
    setUpFileListView(m_files);
    m_preview->setFixedSize(kPreviewBoxSize, kPreviewBoxSize);
    m_preview->setAlignment(Qt::AlignCenter);

    auto* left = new QVBoxLayout;
    left->addWidget(m_filter);
    left->addWidget(m_projects);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left);
    layout->addWidget(m_files, 1);
    layout->addWidget(m_preview);

    // setProjectFilter() relies on this connection: it merely sets the text, and the lists follow
    // when the text really changes.
    connect(m_filter, &QLineEdit::textChanged, this, [this] { refresh(); });
    // The files are filled before the signal goes out, so a listener already finds the new
    // project's list.
    connect(m_projects, &QListWidget::currentRowChanged, this, [this] {
        fillFiles();
        emit projectChanged(currentProject());
    });
    connect(m_files, &QTreeWidget::currentItemChanged, this, [this] {
        showPreview();
        emit fileChanged(currentFile());
    });
    connect(m_files, &QTreeWidget::itemActivated, this, [this] { emit fileActivated(currentFile()); });
    if (const ExplorerRoots* roots = ExplorerRoots::current()) {
        for (const auto& database : roots->databases())
            connect(database.get(), &ExplorerDatabase::changed, this, &ExplorerBrowser::refresh);
    }
    refresh();
}

void ExplorerBrowser::setSuffixes(const QStringList& suffixes)
{
    m_suffixes = suffixes;
    fillFiles();
}

void ExplorerBrowser::setProjectFilter(const QString& filter)
{
    m_filter->setText(filter);
}

// Rebuilds the project list and goes back to the earlier selection, which has to be read before
// clear() drops it. The blocker keeps the row handler from running for each step, so the files
// must be filled explicitly: selectPath() does it in one branch, the other calls fillFiles()
// itself. projectChanged() is not emitted meanwhile.
void ExplorerBrowser::refresh()
{
    const Workshop::ExplorerPath project = currentProject();
    const Workshop::ExplorerPath file = currentFile();
    const QSignalBlocker blocker(m_projects);
    m_projects->clear();
    if (const ExplorerRoots* roots = ExplorerRoots::current()) {
        for (const auto& database : roots->databases()) {
            for (const QString& path : database->projects(m_filter->text())) {
                auto* item = new QListWidgetItem(Workshop::toNativePath(path), m_projects);
                item->setData(kPathRole, path);
            }
        }
    }
    if (!project.isEmpty())
        selectPath(file.isEmpty() ? project : file);
    else
        fillFiles();
}

// Takes a project path or a file path: "root/project/name.abc" selects the row of "root/project/"
// first and then the file. A project that the filter hides is not found; the current row then
// stays as it is.
void ExplorerBrowser::selectPath(const Workshop::ExplorerPath& path)
{
    const Workshop::ExplorerPath project = Workshop::hasFileNamePart(path) ? Workshop::parentFolderPath(path) : path;
    for (int row = 0; row < m_projects->count(); ++row) {
        if (m_projects->item(row)->data(kPathRole).toString() == project) {
            m_projects->setCurrentRow(row);
            break;
        }
    }
    // Needed although a row change fills the files too: the row may have been current already, or
    // refresh() may be blocking the list's signals.
    fillFiles();
    if (!Workshop::hasFileNamePart(path))
        return;
    for (int row = 0; row < m_files->topLevelItemCount(); ++row) {
        if (m_files->topLevelItem(row)->data(0, kPathRole).toString() == path) {
            m_files->setCurrentItem(m_files->topLevelItem(row));
            break;
        }
    }
}

Workshop::ExplorerPath ExplorerBrowser::currentProject() const
{
    const QListWidgetItem* item = m_projects->currentItem();
    return item ? item->data(kPathRole).toString() : QString();
}

Workshop::ExplorerPath ExplorerBrowser::currentFile() const
{
    const QTreeWidgetItem* item = m_files->currentItem();
    return item ? item->data(0, kPathRole).toString() : QString();
}

// Lists the current project's files and selects the earlier file again when it is still among
// them. With no project, or no root for it, the list ends up empty.
void ExplorerBrowser::fillFiles()
{
    const Workshop::ExplorerPath selected = currentFile();
    // Emptying and refilling the list must not look like a choice of the user: without the blocker
    // fileChanged() would go out and the save dialog would replace the name typed there. The
    // preview is therefore updated by hand at the end.
    const QSignalBlocker blocker(m_files);
    m_files->clear();
    const Workshop::ExplorerPath project = currentProject();
    if (const ExplorerDatabase* database = rootDatabaseFor(project)) {
        const QString timeFormat = QLatin1String(Workshop::dateFormatText(Workshop::hostEuDateFormat()))
            + QLatin1Char(' ') + QLatin1String(Workshop::kTimeFormatText);
        for (const ExplorerFileRow& row : database->files(project, m_suffixes)) {
            // A name without a dot is shown with the type of an empty suffix, whatever
            // fileSuffix() returns for it.
            const QString suffix = Workshop::fileSuffix(row.fileName);
            auto* item = new QTreeWidgetItem(m_files,
                { row.fileName, fileTypeName(row.fileName.contains(QLatin1Char('.')) ? suffix : QString()),
                    modifiedText(row.lastModified, timeFormat) });
            item->setData(0, kPathRole, row.path);
            item->setToolTip(0, row.fileName);
            // After a refresh selectPath() then finds this item current already, so selecting it
            // again emits nothing.
            if (row.path == selected)
                m_files->setCurrentItem(item);
        }
    }
    // Where a project is being chosen, an empty file list is disabled; where a file is being
    // chosen, it stays enabled.
    m_files->setEnabled(m_mode == Mode::Files || m_files->topLevelItemCount() > 0);
    fitListWidths();
    showPreview();
}

void ExplorerBrowser::fitListWidths()
{
    // Both lists at least as wide as their names need, so that a dialog opens (or grows) wide
    // enough for them; together never wider than most of the screen.
    const QScreen* screen = this->screen();
    const int available = screen ? screen->availableGeometry().width() : 0;
    // The share of the screen a width may take, in fifths. On a screen 1920 wide the files get at
    // most 1920 * 3 / 5 = 1152 and the projects 384, together 1536. Without a screen the width is
    // not capped.
    const auto capped = [available](int needed, int fifths) {
        return available > 0 ? std::min(needed, available * fifths / 5) : needed;
    };
    // Called through the base class because QTreeView makes sizeHintForColumn() protected.
    const QAbstractItemView* files = m_files;
    // Room for the scroll bar is counted even while it is hidden, so names are not cut off once it
    // appears.
    int filesWidth = 2 * m_files->frameWidth() + m_files->verticalScrollBar()->sizeHint().width();
    const QHeaderView* header = m_files->header();
    for (int column = 0; column < m_files->columnCount(); ++column) {
        // A column the user or the header sized keeps its width; the last one stretches.
        const int kept = column + 1 < m_files->columnCount() ? header->sectionSize(column) : 0;
        // The widest of contents, title and present width wins: 120, 60 and 200 give 200. The last
        // column counts as 0 for its present width, since its stretched size would otherwise be
        // taken for a need and keep the list from ever asking for less.
        filesWidth += std::max({ files->sizeHintForColumn(column), header->sectionSizeHint(column), kept });
    }
    m_files->setMinimumWidth(capped(filesWidth, 3));
    const QAbstractItemView* projects = m_projects;
    // The filter box stands in the same column as the project list, so its width is a lower bound
    // too.
    const int projectsWidth = std::max(projects->sizeHintForColumn(0), m_filter->sizeHint().width())
        + 2 * m_projects->frameWidth() + m_projects->verticalScrollBar()->sizeHint().width();
    m_projects->setMinimumWidth(capped(projectsWidth, 1));
    // A dialog already on the screen grows to show them, never shrinks.
    QWidget* top = window();
    // A dialog not yet shown needs no resize, as its layout takes the new minimum widths into
    // account when it opens. A browser that is itself the window is left alone.
    if (top != this && top->isVisible()) {
        const int wanted = capped(top->sizeHint().width(), 5);
        if (top->width() < wanted)
            top->resize(wanted, top->height());
    }
}

// Clears first, so that no file, an unknown root or a file without a preview leaves the box empty
// rather than showing the previous picture. The image comes from the cache; the file itself is not
// read.
void ExplorerBrowser::showPreview()
{
    m_preview->clear();
    const Workshop::ExplorerPath file = currentFile();
    const ExplorerDatabase* database = rootDatabaseFor(file);
    if (!database)
        return;
    const auto stored = database->readFileProperties(file);
    if (stored && !stored->preview.isNull())
        m_preview->setPixmap(QPixmap::fromImage(
            stored->preview.scaled(kPreviewBoxSize, kPreviewBoxSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// ---- open

OpenFileDialog::OpenFileDialog(const QStringList& recent, const QString& type, const QString& title, QWidget* parent)
    : QDialog(parent)
    , m_browser(new ExplorerBrowser(ExplorerBrowser::Mode::Files, this))
    , m_recentList(new QListWidget(this))
    , m_previewBox(new QGroupBox(tr("Preview"), this))
{
    setWindowTitle(title);
    // Recent paths whose file is gone, or whose root is not known now, are left out.
    for (const QString& path : recent) {
        if (fileExists(path))
            m_recent << path;
    }
    for (const QString& path : m_recent) {
        auto* item = new QListWidgetItem(Workshop::toNativePath(path), m_recentList);
        item->setData(kPathRole, path);
    }
    m_browser->setSuffixes(withDot({ type }));
    auto* previewLayout = new QVBoxLayout(m_previewBox);
    // Adding the label here moves it out of the browser's own layout, so hiding the box hides the
    // picture too. The browser goes on filling it.
    previewLayout->addWidget(m_browser->previewLabel());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Recent files"), this));
    layout->addWidget(m_recentList);
    auto* row = new QHBoxLayout;
    row->addWidget(m_browser, 1);
    row->addWidget(m_previewBox);
    layout->addLayout(row, 1);
    addButtons(this, layout);

    // A recent entry is not opened directly: it is selected in the browser, and accept() reads the
    // file from there.
    connect(m_recentList, &QListWidget::currentRowChanged, this, [this] {
        if (const QListWidgetItem* item = m_recentList->currentItem())
            m_browser->selectPath(item->data(kPathRole).toString());
    });
    connect(m_recentList, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(m_browser, &ExplorerBrowser::fileActivated, this, [this] { accept(); });

    Workshop::HostSettings settings;
    settings.beginGroup(settingsKey(Workshop::Keys::kGroupExplorer));
    settings.beginGroup(settingsKey(Workshop::Keys::Explorer::kOpenFileDialog));
    const QString last = settings.value(settingsKey(Workshop::Keys::kLastBrowseDir)).toString();
    // Only a project path ends with a slash. That is the form accept() stores; an empty value, as
    // on first use, selects nothing.
    if (last.endsWith(QLatin1Char('/')))
        m_browser->selectPath(last);
}

void OpenFileDialog::setPreviewVisible(bool visible)
{
    m_previewBox->setVisible(visible);
}

// Read from disk on each call, not kept from the time of choosing. Empty before a file was
// accepted, and when it cannot be read.
QByteArray OpenFileDialog::selectedFileData() const
{
    const ExplorerDatabase* database = rootDatabaseFor(m_selected);
    return database ? database->readFile(m_selected) : QByteArray();
}

void OpenFileDialog::accept()
{
    const Workshop::ExplorerPath file = m_browser->currentFile();
    // Without a selected file the dialog simply stays open.
    if (file.isEmpty())
        return;
    // Set before QDialog::accept(), whose signals may make a listener ask for the selection.
    m_selected = file;
    Workshop::HostSettings settings;
    settings.beginGroup(settingsKey(Workshop::Keys::kGroupExplorer));
    settings.beginGroup(settingsKey(Workshop::Keys::Explorer::kOpenFileDialog));
    settings.setValue(settingsKey(Workshop::Keys::kLastBrowseDir), Workshop::parentFolderPath(file));
    QDialog::accept();
}

// ---- save

SaveFileDialog::SaveFileDialog(int mode, ContentsFunction contents, const QString& type,
    const Workshop::ExplorerPath& path, const std::vector<Tqn::Property>& properties, const QString& title,
    QWidget* parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_contents(std::move(contents))
    , m_type(withDot({ type }).value(0))
    , m_browser(new ExplorerBrowser(ExplorerBrowser::Mode::Projects, this))
    , m_name(new QLineEdit(this))
    , m_fields(new Tqn::FieldsWidget(this))
    , m_prompts(DialogPrompts::standard())
{
    setWindowTitle(title);
    m_browser->setSuffixes({ m_type });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("Name:"), this));
    nameRow->addWidget(m_name, 1);
    layout->addLayout(nameRow);
    layout->addWidget(m_fields);
    addButtons(this, layout);
    // Choosing an existing file offers its name for replacing. No selection leaves the typed name
    // alone.
    connect(m_browser, &ExplorerBrowser::fileChanged, this, [this](const Workshop::ExplorerPath& file) {
        if (!file.isEmpty())
            m_name->setText(Workshop::fileBaseName(file));
    });

    // Without a given path the dialog starts in the project last saved into, remembered apart from
    // the open dialog's.
    Workshop::ExplorerPath start = path;
    if (start.isEmpty()) {
        Workshop::HostSettings settings;
        settings.beginGroup(settingsKey(Workshop::Keys::kGroupExplorer));
        settings.beginGroup(settingsKey(Workshop::Keys::Explorer::kSaveFileDialog));
        start = settings.value(settingsKey(Workshop::Keys::kLastBrowseDir)).toString();
    }
    m_browser->selectPath(start);
    // Set here as well because a file that is not in the list, such as a new one, cannot be
    // selected and so sends no fileChanged().
    if (Workshop::hasFileNamePart(start))
        m_name->setText(Workshop::fileBaseName(start));
    setProperties(properties);
    // What the user types on opening is the name, not a filter of the project list.
    m_name->selectAll();
    m_name->setFocus();
}

// Keeps the whole set but shows just the visible fields. writeTo() starts from the whole set and
// puts the edited values over it, so hidden properties are saved with the values they had.
void SaveFileDialog::setProperties(const std::vector<Tqn::Property>& properties)
{
    m_properties = properties;
    m_fields->truncate(0);
    m_fields->editable = true;
    for (const Tqn::Property& p : m_properties) {
        if (!p.isVisible)
            continue;
        m_fields->addField(p, standardFieldName(p.fieldId, p),
            p.isMandatory ? QStringLiteral(":*") : QStringLiteral(":"), Tqn::propertyToVariant(p));
    }
    m_fields->layoutRows(true);
}

// The bytes as they were read are what writeTo() compares with the disk to notice that someone
// else has saved the file. Without them the file is not treated as the opened one, and
// saveOverOpenedFile() declines.
void SaveFileDialog::setOpenedFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    m_openedPath = path;
    m_openedBytes = bytes;
}

// Only a finished save closes the dialog. After a No or a warning it stays open with the input as
// it was.
void SaveFileDialog::accept()
{
    if (writeTo(m_browser->currentProject(), m_name->text().trimmed(), true, this) == InPlace::Saved)
        QDialog::accept();
}

// Saves without showing the dialog. Declined means that nothing was written and no warning was
// given: the file does not qualify, the user said No or a field needs filling. Failed means that
// the user has been told why.
SaveFileDialog::InPlace SaveFileDialog::saveOverOpenedFile()
{
    const Workshop::ExplorerPath project = Workshop::parentFolderPath(m_openedPath);
    // Only a file of the document's own type, named as this dialog would name it, is its file.
    // A file the desktop handed over from outside every root folder is saved into a project,
    // which the dialog asks for.
    if (!Workshop::hasFileNamePart(m_openedPath) || m_openedBytes.isEmpty() || !project.endsWith(QLatin1Char('/'))
        || m_type.isEmpty() || !m_openedPath.endsWith(m_type) || !rootDatabaseFor(project))
        return InPlace::Declined;
    // This dialog may not be on the screen, so questions go over its parent where there is one.
    QWidget* over = parentWidget() != nullptr ? parentWidget() : this;
    const InPlace saved = writeTo(project, Workshop::fileBaseName(m_openedPath), false, over);
    // The dialog was not closed through accept(), so the result is set by hand and result() reads
    // the same after both ways of saving.
    if (saved == InPlace::Saved)
        setResult(QDialog::Accepted);
    return saved;
}

// Checks the name, the project and the target, asks about replacing, validates the fields, has the
// contents made and then writes. Properties, selection and last folder change only after the write
// has succeeded, so each earlier return leaves them as they were. askPlainReplace is false for
// saving in place.
SaveFileDialog::InPlace SaveFileDialog::writeTo(
    const Workshop::ExplorerPath& project, const QString& name, bool askPlainReplace, QWidget* over)
{
    if (const QString refused = checkFileName(name); !refused.isEmpty()) {
        m_prompts.warn(over, refused);
        return InPlace::Failed;
    }
    ExplorerDatabase* database = rootDatabaseFor(project);
    if (project.isEmpty() || !database) {
        m_prompts.warn(over, tr("Select a project."));
        return InPlace::Failed;
    }
    // A type the user typed is taken off because joinPath() adds it: with type ".abc", both "part"
    // and "part.abc" are saved as "part.abc", not "part.abc.abc".
    const QString fileName
        = (!m_type.isEmpty() && Tqn::hasSuffix(name, m_type)) ? name.left(name.size() - m_type.size()) : name;
    // Checked again because taking off the type can leave nothing: the name ".abc" becomes empty.
    if (const QString refused = checkFileName(fileName); !refused.isEmpty()) {
        m_prompts.warn(over, refused);
        return InPlace::Failed;
    }
    const Workshop::ExplorerPath path = Workshop::joinPath(project, fileName, m_type);
    const QString file = database->absolutePath(path);
    // The database gives no path for one that leaves the root. Checking "." serves to get the text
    // about names that are not allowed.
    if (file.isEmpty()) {
        m_prompts.warn(over, checkFileName(QStringLiteral(".")));
        return InPlace::Failed;
    }
    if (QFileInfo::exists(file)) {
        // Two workstations on one project folder: the file the document came from may have
        // been saved by someone else meanwhile. Replacing it unasked would lose their work.
        bool changedElsewhere = false;
        bool unreadable = false;
        const bool opened = path == m_openedPath && !m_openedBytes.isEmpty();
        if (opened) {
            const QByteArray onDisk = database->readFile(path);
            // A file that cannot be read now cannot be compared: the usual question stands.
            unreadable = onDisk.isEmpty() && QFileInfo(file).size() > 0;
            // A file cut to 0 bytes is not unreadable, as its size is 0 too: it differs from the
            // opened bytes and counts as changed.
            changedElsewhere = !unreadable && onDisk != m_openedBytes;
        }
        const QString question = changedElsewhere
            ? tr("\"%1\" was changed by another program since you opened it.\nDo you want to replace it with your "
                 "changes?\n\nNo keeps the other copy; you can then save yours under another name.")
            : tr("\"%1\" already exists.\nDo you want to replace it?");
        // Save over the document's own file asks only when that file is no longer the one read.
        const bool ask = askPlainReplace || !opened || changedElsewhere || unreadable;
        // One case goes unasked: saving in place over the opened file while the disk still holds
        // the very bytes that were read.
        if (ask && !m_prompts.ask(over, question.arg(fileName + m_type)))
            return InPlace::Declined;
    }

    QString message;
    const QMap<int, QVariant> values = m_fields->validate(message, true);
    if (!message.isEmpty()) {
        // Saved in place, a field the file still lacks is filled in the dialog, which says why.
        if (!askPlainReplace)
            return InPlace::Declined;
        m_prompts.warn(over, message);
        return InPlace::Failed;
    }
    // Edited in a copy, so a failed save leaves m_properties as it was. Properties without a value
    // from the fields, such as hidden ones, keep theirs.
    std::vector<Tqn::Property> edited = m_properties;
    for (Tqn::Property& p : edited) {
        const auto value = values.constFind(p.fieldId);
        if (value != values.constEnd())
            p.value = Tqn::variantToPropertyValue(*value, p.type);
    }
    // Tells the target path while the contents function runs, when m_selected does not name it
    // yet; cleared right after.
    m_writing = path;
    // Without a contents function the file is written empty; only a function that was called and
    // gave no bytes counts as failed.
    const FileContents contents = m_contents ? m_contents(edited) : FileContents {};
    m_writing.clear();
    // A document's writer that gives no bytes has failed: nothing is written, the file on disk
    // stays as it was.
    if (m_contents && contents.bytes.isEmpty()) {
        m_prompts.warn(over,
            tr("Cannot save \"%1\".\n%2").arg(Workshop::toNativePath(path), tr("The document could not be written.")));
        return InPlace::Failed;
    }
    QString error;
    // Gets the same edited properties as the contents function, so the cache records what the
    // document was written with.
    if (!database->writeFile(path, contents.bytes, edited, contents.thumbnail, contents.slabIds, &error)) {
        m_prompts.warn(over, tr("Cannot save \"%1\".\n%2").arg(Workshop::toNativePath(path), error));
        return InPlace::Failed;
    }
    m_properties = std::move(edited);
    m_selected = path;
    Workshop::HostSettings settings;
    settings.beginGroup(settingsKey(Workshop::Keys::kGroupExplorer));
    settings.beginGroup(settingsKey(Workshop::Keys::Explorer::kSaveFileDialog));
    settings.setValue(settingsKey(Workshop::Keys::kLastBrowseDir), project);
    return InPlace::Saved;
}

// ---- select a file

SelectFileDialog::SelectFileDialog(
    QWidget* parent, const QString& title, const QStringList& types, const Workshop::ExplorerPath& start)
    : QDialog(parent)
    , m_browser(new ExplorerBrowser(ExplorerBrowser::Mode::Files, this))
{
    setWindowTitle(title);
    m_browser->setSuffixes(withDot(types));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    addButtons(this, layout);
    connect(m_browser, &ExplorerBrowser::fileActivated, this, [this] { accept(); });
    m_browser->selectPath(start);
    // The slash in the key stands for a QSettings group, and accept() must build the very same
    // key. With nothing stored the size is invalid and the dialog keeps its own.
    const Workshop::HostSettings settings;
    const QSize size = settings
                           .value(settingsKey(Workshop::Keys::Explorer::kSelectFileDialog) + QLatin1Char('/')
                               + settingsKey(Workshop::Keys::Explorer::kSize))
                           .toSize();
    if (size.isValid())
        resize(size);
}

QByteArray SelectFileDialog::selectedFileData() const
{
    const ExplorerDatabase* database = rootDatabaseFor(m_selected);
    return database ? database->readFile(m_selected) : QByteArray();
}

// The size is remembered only when a file is accepted; cancelling keeps the one stored before.
void SelectFileDialog::accept()
{
    const Workshop::ExplorerPath file = m_browser->currentFile();
    if (file.isEmpty())
        return;
    m_selected = file;
    Workshop::HostSettings settings;
    settings.setValue(settingsKey(Workshop::Keys::Explorer::kSelectFileDialog) + QLatin1Char('/')
            + settingsKey(Workshop::Keys::Explorer::kSize),
        size());
    QDialog::accept();
}

// ---- select a project

SelectProjectDialog::SelectProjectDialog(const Workshop::ExplorerPath& start, QWidget* parent)
    : QDialog(parent)
    , m_browser(new ExplorerBrowser(ExplorerBrowser::Mode::Projects, this))
    , m_prompts(DialogPrompts::standard())
{
    setWindowTitle(tr("Select project"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_browser, 1);
    // The browser still fills the file list and the preview; they are just not shown.
    m_browser->fileList()->hide();
    m_browser->previewLabel()->hide();
    addButtons(this, layout);
    connect(m_browser->projectList(), &QListWidget::itemActivated, this, [this] { accept(); });
    m_browser->selectPath(start);
}

void SelectProjectDialog::accept()
{
    const Workshop::ExplorerPath project = m_browser->currentProject();
    // With no project selected the path is empty and so lacks the slash that ends each project
    // path.
    if (!project.endsWith(QLatin1Char('/'))) {
        m_prompts.warn(this, tr("Select a project."));
        return;
    }
    m_selected = project;
    QDialog::accept();
}

} // namespace ExplorerModule
