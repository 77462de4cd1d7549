/*
 * Offers the outputs that fit a set of chosen files, runs a Publisher over the checked ones and
 * reports the result. The constructor builds the form, then the tree from the rows of
 * optionTable() that match the files' suffixes; the keys shown are kept in m_shownKeys, which
 * decides on the Settings button and its pages. Publish checks the folder, stores the choices and
 * does the work inside the click handler, where processEvents() lets a press on Stop through.
 * m_state goes from Idle to Running, then back to Idle after a stop or on to Done, where the
 * Publish button opens the output folder.
 */
#include "workshop/publish/PublishDialog.h"

#include <algorithm>

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QFont>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/files/FileTypes.h"
#include "formats/MsrDxfExportOptions.h"
#include "workshop/core/company/PasswordDialog.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/ExplorerKeys.h"
#include "workshop/explorer/ExplorerSettings.h"
#include "workshop/publish/PublishSettingsDialog.h"
#include "workshop/publish/Publisher.h"

namespace ExplorerModule {

namespace {

namespace Keys = Workshop::Keys::Explorer;

// Looks a text up in the "PublishDialog" translation context. tr() in the members and the titles
// of optionTable() use "ExplorerModule::PublishDialog" instead, so a text moved from one to the
// other loses its translation unless the catalogue moves with it.
QString dialogText(const char* text)
{
    return QCoreApplication::translate("PublishDialog", text);
}

// One output the user can check. The key has three uses that must agree: it names the stored
// setting, it is matched against Publisher::switchKey() when a run starts, and it ties the row to
// the settings pages. The suffix is only shown in the second column.
struct OptionRow {
    const char* key;
    const char* title;
    const char* suffix;
    // The type that must be selected besides the group's own; null: none.
    const char* needs = nullptr;
};

// A heading with its outputs. It is shown when at least one chosen file has a suffix listed in
// types, which are written in lower case with their dot because lowerSuffix() returns them that
// way. Its own key stores the heading's check mark.
struct OptionGroup {
    const char* key;
    const char* title;
    std::vector<const char*> types;
    std::vector<OptionRow> rows;
};

// The source of the tree's rows, in the order they appear. A new output needs its row here and the
// same key in Publisher::switchKey(), or checking it switches nothing on; if it has settings, its
// key also goes into settingsKeys() and pageKeys().
const std::vector<OptionGroup>& optionTable()
{
    // Built once, on first use, so the titles are only marked for translation here and translated
    // where they are shown. The pointers refer to string literals and stay valid for the whole run
    // of the program.
    static const std::vector<OptionGroup> table {
        { "MSR", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Measurement"), { ".tqn8" },
            {
                { "MSR/TQNP", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create Tracelon Project File"),
                    ".tqnp" },
                { "MSR/TQN8", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create Tracelon Measurement File"),
                    ".tqn8" },
                { "MSR/DXF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File"), ".dxf" },
            } },
        { "OPENING", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Opening"), { ".tqno" },
            {
                { "OPENING/DXF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File"), ".dxf" },
            } },
        { "DRAWING", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Drawing"), { ".tqnsketch" },
            {
                { "DRAWING/DXF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File per Drawing"),
                    ".dxf" },
                { "DRAWING/DXF-DONATONI",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF File per Drawing for Donatoni machines"),
                    ".dxf" },
                { "DRAWING/CAM-DXF",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF File per Drawing for Intermac machines"),
                    ".dxf" },
            } },
        { "SKETCH", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Production pieces"),
            { ".tqn8", ".tqnsketch" },
            {
                { "SKETCH/DXF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File per piece"),
                    ".dxf" },
                { "SKETCH/DXF-EXPLODED_VIEW",
                    QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File of the Overview"), ".dxf" },
                { "SKETCH/DXF-DONATONI",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF File per piece for Donatoni machines"),
                    ".dxf" },
                { "SKETCH/DXF-DONATONI-EXPLODED_VIEW",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF File of the Overview for Donatoni machines"),
                    ".dxf" },
                { "SKETCH/DXF-MORVEK",
                    QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File per piece for Morvek machines"),
                    ".dxf" },
                { "SKETCH/DXF-MORVEK-EXPLODED_VIEW",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF File of the Overview for Morvek machines"),
                    ".dxf" },
                { "SKETCH/CAM-DXF",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF File per piece for Intermac machines"),
                    ".dxf" },
                { "SKETCH/CAM-DXF-EXPLODED_VIEW",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF File of the Overview for Intermac machines"),
                    ".dxf" },
                { "SKETCH/3D-DXF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create 3D DXF File"), ".dxf",
                    ".tqnsketch" },
                { "SKETCH/XML", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create XML File per piece"),
                    ".xml" },
                { "SKETCH/XML-EXPLODED_VIEW",
                    QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create XML File of the Overview"), ".xml" },
            } },
        { "REPORT", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Report"),
            { ".tqn8", ".tqnsketch", ".tqno" },
            {
                { "REPORT/PDF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create Measurement Report"), ".pdf",
                    ".tqn8" },
                { "REPORT/TXT-REMARKS",
                    QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create Measurement Remarks"), ".txt", ".tqn8" },
                { "REPORT/XML-INFO", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create Measurement Info"),
                    ".xml", ".tqn8" },
                { "REPORT/PDF-OPENING", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create Opening Report"),
                    ".pdf", ".tqno" },
                { "REPORT/PDF-DRAWING", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create Drawing Report"),
                    ".pdf", ".tqnsketch" },
            } },
        { "DVNX", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Nesting"), { ".dvnx" },
            {
                { "DVNX/DXF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File"), ".dxf" },
                { "DVNX/DXF-SAW_LAYOUT", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF of Saw Layout"),
                    ".dxf" },
                { "DVNX/DXF-DONATONI-SAW_LAYOUT",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF of Saw Layout for Donatoni machines"),
                    ".dxf" },
                { "DVNX/DXF-MORVEK",
                    QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF File for Morvek machines"), ".dxf" },
                { "DVNX/DXF-MORVEK-SAW_LAYOUT",
                    QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create DXF of Saw Layout for Morvek machines"),
                    ".dxf" },
                { "DVNX/CAM-DXF-SAW_LAYOUT",
                    QT_TRANSLATE_NOOP(
                        "ExplorerModule::PublishDialog", "Create DXF of Saw Layout for Intermac machines"),
                    ".dxf" },
                { "DVNX/PDF-SLAB", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create PDF of Slab"), ".pdf" },
                { "DVNX/PDF-PREVIEW",
                    QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create PDF of Design Preview"), ".pdf" },
                { "DVNX/PDF-SAW_LAYOUT", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create PDF of Saw Layout"),
                    ".pdf" },
            } },
        { "DVQ", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Quotation"), { ".dvq" },
            {
                { "DVQ/PDF", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create PDF File"), ".pdf" },
                { "DVQ/XML", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Create XML File"), ".xml" },
            } },
        { "IMAGE", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Publish Image"), { ".jpg", ".jpeg", ".png" },
            {
                { "IMAGE", QT_TRANSLATE_NOOP("ExplorerModule::PublishDialog", "Copy image file"), "" },
            } },
    };
    return table;
}

// The title of an output's row, translated; empty for a key that has none.
QString optionTitle(const char* key)
{
    // Only rows are searched, not headings: "MSR" gives an empty title, while "IMAGE" is found
    // because that heading has a row of the same key.
    for (const OptionGroup& group : optionTable())
        for (const OptionRow& row : group.rows)
            if (qstrcmp(row.key, key) == 0)
                return QCoreApplication::translate("ExplorerModule::PublishDialog", row.title);
    return {};
}

// The outputs that have settings of their own.
const std::vector<const char*>& settingsKeys()
{
    // Decides only whether the Settings button is visible; which pages then open comes from
    // pageKeys(). An output listed there but not here does not bring up the button by itself.
    static const std::vector<const char*> keys { "MSR/DXF", "OPENING/DXF", "SKETCH/DXF", "SKETCH/DXF-EXPLODED_VIEW",
        "SKETCH/DXF-MORVEK", "SKETCH/DXF-MORVEK-EXPLODED_VIEW", "SKETCH/CAM-DXF", "SKETCH/CAM-DXF-EXPLODED_VIEW",
        "DRAWING/DXF", "DRAWING/DXF-DONATONI", "DRAWING/CAM-DXF", "DVNX/DXF", "DVNX/DXF-MORVEK", "DVNX/DXF-SAW_LAYOUT",
        "DVNX/DXF-MORVEK-SAW_LAYOUT", "DVNX/CAM-DXF-SAW_LAYOUT", "REPORT/PDF", "REPORT/PDF-DRAWING" };
    return keys;
}

// Per settings page, the outputs that show it.
const std::array<std::vector<const char*>, kPublishSettingsPageCount>& pageKeys()
{
    // The entries stand in the order of the PublishSettingsPage values, since both
    // needsMachineConfiguration() and settingsPages() index the array by page. An output may stand
    // on several pages: "DVNX/CAM-DXF-SAW_LAYOUT" opens the second and the fourth.
    static const std::array<std::vector<const char*>, kPublishSettingsPageCount> keys { {
        { "MSR/DXF", "OPENING/DXF" },
        { "DRAWING/DXF", "SKETCH/DXF", "SKETCH/DXF-EXPLODED_VIEW", "SKETCH/3D-DXF", "DVNX/DXF", "DVNX/DXF-SAW_LAYOUT",
            "DVNX/CAM-DXF-SAW_LAYOUT" },
        { "SKETCH/DXF-MORVEK", "SKETCH/DXF-MORVEK-EXPLODED_VIEW", "DVNX/DXF-MORVEK", "DVNX/DXF-MORVEK-SAW_LAYOUT" },
        { "DRAWING/CAM-DXF", "SKETCH/CAM-DXF", "SKETCH/CAM-DXF-EXPLODED_VIEW", "DVNX/CAM-DXF-SAW_LAYOUT" },
        { "DVNX/DXF" },
        { "DVNX/DXF-MORVEK" },
        { "REPORT/PDF", "REPORT/PDF-DRAWING" },
    } };
    return keys;
}

bool holdsAny(const QSet<QString>& set, const std::vector<const char*>& keys)
{
    for (const char* key : keys) {
        if (set.contains(QLatin1String(key)))
            return true;
    }
    return false;
}

// The part of the file name from its last "." on, in lower case; empty without a ".".
QString lowerSuffix(const Workshop::ExplorerPath& path)
{
    // For "p/Top.TQN8" the last slash is at 1 and the last dot at 5, which gives ".tqn8". For
    // "p/a.b/file" the dot at 3 lies before the slash at 5, so it belongs to a folder and the
    // result is empty. A bare file name has its slash at -1 and passes the same test.
    const QString& text = path;
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot < slash)
        return {};
    return text.mid(dot).toLower();
}

// The settings group of this dialog. buildTree() reads from it and storeChoices() writes to it, so
// both take the path from here to meet on the same values.
QString dialogSettingsGroup()
{
    return QLatin1String(Workshop::Keys::kGroupExplorer) + QLatin1Char('/') + QLatin1String(Keys::kPublishDialog);
}

// The item data role that holds an output's key, on the items of the tree as well as on the lines
// of the notice list. Choices are read back through it, never through the translated titles.
constexpr int kKeyRole = Qt::UserRole;

// The outputs made with the Intermac machine's configuration: those of its settings page.
bool needsMachineConfiguration(const char* key)
{
    // Because the page's own list is used, an output added to that page in pageKeys() also starts
    // unchecked while no machine is set up.
    for (const char* machine : pageKeys()[static_cast<size_t>(PublishSettingsPage::SketchDxfIntermac)]) {
        if (qstrcmp(machine, key) == 0)
            return true;
    }
    return false;
}

} // namespace

// The real dialogs, each modal until the user closes it. A replacement set has to fill message and
// chooseFolder, which are called without a test; runSettings may be left empty. The asker is not
// set here and goes to the Publisher as it is.
PublishDialog::Prompts PublishDialog::Prompts::standard()
{
    Prompts prompts;
    prompts.message = [](QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
        QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
        Workshop::fitToTitle(box);
        box.exec();
    };
    prompts.chooseFolder = [](QWidget* parent, const QString& title, const QString& start) {
        // Returns an empty string when the user cancels, which on_browseFolderButton_clicked()
        // takes as "keep the folder".
        return QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
    };
    prompts.runSettings = [](QWidget* parent, const PublishSettingsPages& pages) {
        TransferSettingsDlg dialog(pages, parent);
        dialog.exec();
    };
    return prompts;
}

PublishDialog::PublishDialog(ExplorerDatabase* database, std::vector<Workshop::ExplorerPath> files, QWidget* parent)
    : PublishDialog(database, std::move(files), Prompts::standard(), parent)
{
}

// The steps depend on each other: buildTree() fills widgets that buildForm() creates, and
// hasExportSettings() reads the keys that buildTree() collects. Asked earlier, it would find no
// keys and hide the Settings button.
PublishDialog::PublishDialog(
    ExplorerDatabase* database, std::vector<Workshop::ExplorerPath> files, Prompts prompts, QWidget* parent)
    : QDialog(parent)
    , m_database(database)
    , m_files(std::move(files))
    , m_prompts(std::move(prompts))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildForm();
    buildTree();
    // A selection of only ".dvq" files shows "DVQ/PDF" and "DVQ/XML", neither of which has
    // settings, so the button is hidden. With a ".tqno" file "OPENING/DXF" is shown and the button
    // stays.
    m_settingsButton->setVisible(hasExportSettings());
    // These three belong to a run and take no room before one. setRunning() shows the bar and the
    // label, showNotices() the list.
    m_progressBar->hide();
    m_progressLabel->hide();
    m_noticeList->hide();
}

