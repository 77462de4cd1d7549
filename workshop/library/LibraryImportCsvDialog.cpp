/*
 * Lets the user pick a CSV file, shows its rows with their errors and notes, and writes the result
 * into a library table. loadFile reads and checks the text and keeps it in m_reader; parseFile
 * turns that text into records, counts and the contents of the three views, and runs again when
 * the delimiter or decimal sign changes. The Import button only checks this state and closes the
 * dialog. The writing is a separate call, importItems, which uses the records, new fields and
 * radio choice the dialog still holds. Names already in the library are read once into a hash that
 * both the counting and the writing use.
 */
#include "workshop/library/LibraryImportCsvDialog.h"

#include "base/text/TypedText.h"
#include "basegui/CursorGuards.h"
#include "icons/Icons.h"
#include "widgets/db/PropertyDatabase.h"
#include "widgets/db/SqlStatements.h"
#include "workshop/core/settings/Keys.h"
#include "workshop/library/LibraryDatabase.h"
#include "workshop/library/LibraryKeys.h"
#include "workshop/library/LibraryNumbers.h"
#include "workshop/library/LibrarySettings.h"
#include "workshop/library/LibraryTable.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtGui/QColor>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace LibraryModule {

namespace {

namespace Keys = Workshop::Keys::Library;

// The doubled names the question lists; more are counted.
constexpr qsizetype kNamesShown = 10;

// Typing in the file field restarts a timer of this length, so the file is read one second after
// the last key and not at each letter.
constexpr int kReloadDelayMs = 1000;
const QColor kErrorCellColour(255, 204, 204);

Settings csvSettings()
{
    return Settings(QString::fromLatin1(Keys::kLibraryImportCsvDialog));
}

// Picks the entry whose item data equals the stored number; toInt() also copes with settings that
// come back as text. A missing value or one the combo does not offer falls back to the first
// entry: in the delimiter combo 59 gives index 1, while 124 is not found and gives index 0.
void selectByData(QComboBox* combo, const QVariant& value)
{
    const int index = value.isValid() ? combo->findData(value.toInt()) : -1;
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// The item data is the character's code, so an entry with 44 gives ','.
char comboCharacter(const QComboBox* combo)
{
    return static_cast<char>(combo->currentData().toInt());
}

// Names from the database and names from the file both pass through here, so they are compared as
// bytes. The match is exact: "Oak" and "oak" are two different names.
QByteArray nameKey(const QVariant& value)
{
    return value.toByteArray();
}

} // namespace

// ---- preview ----

int CsvPreviewModel::rowCount(const QModelIndex& parent) const
{
    // The check for titles also keeps the division below from dividing by zero.
    if (parent.isValid() || m_titles.isEmpty())
        return 0;
    // The cells lie in one flat vector, row after row, padded to the number of titles: 12 cells
    // under 4 titles are 3 rows.
    return static_cast<int>(m_cells.size() / static_cast<size_t>(m_titles.size()));
}

int CsvPreviewModel::columnCount(const QModelIndex& parent) const
{
    // A table has no child items, so a valid parent has no columns.
    return parent.isValid() ? 0 : static_cast<int>(m_titles.size());
}

// Gives the position of the cell's error in the list handed to setContents, which is also its row
// in the error view. A negative number means that the cell has no error or lies outside the table.
int CsvPreviewModel::errorIndex(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return -1;
    // With 4 titles, row 2 and column 1 are found at 2 * 4 + 1 = 9.
    return m_cells[static_cast<size_t>(row) * static_cast<size_t>(m_titles.size()) + static_cast<size_t>(column)].error;
}

QVariant CsvPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
        return {};
    const Cell& cell = m_cells[static_cast<size_t>(index.row()) * static_cast<size_t>(m_titles.size())
        + static_cast<size_t>(index.column())];
    // The tooltip repeats the text so that a value cut off by a narrow column can still be read.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return cell.text;
    if (role == Qt::BackgroundRole && cell.error >= 0)
        return kErrorCellColour;
    return {};
}

QVariant CsvPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Out of range sections give an empty value, so a view that asks during a change does not read
    // past the titles.
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < m_titles.size() ? QVariant(m_titles[section]) : QVariant();
    // The line of the file the row begins on, as the error list names it.
    if (section >= 0 && static_cast<size_t>(section) < m_lines.size() && m_lines[static_cast<size_t>(section)] > 0)
        return QVariant(qlonglong(m_lines[static_cast<size_t>(section)]));
    // Without a known line the heading is the plain row number, counted from 1.
    return section + 1;
}

// Cells can be selected but not edited; the selection is what links the preview to the error list.
Qt::ItemFlags CsvPreviewModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

// The change is wrapped in a model reset, so attached views drop their current cell and selection
// instead of keeping indexes to rows that are gone.
void CsvPreviewModel::clear()
{
    beginResetModel();
    m_titles.clear();
    m_cells.clear();
    m_lines.clear();
    endResetModel();
}

