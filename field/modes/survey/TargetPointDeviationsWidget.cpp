/*
 * Shows a deviation table in two tabs and saves it as CSV. Both views share one TableModel, which
 * keeps no copy but reads the table's cells on demand; setTable gives each view its share of the
 * columns by hiding the rest. The export reads the same model: saveDeviations checks that
 * something was measured and asks for a path, writeDeviations writes the file, and deviationsCsv
 * supplies its bytes. The table therefore has to live as long as it is shown.
 */
#include "modes/survey/TargetPointDeviationsWidget.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include "base/files/AtomicFile.h"
#include "kit/BrowseDlg.h"
#include "kit/MsgBox.h"
#include "measurement/MsrOutputTable.h"

namespace FieldModes {

namespace {

// The short title heads the column in the views, the long one in the CSV file; headerData chooses
// between them by role.
struct Titles {
    const char* display;
    const char* edit;
};

// The order is that of the cells in a table row: 0 to 2 measured, 3 to 5 reference, 6 to 8
// deviation by axis, 9 the 3D deviation. setTable's split at 6 and the three columns in
// measuredAny depend on it. If kColumns grows, add a title too, or headerData passes a null
// pointer on.
constexpr Titles kTitles[TargetPointDeviationsWidget::TableModel::kColumns] = {
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Msr x"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Measured x") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Msr y"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Measured y") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Msr z"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Measured z") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Ref x"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Reference x") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Ref y"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Reference y") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Ref z"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Reference z") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Dev x"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Deviation x") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Dev y"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Deviation y") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "Dev z"), QT_TRANSLATE_NOOP("QAbstractTableModel", "Deviation z") },
    { QT_TRANSLATE_NOOP("QAbstractTableModel", "3D dev"), QT_TRANSLATE_NOOP("QAbstractTableModel", "3D deviation") },
};

QString widgetText(const char* text)
{
    return QCoreApplication::translate("TargetPointDeviationsWidget", text);
}

// Quoted only when the field would otherwise break the line into other
// fields or lines; every other field stays byte for byte as it is.
void appendField(QByteArray& out, const QString& field)
{
    // Searching the UTF-8 bytes is enough, since no byte of a multi-byte character equals a comma,
    // quote or line break.
    const QByteArray bytes = field.toUtf8();
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r')) {
        out += bytes;
        return;
    }
    out += '"';
    for (char c : bytes) {
        // A quote inside a quoted field is doubled: a"b is written as "a""b", while 1,5 just
        // becomes "1,5".
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

TargetPointDeviationsWidget::TableModel::TableModel(const TqnSD::MsrOutputTable* table, QObject* parent)
    : QAbstractTableModel(parent)
    , m_table(table)
{
}

// The table's first row is not counted as data, so 5 stored rows give 4 here. The test for an
// empty table comes first because 0 - 1 would wrap around in the unsigned size.
int TargetPointDeviationsWidget::TableModel::rowCount(const QModelIndex&) const
{
    if (!m_table || m_table->rows().empty())
        return 0;
    return static_cast<int>(m_table->rows().size() - 1);
}

int TargetPointDeviationsWidget::TableModel::columnCount(const QModelIndex&) const
{
    return kColumns;
}

QVariant TargetPointDeviationsWidget::TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows from 1, which agrees with the point numbers in the CSV file.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= kColumns)
        return {};
    if (role == Qt::DisplayRole)
        return QCoreApplication::translate("QAbstractTableModel", kTitles[section].display);
    if (role == Qt::EditRole)
        return QCoreApplication::translate("QAbstractTableModel", kTitles[section].edit);
    return {};
}

QVariant TargetPointDeviationsWidget::TableModel::data(const QModelIndex& index, int role) const
{
    // Alignment is the same for every cell, so it is answered before the index is looked at.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    if (!m_table || !index.isValid() || index.row() < 0 || index.column() < 0)
        return {};
    // Skips the first stored row, as rowCount does: model row 0 reads stored row 1.
    const size_t row = static_cast<size_t>(index.row()) + 1;
    if (row >= m_table->rows().size())
        return {};
    const TqnSD::MsrOutputTable::Row& cells = m_table->rows()[row];
    // A row may hold fewer cells than there are columns. The missing ones come back as an invalid
    // value, which the views show blank and the CSV writes as an empty field.
    if (static_cast<size_t>(index.column()) >= cells.size())
        return {};
    return QString::fromStdU16String(cells[static_cast<size_t>(index.column())].text);
}