PublishDialog::~PublishDialog() = default;

// Creates the widgets and connects the buttons, without reading settings or looking at the files.
// The widgets are children of the dialog, which deletes them.
void PublishDialog::buildForm()
{
    setObjectName(QStringLiteral("PublishDialog"));
    setWindowTitle(dialogText(QT_TRANSLATE_NOOP("PublishDialog", "Publish files")));
    resize(471, 434);

    m_folderLabel = new QLabel(dialogText(QT_TRANSLATE_NOOP("PublishDialog", "Folder:")), this);
    m_folderLabel->setObjectName(QStringLiteral("folderLabel"));
    m_folderEdit = new QLineEdit(this);
    m_folderEdit->setObjectName(QStringLiteral("folderEdit"));
    m_folderLabel->setBuddy(m_folderEdit);
    m_browseButton = new QPushButton(dialogText(QT_TRANSLATE_NOOP("PublishDialog", "...")), this);
    m_browseButton->setObjectName(QStringLiteral("browseFolderButton"));
    m_browseButton->setMaximumWidth(30);
    m_subFolderCheck
        = new QCheckBox(dialogText(QT_TRANSLATE_NOOP("PublishDialog", "Create subfolder for project.")), this);
    m_subFolderCheck->setObjectName(QStringLiteral("subFolderCheck"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_folderLabel, 0, 0);
    grid->addWidget(m_folderEdit, 0, 1);
    grid->addWidget(m_browseButton, 0, 2);
    grid->addWidget(m_subFolderCheck, 1, 1, 1, 2);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("treeWidget"));
    m_tree->setColumnCount(2);
    m_tree->setHeaderHidden(true);
    // The last column would otherwise take the spare width. With that off, the titles in column 0
    // stretch and the suffix column is just as wide as its text.
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    // Users cannot open or close a heading by hand; its check box does it, through
    // on_treeWidget_itemChanged(). Expanding from code still works with both of these off.
    m_tree->setItemsExpandable(false);
    m_tree->setExpandsOnDoubleClick(false);

    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    m_progressLabel = new QLabel(this);
    m_progressLabel->setObjectName(QStringLiteral("progressLabel"));
    QFont italic = m_progressLabel->font();
    italic.setItalic(true);
    m_progressLabel->setFont(italic);
    // The outputs that had nothing to write, each with its reason, after a run.
    m_noticeList = new QListWidget(this);
    m_noticeList->setObjectName(QStringLiteral("noticeList"));
    m_noticeList->setSelectionMode(QAbstractItemView::NoSelection);
    m_noticeList->setFocusPolicy(Qt::NoFocus);
    m_noticeList->setWordWrap(true);
    // Rows of their own heights, so that a wrapped line is measured as it is drawn.
    m_noticeList->setResizeMode(QListView::Adjust);

    m_settingsButton = new QPushButton(dialogText(QT_TRANSLATE_NOOP("PublishDialog", "Settings...")), this);
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    m_publishButton = new QPushButton(dialogText(QT_TRANSLATE_NOOP("PublishDialog", "Publish")), this);
    m_publishButton->setObjectName(QStringLiteral("publishButton"));
    m_cancelButton = new QPushButton(dialogText(QT_TRANSLATE_NOOP("PublishDialog", "Cancel")), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Buttons in a QDialog are auto-default unless told otherwise, so Enter in the folder field
    // would press one of them. With both flags off, a run starts only when Publish itself is
    // pressed.
    for (QPushButton* button : { m_browseButton, m_settingsButton, m_publishButton, m_cancelButton }) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->addWidget(m_settingsButton);
    buttons->addStretch();
    buttons->addWidget(m_publishButton);
    buttons->addWidget(m_cancelButton);

    // Given the dialog as its parent, this becomes the dialog's layout; the grid and the button
    // row have no parent of their own and are taken over by addLayout().
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // The tree and the lines of a run share the room alike: the lines take what they need, at
    // most half of it, and the tree the rest.
    layout->addWidget(m_tree, 1);
    layout->addWidget(m_progressBar);
    layout->addWidget(m_progressLabel);
    layout->addWidget(m_noticeList, 1);
    layout->addLayout(buttons);

    // Each call places its second widget right after its first, so the pairs have to follow the
    // chain from the folder field to Cancel.
    setTabOrder(m_folderEdit, m_browseButton);
    setTabOrder(m_browseButton, m_subFolderCheck);
    setTabOrder(m_subFolderCheck, m_tree);
    setTabOrder(m_tree, m_settingsButton);
    setTabOrder(m_settingsButton, m_publishButton);
    setTabOrder(m_publishButton, m_cancelButton);

    // This connection is replaced once a run completes, when the button turns into "Open folder".
    // The slots named on_... are connected by hand here; connecting them by name as well would run
    // them twice for each click.
    connect(m_publishButton, &QPushButton::clicked, this, &PublishDialog::onPublishClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &PublishDialog::reject);
    connect(m_browseButton, &QPushButton::clicked, this, &PublishDialog::on_browseFolderButton_clicked);
    connect(m_settingsButton, &QPushButton::clicked, this, &PublishDialog::on_settingsButton_clicked);
}

// Fills the folder, the subfolder check and the tree from the stored choices and the suffixes of
// m_files. It runs once, as the files do not change while the dialog lives.
void PublishDialog::buildTree()
{
    Workshop::HostSettings settings;
    settings.beginGroup(dialogSettingsGroup());
    const QString folder = settings.value(QLatin1String(Keys::kLastExportFolder), QDir::homePath()).toString();
    m_folderEdit->setText(QDir::toNativeSeparators(folder));
    m_subFolderCheck->setChecked(settings.value(QLatin1String(Keys::kLastExportSubFolder), false).toBool());
    // Nests inside the group opened above: the folder and subfolder values lie beside this group,
    // the check marks of the outputs inside it. storeChoices() opens the same two in the same
    // order.
    settings.beginGroup(QLatin1String(Keys::kPublish));

    // A set, because only the presence of a type matters: ten measurements offer the same rows as
    // one.
    QSet<QString> suffixes;
    for (const Workshop::ExplorerPath& path : m_files)
        suffixes.insert(lowerSuffix(path));

    // An Intermac output needs the machine's configuration: where none was ever set up (a fresh
    // install, a shop without such a machine) it starts unchecked, so that Publish asks nothing
    // about a machine the shop never chose. Every other output starts checked.
    const bool machineSetUp = currentCamDxfConfigFile(false).isFile();
    // Makes a heading or a row that has no owner yet; the tree takes it over through
    // addTopLevelItem() or addChildren(). The kKeyRole data set here is what chosenKeys() and
    // storeChoices() read back.
    const auto makeItem = [&settings, machineSetUp](const char* key, const QString& title, const QString& suffix) {
        auto* item = new QTreeWidgetItem;
        item->setSizeHint(0, QSize(item->sizeHint(0).width(), 24));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        const bool byDefault = machineSetUp || !needsMachineConfiguration(key);
        // A stored choice beats the default in both directions: an Intermac output checked earlier
        // stays checked even when no machine is set up now, and another output that was unchecked
        // stays so.
        item->setCheckState(0, settings.value(QLatin1String(key), byDefault).toBool() ? Qt::Checked : Qt::Unchecked);
        item->setData(0, kKeyRole, QString::fromLatin1(key));
        item->setText(0, title);
        item->setText(1, suffix);
        return item;
    };

    // Keeps the tree silent until the method returns, so the check marks set below reach no
    // listener. That is why the headings are expanded explicitly here.
    const QSignalBlocker blocker(m_tree);
    for (const OptionGroup& group : optionTable()) {
        const bool groupShown = std::any_of(group.types.begin(), group.types.end(),
            [&suffixes](const char* type) { return suffixes.contains(QLatin1String(type)); });
        if (!groupShown)
            continue;
        QList<QTreeWidgetItem*> rows;
        for (const OptionRow& row : group.rows) {
            // The heading may be there because of another type. With only ".tqn8" files "SKETCH"
            // is shown, but "SKETCH/3D-DXF" needs ".tqnsketch" and is passed over; it then counts
            // neither for the settings pages nor for the stored choices.
            if (row.needs != nullptr && !suffixes.contains(QLatin1String(row.needs)))
                continue;
            rows.append(makeItem(row.key, QCoreApplication::translate("ExplorerModule::PublishDialog", row.title),
                QString::fromLatin1(row.suffix)));
            m_shownKeys.insert(QString::fromLatin1(row.key));
        }
        // A heading whose rows were all passed over is dropped before its item is made, so nothing
        // is left without an owner.
        if (rows.isEmpty())
            continue;
        QTreeWidgetItem* groupItem
            = makeItem(group.key, QCoreApplication::translate("ExplorerModule::PublishDialog", group.title), {});
        m_shownKeys.insert(QString::fromLatin1(group.key));
        QFont bold = QApplication::font();
        bold.setBold(true);
        for (int column = 0; column < 2; ++column) {
            groupItem->setFont(column, bold);
            groupItem->setBackground(column, QColor(246, 246, 246));
        }
        // The heading has to be in the tree before setExpanded(), which works through the view the
        // item belongs to and does nothing for an item without one.
        m_tree->addTopLevelItem(groupItem);
        groupItem->addChildren(rows);
        groupItem->setExpanded(groupItem->checkState(0) == Qt::Checked);
    }
    // With a single heading there is nothing to choose between headings, so it starts checked and
    // open whatever was stored. Its rows keep their stored marks.
    if (m_tree->topLevelItemCount() == 1) {
        QTreeWidgetItem* only = m_tree->topLevelItem(0);
        only->setCheckState(0, Qt::Checked);
        only->setExpanded(true);
    }
    connect(m_tree, &QTreeWidget::itemChanged, this, &PublishDialog::on_treeWidget_itemChanged);
}

// An empty tree means that no chosen file has a suffix of optionTable(). The message then takes
// the parent window as its parent, as this dialog is never shown, and the result 0 equals
// QDialog::Rejected.
int PublishDialog::exec()
{
    if (m_tree->topLevelItemCount() == 0) {
        m_prompts.message(parentWidget(), QMessageBox::Critical, windowTitle(),
            tr("Cannot publish the selected files.") + QStringLiteral("\n\n")
                + tr("None of them is a file that can be published: a measurement (%1), an opening (%2), a "
                     "drawing (%3), a nesting (%4), a quote (%5) or an image (%6).")
                      .arg(Tqn::Suffix::Measurement, Tqn::Suffix::Opening, Tqn::Suffix::DrawingFile,
                          Tqn::Suffix::Nesting, Tqn::Suffix::Quote, imageExtensions().join(QStringLiteral(", "))));
        return 0;
    }
    return QDialog::exec();
}

// Cancel, Escape and the title bar's close button all end up here. During a run the dialog stays
// open and only asks the Publisher to stop; closing it would leave the run working behind a hidden
// dialog. The button is disabled to show that the request was taken, and onPublishClicked()
// enables it again when publishFiles() returns.
void PublishDialog::reject()
{
    if (m_state == State::Running) {
        if (m_running != nullptr)
            m_running->stop();
        m_cancelButton->setEnabled(false);
        return;
    }
    QDialog::reject();
}

bool PublishDialog::hasExportSettings() const
{
    return holdsAny(m_shownKeys, settingsKeys());
}

// Marks a page when at least one output shown in the tree uses it, whether or not that output is
// checked. For a single ".tqno" file only the first page is marked, through "OPENING/DXF".
PublishSettingsPages PublishDialog::settingsPages() const
{
    PublishSettingsPages pages {};
    for (int i = 0; i < kPublishSettingsPageCount; ++i)
        pages[static_cast<size_t>(i)] = holdsAny(m_shownKeys, pageKeys()[static_cast<size_t>(i)]);
    return pages;
}

// The keys of the rows that count for a run: checked, and under a checked heading. Unchecking a
// heading therefore leaves out all its rows without touching their own marks, which come back when
// it is checked again.
QStringList PublishDialog::chosenKeys() const
{
    QStringList keys;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* group = m_tree->topLevelItem(i);
        if (group->checkState(0) != Qt::Checked)
            continue;
        for (int j = 0; j < group->childCount(); ++j) {
            if (group->child(j)->checkState(0) == Qt::Checked)
                keys.append(group->child(j)->data(0, kKeyRole).toString());
        }
    }
    return keys;
}