// Fills the flat cell vector and marks the cells that have errors. The errors must come in the
// order the error list shows them, because a cell stores just the error's position. Rows may be
// shorter or longer than the header: missing cells stay empty and surplus ones are not shown.
void CsvPreviewModel::setContents(const std::vector<std::string>& titles,
    const std::vector<std::vector<std::string>>& rows, const std::vector<LibraryCsvImporter::Remark>& errors,
    std::vector<int64_t> lines)
{
    beginResetModel();
    m_titles.clear();
    m_cells.clear();
    // One entry per row, read by headerData for the vertical headings.
    m_lines = std::move(lines);
    for (const std::string& t : titles)
        m_titles << QString::fromStdString(t);
    const size_t columns = titles.size();
    // Without titles the cell vector stays empty, and rowCount gives 0 whatever rows were passed.
    if (columns > 0) {
        m_cells.resize(rows.size() * columns);
        for (size_t r = 0; r < rows.size(); ++r) {
            // Both limits are needed: the first drops cells beyond the last title, the second
            // keeps a short row from being read past its end.
            for (size_t c = 0; c < columns && c < rows[r].size(); ++c)
                m_cells[r * columns + c].text = QString::fromStdString(rows[r][c]);
        }
        // When two errors name the same cell, the later one overwrites the earlier, so the cell
        // leads to the last of them.
        for (size_t e = 0; e < errors.size(); ++e) {
            const LibraryCsvImporter::Remark& error = errors[e];
            // Rows of a remark count from 1. Zero or less means that the remark belongs to no data
            // row, so there is no cell to mark.
            if (error.row <= 0 || static_cast<size_t>(error.row) > rows.size())
                continue;
            const size_t r = static_cast<size_t>(error.row - 1);
            // A negative column stands for the row as a whole and marks the cells it lacks. In a
            // row with 2 cells under 5 titles, columns 2, 3 and 4 are marked; a row that has all
            // its cells gets no mark.
            if (error.column < 0) {
                for (size_t c = rows[r].size(); c < columns; ++c)
                    m_cells[r * columns + c].error = static_cast<int>(e);
            }
            else if (static_cast<size_t>(error.column) < columns)
                m_cells[r * columns + static_cast<size_t>(error.column)].error = static_cast<int>(e);
        }
    }
    endResetModel();
}

// ---- errors ----

int CsvRemarkModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
}

QVariant CsvRemarkModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_texts.size() || role != Qt::DisplayRole)
        return {};
    return m_texts[index.row()];
}

// Builds one text per remark in the same order, so that a row of the view is also the index into
// remarks(). The selection handlers of the dialog rely on this.
void CsvRemarkModel::setRemarks(std::vector<LibraryCsvImporter::Remark> remarks)
{
    beginResetModel();
    // From here on the parameter is moved from, which is why the loop below runs over the member.
    m_remarks = std::move(remarks);
    m_texts.clear();
    for (const LibraryCsvImporter::Remark& e : m_remarks) {
        // The file's line, as an editor numbers it: a row of the reader may span several.
        if (e.row > 0)
            m_texts << QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "Line %1:")
                           .arg(e.line > 0 ? e.line : int64_t { e.row } + 1)
                    + u'\t' + e.message;
        else
            m_texts << e.message;
    }
    endResetModel();
}

// ---- dialog ----

