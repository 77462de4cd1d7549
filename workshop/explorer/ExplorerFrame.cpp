/*
 * Shows the root folders as three linked lists and carries out the user's work on them. A choice
 * travels downwards: setCurrentRoot builds the project model, the chosen project gets a new file
 * model, and the chosen file or project fills the details pane. Changes reported by a root's
 * database come back through reloadLists, which selects the same entries again by path. Operations
 * such as newProject or renameCurrent return an OperationResult, while the action slots around
 * them ask the user through the hooks and pass the result to report. The models read the databases
 * owned by m_roots, so they must be dropped before the roots are reloaded or destroyed.
 */
#include "workshop/explorer/ExplorerFrame.h"

#include "base/files/FileHelpers.h"
#include "base/files/FileTypes.h"
#include "icons/Icons.h"
#include "report/InfoConfig.h"
#include "widgets/db/PropertyValues.h"
#include "widgets/filters/Filter.h"
#include "widgets/forms/FieldsWidget.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/files/Log.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/files/PublishIds.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/measurement/MeasurementInfo.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerDialogs.h"
#include "workshop/explorer/ExplorerFrameDialogs.h"
#include "workshop/explorer/ExplorerKeys.h"
#include "workshop/explorer/ExplorerModels.h"
#include "workshop/explorer/ExplorerRoots.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/explorer/ExplorerSettingsPage.h"
#include "workshop/explorer/FileTypeReaders.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ExplorerModule {

