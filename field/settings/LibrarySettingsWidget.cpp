/*
 * Runs the settings page that chooses the active library, shows how many items its tables hold,
 * and imports or deletes library files. Choosing a name opens that library as a preview; it
 * becomes the active one in save(). The selection handler keeps three pieces of state in step:
 * whether the choice is the active library, whether it is valid, and the preview held for it.
 * Other methods rely on that state, so list changes end by running the handler. Deleting and
 * importing change the disk at once and do not wait for save(). The constructor builds an empty
 * page, and load() fills it.
 */
#include "settings/LibrarySettingsWidget.h"

#include "settings/DialogRunner.h"
#include "settings/SettingsWindow.h"

#include "core/DeviceFolders.h"
#include "core/ProcessState.h"
#include "drawing/SelectLibraryItemDialog.h"
#include "kit/BrowseDlg.h"
#include "kit/Dialog.h"
#include "kit/MsgBox.h"
#include "kit/UsbMountDlg.h"
#include "library/FieldKeys.h"
#include "library/Library.h"

#include "base/files/FileTypes.h"
#include "client/Proxies.h"
#include "client/ServiceProxies.h"
#include "widgets/db/PropertyTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QSignalMapper>
#include <QtCore/QTimer>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace Field {

namespace {
namespace library_settings {

namespace K = Field::Keys;
constexpr int kButtonWidth = 120;
constexpr int kButtonHeight = 48;
// Two pixels more than the 48 pixel View button that sits in the row.
constexpr int kRowHeight = 50;
// Matched case-sensitively wherever file names are tested, so a file ending in ".TQNCTLIB" is
// neither listed nor accepted for import.
constexpr char kSuffix[] = ".tqnctlib";
constexpr double kBytesPerMb = 1048576.0;

// Ties a table kind to two texts. The table text is the fixed key that a View button sends through
// the signal mapper; the label is shown to the user and translated on use, so the key works in any
// language.
struct TableRow {
    Tqn::LibraryTableKind kind;
    const char* table;
    const char* label;
};

// The order here is the order of rows on the page, and the array's size sets the row count. An
// entry added here gets its row, count and View button without further changes.
constexpr TableRow kRows[] = {
    { Tqn::LibraryTableKind::Materials, "materials", QT_TRANSLATE_NOOP("LibrarySettingsWidget", "Materials") },
    { Tqn::LibraryTableKind::Cutouts, "cutouts", QT_TRANSLATE_NOOP("LibrarySettingsWidget", "Cutouts") },
    { Tqn::LibraryTableKind::Profiles, "profiles", QT_TRANSLATE_NOOP("LibrarySettingsWidget", "Profiles") },
    { Tqn::LibraryTableKind::Miscellaneous, "miscellaneous",
        QT_TRANSLATE_NOOP("LibrarySettingsWidget", "Custom Items") },
};

// Two translation contexts are in use: this one for the form's fixed texts, pageText() for
// messages, row labels and buttons made at run time. A text asked for in the wrong context would
// appear untranslated.
QString uiText(const char* text)
{
    return QCoreApplication::translate("LibrarySettingsWidgetClass", text);
}

QString pageText(const char* text)
{
    return QCoreApplication::translate("LibrarySettingsWidget", text);
}

void critical(QWidget* parent, const QString& title, const QString& text)
{
    Kit::MsgBox::customButtons(parent, title, text, pageText("Ok"), QString(), QString(), -1);
}

// Auto-default is off so that pressing Enter in a surrounding dialog does not trigger a button
// such as Delete.
QPushButton* button(QWidget* parent, const char* name)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(QLatin1String(name));
    made->setMinimumSize(kButtonWidth, kButtonHeight);
    made->setAutoDefault(false);
    return made;
}

// Used both to set the check box and to detect edits. Sharing the default matters: with nothing
// stored, the box starts unchecked and compares equal, so an untouched page is not reported as
// modified.
bool showAllFieldsStored()
{
    return QSettings().value(QLatin1String(K::kShowAllLibraryFields), false).toBool();
}

// Same double use as above, but with a default of true: the warning is on until the user turns it
// off.
bool exampleWarningStored()
{
    return QSettings().value(QLatin1String(K::kShowExampleLibraryMessage), true).toBool();
}

QString libraryFile(const QString& name)
{
    return QDir(FieldCore::libsDir()).filePath(name + QLatin1String(kSuffix));
}

// Empty both when no library could be opened and when the active one has no name; callers treat
// the two alike.
QString activeName()
{
    const std::shared_ptr<Tqn::Library> active = Tqn::Library::openActiveLibrary();
    return active ? active->name() : QString();
}

} // namespace library_settings
} // namespace