LibraryImportCsvDialog::LibraryImportCsvDialog(LibraryDatabase& database, LibraryTable& table, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_table(&table)
{
    Q_UNUSED(database);
    // on_browseFileButton_clicked asks for a file through this member, so another picker can be
    // put in without touching the handler.
    m_chooseFile = [](QWidget* p, const QString& title, const QString& start, const QString& filter) {
        return QFileDialog::getOpenFileName(p, title, start, filter);
    };
    // The form has to exist before the stored choices are applied, since the lines below work on
    // its combos and radio buttons.
    buildForm();
    Settings settings = csvSettings();
    // A file starts as the program's language writes one (";" and "," in German), until the
    // user chose otherwise: that choice is kept from then on.
    const char decimal = Tqn::typedDecimalSign();
    // Both combos are set before their signals are connected, so restoring a choice neither writes
    // it back to the settings nor starts a parse.
    selectByData(
        m_delimiterCombo, settings.value(QString::fromLatin1(Keys::kCsvDelimiter), int(csvDelimiterFor(decimal))));
    selectByData(m_decimalCombo, settings.value(QString::fromLatin1(Keys::kCsvDecimalSymbol), int(decimal)));
    // Any other value leaves the "Add as new items" button checked, as buildForm set it.
    if (settings.value(QString::fromLatin1(Keys::kCsvImportExistingOption)).toInt() == 1)
        m_updateExistingRadio->setChecked(true);

    // As a single shot the timer fires once after the last edit and does not reload the file again
    // and again.
    m_reloadTimer.setSingleShot(true);
    m_reloadTimer.setInterval(kReloadDelayMs);
    // textEdited comes from typing and not from setText(), so a path set by the browse button does
    // not start the delayed load.
    connect(m_fileEdit, &QLineEdit::textEdited, this, [this] { m_reloadTimer.start(); });
    connect(&m_reloadTimer, &QTimer::timeout, this, &LibraryImportCsvDialog::loadFile);
    connect(m_reloadFileButton, &QToolButton::clicked, this, &LibraryImportCsvDialog::loadFile);
    connect(m_browseFileButton, &QPushButton::clicked, this, &LibraryImportCsvDialog::on_browseFileButton_clicked);
    // The choice is stored at once, so it is kept even if the dialog is cancelled later. The text
    // already in memory is parsed again and the file is not read from disk.
    connect(m_delimiterCombo, &QComboBox::currentIndexChanged, this, [this] {
        csvSettings().setValue(QString::fromLatin1(Keys::kCsvDelimiter), m_delimiterCombo->currentData().toInt());
        parseFile();
    });
    connect(m_decimalCombo, &QComboBox::currentIndexChanged, this, [this] {
        csvSettings().setValue(QString::fromLatin1(Keys::kCsvDecimalSymbol), m_decimalCombo->currentData().toInt());
        parseFile();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_importButton, &QPushButton::clicked, this, &LibraryImportCsvDialog::on_importButton_clicked);
    // A view gets the selection model used here when buildForm calls setModel(). Setting another
    // model later would replace it and leave these connections without effect.
    connect(m_previewTableView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &LibraryImportCsvDialog::onPreviewSelectionChanged);
    connect(m_errorListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &LibraryImportCsvDialog::onErrorSelectionChanged);
    connect(m_notesListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        &LibraryImportCsvDialog::onNoteSelectionChanged);
}

LibraryImportCsvDialog::~LibraryImportCsvDialog() = default;

// Creates the widgets, lays them out in a grid of five columns and attaches the three models to
// their views. It connects no signals and reads no settings; the constructor does that afterwards.
void LibraryImportCsvDialog::buildForm()
{
    setObjectName(QStringLiteral("LibraryImportCsvDialog"));
    setWindowTitle(QCoreApplication::translate("LibraryImportCsvDialog", "Import CSV"));
    resize(800, 600);
    auto* grid = new QGridLayout(this);

    auto* fileLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "File:"), this);
    fileLabel->setObjectName(QStringLiteral("fileLabel"));
    m_fileEdit = new QLineEdit(this);
    m_fileEdit->setObjectName(QStringLiteral("fileEdit"));
    m_reloadFileButton = new QToolButton(this);
    m_reloadFileButton->setObjectName(QStringLiteral("reloadFileButton"));
    m_reloadFileButton->setIcon(Tqn::Icons::icon(QStringLiteral(":/images/refresh.gif")));
    m_reloadFileButton->setToolTip(QCoreApplication::translate("LibraryImportCsvDialog", "Reload file"));
    m_browseFileButton = new QPushButton(QStringLiteral("..."), this);
    m_browseFileButton->setObjectName(QStringLiteral("browseFileButton"));
    m_browseFileButton->setMaximumWidth(30);
    // Push buttons in a dialog are auto-default, so Enter in the file field could otherwise open
    // the file picker.
    m_browseFileButton->setAutoDefault(false);
    grid->addWidget(fileLabel, 0, 0);
    grid->addWidget(m_fileEdit, 0, 1, 1, 2);
    grid->addWidget(m_reloadFileButton, 0, 3);
    grid->addWidget(m_browseFileButton, 0, 4);

    auto* delimiterLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "Delimiter:"), this);
    delimiterLabel->setObjectName(QStringLiteral("delimiterLabel"));
    m_delimiterCombo = new QComboBox(this);
    m_delimiterCombo->setObjectName(QStringLiteral("delimiterCombo"));
    // The item data of each entry is its character code. Settings, comboCharacter and
    // firstLineHasADelimiter work with these codes, so a new delimiter needs just another entry
    // here.
    m_delimiterCombo->addItem(QCoreApplication::translate("LibraryImportCsvDialog", "Tab", "tab character"), 9);
    m_delimiterCombo->addItem(
        QCoreApplication::translate("LibraryImportCsvDialog", "Semicolon", "semicolon character ';'"), 59);
    m_delimiterCombo->addItem(
        QCoreApplication::translate("LibraryImportCsvDialog", "Comma", "comma character ','"), 44);
    m_delimiterCombo->addItem(
        QCoreApplication::translate("LibraryImportCsvDialog", "Space", "space character ' '"), 32);
    grid->addWidget(delimiterLabel, 1, 0);
    grid->addWidget(m_delimiterCombo, 1, 1);

    auto* decimalLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "Decimal symbol:"), this);
    decimalLabel->setObjectName(QStringLiteral("decimalLabel"));
    m_decimalCombo = new QComboBox(this);
    m_decimalCombo->setObjectName(QStringLiteral("decimalCombo"));
    // The codes are stored as they are for the delimiter; a comma may be chosen in both combos,
    // and nothing here keeps the two apart.
    m_decimalCombo->addItem(QStringLiteral("."), 46);
    m_decimalCombo->addItem(QStringLiteral(","), 44);
    grid->addWidget(decimalLabel, 2, 0);
    grid->addWidget(m_decimalCombo, 2, 1);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 3, 0, 1, 5);

    auto* newLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "New items:"), this);
    newLabel->setObjectName(QStringLiteral("label"));
    m_newItemCountLabel = new QLabel(QStringLiteral("0"), this);
    m_newItemCountLabel->setObjectName(QStringLiteral("newItemCountLabel"));
    m_newItemCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Leaves room for four digits, so the number does not shift the layout as it grows. The label
    // for existing items takes over the same width to keep both numbers in line.
    m_newItemCountLabel->setMinimumWidth(
        m_newItemCountLabel->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 1);
    grid->addWidget(newLabel, 4, 0);
    grid->addWidget(m_newItemCountLabel, 4, 1, Qt::AlignLeft);

    auto* existingLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "Existing items:"), this);
    existingLabel->setObjectName(QStringLiteral("label_2"));
    m_existingItemCountLabel = new QLabel(QStringLiteral("0"), this);
    m_existingItemCountLabel->setObjectName(QStringLiteral("existingItemCountLabel"));
    m_existingItemCountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_existingItemCountLabel->setMinimumWidth(m_newItemCountLabel->minimumWidth());
    m_addNewRadio = new QRadioButton(QCoreApplication::translate("LibraryImportCsvDialog", "Add as new items"), this);
    m_addNewRadio->setObjectName(QStringLiteral("addNewRadio"));
    m_addNewRadio->setChecked(true);
    // The two radio buttons share the dialog as parent, so Qt makes them exclusive: checking one
    // unchecks the other. Other methods therefore just check the button they want.
    m_updateExistingRadio
        = new QRadioButton(QCoreApplication::translate("LibraryImportCsvDialog", "Update existing items"), this);
    m_updateExistingRadio->setObjectName(QStringLiteral("updateExistingRadio"));
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_addNewRadio);
    radios->addWidget(m_updateExistingRadio);
    radios->addStretch();
    grid->addWidget(existingLabel, 5, 0);
    grid->addWidget(m_existingItemCountLabel, 5, 1, Qt::AlignLeft);
    grid->addLayout(radios, 5, 2, 1, 3);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setChildrenCollapsible(false);
    auto* previewPane = new QWidget(splitter);
    auto* previewLayout = new QVBoxLayout(previewPane);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    auto* previewLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "Preview"), previewPane);
    previewLabel->setObjectName(QStringLiteral("previewLabel"));
    m_previewTableView = new QTableView(previewPane);
    m_previewTableView->setObjectName(QStringLiteral("previewTableView"));
    m_previewTableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view does not own the model. It is a member of the dialog, as are the two remark models
    // below.
    m_previewTableView->setModel(&m_preview);
    previewLayout->addWidget(previewLabel);
    previewLayout->addWidget(m_previewTableView);
    auto* errorPane = new QWidget(splitter);
    auto* errorLayout = new QVBoxLayout(errorPane);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    auto* errorsLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "Errors"), errorPane);
    errorsLabel->setObjectName(QStringLiteral("errorsLabel"));
    m_errorListView = new QListView(errorPane);
    m_errorListView->setObjectName(QStringLiteral("errorListView"));
    m_errorListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The view may measure one row and use its height for the rest, which keeps long lists quick.
    // This holds as long as every remark is a single line of the same font.
    m_errorListView->setUniformItemSizes(true);
    m_errorListView->setModel(&m_errorsModel);
    errorLayout->addWidget(errorsLabel);
    errorLayout->addWidget(m_errorListView);
    // What imports but may not be what the user meant: an empty price, a name twice, a field
    // the import adds. Listed before Import; they do not stop it.
    auto* notesPane = new QWidget(splitter);
    auto* notesLayout = new QVBoxLayout(notesPane);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    auto* notesLabel = new QLabel(QCoreApplication::translate("LibraryImportCsvDialog", "Notes"), notesPane);
    notesLabel->setObjectName(QStringLiteral("notesLabel"));
    m_notesListView = new QListView(notesPane);
    m_notesListView->setObjectName(QStringLiteral("notesListView"));
    m_notesListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_notesListView->setUniformItemSizes(true);
    m_notesListView->setModel(&m_notesModel);
    notesLayout->addWidget(notesLabel);
    notesLayout->addWidget(m_notesListView);
    // The panes already belong to the splitter through their parent; these calls settle their
    // order from top to bottom.
    splitter->addWidget(previewPane);
    splitter->addWidget(errorPane);
    splitter->addWidget(notesPane);
    grid->addWidget(splitter, 6, 0, 1, 5);

    m_importButton = new QPushButton(QCoreApplication::translate("LibraryImportCsvDialog", "Import"), this);
    m_importButton->setObjectName(QStringLiteral("importButton"));
    m_cancelButton = new QPushButton(QCoreApplication::translate("LibraryImportCsvDialog", "Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // With auto-default off here and on the browse button, Enter in the file field neither imports
    // nor closes the dialog.
    for (QPushButton* b : { m_importButton, m_cancelButton }) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_importButton);
    buttons->addWidget(m_cancelButton);
    grid->addLayout(buttons, 7, 0, 1, 5);
    // Spare width goes to column 2, which the file field spans, so the field grows with the window
    // while the combos keep their size.
    grid->setColumnStretch(2, 1);

    // Each call places the second widget right after the first, so the chain has to follow the
    // layout from the file field to Cancel.
    setTabOrder(m_fileEdit, m_reloadFileButton);
    setTabOrder(m_reloadFileButton, m_browseFileButton);
    setTabOrder(m_browseFileButton, m_delimiterCombo);
    setTabOrder(m_delimiterCombo, m_decimalCombo);
    setTabOrder(m_decimalCombo, m_addNewRadio);
    setTabOrder(m_addNewRadio, m_updateExistingRadio);
    setTabOrder(m_updateExistingRadio, m_previewTableView);
    setTabOrder(m_previewTableView, m_errorListView);
    setTabOrder(m_errorListView, m_notesListView);
    setTabOrder(m_notesListView, m_importButton);
    setTabOrder(m_importButton, m_cancelButton);
}