namespace {

// The page numbers follow the order in which buildWidgets adds the pages to m_pages; changing one
// means changing the other.
constexpr int kListsPage = 0;
constexpr int kNoRootsPage = 1;
// Upper limit in pixels for the text on the page without roots, whose width is otherwise 70
// average characters: at 7 pixels a character it gets 490, at 9 pixels 630 is cut to 560.
constexpr int kNoRootsTextWidth = 560;

// Goes to the log only, and only from the log level for errors upwards; report is what also tells
// the user.
void logError(const QString& text)
{
    if (Workshop::logLevel() >= Workshop::kLogErrors)
        Workshop::writeLogLine(QStringLiteral("Explorer: ") + text);
}

// Shared by the project and the file table. Whole rows are selected, one at a time, which is why
// currentRow may take the first selected row for the selection. Editing in the cells is off: names
// change through renameEntry, which works on the files.
QTableView* makeTable(QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// Takes the result of a model's rowOf as it is, so a path that is no longer listed (a negative
// row) ends in an empty selection instead of leaving a wrong row selected.
void selectRow(QTableView* view, int row)
{
    if (!view->model())
        return;
    if (row < 0) {
        view->selectionModel()->clearSelection();
        // clearSelection leaves the current index where it was; without this the keyboard would go
        // on from a row that is no longer chosen.
        view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
        return;
    }
    view->selectRow(row);
}

// Goes by the selection, not by the current index, which can stand on a row that is not selected.
// Gives -1 without a model or a selected row; currentProject and currentFile hand that on to
// pathOf.
int currentRow(const QTableView* view)
{
    if (!view->selectionModel())
        return -1;
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

} // namespace

// Everything that opens a dialog or leaves the program goes through these functions, so a caller
// can drive the frame with its own. publish and openSettings are not set here, which is why their
// users test them before the call.
ExplorerFrame::Hooks ExplorerFrame::Hooks::standard()
{
    Hooks hooks;
    hooks.prompts = DialogPrompts::standard();
    // Cancel gives no value, while OK on a blank field gives an empty string. The caller can so
    // tell a withdrawn request from a bad name, which is left to the operation to refuse.
    hooks.askText = [](QWidget* parent, const QString& title, const QString& label,
                        const QString& text) -> std::optional<QString> {
        bool ok = false;
        const QString answer = QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, &ok);
        return ok ? std::optional<QString>(answer.trimmed()) : std::nullopt;
    };
    hooks.chooseImportFiles = [](QWidget* parent) {
        Workshop::HostSettings settings;
        settings.beginGroup(QLatin1String(Workshop::Keys::Explorer::kExplorerFrame));
        const QString folder = browseFolderSetting(settings, QLatin1String(Workshop::Keys::Explorer::kLastImportDir));
        const QStringList files = QFileDialog::getOpenFileNames(parent, ExplorerFrame::tr("Import"), folder);
        // Remembers the folder of the first chosen file for the next import; a cancelled dialog
        // gives an empty list and leaves the remembered folder as it was.
        if (!files.isEmpty())
            settings.setValue(
                QLatin1String(Workshop::Keys::Explorer::kLastImportDir), QFileInfo(files.front()).absolutePath());
        return files;
    };
    hooks.chooseNewMeasurement
        = [](QWidget* parent, const QString& projectFolder) -> std::optional<NewMeasurementChoice> {
        NewMeasurementDialog dialog(parent);
        dialog.setProjectFolder(projectFolder);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    };
    hooks.trash = desktopTrash();
    hooks.askAdminPassword = [](QWidget* parent) { return Workshop::askAdminPassword(parent); };
    // The browse folder is kept in the settings group of the settings widget, not in the frame's
    // group that the import above uses.
    hooks.chooseRootFolder = [](QWidget* parent) {
        Workshop::HostSettings settings;
        settings.beginGroup(QLatin1String(Workshop::Keys::Explorer::kExplorerSettingsWidget));
        const QString start
            = browseFolderSetting(settings, QLatin1String(Workshop::Keys::Explorer::kRootFolderBrowseDir));
        const QString folder = QFileDialog::getExistingDirectory(parent, ExplorerFrame::tr("Add root folder"), start);
        // The chosen folder itself is where browsing starts next time; an empty answer means
        // cancelled and must not overwrite it.
        if (!folder.isEmpty())
            settings.setValue(QLatin1String(Workshop::Keys::Explorer::kRootFolderBrowseDir), folder);
        return folder;
    };
    // exec returns when the viewer is closed, so the viewer can live on the stack.
    hooks.showImage = [](QWidget* parent, const QString& file) {
        ImageViewerDialog viewer(file, parent);
        viewer.exec();
    };
    return hooks;
}

ExplorerFrame::ExplorerFrame(QWidget* parent)
    : ExplorerFrame(Options {}, Hooks::standard(), parent)
{
}

// The order matters: the title before the widgets, whose page without roots quotes it, and both
// roots and widgets before fillRootCombo, which fills the one from the other.
ExplorerFrame::ExplorerFrame(Options options, Hooks hooks, QWidget* parent)
    : Workshop::FileModuleFrame(QString::fromLatin1(Workshop::Keys::kModuleExplorer), parent)
    , m_options(std::move(options))
    , m_hooks(std::move(hooks))
{
    setWindowTitle(tr("Zezadod Ozuz"));
    // The readers first: the caches read every file through them when they open.
    registerFileTypeReaders(this, nullptr, nullptr, nullptr);
    Workshop::setPublishableImageSuffixes(imageExtensions());
    // An empty folder option means the system's temporary folder. The subfolder named here holds
    // the copies that openWithDesktop makes, and the destructor removes it.
    const QString temporary = m_options.temporaryFolder.isEmpty() ? QDir::tempPath() : m_options.temporaryFolder;
    m_openFolder = QDir(temporary).filePath(QLatin1String(kOpenFolderName));
    // Only an unset rootFolders option falls back to startRootFolders(). A set but empty list is
    // taken at its word and leads to the page without roots.
    m_roots = std::make_unique<ExplorerRoots>(
        m_options.rootFolders ? *m_options.rootFolders : startRootFolders(), m_options.watching, m_options.cacheFolder);
    buildWidgets();
    fillRootCombo();
    tellStoppedSaves();
}

// Runs after the roots were opened, at the start and again after reloadRoots, and gathers what
// each database found of interrupted saves into a single warning. Files are listed under their
// root's name: "Kitchen/top.dxf" in the root "Jobs" appears as "Jobs/Kitchen/top.dxf". The failure
// texts are shown as the database gives them.
void ExplorerFrame::tellStoppedSaves()
{
    QStringList restored;
    QStringList aside;
    QStringList failures;
    for (const auto& database : m_roots->databases()) {
        const ExplorerDatabase::StoppedSaves found = database->takeStoppedSaves();
        for (const QString& file : found.restored)
            restored << database->rootName() + QLatin1Char('/') + file;
        for (const QString& file : found.keptAside)
            aside << database->rootName() + QLatin1Char('/') + file;
        failures << found.failures;
    }
    // One paragraph for each group that has entries, so a root with only restored files gives a
    // message of one paragraph.
    QStringList parts;
    if (!restored.isEmpty())
        parts << tr("Files saved when the program stopped were found and put back under their names:") + u'\n'
                + restored.join(u'\n');
    if (!aside.isEmpty())
        parts << tr("Saves the program could not finish are incomplete and were kept beside their folders' files:")
                + u'\n' + aside.join(u'\n');
    if (!failures.isEmpty())
        parts << tr("These files of a stopped save were left where they are:") + u'\n' + failures.join(u'\n');
    // Nothing found means no message. The timer below has the frame as its context object, so the
    // message is dropped if the frame is destroyed before the event loop gets to it.
    if (parts.isEmpty() || !m_hooks.prompts.warn)
        return;
    // Once the window stands: the frame is built before it is shown.
    QTimer::singleShot(
        0, this, [this, text = parts.join(QStringLiteral("\n\n"))] { m_hooks.prompts.warn(this, text); });
}

// Takes apart from the outside in: views, models, roots, and last the folder with the copies for
// desktop programs.
ExplorerFrame::~ExplorerFrame()
{
    // The models read the caches: they go before them.
    if (m_projectView)
        m_projectView->setModel(nullptr);
    if (m_fileView)
        m_fileView->setModel(nullptr);
    m_fileModel.reset();
    m_projectModel.reset();
    m_roots.reset();
    // Only a real folder is removed. A symbolic link in its place points to something the frame
    // did not make, so it is left alone.
    if (QFileInfo(m_openFolder).isDir() && !QFileInfo(m_openFolder).isSymLink())
        Tqn::removeDirectory(m_openFolder);
}

// Called once by the constructor, before any root is chosen. Until then there is no project model,
// and the handlers connected here, such as reloadLists and sortProjects, return at once without
// one.
void ExplorerFrame::buildWidgets()
{
    auto* bar = new Workshop::ModuleActionBarWidget(this);
    // Makes an action, names it, connects it to its slot and puts it on the bar. The caller keeps
    // the returned action in m_rootActions when it needs a root.
    auto addAction = [&](const QString& text, const char* name, void (ExplorerFrame::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, slot);
        bar->addAction(action);
        return action;
    };
    // The actions that make no sense without a root folder; fillRootCombo enables or disables them
    // together.
    m_rootActions = {
        addAction(tr("New Project"), "actionNewProject", &ExplorerFrame::on_actionNewProject_triggered),
        addAction(tr("New Measurement"), "actionNewMeasurement", &ExplorerFrame::on_actionNewMeasurement_triggered),
    };
    bar->addSeparator();
    m_rootActions.push_back(addAction(tr("Open"), "actionOpen", &ExplorerFrame::on_actionOpen_triggered));
    m_rootActions.push_back(
        addAction(tr("Open with"), "actionOpenWithDesktop", &ExplorerFrame::on_actionOpenWithDesktop_triggered));
    m_rootActions.push_back(addAction(tr("Import"), "actionImport", &ExplorerFrame::on_actionImport_triggered));
    bar->addSeparator();
    m_rootActions.push_back(addAction(tr("Rename"), "actionRename", &ExplorerFrame::on_actionRename_triggered));
    m_rootActions.push_back(addAction(tr("Delete"), "actionDelete", &ExplorerFrame::on_actionDelete_triggered));
    // Publishing comes with its dialog, lent by the program; the action stays hidden until then.
    m_actionPublish = new QAction(tr("Publish"), this);
    m_actionPublish->setObjectName(QStringLiteral("actionPublish"));
    connect(m_actionPublish, &QAction::triggered, this, &ExplorerFrame::on_actionPublish_triggered);
    // Publish has two separate states: enabled with the other root actions when there is a root,
    // and visible only while a publish function is set.
    m_rootActions.push_back(m_actionPublish);
    // The bar's button follows the action's visibility.
    QToolButton* publishButton = bar->addAction(m_actionPublish);
    connect(m_actionPublish, &QAction::visibleChanged, publishButton,
        [this, publishButton] { publishButton->setVisible(m_actionPublish->isVisible()); });
    // The button gets its first state directly, because the action signals only a change: with a
    // publish function present the action stays visible and no visibleChanged comes.
    publishButton->setVisible(static_cast<bool>(m_hooks.publish));
    m_actionPublish->setVisible(static_cast<bool>(m_hooks.publish));
    bar->addStretch();

    m_rootCombo = new QComboBox(this);
    m_rootCombo->setObjectName(QStringLiteral("rootCombo"));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("searchEdit"));
    m_search->setPlaceholderText(tr("Search projects"));
    m_search->setClearButtonEnabled(true);
    m_filter = new Tqn::FilterGroupBox(this);
    m_filter->setTitle(tr("Filter"));
    m_projectView = makeTable(this);
    m_projectView->setObjectName(QStringLiteral("projectView"));
    // A click on a header sorts by it, the project chosen staying chosen; by name at first.
    QHeaderView* projectHeader = m_projectView->horizontalHeader();
    projectHeader->setSectionsClickable(true);
    projectHeader->setSortIndicatorShown(true);
    // Set before the connection, so it starts no sorting. rebuildLists reads the indicator back
    // from the header and sorts each new model by it.
    projectHeader->setSortIndicator(0, Qt::AscendingOrder);
    connect(projectHeader, &QHeaderView::sortIndicatorChanged, this, &ExplorerFrame::sortProjects);
    m_fileView = makeTable(this);
    m_fileView->setObjectName(QStringLiteral("fileView"));
    setUpFileListView(m_fileView);
    // Over the empty list of a root without projects, so the first step is plain.
    m_noProjectsHint = new QLabel(
        tr("No projects in this root folder yet. \"%1\" makes one, or put project folders into the root folder.")
            .arg(tr("New Project")),
        m_projectView->viewport());
    m_noProjectsHint->setObjectName(QStringLiteral("noProjectsHint"));
    m_noProjectsHint->setWordWrap(true);
    m_noProjectsHint->setAlignment(Qt::AlignCenter);
    m_noProjectsHint->setForegroundRole(QPalette::PlaceholderText);
    m_noProjectsHint->hide();
    // The hint lies in no layout; eventFilter sizes it whenever the viewport is resized.
    m_projectView->viewport()->installEventFilter(this);
    m_details = new Tqn::FieldsWidget(this);
    m_saveFields = new QPushButton(tr("Save fields"), this);
    m_saveFields->setObjectName(QStringLiteral("saveFieldsButton"));
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("previewLabel"));
    // As large as the pane gives, the picture fitted into it (see eventFilter).
    m_preview->setMinimumSize(kPreviewBoxSize, kPreviewBoxSize);
    m_preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->installEventFilter(this);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_rootCombo);
    leftLayout->addWidget(m_search);
    // The filter takes the spare height, so the combo box and the search field stay at the top at
    // their own height.
    leftLayout->addWidget(m_filter, 1);

    auto* details = new QWidget(this);
    auto* detailsLayout = new QHBoxLayout(details);
    auto* fieldsColumn = new QVBoxLayout;
    fieldsColumn->addWidget(m_details);
    fieldsColumn->addWidget(m_saveFields, 0, Qt::AlignRight);
    fieldsColumn->addStretch();
    detailsLayout->addLayout(fieldsColumn, 1);
    detailsLayout->addWidget(m_preview, 1);

    auto* lists = new QSplitter(Qt::Vertical, this);
    lists->addWidget(m_projectView);
    lists->addWidget(m_fileView);
    lists->addWidget(details);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QLatin1String(Workshop::Keys::kHorizontalSplitter));
    // The page is drawn whole: no pane lets the window's colour show through as an empty band.
    splitter->setAutoFillBackground(true);
    splitter->addWidget(left);
    splitter->addWidget(lists);
    // Extra width goes to the lists; the column with the roots and filters keeps its width when
    // the window grows.
    splitter->setStretchFactor(1, 1);

    // Sits above the splitter inside the lists page, so it pushes the lists down instead of
    // covering them. updateLostRoot writes its text and shows it.
    m_lostRootText = new QLabel(this);
    m_lostRootText->setObjectName(QStringLiteral("lostRootText"));
    m_lostRootText->setWordWrap(true);
    m_lostRootText->setMargin(6);
    // A bar of its own over the page's colour, as a note stands out of what it is about.
    m_lostRootText->setAutoFillBackground(true);
    m_lostRootText->setBackgroundRole(QPalette::ToolTipBase);
    m_lostRootText->setForegroundRole(QPalette::ToolTipText);
    QFont bold = m_lostRootText->font();
    bold.setBold(true);
    m_lostRootText->setFont(bold);
    m_lostRootText->hide();
    auto* listsPage = new QWidget(this);
    auto* listsLayout = new QVBoxLayout(listsPage);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    listsLayout->setSpacing(0);
    listsLayout->addWidget(m_lostRootText);
    listsLayout->addWidget(splitter, 1);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("explorerPages"));
    m_pages->addWidget(listsPage);
    m_pages->addWidget(buildNoRootsPage());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(bar);
    layout->addWidget(m_pages, 1);

    // Answers the user's choice in the combo box. setCurrentRoot and fillRootCombo block the
    // combo's signals while they change it, so they do not come back through here.
    connect(m_rootCombo, &QComboBox::currentIndexChanged, this, [this](int index) { setCurrentRoot(index); });
    // Each change of the text filters the list anew, whether typed or set by setSearchText.
    connect(m_search, &QLineEdit::textChanged, this, [this] { reloadLists(); });
    connect(m_filter, &Tqn::FilterGroupBox::filterChanged, this, [this] { reloadLists(); });
    connect(m_saveFields, &QPushButton::clicked, this, [this] { saveProjectFields(); });
    connect(m_fileView, &QTableView::doubleClicked, this, [this] { openCurrent(); });
}

