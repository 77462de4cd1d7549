/*
 * Runs the slab inventory page: it builds the action bar and the slab list, and turns the actions
 * into dialogs followed by a change to the slab database or an output job. activate() builds the
 * form on first use, so methods that may run earlier test m_list. A handler typically takes the
 * database and the current slab id, asks the user, and then writes under a wait cursor; where the
 * database may have been replaced during a dialog, it is looked up again. A refused save brings
 * the creation and editing dialogs back with their input.
 */
#include "workshop/slabs/SlabInventoryFrame.h"

#include "base/files/FileTypes.h"
#include "basegui/CursorGuards.h"
#include "widgets/db/SqlConnection.h"
#include "widgets/forms/FieldSettingsWidget.h"
#include "workshop/core/files/DatabaseNames.h"
#include "workshop/core/files/OpenUrl.h"
#include "workshop/core/frame/ModuleActionBarWidget.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryModule.h"
#include "workshop/slabs/QrLabelRendering.h"
#include "workshop/slabs/SlabCloneDialogs.h"
#include "workshop/slabs/SlabKeys.h"
#include "workshop/slabs/SlabLeftoverDialog.h"
#include "workshop/slabs/SlabListWidget.h"
#include "workshop/slabs/SlabModule.h"
#include "workshop/slabs/SlabOutputDialogs.h"
#include "workshop/slabs/SlabOutputRuns.h"
#include "workshop/slabs/SlabPainter.h"
#include "workshop/slabs/SlabPropertyEditing.h"
#include "workshop/slabs/SlabTableModel.h"
#include "workshop/slabs/SlabUsersQuestion.h"
#include "workshop/slabs/creator/CreateSlabDialog.h"
#include "workshop/slabs/creator/SlabCreator.h"
#include "workshop/slabs/db/SlabDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtGui/QAction>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>
#include <optional>

namespace SlabInventoryModule {

namespace {

namespace Keys = Workshop::Keys;

// One action as plain literals. The name becomes the QAction's object name, by which action()
// finds it. A name used in buildForm() or in the enabling handlers that has no row here gives a
// null pointer, and setEnabled() on that would crash, so the rows and those names must change
// together.
struct ActionRow {
    const char* name;
    const char* text;
    const char* toolTip;
    const char* whatsThis;
    const char* icon;
};

// The operations of this page.
constexpr ActionRow kActions[] = {
    { "actionCreateFromDims", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Add slab\n(Dimensions)"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a new slab from dimensions"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a new slab with a fixed width and height."),
        ":/images/add_dimensions.png" },
    { "actionCopy", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Clone"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a copy"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a copy of the selected slab."),
        ":/images/clone_slab.png" },
    { "actionCreateFromMsr", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Add slab\n(Measurement)"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a new slab from Tracelon Measurement"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass",
            "Create a new slab where you have measured the outline of the slab with a Tracelon."),
        ":/images/add_tracelon.png" },
    { "actionCreateFromSetup", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Add slab\n(Setup)"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a new slab from a setup"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a new slab where you have placed the slab in your setup."),
        ":/images/add_setup.png" },
    { "actionAddLeftover", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Add\nleftover"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Add leftover from a nesting file"), "",
        ":/images/add_leftover.png" },
    { "actionCreateFromImage", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Add slab\n(Image)"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a new slab from an image."),
        QT_TRANSLATE_NOOP(
            "SlabInventoryFrameClass", "Create a new slab where you have an image made by a slab scanner."),
        ":/images/add_photo.png" },
    { "actionCreateFromPatternImage", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Add slab\n(Pattern)"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a new slab from a pattern image."),
        QT_TRANSLATE_NOOP(
            "SlabInventoryFrameClass", "Create a new slab where you have an image that represents a pattern."),
        ":/images/add_photo.png" },
    { "actionPrintQrCode", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Print\nQR code"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Create a PDF with QR codes to identify each slab"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass",
            "Create a PDF document with QR codes and information for each slab. The printed codes can be scanned "
            "with a smartphone to retrieve information about the slab."),
        ":/images/qrcode.png" },
    { "actionExportVantryLibrary", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Export Vantry\nlibrary"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Export the Slab library for use on a smartphone"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass",
            "Export the Slab library to a file that can be copied to a smartphone. The information for a slab can "
            "then be displayed on the smartphone by scanning a printed QR code."),
        ":/images/export_vantry_library.png" },
    { "actionExportImages", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Export\nslab images"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Export the slab images"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass",
            "Export the slab images of the current view or all slabs. The images are scaled to a fixed scale or "
            "size."),
        ":/images/export_images.png" },
    { "actionRemoveSelected", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Delete\nselected"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Delete the selected slab"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Delete the selected slab."), ":/images/remove.png" },
    { "actionRemoveVisible", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Delete\nall visible"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Delete all visible slabs"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Delete all visible slabs."), ":/images/remove_multiple.png" },
    { "actionManageFields", QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Manage\nfields"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass", "Change the table fields"),
        QT_TRANSLATE_NOOP("SlabInventoryFrameClass",
            "Add new fields or change name, type and other settings of your existing fields."),
        ":/images/settings.png" },
};

// QT_TRANSLATE_NOOP merely marks the table's texts for extraction, so the lookup happens here at
// run time and must name the same context. An empty text, such as the What's This of
// actionAddLeftover, gives an empty string without a lookup.
QString trForm(const char* text)
{
    return *text ? QCoreApplication::translate("SlabInventoryFrameClass", text) : QString();
}