// Gives the path without surrounding blanks and with forward slashes. On Windows, "
// C:\lists\new.csv " becomes "C:/lists/new.csv". An empty result means that no file is named.
QString LibraryImportCsvDialog::currentFileName() const
{
    return QDir::fromNativeSeparators(m_fileEdit->text().trimmed());
}

void LibraryImportCsvDialog::critical(const QString& text)
{
    QMessageBox::critical(this, windowTitle(), text, QMessageBox::Ok);
}

// Returns true once a file was picked and its loading was tried, whether or not the file could be
// read. False means that the user cancelled.
bool LibraryImportCsvDialog::on_browseFileButton_clicked()
{
    // The picker starts at the path in the field, then at the folder used last, then at the home
    // folder.
    QString start = currentFileName();
    if (start.isEmpty())
        start = csvSettings().value(QString::fromLatin1(Keys::kCsvLastFolder)).toString();
    // This also covers a path typed wrongly or a remembered folder that has since been removed.
    if (start.isEmpty() || !QFileInfo::exists(start))
        start = QDir::homePath();
    const QString filter = QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "Text files")
        + QStringLiteral(" (*.csv *.tsv *.txt)") + QStringLiteral(";;")
        + QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "All files") + QStringLiteral(" (*.*)");
    // Without a picker function the result is empty and is treated like a cancelled picker.
    const QString chosen = m_chooseFile
        ? m_chooseFile(this, QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "Select CSV File"),
            start, filter)
        : QString();
    // Leaves before anything is changed, so the file shown so far stays as it is.
    if (chosen.isEmpty())
        return false;
    csvSettings().setValue(QString::fromLatin1(Keys::kCsvLastFolder), QFileInfo(chosen).absolutePath());
    // Does not emit textEdited, so the load has to be called directly. A delayed load still
    // waiting from earlier typing is stopped in there.
    m_fileEdit->setText(QDir::toNativeSeparators(chosen));
    loadFile();
    return true;
}