// Order matters here. The widgets must exist before they are given texts or connected, and the
// mapper must exist before fillRows() registers buttons with it. The combo box is still empty, so
// nothing is opened yet.
LibrarySettingsWidget::LibrarySettingsWidget(QWidget* parent)
    : AbstractSettingsWidget(parent)
{
    setupUi();
    retranslateUi();
    m_mapper = new QSignalMapper(this);
    connect(m_mapper, &QSignalMapper::mappedString, this, &LibrarySettingsWidget::showTable);
    connect(activeLibraryComboBox, &QComboBox::currentTextChanged, this,
        &LibrarySettingsWidget::on_activeLibraryComboBox_currentIndexChanged);
    connect(deleteButton, &QPushButton::clicked, this, &LibrarySettingsWidget::on_deleteButton_clicked);
    connect(importButton, &QPushButton::clicked, this, &LibrarySettingsWidget::on_importButton_clicked);
}

LibrarySettingsWidget::~LibrarySettingsWidget() = default;

void LibrarySettingsWidget::setupUi()
{
    using namespace library_settings;
    setObjectName(QStringLiteral("LibrarySettingsWidgetClass"));
    resize(712, 448);
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    activeLibraryLabel = new QLabel(this);
    activeLibraryLabel->setObjectName(QStringLiteral("activeLibraryLabel"));
    // Two lines rather than a screen wider than the device's in a language of long words.
    activeLibraryLabel->setWordWrap(true);
    activeLibraryComboBox = new QComboBox(this);
    activeLibraryComboBox->setObjectName(QStringLiteral("activeLibraryComboBox"));
    activeLibraryComboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    activeLibraryComboBox->setFixedHeight(kButtonHeight);
    // A long library name must not widen the screen: the combo elides what does not fit.
    activeLibraryComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    activeLibraryComboBox->setMinimumContentsLength(4);
    Kit::setComboItemHeight(activeLibraryComboBox);
    deleteButton = button(this, "deleteButton");
    importButton = button(this, "importButton");
    top->addWidget(activeLibraryLabel);
    top->addWidget(activeLibraryComboBox, 1);
    top->addWidget(deleteButton);
    top->addWidget(importButton);
    column->addLayout(top);

    stackedWidget = new QStackedWidget(this);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Columns are the table's label, its item count and the View button. This page is added first
    // and so has index 0, which the selection handler uses by number.
    libraryTableWidget = new QTableWidget(kRowCountOf(), 3, stackedWidget);
    libraryTableWidget->setObjectName(QStringLiteral("libraryTableWidget"));
    libraryTableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    libraryTableWidget->setSelectionMode(QAbstractItemView::NoSelection);
    libraryTableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    QHeaderView* header = libraryTableWidget->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(50);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    libraryTableWidget->verticalHeader()->hide();
    libraryTableWidget->verticalHeader()->setDefaultSectionSize(kRowHeight);
    libraryTableWidget->setFont(deleteButton->font());
    // These items must exist before retranslateUi(), which uses the first two without a null
    // check. The third stays blank; without an item Qt would print the column number there.
    libraryTableWidget->setHorizontalHeaderItem(0, new QTableWidgetItem());
    libraryTableWidget->setHorizontalHeaderItem(1, new QTableWidgetItem());
    libraryTableWidget->setHorizontalHeaderItem(2, new QTableWidgetItem());
    stackedWidget->addWidget(libraryTableWidget);
    errorLabel = new QLabel(stackedWidget);
    errorLabel->setObjectName(QStringLiteral("errorLabel"));
    errorLabel->setAutoFillBackground(true);
    errorLabel->setStyleSheet(QStringLiteral("background-color: white;"));
    errorLabel->setFrameShape(QFrame::StyledPanel);
    errorLabel->setAlignment(Qt::AlignCenter);
    // Wrapped, so that a long message in another language does not widen the page.
    errorLabel->setWordWrap(true);
    // Becomes index 1, the page shown when a selected library cannot be opened.
    stackedWidget->addWidget(errorLabel);
    column->addWidget(stackedWidget, 1);

    showAllFieldsCheckBox = new QCheckBox(this);
    showAllFieldsCheckBox->setObjectName(QStringLiteral("showAllFieldsCheckBox"));
    exampleLibraryWarningCheckBox = new QCheckBox(this);
    exampleLibraryWarningCheckBox->setObjectName(QStringLiteral("exampleLibraryWarningCheckBox"));
    column->addWidget(showAllFieldsCheckBox);
    column->addWidget(exampleLibraryWarningCheckBox);
}