// Compares the lists position by position, so moving a field counts as a change just as renaming
// one does. on_actionManageFields_triggered() skips the save when this returns true: an attribute
// added to SlabField and made editable must be compared here too, or an edit of it alone would be
// dropped.
bool sameFields(const std::vector<SlabField>& a, const std::vector<SlabField>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const SlabField& x = a[i];
        const SlabField& y = b[i];
        if (x.name != y.name || x.fieldId != y.fieldId || x.type != y.type || x.isMandatory != y.isMandatory
            || x.isEditable != y.isEditable || x.isVisible != y.isVisible)
            return false;
    }
    return true;
}

// The settings group of the list's state.
class FrameSettings {
public:
    FrameSettings()
    {
        // Groups nest, so the list's keys end up in SlabInventoryFrame below kModuleSlabCreator.
        // buildForm() reads and saveSettings() writes through this class, which keeps both on the
        // same group.
        m_settings.beginGroup(QString::fromLatin1(Keys::kModuleSlabCreator));
        m_settings.beginGroup(QStringLiteral("SlabInventoryFrame"));
    }
    QSettings& settings() { return m_settings; }

private:
    SlabInventorySettings m_settings;
};

// The library the output jobs name materials from; none while the program has not made the
// library module (the jobs then print the slabs' own material texts).
QString libraryPath()
{
    if (!LibraryModule::Module::exists())
        return QString();
    // The shared pointer keeps the library alive while its file name is read. A module without an
    // open library gives an empty path as well.
    const std::shared_ptr<LibraryModule::LibraryDatabase> library = LibraryModule::Module::instance().database();
    return library ? library->fileName() : QString();
}

QrPrintableFields printableFields(const std::vector<SlabField>& fields)
{
    QrPrintableFields printable;
    for (const SlabField& field : fields)
        if (isPrintableField(field))
            printable.emplace_back(field.fieldId, slabFieldName(field));
    return printable;
}

// The suffix a save filter "Name (*.pdf)" gives its files (".pdf"); empty for none.
QString filterSuffix(const QString& filter)
{
    // Searches from the end, so parentheses earlier in the filter's name do no harm. In "PDF Files
    // (*.pdf)" the copy starts behind "(*" and stops at the closing parenthesis, giving ".pdf";
    // with several patterns, as in "(*.png *.jpg)", it stops at the blank and gives ".png".
    const qsizetype open = filter.lastIndexOf(QLatin1String("(*"));
    if (open < 0)
        return QString();
    qsizetype end = open + 2;
    while (end < filter.size() && filter[end] != QLatin1Char(' ') && filter[end] != QLatin1Char(')'))
        ++end;
    return filter.mid(open + 2, end - open - 2);
}

// Where the question for the labels' file starts: the last file, where its folder still is;
// else the desktop folder, else the home folder. A start in a folder that is not there would
// stand as a name to save to in the dialog ("Desktop"), and Return would write that file.
QString labelFileStart(const QString& last)
{
    const QFileInfo stored(last);
    // The stored file itself may be gone: its folder is enough. A stored path that is a folder
    // counts too.
    if (!last.isEmpty() && (stored.isDir() || QFileInfo(stored.absolutePath()).isDir()))
        return last;
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QFileInfo(desktop).isDir() ? desktop : QDir::homePath();
}

} // namespace