// Shown in place of the lists while there is no root. The quoted labels are translated in the
// context of ExplorerSettingsPage, so they read as they do on that page, and windowTitle() must
// already be set.
QWidget* ExplorerFrame::buildNoRootsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("noRootsPage"));
    page->setAutoFillBackground(true);
    auto* title = new QLabel(tr("No root folder yet"), page);
    title->setObjectName(QStringLiteral("noRootsTitle"));
    QFont bold = title->font();
    bold.setBold(true);
    // Scales the user's own font instead of fixing a size: 10 points become 14.
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    title->setFont(bold);
    m_noRootsText = new QLabel(
        tr("Your projects live in root folders: every folder inside a root folder is a "
           "project. Add a root folder on the \"%1\" page of the settings (the gear at the "
           "top right), under \"%2\" with \"%3\".")
            .arg(windowTitle(), ExplorerSettingsPage::tr("Root folders"), ExplorerSettingsPage::tr("Add...")),
        page);
    m_noRootsText->setObjectName(QStringLiteral("noRootsText"));
    m_noRootsText->setWordWrap(true);
    // A wrapped label takes the least width it can: a line of a readable length instead.
    m_noRootsText->setFixedWidth(std::min(kNoRootsTextWidth, m_noRootsText->fontMetrics().averageCharWidth() * 70));
    auto* open = new QPushButton(tr("Open the Settings..."), page);
    open->setObjectName(QStringLiteral("openSettingsButton"));
    // Without the hook there is nothing for the button to open, and the text alone tells the way.
    open->setVisible(bool(m_hooks.openSettings));
    connect(open, &QPushButton::clicked, this, [this] {
        if (m_hooks.openSettings)
            m_hooks.openSettings(dialogParent());
    });

    auto* column = new QVBoxLayout;
    column->addWidget(title);
    column->addWidget(m_noRootsText);
    column->addSpacing(8);
    column->addWidget(open, 0, Qt::AlignLeft);
    auto* layout = new QGridLayout(page);
    layout->addLayout(column, 1, 1);
    // Spare height is split 1 to 2 above and below the text: of 300 pixels 100 lie above it, a
    // little higher than the middle. The equal columns centre it sideways.
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(2, 1);
    return page;
}

bool ExplorerFrame::showsNoRootsText() const
{
    return m_pages->currentIndex() == kNoRootsPage;
}

// Fills the combo box from the roots and chooses the first one. Combo entries and databases() keep
// the same order, since setCurrentRoot uses one index for both.
void ExplorerFrame::fillRootCombo()
{
    // Clearing and adding entries changes the combo's index; unblocked, setCurrentRoot would run
    // while the list is half filled.
    const QSignalBlocker blocker(m_rootCombo);
    m_rootCombo->clear();
    for (const auto& database : m_roots->databases())
        m_rootCombo->addItem(database->rootName(), database->rootFolder());
    // The old index may belong to a list of roots that was replaced. With -1 currentDatabase()
    // gives null, so setCurrentRoot has no previous database to disconnect.
    m_currentRoot = -1;
    const bool hasRoots = !m_roots->databases().empty();
    // Called without roots too, with -1: that empties the lists, the filter and the details.
    setCurrentRoot(hasRoots ? 0 : -1);
    // Without a root the lists would stay empty white panes: the page says how to add one.
    m_pages->setCurrentIndex(hasRoots ? kListsPage : kNoRootsPage);
    for (QAction* action : m_rootActions)
        action->setEnabled(hasRoots);
}

// Null when no root is chosen or the index is past the end, which callers must test. The pointer
// stays owned by m_roots and must not be kept over reloadRoots.
ExplorerDatabase* ExplorerFrame::currentDatabase() const
{
    const auto& databases = m_roots->databases();
    if (m_currentRoot < 0 || m_currentRoot >= static_cast<int>(databases.size()))
        return nullptr;
    return databases[static_cast<size_t>(m_currentRoot)].get();
}

// Switches the page to another root: moves the signal connections over, forgets the old selection
// and builds the lists anew. An index of -1 stands for no root.
void ExplorerFrame::setCurrentRoot(int index)
{
    // The same index is ignored only when its lists already exist; without a project model they
    // still have to be built.
    if (index == m_currentRoot && m_projectModel)
        return;
    // Has to come before m_currentRoot changes, as currentDatabase() goes by that index. Left
    // connected, the previous root would reload the lists of the new one with each of its changes.
    if (ExplorerDatabase* previous = currentDatabase())
        disconnect(previous, nullptr, this, nullptr);
    m_currentRoot = index;
    // The remembered selection belongs to the previous root; kept, reloadLists would look for its
    // path in this one.
    m_lastProject.clear();
    m_lastFile.clear();
    {
        // selectPath and reloadRoots come here without a click in the combo box, so it is moved
        // along, blocked so that it does not call this method again.
        const QSignalBlocker blocker(m_rootCombo);
        m_rootCombo->setCurrentIndex(index);
    }
    if (ExplorerDatabase* database = currentDatabase()) {
        // Qt calls slots in the order of their connection: reloadLists first, so that
        // updateLostRoot decides about the empty-list hint from the new rows.
        connect(database, &ExplorerDatabase::changed, this, &ExplorerFrame::reloadLists);
        // A rescan after the folder is back ends in changed(), as every update does.
        connect(database, &ExplorerDatabase::changed, this, &ExplorerFrame::updateLostRoot);
        connect(database, &ExplorerDatabase::disconnected, this, &ExplorerFrame::updateLostRoot);
    }
    rebuildLists();
    updateLostRoot();
}

