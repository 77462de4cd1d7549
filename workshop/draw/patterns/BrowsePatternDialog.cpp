/*
 * Shows the patterns of a PatternDatabase as searchable, filtered thumbnails and lets the user
 * manage them, pick one or export several. One form serves all three modes: the constructor builds
 * it whole, then hides and connects parts by mode. The button handlers turn the list's selection
 * into record ids and load, change or write those patterns through PatternDatabase, so the list
 * model is never edited directly. After a change the model is reloaded first and the buttons are
 * then set from the new selection. The editor and the file choosers are callables held by the
 * dialog; without an editor, adding, editing and cloning do nothing.
 */
#include "workshop/draw/patterns/BrowsePatternDialog.h"

#include "base/text/ValueFormatter.h"
#include "basegui/CursorGuards.h"
#include "widgets/db/PropertyTable.h"
#include "widgets/filters/Filter.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/draw/panels/DrawIcons.h"
#include "workshop/draw/panels/DrawingModuleSettings.h"
#include "workshop/draw/patterns/DrawPatternKeys.h"
#include "workshop/draw/patterns/ImportPatternDialog.h"
#include "workshop/draw/patterns/PatternDatabase.h"
#include "workshop/draw/patterns/PatternListModel.h"
#include "workshop/draw/patterns/PatternThumbnail.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cstdint>