// Replaces the whole result with a single message. Without a reader, a later change of delimiter
// or decimal sign makes parseFile return at once, so the message stays until another load.
void LibraryImportCsvDialog::showNotCsvText(const QString& message)
{
    // Nothing of such a file is worth a preview, and another delimiter would not help.
    m_reader.reset();
    m_records.clear();
    m_columns.clear();
    m_preview.clear();
    m_newFields.clear();
    m_notesModel.setRemarks({});
    // Row and column -1 tie the message to the file as a whole: it gets no line number and leads
    // to no cell.
    m_errorsModel.setRemarks({ { -1, -1, message } });
    m_newItemCountLabel->setText(QStringLiteral("0"));
    m_existingItemCountLabel->setText(QStringLiteral("0"));
    // Stays off until loadFile turns it on again.
    m_importButton->setEnabled(false);
}

// Clears the counts, the lists and the records first, so that none of the early returns below
// leaves results of the previous file on show. Then it reads the file, checks that it is text, and
// hands over to parseFile.
void LibraryImportCsvDialog::loadFile()
{
    // A delayed load may still be waiting when the user presses Reload; it would read the same
    // file a second time.
    m_reloadTimer.stop();
    // An earlier file may have switched the button off. parseFile switches it off again if the
    // header is refused.
    m_importButton->setEnabled(true);
    m_newItemCountLabel->setText(QStringLiteral("0"));
    m_existingItemCountLabel->setText(QStringLiteral("0"));
    m_preview.clear();
    m_errorsModel.setRemarks({});
    m_notesModel.setRemarks({});
    m_records.clear();
    m_columns.clear();
    m_newFields.clear();
    m_existingCount = 0;
    const QString name = currentFileName();
    if (name.isEmpty())
        return;
    // The lambda limits the wait cursor to the reading itself; it is restored before any result is
    // handled.
    Tqn::Result<CsvTextConverter> read = [&] {
        Tqn::WaitCursorGuard cursor;
        return readCsvFile(name);
    }();
    if (!read) {
        m_errorsModel.setRemarks(
            { { -1, -1, QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "Cannot open file") } });
        return;
    }
    // Checked before the text is handed to m_reader, so a file that fails here is never parsed.
    if (const Tqn::Result<void> text = checkCsvText(*read); !text) {
        showNotCsvText(text.message());
        return;
    }
    // The text is kept from here on, which lets parseFile run again with another delimiter without
    // opening the file.
    m_reader = std::move(read).value();
    parseFile();
}

// Looks for any delimiter the combo offers and not just the chosen one. "Name;Price" read with
// Comma chosen gives true, so the user sees the header error and can pick another delimiter; the
// single word "Hello" gives false. As Space is offered too, a line of several words also counts as
// having one.
bool LibraryImportCsvDialog::firstLineHasADelimiter() const
{
    // With no first line to judge the answer is true, so the file is not called "not a CSV" on
    // that ground.
    if (!m_reader || m_reader->records().empty())
        return true;
    const std::string& first = m_reader->records().front();
    if (first.empty())
        return true;
    for (int i = 0; i < m_delimiterCombo->count(); ++i) {
        if (first.find(static_cast<char>(m_delimiterCombo->itemData(i).toInt())) != std::string::npos)
            return true;
    }
    return false;
}

// Reads the columns of the last parse; they are empty after a refused header, which gives false.
bool LibraryImportCsvDialog::hasNameColumn() const
{
    for (const Tqn::PropertyInfo& f : m_columns) {
        if (f.fieldId == FieldId::Name)
            return true;
    }
    return false;
}

// Maps each name in the table to the id of an item, filled by one query on first use and kept
// until importItems resets it. For a name held more than once the first id read stays in the hash
// and the name goes into m_doubledNames. If items 7 and 9 are both "Oak" and 7 is read first, the
// hash has Oak with 7, and Oak counts as doubled.
const QHash<QByteArray, QByteArray>& LibraryImportCsvDialog::existingNames()
{
    if (!m_existing) {
        m_existing.emplace();
        // The set belongs to the hash and is rebuilt with it; names from an earlier query would
        // otherwise still count as doubled.
        m_doubledNames.clear();
        QSqlQuery q = Tqn::execQuery(m_table->connection(), Tqn::Prepare::Fresh,
            QStringLiteral("SELECT id, ") + Tqn::PropertyTable::columnNameOfId(FieldId::Name) + QStringLiteral(" FROM ")
                + m_table->tableName());
        while (q.next()) {
            // An item without a name cannot be matched by a row of the file.
            if (q.value(1).isNull())
                continue;
            const QByteArray key = nameKey(q.value(1));
            if (!m_existing->contains(key))
                m_existing->insert(key, q.value(0).toByteArray());
            else
                m_doubledNames.insert(key);
        }
    }
    return *m_existing;
}

// The set is filled as a side effect of existingNames(), so that has to run before the lookup.
bool LibraryImportCsvDialog::isDoubledName(const QVariant& name)
{
    (void)existingNames();
    return m_doubledNames.contains(nameKey(name));
}