// Shows or hides the bar for a root folder that cannot be reached. The lists are left as they are,
// and no root at all does not count as lost. The hint depends on the connection too, so it is
// brought up to date at the end.
void ExplorerFrame::updateLostRoot()
{
    const ExplorerDatabase* database = currentDatabase();
    const bool lost = database && !database->isConnected();
    if (lost)
        m_lostRootText->setText(ExplorerDatabase::unreachableText(database->rootFolder(), true) + QLatin1Char(' ')
            + tr("The lists show it as it was last seen; nothing can be saved into it until it is back."));
    m_lostRootText->setVisible(lost);
    updateNoProjectsHint();
}

bool ExplorerFrame::showsLostRoot() const
{
    // isVisibleTo answers for the label within the page, so the result is right even while the
    // window itself is not shown, where isVisible would say false.
    return m_lostRootText->isVisibleTo(this);
}

// Builds filter, project model and connections from nothing for the current root. Used when the
// root changes; within a root reloadLists keeps the model and the selection.
void ExplorerFrame::rebuildLists()
{
    // The views let go of the models before these are deleted, so no view is left reading a model
    // on its way out.
    m_projectView->setModel(nullptr);
    m_fileView->setModel(nullptr);
    m_fileModel.reset();
    m_projectModel.reset();
    // The filter items stand for the project fields of one root's database, so those of the
    // previous root go.
    m_filter->removeAllItems();
    ExplorerDatabase* database = currentDatabase();
    if (database) {
        for (const Tqn::PropertyInfo& field : database->fields().projectFields) {
            // Only visible fields with an id from kFirstUserFieldId upwards become filter items;
            // lower ids are left out here as they are in showDetails.
            if (field.fieldId >= kFirstUserFieldId && field.isVisible) {
                m_filter->addFilterItemForType(
                    Tqn::PropertyTableModel::Column(field).columnName, QString::fromStdString(field.name), field.type);
            }
        }
        m_filter->loadValues(database->connection(), QString::fromLatin1(Workshop::Db::kProjectsTable));
        m_projectModel = std::make_unique<ProjectListModel>(*database);
        // Filter and order are set before the view gets the model, so the rows appear at once as
        // the search text, the filter box and the header ask for.
        m_projectModel->setFilter(projectListClause(m_filter, m_search->text()));
        const QHeaderView* header = m_projectView->horizontalHeader();
        m_projectModel->sort(header->sortIndicatorSection(), header->sortIndicatorOrder());
        m_projectView->setModel(m_projectModel.get());
        // setModel gives the view a new selection model, so this connection has to be made again
        // after it, each time.
        connect(m_projectView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ExplorerFrame::onProjectChanged);
    }
    // Called by hand because a new model comes without a selection signal; it clears the files and
    // details of the project shown before.
    onProjectChanged();
    updateNoProjectsHint();
}

void ExplorerFrame::updateNoProjectsHint()
{
    // Only when the root itself has none: a search or filter that keeps nothing is no first step,
    // nor is a root that cannot be reached (its bar says so).
    const ExplorerDatabase* database = currentDatabase();
    // The clause made without a filter box and with an empty text is the one that narrows nothing.
    // Equal clauses therefore mean that the empty list is due to the root, not to the search.
    const bool empty = m_projectModel && m_projectModel->rowCount() == 0 && database && database->isConnected()
        && projectListClause(m_filter, m_search->text()) == projectListClause(nullptr, QString());
    m_noProjectsHint->setVisible(empty);
    if (empty)
        m_noProjectsHint->setGeometry(m_projectView->viewport()->rect().adjusted(16, 16, -16, -16));
}

bool ExplorerFrame::showsNoProjectsHint() const
{
    return m_noProjectsHint->isVisibleTo(m_projectView->viewport());
}

// Watches the viewport of the project table and the preview label, both registered in
// buildWidgets. The event is not consumed: it goes on to the base class, so the widgets still
// handle their own resize.
bool ExplorerFrame::eventFilter(QObject* object, QEvent* event)
{
    if (object == m_projectView->viewport() && event->type() == QEvent::Resize)
        m_noProjectsHint->setGeometry(m_projectView->viewport()->rect().adjusted(16, 16, -16, -16));
    if (object == m_preview && event->type() == QEvent::Resize)
        fitPreview();
    return Workshop::FileModuleFrame::eventFilter(object, event);
}

// Reads the projects again within the same root, after a search, a filter change or a change
// reported by the database. Selections are carried over as paths, since row numbers may mean other
// entries afterwards.
void ExplorerFrame::reloadLists()
{
    if (!m_projectModel)
        return;
    // A selection the lists lost without the user (the root read while its share was pulled,
    // leaving an empty mount point) is the user's still: it is selected again once a reload
    // lists it.
    Workshop::ExplorerPath project = currentProject();
    // Read before the reload, because onProjectChanged below replaces the file model and with it
    // the selection of files.
    Workshop::ExplorerPath file = currentFile();
    // The remembered file is used only together with the remembered project. While a project is
    // still selected, an empty file means that the user has none chosen, and it stays that way.
    if (project.isEmpty()) {
        project = m_lastProject;
        file = m_lastFile;
    }
    {
        // Blocked, so that selecting the row does not run onProjectChanged in the middle of the
        // reload; it is called once below, when model and selection agree.
        const QSignalBlocker blocker(m_projectView->selectionModel());
        m_projectModel->setFilter(projectListClause(m_filter, m_search->text()));
        m_projectModel->reload();
        // A project hidden by the search has a negative row, which clears the selection.
        // onProjectChanged then keeps it in m_lastProject, so it is selected again when the search
        // lets it through.
        selectRow(m_projectView, m_projectModel->rowOf(project));
    }
    onProjectChanged();
    updateNoProjectsHint();
    // Comes after onProjectChanged, which has made the file model of the selected project. This
    // selection is not blocked, so onFileChanged shows the file's details.
    if (m_fileModel && !file.isEmpty()) {
        const int row = m_fileModel->rowOf(file);
        if (row >= 0)
            selectRow(m_fileView, row);
    }
}

// Sorts by the clicked header. The project is held by its path, since sorting moves it: chosen in
// row 2 it may stand in row 5 afterwards.
void ExplorerFrame::sortProjects(int column, Qt::SortOrder order)
{
    if (!m_projectModel)
        return;
    const Workshop::ExplorerPath project = currentProject();
    {
        // The same project stays chosen, so its files stay listed as they are.
        const QSignalBlocker blocker(m_projectView->selectionModel());
        m_projectModel->sort(column, order);
        selectRow(m_projectView, m_projectModel->rowOf(project));
    }
    // With the signals blocked nobody has looked at the selection yet. If the same project is
    // chosen, the file list and its selection are left untouched and the row is only scrolled into
    // view; otherwise the files are listed anew.
    if (project.isEmpty() || currentProject() != project)
        onProjectChanged();
    else
        m_projectView->scrollTo(m_projectView->selectionModel()->selectedRows().value(0));
}