void PublishDialog::on_browseFolderButton_clicked()
{
    const QString start = QDir::fromNativeSeparators(m_folderEdit->text());
    const QString chosen = m_prompts.chooseFolder(this, tr("Select export folder"), start);
    if (!chosen.isEmpty())
        m_folderEdit->setText(QDir::toNativeSeparators(chosen));
}

void PublishDialog::on_treeWidget_itemChanged(QTreeWidgetItem* item, int column)
{
    // Rows have no children and leave here, as do changes in the suffix column. For a heading the
    // open state follows its check mark.
    if (item == nullptr || column != 0 || item->childCount() == 0)
        return;
    item->setExpanded(item->checkState(0) == Qt::Checked);
}

void PublishDialog::on_settingsButton_clicked()
{
    if (m_prompts.runSettings)
        m_prompts.runSettings(this, settingsPages());
}

void PublishDialog::message(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    m_prompts.message(this, icon, title, text);
}

// Called with the folder in forward slashes, the form that buildTree() turns back into native
// separators. Only items in the tree are written, so the stored marks of outputs for other file
// types stay as they were.
void PublishDialog::storeChoices(const QString& folder)
{
    Workshop::HostSettings settings;
    settings.beginGroup(dialogSettingsGroup());
    settings.setValue(QLatin1String(Keys::kLastExportFolder), folder);
    settings.setValue(QLatin1String(Keys::kLastExportSubFolder), m_subFolderCheck->isChecked());
    settings.beginGroup(QLatin1String(Keys::kPublish));
    // The image group shares its key with its option: the option is written last and wins.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* group = m_tree->topLevelItem(i);
        settings.setValue(group->data(0, kKeyRole).toString(), group->checkState(0) == Qt::Checked);
        for (int j = 0; j < group->childCount(); ++j) {
            const QTreeWidgetItem* row = group->child(j);
            settings.setValue(row->data(0, kKeyRole).toString(), row->checkState(0) == Qt::Checked);
        }
    }
}