// Builds everything that depends on the delimiter and the decimal sign from the text in memory.
// Called by loadFile and by both combos; without a loaded text it does nothing.
void LibraryImportCsvDialog::parseFile()
{
    if (!m_reader)
        return;
    Tqn::WaitCursorGuard cursor;
    m_records.clear();
    m_columns.clear();
    m_newFields.clear();
    m_fileRepeatsNames = false;
    // The importer lives for this call alone, so whatever importItems or the views need later is
    // put into members or models before the end.
    LibraryCsvImporter importer(QFileInfo(currentFileName()).absoluteDir(), *m_table, comboCharacter(m_decimalCombo));
    // A column of a field the table lacks (a supplier's thickness) imports as a new field.
    importer.setNewFieldsForUnknownTitles(true);
    // The delimiter is given here for the rows as well, since next() takes none.
    const std::vector<std::string> titles = m_reader->readHeader(comboCharacter(m_delimiterCombo));
    const bool headerRead = importer.readHeader(titles);
    // A refused header leaves nothing to import, whatever the rows hold.
    m_importButton->setEnabled(headerRead);
    if (headerRead) {
        std::vector<std::vector<std::string>> rows;
        std::vector<int64_t> lines;
        while (m_reader->next()) {
            // A refused row gives no record but still appears in the preview with its errors. Five
            // rows with one refused are five preview rows and four records, so an index into one
            // is not an index into the other.
            if (std::optional<Tqn::RecordValues> record = importer.readRow(*m_reader))
                m_records.push_back(std::move(*record));
            rows.push_back(m_reader->cells());
            lines.push_back(m_reader->line());
        }
        // Works on the records as a whole, so it follows the last row and comes before the new
        // fields are fetched.
        importer.finishNewFields(m_records);
        m_columns = importer.columns();
        m_newFields = importer.newFields();
        m_fileRepeatsNames = importer.repeatsNames();
        // Reads the errors without taking them, as the list below needs the same ones in the same
        // order. That shared order lets a cell lead to its line in the error list.
        m_preview.setContents(titles, rows, importer.errors(), std::move(lines));
    }
    else if (!firstLineHasADelimiter()) {
        // One word that names no field is no table at all: its "column" error would mislead.
        showNotCsvText(
            QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "The file is not a CSV text file."));
        return;
    }
    else
        m_preview.clear();
    // Empties the importer's list, so it has to come after the preview has been filled from it.
    m_errorsModel.setRemarks(importer.takeErrors());
    m_notesModel.setRemarks(importer.takeNotes());

    // Without a name column nothing can be matched: every record is a new item. A header
    // that failed says nothing about the columns: the choice stays as it was.
    const bool named = hasNameColumn();
    if (!m_columns.empty() || titles.empty()) {
        // Updating finds its items by name, so the choice is offered only if the file has that
        // column.
        m_updateExistingRadio->setEnabled(named);
        if (!named)
            m_addNewRadio->setChecked(true);
    }
    int existing = 0;
    // Lists each name once, while the count above goes by rows: two rows "Oak" for a name the
    // library holds twice add 2 to the count and one entry here.
    m_notUpdatable.clear();
    if (named) {
        const QHash<QByteArray, QByteArray>& names = existingNames();
        const QString nameColumn = Tqn::PropertyTable::columnNameOfId(FieldId::Name);
        for (const Tqn::RecordValues& r : m_records) {
            const auto it = r.constFind(nameColumn);
            if (it == r.constEnd() || !names.contains(nameKey(*it)))
                continue;
            ++existing;
            if (isDoubledName(*it) && !m_notUpdatable.contains(it->toString()))
                m_notUpdatable << it->toString();
        }
    }
    // Kept for askAboutExistingItems, which asks nothing when it is 0.
    m_existingCount = existing;
    // With 10 records, 3 of them matched by name, this shows 7 new items.
    m_newItemCountLabel->setText(QString::number(static_cast<qsizetype>(m_records.size()) - existing));
    m_existingItemCountLabel->setText(QString::number(existing));
}

// Selects the error of the chosen cell in the error list, or clears the selection there if the
// cell has none. m_mirroring keeps the error list's handler from answering. Without it, a click on
// the first of several missing cells would jump to the last column, where that handler puts the
// cursor.
void LibraryImportCsvDialog::onPreviewSelectionChanged()
{
    const QModelIndex current = m_previewTableView->currentIndex();
    if (!current.isValid() || m_mirroring)
        return;
    m_mirroring = true;
    // The number is used directly as a row of the error list, because both were filled from the
    // same errors in the same order.
    const int error = m_preview.errorIndex(current.row(), current.column());
    if (error >= 0)
        m_errorListView->setCurrentIndex(m_errorsModel.index(error));
    else
        m_errorListView->setCurrentIndex(QModelIndex());
    m_mirroring = false;
}

// The way back: moves the preview to the cell the chosen error names, with the same guard against
// the two handlers calling each other.
void LibraryImportCsvDialog::onErrorSelectionChanged()
{
    const QModelIndex current = m_errorListView->currentIndex();
    if (!current.isValid() || m_mirroring)
        return;
    m_mirroring = true;
    const LibraryCsvImporter::Remark& error = m_errorsModel.remarks()[static_cast<size_t>(current.row())];
    // An error on the file or its header has no cell. One on a whole row leads to the last column,
    // as the cells a short row lacks are at its end. Remark rows count from 1 and model rows from
    // 0, hence the minus one.
    if (error.row < 1)
        m_previewTableView->setCurrentIndex(QModelIndex());
    else if (error.column < 0)
        m_previewTableView->setCurrentIndex(m_preview.index(error.row - 1, m_preview.columnCount() - 1));
    else
        m_previewTableView->setCurrentIndex(m_preview.index(error.row - 1, error.column));
    m_mirroring = false;
}

// Works like the handler for errors, except that a note may concern a whole column. The guard also
// leaves the error list's selection alone while the preview moves.
void LibraryImportCsvDialog::onNoteSelectionChanged()
{
    const QModelIndex current = m_notesListView->currentIndex();
    if (!current.isValid() || m_mirroring)
        return;
    m_mirroring = true;
    const LibraryCsvImporter::Remark& note = m_notesModel.remarks()[static_cast<size_t>(current.row())];
    // A note on a column without a row leads to the top cell of that column, if the preview has
    // rows at all.
    if (note.row < 1) {
        if (note.column >= 0 && m_preview.rowCount() > 0)
            m_previewTableView->setCurrentIndex(m_preview.index(0, note.column));
        else
            m_previewTableView->setCurrentIndex(QModelIndex());
    }
    else
        m_previewTableView->setCurrentIndex(m_preview.index(note.row - 1, std::max(note.column, 0)));
    m_mirroring = false;
}