// Gives the chosen project its file list, or empties the list when none is chosen. Runs on the
// selection signal and by direct call wherever that signal was blocked or could not come.
void ExplorerFrame::onProjectChanged()
{
    // The project chosen, kept while the list does not show it; a project the user deselects
    // while it is listed is forgotten.
    const Workshop::ExplorerPath chosen = currentProject();
    // Example: "Kitchen/" is chosen and its root is read while empty. Nothing is selected then and
    // rowOf finds no row, so m_lastProject stays "Kitchen/" for the next reload. If the user
    // deselects it while it stands in row 3, rowOf gives 3 and it is forgotten.
    if (!chosen.isEmpty()) {
        // A file remembered from another project must not be looked for in this one.
        if (chosen != m_lastProject)
            m_lastFile.clear();
        m_lastProject = chosen;
    }
    else if (m_projectModel && m_projectModel->rowOf(m_lastProject) >= 0) {
        m_lastProject.clear();
        m_lastFile.clear();
    }
    // The view first, then the model, as in rebuildLists.
    m_fileView->setModel(nullptr);
    m_fileModel.reset();
    const Workshop::ExplorerPath project = currentProject();
    if (ExplorerDatabase* database = currentDatabase(); database && !project.isEmpty()) {
        m_fileModel = std::make_unique<FileListModel>(*database, project);
        m_fileView->setModel(m_fileModel.get());
        // Made again for each project, as the selection model is new with each file model.
        connect(
            m_fileView->selectionModel(), &QItemSelectionModel::selectionChanged, this, &ExplorerFrame::onFileChanged);
    }
    // No file is selected in the new list, so this call is what replaces the details of the old
    // file with the fields of the project.
    onFileChanged();
}

// An empty selection does not erase m_lastFile: the file list is replaced on each reload and loses
// its selection for a moment. Forgetting is left to onProjectChanged and setCurrentRoot.
void ExplorerFrame::onFileChanged()
{
    if (const Workshop::ExplorerPath file = currentFile(); !file.isEmpty())
        m_lastFile = file;
    showDetails();
}

// Empty without a model. Callers test isEmpty() and take it as no project chosen.
Workshop::ExplorerPath ExplorerFrame::currentProject() const
{
    return m_projectModel ? m_projectModel->pathOf(currentRow(m_projectView)) : QString();
}

Workshop::ExplorerPath ExplorerFrame::currentFile() const
{
    return m_fileModel ? m_fileModel->pathOf(currentRow(m_fileView)) : QString();
}

// Shows a project or a file, changing the root if the path lies in another one. Gives false when
// the current lists do not hold it, for example because the search hides its project; the project
// can already be selected when only the file is not found.
bool ExplorerFrame::selectPath(const Workshop::ExplorerPath& path)
{
    const auto& databases = m_roots->databases();
    for (size_t i = 0; i < databases.size(); ++i) {
        // A path outside every root gives null here and matches no database, so the current root
        // stays chosen.
        if (databases[i].get() == m_roots->databaseFor(path))
            setCurrentRoot(static_cast<int>(i));
    }
    if (!m_projectModel)
        return false;
    // A file path leads to its project first: for "Kitchen/top.dxf" the row of "Kitchen/" is
    // looked up, while a project path is used as it is.
    const Workshop::ExplorerPath project = Workshop::hasFileNamePart(path) ? Workshop::parentFolderPath(path) : path;
    const int row = m_projectModel->rowOf(project);
    if (row < 0)
        return false;
    selectRow(m_projectView, row);
    if (!Workshop::hasFileNamePart(path))
        return true;
    // Selecting the project row has run onProjectChanged through its signal, so m_fileModel now
    // lists the files of that project. With the row already selected the right model was there
    // before.
    const int fileRow = m_fileModel ? m_fileModel->rowOf(path) : -1;
    if (fileRow < 0)
        return false;
    selectRow(m_fileView, fileRow);
    return true;
}

// Works through the field's textChanged signal; setting the text that is already there reloads
// nothing.
void ExplorerFrame::setSearchText(const QString& text)
{
    m_search->setText(text);
}

// Fills the details pane for the file if one is chosen, otherwise for the project. File fields are
// read-only; project fields can be edited and saved.
void ExplorerFrame::showDetails()
{
    // Everything is emptied first, so a return further down or a file without stored properties
    // leaves no details of the previous entry.
    m_details->truncate(0);
    m_previewImage = QImage();
    fitPreview();
    m_saveFields->setVisible(false);
    ExplorerDatabase* database = currentDatabase();
    if (!database)
        return;
    const Workshop::ExplorerPath file = currentFile();
    const Workshop::ExplorerPath project = currentProject();
    if (!file.isEmpty()) {
        // A file's fields are what its reader found in it.
        m_details->editable = false;
        // Fields and preview come from what the database has stored of the file; the file itself
        // is not parsed here.
        if (const auto stored = database->readFileProperties(file)) {
            for (const Tqn::Property& property : stored->properties)
                m_details->addField(property, standardFieldName(property.fieldId, property), QStringLiteral(":"),
                    Tqn::propertyToVariant(property));
            m_previewImage = stored->preview;
            fitPreview();
        }
    }
    else if (!project.isEmpty()) {
        m_details->editable = true;
        const std::vector<Tqn::Property> values = database->projectProperties(project);
        for (const Tqn::PropertyInfo& field : database->fields().projectFields) {
            if (field.fieldId < kFirstUserFieldId)
                continue;
            QVariant value;
            // Matches stored values to fields by id. A field without a stored value keeps an
            // invalid QVariant, and with several values of one id the last one counts.
            for (const Tqn::Property& p : values) {
                if (p.fieldId == field.fieldId)
                    value = Tqn::propertyToVariant(p);
            }
            m_details->addField(field, QString::fromStdString(field.name),
                field.isMandatory ? QStringLiteral(":*") : QStringLiteral(":"), value);
        }
        // Has to come before the device's rows are added: the button is for the editable fields
        // alone and would otherwise appear for a project that has only recorded information.
        m_saveFields->setVisible(!m_details->rows().empty());
        // Below the shop's own fields, what the measuring device recorded of the job (customer,
        // address, edge, install date): shown as the device wrote it, not edited here.
        for (Tqn::Property& property : database->projectInformation(project)) {
            property.isEditable = false;
            m_details->addField(property, standardFieldName(property.fieldId, property), QStringLiteral(":"),
                Tqn::propertyToVariant(property));
        }
    }
    m_details->layoutRows(true);
}