int LibrarySettingsWidget::kRowCountOf()
{
    return int(std::size(library_settings::kRows));
}

// Sets texts and nothing else, so it can run again on a language change without touching the
// selection or the check boxes. It needs the widgets from setupUi().
void LibrarySettingsWidget::retranslateUi()
{
    using library_settings::uiText;
    activeLibraryLabel->setText(uiText("Active Library:"));
    activeLibraryComboBox->setPlaceholderText(library_settings::pageText("None"));
    deleteButton->setText(uiText("Delete"));
    importButton->setText(uiText("Import..."));
    libraryTableWidget->horizontalHeaderItem(0)->setText(uiText("Name"));
    libraryTableWidget->horizontalHeaderItem(1)->setText(uiText("Items"));
    errorLabel->setText(uiText("Cannot load selected library."));
    showAllFieldsCheckBox->setText(uiText("Always show all fields"));
    exampleLibraryWarningCheckBox->setText(uiText("Show warning when using an example library"));
}

void LibrarySettingsWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

// Returns the library whose rows are on the page. It can be null, for example after a failed
// preview, so callers must test it.
std::shared_ptr<Tqn::Library> LibrarySettingsWidget::shownLibrary() const
{
    if (m_selectedIsActive)
        return Tqn::Library::activeLibrary();
    return m_preview;
}