// Switches the form between a run and waiting for input. Cancel is enabled in both directions
// because reject() may have disabled it during the run. A completed run does not come through here
// with false, so the folder, the options and the tree stay disabled after it.
void PublishDialog::setRunning(bool running)
{
    for (QWidget* widget : std::initializer_list<QWidget*> {
             m_folderLabel, m_folderEdit, m_browseButton, m_subFolderCheck, m_tree, m_settingsButton, m_publishButton })
        widget->setEnabled(!running);
    m_progressBar->setVisible(running);
    m_progressLabel->setVisible(running);
    m_cancelButton->setEnabled(true);
    m_cancelButton->setText(running ? tr("Stop") : dialogText(QT_TRANSLATE_NOOP("PublishDialog", "Cancel")));
    m_state = running ? State::Running : State::Idle;
}

// Runs in a fixed order: check the folder, read the options, set the switches, store the choices,
// prepare, publish, report. A return before setRunning(true) leaves the dialog as it was, ready
// for another try.
void PublishDialog::onPublishClicked()
{
    if (m_state != State::Idle)
        return;
    // The state test keeps a second run from starting inside the first, whose processEvents()
    // calls deliver clicks, and keeps a finished dialog from publishing again.
    const QString folder = QDir::fromNativeSeparators(m_folderEdit->text().trimmed());
    // A relative folder would land wherever the program happened to start.
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        message(QMessageBox::Critical, tr("Invalid export folder"), tr("Please enter an export folder."));
        return;
    }
    const QFileInfo info(folder);
    if (!info.isDir()) {
        // One level only: a missing parent is not made.
        const QDir parent = info.dir();
        // A path that exists but is no folder is refused here, since mkdir() could not make a
        // folder of that name. With "/data/out", "/data" has to exist already and only "out" is
        // made.
        if (info.exists() || !parent.exists() || !parent.mkdir(info.fileName())) {
            message(QMessageBox::Critical, tr("Invalid export folder"), tr("Cannot create the export folder."));
            return;
        }
    }

    const QStringList chosen = chosenKeys();
    // Read afresh at each click and not kept in the dialog, so a run works with the settings as
    // they are stored at that moment.
    Tqn::MsrDxfExportOptions options;
    {
        Workshop::HostSettings settings;
        settings.beginGroup(QLatin1String(Workshop::Keys::kGroupExplorer));
        options.load(settings);
    }
    Publisher publisher;
    publisher.makeImplementation(this, options, m_prompts.asker);
    // The Publisher knows its outputs by number and the tree by key; switchKey() joins the two. An
    // output without a row in the tree is switched off, because its key cannot be among the chosen
    // ones.
    for (int i = 0; i < Publisher::kSwitchCount; ++i)
        publisher.switches[static_cast<size_t>(i)] = chosen.contains(QLatin1String(Publisher::switchKey(i)));
    // Stored before prepare(), so the folder and the marks are remembered even when the run does
    // not take place.
    storeChoices(folder);

    // Only the result 2 goes on; with another one the method returns without a message of its own.
    if (publisher.prepare(m_database, &m_files) != 2)
        return;
    // Has to come after prepare(), and before the bar gets its maximum: a QProgressBar running
    // from 0 to 0 shows a busy indicator and no progress.
    if (publisher.stepTotal == 0) {
        message(QMessageBox::Warning, tr("Nothing to publish"), tr("Select what you want to publish."));
        return;
    }
    m_progressBar->setMaximum(publisher.stepTotal);
    m_progressBar->setValue(0);
    m_progressLabel->clear();
    m_noticeList->clear();
    m_noticeList->hide();
    setRunning(true);
    // Lets the disabled form and the Stop button be drawn before the work starts to hold up the
    // event loop.
    QCoreApplication::processEvents();
    publisher.progressCallback = [this](int fileIndex, int value) { reportProgress(fileIndex, value); };
    // The Publisher is a local of this method, so reject() may reach it through this pointer only
    // while publishFiles() is running. The pointer is cleared right afterwards.
    m_running = &publisher;
    const int result = publisher.publishFiles(folder, m_subFolderCheck->isChecked());
    m_running = nullptr;
    showNotices(publisher.notices);
    // The end says what was written and what was not: "completed" only when nothing failed,
    // "with warnings" when something written needs the user's eye. Outputs that had nothing to
    // write, and those left out because the user chose to go on without what they need, are no
    // failure; they are counted apart.
    using Kind = Publisher::Notice::Kind;
    const QString written = QString::number(publisher.filesWritten);
    const QString failed = QString::number(publisher.problemCount);
    const int nothing = publisher.noticeCount(Kind::NothingToPublish);
    const int leftOut = publisher.noticeCount(Kind::LeftOut);
    const int warnings = publisher.noticeCount(Kind::Warning);
    const QString empty = QString::number(nothing);
    // A stopped run returns to Idle, so Publish can be pressed again with the same or other
    // choices. setRunning(false) hides the label, so it has to be shown again after that call to
    // carry the result.
    if (result != 2) {
        setRunning(false);
        m_progressLabel->setText(tr("Export stopped. Files written: %1, outputs failed: %2.").arg(written, failed));
        m_progressLabel->setVisible(true);
        return;
    }
    // Moves the bar to its end even if the last reported step lay below it. The bar stays visible
    // in the Done state.
    m_progressBar->setValue(m_progressBar->maximum());
    // The sentence is put together from the counts that are not zero. With 5 files written, 1
    // output left out, 2 with nothing to publish and no failures or warnings it reads "Export
    // completed. Files written: 5, outputs left out: 1, outputs with nothing to publish: 2."
    if (leftOut > 0 || warnings > 0) {
        QStringList counts { tr("Files written: %1").arg(written) };
        if (publisher.problemCount > 0)
            counts << tr("outputs failed: %1").arg(failed);
        if (leftOut > 0)
            counts << tr("outputs left out: %1").arg(leftOut);
        if (nothing > 0)
            counts << tr("outputs with nothing to publish: %1").arg(nothing);
        if (warnings > 0)
            counts << tr("warnings: %1").arg(warnings);
        // Failures outrank warnings: with both, the heading speaks of problems and the warnings
        // appear only in the counts.
        const QString head = publisher.problemCount > 0 ? tr("Export finished with problems.")
            : warnings > 0                              ? tr("Export completed with warnings.")
                                                        : tr("Export completed.");
        m_progressLabel->setText(head + QLatin1Char(' ') + counts.join(QStringLiteral(", ")) + QLatin1Char('.'));
    }
    else if (publisher.problemCount == 0)
        m_progressLabel->setText(nothing == 0
                ? tr("Export completed. Files written: %1.").arg(written)
                : tr("Export completed. Files written: %1, outputs with nothing to publish: %2.").arg(written, empty));
    else
        m_progressLabel->setText(nothing == 0
                ? tr("Export finished with problems. Files written: %1, outputs failed: %2.").arg(written, failed)
                : tr("Export finished with problems. Files written: %1, outputs failed: %2, outputs with nothing to "
                     "publish: %3.")
                      .arg(written, failed, empty));
    // setRunning(false) is not used here because it would hide the bar and the result and allow
    // new input. Just the two buttons come back, with new meanings: Close leaves through reject(),
    // as the state is no longer Running.
    m_cancelButton->setText(tr("Close"));
    m_cancelButton->setEnabled(true);
    m_publishButton->setText(tr("Open folder"));
    m_publishButton->setEnabled(true);
    // Without this, a click would still call onPublishClicked() besides opening the folder.
    disconnect(m_publishButton, &QPushButton::clicked, this, &PublishDialog::onPublishClicked);
    connect(m_publishButton, &QPushButton::clicked, this, &PublishDialog::onOpenFolderClicked);
    // Copied out before the Publisher goes out of scope, for onOpenFolderClicked().
    m_outputFolder = publisher.commonOutputFolder;
    m_state = State::Done;
}