// Asks what to do with rows whose names the library holds and puts the answer into the radio
// buttons, where the import reads it. Returns false only if the user cancels; with no such rows it
// returns true without asking.
bool LibraryImportCsvDialog::askAboutExistingItems()
{
    if (m_existingCount <= 0)
        return true;
    const QString count = QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog",
        "Items of the file that the library holds already (by name): %1 of %2.")
                              .arg(m_existingCount)
                              .arg(m_records.size());
    QString text = count;
    // A name the library holds twice says not which item the row is: its rows are left out of
    // an update, and the others are updated all the same.
    if (!m_notUpdatable.isEmpty()) {
        // Of 12 names, 10 are shown and the line "and 2 more" follows.
        QStringList shown = m_notUpdatable.mid(0, kNamesShown);
        for (QString& name : shown)
            name = u'\t' + name;
        if (m_notUpdatable.size() > kNamesShown)
            shown << u'\t'
                    + QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "and %1 more")
                          .arg(m_notUpdatable.size() - kNamesShown);
        text += u'\n'
            + QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog",
                "Not updated, because the library holds each of these names more than once:")
            + u'\n' + shown.join(u'\n');
    }
    text += u'\n'
        + QCoreApplication::translate(
            "LibraryModule::LibraryImportCsvDialog", "Update those items, or add every row as a new item?");
    // Plain text is set below because the names come from data: a name such as "<b>Oak</b>" is
    // then shown as written, and the tabs and line breaks stay.
    QMessageBox box(QMessageBox::Question, windowTitle(), text, QMessageBox::NoButton, this);
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.button(QMessageBox::Yes)
        ->setText(QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "Update existing items"));
    box.button(QMessageBox::No)
        ->setText(QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "Add as new items"));
    // A supplier's next list updates its items: Enter never doubles them.
    box.setDefaultButton(QMessageBox::Yes);
    // Esc and the close button of the box count as Cancel, so closing it leaves the radio buttons
    // and the library untouched.
    const int answer = box.exec();
    if (answer == QMessageBox::Yes)
        m_updateExistingRadio->setChecked(true);
    else if (answer == QMessageBox::No)
        m_addNewRadio->setChecked(true);
    return answer == QMessageBox::Yes || answer == QMessageBox::No;
}

// The checks run from the basic to the particular. Errors come before the empty-file test, because
// a file whose rows were all refused has no records either and would get the wrong message.
void LibraryImportCsvDialog::on_importButton_clicked()
{
    if (!m_reader) {
        critical(QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "Select a file."));
        return;
    }
    // A single error stops the import; notes are not looked at.
    if (m_errorsModel.rowCount() > 0) {
        critical(QCoreApplication::translate(
            "LibraryModule::LibraryImportCsvDialog", "Fix the errors and reload the file."));
        return;
    }
    if (m_records.empty()) {
        critical(QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog", "The file contains no items."));
        return;
    }
    // Rows whose names the library holds would be doubled unasked: the user says which.
    if (!askAboutExistingItems())
        return;
    // Comes after the question, since the answer may have just changed the radio button. With a
    // name twice in the file, two rows would update the same item and the later would overwrite
    // the earlier.
    if (m_updateExistingRadio->isChecked() && m_fileRepeatsNames) {
        critical(QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog",
            "Cannot update existing items.\nThe file contains duplicate names."));
        return;
    }
    // The delimiter and the decimal sign are kept as they are chosen.
    csvSettings().setValue(
        QString::fromLatin1(Keys::kCsvImportExistingOption), m_updateExistingRadio->isChecked() ? 1 : 0);
    // Nothing is written yet: the records stay in the dialog for the call to importItems.
    accept();
}