// Rebuilds the combo box from the library folder and selects the given name. A name with no file
// in the folder is still added, so an active library stored elsewhere can be shown.
void LibrarySettingsWidget::fillLibraryList(const QString& name)
{
    using namespace library_settings;
    {
        // Clearing and refilling would otherwise fire the text-changed signal with passing values
        // and open libraries needlessly. With signals blocked, the handler is called exactly once,
        // by hand, after this block.
        const QSignalBlocker quiet(activeLibraryComboBox);
        activeLibraryComboBox->clear();
        QStringList names;
        // Without a device host there is no libs folder to list.
        if (FieldCore::hasDeviceFolders()) {
            const QDir folder(FieldCore::libsDir());
            for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
                // completeBaseName() drops just the last suffix, so "Oak.v2.tqnctlib" is listed as
                // "Oak.v2", and libraryFile() turns that back into the same path.
                if (file.fileName().endsWith(QLatin1String(kSuffix)))
                    names.append(file.completeBaseName());
            }
        }
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
        // Ignores case, so "birch" comes before "Oak". The search below is case-sensitive, so
        // names differing only in case remain separate entries.
        std::sort(names.begin(), names.end(),
            [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
        activeLibraryComboBox->addItems(names);
        Kit::setComboItemHeight(activeLibraryComboBox);
        // An empty or unknown name gives -1, which leaves nothing selected and lets the "None"
        // placeholder show.
        activeLibraryComboBox->setCurrentIndex(
            activeLibraryComboBox->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    on_activeLibraryComboBox_currentIndexChanged(name);
}

// Brings the page in line with the chosen name. It runs on a user's choice, after the list is
// refilled and after a failed delete, so it first resets everything an earlier choice left behind.
void LibrarySettingsWidget::on_activeLibraryComboBox_currentIndexChanged(const QString& name)
{
    using namespace library_settings;
    // The View buttons go with their rows: a table shown before leaves no button behind.
    for (int row = 0; row < libraryTableWidget->rowCount(); ++row)
        libraryTableWidget->removeCellWidget(row, 2);
    libraryTableWidget->clearContents();
    stackedWidget->setCurrentIndex(0);
    // Set to the pessimistic value first, so that the early returns below leave a consistent
    // state; only a match with the active library turns it on.
    m_selectedIsActive = false;
    m_selectionValid = !name.isEmpty();
    deleteButton->setEnabled(!name.isEmpty());
    const std::shared_ptr<Tqn::Library> active = Tqn::Library::openActiveLibrary();
    if (name.isEmpty()) {
        // A device without library files works with an empty library that has no name: the
        // chooser says so, the tables show it, and that is the state the page found, no edit.
        m_selectedIsActive = !active || active->name().isEmpty();
        if (m_selectedIsActive && active) {
            fillRows(*active);
            applyFormats(active->currency());
        }
        return;
    }
    // An open library is reused when possible: first the active one, then the preview. With A
    // active and B previewed, going back to A keeps B in m_preview, so choosing B again does not
    // reopen its file. Choosing a third name drops B before the new file is opened.
    std::shared_ptr<Tqn::Library> library;
    if (active && active->name() == name) {
        library = active;
        m_selectedIsActive = true;
    }
    else if (m_preview && m_preview->name() == name) {
        library = m_preview;
    }
    else {
        m_preview.reset();
        try {
            m_preview = std::make_shared<Tqn::Library>(libraryFile(name), QString(), Tqn::FilterClause());
            library = m_preview;
        }
        catch (const std::exception&) {
            // The preview is null at this point. The error page appears, and save() will refuse
            // the selection.
            m_selectionValid = false;
        }
    }
    if (!library) {
        stackedWidget->setCurrentIndex(1);
        return;
    }
    fillRows(*library);
    applyFormats(library->currency());
}

// Writes one row per entry of kRows. The table widget owns the items and buttons placed in it, and
// the handler has removed the earlier ones before calling this.
void LibrarySettingsWidget::fillRows(Tqn::Library& library)
{
    using namespace library_settings;
    for (int row = 0; row < kRowCountOf(); ++row) {
        const TableRow& r = kRows[row];
        auto* label = new QTableWidgetItem(pageText(r.label));
        libraryTableWidget->setItem(row, 0, label);
        int count = 0;
        try {
            count = library.table(r.kind).countRecords(Tqn::FilterClause());
        }
        catch (const std::exception&) {
            // A table that cannot be counted shows 0, which also disables its View button; the
            // other rows are still filled.
            count = 0;
        }
        auto* items = new QTableWidgetItem(QString::number(count));
        items->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        libraryTableWidget->setItem(row, 1, items);
        auto* view = new QPushButton(pageText("View"));
        view->setFixedHeight(kButtonHeight);
        view->setMinimumWidth(kButtonWidth);
        view->setEnabled(count > 0);
        // All View buttons share one slot. The mapper remembers the key for this button and passes
        // it on, so a click in the Profiles row calls showTable("profiles").
        m_mapper->setMapping(view, QLatin1String(r.table));
        connect(view, &QPushButton::clicked, m_mapper, qOverload<>(&QSignalMapper::map));
        libraryTableWidget->setCellWidget(row, 2, view);
    }
}

// Passes the shown library's currency to the settings window, so formats follow the selection
// before it is saved. Does nothing when the page is not inside such a window.
void LibrarySettingsWidget::applyFormats(const QString& currency)
{
    if (SettingsWindow* window = settingsWindowOf(this))
        window->applyDisplayFormats(currency);
}

// Opens the chooser as a plain viewer for one table. The local shared pointer keeps the library
// alive while the dialog runs, whatever happens to m_preview meanwhile.
void LibrarySettingsWidget::showTable(const QString& tableName)
{
    using namespace library_settings;
    const std::shared_ptr<Tqn::Library> library = shownLibrary();
    if (!library)
        return;
    const TableRow* row = nullptr;
    for (const TableRow& r : kRows) {
        if (tableName == QLatin1String(r.table))
            row = &r;
    }
    if (row == nullptr)
        return;
    FieldDrawing::SelectLibraryItemDialog chooser(this, library, row->kind, pageText(row->label), false);
    // Without the OK button there is nothing to pick, and Cancel is relabelled as Close. That text
    // comes from the chooser's own translation context.
    chooser.form().okButton->hide();
    chooser.form().cancelButton->setText(QCoreApplication::translate("SelectLibraryItemDialog", "Close"));
    Kit::centerOverWidget(Kit::findMainWindow(), &chooser, 0);
    (void)runDialog(chooser);
}

// Puts the page back to the stored settings and the active library, dropping unsaved choices in
// the widgets.
void LibrarySettingsWidget::load()
{
    using namespace library_settings;
    showAllFieldsCheckBox->setChecked(showAllFieldsStored());
    exampleLibraryWarningCheckBox->setChecked(exampleWarningStored());
    fillLibraryList(activeName());
}

// Checks the selection before changing anything, so a refusal leaves both the active library and
// the stored settings as they were.
bool LibrarySettingsWidget::save()
{
    using namespace library_settings;
    // An empty selection is refused only when there are entries to choose from. With an empty list
    // the page can still be saved, so the check boxes remain usable without any library.
    if (!m_selectionValid && activeLibraryComboBox->count() > 0) {
        critical(this, pageText("Libraries"), pageText("Select a valid active library."));
        return false;
    }
    if (!m_selectedIsActive) {
        // The path has to be copied before the preview is released on the next step. Without a
        // preview it is empty, and no file is named as active.
        const QString path = m_preview ? m_preview->databasePath() : QString();
        // The preview's file is opened once more as the active library; the page's copy goes.
        m_preview.reset();
        Tqn::Library::setActiveLibraryFile(path);
        // Asks for the result instead of assuming it: if no library is active afterwards, the flag
        // stays false and isModified() goes on reporting a change.
        m_selectedIsActive = static_cast<bool>(Tqn::Library::activeLibrary());
        applyFormats(QString());
    }
    QSettings settings;
    settings.setValue(QLatin1String(K::kActiveLibrary), activeLibraryComboBox->currentText());
    settings.setValue(QLatin1String(K::kShowAllLibraryFields), showAllFieldsCheckBox->isChecked());
    settings.setValue(QLatin1String(K::kShowExampleLibraryMessage), exampleLibraryWarningCheckBox->isChecked());
    return true;
}

// A selection other than the active library counts as an edit on its own. Check boxes are compared
// with the stored values, so ticking one and unticking it again is no change.
bool LibrarySettingsWidget::isModified()
{
    using namespace library_settings;
    if (!m_selectedIsActive)
        return true;
    return showAllFieldsCheckBox->isChecked() != showAllFieldsStored()
        || exampleLibraryWarningCheckBox->isChecked() != exampleWarningStored();
}

void LibrarySettingsWidget::resetPage()
{
    applyFormats(QString());
}

// Deletes the selected library after a confirmation, in which button 0 is Delete. The page lets go
// of the library before its file is removed, and cancelling the page later does not bring the file
// back.
void LibrarySettingsWidget::on_deleteButton_clicked()
{
    using namespace library_settings;
    const QString name = activeLibraryComboBox->currentText();
    if (name.isEmpty())
        return;
    const int answer = Kit::MsgBox::show(this, pageText("Delete library"),
        pageText("Are you sure you want to permanently delete the library \"%1\"?").arg(name), pageText("Delete"),
        pageText("Cancel"), QString(), 0, 1);
    if (answer != 0)
        return;
    // Only a library file itself goes: never a folder, a link or anything outside the folder.
    const QFileInfo file(libraryFile(name));
    const bool removable = Tqn::isValidFileName(name + QLatin1String(kSuffix)) && file.isFile() && !file.isSymLink();
    if (!m_selectedIsActive) {
        m_preview.reset();
    }
    else {
        // Deleting the active library clears the active choice and its stored name immediately, so
        // the setting does not go on naming the deleted file. showClose is emitted only if a name
        // had been stored.
        Tqn::Library::setActiveLibraryFile(QString());
        QSettings settings;
        if (!settings.value(QLatin1String(K::kActiveLibrary)).toString().isEmpty()) {
            settings.setValue(QLatin1String(K::kActiveLibrary), QString());
            emit showClose(true);
        }
        m_selectedIsActive = false;
    }
    // exists() follows links and is false for a link whose target is gone, hence the second test.
    // If neither holds, the file has already vanished and only the list needs refreshing.
    if (file.exists() || file.isSymLink()) {
        const QString failure = removable ? Kit::FileOperations::removeFile(file)
                                          : QCoreApplication::translate("FileOperations", "Cannot remove the file.");
        if (!failure.isEmpty()) {
            critical(this, pageText("Delete library"), failure);
            // The library was released above, so the handler runs again to reopen it and restore
            // the rows. If it had been active, it now returns as a preview.
            on_activeLibraryComboBox_currentIndexChanged(name);
            return;
        }
    }
    // After a preview is deleted, the selection falls back to the library that is still active.
    fillLibraryList(activeName());
}

// Lets the user pick a library file and copies it into the library folder. The new library is then
// selected as a preview; it becomes active when the page is saved.
void LibrarySettingsWidget::on_importButton_clicked()
{
    using namespace library_settings;
    Kit::BrowseDlg browse(this, false);
    browse.m_caption = pageText("Import library");
    // A library comes from the workshop on a USB disk: the choice opens there when one is in.
    browse.m_startFolder = Kit::mountedUsbDisk(serviceProxies()).valueOr(QString());
    browse.setNameFilters({ { pageText("Library"), QLatin1String(kSuffix) } });
    if (browse.browse() != 1)
        return;
    const QFileInfo chosen = browse.m_selected;
    const QString folder = QDir(FieldCore::libsDir()).absolutePath();
    // A file already in the folder is just selected, not copied onto itself. The added slash keeps
    // a sibling out: with a folder ending in "/libs", a file under "/libs-old" does not match.
    if (chosen.absoluteFilePath().startsWith(folder + QLatin1Char('/'), Qt::CaseInsensitive)) {
        fillLibraryList(chosen.completeBaseName());
        return;
    }
    if (!importFile(chosen.absoluteFilePath()))
        return;
    fillLibraryList(chosen.completeBaseName());
}

// Returns true once the file is in place under its final name. A false return needs no further
// message from the caller: either an error was shown or the user cancelled.
bool LibrarySettingsWidget::importFile(const QString& path)
{
    using namespace library_settings;
    const QFileInfo chosen(path);
    const QString title = pageText("Import library");
    // The chosen file's name becomes a file of the library folder: one that could leave the
    // folder, or is no name at all, is never written.
    if (!Tqn::isValidFileName(chosen.fileName()) || !chosen.fileName().endsWith(QLatin1String(kSuffix))
        || chosen.completeBaseName().isEmpty()) {
        critical(this, title, pageText("The name of the selected file cannot be used for a library."));
        return false;
    }
    const QDir folder(FieldCore::libsDir());
    const QString target = folder.filePath(chosen.fileName());
    // An existing library is never overwritten. The link test covers a link with a missing target,
    // for which exists() is false although the name is taken.
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) {
        critical(this, title, pageText("The library \"%1\" already exists.").arg(chosen.completeBaseName()));
        return false;
    }
    if (chosen.size() > kLargeLibraryBytes) {
        // The size is rounded to whole megabytes of 1048576 bytes: 157286400 bytes are shown as
        // 150 MB.
        const QString text
            = pageText("The size of the selected library is %1 MB.").arg(qRound64(double(chosen.size()) / kBytesPerMb))
            + QLatin1Char('\n') + pageText("Large libraries may cause performance issues.") + QLatin1Char('\n')
            + pageText("Export the library without images to reduce its size.");
        if (Kit::MsgBox::warning(this, title, text, pageText("Import anyway"), pageText("Cancel"), QString(), 1, 1)
            != 0)
            return false;
    }
    Kit::MsgBox wait(this);
    wait.setWindowTitle(title);
    wait.msgGroup->setTitle(title);
    wait.textLabel->setText(pageText("Copying file. Please wait..."));
    wait.setIcon(Kit::MsgBox::Information);
    // The notice cannot be answered: it has no visible buttons and is closed by the code below
    // once the copy has ended.
    for (QPushButton* b : { wait.button0, wait.button1, wait.button2, wait.button3 })
        b->hide();
    wait.show();
    // The copy blocks this thread, so pending events are handled first to give the notice a chance
    // to be painted.
    QCoreApplication::processEvents();
    // An optional pause that keeps the notice on screen. The timer ends the local loop, and user
    // input is held back so that no other button can be pressed meanwhile; 0 skips it.
    if (importWaitMs > 0) {
        QEventLoop pause;
        QTimer::singleShot(importWaitMs, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Written beside the final name and renamed, so that a broken copy never looks like a library.
    const QString partial = target + QStringLiteral(".new");
    // QFile::copy() does not overwrite, so a partial file left by an interrupted import would make
    // this one fail. The ".new" ending also keeps such a file out of the library list, which
    // accepts names ending in kSuffix.
    QFile::remove(partial);
    const bool copied = QFile::copy(path, partial) && QFile::rename(partial, target);
    // Covers a failed copy as well as a failed rename, where a complete ".new" file would
    // otherwise remain.
    if (!copied)
        QFile::remove(partial);
    wait.close();
    if (!copied) {
        critical(this, title, pageText("Cannot copy file. It may be too big."));
        return false;
    }
    return true;
}

} // namespace Field