// Adds a line per notice and makes room for them in three steps: let the layout give the list its
// width, set the list's height limits from the wrapped lines, then grow and move the dialog if
// that height does not fit.
void PublishDialog::showNotices(const std::vector<Publisher::Notice>& notices)
{
    for (const Publisher::Notice& notice : notices) {
        const QString& path = notice.file;
        // "a/b/Top.tqn8" becomes "Top.tqn8". Without a slash lastIndexOf() gives -1, so the cut
        // starts at 0 and keeps the whole text.
        const QString file = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        const char* key = Publisher::switchKey(notice.output);
        // A warning about the file as a whole names no output.
        auto* item = new QListWidgetItem(notice.output < 0
                ? QStringLiteral("%1: %2").arg(file, notice.reason)
                : QStringLiteral("%1: %2: %3").arg(file, optionTitle(key), notice.reason));
        item->setData(kKeyRole, QString::fromLatin1(key));
        m_noticeList->addItem(item);
    }
    m_noticeList->setVisible(!notices.empty());
    if (notices.empty())
        return;
    // The lines wrap to the list's width, which the layout gives it only now that it shows.
    layout()->activate();
    // Needs the width that activate() has just set, since the width decides how many lines a text
    // wraps to. The second activate() then applies the new limits, so that the height read below
    // is the real one.
    fitNoticeList();
    // A dialog too low to give the lines their height grows, as far as the screen has room: the
    // list gets half of what the dialog grows by.
    layout()->activate();
    // The tree and the list have the same stretch, so the list gains only half of the growth. With
    // a maximum of 74 and a height of 34, 40 are missing and the dialog asks for 80 more.
    const int missing = m_noticeList->maximumHeight() - m_noticeList->height();
    const QScreen* shownOn = screen();
    if (missing <= 0 || shownOn == nullptr)
        return;
    // The available area leaves out the space of taskbars and the like, and the window frame is
    // subtracted because resize() sets the height without it. With 1040 available and a frame of
    // 30 the dialog may reach 1010: at a height of 960 with 40 missing it asks for 1040 and gets
    // 1010.
    const QRect available = shownOn->availableGeometry();
    const int decoration = frameGeometry().height() - height();
    const int room = available.height() - decoration;
    if (room > height())
        resize(width(), std::min(height() + 2 * missing, room));
    // Grown downwards from where it stood, its bottom with the Close button would leave the
    // screen: it moves up as far as it must, never above the screen's top.
    const int below = frameGeometry().bottom() - available.bottom();
    // With the top at 100 and the bottom 60 below the available area, the dialog moves to 40. With
    // the top at 30 it would come to -30 and stops at the area's top instead.
    if (below > 0)
        move(x(), std::max(available.top(), y() - below));
}