// Writes in two stages. New fields are added first, before the transaction starts; then updates,
// new items and their catalogs go into one transaction that is committed as a whole or not at all.
// Pictures that could not be copied do not fail the import; they are listed in a warning at the
// end.
Tqn::Result<void> LibraryImportCsvDialog::importItems(
    LibraryTable& table, Tqn::PropertyDatabase& imageStore, const std::vector<int32_t>& catalogs)
{
    const QString imageColumn = Tqn::PropertyTable::columnNameOfId(FieldId::Image);
    const QString nameColumn = Tqn::PropertyTable::columnNameOfId(FieldId::Name);
    const bool update = m_updateExistingRadio->isChecked() && m_updateExistingRadio->isEnabled();
    // The fields the file brings first, so that the records can name their columns.
    QHash<QString, QString> newColumns;
    // newColumns leads from the key the records use for a new field to the name of its real
    // column.
    if (!m_newFields.empty()) {
        std::vector<Tqn::PropertyInfo> fields;
        for (const LibraryCsvImporter::NewField& f : m_newFields) {
            Tqn::PropertyInfo info;
            info.name = f.name.toStdString();
            info.fieldId = FieldId::FirstCustom;
            info.type = f.type;
            info.isEditable = true;
            info.isVisible = true;
            fields.push_back(info);
        }
        // The ids are matched to the fields by position below. If they cannot be added, the method
        // returns before any record is touched.
        const std::optional<std::vector<int32_t>> ids = table.addFields(fields);
        if (!ids)
            return Tqn::Failure(table.writeFailure(), table.connection().fileName())
                .under(QCoreApplication::translate(
                    "LibraryModule::LibraryImportCsvDialog", "The fields of the file's new columns cannot be added."));
        for (size_t i = 0; i < m_newFields.size(); ++i)
            newColumns.insert(m_newFields[i].key, Tqn::PropertyTable::columnNameOfId((*ids)[i]));
    }
    // Holds the image id for each picture file met so far, with 0 for a file that could not be
    // added.
    QHash<QString, int32_t> copied;
    // A hash keeps no order, so this list remembers in which order the failures were met.
    QStringList failedOrder;
    {
        // Ends with the enclosing block; any way out without a commit rolls the records back.
        Tqn::SqlTransaction transaction(table.connection());
        std::vector<Tqn::RecordValues> added;
        bool updatesWritten = true;
        QString why; // the system's or the library's reason of the first write refused
        // Each record is taken as a copy, so the changes below leave m_records as parsed.
        for (Tqn::RecordValues record : m_records) {
            for (auto column = newColumns.constBegin(); column != newColumns.constEnd(); ++column) {
                if (const auto value = record.find(column.key()); value != record.end()) {
                    // Copied out first, because erasing the entry destroys the value the iterator
                    // points to.
                    const QVariant stored = *value;
                    record.erase(value);
                    record.insert(column.value(), stored);
                }
            }
            // Only a record with a picture is changed: the others stay shared with the rows read.
            if (record.contains(imageColumn)) {
                const auto image = record.find(imageColumn);
                const QString file = image->toString();
                // Stays 0 for an empty path, so the record then holds the number for "no picture".
                int32_t id = 0;
                if (!file.isEmpty()) {
                    // Five rows that name the same picture add it to the store once. A file that
                    // failed is tried again at its next row, as its stored id is 0.
                    id = copied.value(file, 0);
                    if (id == 0) {
                        id = imageStore.addImageFile(file);
                        // Tested before the insert below, so a file that fails at several rows is
                        // listed once.
                        if (id == 0 && !copied.contains(file))
                            failedOrder << file;
                        copied.insert(file, id);
                    }
                }
                *image = id;
            }
            // Stays empty in "add" mode, for a record without a name and for a name the library
            // lacks; in those cases the record becomes a new item.
            std::optional<QByteArray> existing;
            if (update) {
                const auto name = record.constFind(nameColumn);
                if (name != record.constEnd()) {
                    // The iterator is compared with the end of the same hash, which holds because
                    // existingNames() returns the cached one throughout the loop.
                    const auto it = existingNames().constFind(nameKey(*name));
                    // Which of the library's items of a doubled name the row is, nobody knows:
                    // it changes neither of them, nor adds a third.
                    if (it != existingNames().constEnd() && isDoubledName(*name))
                        continue;
                    if (it != existingNames().constEnd())
                        existing = *it;
                }
            }
            if (existing) {
                // updateRecord comes first in the condition, so later rows are still tried after a
                // failure; the flag keeps the reason of the first one. New items are gathered
                // instead and inserted together after the loop.
                if (!table.updateRecord(record, *existing) && updatesWritten) {
                    updatesWritten = false;
                    why = table.writeFailure();
                }
            }
            else
                added.push_back(std::move(record));
        }
        // New items take their numbers in one step: file order is kept.
        const std::vector<Tqn::LibraryId> ids = table.insertItems(std::move(added));
        // A row the table refused is no item: the import writes all of the file or none of it.
        const bool allAdded
            = std::none_of(ids.begin(), ids.end(), [](const Tqn::LibraryId& id) { return id.item == 0; });
        // The order matters: commit is reached only if all steps before it succeeded. If one of 20
        // new rows is refused, nothing is committed. A file that only updates has no new ids and
        // passes the test for them.
        const bool written = updatesWritten && allAdded && table.addToCatalogs(ids, catalogs) && transaction.commit();
        if (!written) {
            // Read before the transaction rolls back, which would answer for itself.
            if (why.isEmpty())
                why = table.writeFailure();
            QString text = QCoreApplication::translate(
                "LibraryModule::LibraryImportCsvDialog", "Cannot write the imported items.");
            // A field is a change of the table's columns, made and kept before the records:
            // the user finds them in the library without the items.
            if (!m_newFields.empty()) {
                QStringList names;
                for (const LibraryCsvImporter::NewField& f : m_newFields)
                    names << f.name;
                text += u'\n'
                    + QCoreApplication::translate("LibraryModule::LibraryImportCsvDialog",
                        "The fields of the file's new columns were added to the library: %1.")
                          .arg(names.join(QStringLiteral(", ")));
            }
            // A longer text, with the list of fields, is set off from the reason by a blank line;
            // the single sentence needs just a line break.
            return Tqn::Failure(why, table.connection().fileName())
                .under(text, text.contains(u'\n') ? Tqn::ReasonGap::BlankLine : Tqn::ReasonGap::Line);
        }
    }
    // The ids of the names just written are no longer what the hash holds.
    m_existing.reset();
    // The transaction has ended with the block above, so it is not held open while the warning
    // waits for the user.
    QString failed;
    const QDir folder = QFileInfo(currentFileName()).absoluteDir();
    for (const QString& file : failedOrder) {
        // A file that failed at one row but was added at a later one has an id by now and is left
        // out. Paths are shown relative to the CSV file's folder: for a list in /lists,
        // /lists/img/oak.png appears as img/oak.png.
        if (copied.value(file, 0) == 0)
            failed += QStringLiteral("\n\t") + QDir::toNativeSeparators(folder.relativeFilePath(file));
    }
    // The items are already written at this point, so the warning informs the user and the result
    // is still a success.
    if (!failed.isEmpty())
        QMessageBox::warning(this, windowTitle(),
            QCoreApplication::translate(
                "LibraryModule::LibraryImportCsvDialog", "The following images could not be copied:")
                + failed,
            QMessageBox::Ok);
    return {};
}

} // namespace LibraryModule
