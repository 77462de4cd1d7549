/*
 * Lets the user pick a file and shows the quote items it holds before anything is added. A path
 * change loads the file into a temporary QuoteData and fills either the item table or the error
 * page. The table's row count then carries the result: a click on OK accepts only when there are
 * rows, and otherwise reports the loader's reason. The browse widget's settings are read on
 * construction and written back just before accepting.
 */
#include "workshop/quote/AddSourceFileDialog.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <utility>

#include "basegui/CursorGuards.h"
#include "workshop/explorer/BrowseWidgets.h"
#include "workshop/quote/QuoteKeys.h"
#include "workshop/quote/model/QuoteData.h"
#include "workshop/quote/model/QuoteSettings.h"

namespace QuoteModule {

namespace {

// Looks a text up in the dialog's translation context. Callers wrap their literals in
// QT_TRANSLATE_NOOP, since lupdate cannot collect a text that reaches translate() as a variable.
QString trDialog(const char* text)
{
    return QCoreApplication::translate("AddSourceFileDialogClass", text);
}

// One group for both restoring and storing the browse settings, so the two cannot drift apart.
QString settingsGroup()
{
    return QString::fromLatin1(Workshop::Keys::Quote::kAddSourceFileDialog);
}

} // namespace

// Builds the widgets in code. The message runner defaults to the box's own modal exec, so m_exec
// can be called from the start.
AddSourceFileDialog::AddSourceFileDialog(QWidget* parent)
    : QDialog(parent)
    , m_exec([](QMessageBox& box) { return box.exec(); })
{
    setObjectName(QStringLiteral("AddSourceFileDialogClass"));
    resize(400, 339);
    setWindowTitle(trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "Add source file")));
    auto* layout = new QVBoxLayout(this);

    auto* fileRow = new QHBoxLayout();
    auto* fileLabel = new QLabel(trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "File:")), this);
    fileLabel->setObjectName(QStringLiteral("label_2"));
    fileRow->addWidget(fileLabel);
    m_browse = new ExplorerModule::BrowseFileWidget(this);
    m_browse->setObjectName(QStringLiteral("browseWidget"));
    fileRow->addWidget(m_browse, 1);
    layout->addLayout(fileRow);

    auto* itemsLabel = new QLabel(
        trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "The following items will be added:")), this);
    itemsLabel->setObjectName(QStringLiteral("label"));
    layout->addWidget(itemsLabel);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    auto* tablePage = new QWidget(m_stack);
    tablePage->setObjectName(QStringLiteral("tablePage"));
    auto* tableLayout = new QVBoxLayout(tablePage);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    m_table = new QTableWidget(0, 2, tablePage);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setHorizontalHeaderLabels({ trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "Type")),
        trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "Name")) });
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->horizontalHeader()->setHighlightSections(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    tableLayout->addWidget(m_table);
    // The order of the addWidget calls fixes the page numbers: the table is page 0 and the error
    // text page 1. onPathChanged selects pages by these numbers.
    m_stack->addWidget(tablePage);
    auto* errorPage = new QWidget(m_stack);
    errorPage->setObjectName(QStringLiteral("errorPage"));
    auto* errorLayout = new QVBoxLayout(errorPage);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    m_error = new QPlainTextEdit(errorPage);
    m_error->setObjectName(QStringLiteral("plainTextEdit"));
    QFont italic = m_error->font();
    italic.setItalic(true);
    m_error->setFont(italic);
    m_error->setTextInteractionFlags(Qt::NoTextInteraction);
    m_error->setPlainText(
        trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "File cannot be read or does not contain any items.")));
    errorLayout->addWidget(m_error);
    m_stack->addWidget(errorPage);
    m_stack->setCurrentIndex(0);
    layout->addWidget(m_stack, 1);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    m_ok = new QPushButton(trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "OK")), this);
    m_ok->setObjectName(QStringLiteral("okButton"));
    // With autoDefault off on both buttons and no default button set, Enter in the dialog does not
    // press either of them.
    m_ok->setAutoDefault(false);
    buttons->addWidget(m_ok);
    m_cancel = new QPushButton(trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "Cancel")), this);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    m_browse->setFileTypes({ QStringLiteral(".tqn8"), QStringLiteral(".tqnsketch"), QStringLiteral(".dvnx") });
    m_browse->restoreSettings(QuoteSettings(settingsGroup()));

    connect(m_ok, &QPushButton::clicked, this, &AddSourceFileDialog::on_okButton_clicked);
    // Connected after restoreSettings, so a path signal raised during the restore does not start a
    // load from the constructor.
    connect(m_browse, &ExplorerModule::BrowseFileWidget::pathChanged, this, &AddSourceFileDialog::onPathChanged);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// An empty function is ignored, so m_exec stays callable and critical() needs no check.
void AddSourceFileDialog::setMessageExec(MessageExec exec)
{
    if (exec)
        m_exec = std::move(exec);
}

void AddSourceFileDialog::critical(const QString& text)
{
    QMessageBox box(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
    m_exec(box);
}

// Rebuilds the preview from nothing for the present path. The rows and the reason of the previous
// file go first, so a path that is skipped or fails leaves zero rows and OK refuses it.
void AddSourceFileDialog::onPathChanged()
{
    Tqn::WaitCursorGuard wait;
    m_table->setRowCount(0);
    m_reason.clear();
    const QString& path = m_browse->path();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Loads only a path with something after its last slash. "a/b/" has its last slash at 3, which
    // is size 4 minus 1, and is skipped as a folder; a text without a slash gives -1 and is
    // skipped too.
    if (slash >= 0 && slash != path.size() - 1) {
        QuoteData preview;
        // The loader's own words: why the file does not read, or why it gives nothing.
        const Tqn::Result<QStringList> loaded = QuoteData::load(preview, path, m_browse->fileData());
        m_reason = loaded ? QString() : loaded.message();
        if (loaded) {
            for (const QuoteItemHolder& item : preview.items) {
                // The present row count is the index of the new last row, so the items keep the
                // loader's order.
                const int row = m_table->rowCount();
                m_table->insertRow(row);
                m_table->setItem(row, 0, new QTableWidgetItem(item->typeDisplayText()));
                m_table->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(item->name)));
            }
        }
    }
    m_error->setPlainText(m_reason.isEmpty() ? trDialog(QT_TRANSLATE_NOOP(
                              "AddSourceFileDialogClass", "File cannot be read or does not contain any items."))
                                             : m_reason);
    // Decided by the rows, not by the load result: a file that loads but holds no items also shows
    // the error page.
    m_stack->setCurrentIndex(m_table->rowCount() > 0 ? 0 : 1);
}

// The empty path is tested first because it leaves no rows either and would otherwise get the
// message about missing items.
void AddSourceFileDialog::on_okButton_clicked()
{
    if (m_browse->path().isEmpty()) {
        critical(trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "Select a valid file.")));
        return;
    }
    if (m_table->rowCount() > 0) {
        // Stored on acceptance only; a cancelled or refused dialog leaves the remembered settings
        // alone.
        QuoteSettings settings(settingsGroup());
        m_browse->storeSettings(settings);
        accept();
        return;
    }
    critical(m_reason.isEmpty()
            ? trDialog(QT_TRANSLATE_NOOP("AddSourceFileDialogClass", "The file does not contain any items."))
            : m_reason);
}

} // namespace QuoteModule