// The height at which the list shows all its lines without scrolling. Rows of 18, 36 and 18 with
// no spacing and a frame of 1 give 72 + 2 = 74.
int PublishDialog::noticeLinesHeight() const
{
    // The rows as the list lays them out at its width, a wrapped line as high as it is drawn.
    m_noticeList->doItemsLayout();
    // The layout is done just above, since Qt otherwise puts it off and the rectangles could still
    // belong to the old width. Spacing counts twice for a row, above and below it.
    int rows = 0;
    for (int i = 0; i < m_noticeList->count(); ++i)
        rows += m_noticeList->visualItemRect(m_noticeList->item(i)).height() + 2 * m_noticeList->spacing();
    return rows + 2 * m_noticeList->frameWidth();
}

// Sets the limits between which the layout may size the list. It has to run again whenever the
// lines or the width change, so showNotices() and resizeEvent() both call it.
void PublishDialog::fitNoticeList()
{
    if (m_noticeList->count() == 0)
        return;
    // The lines' own height at most, so that a few read at a glance with the tree above them;
    // at least one line, so that a long list shrinks with the dialog and scrolls.
    m_noticeList->setMinimumHeight(m_noticeList->fontMetrics().lineSpacing() + 2 * m_noticeList->frameWidth());
    // The maximum is never put below the minimum, so the list keeps room for one line however low
    // the measured rows come out.
    m_noticeList->setMaximumHeight(std::max(m_noticeList->minimumHeight(), noticeLinesHeight()));
}

