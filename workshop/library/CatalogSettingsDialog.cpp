/*
 * Shows the catalogs in a two-column table, name and active flag, and lets the user edit a copy of
 * them. The model owns the records; the buttons change it through the selected row, and
 * updateButtons() matches the buttons to the selection and the row count. Nothing is written to
 * the database here: OK checks the list and closes the dialog, after which the caller reads
 * records(). The position in the list carries the sequence, while of columnOrder the dialog itself
 * uses only the sign.
 */
#include "workshop/library/CatalogSettingsDialog.h"

#include "icons/Icons.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QItemSelectionModel>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace LibraryModule {

namespace {

// The texts are marked where they stand (QT_TRANSLATE_NOOP) and translated here.
QString trCatalogForm(const char* text)
{
    // The context must be the one given in the QT_TRANSLATE_NOOP marks, or the lookup finds no
    // translation and returns the source text.
    return QCoreApplication::translate("CatalogSettingsDialog", text);
}

} // namespace

CatalogSettingsModel::CatalogSettingsModel(std::vector<CatalogRecord> records, QObject* parent)
    : QAbstractTableModel(parent)
    , m_records(std::move(records))
{
}

int CatalogSettingsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_records.size());
}

int CatalogSettingsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant CatalogSettingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QCoreApplication::translate("LibraryModule::CatalogSettingsDialog", "Catalog name");
    if (section == 1)
        return QCoreApplication::translate(
            "LibraryModule::CatalogSettingsDialog", "Active", "Column heading: Is catalog active or not?");
    return {};
}

Qt::ItemFlags CatalogSettingsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The check box column is not editable, so a double click there opens no text editor.
    if (index.column() == 1)
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable;
}

QVariant CatalogSettingsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const CatalogRecord& r = m_records[static_cast<size_t>(index.row())];
    if (index.column() == 0) {
        // The placeholder exists for display only. The edit role below hands out the stored name,
        // so the editor of an unnamed catalog opens empty and "(no name)" does not end up as a
        // name.
        if (role == Qt::DisplayRole)
            return r.name.isEmpty() ? QCoreApplication::translate("LibraryModule::CatalogSettingsDialog", "(no name)",
                       "Placeholder to show that no name has been specified")
                                    : r.name;
        if (role == Qt::EditRole)
            return r.name;
    }
    // Only the sign counts: order 0 is shown as active, just like 5.
    if (index.column() == 1 && role == Qt::CheckStateRole)
        return r.columnOrder < 0 ? Qt::Unchecked : Qt::Checked;
    return {};
}

bool CatalogSettingsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.row() >= rowCount())
        return false;
    CatalogRecord& r = m_records[static_cast<size_t>(index.row())];
    // Trimming turns a name of blanks alone into an empty one, which the check on OK then treats
    // as missing.
    if (index.column() == 0 && role == Qt::EditRole)
        r.name = value.toString().trimmed();
    else if (index.column() == 1 && role == Qt::CheckStateRole)
        r.columnOrder = value.toInt() == Qt::Checked ? 0 : -1;
    else
        return false;
    // The view repaints the cell on this signal; a refused role or column has returned before it.
    emit dataChanged(index, index);
    return true;
}

int CatalogSettingsModel::appendCatalog()
{
    // The reset clears the selection of the view, so the caller has to select the new row
    // afterwards.
    beginResetModel();
    // Id 0 lies outside the ids that the table reads as valid, which sets a new catalog apart from
    // the stored ones. It starts inactive because of its negative order.
    m_records.push_back({ 0, -1, QString() });
    endResetModel();
    return rowCount() - 1;
}

void CatalogSettingsModel::moveCatalog(int row, bool down)
{
    // Moving row 0 up gives -1 and moving the last row down gives the row count; both are turned
    // away by the range check below.
    const int other = down ? row + 1 : row - 1;
    if (row < 0 || other < 0 || row >= rowCount() || other >= rowCount())
        return;
    // Whole records change places, their columnOrder included, and no orders are renumbered. Two
    // rows with orders 0 and 1 read 1 and 0 afterwards, so the sequence has to be taken from the
    // position.
    std::swap(m_records[static_cast<size_t>(row)], m_records[static_cast<size_t>(other)]);
    const int top = std::min(row, other);
    // Both rows are announced as changed in place, which leaves the selection at its old row
    // number. The dialog therefore moves the selection itself.
    emit dataChanged(index(top, 0), index(top + 1, 1));
}