namespace DrawingModule {

namespace {

// All modes keep their window geometry, splitter sizes and last export folder in this one group.
const QString kBrowseGroup = QString::fromLatin1(Workshop::Keys::Draw::kBrowsePatternDialog);
const QString kBrowseGeometryKey = QString::fromLatin1(Workshop::Keys::kWindowGeometry);
const QString kBrowseSplitterKey = QString::fromLatin1(Workshop::Keys::kSplitter);
const QString kLastExportFolderKey = QString::fromLatin1(Workshop::Keys::Draw::kLastExportFolder);
// Text in the form that intListFromVariant() reads: the filter on the left gets 100 and the list
// 300 until the user's own sizes have been stored.
const QString kDefaultSplitterSizes = QStringLiteral("100, 300");
const QString kBrowseSelectionStyle
    = QStringLiteral("selection-background-color: rgb(105, 169, 211);\nselection-color: rgb(255, 255, 255);");
constexpr int kIconButtonSide = 24;

// In the select and export modes CustomizeWindowHint drops the platform's default title bar
// buttons, and the two hints after it bring back just the title and the close button.
Qt::WindowFlags browseWindowFlags(BrowsePatternDialog::Mode mode)
{
    if (mode == BrowsePatternDialog::Mode::Manage)
        return Qt::Dialog;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}

// Maps whatever is not a usable id to 0, which callers read as "no pattern": text, zero, negative
// numbers and values above INT32_MAX. So 2147483648 gives 0 instead of wrapping to a negative
// number in the cast.
int32_t idOfRecord(const QVariant& recordId)
{
    bool isNumber = false;
    const qlonglong id = recordId.toLongLong(&isNumber);
    return isNumber && id > 0 && id <= INT32_MAX ? static_cast<int32_t>(id) : 0;
}

} // namespace

// Creates the widgets first, then sets what the mode shows, then connects, and only then filters
// the model. The handlers use the list, the search field and the buttons, so none of them may run
// before buildForm().
BrowsePatternDialog::BrowsePatternDialog(PatternDatabase& db, Mode mode, const QString& title, QWidget* parent)
    : QDialog(parent, browseWindowFlags(mode))
    , m_db(&db)
    , m_mode(mode)
    , m_model(std::make_unique<PatternListModel>(db, patternListColumns(db)))
    , m_openFile(openPatternFileDialog())
    , m_saveFile(savePatternFileDialog())
{
    buildForm();
    // Extra width goes to the right-hand side with the list; the filter keeps its size when the
    // window grows.
    m_splitter->setStretchFactor(1, 1);
    // Must come before the connection to selectionModel() below: the view gets a new selection
    // model with each setModel(), and a connection to an earlier one would never fire.
    m_listView->setModel(m_model.get());
    m_listView->setFocus();

    const bool isSelect = mode == Mode::Select;
    const bool isManage = mode == Mode::Manage;
    const bool isExport = mode == Mode::Export;
    m_exportInstruction->setVisible(isExport);
    m_exportButton->setVisible(isExport);
    for (QPushButton* button : m_manageButtons)
        button->setVisible(isManage);
    m_okButton->setVisible(isSelect);
    m_cancelButton->setVisible(isSelect || isExport);

    // A double click means "take this one" and so is connected only where picking is the purpose.
    if (isSelect)
        connect(m_listView, &QListView::doubleClicked, this, &BrowsePatternDialog::on_okButton_clicked);
    if (isManage)
        connect(m_listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &BrowsePatternDialog::onSelectionChanged);
    // Each click switches one pattern on or off, so several can be gathered without holding a key.
    if (isExport)
        m_listView->setSelectionMode(QAbstractItemView::MultiSelection);
    connect(m_searchEdit, &QLineEdit::textChanged, this, &BrowsePatternDialog::onFilterChanged);
    // Clearing the field emits textChanged, so the list is filtered again through the connection
    // above.
    connect(m_clearSearchButton, &QPushButton::clicked, m_searchEdit, &QLineEdit::clear);
    connect(m_filter, &Tqn::FilterGroupBox::filterChanged, this, &BrowsePatternDialog::onFilterChanged);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connects slots called on_<object name>_<signal> to the children with that object name. The
    // names given in buildForm() are therefore part of the wiring: after changing one, the button
    // still compiles and shows but does nothing. The cancel and clear buttons have no such slot
    // and are connected by hand above.
    QMetaObject::connectSlotsByName(this);

    // Filled in only as far as fieldName() and the filter need it, to offer a yes/no filter on the
    // column of the repeats field.
    Tqn::PropertyInfo repeats;
    repeats.fieldId = PatternDatabase::kRepeatsField;
    repeats.type = Tqn::PropertyType::YesNo;
    m_filter->addFilterItemForType(Tqn::PropertyTable::columnNameOfId(PatternDatabase::kRepeatsField),
        PatternDatabase::fieldName(repeats), Tqn::PropertyType::YesNo);

    // Gives the model its first filter, from the search field and filter box as they stand at the
    // start.
    onFilterChanged();
    onSelectionChanged();
    setWindowTitle(title);
}

BrowsePatternDialog::~BrowsePatternDialog()
{
    // The view goes with the dialog after the model: detach it first.
    m_listView->setModel(nullptr);
}

// Also enters the button in m_manageButtons, the list the constructor uses to show or hide the
// tool buttons. A button made here therefore appears in manage mode only, and its object name must
// match its slot.
QPushButton* BrowsePatternDialog::addIconButton(
    const char* objectName, const char* iconFile, const QString& toolTip, const QString& whatsThis, QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFixedSize(kIconButtonSide, kIconButtonSide);
    button->setFlat(true);
    // In a QDialog, Enter in the search field would otherwise press an auto-default button, for
    // instance delete.
    button->setAutoDefault(false);
    button->setIcon(drawIcon(QString::fromLatin1(iconFile)));
    button->setToolTip(toolTip);
    button->setWhatsThis(whatsThis);
    m_manageButtons.push_back(button);
    return button;
}

// Makes the widgets for all modes and connects nothing. Everything gets a Qt parent, which deletes
// it, so the members set here are plain pointers that don't own.
void BrowsePatternDialog::buildForm()
{
    setObjectName(QStringLiteral("BrowsePatternDialog"));
    resize(800, 600);
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(12);

    auto* splitterRow = new QHBoxLayout;
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splitter"));
    // Neither side can be dragged down to nothing, so the filter and the list stay reachable.
    m_splitter->setChildrenCollapsible(false);
    m_filter = new Tqn::FilterGroupBox(m_splitter);
    m_filter->setObjectName(QStringLiteral("filterGroupBox"));
    m_filter->setTitle(QCoreApplication::translate("BrowsePatternDialog", "Filter"));
    m_splitter->addWidget(m_filter);

    auto* right = new QWidget(m_splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);

    m_exportInstruction = new QWidget(right);
    m_exportInstruction->setObjectName(QStringLiteral("exportInstructionWidget"));
    auto* instructionLayout = new QHBoxLayout(m_exportInstruction);
    instructionLayout->setContentsMargins(0, 0, 0, 0);
    auto* arrow = new QLabel(m_exportInstruction);
    arrow->setObjectName(QStringLiteral("label"));
    arrow->setFixedSize(kIconButtonSide, kIconButtonSide);
    arrow->setPixmap(drawPixmap(QStringLiteral("arrow_right.png"), kIconButtonSide));
    auto* instruction
        = new QLabel(QCoreApplication::translate("BrowsePatternDialog", "Select the patterns you want to export."),
            m_exportInstruction);
    instruction->setObjectName(QStringLiteral("exportInstructionLabel"));
    instructionLayout->addWidget(arrow);
    instructionLayout->addWidget(instruction, 1);
    rightLayout->addWidget(m_exportInstruction);

    auto* toolRow = new QHBoxLayout;
    m_searchEdit = new QLineEdit(right);
    m_searchEdit->setObjectName(QStringLiteral("searchEdit"));
    m_searchEdit->setPlaceholderText(QCoreApplication::translate("BrowsePatternDialog", "Search"));
    m_clearSearchButton = new QPushButton(QCoreApplication::translate("BrowsePatternDialog", "Clear"), right);
    m_clearSearchButton->setObjectName(QStringLiteral("clearSearchButton"));
    m_clearSearchButton->setAutoDefault(false);
    toolRow->addWidget(m_searchEdit);
    toolRow->addWidget(m_clearSearchButton);
    toolRow->addStretch();
    toolRow->addWidget(addIconButton("exportPatternsButton", "publish.png",
        QCoreApplication::translate("BrowsePatternDialog", "Export patterns"),
        QCoreApplication::translate("BrowsePatternDialog",
            "Opens a dialog where you can select patterns to be saved to a file.\nYou can import the file on "
            "another computer to synchronize the available patterns."),
        right));
    toolRow->addWidget(addIconButton("importPatternsButton", "import.png",
        QCoreApplication::translate("BrowsePatternDialog", "Import patterns"),
        QCoreApplication::translate("BrowsePatternDialog",
            "Allows you to import patterns that have been exported to a file.\nA dialog with a preview of the "
            "imported patterns will be displayed before the patterns are added."),
        right));
    toolRow->addWidget(addIconButton("addPatternButton", "add.png",
        QCoreApplication::translate("BrowsePatternDialog", "Add pattern"),
        QCoreApplication::translate("BrowsePatternDialog", "Opens a dialog where you can add a new pattern."), right));
    // The clone, edit and delete buttons are kept in members because onSelectionChanged() enables
    // them; the other tool buttons don't depend on a selection.
    m_cloneButton = addIconButton("clonePatternButton", "copy.png",
        QCoreApplication::translate("BrowsePatternDialog", "Clone pattern"),
        QCoreApplication::translate(
            "BrowsePatternDialog", "Opens a dialog where you can add a new pattern based on the selected pattern."),
        right);
    m_cloneButton->setFocusPolicy(Qt::NoFocus);
    toolRow->addWidget(m_cloneButton);
    m_editButton = addIconButton("editPatternButton", "edit.png",
        QCoreApplication::translate("BrowsePatternDialog", "Edit pattern"),
        QCoreApplication::translate("BrowsePatternDialog", "Opens a dialog where you can edit the selected pattern."),
        right);
    toolRow->addWidget(m_editButton);
    m_deleteButton = addIconButton("deletePatternButton", "remove.png",
        QCoreApplication::translate("BrowsePatternDialog", "Delete pattern"),
        QCoreApplication::translate("BrowsePatternDialog", "Permanently deletes the selected pattern."), right);
    toolRow->addWidget(m_deleteButton);
    rightLayout->addLayout(toolRow);

    m_listView = new QListView(right);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setWrapping(true);
    // Lays the thumbnails out again when the width changes, so the number per line follows the
    // splitter.
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setUniformItemSizes(true);
    // In icon mode a list view lets items be dragged about by default; Static keeps them in the
    // order of the model.
    m_listView->setMovement(QListView::Static);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->setIconSize(QSize(kPatternThumbnailSize, kPatternThumbnailSize));
    m_listView->setStyleSheet(kBrowseSelectionStyle);
    rightLayout->addWidget(m_listView, 1);
    m_splitter->addWidget(right);
    splitterRow->addWidget(m_splitter);
    outer->addLayout(splitterRow, 1);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    m_exportButton = new QPushButton(QCoreApplication::translate("BrowsePatternDialog", "Export..."), this);
    m_exportButton->setObjectName(QStringLiteral("exportButton"));
    m_okButton = new QPushButton(QCoreApplication::translate("BrowsePatternDialog", "OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_cancelButton = new QPushButton(QCoreApplication::translate("BrowsePatternDialog", "Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // With auto-default off, Enter while typing a search does not close the dialog or start an
    // export.
    for (QPushButton* button : { m_exportButton, m_okButton, m_cancelButton }) {
        button->setAutoDefault(false);
        buttonRow->addWidget(button);
    }
    outer->addLayout(buttonRow);
}

// Runs the dialog between loading and storing its layout. The layout is stored whatever the
// result, so a cancelled dialog also remembers its size.
int BrowsePatternDialog::execWithSettings(BrowsePatternDialog& dialog)
{
    {
        // The inner block closes these settings before the dialog runs, since handlers in the
        // dialog open the same group to read and write the export folder.
        DrawingModuleSettings settings(kBrowseGroup);
        // Without a stored geometry the 800 x 600 set in buildForm() stands.
        if (settings.contains(kBrowseGeometryKey))
            dialog.restoreGeometry(settings.value(kBrowseGeometryKey).toByteArray());
        dialog.m_splitter->setSizes(
            Workshop::intListFromVariant(settings.value(kBrowseSplitterKey, kDefaultSplitterSizes)));
    }
    const int result = dialog.exec();
    DrawingModuleSettings settings(kBrowseGroup);
    // An export dialog opened from the manage dialog stores into the same group first; the manage
    // dialog then writes its own sizes over them if it is run through here too.
    settings.setValue(kBrowseGeometryKey, dialog.saveGeometry());
    settings.setValue(kBrowseSplitterKey, Workshop::intListToString(dialog.m_splitter->sizes()));
    return result;
}

// Returns 0 when nothing is selected or the record has no usable id, so callers need one test, id
// > 0, for both.
int32_t BrowsePatternDialog::selectedPatternId() const
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    return rows.isEmpty() ? 0 : idOfRecord(m_model->recordId(rows.first().row()));
}

// Records without a usable id are left out, so the result can be shorter than the selection, or
// empty.
std::vector<int32_t> BrowsePatternDialog::selectedPatternIds() const
{
    std::vector<int32_t> ids;
    for (const QModelIndex& index : m_listView->selectionModel()->selectedRows()) {
        const int32_t id = idOfRecord(m_model->recordId(index.row()));
        if (id > 0)
            ids.push_back(id);
    }
    return ids;
}

void BrowsePatternDialog::onFilterChanged()
{
    // Search text and filter box go into one WHERE clause. Trimming makes a search of spaces count
    // as no search.
    m_model->setFilter(Tqn::buildFilterWhereClause(*m_filter, m_searchEdit->text().trimmed()));
    // The new rows come without a selection.
    onSelectionChanged();
}

// Editing, cloning and deleting work on one pattern and need a valid id. This has to be called by
// hand after the rows are replaced, as the handlers below do.
void BrowsePatternDialog::onSelectionChanged()
{
    const bool selected = selectedPatternId() > 0;
    m_editButton->setEnabled(selected);
    m_cloneButton->setEnabled(selected);
    m_deleteButton->setEnabled(selected);
}

void BrowsePatternDialog::reloadModel()
{
    m_model->reload();
}

// Looks the id up among the rows loaded now. If it isn't there, for instance because the filter
// leaves the new pattern out, the selection stays as it is.
void BrowsePatternDialog::selectPatternRow(int32_t id)
{
    const std::vector<QVariant>& ids = m_model->ids();
    for (size_t row = 0; row < ids.size(); ++row) {
        if (idOfRecord(ids[row]) == id) {
            m_listView->selectionModel()->setCurrentIndex(
                m_model->index(static_cast<int>(row), 0), QItemSelectionModel::ClearAndSelect);
            return;
        }
    }
}

// Shared end of add, edit and clone: shows the editor and stores what comes back. Nothing is
// written when no editor is set or the user cancels.
void BrowsePatternDialog::editPattern(const Pattern& pattern, const QString& title)
{
    if (!m_editor)
        return;
    const std::optional<Pattern> edited = m_editor(this, pattern, title);
    if (!edited)
        return;
    int32_t id = edited->id;
    QString error;
    // The id decides between the two: a pattern with id 0 is inserted and gets its id from the
    // database, another one is updated in place. A clone of pattern 7 arrives with 0, so 7 is left
    // alone and the new id is selected afterwards.
    if (id != 0) {
        error = PatternDatabase::update(*m_db, *edited).error;
    }
    else {
        const PatternResult<int32_t> inserted = PatternDatabase::insert(*m_db, *edited);
        error = inserted.error;
        id = inserted.value;
    }
    // Done after a failure as well, so the list shows what the database really holds by the time
    // the message appears.
    reloadModel();
    selectPatternRow(id);
    onSelectionChanged();
    if (!error.isEmpty())
        showError(error);
}

void BrowsePatternDialog::on_addPatternButton_clicked()
{
    editPattern(Pattern(), tr("Add Pattern"));
}

void BrowsePatternDialog::on_editPatternButton_clicked()
{
    const int32_t id = selectedPatternId();
    if (id <= 0)
        return;
    // Read from the database at the moment of the click, so the editor starts from the stored
    // pattern and not from what the list last loaded.
    const PatternResult<Pattern> loaded = PatternDatabase::load(*m_db, id);
    // A failed load and a missing pattern are different results: the first carries an error to
    // show, the second succeeds with id 0.
    if (!loaded.ok()) {
        showError(loaded.error);
        return;
    }
    if (loaded.value.id == 0)
        return; // gone meanwhile
    editPattern(loaded.value, tr("Edit Pattern"));
}

void BrowsePatternDialog::on_clonePatternButton_clicked()
{
    const int32_t id = selectedPatternId();
    if (id <= 0)
        return;
    PatternResult<Pattern> loaded = PatternDatabase::load(*m_db, id);
    if (!loaded.ok()) {
        showError(loaded.error);
        return;
    }
    if (loaded.value.id == 0)
        return;
    Pattern clone = std::move(loaded.value);
    // Id 0 makes editPattern() insert a new record. Nothing is stored until the editor is
    // confirmed, so cancelling leaves no copy behind.
    clone.id = 0;
    // A pattern called "Oak" is offered as "Oak - copy", with the last word translated; the user
    // can still change it in the editor.
    clone.name = (QString::fromStdString(clone.name) + QStringLiteral(" - ")
        + tr("copy", "suffix for item that has been copied"))
                     .toStdString();
    editPattern(clone, tr("Clone Pattern"));
}

void BrowsePatternDialog::on_deletePatternButton_clicked()
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // Id and name are taken before the question is shown, so the pattern removed is the one named
    // in the text.
    const int32_t id = idOfRecord(m_model->recordId(rows.first().row()));
    const QString name = m_model->data(rows.first(), Qt::DisplayRole).toString();

    QMessageBox question(QMessageBox::Question, windowTitle(),
        tr("Are you sure you want to delete the pattern \"%1\"?").arg(name), QMessageBox::NoButton, this);
    QPushButton* deleteButton = question.addButton(tr("Delete"), QMessageBox::AcceptRole);
    QPushButton* cancelButton = question.addButton(tr("Cancel"), QMessageBox::RejectRole);
    // Enter deletes and Escape cancels. Closing the box counts as Escape, so deletion needs the
    // Delete button itself.
    question.setDefaultButton(deleteButton);
    question.setEscapeButton(cancelButton);
    question.exec();
    if (question.clickedButton() != deleteButton || id <= 0)
        return;

    const PatternStatus status = PatternDatabase::remove(*m_db, id);
    // Reloaded before a failure is reported, as in editPattern(), so the list and the buttons
    // match the database either way.
    reloadModel();
    onSelectionChanged();
    if (!status.ok())
        showError(status.error);
}

void BrowsePatternDialog::on_importPatternsButton_clicked()
{
    ImportPatternDialog dialog(*m_db, this);
    // Must be set before the browse call below, which uses it to ask for the file.
    dialog.setFileChooser(m_openFile);
    // The file is asked for first; if none is chosen, the import dialog never appears.
    if (!dialog.on_browseFileButton_clicked())
        return;
    // The list is read again only after an accepted import; a cancelled one calls for no reload.
    if (dialog.exec() == QDialog::Accepted) {
        reloadModel();
        onSelectionChanged();
    }
}

// Opens a second dialog of this class on the same database in export mode, with a model and a
// selection of its own. The result is ignored because exporting changes nothing in this list.
void BrowsePatternDialog::on_exportPatternsButton_clicked()
{
    BrowsePatternDialog dialog(*m_db, Mode::Export, tr("Export Patterns"), this);
    dialog.setSaveFileChooser(m_saveFile);
    execWithSettings(dialog);
}

void BrowsePatternDialog::on_exportButton_clicked()
{
    const std::vector<int32_t> ids = selectedPatternIds();
    if (ids.empty()) {
        showError(tr("Please select the patterns you want to export."));
        return;
    }
    QString folder = DrawingModuleSettings(kBrowseGroup).value(kLastExportFolderKey).toString();
    // A remembered folder may have been deleted or lie on a drive that is no longer there, so the
    // home folder is used instead.
    if (folder.isEmpty() || !QFileInfo::exists(folder))
        folder = QDir::homePath();
    // No chooser gives an empty path, which counts the same as a cancelled one: the dialog stays
    // open with its selection.
    const QString path = m_saveFile
        ? m_saveFile({ this, tr("Save Pattern Library"), folder, ImportPatternDialog::libraryFileFilter() })
        : QString();
    if (path.isEmpty())
        return;

    // Lasts until the function returns, so it is still active if showError() is called below.
    Tqn::WaitCursorGuard wait;
    // Remembered before the file is written, so the next attempt starts in the same folder even if
    // this one fails.
    DrawingModuleSettings(kBrowseGroup).setValue(kLastExportFolderKey, QFileInfo(path).absolutePath());
    // Written beside the chosen file and renamed over it: an old file stays whole until the
    // new one is complete.
    const PatternStatus status = PatternDatabase::writeLibraryFile(*m_db, ids, path);
    if (!status.ok()) {
        showError(status.error);
        return;
    }
    // Reached only after a complete write; a failure leaves the dialog open so that another place
    // can be tried.
    accept();
}

// Loads the chosen pattern in full and keeps it in m_result before accepting, so an accepted
// dialog has a pattern to hand over.
void BrowsePatternDialog::on_okButton_clicked()
{
    const int32_t id = selectedPatternId();
    if (id <= 0) {
        showError(tr("Please select a pattern."));
        return;
    }
    const PatternResult<Pattern> loaded = PatternDatabase::load(*m_db, id);
    // A pattern deleted since the list was loaded comes back with id 0 and is treated like no
    // selection, while a database error shows its own text. The dialog stays open in both cases.
    if (!loaded.ok() || loaded.value.id == 0) {
        showError(loaded.ok() ? tr("Please select a pattern.") : loaded.error);
        return;
    }
    m_result = loaded.value;
    accept();
}

void BrowsePatternDialog::showError(const QString& text)
{
    // Override cursors, such as the wait cursor during an export, are set aside so that the
    // message box has a normal pointer, and put back once it is closed.
    Tqn::OverrideCursorStack cursors = Tqn::saveOverrideCursors();
    QMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
    cursors.restore();
}

} // namespace DrawingModule