void PublishDialog::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, so that the dialog has dealt with its new size before the rows
    // are measured.
    QDialog::resizeEvent(event);
    // The rows wrap to the new width.
    if (m_noticeList->isVisible())
        fitNoticeList();
}

// Called by the Publisher during publishFiles(). A negative index stands for work not tied to one
// file; other indexes count from 0, so index 0 of 3 files reads "Exporting file 1 out of 3...".
void PublishDialog::reportProgress(int fileIndex, int value)
{
    m_progressBar->setValue(value);
    if (fileIndex < 0)
        m_progressLabel->setText(tr("Exporting projects..."));
    else
        m_progressLabel->setText(
            tr("Exporting file %1 out of %2...").arg(QString::number(fileIndex + 1), QString::number(m_files.size())));
    // Redraws the bar and delivers a press on Stop, which reaches reject() and from there the
    // running Publisher. Without it the window would not respond until the run had ended.
    QCoreApplication::processEvents();
}

// Connected only after a completed run, when m_outputFolder holds the folder that the Publisher
// reported. The dialog stays open, so the folder can be opened again.
void PublishDialog::onOpenFolderClicked()
{
    if (m_files.empty())
        return;
    Workshop::openUrl(QUrl::fromLocalFile(m_outputFolder.absolutePath()));
}

} // namespace ExplorerModule