// Scales from the full m_previewImage each time and not from the pixmap shown, so repeated
// resizing does not blur the picture.
void ExplorerFrame::fitPreview()
{
    // Never smaller than 160 by 160, even before the layout has given the label its size. The
    // proportions are kept and small pictures are enlarged: in a box of 400 by 300 both 800 by 400
    // and 80 by 40 become 400 by 200.
    const QSize box = m_preview->contentsRect().size().expandedTo(QSize(kPreviewBoxSize, kPreviewBoxSize));
    if (m_previewImage.isNull()) {
        m_preview->clear();
        return;
    }
    m_preview->setPixmap(QPixmap::fromImage(m_previewImage.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// Writes the edited fields of the current project. Gives false, with nothing written, when no
// project is chosen or a value is refused, and false after a report when the database fails to
// write.
bool ExplorerFrame::saveProjectFields()
{
    ExplorerDatabase* database = currentDatabase();
    const Workshop::ExplorerPath project = currentProject();
    if (!database || project.isEmpty())
        return false;
    QString message;
    const QMap<int, QVariant> values = m_details->validate(message, true);
    // A message from validate means that a field does not hold a valid value. Nothing is stored
    // then, not even the fields that are valid.
    if (!message.isEmpty()) {
        if (m_hooks.prompts.warn)
            m_hooks.prompts.warn(dialogParent(), message);
        return false;
    }
    std::vector<Tqn::Property> properties;
    // Goes by the root's field definitions and not by the rows, so the recorded information shown
    // below the fields is written only if its id is among the project fields.
    for (const Tqn::PropertyInfo& field : database->fields().projectFields) {
        if (!values.contains(field.fieldId))
            continue;
        Tqn::Property property;
        // Copies the definition of the field (id, name, type and so on) into the base part of the
        // property; the value is added next, converted to the type of the field.
        static_cast<Tqn::PropertyInfo&>(property) = field;
        property.value = Tqn::variantToPropertyValue(values.value(field.fieldId), field.type);
        properties.push_back(std::move(property));
    }
    QString error;
    if (!database->setProjectProperties(project, properties, &error)) {
        report(OperationResult::failed(error));
        return false;
    }
    return true;
}

QIcon ExplorerFrame::icon() const
{
    return Tqn::Icons::icon(QStringLiteral(":/images/module_explorer.png"));
}

void ExplorerFrame::activate()
{
    emit updateWindowTitle(QString());
}

// Nothing is left to write here: the browse folders are stored by the hooks as soon as they are
// chosen.
void ExplorerFrame::saveSettings() { }

Workshop::SettingsPageList ExplorerFrame::settingsPages(QWidget* parent)
{
    return { { new ExplorerSettingsPage(this, parent), tr("Zezadod Ozuz") } };
}

// The explorer takes no document itself, and false tells the caller so. Files come in through
// importFiles.
bool ExplorerFrame::importFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    return false;
}

// Declines as importFile does; opening here means handing the bytes to another module through
// openInModule.
bool ExplorerFrame::openFile(const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    Q_UNUSED(path);
    Q_UNUSED(bytes);
    return false;
}

// Replaces the list of roots and returns to the root that was current, if it is still among them.
void ExplorerFrame::reloadRoots(const QStringList& folders)
{
    // Remembered by folder, since its index may change: with roots A and B and B current, a new
    // list C, A, B moves it from 1 to 2.
    const QString current = currentDatabase() ? currentDatabase()->rootFolder() : QString();
    // The models read databases that the reload may close, so they go first.
    m_projectView->setModel(nullptr);
    m_fileView->setModel(nullptr);
    m_fileModel.reset();
    m_projectModel.reset();
    m_currentRoot = -1;
    m_roots->reload(folders);
    fillRootCombo();
    tellStoppedSaves();
    const auto& databases = m_roots->databases();
    // fillRootCombo has chosen the first root, which stays the choice when the previous folder is
    // gone.
    for (size_t i = 0; i < databases.size(); ++i) {
        if (databases[i]->rootFolder() == current)
            setCurrentRoot(static_cast<int>(i));
    }
}

QString ExplorerFrame::openFolder() const
{
    return m_openFolder;
}

// The returned function calls a free function and captures nothing of the frame.
std::function<std::vector<Tqn::Property>(const Workshop::ExplorerPath&)> ExplorerFrame::filePropertiesCallback() const
{
    return [](const Workshop::ExplorerPath& path) { return fileProperties(path); };
}

std::function<int(const QByteArray&)> ExplorerFrame::slabUseCountCallback() const
{
    // The plain pointer stays valid over reloadRoots, which reloads the same ExplorerRoots object,
    // but not beyond the life of the frame. The function handed out must not be called after that;
    // the same goes for slabUsersCallback.
    const ExplorerRoots* roots = m_roots.get();
    return [roots](const QByteArray& slabId) { return roots->slabUseCount(slabId); };
}

std::function<std::map<QByteArray, std::vector<Workshop::ExplorerPath>>(const std::vector<QByteArray>&)>
ExplorerFrame::slabUsersCallback() const
{
    const ExplorerRoots* roots = m_roots.get();
    return [roots](const std::vector<QByteArray>& slabIds) { return roots->slabUsers(slabIds); };
}

std::function<std::vector<QByteArray>(const Workshop::ExplorerPath&)> ExplorerFrame::slabsOfFileCallback() const
{
    return [](const Workshop::ExplorerPath& path) { return fileSlabs(path); };
}

QWidget* ExplorerFrame::dialogParent()
{
    return window();
}

// Only the status Failed is logged and shown; with another status the call does nothing, so
// callers may pass each result without testing it.
void ExplorerFrame::report(const OperationResult& result)
{
    if (result.status == OperationResult::Status::Failed) {
        logError(result.error);
        if (m_hooks.prompts.warn)
            m_hooks.prompts.warn(dialogParent(), result.error);
    }
}

// ---- the actions

OperationResult ExplorerFrame::newProject(const QString& name)
{
    ExplorerDatabase* database = currentDatabase();
    if (!database)
        return OperationResult::failed(tr("Add a root folder in the settings first."));
    const OperationResult result = createProject(*database, QString(), name);
    // Whether the lists show the new project does not change the result: one hidden by the search
    // text has still been made.
    if (result.ok())
        selectPath(result.path);
    return result;
}

// Makes the file, selects it and hands it to the editor by signal. The editor's answer comes back
// later through onSaveMeasurement.
OperationResult ExplorerFrame::newMeasurement(const NewMeasurementChoice& choice)
{
    ExplorerDatabase* database = currentDatabase();
    const Workshop::ExplorerPath project = currentProject();
    if (!database)
        return OperationResult::failed(tr("Add a root folder in the settings first."));
    // Filled by createMeasurement, so the editor starts from these bytes without the file being
    // read again.
    QByteArray bytes;
    const OperationResult result
        = createMeasurement(*database, project, choice.name, choice.tubeCheck, &bytes, choice.tubeCheckData.get());
    if (!result.ok())
        return result;
    selectPath(result.path);
    std::shared_ptr<const Tqn::InfoConfig> info
        = Workshop::createInfoConfig(database->fields().projectFields, database->fields().fileFields);
    // onSaveMeasurement needs this folder. It is set before the signal, since a directly connected
    // receiver may answer while the signal is still being sent.
    m_editFolder = project;
    emit editMeasurement(result.path, bytes, database->projectProperties(project), info, m_drawIcon, dialogParent());
    return result;
}

OperationResult ExplorerFrame::renameCurrent(const QString& newName)
{
    ExplorerDatabase* database = currentDatabase();
    // A selected file goes before its project. Renaming, deleting and their action slots all
    // choose by this rule, so the question asked concerns the entry that is then changed.
    const Workshop::ExplorerPath path = currentFile().isEmpty() ? currentProject() : currentFile();
    if (!database || path.isEmpty())
        return OperationResult::failed(tr("Choose a project or a file to rename."));
    const OperationResult result = renameEntry(*database, path, newName);
    if (result.ok()) {
        // Carries the old and the new path, so a module with the document open can follow it.
        emit renamed(path, result.path);
        selectPath(result.path);
    }
    return result;
}

// Does not itself ask whether to delete: on_actionDelete_triggered does that before the call. The
// prompts and the trash are handed on to deleteEntry.
OperationResult ExplorerFrame::deleteCurrent()
{
    ExplorerDatabase* database = currentDatabase();
    const Workshop::ExplorerPath path = currentFile().isEmpty() ? currentProject() : currentFile();
    if (!database || path.isEmpty())
        return OperationResult::failed(tr("Choose a project or a file to delete."));
    return deleteEntry(*database, path, { m_hooks.prompts, m_hooks.trash, dialogParent() });
}

// Gives one result for each file in the order of the list, and a failure does not stop the files
// after it. Without a root there is a single failure, however many files were given.
std::vector<OperationResult> ExplorerFrame::importFiles(const QStringList& files)
{
    std::vector<OperationResult> results;
    ExplorerDatabase* database = currentDatabase();
    if (!database) {
        results.push_back(OperationResult::failed(tr("Add a root folder in the settings first.")));
        return results;
    }
    const Workshop::ExplorerPath project = currentProject();
    // The qualified name is needed: within the class, importFile would mean the member that takes
    // no files.
    for (const QString& file : files)
        results.push_back(
            ExplorerModule::importFile(*database, project, file, { m_hooks.prompts, m_hooks.trash, dialogParent() }));
    return results;
}

// Opens the selected file by its kind: as a copy in the desktop's program, in the image viewer, or
// as bytes in one of the modules.
void ExplorerFrame::openCurrent()
{
    const Workshop::ExplorerPath path = currentFile();
    ExplorerDatabase* database = currentDatabase();
    if (path.isEmpty() || !database)
        return;
    const OpenTarget target = openTargetFor(path);
    if (target == OpenTarget::Desktop) {
        openWithDesktop(path);
        return;
    }
    if (target == OpenTarget::Image) {
        // An empty result means that the path does not resolve to a place inside the root, and
        // nothing is shown.
        const QString file = resolveInsideRoot(*database, path);
        if (!file.isEmpty() && m_hooks.showImage)
            m_hooks.showImage(dialogParent(), file);
        return;
    }
    const QByteArray bytes = database->readFile(path);
    // No bytes can mean a failed read or an empty file. Only when there is no such file on disk is
    // it an error; a file of 0 bytes is passed on to the module.
    if (bytes.isEmpty() && !QFileInfo(database->absolutePath(path)).isFile()) {
        report(OperationResult::failed(tr("\"%1\" cannot be read.").arg(Workshop::toNativePath(path))));
        return;
    }
    // Entered only after the read, so a file that could not be read does not get into the recent
    // list.
    addRecentFile(path);
    openInModule(target, path, bytes);
}

// Whatever is neither Draw nor Nest goes to Quote, so callers must have dealt with Desktop and
// Image before.
void ExplorerFrame::openInModule(OpenTarget target, const Workshop::ExplorerPath& path, const QByteArray& bytes)
{
    if (target == OpenTarget::Draw)
        emit openInDraw(path, bytes);
    else if (target == OpenTarget::Nest)
        emit openInNest(path, bytes);
    else
        emit openInQuote(path, bytes);
}

// Opens a file given by its path on disk, inside a root folder or not. The checks run from cheap
// to costly: existence, kind by name, then reading.
void ExplorerFrame::openHandedFile(const QString& file)
{
    const QFileInfo info(file);
    const QString native = QDir::toNativeSeparators(info.absoluteFilePath());
    if (!info.isFile()) {
        report(OperationResult::failed(tr("\"%1\" cannot be opened: there is no such file.").arg(native)));
        return;
    }
    const OpenTarget target = openTargetFor(info.fileName());
    if (target != OpenTarget::Draw && target != OpenTarget::Nest && target != OpenTarget::Quote) {
        report(OperationResult::failed(
            tr("\"%1\" cannot be opened here: the program opens measurements, drawings, DXF files, nestings and "
               "quotes.")
                .arg(native)));
        return;
    }
    QByteArray bytes;
    QString error;
    // Read straight from disk and not through a database, because the file may lie outside the
    // roots; kMaxReadFileSize limits what is taken into memory.
    if (!Tqn::readWholeFile(info.absoluteFilePath(), kMaxReadFileSize, bytes, &error)) {
        report(OperationResult::failed(tr("\"%1\" cannot be read.").arg(native) + QLatin1Char('\n') + error));
        return;
    }
    Workshop::ExplorerPath path = m_roots->explorerPathOf(info.absoluteFilePath());
    if (!path.isEmpty()) {
        // The result is not needed: the file is opened even if a search text keeps it out of the
        // lists.
        selectPath(path);
        addRecentFile(path);
    }
    else {
        // Outside every root folder the module keeps the file's own path for its name; its
        // Save asks for a project, as for a new document.
        path = QDir::fromNativeSeparators(info.absoluteFilePath());
    }
    openInModule(target, path, bytes);
}

// Returns without a message when there is nothing to open: no root, a path that does not resolve
// inside it, or no file there.
void ExplorerFrame::openWithDesktop(const Workshop::ExplorerPath& path)
{
    ExplorerDatabase* database = currentDatabase();
    const QString source = database ? resolveInsideRoot(*database, path) : QString();
    if (source.isEmpty() || !QFileInfo(source).isFile())
        return;
    // The desktop's program gets a copy: what it does to it never reaches the root.
    if (Tqn::makeFolderPath(m_openFolder).isEmpty()) {
        report(OperationResult::failed(
            tr("Cannot create the folder \"%1\".").arg(QDir::toNativeSeparators(m_openFolder))));
        return;
    }
    // Keeps the file's own name and suffix, by which the desktop picks the program.
    const QString copy = QDir(m_openFolder).filePath(QFileInfo(source).fileName());
    QByteArray bytes;
    QString error;
    // The copy is written only if the read succeeded; whichever step fails leaves its reason in
    // error.
    if (!Tqn::readWholeFile(source, kMaxReadFileSize, bytes, &error) || !Tqn::writeWholeFile(copy, bytes, &error)) {
        report(OperationResult::failed(error));
        return;
    }
    Workshop::openUrl(QUrl::fromLocalFile(copy));
}

void ExplorerFrame::on_actionNewProject_triggered()
{
    if (!m_hooks.askText)
        return;
    const std::optional<QString> name = m_hooks.askText(dialogParent(), tr("New Project"), tr("Name:"), QString());
    // Cancel ends here without a word, while an empty name goes on to createProject and is judged
    // there.
    if (name)
        report(newProject(*name));
}

void ExplorerFrame::on_actionNewMeasurement_triggered()
{
    // Checked before the dialog opens, so the user does not fill it in for nothing.
    if (currentProject().isEmpty()) {
        report(OperationResult::failed(tr("Choose a project for the new measurement.")));
        return;
    }
    if (!m_hooks.chooseNewMeasurement)
        return;
    const ExplorerDatabase* database = currentDatabase();
    // The dialog works with a folder on disk, so the explorer path is resolved first; it stays
    // empty when it does not resolve.
    const QString projectFolder = database ? resolveInsideRoot(*database, currentProject()) : QString();
    if (const std::optional<NewMeasurementChoice> choice = m_hooks.chooseNewMeasurement(dialogParent(), projectFolder))
        report(newMeasurement(*choice));
}

// Asks in the order of what could stop the renaming: a folder that cannot be changed, then open
// documents, and only then the new name.
void ExplorerFrame::on_actionRename_triggered()
{
    const Workshop::ExplorerPath path = currentFile().isEmpty() ? currentProject() : currentFile();
    if (path.isEmpty() || !m_hooks.askText)
        return;
    // A folder that cannot be changed is said at once: no name is asked for that cannot be given.
    if (const ExplorerDatabase* database = currentDatabase()) {
        if (const Tqn::Result<void> writable = readOnlyRefusal(*database, path, ChangeKind::Rename); !writable) {
            report(OperationResult::failed(writable.message()));
            return;
        }
    }
    // The modules follow the new name, yet a document open elsewhere is the user's to decide on.
    const QString question = openDocumentsQuestion(path, true);
    // Without a way to ask, an open document counts as a No, and nothing is renamed.
    if (!question.isEmpty() && (!m_hooks.prompts.ask || !m_hooks.prompts.ask(dialogParent(), question)))
        return;
    // Offers a file's name without its suffix ("top" for "top.dxf") and a project's folder name.
    const QString current
        = Workshop::hasFileNamePart(path) ? Workshop::fileBaseName(path) : QFileInfo(rootRelativePath(path)).fileName();
    if (const std::optional<QString> name = m_hooks.askText(dialogParent(), tr("Rename"), tr("New name:"), current))
        report(renameCurrent(*name));
}

void ExplorerFrame::on_actionDelete_triggered()
{
    const Workshop::ExplorerPath path = currentFile().isEmpty() ? currentProject() : currentFile();
    // Deleting needs a confirmation, so without an ask function nothing is deleted.
    if (path.isEmpty() || !m_hooks.prompts.ask)
        return;
    if (const ExplorerDatabase* database = currentDatabase()) {
        if (const Tqn::Result<void> writable = readOnlyRefusal(*database, path, ChangeKind::Delete); !writable) {
            report(OperationResult::failed(writable.message()));
            return;
        }
    }
    // The user gets one question, not two: if documents are open, the text that names them takes
    // the place of the plain one.
    QString question = openDocumentsQuestion(path, false);
    if (question.isEmpty())
        question = tr("Delete \"%1\"?").arg(Workshop::toNativePath(path));
    if (!m_hooks.prompts.ask(dialogParent(), question))
        return;
    report(deleteCurrent());
}

// Builds the question for renaming or deleting an entry whose documents are open in modules. Empty
// means that none are open, and it is up to the caller whether to ask something else.
QString ExplorerFrame::openDocumentsQuestion(const Workshop::ExplorerPath& path, bool rename) const
{
    if (!m_openDocuments || path.isEmpty())
        return {};
    // The closing "/" marks a project and also keeps the prefix test exact: "Kitchen/" covers
    // "Kitchen/top.dxf" but not "Kitchen2/top.dxf".
    const bool folder = path.endsWith(QLatin1Char('/'));
    std::vector<OpenDocument> open;
    for (OpenDocument& document : m_openDocuments()) {
        // A document without a file of its own (a new one, kept at its project folder) loses
        // nothing there.
        if (Workshop::hasFileNamePart(document.path)
            && (folder ? document.path.startsWith(path) : document.path == path))
            open.push_back(std::move(document));
    }
    if (open.empty())
        return {};
    const QString native = Workshop::toNativePath(path);
    // One file open in one module fits into a short question. A project, or a file open in several
    // modules, gets a line for each document and the question last: two documents make three
    // lines.
    if (!folder && open.size() == 1)
        return rename ? tr("\"%1\" is open in %2.\nRename it anyway?").arg(native, open.front().module)
                      : tr("\"%1\" is open in %2.\nDelete it anyway?").arg(native, open.front().module);
    QStringList lines;
    for (const OpenDocument& document : open)
        lines << tr("\"%1\" is open in %2.").arg(Workshop::toNativePath(document.path), document.module);
    lines << (rename ? tr("Rename \"%1\" anyway?").arg(native) : tr("Delete \"%1\" anyway?").arg(native));
    return lines.join(QLatin1Char('\n'));
}

void ExplorerFrame::on_actionImport_triggered()
{
    if (!m_hooks.chooseImportFiles)
        return;
    // Each failed file gets its own message; the files that were imported pass silently.
    for (const OperationResult& result : importFiles(m_hooks.chooseImportFiles(dialogParent())))
        report(result);
}

void ExplorerFrame::on_actionOpen_triggered()
{
    openCurrent();
}

void ExplorerFrame::on_actionOpenWithDesktop_triggered()
{
    openWithDesktop(currentFile());
}

// ---- the hand-overs

void ExplorerFrame::onFileSaved(const Workshop::ExplorerPath& path)
{
    // A file saved by a module is brought up to date alone, without reading the whole root again.
    // The database's changed signal then refreshes the lists if its root is the current one. Paths
    // outside the roots are ignored.
    if (ExplorerDatabase* database = m_roots->databaseFor(path)) {
        const QString relative = rootRelativePath(path);
        if (!relative.isEmpty())
            database->updatePaths({ relative });
    }
}

// Lends the dialog after construction or, with an empty function, takes it away again. The bar's
// button follows through the connection made in buildWidgets.
void ExplorerFrame::setPublishFunction(PublishFunction publish)
{
    m_hooks.publish = std::move(publish);
    m_actionPublish->setVisible(static_cast<bool>(m_hooks.publish));
}

std::vector<Workshop::ExplorerPath> ExplorerFrame::selectedFiles() const
{
    std::vector<Workshop::ExplorerPath> files;
    if (!m_fileModel || !m_fileView->selectionModel())
        return files;
    QModelIndexList rows = m_fileView->selectionModel()->selectedRows();
    // selectedRows promises no order, so the rows are sorted to give the files as they stand in
    // the list.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    for (const QModelIndex& index : rows) {
        // Only files: a path with a name after its last "/".
        const Workshop::ExplorerPath path = m_fileModel->pathOf(index.row());
        // "Kitchen/top.dxf" passes, as its last slash is followed by a name; "Kitchen/" ends with
        // the slash and is left out, as is a path without any slash.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0 && slash < path.size() - 1)
            files.push_back(path);
    }
    return files;
}

void ExplorerFrame::on_actionPublish_triggered()
{
    ExplorerDatabase* database = currentDatabase();
    if (!m_hooks.publish || database == nullptr)
        return;
    // With no file selected the list is empty, and the publish function has to cope with that.
    m_hooks.publish(dialogParent(), database, selectedFiles());
}

void ExplorerFrame::onPublish(const Workshop::ExplorerPath& path)
{
    // The path comes from outside the page and may lie in another root than the one shown, so its
    // own database is looked up.
    ExplorerDatabase* database = m_roots->databaseFor(path);
    if (!m_hooks.publish || database == nullptr)
        return;
    m_hooks.publish(dialogParent(), database, { path });
}

// Receives the edited measurement back and always answers with saveMeasurementResponse, so the
// sender learns of success, failure or an existing file.
void ExplorerFrame::onSaveMeasurement(const QVariant& path, const QByteArray& bytes, bool overwrite)
{
    const Workshop::ExplorerPath target = Workshop::explorerPathFromVariant(path);
    const SaveMeasurementOutcome outcome = saveReturnedMeasurement(*m_roots, target, bytes, overwrite, m_editFolder);
    // Three outcomes: an error is logged, an existing file is only told in the response so that
    // the sender can decide about overwriting, and otherwise fileSaved announces the written file.
    if (!outcome.error.isEmpty())
        logError(outcome.error);
    else if (!outcome.fileExists)
        emit fileSaved(target);
    emit saveMeasurementResponse(outcome.fileExists, outcome.error);
}

void ExplorerFrame::onOpenInDrawModule(const QVariant& path)
{
    const Workshop::ExplorerPath target = Workshop::explorerPathFromVariant(path);
    ExplorerDatabase* database = m_roots->databaseFor(target);
    // The path comes in from outside as a variant, so it must belong to a root, name a file and
    // resolve inside that root before anything is read.
    if (!database || !Workshop::hasFileNamePart(target) || resolveInsideRoot(*database, target).isEmpty()) {
        logError(QStringLiteral("no file to open in Draw: ") + target);
        return;
    }
    const QByteArray bytes = database->readFile(target);
    // Stricter than openCurrent: here an empty file counts as unreadable too, and the reason goes
    // only to the log.
    if (bytes.isEmpty()) {
        logError(QStringLiteral("cannot read ") + target);
        return;
    }
    emit openInDraw(target, bytes);
}

void ExplorerFrame::showSlabProjects(const Tqn::LibraryId& slab)
{
    // Uses the search field as its filter, so the user sees why the list is short and can clear it
    // there; the field's signal reloads the lists.
    setSearchText(slabFilterText(slab.toByteArray()));
}

} // namespace ExplorerModule