void CatalogSettingsModel::removeCatalog(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // A reset instead of a row removal drops the selection too, so no neighbouring row becomes
    // selected in place of the removed one.
    beginResetModel();
    m_records.erase(m_records.begin() + row);
    endResetModel();
}

// The records are read once, active and inactive alike, and the table is not used after that. The
// model has no Qt parent, as the unique_ptr owns it.
CatalogSettingsDialog::CatalogSettingsDialog(const CatalogNameTable& catalogs, QWidget* parent)
    : QDialog(parent)
    , m_model(std::make_unique<CatalogSettingsModel>(catalogs.allCatalogs()))
{
    setObjectName(QStringLiteral("CatalogSettingsDialog"));
    setWindowTitle(QCoreApplication::translate("CatalogSettingsDialog", "Manage catalogs"));
    resize(300, 294);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("catalogsTableView"));
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->verticalHeader()->setVisible(false);
    // This has to come before the resize modes, which are set on header sections that exist only
    // once a model is attached, and before the connection to the selection model, which setModel
    // replaces.
    m_view->setModel(m_model.get());
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    grid->addWidget(m_view, 0, 0, 5, 2);
    const auto button = [this](const char* name, const char* icon, const char* tip, const char* help) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(Tqn::Icons::icon(QString::fromLatin1(icon)));
        b->setToolTip(trCatalogForm(tip));
        b->setWhatsThis(trCatalogForm(help));
        // Push buttons in a dialog are auto-default unless told otherwise, and Return could then
        // press one of them, for instance while names are being typed.
        b->setAutoDefault(false);
        return b;
    };
    m_up = button("moveUpButton", ":/images/arrow_up.png",
        QT_TRANSLATE_NOOP("CatalogSettingsDialog", "Move selected catalog up"),
        QT_TRANSLATE_NOOP("CatalogSettingsDialog", "Moves the selected catalog up in the list."));
    m_down = button("moveDownButton", ":/images/arrow_down.png",
        QT_TRANSLATE_NOOP("CatalogSettingsDialog", "Move selected catalog down"),
        QT_TRANSLATE_NOOP("CatalogSettingsDialog", "Moves the selected catalog down in the list."));
    m_add = button("addButton", ":/images/add.png", QT_TRANSLATE_NOOP("CatalogSettingsDialog", "Add a new catalog"),
        QT_TRANSLATE_NOOP("CatalogSettingsDialog",
            "Adds a new catalog at the end of the list. Change the name by double clicking on it."));
    m_remove = button("removeButton", ":/images/remove.png",
        QT_TRANSLATE_NOOP("CatalogSettingsDialog", "Remove selected catalog"),
        QT_TRANSLATE_NOOP("CatalogSettingsDialog", "Removes the selected catalog from the list."));
    grid->addWidget(m_up, 0, 2);
    grid->addWidget(m_down, 1, 2);
    grid->addWidget(m_add, 2, 2);
    grid->addWidget(m_remove, 3, 2);
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 2);
    auto* row = new QHBoxLayout();
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addStretch();
    auto* ok = new QPushButton(QCoreApplication::translate("CatalogSettingsDialog", "OK"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(QCoreApplication::translate("CatalogSettingsDialog", "Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    cancel->setAutoDefault(false);
    row->addWidget(ok);
    row->addWidget(cancel);
    grid->addLayout(row, 5, 0, 1, 3);
    // The slots are connected by hand although their names follow Qt's automatic scheme. A call of
    // connectSlotsByName would connect them a second time, and one click would then act twice.
    connect(m_up, &QPushButton::clicked, this, &CatalogSettingsDialog::on_moveUpButton_clicked);
    connect(m_down, &QPushButton::clicked, this, &CatalogSettingsDialog::on_moveDownButton_clicked);
    connect(m_add, &QPushButton::clicked, this, &CatalogSettingsDialog::on_addButton_clicked);
    connect(m_remove, &QPushButton::clicked, this, &CatalogSettingsDialog::on_removeButton_clicked);
    connect(ok, &QPushButton::clicked, this, &CatalogSettingsDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A selection model that is reset sends no selectionChanged, so adding and removing need this
    // connection to bring the buttons up to date.
    connect(m_model.get(), &QAbstractItemModel::modelReset, this, &CatalogSettingsDialog::updateButtons);
    connect(
        m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, &CatalogSettingsDialog::updateButtons);
    updateButtons();
}

CatalogSettingsDialog::~CatalogSettingsDialog()
{
    // The unique_ptr frees the model before the base class deletes the child view. Detaching here
    // ends the link while both still exist.
    m_view->setModel(nullptr);
}

int CatalogSettingsDialog::selectedRow() const
{
    // Single selection of whole rows means that the list holds one entry at most.
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void CatalogSettingsDialog::selectRow(int row)
{
    m_view->selectRow(row);
    // Selecting the row that is already selected sends no signal, so the buttons are updated here
    // in any case.
    updateButtons();
}

void CatalogSettingsDialog::updateButtons()
{
    // With three rows, row 0 disables Up and row 2 disables Down. Without a selection the row is
    // -1 and all three buttons are off.
    const int r = selectedRow();
    const int n = m_model->rowCount();
    m_up->setEnabled(r > 0 && r < n);
    m_down->setEnabled(r >= 0 && r + 1 < n);
    m_remove->setEnabled(r >= 0 && r < n);
}

void CatalogSettingsDialog::on_moveUpButton_clicked()
{
    const int r = selectedRow();
    // Covers both no selection (-1) and the topmost row, neither of which can move up.
    if (r <= 0)
        return;
    m_model->moveCatalog(r, false);
    // The selection follows the moved catalog, so repeated clicks carry the same one further.
    selectRow(r - 1);
}

void CatalogSettingsDialog::on_moveDownButton_clicked()
{
    const int r = selectedRow();
    if (r < 0 || r + 1 >= m_model->rowCount())
        return;
    m_model->moveCatalog(r, true);
    selectRow(r + 1);
}

void CatalogSettingsDialog::on_addButton_clicked()
{
    selectRow(m_model->appendCatalog());
}

void CatalogSettingsDialog::on_removeButton_clicked()
{
    const int r = selectedRow();
    if (r < 0)
        return;
    m_model->removeCatalog(r);
    updateButtons();
}

// Accepts the dialog only if the whole list can be used. Each failed check shows a message and
// returns, leaving the dialog open with the user's edits intact.
void CatalogSettingsDialog::on_okButton_clicked()
{
    const std::vector<CatalogRecord>& records = m_model->records();
    const bool anyActive
        = std::any_of(records.begin(), records.end(), [](const CatalogRecord& r) { return r.columnOrder >= 0; });
    if (!anyActive) {
        QMessageBox::critical(this, windowTitle(),
            QCoreApplication::translate("LibraryModule::CatalogSettingsDialog", "Make at least one catalog active."),
            QMessageBox::Ok);
        return;
    }
    // A single catalog may stay without a name, since there is nothing to confuse it with. From
    // two on, each needs one, inactive catalogs included.
    if (records.size() >= 2) {
        std::set<QString> names;
        for (const CatalogRecord& r : records) {
            // The insertion reports false for a name that is already in the set. The comparison
            // heeds case, so "Doors" and "doors" count as two names.
            if (r.name.isEmpty() || !names.insert(r.name).second) {
                QMessageBox::critical(this, windowTitle(),
                    QCoreApplication::translate(
                        "LibraryModule::CatalogSettingsDialog", "Enter a unique name for each catalog."),
                    QMessageBox::Ok);
                return;
            }
        }
    }
    accept();
}

} // namespace LibraryModule