SlabFieldSettingsDialog::SlabFieldSettingsDialog(std::vector<SlabField> fields, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SlabFieldSettingsDialogClass"));
    setWindowTitle(tr("Manage Fields"));
    resize(518, 420);
    std::vector<SlabField> standard = defaultSlabFields();
    for (SlabField& field : standard)
        field.name = slabFieldName(field).toStdString();
    m_editor = new Tqn::FieldSettingsWidget(
        std::move(fields), std::move(standard), { Tqn::SlabField::kName, Tqn::SlabField::kStatus }, this);
    auto* grid = new QGridLayout(this);
    grid->addWidget(m_editor, 0, 0, 1, 3);
    grid->setColumnStretch(0, 1);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    // A QDialog presses an auto-default button on Return; with that switched off for both buttons,
    // Return in one of the editor's inputs does not close the dialog.
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    grid->addWidget(ok, 1, 1);
    grid->addWidget(cancel, 1, 2);
    connect(ok, &QPushButton::clicked, this, &SlabFieldSettingsDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

std::vector<SlabField> SlabFieldSettingsDialog::fields() const
{
    return m_editor->fields();
}

// Keeps the dialog open while validate() returns a message, so the fields() of an accepted dialog
// have passed the editor's check.
void SlabFieldSettingsDialog::on_okButton_clicked()
{
    const QString message = m_editor->validate();
    if (!message.isEmpty()) {
        QMessageBox::critical(this, tr("Invalid input"), message, QMessageBox::Ok);
        return;
    }
    accept();
}

// Sets the title and the function that asks for a file to save; the form itself waits for
// activate(). The function returns an empty string when the user cancels, which callers have to
// test.
SlabInventoryFrame::SlabInventoryFrame(QWidget* parent)
    : Workshop::ModuleFrame(parent)
    , m_chooseSaveFile([](QWidget* owner, const QString& caption, const QString& start, const QString& filter) {
        QFileDialog dialog(owner, caption, QString(), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // A name typed without suffix gets the type's before the dialog asks about a file it
        // would replace.
        dialog.setDefaultSuffix(filterSuffix(filter).mid(1));
        // A start that is a folder opens that folder with no name proposed; a file path opens the
        // file's folder with its name filled in. Without the split a folder's own name could be
        // proposed as the file to save.
        const QFileInfo from(start);
        if (from.isDir()) {
            dialog.setDirectory(start);
        }
        else {
            dialog.setDirectory(from.absolutePath());
            dialog.selectFile(from.fileName());
        }
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
    })
{
    setWindowTitle(tr("Slab Creator", "Module name"));
}

SlabInventoryFrame::~SlabInventoryFrame() = default;

// May be called before or after the form is built: the functions are stored, then passed on at
// once if the list exists, else by buildForm().
void SlabInventoryFrame::setProjectQueries(SlabsOfFile slabsOfFile, SlabUsageCount usageCount)
{
    m_slabsOfFile = std::move(slabsOfFile);
    m_usageCount = std::move(usageCount);
    if (m_list)
        m_list->setProjectQueries(m_slabsOfFile, m_usageCount);
}

QIcon SlabInventoryFrame::icon() const
{
    return QIcon(QStringLiteral(":/images/slab_inventory.png"));
}

QAction* SlabInventoryFrame::action(const char* objectName) const
{
    for (QAction* a : m_actions) {
        if (a->objectName() == QLatin1String(objectName))
            return a;
    }
    return nullptr;
}

// Builds the action bar and the list. The order matters: the actions must exist before the list's
// signals are connected, because onFilterChanged() and onSelectionChanged() look them up and
// enable them without a null check. The list's state is restored after the connections, so a
// signal it sends then already reaches these handlers.
void SlabInventoryFrame::buildForm()
{
    Tqn::WaitCursorGuard cursor;
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_actionBar = new Workshop::ModuleActionBarWidget(this);
    m_actionBar->setObjectName(QStringLiteral("actionBarWidget"));
    layout->addWidget(m_actionBar);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(4, 4, 4, 4);
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    QPalette palette = frame->palette();
    // The colours are set for the three groups so that the frame stays white in an inactive window
    // and when it is disabled.
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Window, Qt::white);
    }
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    auto* inner = new QVBoxLayout(frame);
    inner->setContentsMargins(6, 6, 6, 6);
    m_list = new SlabListWidget(frame);
    m_list->setObjectName(QStringLiteral("slabWidget"));
    inner->addWidget(m_list);
    row->addWidget(frame);
    layout->addLayout(row, 1);

    m_actionBar->clear();
    for (const ActionRow& a : kActions) {
        auto* action = new QAction(QIcon(QString::fromLatin1(a.icon)), trForm(a.text), this);
        action->setObjectName(QString::fromLatin1(a.name));
        action->setToolTip(trForm(a.toolTip));
        action->setWhatsThis(trForm(a.whatsThis));
        m_actions.push_back(action);
    }
    m_actionBar->addAction(action("actionPrintQrCode"));
    m_actionBar->addAction(action("actionExportVantryLibrary"));
    m_actionBar->addAction(action("actionExportImages"));
    m_actionBar->addSeparator();
    for (const char* name : { "actionCreateFromDims", "actionCreateFromMsr", "actionCreateFromSetup",
             "actionCreateFromImage", "actionCreateFromPatternImage", "actionCopy", "actionAddLeftover" })
        m_actionBar->addAction(action(name));
    m_actionBar->addSeparator();
    m_actionBar->addAction(action("actionRemoveSelected"));
    m_actionBar->addAction(action("actionRemoveVisible"));
    m_actionBar->addSeparator();
    m_actionBar->addAction(action("actionManageFields"));
    m_actionBar->addStretch();
    connect(action("actionRemoveSelected"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionRemoveSelected_triggered);
    connect(action("actionRemoveVisible"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionRemoveVisible_triggered);
    connect(
        action("actionManageFields"), &QAction::triggered, this, &SlabInventoryFrame::on_actionManageFields_triggered);

    connect(
        action("actionPrintQrCode"), &QAction::triggered, this, &SlabInventoryFrame::on_actionPrintQrCode_triggered);
    connect(action("actionExportVantryLibrary"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionExportVantryLibrary_triggered);
    connect(
        action("actionExportImages"), &QAction::triggered, this, &SlabInventoryFrame::on_actionExportImages_triggered);

    connect(action("actionCreateFromDims"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionCreateFromDims_triggered);
    connect(action("actionCreateFromMsr"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionCreateFromMsr_triggered);
    connect(action("actionCreateFromSetup"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionCreateFromSetup_triggered);
    connect(action("actionCreateFromImage"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionCreateFromImage_triggered);
    connect(action("actionCreateFromPatternImage"), &QAction::triggered, this,
        &SlabInventoryFrame::on_actionCreateFromPatternImage_triggered);
    connect(action("actionCopy"), &QAction::triggered, this, &SlabInventoryFrame::on_actionCopy_triggered);
    connect(
        action("actionAddLeftover"), &QAction::triggered, this, &SlabInventoryFrame::on_actionAddLeftover_triggered);

    connect(m_list, &SlabListWidget::filterChanged, this, &SlabInventoryFrame::onFilterChanged);
    connect(m_list, &SlabListWidget::selectionChanged, this, &SlabInventoryFrame::onSelectionChanged);
    connect(m_list, &SlabListWidget::openProjectList, this, &SlabInventoryFrame::onOpenProjectList);
    connect(m_list, &SlabListWidget::editProperties, this, &SlabInventoryFrame::onEditProperties);
    connect(m_list, &SlabListWidget::editDefects, this, &SlabInventoryFrame::onEditDefects);
    m_list->setProjectQueries(m_slabsOfFile, m_usageCount);
    FrameSettings stored;
    m_list->restoreState(stored.settings());
    m_list->configure(windowTitle(),
        SlabListWidget::Editable | SlabListWidget::DefectsEditable | SlabListWidget::FullView
            | SlabListWidget::ExportButton | SlabListWidget::Summary);
    // Sets the first state of the actions directly, without relying on the list to have sent a
    // signal.
    onFilterChanged();
    onSelectionChanged();
}

// Builds the form on the first call and brings the list up to date on each one. The two handlers
// run after the update, so the actions fit the refreshed list whether or not it sent a signal.
void SlabInventoryFrame::activate()
{
    if (!m_list)
        buildForm();
    m_list->updateList();
    onFilterChanged();
    onSelectionChanged();
    emit updateWindowTitle(QString());
}

// Without a form there is no state to save, and writing nothing keeps what was stored before.
void SlabInventoryFrame::saveSettings()
{
    if (!m_list)
        return;
    FrameSettings stored;
    m_list->saveState(stored.settings());
}

Workshop::SettingsPageList SlabInventoryFrame::settingsPages(QWidget* parent)
{
    const auto [page, title] = Module::instance().settingsPage(parent);
    return { { page, title } };
}

// The path goes straight to the list, so the call has no effect until activate() has built the
// form.
void SlabInventoryFrame::filterSlabList(const Workshop::ExplorerPath& path)
{
    if (m_list)
        m_list->showSlabsOfFile(path);
}

// Enables what depends on the database and on the rows in view. Deleting the visible slabs needs a
// table model with at least one row, while managing fields and creating slabs need just an open
// database.
void SlabInventoryFrame::onFilterChanged()
{
    if (!m_list)
        return;
    const bool built = m_list->database() != nullptr;
    action("actionRemoveVisible")->setEnabled(built && m_list->tableModel() && m_list->tableModel()->rowCount() > 0);
    action("actionManageFields")->setEnabled(built);
    // Every creation needs the slab list's database; without one the buttons wait for it.
    for (const char* name : { "actionCreateFromDims", "actionCreateFromMsr", "actionCreateFromSetup",
             "actionCreateFromImage", "actionCreateFromPatternImage", "actionAddLeftover" })
        action(name)->setEnabled(built);
}

// An item number of 0 means that there is no current slab. Cloning needs the database too, since
// it reads the source slab from it.
void SlabInventoryFrame::onSelectionChanged()
{
    if (!m_list)
        return;
    action("actionRemoveSelected")->setEnabled(m_list->currentSlabId().item != 0);
    action("actionCopy")->setEnabled(m_list->currentSlabId().item != 0 && m_list->database() != nullptr);
    action("actionManageFields")->setEnabled(m_list->database() != nullptr);
}

void SlabInventoryFrame::onOpenProjectList()
{
    emit openProjectList(m_list ? m_list->currentSlabId() : Tqn::LibraryId());
}

void SlabInventoryFrame::showError(const QString& message)
{
    QMessageBox::critical(this, windowTitle(), message, QMessageBox::Ok);
}

// Returns true when Delete was clicked; Escape and closing the box count as Cancel. Callers pass
// false for deleteIsDefault when project files plan the slabs, so that Return alone does not
// delete them.
bool SlabInventoryFrame::confirmDeletion(const QString& question, bool deleteIsDefault)
{
    QMessageBox ask(QMessageBox::Question, windowTitle(), question, QMessageBox::NoButton, this);
    QPushButton* remove = ask.addButton(tr("Delete"), QMessageBox::AcceptRole);
    QPushButton* cancel = ask.addButton(tr("Cancel"), QMessageBox::RejectRole);
    ask.setDefaultButton(deleteIsDefault ? remove : cancel);
    ask.setEscapeButton(cancel);
    ask.exec();
    return ask.clickedButton() == remove;
}

// Returns the open database, or shows a message and returns null, so that callers can simply
// leave. exists() is tested first so that instance() is not called without a module. The pointer
// should not be relied on across a dialog, whose event loop gives the database a chance to be
// replaced.
SlabDatabase* SlabInventoryFrame::openDatabase()
{
    SlabDatabase* database = Module::exists() ? Module::instance().database() : nullptr;
    if (!database)
        showError(tr("The slab list is not open."));
    return database;
}

// Shared by the five creation actions, which differ in the mode alone. The dialog object outlives
// the loop's passes, so after a failed save it opens again with what was entered; the loop ends on
// success or when the dialog is not accepted.
void SlabInventoryFrame::createSlab(CreationMode mode)
{
    SlabDatabase* database = openDatabase();
    if (!database)
        return;
    CreateSlabDialog dialog(mode, database->cache().fields(), this);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Stands outside the try block so that the catch can release it before the message box,
        // which would otherwise show under the wait cursor. Its scope is one pass, so it has ended
        // before the dialog opens again.
        Tqn::WaitCursorGuard cursor;
        try {
            // The database may have been replaced while the wizard was open.
            database = Module::instance().database();
            // Caught below in this same pass, so a closed list gives a message and brings the
            // wizard back with its input.
            if (!database)
                throw SlabDatabase::Error(tr("The slab list is not open."));
            SlabCreator& creator = *dialog.slabCreator();
            const Tqn::SlabStatus& status = creator.status();
            const QByteArray image = creator.encodeImage();
            const Tqn::LibraryId id = database->createSlab(
                creator.slab(), SlabStatusCounts { status.available, status.reserved, status.sold }, image);
            if (m_list)
                m_list->selectSlabs({ id });
            return;
        }
        catch (const SlabDatabase::Error& error) {
            cursor.release();
            QMessageBox::critical(this, dialog.windowTitle(), error.message(), QMessageBox::Ok);
        }
    }
}

void SlabInventoryFrame::on_actionCreateFromDims_triggered()
{
    createSlab(CreationMode::Dimensions);
}

void SlabInventoryFrame::on_actionCreateFromMsr_triggered()
{
    createSlab(CreationMode::Measurement);
}

void SlabInventoryFrame::on_actionCreateFromSetup_triggered()
{
    createSlab(CreationMode::Setup);
}

void SlabInventoryFrame::on_actionCreateFromImage_triggered()
{
    createSlab(CreationMode::Image);
}

void SlabInventoryFrame::on_actionCreateFromPatternImage_triggered()
{
    createSlab(CreationMode::Pattern);
}

// Clones the current slab: reads it, lets the user change the copy, then stores it as a new slab
// that refers to the same image number. The chosen quantity becomes the available count, while
// reserved and sold start at 0. Because the image number is tied to the stock, the method gives up
// when that has changed during the dialog, unlike createSlab(), which writes to whichever database
// is open by then.
void SlabInventoryFrame::on_actionCopy_triggered()
{
    SlabDatabase* database = openDatabase();
    const Tqn::LibraryId id = m_list ? m_list->currentSlabId() : Tqn::LibraryId();
    if (!database || id.item == 0)
        return;
    // Optional because the dialog is built inside the try block, where reading the slab may throw,
    // yet has to live on through the loop after it.
    std::optional<CloneSlabDialog> dialog;
    int32_t imageNumber = 0;
    // The image number names a file of this stock only.
    const OpenedSlabStock stock(database);
    try {
        Tqn::WaitCursorGuard cursor;
        imageNumber = database->cache().imageId(id);
        dialog.emplace(this, database->cache().fields(), database->readSlab(id));
    }
    catch (const SlabDatabase::Error& error) {
        showError(error.message());
        return;
    }
    for (;;) {
        if (dialog->exec() != QDialog::Accepted)
            return;
        Tqn::WaitCursorGuard cursor;
        try {
            // The two checks end differently. With no database open the error is shown and the
            // dialog comes back for another try; when the remembered stock is no longer the
            // current one, the method ends, since the image number means nothing in another stock.
            if (!Module::instance().database())
                throw SlabDatabase::Error(tr("The slab list is not open."));
            database = stock.current();
            if (!database) {
                cursor.release();
                QMessageBox::critical(this, dialog->windowTitle(), slabListChangedMessage(), QMessageBox::Ok);
                return;
            }
            // Slabs of one name are told apart only by their number: a clone under its source's
            // name (what the dialog offers) or another slab's is taken only when meant.
            const QString name = QString::fromStdString(dialog->slab().name);
            // Checked at each attempt, because the name can change between attempts. No is the
            // default answer and leads back to the dialog with its contents kept.
            if (!cachedSlabsNamed(database->cache().connection(), name).empty()) {
                cursor.release();
                const QMessageBox::StandardButton answer = QMessageBox::question(this, dialog->windowTitle(),
                    tr("The slab list already holds a slab named '%1'.\nSlabs of one name can only be told apart "
                       "by their number.\n\nCreate the clone under this name anyway?")
                        .arg(name),
                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
                if (answer != QMessageBox::Yes)
                    continue;
            }
            // The clone shares the source's image file.
            const Tqn::LibraryId created
                = database->createSlab(dialog->slab(), SlabStatusCounts { dialog->quantity(), 0, 0 }, imageNumber);
            if (m_list)
                m_list->selectSlabs({ created });
            return;
        }
        catch (const SlabDatabase::Error& error) {
            cursor.release();
            QMessageBox::critical(this, dialog->windowTitle(), error.message(), QMessageBox::Ok);
        }
    }
}

// Creates slabs from the leftovers of a nesting file. A file reader set on the frame is handed to
// the dialog, and the list's file filter, where there is one, becomes the dialog's starting path.
void SlabInventoryFrame::on_actionAddLeftover_triggered()
{
    SlabDatabase* database = openDatabase();
    if (!database)
        return;
    AddSlabLeftoverDialog dialog(database, this);
    if (m_leftoverFileReader)
        dialog.setFileReader(m_leftoverFileReader);
    const Workshop::ExplorerPath path = m_list ? m_list->fileFilterPath() : Workshop::ExplorerPath();
    if (!path.isEmpty()) {
        dialog.browseWidget()->setPath(path);
        dialog.onPathChanged();
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The pages name image files of the stock the dialog read them from.
    database = dialog.stock().current();
    // current() gives null for a closed list as well as for a replaced one; asking the module
    // which it was picks the message. The dialog's pages are given up in both cases.
    if (!database) {
        QMessageBox::critical(this, dialog.windowTitle(),
            Module::instance().database() ? slabListChangedMessage() : tr("The slab list is not open."),
            QMessageBox::Ok);
        return;
    }
    Tqn::WaitCursorGuard cursor;
    const std::vector<Tqn::LibraryId> created = dialog.createSlabs(*database);
    if (m_list && !created.empty())
        m_list->selectSlabs(created);
}

// Edits the defects on a copy of the slab and stores them with a new thumbnail. Errors thrown
// while the entry is opened end in the outer catch. trySave() instead returns its refusal as a
// result, which keeps the entry, and with it the lock, alive for the next attempt.
void SlabInventoryFrame::onEditDefects()
{
    SlabDatabase* database = openDatabase();
    const Tqn::LibraryId id = m_list ? m_list->currentSlabId() : Tqn::LibraryId();
    if (!database || id.item == 0)
        return;
    try {
        // The cursor covers the reading and the building of the dialog but must end before the
        // dialog is shown. As an optional it can be reset there while entry and slab stay in
        // scope.
        std::optional<Tqn::WaitCursorGuard> cursor(std::in_place);
        // The file stays locked while the dialog is open and is released however it ends.
        SlabFileEntry entry = database->beginEdit(id, true);
        // The dialog works on this copy through the pointer, so the copy is declared first and
        // outlives it. The entry takes the result over after the dialog is accepted, and a
        // cancelled dialog leaves it alone.
        Tqn::Slab slab = entry.content.slab;
        EditSlabDefectsDialog dialog(&slab, this);
        cursor.reset();
        // A save the folder refuses brings the dialog back with what was drawn, the slab still
        // locked, until it is stored or cancelled.
        for (;;) {
            if (dialog.exec() != QDialog::Accepted)
                return;
            Tqn::WaitCursorGuard saving;
            entry.content.slab = slab;
            // Must follow the assignment above: made from the slab just taken over, the thumbnail
            // matches the defects that are saved with it.
            entry.content.thumbnail = makeSlabThumbnail(entry.content.slab);
            entry.changeFlags |= SlabChange::kMaterial;
            const Tqn::Result<bool> saved = database->trySave(entry);
            if (saved)
                return;
            saving.release();
            QMessageBox::critical(this, windowTitle(), saved.message(), QMessageBox::Ok);
        }
    }
    catch (const SlabDatabase::Error& error) {
        showError(error.message());
    }
}

// Edits the field values, material and status counts of the current slab. Each attempt rebuilds
// the entry from the content first read plus the dialog's present input, so nothing of a refused
// attempt is carried into the next.
void SlabInventoryFrame::onEditProperties()
{
    SlabDatabase* database = openDatabase();
    const Tqn::LibraryId id = m_list ? m_list->currentSlabId() : Tqn::LibraryId();
    if (!database || id.item == 0)
        return;
    try {
        // The file stays locked while the dialog is open and is released however it ends.
        SlabFileEntry entry = database->beginEdit(id, false);
        const SlabFileContent read = entry.content;
        EditSlabPropertiesDialog dialog(this, database->cache().fields(), entry);
        // Counts whose selling of a planned slab was confirmed: asked once, not at each try.
        std::optional<SlabStatusCounts> confirmed;
        // A save the folder refuses brings the dialog back with everything typed, the slab
        // still locked, until it is stored or cancelled.
        for (;;) {
            if (dialog.exec() != QDialog::Accepted)
                return;
            // Without this reset, a value changed in a refused attempt and then put back in the
            // dialog could still be stored, and change flags set for it would remain.
            entry.content = read;
            entry.changeFlags = {};
            setSlabProperties(entry, dialog.properties());
            // The dialog need not have a material widget. Id and text are both compared, since one
            // can differ while the other is the same, and the entry's material is left alone when
            // neither has changed.
            if (EditMaterialWidget* material = dialog.materialWidget()) {
                const QString name = material->currentText();
                const Tqn::LibraryId materialId = material->materialId();
                if (materialId != entry.content.slab.materialId
                    || name.toStdString() != slabFieldValue(entry, Tqn::SlabField::kMaterial).text())
                    setSlabMaterial(entry, materialId, name);
            }
            // A No to selling a planned slab keeps its counts; the other edits are still stored.
            const SlabStatusCounts counts = dialog.statusCounts();
            // Traced with 1 sold as read: a change to 2 goes to confirmSlabUse(), and on a No the
            // entry keeps its 1 while the field edits are still saved. Changing just the other
            // counts, or lowering sold to 0, is taken without a question. A second attempt with
            // the same confirmed counts skips the question; different counts that sell more than
            // was read ask again.
            if (dialog.hasStatus() && !(counts == read.status)
                && (counts.sold <= read.status.sold || (confirmed && *confirmed == counts)
                    || confirmSlabUse(
                        this, windowTitle(), SlabUse::Sell, QString::fromStdString(read.slab.name), slabUsersOf(id)))) {
                confirmed = counts;
                entry.content.status = counts;
                entry.changeFlags |= SlabChange::kStatus;
            }
            Tqn::WaitCursorGuard cursor;
            const Tqn::Result<bool> saved = database->trySave(entry);
            if (saved)
                return;
            cursor.release();
            QMessageBox::critical(this, windowTitle(), saved.message(), QMessageBox::Ok);
        }
    }
    catch (const SlabDatabase::Error& error) {
        showError(error.message());
    }
}

// Returns silently when no database is open or no slab is current. Nothing is changed before the
// question is answered with Delete, and the wait cursor starts after it, so the box shows with the
// normal one.
void SlabInventoryFrame::on_actionRemoveSelected_triggered()
{
    SlabDatabase* database = Module::instance().database();
    const Tqn::LibraryId id = m_list ? m_list->currentSlabId() : Tqn::LibraryId();
    if (!database || id.item == 0)
        return;
    // A slab that project files plan is named with them, and then it takes a Delete on purpose.
    const std::vector<Workshop::ExplorerPath> users = slabUsersOf(id);
    if (users.empty() ? !confirmDeletion(tr("Are you sure you want to delete the selected slab?"))
                      : !confirmDeletion(slabUsersQuestion(SlabUse::Delete,
                                             QString::fromStdString(database->cache().slab(id).name), users),
                          false))
        return;
    Tqn::WaitCursorGuard cursor;
    if (!database->deleteSlabs({ id })) {
        cursor.release();
        showError(tr("Cannot delete the selected slab."));
    }
}

// Deletes the slabs that the list's filter matches. The ids are read before the question, so the
// number shown, the planned slabs named and the slabs deleted are one set even if the view changes
// while the question is open.
void SlabInventoryFrame::on_actionRemoveVisible_triggered()
{
    SlabDatabase* database = Module::instance().database();
    if (!database || !m_list)
        return;
    const Tqn::FilterClause filter = m_list->currentFilter();
    QString sql = QStringLiteral("SELECT id FROM ") + QString::fromLatin1(Workshop::Db::kSlabsTable);
    // An empty filter text leaves out the WHERE and so selects the whole table. The filter's
    // values are bound, not written into the statement, so text and values have to come from the
    // same clause.
    if (!filter.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.text;
    QSqlQuery query = Tqn::execBoundQuery(database->cache().connection(), sql, filter.values);
    std::vector<Tqn::LibraryId> ids;
    while (query.next())
        ids.push_back(Tqn::LibraryId::fromByteArray(query.value(0).toByteArray()));
    // Ends the select before the question is shown and the deletion starts, so that it does not
    // stay active on the cache's connection meanwhile.
    query.finish();
    QString question = tr("Are you sure you want to delete all slabs in the current view?") + QStringLiteral("\n\n")
        + tr("%1 slabs will be deleted.").arg(ids.size());
    // The planned ones among them are named with their files, in the list's order.
    std::map<Tqn::LibraryId, std::vector<Workshop::ExplorerPath>> users = slabUsersOf(ids);
    std::vector<PlannedSlab> planned;
    // Walks the ids rather than the map, which is sorted by id, to keep the order of the query.
    // The paths can be moved out because the map is not used afterwards.
    for (const Tqn::LibraryId& id : ids) {
        const auto found = users.find(id);
        if (found != users.end())
            planned.push_back({ QString::fromStdString(database->cache().slab(id).name), std::move(found->second) });
    }
    if (!planned.empty())
        question += QStringLiteral("\n\n") + plannedSlabsText(SlabUse::Delete, planned) + QStringLiteral("\n\n")
            + tr("Those files will plan slabs that no longer exist.");
    if (!confirmDeletion(question, planned.empty()))
        return;
    Tqn::WaitCursorGuard cursor;
    if (!database->deleteSlabs(ids)) {
        cursor.release();
        showError(tr("Some slabs could not be removed."));
    }
}

// Edits the definitions of the slab fields. The file object from beginEditFields() is held while
// the dialog is open and is then handed over to saveFields(). Cancelling, or accepting without a
// change, returns before the list's models are touched.
void SlabInventoryFrame::on_actionManageFields_triggered()
{
    SlabDatabase* database = Module::instance().database();
    if (!database || !m_list)
        return;
    try {
        SlabFieldsFile file = database->beginEditFields();
        SlabFieldSettingsDialog dialog(file.fields(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        std::vector<SlabField> fields = dialog.fields();
        if (sameFields(fields, file.fields()))
            return;
        Tqn::WaitCursorGuard cursor;
        // Prepares the list for the change and lets go of its models, which were built for the old
        // fields, before the new ones are written.
        m_list->onBeginPropertiesChange();
        m_list->releaseModels();
        // Its destructor rebuilds the list on success and on a throw alike, so a failed save does
        // not leave it without models. Declared after the cursor guard, it is destroyed first: the
        // rebuild still runs under the wait cursor, and both are done before a catch block shows
        // its message.
        struct Rebuild {
            SlabListWidget* list;
            ~Rebuild() { list->updateList(); }
        } rebuild { m_list };
        if (!file.setFields(std::move(fields)))
            throw SlabDatabase::Error(tr("Cannot save the fields."));
        database->saveFields(std::move(file));
    }
    catch (const SlabDatabase::Error& error) {
        showError(error.message());
    }
    catch (const std::exception&) {
        showError(tr("An unexpected error occurred."));
    }
}

// Counts the slabs a filter matches; an empty clause counts the whole library. Without a database,
// or when the query gives no row, the result is 0, and a library count of 0 makes the two exports
// stop with a message.
int SlabInventoryFrame::countSlabs(const Tqn::FilterClause& filter) const
{
    SlabDatabase* database = Module::instance().database();
    if (!database)
        return 0;
    QString sql = QStringLiteral("SELECT COUNT(id) FROM ") + QString::fromLatin1(Workshop::Db::kSlabsTable);
    if (!filter.text.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter.text;
    QSqlQuery query = Tqn::execBoundQuery(database->cache().connection(), sql, filter.values);
    return query.next() ? query.value(0).toInt() : 0;
}

// Asks for the label settings, then for the target file, and runs the print job. The current slab
// and the filter are taken before the dialog opens, so the job gets the same selection that the
// dialog's counts were made from. Cancelling either question ends the method before the path is
// remembered.
void SlabInventoryFrame::on_actionPrintQrCode_triggered()
{
    SlabDatabase* database = Module::instance().database();
    if (!database || !m_list)
        return;
    const QrPrintableFields fields = printableFields(database->cache().fields());
    const Tqn::LibraryId current = m_list->currentSlabId();
    const Tqn::FilterClause filter = m_list->currentFilter();
    // The first three numbers count the current slab, the current view and the whole library. The
    // first is 1 or 0, as the list has at most one current slab.
    PrintSlabQrCodeDialog dialog(current.item != 0 ? 1 : 0, countSlabs(filter), countSlabs(Tqn::FilterClause()), fields,
        recommendedMinimumQrSize(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SlabInventorySettings settings;
    settings.beginGroup(QStringLiteral("SlabInventoryFrame"));
    const QString start = labelFileStart(settings.value(QString::fromLatin1(Keys::Slabs::kPrintQrCodePath)).toString());
    const QString caption = tr("Save as PDF");
    const QString pdf = Tqn::Suffix::Pdf.toString();
    QString path = m_chooseSaveFile(this, caption, start, tr("PDF Files") + QStringLiteral(" (*%1)").arg(pdf));
    // A folder, or the start folder handed back as it was, names no file to write.
    if (path.isEmpty() || QFileInfo(path).isDir())
        return;
    // A name with another suffix gets past the file dialog's default suffix: "labels.txt" becomes
    // "labels.txt.pdf" here, a file that may exist without the user having been asked about it.
    if (!Tqn::hasSuffix(path, Tqn::Suffix::Pdf)) {
        path += pdf;
        // The question the file dialog asked was about the name without the suffix.
        if (QFileInfo::exists(path)
            && QMessageBox::question(this, caption,
                   tr("\"%1\" already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                != QMessageBox::Yes)
            return;
    }
    // Stored before the job runs, so the next question starts from this path even when the
    // printing fails.
    settings.setValue(QString::fromLatin1(Keys::Slabs::kPrintQrCodePath), path);
    QrPrintRequest request;
    request.cachePath = database->cachePath();
    request.libraryPath = libraryPath();
    request.target = path;
    request.layout = dialog.currentPageLayout();
    request.stickersToSkip = dialog.stickersToSkip();
    request.perSlabInstance = dialog.perSlabInstance();
    request.slabs.scope = dialog.scope();
    request.slabs.selected = current;
    request.slabs.filter = filter;
    const JobState state = runQrPrint(this, dialog.windowTitle(), request);
    // A state other than Failed and Finished ends without a message and without opening the PDF.
    if (state == JobState::Failed)
        QMessageBox::critical(this, dialog.windowTitle(), QrLabelPrintJob::failureText(), QMessageBox::Ok);
    else if (state == JobState::Finished)
        Workshop::openUrl(QUrl::fromLocalFile(path));
}

// Exports the library to a file for smartphones. An empty library is refused before the dialog
// opens; an empty view is not, since the dialog also offers the whole library.
void SlabInventoryFrame::on_actionExportVantryLibrary_triggered()
{
    SlabDatabase* database = Module::instance().database();
    if (!database || !m_list)
        return;
    const QString title = tr("Export Vantry Library");
    const int libraryCount = countSlabs(Tqn::FilterClause());
    if (libraryCount == 0) {
        QMessageBox::critical(
            this, title, tr("Nothing to export.\nThe Slab library does not contain any slabs."), QMessageBox::Ok);
        return;
    }
    const Tqn::FilterClause filter = m_list->currentFilter();
    ExportVantryLibraryDialog dialog(countSlabs(filter), libraryCount, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    VantryExportRequest request;
    request.cachePath = database->cachePath();
    request.libraryPath = libraryPath();
    request.target = dialog.filePath();
    request.visibleFieldsOnly = dialog.visibleFieldsOnly();
    request.slabs.scope = dialog.exportCurrentView() ? SlabSelection::Scope::View : SlabSelection::Scope::Library;
    request.slabs.filter = filter;
    if (runVantryExport(this, title, request) == JobState::Failed)
        QMessageBox::critical(this, title, tr("Cannot create the library."), QMessageBox::Ok);
}

// Writes the slab images of the view or the library into a folder. The dialog is built ahead of
// the test for an empty library because its title heads that message.
void SlabInventoryFrame::on_actionExportImages_triggered()
{
    SlabDatabase* database = Module::instance().database();
    if (!database || !m_list)
        return;
    const Tqn::FilterClause filter = m_list->currentFilter();
    const int libraryCount = countSlabs(Tqn::FilterClause());
    const int viewCount = countSlabs(filter);
    ExportSlabImagesDialog dialog(viewCount, libraryCount, this);
    if (libraryCount == 0) {
        QMessageBox::critical(this, dialog.windowTitle(),
            tr("Nothing to export.\nThe Slab library does not contain any slabs."), QMessageBox::Ok);
        return;
    }
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        // mkpath() also succeeds for a folder that is already there. A failure brings the dialog
        // back with its input so that another folder can be chosen. The separators are converted
        // because Qt's paths use slashes, while the dialog's text may hold the platform's own.
        if (QDir().mkpath(QDir::fromNativeSeparators(dialog.folder())))
            break;
        QMessageBox::critical(this, dialog.windowTitle(),
            tr("Cannot create the output folder.\nThe path is inaccessible or you have no write permission."),
            QMessageBox::Ok);
    }
    ImageExportRequest request;
    request.cachePath = database->cachePath();
    request.folder = QDir::fromNativeSeparators(dialog.folder());
    request.suffix = dialog.fileSuffix();
    request.size = dialog.imageSize();
    request.slabs.scope = dialog.exportCurrentView() ? SlabSelection::Scope::View : SlabSelection::Scope::Library;
    request.slabs.filter = filter;
    // The module's database outlives the job: the wait dialog is modal while it runs.
    request.readImage = [database](int32_t number) { return database->readImageFile(number); };
    const JobState state
        = runImageExport(this, dialog.windowTitle(), request, dialog.exportCurrentView() ? viewCount : libraryCount);
    // Opens the folder after any outcome but a failure, whereas the QR print opens its PDF just
    // when the job has finished.
    if (state != JobState::Failed)
        Workshop::openUrl(QUrl::fromLocalFile(request.folder));
}

} // namespace SlabInventoryModule