TargetPointDeviationsWidget::TargetPointDeviationsWidget(QWidget* parent)
    : QWidget(parent)
    , m_form(std::make_unique<Form>())
{
    setObjectName(QStringLiteral("TargetPointDeviationsWidget"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_form->tabWidget = new QTabWidget(this);
    m_form->tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // The pointers are taken by reference so that the lambda fills the members of the form
    // directly.
    const auto addTab = [this](QWidget*& tab, QTableView*& view, const char* tabName, const char* viewName) {
        // Needs no parent, as addTab hands the page to the tab widget. Its title stays empty until
        // retranslateUi sets it.
        tab = new QWidget();
        tab->setObjectName(QLatin1String(tabName));
        auto* tabLayout = new QVBoxLayout(tab);
        view = new QTableView(tab);
        view->setObjectName(QLatin1String(viewName));
        tabLayout->addWidget(view);
        m_form->tabWidget->addTab(tab, QString());
    };
    addTab(m_form->tabPoints, m_form->pointsTableView, "tabPoints", "pointsTableView");
    addTab(m_form->tabDeviations, m_form->deviationsTableView, "tabDeviations", "deviationsTableView");
    layout->addWidget(m_form->tabWidget);
    m_form->tabWidget->setCurrentIndex(0);
    retranslateUi();
}

// This body runs before m_model is destroyed, whereas the views are deleted later, by the QWidget
// destructor.
TargetPointDeviationsWidget::~TargetPointDeviationsWidget()
{
    // The views go with the widget; they must not outlive the model they show.
    m_form->pointsTableView->setModel(nullptr);
    m_form->deviationsTableView->setModel(nullptr);
}

void TargetPointDeviationsWidget::retranslateUi()
{
    // The titles go by position, so these indexes have to follow the order of the addTab calls in
    // the constructor.
    m_form->tabWidget->setTabText(0, widgetText(QT_TRANSLATE_NOOP("TargetPointDeviationsWidget", "Points")));
    m_form->tabWidget->setTabText(1, widgetText(QT_TRANSLATE_NOOP("TargetPointDeviationsWidget", "Deviations")));
}

// The old model is kept until the last line, when both views have already left it; assigning
// m_model earlier would delete a model still in use. A null table is accepted and gives the
// headings with no rows.
void TargetPointDeviationsWidget::setTable(const TqnSD::MsrOutputTable* table)
{
    auto model = std::make_unique<TableModel>(table);
    m_form->pointsTableView->setModel(nullptr);
    m_form->deviationsTableView->setModel(nullptr);
    m_form->pointsTableView->setModel(model.get());
    m_form->deviationsTableView->setModel(model.get());
    for (int c = 0; c < TableModel::kColumns; ++c) {
        // Hiding acts on the columns of the current model, so it has to come after setModel.
        // Column 5 shows only under Points, column 6 only under Deviations.
        m_form->pointsTableView->setColumnHidden(c, c >= 6);
        m_form->deviationsTableView->setColumnHidden(c, c < 6);
    }
    m_model = std::move(model);
}

// Each line has one field more than the model has columns: the point number, counted from 1, comes
// first. EditRole matters for the header line, where it selects the long titles; for cells it
// gives the same text as DisplayRole. A model without rows yields just the header line.
QByteArray TargetPointDeviationsWidget::deviationsCsv(const TableModel& model)
{
    QByteArray out;
    appendField(out, QCoreApplication::translate("QWidget", "Point"));
    for (int c = 0; c < model.columnCount(); ++c) {
        out += ',';
        appendField(out, model.headerData(c, Qt::Horizontal, Qt::EditRole).toString());
    }
    out += "\r\n";
    for (int r = 0; r < model.rowCount(); ++r) {
        out += QByteArray::number(r + 1);
        for (int c = 0; c < model.columnCount(); ++c) {
            out += ',';
            appendField(out, model.data(model.index(r, c), Qt::EditRole).toString());
        }
        out += "\r\n";
    }
    return out;
}

Tqn::Result<void> TargetPointDeviationsWidget::writeDeviations(const TableModel& model, const QString& path)
{
    const QByteArray bytes = deviationsCsv(model);
    Tqn::AtomicFile file(path);
    // The chain stops at the first step that fails, so commit is reached only after everything was
    // written. On failure the file's error text is returned together with the path.
    if (file.open() && file.write(bytes.constData(), static_cast<size_t>(bytes.size())) && file.commit())
        return {};
    return Tqn::Failure(file.errorString(), path);
}

// One coordinate with text in any row is enough, and the search ends there. A model without rows
// gives false.
bool TargetPointDeviationsWidget::measuredAny(const TableModel& model)
{
    // The measured coordinates are the first three columns.
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < 3; ++c)
            if (!model.data(model.index(r, c), Qt::EditRole).toString().isEmpty())
                return true;
    return false;
}

void TargetPointDeviationsWidget::saveDeviations(const QString& suggestedName)
{
    const QString caption = widgetText(QT_TRANSLATE_NOOP("TargetPointDeviationsWidget", "Save deviations file"));
    // A table without a measured point holds no deviation to save.
    if (!m_model || !measuredAny(*m_model)) {
        // Also reached when setTable has not been called yet, and before the file dialog opens, so
        // the user does not choose a name in vain.
        Kit::MsgBox::information(this, caption,
            widgetText(QT_TRANSLATE_NOOP(
                "TargetPointDeviationsWidget", "No target point has been measured: there are no deviations to save.")),
            Kit::MsgBox::Ok);
        return;
    }
    Kit::BrowseDlg dialog(this, true);
    dialog.m_caption = caption;
    dialog.setWindowTitle(dialog.m_caption);
    dialog.setNameFilters(
        { { widgetText(QT_TRANSLATE_NOOP("TargetPointDeviationsWidget", "CSV files")), QStringLiteral(".csv") } });
    dialog.m_defaultName = suggestedName;
    // Any result other than 1 ends the export without a message and without writing.
    if (dialog.browse() != 1)
        return;
    const QString path = dialog.m_selected.absoluteFilePath();
    const TableModel empty(nullptr);
    // The result converts to true on success. Declaring it in the condition keeps it in scope for
    // the error box, which builds its message from the failure.
    if (const Tqn::Result<void> written = writeDeviations(m_model ? *m_model : empty, path); !written) {
        Kit::MsgBox::critical(this, dialog.windowTitle(),
            written.failure()
                .under(widgetText(QT_TRANSLATE_NOOP("TargetPointDeviationsWidget", "Cannot write to file '%1'."))
                           .arg(path))
                .message,
            Kit::MsgBox::Ok);
        return;
    }
    // The confirmation names just the file, whereas the error message above gives the full path.
    Kit::MsgBox::information(this, dialog.windowTitle(),
        widgetText(QT_TRANSLATE_NOOP("TargetPointDeviationsWidget", "'%1' has been saved."))
            .arg(dialog.m_selected.fileName()),
        Kit::MsgBox::Ok);
}

} // namespace FieldModes
